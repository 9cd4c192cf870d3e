/*
 * Carries calls made on the script object over to the order line it stands for, arguments and
 * results passed through as they are. The one piece of state is the pointer to that line: nothing
 * is cached, so a getter called after a setter asks the line again and gets its current answer.
 * Checks, rounding and the effects of a change are left to the line.
 */
#include "people/orderitemscript.h"

#include "people/orderitem.h"

namespace KELVOR {

// Taking a reference means the object starts with a line, and the methods below use `m_line`
// without a null test. Just the address is kept, so `OrderItem`, a friend, has to redirect it
// whenever the line changes place in memory.
OrderItemScript::OrderItemScript(OrderItem &p_line) : m_line(&p_line) {}

// The line is not deleted here: `m_line` is a plain pointer that owns nothing.
OrderItemScript::~OrderItemScript() = default;

PLU *OrderItemScript::getPLU() const { return m_line->getPLU(); }
uint OrderItemScript::getPLUId() const { return m_line->getPLUId(); }
Service *OrderItemScript::getService() const { return m_line->getService(); }
uint OrderItemScript::getServiceId() const { return m_line->getServiceId(); }
Product *OrderItemScript::getProduct() const { return m_line->getProduct(); }
uint OrderItemScript::getProductId() const { return m_line->getProductId(); }
Quantity OrderItemScript::getQuantity() const { return m_line->getQuantity(); }
QString OrderItemScript::getFormattedQuantity() const { return m_line->getFormattedQuantity(); }
bool OrderItemScript::isPLU() const { return m_line->isPLU(); }
bool OrderItemScript::isService() const { return m_line->isService(); }
bool OrderItemScript::isProduct() const { return m_line->isProduct(); }
// The two overloads split on the argument's type, an id here and a pointer below; each goes to the
// line's overload of the same kind.
Quantity OrderItemScript::getQuantityOfProducts(uint p_productId) const
{
    return m_line->getQuantityOfProducts(p_productId);
}
Quantity OrderItemScript::getQuantityOfProducts(const Product *p_product) const
{
    return m_line->getQuantityOfProducts(p_product);
}
bool OrderItemScript::priceIsOverrided() const { return m_line->priceIsOverrided(); }
Amount OrderItemScript::getOverrideAmount() const { return m_line->getOverrideAmount(); }
// `m_line` points to a non-const line, so the changes made from here on reach the order's own line
// and not a copy.
void OrderItemScript::removePriceOverride() { m_line->removePriceOverride(); }
void OrderItemScript::addPriceOverride(Amount p_amount) { m_line->addPriceOverride(p_amount); }
void OrderItemScript::removeDiscount() { m_line->removeDiscount(); }
Amount OrderItemScript::getUnitAmount() const { return m_line->getUnitAmount(); }
Amount OrderItemScript::getAmount() const { return m_line->getAmount(); }
Amount OrderItemScript::getCosts() const { return m_line->getCosts(); }
Amount OrderItemScript::getTaxes() const { return m_line->getTaxes(); }
Amount OrderItemScript::getTaxAmount(const Tax *p_tax) const { return m_line->getTaxAmount(p_tax); }
Amount OrderItemScript::getAmountWithTaxes() const { return m_line->getAmountWithTaxes(); }
// From C++, a literal `0` fits the id and the pointer overload equally well and does not compile;
// write `0u` for an id or `nullptr` for a pointer. The same goes for `setService` and
// `setProduct`.
void OrderItemScript::setPLU(uint p_id) { m_line->setPLU(p_id); }
void OrderItemScript::setPLU(const PLU *p_plu) { m_line->setPLU(p_plu); }
void OrderItemScript::setService(uint p_id) { m_line->setService(p_id); }
void OrderItemScript::setService(const Service *p_service) { m_line->setService(p_service); }
void OrderItemScript::setProduct(uint p_id) { m_line->setProduct(p_id); }
void OrderItemScript::setProduct(const Product *p_product) { m_line->setProduct(p_product); }
void OrderItemScript::setTaxesActivated(bool p_activated) { m_line->setTaxesActivated(p_activated); }
void OrderItemScript::setQuantity(Quantity p_quantity) { m_line->setQuantity(p_quantity); }
bool OrderItemScript::hasDiscount() const { return m_line->hasDiscount(); }
Discount *OrderItemScript::getDiscount() const { return m_line->getDiscount(); }
uint OrderItemScript::getDiscountId() const { return m_line->getDiscountId(); }
qint32 OrderItemScript::getDataVersion() const { return m_line->getDataVersion(); }
void OrderItemScript::setDataVersion(qint32 p_version) { m_line->setDataVersion(p_version); }

} // namespace KELVOR
