#include "foundation/kelvortable.h"

#include "foundation/campaignmodel.h"
#include "foundation/cellcontents.h"
#include "foundation/columnfit.h"
#include "foundation/choicelists.h"
#include "foundation/delegate.h"
#include "foundation/installpaths.h"
#include "foundation/kelvortableheader.h"
#include "foundation/kelvortableview.h"
#include "foundation/logging.h"
#include "foundation/objecttypes.h"
#include "foundation/tablelayout.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "foundation/settingkeys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using namespace KELVOR;

namespace {

constexpr int CategoryIdRole = Qt::UserRole;
/** The most the category tree asks for to show its names. */
constexpr int CategoryTreeWidth = 200;
/** The average characters of a name the tree shows where the list beside it needs the
 *  width: it gives way before the list does. */
constexpr int LeastTreeCharacters = 10;

QTreeWidgetItem *treeItem(const QString &p_text, int p_id)
{
    auto *item = new QTreeWidgetItem(QStringList{p_text});
    item->setIcon(0, InstallPaths::icon(QStringLiteral("folder.png")));
    item->setData(0, CategoryIdRole, p_id);
    return item;
}

} // namespace

KELVORTable::KELVORTable(ObjectType p_type, Campaign *p_campaign, QWidget *p_parent)
    : QSplitter(p_parent), m_type(p_type), m_campaign(p_campaign), m_rightWidget(new QWidget(this)),
      m_model(new CampaignModel(p_type, p_campaign, this))
{
    // The parts of the filter bar are made inside their parents, so that they have their
    // font from the start: a font that changes later makes the list of a combo box. The view
    // is made alone and placed once filled, as its header always was (placed at once, the
    // header would take a larger font). The tree, the table and the bar come in that order,
    // which is the order of the Tab key; a type without categories makes its tree only when
    // asked (categoryTree).
    if (hasCategories())
        makeCategoryTree();
    m_table = new KELVORTableView;
    // Hidden before the rows come: a shown row header measures its sections for every
    // change in the number of rows.
    m_table->verticalHeader()->hide();
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);

    loadLayout();
    // Once the stored sort column is in place, so that the rows are sorted once.
    m_table->setSortingEnabled(true);
    reloadCategoryTree();
    auto *rightLayout = new QVBoxLayout(m_rightWidget);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_table, 10);

    // The bar stands in a row of its own below the table, where a page may keep controls
    // of its own beside it (addToFilterRow); the row takes the bar's margins.
    m_filterRow = new QWidget(m_rightWidget);
    auto *rowLayout = new QHBoxLayout(m_filterRow);
    m_filterWidget = new QWidget(m_filterRow);
    m_filterWidget->hide();
    auto *filterLayout = new QHBoxLayout(m_filterWidget);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->addWidget(new QLabel(tr("Filter :"), m_filterWidget));
    m_filterEdit = new QLineEdit(m_filterWidget);
    // A name's start is enough to filter by; the field grows with the room the table has,
    // so that the row fits beside the panel on a small screen.
    m_filterEdit->setMinimumWidth(m_filterEdit->fontMetrics().averageCharWidth() * 14);
    filterLayout->addWidget(m_filterEdit, 4);
    filterLayout->addStretch(1);
    filterLayout->addWidget(new QLabel(tr("Status :"), m_filterWidget));
    m_statusFilter = new QComboBox(m_filterWidget);
    fillChoiceComboBox(m_statusFilter, nullptr, showsDelivery() ? 5 : 3, nullptr);
    filterLayout->addWidget(m_statusFilter);
    filterLayout->addStretch(20);
    m_btnCloseFilter = new QToolButton(m_filterWidget);
    m_btnCloseFilter->setIcon(InstallPaths::icon(QStringLiteral("close.png")));
    m_btnCloseFilter->setAutoRaise(true);
    filterLayout->addWidget(m_btnCloseFilter);
    // Tests find the parts by the names of the members that hold them.
    const std::pair<QWidget *, const char *> names[] = {
        {m_rightWidget, "rightWidget"},   {m_table, "table"},           {m_filterRow, "filterRow"},
        {m_filterWidget, "filterWidget"}, {m_filterEdit, "filterEdit"}, {m_statusFilter, "statusFilter"},
        {m_btnCloseFilter, "btnCloseFilter"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // The bar takes the row's width where it shows; the page's controls keep to the right.
    rowLayout->addWidget(m_filterWidget, 1);
    rowLayout->addStretch(0);
    rightLayout->addWidget(m_filterRow, 0);
    m_filterRow->installEventFilter(this);
    showFilterRow();

    QHeaderView *header = m_table->horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, [this](int p_section) {
        const QModelIndex clicked = m_model->index(0, p_section);
        emit headerClicked(clicked);
        debugSlot(clicked);
    });
    connect(m_table, &KELVORTableView::currentItemChanged, this, &KELVORTable::rowChanged);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &KELVORTable::rowDoubleClicked);
    connect(m_filterEdit, &QLineEdit::textChanged, this, &KELVORTable::updateNameFilter);
    connect(m_statusFilter, &QComboBox::currentIndexChanged, this, &KELVORTable::updateActivityFilter);
    connect(m_btnCloseFilter, &QToolButton::clicked, this, &KELVORTable::toggleFilterWidget);

    if (m_type == ObjectType::Order) {
        auto *status = new Delegate(m_table);
        status->mode = 1234;
        m_table->setItemDelegateForColumn(5, status);
    }
}

