#include "tests/app/exchange/ImportCommandsTest.h"

#include "app/printing/FrmRichText.h"
#include "app/shell/ChildWindows.h"
#include "tests/app/exchange/ExchangeFixture.h"
#include "tests/testsupport/FileLines.h"
#include "tests/testsupport/GuardedCall.h"
#include "tests/testsupport/ImportSheets.h"
#include "tests/testsupport/QtTestMain.h"

#include <QMdiSubWindow>
#include <QTextEdit>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace qel::test {
namespace {

const char* kLogName = "ImportLog-3-7-2012-14-5-9.txt";
// The log's first line for the workbook writeSheet writes.
const std::string kFirstLine = "3/7/2012 2:05:09 PM, sheet \"Sheet1\" of ImportAssets.xlsx";

std::vector<Variant> assetRow(std::int32_t company, const char* name) {
    auto row = importRow(company);
    row[B] = name;
    return row;
}

// Writes the sheet into the user documents folder (where the dialog starts); its path.
std::string writeSheet(const ExchangeFixture& f, const std::vector<std::vector<Variant>>& rows,
                       const char* name = "ImportAssets.xlsx") {
    const auto path = f.shell.fresh.folder() / name;
    if (path.extension() == ".xls")
        writeXls(path, importSheet(rows));
    else
        writeXlsx(path, importSheet(rows));
    return path.string();
}

std::int64_t importedCount(const ExchangeFixture& f) {
    return f.shell.fresh.value("SELECT count(*) FROM tblAssets WHERE Asset_name <> 'Lathe'").toInt64();
}

} // namespace

void ImportCommandsTest::aPassingWorkbookIsImportedCompletedAndComputed() {
    ExchangeFixture f;
    auto car = assetRow(f.company, "Car");
    car[E] = 9;
    car[J] = 5;
    car[K] = "Yes";
    auto truck = car;
    truck[B] = "Truck";
    const std::string path = writeSheet(f, {assetRow(f.company, "Desk"), car, truck});
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.run("mnuImportAssets");

    const UiCall dialog = f.shell.ui.callsOf(UiCall::OpenFile).at(0);
    QCOMPARE(dialog.text, QStringLiteral("Select Import Path"));
    // On the documents folder, with no workbook proposed that may not be there.
    QCOMPARE(dialog.proposed, QString());
    QCOMPARE(dialog.folder, QString::fromStdString(userDocumentsFolder()));
    QVERIFY(f.shell.ui.messages().isEmpty());
    QCOMPARE(f.status(), QStringLiteral("Data Imported"));
    QCOMPARE(statusColour(*f.window), kGreen);
    QVERIFY(!std::filesystem::exists(f.document(kLogName)));
    QCOMPARE(importedCount(f), std::int64_t(3));
    const Recordset rs = f.shell.fresh.conn().query(
        "SELECT Asset_name, fiscal_start_date, actual_method, vehicle_num, DoImportDepr FROM tblAssets"
        " WHERE Asset_name <> 'Lathe' ORDER BY Asset_num");
    QCOMPARE(column(rs, 0), (std::vector<std::string>{"Desk", "Car", "Truck"}));
    QCOMPARE(column(rs, 1), (std::vector<std::string>{"2010-07-01", "2010-07-01", "2010-07-01"}));
    QCOMPARE(column(rs, 2), (std::vector<std::string>{"200 DB", "200 DB", "200 DB"}));
    QCOMPARE(column(rs, 3), (std::vector<std::string>{"0", "1", "2"}));
    QCOMPARE(column(rs, 4), (std::vector<std::string>{"False", "False", "False"}));
    QCOMPARE(f.shell.fresh
                 .value("SELECT count(DISTINCT d.Asset_num) FROM tblDepr d JOIN tblAssets a"
                        " ON a.Asset_num = d.Asset_num WHERE a.Asset_name <> 'Lathe'")
                 .toInt64(),
             std::int64_t(3));
}

