#pragma once
#include <QString>
#include <QStringList>

namespace KELVOR {
class Campaign;
}

/** The texts of the statistics window's six tabs (General, Customers, Vendors, PLUs,
 *  Orders, Deliveries), rich text made once from the campaign: a heading, then lines of a
 *  label and a bold value. A tab whose count is 0 shows only its sentence, and none of its
 *  best, worst or average figures is computed. Values from the campaign are escaped; a
 *  ratio or average whose denominator is 0 shows "NA". */
class StatsPages
{
public:
    enum Tab { General, Customers, Vendors, PLUs, Orders, Deliveries, TabCount };

    /** One text per tab, in tab order. */
    static QStringList make(const KELVOR::Campaign &p_campaign);
};
