/*
 * Turns a campaign object and a column number into a table cell, either as it is shown or as it is
 * sorted by. One static table gives each object type its titles, a letter for the kind of each
 * column and a function that makes a Cell; the public functions find the type's row through an
 * index by type number and read the part they need. A Cell holds figures raw and formats them only
 * when the shown form is asked for. Titles, kind letters and cell function of a type are tied by
 * column number alone, so a change of columns must be made in all three.
 */
#include "foundation/cellcontents.h"

#include "foundation/objectaccess.h"
#include "foundation/roworder.h"

#include "campaign/campaign.h"
#include "campaign/customids.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/quantity.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/abstractdelivery.h"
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
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QCoreApplication>
#include <QDate>

#include <vector>

using namespace KELVOR;
using ObjectAccess::as;
using ObjectAccess::fullNameOf;

namespace {

// Titles of every type's columns, in column order; the stored layouts count on that order.
const char *const CustomerTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "Cust. Code"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
    QT_TRANSLATE_NOOP("CampaignModel", "First Name"), QT_TRANSLATE_NOOP("CampaignModel", "Category"),
    QT_TRANSLATE_NOOP("CampaignModel", "Phone"), QT_TRANSLATE_NOOP("CampaignModel", "Gross Sales")};
// As in the other lists, the texts are only marked for translation here and stay in the source
// language until headers() looks them up, under the same "CampaignModel" context. Another context
// in either place would leave the titles untranslated.
const char *const VendorTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "Vend. Code"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
    QT_TRANSLATE_NOOP("CampaignModel", "First Name"), QT_TRANSLATE_NOOP("CampaignModel", "Category"),
    QT_TRANSLATE_NOOP("CampaignModel", "Phone"), QT_TRANSLATE_NOOP("CampaignModel", "Gross Sales")};
const char *const ProductTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "Product SKU"), QT_TRANSLATE_NOOP("CampaignModel", "Supplier SKU"),
    QT_TRANSLATE_NOOP("CampaignModel", "Name"), QT_TRANSLATE_NOOP("CampaignModel", "Category"),
    QT_TRANSLATE_NOOP("CampaignModel", "Supplier"), QT_TRANSLATE_NOOP("CampaignModel", "Cost Price"),
    QT_TRANSLATE_NOOP("CampaignModel", "Rec. Price Sold")};
const char *const CustomerCatTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"),
                                         QT_TRANSLATE_NOOP("CampaignModel", "Name"),
                                         QT_TRANSLATE_NOOP("CampaignModel", "Customers")};
const char *const VendorCatTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"),
                                       QT_TRANSLATE_NOOP("CampaignModel", "Name"),
                                       QT_TRANSLATE_NOOP("CampaignModel", "Vendors")};
const char *const ProductCatTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"),
                                        QT_TRANSLATE_NOOP("CampaignModel", "Name"),
                                        QT_TRANSLATE_NOOP("CampaignModel", "Products")};
const char *const OrderTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Facture"),
    QT_TRANSLATE_NOOP("CampaignModel", "Vendor"), QT_TRANSLATE_NOOP("CampaignModel", "Customer"),
    QT_TRANSLATE_NOOP("CampaignModel", "Date"), QT_TRANSLATE_NOOP("CampaignModel", "Status"),
    QT_TRANSLATE_NOOP("CampaignModel", "Amount"), QT_TRANSLATE_NOOP("CampaignModel", "Amount + Taxes"),
    QT_TRANSLATE_NOOP("CampaignModel", "Agent")};
// The columns of OrderTitles without "Facture" and "Agent". From "Vendor" on, a column stands one
// place further left than there, which is the shift orderCell makes up for.
const char *const Order2Titles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Vendor"),
    QT_TRANSLATE_NOOP("CampaignModel", "Customer"), QT_TRANSLATE_NOOP("CampaignModel", "Date"),
    QT_TRANSLATE_NOOP("CampaignModel", "Status"), QT_TRANSLATE_NOOP("CampaignModel", "Amount"),
    QT_TRANSLATE_NOOP("CampaignModel", "Amount + Taxes")};
// The rows of this table are customers, not payments: paymentCell reads every column from a
// Customer.
const char *const PaymentTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "Cust. Code"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
    QT_TRANSLATE_NOOP("CampaignModel", "Gross Sales"), QT_TRANSLATE_NOOP("CampaignModel", "Amount Paid"),
    QT_TRANSLATE_NOOP("CampaignModel", "Amount Due")};
const char *const PaymentModeTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"),
                                         QT_TRANSLATE_NOOP("CampaignModel", "Name"),
                                         QT_TRANSLATE_NOOP("CampaignModel", "Amount")};
