#include "pages/panelplacement.h"

#include "pages/panelarrangement.h"

#include "foundation/campaignmodel.h"
#include "foundation/choicelists.h"
#include "foundation/columnfit.h"
#include "foundation/scrollfit.h"
#include "foundation/settingkeys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <array>
#include <utility>

PanelPlacement::PanelPlacement(QSplitter *p_splitter, QSplitter *p_panels, QAbstractItemView *p_list, QString p_page,
                               std::unique_ptr<PanelArrangement> p_arrangement)
    : QObject(p_splitter), m_splitter(p_splitter), m_listPane(p_splitter->widget(0)), m_panel(p_splitter->widget(1)),
      m_panels(p_panels), m_list(p_list), m_page(std::move(p_page)), m_arrangement(std::move(p_arrangement))
{
    m_splitter->installEventFilter(this);
    m_panel->installEventFilter(this);
    m_listPane->installEventFilter(this);
    m_panels->installEventFilter(this);
    if (m_panels->count() > 1) {
        m_facts = m_panels->widget(0);
        }
    // The list never goes out of sight behind the panel.
    m_splitter->setCollapsible(0, false);
    // Columns that come to need more width than the list has make it scroll sideways.
    connect(m_list->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { place(); });
    holdLeastWidth();
    // Read once: the panel asks for them on every change of what it shows.
    for (const Qt::Orientation placement : {Qt::Horizontal, Qt::Vertical})
        leftExtent(placement) = SettingKeys::panelExtent(m_page, placement).value();
    // Only the user moves the divider (the placement sets the sizes without this signal).
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const int extent = m_splitter->sizes().at(1);
        leftExtent(m_splitter->orientation()) = extent;
        SettingKeys::panelExtent(m_page, m_splitter->orientation()).setValue(extent);
    });
}

PanelPlacement::~PanelPlacement() = default;

bool PanelPlacement::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // Only the pointers are compared: a splitter being destroyed still sends events.
    if (p_watched == m_splitter && (p_event->type() == QEvent::Resize || p_event->type() == QEvent::Show))
        place();
    else if (p_watched == m_splitter && p_event->type() == QEvent::LayoutRequest)
        holdLeastWidth();
    else if (p_watched == m_listPane && p_event->type() == QEvent::Resize)
        widenTree();
    // A part of the panel comes to need another size: the panel's layout hears of it (a
    // splitter does not tell its holder).
    else if (p_watched == m_panels && p_event->type() == QEvent::LayoutRequest)
        m_panels->updateGeometry();
    // The panel's controls come to need another width (a font, a button shown): across, it
    // may need to stand otherwise. The object it shows never changes what it asks, so that
    // choosing a row moves nothing on the page.
    else if (p_watched == m_panel && p_event->type() == QEvent::LayoutRequest && !m_placing
             && m_arrangement->across()) {
        m_arrangement->refit(m_splitter->width());
        holdWidth();
    }
    else if (m_facts && p_watched == m_panels && p_event->type() == QEvent::Resize)
        growFacts();
    return QObject::eventFilter(p_watched, p_event);
}

QSplitter *PanelPlacement::treePane() const
{
    auto *pane = qobject_cast<QSplitter *>(m_listPane);
    if (!pane || pane->orientation() != Qt::Horizontal || pane->count() != 2 || pane->widget(0)->isHidden()
        || !qobject_cast<QAbstractItemView *>(pane->widget(0)))
        return nullptr;
    return pane;
}

void PanelPlacement::widenTree()
{
    // Only below: beside, the width goes to the panel and the columns. The tree takes what
    // the list leaves once its names show whole: the rows are what the page is about.
    QSplitter *pane = treePane();
    const ColumnFit *fit = ColumnFit::of(m_list);
    if (m_splitter->orientation() != Qt::Vertical || !pane || !fit)
        return;
    auto *tree = static_cast<QAbstractItemView *>(pane->widget(0));
    const int wanted = tree->sizeHintForColumn(0) + 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
    QList<int> sizes = pane->sizes();
    const int spare = sizes.at(1) - (fit->leastWidthForWholeNames() + std::max(0, pane->widget(1)->width() - m_list->width()));
    const int extra = std::min(wanted - sizes.at(0), spare);
    if (extra <= 0)
        return;
    sizes[0] += extra;
    sizes[1] -= extra;
    pane->setSizes(sizes);
    m_treeWidened += extra;
}

int PanelPlacement::treeWidened() const
{
    const QSplitter *pane = treePane();
    return pane ? std::min(m_treeWidened, std::max(0, pane->sizes().at(0) - pane->widget(0)->minimumWidth())) : 0;
}

