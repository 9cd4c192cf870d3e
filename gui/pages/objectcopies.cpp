#include "pages/objectcopies.h"

#include "foundation/changenoticepause.h"

#include "campaign/campaign.h"
#include "campaign/wholeaddition.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/vendor.h"

#include <QCoreApplication>

using namespace KELVOR;

namespace {

/** Makes the copy with all its values and stores it in one change, announced once; null
 *  when the campaign refused it (nothing of it stored). An operation's copy moves the
 *  campaign's amounts, summed again once it is stored. */
enum class Sums { Stay, Move };
template <class T, class Make>
CampaignObject *copied(Campaign &p_campaign, const CampaignObject &p_source, Make p_make, Sums p_sums = Sums::Stay)
{
    const T &source = static_cast<const T &>(p_source);
    T *copy = nullptr;
    {
        ChangeNoticePause pause(p_campaign);
        WholeAddition whole(p_campaign);
        copy = p_make(source);
        if (!copy || !whole.add())
            return nullptr;
        if (p_sums == Sums::Move)
            p_campaign.recalculateAmounts();
    }
    p_campaign.sendSignal_objectAdded(copy->getObjectType());
    return copy;
}

/** Whether some product of the PLU limits how many can be sold; a PLU of no product (or of
 *  none counted) has no stock to run out of, though its available stock reads 0. */
bool limitedByStock(const PLU &p_plu)
{
    for (uint i = 0; i < p_plu.getNumberOfItems(); ++i) {
        const PLUItem *item = p_plu.getItem(i);
        if (item && item->getProduct() && item->getQuantity() > Quantity())
            return true;
    }
    return false;
}

template <class T> void copyTaxes(const T &p_source, T &p_copy)
{
    for (uint i = 0; i < p_source.getNumberOfTaxes(); ++i)
        p_copy.addTax(p_source.getTax(i));
}

/** What a copy of an order of either series takes from its source, lines included (as
 *  lines of its own); not the whole-order discount, which each series gives its way. */
void copyOrderFields(const AbstractOrder &p_source, AbstractOrder &p_copy)
{
    p_copy.setStatus(p_source.getStatus());
    p_copy.setVendor(p_source.getVendorId());
    p_copy.setCustomer(p_source.getCustomerId());
    p_copy.setTime(p_source.getTime());
    p_copy.setDate(p_source.getDate());
    p_copy.setLocation(p_source.getLocation());
    p_copy.setDeliveryAdress(*p_source.getDeliveryAdress());
    for (uint i = 0; i < p_source.getNumberOfItems(); ++i)
        p_copy.addItem(p_source.itemAt(i));
}

/** What a copy of a delivery of either series takes from its source, lines included; not
 *  the paid state: a new delivery counts as paid in the campaign, the copy has not been. */
void copyDeliveryFields(const AbstractDelivery &p_source, AbstractDelivery &p_copy)
{
    p_copy.setStatus(p_source.getStatus());
    p_copy.setTime(p_source.getTime());
    p_copy.setDate(p_source.getDate());
    p_copy.setLocation(p_source.getLocation());
    p_copy.setExtraCosts(p_source.getExtraCosts());
    p_copy.setIsPaid(false);
    for (uint i = 0; i < p_source.getNumberOfItems(); ++i)
        p_copy.addItem(p_source.getItem(i));
}

} // namespace

