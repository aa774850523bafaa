// The Book menu's items as a user reaches them: the books subsystem registered as main() does,
// the real main window, a company of a database copy; and the range window "Book Depreciation for
// a Range" with its checks, its run over the periods and its failure.
#include "tests/app/books/BookMenuTest.h"

#include "app/books/Books.h"
#include "app/books/FrmBookDeprRange.h"
#include "tests/app/books/BookFixture.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

namespace qel::test {

QEL_QTEST_REGISTER(BookMenuTest);

namespace {

// The object names of the four Book menu items. theBookItemsNeedACompany checks each one disabled
// without a company and enabled with one.
const char* kBookItems[] = {"mnuDoMthDepr", "mnuBookDeprRange", "mnuDisplayPeriod", "mnuDeleteDepr"};

// The program as main() builds it, with the books subsystem, on the fixture's company.
struct BookProgram {
    // The books subsystem is registered and the company chosen before MdiMain is made, so the
    // window is built with both in place. When chooseCompany is false, the company is 0 with an
    // empty name.
    explicit BookProgram(BookFixture& f, bool chooseCompany = true) {
        registerBooks(parts);
        if (chooseCompany)
            setCurrentCompany(f.company, QStringLiteral("Books Co"));
        else
            setCurrentCompany(0, QString());
        window = std::make_unique<MdiMain>();
    }
    // The window is released while parts still exists. The members' own order would do the same,
    // since window is declared after parts.
    ~BookProgram() { window.reset(); }

    // Fails with the item's name when the item is missing or disabled. QVERIFY2 returns only from
    // run, so trigger is skipped but the calling test goes on.
    void run(const char* item) const {
        QAction* action = window->menuItem(item);
        QVERIFY2(action && action->isEnabled(), item);
        action->trigger();
    }
    QString status() const { return window->statusLabel()->text(); }

    SubsystemParts parts;
    std::unique_ptr<MdiMain> window;
};

// Runs the range window from its menu item; `fill` types into it and presses its buttons.
void runRange(BookProgram& p, BookFixture& f, const std::function<void(FrmBookDeprRange&)>& fill) {
    // The handler is registered before the item is triggered, because the range window runs
    // modally and fill must act while it is open. The dynamic_cast on a reference throws
    // std::bad_cast if that dialog is not a FrmBookDeprRange.
    f.ui.onModal("frmBookDeprRange", [&](QDialog& d) { fill(dynamic_cast<FrmBookDeprRange&>(d)); });
    p.run("mnuBookDeprRange");
}

} // namespace

// Sets the company while the same window stays open, so the items must follow the change without a
// new window.
void BookMenuTest::theBookItemsNeedACompany() {
    BookFixture f;
    {
        BookProgram p(f, false);
        for (const char* item : kBookItems)
            QVERIFY2(!p.window->menuItem(item)->isEnabled(), item);
        setCurrentCompany(f.company, QStringLiteral("Books Co"));
        for (const char* item : kBookItems)
            QVERIFY2(p.window->menuItem(item)->isEnabled(), item);
    }
}

// Runs the items in sequence on one company whose next period is 201203. No message answer is
// queued, and the posting and the deletion show that each question is let go on.
void BookMenuTest::theBookItemsRunTheirCommands() {
    BookFixture f;
    BookProgram p(f);
    p.run("mnuDisplayPeriod");
    QCOMPARE(p.status(), QStringLiteral("201203"));

    p.run("mnuDoMthDepr");
    QCOMPARE(f.ui.messages().last(), QStringLiteral("Calculate Depreciation for period 201203?"));
    QCOMPARE(p.status(), QStringLiteral("Book Depreciation calculated successfully."));
    QCOMPARE(f.posted(), QStringLiteral("201203"));

    p.run("mnuDeleteDepr");
    QCOMPARE(f.ui.messages().last(), QStringLiteral("Delete Depreciation for the last period 201203?"));
    QCOMPARE(p.status(), QStringLiteral("Last period depreciation was deleted"));
    QCOMPARE(f.posted(), QString());

    // Nothing is posted any more, so this deletion has nothing to take and reports it in red.
    p.run("mnuDeleteDepr");
    QCOMPARE(p.status(), QStringLiteral("No period is posted: there is no depreciation to delete."));
    QCOMPARE(statusColour(*p.window), QColor(255, 0, 0));

    // Only the end is typed, because the start is already the next period, 2012-03; the range
    // posts three periods.
    runRange(p, f, [](FrmBookDeprRange& d) {
        d.mskEnd->setText("2012-05");
        d.cmdOk->click();
    });
    QCOMPARE(f.posted(), QStringLiteral("201203 201204 201205"));
}

// Each row gives the typed end, the periods posted, the progress label left at the last period,
// and the question. Ends are inclusive: 2012-03 to 2013-02 is 10 months of 2012 plus 2 of 2013, 12
// periods.
void BookMenuTest::aRangePostsEveryPeriodInOrder_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("question");
    QTest::newRow("one period") << "2012-03"
                                << "201203"
                                << "Posting period 1 of 1: 201203"
                                << "Calculate Book Depreciation 201203 (1 period)?";
    QTest::newRow("twelve periods across the year")
        << "2013-02"
        << "201203 201204 201205 201206 201207 201208 201209 201210 201211 201212 201301 201302"
        << "Posting period 12 of 12: 201302"
        << "Calculate Book Depreciation 201203 to 201302 (12 periods)?";
}

