#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "network/sharingprotocol.h"

namespace KELVOR {

class Campaign;
class CampaignObject;
class Payment;
class User;
class Vendor;

/** Who one connection of the campaign server is logged in as, on which campaign, and what
 *  that login may change. The rights are those the desktop applies: an administrator
 *  changes everything, a user what its permissions name (users themselves are the
 *  administrators'), a visitor nothing, a vendor only its own orders, of which it removes
 *  only one that holds no line (a till's next sale, dropped unsold), and the payments of
 *  its own orders, which it adds and never changes. Every user and vendor may change
 *  their own password, and nothing else of their own record. A campaign without users is open to any connection, as on a desktop.
 *
 *  Ids are kept, not pointers: another client may remove the user or vendor meanwhile,
 *  and the login then ends. */
class KELVOR2_EXPORT SessionRights
{
public:
    /** The connection works on that campaign from now; a login on another campaign ends. */
    void open(Campaign *p_campaign);
    Campaign *campaign() const { return m_campaign; }

    /** Checks the password's digest against the login's stored one: a user of that login,
     *  then an active vendor when vendors may log in. True: that login holds from now.
     *  False: the earlier login stays. */
    bool login(const QString &p_login, const QString &p_password);
    /** The connection may see the campaign's data. */
    bool hasAccess() const;
    /** A user of type administrator is logged in, or the campaign has no users. */
    bool isAdmin() const;
    /** The login may make that change: p_received is the object sent (null for a removal),
     *  p_stored the server's object it changes (null for an addition). */
    bool permits(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                 const CampaignObject *p_stored) const;

private:
    const User *user() const;
    const Vendor *vendor() const;
    bool vendorPermits(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                       const CampaignObject *p_stored) const;
    /** A payment takes no order's id: it is one of the vendor's own orders when its
     *  customer has an order of the vendor whose total with taxes covers it. */
    bool paysOwnOrder(const Payment &p_payment) const;
    /** The change is the logged-in person's own record with nothing but its password changed. */
    bool ownPasswordChange(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                           const CampaignObject *p_stored) const;

    Campaign *m_campaign = nullptr;
    qint64 m_userId = -1;
    qint64 m_vendorId = -1;
};

} // namespace KELVOR
