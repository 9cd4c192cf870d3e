/*
 * Fills a table with the stock figures of the campaign's products, shows the details of the
 * current one below it and starts deliveries and stock adjustments from there. reloadUI() does the
 * filling, at the start and after each campaign notice the page follows, and leaves the product
 * ids in m_productIds, row by row. The other methods go from a row to its product through that
 * list, so the two must change together. A change of the current cell leads to changeInfos(),
 * which hands the product to the details pane. Column widths are restored when the widgets are
 * built and saved when the page is destroyed.
 */
#include "catalogue/frminventory.h"

#include "catalogue/cataloguecells.h"
#include "catalogue/frmstockadjustments.h"
#include "catalogue/inventorydetails.h"

#include "foundation/campaignfollower.h"
#include "foundation/currentobjectkeeper.h"
#include "foundation/delegate.h"
#include "foundation/elidedlabel.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/permissioncheck.h"
#include "foundation/programfont.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/product.h"
#include "people/supplier.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace KELVOR;

namespace {

// Built at the first call and shared from then on, so that restoring in createUI() and saving in
// the destructor use the same storage name.
const WindowGeometry &savedColumns()
{
    static const WindowGeometry stored(QStringLiteral("frmInventory"));
    return stored;
}

// One width per column of the main table, in the order of its headers; used where no saved widths
// apply.
const QList<int> kMainWidths{120, 180, 150, 150, 150, 150};
// The quantities column is wider than 75: a quantity with four decimals and its unit fits.
const QList<int> kDetailWidths{165, 110, 85};

// A product without a unit shows the bare number.
QString formatted(const Unit *p_unit, const Quantity &p_quantity)
{
    return p_unit ? p_unit->formatQuantity(p_quantity) : p_quantity.toString();
}

} // namespace

frmInventory::frmInventory(Campaign *p_campaign, QWidget *p_parent) : QWidget(p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmInventory"));
    createUI();
    reloadUI();
    // The products' figures add up what orders, deliveries and adjustments moved, in the
    // products' units.
    using T = ObjectType;
    new CampaignFollower(m_campaign, this,
                         {T::Product, T::Unit, T::PLU, T::Order, T::Order2, T::Delivery, T::Delivery2,
                          T::StockAdjustment},
                         [this] { reloadUI(); });
    auto *find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    addAction(find);
    connect(find, &QAction::triggered, this, &frmInventory::findObject);
    // Connected after the first reloadUI(), which calls changeInfos() itself. The zero-stock box
    // is ticked in createUI() before its own connection, so that does not run hideRows() on an
    // empty table either.
    connect(m_table, &QTableWidget::currentItemChanged, this, &frmInventory::changeInfos);
    connect(m_btnAddDelivery, &QPushButton::clicked, this, &frmInventory::addDelivery);
    connect(m_btnAdjustments, &QPushButton::clicked, this, &frmInventory::manageAdjustments);
    connect(m_btnFind, &QPushButton::clicked, this, &frmInventory::findObject);
    connect(m_showZero, &QCheckBox::toggled, this, &frmInventory::hideRows);
}

// The tables still exist here: Qt deletes the child widgets in the QWidget destructor, which runs
// after this body.
frmInventory::~frmInventory()
{
    savedColumns().saveColumns(m_table, QStringLiteral("MainTable"));
    savedColumns().saveColumns(m_details->currentTable(), QStringLiteral("CurrentTable"));
    savedColumns().saveColumns(m_details->expectedTable(), QStringLiteral("ExpectedTable"));
}

