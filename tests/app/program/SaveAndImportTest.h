// The same assets typed into the asset window and imported with File, Import Assets, on the sample
// company: the same book periods once posted (in whole cents, also from a book cost of fractions
// of a cent), the same section 179 flag or the same refusal, and
// the section 179 limit check, the 179 worksheet and Form 4562 Part I counting the same assets;
// the same refusal of a special allowance on listed property used 50 % or less for business, and
// the method run, its caption and the lines of Form 4562 of property around half business use.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class SaveAndImportTest : public QObject {
    Q_OBJECT
private slots:
    void aSavedAndAnImportedMachineGetTheSamePeriods();
    void aBookCostOfFractionsOfACentIsPostedInWholeCents();
    void eachAssetGetsTheSameSection179FlagOrRefusalEitherWay();
    void listedPropertyAtHalfUseTakesNoAllowanceEitherWay();
    void propertyAroundHalfUseRunsAndShowsItsMethodEitherWay();
};

} // namespace qel::test
