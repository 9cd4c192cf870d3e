// The campaign facade: adding and removing objects.
#include "campaign/campaign.h"

#include <algorithm>
#include <functional>

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"
#include "campaign/campaignstats.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/message.h"
#include "campaign/objectclasses.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "campaign/operationfigures.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "campaign/wholeaddition.h"
#include "storage/campaigndatabase.h"
#include "storage/sqltransaction.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/poslayout.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/timeperiod.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/moneymovement.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "storage/campaigndatabase.h"
#include "storage/databasedatacontainer.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "storage/localdbmanager.h"
#include "storage/webinterface.h"
#include "network/networkdatacontainer.h"
#include "network/sharingprotocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QTime>

namespace KELVOR {

// True while a delivery line of either series or a stock adjustment names the product:
// a product leaves the catalogue only once nothing of its stock history refers to it.
static bool stockRecordsNameProduct(const Campaign &p_campaign, quint32 p_productId)
{
    // Both delivery series derive from AbstractDelivery, so one loop covers them and the cast
    // below holds for either type.
    for (const ObjectType type : {ObjectType::Delivery, ObjectType::Delivery2}) {
        for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(type); ++i) {
            const auto *delivery = static_cast<const AbstractDelivery *>(
                p_campaign.getObject(type, i, TypeID::ByPosition));
            for (uint j = 0; j < delivery->getNumberOfItems(); ++j) {
                if (delivery->getItem(j)->getProductId() == p_productId)
                    return true;
            }
        }
    }
    // Adjustments count as well: a product that was never delivered but once corrected by hand
    // still has a stock history.
    for (unsigned int i = 0; i < p_campaign.getNumberOfStockAdjustments(); ++i) {
        if (p_campaign.getStockAdjustment(i)->getProductId() == p_productId)
            return true;
    }
    return false;
}

// True while an order of the second series names the object: a line sells the PLU, the
// service or the product, or the order or one of its lines carries the discount. What an
// order records keeps what it names, in this series as in the first.
static bool secondOrderSeriesNames(const Campaign &p_campaign, ObjectType p_type, quint32 p_id)
{
    // Picks from a line the id that belongs to the asked type, so the walk below needs no switch
    // of its own. Other types give 0, the id that adopt() never accepts for an object.
    const auto named = [p_type](const OrderItem &p_line) -> quint32 {
        switch (p_type) {
        case ObjectType::PLU: return p_line.getPLUId();
        case ObjectType::Service: return p_line.getServiceId();
        case ObjectType::Product: return p_line.getProductId();
        case ObjectType::Discount: return p_line.getDiscountId();
        default: return 0;
        }
    };
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders2(); ++i) {
        const Order2 *order = p_campaign.getOrder2(i);
        // A discount can sit on the order itself. An order with discount 4 whose lines carry none
        // still names discount 4, and the lines alone would not show it.
        if (p_type == ObjectType::Discount && order->getDiscountId() == p_id)
            return true;
        for (uint j = 0; j < order->getNumberOfItems(); ++j) {
            if (named(*order->itemAt(j)) == p_id)
                return true;
        }
    }
    return false;
}

// The remove methods of PLUs, services, products and discounts ask this before they delete
// anything. The first order series is answered from the operation figures; the second is walked
// order by order, and because of the short circuit only when the cheaper test found nothing.
bool Campaign::isNamedByRecordedLines(ObjectType p_type, quint32 p_id) const
{
    // Recorded sales and supplies are never deleted, whatever their date.
    const OperationFigures &sales = getOperationFigures();
    switch (p_type) {
    case ObjectType::PLU:
        return sales.namesPLU(p_id) || secondOrderSeriesNames(*this, p_type, p_id);
    case ObjectType::Service:
        return sales.namesService(p_id) || secondOrderSeriesNames(*this, p_type, p_id);
    case ObjectType::Product:
        return sales.namesProduct(p_id) || stockRecordsNameProduct(*this, p_id)
            || secondOrderSeriesNames(*this, p_type, p_id);
    case ObjectType::Discount:
        // Only the second series is searched for discounts; removeDiscount() adds the discount's
        // own usage count to this answer.
        return secondOrderSeriesNames(*this, p_type, p_id);
    // For the remaining types false means only that this test does not cover them; their remove
    // methods use counters of their own.
    default:
        return false;
    }
}

// Last step of the add methods that store a single object. It takes the object over and returns a
// plain pointer to what the campaign now holds, or null once the refused object has been
// destroyed. Callers must not delete the pointer they get; removeObject() does that later.
template <class T> T *Campaign::adopt(ObjectType p_type, std::unique_ptr<T> p_object)
{
    // Id 0 is the container's answer when the type has no free id left.
    if (!canStore(p_type) || p_object->getId() == 0)
        return nullptr;
    // While a whole addition is open, the object is handed to it instead of to the container.
    if (m_wholeAddition) {
        // The typed pointer is noted first, because release() empties p_object and hold() works
        // with the base type only.
        T *made = p_object.get();
        std::unique_ptr<CampaignObject> held(p_object.release());
        // If hold() refuses, whatever is still in held is destroyed on return, through the virtual
        // destructor of CampaignObject.
        if (m_wholeAddition->hold(p_type, held))
            return made;
        return nullptr;
    }
    // The container is lent the pointer while p_object still owns it. A refusal destroys the
    // object on return, so the container must not have kept it.
    if (!m_container->addObject(p_type, p_object.get()))
        return nullptr;
    // Ownership is given up only after the container accepted the object; releasing earlier would
    // leak it on a refusal.
    return p_object.release();
}

