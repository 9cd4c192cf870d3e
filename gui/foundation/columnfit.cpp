#include "foundation/columnfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace {

/** What a Free column keeps when the others need the width: its title, and up to this. */
constexpr int FreeFloor = 120;
/** The rows measured while the view has not been laid out yet. */
constexpr int RowsBeforeShown = 40;

QHeaderView *headerOf(QAbstractItemView *p_view)
{
    if (auto *table = qobject_cast<QTableView *>(p_view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(p_view))
        return tree->header();
    return nullptr;
}

} // namespace

ColumnFit::ColumnFit(QAbstractItemView *p_view, QList<ColumnKind> p_kinds)
    : QObject(p_view), m_view(p_view), m_viewport(p_view->viewport()), m_header(headerOf(p_view)), m_kinds(std::move(p_kinds))
{
    setObjectName(QStringLiteral("columnFit"));
    Q_ASSERT(m_header);
    // The fit sets every width: none follows the header's own rules.
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < m_header->count(); ++column)
        m_first << m_header->sectionSize(column);
    // A width set by anybody but the fit (the window, the user's drag) is a first width. A
    // column hidden or shown again changes no first width.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int p_column, int p_old, int p_size) {
        if (m_fitting || p_old == 0 || p_size == 0)
            return;
        setFirstWidth(p_column, p_size);
        fitSoon();
    });
    connect(m_header, &QHeaderView::sectionCountChanged, this, &ColumnFit::fitSoon);
    // The sorted column's title shows the arrow.
    connect(m_header, &QHeaderView::sortIndicatorChanged, this, &ColumnFit::fitSoon);
    connect(m_header, &QHeaderView::geometriesChanged, this, &ColumnFit::fitSoon);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ColumnFit::fitSoon);
    m_viewport->installEventFilter(this);
    watchModel();
    fitSoon();
}

ColumnFit *ColumnFit::withFreeColumn(QAbstractItemView *p_view, int p_free)
{
    QList<ColumnKind> kinds(std::max(0, p_free + 1), ColumnKind::Value);
    if (p_free >= 0)
        kinds[p_free] = ColumnKind::Free;
    return new ColumnFit(p_view, std::move(kinds));
}

void ColumnFit::fitPending(QWidget *p_window)
{
    const QList<ColumnFit *> fits = p_window->findChildren<ColumnFit *>(QStringLiteral("columnFit"));
    for (ColumnFit *fit : fits) {
        if (fit->m_pending)
            fit->fit();
    }
}

void ColumnFit::narrowFreeColumns(QWidget *p_window)
{
    const QList<ColumnFit *> fits = p_window->findChildren<ColumnFit *>(QStringLiteral("columnFit"));
    for (ColumnFit *fit : fits) {
        fit->m_titleFloor = true;
        fit->fit();
    }
}

bool ColumnFit::scrollAcrossWhereShort(QWidget *p_window)
{
    bool gave = false;
    const QList<ColumnFit *> fits = p_window->findChildren<ColumnFit *>(QStringLiteral("columnFit"));
    for (ColumnFit *fit : fits) {
        if (!fit->m_asksWidth || !fit->m_mayScrollAcross || fit->m_scrollsAcross)
            continue;
        fit->m_scrollsAcross = true;
        fit->fit();
        gave = true;
    }
    return gave;
}

int ColumnFit::titleWidth(const QHeaderView &p_header, int p_section)
{
    const int hint = p_header.sectionSizeHint(p_section);
    if (!p_header.isSortIndicatorShown() || p_header.sortIndicatorSection() == p_section || !p_header.model())
        return hint;
    QStyleOptionHeader option;
    option.initFrom(&p_header);
    option.section = p_section;
    option.orientation = p_header.orientation();
    option.text = p_header.model()->headerData(p_section, p_header.orientation()).toString();
    const QVariant font = p_header.model()->headerData(p_section, p_header.orientation(), Qt::FontRole);
    if (font.canConvert<QFont>())
        option.fontMetrics = QFontMetrics(font.value<QFont>());
    const QVariant icon = p_header.model()->headerData(p_section, p_header.orientation(), Qt::DecorationRole);
    if (icon.canConvert<QIcon>())
        option.icon = icon.value<QIcon>();
    const int title = p_header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &p_header).width();
    return std::min(hint, title);
}

ColumnFit *ColumnFit::of(const QAbstractItemView *p_view)
{
    return p_view ? p_view->findChild<ColumnFit *>(QStringLiteral("columnFit"), Qt::FindDirectChildrenOnly) : nullptr;
}

void ColumnFit::watchModel()
{
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    // Rows that come or change may hold wider values; rows replaced wholesale are measured
    // anew.
    const auto anew = [this] {
        forgetValues();
        fitSoon();
    };
    connect(model, &QAbstractItemModel::modelReset, this, anew);
    connect(model, &QAbstractItemModel::layoutChanged, this, anew);
    connect(model, &QAbstractItemModel::rowsRemoved, this, anew);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFit::fitSoon);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFit::fitSoon);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::fitSoon);
}

