/*
 * Decides whether a change sent by a client may enter the shared campaign, and builds the frames
 * that follow from the decision. A lone message comes in through resolveAlone() and a group of
 * parts through resolveChange(); both pass each message to resolve(), which hands it to
 * resolveSettings() or resolveObject(). The Resolution that comes back holds either an error, at
 * times with a correction for the sender, or the record to apply and the bytes to forward. The
 * campaign is taken as const, so applying the change is left to the caller. Revisions are looked
 * up when a frame is built, so acceptance and forward frames reflect the campaign at that moment.
 */
#include "network/changerequest.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignobject.h"
#include "campaign/unit.h"
#include "network/logindigests.h"
#include "network/sessionrights.h"
#include "network/settingschange.h"
#include "network/sharedcampaign.h"
#include "people/order.h"

#include <QDataStream>
#include <memory>
#include <optional>

namespace KELVOR {

namespace {

/** The body of a 350 or 351 of the object as clients receive it: password texts empty. */
QByteArray objectBody(SharingCommand p_command, const QString &p_name, ObjectType p_type, qint32 p_position,
                      const CampaignObject *p_object)
{
    return SharingProtocol::body(p_command, [&](QDataStream &p_out) {
        p_out << p_name << qint32(p_type);
        // An addition has no position field, just as resolveObject() reads none for it.
        if (p_command != SharingCommand::ObjectAdded)
            p_out << p_position;
        LoginDigests::writeBlanked(p_out, p_type, p_object);
    });
}

QByteArray withRevision(QByteArray p_body, quint64 p_revision)
{
    // Append mode writes behind the existing bytes. The body is a copy, so a Resolution's forward
    // bytes stay without revision and can be framed again later.
    QDataStream out(&p_body, QIODevice::Append);
    SharingProtocol::prepare(out);
    out << p_revision;
    return p_body;
}

/** The 350 that gives a client the server's state of the stored object, with its revision. */
QByteArray correctionFrame(const SharedCampaign &p_campaign, ObjectType p_type, const CampaignObject *p_stored)
{
    // The stored object must belong to this container, since its position is looked up there.
    const qint32 position = qint32(p_campaign.container().positionOf(p_type, p_stored));
    return SharingProtocol::withSizeField(
        withRevision(objectBody(SharingCommand::ObjectModified, p_campaign.name(), p_type, position, p_stored),
                     p_campaign.revisions().of(p_type, p_stored->getId())));
}

/** A revision trails the request: when there is one, it must be the stored object's. */
bool startedFromStored(const std::optional<quint64> &p_base, const SharedCampaign &p_campaign, ObjectType p_type,
                       quint32 p_id)
{
    // A request based on revision 7 fails when the stored object is at 9; one without a revision
    // passes.
    return !p_base || *p_base == p_campaign.revisions().of(p_type, p_id);
}

/** A settings frame with the value the server holds. */
QByteArray settingsFrame(SharingCommand p_command, const SharedCampaign &p_campaign)
{
    return SharingProtocol::frame(p_command, [&](QDataStream &p_out) {
        p_out << p_campaign.name();
        SettingsChange::writeCurrent(p_out, p_command, p_campaign.container());
    });
}

/** Built-in units are every container's own: no client changes them. */
bool builtIn(ObjectType p_type, quint32 p_id)
{
    // The built-in units take the ids from FirstDefaultUnitId upwards.
    return p_type == ObjectType::Unit && p_id >= Unit::FirstDefaultUnitId;
}

} // namespace

namespace {

/** More parts than a till's sale and its payment take, with room to spare. */
constexpr qint32 MaxParts = 16;

bool changesAnObject(SharingCommand p_command)
{
    return p_command == SharingCommand::ObjectModified || p_command == SharingCommand::ObjectAdded
           || p_command == SharingCommand::ObjectRemoved;
}

} // namespace

ChangeRequest::Resolution ChangeRequest::resolve(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in,
                                                 const SharedCampaign &p_campaign, const SessionRights &p_rights,
                                                 const Order *p_sale, bool p_keepId, const HeldId &p_held,
                                                 quint32 *p_nextId, const QList<UniqueValues::Value> &p_claimed)
{
    Resolution resolution;
    if (SettingsChange::carries(p_command))
        resolution = resolveSettings(p_command, p_body, p_in, p_campaign, p_rights);
    else if (changesAnObject(p_command))
        resolution = resolveObject(p_command, p_in, p_campaign, p_rights, p_sale, p_keepId, p_held, p_nextId,
                                   p_claimed);
    else
        resolution.error = VAQNetworkError::OperationRefused;
    // Set after the branches, because each resolver returns a fresh Resolution that would
    // overwrite it.
    resolution.command = p_command;
    return resolution;
}

ChangeRequest::Change ChangeRequest::resolveAlone(SharingCommand p_command, const QByteArray &p_body, QDataStream &p_in,
                                                  const SharedCampaign &p_campaign, const SessionRights &p_rights)
{
    Change change;
    change.alone = true;
    // A lone message has no earlier sale, no held id and no KeepId flag, so an addition gets the
    // server's next id whatever id it brought.
    change.parts.append(resolve(p_command, p_body, p_in, p_campaign, p_rights, nullptr, false, {}, nullptr));
    change.error = change.parts.first().error;
    change.reason = change.parts.first().verdict.reason;
    return change;
}

ChangeRequest::Change ChangeRequest::resolveChange(QDataStream &p_in, const SharedCampaign &p_campaign,
                                                   const SessionRights &p_rights, const HeldId &p_held)
{
    Change change;
    const auto refused = [&](VAQNetworkError p_error) {
        change.error = p_error;
        return change;
    };
    qint32 count = -1;
    p_in >> change.id >> count;
    // From 1 to 16 parts are taken; 0 or 17 refuses the whole change.
    if (p_in.status() != QDataStream::Ok || count < 1 || count > MaxParts)
        return refused(VAQNetworkError::OperationRefused);
    QList<std::pair<QByteArray, quint8>> parts;
    // All parts are read before the first is judged, so a cut message is refused with no parts
    // resolved and no correction to send.
    for (qint32 i = 0; i < count && p_in.status() == QDataStream::Ok; ++i) {
        QByteArray body;
        quint8 flags = 0;
        p_in >> body >> flags;
        parts.append({body, flags});
    }
    if (p_in.status() != QDataStream::Ok)
        return refused(VAQNetworkError::OperationRefused);

    // Several parts are additions of as many types: applying them cannot fail half-way,
    // and each takes the id the server gives next to its type.
    QList<qint32> addedTypes;
    const Order *sale = nullptr;
    // Values that earlier parts of this change would take. They are not in the campaign yet, so
    // the rules could not find a clash with them there.
    QList<UniqueValues::Value> claimed;
    for (const auto &[body, flags] : std::as_const(parts)) {
        QDataStream in(body);
        const SharingCommand command = SharingProtocol::readCommand(in);
        QString name;
        in >> name;
        if (in.status() != QDataStream::Ok || name != p_campaign.name())
            return refused(VAQNetworkError::CampaignNotFound);
        // Nothing is applied between parts, so two additions of one type would both be offered the
        // same next id, say 120. A single part may be any command that resolve() knows.
        if (count > 1) {
            qint32 type = -1;
            // A second stream looks ahead at the type, so that the first stays just behind the
            // name, where resolve() starts reading.
            QDataStream peek(body);
            SharingProtocol::readCommand(peek);
            peek >> name >> type;
            if (command != SharingCommand::ObjectAdded || addedTypes.contains(type))
                return refused(VAQNetworkError::OperationRefused);
            addedTypes.append(type);
        }
        Resolution part = resolve(command, body, in, p_campaign, p_rights, sale,
                                  (flags & quint8(PartFlag::KeepId)) != 0, p_held, &change.nextId, claimed);
        // The list is still empty only for the first part, so just that part can mark the change
        // as keeping its id.
        if (change.parts.isEmpty() && (flags & quint8(PartFlag::KeepId)) != 0) {
            change.keepsId = true;
            change.keptType = part.type;
        }
        // The shared pointer in the part keeps the order alive after the part is moved into the
        // list, so this pointer stays valid for the parts that follow.
        if (part.sale)
            sale = part.sale.get();
        claimed += part.claims;
        if (part.error == VAQNetworkError::IdNotNext)
            change.nextType = part.type;
        change.error = part.error;
        change.reason = part.verdict.reason;
        // Appended even when refused: refusalFrames() takes the named value and the correction
        // from the last part. Earlier parts may have been accepted, but the error applies to the
        // change as a whole.
        change.parts.append(std::move(part));
        if (!change.accepted())
            return change;
    }
    return change;
}

QByteArray ChangeRequest::Resolution::forwardFrame(const SharedCampaign &p_campaign) const
{
    // Settings and removals are forwarded without a revision.
    if (command != SharingCommand::ObjectModified && command != SharingCommand::ObjectAdded)
        return SharingProtocol::withSizeField(forward);
    return SharingProtocol::withSizeField(withRevision(forward, p_campaign.revisions().of(type, objectId)));
}

namespace {

/** What a 100 answering one part carries: the id given to an added object, the revision of
 *  an added or modified one. */
void writeAcceptance(QDataStream &p_out, SharingCommand p_command, ObjectType p_type, quint32 p_id,
                     const SharedCampaign &p_campaign)
{
    // An addition is answered with 12 bytes, a 4-byte id and an 8-byte revision; a modification
    // with the 8 bytes of the revision; other commands with none.
    if (p_command == SharingCommand::ObjectAdded)
        p_out << p_id;
    if (p_command == SharingCommand::ObjectAdded || p_command == SharingCommand::ObjectModified)
        p_out << p_campaign.revisions().of(p_type, p_id);
}

QByteArray acceptanceOf(SharingCommand p_command, ObjectType p_type, quint32 p_id, const SharedCampaign &p_campaign)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    SharingProtocol::prepare(out);
    writeAcceptance(out, p_command, p_type, p_id, p_campaign);
    return bytes;
}

} // namespace

