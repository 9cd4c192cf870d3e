/*
 * Builds the pages of the open campaign and keeps each icon list in step with its page stack. Two
 * static row tables drive the construction: a row's position is its number in the list, its page's
 * index in the stack and the number callers pass in to show it. Choosing an entry switches the
 * stack, and a stack that changes by itself moves the choice in the list. Pages are also kept by
 * id in m_pages, through which commands and reloads reach them. The web interface's page is the
 * one page that comes and goes during the view's life.
 */
#include "shell/centralview.h"

#include "campaign/campaign.h"
#include "foundation/campaignfollower.h"
#include "foundation/campaignpage.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/pageids.h"
#include "foundation/settingkeys.h"
#include "shell/placeholderpage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>

namespace {

// The context has to be the same "centralView" that the QT_TRANSLATE_NOOP marks use; with another
// one the lookup finds nothing and the source text is shown.
QString translated(const char *p_text)
{
    return QCoreApplication::translate("centralView", p_text);
}

/** The object name of the member that holds a page: "customers" gives "customersPage". */
QString pageName(const char *p_id)
{
    return QString::fromLatin1(p_id) + QStringLiteral("Page");
}

CampaignPage *campaignPage(QWidget *p_widget)
{
    return PageRegistry::pageOf(p_widget);
}

} // namespace

// The order matters beyond looks. The PXN Manager row must stay last: the constructor takes the
// last item as the web interface's entry, updatePXNPage reads the last row, and its page is
// appended at the end of the stack. A row placed after it would put list rows and stack indexes
// out of step.
const QList<CentralView::ListRow> &CentralView::filesRows()
{
    static const QList<ListRow> rows = {
        {PageId::Suppliers, QT_TRANSLATE_NOOP("centralView", "Suppliers"), "supplier.png"},
        {PageId::Customers, QT_TRANSLATE_NOOP("centralView", "Customers"), "clients.png"},
        {PageId::Vendors, QT_TRANSLATE_NOOP("centralView", "Vendors"), "manage_vendor.png"},
        {PageId::PLUs, QT_TRANSLATE_NOOP("centralView", "PLUs"), "plu.png"},
        {PageId::Discounts, QT_TRANSLATE_NOOP("centralView", "Discounts"), "discount.png"},
        {PageId::PXNManager, QT_TRANSLATE_NOOP("centralView", "PXN Manager"), "pxn.png"},
    };
    return rows;
}

// The rows bound to a type stand at the end, so leaving them out does not renumber the others:
// Inventory is row 4 with or without Orders2 and Deliveries2. A row of that kind placed higher up
// would shift the numbers that callers pass to showOperationsWindow.
const QList<CentralView::ListRow> &CentralView::operationsRows()
{
    static const QList<ListRow> rows = {
        {PageId::Overview, QT_TRANSLATE_NOOP("centralView", "Overview"), "sales70.png"},
        {PageId::Deliveries, QT_TRANSLATE_NOOP("centralView", "Deliveries"), "delivery70.png"},
        {PageId::Orders, QT_TRANSLATE_NOOP("centralView", "Orders"), "order70.png"},
        {PageId::Payments, QT_TRANSLATE_NOOP("centralView", "Payments"), "money70.png"},
        {PageId::Inventory, QT_TRANSLATE_NOOP("centralView", "Inventory"), "inventory70.png"},
        {PageId::Orders2, QT_TRANSLATE_NOOP("centralView", "Orders2"), "invoice2.png", KELVOR::ObjectType::Order2},
        {PageId::Deliveries2, QT_TRANSLATE_NOOP("centralView", "Deliveries2"), "delivery2.png",
         KELVOR::ObjectType::Delivery2},
    };
    return rows;
}

QList<CentralView::ListRow> CentralView::offered(const QList<ListRow> &p_rows) const
{
    QList<ListRow> rows;
    for (const ListRow &row : p_rows) {
        // A row without a type is offered for every campaign; canStore is asked only about rows
        // that name one.
        if (!row.keeps || m_campaign->canStore(*row.keeps))
            rows.append(row);
    }
    return rows;
}

