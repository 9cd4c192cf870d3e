#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"

#include <QList>

class QDataStream;

namespace KELVOR {

class CashAdjustment;
class Donation;
class Expense;
class Payment;

/** A means by which money moves in or out of the campaign: cash, a bank account, a card
 *  (ObjectType PaymentMode).
 *
 *  Payments, cash adjustments, expenses and donations name the mode they used by its id;
 *  the mode answers how many of each used it and what they add up to, walking the campaign's
 *  list of that kind on every call, whatever the dates. `getTotalAmount()` adds all four
 *  kinds, cash adjustments with their sign and expenses with their own positive amounts:
 *  the money moved through the mode, not a balance. In a database campaign the mode is a
 *  TPaymentMode row. */
class KELVOR2_EXPORT PaymentMode : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/payment.h")
    Q_MOC_INCLUDE("people/cashadjustment.h")
    Q_MOC_INCLUDE("catalogue/expense.h")
    Q_MOC_INCLUDE("people/donation.h")

public:
    /** Id 0, no campaign, active. */
    PaymentMode();
    /** Active. */
    PaymentMode(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::PaymentMode; }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const PaymentMode &p_mode);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, PaymentMode &p_mode);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType PaymentMode) at the first fault: id 0, empty
     *  name (invalid data), no campaign. */
    void checkValidity() const override;
    /** An empty name becomes "Unknown". */
    void repairObject() override;
    bool isActive() const { return m_status; }
    /** The name. */
    QString getFullName() const override { return m_name; }
    /** Payments + cash adjustments + expenses + donations. */
    KELVOR::Amount getTotalAmount() const;
    KELVOR::Amount getTotalPayments() const;
    /** The adjustments with their signs. */
    KELVOR::Amount getTotalCashAdjustments() const;
    KELVOR::Amount getTotalExpenses() const;
    /** Donations of customers and of donators alike. */
    KELVOR::Amount getTotalDonations() const;
    uint getNumberOfPayments() const;
    uint getNumberOfCashAdjustments() const;
    uint getNumberOfDonations() const;
    uint getNumberOfExpenses() const;
    /** Payments, cash adjustments, expenses and donations that used the mode. */
    uint getNumberOfTransactions() const;
    /** The movements of each kind that used the mode, in the campaign's list order. */
    QList<KELVOR::Payment *> getPayments() const;
    QList<KELVOR::CashAdjustment *> getCashAdjustments() const;
    QList<KELVOR::Expense *> getExpenses() const;
    QList<KELVOR::Donation *> getDonations() const;
    void setStatus(bool p_status) { m_status = p_status; }
    /** Database campaign: updates the TPaymentMode row; file and network campaigns: false.
     *  The change is announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** False, the mode unchanged, when the row is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

private:
    /** The campaign's objects of the type (of class T) whose payment mode id is this one's. */
    template <class T> QList<T *> movementsOf(ObjectType p_type) const;

    bool m_status = true;
};

/** Record: id, name, informations, picture, bool status; the same in every data version. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const PaymentMode &p_mode);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, PaymentMode &p_mode);

} // namespace KELVOR