void ImportCommandsTest::anXlsWorkbookIsImportedToo() {
    ExchangeFixture f;
    f.shell.ui.answerFile(QString::fromStdString(writeSheet(f, {assetRow(f.company, "Desk")}, "old.xls")));
    f.run("mnuImportAssets");
    QCOMPARE(f.status(), QStringLiteral("Data Imported"));
    QCOMPARE(importedCount(f), std::int64_t(1));
}

void ImportCommandsTest::aSmallXlsWorkbookIsImportedWhereverItsStreamLies_data() {
    QTest::addColumn<std::size_t>("before"); // the bytes of a small stream before the workbook's
    QTest::addColumn<QString>("root");
    QTest::newRow("first in the mini stream") << std::size_t(0) << "Root Entry";
    QTest::newRow("behind another small stream") << std::size_t(400) << "Root Entry";
    QTest::newRow("under a root named R, as SheetJS writes it") << std::size_t(0) << "R";
    QTest::newRow("behind another small stream, under a root named R") << std::size_t(400) << "R";
}

// A workbook of a few rows whose stream lies in the compound file's mini stream, not padded to
// 4,096 bytes, is imported as any other: it was refused as damaged or as holding no worksheet.
void ImportCommandsTest::aSmallXlsWorkbookIsImportedWhereverItsStreamLies() {
    QFETCH(std::size_t, before);
    QFETCH(QString, root);
    ExchangeFixture f;
    XlsOptions options;
    options.miniStream = true;
    options.smallStreamBefore = before;
    options.rootName = root.toStdString();
    const std::string path = f.file("small.xls");
    writeXls(path, importSheet({assetRow(f.company, "Desk"), assetRow(f.company, "Chair")}), options);
    // Padded, the stream alone would take 4,096 bytes after the header and tables' 1,536.
    QVERIFY(std::filesystem::file_size(path) < 4096 + 1536);
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.run("mnuImportAssets");
    QVERIFY2(f.shell.ui.messages().isEmpty(), qPrintable(f.shell.ui.messages().join(" | ")));
    QCOMPARE(f.status(), QStringLiteral("Data Imported"));
    const Recordset rs = f.shell.fresh.conn().query(
        "SELECT Asset_name, Cost, In_service_date, notes FROM tblAssets WHERE Asset_name <> 'Lathe'"
        " ORDER BY Asset_num");
    QCOMPARE(column(rs, 0), (std::vector<std::string>{"Desk", "Chair"}));
    QCOMPARE(column(rs, 1), (std::vector<std::string>{"1000", "1000"}));
    QCOMPARE(column(rs, 2), (std::vector<std::string>{"2010-07-01", "2010-07-01"}));
    QCOMPARE(column(rs, 3), (std::vector<std::string>{"Bought new", "Bought new"}));
}

namespace {

// Makes the cell `ref` of the sheet part an ISO date cell (t="d") holding `iso`, as SheetJS writes
// dates: in place of the number that libxlsxwriter wrote.
void isoDateCell(std::string& sheet, const std::string& ref, const std::string& iso) {
    const std::string open = "<c r=\"" + ref + "\"";
    const auto at = sheet.find(open);
    const auto value = sheet.find("<v>", at);
    const auto end = sheet.find("</v>", value);
    QVERIFY(at != std::string::npos && value != std::string::npos && end != std::string::npos);
    sheet.replace(value + 3, end - value - 3, iso);
    sheet.insert(at + open.size(), " t=\"d\"");
}

} // namespace

