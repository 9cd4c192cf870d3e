// Copying the selected parts of another campaign into a container.
#include "campaign/abstractdatacontainer.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/modelcontent.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "people/donator.h"
#include "people/pay.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QHash>

#include <map>
#include <memory>

namespace KELVOR {

namespace {

/** The ids of the other campaign's objects and of their copies here, one table per
 *  referenced type; an id the import did not copy translates to 0. */
class IdTables
{
public:
    // Must be called once the copy has its final id. Recording the same old id again replaces the
    // earlier entry.
    void record(ObjectType p_type, quint32 p_old, quint32 p_new) { m_tables[p_type][p_old] = p_new; }
    // With customer category 7 recorded as 12, asking for 7 gives 12 and asking for 8 gives 0. The
    // lookup uses find() and value(), so it never adds a table or an entry, and 0 serves as "no
    // reference" for the setters that receive it.
    quint32 operator()(ObjectType p_type, quint32 p_old) const
    {
        const auto table = m_tables.find(p_type);
        return table == m_tables.end() ? 0 : table->second.value(p_old, 0);
    }

private:
    // Keyed by type first because ids are only unique within a type: tax 3 and product 3 are
    // different objects with different copies.
    std::map<ObjectType, QHash<quint32, quint32>> m_tables;
};

// Keeps the order and the length of the list. With tax 2 recorded as 8 and tax 5 not recorded, the
// list 2, 5 becomes 8, 0.
QList<uint> translatedTaxes(const QList<uint> &p_ids, const IdTables &p_ids2)
{
    QList<uint> taxes;
    for (uint id : p_ids)
        taxes.append(p_ids2(ObjectType::Tax, id));
    return taxes;
}

/** The adaptation of a copy that refers to nothing translated. */
template <class T> T *unchanged(T *p_copy)
{
    // The return type matters more than the value: copyAll deduces from it which class it has to
    // copy.
    return p_copy;
}

// p_taxes must be a list of its own and not the object's, as the first step empties the object.
// The callers pass the result of translatedTaxes(), which is complete before this function starts.
template <class T> void replaceTaxes(T &p_object, const QList<uint> &p_taxes)
{
    p_object.removeAllTaxes();
    for (uint id : p_taxes)
        p_object.addTax(id);
}

} // namespace

// Widens the selection to what the selected parts refer to, replaces the settings, then copies the
// objects type by type. References are translated while an object is copied, so a type has to come
// after those it refers to: categories before people, products and PLUs; units, suppliers and
// taxes before products; products before PLUs; PLUs and services before discounts. Moving a block
// up would turn its references into 0.
void AbstractDataContainer::importCampaign(const ModelContent &p_content,
                                           const AbstractDataContainer *p_other)
{
    // Importing a container into itself would add a second copy of its own objects.
    if (!p_other || p_other == this)
        return;
    // A copy, because the flags below are widened while the caller's selection is const.
    ModelContent content = p_content;
    // The tests go from the type that refers to the type referred to, and their order counts.
    // Discounts alone turn on PLUs and services here, PLUs then turn on products, and products
    // turn on units, suppliers and taxes.
    if (content.discounts)
        content.PLUs = content.services = true;
    if (content.PLUs)
        content.products = true;
    if (content.products)
        content.units = content.suppliers = content.taxes = true;
    if (content.services)
        content.taxes = true;

    // These five are single settings: the other campaign's value replaces the one here, whereas
    // the objects further down are added to those already present.
    if (content.organization)
        setOrganization(p_other->getOrganization());
    if (content.reportStyle)
        setReportStyle(p_other->getReportStyle());
    if (content.currency)
        setCurrency(p_other->getCurrency());
    if (content.customIDs)
        setCustomIDs(p_other->getCustomIDs());
    if (content.permissions)
        setPermissions(p_other->getPermissions());

    // Lives for this one import. The lambdas below capture it by reference, so what one copyAll
    // records is seen by the later ones.
    IdTables ids;
    // Copies every object of the type that p_keep accepts; p_adapt translates the copy's
    // references and returns it (its result type names the class). Returns the copies taken.
    const auto copyAll = [&](ObjectType p_type, bool p_recorded, auto p_adapt,
                             bool (*p_keep)(const CampaignObject *) = nullptr) {
        using T = std::remove_pointer_t<decltype(p_adapt(nullptr))>;
        // These pointers don't own the copies; they let reparent() revisit the categories just
        // added without touching those that were there before.
        QList<T *> added;
        for (CampaignObject *object : p_other->getObjectList(p_type)) {
            if (p_keep && !p_keep(object))
                continue;
            const T &original = *static_cast<const T *>(object);
            // Held by a unique_ptr until the container has accepted it, so a copy that is refused
            // or left behind by an exception is freed.
            auto copy = std::make_unique<T>(original);
            // An id of 0 ends the copying of this type; the objects already added stay, and the
            // import goes on with the next type.
            const quint32 id = getNextObjectId(p_type);
            if (id == 0)
                return added;
            // Id, campaign and references are all set before addObject(), so that what gets stored
            // is already complete and carries no id of the other campaign, apart from a category's
            // parent, which reparent() handles later.
            copy->setId(id);
            copy->setCampaign(m_campaign);
            p_adapt(copy.get());
            // A refused object is skipped and not recorded, so later references to it translate to
            // 0.
            if (!addObject(p_type, copy.get()))
                continue;
            // The id the back-end kept: a campaign server gives its own.
            if (p_recorded)
                ids.record(p_type, original.getId(), copy->getId());
            // Ownership passes to the container only now that the object was accepted; getId()
            // above still needed the copy.
            added.append(copy.release());
        }
        return added;
    };
    // Parents are translated once the whole type is in: a child may come before its parent.
    const auto reparent = [&](ObjectType p_type, const auto &p_categories) {
        // The copies still carry the parent id of the other campaign, as nothing translated it
        // while copying. With parent 4 copied as 11, a child whose parent id is 4 ends up under
        // the category 11 here.
        for (auto *category : p_categories) {
            const quint32 oldParent = category->getParentId();
            // 0 marks a category without parent, which needs no change and no second save.
            if (oldParent == 0)
                continue;
            using Cat = std::remove_pointer_t<std::remove_reference_t<decltype(category)>>;
            // The old link is dropped first, so the foreign id is gone before the parent found in
            // this container is set.
            category->setParentCat(nullptr);
            category->setParentCat(static_cast<const Cat *>(findObjectById(p_type, ids(p_type, oldParent))));
            // A database back-end stored the row before its parent was known.
            if (m_campaign && m_campaign->getStorageFormat() != StorageFormat::LocalFile)
                category->save();
        }
    };
    // Ids are always recorded for categories: both reparent() and the objects filed under them
    // need the table.
    const auto categories = [&](ObjectType p_type, auto p_unchanged) {
        reparent(p_type, copyAll(p_type, true, p_unchanged));
    };
    if (content.customers)
        categories(ObjectType::CustomerCat, &unchanged<CustomerCat>);
    if (content.vendors)
        categories(ObjectType::VendorCat, &unchanged<VendorCat>);
    if (content.products)
        categories(ObjectType::ProductCat, &unchanged<ProductCat>);
    if (content.PLUs)
        categories(ObjectType::PLUCat, &unchanged<PLUCat>);
    // No ids are recorded, since none of the adaptations below looks up a payment mode. The same
    // holds for customers, vendors, discounts, users and donators. A type that starts to refer to
    // one of them needs true here.
    if (content.paymentModes)
        copyAll(ObjectType::PaymentMode, false, &unchanged<PaymentMode>);
    if (content.customers)
        copyAll(ObjectType::Customer, false, [&](Customer *c) {
            // The id read is the other campaign's and the one written is this campaign's, so the
            // translation must run exactly once per copy.
            c->setCategory(ids(ObjectType::CustomerCat, c->getCategoryId()));
            return c;
        });
    if (content.vendors)
        copyAll(ObjectType::Vendor, false, [&](Vendor *c) {
            c->setCategory(ids(ObjectType::VendorCat, c->getCategoryId()));
            // The pay is tied to a vendor and a campaign, so it is bound anew to the copy and to
            // this campaign; a vendor without one gets a new Pay.
            c->setPay(c->getPay() ? c->getPay()->boundTo(c, m_campaign) : Pay(c, m_campaign));
            return c;
        });
    if (content.suppliers)
        copyAll(ObjectType::Supplier, true, &unchanged<Supplier>);
    // Units from FirstDefaultUnitId upwards are left out and so get no entry in the table.
    // Products that use them keep the id as it is.
    if (content.units)
        copyAll(ObjectType::Unit, true, &unchanged<Unit>,
                [](const CampaignObject *p_unit) { return p_unit->getId() < Unit::FirstDefaultUnitId; });
    if (content.taxes)
        copyAll(ObjectType::Tax, true, &unchanged<Tax>);
    if (content.products)
        copyAll(ObjectType::Product, true, [&](Product *c) {
            c->setCategory(ids(ObjectType::ProductCat, c->getCategoryId()));
            c->setSupplier(ids(ObjectType::Supplier, c->getIdSupplier()));
            // The counterpart of the filter on units: only ids below the limit were copied and
            // translated. Translating a default unit's id would give 0 and lose the product's
            // unit.
            if (c->getIdUnit() < Unit::FirstDefaultUnitId)
                c->setUnit(ids(ObjectType::Unit, c->getIdUnit()));
            replaceTaxes(*c, translatedTaxes(c->getTaxIds(), ids));
            return c;
        });
    if (content.PLUs)
        copyAll(ObjectType::PLU, true, [&](PLU *c) {
            c->setCategory(ids(ObjectType::PLUCat, c->getCategoryId()));
            // The items belong to the PLU's copy, so each one has its product translated and its
            // campaign set in place. This is why the products were copied and recorded before.
            for (uint i = 0; i < c->getNumberOfItems(); ++i) {
                PLUItem *item = c->getItem(i);
                item->setProduct(ids(ObjectType::Product, item->getProductId()));
                item->setCampaign(m_campaign);
            }
            // A PLU carries taxes of its own, besides those of the products it is made of.
            replaceTaxes(*c, translatedTaxes(c->getTaxIds(), ids));
            return c;
        });
    if (content.services)
        copyAll(ObjectType::Service, true, [&](Service *c) {
            replaceTaxes(*c, translatedTaxes(c->getTaxIds(), ids));
            return c;
        });
    if (content.discounts)
        copyAll(ObjectType::Discount, false, [&](Discount *c) {
            // Wraps the table in the type that translateTarget() takes. It refers to ids by
            // reference and is only used within this call. Conditions, actions and triggers can
            // each name a target, so all three lists are gone through.
            const IdTranslation translate = [&](ObjectType p_type, quint32 p_id) { return ids(p_type, p_id); };
            for (uint i = 0; i < c->getNumberOfConditions(); ++i)
                c->getCondition(i)->translateTarget(translate, m_campaign);
            for (uint i = 0; i < c->getNumberOfActions(); ++i)
                c->getAction(i)->translateTarget(translate, m_campaign);
            for (uint i = 0; i < c->getNumberOfTriggers(); ++i)
                c->getTrigger(i)->translateTarget(translate, m_campaign);
            return c;
        });
    if (content.users)
        copyAll(ObjectType::User, false, &unchanged<User>);
    if (content.donators)
        copyAll(ObjectType::Donator, false, &unchanged<Donator>);
}

} // namespace KELVOR
