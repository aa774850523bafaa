#include "tests/app/program/ShownDollarsTest.h"

#include "app/printing/FrmRichText.h"
#include "app/reports/FrmLocation.h"
#include "app/reports/FrmTaxReports.h"
#include "app/reports/rules/ReportChoices.h"
#include "common/Workbook.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qel::test {

QEL_QTEST_REGISTER(ShownDollarsTest);

namespace {

// The sample company with the assets below typed in, for every test of the class.
std::unique_ptr<ProgramFixture> program;

// The assets typed into the asset window, each copied to the AMT and State books. The forklift's
// State book takes a section 179 expense of its own.
const Entry kForklift{.name = "Forklift",
                      .method = "MACRS",
                      .life = "7",
                      .convention = "Half Year",
                      .amount179 = "5000.25",
                      .cost = "18250.50",
                      .inService = "03/2024",
                      .sold = "06/2025",
                      .soldAmt = "14000.50"};
const char* const kForkliftState179 = "4000.75";
const Entry kPress{.name = "Press",
                   .method = "MACRS",
                   .life = "7",
                   .percent = "50.1",
                   .convention = "Half Year",
                   .amount179 = "10000.50",
                   .cost = "99999.99",
                   .inService = "05/2025"};
const Entry kLathe{.name = "Lathe",
                   .method = "MACRS",
                   .life = "5",
                   .convention = "Half Year",
                   .bonus = "50",
                   .cost = "10001",
                   .bookLife = "5",
                   .inService = "04/2025"};
const Entry kShelving{.name = "Shelving",
                      .method = "MACRS",
                      .life = "7",
                      .percent = "80.5",
                      .convention = "Half Year",
                      .bonus = "30",
                      .salvage = "1234.50",
                      .cost = "7777.50",
                      .inService = "02/2025"};
const Entry kRailSpur{.name = "Rail spur",
                      .method = "ADS",
                      .life = "50",
                      .convention = "Mid Month",
                      .cost = "250000.50",
                      .bookLife = "50",
                      .inService = "07/2025"};

// ---- The one rule, worked here in exact integers from the stored amounts ----

// A stored amount in whole cents (amounts are stored in cents); Null is 0.
std::int64_t centsOf(const Variant& v) {
    return v.isNull() ? 0 : std::llround(v.toDouble() * 100);
}

// value / unit to a whole number, a half to the even one.
std::int64_t halfEven(std::int64_t value, std::int64_t unit) {
    if (value < 0)
        return -halfEven(-value, unit);
    const std::int64_t whole = value / unit;
    const std::int64_t rest = value % unit;
    return 2 * rest > unit || (2 * rest == unit && whole % 2 == 1) ? whole + 1 : whole;
}

std::int64_t dollarsOf(std::int64_t cents) {
    return halfEven(cents, 100);
}

// A business fraction, typed as a percent with at most one decimal, in thousandths (0.501: 501).
std::int64_t thousandthsOf(const Variant& v) {
    return v.isNull() ? 0 : std::llround(v.toDouble() * 1000);
}

// One book's amounts of an asset as stored, in cents, and its business fraction in thousandths.
struct StoredAmounts {
    std::int64_t cost = 0;
    std::int64_t thousandths = 0;
    std::int64_t section179 = 0;
    std::int64_t allowance = 0;
    std::int64_t salvage = 0;
};

// The same in whole dollars as a return deducts them: each rounded once, an allowance within what
// the amounts with their cents leave held to what the whole dollars leave, the basis what is left.
struct Dollars {
    std::int64_t business = 0;
    std::int64_t section179 = 0;
    std::int64_t salvage = 0;
    std::int64_t allowance = 0;
    std::int64_t basis = 0;
};

Dollars dollarsOf(const StoredAmounts& a) {
    Dollars d;
    d.business = halfEven(a.cost * a.thousandths, 100000);
    d.section179 = dollarsOf(a.section179);
    d.salvage = dollarsOf(a.salvage);
    d.allowance = dollarsOf(a.allowance);
    const std::int64_t left = std::max<std::int64_t>(0, d.business - d.section179 - d.salvage);
    if (d.allowance > left &&
        a.allowance * 1000 <= a.cost * a.thousandths - (a.section179 + a.salvage) * 1000)
        d.allowance = left;
    d.basis = d.business - d.section179 - d.salvage - d.allowance;
    return d;
}

Recordset query(const std::string& sql, const std::vector<Variant>& params) {
    return program->fresh.conn().query(sql, params);
}

Variant firstValue(const std::string& sql, const std::vector<Variant>& params) {
    const Recordset rs = query(sql, params);
    return rs.IsEOF() ? Variant() : rs[0];
}

// The asset's amounts in a book (1 Federal: the asset's own; 3, 4: its row of the book).
StoredAmounts storedAmounts(std::int64_t asset, int book) {
    const Recordset rs =
        book == 1
            ? query("SELECT Cost, bussiness_percent, [179_deduction], [Allowance 30 %], other_deductions"
                    " FROM tblAssets WHERE Asset_num = ?",
                    {Variant(asset)})
            : query("SELECT Cost, BusinessPercent, Section179, Allowance, Salvage FROM tblBookMethods"
                    " WHERE AssetId = ? AND BookId = ?",
                    {Variant(asset), Variant(book)});
    if (rs.IsEOF())
        return {};
    return {centsOf(rs[0]), thousandthsOf(rs[1]), centsOf(rs[2]), centsOf(rs[3]), centsOf(rs[4])};
}

Variant assetColumn(std::int64_t asset, const char* column) {
    return firstValue(std::string("SELECT ") + column + " FROM tblAssets WHERE Asset_num = ?",
                      {Variant(asset)});
}

// The book's yearly row of the year: a column of it in cents (0 without a row).
std::int64_t yearRow(std::int64_t asset, int book, int year, const char* column) {
    return centsOf(firstValue(std::string("SELECT ") + column +
                                  " FROM tblDepr WHERE asset_num = ? AND BookId = ? AND [year] = ?",
                              {Variant(asset), Variant(book), Variant(year)}));
}

// The depreciation the book has accumulated by the end of the year, in cents: its latest row.
std::int64_t accumulatedBy(std::int64_t asset, int book, int year) {
    return centsOf(
        firstValue("SELECT accum_depr FROM tblDepr WHERE asset_num = ? AND BookId = ? AND [year] <= ?"
                   " ORDER BY [year] DESC LIMIT 1",
                   {Variant(asset), Variant(book), Variant(year)}));
}

// The figure a report column shows for the asset, in the book and year of the report: whole
// dollars, or cents for the figures named "...Cents".
std::int64_t expectedFigure(const std::string& figure, std::int64_t asset, int book, int year) {
    const Dollars d = dollarsOf(storedAmounts(asset, book));
    const std::int64_t sold = dollarsOf(centsOf(assetColumn(asset, "sold_amt")));
    const std::map<std::string, std::function<std::int64_t()>> figures = {
        {"cost", [&] { return dollarsOf(storedAmounts(asset, book).cost); }},
        {"business", [&] { return d.business; }},
        {"section179", [&] { return d.section179; }},
        {"salvage", [&] { return d.salvage; }},
        {"allowance", [&] { return d.allowance; }},
        {"basis", [&] { return d.basis; }},
        {"depr", [&] { return dollarsOf(yearRow(asset, book, year, "depr")); }},
        {"accum", [&] { return dollarsOf(yearRow(asset, book, year, "accum_depr")); }},
        {"accumAtYearEnd", [&] { return dollarsOf(accumulatedBy(asset, book, year)); }},
        {"netBookValue", [&] { return d.basis - dollarsOf(yearRow(asset, book, year, "depr")); }},
        {"sold", [&] { return sold; }},
        {"storedGain", [&] { return dollarsOf(centsOf(assetColumn(asset, "gain_Loss"))); }},
        {"amtDepr", [&] { return dollarsOf(yearRow(asset, 3, year, "depr")); }},
        {"amtDifference",
         [&] {
             return dollarsOf(yearRow(asset, 1, year, "depr")) - dollarsOf(yearRow(asset, 3, year, "depr"));
         }},
        // The book's cost at the asset's own (Federal) business use.
        {"bookCostAtTaxUse",
         [&] {
             return halfEven(storedAmounts(asset, book).cost *
                                 thousandthsOf(assetColumn(asset, "bussiness_percent")),
                             100000);
         }},
        {"storedBookBasis",
         [&] {
             return dollarsOf(
                 centsOf(firstValue("SELECT CostBasis FROM tblBookMethods WHERE AssetId = ? AND BookId = ?",
                                    {Variant(asset), Variant(book)})));
         }},
        // The business share of the sale price with its cents (a book without a fraction counting
        // as all business use) less the basis left: the stored basis and the salvage, in whole
        // dollars, less the depreciation allowed; rounded once, in hundred-thousandths of a dollar.
        {"bookGain",
         [&] {
             const std::int64_t share = storedAmounts(asset, book).thousandths;
             const std::int64_t basis =
                 dollarsOf(centsOf(
                     firstValue("SELECT CostBasis FROM tblBookMethods WHERE AssetId = ? AND BookId = ?",
                                {Variant(asset), Variant(book)}))) +
                 d.salvage;
             return halfEven(centsOf(assetColumn(asset, "sold_amt")) * (share == 0 ? 1000 : share) +
                                 accumulatedBy(asset, book, year) * 1000 - basis * 100000,
                             100000);
         }},
        // The financial book, in cents: its cost, the depreciation of its latest period and the
        // sale less the cost not depreciated.
        {"bookCostCents", [&] { return centsOf(assetColumn(asset, "book_cost")); }},
        {"periodAccumCents",
         [&] {
             return centsOf(firstValue(
                 "SELECT accum_depr FROM tblPeriodDepr WHERE asset_num = ? ORDER BY period DESC LIMIT 1",
                 {Variant(asset)}));
         }},
        {"soldCents", [&] { return centsOf(assetColumn(asset, "sold_amt")); }},
        {"saleGainCents",
         [&] {
             const std::int64_t accum = centsOf(firstValue(
                 "SELECT accum_depr FROM tblPeriodDepr WHERE asset_num = ? ORDER BY period DESC LIMIT 1",
                 {Variant(asset)}));
             return centsOf(assetColumn(asset, "sold_amt")) -
                    (centsOf(assetColumn(asset, "book_cost")) - accum);
         }},
    };
    const auto found = figures.find(figure);
    if (found == figures.end())
        throw std::logic_error("no figure " + figure);
    return found->second();
}

bool inCents(const std::string& figure) {
    return figure.ends_with("Cents");
}

// Digits grouped in threes with "," and a "-" before a figure below 0.
QString grouped(std::int64_t whole) {
    const QString digits = QString::number(whole < 0 ? -whole : whole);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return whole < 0 ? "-" + out : out;
}

// The text of a figure as a list shows it: whole dollars ("#,##0") or cents ("#,##0.00").
QString shownText(std::int64_t figure, bool cents) {
    if (!cents)
        return grouped(figure);
    const std::int64_t magnitude = figure < 0 ? -figure : figure;
    return (figure < 0 ? "-" : "") + grouped(magnitude / 100) + "." +
           QString::number(magnitude % 100).rightJustified(2, '0');
}

// A report's money columns: "Title=figure; Title=figure".
struct MoneyColumn {
    QString title;
    std::string figure;
};

std::vector<MoneyColumn> moneyColumns(const QString& spec) {
    std::vector<MoneyColumn> out;
    for (const QString& part : spec.split(';', Qt::SkipEmptyParts)) {
        const QStringList pair = part.split('=');
        out.push_back({pair.at(0).trimmed(), pair.at(1).trimmed().toStdString()});
    }
    return out;
}

// The position of a column by its title without its blanks; -1 when none has it.
int columnTitled(const std::vector<QString>& titles, const QString& title) {
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i].trimmed() == title)
            return static_cast<int>(i);
    return -1;
}

