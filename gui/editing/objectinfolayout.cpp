/*
 * Builds a table of display recipes, one per object type, and hands them out through
 * ObjectInfoLayout::of(). The small templates at the top turn a getter into a labelled row,
 * makeLayouts() combines these rows with a title and a fetch function for each type, and the
 * finished table is kept for the rest of the run. No object is read while the table is built: a
 * caller first fetches an object by its list position, then passes it to the title and to each
 * row's value function. Each row casts the object to the class it was written for, so rows and
 * fetch of a layout must agree on that class.
 */
#include "editing/objectinfolayout.h"

#include "foundation/objectaccess.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/abstractorder.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QCoreApplication>
#include <QLocale>

using namespace KELVOR;
using ObjectAccess::as;

namespace {

using Row = ObjectInfoLayout::Row;
using Items = ObjectInfoLayout::Items;

// Gives the free functions and lambdas here a static tr(). Its context must stay the same as the
// one in the QT_TRANSLATE_NOOP marks, or the marked texts would no longer be found in the
// translations.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVORObjectInfos)
};

/** The name of a related object; empty when the campaign no longer holds it. */
QString nameOf(const CampaignObject *p_object) { return p_object ? p_object->getName() : QString(); }

// Plain digits without group separators: 1234 gives "1234" in any locale.
QString count(uint p_count) { return QString::number(p_count); }

// Follows the application's default locale at the time of the call. An invalid date gives an empty
// text.
QString date(const QDate &p_date) { return QLocale().toString(p_date, QLocale::ShortFormat); }

/** "name, first name" of a person that may be gone. */
template <class Person> QString nameFirst(const Person *p_person)
{
    // The null check lets a row stay blank when the related person is missing. For the name "Lee"
    // and first name "Ann" the result is "Lee, Ann".
    return p_person ? p_person->getName() + QStringLiteral(", ") + p_person->getFirstName() : QString();
}

// Title of a person, in the opposite order to nameFirst(): "Ann Lee". There is no null check,
// because a title is asked for only once an object has been fetched.
template <class T> QString firstAndName(const CampaignObject *p_object)
{
    return as<T>(p_object)->getFirstName() + QLatin1Char(' ') + p_object->getName();
}

// The title each type starts with, until makeLayouts() gives it another one.
QString plainName(const CampaignObject *p_object) { return p_object->getName(); }

/** A title pattern ("Order # %1") filled with the formatted id. */
std::function<QString(const CampaignObject *)> numbered(const char *p_pattern)
{
    // The pattern is only marked at the call site and translated here, each time a title is made,
    // so a table built once still follows a later change of language. The lambda keeps the bare
    // pointer, which is why the pattern must be a string literal or live as long. With a formatted
    // id of "12", "Order # %1" becomes "Order # 12".
    return [p_pattern](const CampaignObject *p_object) { return Text::tr(p_pattern).arg(p_object->getFormattedId()); };
}

// Fits any class with isActive(). The label stays untranslated in the row, so whoever displays it
// has to translate it in the shared context.
template <class T> Row status()
{
    return {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Status :"),
            [](const CampaignObject *p_object, const Campaign *) { return getLiteralStatus(as<T>(p_object)->isActive()); }};
}

/** A row showing an amount of the object in the campaign's currency. */
template <class T> Row money(const char *p_label, Amount (T::*p_getter)() const)
{
    // The getter is kept as a member pointer and called on the cast object each time the value is
    // asked for, so the row shows the current amount. The campaign is dereferenced for its
    // currency and must not be null. Callers name T explicitly, which also lets a getter inherited
    // from a base class convert to a member pointer of T.
    return {p_label, [p_getter](const CampaignObject *p_object, const Campaign *p_campaign) {
                return p_campaign->formatCurrency((as<T>(p_object)->*p_getter)());
            }};
}

// Same mechanism as money(), for getters that return a uint. The campaign is not used, so no
// currency is involved.
template <class T> Row counted(const char *p_label, uint (T::*p_getter)() const)
{
    return {p_label, [p_getter](const CampaignObject *p_object, const Campaign *) {
                return count((as<T>(p_object)->*p_getter)());
            }};
}

// Goes through nameOf(), so an object without a category gets an empty value and not a crash.
template <class T> Row categoryName()
{
    return {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Category :"),
            [](const CampaignObject *p_object, const Campaign *) { return nameOf(as<T>(p_object)->getCategory()); }};
}

