/*
 * Works out which movements of the campaign used a payment mode, how many there are and what they
 * add up to. One filter, movementsOf, yields the four lists; the counts take the size of those
 * lists and the totals sum them, so no figure is stored that could fall out of step. The remaining
 * methods check, repair, store and stream the mode itself.
 */
#include "people/paymentmode.h"

#include "campaign/campaign.h"
#include "campaign/objectselection.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/payment.h"
#include "storage/campaigntables.h"

#include <QDataStream>

namespace KELVOR {

PaymentMode::PaymentMode() = default;

PaymentMode::PaymentMode(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                         const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign)
{
}

void PaymentMode::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
}

void PaymentMode::repairObject()
{
    // Only the name is mended; an id of 0 or a missing campaign, which checkValidity also reports,
    // is left alone.
    repairName();
}

// The link runs one way, from the movement to the mode's id. T and p_type are passed separately
// and nothing here compares them, so each caller must pair the class with its own object type.
template <class T> QList<T *> PaymentMode::movementsOf(ObjectType p_type) const
{
    return selectObjects<T>(m_campaign, p_type, [this](const T &p_movement) {
        return p_movement.getPaymentModeId() == m_id;
    });
}

QList<Payment *> PaymentMode::getPayments() const
{
    return movementsOf<Payment>(ObjectType::Payment);
}

QList<CashAdjustment *> PaymentMode::getCashAdjustments() const
{
    return movementsOf<CashAdjustment>(ObjectType::CashAdjustment);
}

QList<Expense *> PaymentMode::getExpenses() const
{
    return movementsOf<Expense>(ObjectType::Expense);
}

QList<Donation *> PaymentMode::getDonations() const
{
    return movementsOf<Donation>(ObjectType::Donation);
}

uint PaymentMode::getNumberOfPayments() const
{
    // The whole list is built just to be counted, so a caller that needs both the list and its
    // size should fetch the list once.
    return uint(getPayments().size());
}

uint PaymentMode::getNumberOfCashAdjustments() const
{
    return uint(getCashAdjustments().size());
}

uint PaymentMode::getNumberOfExpenses() const
{
    return uint(getExpenses().size());
}

uint PaymentMode::getNumberOfDonations() const
{
    return uint(getDonations().size());
}

uint PaymentMode::getNumberOfTransactions() const
{
    // Each term walks a different list, so no movement counts twice: 3 payments, 1 adjustment, 2
    // expenses and no donation give 6.
    return getNumberOfPayments() + getNumberOfCashAdjustments() + getNumberOfExpenses()
         + getNumberOfDonations();
}

Amount PaymentMode::getTotalPayments() const
{
    return sumAmounts(getPayments(), &Payment::getAmount);
}

Amount PaymentMode::getTotalCashAdjustments() const
{
    return sumAmounts(getCashAdjustments(), &CashAdjustment::getAmount);
}

Amount PaymentMode::getTotalExpenses() const
{
    return sumAmounts(getExpenses(), &Expense::getAmount);
}

Amount PaymentMode::getTotalDonations() const
{
    return sumAmounts(getDonations(), &Donation::getAmount);
}

Amount PaymentMode::getTotalAmount() const
{
    // Expenses are added, not subtracted: payments of 100, adjustments of -20, expenses of 30 and
    // donations of 10 give 120.
    return getTotalPayments() + getTotalCashAdjustments() + getTotalExpenses()
         + getTotalDonations();
}

bool PaymentMode::save() const
{
    // The update is handed over as a function, so saveRows decides whether it runs and supplies
    // the database.
    return saveRows([this](CampaignDatabase *p_database) {
        return CampaignTables::paymentModes().update(p_database, *this, m_id);
    });
}

bool PaymentMode::insertIntoDatabase()
{
    return CampaignTables::paymentModes().insert(database(), *this);
}

bool PaymentMode::loadFromDatabase(uint p_id)
{
    return CampaignTables::paymentModes().select(database(), p_id, *this);
}

bool PaymentMode::deleteFromDatabase()
{
    return CampaignTables::paymentModes().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const PaymentMode &p_mode)
{
    writeCommonRecord(p_stream, p_mode);
    p_stream << p_mode.m_status;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, PaymentMode &p_mode)
{
    // Fields must be read in the order they were written. A field added later needs a test of
    // getDataVersion here, or older records would be read out of step.
    readCommonRecord(p_stream, p_mode);
    p_stream >> p_mode.m_status;
    return p_stream;
}

} // namespace KELVOR
