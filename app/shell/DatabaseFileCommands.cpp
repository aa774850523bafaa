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
#include "server/data/WatchedWork.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace qel {
namespace {

const QString kFilter = QStringLiteral("Database Files (*.MDB)");
const QString kNameRule = QStringLiteral("File name must be ") + kDatabaseFileName;

// What the user can do once a command refused the file chosen.
const QString kAnotherFolder = QStringLiteral(" Choose another folder for the backup.");
const QString kAnotherBackup = QStringLiteral(" Choose another backup to restore.");
const QString kAnotherDatabase = QStringLiteral(" Choose another database.");

// The dialogs start in the user's home folder, this platform's counterpart of the system drive,
// and complete a name typed without an extension with ".mdb".
FileDialogRequest request(const QString& title, const QString& fileName = {}) {
    return {title, QDir::homePath(), fileName, kFilter, QStringLiteral("mdb")};
}

// A path as the commands' messages quote it: a long one shortened in the middle.
QString shown(const QString& path) {
    return QString::fromStdString(shortenedPath(path.toStdString()));
}

// A failure's cause as a sentence of a message: ending in a full stop.
QString sentence(const QString& cause) {
    const QString text = cause.trimmed();
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

// What the window does while a command waits for work on a file on a thread of its own: it goes
// on painting and answering the window system, and takes no input that could start other work
// meanwhile.
void keepAnswering() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Runs `check`, which looks at files a share may hold, on a thread of its own while the window
// goes on answering; nothing when it got no answer for 5 seconds (the thread is left to end on
// its own, so `check` holds everything it uses by value).
template <class Found> std::optional<Found> watchedCheck(std::function<Found()> check) {
    auto found = std::make_shared<std::optional<Found>>();
    if (!runWatched([found, check = std::move(check)](const Headway&) { *found = check(); }, keepAnswering))
        return std::nullopt;
    return std::move(*found);
}

// " gave no answer for 5 seconds", the end of what a command says of a file that did not answer.
QString noAnswer() {
    return QStringLiteral("gave no answer for ") + QString::number(kLongestWithoutAnswer.count()) +
           QStringLiteral(" seconds");
}

// A command's file dialog: asked again after each refusal, in the folder of the file refused (the
// nearest folder that is there, when the file's is not), until the user takes a file or cancels.
class FileChoice {
public:
    FileChoice(FileDialogRequest request, bool save, QString title)
        : request_(std::move(request)), save_(save), title_(std::move(title)) {}

    // The file the user chooses next; empty on Cancel.
    QString next() { return save_ ? ui().saveFileName(request_) : ui().openFileName(request_); }

    // Whether a file refused gave an answer: the folder of one that gave none, on a share that
    // stopped answering, is not looked at again.
    enum class Answered { Yes, No };

    // Tells the user, in a box with the command's title, why `file` is not taken; the next dialog
    // starts in its folder.
    void refuse(const QString& file, const QString& why, Answered answered = Answered::Yes) {
        ui().messageBox(why, MsgButtons::Ok, MsgIcon::Critical, title_);
        refused_ = true;
        if (answered == Answered::Yes)
            again(file);
        else
            request_.folder = QFileInfo(file).absolutePath();
    }
    // The next dialog starts in the folder of `file`, which the user passed over (looked for on a
    // thread of its own: the folder as named when it gives no answer).
    void again(const QString& file) {
        const QString named = QFileInfo(file).absolutePath();
        request_.folder =
            watchedCheck<QString>([named] {
                QString folder = named;
                for (QString up = QFileInfo(folder).absolutePath();
                     !QFileInfo(folder).isDir() && up != folder; up = QFileInfo(folder).absolutePath())
                    folder = up;
                return folder;
            }).value_or(named);
    }
    // Whether a file was refused: a command cancelled after a refusal says it did not do its work.
    bool refusedAny() const { return refused_; }
    const QString& title() const { return title_; }

private:
    FileDialogRequest request_;
    bool save_;
    QString title_;
    bool refused_ = false;
};

// Asks before the copy at `source`, last written at `saved`, replaces the database in use; No,
// the default, keeps it.
bool replaceConfirmed(const QString& source, const QDateTime& saved) {
    return ui().messageBox(QStringLiteral("Replace the database in use with the copy '") + shown(source) +
                               QStringLiteral("' saved ") +
                               saved.toString(QStringLiteral("M/d/yyyy h:mm:ss AP")) +
                               QStringLiteral("? What was entered after that copy was made will be lost."),
                           MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Restore Database"),
                           MsgResult::No) == MsgResult::Yes;
}

// The database file the program is connected to; empty without a connection.
std::string connectedPath() {
    const std::shared_ptr<Connection> conn = gConn();
    return conn ? conn->path() : std::string();
}

// True when `path` is the database file at `live`, or at `connected` (the one the program is
// connected to), by any name (a symbolic or hard link, another spelling).
bool isDatabaseInUse(const std::string& path, const std::string& live, const std::string& connected) {
    const auto same = [&](const std::string& other) {
        std::error_code ec;
        return !other.empty() && std::filesystem::equivalent(path, other, ec) && !ec;
    };
    return same(live) || same(connected);
}

// Why the folder of `target` (of the file it names, when it is a symbolic link) takes no backup,
// as a sentence: it is not there, is no folder, or takes no new file (a read-only disk, a folder
// the user may not write in). Nothing when it may.
std::optional<QString> backupFolderProblem(const QString& target) {
    const QFileInfo file(target);
    const QString folder =
        QFileInfo(file.isSymLink() && file.exists() ? file.canonicalFilePath() : target).absolutePath();
    const QFileInfo info(folder);
    QString why;
    if (!info.exists())
        why = QStringLiteral("it does not exist");
    else if (!info.isDir())
        why = QStringLiteral("it is no folder");
    else if (::access(folder.toUtf8().constData(), W_OK | X_OK) != 0) {
        const int cause = errno;
        why = cause == EROFS ? QStringLiteral("it is on a read-only disk")
                             : QStringLiteral("it takes no new file (") +
                                   QString::fromLocal8Bit(std::strerror(cause)) + QLatin1Char(')');
    }
    if (why.isEmpty())
        return std::nullopt;
    return QStringLiteral("The backup cannot be saved in the folder ") + shown(folder) +
           QStringLiteral(": ") + why + QLatin1Char('.');
}

// Asks before the backup replaces the file at `target`; No, the default, keeps it.
bool replaceFileConfirmed(const QString& target) {
    return ui().messageBox(QStringLiteral("The file ") + shown(target) +
                               QStringLiteral(" already exists. Do you want to replace it with the backup?"),
                           MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Backup Database"),
                           MsgResult::No) == MsgResult::Yes;
}

// The window a restore shows while the disk of the database's folder writes the copy, which a slow
// disk may take long over: it says what the restore waits for and offers to stop waiting, which
// leaves the database in use as it was. Shown, modal to the main window, from the first wait on;
// the window goes on answering meanwhile.
class FlushWaitWindow {
    static constexpr int kFlushWaitTextWidth = 420;

public:
    // The restore's FlushWait: true while the user waits.
    bool operator()(const std::string& folder) {
        if (!dialog_) {
            dialog_ = std::make_unique<QProgressDialog>(MdiMain::instance());
            // A long folder's name wraps rather than widens the window past the screen.
            auto* label = new QLabel(dialog_.get());
            label->setWordWrap(true);
            label->setMinimumWidth(kFlushWaitTextWidth);
            dialog_->setLabel(label);
            dialog_->setLabelText(
                QStringLiteral("Waiting for the disk of '") + shown(QString::fromStdString(folder)) +
                QStringLiteral("' to write the restored copy. The database in use stays as it "
                               "was until then; Stop waiting keeps it so."));
            dialog_->setCancelButtonText(QStringLiteral("Stop waiting"));
            dialog_->setRange(0, 0);
            dialog_->setObjectName(QStringLiteral("restoreFlushWait"));
            dialog_->setWindowTitle(QStringLiteral("Restore Database"));
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setMinimumDuration(0);
            dialog_->setAutoReset(false);
            dialog_->setAutoClose(false);
            dialog_->show();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return !dialog_->wasCanceled();
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace

bool isDatabaseFileName(const QString& path) {
    return QFileInfo(path).fileName().toUpper() == kDatabaseFileName;
}

CopyProgress& databaseCopyObserver() {
    static CopyProgress observer;
    return observer;
}

void BackupDatabase() {
    // The dialog does not ask itself before it names an existing file: the command first refuses
    // what it cannot take (the database in use among it), then asks.
    FileDialogRequest asked = request(QStringLiteral("Select where to Save the Database"), kDatabaseFileName);
    asked.confirmOverwrite = false;
    FileChoice choice(asked, true, QStringLiteral("Backup Database"));
    // The database file the INI file names, for telling it apart from a copy; unread (empty)
    // when the INI file cannot be read, the connection's own file being compared all the same.
    std::string live;
    runOrReport([&] { live = iniDatabasePath(); }, [](const ErrorInfo&) {});
    // Only a copy of this name can be restored or chosen as the database; the database in use is
    // no place for its own copy, nor a folder that takes no new file. Looked at on a thread of its
    // own: the folder may be on a share that stops answering.
    struct Looked {
        std::optional<QString> refusal;
        bool exists = false; // a file of the name is there
    };
    const auto look = [live, connected = connectedPath()](const QString& chosen) -> Looked {
        if (isDatabaseInUse(chosen.toStdString(), live, connected))
            return {QStringLiteral("The file ") + shown(chosen) +
                        QStringLiteral(" is the database in use, and cannot take its own backup.") +
                        kAnotherFolder,
                    true};
        if (const auto problem = backupFolderProblem(chosen))
            return {*problem + kAnotherFolder, false};
        return {std::nullopt, QFileInfo::exists(chosen)};
    };
    for (QString target = choice.next(); !target.isEmpty(); target = choice.next()) {
        if (!isDatabaseFileName(target)) {
            choice.refuse(target, kNameRule);
            continue;
        }
        const std::optional<Looked> looked = watchedCheck<Looked>([look, target] { return look(target); });
        if (!looked) {
            choice.refuse(target,
                          QStringLiteral("The backup cannot be saved in the folder ") +
                              shown(QFileInfo(target).absolutePath()) + QStringLiteral(": it ") + noAnswer() +
                              QLatin1Char('.') + kAnotherFolder,
                          FileChoice::Answered::No);
            continue;
        }
        if (looked->refusal) {
            choice.refuse(target, *looked->refusal);
            continue;
        }
        // No keeps the file and offers the dialog again, as a dialog's own question does.
        if (looked->exists && !replaceFileConfirmed(target)) {
            choice.again(target);
            continue;
        }
        std::optional<QString> failure;
        runOrReport(
            [&] {
                // Read by a connection of the copy's own, on a thread of its own, so that a database
                // or a folder on a share that stops answering holds the window no more than the
                // copy's limits; the program's connection stays as it is.
                const std::shared_ptr<Connection> conn = gConn();
                copyDatabaseFile(conn ? conn->path() : iniDatabasePath(), target.toStdString(),
                                 databaseCopyObserver(), keepAnswering);
            },
            [&](const ErrorInfo& error) {
                failure = QStringLiteral("The backup was not saved. ") + sentence(error.description) +
                          kAnotherFolder;
            });
        if (!failure) {
            DisplayMsg(QStringLiteral("Database was successfully backup."));
            return;
        }
        choice.refuse(target, *failure);
    }
    if (choice.refusedAny())
        DisplayMsg(QStringLiteral("Database was not backed up."), kRed);
}

void RestoreDatabase() {
    FileChoice choice(request(QStringLiteral("Select Database to Restore")), false,
                      QStringLiteral("Restore Database"));
    using Answered = FileChoice::Answered;
    const auto refuse = [&](const QString& file, const QString& why, Answered answered = Answered::Yes) {
        choice.refuse(file, why, answered);
    };
    for (QString source = choice.next(); !source.isEmpty(); source = choice.next()) {
        if (!isDatabaseFileName(source)) {
            refuse(source, kNameRule);
            continue;
        }
        // A named pipe or a device is told apart without opening it, which could wait for ever.
        const std::string sourcePath = source.toStdString();
        const auto notAFile =
            watchedCheck<std::optional<std::string>>([sourcePath] { return notARegularFile(sourcePath); });
        if (!notAFile || *notAFile) {
            refuse(source,
                   QStringLiteral("The file ") + shown(source) + QStringLiteral(" cannot be restored: ") +
                       (notAFile ? sentence(QString::fromStdString(**notAFile))
                                 : QStringLiteral("it ") + noAnswer() + QLatin1Char('.')) +
                       kAnotherBackup,
                   notAFile ? Answered::Yes : Answered::No);
            continue;
        }
        std::string live;
        if (!runOrReport([&] { live = iniDatabasePath(); },
                         [&](const ErrorInfo& error) {
                             ui().messageBox(QStringLiteral("There is no database to restore the copy to: ") +
                                                 sentence(error.description) +
                                                 QStringLiteral(" Use menu File\\Set Database Path first."),
                                             MsgButtons::Ok, MsgIcon::Critical, choice.title());
                         })) {
            DisplayMsg(QStringLiteral("Database was not restored."), kRed);
            return;
        }
        // The database in use, by whatever name, is no copy to put in its own place.
        const auto inUse = watchedCheck<bool>([sourcePath, live, connected = connectedPath()] {
            return isDatabaseInUse(sourcePath, live, connected);
        });
        if (!inUse) {
            refuse(source,
                   QStringLiteral("The file ") + shown(source) + QStringLiteral(" cannot be restored: it ") +
                       noAnswer() + QLatin1Char('.') + kAnotherBackup,
                   Answered::No);
            continue;
        }
        if (*inUse) {
            refuse(source, QStringLiteral("The file ") + shown(source) +
                               QStringLiteral(" is the database in use, and cannot be restored over itself. "
                                              "Choose a backup of the database."));
            continue;
        }
        // Read as the restore reads it, which needs no write permission on a copy nothing is left
        // beside.
        if (const auto problem = restoreSourceProblem(sourcePath, keepAnswering)) {
            const QString cause = QString::fromStdString(problem->cause);
            refuse(source,
                   QStringLiteral("The file ") + shown(source) +
                       (problem->kind == RestoreSourceProblem::Kind::Foreign
                            ? QStringLiteral(" is not a database of this program: ")
                            : QStringLiteral(" cannot be restored: ")) +
                       sentence(cause) + kAnotherBackup,
                   problem->kind == RestoreSourceProblem::Kind::NoAnswer ? Answered::No : Answered::Yes);
            continue;
        }
        const auto saved = watchedCheck<QDateTime>([source] { return QFileInfo(source).lastModified(); });
        if (!saved) {
            refuse(source,
                   QStringLiteral("The file ") + shown(source) + QStringLiteral(" cannot be restored: it ") +
                       noAnswer() + QLatin1Char('.') + kAnotherBackup,
                   Answered::No);
            continue;
        }
        if (!replaceConfirmed(source, *saved))
            return;

        db().Disconnect();
        std::optional<QString> failure;
        runOrReport(
            [&] {
                FlushWaitWindow waiting;
                restoreDatabase(sourcePath, live, databaseCopyObserver(), std::ref(waiting), keepAnswering);
            },
            [&](const ErrorInfo& error) { failure = sentence(error.description); });
        // The program goes on with the database file, restored or as it was.
        const bool reconnected = runOrReport(
            [&] { db().dbConn(live); },
            [&](const ErrorInfo& error) {
                ui().messageBox(
                    QStringLiteral("Couldn't connect to the database. Use menu File\\Set Database Path\n\n") +
                        error.description,
                    MsgButtons::Ok, MsgIcon::Critical, choice.title());
            });
        if (!reconnected) {
            DisplayMsg(QStringLiteral("Database was not restored."), kRed);
            return;
        }
        if (!failure) {
            DisplayMsg(QStringLiteral("Database was successfully restored."));
            return;
        }
        refuse(source,
               QStringLiteral("The database was not restored: ") + *failure +
                   QStringLiteral(" The database in use is as it was. Mend the cause and restore again, "
                                  "or choose another backup."));
    }
    if (choice.refusedAny())
        DisplayMsg(QStringLiteral("Database was not restored."), kRed);
}

void SetDatabasePath() {
    FileChoice choice(request(QStringLiteral("Select Database Path")), false,
                      QStringLiteral("Set Database Path"));
    for (QString path = choice.next(); !path.isEmpty(); path = choice.next()) {
        if (!isDatabaseFileName(path)) {
            choice.refuse(path, kNameRule);
            continue;
        }
        // Every database the program works on can be restored.
        const std::string chosen = path.toStdString();
        const auto tooLong =
            watchedCheck<std::optional<std::string>>([chosen] { return tooLongToRestore(chosen); });
        if (!tooLong) {
            choice.refuse(path,
                          QStringLiteral("The database '") + shown(path) + QStringLiteral("' ") + noAnswer() +
                              QLatin1Char('.') + kAnotherDatabase,
                          FileChoice::Answered::No);
            continue;
        }
        if (const auto& cause = *tooLong) {
            choice.refuse(path, QStringLiteral("The database ") + shown(path) +
                                    QStringLiteral(" cannot be used: ") +
                                    sentence(QString::fromStdString(*cause)) + kAnotherDatabase);
            continue;
        }
        // A damaged database is refused before the program writes into it; one that is no
        // database at all fails to connect below. The check is given up on a file that stops
        // answering. A journal of another database is set aside, never played back into this one.
        const DatabasePathCheck check = checkDatabasePath(chosen, keepAnswering);
        if (check.setAside)
            ui().messageBox(QString::fromStdString(*check.setAside), MsgButtons::Ok, MsgIcon::Exclamation,
                            choice.title());
        if (check.refusal) {
            choice.refuse(path, sentence(QString::fromStdString(*check.refusal)) + kAnotherDatabase);
            continue;
        }

        const std::string previousPath = GetPrivateString("DB_Path");
        if (!runOrReport([&] { writeIniValue("Data", "DB_Path", path.toStdString()); },
                         [&](const ErrorInfo& error) {
                             ui().messageBox(QStringLiteral("The database path cannot be kept for the next "
                                                            "run: ") +
                                                 sentence(error.description) +
                                                 QStringLiteral(" The database in use stays."),
                                             MsgButtons::Ok, MsgIcon::Critical, choice.title());
                         })) {
            DisplayMsg(QStringLiteral("Database Path was not set."), kRed);
            return;
        }
        std::optional<QString> refused;
        const bool connected = connectToIniDatabase(
            [&](const QString& cause) {
                // The user has just used this command: the message says why the file is refused,
                // not which command to use.
                refused = QStringLiteral("Couldn't connect to the database.\n\n") + cause +
                          QStringLiteral("\n\nChoose another database.");
            },
            keepAnswering);
        if (!connected) {
            // The connection in use is kept; the INI file names that database again, for the next
            // run.
            runOrReport(
                [&] { writeIniValue("Data", "DB_Path", previousPath); },
                [&](const ErrorInfo& error) {
                    ui().messageBox(
                        QStringLiteral("The database in use stays, but the next run may not find it: ") +
                            sentence(error.description),
                        MsgButtons::Ok, MsgIcon::Critical, choice.title());
                });
            choice.refuse(path, refused.value_or(QStringLiteral("Couldn't connect to the database.")));
            continue;
        }
        runWithErrorBox(QStringLiteral("Error in SetDatabasePath "), [] {
            GetLastCompany();
            ShowStartUpWindows();
        });
        DisplayMsg(QStringLiteral("Database Path was successfully set."));
        return;
    }
    if (choice.refusedAny())
        DisplayMsg(QStringLiteral("Database Path was not set."), kRed);
}

} // namespace qel
