// The report prompts through the main window's menus.
#include "tests/app/reports/GetReportTest.h"

#include "app/reports/rules/Form4562Questions.h"
#include "common/ServerError.h"
#include "form4562/Display4562.h"
#include "tests/app/reports/ReportsFixture.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/TextColours.h"

#include <QAction>
#include <QFile>
#include <QScreen>
#include <QTest>

namespace qel::test {
namespace {

// Form 4562's steps with every check failing, and a form that fails with a chosen error. The
// program registers its own steps with the report windows, so the form is no longer "not
// available"; Form4562MenuTest runs those.
class FailingSteps : public reports::Form4562Steps {
public:
    // Zero lets the form succeed; any other value makes Do4562Form throw a ServerError with this
    // number and the description below.
    std::int32_t number = 0;
    std::string description;
    // Records, in call order, each template refresh and each form made, so a test can check which
    // steps ran and in what order.
    QStringList done;

    // The edition asked for is always the year itself.
    std::int16_t FormEdition(std::int16_t year, std::int32_t) override { return year; }
    // With no viewer reported, the test expects the reader question to be the first box shown.
    bool PdfViewerAvailable() override { return false; }
    // A failing miscellaneous check makes the test expect the missing-information question as the
    // second box.
    bool Misc4562OK(std::int16_t, std::int32_t) override { return false; }
    // The limit and use checks pass, so no questions about them are expected.
    bool Limit179OK(std::int16_t) override { return true; }
    bool LimitAutoOK(std::int16_t) override { return true; }
    bool VehicleUseOk(std::int16_t) override { return true; }
    std::int32_t Section179CarryOver(std::int16_t, std::int32_t) override { return 0; }
    // Records "templates <year>", for example "templates 2010".
    void MoveYearPdfFiles(int year) override { done << QStringLiteral("templates %1").arg(year); }
    // The year is recorded before any throw, so a failing form still appears in done.
    void Do4562Form(std::int16_t year, std::int32_t) override {
        done << QStringLiteral("form %1").arg(year);
        if (number != 0)
            throw ServerError(number, "Display4562", description, ErrorKind::NotAvailable);
    }
};

// Puts the steps in place of the program's for the life of a test.
struct StepsInUse {
    // The current steps are saved before the swap so the destructor can put them back.
    explicit StepsInUse(reports::Form4562Steps& steps) : previous(reports::form4562Steps()) {
        reports::setForm4562Steps(&steps);
    }
    // Restores the saved steps on scope exit, even when a failed check returns early from the
    // test.
    ~StepsInUse() { reports::setForm4562Steps(previous); }
    reports::Form4562Steps* previous;
};

} // namespace

// Each row gives the typed answer, the exact status-line text expected and the number of report
// windows that should open.
void GetReportTest::yearAnswers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("windows");
    QTest::newRow("a year") << "2010"
                            << "" << 1;
    QTest::newRow("blanks around it") << " 2010 "
                                      << "" << 1;
    // 1900 passes the range check, so there is no refusal: the report runs, finds nothing and
    // opens no window.
    QTest::newRow("the lowest year") << "1900"
                                     << " No data found. " << 0;
    // The bounds are inclusive: 1899 and 10000 are the first values refused.
    QTest::newRow("before 1900") << "1899"
                                 << "Year must be between 1900 and 9999! You typed '1899'." << 0;
    QTest::newRow("after 9999") << "10000"
                                << "Year must be between 1900 and 9999! You typed '10000'." << 0;
    QTest::newRow("letters") << "abc"
                             << "Year must be numeric! You typed 'abc'." << 0;
    // Trailing letters are refused as a whole, not read up to the last digit.
    QTest::newRow("letters after the year") << "2010abc"
                                            << "Year must be numeric! You typed '2010abc'." << 0;
    QTest::newRow("a blank inside the year") << "2 010"
                                             << "Year must be numeric! You typed '2 010'." << 0;
    // A decimal counts as numeric, so it gets its own whole-number message.
    QTest::newRow("half a year") << "2010.5"
                                 << "Year must be a whole number! You typed '2010.5'." << 0;
    // An empty answer counts as cancelling: no status text and no window.
    QTest::newRow("cancelled") << ""
                               << "" << 0;
}

void GetReportTest::yearAnswers() {
    QFETCH(QString, answer);
    QFETCH(QString, status);
    QFETCH(int, windows);
    ReportsFixture f;
    f.choose("mnuAssetWorkSheet", answer);
    QCOMPARE(f.reportWindows().size(), windows);
    QCOMPARE(f.window.statusLabel()->text(), status);
    // Only the range and numeric refusals, which start with "Year", must be red; the colour of "No
    // data found" is not checked.
    if (status.startsWith(QLatin1String("Year")))
        QCOMPARE(statusColour(f.window), kRed);
    // Refusals appear only on the status line, never in a message box.
    QCOMPARE(f.ui.messages(), QStringList());
}

