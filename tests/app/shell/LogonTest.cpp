// The logon rule and the logon window: a user name is required, a wrong pair is refused as often
// as it is tried, names and passwords match in any capitals, and only the level "Admin" keeps the
// user-maintenance and "Disable Password" items.
#include "tests/app/shell/LogonTest.h"

#include "app/shell/FrmSplash.h"
#include "app/shell/Logon.h"
#include "app/shell/MdiMain.h"
#include "server/data/Database.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/testsupport/EventWait.h"
#include "tests/testsupport/QtTestMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qel::test {

// Each row gives a user name, the level the stubbed lookup returns, the outcome expected, and how
// many lookups may be made. An empty name is refused before any lookup, even when the level would
// be Admin. A single space is not trimmed, so it is looked up as typed.
void LogonTest::theRuleJudgesATry_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("lookups");
    QTest::newRow("empty user is not looked up") << ""
                                                 << "Admin" << int(LogonOutcome::EmptyUser) << 0;
    QTest::newRow("blank user is looked up as typed") << " "
                                                      << "" << int(LogonOutcome::Invalid) << 1;
    QTest::newRow("no match") << "ann"
                              << "" << int(LogonOutcome::Invalid) << 1;
    QTest::newRow("Admin") << "ann"
                           << "Admin" << int(LogonOutcome::Admin) << 1;
    // The level is compared with its capitals, unlike names and passwords: "admin" gives NonAdmin,
    // and only "Admin" gives the administrator outcome.
    QTest::newRow("admin in other capitals is no administrator")
        << "ann"
        << "admin" << int(LogonOutcome::NonAdmin) << 1;
    QTest::newRow("User") << "ann"
                          << "User" << int(LogonOutcome::NonAdmin) << 1;
}

// The lambda stands in for the level lookup. It counts its calls and returns the row's level
// whatever name and password it gets, so the outcome depends only on the user name and that level.
void LogonTest::theRuleJudgesATry() {
    QFETCH(QString, user);
    QFETCH(QString, level);
    QFETCH(int, outcome);
    QFETCH(int, lookups);
    int calls = 0;
    const LogonCheck check([&](const QString&, const QString&) {
        ++calls;
        return level;
    });
    // The outcome is compared as an int because the data column stores the enum as an int.
    QCOMPARE(int(check.check(user, "pw")), outcome);
    QCOMPARE(calls, lookups);
}

// The accepted Admin rows rely on the fixture's database holding that user. The three other users
// are inserted by the test. adminItems is true on refused rows because the password switch already
// shows those items, and a refused logon leaves them shown.
void LogonTest::theWindowChecksThePairWithTheDataServer_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("adminItems");
    QTest::newRow("empty user") << ""
                                << "Admin"
                                << "Please enter the User Name." << false << true;
    QTest::newRow("wrong password") << "Admin"
                                    << "nope"
                                    << "Invalid Entry, please, try again!" << false << true;
    QTest::newRow("unknown user") << "nobody"
                                  << "Admin"
                                  << "Invalid Entry, please, try again!" << false << true;
    QTest::newRow("quote in the name finds nobody") << "' or ''='"
                                                    << "' or ''='"
                                                    << "Invalid Entry, please, try again!" << false << true;
    QTest::newRow("Admin") << "Admin"
                           << "Admin"
                           << "" << true << true;
    QTest::newRow("Admin in other capitals") << "ADMIN"
                                             << "admin"
                                             << "" << true << true;
    QTest::newRow("User level") << "clerk"
                                << "pw"
                                << "" << true << false;
    // boss is stored at level "admin" in lower case, so the logon succeeds without the
    // administrator items.
    QTest::newRow("level admin in lower case") << "boss"
                                               << "pw"
                                               << "" << true << false;
    // An empty password matches a password stored empty, so temp gets in.
    QTest::newRow("empty password stored empty") << "temp"
                                                 << ""
                                                 << "" << true << false;
}

void LogonTest::theWindowChecksThePairWithTheDataServer() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    QFETCH(bool, adminItems);
    ShellFixture f;
    // clerk has the User level, boss has a lower-case admin level, and temp has an empty stored
    // password; each row above names one of them.
    f.fresh.exec("INSERT INTO tblPasswords (UserId, [Password], UserLevel) VALUES ('clerk', 'pw', 'User')");
    f.fresh.exec("INSERT INTO tblPasswords (UserId, [Password], UserLevel) VALUES ('boss', 'pw', 'admin')");
    f.fresh.exec("INSERT INTO tblPasswords (UserId, [Password], UserLevel) VALUES ('temp', '', 'User')");
    MdiMain w;
    // The logon opens only while the password switch is on, which shows these two items.
    setEnablePwd("Y");
    // The window is given the main window as parent so that its result can show or hide that
    // window's menu items.
    FrmSplash splash(&w);
    splash.show();
    splash.txtLogin[0]->setText(user);
    splash.txtLogin[1]->setText(password);
    splash.cmdLogon[0]->click();

    // A refused try raises exactly one box, and an accepted one raises none.
    QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(splash.isVisible(), !accepted);
    // A refusal keeps the window open, and its result stays at QDialog's initial value, which
    // equals Rejected.
    QCOMPARE(splash.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(w.menuItem("mnuUsers")->isVisible(), adminItems);
    QCOMPARE(w.menuItem("mnudisablePwd")->isVisible(), adminItems);
    // Only the wrong-pair box has its title checked; the empty-name box is not checked for a
    // title.
    if (!accepted && message.startsWith("Invalid"))
        QCOMPARE(f.ui.callsOf(UiCall::Message)[0].title, QStringLiteral("Login"));
}