// False without a container, so callers may ask this before anything is loaded.
bool Campaign::canStore(ObjectType p_type) const
{
    return m_container && m_container->holds(p_type);
}

// Common path of removal: find the object, ask the guard, take it out of the container, then
// delete it. p_refuse answers true to keep the object, and null means there is no guard. It is a
// plain function pointer, so the lambdas passed here cannot capture and reach the campaign through
// the object instead.
bool Campaign::removeObject(ObjectType p_type, unsigned int p_number, TypeID p_how,
                            bool (*p_refuse)(const CampaignObject *))
{
    CampaignObject *object = getObject(p_type, p_number, p_how);
    if (!object || (p_refuse && p_refuse(object)))
        return false;
    // p_number may be an id or a position, but the container removes by position, so the position
    // is looked up from the object found.
    const qsizetype position = m_container->positionOf(p_type, object);
    // The sign is tested before the cast; -1 would otherwise turn into 4294967295.
    if (position < 0 || !m_container->removeObject(p_type, unsigned(position)))
        return false;
    // The container has only dropped the object from its lists, so it is destroyed here. Pointers
    // that callers still hold to it are invalid from now on.
    delete object;
    return true;
}

User *Campaign::addUser(const QString &p_name, const QString &p_firstName,
                        const LoginInfos &p_login, TypeUser p_type, const QString &p_infos)
{
    // The container is tested here as well as in adopt(), because getNextObjectId() is called on
    // it while the new object is being built. The other add methods do the same for this reason.
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty() || p_login.getLogin().isEmpty())
        return nullptr;
    LoginInfos login = p_login;
    // The password must arrive as plain text: it is hashed here, and a text hashed beforehand
    // would be hashed twice. The work is done on a copy, so the caller's p_login keeps its own
    // password.
    login.setPassword(hashMD5(p_login.getPassword()));
    return adopt(ObjectType::User,
                 std::make_unique<User>(m_container->getNextObjectId(ObjectType::User), p_name,
                                        p_firstName, login, p_type, this, p_infos));
}

bool Campaign::removeUser(unsigned int p_id, TypeID p_type)
{
    // No guard is passed, so only the lookup and the container decide.
    return removeObject(ObjectType::User, p_id, p_type, nullptr);
}

Unit *Campaign::addUnit(const QString &p_name, const QString &p_abbreviation, UnitType p_type,
                        const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_abbreviation.isEmpty())
        return nullptr;
    return adopt(ObjectType::Unit,
                 std::make_unique<Unit>(m_container->getNextObjectId(ObjectType::Unit), p_name,
                                        p_abbreviation, p_type, this, p_infos));
}

bool Campaign::removeUnit(unsigned int p_id, TypeID p_type)
{
    // A unit stays as long as its usage count is not 0; whatever uses it has to be changed or
    // removed first.
    return removeObject(ObjectType::Unit, p_id, p_type, [](const CampaignObject *unit) {
        return static_cast<const Unit *>(unit)->getNumberOfUsages() != 0;
    });
}

// The category must exist in this campaign. Prices of 0 are accepted and negative ones refused.
// The supplier id is passed on as given; the overload with pointers insists on a supplier.
Product *Campaign::addProduct(const QString &p_name, unsigned int p_idCategory,
                              unsigned int p_idSupplier, Amount p_basePrice, Amount p_priceSold,
                              const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_basePrice < Amount() || p_priceSold < Amount()
        || !getProductCat(p_idCategory, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::Product,
                 std::make_unique<Product>(m_container->getNextObjectId(ObjectType::Product),
                                           p_name, p_idCategory, p_idSupplier, p_basePrice,
                                           p_priceSold, this, p_infos));
}

bool Campaign::removeProduct(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Product, p_id, p_type, [](const CampaignObject *product) {
        const Campaign *campaign = product->getCampaign();
        // Recorded sales, deliveries and stock adjustments are asked first; the walk through the
        // PLUs runs only if none of them names the product.
        if (campaign && campaign->isNamedByRecordedLines(ObjectType::Product, product->getId()))
            return true;
        // A product can also be an ingredient of a PLU that was never sold, which no recorded line
        // would show. The campaign test in the loop condition skips the walk for an object without
        // a campaign.
        for (unsigned int i = 0; campaign && i < campaign->getNumberOfPLUs(); ++i) {
            const PLU *plu = campaign->getPLU(i);
            for (uint j = 0; j < plu->getNumberOfItems(); ++j) {
                if (plu->getItem(j)->getProductId() == product->getId())
                    return true;
            }
        }
        return false;
    });
}

