/*
 * Decides what one connection may change in the open campaign, and which sales a newly accepted
 * payment pays. A successful login stores a single id, a user's or a vendor's, and user() and
 * vendor() look it up afresh at each call, so a login lapses once the campaign no longer backs it.
 * Changes enter through judge(), which hands a vendor's to vendorJudges() and settles the others
 * by the user's type and permissions. Payments then go through officePays() or vendorPays(), which
 * ask m_sales for the allocations. open() has to come first: without a campaign, logins and
 * changes are refused.
 */
#include "network/sessionrights.h"

#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "network/logindigests.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/payment.h"
#include "people/permissions.h"
#include "people/user.h"
#include "people/vendor.h"

#include <QDataStream>
#include <QHash>
#include <algorithm>
#include <optional>

namespace KELVOR {

namespace {

/** The permission a user of type User needs to change objects of the type; null for the
 *  types that are the administrators' alone. */
std::optional<PermissionType> permissionFor(ObjectType p_type, SharingCommand p_command)
{
    switch (p_type) {
    case ObjectType::Customer: return PermissionType::ManageCustomers;
    case ObjectType::Vendor: return PermissionType::ManageVendors;
    case ObjectType::Product: return PermissionType::ManageProducts;
    case ObjectType::Unit: return PermissionType::ManageProducts;
    case ObjectType::CustomerCat: return PermissionType::ManageCustomerCats;
    case ObjectType::VendorCat: return PermissionType::ManageVendorCats;
    case ObjectType::ProductCat: return PermissionType::ManageProductCats;
    case ObjectType::Order:
        // Removing an order needs a permission of its own; any other command on it needs the one
        // for adding and modifying.
        return p_command == SharingCommand::ObjectRemoved ? PermissionType::DeleteOrders
                                                          : PermissionType::AddModifyOrders;
    case ObjectType::Payment: return PermissionType::ManagePayments;
    case ObjectType::PaymentMode: return PermissionType::ManagePaymentModes;
    case ObjectType::Supplier: return PermissionType::ManageSuppliers;
    case ObjectType::Tax: return PermissionType::ManageTaxes;
    case ObjectType::Delivery: return PermissionType::ManageDeliveries;
    case ObjectType::StockAdjustment: return PermissionType::ManageStockAdjustments;
    case ObjectType::CashAdjustment: return PermissionType::ManageCashAdjustments;
    case ObjectType::PLU: return PermissionType::ManagePLUs;
    case ObjectType::PLUCat: return PermissionType::ManagePLUCats;
    case ObjectType::Discount: return PermissionType::ManageDiscounts;
    case ObjectType::Service: return PermissionType::ManageServices;
    case ObjectType::Donation: return PermissionType::ManageDonations;
    case ObjectType::Donator: return PermissionType::ManageDonators;
    case ObjectType::Expense: return PermissionType::ManageExpenses;
    // Users end up here, and so does a type without a case above. judge() takes the empty answer
    // as a refusal, so a new object type stays closed to plain users until it gets a case.
    default: return std::nullopt;
    }
}

} // namespace

void SessionRights::open(Campaign *p_campaign, const SalePayments *p_sales)
{
    // Opening the same campaign again keeps the login. In another campaign the same id could
    // belong to someone else, so both ids are cleared.
    if (p_campaign != m_campaign)
        m_userId = m_vendorId = -1;
    m_campaign = p_campaign;
    m_sales = p_sales;
}

const User *SessionRights::user() const
{
    // The sign is tested before the cast: -1 turned into a uint would be 4294967295 and be looked
    // up as an id.
    return m_campaign && m_userId >= 0 ? m_campaign->getUser(uint(m_userId), TypeID::ById) : nullptr;
}

const Vendor *SessionRights::vendor() const
{
    // Switching vendor login off, or making the vendor inactive, ends its rights at the next call.
    // m_vendorId keeps its value all the same, and hasAccess() and isAdmin() depend on that.
    if (!m_campaign || m_vendorId < 0 || !m_campaign->allowVendorLogin())
        return nullptr;
    const Vendor *vendor = m_campaign->getVendor(uint(m_vendorId), TypeID::ById);
    return vendor && vendor->isActive() ? vendor : nullptr;
}

bool SessionRights::login(const QString &p_login, const QString &p_password)
{
    if (!m_campaign || p_login.isEmpty())
        return false;
    for (unsigned int i = 0; i < m_campaign->getNumberOfUsers(); ++i) {
        const User *user = m_campaign->getUser(i);
        // A matching login with a wrong password does not end the search: later users, and then
        // the vendors, may still match.
        if (user->getLoginInfos()->getLogin() == p_login
            && passwordMatches(p_password, user->getLoginInfos()->getPassword())) {
            m_userId = user->getId();
            // One id is set and the other cleared together, so a connection is never a user and a
            // vendor at once.
            m_vendorId = -1;
            return true;
        }
    }
    if (!m_campaign->allowVendorLogin())
        return false;
    for (unsigned int i = 0; i < m_campaign->getNumberOfVendors(); ++i) {
        const Vendor *vendor = m_campaign->getVendor(i);
        if (vendor->isActive() && vendor->getLoginInfos()->getLogin() == p_login
            && passwordMatches(p_password, vendor->getLoginInfos()->getPassword())) {
            m_vendorId = vendor->getId();
            m_userId = -1;
            return true;
        }
    }
    return false;
}

bool SessionRights::hasAccess() const
{
    if (!m_campaign)
        return false;
    // The vendor id matters in a campaign without users. If vendor 7 logged in and was then made
    // inactive, vendor() is null, but m_vendorId is still 7, so the connection loses access
    // instead of gaining that of an open campaign.
    return user() || vendor() || (m_campaign->getNumberOfUsers() == 0 && m_vendorId < 0);
}

bool SessionRights::isAdmin() const
{
    if (!m_campaign)
        return false;
    if (const User *user = this->user())
        return user->getType() == TypeUser::Admin;
    // Reached when no user is found: a connection that logged in as a vendor does not become
    // administrator of a campaign without users.
    return m_vendorId < 0 && m_campaign->getNumberOfUsers() == 0;
}

SessionRights::Verdict SessionRights::judge(ObjectType p_type, SharingCommand p_command,
                                            const CampaignObject *p_received, const CampaignObject *p_stored,
                                            const Order *p_sale) const
{
    Verdict verdict;
    // A fresh Verdict is a refusal without a reason, so each early return of it refuses.
    if (!hasAccess())
        return verdict;
    // Tested before the login's type, because a visitor, a vendor or a user without permissions
    // may still change their own password.
    if (ownPasswordChange(p_type, p_command, p_received, p_stored)) {
        verdict.allowed = true;
        return verdict;
    }
    if (vendor())
        return vendorJudges(p_type, p_command, p_received, p_stored, p_sale);
    if (const User *user = this->user()) {
        switch (user->getType()) {
        case TypeUser::Admin:
            verdict.allowed = true;
            break;
        case TypeUser::User: {
            const std::optional<PermissionType> needed = permissionFor(p_type, p_command);
            verdict.allowed = needed && user->getPermissions()->getPermission(*needed);
            break;
        }
        case TypeUser::Visitor:
            break;
        }
    } else {
        verdict.allowed = isAdmin();
    }
    // Only a payment being added gets allocations here; a changed or removed one is allowed
    // without them. The cast relies on p_type telling the true class of p_received.
    if (verdict.allowed && p_type == ObjectType::Payment && p_command == SharingCommand::ObjectAdded && p_received)
        return officePays(*static_cast<const Payment *>(p_received), p_sale);
    return verdict;
}

QList<const Order *> SessionRights::salesTo(quint32 p_customer, const Vendor *p_vendor) const
{
    // A paid sale takes no more of a payment: only those not paid whole are walked.
    QList<const Order *> sales = m_sales->unpaidSales(*m_campaign, p_customer);
    // A null p_vendor keeps the sales of every vendor. m_sales is not tested here, so callers must
    // have done it.
    if (p_vendor)
        sales.removeIf([p_vendor](const Order *p_sale) { return p_sale->getVendorId() != p_vendor->getId(); });
    return sales;
}

Amount SessionRights::paidOf(const Order &p_order) const
{
    // Without m_sales every order counts as unpaid.
    return m_sales ? m_sales->paidOf(*m_campaign, p_order) : Amount();
}

SessionRights::Verdict SessionRights::officePays(const Payment &p_payment, const Order *p_sale) const
{
    Verdict verdict;
    verdict.allowed = true;
    if (!m_sales)
        return verdict;
    QList<const Order *> sales = salesTo(p_payment.getCustomerId(), nullptr);
    // The sale of the same change goes to the front of the list, ahead of older debts, but only if
    // it is the same customer's.
    if (p_sale && p_sale->getCustomerId() == p_payment.getCustomerId())
        sales.prepend(p_sale);
    verdict.allocations = m_sales->allocate(*m_campaign, p_payment.getId(), p_payment.getAmount(), sales);
    return verdict;
}

SessionRights::Verdict SessionRights::vendorPays(const Payment &p_payment, const Order *p_sale) const
{
    Verdict verdict;
    const Amount amount = p_payment.getAmount();
    if (!p_payment.namesCustomer()) {
        verdict.reason = RefusalReason::PaymentWithoutCustomer;
        return verdict;
    }
    // Zero and negative amounts are refused here, without a reason.
    if (!m_sales || !(amount > Amount()))
        return verdict;
    // The sale of the same change: the till's, paid up to its own total whatever the
    // customer paid or owes besides.
    const bool paysItsSale = p_sale && p_sale->getCustomerId() == p_payment.getCustomerId();
    // vendor() is not null here, since judge() comes this way only for a live vendor; a null would
    // let the payment reach other vendors' sales.
    const QList<const Order *> sales =
        paysItsSale ? QList<const Order *>{p_sale} : salesTo(p_payment.getCustomerId(), vendor());
    Amount owed;
    for (const Order *sale : std::as_const(sales))
        owed += m_sales->unpaidOf(*m_campaign, *sale);
    // Paying exactly what is owed is accepted. With sales owing 20 and 15, a payment of 35 passes
    // and one of 36 is refused. A new sale of 30 refuses 35 even if the customer owes more
    // elsewhere.
    if (owed < amount) {
        verdict.reason = paysItsSale ? RefusalReason::PaymentBeyondSale : RefusalReason::PaymentBeyondSales;
        return verdict;
    }
    verdict.allowed = true;
    verdict.allocations = m_sales->allocate(*m_campaign, p_payment.getId(), amount, sales);
    return verdict;
}

SessionRights::Verdict SessionRights::vendorJudges(ObjectType p_type, SharingCommand p_command,
                                                   const CampaignObject *p_received,
                                                   const CampaignObject *p_stored, const Order *p_sale) const
{
    Verdict verdict;
    // A vendor takes the money of its own sales, and changes no payment once recorded.
    if (p_type == ObjectType::Payment) {
        if (p_command == SharingCommand::ObjectAdded && p_received)
            verdict = vendorPays(*static_cast<const Payment *>(p_received), p_sale);
        return verdict;
    }
    // A vendor records its own sales: its orders as they are and as they become.
    if (p_type != ObjectType::Order)
        return verdict;
    const auto *stored = static_cast<const Order *>(p_stored);
    const auto *received = static_cast<const Order *>(p_received);
    const quint32 self = quint32(m_vendorId);
    // A missing order counts as own, so an addition, which has no stored order, passes the test on
    // the stored side.
    const auto own = [self](const Order *p_order) { return !p_order || p_order->getVendorId() == self; };
    if (p_command != SharingCommand::ObjectRemoved && (!received || !own(received)))
        return verdict;
    // Testing the stored order too keeps a vendor from taking over another's sale by sending it
    // under its own id.
    if (!own(stored) || (p_command == SharingCommand::ObjectRemoved && !stored))
        return verdict;
    // A sale it was paid for stays as the customer paid for it: its customer, its total
    // or more, and in the campaign.
    const bool paid = stored && paidOf(*stored) > Amount();
    // For a paid sale of 50, a change to 50 or 60 passes and one to 49 is refused. A removal sends
    // no order, so keepsSale is false and a paid sale stays.
    const bool keepsSale = stored && received && received->getCustomerId() == stored->getCustomerId()
                           && !(received->getAmountWithTaxes() < stored->getAmountWithTaxes());
    verdict.allowed = !paid || keepsSale;
    verdict.reason = verdict.allowed ? RefusalReason::None : RefusalReason::PaidSaleLowered;
    return verdict;
}

bool SessionRights::ownPasswordChange(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                                      const CampaignObject *p_stored) const
{
    if (p_command != SharingCommand::ObjectModified || !p_received || !p_stored
        || p_received->getId() != p_stored->getId())
        return false;
    // user() or vendor() not being null also ensures that the id compared is not -1.
    const bool own = (p_type == ObjectType::User && user() && p_stored->getId() == quint32(m_userId))
                     || (p_type == ObjectType::Vendor && vendor() && p_stored->getId() == quint32(m_vendorId));
    if (!own)
        return false;
    // Both records as they leave the server, without password: equal when nothing else changed.
    const auto blanked = [p_type](const CampaignObject *p_object) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        LoginDigests::writeBlanked(stream, p_type, p_object);
        return bytes;
    };
    // Comparing the written bytes covers whatever writeBlanked() writes, with no list of fields to
    // keep here. A record sent back unchanged passes too.
    return blanked(p_received) == blanked(p_stored);
}

} // namespace KELVOR
