/*
 * Every report-menu item is run against a company seeded with kCopies extra copies of five asset
 * kinds, and each report is checked in two ways. The first test reads the opened report's list. It
 * checks that its totalled columns foot and that totals appear only where kReports says. It then
 * lays the list out on a RecordingSurface in the tier chooseListTier picks, and checks page count,
 * orientation, placement within the page, spacing and whole captions. The second test clicks each
 * report window's Print button with the print dialog answered by a PDF path, then measures each
 * page's rendered ink against a quarter inch. Both tests build ManyAssets and open reports through
 * openReport, which gives null when the item raised a message or opened no window.
 */
#include "tests/app/printing/ReportPrintoutsTest.h"

#include "app/printing/Printing.h"
#include "app/printing/rules/ListPrinting.h"
#include "app/printing/rules/RecordingSurface.h"
#include "common/Text.h"
#include "server/data/Connection.h"
#include "tests/app/reports/ReportFooting.h"
#include "tests/app/reports/ReportsFixture.h"
#include "tests/testsupport/PdfInk.h"
#include "tests/testsupport/QtTestMain.h"

#include <QPushButton>
#include <QTest>

#include <set>

namespace qel::test {
namespace {

// Each pass of the fixture's loop adds one account and five assets, so 105 passes add 105 accounts
// and 525 assets to the fixture's own.
constexpr int kCopies = 105;

// `text` followed by the number, padded with dots to the 50 characters the name fields hold.
std::string longName(const std::string& text, int number) {
    std::string name = text + std::to_string(number);
    // The padding is 50 minus the name's length, so text plus number must stay within 50
    // characters. For example, "Trucks and vans of the delivery fleet " with 2 is 39 characters
    // and gets 11 dots.
    return name + std::string(50 - name.size(), '.');
}

// The fixture company with kCopies more of each of its five assets: long names, long account and
// class names, a vehicle of its own for each truck, and amounts that do not show as stored.
struct ManyAssets : ReportsFixture {
    ManyAssets() {
        // Every insert below goes through this one transaction on the fixture's connection,
        // committed only after the loop ends.
        Transaction tx(fresh.conn());
        // Two classes shared by all copies: desk, chair and copier go into the furniture class,
        // the truck into the transport class, and the warehouse into none.
        const std::int32_t furniture = addClass(longName("Office furniture and fixtures, north wing ", 1));
        const std::int32_t transport = addClass(longName("Trucks and vans of the delivery fleet ", 2));
        // Each addAsset call below receives this row as its second argument; the warehouse's own
        // row sets a mid-month convention of its own.
        const AssetRow base{
            .company = company, .business = 1.0, .convention = kHalfYear, .caption = "200 DB"};
        for (int i = 1; i <= kCopies; ++i) {
            const std::string n = std::to_string(i);
            // One account per copy, its three numbers built from the copy number: copy 7 gets
            // "157", "167" and "617".
            const std::int32_t account = addAccount(longName("Furniture, fixtures and equipment, floor ", i),
                                                    "15" + n, "16" + n, "61" + n);
            // A tenth of a cent per copy number, added to some amounts so that their third decimal
            // differs from copy to copy: copy 7 adds 0.007.
            const double cents = 0.001 * i;
            const std::int32_t desk = addAsset({.name = longName("Conference table, solid oak, credenza ", i),
                                                .method = kMacrs,
                                                .cost = 1000.337 + i,
                                                .section179 = 100.005,
                                                .type179 = true,
                                                .placed = "2010-03-01",
                                                .life = 7.0,
                                                .account = account,
                                                .classId = furniture,
                                                .bookLife = 5.0,
                                                .bookCost = 1000.337 + i},
                                               base);
            const std::int32_t chair = addAsset({.name = longName("Executive chair, leather, high back ", i),
                                                 .method = kMacrs,
                                                 .cost = 600.125,
                                                 .section179 = 600.125,
                                                 .type179 = true,
                                                 .placed = "2010-05-01",
                                                 .life = 7.0,
                                                 .account = account,
                                                 .classId = furniture,
                                                 .bookLife = 5.0,
                                                 .bookCost = 600.125},
                                                base);
            const std::int32_t truck = addAsset({.name = longName("Delivery truck, refrigerated box ", i),
                                                 .method = kListed,
                                                 .cost = 30000.495 + i,
                                                 .placed = "2009-01-01",
                                                 .life = 5.0,
                                                 .vehicle = 1 + i,
                                                 .account = account,
                                                 .classId = transport,
                                                 .bookLife = 5.0,
                                                 .bookCost = 30000.495 + i},
                                                base);
            const std::int32_t warehouse =
                addAsset({.name = longName("Warehouse, steel frame, loading dock ", i),
                          .method = kAds,
                          .cost = 100000.004 + i,
                          .placed = "2010-01-01",
                          .life = 50.0,
                          .convention = kMidMonth,
                          .account = account,
                          .bookLife = 40.0,
                          .bookCost = 100000.004 + i},
                         base);
            // The copier is the only one of the five with sale fields: placed in 2008, sold in
            // 2010 for 500.335 with a loss of 300.335.
            const std::int32_t copier =
                addAsset({.name = longName("Copier, colour, with sorter and stapler ", i),
                          .method = kStraightLine,
                          .cost = 2000.665,
                          .placed = "2008-01-01",
                          .sold = "2010-06-01",
                          .soldDate = "2010-06-15",
                          .soldAmt = 500.335,
                          .gainLoss = -300.335,
                          .life = 5.0,
                          .account = account,
                          .classId = furniture,
                          .bookLife = 5.0,
                          .bookCost = 2000.665},
                         base);
            // Depreciation rows are written per book and year; the desk and truck have both
            // federal and AMT rows, the others federal only.
            addDepr(company, kFederal, desk, 2010, 142.857 + cents, 142.857 + cents);
            addDepr(company, kAmt, desk, 2010, 107.143, 107.143);
            addDepr(company, kFederal, chair, 2010, 600.125, 600.125);
            addDepr(company, kFederal, truck, 2009, 6000.099, 6000.099);
            // The truck's second 2010 federal amount is its first plus the 2009 row: 9600.155 +
            // 6000.099 = 15600.254, each with the copy's cents added.
            addDepr(company, kFederal, truck, 2010, 9600.155 + cents, 15600.254 + cents);
            addDepr(company, kAmt, truck, 2010, 7000.005, 13000.005);
            addDepr(company, kFederal, warehouse, 2010, 1950.625, 1950.625);
            addDepr(company, kFederal, copier, 2010, 200.045, 1800.445);
            // Each asset gets a description row and a row for period 201006. The tag embeds the
            // asset id, so no two of the 525 assets share a tag.
            for (const std::int32_t asset : {desk, chair, truck, warehouse, copier}) {
                addDescription(asset, "T-" + std::to_string(asset) + "-" + std::string(30, '0'), "S-" + n, 0,
                               longName("Bought at the spring auction, lot ", i));
                addPeriod(company, asset, "201006", 16.667 + cents, 66.668 + cents, account);
            }
            // The auto-use row is for vehicle 1 + i, the number given to this copy's truck. Its
            // SQL value list starts with the company, 2010 and that vehicle and ends with the
            // truck's id.
            Auto().AddAutoUse(sqlNumber(company) + ", 2010, " + sqlNumber(1 + i) +
                                  ", '12000', '2000', '1000', 1, 0, 1, 0.8, " + sqlNumber(truck),
                              company, 2010, static_cast<std::int16_t>(1 + i));
        }
        tx.commit();
    }
};

// Whether every text printed lies within the printable area of its page; the first that does
// not, described.
QString outsideThePage(const printing::RecordingSurface& surface) {
    // Lets a text end up to a hundredth of the surface's unit past the page's width or height
    // before it counts as outside.
    constexpr double kTolerance = 0.01;
    for (const printing::PrintedText& t : surface.texts()) {
        // An empty text takes no room, so its place is not checked.
        if (t.text.empty())
            continue;
        const printing::PageArea area = surface.pageArea(t.page);
        // A text fails when it starts left of or above the page's origin, or reaches past its
        // width or height by more than the tolerance. A null string returned at the end means none
        // failed.
        if (t.left < 0 || t.top < 0 || t.left + t.width > area.width + kTolerance ||
            t.top + t.height > area.height + kTolerance)
            return QStringLiteral("'%1' on page %2 at %3, %4, %5 wide, beyond %6 x %7")
                .arg(QString::fromStdString(t.text))
                .arg(t.page)
                .arg(t.left)
                .arg(t.top)
                .arg(t.width)
                .arg(area.width)
                .arg(area.height);
    }
    return {};
}

// The reports of the report menus: the menu item, the year or period it asks for, and whether
// the report has subtotal or total rows.
struct Report {
    const char* item;
    const char* answer; // nullptr: the item asks nothing
    // Checked against whether footing compared at least one total row: a report marked true must
    // have one, a report marked false must have none.
    bool totals;
};
// Sixteen reports; year questions are answered "2010" and period questions "201006", the year and
// period the fixture's rows are written for.
constexpr Report kReports[] = {
    {"mnu179WrkSheet", "2010", true},       {"mnuADS50Yr", "2010", true},
    {"mnuAutoUseRpt", "2010", false},       {"mnuCurrentWrkSheet", "2010", true},
    {"mnuAssetWorkSheet", "2010", true},    {"mnuDisposedAssets", "2010", true},
    {"mnuNewAssets", "2010", true},         {"mnuNewAssetWorksheet", "2010", true},
    {"mnuAMTDifferences", "2010", true},    {"mnuBookAssetLedger", "201006", true},
    {"mnuChartOfAccounts", nullptr, false}, {"mnuDeprJvDetail", "201006", true},
    {"mnuJournalEntry", "201006", true},    {"mnuBookDisposedAssets", "201006", false},
    {"mnuPropertyTax", "201006", true},     {"mnuTagToAssetId", nullptr, false},
};

// Opens the report through its menu item; the report window it opens.
reports::FrmDocument* openReport(ManyAssets& f, const Report& r) {
    // A null QString is passed when the item asks nothing.
    f.choose(r.item, r.answer ? QString::fromLatin1(r.answer) : QString());
    // Any message shown, or no report window at all, counts as a failure; the callers' QVERIFY2
    // then prints the messages.
    if (!f.ui.messages().isEmpty() || f.reportWindows().empty())
        return nullptr;
    // The last of the report windows is taken as the one this choice opened.
    return f.reportWindows().back();
}

} // namespace

void ReportPrintoutsTest::everyReportFootsAndPrintsWithinThePage() {
    ManyAssets f;
    for (const Report& r : kReports) {
        const QString item = QString::fromLatin1(r.item);
        const reports::FrmDocument* opened = openReport(f, r);
        QVERIFY2(opened, qPrintable(item + QStringLiteral(": ") + f.ui.messages().join('|')));
        const reports::FrmDocument& doc = *opened;
        const ReportList& list = doc.list();
        // More than 100 rows are required, so the print checks below work on a list that runs over
        // several pages.
        QVERIFY2(list.rowCount() > 100, qPrintable(item));

        // errors holds each mismatch between a total row and the rows above it; checked counts the
        // totals compared.
        const Footing footing = checkFooting(list, totalledColumns(list));
        QVERIFY2(footing.errors.empty(),
                 qPrintable(item + QStringLiteral(": ") +
                            QString::fromStdString(footing.errors.empty() ? "" : footing.errors.front())));
        QVERIFY2((footing.checked > 0) == r.totals, qPrintable(item));

        // The tier carries the orientation and layout printList needs, so no tier fails the
        // report.
        const auto tier = printing::chooseListTier(printing::columnWidths(list));
        QVERIFY2(tier.has_value(), qPrintable(item));
        printing::RecordingSurface surface;
        // The printer holds the other orientation from the job before.
        surface.setOrientation(tier->orientation == printing::Orientation::Portrait
                                   ? printing::Orientation::Landscape
                                   : printing::Orientation::Portrait);
        // Every message printList raises is collected here, and any one fails the report.
        std::vector<std::string> boxes;
        printing::printList(surface, list, *tier, doc.windowTitle().toStdString(), Date(2010, 6, 15),
                            [&](const std::string& m) { boxes.push_back(m); });
        QVERIFY2(boxes.empty(), qPrintable(item));
        QVERIFY2(surface.pages() > 1, qPrintable(item));
        // Each page must come out in the tier's orientation, not in the one the surface was left
        // in.
        QVERIFY2(surface.pageOrientations() ==
                     std::vector<printing::Orientation>(static_cast<std::size_t>(surface.pages()),
                                                        tier->orientation),
                 qPrintable(item));
        const QString outside = outsideThePage(surface);
        QVERIFY2(outside.isEmpty(), qPrintable(item + QStringLiteral(": ") + outside));
        // Texts printed closer than 2 to a neighbour, described; the header sets the rule at two
        // blanks between neighbouring columns.
        const std::vector<std::string> touching = surface.textsCloserThan(2);
        QVERIFY2(touching.empty(),
                 qPrintable(item + QStringLiteral(": ") +
                            QString::fromStdString(touching.empty() ? "" : touching.front())));
        // Every column shown prints its caption as its field sets it: a left-set one whole, a
        // right-set one cut only where its field of 9 or 14 characters ends.
        std::set<std::string, std::less<>> printed;
        // Captions print on page 1, so only its texts are gathered, trimmed of blanks so that
        // padded fields compare with the trimmed captions.
        for (const printing::PrintedText& t : surface.pageTexts(1))
            printed.emplace(trimBlanks(t.text));
        for (const ReportColumn& c : list.columns()) {
            // Columns of zero width and columns with blank captions are not shown, so they are
            // skipped.
            const std::string field = printing::captionField(c);
            const std::string_view caption = trimBlanks(field);
            if (c.width > 0 && !caption.empty())
                QVERIFY2(printed.count(caption) == 1,
                         qPrintable(item + QStringLiteral(": the caption ") +
                                    QString::fromUtf8(caption.data(), static_cast<int>(caption.size())) +
                                    QStringLiteral(" is cut")));
        }
    }
}

// Every report printed through its window's Print button and the print dialog to a PDF file, in
// the orientation its width takes (portrait and landscape both occur): the ink of every page,
// rendered, keeps a quarter inch from each edge of the sheet.
void ReportPrintoutsTest::everyReportPrintsAQuarterInchFromTheSheetsEdges() {
    ManyAssets f;
    printing::Printing printing;
    // Fixes the printout's date so that it does not depend on the day the test runs.
    printing.today = [] { return Date(2010, 6, 15); };
    // Registers these printing services, which the report windows' Print buttons then use.
    registerServices(static_cast<PrintingServices&>(printing));
    std::set<double> sheetWidths;
    for (const Report& r : kReports) {
        const QString item = QString::fromLatin1(r.item);
        reports::FrmDocument* doc = openReport(f, r);
        QVERIFY2(doc, qPrintable(item + QStringLiteral(": ") + f.ui.messages().join('|')));
        // One PDF per report in the fixture's folder, named after its menu item.
        const std::string pdf = (f.fresh.folder() / (std::string(r.item) + ".pdf")).string();
        // The print dialog the click opens is answered with this path.
        f.ui.answerPrint(QString::fromStdString(pdf));
        doc->cmdPrint->click();
        QVERIFY2(f.ui.messages().isEmpty(),
                 qPrintable(item + QStringLiteral(": ") + f.ui.messages().join('|')));
        const std::vector<PageInk> pages = pdfInk(pdf);
        QVERIFY2(pages.size() > 1, qPrintable(item));
        // The smallest distance of ink from any sheet edge over all pages, in points.
        const SheetMargin least = narrowestMargin(pages);
        QVERIFY2(least.points >= kQuarterInchOfInk,
                 qPrintable(item + QStringLiteral(": ") + QString::fromStdString(least.described())));
        // The first page's width shows which orientation the report printed in.
        sheetWidths.insert(pages.front().width);
    }
    // 612 and 792 points are 8.5 and 11 inches, the widths of a Letter sheet in portrait and in
    // landscape, so both orientations must occur among the reports.
    QCOMPARE(sheetWidths, (std::set<double>{612, 792}));
}

QEL_QTEST_REGISTER(ReportPrintoutsTest);

} // namespace qel::test
