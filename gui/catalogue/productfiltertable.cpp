/*
 * Keeps a table of active products in step with a filter field. Each text change refills the table
 * and, in parallel, a list of product ids, so that row k always stands for id k. Reading the
 * current product goes from row to id to campaign, while selecting goes from id to row. Nothing is
 * listed until the first fill, which the constructor leaves to the caller or to the filter's
 * signal.
 */
#include "catalogue/productfiltertable.h"

#include "catalogue/cataloguecells.h"

#include "foundation/columnfit.h"
#include "foundation/frmlookup.h"

#include "campaign/campaign.h"
#include "catalogue/product.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

using namespace KELVOR;

ProductFilterTable::ProductFilterTable(QTableWidget *p_table, QLineEdit *p_filter, Columns p_columns,
                                       Campaign *p_campaign)
    : QObject(p_table), m_table(p_table), m_filter(p_filter), m_columns(p_columns), m_campaign(p_campaign)
{
    CatalogueCells::setUpList(m_table);
    ColumnFit::withFreeColumn(m_table, 1)->askWidthForAllColumns();
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &p_text) { fill(p_text); });
}

void ProductFilterTable::fill(const QString &p_filter)
{
    // Emptied together with the rows below; an id left over would make a row answer for the wrong
    // product.
    m_ids.clear();
    const bool prices = m_columns == Columns::WithPrices;
    QStringList headers{tr("SKU"), tr("Name")};
    if (prices)
        headers << tr("Cost") << tr("Rec. Price");
    m_table->clear();
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(0);
    // Counted with inactive products included, because the loop walks positions and drops the
    // inactive ones itself.
    const unsigned int count = m_campaign->getNumberOfProducts(ActivityFilter::All);
    for (unsigned int i = 0; i < count; ++i) {
        const Product *product = m_campaign->getProduct(i, TypeID::ByPosition);
        if (!product || !product->isActive())
            continue;
        // Each string contains the empty string, so an empty filter lists the active products in
        // full.
        if (!product->getName().contains(p_filter, Qt::CaseInsensitive)
            && !product->getFormattedId().contains(p_filter, Qt::CaseInsensitive))
            continue;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, CatalogueCells::bold(m_table, product->getFormattedId()));
        m_table->setItem(row, 1, CatalogueCells::text(product->getName()));
        if (prices) {
            m_table->setItem(row, 2, CatalogueCells::text(m_campaign->formatCurrency(product->getBasePrice())));
            m_table->setItem(row, 3, CatalogueCells::text(m_campaign->formatCurrency(product->getPriceSold())));
        }
        m_ids.append(product->getId());
    }
    m_table->resizeColumnsToContents();
}

Product *ProductFilterTable::currentProduct() const
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_ids.size())
        return nullptr;
    return m_campaign->getProduct(m_ids.at(row), TypeID::ById);
}

bool ProductFilterTable::select(quint32 p_productId)
{
    // Gives -1 for an id not listed, as when the filter hides the product, and the current row
    // then stays.
    const qsizetype row = m_ids.indexOf(p_productId);
    if (row < 0)
        return false;
    m_table->setCurrentCell(int(row), 0);
    return true;
}

void ProductFilterTable::find(QWidget *p_parent)
{
    const CampaignObject *chosen = lookupObject(ObjectType::Product, m_campaign, p_parent, 0, 1, nullptr, true);
    const quint32 chosenId = chosen ? chosen->getId() : 0;
    // Filled directly, since clearing a field that is already empty sends no signal, and a product
    // made during the lookup must be listed before it can be selected.
    fill();
    {
        // The list is whole already; emptying the field must not fill it a second time.
        const QSignalBlocker quiet(m_filter);
        m_filter->clear();
    }
    if (chosen)
        select(chosenId);
}
