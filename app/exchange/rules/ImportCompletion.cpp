#include "app/exchange/rules/ImportCompletion.h"

#include "common/Convert.h"
#include "server/data/Database.h"
#include "server/support/AssetCodes.h"
#include "server/support/DeprSupport.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qel::exchange {
namespace {

constexpr int kUnnumberedVehicle = -1;

// The completion of one row; its values are bound, never put into the text.
const std::string kCompletion = "Update tblAssets set fiscal_start_date = ?, fiscal_sold_date = ?, "
                                "fiscal_end_date = ? ,actual_method = ? "
                                ",vehicle_num = ?, life_id = ? where company_Id = ? and asset_num = ?";

// The business use the caption depends on, which the row set of the marked rows does not hold.
const std::string kBusinessUse = "SELECT bussiness_percent FROM tblAssets WHERE Asset_num = ?";

// The position of each method's lives in the list the asset window fills (DeprSupport::GetLives),
// read once per method.
class LifePositions {
public:
    // The position of the first entry of the method's list that is the life; 0 when none is, as
    // the asset window stores a life its list does not hold.
    std::int32_t of(const std::string& method, double life) {
        auto [at, added] = lives_.try_emplace(method);
        if (added) {
            const Recordset rs = DeprSupport().GetLives(method);
            for (const RecordsetRow row : rs.rows())
                at->second.push_back(row.at(0).toDouble());
        }
        const auto found = std::ranges::find(at->second, life);
        return found == at->second.end() ? 0 : static_cast<std::int32_t>(found - at->second.begin());
    }

private:
    std::map<std::string, std::vector<double>> lives_;
};

// The company's highest vehicle number (0 when it has none).
std::int32_t highestVehicle(std::int32_t company) {
    const Recordset rs = requireConnection().query(
        "SELECT max(vehicle_num) FROM tblAssets WHERE company_Id = ?", {Variant(company)});
    return rs.IsEOF() ? 0 : std::max<std::int32_t>(rs[0].toInt32(), 0);
}

FiscalDates fiscalDates(const Recordset& rs, int yearEndMonth) {
    FiscalDates d;
    d.start = FiscalMonthStart(rs["in_service_date"].toDate(), yearEndMonth);
    const Date sold = rs["sold_date"].toDate();
    d.sold = sold.isNoDate() ? Date::noDate() : FiscalMonthStart(sold, yearEndMonth);
    const Variant& bookLife = rs["book_life"];
    d.end = bookLife.isNull() ? Date::noDate() : BookLifeEnd(d.start, bookLife.toDouble());
    return d;
}

} // namespace

int UpadteImportedAssetsFields(std::int32_t companyId,
                               const std::function<void(int done, int total)>& progress) {
    Recordset rs = DeprSupport().GetImportedAssetsToUpdate(companyId);
    const int yearEndMonth = GetFiscalEndMth(companyId);
    std::int32_t vehicle = highestVehicle(companyId);
    CachedStatement update = requireConnection().cached(kCompletion);
    CachedStatement businessUse = requireConnection().cached(kBusinessUse);
    LifePositions lifePositions;
    const int total = static_cast<int>(rs.RecordCount());
    int done = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const FiscalDates d = fiscalDates(rs, yearEndMonth);
        const std::int32_t asset = rs["Asset_num"].toInt32();
        const std::string method = rs["Method"].toString();
        const double life = rs["Life"].toDouble();
        businessUse.bind(1, Variant(asset));
        const double fraction = businessUse.step() ? businessUse.column(0).toDouble() : 1;
        businessUse.reset();
        const std::int32_t stored = rs["vehicle_num"].toInt32();
        const std::int32_t number = stored == kUnnumberedVehicle ? ++vehicle : std::max(stored, 0);
        update.bindAll({Variant(d.start), Variant(d.sold), Variant(d.end),
                        Variant(StoredMethodCaption(method, life, fraction)), Variant(number),
                        Variant(lifePositions.of(method, life)), Variant(companyId), Variant(asset)});
        update.run();
        update.reset();
        if (progress)
            progress(++done, total);
    }
    return done;
}

} // namespace qel::exchange