void BookMenuTest::aRangePostsEveryPeriodInOrder() {
    QFETCH(QString, end);
    QFETCH(QString, posted);
    QFETCH(QString, progress);
    QFETCH(QString, question);
    BookFixture f;
    BookProgram p(f);
    // Queued before the window opens, because the question comes during cmdOk's click.
    f.ui.answerMessage(MsgResult::Ok);
    bool accepted = false;
    runRange(p, f, [&](FrmBookDeprRange& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Book Depreciation for a Range"));
        QCOMPARE(d.mskStart->displayText(), QStringLiteral("2012-03"));
        QVERIFY(!d.mskStart->isEnabled());
        QCOMPARE(d.mskEnd->displayText(), QStringLiteral("____-__"));
        d.mskEnd->setText(end);
        d.cmdOk->click();
        QVERIFY(d.progress());
        QCOMPARE(d.progress()->labelText(), progress);
        // Read inside the handler after the click, while the dialog still exists; accepted carries
        // the result out to the check after runRange.
        accepted = d.result() == QDialog::Accepted && !d.isVisible();
    });
    QVERIFY(accepted);
    // The first recorded message is the question. Its default is Cancel, so pressing Enter posts
    // nothing.
    const UiCall asked = f.ui.callsOf(UiCall::Message).at(0);
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.title, QStringLiteral("Do Monthly Book Depreciation"));
    QCOMPARE(asked.buttons, MsgButtons::OkCancel);
    QCOMPARE(asked.defaultAnswer, MsgResult::Cancel);
    QCOMPARE(f.posted(), posted);
    QCOMPARE(p.status(), QStringLiteral("Book Depreciation calculated successfully."));
    QCOMPARE(statusColour(*p.window), QColor(0, 128, 0));
}

// Statuses are compared exactly, spaces included. Both empty periods give both causes, and a
// partly typed month is refused like month 13.
void BookMenuTest::aRefusedRangeKeepsTheWindowOpen_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("both empty") << ""
                                << ""
                                << "Start Period is require. End Period is require. ";
    QTest::newRow("reversed") << "2012-05"
                              << "2012-03"
                              << " Start period is greater then End Period. ";
    QTest::newRow("month 13") << "2012-13"
                              << "2012-12"
                              << " Start Period is invalid. ";
    QTest::newRow("partly typed") << "2012-0"
                                  << "2012-12"
                                  << " Start Period is invalid. ";
}

// After a refusal the window stays open, no box is shown, the cause goes red on the status line,
// and no next period appears, so nothing was posted.
void BookMenuTest::aRefusedRangeKeepsTheWindowOpen() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    BookFixture f(false); // no asset: no next period, so the start is typed
    BookProgram p(f);
    bool open = false;
    runRange(p, f, [&](FrmBookDeprRange& d) {
        QVERIFY(d.mskStart->isEnabled());
        QCOMPARE(d.mskStart->displayText(), QStringLiteral("____-__"));
        d.mskStart->setText(start);
        d.mskEnd->setText(end);
        d.cmdOk->click();
        open = d.isVisible();
    });
    QVERIFY(open);
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(p.status(), message);
    QCOMPARE(statusColour(*p.window), QColor(255, 0, 0));
    QCOMPARE(f.next(), QString());
}

