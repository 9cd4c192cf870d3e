#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/md5.h"

#include <QDataStream>
#include <QList>
#include <QString>

namespace KELVOR {

class Campaign;
class CampaignObject;
class Order;
class CampaignDatabase;

/** What customers and vendors both carry besides the common object fields: first name,
 *  category id, login, address, status, sex, specific ID and the ids of their TLocation and
 *  TLoginInfos rows, with the checks, repairs, record pieces and SQL rows that go with them.
 *  A plain value: the owner copies it with itself. */
class KELVOR2_EXPORT PersonDetails
{
public:
    QString firstName;
    quint32 categoryId = 0;
    LoginInfos loginInfos;
    Location location;
    bool status = true;
    Sex sex = Sex::Unknown;
    QString specificId;
    quint32 loginInfosRowId = 0;
    quint32 locationRowId = 0;

    /** "name, first name". */
    QString fullName(const QString &p_name) const;
    /** The specific ID when set, else p_formattedId (the campaign's form of the id). */
    QString formattedId(const QString &p_formattedId) const;
    /** Stores hashMD5(password) with NotHashed, else the password as the digest given. */
    void setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed);

    /** Throws CampaignException "No first name" (invalid data, minor) for p_object (of
     *  type p_type) when the first name is empty. */
    void checkFirstName(ObjectType p_type, const CampaignObject *p_object) const;
    /** An empty first name becomes "Unknown". */
    void repairFirstName();
    /** The object of type p_categoryType whose id is the category id; null without campaign
     *  or without such an object. */
    CampaignObject *category(const Campaign *p_campaign, ObjectType p_categoryType) const;
    /** A category that does not exist becomes the campaign's first of p_categoryType,
     *  when the campaign has one. */
    void repairCategory(const Campaign *p_campaign, ObjectType p_categoryType);
    /** The category's position in its list; -1 (all bits) when there is no category. */
    uint internalIdCategory(const Campaign *p_campaign, ObjectType p_categoryType) const;

    /** Sum of p_figure over p_orders. */
    static Amount sumOf(const QList<Order *> &p_orders, Amount (Order::*p_figure)() const);

    /** Record pieces, on any record stream: first name, qint32 category id, login,
     *  location ... */
    template <class Out> void writeHead(Out &p_stream) const
    {
        p_stream << firstName << qint32(categoryId) << loginInfos << location;
    }
    template <class In> void readHead(In &p_stream)
    {
        qint32 category = 0;
        p_stream >> firstName >> category >> loginInfos >> location;
        categoryId = quint32(category);
    }
    /** ... and, after what the owner puts between them, bool status, qint32 sex, specific ID. */
    template <class Out> void writeTail(Out &p_stream) const
    {
        p_stream << status << qint32(sexToInt(sex)) << specificId;
    }
    template <class In> void readTail(In &p_stream)
    {
        qint32 sexNumber = 0;
        p_stream >> status >> sexNumber >> specificId;
        sex = intToSex(quint32(sexNumber));
    }

    /* The address and login rows, within the owner's transaction. The owner's own row
     * keeps their ids, which the owner's row description reads from here. */
    /** Inserts both rows and keeps their new ids; false when either fails (the ids are
     *  then the owner's to restore). */
    bool insertRows(CampaignDatabase *p_database);
    bool updateRows(CampaignDatabase *p_database) const;
    /** Reads both rows with the ids kept here; false when either is missing or cannot be
     *  read (the caller reads into a copy, see `readAllOrNothing`). */
    bool loadRows(CampaignDatabase *p_database);
    bool deleteRows(CampaignDatabase *p_database) const;
};

} // namespace KELVOR
