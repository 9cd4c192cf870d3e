#pragma once
#include "shell/commands.h"

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <memory>

class QAction;
class QCloseEvent;
class QResizeEvent;
class QShowEvent;
class QMenu;
class QToolBar;
class QTreeWidgetItem;
class AutoSaveThread;
class CampaignCommands;
class CentralView;
class ConnectionStatus;
class Launcher;
class RecentCampaignsMenu;
class ReportsMenu;
class UserCommands;
class frmWelcome;

namespace Ui {
class MainWindow;
}

namespace KELVOR {
class Campaign;
class CampaignException;
class CustomerCat;
enum class FileErrorCode;
enum class StorageFormat;
}

/** The program's single top-level window and the owner of the one open campaign. Its
 *  central widget follows the campaign's life: the welcome screen while none is open, the
 *  campaign's page while one is (the central view for a user, the orders page for a
 *  vendor). Its menus and tool bars are the command table's (shell/commands), enabled by
 *  that state; their windows open through the launcher (foundation/launcher), and those
 *  not part of the program yet stay disabled in every state. */
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /** The main window, made without parent on the first call and never deleted; it opens
     *  the campaign the program's command line names. */
    static MainWindow *getInstance();

    /** With a command line of more than the program's name, its second entry is opened as
     *  a campaign file before the window shows; otherwise, or when that fails, the welcome
     *  screen shows. */
    explicit MainWindow(QWidget *parent = nullptr, const QStringList &p_arguments = QStringList());
    ~MainWindow() override;

    /** The open campaign; null while the welcome screen shows. */
    KELVOR::Campaign *getCampaign() const { return m_campaign.get(); }

    /** Places and sizes the window from Window/pos and Window/size (200, 200 and 400 x 400
     *  when not stored). */
    void loadSettings();
    void saveSettings();

    /** Makes the campaign, once someone has logged in, the open one, with the page that
     *  shows it: the user's central view, or the vendor's orders page when a vendor is
     *  logged in (null: the window makes it; tests may give another). The window owns both
     *  from now on; the campaign open before goes, its page and tool windows first. */
    void showCampaign(std::unique_ptr<KELVOR::Campaign> p_campaign, std::unique_ptr<QWidget> p_page = nullptr);
    /** The central view of the open campaign; null while none is open or a vendor is
     *  logged in. */
    CentralView *centralView() const;
    /** Opens the program's windows and holds the factories of the central view's pages. */
    Launcher *launcher() const { return m_launcher; }
    /** Closes the open campaign without a question and shows the welcome screen. */
    void unloadCampaign();

    /** Opens a campaign in place of the open one, which stays until the new one is open
     *  and logged into. A modified campaign file is offered for saving first (Cancel, or a
     *  failed save, withdraws). An empty path asks for a campaign file; a path that is a
     *  whole number, or "localdb:" and one, names a local database. A campaign that cannot
     *  be read is reported with its file error, and a path that was given and is in the
     *  recent list is offered for removal from it. A file of the first version is
     *  converted when the user agrees; invalid objects are offered for repair (for a
     *  database campaign after the login); a refused login leaves everything as it was. Once open: the recent list,
     *  the backup copies when General/Backup/State asks, the user menu and auto-saving. */
    void loadCampaign(KELVOR::StorageFormat p_format, const QString &pathCampaign);

    /** Makes the auto-save thread of the open campaign, or applies the settings again to
     *  the one it has. */
    void setupAutoSave();
    /** The open campaign's auto-save thread; null while none is open. */
    AutoSaveThread *getAutoSaveThread() const { return m_autoSave.get(); }

    /** The campaign the command line names, as it is kept in the recent list: a file by its
     *  absolute path, a local database ("12", "localdb:12") as given. */
    static QString commandLineCampaign(const QString &p_argument);

    /** The window icon of the day: the Christmas one from 10 to 25 December. */
    static QString windowIconFile(const QDate &p_today);

protected:
    /** Asks to save a modified campaign file (Cancel keeps the window open), keeps the
     *  geometry and empties the temporary folder. */
    void closeEvent(QCloseEvent *event) override;
    /** Shown, it runs the low-stock check that waited for it. */
    void showEvent(QShowEvent *event) override;
    /** Grown by its pages (a page shown the first time, a large font), it moves back onto
     *  its screen as far as the screen holds it. */
    void resizeEvent(QResizeEvent *event) override;

public Q_SLOTS:
    /** Shows the text in the status bar for three seconds; an empty text clears it. */
    void showStatusBarMessage(QString p_message);

