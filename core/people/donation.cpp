/*
 * Adds a giver to a money movement, held as a customer id or a donator id, and keeps the campaign
 * informed of it. Assignment and the giver setters construct a FiguresUpdate before the first
 * change, write both ids, and end with giverChanged, which passes the donation to the campaign.
 * Validation and repair build on those of MoneyMovement, while rows go through CampaignTables.
 */
#include "people/donation.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "people/customer.h"
#include "people/donator.h"
#include "storage/campaigntables.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

Donation::Donation() : MoneyMovement(QDate::currentDate()) {}

Donation::Donation(unsigned int p_id, const Amount &p_amount, const Customer *p_customer,
                   const PaymentMode *p_paymentMode, Campaign *p_campaign,
                   const QString &p_informations)
    : MoneyMovement(p_id, p_informations, p_campaign, p_amount, QDate::currentDate(), p_paymentMode)
{
    // Runs after the base has received the campaign, so giverChanged can already reach it from
    // inside the constructor.
    setCustomer(p_customer);
}

Donation::Donation(unsigned int p_id, const Amount &p_amount, const Donator *p_donator,
                   const PaymentMode *p_paymentMode, Campaign *p_campaign,
                   const QString &p_informations)
    : MoneyMovement(p_id, p_informations, p_campaign, p_amount, QDate::currentDate(), p_paymentMode)
{
    setDonator(p_donator);
}

void Donation::checkValidity() const
{
    // The base checks the id again. It is checked here as well so that id 0 is reported before
    // amount 0, and amount 0 before a bad date.
    checkId();
    checkAmount(m_amount);
    MoneyMovement::checkValidity();
    if (isCustomer())
        checkReference(getCustomer(), QT_TRANSLATE_NOOP("QObject", "Customer does not exists"));
    if (isDonator())
        checkReference(getDonator(), QT_TRANSLATE_NOOP("QObject", "Donator does not exists"));
    if (!isCustomer() && !isDonator())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Donation does not reference any Customer or Donator"),
                                ObjectType::Donation, this);
}

void Donation::repairObject()
{
    // Constructed before anything changes and alive until the method returns. The base repair may
    // call setDate, which opens one of its own inside this one.
    const FiguresUpdate update(*this);
    MoneyMovement::repairObject();
    // Only an exact 0 is replaced; an amount of -5 stays.
    if (m_amount == Amount())
        m_amount = Amount(1);
    if (isCustomer())
        repairReference(ObjectType::Customer, m_customerId);
    if (isDonator())
        repairReference(ObjectType::Donator, m_donatorId);
    // The ids are tested again after the repairs above. Without a campaign there is no list to
    // choose from, and the donation stays without giver.
    if (isCustomer() || isDonator() || !m_campaign)
        return;
    // A donation without giver goes to the first donator, else to the first customer.
    if (const CampaignObject *donator = m_campaign->getObject(ObjectType::Donator, 0, TypeID::ByPosition))
        m_donatorId = donator->getId();
    else if (const CampaignObject *customer = m_campaign->getObject(ObjectType::Customer, 0, TypeID::ByPosition))
        m_customerId = customer->getId();
}

Customer *Donation::getCustomer() const
{
    return m_campaign && isCustomer() ? m_campaign->getCustomer(m_customerId, TypeID::ById) : nullptr;
}

Donator *Donation::getDonator() const
{
    return m_campaign && isDonator() ? m_campaign->getDonator(m_donatorId, TypeID::ById) : nullptr;
}

void Donation::setCustomer(const Customer *p_customer)
{
    // Null becomes id 0 and still goes through the overload by id, so it clears the donator too: a
    // donator's donation is then left without giver.
    setCustomer(p_customer ? p_customer->getId() : 0u);
}

Donation &Donation::operator=(const Donation &p_other)
{
    if (this != &p_other) {
        // Opened here as well as in the base assignment, whose own one ends before the two giver
        // ids are copied.
        const FiguresUpdate update(*this);
        MoneyMovement::operator=(p_other);
        m_donatorId = p_other.m_donatorId;
        m_customerId = p_other.m_customerId;
        giverChanged();
    }
    return *this;
}

void Donation::setCustomer(uint p_customerId)
{
    const FiguresUpdate update(*this);
    m_customerId = p_customerId;
    // Both ids are settled before giverChanged. If the campaign were told earlier, a donation
    // passing from donator 9 to customer 4 would show two givers.
    m_donatorId = 0;
    giverChanged();
}

void Donation::setDonator(const Donator *p_donator)
{
    setDonator(p_donator ? p_donator->getId() : 0u);
}

void Donation::setDonator(uint p_donatorId)
{
    const FiguresUpdate update(*this);
    m_donatorId = p_donatorId;
    m_customerId = 0;
    giverChanged();
}

void Donation::giverChanged() const
{
    // A donation without campaign is in no index, so there is nobody to tell.
    if (m_campaign)
        m_campaign->donationCustomerChanged(this);
}

bool Donation::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        return CampaignTables::donations().update(p_database, *this, m_id);
    });
}

bool Donation::insertIntoDatabase()
{
    return CampaignTables::donations().insert(database(), *this);
}

bool Donation::loadFromDatabase(uint p_id)
{
    return CampaignTables::donations().select(database(), p_id, *this);
}

bool Donation::deleteFromDatabase()
{
    return CampaignTables::donations().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const Donation &p_donation)
{
    writeCommonRecord(p_stream, p_donation);
    // Amount, payment mode and date belong to the base but are written here, among the giver ids.
    // The reader takes the same order and has no version test, so a change must be made in both.
    p_stream << qint32(p_donation.m_customerId) << qint32(p_donation.m_donatorId)
             << p_donation.m_amount << qint32(p_donation.m_paymentModeId) << p_donation.m_date;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Donation &p_donation)
{
    // The fields are filled directly, without FiguresUpdate or giverChanged. The ids pass through
    // qint32 locals; one that lies past the end of the stream is read as 0, which means none.
    readCommonRecord(p_stream, p_donation);
    qint32 customerId = 0;
    qint32 donatorId = 0;
    qint32 paymentModeId = 0;
    p_stream >> customerId >> donatorId >> p_donation.m_amount >> paymentModeId
        >> p_donation.m_date;
    // Both ids are kept as stored, even two givers at once.
    p_donation.m_customerId = quint32(customerId);
    p_donation.m_donatorId = quint32(donatorId);
    p_donation.m_paymentModeId = quint32(paymentModeId);
    return p_stream;
}

} // namespace KELVOR
