#include "pages/deliverypage.h"

#include "pages/objectpage.h"

#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "catalogue/delivery.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace KELVOR;

namespace {

QPushButton *button(const QString &p_text, const char *p_icon, const char *p_name)
{
    auto *button = new QPushButton(InstallPaths::icon(QString::fromLatin1(p_icon)), p_text);
    button->setObjectName(QString::fromLatin1(p_name));
    return button;
}

} // namespace

DeliveryPageActions::DeliveryPageActions(ObjectPage *p_page)
    : QObject(p_page), m_page(p_page), m_btnAdd(button(tr("&Add Delivery"), "list-add.png", "m_btnAdd")),
      m_btnCopy(button(tr("Add &Via Copy"), "copy.png", "m_btnCopy")),
      m_btnShow(button(tr("&Show Invoice"), "invoice.png", "m_btnShow")),
      m_btnPaidState(button(tr("Change &Paid State"), "money.png", "m_btnPaidState"))
{
    setObjectName(QStringLiteral("deliveryActions"));
    m_page->addAbovePanel(m_btnAdd);
    m_page->addAbovePanel(m_btnCopy);
    auto *paidRow = new QWidget;
    paidRow->setObjectName(QStringLiteral("m_paidRow"));
    auto *paidLayout = new QHBoxLayout(paidRow);
    paidLayout->setContentsMargins(0, 0, 0, 0);
    paidLayout->addStretch(2);
    paidLayout->addWidget(m_btnPaidState);
    m_page->addToPanel(paidRow);
    m_page->addButton(m_btnShow, 0);

    connect(m_btnAdd, &QPushButton::clicked, this, &DeliveryPageActions::addDelivery);
    connect(m_btnCopy, &QPushButton::clicked, m_page, &ObjectPage::addViaCopy);
    connect(m_btnShow, &QPushButton::clicked, this, &DeliveryPageActions::showInvoice);
    connect(m_btnPaidState, &QPushButton::clicked, this, &DeliveryPageActions::changePaidState);
    m_page->setAddAction([this] { addDelivery(); });
}

ObjectPage *DeliveryPageActions::makePage(Campaign *p_campaign, QWidget *p_parent)
{
    auto *page = new ObjectPage(PageRows::deliveries(), p_campaign, p_parent);
    new DeliveryPageActions(page);
    return page;
}

void DeliveryPageActions::addDelivery()
{
    const ObjectActions &actions = m_page->actions();
    if (!actions.permitted())
        return;
    if (const CampaignObject *supplier =
            lookupObject(ObjectType::Supplier, m_page->campaign(), m_page, 0, 1, nullptr, true))
        actions.add({{QStringLiteral("supplier"), supplier->getId()}});
}

void DeliveryPageActions::showInvoice()
{
    if (const std::optional<quint32> id = m_page->currentId())
        m_page->actions().showReport(SettingKeys::DeliveryInvoicePath.value(), *id);
}

void DeliveryPageActions::changePaidState()
{
    const ObjectActions &actions = m_page->actions();
    if (!actions.permitted())
        return;
    const std::optional<quint32> id = m_page->currentId();
    const auto *delivery = id ? static_cast<const Delivery *>(actions.fetch(*id)) : nullptr;
    if (!delivery)
        return;
    const QString title = tr("Change Paid State");
    const QStringList choices{tr("Paid"), tr("Not Paid")};
    const std::optional<QString> chosen =
        Prompt::current().item(m_page, title, tr("Enter the paid state for delivery # %1 :").arg(delivery->getFullName()),
                               choices, delivery->isPaid() ? 0 : 1, false);
    if (!chosen)
        return;
    auto *current = static_cast<Delivery *>(actions.fetch(*id));
    if (!current) {
        actions.warnGone(title);
        return;
    }
    current->setIsPaid(*chosen == choices.first());
    // The costs count the paid deliveries: the pages and the overview read them at once.
    m_page->campaign()->recalculateAmounts();
    current->save();
}