// Six wrong passwords each raise one box and leave the window open. The seventh try, with the
// right password, is still accepted, so repeated failures never lock the user out.
void LogonTest::aWrongPairIsRefusedAsOftenAsItIsTried() {
    ShellFixture f;
    MdiMain w;
    FrmSplash splash(&w);
    splash.show();
    splash.txtLogin[0]->setText("Admin");
    for (int i = 0; i < 6; ++i) {
        splash.txtLogin[1]->setText("wrong" + QString::number(i));
        splash.cmdLogon[0]->click();
    }
    QCOMPARE(f.ui.messages().size(), 6);
    QVERIFY(splash.isVisible());
    // The password is selected for the next try.
    QCOMPARE(splash.txtLogin[1]->selectedText(), QStringLiteral("wrong5"));
    splash.txtLogin[1]->setText("Admin");
    splash.cmdLogon[0]->click();
    QCOMPARE(splash.result(), int(QDialog::Accepted));
}

// The version must begin "Version 3." and contain exactly two dots, that is three dotted parts.
void LogonTest::theWindowShowsTitleVersionAndTheUserName() {
    ShellFixture f;
    FrmSplash splash;
    QCOMPARE(splash.lblApplicationName->text(), QStringLiteral("Qel Corvane"));
    QVERIFY(splash.lblVersion->text().startsWith("Version 3."));
    QCOMPARE(splash.lblVersion->text().count('.'), 2);
    // The name field is prefilled with the logged-on user's name, so the cursor starts in the
    // password field, as the focus test below checks.
    QCOMPARE(splash.txtLogin[0]->text(), loggedOnUserName());
    QCOMPARE(splash.txtLogin[1]->echoMode(), QLineEdit::Password);
    // As the dialog's default button, Logon is pressed by Enter from either field.
    QVERIFY(splash.cmdLogon[0]->isDefault());
}

// Resetting the shared connection makes the level lookup fail. The first box names GetUserLevel
// and an error number, and the second is the usual invalid-entry message. The window stays open
// for another try.
void LogonTest::anUnreachableDatabaseShowsTheCauseThenRefuses() {
    ShellFixture f;
    gConn().reset();
    FrmSplash splash;
    splash.show();
    splash.txtLogin[0]->setText("Admin");
    splash.txtLogin[1]->setText("Admin");
    splash.cmdLogon[0]->click();
    const QStringList messages = f.ui.messages();
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].startsWith("Error in GetUserLevel. "), qPrintable(messages[0]));
    QVERIFY(messages[0].contains(" Error Number: "));
    QCOMPARE(messages[1], QStringLiteral("Invalid Entry, please, try again!"));
    QVERIFY(splash.isVisible());
}

namespace {

// Message boxes that take the focus from the logon window while they are open, as the window
// system's boxes do; the window gets it back once the box has closed.
class BoxesThatTakeTheFocus : public ScriptedUiServices {
public:
    // The scripted answer is taken first. A real dialog is then shown and activated, so the logon
    // window loses the focus the way it would to a system box. Closing the dialog hands activation
    // back.
    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                         std::optional<MsgResult> defaultAnswer) override {
        const MsgResult answer = ScriptedUiServices::messageBox(text, buttons, icon, title, defaultAnswer);
        QDialog box;
        box.show();
        box.activateWindow();
        // The wait comes before && so it still runs after an earlier failure. took stays true only
        // if every box became active within kEventWaitMs.
        took = QTest::qWaitForWindowActive(&box, kEventWaitMs) && took;
        box.close();
        return answer;
    }
    // took starts true, so it stays true when no box is shown.
    bool took = true;
};

} // namespace

// field holds the object name of the line edit expected to have focus: txtLogin_0 for the name,
// txtLogin_1 for the password.
void LogonTest::theCursorGoesToTheFieldTheMessageNames_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field"); // where the cursor stands once the window is active again
    QTest::newRow("no user name") << ""
                                  << "Please enter the User Name."
                                  << "txtLogin_0";
    QTest::newRow("a wrong password") << "Admin"
                                      << "Invalid Entry, please, try again!"
                                      << "txtLogin_1";
}

// The window gives the cursor to the field a message names, and it stays there when the window
// is active again after the box.
void LogonTest::theCursorGoesToTheFieldTheMessageNames() {
    QFETCH(QString, user);
    QFETCH(QString, message);
    QFETCH(QString, field);
    ShellFixture f;
    BoxesThatTakeTheFocus boxes;
    FrmSplash splash;
    splash.show();
    // The focus widget is only set once the window is active, so the wait must come before the
    // focus check.
    QVERIFY(QTest::qWaitForWindowActive(&splash, kEventWaitMs));
    // With the proposed user name, the user types the password.
    QCOMPARE(QApplication::focusWidget(), splash.txtLogin[1]);
    splash.txtLogin[0]->setText(user);
    splash.txtLogin[1]->setText("wrong");
    splash.cmdLogon[0]->click();

    QCOMPARE(boxes.messages(), QStringList{message});
    // If a box never took the focus, the later check would not show the focus being restored after
    // a box.
    QVERIFY(boxes.took);
    splash.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&splash, kEventWaitMs));
    // Processing events lets pending focus changes arrive before the focus widget is read.
    QCoreApplication::processEvents();
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), field);
}

QEL_QTEST_REGISTER(LogonTest);

} // namespace qel::test
