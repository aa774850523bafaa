// The questions before Form 4562.
#include "app/reports/rules/Form4562Questions.h"

#include "app/reports/rules/ReportFormat.h"

namespace qel::reports {
namespace {

Form4562Steps* gSteps = nullptr;

} // namespace

std::string MiscMissingQuestion(std::int16_t year, std::int32_t carriedOver) {
    std::string question = "Miscellaneous 4562 data is missing. (Use Menu\\Maintenance\\Miscellaneous 4562 "
                           "Data, to enter the data.) Without it line 11 stays empty, so no section 179 "
                           "deduction is taken for " +
                           std::to_string(year);
    if (carriedOver > 0)
        question +=
            " and " + formatNumber(carriedOver, kWhole) + " is carried over to " + std::to_string(year + 1);
    return question + ". Continue?";
}

Form4562Steps* form4562Steps() {
    return gSteps;
}

void setForm4562Steps(Form4562Steps* steps) {
    gSteps = steps;
}

bool runForm4562(Form4562Steps& steps, std::string_view answer, std::int16_t year, std::int32_t companyId,
                 const AskYesNo& ask) {
    const std::int16_t edition = steps.FormEdition(year, companyId);
    if (!steps.PdfViewerAvailable() && !ask(kReaderMissing))
        return false;
    if (!steps.Misc4562OK(year, companyId) &&
        !ask(MiscMissingQuestion(year, steps.Section179CarryOver(year, companyId))))
        return false;
    if (!steps.Limit179OK(edition) && !ask(kLimit179Missing))
        return false;
    // A fiscal year's vehicles may be placed in service in either calendar year it spans (a June
    // year end's fiscal 2025 runs from July 2024, the edition's year, to June 2025), and each
    // takes the limits of its own: the limits of every one of those years are needed.
    bool autoLimits = true;
    for (int calendar = edition; calendar <= year && autoLimits; ++calendar)
        autoLimits = steps.LimitAutoOK(static_cast<std::int16_t>(calendar));
    if (!autoLimits && !ask(kLimitAutoMissing))
        return false;
    if (!steps.VehicleUseOk(year) && !ask(kVehicleIncomplete))
        return false;
    // Only the year typed exactly: " 2010" or "2010.0" refresh nothing.
    if (answer == std::to_string(year) && edition >= 2010 && edition <= 2012)
        steps.MoveYearPdfFiles(edition);
    steps.Do4562Form(year, companyId);
    return true;
}

} // namespace qel::reports
