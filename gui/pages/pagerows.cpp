/*
 * Describes each object page and management window as a row of data: object type, texts, figures,
 * buttons, copy function and window settings. A make function fills the row on the first call of
 * its accessor in PageRows, and later calls hand out the same constant row. The rows are
 * function-local statics, so factories and windows may hold references to them for as long as the
 * program runs. Figures are functions of the campaign rather than values, so a row can serve
 * whichever campaign is shown. Texts are literals only marked for translation, under the context
 * given in row.name; the code that uses the row must translate them.
 */
#include "pages/objectcopies.h"
#include "pages/objectpagerow.h"

#include "campaign/campaign.h"
#include "people/vendor.h"

using namespace KELVOR;
using T = ObjectType;

namespace {

// For pages that edit and remove what they list. A row that needs one button more adds its flag
// with |, as the services do with Copy and the PLUs with Categories.
constexpr PageButtons kModifyDelete = PageButton::Modify | PageButton::Delete;
// Used by the customers, vendors and products. A row that takes it also has to set copy, copied
// and categoriesTip, as those three do.
constexpr PageButtons kAll = PageButton::Copy | PageButton::Modify | PageButton::Delete | PageButton::Categories;

/** The number of objects of a type, active or not. */
template <ObjectType Kind> QString countOf(const Campaign &p_campaign)
{
    // The type is a template argument, not a parameter, so that countOf<Kind> is an ordinary
    // function of the campaign: makeCategories takes it as a function pointer and a PageFigure can
    // hold it.
    return QString::number(p_campaign.getNumberOfObjects(Kind));
}

/** A count that every reload rewrites. */
template <ObjectType Kind> PageFigure counted(const char *p_text)
{
    // The first text is the label as the page opens, the second the one a reload writes; giving
    // the same text twice keeps the wording while the number is renewed. With 12 customers,
    // "Number of Customers : %1" becomes "Number of Customers : 12" both times.
    return {p_text, p_text, countOf<Kind>};
}

/** A figure of the campaign's cached totals (all dates, as last recalculated). */
template <Amount (Campaign::*Total)(QDate, QDate, bool) const> QString total(const Campaign &p_campaign)
{
    // Total is a member function pointer fixed at compile time, so every total gets its own
    // function with the signature a PageFigure takes. The parentheses around p_campaign.*Total are
    // needed, because a call binds tighter than the .* operator.
    return p_campaign.formatCurrency((p_campaign.*Total)(QDate(), QDate(), false));
}

/** The vendor whose session the campaign is in (logged in, no user): it sees its own
 *  orders only, and so its own figures; null otherwise. */
const Vendor *sessionVendor(const Campaign &p_campaign)
{
    // The user is tested first, so a logged-in user sees the whole campaign even when a vendor is
    // set as well. Callers must expect null and fall back to the campaign's own figures.
    return p_campaign.getCurrentUser() ? nullptr : p_campaign.getCurrentVendor();
}

/** The number of orders the page lists: the campaign's, or the session vendor's own. */
QString orderCount(const Campaign &p_campaign)
{
    // Asking the vendor keeps the label in step with a table that lists only that vendor's orders.
    // In a campaign of 200 orders, 15 of them the vendor's, the vendor's session reads 15 and a
    // user's session 200.
    if (const Vendor *vendor = sessionVendor(p_campaign))
        return QString::number(vendor->getNumberOfOrders());
    return countOf<T::Order>(p_campaign);
}

/** The gross sales of the orders the page lists: the campaign's, or the session vendor's. */
QString grossSales(const Campaign &p_campaign)
{
    // Both branches end in the campaign's formatCurrency, so the amount is written the same way
    // for a vendor as for a user; only the source of the sum differs.
    if (const Vendor *vendor = sessionVendor(p_campaign))
        return p_campaign.formatCurrency(vendor->getTotalGrossSales());
    return total<&Campaign::getTotalGrossSales>(p_campaign);
}

/** A window kept between uses, remembering its place under that prefix. */
PageWindow keptWindow(const char *p_title, const char *p_geometry)
{
    // The title has to arrive already marked by the caller, since the translation tools collect
    // only literals. The prefix is a settings key and stays untranslated; changing it abandons the
    // place remembered under the old one. Fields not set here keep the defaults of PageWindow.
    PageWindow window;
    window.windowTitle = p_title;
    window.geometry = p_geometry;
    return window;
}

// The fullest kind of row: a count, the number of categories as second figure, a button for new
// objects, all four action buttons and a copy function with its message.
ObjectPageRow makeCustomers()
{
    ObjectPageRow row;
    row.type = T::Customer;
    row.name = "frmManageCustomers";
    // The literal is the key by which a translation is found, tabs and %1 included. Any change to
    // it, even of one character, loses the existing translation until the translation files
    // follow.
    row.title = QT_TRANSLATE_NOOP("frmManageCustomers", "Customers\t\t(%1)");
    row.count = counted<T::Customer>(QT_TRANSLATE_NOOP("frmManageCustomers", "Number of Customers : %1"));
    row.figure = counted<T::CustomerCat>(QT_TRANSLATE_NOOP("frmManageCustomers", "Number of Categories : %1"));
    row.newForm = QT_TRANSLATE_NOOP("frmManageCustomers", "New Customer");
    row.buttons = kAll;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageCustomers", "Modify the current customer");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageCustomers", "Delete the current customer");
    row.categoriesTip = QT_TRANSLATE_NOOP("frmManageCustomers", "Modify the customers categories");
    // Only the function is stored here; nothing is copied until the page calls it. The %1 in the
    // copied text below must stay, as it is the place for naming the customer.
    row.copy = ObjectCopies::customer;
    row.copied = QT_TRANSLATE_NOOP("frmManageCustomers", "Customer %1 has been copied succesfully.");
    return row;
}

