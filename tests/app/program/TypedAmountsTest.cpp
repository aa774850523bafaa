#include "tests/app/program/TypedAmountsTest.h"

#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/TextColours.h"

namespace qel::test {

QEL_QTEST_REGISTER(TypedAmountsTest);

namespace {

// A desk of the sample's furniture class, MACRS 7 years, half year, with a section 179 expense
// and a salvage: Copy puts the same figures into the three books.
const Entry kDesk{.name = "Standing desk",
                  .method = "MACRS",
                  .className = "Office furniture",
                  .convention = "Half Year",
                  .amount179 = "1000",
                  .salvage = "500",
                  .cost = "12000",
                  .bookLife = "7",
                  .inService = "04/2025"};

// The sample company keeping every alternative book, and its asset window.
struct DeskEntry {
    DeskEntry() : f(sampleProgram()) {
        f->fresh.exec(
            "UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 1, [Other Book] = 1 WHERE id = 1");
        form = &assetWindow(*f);
    }
    // Types the desk in and copies it to the books (sold, when the field is the disposal amount,
    // which only a sale takes); the field named, for the test to type over.
    QLineEdit* typedFor(const QString& field) {
        Entry desk = kDesk;
        if (field == "txtDispositionAmt")
            desk.sold = "11/2025", desk.soldAmt = "100";
        typeAsset(*form, desk, true);
        return form->findChild<QLineEdit*>(field);
    }
    std::unique_ptr<ProgramFixture> f;
    assets::FrmAsset* form = nullptr;
};

} // namespace

void TypedAmountsTest::everyMoneyFieldStoresTheAmountTypedOrRefusesIt_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // The stored figure, a query with the asset's number in place of "?".
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("refusal"); // "" when the save stores the asset
    const struct {
        const char* field;
        const char* column;
    } fields[] = {
        {"txtCost", "(SELECT Cost FROM tblAssets WHERE Asset_num = ?)"},
        {"txt179Amt", "(SELECT [179_deduction] FROM tblAssets WHERE Asset_num = ?)"},
        {"txtOtherDeductions", "(SELECT other_deductions FROM tblAssets WHERE Asset_num = ?)"},
        {"txtBookCost", "(SELECT book_cost FROM tblAssets WHERE Asset_num = ?)"},
        {"txtDispositionAmt", "(SELECT sold_amt FROM tblAssets WHERE Asset_num = ?)"},
        {"txtAmtCost", "(SELECT Cost FROM tblBookMethods WHERE AssetId = ? AND BookId = 3)"},
        {"txtAmt179", "(SELECT Section179 FROM tblBookMethods WHERE AssetId = ? AND BookId = 3)"},
        {"txtAmtSalvage", "(SELECT Salvage FROM tblBookMethods WHERE AssetId = ? AND BookId = 3)"},
        {"txtStateCost", "(SELECT Cost FROM tblBookMethods WHERE AssetId = ? AND BookId = 4)"},
        {"txtState179", "(SELECT Section179 FROM tblBookMethods WHERE AssetId = ? AND BookId = 4)"},
        {"txtStateSalvage", "(SELECT Salvage FROM tblBookMethods WHERE AssetId = ? AND BookId = 4)"},
        {"txtOtherCost", "(SELECT Cost FROM tblBookMethods WHERE AssetId = ? AND BookId = 5)"},
        {"txtOther179", "(SELECT Section179 FROM tblBookMethods WHERE AssetId = ? AND BookId = 5)"},
        {"txtOtherSalvage", "(SELECT Salvage FROM tblBookMethods WHERE AssetId = ? AND BookId = 5)"},
    };
    // The name each field's refusal gives it.
    const std::map<std::string, QString> names = {
        {"txtCost", "Cost"},
        {"txt179Amt", "179"},
        {"txtOtherDeductions", "Salvage"},
        {"txtBookCost", "Book Cost"},
        {"txtDispositionAmt", "Disposed Amt"},
        {"txtAmtCost", "AMT Cost"},
        {"txtAmt179", "AMT 179"},
        {"txtAmtSalvage", "AMT Salvage"},
        {"txtStateCost", "State Cost"},
        {"txtState179", "State 179"},
        {"txtStateSalvage", "State Salvage"},
        {"txtOtherCost", "Other Cost"},
        {"txtOther179", "Other 179"},
        {"txtOtherSalvage", "Other Salvage"},
    };
    const auto refusal = [&](const char* field, const QString& typed) {
        const QString refused =
            QStringLiteral(" '%1' must be an amount such as 2800 or 2,800.50. ").arg(typed);
        // The cost left is the book cost's too (a field rule), and both are refused.
        return names.at(field) + refused +
               (QString::fromLatin1(field) == "txtCost" ? "Book Cost" + refused : "");
    };
    for (const auto& [field, column] : fields) {
        QTest::addRow("%s 2,800", field) << field << "2,800" << column << 2800.0 << "";
        QTest::addRow("%s 2,80", field) << field << "2,80" << column << 0.0 << refusal(field, "2,80");
        QTest::addRow("%s 1,2,3", field) << field << "1,2,3" << column << 0.0 << refusal(field, "1,2,3");
    }
    // A point is the decimal point; a book keeps its cents as typed, as the Federal fields do.
    // Keys no amount has are dropped as they are typed.
    QTest::newRow("txtStateCost 12,500.50") << "txtStateCost"
                                            << "12,500.50" << fields[8].column << 12500.5 << "";
    QTest::newRow("txtAmtCost 12,500.50") << "txtAmtCost"
                                          << "12,500.50" << fields[5].column << 12500.5 << "";
    QTest::newRow("txtStateCost 2,250.75") << "txtStateCost"
                                           << "2,250.75" << fields[8].column << 2250.75 << "";
    QTest::newRow("txtOtherSalvage 1,100.50") << "txtOtherSalvage"
                                              << "1,100.50" << fields[13].column << 1100.5 << "";
    QTest::newRow("txtAmtSalvage 2.800") << "txtAmtSalvage"
                                         << "2.800" << fields[7].column << 2.8 << "";
    QTest::newRow("txtOtherDeductions 2.800") << "txtOtherDeductions"
                                              << "2.800" << fields[2].column << 2.8 << "";
    QTest::newRow("txtBookCost $2,800") << "txtBookCost"
                                        << "$2,800" << fields[3].column << 2800.0 << "";
    QTest::newRow("txtOtherSalvage  2 800") << "txtOtherSalvage"
                                            << " 2 800" << fields[13].column << 2800.0 << "";
}

