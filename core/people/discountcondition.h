#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/enumerations.h"
#include "campaign/quantity.h"
#include "people/discounttarget.h"

#include <QObject>
#include <memory>
#include <vector>

class QDataStream;

namespace KELVOR {

class Campaign;
class OrderItem;
class PLU;
class PLUCat;
class Product;
class ProductCat;
class Service;

/** One requirement an order must meet before a discount applies to it: bounds on the order
 *  amount (type RequiredAmount), or on the quantity of one PLU, of the PLUs of a PLU
 *  category, of all PLUs, of one product, of the products of a product category or of one
 *  service. A maximum of 0 means no upper bound.
 *
 *  A value held by its discount, stored only inside the discount's record and rows. A
 *  QObject so that scripts can call its slots, and therefore never copied as such:
 *  `clone()` makes an independent condition with every field, the campaign included.
 *
 *  Only the id of the condition's own type is meant to be set; the getters of the other
 *  kind of bound give 0 (amounts for quantity conditions and the reverse). PLU, PLU
 *  category and service conditions count whole units: their setters round the bounds, and
 *  the test rounds every line's quantity. The subject is resolved through the condition's
 *  campaign at every call; a condition built from an object needs a campaign to be valid,
 *  and `Discount::addCondition` takes valid conditions only. */
class KELVOR2_EXPORT DiscountCondition : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/plu.h")
    Q_MOC_INCLUDE("catalogue/plucat.h")
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("catalogue/productcat.h")
    Q_MOC_INCLUDE("catalogue/service.h")

public:
    /** An amount condition of bounds 0, no campaign, not valid, data version 236: the form
     *  the readers fill. */
    DiscountCondition();
    /** Bounds on the order amount; valid without a campaign. */
    DiscountCondition(const Amount &p_min, const Amount &p_max);
    /** Bounds on the quantity of all PLU lines, kept as given; valid without a campaign. */
    DiscountCondition(const Quantity &p_min, const Quantity &p_max);
    /** Bounds in whole units on the lines of the PLU. Valid when the PLU and the campaign
     *  are not null; likewise for every object below. */
    DiscountCondition(const PLU *p_plu, uint p_min, uint p_max, Campaign *p_campaign);
    DiscountCondition(const PLUCat *p_category, uint p_min, uint p_max, Campaign *p_campaign);
    DiscountCondition(const Product *p_product, const Quantity &p_min, const Quantity &p_max,
                      Campaign *p_campaign);
    DiscountCondition(const ProductCat *p_category, const Quantity &p_min, const Quantity &p_max,
                      Campaign *p_campaign);
    DiscountCondition(const Service *p_service, uint p_min, uint p_max, Campaign *p_campaign);
    /** A new condition with every field of this one. */
    std::unique_ptr<DiscountCondition> clone() const;

    Campaign *getCampaign() const { return m_campaign; }
    /** The readers give the condition its campaign after reading it. */
    void setCampaign(Campaign *p_campaign) { m_campaign = p_campaign; }

    /** For a copy in another campaign: the target id goes through the translation
     *  (`translateCatalogueTarget`), and the element belongs to p_campaign. */
    void translateTarget(const IdTranslation &p_translate, Campaign *p_campaign);

    /** Whether an order holds the condition: an amount condition tests the order amount
     *  given; the others add up the quantities of the lines that carry no discount of their
     *  own and match the subject. A type the system does not know never holds. */
    bool holdsFor(const Amount &p_orderAmount, const std::vector<OrderItem> &p_lines) const;

public Q_SLOTS:
    qint32 getDataVersion() const { return m_dataVersion; }
    void setDataVersion(qint32 p_version) { m_dataVersion = p_version; }
    KELVOR::DiscountConditionType getType() const { return m_type; }
    /** The campaign's object of the stored id when the condition is of its type; null
     *  otherwise, without campaign, or when the campaign does not hold it. */
    KELVOR::PLU *getPLU() const;
    KELVOR::PLUCat *getPLUCat() const;
    KELVOR::Product *getProduct() const;
    KELVOR::ProductCat *getProductCat() const;
    KELVOR::Service *getService() const;
    /** The stored ids, whatever the type. */
    uint getPLUId() const { return m_pluId; }
    uint getPLUCatId() const { return m_pluCatId; }
    uint getProductId() const { return m_productId; }
    uint getProductCatId() const { return m_productCatId; }
    uint getServiceId() const { return m_serviceId; }
    /** The stored bound for an amount condition, 0 for the others. */
    KELVOR::Amount getMaxAmount() const;
    KELVOR::Amount getMinAmount() const;
    /** The stored bound for a quantity condition, 0 for an amount condition. */
    KELVOR::Quantity getMaxQuantity() const;
    KELVOR::Quantity getMinQuantity() const;
    /** Stores the bound of an amount condition; false, nothing changed, for the others. */
    bool setMaxAmount(KELVOR::Amount p_amount);
    bool setMinAmount(KELVOR::Amount p_amount);
    /** Stores the bound of a quantity condition, rounded to whole units (halves away from
     *  zero) for PLU, PLU category and service conditions; false, nothing changed, for an
     *  amount condition or a type the system does not know. */
    bool setMaxQuantity(KELVOR::Quantity p_quantity);
    bool setMinQuantity(KELVOR::Quantity p_quantity);
    /** True once the condition was built complete, or read from a record or a row. */
    bool isValid() const { return m_valid; }

private:
    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &, const DiscountCondition &);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &, DiscountCondition &);

    DiscountCondition(DiscountConditionType p_type, Campaign *p_campaign);
    bool isAmountCondition() const { return m_type == DiscountConditionType::RequiredAmount; }
    bool countsWholeUnits() const;
    bool isQuantityCondition() const;
    /** The id the record stores for the condition's type; 0 for amount and any-PLU ones. */
    quint32 subjectId() const;
    /** Stores the record's id in the field of the condition's type. */
    void setSubjectId(quint32 p_id);
    /** True when the undiscounted line counts toward the condition's quantity; the
     *  categories are the condition's own, resolved once for all the lines. */
    bool counts(const OrderItem &p_line, const PLUCat *p_pluCategory,
                const ProductCat *p_productCategory) const;

    DiscountConditionType m_type = DiscountConditionType::RequiredAmount;
    quint32 m_pluId = 0;
    quint32 m_pluCatId = 0;
    quint32 m_productId = 0;
    quint32 m_productCatId = 0;
    quint32 m_serviceId = 0;
    Amount m_minAmount;
    Amount m_maxAmount;
    Quantity m_minQuantity;
    Quantity m_maxQuantity;
    qint32 m_dataVersion = 236;
    bool m_valid = false;
    Campaign *m_campaign = nullptr;
};

/** Record: qint32 type, qint32 id of the type's subject (0 for amount and any-PLU
 *  conditions), Amount minimum, Amount maximum, Quantity minimum, Quantity maximum.
 *
 *  Before data version 267 the quantities are whole qint32 counts. The reader drops the
 *  subject id of amount and any-PLU conditions, leaves the other id fields and the campaign
 *  as they were, and makes the condition valid; a record cut short changes nothing. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const DiscountCondition &p_condition);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, DiscountCondition &p_condition);

} // namespace KELVOR
