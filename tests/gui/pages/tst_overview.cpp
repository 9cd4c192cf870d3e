#include "pagehost.h"

#include "pages/frmoverview.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/utilities.h"
#include "catalogue/delivery.h"
#include "catalogue/expense.h"
#include "people/orderitem.h"
#include "people/paymentmode.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/ordershop.h"
#include "support/randomcampaign.h"
#include "support/testregistry.h"

#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QtTest>

namespace OverviewTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

QStringList column(const QTableWidget *p_table, int p_column)
{
    QStringList texts;
    for (int row = 0; row < p_table->rowCount(); ++row)
        texts << p_table->item(row, p_column)->text();
    return texts;
}

/** The shop with, all figures by hand: three orders of 2.15 (two teas), 1.08 (one tea, its
 *  tax of 0.075 rounded once) and 12.00 (the setup service, which costs 4.00): gross sales
 *  15.23, tax 2.23;
 *  payments of 5.00 and 3.00; a donation of 10.00; a paid delivery of 3 kg of flour
 *  (2.40) and an unpaid one of 1 kg (0.80); expenses of 1.00, 2.00, 3.00 and 4.00 of the
 *  four types; no cash adjustment, no vendor pay. */
struct StatementShop : OrderShop
{
    StatementShop()
    {
        PaymentMode *cash = campaign->addPaymentMode(QStringLiteral("Cash"));
        const auto order = [this](const OrderItem &p_line) {
            Order *added = campaign->addOrder();
            added->addItem(&p_line);
            added->save();
        };
        order(OrderItem(tea, 2, campaign.get()));
        order(OrderItem(tea, 1, campaign.get()));
        order(OrderItem(setup, 1, campaign.get()));
        campaign->addPayment(alice, cash, Amount(5.0));
        campaign->addPayment(alice, cash, Amount(3.0));
        campaign->addDonation(Amount(10.0), alice, cash);
        const Supplier *mills = campaign->addSupplier(QStringLiteral("Mills"), Location());
        for (const auto &[kilos, paid] : {std::pair{3, true}, std::pair{1, false}}) {
            Delivery *delivery = campaign->addDelivery(mills);
            delivery->addItem(flour, Quantity(kilos));
            delivery->setIsPaid(paid);
        }
        const ExpenseType types[] = {ExpenseType::SellingGeneralAdministrative, ExpenseType::ResearchDevelopment,
                                     ExpenseType::Extraordinary, ExpenseType::Other};
        for (int i = 0; i < 4; ++i)
            campaign->addExpense(Amount(double(i + 1)), cash)->setType(types[i]);
        campaign->recalculateAmounts();
    }
};

/** The figure a statement prints, read back: the currency's sign and the groups left out. */
Amount printed(QString p_text, const QString &p_sign)
{
    // The sign stands on one side of the number, a space between.
    if (!p_sign.isEmpty() && p_text.startsWith(p_sign))
        p_text.remove(0, p_sign.size());
    else if (!p_sign.isEmpty() && p_text.endsWith(p_sign))
        p_text.chop(p_sign.size());
    QString number;
    for (const QChar c : std::as_const(p_text)) {
        if (c.isDigit() || c == u'.' || c == u'-')
            number += c;
    }
    return Amount(number);
}

/** Empty when each result the statement prints ("= ", a figure, not a margin) is the sum of
 *  the lines printed above it in its block (a line without a sign starts one; "+ " adds,
 *  "- " takes away); else the result that is not. */
QString unfooted(const QTableWidget *p_table, const QString &p_sign)
{
    Amount sum;
    for (int row = 0; row < p_table->rowCount(); ++row) {
        const QString label = p_table->item(row, 0)->text();
        const QString figure = p_table->item(row, 1)->text();
        if (label.contains(QLatin1String("Margin")))
            continue;
        const Amount value = printed(figure, p_sign);
        if (label.startsWith(QLatin1String("= "))) {
            if (value != sum)
                return QStringLiteral("%1 prints %2, its lines add up to %3").arg(label, figure).arg(sum.toString());
            continue;
        }
        if (label.startsWith(QLatin1String("+ ")))
            sum += value;
        else if (label.startsWith(QLatin1String("- ")))
            sum -= value;
        else
            sum = value;
    }
    return QString();
}

} // namespace

/** The income statement: its lines, its bold results, its range captions, and every figure
 *  against the one computed by hand. */
class TestOverview : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void lines();
    void figures();
    void captions_data();
    void captions();
    void noRevenueNoMargin();
    void printedResultsAreTheSumsOfThePrintedLines_data();
    void printedResultsAreTheSumsOfThePrintedLines();
    void screenshot();
};

void TestOverview::lines()
{
    OrderShop shop;
    frmOverview overview(shop.campaign.get());
    const QStringList current = column(overview.currentTable(), 0);
    const QStringList expected = column(overview.expectedTable(), 0);
    QCOMPARE(current.size(), 22);
    QCOMPARE(expected.size(), 21);
    QCOMPARE(current.first(), QStringLiteral("Total Gross Sales"));
    QCOMPARE(current.at(2), QStringLiteral("- Accounts Receivables"));
    QCOMPARE(current.last(), QStringLiteral("= Operating Margin"));
    QCOMPARE(expected.at(4), QStringLiteral("Total Expected Delivery Costs"));
    QCOMPARE(expected.last(), QStringLiteral("= Expected Operating Margin"));
    QVERIFY(!expected.contains(QStringLiteral("- Accounts Receivables")));
    for (const QTableWidget *table : {overview.currentTable(), overview.expectedTable()}) {
        for (int row = 0; row < table->rowCount(); ++row) {
            const bool result = table->item(row, 0)->text().startsWith(QLatin1String("= "));
            QCOMPARE(table->item(row, 0)->font().bold(), result);
            QCOMPARE(table->item(row, 1)->font().bold(), result);
        }
    }
}

