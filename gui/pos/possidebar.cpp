/*
 * Builds the sale's sidebar and refills it from a working order it neither keeps nor changes the
 * lines of. The constructor lays out the order label, the table of lines, the two figures and the
 * tool buttons once. After that showOrder() redraws everything after a change of the sale, while
 * showNumber() redraws the label alone when only the number may have moved. The buttons do nothing
 * here: the screen connects them and asks currentRow() which line they act on.
 */
#include "pos/possidebar.h"

#include "pos/poslook.h"
#include "pos/posscreenmetrics.h"

#include "foundation/columnfit.h"

#include "campaign/campaign.h"
#include "campaign/nextnumber.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/vendor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace KELVOR;
using POSLook::named;

namespace {

const QColor DarkRed(128, 0, 0);

// Tries the PLU, then the service, then the product, and the first one present names the line; a
// line with none of them gets an empty name.
QString lineName(const OrderItem &p_line)
{
    if (const PLU *plu = p_line.getPLU())
        return plu->getName();
    if (const Service *service = p_line.getService())
        return service->getName();
    if (const Product *product = p_line.getProduct())
        return product->getName();
    return QString();
}

QLabel *figureLabel(const char *p_name, int p_points, QWidget *p_parent)
{
    auto *label = named(new QLabel(p_parent), p_name);
    label->setTextFormat(Qt::PlainText);
    label->setFixedHeight(60);
    label->setAlignment(Qt::AlignCenter);
    POSLook::setFont(label, p_points, true);
    POSLook::fill(label, Qt::black);
    // WindowText is the palette role a label draws its text in, so this second fill colours the
    // figures, not their background.
    POSLook::fill(label, Qt::white, QPalette::WindowText);
    return label;
}

} // namespace

