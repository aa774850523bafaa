#include "tests/app/program/AssetWindowFiguresTest.h"

#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

namespace qel::test {

QEL_QTEST_REGISTER(AssetWindowFiguresTest);

namespace {

// Retrieves the asset by its number, as the user does from the search band.
void retrieveByNumber(assets::FrmAsset& form, std::int64_t asset) {
    type(form.txtAssetID, QString::number(asset));
    form.cmdSearch->click();
}

// The text of the form's label of that name.
QString labelText(const assets::FrmAsset& form, const char* name) {
    const auto* l = form.findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
}

} // namespace

void AssetWindowFiguresTest::theAllowanceShowsAsTheBooksShowTheirs_data() {
    QTest::addColumn<bool>("imported"); // entered with File, Import Assets, else typed and copied
    QTest::addColumn<QString>("cost");  // the Federal cost
    QTest::addColumn<QString>("bonus"); // the bonus box
    QTest::addColumn<double>("stored"); // the allowance stored, with its cents
    QTest::addColumn<QString>("shown"); // the allowance shown: whole dollars, a half to the even one
    QTest::addColumn<QString>("basis"); // the cost basis shown
    // A 10,001 machine at 50 %: 5,000.50 is 5,000, leaving 5,001.
    QTest::newRow("typed, 10,001 at 50 %") << false << "10001"
                                           << "50" << 5000.5 << "5000"
                                           << "5001";
    // 12,345 at 50 %: 6,172.50 is 6,172, leaving 6,173.
    QTest::newRow("imported, 12,345 at 50 %") << true << "12345"
                                              << "50" << 6172.5 << "6172"
                                              << "6173";
    // 12,000.50 at 100 %: 12,000.50 is 12,000, leaving 0 (and the half a dollar of its cents).
    QTest::newRow("imported, 12,000.50 at 100 %") << true << "12000.50"
                                                  << "100" << 12000.5 << "12000"
                                                  << "0";
}

// The Federal allowance shows as the AMT, State and Other columns show theirs and as the basis
// deducts it, after Copy, after the save and once retrieved; it once showed "5000.5", "6172.5" or
// "12000.5" beside 5000 in the book columns and a basis that deducts 5,000. The stored allowance
// keeps its cents.
void AssetWindowFiguresTest::theAllowanceShowsAsTheBooksShowTheirs() {
    QFETCH(bool, imported);
    QFETCH(QString, cost);
    QFETCH(QString, bonus);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QFETCH(QString, basis);
    const auto f = sampleProgram();
    f->fresh.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 1 WHERE id = 1");
    const std::string costText = cost.toStdString(), bonusText = bonus.toStdString(),
                      allowanceText = QString::number(stored, 'f', 2).toStdString();
    const Entry machine{.name = "Milling machine",
                        .method = "MACRS",
                        .life = "7",
                        .convention = "Half Year",
                        .bonus = bonusText.c_str(),
                        .allowance = allowanceText.c_str(),
                        .cost = costText.c_str(),
                        .inService = "04/2025"};
    assets::FrmAsset* form = nullptr;
    QStringList copied; // the four allowances and the basis after Copy, typed only
    if (imported) {
        const std::vector<std::string> log =
            importThroughTheMenu(*f, {sheetRow(*f, machine)}, "machine.xlsx");
        QVERIFY2(!assetsNamed(*f, machine.name).empty(),
                 qPrintable(QString::fromStdString(log.empty() ? std::string() : log.back())));
        form = &assetWindow(*f);
    } else {
        form = &assetWindow(*f);
        typeAsset(*form, machine, true);
        copied << form->lbl30Allowance->text() << labelText(*form, "lblAmtBonus")
               << labelText(*form, "lblStateBonus") << labelText(*form, "lblOtherBonus")
               << form->lblCostBasis->text();
        form->cmdSave->click();
        QVERIFY2(status(*f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*f)));
    }
    const std::vector<std::int64_t> numbers = assetsNamed(*f, machine.name);
    QCOMPARE(numbers.size(), 1u);
    QCOMPARE(f->fresh
                 .value("SELECT [Allowance 30 %] FROM tblAssets WHERE Asset_num = " +
                        std::to_string(numbers.front()))
                 .toDouble(),
             stored);
    retrieveByNumber(*form, numbers.front());
    QCOMPARE(form->lblAssetId->text(), QString::number(numbers.front()));
    const QStringList retrieved = {form->lbl30Allowance->text(), labelText(*form, "lblAmtBonus"),
                                   labelText(*form, "lblStateBonus"), labelText(*form, "lblOtherBonus"),
                                   form->lblCostBasis->text()};
    const QStringList expected = {shown, shown, shown, shown, basis};
    if (!imported)
        QCOMPARE(copied, expected);
    QCOMPARE(retrieved, expected);
}

