/*
 * Keeps the user informed about the connection of one campaign to its server, through a label in
 * the status bar and message boxes, and asks before a close that could lose changes. Three signals
 * of the campaign drive it: lost, restored and refused. Windows that have already told the user
 * about a loss or a settled change report it here, so that the boxes leave it out. Settlements
 * found on a return wait in m_backNews until one box takes them, either that of the return or that
 * of the next loss.
 */
#include "shell/connectionstatus.h"

#include "foundation/prompt.h"
#include "foundation/settlementtext.h"

#include "campaign/campaign.h"
#include "campaign/changesettlement.h"

#include <QLabel>
#include <QPointer>
#include <QMainWindow>
#include <QStatusBar>

#include <utility>

// The campaign is held by reference and must outlive this object; the window is its parent.
ConnectionStatus::ConnectionStatus(KELVOR::Campaign &p_campaign, QMainWindow *p_window)
    : QObject(p_window), m_campaign(p_campaign), m_window(p_window)
{
    connect(&m_campaign, &KELVOR::Campaign::connectionLost, this, &ConnectionStatus::lost);
    connect(&m_campaign, &KELVOR::Campaign::connectionRestored, this, &ConnectionStatus::restored);
    connect(&m_campaign, &KELVOR::Campaign::connectionRefused, this, &ConnectionStatus::refused);
}

ConnectionStatus::~ConnectionStatus()
{
    // The label belongs to the status bar once it is added there and would otherwise remain in the
    // bar after this object is gone.
    delete m_label;
}

// Makes the label on first need. Slots call this before they touch m_label directly, since
// restored() deletes the label and sets the pointer to null.
QLabel *ConnectionStatus::stateLabel()
{
    if (!m_label) {
        m_label = new QLabel;
        m_label->setObjectName(QStringLiteral("connectionState"));
        // Plain text keeps Qt from reading the state text as markup.
        m_label->setTextFormat(Qt::PlainText);
        m_window->statusBar()->addPermanentWidget(m_label);
    }
    return m_label;
}

// The mark is good for one loss: lost() takes and clears it, so it has to be set before that slot
// runs. Reports about another campaign are ignored.
void ConnectionStatus::lossTold(const KELVOR::Campaign *p_campaign)
{
    if (p_campaign == &m_campaign)
        m_lossTold = true;
}

// Keeps the numbers of changes a window has told about; settlementsText() skips them. Passing
// false takes the mark back, and the change may then be told in a box again.
void ConnectionStatus::settlementTold(const KELVOR::Campaign *p_campaign, quint64 p_change, bool p_told)
{
    if (p_campaign != &m_campaign)
        return;
    if (p_told)
        m_settlementsTold.insert(p_change);
    else
        m_settlementsTold.remove(p_change);
}

// Gives one line for each settlement that no window has told, or an empty text when none is left.
// Callers rely on the empty result to leave out the section or the whole box.
QString ConnectionStatus::settlementsText(const QList<KELVOR::ChangeSettlement> &p_settled) const
{
    QStringList sentences;
    for (const KELVOR::ChangeSettlement &settled : p_settled) {
        if (m_settlementsTold.contains(settled.number))
            continue;
        const QString sentence = SettlementText::outcome(m_campaign, settled);
        // Three outcomes are worded differently. An unknown one gets the advice to look before
        // repeating the change, a stored one stands alone, and one known not to be stored adds
        // that it may be made again.
        if (!settled.known) {
            const QString held = SettlementText::held(m_campaign, settled, {});
            sentences << sentence + QLatin1Char(' ') + (held.isEmpty() ? QString() : held + QLatin1Char(' '))
                             + tr("The campaign shows what the server holds now: look there before you make the "
                                  "change again.");
        } else {
            sentences << (settled.stored ? sentence : sentence + QLatin1Char(' ') + tr("You may make it again."));
        }
    }
    return sentences.join(QLatin1Char('\n'));
}

PromptMessage ConnectionStatus::lossMessage(const QString &p_reason,
                                           const QList<KELVOR::ChangeSettlement> &p_settled) const
{
    const QString text = tr("The connection to the campaign server is lost:\n%1\n\nThe campaign is read-only until "
                            "it is back: nothing you change can be stored meanwhile. The program connects again by "
                            "itself.")
                             .arg(p_reason);
    // Appended after arg() has put in the reason, so a "%1" within the settlement text is left as
    // it is.
    const QString settled = settlementsText(p_settled);
    return Prompt::standardMessage(QMessageBox::Warning, tr("Connection Lost"),
                                   settled.isEmpty() ? text : text + QStringLiteral("\n\n") + settled, QMessageBox::Ok);
}

// The boxes of the connection tell how it stands: each one drops those still waiting, so
// that none shows after it went stale (back, when it was lost again meanwhile).
void ConnectionStatus::lost(const QString &p_reason)
{
    stateLabel()->setText(tr("Not connected to the campaign server: read-only"));
    m_label->setToolTip(p_reason);
    // The changes settled on a return that no box told: the box of its return, overtaken
    // by this loss, never shows.
    const QList<KELVOR::ChangeSettlement> untold = std::exchange(m_backNews, {});
    // A window told this loss with its change: the box comes only for those changes.
    const bool told = std::exchange(m_lossTold, false);
    // The message is composed when the box is due, and this object may be gone by then: the
    // guarded pointer turns null and no box is made.
    const QPointer<ConnectionStatus> self(this);
    Prompt::tell(m_window, PromptNotice{[self, p_reason, untold, told]() -> std::optional<PromptMessage> {
                     // A loss already told needs a box only if some settlement is still untold. If
                     // a window tells the last one while the box waits, the text is empty and the
                     // box is dropped. A loss not told before always gets its message.
                     if (!self || (told && self->settlementsText(untold).isEmpty()))
                         return std::nullopt;
                     return self->lossMessage(p_reason, untold);
                 },
                                        {}, &m_campaign});
}

