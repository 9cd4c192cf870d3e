/*
 * Models money received from a customer, tied to that customer by id alone, so each lookup goes
 * through the campaign. Assignment and setCustomer tell the campaign when the customer changes,
 * whereas the record readers fill the fields directly and tell it nothing. save asks the campaign
 * to admit the payment before it touches the database, and afterwards has the campaign refresh
 * what depends on it. The stream operators share one template per direction, so both kinds of
 * stream carry the same record.
 */
#include "people/payment.h"

#include "campaign/campaign.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "people/customer.h"
#include "storage/campaigntables.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

Payment::Payment() : MoneyMovement(QDate()) {}

Payment::Payment(unsigned int p_id, unsigned int p_customerId, unsigned int p_paymentModeId,
                 const Amount &p_amount, Campaign *p_campaign, const QDate &p_date,
                 const QString &p_informations)
    : MoneyMovement(p_id, p_informations, p_campaign, p_amount, p_date, nullptr),
      m_customerId(p_customerId)
{
    // The base constructor call passes no mode id, so the mode, an inherited field, is set here.
    setPaymentMode(p_paymentModeId);
}

Payment &Payment::operator=(const Payment &p_other)
{
    if (this != &p_other) {
        // A named local lives until the end of the block, so it spans both the base copy and the
        // change of customer. An unnamed temporary would be gone before any field changed.
        const FiguresUpdate update(*this);
        MoneyMovement::operator=(p_other);
        // Goes through setCustomer rather than a plain assignment so that the campaign hears of
        // the move. It uses m_campaign as the base assignment left it.
        setCustomer(p_other.m_customerId);
    }
    return *this;
}

bool Payment::operator==(const Payment &p_other) const
{
    return CampaignObject::operator==(p_other) && m_customerId == p_other.m_customerId
        && m_paymentModeId == p_other.m_paymentModeId && m_amount == p_other.m_amount;
}

void Payment::checkValidity() const
{
    checkId();
    checkAmount(m_amount);
    checkDate(m_date);
    checkCampaign();
    // Has to follow checkCampaign: without a campaign getCustomer gives null, and the fault would
    // be reported as a missing customer.
    checkReference(getCustomer(), QT_TRANSLATE_NOOP("QObject", "Customer does not exists"));
    checkPaymentMode();
}

void Payment::repairObject()
{
    const FiguresUpdate update(*this);
    MoneyMovement::repairObject();
    // Only an exact zero is replaced; a negative amount stays as it is, in line with
    // checkValidity.
    if (m_amount == Amount())
        m_amount = Amount(1);
    repairReference(ObjectType::Customer, m_customerId);
}

QString Payment::withoutCustomerText()
{
    return QCoreApplication::translate("KELVOR::Payment",
                                       "The payment names no customer of the campaign (a payment is money a customer "
                                       "paid); nothing was changed.");
}

Customer *Payment::getCustomer() const
{
    return m_campaign ? m_campaign->getCustomer(m_customerId, TypeID::ById) : nullptr;
}

void Payment::setCustomer(uint p_customerId)
{
    // An unchanged id ends here, so the campaign is not told of a move that did not happen, for
    // example when operator= copies a payment of the same customer.
    if (m_customerId == p_customerId)
        return;
    // Created before the id changes and destroyed after. In a move from customer 3 to customer 5
    // it starts while the payment still names 3 and ends when it names 5.
    const FiguresUpdate update(*this);
    m_customerId = p_customerId;
    // The id is already the new one at this point, so the campaign sees the new customer when it
    // asks the payment.
    if (m_campaign)
        m_campaign->paymentCustomerChanged(this);
}

void Payment::setCustomer(const Customer *p_customer)
{
    setCustomer(p_customer ? p_customer->getId() : 0u);
}

bool Payment::save() const
{
    // Refused before it reaches any storage, in the words a campaign server uses; the
    // window that changed it takes it back.
    if (m_campaign && !m_campaign->admitsPayment(*this))
        return false;
    // A false value does not stop the method: the campaign is still told and the change announced.
    // The caller therefore cannot tell a refused payment from an accepted one in a file campaign
    // by the result alone.
    const bool stored = isStoredInDatabase()
                     && CampaignTables::payments().update(database(), *this, m_id);
    // The customers' amounts paid are cached: they are summed again now that the payment
    // changed.
    if (m_campaign)
        m_campaign->paymentSaved(this);
    notifyModified();
    return stored;
}

bool Payment::insertIntoDatabase()
{
    return CampaignTables::payments().insert(database(), *this);
}

bool Payment::loadFromDatabase(uint p_id)
{
    return CampaignTables::payments().select(database(), p_id, *this);
}

bool Payment::deleteFromDatabase()
{
    return CampaignTables::payments().remove(database(), m_id);
}

// The template body is in this source file, so an operator for a further stream type has to be
// defined here too.
template <class Out> void Payment::writeRecordTo(Out &p_stream, const Payment &p_payment)
{
    writeCommonRecord(p_stream, p_payment);
    // Ids are unsigned in memory but signed in the record. The cast back in readRecordFrom
    // restores them: 4294967295 is written as -1 and read as 4294967295 again.
    p_stream << qint32(p_payment.m_customerId) << qint32(p_payment.m_paymentModeId)
             << p_payment.m_amount << p_payment.m_date;
}

QDataStream &operator<<(QDataStream &p_stream, const Payment &p_payment)
{
    Payment::writeRecordTo(p_stream, p_payment);
    return p_stream;
}

RecordWriter &operator<<(RecordWriter &p_stream, const Payment &p_payment)
{
    Payment::writeRecordTo(p_stream, p_payment);
    return p_stream;
}

template <class In> void Payment::readRecordFrom(In &p_stream, Payment &p_payment)
{
    readCommonRecord(p_stream, p_payment);
    qint32 customerId = 0;
    qint32 paymentModeId = 0;
    p_stream >> customerId >> paymentModeId;
    p_payment.m_customerId = quint32(customerId);
    p_payment.m_paymentModeId = quint32(paymentModeId);
    p_payment.m_amount = Payment::readAmountSince202(p_stream, p_payment.getDataVersion());
    // A record of version 224 holds no date, and trying to read one would consume bytes of
    // whatever follows it in the stream.
    if (p_payment.getDataVersion() >= 225)
        p_stream >> p_payment.m_date;
    else
        p_payment.m_date = QDate::currentDate();
}

QDataStream &operator>>(QDataStream &p_stream, Payment &p_payment)
{
    Payment::readRecordFrom(p_stream, p_payment);
    return p_stream;
}

RecordReader &operator>>(RecordReader &p_stream, Payment &p_payment)
{
    Payment::readRecordFrom(p_stream, p_payment);
    return p_stream;
}

} // namespace KELVOR
