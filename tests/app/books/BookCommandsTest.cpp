// The commands "Do Monthly Depreciation", "Display Next Period" and "Delete Last Period
// Depreciation" on a company of a database copy: their questions, checks, postings and messages.
#include "tests/app/books/BookCommandsTest.h"

#include "app/books/Depr.h"
#include "app/shell/MdiMain.h"
#include "tests/app/books/BookFixture.h"
#include "tests/testsupport/QtTestMain.h"

#include <QLabel>

namespace qel::test {

QEL_QTEST_REGISTER(BookCommandsTest);

namespace {

// Expected colour of the status line after a successful posting or when the next period is shown.
const QColor kGreen(0, 128, 0);
// Expected colour of the status line after a rejected period or a failed command.
const QColor kRed(255, 0, 0);

// Reads the text of the main window's status label, which the commands write their result to.
QString status(const MdiMain& w) {
    return w.statusLabel()->text();
}

} // namespace

// Answering Ok to the confirmation posts the proposed period 201203 with a success line. Cancel
// posts nothing and leaves the status line empty.
void BookCommandsTest::theKnownNextPeriodIsProposed_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("message");
    QTest::newRow("ok posts it") << int(MsgResult::Ok) << "201203"
                                 << "Book Depreciation calculated successfully.";
    QTest::newRow("cancel posts nothing") << int(MsgResult::Cancel) << ""
                                          << "";
}

void BookCommandsTest::theKnownNextPeriodIsProposed() {
    QFETCH(int, answer);
    QFETCH(QString, posted);
    QFETCH(QString, message);
    BookFixture f;
    MdiMain w;
    // Writing "before" first means an empty status after Cancel shows that the command cleared the
    // line, not that it was never set.
    w.DisplayMsg("before", "255");
    // The scripted answer must be queued before the command runs, because the command's message
    // box takes its answer from it.
    f.ui.answerMessage(MsgResult(answer));
    BookDepreciation().DoMonthlyDepr();
    // Exactly one call means the confirmation is the only box, and success is reported on the
    // status line alone.
    QCOMPARE(f.ui.calls().size(), std::size_t(1));
    const UiCall box = f.ui.calls().at(0);
    QCOMPARE(box.kind, UiCall::Message);
    QCOMPARE(box.text, QStringLiteral("Calculate Depreciation for period 201203?"));
    QCOMPARE(box.title, QStringLiteral("Do Monthly Book Depreciation"));
    QCOMPARE(box.buttons, MsgButtons::OkCancel);
    QCOMPARE(box.defaultAnswer, MsgResult::Ok);
    QCOMPARE(f.posted(), posted);
    QCOMPARE(status(w), message);
    // The colour only matters when there is text to colour.
    if (!message.isEmpty())
        QCOMPARE(statusColour(w), kGreen);
}

// Each malformed entry (month 13, year 1900, five digits, a leading blank, letters) is refused and
// echoed back in red, and nothing is posted. A valid 201203 posts straight away, so the next
// period becomes 201204. An empty answer acts as a cancel.
void BookCommandsTest::aTypedPeriodIsCheckedBeforeItPosts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("next"); // the next period afterwards: empty while nothing is posted
    QTest::addColumn<QString>("message");
    const QString invalid =
        QStringLiteral("Invalid Period. Please renter period in the following format. YYYYMM");
    // Builds the refusal text with the typed value in quotes, e.g. "20123" gives "... YYYYMM You
    // typed '20123'.".
    const auto quoted = [&](const char* typed) { return invalid + " You typed '" + typed + "'."; };
    QTest::newRow("201213") << "201213"
                            << "" << quoted("201213");
    QTest::newRow("190012") << "190012"
                            << "" << quoted("190012");
    QTest::newRow("20123") << "20123"
                           << "" << quoted("20123");
    QTest::newRow("blank before 201203") << " 201203"
                                         << "" << quoted(" 201203");
    QTest::newRow("2020abc") << "2020abc"
                             << "" << quoted("2020abc");
    QTest::newRow("2020ab") << "2020ab"
                            << "" << quoted("2020ab");
    QTest::newRow("201203 posts without a question") << "201203"
                                                     << "201204"
                                                     << "Book Depreciation calculated successfully.";
    // An empty reply stands for a cancelled input box: no message and no posting.
    QTest::newRow("cancel") << ""
                            << ""
                            << "";
}

void BookCommandsTest::aTypedPeriodIsCheckedBeforeItPosts() {
    QFETCH(QString, typed);
    QFETCH(QString, next);
    QFETCH(QString, message);
    // With false no next period is known, so the command asks for a period with an empty proposal
    // instead of confirming one.
    BookFixture f(false);
    MdiMain w;
    f.ui.answerInput(typed);
    BookDepreciation().DoMonthlyDepr();
    QCOMPARE(f.ui.calls().size(), std::size_t(1));
    const UiCall input = f.ui.calls().at(0);
    QCOMPARE(input.kind, UiCall::Input);
    QCOMPARE(input.text, QStringLiteral("Enter fiscal period - YYYYMM"));
    QCOMPARE(input.title, QStringLiteral("Do Monthly Book Depreciation"));
    QCOMPARE(input.proposed, QString());
    QCOMPARE(f.next(), next);
    QCOMPARE(status(w), message);
    if (!message.isEmpty())
        QCOMPARE(statusColour(w), next.isEmpty() ? kRed : kGreen);
}

