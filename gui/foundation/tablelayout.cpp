#include "foundation/tablelayout.h"

using KELVOR::ObjectType;

namespace {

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
    switch (p_type) {
    case ObjectType::Customer:
    case ObjectType::Vendor: return {45, 130, 130, 130, 70, 85};
    case ObjectType::Product: return {50, 50, 130, 130, 130, 85, 85};
    case ObjectType::CustomerCat:
    case ObjectType::VendorCat:
    case ObjectType::ProductCat:
    case ObjectType::PaymentMode:
    case ObjectType::PLUCat:
    case ObjectType::Unit: return {30, 130, 85};
    case ObjectType::Order: return {50, 50, 140, 140, 85, 85, 95, 95, 95};
    case ObjectType::Order2: return {30, 140, 140, 85, 85, 85, 95};
    case ObjectType::Payment: return {55, 130, 90, 90, 90};
    case ObjectType::Supplier: return {30, 130, 110, 90, 85};
    case ObjectType::Tax: return {30, 130, 85, 90};
    case ObjectType::User: return {30, 130, 85};
    case ObjectType::Delivery:
    case ObjectType::Delivery2: return {30, 130, 85, 85, 90, 85};
    case ObjectType::StockAdjustment: return {30, 90, 120, 85};
    case ObjectType::CashAdjustment: return {30, 90, 85};
    case ObjectType::PLU: return {45, 130, 130, 85, 85, 85};
    case ObjectType::Discount: return {50, 140, 120, 100, 100};
    case ObjectType::Service: return {50, 130, 85, 85, 85};
    case ObjectType::Donation: return {30, 75, 100, 85, 75};
    case ObjectType::Donator: return {30, 90, 90, 85};
    case ObjectType::Expense: return {30, 55, 70, 55};
    default: return {};
    }
}

int TableLayout::defaultWidth(ObjectType p_type, int p_column)
{
    return defaultWidths(p_type).value(p_column, FallbackWidth);
}