// A workbook that counts its date serials from 1904 and writes its dates as ISO dates: they are
// the dates written, not the serials of 1900 read from 1904 (1,462 days, four years, late).
void ImportCommandsTest::isoDatesOfAWorkbookCountingFrom1904AreImportedAsWritten() {
    ExchangeFixture f;
    auto sold = assetRow(f.company, "Desk");
    sold[P] = Date(2012, 3, 15);
    sold[Q] = 500;
    const std::string path = f.file("mac.xlsx");
    writeXlsx(path, importSheet({sold}));
    auto parts = readZip(path);
    bool marked = false;
    for (auto& [name, content] : parts) {
        if (name == "xl/worksheets/sheet1.xml") {
            isoDateCell(content, "F2", "2010-07-01");
            isoDateCell(content, "P2", "2012-03-15T00:00:00");
        } else if (name == "xl/workbook.xml" && content.find("<workbookPr ") != std::string::npos) {
            content.replace(content.find("<workbookPr "), 12, "<workbookPr date1904=\"1\" ");
            marked = true;
        }
    }
    QVERIFY(marked);
    writeZip(path, parts);
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.run("mnuImportAssets");
    QCOMPARE(f.status(), QStringLiteral("Data Imported"));
    const Recordset rs = f.shell.fresh.conn().query(
        "SELECT In_service_date, sold_date FROM tblAssets WHERE Asset_name = 'Desk'");
    QCOMPARE(column(rs, 0), std::vector<std::string>{"2010-07-01"});
    QCOMPARE(column(rs, 1), std::vector<std::string>{"2012-03-01"}); // a sale is stored by its month
}

// A text with control characters is imported without them, as a field would take it, and the
// status line points to the log that says so.
void ImportCommandsTest::controlCharactersOfATextAreDroppedAndLogged() {
    ExchangeFixture f;
    auto desk = assetRow(f.company, "Desk\tchair\x1B");
    desk[S] = "line one\nline two";
    f.shell.ui.answerFile(QString::fromStdString(writeSheet(f, {desk})));
    f.run("mnuImportAssets");
    QCOMPARE(f.status(), QStringLiteral("Data Imported. See Import Log."));
    QCOMPARE(statusColour(*f.window), kGreen);
    QCOMPARE(
        f.shell.fresh.value("SELECT Asset_name || '|' || notes FROM tblAssets WHERE Asset_name <> 'Lathe'")
            .toString(),
        std::string("Desk chair|line one line two"));
    QCOMPARE(
        fileLines(f.document(kLogName)),
        (std::vector<std::string>{kFirstLine,
                                  "Asset Name (B): 2 control characters (tab, line break or the like) "
                                  "taken out and 1 blank put between the words they parted for row 2",
                                  "Notes (S): 1 control character (tab, line break or the like) taken out "
                                  "and 1 blank put between the words they parted for row 2"}));
}

void ImportCommandsTest::aRefusedWorkbookLeavesItsLogAndNoAsset() {
    ExchangeFixture f;
    auto bad = assetRow(f.company, "Desk");
    bad[C] = 0;
    bad[I] = 7;
    f.shell.ui.answerFile(QString::fromStdString(writeSheet(f, {assetRow(f.company, "Chair"), bad})));
    f.run("mnuImportAssets");
    QCOMPARE(f.status(), QStringLiteral("Invalid Import data. See Import Log."));
    QCOMPARE(statusColour(*f.window), kRed);
    QCOMPARE(importedCount(f), std::int64_t(0));
    QCOMPARE(fileLines(f.document(kLogName)),
             (std::vector<std::string>{kFirstLine, "Cost '0' must be positive for row 3",
                                       "Convention '7' needs to be between 1 & 4 for row 3",
                                       "Convention needs to be 1 or 2 for row 3"}));
}

void ImportCommandsTest::aVehicleAboveItsFirstYearLimitIsRefusedInTheLog() {
    ExchangeFixture f;
    // A car placed in service in July 2010 at 80 % business use: its first-year limit is 3,060.
    auto car = assetRow(f.company, "Car");
    car[E] = 9;
    car[J] = 5;
    car[K] = "Yes";
    car[C] = 30000;
    car[N] = 0.8;
    car[H] = 2449;
    f.shell.ui.answerFile(QString::fromStdString(writeSheet(f, {assetRow(f.company, "Chair"), car})));
    f.run("mnuImportAssets");
    QCOMPARE(f.status(), QStringLiteral("Invalid Import data. See Import Log."));
    QCOMPARE(importedCount(f), std::int64_t(0));
    QCOMPARE(fileLines(f.document(kLogName)),
             (std::vector<std::string>{kFirstLine,
                                       "179 deduction (H) is above the vehicle's first-year limit of 2448 "
                                       "(3060 x 0.8 business use) for row 3"}));
}