void BookCommandsTest::aFailedPostingShowsItsCauseAndNoSuccess() {
    BookFixture f;
    MdiMain w;
    // The trigger aborts every insert into tblPeriodDepr, so the posting fails after the
    // confirmation box has been answered.
    f.fresh.exec("CREATE TRIGGER failPosting BEFORE INSERT ON tblPeriodDepr "
                 "BEGIN SELECT RAISE(ABORT, 'the period table is locked'); END");
    BookDepreciation().DoMonthlyDepr();
    const QStringList boxes = f.ui.messages();
    // Two boxes: the confirmation first, then the error report carrying the database's own
    // message.
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].startsWith("Error in DoMonthlyDepr. "), qPrintable(boxes[1]));
    QVERIFY2(boxes[1].contains("the period table is locked"), qPrintable(boxes[1]));
    // The error number is set off by two spaces on each side in the report.
    QVERIFY2(boxes[1].contains("  -2147352571  "), qPrintable(boxes[1]));
    // A failed posting must not leave a success line, and no period may be recorded.
    QCOMPARE(status(w), QString());
    QCOMPARE(f.posted(), QString());
}

void BookCommandsTest::theNextPeriodShowsOnTheStatusLine() {
    {
        BookFixture f;
        MdiMain w;
        w.DisplayMsg("before", "255");
        BookDepreciation().DisplayNextPeriod();
        QCOMPARE(status(w), QStringLiteral("201203"));
        QCOMPARE(statusColour(w), kGreen);
        // Showing the next period asks nothing and opens no box.
        QVERIFY(f.ui.calls().empty());
    }
    BookFixture none(false);
    MdiMain w;
    w.DisplayMsg("before", "255");
    BookDepreciation().DisplayNextPeriod();
    // With no known period, the earlier "before" text is replaced by an empty line.
    QCOMPARE(status(w), QString());
}

// Deleting after two postings removes the last period, 201204, once confirmed. With nothing posted
// it explains why and asks nothing. Cancel keeps both periods and writes nothing.
void BookCommandsTest::deletingSaysWhatHappened_data() {
    QTest::addColumn<bool>("postFirst");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("postedAfter");
    QTest::addColumn<QString>("question"); // empty: nothing is asked
    QTest::newRow("deleted") << true << int(MsgResult::Ok) << "Last period depreciation was deleted"
                             << "201203"
                             << "Delete Depreciation for the last period 201204?";
    QTest::newRow("nothing posted") << false << int(MsgResult::Ok)
                                    << "No period is posted: there is no depreciation to delete."
                                    << ""
                                    << "";
    QTest::newRow("cancelled") << true << int(MsgResult::Cancel) << ""
                               << "201203 201204"
                               << "Delete Depreciation for the last period 201204?";
}

void BookCommandsTest::deletingSaysWhatHappened() {
    QFETCH(bool, postFirst);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QString, postedAfter);
    QFETCH(QString, question);
    BookFixture f;
    MdiMain w;
    // One object both posts and deletes, as a user would do in one session.
    BookDepreciation books;
    if (postFirst) {
        // Two postings in a row give 201203 and then 201204, so the last period is 201204.
        books.DoMonthlyDepr();
        books.DoMonthlyDepr();
        QCOMPARE(f.posted(), QStringLiteral("201203 201204"));
    }
    // Clearing the recorded calls and the status line leaves only the deletion's own effects to
    // check.
    f.ui.clear();
    w.DisplayMsg(QString());
    f.ui.answerMessage(MsgResult(answer));
    books.deleteLastPeriod();
    if (question.isEmpty()) {
        QVERIFY(f.ui.calls().empty());
    } else {
        QCOMPARE(f.ui.calls().size(), std::size_t(1));
        const UiCall box = f.ui.calls().at(0);
        QCOMPARE(box.text, question);
        QCOMPARE(box.title, QStringLiteral("Delete Monthly Book Depreciation"));
        QCOMPARE(box.defaultAnswer, MsgResult::Cancel); // Enter keeps the period
    }
    QCOMPARE(status(w), message);
    QCOMPARE(f.posted(), postedAfter);
    // DeleteDepreciation() is expected to return true exactly when some period is still posted
    // after the deletion step.
    QCOMPARE(books.DeleteDepreciation(), !postedAfter.isEmpty());
}

} // namespace qel::test

namespace qel::test {

void BookCommandsTest::anUnknownCompanyIsReportedWithItsCause() {
    BookFixture f;
    MdiMain w;
    // Company 999 is switched to before the commands run, so both commands fail looking it up.
    SetCompanyId(999);
    BookDepreciation books;
    books.DisplayNextPeriod();
    // The queued Ok is never used: the deletion fails before it asks, so only the two error boxes
    // appear.
    f.ui.answerMessage(MsgResult::Ok);
    books.deleteLastPeriod();
    // The deletion fails looking for the period to name, before it asks.
    const QStringList boxes = f.ui.messages();
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[0].startsWith("Error in DisplayNextPeriod "), qPrintable(boxes[0]));
    QVERIFY2(boxes[0].contains(" Error Number: -2147352571"), qPrintable(boxes[0]));
    QVERIFY2(boxes[1].startsWith("Error in DeleteDepreciation "), qPrintable(boxes[1]));
    // After a failure the status line carries a generic notice in red, not the period.
    QCOMPARE(status(w), QStringLiteral("An Error Occurred"));
    QCOMPARE(statusColour(w), kRed);
}

} // namespace qel::test
