#pragma once
#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/delivery2.h"
#include "catalogue/plucat.h"
#include "catalogue/productcat.h"
#include "people/order2.h"
#include "people/supplier.h"
#include "storage/campaigndatabase.h"
#include "storage/filedatacontainer.h"

#include <memory>

namespace KELVOR {

/** Places a prepared object in a campaign's container, as a reader does, without the
 *  checks of the campaign's add operations: for fixtures whose objects have no add
 *  operation of their own (a product category, a supplier) or must break its rules.
 *  Returns the object, now owned by the campaign, or null when the container refused it. */
struct CampaignTestAccess
{
    template <class T> static T *place(Campaign &p_campaign, std::unique_ptr<T> p_object)
    {
        const ObjectType type = p_object->getObjectType();
        p_object->setCampaign(&p_campaign);
        if (!p_campaign.m_container || !p_campaign.m_container->addObject(type, p_object.get()))
            return nullptr;
        return p_object.release();
    }

    /** An order of the second series placed as Campaign::addOrder2 makes one where the
     *  storage keeps the series (the next free id, the first vendor and customer): for
     *  tests of the series' own behaviour, on a campaign file in memory, which the
     *  campaign itself adds none to. Null without customer or vendor. */
    static Order2 *addOrder2(Campaign &p_campaign, const QString &p_infos = QString())
    {
        const CampaignObject *customer = p_campaign.getObject(ObjectType::Customer, 0, TypeID::ByPosition);
        const CampaignObject *vendor = p_campaign.getObject(ObjectType::Vendor, 0, TypeID::ByPosition);
        if (!p_campaign.m_container || !customer || !vendor)
            return nullptr;
        auto order = std::make_unique<Order2>(p_campaign.m_container->getNextObjectId(ObjectType::Order2), &p_campaign,
                                              p_infos);
        order->setVendor(vendor->getId());
        order->setCustomer(customer->getId());
        return place(p_campaign, std::move(order));
    }
    /** The same for a delivery of the second series (Campaign::addDelivery2). */
    static Delivery2 *addDelivery2(Campaign &p_campaign, const Supplier *p_supplier, const QString &p_infos = QString())
    {
        if (!p_campaign.m_container || !p_supplier)
            return nullptr;
        return place(p_campaign, std::make_unique<Delivery2>(p_campaign.m_container->getNextObjectId(ObjectType::Delivery2),
                                                             p_supplier, &p_campaign, p_infos));
    }

    /** Takes the object at that position out of the campaign's container, as a removal
     *  does, without the checks of the campaign's remove operations; null when there is
     *  none or the container refused. */
    static std::unique_ptr<CampaignObject> take(Campaign &p_campaign, ObjectType p_type,
                                                unsigned int p_position)
    {
        CampaignObject *object = p_campaign.getObject(p_type, p_position, TypeID::ByPosition);
        if (!object || !p_campaign.m_container->removeObject(p_type, p_position))
            return nullptr;
        return std::unique_ptr<CampaignObject>(object);
    }

    /** Gives the campaign the container (a database campaign of `databaseCampaign` has
     *  none), relays its signals and fills the cached totals, as an opening does. */
    static void giveContainer(Campaign &p_campaign, std::unique_ptr<AbstractDataContainer> p_container)
    {
        p_campaign.m_container = std::move(p_container);
        p_campaign.m_container->setCreationDate(QDate::currentDate());
        // The relays went with the container they came from.
        p_campaign.m_relaysConnected = false;
        p_campaign.initSignals();
        p_campaign.recalculateAmounts();
    }

    /** The settings and master data of p_source copied into p_target, as a copy without
     *  operations makes them before it saves. */
    static void copyWithoutOperations(const Campaign &p_source, Campaign &p_target)
    {
        p_source.copyWithoutOperationsInto(p_target);
    }
    /** The campaign's container: for the settings the facade has no setter of (the
     *  campaign's name, the creation date, login logs, the web state). */
    static AbstractDataContainer *container(Campaign &p_campaign) { return p_campaign.m_container.get(); }