// Posted from 201001 through 201006.
void GetReportTest::periodAnswers_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("windows");
    const QString invalid =
        QStringLiteral(" Invalid Period. Please re-enter period in the following format. YYYYMM ");
    const QString notPosted = QStringLiteral(" Depreciation has not been calculated for this period. ");
    QTest::newRow("the last posted period") << "mnuDeprJvDetail"
                                            << "201006"
                                            << "" << 1;
    // Five characters are refused as a bad format before the month is looked at.
    QTest::newRow("five characters") << "mnuDeprJvDetail"
                                     << "20106" << invalid + "You typed '20106'." << 0;
    QTest::newRow("month 13") << "mnuDeprJvDetail"
                              << "201013" << invalid + "You typed '201013'." << 0;
    QTest::newRow("letters for the month") << "mnuDeprJvDetail"
                                           << "2010ab" << invalid + "You typed '2010ab'." << 0;
    QTest::newRow("a year and letters") << "mnuDeprJvDetail"
                                        << "2010abc" << invalid + "You typed '2010abc'." << 0;
    // 201007 has the right format but lies after the last posted period.
    QTest::newRow("the next period") << "mnuBookAssetLedger"
                                     << "201007" << notPosted << 0;
    QTest::newRow("before the first period") << "mnuJournalEntry"
                                             << "200912" << notPosted << 0;
    // Property tax is not limited to posted periods, so 201012 opens a window.
    QTest::newRow("property tax for any period") << "mnuPropertyTax"
                                                 << "201012"
                                                 << "" << 1;
    QTest::newRow("cancelled") << "mnuDeprJvDetail"
                               << ""
                               << "" << 0;
}

void GetReportTest::periodAnswers() {
    QFETCH(QString, item);
    QFETCH(QString, answer);
    QFETCH(QString, status);
    QFETCH(int, windows);
    ReportsFixture f;
    f.choose(item.toLatin1().constData(), answer);
    QCOMPARE(f.reportWindows().size(), windows);
    QCOMPARE(f.window.statusLabel()->text(), status);
    // Every non-empty status in these rows is a refusal, so each one must be red.
    if (!status.isEmpty())
        QCOMPARE(statusColour(f.window), kRed);
    QCOMPARE(f.ui.messages(), QStringList());
}

// Both prompts stand 800 twips right of and 1000 twips below the main window's corner.
void GetReportTest::thePromptsStandOverTheMainWindow() {
    ReportsFixture f;
    // Moves the window so the expected spot differs from the screen's corner.
    f.window.move(120, 40);
    // Empty answers cancel both prompts; only where they stood is checked.
    f.choose("mnuAssetWorkSheet", QString());
    f.choose("mnuDeprJvDetail", QString());
    const QScreen* screen = f.window.screen();
    const QPoint corner = f.window.frameGeometry().topLeft();
    // There are 1440 twips to an inch: at 96 dpi, 800 twips is 53.33, rounded to 53 px, and 1000
    // twips is 66.67, rounded to 67 px.
    const QPoint expected(corner.x() + qRound(800 * screen->logicalDotsPerInchX() / 1440),
                          corner.y() + qRound(1000 * screen->logicalDotsPerInchY() / 1440));
    const auto prompts = f.ui.callsOf(UiCall::Input);
    QCOMPARE(prompts.size(), 2u);
    for (const UiCall& prompt : prompts)
        QCOMPARE(prompt.at, std::optional<QPoint>(expected));
}

// The tax report choice passes the year it holds: no prompt, the year checked all the same.
void GetReportTest::aBooksReportWithAGivenYearAsksNothing() {
    ReportsFixture f;
    // 1850 is passed in directly, yet the same range check refuses it without any prompt.
    subsystems().reports->GetReport(QStringLiteral("Books 179 WorkSheet"), QStringLiteral("1850"), kAmt);
    QCOMPARE(f.ui.callsOf(UiCall::Input).size(), 0u);
    QCOMPARE(f.window.statusLabel()->text(),
             QStringLiteral("Year must be between 1900 and 9999! You typed '1850'."));

    // 2010 passes the check, and the report finds no data.
    subsystems().reports->GetReport(QStringLiteral("Books 179 WorkSheet"), QStringLiteral("2010"), kAmt);
    QCOMPARE(f.ui.callsOf(UiCall::Input).size(), 0u);
    QCOMPARE(f.window.statusLabel()->text(), QStringLiteral(" No data found. "));
}