Tax *Campaign::addTax(const QString &p_name, float p_rate, bool p_defaultSelected,
                      const QString &p_infos)
{
    // The rate must lie strictly between 0 and 100: 5.5 passes, 0 and 100 do not. Written as a
    // negated range, the test also refuses NaN, for which both comparisons are false.
    if (!m_container || p_name.isEmpty() || !(p_rate > 0.0f && p_rate < 100.0f))
        return nullptr;
    return adopt(ObjectType::Tax,
                 std::make_unique<Tax>(m_container->getNextObjectId(ObjectType::Tax), p_name,
                                       p_rate, p_defaultSelected, this, p_infos));
}

bool Campaign::removeTax(unsigned int p_id, TypeID p_type)
{
    // A tax still applied to objects is kept, so they do not lose the rate they refer to.
    return removeObject(ObjectType::Tax, p_id, p_type, [](const CampaignObject *tax) {
        return static_cast<const Tax *>(tax)->getNumberOfObjects() != 0;
    });
}

// The category is looked up by id in this campaign, and an unknown id gives null before an object
// is built.
Customer *Campaign::addCustomer(const QString &p_name, const QString &p_firstName,
                                unsigned int p_idCategory, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty()
        || !getCustomerCat(p_idCategory, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::Customer,
                 std::make_unique<Customer>(m_container->getNextObjectId(ObjectType::Customer),
                                            p_name, p_firstName, p_idCategory, this, p_infos));
}

bool Campaign::removeCustomer(unsigned int p_id, TypeID p_type)
{
    // Orders, donations and payments each refer to the customer by id, so a single one of any kind
    // is enough to keep the customer.
    return removeObject(ObjectType::Customer, p_id, p_type, [](const CampaignObject *object) {
        const auto *customer = static_cast<const Customer *>(object);
        return customer->getNumberOfOrders() != 0 || customer->getNumberOfDonations() != 0
            || customer->getNumberOfPayments() != 0;
    });
}

Vendor *Campaign::addVendor(const QString &p_name, const QString &p_firstName,
                            unsigned int p_idCategory, const QString &p_infos)
{
    // First name and name are both required, and the category must already exist, so categories
    // have to be created before their vendors.
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty()
        || !getVendorCat(p_idCategory, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::Vendor,
                 std::make_unique<Vendor>(m_container->getNextObjectId(ObjectType::Vendor),
                                          p_name, p_firstName, p_idCategory, this, p_infos));
}

VendorCat *Campaign::addVendorCat(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::VendorCat,
                 std::make_unique<VendorCat>(m_container->getNextObjectId(ObjectType::VendorCat),
                                             p_name, this, p_infos));
}

bool Campaign::removeVendor(unsigned int p_id, TypeID p_type)
{
    // Only orders hold a vendor back here.
    return removeObject(ObjectType::Vendor, p_id, p_type, [](const CampaignObject *vendor) {
        return static_cast<const Vendor *>(vendor)->getNumberOfOrders() != 0;
    });
}

// Shared start of an order in either series. p_type must match AnyOrder, since the id is drawn for
// p_type and the object is stored under it.
template <class AnyOrder> AnyOrder *Campaign::addOrderOf(ObjectType p_type, const QString &p_infos)
{
    // A new order starts on the first customer of the list.
    const CampaignObject *customer = getObject(ObjectType::Customer, 0, TypeID::ByPosition);
    // A logged-in vendor's order is the vendor's from the start: a server takes no other.
    const CampaignObject *vendor = getCurrentVendor();
    if (!vendor)
        vendor = getObject(ObjectType::Vendor, 0, TypeID::ByPosition);
    // At least one customer and one vendor must exist; otherwise the order would begin with a
    // reference to nobody, so none is made.
    if (!m_container || !customer || !vendor)
        return nullptr;
    auto order = std::make_unique<AnyOrder>(m_container->getNextObjectId(p_type), this, p_infos);
    order->setVendor(vendor->getId());
    order->setCustomer(customer->getId());
    return adopt(p_type, std::move(order));
}

Order *Campaign::addOrder(const QString &p_infos)
{
    return addOrderOf<Order>(ObjectType::Order, p_infos);
}

// Stores a new order with an id of its own, filled from p_made. The caller keeps p_made, and later
// changes must go to the returned order.
Order *Campaign::addCompleteOrder(const Order &p_made)
{
    if (!m_container)
        return nullptr;
    return adopt(ObjectType::Order, completeOrder(p_made));
}

// Builds the order without storing it. Its id may be 0 when the type has none left, and both
// callers account for that: adopt() refuses such an object and addSale() tests the id itself.
std::unique_ptr<Order> Campaign::completeOrder(const Order &p_made)
{
    auto order = std::make_unique<Order>(m_container->getNextObjectId(ObjectType::Order), this);
    order->takeEntriesOf(p_made);
    order->setFacture(p_made.getInvoiceId());
    return order;
}

