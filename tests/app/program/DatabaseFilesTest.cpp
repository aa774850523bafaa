#include "tests/app/program/DatabaseFilesTest.h"

#include "app/shell/DatabaseFileCommands.h"
#include "app/shell/Startup.h"
#include "common/IniFile.h"
#include "server/data/Database.h"
#include "server/data/DatabaseFile.h"
#include "server/engine/MonthlyDepr.h"
#include "tests/app/program/ProgramFixture.h"
#include "tests/testsupport/Files.h"
#include "tests/testsupport/FreshDatabase.h"
#include "tests/testsupport/FuseMount.h"
#include "tests/testsupport/InterruptedWrite.h"
#include "tests/testsupport/OtherProcess.h"
#include "tests/testsupport/QtTestMain.h"
#include "tests/testsupport/SmallFileSystem.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qel::test {
namespace {

namespace fs = std::filesystem;

// The bytes of the database file and of its write-ahead log, which the program keeps open.
std::string databaseBytes(const ProgramFixture& f) {
    return bytesOf(f.fresh.path()) + "|" + bytesOf(f.fresh.path() + "-wal");
}

// Whether a message carries an error number or a lead of the program's error box, which mean
// nothing to a bookkeeper.
bool carriesAnErrorNumber(const QString& message) {
    return message.contains(QStringLiteral("Error Number")) || message.contains(QStringLiteral("-2147")) ||
           message.startsWith(QStringLiteral("Error in "));
}

// A copy of the database in use, in a folder of its own, altered by `sql`.
QString alteredCopy(const ProgramFixture& f, const std::string& folder, const std::string& sql) {
    fs::create_directories(f.fresh.folder() / folder);
    const fs::path copy = f.fresh.folder() / folder / "VOSSMERE.MDB";
    backupDatabase(*gConn(), copy.string());
    if (!sql.empty())
        alterDatabase(copy, sql);
    return QString::fromStdString(copy.string());
}

// The tests' own FUSE layer showing `beneath` at `mountPoint` with `faults`; nothing, saying why
// in `whyNot`, where the layer was not built or the machine offers no FUSE.
std::unique_ptr<FuseMount> fuseLayer(const fs::path& beneath, const fs::path& mountPoint,
                                     const std::vector<std::string>& faults, std::string& whyNot) {
    if (std::string(QEL_FUSE_LAYER).empty()) {
        whyNot = "The tests' FUSE layer was not built: libfuse 3 was not found";
        return nullptr;
    }
    std::vector<std::string> arguments{beneath.string(), mountPoint.string()};
    arguments.insert(arguments.end(), faults.begin(), faults.end());
    auto mount = std::make_unique<FuseMount>(QEL_FUSE_LAYER, arguments, mountPoint);
    if (mount->mounted())
        return mount;
    whyNot = "No FUSE mount: " + mount->whyNot();
    return nullptr;
}

// Whether a process other than this one finds the database file at `path` read-locked as SQLite
// locks it (the shared range after the pending and reserved bytes), as a connection in WAL mode
// keeps it for as long as it is open: another program then cannot take it for itself.
bool heldByAConnection(const std::string& path) {
    OtherProcess probe([&] {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000002;
        lock.l_len = 510;
        return fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    });
    return probe.holding();
}

// The folders of a FUSE mount in the test's folder: the one the mount shows ("beneath"), holding
// a copy of the database in use named VOSSMERE.MDB, and the empty mount point ("mount").
std::pair<fs::path, fs::path> shareWithTheDatabase(ProgramFixture& f) {
    const fs::path beneath = f.fresh.folder() / "beneath";
    const fs::path mountPoint = f.fresh.folder() / "mount";
    fs::create_directory(beneath);
    fs::create_directory(mountPoint);
    backupDatabase(f.fresh.conn(), (beneath / "VOSSMERE.MDB").string());
    return {beneath, mountPoint};
}

// An event posted before a command, which tells whether the window handled it before the command
// said anything in a box: that the window went on answering while the command waited.
class AnsweredWhileWaiting {
public:
    explicit AnsweredWhileWaiting(const ProgramFixture& f) {
        QTimer::singleShot(0, &context_, [this, &f] {
            answered_ = true;
            beforeAnyBox_ = f.ui.messages().isEmpty();
        });
    }
    bool beforeAnyBox() const { return answered_ && beforeAnyBox_; }

private:
    bool answered_ = false;
    bool beforeAnyBox_ = false;
    QObject context_; // gone with the object, and the event with it
};

} // namespace

void DatabaseFilesTest::theDatabaseInUseIsNoRestoreSource_data() {
    QTest::addColumn<QString>("chosen"); // how the database is chosen
    QTest::newRow("its own path") << "path";
    QTest::newRow("a symbolic link named VOSSMERE.MDB") << "link";
}

// Restoring the database onto itself is refused in words, before anything is disconnected or
// copied.
void DatabaseFilesTest::theDatabaseInUseIsNoRestoreSource() {
    QFETCH(QString, chosen);
    ProgramFixture f;
    QString source = QString::fromStdString(f.fresh.path());
    if (chosen == "link") {
        fs::create_directory(f.fresh.folder() / "elsewhere");
        fs::create_symlink(f.fresh.path(), f.fresh.folder() / "elsewhere" / "VOSSMERE.MDB");
        source = QString::fromStdString((f.fresh.folder() / "elsewhere" / "VOSSMERE.MDB").string());
    }
    const auto connection = gConn();
    const std::string before = databaseBytes(f);
    f.ui.answerFile(source);

    f.choose("mnuRestoreDb");

    const auto boxes = f.ui.callsOf(UiCall::Message);
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("The file ") + source +
                                QStringLiteral(" is the database in use, and cannot be restored over "
                                               "itself. Choose a backup of the database."));
    QCOMPARE(boxes[0].title, QStringLiteral("Restore Database"));
    QCOMPARE(boxes[0].icon, MsgIcon::Critical);
    QVERIFY(gConn() == connection);
    QCOMPARE(databaseBytes(f), before);
    QVERIFY(!status(f).contains(QStringLiteral("successfully")));
}

void DatabaseFilesTest::theDatabaseInUseIsNoBackupTarget_data() {
    QTest::addColumn<QString>("chosen"); // how the database is chosen
    QTest::newRow("its own path") << "path";
    QTest::newRow("a symbolic link named VOSSMERE.MDB") << "link";
}

