/*
 * Shows how one product's actual and expected stock come about, as two tables side by side under a
 * caption. The constructor builds both tables once through makeTable(), which writes the labels of
 * kDetailRows and leaves the figure cells empty; show() then fills those cells for a product.
 * Labels and figures meet by row number alone, so kDetailRows and the two arrays in show() have to
 * keep the same order. holdCaptions() measures the product names as they are when it is called.
 */
#include "catalogue/inventorydetails.h"

#include "catalogue/cataloguecells.h"

#include "foundation/elidedlabel.h"
#include "foundation/programfont.h"
#include "foundation/textroom.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/product.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace KELVOR;

namespace {

// Sizes the labels, both figure arrays and the table rows together. An array listing fewer figures
// than this would still compile, with default figures in its last rows.
constexpr int kRows = 9;

/** One row of a detail table: its label (the prefix stays untranslated) and the figure. */
struct DetailRow
{
    const char *prefix;
    const char *current;
    const char *expected;
};

// Rows 0 to 4 read as one sum, rows 5 to 8 as another: 10 beginning + 5 received + 2 adjusted - 4
// delivered = 13 actual, then 24 sold - 2 adjusted - 5 received = 17 required. The macro only
// marks the texts for translation; makeTable() looks them up with tr(), under the same class name
// as context.
const DetailRow kDetailRows[kRows] = {
    {"", QT_TRANSLATE_NOOP("InventoryDetails", "Beginning Stock"), QT_TRANSLATE_NOOP("InventoryDetails", "Beginning Stock")},
    {"+ ", QT_TRANSLATE_NOOP("InventoryDetails", "Received Stock"), QT_TRANSLATE_NOOP("InventoryDetails", "Ordered Stock")},
    {"+ ", QT_TRANSLATE_NOOP("InventoryDetails", "Adjustments"), QT_TRANSLATE_NOOP("InventoryDetails", "Adjustments")},
    {"- ", QT_TRANSLATE_NOOP("InventoryDetails", "Delivered Stock"), QT_TRANSLATE_NOOP("InventoryDetails", "Sold Stock")},
    {"= ", QT_TRANSLATE_NOOP("InventoryDetails", "Actual Stock"), QT_TRANSLATE_NOOP("InventoryDetails", "Expected Stock")},
    {"", QT_TRANSLATE_NOOP("InventoryDetails", "Sold Stock"), QT_TRANSLATE_NOOP("InventoryDetails", "Sold Stock")},
    {"- ", QT_TRANSLATE_NOOP("InventoryDetails", "Adjustments"), QT_TRANSLATE_NOOP("InventoryDetails", "Adjustments")},
    {"- ", QT_TRANSLATE_NOOP("InventoryDetails", "Received Stock"), QT_TRANSLATE_NOOP("InventoryDetails", "Ordered Stock")},
    {"= ", QT_TRANSLATE_NOOP("InventoryDetails", "Actual Required Stock"),
     QT_TRANSLATE_NOOP("InventoryDetails", "Expected Required Stock")},
};

struct Figure
{
    Quantity quantity;
    Amount value;
};

} // namespace

