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
};

/** The main window's commands made from the command table: its menus' entries and
 *  sub-menus (each action and menu carries its row's name as object name), enabled by
 *  the window's state. An entry is available when it opens a window the launcher can
 *  make, or when the main window handles it (`handle`); one that is neither (a window not
 *  built yet) stays disabled in every state. */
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

    /** Connects the entry to the window's own handler and makes it available. */
    template <class Functor> void handle(const QString &p_name, Functor p_functor)
    {
        connectHandler(p_name, std::function<void()>(std::move(p_functor)));
    }

    /** Enables each row whose states hold the state and that is available. */
    void applyState(WindowState p_state);
    /** Enables the entry when `p_enabled` and it is available; disables it otherwise. */
    void setEnabled(const QString &p_name, bool p_enabled);
    bool isAvailable(const CommandRow &p_row) const;

private:
    void connectHandler(const QString &p_name, std::function<void()> p_handler);
    QAction *makeAction(const CommandRow &p_row, QMenu *p_menu);

    QMainWindow *m_window;
    Launcher *m_launcher;
    std::function<KELVOR::Campaign *()> m_campaign;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QSet<QString> m_handled;
};