QByteArray ChangeRequest::Change::record(const SharedCampaign &p_campaign) const
{
    // Holds the parts' records, not their forward bytes, so objects are kept as they are to be
    // stored. takeBackPart() can parse each one again.
    return SharingProtocol::body(SharingCommand::Change, [&](QDataStream &p_out) {
        p_out << p_campaign.name() << id << qint32(parts.size());
        for (const Resolution &part : parts)
            p_out << part.record;
        SalePayments::writeList(p_out, allocations());
        SettledChanges::writeOutcome(p_out, outcome());
    });
}

QList<SalePayments::Allocation> ChangeRequest::Change::allocations() const
{
    QList<SalePayments::Allocation> all;
    for (const Resolution &part : parts)
        all += part.verdict.allocations;
    return all;
}

SettledChanges::Outcome ChangeRequest::Change::outcome() const
{
    // Command, type and id are all the static answerFrame() needs, so an answer can be built from
    // a kept outcome without the Change itself.
    SettledChanges::Outcome did;
    for (const Resolution &part : parts)
        did.append(SettledChanges::Part{part.command, part.type, part.objectId});
    return did;
}

QByteArray ChangeRequest::Change::answerFrame(const SharedCampaign &p_campaign, quint32 p_heldNext) const
{
    // A lone message gets the bare acceptance, without a count or a length. resolveAlone() has put
    // exactly one part in the list.
    if (alone) {
        const Resolution &part = parts.first();
        return SharingProtocol::frame(SharingCommand::Done, [&](QDataStream &p_out) {
            writeAcceptance(p_out, part.command, part.type, part.objectId, p_campaign);
        });
    }
    return ChangeRequest::answerFrame(outcome(), p_campaign, p_heldNext);
}

