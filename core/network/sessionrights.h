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
class UnpaidSales;
class Vendor;

/** Who one connection of the campaign server is logged in as, on which campaign, and what
 *  that login may change. The rights are those the desktop applies: an administrator
 *  changes everything, a user what its permissions name (users themselves are the
 *  administrators'), a visitor nothing, a vendor only its own orders and the payments of
 *  its sales, which it adds and never changes. Every user and vendor may change their own
 *  password, and nothing else of their own record. A campaign without users is open to any
 *  connection, as on a desktop.
 *
 *  A vendor's till stores its sale, then the sale's payment: the sale stays an unpaid
 *  sale of the session (UnpaidSales) until it is paid. Its payment is accepted up to the
 *  sale's own total, whatever the customer paid before (a credit, other payments); any
 *  other payment of a vendor only up to what the customer still owes for the vendor's
 *  sales, the customer's payments counted against those first, so that a sale is never
 *  paid twice. By the same count, a vendor never empties, lowers, moves or removes a sale
 *  the customer paid for, however much the customer owes other vendors (the treasurer
 *  may); it takes back an unpaid sale of its till, and removes an order of its own that
 *  holds no line.
 *
 *  Ids are kept, not pointers: another client may remove the user or vendor meanwhile,
 *  and the login then ends. */
class KELVOR2_EXPORT SessionRights
{
public:
    /** What the rights make of a change. */
    struct Verdict
    {
        bool allowed = false;
        /** Why it was refused, when more can be said than that. */
        RefusalReason reason = RefusalReason::None;
        /** A vendor's payment accepted as the payment of that unpaid sale of its till. */
        quint32 paysSale = 0;
    };

    SessionRights();

    /** The connection works on that campaign from now, whose unpaid sales are p_sales; a
     *  login on another campaign ends, and so does this session on the former one. */
    void open(Campaign *p_campaign, UnpaidSales *p_sales);
    Campaign *campaign() const { return m_campaign; }
    /** The connection ended: the sale it left unpaid may be claimed by its vendor's other
     *  sessions (a till that connected again). */
    void end();

    /** Checks the password's digest against the login's stored one: a user of that login,
     *  then an active vendor when vendors may log in. True: that login holds from now.
     *  False: the earlier login stays. */
    bool login(const QString &p_login, const QString &p_password);
    /** The connection may see the campaign's data. */
    bool hasAccess() const;
    /** A user of type administrator is logged in, or the campaign has no users. */
    bool isAdmin() const;
    /** Whether the login may make that change: p_received is the object sent (null for a
     *  removal), p_stored the server's object it changes (null for an addition). */
    Verdict judge(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                  const CampaignObject *p_stored) const;
    /** The change so judged was stored: the unpaid sales follow it. */
    void committed(ObjectType p_type, SharingCommand p_command, quint32 p_objectId, const Verdict &p_verdict);

private:
    /** A vendor's sales to one customer, its tills' unpaid sales aside, and what the
     *  customer paid: the payments count against those sales first. */
    struct Account
    {
        Amount sales;
        Amount paid;
        /** The part of the vendor's sales the customer paid for. */
        Amount covered() const { return paid < sales ? paid : sales; }
    };

    const User *user() const;
    const Vendor *vendor() const;
    Verdict vendorJudges(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                         const CampaignObject *p_stored) const;
    Verdict judgePayment(const Payment &p_payment) const;
    Account accountOf(quint32 p_customerId) const;
    /** The order is an unpaid sale this session may pay or take back. */
    bool claims(const Order &p_order) const;
    /** Replacing p_stored by p_received (either may be null) leaves the vendor's sales to
     *  each customer covering what that customer paid for them. */
    bool keepsPaidSales(const Order *p_stored, const Order *p_received) const;
    /** The change is the logged-in person's own record with nothing but its password changed. */
    bool ownPasswordChange(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                           const CampaignObject *p_stored) const;

    const quint64 m_session;
    Campaign *m_campaign = nullptr;
    UnpaidSales *m_sales = nullptr;
    qint64 m_userId = -1;
    qint64 m_vendorId = -1;
};

} // namespace KELVOR
