#include "foundation/textroom.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace TextRoom {

namespace {

/** The widest of the texts in the widget's font; empty when there are none. */
QString widestOf(const QWidget &p_widget, const QStringList &p_texts)
{
    const QFontMetrics metrics = p_widget.fontMetrics();
    const auto widest = std::max_element(p_texts.cbegin(), p_texts.cend(), [&metrics](const QString &p_a, const QString &p_b) {
        return metrics.horizontalAdvance(p_a) < metrics.horizontalAdvance(p_b);
    });
    return widest == p_texts.cend() ? QString() : *widest;
}

/** Gives the widget the width it asks for (p_width) while showing the widest text, put in
 *  through p_set for the measure and the shown one put back. */
template <class Widget, class Get, class Set, class Width>
void reserveWith(Widget &p_widget, const QStringList &p_texts, int p_most, Get p_get, Set p_set, Width p_width)
{
    const QString shown = (p_widget.*p_get)();
    (p_widget.*p_set)(widestOf(p_widget, p_texts));
    const int width = p_width(p_widget);
    (p_widget.*p_set)(shown);
    p_widget.setMinimumWidth(std::min(width, p_most));
}

} // namespace

void reserve(QLabel &p_label, const QStringList &p_texts, int p_most)
{
    reserveWith(p_label, p_texts, p_most, &QLabel::text, &QLabel::setText,
                [](const QLabel &p_widget) { return p_widget.sizeHint().width(); });
}

void reserve(QGroupBox &p_box, const QStringList &p_titles, int p_most)
{
    reserveWith(p_box, p_titles, p_most, &QGroupBox::title, &QGroupBox::setTitle,
                [](const QGroupBox &p_widget) { return p_widget.minimumSizeHint().width(); });
}

void reserve(QTableWidget &p_table, const QList<QStringList> &p_rows, const QList<int> &p_columns)
{
    // The widest text of each column in one row, measured as the view measures a cell.
    p_table.setRowCount(1);
    for (const int column : p_columns) {
        QStringList cells;
        for (const QStringList &row : p_rows)
            cells << row.value(column);
        const QString widest = widestOf(p_table, cells);
        if (widest.isEmpty())
            continue;
        p_table.setItem(0, column, new QTableWidgetItem(widest));
        const int grid = p_table.showGrid() ? 1 : 0;
        const int width = p_table.sizeHintForIndex(p_table.model()->index(0, column)).width() + grid;
        QHeaderView *header = p_table.horizontalHeader();
        header->resizeSection(column, std::max(header->sectionSize(column), width));
    }
    p_table.setRowCount(0);
}

} // namespace TextRoom
