// connection: no statement of the program's connection is left active after a step (nor after
// the checks' own reads: the family runs first and again last).
#include "tests/days/checks/Checks.h"

#include "tests/testsupport/OpenReads.h"

#include <memory>

namespace qel::days {
namespace {

void checkConnection(Checker& c) {
    std::unique_ptr<Statement> leftOpen;
    c.plant("connection", leftOpen);
    const std::string open = test::openReads();
    c.expect(open.empty(), "connection", "statements left active: " + open);
}

} // namespace

Family connectionFamily() {
    return {"connection",
            "no statement of the program's connection is left active after a step",
            {checkConnection},
            {faultAt<std::unique_ptr<Statement>>(
                "read-left-open", "a read of the program's connection is left open", "connection",
                [](World&, std::unique_ptr<Statement>& leftOpen) {
                    // As a caller that drops its statement part-way would.
                    leftOpen.reset(new Statement(
                        requireConnection().prepare("SELECT Asset_num FROM tblAssets UNION ALL SELECT 0")));
                    leftOpen->step();
                })}};
}

} // namespace qel::days
