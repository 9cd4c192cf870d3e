#include "catalogue/deliveryitem.h"

#include "campaign/campaign.h"
#include "catalogue/product.h"

#include <QDataStream>

namespace KELVOR {

DeliveryItem::DeliveryItem() = default;

DeliveryItem::DeliveryItem(Campaign *p_campaign) : m_campaign(p_campaign) {}

DeliveryItem::DeliveryItem(const Product *p_product, const Quantity &p_quantity,
                           Campaign *p_campaign)
    : DeliveryItem(p_product ? p_product->getId() : 0u, p_quantity, p_campaign)
{
}

DeliveryItem::DeliveryItem(uint p_idProduct, const Quantity &p_quantity, Campaign *p_campaign)
    : m_idProduct(p_idProduct), m_quantity(p_quantity), m_campaign(p_campaign)
{
    updateAmounts();
}

Product *DeliveryItem::getProduct() const
{
    return m_campaign ? m_campaign->getProduct(m_idProduct, TypeID::ById) : nullptr;
}

std::unique_ptr<DeliveryItem> DeliveryItem::clone() const
{
    auto copy = std::make_unique<DeliveryItem>(m_campaign);
    copy->m_idProduct = m_idProduct;
    copy->m_quantity = m_quantity;
    copy->m_priceOverrided = m_priceOverrided;
    copy->m_overrideAmount = m_overrideAmount;
    copy->m_unitAmount = m_unitAmount;
    copy->m_dataVersion = m_dataVersion;
    return copy;
}

void DeliveryItem::updateAmounts()
{
    // A line whose product is gone keeps the price it had: a recorded delivery keeps its
    // figures.
    if (const Product *product = getProduct())
        m_unitAmount = product->getBasePrice();
    if (m_priceOverrided)
        m_unitAmount = m_overrideAmount;
    // A line does not know its delivery: every figure summed over the deliveries is summed
    // again.
    if (m_campaign)
        m_campaign->operationsChanged();
}

Amount DeliveryItem::getOverrideAmount() const
{
    return m_priceOverrided ? m_overrideAmount : Amount(0);
}

void DeliveryItem::removePriceOverride()
{
    m_priceOverrided = false;
    m_overrideAmount = Amount(0);
    updateAmounts();
}

void DeliveryItem::addPriceOverride(Amount p_amount)
{
    m_priceOverrided = true;
    m_overrideAmount = p_amount;
    updateAmounts();
}

Amount DeliveryItem::getAmount() const
{
    // The receipt prints the line at the currency's decimals, and the delivery's amount
    // and every cost summed over deliveries count what it prints. Rounded here, where the
    // figure comes to be, lines read from older files count alike.
    return Campaign::roundToCurrency(m_campaign, m_unitAmount * Amount(m_quantity));
}

void DeliveryItem::setProduct(uint p_idProduct)
{
    m_idProduct = p_idProduct;
    updateAmounts();
}

void DeliveryItem::setProduct(const Product *p_product)
{
    if (p_product)
        setProduct(p_product->getId());
}

void DeliveryItem::setQuantity(Quantity p_quantity)
{
    m_quantity = p_quantity;
    updateAmounts();
}

QDataStream &operator<<(QDataStream &p_stream, const DeliveryItem &p_item)
{
    p_stream << qint32(p_item.m_idProduct) << p_item.m_quantity << p_item.m_priceOverrided
             << p_item.m_overrideAmount << p_item.m_unitAmount;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, DeliveryItem &p_item)
{
    qint32 idProduct = 0;
    p_stream >> idProduct;
    p_item.m_idProduct = quint32(idProduct);
    if (p_item.m_dataVersion >= 210) {
        p_stream >> p_item.m_quantity >> p_item.m_priceOverrided >> p_item.m_overrideAmount
            >> p_item.m_unitAmount;
        return p_stream;
    }
    qint32 whole = 0;
    float overrideAmount = 0.0f;
    p_stream >> whole >> p_item.m_priceOverrided >> overrideAmount;
    p_item.m_quantity = Quantity(quint32(whole));
    p_item.m_overrideAmount = Amount(overrideAmount);
    return p_stream;
}

} // namespace KELVOR
