#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>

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
    /** The change does not apply: position out of range, id not that of the object at the
     *  position, id already used, type that does not travel, or refused by the container. */
    OperationRefused = 1200,
    /** The login's permissions do not allow that change. */
    NotPermitted = 1250
};

/** The messages of the campaign sharing protocol (the qint32 command of each frame). */
enum class SharingCommand : qint32 {
    Done = 100,
    Error = 110,
    Version = 200,
    OpenCampaign = 210,
    /** Client: campaign name, login name, password digest. Answered 100 or 110 (1100). */
    Login = 220,
    SendCampaign = 300,
    ObjectModified = 350,
    ObjectAdded = 351,
    /** Client and server: name, type, position, and the id of the object at the position. */
    ObjectRemoved = 352,
    ReportStyleChanged = 353,
    OrganizationChanged = 354,
    CustomIDsChanged = 355,
    PermissionsChanged = 356,
    BarcodeTypesChanged = 357,
    POSLayoutChanged = 358,
    CurrencyChanged = 359,
    StartIDsChanged = 360,
    AllowsChanged = 361,
    WholeCampaign = 500,
    ListCampaigns = 700,
    CampaignList = 701
};

/** Frames and constants shared by the sharing client and the campaign server.
 *
 *  A frame is a size field, a qint32 command and the command's arguments, all in one
 *  big-endian data stream of version 11. The size field is a quint16 counting the bytes
 *  that follow it; a frame whose rest is 65,535 bytes or more writes 0xFFFF there,
 *  followed by a quint32 counting the bytes after that. */
class KELVOR2_EXPORT SharingProtocol
{
public:
    static constexpr quint16 DefaultPort = 11896;
    /** Milliseconds of every wait of the client. */
    static constexpr int Timeout = 10000;
    /** A frame announcing more bytes than this is refused and its connection closed. */
    static constexpr qint64 MaxFrameBytes = 256LL * 1024 * 1024;
    /** The size field's value that announces a 32-bit length. */
    static constexpr quint16 LongFrameMark = 0xFFFF;

    /** "2.6", the version both sides compare. */
    static QString version();
    /** Sets the stream version every protocol stream uses. */
    static void prepare(QDataStream &p_stream);
    /** True for the 23 object types that travel in the protocol. */
    static bool travels(ObjectType p_type);

    /** A whole frame: the size field, the command, then what p_write writes. */
    template <class Write> static QByteArray frame(SharingCommand p_command, Write p_write)
    {
        QByteArray body;
        QDataStream out(&body, QIODevice::WriteOnly);
        prepare(out);
        out << qint32(p_command);
        p_write(out);
        return withSizeField(body);
    }
    static QByteArray frame(SharingCommand p_command);
    /** Prepares a stream on a frame body (as FrameReader hands it out) and reads its
     *  command; the stream then stands at the first argument. */
    static SharingCommand readCommand(QDataStream &p_stream);
    /** What an error answer's code means, for the user. */
    static QString errorText(VAQNetworkError p_code);
    /** The frame of an error answer. */
    static QByteArray errorFrame(VAQNetworkError p_code);

    /** The body (command and arguments) preceded by its size field. */
    static QByteArray withSizeField(const QByteArray &p_body);
};

/** Reads one object of a type that travels, at the current data version, and attaches it
 *  (and its lines, actions, conditions and pay scheme) to the campaign. Null, with nothing
 *  read, for any other type; null when the stream failed inside the record. The caller
 *  owns the object. */
KELVOR2_EXPORT CampaignObject *readObjectFromStream(QDataStream &p_stream, ObjectType p_type,
                                                    Campaign *p_campaign);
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
