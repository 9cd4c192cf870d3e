#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "campaign/location.h"
#include "campaign/quantity.h"
#include "people/orderitem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <memory>
#include <optional>
#include <vector>

class QDataStream;

namespace KELVOR {

class Campaign;
class CampaignDatabase;
class Customer;
class Discount;
class OrderItemScript;
class PLU;
class Product;
class RecordReader;
class RecordWriter;
class Service;
class Tax;
class Vendor;
struct OrderItemTaxRate;
template <typename Row> class SqlTable;

/** What the two order series share (`Order`, `Order2`): a vendor sells PLUs, services and
 *  products to a customer on a date, with a delivery address and a whole-order discount.
 *  The series differ by their object type, their list in the campaign, their SQL tables,
 *  the invoice number of the first series and what the rest of the campaign counts of
 *  them.
 *
 *  The order holds its lines (`OrderItem`) as values, side by side: a pointer from `itemAt`
 *  stays valid until the order's lines change (a line added or removed, the lines read
 *  again or assigned), and a script's line from `getItem` until that line is removed.
 *  Customer, vendor and discount are held by id and resolved through the campaign at every
 *  call.
 *
 *  Figures: the amount before discount, the costs and the total taxes are sums over the
 *  lines, cached: summed when first read (by the walk of the operation figures when it
 *  passes over the lines first), a sum of 0 kept as any other, and then kept until the
 *  order adds, removes or repairs lines, until `recalculateAmounts()` (after a line changed
 *  in place), or until what they read beside the lines may have changed (Campaign::
 *  getLineSumsResetCount: a price, a tax, the currency's decimals, a change from a
 *  campaign server). Taxes are computed on the line amounts, so a whole-order discount lowers the
 *  amount but not the taxes. `getAmount()` is the stored after-discount amount while a
 *  whole-order discount is set.
 *
 *  Money a customer reads and pays adds up: the amount (before and after discount) and
 *  each tax are rounded once to the decimals of the campaign's currency, halves away from
 *  zero, and the amount with taxes is their sum. So amount + taxes = total on the order,
 *  its invoice, the order dialog, the till, the lists and every sum over orders. The lines
 *  and the costs keep their ten-thousandths; stored data keeps them all.
 *
 *  A line whose PLU, service or product is gone counts with its frozen unit amount and
 *  rates, costs 0 and names no applicable tax; `checkValidity()` reports it. */
class KELVOR2_EXPORT AbstractOrder : public CampaignObject
{
    Q_OBJECT
    // Slots hand out these types; the meta-object needs them complete.
    Q_MOC_INCLUDE("catalogue/plu.h")
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("catalogue/service.h")
    Q_MOC_INCLUDE("catalogue/tax.h")
    Q_MOC_INCLUDE("people/customer.h")
    Q_MOC_INCLUDE("people/discount.h")
    Q_MOC_INCLUDE("people/orderitemscript.h")
    Q_MOC_INCLUDE("people/vendor.h")

public:
    /** The three sums over the lines, as counts of ten-thousandths: the line amounts and
     *  the line costs as they add up, and the taxes as the order charges them (each tax's
     *  share rounded to the currency's decimals, then added). */
    struct LineSums
    {
        qint64 amountBeforeDiscount = 0;
        qint64 taxes = 0;
        qint64 costs = 0;
    };

    /** Copies every field, the lines as copies, the caches and the address row id included;
     *  the assignment then tells the series that the people may have changed. */
    AbstractOrder(const AbstractOrder &p_other);
    AbstractOrder &operator=(const AbstractOrder &p_other);
    ~AbstractOrder() override;

    /** The whole-order discount id (0 = none). */
    quint32 getDiscountId() const { return m_discountId; }
    /** The stored after-discount amount, whether or not a discount is set. */
    Amount getAfterDiscountAmount() const { return m_afterDiscountAmount; }
    /** The amount rounded to the decimals of the campaign's currency (two without a
     *  campaign): how the order rounds its amount and each of its taxes. */
    Amount toCurrency(const Amount &p_amount) const;
    /** Attaches the order and every line. */
    void setCampaign(Campaign *p_campaign) override;
    /** The stored line at that position, changed in place by the caller; null past the end. */
    OrderItem *itemAt(uint p_position) const;

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const AbstractOrder &p_order);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, AbstractOrder &p_order);
    friend KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &, const AbstractOrder &);
    friend KELVOR2_EXPORT RecordReader &operator>>(RecordReader &, AbstractOrder &);
    /** The record, written to and read from either kind of record stream. */
    template <class Out> static void writeRecordTo(Out &p_stream, const AbstractOrder &p_object);
    template <class In> static void readRecordFrom(In &p_stream, AbstractOrder &p_object);