int assetColumnOf(const std::vector<QString>& titles) {
    for (const char* title : {"Asset #", "Asset ID", "Asset Id"})
        if (const int at = columnTitled(titles, QString::fromLatin1(title)); at >= 0)
            return at;
    return -1;
}

// The figures of a report expected by hand where the issue found them wrong: "asset|column|text".
struct FoundCase {
    QString asset;
    QString column;
    QString shown;
};

std::vector<FoundCase> foundCases(const QString& spec) {
    std::vector<FoundCase> out;
    for (const QString& part : spec.split(';', Qt::SkipEmptyParts)) {
        const QStringList three = part.split('|');
        out.push_back({three.at(0).trimmed(), three.at(1).trimmed(), three.at(2).trimmed()});
    }
    return out;
}

std::int64_t assetNumber(const QString& name) {
    const std::vector<std::int64_t> numbers = assetsNamed(*program, name.toLatin1().constData());
    if (numbers.size() != 1)
        throw std::logic_error("no one asset named " + name.toStdString());
    return numbers.front();
}

// Types the asset in, copies it to the books and saves it; the State book's section 179 typed
// over the copied one when one is given.
void enter(assets::FrmAsset& form, const Entry& e, const char* state179 = nullptr) {
    typeAsset(form, e, true);
    if (state179) {
        auto* box = form.findChild<QLineEdit*>(QStringLiteral("txtState179"));
        QVERIFY(box);
        type(box, state179);
        moveTo(form.txtNotes);
    }
    form.cmdSave->click();
    QVERIFY2(status(*program).contains(QLatin1String("Asset Added. Asset ID: ")),
             qPrintable(e.name + (": " + status(*program))));
}

