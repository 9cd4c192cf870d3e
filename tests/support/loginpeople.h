#pragma once
#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "people/user.h"
#include "people/vendor.h"
#include "support/personcategories.h"

#include <memory>

namespace KelvorTest {

/** Adds a user named after its login, with that clear password (stored as its digest). */
inline KELVOR::User *addLoginUser(KELVOR::Campaign &p_campaign, const QString &p_login, const QString &p_password,
                                  KELVOR::TypeUser p_type)
{
    KELVOR::LoginInfos login;
    login.setLogin(p_login);
    login.setPassword(p_password);
    return p_campaign.addUser(p_login.toUpper(), QStringLiteral("First"), login, p_type);
}

/** A campaign with people to log in, each with the clear password "pw-" + login name:
 *  users ada (Admin), uma (User allowed to manage taxes), una (User without it), vic
 *  (Visitor); vendors sam (active), ina (inactive) and an active vendor without a login
 *  name. Vendor login is on. */
struct LoginPeople
{
    LoginPeople() : LoginPeople(peopleCampaign()) {}
    /** The same people in the campaign given, which holds the people categories. */
    explicit LoginPeople(std::unique_ptr<KELVOR::Campaign> p_campaign) : campaign(std::move(p_campaign))
    {
        campaign->setAllowVendorLogin(true);
        ada = addUser(QStringLiteral("ada"), KELVOR::TypeUser::Admin);
        uma = addUser(QStringLiteral("uma"), KELVOR::TypeUser::User);
        una = addUser(QStringLiteral("una"), KELVOR::TypeUser::User);
        vic = addUser(QStringLiteral("vic"), KELVOR::TypeUser::Visitor);
        KELVOR::Permissions taxes;
        taxes.setPermission(true, KELVOR::PermissionType::ManageTaxes);
        uma->setPermissions(taxes);
        una->setPermissions(KELVOR::Permissions());
        sam = addVendor(QStringLiteral("sam"));
        ina = addVendor(QStringLiteral("ina"));
        ina->setStatus(false);
        nameless = addVendor(QString());
    }

    /** The user of that login name; null when none. */
    KELVOR::User *user(const QString &p_login) const
    {
        for (KELVOR::User *candidate : {ada, uma, una, vic}) {
            if (candidate->getLoginInfos()->getLogin() == p_login)
                return candidate;
        }
        return nullptr;
    }

    static QString password(const QString &p_login) { return QStringLiteral("pw-") + p_login; }

    KELVOR::User *addUser(const QString &p_login, KELVOR::TypeUser p_type)
    {
        return addLoginUser(*campaign, p_login, password(p_login), p_type);
    }
    KELVOR::Vendor *addVendor(const QString &p_login)
    {
        KELVOR::Vendor *vendor = campaign->addVendor(QStringLiteral("Seller"), QStringLiteral("First"), 1);
        vendor->setLoginInfos(p_login, password(p_login), KELVOR::MD5Hashed::NotHashed);
        return vendor;
    }

    std::unique_ptr<KELVOR::Campaign> campaign;
    KELVOR::User *ada = nullptr;
    KELVOR::User *uma = nullptr;
    KELVOR::User *una = nullptr;
    KELVOR::User *vic = nullptr;
    KELVOR::Vendor *sam = nullptr;
    KELVOR::Vendor *ina = nullptr;
    KELVOR::Vendor *nameless = nullptr;
};

} // namespace KelvorTest