public Q_SLOTS:
    /** Throws CampaignException (with the order's own object type) at the first fault:
     *  id 0, invalid date, invalid time, no campaign, missing customer, missing vendor, a
     *  whole-order discount that names nothing; then line by line: no campaign, missing
     *  PLU, missing service, missing product, a discount that names nothing, a line that
     *  sells nothing ("Item does not reference any PLU or Service"), a frozen rate of a tax
     *  that is gone. */
    void checkValidity() const override;
    /** Invalid date and time become now; a missing customer or vendor becomes the
     *  campaign's first (when it has one). A line without campaign gets the order's; a line
     *  that still fails a line check is removed unless the series keeps it, so a line whose
     *  PLU, service or product exists stays. Id, campaign and a whole-order discount that
     *  names nothing are left as they are. */
    void repairObject() override;
    KELVOR::Customer *getCustomer() const;
    KELVOR::Vendor *getVendor() const;
    QTime getTime() const { return m_time; }
    QDate getDate() const { return m_date; }
    QString getLocation() const { return m_location; }
    const KELVOR::Location *getDeliveryAdress() const { return &m_deliveryAddress; }
    bool isDelivered() const { return m_status == DeliveryStatus::Delivered; }
    KELVOR::DeliveryStatus getStatus() const { return m_status; }
    /** The formatted id. */
    QString getFullName() const override;
    uint getCustomerId() const { return m_customerId; }
    uint getVendorId() const { return m_vendorId; }
    void setCustomer(uint p_id);
    /** A null customer is ignored. */
    void setCustomer(const KELVOR::Customer *p_customer);
    void setVendor(uint p_id);
    /** A null vendor is ignored. */
    void setVendor(const KELVOR::Vendor *p_vendor);
    void setTime(const QTime &p_time) { m_time = p_time; }
    void setDate(const QDate &p_date);
    void setLocation(const QString &p_location) { m_location = p_location; }
    void setDeliveryAdress(const KELVOR::Location &p_address) { m_deliveryAddress = p_address; }
    void setStatus(KELVOR::DeliveryStatus p_status);
    /** Drops the whole-order discount and appends a copy of the line (the caller keeps
     *  its own); a null line changes nothing. */
    void addItem(const KELVOR::OrderItem *p_item);
    /** Drops the whole-order discount and appends a new line of the PLU, priced now. */
    void addItem(const KELVOR::PLU *p_plu, uint p_quantity);
    void addItem(uint p_pluId, uint p_quantity);
    /** The line at that position as scripts call it (`OrderItem::scriptObject`); null past
     *  the end. */
    KELVOR::OrderItemScript *getItem(uint p_position) const;
    /** False, nothing changed, past the end. Otherwise drops the whole-order discount,
     *  removes the line and takes every per-item discount off the remaining lines, which
     *  are priced again. */
    bool removeItem(uint p_position);
    /** Drops the whole-order discount and every line. */
    void removeAllItems();
    uint getNumberOfItems() const { return uint(m_items.size()); }
    // The counts sum signed numbers, so that a returned line (negative quantity) takes
    // away from the others; a count that nets below zero is 0.
    /** Sum of the rounded quantities of the PLU lines. */
    uint getNumberOfPLUs() const;
    /** Sum of the rounded quantities of the service lines. */
    uint getNumberOfServices() const;
    /** Sum of the quantities of the product lines, not rounded. */
    KELVOR::Quantity getNumberOfProducts() const;
    /** 1 per product line plus the rounded quantity of every other line. */
    uint getPartCount() const;
    uint getNumberOfPLUs(uint p_pluId) const;
    uint getNumberOfPLUs(const KELVOR::PLU *p_plu) const;
    uint getNumberOfServices(uint p_serviceId) const;
    uint getNumberOfServices(const KELVOR::Service *p_service) const;
    /** The product's quantity the lines hold, its content of PLUs included. */
    KELVOR::Quantity getQuantityOfProducts(uint p_productId) const;
    KELVOR::Quantity getQuantityOfProducts(const KELVOR::Product *p_product) const;
    uint getNumberOfApplicableTaxes() const;
    /** The taxes the current catalogue entries of the lines name, each once, in the order
     *  met (lines in order, each entry's tax list in its order), then those a line still
     *  charges at its frozen rate that no entry names any more: every tax the order
     *  charges is listed, so the listed taxes add up to getTotalTaxes(). */
    QList<KELVOR::Tax *> getApplicableTaxes() const;
    /** Sum of the lines' amounts of that tax, rounded to the currency's decimals: the
     *  tax as the order charges it; not cached. */
    KELVOR::Amount getTaxAmount(const KELVOR::Tax *p_tax) const;
    /** Sum of the line amounts, rounded to the currency's decimals (cached). */
    KELVOR::Amount getAmountBeforeDiscount() const;
    /** The after-discount amount while a whole-order discount is set, else the sum of the
     *  line amounts; rounded to the currency's decimals. */
    KELVOR::Amount getAmount() const;
    /** Sum of the line costs (cached). */
    KELVOR::Amount getCosts() const;
    /** Sum of the taxes as the order charges them: each tax's share rounded to the
     *  currency's decimals (cached). */
    KELVOR::Amount getTotalTaxes() const;
    /** Amount + total taxes: what the customer owes for the order, and what every sum of
     *  amounts with taxes (customer, vendor, campaign) adds up. */
    KELVOR::Amount getAmountWithTaxes() const;
    KELVOR::Amount getProfit() const;
    /** Profit ÷ amount × 100 in single precision; infinite or not a number when the
     *  amount is 0 (shown "NA"). */
    float getProfitability() const;
    /** Amount − amount before discount: negative for a rebate, 0 without whole-order
     *  discount. */
    KELVOR::Amount getDiscountAmount() const;
    /** Applies the discount through the discount engine (`Discount::applyToOrder` or
     *  `applyToOrder2`, after the series); false, the order unchanged, for a null discount
     *  or one that is refused. */
    bool addDiscount(const KELVOR::Discount *p_discount, const QString &p_password);
    bool addDiscount(const KELVOR::Discount *p_discount);
    /** The same with the campaign's discount of that id; false when there is none. */
    bool addDiscount(uint p_discountId, const QString &p_password);
    bool addDiscount(uint p_discountId);
    bool hasDiscount() const { return m_discountId != 0; }
    /** The campaign's discount with the whole-order discount id; null for none. */
    KELVOR::Discount *getDiscount() const;
    /** Discount id 0 and after-discount amount 0; the lines keep their discounts. */
    void removeWholeOrderDiscount();
    /** Gives the order the whole-order discount that p_authorised carries, as it stands
     *  there (its id and after-discount amount), without the discount's password: it was
     *  given on p_authorised, whose lines this order has taken (a window's working copy).
     *  False, the order unchanged, when p_authorised carries none, the campaign no longer
     *  holds the discount or it has expired since. */
    bool takeWholeOrderDiscount(const AbstractOrder &p_authorised);
    /** Takes what was entered on p_working (a window's working copy of this order, or of a
     *  new one): status, vendor, customer, time, date, location, informations, delivery
     *  address, copies of its lines and its whole-order discount (as
     *  takeWholeOrderDiscount takes it, except that the discount this order was sold with
     *  stays when it has expired since); the id and the series' own fields stay. One
     *  change of the order for every figure made of it. */
    void takeEntriesOf(const AbstractOrder &p_working);
    /** Database campaign: rewrites the order's row, its address and its lines in one
     *  transaction (a failure leaves the stored order whole); otherwise false. Then, in
     *  every storage format, clears the caches, tells the series and announces the
     *  change. */
    bool save() const override;
    /** Writes the address row, the order row and the lines in one transaction: false with
     *  nothing written (and the address row id unchanged) when any of them fails. */
    bool insertIntoDatabase() override;
    /** Fills the order, its address and its lines from the rows; false (the order
     *  unchanged) when there is no such order or a statement fails. */
    bool loadFromDatabase(uint p_id) override;
    /** Deletes the lines, the order row and the address row in one transaction. */
    bool deleteFromDatabase() override;
    /** Clears the three cached sums; the next reads sum the lines again. */
    void recalculateAmounts() const;

