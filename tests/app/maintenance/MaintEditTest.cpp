// The edit cycle of the maintenance window as a user drives it: New, typing, Apply, a row click,
// UnDo, Delete and "Save Changes?"; what reaches the database and what the window says; the
// list's columns widening for longer values; refused
// rows (checks, a duplicate key, a failing statement, text in a number column, a class in use).
#include "tests/app/maintenance/MaintEditTest.h"

#include "tests/app/maintenance/MaintFixture.h"
#include "tests/testsupport/CutOffTexts.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/TestData.h"
#include "tests/testsupport/TextColours.h"

namespace qel::test {

QEL_QTEST_REGISTER(MaintEditTest);

namespace {

// Reads one column of the location whose short name matches and returns it as text. The column and
// the name are pasted into the statement, so they must hold no bracket or quote.
QString location(MaintFixture& f, const QString& column, const QString& shortName) {
    return QString::fromStdString(f.fresh
                                      .value("SELECT [" + column.toStdString() +
                                             "] FROM tblLocations WHERE [Short Location] = '" +
                                             shortName.toStdString() + "'")
                                      .toString());
}

// A new location typed into the window and applied.
void addLocation(FrmMaint& w, const QString& shortName, const QString& longName) {
    // Field 0 is the short name and field 1 the long name. Apply (cmdSave) adds the row, and the
    // window then clears the fields for the next new record.
    w.cmdNew->click();
    MaintFixture::type(w, 0, shortName);
    MaintFixture::type(w, 1, longName);
    w.cmdSave->click();
}

// A new row of the 2030 limits (item "mnu179": the section 179 limits, else the vehicle limits)
// that passes every check, but for the text typed into the field.
void typeLimitRow(FrmMaint& w, const QString& item, int field, const QString& text) {
    // Year 2030 keeps the new row clear of the stored years; tblMax179 already holds 2012, as
    // aDuplicateKeyIsRefusedAndTheEditsStay relies on.
    w.cmdNew->click();
    MaintFixture::type(w, 0, "2030");
    if (item == "mnu179") {
        MaintFixture::type(w, 1, "500000");
        MaintFixture::type(w, 2, "2000000");
    } else {
        // Vehicle limits need a type picked and amounts in fields 4 to 7. Field 2 is left empty,
        // which stores 0.0, as aNumberColumnRefusesText shows.
        MaintFixture::pick(w, 1, "Gas");
        for (int i = 4; i <= 7; ++i)
            MaintFixture::type(w, i, "1000");
    }
    // This field is typed last, so the given text replaces whichever default the field got above.
    MaintFixture::type(w, field, text);
}

} // namespace

// Walks one location through add, change and delete, checking the status text, its colour, the
// database and the list after each step.
void MaintEditTest::aLocationIsAddedChangedAndDeleted() {
    MaintFixture f;
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    addLocation(*w, "WH", "Warehouse");
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Added."));
    QCOMPARE(MaintFixture::colourOf(*w->lblStatusBar), kGreen);
    QCOMPARE(location(f, "Long Location", "WH"), QStringLiteral("Warehouse"));
    QCOMPARE(MaintFixture::column(*w, 0), QStringList{"WH"});
    // The list row carries the key of the record just inserted, which is the highest Location_ID.
    QCOMPARE(MaintFixture::keyOfRow(*w, 0),
             QString::fromStdString(f.fresh.value("SELECT max(Location_ID) FROM tblLocations").toString()));
    // Ready for the next new record.
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"", ""}));
    // After an add, New and Delete stay disabled while the cleared fields wait for the next
    // record.
    QVERIFY(!w->cmdNew->isEnabled() && !w->cmdDelete->isEnabled());
    addLocation(*w, "AB", "Annex");
    QCOMPARE(MaintFixture::column(*w, 0), (QStringList{"AB", "WH"})); // sorted by the first column

    MaintFixture::clickRow(*w, "WH");
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"WH", "Warehouse"}));
    // Clicking a row loads it: Delete is enabled, but Apply stays off until a field changes.
    QVERIFY(w->cmdDelete->isEnabled() && !w->cmdSave->isEnabled());
    MaintFixture::type(*w, 1, "Main warehouse");
    // A change enables Apply, makes it the default button so Enter applies it, and enables UnDo
    // (cmdCancel).
    QVERIFY(w->cmdSave->isEnabled() && w->cmdSave->isDefault() && w->cmdCancel->isEnabled());
    w->cmdSave->click();
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Updated."));
    QCOMPARE(location(f, "Long Location", "WH"), QStringLiteral("Main warehouse"));
    QCOMPARE(MaintFixture::column(*w, 1), (QStringList{"Annex", "Main warehouse"}));
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"", ""}));

    MaintFixture::clickRow(*w, "WH");
    // answerMessage sets the answer the next message box gets; here Ok confirms the delete.
    f.ui.answerMessage(MsgResult::Ok);
    w->cmdDelete->click();
    // The confirmation is the latest message call, and its text is "Delete" followed by the
    // record's first column.
    const UiCall confirm = f.ui.callsOf(UiCall::Message).back();
    QCOMPARE(confirm.text, QStringLiteral("Delete WH"));
    QCOMPARE(confirm.title, QStringLiteral("Confirm Delete"));
    QCOMPARE(confirm.buttons, MsgButtons::OkCancel);
    QCOMPARE(confirm.icon, MsgIcon::Question);
    QCOMPARE(confirm.defaultAnswer, MsgResult::Cancel); // Enter keeps the record
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Deleted"));
    QCOMPARE(count(f, "tblLocations"), 1);
    QCOMPARE(MaintFixture::column(*w, 0), QStringList{"AB"});

    MaintFixture::clickRow(*w, "AB");
    // Cancel first, then Ok, on the same row: only the second click deletes.
    f.ui.answerMessage(MsgResult::Cancel);
    w->cmdDelete->click();
    QCOMPARE(count(f, "tblLocations"), 1); // Cancel deletes nothing
    f.ui.answerMessage(MsgResult::Ok);
    w->cmdDelete->click();
    QCOMPARE(count(f, "tblLocations"), 0);
    // Once the last record is gone, no edit field stays enabled.
    for (QLineEdit* field : w->editControls().mskEdit)
        QVERIFY(!field->isEnabled());
}

