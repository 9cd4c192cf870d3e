#pragma once
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

#include <QSignalSpy>
#include <QTest>

namespace KelvorTest {

/** Saving p_object in its file campaign p_campaign writes no row (false), yet marks the
 *  campaign modified and announces the change once, as an object of type p_type. */
inline void checkSaveInFileCampaign(KELVOR::Campaign &p_campaign,
                                    const KELVOR::CampaignObject &p_object,
                                    KELVOR::ObjectType p_type)
{
    p_campaign.resetModifiedState();
    QSignalSpy modified(&p_campaign, &KELVOR::Campaign::objectModified);
    QVERIFY(!p_object.save());
    QVERIFY(p_campaign.isModified());
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.first().first().value<KELVOR::ObjectType>(), p_type);
}

} // namespace KelvorTest
