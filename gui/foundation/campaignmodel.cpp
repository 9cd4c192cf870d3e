#include "foundation/campaignmodel.h"

#include "foundation/cellcontents.h"
#include "foundation/objectaccess.h"
#include "foundation/objecttypes.h"
#include "foundation/roworder.h"

#include "campaign/campaign.h"
#include "people/abstractorder.h"
#include "people/vendor.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <optional>

using namespace KELVOR;
using ObjectAccess::as;

namespace {

/** 0 passes all, 1 those with the property, 2 those without, anything else none. */
bool passesStatus(int p_filter, bool p_has)
{
    switch (p_filter) {
    case 0: return true;
    case 1: return p_has;
    case 2: return !p_has;
    default: return false;
    }
}

/** A user sees every order of either series, a vendor only their own; with nobody logged
 *  in, only a campaign without users shows them, as its commands need no login either. */
bool visibleToLogin(const Campaign *p_campaign, const AbstractOrder *p_order)
{
    if (p_campaign->getCurrentUser())
        return true;
    if (const Vendor *vendor = p_campaign->getCurrentVendor())
        return p_order->getVendor() == vendor;
    return p_campaign->getNumberOfUsers() == 0;
}

} // namespace

CampaignModel::CampaignModel(ObjectType p_type, Campaign *p_campaign, QObject *p_parent)
    : QAbstractTableModel(p_parent), m_campaign(p_campaign), m_type(p_type), m_info(ObjectTypes::of(p_type)),
      m_headers(CellContents::headers(p_type))
{
    m_rows = filteredRows();
    connect(m_campaign, &Campaign::objectAdded, this, &CampaignModel::objectAddedModified);
    connect(m_campaign, &Campaign::objectRemoved, this, &CampaignModel::objectAddedModified);
}

CampaignModel::~CampaignModel() = default;

int CampaignModel::rowCount(const QModelIndex &p_parent) const
{
    return p_parent.isValid() ? 0 : int(m_rows.size());
}

int CampaignModel::columnCount(const QModelIndex &p_parent) const
{
    return p_parent.isValid() ? 0 : int(m_headers.size());
}

QVariant CampaignModel::data(const QModelIndex &p_index, int p_role) const
{
    if (p_role != Qt::DisplayRole || !checkIndex(p_index, CheckIndexOption::IndexIsValid))
        return {};
    return cellData(m_rows[p_index.row()], p_index.column(), Qt::DisplayRole);
}

QVariant CampaignModel::headerData(int p_section, Qt::Orientation p_orientation, int p_role) const
{
    if (p_role != Qt::DisplayRole)
        return {};
    if (p_orientation == Qt::Vertical)
        return QString::number(p_section);
    return p_section >= 0 && p_section < m_headers.size() ? QVariant(m_headers.at(p_section)) : QVariant();
}

void CampaignModel::sort(int p_column, Qt::SortOrder p_order)
{
    m_sortColumn = p_column;
    m_sortOrder = p_order;
    std::vector<CampaignObject *> rows = m_rows;
    sortRows(rows);
    applyRows(std::move(rows));
}

uint CampaignModel::objectID(int p_row) const
{
    const CampaignObject *object = objectAt(p_row);
    return object ? object->getInternalId() : 0;
}

CampaignObject *CampaignModel::objectAt(int p_row) const
{
    return p_row >= 0 && p_row < int(m_rows.size()) ? m_rows[p_row] : nullptr;
}