// cutOffTexts lists texts the list shows truncated, so an empty list means each column is wide
// enough.
void MaintEditTest::aLongerValueWidensItsColumn() {
    MaintFixture f;
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    addLocation(*w, "WH", "Warehouse");
    QCOMPARE(cutOffTexts(*w), QStringList());
    // The widest letters, as many as each column holds: a changed row, then an added one.
    const QString longName(50, QLatin1Char('W'));
    // Giving WH a long name of 50 W's, then adding a short name of 25 W's, checks that the widths
    // follow both an update and an add.
    MaintFixture::clickRow(*w, "WH");
    MaintFixture::type(*w, 1, longName);
    w->cmdSave->click();
    QCOMPARE(MaintFixture::column(*w, 1), QStringList{longName});
    QCOMPARE(cutOffTexts(*w), QStringList());
    const QString shortName(25, QLatin1Char('W'));
    addLocation(*w, shortName, "Annex");
    QCOMPARE(MaintFixture::column(*w, 0), (QStringList{"WH", shortName}));
    QCOMPARE(cutOffTexts(*w), QStringList());
}

void MaintEditTest::typedTextIsStoredAsTypedAndEveryTableSurvives_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("apostrophe") << "O'Brien's yard";
    QTest::newRow("statement") << "'; DROP TABLE tblLocations; --";
}

void MaintEditTest::typedTextIsStoredAsTypedAndEveryTableSurvives() {
    QFETCH(QString, typed);
    MaintFixture f;
    // Counting sqlite_master before and after shows that the typed text dropped and added no table
    // or other schema object.
    const std::int64_t tables = count(f, "sqlite_master");
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    // The short name takes at most 25 characters, so only the first 25 of the typed text go there,
    // while the long name gets all of it.
    addLocation(*w, typed.left(25), typed);
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Added."));
    QCOMPARE(QString::fromStdString(f.fresh.value("SELECT [Long Location] FROM tblLocations").toString()),
             typed);
    // The row is found by the same 25 characters.
    MaintFixture::clickRow(*w, typed.left(25));
    MaintFixture::type(*w, 1, typed + "!");
    w->cmdSave->click();
    QCOMPARE(QString::fromStdString(f.fresh.value("SELECT [Long Location] FROM tblLocations").toString()),
             typed + "!");
    QCOMPARE(count(f, "sqlite_master"), tables);
    QCOMPARE(count(f, "tblLocations"), 1);
}

