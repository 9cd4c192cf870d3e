#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"

#include <QDate>
#include <array>
#include <memory>

class QDataStream;

namespace KELVOR {

class AbstractDataContainer;
class RecordReader;
class RecordWriter;

/** A closed accounting period (ObjectType TimePeriod): the operations of the campaign from
 *  its start date to its end date, moved out of the live campaign when the period was
 *  closed, with copies of the catalogue and the people as they were then, kept in a
 *  campaign of its own in memory, and the money totals frozen at closing.
 *
 *  The period's id is the number of periods closed before it. Its campaign is owned by the
 *  period; destroying the period destroys every object it holds. The frozen totals never
 *  change. In a database campaign a period is one TTimePeriod row whose Data column holds
 *  the record below; the row is written once and never deleted. */
class KELVOR2_EXPORT TimePeriod : public CampaignObject
{
public:
    /** The operation types a period takes out of the live campaign, in the order closing
     *  moves them. */
    static const std::array<ObjectType, 7> OWNED_OBJECTS;
    static bool isOwnedObject(ObjectType p_type);

    /** Id 0, no campaign, null dates, zero totals, an empty period campaign: the form the
     *  readers fill. */
    TimePeriod();
    /** Closes a period: moves every operation of p_container (the live campaign's) into the
     *  period campaign, copies the catalogue and the people, gives the period campaign the
     *  currency of p_campaign and freezes the totals. Nothing is checked here. */
    TimePeriod(uint p_id, const QString &p_name, Campaign *p_campaign,
               AbstractDataContainer *p_container, const QDate &p_start, const QDate &p_end);
    ~TimePeriod() override;

    ObjectType getObjectType() const override { return ObjectType::TimePeriod; }
    /** Checks nothing and never throws. */
    void checkValidity() const override {}
    void repairObject() override {}
    /** Position among the campaign's periods by id; -1 (all bits) when absent. */
    uint getInternalId() const override;
    QString getFullName() const override { return m_name; }
    QString getFormattedId() const override { return QString::number(m_id); }

    QDate getStartDate() const { return m_start; }
    QDate getEndDate() const { return m_end; }
    Amount getTotalGrossSales() const { return m_totals.grossSales; }
    Amount getTotalSalesTax() const { return m_totals.salesTax; }
    Amount getTotalDonations() const { return m_totals.donations; }
    Amount getTotalDeliveryCosts() const { return m_totals.deliveryCosts; }
    Amount getTotalServicesCosts() const { return m_totals.servicesCosts; }
    Amount getTotalAmountPaid() const { return m_totals.amountPaid; }
    Amount getTotalVendorPay() const { return m_totals.vendorPay; }
    Amount getTotalCashAdjustments() const { return m_totals.cashAdjustments; }
    /** The frozen expenses of the type, with the vendor pay for type 0; 0 for no type. */
    Amount getExpensesOfType(ExpenseType p_type) const;

    Amount getTotalAmountDue() const;
    Amount getCostOfGoodsSold() const;
    Amount getTotalRevenue() const;
    Amount getGrossProfit() const;
    /** In percent; 0 without revenue. */
    float getGrossMargin() const;
    Amount getTotalOperatingExpenses() const;
    Amount getOperatingIncome() const;
    /** In percent; 0 without revenue. */
    float getOperatingMargin() const;
    /** A fraction (0.5 when half is paid); 0 without gross sales. */
    float getPercentagePaid() const;

    /** The period's own campaign, owned by the period. */
    Campaign *getCampaignForTimePeriod() const { return m_periodCampaign.get(); }
    CampaignObject *getObject(ObjectType p_type, uint p_position) const;
    unsigned int getNumberOfObjects(ObjectType p_type) const;
    /** The default units of the live campaign's container. */
    int getNumberOfDefaultUnits() const;
    /** Appends the object to the period campaign's list, which owns it from then on: no
     *  id, statement, signal or modified flag. False (the caller keeps it) for a type no
     *  list holds. */
    bool addObject(ObjectType p_type, CampaignObject *p_object);

    /** Database campaign: rewrites the Data column of the period's row. False for other
     *  campaigns; the change is announced in every case. */
    bool save() const override;
    /** Writes the period's row and deletes the rows of the operations it took from the
     *  live campaign, in one transaction: false with the database unchanged otherwise. */
    bool insertIntoDatabase() override;
    /** False, the period unchanged, when the row is missing or its record is not whole. */
    bool loadFromDatabase(uint p_id) override;
    /** A closed period's row is never deleted: always false. */
    bool deleteFromDatabase() override { return false; }

    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const TimePeriod &p_period);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, TimePeriod &p_period);
    friend KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &, const TimePeriod &);
    friend KELVOR2_EXPORT RecordReader &operator>>(RecordReader &, TimePeriod &);
    /** The record, written to and read from either kind of record stream. */
    template <class Out> static void writeRecordTo(Out &p_stream, const TimePeriod &p_object);
    template <class In> static void readRecordFrom(In &p_stream, TimePeriod &p_object);
    // The description of its SQL row writes and reads the record.
    friend class CampaignTables;

private:
    struct Totals
    {
        Amount grossSales;
        Amount salesTax;
        Amount donations;
        Amount deliveryCosts;
        Amount servicesCosts;
        Amount amountPaid;
        Amount vendorPay;
        Amount cashAdjustments;
        std::array<Amount, 4> expenses;
    };

    void fillPeriod(AbstractDataContainer *p_container);
    /** p_lastOrderDate: the latest date of the period's orders, invalid when none has one. */
    void freezeTotals(const QDate &p_lastOrderDate);
    /** Reads the object lists of the record into the period campaign; the stream's status
     *  tells whether they were whole. */
    template <class In> void fillFromStream(In &p_stream);
    QByteArray record() const;

    QDate m_start;
    QDate m_end;
    Totals m_totals;
    std::unique_ptr<Campaign> m_periodCampaign;
    bool m_recordWhole = true;
};

/** Record: QDate start, QDate end, the Amounts gross sales, sales tax, donations, delivery
 *  costs, services costs, amount paid, vendor pay, cash adjustments (from data version 261
 *  on), qint32 id, QString name, QString informations, qint32 count of expense totals (4)
 *  and the Amounts, then 22 object lists, each a qint32 count and the records: customers,
 *  vendors, products, PLUs, customer, vendor, product and PLU categories, discounts, orders,
 *  payments, payment modes, suppliers, taxes, deliveries, stock adjustments, cash
 *  adjustments, units (ids below 1000 only), services, donations, donators, expenses. A
 *  record of version 260 or older gets its cash adjustments total from its adjustments. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const TimePeriod &p_period);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &p_stream, const TimePeriod &p_period);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, TimePeriod &p_period);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &p_stream, TimePeriod &p_period);

} // namespace KELVOR