// A backup onto the database in use is refused in words, without an error number, the file kept
// as it was, and the dialog offered again in the folder chosen until Cancel.
void DatabaseFilesTest::theDatabaseInUseIsNoBackupTarget() {
    QFETCH(QString, chosen);
    ProgramFixture f;
    QString target = QString::fromStdString(f.fresh.path());
    if (chosen == "link") {
        fs::create_directory(f.fresh.folder() / "elsewhere");
        fs::create_symlink(f.fresh.path(), f.fresh.folder() / "elsewhere" / "VOSSMERE.MDB");
        target = QString::fromStdString((f.fresh.folder() / "elsewhere" / "VOSSMERE.MDB").string());
    }
    const auto connection = gConn();
    const std::string before = databaseBytes(f);
    f.ui.answerFile(target);
    f.ui.answerFile(QString()); // Cancel

    f.choose("mnuBackupDb");

    const auto boxes = f.ui.callsOf(UiCall::Message);
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("The file ") + target +
                                QStringLiteral(" is the database in use, and cannot take its own backup. "
                                               "Choose another folder for the backup."));
    QCOMPARE(boxes[0].title, QStringLiteral("Backup Database"));
    QCOMPARE(boxes[0].icon, MsgIcon::Critical);
    const auto dialogs = f.ui.callsOf(UiCall::SaveFile);
    QCOMPARE(dialogs.size(), std::size_t(2));
    QCOMPARE(dialogs[1].folder, QFileInfo(target).absolutePath());
    QVERIFY(gConn() == connection);
    QCOMPARE(databaseBytes(f), before);
    QVERIFY(!status(f).contains(QStringLiteral("successfully")));
}

void DatabaseFilesTest::aDatabaseWithoutAColumnIsRefused_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("sql");     // what the chosen copy lacks
    QTest::addColumn<QString>("message"); // the one box; %1 is the chosen file
    const QString setPath = QStringLiteral("Couldn't connect to the database.\n\nThe file '%1' is not a "
                                           "database of this program: ");
    const QString restore = QStringLiteral("The file %1 is not a database of this program: ");
    const QString setPathAdvice = QStringLiteral("\n\nChoose another database.");
    const QString restoreAdvice = QStringLiteral(" Choose another backup to restore.");
    const struct {
        const char* name;
        const char* sql;
        const char* cause;
    } lacks[] = {
        {"tblAssets.book_cost", "ALTER TABLE tblAssets RENAME COLUMN book_cost TO book_cost_gone",
         "it has no column book_cost in its table tblAssets."},
        {"tblDefaults.DefaultYear", "ALTER TABLE tblDefaults RENAME COLUMN DefaultYear TO DefaultYear_gone",
         "it has no column DefaultYear in its table tblDefaults."},
        {"a text file", "", "its tables cannot be read (file is not a database)."},
    };
    for (const auto& l : lacks) {
        QTest::addRow("set path, %s", l.name) << "mnuDbPath" << l.sql << setPath + l.cause + setPathAdvice;
        QTest::addRow("restore, %s", l.name) << "mnuRestoreDb" << l.sql << restore + l.cause + restoreAdvice;
    }
}

// A copy of this system's database that lacks a column the program reads is refused by set
// path and by restore with that cause, with the chosen file and the database in use as they
// were; set path's refusal does not send the user back to the command just used.
void DatabaseFilesTest::aDatabaseWithoutAColumnIsRefused() {
    QFETCH(QString, item);
    QFETCH(QString, sql);
    QFETCH(QString, message);
    ProgramFixture f;
    QString chosen;
    if (sql.isEmpty()) {
        fs::create_directory(f.fresh.folder() / "chosen");
        chosen = QString::fromStdString((f.fresh.folder() / "chosen" / "VOSSMERE.MDB").string());
        std::ofstream(chosen.toStdString()) << "a text file that has the right name";
    } else {
        chosen = alteredCopy(f, "chosen", sql.toStdString());
    }
    const std::string chosenBefore = bytesOf(chosen.toStdString());
    const auto connection = gConn();
    const std::string before = databaseBytes(f);
    const std::string ini = readIniValue("Data", "DB_Path");
    f.ui.answerFile(chosen);

    f.choose(item.toLatin1().constData());

    QCOMPARE(f.ui.messages(), QStringList{QString(message).replace(QStringLiteral("%1"), chosen)});
    QCOMPARE(f.ui.callsOf(UiCall::Message).at(0).icon, MsgIcon::Critical);
    QVERIFY(gConn() == connection);
    QCOMPARE(databaseBytes(f), before);
    QCOMPARE(bytesOf(chosen.toStdString()), chosenBefore);
    QCOMPARE(namesIn(fs::path(chosen.toStdString()).parent_path()), std::vector<std::string>{"VOSSMERE.MDB"});
    QCOMPARE(readIniValue("Data", "DB_Path"), ini);
    QVERIFY(!status(f).contains(QStringLiteral("successfully")));
}

void DatabaseFilesTest::anExportOntoTheDatabaseInUseIsRefused_data() {
    QTest::addColumn<QString>("chosen");
    QTest::newRow("a symbolic link") << "link";
    QTest::newRow("a second name (hard link)") << "hard link";
}

// An export to "listing.xlsx" that is another name of the database is refused with a message
// naming both, the database stays byte for byte as it was, and the next posting works on it.
void DatabaseFilesTest::anExportOntoTheDatabaseInUseIsRefused() {
    QFETCH(QString, chosen);
    ProgramFixture f;
    const fs::path listing = f.fresh.folder() / "listing.xlsx";
    if (chosen == "link")
        fs::create_symlink(f.fresh.path(), listing);
    else
        fs::create_hard_link(f.fresh.path(), listing);
    const std::string before = databaseBytes(f);
    f.ui.answerFile(QString::fromStdString(listing.string()));
    f.ui.answerMessage(MsgResult::Yes); // replace the file that stands there

    f.choose("mnuExportAssetListing", QStringLiteral("201006"));

    const QStringList messages = f.ui.messages();
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[1].startsWith(QStringLiteral("Error in DoExport. The workbook '") +
                                    QString::fromStdString(listing.string()) + "' cannot be replaced: "),
             qPrintable(messages[1]));
    QVERIFY2(messages[1].contains(QStringLiteral("it is the database in use ('") +
                                  QString::fromStdString(fs::canonical(f.fresh.path()).string()) + "')"),
             qPrintable(messages[1]));
    QVERIFY(!status(f).contains(QStringLiteral("Data Exported")));
    QCOMPARE(databaseBytes(f), before);
    QVERIFY(isSystemDatabase(f.fresh.path()));

    MonthlyDepr monthly;
    QCOMPARE(QString::fromStdString(monthly.GetNextFiscalPeriod(f.company)), QStringLiteral("201007"));
    monthly.DoMonthlyDepr("201007", f.company);
    QCOMPARE(QString::fromStdString(monthly.GetNextFiscalPeriod(f.company)), QStringLiteral("201008"));
}

