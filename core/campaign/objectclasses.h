/*
 * Turns an ObjectType known only at run time into the C++ class behind it, so that one piece of
 * templated code serves many classes. visitClassOf holds the switch from type to class and hands
 * the class to the visitor as a template argument; copyObject uses it to choose which copy
 * constructor runs. No state is kept between calls, and the visitor runs at most once, before
 * visitClassOf returns.
 */
#pragma once
#include "campaign/enumerations.h"
#include "campaign/unit.h"
#include "catalogue/delivery.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <memory>

namespace KELVOR {

/** Calls `p_visit.template operator()<T>()` with T the class of the object type, for the
 *  types that copying a campaign and closing a period copy, move or stream; false, and
 *  nothing called, for the others. */
template <class Visit> bool visitClassOf(ObjectType p_type, Visit &&p_visit)
{
    // The visitor receives the class only as an explicit template argument, which is what a lambda
    // written `[&]<class T>() { ... }` takes. Its body is instantiated for each class named below,
    // so it has to compile for all of them, whichever type turns up at run time.
    switch (p_type) {
    case ObjectType::Customer: p_visit.template operator()<Customer>(); return true;
    case ObjectType::Vendor: p_visit.template operator()<Vendor>(); return true;
    case ObjectType::Product: p_visit.template operator()<Product>(); return true;
    case ObjectType::CustomerCat: p_visit.template operator()<CustomerCat>(); return true;
    case ObjectType::VendorCat: p_visit.template operator()<VendorCat>(); return true;
    case ObjectType::ProductCat: p_visit.template operator()<ProductCat>(); return true;
    case ObjectType::Order: p_visit.template operator()<Order>(); return true;
    case ObjectType::Payment: p_visit.template operator()<Payment>(); return true;
    case ObjectType::PaymentMode: p_visit.template operator()<PaymentMode>(); return true;
    case ObjectType::Supplier: p_visit.template operator()<Supplier>(); return true;
    case ObjectType::Tax: p_visit.template operator()<Tax>(); return true;
    case ObjectType::User: p_visit.template operator()<User>(); return true;
    case ObjectType::Delivery: p_visit.template operator()<Delivery>(); return true;
    case ObjectType::StockAdjustment: p_visit.template operator()<StockAdjustment>(); return true;
    case ObjectType::CashAdjustment: p_visit.template operator()<CashAdjustment>(); return true;
    case ObjectType::PLU: p_visit.template operator()<PLU>(); return true;
    case ObjectType::PLUCat: p_visit.template operator()<PLUCat>(); return true;
    case ObjectType::Unit: p_visit.template operator()<Unit>(); return true;
    case ObjectType::Service: p_visit.template operator()<Service>(); return true;
    case ObjectType::Donation: p_visit.template operator()<Donation>(); return true;
    case ObjectType::Donator: p_visit.template operator()<Donator>(); return true;
    case ObjectType::Expense: p_visit.template operator()<Expense>(); return true;
    case ObjectType::Discount: p_visit.template operator()<Discount>(); return true;
    case ObjectType::Order2: p_visit.template operator()<Order2>(); return true;
    // With this label a compiler's check for unhandled enumerators stays silent: a type added to
    // the enumeration is refused at run time until it gets a case above.
    default: return false;
    }
}

/** A copy of the object made with its class's copy constructor (same id, same fields, owned
 *  parts copied), given p_campaign; null for a type visitClassOf does not know. */
inline std::unique_ptr<CampaignObject> copyObject(const CampaignObject &p_object, Campaign *p_campaign)
{
    // Stays null when the visitor is not called, which is how an unknown type reaches the caller;
    // the result of visitClassOf is therefore not needed.
    std::unique_ptr<CampaignObject> copy;
    visitClassOf(p_object.getObjectType(), [&]<class T>() {
        // The cast checks nothing at run time: it relies on getObjectType() naming the object's
        // real class. Copying as T rather than as CampaignObject keeps the fields of the derived
        // class.
        copy = std::make_unique<T>(static_cast<const T &>(p_object));
    });
    if (copy)
        copy->setCampaign(p_campaign);
    // The caller owns the copy, which has been entered in no list here.
    return copy;
}

} // namespace KELVOR