// Opens a report as the user does: from its menu item with the year or period answered, or from
// the Tax Reports window for a book ("AMT", "State"). The report window it opened.
const reports::FrmDocument* openReport(const QString& item, const QString& answer, const QString& book) {
    ProgramFixture& f = *program;
    const qsizetype before = f.reportWindows().size();
    if (book.isEmpty()) {
        f.choose(item.toLatin1().constData(), answer);
    } else {
        f.choose("mnuReportsTax");
        QMdiSubWindow* frame = f.window.childWindows().find(QStringLiteral("frmTaxReports"));
        auto* window = frame ? dynamic_cast<reports::FrmTaxReports*>(frame->widget()) : nullptr;
        if (!window)
            return nullptr;
        for (std::size_t i = 0; i < window->optReports.size(); ++i)
            if (QString::fromStdString(reports::taxReportName(static_cast<int>(i))) == item)
                window->optReports[i]->setChecked(true);
        window->cboBook->setCurrentIndex(window->cboBook->findText(book));
        window->txtYear->setText(answer);
        QTest::mouseClick(window->cndOk, Qt::LeftButton);
    }
    const QList<reports::FrmDocument*> windows = f.reportWindows();
    return windows.size() > before ? windows.back() : nullptr;
}

// Checks every money cell of the list against the stored figures and every subtotal and total
// against the sum of the figures above it; what differs is added to `wrong`.
void checkList(const ReportList& list, const std::vector<MoneyColumn>& money, int book, int year,
               QStringList& wrong, int& assetRows) {
    std::vector<QString> titles;
    for (const ReportColumn& c : list.columns())
        titles.push_back(QString::fromStdString(c.title));
    const int assetAt = assetColumnOf(titles);
    if (assetAt < 0) {
        wrong << QStringLiteral("no asset column");
        return;
    }
    std::vector<int> at;
    for (const MoneyColumn& m : money) {
        at.push_back(columnTitled(titles, m.title));
        if (at.back() < 0)
            wrong << "no column " + m.title;
    }
    if (!wrong.isEmpty())
        return;
    // The sums of the figures since the last subtotal, since the last category total, and of all.
    std::vector<std::int64_t> sinceSubtotal(money.size()), sinceCategory(money.size()), all(money.size());
    const auto cell = [&](std::size_t row, int column) {
        return QString::fromUtf8(
            list.text(row, static_cast<std::size_t>(column)).data(),
            static_cast<qsizetype>(list.text(row, static_cast<std::size_t>(column)).size()));
    };
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        const RowKind kind = list.kind(r);
        if (kind == RowKind::Blank)
            continue;
        if (kind == RowKind::Data) {
            bool number = false;
            const std::int64_t asset = cell(r, assetAt).trimmed().toLongLong(&number);
            if (!number) {
                wrong << QStringLiteral("row %1 has no asset number").arg(r);
                continue;
            }
            ++assetRows;
            for (std::size_t m = 0; m < money.size(); ++m) {
                const std::int64_t figure = expectedFigure(money[m].figure, asset, book, year);
                const QString expected = shownText(figure, inCents(money[m].figure));
                if (cell(r, at[m]) != expected)
                    wrong << QStringLiteral("asset %1, %2: shows \"%3\", the stored figures give %4")
                                 .arg(asset)
                                 .arg(money[m].title, cell(r, at[m]), expected);
                sinceSubtotal[m] += figure;
                sinceCategory[m] += figure;
                all[m] += figure;
            }
            continue;
        }
        bool category = false;
        for (std::size_t c = 0; c < titles.size(); ++c)
            category = category || cell(r, static_cast<int>(c)).trimmed() == QLatin1String("Category Total");
        std::vector<std::int64_t>& sums = kind == RowKind::Total ? all
                                          : category             ? sinceCategory
                                                                 : sinceSubtotal;
        for (std::size_t m = 0; m < money.size(); ++m) {
            const QString shown = cell(r, at[m]);
            const QString expected = shownText(sums[m], inCents(money[m].figure));
            if (!shown.trimmed().isEmpty() && shown != expected)
                wrong << QStringLiteral("total row %1, %2: shows \"%3\", the figures above make %4")
                             .arg(r)
                             .arg(money[m].title, shown, expected);
        }
        std::fill(sinceSubtotal.begin(), sinceSubtotal.end(), 0);
        if (category)
            std::fill(sinceCategory.begin(), sinceCategory.end(), 0);
    }
}