void GetReportTest::form4562AsksWhatIsMissingAndShowsItsNotices() {
    ReportsFixture f;
    FailingSteps steps;
    StepsInUse inUse(steps);
    // A nonzero number makes the form throw after it has been recorded.
    steps.number = 13010;
    steps.description = "There are 50 year assets. Print 50 Year Report and include with return.";
    // Three boxes are expected: the reader question with Yes and No, the miscellaneous question,
    // then the thrown description as an untitled notice.
    f.choose("mnuForm4562_2", QStringLiteral("2010"));
    const auto boxes = f.ui.callsOf(UiCall::Message);
    QCOMPARE(boxes.size(), 3u);
    QCOMPARE(boxes[0].text, QString::fromStdString(reports::kReaderMissing));
    QCOMPARE(boxes[0].buttons, MsgButtons::YesNo);
    QCOMPARE(boxes[1].text, QString::fromStdString(reports::MiscMissingQuestion(2010, 0)));
    QCOMPARE(boxes[2].text, QString::fromStdString(steps.description));
    QCOMPARE(boxes[2].title, QString());
    // The year's templates are refreshed before the form is made.
    QCOMPARE(steps.done, (QStringList{"templates 2010", "form 2010"}));

    // A missing template: its description under "4562 Form Error" with the stop icon.
    f.ui.clear();
    steps.done.clear();
    // This number's description is expected under the titled stop box instead of as a plain
    // notice.
    steps.number = static_cast<std::int32_t>(0x8004000D);
    steps.description = "The 4562.Pdf file for year 2013 is missing.";
    // Two Yes answers are queued, one for each question asked before the form.
    f.ui.answerMessage(MsgResult::Yes);
    f.ui.answerMessage(MsgResult::Yes);
    f.choose("mnuForm4562_2", QStringLiteral("2013"));
    const auto missing = f.ui.callsOf(UiCall::Message);
    QCOMPARE(missing.size(), 3u);
    QCOMPARE(missing[2].title, QStringLiteral("4562 Form Error"));
    QCOMPARE(missing[2].icon, MsgIcon::Critical);
    // For 2013 only the form is recorded, with no template refresh.
    QCOMPARE(steps.done, QStringList{"form 2013"});

    // No to the first question: nothing more is asked or made.
    f.ui.clear();
    steps.done.clear();
    // No to the reader question ends the run after that single box.
    f.ui.answerMessage(MsgResult::No);
    f.choose("mnuForm4562_2", QStringLiteral("2010"));
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY(steps.done.isEmpty());
}

void GetReportTest::aFailureOnTheWayIsShownOnce() {
    ReportsFixture f;
    // With company 999 current, the period report fails along the way; exactly one box must be
    // shown, and no window opened.
    setCurrentCompany(999, QStringLiteral("Nobody"));
    f.choose("mnuDeprJvDetail", QStringLiteral("201006"));
    const QStringList shown = f.ui.messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Error in GetReport. ")), qPrintable(shown[0]));
    QVERIFY(f.reportWindows().isEmpty());
}

// The period a period report offers and the edition of Form 4562 come from the company's
// year-end month: without one of 1 to 12 the report is refused with a box naming the company,
// never run as for December.
void GetReportTest::aCompanyWithoutAYearEndMonthIsRefused_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("month"); // "Year End Month" as SQL
    QTest::addColumn<int>("prompts");   // the input boxes asked before the refusal
    // NULL, 0 and 13 all lie outside 1 to 12.
    for (const char* month : {"NULL", "0", "13"}) {
        // The period report is refused before any prompt, while Form 4562 asks for its year first,
        // so it expects one prompt.
        QTest::addRow("period report, %s", month) << "mnuDeprJvDetail" << month << 0;
        QTest::addRow("Form 4562, %s", month) << "mnuForm4562_2" << month << 1;
    }
}

void GetReportTest::aCompanyWithoutAYearEndMonthIsRefused() {
    QFETCH(QString, item);
    QFETCH(QString, month);
    QFETCH(int, prompts);
    ReportsFixture f;
    // The month is pasted in as raw SQL, so NULL becomes an SQL NULL rather than a string.
    f.fresh.exec("UPDATE tblCompany SET [Year End Month] = " + month.toStdString() +
                 " WHERE id = " + std::to_string(f.company));
    f.choose(item.toLatin1().constData(), QStringLiteral("2025"));
    const QStringList shown = f.ui.messages();
    QCOMPARE(shown.size(), 1);
    // The box names the company by its id.
    const QString refused = QStringLiteral("Error in GetReport. The company %1 ").arg(f.company);
    QVERIFY2(shown[0].startsWith(refused), qPrintable(shown[0]));
    QVERIFY2(shown[0].contains(QStringLiteral("fiscal year-end month")), qPrintable(shown[0]));
    QCOMPARE(int(f.ui.callsOf(UiCall::Input).size()), prompts);
    QVERIFY(f.reportWindows().isEmpty());
    // A refused form must leave no output file for 2025.
    QVERIFY(!QFile::exists(QString::fromStdString(Display4562::OutputPath(2025, f.company))));
}

QEL_QTEST_REGISTER(GetReportTest);

} // namespace qel::test
