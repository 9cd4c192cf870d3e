/*
 * Keeps a campaign's categories a proper tree, with a parent id as the one link between nodes.
 * Lookups go through the campaign's lists: directChildren() scans them, categoryWithId() finds one
 * entry, and holdsCategory() climbs from an entry towards the top. Validity, repair and
 * re-parenting all rest on that one climb. The database methods hand their work to ownRows(), and
 * the reading stream operator takes fewer fields from older data versions.
 */
#include "campaign/category.h"

#include "campaign/campaign.h"
#include "campaign/objectrows.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QSet>

namespace KELVOR {

Category::Category() = default;

Category::Category(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                   const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign)
{
}

bool Category::operator==(const Category &p_other) const
{
    return CampaignObject::operator==(p_other) && m_status == p_other.m_status
        && m_specificID == p_other.m_specificID && m_parentId == p_other.m_parentId;
}

void Category::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
    if (m_parentId == 0)
        return;
    const ParentFaults faults = parentFaults();
    // The lookup decides which fault is reported: a parent the campaign does not hold counts as
    // missing and skips the climb. A category in the campaign that is its own parent is found by
    // the lookup, so it is reported as a cycle.
    const bool missing = !parentCategory();
    if (missing || isOnCycle())
        throw CampaignException(missing ? faults.missing : faults.cycle, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Invalid parent category"),
                                getObjectType(), this);
}

Category::ParentFaults Category::parentFaults() const
{
    return {CampaignException::NullCampaign, CampaignException::NullCampaign};
}

void Category::repairObject()
{
    repairName();
    // Without a campaign every lookup gives null, so the parent id is kept then instead of being
    // dropped as missing.
    if (m_campaign && m_parentId != 0 && (!parentCategory() || isOnCycle()))
        m_parentId = 0;
}

QString Category::getFormattedId() const
{
    if (!m_specificID.isEmpty())
        return m_specificID;
    return CampaignObject::getFormattedId();
}

QString Category::getSpecificID() const
{
    return getFormattedId();
}

QString Category::getFullName() const
{
    return m_name;
}

Category *Category::categoryWithId(uint p_id) const
{
    if (!m_campaign || p_id == 0)
        return nullptr;
    return qobject_cast<Category *>(m_campaign->getObject(getObjectType(), p_id, TypeID::ById));
}

Category *Category::parentCategory() const
{
    return categoryWithId(m_parentId);
}

QList<Category *> Category::directChildren() const
{
    QList<Category *> children;
    const ObjectType type = getObjectType();
    for (uint i = 0; i < numberOf(type); ++i) {
        auto *category = qobject_cast<Category *>(objectAt(type, i));
        if (category && category->m_parentId == m_id)
            children.append(category);
    }
    return children;
}

bool Category::holdsCategory(uint p_categoryId) const
{
    // Up from the category through its parents: a stored cycle brings the walk back to a
    // category it met, which ends it.
    QSet<uint> met;
    // If 3 lies under 2 and 2 under 1, category 1 asked about 3 visits 3, then 2, then matches 1.
    // The own id is compared before the lookup, so the climb can end here without finding this
    // category in the campaign's list.
    for (uint current = p_categoryId; current != 0 && !met.contains(current);) {
        if (current == m_id)
            return true;
        met.insert(current);
        const Category *category = categoryWithId(current);
        if (!category)
            return false;
        current = category->m_parentId;
    }
    return false;
}

bool Category::isAbove(const Category *p_category) const
{
    return p_category && holdsCategory(p_category->m_parentId);
}

bool Category::setParent(const Category *p_category)
{
    if (!p_category) {
        m_parentId = 0;
        return true;
    }
    // isAbove() starts at the candidate's parent, so a candidate that is this very category needs
    // its own test.
    if (p_category->getId() == m_id || isAbove(p_category))
        return false;
    m_parentId = p_category->getId();
    return true;
}

bool Category::isOnCycle() const
{
    return holdsCategory(m_parentId);
}

uint Category::numberOf(ObjectType p_type) const
{
    return m_campaign ? m_campaign->getNumberOfObjects(p_type) : 0;
}

// Needs a campaign. Callers bound the position by numberOf(), which is 0 without one, so their
// loops never get here then.
CampaignObject *Category::objectAt(ObjectType p_type, uint p_position) const
{
    return m_campaign->getObjectByType(p_type, p_position);
}

bool Category::save() const
{
    return saveRows([this](CampaignDatabase *p_database) { return ownRows().update(p_database, *this); });
}

bool Category::insertIntoDatabase()
{
    return ownRows().insert(database(), *this);
}

bool Category::loadFromDatabase(uint p_id)
{
    return ownRows().select(database(), p_id, *this);
}

bool Category::deleteFromDatabase()
{
    return ownRows().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const Category &p_category)
{
    writeCommonRecord(p_stream, p_category);
    p_stream << p_category.m_status << p_category.m_specificID << qint32(p_category.m_parentId);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Category &p_category)
{
    const qint32 version = p_category.getDataVersion();
    readCommonRecord(p_stream, p_category);
    p_stream >> p_category.m_status;
    if (version >= 243)
        p_stream >> p_category.m_specificID;
    qint32 parentId = 0;
    // Versions 262 to 264 do carry the id, so it must be consumed to leave the stream at the next
    // record, although the value is then discarded.
    if (version >= 262)
        p_stream >> parentId;
    // Parents of records before 265 were not kept: those categories are top-level ones.
    p_category.m_parentId = version >= 265 ? quint32(parentId) : 0u;
    return p_stream;
}

} // namespace KELVOR