void frmInventory::createUI()
{
    auto *page = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    m_title = new ElidedLabel(this);
    m_title->setObjectName(QStringLiteral("m_title"));
    m_title->setFont(ProgramFont::sized(font(), 25, true));
    top->addWidget(m_title, 0, 0, 2, 1);
    // The loop goes over the addresses of the two members, so the new labels land in the fields
    // themselves. Their object names differ and are set after it.
    for (QLabel **total : {&m_actualTotal, &m_expectedTotal}) {
        *total = new QLabel(this);
        (*total)->setTextFormat(Qt::PlainText);
        (*total)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*total)->setFont(ProgramFont::sized(font(), ProgramFont::UsualPointSize, true));
    }
    m_actualTotal->setObjectName(QStringLiteral("m_actualTotal"));
    m_expectedTotal->setObjectName(QStringLiteral("m_expectedTotal"));
    top->addWidget(m_actualTotal, 0, 1);
    top->addWidget(m_expectedTotal, 1, 1);
    page->addLayout(top);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("m_splitter"));
    m_table = new QTableWidget(0, 6, m_splitter);
    m_table->setObjectName(QStringLiteral("m_table"));
    CatalogueCells::setUpList(m_table, {tr("Product SKU"), tr("Name"), tr("Received Stock"), tr("Sold Stock"),
                                        tr("Actual Stock"), tr("Exp. Req. Stock")});
    auto *painter = new Delegate(m_table);
    painter->mode = 1;
    m_table->setItemDelegate(painter);

    auto *lower = new QWidget(m_splitter);
    auto *lowerBox = new QVBoxLayout(lower);
    m_details = new InventoryDetails(lower);
    lowerBox->addWidget(m_details);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_showZero = new QCheckBox(tr("Afficher stock = 0"), lower);
    m_showZero->setObjectName(QStringLiteral("m_showZero"));
    m_showZero->setChecked(true);
    buttons->addWidget(m_showZero);
    const auto button = [lower, buttons](const QString &p_text, const char *p_icon, const char *p_name) {
        auto *made = new QPushButton(InstallPaths::icon(QString::fromLatin1(p_icon)), p_text, lower);
        made->setObjectName(QString::fromLatin1(p_name));
        buttons->addWidget(made);
        return made;
    };
    m_btnFind = button(QString(), "find48.png", "m_btnFind");
    m_btnFind->setMinimumWidth(50);
    m_btnAddDelivery = button(tr("Add &Delivery"), "delivery.png", "m_btnAddDelivery");
    m_btnAddDelivery->setToolTip(tr("Add a new delivery preset with the required security stock"));
    m_btnAdjustments = button(tr("Manage &Stock Adjustments"), "stockadjustment.png", "m_btnAdjustments");
    m_btnAdjustments->setToolTip(tr("Manage the stock adjustments"));
    lowerBox->addLayout(buttons);
    m_splitter->setSizes({200, 300});
    page->addWidget(m_splitter, 10);

    // Restored last, since the columns must exist before they can take a width. The three table
    // names must match those in the destructor, or a saved width is not found again.
    savedColumns().restoreColumns(m_table, QStringLiteral("MainTable"), kMainWidths);
    savedColumns().restoreColumns(m_details->currentTable(), QStringLiteral("CurrentTable"), kDetailWidths);
    savedColumns().restoreColumns(m_details->expectedTable(), QStringLiteral("ExpectedTable"), kDetailWidths);
}

void frmInventory::reloadUI()
{
    m_title->setText(tr("Inventory\t\t(%1)").arg(m_campaign->getCampaignName()), m_campaign->getCampaignName());
    // The product getters read the campaign's operation figures, summed once for all.
    const unsigned int count = m_campaign->getNumberOfProducts(ActivityFilter::All);
    // Made while m_productIds still describes the rows on screen, hence before the list is
    // cleared. restore() further down gets the new list and finds the same product in it by id,
    // whatever row it now has.
    CurrentObjectKeeper kept(*m_table, m_productIds);
    m_productIds.clear();
    // Sized for every position at first and cut to the filled rows afterwards. Both calls stand
    // outside the signal blocker, because the view must hear of rows that come and go; only the
    // filling of cells may be silent.
    m_table->setRowCount(int(count));
    const QFont bold = ProgramFont::sized(m_table->font(), ProgramFont::UsualPointSize, true);
    // The cells are filled while the table's model is quiet, and the view hears once that
    // they all changed: a notice per cell cost more than making the cells.
    {
        const QSignalBlocker quiet(m_table->model());
        for (unsigned int i = 0; i < count; ++i) {
            const Product *product = m_campaign->getProduct(i, TypeID::ByPosition);
            if (!product)
                continue;
            const Unit *unit = product->getUnit();
            const Quantity required = product->getExpectedRequiredStock();
            // The next free row, not i: a position without a product leaves no gap. With 10
            // positions and one of them empty, rows 0 to 8 are filled and the tenth is cut off
            // below.
            const int row = int(m_productIds.size());
            auto *code = CatalogueCells::text(product->getFormattedId());
            code->setFont(bold);
            m_table->setItem(row, 0, code);
            m_table->setItem(row, 1, CatalogueCells::text(product->getName()));
            m_table->setItem(row, 2, CatalogueCells::text(formatted(unit, product->getReceivedStock())));
            m_table->setItem(row, 3, CatalogueCells::text(formatted(unit, product->getTimesSold())));
            m_table->setItem(row, 4, CatalogueCells::text(formatted(unit, product->getActualStock())));
            auto *requiredCell = CatalogueCells::text(formatted(unit, required));
            // Only a quantity above zero is in bold, to mark the products that need stock.
            if (Quantity(0) < required)
                requiredCell->setFont(bold);
            m_table->setItem(row, 5, requiredCell);
            m_productIds.append(product->getId());
        }
    }
    // An empty list has no last row to name: size - 1 would give row -1, which is no valid index.
    if (!m_productIds.isEmpty()) {
        QAbstractItemModel *cells = m_table->model();
        Q_EMIT cells->dataChanged(cells->index(0, 0), cells->index(int(m_productIds.size()) - 1, cells->columnCount() - 1));
    }
    m_table->setRowCount(int(m_productIds.size()));
    m_details->holdCaptions(*m_campaign);
    // Rows stand for other products than before: the zero-stock box is applied afresh.
    hideRows();
    kept.restore(m_productIds);
    // Called outright, because the same product may be current as before with new figures, and the
    // details have to be filled again even if no change of the current item is signalled.
    changeInfos();
    m_actualTotal->setText(tr("Total Actual Stock Value : %1").arg(m_campaign->formatCurrency(m_campaign->getActualStockValue(false))));
    m_expectedTotal->setText(
        tr("Total Expected Stock Value : %1").arg(m_campaign->formatCurrency(m_campaign->getExpectedStockValue(false))));
}