// The figures a list shows of one asset, by column title.
QString shownOf(const ReportList& list, std::int64_t asset, const QString& title) {
    std::vector<QString> titles;
    for (const ReportColumn& c : list.columns())
        titles.push_back(QString::fromStdString(c.title));
    const int assetAt = assetColumnOf(titles);
    const int at = columnTitled(titles, title);
    if (assetAt < 0 || at < 0)
        return QStringLiteral("(no column %1)").arg(title);
    for (std::size_t r = 0; r < list.rowCount(); ++r)
        if (list.kind(r) == RowKind::Data &&
            QString::fromStdString(std::string(list.text(r, static_cast<std::size_t>(assetAt)))).trimmed() ==
                QString::number(asset))
            return QString::fromStdString(std::string(list.text(r, static_cast<std::size_t>(at))));
    return QStringLiteral("(no row)");
}

} // namespace

void ShownDollarsTest::initTestCase() {
    program = sampleProgram();
    program->fresh.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1 WHERE id = 1");
    assets::FrmAsset& form = assetWindow(*program);
    enter(form, kForklift, kForkliftState179);
    for (const Entry* e : {&kPress, &kLathe, &kShelving, &kRailSpur}) {
        if (QTest::currentTestFailed())
            return;
        enter(form, *e);
    }
    program->choose("mnuCloseWindows");
}