const char *const SupplierTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
    QT_TRANSLATE_NOOP("CampaignModel", "City"), QT_TRANSLATE_NOOP("CampaignModel", "Phone"),
    QT_TRANSLATE_NOOP("CampaignModel", "Deliveries")};
const char *const TaxTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
                                 QT_TRANSLATE_NOOP("CampaignModel", "Rate"),
                                 QT_TRANSLATE_NOOP("CampaignModel", "Total Amount")};
const char *const UserTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"),
                                  QT_TRANSLATE_NOOP("CampaignModel", "Username"),
                                  QT_TRANSLATE_NOOP("CampaignModel", "Type")};
// Used by both delivery types, so a title changed here changes in both tables.
const char *const DeliveryTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Supplier"),
    QT_TRANSLATE_NOOP("CampaignModel", "Date"), QT_TRANSLATE_NOOP("CampaignModel", "Status"),
    QT_TRANSLATE_NOOP("CampaignModel", "Num. of items"), QT_TRANSLATE_NOOP("CampaignModel", "Cost")};
const char *const StockAdjustmentTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Date"),
    QT_TRANSLATE_NOOP("CampaignModel", "Product"), QT_TRANSLATE_NOOP("CampaignModel", "Adjustment")};
const char *const CashAdjustmentTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"),
                                            QT_TRANSLATE_NOOP("CampaignModel", "Date"),
                                            QT_TRANSLATE_NOOP("CampaignModel", "Amount")};
const char *const PLUTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "PLU Code"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
    QT_TRANSLATE_NOOP("CampaignModel", "Category"), QT_TRANSLATE_NOOP("CampaignModel", "Costs"),
    QT_TRANSLATE_NOOP("CampaignModel", "Price Sold"), QT_TRANSLATE_NOOP("CampaignModel", "Taxes")};
const char *const PLUCatTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
                                    QT_TRANSLATE_NOOP("CampaignModel", "PLUs")};
const char *const UnitTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
                                  QT_TRANSLATE_NOOP("CampaignModel", "Type")};
const char *const DiscountTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "Discount Code"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
    QT_TRANSLATE_NOOP("CampaignModel", "Application Type"), QT_TRANSLATE_NOOP("CampaignModel", "Status"),
    QT_TRANSLATE_NOOP("CampaignModel", "Expiration Date")};
const char *const ServiceTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "Service Code"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
    QT_TRANSLATE_NOOP("CampaignModel", "Costs"), QT_TRANSLATE_NOOP("CampaignModel", "Price Sold"),
    QT_TRANSLATE_NOOP("CampaignModel", "Taxes")};
const char *const DonationTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Amount"),
    QT_TRANSLATE_NOOP("CampaignModel", "Who"), QT_TRANSLATE_NOOP("CampaignModel", "Mode"),
    QT_TRANSLATE_NOOP("CampaignModel", "Date")};
const char *const DonatorTitles[] = {
    QT_TRANSLATE_NOOP("CampaignModel", "ID"), QT_TRANSLATE_NOOP("CampaignModel", "Name"),
    QT_TRANSLATE_NOOP("CampaignModel", "First Name"), QT_TRANSLATE_NOOP("CampaignModel", "Total Donated")};
const char *const ExpenseTitles[] = {QT_TRANSLATE_NOOP("CampaignModel", "ID"),
                                     QT_TRANSLATE_NOOP("CampaignModel", "Amount"),
                                     QT_TRANSLATE_NOOP("CampaignModel", "Type"),
                                     QT_TRANSLATE_NOOP("CampaignModel", "Date")};

/** Whether the campaign writes the ids of that type with a prefix; without a campaign,
 *  never. */
bool hasIdPrefix(const Campaign *p_campaign, ObjectType p_type)
{
    // No campaign and a campaign without custom ids both count as no prefix, so that the ids are
    // then treated as plain numbers.
    const CustomIDs *customIDs = p_campaign ? p_campaign->getCustomIDs() : nullptr;
    return customIDs && customIDs->hasPrefix(p_type);
}

/** A cell in its two forms: what it shows and what it sorts by. A figure is written as
 *  text only when it is shown, so that sorting by it reads the value alone. */