void ImportCommandsTest::anEmptySheetSaysNoDataFound() {
    ExchangeFixture f;
    auto empty = assetRow(f.company, "Desk");
    empty[A] = Variant();
    f.shell.ui.answerFile(QString::fromStdString(writeSheet(f, {empty})));
    f.run("mnuImportAssets");
    QCOMPARE(f.status(), QStringLiteral("Invalid Import data. See Import Log."));
    QCOMPARE(fileLines(f.document(kLogName)),
             (std::vector<std::string>{kFirstLine, "No data found.",
                                       // Its row 2 holds all but column A.
                                       "The import stopped at row 2, where column A is empty: 1 row from "
                                       "there on holds data and was not read"}));
}

void ImportCommandsTest::aCancelledDialogIsBlank() {
    ExchangeFixture f;
    f.run("mnuImportAssets");
    QCOMPARE(f.shell.ui.messages(), QStringList{QStringLiteral("Import path can not be blank.")});
    QCOMPARE(f.status(), QString());
}

void ImportCommandsTest::aWrongExtensionAsksAgain() {
    ExchangeFixture f;
    f.shell.ui.answerFile(QString::fromStdString(f.file("assets.csv")));
    f.shell.ui.answerFile(QString::fromStdString(writeSheet(f, {assetRow(f.company, "Desk")})));
    f.run("mnuImportAssets");
    QCOMPARE(f.shell.ui.messages(), QStringList{QStringLiteral("The file extension must be '.Xlsx' ")});
    QCOMPARE(f.status(), QStringLiteral("Data Imported"));
}

void ImportCommandsTest::aFailingProcessingLeavesNoImportedAsset() {
    ExchangeFixture f;
    // The depreciation run of the second asset fails: the whole import is undone.
    f.shell.fresh.exec("CREATE TRIGGER refuseChair BEFORE INSERT ON tblDepr WHEN NEW.Asset_num ="
                       " (SELECT Asset_num FROM tblAssets WHERE Asset_name = 'Chair')"
                       " BEGIN SELECT RAISE(ABORT, 'no schedule for the chair'); END");
    f.shell.ui.answerFile(
        QString::fromStdString(writeSheet(f, {assetRow(f.company, "Desk"), assetRow(f.company, "Chair")})));
    f.run("mnuImportAssets");
    QCOMPARE(f.shell.ui.messages().size(), 1);
    QVERIFY(f.shell.ui.messages()[0].startsWith("Error in DoImports. "));
    QVERIFY(f.shell.ui.messages()[0].contains("no schedule for the chair"));
    QCOMPARE(importedCount(f), std::int64_t(0));
    QCOMPARE(f.shell.fresh.value("SELECT count(*) FROM tblAssets WHERE DoImportDepr = 1").toInt64(),
             std::int64_t(0));
}

void ImportCommandsTest::aWorkbookThatCannotBeReadIsReported() {
    ExchangeFixture f;
    const std::string path = f.file("broken.xlsx");
    std::ofstream(path) << "not a workbook";
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.run("mnuImportAssets");
    QCOMPARE(f.shell.ui.messages().size(), 1);
    QVERIFY(f.shell.ui.messages()[0].startsWith("Error in DoImports. "));
    QVERIFY(f.shell.ui.messages()[0].contains("broken.xlsx"));
    // The log keeps its date line.
    QCOMPARE(fileLines(f.document(kLogName)), std::vector<std::string>{"3/7/2012 2:05:09 PM"});
}

namespace {

// The cell records (each a type and a length, then its row and column) of an .xls workbook
// stream's sheet, the one after the globals: where each begins, by row and column (from 0).
struct CellRecordAt {
    std::size_t at;
    std::uint16_t type;
    std::size_t row;
    std::size_t column;
};

std::vector<CellRecordAt> cellRecords(const std::string& stream) {
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(stream[at]) |
                                          (static_cast<unsigned char>(stream[at + 1]) << 8));
    };
    std::vector<CellRecordAt> out;
    int eofs = 0;
    for (std::size_t at = 0; at + 4 <= stream.size() && eofs < 2;) {
        const std::uint16_t type = word(at);
        const std::size_t length = word(at + 2);
        if (type == 0x000A)
            ++eofs;
        // LABELSST, NUMBER, RK and BOOLERR: the cells this sheet holds.
        if (eofs == 1 && (type == 0x00FD || type == 0x0203 || type == 0x027E || type == 0x0205))
            out.push_back({at, type, word(at + 4), word(at + 6)});
        at += 4 + length;
    }
    return out;
}

} // namespace

