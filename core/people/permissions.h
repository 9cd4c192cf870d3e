#pragma once
#include "kelvor2_export.h"

#include <QDataStream>
#include <array>

namespace KELVOR {

/** The 25 kinds of data a User-level account may be allowed to manage, in stored order
 *  (stream record and TPermissions columns). */
enum class PermissionType {
    ManageCustomers = 0,
    ManageVendors = 1,
    ManageProducts = 2,
    ManageCustomerCats = 3,
    ManageVendorCats = 4,
    ManageProductCats = 5,
    AddModifyOrders = 6,
    DeleteOrders = 7,
    ManagePayments = 8,
    ManagePaymentModes = 9,
    ManageSuppliers = 10,
    ManageTaxes = 11,
    ManageDeliveries = 12,
    ManageStockAdjustments = 13,
    ManageCashAdjustments = 14,
    ManageVendorPay = 15,
    ManagePLUs = 16,
    ManagePLUCats = 17,
    ManageDiscounts = 18,
    ManageServices = 19,
    ManageDonations = 20,
    ManageDonators = 21,
    EditPOSLayout = 22,
    ManageExpenses = 23,
    AllowPriceOverride = 24
};

/** The permission flags of a user, or the campaign's template that new users copy. */
class KELVOR2_EXPORT Permissions
{
public:
    static constexpr int NumberOfPermissions = 25;

    /** All flags off. */
    Permissions() = default;

    bool getPermission(const PermissionType &p_type) const;
    /** Out-of-range types change nothing. */
    void setPermission(const bool &p_value, const PermissionType &p_type);

    /** The type of the same number; callers pass 0 to 24. */
    static PermissionType convertIntToPermission(const int &p_value);
    /** Orders, deletion of orders, payments, deliveries, stock adjustments and price
     *  override on; the rest off. */
    static Permissions getDefaultPermissions();

    bool operator==(const Permissions &p_other) const { return m_flags == p_other.m_flags; }

private:
    std::array<bool, NumberOfPermissions> m_flags{};
};

/** qint32 count (25), then one bool per flag in PermissionType order. A shorter record
 *  leaves the later flags as they were; surplus flags are read and dropped. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Permissions &p_permissions);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Permissions &p_permissions);

} // namespace KELVOR
