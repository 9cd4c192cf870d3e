#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/location.h"
#include "campaign/unit.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/tax.h"
#include "people/pay.h"
#include "people/supplier.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/vendor.h"
#include "support/figureoracle.h"
#include "support/ordershop.h"
#include "support/randomcampaign.h"
#include "support/testregistry.h"

#include <QTest>

namespace MoneyAddsUpTests {

using namespace KELVOR;
namespace Oracle = KelvorTest::Oracle;

namespace {

/** The order's figures break no rule of money a user reads: amount and each tax in whole
 *  units of the currency's last decimal, amount + taxes = total, the listed taxes adding
 *  up to the taxes. Empty when they hold; else what broke. */
QString brokenRule(const AbstractOrder &p_order, unsigned int p_decimals)
{
    const QString which = p_order.getFormattedId();
    const auto whole = [p_decimals](const Amount &p_amount) { return p_amount.roundedTo(p_decimals) == p_amount; };
    if (!whole(p_order.getAmount()) || !whole(p_order.getAmountBeforeDiscount()))
        return which + QStringLiteral(": amount ") + QString::number(p_order.getAmount().count());
    if (p_order.getAmount() + p_order.getTotalTaxes() != p_order.getAmountWithTaxes())
        return which + QStringLiteral(": amount + taxes is not the total");
    if (p_order.getAmountBeforeDiscount() + p_order.getDiscountAmount() != p_order.getAmount())
        return which + QStringLiteral(": before discount + discount is not the amount");
    Amount listed;
    for (const Tax *tax : p_order.getApplicableTaxes()) {
        if (!whole(p_order.getTaxAmount(tax)))
            return which + QStringLiteral(": tax ") + tax->getName();
        listed += p_order.getTaxAmount(tax);
    }
    if (listed != p_order.getTotalTaxes())
        return which + QStringLiteral(": the listed taxes add up to %1, not %2")
                           .arg(listed.count())
                           .arg(p_order.getTotalTaxes().count());
    return QString();
}

/** One line of a statement as the overview and the financial statement print it: the sign
 *  before its label (+1 or -1; the first line of a block has +1) and its figure. */
struct Line
{
    int sign;
    Amount figure;
};

/** A block of a statement: its lines and the total printed below them. */
struct Block
{
    const char *name;
    QList<Line> lines;
    Amount total;
};

/** The blocks of the overview's Current statement and of the financial statement, over
 *  the window, in their order. */
QList<Block> currentStatement(const Campaign &p_campaign, const QDate &p_from, const QDate &p_to)
{
    const Amount revenue = p_campaign.getTotalRevenue(p_from, p_to);
    const Amount goodsSold = p_campaign.getCostOfGoodsSold(p_from, p_to);
    const Amount grossProfit = p_campaign.getGrossProfit(p_from, p_to);
    const Amount expenses = p_campaign.getTotalOperatingExpenses(p_from, p_to);
    const auto ofType = [&](ExpenseType p_type) { return p_campaign.getExpensesOfType(p_type, p_from, p_to); };
    return {
        {"revenue",
         {{1, p_campaign.getTotalGrossSales(p_from, p_to)},
          {-1, p_campaign.getTotalSalesTax(p_from, p_to)},
          {-1, p_campaign.getTotalAmountDue(p_from, p_to)},
          {1, p_campaign.getTotalDonations(p_from, p_to)}},
         revenue},
        {"cost of goods sold",
         {{1, p_campaign.getTotalDeliveryCosts(p_from, p_to)}, {1, p_campaign.getTotalServicesCosts(p_from, p_to)}},
         goodsSold},
        {"gross profit", {{1, revenue}, {-1, goodsSold}}, grossProfit},
        {"operating expenses",
         {{1, ofType(ExpenseType::SellingGeneralAdministrative)},
          {1, ofType(ExpenseType::ResearchDevelopment)},
          {1, ofType(ExpenseType::Extraordinary)},
          {1, ofType(ExpenseType::Other)}},
         expenses},
        {"operating income",
         {{1, grossProfit}, {1, p_campaign.getTotalCashAdjustments(p_from, p_to)}, {-1, expenses}},
         p_campaign.getOperatingIncome(p_from, p_to)},
    };
}

/** The blocks of the overview's Expected statement. */
QList<Block> expectedStatement(const Campaign &p_campaign)
{
    const Amount revenue = p_campaign.getTotalExpectedRevenue();
    const Amount goodsSold = p_campaign.getExpectedCostOfGoodsSold();
    const Amount grossProfit = p_campaign.getExpectedGrossProfit();
    const Amount expenses = p_campaign.getTotalOperatingExpenses();
    return {
        {"expected revenue",
         {{1, p_campaign.getTotalGrossSales()}, {-1, p_campaign.getTotalSalesTax()}, {1, p_campaign.getTotalDonations()}},
         revenue},
        {"expected cost of goods sold",
         {{1, p_campaign.getTotalExpectedDeliveryCosts()}, {1, p_campaign.getTotalServicesCosts()}},
         goodsSold},
        {"expected gross profit", {{1, revenue}, {-1, goodsSold}}, grossProfit},
        {"expected operating income",
         {{1, grossProfit}, {1, p_campaign.getTotalCashAdjustments()}, {-1, expenses}},
         p_campaign.getExpectedOperatingIncome()},
    };
}

/** Empty when every line and total of the statement is printed as held (whole units of
 *  the currency's last decimal) and each total is the sum of the lines above it; else
 *  what broke, in the campaign's own printing. */
QString brokenStatement(const Campaign &p_campaign, const QList<Block> &p_blocks, unsigned int p_decimals)
{
    for (const Block &block : p_blocks) {
        Amount sum;
        QStringList printed;
        for (const Line &line : block.lines) {
            if (line.figure.roundedTo(p_decimals) != line.figure)
                return QStringLiteral("%1: a line holds %2").arg(QLatin1String(block.name)).arg(line.figure.count());
            sum += line.sign > 0 ? line.figure : Amount() - line.figure;
            printed << p_campaign.formatCurrency(line.figure);
        }
        if (block.total != sum)
            return QStringLiteral("%1: %2 print a total of %3")
                .arg(QLatin1String(block.name), printed.join(QStringLiteral(", ")), p_campaign.formatCurrency(block.total));
    }
    return QString();
}

/** A margin as the statements print it, and as the printed figures give it. */
void compareMargin(float p_margin, const Amount &p_numerator, const Amount &p_revenue)
{
    if (p_revenue == Amount())
        return;
    // The margin is held as a float: at thousands of per cent its last printed digit is within
    // the float's own precision, so the printed margin may round the other way there.
    const double exact = p_numerator.toDouble() / p_revenue.toDouble() * 100.0;
    QVERIFY2(qAbs(double(p_margin) - exact) <= 0.005 + qAbs(exact) * 2.5e-7,
             qPrintable(formatPercentage(p_margin, 2) + QStringLiteral(" printed for ") + QString::number(exact, 'f', 4)));
}

/** Empty when the delivery's receipt adds up: each line at the currency's decimals, the
 *  lines and extra costs summing to the delivery's amount. */
QString brokenReceipt(const Delivery &p_delivery, unsigned int p_decimals)
{
    Amount lines;
    for (uint i = 0; i < p_delivery.getNumberOfItems(); ++i) {
        const Amount amount = p_delivery.getItem(i)->getAmount();
        if (amount.roundedTo(p_decimals) != amount)
            return QStringLiteral("delivery %1, line %2 holds %3").arg(p_delivery.getId()).arg(i).arg(amount.count());
        lines += amount;
    }
    if (lines + p_delivery.getExtraCosts() != p_delivery.getAmount())
        return QStringLiteral("delivery %1: lines and extra costs are not its amount").arg(p_delivery.getId());
    return QString();
}

/** Empty when the vendor's pay slip adds up: each component at the currency's decimals,
 *  summing to the total pay. */
QString brokenPaySlip(const Vendor &p_vendor, unsigned int p_decimals)
{
    const Pay &pay = *p_vendor.getPay();
    const QList<Amount> components{pay.getBaseSalary().roundedTo(p_decimals),
                                   pay.getTotalAmount_HourlySalary(),
                                   pay.getTotalAmount_OwnGrossSales(),
                                   pay.getTotalAmount_OwnProfits(),
                                   pay.getTotalAmount_AllGrossSales(),
                                   pay.getTotalAmount_EachOwnPLU(),
                                   pay.getTotalAmount_EachOwnOrder(),
                                   pay.getTotalAmount_EachPLU(),
                                   pay.getTotalAmount_EachOrder()};
    Amount sum;
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (components.at(i).roundedTo(p_decimals) != components.at(i))
            return QStringLiteral("vendor %1, component %2 holds %3").arg(p_vendor.getId()).arg(i).arg(components.at(i).count());
        sum += components.at(i);
    }
    if (sum != pay.getTotalPay())
        return QStringLiteral("vendor %1: the components add up to %2, the pay is %3")
            .arg(p_vendor.getId())
            .arg(sum.count())
            .arg(pay.getTotalPay().count());
    return QString();
}

} // namespace