// The campaign must not be null, as its storage and web interface state are read here. The
// launcher may be null, in which case the pages are placeholders. The steps depend on each other:
// the lists and stacks are made first, then connected, then given their first choice, and the tabs
// are added last.
CentralView::CentralView(KELVOR::Campaign *p_campaign, Launcher *p_launcher, QWidget *p_parent)
    : QWidget(p_parent), m_campaign(p_campaign), m_launcher(p_launcher)
{
    setObjectName(QStringLiteral("centralView"));
    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_tabWidget = new QTabWidget;
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_horizontalLayout->addWidget(m_tabWidget);

    m_reportViewer = makePage(PageId::Reports, translated(QT_TRANSLATE_NOOP("centralView", "Reports")));
    // This replaces the name that makePage derived from the id; page() still finds the widget,
    // since m_pages goes by the id.
    m_reportViewer->setObjectName(QStringLiteral("reportViewer"));
    m_charts = makePage(PageId::Charts, translated(QT_TRANSLATE_NOOP("centralView", "Charts")));
    m_charts->setObjectName(QStringLiteral("charts"));

    m_filesStack = makeStack(filesRows(), "filesStack");
    m_filesList = makeList(filesRows(), "filesList");
    // The Files list stands out from its tab in the colour of the buttons.
    QPalette palette = m_filesList->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(palette.color(QPalette::Button)));
    m_filesList->setPalette(palette);
    // With six Files rows this is item 5. The item is kept so that updatePXNPage can enable or
    // grey it without searching the list.
    m_pxnItem = m_filesList->item(int(filesRows().size()) - 1);
    m_operationsStack = makeStack(offered(operationsRows()), "operationsStack");
    m_operationsList = makeList(offered(operationsRows()), "operationsList");
    connect(m_filesList, &QListWidget::currentItemChanged, this, &CentralView::changeFilesPage);
    connect(m_operationsList, &QListWidget::currentItemChanged, this, &CentralView::changeOperationsPage);
    // Whatever brings a page forward (a field that asks for the focus, the web interface's
    // page going while it is shown), its entry becomes the one chosen, so that choosing an
    // entry always shows its page.
    const auto choose = qOverload<int>(&QListWidget::setCurrentRow);
    // The two directions do not chase each other: both signals are sent only on a real change, so
    // the second call finds the row or index already set and stops there.
    connect(m_filesStack, &QStackedWidget::currentChanged, m_filesList, choose);
    connect(m_operationsStack, &QStackedWidget::currentChanged, m_operationsList, choose);
    // A filled list has no current entry until one is set, while a stack shows its first page from
    // the start; this brings the two together.
    m_filesList->setCurrentRow(0);
    m_operationsList->setCurrentRow(0);
    // Needs m_filesStack and m_pxnItem, so it cannot move above the lines that set them.
    updatePXNPage(m_campaign->isPXNEnabled());

    // The order of these four addTab calls fixes the tab numbers used elsewhere in the class: 0
    // Files, 1 Operations, 2 Reports, 3 Charts. Moving one means changing the show methods and the
    // default of Place::tab.
    m_tabWidget->addTab(makeTab(m_filesList, m_filesStack, "tabFiles"), InstallPaths::icon(QStringLiteral("files.png")),
                        translated(QT_TRANSLATE_NOOP("centralView", "Files")));
    m_tabWidget->addTab(makeTab(m_operationsList, m_operationsStack, "tabOperations"),
                        InstallPaths::icon(QStringLiteral("sales.png")),
                        translated(QT_TRANSLATE_NOOP("centralView", "Operations")));
    m_tabWidget->addTab(m_reportViewer, InstallPaths::icon(QStringLiteral("invoice.png")),
                        translated(QT_TRANSLATE_NOOP("centralView", "Reports")));
    m_tabWidget->addTab(m_charts, InstallPaths::icon(QStringLiteral("chart.png")),
                        translated(QT_TRANSLATE_NOOP("centralView", "Charts")));
    applyTabPosition();

    showOperationsWindow(0);
}

QWidget *CentralView::makePage(const char *p_id, const QString &p_title)
{
    // Without a launcher, or when the registry makes nothing for the id, the placeholder below
    // takes over, so callers always get a widget to put in a stack or tab, which then owns it.
    QWidget *made = m_launcher ? m_launcher->pages().make(QString::fromLatin1(p_id), m_campaign) : nullptr;
    if (!made)
        made = new PlaceholderPage(p_title);
    made->setObjectName(pageName(p_id));
    m_pages.insert(QString::fromLatin1(p_id), made);
    return made;
}

