/*
 * Keeps the texts of the listed objects in m_entries and, in m_shown, the indexes of those that
 * pass the filter. Views see only m_shown: a row number is looked up there first and then leads to
 * the entry. load() refills both, while setFilter() recomputes m_shown alone.
 */
#include "entry/cataloguemodel.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

using namespace KELVOR;

CatalogueModel::CatalogueModel(const CatalogueKind &p_kind, Campaign *p_campaign, QObject *p_parent)
    : QAbstractTableModel(p_parent), m_kind(p_kind), m_campaign(p_campaign)
{
}

void CatalogueModel::load()
{
    beginResetModel();
    m_entries.clear();
    const unsigned int count = m_campaign->getNumberOfObjects(m_kind.type);
    m_entries.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        const CampaignObject *object = m_campaign->getObject(m_kind.type, i, TypeID::ByPosition);
        // Positions in the campaign and indexes in m_entries part ways here, since objects that
        // are not listed leave no entry.
        if (!object || !m_kind.listed(*object))
            continue;
        Entry entry{object->getId(), QStringList{object->getFormattedId(), object->getName()}};
        if (m_kind.cells)
            entry.cells += m_kind.cells(*m_campaign, *object);
        m_entries.push_back(std::move(entry));
    }
    // The old indexes refer to the entries just cleared, so they are replaced before the reset
    // ends and views read again.
    m_shown = matching(m_filter);
    endResetModel();
}

// Returns indexes into m_entries in ascending order, which keeps the campaign's order. If entries
// 1 and 3 of four match, the result is {1, 3}, and row 1 of the table is entry 3.
std::vector<int> CatalogueModel::matching(const QString &p_filter) const
{
    std::vector<int> shown;
    shown.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const QStringList &cells = m_entries[i].cells;
        if (cells.at(1).contains(p_filter, Qt::CaseInsensitive)
            || (!m_kind.nameOnly && cells.at(0).contains(p_filter, Qt::CaseInsensitive)))
            shown.push_back(int(i));
    }
    return shown;
}

void CatalogueModel::setFilter(const QString &p_filter)
{
    m_filter = p_filter;
    std::vector<int> shown = matching(p_filter);
    // The entries change only in load(), so equal indexes mean equal rows, and views are spared a
    // reset.
    if (shown == m_shown)
        return;
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

void CatalogueModel::setCodeFont(const QFont &p_font)
{
    m_codeFont = p_font;
    // Without rows the last index would be invalid, and dataChanged needs a valid range.
    if (!m_shown.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::FontRole});
}

std::optional<quint32> CatalogueModel::idAt(int p_row) const
{
    if (p_row < 0 || p_row >= rowCount())
        return std::nullopt;
    return m_entries[std::size_t(m_shown[std::size_t(p_row)])].id;
}

int CatalogueModel::rowCount(const QModelIndex &p_parent) const
{
    return p_parent.isValid() ? 0 : int(m_shown.size());
}

int CatalogueModel::columnCount(const QModelIndex &p_parent) const
{
    return p_parent.isValid() ? 0 : int(m_kind.headers.size());
}

QVariant CatalogueModel::data(const QModelIndex &p_index, int p_role) const
{
    if (!checkIndex(p_index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (p_role == Qt::FontRole && p_index.column() == 0)
        return m_codeFont;
    if (p_role != Qt::DisplayRole)
        return QVariant();
    // value() gives an empty text when the kind supplies fewer cells than headers.
    return m_entries[std::size_t(m_shown[std::size_t(p_index.row())])].cells.value(p_index.column());
}

QVariant CatalogueModel::headerData(int p_section, Qt::Orientation p_orientation, int p_role) const
{
    if (p_orientation != Qt::Horizontal || p_role != Qt::DisplayRole)
        return QVariant();
    return m_kind.headers.value(p_section);
}
