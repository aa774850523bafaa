// The database file commands of the File menu.
#include "app/shell/DatabaseFileCommands.h"

#include "app/shell/ErrorBox.h"
#include "app/shell/MdiMain.h"
#include "app/shell/Startup.h"
#include "app/shell/UiServices.h"
#include "common/IniFile.h"
#include "common/RegularFile.h"
#include "common/Text.h"
#include "server/data/Database.h"
#include "server/data/DatabaseFile.h"
#include "server/data/Db.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <optional>

namespace qel {
namespace {

const QString kFilter = QStringLiteral("Database Files (*.MDB)");
const QString kNameRule = QStringLiteral("File name must be ") + kDatabaseFileName;

// The dialogs start in the user's home folder, this platform's counterpart of the system drive,
// and complete a name typed without an extension with ".mdb".
FileDialogRequest request(const QString& title, const QString& fileName = {}) {
    return {title, QDir::homePath(), fileName, kFilter, QStringLiteral("mdb")};
}

// A path as the commands' messages quote it: a long one shortened in the middle.
QString shown(const QString& path) {
    return QString::fromStdString(shortenedPath(path.toStdString()));
}

// Asks before the copy at `source` replaces the database in use; No, the default, keeps it.
bool replaceConfirmed(const QString& source) {
    const QString saved = QFileInfo(source).lastModified().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    return ui().messageBox(QStringLiteral("Replace the database in use with the copy '") + shown(source) +
                               QStringLiteral("' saved ") + saved +
                               QStringLiteral("? What was entered after that copy was made will be lost."),
                           MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Restore Database"),
                           MsgResult::No) == MsgResult::Yes;
}

// True when `path` is the database file at `live`, or the one the program is connected to, by
// any name (a symbolic or hard link, another spelling).
bool isDatabaseInUse(const std::string& path, const std::string& live) {
    const auto same = [&](const std::string& other) {
        std::error_code ec;
        return !other.empty() && std::filesystem::equivalent(path, other, ec) && !ec;
    };
    return same(live) || (gConn() && same(gConn()->path()));
}

} // namespace

bool isDatabaseFileName(const QString& path) {
    return QFileInfo(path).fileName().toUpper() == kDatabaseFileName;
}

CopyProgress& databaseCopyObserver() {
    static CopyProgress observer;
    return observer;
}

void BackupDatabase() {
    FileDialogRequest asked = request(QStringLiteral("Select where to Save the Database"), kDatabaseFileName);
    QString target = ui().saveFileName(asked);
    // The database file the INI file names, for telling it apart from a copy; unread (empty)
    // when the INI file cannot be read, the connection's own file being compared all the same.
    std::string live;
    runOrReport([&] { live = iniDatabasePath(); }, [](const ErrorInfo&) {});
    // Only a copy of this name can be restored or chosen as the database, and the database in use
    // is no place for its own copy: either is refused in words and the dialog offered again in
    // the folder chosen, until Cancel.
    const auto refusal = [&](const QString& chosen) -> std::optional<QString> {
        if (!isDatabaseFileName(chosen))
            return kNameRule;
        if (isDatabaseInUse(chosen.toStdString(), live))
            return QStringLiteral("The file ") + shown(chosen) +
                   QStringLiteral(" is the database in use, and cannot take its own backup. Choose "
                                  "another folder for the backup.");
        return std::nullopt;
    };
    while (!target.isEmpty()) {
        const std::optional<QString> refused = refusal(target);
        if (!refused)
            break;
        ui().messageBox(*refused, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Backup Database"));
        asked.folder = QFileInfo(target).absolutePath();
        target = ui().saveFileName(asked);
    }
    if (target.isEmpty())
        return;
    const bool copied = runWithErrorBox(QStringLiteral("Error in BackupDatabase "), [&] {
        if (!backupConnectedDatabase(target.toStdString(), databaseCopyObserver()))
            copyDatabaseFile(iniDatabasePath(), target.toStdString(), databaseCopyObserver());
    });
    if (!copied)
        return;
    DisplayMsg(QStringLiteral("Database was successfully backup."));
}

void RestoreDatabase() {
    const QString title = QStringLiteral("Restore Database");
    const QString lead = QStringLiteral("Error in RestoreDatabase ");
    const QString source = ui().openFileName(request(QStringLiteral("Select Database to Restore")));
    if (source.isEmpty())
        return;
    if (!isDatabaseFileName(source)) {
        ui().messageBox(kNameRule, MsgButtons::Ok, MsgIcon::Critical, title);
        return;
    }
    // A named pipe or a device is told apart without opening it, which could wait for ever.
    if (const auto cause = notARegularFile(source.toStdString())) {
        ui().messageBox(QStringLiteral("The file ") + shown(source) +
                            QStringLiteral(" cannot be restored: ") + QString::fromStdString(*cause) +
                            QStringLiteral("."),
                        MsgButtons::Ok, MsgIcon::Critical, title);
        return;
    }
    std::string live;
    if (!runWithErrorBox(lead, [&] { live = iniDatabasePath(); }))
        return;
    // The database in use, by whatever name, is no copy to put in its own place.
    if (isDatabaseInUse(source.toStdString(), live)) {
        ui().messageBox(QStringLiteral("The file ") + shown(source) +
                            QStringLiteral(" is the database in use, and cannot be restored over itself. "
                                           "Choose a backup of the database."),
                        MsgButtons::Ok, MsgIcon::Critical, title);
        return;
    }
    // Read as the restore reads it, which needs no write permission on a copy nothing is left
    // beside.
    if (const auto problem = restoreSourceProblem(source.toStdString())) {
        const QString cause = QString::fromStdString(problem->cause);
        ui().messageBox(QStringLiteral("The file ") + shown(source) +
                            (problem->kind == RestoreSourceProblem::Kind::Foreign
                                 ? QStringLiteral(" is not a database of this program: ") + cause
                                 : QStringLiteral(" cannot be restored: ") + cause) +
                            QStringLiteral("."),
                        MsgButtons::Ok, MsgIcon::Critical, title);
        return;
    }
    if (!replaceConfirmed(source))
        return;

    db().Disconnect();
    bool restored =
        runWithErrorBox(lead, [&] { restoreDatabase(source.toStdString(), live, databaseCopyObserver()); });
    // The program goes on with the database file, restored or as it was.
    if (!runWithErrorBox(lead, [&] { db().dbConn(live); }))
        restored = false;
    if (restored)
        DisplayMsg(QStringLiteral("Database was successfully restored."));
}

void SetDatabasePath() {
    const QString lead = QStringLiteral("Error in SetDatabasePath ");
    const QString path = ui().openFileName(request(QStringLiteral("Select Database Path")));
    if (path.isEmpty())
        return;
    if (!isDatabaseFileName(path)) {
        ui().messageBox(kNameRule, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Set Database Path"));
        return;
    }
    // Every database the program works on can be restored.
    if (const auto cause = tooLongToRestore(path.toStdString())) {
        ui().messageBox(QStringLiteral("The database ") + shown(path) + QStringLiteral(" cannot be used: ") +
                            QString::fromStdString(*cause) + QStringLiteral("."),
                        MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Set Database Path"));
        DisplayMsg(QStringLiteral("Database Path was not set."), kRed);
        return;
    }
    // A damaged database is refused before the program writes into it; one that is no database
    // at all fails to connect below.
    if (!runWithErrorBox(lead, [&] {
            rollBackInterruptedWrite(path.toStdString());
            refuseDamagedDatabase(path.toStdString());
        })) {
        DisplayMsg(QStringLiteral("Database Path was not set."), kRed);
        return;
    }

    const std::string previousPath = GetPrivateString("DB_Path");
    if (!runWithErrorBox(lead, [&] { writeIniValue("Data", "DB_Path", path.toStdString()); }))
        return;
    const bool connected = connectToIniDatabase([&](const QString& cause) {
        // The user has just used this command: the message says why the file is refused, not
        // which command to use.
        ui().messageBox(QStringLiteral("Couldn't connect to the database.\n\n") + cause, MsgButtons::Ok,
                        MsgIcon::Critical, QStringLiteral("Set Database Path"));
    });
    if (!connected) {
        // The connection in use is kept; the INI file names that database again, for the next
        // run.
        runWithErrorBox(lead, [&] { writeIniValue("Data", "DB_Path", previousPath); });
        DisplayMsg(QStringLiteral("Database Path was not set."), kRed);
        return;
    }
    runWithErrorBox(lead, [] {
        GetLastCompany();
        ShowStartUpWindows();
    });
    DisplayMsg(QStringLiteral("Database Path was successfully set."));
}

} // namespace qel
