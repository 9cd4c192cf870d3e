/*
 * Closes a stretch of a campaign into a private campaign of its own: master data is copied,
 * operations are moved out of the open campaign's container, and the totals are then frozen. The
 * financial getters work from those frozen totals alone, while object access goes to the private
 * campaign. The whole period travels as one record, written and read by a pair of templates that
 * serve two kinds of stream and must keep the same field order. Storing a new period also deletes
 * the rows of the operations it took over.
 */
#include "catalogue/timeperiod.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/countedlist.h"
#include "campaign/objectclasses.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QDataStream>

namespace KELVOR {

namespace {

// The object lists of the record, in their order.
constexpr ObjectType recordLists[] = {
    ObjectType::Customer,     ObjectType::Vendor,          ObjectType::Product,
    ObjectType::PLU,          ObjectType::CustomerCat,     ObjectType::VendorCat,
    ObjectType::ProductCat,   ObjectType::PLUCat,          ObjectType::Discount,
    ObjectType::Order,        ObjectType::Payment,         ObjectType::PaymentMode,
    ObjectType::Supplier,     ObjectType::Tax,             ObjectType::Delivery,
    ObjectType::StockAdjustment, ObjectType::CashAdjustment, ObjectType::Unit,
    ObjectType::Service,      ObjectType::Donation,        ObjectType::Donator,
    ObjectType::Expense};

// The master data a period keeps a copy of, in the order closing copies them.
constexpr ObjectType copiedTypes[] = {
    ObjectType::Customer,   ObjectType::Vendor,   ObjectType::Product, ObjectType::CustomerCat,
    ObjectType::VendorCat,  ObjectType::ProductCat, ObjectType::PaymentMode, ObjectType::Supplier,
    ObjectType::Tax,        ObjectType::PLU,      ObjectType::PLUCat,  ObjectType::Unit,
    ObjectType::Discount,   ObjectType::Service,  ObjectType::Donator};

// The campaign's own units are written; the default ones every campaign makes are not.
bool isWritten(const CampaignObject &p_object)
{
    // Units from `FirstDefaultUnitId` up are the default ones. Closing and writing share this
    // test, so a default unit is neither copied nor recorded beside the one the private campaign
    // makes itself.
    return p_object.getObjectType() != ObjectType::Unit || p_object.getId() < Unit::FirstDefaultUnitId;
}

} // namespace

// These types are moved, those in `copiedTypes` are copied, and no type is in both. A type added
// here must also be in `recordLists`: `insertIntoDatabase` deletes the rows of these objects, and
// the record is what keeps them.
const std::array<ObjectType, 7> TimePeriod::OWNED_OBJECTS = {
    ObjectType::Order,          ObjectType::Delivery, ObjectType::Payment, ObjectType::StockAdjustment,
    ObjectType::CashAdjustment, ObjectType::Expense,  ObjectType::Donation};

bool TimePeriod::isOwnedObject(ObjectType p_type)
{
    return std::find(OWNED_OBJECTS.begin(), OWNED_OBJECTS.end(), p_type) != OWNED_OBJECTS.end();
}

// Even an empty period has a private campaign, because the methods below use it without a null
// test.
TimePeriod::TimePeriod() : m_periodCampaign(std::make_unique<Campaign>(QString())) {}

// Constructing a period with a container changes that container: its operations move into the new
// period.
TimePeriod::TimePeriod(uint p_id, const QString &p_name, Campaign *p_campaign,
                       AbstractDataContainer *p_container, const QDate &p_start, const QDate &p_end)
    : CampaignObject(p_id, p_name, QString(), p_campaign),
      m_start(p_start),
      m_end(p_end),
      m_periodCampaign(std::make_unique<Campaign>(QString()))
{
    if (p_campaign)
        m_periodCampaign->setCurrency(p_campaign->getCurrency());
    // Comes last, since the totals are frozen inside it and the currency has to be in place by
    // then.
    fillPeriod(p_container);
}

TimePeriod::~TimePeriod() = default;

// The order of the steps counts: master data, then the empty figures, then the operations, then
// the totals. Without a container the period stays empty and its totals are not computed.
void TimePeriod::fillPeriod(AbstractDataContainer *p_container)
{
    if (!p_container)
        return;
    for (const ObjectType type : copiedTypes) {
        for (const CampaignObject *object : p_container->getObjectList(type)) {
            // The period campaign has default units of its own, as a reader's has.
            if (!isWritten(*object))
                continue;
            // On success the container owns the copy, hence the release; a copy that is refused is
            // destroyed with the unique_ptr.
            if (std::unique_ptr<CampaignObject> copy = copyObject(*object, m_periodCampaign.get());
                copy && addObject(type, copy.get()))
                copy.release();
        }
    }
    // With the catalogue in place the period's figures start empty, and each operation is
    // added to them as it moves in, while it is at hand: freezing the totals walks nothing.
    m_periodCampaign->getOperationFigures();
    AbstractDataContainer *container = m_periodCampaign->m_container.get();
    // The latest order date, noted on the way; an invalid date sorts before every valid one.
    QDate lastOrderDate;
    // Each list moves whole, its indexes with it.
    for (const ObjectType type : OWNED_OBJECTS) {
        // The callback runs on the operations as they move and points each at the private
        // campaign, so that it no longer refers to the open one.
        container->takeOverObjects(type, *p_container, [&](CampaignObject &p_operation) {
            p_operation.setCampaign(m_periodCampaign.get());
            if (type == ObjectType::Order)
                lastOrderDate = std::max(lastOrderDate, static_cast<const Order &>(p_operation).getDate());
        });
    }
    freezeTotals(lastOrderDate);
}

// Computes the totals once from the private campaign. Pairs of invalid dates ask for the whole
// period, without a bound on either side.
void TimePeriod::freezeTotals(const QDate &p_lastOrderDate)
{
    Campaign &period = *m_periodCampaign;
    m_totals = Totals();
    m_totals.grossSales = period.getTotalGrossSales(QDate(), QDate(), true);
    // Goes through the period's own copies of the taxes, so they must have been copied before this
    // runs.
    for (unsigned int i = 0; i < period.getNumberOfTaxes(); ++i)
        m_totals.salesTax += period.getTax(i)->getTotalAmount();
    m_totals.donations = period.getTotalDonations(QDate(), QDate(), true);
    m_totals.deliveryCosts = period.getTotalDeliveryCosts(QDate(), QDate(), true);
    // Services count up to today. The figures of the whole period serve unless an order
    // lies beyond, which spares a second walk of the operations.
    const QDate today = QDate::currentDate();
    // With a latest order dated tomorrow the services are counted up to today. With one dated
    // today or earlier, or with no order at all, the bound stays invalid and the figures of the
    // whole period are used.
    const QDate servicesTo = p_lastOrderDate > today ? today : QDate();
    m_totals.servicesCosts = period.getTotalServicesCosts(QDate(), servicesTo, true);
    m_totals.amountPaid = period.getTotalAmountPaid(QDate(), QDate(), true);
    m_totals.vendorPay = period.getTotalVendorPay(true);
    for (unsigned int i = 0; i < period.getNumberOfExpenses(); ++i) {
        const Expense *expense = period.getExpense(i);
        // The kind serves as index into the totals; an expense of a kind outside the array is left
        // out of them.
        const int type = int(expense->getType());
        if (type >= 0 && type < int(m_totals.expenses.size()))
            m_totals.expenses[size_t(type)] += expense->getAmount();
    }
    m_totals.cashAdjustments = period.getTotalCashAdjustments(QDate(), QDate(), true);
    period.recalculateAmounts();
}

// The result is the position among the campaign's previous periods, not an id. Without a campaign,
// or when the period is not in its list, it is uint(-1), the largest uint, so test for that before
// using it as an index.
uint TimePeriod::getInternalId() const
{
    for (unsigned int i = 0; m_campaign && i < m_campaign->getNumberOfPreviousPeriods(); ++i) {
        if (m_campaign->getPreviousPeriod(i)->getId() == m_id)
            return i;
    }
    return uint(-1);
}

Amount TimePeriod::getExpensesOfType(ExpenseType p_type) const
{
    const int type = int(p_type);
    if (type < 0 || type >= int(m_totals.expenses.size()))
        return Amount();
    // Vendor pay is kept apart in the totals and joins this kind only here: 300 of expenses in
    // slot 0 and 200 of vendor pay give 500.
    if (p_type == ExpenseType::SellingGeneralAdministrative)
        return m_totals.expenses[0] + m_totals.vendorPay;
    return m_totals.expenses[size_t(type)];
}

Amount TimePeriod::getTotalAmountDue() const
{
    // Negative when more was paid than sold.
    return m_totals.grossSales - m_totals.amountPaid;
}

Amount TimePeriod::getCostOfGoodsSold() const
{
    return m_totals.deliveryCosts + m_totals.servicesCosts;
}

Amount TimePeriod::getTotalRevenue() const
{
    // As the amount due is sales less payments, this comes down to payments plus donations less
    // tax. Sales of 115 with 15 of tax, 80 paid and 10 of donations leave 35 due: 125 - 50 = 75.
    return (m_totals.grossSales + m_totals.donations) - (m_totals.salesTax + getTotalAmountDue());
}

Amount TimePeriod::getGrossProfit() const
{
    return getTotalRevenue() - getCostOfGoodsSold();
}

float TimePeriod::getGrossMargin() const
{
    const float revenue = getTotalRevenue().toFloat();
    // In percent, with 0 standing in for a division by zero revenue: a revenue of 75 with goods
    // costing 30 leaves 45, a margin of 60.
    return revenue == 0.0f ? 0.0f : float(getGrossProfit().toFloat() / revenue * 100.0);
}

Amount TimePeriod::getTotalOperatingExpenses() const
{
    // Vendor pay is already inside the first term and must not be added again.
    return getExpensesOfType(ExpenseType::SellingGeneralAdministrative)
        + getExpensesOfType(ExpenseType::ResearchDevelopment)
        + getExpensesOfType(ExpenseType::Extraordinary) + getExpensesOfType(ExpenseType::Other);
}

Amount TimePeriod::getOperatingIncome() const
{
    // Cash adjustments enter here and not in the gross profit, so they move the operating margin
    // but leave the gross margin alone: 45 + 5 - 20 = 30.
    return (getGrossProfit() + m_totals.cashAdjustments) - getTotalOperatingExpenses();
}

float TimePeriod::getOperatingMargin() const
{
    const float revenue = getTotalRevenue().toFloat();
    return revenue == 0.0f ? 0.0f : float(getOperatingIncome().toFloat() / revenue * 100.0);
}

float TimePeriod::getPercentagePaid() const
{
    // Division by a zero amount gives 0.
    return (m_totals.amountPaid / m_totals.grossSales).toFloat();
}

CampaignObject *TimePeriod::getObject(ObjectType p_type, uint p_position) const
{
    // The object belongs to the private campaign and lives no longer than the period does.
    return m_periodCampaign->getObject(p_type, p_position, TypeID::ByPosition);
}

unsigned int TimePeriod::getNumberOfObjects(ObjectType p_type) const
{
    return m_periodCampaign->getNumberOfObjects(p_type);
}

int TimePeriod::getNumberOfDefaultUnits() const
{
    // Asks the campaign that holds the period, not the private one.
    return m_campaign && m_campaign->m_container ? m_campaign->m_container->getNumberOfDefaultUnits() : 0;
}

// True means the container has taken the object over; on false it still belongs to the caller, who
// has to delete it.
bool TimePeriod::addObject(ObjectType p_type, CampaignObject *p_object)
{
    AbstractDataContainer *container = m_periodCampaign->m_container.get();
    return p_object && container && container->restoreObject(p_type, p_object);
}

QByteArray TimePeriod::record() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes the byte layout whatever Qt the program is built with. From stream version 4.6 on,
    // QDataStream by default writes a float in 64 bits, where the records here expect 32.
    out.setVersion(QDataStream::Qt_4_5);
    out << *this;
    return bytes;
}