// The program started on another program's SQLite file: the start's message with the cause, the
// file left byte for byte with the file beside it that is named like a temporary copy, and no
// connection. Set Database Path to the program's database then connects, and a command works.
void DatabaseFilesTest::aRefusedStartLeavesTheFileAndSetPathConnects() {
    ProgramFixture f;
    const fs::path other = f.fresh.folder() / "other" / "other.db";
    fs::create_directories(other.parent_path());
    makeForeignDatabase(other, "DELETE");
    std::ofstream(other.string() + ".part-20240101") << "the user's own file";
    const std::string before = bytesOf(other);
    writeIniValue("Data", "DB_Path", other.string());
    restartDataServerThread(); // as a new run of the program starts

    QCOMPARE(harlune::Main(f.window), StartupResult::Running);

    QCOMPARE(
        f.ui.messages(),
        QStringList{QStringLiteral("Couldn't connect to the database. Use menu File\\Set Database Path\n\n"
                                   "The file '") +
                    QString::fromStdString(other.string()) +
                    QStringLiteral("' is not a database of this program: it has no table tblAssets.")});
    QVERIFY(!gConn());
    QCOMPARE(bytesOf(other), before);
    QCOMPARE(namesIn(other.parent_path()), (std::vector<std::string>{"other.db", "other.db.part-20240101"}));

    // The company the program last worked on, which the new path takes up again.
    ShellFixture::store(QStringLiteral("CompanyId"), QString::number(f.company));
    ShellFixture::store(QStringLiteral("CompanyName"), QString::fromLatin1(kCompanyName));
    f.ui.answerFile(QString::fromStdString(f.fresh.path()));
    f.choose("mnuDbPath");
    QCOMPARE(status(f), QStringLiteral("Database Path was successfully set."));
    QVERIFY(gConn());
    QCOMPARE(gConn()->path(), f.fresh.path());

    const fs::path listing = f.fresh.folder() / "listing.xlsx";
    f.ui.answerFile(QString::fromStdString(listing.string()));
    f.choose("mnuExportAssetListing", QStringLiteral("201006"));
    QVERIFY(fs::exists(listing));
    QCOMPARE(f.ui.messages().size(), 1);
}

void DatabaseFilesTest::aBackupIsSavedOnlyUnderTheDatabaseName_data() {
    QTest::addColumn<QString>("name");
    std::string euros;
    for (int i = 0; i < 85; ++i)
        euros += "\u20AC";
    QTest::newRow("another name") << "backup-marrow.mdb";
    QTest::newRow("an added extension") << "VOSSMERE.MDB.bak";
    QTest::newRow("a name of 252 bytes") << QString(248, 'v') + ".mdb";
    QTest::newRow("a name of 85 euro signs") << QString::fromStdString(euros);
}

// The backup proposes the one name a restore and a new database path take, and refuses any
// other with the rule's own message, then offers the dialog again in the folder chosen, the name
// proposed again: a refused name writes nothing, Cancel ends the command, and the name corrected
// is saved.
void DatabaseFilesTest::aBackupIsSavedOnlyUnderTheDatabaseName() {
    QFETCH(QString, name);
    ProgramFixture f;
    fs::create_directory(f.fresh.folder() / "saved");
    const QString folder = QString::fromStdString((f.fresh.folder() / "saved").string());
    f.ui.answerFile(folder + "/" + name);
    f.ui.answerFile(folder + "/" + name);
    f.ui.answerFile(QString()); // Cancel

    f.choose("mnuBackupDb");

    const auto dialogs = f.ui.callsOf(UiCall::SaveFile);
    QCOMPARE(dialogs.size(), std::size_t(3));
    QCOMPARE(dialogs[0].proposed, QStringLiteral("VOSSMERE.MDB"));
    for (std::size_t again : {1u, 2u}) {
        QCOMPARE(dialogs[again].text, QStringLiteral("Select where to Save the Database"));
        QCOMPARE(dialogs[again].proposed, QStringLiteral("VOSSMERE.MDB"));
        QCOMPARE(dialogs[again].folder, folder);
    }
    const auto boxes = f.ui.callsOf(UiCall::Message);
    QCOMPARE(boxes.size(), std::size_t(2));
    for (const UiCall& box : boxes) {
        QCOMPARE(box.text, QStringLiteral("File name must be VOSSMERE.MDB"));
        QCOMPARE(box.title, QStringLiteral("Backup Database"));
        QCOMPARE(box.icon, MsgIcon::Critical);
    }
    QCOMPARE(namesIn(f.fresh.folder() / "saved"), std::vector<std::string>{});
    QVERIFY(!status(f).contains(QStringLiteral("successfully")));

    f.ui.clear();
    f.ui.answerFile(folder + "/" + name);
    f.ui.answerFile(folder + "/VOSSMERE.MDB");
    f.choose("mnuBackupDb");
    QCOMPARE(f.ui.callsOf(UiCall::SaveFile).size(), std::size_t(2));
    QCOMPARE(f.ui.messages(), QStringList{"File name must be VOSSMERE.MDB"});
    QCOMPARE(namesIn(f.fresh.folder() / "saved"), std::vector<std::string>{"VOSSMERE.MDB"});
    QCOMPARE(status(f), QStringLiteral("Database was successfully backup."));
}

void DatabaseFilesTest::theRestoreAsksBeforeItReplacesTheDatabase_data() {
    QTest::addColumn<bool>("replace"); // the answer to the question
    QTest::newRow("No keeps the database") << false;
    QTest::newRow("Yes restores the copy") << true;
}

// A restore asks before the copy replaces the database in use, naming the copy and when it was
// saved, with No as the answer Enter gives; No keeps the period posted after the backup.
void DatabaseFilesTest::theRestoreAsksBeforeItReplacesTheDatabase() {
    QFETCH(bool, replace);
    ProgramFixture f;
    fs::create_directory(f.fresh.folder() / "saved");
    const QString copy = QString::fromStdString((f.fresh.folder() / "saved" / "VOSSMERE.MDB").string());
    f.ui.answerFile(copy);
    f.choose("mnuBackupDb");
    QCOMPARE(status(f), QStringLiteral("Database was successfully backup."));
    const QString saved = QFileInfo(copy).lastModified().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    MonthlyDepr monthly;
    const std::string posted = monthly.GetNextFiscalPeriod(f.company);
    monthly.DoMonthlyDepr(posted, f.company);
    const std::string next = monthly.GetNextFiscalPeriod(f.company);
    QVERIFY(next != posted);
    f.ui.answerFile(copy);
    f.ui.answerMessage(replace ? MsgResult::Yes : MsgResult::No);

    f.choose("mnuRestoreDb");

    const auto boxes = f.ui.callsOf(UiCall::Message);
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, QStringLiteral("Replace the database in use with the copy '") + copy +
                                QStringLiteral("' saved ") + saved +
                                QStringLiteral("? What was entered after that copy was made will be lost."));
    QCOMPARE(boxes[0].title, QStringLiteral("Restore Database"));
    QCOMPARE(boxes[0].buttons, MsgButtons::YesNo);
    QCOMPARE(boxes[0].icon, MsgIcon::Question);
    QCOMPARE(boxes[0].defaultAnswer, MsgResult::No);
    QCOMPARE(monthly.GetNextFiscalPeriod(f.company), replace ? posted : next);
    // The backup's notice went when the restore began.
    QCOMPARE(status(f), replace ? QStringLiteral("Database was successfully restored.") : QString());
}

void DatabaseFilesTest::aNoticeGoesWhenTheNextCommandStarts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("status"); // after the next command; "path": the database path
    QTest::newRow("a report window, which says nothing") << "mnuChartOfAccounts"
                                                         << "";
    QTest::newRow("a command that says something") << "mnuDisplayDBpath"
                                                   << "path";
}