/** One rounding rule for money a user reads and pays: each tax of an order rounded once to
 *  the currency's decimals (halves away from zero), the amount too, the total their sum;
 *  every sum over orders adds these figures. */
class TestMoneyAddsUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everySumOverOrdersAddsUp_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {3u, 17u, 400u})
            QTest::addRow("random campaign %u", seed) << seed;
    }

    void everySumOverOrdersAddsUp()
    {
        QFETCH(quint32, seed);
        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Random"), QString()));
        KelvorTest::RandomCampaign builder(seed, 0.5);
        QString error;
        QVERIFY2(builder.fill(*campaign, error), qPrintable(error));
        const unsigned int decimals = campaign->getCurrency()->getNumberOfDecimals();
        QVERIFY(campaign->getNumberOfOrders() > 50);
        for (const ObjectType type : {ObjectType::Order, ObjectType::Order2}) {
            for (unsigned int i = 0; i < campaign->getNumberOfObjects(type); ++i) {
                const auto *order = static_cast<const AbstractOrder *>(campaign->getObject(type, i, TypeID::ByPosition));
                const QString broken = brokenRule(*order, decimals);
                QVERIFY2(broken.isEmpty(), qPrintable(broken));
            }
        }
        // What the campaign, its taxes and its people add up is the sum over their orders.
        const Oracle::Totals walk = Oracle::totals(*campaign, QDate(), QDate());
        QCOMPARE(campaign->getTotalGrossSales(), walk.grossSales);
        QCOMPARE(campaign->getTotalSalesTax(), walk.salesTax);
        Amount collected;
        for (unsigned int i = 0; i < campaign->getNumberOfTaxes(); ++i) {
            const Tax *tax = campaign->getTax(i);
            QCOMPARE(tax->getTotalAmount(), Oracle::taxCollected(*campaign, tax->getId()));
            collected += tax->getTotalAmount();
        }
        QCOMPARE(collected, walk.salesTax);
        for (unsigned int i = 0; i < campaign->getNumberOfCustomers(); ++i) {
            const Customer *customer = campaign->getCustomer(i);
            const Oracle::PersonWalk orders = Oracle::person(*campaign, customer->getId(), false);
            QCOMPARE(customer->getTotalAmount() + customer->getTotalTaxes(), customer->getTotalAmountWithTaxes());
            QCOMPARE(customer->getTotalAmountWithTaxes(), orders.amountWithTaxes);
            QCOMPARE(customer->getAmountDue(), orders.amountWithTaxes - orders.paid);
        }
        for (unsigned int i = 0; i < campaign->getNumberOfVendors(); ++i) {
            const Vendor *vendor = campaign->getVendor(i);
            const Oracle::PersonWalk orders = Oracle::person(*campaign, vendor->getId(), true);
            QCOMPARE(vendor->getTotalSales(), orders.amount);
            QCOMPARE(vendor->getTotalGrossSales(), orders.amountWithTaxes);
        }
    }

    /** A delivery in another unit than the product's and a pay percentage with decimals:
     *  what the receipt and the pay slip print is what the campaign counts. */
    void aDeliveryLineAndAPayCountWhatTheyPrint()
    {
        KelvorTest::OrderShop shop;
        QVERIFY(shop.isComplete());
        Campaign &campaign = *shop.campaign;
        Product *beef = campaign.addProduct(QStringLiteral("Beef"), 1, 0, Amount(6.00), Amount(9.00));
        QVERIFY(beef);
        beef->setUnit(campaign.getUnitByAbbreviation(QStringLiteral("kg")));
        Supplier *farm = campaign.addSupplier(QStringLiteral("Farm"), Location());
        QVERIFY(farm);
        Delivery *delivery = campaign.addDelivery(farm);
        QVERIFY(delivery);
        bool converted = false;
        const Quantity tenPounds = Unit::convertUnit(Quantity(10), campaign.getUnitByAbbreviation(QStringLiteral("lb")),
                                                     campaign.getUnitByAbbreviation(QStringLiteral("kg")), &campaign,
                                                     &converted);
        QVERIFY(converted);
        QCOMPARE(tenPounds, Quantity(4.5359));
        QVERIFY(delivery->addItem(beef, tenPounds));
        delivery->setIsPaid(true);
        delivery->save();
        // 4.5359 kg at 6.00 are 27.2154: the receipt prints 27.22, and 27.22 is counted.
        QCOMPARE(delivery->getItem(0)->getAmount(), Amount(27.22));
        QCOMPARE(delivery->getAmount(), Amount(27.22));

        Order *order = campaign.addOrder();
        QVERIFY(order);
        order->setCustomer(shop.alice);
        order->setVendor(shop.victor);
        OrderItem line(shop.salt, Quantity(1), &campaign);
        line.addPriceOverride(Amount(32.46));
        order->addItem(&line);
        order->save();
        Pay pay = *shop.victor->getPay();
        pay.setOwnGrossSalesPercentage(12.345f);
        shop.victor->setPay(pay);
        shop.victor->save();
        campaign.recalculateAmounts();
        QCOMPARE(shop.victor->getTotalSales(), Amount(32.46));
        // 12.345 % of 32.46 is 4.0071: the pay slip prints 4.01, and 4.01 is counted.
        QCOMPARE(shop.victor->getPay()->getTotalAmount_OwnGrossSales(), Amount(4.01));
        QCOMPARE(shop.victor->getPay()->getTotalPay(), Amount(4.01));
        QCOMPARE(campaign.getTotalVendorPay(), Amount(4.01));
        QCOMPARE(campaign.getTotalDeliveryCosts(), Amount(27.22));
        QCOMPARE(campaign.getExpensesOfType(ExpenseType::SellingGeneralAdministrative), Amount(4.01));
        const unsigned int decimals = campaign.getCurrency()->getNumberOfDecimals();
        QVERIFY2(brokenStatement(campaign, currentStatement(campaign, QDate(), QDate()), decimals).isEmpty(),
                 qPrintable(brokenStatement(campaign, currentStatement(campaign, QDate(), QDate()), decimals)));
        QVERIFY2(brokenStatement(campaign, expectedStatement(campaign), decimals).isEmpty(),
                 qPrintable(brokenStatement(campaign, expectedStatement(campaign), decimals)));
    }

    /** Random campaigns as a user makes them (amounts in cents, percentages with three
     *  decimals; deliveries of quantities in ten-thousandths, as other units convert;
     *  discounts on lines and on whole orders; payments of part of what is due): every
     *  total of a statement is the sum of the lines printed above it, every line is
     *  printed as held, and each receipt and pay slip adds up to what the campaign counts. */
    void everyStatementFootsToTheCent_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        for (const quint32 seed : {5u, 23u, 118u, 901u})
            QTest::addRow("random campaign %u, every operation", seed) << seed << QDate() << QDate();
        QTest::newRow("random campaign 23, from 2020 to 2024") << 23u << QDate(2020, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("random campaign 118, until 2019") << 118u << QDate() << QDate(2019, 12, 31);
    }

    void everyStatementFootsToTheCent()
    {
        QFETCH(quint32, seed);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Random"), QString()));
        KelvorTest::RandomCampaign builder(seed, 0.5, KelvorTest::RandomCampaign::Typing::AsFieldsTakeThem);
        QString error;
        QVERIFY2(builder.fill(*campaign, error), qPrintable(error));
        campaign->recalculateAmounts();
        const unsigned int decimals = campaign->getCurrency()->getNumberOfDecimals();
        QVERIFY(campaign->getNumberOfDeliveries() > 10);

        QString broken = brokenStatement(*campaign, currentStatement(*campaign, from, to), decimals);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        broken = brokenStatement(*campaign, expectedStatement(*campaign), decimals);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        compareMargin(campaign->getGrossMargin(from, to), campaign->getGrossProfit(from, to),
                      campaign->getTotalRevenue(from, to));
        compareMargin(campaign->getOperatingMargin(from, to), campaign->getOperatingIncome(from, to),
                      campaign->getTotalRevenue(from, to));
        compareMargin(campaign->getExpectedGrossMargin(), campaign->getExpectedGrossProfit(),
                      campaign->getTotalExpectedRevenue());
        compareMargin(campaign->getExpectedOperatingMargin(), campaign->getExpectedOperatingIncome(),
                      campaign->getTotalExpectedRevenue());

        // Each paper adds up, and the campaign counts what they print.
        for (unsigned int i = 0; i < campaign->getNumberOfDeliveries(); ++i) {
            broken = brokenReceipt(*campaign->getDelivery(i), decimals);
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }
        Amount pay;
        for (unsigned int i = 0; i < campaign->getNumberOfVendors(); ++i) {
            broken = brokenPaySlip(*campaign->getVendor(i), decimals);
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
            pay += campaign->getVendor(i)->getPay()->getTotalPay();
        }
        QCOMPARE(campaign->getTotalVendorPay(), pay);
        for (unsigned int i = 0; i < campaign->getNumberOfOrders(); ++i) {
            broken = brokenRule(*campaign->getOrder(i), decimals);
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }
        const Oracle::Totals walk = Oracle::totals(*campaign, from, to);
        QCOMPARE(campaign->getTotalDeliveryCosts(from, to), walk.paidDeliveries);
        QCOMPARE(campaign->getTotalAmountPaid(from, to), walk.amountPaid);
        QCOMPARE(campaign->getTotalGrossSales(from, to), walk.grossSales);
    }

    /** The decimals of the currency change (a script, an imported campaign): every cached
     *  figure is made again with the new rounding, without anyone recalculating. */
    void figuresFollowTheCurrencysDecimals_data()
    {
        QTest::addColumn<uint>("decimals");
        QTest::addColumn<bool>("inPlace"); // the currency changed through its own slot
        QTest::newRow("three decimals") << 3u << false;
        QTest::newRow("no decimals") << 0u << false;
        QTest::newRow("three decimals, set on the currency as a script does") << 3u << true;
    }

    void figuresFollowTheCurrencysDecimals()
    {
        QFETCH(uint, decimals);
        QFETCH(bool, inPlace);
        KelvorTest::OrderShop shop;
        QVERIFY(shop.isComplete());
        Campaign &campaign = *shop.campaign;
        // Coffee and three teas: 5.50, with 0.4125 of VAT (0.41, 0.413 or 0) and 0.50 of
        // Luxury (0.50 or 1).
        for (const auto &[customer, vendor] : {std::pair{shop.alice, shop.victor}, std::pair{shop.bob, shop.wendy}}) {
            Order *order = campaign.addOrder();
            QVERIFY(order);
            order->setCustomer(customer);
            order->setVendor(vendor);
            order->addItem(shop.coffee, 1);
            order->addItem(shop.tea, 3);
            order->save();
        }
        campaign.recalculateAmounts();
        const Amount grossBefore = campaign.getTotalGrossSales();
        const Amount dueBefore = shop.alice->getAmountDue();
        QCOMPARE(shop.wendy->getTotalGrossSales(), Amount(6.41));

        if (inPlace) {
            auto *currency = const_cast<Currency *>(campaign.getCurrency());
            QVERIFY(QMetaObject::invokeMethod(currency, "setDecimalCount", Q_ARG(uint, decimals)));
        } else {
            Currency changed = *campaign.getCurrency();
            changed.setDecimalCount(decimals);
            campaign.setCurrency(&changed);
        }
        const Oracle::Totals walk = Oracle::totals(campaign, QDate(), QDate());
        QVERIFY(walk.grossSales != grossBefore);
        QCOMPARE(campaign.getTotalGrossSales(), walk.grossSales);
        QCOMPARE(campaign.getTotalSalesTax(), walk.salesTax);
        QCOMPARE(shop.alice->getAmountDue(), Oracle::person(campaign, shop.alice->getId(), false).amountWithTaxes);
        QVERIFY(shop.alice->getAmountDue() != dueBefore);
        QCOMPARE(shop.wendy->getTotalGrossSales(), Oracle::person(campaign, shop.wendy->getId(), true).amountWithTaxes);
        for (unsigned int i = 0; i < campaign.getNumberOfOrders(); ++i) {
            const QString broken = brokenRule(*campaign.getOrder(i), decimals);
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }
        // Recalculating gives the same.
        campaign.recalculateAmounts();
        QCOMPARE(campaign.getTotalGrossSales(), walk.grossSales);
    }
};

KELVOR_TEST(TestMoneyAddsUp)

} // namespace MoneyAddsUpTests
#include "tst_moneyaddsup.moc"