QByteArray ChangeRequest::answerFrame(const SettledChanges::Outcome &p_outcome, const SharedCampaign &p_campaign,
                                      quint32 p_heldNext)
{
    return SharingProtocol::frame(SharingCommand::Done, [&](QDataStream &p_out) {
        p_out << qint32(p_outcome.size());
        // Each acceptance goes out as a byte array with its own length, so a reader can step over
        // one without knowing its command.
        for (const SettledChanges::Part &part : p_outcome)
            p_out << acceptanceOf(part.command, part.type, part.id, p_campaign);
        // After the parts: a client that does not know it reads no further.
        if (p_heldNext != 0)
            p_out << p_heldNext;
    });
}

QByteArray ChangeRequest::Change::refusalFrames() const
{
    QByteArray frames;
    // This error carries the id the server would give, so that the client can renumber its parts.
    // Other errors carry the value that broke a rule, or 0 and an empty text when no part was
    // resolved.
    if (error == VAQNetworkError::IdNotNext)
        frames = SharingProtocol::frame(SharingCommand::Error, [&](QDataStream &p_out) {
            p_out << qint32(error) << qint32(reason) << nextId;
        });
    else
        frames = SharingProtocol::errorFrame(error, reason, parts.isEmpty() ? 0 : parts.last().named,
                                             parts.isEmpty() ? QString() : parts.last().namedValue);
    // The client shows what the server holds, not what it was refused.
    if (!parts.isEmpty())
        frames += parts.last().correction;
    return frames;
}

