#include "tests/app/program/MaintDeletionTest.h"

#include "app/maintenance/FrmMaint.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace qel::test {

QEL_QTEST_REGISTER(MaintDeletionTest);

namespace {

// The maintenance window the menu item opened.
FrmMaint& maintWindow(ProgramFixture& f, const QString& item) {
    f.choose(item.toLatin1().constData());
    FrmMaint* w = f.window.findChild<FrmMaint*>();
    if (!w)
        throw std::logic_error("no maintenance window");
    return *w;
}

// Book, Depr Journal Entry - Summary of the sample's last posted period: every row's cells as shown.
QStringList journalSummary(ProgramFixture& f) {
    f.choose("mnuJournalEntry", QStringLiteral("202511"));
    const QList<reports::FrmDocument*> windows = f.reportWindows();
    if (windows.isEmpty())
        return {};
    const QAbstractItemModel& m = *windows.back()->lvListView->model();
    QStringList rows;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.index(r, c).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    frameOf(windows.back())->close();
    return rows;
}

std::int64_t count(const ProgramFixture& f, const QString& sql) {
    return f.fresh.value(sql.toStdString()).toInt64();
}

} // namespace

void MaintDeletionTest::aRecordAssetsUseIsKept_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("column"); // the list column that names the record
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("refusal"); // what the status line adds
    // The office building, land, paving and duplex; the depreciation of three of them is on the
    // journal entries of every posted period.
    QTest::newRow("account") << "mnuAccounts" << 0 << "Buildings and land"
                             << "tblAccounts"
                             << " Can't Delete Account Id is used by 4 Assets.  ";
    QTest::newRow("account of a class")
        << "mnuAccounts" << 0 << "Vehicles"
        << "tblAccounts"
        << " Can't Delete Account Id is used by an Asset and an Asset Class.  ";
    QTest::newRow("location") << "mnuLocation" << 0 << "Elm Court"
                              << "tblLocations"
                              << " Can't Delete Location Id is used by an Asset.  ";
    // The wording the asset classes have always had, with the number where there are more.
    QTest::newRow("class") << "mnuClassMaint" << 1 << "Passenger automobile"
                           << "tblDeprClass"
                           << " Can't Delete Class Id is used by an Asset.  ";
    QTest::newRow("class of several assets") << "mnuClassMaint" << 1 << "Computers and peripherals"
                                             << "tblDeprClass"
                                             << " Can't Delete Class Id is used by 4 Assets.  ";
    QTest::newRow("company") << "mnuCompanyMaint" << 0 << "Sample Company"
                             << "tblCompany"
                             << " Can't Delete Company Id is used by 13 Assets.  ";
}

