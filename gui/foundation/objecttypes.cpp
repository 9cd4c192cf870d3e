/*
 * Keeps one table with a row per object type: texts to show and search, icon, column widths,
 * status, category, permissions, delete wording, editor and removal method. makeRows() starts a
 * listed row with plain(), passes it through helpers that each fill a group of fields, stores it,
 * then completes the rows from lists keyed by type. rows() runs that once, on first use, and the
 * ObjectTypes methods look rows up by the type's number. The functions held in a row cast without
 * a check, so a row must be given objects of the class it expects.
 */
#include "foundation/objecttypes.h"

#include "foundation/launchids.h"
#include "foundation/objectaccess.h"

#include "campaign/campaign.h"
#include "campaign/category.h"
#include "campaign/location.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "people/abstractorder.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/personcategory.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QCoreApplication>
#include <QLocale>

using namespace KELVOR;
using ObjectAccess::as;
using ObjectAccess::fullNameOf;

namespace {

// Gives the free functions and lambdas below a tr() that looks texts up in the frmLookup
// translation context. Translations are found by context and source text together, so changing
// either one here loses the existing translations.
struct LookupText
{
    Q_DECLARE_TR_FUNCTIONS(frmLookup)
};

// The order of the texts matters to whoever reads them by position: tables get the id first,
// lookups the name first. Both use base class methods alone, so they work for an object of any
// type.
QStringList idAndName(const CampaignObject *p_object) { return {p_object->getFormattedId(), p_object->getFullName()}; }
QStringList nameAndId(const CampaignObject *p_object) { return {p_object->getFullName(), p_object->getFormattedId()}; }
QStringList idOnly(const CampaignObject *p_object) { return {p_object->getFormattedId()}; }
QString fullName(const CampaignObject *p_object) { return p_object->getFullName(); }

// A donation comes from either a customer or a donator, and isCustomer() tells which of the two to
// read. If that person is gone, the result is an empty text.
QString donorOf(const CampaignObject *p_donation)
{
    const Donation *donation = as<Donation>(p_donation);
    return donation->isCustomer() ? fullNameOf(donation->getCustomer()) : fullNameOf(donation->getDonator());
}

// Shared by both order series, hence the cast to AbstractOrder. For customer A and vendor B the
// untranslated result is "Customer : A", a tab and a space, then "Vendor : B". The labels stay
// even when a person is gone.
QString orderEntry(const CampaignObject *p_order)
{
    const AbstractOrder *order = as<AbstractOrder>(p_order);
    return LookupText::tr("Customer : ") + fullNameOf(order->getCustomer()) + QStringLiteral("\t ") + LookupText::tr("Vendor : ")
           + fullNameOf(order->getVendor());
}

// Gives six texts: information, date, full name, id, customer and vendor. A missing person leaves
// an empty text in its place, so the positions do not shift. The date has a fixed form, so 5 March
// 2024 is searched as 2024-03-05 whatever the locale.
QStringList orderLookupTexts(const CampaignObject *p_order)
{
    const AbstractOrder *order = as<AbstractOrder>(p_order);
    return QStringList{order->getInformations(), order->getDate().toString(QStringLiteral("yyyy-MM-dd"))}
           + nameAndId(order) + QStringList{fullNameOf(order->getCustomer()), fullNameOf(order->getVendor())};
}

// Gives five texts, with the vendor before the customer, the reverse of orderLookupTexts(). The
// Order row puts one more text in front, while the Order2 row uses these as they are.
QStringList orderTableTexts(const CampaignObject *p_order)
{
    const AbstractOrder *order = as<AbstractOrder>(p_order);
    return {order->getInformations(), order->getDate().toString(Qt::ISODate), fullNameOf(order->getVendor()),
            fullNameOf(order->getCustomer()), order->getFormattedId()};
}

// Serves both delivery series through their common AbstractDelivery; a missing supplier leaves
// just the label.
QString deliveryEntry(const CampaignObject *p_delivery)
{
    return LookupText::tr("Supplier : ") + fullNameOf(as<AbstractDelivery>(p_delivery)->getSupplier());
}

// Writes the date in the short form of the default locale. The locale is taken at each call, so a
// later change of the default shows in the next text. T must be the real class of the object,
// since getDate() is called through an unchecked cast.
template <class T> QString dateEntry(const CampaignObject *p_object)
{
    return QLocale().toString(as<T>(p_object)->getDate(), QLocale::ShortFormat);
}

// Decides by the type of the object itself, not by the row that holds this function, so one
// function can serve the Customer, Vendor and Payment rows. Whatever is not a vendor is cast to
// Customer, so a payment object must not be passed.
bool isActivePerson(const CampaignObject *p_object)
{
    // Customers, vendors and the customers a payments table lists.
    return p_object->getObjectType() == ObjectType::Vendor ? as<Vendor>(p_object)->isActive()
                                                           : as<Customer>(p_object)->isActive();
}

// Each use with a class makes a plain function whose address fits hasStatus. T may be a base class
// that already has the method: both person category rows use PersonCategory, and the product and
// PLU category rows use Category.
template <class T> bool isActive(const CampaignObject *p_object) { return as<T>(p_object)->isActive(); }
template <class T> bool isDelivered(const CampaignObject *p_object) { return as<T>(p_object)->isDelivered(); }

// Hands the category back as a base class pointer, so that rows with different category classes
// can share one function type. The conversion needs the full definition of the category class,
// which is why the category headers are included above.
template <class T> const CampaignObject *categoryOf(const CampaignObject *p_object)
{
    return as<T>(p_object)->getCategory();
}

// One constant for each pair of category and member class; withCategory() stores its address in
// the row, so the rows point at shared data that lasts as long as the program. The three functions
// give the parent, the direct children and the membership test. They are matched by position, so
// they must keep this order.
template <class Category, class Member> const CategoryTypeInfo categoryKind{
    // The return type is written out so that the function yields a base class pointer and not the
    // type getParentCat() happens to return.
    [](const CampaignObject *p_category) -> const CampaignObject * { return as<Category>(p_category)->getParentCat(); },
    [](const CampaignObject *p_category) {
        // A list of category pointers does not convert to a list of base class pointers, so a new
        // list is built from the range, converting pointer by pointer. Only the list is new; the
        // categories themselves are not copied.
        const QList<Category *> children = as<Category>(p_category)->getDirectChilds();
        return QList<const CampaignObject *>(children.begin(), children.end());
    },
    [](const CampaignObject *p_category, const CampaignObject *p_object) {
        // The second argument must be a member of the kind this constant was made for, such as a
        // Customer for CustomerCat; a subcategory passed here would be cast to the wrong class.
        return as<Category>(p_category)->isParentOf(as<Member>(p_object));
    }};

// Gives eight texts, or nine with the country. The location is read without a null check, so the
// caller must have one.
QStringList locationTexts(const Location *p_location, bool p_withCountry)
{
    QStringList texts{p_location->getAddress(), p_location->getCellphone(), p_location->getCity()};
    // The country goes in the middle, right after the city, so the later texts move by one: the
    // email is at index 3 without it and at index 4 with it.
    if (p_withCountry)
        texts << p_location->getCountry();
    texts << p_location->getEmail() << p_location->getFax() << p_location->getPhone() << p_location->getPhone2()
          << p_location->getZipcode();
    return texts;
}

/** A listed type with the usual texts: id and name searched, the full name shown. */
ObjectTypeInfo plain(ObjectType p_type, const char *p_icon, QList<int> p_widths)
{
    // Fields not set below keep the defaults of ObjectTypeInfo until a helper or a later list in
    // makeRows() fills them.
    ObjectTypeInfo info;
    info.type = p_type;
    info.listed = true;
    // The objects a table of this type lists are normally of the type itself; the Payment row
    // replaces this afterwards.
    info.listedType = p_type;
    info.icon = p_icon;
    // These three are defaults that need nothing beyond the base class. Rows that must show or
    // search more assign their own functions after calling plain().
    info.tableTexts = idAndName;
    info.lookupTexts = nameAndId;
    info.lookupText = fullName;
    // The widths were passed by value, so they can be moved into the row without another copy.
    info.columnWidths = std::move(p_widths);
    return info;
}

// Takes the row by value and returns the changed copy, as the other helpers do, so that calls can
// be nested around plain(). The status kind and its function are set together because
// ObjectTypes::active() calls hasStatus without testing it once the kind is Activity.
ObjectTypeInfo withActivity(ObjectTypeInfo p_info, bool (*p_active)(const CampaignObject *))
{
    p_info.status = StatusKind::Activity;
    p_info.hasStatus = p_active;
    p_info.lookupStatusRow = true;
    return p_info;
}

// Fills the same fields as withActivity(), so a row has one kind of status: if both helpers were
// applied, the outer call would win.
ObjectTypeInfo withDelivery(ObjectTypeInfo p_info, bool (*p_delivered)(const CampaignObject *))
{
    p_info.status = StatusKind::Delivery;
    p_info.hasStatus = p_delivered;
    p_info.lookupStatusRow = true;
    return p_info;
}

// The member class comes first here but second in categoryKind, so the two arguments are swapped
// below; callers write withCategory<Customer, CustomerCat>. The class names and p_categoryType
// must describe the same category, which the compiler cannot check.
template <class Member, class Category>
ObjectTypeInfo withCategory(ObjectTypeInfo p_info, ObjectType p_categoryType, const char *p_allText)
{
    p_info.categoryType = p_categoryType;
    // The callers mark this text for the KELVORTable context, and the mark does not translate it.
    // Whoever shows it has to translate it with that same context.
    p_info.allCategoriesText = p_allText;
    p_info.categoryOf = categoryOf<Member>;
    // Taking the address is what creates the constant for this pair of classes, so a new kind of
    // category needs no separate definition.
    p_info.categories = &categoryKind<Category, Member>;
    return p_info;
}

// The default for deletedWith(), giving one text for the single %1 that most delete questions
// contain.
QStringList nameOnly(const CampaignObject *p_object) { return {p_object->getName()}; }
QStringList formattedIdOnly(const CampaignObject *p_object) { return {p_object->getFormattedId()}; }
// Gives two texts, name then first name, to match the '%1, %2' in the customer and vendor
// questions. Use it with a question that has both places.
template <class T> QStringList nameAndFirstName(const CampaignObject *p_object)
{
    return {p_object->getName(), as<T>(p_object)->getFirstName()};
}

// The number and order of texts p_names returns must match the places in p_question: an order's
// question has one %1, so its row passes formattedIdOnly. The method that does the removal is not
// set here but by the removals list at the end of makeRows().
ObjectTypeInfo deletedWith(ObjectTypeInfo p_info, const char *p_title, const char *p_question, const char *p_refused,
                           ObjectTypeInfo::Texts p_names = nameOnly)
{
    p_info.deleteTitle = p_title;
    p_info.deleteQuestion = p_question;
    p_info.deleteRefused = p_refused;
    p_info.deleteNames = p_names;
    return p_info;
}

// The permission is optional, and the User and Unit rows pass none. It covers managing in general;
// the two order rows also get a separate permission for deleting.
ObjectTypeInfo managedWith(ObjectTypeInfo p_info, std::optional<PermissionType> p_permission, bool p_picture)
{
    p_info.managePermission = p_permission;
    p_info.lookupPicture = p_picture;
    return p_info;
}

// Builds the whole table in two steps: first complete rows through the local set(), then single
// fields from lists keyed by type. The lists must come second, because set() replaces a whole row
// and would wipe out what they had filled in.
QList<ObjectTypeInfo> makeRows()
{
    using T = ObjectType;
    using P = PermissionType;
    // There is a row for each type number from the start, including types that get no listed row
    // below. Each row is given its own type, so a row's index and its type agree, which lookup by
    // number relies on.
    QList<ObjectTypeInfo> rows(NumberOfObjectTypes);
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        rows[type].type = T(type);
    // The row goes to the place its own type names, so that field must be right before the call.
    // Storing a second row for the same type would replace the first entirely.
    const auto set = [&rows](ObjectTypeInfo p_info) { rows[objectTypeToInt(p_info.type)] = std::move(p_info); };

    // Read the nested calls from the inside out: plain() makes the row, withActivity() adds the
    // status, withCategory() adds the category. The row is kept in a variable because its text
    // functions are replaced before it is stored.
    ObjectTypeInfo customer = withCategory<Customer, CustomerCat>(
        withActivity(plain(T::Customer, "clients.png", {45, 130, 130, 130, 70, 85}), isActivePerson), T::CustomerCat,
        QT_TRANSLATE_NOOP("KELVORTable", "All Customers"));
    // Gives ten texts: eight from the location, without the country, then the id and the full
    // name. The location must exist, since neither this function nor locationTexts() tests it.
    customer.tableTexts = [](const CampaignObject *p_object) {
        return locationTexts(as<Customer>(p_object)->getLocation(), false) + idAndName(p_object);
    };
    // Gives eleven texts: nine from the location, here with the country, then the full name and
    // the id. So a customer can be matched by country in a lookup but not by the table's texts.
    customer.lookupTexts = [](const CampaignObject *p_object) {
        const Location *location = as<Customer>(p_object)->getLocation();
        return QStringList{location->getAddress(), location->getCity(),      location->getCountry(),
                           location->getZipcode(), location->getPhone(),     location->getPhone2(),
                           location->getCellphone(), location->getEmail(), location->getFax()}
               + nameAndId(p_object);
    };
    set(managedWith(deletedWith(customer, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Customer"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1, %2' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete customer."),
                                nameAndFirstName<Customer>),
                    P::ManageCustomers, true));