void PanelPlacement::narrowTree()
{
    if (const int back = treeWidened(); back > 0) {
        QSplitter *pane = treePane();
        QList<int> sizes = pane->sizes();
        sizes[0] -= back;
        sizes[1] += back;
        pane->setSizes(sizes);
    }
    m_treeWidened = 0;
}

int PanelPlacement::panelWidth(Qt::Orientation p_parts, Width p_width) const
{
    int width = 0;
    for (int part = 0; part < m_panels->count(); ++part) {
        const QWidget *widget = m_panels->widget(part);
        if (widget->isHidden())
            continue;
        // The least width a part lives with: its form's (a form of a new object scrolls
        // down, never across).
        QSize needed = widget->minimumSizeHint().expandedTo(widget->minimumSize());
        if (p_width == Width::Liked)
            needed = needed.expandedTo(widget->sizeHint());
        width = p_parts == Qt::Vertical ? std::max(width, needed.width()) : width + needed.width() + m_panels->handleWidth();
    }
    // The panel's own margins around its parts.
    const QLayout *layout = m_panel->layout();
    return width + (layout ? layout->contentsMargins().left() + layout->contentsMargins().right() : 0);
}

int PanelPlacement::heldRows() const
{
    if (const auto *model = qobject_cast<const CampaignModel *>(m_list->model()))
        return model->unfilteredRowCount();
    return m_list->model() ? m_list->model()->rowCount(m_list->rootIndex()) : 0;
}

int PanelPlacement::rowHeight() const
{
    const auto *table = qobject_cast<const QTableView *>(m_list);
    int row = 0;
    if (table)
        row = table->model() && table->model()->rowCount() > 0 ? table->rowHeight(0) : table->verticalHeader()->defaultSectionSize();
    else
        row = m_list->sizeHintForRow(0);
    return row > 0 ? row : m_list->fontMetrics().height();
}

int PanelPlacement::listHeight(int p_rows) const
{
    const auto *table = qobject_cast<const QTableView *>(m_list);
    const int row = rowHeight();
    // What the pane holds beside the rows (the header, the frames, the filter bar or the
    // controls in its row), read from what they ask rather than from where they stand: the
    // placement weighs the list below the panel while it stands beside it, or while its
    // pane has not been laid out since the divider moved. A scroll bar across only where
    // the page is narrower than the columns.
    const QHeaderView *header = table ? table->horizontalHeader() : nullptr;
    int around = 2 * m_list->frameWidth() + (header && !header->isHidden() ? header->sizeHint().height() : 0);
    if (const ColumnFit *fit = ColumnFit::of(m_list); fit && columnsWidth(*fit) > m_splitter->width())
        around += m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    // The list's holder inside the pane (the pane's category tree stands beside it).
    if (const QWidget *holder = m_list->parentWidget(); m_list != m_listPane && holder && holder->layout())
        around += std::max(0, holder->layout()->minimumSize().height() - m_list->minimumSizeHint().height());
    return p_rows * row + around;
}

int PanelPlacement::columnsWidth(const ColumnFit &p_fit) const
{
    // The list's pane holds more than the list (its category tree, as wide as it stands
    // beside, its filter). The columns' width counts a vertical scroll bar, which a list
    // whose rows all show in the page's height does not have beside the panel.
    return paneWidth(p_fit.widthForAllColumns()) - treeWidened() - unusedScrollBar();
}

int PanelPlacement::paneWidth(int p_listWidth) const
{
    return p_listWidth + std::max(0, m_listPane->width() - m_list->width());
}

int PanelPlacement::unusedScrollBar() const
{
    const auto *table = qobject_cast<const QTableView *>(m_list);
    return table && heldRows() * rowHeight() + table->horizontalHeader()->height() + 2 * table->frameWidth()
                            + std::max(0, m_listPane->height() - m_list->height())
                        <= m_splitter->height()
               ? m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list)
               : 0;
}

int PanelPlacement::widthBeside(int p_room) const
{
    // The list keeps the least width that shows its names whole (its figures' columns
    // giving back what they were given beyond their need); the panel takes what it would
    // like of the rest, never less than its least.
    const ColumnFit *fit = ColumnFit::of(m_list);
    const int list =
        fit ? paneWidth(fit->leastWidthForWholeNames()) - unusedScrollBar() : p_room;
    return std::max(m_besideWidth, std::min(panelWidth(Qt::Vertical, Width::Liked), p_room - list));
}

