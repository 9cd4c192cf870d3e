#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"

#include <QDate>

class QDataStream;

namespace KELVOR {

class PaymentMode;

/** What payments, cash adjustments, expenses and donations share: money that moved through
 *  a payment mode on a date. The payment mode is stored by id and looked up at every call;
 *  such movements have no name.
 *
 *  The check and the repair here are those of a movement with nothing more to check (cash
 *  adjustments, expenses); payments and donations add their own. */
class KELVOR2_EXPORT MoneyMovement : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/paymentmode.h")

public Q_SLOTS:
    /** Throws CampaignException at the first fault: id 0, invalid date (invalid data), no
     *  campaign, a payment mode the campaign does not have (missing object). The amount is
     *  not checked. */
    void checkValidity() const override;
    /** An invalid date becomes today; a missing payment mode the campaign's first one, when
     *  it has one. */
    void repairObject() override;
    KELVOR::Amount getAmount() const { return m_amount; }
    QDate getDate() const { return m_date; }
    /** The campaign's payment mode with the stored id; null when there is none. */
    KELVOR::PaymentMode *getPaymentMode() const;
    uint getPaymentModeId() const { return m_paymentModeId; }
    void setAmount(const KELVOR::Amount &p_amount);
    void setDate(const QDate &p_date);
    /** The payment mode's id; none (0) for null. */
    void setPaymentMode(const KELVOR::PaymentMode *p_paymentMode);
    void setPaymentMode(uint p_paymentModeId) { m_paymentModeId = p_paymentModeId; }

    // The descriptions of the SQL rows read and fill the fields.
    friend class CampaignTables;

protected:
    MoneyMovement(const MoneyMovement &p_other) = default;
    /** Copies every field; the campaign's operation figures follow. */
    MoneyMovement &operator=(const MoneyMovement &p_other);
    /** Id 0, no campaign, amount 0, no payment mode, dated p_date. */
    explicit MoneyMovement(const QDate &p_date);
    /** Without name; the payment mode's id (none for null). */
    MoneyMovement(unsigned int p_id, const QString &p_informations, Campaign *p_campaign,
                  const Amount &p_amount, const QDate &p_date, const PaymentMode *p_paymentMode);

    /** Throws "Payment mode does not exists" (missing object, major) when the campaign has
     *  no payment mode with the stored id. */
    void checkPaymentMode() const;
    /** The amount of a payment's or cash adjustment's record: the Amount record from data
     *  version 202 on, a 32-bit float before. */
    template <class In> static Amount readAmountSince202(In &p_stream, qint32 p_dataVersion)
    {
        if (p_dataVersion >= 202) {
            Amount amount;
            p_stream >> amount;
            return amount;
        }
        float value = 0.0f;
        p_stream >> value;
        return Amount(value);
    }

    Amount m_amount;
    QDate m_date;
    quint32 m_paymentModeId = 0;
};

} // namespace KELVOR
