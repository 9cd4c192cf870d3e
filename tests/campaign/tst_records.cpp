/*
 * Pins the byte layout of the campaign records and the way their readers treat unusual input. A
 * record is streamed and compared with hand-written hex, then read back from that hex and not from
 * the writer's output, so that matching mistakes in writer and reader can't hide each other. Other
 * tests feed joined phone texts, unknown priorities, prefix counts that don't fit, and records cut
 * at successive lengths, often into a record filled beforehand to show what the read replaced. The
 * small helpers at the top share one stream setup, which has to be applied before the first value
 * goes through.
 */
#include "campaign/amount.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/message.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "campaign/unit.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QTest>

namespace RecordStreamsTests {

using namespace KELVOR;

namespace {

// Streams are set up as the campaign file sets them: big-endian, version 11.
void setUp(QDataStream &stream)
{
    // The golden bytes hold for this version alone, since Qt's layout for some types, floats and
    // date-times among them, differs in later ones.
    stream.setVersion(QDataStream::Qt_4_5);
    stream.setByteOrder(QDataStream::BigEndian);
}

// The stream writes straight into the byte array, so the bytes are complete while the stream still
// exists. T needs no more than an operator<<.
template <typename T>
QByteArray streamed(const T &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    setUp(out);
    out << record;
    return bytes;
}

// Both parts are needed: a status of Ok doesn't tell whether bytes were left over, and atEnd
// doesn't tell whether the read succeeded.
struct ReadResult
{
    QDataStream::Status status;
    bool atEnd;
};

// The record comes from the caller, so a test can fill it first and then see which fields the read
// replaced or left alone.
template <typename T>
ReadResult readInto(const QByteArray &bytes, T &record)
{
    QDataStream in(bytes);
    setUp(in);
    in >> record;
    return {in.status(), in.atEnd()};
}

// Golden bytes are written as spaced hex; fromHex skips the spaces.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The parameter type fixes the width at 4 bytes whatever the caller passes: -3 gives fffffffd.
QByteArray qint32Bytes(qint32 value)
{
    return streamed(value);
}

// A text is a 4-byte length, counted in bytes, followed by big-endian UTF-16: "N" gives 00000002
// 004e.
QByteArray textBytes(const QString &text)
{
    return streamed(text);
}

// The common start of an object record on its own, read with the readers' shared function.
struct CommonPart
{
    Unit object;
};

// With these two operators the generic helpers accept CommonPart like a full record. They are
// found through the argument's namespace when the templates are instantiated, although the
// templates stand earlier.
QDataStream &operator<<(QDataStream &out, const CommonPart &part)
{
    writeCommonRecord(out, part.object);
    return out;
}

QDataStream &operator>>(QDataStream &in, CommonPart &part)
{
    readCommonRecord(in, part.object);
    return in;
}

} // namespace

/** Stream records: golden bytes at version 11, and what reading does with them. */
class TestRecordStreams : public QObject
{
    Q_OBJECT

private slots:
    void dbInfos()
    {
        DBInfos infos;
        infos.setHost(QStringLiteral("db"));
        infos.setDatabase(QStringLiteral("kv"));
        infos.setUser(QStringLiteral("ola"));
        infos.setPassword(QStringLiteral("pw"));
        infos.setPort(3306);

        // Lengths count bytes, not characters, so the three letters of "ola" have length 6. The
        // port is a plain 32-bit number without a length: 3306 is 0xcea.
        const QByteArray golden = hex("00000004 0064 0062"        // host
                                      "00000004 006b 0076"        // database
                                      "00000006 006f 006c 0061"   // user
                                      "00000004 0070 0077"        // password
                                      "00000cea");                // port
        QCOMPARE(streamed(infos).toHex(' '), golden.toHex(' '));

        DBInfos read;
        const ReadResult result = readInto(golden, read);
        QCOMPARE(result.status, QDataStream::Ok);
        QVERIFY(result.atEnd);
        QCOMPARE(read.getHost(), QStringLiteral("db"));
        QCOMPARE(read.getDatabase(), QStringLiteral("kv"));
        QCOMPARE(read.getUser(), QStringLiteral("ola"));
        QCOMPARE(read.getPassword(), QStringLiteral("pw"));
        QCOMPARE(read.getPort(), 3306);
    }

