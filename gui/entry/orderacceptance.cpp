#include "entry/orderacceptance.h"

#include "entry/frmorder.h"
#include "entry/ordergeneralbox.h"
#include "entry/orderlines.h"
#include "entry/ordertraits.h"

#include "editing/editconflict.h"
#include "foundation/changeindoubt.h"
#include "foundation/changenoticepause.h"
#include "foundation/invoicepaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/logging.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"
#include "foundation/waitcursor.h"

#include "campaign/campaign.h"
#include "campaign/wholeaddition.h"
#include "people/abstractorder.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/invoicenumber.h"
#include "people/vendor.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

using namespace KELVOR;

OrderAcceptance::OrderAcceptance(frmOrder &p_dialog) : m_dialog(p_dialog) {}

void OrderAcceptance::inform(const QString &p_title, const QString &p_text) const
{
    Prompt::ask(&m_dialog, QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
}

bool OrderAcceptance::invoiceTaken() const
{
    if (!m_dialog.m_traits.hasInvoice)
        return false;
    const auto invoice = quint32(m_dialog.grpGeneral->spinFacture->value());
    return !InvoiceNumber::isFree(*m_dialog.m_campaign, invoice, m_dialog.m_modify ? m_dialog.m_storedFacture : 0);
}

void OrderAcceptance::reopenTakenInvoice() const
{
    if (invoiceTaken())
        m_dialog.m_lines->reopenInvoice();
}

bool OrderAcceptance::passesChecks() const
{
    const OrderTraits &traits = m_dialog.m_traits;
    const AbstractOrder &order = *m_dialog.m_currentOrder;
    const QString title = m_dialog.windowTitle();
    if (invoiceTaken()) {
        inform(title, InvoiceNumber::takenText(quint32(m_dialog.grpGeneral->spinFacture->value())));
        // Corrected where it is typed, whatever lines the order holds already.
        m_dialog.m_lines->reopenInvoice();
        return false;
    }
    if (order.getNumberOfItems() == 0) {
        inform(title, tr("You need to enter at least one item."));
        return false;
    }
    if (!m_dialog.m_hasVendor) {
        inform(title, traits.text(traits.noVendor));
        return false;
    }
    if (!m_dialog.m_hasCustomer && !m_dialog.grpGeneral->btnSameAsVendor->isChecked()) {
        inform(title, traits.text(traits.noCustomer));
        return false;
    }
    return true;
}

void OrderAcceptance::checkDiscount()
{
    AbstractOrder &order = *m_dialog.m_currentOrder;
    if (!order.hasDiscount())
        return;
    const Discount *discount = order.getDiscount();
    // An expiry stops new uses of a discount: the stored order keeps the one it was sold
    // with, which the person can still take off by changing the lines.
    const OrderTraits &traits = m_dialog.m_traits;
    const AbstractOrder *stored =
        m_dialog.m_storedId ? traits.stored(*m_dialog.m_campaign, *m_dialog.m_storedId) : nullptr;
    const bool soldWithIt = stored && stored->getDiscountId() == order.getDiscountId();
    if (discount && (soldWithIt || !discount->hasExpired()))
        return;
    // It was given while the dialog was open; since then it expired or went.
    inform(m_dialog.windowTitle(),
           tr("The discount \"%1\" no longer applies: it was taken off the order.")
               .arg(discount ? discount->getName() : QString::number(order.getDiscountId())));
    order.removeWholeOrderDiscount();
    order.recalculateAmounts();
}

const Customer *OrderAcceptance::vendorsCustomer()
{
    Campaign &campaign = *m_dialog.m_campaign;
    const Vendor *vendor = m_dialog.m_currentOrder->getVendor();
    if (!vendor)
        return nullptr;
    const QString specificId = vendor->getFormattedId() + QStringLiteral("-V");
    if (auto *found = qobject_cast<Customer *>(campaign.getObjectBySpecificID(specificId, ObjectType::Customer)))
        return found;
    if (campaign.getNumberOfCustomerCats(ActivityFilter::All) == 0
        && !campaign.addCustomerCat(QCoreApplication::translate(m_dialog.m_traits.name, "Default")))
        return nullptr;
    // Whole, with its code, in one change: a lost answer never leaves one without it, which
    // the next OK would not find and make again.
    WholeAddition whole(campaign);
    Customer *made = campaign.addCustomer(vendor->getName(), vendor->getFirstName(),
                                          campaign.getCustomerCat(0, TypeID::ByPosition));
    if (!made)
        return nullptr;
    made->setSex(vendor->getSex());
    made->setLocation(*vendor->getLocation());
    made->setSpecificID(specificId);
    if (!whole.add())
        return nullptr;
    campaign.sendSignal_objectAdded(ObjectType::Customer);
    return made;
}

AbstractOrder *OrderAcceptance::addWhole()
{
    const OrderTraits &traits = m_dialog.m_traits;
    Campaign &campaign = *m_dialog.m_campaign;
    if (traits.addComplete)
        return traits.addComplete(campaign, *m_dialog.m_currentOrder);
    WholeAddition whole(campaign);
    AbstractOrder *added = traits.add(campaign);
    if (!added)
        return nullptr;
    commit(*added);
    return whole.add() ? added : nullptr;
}

void OrderAcceptance::commit(AbstractOrder &p_stored) const
{
    const AbstractOrder &working = *m_dialog.m_currentOrder;
    const OrderTraits &traits = m_dialog.m_traits;
    p_stored.takeEntriesOf(working);
    if (traits.hasInvoice)
        traits.setInvoice(p_stored, traits.invoice(working));
}

void OrderAcceptance::run()
{
    // Sent again while the server may hold it, the order could be stored twice.
    if (ChangeInDoubt::refusesStore(&m_dialog) || !passesChecks())
        return;
    const OrderTraits &traits = m_dialog.m_traits;
    Campaign &campaign = *m_dialog.m_campaign;
    if (m_dialog.m_storedId && !traits.stored(campaign, *m_dialog.m_storedId)) {
        Prompt::ask(&m_dialog, QMessageBox::Warning, m_dialog.windowTitle(), traits.text(traits.gone),
                    QMessageBox::Ok);
        return;
    }
    checkDiscount();
    AbstractOrder &working = *m_dialog.m_currentOrder;
    m_dialog.grpGeneral->writeHeader(working);

    ChangeNoticePause pause(campaign);
    StoreCheck check(campaign, &m_dialog, m_dialog.windowTitle());
    // Stored, the dialog ends on the stored order; a change before it (the vendor's
    // customer record) leaves it for the OK that stores the order.
    frmOrder *dialog = &m_dialog;
    ChangeInDoubt::of(dialog, campaign)
        .onSettled(ChangeInDoubt::closesWhenStored(dialog, {traits.type, [dialog](quint32 p_id) {
                                                                dialog->m_answerId = dialog->m_storedId.value_or(p_id);
                                                                dialog->m_currentOrder.reset();
                                                                OrderAcceptance(*dialog).followSettled();
                                                            }}));
    if (m_dialog.grpGeneral->btnSameAsVendor->isChecked()) {
        const Customer *customer = vendorsCustomer();
        if (!customer) {
            check.fail(tr("Error : unable to add the vendor's customer record."));
            return;
        }
        working.setCustomer(customer);
    }
    AbstractOrder *stored = nullptr;
    {
        const WaitCursor wait;
        // A new order reaches the storage whole, its lines with it, in one change.
        const bool adding = !m_dialog.m_storedId;
        stored = adding ? addWhole() : traits.stored(campaign, *m_dialog.m_storedId);
        if (!stored) {
            check.fail(traits.text(traits.addFailed));
            reopenTakenInvoice();
            return;
        }
        if (!adding) {
            check.showStoredWith(EditConflict::describer(campaign));
            if (m_dialog.m_modify)
                check.keep(stored, m_dialog.m_startedFrom);
            else
                check.keep(stored);
            commit(*stored);
            stored->save();
        }
        campaign.recalculateOrderAmounts();
    }
    // Refused: the stored order is as it was, the dialog keeps the working order; a number
    // the server refused as given is corrected where it is typed.
    if (check.refused()) {
        reopenTakenInvoice();
        return;
    }
    // A stored order announced itself when saved; a new one is announced as added.
    if (!m_dialog.m_modify)
        campaign.sendSignal_objectAdded(traits.type);
    m_dialog.m_answerId = stored->getId();
    m_dialog.m_currentOrder.reset();
    pause.resume();
    qCDebug(lcEntry) << "stored order" << stored->getId() << "of type" << objectTypeToInt(traits.type);

    if (!m_dialog.m_modify && m_dialog.grpGeneral->chkAddPayment->isChecked() && !addPayment(*stored)) {
        m_dialog.done(QDialog::Accepted);
        return;
    }
    if (m_dialog.grpGeneral->chkShowInvoice->isChecked())
        showInvoice(*m_dialog.m_answerId);
    m_dialog.done(QDialog::Accepted);
}

void OrderAcceptance::followSettled()
{
    ChangeInDoubt *inDoubt = ChangeInDoubt::find(&m_dialog);
    const bool pay = !m_dialog.m_modify && m_dialog.grpGeneral->chkAddPayment->isChecked();
    const bool invoice = m_dialog.grpGeneral->chkShowInvoice->isChecked();
    if (!inDoubt || !m_dialog.m_answerId || (!pay && !invoice))
        return;
    // What OK does after a store it saw: the payment, then the invoice, once the user read
    // that the order is stored. The dialog has ended by then, but still exists.
    const QPointer<frmOrder> dialog(&m_dialog);
    const quint32 id = *m_dialog.m_answerId;
    inDoubt->followWith({pay ? tr("No payment was taken for it: Add Payment opens its payment form.") : QString(),
                         pay ? tr("Add Payment") : QString(), [dialog, id, invoice](bool p_chosen) {
                             if (!dialog)
                                 return;
                             OrderAcceptance acceptance(*dialog);
                             const AbstractOrder *stored = dialog->m_traits.stored(*dialog->m_campaign, id);
                             if (p_chosen && stored && !acceptance.addPayment(*stored))
                                 return;
                             if (invoice && stored)
                                 acceptance.showInvoice(id);
                         }});
}

bool OrderAcceptance::addPayment(const AbstractOrder &p_stored)
{
    Campaign *campaign = m_dialog.m_campaign;
    if (!checkPermissions(&m_dialog, campaign, TypeUser::User, PermissionType::ManagePayments))
        return false;
    if (campaign->getNumberOfPaymentModes(ActivityFilter::ActiveOnly) == 0) {
        inform(tr("Add Adjustment"),
               tr("Impossible to create a new payment : there is no active payment mode in the campaign."));
        return false;
    }
    if (Launcher *launcher = Launcher::of(&m_dialog)) {
        LaunchArgs args{{{QStringLiteral("mode"), QStringLiteral("add")},
                         {QStringLiteral("owner"), p_stored.getCustomerId()}},
                        {},
                        QDialog::Rejected};
        launcher->launch(QString::fromLatin1(LaunchId::PaymentEditor), campaign, &m_dialog, &args);
    }
    return true;
}

void OrderAcceptance::showInvoice(quint32 p_id) const
{
    Launcher *launcher = Launcher::of(&m_dialog);
    if (!launcher)
        return;
    // The report names the order by its place in the campaign's list.
    LaunchArgs args{{{QStringLiteral("path"), InvoicePaths::reportFile(m_dialog.m_traits.invoicePath())},
                     {QStringLiteral("object"), m_dialog.m_campaign->getPositionOfId(m_dialog.m_traits.type, p_id)}},
                    {},
                    QDialog::Rejected};
    launcher->launch(QString::fromLatin1(LaunchId::Report), m_dialog.m_campaign, nullptr, &args);
}
