#pragma once
#include "kelvor2_export.h"
#include "campaign/dataversion.h"
#include "campaign/enumerations.h"
#include "people/uniquevalues.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <limits>
#include <optional>

namespace KELVOR {

class Campaign;
class CampaignObject;

/** The codes a campaign server sends in an error answer (110). */
enum class VAQNetworkError : qint32 {
    NoError = 0,
    /** No campaign of that name; or the name is not that of the campaign opened. */
    CampaignNotFound = 1000,
    /** The connection has not opened a campaign. */
    NoCampaignOpened = 1050,
    /** A login was refused, or the campaign has users and the connection has not logged in. */
    LoginRequired = 1100,
    /** A settings change by a connection not logged in as an administrator. */
    NotAdministrator = 1150,
    /** The change does not apply: no object of that id, a type that does not travel,
     *  arguments that cannot be read, a message the server takes from no client (900, 901),
     *  or a rule of the campaign that the program applies where it stores (a RefusalReason
     *  trails the code). */
    OperationRefused = 1200,
    /** The campaign's own rules keep the object: something still refers to it. */
    RemovalRefused = 1210,
    /** The login's permissions do not allow that change. */
    NotPermitted = 1250,
    /** The server could not store the change durably; nothing was changed. */
    NotStored = 1300,
    /** The object changed on the server since the revision the change started from (another
     *  client's change came first); nothing was changed. */
    ObjectChanged = 1400,
    /** The change names an object the server gave that id to and removed since (another
     *  client removed it); nothing was changed. The server never gives an id twice, so a
     *  change never reaches another object. */
    ObjectRemoved = 1410,
    /** The server holds no change of that identity: it never received it, or refused it.
     *  Once asked (410), it will never apply it either: the client may tell the user that
     *  it is not stored. */
    ChangeUnknown = 1420,
    /** The server no longer knows whether it applied the change of that identity (it
     *  dropped the outcomes of changes that old, or of that client): it never applies it,
     *  and the client may tell the user only that the server cannot tell. */
    ChangeForgotten = 1440,
    /** An added object whose id the change must keep (another part names it) was not
     *  written with the id the server gives next; nothing was changed. The answer carries
     *  that id after the code and the reason, so that the client may write it and send the
     *  change again. */
    IdNotNext = 1430,
    /** The change's number lies outside those a client gives its changes (1 to
     *  ChangeId::MaxNumber): the server never applies it, nor keeps anything of it. */
    ChangeNumberRefused = 1450,
    /** A question (410) about a change of another client than the one the connection
     *  speaks for (the key of its first change or question): the server tells a client
     *  only of its own changes, and keeps nothing of the question. */
    NotOwnChange = 1460
};

/** Why the server refused a change, when more can be said than its code: the rights of a
 *  login (NotPermitted) or a rule of the campaign (OperationRefused). It trails the error
 *  answer as a qint32, and the client tells the user in words of its own language. */
enum class RefusalReason : qint32 {
    None = 0,
    /** A vendor's payment above the total of the sale its till is finishing. */
    PaymentBeyondSale = 1,
    /** A vendor's payment above what the customer still owes for the vendor's sales (what
     *  the payments allocated to them leave unpaid): it would pay a sale twice. */
    PaymentBeyondSales = 2,
    /** A vendor's change would empty, lower, move or remove a sale the customer paid for. */
    PaidSaleLowered = 3,
    /** A payment added or changed names no customer the campaign holds (Payment::
     *  namesCustomer). */
    PaymentWithoutCustomer = 4,
    /** An order added or changed takes an invoice number another order holds
     *  (InvoiceNumber::isFree); the answer carries that number as a quint32 after the
     *  reason. */
    InvoiceNumberTaken = 5,
    /** An object added or changed takes a value another object holds that the program
     *  gives once (UniqueValues): a code, a login, a tax's letter, a unit's abbreviation.
     *  After the reason the answer carries a quint32 0, then the QString of the value. */
    CodeTaken = 6,
    LoginTaken = 7,
    TaxLetterTaken = 8,
    UnitAbbreviationTaken = 9,
    /** A login (1100) held back, unchecked, while guesses from its address are slowed down;
     *  the answer carries after the reason the quint32 seconds after which to try again. */
    LoginsPaused = 10
};

/** The identity of one change a client sends to a campaign server (400): a key the client
 *  draws at random once for its life and keeps across connections, and the change's
 *  number, counted by the client from 1. The server keeps the identities of the changes
 *  it applied, durably, so that a change whose answer was lost is never applied twice. A
 *  null identity (no key) names no change: the server commits the changes of older
 *  clients under it. */
struct KELVOR2_EXPORT ChangeId
{
    /** The length of a client's key. */
    static constexpr qsizetype KeyBytes = 16;
    /** The highest number a client gives a change; it counts from 1, one change at a time,
     *  and would not reach it in a million years. Beyond it the server's count of what
     *  came before a change would overflow. */
    static constexpr quint64 MaxNumber = quint64(std::numeric_limits<qint64>::max());