// Filled field by field like the customers' row, but marked under the vendors' own context. When
// one of these texts is moved to another row, its context has to change with it, or the lookup
// misses.
ObjectPageRow makeVendors()
{
    ObjectPageRow row;
    row.type = T::Vendor;
    row.name = "frmManageVendors";
    row.title = QT_TRANSLATE_NOOP("frmManageVendors", "Vendors\t\t(%1)");
    row.count = counted<T::Vendor>(QT_TRANSLATE_NOOP("frmManageVendors", "Number of Vendors : %1"));
    row.figure = counted<T::VendorCat>(QT_TRANSLATE_NOOP("frmManageVendors", "Number of Categories : %1"));
    row.newForm = QT_TRANSLATE_NOOP("frmManageVendors", "New Vendor");
    row.buttons = kAll;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageVendors", "Modify the current vendor");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageVendors", "Delete the current vendor");
    row.categoriesTip = QT_TRANSLATE_NOOP("frmManageVendors", "Modify the vendor categories");
    row.copy = ObjectCopies::vendor;
    row.copied = QT_TRANSLATE_NOOP("frmManageVendors", "Vendor %1 has been copied succesfully.");
    return row;
}

// Suppliers have neither categories nor a copy function in this row, so figure, copy and the tip
// for categories keep their defaults and the buttons stop at modify and delete.
ObjectPageRow makeSuppliers()
{
    ObjectPageRow row;
    row.type = T::Supplier;
    row.name = "frmManageSuppliers";
    row.title = QT_TRANSLATE_NOOP("frmManageSuppliers", "Suppliers\t\t(%1)");
    row.count = counted<T::Supplier>(QT_TRANSLATE_NOOP("frmManageSuppliers", "Number of Suppliers : %1"));
    row.newForm = QT_TRANSLATE_NOOP("frmManageSuppliers", "New Supplier");
    row.buttons = kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageSuppliers", "Modify the current supplier");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageSuppliers", "Delete the current supplier");
    // The suppliers and the taxes are the two rows that switch this off; the other rows keep the
    // default.
    row.reloadsChoices = false;
    return row;
}

