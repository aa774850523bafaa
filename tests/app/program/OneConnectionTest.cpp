#include "tests/app/program/OneConnectionTest.h"

#include "app/maintenance/FrmMaint.h"
#include "app/shell/DatabaseFileCommands.h"
#include "app/shell/Startup.h"
#include "server/data/DatabaseFile.h"
#include "tests/app/program/SampleEntry.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/FuseMount.h"
#include "tests/testsupport/InterruptedWrite.h"
#include "tests/testsupport/QtTestMain.h"

#include <sqlite3.h>

#include <QTableView>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace qel::test {

QEL_QTEST_REGISTER(OneConnectionTest);

namespace {

// A connection of another program (or of another instance) on the same file.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_busy_timeout(db_, 5000);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    // PRAGMA wal_checkpoint(FULL): whether it was kept from completing (1) or not (0).
    int fullCheckpointBusy() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(FULL)", -1, &s, nullptr);
        const int busy = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return busy;
    }

private:
    sqlite3* db_ = nullptr;
};

// The sample program, connected to its database as the start connects to it: the file the INI
// names, checked to be a database of this program.
std::unique_ptr<ProgramFixture> startedProgram() {
    auto f = sampleProgram();
    if (!CheckForDatabase())
        throw std::logic_error("the start refused the sample database");
    ReportsFixture::failOnOpenReads(QStringLiteral("the start's check of the database"));
    return f;
}

// Book, Do Monthly Depreciation with OK to its question: the period it posted.
QString postNextPeriod(ProgramFixture& f) {
    f.ui.answerMessage(MsgResult::Ok);
    f.choose("mnuDoMthDepr");
    return QString::fromStdString(
        f.fresh.value("SELECT max(period) FROM tblPeriodDepr WHERE client_num = " + std::to_string(kSample))
            .toString());
}

// File, Backup Database into the folder "saved" of the test's folder: the backup's path.
QString backUpThroughTheMenu(ProgramFixture& f) {
    const std::filesystem::path saved = f.fresh.folder() / "saved";
    std::filesystem::create_directory(saved);
    const QString copy = QString::fromStdString((saved / "VOSSMERE.MDB").string());
    f.ui.answerFile(copy);
    f.choose("mnuBackupDb");
    return copy;
}

} // namespace

// A database another program was killed in the middle of writing (a hot rollback journal beside
// it, pages of the unfinished write in the file) is rolled back by the start as any open that may
// write rolls it back, checked and taken up: its committed assets and posted rows are there, the
// journal is played back rather than thrown away, and the program posts and reports on it.
void OneConnectionTest::aDatabaseLeftMidWriteIsRolledBackByTheStart() {
    auto f = sampleProgram();
    const std::string path = f->fresh.path();
    const std::int64_t assets = f->fresh.value("SELECT count(*) FROM tblAssets").toInt64();
    const std::int64_t posted = f->fresh.value("SELECT count(*) FROM tblPeriodDepr").toInt64();
    QVERIFY(posted > 0);
    restartDataServerThread(); // the program ends; the other program writes, and is killed
    const std::string before = bytesOf(path);
    QVERIFY(leaveInterruptedWrite(
        path, {"UPDATE tblAssets SET Asset_name = 'Torn ' || Asset_name", "DELETE FROM tblPeriodDepr"}));
    QVERIFY(std::filesystem::file_size(path + "-journal") > 0);
    QVERIFY2(bytesOf(path) != before, "nothing of the unfinished write reached the file");

    QCOMPARE(harlune::Main(f->window), StartupResult::Running);
    QCOMPARE(f->ui.messages(), QStringList{});
    QVERIFY(gConn());
    QVERIFY(!std::filesystem::exists(path + "-journal"));
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblAssets").toInt64(), assets);
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblAssets WHERE Asset_name LIKE 'Torn %'").toInt64(), 0);
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblPeriodDepr").toInt64(), posted);
    QCOMPARE(f->fresh.value("PRAGMA integrity_check").toString(), std::string("ok"));

    QCOMPARE(postNextPeriod(*f), QStringLiteral("202512"));
    f->choose("mnuJournalEntry", QStringLiteral("202512"));
    const QList<reports::FrmDocument*> windows = f->reportWindows();
    QVERIFY(!windows.isEmpty());
    QVERIFY(windows.back()->lvListView->model()->rowCount() > 0);
}

