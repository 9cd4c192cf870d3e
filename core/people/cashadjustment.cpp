/*
 * Stores and restores one cash adjustment, as an SQL row or as a binary record. The row methods
 * hand the object to the CashAdjustment table description in CampaignTables, which as a friend
 * reaches the fields directly. The stream operators put the common fields first and the
 * adjustment's own after them, and the reader adapts to the data version of the record.
 */
#include "people/cashadjustment.h"

#include "storage/campaigntables.h"

#include <QDataStream>

namespace KELVOR {

CashAdjustment::CashAdjustment() : MoneyMovement(QDate::currentDate()) {}

CashAdjustment::CashAdjustment(unsigned int p_id, const Amount &p_amount,
                               const PaymentMode *p_paymentMode, Campaign *p_campaign,
                               const QDate &p_date, const QString &p_informations)
    : MoneyMovement(p_id, p_informations, p_campaign, p_amount, p_date, p_paymentMode)
{
}

bool CashAdjustment::operator==(const CashAdjustment &p_other) const
{
    return m_id == p_other.m_id && m_informations == p_other.m_informations
        && m_amount == p_other.m_amount && m_date == p_other.m_date;
}

bool CashAdjustment::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        return CampaignTables::cashAdjustments().update(p_database, *this, m_id);
    });
}

bool CashAdjustment::insertIntoDatabase()
{
    return CampaignTables::cashAdjustments().insert(database(), *this);
}

bool CashAdjustment::loadFromDatabase(uint p_id)
{
    return CampaignTables::cashAdjustments().select(database(), p_id, *this);
}

bool CashAdjustment::deleteFromDatabase()
{
    return CampaignTables::cashAdjustments().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const CashAdjustment &p_adjustment)
{
    writeCommonRecord(p_stream, p_adjustment);
    // The order and the widths written here are the record format, so the reader below has to
    // change with them.
    p_stream << p_adjustment.m_amount << p_adjustment.m_date
             << qint32(p_adjustment.m_paymentModeId);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, CashAdjustment &p_adjustment)
{
    readCommonRecord(p_stream, p_adjustment);
    p_adjustment.m_amount = CashAdjustment::readAmountSince202(p_stream, p_adjustment.getDataVersion());
    p_stream >> p_adjustment.m_date;
    // Records before 225 name no payment mode: they count for payment mode 1.
    qint32 paymentModeId = 1;
    // Reading the id from an older record would consume four bytes of whatever follows it in the
    // stream.
    if (p_adjustment.getDataVersion() >= 225)
        p_stream >> paymentModeId;
    // The id travels as a signed number; the cast restores large ones, so 4294967295, written as
    // -1, comes back as 4294967295.
    p_adjustment.m_paymentModeId = quint32(paymentModeId);
    return p_stream;
}

} // namespace KELVOR
