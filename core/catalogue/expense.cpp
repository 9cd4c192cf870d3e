/*
 * Stores and restores an expense. Database calls go through one row description, with `save()`
 * routed through `saveRows`, while the stream operators write and read the fields in one fixed
 * order. The reader needs the object's data version set beforehand, because it decides whether a
 * type follows the payment mode id.
 */
#include "catalogue/expense.h"

#include "storage/campaigntables.h"

#include <QDataStream>

namespace KELVOR {

Expense::Expense() : MoneyMovement(QDate::currentDate()) {}

Expense::Expense(unsigned int p_id, const Amount &p_amount, const PaymentMode *p_paymentMode,
                 Campaign *p_campaign, const QDate &p_date, const QString &p_informations)
    : MoneyMovement(p_id, p_informations, p_campaign, p_amount, p_date, p_paymentMode)
{
}

bool Expense::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        return CampaignTables::expenses().update(p_database, *this, m_id);
    });
}

bool Expense::insertIntoDatabase()
{
    return CampaignTables::expenses().insert(database(), *this);
}

bool Expense::loadFromDatabase(uint p_id)
{
    return CampaignTables::expenses().select(database(), p_id, *this);
}

bool Expense::deleteFromDatabase()
{
    return CampaignTables::expenses().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const Expense &p_expense)
{
    writeCommonRecord(p_stream, p_expense);
    p_stream << p_expense.m_amount << p_expense.m_date << qint32(p_expense.m_paymentModeId)
             << qint32(p_expense.m_type);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Expense &p_expense)
{
    readCommonRecord(p_stream, p_expense);
    qint32 paymentModeId = 0;
    p_stream >> p_expense.m_amount >> p_expense.m_date >> paymentModeId;
    // Undoes the signed form used in the stream: -1 becomes 4294967295 again.
    p_expense.m_paymentModeId = quint32(paymentModeId);
    // An older record ends before the type; reading one here would consume bytes of whatever
    // follows.
    if (p_expense.getDataVersion() >= 260) {
        qint32 type = 0;
        p_stream >> type;
        p_expense.m_type = ExpenseType(type);
    }
    return p_stream;
}

} // namespace KELVOR