    void loginInfos()
    {
        LoginInfos infos;
        infos.setLogin(QStringLiteral("ola"));
        infos.setPassword(QStringLiteral("pw"));

        // The record is the two texts end to end, login first, with no count or type mark in
        // front: 10 bytes and then 8.
        const QByteArray golden = hex("00000006 006f 006c 0061  00000004 0070 0077");
        QCOMPARE(streamed(infos).toHex(' '), golden.toHex(' '));

        LoginInfos read;
        const ReadResult result = readInto(golden, read);
        QCOMPARE(result.status, QDataStream::Ok);
        QVERIFY(result.atEnd);
        QCOMPARE(read.getLogin(), QStringLiteral("ola"));
        QCOMPARE(read.getPassword(), QStringLiteral("pw"));
    }

    void location_data()
    {
        QTest::addColumn<Location>("location");
        QTest::addColumn<QByteArray>("golden");

        // The country stays unset, so its place, the third text, holds the null mark ffffffff.
        Location full;
        full.setAddress(QStringLiteral("A"));
        full.setCity(QStringLiteral("B"));
        full.setZipcode(QStringLiteral("Z"));
        full.setPhone(QStringLiteral("1"));
        full.setFax(QStringLiteral("2"));
        full.setPhone2(QStringLiteral("3"));
        full.setCellphone(QStringLiteral("4"));
        full.setEmail(QStringLiteral("e"));
        // The four numbers travel as one text, joined by "####". Its length 0x20 is 32 bytes: 4
        // digits of 2 bytes, and 3 separators of 8 bytes.
        QTest::newRow("numbers joined phone, fax, phone2, cellphone; null country")
            << full
            << hex("00000002 0041  00000002 0042  ffffffff  00000002 005a"
                   "00000020 0031 0023002300230023 0032 0023002300230023"
                   "         0033 0023002300230023 0034"
                   "00000002 0065");

        // Three separators of 8 bytes make 0x18, or 24 bytes. The joined text is therefore not
        // null even when no number is set.
        QTest::newRow("no numbers: the fifth text is the three separators alone")
            << Location()
            << hex("ffffffff ffffffff ffffffff ffffffff"
                   "00000018 0023002300230023 0023002300230023 0023002300230023"
                   "ffffffff");
    }

    void location()
    {
        QFETCH(Location, location);
        QFETCH(QByteArray, golden);

        QCOMPARE(streamed(location).toHex(' '), golden.toHex(' '));

        // The numbers start as "old" because the stored text always has four parts here, and even
        // empty parts must replace what was there.
        Location read;
        read.setPhone(QStringLiteral("old"));
        read.setFax(QStringLiteral("old"));
        read.setPhone2(QStringLiteral("old"));
        read.setCellphone(QStringLiteral("old"));
        const ReadResult result = readInto(golden, read);
        QCOMPARE(result.status, QDataStream::Ok);
        QVERIFY(result.atEnd);
        QCOMPARE(read.getAddress(), location.getAddress());
        QCOMPARE(read.getCity(), location.getCity());
        // The country is compared by its null state alone; both rows leave it null.
        QCOMPARE(read.getCountry().isNull(), location.getCountry().isNull());
        QCOMPARE(read.getZipcode(), location.getZipcode());
        // A number that was never set is read back from an empty part. QString's == treats null
        // and empty as equal, so the two match.
        QCOMPARE(read.getPhone(), location.getPhone());
        QCOMPARE(read.getFax(), location.getFax());
        QCOMPARE(read.getPhone2(), location.getPhone2());
        QCOMPARE(read.getCellphone(), location.getCellphone());
        QCOMPARE(read.getEmail(), location.getEmail());
    }