// One cell record of an .xls workbook two bytes longer than its kind, so that the next record's
// length (10, a text or a whole number) reads as the type of the end of the sheet: the record is
// refused with its name and place. Read past, the workbook was imported with the rows before it
// ("Data Imported"), refused with a cause the sheet does not show ("Cost is required"), or said
// to hold no data.
void ImportCommandsTest::aDamagedCellRecordIsRefusedNamingIt_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");    // of the damaged cell, from 0 (the heading)
    QTest::addColumn<int>("column"); // from 0
    QTest::addColumn<QString>("record");
    QTest::newRow("the last cell of the middle row of 5,000") << 5000 << 2500 << int(S) << "LABELSST";
    QTest::newRow("the last cell of the middle row of 260") << 260 << 130 << int(S) << "LABELSST";
    QTest::newRow("a cell in the middle of a row") << 5000 << 2497 << int(C) << "RK";
    QTest::newRow("the heading's first cell") << 260 << 0 << int(A) << "LABELSST";
}

void ImportCommandsTest::aDamagedCellRecordIsRefusedNamingIt() {
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, record);
    ExchangeFixture f;
    std::vector<std::vector<Variant>> assets;
    for (int i = 1; i < rows; ++i)
        assets.push_back(assetRow(f.company, "Desk"));
    XlsOptions options;
    options.rkNumbers = true;
    std::size_t damagedAt = 0;
    options.editStream = [&](std::string& stream) {
        for (const CellRecordAt& r : cellRecords(stream)) {
            if (r.row != static_cast<std::size_t>(row) || r.column != static_cast<std::size_t>(column))
                continue;
            damagedAt = r.at;
            stream[r.at + 2] = static_cast<char>(stream[r.at + 2] + 2);
        }
    };
    const std::string path = f.file("damaged.xls");
    writeXls(path, importSheet(assets), options);
    QVERIFY(damagedAt > 0);
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.run("mnuImportAssets");

    QCOMPARE(importedCount(f), std::int64_t(0));
    QVERIFY(f.status() != QStringLiteral("Data Imported"));
    QCOMPARE(f.shell.ui.messages().size(), 1);
    const QString message = f.shell.ui.messages()[0];
    QVERIFY2(message.contains(QStringLiteral("damaged.xls' cannot be read: ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("the ") + record + QStringLiteral(" record at byte ") +
                              QString::number(damagedAt) + QStringLiteral(": it holds ")),
             qPrintable(message));
}

namespace {

// The records of the sheet after the globals of an .xls workbook stream: where each begins, and
// its type.
std::vector<std::pair<std::size_t, std::uint16_t>> sheetRecords(const std::string& stream) {
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(stream[at]) |
                                          (static_cast<unsigned char>(stream[at + 1]) << 8));
    };
    std::vector<std::pair<std::size_t, std::uint16_t>> out;
    int eofs = 0;
    for (std::size_t at = 0; at + 4 <= stream.size() && eofs < 2; at += 4 + word(at + 2)) {
        if (word(at) == 0x000A)
            ++eofs;
        else if (eofs == 1)
            out.emplace_back(at, word(at));
    }
    return out;
}

// Adds `by` to the length of the sheet's first record of type `type`; where it begins.
std::size_t lengthened(std::string& stream, std::uint16_t type, int by) {
    for (const auto& [at, t] : sheetRecords(stream)) {
        if (t != type)
            continue;
        const int length =
            (static_cast<unsigned char>(stream[at + 2]) | (static_cast<unsigned char>(stream[at + 3]) << 8)) +
            by;
        stream[at + 2] = static_cast<char>(length & 0xFF);
        stream[at + 3] = static_cast<char>(length >> 8);
        return at;
    }
    return 0;
}