void ShownDollarsTest::cleanupTestCase() {
    program.reset();
}

void ShownDollarsTest::eachListShowsTheStoredFiguresByTheOneRule_data() {
    QTest::addColumn<QString>("report"); // the menu item, or the Tax Reports window's report
    QTest::addColumn<QString>("answer"); // the year or period
    QTest::addColumn<QString>("book");   // the Tax Reports window's book; "" for a menu item
    QTest::addColumn<QString>("money");  // the money columns: "title=figure; ..."
    QTest::addColumn<QString>("found");  // figures worked by hand: "asset|column|shown; ..."

    const QString worksheet = "Asset Cost=cost; Cost Basis=basis; Accum Depr=accum; Depreciation=depr";
    const struct {
        const char* name;
        const char* item;
        QString money;
    } lists[] = {
        {"Depreciation WorkSheet", "mnuAssetWorkSheet", worksheet},
        {"New Assets WorkSheet", "mnuNewAssetWorksheet", worksheet},
        {"Current Year WorkSheet", "mnuCurrentWrkSheet",
         "Asset Cost=cost; Cost Basis=basis; Bonus=allowance; 179=section179; Depreciation=depr;"
         " Net Book Value=netBookValue"},
        {"179 WorkSheet", "mnu179WrkSheet", "Basis=business; 179 Deduction=section179"},
        {"New Assets", "mnuNewAssets",
         "Asset Cost=cost; Allowances=allowance; 179 Ded=section179; Other Ded=salvage"},
        {"Disposed Assets", "mnuDisposedAssets",
         "Cost Basis=basis; Accum Depr=accumAtYearEnd; Sold Amount=sold; Gain/Loss=storedGain"},
        {"50 Year Assets", "mnuADS50Yr", "Cost Basis=basis; Depreciation=depr"},
        {"AMT Differences", "mnuAMTDifferences",
         "Cost=cost; Federal Depr=depr; AMT Depr=amtDepr; Difference=amtDifference"},
    };
    const struct {
        const char* name;
        QString money;
    } bookLists[] = {
        {"Books Depreciation WorkSheet", worksheet},
        {"Books 179 WorkSheet", "Basis=bookCostAtTaxUse; 179 Deduction=section179"},
        {"Books New Assets WorkSheet", worksheet},
        {"Books Disposed Assets",
         "Cost Basis=storedBookBasis; accum_depr=accumAtYearEnd; Sold Amt=sold; Gain/Loss=bookGain"},
        {"Books New Assets", "Cost=cost; Section179=section179; Allowance=allowance; Salvage=salvage"},
        {"Books 50 Year Assets", "Cost Basis=basis; Depreciation=depr"},
    };
    // Worked by hand. The press: 99,999.99 x 50.1 % = 50,099.99499 is 50,100; its 179 of 10,000.50
    // is 10,000 (a half to the even dollar): a basis of 40,100, where its cents give 40,099.49.
    // The forklift: 18,250.50 is 18,250, sold for 14,000.50, 14,000; its State 179 of 4,000.75 is
    // 4,001: a State basis of 14,249, where its cents give 14,249.75. The lathe: 10,001 less its
    // 50 % allowance of 5,000.50, 5,000: 5,001.
    const std::map<std::string, QString> found = {
        {"Depreciation WorkSheet 2025",
         "Press|Cost Basis|40,100; Forklift|Asset Cost|18,250; Lathe|Cost Basis|5,001"},
        {"New Assets WorkSheet 2025", "Press|Cost Basis|40,100"},
        {"Current Year WorkSheet 2025", "Press|Cost Basis|40,100; Press|179|10,000"},
        {"Disposed Assets 2025", "Forklift|Sold Amount|14,000"},
        {"Books Depreciation WorkSheet State 2024", "Forklift|Cost Basis|14,249"},
        {"Books Depreciation WorkSheet AMT 2025", "Press|Cost Basis|40,100"},
        {"Books Depreciation WorkSheet State 2025", "Press|Cost Basis|40,100"},
        {"Books New Assets WorkSheet AMT 2025", "Press|Cost Basis|40,100"},
        {"Property Tax 202505", "Forklift|Asset Cost|18,250"},
    };
    const auto foundFor = [&](const std::string& row) {
        const auto at = found.find(row);
        return at == found.end() ? QString() : at->second;
    };
    for (const char* year : {"2024", "2025"}) {
        for (const auto& l : lists) {
            const std::string row = std::string(l.name) + " " + year;
            QTest::newRow(row.c_str()) << l.item << year << "" << l.money << foundFor(row);
        }
        for (const char* book : {"AMT", "State"})
            for (const auto& l : bookLists) {
                const std::string row = std::string(l.name) + " " + book + " " + year;
                QTest::newRow(row.c_str()) << l.name << year << book << l.money << foundFor(row);
            }
    }
    QTest::newRow("Property Tax 202505")
        << "mnuPropertyTax"
        << "202505"
        << "" << QStringLiteral("Asset Cost=cost") << foundFor("Property Tax 202505");
    // The financial book shows cents.
    QTest::newRow("Book Disposed Assets 202511")
        << "mnuBookDisposedAssets"
        << "202511"
        << ""
        << QStringLiteral("Book Cost=bookCostCents; Accumlated Depr=periodAccumCents; Sold Amount=soldCents;"
                          " Gain/Loss=saleGainCents")
        << QStringLiteral("Forklift|Sold Amount|14,000.50");
}

