/*
 * Lists the products on one side and the stock adjustments of the chosen product on the other, and
 * lets the user add an adjustment or cancel one. Choosing another product rebuilds the adjustment
 * list from the campaign, and so does each change made here. The list keeps the adjustments' ids
 * beside its rows, which is how a selected row leads back to a stored adjustment. Cancelling
 * removes nothing: it books a second adjustment of the opposite quantity.
 */
#include "catalogue/frmstockadjustments.h"

#include "catalogue/cataloguecells.h"
#include "catalogue/frmadjustment.h"
#include "catalogue/productfiltertable.h"

#include "foundation/columnfit.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/nametablewidget.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "foundation/storecheck.h"
#include "foundation/textroom.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QEvent>
#include <QTableWidget>

#include <memory>
#include <QSplitter>

using namespace KELVOR;

frmStockAdjustments::frmStockAdjustments(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmStockAdjustments"));
    createUI();
    setHeaderText(tr("Stock Adjustments"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("stockadjustment.png")).pixmap(48, 48));
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
}

void frmStockAdjustments::createUI()
{
    setMinimumSize(640, 480);
    m_splitter = FormBuilder(centralWidget()).splitter("m_splitter", Qt::Horizontal, {
        FormBuilder::Pane("m_productsPane", [this](FormBuilder &p_pane) {
            p_pane.group(tr("Products"), "m_productsBox", [this](FormBuilder &p_box) {
                m_filter = p_box.field<QLineEdit>(tr("Filter :"), "m_filter");
                m_products = p_box.add(new NameTableWidget, "m_products", 1);
                m_btnAdd = p_box.button(tr("&Add Adjustment"), QStringLiteral("list-add.png"), "m_btnAdd");
            });
        }),
        FormBuilder::Pane("m_adjustmentsPane", [this](FormBuilder &p_pane) {
            // Titled before a product is chosen too: a title that comes would push the list down.
            m_adjustmentsBox = p_pane.group(tr("Adjustments"), "m_adjustmentsBox", [this](FormBuilder &p_box) {
                m_adjustments = p_box.add(new QTableWidget, "m_adjustments", 1);
                m_btnCancelAdjustment =
                    p_box.button(tr("Cance&l"), QStringLiteral("list-remove.png"), "m_btnCancelAdjustment");
            });
        }),
    });
    // Extra width goes to the adjustments pane when the window grows.
    m_splitter->setStretchFactor(1, 1);
    CatalogueCells::setUpList(m_adjustments, {tr("ID"), tr("Reason"), tr("Quantity"), tr("Date")}, {30, 100, 80, 80});
    // The figures' columns start as wide as any adjustment's, so that choosing a product
    // moves nothing; the window opens wide enough for every column, as the screen holds it.
    QList<QStringList> rows;
    for (unsigned int i = 0; i < m_campaign->getNumberOfStockAdjustments(); ++i) {
        const StockAdjustment *adjustment = m_campaign->getStockAdjustment(i, TypeID::ByPosition);
        // The product may not be found for an adjustment; its quantity is then measured without a
        // unit, as cellsOf allows.
        const Product *product = adjustment ? m_campaign->getProduct(adjustment->getProductId(), TypeID::ById) : nullptr;
        if (adjustment)
            rows << cellsOf(*adjustment, product ? product->getUnit() : nullptr);
    }
    // Columns 0, 2 and 3 are ID, Quantity and Date. Reason, column 1, is free text and gets no
    // reserved width.
    TextRoom::reserve(*m_adjustments, rows, {0, 2, 3});
    ColumnFit::of(m_adjustments)->askWidthForAllColumns();
    m_productList = new ProductFilterTable(m_products, m_filter, ProductFilterTable::Columns::CodeAndName, m_campaign);
    // Runs before currentCellChanged is connected below, so this first fill does not call
    // updateAdjustments.
    m_productList->fill();
    // Lets eventFilter see the box's resizes, on which the shortened title depends.
    m_adjustmentsBox->installEventFilter(this);
    m_filter->setFocus();

    // The action appears in no menu; adding it to the window is what makes its shortcut work.
    auto *find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    addAction(find);
    connect(find, &QAction::triggered, this, &frmStockAdjustments::findObject);
    connect(m_products, &QTableWidget::cellDoubleClicked, this, &frmStockAdjustments::addAdjustment);
    connect(m_products, &QTableWidget::currentCellChanged, this, &frmStockAdjustments::updateAdjustments);
    connect(m_btnAdd, &QPushButton::clicked, this, &frmStockAdjustments::addAdjustment);
    connect(m_btnCancelAdjustment, &QPushButton::clicked, this, &frmStockAdjustments::deleteAdjustment);
}

// Gives the texts of one row in the order of the column headings. createUI measures with it and
// updateAdjustments fills with it, so the reserved widths match what is shown. A null unit gives
// the bare quantity.
QStringList frmStockAdjustments::cellsOf(const StockAdjustment &p_adjustment, const Unit *p_unit)
{
    const Quantity quantity = p_adjustment.getAdjustmentQuantity();
    return {p_adjustment.getFormattedId(), p_adjustment.getInformations(),
            p_unit ? p_unit->formatQuantity(quantity) : quantity.toString(),
            QLocale().toString(p_adjustment.getDate(), QLocale::ShortFormat)};
}

