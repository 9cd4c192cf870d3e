/*
 * Lets the user show and hide table columns from a right-click menu. createColumnsMenu() adds one
 * action per section in logical order, so an action's place in m_actions is its column number,
 * which actionClicked() relies on.
 */
#include "foundation/kelvortableheader.h"

#include "foundation/logging.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

KELVORTableHeader::KELVORTableHeader(Qt::Orientation p_orientation, QTableView *p_view)
    : QHeaderView(p_orientation, p_view), m_view(p_view), m_menu(new QMenu(tr("Columns"), this))
{
    setSectionsClickable(true);
}

void KELVORTableHeader::createColumnsMenu()
{
    for (int section = 0; section < count(); ++section) {
        QAction *action = m_menu->addAction(model()->headerData(section, orientation(), Qt::DisplayRole).toString());
        action->setCheckable(true);
        action->setChecked(!m_view->isColumnHidden(section));
        // Connected after setChecked(), so setting the first ticks does not reach actionClicked()
        // and leaves the columns as they are.
        connect(action, &QAction::toggled, this, [this, section] { actionClicked(section); });
        m_actions.append(action);
    }
}

void KELVORTableHeader::actionClicked(int p_id)
{
    if (p_id >= 0 && p_id < m_actions.size())
        m_view->setColumnHidden(p_id, !m_actions.at(p_id)->isChecked());
}

void KELVORTableHeader::mousePressEvent(QMouseEvent *p_event)
{
    if (p_event->button() == Qt::RightButton)
        m_menu->exec(p_event->globalPosition().toPoint());
    QHeaderView::mousePressEvent(p_event);
    qCDebug(lcFoundation) << "header pressed";
}