/** Sex, address, city, phone and e-mail of a customer, vendor or donator. */
template <class T> QList<Row> personRows()
{
    // The helper is captured by copy in the rows below, because they outlive this function and a
    // reference to it would dangle. The rows use the location without a check, so T must return a
    // non-null one.
    const auto location = [](const CampaignObject *p_object) { return as<T>(p_object)->getLocation(); };
    return {
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Sex :"),
         [](const CampaignObject *p_object, const Campaign *) { return getLiteralSex(as<T>(p_object)->getSex()); }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Address :"),
         [location](const CampaignObject *p_object, const Campaign *) { return location(p_object)->getAddress(); }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "City :"),
         [location](const CampaignObject *p_object, const Campaign *) {
             // The comma only between two parts: an empty city or country leaves no stray one.
             QStringList parts{location(p_object)->getCity().trimmed(), location(p_object)->getCountry().trimmed()};
             // Both parts are trimmed beforehand, so one made only of spaces counts as empty too,
             // and a null QString compares equal to an empty one. City "Lyon" with country "  "
             // gives "Lyon"; with country "France" it gives "Lyon, France".
             parts.removeAll(QString());
             return parts.join(QStringLiteral(", "));
         }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Phone :"),
         [location](const CampaignObject *p_object, const Campaign *) { return location(p_object)->getPhone(); }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Email :"),
         [location](const CampaignObject *p_object, const Campaign *) { return location(p_object)->getEmail(); }},
    };
}

// Shared by Order and Order2: the values are read through AbstractOrder, and only the title
// pattern set in makeLayouts() differs.
QList<Row> orderRows()
{
    return {
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Status :"),
         [](const CampaignObject *p_object, const Campaign *) {
             return getLiteralDeliveryStatus(as<AbstractOrder>(p_object)->getStatus());
         }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Customer :"),
         [](const CampaignObject *p_object, const Campaign *) { return nameFirst(as<AbstractOrder>(p_object)->getCustomer()); }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Vendor :"),
         [](const CampaignObject *p_object, const Campaign *) { return nameFirst(as<AbstractOrder>(p_object)->getVendor()); }},
        money<AbstractOrder>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Amount :"), &AbstractOrder::getAmount),
        money<AbstractOrder>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Amount + taxes :"), &AbstractOrder::getAmountWithTaxes),
    };
}

// Shared by Delivery and Delivery2 through AbstractDelivery, in the same way as orderRows() for
// the two kinds of order.
QList<Row> deliveryRows()
{
    return {
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Status :"),
         [](const CampaignObject *p_object, const Campaign *) {
             return getLiteralDeliveryStatus(as<AbstractDelivery>(p_object)->getStatus());
         }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Paid State :"),
         [](const CampaignObject *p_object, const Campaign *) {
             // These words are values, not labels, so they are translated here when the row is
             // evaluated.
             return as<AbstractDelivery>(p_object)->isPaid() ? Text::tr("Paid") : Text::tr("Not Paid");
         }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Date :"),
         [](const CampaignObject *p_object, const Campaign *) { return date(as<AbstractDelivery>(p_object)->getDate()); }},
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Num. of products :"),
         [](const CampaignObject *p_object, const Campaign *) {
             // The quantity is not a plain uint, so it formats itself and does not pass through
             // count() or counted().
             return as<AbstractDelivery>(p_object)->getQuantityOfProducts().toShortString();
         }},
        money<AbstractDelivery>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Amount :"), &AbstractDelivery::getAmount),
    };
}

/** Costs, unit price, profit and taxes of a PLU or a service. */
template <class T> QList<Row> saleRows()
{
    // T needs no common base class: it is enough that it offers these getters under the same
    // names. Adding a row here changes both the PLU and the service panel.
    return {
        money<T>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Costs :"), &T::getCosts),
        money<T>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Unit Price :"), &T::getPriceSold),
        money<T>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Profit :"), &T::getProfit),
        {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Taxes :"),
         [](const CampaignObject *p_object, const Campaign *) { return as<T>(p_object)->getTaxAbbreviations(); }},
    };
}

// A donation comes either from a donator or from a customer. The suffix tells the two apart, as in
// "Lee, Ann (customer)".
QString donor(const CampaignObject *p_donation)
{
    const Donation *donation = as<Donation>(p_donation);
    // isDonator() decides which of the two getters is asked; the other one is not touched.
    if (donation->isDonator())
        return nameFirst(donation->getDonator()) + Text::tr(" (donator)");
    return nameFirst(donation->getCustomer()) + Text::tr(" (customer)");
}

