#pragma once
#include "campaign/enumerations.h"
#include "foundation/pageregistry.h"
#include "people/permissions.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace KELVOR {
class Campaign;
}

// How a window plugs in: its row is in `launchTable()` (shell/launchtable.cpp: id, whether
// it needs a campaign, the level and permission it asks for, how it opens); its area
// registers the factory in `register<Area>Windows(Launcher &)` (gui/<area>/<area>windows.cpp);
// a command row of the main window (shell/commands.cpp) names the id. Until a factory is
// registered the row stays, and every command that names it is disabled. A window that
// opens a window of another area asks `Launcher::of(this)->launch(id, campaign, this)` and
// never includes that area's headers. The pages of the central view are registered in the
// same function, in `pages()` (foundation/pageregistry.h).

/** How a window opens. */
enum class OpenMode {
    Modal,           // made for the call, run modally, deleted after
    OncePerCampaign, // made on first use, shown again, deleted when its campaign goes
    OnceForProgram,  // made on first use, shown again, lives as long as the launcher
    Fresh            // a new window at every call, closed when its campaign goes
};

/** One window the program can open. */
struct LaunchRow
{
    QString id;
    bool needsCampaign = true;
    /** The level the person must have (Admin, or User with `permission`); none: anybody. */
    std::optional<KELVOR::TypeUser> level;
    KELVOR::PermissionType permission = KELVOR::PermissionType::ManageCustomers;
    OpenMode mode = OpenMode::Modal;
    /** The type of the objects the window adds, where some storages keep none (the second
     *  series): on such a campaign the window is refused, and the user told why. */
    std::optional<KELVOR::ObjectType> adds = std::nullopt;
};

/** What a launch hands to the window it opens, and what a modal window hands back. The
 *  keys of `in` are the window's own (a stored object id, a type, a file path...): windows
 *  of other areas are reached by id alone, so this is how they are told what to show. */
struct LaunchArgs
{
    QVariantMap in;
    /** Filled after a modal window closed: its `answer()` (see LaunchAnswer) and result. */
    QVariantMap out;
    int result = 0; // QDialog::Rejected until a modal window accepted
};

/** A modal window that gives its caller a value back (a chosen picture, a selected person)
 *  implements this beside QDialog; the launcher copies the answer into `LaunchArgs::out`
 *  once the dialog has closed. */
class LaunchAnswer
{
public:
    virtual ~LaunchAnswer() = default;
    virtual QVariantMap answer() const = 0;
};

/** Makes the window of a row, with the campaign (null for rows that need none), the parent
 *  the launch names and the launch's `in` values; returns null when it cannot be made. A
 *  modal row's window is a QDialog. */
using WindowFactory =
    std::function<QWidget *(KELVOR::Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in)>;

/** Opens the program's windows by id. It checks the person's rights first (the refusal
 *  message is `checkPermissions`'), and that the campaign's storage keeps what the window
 *  adds, then opens the window as its row says: a modal dialog
 *  runs and goes, a kept window is shown again and raised. Windows bound to a campaign are
 *  closed and deleted by `closeCampaignWindows`, which the main window calls before the
 *  campaign goes. */
class Launcher : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Opened,      // made now (and, for a modal window, run and closed)
        Raised,      // a kept window shown again
        Refused,     // no campaign open while the row needs one, or the rights refused it
        Unavailable  // no such row, no factory yet, or the factory made nothing
    };

    /** The launcher of the program's main window, and of every window below it. */
    explicit Launcher(const QList<LaunchRow> &p_rows, QObject *p_parent = nullptr);
    ~Launcher() override;

    /** The launcher that serves the widget's window, or null. */
    static Launcher *of(const QWidget *p_widget);
    /** Runs the window of the id modally for a window of the program (the launcher of
     *  p_from, p_from as parent); its answer, or nothing when it was not accepted, was
     *  refused, or the program has no such window. */
    static std::optional<QVariantMap> runModal(QWidget *p_from, const char *p_id, KELVOR::Campaign *p_campaign,
                                               QVariantMap p_in = {});
    /** Whether the launcher that serves the widget opens the window of that id. */
    static bool offers(const QWidget *p_widget, const char *p_id);

    const QList<LaunchRow> &rows() const { return m_rows; }
    const LaunchRow *row(const QString &p_id) const;

    /** Registered by each area; a second factory for an id replaces the first. An id
     *  without a row is a programming error, reported in the log and ignored. */
    void setFactory(const QString &p_id, WindowFactory p_factory);
    /** Whether the window can be opened at all (a row with a factory). */
    bool isAvailable(const QString &p_id) const;

    /** `p_args` (optional) carries values in and, for a modal window, its answer out. */
    Outcome launch(const QString &p_id, KELVOR::Campaign *p_campaign, QWidget *p_parent,
                   LaunchArgs *p_args = nullptr);
    /** The kept window of the id, if one is open. */
    QWidget *keptWindow(const QString &p_id) const;

    /** Closes and deletes every window bound to the campaign. */
    void closeCampaignWindows(const KELVOR::Campaign *p_campaign);

    /** The factories of the central view's pages. */
    PageRegistry &pages() { return m_pages; }
    const PageRegistry &pages() const { return m_pages; }

    /** Tests: makes every row's window with this in place of its factory, and runs no
     *  modal dialog (the stand-in is deleted at once). Null brings the factories back. */
    void setInterceptor(WindowFactory p_interceptor);

    /** A window found that its campaign no longer shows its storage as it is (another
     *  program changed the database) and the user chose to open it again: the main window
     *  does, once the windows open on it have closed (`reopenAsked`). */
    void askReopen(KELVOR::Campaign *p_campaign) { Q_EMIT reopenAsked(p_campaign); }
    /** A window told the person that the campaign's connection to its server was lost
     *  (a change it stored met the loss, and its one message said both): the main window
     *  does not tell that loss a second time (`connectionLossTold`). */
    void tellConnectionLossTold(KELVOR::Campaign *p_campaign) { Q_EMIT connectionLossTold(p_campaign); }
    /** A window tells the person itself what became of its change whose answer was lost
     *  (the till, of its sale): the main window leaves it out of what it tells when the
     *  connection is back (`settlementTold`). A window that closes first gives it back
     *  (p_told false). */
    void tellSettlementTold(KELVOR::Campaign *p_campaign, quint64 p_change, bool p_told = true)
    {
        Q_EMIT settlementTold(p_campaign, p_change, p_told);
    }

Q_SIGNALS:
    /** After each launch, with what became of it. */
    void launched(const QString &p_id, Launcher::Outcome p_outcome);
    void reopenAsked(KELVOR::Campaign *p_campaign);
    void connectionLossTold(KELVOR::Campaign *p_campaign);
    void settlementTold(KELVOR::Campaign *p_campaign, quint64 p_change, bool p_told);

private:
    struct Opened
    {
        QPointer<QWidget> window;
        const KELVOR::Campaign *campaign = nullptr;
        QString id;
        OpenMode mode = OpenMode::Fresh;
    };

    Outcome open(const LaunchRow &p_row, KELVOR::Campaign *p_campaign, QWidget *p_parent, LaunchArgs *p_args);
    bool mayOpen(const LaunchRow &p_row, KELVOR::Campaign *p_campaign, QWidget *p_parent) const;

    QList<LaunchRow> m_rows;
    QHash<QString, WindowFactory> m_factories;
    WindowFactory m_interceptor;
    QList<Opened> m_opened;
    PageRegistry m_pages;
};
