#pragma once
#include <QFlags>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class Launcher;

namespace KELVOR {
class Campaign;
}

/** The states of the main window in which a command may be enabled. */
enum class WindowState { NoCampaign = 0x1, User = 0x2, Vendor = 0x4 };
Q_DECLARE_FLAGS(WindowStates, WindowState)
Q_DECLARE_OPERATORS_FOR_FLAGS(WindowStates)

/** One row of the command table: an entry of a menu (or a key of the window), where it
 *  goes, how it looks, in which states it is enabled and what it runs. */
struct CommandRow
{
    enum class Kind {
        Entry,      // an action of a menu
        SubMenu,    // a sub-menu, enabled by its states
        FilledMenu, // a sub-menu the window fills: available once the window handles it
        TopMenu,    // a menu of the menu bar (from the form), enabled by its states
        Separator,
        WindowKey   // an action of the window itself, reached by its shortcut only
    };

    Kind kind;
    /** Object name of the action or menu ("actCustomers", "menuOpen"). */
    const char *name;
    /** Object name of the menu it goes into ("menuFile", "menuOpen"). */
    const char *menu;
    /** Translated in the context "MainWindow"; "%1" stands for the program's name. */
    const char *text;
    const char *icon;
    /** A shortcut text translators may change, with its translation comment. */
    struct Shortcut
    {
        const char *key;
        const char *comment;
    } shortcut;
    /** A standard key of the platform, used when there is no shortcut text. */
    QKeySequence::StandardKey standardKey;
    WindowStates enabledIn;
    /** The window the entry opens (launch id), or null when the main window handles it. */
    const char *launch;
    /** The page a page-switching entry shows (its action's data); -1 for none. */
    int page;
    /** The central view's list that page is a row of. */
    enum class PageList { None, Files, Operations };
    PageList pageList = PageList::None;
};

/** The main window's commands made from the command table: its menus' entries and
 *  sub-menus (each action and menu carries its row's name as object name), enabled by
 *  the window's state. An entry that names a launch id is available while the launcher can
 *  make its window; one without is available once the main window handles it (`handle`);
 *  one that is neither (a window not built yet) stays disabled in every state. Every
 *  action of a disabled menu is disabled too, so that no shortcut reaches it. */
class Commands : public QObject
{
    Q_OBJECT

public:
    /** Builds every row into the window's menus (the form's menus are found by their
     *  object names). Launch entries open their window through the launcher with the
     *  campaign that `p_campaign` gives at that moment and the window as parent. */
    Commands(QMainWindow *p_window, Launcher *p_launcher, std::function<KELVOR::Campaign *()> p_campaign);

    static const QList<CommandRow> &table();

    QAction *action(const QString &p_name) const;
    QMenu *menu(const QString &p_name) const;

    /** Runs the window's own handler in place of what the entry does by itself. An entry
     *  without launch id becomes available (while `p_available`, when given, says so at
     *  each change of state); one with a launch id stays available only while the
     *  launcher can make its window (the handler opens it, with what it does around the
     *  opening). */
    template <class Functor>
    void handle(const QString &p_name, Functor p_functor, std::function<bool()> p_available = {})
    {
        connectHandler(p_name, std::function<void()>(std::move(p_functor)), std::move(p_available));
    }

    /** Enables each row whose states hold the state and that is available. */
    void applyState(WindowState p_state);
    /** Enables the entry when `p_enabled` and it is available; disables it otherwise. */
    void setEnabled(const QString &p_name, bool p_enabled);
    bool isAvailable(const CommandRow &p_row) const;

private:
    void connectHandler(const QString &p_name, std::function<void()> p_handler, std::function<bool()> p_available);
    QAction *makeAction(const CommandRow &p_row, QMenu *p_menu);
    void run(const QString &p_name, const QString &p_launch);
    /** Disables every action of a menu that is disabled or not reachable, down its
     *  sub-menus; in a reachable menu, enables the actions the window filled in (those of
     *  no row). */
    void applyReachability(QMenu *p_menu, bool p_reachable);

    QMainWindow *m_window;
    Launcher *m_launcher;
    std::function<KELVOR::Campaign *()> m_campaign;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<QString, std::function<bool()>> m_availability;
};
