/*
 * Implements a customer as a thin layer over three helpers: the person details, which hold the
 * first name, category, login and location; the campaign, which supplies sums and lists by
 * customer id; and a cache of four sums. A cached sum is tied to the campaign's figures change
 * count, so an operation that changes does not have to reach the customer itself. Because that
 * count says nothing about which customer the object holds, loading a row or reading a record must
 * drop the cache explicitly. Database writes cover several rows and run inside one transaction.
 */
#include "people/customer.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/objectselection.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "campaign/utilities.h"
#include "catalogue/barcodegenerator.h"
#include "people/customercat.h"
#include "people/donation.h"
#include "people/order.h"
#include "people/payment.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

Customer::Customer() = default;

Customer::Customer(unsigned int p_id, const QString &p_name, const QString &p_firstName,
                   unsigned int p_idCategory, Campaign *p_campaign,
                   const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign)
{
    m_person.firstName = p_firstName;
    m_person.categoryId = p_idCategory;
}

Customer::Customer(const Customer &p_other) = default;

Customer &Customer::operator=(const Customer &p_other) = default;

Customer::~Customer() = default;

bool Customer::operator==(const Customer &p_other) const
{
    return CampaignObject::operator==(p_other) && m_person.firstName == p_other.m_person.firstName
        && m_person.categoryId == p_other.m_person.categoryId;
}

void Customer::setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed)
{
    m_person.setLoginInfos(p_login, p_password, p_hashed);
}

quint32 Customer::customerTypeToInt(CustomerType p_type)
{
    return p_type == CustomerType::Individual ? 0 : 1;
}

Customer::CustomerType Customer::intToCustomerType(quint32 p_type)
{
    // A number outside the two known ones is not kept: 7 reads as Organization and is written back
    // as 1.
    return p_type == 0 ? CustomerType::Individual : CustomerType::Organization;
}

void Customer::checkValidity() const
{
    checkId();
    checkName();
    m_person.checkFirstName(ObjectType::Customer, this);
    // Comes before the category test, which looks the category up in the campaign, so a customer
    // without a campaign is reported for that and not for a missing category.
    checkCampaign();
    if (!getCategory())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Customer Category does not exists"),
                                ObjectType::Customer, this);
}

void Customer::repairObject()
{
    repairName();
    m_person.repairFirstName();
    m_person.repairCategory(m_campaign, ObjectType::CustomerCat);
}

CustomerCat *Customer::getCategory() const
{
    // The cast is not checked at run time; it relies on the lookup being asked for
    // ObjectType::CustomerCat.
    return static_cast<CustomerCat *>(m_person.category(m_campaign, ObjectType::CustomerCat));
}

void Customer::setCategory(const CustomerCat *p_category)
{
    m_person.categoryId = p_category ? p_category->getId() : 0;
}

QString Customer::getFullName() const
{
    return m_person.fullName(m_name);
}

QString Customer::getFormattedId() const
{
    return m_person.formattedId(CampaignObject::getFormattedId());
}

QImage Customer::getBarcode(const QSize &p_size, bool *p_ok) const
{
    return BarcodeGenerator::renderBarcodeOf(*this, p_size, p_ok);
}

uint Customer::getInternalIdCategory() const
{
    return m_person.internalIdCategory(m_campaign, ObjectType::CustomerCat);
}

OperationFigures::CustomerFigures Customer::figures() const
{
    // Without a campaign there are no operations to sum, so default figures are returned.
    return m_campaign ? m_campaign->getOperationFigures().customer(m_id) : OperationFigures::CustomerFigures();
}

quint64 Customer::figuresCount() const
{
    return m_campaign ? m_campaign->getFiguresChangeCount() : 0;
}

Amount Customer::getTotalAmount() const
{
    // The lambda is the fallback for a stale cache. If the sum was stored at count 41, reads at 41
    // return it, and the first read at 42 calls figures() again. The three getters below work the
    // same way, each with its own slot.
    return m_figures.value(TotalAmount, figuresCount(), [this] { return figures().amount; });
}

Amount Customer::getTotalTaxes() const
{
    return m_figures.value(TotalTaxes, figuresCount(), [this] { return figures().taxes; });
}

Amount Customer::getTotalAmountWithTaxes() const
{
    return m_figures.value(TotalAmountWithTaxes, figuresCount(), [this] { return figures().amountWithTaxes; });
}

Amount Customer::getAmountPaid() const
{
    return m_figures.value(AmountPaid, figuresCount(), [this] { return figures().paid; });
}

Amount Customer::getAmountDue() const
{
    // Built from the two cached getters, so it needs no slot of its own. Orders of 120 with taxes
    // and payments of 150 give -30.
    return getTotalAmountWithTaxes() - getAmountPaid();
}

Amount Customer::getTotalDonations() const
{
    return figures().donations;
}