    void locationPhonesText_data()
    {
        QTest::addColumn<QString>("phones");
        QTest::addColumn<QStringList>("expected"); // phone, fax, phone2, cellphone

        // Without a separator the text is a single part, so the other three numbers have nothing
        // to replace them.
        QTest::newRow("single number without separator sets the phone only")
            << QStringLiteral("555") << QStringList{"555", "old fax", "old phone2", "old cell"};
        QTest::newRow("two parts set phone and fax only")
            << QStringLiteral("1####2") << QStringList{"1", "2", "old phone2", "old cell"};
        // Splitting gives "", "2", "" and "4". Dropping empty parts would move "2" to the phone
        // and "4" to the fax.
        QTest::newRow("empty parts are kept in their places")
            << QStringLiteral("####2########4") << QStringList{"", "2", "", "4"};
        QTest::newRow("parts after the fourth are ignored")
            << QStringLiteral("1####2####3####4####5") << QStringList{"1", "2", "3", "4"};
    }

    void locationPhonesText()
    {
        QFETCH(QString, phones);
        QFETCH(QStringList, expected);

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            setUp(out);
            // The record is written by hand, six texts with the phones fifth, because Location's
            // writer puts in three separators even when no number is set and so can't supply the
            // shorter forms.
            out << QString() << QString() << QString() << QString() << phones << QString();
        }
        Location read;
        // Each field gets its own old text, so a mismatch shows which number was wrongly replaced
        // or kept.
        read.setPhone(QStringLiteral("old phone"));
        read.setFax(QStringLiteral("old fax"));
        read.setPhone2(QStringLiteral("old phone2"));
        read.setCellphone(QStringLiteral("old cell"));
        QCOMPARE(readInto(bytes, read).status, QDataStream::Ok);

        const QStringList numbers{read.getPhone(), read.getFax(), read.getPhone2(),
                                  read.getCellphone()};
        QCOMPARE(numbers, expected);
    }

    void locationsReadAlikeChangeApart()
    {
        // Alike records read one after the other share their texts: a change to one
        // location must reach neither the others nor the next one read.
        Location written;
        written.setCity(QStringLiteral("B"));
        written.setPhone(QStringLiteral("1"));
        const QByteArray bytes = streamed(written);
        Location first;
        Location second;
        QCOMPARE(readInto(bytes, first).status, QDataStream::Ok);
        QCOMPARE(readInto(bytes, second).status, QDataStream::Ok);
        // The changes to the second location come before the third read, so a change that reached
        // the shared texts would turn up in the third.
        second.setCity(QStringLiteral("changed"));
        second.setFax(QStringLiteral("9"));
        // The copy is taken before the first location's phone changes, and must still say "1"
        // afterwards.
        const Location copy = first;
        first.setPhone(QStringLiteral("2"));
        Location third;
        QCOMPARE(readInto(bytes, third).status, QDataStream::Ok);

        QCOMPARE(first.getCity(), QStringLiteral("B"));
        QCOMPARE(first.getFax(), QString());
        QCOMPARE(copy.getPhone(), QStringLiteral("1"));
        QCOMPARE(third.getCity(), QStringLiteral("B"));
        QCOMPARE(third.getPhone(), QStringLiteral("1"));
        QCOMPARE(third.getFax(), QString());
        QVERIFY(third.getAddress().isNull());
        // New locations must also stay null: a change that leaked into a shared default would show
        // here.
        QVERIFY(Location().getCity().isNull());
        QVERIFY(Location().getPhone().isNull());
    }