QList<int> ColumnFit::firstWidths() const
{
    QList<int> widths;
    const int columns = m_view->model() ? m_view->model()->columnCount(m_view->rootIndex()) : 0;
    for (int column = 0; column < columns; ++column)
        widths << firstWidth(column);
    return widths;
}

int ColumnFit::unshownScrollBar() const
{
    return m_view->verticalScrollBar()->isVisible() ? 0 : m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
}

void ColumnFit::mayScrollAcross()
{
    m_mayScrollAcross = true;
}

void ColumnFit::askWidthForAllColumns()
{
    m_asksWidth = true;
    // At once, so that a window sized before it is shown counts with it.
    fit();
}

ColumnKind ColumnFit::kindOf(int p_column) const
{
    return m_kinds.value(p_column, ColumnKind::Value);
}

void ColumnFit::setFirstWidth(int p_column, int p_width)
{
    while (m_first.size() <= p_column)
        m_first << m_header->defaultSectionSize();
    m_first[p_column] = p_width;
}

int ColumnFit::firstWidth(int p_column) const
{
    return p_column < m_first.size() ? m_first.at(p_column) : m_header->defaultSectionSize();
}

void ColumnFit::fitSoon()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &ColumnFit::fit, Qt::QueuedConnection);
}

void ColumnFit::forgetValues()
{
    m_seen.clear();
}

int ColumnFit::contentWidth(int p_column)
{
    const QAbstractItemModel *model = m_view->model();
    const auto *tree = qobject_cast<const QTreeView *>(m_view);
    const auto *table = qobject_cast<const QTableView *>(m_view);
    const int grid = table && table->showGrid() ? 1 : 0;
    const bool laidOut = m_view->isVisible() && m_view->viewport()->height() > 0;
    QModelIndex row = laidOut ? m_view->indexAt(QPoint(1, 1)) : QModelIndex();
    if (!row.isValid())
        row = model->index(0, 0, m_view->rootIndex());
    int widest = 0;
    for (int rows = 0; row.isValid(); ++rows) {
        if (laidOut ? m_view->visualRect(row).top() >= m_view->viewport()->height() : rows >= RowsBeforeShown)
            break;
        const QModelIndex cell = row.siblingAtColumn(p_column);
        if (cell.isValid() && !m_view->indexWidget(cell)) {
            int width = m_view->sizeHintForIndex(cell).width() + grid;
            // A tree's first column starts after the branches.
            if (tree && laidOut)
                width += std::max(0, m_view->visualRect(cell).left() - m_header->sectionViewportPosition(p_column));
            widest = std::max(widest, width);
        }
        row = tree ? tree->indexBelow(row) : row.sibling(row.row() + 1, 0);
    }
    while (m_seen.size() <= p_column)
        m_seen << 0;
    m_seen[p_column] = std::max(m_seen.at(p_column), widest);
    return m_seen.at(p_column);
}

