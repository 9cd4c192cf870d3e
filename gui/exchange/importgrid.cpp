#include "exchange/importgrid.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

// The rows measured: those a file's first screen shows, and more; measuring a long file
// whole would cost more than it shows.
constexpr int MeasuredRows = 100;

} // namespace

ImportGrid::ImportGrid(int p_rows, QWidget *p_parent) : QTableWidget(p_rows, 0, p_parent) {}

void ImportGrid::fitColumns()
{
    const int grid = showGrid() ? 1 : 0;
    const int rows = std::min(rowCount(), MeasuredRows + 1);
    for (int column = 0; column < columnCount(); ++column) {
        int needed = horizontalHeader()->sectionSizeHint(column);
        // The first row holds the choice of what the column holds: its longest name reads whole.
        if (const QWidget *choice = cellWidget(0, column))
            needed = std::max(needed, choice->sizeHint().width() + grid);
        for (int row = 1; row < rows; ++row) {
            if (item(row, column))
                needed = std::max(needed, sizeHintForIndex(model()->index(row, column)).width() + grid);
        }
        setColumnWidth(column, std::clamp(needed, LeastWidth, MostWidth));
    }
    updateGeometry();
}

QSize ImportGrid::sizeHint() const
{
    QSize hint = QTableWidget::sizeHint();
    const int columns = horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    hint.setWidth(std::max(hint.width(), columns));
    return hint;
}
