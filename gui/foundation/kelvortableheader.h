#pragma once
#include <QHeaderView>
#include <QVector>

class QAction;
class QMenu;
class QTableView;

/** The column header of an object table: clickable sections, and a right-click menu
 *  "Columns" with one check mark per column that shows and hides it. */
class KELVORTableHeader : public QHeaderView
{
    Q_OBJECT
public:
    /** A header of that orientation for the view, which becomes its parent. */
    KELVORTableHeader(Qt::Orientation p_orientation, QTableView *p_view);

    /** Fills the menu with one checkable action per section, titled with the model's
     *  header text and ticked when the column is shown. Building it hides nothing. */
    void createColumnsMenu();

    QMenu *columnsMenu() const { return m_menu; }
    const QVector<QAction *> &columnActions() const { return m_actions; }

public Q_SLOTS:
    /** Shows the column when its action is ticked, hides it otherwise. */
    void actionClicked(int p_id);

protected:
    /** A right press opens the menu at the pointer and waits for it to close. */
    void mousePressEvent(QMouseEvent *p_event) override;

private:
    QTableView *m_view;
    QMenu *m_menu;
    QVector<QAction *> m_actions;
};
