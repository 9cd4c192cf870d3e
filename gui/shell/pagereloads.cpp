/*
 * Answers which pages and launcher windows must reload after a change to one type of object. Two
 * tables, one for additions and removals and one for modifications, are written as rows that pair
 * types with targets. On first use indexed() flattens each table into a hash keyed by the type's
 * integer value, and from then on it is only read. A lookup copies out the row's targets in the
 * order they are written.
 */
#include "shell/pagereloads.h"

#include "foundation/launchids.h"
#include "foundation/pageids.h"

#include <QHash>

namespace {

using KELVOR::ObjectType;

// The target stores the pointer, not a copy of the text, so the id must outlive every table and
// returned list that holds it.
ReloadTarget page(const char *p_id)
{
    return {ReloadTarget::Kind::Page, p_id};
}

ReloadTarget window(const char *p_id)
{
    return {ReloadTarget::Kind::Window, p_id};
}

// Every type of a row gets the whole target list, so Order and Order2 can share one row.
struct Row
{
    QList<ObjectType> types;
    QList<ReloadTarget> targets;
};

using Table = QHash<int, QList<ReloadTarget>>;

// Writes one hash entry per type, so a row with two types yields two entries with equal lists. A
// type may stand in only one row of a table: insert() replaces an earlier entry, and the targets
// of the first row would be lost.
Table indexed(const QList<Row> &p_rows)
{
    Table table;
    for (const Row &row : p_rows) {
        for (ObjectType type : row.types)
            table.insert(int(type), row.targets);
    }
    return table;
}

// The products window stands where the PLUs page would make its open products window reload.
const Table &addedOrRemoved()
{
    // Built once, on the first call, and kept until the program ends, which is why a reference can
    // be returned.
    static const Table table = indexed({
        {{ObjectType::Customer}, {page(PageId::Customers), page(PageId::Payments)}},
        {{ObjectType::Vendor, ObjectType::VendorCat}, {page(PageId::Vendors)}},
        {{ObjectType::Product}, {window(LaunchId::Products), page(PageId::Inventory)}},
        {{ObjectType::CustomerCat}, {page(PageId::Customers)}},
        {{ObjectType::ProductCat}, {window(LaunchId::Products)}},
        {{ObjectType::Order, ObjectType::Order2},
         {page(PageId::Orders), page(PageId::Overview), page(PageId::Inventory)}},
        {{ObjectType::Payment}, {page(PageId::Payments), page(PageId::Overview)}},
        {{ObjectType::Supplier}, {page(PageId::Suppliers), window(LaunchId::Products)}},
        {{ObjectType::Delivery, ObjectType::Delivery2},
         {page(PageId::Deliveries), page(PageId::Overview), page(PageId::Inventory)}},
        {{ObjectType::StockAdjustment}, {page(PageId::Inventory), page(PageId::Overview)}},
        {{ObjectType::CashAdjustment, ObjectType::Donation, ObjectType::Expense}, {page(PageId::Overview)}},
        {{ObjectType::PLU, ObjectType::PLUCat, ObjectType::Unit}, {page(PageId::PLUs)}},
        {{ObjectType::Discount}, {page(PageId::Discounts)}},
        {{ObjectType::Service}, {window(LaunchId::Services)}},
        {{ObjectType::Donator}, {window(LaunchId::Donators)}},
    });
    return table;
}

// Kept apart from the other table because a modification can touch fewer views: adding a product
// reloads the products window and then the inventory page, while modifying one reloads the
// inventory page only. Tax has a row here and none in the other table.
const Table &modified()
{
    static const Table table = indexed({
        {{ObjectType::Product}, {page(PageId::Inventory)}},
        {{ObjectType::CustomerCat}, {page(PageId::Customers)}},
        {{ObjectType::VendorCat}, {page(PageId::Vendors)}},
        {{ObjectType::ProductCat, ObjectType::Supplier}, {window(LaunchId::Products)}},
        {{ObjectType::Order, ObjectType::Order2, ObjectType::Delivery}, {page(PageId::Overview), page(PageId::Inventory)}},
        {{ObjectType::Payment, ObjectType::CashAdjustment, ObjectType::Service, ObjectType::Donation,
          ObjectType::Expense},
         {page(PageId::Overview)}},
        {{ObjectType::Tax}, {window(LaunchId::Services), window(LaunchId::Products)}},
        {{ObjectType::StockAdjustment}, {page(PageId::Inventory), page(PageId::Overview)}},
        {{ObjectType::PLUCat}, {page(PageId::PLUs)}},
        {{ObjectType::Unit}, {page(PageId::Inventory), page(PageId::Overview), page(PageId::PLUs)}},
    });
    return table;
}

} // namespace

QList<ReloadTarget> PageReloads::onAddedOrRemoved(KELVOR::ObjectType p_type)
{
    // value() gives an empty list for a type without a row and adds nothing to the table.
    return addedOrRemoved().value(int(p_type));
}

QList<ReloadTarget> PageReloads::onModified(KELVOR::ObjectType p_type)
{
    return modified().value(int(p_type));
}

QList<const char *> PageReloads::allPages()
{
    using namespace PageId;
    // Orders2 and Deliveries2 are listed here although neither table names them as targets.
    return {Customers, Vendors, PLUs, Suppliers, Discounts, Orders, Orders2,
            Deliveries, Deliveries2, Payments, Overview, Inventory};
}