// A case of a workbook whose records hold what no workbook holds, found by the records' walk:
// its options, and the cause the refusal gives, %1 standing for where the damaged record (the
// formula's, when `damagedRecord` is a STRING record) begins in the stream.
struct NoWorkbookHolds {
    const char* name;
    std::function<void(XlsOptions&, std::vector<std::vector<Variant>>&)> make;
    std::uint16_t damagedRecord; // 0 for none
    int by;                      // what its length gains
    std::string cause;
};

// The formulas of the desk's row 2: its name as a text result (a FORMULA and a STRING record) and
// its cost as a number.
void deskOfFormulas(XlsOptions& o, std::vector<std::vector<Variant>>&) {
    SheetFormula name;
    name.row = 1;
    name.column = B;
    name.tokens = kJoinedTextsTokens;
    name.result = Variant("Desk");
    SheetFormula cost;
    cost.row = 1;
    cost.column = C;
    cost.result = Variant(1000);
    o.formulas = {name, cost};
}

const std::vector<NoWorkbookHolds>& noWorkbookHolds() {
    static const std::vector<NoWorkbookHolds> cases{
        {"a date system of 2", [](XlsOptions& o, auto&) { o.dateMode = 2; }, 0, 0,
         "a date system of 2, which is neither 0 (dates counted from 1900) nor 1 (from 1904), in the "
         "DATEMODE record at byte 48."},
        {"a business use of a cell format the workbook has not",
         [](XlsOptions& o, auto& rows) {
             rows[1][N] = 0.4;
             o.columnFormats = {{N, "0%"}};
             o.xfRecordsLeftOut = 1;
         },
         0, 0,
         "cell N2 names the cell format 17, which the workbook does not have (its XF records give 17)."},
        {"a FORMULA record 2 bytes too long", deskOfFormulas, 0x0006, 2,
         "the FORMULA record at byte %1: it holds 33 bytes, where a record of its kind holds 31 for its "
         "formula of 9 bytes."},
        {"a FORMULA record 4 bytes too long", deskOfFormulas, 0x0006, 4,
         "the FORMULA record at byte %1: it holds 35 bytes, where a record of its kind holds 31"},
        {"a STRING record 2 bytes too long", deskOfFormulas, 0x0207, 2,
         "the FORMULA record at byte %1: the STRING record of its text result, at byte "},
        {"a STRING record 2 bytes too short", deskOfFormulas, 0x0207, -2,
         "the FORMULA record at byte %1: the STRING record of its text result, at byte "},
    };
    return cases;
}

} // namespace

void ImportCommandsTest::aWorkbookWithWhatNoneHoldsIsRefusedWithItsCause_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < noWorkbookHolds().size(); ++i)
        QTest::newRow(noWorkbookHolds()[i].name) << int(i);
}

// An .xls workbook whose records hold what no workbook holds is refused with the cause, naming
// the record or the cell, and nothing is imported. Read on, the first had its dates stored four
// years late; the second left its business use in a cell format the workbook lacks to the .xls
// library, which has stored one of 40 % as 100 % so; the formulas' records, walked past, had a record far
// away named, or a cost refused that the sheet holds.
void ImportCommandsTest::aWorkbookWithWhatNoneHoldsIsRefusedWithItsCause() {
    QFETCH(int, index);
    const NoWorkbookHolds& c = noWorkbookHolds()[static_cast<std::size_t>(index)];
    ExchangeFixture f;
    std::vector<std::vector<Variant>> rows{assetRow(f.company, "Desk"), assetRow(f.company, "Chair")};
    XlsOptions options;
    c.make(options, rows);
    std::size_t damagedAt = 0;
    if (c.damagedRecord != 0)
        options.editStream = [&](std::string& stream) {
            const auto records = sheetRecords(stream);
            damagedAt = lengthened(stream, c.damagedRecord, c.by);
            // A STRING record follows its formula's FORMULA record.
            for (std::size_t i = 1; c.damagedRecord == 0x0207 && i < records.size(); ++i)
                if (records[i].first == damagedAt)
                    damagedAt = records[i - 1].first;
        };
    const std::string path = f.file("damaged.xls");
    writeXls(path, importSheet(rows), options);
    f.shell.ui.answerFile(QString::fromStdString(path));
    f.run("mnuImportAssets");

    QCOMPARE(importedCount(f), std::int64_t(0));
    QCOMPARE(f.shell.ui.messages().size(), 1);
    const QString message = f.shell.ui.messages()[0];
    QVERIFY2(message.contains(QStringLiteral("damaged.xls' cannot be read: its records are damaged: ")),
             qPrintable(message));
    const QString cause = QString::fromStdString(c.cause).replace("%1", QString::number(damagedAt));
    QVERIFY2(message.contains(cause), qPrintable(message));
}

