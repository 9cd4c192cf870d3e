/*
 * Tests the free helper functions for rounding, percentages, currency, booleans, quoting, user
 * names, MD5 digests, pictures as bytes and date windows. Most cases are tables whose rows fix the
 * behaviour at an edge, such as an exact half or a cut picture. The class holds no data, so the
 * cases do not depend on their order. Where a result depends on the locale, a LocaleGuard has to
 * be alive before the function is called.
 */
#include "campaign/utilities.h"
#include "support/localeguard.h"
#include "support/testregistry.h"

#include <QCryptographicHash>
#include <QTest>

#include <cmath>
#include <limits>

namespace UtilitiesTests {

using namespace KELVOR;
using KelvorTest::LocaleGuard;

class TestUtilities : public QObject
{
    Q_OBJECT

private slots:
    void decimalRounding_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<uint>("decimals");
        QTest::addColumn<float>("expected");

        QTest::newRow("half rounds up") << 2.5f << 0u << 3.0f;
        // Halves go up, as when adding 0.5 and taking the floor: 2.5 becomes 3 and -2.5 becomes
        // -2. formatPercentage below treats negative halves differently.
        QTest::newRow("negative half rounds toward plus infinity") << -2.5f << 0u << -2.0f;
        // The nearest float to 1.005 is about 1.00499999, just below the half, so two decimals
        // give 1.00 and not 1.01.
        QTest::newRow("float below 1.005 rounds down") << 1.005f << 2u << 1.0f;
        QTest::newRow("two decimals") << 3.14159f << 2u << 3.14f;
        QTest::newRow("up at the third decimal") << 2.0006f << 3u << 2.001f;
    }

    void decimalRounding()
    {
        QFETCH(float, value);
        QFETCH(uint, decimals);
        QFETCH(float, expected);
        QCOMPARE(decimalRound(value, decimals), expected);
    }

    void percentages_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<uint>("decimals");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("english");

