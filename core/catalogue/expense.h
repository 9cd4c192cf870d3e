#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "people/moneymovement.h"

class QDataStream;

namespace KELVOR {

/** Money the organisation spent outside deliveries (ObjectType Expense): an amount, a date,
 *  the payment mode used and the kind of expense, which the income statement totals by
 *  kind (`Campaign::getExpensesOfType`).
 *
 *  A new expense is of type Other. The type is kept as stored, even a number no kind has (it
 *  then has no text and counts in no kind's total). Checked and repaired as every money
 *  movement is: neither the amount nor the type is checked. In a database campaign an
 *  expense is a TExpense row. */
class KELVOR2_EXPORT Expense : public MoneyMovement
{
    Q_OBJECT

public:
    /** Id 0, no campaign, amount 0, today, no payment mode, type Other. */
    Expense();
    /** Type Other; the payment mode's id (none for null). */
    Expense(unsigned int p_id, const Amount &p_amount, const PaymentMode *p_paymentMode,
            Campaign *p_campaign, const QDate &p_date, const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::Expense; }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Expense &p_expense);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Expense &p_expense);

public Q_SLOTS:
    KELVOR::ExpenseType getType() const { return m_type; }
    void setType(KELVOR::ExpenseType p_type)
    {
        const FiguresUpdate update(*this);
        m_type = p_type;
    }
    /** Database campaign: updates the TExpense row; file and network campaigns: false. The
     *  change is announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** False, the expense unchanged, when the row is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

private:
    ExpenseType m_type = ExpenseType::Other;
};

/** Record: id, name, informations, picture, amount, date, qint32 payment mode id, qint32
 *  type. The reader takes the type from data version 260 on; older records keep the type
 *  the expense has (Other for a new one). */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Expense &p_expense);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Expense &p_expense);

} // namespace KELVOR
