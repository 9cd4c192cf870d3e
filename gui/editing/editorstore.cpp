#include "editing/editorstore.h"

#include "editing/editconflict.h"
#include "editing/editorpool.h"
#include "editing/editortype.h"

#include "foundation/changeindoubt.h"
#include "foundation/changenoticepause.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/changesettlement.h"
#include "campaign/wholeaddition.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace KELVOR;

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVORObjectModifier)
};

} // namespace

EditorStore::EditorStore(EditorPool &p_pool, const EditorType &p_type, QWidget *p_form)
    : m_pool(p_pool), m_type(p_type), m_form(p_form)
{
}

QString EditorStore::goneText()
{
    return Text::tr("This object is no longer in the campaign: it was removed while it was being edited. "
                    "Nothing was changed.");
}

void EditorStore::warn(const QString &p_text) const
{
    Prompt::ask(m_form, QMessageBox::Warning, Text::tr("Error"), p_text, QMessageBox::Ok);
}

void EditorStore::recalculate(int p_what) const
{
    switch (EditorType::Recalculate(p_what)) {
    case EditorType::Recalculate::Amounts: m_pool.campaign->recalculateAmounts(); break;
    case EditorType::Recalculate::Payments: m_pool.campaign->recalculatePaymentsAmounts(); break;
    case EditorType::Recalculate::None: break;
    }
}

bool EditorStore::load()
{
    const CampaignObject *object = m_pool.object();
    if (!object)
        return false;
    m_pool.startedFrom = m_pool.campaign->getRevision(m_type.type, object->getId());
    for (const EditorRow &row : m_type.rows) {
        if (inMode(row.modes, true) && row.binding.load)
            row.binding.load(m_pool, object);
    }
    for (const Binding &record : m_type.records) {
        if (record.load)
            record.load(m_pool, object);
    }
    return true;
}

void EditorStore::holdInDoubt()
{
    EditorPool *pool = &m_pool;
    const EditorType *type = &m_type;
    QWidget *form = m_form;
    ChangeInDoubt &inDoubt = ChangeInDoubt::of(form, *pool->campaign);
    // The form's warnings are all "Error"; what became of its change is told under its name.
    inDoubt.tellUnder(QCoreApplication::translate("frmObjectModif", pool->modifyMode ? "Modify" : "New")
                      + QLatin1Char(' ') + getLiteralObjectType(type->type));
    inDoubt.onSettled([pool, type, form, stored = m_stored](const ChangeSettlement &p_settled, const QString &p_sentence) {
            EditorStore store(*pool, *type, form);
            store.whenStored(stored);
            return store.settled(p_settled, p_sentence);
        });
}

QString EditorStore::settled(const ChangeSettlement &p_settled, const QString &p_sentence)
{
    const auto more = [&p_sentence](const QString &p_more) { return p_sentence + QStringLiteral("\n\n") + p_more; };
    // The form's button that stores the entries, as it reads: Add on a form that adds.
    const QPushButton *button = m_pool.modifyMode ? m_pool.btnOK : m_pool.btnAdd;
    const QString storing = button ? QString(button->text()).remove(QLatin1Char('&')) : QString();
    if (!p_settled.known || !p_settled.stored)
        return more(ChangeInDoubt::entriesKeptText(p_settled, storing));
    const std::optional<quint32> added = ChangeInDoubt::addedBy(p_settled, m_type.type);
    quint32 id = m_pool.modifyMode ? m_pool.objectId : added.value_or(0);
    // The first payment row the form kept is stored: the rest, if any, waits for Add.
    if (!m_pool.modifyMode && m_type.addAll && m_type.rowStored && m_type.rowStored(m_pool))
        return more(ChangeInDoubt::restText(storing));
    qCDebug(lcEditing) << "a change in doubt of type" << objectTypeToInt(m_type.type) << "is stored";
    if (m_stored)
        m_stored(id);
    return p_sentence;
}