KELVORTable::~KELVORTable()
{
    saveLayout();
}

QTreeWidget *KELVORTable::categoryTree()
{
    if (!m_catTree)
        makeCategoryTree();
    return m_catTree;
}

void KELVORTable::makeCategoryTree()
{
    if (hasCategories()) {
        // A pane of its own, before the table's.
        m_catTree = new QTreeWidget(this);
        insertWidget(0, m_catTree);
        // Width the splitter gains goes to the table, whose columns need it.
        setStretchFactor(indexOf(m_catTree), 0);
        setStretchFactor(indexOf(m_rightWidget), 1);
        m_catTree->setVisible(SettingKeys::CatChooser.value());
    } else {
        // Never shown; the container owns it so that it goes with the table.
        m_catTree = new QTreeWidget(m_rightWidget);
        m_catTree->hide();
    }
    m_catTree->setObjectName(QStringLiteral("catTree"));
    m_catTree->header()->hide();
    connect(m_catTree, &QTreeWidget::currentItemChanged, this, &KELVORTable::reloadMainTable);
}

bool KELVORTable::hasCategories() const
{
    return ObjectTypes::of(m_type).categoryType.has_value();
}

bool KELVORTable::showsDelivery() const
{
    return ObjectTypes::of(m_type).status == StatusKind::Delivery;
}

int KELVORTable::getCurrentInternalId() const
{
    const int row = m_table->currentIndex().row();
    qCDebug(lcFoundation) << "m_table->currentIndex().row() " << row;
    if (row < 0 || row >= m_model->rowCount())
        return -1;
    return int(m_model->objectID(row));
}

void KELVORTable::selectObject(unsigned int p_internalId)
{
    // The internal id is the position in the campaign's list: the object is found there.
    const CampaignObject *object =
        m_campaign->getObject(ObjectTypes::of(m_type).listedType, p_internalId, TypeID::ByPosition);
    const int row = object ? m_model->rowOf(object) : -1;
    if (row >= 0)
        m_table->setCurrentIndex(m_model->index(row, 0));
}

void KELVORTable::addCategoryItem(QTreeWidgetItem *p_parent, const CampaignObject *p_category,
                                  QList<const CampaignObject *> &p_visited)
{
    if (p_visited.contains(p_category))
        return;
    p_visited << p_category;
    QTreeWidgetItem *item = treeItem(p_category->getName(), int(p_category->getId()));
    p_parent->addChild(item);
    for (const CampaignObject *child : ObjectTypes::of(m_type).categories->childrenOf(p_category))
        addCategoryItem(item, child, p_visited);
}