// Other clients get one message per part, in the order of the change, and not the group.
QByteArray ChangeRequest::Change::forwardFrames(const SharedCampaign &p_campaign) const
{
    QByteArray frames;
    for (const Resolution &part : parts)
        frames += part.forwardFrame(p_campaign);
    return frames;
}

ChangeRequest::Resolution ChangeRequest::resolveSettings(SharingCommand p_command, const QByteArray &p_body,
                                                         QDataStream &p_in, const SharedCampaign &p_campaign,
                                                         const SessionRights &p_rights)
{
    // The stream must run over the given body from its start, because its position after reading
    // serves as a length: if the setting ends at byte 40 of 48, the record is the first 40 bytes.
    Resolution resolution;
    SettingsChange change;
    if (!p_rights.isAdmin())
        resolution.error = VAQNetworkError::NotAdministrator;
    else if (!change.read(p_command, p_in))
        resolution.error = VAQNetworkError::OperationRefused;
    if (resolution.error != VAQNetworkError::NoError) {
        // The sender shows the value it tried; it takes the server's back.
        resolution.correction = settingsFrame(p_command, p_campaign);
        return resolution;
    }
    // The message as read, without whatever may trail it.
    resolution.record = p_body.left(qsizetype(p_in.device()->pos()));
    resolution.forward = resolution.record;
    return resolution;
}