// Cancel on the question closes the window. The question is the only box, nothing is posted, and
// the status stays empty.
void BookMenuTest::cancelOnTheQuestionPostsNothing() {
    BookFixture f;
    BookProgram p(f);
    f.ui.answerMessage(MsgResult::Cancel);
    bool closed = false;
    runRange(p, f, [&](FrmBookDeprRange& d) {
        d.mskEnd->setText("2012-06");
        d.cmdOk->click();
        closed = !d.isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(f.ui.messages().size(), 1);
    QCOMPARE(f.posted(), QString());
    QCOMPARE(p.status(), QString());
}

// An end year mistyped by decades is seen in the question before anything is posted, and Enter
// posts nothing; each deletion names the period it takes back.
void BookMenuTest::theQuestionsNameThePeriodsTheyPostOrDelete() {
    BookFixture f;
    BookProgram p(f);
    f.ui.answerMessage(MsgResult::Cancel); // as Enter answers
    runRange(p, f, [](FrmBookDeprRange& d) {
        d.mskEnd->setText("2099-12");
        d.cmdOk->click();
    });
    // March 2012 to December 2099: 10 months of 2012 and 87 whole years.
    QCOMPARE(f.ui.messages(), QStringList{"Calculate Book Depreciation 201203 to 209912 (1054 periods)?"});
    QCOMPARE(f.posted(), QString());

    // The first question took the queued Cancel; this one goes on, as the three postings show.
    runRange(p, f, [](FrmBookDeprRange& d) {
        d.mskEnd->setText("2012-05");
        d.cmdOk->click();
    });
    QCOMPARE(f.posted(), QStringLiteral("201203 201204 201205"));
    // clear drops the recorded calls, so messages holds only the deletion questions that follow.
    f.ui.clear();
    // Each deletion takes the newest posted period: 201205, then 201204, then 201203.
    for (int i = 0; i < 3; ++i)
        p.run("mnuDeleteDepr");
    QCOMPARE(f.ui.messages(), (QStringList{"Delete Depreciation for the last period 201205?",
                                           "Delete Depreciation for the last period 201204?",
                                           "Delete Depreciation for the last period 201203?"}));
    for (const UiCall& asked : f.ui.callsOf(UiCall::Message))
        QCOMPARE(asked.defaultAnswer, MsgResult::Cancel);
    QCOMPARE(f.posted(), QString());

    // Nothing left to delete: nothing to ask.
    f.ui.clear();
    p.run("mnuDeleteDepr");
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(p.status(), QStringLiteral("No period is posted: there is no depreciation to delete."));
}

// A trigger on the database copy aborts the insert for 201206, so the 12-period run to 2013-02
// posts March to May and then fails.
void BookMenuTest::aFailedPeriodStopsTheRangeAndSaysWhatWasPosted() {
    BookFixture f;
    BookProgram p(f);
    f.fresh.exec("CREATE TRIGGER failJune BEFORE INSERT ON tblPeriodDepr WHEN NEW.period = '201206' "
                 "BEGIN SELECT RAISE(ABORT, 'the June rows cannot be written'); END");
    bool open = false;
    QString startAfter;
    runRange(p, f, [&](FrmBookDeprRange& d) {
        d.mskEnd->setText("2013-02");
        d.cmdOk->click();
        open = d.isVisible();
        // After the failure the window stays open, and its start has moved to 2012-06, the first
        // period not posted.
        startAfter = d.mskStart->displayText();
    });
    QVERIFY(open);
    QCOMPARE(startAfter, QStringLiteral("2012-06"));
    QCOMPARE(f.posted(), QStringLiteral("201203 201204 201205"));
    const QStringList boxes = f.ui.messages();
    // Two boxes: the question, then the error. The error carries the database's abort text and
    // names the periods posted and those not posted.
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].startsWith("Error in DoBookDeprRange. "), qPrintable(boxes[1]));
    QVERIFY2(boxes[1].contains("the June rows cannot be written"), qPrintable(boxes[1]));
    QVERIFY2(boxes[1].endsWith("Posted: 201203 to 201205 (3 periods). Not posted: 201206 to 201302."),
             qPrintable(boxes[1]));
    QVERIFY(!p.status().contains("successfully"));
}

} // namespace qel::test