bool TimePeriod::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        return CampaignTables::timePeriods().update(p_database, *this, m_id);
    });
}

bool TimePeriod::insertIntoDatabase()
{
    CampaignDatabase *db = database();
    // Covers the insert and the deletes together: the commit is reached only when the record is
    // stored and every operation's rows are gone.
    SqlTransaction transaction(db);
    if (!CampaignTables::timePeriods().insert(db, *this))
        return false;
    // The operations now live in the period's record: their own rows go, so that the
    // campaign does not load them a second time.
    for (const ObjectType type : OWNED_OBJECTS) {
        for (unsigned int i = 0; i < getNumberOfObjects(type); ++i) {
            CampaignObject *object = getObject(type, i);
            // The object is lent to the holding campaign for the delete alone. It goes back before
            // the result is tested, so a failure does not leave it pointing at the wrong campaign.
            object->setCampaign(m_campaign);
            const bool deleted = object->deleteFromDatabase();
            object->setCampaign(m_periodCampaign.get());
            if (!deleted)
                return false;
        }
    }
    return transaction.commit();
}

bool TimePeriod::loadFromDatabase(uint p_id)
{
    // Reads into a separate period, so that a failed or incomplete read leaves this one untouched.
    TimePeriod read;
    read.m_campaign = m_campaign;
    // Has to be set before the select, because the record's layout depends on the data version.
    read.m_dataVersion = m_dataVersion;
    if (!CampaignTables::timePeriods().select(database(), p_id, read) || !read.m_recordWhole)
        return false;
    m_id = read.m_id;
    m_name = read.m_name;
    m_informations = read.m_informations;
    m_start = read.m_start;
    m_end = read.m_end;
    m_totals = read.m_totals;
    // Only the pointer moves. The private campaign keeps its address, so the objects that refer to
    // it remain valid.
    m_periodCampaign = std::move(read.m_periodCampaign);
    return true;
}

