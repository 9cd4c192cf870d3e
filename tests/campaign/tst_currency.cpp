/*
 * Tests the currency class: the shared table of ISO currencies, the validity check and repair, the
 * formatting of amounts, copying, and the binary record. The table test has to run first, because
 * it needs a table nobody has filled yet. The record tests compare against a fixed byte sequence,
 * writing through streamRecord and reading through readRecord, so a change of the stored layout
 * shows up at once. Several tests share validityFailed, which turns the exception of the validity
 * check into a plain bool.
 */
#include "campaign/amount.h"
#include "campaign/campaignexception.h"
#include "campaign/currency.h"
#include "support/localeguard.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <array>
#include <optional>
#include <thread>

namespace CurrencyTests {

using namespace KELVOR;

namespace {

using KelvorTest::streamRecord;

// Reads one currency and reports through p_complete, which must not be null, whether the bytes
// fitted exactly. A record that is too short leaves the stream status other than Ok, and one that
// is too long leaves bytes behind so that atEnd() is false.
Currency readRecord(const QByteArray &p_bytes, bool *p_complete)
{
    Currency currency;
    QDataStream in(p_bytes);
    // Has to come before the read, since the stream version decides how Qt types are laid out.
    in.setVersion(QDataStream::Qt_4_5);
    in >> currency;
    *p_complete = in.status() == QDataStream::Ok && in.atEnd();
    return currency;
}

// 44 bytes, with numbers in big-endian order. A string is its length in bytes followed by UTF-16
// units, so the four letters of "Euro" are announced as 8 and the single euro sign as 2. The
// length ffffffff marks a null string, which differs from an empty one. The number of decimals has
// no place in the record.
const QByteArray EuroRecord = QByteArray::fromHex(
    "000003e9"                 // id 1001
    "00000008004500750072006f" // "Euro"
    "ffffffff"                 // null information text
    "00000000"                 // no picture
    "00000006004500550052"     // "EUR"
    "0000000220ac"             // "€"
    "00000001");               // sign after the amount

} // namespace

class TestCurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First, while the table is still empty: threads that ask at once share one table.
    void tableIsFilledOnceAcrossThreads()
    {
        // Both arrays start zeroed, so a lookup that finds nothing shows as a null pointer. Each
        // thread writes only to its own index, which is why no lock is needed.
        std::array<const Currency *, 8> seen{};
        std::array<int, 8> counts{};
        {
            std::array<std::thread, 8> threads;
            for (size_t i = 0; i < threads.size(); ++i) {
                // The index is captured by value: the loop goes on changing i while the thread may
                // not have started yet.
                threads[i] = std::thread([&seen, &counts, i] {
                    bool ok = false;
                    seen[i] = Currency::getISOCurrency(QStringLiteral("EUR"), ok);
                    counts[i] = int(Currency::getAllISOCurrencies().size());
                });
            }
            // Joining makes the results visible to this thread. It is also required before the
            // array goes out of scope, because destroying a thread that is still joinable ends the
            // program.
            for (std::thread &thread : threads)
                thread.join();
        }
        // The checks run here and not inside the threads, because a failing QVERIFY merely returns
        // from the function it stands in. Equal pointers, and not just equal values, prove that
        // the threads saw the same table.
        for (size_t i = 0; i < seen.size(); ++i) {
            QVERIFY(seen[i]);
            QCOMPARE(seen[i], seen[0]);
            QCOMPARE(counts[i], 18);
        }
    }