// 2012 is already in tblMax179, so adding it again breaks the key. The window shows the message
// and a red status, and keeps the typed fields and its changed flag so the user can correct them.
void MaintEditTest::aDuplicateKeyIsRefusedAndTheEditsStay() {
    MaintFixture f;
    FrmMaint* w = f.open("mnu179");
    QVERIFY(w);
    const std::int64_t rows = count(f, "tblMax179");
    w->cmdNew->click();
    MaintFixture::type(*w, 0, "2012");
    MaintFixture::type(*w, 1, "1");
    MaintFixture::type(*w, 2, "2");
    w->cmdSave->click();
    QCOMPARE(f.ui.messages(), QStringList{"Can't add record. Duplicate Key field."});
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Add failed."));
    QCOMPARE(MaintFixture::colourOf(*w->lblStatusBar), kRed);
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"2012", "1", "2"}));
    QVERIFY(w->MaintRecordChanged);
    QCOMPARE(count(f, "tblMax179"), rows);
}

void MaintEditTest::aFailedStatementIsReportedAndTheEditsStay() {
    MaintFixture f;
    // The trigger aborts every insert into tblLocations with its own message, so the save fails in
    // the database rather than in the window's checks.
    f.fresh.exec("CREATE TRIGGER refuseLocations BEFORE INSERT ON tblLocations "
                 "BEGIN SELECT RAISE(ABORT, 'the locations are closed'); END");
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    addLocation(*w, "WH", "Warehouse");
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY2(f.ui.messages()[0].startsWith("the locations are closed"), qPrintable(f.ui.messages()[0]));
    // The message leads with the database's text and carries this number with two blanks on each
    // side.
    QVERIFY2(f.ui.messages()[0].contains("  -2147352571  "), qPrintable(f.ui.messages()[0]));
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Add failed."));
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"WH", "Warehouse"}));

    // Closing asks, and Yes tries again: the failure keeps the window open with the edits.
    f.ui.answerMessage(MsgResult::Yes);
    // A false return from close() means the window stayed open, and nothing reaches tblLocations.
    QVERIFY(!f.window->childWindows().find("frmMaint")->close());
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"WH", "Warehouse"}));
    QCOMPARE(count(f, "tblLocations"), 0);
}

void MaintEditTest::aNumberColumnRefusesText() {
    MaintFixture f;
    FrmMaint* w = f.open("MnuAutoMax");
    QVERIFY(w);
    const std::int64_t rows = count(f, "tblMaxAuto");
    w->cmdNew->click();
    MaintFixture::type(*w, 0, "2030");
    MaintFixture::pick(*w, 1, "Gas");
    MaintFixture::type(*w, 2, "lots"); // "Yr 1 + 30%" has no check of its own
    for (int i = 4; i <= 7; ++i)
        MaintFixture::type(*w, i, "1000");
    // This field has no check of its own, so the text reaches AddRecord, which reports it in a
    // message box rather than on the status line.
    w->cmdSave->click();
    QCOMPARE(f.ui.messages().size(), 1);
    QVERIFY2(f.ui.messages()[0].startsWith("Error in AddRecord. Yr 1 + 30% must be a number"),
             qPrintable(f.ui.messages()[0]));
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Add failed."));
    QCOMPARE(count(f, "tblMaxAuto"), rows);

    // An empty amount passes and is stored as 0.0; the query joins it to Type with '|'.
    MaintFixture::type(*w, 2, "");
    w->cmdSave->click();
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Added."));
    QCOMPARE(f.fresh.value("SELECT [Yr 1 + 30%] || '|' || Type FROM tblMaxAuto WHERE [Year] = 2030"),
             Variant("0.0|Gas"));
}

