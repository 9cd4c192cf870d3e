#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "network/sessionrights.h"
#include "network/sharingprotocol.h"

#include <QByteArray>

class QDataStream;

namespace KELVOR {

class SharedCampaign;

/** Turns a change a client asks for (350 to 361) into what the server does with it: checks
 *  it against the login's rights and the campaign, gives an added object an id the server
 *  never gave before (GivenIds), finds modified and removed objects by their id (an id
 *  whose object was removed names no other), keeps stored password digests, and writes
 *  the record the campaign commits and the frame the other clients receive. */
class KELVOR2_EXPORT ChangeRequest
{
public:
    struct Resolution
    {
        SharingCommand command{};
        VAQNetworkError error = VAQNetworkError::NoError;
        /** What the login's rights made of it (SessionRights::committed takes it once the
         *  change is stored); its reason trails a refusal of the rights. */
        SessionRights::Verdict verdict;
        /** The body (command and arguments) the campaign commits. */
        QByteArray record;
        /** The body forwarded to the other clients once the record is committed; an
         *  object's new revision follows it (forwardFrame). */
        QByteArray forward;
        /** After a refusal: the frame that gives the sender the server's state back. */
        QByteArray correction;
        /** The object changed, added (its id is the one the server gave) or removed. */
        ObjectType type = ObjectType::Customer;
        quint32 objectId = 0;

        /** Once committed: the frame the other clients receive, a modified or added
         *  object's revision after the object. */
        QByteArray forwardFrame(const SharedCampaign &p_campaign) const;
        /** Once committed: the sender's answer, with an added object's id, and the new
         *  revision of a modified or added object. */
        QByteArray answerFrame(const SharedCampaign &p_campaign) const;
    };

    /** p_body is the request's frame body; p_in stands after its campaign name. */
    static Resolution resolve(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in,
                              const SharedCampaign &p_campaign, const SessionRights &p_rights);
    /** After the campaign refused to commit a resolved record: the frame that gives the
     *  sender the server's state back, or nothing when the sender changed nothing yet. */
    static QByteArray takeBack(const QByteArray &p_record, const SharedCampaign &p_campaign);

private:
    static Resolution resolveSettings(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in,
                                      const SharedCampaign &p_campaign, const SessionRights &p_rights);
    static Resolution resolveObject(SharingCommand p_command, QDataStream &p_in, const SharedCampaign &p_campaign,
                                    const SessionRights &p_rights);
};

} // namespace KELVOR