EditorStore::Outcome EditorStore::add()
{
    m_added.clear();
    // Sent again while the server may hold it, the change could be stored twice.
    if (ChangeInDoubt::refusesStore(m_form))
        return Outcome::Refused;
    StoreCheck check(*m_pool.campaign, m_form, Text::tr("Error"));
    holdInDoubt();
    if (m_type.addAll) {
        if (m_type.addAll(m_pool, m_added) && !check.refused())
            return Outcome::Stored;
        check.fail(Text::tr(m_type.refusedText));
        return Outcome::Refused;
    }

    CampaignObject *object = nullptr;
    {
        ChangeNoticePause pause(*m_pool.campaign);
        // The object goes to the campaign with every value of the form in one change: a
        // lost answer leaves it whole or absent, never a half to complete.
        WholeAddition whole(*m_pool.campaign);
        object = m_type.create(m_pool);
        if (object) {
            for (const EditorRow &row : m_type.rows) {
                if (inMode(row.modes, false) && row.binding.store)
                    row.binding.store(m_pool, object);
            }
            for (const Binding &record : m_type.records) {
                if (inMode(record.modes, false) && record.store)
                    record.store(m_pool, object);
            }
            if (m_type.completeAdd)
                m_type.completeAdd(m_pool, object);
        }
        if (!object || !whole.add()) {
            pause.resume();
            qCWarning(lcEditing) << "the campaign refused a new object of type" << objectTypeToInt(m_type.type);
            check.fail(Text::tr(m_type.refusedText));
            return Outcome::Refused;
        }
        recalculate(int(m_type.recalculateOnAdd));
    }
    m_pool.campaign->sendSignal_objectAdded(m_type.type);
    m_added.append(object->getId());
    if (check.refused())
        return Outcome::Refused;
    if (m_type.followUp)
        m_type.followUp(m_pool, object);
    return Outcome::Stored;
}

bool EditorStore::isPresent() const
{
    if (m_pool.object())
        return true;
    warn(goneText());
    return false;
}

bool EditorStore::modify()
{
    CampaignObject *object = m_pool.object();
    if (!object)
        return isPresent();
    if (ChangeInDoubt::refusesStore(m_form))
        return false;
    // The revision of the values the user last saw: the check moves the form's on to the
    // stored one when another user's change came first.
    const quint64 seen = m_pool.startedFrom;
    StoreCheck check(*m_pool.campaign, m_form, Text::tr("Error"));
    check.settleConflictsInWindow();
    if (!m_pool.fixedObject)
        holdInDoubt();
    SqlTransaction transaction(m_pool.campaign->getDatabase());
    // The currency is edited in place for its caller, who stores it.
    if (m_type.saves)
        check.keep(object, m_pool.startedFrom);
    if (m_type.beforeModify)
        m_type.beforeModify(m_pool, object, check);
    for (const EditorRow &row : m_type.rows) {
        if (inMode(row.modes, true) && row.binding.store)
            row.binding.store(m_pool, object);
    }
    for (const Binding &record : m_type.records) {
        if (inMode(record.modes, true) && record.store)
            record.store(m_pool, object);
    }
    if (m_type.completeModify)
        m_type.completeModify(m_pool, object);
    recalculate(int(m_type.recalculate));
    if (m_type.saves)
        object->save();
    // With the PLUs repriced before: a database keeps all of it or none, as the check
    // takes all of it back.
    if (check.storageRefused())
        transaction.rollback();
    else
        transaction.commit();
    if (!check.refused())
        return true;
    return check.changedMeanwhile() && settleConflict(seen);
}

bool EditorStore::settleConflict(quint64 p_seen)
{
    const CampaignObject *stored = m_pool.object();
    if (!stored)
        return isPresent();
    const EditConflict::Choice choice = EditConflict::ask(m_form, *m_pool.campaign, m_type.type, *stored);
    if (choice == EditConflict::Choice::Keep) {
        // Nothing seen nor chosen: the next OK asks again rather than store over the
        // other user's change.
        m_pool.startedFrom = p_seen;
        return false;
    }
    if (choice == EditConflict::Choice::Overwrite)
        return modify();
    load();
    return false;
}