QStackedWidget *CentralView::makeStack(const QList<ListRow> &p_rows, const char *p_name)
{
    auto *stack = new QStackedWidget;
    stack->setObjectName(QLatin1String(p_name));
    for (const ListRow &row : p_rows) {
        // The web interface's page joins while the interface is on.
        if (qstrcmp(row.page, PageId::PXNManager) != 0)
            stack->addWidget(makePage(row.page, translated(row.text)));
    }
    return stack;
}

QListWidget *CentralView::makeList(const QList<ListRow> &p_rows, const char *p_name)
{
    auto *list = new QListWidget;
    list->setObjectName(QLatin1String(p_name));
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(70, 70));
    list->setMovement(QListView::Static);
    // One cell per entry, so that icons of different sizes stand in one column; as wide as
    // the list allows, so that the longest page names ("Deliveries2") are not cut: 100
    // pixels, or as the longest word of a name needs in a large font (names wrap between
    // their words).
    int widest = 0;
    for (const ListRow &row : p_rows) {
        // Measured word by word, because names wrap between words and only a single long word can
        // force a wider cell.
        for (const QString &word : translated(row.text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    }
    // The minimum holds up to a word of 82 pixels; a word of 110 pixels gives a cell of 122.
    const int cell = std::max(94, widest + 12);
    // As high as the entry that needs most, its icon over its name wrapped in the cell: in a
    // large font a name of three words takes three lines.
    int high = 70;
    for (const ListRow &row : p_rows) {
        // An icon may come out smaller than the 70 pixels asked for, so its actual height is
        // taken.
        const int icon = InstallPaths::icon(QString::fromLatin1(row.icon)).actualSize(list->iconSize()).height();
        // Only the cell's width limits the text; 4096 just leaves ample room downwards for the
        // wrapped lines.
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, cell, 4096), Qt::AlignHCenter | Qt::TextWordWrap,
                                                      translated(row.text));
        // An icon of 70 pixels over 32 pixels of text gives a height of 108.
        high = std::max(high, icon + text.height() + 6);
    }
    // A list too low for its entries scrolls: it widens by its scroll bar rather than let
    // the bar cover the entries' right edge.
    const auto fitWidth = [list, cell] {
        // A maximum above 0 means that the entries do not fit the height. With a cell of 94 the
        // list is 100 pixels wide, or 116 with a scroll bar of 16.
        const int bar = list->verticalScrollBar()->maximum() > 0
                            ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)
                            : 0;
        list->setFixedWidth(cell + 6 + bar);
    };
    fitWidth();
    // The list is also the connection's context, so the lambda, which holds a bare pointer to it,
    // is dropped together with the list.
    connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, list, fitWidth);
    list->setSpacing(8);
    list->setGridSize(QSize(cell, high));
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A window too low for every entry scrolls to the last ones.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const ListRow &row : p_rows) {
        auto *item = new QListWidgetItem(InstallPaths::icon(QString::fromLatin1(row.icon)), translated(row.text), list);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    return list;
}

// The layout makes the list and the stack children of the new tab, so they are destroyed with it.
QWidget *CentralView::makeTab(QListWidget *p_list, QStackedWidget *p_stack, const char *p_name)
{
    auto *tab = new QWidget;
    tab->setObjectName(QLatin1String(p_name));
    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(p_list);
    layout->addWidget(p_stack);
    return tab;
}

void CentralView::updatePXNPage(bool p_enabled)
{
    if (p_enabled) {
        // Guards against a second page when the interface is already on, since callers may repeat
        // the same state.
        if (!m_pxnPage) {
            const ListRow &row = filesRows().constLast();
            m_pxnPage = makePage(row.page, translated(row.text));
            // Appended behind the five other Files pages, the page gets index 5, the same as its
            // row in the list.
            m_filesStack->addWidget(m_pxnPage);
        }
        m_pxnItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        return;
    }
    if (m_pxnPage) {
        // If this page is on screen, the stack moves to the one before it, and the connected list
        // then chooses Discounts, all before the entry is greyed below. removeWidget does not
        // delete the page, hence the explicit delete.
        m_filesStack->removeWidget(m_pxnPage);
        // Taken out of m_pages before the delete, so that page() answers null afterwards instead
        // of a dangling pointer.
        m_pages.remove(QString::fromLatin1(PageId::PXNManager));
        delete m_pxnPage;
        m_pxnPage = nullptr;
    }
    // Leaving out ItemIsEnabled greys the entry and also makes showRow refuse it.
    m_pxnItem->setFlags(Qt::ItemIsSelectable);
}

