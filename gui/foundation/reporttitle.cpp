/*
 * Returns a report's name unchanged, or set into a translated pattern when its `multiple` flag is
 * on and its object type has series 2.
 */
#include "foundation/reporttitle.h"

#include "foundation/objecttypes.h"
#include "reports/reportinfos.h"

#include <QCoreApplication>

namespace ReportTitle {

QString of(const KELVOR::ReportInfos &p_infos)
{
    if (!p_infos.multiple || ObjectTypes::of(p_infos.objectType).series != 2)
        return p_infos.name;
    return QCoreApplication::translate("ReportTitle", "%1 (second series)").arg(p_infos.name);
}

} // namespace ReportTitle