    QByteArray client;
    quint64 number = 0;

    bool isNull() const { return client.isEmpty(); }
    /** The number is one a client gives (1 to MaxNumber). */
    bool hasValidNumber() const { return number >= 1 && number <= MaxNumber; }
    /** A new key, from the system's random source. */
    static QByteArray newClientKey();
    friend bool operator==(const ChangeId &p_a, const ChangeId &p_b)
    {
        return p_a.number == p_b.number && p_a.client == p_b.client;
    }
};

/** The key, then the number. A key of any other length than KeyBytes (but none) reads as
 *  a broken stream. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const ChangeId &p_id);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, ChangeId &p_id);

/** The messages of the campaign sharing protocol (the qint32 command of each frame).
 *
 *  Every request of a client that opened a campaign is answered by exactly one 100 or 110,
 *  in the order the requests were sent; forwarded changes of other clients may come between
 *  a request and its answer, and they are always older than the request they precede.
 *  Answers and forwarded changes leave the server only once the change is stored in the
 *  campaign's journal. */
enum class SharingCommand : qint32 {
    /** Server: the request was carried out. Answering 351 it carries the quint32 id the
     *  server gave the new object, then its quint64 revision; answering 350, the object's
     *  new revision; otherwise nothing. */
    Done = 100,
    /** Server: qint32 error code (VAQNetworkError), then, when the server can say why, the
     *  qint32 RefusalReason, and after it the quint32 that the code or the reason names (the
     *  next id of 1430, the invoice number refused), then, for a reason that names a text
     *  (a code or a login taken), that QString. A refused 350 is followed by a 350 with the server's state of
     *  the object, and so is a 352 refused with 1400; a refused settings change by the
     *  message of that setting with the server's value. */
    Error = 110,
    /** Also the heartbeat of a client that heard nothing for a while: it changes nothing at
     *  the server, and every server answers it: whether the versions are equal, its own,
     *  then the quint32 of the features it takes (ServerFeatures). */
    Version = 200,
    OpenCampaign = 210,
    /** Client: campaign name, login name, password (in clear: the connection is TLS). The
     *  server compares the password's digest with the stored one. Answered 100 or 110
     *  (1100); a refused login leaves the connection's earlier login in place. Failed logins
     *  make the next attempt on the connection, on the login name from its address, and
     *  from its address, wait longer (LoginThrottle); a login that cannot wait is refused
     *  unchecked with RefusalReason::LoginsPaused and the seconds to wait. */
    Login = 220,
    SendCampaign = 300,
    /** Name, type, position, object, then the quint64 revision of the object the change
     *  started from. The server finds the object by the payload's id (the position is the
     *  sender's and may be stale) and refuses the change (1400) when the object's revision
     *  is another; forwarded with the server's position, the object's new revision after
     *  the object. */
    ObjectModified = 350,
    /** Name, type, object. The id the client wrote is ignored: the server gives an id it
     *  never gave an object of the type before (not even one removed since) and sends the
     *  object with it to the others, its revision after it. */
    ObjectAdded = 351,
    /** Name, type, position, the id of the object, then the revision the removal started
     *  from. The server removes the object of that id with the campaign's own removal rules
     *  (1210 when they keep it, 1400 when its revision is another); forwarded with the
     *  server's position, without revision. */
    ObjectRemoved = 352,
    ReportStyleChanged = 353,
    OrganizationChanged = 354,
    CustomIDsChanged = 355,
    PermissionsChanged = 356,
    BarcodeTypesChanged = 357,
    POSLayoutChanged = 358,
    CurrencyChanged = 359,
    StartIDsChanged = 360,
    /** Name, the four bools vendor login, modification if delivered, name modification and
     *  ID modification, then the bool that allows selling products (SettingsChange::Allows);
     *  a message without the last leaves that switch as it is. */
    AllowsChanged = 361,
    /** Client: name, ChangeId, a qint32 count of parts, then each part: a QByteArray holding
     *  a request's body as it would be sent alone (command, campaign name, arguments: one
     *  of 350 to 361) and a quint8 of PartFlags. The parts are judged together and applied
     *  together or not at all; several parts may only be additions (a till's sale: its
     *  order, and the payment of it). A payment added for the customer of an order added
     *  in the same change pays that order. Answered 100, then a qint32 count and, for each
     *  part, a QByteArray of what a 100 answering that part alone carries (the id given to
     *  an added object, the new revision); or 110, the change not applied (an added
     *  object's id kept only with KeepId). A change of an identity the server applied
     *  already is answered as it was then, and not applied again; one it was asked about
     *  (410) and did not hold is refused with 1420, and so is one numbered below a change
     *  of its client that the server applied (a client sends its changes in the order of
     *  their numbers); one the server can no longer tell about is refused with 1440; one
     *  numbered 0 or above ChangeId::MaxNumber is refused with 1450 and never applied.
     *
     *  In the journal, the server's record of an accepted change: name, ChangeId, the
     *  parts as the server applies them (a qint32 count, then each a QByteArray; a
     *  person's part keeps its password digest, which the other clients do not receive),
     *  the payments it allocated to sales (a qint32 count, then each: quint32 payment,
     *  quint32 order, qint64 ten-thousandths), then what each part changed (a qint32 count,
     *  then each: qint32 message, qint32 type, quint32 id). Older clients' changes are recorded the same
     *  way under a null identity. */
    Change = 400,
    /** Client: name, ChangeId: what became of that change (sent once the connection is
     *  back, for a change whose answer was lost). Answered as the change was (100 with
     *  what each part changed; 110 with the refusal), 110 with 1420 when the server
     *  does not hold it: from then on it never applies it; or 110 with 1440 when it can no
     *  longer tell (SettledChanges). A connection asks about the changes of one client only,
     *  the one whose key its first change or question carried: a question about another
     *  client's is refused with 1460, one about a number no client gives with 1450; neither
     *  leaves anything at the server. A server that tells no features does not answer it. */
    SettleChange = 410,
    /** The whole campaign (CampaignPayload), then the revisions of its objects
     *  (ObjectRevisions), then the bool that allows selling products, then the quint32
     *  largest invoice number of the campaign's closed periods, which stay on the server. Customers, vendors
     *  and users travel from the server with an empty password text, here and in every
     *  forwarded change: no session receives digests. A 350 whose password text is empty
     *  keeps the stored digest. */
    WholeCampaign = 500,
    ListCampaigns = 700,
    CampaignList = 701,
    /** Never sent: a record of a campaign's journal, after the campaign name a qint32 count
     *  and, for each type, its qint32 number and the quint32 highest id the server gave an
     *  object of it (GivenIds). A server refuses it from a client (110 with 1200): nothing
     *  of it is applied or journalled. */
    IdsGiven = 900,
    /** Never sent: a record of a campaign's journal kept with the ids given, after the
     *  campaign name: the changes applied with their identities, each client's highest
     *  number and the order of their last changes (SettledChanges::write), then the
     *  payments allocated to sales (SalePayments). A server refuses it from a client as
     *  it refuses 900. */
    Bookkeeping = 901
};

/** What a part of a change (400) asks besides being applied. */
enum class PartFlag : quint8 {
    None = 0,
    /** An added object keeps the id written (other parts name it, a payment's text names
     *  its order); refused with 1430 when that id is not the one the server gives next. */
    KeepId = 1
};

/** Frames and constants shared by the sharing client and the campaign server.
 *
 *  A frame is a size field, a qint32 command and the command's arguments, all in one
 *  big-endian data stream of version 11. The size field is a quint16 counting the bytes
 *  that follow it; a frame whose rest is 65,535 bytes or more writes 0xFFFF there,
 *  followed by a quint32 counting the bytes after that.
 *
 *  Both sides check that they speak the same version (200) and carry object records at
 *  the current data version. Arguments added to a message within a version (the
 *  revisions, the switch that allows selling products) trail it: a reader that predates
 *  them stops before them, and a reader reads them only when the frame holds them, so
 *  that a message without them means what it meant before (a change without revision is
 *  not checked against the object's, a 361 without the switch leaves it as it is).
 *
 *  A server closes a connection that sends a frame above its limit (MaxStrangerFrameBytes
 *  before a login, then the larger of MinSessionFrameBytes and twice the campaign file),
 *  that has not logged in ten seconds after it connected, or that is the oldest of too
 *  many connections not logged in. */
class KELVOR2_EXPORT SharingProtocol
{
public:
    static constexpr quint16 DefaultPort = 11896;
    /** Milliseconds of every wait of the client. */
    static constexpr int Timeout = 10000;
    /** A frame announcing more bytes than this is refused and its connection closed. */
    static constexpr qint64 MaxFrameBytes = 256LL * 1024 * 1024;
    /** The largest frame a server takes from a connection that has not logged in: the
     *  login messages are far smaller. */
    static constexpr qint64 MaxStrangerFrameBytes = 64LL * 1024;
    /** The smallest limit after a login; above it the limit follows the campaign's size. */
    static constexpr qint64 MinSessionFrameBytes = 8LL * 1024 * 1024;
    /** The size field's value that announces a 32-bit length. */
    static constexpr quint16 LongFrameMark = 0xFFFF;
    /** The features a server tells after its version in its answer to 200 (a quint32 of
     *  bits; a server that predates them sends none): it takes identified changes (400,
     *  410). */
    static constexpr quint32 IdentifiedChanges = 1;
    /** The features of this program's server. */
    static constexpr quint32 ServerFeatures = IdentifiedChanges;

