/*
 * Stores the item a discount adds as bare ids plus one optional reduction, and works out its unit
 * price on request. Nothing is cached: each price goes from the stored id through the campaign
 * pointer to the catalogue object, then through DiscountAction. The three reduction setters share
 * removeDiscount, so after any of them one value at most is non-zero. The stream reader depends on
 * the data version, which has to be set before it runs.
 */
#include "people/discounttrigger.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/discountaction.h"

#include <QDataStream>

namespace KELVOR {

DiscountTrigger::DiscountTrigger() = default;

// A null PLU is accepted and gives id 0, a trigger without target; the two constructors below
// treat null the same way.
DiscountTrigger::DiscountTrigger(const PLU *p_plu, uint p_quantity, const Campaign *p_campaign)
    : m_pluId(p_plu ? p_plu->getId() : 0u), m_quantity(p_quantity), m_campaign(p_campaign)
{
}

DiscountTrigger::DiscountTrigger(const Product *p_product, const Quantity &p_quantity,
                                 const Campaign *p_campaign)
    : m_productId(p_product ? p_product->getId() : 0u), m_quantity(p_quantity),
      m_campaign(p_campaign)
{
}

DiscountTrigger::DiscountTrigger(const Service *p_service, const Quantity &p_quantity,
                                 const Campaign *p_campaign)
    : m_serviceId(p_service ? p_service->getId() : 0u), m_quantity(p_quantity),
      m_campaign(p_campaign)
{
}

PLU *DiscountTrigger::getPLU() const
{
    return m_campaign && m_pluId ? m_campaign->getPLU(m_pluId, TypeID::ById) : nullptr;
}

Product *DiscountTrigger::getProduct() const
{
    return m_campaign && m_productId ? m_campaign->getProduct(m_productId, TypeID::ById) : nullptr;
}

Service *DiscountTrigger::getService() const
{
    return m_campaign && m_serviceId ? m_campaign->getService(m_serviceId, TypeID::ById) : nullptr;
}

float DiscountTrigger::getPercentage() const
{
    // The getters test the type and not the flag. After removeDiscount the type is still there,
    // but its value is 0, so the result is 0 too.
    return m_discountType == DiscountType::Percentage ? m_percentage : 0.0f;
}

Amount DiscountTrigger::getFixedAmount() const
{
    return m_discountType == DiscountType::FixedRebate ? m_fixedAmount : Amount(0);
}

Amount DiscountTrigger::getPriceOverride() const
{
    return m_discountType == DiscountType::PriceOverride ? m_priceOverride : Amount(0);
}

void DiscountTrigger::removeDiscount()
{
    m_hasDiscount = false;
    m_percentage = 0.0f;
    m_fixedAmount = Amount(0);
    m_priceOverride = Amount(0);
}

void DiscountTrigger::setPercentage(float p_percentage)
{
    // Must come first, since it lowers the flag raised below. Going from a fixed rebate of 2.00 to
    // 10 percent leaves m_fixedAmount at 0.
    removeDiscount();
    m_discountType = DiscountType::Percentage;
    m_hasDiscount = true;
    m_percentage = p_percentage;
}

void DiscountTrigger::setFixedAmount(const Amount &p_amount)
{
    removeDiscount();
    m_discountType = DiscountType::FixedRebate;
    m_hasDiscount = true;
    m_fixedAmount = p_amount;
}

void DiscountTrigger::setPriceOverride(const Amount &p_amount)
{
    removeDiscount();
    m_discountType = DiscountType::PriceOverride;
    m_hasDiscount = true;
    m_priceOverride = p_amount;
}

Amount DiscountTrigger::getAfterDiscountAmount() const
{
    Amount price;
    // The branch is chosen by the stored id, not by what is found: with PLU 7 gone from the
    // campaign and product 3 set, the price is 0 and not that of the product.
    if (m_pluId != 0) {
        if (const PLU *plu = getPLU())
            price = plu->getPriceSold();
    } else if (m_productId != 0) {
        if (const Product *product = getProduct())
            price = product->getPriceSold();
    } else if (m_serviceId != 0) {
        if (const Service *service = getService())
            price = service->getPriceSold();
    }
    if (!m_hasDiscount)
        return price;
    // When reducedPrice yields no value, the unreduced price stands.
    return DiscountAction::reducedPrice(m_discountType, m_percentage, m_fixedAmount,
                                        m_priceOverride, price)
        .value_or(price);
}

QDataStream &operator<<(QDataStream &p_stream, const DiscountTrigger &p_trigger)
{
    // The order is that of the reader, not of the members. The current form is written whatever
    // m_dataVersion says.
    p_stream << qint32(p_trigger.m_pluId) << p_trigger.m_quantity << p_trigger.m_hasDiscount
             << p_trigger.m_percentage << p_trigger.m_fixedAmount << p_trigger.m_priceOverride
             << qint32(discountTypeToInt(p_trigger.m_discountType))
             << qint32(p_trigger.m_productId) << qint32(p_trigger.m_serviceId);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, DiscountTrigger &p_trigger)
{
    const bool current = p_trigger.m_dataVersion >= 267;
    // Everything is read into locals first, so that a record cut short can be dropped without
    // touching the trigger.
    qint32 pluId = 0;
    Quantity quantity;
    bool hasDiscount = false;
    float percentage = 0.0f;
    Amount fixedAmount;
    Amount priceOverride;
    qint32 type = 0;
    // These start from the trigger's own ids: a record before 267 does not hold them, and the
    // assignments at the end then put the same values back.
    qint32 productId = qint32(p_trigger.m_productId);
    qint32 serviceId = qint32(p_trigger.m_serviceId);
    p_stream >> pluId;
    if (current) {
        p_stream >> quantity;
    } else {
        qint32 whole = 0;
        p_stream >> whole;
        quantity = Quantity(int(whole));
    }
    p_stream >> hasDiscount >> percentage >> fixedAmount >> priceOverride >> type;
    if (current)
        p_stream >> productId >> serviceId;
    // Has to stay ahead of the first assignment. The failed status remains on the stream for the
    // caller.
    if (p_stream.status() != QDataStream::Ok)
        return p_stream;
    p_trigger.m_pluId = quint32(pluId);
    p_trigger.m_quantity = quantity;
    p_trigger.m_hasDiscount = hasDiscount;
    p_trigger.m_percentage = percentage;
    p_trigger.m_fixedAmount = fixedAmount;
    p_trigger.m_priceOverride = priceOverride;
    p_trigger.m_discountType = intToDiscountType(quint32(type));
    p_trigger.m_productId = quint32(productId);
    p_trigger.m_serviceId = quint32(serviceId);
    return p_stream;
}

void DiscountTrigger::translateTarget(const IdTranslation &p_translate, const Campaign *p_campaign)
{
    // The same order as in getAfterDiscountAmount, so the id translated is the one that sets the
    // price. With PLU 0, product 12 and service 5, only 12 is translated.
    translateFirstTarget(
        {{ObjectType::PLU, &m_pluId}, {ObjectType::Product, &m_productId}, {ObjectType::Service, &m_serviceId}},
        p_translate);
    m_campaign = p_campaign;
}

} // namespace KELVOR