void ShownDollarsTest::eachListShowsTheStoredFiguresByTheOneRule() {
    QFETCH(QString, report);
    QFETCH(QString, answer);
    QFETCH(QString, book);
    QFETCH(QString, money);
    QFETCH(QString, found);
    const reports::FrmDocument* doc = openReport(report, answer, book);
    if (!doc) {
        // A list without a row opens no window: only a year the typed assets leave out may.
        QVERIFY2(found.isEmpty(), "the list opened no window");
        QCOMPARE(status(*program), QStringLiteral(" No data found. "));
        return;
    }
    const int bookId = book.isEmpty() ? 1 : book == QLatin1String("AMT") ? 3 : 4;
    const int year = answer.left(4).toInt();
    QStringList wrong;
    int assetRows = 0;
    checkList(doc->list(), moneyColumns(money), bookId, year, wrong, assetRows);
    for (const FoundCase& c : foundCases(found)) {
        const QString shown = shownOf(doc->list(), assetNumber(c.asset), c.column);
        if (shown != c.shown)
            wrong << QStringLiteral("%1, %2: shows \"%3\" where %4 is due")
                         .arg(c.asset, c.column, shown, c.shown);
    }
    program->choose("mnuCloseWindows");
    QVERIFY(assetRows > 0);
    if (!wrong.isEmpty())
        qWarning().noquote() << wrong.join('\n');
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

void ShownDollarsTest::eachExportWritesTheFiguresItsListShows_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("found"); // "asset|column|number"
    const QString worksheet = "Asset Cost=cost; Cost Basis=basis; Accum Depr=accum; Depreciation=depr";
    QTest::newRow("Tax WorkSheet 2024") << "mnuExportTaxWorkSheet"
                                        << "2024" << worksheet << QString();
    // The lathe's basis, as its window shows it: 10,001 less an allowance of 5,000.50, 5,000.
    QTest::newRow("Tax WorkSheet 2025") << "mnuExportTaxWorkSheet"
                                        << "2025" << worksheet << QStringLiteral("Lathe|Cost Basis|5001");
    QTest::newRow("Property Tax Data 202505")
        << "mnuExportPropertyTaxData"
        << "202505" << QStringLiteral("Asset Cost=cost") << QStringLiteral("Forklift|Asset Cost|18250");
}