// Stores an order and its payment together or reports failure with null. Both objects stay owned
// by local unique pointers until the container has accepted the pair, so each early return frees
// whatever was built.
Order *Campaign::addSale(const Order &p_made, const PaymentMode *p_mode, const Amount &p_paid, const QDate &p_date,
                         const QString &p_paymentText)
{
    // Both types are checked before anything is built, because an order without its payment would
    // not be the sale that was asked for.
    if (!m_container || !p_mode || !(p_paid > Amount()) || !canStore(ObjectType::Order) || !canStore(ObjectType::Payment))
        return nullptr;
    std::unique_ptr<Order> order = completeOrder(p_made);
    auto payment = std::make_unique<Payment>(m_container->getNextObjectId(ObjectType::Payment), order->getCustomerId(),
                                             p_mode->getId(), p_paid, this, p_date);
    // adopt() is not used for the pair, so its test for id 0 is repeated here for both objects,
    // together with the rule about the payment's customer.
    if (order->getId() == 0 || payment->getId() == 0 || !admitsPayment(*payment))
        return nullptr;
    // Puts the order's formatted id into the payment's text: "Order %1" and a formatted id of 12
    // give "Order 12". The id is read at each call, so addTogether() can have the text made again
    // if the order's id differs by then.
    const auto nameOrder = [&] { payment->setInformations(p_paymentText.arg(order->getFormattedId())); };
    nameOrder();
    // True means the container keeps both objects, so the two unique pointers let go without
    // deleting.
    if (m_container->addTogether({{ObjectType::Order, order.get()}, {ObjectType::Payment, payment.get()}}, nameOrder)) {
        payment.release();
        return order.release();
    }
    // A part whose taking back the storage refused stays in its lists.
    if (m_container->positionOf(ObjectType::Order, order.get()) >= 0)
        order.release();
    // Whatever the lists still contain must not be deleted here, or they would point at a
    // destroyed object. Each part is tested separately, since one may have been taken back and the
    // other not.
    if (m_container->positionOf(ObjectType::Payment, payment.get()) >= 0)
        payment.release();
    return nullptr;
}

// No guard stops the removal, but the totals of the order's vendor and customer have to be dropped
// by hand, which is why this does not go through removeMoneyObject().
bool Campaign::removeOrder(unsigned int p_id, TypeID p_type)
{
    const Order *order = getOrder(p_id, p_type);
    if (!order)
        return false;
    // Read before the order is deleted: its people's totals leave it out afterwards.
    const quint32 vendorId = order->getVendorId();
    const quint32 customerId = order->getCustomerId();
    // From a successful call on, the order pointer is invalid; only the two copied ids may be used
    // below.
    if (!removeObject(ObjectType::Order, p_id, p_type, nullptr))
        return false;
    forgetVendorFigures(vendorId);
    forgetCustomerFigures(customerId);
    // Comes last, so that listeners who read the totals no longer find the figures cached with the
    // order in them.
    moneyObjectRemoved(ObjectType::Order);
    return true;
}

PLU *Campaign::addPLU(const QString &p_name, unsigned int p_idCategory, Amount p_priceSold,
                      const QString &p_infos)
{
    // The category must exist in this campaign; an unknown id gives null.
    if (!m_container || p_name.isEmpty() || !getPLUCat(p_idCategory, TypeID::ById))
        return nullptr;
    return adopt(ObjectType::PLU,
                 std::make_unique<PLU>(m_container->getNextObjectId(ObjectType::PLU), p_name,
                                       p_idCategory, p_priceSold, this, p_infos));
}

bool Campaign::removePLU(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::PLU, p_id, p_type, [](const CampaignObject *object) {
        const auto *plu = static_cast<const PLU *>(object);
        const Campaign *campaign = plu->getCampaign();
        // Without a campaign there are no orders or discounts to ask, so nothing holds the PLU
        // back.
        if (!campaign)
            return false;
        if (campaign->isNamedByRecordedLines(ObjectType::PLU, plu->getId()))
            return true;
        // A discount may refer to a PLU that was never sold, so the discounts are searched after
        // the recorded lines.
        for (unsigned int i = 0; i < campaign->getNumberOfDiscounts(); ++i) {
            if (campaign->getDiscount(i)->isPLUUsed(plu))
                return true;
        }
        return false;
    });
}

Order2 *Campaign::addOrder2(const QString &p_infos)
{
    return addOrderOf<Order2>(ObjectType::Order2, p_infos);
}

bool Campaign::removeOrder2(unsigned int p_id, TypeID p_type)
{
    if (!removeObject(ObjectType::Order2, p_id, p_type, nullptr))
        return false;
    // Sent directly instead of through moneyObjectRemoved(): removeObjects() has no row for this
    // type, so no batch has to hold the signal back.
    Q_EMIT objectRemoved(ObjectType::Order2);
    return true;
}

Discount *Campaign::addDiscount(const QString &p_name, DiscountApplicationType p_type,
                                const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::Discount,
                 std::make_unique<Discount>(m_container->getNextObjectId(ObjectType::Discount),
                                            p_name, p_type, this, p_infos));
}