POSSidebar::POSSidebar(const POSScreenMetrics &p_metrics, QWidget *p_parent) : QWidget(p_parent)
{
    setObjectName(QStringLiteral("sidebar"));
    POSLook::fill(this, DarkRed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_orderLabel = named(new QLabel(this), "orderLabel");
    // Plain text keeps a vendor name holding markup from being rendered as such, and keeps the
    // line break between number and vendor.
    m_orderLabel->setTextFormat(Qt::PlainText);
    POSLook::setFont(m_orderLabel, 15, true);
    POSLook::fill(m_orderLabel, Qt::white, QPalette::WindowText);
    m_orderLabel->setMargin(10);
    m_orderLabel->setMinimumHeight(70);
    // A long vendor name goes on to another line rather than off the sidebar.
    m_orderLabel->setWordWrap(true);
    layout->addWidget(m_orderLabel);
    layout->addSpacing(10);

    m_items = named(new QTableWidget(0, 3, this), "items");
    m_items->setHorizontalHeaderLabels({tr("Item"), tr("Price"), tr("QTY")});
    m_items->setColumnWidth(0, 150);
    m_items->setColumnWidth(1, 60);
    m_items->setColumnWidth(2, 40);
    // The item's name takes the width the price and quantity leave.
    new ColumnFit(m_items, {ColumnKind::Free, ColumnKind::Value, ColumnKind::Value});
    m_items->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_items->setSelectionMode(QAbstractItemView::SingleSelection);
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_items->verticalHeader()->hide();
    layout->addWidget(m_items);

    auto *figures = new QHBoxLayout;
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(0);
    m_taxes = figureLabel("taxes", 12, this);
    m_orderTotal = figureLabel("orderTotal", 20, this);
    figures->addWidget(m_taxes);
    figures->addWidget(m_orderTotal);
    layout->addLayout(figures);
    layout->addStretch(5);
    layout->addWidget(createToolPanel(p_metrics.sidebarWidth));
}

// Three buttons share a row with four gaps of 5 pixels, hence the 20 taken off: a panel 290 wide
// gives buttons of 90 at x 5, 100 and 195, ending at 285. The rows at y 5 and 75, each 65 high,
// fill the height of 145 the same way.
QWidget *POSSidebar::createToolPanel(int p_width)
{
    auto *panel = named(new QWidget(this), "toolPanel");
    panel->setFixedSize(p_width, 145);
    const int width = (p_width - 20) / 3;
    // Each entry holds the address of a button member, so the loop below both builds the button
    // and sets the member the screen later connects. The tips are only marked for translation here
    // and translated in the loop.
    const struct
    {
        QPushButton **button;
        const char *name;
        const char *icon;
        const char *tip;
        int x;
        int y;
    } tools[] = {
        {&m_removeItem, "removeItem", "bad48.png", QT_TR_NOOP("Remove item"), 5, 5},
        {&m_changeQuantity, "changeQuantity", "qty.png", QT_TR_NOOP("Change item quantity"), width + 10, 5},
        {&m_viewDiscounts, "viewDiscounts", "discount48.png", QT_TR_NOOP("View discounts"), 2 * width + 15, 5},
        {&m_priceOverride, "priceOverride", "edit-price.png", QT_TR_NOOP("Price override"), 5, 75},
        {&m_lookup, "lookup", "find48.png", QT_TR_NOOP("PLU/Service Lookup"), width + 10, 75},
        {&m_checkout, "checkout", "order.png", QT_TR_NOOP("Checkout"), 2 * width + 15, 75},
    };
    for (const auto &tool : tools) {
        QPushButton *button = POSLook::iconButton(QString::fromLatin1(tool.icon), tool.name, panel);
        button->setToolTip(tr(tool.tip));
        button->setGeometry(tool.x, tool.y, width, 65);
        *tool.button = button;
    }
    return panel;
}

// Row n of the table is line n of the order, which the tools rely on. A null order empties the
// table and the labels.
void POSSidebar::showOrder(const Order *p_order, const Campaign &p_campaign)
{
    const int count = p_order ? int(p_order->getNumberOfItems()) : 0;
    m_items->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const OrderItem &line = *p_order->itemAt(uint(row));
        const QStringList cells{lineName(line), p_campaign.formatCurrency(line.getUnitAmount()),
                                line.getFormattedQuantity()};
        for (int column = 0; column < cells.size(); ++column) {
            // The table takes ownership of the cell and deletes the one it replaces, so refilling
            // leaks nothing.
            auto *cell = new QTableWidgetItem(cells.at(column));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_items->setItem(row, column, cell);
        }
    }
    // The last line becomes current after every refill, whatever was selected before: with three
    // lines, row 2.
    if (count > 0)
        m_items->setCurrentCell(count - 1, 0);
    if (!p_order) {
        m_taxes->clear();
        m_orderTotal->clear();
        m_orderLabel->clear();
        return;
    }
    // The totals read below depend on this, so it has to come first.
    p_order->recalculateAmounts();
    m_taxes->setText(tr("Tx: %1").arg(p_campaign.formatCurrency(p_order->getTotalTaxes())));
    m_orderTotal->setText(p_campaign.formatCurrency(p_order->getAmountWithTaxes()));
    showNumber(p_order, p_campaign);
}

void POSSidebar::showNumber(const Order *p_order, const Campaign &p_campaign)
{
    if (!p_order) {
        m_orderLabel->clear();
        return;
    }
    const Vendor *vendor = p_order->getVendor();
    const QString vendorName = vendor ? vendor->getFullName() : QString();
    // The sale is not in the campaign's lists until it is stored: its number is the one the
    // campaign gives then.
    const QString number = NextNumber::text(p_campaign, ObjectType::Order);
    // Both values go in by one arg() call, so a percent sign and digit inside the number is not
    // taken for the vendor's place.
    m_orderLabel->setText(number.isEmpty() ? tr("New Order\nVendor : %1").arg(vendorName)
                                           : tr("Order # %1\nVendor : %2").arg(number, vendorName));
}

// Gives -1 when no row is current, as in an empty table; callers have to allow for it.
int POSSidebar::currentRow() const
{
    return m_items->currentRow();
}