void CentralView::applyTabPosition()
{
    static const QList<QTabWidget::TabPosition> positions = {QTabWidget::North, QTabWidget::South,
                                                             QTabWidget::West, QTabWidget::East};
    const int stored = SettingKeys::TabPosition.value();
    // The stored number is checked against the list first, because at() must not be given an index
    // outside it.
    m_tabWidget->setTabPosition(stored >= 0 && stored < positions.size() ? positions.at(stored) : QTabWidget::North);
}

// The item is null for a row outside the list, such as Operations row 6 when the second series is
// not offered, and disabled for Files row 5 while the web interface is off. Both leave the current
// choice alone. Setting the row is enough to show the page, as the list's signal switches the
// stack.
void CentralView::showRow(QListWidget *p_list, int p_row)
{
    const QListWidgetItem *item = p_list->item(p_row);
    if (item && item->flags().testFlag(Qt::ItemIsEnabled))
        p_list->setCurrentRow(p_row);
}

void CentralView::showFilesWindow(int p_row)
{
    m_tabWidget->setCurrentIndex(0);
    showRow(m_filesList, p_row);
}

void CentralView::showOperationsWindow(int p_row)
{
    m_tabWidget->setCurrentIndex(1);
    showRow(m_operationsList, p_row);
}

CentralView::Place CentralView::place() const
{
    return {m_tabWidget->currentIndex(), m_filesList->currentRow(), m_operationsList->currentRow()};
}

void CentralView::showPlace(const Place &p_place)
{
    // Both lists are restored, also the one behind the tab that will be shown, so that the user
    // finds each as it was.
    showRow(m_filesList, p_place.filesRow);
    showRow(m_operationsList, p_place.operationsRow);
    if (p_place.tab >= 0 && p_place.tab < m_tabWidget->count())
        m_tabWidget->setCurrentIndex(p_place.tab);
}

void CentralView::showReports()
{
    m_tabWidget->setCurrentIndex(2);
}

void CentralView::showCharts()
{
    m_tabWidget->setCurrentIndex(3);
}

void CentralView::showReport(const QString &p_path)
{
    // The tab comes forward first and stays there even when its widget is no campaign page; the
    // path is then not opened.
    showReports();
    if (CampaignPage *viewer = campaignPage(m_reportViewer))
        viewer->openFile(p_path);
}

void CentralView::showChart(const QString &p_path)
{
    showCharts();
    if (CampaignPage *charts = campaignPage(m_charts))
        charts->openFile(p_path);
}

QWidget *CentralView::page(const QString &p_id) const
{
    // An id that is not in the hash gives a null pointer, as value() falls back to a default
    // value.
    return m_pages.value(p_id);
}

void CentralView::addObject(const QString &p_pageId)
{
    if (CampaignPage *target = campaignPage(page(p_pageId)))
        target->addObject();
}

void CentralView::manageCategories(const QString &p_pageId)
{
    if (CampaignPage *target = campaignPage(page(p_pageId)))
        target->manageCategories();
}

void CentralView::changeFilesPage(QListWidgetItem *p_current, QListWidgetItem *p_previous)
{
    // The row of the item serves directly as the stack's index, which is right only while both are
    // built from the same rows. With both items null the stack stays as it is.
    if (QListWidgetItem *item = p_current ? p_current : p_previous)
        m_filesStack->setCurrentIndex(m_filesList->row(item));
}

void CentralView::changeOperationsPage(QListWidgetItem *p_current, QListWidgetItem *p_previous)
{
    if (QListWidgetItem *item = p_current ? p_current : p_previous)
        m_operationsStack->setCurrentIndex(m_operationsList->row(item));
}

void CentralView::reloadAllPages()
{
    // Goes through the full tables rather than the offered rows; a page that was not offered is
    // missing from m_pages and is skipped by the null test below.
    for (const QList<ListRow> *rows : {&filesRows(), &operationsRows()}) {
        for (const ListRow &row : *rows) {
            if (qstrcmp(row.page, PageId::PXNManager) == 0)
                continue;
            QWidget *shown = page(QString::fromLatin1(row.page));
            if (!shown)
                continue;
            // The follower comes first, since it can put off the reload of a page that is not on
            // screen. The else keeps a page that has one from being reloaded a second time through
            // reloadUI.
            if (CampaignFollower *follower = CampaignFollower::of(shown))
                follower->refresh();
            else if (CampaignPage *other = campaignPage(shown))
                other->reloadUI();
        }
    }
}
