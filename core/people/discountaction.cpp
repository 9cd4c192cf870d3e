/*
 * Works out what one action of a discount makes of a price and which order lines it fits. An
 * action names its targets by id and looks them up in the campaign whenever they are asked for, so
 * a target that has been removed shows as null and not as a stale pointer. The type decides which
 * of three stored values counts: percentage, rebate or new price. The data version has to be set
 * before reading from a stream, since it selects the layout.
 */
#include "people/discountaction.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/taxsum.h"
#include "people/orderitem.h"

#include <QDataStream>

namespace KELVOR {

DiscountAction::DiscountAction() = default;

// An action without a target is valid at once and needs no campaign: this is the form a
// whole-order discount can take.
DiscountAction::DiscountAction(DiscountType p_type) : m_type(p_type), m_valid(true) {}

DiscountAction::DiscountAction(const PLU *p_plu, DiscountType p_type, Campaign *p_campaign)
    : m_type(p_type), m_pluId(p_plu ? p_plu->getId() : 0u)
{
    target(m_pluId, p_campaign);
}

DiscountAction::DiscountAction(const PLUCat *p_category, DiscountType p_type, Campaign *p_campaign)
    : m_type(p_type), m_pluCatId(p_category ? p_category->getId() : 0u)
{
    target(m_pluCatId, p_campaign);
}

DiscountAction::DiscountAction(const Product *p_product, DiscountType p_type, Campaign *p_campaign)
    : m_type(p_type), m_productId(p_product ? p_product->getId() : 0u)
{
    target(m_productId, p_campaign);
}

DiscountAction::DiscountAction(const ProductCat *p_category, DiscountType p_type,
                               Campaign *p_campaign)
    : m_type(p_type), m_productCatId(p_category ? p_category->getId() : 0u)
{
    target(m_productCatId, p_campaign);
}

DiscountAction::DiscountAction(const Service *p_service, DiscountType p_type, Campaign *p_campaign)
    : m_type(p_type), m_serviceId(p_service ? p_service->getId() : 0u)
{
    target(m_serviceId, p_campaign);
}

// Called by the constructors that name a target. A null object has given id 0 by then, so it
// leaves the action invalid, as does a null campaign.
void DiscountAction::target(quint32 p_id, Campaign *p_campaign)
{
    m_campaign = p_campaign;
    m_valid = p_id != 0 && p_campaign;
}

// The constructor used here marks the copy as valid, so m_valid has to be copied over it. The
// campaign pointer is shared, not owned. A new field must be added to this list or clones lose it.
std::unique_ptr<DiscountAction> DiscountAction::clone() const
{
    auto copy = std::make_unique<DiscountAction>(m_type);
    copy->m_pluId = m_pluId;
    copy->m_pluCatId = m_pluCatId;
    copy->m_productId = m_productId;
    copy->m_productCatId = m_productCatId;
    copy->m_serviceId = m_serviceId;
    copy->m_percentage = m_percentage;
    copy->m_fixedAmount = m_fixedAmount;
    copy->m_priceOverride = m_priceOverride;
    copy->m_dataVersion = m_dataVersion;
    copy->m_valid = m_valid;
    copy->m_campaign = m_campaign;
    return copy;
}

std::optional<Amount> DiscountAction::reducedPrice(DiscountType p_type, float p_percentage,
                                                   const Amount &p_fixedAmount,
                                                   const Amount &p_priceOverride,
                                                   const Amount &p_price)
{
    switch (p_type) {
    case DiscountType::Percentage:
    {
        // The price that is left, at what is left of 100 % once the percentage as typed is
        // taken off, worked out exactly and cut to a ten-thousandth once: so the price
        // shown rounds the exact price (12.345 % off 100.00 leaves 87.655, shown 87.66).
        TaxSum left;
        // For 10 % off 50.00 the rate passed is the 90 % that is left, and the result is 45.00.
        left.addAtExactRate(p_price, TaxSum::WholeRate - TaxSum::exactRate(p_percentage));
        return left.amount();
    }
    case DiscountType::FixedRebate:
        return p_price - p_fixedAmount;
    case DiscountType::PriceOverride:
        return p_priceOverride;
    }
    // Reached for a type value that is none of the three; callers then keep the price they had.
    return std::nullopt;
}

std::optional<Amount> DiscountAction::reduce(const Amount &p_price) const
{
    return reducedPrice(m_type, m_percentage, m_fixedAmount, m_priceOverride, p_price);
}

// The kind of the line decides which ids are compared, so a PLU line never matches through a
// product or service. The line's own id is tried first, and the category is looked up only if that
// fails. Services have no category step.
bool DiscountAction::matches(const OrderItem &p_line) const
{
    if (p_line.isPLU()) {
        if (p_line.getPLUId() == m_pluId)
            return true;
        const PLUCat *category = getPLUCat();
        const PLU *plu = category ? p_line.getPLU() : nullptr;
        return plu && category->isParentOf(plu);
    }
    if (p_line.isService())
        return p_line.getServiceId() == m_serviceId;
    if (p_line.isProduct()) {
        if (p_line.getProductId() == m_productId)
            return true;
        const ProductCat *category = getProductCat();
        const Product *product = category ? p_line.getProduct() : nullptr;
        return product && category->isParentOf(product);
    }
    return false;
}

// Null has several causes: no campaign, id 0, or an id the campaign does not hold.
// Discount::isBroken tells them apart by testing the campaign and the id itself.
PLU *DiscountAction::getPLU() const
{
    return m_campaign && m_pluId ? m_campaign->getPLU(m_pluId, TypeID::ById) : nullptr;
}

PLUCat *DiscountAction::getPLUCat() const
{
    return m_campaign && m_pluCatId ? m_campaign->getPLUCat(m_pluCatId, TypeID::ById) : nullptr;
}

Product *DiscountAction::getProduct() const
{
    return m_campaign && m_productId ? m_campaign->getProduct(m_productId, TypeID::ById) : nullptr;
}

ProductCat *DiscountAction::getProductCat() const
{
    return m_campaign && m_productCatId ? m_campaign->getProductCat(m_productCatId, TypeID::ById)
                                        : nullptr;
}

Service *DiscountAction::getService() const
{
    return m_campaign && m_serviceId ? m_campaign->getService(m_serviceId, TypeID::ById) : nullptr;
}

// This getter and the next two give 0 unless the type uses their value, and the setters refuse a
// value the type does not use.
float DiscountAction::getPercentage() const
{
    return m_type == DiscountType::Percentage ? m_percentage : 0.0f;
}

Amount DiscountAction::getFixedAmount() const
{
    return m_type == DiscountType::FixedRebate ? m_fixedAmount : Amount(0);
}

Amount DiscountAction::getPriceOverride() const
{
    return m_type == DiscountType::PriceOverride ? m_priceOverride : Amount(0);
}

bool DiscountAction::setPercentage(float p_percentage)
{
    if (m_type != DiscountType::Percentage)
        return false;
    m_percentage = p_percentage;
    return true;
}

bool DiscountAction::setFixedAmount(Amount p_amount)
{
    if (m_type != DiscountType::FixedRebate)
        return false;
    m_fixedAmount = p_amount;
    return true;
}

bool DiscountAction::setPriceOverride(Amount p_amount)
{
    if (m_type != DiscountType::PriceOverride)
        return false;
    m_priceOverride = p_amount;
    return true;
}

QDataStream &operator<<(QDataStream &p_stream, const DiscountAction &p_action)
{
    // The fields are written directly and not through the getters, so values that the current type
    // does not use are kept as well.
    p_stream << qint32(discountTypeToInt(p_action.m_type)) << qint32(p_action.m_pluId)
             << qint32(p_action.m_pluCatId) << p_action.m_percentage << p_action.m_fixedAmount
             << p_action.m_priceOverride << qint32(p_action.m_productId)
             << qint32(p_action.m_productCatId) << qint32(p_action.m_serviceId);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, DiscountAction &p_action)
{
    const qint32 version = p_action.m_dataVersion;
    qint32 type = 0;
    qint32 pluId = 0;
    // Fields absent from older layouts start from the action's present values, so storing them
    // back below changes nothing. A record of version 250, for instance, supplies the category but
    // leaves the product, product category and service ids alone.
    qint32 pluCatId = qint32(p_action.m_pluCatId);
    float percentage = 0.0f;
    Amount fixedAmount;
    Amount priceOverride;
    qint32 productId = qint32(p_action.m_productId);
    qint32 productCatId = qint32(p_action.m_productCatId);
    qint32 serviceId = qint32(p_action.m_serviceId);
    p_stream >> type >> pluId;
    if (version >= 240)
        p_stream >> pluCatId;
    p_stream >> percentage >> fixedAmount >> priceOverride;
    if (version >= 267)
        p_stream >> productId >> productCatId >> serviceId;
    // Nothing has been stored in the action yet, so a record that breaks off halfway leaves it
    // unchanged.
    if (p_stream.status() != QDataStream::Ok)
        return p_stream;
    p_action.m_type = intToDiscountType(quint32(type));
    p_action.m_pluId = quint32(pluId);
    p_action.m_pluCatId = quint32(pluCatId);
    p_action.m_percentage = percentage;
    p_action.m_fixedAmount = fixedAmount;
    p_action.m_priceOverride = priceOverride;
    p_action.m_productId = quint32(productId);
    p_action.m_productCatId = quint32(productCatId);
    p_action.m_serviceId = quint32(serviceId);
    // Unlike the constructors, reading does not ask for a target or a campaign before it marks the
    // action as valid.
    p_action.m_valid = true;
    return p_stream;
}

void DiscountAction::translateTarget(const IdTranslation &p_translate, Campaign *p_campaign)
{
    // Ids only have meaning within the campaign the getters search, so the translation and the
    // change of campaign belong together.
    translateCatalogueTarget(m_pluId, m_pluCatId, m_productId, m_productCatId, m_serviceId, p_translate);
    m_campaign = p_campaign;
}

} // namespace KELVOR
