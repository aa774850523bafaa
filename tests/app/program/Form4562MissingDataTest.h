// Form 4562 from the main window's menu for a year of the sample company without its
// miscellaneous Form 4562 data: the question says what going on does with the year's section 179,
// has No as its default, and the form does what it said.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class Form4562MissingDataTest : public QObject {
    Q_OBJECT
private slots:
    void form4562WithoutTheYearsDataSaysWhatGoingOnDoes_data();
    void form4562WithoutTheYearsDataSaysWhatGoingOnDoes();
};

} // namespace qel::test