void frmStockAdjustments::showTitle()
{
    // The title names the product chosen, its name shortened to the box's width: a long
    // name never widens the box, so that choosing another product moves nothing.
    if (m_titleName.isEmpty()) {
        m_adjustmentsBox->setTitle(tr("Adjustments"));
        return;
    }
    const QString words = tr("Adjustments for %1");
    const QFontMetrics metrics = m_adjustmentsBox->fontMetrics();
    // The title's indent and the gap the style leaves after it.
    const int around = 6 * metrics.averageCharWidth();
    // The width left for the name once the indent and the fixed words are taken off. With a box of
    // 300, an average character of 7 and fixed words of 100, it is 300 - 42 - 100 = 158. In a very
    // narrow box it goes negative, hence the floor of 0 below.
    const int room = m_adjustmentsBox->width() - around - metrics.horizontalAdvance(words.arg(QString()));
    m_adjustmentsBox->setTitle(words.arg(metrics.elidedText(m_titleName, Qt::ElideRight, std::max(0, room))));
    // The tooltip carries the full name only when the title had to shorten it; a name shown whole
    // needs none.
    m_adjustmentsBox->setToolTip(m_adjustmentsBox->title() == words.arg(m_titleName) ? QString() : words.arg(m_titleName));
}

bool frmStockAdjustments::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // The room for the name changes with the box's width, so the title is worked out again. The
    // event still goes on to the base class, and the box handles its resize as usual.
    if (p_watched == m_adjustmentsBox && p_event->type() == QEvent::Resize)
        showTitle();
    return KELVORDialog::eventFilter(p_watched, p_event);
}

void frmStockAdjustments::showEvent(QShowEvent *p_event)
{
    KELVORDialog::showEvent(p_event);
    // The panes get their widths at the first showing only, so a splitter the user has moved keeps
    // its place when the window is hidden and shown again.
    if (m_paneWidthsShared)
        return;
    m_paneWidthsShared = true;
    WindowGeometry::shareOut(m_splitter, {0, 1});
}

void frmStockAdjustments::fillProducts(const QString &p_filter)
{
    m_productList->fill(p_filter);
}

void frmStockAdjustments::fillProducts()
{
    fillProducts(QString());
}

// Rebuilds the right side for the current product. The ids and the rows are cleared together and
// grow together, so m_adjustmentIds.at(n) belongs to row n; deleteAdjustment relies on this. With
// no current product the list stays empty and the title names none.
void frmStockAdjustments::updateAdjustments()
{
    m_adjustmentIds.clear();
    m_adjustments->setRowCount(0);
    const Product *product = m_productList->currentProduct();
    m_titleName = product ? product->getName() : QString();
    showTitle();
    if (!product)
        return;
    const Unit *unit = product->getUnit();
    const unsigned int count = m_campaign->getNumberOfStockAdjustments();
    for (unsigned int i = 0; i < count; ++i) {
        const StockAdjustment *adjustment = m_campaign->getStockAdjustment(i, TypeID::ByPosition);
        if (!adjustment || adjustment->getProductId() != product->getId())
            continue;
        // The row is counted in the table, not taken from i, because other products' adjustments
        // are skipped: matches at positions 1 and 4 land in rows 0 and 1.
        const int row = m_adjustments->rowCount();
        m_adjustments->insertRow(row);
        const QStringList cells = cellsOf(*adjustment, unit);
        for (int column = 0; column < cells.size(); ++column)
            m_adjustments->setItem(row, column, CatalogueCells::text(cells.at(column)));
        m_adjustmentIds.append(adjustment->getId());
    }
}

void frmStockAdjustments::addAdjustment()
{
    const Product *product = m_productList->currentProduct();
    if (!product)
        return;
    // The editor adds the adjustment itself, only when OK passes its checks.
    const std::unique_ptr<frmAdjustment> editor(frmAdjustment::newStock(product->getId(), m_campaign, this));
    if (Prompt::execFitted(*editor) == QDialog::Accepted)
        updateAdjustments();
    // Focus returns to the filter after Cancel too, ready for the next product.
    m_filter->setFocus();
}

// Cancels the selected adjustment by adding its opposite. The original stays in the campaign, so
// the list then shows both.
void frmStockAdjustments::deleteAdjustment()
{
    const int row = m_adjustments->currentRow();
    // The current row is -1 when nothing is selected.
    if (row < 0 || row >= m_adjustmentIds.size())
        return;
    // The id is kept across the question rather than the pointer, which may no longer be valid
    // once the event loop has run.
    const quint32 id = m_adjustmentIds.at(row);
    const StockAdjustment *chosen = m_campaign->getStockAdjustment(id, TypeID::ById);
    if (!chosen)
        return;
    // Copied before the question, as the text is needed again afterwards for the reason of the
    // opposite adjustment.
    const QString code = chosen->getFormattedId();
    if (Prompt::ask(this, QMessageBox::Question, headerText(), tr("Are you sure you want to cancel the adjustment # %1 ?").arg(code),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Fetched again: the question ran the event loop.
    const StockAdjustment *adjustment = m_campaign->getStockAdjustment(id, TypeID::ById);
    if (!adjustment) {
        Prompt::ask(this, QMessageBox::Warning, headerText(), tr("This adjustment no longer exists in the campaign."),
                    QMessageBox::Ok);
        updateAdjustments();
        return;
    }
    // Created before the change and asked after it, so it spans the add.
    StoreCheck check(*m_campaign, this, headerText());
    // An adjustment of 5 is answered by one of -5, and one of -3 by 3, so each pair adds up to
    // zero. The new one carries today's date and names the cancelled one in its reason.
    m_campaign->addStockAdjustment(adjustment->getProductId(), adjustment->getAdjustmentQuantity() * Quantity(-1),
                                   QDate::currentDate(), tr("Adjustment for %1").arg(code));
    // A refused one is told; the list then shows what the campaign holds.
    check.refused();
    // Comes before the list is rebuilt, and runs whether or not the add was refused.
    m_campaign->recalculateAmounts();
    updateAdjustments();
}

void frmStockAdjustments::findObject()
{
    m_productList->find(this);
}