void TypedAmountsTest::everyMoneyFieldStoresTheAmountTypedOrRefusesIt() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(double, stored);
    QFETCH(QString, refusal);
    DeskEntry d;
    assets::FrmAsset& form = *d.form;
    QLineEdit* box = d.typedFor(field);
    QVERIFY(box && box->isEnabled());
    type(box, typed);
    moveTo(form.txtNotes);
    const std::int64_t before = writes(*d.f);
    form.cmdSave->click();

    const std::vector<std::int64_t> numbers = assetsNamed(*d.f, kDesk.name);
    if (!refusal.isEmpty()) {
        QCOMPARE(status(*d.f), refusal);
        QVERIFY(numbers.empty());
        QCOMPARE(writes(*d.f), before);
        QCOMPARE(box->text(), typed); // kept as typed, to be put right
        return;
    }
    QVERIFY2(status(*d.f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*d.f)));
    QCOMPARE(numbers.size(), 1u);
    const QString figure = QString(column).replace('?', QString::number(numbers.front()));
    QCOMPARE(d.f->fresh.value("SELECT " + figure.toStdString()).toDouble(), stored);
}

void TypedAmountsTest::aTextThatIsNoAmountIsRefusedAsItIsTyped_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name"); // the name the save's refusal gives the field
    QTest::newRow("txtCost") << "txtCost"
                             << "Cost";
    QTest::newRow("txt179Amt") << "txt179Amt"
                               << "179";
    QTest::newRow("txtOtherDeductions") << "txtOtherDeductions"
                                        << "Salvage";
    QTest::newRow("txtDispositionAmt") << "txtDispositionAmt"
                                       << "Disposed Amt";
    QTest::newRow("txtBookCost") << "txtBookCost"
                                 << "Book Cost";
}