bool Campaign::removeDiscount(unsigned int p_id, TypeID p_type)
{
    return removeObject(ObjectType::Discount, p_id, p_type, [](const CampaignObject *object) {
        const auto *discount = static_cast<const Discount *>(object);
        const Campaign *campaign = discount->getCampaign();
        // Two sources are needed: the discount's own usage count, and the orders of the second
        // series, which may carry it on the order or on a line.
        return discount->getNumberOfUsages() != 0
            || (campaign && campaign->isNamedByRecordedLines(ObjectType::Discount, discount->getId()));
    });
}

Customer *Campaign::addCustomer(const QString &p_name, const QString &p_firstName,
                                const CustomerCat *p_category, const QString &p_infos)
{
    // Only the id is passed on, so the category is looked up again in this campaign. A null
    // category gives null instead of a customer without one.
    return p_category ? addCustomer(p_name, p_firstName, p_category->getId(), p_infos) : nullptr;
}

Vendor *Campaign::addVendor(const QString &p_name, const QString &p_firstName,
                            const VendorCat *p_category, const QString &p_infos)
{
    // As with customers, the category object serves only for its id.
    return p_category ? addVendor(p_name, p_firstName, p_category->getId(), p_infos) : nullptr;
}

Product *Campaign::addProduct(const QString &p_name, const ProductCat *p_category,
                              const Supplier *p_supplier, Amount p_basePrice, Amount p_priceSold,
                              const QString &p_infos)
{
    // Both objects are required here, whereas the overload with ids looks up the category alone.
    if (!p_category || !p_supplier)
        return nullptr;
    return addProduct(p_name, p_category->getId(), p_supplier->getId(), p_basePrice, p_priceSold,
                      p_infos);
}

CustomerCat *Campaign::addCustomerCat(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::CustomerCat,
                 std::make_unique<CustomerCat>(m_container->getNextObjectId(ObjectType::CustomerCat),
                                               p_name, this, p_infos));
}

bool Campaign::removeCustomerCat(unsigned int p_id, TypeID p_type)
{
    // A category that still has customers is kept, since each customer refers to it by id.
    return removeObject(ObjectType::CustomerCat, p_id, p_type, [](const CampaignObject *category) {
        return static_cast<const CustomerCat *>(category)->getNumberOfCustomers() != 0;
    });
}

bool Campaign::removeVendorCat(unsigned int p_id, TypeID p_type)
{
    // The vendors must be moved to another category or removed before theirs can go.
    return removeObject(ObjectType::VendorCat, p_id, p_type, [](const CampaignObject *category) {
        return static_cast<const VendorCat *>(category)->getNumberOfVendors() != 0;
    });
}

ProductCat *Campaign::addProductCat(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::ProductCat,
                 std::make_unique<ProductCat>(m_container->getNextObjectId(ObjectType::ProductCat),
                                              p_name, this, p_infos));
}

bool Campaign::removeProductCat(unsigned int p_id, TypeID p_type)
{
    // Products name their category by id, and addProduct() insists on an existing one, so a
    // category in use is not removed.
    return removeObject(ObjectType::ProductCat, p_id, p_type, [](const CampaignObject *category) {
        return static_cast<const ProductCat *>(category)->getNumberOfProducts() != 0;
    });
}

PLU *Campaign::addPLU(const QString &p_name, const PLUCat *p_category, Amount p_priceSold,
                      const QString &p_infos)
{
    // A null category is answered here; name and container are tested in the overload that takes
    // the id.
    return p_category ? addPLU(p_name, p_category->getId(), p_priceSold, p_infos) : nullptr;
}

PLUCat *Campaign::addPLUCat(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::PLUCat,
                 std::make_unique<PLUCat>(m_container->getNextObjectId(ObjectType::PLUCat), p_name,
                                          this, p_infos));
}

bool Campaign::removePLUCat(unsigned int p_id, TypeID p_type)
{
    // The same rule as for products: the category goes only when no PLU is left in it.
    return removeObject(ObjectType::PLUCat, p_id, p_type, [](const CampaignObject *category) {
        return static_cast<const PLUCat *>(category)->getNumberOfPLUs() != 0;
    });
}

Payment *Campaign::addPayment(uint p_idCustomer, uint p_idModePayment, Amount p_amount,
                              QDate p_date, const QString &p_infos)
{
    // The amount must be greater than 0, so zero and negative payments are refused along with an
    // invalid date.
    if (!m_container || !(p_amount > Amount()) || !p_date.isValid())
        return nullptr;
    auto payment = std::make_unique<Payment>(m_container->getNextObjectId(ObjectType::Payment), p_idCustomer,
                                             p_idModePayment, p_amount, this, p_date, p_infos);
    // The payment is built first because the rule is asked of the object itself. If it is not
    // admitted, the unique pointer destroys it and nothing has been stored.
    if (!admitsPayment(*payment))
        return nullptr;
    return adopt(ObjectType::Payment, std::move(payment));
}