class Cell
{
public:
    // The empty cell: it shows nothing and its key is an invalid QVariant. The cell functions
    // return it for a column they do not know, and cellOf for a missing object.
    Cell() = default;
    // A text is both the shown form and the key, as it stands. Most ids, the dates and the literal
    // names of statuses and types come this way, already written when the cell is made.
    static Cell text(QString p_text)
    {
        Cell cell(Kind::Text);
        cell.m_text = std::move(p_text);
        return cell;
    }
    /** The campaign's formatted id of an object whose class keeps the base one
     *  (CampaignObject::getFormattedId): written only when shown or keyed as text. */
    static Cell formattedId(const CampaignObject *p_object)
    {
        Cell cell(Kind::FormattedId);
        cell.m_object = p_object;
        return cell;
    }
    // The campaign is kept only to write the amount in its currency; the key is taken from the
    // amount alone.
    static Cell amount(const Campaign *p_campaign, const Amount &p_amount)
    {
        Cell cell(Kind::Amount);
        cell.m_campaign = p_campaign;
        cell.m_amount = p_amount;
        return cell;
    }
    static Cell count(uint p_count)
    {
        Cell cell(Kind::Count);
        cell.m_count = p_count;
        return cell;
    }
    static Cell rate(float p_rate)
    {
        Cell cell(Kind::Rate);
        cell.m_rate = p_rate;
        return cell;
    }
    // The unit may be null: the quantity is then written without one. The unit plays no part in
    // the key.
    static Cell quantity(const Unit *p_unit, const Quantity &p_quantity)
    {
        Cell cell(Kind::Quantity);
        cell.m_unit = p_unit;
        cell.m_quantity = p_quantity;
        return cell;
    }

    // The figures and the formatted id become text here and not earlier. The empty cell gives an
    // invalid QVariant, which a view draws as a blank.
    QVariant shown() const
    {
        switch (m_kind) {
        case Kind::None: return {};
        case Kind::Text: return m_text;
        case Kind::FormattedId: return m_object->getFormattedId();
        case Kind::Amount: return m_campaign->formatCurrency(m_amount);
        case Kind::Count: return QString::number(m_count, 10);
        case Kind::Rate: return formatPercentage(m_rate, 4);
        case Kind::Quantity: return m_unit ? m_unit->formatQuantity(m_quantity) : m_quantity.toString();
        }
        return {};
    }

    // The value without its format. Amounts, counts, rates and quantities stay numbers, so that 9
    // comes before 10; compared as texts, "10" would come before "9".
    QVariant key() const
    {
        switch (m_kind) {
        case Kind::None: return {};
        case Kind::Text: return m_text;
        case Kind::FormattedId: return m_object->getFormattedId();
        case Kind::Amount: return m_amount.toDouble();
        case Kind::Count: return m_count;
        case Kind::Rate: return m_rate;
        case Kind::Quantity: return m_quantity.toDouble();
        }
        return {};
    }

    /** The key as the row order reads it (RowOrder::keyOf of `key()`). */
    RowOrder::Key sortKey() const
    {
        // A long list asks for one key a row, so the common kinds go to keyOf as plain values with
        // no QVariant made on the way. The empty cell and the rate take the longer way through
        // key(). Whatever is changed here must still agree with key(), as cell() and sortKey()
        // describe the same order.
        switch (m_kind) {
        case Kind::Text: return RowOrder::keyOf(m_text);
        case Kind::FormattedId: return formattedIdKey();
        case Kind::Amount: return RowOrder::keyOf(m_amount.toDouble());
        // A double holds every 32-bit count exactly, so two different counts cannot become the
        // same key.
        case Kind::Count: return RowOrder::keyOf(double(m_count));
        case Kind::Quantity: return RowOrder::keyOf(m_quantity.toDouble());
        case Kind::None:
        case Kind::Rate: break;
        }
        return RowOrder::keyOf(key());
    }

private:
    // A new kind needs a case in both shown() and key(), which otherwise return an invalid value
    // for it. sortKey() needs none: a kind it does not list falls back on key().
    enum class Kind { None, Text, FormattedId, Amount, Count, Rate, Quantity };
    explicit Cell(Kind p_kind) : m_kind(p_kind) {}

    /** Without a prefix the formatted id is the id in decimal, which reads as that number:
     *  the key is the number, with no text written. With a prefix it stays a text. */
    RowOrder::Key formattedIdKey() const
    {
        // The prefix is asked of the object's own campaign and type, which need not be the type of
        // the table. Id 12 without a prefix gives the number 12, the same value that
        // CampaignModel::storedIds reads directly from the object, so both ways of sorting give
        // one order.
        if (!hasIdPrefix(m_object->getCampaign(), m_object->getObjectType()))
            return RowOrder::keyOf(double(m_object->getId()));
        return RowOrder::keyOf(m_object->getFormattedId());
    }