void ImportCommandsTest::theImportLogItemShowsTheChosenLog() {
    ExchangeFixture f;
    const std::string log = f.document(kLogName);
    std::ofstream(log) << "3/7/2012 2:05:09 PM\nNo data found.\n";
    f.shell.ui.answerFile(QString::fromStdString(log));
    f.run("mnuImportLog");
    const UiCall dialog = f.shell.ui.callsOf(UiCall::OpenFile).at(0);
    QCOMPARE(dialog.text, QStringLiteral("Select Log File Path"));
    QMdiSubWindow* window = f.window->childWindows().find(printing::FrmRichText::kKey);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Import log"));
    QCOMPARE(qobject_cast<printing::FrmRichText*>(window->widget())->rtbReport->toPlainText(),
             QStringLiteral("3/7/2012 2:05:09 PM\nNo data found.\n"));

    // Cancel shows nothing.
    f.window->childWindows().closeAll();
    f.run("mnuImportLog");
    QVERIFY(!f.window->childWindows().find(printing::FrmRichText::kKey));
}

void ImportCommandsTest::aNamedPipeOrDeviceIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");    // a named pipe made in the test's folder, or a device
    QTest::addColumn<QString>("message"); // %1 is the chosen path
    QTest::newRow("import")
        << "mnuImportAssets"
        << "ImportAssets.xlsx"
        << "Error in DoImports. The workbook '%1' cannot be read: it is a named pipe, not a "
           "file.";
    QTest::newRow("import log")
        << "mnuImportLog"
        << "ImportLog.txt"
        << "Error in mnuImportLog. The file '%1' cannot be read: it is a named pipe, not "
           "a file.";
    QTest::newRow("import log, a device")
        << "mnuImportLog"
        << "/dev/zero"
        << "Error in mnuImportLog. The file '%1' cannot be read: it is a device, not a file.";
}

// A named pipe or a device chosen as the workbook or the log is refused without being opened
// (opening a pipe would wait for a writer, reading a device never end), and no window opens after
// the error box. The command runs guarded in a child process, so the test fails rather than hangs
// should it wait; the child's code says what it saw.
void ImportCommandsTest::aNamedPipeOrDeviceIsRefusedAtOnce() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, message);
    ExchangeFixture f;
    const bool device = name.startsWith('/');
    const std::string pipe = device ? name.toStdString() : f.file(name.toStdString());
    if (!device)
        QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    f.shell.ui.answerFile(QString::fromStdString(pipe));

    const GuardedResult result = runGuarded([&] {
        f.run(item.toLatin1().constData());
        const QStringList messages = f.shell.ui.messages();
        const QString expected = QString(message).replace("%1", QString::fromStdString(pipe));
        const bool windowOpened = f.window->childWindows().find(printing::FrmRichText::kKey) != nullptr;
        if (messages.size() == 1 && messages[0].startsWith(expected) && importedCount(f) == 0 &&
            !windowOpened)
            return 0;
        std::fprintf(stderr, "messages: %s; a window opened: %d\n", qPrintable(messages.join(" | ")),
                     int(windowOpened));
        return 1;
    });

    QVERIFY2(result.returned, result.describe().c_str());
    QCOMPARE(result.code, 0);
}

QEL_QTEST_REGISTER(ImportCommandsTest);

} // namespace qel::test