void TestOverview::figures()
{
    StatementShop shop;
    const Campaign &c = *shop.campaign;
    const auto money = [&c](double p_value) { return c.formatCurrency(Amount(p_value)); };
    const auto percent = [](double p_part, double p_whole) { return formatPercentage(float(p_part / p_whole * 100.0), 2); };
    frmOverview overview(shop.campaign.get());
    // Gross sales 2.15 + 1.08 + 12.00 = 15.23, of which 2.23 of taxes (each order's rounded
    // once). Revenue 15.23 + 10 - 2.23 - 7.23; goods sold 2.40 + 4.00; expenses 10.00.
    const QStringList current{money(15.23), money(2.23), money(7.23), money(10.0),    money(15.77),
                              money(2.40),   money(4.0),   money(6.40),  money(15.77),  money(6.40),
                              money(9.37),  percent(9.37, 15.77),     money(1.0),     money(2.0),
                              money(3.0),    money(4.0),   money(10.0),  money(9.37),   money(0.0),
                              money(10.0),   money(-0.63), percent(-0.63, 15.77)};
    QCOMPARE(column(overview.currentTable(), 1), current);
    // Expected revenue 15.23 + 10 - 2.23; every delivery 3.20 with the services 4.00.
    const QStringList expected{money(15.23),  money(2.23),  money(10.0),   money(23.00), money(3.20),
                               money(4.0),    money(7.20),   money(23.00), money(7.20),   money(15.80),
                               percent(15.80, 23.00),      money(1.0),    money(2.0),    money(3.0),
                               money(4.0),    money(10.0),   money(15.80), money(0.0),    money(10.0),
                               money(5.80),  percent(5.80, 23.00)};
    QCOMPARE(column(overview.expectedTable(), 1), expected);
}

void TestOverview::captions_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("caption");
    const QDate may(2024, 5, 1);
    const QDate june(2024, 6, 30);
    const auto shown = [](const QDate &p_date) { return QLocale().toString(p_date, QLocale::ShortFormat); };
    QTest::newRow("every operation") << QDate() << QDate() << "Showing all operations";
    QTest::newRow("until a day") << QDate() << june << "Showing all operations until " + shown(june);
    QTest::newRow("since a day") << may << QDate() << "Showing all operations since " + shown(may);
    QTest::newRow("between two days") << may << june
                                      << QStringLiteral("Showing operations from %1 to %2").arg(shown(may), shown(june));
}

void TestOverview::captions()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, caption);
    StatementShop shop;
    frmOverview overview(shop.campaign.get());
    overview.setDateRange(start, end);
    QCOMPARE(named<QLabel>(&overview, "m_range")->text(), caption);
    // The "Expected" statement covers every date whatever the range.
    QCOMPARE(overview.expectedTable()->item(0, 1)->text(), shop.campaign->formatCurrency(Amount(15.225)));
}

void TestOverview::noRevenueNoMargin()
{
    std::unique_ptr<Campaign> empty(Campaign::newCampaign_File(QStringLiteral("Empty"), QString()));
    frmOverview overview(empty.get());
    QCOMPARE(overview.currentTable()->item(11, 1)->text(), QStringLiteral("NA"));
    QCOMPARE(overview.currentTable()->item(21, 1)->text(), QStringLiteral("NA"));
    QCOMPARE(overview.expectedTable()->item(10, 1)->text(), QStringLiteral("NA"));
    QCOMPARE(overview.expectedTable()->item(20, 1)->text(), QStringLiteral("NA"));
}

void TestOverview::printedResultsAreTheSumsOfThePrintedLines_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::newRow("random campaign 7") << 7u << QDate() << QDate();
    QTest::newRow("random campaign 118") << 118u << QDate() << QDate();
    QTest::newRow("random campaign 118, from 2020 on") << 118u << QDate(2020, 1, 1) << QDate();
}

void TestOverview::printedResultsAreTheSumsOfThePrintedLines()
{
    QFETCH(quint32, seed);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    // Amounts in cents and percentages with three decimals, as the fields take them;
    // deliveries of quantities in ten-thousandths, as other units convert.
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Random"), QString()));
    RandomCampaign builder(seed, 0.3, RandomCampaign::Typing::AsFieldsTakeThem);
    QString error;
    QVERIFY2(builder.fill(*campaign, error), qPrintable(error));
    campaign->recalculateAmounts();
    frmOverview overview(campaign.get());
    overview.setDateRange(start, end);
    for (const QTableWidget *table : {overview.currentTable(), overview.expectedTable()}) {
        const QString broken = unfooted(table, campaign->getCurrency()->getSign());
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
}

void TestOverview::screenshot()
{
    const std::unique_ptr<Campaign> example = exampleCampaign();
    QVERIFY(example);
    example->recalculateAmounts();
    frmOverview overview(example.get());
    overview.resize(1024, 700);
    QVERIFY(gui().show(overview));
    QVERIFY(shoot(overview, QStringLiteral("pages/overview")));
}

KELVOR_TEST(TestOverview)

} // namespace OverviewTests
#include "tst_overview.moc"