    // Says which of the members below hold the value; the others keep their defaults and must not
    // be read.
    Kind m_kind = Kind::None;
    QString m_text;
    // Not owned, like the campaign and the unit below. This is enough because the public functions
    // make a cell, read it and drop it within one call; a cell kept longer could outlive its
    // object.
    const CampaignObject *m_object = nullptr;
    const Campaign *m_campaign = nullptr;
    Amount m_amount;
    uint m_count = 0;
    float m_rate = 0;
    const Unit *m_unit = nullptr;
    Quantity m_quantity;
};

// By value: the texts the getters return move in.
Cell text(QString p_text) { return Cell::text(std::move(p_text)); }
Cell amount(const Campaign *p_campaign, const Amount &p_amount) { return Cell::amount(p_campaign, p_amount); }
Cell count(uint p_count) { return Cell::count(p_count); }

// A date that is not set gives an empty text, which QDate::toString already does.
Cell date(const QDate &p_date) { return text(p_date.toString(Qt::ISODate)); }

Cell rate(float p_rate) { return Cell::rate(p_rate); }
Cell quantity(const Unit *p_unit, const Quantity &p_quantity) { return Cell::quantity(p_unit, p_quantity); }

// Related objects the campaign no longer holds show an empty text.
QString nameOf(const CampaignObject *p_object) { return p_object ? p_object->getName() : QString(); }
// A customer or vendor without a location shows an empty phone in the same way.
QString phoneOf(const Location *p_location) { return p_location ? p_location->getPhone() : QString(); }


// The case numbers are the positions in CustomerTitles. As with the other cell functions, cellOf
// has already ruled out a null object, a null campaign and a negative column, and a column past
// the last one gives the empty cell.
Cell customerCell(const Campaign *p_campaign, const Customer *p_customer, int p_column)
{
    switch (p_column) {
    case 0: return text(p_customer->getFormattedId());
    case 1: return text(p_customer->getName());
    case 2: return text(p_customer->getFirstName());
    case 3: return text(nameOf(p_customer->getCategory()));
    case 4: return text(phoneOf(p_customer->getLocation()));
    case 5: return amount(p_campaign, p_customer->getTotalAmountWithTaxes());
    }
    return {};
}

// Same columns as for customers, but "Gross Sales" comes from the vendor's own total of gross
// sales, where the customers' column takes their total amount with taxes.
Cell vendorCell(const Campaign *p_campaign, const Vendor *p_vendor, int p_column)
{
    switch (p_column) {
    case 0: return text(p_vendor->getFormattedId());
    case 1: return text(p_vendor->getName());
    case 2: return text(p_vendor->getFirstName());
    case 3: return text(nameOf(p_vendor->getCategory()));
    case 4: return text(phoneOf(p_vendor->getLocation()));
    case 5: return amount(p_campaign, p_vendor->getTotalGrossSales());
    }
    return {};
}

Cell productCell(const Campaign *p_campaign, const Product *p_product, int p_column)
{
    switch (p_column) {
    case 0: return text(p_product->getFormattedId());
    case 1: return text(p_product->getSupplierId());
    case 2: return text(p_product->getName());
    case 3: return text(nameOf(p_product->getCategory()));
    // The product gives its supplier as a stored id, not as an object, so the campaign is searched
    // for it, again for each cell. Sorting by this column therefore costs one search a row. If
    // none is found, nameOf makes it an empty text.
    case 4: return text(nameOf(p_campaign->getSupplier(p_product->getIdSupplier(), TypeID::ById)));
    case 5: return amount(p_campaign, p_product->getBasePrice());
    case 6: return amount(p_campaign, p_product->getPriceSold());
    }
    return {};
}

/** ID, name and a count: the tables of categories. */
Cell countedCell(const CampaignObject *p_object, uint p_count, int p_column)
{
    switch (p_column) {
    case 0: return text(p_object->getFormattedId());
    case 1: return text(p_object->getName());
    // Reached only for the category tables. Payment modes and units borrow the first two columns,
    // pass 0 as the count and handle column 2 themselves before calling.
    case 2: return count(p_count);
    }
    return {};
}

/** The columns both order series show, in the second series' order: id, vendor, customer,
 *  date, status, amount, amount with taxes. */