// The status line answers each key typed into a money field with the amount; a text that is no
// amount ("2,80") is not echoed as one, in green, but refused in red with the words the save then
// uses.
void TypedAmountsTest::aTextThatIsNoAmountIsRefusedAsItIsTyped() {
    QFETCH(QString, field);
    QFETCH(QString, name);
    DeskEntry d;
    assets::FrmAsset& form = *d.form;
    QLineEdit* box = d.typedFor(field);
    QVERIFY(box && box->isEnabled());
    type(box, "2800");
    QCOMPARE(status(*d.f), QStringLiteral("2,800"));
    QCOMPARE(statusColour(d.f->window), kGreen);
    type(box, "2,80");
    const QString refusal = name + QStringLiteral(" '2,80' must be an amount such as 2800 or 2,800.50. ");
    QCOMPARE(status(*d.f), refusal);
    QCOMPARE(statusColour(d.f->window), kRed);

    moveTo(form.txtNotes);
    const std::int64_t before = writes(*d.f);
    form.cmdSave->click();
    // The cost left is the book cost's too, and both are refused.
    QVERIFY2(status(*d.f).startsWith(refusal), qPrintable(status(*d.f)));
    QCOMPARE(writes(*d.f), before);
    // Put right, it echoes again.
    type(box, "12,500");
    QCOMPARE(status(*d.f), QStringLiteral("12,500"));
    QCOMPARE(statusColour(d.f->window), kGreen);
}

// "12345678901234" typed into Cost (14 characters without a separator) is refused at the field from
// its tenth digit on, naming Cost and the limit in words: Copy carries what the field holds into
// the books, and the save stores it without a word of any number range.
void TypedAmountsTest::aCostPastTheLimitIsRefusedAtTheField() {
    DeskEntry d;
    assets::FrmAsset& form = *d.form;
    typeAsset(form, kDesk);
    type(form.txtCost, "12345678901234");
    QCOMPARE(form.txtCost->text(), QStringLiteral("123456789"));
    QCOMPARE(status(*d.f),
             QStringLiteral("Cost must be at most 999,999,999.99: '1234567894' was not taken."));
    QCOMPARE(statusColour(d.f->window), kRed);
    moveTo(form.txtNotes);
    form.cmdCopy->click();
    type(form.txtBookCost, "123456789");
    moveTo(form.txtNotes);
    form.cmdSave->click();

    QVERIFY2(status(*d.f).startsWith(QLatin1String("Asset Added")), qPrintable(status(*d.f)));
    for (const QString& message : d.f->ui.messages())
        QVERIFY2(!message.contains(QLatin1String("must be a number")), qPrintable(message));
    const std::vector<std::int64_t> numbers = assetsNamed(*d.f, kDesk.name);
    QCOMPARE(numbers.size(), 1u);
    const std::string asset = std::to_string(numbers.front());
    QCOMPARE(d.f->fresh.value("SELECT Cost FROM tblAssets WHERE Asset_num = " + asset).toDouble(),
             123456789.0);
    QCOMPARE(
        d.f->fresh.value("SELECT count(*) FROM tblBookMethods WHERE Cost = 123456789 AND AssetId = " + asset)
            .toInt64(),
        3);
}

void TypedAmountsTest::aMonthBefore1900IsRefused_data() {
    QTest::addColumn<QString>("inService");
    QTest::addColumn<QString>("sold");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("in service 1899") << "08/1899"
                                     << ""
                                     << "In service date is before 1900! ";
    QTest::newRow("sold 1899") << "04/2025"
                               << "12/1899"
                               << " Sold date is before 1900. ";
}

void TypedAmountsTest::aMonthBefore1900IsRefused() {
    QFETCH(QString, inService);
    QFETCH(QString, sold);
    QFETCH(QString, refusal);
    DeskEntry d;
    Entry desk = kDesk;
    const std::string inServiceText = inService.toStdString(), soldText = sold.toStdString();
    desk.inService = inServiceText.c_str();
    if (!sold.isEmpty())
        desk.sold = soldText.c_str(), desk.soldAmt = "100";
    const std::int64_t before = writes(*d.f);
    typeAndSave(*d.form, desk, true);
    QCOMPARE(status(*d.f), refusal);
    QVERIFY(assetsNamed(*d.f, kDesk.name).empty());
    QCOMPARE(writes(*d.f), before);
    QCOMPARE(d.f->fresh.value("SELECT count(*) FROM tblDepr WHERE [year] < 1900").toInt64(), 0);
}

} // namespace qel::test
