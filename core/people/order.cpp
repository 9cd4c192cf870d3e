/*
 * Gives one series of sales what the shared order model leaves open: an invoice id, its own SQL
 * tables and its record, and word to the campaign when its people change or it is saved. Loading
 * from the database and reading a record take the same path: the base class reads its part first,
 * the invoice id comes with it or right after, and only then are the lines' tax flags settled,
 * because that step needs both the lines and the invoice id. Pricing and sums stay with the lines
 * and the base class.
 */
#include "people/order.h"

#include "campaign/campaign.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "people/discount.h"
#include "storage/campaigntables.h"

#include <QDataStream>

namespace KELVOR {

Order::Order() = default;

Order::Order(unsigned int p_id, Campaign *p_campaign, const QString &p_informations)
    : AbstractOrder(p_id, p_campaign, p_informations)
{
}

bool Order::operator==(const Order &p_other) const
{
    return sameHeading(p_other) && m_invoiceId == p_other.m_invoiceId;
}

// A line counts by its PLU id alone, so one whose PLU has left the campaign still counts. Lines of
// 3 and -1 PLUs give 2.
int Order::getNetNumberOfPLUs() const
{
    return signedCount([](const OrderItem &p_item) { return p_item.isPLU(); });
}

void Order::peopleChanged() const
{
    if (m_campaign)
        m_campaign->orderPeopleChanged(this);
}

void Order::saved() const
{
    if (m_campaign)
        m_campaign->orderSaved(this);
}

bool Order::keepsUnsoundLine(const OrderItem &p_line) const
{
    // A line with a frozen price records a sale, which is never deleted.
    return p_line.getUnitAmount().count() != 0;
}

bool Order::applyDiscount(const Discount &p_discount, const QString &p_password)
{
    return p_discount.applyToOrder(this, p_password);
}

const SqlTable<OrderItem> &Order::itemRows() const
{
    return CampaignTables::orderItems();
}

const SqlTable<OrderItemTaxRate> &Order::rateRows() const
{
    return CampaignTables::orderItemTaxRates();
}

bool Order::insertRow(CampaignDatabase *p_database)
{
    return CampaignTables::orders().insert(p_database, *this);
}

bool Order::updateRow(CampaignDatabase *p_database) const
{
    return CampaignTables::orders().update(p_database, *this, m_id);
}

bool Order::removeRow(CampaignDatabase *p_database) const
{
    return CampaignTables::orders().remove(p_database, m_id);
}

bool Order::loadFromDatabase(uint p_id)
{
    // The lines read may lose their taxes below: one change of the order for the figures.
    const FiguresUpdate update(*this);
    if (!AbstractOrder::loadFromDatabase(p_id))
        return false;
    // Must follow the base read, which brings the lines and the invoice id this step looks at.
    restoreUntaxedLines();
    return true;
}

void Order::restoreUntaxedLines()
{
    if (m_invoiceId != 0)
        return;
    for (uint i = 0; i < getNumberOfItems(); ++i) {
        // The flag is written directly below instead of through setTaxesActivated, which would
        // tell the campaign once for each line.
        OrderItem &line = *itemAt(i);
        // The kind is read in the order PLU, service, product.
        const bool sellsGoods = line.isPLU() || (!line.isService() && line.isProduct());
        // Flags are only switched off here, never on. A service line without rates keeps its flag,
        // since a service may simply have no tax.
        if (sellsGoods && line.getTaxRates().isEmpty())
            line.m_taxesActivated = false;
    }
}

bool Order::selectRow(CampaignDatabase *p_database, uint p_id)
{
    return readAllOrNothing(*this, [&](Order &p_read) {
        return CampaignTables::orders().select(p_database, p_id, p_read) && p_read.selectAddress(p_database);
    });
}

template <class Out> void Order::writeRecordTo(Out &p_stream, const Order &p_order)
{
    // The base record comes first and the invoice id last; readRecordFrom relies on this order.
    p_stream << static_cast<const AbstractOrder &>(p_order) << p_order.m_invoiceId;
}

QDataStream &operator<<(QDataStream &p_stream, const Order &p_order)
{
    Order::writeRecordTo(p_stream, p_order);
    return p_stream;
}

RecordWriter &operator<<(RecordWriter &p_stream, const Order &p_order)
{
    Order::writeRecordTo(p_stream, p_order);
    return p_stream;
}

template <class In> void Order::readRecordFrom(In &p_stream, Order &p_order)
{
    const CampaignObject::FiguresUpdate update(p_order);
    p_stream >> static_cast<AbstractOrder &>(p_order);
    // A record of version 240 has no invoice id: a fresh order keeps 0 and its untaxed goods lines
    // lose their taxes below. After a failed read neither step runs.
    if (p_stream.status() == QDataStream::Ok && p_order.getDataVersion() >= 269)
        p_stream >> p_order.m_invoiceId;
    // Older lines hold no rates at all: the file reader gives them their PLU's.
    if (p_stream.status() == QDataStream::Ok && p_order.getDataVersion() >= 231)
        p_order.restoreUntaxedLines();
}

QDataStream &operator>>(QDataStream &p_stream, Order &p_order)
{
    Order::readRecordFrom(p_stream, p_order);
    return p_stream;
}

RecordReader &operator>>(RecordReader &p_stream, Order &p_order)
{
    Order::readRecordFrom(p_stream, p_order);
    return p_stream;
}

} // namespace KELVOR
