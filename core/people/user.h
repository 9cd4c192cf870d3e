#pragma once
#include "kelvor2_export.h"
#include "campaign/campaignobject.h"
#include "campaign/logininfos.h"
#include "campaign/md5.h"
#include "people/permissions.h"

namespace KELVOR {


/** An account of a campaign: a person with a login, the MD5 digest of the password, a
 *  level and, for the User level, the permission flags. The password is never kept in
 *  clear: constructors, loaders and setLoginInfos take the digest, and the NotHashed form
 *  of setLoginInfos hashes a clear password. */
class KELVOR2_EXPORT User : public CampaignObject
{
    Q_OBJECT

public:
    /** Id 0, a Visitor, no campaign, all flags off. */
    User();
    /** The password is the stored digest. The flags start as a copy of the campaign's
     *  template (the campaign must not be null). */
    User(unsigned int p_id, const QString &p_name, const QString &p_firstName,
         const QString &p_login, const QString &p_password, TypeUser p_type,
         Campaign *p_campaign, const QString &p_informations = QString());
    User(unsigned int p_id, const QString &p_name, const QString &p_firstName,
         const LoginInfos &p_login, TypeUser p_type, Campaign *p_campaign,
         const QString &p_informations = QString());
    User(unsigned int p_id, const LoginInfos &p_login, TypeUser p_type, Campaign *p_campaign,
         const QString &p_informations = QString());
    User(unsigned int p_id, const QString &p_login, const QString &p_password, TypeUser p_type,
         Campaign *p_campaign, const QString &p_informations = QString());
    User(const User &p_other);
    User &operator=(const User &p_other);

    ObjectType getObjectType() const override { return ObjectType::User; }

    /** Id, name, informations, first name and type; not the login, flags or picture. */
    bool operator==(const User &p_other) const;

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    // Files before 264 lacked a permission that the reader grants to every level's flags.
    friend class CampaignFileReader;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const User &p_user);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, User &p_user);

public Q_SLOTS:
    void checkValidity() const override;
    void repairObject() override;
    QString getFirstName() const { return m_firstName; }
    TypeUser getType() const { return m_type; }
    const LoginInfos *getLoginInfos() const { return &m_loginInfos; }
    /** The flags when the level is User; null for Admin and Visitor. */
    const Permissions *getPermissions() const;
    /** "name, first name". */
    QString getFullName() const override;
    void setFirstName(const QString &p_firstName) { m_firstName = p_firstName; }
    void setLoginInfos(const LoginInfos &p_loginInfos) { m_loginInfos = p_loginInfos; }
    /** Stores hashMD5(password) with NotHashed, else the password as the digest given. */
    void setLoginInfos(const QString &p_login, const QString &p_password,
                       KELVOR::MD5Hashed p_hashed = KELVOR::MD5Hashed::Hashed);
    void setPermissions(const Permissions &p_permissions) { m_permissions = p_permissions; }
    bool save() const override;
    bool insertIntoDatabase() override;
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

private:

    void copyTemplatePermissions();

    QString m_firstName;
    LoginInfos m_loginInfos;
    TypeUser m_type = TypeUser::Visitor;
    Permissions m_permissions;
    quint32 m_loginInfosRowId = 0;
    quint32 m_permissionsRowId = 0;
};

/** id, name, informations, picture, first name, login, type; the flags from version 220. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const User &p_user);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, User &p_user);

} // namespace KELVOR
