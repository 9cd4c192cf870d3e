#pragma once
#include "campaign/enumerations.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct ObjectTypeInfo;

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** The rows of an object table: every campaign object of one type that passes the model's
 *  filters (category, text, activity, delivery, and for orders who is logged in), one
 *  column per title of the type (CellContents). Cells are computed from the objects when
 *  asked; nothing is copied.
 *
 *  The rows are read again when a filter is set and when the campaign announces an object
 *  of the type added or removed (customers too, for the payments table, which lists
 *  customers). A rebuild or a sort moves the rows with the model's row signals, so a
 *  selection stays on the same object; objects that leave the rows drop out of it. */
class CampaignModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    /** Builds the rows in the campaign's order; the campaign is not owned and must outlive
     *  the model. */
    CampaignModel(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QObject *p_parent = nullptr);
    ~CampaignModel() override;

    int rowCount(const QModelIndex &p_parent = QModelIndex()) const override;
    /** The rows with no filter of the user's (category, text, status): what a page lays
     *  itself out for, so that a filter moves nothing on it. */
    int unfilteredRowCount() const;
    int columnCount(const QModelIndex &p_parent = QModelIndex()) const override;
    /** The display value of a cell; invalid for any other role or an index outside. */
    QVariant data(const QModelIndex &p_index, int p_role = Qt::DisplayRole) const override;
    /** The column title, or the row number counted from 0; display role only. */
    QVariant headerData(int p_section, Qt::Orientation p_orientation, int p_role = Qt::DisplayRole) const override;
    /** Orders the rows by that column's sort keys (RowOrder); -1 leaves them in place. */
    void sort(int p_column, Qt::SortOrder p_order = Qt::AscendingOrder) override;

    KELVOR::ObjectType getType() const { return m_type; }
    /** The internal id (the position in the campaign's list) of the object at the row; 0
     *  outside the rows. */
    uint objectID(int p_row) const;
    /** The object at the row; null outside the rows. */
    KELVOR::CampaignObject *objectAt(int p_row) const;
    /** The row showing that object; -1 when none does. */
    int rowOf(const KELVOR::CampaignObject *p_object) const;
    /** One cell of an object: display value for role 0, sort key for the others. */
    QVariant cellData(const KELVOR::CampaignObject *p_object, int p_column, int p_role) const;
    /** Reads the rows again with the filters and order in force; the rows that stay are
     *  announced changed, as their objects may have been. */
    void refresh();

public Q_SLOTS:
    /** Only the members of the category with that stored id and of its sub-categories;
     *  -1, or an id no category of the type has, lists them all. */
    void setCategory(int p_idCategory);
    void setActivityFilter(KELVOR::ActivityFilter p_filter);
    void setDeliveryFilter(KELVOR::DeliveryStatusFilter p_filter);
    /** Objects one of whose searched texts contains it, case ignored. */
    void setStringFilter(QString p_filter);
    /** Reads the rows again when objects of the listed kind were added or removed. */
    void objectAddedModified(KELVOR::ObjectType p_type);

private:
    bool passes(const KELVOR::CampaignObject *p_object, const KELVOR::CampaignObject *p_category) const;
    std::vector<KELVOR::CampaignObject *> filteredRows() const;
    /** The rows' stored ids, where they are the sort column's keys (CellContents::sortsById)
     *  and every row holds an object of the type; none otherwise. */
    std::optional<std::vector<double>> storedIds(const std::vector<KELVOR::CampaignObject *> &p_rows) const;
    /** The positions of the rows in the order the sort column and order give them.
     *  p_inListOrder: the rows are objects of the list in its order (some may be left out). */
    std::vector<int> rowOrder(const std::vector<KELVOR::CampaignObject *> &p_rows, bool p_inListOrder) const;
    /** Sorts rows taken from the list in its order; true when they are still in that order. */
    bool sortRows(std::vector<KELVOR::CampaignObject *> &p_rows) const;
    /** Moves every persistent index from its row to the row the function gives, inside a
     *  layout change. */
    void movePersistentIndexes(const std::function<int(int)> &p_newRow);
    /** Moves the model to these rows: removals, insertions, then one layout change for
     *  the order, keeping persistent indexes on their objects. */
    void applyRows(std::vector<KELVOR::CampaignObject *> p_rows);

    KELVOR::Campaign *m_campaign;
    const KELVOR::ObjectType m_type;
    const ObjectTypeInfo &m_info;
    int m_category = -1;
    KELVOR::ActivityFilter m_activityFilter = KELVOR::ActivityFilter::All;
    KELVOR::DeliveryStatusFilter m_deliveryFilter = KELVOR::DeliveryStatusFilter::All;
    QString m_stringFilter;
    std::vector<KELVOR::CampaignObject *> m_rows;
    // The rows are in the list's order, as filteredRows gives them.
    bool m_rowsInListOrder = true;
    QStringList m_headers;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
};
