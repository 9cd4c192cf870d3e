/*
 * Puts a set of sample values through two serializers, the toolkit's stream at version Qt_4_5 and
 * RecordWriter with RecordReader, and requires the same bytes, equal values read back and the same
 * stopping point. compare() wraps a value of some type in a closure, so that rows of different
 * types fit one data column. The work happens when the test function calls that closure, which
 * returns the results for it to check. Two further tests cover failure: input that is cut short or
 * malformed, and a device that stops taking bytes.
 */
#include "campaign/amount.h"
#include "campaign/currency.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QTest>
#include <QTime>

#include <functional>
#include <limits>

namespace RecordReaderAndWriterTests {

using namespace KELVOR;

namespace {

/** What a row checks: the bytes both writers give, and what both readers make of them. */
struct Comparison
{
    QByteArray toolkitBytes;
    QByteArray recordBytes;
    bool sameValue = false;
    qint64 toolkitLeft = 0;
    qint64 recordLeft = 0;
};
using Compare = std::function<Comparison()>;

// The inner block ends the writer's life before the buffer is read. A failed flush returns
// readable text in place of the record, so the row then fails on the byte comparison.
template <class T> QByteArray recordBytesOf(const T &p_value)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        RecordWriter out(&buffer);
        out << p_value;
        if (!out.flush())
            return QByteArray("write failed");
    }
    return buffer.data();
}

/** The value written, then read back by both readers, with a marker after it that shows
 *  where each reader stopped. */
template <class T> Compare compare(const T &p_value, std::function<bool(const T &, const T &)> p_same = {})
{
    // Both captures are copies, because the closure runs long after the row's temporary value is
    // gone.
    return [p_value, p_same] {
        Comparison result;
        result.toolkitBytes = KelvorTest::streamRecord(p_value);
        result.recordBytes = recordBytesOf(p_value);
        // The marker is 4 bytes: a qint32 gives 8 stored bytes, and a reader that stops correctly
        // leaves 4.
        const QByteArray stored = result.toolkitBytes + QByteArray("tail");
        T toolkitValue{};
        QDataStream in(stored);
        in.setVersion(QDataStream::Qt_4_5);
        in >> toolkitValue;
        // A failed stream gives -1, which can't be mistaken for a count of bytes left.
        result.toolkitLeft = in.status() == QDataStream::Ok ? in.device()->bytesAvailable() : -1;
        T recordValue{};
        RecordReader reader(stored);
        reader >> recordValue;
        result.recordLeft = reader.status() == QDataStream::Ok ? reader.bytesLeft() : -1;
        // An empty p_same tests as false, and the type's own == decides.
        result.sameValue = p_same ? p_same(toolkitValue, recordValue) : toolkitValue == recordValue;
        return result;
    };
}

QImage picture()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image;
}

