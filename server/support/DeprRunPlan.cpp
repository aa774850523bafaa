// The engine operation of a run.
#include "server/support/DeprRunPlan.h"

#include "server/support/AssetCodes.h"

namespace qel {

RunKind RunKindOf(std::string_view runMethod) {
    // Method names are compared exactly and case-sensitively, so text such as "macrs" or "MACRS "
    // falls through to Clear.
    if (runMethod == "MACRS" || runMethod == "MACRS 150")
        return RunKind::Macrs;
    if (runMethod == "ADS" || runMethod == "Amortize" || runMethod == "Macrs31" || runMethod == "Macrs39" ||
        runMethod == "Macrs27" || runMethod == "S/L")
        return RunKind::Formula;
    return RunKind::Clear;
}

DeprRunPlan PlanDeprRun(const std::string& method, double businessFraction, double life) {
    RunMethod run = MapMethodForRun(method, businessFraction, life);
    // A braced initializer evaluates left to right, so RunKindOf reads run.method before it is
    // moved out.
    return {RunKindOf(run.method), std::move(run.method), run.life};
}

DeprRunPlan PlanBookRun(const std::string& method, double businessFraction, double life, double costBasis,
                        double section179, bool runsAtAnyBasis) {
    DeprRunPlan run = PlanDeprRun(method, businessFraction, life);
    // Example: a basis of 0 for "Listed" with a section 179 amount of 5000 yields ZeroListed.
    if (costBasis > 0)
        return run;
    if (method == "Listed" && section179 > 0)
        return {RunKind::ZeroListed, method, life};
    // At a basis of 0 or below, only a MACRS plan with runsAtAnyBasis keeps running; a formula
    // plan is cleared.
    if (runsAtAnyBasis && run.kind == RunKind::Macrs)
        return run;
    // ZeroListed and Clear keep the stored method and life, not the ones MapMethodForRun produced.
    return {RunKind::Clear, method, life};
}

bool IsMacrsProperty(const DeprRunPlan& run) {
    return run.kind == RunKind::Macrs || run.method == "ADS";
}

} // namespace qel