ChangeRequest::Resolution ChangeRequest::resolveObject(SharingCommand p_command, QDataStream &p_in,
                                                       const SharedCampaign &p_campaign, const SessionRights &p_rights,
                                                       const Order *p_sale, bool p_keepId, const HeldId &p_held,
                                                       quint32 *p_nextId, const QList<UniqueValues::Value> &p_claimed)
{
    Resolution resolution;
    // Returns a copy of the resolution as it stands, so a correction has to be filled in before
    // this is called.
    const auto refused = [&](VAQNetworkError p_error) {
        resolution.error = p_error;
        return resolution;
    };
    // An id the server gave once names the object that had it, which another client removed.
    const auto missing = [&](quint32 p_id) {
        // If id 57 was given once but is no longer found, the client learns that the object was
        // removed; an id never given is a faulty request.
        return p_campaign.givenIds().wasGiven(resolution.type, p_id) ? VAQNetworkError::ObjectRemoved
                                                                     : VAQNetworkError::OperationRefused;
    };
    const auto judged = [&](const CampaignObject *p_received, const CampaignObject *p_stored) {
        // The whole verdict is kept, not just the answer: its payment allocations are completed
        // once an added object has its id.
        resolution.verdict = p_rights.judge(resolution.type, p_command, p_received, p_stored, p_sale);
        return resolution.verdict.allowed;
    };
    // What the program refuses where it stores, the server refuses too, in the same words.
    const auto breaksRules = [&](const CampaignObject &p_received, const CampaignObject *p_stored) {
        const SharedCampaign::RuleRefusal rule =
            p_campaign.refusedByRules(resolution.type, p_received, p_stored, p_claimed);
        // Has to run after judged(), which replaces the whole verdict; here only the reason
        // changes and the allocations stay.
        resolution.verdict.reason = rule.reason;
        resolution.named = rule.number;
        resolution.namedValue = rule.value;
        // Claims are noted only when the rules hold. resolveChange() passes them on to the parts
        // that follow.
        if (rule.reason == RefusalReason::None)
            resolution.claims = UniqueValues::takenBy(resolution.type, p_received, p_stored);
        return rule.reason != RefusalReason::None;
    };
    qint32 typeNumber = -1;
    p_in >> typeNumber;
    const ObjectType type = intToObjectType(uint(typeNumber));
    // The sign is tested on the number as read, since the cast turns -1 into 4294967295.
    if (p_in.status() != QDataStream::Ok || typeNumber < 0 || !SharingProtocol::travels(type))
        return refused(VAQNetworkError::OperationRefused);
    const AbstractDataContainer &objects = p_campaign.container();
    const QString name = p_campaign.name();
    const auto positionOf = [&](const CampaignObject *p_object) { return qint32(objects.positionOf(type, p_object)); };

    // The lambdas above read this field, so it is set before the first of them is called.
    resolution.type = type;
    if (p_command == SharingCommand::ObjectRemoved) {
        // The client's position is read only to reach the id. Its list may differ from the
        // server's, so the record gets the position found here.
        qint32 position = -1;
        quint32 id = 0;
        p_in >> position >> id;
        const std::optional<quint64> base = SharingProtocol::readTrailingRevision(p_in);
        const CampaignObject *stored = objects.findObjectById(type, id);
        if (p_in.status() != QDataStream::Ok || builtIn(type, id))
            return refused(VAQNetworkError::OperationRefused);
        if (!stored)
            return refused(missing(id));
        if (!judged(nullptr, stored))
            return refused(VAQNetworkError::NotPermitted);
        if (!startedFromStored(base, p_campaign, type, id)) {
            // The sender's copy is out of date, so it gets the server's. A removal refused for
            // lack of rights needs no correction, as the sender still has the object.
            resolution.correction = correctionFrame(p_campaign, type, stored);
            return refused(VAQNetworkError::ObjectChanged);
        }
        resolution.objectId = id;
        resolution.record = SharingProtocol::body(p_command, [&](QDataStream &p_out) {
            p_out << name << qint32(type) << positionOf(stored) << id;
        });
        resolution.forward = resolution.record;
        return resolution;
    }

    qint32 position = -1;
    if (p_command == SharingCommand::ObjectModified)
        p_in >> position;
    // Owned here, so every refusal below frees the object.
    std::unique_ptr<CampaignObject> received(readObjectFromStream(p_in, type, p_campaign.campaign()));
    const std::optional<quint64> base = SharingProtocol::readTrailingRevision(p_in);
    if (!received || p_in.status() != QDataStream::Ok)
        return refused(VAQNetworkError::OperationRefused);

    if (p_command == SharingCommand::ObjectModified) {
        const CampaignObject *stored = objects.findObjectById(type, received->getId());
        if (builtIn(type, received->getId()))
            return refused(VAQNetworkError::OperationRefused);
        if (!stored)
            return refused(missing(received->getId()));
        // Rights come first, then the revision, then the rules. Each refusal sends the stored
        // state back, because the sender already shows its own version.
        if (!judged(received.get(), stored)) {
            resolution.correction = correctionFrame(p_campaign, type, stored);
            return refused(VAQNetworkError::NotPermitted);
        }
        // Another client's change came first: this one would undo it unseen.
        if (!startedFromStored(base, p_campaign, type, received->getId())) {
            resolution.correction = correctionFrame(p_campaign, type, stored);
            return refused(VAQNetworkError::ObjectChanged);
        }
        if (breaksRules(*received, stored)) {
            resolution.correction = correctionFrame(p_campaign, type, stored);
            return refused(VAQNetworkError::OperationRefused);
        }
        // Clients hold these objects with empty password texts. This must come before the record
        // is written, which would otherwise store the object as the client sent it.
        LoginDigests::keepStored(type, received.get(), stored);
        // Replaces the position the client sent, which may come from a list in another state.
        position = positionOf(stored);
    } else {
        // Refused additions carry no correction: the server has no stored object to send back.
        if (!judged(received.get(), nullptr))
            return refused(VAQNetworkError::NotPermitted);
        if (breaksRules(*received, nullptr))
            return refused(VAQNetworkError::OperationRefused);
        // The server's order decides: ids chosen by clients would collide, and an id given
        // before would make a change made for the object that had it reach this one. An
        // id that other parts name is kept only when it is the one the server gives.
        const quint32 next = p_campaign.givenIds().next(objects, type);
        // With 120 next and 118 held for this type, a part that keeps its id passes with 118 or
        // 120, and is refused with 119. A held id of 0 means that none is held.
        const bool held = p_keepId && p_held.id != 0 && p_held.type == type && received->getId() == p_held.id;
        if (p_keepId && !held && received->getId() != next) {
            // Hands the expected id to resolveChange(), whose refusal passes it on to the client.
            if (p_nextId)
                *p_nextId = next;
            return refused(VAQNetworkError::IdNotNext);
        }
        const quint32 id = held ? p_held.id : next;
        if (!objects.giveId(type, received.get(), id))
            return refused(VAQNetworkError::OperationRefused);
        // The rights were judged while the payment still had the client's id, so the allocations
        // now get the final one.
        for (SalePayments::Allocation &allocation : resolution.verdict.allocations)
            allocation.payment = id;
    }
    // Read only now, as an addition has just received its id.
    resolution.objectId = received->getId();
    resolution.record = SharingProtocol::body(p_command, [&](QDataStream &p_out) {
        p_out << name << qint32(type);
        if (p_command == SharingCommand::ObjectModified)
            p_out << position;
        writeObjectToStream(p_out, type, received.get());
    });
    // The record holds the object in full, so types with password texts get a separate body for
    // the other clients. The revision is added later, by forwardFrame().
    resolution.forward = LoginDigests::carried(type) ? objectBody(p_command, name, type, position, received.get())
                                                     : resolution.record;
    // Must stay the last use of the received object, because its ownership moves to the shared
    // pointer. Later parts, such as the payment of this sale, are judged against the order.
    if (type == ObjectType::Order && p_command == SharingCommand::ObjectAdded)
        resolution.sale = std::shared_ptr<const Order>(static_cast<const Order *>(received.release()));
    return resolution;
}