    /** A campaign of the database's storage format that owns the database and has no
     *  container: it stands for a database campaign in tests of the SQL rows. */
    static std::unique_ptr<Campaign> databaseCampaign(std::unique_ptr<CampaignDatabase> p_database)
    {
        std::unique_ptr<Campaign> campaign(new Campaign(p_database->getStorageFormat()));
        campaign->m_database = std::move(p_database);
        return campaign;
    }
};

} // namespace KELVOR

namespace KelvorTest {

/** A new file campaign in memory: nothing is written until it is saved, at p_path. */
inline std::unique_ptr<KELVOR::Campaign> fileCampaign(const QString &p_name = QStringLiteral("Fair"),
                                                      const QString &p_path = QString())
{
    return std::unique_ptr<KELVOR::Campaign>(KELVOR::Campaign::newCampaign_File(p_name, p_path));
}

/** The container of a campaign in memory whose storage keeps every series, as a database
 *  campaign's does (a campaign file keeps no second series): it stands for a database in
 *  tests of the second series' windows and figures, which need none. Never saved. */
class EverySeriesContainer : public KELVOR::FileDataContainer
{
public:
    explicit EverySeriesContainer(KELVOR::Campaign *p_campaign) : KELVOR::FileDataContainer(QString(), p_campaign) {}
    bool holds(KELVOR::ObjectType p_type) const override { return hasList(p_type); }
};

/** A new campaign in memory that keeps the second series (see EverySeriesContainer). */
inline std::unique_ptr<KELVOR::Campaign> campaignKeepingEverySeries(const QString &p_name = QStringLiteral("Shop"))
{
    std::unique_ptr<KELVOR::Campaign> campaign(KELVOR::Campaign::newCampaign_File(p_name, QString()));
    auto container = std::make_unique<EverySeriesContainer>(campaign.get());
    // As a new campaign starts: its name, and every type's ids from 100.
    container->setCampaignName(p_name);
    for (int type = 0; type < KELVOR::NumberOfObjectTypes; ++type)
        container->setStartID(100, KELVOR::intToObjectType(unsigned(type)));
    KELVOR::CampaignTestAccess::giveContainer(*campaign, std::move(container));
    return campaign;
}

/** A campaign object of any type with nothing of its own: stands for a product category,
 *  a supplier or any other object that is only referred to by id. Always valid. */
class StandInObject : public KELVOR::CampaignObject
{
public:
    StandInObject(KELVOR::ObjectType p_type, unsigned int p_id, const QString &p_name = QString())
        : KELVOR::CampaignObject(p_id, p_name, QString(), nullptr), m_type(p_type)
    {
    }

    KELVOR::ObjectType getObjectType() const override { return m_type; }
    void checkValidity() const override {}
    void repairObject() override {}
    bool isActive() const { return true; }
    bool save() const override { return false; }
    bool insertIntoDatabase() override { return false; }
    bool loadFromDatabase(uint) override { return false; }
    bool deleteFromDatabase() override { return false; }

private:
    KELVOR::ObjectType m_type;
};

/** Places a stand-in of the type with that id in the campaign; null when refused. */
inline StandInObject *placeStandIn(KELVOR::Campaign &p_campaign, KELVOR::ObjectType p_type,
                                   unsigned int p_id)
{
    return KELVOR::CampaignTestAccess::place(p_campaign,
                                             std::make_unique<StandInObject>(p_type, p_id));
}

/** Places a top-level product category with that id and name in the campaign; null when
 *  refused. */
inline KELVOR::ProductCat *placeProductCat(KELVOR::Campaign &p_campaign, unsigned int p_id,
                                           const QString &p_name = QStringLiteral("Goods"))
{
    return KELVOR::CampaignTestAccess::place(
        p_campaign, std::make_unique<KELVOR::ProductCat>(p_id, p_name, &p_campaign));
}

/** Places a top-level PLU category with that id and name in the campaign; null when
 *  refused. */
inline KELVOR::PLUCat *placePLUCat(KELVOR::Campaign &p_campaign, unsigned int p_id,
                                   const QString &p_name = QStringLiteral("Menus"))
{
    return KELVOR::CampaignTestAccess::place(
        p_campaign, std::make_unique<KELVOR::PLUCat>(p_id, p_name, &p_campaign));
}

} // namespace KelvorTest