    void message()
    {
        Message message;
        message.setId(7);
        message.setFlag(true);
        message.setPriority(MessagePriority::High);
        message.setAuthor(QStringLiteral("Ann"));
        message.setAuthorEmail(QStringLiteral(""));
        message.setDateTime(QDateTime(QDate(2009, 3, 14), QTime(12, 30), Qt::UTC));
        message.setSubject(QStringLiteral("Hi"));
        message.setText(QStringLiteral("Yo"));

        // The flag takes one byte and the priority four. The date is a Julian day number, 0x257579
        // = 2454905, and the time is milliseconds since midnight, 0x02aea540 = 45000000, which is
        // 12.5 hours.
        const QByteArray golden = hex("00000007  01  00000001"           // id, flag, priority
                                      "00000006 0041 006e 006e"          // author
                                      "00000000"                         // author e-mail
                                      "00257579 02aea540 02"             // 2009-03-14 12:30, 02: UTC
                                      "00000004 0048 0069"               // subject
                                      "00000004 0059 006f");             // text
        QCOMPARE(streamed(message).toHex(' '), golden.toHex(' '));

        Message read;
        const ReadResult result = readInto(golden, read);
        QCOMPARE(result.status, QDataStream::Ok);
        QVERIFY(result.atEnd);
        QCOMPARE(read.getId(), 7);
        QCOMPARE(read.getFlag(), true);
        QCOMPARE(read.getPriority(), MessagePriority::High);
        QCOMPARE(read.getAuthor(), QStringLiteral("Ann"));
        QVERIFY(read.getAuthorEmail().isEmpty());
        QCOMPARE(read.getDateTime(), message.getDateTime());
        QCOMPARE(read.getSubject(), QStringLiteral("Hi"));
        QCOMPARE(read.getText(), QStringLiteral("Yo"));
    }

    void messagePriority_data()
    {
        QTest::addColumn<qint32>("stored");
        QTest::addColumn<MessagePriority>("expected");

        // The column holds the raw number and not the enum, so that rows can store values with no
        // matching priority.
        QTest::newRow("0 is normal") << 0 << MessagePriority::Normal;
        QTest::newRow("1 is high") << 1 << MessagePriority::High;
        QTest::newRow("5 reads as normal") << 5 << MessagePriority::Normal;
        QTest::newRow("-1 reads as normal") << -1 << MessagePriority::Normal;
    }

    void messagePriority()
    {
        QFETCH(qint32, stored);
        QFETCH(MessagePriority, expected);

        // The record is assembled around the stored number: id and flag before it; two null texts,
        // nine zero bytes for the date-time and two more null texts after it. The reader must
        // still take it to the end.
        const QByteArray bytes = hex("00000007 00") + qint32Bytes(stored)
                                 + hex("ffffffff ffffffff  00000000 00000000 00  ffffffff ffffffff");
        Message read;
        // Starts at the opposite of the expected priority, so a reader that skipped the field
        // would fail in each row.
        read.setPriority(expected == MessagePriority::High ? MessagePriority::Normal
                                                           : MessagePriority::High);
        const ReadResult result = readInto(bytes, read);
        QCOMPARE(result.status, QDataStream::Ok);
        QVERIFY(result.atEnd);
        QCOMPARE(read.getPriority(), expected);
    }

    void organizationWithoutLogo()
    {
        Location location;
        location.setPhone(QStringLiteral("1"));
        Organization organization;
        organization.setName(QStringLiteral("Kv"));
        organization.setLocation(location);
        organization.setWebSite(QStringLiteral("w"));

        // The joined phone text is 0x1a, or 26 bytes: 2 for the digit and 24 for the separators. A
        // null image is a single 32-bit zero, with no picture data after it.
        const QByteArray golden =
            hex("00000004 004b 0076"                                      // name
                "ffffffff ffffffff ffffffff ffffffff"                     // location
                "0000001a 0031 0023002300230023 0023002300230023 0023002300230023"
                "ffffffff"
                "00000002 0077"                                           // web site
                "00000000");                                              // no logo
        QCOMPARE(streamed(organization).toHex(' '), golden.toHex(' '));

        Organization read;
        // The record starts with a logo, to show that reading "no logo" removes the old one.
        read.setLogo(QImage(1, 1, QImage::Format_RGB32));
        const ReadResult result = readInto(golden, read);
        QCOMPARE(result.status, QDataStream::Ok);
        QVERIFY(result.atEnd);
        QCOMPARE(read.getName(), QStringLiteral("Kv"));
        QCOMPARE(read.getLocation().getPhone(), QStringLiteral("1"));
        QCOMPARE(read.getWebSite(), QStringLiteral("w"));
        QVERIFY(read.getLogo().isNull());
    }

