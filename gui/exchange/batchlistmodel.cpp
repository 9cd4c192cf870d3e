/*
 * Feeds a read-only table from a list of positions: data() turns a row into a position, fetches
 * the object there and has the cell function make its texts.
 */
#include "exchange/batchlistmodel.h"

#include "campaign/campaignobject.h"

BatchListModel::BatchListModel(QStringList p_columns, QStringList (*p_cells)(const KELVOR::CampaignObject &),
                               std::function<const KELVOR::CampaignObject *(unsigned int)> p_object,
                               QObject *p_parent)
    : QAbstractTableModel(p_parent), m_columns(std::move(p_columns)), m_cells(p_cells), m_object(std::move(p_object))
{
}

void BatchListModel::setPositions(QList<unsigned int> p_positions)
{
    // The reset pair must enclose the swap, so that views drop indexes into the old list.
    beginResetModel();
    m_positions = std::move(p_positions);
    endResetModel();
}

int BatchListModel::rowCount(const QModelIndex &p_parent) const
{
    return p_parent.isValid() ? 0 : int(m_positions.size());
}

int BatchListModel::columnCount(const QModelIndex &p_parent) const
{
    return p_parent.isValid() ? 0 : int(m_columns.size());
}

QVariant BatchListModel::data(const QModelIndex &p_index, int p_role) const
{
    if (p_role != Qt::DisplayRole || !checkIndex(p_index, CheckIndexOption::IndexIsValid))
        return {};
    // With positions 4, 9 and 11, row 2 asks for the object at 11. A missing object or a short
    // cell list gives an empty text.
    const KELVOR::CampaignObject *object = m_object(m_positions.at(p_index.row()));
    return object && m_cells ? m_cells(*object).value(p_index.column()) : QString();
}

QVariant BatchListModel::headerData(int p_section, Qt::Orientation p_orientation, int p_role) const
{
    if (p_role != Qt::DisplayRole || p_orientation != Qt::Horizontal)
        return {};
    return m_columns.value(p_section);
}
