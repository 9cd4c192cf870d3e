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

} // namespace

void SessionRights::open(Campaign *p_campaign)
{
    if (p_campaign != m_campaign)
        m_userId = m_vendorId = -1;
    m_campaign = p_campaign;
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

bool SessionRights::permits(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                            const CampaignObject *p_stored) const
{
    if (!hasAccess())
        return false;
    if (ownPasswordChange(p_type, p_command, p_received, p_stored))
        return true;
    if (const User *user = this->user()) {
        switch (user->getType()) {
        case TypeUser::Admin:
            return true;
        case TypeUser::User: {
            const std::optional<PermissionType> needed = permissionFor(p_type, p_command);
            return needed && user->getPermissions()->getPermission(*needed);
        }
        case TypeUser::Visitor:
            return false;
        }
        return false;
    }
    if (vendor())
        return vendorPermits(p_type, p_command, p_received, p_stored);
    return isAdmin();
}

Amount SessionRights::amountDue(quint32 p_customerId) const
{
    const Customer *customer = m_campaign->getCustomer(p_customerId, TypeID::ById);
    if (!customer)
        return Amount();
    Amount due;
    for (const Order *order : customer->getOrders())
        due += order->getAmountWithTaxes();
    for (const Payment *payment : customer->getPayments())
        due -= payment->getAmount();
    return due;
}

bool SessionRights::paysOwnOrder(const Payment &p_payment) const
{
    const Customer *customer = p_payment.getCustomer();
    if (!customer || !(p_payment.getAmount() > Amount()))
        return false;
    Amount ownSales;
    for (const Order *order : customer->getOrders()) {
        if (order->getVendorId() == quint32(m_vendorId))
            ownSales += order->getAmountWithTaxes();
    }
    // Payments carry no order: the customer's payments settle the other vendors' orders
    // first, so the vendor's own orders owe what the customer owes, up to their total.
    const Amount owed = std::min(ownSales, amountDue(customer->getId()));
    return !(owed < p_payment.getAmount());
}

bool SessionRights::keepsPaymentsCovered(const Order *p_stored, const Order *p_received) const
{
    QHash<quint32, Amount> change;
    if (p_stored)
        change[p_stored->getCustomerId()] -= p_stored->getAmountWithTaxes();
    if (p_received)
        change[p_received->getCustomerId()] += p_received->getAmountWithTaxes();
    for (auto it = change.cbegin(); it != change.cend(); ++it) {
        if (it.value() < Amount() && amountDue(it.key()) + it.value() < Amount())
            return false;
    }
    return true;
}

bool SessionRights::vendorPermits(ObjectType p_type, SharingCommand p_command, const CampaignObject *p_received,
                                  const CampaignObject *p_stored) const
{
    // A vendor takes the money of its own sales (the till records it after the order), and
    // changes no payment once recorded.
    if (p_type == ObjectType::Payment)
        return p_command == SharingCommand::ObjectAdded && p_received
               && paysOwnOrder(*static_cast<const Payment *>(p_received));
    // A vendor records its own sales: its orders as they are and as they become.
    if (p_type != ObjectType::Order)
        return false;
    const auto *stored = static_cast<const Order *>(p_stored);
    const auto *received = static_cast<const Order *>(p_received);
    const auto own = [this](const Order *p_order) { return !p_order || p_order->getVendorId() == quint32(m_vendorId); };
    // A sale recorded is never taken back; an order of its own that holds no line (the
    // till's next sale, or a sale whose payment was refused, once emptied) may go.
    if (p_command == SharingCommand::ObjectRemoved)
        return stored && own(stored) && stored->getNumberOfItems() == 0 && keepsPaymentsCovered(stored, nullptr);
    // What the customer paid stays covered by what it bought: a paid sale is not emptied,
    // lowered or moved to another customer by its vendor (the treasurer may).
    return received && own(received) && own(stored) && keepsPaymentsCovered(stored, received);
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
