#pragma once
#include "campaign/enumerations.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace KELVOR {
class Campaign;
}

namespace KelvorTest {

/** What a campaign holds, in a form two campaigns are compared by: the stream record of
 *  its settings, and the stream record of every object, by type and id (so the order of
 *  the lists, which storages may choose, does not count). Two campaigns whose records are
 *  equal hold the same objects with the same fields. */
class CampaignRecords
{
public:
    /** The records of the campaign's settings and of its objects of the given types. */
    static CampaignRecords of(const KELVOR::Campaign &p_campaign, const QList<KELVOR::ObjectType> &p_types);
    /** Every object type of a campaign but the currency, which the settings hold. */
    static QList<KELVOR::ObjectType> allTypes();

    /** The first record that differs from the other campaign's, named ("settings",
     *  "Customer 12", ...) with both records in hex; empty when they are equal. */
    QString firstDifference(const CampaignRecords &p_other) const;

    int objectCount() const { return int(m_records.size()) - 1; }

private:
    QMap<QString, QByteArray> m_records;
};

} // namespace KelvorTest
