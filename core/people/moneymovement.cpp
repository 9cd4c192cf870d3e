/*
 * Holds the amount, date and payment mode id of a movement of money, with the checks and repairs a
 * derived class such as Donation extends. Changes of amount or date happen while a FiguresUpdate
 * is alive.
 */
#include "people/moneymovement.h"

#include "campaign/campaign.h"
#include "people/paymentmode.h"

#include <QDataStream>

namespace KELVOR {

MoneyMovement::MoneyMovement(const QDate &p_date) : m_date(p_date) {}

MoneyMovement::MoneyMovement(unsigned int p_id, const QString &p_informations,
                             Campaign *p_campaign, const Amount &p_amount, const QDate &p_date,
                             const PaymentMode *p_paymentMode)
    : CampaignObject(p_id, QString(), p_informations, p_campaign),
      m_amount(p_amount),
      m_date(p_date)
{
    setPaymentMode(p_paymentMode);
}

MoneyMovement &MoneyMovement::operator=(const MoneyMovement &p_other)
{
    if (this != &p_other) {
        // Comes after the self-assignment test and before the base copy, so that it spans every
        // field replaced.
        const FiguresUpdate update(*this);
        CampaignObject::operator=(p_other);
        m_amount = p_other.m_amount;
        m_date = p_other.m_date;
        m_paymentModeId = p_other.m_paymentModeId;
    }
    return *this;
}

void MoneyMovement::setAmount(const Amount &p_amount)
{
    const FiguresUpdate update(*this);
    m_amount = p_amount;
}

void MoneyMovement::setDate(const QDate &p_date)
{
    const FiguresUpdate update(*this);
    m_date = p_date;
}

void MoneyMovement::checkValidity() const
{
    checkId();
    checkDate(m_date);
    checkCampaign();
    checkPaymentMode();
}

void MoneyMovement::repairObject()
{
    // Goes through setDate rather than the field, so the change is made under a FiguresUpdate.
    if (!m_date.isValid())
        setDate(QDate::currentDate());
    repairReference(ObjectType::PaymentMode, m_paymentModeId);
}

void MoneyMovement::checkPaymentMode() const
{
    checkReference(getPaymentMode(), QT_TRANSLATE_NOOP("QObject", "Payment mode does not exists"));
}

PaymentMode *MoneyMovement::getPaymentMode() const
{
    // Id 0 is looked up like any other, so checkPaymentMode does not skip a movement without
    // payment mode, whereas Donation skips a giver id of 0.
    return m_campaign ? m_campaign->getPaymentMode(m_paymentModeId, TypeID::ById) : nullptr;
}

void MoneyMovement::setPaymentMode(const PaymentMode *p_paymentMode)
{
    m_paymentModeId = p_paymentMode ? p_paymentMode->getId() : 0;
}

} // namespace KELVOR