// Shown in a window of its own rather than in the central view, hence the window settings at the
// end and a title without a %1.
ObjectPageRow makeProducts()
{
    ObjectPageRow row;
    row.type = T::Product;
    row.name = "frmManageProducts";
    row.title = QT_TRANSLATE_NOOP("frmManageProducts", "Products");
    row.count = counted<T::Product>(QT_TRANSLATE_NOOP("frmManageProducts", "Number of Products : %1"));
    row.figure = counted<T::ProductCat>(QT_TRANSLATE_NOOP("frmManageProducts", "Number of Categories : %1"));
    row.newForm = QT_TRANSLATE_NOOP("frmManageProducts", "New Product");
    row.buttons = kAll;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageProducts", "Modify the current product");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageProducts", "Delete the current product");
    row.categoriesTip = QT_TRANSLATE_NOOP("frmManageProducts", "Modify the product categories");
    row.copy = ObjectCopies::product;
    row.copied = QT_TRANSLATE_NOOP("frmManageProducts", "Product %1 has been copied succesfully.");
    // The prefix has to differ from those of the other kept windows ("ServiceWindow",
    // "DonatorWindow", "CatWindow"), or two windows would overwrite each other's remembered place.
    row.window = keptWindow(QT_TRANSLATE_NOOP("frmManageProducts", "Manage Products"), "ProductWindow");
    return row;
}

ObjectPageRow makeServices()
{
    ObjectPageRow row;
    row.type = T::Service;
    row.name = "frmManageServices";
    row.title = QT_TRANSLATE_NOOP("frmManageServices", "Services");
    row.count = counted<T::Service>(QT_TRANSLATE_NOOP("frmManageServices", "Number of Services : %1"));
    row.newForm = QT_TRANSLATE_NOOP("frmManageServices", "New Service");
    // Copy is added by itself because kAll would also bring the button for categories, and this
    // row has no categories to count or manage.
    row.buttons = PageButton::Copy | kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageServices", "Modify the current service");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageServices", "Delete the current service");
    row.copy = ObjectCopies::service;
    row.copied = QT_TRANSLATE_NOOP("frmManageServices", "Service %1 has been copied succesfully.");
    row.window = keptWindow(QT_TRANSLATE_NOOP("frmManageServices", "Manage Services"), "ServiceWindow");
    return row;
}

// No copy function is set, and the buttons accordingly leave Copy out. Adding that flag alone
// would offer a button with nothing behind it in the row.
ObjectPageRow makeDonators()
{
    ObjectPageRow row;
    row.type = T::Donator;
    row.name = "frmManageDonators";
    row.title = QT_TRANSLATE_NOOP("frmManageDonators", "Donators");
    row.count = counted<T::Donator>(QT_TRANSLATE_NOOP("frmManageDonators", "Number of Donators : %1"));
    row.newForm = QT_TRANSLATE_NOOP("frmManageDonators", "New Donator");
    row.buttons = kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageDonators", "Modify the current donator");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageDonators", "Delete the current donator");
    row.window = keptWindow(QT_TRANSLATE_NOOP("frmManageDonators", "Manage Donators"), "DonatorWindow");
    return row;
}

// The one row whose second figure stays fixed across reloads, through a null reload text; the
// number of taxes beside it is still rewritten every time.
ObjectPageRow makeTaxes()
{
    ObjectPageRow row;
    row.type = T::Tax;
    row.name = "frmManageTaxes";
    row.title = QT_TRANSLATE_NOOP("frmManageTaxes", "Taxes");
    row.count = counted<T::Tax>(QT_TRANSLATE_NOOP("frmManageTaxes", "Number of Taxes : %1"));
    // The total of when the dialog opened: a reload leaves it.
    row.figure = {QT_TRANSLATE_NOOP("frmManageTaxes", "Total Tax Amount : %1"), nullptr,
                  total<&Campaign::getTotalSalesTax>};
    row.newForm = QT_TRANSLATE_NOOP("frmManageTaxes", "New Tax");
    row.buttons = kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageTaxes", "Modify the current tax");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageTaxes", "Delete the current tax");
    row.reloadsChoices = false;
    // Three parts to one between the two sides of the splitter.
    row.splitterSizes = {300, 100};
    // Filled by hand instead of through keptWindow, because no geometry prefix is given: this
    // window has no place of its own in the settings, but sets a minimum size and key handling.
    PageWindow window;
    window.windowTitle = QT_TRANSLATE_NOOP("frmManageTaxes", "Manage Taxes");
    window.minimumSize = QSize(640, 480);
    window.keyHandling = true;
    row.window = window;
    return row;
}

