// The campaign facade: permissions and logins.
#include "campaign/campaign.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"
#include "campaign/campaignstats.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/message.h"
#include "campaign/objectclasses.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "campaign/operationfigures.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/poslayout.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/timeperiod.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/moneymovement.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "storage/campaigndatabase.h"
#include "storage/databasedatacontainer.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "storage/localdbmanager.h"
#include "storage/webinterface.h"
#include "network/networkdatacontainer.h"
#include "network/sharingprotocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QTime>

namespace KELVOR {

// Answers from the most general obstacle to the most specific one: a vendor's login, a lost
// connection, nobody logged in, and last the type of the user. The order matters, as the later
// tests assume that no vendor is logged in.
bool Campaign::checkPermissions(TypeUser p_requiredLevel, PermissionType p_requiredPermission) const
{
    // A logged-in vendor holds none of the users' permissions.
    if (m_currentVendorId != -1)
        return false;
    // A shared campaign without its server stores nothing: only looking is left.
    if (p_requiredLevel != TypeUser::Visitor && !isConnected())
        return false;
    // With nobody logged in, a campaign without users allows everything. As soon as it has one
    // user, everything is refused until a login, even the Visitor level.
    if (m_currentUserId == -1)
        return getNumberOfUsers() == 0;
    // The current id can point to a user who is no longer in the campaign; that counts as no
    // permission.
    const User *user = getCurrentUser();
    if (!user)
        return false;
    switch (user->getType()) {
    case TypeUser::Admin:
        return true;
    // A user of this type never passes for the Admin level. For the other levels the single
    // permission decides, even when only Visitor is required.
    case TypeUser::User:
        return p_requiredLevel != TypeUser::Admin
            && user->getPermissions()->getPermission(p_requiredPermission);
    // For a visitor only the required level counts; p_requiredPermission isn't looked at.
    case TypeUser::Visitor:
        return p_requiredLevel == TypeUser::Visitor;
    }
    // Reached only if the type is none of the three values above.
    return false;
}

// Compares without changing who is logged in, so it serves logins as well as a mere check of the
// current password. On a shared campaign only the login name of p_login is used, and the call goes
// through the container, which must therefore exist.
bool Campaign::passwordAccepted(const LoginInfos &p_login, const QString &p_password) const
{
    // A shared campaign holds no digests: the server compares the password.
    if (m_storageFormat == StorageFormat::Network)
        return static_cast<NetworkDataContainer *>(m_container.get())->login(p_login.getLogin(), p_password);
    return passwordMatches(p_password, p_login.getPassword());
}

// Nothing changes until the password is accepted: a failed attempt returns false and leaves
// whoever was logged in before. A null user or a campaign without container is refused before any
// password is compared.
bool Campaign::loginUser(User *p_user, const QString &p_password)
{
    if (!p_user || !m_container || !passwordAccepted(*p_user->getLoginInfos(), p_password))
        return false;
    // At most one of the two ids is set, and -1 means none. Both are written together, because
    // checkPermissions() refuses everything while a vendor id is left.
    m_currentUserId = qint32(p_user->getId());
    m_currentVendorId = -1;
    const QLocale locale;
    m_container->addLoginLog(QCoreApplication::translate("QObject", "%1 %2 has logged in the campaign on %3 at %4")
                                 .arg(getLiteralUserType(p_user->getType()),
                                      p_user->getLoginInfos()->getLogin(),
                                      locale.toString(QDate::currentDate(), QLocale::LongFormat),
                                      locale.toString(QTime::currentTime(), QLocale::LongFormat)));
    // Emitted after the ids are set and the log is written, so listeners that ask for the current
    // user get the new one.
    Q_EMIT loginChanged();
    return true;
}

// Sets the current person from a login name alone: it compares no password, writes no log and
// emits no signal. Users are searched before vendors, so a name borne by both gives the user. If
// nobody matches, the current ids stay as they were.
void Campaign::takeServerLogin(const QString &p_login)
{
    for (unsigned int i = 0; i < getNumberOfUsers(); ++i) {
        const User *user = getUser(i);
        if (user && user->getLoginInfos()->getLogin() == p_login) {
            m_currentUserId = qint32(user->getId());
            m_currentVendorId = -1;
            return;
        }
    }
    // From here on only vendors are left, and they count only if the campaign lets them log in.
    if (!allowVendorLogin())
        return;
    for (unsigned int i = 0; i < getNumberOfVendors(); ++i) {
        const Vendor *vendor = getVendor(i);
        // Vendors who aren't active are passed over, as in loginVendor().
        if (vendor && vendor->isActive() && vendor->getLoginInfos()->getLogin() == p_login) {
            m_currentVendorId = qint32(vendor->getId());
            m_currentUserId = -1;
            return;
        }
    }
}

// An id or position that finds nobody gives a null user, which the other overload refuses.
bool Campaign::loginUser(uint p_idUser, const QString &p_password, TypeID p_type)
{
    return loginUser(getUser(p_idUser, p_type), p_password);
}

// Works like the login of a user, with two more conditions: the campaign allows vendor logins and
// the vendor is active. These are tested before the password, so on a shared campaign the server
// isn't asked about a vendor who would be refused anyway.
bool Campaign::loginVendor(Vendor *p_vendor, const QString &p_password)
{
    if (!p_vendor || !m_container || !allowVendorLogin() || !p_vendor->isActive()
        || !passwordAccepted(*p_vendor->getLoginInfos(), p_password))
        return false;
    m_currentVendorId = qint32(p_vendor->getId());
    // Without this the former user would still be found by getCurrentUser(), which other methods
    // ask before the vendor.
    m_currentUserId = -1;
    const QLocale locale;
    m_container->addLoginLog(QCoreApplication::translate("QObject", "Vendor %1 has logged in the campaign on %2 at %3")
                                 .arg(p_vendor->getLoginInfos()->getLogin(),
                                      locale.toString(QDate::currentDate(), QLocale::LongFormat),
                                      locale.toString(QTime::currentTime(), QLocale::LongFormat)));
    Q_EMIT loginChanged();
    return true;
}

bool Campaign::loginVendor(uint p_idVendor, const QString &p_password, TypeID p_type)
{
    return loginVendor(getVendor(p_idVendor, p_type), p_password);
}

// Asks the current user first and the vendor only when there is no user. With nobody logged in the
// answer is false, whatever the password.
bool Campaign::isCurrentPassword(const QString &p_password)
{
    if (const User *user = getCurrentUser())
        return passwordAccepted(*user->getLoginInfos(), p_password);
    if (const Vendor *vendor = getCurrentVendor())
        return passwordAccepted(*vendor->getLoginInfos(), p_password);
    return false;
}

// Puts the new password into the current person, tries to store it and puts the old login back if
// that fails, so the object in memory never keeps a password that wasn't stored. It returns false
// when nobody is logged in.
bool Campaign::changeCurrentPassword(const QString &p_newPassword)
{
    User *user = getCurrentUser();
    Vendor *vendor = user ? nullptr : getCurrentVendor();
    if (!user && !vendor)
        return false;
    const ObjectType type = user ? ObjectType::User : ObjectType::Vendor;
    // Both classes are seen through their common base from here on, because notifying the server
    // and saving don't depend on the kind of person.
    const CampaignObject *person = user ? static_cast<CampaignObject *>(user) : vendor;
    // A copy by value: it has to survive setLoginInfos() below to be put back if the storing
    // fails.
    const LoginInfos before = user ? *user->getLoginInfos() : *vendor->getLoginInfos();
    // The login name stays, only the password changes. The flag tells that p_newPassword is given
    // as typed and not as a digest.
    if (user)
        user->setLoginInfos(before.getLogin(), p_newPassword, MD5Hashed::NotHashed);
    else
        vendor->setLoginInfos(before.getLogin(), p_newPassword, MD5Hashed::NotHashed);

    bool stored = true;
    if (m_storageFormat == StorageFormat::Network) {
        // The server answers whether it took the change; only then is it announced.
        auto *shared = static_cast<NetworkDataContainer *>(m_container.get());
        // The person itself is passed, so this must come after the new password was set in it.
        stored = shared->notifyServer_ObjectModified(type, person);
        if (stored) {
            // A connection made again logs in with it.
            shared->setSessionPassword(p_newPassword);
            Q_EMIT objectModified(type);
        }
    } else {
        // A false from save() counts as a failure only when the campaign has a database. Without
        // one the object in memory has already taken the change, and the result is true. save() is
        // called in both cases.
        stored = person->save() || !getDatabase();
    }
    if (!stored) {
        // Puts back the complete former login infos, with the password as it was held and not as
        // typed.
        if (user)
            user->setLoginInfos(before);
        else
            vendor->setLoginInfos(before);
    }
    return stored;
}

} // namespace KELVOR
