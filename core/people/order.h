#pragma once
#include "kelvor2_export.h"
#include "people/abstractorder.h"

namespace KELVOR {

class RecordReader;
class RecordWriter;

/** One sale (ObjectType Order): a vendor sells PLUs, services and products to a customer on
 *  a date, with an optional invoice number, a delivery address and a whole-order discount.
 *  See `AbstractOrder` for the model and the figures; the second series (`Order2`) shares
 *  them.
 *
 *  Taxes follow the invoice number: the order dialog sells PLUs and products without tax
 *  while an order has none, and such a line is stored without rates. An order without
 *  invoice number reads every PLU or product line stored without rates back with its taxes
 *  off, so that pricing the line again (a quantity changed, another line removed) keeps it
 *  without tax; an invoiced order's lines read back with their taxes on.
 *
 *  Lines added or removed count at once; a line changed in place (through `itemAt` or a
 *  script's line) leaves the caches as they were until `recalculateAmounts()`, which
 *  whoever changes lines so calls before reading figures (`save()` does). The order's customer,
 *  vendor and sales count in the campaign's figures: a change of its people or a save
 *  tells the campaign. */
class KELVOR2_EXPORT Order : public AbstractOrder
{
    Q_OBJECT

public:
    /** Id 0, no campaign, no date and no time: the form the readers fill, which asks the
     *  clock nothing. Otherwise as below. */
    Order();
    /** Empty name, today's date, the time now, not delivered, no invoice, no customer, no
     *  vendor, no discount, no lines, an empty delivery address, no cached sums. */
    Order(unsigned int p_id, Campaign *p_campaign, const QString &p_informations = QString());
    /** Copies every field, the lines as copies, the caches and the address row id included. */
    Order(const Order &p_other) = default;
    /** As the copy; an order of a campaign that gets other people is moved to their orders. */
    Order &operator=(const Order &p_other) = default;

    ObjectType getObjectType() const override { return ObjectType::Order; }

    /** Equal when id, informations, invoice id, customer id, vendor id, time, date and
     *  location are; name, status, address, discount, lines and caches are not compared. */
    bool operator==(const Order &p_other) const;

    /** The invoice id as a number (0 = none). */
    quint32 getInvoiceId() const { return m_invoiceId; }
    /** The rounded quantities of the PLU lines summed as signed numbers: a returned PLU
     *  (negative quantity) counts negatively, and the sum may be below zero. */
    int getNetNumberOfPLUs() const;
    /** The order's row, address and lines as `AbstractOrder` reads them, then the taxes of
     *  the lines as the class comment says. */
    bool loadFromDatabase(uint p_id) override;

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Order &p_order);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Order &p_order);
    friend KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &, const Order &);
    friend KELVOR2_EXPORT RecordReader &operator>>(RecordReader &, Order &);
    /** The record, written to and read from either kind of record stream. */
    template <class Out> static void writeRecordTo(Out &p_stream, const Order &p_object);
    template <class In> static void readRecordFrom(In &p_stream, Order &p_object);

public Q_SLOTS:
    /** The invoice id in decimal ("0" when there is none). */
    QString getFactureId() const { return QString::number(m_invoiceId); }
    void setFacture(uint p_invoiceId) { m_invoiceId = p_invoiceId; }

protected:
    /** A change tells the campaign (`Campaign::orderPeopleChanged`): an order of its list
     *  moves to the new customer's orders at once, and the figures of both customers
     *  follow. The same holds for the vendor. */
    void peopleChanged() const override;
    /** Marks the figures of the customer, the vendor and the campaign's sales stale
     *  (computed again when next read). */
    void saved() const override;
    /** A line with a frozen price (a unit amount other than 0) records a sale: repair keeps
     *  it, and the check still reports it. */
    bool keepsUnsoundLine(const OrderItem &p_line) const override;
    bool applyDiscount(const Discount &p_discount, const QString &p_password) override;
    const SqlTable<OrderItem> &itemRows() const override;
    const SqlTable<OrderItemTaxRate> &rateRows() const override;
    bool insertRow(CampaignDatabase *p_database) override;
    bool updateRow(CampaignDatabase *p_database) const override;
    bool removeRow(CampaignDatabase *p_database) const override;
    bool selectRow(CampaignDatabase *p_database, uint p_id) override;

private:
    /** Without invoice number: the PLU and product lines stored without rates get their
     *  taxes off. */
    void restoreUntaxedLines();

    quint32 m_invoiceId = 0;
};

/** Record: the record of `AbstractOrder`, then quint32 invoice id, read from data version
 *  269 (older records leave it as it was). From data version 231 (records that hold the
 *  lines' rates) the lines' taxes are then restored as the class comment says. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Order &p_order);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &p_stream, const Order &p_order);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Order &p_order);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &p_stream, Order &p_order);

} // namespace KELVOR