Payment *Campaign::addPayment(const Customer *p_customer, const PaymentMode *p_modePayment,
                              Amount p_amount, QDate p_date, const QString &p_infos)
{
    // Both pointers are tested before their ids are read; amount and date are left to the overload
    // below this call.
    if (!p_customer || !p_modePayment)
        return nullptr;
    return addPayment(p_customer->getId(), p_modePayment->getId(), p_amount, p_date, p_infos);
}

// A payment that names a customer passes at once. For any other, the container is given the text
// of the rule and its answer becomes the result; without a container the payment is not admitted.
bool Campaign::admitsPayment(const Payment &p_payment)
{
    if (p_payment.namesCustomer())
        return true;
    return m_container && m_container->refuseByRule(Payment::withoutCustomerText());
}

bool Campaign::removePayment(unsigned int p_id, TypeID p_type)
{
    const Payment *payment = getPayment(p_id, p_type);
    if (!payment)
        return false;
    // Copied now because the payment is destroyed by the removal, while the customer's cached
    // figures must be dropped after it.
    const quint32 customerId = payment->getCustomerId();
    if (!removeObject(ObjectType::Payment, p_id, p_type, nullptr))
        return false;
    forgetCustomerFigures(customerId);
    moneyObjectRemoved(ObjectType::Payment);
    return true;
}

PaymentMode *Campaign::addPaymentMode(const QString &p_name, const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::PaymentMode,
                 std::make_unique<PaymentMode>(m_container->getNextObjectId(ObjectType::PaymentMode),
                                               p_name, this, p_infos));
}

bool Campaign::removePaymentMode(unsigned int p_id, TypeID p_type)
{
    // Transactions refer to their mode of payment, so a mode with any of them is kept.
    return removeObject(ObjectType::PaymentMode, p_id, p_type, [](const CampaignObject *mode) {
        return static_cast<const PaymentMode *>(mode)->getNumberOfTransactions() != 0;
    });
}

Supplier *Campaign::addSupplier(const QString &p_name, const Location &p_location,
                                const QString &p_infos)
{
    if (!m_container || p_name.isEmpty())
        return nullptr;
    return adopt(ObjectType::Supplier,
                 std::make_unique<Supplier>(m_container->getNextObjectId(ObjectType::Supplier),
                                            p_name, p_location, this, p_infos));
}

bool Campaign::removeSupplier(unsigned int p_id, TypeID p_type)
{
    // The supplier stays while products name it; this guard asks about products only.
    return removeObject(ObjectType::Supplier, p_id, p_type, [](const CampaignObject *supplier) {
        return static_cast<const Supplier *>(supplier)->getNumberOfProducts() != 0;
    });
}

Delivery *Campaign::addDelivery(const Supplier *p_supplier, const QString &p_infos)
{
    // The supplier is a required object, so a delivery cannot be made without one.
    if (!m_container || !p_supplier)
        return nullptr;
    return adopt(ObjectType::Delivery,
                 std::make_unique<Delivery>(m_container->getNextObjectId(ObjectType::Delivery),
                                            p_supplier, this, p_infos));
}

Delivery *Campaign::addDelivery(uint p_idSupplier, const QString &p_infos)
{
    // An unknown id makes the lookup return null, which the overload with a pointer then refuses.
    return addDelivery(getSupplier(p_idSupplier, TypeID::ById), p_infos);
}

bool Campaign::removeDelivery(unsigned int p_id, TypeID p_type)
{
    // Deliveries have no guard. Once the last record naming a product is gone, removeProduct() is
    // no longer held back by its stock history.
    return removeMoneyObject(ObjectType::Delivery, p_id, p_type);
}

Delivery2 *Campaign::addDelivery2(const Supplier *p_supplier, const QString &p_infos)
{
    if (!m_container || !p_supplier)
        return nullptr;
    return adopt(ObjectType::Delivery2,
                 std::make_unique<Delivery2>(m_container->getNextObjectId(ObjectType::Delivery2),
                                             p_supplier, this, p_infos));
}

Delivery2 *Campaign::addDelivery2(uint p_idSupplier, const QString &p_infos)
{
    // Relies on the pointer overload to refuse the null that an unknown supplier id yields.
    return addDelivery2(getSupplier(p_idSupplier, TypeID::ById), p_infos);
}

bool Campaign::removeDelivery2(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::Delivery2, p_id, p_type);
}

StockAdjustment *Campaign::addStockAdjustment(const Product *p_product, Quantity p_quantity,
                                              QDate p_date, const QString &p_infos)
{
    // A correction may go either way, so negative quantities are accepted; only 0, which would
    // change nothing, is refused.
    if (!m_container || !p_product || p_quantity == Quantity(0) || !p_date.isValid())
        return nullptr;
    return adopt(ObjectType::StockAdjustment,
                 std::make_unique<StockAdjustment>(
                     m_container->getNextObjectId(ObjectType::StockAdjustment), p_product,
                     p_quantity, this, p_date, p_infos));
}

StockAdjustment *Campaign::addStockAdjustment(uint p_idProduct, Quantity p_quantity, QDate p_date,
                                              const QString &p_infos)
{
    // An unknown product id arrives as null in the other overload and ends there.
    return addStockAdjustment(getProduct(p_idProduct, TypeID::ById), p_quantity, p_date, p_infos);
}