// A write another program was killed in the middle of leaves its journal; the user renames that
// database away and copies another database of the program into its name. The start sets the
// journal aside beside the database, saying so, and plays none of it back: the other database's
// companies keep their names, none of the unfinished write is there, the journal keeps its bytes
// under its new name. On that one connection the program then posts, imports, posts the imported
// asset, backs up and restores the backup, and the restored file is what it goes on with.
void OneConnectionTest::aJournalOfAnotherDatabaseIsSetAsideByTheStart() {
    auto f = sampleProgram();
    const std::filesystem::path path = f->fresh.path();
    const std::filesystem::path other = f->fresh.folder() / "other.mdb";
    backupDatabase(f->fresh.conn(), other.string());
    alterDatabase(other, "UPDATE tblCompany SET [Company Name] = 'Other ' || [Company Name]");
    const std::int64_t companies = f->fresh.value("SELECT count(*) FROM tblCompany").toInt64();
    restartDataServerThread(); // the program ends; the other program writes, and is killed
    QVERIFY(leaveJournalOfAnotherDatabase(path, f->fresh.folder() / "renamed.mdb", other));
    const std::string journal = bytesOf(path.string() + "-journal");

    QCOMPARE(harlune::Main(f->window), StartupResult::Running);
    const std::string p = path.string();
    QCOMPARE(
        f->ui.messages(),
        QStringList{QString::fromStdString(
            "The rollback journal '" + p + "-journal' was left by a write to another database than '" + p +
            "': it was not played back into it, and was set aside as '" + p + "-journal.set-aside'.")});
    QVERIFY(gConn());
    QVERIFY(!std::filesystem::exists(p + "-journal"));
    QVERIFY(bytesOf(p + "-journal.set-aside") == journal);
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblCompany WHERE [Company Name] LIKE 'Other %'").toInt64(),
             companies);
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblCompany").toInt64(), companies);
    QCOMPARE(f->fresh.value("PRAGMA integrity_check").toString(), std::string("ok"));

    QCOMPARE(postNextPeriod(*f), QStringLiteral("202512"));
    const Entry lathe{
        .name = "Lathe", .method = "MACRS", .life = "7", .convention = "Half Year", .columnG = true};
    QVERIFY(importThroughTheMenu(*f, {sheetRow(*f, lathe)}, "lathe.xlsx").empty());
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202601"));
    const QString copy = backUpThroughTheMenu(*f);
    QCOMPARE(status(*f), QStringLiteral("Database was successfully backup."));
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202602"));
    f->ui.answerFile(copy);
    f->ui.answerMessage(MsgResult::Yes);
    f->choose("mnuRestoreDb");
    QCOMPARE(status(*f), QStringLiteral("Database was successfully restored."));
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblPeriodDepr WHERE period = '202602'").toInt64(), 0);
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblAssets WHERE Asset_name = 'Lathe'").toInt64(), 1);
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblCompany WHERE [Company Name] LIKE 'Other %'").toInt64(),
             companies);
    f->choose("mnuJournalEntry", QStringLiteral("202601"));
    const QList<reports::FrmDocument*> windows = f->reportWindows();
    QVERIFY(!windows.isEmpty());
    QVERIFY(windows.back()->lvListView->model()->rowCount() > 0);
}