    // The logo is PNG data in the middle of a larger stream: reading must stop at its end.
    void organizationLogo()
    {
        QImage logo(3, 2, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is filled before single pixels are set.
        logo.fill(Qt::transparent);
        logo.setPixel(0, 0, qRgba(255, 0, 0, 255));
        // The half-transparent pixel in the far corner checks that alpha survives and that the
        // picture is read to its last row. PNG is lossless, so exact comparison is possible.
        logo.setPixel(2, 1, qRgba(0, 0, 255, 128));
        Organization organization;
        organization.setName(QStringLiteral("Kv"));
        organization.setLogo(logo);

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            setUp(out);
            // The number after the record can be read correctly only if the logo's reader stops
            // exactly where the picture ends.
            out << organization << qint32(0x600d);
        }
        // The logo follows the name, location and web site, so the same three values streamed
        // alone give its offset.
        const QByteArray beforeLogo = streamed(QStringLiteral("Kv")) + streamed(Location())
                                      + streamed(QString());
        QVERIFY(bytes.startsWith(beforeLogo));
        // The 32-bit 1 says that an image follows, and the next 8 bytes are the PNG signature. The
        // compressed data after them isn't pinned, as it may vary with the encoder.
        QCOMPARE(bytes.mid(beforeLogo.size(), 12), hex("00000001 89504e470d0a1a0a"));

        QDataStream in(bytes);
        setUp(in);
        Organization read;
        qint32 after = 0;
        in >> read >> after;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(after, 0x600d);
        QCOMPARE(read.getName(), QStringLiteral("Kv"));
        // The PNG reader picks the pixel format itself, so the picture is brought to the source's
        // format before the comparison.
        const QImage readLogo = read.getLogo().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(readLogo.size(), logo.size());
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x)
                QCOMPARE(readLogo.pixel(x, y), logo.pixel(x, y));
    }

    void truncatedRecordIsRefused_data()
    {
        // A data row can't carry a C++ type, so it carries a name from which the test picks the
        // template argument.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("bytes");
        // The toolkit's PNG reader does not need the checksum of PNG's end marker, the
        // record's last 4 bytes: a cut there still leaves the whole picture.
        QTest::addColumn<int>("wholeWithout");

        DBInfos infos;
        infos.setHost(QStringLiteral("db"));
        infos.setPort(3306);
        QTest::newRow("DBInfos") << "DBInfos" << streamed(infos) << 0;

        LoginInfos login;
        login.setLogin(QStringLiteral("ola"));
        login.setPassword(QStringLiteral("pw"));
        // This record is 18 bytes long, 10 for the login and 8 for the password, so the test tries
        // the 18 cuts of 0 to 17 bytes.
        QTest::newRow("LoginInfos") << "LoginInfos" << streamed(login) << 0;

        Location location;
        location.setAddress(QStringLiteral("A"));
        location.setPhone(QStringLiteral("1"));
        location.setEmail(QStringLiteral("e"));
        QTest::newRow("Location") << "Location" << streamed(location) << 0;

        Message message;
        message.setId(7);
        message.setAuthor(QStringLiteral("Ann"));
        message.setDateTime(QDateTime(QDate(2009, 3, 14), QTime(12, 30), Qt::UTC));
        message.setText(QStringLiteral("Yo"));
        QTest::newRow("Message") << "Message" << streamed(message) << 0;

        Organization organization;
        organization.setName(QStringLiteral("Kv"));
        QImage logo(2, 2, QImage::Format_RGB32);
        logo.fill(Qt::red);
        organization.setLogo(logo);
        // The value 4 leaves out the cuts that still give a whole picture; the longest cut tried
        // is 5 bytes short of the full record.
        QTest::newRow("Organization") << "Organization" << streamed(organization) << 4;

        CustomIDs ids;
        ids.setCustomID(QStringLiteral("ORD"), ObjectType::Order);
        QTest::newRow("CustomIDs") << "CustomIDs" << streamed(ids) << 0;

        // Values and objects that the campaign file carries inside larger records.
        QTest::newRow("Amount") << "Amount" << streamed(Amount(12.5)) << 0;
        QTest::newRow("Quantity") << "Quantity" << streamed(Quantity(2.5)) << 0;
        Unit unit(42, QStringLiteral("Kilogram"), QStringLiteral("kg"), UnitType::Mass, nullptr);
        unit.setPrecision(3);
        unit.setConversionFactorToBase(1000.0f);
        QTest::newRow("Unit") << "Unit" << streamed(unit) << 0;
        QTest::newRow("Currency")
            << "Currency"
            << streamed(Currency(1001, QStringLiteral("Euro"), QStringLiteral("EUR"),
                                 QStringLiteral("€"), Currency::SignAfter))
            << 0;
        // The common part is tested on its own because other object records start with it; the
        // description is set so that there is text to cut there too.
        CommonPart common{Unit(7, QStringLiteral("Crate"), QStringLiteral("crt"), UnitType::Each,
                               nullptr, QStringLiteral("wooden"))};
        QTest::newRow("common part of an object record") << "CommonPart" << streamed(common) << 0;
    }

    // Every cut of a record, down to the empty stream, marks the stream and leaves the
    // record as it was. (libpng reports "Read Error" on stderr for each cut picture.)
    void truncatedRecordIsRefused()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, bytes);
        QFETCH(int, wholeWithout);
        // Cuts are taken below the shortened size, so the lengths at which the record still reads
        // as whole are never tried.
        bytes.chop(wholeWithout);

        QString fault;
        // A new record needs a branch here as well as a data row, since the name selects the type.
        // Amount and Quantity start from -3, so a failed read that set them to zero would be
        // noticed.
        if (record == QLatin1String("DBInfos"))
            fault = firstTruncationFault<DBInfos>(bytes);
        else if (record == QLatin1String("LoginInfos"))
            fault = firstTruncationFault<LoginInfos>(bytes);
        else if (record == QLatin1String("Location"))
            fault = firstTruncationFault<Location>(bytes);
        else if (record == QLatin1String("Message"))
            fault = firstTruncationFault<Message>(bytes);
        else if (record == QLatin1String("Organization"))
            fault = firstTruncationFault<Organization>(bytes);
        else if (record == QLatin1String("CustomIDs"))
            fault = firstTruncationFault<CustomIDs>(bytes);
        else if (record == QLatin1String("Amount"))
            fault = firstTruncationFault(bytes, Amount(-3));
        else if (record == QLatin1String("Quantity"))
            fault = firstTruncationFault(bytes, Quantity(-3));
        else if (record == QLatin1String("Unit"))
            fault = firstTruncationFault(bytes, Unit(5, QStringLiteral("Each"), QStringLiteral("ea"),
                                                     UnitType::Each, nullptr));
        else if (record == QLatin1String("Currency"))
            fault = firstTruncationFault(bytes, Currency());
        else if (record == QLatin1String("CommonPart"))
            fault = firstTruncationFault(
                bytes, CommonPart{Unit(5, QStringLiteral("Each"), QString(), UnitType::Each, nullptr)});
        // The returned text names the cut and the size, and becomes the failure message.
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private:
    /** Reads every cut of the record into a copy of `before`; the first cut that reads as
     *  whole or changes the copy, or an empty text. */
    template <typename T>
    static QString firstTruncationFault(const QByteArray &bytes, const T &before = T())
    {
        // Records are compared through their streamed bytes, so T needs no == and a change in any
        // streamed field is seen.
        const QByteArray untouched = streamed(before);
        // The loop stops one byte short of the full size, because the complete record is meant to
        // read well.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            // Each cut gets a new copy, so one cut's damage can't be carried into the next.
            T record = before;
            const ReadResult result = readInto(bytes.left(length), record);
            // Any status other than Ok counts as a refusal. Which one it is doesn't matter, since
            // the readers may differ in how they report a cut.
            if (result.status == QDataStream::Ok)
                return QStringLiteral("cut at %1 of %2 bytes read as a whole record")
                    .arg(length).arg(bytes.size());
            if (streamed(record) != untouched)
                return QStringLiteral("cut at %1 of %2 bytes changed the record")
                    .arg(length).arg(bytes.size());
        }
        return {};
    }
};