    set(managedWith(deletedWith(withCategory<Vendor, VendorCat>(
                                    withActivity(plain(T::Vendor, "manage_vendor.png", {45, 130, 130, 130, 70, 85}),
                                                 isActivePerson),
                                    T::VendorCat, QT_TRANSLATE_NOOP("KELVORTable", "All Vendors")),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Vendor"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1, %2' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete vendor."),
                                nameAndFirstName<Vendor>),
                    P::ManageVendors, true));
    set(managedWith(deletedWith(withCategory<Product, ProductCat>(
                                    withActivity(plain(T::Product, "manage_product.png", {50, 50, 130, 130, 130, 85, 85}),
                                                 isActive<Product>),
                                    T::ProductCat, QT_TRANSLATE_NOOP("KELVORTable", "All Products")),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Product"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete product.")),
                    P::ManageProducts, true));
    set(managedWith(deletedWith(withActivity(plain(T::CustomerCat, "folder.png", {30, 130, 85}), isActive<PersonCategory>),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Customer Category"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete Customer Category.")),
                    P::ManageCustomerCats, false));
    set(managedWith(deletedWith(withActivity(plain(T::VendorCat, "folder.png", {30, 130, 85}), isActive<PersonCategory>),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Vendor Category"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete Vendor Category.")),
                    P::ManageVendorCats, false));
    set(managedWith(deletedWith(withActivity(plain(T::ProductCat, "folder.png", {30, 130, 85}), isActive<Category>),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Product Category"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete Product Category.")),
                    P::ManageProductCats, false));

    // The status function reads through AbstractOrder, so this row and the Order2 row can use the
    // same one.
    ObjectTypeInfo order = withDelivery(plain(T::Order, "order.png", {50, 50, 140, 140, 85, 85, 95, 95, 95}),
                                        isDelivered<AbstractOrder>);
    // The facture id comes first, followed by the five texts both series share, six in all. It is
    // read through Order, so this function must not be reused for the Order2 row.
    order.tableTexts = [](const CampaignObject *p_object) {
        return QStringList{as<Order>(p_object)->getFactureId()} + orderTableTexts(p_object);
    };
    // The default texts of plain() would leave out the customer and the vendor, which the two
    // order functions add.
    order.lookupTexts = orderLookupTexts;
    order.lookupText = orderEntry;
    // Set on the two order rows and on no other row.
    order.vendorSeesOwnOnly = true;
    set(managedWith(deletedWith(order, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Order"),
                                QT_TRANSLATE_NOOP("ObjectTypes",
                                                  "Are you sure you really want to delete the order # '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete order."), formattedIdOnly),
                    P::AddModifyOrders, false));
    // These fields are written straight into the table, so they have to come after the set()
    // above, which would otherwise overwrite them. Deleting an order asks for a different
    // permission than adding or modifying one.
    rows[objectTypeToInt(T::Order)].deletePermission = P::DeleteOrders;
    // Orders have their own dialog and do not appear in the editors list further down, so both the
    // editing and the adding launch are set here.
    rows[objectTypeToInt(T::Order)].editorLaunch = LaunchId::OrderDialog;
    rows[objectTypeToInt(T::Order)].addLaunch = LaunchId::OrderDialog;
    ObjectTypeInfo order2 =
        withDelivery(plain(T::Order2, "order.png", {30, 140, 140, 85, 85, 85, 95}), isDelivered<AbstractOrder>);
    // Uses the shared five texts directly, without the facture id that the Order row puts in
    // front.
    order2.tableTexts = orderTableTexts;
    order2.lookupTexts = orderLookupTexts;
    order2.lookupText = orderEntry;
    order2.vendorSeesOwnOnly = true;
    set(managedWith(deletedWith(order2, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Order2"),
                                QT_TRANSLATE_NOOP("ObjectTypes",
                                                  "Are you sure you really want to delete the order2 # '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete order2."), formattedIdOnly),
                    P::AddModifyOrders, false));
    rows[objectTypeToInt(T::Order2)].deletePermission = P::DeleteOrders;
    // Marks the second series; the Delivery2 row is the other one that sets it.
    rows[objectTypeToInt(T::Order2)].series = 2;
    rows[objectTypeToInt(T::Order2)].editorLaunch = LaunchId::Order2Dialog;
    rows[objectTypeToInt(T::Order2)].addLaunch = LaunchId::Order2Dialog;

    // A payments table lists the customers with their payments; the lookup, payments.
    ObjectTypeInfo payment = plain(T::Payment, "money.png", {55, 130, 90, 90, 90});
    // From here on the row deals with two classes. The status function expects a customer, the
    // lookup functions expect a payment. The table texts left by plain() work for either, since
    // they use base class methods only.
    payment.listedType = T::Customer;
    // Set by hand and not through withActivity(), which would also turn on lookupStatusRow. The
    // lookup holds payments, and isActivePerson() would wrongly cast those to customers.
    payment.status = StatusKind::Activity;
    payment.hasStatus = isActivePerson;
    // Adds the customer's name, so a payment can be searched by who made it as well as by its own
    // name and id.
    payment.lookupTexts = [](const CampaignObject *p_object) {
        return nameAndId(p_object) + QStringList{fullNameOf(as<Payment>(p_object)->getCustomer())};
    };
    payment.lookupText = [](const CampaignObject *p_object) {
        return LookupText::tr("Customer : ") + fullNameOf(as<Payment>(p_object)->getCustomer());
    };
    set(managedWith(deletedWith(payment, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Payment"),
                                QT_TRANSLATE_NOOP("ObjectTypes",
                                                  "Are you sure you really want to delete the payment # '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete payment."), formattedIdOnly),
                    P::ManagePayments, false));

    set(managedWith(deletedWith(withActivity(plain(T::PaymentMode, "paymentmodes48.png", {30, 130, 85}),
                                             isActive<PaymentMode>),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Payment Mode"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete Payment Mode.")),
                    P::ManagePaymentModes, true));
    // A supplier has no category here, so the row goes straight from the status to its own text
    // functions.
    ObjectTypeInfo supplier =
        withActivity(plain(T::Supplier, "supplier.png", {30, 130, 110, 90, 85}), isActive<Supplier>);
    // Gives twelve texts: the information, nine from the location with its country, then the id
    // and the full name.
    supplier.tableTexts = [](const CampaignObject *p_object) {
        return QStringList{p_object->getInformations()} + locationTexts(as<Supplier>(p_object)->getLocation(), true)
               + idAndName(p_object);
    };
    // Gives eight texts, fewer than the table: city, country, zip code and information are not
    // searched in a lookup. The location is again read without a null test.
    supplier.lookupTexts = [](const CampaignObject *p_object) {
        const Location *location = as<Supplier>(p_object)->getLocation();
        return nameAndId(p_object) + QStringList{location->getCellphone(), location->getPhone(), location->getPhone2(),
                                                 location->getEmail(), location->getFax(), location->getAddress()};
    };
    set(managedWith(deletedWith(supplier, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Supplier"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete supplier.")),
                    P::ManageSuppliers, true));
    set(managedWith(deletedWith(withActivity(plain(T::Tax, "tax70.png", {30, 130, 85, 90}), isActive<Tax>),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Tax"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete tax.")),
                    P::ManageTaxes, true));
    // The user manager names a user by the login.
    set(managedWith(deletedWith(plain(T::User, "users.png", {30, 130, 85}),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Manage Users"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you want to remove %1 ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete user."),
                                [](const CampaignObject *p_object) {
                                    // The login sits in a separate object reached through the
                                    // user, and that object must exist by the time the question is
                                    // asked.
                                    return QStringList{as<User>(p_object)->getLoginInfos()->getLogin()};
                                }),
                    std::nullopt, true));

    // Both series get the same texts, widths and status from one body; what differs is settled by
    // the branch inside.
    for (const auto &[type, icon] : {std::pair{T::Delivery, "delivery.png"}, std::pair{T::Delivery2, "delivery.png"}}) {
        ObjectTypeInfo delivery =
            withDelivery(plain(type, icon, {30, 130, 85, 85, 90, 85}), isDelivered<AbstractDelivery>);
        // Uses the supplier's plain name, unlike the lookup functions, which use the full name.
        // That is why it tests for a missing supplier itself instead of calling fullNameOf().
        delivery.tableTexts = [](const CampaignObject *p_object) {
            const CampaignObject *supplier = as<AbstractDelivery>(p_object)->getSupplier();
            return QStringList{supplier ? supplier->getName() : QString(), p_object->getFormattedId()};
        };
        delivery.lookupTexts = [](const CampaignObject *p_object) {
            return nameAndId(p_object) + QStringList{fullNameOf(as<AbstractDelivery>(p_object)->getSupplier())};
        };
        delivery.lookupText = deliveryEntry;
        // The deliveries pages of both series delete and edit them.
        if (type == T::Delivery) {
            // The wording is written out in full in both branches because the translation tools
            // collect literal texts; a sentence put together from the type would not be found by
            // them.
            delivery = deletedWith(delivery, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Delivery"),
                                   QT_TRANSLATE_NOOP("ObjectTypes",
                                                     "Are you sure you really want to delete the delivery # '%1' ?"),
                                   QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete delivery."),
                                   formattedIdOnly);
            // One dialog both adds and modifies a delivery. It is set on the row before it is
            // stored, so here, unlike for the orders, no write into the table is needed
            // afterwards.
            delivery.editorLaunch = delivery.addLaunch = LaunchId::DeliveryDialog;
        } else {
            delivery = deletedWith(delivery, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Delivery2"),
                                   QT_TRANSLATE_NOOP("ObjectTypes",
                                                     "Are you sure you really want to delete the Delivery2 # '%1' ?"),
                                   QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete Delivery2."),
                                   formattedIdOnly);
            delivery.editorLaunch = delivery.addLaunch = LaunchId::Delivery2Dialog;
            delivery.series = 2;
        }
        set(managedWith(delivery, P::ManageDeliveries, false));
    }

    ObjectTypeInfo stock = plain(T::StockAdjustment, "stockadjustment.png", {30, 90, 120, 85});
    // Replaces the id and name of plain() with the id alone, as the cash adjustment, donation and
    // expense rows also do.
    stock.tableTexts = idOnly;
    // Adds the product's name, so an adjustment can be found by the product it concerns; a missing
    // product adds an empty text.
    stock.lookupTexts = [](const CampaignObject *p_object) {
        return nameAndId(p_object) + QStringList{fullNameOf(as<StockAdjustment>(p_object)->getProduct())};
    };
    stock.lookupText = [](const CampaignObject *p_object) {
        return LookupText::tr("Product : ") + fullNameOf(as<StockAdjustment>(p_object)->getProduct());
    };
    set(managedWith(stock, P::ManageStockAdjustments, false));
    ObjectTypeInfo cash = plain(T::CashAdjustment, "cashadjustment.png", {30, 90, 85});
    cash.tableTexts = idOnly;
    // The line shown in the lookup is the date, while the texts searched remain the full name and
    // id from plain().
    cash.lookupText = dateEntry<CashAdjustment>;
    set(managedWith(cash, P::ManageCashAdjustments, false));

    // Each helper returns a row, so deletedWith() can wrap the category step here. The helpers
    // write different fields, so their nesting order does not change the result.
    ObjectTypeInfo plu = deletedWith(
        withCategory<PLU, PLUCat>(withActivity(plain(T::PLU, "plu.png", {45, 130, 130, 85, 85, 85}), isActive<PLU>),
                                  T::PLUCat, QT_TRANSLATE_NOOP("KELVORTable", "All PLUs")),
        QT_TRANSLATE_NOOP("ObjectTypes", "Delete PLU"),
        QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
        QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete PLU."));
    // Like the orders, deliveries and discounts, a PLU sets its launch here and is left out of the
    // editors list. If it stood in both, the list would win, since it is applied later.
    plu.editorLaunch = plu.addLaunch = LaunchId::PLUEditor;
    set(managedWith(plu, P::ManagePLUs, true));
    set(managedWith(deletedWith(withActivity(plain(T::PLUCat, "folder.png", {30, 130, 85}), isActive<Category>),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete PLU Category"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete PLU Category.")),
                    P::ManagePLUCats, false));
    set(managedWith(deletedWith(plain(T::Unit, "units.png", {30, 130, 85}), QT_TRANSLATE_NOOP("ObjectTypes", "Units"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you want to remove %1 ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete unit.")),
                    std::nullopt, true));
    // The question has one place, filled by the default nameOnly, so the discount is named by its
    // name and not by its id.
    ObjectTypeInfo discount =
        deletedWith(withActivity(plain(T::Discount, "discount.png", {50, 140, 120, 100, 100}), isActive<Discount>),
                    QT_TRANSLATE_NOOP("ObjectTypes", "Delete Discount"),
                    QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete the discount %1 ?"),
                    QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete discount."));
    discount.editorLaunch = discount.addLaunch = LaunchId::DiscountEditor;
    set(managedWith(discount, P::ManageDiscounts, true));
    set(managedWith(deletedWith(withActivity(plain(T::Service, "service.png", {50, 130, 85, 85, 85}), isActive<Service>),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Service"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete Service.")),
                    P::ManageServices, true));
    // No status is set, so both active() and delivered() answer nothing for a donation.
    ObjectTypeInfo donation = plain(T::Donation, "money.png", {30, 75, 100, 85, 75});
    donation.tableTexts = idOnly;
    // donorOf() settles whether the donor is a customer or a donator, so the search and the shown
    // line cannot disagree about who gave.
    donation.lookupTexts = [](const CampaignObject *p_object) { return nameAndId(p_object) + QStringList{donorOf(p_object)}; };
    donation.lookupText = [](const CampaignObject *p_object) { return LookupText::tr("Donator :") + donorOf(p_object); };
    set(managedWith(deletedWith(donation, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Donation"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you want to delete donation %1 ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete donation."),
                                formattedIdOnly),
                    P::ManageDonations, false));
    set(managedWith(deletedWith(withActivity(plain(T::Donator, "donator.png", {30, 90, 90, 85}), isActive<Donator>),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Delete Donator"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you really want to delete '%1' ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete donator.")),
                    P::ManageDonators, true));
    ObjectTypeInfo expense = plain(T::Expense, "expense.png", {30, 55, 70, 55});
    expense.tableTexts = idOnly;
    // The same date line as for cash adjustments, made for the Expense class.
    expense.lookupText = dateEntry<Expense>;
    set(managedWith(deletedWith(expense, QT_TRANSLATE_NOOP("ObjectTypes", "Delete Expense"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Are you sure you want to delete expense %1 ?"),
                                QT_TRANSLATE_NOOP("ObjectTypes", "Error - Unable to delete expense."), formattedIdOnly),
                    P::ManageExpenses, false));

    // How the campaign removes one object of each type the windows delete.
    const std::pair<T, bool (Campaign::*)(unsigned int, TypeID)> removals[] = {
        {T::Customer, &Campaign::removeCustomer},       {T::Vendor, &Campaign::removeVendor},
        {T::Product, &Campaign::removeProduct},         {T::CustomerCat, &Campaign::removeCustomerCat},
        {T::VendorCat, &Campaign::removeVendorCat},     {T::ProductCat, &Campaign::removeProductCat},
        {T::Order, &Campaign::removeOrder},             {T::Order2, &Campaign::removeOrder2},
        {T::Payment, &Campaign::removePayment},         {T::PaymentMode, &Campaign::removePaymentMode},
        {T::Supplier, &Campaign::removeSupplier},       {T::Tax, &Campaign::removeTax},
        {T::User, &Campaign::removeUser},               {T::Delivery, &Campaign::removeDelivery},
        {T::Delivery2, &Campaign::removeDelivery2},     {T::StockAdjustment, &Campaign::removeStockAdjustment},
        {T::CashAdjustment, &Campaign::removeCashAdjustment}, {T::PLU, &Campaign::removePLU},
        {T::PLUCat, &Campaign::removePLUCat},           {T::Unit, &Campaign::removeUnit},
        {T::Discount, &Campaign::removeDiscount},       {T::Service, &Campaign::removeService},
        {T::Donation, &Campaign::removeDonation},       {T::Donator, &Campaign::removeDonator},
        {T::Expense, &Campaign::removeExpense},
    };
    // The list holds pointers to Campaign methods that share one signature, so a caller can remove
    // an object of whatever type through the row, given a campaign. A new removal method must take
    // the same arguments and return bool to fit. Types not in the list keep the default, so test
    // the field before calling it.
    for (const auto &[type, remove] : removals)
        rows[objectTypeToInt(type)].remove = remove;

    // The object editor adds and modifies these types (editing/).
    const std::pair<T, const char *> editors[] = {
        {T::Customer, LaunchId::CustomerEditor},       {T::Vendor, LaunchId::VendorEditor},
        {T::Product, LaunchId::ProductEditor},         {T::CustomerCat, LaunchId::CustomerCatEditor},
        {T::VendorCat, LaunchId::VendorCatEditor},     {T::ProductCat, LaunchId::ProductCatEditor},
        {T::Payment, LaunchId::PaymentEditor},         {T::PaymentMode, LaunchId::PaymentModeEditor},
        {T::Supplier, LaunchId::SupplierEditor},       {T::Tax, LaunchId::TaxEditor},
        {T::User, LaunchId::UserEditor},               {T::PLUCat, LaunchId::PLUCatEditor},
        {T::Unit, LaunchId::UnitEditor},               {T::Service, LaunchId::ServiceEditor},
        {T::Donation, LaunchId::DonationEditor},       {T::Donator, LaunchId::DonatorEditor},
        {T::Expense, LaunchId::ExpenseEditor},
    };
    // Adding and modifying open the same editor for these types. Other rows are left alone, which
    // keeps the dialogs set above for orders, deliveries, PLUs and discounts.
    for (const auto &[type, launch] : editors) {
        rows[objectTypeToInt(type)].editorLaunch = launch;
        rows[objectTypeToInt(type)].addLaunch = launch;
    }

    // What else the tables and panels of a type read; a change of one refreshes them.
    const std::pair<T, QList<T>> related[] = {
        {T::Customer, {T::Order, T::Order2, T::Payment}},
        {T::Vendor, {T::Order, T::Order2}},
        {T::Product, {T::Supplier, T::Unit, T::Tax}},
        {T::CustomerCat, {T::Customer, T::Order, T::Order2}},
        {T::VendorCat, {T::Vendor, T::Order, T::Order2}},
        {T::ProductCat, {T::Product, T::Order, T::Order2}},
        // Second-series orders come with the first series' ones, as they always did.
        {T::Order, {T::Order2, T::Customer, T::Vendor, T::PLU, T::Product, T::Service}},
        {T::Order2, {T::Customer, T::Vendor, T::PLU, T::Product, T::Service}},
        {T::Payment, {T::Order, T::Order2}},
        {T::PaymentMode, {T::Payment}},
        {T::Supplier, {T::Delivery, T::Delivery2, T::Product}},
        {T::Tax, {T::Order, T::Order2}},
        // Second-series deliveries come with the first series' ones, as they always did.
        {T::Delivery, {T::Delivery2, T::Supplier, T::Product, T::Unit}},
        {T::Delivery2, {T::Supplier, T::Product, T::Unit}},
        {T::StockAdjustment, {T::Product, T::Unit}},
        {T::PLU, {T::Product, T::Service, T::Tax, T::Unit}},
        {T::PLUCat, {T::PLU, T::Order, T::Order2}},
        {T::Service, {T::Tax}},
        {T::Donation, {T::Customer, T::Donator, T::PaymentMode}},
        {T::Donator, {T::Donation}},
    };
    // The relations run one way and one step deep: Order names Order2, but Order2 does not name
    // Order, and nothing follows the lists of the named types. A type that needs another must name
    // it itself. Types without an entry, such as Unit, keep an empty list.
    for (const auto &[type, shown] : related)
        rows[objectTypeToInt(type)].shownWith = shown;

    // The texts are only marked here, for the ObjectTypes context, and are translated when shown.
    // A type left out simply keeps the default.
    const std::pair<T, const char *> plurals[] = {
        {T::Customer, QT_TRANSLATE_NOOP("ObjectTypes", "Customers")},
        {T::Vendor, QT_TRANSLATE_NOOP("ObjectTypes", "Vendors")},
        {T::Product, QT_TRANSLATE_NOOP("ObjectTypes", "Products")},
        {T::CustomerCat, QT_TRANSLATE_NOOP("ObjectTypes", "Customer Categories")},
        {T::VendorCat, QT_TRANSLATE_NOOP("ObjectTypes", "Vendor Categories")},
        {T::ProductCat, QT_TRANSLATE_NOOP("ObjectTypes", "Product Categories")},
        {T::Order, QT_TRANSLATE_NOOP("ObjectTypes", "Orders")},
        {T::Order2, QT_TRANSLATE_NOOP("ObjectTypes", "Orders2")},
        {T::Payment, QT_TRANSLATE_NOOP("ObjectTypes", "Payments")},
        {T::PaymentMode, QT_TRANSLATE_NOOP("ObjectTypes", "Payment Modes")},
        {T::Supplier, QT_TRANSLATE_NOOP("ObjectTypes", "Suppliers")},
        {T::Tax, QT_TRANSLATE_NOOP("ObjectTypes", "Taxes")},
        {T::User, QT_TRANSLATE_NOOP("ObjectTypes", "Users")},
        {T::Delivery, QT_TRANSLATE_NOOP("ObjectTypes", "Deliveries")},
        {T::Delivery2, QT_TRANSLATE_NOOP("ObjectTypes", "Deliveries2")},
        {T::StockAdjustment, QT_TRANSLATE_NOOP("ObjectTypes", "Stock Adjustments")},
        {T::CashAdjustment, QT_TRANSLATE_NOOP("ObjectTypes", "Cash Adjustments")},
        {T::PLU, QT_TRANSLATE_NOOP("ObjectTypes", "PLUs")},
        {T::PLUCat, QT_TRANSLATE_NOOP("ObjectTypes", "PLU Categories")},
        {T::Unit, QT_TRANSLATE_NOOP("ObjectTypes", "Units")},
        {T::Discount, QT_TRANSLATE_NOOP("ObjectTypes", "Discounts")},
        {T::Service, QT_TRANSLATE_NOOP("ObjectTypes", "Services")},
        {T::Donation, QT_TRANSLATE_NOOP("ObjectTypes", "Donations")},
        {T::Donator, QT_TRANSLATE_NOOP("ObjectTypes", "Donators")},
    };
    // Writes one field and leaves the rest of the row as it is, so the order of these lists among
    // themselves does not matter.
    for (const auto &[type, plural] : plurals)
        rows[objectTypeToInt(type)].pluralText = plural;

    // Each text has one %1 for the object's name or id. The article is part of the text, so that a
    // translation can adapt the whole phrase to its own grammar.
    const std::pair<T, const char *> names[] = {
        {T::Customer, QT_TRANSLATE_NOOP("ObjectTypes", "the customer %1")},
        {T::Vendor, QT_TRANSLATE_NOOP("ObjectTypes", "the vendor %1")},
        {T::Product, QT_TRANSLATE_NOOP("ObjectTypes", "the product %1")},
        {T::CustomerCat, QT_TRANSLATE_NOOP("ObjectTypes", "the customer category %1")},
        {T::VendorCat, QT_TRANSLATE_NOOP("ObjectTypes", "the vendor category %1")},
        {T::ProductCat, QT_TRANSLATE_NOOP("ObjectTypes", "the product category %1")},
        {T::Order, QT_TRANSLATE_NOOP("ObjectTypes", "the order %1")},
        {T::Order2, QT_TRANSLATE_NOOP("ObjectTypes", "the order2 %1")},
        {T::Payment, QT_TRANSLATE_NOOP("ObjectTypes", "the payment %1")},
        {T::PaymentMode, QT_TRANSLATE_NOOP("ObjectTypes", "the payment mode %1")},
        {T::Supplier, QT_TRANSLATE_NOOP("ObjectTypes", "the supplier %1")},
        {T::Tax, QT_TRANSLATE_NOOP("ObjectTypes", "the tax %1")},
        {T::User, QT_TRANSLATE_NOOP("ObjectTypes", "the user %1")},
        {T::Delivery, QT_TRANSLATE_NOOP("ObjectTypes", "the delivery %1")},
        {T::Delivery2, QT_TRANSLATE_NOOP("ObjectTypes", "the delivery2 %1")},
        {T::StockAdjustment, QT_TRANSLATE_NOOP("ObjectTypes", "the stock adjustment %1")},
        {T::CashAdjustment, QT_TRANSLATE_NOOP("ObjectTypes", "the cash adjustment %1")},
        {T::PLU, QT_TRANSLATE_NOOP("ObjectTypes", "the PLU %1")},
        {T::PLUCat, QT_TRANSLATE_NOOP("ObjectTypes", "the PLU category %1")},
        {T::Unit, QT_TRANSLATE_NOOP("ObjectTypes", "the unit %1")},
        {T::Discount, QT_TRANSLATE_NOOP("ObjectTypes", "the discount %1")},
        {T::Service, QT_TRANSLATE_NOOP("ObjectTypes", "the service %1")},
        {T::Donation, QT_TRANSLATE_NOOP("ObjectTypes", "the donation %1")},
        {T::Donator, QT_TRANSLATE_NOOP("ObjectTypes", "the donator %1")},
        {T::Currency, QT_TRANSLATE_NOOP("ObjectTypes", "the currency %1")},
        {T::Expense, QT_TRANSLATE_NOOP("ObjectTypes", "the expense %1")},
        {T::TimePeriod, QT_TRANSLATE_NOOP("ObjectTypes", "the period %1")},
    };
    // Also reaches Currency and TimePeriod, which have no listed row: they end up with their type
    // and this text, and defaults elsewhere.
    for (const auto &[type, name] : names)
        rows[objectTypeToInt(type)].namedText = name;
    return rows;
}

