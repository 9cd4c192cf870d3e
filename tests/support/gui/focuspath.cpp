/*
 * Compares the order in which a window reads with the order in which Tab moves through it. The
 * constructor does the work: it walks the layouts to collect the fields, drops those Tab cannot
 * reach, notes where the focus starts and then follows the focus chain. Both orders end as lists
 * of names, which check() compares. They are taken once, so later changes to the window are not
 * seen.
 */
#include "support/gui/focuspath.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace KelvorTest {

FocusPath::FocusPath(QWidget &p_window) : m_window(p_window)
{
    // QApplication::focusWidget() below gives null while no window of the program is active.
    QWidget *window = p_window.window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning() << "the window never became active";

    // Has to come before any fieldOf() call, which looks widgets up in m_fields.
    readWidget(&m_window);
    // Only the fields Tab can reach count.
    QList<QWidget *> reachableFields;
    for (QWidget *field : std::as_const(m_fields)) {
        // A composed field may take no focus itself while a part of it does, so its children count
        // too. Labels drop out here.
        const QList<QWidget *> inside = field->findChildren<QWidget *>();
        if (reachable(field) || std::any_of(inside.begin(), inside.end(), [this](const QWidget *p_child) { return reachable(p_child); }))
            reachableFields << field;
    }
    m_fields = reachableFields;
    // Neighbours of the same name become one entry: A, A, B reads as A > B. The Tab list below is
    // shortened the same way, or the two could not match.
    for (const QWidget *field : std::as_const(m_fields)) {
        if (m_reading.isEmpty() || m_reading.last() != nameOf(field))
            m_reading << nameOf(field);
    }

    // With no focus, or focus outside the fields, m_start stays empty.
    if (QWidget *focus = QApplication::focusWidget()) {
        if (const QWidget *field = fieldOf(focus))
            m_start = nameOf(field);
    }

    // The toolkit's Tab: the next widget of the focus chain that is shown, enabled, takes
    // focus by Tab and passes it to no proxy.
    QList<QWidget *> chain;
    // The focus chain is a ring, so the walk ends on coming back to the window; the guard bounds
    // it in any case.
    QWidget *next = window->nextInFocusChain();
    for (int guard = 0; next != window && guard < 10000; ++guard, next = next->nextInFocusChain()) {
        if (!reachable(next))
            continue;
        QWidget *field = fieldOf(next);
        // Only repeats in a row are dropped. A, B, A stays, so Tab leaving a field and coming back
        // to it shows.
        if (field && (chain.isEmpty() || chain.last() != field))
            chain << field;
    }
    // The ring may start inside a composed field: A, B, C, A becomes A, B, C. A single entry
    // equals itself and must stay.
    if (chain.size() > 1 && chain.first() == chain.last())
        chain.removeLast();
    // Round from the first field in reading order.
    if (!m_fields.isEmpty()) {
        // For the chain C, A, B and first field A, the index is 1, which gives A, B, then C. At 0
        // or -1 nothing is turned.
        const qsizetype first = chain.indexOf(m_fields.first());
        if (first > 0)
            chain = chain.mid(first) + chain.mid(0, first);
    }
    for (const QWidget *field : std::as_const(chain)) {
        if (m_tabs.isEmpty() || m_tabs.last() != nameOf(field))
            m_tabs << nameOf(field);
    }
}

QString FocusPath::nameOf(const QWidget *p_field) const
{
    // The parts of a composed field (the line edit of an amount field) go by its name.
    for (const QWidget *widget = p_field; widget && widget != &m_window; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty())
            return widget->objectName();
    }
    return QString();
}

