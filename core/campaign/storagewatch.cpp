/*
 * Copies campaign objects before they are written to and, after a refusal, puts those copies back.
 * The constructor notes the campaign's number of refused changes and refused() compares with it,
 * so the watch has to exist before the first write. keep() fills the list of copies and the set of
 * keys together; takeBack() walks the list from its end, restores what it can and empties both.
 * Revisions named through startedFrom() stay set on the campaign until the destructor clears them.
 */
#include "campaign/storagewatch.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/objectclasses.h"
#include "catalogue/delivery2.h"

namespace KELVOR {

struct StorageWatch::Kept
{
    std::unique_ptr<CampaignObject> copy;
    /** The revision of the state copied. */
    quint64 revision = 0;
    /** Kept before its removal: its position in its type's list then; -1 otherwise. */
    qsizetype removedFrom = -1;
};

namespace {

/** The class's copy of the object; the second series of deliveries lives only in database
 *  campaigns and is not among the classes a campaign copies, so it is copied here. */
std::unique_ptr<CampaignObject> copyOf(const CampaignObject &p_object)
{
    if (std::unique_ptr<CampaignObject> copy = copyObject(p_object, p_object.getCampaign()))
        return copy;
    if (const auto *delivery = qobject_cast<const Delivery2 *>(&p_object))
        return std::make_unique<Delivery2>(*delivery);
    return nullptr;
}

/** The type and the id of the object in one number. */
quint64 keyOf(const CampaignObject &p_object)
{
    // The type takes the upper 32 bits and the id the lower ones, so equal ids of different types
    // stay apart: type 2 with id 5 gives 2 × 2^32 + 5 = 8589934597.
    return (quint64(objectTypeToInt(p_object.getObjectType())) << 32) | p_object.getId();
}

// Both objects must be of the same type: the class is chosen from the target alone and the source
// is cast to it. takeBack() meets this by looking up the live object with the copy's own type.
void assign(CampaignObject &p_target, const CampaignObject &p_source)
{
    const bool known = visitClassOf(p_target.getObjectType(), [&]<class T>() {
        static_cast<T &>(p_target) = static_cast<const T &>(p_source);
    });
    if (!known) {
        auto *delivery = qobject_cast<Delivery2 *>(&p_target);
        const auto *kept = qobject_cast<const Delivery2 *>(&p_source);
        if (delivery && kept)
            *delivery = *kept;
    }
}

} // namespace

StorageWatch::StorageWatch(Campaign &p_campaign)
    : m_campaign(p_campaign), m_refusedAtStart(p_campaign.getRefusedChanges())
{
}

StorageWatch::~StorageWatch()
{
    // Without this, changes made after the watch is gone would still build on the revisions it
    // named.
    for (const auto &[type, id] : m_bases)
        m_campaign.setEditBase(intToObjectType(uint(type)), id, std::nullopt);
}

void StorageWatch::keep(const CampaignObject &p_object)
{
    if (m_keptKeys.count(keyOf(p_object)))
        return;
    // An object whose class cannot be copied gets neither an entry nor a key, so takeBack() leaves
    // it alone.
    if (std::unique_ptr<CampaignObject> copy = copyOf(p_object)) {
        m_kept.push_back(Kept{std::move(copy), m_campaign.getRevision(p_object.getObjectType(), p_object.getId())});
        m_keptKeys.insert(keyOf(p_object));
    }
}

void StorageWatch::keepBeforeRemoval(const CampaignObject &p_object)
{
    keep(p_object);
    const ObjectType type = p_object.getObjectType();
    // The object may have been kept earlier, so its entry can stand anywhere in the list. The
    // position has to be read now, while the object is still in the campaign's list; one already
    // noted is not overwritten.
    for (Kept &kept : m_kept) {
        if (kept.copy->getObjectType() == type && kept.copy->getId() == p_object.getId() && kept.removedFrom < 0)
            kept.removedFrom = m_campaign.m_container ? m_campaign.m_container->positionOf(type, &p_object) : -1;
    }
}

void StorageWatch::keep(const CampaignObject &p_object, quint64 p_startedFrom)
{
    keep(p_object);
    startedFrom(p_object, p_startedFrom);
}

void StorageWatch::startedFrom(const CampaignObject &p_object, quint64 p_startedFrom)
{
    const ObjectType type = p_object.getObjectType();
    m_campaign.setEditBase(type, p_object.getId(), p_startedFrom);
    m_bases.emplace_back(objectTypeToInt(type), p_object.getId());
}

bool StorageWatch::refused() const
{
    return m_campaign.getRefusedChanges() != m_refusedAtStart;
}

QString StorageWatch::refusal() const
{
    return m_campaign.getLastRefusal();
}

bool StorageWatch::changedMeanwhile() const
{
    return refused() && m_campaign.lastRefusalWasConflict();
}

bool StorageWatch::staleCampaign() const
{
    return refused() && m_campaign.lastRefusalWasStale();
}

bool StorageWatch::inDoubt() const
{
    return refused() && m_campaign.lastRefusalInDoubt();
}

quint64 StorageWatch::inDoubtChange() const
{
    return inDoubt() ? m_campaign.lastChangeInDoubt() : 0;
}

void StorageWatch::takeBack()
{
    // The list is emptied below, so a second call ends here.
    if (m_kept.empty())
        return;
    QList<ObjectType> changed;
    // The removed come back last removed first, each where it stood when it went.
    std::vector<std::pair<ObjectType, std::pair<qsizetype, CampaignObject *>>> removed;
    // Positions were read at different moments and fit only in reverse: if A left place 1 and B,
    // having moved up, then left place 1 too, B must return to 1 before A pushes it to 2.
    for (auto kept = m_kept.rbegin(); kept != m_kept.rend(); ++kept) {
        const ObjectType type = kept->copy->getObjectType();
        CampaignObject *live = m_campaign.getObject(type, kept->copy->getId(), TypeID::ById);
        if (!live && kept->removedFrom >= 0) {
            // Ownership of the copy leaves the list here. The entry's pointer is null from now on,
            // so the loop must go on to the next entry before the code below reads it.
            removed.push_back({type, {kept->removedFrom, kept->copy.release()}});
            continue;
        }
        // The storage sent its own state since: that is what it holds.
        if (!live || m_campaign.getRevision(type, kept->copy->getId()) != kept->revision)
            continue;
        assign(*live, *kept->copy);
        if (!changed.contains(type))
            changed.append(type);
    }
    m_kept.clear();
    m_keptKeys.clear();
    QList<ObjectType> reinstated;
    for (const auto &entry : removed) {
        if (!reinstated.contains(entry.first))
            reinstated.append(entry.first);
    }
    // Each type has its own list and positions, so its objects are handed over in one call, still
    // in the order collected above.
    for (const ObjectType type : std::as_const(reinstated)) {
        std::vector<std::pair<qsizetype, CampaignObject *>> objects;
        for (const auto &entry : removed) {
            if (entry.first == type)
                objects.push_back(entry.second);
        }
        m_campaign.reinstate(type, objects);
    }
    // The totals are summed once all objects are back and before the signals, so that whoever
    // reacts to a signal reads figures that match the restored objects.
    m_campaign.recalculateAmounts();
    for (ObjectType type : std::as_const(changed))
        m_campaign.sendSignal_objectModified(type);
}

} // namespace KELVOR
