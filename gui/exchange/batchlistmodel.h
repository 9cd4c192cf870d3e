#pragma once
#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace KELVOR {
class CampaignObject;
}

/** One of the two tables of batch processing: one row per position of its list, in list
 *  order, the cells read from the object at that position when the view asks for them. */
class BatchListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /** p_object gives the object at a position (null when there is none). */
    BatchListModel(QStringList p_columns, QStringList (*p_cells)(const KELVOR::CampaignObject &),
                   std::function<const KELVOR::CampaignObject *(unsigned int)> p_object, QObject *p_parent);

    const QList<unsigned int> &positions() const { return m_positions; }
    void setPositions(QList<unsigned int> p_positions);

    int rowCount(const QModelIndex &p_parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &p_parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &p_index, int p_role = Qt::DisplayRole) const override;
    QVariant headerData(int p_section, Qt::Orientation p_orientation, int p_role = Qt::DisplayRole) const override;

private:
    QStringList m_columns;
    QStringList (*m_cells)(const KELVOR::CampaignObject &);
    std::function<const KELVOR::CampaignObject *(unsigned int)> m_object;
    QList<unsigned int> m_positions;
};
