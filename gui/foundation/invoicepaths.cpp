/*
 * Works out report file paths from settings; a second-series path is derived from the first series
 * unless an order path of its own is set.
 */
#include "foundation/invoicepaths.h"

#include "foundation/installpaths.h"
#include "foundation/settingkeys.h"

namespace InvoicePaths {

QString secondSeries(const QString &p_firstSeries)
{
    const QString html = QStringLiteral(".html");
    // "order.html" becomes "order2.html"; without ".html" both series share one path. Only the
    // last occurrence is replaced.
    const qsizetype at = p_firstSeries.lastIndexOf(html);
    if (at < 0)
        return p_firstSeries;
    QString path = p_firstSeries;
    return path.replace(at, html.size(), QStringLiteral("2.html"));
}

QString order2()
{
    const QString own = SettingKeys::Order2InvoicePath.value();
    return own.isEmpty() ? secondSeries(SettingKeys::OrderInvoicePath.value()) : own;
}

QString delivery2()
{
    return secondSeries(SettingKeys::DeliveryInvoicePath.value());
}

QString reportFile(const QString &p_setting)
{
    return InstallPaths::shareFolder() + QStringLiteral("Reports/") + p_setting;
}

} // namespace InvoicePaths