protected:
    /** Id 0, no campaign, no date and no time: the form the readers fill, which asks the
     *  clock nothing. */
    AbstractOrder();
    /** Empty name, today's date, the time now, not delivered, no customer, no vendor, no
     *  discount, no lines, an empty delivery address, no cached sums. */
    AbstractOrder(unsigned int p_id, Campaign *p_campaign, const QString &p_informations);

    /** Equal when id, informations, customer id, vendor id, time, date and location are. */
    bool sameHeading(const AbstractOrder &p_other) const;
    /** Sum of the rounded quantities of the lines that p_counts, as a signed number. */
    template <class Counts> int signedCount(Counts p_counts) const;

    // What the series do on their own.
    /** After the customer or vendor id may have changed. */
    virtual void peopleChanged() const {}
    /** After an operation of the order changed its lines or its discount. */
    virtual void linesChanged() const {}
    /** After `save()`, whatever its result. */
    virtual void saved() const {}
    /** True when repair keeps a line that fails a line check. */
    virtual bool keepsUnsoundLine(const OrderItem &) const { return false; }
    /** The discount engine's entry point of the series. */
    virtual bool applyDiscount(const Discount &p_discount, const QString &p_password) = 0;

    // The series' tables; the caller of each holds the transaction.
    virtual const SqlTable<OrderItem> &itemRows() const = 0;
    virtual const SqlTable<OrderItemTaxRate> &rateRows() const = 0;
    virtual bool insertRow(CampaignDatabase *p_database) = 0;
    virtual bool updateRow(CampaignDatabase *p_database) const = 0;
    virtual bool removeRow(CampaignDatabase *p_database) const = 0;
    /** Reads the order's row and its address into the order, both or neither. */
    virtual bool selectRow(CampaignDatabase *p_database, uint p_id) = 0;
    /** Reads the address row the order names; for `selectRow`. */
    bool selectAddress(CampaignDatabase *p_database);

