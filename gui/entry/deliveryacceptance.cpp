/*
 * Carries out OK in the delivery dialog. run() passes its checks, has target() find the stored
 * delivery, and then follows one of two paths: adding a new delivery as one change, or writing
 * into the existing one and saving it. Both use commit() to copy the dialog's fields and lines,
 * and both end by setting the dialog's answer id and closing it as Accepted.
 */
#include "entry/deliveryacceptance.h"

#include "entry/deliverytraits.h"
#include "entry/frmdelivery.h"

#include "editing/editconflict.h"
#include "foundation/amountedit.h"
#include "foundation/changeindoubt.h"
#include "foundation/changenoticepause.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/wholeaddition.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/deliveryitem.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

using namespace KELVOR;

DeliveryAcceptance::DeliveryAcceptance(frmDelivery &p_dialog) : m_dialog(p_dialog) {}

void DeliveryAcceptance::commit(AbstractDelivery &p_stored, bool p_new) const
{
    p_stored.setDate(m_dialog.dtDate->date());
    p_stored.setTime(m_dialog.dtDate->time());
    p_stored.setLocation(m_dialog.txtLocation->text());
    if (m_dialog.m_traits.hasStatusAndPaid) {
        // The list position is converted straight to a status, so the order of the combo box
        // entries has to agree with intToDeliveryStatus(). Likewise, the first entry of the paid
        // box means paid.
        p_stored.setStatus(intToDeliveryStatus(uint(m_dialog.cboStatus->currentIndex())));
        p_stored.setIsPaid(m_dialog.cboPaid->currentIndex() == 0);
    } else {
        p_stored.setStatus(DeliveryStatus::NonDelivered);
        if (p_new)
            p_stored.setIsPaid(false);
    }
    p_stored.setExtraCosts(m_dialog.spinExtraCosts->amount());
    p_stored.setInformations(m_dialog.m_informations);
    // The lines are replaced as a whole: without this, saving an existing delivery would add the
    // working lines to those it already holds.
    p_stored.removeAllItems();
    for (const auto &line : m_dialog.m_items)
        p_stored.addItem(line.get());
}

// A null result has two meanings, told apart by p_new: true means run() has to create the
// delivery, false means it is gone and the user has been warned.
AbstractDelivery *DeliveryAcceptance::target(bool &p_new)
{
    const DeliveryTraits &traits = m_dialog.m_traits;
    Campaign &campaign = *m_dialog.m_campaign;
    p_new = !m_dialog.m_deliveryId;
    if (m_dialog.m_deliveryId) {
        AbstractDelivery *stored = traits.stored(campaign, *m_dialog.m_deliveryId);
        if (!stored)
            m_dialog.warn(traits.text(traits.gone));
        return stored;
    }
    return nullptr;
}

void DeliveryAcceptance::run()
{
    if (ChangeInDoubt::refusesStore(&m_dialog))
        return;
    if (m_dialog.m_items.empty()) {
        Prompt::ask(&m_dialog, QMessageBox::Information, m_dialog.windowTitle(),
                    tr("You need to enter at least one item."), QMessageBox::Ok);
        return;
    }
    const DeliveryTraits &traits = m_dialog.m_traits;
    Campaign &campaign = *m_dialog.m_campaign;
    bool isNew = false;
    AbstractDelivery *stored = target(isNew);
    if (!stored && !isNew)
        return;
    ChangeNoticePause pause(campaign);
    StoreCheck check(campaign, &m_dialog, m_dialog.windowTitle());
    frmDelivery *dialog = &m_dialog;
    // Registered before anything is written, so that the handler is in place if the answer to the
    // change is lost. It sets the same answer id as the normal end of run().
    ChangeInDoubt::of(dialog, campaign)
        .onSettled(ChangeInDoubt::closesWhenStored(dialog, {traits.type, [dialog](quint32 p_id) {
                                                                dialog->m_answerId = p_id;
                                                            }}));
    if (!stored) {
        // With its lines in one change: a lost answer leaves it whole or absent.
        WholeAddition whole(campaign);
        stored = traits.add(campaign, campaign.getSupplier(m_dialog.m_supplierId, TypeID::ById));
        if (stored)
            commit(*stored, isNew);
        // The order matters: add() is tried only when the campaign gave a delivery and commit()
        // has filled it.
        if (!stored || !whole.add()) {
            pause.resume();
            check.fail(traits.text(traits.addFailed));
            return;
        }
        campaign.recalculateDeliveryAmounts();
    } else {
        check.showStoredWith(EditConflict::describer(campaign));
        // Has to precede commit(), which overwrites the stored delivery's fields and lines.
        check.keep(stored, m_dialog.m_startedFrom);
        commit(*stored, isNew);
        campaign.recalculateDeliveryAmounts();
        stored->save();
        // Refused: the stored delivery is as it was; the dialog keeps its lines.
        if (check.refused())
            return;
    }
    // Sent while notices are still paused; an edited delivery does not send this signal.
    if (isNew)
        campaign.sendSignal_objectAdded(traits.type);
    m_dialog.m_answerId = stored->getId();
    pause.resume();
    m_dialog.done(QDialog::Accepted);
}
