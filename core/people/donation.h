#pragma once
#include "kelvor2_export.h"
#include "people/moneymovement.h"

class QDataStream;

namespace KELVOR {

class Customer;
class Donator;

/** A gift of money to the organisation (ObjectType Donation): an amount, a date, the payment
 *  mode it was paid with, and its giver, either a customer of the campaign or a donator.
 *
 *  The giver is told by which of the two ids is not 0; setting one giver clears the other.
 *  The giver is stored by id and looked up at every call. In a database campaign a donation
 *  is a TDonation row. */
class KELVOR2_EXPORT Donation : public MoneyMovement
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/customer.h")
    Q_MOC_INCLUDE("people/donator.h")

public:
    /** Id 0, no campaign, amount 0, no giver, no payment mode, today. */
    Donation();
    /** A donation of the customer, dated today; the ids of the customer and of the payment
     *  mode (none for null). */
    Donation(unsigned int p_id, const Amount &p_amount, const Customer *p_customer,
             const PaymentMode *p_paymentMode, Campaign *p_campaign,
             const QString &p_informations = QString());
    /** A donation of the donator, dated today. */
    Donation(unsigned int p_id, const Amount &p_amount, const Donator *p_donator,
             const PaymentMode *p_paymentMode, Campaign *p_campaign,
             const QString &p_informations = QString());
    Donation(const Donation &p_other) = default;
    /** Copies every field; a donation of a campaign moves to its new giver's donations. */
    Donation &operator=(const Donation &p_other);

    ObjectType getObjectType() const override { return ObjectType::Donation; }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Donation &p_donation);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Donation &p_donation);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Donation) at the first fault: id 0, amount 0,
     *  invalid date (invalid data), no campaign, then a payment mode, a customer or a
     *  donator the campaign does not have, and last no giver at all (missing objects). A
     *  negative amount passes, and so do two givers that both exist. */
    void checkValidity() const override;
    /** An invalid date becomes today and an amount of 0 becomes 1.00; a missing payment
     *  mode, customer or donator the campaign's first of its kind, when it has one; a
     *  donation without giver the first donator, else the first customer. */
    void repairObject() override;
    /** The campaign's customer with the stored id; null for a donation of a donator. */
    KELVOR::Customer *getCustomer() const;
    /** The campaign's donator with the stored id; null for a donation of a customer. */
    KELVOR::Donator *getDonator() const;
    uint getCustomerId() const { return m_customerId; }
    uint getDonatorId() const { return m_donatorId; }
    bool isDonator() const { return m_donatorId != 0; }
    bool isCustomer() const { return m_customerId != 0; }
    /** The customer becomes the giver (none for null); the donator id becomes 0. */
    void setCustomer(const KELVOR::Customer *p_customer);
    void setCustomer(uint p_customerId);
    /** The donator becomes the giver (none for null); the customer id becomes 0. */
    void setDonator(const KELVOR::Donator *p_donator);
    void setDonator(uint p_donatorId);
    /** Database campaign: updates the TDonation row; file and network campaigns: false. The
     *  change is announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** False, the donation unchanged, when the row is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

private:
    /** The donation moves to its giver's donations in the campaign's index. */
    void giverChanged() const;

    quint32 m_customerId = 0;
    quint32 m_donatorId = 0;
};

/** Record: id, name, informations, picture, qint32 customer id, qint32 donator id, amount,
 *  qint32 payment mode id, date; the same in every data version. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Donation &p_donation);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Donation &p_donation);

} // namespace KELVOR
