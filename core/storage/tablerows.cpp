// The storage layer's side of ObjectRows: the rows of the campaign hub's classes, each
// through the description of its table.
#include "campaign/objectrows.h"

#include "campaign/category.h"
#include "campaign/currency.h"
#include "campaign/unit.h"
#include "storage/campaigntables.h"

namespace KELVOR {

namespace {

// Carries the calls of ObjectRows, which know only CampaignObject, to the typed description of one
// table. The casts below are unchecked: the object passed must be of the class that belongs to the
// type given to of(), or the behaviour is undefined.
template <class T>
class TableRows : public ObjectRows
{
public:
    explicit TableRows(const SqlTable<T> &p_table) : m_table(p_table) {}

    bool insert(CampaignDatabase *p_database, const CampaignObject &p_object) const override
    {
        return m_table.insert(p_database, static_cast<const T &>(p_object));
    }
    bool update(CampaignDatabase *p_database, const CampaignObject &p_object) const override
    {
        // The object's current id picks the row, so it must still be the id the row was stored
        // under.
        return m_table.update(p_database, static_cast<const T &>(p_object), p_object.getId());
    }
    bool select(CampaignDatabase *p_database, quint32 p_id, CampaignObject &p_object) const override
    {
        return m_table.select(p_database, p_id, static_cast<T &>(p_object));
    }
    bool remove(CampaignDatabase *p_database, quint32 p_id) const override
    {
        return m_table.remove(p_database, p_id);
    }

private:
    // A reference only: the description must live as long as this object, which of() keeps until
    // the program ends.
    const SqlTable<T> &m_table;
};

} // namespace

const ObjectRows *ObjectRows::of(ObjectType p_type)
{
    // Built on the first call and shared by later ones; callers must not delete what they get.
    static const TableRows<Unit> units(CampaignTables::units());
    static const TableRows<Currency> currencies(CampaignTables::currencies());
    // The four category types share the class Category, so only the table tells them apart.
    static const TableRows<Category> customerCategories(CampaignTables::customerCats());
    static const TableRows<Category> vendorCategories(CampaignTables::vendorCats());
    static const TableRows<Category> productCategories(CampaignTables::productCategories());
    static const TableRows<Category> pluCategories(CampaignTables::pluCategories());
    switch (p_type) {
    case ObjectType::Unit: return &units;
    case ObjectType::Currency: return &currencies;
    case ObjectType::CustomerCat: return &customerCategories;
    case ObjectType::VendorCat: return &vendorCategories;
    case ObjectType::ProductCat: return &productCategories;
    case ObjectType::PLUCat: return &pluCategories;
    // A type without an entry here gives null, which the caller has to check.
    default: return nullptr;
    }
}

} // namespace KELVOR
