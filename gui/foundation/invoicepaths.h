#pragma once
#include <QString>

/** The invoice reports of orders and deliveries: files of the reports folder named by the
 *  settings, the second series' beside the first series' ("orderinv.html" and
 *  "orderinv2.html"). */
namespace InvoicePaths {

/** The second series' file of a first-series setting: its last ".html" becomes "2.html"
 *  (a value without ".html" stays as it is). Only the setting's value changes, never the
 *  folder it is later put in. */
QString secondSeries(const QString &p_firstSeries);
/** The second order series' setting, or when it is empty the first series' turned as
 *  above. */
QString order2();
/** The second delivery series': the first series' setting turned as above. */
QString delivery2();
/** The file of the reports folder that the setting's value names. */
QString reportFile(const QString &p_setting);

} // namespace InvoicePaths