void MaintEditTest::aNumberBeyondItsColumnIsRefusedAtTheField_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // This is the amounts' range as the messages give it. 30000000 below fills the year field's
    // eight characters yet lies outside 1900 to 9999.
    const QString dollars = QStringLiteral(" must be a number from -1000000000000000 to 1000000000000000. ");
    // The year's edit field takes eight characters.
    QTest::newRow("VehicleLimitYear") << "MnuAutoMax" << 0 << "30000000"
                                      << "Year '30000000' must be a number from 1900 to 9999. ";
    // 1e400 is beyond a double's range, so it is refused at the field. Field 2 refuses it too,
    // though "lots" in that field gets past every field check.
    QTest::newRow("VehicleLimitOverflows") << "MnuAutoMax" << 4 << "1e400"
                                           << "Max Year 1 '1e400'" + dollars;
    QTest::newRow("VehicleLimitUncheckedOverflows") << "MnuAutoMax" << 2 << "1e400"
                                                    << "Yr 1 + 30% '1e400'" + dollars;
    // -1e400 overflows on the negative side and is refused the same way.
    QTest::newRow("Section179LimitOverflowsBelow") << "mnu179" << 2 << "-1e400"
                                                   << "Threshold Cost '-1e400'" + dollars;
}

void MaintEditTest::aNumberBeyondItsColumnIsRefusedAtTheField() {
    QFETCH(QString, item);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    MaintFixture f;
    FrmMaint* w = f.open(item.toLatin1().constData());
    QVERIFY(w);
    const std::string table = item == "mnu179" ? "tblMax179" : "tblMaxAuto";
    const std::int64_t rows = count(f, table);
    typeLimitRow(*w, item, field, text);
    w->cmdSave->click();
    // A refusal at the field turns the status line and the field's label red and gives the field
    // focus. No message box opens, no row is added and the typed text stays.
    QCOMPARE(w->lblStatusBar->text(), message);
    QCOMPARE(MaintFixture::colourOf(*w->lblStatusBar), kRed);
    QCOMPARE(MaintFixture::colourOf(*w->lblEdit[static_cast<std::size_t>(field)]), kRed);
    QVERIFY(w->editControls().mskEdit[static_cast<std::size_t>(field)]->hasFocus());
    QVERIFY(f.ui.messages().isEmpty());
    QCOMPARE(count(f, table), rows);
    QCOMPARE(w->fieldText(field), text);
}

void MaintEditTest::anAmountTypedWithThousandsSeparatorsIsStoredSoOrRefused_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("refusal"); // on the window's status line; "" when the row is added
    // Commas in groups of three are thousands separators, so "2,560,000" stores 2560000.
    QTest::newRow("Section179Limit") << "mnu179" << 1 << "2,560,000"
                                     << "Maximum Amount" << 2560000.0 << "";
    QTest::newRow("Section179Threshold") << "mnu179" << 2 << "4,090,000.50"
                                         << "Threshold Cost" << 4090000.5 << "";
    // A point is the decimal point: "4.090" stores 4.09, not 4090.
    QTest::newRow("Section179ThresholdPoint") << "mnu179" << 2 << "4.090"
                                              << "Threshold Cost" << 4.09 << "";
    QTest::newRow("VehicleLimit") << "MnuAutoMax" << 4 << "12,200"
                                  << "Max Year 1" << 12200.0 << "";
    QTest::newRow("VehicleLimitUnchecked") << "MnuAutoMax" << 2 << "20,200"
                                           << "Yr 1 + 30%" << 20200.0 << "";
    // Groups not of three digits are refused as not numeric, with the status text given.
    QTest::newRow("Section179LimitMisgrouped")
        << "mnu179" << 1 << "2,56,000"
        << "Maximum Amount" << 0.0 << "Maximum Amount must be numeric.  ";
    QTest::newRow("VehicleLimitMisgrouped") << "MnuAutoMax" << 7 << "1,2,3"
                                            << "Max Year 4" << 0.0 << "Max Year 4 must be numeric.  ";
}

// A limit typed as it is published, "2,560,000", is that amount; one grouped otherwise is refused
// at its field, and no row is added.
void MaintEditTest::anAmountTypedWithThousandsSeparatorsIsStoredSoOrRefused() {
    QFETCH(QString, item);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(double, stored);
    QFETCH(QString, refusal);
    MaintFixture f;
    FrmMaint* w = f.open(item.toLatin1().constData());
    QVERIFY(w);
    const std::string table = item == "mnu179" ? "tblMax179" : "tblMaxAuto";
    const std::int64_t rows = count(f, table);
    typeLimitRow(*w, item, field, text);
    w->cmdSave->click();
    QVERIFY(f.ui.messages().isEmpty());
    // A refused amount leaves a red label, focus on its field, the text as typed and no new row,
    // so there is nothing stored to compare.
    if (!refusal.isEmpty()) {
        QCOMPARE(w->lblStatusBar->text(), refusal);
        QCOMPARE(MaintFixture::colourOf(*w->lblEdit[static_cast<std::size_t>(field)]), kRed);
        QVERIFY(w->editControls().mskEdit[static_cast<std::size_t>(field)]->hasFocus());
        QCOMPARE(count(f, table), rows);
        QCOMPARE(w->fieldText(field), text);
        return;
    }
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Added."));
    // The stored column is read back as a double from the 2030 row.
    QCOMPARE(f.fresh.value("SELECT [" + column.toStdString() + "] FROM " + table + " WHERE [Year] = 2030")
                 .toDouble(),
             stored);
}