// Adds to the private campaign without clearing it, so it expects a fresh period, such as
// `loadFromDatabase` supplies. On an error the objects already added stay, and the caller must
// look at the stream's status.
template <class In> void TimePeriod::fillFromStream(In &p_stream)
{
    for (const ObjectType type : recordLists) {
        qint64 count = 0;
        if (!readListCount(p_stream, count))
            return;
        // The reservation is bounded by the data at hand, at one object per 16 bytes: a count of
        // 1000000 with 1600 bytes left reserves room for 100.
        if (AbstractDataContainer *container = m_periodCampaign->m_container.get())
            container->reserveObjects(type, qMin(count, bytesLeftIn(p_stream) / 16));
        for (qint64 i = 0; i < count; ++i) {
            std::unique_ptr<CampaignObject> object;
            const bool known = visitClassOf(type, [&]<class T>() {
                auto read = std::make_unique<T>();
                // The object's own reader picks its fields by this version, so it must be known
                // before the object is read.
                read->setDataVersion(m_dataVersion);
                p_stream >> *read;
                object = std::move(read);
            });
            // A list of a kind this build cannot read is no record it wrote.
            if (!known || p_stream.status() != QDataStream::Ok) {
                p_stream.setStatus(QDataStream::ReadCorruptData);
                return;
            }
            // An object the container refuses is dropped here; its bytes are already consumed, so
            // the next one is still read from the right place.
            object->setCampaign(m_periodCampaign.get());
            if (addObject(type, object.get()))
                object.release();
        }
    }
}

