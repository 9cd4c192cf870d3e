/*
 * Watches one store of a window and turns a refusal into at most one message. Objects are handed
 * to the watch before they are written into, and refused() is asked once the write is over. It
 * gives the kept objects their state back first, then picks the message by cause in a fixed order:
 * a stale database, an earlier change still waiting, a lost connection or a change in doubt, a
 * plain refusal, and last a conflict with another user. The static functions supply the texts and
 * need no check to be alive.
 */
#include "foundation/storecheck.h"

#include "foundation/batchoutcome.h"
#include "foundation/changeindoubt.h"
#include "foundation/launcher.h"
#include "foundation/logging.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

#include <QGuiApplication>

using namespace KELVOR;

// The connection state is taken here, at the start, so that refused() can tell a connection lost
// during this store from one that was already gone.
StoreCheck::StoreCheck(Campaign &p_campaign, QWidget *p_window, QString p_title)
    : m_campaign(p_campaign), m_watch(p_campaign), m_window(p_window), m_title(std::move(p_title)),
      m_connected(p_campaign.isConnected())
{
    // Qt keeps override cursors on a stack: this push is matched by the one pop in the destructor,
    // and a copy of the check would pop once too often.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

StoreCheck::~StoreCheck()
{
    QGuiApplication::restoreOverrideCursor();
}

void StoreCheck::keep(const CampaignObject *p_object)
{
    if (p_object)
        m_watch.keep(*p_object);
}

void StoreCheck::keepBeforeRemoval(const CampaignObject *p_object)
{
    if (p_object)
        m_watch.keepBeforeRemoval(*p_object);
}

void StoreCheck::startedFrom(const CampaignObject *p_object, quint64 p_startedFrom)
{
    if (p_object)
        m_watch.startedFrom(*p_object, p_startedFrom);
}

void StoreCheck::keep(const CampaignObject *p_object, quint64 &p_startedFrom)
{
    if (!p_object)
        return;
    m_watch.keep(*p_object, p_startedFrom);
    // The address is kept along with the type and id: after a conflict refused() writes the new
    // revision through it. The order of calls matters too, since storedValues() describes the last
    // entry.
    m_startedFrom.push_back(StartedFrom{p_object->getObjectType(), p_object->getId(), &p_startedFrom});
}

QString StoreCheck::refusalText(const QString &p_storageText)
{
    return tr("The change could not be stored:\n%1\n\nNothing of it was kept in the campaign. What you entered is still "
              "here, so that you can try again.")
        .arg(p_storageText.isEmpty() ? tr("the campaign's storage gave no reason.") : p_storageText);
}

// A removal is decided first, so p_entriesKept makes no difference when p_removal is true.
QString StoreCheck::inDoubtText(bool p_removal, bool p_entriesKept)
{
    if (p_removal)
        return tr("The removal was sent to the campaign server, but the connection was lost before its answer came: "
                  "the server may have made it.\n\n%1 The program connects again by itself, asks the server what "
                  "became of the removal, and tells you whether it is made.")
            .arg(readOnlyText());
    if (!p_entriesKept)
        return tr("The change was sent to the campaign server, but the connection was lost before its answer came: the "
                  "server may have stored it.\n\n%1 The program connects again by itself, asks the server what became "
                  "of your change, and tells you whether it is stored.")
            .arg(readOnlyText());
    return tr("The change was sent to the campaign server, but the connection was lost before its answer came: the "
              "server may have stored it.\n\n%1 The program connects again by itself, asks the server what became "
              "of your change, and this window tells you whether it is stored; until then, it stores nothing. What "
              "you entered is still here, in case it is not stored.")
        .arg(readOnlyText());
}

QString StoreCheck::changedMeanwhileText(const QString &p_stored)
{
    // Without stored values the whole paragraph drops out, rather than leaving a heading with
    // nothing under it.
    const QString stored = p_stored.isEmpty() ? QString() : tr("Stored now:\n%1\n\n").arg(p_stored);
    return tr("Someone else changed this while you were editing it, so your change was not stored: it would have "
              "undone theirs unseen.\n\n%1The campaign now shows the stored values. What you entered is still here: "
              "close this window to keep the stored values, or try again to store yours over them.")
        .arg(stored);
}

// Starts in lower case because refused() passes it to the batch outcome as a reason to set into
// its own sentence.
QString StoreCheck::changedMeanwhileReason(const QString &p_stored)
{
    const QString stored = p_stored.isEmpty() ? QString() : tr("\n\nStored now:\n%1").arg(p_stored);
    return tr("someone else changed it while you were editing it, and yours would have undone theirs unseen. The "
              "campaign now shows the stored values.%1")
        .arg(stored);
}

QString StoreCheck::staleCampaignText()
{
    return tr("Another program has changed this campaign since you opened it, so your change could not be stored: it "
              "met what that program stored. The campaign here shows what the database held when you opened it.\n\n"
              "A campaign kept in a database is read and written by one program at a time; to share a campaign, "
              "serve it with the campaign server. Open the campaign again to see what it holds now (what you entered "
              "here is then lost).");
}

QString StoreCheck::connectionLostText(const QString &p_storageText)
{
    // Both texts go in through one arg call, so a "%2" inside the storage's own text stays as it
    // is instead of being replaced.
    return tr("%1\n\n%2 The program connects again by itself.").arg(refusalText(p_storageText), readOnlyText());
}

QString StoreCheck::storedValues() const
{
    if (!m_describe || m_startedFrom.empty())
        return QString();
    // The last kept: a window that keeps several stops at the one refused.
    const StartedFrom &entries = m_startedFrom.back();
    // Looked up again by type and id rather than through a kept pointer: an object no longer in
    // the campaign gives an empty text, and the warning then shows no values.
    const CampaignObject *stored = m_campaign.getObject(entries.type, entries.id, TypeID::ById);
    return stored ? m_describe(*stored) : QString();
}

void StoreCheck::warn(const QString &p_text) const
{
    Prompt::ask(m_window, QMessageBox::Warning, m_title, p_text, QMessageBox::Ok);
}

void StoreCheck::offerReopen() const
{
    offerReopen(m_campaign, m_window, m_title);
}

// A window without a launcher gets the same text with only an OK button, as nothing there could
// open the campaign again.
void StoreCheck::offerReopen(Campaign &p_campaign, QWidget *p_window, const QString &p_title)
{
    Launcher *launcher = Launcher::of(p_window);
    if (!launcher) {
        Prompt::ask(p_window, QMessageBox::Warning, p_title, staleCampaignText(), QMessageBox::Ok);
        return;
    }
    PromptMessage message;
    message.icon = QMessageBox::Warning;
    message.title = p_title;
    message.text = staleCampaignText();
    // The order of the buttons counts: the default, the escape button and the answer compared
    // below are positions in this list, 0 for opening again and 1 for leaving things as they are.
    message.buttons << PromptButton{QMessageBox::NoButton, tr("Open Again"), QMessageBox::AcceptRole}
                    << PromptButton{QMessageBox::NoButton, tr("Not Now"), QMessageBox::RejectRole};
    message.defaultButton = 0;
    message.escapeButton = 1;
    if (Prompt::current().message(p_window, message) == 0)
        launcher->askReopen(&p_campaign);
}

bool StoreCheck::refused()
{
    if (!m_watch.refused())
        return false;
    if (!m_told) {
        // Set before any box opens, because a box runs the event loop: a call arriving meanwhile
        // then returns true without telling or taking back a second time.
        m_told = true;
        m_watch.takeBack();
        // The storage's text may quote values of the campaign: the log gets only the fact.
        qCWarning(lcFoundation) << "the campaign's storage refused a change";
        if (m_watch.staleCampaign()) {
            offerReopen();
            return true;
        }
        // A window whose last change waits for the server's answer says that it waits: this
        // refusal is only the read-only campaign's, which the wait explains.
        const ChangeInDoubt *held = ChangeInDoubt::find(m_window);
        // Applies only when this check's own change is not in doubt; one that is goes on to the
        // next branch, to be held itself.
        if (held && held->waiting() && !m_watch.inDoubt() && !m_campaign.isConnected()) {
            Prompt::ask(m_window, QMessageBox::Warning, held->title(), ChangeInDoubt::waitingText(), QMessageBox::Ok);
            return true;
        }
        // A check begun while connected and now offline comes here. One begun offline, with
        // nothing in doubt, passes on to the plain refusal, as no loss happened during it.
        if (m_watch.inDoubt() || (m_connected && !m_campaign.isConnected())) {
            // The loss is told here, with the change it cost or left in doubt, rather than in
            // a second box that would come up over this one (the loss is announced once the
            // event loop runs: in this box's).
            if (Launcher *launcher = Launcher::of(m_window))
                launcher->tellConnectionLossTold(&m_campaign);
            // The window holds the change until the server tells what became of it, and
            // tells it then.
            if (m_watch.inDoubt() && m_window) {
                ChangeInDoubt &inDoubt = ChangeInDoubt::of(m_window, m_campaign);
                if (m_describe)
                    inDoubt.showStoredWith(m_describe);
                // Handed over before the box opens, since the connection may come back while the
                // box is up. Without a window there is nothing to hold the change, and the warning
                // below is all that is told.
                inDoubt.hold(m_watch.inDoubtChange(), m_title);
                // Under the name the window tells what became of it, not that of its errors.
                Prompt::ask(m_window, QMessageBox::Warning, inDoubt.title(), inDoubtText(m_removes, m_keepsEntries), QMessageBox::Ok);
                return true;
            }
            if (m_watch.inDoubt())
                warn(inDoubtText(m_removes, m_keepsEntries));
            else if (m_batch)
                warn(tr("%1\n\n%2 The program connects again by itself.").arg(m_batch->text(m_watch.refusal()),
                                                                              readOnlyText()));
            else
                warn(connectionLostText(m_watch.refusal()));
            return true;
        }
        // A plain refusal leaves the revisions alone, so another try is still compared with the
        // state the window loaded.
        if (!m_watch.changedMeanwhile()) {
            const QString refusal = m_watch.refusal();
            warn(m_batch ? m_batch->text(refusal) : refusalText(refusal));
            return true;
        }
        // The campaign shows the stored state now; the user is told of it next.
        for (const StartedFrom &entries : m_startedFrom)
            *entries.revision = m_campaign.getRevision(entries.type, entries.id);
        // A batch is told even when the window settles conflicts itself; only the single warning
        // is left out then.
        if (m_batch)
            warn(m_batch->text(changedMeanwhileReason(storedValues())));
        else if (!m_conflictsInWindow)
            warn(changedMeanwhileText(storedValues()));
    }
    return true;
}

// When the storage refused, refused() has told its own reason and p_text is dropped, so the user
// never gets both.
bool StoreCheck::fail(const QString &p_text)
{
    if (!refused())
        warn(p_text);
    return false;
}