// Gives the sender the server's state again for each part, worked out from the records alone.
// Parts with nothing to restore add no bytes.
QByteArray ChangeRequest::takeBack(const Change &p_change, const SharedCampaign &p_campaign)
{
    QByteArray frames;
    for (const Resolution &part : p_change.parts)
        frames += takeBackPart(part.record, p_campaign);
    return frames;
}

QByteArray ChangeRequest::takeBackPart(const QByteArray &p_record, const SharedCampaign &p_campaign)
{
    QDataStream in(p_record);
    const SharingCommand command = SharingProtocol::readCommand(in);
    QString name;
    in >> name;
    // Settings are answered before the fields below are read, as their records have no type and
    // position.
    if (SettingsChange::carries(command))
        return settingsFrame(command, p_campaign);
    // An addition or a removal is stored by its sender only once accepted.
    qint32 typeNumber = -1;
    qint32 position = -1;
    in >> typeNumber >> position;
    const ObjectType type = intToObjectType(uint(typeNumber));
    // Only a modification has a position as its second field. For other commands the value read
    // above means something else and is dropped here.
    if (command != SharingCommand::ObjectModified || in.status() != QDataStream::Ok || typeNumber < 0
        || !SharingProtocol::travels(type))
        return {};
    // The object is rebuilt from the record just to learn its id; what goes back is the stored
    // one.
    const std::unique_ptr<CampaignObject> received(readObjectFromStream(in, type, p_campaign.campaign()));
    const CampaignObject *stored = received ? p_campaign.container().findObjectById(type, received->getId()) : nullptr;
    // The record could not be read, or the object is no longer in the campaign, so there is no
    // state to send.
    if (!stored)
        return {};
    return correctionFrame(p_campaign, type, stored);
}

} // namespace KELVOR
