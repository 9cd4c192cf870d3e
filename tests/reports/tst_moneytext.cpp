/*
 * Formats a set of amounts with MoneyText and requires the very text that the campaign's
 * formatCurrency gives. Each data row names a locale, a currency sign and its side, and a fresh
 * campaign is set up for it. All amounts are formatted twice with the same MoneyText, so texts it
 * has kept are checked as well as new ones.
 */
#include "campaign/amount.h"
#include "reports/moneytext.h"
#include "reports/reportshop.h"
#include "support/localeguard.h"
#include "support/testregistry.h"

#include <QTest>

namespace MoneyTextTests {

using namespace KELVOR;

/** Money texts of a document are those of the campaign, in every locale and currency. */
class TestMoneyText : public QObject
{
    Q_OBJECT

private:
    static QList<qint64> counts()
    {
        // Raw counts as Amount::fromCount takes them, many with both signs. The last two are the
        // ends of the 64-bit range; the lowest has no positive counterpart, so code that simply
        // negates it overflows.
        return {0,          1,          49,         50,          -49,        -50,         -1,
                10000,      12345,      -12345,     9999950,     -9999950,   12345678,    123456789012,
                -123456789012, 1000000000000000000, -1000000000000000000,
                std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    }

private Q_SLOTS:
    void sameAsTheCampaign_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("sign");
        // The enum travels as an int and is cast back when the currency is built.
        QTest::addColumn<int>("position");
        QTest::newRow("C, sign after") << QStringLiteral("C") << QStringLiteral("€") << int(Currency::SignAfter);
        QTest::newRow("English, sign before") << QStringLiteral("en_US") << QStringLiteral("$") << int(Currency::SignBefore);
        QTest::newRow("German groups with dots") << QStringLiteral("de_DE") << QStringLiteral("€") << int(Currency::SignAfter);
        QTest::newRow("French groups with narrow spaces") << QStringLiteral("fr_FR") << QStringLiteral("€")
                                                          << int(Currency::SignAfter);
        QTest::newRow("Indian groups by two") << QStringLiteral("hi_IN") << QStringLiteral("₹") << int(Currency::SignBefore);
        QTest::newRow("Arabic digits") << QStringLiteral("ar_EG") << QStringLiteral("ج.م") << int(Currency::SignAfter);
        QTest::newRow("Swiss apostrophes, empty sign") << QStringLiteral("de_CH") << QString() << int(Currency::SignBefore);
    }

    void sameAsTheCampaign()
    {
        QFETCH(QString, locale);
        QFETCH(QString, sign);
        QFETCH(int, position);
        const KelvorTest::LocaleGuard guard{QLocale(locale)};
        KelvorTest::ReportShop shop;
        const Currency currency(100, QStringLiteral("Money"), QStringLiteral("MNY"), sign,
                                Currency::SignPosition(position));
        // Keep this before the MoneyText is made, so that whatever it takes from the campaign is
        // this row's currency.
        shop.campaign->setCurrency(&currency);
        MoneyText text(*shop.campaign);
        // Twice each: the second time from what the first kept.
        for (int round = 0; round < 2; ++round) {
            for (const qint64 count : counts()) {
                const Amount amount = Amount::fromCount(count);
                // The campaign's text is the reference, so no expected strings are listed per
                // locale. A change to formatCurrency has to be matched in MoneyText, or this
                // comparison fails.
                QCOMPARE(text.format(amount), shop.campaign->formatCurrency(amount));
            }
        }
    }
};

KELVOR_TEST(TestMoneyText)

} // namespace MoneyTextTests
#include "tst_moneytext.moc"
