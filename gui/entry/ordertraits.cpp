/*
 * Holds one constant row per order series, with the texts, switches, setting keys and functions
 * that differ between them. A caller gets a row from of(), first() or second() and then works
 * through AbstractOrder, without naming the concrete series. The function pointers hide the casts
 * to Order and Order2, so an order must be passed only to the row of its own series. Texts are
 * stored untranslated and go through text() when they are shown.
 */
#include "entry/ordertraits.h"

#include "foundation/invoicepaths.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "people/order.h"
#include "people/order2.h"

#include <QCoreApplication>

using namespace KELVOR;

namespace {

// Gives the constructor of a series the plain function signature that the make pointer needs. The
// result is owned as an AbstractOrder, so that base needs a virtual destructor.
template <class Series> std::unique_ptr<AbstractOrder> makeOf(quint32 p_id, Campaign *p_campaign)
{
    return std::make_unique<Series>(p_id, p_campaign, QString());
}

// The static_cast checks nothing: handing an Order to the copy of the second row, or the reverse,
// is undefined behaviour. The target type is spelled out so that the whole series object is
// copied, not just its AbstractOrder part.
template <class Series> std::unique_ptr<AbstractOrder> copyOf(const AbstractOrder &p_order)
{
    return std::make_unique<Series>(static_cast<const Series &>(p_order));
}

} // namespace

QString OrderTraits::text(const char *p_text) const
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks of the row. If name and marks
    // differ, the lookup finds nothing and the source text is shown as it is.
    return QCoreApplication::translate(name, p_text);
}

// The row is built at the first call and lives until the program ends, so references and pointers
// to it, like the one OrderLines keeps, stay valid.
const OrderTraits &OrderTraits::first()
{
    // Designated initializers have to follow the order of declaration in the struct, so a new
    // member goes at the matching place in both rows. The setting keys are stored as addresses and
    // invoicePath as a function, so their values are read at the time of use and not frozen in the
    // row.
    static const OrderTraits row{
        .type = ObjectType::Order,
        .name = "frmOrder",
        .header = QT_TRANSLATE_NOOP("frmOrder", "Order # %1\t\tCampain: %2"),
        .newHeader = QT_TRANSLATE_NOOP("frmOrder", "New Order\t\tCampain: %1"),
        .itemsTitle = QT_TRANSLATE_NOOP("frmOrder", "Order Items"),
        .noteHeader = QT_TRANSLATE_NOOP("frmOrder", "Order Note"),
        .alsoRemovesDiscounts =
            QT_TRANSLATE_NOOP("frmOrder", "Removing this item will also remove all the discounts in the order."),
        .discountRefused = QT_TRANSLATE_NOOP("frmOrder", "Unable to add the discount. Maybe :\n\n(1) A discount is "
                                                         "already applied to this order\n(2) The discount "
                                                         "conditions are not met\n(3) The discount password is "
                                                         "incorrect\n(4) The discount has expired"),
        .noVendor = QT_TRANSLATE_NOOP("frmOrder", "You cannot add an order when there is no vendor in the campaign."),
        .noCustomer =
            QT_TRANSLATE_NOOP("frmOrder", "You cannot add an order when there is no customer in the campaign."),
        .addFailed = QT_TRANSLATE_NOOP("frmOrder", "Error : unable to add order."),
        .gone = QT_TRANSLATE_NOOP("frmOrder", "This order no longer exists in the campaign."),
        .hasInvoice = true,
        .hasLowStockCheck = true,
        .hasAgentField = true,
        .refusesSameLine = true,
        .pricesForCustomer = true,
        .ownFonts = true,
        .opensOnProducts = true,
        .stacksChecks = true,
        .statusFromSettings = true,
        .addPayment = &SettingKeys::OrderAddPayment,
        .showReport = &SettingKeys::OrderShowReport,
        .sameAsVendor = &SettingKeys::OrderCustomerSameAsVendor,
        .showVendorCat = &SettingKeys::OrderShowVendorCat,
        .invoicePath = [] { return SettingKeys::OrderInvoicePath.value(); },
        .stored = [](const Campaign &p_campaign, quint32 p_id) -> AbstractOrder * {
            // Looks up by id; the number is not a position in the campaign's list.
            return p_campaign.getOrder(p_id, TypeID::ById);
        },
        .add = [](Campaign &p_campaign) -> AbstractOrder * { return p_campaign.addOrder(); },
        .addComplete = [](Campaign &p_campaign, const AbstractOrder &p_made) -> AbstractOrder * {
            // The working order must come from this row's make or copy, or be a stored Order, for
            // the cast to hold.
            return p_campaign.addCompleteOrder(static_cast<const Order &>(p_made));
        },
        .make = makeOf<Order>,
        .copy = copyOf<Order>,
        .invoice = [](const AbstractOrder &p_order) { return static_cast<const Order &>(p_order).getInvoiceId(); },
        .setInvoice = [](AbstractOrder &p_order,
                         quint32 p_invoice) { static_cast<Order &>(p_order).setFacture(p_invoice); },
    };
    return row;
}

