#pragma once
#include "campaign/changesettlement.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** The words for what became of a change whose answer the loss of the connection to the
 *  campaign server cut off, once the server told it: each object named as the user knows
 *  it ("the order 115", "the customer Baker, Bea"), as the campaign holds it now (an order
 *  the server stored under another id than the one proposed goes by the one it has). A
 *  change the server cannot tell about is never said to be not stored. */
class SettlementText
{
    Q_DECLARE_TR_FUNCTIONS(SettlementText)

public:
    /** How the objects the change held are shown where the server cannot tell whether it
     *  is stored: one object's values as the campaign holds it now. */
    using Describer = std::function<QString(const KELVOR::CampaignObject &)>;

    /** The object of the type and id, named: "the customer Baker, Bea"; p_name (the name it
     *  had when the change was made) when the campaign no longer holds it. */
    static QString object(const KELVOR::Campaign &p_campaign, KELVOR::ObjectType p_type, quint32 p_id,
                          const QString &p_name);
    /** What the change did: "the addition of the order 115 and the addition of the payment
     *  7". */
    static QString change(const KELVOR::Campaign &p_campaign, const KELVOR::ChangeSettlement &p_settled);
    /** One sentence: the change is stored; is not stored, and why; or the server cannot
     *  tell, and why. */
    static QString outcome(const KELVOR::Campaign &p_campaign, const KELVOR::ChangeSettlement &p_settled);
    /** Where the server cannot tell: what the campaign holds now of each object the change
     *  modified or removed (described by p_describe), or that it holds it no longer; empty
     *  for a change that only added. */
    static QString held(const KELVOR::Campaign &p_campaign, const KELVOR::ChangeSettlement &p_settled,
                        const Describer &p_describe);
};