void MaintEditTest::aClassInUseIsNotDeleted() {
    MaintFixture f;
    // Class 8, its account 3 and an asset using the class together make the class one in use,
    // which blocks its delete.
    f.fresh.exec("INSERT INTO tblAccounts (Id_acct, [Account Descr]) VALUES (3, 'Furniture')");
    f.fresh.exec(
        "INSERT INTO tblDeprClass (ID, Method_ID, Description, [Life], [If Auto - Type], [Amortize #], "
        "ID_acct) VALUES (8, 1, 'Office chairs', '7', 'N/A', '0', 3)");
    addAsset({.name = "Chair", .company = 1, .classId = 8});
    FrmMaint* w = f.open("mnuClassMaint");
    QVERIFY(w);
    // The class's row is found by the text its first column shows.
    MaintFixture::clickRow(*w, "MACRS");
    // Setting the status line first shows that the refusal is added after the existing text, not
    // written over it.
    w->UpdateMaintStatusBar("before", "");
    w->cmdDelete->click();
    QCOMPARE(f.ui.messages(), QStringList()); // refused before anything is asked
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("before Can't Delete Class Id is used by an Asset.  "));
    QCOMPARE(MaintFixture::colourOf(*w->lblStatusBar), kRed);
    // The class and its list row remain.
    QCOMPARE(count(f, "tblDeprClass"), 1);
    QCOMPARE(MaintFixture::column(*w, 1), QStringList{"Office chairs"});
}

void MaintEditTest::aClassIsStoredWithItsMethodAndAccountIds() {
    MaintFixture f;
    f.fresh.exec(
        "INSERT INTO tblAccounts (Id_acct, [Account Descr]) VALUES (3, 'Furniture'), (5, 'Vehicles')");
    FrmMaint* w = f.open("mnuClassMaint");
    QVERIFY(w);
    w->cmdNew->click();
    QCOMPARE(MaintFixture::fieldTexts(*w),
             (QStringList{"ADS", "", "", "N/A", "", "Furniture"})); // each pick list on its first entry
    // Fields 0, 3 and 5 are pick lists; the others are typed.
    MaintFixture::pick(*w, 0, "Listed");
    MaintFixture::type(*w, 1, "Company cars");
    MaintFixture::type(*w, 2, "5");
    MaintFixture::pick(*w, 3, "Gas");
    MaintFixture::type(*w, 4, "12");
    MaintFixture::pick(*w, 5, "Vehicles");
    w->cmdSave->click();
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Added."));
    // Picks are stored as ids: the account picked as Vehicles is stored as its Id_acct 5 and the
    // method as its id, while the auto type is stored as its text.
    QCOMPARE(
        f.fresh.value("SELECT Method_ID || '|' || ID_acct || '|' || [Amortize #] || '|' || [If Auto - Type] "
                      "FROM tblDeprClass"),
        Variant("9|5|0|Gas")); // a class that does not amortize stores amortization number 0
}

// Year is left empty and Threshold Cost holds "x". The status line joins every failed check in
// field order, each ending with two blanks, and focus goes to the first failed field.
void MaintEditTest::theChecksMarkTheirFields() {
    MaintFixture f;
    FrmMaint* w = f.open("mnu179");
    QVERIFY(w);
    const std::int64_t rows = count(f, "tblMax179");
    w->cmdNew->click();
    MaintFixture::type(*w, 1, "500000");
    MaintFixture::type(*w, 2, "x");
    w->cmdSave->click();
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Year is required.  Year must be between 1975 - 2050.  "
                                                     "Threshold Cost must be numeric.  "));
    QCOMPARE(MaintFixture::colourOf(*w->lblStatusBar), kRed);
    QCOMPARE(MaintFixture::colourOf(*w->lblEdit[0]), kRed);
    // The field that passed keeps a black label.
    QCOMPARE(MaintFixture::colourOf(*w->lblEdit[1]), QColor(0, 0, 0));
    QCOMPARE(MaintFixture::colourOf(*w->lblEdit[2]), kRed);
    QVERIFY(w->editControls().mskEdit[0]->hasFocus());
    QVERIFY(w->MaintRecordChanged);
    QCOMPARE(count(f, "tblMax179"), rows);
}

