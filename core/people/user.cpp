#include "people/user.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/utilities.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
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
    return m_type == TypeUser::User ? &m_permissions : nullptr;
}

QString User::getFullName() const
{
    return m_name + QStringLiteral(", ") + m_firstName;
}

void User::setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed)
{
    m_loginInfos.setLogin(p_login);
    m_loginInfos.setPassword(p_hashed == MD5Hashed::NotHashed ? hashMD5(p_password) : p_password);
}

void User::checkValidity() const
{
    checkId();
    if (m_loginInfos.getLogin().isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No login"),
                                ObjectType::User, this);
    if (m_loginInfos.getPassword().isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No password"),
                                ObjectType::User, this);
    checkCampaign();
}

void User::repairObject()
{
    if (m_loginInfos.getLogin().isEmpty())
        m_loginInfos.setLogin(QCoreApplication::translate("QObject", "Unknown"));
    if (m_loginInfos.getPassword().isEmpty())
        m_loginInfos.setPassword(hashMD5(QString()));
}

// A user's rows: TUser, with the login in a TLoginInfos row and the flags in a
// TPermissions row (written for every level). Each write runs in one transaction, so a
// failure at any step leaves the database and the user as they were.

void User::bindFields(SqlStatement &p_statement) const
{
    p_statement.bind(QStringLiteral(":name"), m_name)
        .bind(QStringLiteral(":firstname"), m_firstName)
        .bind(QStringLiteral(":type"), userTypeToInt(m_type))
        .bind(QStringLiteral(":infos"), m_informations)
        .bind(QStringLiteral(":picture"), imageToByteArray(m_picture));
}

bool User::save() const
{
    bool result = false;
    if (isStoredInDatabase()) {
        SqlTransaction transaction;
        SqlStatement update(QStringLiteral(
            "UPDATE TUser SET Name=:name, FirstName=:firstname, TypeUser=:type, "
            "Informations=:infos, Picture=:picture WHERE ID=:id"));
        bindFields(update);
        update.bind(QStringLiteral(":id"), m_id);
        result = update.exec()
            && CampaignDatabase::updateLoginInfos(&m_loginInfos, m_loginInfosRowId)
            && CampaignDatabase::updatePermissions(&m_permissions, m_permissionsRowId)
            && transaction.commit();
    }
    notifyModified();
    return result;
}

bool User::insertIntoDatabase()
{
    SqlTransaction transaction;
    const int loginInfosRowId = CampaignDatabase::insertLoginInfos(&m_loginInfos);
    if (loginInfosRowId == 0)
        return false;
    const int permissionsRowId = CampaignDatabase::insertPermissions(&m_permissions);
    if (permissionsRowId == 0)
        return false;
    SqlStatement insert(QStringLiteral(
        "INSERT INTO TUser(ID, Name, FirstName, TypeUser, Informations, Picture, IDPermissions, "
        "IDLoginInfos) VALUES(:id, :name, :firstname, :type, :infos, :picture, :idperm, "
        ":idlogininfos)"));
    bindFields(insert);
    insert.bind(QStringLiteral(":id"), m_id)
        .bind(QStringLiteral(":idperm"), unsigned(permissionsRowId))
        .bind(QStringLiteral(":idlogininfos"), unsigned(loginInfosRowId));
    if (!insert.exec() || !transaction.commit())
        return false;
    m_loginInfosRowId = quint32(loginInfosRowId);
    m_permissionsRowId = quint32(permissionsRowId);
    return true;
}

bool User::loadFromDatabase(uint p_id)
{
    // Everything is read before anything is set: a user whose login or flags row is
    // missing stays as it was.
    User loaded;
    {
        SqlStatement select(QStringLiteral(
            "SELECT ID, Name, FirstName, TypeUser, Informations, IDLoginInfos, IDPermissions, "
            "Picture FROM TUser WHERE ID=:id"));
        if (!select.bind(QStringLiteral(":id"), p_id).exec() || !select.next())
            return false;
        loaded.m_id = select.value(0).toUInt();
        loaded.m_name = select.value(1).toString();
        loaded.m_firstName = select.value(2).toString();
        loaded.m_type = intToTypeUser(select.value(3).toUInt());
        loaded.m_informations = select.value(4).toString();
        loaded.m_loginInfosRowId = select.value(5).toUInt();
        loaded.m_permissionsRowId = select.value(6).toUInt();
        loaded.m_picture = byteArrayToImage(select.value(7).toByteArray());
    }
    bool ok = false;
    loaded.m_loginInfos = CampaignDatabase::getLoginInfos(loaded.m_loginInfosRowId, ok);
    if (!ok)
        return false;
    loaded.m_permissions = CampaignDatabase::getPermissions(loaded.m_permissionsRowId, ok);
    if (!ok)
        return false;

    m_id = loaded.m_id;
    m_name = loaded.m_name;
    m_firstName = loaded.m_firstName;
    m_type = loaded.m_type;
    m_informations = loaded.m_informations;
    m_picture = loaded.m_picture;
    m_loginInfos = loaded.m_loginInfos;
    m_permissions = loaded.m_permissions;
    m_loginInfosRowId = loaded.m_loginInfosRowId;
    m_permissionsRowId = loaded.m_permissionsRowId;
    return true;
}

bool User::deleteFromDatabase()
{
    SqlTransaction transaction;
    SqlStatement remove(QStringLiteral("DELETE FROM TUser WHERE ID=:id"));
    return remove.bind(QStringLiteral(":id"), m_id).exec()
        && CampaignDatabase::deleteLoginInfos(m_loginInfosRowId)
        && CampaignDatabase::deletePermissions(m_permissionsRowId)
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
    if (p_user.getDataVersion() >= 220)
        p_stream >> p_user.m_permissions;
    return p_stream;
}

} // namespace KELVOR