template <class Out> void TimePeriod::writeRecordTo(Out &p_stream, const TimePeriod &p_period)
{
    const TimePeriod::Totals &totals = p_period.m_totals;
    // The order is the file format: `readRecordFrom` takes the fields back in the same sequence.
    // The number of expense kinds goes before their amounts, so a reader can step over kinds it
    // does not hold.
    p_stream << p_period.m_start << p_period.m_end << totals.grossSales << totals.salesTax
             << totals.donations << totals.deliveryCosts << totals.servicesCosts
             << totals.amountPaid << totals.vendorPay << totals.cashAdjustments
             << qint32(p_period.m_id) << p_period.m_name << p_period.m_informations
             << qint32(totals.expenses.size());
    for (const Amount &expenses : totals.expenses)
        p_stream << expenses;
    for (const ObjectType type : recordLists) {
        // Gathered first because the count precedes the objects and must leave out the default
        // units: of 12 units, 10 of them default, the record says 2.
        QList<const CampaignObject *> written;
        for (unsigned int i = 0; i < p_period.getNumberOfObjects(type); ++i) {
            const CampaignObject *object = p_period.getObject(type, i);
            if (isWritten(*object))
                written.append(object);
        }
        p_stream << qint32(written.size());
        for (const CampaignObject *object : written) {
            visitClassOf(type, [&]<class T>() { p_stream << static_cast<const T &>(*object); });
        }
    }
}

