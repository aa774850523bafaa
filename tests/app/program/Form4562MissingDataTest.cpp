/*
 * Choosing Form 4562 for 2021 on the sample, which holds no Form 4562 data, must ask a Yes/No
 * question that defaults to No and names the 3,000 carryover. Only a Yes answer may store that
 * carryover for 2022. Each data row gives an answer and whether the carryover row is expected.
 */
#include "tests/app/program/Form4562MissingDataTest.h"

#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

namespace qel::test {

QEL_QTEST_REGISTER(Form4562MissingDataTest);

void Form4562MissingDataTest::form4562WithoutTheYearsDataSaysWhatGoingOnDoes_data() {
    // The column holds MsgResult as an int, and the test casts it back.
    QTest::addColumn<int>("answer"); // MsgResult
    QTest::addColumn<bool>("carried");
    QTest::newRow("No") << int(MsgResult::No) << false;
    QTest::newRow("Yes") << int(MsgResult::Yes) << true;
}

// The sample's laptops of 2021 took 3,000 of section 179; the sample holds no Form 4562 data.
void Form4562MissingDataTest::form4562WithoutTheYearsDataSaysWhatGoingOnDoes() {
    QFETCH(int, answer);
    QFETCH(bool, carried);
    const auto f = sampleProgram();
    const QStringList before = f->ui.messages();
    // The answer is set before the menu is chosen, because the question comes up while the command
    // runs.
    f->ui.answerMessage(MsgResult(answer));
    f->choose("mnuForm4562_2", QStringLiteral("2021"));

    const std::vector<UiCall> boxes = f->ui.callsOf(UiCall::Message);
    QVERIFY(boxes.size() > static_cast<std::size_t>(before.size()));
    // Messages already shown are counted first, so the question is the first box after them. For
    // example, with two earlier messages, the question is boxes[2].
    const UiCall& question = boxes[static_cast<std::size_t>(before.size())];
    QCOMPARE(
        question.text,
        QStringLiteral("Miscellaneous 4562 data is missing. (Use Menu\\Maintenance\\Miscellaneous 4562 Data, "
                       "to enter the data.) Without it line 11 stays empty, so no section 179 deduction "
                       "is taken for 2021 and 3,000 is carried over to 2022. Continue?"));
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.defaultAnswer, MsgResult::No);
    // What it said: the whole 3,000 goes to 2022.
    QCOMPARE(f->fresh
                 .value("SELECT count(*) FROM tblMisc4562Data WHERE Company_Id = 1 AND [Year] = 2022"
                        " AND [179 Carryover] = 3000")
                 .toInt64(),
             carried ? 1 : 0);
}

} // namespace qel::test
