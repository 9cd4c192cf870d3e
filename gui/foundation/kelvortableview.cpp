#include "foundation/kelvortableview.h"

#include "foundation/columnfit.h"
#include "foundation/kelvortableheader.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

KELVORTableView::KELVORTableView()
{
    setHorizontalHeader(new KELVORTableHeader(Qt::Horizontal, this));
    fitRowHeight();
    // The least width follows the first column as its fit widens it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int p_column) {
        if (horizontalHeader()->visualIndex(p_column) == firstShownSection())
            updateGeometry();
    });
}

int KELVORTableView::firstShownSection() const
{
    const QHeaderView *header = horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        if (!header->isSectionHidden(header->logicalIndex(section)))
            return section;
    }
    return -1;
}

void KELVORTableView::fitRowHeight()
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

void KELVORTableView::changeEvent(QEvent *p_event)
{
    QTableView::changeEvent(p_event);
    if (p_event->type() == QEvent::FontChange)
        fitRowHeight();
}

QSize KELVORTableView::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    // The columns at the widths they have (their first widths, before it is shown), and at
    // least what its column fit needs to show them all, its names whole: a window of no
    // chosen size opens as wide as that, where the screen holds it.
    const ColumnFit *fit = ColumnFit::of(this);
    const int columns = std::max(fit ? fit->widthForWholeNames() : 0,
                                 horizontalHeader()->length() + 2 * frameWidth()
                                     + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    hint.setWidth(std::max(hint.width(), columns));
    return hint;
}

QSize KELVORTableView::minimumSizeHint() const
{
    QSize hint = QTableView::minimumSizeHint();
    const int first = firstShownSection();
    if (first >= 0)
        hint.setWidth(std::max(hint.width(), horizontalHeader()->sectionSize(horizontalHeader()->logicalIndex(first))
                                                 + 2 * frameWidth()
                                                 + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)));
    return hint;
}

void KELVORTableView::keyPressEvent(QKeyEvent *p_event)
{
    if (p_event->key() == Qt::Key_Delete) {
        p_event->ignore();
        return;
    }
    QTableView::keyPressEvent(p_event);
}

void KELVORTableView::focusInEvent(QFocusEvent *p_event)
{
    // The toolkit's view makes its first row current, unchosen, when the focus comes in
    // (a page reached by its key): here a row becomes current only when the reader chooses
    // it, so that every page opens alike, on no object.
    QAbstractScrollArea::focusInEvent(p_event);
    viewport()->update();
}

void KELVORTableView::currentChanged(const QModelIndex &p_current, const QModelIndex &p_previous)
{
    QTableView::currentChanged(p_current, p_previous);
    // The current row is the row the reader sees chosen, however it became current (the
    // focus coming in makes a row current without choosing it).
    if (p_current.isValid() && selectionMode() == SingleSelection && !selectionModel()->isSelected(p_current))
        selectionModel()->select(p_current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (p_current != p_previous)
        emit currentItemChanged();
}