// Sets no newForm, as OrderPageActions puts its own add button on the page. The copy function is
// set although the buttons lack Copy, so a copy can only be started from somewhere other than the
// row's standard buttons.
ObjectPageRow makeOrders()
{
    ObjectPageRow row;
    row.type = T::Order;
    row.name = "frmManageOrders";
    row.title = QT_TRANSLATE_NOOP("frmManageOrders", "Orders\t\t(%1)");
    // counted<T::Order> would not do here, since it is bound to the whole campaign's count;
    // orderCount also looks at the session vendor. The local pointer lets the same marked text
    // serve for opening and for reloading.
    const char *count = QT_TRANSLATE_NOOP("frmManageOrders", "Number of Orders : %1");
    row.count = {count, count, orderCount};
    const char *gross = QT_TRANSLATE_NOOP("frmManageOrders", "Total Gross Sales : %1");
    row.figure = {gross, gross, grossSales};
    row.buttons = kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageOrders", "Modify the current order");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageOrders", "Delete the current order");
    row.copy = ObjectCopies::order;
    row.copied = QT_TRANSLATE_NOOP("frmManageOrders", "Order %1 has been copied succesfully.");
    // Orders and deliveries, in both series, are copied without asking for a code; the other rows
    // with a copy function keep the default.
    row.copyAsksCode = false;
    // This is a function, to be asked about the particular order, unlike the fixed text in
    // copyRefused of the PLUs and discounts. No other row sets it, the second series included.
    row.copyRefusal = ObjectCopies::orderStockRefusal;
    row.lockedTitle = QT_TRANSLATE_NOOP("frmManageOrders", "Modify Order");
    // The adjacent pieces are joined into one literal before the text is marked, so they form a
    // single translation key. The space at the end of a piece is needed to keep the words apart.
    row.lockedText = QT_TRANSLATE_NOOP("frmManageOrders",
                                       "You cannot modify an order that is delivered. Note that this setting can be "
                                       "changed in the Campaign Properties dialog.");
    return row;
}

/** The second series' orders: no invoice number in the table, no total shown. */
ObjectPageRow makeOrders2()
{
    ObjectPageRow row;
    row.type = T::Order2;
    row.name = "frmManageOrders2";
    row.title = QT_TRANSLATE_NOOP("frmManageOrders2", "Orders2\t\t(%1)");
    // The count is that of the whole campaign; unlike orderCount, it makes no difference between a
    // user's and a vendor's session.
    row.count = counted<T::Order2>(QT_TRANSLATE_NOOP("frmManageOrders2", "Number of Orders2 : %1"));
    row.buttons = kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageOrders2", "Modify the current order2");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageOrders2", "Delete the current order2");
    row.copy = ObjectCopies::order2;
    row.copied = QT_TRANSLATE_NOOP("frmManageOrders2", "Order2 %1 has been copied succesfully.");
    row.copyAsksCode = false;
    // Worded as for the first series but marked under another context, so the two can be
    // translated separately and both need an entry.
    row.lockedTitle = QT_TRANSLATE_NOOP("frmManageOrders2", "Modify Order");
    row.lockedText = QT_TRANSLATE_NOOP("frmManageOrders2",
                                       "You cannot modify an order that is delivered. Note that this setting can be "
                                       "changed in the Campaign Properties dialog.");
    return row;
}