int PanelPlacement::panelHeightBelow(int p_room) const
{
    const QWidget *panel = m_panel;
    const int least = panel->minimumSizeHint().height();
    // Ten rows for the list (as many as it has, from five) where the panel keeps its least
    // height beside them, five at least, three where the page is lower than that; the panel
    // as high as it would like of the rest.
    const int rows = heldRows();
    int list = listHeight(std::clamp(rows, int(LeastListRows), int(ListRows)));
    if (p_room - list < least) {
        const int fewest = p_room - least >= listHeight(LeastListRows) ? LeastListRows : FewestListRows;
        list = std::max(listHeight(fewest), p_room - least);
    }
    return std::max(least, std::min(panel->sizeHint().height(), p_room - list));
}

namespace {

/** The width a pane of the splitter lives with: a least width set on it stands for its
 *  form's (the panel across the page). */
int leastWidth(const QWidget *p_pane)
{
    return p_pane->minimumWidth() > 0 ? p_pane->minimumWidth() : p_pane->minimumSizeHint().width();
}

} // namespace

void PanelPlacement::holdLeastWidth()
{
    // The page narrows down to where the panel stands below the list, also while it stands
    // beside (the window opened wide, or a page not shown yet): the list and the panel beside
    // each other never hold a window wider than a small screen, or than a large font leaves.
    const int width = std::max(leastWidth(m_listPane), leastWidth(m_panel));
    if (m_splitter->minimumWidth() != width)
        m_splitter->setMinimumWidth(width);
}

void PanelPlacement::place()
{
    const ColumnFit *fit = ColumnFit::of(m_list);
    holdLeastWidth();
    if (m_placing || !fit || m_splitter->count() < 2 || !m_splitter->isVisible())
        return;
    const int listWidth = columnsWidth(*fit);
    if (!m_arrangement->across()) {
        m_besideWidth = panelWidth(Qt::Vertical);
        m_sideBySideWidth = panelWidth(Qt::Horizontal);
    }
    // Below the list, the panel's parts stand side by side where the width holds them.
    // The panel goes below only where the height holds it beside the list's fewest rows
    // (its parts one below the other need the height of both; what stands above and
    // below them, the height it takes): five, or three on a page too low for five.
    Qt::Orientation parts = Qt::Horizontal;
    bool beside = true;
    const auto decide = [&] {
        parts = m_sideBySideWidth > m_splitter->width() ? Qt::Vertical : Qt::Horizontal;
        int partsHeight = 0;
        for (int part = 0; part < m_panels->count(); ++part) {
            const int height = m_panels->widget(part)->minimumSizeHint().height();
            partsHeight = parts == Qt::Vertical ? partsHeight + height + m_panels->handleWidth() : std::max(partsHeight, height);
        }
        const int around = std::max(0, m_panel->minimumSizeHint().height() - m_panels->minimumSizeHint().height());
        // A list of fewer rows needs room for those it has, where the panel holds no New
        // form (which would scroll below it).
        const int rows = heldRows();
        const int fewest = m_panels->count() > 1 ? int(FewestListRows) : std::min(rows, int(FewestListRows));
        const bool fitsBeside = listWidth + m_splitter->handleWidth() + m_besideWidth <= m_splitter->width();
        // The facts alone stand across the page below the list, lower than beside it:
        // weighed as they would stand there.
        const int below = m_panels->count() == 1 && !fitsBeside && !m_arrangement->across()
                              ? heightAcross(fewest)
                              : listHeight(fewest) + m_splitter->handleWidth() + partsHeight + around;
        beside = fitsBeside || below > m_splitter->height();
    };
    decide();
    // Names the panel's boxes gave back may let it stand otherwise: below, its parts side by
    // side.
    if (beside && fitBeside())
        decide();
    const Qt::Orientation wanted = beside ? Qt::Horizontal : Qt::Vertical;
    if (m_placed && m_splitter->orientation() == wanted && (beside || m_panels->orientation() == parts)) {
        if (!beside && m_arrangedWidth != m_splitter->width())
            arrange();
        // A window made lower or higher (a window manager maximising it, a page first laid
        // out at another height) shares its height anew: the list keeps its rows. So does a
        // list that lost or gained the scroll bar below its rows (divided as it stood beside,
        // narrower, it kept the room of a scroll bar it no longer has).
        // Beside, a page made wider or narrower shares its width anew, until the user moves
        // the divider: the panel as wide as it would like of what the list's whole names
        // leave.
        if (!beside ? m_dividedHeight != m_splitter->height() || m_dividedAround != listHeight(0)
                    : leftExtent(Qt::Horizontal) == 0 && m_dividedWidth != m_splitter->width()) {
            m_placing = true;
            divide();
            m_placing = false;
        }
        // Below, the tree may have come to need more than it has (a larger font, longer
        // names) without its pane changing size.
        widenTree();
        return;
    }
    m_placing = true;
    m_splitter->setOrientation(wanted);
    m_panels->setOrientation(beside ? Qt::Vertical : parts);
    if (beside)
        narrowTree();
    arrange();
    divide();
    m_placed = true;
    m_placing = false;
    growFacts();
}

