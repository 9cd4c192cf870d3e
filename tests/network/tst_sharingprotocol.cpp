/*
 * Checks the bytes that the campaign sharing protocol puts on the wire and what the receiving side
 * makes of them. Expected frames are spelled out in hex, then fed in pieces to a FrameReader.
 * Objects and whole campaigns go a different way: they are written to a byte array, read back into
 * a second campaign and written again, so that two byte arrays can be compared instead of two
 * objects. Further tests damage or extend valid payloads by offsets counted back from their end,
 * so those offsets depend on the order in which CampaignPayload writes its fields.
 */
#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "network/campaignpayload.h"
#include "network/framereader.h"
#include "network/logindigests.h"
#include "network/sharingprotocol.h"
#include "people/order.h"
#include "people/user.h"
#include "campaign/logininfos.h"
#include "people/orderitem.h"
#include "support/fullcampaign.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QTest>

namespace SharingProtocolTests {

using namespace KELVOR;
using KelvorTest::hex;

namespace {

// Serialises one object on its own, without command or frame size. With p_blanked it goes through
// LoginDigests, which gives the form a whole campaign carries; the plain form is what both sides
// of a round trip are compared in.
QByteArray objectBytes(ObjectType p_type, const CampaignObject *p_object, bool p_blanked = false)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Comes before the first byte is written: the tests that read these bytes back prepare their
    // stream the same way, and the two sides have to agree on the settings.
    SharingProtocol::prepare(out);
    if (p_blanked)
        LoginDigests::writeBlanked(out, p_type, p_object);
    else
        writeObjectToStream(out, p_type, p_object);
    return bytes;
}

/** Feeds the bytes to a reader in pieces of p_piece and collects the frames it hands out. */
QList<QByteArray> framesOf(const QByteArray &p_bytes, qsizetype p_piece, FrameReader::Result &p_last)
{
    // One reader lives through all the pieces, because a frame cut by a piece's end is completed
    // by the next append. Empty input hands out no frame and leaves p_last at Incomplete.
    FrameReader reader;
    QList<QByteArray> frames;
    p_last = FrameReader::Result::Incomplete;
    for (qsizetype at = 0; at < p_bytes.size(); at += p_piece) {
        reader.append(p_bytes.mid(at, p_piece));
        QByteArray body;
        // A single piece can complete several frames, so the reader is drained before the next
        // append. The loop ends on the first result that is not a frame, and that result stays in
        // p_last for the caller.
        while ((p_last = reader.next(body)) == FrameReader::Result::Frame)
            frames << body;
        // Stops feeding, so that a later piece can't replace the Oversized verdict in p_last.
        if (p_last == FrameReader::Result::Oversized)
            break;
    }
    return frames;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot named before the suffix, which then runs once per row and fetches the columns by name, so
// names and column types must match in both.
class TestSharingProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesHaveTheirExactBytes_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        // The size field counts the body without itself: 4 bytes of command (0xc8), 4 of string
        // length in bytes (6) and 6 for the three UTF-16 units of "2.7" make 14, or 000e. The
        // server's answer below has one bool more, hence 000f.
        QTest::newRow("version check of the client")
            << SharingProtocol::frame(SharingCommand::Version, [](QDataStream &p_out) { p_out << SharingProtocol::version(); })
            << hex("000e 000000c8 00000006 0032002e0037");
        QTest::newRow("version answer of the server")
            << SharingProtocol::frame(SharingCommand::Version,
                                      [](QDataStream &p_out) { p_out << true << SharingProtocol::version(); })
            << hex("000f 000000c8 01 00000006 0032002e0037");
        QTest::newRow("campaign opened") << SharingProtocol::frame(SharingCommand::Done) << hex("0004 00000064");
        QTest::newRow("error answer") << SharingProtocol::errorFrame(VAQNetworkError::LoginRequired)
                                      << hex("0008 0000006e 0000044c");
        // Three strings of one character each take 4 + 2 bytes; with the command that is 4 + 3 * 6
        // = 22, or 0016.
        QTest::newRow("login") << SharingProtocol::frame(SharingCommand::Login, [](QDataStream &p_out) {
            p_out << QStringLiteral("F") << QStringLiteral("a") << QStringLiteral("d");
        }) << hex("0016 000000dc 00000002 0046 00000002 0061 00000002 0064");
    }
    void framesHaveTheirExactBytes()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    }

    void framesArriveWholeWhateverTheirSize_data()
    {
        QTest::addColumn<int>("textBytes");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QByteArray>("sizeField");
        // The body is the command (4), a bool when flagged (1), the string's count (4) and
        // its UTF-16 units.
        QTest::newRow("longest short frame") << 65526 << false << hex("fffe");
        // The value ffff in the short field announces a 4-byte size, so a body of 65535 bytes
        // can't use the short form. Without the bool the body is 65526 + 8 = 65534 bytes (fffe)
        // and still fits. Text adds two bytes per character, so only the one-byte bool brings the
        // body to the odd size 65535.
        QTest::newRow("first escaped frame") << 65526 << true << hex("ffff 0000ffff");
        QTest::newRow("frame of 200 KiB") << 204800 << false << hex("ffff 00032008");
    }
    void framesArriveWholeWhateverTheirSize()
    {
        QFETCH(int, textBytes);
        QFETCH(bool, flag);
        QFETCH(QByteArray, sizeField);
        const QString text(textBytes / 2, QLatin1Char('k'));
        const QByteArray second = SharingProtocol::frame(SharingCommand::Done);
        const QByteArray frame = SharingProtocol::frame(SharingCommand::ReportStyleChanged, [&](QDataStream &p_out) {
            if (flag)
                p_out << true;
            p_out << text;
        });
        QCOMPARE(frame.left(sizeField.size()).toHex(' '), sizeField.toHex(' '));

        FrameReader::Result last{};
        // The piece size doesn't line up with the frames, so sizes and bodies are cut at arbitrary
        // places. In the first row the two frames take 65536 + 6 bytes: sixteen pieces hold 65488,
        // and the last one brings the final 48 bytes of the first frame together with the whole
        // second frame.
        const QList<QByteArray> frames = framesOf(frame + second, 4093, last);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(last, FrameReader::Result::Incomplete);
        QDataStream in(frames.first());
        QCOMPARE(SharingProtocol::readCommand(in), SharingCommand::ReportStyleChanged);
        bool readFlag = false;
        if (flag)
            in >> readFlag;
        QCOMPARE(readFlag, flag);
        QString read;
        in >> read;
        QCOMPARE(read, text);
        // The reader hands out bodies only, so the two bytes of the short size field are left off
        // the expected frame.
        QCOMPARE(frames.last(), second.mid(2));
    }

    void oversizedFramesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // These rows carry few body bytes or none, so the refusal has to come from the announced
        // size alone, before a body is awaited. In the last row a valid frame is handed out first
        // and the reader must still refuse the next one.
        QTest::newRow("4 GiB announced") << hex("ffff ffffffff 00000064");
        QTest::newRow("just above the limit") << hex("ffff 10000001");
        QTest::newRow("after a good frame") << hex("0004 00000064 ffff ffffffff");
    }
    void oversizedFramesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        FrameReader::Result last{};
        // Fed byte by byte, the size field itself arrives in parts; the reader has to wait for all
        // of it before it judges.
        framesOf(bytes, 1, last);
        QCOMPARE(last, FrameReader::Result::Oversized);
    }

    void everyTypeThatTravelsKeepsItsParts()
    {
        KelvorTest::FullCampaign full;
        // A type without objects would pass the inner loop below unchecked, so the fixture is
        // verified first.
        QVERIFY(full.isComplete());
        std::unique_ptr<Campaign> other = KelvorTest::fileCampaign(QStringLiteral("Other"));
        int travelled = 0;
        for (int index = 0; index < NumberOfObjectTypes; ++index) {
            const ObjectType type = intToObjectType(uint(index));
            if (!SharingProtocol::travels(type))
                continue;
            ++travelled;
            for (unsigned int i = 0; i < full.campaign->getNumberOfObjects(type); ++i) {
                const CampaignObject *object = full.campaign->getObject(type, i, TypeID::ByPosition);
                const QByteArray bytes = objectBytes(type, object);
                QDataStream in(bytes);
                SharingProtocol::prepare(in);
                std::unique_ptr<CampaignObject> read(readObjectFromStream(in, type, other.get()));
                QVERIFY2(read, qPrintable(getLiteralObjectType(type)));
                // Reading must use up exactly what writing produced; in a list, a byte too few or
                // too many would shift every object that follows.
                QVERIFY(in.atEnd());
                QCOMPARE(read->getCampaign(), other.get());
                // Writing the copy again compares all the fields that travel without needing an
                // equality operator on each type.
                QCOMPARE(objectBytes(type, read.get()), bytes);
            }
        }
        // Guards the loop against skipping types unnoticed. A type that starts or stops travelling
        // changes this count, and with it the 23 lists that the offsets in the payload tests below
        // rely on.
        QCOMPARE(travelled, 23);
    }

    // The round trip above checks the campaign of the object itself; this one checks the items
    // inside it, which must not keep pointing to the sender's campaign or to none.
    void partsBelongToTheReceivingCampaign()
    {
        KelvorTest::FullCampaign full;
        std::unique_ptr<Campaign> other = KelvorTest::fileCampaign(QStringLiteral("Other"));
        for (ObjectType type : {ObjectType::Order, ObjectType::PLU}) {
            const QByteArray bytes = objectBytes(type, full.campaign->getObject(type, 0, TypeID::ByPosition));
            QDataStream in(bytes);
            SharingProtocol::prepare(in);
            std::unique_ptr<CampaignObject> read(readObjectFromStream(in, type, other.get()));
            QVERIFY(read);
            if (type == ObjectType::Order)
                QCOMPARE(static_cast<Order &>(*read).itemAt(0)->getCampaign(), other.get());
            else
                QCOMPARE(static_cast<PLU &>(*read).getItem(0)->getCampaign(), other.get());
        }
    }

    void typesThatDoNotTravelReadNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("second-series order") << 7;
        QTest::newRow("second-series delivery") << 14;
        QTest::newRow("no type") << 17;
        QTest::newRow("currency") << 25;
        QTest::newRow("closed period") << 27;
        QTest::newRow("beyond the types") << 4000;
    }
    void typesThatDoNotTravelReadNothing()
    {
        QFETCH(int, type);
        // Eight bytes are there to be read, so the position staying at 0 shows that the type was
        // turned down before the stream was touched, not that the data ran out.
        const QByteArray bytes = hex("00000001 00000000");
        QDataStream in(bytes);
        SharingProtocol::prepare(in);
        QVERIFY(!readObjectFromStream(in, intToObjectType(uint(type)), nullptr));
        QCOMPARE(in.device()->pos(), 0);
    }

    void wholeCampaignTravelsWithEveryList()
    {
        KelvorTest::FullCampaign full;
        const AbstractDataContainer &source = *CampaignTestAccess::container(*full.campaign);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            SharingProtocol::prepare(out);
            CampaignPayload::write(out, source);
        }
        std::unique_ptr<Campaign> other = KelvorTest::fileCampaign(QStringLiteral("Other"));
        QDataStream in(bytes);
        SharingProtocol::prepare(in);
        CampaignPayload payload;
        QVERIFY(payload.read(in, other.get()));
        QVERIFY(in.atEnd());
        QCOMPARE(payload.name, QStringLiteral("Shop"));
        QCOMPARE(payload.currency.getISOCode(), QStringLiteral("EUR"));
        QVERIFY(payload.allowModifIfDelivered && !payload.allowVendorLogin && payload.allowIDModification);
        QCOMPARE(payload.organization.getLogo(), KelvorTest::smallPicture(Qt::blue));
        QCOMPARE(payload.customIDs.getPrefix(ObjectType::Customer), QStringLiteral("CU-"));
        QCOMPARE(payload.startIDs[size_t(objectTypeToInt(ObjectType::Order))], 500u);
        for (int index = 0; index < NumberOfObjectTypes; ++index) {
            const ObjectType type = intToObjectType(uint(index));
            // Asked for types that don't travel as well: their expected list stays empty, so
            // anything received for them fails the comparison.
            const auto objects = payload.takeObjects(type);
            QList<QByteArray> sent;
            for (unsigned int i = 0; i < source.getNumberOfObjects(type); ++i) {
                const CampaignObject *object = source.getObject(type, i);
                // Built-in units are never sent: every container makes its own; password
                // digests travel empty.
                if (SharingProtocol::travels(type) && (type != ObjectType::Unit || object->getId() < 1000))
                    sent << objectBytes(type, object, LoginDigests::carried(type));
            }
            // The received objects are written in the plain form, while the sent ones were blanked
            // where the type carries digests. A digest that had come across would therefore make
            // the two lists differ. Order counts too.
            QList<QByteArray> received;
            for (const auto &object : objects)
                received << objectBytes(type, object.get());
            QCOMPARE(received, sent);
        }
        const QString digest = full.campaign->getUser(0)->getLoginInfos()->getPassword();
        QByteArray digestBytes;
        {
            QDataStream out(&digestBytes, QIODevice::WriteOnly);
            SharingProtocol::prepare(out);
            out << digest;
        }
        // An empty digest would be found in any bytes, so this check tells that case apart from a
        // leak. Below, mid(4) drops the string's length, leaving only the characters to search
        // for.
        QVERIFY(!digest.isEmpty());
        QVERIFY(!bytes.contains(digestBytes.mid(4)));
    }

    void cutOrInflatedCampaignsAreRefused_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("inflateCount");
        QTest::newRow("cut in the settings") << 40 << false;
        QTest::newRow("cut in the object lists") << 12 << false;
        QTest::newRow("customer count beyond the bytes") << 0 << true;
    }
    void cutOrInflatedCampaignsAreRefused()
    {
        QFETCH(int, cut);
        QFETCH(bool, inflateCount);
        std::unique_ptr<Campaign> source = KelvorTest::fileCampaign(QStringLiteral("Tiny"));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            SharingProtocol::prepare(out);
            CampaignPayload::write(out, *CampaignTestAccess::container(*source));
        }
        // 23 empty lists end the payload; the first is the customers'.
        if (inflateCount)
            bytes.replace(bytes.size() - 23 * 4, 4, hex("7fffffff"));
        // Chopping 0 bytes changes nothing, so the row with the inflated count keeps its full
        // length.
        bytes.chop(cut);
        QDataStream in(bytes);
        SharingProtocol::prepare(in);
        CampaignPayload payload;
        QVERIFY(!payload.read(in, source.get()));
    }

    void startIdsBeyondTheTypesAreDropped()
    {
        std::unique_ptr<Campaign> source = KelvorTest::fileCampaign(QStringLiteral("Tiny"));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            SharingProtocol::prepare(out);
            CampaignPayload::write(out, *CampaignTestAccess::container(*source));
        }
        // 30 start ids in place of 28: the two extra ones are read and dropped.
        const qsizetype startIds = bytes.size() - 23 * 4 - 28 * 4 - 4;
        // Proves the offset by finding the count 28 there. If the payload's layout changes, the
        // test fails here instead of overwriting some other field.
        QCOMPARE(bytes.mid(startIds, 4), hex("0000001c"));
        bytes.replace(startIds, 4, hex("0000001e"));
        // The extra ids go right behind the 28 regular ones. If read() left them in the stream, 7
        // and 8 would be taken for the counts of the first two object lists.
        bytes.insert(startIds + 4 + 28 * 4, hex("00000007 00000008"));
        QDataStream in(bytes);
        SharingProtocol::prepare(in);
        CampaignPayload payload;
        QVERIFY(payload.read(in, source.get()));
        QVERIFY(in.atEnd());
        // The last regular id keeps its value, so the extra ones neither replaced nor shifted it.
        QCOMPARE(payload.startIDs[27], 100u);
    }

    // The settings that end the whole campaign, as each server sends them: an older one
    // stops sooner, and the client keeps what it does not hear; a count beyond the bytes
    // is refused.
    void laterSettingsAsEachServerSendsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<quint32>("largest");
        QTest::addColumn<QList<quint32>>("numbers");
        QTest::newRow("none") << QByteArray() << true << 0u << QList<quint32>();
        QTest::newRow("the selling switch alone") << hex("01") << true << 0u << QList<quint32>();
        QTest::newRow("and the largest invoice number") << hex("01 00000009") << true << 9u << QList<quint32>();
        QTest::newRow("and the closed periods' numbers")
            << hex("01 00000009 00000002 00000002 00000009") << true << 9u << QList<quint32>{2, 9};
        QTest::newRow("no closed period's number") << hex("00 00000000 00000000") << true << 0u << QList<quint32>();
        // Three numbers would need 12 bytes and only 8 follow, so the read fails and no number is
        // kept. The invoice number stands before the count and has already been read, hence 9 even
        // in the refused case.
        QTest::newRow("a count beyond the bytes") << hex("01 00000009 00000003 00000002 00000009") << false << 9u
                                                  << QList<quint32>();
    }
    void laterSettingsAsEachServerSendsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFETCH(quint32, largest);
        QFETCH(QList<quint32>, numbers);
        QDataStream in(bytes);
        SharingProtocol::prepare(in);
        CampaignPayload payload;
        QCOMPARE(payload.readLaterSettings(in), read);
        // Checked after a failed read as well. In the rows that stop early, the fields that were
        // not sent must still hold their initial values, 0 and an empty list.
        QCOMPARE(payload.closedPeriodsInvoiceNumber, largest);
        QCOMPARE(payload.closedPeriodsInvoices, numbers);
    }
};

KELVOR_TEST(TestSharingProtocol)

} // namespace SharingProtocolTests
#include "tst_sharingprotocol.moc"
