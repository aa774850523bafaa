// The answers every year prompt of the program refuses, for the prompts' window tests: a year
// prompt takes a whole year typed as its digits (common/NumberCheck.h) and quotes what it refuses.
#pragma once

#include <QString>
#include <QTest>

namespace qel::test {

// Adds the QtTest data columns "answer" and "message" (the refusal before the quoted answer)
// and a row for each refused answer.
inline void addRefusedYearRows() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    const QString numeric = QStringLiteral("Year must be numeric!");
    const QString whole = QStringLiteral("Year must be a whole number!");
    const QString range = QStringLiteral("Year must be between 1900 and 9999!");
    QTest::newRow("NoNumber") << "abc" << numeric;
    QTest::newRow("LettersAfterTheYear") << "2020abc" << numeric;
    QTest::newRow("BlankInsideTheYear") << "2 020" << numeric;
    QTest::newRow("HalfAYear") << "2020.5" << whole;
    QTest::newRow("Overflows") << "1e400" << whole;
    QTest::newRow("FiveDigits") << "99999" << range;
    QTest::newRow("Before1900") << "1899" << range;
}

// What the status line shows for a refused answer.
inline QString yearRefusal(const QString& message, const QString& answer) {
    return message + QStringLiteral(" You typed '") + answer + QStringLiteral("'.");
}

} // namespace qel::test