// With no current row, or a product that no longer exists, the details pane is left as it is.
void frmInventory::changeInfos()
{
    const int row = m_table->currentRow();
    const Product *product = row >= 0 && row < m_productIds.size() ? m_campaign->getProduct(m_productIds.at(row), TypeID::ById)
                                                                   : nullptr;
    if (product)
        m_details->show(*product, *m_campaign);
}

void frmInventory::hideRows(bool)
{
    const bool showAll = m_showZero->isChecked();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *actual = m_table->item(row, 4);
        m_table->setRowHidden(row, !showAll && actual && Delegate::cellNumber(actual->text()) == 0);
    }
}

// Making the row current is enough to show the product: currentItemChanged runs changeInfos(). A
// cancelled lookup, or a product not in the list, leaves the current row alone.
void frmInventory::findObject()
{
    const CampaignObject *chosen = lookupObject(ObjectType::Product, m_campaign, this, 0, 0, nullptr, true);
    const qsizetype row = chosen ? m_productIds.indexOf(chosen->getId()) : -1;
    if (row >= 0)
        m_table->setCurrentCell(int(row), 0);
}

// Compares strictly, so a product exactly at its security stock gets no line. With a security
// stock of 10, an expected stock of 3 gives 7, one of -2 gives 12, and one of 10 or more gives
// nothing. The quantities are therefore always above zero.
QList<QPair<quint32, Quantity>> frmInventory::missingStock(const Supplier &p_supplier)
{
    QList<QPair<quint32, Quantity>> lines;
    for (const Product *product : p_supplier.getProducts()) {
        const Quantity expected = product->getExpectedStock();
        if (expected - product->getSecurityStock() < Quantity(0))
            lines.append({product->getId(), product->getSecurityStock() - expected});
    }
    return lines;
}

void frmInventory::addDelivery()
{
    if (!checkPermissions(this, m_campaign, TypeUser::User, PermissionType::ManageDeliveries))
        return;
    // The cast gives null for a cancelled lookup as well as for an object that is no supplier, so
    // one test covers both.
    const auto *supplier =
        dynamic_cast<const Supplier *>(lookupObject(ObjectType::Supplier, m_campaign, this, 0, 1, nullptr, true));
    if (!supplier)
        return;
    // May stay empty when the supplier's products all reach their security stock; the delivery
    // dialog is opened all the same, with the supplier chosen.
    QVariantList lines;
    for (const auto &[product, quantity] : missingStock(*supplier))
        lines.append(QVariantMap{{QStringLiteral("product"), product}, {QStringLiteral("quantity"), QVariant::fromValue(quantity)}});
    const QVariantMap in{{QStringLiteral("mode"), QStringLiteral("add")},
                         {QStringLiteral("supplier"), supplier->getId()},
                         {QStringLiteral("lines"), lines}};
    // An empty optional means the dialog gave no answer, and then nobody is asked to reload.
    if (Launcher::runModal(this, LaunchId::DeliveryDialog, m_campaign, in))
        emit pleaseReload();
}

void frmInventory::manageAdjustments()
{
    if (!checkPermissions(this, m_campaign, TypeUser::User, PermissionType::ManageStockAdjustments))
        return;
    frmStockAdjustments dialog(m_campaign, this);
    // The result is not looked at: the reload is requested however the dialog was closed.
    Prompt::execFitted(dialog);
    emit pleaseReload();
}