Cell seriesOrderCell(const Campaign *p_campaign, const AbstractOrder *p_order, int p_column)
{
    switch (p_column) {
    // Made as a formatted id and not as a text, so that without a prefix it sorts as a number with
    // nothing written. The rows of both order types in columnTable name this column as their
    // formattedIdColumn; if the id moved, those entries would have to move with it.
    case 0: return Cell::formattedId(p_order);
    case 1: return text(fullNameOf(p_order->getVendor()));
    case 2: return text(fullNameOf(p_order->getCustomer()));
    // The ISO form has year, month and day in that order and at full width, so the order of the
    // texts is the order of the days. A localized form would show well but sort wrongly.
    case 3: return date(p_order->getDate());
    case 4: return text(getLiteralDeliveryStatus(p_order->getStatus()));
    case 5: return amount(p_campaign, p_order->getAmount());
    case 6: return amount(p_campaign, p_order->getAmountWithTaxes());
    }
    return {};
}

/** The first series adds its invoice after the id and its agent at the end. */
Cell orderCell(const Campaign *p_campaign, const Order *p_order, int p_column)
{
    switch (p_column) {
    case 0: return seriesOrderCell(p_campaign, p_order, 0);
    case 1: return text(p_order->getFactureId());
    // The "Agent" column shows the order's informations text.
    case 8: return text(p_order->getInformations());
    // Columns 2 to 7 are columns 1 to 6 of the shared function: 4, the date, asks it for 3. The
    // bounds matter: without the upper one, a column added to the shared function later could show
    // up here under a number that has no title.
    default: return p_column > 1 && p_column < 8 ? seriesOrderCell(p_campaign, p_order, p_column - 1) : Cell{};
    }
}

Cell discountCell(const Discount *p_discount, int p_column)
{
    switch (p_column) {
    case 0: return text(p_discount->getFormattedId());
    case 1: return text(p_discount->getName());
    case 2: return text(getLiteralDiscountApplicationType(p_discount->getApplicationType()));
    case 3: return text(getLiteralStatus(p_discount->isActive()));
    case 4: return date(p_discount->getExpirationDate());
    }
    return {};
}

Cell paymentCell(const Campaign *p_campaign, const Customer *p_customer, int p_column)
{
    switch (p_column) {
    case 0: return text(p_customer->getFormattedId());
    case 1: return text(p_customer->getFullName());
    // The same figure as the "Gross Sales" column of the customers table, so a customer reads the
    // same in both.
    case 2: return amount(p_campaign, p_customer->getTotalAmountWithTaxes());
    case 3: return amount(p_campaign, p_customer->getAmountPaid());
    case 4: return amount(p_campaign, p_customer->getAmountDue());
    }
    return {};
}

Cell paymentModeCell(const Campaign *p_campaign, const PaymentMode *p_mode, int p_column)
{
    // Only the amount is read here; id and name come from countedCell, where the 0 given as count
    // is not used.
    if (p_column == 2)
        return amount(p_campaign, p_mode->getTotalAmount());
    return p_column < 2 ? countedCell(p_mode, 0, p_column) : Cell{};
}

Cell supplierCell(const Supplier *p_supplier, int p_column)
{
    switch (p_column) {
    case 0: return text(p_supplier->getFormattedId());
    case 1: return text(p_supplier->getName());
    case 2: return text(p_supplier->getLocation()->getCity());
    case 3: return text(p_supplier->getLocation()->getPhone());
    case 4: return count(p_supplier->getNumberOfDeliveries());
    }
    return {};
}

Cell taxCell(const Campaign *p_campaign, const Tax *p_tax, int p_column)
{
    switch (p_column) {
    case 0: return text(p_tax->getFormattedId());
    case 1: return text(p_tax->getName());
    // Shown as a percentage but sorted by the rate itself.
    case 2: return rate(p_tax->getRate());
    case 3: return amount(p_campaign, p_tax->getTotalAmount());
    }
    return {};
}

Cell userCell(const User *p_user, int p_column)
{
    switch (p_column) {
    case 0: return text(p_user->getFormattedId());
    case 1: return text(p_user->getLoginInfos()->getLogin());
    case 2: return text(getLiteralUserType(p_user->getType()));
    }
    return {};
}

// Takes the base class, as both delivery types use it: their two rows in columnTable differ in
// nothing but the type.
Cell deliveryCell(const Campaign *p_campaign, const AbstractDelivery *p_delivery, int p_column)
{
    switch (p_column) {
    case 0: return text(p_delivery->getFormattedId());
    case 1: return text(nameOf(p_delivery->getSupplier()));
    case 2: return date(p_delivery->getDate());
    case 3: return text(getLiteralDeliveryStatus(p_delivery->getStatus()));
    case 4: return count(p_delivery->getNumberOfItems());
    case 5: return amount(p_campaign, p_delivery->getAmount());
    }
    return {};
}

