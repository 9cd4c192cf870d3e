#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/enumerations.h"
#include "network/sharingprotocol.h"

namespace KELVOR {

class Campaign;
class CampaignObject;
class Order;
class Payment;
class User;
class Vendor;

/** Who one connection of the campaign server is logged in as, on which campaign, and what
 *  that login may change. The rights are those the desktop applies: an administrator
 *  changes everything, a user what its permissions name (users themselves are the
 *  administrators'), a visitor nothing, a vendor only its own orders, of which it removes
 *  only one that holds no line (a till's next sale, dropped unsold), and the payments of
 *  its own orders, which it adds and never changes. A vendor's payments stay within what
 *  its own orders for that customer still owe, and no change of a vendor's leaves a
 *  customer paid for more than it bought: a paid sale stays (the treasurer may take it
 *  back), an unpaid one its vendor may empty and remove. Every user and vendor may change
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
    /** What the customer owes on the server: its orders with taxes less its payments. */
    Amount amountDue(quint32 p_customerId) const;
    /** A payment takes no order's id: it pays the vendor's own orders when its customer has
     *  orders of the vendor and owes it, both up to the total of those orders and up to
     *  what the customer owes. */
    bool paysOwnOrder(const Payment &p_payment) const;
    /** Replacing p_stored by p_received (either may be null) leaves no customer, whose
     *  orders it lowers, owing less than nothing: a vendor's change never leaves money paid
     *  without the sale it paid. */
    bool keepsPaymentsCovered(const Order *p_stored, const Order *p_received) const;
    /** The change is the logged-in person's own record with nothing but its password changed. */
    bool ownPasswordChange(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                           const CampaignObject *p_stored) const;

    Campaign *m_campaign = nullptr;
    qint64 m_userId = -1;
    qint64 m_vendorId = -1;
};

} // namespace KELVOR
