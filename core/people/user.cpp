/*
 * Keeps an account's login, level and permission flags together in memory, in three database rows
 * and in a stream record. The constructors that take arguments start the flags from the campaign's
 * template, whatever the level. The ids of the login and permission rows are held in the user;
 * inserting or loading sets them, and save and deleteFromDatabase depend on them. The stream
 * operators must handle the fields in the same order, and the data version decides whether the
 * flags are read.
 */
#include "people/user.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/utilities.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>

namespace KELVOR {

User::User() = default;

User::User(unsigned int p_id, const QString &p_name, const QString &p_firstName,
           const QString &p_login, const QString &p_password, TypeUser p_type,
           Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign), m_firstName(p_firstName),
      m_type(p_type)
{
    m_loginInfos.setLogin(p_login);
    // The text is passed on without hashMD5, unlike in setLoginInfos with NotHashed, so the caller
    // must already have the digest.
    m_loginInfos.setPassword(p_password);
    copyTemplatePermissions();
}

User::User(unsigned int p_id, const QString &p_name, const QString &p_firstName,
           const LoginInfos &p_login, TypeUser p_type, Campaign *p_campaign,
           const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign), m_firstName(p_firstName),
      m_loginInfos(p_login), m_type(p_type)
{
    copyTemplatePermissions();
}

// Name and first name stay empty here. That is a valid account, because checkValidity asks for an
// id, a login, a password and a campaign but not for a name.
User::User(unsigned int p_id, const LoginInfos &p_login, TypeUser p_type, Campaign *p_campaign,
           const QString &p_informations)
    : User(p_id, QString(), QString(), p_login, p_type, p_campaign, p_informations)
{
}

User::User(unsigned int p_id, const QString &p_login, const QString &p_password, TypeUser p_type,
           Campaign *p_campaign, const QString &p_informations)
    : User(p_id, QString(), QString(), p_login, p_password, p_type, p_campaign, p_informations)
{
}

User::User(const User &p_other) = default;

User &User::operator=(const User &p_other) = default;

void User::copyTemplatePermissions()
{
    // Without a campaign, or with one that has no template, the flags stay as Permissions
    // constructs them. The user gets a copy, so a later change of the template does not reach
    // existing users.
    if (m_campaign && m_campaign->getPermissions())
        m_permissions = *m_campaign->getPermissions();
}

bool User::operator==(const User &p_other) const
{
    return CampaignObject::operator==(p_other) && m_firstName == p_other.m_firstName
        && m_type == p_other.m_type;
}

const Permissions *User::getPermissions() const
{
    // Admins and Visitors have flags in the member as well, and these are saved and streamed;
    // callers must expect null here for those levels.
    return m_type == TypeUser::User ? &m_permissions : nullptr;
}

QString User::getFullName() const
{
    return m_name + QStringLiteral(", ") + m_firstName;
}

void User::setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed)
{
    m_loginInfos.setLogin(p_login);
    // With Hashed, the default, the text is stored untouched, so a caller holding a typed password
    // must pass NotHashed.
    m_loginInfos.setPassword(p_hashed == MD5Hashed::NotHashed ? hashMD5(p_password) : p_password);
}

void User::checkValidity() const
{
    // The first fault throws and hides the later ones. checkCampaign comes last, so the password
    // test has to cope with a null campaign itself; it then demands a password.
    checkId();
    if (m_loginInfos.getLogin().isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No login"),
                                ObjectType::User, this);
    // A shared campaign never receives digests: an empty one is no fault there.
    if (m_loginInfos.getPassword().isEmpty() && (!m_campaign || m_campaign->holdsPasswordDigests()))
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No password"),
                                ObjectType::User, this);
    checkCampaign();
}

void User::repairObject()
{
    // Login and password are the two things mended; an id or campaign that checkValidity refuses
    // stays as it is.
    if (m_loginInfos.getLogin().isEmpty())
        m_loginInfos.setLogin(QCoreApplication::translate("QObject", "Unknown"));
    if (m_loginInfos.getPassword().isEmpty())
        m_loginInfos.setPassword(hashMD5(QString()));
}

// A user's rows: TUser, with the login in a TLoginInfos row and the flags in a
// TPermissions row (written for every level). Each write runs in one transaction, so a
// failure at any step leaves the database and the user as they were.

bool User::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        SqlTransaction transaction(p_database);
        // The chain stops at the first update that fails, so commit is not reached and the
        // transaction ends uncommitted when it goes out of scope.
        return CampaignTables::users().update(p_database, *this, m_id)
            && CampaignTables::loginInfos().update(p_database, m_loginInfos, m_loginInfosRowId)
            && CampaignTables::permissions().update(p_database, m_permissions, m_permissionsRowId)
            && transaction.commit();
    });
}

bool User::insertIntoDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // The TUser row needs the ids of the other two rows, so these are inserted first and their ids
    // collected in a copy. If they get ids 7 and 9, the copy carries 7 and 9 into TUser while this
    // user still holds its old ids.
    User stored(*this);
    if (!CampaignTables::loginInfos().insert(database, m_loginInfos, &stored.m_loginInfosRowId)
        || !CampaignTables::permissions().insert(database, m_permissions, &stored.m_permissionsRowId)
        || !CampaignTables::users().insert(database, stored) || !transaction.commit())
        return false;
    // Taken over after the commit, so that a failed insertion cannot leave ids of rows that do not
    // exist.
    m_loginInfosRowId = stored.m_loginInfosRowId;
    m_permissionsRowId = stored.m_permissionsRowId;
    return true;
}

bool User::loadFromDatabase(uint p_id)
{
    CampaignDatabase *database = this->database();
    return readAllOrNothing(*this, [&](User &p_read) {
        // The TUser row must be read first: it supplies the two row ids by which the login and the
        // flags are then selected.
        return CampaignTables::users().select(database, p_id, p_read)
            && CampaignTables::loginInfos().select(database, p_read.m_loginInfosRowId, p_read.m_loginInfos)
            && CampaignTables::permissions().select(database, p_read.m_permissionsRowId,
                                                    p_read.m_permissions);
    });
}

bool User::deleteFromDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // The rows are found by the ids held in memory, so the user must have been inserted or loaded
    // before. TUser goes first, as it is the row that refers to the others.
    return CampaignTables::users().remove(database, m_id)
        && CampaignTables::loginInfos().remove(database, m_loginInfosRowId)
        && CampaignTables::permissions().remove(database, m_permissionsRowId)
        && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const User &p_user)
{
    writeCommonRecord(p_stream, p_user);
    p_stream << p_user.m_firstName << p_user.m_loginInfos << qint32(userTypeToInt(p_user.m_type))
             << p_user.m_permissions;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, User &p_user)
{
    readCommonRecord(p_stream, p_user);
    qint32 type = 0;
    p_stream >> p_user.m_firstName >> p_user.m_loginInfos >> type;
    p_user.m_type = intToTypeUser(unsigned(type));
    // Older records end at the type. Reading flags from them would consume the bytes of whatever
    // follows, so p_user keeps the flags it had.
    if (p_user.getDataVersion() >= 220)
        p_stream >> p_user.m_permissions;
    return p_stream;
}

} // namespace KELVOR