// A sold machine typed with thousands separators and cents, copied to the AMT, State and Other
// books, saved and retrieved: every money field shows its amount as it was typed, with its
// separators and its cents ("61,500", "1,234.50"), where it once showed "61500" and "1234.5"; and
// saved again unchanged, it stores the same amounts.
void AssetWindowFiguresTest::retrievedAmountsShowAsTypedOnesDo() {
    const auto f = sampleProgram();
    f->fresh.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 1 WHERE id = 1");
    const Entry machine{.name = "Packaging line",
                        .method = "MACRS",
                        .life = "7",
                        .convention = "Half Year",
                        .amount179 = "2,500.25",
                        .salvage = "1,234.50",
                        .cost = "61,500",
                        .bookCost = "61,500",
                        .inService = "02/2025",
                        .sold = "10/2025",
                        .soldAmt = "48,250.50"};
    assets::FrmAsset& form = assetWindow(*f);
    typeAsset(form, machine, true);
    form.cmdSave->click();
    QVERIFY2(status(*f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*f)));
    const std::vector<std::int64_t> numbers = assetsNamed(*f, machine.name);
    QCOMPARE(numbers.size(), 1u);
    const std::string asset = std::to_string(numbers.front());
    const std::string storedSql =
        "SELECT Cost || '|' || [179_deduction] || '|' || other_deductions || '|' || book_cost || '|' || "
        "sold_amt"
        " || (SELECT group_concat(Cost || '/' || Section179 || '/' || Salvage, '|') FROM tblBookMethods"
        " WHERE AssetId = " +
        asset + ") FROM tblAssets WHERE Asset_num = " + asset;
    const std::string stored = f->fresh.value(storedSql).toString();

    retrieveByNumber(form, numbers.front());
    QCOMPARE(form.lblAssetId->text(), QString::fromStdString(asset));
    QStringList shown;
    for (const char* field :
         {"txtCost", "txt179Amt", "txtOtherDeductions", "txtBookCost", "txtDispositionAmt", "txtAmtCost",
          "txtAmt179", "txtAmtSalvage", "txtStateCost", "txtState179", "txtStateSalvage", "txtOtherCost",
          "txtOther179", "txtOtherSalvage"}) {
        const auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(field));
        shown << QStringLiteral("%1=%2").arg(QString::fromLatin1(field), box ? box->text() : "(none)");
    }
    QCOMPARE(shown, (QStringList{"txtCost=61,500", "txt179Amt=2,500.25", "txtOtherDeductions=1,234.50",
                                 "txtBookCost=61,500", "txtDispositionAmt=48,250.50", "txtAmtCost=61,500",
                                 "txtAmt179=2,500.25", "txtAmtSalvage=1,234.50", "txtStateCost=61,500",
                                 "txtState179=2,500.25", "txtStateSalvage=1,234.50", "txtOtherCost=61,500",
                                 "txtOther179=2,500.25", "txtOtherSalvage=1,234.50"}));

    f->ui.clear();
    form.cmdSave->click();
    QCOMPARE(status(*f), QStringLiteral("Asset Updated. Asset ID: %1").arg(numbers.front()));
    QCOMPARE(f->fresh.value(storedSql).toString(), stored);
}

} // namespace qel::test
