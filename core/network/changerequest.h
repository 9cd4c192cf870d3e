#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "network/salepayments.h"
#include "network/sessionrights.h"
#include "network/settledchanges.h"
#include "network/sharingprotocol.h"
#include "people/uniquevalues.h"

#include <QByteArray>
#include <QList>

#include <memory>

class QDataStream;

namespace KELVOR {

class CampaignObject;
class Order;
class SharedCampaign;

/** Turns a change a client asks for (400, or one of 350 to 361 alone from an older client)
 *  into what the server does with it: checks each part against the login's rights and the
 *  campaign, gives an added object an id the server never gave before (GivenIds), finds
 *  modified and removed objects by their id (an id whose object was removed names no
 *  other), keeps stored password digests, allocates an added payment to the sales it pays
 *  (SalePayments), and writes the record the campaign commits (one for the whole change),
 *  the answer and the frames the other clients receive. */
class KELVOR2_EXPORT ChangeRequest
{
public:
    /** One part: one object or setting changed. */
    struct Resolution
    {
        SharingCommand command{};
        VAQNetworkError error = VAQNetworkError::NoError;
        /** What the login's rights made of it; its reason trails a refusal of the rights,
         *  or of the campaign's rules (SharedCampaign::refusedByRules). */
        SessionRights::Verdict verdict;
        /** After a refusal whose reason names a number (the invoice number taken): that
         *  number, which trails the reason. */
        quint32 named = 0;
        /** After a refusal whose reason names a text (the code or login taken): that text. */
        QString namedValue;
        /** The values the program gives once that the part takes (UniqueValues): the parts
         *  after it in the same change may not take them too. */
        QList<UniqueValues::Value> claims;
        /** The body (command and arguments) the campaign applies. */
        QByteArray record;
        /** The body forwarded to the other clients once the record is committed; an
         *  object's new revision follows it (forwardFrame). */
        QByteArray forward;
        /** After a refusal: the frame that gives the sender the server's state back. */
        QByteArray correction;
        /** The object changed, added (its id is the one the server gave) or removed. */
        ObjectType type = ObjectType::Customer;
        quint32 objectId = 0;
        /** The order an addition made, for a payment of the same change to pay. */
        std::shared_ptr<const Order> sale;

        /** Once committed: the frame the other clients receive, a modified or added
         *  object's revision after the object. */
        QByteArray forwardFrame(const SharedCampaign &p_campaign) const;
    };

    /** An id the server set aside for one connection: told with the answer to its
     *  addition that kept the id it proposed (a till's sale), or with the refusal of one
     *  for want of the next id. Its next such addition under that id is taken whatever the
     *  other clients added meanwhile, so that tills selling at once each land their sale at
     *  the first sending instead of taking the next id from each other. */
    struct HeldId
    {
        ObjectType type = ObjectType::Customer;
        quint32 id = 0;
    };

    /** A whole change, of one part or several, applied together or not at all. */
    struct Change
    {
        ChangeId id;
        QList<Resolution> parts;
        /** The first refusal, with the reason the rights gave; NoError when every part passed. */
        VAQNetworkError error = VAQNetworkError::NoError;
        RefusalReason reason = RefusalReason::None;
        /** After IdNotNext: the id the server gives next to the object refused, and its type. */
        quint32 nextId = 0;
        ObjectType nextType = ObjectType::Customer;
        /** Sent as one of 350 to 361 alone (an older client): answered as such. */
        bool alone = false;
        /** Its first part is an addition that keeps the id its client proposed (a till's
         *  sale), of that type. */
        bool keepsId = false;
        ObjectType keptType = ObjectType::Customer;

        bool accepted() const { return error == VAQNetworkError::NoError; }
        /** The record the campaign commits (400). */
        QByteArray record(const SharedCampaign &p_campaign) const;
        /** The payments it allocates to sales. */
        QList<SalePayments::Allocation> allocations() const;
        /** What each part did. */
        SettledChanges::Outcome outcome() const;
        /** Once committed: the sender's answer, with the id set aside for its next
         *  addition of keptType when there is one (p_heldNext). */
        QByteArray answerFrame(const SharedCampaign &p_campaign, quint32 p_heldNext = 0) const;
        /** After a refusal: the sender's answer, then the frames that give it the server's
         *  state back. */
        QByteArray refusalFrames() const;
        /** Once committed: the frames the other clients receive, one per part. */
        QByteArray forwardFrames(const SharedCampaign &p_campaign) const;
    };

    /** A change of 400: p_in stands after its campaign name. p_held is the id set aside
     *  for the sender, if any. */
    static Change resolveChange(QDataStream &p_in, const SharedCampaign &p_campaign, const SessionRights &p_rights,
                                const HeldId &p_held);
    /** One of 350 to 361 sent alone; p_body is its frame body and p_in stands after its
     *  campaign name. */
    static Change resolveAlone(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in,
                               const SharedCampaign &p_campaign, const SessionRights &p_rights);
    /** The acceptance of a change applied before, as it was: the ids it gave, the objects'
     *  revisions now. */
    static QByteArray answerFrame(const SettledChanges::Outcome &p_outcome, const SharedCampaign &p_campaign,
                                  quint32 p_heldNext = 0);
    /** After the campaign refused to commit a resolved record: the frame that gives the
     *  sender the server's state back, or nothing when the sender changed nothing yet. */
    static QByteArray takeBack(const Change &p_change, const SharedCampaign &p_campaign);

private:
    /** One part, the campaign as it is and the additions of the change's earlier parts
     *  given: p_sale is the order an earlier part added, p_claimed the unique values they
     *  take. */
    static Resolution resolve(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in,
                              const SharedCampaign &p_campaign, const SessionRights &p_rights,
                              const Order *p_sale, bool p_keepId, const HeldId &p_held, quint32 *p_nextId,
                              const QList<UniqueValues::Value> &p_claimed = {});
    static Resolution resolveSettings(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in,
                                      const SharedCampaign &p_campaign, const SessionRights &p_rights);
    static Resolution resolveObject(SharingCommand p_command, QDataStream &p_in, const SharedCampaign &p_campaign,
                                    const SessionRights &p_rights, const Order *p_sale, bool p_keepId,
                                    const HeldId &p_held, quint32 *p_nextId,
                                    const QList<UniqueValues::Value> &p_claimed);
    /** The frame that gives the sender the server's state of what the record would have
     *  changed; empty for an addition or a removal. */
    static QByteArray takeBackPart(const QByteArray &p_record, const SharedCampaign &p_campaign);
};

} // namespace KELVOR