// Payments are not added, modified or deleted through this row's buttons; the only one it asks for
// opens the manager of payment modes.
ObjectPageRow makePayments()
{
    ObjectPageRow row;
    row.type = T::Payment;
    row.name = "frmManagePayments";
    row.title = QT_TRANSLATE_NOOP("frmManagePayments", "Payments\t\t(%1)");
    const char *gross = QT_TRANSLATE_NOOP("frmManagePayments", "Total Gross Sales : %1");
    const char *paid = QT_TRANSLATE_NOOP("frmManagePayments", "Amount Paid : %1");
    // The count slot holds an amount of money here, not a number of payments. Both amounts come
    // straight from the campaign's totals, without the choice of a session vendor that grossSales
    // makes, and both are renewed on reload.
    row.count = {gross, gross, total<&Campaign::getTotalGrossSales>};
    row.figure = {paid, paid, total<&Campaign::getTotalAmountPaid>};
    row.buttons = PageButton::Categories;
    // Named explicitly, which no other row does. The type has its own row in categoryRows, which
    // PageRows::categories needs to find a manager for it.
    row.categories = T::PaymentMode;
    row.categoriesText = QT_TRANSLATE_NOOP("frmManagePayments", "Manage &Payment Modes");
    return row;
}

ObjectPageRow makeDeliveries()
{
    ObjectPageRow row;
    row.type = T::Delivery;
    row.name = "frmManageDeliveries";
    row.title = QT_TRANSLATE_NOOP("frmManageDeliveries", "Deliveries\t\t(%1)");
    row.count = counted<T::Delivery>(QT_TRANSLATE_NOOP("frmManageDeliveries", "Number of Deliveries : %1"));
    // The label is worded otherwise once the page reloaded; the figure is the same.
    row.figure = {QT_TRANSLATE_NOOP("frmManageDeliveries", "Total Current Delivery Costs : %1"),
                  QT_TRANSLATE_NOOP("frmManageDeliveries", "Total Delivery Costs : %1"),
                  total<&Campaign::getTotalDeliveryCosts>};
    row.buttons = kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageDeliveries", "Modify the current delivery");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageDeliveries", "Delete the current delivery");
    // As with the orders, the copy function is set while the Copy flag is left out of the buttons.
    row.copy = ObjectCopies::delivery;
    row.copied = QT_TRANSLATE_NOOP("frmManageDeliveries", "Delivery %1 has been copied succesfully.");
    row.copyAsksCode = false;
    row.lockedTitle = QT_TRANSLATE_NOOP("frmManageDeliveries", "Modify Delivery");
    row.lockedText = QT_TRANSLATE_NOOP("frmManageDeliveries",
                                       "You cannot modify a delivery that is delivered. Note that this setting can "
                                       "be changed in the Campaign Properties dialog.");
    return row;
}

// The second series shows only its count; no total of delivery costs is set, so figure keeps its
// default. The texts for a locked delivery are its own, under its own context.
ObjectPageRow makeDeliveries2()
{
    ObjectPageRow row;
    row.type = T::Delivery2;
    row.name = "frmManageDeliveries2";
    row.title = QT_TRANSLATE_NOOP("frmManageDeliveries2", "Deliveries2\t\t(%1)");
    row.count = counted<T::Delivery2>(QT_TRANSLATE_NOOP("frmManageDeliveries2", "Number of Deliveries2 : %1"));
    row.buttons = kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageDeliveries2", "Modify the current Delivery2");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageDeliveries2", "Delete the current Delivery2");
    row.copy = ObjectCopies::delivery2;
    row.copied = QT_TRANSLATE_NOOP("frmManageDeliveries2", "Delivery2 %1 has been copied succesfully.");
    row.copyAsksCode = false;
    row.lockedTitle = QT_TRANSLATE_NOOP("frmManageDeliveries2", "Modify Delivery2");
    row.lockedText = QT_TRANSLATE_NOOP("frmManageDeliveries2",
                                       "You cannot modify a Delivery2 that is delivered. Note that this setting can "
                                       "be changed in the Campaign Properties dialog.");
    return row;
}

/** The PLUs: added, copied and their products managed by the page's own buttons; the
 *  category manager asks the PLUs' permission too. */