void ShownDollarsTest::eachExportWritesTheFiguresItsListShows() {
    QFETCH(QString, item);
    QFETCH(QString, answer);
    QFETCH(QString, money);
    QFETCH(QString, found);
    ProgramFixture& f = *program;
    const auto path = f.fresh.folder() / (QTest::currentDataTag() + std::string(".xlsx"));
    f.ui.answerFile(QString::fromStdString(path.string()));
    f.choose(item.toLatin1().constData(), answer);
    QCOMPARE(status(f), QStringLiteral("Data Exported"));

    Workbook sheet(path.string());
    std::vector<QString> titles;
    const std::vector<MoneyColumn> columns = moneyColumns(money);
    QStringList wrong;
    int assetRows = 0;
    std::map<QString, std::int64_t> foundShown;
    while (sheet.nextRow()) {
        if (sheet.row() == 1) {
            for (int c = 1; !sheet.cell(c).isNull(); ++c)
                titles.push_back(QString::fromStdString(sheet.cell(c).toString()));
            continue;
        }
        const std::int64_t asset = sheet.cell(assetColumnOf(titles) + 1).toInt64();
        ++assetRows;
        for (const MoneyColumn& m : columns) {
            const int at = columnTitled(titles, m.title);
            QVERIFY2(at >= 0, qPrintable(m.title));
            const double written = sheet.cell(at + 1).toDouble();
            const auto expected =
                static_cast<double>(expectedFigure(m.figure, asset, 1, answer.left(4).toInt()));
            if (written != expected)
                wrong << QStringLiteral("asset %1, %2: %3 written, the stored figures give %4")
                             .arg(asset)
                             .arg(m.title)
                             .arg(written, 0, 'f', 2)
                             .arg(expected, 0, 'f', 0);
            foundShown[QString::number(asset) + "|" + m.title] = std::llround(written);
        }
    }
    for (const FoundCase& c : foundCases(found)) {
        const auto at = foundShown.find(QString::number(assetNumber(c.asset)) + "|" + c.column);
        const QString written =
            at == foundShown.end() ? QStringLiteral("nothing") : QString::number(at->second);
        if (written != c.shown)
            wrong << QStringLiteral("%1, %2: %3 written where %4 is due")
                         .arg(c.asset, c.column, written, c.shown);
    }
    QVERIFY(assetRows > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

void ShownDollarsTest::theAssetListingShowsTheFiguresByTheOneRule() {
    ProgramFixture& f = *program;
    f.ui.onModal(QStringLiteral("frmLocation"), [](QDialog& d) {
        QTest::mouseClick(dynamic_cast<reports::FrmLocation&>(d).cmdOK, Qt::LeftButton);
    });
    f.choose("mnuAssetListing");
    QMdiSubWindow* frame = f.window.childWindows().find(printing::FrmRichText::kKey);
    QVERIFY(frame);
    const QString listing = qobject_cast<printing::FrmRichText*>(frame->widget())->rtbReport->toPlainText();
    program->choose("mnuCloseWindows");

    // Each block of an asset, from its "Description:" on; its fields' figures ("#,###": 0 shows
    // nothing).
    const struct {
        const char* label;
        const char* figure;
    } fields[] = {{"Tax Cost:", "cost"},         {"179 Deduction:", "section179"},
                  {"Salvage/Other:", "salvage"}, {"30/50% Deduction:", "allowance"},
                  {"Tax Basis:", "basis"},       {"Amount:", "sold"},
                  {"Gain/Loss:", "storedGain"}};
    QStringList wrong;
    int blocks = 0;
    for (const QString& block : listing.split(QStringLiteral("Description:"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch id =
            QRegularExpression(QStringLiteral("Asset Id:\\s*(\\d+)")).match(block);
        if (!id.hasMatch())
            continue;
        ++blocks;
        const std::int64_t asset = id.captured(1).toLongLong();
        for (const auto& field : fields) {
            const QRegularExpressionMatch value =
                QRegularExpression(QRegularExpression::escape(QString::fromLatin1(field.label)) +
                                   QStringLiteral("[ \\t]*([-0-9,]*)(?=[ \\t]{2}|[ \\t]*(?:\\n|$))"))
                    .match(block);
            const std::int64_t figure = expectedFigure(field.figure, asset, 1, kSampleYear);
            const QString expected = figure == 0 ? QString() : grouped(figure);
            if (!value.hasMatch() || value.captured(1) != expected)
                wrong << QStringLiteral("asset %1, %2 shows \"%3\", the stored figures give \"%4\"")
                             .arg(asset)
                             .arg(field.label, value.captured(1), expected);
        }
    }
    QVERIFY(blocks > 13);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

} // namespace qel::test
