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

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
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
            m_adjustmentsBox = p_pane.group(QString(), "m_adjustmentsBox", [this](FormBuilder &p_box) {
                m_adjustments = p_box.add(new QTableWidget, "m_adjustments", 1);
                m_btnCancelAdjustment =
                    p_box.button(tr("Cance&l"), QStringLiteral("list-remove.png"), "m_btnCancelAdjustment");
            });
        }),
    });
    m_splitter->setStretchFactor(1, 1);
    CatalogueCells::setUpList(m_adjustments, {tr("ID"), tr("Reason"), tr("Quantity"), tr("Date")}, {30, 100, 80, 80});
    // The window opens wide enough for every column of the adjustments, as the screen holds it.
    ColumnFit::of(m_adjustments)->askWidthForAllColumns();
    m_productList = new ProductFilterTable(m_products, m_filter, ProductFilterTable::Columns::CodeAndName, m_campaign);
    m_productList->fill();
    m_filter->setFocus();

    auto *find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    addAction(find);
    connect(find, &QAction::triggered, this, &frmStockAdjustments::findObject);
    connect(m_products, &QTableWidget::cellDoubleClicked, this, &frmStockAdjustments::addAdjustment);
    connect(m_products, &QTableWidget::currentCellChanged, this, &frmStockAdjustments::updateAdjustments);
    connect(m_btnAdd, &QPushButton::clicked, this, &frmStockAdjustments::addAdjustment);
    connect(m_btnCancelAdjustment, &QPushButton::clicked, this, &frmStockAdjustments::deleteAdjustment);
}

void frmStockAdjustments::showEvent(QShowEvent *p_event)
{
    KELVORDialog::showEvent(p_event);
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

void frmStockAdjustments::updateAdjustments()
{
    m_adjustmentIds.clear();
    m_adjustments->setRowCount(0);
    const Product *product = m_productList->currentProduct();
    m_adjustmentsBox->setTitle(product ? tr("Adjustments for %1").arg(product->getName()) : QString());
    if (!product)
        return;
    const Unit *unit = product->getUnit();
    const unsigned int count = m_campaign->getNumberOfStockAdjustments();
    for (unsigned int i = 0; i < count; ++i) {
        const StockAdjustment *adjustment = m_campaign->getStockAdjustment(i, TypeID::ByPosition);
        if (!adjustment || adjustment->getProductId() != product->getId())
            continue;
        const int row = m_adjustments->rowCount();
        const Quantity quantity = adjustment->getAdjustmentQuantity();
        m_adjustments->insertRow(row);
        m_adjustments->setItem(row, 0, CatalogueCells::text(adjustment->getFormattedId()));
        m_adjustments->setItem(row, 1, CatalogueCells::text(adjustment->getInformations()));
        m_adjustments->setItem(row, 2, CatalogueCells::text(unit ? unit->formatQuantity(quantity) : quantity.toString()));
        m_adjustments->setItem(row, 3, CatalogueCells::text(QLocale().toString(adjustment->getDate(), QLocale::ShortFormat)));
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
    m_filter->setFocus();
}

void frmStockAdjustments::deleteAdjustment()
{
    const int row = m_adjustments->currentRow();
    if (row < 0 || row >= m_adjustmentIds.size())
        return;
    const quint32 id = m_adjustmentIds.at(row);
    const StockAdjustment *chosen = m_campaign->getStockAdjustment(id, TypeID::ById);
    if (!chosen)
        return;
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
    StoreCheck check(*m_campaign, this, headerText());
    m_campaign->addStockAdjustment(adjustment->getProductId(), adjustment->getAdjustmentQuantity() * Quantity(-1),
                                   QDate::currentDate(), tr("Adjustment for %1").arg(code));
    // A refused one is told; the list then shows what the campaign holds.
    check.refused();
    m_campaign->recalculateAmounts();
    updateAdjustments();
}

void frmStockAdjustments::findObject()
{
    m_productList->find(this);
}