void KELVORTable::reloadCategoryTree()
{
    const ObjectTypeInfo &info = ObjectTypes::of(m_type);
    if (!info.categoryType || !m_catTree)
        return;
    m_catTree->clear();
    QTreeWidgetItem *root = treeItem(tr(info.allCategoriesText), -1);
    m_catTree->addTopLevelItem(root);
    QList<const CampaignObject *> visited;
    const unsigned int count = m_campaign->getNumberOfObjects(*info.categoryType);
    for (unsigned int i = 0; i < count; ++i) {
        const CampaignObject *category = m_campaign->getObject(*info.categoryType, i, TypeID::ByPosition);
        if (category && !info.categories->parentOf(category))
            addCategoryItem(root, category, visited);
    }
    m_catTree->expandAll();
    // The tree asks room for its names, within reason, and gives way down to a short name
    // where the table beside it needs the width more.
    const int names = static_cast<const QAbstractItemView *>(m_catTree)->sizeHintForColumn(0) + 2 * m_catTree->frameWidth();
    m_treeWidth = std::min(names, CategoryTreeWidth);
    m_catTree->setMinimumWidth(std::min(names, LeastTreeCharacters * m_catTree->fontMetrics().averageCharWidth()));
}

void KELVORTable::reloadTable()
{
    if (!hasCategories()) {
        reloadMainTable();
        return;
    }
    const QTreeWidgetItem *current = m_catTree->currentItem();
    const int id = current ? current->data(0, CategoryIdRole).toInt() : -1;
    const QString text = current ? current->text(0) : QString();

    disconnect(m_catTree, &QTreeWidget::currentItemChanged, this, &KELVORTable::reloadMainTable);
    reloadCategoryTree();
    if (id >= 0) {
        const QList<QTreeWidgetItem *> named =
            m_catTree->findItems(text, Qt::MatchFixedString | Qt::MatchRecursive, 0);
        QTreeWidgetItem *chosen = named.size() == 1 ? named.constFirst() : nullptr;
        for (int i = 0; !chosen && i < named.size(); ++i)
            if (named.at(i)->data(0, CategoryIdRole).toInt() == id)
                chosen = named.at(i);
        m_catTree->setCurrentItem(chosen);
    }
    connect(m_catTree, &QTreeWidget::currentItemChanged, this, &KELVORTable::reloadMainTable);
    reloadMainTable();
}

void KELVORTable::reloadMainTable()
{
    const QTreeWidgetItem *current = m_catTree ? m_catTree->currentItem() : nullptr;
    m_model->setCategory(current ? current->data(0, CategoryIdRole).toInt() : -1);
}

void KELVORTable::toggleFilterWidget()
{
    if (m_filterWidget->isHidden()) {
        m_filterWidget->show();
        showFilterRow();
        m_filterEdit->setFocus();
        return;
    }
    m_filterWidget->hide();
    showFilterRow();
    m_filterEdit->setText(QString());
    m_statusFilter->setCurrentIndex(0);
}

void KELVORTable::addToFilterRow(QWidget *p_widget)
{
    // Whether it shows is the page's choice, wherever it stands.
    const bool hidden = p_widget->isHidden() && p_widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // A gap keeps the bar's close button apart from the first of them (the bar and the
    // stretch come first).
    auto *row = static_cast<QBoxLayout *>(m_filterRow->layout());
    if (row->count() == 2)
        row->addSpacing(3 * m_filterRow->fontMetrics().averageCharWidth());
    row->addWidget(p_widget);
    p_widget->setHidden(hidden);
    showFilterRow();
    // The table leaves the row its room at once: the page measures the rows it shows.
    m_rightWidget->layout()->activate();
}

void KELVORTable::showFilterRow()
{
    // The row takes no room while it shows nothing: the bar hidden, no control of a page.
    const QList<QWidget *> held = m_filterRow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    m_filterRow->setVisible(!m_filterWidget->isHidden() || held.size() > 1);
}

bool KELVORTable::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // A control the page takes back to its panel leaves the row, whose least width is
    // measured again at once: the page weighs where its panel stands by the list's.
    if (p_watched == m_filterRow && p_event->type() == QEvent::ChildRemoved) {
        showFilterRow();
        m_filterRow->updateGeometry();
    }
    return QSplitter::eventFilter(p_watched, p_event);
}

void KELVORTable::updateActivityFilter()
{
    const int index = m_statusFilter->currentIndex();
    const int filter = index == 1 || index == 2 ? index : 0;
    if (showsDelivery())
        m_model->setDeliveryFilter(DeliveryStatusFilter(filter));
    else
        m_model->setActivityFilter(ActivityFilter(filter));
}

