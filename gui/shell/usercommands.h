#pragma once
#include <QObject>

class MainWindow;
class QLabel;
class QMenu;

/** The logged-in person's commands in the main window: at the left of the status bar a
 *  label naming the campaign and its organisation, at the right a menu titled with the
 *  login name (lock the screen, log in as an administrator, switch user), and Change My
 *  Password of the Tools menu. Each command works on the window's open campaign and does
 *  nothing while none is open. */
class UserCommands : public QObject
{
    Q_OBJECT

public:
    /** Adds nothing yet: the label and the menu are made by the first `createUserMenu()`. */
    explicit UserCommands(MainWindow *p_window);

    /** After someone logged into the window's campaign: makes the label and the menu once,
     *  then only sets their texts; the menu is enabled for a user and disabled for a
     *  vendor. Shows the status bar. */
    void createUserMenu();

    QLabel *campaignLabel() const { return m_campaignLabel; }
    QMenu *userMenu() const { return m_userMenu; }

public Q_SLOTS:
    /** The current user must give the password again to go on. */
    void lockScreen();
    void adminLogin();
    void switchUser();
    /** After the campaign server refused the session: the same kind of login (a vendor
     *  comes back as a vendor), the person's name chosen. */
    void logInAgain();
    /** Asks the current password, then the new one twice, and stores its digest. */
    void changeMyPassword();

private:
    /** The menu's title and state for the person logged in now. */
    void showLogin();
    /** The login name of the campaign's current user, else of its current vendor. */
    QString loginName() const;
    void information(const QString &p_text);

    MainWindow *m_window;
    QLabel *m_campaignLabel = nullptr;
    QMenu *m_userMenu = nullptr;
};