    /** SharingProtocolVersion, the version both sides compare. */
    static QString version();
    /** Sets the stream version every protocol stream uses. */
    static void prepare(QDataStream &p_stream);
    /** True for the 23 object types that travel in the protocol. */
    static bool travels(ObjectType p_type);

    /** A frame's body: the command, then what p_write writes. */
    template <class Write> static QByteArray body(SharingCommand p_command, Write p_write)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepare(out);
        out << qint32(p_command);
        p_write(out);
        return bytes;
    }
    /** A whole frame: the size field, the command, then what p_write writes. */
    template <class Write> static QByteArray frame(SharingCommand p_command, Write p_write)
    {
        return withSizeField(body(p_command, p_write));
    }
    static QByteArray frame(SharingCommand p_command);
    /** Prepares a stream on a frame body (as FrameReader hands it out) and reads its
     *  command; the stream then stands at the first argument. */
    static SharingCommand readCommand(QDataStream &p_stream);
    /** What an error answer's code means, for the user. */
    static QString errorText(VAQNetworkError p_code);
    /** The same, said with the reason when the answer gave one; p_number is the number the
     *  answer carries after the reason (the invoice number refused), 0 when none, and
     *  p_value the text after it (the code or login taken). */
    static QString errorText(VAQNetworkError p_code, RefusalReason p_reason, quint32 p_number = 0,
                             const QString &p_value = QString());
    /** The frame of an error answer; the reason trails the code unless it is None, a
     *  number other than 0 trails the reason, and a value that is not empty trails the
     *  number (written then even when 0). */
    static QByteArray errorFrame(VAQNetworkError p_code, RefusalReason p_reason = RefusalReason::None,
                                 quint32 p_number = 0, const QString &p_value = QString());
    /** The reason that refuses a unique value of that kind (None for Kind::None), and back
     *  (Kind::None for a reason that refuses no unique value). */
    static RefusalReason takenReason(UniqueValues::Kind p_kind);
    static UniqueValues::Kind takenKind(RefusalReason p_reason);

