#include "network/sessionrights.h"

#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "network/logindigests.h"
#include "network/unpaidsales.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/payment.h"
#include "people/permissions.h"
#include "people/user.h"
#include "people/vendor.h"

#include <QDataStream>
#include <QHash>
#include <algorithm>
#include <atomic>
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
    default: return std::nullopt;
    }
}

/** Each session its own number, for the life of the server. */
quint64 nextSession()
{
    static std::atomic<quint64> sessions{0};
    return ++sessions;
}

} // namespace

SessionRights::SessionRights() : m_session(nextSession()) {}

void SessionRights::open(Campaign *p_campaign, UnpaidSales *p_sales)
{
    if (p_campaign != m_campaign) {
        end();
        m_userId = m_vendorId = -1;
    }
    m_campaign = p_campaign;
    m_sales = p_sales;
}

void SessionRights::end()
{
    if (m_sales)
        m_sales->sessionEnded(m_session);
}

const User *SessionRights::user() const
{
    return m_campaign && m_userId >= 0 ? m_campaign->getUser(uint(m_userId), TypeID::ById) : nullptr;
}

const Vendor *SessionRights::vendor() const
{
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
        if (user->getLoginInfos()->getLogin() == p_login
            && passwordMatches(p_password, user->getLoginInfos()->getPassword())) {
            m_userId = user->getId();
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
    return user() || vendor() || (m_campaign->getNumberOfUsers() == 0 && m_vendorId < 0);
}

bool SessionRights::isAdmin() const
{
    if (!m_campaign)
        return false;
    if (const User *user = this->user())
        return user->getType() == TypeUser::Admin;
    return m_vendorId < 0 && m_campaign->getNumberOfUsers() == 0;
}

SessionRights::Verdict SessionRights::judge(ObjectType p_type, SharingCommand p_command,
                                            const CampaignObject *p_received, const CampaignObject *p_stored) const
{
    Verdict verdict;
    if (!hasAccess())
        return verdict;
    if (ownPasswordChange(p_type, p_command, p_received, p_stored)) {
        verdict.allowed = true;
        return verdict;
    }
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
        return verdict;
    }
    if (vendor())
        return vendorJudges(p_type, p_command, p_received, p_stored);
    verdict.allowed = isAdmin();
    return verdict;
}

void SessionRights::committed(ObjectType p_type, SharingCommand p_command, quint32 p_objectId,
                              const Verdict &p_verdict)
{
    if (!m_sales)
        return;
    if (p_type == ObjectType::Order && p_command == SharingCommand::ObjectRemoved)
        m_sales->settled(p_objectId);
    if (!vendor())
        return;
    if (p_type == ObjectType::Order && p_command == SharingCommand::ObjectAdded)
        m_sales->added(p_objectId, quint32(m_vendorId), m_session);
    if (p_verdict.paysSale != 0)
        m_sales->settled(p_verdict.paysSale);
}

SessionRights::Account SessionRights::accountOf(quint32 p_customerId) const
{
    Account account;
    const Customer *customer = m_campaign->getCustomer(p_customerId, TypeID::ById);
    if (!customer)
        return account;
    for (const Order *order : customer->getOrders()) {
        if (order->getVendorId() == quint32(m_vendorId) && !(m_sales && m_sales->contains(order->getId())))
            account.sales += order->getAmountWithTaxes();
    }
    for (const Payment *payment : customer->getPayments())
        account.paid += payment->getAmount();
    return account;
}

bool SessionRights::claims(const Order &p_order) const
{
    return m_sales && p_order.getVendorId() == quint32(m_vendorId)
           && m_sales->isClaimable(p_order.getId(), quint32(m_vendorId), m_session);
}