int CampaignModel::rowOf(const CampaignObject *p_object) const
{
    const auto found = std::find(m_rows.begin(), m_rows.end(), p_object);
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

QVariant CampaignModel::cellData(const CampaignObject *p_object, int p_column, int p_role) const
{
    if (p_column >= m_headers.size())
        return {};
    return CellContents::cell(m_campaign, m_type, p_object, p_column, p_role);
}

void CampaignModel::refresh()
{
    std::vector<CampaignObject *> rows = filteredRows();
    sortRows(rows);
    applyRows(std::move(rows));
}

void CampaignModel::setCategory(int p_idCategory)
{
    m_category = p_idCategory;
    refresh();
}

void CampaignModel::setActivityFilter(ActivityFilter p_filter)
{
    m_activityFilter = p_filter;
    refresh();
}

void CampaignModel::setDeliveryFilter(DeliveryStatusFilter p_filter)
{
    m_deliveryFilter = p_filter;
    refresh();
}

void CampaignModel::setStringFilter(QString p_filter)
{
    m_stringFilter = p_filter;
    refresh();
}

void CampaignModel::objectAddedModified(ObjectType p_type)
{
    // The payments table lists customers: it must never keep a removed one.
    if (p_type == m_type || p_type == m_info.listedType)
        refresh();
}

bool CampaignModel::passes(const CampaignObject *p_object, const CampaignObject *p_category) const
{
    if (p_category && !m_info.categories->contains(p_category, p_object))
        return false;
    if (const std::optional<bool> delivered = ObjectTypes::delivered(m_type, p_object))
        if (!passesStatus(int(m_deliveryFilter), *delivered))
            return false;
    if (!m_stringFilter.isEmpty()) {
        const QStringList texts = m_info.tableTexts(p_object);
        if (std::none_of(texts.begin(), texts.end(), [this](const QString &p_text) {
                return p_text.contains(m_stringFilter, Qt::CaseInsensitive);
            }))
            return false;
    }
    if (const std::optional<bool> active = ObjectTypes::active(m_type, p_object))
        if (!passesStatus(int(m_activityFilter), *active))
            return false;
    return !m_info.vendorSeesOwnOnly || visibleToLogin(m_campaign, as<AbstractOrder>(p_object));
}

std::vector<CampaignObject *> CampaignModel::filteredRows() const
{
    std::vector<CampaignObject *> rows;
    if (m_headers.isEmpty() || !m_info.listed)
        return rows;
    // The category with that stored id; none for -1, an unknown id or a type without.
    const CampaignObject *category = m_info.categoryType && m_category >= 0
                                         ? m_campaign->getObject(*m_info.categoryType, uint(m_category), TypeID::ById)
                                         : nullptr;
    const unsigned int count = m_campaign->getNumberOfObjects(m_info.listedType);
    rows.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        CampaignObject *object = m_campaign->getObject(m_info.listedType, i, TypeID::ByPosition);
        if (object && passes(object, category))
            rows.push_back(object);
    }
    return rows;
}

void CampaignModel::sortRows(std::vector<CampaignObject *> &p_rows) const
{
    if (m_sortColumn < 0)
        return;
    QList<QVariant> keys;
    keys.reserve(qsizetype(p_rows.size()));
    for (const CampaignObject *object : p_rows)
        keys << cellData(object, m_sortColumn, Qt::UserRole);
    std::vector<CampaignObject *> sorted;
    sorted.reserve(p_rows.size());
    for (int position : RowOrder::order(keys, m_sortOrder))
        sorted.push_back(p_rows[position]);
    p_rows = std::move(sorted);
}

void CampaignModel::applyRows(std::vector<CampaignObject *> p_rows)
{
    QHash<const CampaignObject *, int> newRow;
    newRow.reserve(qsizetype(p_rows.size()));
    for (int row = 0; row < int(p_rows.size()); ++row)
        newRow.insert(p_rows[row], row);

    // Rows whose object left, removed in runs from the bottom up.
    for (int end = int(m_rows.size()) - 1; end >= 0;) {
        if (newRow.contains(m_rows[end])) {
            --end;
            continue;
        }
        int first = end;
        while (first > 0 && !newRow.contains(m_rows[first - 1]))
            --first;
        beginRemoveRows(QModelIndex(), first, end);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + end + 1);
        endRemoveRows();
        end = first - 1;
    }

    // Objects that came, appended at the bottom.
    QSet<const CampaignObject *> kept(m_rows.begin(), m_rows.end());
    std::vector<CampaignObject *> added;
    for (CampaignObject *object : p_rows)
        if (!kept.contains(object))
            added.push_back(object);
    if (!added.empty()) {
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + added.size()) - 1);
        m_rows.insert(m_rows.end(), added.begin(), added.end());
        endInsertRows();
    }

    if (m_rows == p_rows)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after << index(newRow.value(m_rows[old.row()]), old.column());
    m_rows = std::move(p_rows);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
