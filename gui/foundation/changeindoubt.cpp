/*
 * Keeps a window from storing a change twice after the connection was lost before the server's
 * answer came. `hold` notes the change; from then on `refusesStore` turns down the window's
 * attempts to store until `settle` has read the outcome. `settle` is reached from the box that
 * `restored` queues on reconnection, or from `refusesStore` if the user tries to store first; it
 * sets `m_change` to 0, so the later of the two tells nothing again. An outcome the server cannot
 * tell stays in `m_unknown` and makes the next attempt ask first.
 */
#include "foundation/changeindoubt.h"

#include "foundation/launcher.h"
#include "foundation/logging.h"

#include "campaign/campaign.h"
#include "campaign/changesettlement.h"

#include <QDialog>

#include <algorithm>
#include <memory>
#include <utility>

using namespace KELVOR;

namespace {

/** The box that tells a settlement. */
PromptMessage toldBox(const QString &p_title, const ChangeSettlement &p_settled, const QString &p_text)
{
    // `stored` counts only together with `known`: an unknown outcome gets the warning icon even if
    // `stored` is set.
    const bool stored = p_settled.known && p_settled.stored;
    return Prompt::standardMessage(stored ? QMessageBox::Information : QMessageBox::Warning, p_title, p_text,
                                   QMessageBox::Ok, QMessageBox::Ok);
}

/** The settlement in words, with what the campaign holds where the server cannot tell. */
QString sentenceOf(const Campaign &p_campaign, const ChangeSettlement &p_settled,
                   const SettlementText::Describer &p_describe)
{
    QString sentence = SettlementText::outcome(p_campaign, p_settled);
    if (!p_settled.known) {
        const QString held = SettlementText::held(p_campaign, p_settled, p_describe);
        if (!held.isEmpty())
            sentence += QStringLiteral("\n\n") + held;
    }
    return sentence;
}

/** What a window without entries (a page, or a window gone meanwhile) adds. */
QString remakeText(const ChangeSettlement &p_settled)
{
    if (!p_settled.known)
        return ChangeInDoubt::tr("The campaign shows what the server holds now: look there before you make the change "
                                 "again.");
    // A stored change needs no advice; the empty text makes `joined` leave out the blank line too.
    return p_settled.stored ? QString() : ChangeInDoubt::tr("You may make it again.");
}

// Sets the second text off by a blank line, or returns the first unchanged if there is no second.
QString joined(const QString &p_sentence, const QString &p_more)
{
    return p_more.isEmpty() ? p_sentence : p_sentence + QStringLiteral("\n\n") + p_more;
}

} // namespace

ChangeInDoubt::ChangeInDoubt(Campaign &p_campaign, QWidget *p_window)
    : QObject(p_window), m_campaign(&p_campaign), m_window(p_window)
{
    // `find` looks for this name. Without it, `of` would make another object at each call and the
    // held change would be missed.
    setObjectName(QStringLiteral("changeInDoubt"));
    connect(&p_campaign, &Campaign::connectionRestored, this, &ChangeInDoubt::restored);
}

// Gives a change still waiting back to the launcher. A queued one is left out, because its box
// works without this object and tells the outcome itself.
ChangeInDoubt::~ChangeInDoubt()
{
    // Not known yet: the main window tells it once it is.
    if (m_change != 0 && !m_queued && m_launcher && m_campaign)
        m_launcher->tellSettlementTold(m_campaign, m_change, false);
}

// The window owns the object made here. If it already has one, that one is returned with the
// campaign it was made with, and `p_campaign` is not used.
ChangeInDoubt &ChangeInDoubt::of(QWidget *p_window, Campaign &p_campaign)
{
    if (ChangeInDoubt *held = find(p_window))
        return *held;
    return *new ChangeInDoubt(p_campaign, p_window);
}