void MaintEditTest::switchingTablesWithUnsavedEditsAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("stored");
    // caption is the window title afterwards, and stored is the count of locations then in the
    // table.
    QTest::newRow("cancel keeps the table and the edits") << int(MsgResult::Cancel) << "Locations" << 0;
    QTest::newRow("no drops the edits") << int(MsgResult::No) << "G\\L Accounts" << 0;
    QTest::newRow("yes stores them in their own table") << int(MsgResult::Yes) << "G\\L Accounts" << 1;
}

void MaintEditTest::switchingTablesWithUnsavedEditsAsksFirst() {
    QFETCH(int, answer);
    QFETCH(QString, caption);
    QFETCH(int, stored);
    MaintFixture f;
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    w->cmdNew->click();
    MaintFixture::type(*w, 0, "WH");
    MaintFixture::type(*w, 1, "Warehouse");
    // The queued answer goes to the "Save Changes?" asked before the window switches to the
    // accounts table.
    f.ui.answerMessage(MsgResult(answer));
    QVERIFY(f.open("mnuAccounts"));
    QCOMPARE(f.ui.messages().first(), QStringLiteral("Save Changes?"));
    QCOMPARE(f.ui.callsOf(UiCall::Message).front().buttons, MsgButtons::YesNoCancel);
    // Yes is the default, so Enter saves.
    QCOMPARE(f.ui.callsOf(UiCall::Message).front().defaultAnswer, MsgResult::Yes);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(count(f, "tblLocations"), stored);
    // Nothing lands in tblAccounts: a Yes stores the edits in tblLocations, where they were typed.
    QCOMPARE(count(f, "tblAccounts"), 0);
    if (MsgResult(answer) == MsgResult::Cancel)
        QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"WH", "Warehouse"}));
}

void MaintEditTest::anotherRowWithUnsavedEditsAsksFirst() {
    MaintFixture f;
    f.fresh.exec(
        "INSERT INTO tblLocations ([Short Location], [Long Location]) VALUES ('A', 'one'), ('B', 'two')");
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    // Opening loads the first listed row.
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"A", "one"}));
    MaintFixture::type(*w, 1, "uno");
    // Cancel keeps row A loaded with its change, and B is not loaded.
    f.ui.answerMessage(MsgResult::Cancel);
    MaintFixture::clickRow(*w, "B");
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"A", "uno"}));
    // Yes saves A's change, then loads B.
    f.ui.answerMessage(MsgResult::Yes);
    MaintFixture::clickRow(*w, "B");
    QCOMPARE(location(f, "Long Location", "A"), QStringLiteral("uno"));
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"B", "two"}));
    QCOMPARE(f.ui.messages(), (QStringList{"Save Changes?", "Save Changes?"}));
}

void MaintEditTest::deleteRemovesTheRowOfTheDeletedRecord() {
    MaintFixture f;
    f.fresh.exec(
        "INSERT INTO tblLocations ([Short Location], [Long Location]) VALUES ('A', 'one'), ('B', 'two')");
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    MaintFixture::type(*w, 1, "uno");
    f.ui.answerMessage(MsgResult::Cancel); // "Save Changes?": the fields keep A, and so does the list
    MaintFixture::clickRow(*w, "B");
    // The list's current row stays on A, matching the loaded record.
    QCOMPARE(w->lvMain().currentIndex().data().toString(), QStringLiteral("A"));
    f.ui.answerMessage(MsgResult::Ok);
    // Delete acts on the loaded record A, not on the clicked B.
    w->cmdDelete->click();
    QCOMPARE(f.ui.messages().last(), QStringLiteral("Delete A"));
    QCOMPARE(location(f, "Long Location", "B"), QStringLiteral("two"));
    QCOMPARE(count(f, "tblLocations"), 1);
    QCOMPARE(MaintFixture::column(*w, 0), QStringList{"B"});
}

