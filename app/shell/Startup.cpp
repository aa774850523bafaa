// Start-up steps, the start-up switches of tblDefaults and the saving of the last company.
#include "app/shell/Startup.h"

#include "app/shell/AppInfo.h"
#include "app/shell/ErrorBox.h"
#include "app/shell/FrmCompany.h"
#include "app/shell/FrmSplash.h"
#include "app/shell/MaintenanceServices.h"
#include "app/shell/MdiMain.h"
#include "app/shell/ProgramServices.h"
#include "app/shell/ProgramState.h"
#include "app/shell/Subsystems.h"
#include "app/shell/UiServices.h"
#include "app/shell/UserSettings.h"
#include "common/IniFile.h"
#include "common/ServerError.h"
#include "common/SqlLiteral.h"
#include "server/data/Database.h"
#include "server/data/DatabaseFile.h"
#include "server/data/Db.h"

#include <QCoreApplication>
#include <QDialog>

namespace qel {
namespace {

const QString kSettings = QStringLiteral("Settings");

bool readSwitch(const char* column, const QString& procedure) {
    bool on = false;
    runWithErrorBox(
        QStringLiteral("Error in ") + procedure + QStringLiteral(" "),
        [&] { on = db().ReturnValue(std::string("Select ") + column + " from tblDefaults").toBool(); },
        kBlank);
    return on;
}

void writeSwitch(const char* column, bool value, const QString& procedure) {
    runWithErrorBox(
        QStringLiteral("Error in ") + procedure + QStringLiteral(" "),
        [&] { db().ExecuteSql(std::string("Update tblDefaults set ") + column + " = " + sqlBool(value)); },
        kBlank);
}

} // namespace

std::string iniDatabasePath() {
    const std::string path = GetPrivateString("DB_Path");
    if (path.empty())
        throw ServerError(kErrDatabase, "iniDatabasePath",
                          "The INI file '" + iniFilePath() +
                              "' names no database (key DB_Path of section Data).",
                          ErrorKind::NotConnected);
    return path;
}

bool connectToIniDatabase(const std::function<void(const QString& cause)>& refused) {
    return connectToIniDatabase(refused, {});
}

bool connectToIniDatabase(const std::function<void(const QString& cause)>& refused,
                          const WhileWaiting& whileWaiting) {
    // The working year is read before the new connection replaces the one in use, so a file
    // without it leaves the program on the database it had. Read on the connection's thread,
    // which may outlive this call.
    auto year = std::make_shared<std::int16_t>(0);
    const std::function<void(Connection&)> check = [year](Connection& conn) {
        refuseForeignDatabase(conn);
        *year = toInt16(firstValue(conn, "Select DefaultYear from tblDefaults"));
    };
    const bool connected = runOrReport(
        [&] {
            if (whileWaiting)
                switchConnection(iniDatabasePath(), check, whileWaiting);
            else
                switchConnection(iniDatabasePath(), check);
        },
        [&](const ErrorInfo& error) { refused(error.description); });
    if (connected)
        setWorkingYear(*year);
    return connected;
}

bool CheckForDatabase() {
    const auto refused = [](const QString& cause) {
        // The cause goes with the message, so the user knows what to mend.
        ui().messageBox(
            QStringLiteral("Couldn't connect to the database. Use menu File\\Set Database Path\n\n") + cause);
    };
    // The data server's start checks the INI's file (SQLite's quick check, then its tables on a
    // connection that only reads) and takes it up only when it passes; a file it refused is not
    // opened again here.
    startDataServerThread();
    // A journal of another database, set aside rather than played back into this one, is told.
    if (const std::string notice = dataServerStartNotice(); !notice.empty())
        ui().messageBox(QString::fromStdString(notice), MsgButtons::Ok, MsgIcon::Exclamation);
    bool connected = false;
    if (!gConn() && !dataServerStartFailure().empty())
        refused(QString::fromStdString(dataServerStartFailure()));
    else
        connected = connectToIniDatabase(refused);
    // A refused file leaves the program without a connection, also one the start made to it.
    if (!connected)
        runWithErrorBox(QStringLiteral("Error in CheckForDatabase "), [] { db().Disconnect(); });
    return connected;
}

void GetLastCompany() {
    std::int32_t id = programState().CurrentCompanyId();
    runWithErrorBox(QStringLiteral("Error in GetLastCompany "), [&] {
        id = Variant(GetSetting(kProductName, kSettings, QStringLiteral("CompanyId"), QStringLiteral("1"))
                         .toStdString())
                 .toInt32();
    });
    const QString name =
        GetSetting(kProductName, kSettings, QStringLiteral("CompanyName"), QStringLiteral("Sample Company"));
    setCurrentCompany(id, name);
    setEnablePwd(GetSetting(kProductName, kSettings, QStringLiteral("EnablePwd"), QStringLiteral("N")));
    if (MdiMain* w = MdiMain::instance())
        w->setCompanyCaption(name);
}

bool CheckForStartUpHelp() {
    return readSwitch("StartUp_Help", QStringLiteral("CheckForStartUpHelp"));
}

bool CheckForShowCompany() {
    return readSwitch("ShowCompany", QStringLiteral("CheckForShowCompany"));
}

void SetStartUpHelp(bool value) {
    writeSwitch("StartUp_Help", value, QStringLiteral("SetStartUpHelp"));
}

void SetShowCompany(bool value) {
    writeSwitch("ShowCompany", value, QStringLiteral("SetShowCompany"));
}

void SaveLastCompany() {
    const ProgramState& state = programState();
    const QString lead = QStringLiteral("Error in SaveLastCompany ");
    const struct {
        bool usable;
        const char* key;
        QString value;
    } writes[] = {
        {state.CurrentCompanyId() > 0, "CompanyId", QString::number(state.CurrentCompanyId())},
        {!state.CurrentCompanyName().isEmpty(), "CompanyName", state.CurrentCompanyName()},
        {!state.EnablePwd().isEmpty(), "EnablePwd", state.EnablePwd()},
    };
    for (const auto& w : writes) {
        if (w.usable)
            runWithErrorBox(
                lead, [&] { SaveSetting(kProductName, kSettings, QString::fromLatin1(w.key), w.value); });
    }
}

void pickCompany() {
    const CompanyChoice choice = showCompanyPicker();
    setNewFromCompanyPicker(choice.outcome == CompanyChoice::Outcome::NewCompany);
    switch (choice.outcome) {
    case CompanyChoice::Outcome::Chosen:
        if (MdiMain* main = MdiMain::instance())
            main->setCompanyCaption(choice.name);
        setCurrentCompany(choice.id, choice.name);
        break;
    case CompanyChoice::Outcome::NewCompany:
        if (MaintenanceServices* maintenance = subsystems().maintenance) {
            maintenance->DisplayInterface(QStringLiteral("Companies"));
            maintenance->showMaint();
        }
        break;
    case CompanyChoice::Outcome::Cancelled:
        break;
    }
}

void ShowStartUpWindows() {
    if (CheckForStartUpHelp())
        if (ProgramServices* program = subsystems().program)
            program->showGettingStarted();
    if (CheckForShowCompany())
        pickCompany();
}

namespace harlune {

StartupResult Main(MdiMain& mainWindow) {
    // An error that escapes a step is shown in the usual box and the next step runs.
    const auto step = [](auto&& body) { runWithErrorBox(QStringLiteral("Error in Main. "), body); };
    step([] {
        if (ProgramServices* program = subsystems().program)
            program->CHMFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Vossmere.chm"));
    });
    mainWindow.show();
    if (!CheckForDatabase())
        return StartupResult::Running;
    step([] { GetLastCompany(); });
    if (programState().EnablePwd() == QLatin1String("Y")) {
        FrmSplash logon(&mainWindow);
        if (ui().execModal(logon) != QDialog::Accepted)
            return StartupResult::EndProgram;
    }
    step([] { ShowStartUpWindows(); });
    return StartupResult::Running;
}

} // namespace harlune
} // namespace qel