// "Database was successfully restored." belongs to the restore: the next command, whatever it
// is, starts on an empty status line; what that command says itself is shown.
void DatabaseFilesTest::aNoticeGoesWhenTheNextCommandStarts() {
    QFETCH(QString, item);
    QFETCH(QString, status);
    ProgramFixture f;
    const QString copy = alteredCopy(f, "saved", "");
    f.ui.answerFile(copy);
    f.ui.answerMessage(MsgResult::Yes);
    f.choose("mnuRestoreDb");
    QCOMPARE(::qel::test::status(f), QStringLiteral("Database was successfully restored."));
    // Until the user acts again, it stays.
    QCoreApplication::processEvents();
    QCOMPARE(::qel::test::status(f), QStringLiteral("Database was successfully restored."));

    f.choose(item.toLatin1().constData());
    QCOMPARE(::qel::test::status(f), status == QLatin1String("path")
                                         ? QString::fromStdString(readIniValue("Data", "DB_Path"))
                                         : status);
}

void DatabaseFilesTest::aDatabasePathTheRestoreHasNoRoomBesideIsRefused_data() {
    QTest::addColumn<int>("length"); // of the chosen database's path
    QTest::addColumn<bool>("taken");
    const int longest = static_cast<int>(longestDatabasePath());
    QTest::addRow("%d characters", longest) << longest << true;
    QTest::addRow("%d characters", longest + 1) << longest + 1 << false;
    QTest::addRow("%d characters", longest + 14) << longest + 14 << false;
}

// Set Database Path takes only a database that a restore can replace: one whose path leaves
// room for the restore's copy beside it. A longer path is refused with its length and the
// limit, and the database in use stays.
void DatabaseFilesTest::aDatabasePathTheRestoreHasNoRoomBesideIsRefused() {
    QFETCH(int, length);
    QFETCH(bool, taken);
    ProgramFixture f;
    fs::path folder = fs::canonical(f.fresh.folder());
    const std::size_t folderLength = static_cast<std::size_t>(length) - std::string("/VOSSMERE.MDB").size();
    while (folder.string().size() + 201 < folderLength)
        folder /= std::string(200, 'f');
    folder /= std::string(folderLength - folder.string().size() - 1, 'g');
    fs::create_directories(folder);
    const fs::path chosen = folder / "VOSSMERE.MDB";
    QCOMPARE(chosen.string().size(), std::size_t(length));
    const std::string copy =
        alteredCopy(f, "copy", "UPDATE tblDefaults SET StartUp_Help = 0, ShowCompany = 0").toStdString();
    fs::copy_file(copy, chosen);
    const auto connection = gConn();
    const std::string ini = readIniValue("Data", "DB_Path");
    f.ui.answerFile(QString::fromStdString(chosen.string()));

    f.choose("mnuDbPath");

    if (taken) {
        QCOMPARE(f.ui.messages(), QStringList());
        QCOMPARE(status(f), QStringLiteral("Database Path was successfully set."));
        QCOMPARE(readIniValue("Data", "DB_Path"), chosen.string());
        return;
    }
    const QStringList messages = f.ui.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(
        messages[0].contains(QStringLiteral(" cannot be used: its path is %1 characters long, and a database "
                                            "that can be restored has a path of at most %2 characters.")
                                 .arg(length)
                                 .arg(longestDatabasePath())),
        qPrintable(messages[0]));
    QVERIFY2(messages[0].endsWith(QStringLiteral(" Choose another database.")), qPrintable(messages[0]));
    QVERIFY2(messages[0].size() < 600, qPrintable(messages[0]));
    QCOMPARE(status(f), QStringLiteral("Database Path was not set."));
    QVERIFY(gConn() == connection);
    QCOMPARE(readIniValue("Data", "DB_Path"), ini);
}

void DatabaseFilesTest::aLongPathIsShortenedInTheMessage_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("says"); // what the one message says of the path
    QTest::newRow("backup") << "mnuBackupDb"
                            << "its path is %1 characters long";
    QTest::newRow("restore") << "mnuRestoreDb"
                             << "its path is %1 characters long";
    QTest::newRow("set path") << "mnuDbPath"
                              << "its path is %1 characters long";
}

// A file chosen at the end of a path of 4,095 bytes, the longest the system takes, is refused
// for the length of its path, in a message that quotes the path shortened in the middle and
// stays under 600 characters.
void DatabaseFilesTest::aLongPathIsShortenedInTheMessage() {
    QFETCH(QString, item);
    QFETCH(QString, says);
    ProgramFixture f;
    const std::string copy = alteredCopy(f, "copy", "").toStdString();
    fs::path folder = fs::canonical(f.fresh.folder());
    const std::size_t folderLength = 4095 - std::string("/VOSSMERE.MDB").size();
    while (folder.string().size() + 201 < folderLength)
        folder /= std::string(200, 'f');
    folder /= std::string(folderLength - folder.string().size() - 1, 'g');
    fs::create_directories(folder);
    const fs::path chosen = folder / "VOSSMERE.MDB";
    QCOMPARE(chosen.string().size(), std::size_t(4095));
    if (item != "mnuBackupDb")
        fs::copy_file(copy, chosen);
    const std::string ini = readIniValue("Data", "DB_Path");
    f.ui.answerFile(QString::fromStdString(chosen.string()));

    f.choose(item.toLatin1().constData());

    const QStringList messages = f.ui.messages();
    QCOMPARE(messages.size(), 1);
    // Backup and restore count the folder, set path the whole path.
    const QString length = item == "mnuDbPath" || item == "mnuRestoreDb" ? QStringLiteral("4095")
                                                                         : QString::number(folderLength);
    QVERIFY2(messages[0].contains(QString(says).arg(length)), qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(QStringLiteral("...")), qPrintable(messages[0]));
    QVERIFY2(!messages[0].contains(QStringLiteral("takes no new file")), qPrintable(messages[0]));
    QVERIFY2(messages[0].size() < 600, qPrintable(messages[0]));
    QVERIFY(!status(f).contains(QStringLiteral("successfully")));
    QCOMPARE(readIniValue("Data", "DB_Path"), ini);
}

void DatabaseFilesTest::aBackupFolderThatTakesNoBackupIsRefusedInWords_data() {
    QTest::addColumn<QString>("folder"); // where the backup is asked for
    QTest::newRow("a folder that does not exist") << "missing";
    QTest::newRow("a folder inside one that does not exist") << "missing/deeper";
    QTest::newRow("a folder whose path is too long for a restore") << "long";
}