QList<ObjectInfoLayout> makeLayouts()
{
    using T = ObjectType;
    // One slot per object type, indexed by objectTypeToInt(). The list keeps this size from here
    // on, which the pointers returned by set() rely on.
    QList<ObjectInfoLayout> layouts(NumberOfObjectTypes);
    // The defaults go in before any set() call, since set() replaces only rows and items. A type
    // that is not set below therefore still has a callable fetch and title, and simply no rows.
    for (int type = 0; type < NumberOfObjectTypes; ++type) {
        // The index is captured by value, as the loop variable changes and is gone by the time
        // fetch is called.
        layouts[type].fetch = [type](const Campaign *p_campaign, unsigned int p_number) {
            // The number is a position in the campaign's list, not an id.
            return p_campaign->getObject(intToObjectType(type), p_number, TypeID::ByPosition);
        };
        layouts[type].title = plainName;
    }
    // Fills the slot of a type and returns it, so that a title other than the plain name can be
    // assigned in the same statement. Calling it twice for one type would replace the first rows
    // and items.
    const auto set = [&layouts](T p_type, QList<Row> p_rows, Items p_items = Items::None) {
        ObjectInfoLayout &layout = layouts[objectTypeToInt(p_type)];
        layout.rows = std::move(p_rows);
        layout.items = p_items;
        // Points into the list, so it stays valid only while nothing is added to or removed from
        // it.
        return &layout;
    };

    set(T::Customer, QList<Row>{status<Customer>(), categoryName<Customer>()} + personRows<Customer>()
                         + QList<Row>{money<Customer>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Total Amount :"),
                                                      &Customer::getTotalAmount)})
        ->title = firstAndName<Customer>;
    set(T::Vendor, QList<Row>{status<Vendor>(), categoryName<Vendor>()} + personRows<Vendor>()
                       + QList<Row>{money<Vendor>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Total Sales :"),
                                                  &Vendor::getTotalSales)})
        ->title = firstAndName<Vendor>;
    set(T::Product,
        {status<Product>(), categoryName<Product>(),
         {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Supplier :"),
          [](const CampaignObject *p_object, const Campaign *p_campaign) {
              // The product holds only the id of its supplier, so the campaign has to look it up,
              // by id and not by position. A supplier that is not found gives an empty value.
              return nameOf(p_campaign->getSupplier(as<Product>(p_object)->getIdSupplier(), TypeID::ById));
          }},
         money<Product>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Base Price :"), &Product::getBasePrice),
         money<Product>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Rec. Price Sold :"), &Product::getPriceSold),
         {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Unit :"),
          [](const CampaignObject *p_object, const Campaign *) { return nameOf(as<Product>(p_object)->getUnit()); }}});
    set(T::CustomerCat,
        {status<CustomerCat>(),
         counted<CustomerCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Num. of customers :"), &CustomerCat::getNumberOfCustomers),
         money<CustomerCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Total Amount :"), &CustomerCat::getTotalAmount)});
    set(T::VendorCat,
        {status<VendorCat>(),
         counted<VendorCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Num. of vendors :"), &VendorCat::getNumberOfVendors),
         money<VendorCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Total Sales :"), &VendorCat::getTotalSales)});
    set(T::ProductCat,
        {status<ProductCat>(),
         counted<ProductCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Num. of products :"), &ProductCat::getNumberOfProducts),
         money<ProductCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Average price sold :"), &ProductCat::getAveragePriceSold),
         money<ProductCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Average profit :"), &ProductCat::getAverageProfit)});
    set(T::Order, orderRows(), Items::OrderLines)->title = numbered(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Order # %1"));
    set(T::Order2, orderRows(), Items::OrderLines)->title =
        numbered(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Order2 # %1"));

    // The payments page lists customers: the panel shows the payments of one.
    ObjectInfoLayout *payment = set(
        T::Payment,
        {money<Customer>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Gross Sales :"), &Customer::getTotalAmountWithTaxes),
         money<Customer>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Amount Paid :"), &Customer::getAmountPaid),
         money<Customer>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Amount Due :"), &Customer::getAmountDue)});
    // Tells users of the layout that the fetched object is a customer and not a payment.
    payment->showsOwner = true;
    // Has to replace the default fetch, which would return an object of the payment type, while
    // the rows above and the title below cast to Customer. The position counts in the customer
    // list.
    payment->fetch = [](const Campaign *p_campaign, unsigned int p_number) -> CampaignObject * {
        return p_campaign->getCustomer(p_number, TypeID::ByPosition);
    };
    // Both names go into one arg() call, which fills the two places in a single pass: a first name
    // that itself contains "%2" stays as it is.
    payment->title = [](const CampaignObject *p_object) {
        return Text::tr("Payments of %1 %2").arg(as<Customer>(p_object)->getFirstName(), p_object->getName());
    };

    set(T::PaymentMode,
        {status<PaymentMode>(),
         counted<PaymentMode>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Num. of payments :"), &PaymentMode::getNumberOfPayments),
         money<PaymentMode>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Total Amount :"), &PaymentMode::getTotalAmount)});
    set(T::Supplier,
        {status<Supplier>(),
         {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Phone :"),
          [](const CampaignObject *p_object, const Campaign *) { return as<Supplier>(p_object)->getLocation()->getPhone(); }},
         counted<Supplier>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Num. of products :"), &Supplier::getNumberOfProducts),
         counted<Supplier>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Num. of deliveries :"), &Supplier::getNumberOfDeliveries)});
    set(T::Tax, {status<Tax>(),
                 {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Rate :"),
                  [](const CampaignObject *p_object, const Campaign *) {
                      return formatPercentage(as<Tax>(p_object)->getRate(), 4);
                  }},
                 money<Tax>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Total Amount :"), &Tax::getTotalAmount)});
    set(T::User, {{QT_TRANSLATE_NOOP("KELVORObjectInfos", "Username :"),
                   [](const CampaignObject *p_object, const Campaign *) {
                       // The login is kept in a separate object, which must exist for each user
                       // shown.
                       return as<User>(p_object)->getLoginInfos()->getLogin();
                   }},
                  {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Type :"),
                   [](const CampaignObject *p_object, const Campaign *) {
                       return getLiteralUserType(as<User>(p_object)->getType());
                   }}})
        ->title = firstAndName<User>;
    set(T::Delivery, deliveryRows(), Items::DeliveryLines)->title =
        numbered(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Delivery # %1"));
    set(T::Delivery2, deliveryRows(), Items::DeliveryLines)->title =
        numbered(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Delivery2 # %1"));
    set(T::PLU, QList<Row>{status<PLU>(), categoryName<PLU>()} + saleRows<PLU>());
    set(T::PLUCat,
        {status<PLUCat>(), counted<PLUCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Num. of PLUs :"), &PLUCat::getNumberOfPLUs),
         money<PLUCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Average unit price :"), &PLUCat::getAveragePriceSold),
         money<PLUCat>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Average profit :"), &PLUCat::getAverageProfit)});
    set(T::Unit, {{QT_TRANSLATE_NOOP("KELVORObjectInfos", "Type :"), [](const CampaignObject *p_object, const Campaign *) {
                       return getLiteralUnitType(as<Unit>(p_object)->getType());
                   }}});
    set(T::Discount, {status<Discount>(),
                      {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Type :"),
                       [](const CampaignObject *p_object, const Campaign *) {
                           return getLiteralDiscountApplicationType(as<Discount>(p_object)->getApplicationType());
                       }},
                      {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Description :"),
                       [](const CampaignObject *p_object, const Campaign *) { return p_object->getInformations(); }}})
        ->title = numbered(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Discount # %1"));
    set(T::Service, QList<Row>{status<Service>()} + saleRows<Service>());
    set(T::Donation,
        {money<Donation>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Amount :"), &Donation::getAmount),
         {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Who :"), [](const CampaignObject *p_object, const Campaign *) {
              // Wraps donor() because a row value also receives the campaign, which is not needed
              // here.
              return donor(p_object);
          }},
         {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Date :"),
          [](const CampaignObject *p_object, const Campaign *) { return date(as<Donation>(p_object)->getDate()); }},
         {QT_TRANSLATE_NOOP("KELVORObjectInfos", "Payment Mode :"),
          [](const CampaignObject *p_object, const Campaign *) { return nameOf(as<Donation>(p_object)->getPaymentMode()); }}})
        ->title = numbered(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Donation # %1"));
    set(T::Donator, QList<Row>{status<Donator>()} + personRows<Donator>()
                        + QList<Row>{money<Donator>(QT_TRANSLATE_NOOP("KELVORObjectInfos", "Total Donated :"),
                                                    &Donator::getTotalDonations)})
        ->title = firstAndName<Donator>;
    return layouts;
}

} // namespace

const ObjectInfoLayout &ObjectInfoLayout::of(ObjectType p_type)
{
    // Built at the first call and shared by all later ones. Since it is const and never rebuilt,
    // the returned references stay valid until the program ends.
    static const QList<ObjectInfoLayout> layouts = makeLayouts();
    // Fallback for a type outside the table. Unlike the slots of the table, its fetch and title
    // are empty functions, and calling an empty std::function throws, so test them first.
    static const ObjectInfoLayout empty{};
    const int type = objectTypeToInt(p_type);
    // Accepts indexes from 0 to size - 1: -1 or the size itself leads to the empty layout.
    return type >= 0 && type < layouts.size() ? layouts.at(type) : empty;
}