void ConnectionStatus::restored(int p_changes)
{
    m_lossTold = false;
    delete m_label;
    // Cleared so that the next loss makes a fresh label instead of using the deleted one.
    m_label = nullptr;
    m_window->statusBar()->showMessage(tr("Connected to the campaign server again."), 10000);
    const QString text =
        p_changes == 0
            ? tr("The connection to the campaign server is back, and the campaign was loaded again: nothing had "
                 "changed meanwhile.")
            : tr("The connection to the campaign server is back, and the campaign was loaded again: %n object(s) or "
                 "setting(s) had changed meanwhile. Every window shows what the server holds now.",
                 nullptr, p_changes);
    // Stored before the box is queued. If the connection drops again before the box comes, lost()
    // takes the list and tells it there.
    m_backNews = m_campaign.recentSettlements();
    // What became of the changes in doubt is read when the box comes: a window may tell its
    // own meanwhile.
    const QPointer<ConnectionStatus> self(this);
    Prompt::tell(m_window, PromptNotice{[self, text]() -> std::optional<PromptMessage> {
                     // Taking the list empties it, so a later loss does not repeat what this box
                     // has told.
                     const QString settled = self ? self->settlementsText(std::exchange(self->m_backNews, {})) : QString();
                     return Prompt::standardMessage(QMessageBox::Information, tr("Connection Back"),
                                                    settled.isEmpty() ? text : text + QStringLiteral("\n\n") + settled,
                                                    QMessageBox::Ok);
                 },
                                        {}, &m_campaign});
}

void ConnectionStatus::refused(const QString &p_reason, bool p_login)
{
    // A mark left from the earlier loss must not silence the box of a future one. Settlements
    // still waiting are dropped with it.
    m_lossTold = false;
    m_backNews.clear();
    stateLabel()->setText(p_login ? tr("Not connected: the campaign server refused the login; read-only")
                                  : tr("Not connected: the campaign server refused the campaign; read-only"));
    m_label->setToolTip(p_reason);
    PromptMessage message;
    message.icon = QMessageBox::Warning;
    message.title = p_login ? tr("Login Refused") : tr("Campaign Refused");
    message.text = tr("The campaign server is back, but it refused to open this session again:\n%1\n\nThe program does "
                      "not try again by itself. The campaign stays read-only until you log in again; you may also "
                      "close it.")
                       .arg(p_reason);
    // Button positions depend on p_login. With a refused login they are 0 log in, 1 close, 2 stay;
    // with a refused campaign the first is missing, so close is 0 and stay is 1.
    const int logIn = p_login ? 0 : -1;
    if (p_login)
        message.buttons << PromptButton{QMessageBox::NoButton, tr("Log In Again"), QMessageBox::AcceptRole};
    // Read before the close button is added, so the size is that button's index.
    const int close = int(message.buttons.size());
    message.buttons << PromptButton{QMessageBox::NoButton, tr("Close Campaign"), QMessageBox::DestructiveRole}
                    << PromptButton{QMessageBox::NoButton, tr("Stay Read-Only"), QMessageBox::RejectRole};
    message.defaultButton = 0;
    // Escape chooses to stay read-only, which has no branch in the callback and changes nothing.
    message.escapeButton = close + 1;
    // The window acts through the event loop: closing the campaign deletes this object.
    const QPointer<ConnectionStatus> self(this);
    Prompt::tell(
        m_window, message,
        [self, p_login, logIn, close](int p_chosen) {
            if (!self)
                return;
            // Testing p_login as well keeps the placeholder -1 from ever matching a chosen index.
            if (p_login && p_chosen == logIn)
                Q_EMIT self->loginAsked();
            else if (p_chosen == close)
                Q_EMIT self->closeAsked();
        },
        &m_campaign);
}

// True means the campaign may be closed. Up to two questions are asked, first about changes
// awaiting an answer, then about changes never sent. Any reply but Yes stops the close, and a No
// to the first skips the second. With 2 in doubt and 0 unsent, one Yes is enough; with none of
// either, nothing is asked.
bool ConnectionStatus::mayClose() const
{
    const quint64 inDoubt = m_campaign.getChangesInDoubt();
    if (inDoubt > 0
        && Prompt::ask(m_window, QMessageBox::Warning, tr("Changes Not Answered"),
                       tr("%n change(s) sent just before the connection to the campaign server was lost await the "
                          "server's answer: the server may hold them. Closing the campaign now, you will not learn "
                          "whether they are stored (the campaign, opened again, shows what the server holds). Close "
                          "the campaign anyway?",
                          nullptr, int(inDoubt)),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    const quint64 unsent = m_campaign.getUnsentChanges();
    if (unsent == 0)
        return true;
    return Prompt::ask(m_window, QMessageBox::Warning, tr("Changes Not Stored"),
                       tr("%n change(s) made since the connection to the campaign server was lost could not be sent: "
                          "the server does not hold them. Close the campaign anyway?",
                          nullptr, int(unsent)),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