// A backup asked for in a folder that cannot take it is refused in words that say why and what to
// do, without an error number; the dialog comes again in the nearest folder there is, where the
// user chooses another folder and the backup is saved.
void DatabaseFilesTest::aBackupFolderThatTakesNoBackupIsRefusedInWords() {
    QFETCH(QString, folder);
    ProgramFixture f;
    fs::path chosenFolder = fs::canonical(f.fresh.folder());
    fs::path offeredAgain = chosenFolder;
    QString says;
    if (folder == "long") {
        const std::size_t length = longestDatabasePath() - std::string("/VOSSMERE.MDB").size() + 1;
        while (chosenFolder.string().size() + 201 < length)
            chosenFolder /= std::string(200, 'f');
        chosenFolder /= std::string(length - chosenFolder.string().size() - 1, 'g');
        fs::create_directories(chosenFolder);
        offeredAgain = chosenFolder;
        says = QStringLiteral("cannot take the backup: its path is %1 characters long").arg(length);
    } else {
        chosenFolder /= folder.toStdString();
        says = QStringLiteral("The backup cannot be saved in the folder ") +
               QString::fromStdString(chosenFolder.string()) + QStringLiteral(": it does not exist.");
    }
    fs::create_directory(f.fresh.folder() / "saved");
    const fs::path good = fs::canonical(f.fresh.folder()) / "saved" / "VOSSMERE.MDB";
    f.ui.answerFile(QString::fromStdString((chosenFolder / "VOSSMERE.MDB").string()));
    f.ui.answerFile(QString::fromStdString(good.string()));

    f.choose("mnuBackupDb");

    const auto boxes = f.ui.callsOf(UiCall::Message);
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY2(boxes[0].text.contains(says), qPrintable(boxes[0].text));
    QVERIFY2(boxes[0].text.endsWith(QStringLiteral(" Choose another folder for the backup.")),
             qPrintable(boxes[0].text));
    QVERIFY2(!carriesAnErrorNumber(boxes[0].text), qPrintable(boxes[0].text));
    QCOMPARE(boxes[0].title, QStringLiteral("Backup Database"));
    QCOMPARE(boxes[0].icon, MsgIcon::Critical);
    const auto dialogs = f.ui.callsOf(UiCall::SaveFile);
    QCOMPARE(dialogs.size(), std::size_t(2));
    QCOMPARE(dialogs[1].text, QStringLiteral("Select where to Save the Database"));
    QCOMPARE(dialogs[1].proposed, QStringLiteral("VOSSMERE.MDB"));
    QCOMPARE(dialogs[1].folder, QString::fromStdString(offeredAgain.string()));
    QVERIFY(!fs::exists(chosenFolder / "VOSSMERE.MDB"));
    QCOMPARE(status(f), QStringLiteral("Database was successfully backup."));
    QVERIFY(isSystemDatabase(good.string()));
}

void DatabaseFilesTest::aBackupIntoAReadOnlyFolderIsRefusedInWords_data() {
    QTest::addColumn<bool>("link"); // chosen through a symbolic link to a backup there
    QTest::newRow("the folder itself") << false;
    QTest::newRow("a symbolic link to a backup there") << true;
}

// A backup asked for on a read-only disk (also through a symbolic link that names a file there)
// is refused in words, without an error number, and the dialog comes again in the folder chosen;
// Cancel then ends the command, the status line saying the database was not backed up. The disk
// is a read-only file system of the test's own, which only a test run that may mount one can make.
void DatabaseFilesTest::aBackupIntoAReadOnlyFolderIsRefusedInWords() {
    QFETCH(bool, link);
    ProgramFixture f;
    const fs::path folder = fs::canonical(f.fresh.folder()) / "readonly";
    fs::create_directory(folder);
    fs::path chosen = folder / "VOSSMERE.MDB";
    if (link) {
        fs::create_directory(fs::canonical(f.fresh.folder()) / "links");
        chosen = fs::canonical(f.fresh.folder()) / "links" / "VOSSMERE.MDB";
        fs::create_symlink(folder / "VOSSMERE.MDB", chosen);
    }
    f.ui.answerFile(QString::fromStdString(chosen.string()));

    const SmallFileSystemResult result = onSmallFileSystem(
        folder, 64, true,
        [&] {
            if (link)
                std::ofstream((folder / "VOSSMERE.MDB").string()) << "an older backup";
        },
        [&] {
            f.choose("mnuBackupDb");
            const auto dialogs = f.ui.callsOf(UiCall::SaveFile);
            return (QStringList(f.ui.messages())
                    << QString::number(dialogs.size()) << (dialogs.size() > 1 ? dialogs[1].folder : QString())
                    << status(f) << QString::number(statusColour(f.window).red()))
                .join(QLatin1Char('\n'))
                .toStdString();
        });
    if (!result.mounted)
        QSKIP("This run may not mount a file system of its own.");
    QVERIFY2(result.returned, result.text.c_str());
    const QStringList seen = QString::fromStdString(result.text).split(QLatin1Char('\n'));
    QCOMPARE(seen,
             (QStringList{QStringLiteral("The backup cannot be saved in the folder ") +
                              QString::fromStdString(folder.string()) +
                              QStringLiteral(": it is on a read-only disk. Choose another folder for the "
                                             "backup."),
                          "2", QString::fromStdString(chosen.parent_path().string()),
                          "Database was not backed up.", "255"}));
}

QEL_QTEST_REGISTER(DatabaseFilesTest);

// A database another program was killed in the middle of writing, chosen with Set Database Path,
// is rolled back as any open that may write rolls it back, checked and taken up: its committed
// rows are there, nothing of the unfinished write, and the program exports from it. Never "damaged"
// for a journal no program holds, nor the advice to delete it.
void DatabaseFilesTest::aDatabaseLeftMidWriteIsTakenUpBySetDatabasePath() {
    ProgramFixture f;
    const fs::path other = f.fresh.folder() / "other" / "VOSSMERE.MDB";
    fs::create_directories(other.parent_path());
    f.fresh.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('Committed Before')");
    backupDatabase(f.fresh.conn(), other.string());
    QVERIFY(leaveInterruptedWrite(other.string(), kUncommittedCompanies));
    QVERIFY(fs::file_size(other.string() + "-journal") > 0);

    // The company the program last worked on, which the new path takes up again.
    ShellFixture::store(QStringLiteral("CompanyId"), QString::number(f.company));
    ShellFixture::store(QStringLiteral("CompanyName"), QString::fromLatin1(kCompanyName));
    f.ui.answerFile(QString::fromStdString(other.string()));
    f.choose("mnuDbPath");

    QCOMPARE(f.ui.messages(), QStringList{});
    QCOMPARE(status(f), QStringLiteral("Database Path was successfully set."));
    QCOMPARE(gConn()->path(), other.string());
    QVERIFY(!fs::exists(other.string() + "-journal"));
    QCOMPARE(
        f.fresh.value("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Committed Before'").toInt64(),
        std::int64_t(1));
    QCOMPARE(f.fresh
                 .value("SELECT count(*) FROM tblCompany WHERE [Company Name] LIKE 'Never Committed %' OR "
                        "[Company Name] LIKE 'Torn %'")
                 .toInt64(),
             std::int64_t(0));
    const fs::path listing = f.fresh.folder() / "listing.xlsx";
    f.ui.answerFile(QString::fromStdString(listing.string()));
    f.choose("mnuExportAssetListing", QStringLiteral("201006"));
    QVERIFY2(fs::exists(listing), qPrintable(f.ui.messages().join(QStringLiteral(" | "))));
}

