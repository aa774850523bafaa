// The whole program's fixture: the report windows' company (or the sample one) with every
// subsystem registered as main() registers them.
#pragma once

#include "app/assets/Assets.h"
#include "app/books/Books.h"
#include "app/exchange/Exchange.h"
#include "app/maintenance/Maintenance.h"
#include "app/printing/Printing.h"
#include "app/shell/ProgramCommands.h"
#include "app/vehicles/Vehicles.h"
#include "tests/app/reports/ReportsFixture.h"

#include <QLabel>
#include <QString>

#include <utility>

namespace qel::test {

struct ProgramFixture : ReportsFixture {
    template <typename... Args>
    explicit ProgramFixture(Args&&... args) : ReportsFixture(std::forward<Args>(args)...) {
        registerProgramCommands(parts);
        registerAssets(parts);
        registerBooks(parts);
        registerMaintenance(parts);
        registerVehicles(parts);
        registerPrinting(parts);
        registerExchange(parts);
    }
};

// The status line's text.
inline QString status(const ProgramFixture& f) {
    return f.window.statusLabel()->text();
}

} // namespace qel::test
