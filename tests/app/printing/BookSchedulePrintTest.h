// The book depreciation schedule as a user reaches it: an asset retrieved on the asset form, its
// Book button, the schedule window and its printout. The class is declared apart from the
// project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class BookSchedulePrintTest : public QObject {
    Q_OBJECT
private slots:
    void theScheduleAddsUpAndHoldsThePostedYears_data();
    void theScheduleAddsUpAndHoldsThePostedYears();
};

} // namespace qel::test