// The sample is posted through 202511. After 202512 is posted, a lathe placed in service in
// March 2025 is imported; the posting of 202601 catches it up by the eleven months since March,
// at 142.86 a month (12,000 over 84 months, in cents): its ten months of 2025 go into the
// accumulated amount, 202601 charges one month, and the journal entries of 202601 show it.
void OneConnectionTest::aPostingAfterAnImportTakesTheImportedAsset() {
    const auto f = startedProgram();
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202512"));
    QCOMPARE(status(*f), QStringLiteral("Book Depreciation calculated successfully."));

    const Entry lathe{
        .name = "Lathe", .method = "MACRS", .life = "7", .convention = "Half Year", .columnG = true};
    QVERIFY(importThroughTheMenu(*f, {sheetRow(*f, lathe)}, "lathe.xlsx").empty());
    QCOMPARE(status(*f), QStringLiteral("Data Imported"));
    const std::vector<std::int64_t> imported = assetsNamed(*f, lathe.name);
    QCOMPARE(imported.size(), std::size_t(1));

    QCOMPARE(postNextPeriod(*f), QStringLiteral("202601"));
    QCOMPARE(status(*f), QStringLiteral("Book Depreciation calculated successfully."));
    const std::string row =
        "FROM tblPeriodDepr WHERE period = '202601' AND asset_num = " + std::to_string(imported.front());
    QCOMPARE(f->fresh.value("SELECT round(accum_depr, 2) " + row).toDouble(), 1571.46);
    QCOMPARE(f->fresh.value("SELECT round(depr, 2) " + row).toDouble(), 142.86);

    f->choose("mnuJournalEntry", QStringLiteral("202601"));
    const QList<reports::FrmDocument*> windows = f->reportWindows();
    QVERIFY(!windows.isEmpty());
    QVERIFY(windows.back()->lvListView->model()->rowCount() > 0);
}

// Start, post 202512, import a lathe, then back up into a folder of a bindfs mount that has stopped
// answering: the backup is given up after 5 seconds, saying so, and leaves its thread waiting on the
// share. The program goes on on its one connection: it posts 202601 with the lathe, backs up into
// a folder of the local disk, restores that backup, and reports the journal of 202601, while the
// share still gives no answer. Skipped where the machine offers no FUSE.
void OneConnectionTest::aShareThatStopsAnsweringHoldsUpNoCommandAfterIt() {
    const auto f = startedProgram();
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202512"));
    const Entry lathe{
        .name = "Lathe", .method = "MACRS", .life = "7", .convention = "Half Year", .columnG = true};
    QVERIFY(importThroughTheMenu(*f, {sheetRow(*f, lathe)}, "lathe.xlsx").empty());
    const std::filesystem::path beneath = f->fresh.folder() / "beneath";
    const std::filesystem::path mountPoint = f->fresh.folder() / "mount";
    std::filesystem::create_directory(beneath);
    std::filesystem::create_directory(mountPoint);
    const FuseMount mount(programOnPath("bindfs"), bindfsArguments(beneath, mountPoint, false), mountPoint);
    if (!mount.mounted())
        QSKIP(("No FUSE mount: " + mount.whyNot()).c_str());
    mount.stopAnswering();
    f->ui.clear();
    f->ui.answerFile(QString::fromStdString((mountPoint / "VOSSMERE.MDB").string()));
    f->choose("mnuBackupDb");
    QCOMPARE(f->ui.messages(), QStringList{QStringLiteral("The backup cannot be saved in the folder ") +
                                           QString::fromStdString(mountPoint.string()) +
                                           QStringLiteral(": it gave no answer for 5 seconds. Choose another "
                                                          "folder for the backup.")});
    QCOMPARE(status(*f), QStringLiteral("Database was not backed up."));

    QCOMPARE(postNextPeriod(*f), QStringLiteral("202601"));
    const std::vector<std::int64_t> imported = assetsNamed(*f, lathe.name);
    QCOMPARE(imported.size(), std::size_t(1));
    const std::string row =
        "FROM tblPeriodDepr WHERE period = '202601' AND asset_num = " + std::to_string(imported.front());
    QCOMPARE(f->fresh.value("SELECT round(depr, 2) " + row).toDouble(), 142.86);
    f->ui.clear();
    const QString copy = backUpThroughTheMenu(*f);
    QCOMPARE(status(*f), QStringLiteral("Database was successfully backup."));
    f->ui.answerFile(copy);
    f->ui.answerMessage(MsgResult::Yes);
    f->choose("mnuRestoreDb");
    QCOMPARE(status(*f), QStringLiteral("Database was successfully restored."));
    QCOMPARE(f->fresh.value("SELECT round(depr, 2) " + row).toDouble(), 142.86);
    f->choose("mnuJournalEntry", QStringLiteral("202601"));
    const QList<reports::FrmDocument*> windows = f->reportWindows();
    QVERIFY(!windows.isEmpty());
    QVERIFY(windows.back()->lvListView->model()->rowCount() > 0);
    mount.answerAgain();
}