InventoryDetails::InventoryDetails(QWidget *p_parent) : QGroupBox(p_parent)
{
    setObjectName(QStringLiteral("m_details"));
    auto *grid = new QGridLayout(this);
    // A long name shortens rather than widen the page past its screen.
    m_caption = new ElidedLabel(this);
    m_caption->setObjectName(QStringLiteral("m_caption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setFont(ProgramFont::sized(font(), ProgramFont::UsualPointSize, true));
    grid->addWidget(m_caption, 0, 0, 1, 2);
    auto *current = new QGroupBox(tr("Current"), this);
    auto *expected = new QGroupBox(tr("Expected"), this);
    m_current = makeTable(current, "m_currentTable", false);
    m_expected = makeTable(expected, "m_expectedTable", true);
    grid->addWidget(current, 1, 0);
    grid->addWidget(expected, 1, 1);
}

QTableWidget *InventoryDetails::makeTable(QGroupBox *p_box, const char *p_name, bool p_expected)
{
    auto *table = new QTableWidget(kRows, 3, p_box);
    table->setObjectName(QString::fromLatin1(p_name));
    CatalogueCells::setUpList(table, {QString(), tr("QTY"), tr("Value")}, {}, 0);
    table->setAlternatingRowColors(false);
    for (int row = 0; row < kRows; ++row) {
        const DetailRow &labels = kDetailRows[row];
        const QString text = QString::fromLatin1(labels.prefix) + tr(p_expected ? labels.expected : labels.current);
        // The prefix alone decides what is a total: rows 4 and 8 carry "= " and become bold.
        const bool total = QString::fromLatin1(labels.prefix) == QStringLiteral("= ");
        table->setItem(row, 0, total ? CatalogueCells::bold(table, text) : CatalogueCells::text(text));
        for (int column = 1; column < 3; ++column) {
            const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
            // The cells get their items here, though empty, because show() calls setText() on
            // item() without a null check. Rewriting only the text also keeps alignment and
            // weight.
            table->setItem(row, column, total ? CatalogueCells::bold(table, QString(), right) : CatalogueCells::text(QString(), right));
        }
    }
    (new QVBoxLayout(p_box))->addWidget(table);
    return table;
}

QString InventoryDetails::captionOf(const Product &p_product)
{
    // Name "Bread" with id "12" gives "Product : 12 - Bread". Both arguments go in with one arg()
    // call, so a "%1" inside a name is not replaced in its turn.
    return tr("Product : %2 - %1").arg(p_product.getName(), p_product.getFormattedId());
}

void InventoryDetails::holdCaptions(const Campaign &p_campaign)
{
    // The caption names the product chosen: it keeps the room of the widest, as far as half
    // the screen, so that choosing another moves nothing.
    QStringList captions;
    for (unsigned int i = 0; i < p_campaign.getNumberOfProducts(ActivityFilter::All); ++i) {
        if (const Product *product = p_campaign.getProduct(i, TypeID::ByPosition))
            captions << captionOf(*product);
    }
    TextRoom::reserve(*m_caption, captions, screen()->availableGeometry().width() / 2);
}

// This overload hides QWidget::show() by name: to make the box itself visible, use
// setVisible(true).
void InventoryDetails::show(const Product &p_product, const Campaign &p_campaign)
{
    m_caption->setText(captionOf(p_product), p_product.getName());
    // The one value worked out here: quantity times base price, so 10 pieces at 2.50 give 25.00.
    // The other values, totals included, come from the product's getters and are not summed from
    // the rows.
    const Figure beginning{p_product.getStockAtBeginOfPeriod(),
                           Amount(p_product.getStockAtBeginOfPeriod()) * p_product.getBasePrice()};
    const Figure adjustments{p_product.getTotalAdjustments(), p_product.getTotalAdjustmentsValue()};
    const Figure sold{p_product.getTimesSold(), p_product.getSoldStockValue()};
    const Figure received{p_product.getReceivedStock(), p_product.getReceivedStockValue()};
    const Figure ordered{p_product.getTotalOrdered(), p_product.getTotalOrderedValue()};
    const Figure current[kRows] = {
        beginning, received, adjustments, {p_product.getDeliveredStock(), p_product.getDeliveredStockValue()},
        {p_product.getActualStock(), p_product.getActualStockValue()}, sold, adjustments, received,
        {p_product.getActualRequiredStock(), p_product.getActualRequiredStockValue()}};
    // Same rows as above, with ordered in place of received and sold in place of delivered.
    const Figure expected[kRows] = {
        beginning, ordered, adjustments, sold, {p_product.getExpectedStock(), p_product.getExpectedStockValue()}, sold,
        adjustments, ordered, {p_product.getExpectedRequiredStock(), p_product.getExpectedRequiredStockValue()}};
    const Unit *unit = p_product.getUnit();
    const auto write = [&](QTableWidget *p_table, const Figure *p_figures) {
        for (int row = 0; row < kRows; ++row) {
            const Quantity quantity = p_figures[row].quantity;
            // A product without a unit shows the bare number.
            p_table->item(row, 1)->setText(unit ? unit->formatQuantity(quantity) : quantity.toString());
            p_table->item(row, 2)->setText(p_campaign.formatCurrency(p_figures[row].value));
        }
    };
    write(m_current, current);
    write(m_expected, expected);
}