// A write another program was killed in the middle of leaves its journal; the user renames that
// database away and copies another database of the program into its name, then chooses it with
// Set Database Path. The journal is set aside beside it, which a box says, and none of it is
// played back: the program takes up the other database with its own companies, none of the
// unfinished write.
void DatabaseFilesTest::aJournalOfAnotherDatabaseIsSetAsideBySetDatabasePath() {
    ProgramFixture f;
    const fs::path chosen = f.fresh.folder() / "other" / "VOSSMERE.MDB";
    fs::create_directories(chosen.parent_path());
    backupDatabase(f.fresh.conn(), chosen.string());
    const fs::path another = f.fresh.folder() / "another.mdb";
    backupDatabase(f.fresh.conn(), another.string());
    alterDatabase(another, "UPDATE tblCompany SET [Company Name] = 'Other ' || [Company Name]");
    const std::int64_t companies = f.fresh.value("SELECT count(*) FROM tblCompany").toInt64();
    QVERIFY(leaveJournalOfAnotherDatabase(chosen, f.fresh.folder() / "renamed.mdb", another));
    const std::string journal = bytesOf(chosen.string() + "-journal");

    ShellFixture::store(QStringLiteral("CompanyId"), QString::number(f.company));
    ShellFixture::store(QStringLiteral("CompanyName"), QString::fromLatin1(kCompanyName));
    f.ui.answerFile(QString::fromStdString(chosen.string()));
    f.choose("mnuDbPath");

    const std::string p = chosen.string();
    QCOMPARE(
        f.ui.messages(),
        QStringList{QString::fromStdString(
            "The rollback journal '" + p + "-journal' was left by a write to another database than '" + p +
            "': it was not played back into it, and was set aside as '" + p + "-journal.set-aside'.")});
    QCOMPARE(status(f), QStringLiteral("Database Path was successfully set."));
    QCOMPARE(gConn()->path(), p);
    QVERIFY(!fs::exists(p + "-journal"));
    QVERIFY(bytesOf(p + "-journal.set-aside") == journal);
    QCOMPARE(f.fresh.value("SELECT count(*) FROM tblCompany WHERE [Company Name] LIKE 'Other %'").toInt64(),
             companies);
    QCOMPARE(f.fresh.value("SELECT count(*) FROM tblCompany").toInt64(), companies);
}

// A database chosen with Set Database Path on a share whose reads of it get no answer (the tests'
// FUSE layer holding them): the check gives it up after 5 seconds without headway, saying so, and
// the program goes on with its own database; the share then gives up the reads it held. Skipped
// where the machine offers no FUSE.
void DatabaseFilesTest::aDatabaseOnAShareThatStopsAnsweringIsRefusedBySetDatabasePath() {
    ProgramFixture f;
    const auto [beneath, mountPoint] = shareWithTheDatabase(f);
    std::string whyNot;
    const auto layer = fuseLayer(beneath, mountPoint, {"--hold-reads", "VOSSMERE.MDB"}, whyNot);
    if (!layer)
        QSKIP(whyNot.c_str());
    const FuseMount& mount = *layer;
    const std::string chosen = (mountPoint / "VOSSMERE.MDB").string();
    const std::string inUse = gConn()->path();

    f.ui.answerFile(QString::fromStdString(chosen));
    const AnsweredWhileWaiting answered(f);
    f.choose("mnuDbPath");
    mount.letHeldGo();

    QVERIFY(answered.beforeAnyBox());
    QCOMPARE(f.ui.messages(), QStringList{QString::fromStdString("The database '" + chosen +
                                                                 "' gave no answer for 5 seconds. Choose "
                                                                 "another database.")});
    QCOMPARE(status(f), QStringLiteral("Database Path was not set."));
    QCOMPARE(gConn()->path(), inUse);
    QCOMPARE(QString::fromStdString(GetPrivateString("DB_Path")), QString::fromStdString(inUse));
}

void DatabaseFilesTest::aFileOnAShareThatStopsAnsweringIsGivenUpAsTheWindowAnswers_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("said");   // the box's text: %1 stands for the file chosen, %2 for its folder
    QTest::addColumn<QString>("status"); // the status line's
    QTest::newRow("Backup Database into a folder there")
        << "mnuBackupDb"
        << "The backup cannot be saved in the folder %2: it gave no answer for 5 seconds. Choose another "
           "folder "
           "for the backup."
        << "Database was not backed up.";
    QTest::newRow("Restore Database from a copy there")
        << "mnuRestoreDb"
        << "The file %1 cannot be restored: it gave no answer for 5 seconds. Choose another backup to "
           "restore."
        << "Database was not restored.";
    QTest::newRow("Set Database Path to a database there")
        << "mnuDbPath"
        << "The database '%1' gave no answer for 5 seconds. Choose another database."
        << "Database Path was not set.";
}

// A share (a folder a bindfs mount shows) that stops answering once the user has chosen a file on
// it, every request of the mount waiting unanswered: the command gives the file up after 5 seconds,
// saying so, while the window goes on answering (an event posted before the command is handled
// before the command says anything). The program goes on posting to its database, and goes on once
// the share answers again. Skipped where the machine offers no FUSE.
void DatabaseFilesTest::aFileOnAShareThatStopsAnsweringIsGivenUpAsTheWindowAnswers() {
    QFETCH(QString, command);
    QFETCH(QString, said);
    QFETCH(QString, status);
    ProgramFixture f;
    const auto [beneath, mountPoint] = shareWithTheDatabase(f);
    const FuseMount mount(programOnPath("bindfs"), bindfsArguments(beneath, mountPoint, false), mountPoint);
    if (!mount.mounted())
        QSKIP(("No FUSE mount: " + mount.whyNot()).c_str());
    const QString chosen = QString::fromStdString((mountPoint / "VOSSMERE.MDB").string());
    const std::string inUse = gConn()->path();
    f.ui.answerFile(chosen);
    const AnsweredWhileWaiting answered(f);

    mount.stopAnswering();
    f.choose(command.toLatin1().constData());
    mount.answerAgain();

    QVERIFY(answered.beforeAnyBox());
    QCOMPARE(f.ui.messages(),
             QStringList{said.replace(QStringLiteral("%1"), chosen)
                             .replace(QStringLiteral("%2"), QString::fromStdString(mountPoint.string()))});
    QCOMPARE(qel::test::status(f), status);
    QCOMPARE(gConn()->path(), inUse);
    QCOMPARE(QString::fromStdString(GetPrivateString("DB_Path")), QString::fromStdString(inUse));
    f.fresh.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('After The Share Stopped')");
}

