#pragma once
#include "foundation/prompt.h"
#include "foundation/settlementtext.h"

#include "campaign/enumerations.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class Launcher;
class QDialog;
class QWidget;

namespace KELVOR {
class Campaign;
struct ChangeSettlement;
} // namespace KELVOR

/** A change of a window whose answer the loss of the connection to the campaign server cut
 *  off: the server may hold it. Every window that stores holds such a change alike, as the
 *  till holds its sale:
 *  - StoreCheck, which tells the doubt, makes the window hold it (`hold`);
 *  - until the server tells what became of it, the window stores nothing: its OK asks
 *    `refusesStore()` first, which says why;
 *  - once the campaign, back on its server, knows it, the window does what it declared
 *    (`onSettled`: a dialog whose change is stored closes, the entries of one not stored
 *    stay for an OK that stores them once) and tells it over itself, the objects named as
 *    the user knows them, among the program's other notices in the order they came
 *    (`Prompt::tell`). Where the server cannot tell, it says so, never "not stored", and
 *    shows what the campaign holds now of what the change modified or removed.
 *
 *  One per window, a child of it, made on first use (`of`). The main window leaves out of
 *  its own news the changes a window tells itself; a window that closes first hands its
 *  change back to it. */
class ChangeInDoubt : public QObject
{
    Q_OBJECT

public:
    /** What the window does once it knows what became of its change, before it is told; it
     *  returns what the user is told: p_sentence (the settlement in words) and what the
     *  window adds. */
    using Reaction = std::function<QString(const KELVOR::ChangeSettlement &p_settled, const QString &p_sentence)>;

    /** The holder of the window, made when it has none. */
    static ChangeInDoubt &of(QWidget *p_window, KELVOR::Campaign &p_campaign);
    /** The holder of the window; null when it never held a change. */
    static ChangeInDoubt *find(const QWidget *p_window);
    ~ChangeInDoubt() override;

    /** Without one the window only tells, as a window without entries does (a page: "You
     *  may make it again"). */
    void onSettled(Reaction p_reaction) { m_reaction = std::move(p_reaction); }

    /** How a dialog that stores one thing at its OK ends once its change in doubt is known
     *  stored (`closesWhenStored`). */
    struct Closing
    {
        /** The type of the object the dialog stores: a change stored that was not about it
         *  (one made first, a category it is filed in) leaves the dialog open for the OK
         *  that stores it. */
        KELVOR::ObjectType type = KELVOR::ObjectType::TimePeriod;
        /** Before the dialog ends: the id of the object stored (0 when the change named
         *  none of the type). */
        std::function<void(quint32 p_id)> stored;
    };
    /** The reaction of a dialog that stores one thing at its OK: stored, it ends Accepted;
     *  not stored (or not known), it keeps the entries for an OK that stores them once. */
    static Reaction closesWhenStored(QDialog *p_dialog, Closing p_closing);
    static Reaction closesWhenStored(QDialog *p_dialog) { return closesWhenStored(p_dialog, Closing()); }
    /** What a window's reaction adds to the box that tells its change (what it did not
     *  do, as a stored order's payment) and does once the box is answered. */
    struct FollowUp
    {
        /** Told after the settlement; none: nothing more. */
        QString text;
        /** A button of the window's own, the box's first and default one, beside "Not Now";
         *  none: the box's OK only. */
        QString button;
        /** Once the box is answered: whether the user chose the window's button. The window
         *  may be closed by then (not deleted): it checks what it uses. */
        std::function<void(bool p_chosen)> then;
    };
    /** Called from the reaction: the box that tells this settlement follows up so. */
    void followWith(FollowUp p_followUp) { m_followUp = std::move(p_followUp); }

    /** How an object the change modified or removed is shown where the server cannot tell
     *  (its values, one a line); without it, its name. */
    void showStoredWith(SettlementText::Describer p_describe) { m_describe = std::move(p_describe); }

    /** The change of that number (Campaign::lastChangeInDoubt), told under p_title, waits
     *  for the server's answer; a change held before is handed to the main window. */
    void hold(quint64 p_change, const QString &p_title);
    /** The title the window tells its changes under, in place of the one its refusals
     *  take (a form whose warnings are all titled "Error" tells a change stored under its
     *  own name). */
    void tellUnder(const QString &p_title) { m_ownTitle = p_title; }
    /** The title the window tells its change under (tellUnder, else the one hold took). */
    const QString &title() const { return m_title; }
    /** A change waits for the server's answer. */
    bool waiting() const { return m_change != 0; }
    quint64 change() const { return m_change; }

    /** What the window's OK asks before it writes anything: true when nothing may be stored
     *  now, after saying why. While the change waits: the sentence that it waits. When the
     *  campaign learned its settlement since (the connection came back while a box was
     *  open): the window's reaction and the settlement told, at once. After a change the
     *  server could not tell about: whether to store the entries anyway, once the user
     *  looked at what the campaign holds (no: true). */
    bool refusesStore();
    /** The same for the window's holder; false when it has none. */
    static bool refusesStore(const QWidget *p_window);

    /** The id the server gave the object of the type that the settled change added, when
     *  it stored it; nothing otherwise. */
    static std::optional<quint32> addedBy(const KELVOR::ChangeSettlement &p_settled, KELVOR::ObjectType p_type);
    /** Whether the settled change was about an object of the type. */
    static bool concerns(const KELVOR::ChangeSettlement &p_settled, KELVOR::ObjectType p_type);

    /** Why a window whose change waits stores nothing. */
    static QString waitingText();
    /** What the entries of a dialog whose change is not stored are for: p_button (the
     *  window's button that stores them, as it reads; none: "OK") stores them. */
    static QString entriesKeptText(const KELVOR::ChangeSettlement &p_settled, const QString &p_button = QString());
    /** What a window whose store takes several changes says when a first one is stored and
     *  the rest is not yet. */
    static QString restText(const QString &p_button = QString());

private:
    ChangeInDoubt(KELVOR::Campaign &p_campaign, QWidget *p_window);
    /** The connection is back: the settlement, when known, joins the notices. */
    void restored();
    /** The box that tells a settlement, and what follows its answer. */
    struct Told
    {
        PromptMessage box;
        std::function<void(int p_chosen)> answered;
    };
    /** Takes the settlement when the campaign knows it: the window's reaction, and the box
     *  that tells it. Nothing when it is not known yet, or was taken already. */
    std::optional<Told> settle();

    QPointer<KELVOR::Campaign> m_campaign;
    QWidget *m_window;
    QPointer<Launcher> m_launcher;
    quint64 m_change = 0;
    QString m_title;
    QString m_ownTitle;
    /** The settlement joined the notices: it is told even if the window goes first. */
    bool m_queued = false;
    /** The last change was settled as not known: its sentence, until an OK stored anyway. */
    QString m_unknown;
    Reaction m_reaction;
    FollowUp m_followUp;
    SettlementText::Describer m_describe;
};