uint Customer::getNumberOfOrders() const
{
    return m_campaign ? m_campaign->getNumberOfOrdersOfCustomer(m_id) : 0u;
}

uint Customer::getNumberOfPayments() const
{
    return m_campaign ? m_campaign->getNumberOfPaymentsOfCustomer(m_id) : 0u;
}

uint Customer::getNumberOfDonations() const
{
    // Counts the list getDonations() builds, so a customer with id 0 or without a campaign gives
    // 0.
    return uint(getDonations().size());
}

QList<Payment *> Customer::getPayments() const
{
    return m_campaign ? m_campaign->getPaymentsOfCustomer(m_id) : QList<Payment *>();
}

QList<Donation *> Customer::getDonations() const
{
    // A donation of a donator holds no customer id and never matches, not even id 0.
    if (!m_campaign || m_id == 0)
        return {};
    return m_campaign->getDonationsOfCustomer(m_id);
}

QList<Order *> Customer::getOrders() const
{
    return m_campaign ? m_campaign->getOrdersOfCustomer(m_id) : QList<Order *>();
}

void Customer::recalculateAmounts() const
{
    const quint64 count = figuresCount();
    // One read of the figures fills all four slots under the same count, so the getters need no
    // further lookup until the count moves.
    const OperationFigures::CustomerFigures now = figures();
    m_figures.set(TotalAmount, now.amount, count);
    m_figures.set(AmountPaid, now.paid, count);
    m_figures.set(TotalTaxes, now.taxes, count);
    m_figures.set(TotalAmountWithTaxes, now.amountWithTaxes, count);
}

bool Customer::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        SqlTransaction transaction(p_database);
        // The chain stops at the first failure, so commit() is reached only after the customer row
        // and the person rows were both updated.
        return CampaignTables::customers().update(p_database, *this, m_id)
            && m_person.updateRows(p_database) && transaction.commit();
    });
}

bool Customer::insertIntoDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // The copy is put back on every failure, a failed commit included, so that nothing
    // insertRows() changed in the person details outlives rows that were not kept.
    const PersonDetails before = m_person;
    if (m_person.insertRows(database) && CampaignTables::customers().insert(database, *this)
        && transaction.commit())
        return true;
    m_person = before;
    return false;
}

bool Customer::loadFromDatabase(uint p_id)
{
    CampaignDatabase *database = this->database();
    const bool loaded = readAllOrNothing(*this, [&](Customer &p_read) {
        return CampaignTables::customers().select(database, p_id, p_read)
            && p_read.m_person.loadRows(database);
    });
    if (loaded)
        m_figures.invalidate();
    return loaded;
}

bool Customer::deleteFromDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // The customer row is removed before its location and login rows; if either step fails,
    // commit() is not called.
    return CampaignTables::customers().remove(database, m_id) && m_person.deleteRows(database)
        && transaction.commit();
}

// One body serves both stream types, which keeps their records field for field the same. Any
// change of order here needs the same change in readRecordFrom().
template <class Out> void Customer::writeRecordTo(Out &p_stream, const Customer &p_customer)
{
    writeCommonRecord(p_stream, p_customer);
    p_customer.m_person.writeHead(p_stream);
    p_customer.m_person.writeTail(p_stream);
    p_stream << qint32(Customer::customerTypeToInt(p_customer.m_customerType))
             << p_customer.m_orgName;
}

QDataStream &operator<<(QDataStream &p_stream, const Customer &p_customer)
{
    Customer::writeRecordTo(p_stream, p_customer);
    return p_stream;
}

RecordWriter &operator<<(RecordWriter &p_stream, const Customer &p_customer)
{
    Customer::writeRecordTo(p_stream, p_customer);
    return p_stream;
}

template <class In> void Customer::readRecordFrom(In &p_stream, Customer &p_customer)
{
    readCommonRecord(p_stream, p_customer);
    p_customer.m_person.readHead(p_stream);
    p_customer.m_person.readTail(p_stream);
    // Set before the version test, so that an older record read into a customer of type
    // Organization does not leave that type standing.
    p_customer.m_customerType = Customer::CustomerType::Individual;
    if (p_customer.getDataVersion() >= 226) {
        // The type is read as a qint32, the width the writer uses, and only then turned into the
        // enum.
        qint32 type = 0;
        p_stream >> type >> p_customer.m_orgName;
        p_customer.m_customerType = Customer::intToCustomerType(quint32(type));
    }
    // The record may bring a different id, and the sums cached for the old one would still match
    // the campaign's count.
    p_customer.m_figures.invalidate();
}

QDataStream &operator>>(QDataStream &p_stream, Customer &p_customer)
{
    Customer::readRecordFrom(p_stream, p_customer);
    return p_stream;
}

RecordReader &operator>>(RecordReader &p_stream, Customer &p_customer)
{
    Customer::readRecordFrom(p_stream, p_customer);
    return p_stream;
}

} // namespace KELVOR
