#pragma once
#include "kelvor2_export.h"
#include "people/moneymovement.h"

class QDataStream;

namespace KELVOR {

class Customer;
class RecordReader;
class RecordWriter;

/** Money received from a customer (ObjectType Payment): an amount paid by one payment mode
 *  on a date. Payments are not tied to orders: the customer's amount due is the total of
 *  its orders with taxes minus the total of its payments.
 *
 *  The customer is stored by id and looked up at every call. In a database campaign a
 *  payment is a TPayment row. */
class KELVOR2_EXPORT Payment : public MoneyMovement
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/customer.h")

public:
    /** Id 0, no customer, no payment mode, amount 0, a null date, no campaign. */
    Payment();
    Payment(unsigned int p_id, unsigned int p_customerId, unsigned int p_paymentModeId,
            const Amount &p_amount, Campaign *p_campaign, const QDate &p_date,
            const QString &p_informations = QString());
    Payment(const Payment &p_other) = default;
    /** Copies every field; a payment of a campaign moves to its new customer's payments. */
    Payment &operator=(const Payment &p_other);

    ObjectType getObjectType() const override { return ObjectType::Payment; }

    /** Equal when id, name, informations, customer, payment mode and amount are; the date
     *  does not count. */
    bool operator==(const Payment &p_other) const;

    /** A payment is money a customer paid: it names a customer its campaign holds. Every
     *  storage refuses a payment added, sold or saved without one (Campaign::admitsPayment),
     *  and the campaign server one added or changed so by any client. */
    bool namesCustomer() const { return getCustomer() != nullptr; }
    /** The sentence that refuses a payment naming no customer of the campaign. */
    static QString withoutCustomerText();

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Payment &p_payment);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Payment &p_payment);
    friend KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &, const Payment &);
    friend KELVOR2_EXPORT RecordReader &operator>>(RecordReader &, Payment &);
    /** The record, written to and read from either kind of record stream. */
    template <class Out> static void writeRecordTo(Out &p_stream, const Payment &p_object);
    template <class In> static void readRecordFrom(In &p_stream, Payment &p_object);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Payment) at the first fault: id 0, amount 0,
     *  invalid date (invalid data), no campaign, a customer or a payment mode the campaign
     *  does not have (missing object). A negative amount passes. */
    void checkValidity() const override;
    /** An invalid date becomes today, an amount of 0 becomes 1.00, and a missing payment
     *  mode or customer the campaign's first one, when it has one. */
    void repairObject() override;
    /** The campaign's customer with the stored id; null when there is none. */
    KELVOR::Customer *getCustomer() const;
    uint getCustomerId() const { return m_customerId; }
    /** A payment of a campaign moves to the new customer's payments at once, and the
     *  amounts paid of the customer it left and of the new one are computed again on next
     *  use. */
    void setCustomer(uint p_customerId);
    /** The customer's id; none (0) for null. */
    void setCustomer(const KELVOR::Customer *p_customer);
    /** Database campaign: updates the TPayment row; file and network campaigns: false. In
     *  every case the customer then recomputes its amount paid, so does the customer the
     *  payment left (whichever way its customer changed), and the change is announced.
     *  A payment that names no customer of its campaign is refused first, on every
     *  storage (Campaign::admitsPayment): false, nothing stored, sent or announced. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** False, the payment unchanged, when the row is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

private:
    quint32 m_customerId = 0;
};

/** Record: id, name, informations, picture, qint32 customer id, qint32 payment mode id,
 *  amount, date. The reader takes the amount as a float before data version 202 and, before
 *  225, finds no date and gives today's. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Payment &p_payment);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &p_stream, const Payment &p_payment);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Payment &p_payment);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &p_stream, Payment &p_payment);

} // namespace KELVOR