void ColumnFit::fit()
{
    m_pending = false;
    if (!m_view->model() || m_fitting)
        return;
    m_fitting = true;
    const int columns = m_header->count();
    // Widths set without a signal (QTableView::resizeColumnsToContents) are first widths
    // too.
    for (int column = 0; column < columns && column < m_set.size(); ++column) {
        const int size = m_header->sectionSize(column);
        if (m_set.at(column) > 0 && size > 0 && size != m_set.at(column))
            setFirstWidth(column, size);
    }
    QList<int> wanted(columns, 0);
    QList<int> content(columns, 0);
    QList<int> values(columns, 0);
    int used = 0;
    int free = -1;
    for (int column = 0; column < columns; ++column) {
        if (m_header->isSectionHidden(column))
            continue;
        const int title = titleWidth(*m_header, column);
        values[column] = contentWidth(column);
        content[column] = std::max(title, values.at(column));
        const ColumnKind kind = kindOf(column);
        wanted[column] = std::max(firstWidth(column), kind == ColumnKind::Value ? content.at(column) : title);
        if (kind == ColumnKind::Free && free < 0)
            free = column;
        used += wanted.at(column);
    }
    const int freeTitle = free >= 0 ? titleWidth(*m_header, free) : 0;
    const int floor = free >= 0 && !m_titleFloor ? std::max(freeTitle, std::min(firstWidth(free), FreeFloor)) : freeTitle;
    const int columnsWidth = used - (free >= 0 ? wanted.at(free) - floor : 0) + 2 * m_view->frameWidth();
    // What says what a row is: the columns up to the free one.
    int toFree = 2 * m_view->frameWidth();
    for (int column = 0; column < columns && (free < 0 ? column == 0 : column <= free); ++column) {
        if (!m_header->isSectionHidden(column))
            toFree += column == free ? floor : wanted.at(column);
    }
    if (m_asksWidth) {
        // Scrolling across, what says what a row is stays in view; the figures after it
        // scroll.
        const int asked = m_scrollsAcross ? toFree : columnsWidth;
        const int least = asked + (m_view->verticalScrollBar()->isVisible() ? m_view->verticalScrollBar()->width() : 0);
        if (m_view->minimumWidth() != least)
            m_view->setMinimumWidth(least);
    }
    // Not the header's length: the free column takes whatever width the view has.
    const int scrollBar = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    const int allColumns = columnsWidth + scrollBar;
    const int wholeNames = allColumns + (free >= 0 ? std::max(wanted.at(free), content.at(free)) - floor : 0);
    // The names whole with every other column down to what its title and values need, as
    // they lend width to a name cut in its rows.
    int leastWholeNames = 2 * m_view->frameWidth() + scrollBar;
    for (int column = 0; column < columns; ++column) {
        if (!m_header->isSectionHidden(column))
            leastWholeNames += column == free ? std::max(floor, content.at(column)) : std::min(wanted.at(column), content.at(column));
    }
    m_toFree = toFree + scrollBar;
    if (allColumns != m_allColumns || wholeNames != m_wholeNames || leastWholeNames != m_leastWholeNames) {
        m_allColumns = allColumns;
        m_wholeNames = wholeNames;
        m_leastWholeNames = leastWholeNames;
        m_view->updateGeometry();
        Q_EMIT widthsChanged();
    }
    share(wanted, content, free, floor);
    // No column wider than the view: a title longer than that is shortened with "…", its
    // values stay whole.
    const int view = m_view->viewport()->width();
    for (int column = 0; column < columns && m_view->isVisible(); ++column) {
        if (wanted.at(column) > view)
            wanted[column] = std::max(view, values.at(column));
    }
    m_set = QList<int>(columns, 0);
    for (int column = 0; column < columns; ++column) {
        if (m_header->isSectionHidden(column))
            continue;
        if (m_header->sectionSize(column) != wanted.at(column))
            m_header->resizeSection(column, wanted.at(column));
        m_set[column] = wanted.at(column);
    }
    m_fitting = false;
}

void ColumnFit::share(QList<int> &p_widths, const QList<int> &p_content, int p_free, int p_floor) const
{
    const int columns = int(p_widths.size());
    const auto shown = [this](int p_column) { return !m_header->isSectionHidden(p_column); };
    const auto isText = [this, p_free](int p_column) { return p_column != p_free && kindOf(p_column) == ColumnKind::Text; };
    int room = m_view->viewport()->width();
    int needed = 0;
    for (int column = 0; column < columns; ++column) {
        if (shown(column))
            needed += p_content.at(column);
    }
    if (needed <= room) {
        // Every column whole; the slack goes first to the first widths the window gave
        // (the values' before the texts'), then to the name.
        int slack = room - needed;
        const QList<int> first = p_widths;
        for (int column = 0; column < columns; ++column)
            p_widths[column] = shown(column) ? p_content.at(column) : 0;
        for (const bool texts : {false, true}) {
            for (int column = 0; column < columns && slack > 0; ++column) {
                if (!shown(column) || column == p_free || isText(column) != texts)
                    continue;
                const int more = std::min(slack, first.at(column) - p_content.at(column));
                if (more > 0) {
                    p_widths[column] += more;
                    slack -= more;
                }
            }
        }
        if (p_free >= 0)
            p_widths[p_free] += slack;
        return;
    }
    // Short of width: the values whole, each text at its least (the name at its floor, the
    // others at their first width), none wider than it needs; what is left goes to the
    // texts cut, the name first, then the other texts. Width is lent only to a column that
    // cuts, so no column keeps room while another cuts its text.
    for (int column = 0; column < columns; ++column) {
        if (!shown(column))
            continue;
        const bool value = column != p_free && !isText(column);
        const int least = value ? p_content.at(column) : column == p_free ? p_floor : p_widths.at(column);
        p_widths[column] = value ? least : std::min(least, p_content.at(column));
        room -= p_widths.at(column);
    }
    for (const bool name : {true, false}) {
        for (int column = 0; column < columns && room > 0; ++column) {
            if (!shown(column) || (name ? column != p_free : !isText(column)))
                continue;
            const int more = std::min(room, p_content.at(column) - p_widths.at(column));
            if (more > 0) {
                p_widths[column] += more;
                room -= more;
            }
        }
    }
}

bool ColumnFit::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // The viewport still sends events through the filter while it is destroyed, after the
    // view's scroll area part is gone: the view is asked nothing before the event is one
    // that fits, from the viewport kept at the start.
    const QEvent::Type type = p_event->type();
    if ((type == QEvent::Resize || type == QEvent::Show) && p_watched == m_viewport)
        fit();
    return QObject::eventFilter(p_watched, p_event);
}