void MaintEditTest::undoReloadsTheRow() {
    MaintFixture f;
    f.fresh.exec("INSERT INTO tblLocations ([Short Location], [Long Location]) VALUES ('A', 'one')");
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    MaintFixture::type(*w, 1, "changed");
    // UnDo reloads the row as stored, clears the changed flag and disables UnDo and Apply, all
    // without asking.
    w->cmdCancel->click();
    QCOMPARE(MaintFixture::fieldTexts(*w), (QStringList{"A", "one"}));
    QVERIFY(!w->MaintRecordChanged);
    QVERIFY(!w->cmdCancel->isEnabled() && !w->cmdSave->isEnabled());
    QVERIFY(f.ui.messages().isEmpty());
}

void MaintEditTest::aCompanysBookSwitchesLoadAndStore() {
    MaintFixture f;
    // Company 1 starts with the AMT book on and the state book off.
    f.fresh.exec("UPDATE tblCompany SET [AMT Book] = 1, [State Book] = 0 WHERE id = 1");
    FrmMaint* w = f.open("mnuCompanyMaint");
    QVERIFY(w);
    MaintFixture::clickRow(*w, "Sample Company");
    // Fields 9 to 11 show the three book switches as Yes or No.
    QCOMPARE(MaintFixture::fieldTexts(*w).mid(9), (QStringList{"Yes", "No", "No"}));
    QCOMPARE(w->editControls().cboEdit.at(9)->currentText(), QStringLiteral("Yes"));
    MaintFixture::pick(*w, 10, "Yes");
    // Field 8 is the year-end month.
    MaintFixture::type(*w, 8, "6");
    w->cmdSave->click();
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Updated."));
    // The three flags joined give 110, with AMT and State on and Other off, followed by the month
    // 6.
    QCOMPARE(f.fresh.value("SELECT [AMT Book] || [State Book] || [Other Book] || '|' || [Year End Month] "
                           "FROM tblCompany WHERE id = 1"),
             Variant("110|6"));
    // The list's column for field 10 shows the new value.
    QCOMPARE(MaintFixture::column(*w, 10), QStringList{"Yes"});
}

void MaintEditTest::aStoredTextLongerThanItsColumnIsKeptWhole() {
    MaintFixture f;
    const QString name = QString(40, 'x'); // the column is declared 25 long
    // SQLite does not cut a text to its declared length, so all 40 characters are stored.
    f.fresh.exec("INSERT INTO tblLocations ([Short Location], [Long Location]) VALUES ('" +
                 name.toStdString() + "', 'one')");
    FrmMaint* w = f.open("mnuLocation");
    QVERIFY(w);
    // The window shows all 40 characters, and the save finds the row by its whole name.
    QCOMPARE(w->fieldText(0), name);
    MaintFixture::type(*w, 1, "two");
    w->cmdSave->click();
    QCOMPARE(location(f, "Long Location", name), QStringLiteral("two"));
}

void MaintEditTest::aForm4562RowBelongsToTheCurrentCompany() {
    MaintFixture f;
    // The second company's 2011 row must not show in company 1's window.
    const std::int32_t other = addCompany("Other Co");
    f.fresh.exec("INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover]) VALUES (" +
                 std::to_string(other) + ", 2011, 5)");
    FrmMaint* w = f.open("mnuMisc4562Data");
    QVERIFY(w);
    QCOMPARE(w->lvMain().model()->rowCount(), 0); // the other company's row is not listed
    // The new row gets Company_Id 1, the current company. Listed Claim, which is not typed, is
    // stored as No, and 2500 comes back as 2500.0.
    w->cmdNew->click();
    MaintFixture::type(*w, 0, "2012");
    MaintFixture::type(*w, 1, "2500");
    w->cmdSave->click();
    QCOMPARE(w->lblStatusBar->text(), QStringLiteral("Record Added."));
    QCOMPARE(f.fresh.value("SELECT Company_Id || '|' || [179 Carryover] || '|' || [Listed Claim] FROM "
                           "tblMisc4562Data WHERE [Year] = 2012"),
             Variant("1|2500.0|No"));
}

} // namespace qel::test
