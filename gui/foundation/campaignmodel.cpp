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
#include <numeric>
#include <optional>
#include <utility>

using namespace KELVOR;
using ObjectAccess::as;

namespace {

/** How many rows ahead the sort keys fetch their objects. */
constexpr std::size_t PrefetchDistance = 8;

/** The bytes at the start of an object that hold its table pointer and its id, and with
 *  the next ones its campaign. */
constexpr int IdBytes = 24;
constexpr int CampaignBytes = 128;

/** Asks the processor to fetch the first bytes of the object into the cache; a hint only,
 *  which changes no result. */
void prefetchObject(const CampaignObject *p_object, int p_bytes)
{
#if defined(__GNUC__)
    const char *start = reinterpret_cast<const char *>(p_object);
    for (int offset = 0; offset < p_bytes; offset += 64)
        __builtin_prefetch(start + offset);
    // The last byte, for an object that starts late in a cache line.
    __builtin_prefetch(start + p_bytes - 1);
#else
    Q_UNUSED(p_object);
    Q_UNUSED(p_bytes);
#endif
}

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

/** Which orders of either series the login sees, read once per listing: a user every one,
 *  a vendor only their own; with nobody logged in, only a campaign without users shows
 *  them, as its commands need no login either. */
class LoginView
{
public:
    explicit LoginView(const Campaign &p_campaign)
    {
        if (p_campaign.getCurrentUser())
            return;
        m_vendor = p_campaign.getCurrentVendor();
        m_ownOnly = m_vendor || p_campaign.getNumberOfUsers() != 0;
    }
    bool sees(const AbstractOrder *p_order) const { return !m_ownOnly || (m_vendor && p_order->getVendor() == m_vendor); }

private:
    const Vendor *m_vendor = nullptr;
    bool m_ownOnly = false;
};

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

int CampaignModel::unfilteredRowCount() const
{
    return m_headers.isEmpty() || !m_info.listed ? 0 : int(m_campaign->getObjects(m_info.listedType).size());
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
    if (p_column < 0)
        return;
    // The same rows in another order: a layout change, with no search for who came or went.
    const std::vector<int> order = rowOrder(m_rows, m_rowsInListOrder);
    if (std::is_sorted(order.begin(), order.end()))
        return;
    m_rowsInListOrder = false;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(order.size());
    std::vector<CampaignObject *> rows;
    rows.reserve(m_rows.size());
    for (int row = 0; row < int(order.size()); ++row) {
        newRow[order[row]] = row;
        rows.push_back(m_rows[order[row]]);
    }
    m_rows = std::move(rows);
    movePersistentIndexes([&newRow](int p_row) { return newRow[p_row]; });
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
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
    const bool inListOrder = sortRows(rows);
    applyRows(std::move(rows));
    m_rowsInListOrder = inListOrder;
    // The objects that stayed may show other values now: the views draw them again.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_headers.size()) - 1), {Qt::DisplayRole});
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
    // The status is read only where the filter asks for it.
    if (m_info.status == StatusKind::Delivery && m_deliveryFilter != DeliveryStatusFilter::All
        && !passesStatus(int(m_deliveryFilter), m_info.hasStatus(p_object)))
        return false;
    if (!m_stringFilter.isEmpty()) {
        const QStringList texts = m_info.tableTexts(p_object);
        if (std::none_of(texts.begin(), texts.end(), [this](const QString &p_text) {
                return p_text.contains(m_stringFilter, Qt::CaseInsensitive);
            }))
            return false;
    }
    return m_info.status != StatusKind::Activity || m_activityFilter == ActivityFilter::All
           || passesStatus(int(m_activityFilter), m_info.hasStatus(p_object));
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
    const LoginView login(*m_campaign);
    const QList<CampaignObject *> objects = m_campaign->getObjects(m_info.listedType);
    rows.reserve(std::size_t(objects.size()));
    for (CampaignObject *object : objects) {
        if (object && passes(object, category) && (!m_info.vendorSeesOwnOnly || login.sees(as<AbstractOrder>(object))))
            rows.push_back(object);
    }
    return rows;
}

std::optional<std::vector<double>> CampaignModel::storedIds(const std::vector<CampaignObject *> &p_rows) const
{
    if (!CellContents::sortsById(m_campaign, m_type, m_sortColumn))
        return std::nullopt;
    std::vector<double> ids;
    ids.reserve(p_rows.size());
    for (std::size_t row = 0; row < p_rows.size(); ++row) {
        // The class and the id lie at the start of the object: only that is fetched.
        if (row + PrefetchDistance < p_rows.size())
            prefetchObject(p_rows[row + PrefetchDistance], IdBytes);
        const CampaignObject *object = p_rows[row];
        if (object->getObjectType() != m_type)
            return std::nullopt;
        ids.push_back(double(object->getId()));
    }
    return ids;
}

std::vector<int> CampaignModel::rowOrder(const std::vector<CampaignObject *> &p_rows, bool p_inListOrder) const
{
    // Objects appended in id order, as they mostly are, come sorted by id in the list's
    // order: no object is read, which on a long list means no fetch of each from memory.
    if (p_inListOrder && m_info.listedType == m_type && CellContents::sortsById(m_campaign, m_type, m_sortColumn)
        && m_campaign->objectIdsAscend(m_type)) {
        std::vector<int> positions(p_rows.size());
        if (m_sortOrder == Qt::DescendingOrder)
            std::iota(positions.rbegin(), positions.rend(), 0);
        else
            std::iota(positions.begin(), positions.end(), 0);
        return positions;
    }
    if (const std::optional<std::vector<double>> ids = storedIds(p_rows))
        return RowOrder::order(*ids, m_sortOrder);
    std::vector<RowOrder::Key> keys;
    keys.reserve(p_rows.size());
    const bool keyed = m_sortColumn < m_headers.size();
    for (std::size_t row = 0; row < p_rows.size(); ++row) {
        // The objects lie apart in memory and each key reads one: the objects of the next
        // rows are fetched while this one is read, not one after the other.
        if (keyed && row + PrefetchDistance < p_rows.size())
            prefetchObject(p_rows[row + PrefetchDistance], CampaignBytes);
        keys.push_back(keyed ? CellContents::sortKey(m_campaign, m_type, p_rows[row], m_sortColumn)
                             : RowOrder::keyOf(QVariant()));
    }
    return RowOrder::order(keys, m_sortOrder);
}

bool CampaignModel::sortRows(std::vector<CampaignObject *> &p_rows) const
{
    if (m_sortColumn < 0)
        return true;
    const std::vector<int> order = rowOrder(p_rows, true);
    if (std::is_sorted(order.begin(), order.end()))
        return true;
    std::vector<CampaignObject *> sorted;
    sorted.reserve(p_rows.size());
    for (int position : order)
        sorted.push_back(p_rows[position]);
    p_rows = std::move(sorted);
    return false;
}

void CampaignModel::movePersistentIndexes(const std::function<int(int)> &p_newRow)
{
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after << index(p_newRow(old.row()), old.column());
    changePersistentIndexList(before, after);
}

void CampaignModel::applyRows(std::vector<CampaignObject *> p_rows)
{
    // A reload that changed nothing: no search for who came or went.
    if (m_rows == p_rows)
        return;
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
    const std::vector<CampaignObject *> old = std::exchange(m_rows, std::move(p_rows));
    movePersistentIndexes([&](int p_row) { return newRow.value(old[p_row]); });
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