void OneConnectionTest::aLocationAnotherConnectionCommitsShowsInItsWindow() {
    const auto f = startedProgram();
    f->choose("mnuLocation");
    {
        OtherConnection other(f->fresh.path());
        other.exec("INSERT INTO tblLocations ([Short Location]) VALUES ('Dock 4')");
    }
    for (QMdiSubWindow* frame : f->window.childWindows().list())
        frame->close();
    QEL_TRY_VERIFY(!f->window.findChild<FrmMaint*>());
    f->choose("mnuLocation");
    FrmMaint* w = f->window.findChild<FrmMaint*>();
    QVERIFY(w);
    QVERIFY2(shownColumn(w->lvMain(), 0).contains(QStringLiteral("Dock 4")),
             qPrintable(shownColumn(w->lvMain(), 0).join(QStringLiteral(", "))));
}

// A posting grows the log; with the program idle, another connection's FULL checkpoint folds it
// back into the file, which an open read of the program's would keep it from.
void OneConnectionTest::anotherConnectionFoldsTheLogBackWhileTheProgramIsIdle() {
    const auto f = startedProgram();
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202512"));
    OtherConnection other(f->fresh.path());
    QCOMPARE(other.fullCheckpointBusy(), 0);
}

// Start, post 202512, back up, post 202601, restore the backup: the program goes on with the
// copy on its one connection. 202601 is posted again from the copy's 202512, with the journal
// entries of that period, the next start takes the restored file, and nothing of the restore is
// left beside the database.
void OneConnectionTest::aRestoredCopyIsPostedAndReportedOnTheOneConnection() {
    const auto f = startedProgram();
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202512"));
    const QString copy = backUpThroughTheMenu(*f);
    QCOMPARE(status(*f), QStringLiteral("Database was successfully backup."));
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202601"));
    const double posted =
        f->fresh.value("SELECT round(sum(depr), 2) FROM tblPeriodDepr WHERE period = '202601'").toDouble();

    f->ui.answerFile(copy);
    f->ui.answerMessage(MsgResult::Yes);
    f->choose("mnuRestoreDb");
    QCOMPARE(status(*f), QStringLiteral("Database was successfully restored."));
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblPeriodDepr WHERE period = '202601'").toInt64(), 0);

    QCOMPARE(postNextPeriod(*f), QStringLiteral("202601"));
    QCOMPARE(
        f->fresh.value("SELECT round(sum(depr), 2) FROM tblPeriodDepr WHERE period = '202601'").toDouble(),
        posted);
    f->choose("mnuJournalEntry", QStringLiteral("202601"));
    const QList<reports::FrmDocument*> windows = f->reportWindows();
    QVERIFY(!windows.isEmpty());
    QVERIFY(windows.back()->lvListView->model()->rowCount() > 0);

    QVERIFY(CheckForDatabase());
    ReportsFixture::failOnOpenReads(QStringLiteral("the start after the restore"));
    for (const std::string& name : namesIn(f->fresh.folder()))
        QVERIFY2(name.find(".part-") == std::string::npos, name.c_str());
}

void OneConnectionTest::aCopyOnAMountIsRestoredWholeOrRefused_data() {
    QTest::addColumn<bool>("readOnly");  // the mount
    QTest::addColumn<bool>("rewritten"); // a program rewrites the copy beneath the mount meanwhile
    QTest::newRow("read-only mount") << true << false;
    QTest::newRow("writable mount") << false << false;
    QTest::newRow("read-only mount, rewritten beneath it") << true << true;
    QTest::newRow("writable mount, rewritten beneath it") << false << true;
}

