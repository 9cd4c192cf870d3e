#include "people/personcategory.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "storage/campaigntables.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QSet>

namespace KELVOR {

PersonCategory::PersonCategory() = default;

PersonCategory::PersonCategory(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                               const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign)
{
}

void PersonCategory::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
    if (m_parentId == 0)
        return;
    const char *const invalidParent = QT_TRANSLATE_NOOP("QObject", "Invalid parent category");
    checkReference(categoryWithId(m_parentId), invalidParent);
    if (isInLoop())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Major,
                                QCoreApplication::translate("QObject", invalidParent),
                                getObjectType(), this);
}

void PersonCategory::repairObject()
{
    repairName();
    if (m_campaign && m_parentId != 0 && (!categoryWithId(m_parentId) || isInLoop()))
        m_parentId = 0;
}

QString PersonCategory::getFormattedId() const
{
    return m_specificId.isEmpty() ? CampaignObject::getFormattedId() : m_specificId;
}

PersonCategory *PersonCategory::categoryWithId(quint32 p_id) const
{
    if (!m_campaign || p_id == 0)
        return nullptr;
    return static_cast<PersonCategory *>(m_campaign->getObject(getObjectType(), p_id, TypeID::ById));
}

bool PersonCategory::covers(quint32 p_id) const
{
    QSet<quint32> passed;
    while (p_id != 0) {
        if (p_id == m_id)
            return true;
        if (passed.contains(p_id))
            return false;
        passed.insert(p_id);
        const PersonCategory *category = categoryWithId(p_id);
        if (!category)
            return false;
        p_id = category->m_parentId;
    }
    return false;
}

bool PersonCategory::isAbove(const PersonCategory *p_category) const
{
    return p_category && covers(p_category->m_parentId);
}

bool PersonCategory::isInLoop() const
{
    return covers(m_parentId);
}

bool PersonCategory::setParent(const PersonCategory *p_parent)
{
    if (!p_parent) {
        m_parentId = 0;
        return true;
    }
    if (p_parent->m_id == m_id || isAbove(p_parent))
        return false;
    m_parentId = p_parent->m_id;
    return true;
}

const SqlTable<PersonCategory> &PersonCategory::table() const
{
    return getObjectType() == ObjectType::VendorCat ? CampaignTables::vendorCats()
                                                    : CampaignTables::customerCats();
}

bool PersonCategory::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        return table().update(p_database, *this, m_id);
    });
}

bool PersonCategory::insertIntoDatabase()
{
    return table().insert(database(), *this);
}

bool PersonCategory::loadFromDatabase(uint p_id)
{
    return table().select(database(), p_id, *this);
}

bool PersonCategory::deleteFromDatabase()
{
    return table().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const PersonCategory &p_category)
{
    writeCommonRecord(p_stream, p_category);
    p_stream << p_category.m_status << p_category.m_specificId << qint32(p_category.m_parentId);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, PersonCategory &p_category)
{
    readCommonRecord(p_stream, p_category);
    const qint32 version = p_category.getDataVersion();
    p_stream >> p_category.m_status;
    if (version >= 243)
        p_stream >> p_category.m_specificId;
    qint32 parentId = 0;
    if (version >= 262)
        p_stream >> parentId;
    // Records of 262 to 264 carry a parent that those versions did not keep.
    p_category.m_parentId = version >= 265 ? quint32(parentId) : 0;
    return p_stream;
}

} // namespace KELVOR