/** The prefixes of the identifiers shown to users, and their record. */
class TestCustomIDs : public QObject
{
    Q_OBJECT

private slots:
    void customID_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty prefix gives the number alone") << "" << 7u << "7";
        QTest::newRow("prefix and number joined by a hyphen") << "ORD" << 7u << "ORD-7";
        QTest::newRow("prefix ending in a hyphen still gains one") << "A-" << 7u << "A--7";
        // 4294967295 is the largest 32-bit unsigned value; handled as signed it would come out as
        // "-1".
        QTest::newRow("number is unsigned") << "" << 4294967295u << "4294967295";
    }

    void customID()
    {
        QFETCH(QString, prefix);
        QFETCH(uint, id);
        QFETCH(QString, expected);

        CustomIDs ids;
        ids.setCustomID(prefix, ObjectType::Order);
        QCOMPARE(ids.getCustomID(id, ObjectType::Order), expected);
        // A prefix set for orders must not appear on customers, whose identifier stays the plain
        // number.
        QCOMPARE(ids.getCustomID(id, ObjectType::Customer), QString::number(id));
        // Without a prefix the identifier is the number alone.
        QCOMPARE(ids.hasPrefix(ObjectType::Order), expected != QString::number(id));
        QVERIFY(!ids.hasPrefix(ObjectType::Customer));
    }

    void valuesOutsideTheTypesTouchNothing()
    {
        CustomIDs ids;
        // TimePeriod is the last slot, index 27, so it is the direct neighbour of the first index
        // past the end.
        ids.setCustomID(QStringLiteral("P"), ObjectType::TimePeriod);
        const QByteArray before = streamed(ids);

        // The values lie just below the range, just past its end and far beyond it. The casts are
        // needed because no enum name stands for them.
        for (const int value : {-1, NumberOfObjectTypes, 1000}) {
            const auto type = static_cast<ObjectType>(value);
            ids.setCustomID(QStringLiteral("X"), type);
            QVERIFY(ids.getPrefix(type).isEmpty());
            QVERIFY(!ids.hasPrefix(type));
            QCOMPARE(ids.getCustomID(5, type), QStringLiteral("5"));
        }
        // Comparing the whole record covers the prefixes of all types at once, not just the one
        // that was set.
        QCOMPARE(streamed(ids).toHex(' '), before.toHex(' '));
    }

    void record()
    {
        const QByteArray emptyText = hex("00000000");
        // The record starts with the number of texts, 0x1c = 28. A prefix that was never set is
        // written as an empty text, 00000000, and not as the null mark ffffffff.
        const QByteArray defaults = hex("0000001c") + emptyText.repeated(NumberOfObjectTypes);
        QCOMPARE(streamed(CustomIDs()).toHex(' '), defaults.toHex(' '));

        CustomIDs ids;
        ids.setCustomID(QStringLiteral("ORD"), ObjectType::Order);
        ids.setCustomID(QStringLiteral("P"), ObjectType::TimePeriod);
        // Position alone ties a text to its type: 6 empty texts, Order, 20 empty texts and
        // TimePeriod make 28. Reordering the enum would therefore change what stored records mean.
        const QByteArray golden = hex("0000001c") + emptyText.repeated(6)
                                  + hex("00000006 004f 0052 0044")  // 6: Order
                                  + emptyText.repeated(20) + hex("00000002 0050"); // 27
        QCOMPARE(streamed(ids).toHex(' '), golden.toHex(' '));

        CustomIDs read;
        const ReadResult result = readInto(golden, read);
        QCOMPARE(result.status, QDataStream::Ok);
        QVERIFY(result.atEnd);
        for (int slot = 0; slot < NumberOfObjectTypes; ++slot) {
            const auto type = static_cast<ObjectType>(slot);
            QCOMPARE(read.getPrefix(type), ids.getPrefix(type));
        }
    }

    void readCount_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("changed"); // prefixes 0 to changed - 1 become "N"

        const QByteArray n = textBytes(QStringLiteral("N"));
        const QByteArray x = textBytes(QStringLiteral("X"));
        QTest::newRow("count 10 changes prefixes 0 to 9 only")
            << qint32Bytes(10) + n.repeated(10) << int(QDataStream::Ok) << 10;
        QTest::newRow("count 0 changes nothing") << qint32Bytes(0) << int(QDataStream::Ok) << 0;
        // The count is 31: 28 texts "N" fill the slots and 3 texts "X" have none. They must still
        // be consumed, or the next value would be read from the middle of them.
        QTest::newRow("texts beyond the 28th are read and dropped")
            << qint32Bytes(31) + n.repeated(28) + x.repeated(3) << int(QDataStream::Ok) << 28;
        QTest::newRow("negative count is corrupt and reads nothing")
            << qint32Bytes(-3) + n.repeated(3) << int(QDataStream::ReadCorruptData) << 0;
        // A text takes at least 4 bytes, so a count larger than the bytes left can't be true. Here
        // 2147483647 texts are announced and 240 bytes follow.
        QTest::newRow("count beyond the bytes left is corrupt")
            << qint32Bytes(0x7fffffff) + n.repeated(40) << int(QDataStream::ReadCorruptData) << 0;
        // The count 12 isn't beyond the 12 bytes left, so it is accepted, and the stream ends at
        // the third text. The two texts already read must not reach the prefixes.
        QTest::newRow("texts that run past the stream stop at its end")
            << qint32Bytes(12) + n.repeated(2) << int(QDataStream::ReadPastEnd) << 0;
    }

    void readCount()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(int, changed);

        CustomIDs ids;
        // Filling the slots with "old" lets the test tell a prefix that was kept from one that was
        // replaced.
        for (int slot = 0; slot < NumberOfObjectTypes; ++slot)
            ids.setCustomID(QStringLiteral("old"), static_cast<ObjectType>(slot));

        // On a whole record, a value after it shows where reading stopped.
        const bool whole = status == QDataStream::Ok;
        // The extra value is left off the failing rows, where it would give the reader more bytes
        // to take as a text.
        QDataStream in(whole ? bytes + qint32Bytes(0x600d) : bytes);
        setUp(in);
        in >> ids;
        QCOMPARE(int(in.status()), status);
        if (whole) {
            qint32 after = 0;
            in >> after;
            QCOMPARE(after, 0x600d);
        }

        for (int slot = 0; slot < NumberOfObjectTypes; ++slot) {
            // Slots from changed upward must keep "old". With 28 every slot is "N", which also
            // shows that no surplus "X" was stored.
            const QString expected = slot < changed ? QStringLiteral("N") : QStringLiteral("old");
            QCOMPARE(ids.getPrefix(static_cast<ObjectType>(slot)), expected);
        }
    }
};

KELVOR_TEST(TestRecordStreams)
KELVOR_TEST(TestCustomIDs)

} // namespace RecordStreamsTests
#include "tst_records.moc"