Cell stockAdjustmentCell(const StockAdjustment *p_adjustment, int p_column)
{
    // May be null. The name is then empty, and the quantity is still shown, but without a unit,
    // since the unit is known only through the product.
    const Product *product = p_adjustment->getProduct();
    switch (p_column) {
    case 0: return text(p_adjustment->getFormattedId());
    case 1: return date(p_adjustment->getDate());
    case 2: return text(nameOf(product));
    case 3: return quantity(product ? product->getUnit() : nullptr, p_adjustment->getAdjustmentQuantity());
    }
    return {};
}

Cell cashAdjustmentCell(const Campaign *p_campaign, const CashAdjustment *p_adjustment, int p_column)
{
    switch (p_column) {
    case 0: return text(p_adjustment->getFormattedId());
    case 1: return date(p_adjustment->getDate());
    case 2: return amount(p_campaign, p_adjustment->getAmount());
    }
    return {};
}

/** Code, name, costs, price sold, taxes from a column offset: PLUs and services. */
template <class T> Cell articleCell(const Campaign *p_campaign, const T *p_article, int p_column)
{
    // T needs no common base beyond what these five getters ask for. Services use the numbers as
    // they are; PLUs have a column more and come through pluCell.
    switch (p_column) {
    case 0: return text(p_article->getFormattedId());
    case 1: return text(p_article->getName());
    case 2: return amount(p_campaign, p_article->getCosts());
    case 3: return amount(p_campaign, p_article->getPriceSold());
    case 4: return text(p_article->getTaxAbbreviations());
    }
    return {};
}

Cell pluCell(const Campaign *p_campaign, const PLU *p_plu, int p_column)
{
    if (p_column == 2)
        return text(nameOf(p_plu->getCategory()));
    // The category stands between name and costs, so the columns after it go down by one: 3, the
    // costs, asks for 2, and 5, the taxes, for 4. Columns 0 and 1 pass unchanged.
    return articleCell(p_campaign, p_plu, p_column > 2 ? p_column - 1 : p_column);
}

Cell unitCell(const Unit *p_unit, int p_column)
{
    // The type is the only column of its own; id and name come from countedCell, as for payment
    // modes.
    if (p_column == 2)
        return text(getLiteralUnitType(p_unit->getType()));
    return p_column < 2 ? countedCell(p_unit, 0, p_column) : Cell{};
}

Cell donationCell(const Campaign *p_campaign, const Donation *p_donation, int p_column)
{
    switch (p_column) {
    case 0: return text(p_donation->getFormattedId());
    case 1: return amount(p_campaign, p_donation->getAmount());
    // A donation comes from a donator or from a customer, and isDonator() tells which of the two
    // to read. Both names share this one column, so sorting mixes the two groups.
    case 2:
        return text(p_donation->isDonator() ? fullNameOf(p_donation->getDonator())
                                            : fullNameOf(p_donation->getCustomer()));
    case 3: return text(nameOf(p_donation->getPaymentMode()));
    case 4: return date(p_donation->getDate());
    }
    return {};
}

Cell donatorCell(const Campaign *p_campaign, const Donator *p_donator, int p_column)
{
    switch (p_column) {
    case 0: return text(p_donator->getFormattedId());
    case 1: return text(p_donator->getName());
    case 2: return text(p_donator->getFirstName());
    case 3: return amount(p_campaign, p_donator->getTotalDonations());
    }
    return {};
}

Cell expenseCell(const Campaign *p_campaign, const Expense *p_expense, int p_column)
{
    switch (p_column) {
    case 0: return text(p_expense->getFormattedId());
    case 1: return amount(p_campaign, p_expense->getAmount());
    case 2: return text(getLiteralExpenseType(p_expense->getType()));
    case 3: return date(p_expense->getDate());
    }
    return {};
}

using CellFunction = Cell (*)(const Campaign *, const CampaignObject *, int);

/** The columns of one type: its titles, what each column shows (ColumnKind, one letter a
 *  column: V a value, T a text, F the free one), its cells, and the column whose cells are
 *  the formatted id the base class writes (Cell::formattedId), if any. */
struct TypeColumns
{
    ObjectType type;
    // Untranslated. Their number is the number of columns a CampaignModel has, as it counts what
    // headers() returns.
    QList<const char *> titles;
    // One letter for each title, in the same order. kinds() reads up to the end of the string, so
    // a letter too few or too many gives a list of another length than the titles.
    const char *kinds;
    // Receives the object as its base class; withCampaign, alone and counted below make such
    // functions out of the typed ones.
    CellFunction cell;
    // -1 for none. To be set only where the cell function returns Cell::formattedId for that
    // column: sortsById relies on it, and the model then sorts by the stored ids without making a
    // single cell.
    int formattedIdColumn = -1;
};

