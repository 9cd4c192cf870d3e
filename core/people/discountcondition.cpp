/*
 * Decides whether an order meets one discount requirement, and stores that requirement in a binary
 * record. The type picks everything else: which id is the subject, which pair of bounds is in use,
 * and whether quantities are compared as whole units or exactly. The test sends the order amount
 * straight to the bounds check, or first totals the matching lines. The record holds one subject
 * id, which is mapped to and from the field of the type, so the type has to be known before the id
 * can be placed. The data version must be set before reading, because it selects the layout of the
 * quantities.
 */
#include "people/discountcondition.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "people/orderitem.h"

#include <QDataStream>

namespace KELVOR {

namespace {

// A value within the bounds; a maximum of 0 sets no upper bound.
template <class Value>
bool within(const Value &p_value, const Value &p_min, const Value &p_max, bool p_noMaximum)
{
    // The minimum is tested even when there is no maximum: bounds 2 and 0 accept 2 and 50 but
    // refuse 1. Both bounds are inclusive, and a maximum below the minimum accepts nothing unless
    // it is 0.
    return p_value >= p_min && (p_noMaximum || p_value <= p_max);
}

} // namespace

DiscountCondition::DiscountCondition() = default;

// Common base of the other constructors and of clone(). It leaves m_valid false, so each caller
// has to set it once its own fields are filled.
DiscountCondition::DiscountCondition(DiscountConditionType p_type, Campaign *p_campaign)
    : m_type(p_type), m_campaign(p_campaign)
{
}

DiscountCondition::DiscountCondition(const Amount &p_min, const Amount &p_max)
    : DiscountCondition(DiscountConditionType::RequiredAmount, nullptr)
{
    m_minAmount = p_min;
    m_maxAmount = p_max;
    m_valid = true;
}

// The bounds are not rounded, since this type compares the exact sum: a minimum of 1.5 is met by
// lines of 1 and 0.5.
DiscountCondition::DiscountCondition(const Quantity &p_min, const Quantity &p_max)
    : DiscountCondition(DiscountConditionType::RequiredAnyPLU, nullptr)
{
    m_minQuantity = p_min;
    m_maxQuantity = p_max;
    m_valid = true;
}

DiscountCondition::DiscountCondition(const PLU *p_plu, uint p_min, uint p_max, Campaign *p_campaign)
    : DiscountCondition(DiscountConditionType::RequiredPLU, p_campaign)
{
    // A null object becomes id 0, which the validity test below refuses, as it does an object
    // whose own id is 0. The condition is still built, so callers have to check isValid().
    m_pluId = p_plu ? p_plu->getId() : 0u;
    m_minQuantity = Quantity(p_min);
    m_maxQuantity = Quantity(p_max);
    m_valid = m_pluId != 0 && p_campaign;
}

DiscountCondition::DiscountCondition(const PLUCat *p_category, uint p_min, uint p_max,
                                     Campaign *p_campaign)
    : DiscountCondition(DiscountConditionType::RequiredPLUCategory, p_campaign)
{
    m_pluCatId = p_category ? p_category->getId() : 0u;
    m_minQuantity = Quantity(p_min);
    m_maxQuantity = Quantity(p_max);
    m_valid = m_pluCatId != 0 && p_campaign;
}

// Products are compared by exact quantity, so the bounds are taken as Quantity and may be
// fractions, unlike the uint counts of PLUs and services.
DiscountCondition::DiscountCondition(const Product *p_product, const Quantity &p_min,
                                     const Quantity &p_max, Campaign *p_campaign)
    : DiscountCondition(DiscountConditionType::RequiredProduct, p_campaign)
{
    m_productId = p_product ? p_product->getId() : 0u;
    m_minQuantity = p_min;
    m_maxQuantity = p_max;
    m_valid = m_productId != 0 && p_campaign;
}

DiscountCondition::DiscountCondition(const ProductCat *p_category, const Quantity &p_min,
                                     const Quantity &p_max, Campaign *p_campaign)
    : DiscountCondition(DiscountConditionType::RequiredProductCategory, p_campaign)
{
    m_productCatId = p_category ? p_category->getId() : 0u;
    m_minQuantity = p_min;
    m_maxQuantity = p_max;
    m_valid = m_productCatId != 0 && p_campaign;
}

DiscountCondition::DiscountCondition(const Service *p_service, uint p_min, uint p_max,
                                     Campaign *p_campaign)
    : DiscountCondition(DiscountConditionType::RequiredService, p_campaign)
{
    m_serviceId = p_service ? p_service->getId() : 0u;
    m_minQuantity = Quantity(p_min);
    m_maxQuantity = Quantity(p_max);
    m_valid = m_serviceId != 0 && p_campaign;
}

std::unique_ptr<DiscountCondition> DiscountCondition::clone() const
{
    // Plain new, because std::make_unique cannot reach the private constructor. Type and campaign
    // go in here and the remaining fields are copied one by one, so a new field must be added to
    // this list or clones lose it.
    std::unique_ptr<DiscountCondition> copy(new DiscountCondition(m_type, m_campaign));
    copy->m_pluId = m_pluId;
    copy->m_pluCatId = m_pluCatId;
    copy->m_productId = m_productId;
    copy->m_productCatId = m_productCatId;
    copy->m_serviceId = m_serviceId;
    copy->m_minAmount = m_minAmount;
    copy->m_maxAmount = m_maxAmount;
    copy->m_minQuantity = m_minQuantity;
    copy->m_maxQuantity = m_maxQuantity;
    copy->m_dataVersion = m_dataVersion;
    copy->m_valid = m_valid;
    return copy;
}

bool DiscountCondition::countsWholeUnits() const
{
    return m_type == DiscountConditionType::RequiredPLU
        || m_type == DiscountConditionType::RequiredPLUCategory
        || m_type == DiscountConditionType::RequiredService;
}

// Names each type instead of negating isAmountCondition(), so that an unknown type is neither
// kind: its getters give 0, its setters refuse and holdsFor() is false.
bool DiscountCondition::isQuantityCondition() const
{
    return countsWholeUnits() || m_type == DiscountConditionType::RequiredAnyPLU
        || m_type == DiscountConditionType::RequiredProduct
        || m_type == DiscountConditionType::RequiredProductCategory;
}

PLU *DiscountCondition::getPLU() const
{
    if (!m_campaign || m_type != DiscountConditionType::RequiredPLU)
        return nullptr;
    return m_campaign->getPLU(m_pluId, TypeID::ById);
}

PLUCat *DiscountCondition::getPLUCat() const
{
    if (!m_campaign || m_type != DiscountConditionType::RequiredPLUCategory)
        return nullptr;
    return m_campaign->getPLUCat(m_pluCatId, TypeID::ById);
}

Product *DiscountCondition::getProduct() const
{
    if (!m_campaign || m_type != DiscountConditionType::RequiredProduct)
        return nullptr;
    return m_campaign->getProduct(m_productId, TypeID::ById);
}

ProductCat *DiscountCondition::getProductCat() const
{
    if (!m_campaign || m_type != DiscountConditionType::RequiredProductCategory)
        return nullptr;
    return m_campaign->getProductCat(m_productCatId, TypeID::ById);
}

Service *DiscountCondition::getService() const
{
    if (!m_campaign || m_type != DiscountConditionType::RequiredService)
        return nullptr;
    return m_campaign->getService(m_serviceId, TypeID::ById);
}

Amount DiscountCondition::getMaxAmount() const
{
    return isAmountCondition() ? m_maxAmount : Amount(0);
}

Amount DiscountCondition::getMinAmount() const
{
    return isAmountCondition() ? m_minAmount : Amount(0);
}

Quantity DiscountCondition::getMaxQuantity() const
{
    return isQuantityCondition() ? m_maxQuantity : Quantity(0);
}

Quantity DiscountCondition::getMinQuantity() const
{
    return isQuantityCondition() ? m_minQuantity : Quantity(0);
}

bool DiscountCondition::setMaxAmount(Amount p_amount)
{
    if (!isAmountCondition())
        return false;
    m_maxAmount = p_amount;
    return true;
}

bool DiscountCondition::setMinAmount(Amount p_amount)
{
    if (!isAmountCondition())
        return false;
    m_minAmount = p_amount;
    return true;
}

bool DiscountCondition::setMaxQuantity(Quantity p_quantity)
{
    if (!isQuantityCondition())
        return false;
    // Rounding happens before storing, so a maximum of 0.4 on a PLU condition is stored as 0 and
    // then means no upper bound.
    m_maxQuantity = countsWholeUnits() ? Quantity(p_quantity.roundToInt()) : p_quantity;
    return true;
}

bool DiscountCondition::setMinQuantity(Quantity p_quantity)
{
    if (!isQuantityCondition())
        return false;
    m_minQuantity = countsWholeUnits() ? Quantity(p_quantity.roundToInt()) : p_quantity;
    return true;
}

bool DiscountCondition::counts(const OrderItem &p_line, const PLUCat *p_pluCategory,
                               const ProductCat *p_productCategory) const
{
    switch (m_type) {
    case DiscountConditionType::RequiredPLU:
        // Comparing ids is enough here, so the line counts even when the campaign cannot resolve
        // the PLU; the category cases need the objects themselves.
        return p_line.isPLU() && p_line.getPLUId() == m_pluId;
    case DiscountConditionType::RequiredAnyPLU:
        return p_line.isPLU();
    case DiscountConditionType::RequiredPLUCategory: {
        // A line whose PLU is gone lies in no category.
        const PLU *plu = p_pluCategory && p_line.isPLU() ? p_line.getPLU() : nullptr;
        return plu && p_pluCategory->isParentOf(plu);
    }
    case DiscountConditionType::RequiredProduct:
        return p_line.isProduct() && p_line.getProductId() == m_productId;
    case DiscountConditionType::RequiredProductCategory: {
        const Product *product = p_productCategory && p_line.isProduct() ? p_line.getProduct() : nullptr;
        return product && p_productCategory->isParentOf(product);
    }
    case DiscountConditionType::RequiredService:
        return p_line.isService() && p_line.getServiceId() == m_serviceId;
    default:
        return false;
    }
}

// Lines with a discount of their own are left out of the total. When nothing matches, the total is
// 0, which still meets a minimum of 0.
bool DiscountCondition::holdsFor(const Amount &p_orderAmount,
                                 const std::vector<OrderItem> &p_lines) const
{
    if (isAmountCondition())
        return within(p_orderAmount, m_minAmount, m_maxAmount, m_maxAmount == Amount(0));
    if (!isQuantityCondition())
        return false;
    // Each getter gives null unless the condition is of its type, so at most one of the two is
    // set. A category that cannot be resolved matches no line in counts().
    const PLUCat *pluCategory = getPLUCat();
    const ProductCat *productCategory = getProductCat();
    qint64 wholeUnits = 0;
    Quantity quantity;
    for (const OrderItem &line : p_lines) {
        if (line.hasDiscount() || !counts(line, pluCategory, productCategory))
            continue;
        // Rounds line by line, not the sum: three lines of 0.6 make 3 whole units, while their
        // exact total is 1.8. Both totals are kept, and the type picks one after the loop.
        wholeUnits += line.getQuantity().roundToInt();
        quantity += line.getQuantity();
    }
    // The test for "no maximum" looks at the bound as stored, before any rounding.
    const bool noMaximum = m_maxQuantity == Quantity(0);
    // The bounds are rounded again because the reader stores them as they come. A maximum read as
    // 0.4 is rounded to 0 here, but noMaximum is false, so it is a real upper bound of 0.
    if (countsWholeUnits())
        return within(wholeUnits, qint64(m_minQuantity.roundToInt()),
                      qint64(m_maxQuantity.roundToInt()), noMaximum);
    return within(quantity, m_minQuantity, m_maxQuantity, noMaximum);
}

// Must name the same field for each type as setSubjectId(), or a record would come back with its
// id in the wrong place.
quint32 DiscountCondition::subjectId() const
{
    switch (m_type) {
    case DiscountConditionType::RequiredPLU: return m_pluId;
    case DiscountConditionType::RequiredPLUCategory: return m_pluCatId;
    case DiscountConditionType::RequiredProduct: return m_productId;
    case DiscountConditionType::RequiredProductCategory: return m_productCatId;
    case DiscountConditionType::RequiredService: return m_serviceId;
    default: return 0;
    }
}

void DiscountCondition::setSubjectId(quint32 p_id)
{
    switch (m_type) {
    case DiscountConditionType::RequiredPLU: m_pluId = p_id; break;
    case DiscountConditionType::RequiredPLUCategory: m_pluCatId = p_id; break;
    case DiscountConditionType::RequiredProduct: m_productId = p_id; break;
    case DiscountConditionType::RequiredProductCategory: m_productCatId = p_id; break;
    case DiscountConditionType::RequiredService: m_serviceId = p_id; break;
    default: break;
    }
}

QDataStream &operator<<(QDataStream &p_stream, const DiscountCondition &p_condition)
{
    // The quantities are written as Quantity whatever m_dataVersion holds, so reading this record
    // back takes a data version of 267 or higher.
    p_stream << qint32(discountConditionTypeToInt(p_condition.m_type))
             << qint32(p_condition.subjectId()) << p_condition.m_minAmount
             << p_condition.m_maxAmount << p_condition.m_minQuantity << p_condition.m_maxQuantity;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, DiscountCondition &p_condition)
{
    // Everything is read into locals first, so that a failed stream leaves the condition
    // untouched.
    qint32 type = 0;
    qint32 subject = 0;
    Amount minAmount;
    Amount maxAmount;
    Quantity minQuantity;
    Quantity maxQuantity;
    p_stream >> type >> subject >> minAmount >> maxAmount;
    // A new condition has data version 236 and so takes this branch unless setDataVersion() was
    // called first.
    if (p_condition.m_dataVersion < 267) {
        qint32 minCount = 0;
        qint32 maxCount = 0;
        p_stream >> minCount >> maxCount;
        minQuantity = Quantity(int(minCount));
        maxQuantity = Quantity(int(maxCount));
    } else {
        p_stream >> minQuantity >> maxQuantity;
    }
    if (p_stream.status() != QDataStream::Ok)
        return p_stream;
    // The type has to be stored before setSubjectId(), which uses it to choose the field. The
    // casts undo those of the writer, so an id above the qint32 range, written as a negative
    // number, comes back unchanged.
    p_condition.m_type = intToDiscountConditionType(quint32(type));
    p_condition.setSubjectId(quint32(subject));
    p_condition.m_minAmount = minAmount;
    p_condition.m_maxAmount = maxAmount;
    p_condition.m_minQuantity = minQuantity;
    p_condition.m_maxQuantity = maxQuantity;
    p_condition.m_valid = true;
    return p_stream;
}

void DiscountCondition::translateTarget(const IdTranslation &p_translate, Campaign *p_campaign)
{
    // All five ids are handed over, whatever the type. Bounds and m_valid stay as they are, so
    // validity is not judged again for the new campaign.
    translateCatalogueTarget(m_pluId, m_pluCatId, m_productId, m_productCatId, m_serviceId, p_translate);
    m_campaign = p_campaign;
}

} // namespace KELVOR