void MaintDeletionTest::theCompanyInUseIsKept() {
    const auto f = sampleProgram();
    // Without assets nothing stored uses it, but the program works on it.
    f->fresh.exec("DELETE FROM tblAssets WHERE Company_Id = 1");
    FrmMaint& w = maintWindow(*f, QStringLiteral("mnuCompanyMaint"));
    QVERIFY(clickRowShowing(w.lvMain(), 0, QStringLiteral("Sample Company")));
    const QString before = w.lblStatusBar->text();
    const std::int64_t written = writes(*f);
    const QStringList shown = f->ui.messages();
    w.cmdDelete->click();

    QCOMPARE(f->ui.messages(), shown);
    QCOMPARE(w.lblStatusBar->text(), before + QStringLiteral(" Can't Delete the Company in use.  "));
    QCOMPARE(w.lblStatusBar->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(writes(*f), written);
    QCOMPARE(count(*f, "SELECT count(*) FROM tblCompany WHERE id = 1"), 1);
}

void MaintDeletionTest::aRecordAssetsUseIsKept() {
    QFETCH(QString, item);
    QFETCH(int, column);
    QFETCH(QString, record);
    QFETCH(QString, table);
    QFETCH(QString, refusal);
    const auto f = sampleProgram();
    const QStringList journal = journalSummary(*f);
    QVERIFY2(journal.join('\n').contains(QLatin1String("2,989.56")), qPrintable(journal.join('\n')));
    const std::int64_t rows = count(*f, "SELECT count(*) FROM " + table);

    FrmMaint& w = maintWindow(*f, item);
    QVERIFY(clickRowShowing(w.lvMain(), column, record));
    const QString before = w.lblStatusBar->text();
    const std::int64_t written = writes(*f);
    const QStringList shown = f->ui.messages();
    w.cmdDelete->click();

    // Refused at once: nothing is asked of a deletion that cannot be made.
    QCOMPARE(f->ui.messages(), shown);
    QCOMPARE(w.lblStatusBar->text(), before + refusal);
    QCOMPARE(w.lblStatusBar->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(writes(*f), written);
    QCOMPARE(count(*f, "SELECT count(*) FROM " + table), rows);
    QVERIFY(shownColumn(w.lvMain(), column).contains(record));
    QCOMPARE(journalSummary(*f), journal);
}

void MaintDeletionTest::aRecordNothingUsesIsDeleted_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("arranged"); // the record, named "Spare", and the rows it owns
    QTest::addColumn<QString>("left");         // counts what is left of it
    QTest::newRow("account") << "mnuAccounts" << 0
                             << QStringList{"INSERT INTO tblAccounts ([Account Descr]) VALUES ('Spare')"}
                             << "SELECT count(*) FROM tblAccounts WHERE [Account Descr] = 'Spare'";
    QTest::newRow("location") << "mnuLocation" << 0
                              << QStringList{"INSERT INTO tblLocations ([Short Location]) VALUES ('Spare')"}
                              << "SELECT count(*) FROM tblLocations WHERE [Short Location] = 'Spare'";
    QTest::newRow("class")
        << "mnuClassMaint" << 1
        << QStringList{"INSERT INTO tblDeprClass (Method_ID, Description, [Life], [If Auto - Type],"
                       " [Amortize #], ID_acct) VALUES (1, 'Spare', '7', 'N/A', '0', 1)"}
        << "SELECT count(*) FROM tblDeprClass WHERE Description = 'Spare'";
    // Its Form 4562 data and vehicle answers go with it; the sample company's stay.
    QTest::newRow("company")
        << "mnuCompanyMaint" << 0
        << QStringList{"INSERT INTO tblCompany (id, [Company Name]) VALUES (7, 'Spare')",
                       "INSERT INTO tblMisc4562Data (Company_Id, [Year]) VALUES (7, 2025)",
                       "INSERT INTO tblAutoQuestions (Company_Id, [year]) VALUES (7, 2025)"}
        << "SELECT (SELECT count(*) FROM tblCompany WHERE id = 7)"
           " + (SELECT count(*) FROM tblMisc4562Data WHERE Company_Id = 7)"
           " + (SELECT count(*) FROM tblAutoQuestions WHERE Company_Id = 7)";
}

void MaintDeletionTest::aRecordNothingUsesIsDeleted() {
    QFETCH(QString, item);
    QFETCH(int, column);
    QFETCH(QStringList, arranged);
    QFETCH(QString, left);
    const auto f = sampleProgram();
    for (const QString& sql : arranged)
        f->fresh.exec(sql.toStdString());
    const QString sampleRows =
        QStringLiteral("SELECT (SELECT count(*) FROM tblAutoQuestions WHERE Company_Id = 1)"
                       " + (SELECT count(*) FROM tblAutoUse WHERE Company_Id = 1)"
                       " + (SELECT count(*) FROM tblPeriodDepr WHERE client_num = 1)");
    const std::int64_t sample = count(*f, sampleRows);

    FrmMaint& w = maintWindow(*f, item);
    QVERIFY(clickRowShowing(w.lvMain(), column, QStringLiteral("Spare")));
    const QStringList shown = f->ui.messages();
    f->ui.answerMessage(MsgResult::Ok);
    w.cmdDelete->click();

    // The question names the record by its description (a class's, not its method).
    QCOMPARE(f->ui.messages(), shown + QStringList{QStringLiteral("Delete Spare")});
    QCOMPARE(w.lblStatusBar->text(), QStringLiteral("Record Deleted"));
    QCOMPARE(count(*f, left), 0);
    QVERIFY(!shownColumn(w.lvMain(), column).contains(QStringLiteral("Spare")));
    QCOMPARE(count(*f, sampleRows), sample);
}

} // namespace qel::test
