// An asset typed into the asset window and the same asset imported with File, Import Assets give
// the same stored asset: every column of its row, its description row, its alternative books and
// every depreciation row (each book's years, the financial book's periods once posted), field by
// field, but for the differences the workbook cannot express, which each case names. An imported
// asset takes the company's alternative books as Copy gives them to a typed one.
// The class is declared apart from the project's headers, so that moc reads only Qt's.
#pragma once

#include <QObject>

namespace qel::test {

class TypedAndImportedAssetTest : public QObject {
    Q_OBJECT
private slots:
    void eachMethodAndKindIsStoredAlikeEitherWay();
    void theAlternativeBooksAreCopiedEitherWay();
};

} // namespace qel::test