QDataStream &operator<<(QDataStream &p_stream, const TimePeriod &p_period)
{
    TimePeriod::writeRecordTo(p_stream, p_period);
    return p_stream;
}

RecordWriter &operator<<(RecordWriter &p_stream, const TimePeriod &p_period)
{
    TimePeriod::writeRecordTo(p_stream, p_period);
    return p_stream;
}

template <class In> void TimePeriod::readRecordFrom(In &p_stream, TimePeriod &p_period)
{
    TimePeriod::Totals &totals = p_period.m_totals;
    p_stream >> p_period.m_start >> p_period.m_end >> totals.grossSales >> totals.salesTax
        >> totals.donations >> totals.deliveryCosts >> totals.servicesCosts >> totals.amountPaid
        >> totals.vendorPay;
    // Records up to version 260 lack this field; reading it there would shift everything after it.
    if (p_period.m_dataVersion > 260)
        p_stream >> totals.cashAdjustments;
    qint32 id = 0;
    qint64 count = 0;
    p_stream >> id >> p_period.m_name >> p_period.m_informations;
    // Ids are written as signed 32 bits; going back through quint32 restores large ones:
    // 3000000000 is stored as -1294967296 and returns as 3000000000.
    p_period.m_id = quint32(id);
    if (!readListCount(p_stream, count))
        return;
    for (qint64 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i) {
        Amount expenses;
        p_stream >> expenses;
        // Only four kinds exist; values beyond them are read and dropped.
        if (i < qint64(totals.expenses.size()))
            totals.expenses[size_t(i)] = expenses;
    }
    // Stops before the object lists, whose start is no longer known after a failed read.
    if (p_stream.status() != QDataStream::Ok)
        return;
    p_period.fillFromStream(p_stream);
    // For the older records the total is worked out from the adjustments themselves, which is
    // possible only now that the lists are loaded.
    if (p_period.m_dataVersion <= 260)
        totals.cashAdjustments = p_period.m_periodCampaign->getTotalCashAdjustments(QDate(), QDate(), true);
    // The period's own totals came with the record; its campaign's follow at first use.
    p_period.m_periodCampaign->leaveTotalsToFirstUse();
}

QDataStream &operator>>(QDataStream &p_stream, TimePeriod &p_period)
{
    TimePeriod::readRecordFrom(p_stream, p_period);
    return p_stream;
}

RecordReader &operator>>(RecordReader &p_stream, TimePeriod &p_period)
{
    TimePeriod::readRecordFrom(p_stream, p_period);
    return p_stream;
}

} // namespace KELVOR