int PanelPlacement::heightAcross(int p_listRows)
{
    const std::array<int, 5> measured{m_splitter->width(), m_splitter->height(), m_panel->minimumSizeHint().height(),
                                      p_listRows, listHeight(0)};
    if (measured == m_measuredAcross)
        return m_heightAcross;
    // Arranged so for the time of the measure and put back at once: the page is not drawn
    // between. Above the list's rows, the controls the panel puts in the row of its filter.
    const bool placing = std::exchange(m_placing, true);
    m_arrangement->arrange(true, m_splitter->width());
    m_heightAcross = listHeight(p_listRows) + m_splitter->handleWidth() + m_panel->minimumSizeHint().height();
    m_arrangement->arrange(false, m_splitter->width());
    m_placing = placing;
    m_measuredAcross = measured;
    return m_heightAcross;
}

bool PanelPlacement::fitBeside()
{
    // The panel's long names give back the width the page lacks for the panel beside the
    // list showing what its rows are (its columns up to the name, the name at its floor),
    // cut in their boxes and whole in their drop-down lists, as a window too wide for its
    // screen does: a name in a box gives way before the list's names leave the view. Where
    // the page holds them, they stay whole.
    const ColumnFit *fit = ColumnFit::of(m_list);
    const int rowsSaid = fit ? paneWidth(fit->widthToFreeColumn()) - treeWidened() : 0;
    const int lacking = std::max(leastWidth(m_listPane), rowsSaid) + m_splitter->handleWidth() + m_besideWidth
                        - m_splitter->width();
    if (lacking <= 0)
        return false;
    narrowChoices(m_panel, lacking);
    WindowGeometry::measureAgain(m_panel);
    // The New form's fields scroll in an area as wide as they are: it narrows with them.
    ScrollFit::fitWithin(m_panel);
    // Still lacking, the buttons under the facts stand in two rows.
    if (panelWidth(Qt::Vertical) > m_besideWidth - lacking)
        m_arrangement->wrapBeside();
    const int besideWidth = std::exchange(m_besideWidth, panelWidth(Qt::Vertical));
    m_sideBySideWidth = panelWidth(Qt::Horizontal);
    return m_besideWidth < besideWidth;
}

void PanelPlacement::divide()
{
    // Where the user left the divider, or the panel at its least width beside the list and
    // as high as the list's rows leave below it.
    const bool beside = m_splitter->orientation() == Qt::Horizontal;
    const int left = leftExtent(m_splitter->orientation());
    const int room = (beside ? m_splitter->width() : m_splitter->height()) - m_splitter->handleWidth();
    const int extent = left > 0 ? left : beside ? widthBeside(room) : panelHeightBelow(room);
    m_splitter->setSizes({std::max(1, room - extent), extent});
    m_dividedWidth = m_splitter->width();
    m_dividedHeight = m_splitter->height();
    m_dividedAround = listHeight(0);
}

void PanelPlacement::arrange()
{
    // Across the page where the facts have its width to themselves, and it holds them so.
    const bool across = m_splitter->orientation() == Qt::Vertical
                        && (m_panels->count() == 1 || m_panels->orientation() == Qt::Vertical);
    m_arrangedWidth = m_splitter->width();
    m_arrangement->arrange(across, m_arrangedWidth);
    holdWidth();
}

void PanelPlacement::holdWidth()
{
    // Across, the panel holds the page no wider than it would stand as beside the list: a
    // window made narrower can be, and the panel then stands as that width holds it.
    const int across = m_arrangement->across() ? std::min(m_besideWidth, m_panel->minimumSizeHint().width()) : 0;
    if (m_panel->minimumWidth() != across)
        m_panel->setMinimumWidth(across);
}

void PanelPlacement::growFacts()
{
    if (!m_facts || m_placing)
        return;
    // One part below the other: the facts show whole where the New form, which scrolls,
    // keeps its least height beside them.
    if (m_panels->orientation() != Qt::Vertical || m_panels->count() < 2)
        return;
    QList<int> sizes = m_panels->sizes();
    const int wanted = m_facts->sizeHint().height() - sizes.first();
    const int spare = sizes.last() - m_panels->widget(m_panels->count() - 1)->minimumSizeHint().height();
    const int moved = std::min(wanted, spare);
    if (moved <= 0)
        return;
    sizes.first() += moved;
    sizes.last() -= moved;
    m_panels->setSizes(sizes);
}
