#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QModelIndex>
#include <QSplitter>

class CampaignModel;
class KELVORTableView;
class QComboBox;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace KELVOR {
class Campaign;
class CampaignObject;
}

/** The list of campaign objects of one type that every list page shows: a category tree
 *  (customers, vendors, products and PLUs, when the setting "General/CatChooser" is on)
 *  beside the table, a filter bar below it (hidden until toggled), a Columns menu on the
 *  header, and the Delete and Return keys. The arrangement of the table is restored from
 *  the settings store when it is made and stored when it is destroyed (TableLayout).
 *
 *  The campaign is not owned and must outlive the table. */
class KELVORTable : public QSplitter
{
    Q_OBJECT
public:
    KELVORTable(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~KELVORTable() override;

    /** The internal id of the object in the current row; -1 when there is no current row
     *  or it is not below the row count, so that no key reaches a wrong object. */
    int getCurrentInternalId() const;
    /** Makes the row of the object with that internal id current; no such row changes
     *  nothing. */
    void selectObject(unsigned int p_internalId);
    /** Rebuilds the category tree from the campaign; a stored cycle of parents is shown
     *  once, never followed. */
    void reloadCategoryTree();

    CampaignModel *model() const { return m_model; }
    KELVORTableView *view() const { return m_table; }
    /** The category tree; for a type without categories an empty one, never shown. */
    QTreeWidget *categoryTree();
    QWidget *filterBar() const { return m_filterWidget; }
    /** Puts a control of the page's own at the right end of the filter bar's row, in sight
     *  whether the bar shows or not; the page takes it back by placing it elsewhere. */
    void addToFilterRow(QWidget *p_widget);
    QLineEdit *filterEdit() const { return m_filterEdit; }
    QComboBox *statusFilter() const { return m_statusFilter; }

public Q_SLOTS:
    /** Reads the categories and rows again, keeping the chosen category (by its name when
     *  unique, else by its id); the rows move with the model's row signals, so the current
     *  object stays current wherever its row now is, and the list stays scrolled where it
     *  was. */
    void reloadTable();
    /** Lists the members of the current category (all with none current). */
    void reloadMainTable();
    /** Shows the filter bar with the focus in its field, or hides it and clears both
     *  filters. */
    void toggleFilterWidget();
    void updateActivityFilter();
    void updateNameFilter();
    void debugSlot(QModelIndex p_index);

Q_SIGNALS:
    void rowChanged();
    void rowDoubleClicked(QModelIndex p_index);
    void modifyCurrentItem();
    void deleteCurrentItem();
    void headerClicked(QModelIndex p_index);

protected:
    /** Pressed (not released, not held), Delete asks to delete the current object and
     *  Return to modify it; other keys pass on. */
    void keyPressEvent(QKeyEvent *p_event) override;
    /** The first time, without stored pane sizes, the tree takes the width its names need
     *  and the table the rest. */
    void showEvent(QShowEvent *p_event) override;
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void loadLayout();
    void saveLayout();
    /** The tree beside the table of a type with categories, shown as the setting says;
     *  for any other type inside the table's container, hidden. */
    void makeCategoryTree();
    bool hasCategories() const;
    /** The filter bar's row shows while the bar or a control of the page stands in it. */
    void showFilterRow();
    /** Whether the status filter is by delivery (orders, deliveries) rather than activity. */
    bool showsDelivery() const;
    void addCategoryItem(QTreeWidgetItem *p_parent, const KELVOR::CampaignObject *p_category,
                         QList<const KELVOR::CampaignObject *> &p_visited);

    const KELVOR::ObjectType m_type;
    KELVOR::Campaign *m_campaign;
    QWidget *m_rightWidget;
    KELVORTableView *m_table;
    QTreeWidget *m_catTree = nullptr;
    /** The width the category tree asks for its names, within reason. */
    int m_treeWidth = 0;
    QWidget *m_filterRow;
    QWidget *m_filterWidget;
    QLineEdit *m_filterEdit;
    QComboBox *m_statusFilter;
    QToolButton *m_btnCloseFilter;
    QList<int> m_columnWidths;
    bool m_panesStored = false;
    bool m_panesPlaced = false;
    CampaignModel *m_model;
};