    // Ids count up from 1000, so the first entry has 1000 and the last of the 18 has 1017. In the
    // rows that find nothing, the columns after found are fillers that the test does not fetch.
    void lookupByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<int>("position");
        QTest::newRow("euro, sign as UTF-8 E2 82 AC")
            << "EUR" << true << 1001u << "Euro" << QString::fromUtf8("\xe2\x82\xac")
            << int(Currency::SignBefore);
        QTest::newRow("first entry") << "USD" << true << 1000u << "United States dollar" << "$"
                                     << int(Currency::SignBefore);
        QTest::newRow("misspelt name kept") << "AUD" << true << 1005u << "Austranian dollar"
                                            << "$" << int(Currency::SignBefore);
        QTest::newRow("peso, sign after") << "MXN" << true << 1011u << "Mexican peso" << "$"
                                          << int(Currency::SignAfter);
        QTest::newRow("ruble, Cyrillic sign after")
            << "RUB" << true << 1016u << "Russian ruble"
            << QString::fromUtf8("\xd1\x80\xd1\x83\xd0\xb1") << int(Currency::SignAfter);
        QTest::newRow("last entry") << "DZD" << true << 1017u << "Algerian dinar" << "DA"
                                    << int(Currency::SignAfter);
        QTest::newRow("lower case does not match") << "eur" << false << 0u << QString()
                                                   << QString() << 0;
        QTest::newRow("unknown code") << "XYZ" << false << 0u << QString() << QString() << 0;
        QTest::newRow("empty code") << QString() << false << 0u << QString() << QString() << 0;
    }

    void lookupByCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, found);
        // Starts with the opposite of the expected result, so the test fails if the lookup leaves
        // ok untouched, whether the code is found or not.
        bool ok = !found;
        const Currency *currency = Currency::getISOCurrency(code, ok);
        QCOMPARE(ok, found);
        QCOMPARE(currency != nullptr, found);
        // The pointer is null from here on for an unknown code, so nothing below may run.
        if (!found)
            return;
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(QString, sign);
        QFETCH(int, position);
        QCOMPARE(currency->getId(), id);
        QCOMPARE(currency->getName(), name);
        QCOMPARE(currency->getISOCode(), code);
        QCOMPARE(currency->getSign(), sign);
        QCOMPARE(int(currency->getSignPosition()), position);
        QCOMPARE(currency->getNumberOfDecimals(), 2u);
        QVERIFY(currency->getInformations().isEmpty());
        QVERIFY(!currency->getCampaign());
        // A second lookup must return the same address: callers get a pointer to the table's
        // entry, not to a fresh copy.
        QCOMPARE(Currency::getISOCurrency(code, ok), currency);
    }

    // 18 distinct ids between 1000 and 1017 leave no room for a gap, so together the last four
    // checks prove that the numbering is continuous. Looking each code up again also ties the list
    // to the lookup by code.
    void allEntries()
    {
        const QList<const Currency *> all = Currency::getAllISOCurrencies();
        QCOMPARE(all.size(), 18);
        QSet<QString> codes;
        QSet<uint> ids;
        for (const Currency *currency : all) {
            codes.insert(currency->getISOCode());
            ids.insert(currency->getId());
            bool ok = false;
            QCOMPARE(Currency::getISOCurrency(currency->getISOCode(), ok), currency);
            QVERIFY(!validityFailed(*currency));
        }
        QCOMPARE(codes.size(), 18);
        QCOMPARE(ids.size(), 18);
        QCOMPARE(*std::min_element(ids.cbegin(), ids.cend()), 1000u);
        QCOMPARE(*std::max_element(ids.cbegin(), ids.cend()), 1017u);
    }

    // A default currency passes the validity check because it carries the lowest valid id, 100,
    // and a name that is not empty. The missing code and sign do not matter to that check.
    void defaultConstructor()
    {
        const Currency currency;
        QCOMPARE(currency.getId(), 100u);
        QCOMPARE(currency.getName(), QStringLiteral("Unknown"));
        QVERIFY(currency.getISOCode().isEmpty());
        QVERIFY(currency.getSign().isEmpty());
        QCOMPARE(currency.getNumberOfDecimals(), 2u);
        QCOMPARE(currency.getSignPosition(), Currency::SignBefore);
        QCOMPARE(currency.getInternalId(), 0u);
        QCOMPARE(currency.getFormattedId(), QStringLiteral("100"));
        QVERIFY(!validityFailed(currency));
    }

    // The id is checked before the name, so id 0 with an empty name reports the id. A bad id is
    // Major, a missing name Minor. The gravity and description of the valid row are not fetched.
    void validity_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        QTest::newRow("id 99 is below the first valid id")
            << 99u << "Euro" << true << int(CampaignException::Major) << "Invalid ID (99)";
        QTest::newRow("id 0 is reported before the empty name")
            << 0u << QString() << true << int(CampaignException::Major) << "Invalid ID (0)";
        QTest::newRow("id 100 without a name")
            << 100u << QString() << true << int(CampaignException::Minor) << "No name";
        QTest::newRow("id 100 with a name and no campaign is valid")
            << 100u << "Euro" << false << 0 << QString();
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(bool, fails);
        // Declared outside the try block so that it still exists in the handler, where its address
        // is compared with the object the exception points to.
        const Currency currency(id, name, QStringLiteral("EUR"), QStringLiteral("E"),
                                Currency::SignBefore);
        try {
            currency.checkValidity();
            // Reached only when checkValidity did not throw, so a row that expects a failure fails
            // here.
            QVERIFY(!fails);
        } catch (const CampaignException &e) {
            QVERIFY(fails);
            QFETCH(int, gravity);
            QFETCH(QString, description);
            QCOMPARE(e.type(), CampaignException::InvalidData);
            QCOMPARE(int(e.gravity()), gravity);
            QCOMPARE(e.description(), description);
            QCOMPARE(e.typeOfObject(), ObjectType::Currency);
            QCOMPARE(e.objectWithError(), &currency);
        }
    }

    // The empty name becomes "Unknown", the same name a default currency has, and that is enough
    // to make the object valid again. The code and the position of the sign must come through
    // unchanged.
    void repairFillsOnlyTheName()
    {
        Currency currency(150, QString(), QStringLiteral("CHF"), QStringLiteral("Fr"),
                          Currency::SignAfter);
        currency.repairObject();
        QCOMPARE(currency.getName(), QStringLiteral("Unknown"));
        QCOMPARE(currency.getISOCode(), QStringLiteral("CHF"));
        QCOMPARE(currency.getSignPosition(), Currency::SignAfter);
        QVERIFY(!validityFailed(currency));
    }

    // The separators and the grouping come from the locale, while the amount has two decimals in
    // every row: 1234.5 becomes 1234.50 in the C locale and 1.234,50 in the German one. A space
    // stands between sign and amount.
    void formatCurrency_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        const QLocale c = QLocale::c();
        QTest::newRow("sign before") << c << int(Currency::SignBefore) << 1234.5 << "kr 1234.50";
        QTest::newRow("sign after") << c << int(Currency::SignAfter) << 1234.5 << "1234.50 kr";
        QTest::newRow("any other stored position puts the sign after")
            << c << 7 << 1234.5 << "1234.50 kr";
        QTest::newRow("the currency's three decimals take no part")
            << c << int(Currency::SignBefore) << 2.5 << "kr 2.50";
        QTest::newRow("negative amount") << c << int(Currency::SignAfter) << -3.0 << "-3.00 kr";
        QTest::newRow("english locale groups thousands")
            << KelvorTest::LocaleGuard::english() << int(Currency::SignBefore) << 1234.5
            << "kr 1,234.50";
        QTest::newRow("german locale uses its separators")
            << QLocale(QLocale::German, QLocale::Germany) << int(Currency::SignAfter) << 1234.5
            << "1.234,50 kr";
    }

    void formatCurrency()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, position);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        // Must stay alive until the amount is formatted, since the expected text depends on the
        // row's locale.
        KelvorTest::LocaleGuard guard(locale);
        Currency currency(120, QStringLiteral("Swedish krona"), QStringLiteral("SEK"),
                          QStringLiteral("kr"), Currency::SignPosition(position));
        // Set for every row, so any influence of the currency's own decimals would give 1234.500
        // instead of 1234.50.
        currency.setDecimalCount(3);
        QCOMPARE(currency.formatCurrency(Amount(amount)), expected);
    }

    // The number of decimals is copied along, although the binary record leaves it out. Changing
    // the sign of the assigned currency must make the two unequal without touching the original.
    void copiesAndComparison()
    {
        Currency original(1001, QStringLiteral("Euro"), QStringLiteral("EUR"),
                          QStringLiteral("E"), Currency::SignAfter, QStringLiteral("note"));
        original.setDecimalCount(3);
        Currency copy(original);
        QVERIFY(copy == original);
        QCOMPARE(copy.getNumberOfDecimals(), 3u);

        Currency assigned;
        assigned = original;
        QVERIFY(assigned == original);
        assigned.setSign(QStringLiteral("EUR"));
        QVERIFY(!(assigned == original));
        QCOMPARE(original.getSign(), QStringLiteral("E"));
    }

    void writesTheRecord()
    {
        bool ok = false;
        // Works on a copy, because table entries are shared and handed out as const. The table
        // places the euro sign before the amount, so the position is changed to match the final 1
        // of EuroRecord.
        Currency euro(*Currency::getISOCurrency(QStringLiteral("EUR"), ok));
        euro.setSignPosition(Currency::SignAfter);
        QCOMPARE(streamRecord(euro).toHex(), EuroRecord.toHex());
    }

    void readsTheRecordWithoutTheDecimals()
    {
        bool complete = false;
        const Currency read = readRecord(EuroRecord, &complete);
        QVERIFY(complete);
        QCOMPARE(read.getId(), 1001u);
        QCOMPARE(read.getName(), QStringLiteral("Euro"));
        QVERIFY(read.getInformations().isNull());
        QCOMPARE(read.getISOCode(), QStringLiteral("EUR"));
        QCOMPARE(read.getSign(), QString::fromUtf8("\xe2\x82\xac"));
        QCOMPARE(read.getSignPosition(), Currency::SignAfter);
        // The record carries no decimals, so the value is the 2 that the default constructor set
        // before reading.
        QCOMPARE(read.getNumberOfDecimals(), 2u);
        QCOMPARE(streamRecord(read), EuroRecord);

        // Shows the loss in a full round trip: 3 decimals are written out as nothing and come back
        // as 2. Code that needs another number has to set it again after reading.
        Currency threeDecimals(read);
        threeDecimals.setDecimalCount(3);
        const Currency again = readRecord(streamRecord(threeDecimals), &complete);
        QCOMPARE(again.getNumberOfDecimals(), 2u);
    }

    void oddSignPositionIsKept()
    {
        QByteArray bytes = EuroRecord;
        // The last byte is the low end of the big-endian sign position, so this turns the stored 1
        // into 5, a value with no named position. It must be kept and written back unchanged, not
        // corrected to a known one.
        bytes[bytes.size() - 1] = char(5);
        bool complete = false;
        const Currency read = readRecord(bytes, &complete);
        QVERIFY(complete);
        QCOMPARE(int(read.getSignPosition()), 5);
        QCOMPARE(streamRecord(read), bytes);
    }

private:
    // Kept outside the slots section so that Qt Test does not run it as a test. An exception of
    // another type is not caught here and so does not pass for a validity failure.
    static bool validityFailed(const Currency &p_currency)
    {
        try {
            p_currency.checkValidity();
        } catch (const CampaignException &) {
            return true;
        }
        return false;
    }
};

KELVOR_TEST(TestCurrency)

} // namespace CurrencyTests
#include "tst_currency.moc"