SessionRights::Verdict SessionRights::judgePayment(const Payment &p_payment) const
{
    Verdict verdict;
    const Customer *customer = p_payment.getCustomer();
    const Amount amount = p_payment.getAmount();
    if (!customer || !(amount > Amount()))
        return verdict;
    // The sale its till is finishing: paid up to its own total, whatever the customer paid
    // before. Payments name no order; the till pays the sale it has just stored.
    const QList<quint32> unpaid = m_sales ? m_sales->claimable(quint32(m_vendorId), m_session) : QList<quint32>();
    for (const quint32 id : unpaid) {
        const Order *sale = m_campaign->getOrder(id, TypeID::ById);
        if (!sale || sale->getVendorId() != quint32(m_vendorId) || sale->getCustomerId() != customer->getId())
            continue;
        verdict.allowed = !(sale->getAmountWithTaxes() < amount);
        verdict.reason = verdict.allowed ? RefusalReason::None : RefusalReason::PaymentBeyondSale;
        verdict.paysSale = verdict.allowed ? id : 0;
        return verdict;
    }
    // Any other payment raises what the customer paid only as far as the vendor's sales to
    // it are not paid yet: the payments count against them first.
    const Account account = accountOf(customer->getId());
    verdict.allowed = !(account.sales - account.paid < amount);
    verdict.reason = verdict.allowed ? RefusalReason::None : RefusalReason::PaymentBeyondSales;
    return verdict;
}

bool SessionRights::keepsPaidSales(const Order *p_stored, const Order *p_received) const
{
    // The till's unpaid sales count in no account.
    const auto counted = [this](const Order *p_order) {
        return p_order && p_order->getVendorId() == quint32(m_vendorId)
               && !(m_sales && m_sales->contains(p_order->getId()));
    };
    QHash<quint32, Amount> change;
    if (counted(p_stored))
        change[p_stored->getCustomerId()] -= p_stored->getAmountWithTaxes();
    if (counted(p_received))
        change[p_received->getCustomerId()] += p_received->getAmountWithTaxes();
    for (auto it = change.cbegin(); it != change.cend(); ++it) {
        if (!(it.value() < Amount()))
            continue;
        const Account account = accountOf(it.key());
        if (account.sales + it.value() < account.covered())
            return false;
    }
    return true;
}

SessionRights::Verdict SessionRights::vendorJudges(ObjectType p_type, SharingCommand p_command,
                                                   const CampaignObject *p_received,
                                                   const CampaignObject *p_stored) const
{
    Verdict verdict;
    // A vendor takes the money of its own sales (the till records it after the order), and
    // changes no payment once recorded.
    if (p_type == ObjectType::Payment) {
        if (p_command == SharingCommand::ObjectAdded && p_received)
            verdict = judgePayment(*static_cast<const Payment *>(p_received));
        return verdict;
    }
    // A vendor records its own sales: its orders as they are and as they become.
    if (p_type != ObjectType::Order)
        return verdict;
    const auto *stored = static_cast<const Order *>(p_stored);
    const auto *received = static_cast<const Order *>(p_received);
    const auto own = [this](const Order *p_order) { return !p_order || p_order->getVendorId() == quint32(m_vendorId); };
    if (p_command == SharingCommand::ObjectRemoved) {
        // Its till takes back its unpaid sale; an order that holds no line goes too. Any
        // other sale recorded stays (the treasurer may take it back).
        verdict.allowed = stored && own(stored)
                          && (claims(*stored) || (stored->getNumberOfItems() == 0 && keepsPaidSales(stored, nullptr)));
        return verdict;
    }
    if (!received || !own(received) || !own(stored))
        return verdict;
    // The sale its till is finishing is its own to change until it is paid.
    verdict.allowed = (stored && claims(*stored)) || keepsPaidSales(stored, received);
    verdict.reason = verdict.allowed ? RefusalReason::None : RefusalReason::PaidSaleLowered;
    return verdict;
}

bool SessionRights::ownPasswordChange(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                                      const CampaignObject *p_stored) const
{
    if (p_command != SharingCommand::ObjectModified || !p_received || !p_stored
        || p_received->getId() != p_stored->getId())
        return false;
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
    return blanked(p_received) == blanked(p_stored);
}

} // namespace KELVOR