bool Campaign::removeStockAdjustment(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::StockAdjustment, p_id, p_type);
}

CashAdjustment *Campaign::addCashAdjustment(Amount p_amount, const PaymentMode *p_paymentMode,
                                            QDate p_date, const QString &p_infos)
{
    // Like a stock adjustment, this may have either sign, so -20 and 20 both pass and 0 does not.
    // Donations and expenses, by contrast, must be greater than 0.
    if (!m_container || p_amount == Amount() || !p_paymentMode || !p_date.isValid())
        return nullptr;
    return adopt(ObjectType::CashAdjustment,
                 std::make_unique<CashAdjustment>(
                     m_container->getNextObjectId(ObjectType::CashAdjustment), p_amount,
                     p_paymentMode, this, p_date, p_infos));
}

bool Campaign::removeCashAdjustment(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::CashAdjustment, p_id, p_type);
}

Service *Campaign::addService(const QString &p_name, Amount p_costs, Amount p_priceSold,
                              const QString &p_infos)
{
    // Costs and price may be 0 but not negative, the same limits as for a product.
    if (!m_container || p_name.isEmpty() || p_costs < Amount() || p_priceSold < Amount())
        return nullptr;
    return adopt(ObjectType::Service,
                 std::make_unique<Service>(m_container->getNextObjectId(ObjectType::Service),
                                           p_name, p_costs, p_priceSold, this, p_infos));
}

bool Campaign::removeService(unsigned int p_id, TypeID p_type)
{
    // A service is held back only by recorded order lines; without a campaign there are none to
    // ask.
    return removeObject(ObjectType::Service, p_id, p_type, [](const CampaignObject *service) {
        const Campaign *campaign = service->getCampaign();
        return campaign && campaign->isNamedByRecordedLines(ObjectType::Service, service->getId());
    });
}

// Of the two overloads this one ties the donation to a customer, which afterwards keeps
// removeCustomer() from deleting that customer.
Donation *Campaign::addDonation(Amount p_amount, const Customer *p_customer,
                                const PaymentMode *p_paymentMode, const QString &p_infos)
{
    if (!m_container || !(p_amount > Amount()) || !p_customer || !p_paymentMode)
        return nullptr;
    return adopt(ObjectType::Donation,
                 std::make_unique<Donation>(m_container->getNextObjectId(ObjectType::Donation),
                                            p_amount, p_customer, p_paymentMode, this, p_infos));
}

// Here the giver is a donator, whose donation count in turn blocks removeDonator().
Donation *Campaign::addDonation(Amount p_amount, const Donator *p_donator,
                                const PaymentMode *p_paymentMode, const QString &p_infos)
{
    if (!m_container || !(p_amount > Amount()) || !p_donator || !p_paymentMode)
        return nullptr;
    return adopt(ObjectType::Donation,
                 std::make_unique<Donation>(m_container->getNextObjectId(ObjectType::Donation),
                                            p_amount, p_donator, p_paymentMode, this, p_infos));
}

bool Campaign::removeDonation(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::Donation, p_id, p_type);
}

Donator *Campaign::addDonator(const QString &p_name, const QString &p_firstName,
                              const QString &p_infos)
{
    if (!m_container || p_name.isEmpty() || p_firstName.isEmpty())
        return nullptr;
    return adopt(ObjectType::Donator,
                 std::make_unique<Donator>(m_container->getNextObjectId(ObjectType::Donator),
                                           p_name, p_firstName, this, p_infos));
}

bool Campaign::removeDonator(unsigned int p_id, TypeID p_type)
{
    // The donations have to be removed first; the donator can go once the count is back to 0.
    return removeObject(ObjectType::Donator, p_id, p_type, [](const CampaignObject *donator) {
        return static_cast<const Donator *>(donator)->getNumberOfDonations() != 0;
    });
}

Expense *Campaign::addExpense(Amount p_amount, const PaymentMode *p_paymentMode, QDate p_date,
                              const QString &p_infos)
{
    // The amount is entered as a positive figure, so an expense of 30 is passed as 30 and not as
    // -30.
    if (!m_container || !(p_amount > Amount()) || !p_paymentMode || !p_date.isValid())
        return nullptr;
    return adopt(ObjectType::Expense,
                 std::make_unique<Expense>(m_container->getNextObjectId(ObjectType::Expense),
                                           p_amount, p_paymentMode, this, p_date, p_infos));
}

bool Campaign::removeExpense(unsigned int p_id, TypeID p_type)
{
    return removeMoneyObject(ObjectType::Expense, p_id, p_type);
}

// For money and stock records that need neither a guard nor the totals of a person dropped. Orders
// and payments have methods of their own because they touch those totals. Nothing is announced
// when the removal fails.
bool Campaign::removeMoneyObject(ObjectType p_type, unsigned int p_number, TypeID p_how)
{
    if (!removeObject(p_type, p_number, p_how, nullptr))
        return false;
    moneyObjectRemoved(p_type);
    return true;
}

