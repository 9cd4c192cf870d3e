#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/enumerations.h"
#include "people/discounttarget.h"

#include <QObject>
#include <memory>
#include <optional>

class QDataStream;

namespace KELVOR {

class Campaign;
class OrderItem;
class PLU;
class PLUCat;
class Product;
class ProductCat;
class Service;

/** How a discount lowers a price: by a percentage, by a fixed rebate or by a price that
 *  replaces the old one. A whole-order discount applies its action to the order amount; a
 *  by-item discount applies each action to one line of the PLU, PLU category, product,
 *  product category or service the action names (every id that is not 0 is a target).
 *
 *  A value held by its discount, stored only inside the discount's record and rows. A
 *  QObject so that scripts can call its slots, and therefore never copied as such:
 *  `clone()` makes an independent action with every field, the campaign included. The
 *  targets are resolved through the action's campaign at every call; an action built from
 *  an object needs a campaign to be valid. */
class KELVOR2_EXPORT DiscountAction : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/plu.h")
    Q_MOC_INCLUDE("catalogue/plucat.h")
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("catalogue/productcat.h")
    Q_MOC_INCLUDE("catalogue/service.h")

public:
    /** A percentage action of 0 without target or campaign, not valid, data version 236:
     *  the form the readers fill. */
    DiscountAction();
    /** An action without target, as whole-order discounts use; valid without a campaign. */
    explicit DiscountAction(DiscountType p_type);
    /** An action on the lines of the object. Valid when the object and the campaign are not
     *  null. Percentage and amounts start at 0. */
    DiscountAction(const PLU *p_plu, DiscountType p_type, Campaign *p_campaign);
    DiscountAction(const PLUCat *p_category, DiscountType p_type, Campaign *p_campaign);
    DiscountAction(const Product *p_product, DiscountType p_type, Campaign *p_campaign);
    DiscountAction(const ProductCat *p_category, DiscountType p_type, Campaign *p_campaign);
    DiscountAction(const Service *p_service, DiscountType p_type, Campaign *p_campaign);
    /** A new action with every field of this one. */
    std::unique_ptr<DiscountAction> clone() const;

    Campaign *getCampaign() const { return m_campaign; }
    /** The readers give the action its campaign after reading it. */
    void setCampaign(Campaign *p_campaign) { m_campaign = p_campaign; }

    /** For a copy in another campaign: the target id goes through the translation
     *  (`translateCatalogueTarget`), and the element belongs to p_campaign. */
    void translateTarget(const IdTranslation &p_translate, Campaign *p_campaign);

    /** The price the action makes of `p_price`; none for a type the system does not know,
     *  which changes nothing. */
    std::optional<Amount> reduce(const Amount &p_price) const;
    /** The arithmetic every reduction shares: a percentage leaves p × (100 % less the
     *  percentage as typed), exact and then cut toward zero to a ten-thousandth
     *  (`TaxSum`), so that the price shown is the exact price rounded once; a fixed
     *  rebate takes the amount off (the result may fall below 0); a price override is the
     *  new price. */
    static std::optional<Amount> reducedPrice(DiscountType p_type, float p_percentage,
                                              const Amount &p_fixedAmount,
                                              const Amount &p_priceOverride, const Amount &p_price);
    /** True when the line is one the action may reduce: a PLU line of the action's PLU or
     *  of a PLU in its PLU category, a service line of its service, a product line of its
     *  product or of a product in its product category. The line's own kind decides which
     *  test is made; a line whose PLU or product is gone lies in no category. */
    bool matches(const OrderItem &p_line) const;

public Q_SLOTS:
    qint32 getDataVersion() const { return m_dataVersion; }
    void setDataVersion(qint32 p_version) { m_dataVersion = p_version; }
    /** The campaign's object of the stored id, whatever the type; null for id 0, without
     *  campaign, or when the campaign does not hold it. */
    KELVOR::PLU *getPLU() const;
    KELVOR::PLUCat *getPLUCat() const;
    KELVOR::Product *getProduct() const;
    KELVOR::ProductCat *getProductCat() const;
    KELVOR::Service *getService() const;
    uint getPLUId() const { return m_pluId; }
    uint getPLUCatId() const { return m_pluCatId; }
    uint getProductId() const { return m_productId; }
    uint getProductCatId() const { return m_productCatId; }
    uint getServiceId() const { return m_serviceId; }
    KELVOR::DiscountType getDiscountType() const { return m_type; }
    /** The stored value when the action is of its type, 0 otherwise. */
    float getPercentage() const;
    KELVOR::Amount getFixedAmount() const;
    KELVOR::Amount getPriceOverride() const;
    /** Stores the value when the action is of its type; false, nothing changed, otherwise. */
    bool setPercentage(float p_percentage);
    bool setFixedAmount(KELVOR::Amount p_amount);
    bool setPriceOverride(KELVOR::Amount p_amount);
    /** True once the action was built complete, or read from a record or a row. */
    bool isValid() const { return m_valid; }

private:
    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &, const DiscountAction &);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &, DiscountAction &);

    /** Takes the campaign of an action on an object; valid when the object's id, stored
     *  by the caller, is not 0 and there is a campaign. */
    void target(quint32 p_id, Campaign *p_campaign);

    DiscountType m_type = DiscountType::Percentage;
    quint32 m_pluId = 0;
    quint32 m_pluCatId = 0;
    quint32 m_productId = 0;
    quint32 m_productCatId = 0;
    quint32 m_serviceId = 0;
    float m_percentage = 0.0f;
    Amount m_fixedAmount;
    Amount m_priceOverride;
    qint32 m_dataVersion = 236;
    bool m_valid = false;
    Campaign *m_campaign = nullptr;
};

/** Record: qint32 discount type, qint32 PLU id, qint32 PLU category id, float percentage,
 *  Amount fixed amount, Amount price override, qint32 product id, qint32 product category
 *  id, qint32 service id.
 *
 *  The reader follows the action's data version: the PLU category id from 240, the
 *  product, product category and service ids from 267; fields it does not read keep their
 *  values. It makes the action valid; a record cut short changes nothing. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const DiscountAction &p_action);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, DiscountAction &p_action);

} // namespace KELVOR