    /** The body (command and arguments) preceded by its size field. */
    static QByteArray withSizeField(const QByteArray &p_body);
    /** The revision that trails a message, when the stream still holds one. */
    static std::optional<quint64> readTrailingRevision(QDataStream &p_stream);
};

/** Reads one object of a type that travels, at the data version its record was written at
 *  (the protocol's records are at the current one; a journal may hold older ones), and
 *  attaches it (and its lines, actions, conditions and pay scheme) to the campaign. Null,
 *  with nothing read, for any other type; null when the stream failed inside the record.
 *  The caller owns the object. */
KELVOR2_EXPORT CampaignObject *readObjectFromStream(QDataStream &p_stream, ObjectType p_type,
                                                    Campaign *p_campaign, qint32 p_version = CurrentDataVersion);
/** Writes the object with the record of the class the type names; nothing for a type that
 *  does not travel or a null object. */
KELVOR2_EXPORT void writeObjectToStream(QDataStream &p_stream, ObjectType p_type,
                                        const CampaignObject *p_object);
/** Gives the target every field of the source with the assignment of the class the type
 *  names, so that the target keeps its place and identity; false, nothing changed, for a
 *  type that does not travel. */
KELVOR2_EXPORT bool assignObject(ObjectType p_type, CampaignObject *p_target,
                                 const CampaignObject *p_source);

} // namespace KELVOR