ObjectPageRow makePLUs()
{
    ObjectPageRow row;
    row.type = T::PLU;
    row.name = "frmManagePLUs";
    row.title = QT_TRANSLATE_NOOP("frmManagePLUs", "PLUs\t\t(%1)");
    row.count = counted<T::PLU>(QT_TRANSLATE_NOOP("frmManagePLUs", "Number of PLUs : %1"));
    row.figure = counted<T::PLUCat>(QT_TRANSLATE_NOOP("frmManagePLUs", "Number of Categories : %1"));
    // Copy stays out of the flags because the page has its own button for it; setting it here as
    // well would offer the same action twice. The copy function below is still needed by that
    // button.
    row.buttons = kModifyDelete | PageButton::Categories;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManagePLUs", "Modify the current PLU");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManagePLUs", "Delete the current PLU");
    row.categoriesTip = QT_TRANSLATE_NOOP("frmManagePLUs", "Modify the PLU categories");
    row.categoriesNeedPermission = true;
    row.copy = ObjectCopies::plu;
    row.copied = QT_TRANSLATE_NOOP("frmManagePLUs", "PLU %1 has been copied succesfully.");
    // Shown in place of the copied text when the new PLU could not be added. Only the PLUs and the
    // discounts set such a text.
    row.copyRefused = QT_TRANSLATE_NOOP("frmManagePLUs", "Error : unable to add PLU.");
    return row;
}

/** The discounts: added and copied by the page's own buttons. */
ObjectPageRow makeDiscounts()
{
    ObjectPageRow row;
    row.type = T::Discount;
    row.name = "frmManageDiscounts";
    row.title = QT_TRANSLATE_NOOP("frmManageDiscounts", "Discounts");
    row.count = counted<T::Discount>(QT_TRANSLATE_NOOP("frmManageDiscounts", "Number of Discounts : %1"));
    // Neither Copy nor a text for new discounts is set, since the page's own buttons cover both;
    // the row still supplies the copy function and its two messages.
    row.buttons = kModifyDelete;
    row.modifyTip = QT_TRANSLATE_NOOP("frmManageDiscounts", "Modify the current discount");
    row.deleteTip = QT_TRANSLATE_NOOP("frmManageDiscounts", "Delete the current discount");
    row.copy = ObjectCopies::discount;
    row.copied = QT_TRANSLATE_NOOP("frmManageDiscounts", "Discount %1 has been copied succesfully.");
    row.copyRefused = QT_TRANSLATE_NOOP("frmManageDiscounts", "Error : unable to add the discount.");
    return row;
}

/** A category manager: the categories (or payment modes) of one kind, in the window that
 *  all kinds share, at one place. */
ObjectPageRow makeCategories(ObjectType p_type, QString (*p_countOf)(const Campaign &), const char *p_plural,
                             const char *p_windowTitle, const char *p_count, const char *p_newForm)
{
    ObjectPageRow row;
    row.type = p_type;
    // The same name for all five kinds, so their texts share one translation context. Code that
    // needs to tell the kinds apart has to look at row.type.
    row.name = "frmManageCat";
    row.title = p_plural;
    // The kind is a run-time argument here, so counted<Kind> cannot be used and the caller passes
    // the counting function. It must be countOf of the same type as p_type, or the window would
    // list one kind and count another.
    row.count = {p_count, p_count, p_countOf};
    row.newForm = p_newForm;
    row.buttons = kModifyDelete;
    // Set for the category managers alone.
    row.keepsLast = true;
    PageWindow window = keptWindow(p_windowTitle, "CatWindow");
    // The defaults serve a window with no remembered place yet. As the five kinds share the
    // "CatWindow" prefix, moving one of them also decides where the next kind opens.
    window.defaultPos = QPoint(150, 150);
    window.defaultSize = QSize(800, 600);
    window.minimumSize = QSize(640, 480);
    row.window = window;
    return row;
}