// Start, post 202512, back up into a folder that a bindfs mount shows, post 202601, and restore
// the backup through the mount. The copy is put in place, and the program posts 202601 again and
// reports it on its one connection. Or, rewritten beneath the mount three quarters of the way
// through the copy (the bytes of a later state of the same copy put over it, as a writer on the
// mount's server would), it is refused naming the copy, and the program goes on with its own
// database: 202601 stays posted, 202602 is posted next and reported. Skipped where the machine
// offers no FUSE.
void OneConnectionTest::aCopyOnAMountIsRestoredWholeOrRefused() {
    QFETCH(bool, readOnly);
    QFETCH(bool, rewritten);
    const auto f = startedProgram();
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202512"));
    const std::filesystem::path beneath = f->fresh.folder() / "beneath";
    const std::filesystem::path mountPoint = f->fresh.folder() / "mount";
    std::filesystem::create_directory(beneath);
    std::filesystem::create_directory(mountPoint);
    f->ui.answerFile(QString::fromStdString((beneath / "VOSSMERE.MDB").string()));
    f->choose("mnuBackupDb");
    QCOMPARE(status(*f), QStringLiteral("Database was successfully backup."));
    // The later state: every asset renamed, in the same bytes' room.
    const std::filesystem::path later = f->fresh.folder() / "later.mdb";
    std::filesystem::copy_file(beneath / "VOSSMERE.MDB", later);
    alterDatabase(later, "UPDATE tblAssets SET Asset_name = replace(Asset_name, 'e', '#')");
    const std::string laterBytes = bytesOf(later);
    QCOMPARE(laterBytes.size(),
             static_cast<std::size_t>(std::filesystem::file_size(beneath / "VOSSMERE.MDB")));
    QVERIFY(laterBytes != bytesOf(beneath / "VOSSMERE.MDB"));
    QCOMPARE(postNextPeriod(*f), QStringLiteral("202601"));
    const double posted =
        f->fresh.value("SELECT round(sum(depr), 2) FROM tblPeriodDepr WHERE period = '202601'").toDouble();

    const FuseMount mount(programOnPath("bindfs"), bindfsArguments(beneath, mountPoint, readOnly),
                          mountPoint);
    if (!mount.mounted())
        QSKIP(("No FUSE mount: " + mount.whyNot()).c_str());
    bool rewrote = false;
    databaseCopyObserver() = [&](int copied, int total) {
        if (!rewritten || rewrote || copied * 4 < total * 3)
            return;
        rewrote = true;
        const int fd = ::open((beneath / "VOSSMERE.MDB").c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            (void)!::pwrite(fd, laterBytes.data(), laterBytes.size(), 0);
            ::close(fd);
        }
    };
    const QString copy = QString::fromStdString((mountPoint / "VOSSMERE.MDB").string());
    f->ui.clear();
    f->ui.answerFile(copy);
    f->ui.answerMessage(MsgResult::Yes);
    f->choose("mnuRestoreDb");
    databaseCopyObserver() = nullptr;

    QCOMPARE(rewrote, rewritten);
    QString period = QStringLiteral("202601");
    if (rewritten) {
        QCOMPARE(f->ui.messages().size(), 2); // the question, then the refusal
        QVERIFY2(f->ui.messages().back().contains("'" + copy + "' changed while it was read"),
                 qPrintable(f->ui.messages().back()));
        QVERIFY(status(*f) != QStringLiteral("Database was successfully restored."));
        QVERIFY(f->fresh.value("SELECT count(*) FROM tblPeriodDepr WHERE period = '202601'").toInt64() > 0);
        period = QStringLiteral("202602");
    } else {
        QCOMPARE(f->ui.messages().size(), 1); // the question
        QCOMPARE(status(*f), QStringLiteral("Database was successfully restored."));
        QCOMPARE(f->fresh.value("SELECT count(*) FROM tblPeriodDepr WHERE period = '202601'").toInt64(), 0);
    }

    QCOMPARE(postNextPeriod(*f), period);
    if (!rewritten)
        QCOMPARE(f->fresh.value("SELECT round(sum(depr), 2) FROM tblPeriodDepr WHERE period = '202601'")
                     .toDouble(),
                 posted);
    f->choose("mnuJournalEntry", period);
    const QList<reports::FrmDocument*> windows = f->reportWindows();
    QVERIFY(!windows.isEmpty());
    QVERIFY(windows.back()->lvListView->model()->rowCount() > 0);
    QCOMPARE(f->fresh.value("SELECT count(*) FROM tblAssets WHERE Asset_name LIKE '%#%'").toInt64(), 0);
    QVERIFY(CheckForDatabase());
    ReportsFixture::failOnOpenReads(QStringLiteral("the start after the restore"));
}

} // namespace qel::test