private:
    // The discount engine writes the whole-order discount, the after-discount amount and
    // appends its trigger lines directly.
    friend class Discount;
    // The figures' walk sums the lines it passes over into the cache, once.
    friend class OperationFigures;

    /** Replaces the order's line and rate rows; the caller holds the transaction. */
    bool saveItemRows(CampaignDatabase *p_database) const;
    void dropWholeOrderDiscount();
    /** takeWholeOrderDiscount, which also takes an expired discount when its id is
     *  p_soldWith (0: none). */
    bool takeDiscountOf(const AbstractOrder &p_authorised, quint32 p_soldWith);
    /** The amount of an order whose lines give those sums, rounded as getAmount says. */
    Amount amountFrom(const LineSums &p_sums) const;
    /** Appends a line; the first makes room for a few more at once. */
    void appendItem(OrderItem p_item);
    static constexpr std::size_t FirstLinesRoom = 4;
    /** The first fault of one line, thrown as the order's exception. */
    void checkItem(const OrderItem &p_item) const;
    /** The cached sums, summed over the lines first when they are not kept or were kept
     *  before the campaign's line sums reset count last moved. */
    const LineSums &lineSums() const;
    /** True when the cached sums are kept and current, whatever their values. */
    bool hasLineSums() const;
    /** The sums over the lines, each tax's share rounded once. */
    LineSums sumLines() const;
    /** Keeps the sums a walk over the lines made, and gives the cache. */
    const LineSums &keepLineSums(const LineSums &p_walked) const;
    /** The campaign's line sums reset count; 0 without campaign. */
    quint64 lineSumsCount() const;
    void copyFields(const AbstractOrder &p_other);

    quint32 m_customerId = 0;
    quint32 m_vendorId = 0;
    QTime m_time;
    QDate m_date;
    QString m_location;
    Location m_deliveryAddress;
    DeliveryStatus m_status = DeliveryStatus::NonDelivered;
    quint32 m_discountId = 0;
    Amount m_afterDiscountAmount;
    mutable std::optional<LineSums> m_lineSums;
    /** The reset count at which m_lineSums was made. */
    mutable quint64 m_lineSumsMadeAt = 0;
    std::vector<OrderItem> m_items;
    quint32 m_deliveryAddressRowId = 0;
};

template <class Counts> int AbstractOrder::signedCount(Counts p_counts) const
{
    int count = 0;
    for (const OrderItem &item : m_items) {
        if (p_counts(item))
            count += item.getQuantity().roundToInt();
    }
    return count;
}

/** Record of an order of either series: the common part, qint32 customer id, qint32 vendor
 *  id, QTime, QDate, QString location, qint32 status, qint32 number of lines, the lines,
 *  qint32 whole-order discount id, Amount after-discount amount, Location delivery address.
 *
 *  The reader follows the order's data version and passes it to the lines from 210 on
 *  (older lines read with version 0): the discount from 210, the address from 225; fields
 *  it does not read keep their values. The lines replace the order's and the caches are
 *  cleared; a negative count marks the stream ReadCorruptData, and lines that run past the
 *  data leave the order's lines as they were. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const AbstractOrder &p_order);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &p_stream, const AbstractOrder &p_order);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, AbstractOrder &p_order);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &p_stream, AbstractOrder &p_order);

} // namespace KELVOR