// Holds one row per kind, built together on the first call. The list is constant and static, so
// its elements never move and categories() may return a pointer into it. The texts are marked here
// rather than in makeCategories, because the marking needs literals. A new kind of category needs
// a row here before its manager can be found.
const QList<ObjectPageRow> &categoryRows()
{
    static const QList<ObjectPageRow> rows{
        makeCategories(T::CustomerCat, countOf<T::CustomerCat>,
                       QT_TRANSLATE_NOOP("frmManageCat", "Customer Categories"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Manage Customer Categories"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Number of Customer Categories : %1"),
                       QT_TRANSLATE_NOOP("frmManageCat", "New Customer Category")),
        makeCategories(T::VendorCat, countOf<T::VendorCat>, QT_TRANSLATE_NOOP("frmManageCat", "Vendor Categories"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Manage Vendor Categories"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Number of Vendor Categories : %1"),
                       QT_TRANSLATE_NOOP("frmManageCat", "New Vendor Category")),
        makeCategories(T::ProductCat, countOf<T::ProductCat>, QT_TRANSLATE_NOOP("frmManageCat", "Product Categories"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Manage Product Categories"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Number of Product Categories : %1"),
                       QT_TRANSLATE_NOOP("frmManageCat", "New Product Category")),
        makeCategories(T::PaymentMode, countOf<T::PaymentMode>, QT_TRANSLATE_NOOP("frmManageCat", "Payment Modes"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Manage Payment Modes"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Number of Payment Modes : %1"),
                       QT_TRANSLATE_NOOP("frmManageCat", "New Payment Mode")),
        makeCategories(T::PLUCat, countOf<T::PLUCat>, QT_TRANSLATE_NOOP("frmManageCat", "PLU Categories"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Manage PLU Categories"),
                       QT_TRANSLATE_NOOP("frmManageCat", "Number of PLU Categories : %1"),
                       QT_TRANSLATE_NOOP("frmManageCat", "New PLU Category")),
    };
    return rows;
}

} // namespace

namespace PageRows {

// The static is initialised once, on the first call, and the language makes that safe across
// threads. Returning a reference matters: the factories keep it, so a returned copy would leave
// them with a dangling one. The accessors below work the same way.
const ObjectPageRow &customers()
{
    static const ObjectPageRow row = makeCustomers();
    return row;
}

const ObjectPageRow &vendors()
{
    static const ObjectPageRow row = makeVendors();
    return row;
}

const ObjectPageRow &suppliers()
{
    static const ObjectPageRow row = makeSuppliers();
    return row;
}

const ObjectPageRow &products()
{
    static const ObjectPageRow row = makeProducts();
    return row;
}

const ObjectPageRow &services()
{
    static const ObjectPageRow row = makeServices();
    return row;
}

const ObjectPageRow &donators()
{
    static const ObjectPageRow row = makeDonators();
    return row;
}

const ObjectPageRow &taxes()
{
    static const ObjectPageRow row = makeTaxes();
    return row;
}

const ObjectPageRow &orders()
{
    static const ObjectPageRow row = makeOrders();
    return row;
}

const ObjectPageRow &payments()
{
    static const ObjectPageRow row = makePayments();
    return row;
}

const ObjectPageRow &deliveries()
{
    static const ObjectPageRow row = makeDeliveries();
    return row;
}

const ObjectPageRow &orders2()
{
    static const ObjectPageRow row = makeOrders2();
    return row;
}

const ObjectPageRow &deliveries2()
{
    static const ObjectPageRow row = makeDeliveries2();
    return row;
}

const ObjectPageRow &plus()
{
    static const ObjectPageRow row = makePLUs();
    return row;
}

const ObjectPageRow &discounts()
{
    static const ObjectPageRow row = makeDiscounts();
    return row;
}

// Returns a pointer, not a reference, because a type may have no row: T::Customer gives null,
// while T::PaymentMode passes three rows and returns the fourth. Callers must test the result.
const ObjectPageRow *categories(ObjectType p_type)
{
    // The loop variable has to be a reference; with a copy, the address returned below would be
    // that of a local gone after the return.
    for (const ObjectPageRow &row : categoryRows()) {
        if (row.type == p_type)
            return &row;
    }
    return nullptr;
}

} // namespace PageRows