// Puts objects back into the lists, each paired with a position. An empty list returns early, so
// nothing is marked stale and no signal is sent.
void Campaign::reinstate(ObjectType p_type, const std::vector<std::pair<qsizetype, CampaignObject *>> &p_objects)
{
    if (!m_container || p_objects.empty())
        return;
    m_container->reinstateObjects(p_type, p_objects);
    // The objects may belong to any customer or vendor, so the figures of all of them are marked
    // stale instead of working out whose are affected.
    for (unsigned int i = 0; i < getNumberOfCustomers(); ++i)
        getCustomer(i)->markFiguresStale();
    for (unsigned int i = 0; i < getNumberOfVendors(); ++i)
        getVendor(i)->markFiguresStale();
    touchFigures();
    // Sent last, once the objects are back and the cached figures are dropped, so that listeners
    // read totals that include them.
    Q_EMIT objectAdded(p_type);
}

// Runs after the object was deleted, so it can pass on only the type and never the object.
void Campaign::moneyObjectRemoved(ObjectType p_type)
{
    // The operation figures already took the object back and the totals follow at their
    // next use; a batch removal is announced once, by its caller.
    if (m_removalBatch)
        return;
    // Sent past stopped relays, once the totals are up to date.
    Q_EMIT objectRemoved(p_type);
}

// Removes several objects of one type by position, using the same remove methods as a single
// removal, so their guards apply here too. The flag m_removalBatch silences the announcement of
// each money object meanwhile, and the caller must announce the batch afterwards. Objects held
// back by a guard are put to p_refused one by one.
Campaign::RemovalResult Campaign::removeObjects(ObjectType p_type, QList<unsigned int> p_positions,
                                               const RefusalAnswer &p_refused)
{
    using Remove = bool (Campaign::*)(unsigned int, TypeID);
    // Maps each type to its remove method. A type without a row here is not removed in batches, so
    // a new type needs its entry.
    static const std::pair<ObjectType, Remove> removals[] = {
        {ObjectType::Customer, &Campaign::removeCustomer},
        {ObjectType::Vendor, &Campaign::removeVendor},
        {ObjectType::Product, &Campaign::removeProduct},
        {ObjectType::Order, &Campaign::removeOrder},
        {ObjectType::Payment, &Campaign::removePayment},
        {ObjectType::Supplier, &Campaign::removeSupplier},
        {ObjectType::Delivery, &Campaign::removeDelivery},
        {ObjectType::CashAdjustment, &Campaign::removeCashAdjustment},
        {ObjectType::PLU, &Campaign::removePLU},
        {ObjectType::Discount, &Campaign::removeDiscount},
        {ObjectType::Service, &Campaign::removeService},
        {ObjectType::Donator, &Campaign::removeDonator},
        {ObjectType::Expense, &Campaign::removeExpense},
    };
    RemovalResult result;
    const auto found = std::find_if(std::begin(removals), std::end(removals),
                                    [p_type](const auto &p_row) { return p_row.first == p_type; });
    // An unlisted type ends here with nothing removed and no transaction opened.
    if (found == std::end(removals))
        return result;
    const Remove remove = found->second;
    // Going from the highest position down keeps the remaining ones valid. For 2, 5 and 3 the
    // order is 5, 3, 2; starting with 2 would shift the object at 5 to position 4. The positions
    // must be distinct, because a repeated one would hit the object that moved into the gap. The
    // list is a copy, so the caller's order is unchanged.
    std::sort(p_positions.begin(), p_positions.end(), std::greater<>());
    // One transaction covers the whole batch instead of one for each object.
    SqlTransaction transaction(m_database.get());
    // Remembered so that a false answer below can be told apart: a grown count means the database
    // refused, an unchanged one points to a guard or a position without an object.
    const quint64 refusedBefore = getRefusedChanges();
    m_removalBatch = true;
    for (unsigned int position : p_positions) {
        if ((this->*remove)(position, TypeID::ByPosition)) {
            ++result.removed;
            continue;
        }
        // The database refused: every other removal of the batch would be refused too (and
        // a locked database would make each wait), so the batch ends with nothing stored.
        if (m_database && getRefusedChanges() != refusedBefore) {
            result.stored = false;
            break;
        }
        // A refused object is still in its place, so it can be fetched again by the same position.
        // Null means that no object has this position, and the loop simply goes on.
        const CampaignObject *refused = getObject(p_type, position, TypeID::ByPosition);
        // A false answer stops the batch but does not undo it: the removals already made stay and
        // are committed below.
        if (refused && !p_refused(*refused))
            break;
    }
    // Both ways out of the loop pass here; if the flag stayed set, later single removals would go
    // unannounced.
    m_removalBatch = false;
    // Without a database there is nothing to commit and stored keeps its value. If the commit
    // fails, removed still holds the count from the loop, so callers should look at stored before
    // relying on it.
    if (m_database && !transaction.commit())
        result.stored = false;
    return result;
}

} // namespace KELVOR