namespace ObjectCopies {

CampaignObject *customer(Campaign &p_campaign, const CampaignObject &p_source, const QString &p_code)
{
    return copied<Customer>(p_campaign, p_source, [&](const Customer &p_customer) {
        Customer *copy = p_campaign.addCustomer(p_customer.getName(), p_customer.getFirstName(),
                                                p_customer.getCategoryId(), p_customer.getInformations());
        if (copy) {
            copy->setSex(p_customer.getSex());
            copy->setStatus(p_customer.isActive());
            copy->setLocation(*p_customer.getLocation());
            copy->setPicture(p_customer.getPicture());
            copy->setSpecificID(p_code);
            copy->setCustomerType(p_customer.getCustomerType());
            copy->setOrgName(p_customer.getOrgName());
        }
        return copy;
    });
}

CampaignObject *vendor(Campaign &p_campaign, const CampaignObject &p_source, const QString &p_code)
{
    return copied<Vendor>(p_campaign, p_source, [&](const Vendor &p_vendor) {
        Vendor *copy = p_campaign.addVendor(p_vendor.getName(), p_vendor.getFirstName(), p_vendor.getCategoryId(),
                                            p_vendor.getInformations());
        if (copy) {
            copy->setSex(p_vendor.getSex());
            copy->setStatus(p_vendor.isActive());
            copy->setLocation(*p_vendor.getLocation());
            // The source's scheme is bound to the source: the copy's figures would be its.
            if (p_vendor.getPay())
                copy->setPay(p_vendor.getPay()->boundTo(copy, &p_campaign));
            copy->setPicture(p_vendor.getPicture());
            copy->setSpecificID(p_code);
        }
        return copy;
    });
}

CampaignObject *product(Campaign &p_campaign, const CampaignObject &p_source, const QString &p_code)
{
    return copied<Product>(p_campaign, p_source, [&](const Product &p_product) {
        Product *copy = p_campaign.addProduct(p_product.getName(), p_product.getCategoryId(), p_product.getIdSupplier(),
                                              p_product.getBasePrice(), p_product.getPriceSold(),
                                              p_product.getInformations());
        if (copy) {
            copy->setStatus(p_product.isActive());
            copy->setPicture(p_product.getPicture());
            copy->setUnit(p_product.getIdUnit());
            copy->setStdDeliveryQuantity(p_product.getStdDeliveryQuantity());
            copy->setStdSellingQuantity(p_product.getStdSellingQuantity());
            copy->setCanBeSold(p_product.canBeSold());
            copy->setSecurityStock(p_product.getSecurityStock());
            copy->setSpecificID(p_code);
            // Without a supplier's code of its own a product shows its code in its place: the
            // copy takes only one the source has, never the source's code.
            if (const QString supplierCode = p_product.getSupplierId(); supplierCode != p_product.getFormattedId())
                copy->setSupplierID(supplierCode);
            copyTaxes(p_product, *copy);
        }
        return copy;
    });
}

CampaignObject *service(Campaign &p_campaign, const CampaignObject &p_source, const QString &p_code)
{
    return copied<Service>(p_campaign, p_source, [&](const Service &p_service) {
        Service *copy = p_campaign.addService(p_service.getName(), p_service.getCosts(), p_service.getPriceSold(),
                                              p_service.getInformations());
        if (copy) {
            copy->setStatus(p_service.isActive());
            copy->setQuantityFormat(p_service.getQuantityFormat());
            copy->setPicture(p_service.getPicture());
            copy->setPOSButton(p_service.getPOSButton());
            copy->setSpecificID(p_code);
            copyTaxes(p_service, *copy);
        }
        return copy;
    });
}

CampaignObject *plu(Campaign &p_campaign, const CampaignObject &p_source, const QString &p_code)
{
    return copied<PLU>(p_campaign, p_source, [&](const PLU &p_plu) {
        PLU *copy = p_campaign.addPLU(p_plu.getName(), p_plu.getCategory(), p_plu.getPriceSold(), p_plu.getInformations());
        if (copy) {
            copy->setStatus(p_plu.isActive());
            copy->setInCatalogue(p_plu.isInCatalogue());
            copy->setPicture(p_plu.getPicture());
            copy->setSpecificID(p_code);
            copy->setPOSButton(p_plu.getPOSButton());
            copy->setExtraCosts(p_plu.getExtraCosts());
            copyTaxes(p_plu, *copy);
            for (uint i = 0; i < p_plu.getNumberOfItems(); ++i)
                copy->addItem(p_plu.getItem(i));
        }
        return copy;
    });
}

CampaignObject *discount(Campaign &p_campaign, const CampaignObject &p_source, const QString &p_code)
{
    return copied<Discount>(p_campaign, p_source, [&](const Discount &p_discount) {
        Discount *copy =
            p_campaign.addDiscount(p_discount.getName(), p_discount.getApplicationType(), p_discount.getInformations());
        if (!copy)
            return copy;
        copy->copyPasswordFrom(p_discount);
        copy->setSpecificID(p_code);
        copy->setStatus(p_discount.isActive());
        copy->setExpirationDate(p_discount.getExpirationDate());
        copy->setPOSButton(p_discount.getPOSButton());
        for (uint i = 0; i < p_discount.getNumberOfConditions(); ++i)
            copy->addCondition(p_discount.getCondition(i));
        for (uint i = 0; i < p_discount.getNumberOfActions(); ++i)
            copy->addAction(p_discount.getAction(i));
        for (uint i = 0; i < p_discount.getNumberOfTriggers(); ++i)
            copy->addTrigger(p_discount.getTrigger(i));
        return copy;
    });
}

CampaignObject *order(Campaign &p_campaign, const CampaignObject &p_source, const QString &)
{
    return copied<Order>(p_campaign, p_source, [&](const Order &p_order) {
        Order *copy = p_campaign.addOrder(p_order.getInformations());
        if (!copy)
            return copy;
        copyOrderFields(p_order, *copy);
        copy->setFacture(p_order.getFactureId().toUInt() != 0 ? p_campaign.getNumberOfOrdersFacture() + 1 : 0);
        // After the lines: a line added takes the whole-order discount off.
        if (const Discount *discount = p_order.getDiscount(); discount && !discount->hasPassword())
            copy->addDiscount(discount);
        return copy;
    }, Sums::Move);
}

QString orderStockRefusal(const CampaignObject &p_order)
{
    const Order &order = static_cast<const Order &>(p_order);
    for (uint i = 0; i < order.getNumberOfItems(); ++i) {
        const OrderItem *line = order.itemAt(i);
        const double quantity = line->getQuantity().toDouble();
        const Product *product = line->isProduct() ? line->getProduct() : nullptr;
        const PLU *plu = line->isPLU() ? line->getPLU() : nullptr;
        if ((product && quantity > product->getActualStock().toDouble())
            || (plu && limitedByStock(*plu) && quantity > double(plu->getActualAvaibleStock())))
            return QCoreApplication::translate("frmItemModif", "La quantité est supérieure au stock");
    }
    return QString();
}

CampaignObject *delivery(Campaign &p_campaign, const CampaignObject &p_source, const QString &)
{
    return copied<Delivery>(p_campaign, p_source, [&](const Delivery &p_delivery) {
        Delivery *copy = p_campaign.addDelivery(p_delivery.getSupplierId(), p_delivery.getInformations());
        if (!copy)
            return copy;
        copyDeliveryFields(p_delivery, *copy);
        return copy;
    }, Sums::Move);
}

CampaignObject *order2(Campaign &p_campaign, const CampaignObject &p_source, const QString &)
{
    return copied<Order2>(p_campaign, p_source, [&](const Order2 &p_order) {
        Order2 *copy = p_campaign.addOrder2(p_order.getInformations());
        if (!copy)
            return copy;
        copyOrderFields(p_order, *copy);
        // After the lines (a line added takes the whole-order discount off), as the source
        // holds it: no password is asked again, and one expired since is not given.
        copy->takeWholeOrderDiscount(p_order);
        return copy;
    }, Sums::Move);
}

CampaignObject *delivery2(Campaign &p_campaign, const CampaignObject &p_source, const QString &)
{
    return copied<Delivery2>(p_campaign, p_source, [&](const Delivery2 &p_delivery) {
        Delivery2 *copy = p_campaign.addDelivery2(p_delivery.getSupplierId(), p_delivery.getInformations());
        if (!copy)
            return copy;
        copyDeliveryFields(p_delivery, *copy);
        return copy;
    }, Sums::Move);
}

} // namespace ObjectCopies
