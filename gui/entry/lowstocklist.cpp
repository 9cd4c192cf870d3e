/*
 * Builds the low-stock table as plain text by walking the campaign's products once and formatting
 * each one that qualifies.
 */
#include "entry/lowstocklist.h"

#include "foundation/logging.h"

#include "campaign/campaign.h"
#include "campaign/decimaltext.h"
#include "campaign/quantity.h"
#include "catalogue/product.h"

#include <QCoreApplication>

using namespace KELVOR;

namespace LowStockList {

QString stockText(const Quantity &p_stock)
{
    // The count is in ten-thousandths: 120000 divides evenly and gives "12", while 25000 leaves
    // 5000 and gives "2.5000".
    const bool whole = p_stock.count() % 10000 == 0;
    return DecimalText().write(p_stock.count(), whole ? 0 : 4);
}

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DialogCheckProduct)
};

} // namespace

QStringList headings()
{
    return {Text::tr("N°"), Text::tr("Qté"), Text::tr("Code"), Text::tr("Désignation")};
}

QList<QStringList> rows(const Campaign &p_campaign)
{
    QList<QStringList> listed;
    // Counts inactive products too, because the index is a position; counting active ones alone
    // could end the loop too early.
    for (uint i = 0; i < p_campaign.getNumberOfProducts(ActivityFilter::All); ++i) {
        const Product *product = p_campaign.getProduct(i, TypeID::ByPosition);
        // Stock equal to the security stock is listed: 5 against 5 qualifies, 5.0001 does not.
        if (!product || !product->isActive() || product->getActualStock() > product->getSecurityStock())
            continue;
        qCDebug(lcEntry) << "ActualStock() " << product->getActualStock().toDouble() << "   SecurityStock()"
                         << product->getSecurityStock().toDouble();
        listed << QStringList{QString::number(listed.size() + 1), stockText(product->getActualStock()),
                              product->getFormattedId(), product->getName()};
    }
    return listed;
}

} // namespace LowStockList
