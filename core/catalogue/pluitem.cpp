/*
 * Holds one product line of a PLU as a product id and a quantity, and works out unit, costs and
 * recommended price from the campaign's product at each call. Nothing derived is stored, so a
 * changed product price shows at the next call. The setters report to the campaign, and the stream
 * reader goes through them.
 */
#include "catalogue/pluitem.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/product.h"

#include <QDataStream>

namespace KELVOR {

PLUItem::PLUItem() = default;

PLUItem::PLUItem(Campaign *p_campaign) : m_campaign(p_campaign) {}

PLUItem::PLUItem(const Product *p_product, const Quantity &p_quantity, Campaign *p_campaign)
    : m_idProduct(p_product ? p_product->getId() : 0u), m_quantity(p_quantity),
      m_campaign(p_campaign)
{
}

PLUItem::PLUItem(unsigned int p_idProduct, const Quantity &p_quantity, Campaign *p_campaign)
    : m_idProduct(p_idProduct), m_quantity(p_quantity), m_campaign(p_campaign)
{
}

std::unique_ptr<PLUItem> PLUItem::clone() const
{
    // Copying the id rather than a looked-up product keeps the line intact even when the campaign
    // no longer holds that product. The data version is set afterwards because no constructor
    // takes it.
    auto copy = std::make_unique<PLUItem>(m_idProduct, m_quantity, m_campaign);
    copy->m_dataVersion = m_dataVersion;
    return copy;
}

bool PLUItem::operator==(const PLUItem &p_other) const
{
    return m_idProduct == p_other.m_idProduct && m_quantity == p_other.m_quantity;
}

Product *PLUItem::getProduct() const
{
    return m_campaign ? m_campaign->getProduct(m_idProduct, TypeID::ById) : nullptr;
}

Unit *PLUItem::getUnit() const
{
    const Product *product = getProduct();
    return product ? product->getUnit() : nullptr;
}

Amount PLUItem::getCosts() const
{
    const Product *product = getProduct();
    return product ? product->getBasePrice() * Amount(m_quantity) : Amount(0);
}

Amount PLUItem::getRecommendedPrice() const
{
    const Product *product = getProduct();
    return product ? product->getPriceSold() * Amount(m_quantity) : Amount(0);
}

void PLUItem::setProduct(uint p_idProduct)
{
    m_idProduct = p_idProduct;
    // The report is sent even when the id is the same as before; an item without a campaign
    // changes silently.
    if (m_campaign)
        m_campaign->catalogueChanged();
}

void PLUItem::setProduct(const Product *p_product)
{
    setProduct(p_product ? p_product->getId() : 0u);
}

void PLUItem::setQuantity(const Quantity &p_quantity)
{
    m_quantity = p_quantity;
    if (m_campaign)
        m_campaign->catalogueChanged();
}

QDataStream &operator<<(QDataStream &p_stream, const PLUItem &p_item)
{
    p_stream << qint32(p_item.getProductId()) << p_item.getQuantity();
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, PLUItem &p_item)
{
    qint32 idProduct = 0;
    Quantity quantity;
    p_stream >> idProduct >> quantity;
    // The cast undoes the writer's: an id above 2147483647 travels as a negative qint32 and comes
    // back unchanged. An item that already has its campaign reports twice here, once per setter.
    p_item.setProduct(quint32(idProduct));
    p_item.setQuantity(quantity);
    return p_stream;
}

} // namespace KELVOR