// Looks at direct children only, so that a dialog's object is not taken for that of the window the
// dialog belongs to.
ChangeInDoubt *ChangeInDoubt::find(const QWidget *p_window)
{
    return p_window ? p_window->findChild<ChangeInDoubt *>(QStringLiteral("changeInDoubt"), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

// Change 0 stands for none and is ignored.
void ChangeInDoubt::hold(quint64 p_change, const QString &p_title)
{
    if (p_change == 0 || !m_campaign)
        return;
    if (!m_launcher)
        m_launcher = Launcher::of(m_window);
    // With 5 waiting and 7 coming in, 5 goes back to the launcher before its number is
    // overwritten. Holding 5 a second time gives nothing back.
    if (m_change != 0 && m_change != p_change && !m_queued && m_launcher)
        m_launcher->tellSettlementTold(m_campaign, m_change, false);
    m_change = p_change;
    m_title = m_ownTitle.isEmpty() ? p_title : m_ownTitle;
    // The new change needs a box of its own; left at true, this would make `restored` return
    // early.
    m_queued = false;
    if (m_launcher)
        m_launcher->tellSettlementTold(m_campaign, p_change);
    qCDebug(lcFoundation) << "a window holds the change in doubt" << p_change;
}

QString ChangeInDoubt::waitingText()
{
    return tr("The last change of this window was sent to the campaign server, but the connection was lost before its "
              "answer came: the server may have stored it. Made again now, it could be stored twice, so this window "
              "stores nothing until the server tells what became of it; it tells you as soon as the connection is "
              "back. What you entered is still here.");
}

namespace {

QString storedBy(const QString &p_button)
{
    return p_button.isEmpty() ? ChangeInDoubt::tr("OK") : p_button;
}

} // namespace

// Meant for a change that is not known to be stored: an unknown outcome asks for a look first, a
// known one only names the button.
QString ChangeInDoubt::entriesKeptText(const ChangeSettlement &p_settled, const QString &p_button)
{
    if (!p_settled.known)
        return tr("What you entered is still here. The campaign shows what the server holds now: look there before "
                  "you store it again with %1.")
            .arg(storedBy(p_button));
    return tr("What you entered is still here: %1 stores it.").arg(storedBy(p_button));
}

QString ChangeInDoubt::restText(const QString &p_button)
{
    return tr("What else you entered is not stored yet: %1 stores it.").arg(storedBy(p_button));
}

// The id of the first added part of the type, passing over parts with id 0. Nothing if the outcome
// is unknown or the change was not stored.
std::optional<quint32> ChangeInDoubt::addedBy(const ChangeSettlement &p_settled, ObjectType p_type)
{
    if (!p_settled.known || !p_settled.stored)
        return std::nullopt;
    for (const ChangeSettlement::Part &part : p_settled.parts) {
        if (part.kind == ChangeSettlement::Part::Kind::Added && part.type == p_type && part.id != 0)
            return part.id;
    }
    return std::nullopt;
}

// Looks at the parts alone, not at whether they were stored; callers check that first. Settings do
// not count, whatever their type.
bool ChangeInDoubt::concerns(const ChangeSettlement &p_settled, ObjectType p_type)
{
    return std::any_of(p_settled.parts.begin(), p_settled.parts.end(), [p_type](const ChangeSettlement::Part &p_part) {
        return p_part.kind != ChangeSettlement::Part::Kind::Setting && p_part.type == p_type;
    });
}

// Runs at each reconnection. Without a settlement it leaves everything as it is, so the next
// reconnection tries again; `m_queued` prevents a second box for the same change.
void ChangeInDoubt::restored()
{
    if (m_change == 0 || m_queued || !m_campaign || !m_campaign->settlementOf(m_change))
        return;
    m_queued = true;
    // The box can outlive this object, so its functions get guarded pointers and copies instead of
    // `this`.
    const QPointer<ChangeInDoubt> self(this);
    const QPointer<Campaign> campaign = m_campaign;
    const quint64 change = m_change;
    const QString title = m_title;
    const SettlementText::Describer describe = m_describe;
    // What the window follows its box up with, once that box is answered.
    const auto answered = std::make_shared<std::function<void(int)>>();
    Prompt::tell(m_window, PromptNotice{[self, campaign, change, title, describe, answered]() -> std::optional<PromptMessage> {
                     if (self) {
                         // If `refusesStore` settled the change in the meantime, `m_change` is 0
                         // and no longer matches, so no box comes up.
                         std::optional<Told> told = self->m_change == change ? self->settle() : std::nullopt;
                         if (!told)
                             return std::nullopt;
                         *answered = std::move(told->answered);
                         return told->box;
                     }
                     // The window went meanwhile: told as a window without entries tells it.
                     const std::optional<ChangeSettlement> settled =
                         campaign ? campaign->settlementOf(change) : std::nullopt;
                     if (!settled)
                         return std::nullopt;
                     return toldBox(title, *settled,
                                    joined(sentenceOf(*campaign, *settled, describe), remakeText(*settled)));
                 },
                                        [answered](int p_chosen) {
                                            // Stays empty if there is no follow-up or the window
                                            // had gone; calling an empty std::function would
                                            // throw.
                                            if (*answered)
                                                (*answered)(p_chosen);
                                        }});
}

// Takes the outcome once: without a held change or a settlement it returns nothing and alters
// nothing, otherwise the change is no longer held afterwards.
std::optional<ChangeInDoubt::Told> ChangeInDoubt::settle()
{
    if (m_change == 0 || !m_campaign)
        return std::nullopt;
    const std::optional<ChangeSettlement> settled = m_campaign->settlementOf(m_change);
    if (!settled)
        return std::nullopt;
    // Cleared before the reaction runs, since that may close the window, and the destructor must
    // then find no change to give back.
    m_change = 0;
    m_queued = false;
    const QString title = m_title;
    const QString sentence = sentenceOf(*m_campaign, *settled, m_describe);
    // A known outcome also wipes the text of an earlier unknown one, so `refusesStore` stops
    // asking.
    m_unknown = settled->known ? QString() : sentence;
    qCDebug(lcFoundation) << "a window's change in doubt is settled; stored:" << settled->stored
                          << "known:" << settled->known;
    // The reaction may fill `m_followUp` while it runs. Emptying it before and taking it out after
    // keeps one settlement's follow-up from showing up in the next.
    m_followUp = {};
    const QString text = m_reaction ? m_reaction(*settled, sentence) : joined(sentence, remakeText(*settled));
    const FollowUp followUp = std::exchange(m_followUp, {});
    Told told{toldBox(title, *settled, joined(text, followUp.text)), {}};
    if (!followUp.button.isEmpty()) {
        // The order matters: index 0 is the follow-up and the default, index 1 declines and is
        // what Escape chooses.
        told.box.buttons = {PromptButton{QMessageBox::NoButton, followUp.button, QMessageBox::AcceptRole},
                            PromptButton{QMessageBox::NoButton, tr("Not Now"), QMessageBox::RejectRole}};
        told.box.defaultButton = 0;
        told.box.escapeButton = 1;
    }
    if (followUp.then) {
        const bool offered = !followUp.button.isEmpty();
        // `then` gets true only if the button was offered and chosen. In a box with just OK it
        // gets false, even for index 0.
        told.answered = [then = followUp.then, offered](int p_chosen) { then(offered && p_chosen == 0); };
    }
    return told;
}

// The reaction for a dialog that edits one object: it closes the dialog if that object was stored,
// otherwise keeps it open and says what is left to store. A closing type of TimePeriod accepts any
// stored change.
ChangeInDoubt::Reaction ChangeInDoubt::closesWhenStored(QDialog *p_dialog, Closing p_closing)
{
    const QPointer<QDialog> dialog(p_dialog);
    return [dialog, p_closing](const ChangeSettlement &p_settled, const QString &p_sentence) {
        if (!p_settled.known || !p_settled.stored)
            return joined(p_sentence, entriesKeptText(p_settled));
        // What was stored came first (a category the object is filed in): the object is
        // stored at the next OK.
        if (p_closing.type != ObjectType::TimePeriod && !concerns(p_settled, p_closing.type))
            return joined(p_sentence, restText());
        // An added object goes before others of the type: with id 4 in a part of another kind and
        // id 9 added, 9 is passed on; without the added one, 4; with no match, 0.
        quint32 id = addedBy(p_settled, p_closing.type).value_or(0);
        for (const ChangeSettlement::Part &part : p_settled.parts) {
            if (id == 0 && part.type == p_closing.type && part.kind != ChangeSettlement::Part::Kind::Setting)
                id = part.id;
        }
        // Called while the dialog is still open; the guarded pointer is tested afterwards in case
        // the callback deleted it.
        if (p_closing.stored)
            p_closing.stored(id);
        if (dialog)
            dialog->done(QDialog::Accepted);
        return p_sentence;
    };
}

// True means the caller must not store now. It may show a box and wait for the answer.
bool ChangeInDoubt::refusesStore()
{
    if (m_change == 0 && !m_unknown.isEmpty()) {
        // Stored again blindly, the change could be there twice: the user looked first.
        PromptMessage question;
        question.icon = QMessageBox::Question;
        question.title = m_title;
        question.text = tr("%1\n\nStore what you entered anyway?").arg(m_unknown);
        question.buttons = {PromptButton{QMessageBox::NoButton, tr("Store Anyway"), QMessageBox::AcceptRole},
                            PromptButton{QMessageBox::Cancel, QString(), QMessageBox::RejectRole}};
        // Enter and Escape both cancel, so only a deliberate choice of index 0 stores.
        question.defaultButton = 1;
        question.escapeButton = 1;
        if (Prompt::current().message(m_window, question) != 0)
            return true;
        // Agreeing holds for this outcome, so later attempts are not asked again. After a refusal
        // the text stays and the question returns.
        m_unknown.clear();
        return false;
    }
    if (m_change == 0)
        return false;
    // The settlement is already there, so it is told now rather than by the queued box. This
    // attempt is still refused, even if the change was not stored: the user decides after reading
    // the outcome.
    if (const std::optional<Told> told = settle()) {
        const int chosen = Prompt::current().message(m_window, told->box);
        if (told->answered)
            told->answered(chosen);
        return true;
    }
    Prompt::ask(m_window, QMessageBox::Warning, m_title, waitingText(), QMessageBox::Ok);
    return true;
}

// A window that never held a change has no object and is not refused.
bool ChangeInDoubt::refusesStore(const QWidget *p_window)
{
    ChangeInDoubt *held = find(p_window);
    return held && held->refusesStore();
}
