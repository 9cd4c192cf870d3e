#pragma once
#include <QString>

namespace KELVOR {
struct ReportInfos;
}

/** How the program names a report in its menus, lists and tabs. */
namespace ReportTitle {

/** The report's own name; for a report about orders or deliveries of the second series
 *  (the object type its description names), the series after it: "Invoice (second
 *  series)", so that the two series' reports of one name are told apart. */
QString of(const KELVOR::ReportInfos &p_infos);

} // namespace ReportTitle
