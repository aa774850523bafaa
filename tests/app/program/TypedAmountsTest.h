// Amounts typed into the asset window of the sample company, reached through the main window's
// menu, with the AMT, State and Other books kept: every money field stores the amount typed with
// thousands separators, or refuses the save naming itself, and nothing is stored; a text that is
// no amount is refused so on the status line as it is typed; a month before 1900 is refused so
// too. The class is declared apart from the project's headers, so that moc
// reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class TypedAmountsTest : public QObject {
    Q_OBJECT
private slots:
    void everyMoneyFieldStoresTheAmountTypedOrRefusesIt_data();
    void everyMoneyFieldStoresTheAmountTypedOrRefusesIt();
    void aTextThatIsNoAmountIsRefusedAsItIsTyped_data();
    void aTextThatIsNoAmountIsRefusedAsItIsTyped();
    void aCostPastTheLimitIsRefusedAtTheField();
    void aMonthBefore1900IsRefused_data();
    void aMonthBefore1900IsRefused();
};

} // namespace qel::test
