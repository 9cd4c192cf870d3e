#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"

#include <QList>

class QDataStream;

namespace KELVOR {

class Donation;

/** A person who gives donations without being a customer (ObjectType Donator).
 *
 *  The donation figures count the campaign's donations of this donator only (a donation of
 *  a customer whose id happens to be the same never counts) and walk the campaign's
 *  donations on every call. In a database campaign the donator is a TDonator row with its
 *  address in a TLocation row, written, changed and deleted together. */
class KELVOR2_EXPORT Donator : public CampaignObject
{
    Q_OBJECT

public:
    /** Id 0, no campaign, inactive, sex unknown, everything empty. */
    Donator();
    /** Active, sex unknown, an empty address. */
    Donator(unsigned int p_id, const QString &p_name, const QString &p_firstName,
            Campaign *p_campaign, const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::Donator; }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Donator &p_donator);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Donator &p_donator);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Donator) at the first fault: id 0, empty name,
     *  empty first name (invalid data), no campaign. */
    void checkValidity() const override;
    /** Empty names become "Unknown". */
    void repairObject() override;
    QString getFirstName() const { return m_firstName; }
    /** The donator's own address, never null. */
    const KELVOR::Location *getLocation() const { return &m_location; }
    bool isActive() const { return m_status; }
    KELVOR::Sex getSex() const { return m_sex; }
    /** "name, first name". */
    QString getFullName() const override;
    /** Sum of the amounts of the donator's donations. */
    KELVOR::Amount getTotalDonations() const;
    uint getNumberOfDonations() const;
    void setFirstName(const QString &p_firstName) { m_firstName = p_firstName; }
    void setLocation(const KELVOR::Location &p_location) { m_location = p_location; }
    void setStatus(bool p_status) { m_status = p_status; }
    void setSex(KELVOR::Sex p_sex) { m_sex = p_sex; }
    /** Database campaign: updates the TDonator row and its address row in one transaction;
     *  true when both were written, else nothing changed. File and network campaigns: false.
     *  The change is announced to the campaign in every case. */
    bool save() const override;
    /** Inserts the address row, then the TDonator row, in one transaction; false (and no
     *  row left) when either fails. */
    bool insertIntoDatabase() override;
    /** Fills the donator from its row and its address row; false, the donator unchanged,
     *  when either is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    /** Deletes the TDonator row and its address row in one transaction. */
    bool deleteFromDatabase() override;

private:
    /** The campaign's donations of this donator, in list order. */
    QList<Donation *> donations() const;

    QString m_firstName;
    Location m_location;
    bool m_status = false;
    Sex m_sex = Sex::Unknown;
    quint32 m_locationRowId = 0;
};

/** Record: id, name, informations, picture, first name, location, bool status, qint32 sex;
 *  the same in every data version. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Donator &p_donator);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Donator &p_donator);

} // namespace KELVOR
