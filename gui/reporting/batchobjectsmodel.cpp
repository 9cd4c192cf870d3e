#include "reporting/batchobjectsmodel.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

BatchObjectsModel::BatchObjectsModel(KELVOR::ObjectType p_type, bool p_listed, const KELVOR::Campaign *p_campaign,
                                     QObject *p_parent)
    : QAbstractListModel(p_parent), m_type(p_type), m_campaign(p_campaign),
      m_count(p_listed ? int(p_campaign->getNumberOfObjects(p_type)) : 0)
{
}

int BatchObjectsModel::rowCount(const QModelIndex &p_parent) const
{
    return p_parent.isValid() ? 0 : m_count;
}

QVariant BatchObjectsModel::data(const QModelIndex &p_index, int p_role) const
{
    if (p_role != Qt::DisplayRole || !checkIndex(p_index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const KELVOR::CampaignObject *object = m_campaign->getObject(m_type, unsigned(p_index.row()), KELVOR::TypeID::ByPosition);
    return object ? object->getFullName() : QString();
}