// Visibility is judged relative to the window, so a page hidden behind another tab is out. The
// mask lets StrongFocus and WheelFocus pass, as both include TabFocus.
bool FocusPath::reachable(const QWidget *p_widget) const
{
    return p_widget->window() == m_window.window() && p_widget->isVisibleTo(m_window.window()) && p_widget->isEnabled()
           && (p_widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !p_widget->focusProxy();
}

// The innermost field wins, so a widget in a checkable group box is not taken for the box. The
// window is tested before the loop stops, as without a layout it is a field itself.
QWidget *FocusPath::fieldOf(QWidget *p_widget) const
{
    for (QWidget *widget = p_widget; widget; widget = widget->parentWidget()) {
        if (m_fields.contains(widget))
            return widget;
        if (widget == &m_window)
            break;
    }
    return nullptr;
}

void FocusPath::readWidget(QWidget *p_widget)
{
    if (!p_widget || (p_widget != &m_window && p_widget->isHidden()))
        return;
    // These containers are handled before the layout test below, so that only the page in front is
    // read, after the tab bar.
    if (auto *tabs = qobject_cast<QTabWidget *>(p_widget)) {
        m_fields << tabs->tabBar();
        readWidget(tabs->currentWidget());
        return;
    }
    if (auto *splitter = qobject_cast<QSplitter *>(p_widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            readWidget(splitter->widget(i));
        return;
    }
    if (auto *stack = qobject_cast<QStackedWidget *>(p_widget)) {
        readWidget(stack->currentWidget());
        return;
    }
    if (auto *scroll = qobject_cast<QScrollArea *>(p_widget); scroll && scroll->widget()) {
        readWidget(scroll->widget());
        return;
    }
    // Without a layout there is nothing further to order, so the widget counts as one field.
    if (!p_widget->layout()) {
        m_fields << p_widget;
        return;
    }
    // A container that takes focus itself (a group box with a check) comes before its rows.
    if (p_widget != &m_window && (p_widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
        m_fields << p_widget;
    read(p_widget->layout());
}

void FocusPath::read(QLayout *p_layout)
{
    // Spacers, having neither widget nor layout, are passed over, as are empty places in a form.
    const auto readItem = [this](QLayoutItem *p_item) {
        if (!p_item)
            return;
        if (p_item->widget())
            readWidget(p_item->widget());
        else if (p_item->layout())
            read(p_item->layout());
    };
    if (auto *form = qobject_cast<QFormLayout *>(p_layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // A row across the form is its field's too: read once.
            if (QLayoutItem *across = form->itemAt(row, QFormLayout::SpanningRole)) {
                readItem(across);
                continue;
            }
            readItem(form->itemAt(row, QFormLayout::LabelRole));
            readItem(form->itemAt(row, QFormLayout::FieldRole));
        }
        return;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(p_layout)) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem *item = grid->itemAtPosition(row, column);
                // A cell an item spans into shows it once, where it starts.
                int itemRow = 0, itemColumn = 0, rowSpan = 0, columnSpan = 0;
                // An item over columns 0 and 1 of row 2 is found at both cells but read only at
                // (2, 0).
                const int index = item ? grid->indexOf(item) : -1;
                if (index >= 0)
                    grid->getItemPosition(index, &itemRow, &itemColumn, &rowSpan, &columnSpan);
                if (item && itemRow == row && itemColumn == column)
                    readItem(item);
            }
        }
        return;
    }
    for (int i = 0; i < p_layout->count(); ++i)
        readItem(p_layout->itemAt(i));
}

// Empty when the focus starts in p_first and both orders agree; otherwise both problems can appear
// in one text.
QString FocusPath::check(const QString &p_first) const
{
    QStringList problems;
    if (m_start != p_first)
        problems << QStringLiteral("the cursor starts in \"%1\", not in \"%2\"").arg(m_start, p_first);
    if (m_tabs != m_reading)
        problems << QStringLiteral("Tab goes %1, the window reads %2")
                        .arg(m_tabs.join(QStringLiteral(" > ")), m_reading.join(QStringLiteral(" > ")));
    return problems.join(QStringLiteral("; "));
}

} // namespace KelvorTest