        // 0.125 is exact in binary, so this is a true half. It goes to 0.13, and its negative to
        // -0.13, away from zero in both directions.
        QTest::newRow("half rounds away from zero") << 0.125f << 2u << "0.13 %" << "0.13 %";
        QTest::newRow("negative half rounds away from zero") << -0.125f << 2u << "-0.13 %" << "-0.13 %";
        // 0.005f is about 0.00499999989, less than half a hundredth, and is rounded by that actual
        // value to 0.00.
        QTest::newRow("float below half a hundredth") << 0.005f << 2u << "0.00 %" << "0.00 %";
        QTest::newRow("three decimals to two") << 12.125f << 2u << "12.13 %" << "12.13 %";
        QTest::newRow("one decimal") << 50.0f << 1u << "50.0 %" << "50.0 %";
        QTest::newRow("four decimals") << 0.5f << 4u << "0.5000 %" << "0.5000 %";
        QTest::newRow("grouping in the locale") << 1234.5f << 1u << "1234.5 %" << "1,234.5 %";
        // Values that are not finite give a bare "NA" without a percent sign, the same in each
        // locale.
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 2u << "NA" << "NA";
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 2u << "NA" << "NA";
        QTest::newRow("negative infinite") << -std::numeric_limits<float>::infinity() << 1u << "NA" << "NA";
    }

    void percentages()
    {
        QFETCH(float, value);
        QFETCH(uint, decimals);
        QFETCH(QString, c);
        QFETCH(QString, english);

        {
            // The block ends this guard before the next one is made, so the two locales do not
            // overlap.
            const LocaleGuard locale(QLocale::c());
            QCOMPARE(formatPercentage(value, decimals), c);
        }
        const LocaleGuard locale(LocaleGuard::english());
        QCOMPARE(formatPercentage(value, decimals), english);
    }

    void percentageUsesTheLocaleSeparator()
    {
        const LocaleGuard locale(QLocale(QLocale::French, QLocale::France));
        // The decimal comma comes from the locale, while the space and percent sign stay the same.
        QCOMPARE(formatPercentage(0.125f, 2), QStringLiteral("0,13 %"));
    }

    void currencies_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<bool>("signBefore");
        QTest::addColumn<QString>("expected");

        // Amounts are counts of ten-thousandths, so 125000 is 12.50. The text has two decimals,
        // and a space parts the sign from the number on whichever side it stands.
        QTest::newRow("sign before") << qint64(125000) << "$" << true << "$ 12.50";
        QTest::newRow("sign after") << qint64(125000) << "€" << false << "12.50 €";
        QTest::newRow("grouping") << qint64(12345000) << "$" << true << "$ 1,234.50";
        // -5 is -0.0005 and rounds to zero. The minus must go too, or a balance would read -0.00.
        QTest::newRow("tiny negative shows no sign") << qint64(-5) << "$" << true << "$ 0.00";
        // -1250 is -0.125, an exact half, and goes away from zero to -0.13.
        QTest::newRow("half a cent") << qint64(-1250) << "CHF" << false << "-0.13 CHF";
    }

    void currencies()
    {
        QFETCH(qint64, count);
        QFETCH(QString, sign);
        QFETCH(bool, signBefore);
        QFETCH(QString, expected);

        const LocaleGuard locale(LocaleGuard::english());
        QCOMPARE(formatCurrency(Amount::fromCount(count), sign, signBefore), expected);
    }

    void currencyFromFloatRoundsLikeAnAmount()
    {
        const LocaleGuard locale(LocaleGuard::english());
        QCOMPARE(formatCurrency(2.5f, QStringLiteral("$"), true), QStringLiteral("$ 2.50"));
        // The same float shows as 0.00 in formatPercentage. Here it comes out as the nearest
        // amount would, 50 ten-thousandths, which is exactly half a cent and rounds up.
        QCOMPARE(formatCurrency(0.005f, QStringLiteral("$"), false), QStringLiteral("0.01 $"));
        // A plain integer means whole units of currency, not a count: 7 is 7.00 and not 0.0007.
        QCOMPARE(formatCurrency(7, QStringLiteral("$"), true), QStringLiteral("$ 7.00"));
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");

        // The word "true" is accepted in any mix of cases shown here. Text around it is not
        // trimmed, and other ways of saying yes, such as "1", are false and not an error.
        QTest::newRow("lower case") << "true" << true;
        QTest::newRow("upper case") << "TRUE" << true;
        QTest::newRow("capitalised") << "True" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("leading space") << " true" << false;
        QTest::newRow("one") << "1" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("empty") << "" << false;
    }

    void booleans()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(stringToBool(text), expected);
    }

    void booleanTexts()
    {
        QCOMPARE(boolToString(true), QStringLiteral("true"));
        QCOMPARE(boolToString(false), QStringLiteral("false"));
        QVERIFY(stringToBool(boolToString(true)));
        QVERIFY(!stringToBool(boolToString(false)));
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("quote gains a backslash") << "it's" << "it\\'s";
        // Only the single quote is looked at: a backslash already in front of it stays and another
        // is added, so quoting a text twice does not give the same as quoting it once.
        QTest::newRow("escaped quote gains a second backslash") << "it\\'s" << "it\\\\'s";
        QTest::newRow("every quote") << "'a''b'" << "\\'a\\'\\'b\\'";
        QTest::newRow("double quotes untouched") << "say \"hi\"" << "say \"hi\"";
        QTest::newRow("no quote unchanged") << "plain" << "plain";
    }

    void quoting()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(safeSQL(text), expected);
    }

    void usernames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("expected");

        // The pattern is first name, dot, last name, in lower case. Spaces inside either name
        // disappear, and accented letters are lower-cased but kept.
        QTest::newRow("lower-cased") << "Lind" << "Ola" << "ola.lind";
        QTest::newRow("spaces removed") << "Da Costa" << "Lea Rose" << "learose.dacosta";
        QTest::newRow("no first name") << "Lind" << "" << ".lind";
        QTest::newRow("non-ASCII lower-cased") << "ÅSTRÖM" << "Émile" << "émile.åström";
    }

    void usernames()
    {
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        QFETCH(QString, expected);
        QCOMPARE(getUsernamePattern(name, firstName), expected);
    }

    void passwordDigest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");

        QTest::newRow("empty") << "" << "d47674ac2c7e54972b55dccb0338e717";
        QTest::newRow("abc") << "abc" << "9098b617171e5464c43a69093fed6963";
        QTest::newRow("message digest") << "message digest" << "f96b697d7cb7938d525a2f31aaf161d0";
        // The expected digest is taken over the two UTF-8 bytes of é. Hashing its single Latin-1
        // byte e9 would give another digest, and stored ones would no longer match.
        QTest::newRow("non-ASCII goes through UTF-8")
            << "é" << QString::fromLatin1(QCryptographicHash::hash("\xc3\xa9", QCryptographicHash::Md5).toHex());
    }

    void passwordDigest()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(hashMD5(text), digest);
    }

    void passwordDigestAgreesAtBlockBoundaries_data()
    {
        QTest::addColumn<int>("length");
        // MD5 works in blocks of 64 bytes and appends at least 9 bytes of padding and length. So
        // 55 is the longest text that fits one block, 56 needs a second, and 63 to 65 surround the
        // block edge itself.
        for (int length : {0, 55, 56, 63, 64, 65, 1000})
            QTest::addRow("%d characters", length) << length;
    }

    void passwordDigestAgreesAtBlockBoundaries()
    {
        QFETCH(int, length);
        // The text repeats the letters a to z, plain ASCII, so the number of characters is also
        // the number of bytes hashed.
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(u'a' + i % 26);
        QCOMPARE(hashMD5(text),
                 QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex()));
    }

    void passwordAgainstStoredDigest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("matches");
        QTest::newRow("the password of the digest") << "abc" << "9098b617171e5464c43a69093fed6963" << true;
        QTest::newRow("another password") << "abd" << "9098b617171e5464c43a69093fed6963" << false;
        // The typed text is always hashed before it is compared, so knowing the stored digest is
        // not enough to match it.
        QTest::newRow("the digest typed as the password") << "9098b617171e5464c43a69093fed6963"
                                                          << "9098b617171e5464c43a69093fed6963" << false;
        // One hex digit too few, and in the next row one too many: a digest that agrees only over
        // the shared part is no match.
        QTest::newRow("a stored digest cut short") << "abc" << "900150983cd24fb0d6963f7d28e17f7" << false;
        QTest::newRow("a stored digest running on") << "abc" << "9098b617171e5464c43a69093fed69630" << false;
        QTest::newRow("nothing stored") << "" << "" << false;
        QTest::newRow("the empty password") << "" << "d47674ac2c7e54972b55dccb0338e717" << true;
    }

    void passwordAgainstStoredDigest()
    {
        QFETCH(QString, password);
        QFETCH(QString, stored);
        QFETCH(bool, matches);
        QCOMPARE(passwordMatches(password, stored), matches);
    }

    void pictureRoundTrip()
    {
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        image.setPixel(0, 0, qRgba(255, 0, 0, 255));
        // Alpha 100 is neither opaque nor empty, so the round trip also shows that partial
        // transparency survives.
        image.setPixel(2, 1, qRgba(0, 128, 255, 100));

        const QByteArray blob = imageToByteArray(image);
        // A flag of 1, then the PNG signature.
        QCOMPARE(blob.left(8).toHex(), QByteArray("0000000189504e47"));

        const QImage read = byteArrayToImage(blob);
        QVERIFY(!read.isNull());
        QCOMPARE(read.size(), image.size());
        // Converted first because images in different formats compare as unequal, whatever their
        // pixels.
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), image);

        QCOMPARE(byteArrayToPixmap(pixmapToByteArray(image)).convertToFormat(QImage::Format_ARGB32), image);
    }

    void nullPictureIsTheZeroFlag()
    {
        // The 32-bit flag 0 stands alone, with no picture data after it. These are the same four
        // bytes that a unit's record has for no picture.
        QCOMPARE(imageToByteArray(QImage()).toHex(), QByteArray("00000000"));
        QVERIFY(byteArrayToImage(QByteArray::fromHex("00000000")).isNull());
    }

    void unreadablePictureIsNull_data()
    {
        QTest::addColumn<QByteArray>("blob");

        // Each row has to end in a null image: no bytes, no valid flag, a flag of 1 with nothing
        // behind it, half a flag, and a PNG that stops just after its signature.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("not a picture at all");
        QTest::newRow("flag without picture") << QByteArray::fromHex("00000001");
        QTest::newRow("truncated flag") << QByteArray::fromHex("0000");
        QTest::newRow("flag then a cut PNG") << QByteArray::fromHex("0000000189504e470d0a1a0a00000d49");
    }

    void unreadablePictureIsNull()
    {
        QFETCH(QByteArray, blob);
        QVERIFY(byteArrayToImage(blob).isNull());
    }

    void dateWindows_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("within");
        const QDate day(2024, 3, 1);
        // A null QDate as a bound leaves that side open, so two of them accept every date.
        QTest::newRow("an open window holds every date") << day << QDate() << QDate() << true;
        // Both bounds belong to the window: the date may equal the first day or the last.
        QTest::newRow("the first day counts") << day << day << day.addDays(9) << true;
        QTest::newRow("the last day counts") << day << day.addDays(-9) << day << true;
        QTest::newRow("the day before the window") << day << day.addDays(1) << QDate() << false;
        QTest::newRow("the day after the window") << day << QDate() << day.addDays(-1) << false;
        // A missing date counts as earlier than every day, so it fails a window with a first day
        // but passes one that has only a last day. Callers that need a date must check for it
        // themselves.
        QTest::newRow("no date fails a first day") << QDate() << day << QDate() << false;
        QTest::newRow("no date passes a last day") << QDate() << QDate() << day << true;
    }

    void dateWindows()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, within);
        QCOMPARE(isWithinDates(date, from, to), within);
    }
};

KELVOR_TEST(TestUtilities)

} // namespace UtilitiesTests
#include "tst_utilities.moc"