void KELVORTable::updateNameFilter()
{
    m_model->setStringFilter(m_filterEdit->text());
}

void KELVORTable::debugSlot(QModelIndex)
{
    qCDebug(lcFoundation) << "void KELVORTable::debugSlot()";
}

void KELVORTable::keyPressEvent(QKeyEvent *p_event)
{
    // On the press, never the release: the release of a Return or Delete that closed a
    // message box or a dialog lands here, and would open it again. A key held down acts
    // once.
    switch (p_event->key()) {
    case Qt::Key_Delete:
        if (!p_event->isAutoRepeat())
            emit deleteCurrentItem();
        p_event->accept();
        return;
    case Qt::Key_Return:
        if (!p_event->isAutoRepeat())
            emit modifyCurrentItem();
        p_event->accept();
        return;
    default: p_event->ignore();
    }
}

void KELVORTable::showEvent(QShowEvent *p_event)
{
    QSplitter::showEvent(p_event);
    if (!m_panesPlaced && !m_panesStored && m_catTree && indexOf(m_catTree) == 0 && count() == 2) {
        // The tree as wide as its names ask where the table keeps its least width beside it.
        const int room = width() - handleWidth() - m_rightWidget->minimumSizeHint().width();
        const int tree = std::max(m_catTree->minimumWidth(), std::min(m_treeWidth, room));
        setSizes({tree, std::max(0, width() - tree - handleWidth())});
    }
    m_panesPlaced = true;
}

void KELVORTable::loadLayout()
{
    const QSettings settings;
    const QList<int> paneSizes{settings.value(TableLayout::paneKey(m_type, 0), 100).toInt(),
                               settings.value(TableLayout::paneKey(m_type, 1), 300).toInt()};
    const int columns = m_model->columnCount();
    m_columnWidths.clear();
    for (int column = 0; column < columns; ++column)
        m_columnWidths << settings.value(TableLayout::widthKey(m_type, column),
                                         TableLayout::defaultWidth(m_type, column)).toInt();

    m_panesStored = settings.contains(TableLayout::paneKey(m_type, 0));
    if (hasCategories())
        setSizes(paneSizes);

    const int order = settings.value(TableLayout::sortOrderKey(m_type), 0).toInt();
    m_table->horizontalHeader()->setSortIndicator(settings.value(TableLayout::sortColumnKey(m_type), 0).toInt(),
                                                  order == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    for (int column = 0; column < columns; ++column)
        m_table->setColumnWidth(column, m_columnWidths.value(column, TableLayout::FallbackWidth));
    // The stored widths are first widths: the fit widens what would cut a value and gives
    // the name column the width left over.
    new ColumnFit(m_table, CellContents::kinds(m_type));
    for (int column = 0; column < columns; ++column)
        m_table->setColumnHidden(column, settings.value(TableLayout::hiddenKey(m_type, column), false).toBool());
    static_cast<KELVORTableHeader *>(m_table->horizontalHeader())->createColumnsMenu();
}

void KELVORTable::saveLayout()
{
    QSettings settings;
    // Only what changed is written: a layout as it was leaves the settings file alone.
    const auto store = [&settings](const QString &p_key, const QVariant &p_value) {
        if (!settings.contains(p_key) || settings.value(p_key).toString() != p_value.toString())
            settings.setValue(p_key, p_value);
    };
    const int columns = m_model->columnCount();
    // What the user chose, not the share of free width the fit gave.
    const QList<int> widths = ColumnFit::of(m_table)->firstWidths();
    for (int column = 0; column < columns; ++column) {
        const int width = m_table->isColumnHidden(column) ? 0 : widths.value(column);
        store(TableLayout::widthKey(m_type, column), width == 0 ? TableLayout::FallbackWidth : width);
    }
    const QList<int> panes = sizes();
    for (int pane = 0; pane < panes.size(); ++pane)
        store(TableLayout::paneKey(m_type, pane), panes.at(pane));
    const QHeaderView *header = m_table->horizontalHeader();
    store(TableLayout::sortColumnKey(m_type), header->sortIndicatorSection());
    store(TableLayout::sortOrderKey(m_type), header->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0);
    for (int column = 0; column < columns; ++column)
        store(TableLayout::hiddenKey(m_type, column), m_table->isColumnHidden(column));
    settings.sync();
}