/** A device that takes the first p_room bytes and refuses the rest. */
class SmallDevice : public QIODevice
{
public:
    explicit SmallDevice(qint64 p_room) : m_room(p_room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A short count tells the caller of the refusal. With 10 bytes of room, a request for 104
    // returns 10 and the next one returns 0.
    qint64 writeData(const char *, qint64 p_size) override
    {
        const qint64 taken = qMin(p_size, m_room);
        m_room -= taken;
        return taken;
    }

private:
    qint64 m_room;
};

} // namespace

} // namespace RecordReaderAndWriterTests
// The macro specializes a Qt template and has to stand at global scope, so the namespace is closed
// before it and opened again after.
Q_DECLARE_METATYPE(RecordReaderAndWriterTests::Compare)
namespace RecordReaderAndWriterTests {

/** The record streams give the bytes of the toolkit's stream at the campaign streams'
 *  version, and read back what the toolkit reads, value type by value type. */
class TestRecordReaderAndWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameBytesAndValuesAsTheToolkit_data()
    {
        QTest::addColumn<Compare>("compare");
        QTest::newRow("bool") << compare(true);
        QTest::newRow("signed byte") << compare(qint8(-7));
        // The two bytes differ, so a swapped byte order would show.
        QTest::newRow("16 bits") << compare(quint16(0xbeef));
        QTest::newRow("negative 32 bits") << compare(qint32(-123456));
        QTest::newRow("largest unsigned 32 bits") << compare(std::numeric_limits<quint32>::max());
        QTest::newRow("64 bits") << compare(qint64(-5) << 40);
        // From stream version Qt_4_6 on, a float is written as 8 bytes by default; at Qt_4_5 it
        // takes 4.
        QTest::newRow("float stays 32 bits") << compare(1.1f);
        QTest::newRow("double") << compare(-2.5e300);
        // QString's == holds a null and an empty text equal, so the null mark is checked by the
        // bytes alone.
        QTest::newRow("null text") << compare(QString());
        QTest::newRow("empty text") << compare(QString(QLatin1StringView("")));
        QTest::newRow("text beyond the latin range") << compare(QStringLiteral("Café €5 — ✓"));
        QTest::newRow("text longer than a block") << compare(QString(100000, QChar(0x263a)));
        QTest::newRow("character") << compare(QChar(0x20ac));
        QTest::newRow("date") << compare(QDate(2024, 2, 29));
        QTest::newRow("null date") << compare(QDate());
        QTest::newRow("time") << compare(QTime(23, 59, 58, 999));
        QTest::newRow("null time") << compare(QTime());
        // 90000000 ms is 25 hours, past the 86400000 ms of a day, so this QTime is not valid.
        QTest::newRow("time as read from a bad record") << compare(QTime::fromMSecsSinceStartOfDay(90000000));
        QTest::newRow("null picture") << compare(QImage());
        // Two null images also compare equal, so the picture is checked against its source as
        // well.
        QTest::newRow("picture") << compare(picture(), std::function<bool(const QImage &, const QImage &)>(
                                                           [](const QImage &p_a, const QImage &p_b) {
                                                               return p_a == p_b && p_a == picture();
                                                           }));
        QTest::newRow("amount") << compare(Amount::fromCount(-123456789));
        QTest::newRow("a value only the toolkit writes") << compare(QColor(10, 20, 30, 40));
    }
    void sameBytesAndValuesAsTheToolkit()
    {
        QFETCH(Compare, compare);
        const Comparison result = compare();
        QCOMPARE(result.recordBytes.toHex(' '), result.toolkitBytes.toHex(' '));
        QVERIFY(result.sameValue);
        QCOMPARE(result.toolkitLeft, 4);
        QCOMPARE(result.recordLeft, 4);
    }

    void brokenValues()
    {
        // Cut short: zero and ReadPastEnd, and nothing more is read.
        RecordReader cut(QByteArray::fromHex("000000"));
        // Starts at a value other than 0, to show that the failed read sets it.
        qint32 number = 7;
        cut >> number;
        QCOMPARE(number, 0);
        QCOMPARE(cut.status(), QDataStream::ReadPastEnd);
        QString text = QStringLiteral("old");
        cut >> text;
        QVERIFY(text.isEmpty());
        QCOMPARE(cut.status(), QDataStream::ReadPastEnd);

        // A text of an odd number of bytes cannot be UTF-16.
        RecordReader odd(QByteArray::fromHex("00000003 0041 00"));
        odd >> text;
        QCOMPARE(odd.status(), QDataStream::ReadCorruptData);

        // A text announcing more than there is.
        RecordReader longer(QByteArray::fromHex("00000010 0041"));
        longer >> text;
        QVERIFY(text.isEmpty());
        QCOMPARE(longer.status(), QDataStream::ReadPastEnd);
    }

    void aDeviceThatRefusesIsAFailedWrite()
    {
        // The text needs 104 bytes, 4 for its length and 100 of UTF-16, so 10 bytes of room can't
        // hold it.
        SmallDevice device(10);
        RecordWriter out(&device);
        out << QString(50, QLatin1Char('x'));
        QVERIFY(!out.flush());
        QCOMPARE(out.status(), QDataStream::WriteFailed);
        // Nothing more is written after the failure, by either path.
        out << qint32(1) << QColor(Qt::red);
        QCOMPARE(out.status(), QDataStream::WriteFailed);
    }
};

KELVOR_TEST(TestRecordReaderAndWriter)

} // namespace RecordReaderAndWriterTests
#include "tst_recordreaderandwriter.moc"