// Set Database Path on a database in a folder of the tests' FUSE layer that answers the check's
// open of the file, then no other: the switch to the file, which opens it again, is given up after
// 5 seconds while the window goes on answering, and the program stays on its database, the INI
// file naming it. Skipped where the machine offers no FUSE.
void DatabaseFilesTest::aDatabaseWhoseShareStopsAnsweringAfterItsCheckIsNotTakenUp() {
    ProgramFixture f;
    const auto [beneath, mountPoint] = shareWithTheDatabase(f);
    std::string whyNot;
    const auto layer = fuseLayer(beneath, mountPoint, {"--hold-opens-from", "2", "VOSSMERE.MDB"}, whyNot);
    if (!layer)
        QSKIP(whyNot.c_str());
    const FuseMount& mount = *layer;
    const std::string chosen = (mountPoint / "VOSSMERE.MDB").string();
    const std::string inUse = gConn()->path();
    f.ui.answerFile(QString::fromStdString(chosen));
    const AnsweredWhileWaiting answered(f);

    f.choose("mnuDbPath");
    mount.letHeldGo();

    QVERIFY(answered.beforeAnyBox());
    QCOMPARE(f.ui.messages(), QStringList{QString::fromStdString(
                                  "Couldn't connect to the database.\n\nThe database '" + chosen +
                                  "' gave no answer for 5 seconds.\n\nChoose "
                                  "another database.")});
    QCOMPARE(status(f), QStringLiteral("Database Path was not set."));
    QCOMPARE(gConn()->path(), inUse);
    QCOMPARE(QString::fromStdString(GetPrivateString("DB_Path")), QString::fromStdString(inUse));
    f.fresh.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('After The Switch')");
}

// A backup reads the database in use with a connection of its own, and leaves the program's
// connection holding the file as it held it: no descriptor the copy opened and closed on the file
// let the connection's locks go.
void DatabaseFilesTest::aBackupLeavesTheConnectionsHoldOnItsDatabase() {
    ProgramFixture f;
    QVERIFY(heldByAConnection(f.fresh.path()));
    const fs::path target = f.fresh.folder() / "saved" / "VOSSMERE.MDB";
    fs::create_directories(target.parent_path());
    f.ui.answerFile(QString::fromStdString(target.string()));
    f.choose("mnuBackupDb");
    QCOMPARE(status(f), QStringLiteral("Database was successfully backup."));
    QVERIFY(heldByAConnection(f.fresh.path()));
}

// A backup into a folder on a share that takes no write (the tests' FUSE layer holding every
// write of the backup's temporary copy): the copy is given up after 5 seconds without headway,
// naming that folder, where the copy is written, and not the database; the backup is not saved
// and the program goes on posting with its database. Skipped where the machine offers no FUSE.
void DatabaseFilesTest::aBackupIntoAFolderThatStopsAnsweringIsGivenUp() {
    ProgramFixture f;
    const fs::path beneath = f.fresh.folder() / "beneath";
    const fs::path mountPoint = f.fresh.folder() / "mount";
    fs::create_directory(beneath);
    fs::create_directory(mountPoint);
    std::string whyNot;
    const auto layer = fuseLayer(beneath, mountPoint, {"--hold-writes", ".part-"}, whyNot);
    if (!layer)
        QSKIP(whyNot.c_str());
    const FuseMount& mount = *layer;
    const std::string target = (mountPoint / "VOSSMERE.MDB").string();
    const std::string folder = fs::canonical(mountPoint).string();

    f.ui.answerFile(QString::fromStdString(target));
    const AnsweredWhileWaiting answered(f);
    f.choose("mnuBackupDb");
    mount.letHeldGo();

    QVERIFY(answered.beforeAnyBox());
    QCOMPARE(f.ui.messages().size(), 1);
    const QString refusal = f.ui.messages().front();
    QVERIFY2(refusal.startsWith(QStringLiteral("The backup was not saved. The copy of '") +
                                QString::fromStdString(f.fresh.path()) + QStringLiteral("' to '") +
                                QString::fromStdString(target) + QStringLiteral("' failed: it ")),
             qPrintable(refusal));
    QVERIFY2(refusal.endsWith(QStringLiteral(" for 5 seconds, as '") + QString::fromStdString(folder) +
                              QStringLiteral("', where the copy is written, gave no answer. Choose another "
                                             "folder for the backup.")),
             qPrintable(refusal));
    QCOMPARE(status(f), QStringLiteral("Database was not backed up."));
    QVERIFY(!fs::exists(beneath / "VOSSMERE.MDB"));
    QVERIFY(gConn());
    f.fresh.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('After The Backup')");
}

// Stops waiting as soon as the restore's waiting window shows, as the user presses its button, and
// keeps what it said.
class StopWaitingWhenShown : public QObject {
public:
    QString said;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QProgressDialog*>(watched);
        if (event->type() == QEvent::Show && window &&
            window->objectName() == QStringLiteral("restoreFlushWait") && said.isEmpty()) {
            said = window->labelText();
            QMetaObject::invokeMethod(window, &QProgressDialog::cancel, Qt::QueuedConnection);
        }
        return false;
    }
};

// The program works on a database in a folder of a FUSE mount whose disk never ends a flush of the
// restore's copy. Restore Database through the menu shows a window saying what it waits for; the
// user stops waiting, the restore is refused saying so, and the program goes on with its database
// as it was. Skipped where the machine offers no FUSE.
void DatabaseFilesTest::aRestoreWhoseDiskDoesNotFlushCanBeStopped() {
    ProgramFixture f;
    const fs::path beneath = f.fresh.folder() / "beneath";
    const fs::path mountPoint = f.fresh.folder() / "mount";
    const fs::path copy = f.fresh.folder() / "saved" / "VOSSMERE.MDB";
    fs::create_directory(beneath);
    fs::create_directory(mountPoint);
    fs::create_directories(copy.parent_path());
    f.fresh.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('In The Copy')");
    backupDatabase(f.fresh.conn(), copy.string());
    f.fresh.exec("DELETE FROM tblCompany WHERE [Company Name] = 'In The Copy'");
    backupDatabase(f.fresh.conn(), (beneath / "VOSSMERE.MDB").string());
    std::string whyNot;
    const auto layer = fuseLayer(beneath, mountPoint, {"--hold-flushes", ".part-"}, whyNot);
    if (!layer)
        QSKIP(whyNot.c_str());
    const FuseMount& mount = *layer;
    const std::string live = (mountPoint / "VOSSMERE.MDB").string();
    ShellFixture::store(QStringLiteral("CompanyId"), QString::number(f.company));
    ShellFixture::store(QStringLiteral("CompanyName"), QString::fromLatin1(kCompanyName));
    f.ui.answerFile(QString::fromStdString(live));
    f.choose("mnuDbPath");
    QCOMPARE(status(f), QStringLiteral("Database Path was successfully set."));
    const std::string before = bytesOf(beneath / "VOSSMERE.MDB");

    StopWaitingWhenShown user;
    qApp->installEventFilter(&user);
    f.ui.clear();
    f.ui.answerFile(QString::fromStdString(copy.string()));
    f.ui.answerMessage(MsgResult::Yes);
    f.choose("mnuRestoreDb");
    qApp->removeEventFilter(&user);
    mount.letHeldGo();

    const QString folder = QString::fromStdString(fs::canonical(mountPoint).string());
    QCOMPARE(user.said, QStringLiteral("Waiting for the disk of '") + folder +
                            QStringLiteral("' to write the restored copy. The database in use stays as it "
                                           "was until then; Stop waiting keeps it so."));
    QCOMPARE(f.ui.messages().size(), 2); // the question, then the refusal
    QVERIFY2(
        f.ui.messages().back().contains(QStringLiteral("failed: it was stopped while '") + folder +
                                        QStringLiteral("', where the copy is written, had not yet written "
                                                       "it to its disk. The database in use is as it was.")),
        qPrintable(f.ui.messages().back()));
    QCOMPARE(status(f), QStringLiteral("Database was not restored."));
    QVERIFY(bytesOf(beneath / "VOSSMERE.MDB") == before);
    QCOMPARE(gConn()->path(), live);
    QCOMPARE(f.fresh.value("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'In The Copy'").toInt64(),
             std::int64_t(0));
}