const OrderTraits &OrderTraits::second()
{
    // addComplete is not named here and so keeps its default of null; callers have to test it and
    // fall back to add. The invoice functions are null as well, so hasInvoice must be checked
    // before either is called.
    static const OrderTraits row{
        .type = ObjectType::Order2,
        .name = "frmOrder2",
        .header = QT_TRANSLATE_NOOP("frmOrder2", "Order2 # %1\t\tCampain: %2"),
        .newHeader = QT_TRANSLATE_NOOP("frmOrder2", "New Order2\t\tCampain: %1"),
        .itemsTitle = QT_TRANSLATE_NOOP("frmOrder2", "Order2 Items"),
        .noteHeader = QT_TRANSLATE_NOOP("frmOrder2", "Order2 Note"),
        .alsoRemovesDiscounts =
            QT_TRANSLATE_NOOP("frmOrder2", "Removing this item will also remove all the discounts in the Order2."),
        .discountRefused = QT_TRANSLATE_NOOP("frmOrder2", "Unable to add the discount. Maybe :\n\n(1) A discount is "
                                                          "already applied to this Order2\n(2) The discount "
                                                          "conditions are not met\n(3) The discount password is "
                                                          "incorrect\n(4) The discount has expired"),
        .noVendor =
            QT_TRANSLATE_NOOP("frmOrder2", "You cannot add an Order2 when there is no vendor in the campaign."),
        .noCustomer =
            QT_TRANSLATE_NOOP("frmOrder2", "You cannot add an Order2 when there is no customer in the campaign."),
        .addFailed = QT_TRANSLATE_NOOP("frmOrder2", "Error : unable to add Order2."),
        .gone = QT_TRANSLATE_NOOP("frmOrder2", "This Order2 no longer exists in the campaign."),
        .hasInvoice = false,
        .hasLowStockCheck = false,
        .hasAgentField = false,
        .refusesSameLine = false,
        .pricesForCustomer = false,
        .ownFonts = false,
        .opensOnProducts = false,
        .stacksChecks = false,
        .statusFromSettings = false,
        .addPayment = &SettingKeys::Order2AddPayment,
        .showReport = &SettingKeys::Order2ShowReport,
        .sameAsVendor = &SettingKeys::Order2CustomerSameAsVendor,
        .showVendorCat = &SettingKeys::Order2ShowVendorCat,
        .invoicePath = InvoicePaths::order2,
        .stored = [](const Campaign &p_campaign, quint32 p_id) -> AbstractOrder * {
            return p_campaign.getOrder2(p_id, TypeID::ById);
        },
        .add = [](Campaign &p_campaign) -> AbstractOrder * { return p_campaign.addOrder2(); },
        .make = makeOf<Order2>,
        .copy = copyOf<Order2>,
        .invoice = nullptr,
        .setInvoice = nullptr,
    };
    return row;
}

const OrderTraits *OrderTraits::of(ObjectType p_type)
{
    // Compares with the two order types only; any other type falls through to null, which the
    // caller must test before reading the row.
    if (p_type == ObjectType::Order)
        return &first();
    if (p_type == ObjectType::Order2)
        return &second();
    return nullptr;
}