// Wraps the table in a function so that it is built when first asked for, not during program
// start, where the order of initialisation across source files is not fixed.
const QList<ObjectTypeInfo> &rows()
{
    // Built once, even if several threads ask at the same time, and const from then on, so
    // references to its rows stay valid while the program runs. No text is translated during the
    // build, so a language installed later still takes effect.
    static const QList<ObjectTypeInfo> table = makeRows();
    return table;
}

} // namespace

// Returns a row for whatever value is passed, so callers need no null test. A number outside the
// table gives the shared default row. Both that row and the table are static, so the reference may
// be kept.
const ObjectTypeInfo &ObjectTypes::of(ObjectType p_type)
{
    static const ObjectTypeInfo unlisted{};
    const int type = objectTypeToInt(p_type);
    // The lower and upper bounds are both tested before at(), which does not handle a bad index
    // itself. With n rows, n - 1 is the last number accepted and n already gives the default row.
    return type >= 0 && type < rows().size() ? rows().at(type) : unlisted;
}

// Includes the rows of types that have no table of their own, so a caller that wants just the
// listed ones has to test the listed field.
const QList<ObjectTypeInfo> &ObjectTypes::all()
{
    return rows();
}

// Collects the types whose changes concern a view of p_type, beginning with p_type itself. For
// Payment the result is Payment, Customer, Order, Order2; for Customer it is Customer,
// CustomerCat, Order, Order2, Payment. The result is never empty.
QList<ObjectType> ObjectTypes::shownBy(ObjectType p_type)
{
    const ObjectTypeInfo &info = of(p_type);
    QList<ObjectType> shown{p_type};
    // Skips a type that is already there, as happens with the listed type of nearly all rows, so
    // nothing is refreshed twice. The search is linear, which is fine for lists this short, and it
    // keeps the order of adding.
    const auto add = [&shown](ObjectType p_shown) {
        if (!shown.contains(p_shown))
            shown << p_shown;
    };
    // plain() sets listedType together with listed, so without that flag the field says nothing
    // and must not be added. The step changes the result just for Payment, where it adds Customer.
    if (info.listed)
        add(info.listedType);
    // The category type is optional and is tested before it is read. It brings in ProductCat for
    // Product, for example, though the related list does not name it there.
    if (info.categoryType)
        add(*info.categoryType);
    // The category rows have no category type of their own, so their members come from this list:
    // ProductCat gives ProductCat, Product, Order, Order2.
    for (ObjectType type : info.shownWith)
        add(type);
    return shown;
}

// The row decides before the object is looked at, so for a type without an activity status the
// object is not used at all. For Payment the object must be the customer, not the payment.
std::optional<bool> ObjectTypes::active(ObjectType p_type, const CampaignObject *p_object)
{
    const ObjectTypeInfo &info = of(p_type);
    // An order has a status too, but of the other kind, so the kind has to be compared; testing
    // hasStatus alone would report a delivery as activity.
    if (info.status != StatusKind::Activity)
        return std::nullopt;
    // Called without a test, because wherever this file sets the Activity kind it sets the
    // function as well. A new row must do the same. The object must not be null here, since the
    // status functions read it directly.
    return info.hasStatus(p_object);
}

// The counterpart of active(), reading the same hasStatus field under the Delivery kind. At most
// one of the two answers for a given type: an Order2 gets its answer here and nothing from
// active(), and a Tax the other way round.
std::optional<bool> ObjectTypes::delivered(ObjectType p_type, const CampaignObject *p_object)
{
    const ObjectTypeInfo &info = of(p_type);
    // An empty result means that the type has no such status, which is different from false, an
    // object not yet delivered. A filter has to keep the two apart.
    if (info.status != StatusKind::Delivery)
        return std::nullopt;
    return info.hasStatus(p_object);
}
