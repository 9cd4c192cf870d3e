#pragma once
#include "kelvor2_export.h"
#include "people/moneymovement.h"

class QDataStream;

namespace KELVOR {

/** A correction of the money held in one payment mode on one day (ObjectType
 *  CashAdjustment): its signed amount adds to the payment mode's total.
 *
 *  Checked and repaired as every money movement is: an amount of 0 passes, and the repair
 *  leaves the amount as it is. In a database campaign an adjustment is a TCashAdjustment
 *  row. */
class KELVOR2_EXPORT CashAdjustment : public MoneyMovement
{
    Q_OBJECT

public:
    /** Id 0, no campaign, amount 0, today, no payment mode. */
    CashAdjustment();
    /** The payment mode's id (none for null). */
    CashAdjustment(unsigned int p_id, const Amount &p_amount, const PaymentMode *p_paymentMode,
                   Campaign *p_campaign, const QDate &p_date,
                   const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::CashAdjustment; }

    /** Equal when id, informations, amount and date are; the name and the payment mode do
     *  not count. */
    bool operator==(const CashAdjustment &p_other) const;

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const CashAdjustment &p_adjustment);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, CashAdjustment &p_adjustment);

public Q_SLOTS:
    /** Database campaign: updates the TCashAdjustment row; file and network campaigns:
     *  false. The change is announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** False, the adjustment unchanged, when the row is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;
};

/** Record: id, name, informations, picture, amount, date, qint32 payment mode id. The reader
 *  takes the amount as a float before data version 202 and, before 225, finds no payment
 *  mode id and gives 1. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const CashAdjustment &p_adjustment);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, CashAdjustment &p_adjustment);

} // namespace KELVOR
