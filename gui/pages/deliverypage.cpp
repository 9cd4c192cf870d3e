/*
 * Adds the actions of a deliveries page to a shared ObjectPage frame: adding a delivery for a
 * chosen supplier, showing an invoice and changing the paid state. A DeliverySeries supplies the
 * row, the texts and the invoice path, so that one class serves both series. The page is made
 * first and the actions become its child. Both changes ask the page's ObjectActions for permission
 * before anything else; a change of paid state then goes from the revision shown, through a
 * StoreCheck, to the save.
 */
#include "pages/deliverypage.h"

#include "pages/objectpage.h"

#include "editing/editconflict.h"

#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/invoicepaths.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "catalogue/abstractdelivery.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace KELVOR;

// Built once, at the first call, with its texts only marked for translation: tr() looks them up
// when a page uses them. The static life lets each page's actions keep a reference to it.
const DeliverySeries &DeliverySeries::first()
{
    static const DeliverySeries series{&PageRows::deliveries, QT_TRANSLATE_NOOP("DeliveryPageActions", "&Add Delivery"),
                                       QT_TRANSLATE_NOOP("DeliveryPageActions", "Enter the paid state for delivery # %1 :"),
                                       [] { return SettingKeys::DeliveryInvoicePath.value(); }};
    return series;
}

const DeliverySeries &DeliverySeries::second()
{
    static const DeliverySeries series{&PageRows::deliveries2,
                                       QT_TRANSLATE_NOOP("DeliveryPageActions", "&Add Delivery2"),
                                       QT_TRANSLATE_NOOP("DeliveryPageActions", "Enter the paid state for Delivery2 # %1 :"),
                                       &InvoicePaths::delivery2};
    return series;
}

DeliveryPageActions::DeliveryPageActions(ObjectPage *p_page, const DeliverySeries &p_series)
    : QObject(p_page), m_page(p_page), m_series(p_series),
      m_btnAdd(ObjectPage::pageButton(tr(p_series.addText), "list-add.png", "m_btnAdd")),
      m_btnShow(ObjectPage::pageButton(tr("&Show Invoice"), "invoice.png", "m_btnShow")),
      m_btnPaidState(ObjectPage::pageButton(tr("Change &Paid State"), "money.png", "m_btnPaidState"))
{
    setObjectName(QStringLiteral("deliveryActions"));
    m_page->addAbovePanel(m_btnAdd);
    offerWhileWritable(m_btnAdd, m_page->campaign());
    m_btnCopy = m_page->addCopyAbovePanel();
    auto *paidRow = new QWidget;
    paidRow->setObjectName(QStringLiteral("m_paidRow"));
    auto *paidLayout = new QHBoxLayout(paidRow);
    paidLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch before the button takes the spare width, so that the button stands at the row's
    // far end.
    paidLayout->addStretch(2);
    paidLayout->addWidget(m_btnPaidState);
    m_page->addToPanel(paidRow, true);
    m_page->addButton(m_btnShow, 0);

    connect(m_btnAdd, &QPushButton::clicked, this, &DeliveryPageActions::addDelivery);
    connect(m_btnShow, &QPushButton::clicked, this, &DeliveryPageActions::showInvoice);
    connect(m_btnPaidState, &QPushButton::clicked, this, &DeliveryPageActions::changePaidState);
    m_page->setAddAction([this] { addDelivery(); });
}

ObjectPage *DeliveryPageActions::makePage(Campaign *p_campaign, QWidget *p_parent, const DeliverySeries &p_series)
{
    auto *page = new ObjectPage(p_series.row(), p_campaign, p_parent);
    // The constructor hands the page to QObject as parent, so the page deletes these actions and
    // no pointer is kept here.
    new DeliveryPageActions(page, p_series);
    return page;
}

void DeliveryPageActions::addDelivery()
{
    const ObjectActions &actions = m_page->actions();
    if (!actions.permitted())
        return;
    // Without a supplier from the lookup nothing is added.
    if (const CampaignObject *supplier =
            lookupObject(ObjectType::Supplier, m_page->campaign(), m_page, 0, 1, nullptr, true))
        actions.add({{QStringLiteral("supplier"), supplier->getId()}});
}

void DeliveryPageActions::showInvoice()
{
    if (const std::optional<quint32> id = m_page->currentId())
        m_page->actions().showReport(m_series.invoicePath(), *id);
}

void DeliveryPageActions::changePaidState()
{
    const ObjectActions &actions = m_page->actions();
    if (!actions.permitted())
        return;
    const std::optional<quint32> id = m_page->currentId();
    const auto *delivery = id ? static_cast<const AbstractDelivery *>(actions.fetch(*id)) : nullptr;
    if (!delivery)
        return;
    const QString title = tr("Change Paid State");
    // What the user decides on: a change of anything newer is refused.
    quint64 shown = m_page->campaign()->getRevision(delivery->getObjectType(), *id);
    // The order counts twice: index 0 is preselected for a paid delivery and 1 for an unpaid one,
    // and the answer is compared with the first entry to get the new state.
    const QStringList choices{tr("Paid"), tr("Not Paid")};
    const std::optional<QString> chosen =
        Prompt::current().item(m_page, title, tr(m_series.paidLabel).arg(delivery->getFullName()),
                               choices, delivery->isPaid() ? 0 : 1, false);
    if (!chosen)
        return;
    // Fetched again by its id: the delivery may have gone while the chooser was open, and the
    // earlier pointer with it.
    auto *current = static_cast<AbstractDelivery *>(actions.fetch(*id));
    if (!current) {
        actions.warnGone(title);
        return;
    }
    StoreCheck check(*m_page->campaign(), m_page, title);
    check.showStoredWith(EditConflict::describer(*m_page->campaign()));
    // Comes before setIsPaid(), with the revision read before the chooser opened, since that is
    // the state the user's choice was based on.
    check.keep(current, shown);
    current->setIsPaid(*chosen == choices.first());
    // The costs count the paid deliveries: the pages and the overview read them at once.
    m_page->campaign()->recalculateAmounts();
    current->save();
    // Refused: told, and the delivery shows its stored state again.
    check.refused();
}
