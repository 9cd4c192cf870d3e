#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <QObject>
#include <QString>

namespace KELVOR {

class Discount;
class OrderItem;
class PLU;
class Product;
class Service;
class Tax;

/** An order line as report scripts reach it: the line's slots, each forwarded to the line.
 *
 *  A line is a plain value; only the lines a script asks for (`AbstractOrder::getItem`)
 *  get one of these, made on that first request and owned by the line: it follows the line
 *  when the order moves its lines, goes with the line, and a guarded pointer to it turns
 *  null when the line is removed. Scripts know the class by the line's name. */
class KELVOR2_EXPORT OrderItemScript : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("ScriptClassName", "KELVOR::OrderItem")
    // Slots hand out these types; the meta-object needs them complete.
    Q_MOC_INCLUDE("catalogue/plu.h")
    Q_MOC_INCLUDE("people/discount.h")
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("catalogue/service.h")
    Q_MOC_INCLUDE("catalogue/tax.h")

public:
    /** Only the line makes its own: see `OrderItem::scriptObject`. */
    explicit OrderItemScript(OrderItem &p_line);
    ~OrderItemScript() override;

    OrderItem &line() const { return *m_line; }

public Q_SLOTS:
    // The line's own functions, documented there.
    KELVOR::PLU *getPLU() const;
    uint getPLUId() const;
    KELVOR::Service *getService() const;
    uint getServiceId() const;
    KELVOR::Product *getProduct() const;
    uint getProductId() const;
    KELVOR::Quantity getQuantity() const;
    QString getFormattedQuantity() const;
    bool isPLU() const;
    bool isService() const;
    bool isProduct() const;
    KELVOR::Quantity getQuantityOfProducts(uint p_productId) const;
    KELVOR::Quantity getQuantityOfProducts(const KELVOR::Product *p_product) const;
    bool priceIsOverrided() const;
    KELVOR::Amount getOverrideAmount() const;
    void removePriceOverride();
    void addPriceOverride(KELVOR::Amount p_amount);
    void removeDiscount();
    KELVOR::Amount getUnitAmount() const;
    KELVOR::Amount getAmount() const;
    KELVOR::Amount getCosts() const;
    KELVOR::Amount getTaxes() const;
    KELVOR::Amount getTaxAmount(const KELVOR::Tax *p_tax) const;
    KELVOR::Amount getAmountWithTaxes() const;
    void setPLU(uint p_id);
    void setPLU(const KELVOR::PLU *p_plu);
    void setService(uint p_id);
    void setService(const KELVOR::Service *p_service);
    void setProduct(uint p_id);
    void setProduct(const KELVOR::Product *p_product);
    void setTaxesActivated(bool p_activated);
    void setQuantity(KELVOR::Quantity p_quantity);
    bool hasDiscount() const;
    KELVOR::Discount *getDiscount() const;
    uint getDiscountId() const;
    qint32 getDataVersion() const;
    void setDataVersion(qint32 p_version);

private:
    // The line moves its object along when it moves.
    friend class OrderItem;

    OrderItem *m_line;
};

} // namespace KELVOR