void DatabaseFilesTest::aCopyWithAJournalBesideItIsNotRestored_data() {
    QTest::addColumn<bool>("foreign"); // the journal was written for another database
    QTest::newRow("its own unfinished write") << false;
    QTest::newRow("another database's journal") << true;
}

// A copy chosen for a restore with a hot rollback journal beside it, of its own write that a
// program was killed in the middle of or of another database whose name it took, is refused in
// words, and neither the copy nor the journal is written: rolling its write back would write both,
// and another database's journal is no part of it. The database in use stays as it was.
void DatabaseFilesTest::aCopyWithAJournalBesideItIsNotRestored() {
    QFETCH(bool, foreign);
    ProgramFixture f;
    const fs::path copy = f.fresh.folder() / "saved" / "VOSSMERE.MDB";
    fs::create_directories(copy.parent_path());
    backupDatabase(f.fresh.conn(), copy.string());
    if (foreign) {
        const fs::path another = f.fresh.folder() / "another.mdb";
        backupDatabase(f.fresh.conn(), another.string());
        alterDatabase(another, "UPDATE tblCompany SET [Company Name] = 'Other ' || [Company Name]");
        QVERIFY(leaveJournalOfAnotherDatabase(copy, f.fresh.folder() / "renamed.mdb", another));
    } else {
        QVERIFY(leaveInterruptedWrite(copy.string(), kUncommittedCompanies));
    }
    const std::string bytes = bytesOf(copy);
    const std::string journal = bytesOf(copy.string() + "-journal");
    const std::int64_t companies = f.fresh.value("SELECT count(*) FROM tblCompany").toInt64();
    f.fresh.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('Entered After The Copy')");

    f.ui.answerFile(QString::fromStdString(copy.string()));
    f.choose("mnuRestoreDb");

    const std::string j = copy.string() + "-journal";
    const QString cause = QString::fromStdString(
        foreign
            ? "the rollback journal '" + j +
                  "' beside it was left by a write to another database, which SQLite would play back into it"
            : "a program was ended in the middle of writing it: its rollback journal '" + j +
                  "' lies beside it, and a restore writes neither the copy it restores nor that journal, as "
                  "undoing the write would");
    QCOMPARE(f.ui.messages(),
             QStringList{QStringLiteral("The file ") + QString::fromStdString(copy.string()) +
                         QStringLiteral(" cannot be restored: ") + cause +
                         QStringLiteral(". Choose another backup to restore.")});
    QVERIFY(bytesOf(copy) == bytes);
    QVERIFY(bytesOf(j) == journal);
    QVERIFY(gConn());
    QCOMPARE(f.fresh.value("SELECT count(*) FROM tblCompany").toInt64(), companies + 1);
}

// A copy rewritten beneath the restore while it is copied (a program beneath a network mount,
// which the restore's locks do not reach, puts the bytes of a later state in place three quarters
// of the way) is refused in an error box that names it; the database in use stays as it was and
// the program goes on with it.
void DatabaseFilesTest::aRestoreFromACopyRewrittenBeneathItIsRefused() {
    ProgramFixture f;
    const fs::path saved = f.fresh.folder() / "saved";
    fs::create_directory(saved);
    const fs::path copy = saved / "VOSSMERE.MDB";
    const fs::path later = f.fresh.folder() / "later.mdb";
    {
        Transaction tx(f.fresh.conn());
        for (int i = 0; i < 300; ++i)
            f.fresh.conn().execute("INSERT INTO tblCompany ([Company Name]) VALUES (?)",
                                   {Variant("A" + std::to_string(1000 + i) + std::string(900, 'a'))});
        tx.commit();
    }
    backupDatabase(f.fresh.conn(), copy.string());
    backupDatabase(f.fresh.conn(), later.string());
    {
        auto conn = Connection::open(later.string());
        conn->execute("UPDATE tblCompany SET [Company Name] = 'B' || substr([Company Name], 2, 4) || "
                      "replace(substr([Company Name], 6), 'a', 'b') WHERE length([Company Name]) = 905");
        conn->execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const std::string laterBytes = bytesOf(later);
    QCOMPARE(laterBytes.size(), static_cast<std::size_t>(fs::file_size(copy)));
    f.fresh.exec("INSERT INTO tblCompany ([Company Name]) VALUES ('Live Only')");
    bool rewritten = false;
    databaseCopyObserver() = [&](int copied, int total) {
        if (rewritten || copied * 4 < total * 3)
            return;
        rewritten = true;
        const int fd = ::open(copy.c_str(), O_WRONLY);
        if (fd >= 0) {
            (void)!::pwrite(fd, laterBytes.data(), laterBytes.size(), 0);
            ::close(fd);
        }
    };
    f.ui.answerFile(QString::fromStdString(copy.string()));
    f.ui.answerMessage(MsgResult::Yes);
    f.choose("mnuRestoreDb");
    databaseCopyObserver() = nullptr;

    QVERIFY(rewritten);
    QCOMPARE(f.ui.messages().size(), 2); // the question, then the refusal
    const QString refusal = f.ui.messages().back();
    QVERIFY2(refusal.contains(QStringLiteral("'") + QString::fromStdString(copy.string()) +
                              QStringLiteral("' changed while it was read")),
             qPrintable(refusal));
    QVERIFY(status(f) != QStringLiteral("Database was successfully restored."));
    QCOMPARE(f.fresh.value("SELECT count(*) FROM tblCompany WHERE [Company Name] = 'Live Only'").toInt64(),
             std::int64_t(1));
}

// A copy another program keeps locked while it writes it is refused before the question with
// the cause, that it is locked by another program: not "no answer", not "no database of this
// program". The database in use stays.
void DatabaseFilesTest::aRestoreFromACopyAnotherProgramKeepsLockedSaysSo() {
    ProgramFixture f;
    const fs::path saved = f.fresh.folder() / "saved";
    fs::create_directory(saved);
    const fs::path copy = saved / "VOSSMERE.MDB";
    backupDatabase(f.fresh.conn(), copy.string());
    OtherProcess writer([&] {
        sqlite3* db = nullptr;
        return sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
               sqlite3_exec(db,
                            "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; "
                            "INSERT INTO tblCompany ([Company Name]) VALUES ('Being Written')",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    QVERIFY(writer.holding());
    f.ui.answerFile(QString::fromStdString(copy.string()));
    f.choose("mnuRestoreDb");

    QCOMPARE(f.ui.messages(),
             QStringList{QStringLiteral("The file ") + QString::fromStdString(copy.string()) +
                         QStringLiteral(" cannot be restored: it is locked by another program, which is "
                                        "writing it. Choose another backup to restore.")});
    QVERIFY(gConn());
    writer.end();
}

} // namespace qel::test
