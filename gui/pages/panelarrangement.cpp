#include "pages/panelarrangement.h"

#include "editing/kelvorobjectinfos.h"

#include "foundation/kelvortable.h"
#include "foundation/scrollfit.h"
#include "foundation/taborder.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QLayoutItem>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

/** Hidden by the page (a widget not yet placed is hidden only as a window would be). */
bool hiddenByChoice(const QWidget &p_widget)
{
    return p_widget.isHidden() && p_widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

PanelArrangement::PanelArrangement(QBoxLayout *p_panel, QWidget *p_panels, QBoxLayout *p_group, QWidget *p_factsArea,
                                   QWidget *p_actions, QGridLayout *p_actionLayout, QBoxLayout *p_factsLayout,
                                   KELVORObjectInfos *p_infos, int p_factsRows, KELVORTable *p_table)
    : m_panel(p_panel), m_panels(p_panels), m_group(p_group), m_factsArea(p_factsArea), m_actions(p_actions),
      m_actionLayout(p_actionLayout), m_factsLayout(p_factsLayout), m_infos(p_infos), m_factsRows(p_factsRows),
      m_table(p_table)
{
    for (int index = 0; index < m_actionLayout->count(); ++index) {
        if (QWidget *button = m_actionLayout->itemAt(index)->widget())
            m_buttons << button;
    }
    // Beside the list the buttons keep to the right under the facts.
    m_group->setAlignment(m_actions, Qt::AlignRight);
}

void PanelArrangement::move(QBoxLayout *p_layout, int p_index, QWidget *p_widget, Qt::Alignment p_alignment)
{
    const bool hidden = hiddenByChoice(*p_widget);
    p_layout->insertWidget(p_index, p_widget, 0, p_alignment);
    p_widget->setHidden(hidden);
    TabOrder::followLayout(p_layout, p_widget);
}

void PanelArrangement::addAbove(QWidget *p_widget)
{
    m_above << p_widget;
    placeAbove(int(m_above.size()) - 1);
}

void PanelArrangement::addBelow(QWidget *p_widget, Qt::Alignment p_alignment, int p_position)
{
    const int position = p_position < 0 || p_position > m_below.size() ? int(m_below.size()) : p_position;
    m_below.insert(position, {p_widget, p_alignment});
    // Those after it move down one place.
    for (int index = position; index < m_below.size(); ++index)
        placeBelow(index);
    if (m_across)
        layOutActions();
}

void PanelArrangement::addToPanel(QWidget *p_widget, bool p_acting)
{
    m_inPanel << p_widget;
    if (p_acting)
        m_actingInPanel << p_widget;
    placeInPanel(p_widget);
    if (m_across && p_acting)
        layOutActions();
}

void PanelArrangement::addButton(QWidget *p_button, int p_position)
{
    const bool hidden = hiddenByChoice(*p_button);
    m_buttons.insert(p_position < 0 || p_position > m_buttons.size() ? m_buttons.size() : p_position, p_button);
    m_actionLayout->addWidget(p_button, 0, 0);
    p_button->setHidden(hidden);
    layOutActions();
}

void PanelArrangement::placeAbove(int p_index)
{
    QWidget *widget = m_above.at(p_index);
    if (m_across) {
        m_table->addToFilterRow(widget);
        TabOrder::followLayout(widget->parentWidget()->layout(), widget);
    } else {
        move(m_panel, p_index, widget);
    }
}

void PanelArrangement::placeBelow(int p_index)
{
    const auto &[widget, alignment] = m_below.at(p_index);
    if (m_across && m_belowInRow) {
        m_table->addToFilterRow(widget);
        TabOrder::followLayout(widget->parentWidget()->layout(), widget);
    } else if (m_across) {
        const bool hidden = hiddenByChoice(*widget);
        m_actionLayout->addWidget(widget, 0, 0);
        widget->setHidden(hidden);
    } else {
        move(m_panel, m_panel->indexOf(m_panels) + 1 + p_index, widget, alignment);
    }
}

void PanelArrangement::placeInPanel(QWidget *p_widget)
{
    if (m_across && m_actingInPanel.contains(p_widget)) {
        const bool hidden = hiddenByChoice(*p_widget);
        m_actionLayout->addWidget(p_widget, 0, 0);
        p_widget->setHidden(hidden);
    } else if (m_across) {
        move(m_group, m_group->indexOf(m_actions), p_widget);
    } else
        move(m_factsLayout, m_factsLayout->count() - 1, p_widget);
}

QList<QWidget *> PanelArrangement::actionWidgets() const
{
    if (!m_across)
        return m_buttons;
    QList<QWidget *> widgets = m_actingInPanel + m_buttons;
    for (const auto &[widget, alignment] : std::as_const(m_below)) {
        if (!m_belowInRow)
            widgets << widget;
    }
    return widgets;
}

int PanelArrangement::columnsAcross(bool p_narrow) const
{
    const QList<QWidget *> widgets = actionWidgets();
    if (p_narrow || widgets.isEmpty())
        return 1;
    // As many rows as stand beside the facts at their least height.
    int button = 0;
    for (const QWidget *widget : widgets)
        button = std::max(button, widget->sizeHint().height());
    const int spacing = spacingOf(Qt::Vertical);
    const int rows = std::max(1, (m_factsArea->minimumSizeHint().height() + spacing) / (button + spacing));
    return int(widgets.size() + rows - 1) / rows;
}

int PanelArrangement::spacingOf(Qt::Orientation p_orientation) const
{
    int spacing = p_orientation == Qt::Vertical ? m_actionLayout->verticalSpacing() : m_actionLayout->horizontalSpacing();
    if (spacing < 0)
        spacing = m_actions->style()->pixelMetric(
            p_orientation == Qt::Vertical ? QStyle::PM_LayoutVerticalSpacing : QStyle::PM_LayoutHorizontalSpacing, nullptr,
            m_actions);
    return std::max(0, spacing);
}

void PanelArrangement::layOutActions()
{
    const QList<QWidget *> widgets = actionWidgets();
    for (QWidget *widget : widgets)
        m_actionLayout->removeWidget(widget);
    const int inRow = std::max(1, int(widgets.size()));
    // Under the facts (beside the list, or across where the width lacks for them beside the
    // facts), in one row or two.
    const bool twoRows = m_across ? m_narrow : m_wrapped;
    const int columns = m_across && !m_under ? columnsAcross(m_narrow) : twoRows ? (inRow + 1) / 2 : inRow;
    for (int index = 0; index < widgets.size(); ++index)
        m_actionLayout->addWidget(widgets.at(index), index / columns, index % columns);
    // They read, and take the Tab key, row by row, where the first one reads.
    if (!widgets.isEmpty())
        TabOrder::followLayout(m_actionLayout, widgets.first());
    for (int index = 1; index < widgets.size(); ++index)
        QWidget::setTabOrder(widgets.at(index - 1), widgets.at(index));
    m_actions->updateGeometry();
}

void PanelArrangement::wrapBeside()
{
    if (m_wrapped)
        return;
    m_wrapped = true;
    if (!m_across)
        layOutActions();
}

bool PanelArrangement::arrange(bool p_across, int p_width)
{
    if (!p_across) {
        set(false, false);
        return false;
    }
    set(true, m_narrow);
    // Of the stances the width holds, the lowest, so that the list keeps its rows: first
    // those that leave the item table the room of its names and quantities, then any.
    // Equally low, the controls below the panel after its buttons rather than on the row of
    // the list's filter bar (which then holds the list no wider than the page), the buttons
    // beside the facts rather than under them, the facts in shorter columns, the buttons in
    // fewer rows.
    const int rows = std::max(m_factsRows, m_infos->rowCount());
    QList<std::pair<Stance, QSize>> measured;
    for (const bool inRow : {false, true}) {
        if (inRow && m_below.isEmpty())
            break;
        for (const bool under : {false, true}) {
            for (int perColumn = m_factsRows; perColumn <= rows; ++perColumn) {
                for (const bool narrow : {false, true}) {
                    const Stance stance{inRow, under, perColumn, narrow};
                    stand(stance);
                    if (!inRow || m_table->minimumSizeHint().width() <= p_width)
                        measured.append({stance, m_panel->parentWidget()->minimumSizeHint()});
                }
            }
        }
    }
    for (const int wanted : {m_infos->itemsWidthWanted(), 0}) {
        const std::pair<Stance, QSize> *best = nullptr;
        for (const auto &candidate : std::as_const(measured)) {
            if (candidate.second.width() + wanted <= p_width
                && (!best || candidate.second.height() < best->second.height()))
                best = &candidate;
        }
        if (best) {
            stand(best->first);
            return true;
        }
    }
    set(false, false);
    return false;
}

void PanelArrangement::stand(const Stance &p_stance)
{
    setBelowInRow(p_stance.belowInRow);
    setUnder(p_stance.under);
    if (m_infos->rowsPerColumn() != p_stance.perColumn) {
        m_infos->setRowsPerColumn(p_stance.perColumn);
        measureAgain();
    }
    set(true, p_stance.narrow);
    // The rows of buttons follow the facts' least height, as it now stands.
    layOutActions();
    measureAgain();
}

bool PanelArrangement::refit(int p_width)
{
    if (!m_across)
        return false;
    // Where the panel still holds as it stands, it holds still (the object it shows never
    // changes what it asks); else it stands anew as that width holds it.
    if (m_panel->parentWidget()->minimumSizeHint().width() <= p_width)
        return true;
    return arrange(true, p_width);
}

void PanelArrangement::measureAgain()
{
    // The layouts holding them measure them afresh at once (the facts' area follows its
    // form's width on its form's request): the placement reads their least sizes now.
    QWidget *facts = m_factsLayout->parentWidget();
    for (QWidget *widget : {static_cast<QWidget *>(m_infos), facts, m_factsArea})
        widget->updateGeometry();
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(facts, &request);
    ScrollFit::fitWithin(m_panels);
    // The layouts up to the panel's forget what they measured: the least sizes read next
    // are those of the facts as they stand now, not at the next turn of the event loop.
    for (QWidget *holder = m_factsArea; holder && holder != m_panel->parentWidget(); holder = holder->parentWidget())
        holder->updateGeometry();
}

void PanelArrangement::setBelowInRow(bool p_inRow)
{
    if (m_belowInRow == p_inRow)
        return;
    m_belowInRow = p_inRow;
    if (!m_across)
        return;
    for (int index = 0; index < m_below.size(); ++index)
        placeBelow(index);
    layOutActions();
    measureAgain();
}

void PanelArrangement::setUnder(bool p_under)
{
    if (m_under == p_under)
        return;
    m_under = p_under;
    if (!m_across)
        return;
    orientGroup();
    layOutActions();
    measureAgain();
}

void PanelArrangement::orientGroup()
{
    const bool beside = m_across && !m_under;
    m_group->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_group->setAlignment(m_actions, beside ? Qt::AlignTop : Qt::AlignRight);
}

void PanelArrangement::set(bool p_across, bool p_narrow)
{
    if (m_across == p_across && m_narrow == p_narrow)
        return;
    const bool moving = m_across != p_across;
    if (!p_across) {
        m_belowInRow = false;
        m_under = false;
    }
    m_across = p_across;
    m_narrow = p_narrow;
    if (moving) {
        m_infos->setRowsPerColumn(p_across ? m_factsRows : 0);
        orientGroup();
        for (int index = 0; index < m_above.size(); ++index)
            placeAbove(index);
        for (QWidget *widget : std::as_const(m_inPanel))
            placeInPanel(widget);
        for (int index = 0; index < m_below.size(); ++index)
            placeBelow(index);
        measureAgain();
    }
    layOutActions();
    m_panels->updateGeometry();
}
