/*
 * Checks an MD5 implementation in two ways: against the fixed digests of the RFC 1321 test
 * strings, and against Qt's own MD5 for lengths those strings do not reach. Input travels as a
 * QByteArray and is turned into a std::string for the one-call md5(), or fed piece by piece to an
 * MD5 object. The remaining tests pin the object's life cycle: update, then finalize, then
 * hexdigest, which stays empty until finalize has run.
 */
#include "campaign/md5.h"
#include "support/testregistry.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>

#include <sstream>
#include <string>

namespace MD5Tests {

namespace {

// The size is passed explicitly because random input may hold zero bytes, at which a plain C
// string would end.
std::string bytesOf(const QByteArray &bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::string qtDigest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

// The seed depends on the length alone, so a failing length fails again with the same bytes. The
// added 1 gives length 0 a nonzero seed.
QByteArray randomBytes(int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    QRandomGenerator generator(quint32(length) + 1);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace

class TestMD5 : public QObject
{
    Q_OBJECT

private slots:
    // The expected digests are literals, so these rows hold the code to the standard without
    // relying on Qt's hash.
    void rfc1321Suite_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("digest");

        QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
        QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("message digest")
            << QByteArray("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
        QTest::newRow("alphabet")
            << QByteArray("abcdefghijklmnopqrstuvwxyz") << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
        QTest::newRow("letters and digits")
            << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
            << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
        QTest::newRow("eighty digits")
            << QByteArray("1234567890123456789012345678901234567890"
                          "1234567890123456789012345678901234567890")
            << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
    }

    void rfc1321Suite()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, digest);
        QCOMPARE(md5(bytesOf(text)), digest.toStdString());
    }

    // Padding adds at least 9 bytes, a marker and an 8-byte bit count: 55 + 9 = 64 fills one
    // block, while 56 needs a second. 119 and 120 repeat that edge one block later.
    void padLengths_data()
    {
        QTest::addColumn<int>("length");
        // 55 and 56 take the two pad lengths; 63, 64 and 65 straddle a block.
        for (int length : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000})
            QTest::addRow("%d bytes", length) << length;
    }

    void padLengths()
    {
        QFETCH(int, length);
        const QByteArray bytes = randomBytes(length);
        QCOMPARE(md5(bytesOf(bytes)), qtDigest(bytes));
    }

    void piecesEqualTheWhole_data()
    {
        QTest::addColumn<QList<int>>("pieces");

        // Parentheses make 200 pieces of one byte; braces would make the two pieces 200 and 1.
        QTest::newRow("byte by byte") << QList<int>(200, 1);
        QTest::newRow("across block ends") << QList<int>{63, 2, 64, 1, 70};
        QTest::newRow("empty pieces between") << QList<int>{0, 100, 0, 100, 0};
        QTest::newRow("whole blocks") << QList<int>{64, 64, 64, 8};
    }

    // The pieces of a row must add up to 200, since they index into a buffer of that size.
    void piecesEqualTheWhole()
    {
        QFETCH(QList<int>, pieces);
        const QByteArray bytes = randomBytes(200);

        MD5 digest;
        int offset = 0;
        for (int size : pieces) {
            // Odd sizes take the char overload and even sizes the unsigned char one, so the row
            // 63, 2, 64, 1, 70 mixes both within one digest.
            if (size % 2)
                digest.update(bytes.constData() + offset, MD5::size_type(size));
            else
                digest.update(reinterpret_cast<const unsigned char *>(bytes.constData()) + offset,
                              MD5::size_type(size));
            offset += size;
        }
        QCOMPARE(offset, bytes.size());
        QCOMPARE(digest.finalize().hexdigest(), md5(bytesOf(bytes)));
        // Relies on the finalize call in the comparison above.
        QCOMPARE(digest.hexdigest(), qtDigest(bytes));
    }

    void finalizing()
    {
        MD5 digest;
        QVERIFY(digest.hexdigest().empty());
        digest.update("abc", 3);
        QVERIFY(digest.hexdigest().empty());

        const std::string first = digest.finalize().hexdigest();
        QCOMPARE(first, std::string("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(digest.finalize().hexdigest(), first);

        // Bytes fed after finalize change nothing.
        digest.update("more", 4);
        QCOMPARE(digest.hexdigest(), first);
    }

    void writesTheHexDigest()
    {
        std::ostringstream out;
        out << MD5(std::string("abc"));
        QCOMPARE(out.str(), std::string("900150983cd24fb0d6963f7d28e17f72"));

        std::ostringstream unfinished;
        // Nothing finalized this object, so the stream receives no text.
        unfinished << MD5();
        QVERIFY(unfinished.str().empty());
    }
};

KELVOR_TEST(TestMD5)

} // namespace MD5Tests
#include "tst_md5.moc"
