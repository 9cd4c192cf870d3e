#pragma once
#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/plucat.h"
#include "catalogue/productcat.h"
#include "storage/campaigndatabase.h"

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

    /** The campaign's container, for tests of what back-ends read and write. */
    static const AbstractDataContainer *container(const Campaign &p_campaign)
    {
        return p_campaign.m_container.get();
    }

    /** Gives the campaign the container (a database campaign of `databaseCampaign` has
     *  none), relays its signals and fills the cached totals, as an opening does. */
    static void giveContainer(Campaign &p_campaign, std::unique_ptr<AbstractDataContainer> p_container)
    {
        p_campaign.m_container = std::move(p_container);
        p_campaign.m_container->setCreationDate(QDate::currentDate());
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
