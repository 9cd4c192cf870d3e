#include "entry/lowstocklist.h"

#include "foundation/logging.h"

#include "campaign/campaign.h"
#include "campaign/decimaltext.h"
#include "campaign/quantity.h"
#include "catalogue/product.h"

using namespace KELVOR;

namespace LowStockList {

QString stockText(const Quantity &p_stock)
{
    const bool whole = p_stock.count() % 10000 == 0;
    return DecimalText().write(p_stock.count(), whole ? 0 : 4);
}

QStringList lines(const Campaign &p_campaign)
{
    QStringList listed;
    for (uint i = 0; i < p_campaign.getNumberOfProducts(ActivityFilter::All); ++i) {
        const Product *product = p_campaign.getProduct(i, TypeID::ByPosition);
        if (!product || !product->isActive() || product->getActualStock() > product->getSecurityStock())
            continue;
        qCDebug(lcEntry) << "ActualStock() " << product->getActualStock().toDouble() << "   SecurityStock()"
                         << product->getSecurityStock().toDouble();
        listed << QStringLiteral("%1-\t%2\t%3\t%4")
                      .arg(listed.size() + 1)
                      .arg(stockText(product->getActualStock()), product->getFormattedId(), product->getName());
    }
    if (listed.isEmpty())
        return {};
    return QStringList{QStringLiteral("N°-\tQté\t\tCode\t\tDésignation"),
                       QString(82, QLatin1Char('-'))}
           + listed;
}

} // namespace LowStockList