// N is deduced from the array, so a title added to an array is in the list at once, with no count
// to keep in step.
template <std::size_t N> QList<const char *> titlesOf(const char *const (&p_titles)[N])
{
    return QList<const char *>(std::begin(p_titles), std::end(p_titles));
}

/** A cell function of the object's own class, taking the campaign or not. */
template <class T, Cell (*F)(const Campaign *, const T *, int)> Cell withCampaign(const Campaign *p_campaign,
                                                                                  const CampaignObject *p_object,
                                                                                  int p_column)
{
    // F is a template argument, so each pair of class and function becomes a plain function that
    // fits CellFunction and carries no state. T must be the class of the objects the table lists,
    // which is not always the one the type suggests: the payments row uses Customer.
    return F(p_campaign, as<T>(p_object), p_column);
}
template <class T, Cell (*F)(const T *, int)> Cell alone(const Campaign *, const CampaignObject *p_object, int p_column)
{
    // For the types whose cells need nothing from the campaign: no amount to write in its currency
    // and no object to look up in it.
    return F(as<T>(p_object), p_column);
}
template <class T, uint (T::*Count)() const> Cell counted(const Campaign *, const CampaignObject *p_object, int p_column)
{
    // The count is taken before the column is looked at, so it is worked out for the id and name
    // cells too. A getter given here should be cheap.
    return countedCell(p_object, (as<T>(p_object)->*Count)(), p_column);
}

const QList<TypeColumns> &columnTable()
{
    using T = ObjectType;
    // Made on first use and kept, so that columnsOf can hold pointers to its rows. Each row gives
    // the type, titles, kinds, cell function and, for the two order types, the id column. The
    // letters follow the titles: "VVTFVVVVT" has nine for the nine order columns, with the F at
    // "Customer". A type without a row has no headers and only empty cells.
    static const QList<TypeColumns> table = {
        {T::Customer, titlesOf(CustomerTitles), "VFTTVV", withCampaign<Customer, customerCell>},
        {T::Vendor, titlesOf(VendorTitles), "VFTTVV", withCampaign<Vendor, vendorCell>},
        {T::Product, titlesOf(ProductTitles), "VVFTTVV", withCampaign<Product, productCell>},
        {T::CustomerCat, titlesOf(CustomerCatTitles), "VFV", counted<CustomerCat, &CustomerCat::getNumberOfCustomers>},
        {T::VendorCat, titlesOf(VendorCatTitles), "VFV", counted<VendorCat, &VendorCat::getNumberOfVendors>},
        {T::ProductCat, titlesOf(ProductCatTitles), "VFV", counted<ProductCat, &ProductCat::getNumberOfProducts>},
        {T::Order, titlesOf(OrderTitles), "VVTFVVVVT", withCampaign<Order, orderCell>, 0},
        {T::Order2, titlesOf(Order2Titles), "VTFVVVV", withCampaign<AbstractOrder, seriesOrderCell>, 0},
        {T::Payment, titlesOf(PaymentTitles), "VFVVV", withCampaign<Customer, paymentCell>},
        {T::PaymentMode, titlesOf(PaymentModeTitles), "VFV", withCampaign<PaymentMode, paymentModeCell>},
        {T::Supplier, titlesOf(SupplierTitles), "VFTVV", alone<Supplier, supplierCell>},
        {T::Tax, titlesOf(TaxTitles), "VFVV", withCampaign<Tax, taxCell>},
        {T::User, titlesOf(UserTitles), "VFT", alone<User, userCell>},
        {T::Delivery, titlesOf(DeliveryTitles), "VFVVVV", withCampaign<AbstractDelivery, deliveryCell>},
        {T::Delivery2, titlesOf(DeliveryTitles), "VFVVVV", withCampaign<AbstractDelivery, deliveryCell>},
        {T::StockAdjustment, titlesOf(StockAdjustmentTitles), "VVFV", alone<StockAdjustment, stockAdjustmentCell>},
        {T::CashAdjustment, titlesOf(CashAdjustmentTitles), "VVV", withCampaign<CashAdjustment, cashAdjustmentCell>},
        {T::PLU, titlesOf(PLUTitles), "VFTVVV", withCampaign<PLU, pluCell>},
        {T::PLUCat, titlesOf(PLUCatTitles), "VFV", counted<PLUCat, &PLUCat::getNumberOfPLUs>},
        {T::Unit, titlesOf(UnitTitles), "VFT", alone<Unit, unitCell>},
        {T::Discount, titlesOf(DiscountTitles), "VFTVV", alone<Discount, discountCell>},
        {T::Service, titlesOf(ServiceTitles), "VFVVV", withCampaign<Service, articleCell<Service>>},
        {T::Donation, titlesOf(DonationTitles), "VVFTV", withCampaign<Donation, donationCell>},
        {T::Donator, titlesOf(DonatorTitles), "VFTV", withCampaign<Donator, donatorCell>},
        {T::Expense, titlesOf(ExpenseTitles), "VVFV", withCampaign<Expense, expenseCell>},
    };
    return table;
}

