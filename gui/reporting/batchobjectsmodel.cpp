/*
 * Copies the ids of a type's objects into a list once, then finds the object again by its id
 * whenever a view asks for a row's text. The list is not changed after construction, so a row
 * number keeps its meaning for the model's whole life.
 */
#include "reporting/batchobjectsmodel.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

BatchObjectsModel::BatchObjectsModel(KELVOR::ObjectType p_type, bool p_listed, const KELVOR::Campaign *p_campaign,
                                     QObject *p_parent)
    : QAbstractListModel(p_parent), m_type(p_type), m_campaign(p_campaign)
{
    if (!p_listed)
        return;
    // The ids only: the names are read when a row is shown.
    const unsigned int count = p_campaign->getNumberOfObjects(p_type);
    m_ids.reserve(qsizetype(count));
    for (unsigned int position = 0; position < count; ++position) {
        const KELVOR::CampaignObject *object = p_campaign->getObject(p_type, position, KELVOR::TypeID::ByPosition);
        // A position that gives no object still takes a row, with id 0, so that row i keeps
        // standing for position i.
        m_ids.append(object ? object->getId() : 0);
    }
}

int BatchObjectsModel::rowCount(const QModelIndex &p_parent) const
{
    return p_parent.isValid() ? 0 : int(m_ids.size());
}

QVariant BatchObjectsModel::data(const QModelIndex &p_index, int p_role) const
{
    // The index check also keeps the row within the bounds that storedId needs.
    if (p_role != Qt::DisplayRole || !checkIndex(p_index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const KELVOR::CampaignObject *object = m_campaign->getObject(m_type, storedId(p_index.row()), KELVOR::TypeID::ById);
    return object ? object->getFullName() : QString();
}
