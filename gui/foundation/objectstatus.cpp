/*
 * Answers whether an object is active or delivered by switching on the type the caller passes and
 * casting the object to the class chosen for that type. The cast is unchecked, so type and object
 * must agree. A type without a case gives nothing, and its object is not touched.
 */
#include "foundation/objectstatus.h"

#include "campaign/category.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/paymentmode.h"
#include "people/personcategory.h"
#include "people/supplier.h"
#include "people/vendor.h"

using namespace KELVOR;

namespace {

template <class T> const T *as(const CampaignObject *p_object) { return static_cast<const T *>(p_object); }

} // namespace

std::optional<bool> ObjectStatus::active(ObjectType p_type, const CampaignObject *p_object)
{
    switch (p_type) {
    // Payment shares the customer cast because it is asked with the customer whose payments are
    // listed; handing in a payment object here would be an invalid cast.
    case ObjectType::Customer:
    case ObjectType::Payment: return as<Customer>(p_object)->isActive();
    case ObjectType::Vendor: return as<Vendor>(p_object)->isActive();
    case ObjectType::Product: return as<Product>(p_object)->isActive();
    case ObjectType::CustomerCat:
    case ObjectType::VendorCat: return as<PersonCategory>(p_object)->isActive();
    case ObjectType::ProductCat:
    case ObjectType::PLUCat: return as<Category>(p_object)->isActive();
    case ObjectType::PaymentMode: return as<PaymentMode>(p_object)->isActive();
    case ObjectType::Supplier: return as<Supplier>(p_object)->isActive();
    case ObjectType::Tax: return as<Tax>(p_object)->isActive();
    case ObjectType::PLU: return as<PLU>(p_object)->isActive();
    case ObjectType::Service: return as<Service>(p_object)->isActive();
    case ObjectType::Donator: return as<Donator>(p_object)->isActive();
    default: return std::nullopt;
    }
}

std::optional<bool> ObjectStatus::delivered(ObjectType p_type, const CampaignObject *p_object)
{
    switch (p_type) {
    case ObjectType::Order: return as<Order>(p_object)->isDelivered();
    case ObjectType::Delivery:
    // Both series are read through AbstractDelivery, which is all isDelivered() needs.
    case ObjectType::Delivery2: return as<AbstractDelivery>(p_object)->isDelivered();
    default: return std::nullopt;
    }
}
