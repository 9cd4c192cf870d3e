/*
 * Describes a giver who is not a customer and derives the donation figures from the campaign's
 * list instead of storing totals. Both figures start from donations(), so they agree on which
 * donations count. Database work goes through CampaignTables, and the stream operators write and
 * read one fixed sequence of fields.
 */
#include "people/donator.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/objectselection.h"
#include "people/donation.h"
#include "storage/addressedtable.h"
#include "storage/campaigntables.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

Donator::Donator() = default;

Donator::Donator(unsigned int p_id, const QString &p_name, const QString &p_firstName,
                 Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_firstName(p_firstName),
      m_status(true)
{
}

void Donator::checkValidity() const
{
    checkId();
    checkName();
    if (m_firstName.isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No first name"),
                                ObjectType::Donator, this);
    checkCampaign();
}

void Donator::repairObject()
{
    repairName();
    if (m_firstName.isEmpty())
        m_firstName = QCoreApplication::translate("QObject", "Unknown");
}

QString Donator::getFullName() const
{
    // The separator is put in regardless, so an empty first name leaves the text ending in a comma
    // and a space.
    return m_name + QStringLiteral(", ") + m_firstName;
}

QList<Donation *> Donator::donations() const
{
    return selectObjects<Donation>(m_campaign, ObjectType::Donation, [this](const Donation &p_donation) {
        // isDonator matters for a donator whose id is still 0: donations from customers have
        // donator id 0 and would otherwise all match.
        return p_donation.isDonator() && p_donation.getDonatorId() == m_id;
    });
}

Amount Donator::getTotalDonations() const
{
    // Amounts are added with their sign: donations of 10 and -3 give 7.
    return sumAmounts(donations(), &Donation::getAmount);
}

uint Donator::getNumberOfDonations() const
{
    return uint(donations().size());
}

bool Donator::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        return CampaignTables::donators().update(p_database, *this, m_id);
    });
}

bool Donator::insertIntoDatabase()
{
    return CampaignTables::donators().insert(database(), *this);
}

bool Donator::loadFromDatabase(uint p_id)
{
    return CampaignTables::donators().select(database(), p_id, *this);
}

bool Donator::deleteFromDatabase()
{
    // Takes the donator besides its id, unlike the removal of a donation, because the address row
    // goes with it.
    return CampaignTables::donators().remove(database(), *this, m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const Donator &p_donator)
{
    writeCommonRecord(p_stream, p_donator);
    // m_locationRowId is not part of this sequence; the address itself is written in full.
    p_stream << p_donator.m_firstName << p_donator.m_location << p_donator.m_status
             << qint32(sexToInt(p_donator.m_sex));
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Donator &p_donator)
{
    readCommonRecord(p_stream, p_donator);
    qint32 sex = 0;
    p_stream >> p_donator.m_firstName >> p_donator.m_location >> p_donator.m_status >> sex;
    // Reverses sexToInt from the writer, so the two conversions have to agree on every value.
    p_donator.m_sex = intToSex(quint32(sex));
    return p_stream;
}

} // namespace KELVOR
