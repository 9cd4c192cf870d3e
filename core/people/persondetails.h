#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "people/md5.h"

#include <QList>
#include <QString>

class QDataStream;

namespace KELVOR {

class Campaign;
class CampaignObject;
class Order;
class SqlStatement;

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

    /** Record pieces: first name, qint32 category id, login, location ... */
    void writeHead(QDataStream &p_stream) const;
    void readHead(QDataStream &p_stream);
    /** ... and, after what the owner puts between them, bool status, qint32 sex, specific ID. */
    void writeTail(QDataStream &p_stream) const;
    void readTail(QDataStream &p_stream);

    /** Binds :firstname, :sex, :status, :specificid and :idcat. */
    void bindFields(SqlStatement &p_statement) const;
    /** Reads first name, sex, status and specific ID from columns 2 to 5 of p_select. */
    void readFields(const SqlStatement &p_select);
    /** Inserts the location and login rows (within the caller's transaction) and gives
     *  their ids; false when either fails. The row ids kept here do not change. */
    bool insertRows(quint32 &p_locationRowId, quint32 &p_loginInfosRowId) const;
    /** Updates the location and login rows. */
    bool updateRows() const;
    /** Reads the location and login rows with the given ids and keeps them with their ids;
     *  false, nothing changed, when either is missing or cannot be read. */
    bool loadRows(quint32 p_locationRowId, quint32 p_loginInfosRowId);
    /** Deletes the location and login rows. */
    bool deleteRows() const;
};

} // namespace KELVOR
