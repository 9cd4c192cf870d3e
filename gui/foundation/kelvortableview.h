#pragma once
#include <QTableView>

/** The view of an object table: a table view with a KELVORTableHeader, announcing each
 *  change of its current cell. Return and Delete go on to the table that holds it. */
class KELVORTableView : public QTableView
{
    Q_OBJECT
public:
    KELVORTableView();

Q_SIGNALS:
    /** The current index became another one (row, column, object or model). */
    void currentItemChanged();

protected:
    /** Delete goes on to the table (it is no letter to search the rows by). */
    void keyPressEvent(QKeyEvent *p_event) override;
    void currentChanged(const QModelIndex &p_current, const QModelIndex &p_previous) override;
};