private Q_SLOTS:
    /** A setting of the database campaign could not be written: the status bar and a
     *  warning name it, with the database's text. */
    void reportDatabaseWriteFailure(const QString &p_setting, const QString &p_error);
    /** Opens the campaign file at the path; an empty path asks for one. */
    void openCampaign(QString p_path);
    void closeCampaign();
    void aboutKELVOR();
    /** A developer's view: a free-standing tree of the campaign's customer categories. */
    void testSlot();
    /** Adds the sub-categories of the category under the item, at every depth. */
    void fillCats(QTreeWidgetItem *p_item, KELVOR::CustomerCat *p_category);

private:
    /** The launcher with every area's windows, and the menus' commands over it. */
    void createCommands();
    void createToolBars();
    void applyState(WindowState p_state);
    frmWelcome *makeWelcomeScreen();
    /** Stops the auto-save thread, then deletes the campaign's page, tool windows and the
     *  campaign. */
    void releaseCampaign();
    /** Checks the campaign's objects and, while one is invalid and the user agrees,
     *  repairs it and checks again. A repair after which the same fault is found again
     *  changed nothing: the user is told that it could not be repaired, and not asked
     *  again. */
    void offerRepairs(KELVOR::Campaign &p_campaign);
    /** The page that shows a campaign someone logged into: the central view for a user,
     *  the orders page alone for a vendor. */
    std::unique_ptr<QWidget> makeCampaignPage(KELVOR::Campaign &p_campaign);
    /** The Reports and Recent Campaigns menus, help and the commands of the central view. */
    void createCampaignMenus();
    /** The question asked before a modified campaign file is closed. True when it may go:
     *  saved, or its changes discarded; false when the user keeps it or the save failed
     *  (then the error was shown and the campaign stays modified). A shared campaign whose
     *  server refused changes for being out of reach asks whether to close anyway. */
    bool mayCloseCampaign();
    /** Shows the file error of a failed open, with the storage's text of its cause when
     *  there is one; for a path that was given, offers to remove it from the recent list. */
    void reportOpenError(KELVOR::FileErrorCode p_code, const QString &p_path, const QString &p_cause);
    /** What follows the opening of a campaign from any source: its error, the conversion
     *  of a first-version file, the recent list (an empty entry adds nothing), the repair
     *  question, the login (unless someone logged in already) and showing it. */
    void finishOpening(std::unique_ptr<KELVOR::Campaign> campaign, const QString &p_recentEntry,
                       const QString &pathCampaign);
    /** The products to reorder, in a window in front of this one; while this window is
     *  not shown yet (a campaign named on the command line) the check waits for it. */
    void checkLowStock();
    /** The new-campaign wizard, then the campaign it made when it is to open. */
    void newCampaign();
    /** Opens the database campaign again, from its database as it is now (another program
     *  changed it since it was opened), with a new login when it has users; asked by a
     *  window through the launcher. The windows open on the campaign close first: a modal
     *  one still running is closed, and the opening waits for it to have gone. A failed
     *  opening leaves the campaign as it was. */
    void reopenCampaign();
    /** Opens the MySQL campaign or the shared campaign that its dialog names. */
    void openMySQLCampaign();
    void openNetworkCampaign();
    /** The application options; auto-saving follows them when they changed it. */
    void appSettings();

    /** Opens the campaign file at the path; a database-link file without password first
     *  asks for the database account's password (null when the user cancels). */
    std::unique_ptr<KELVOR::Campaign> openCampaignFile(const QString &p_path);
    /** Copies the local database folder into the backup folder beside the program's. */
    static void copyLocalDatabasesToBackup();
    void emptyTemporaryFolder();

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<KELVOR::Campaign> m_campaign;
    /** Belongs to m_campaign: it goes first. */
    std::unique_ptr<AutoSaveThread> m_autoSave;
    /** The connection of a shared campaign; goes before the campaign. */
    ConnectionStatus *m_connection = nullptr;
    QWidget *m_campaignPage = nullptr;
    UserCommands *m_userCommands = nullptr;
    frmWelcome *m_welcome = nullptr;

    Launcher *m_launcher = nullptr;
    Commands *m_commands = nullptr;
    ReportsMenu *m_reportsMenu = nullptr;
    RecentCampaignsMenu *m_recentMenu = nullptr;
    CampaignCommands *m_campaignCommands = nullptr;
    QToolBar *m_actionsToolbar = nullptr;
    QToolBar *m_mainToolbar = nullptr;
    bool m_lowStockPending = false;
    /** How often the reopening waited for a modal window to go. */
    int m_reopenWaits = 0;
    /** Whether the settings held the window's size when it was placed: the user's own. */
    bool m_sizeChosen = false;
};
