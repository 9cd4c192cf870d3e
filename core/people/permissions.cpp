/*
 * Keeps the permission flags in a fixed array indexed by the enum's number and streams them as a
 * counted list. Both accessors share one range test, and the stream reader relies on it to discard
 * flags it does not know.
 */
#include "people/permissions.h"

#include "campaign/countedlist.h"

namespace KELVOR {

static bool validPermission(int p_index)
{
    return p_index >= 0 && p_index < Permissions::NumberOfPermissions;
}

bool Permissions::getPermission(const PermissionType &p_type) const
{
    const int index = int(p_type);
    // The range test comes first, so the array is not indexed when it fails; a type out of range
    // reads as not allowed.
    return validPermission(index) && m_flags[size_t(index)];
}

void Permissions::setPermission(const bool &p_value, const PermissionType &p_type)
{
    const int index = int(p_type);
    if (validPermission(index))
        m_flags[size_t(index)] = p_value;
}

PermissionType Permissions::convertIntToPermission(const int &p_value)
{
    // Nothing is checked here: 25 becomes a PermissionType without a name, for which getPermission
    // answers false.
    return PermissionType(p_value);
}

Permissions Permissions::getDefaultPermissions()
{
    Permissions permissions;
    for (PermissionType type : {PermissionType::AddModifyOrders, PermissionType::DeleteOrders,
                                PermissionType::ManagePayments, PermissionType::ManageDeliveries,
                                PermissionType::ManageStockAdjustments,
                                PermissionType::AllowPriceOverride})
        permissions.setPermission(true, type);
    return permissions;
}

QDataStream &operator<<(QDataStream &p_stream, const Permissions &p_permissions)
{
    p_stream << qint32(Permissions::NumberOfPermissions);
    for (int i = 0; i < Permissions::NumberOfPermissions; ++i)
        p_stream << p_permissions.getPermission(PermissionType(i));
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Permissions &p_permissions)
{
    qint64 count = 0;
    // Without a readable count the flags stay as they were.
    if (!readListCount(p_stream, count))
        return p_stream;
    // With a count of 27 the last two flags are still read, which leaves the stream at the end of
    // the record. A stream that runs out ends the loop early, however large the count.
    for (qint32 i = 0; i < qint32(count) && p_stream.status() == QDataStream::Ok; ++i) {
        bool flag = false;
        p_stream >> flag;
        // Tested again after the read, so that a failed read does not switch a flag off.
        if (p_stream.status() == QDataStream::Ok)
            p_permissions.setPermission(flag, PermissionType(i));
    }
    return p_stream;
}

} // namespace KELVOR