/** The columns of the type; null for the types without table. */
const TypeColumns *columnsOf(ObjectType p_type)
{
    // By type number: a table asks once per cell.
    static const std::vector<const TypeColumns *> byType = [] {
        // One slot for each type number, null until a row of the table fills it; what stays null
        // is a type without table. Should two rows name the same type, the later one would win.
        std::vector<const TypeColumns *> types(NumberOfObjectTypes, nullptr);
        // By reference: the address kept must be that of the row in the static table, not of a
        // copy that ends with the loop.
        for (const TypeColumns &columns : columnTable())
            types[objectTypeToInt(columns.type)] = &columns;
        return types;
    }();
    const int type = objectTypeToInt(p_type);
    // A number outside the index is answered like a type without table, so callers have a single
    // null case to handle.
    return type >= 0 && type < int(byType.size()) ? byType[type] : nullptr;
}

/** The cell, or none for a null object, a column the type does not have, or a type
 *  without table. */
Cell cellOf(const Campaign *p_campaign, ObjectType p_type, const CampaignObject *p_object, int p_column)
{
    // Tested once here so that the cell functions can use the object and the campaign directly.
    // There is no upper bound for the column: each cell function answers a number past its last
    // column with the empty cell.
    if (!p_object || !p_campaign || p_column < 0)
        return {};
    const TypeColumns *columns = columnsOf(p_type);
    return columns ? columns->cell(p_campaign, p_object, p_column) : Cell{};
}

} // namespace

QStringList CellContents::headers(ObjectType p_type)
{
    QStringList titles;
    if (const TypeColumns *columns = columnsOf(p_type)) {
        // Translated at every call, so the titles follow the translator installed at that moment.
        // CampaignModel asks once, when it is made, and keeps the answer. A type without table
        // gives an empty list, which the model takes as no columns and no rows.
        for (const char *title : columns->titles)
            titles << QCoreApplication::translate("CampaignModel", title);
    }
    return titles;
}

QList<ColumnKind> CellContents::kinds(ObjectType p_type)
{
    QList<ColumnKind> kinds;
    if (const TypeColumns *columns = columnsOf(p_type)) {
        // Any letter other than F and T counts as a value: "VFT" gives Value, Free, Text.
        for (const char *kind = columns->kinds; *kind; ++kind)
            kinds << (*kind == 'F' ? ColumnKind::Free : *kind == 'T' ? ColumnKind::Text : ColumnKind::Value);
    }
    return kinds;
}

QVariant CellContents::cell(const Campaign *p_campaign, ObjectType p_type, const CampaignObject *p_object,
                            int p_column, int p_role)
{
    const Cell cell = cellOf(p_campaign, p_type, p_object, p_column);
    // Every role but the display one gets the key. Both forms come from the same Cell, so a column
    // cannot show one field and sort by another.
    return p_role == Qt::DisplayRole ? cell.shown() : cell.key();
}

RowOrder::Key CellContents::sortKey(const Campaign *p_campaign, ObjectType p_type, const CampaignObject *p_object,
                                    int p_column)
{
    // A null object or an unknown column gives the key of an invalid QVariant, the same one
    // CampaignModel uses when its sort column lies beyond the headers.
    return cellOf(p_campaign, p_type, p_object, p_column).sortKey();
}

// True only where each cell's key would be the object's stored id as a number, so that a caller
// may sort by the ids and make no cells. Only the id columns of the two order types qualify; the
// other types write their ids as texts. The prefix is asked for p_type, so the caller must still
// check that its objects are of that type, as CampaignModel::storedIds does.
bool CellContents::sortsById(const Campaign *p_campaign, ObjectType p_type, int p_column)
{
    const TypeColumns *columns = columnsOf(p_type);
    // The test for 0 or more is needed: -1 means "no such column" in the table and "not sorted" in
    // the model, and without it the two would compare equal and pass for a sort by id.
    return p_campaign && columns && p_column >= 0 && p_column == columns->formattedIdColumn
           && !hasIdPrefix(p_campaign, p_type);
}
