#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/enumerations.h"
#include "network/salepayments.h"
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
 *  administrators'), a visitor nothing, a vendor only its own orders and the payments of
 *  its sales, which it adds and never changes. Every user and vendor may change their own
 *  password, and nothing else of their own record. A campaign without users is open to any
 *  connection, as on a desktop.
 *
 *  Payments name no order: the server allocates each one to sales when it takes it
 *  (SalePayments), and the rights follow what was allocated. A till stores its sale and
 *  the sale's payment in one change: the payment pays that sale, up to its total, whatever
 *  the customer paid or owes besides. A vendor's other payment pays the vendor's unpaid
 *  sales to the customer, and is refused beyond what they still owe, so that a sale is
 *  never paid twice. A payment the office records pays the customer's unpaid sales, the
 *  oldest first. A vendor never empties, lowers, moves or removes a sale it was paid for,
 *  whatever else the customer owes (the treasurer may); it changes or removes its unpaid
 *  sales freely.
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
        /** An added payment accepted: the sales it pays (its id is the one received, until
         *  the server gives its own). */
        QList<SalePayments::Allocation> allocations;
    };

    /** The connection works on that campaign from now, whose allocations of payments to
     *  sales are p_sales; a login on another campaign ends. */
    void open(Campaign *p_campaign, const SalePayments *p_sales);
    Campaign *campaign() const { return m_campaign; }

    /** Checks the password's digest against the login's stored one: a user of that login,
     *  then an active vendor when vendors may log in. True: that login holds from now.
     *  False: the earlier login stays. */
    bool login(const QString &p_login, const QString &p_password);
    /** The connection may see the campaign's data. */
    bool hasAccess() const;
    /** A user of type administrator is logged in, or the campaign has no users. */
    bool isAdmin() const;
    /** Whether the login may make that change: p_received is the object sent (null for a
     *  removal), p_stored the server's object it changes (null for an addition). For an
     *  added payment, p_sale is the order added in the same change, which it pays first
     *  (null when there is none). */
    Verdict judge(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                  const CampaignObject *p_stored, const Order *p_sale = nullptr) const;

private:
    const User *user() const;
    const Vendor *vendor() const;
    Verdict vendorJudges(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                         const CampaignObject *p_stored, const Order *p_sale) const;
    /** A vendor's payment: the sale of its change, or its unpaid sales to the customer. */
    Verdict vendorPays(const Payment &p_payment, const Order *p_sale) const;
    /** A payment of the office: the sale of its change first, then the customer's unpaid
     *  sales, the oldest first; what is left is the customer's credit. */
    Verdict officePays(const Payment &p_payment, const Order *p_sale) const;
    /** The customer's orders not paid whole, by id (SalePayments::unpaidSales), the
     *  vendor's only when p_vendor is not null. */
    QList<const Order *> salesTo(quint32 p_customer, const Vendor *p_vendor) const;
    Amount paidOf(const Order &p_order) const;
    /** The change is the logged-in person's own record with nothing but its password changed. */
    bool ownPasswordChange(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                           const CampaignObject *p_stored) const;

    Campaign *m_campaign = nullptr;
    const SalePayments *m_sales = nullptr;
    qint64 m_userId = -1;
    qint64 m_vendorId = -1;
};

} // namespace KELVOR
