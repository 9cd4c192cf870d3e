/*
 * Builds the settings keys of the object tables and looks up their default column widths. Layouts
 * are stored under these exact strings, so a changed group name or part order loses them.
 */
#include "foundation/tablelayout.h"

#include "foundation/objecttypes.h"

using KELVOR::ObjectType;

namespace {

// Ends in a slash for the caller's last part: type number 3 and column 2 give "TableColumns/3/2".
QString typed(const char *p_group, ObjectType p_type)
{
    return QStringLiteral("%1/%2/").arg(QLatin1String(p_group)).arg(KELVOR::objectTypeToInt(p_type));
}

} // namespace

QString TableLayout::paneKey(ObjectType p_type, int p_pane)
{
    return typed("CTableSizes", p_type) + QString::number(p_pane);
}

QString TableLayout::widthKey(ObjectType p_type, int p_column)
{
    return typed("TableColumns", p_type) + QString::number(p_column);
}

QString TableLayout::sortColumnKey(ObjectType p_type) { return typed("TableSorting", p_type) + QStringLiteral("Current"); }

QString TableLayout::sortOrderKey(ObjectType p_type) { return typed("TableSorting", p_type) + QStringLiteral("Order"); }

QString TableLayout::hiddenKey(ObjectType p_type, int p_column)
{
    return typed("TableColumnsVisible", p_type) + QString::number(p_column);
}

QList<int> TableLayout::defaultWidths(ObjectType p_type)
{
    return ObjectTypes::of(p_type).columnWidths;
}

int TableLayout::defaultWidth(ObjectType p_type, int p_column)
{
    // An index outside the list, or an empty list, gives FallbackWidth.
    return defaultWidths(p_type).value(p_column, FallbackWidth);
}
