/*
 * Checks a vendor's pay scheme, first as a value and then as a calculation over real sales. The
 * value tests cover binding, copying and the fixed binary record, including amounts that lose
 * precision as floats and a record cut short. The calculation tests sell goods through a shop that
 * is built anew for each run, copy a vendor's scheme, set one or more rates and compare each
 * component with figures worked out by hand. A scheme finds its sales through its campaign and
 * vendor id, so a changed copy can be asked directly without being stored in the vendor.
 */
#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/pay.h"
#include "people/vendor.h"
#include "salesfixture.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QTest>
#include <memory>

namespace PayTests {

using namespace KELVOR;

namespace {

using KelvorTest::streamRecord;

// The scheme is taken by value, filled from the stream and returned. Passing one that already
// holds values shows which of them the reader replaces and which it leaves. The stream status
// isn't checked here, so a short record can be passed in as well.
Pay readPay(const QByteArray &p_bytes, Pay p_pay = Pay())
{
    QDataStream in(p_bytes);
    // Up to this stream version Qt writes a float in four bytes. Later versions default to eight
    // for every floating-point value, which would no longer fit the record layout below.
    in.setVersion(QDataStream::Qt_4_5);
    in >> p_pay;
    return p_pay;
}

// Every value of a different float, so that each field is visible in the record.
Pay fullScheme(const Vendor *p_vendor, Campaign *p_campaign)
{
    // The setters run in the order in which the record stores the fields, which makes the two easy
    // to compare. Both arguments may be null, which gives an unbound scheme with the same values.
    Pay pay(p_vendor, p_campaign);
    pay.setHourlyRate(Amount(12.5));
    pay.setBaseSalary(Amount(500));
    pay.setOwnGrossSalesPercentage(10.0f);
    pay.setOwnProfitsPercentage(2.5f);
    pay.setAllGrossSalesPercentage(0.5f);
    pay.setAmountOnEachOwnPLU(Amount(1));
    pay.setAmountOnEachOwnOrder(Amount(2));
    pay.setAmountOnEachPLU(Amount(0.25));
    pay.setAmountOnEachOrder(Amount(3));
    pay.setNumberOfHours(10.0f);
    return pay;
}

// The bytes are spelled out instead of being produced by the writer, so a change in field order or
// width is noticed even if reader and writer change together. Ten floats of four bytes and a
// four-byte id make 44 bytes.
const QByteArray FullSchemeRecord = QByteArray::fromHex(
    "41480000"   // hourly rate 12.5
    "43fa0000"   // base salary 500
    "41200000"   // own gross sales 10 %
    "40200000"   // own profits 2.5 %
    "3f000000"   // all gross sales 0.5 %
    "3f800000"   // 1 on each own PLU
    "40000000"   // 2 on each own order
    "3e800000"   // 0.25 on each PLU
    "40400000"   // 3 on each order
    "41200000"   // 10 hours
    "00000007"); // bound to vendor 7

// Vendor id and campaign are left out on purpose, so that schemes with different bindings can be
// compared by value. A failing QCOMPARE returns from this helper only; the calling test runs on,
// though it is still marked as failed.
void compareValues(const Pay &p_actual, const Pay &p_expected)
{
    QCOMPARE(p_actual.getHourlyRate(), p_expected.getHourlyRate());
    QCOMPARE(p_actual.getBaseSalary(), p_expected.getBaseSalary());
    QCOMPARE(p_actual.getOwnGrossSalesPercentage(), p_expected.getOwnGrossSalesPercentage());
    QCOMPARE(p_actual.getOwnProfitsPercentage(), p_expected.getOwnProfitsPercentage());
    QCOMPARE(p_actual.getAllGrossSalesPercentage(), p_expected.getAllGrossSalesPercentage());
    QCOMPARE(p_actual.getAmountOnEachOwnPLU(), p_expected.getAmountOnEachOwnPLU());
    QCOMPARE(p_actual.getAmountOnEachOwnOrder(), p_expected.getAmountOnEachOwnOrder());
    QCOMPARE(p_actual.getAmountOnEachPLU(), p_expected.getAmountOnEachPLU());
    QCOMPARE(p_actual.getAmountOnEachOrder(), p_expected.getAmountOnEachOrder());
    QCOMPARE(p_actual.getNumberOfHours(), p_expected.getNumberOfHours());
}

} // namespace

/** The scheme as a value: its binding, its copies and its record. */
class TestPay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newSchemeIsZeroAndUnbound()
    {
        const Pay pay;
        // -1 marks a scheme without a vendor; 0 would look like an ordinary id.
        QCOMPARE(pay.getVendorId(), -1);
        QVERIFY(!pay.getCampaign());
        QCOMPARE(pay.getBaseSalary(), Amount());
        QCOMPARE(pay.getNumberOfHours(), 0.0f);
        QCOMPARE(pay.getTotalPay(), Amount());

        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Pay"), QString()));
        // The vendor is declared after the campaign it points to, so it is destroyed first.
        const Vendor vendor(42, QStringLiteral("Lind"), QStringLiteral("Ola"), 0, campaign.get());
        const Pay bound(&vendor, campaign.get());
        QCOMPARE(bound.getVendorId(), 42);
        QCOMPARE(bound.getCampaign(), campaign.get());
        QCOMPARE(bound.getTotalPay(), Amount());
    }

    void unboundSchemePaysItsSalariesOnly()
    {
        // Percentages and amounts on orders and PLUs need a vendor to pay anything.
        Pay pay = fullScheme(nullptr, nullptr);
        pay.setHourlyRate(Amount(12.5));
        pay.setBaseSalary(Amount(500));
        pay.setNumberOfHours(10.0f);
        QCOMPARE(pay.getTotalAmount_HourlySalary(), Amount(125));
        QCOMPARE(pay.getTotalAmount_OwnGrossSales(), Amount());
        QCOMPARE(pay.getTotalAmount_EachOrder(), Amount());
        // 12.5 × 10 hours = 125, plus the base salary of 500. The percentages and per-order
        // amounts are set too, but add nothing without a vendor.
        QCOMPARE(pay.getTotalPay(), Amount(625));
    }

    void hourlySalary_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<float>("hours");
        QTest::addColumn<double>("expected");
        QTest::newRow("12.50 for 10 hours") << 12.5 << 10.0f << 125.0;
        QTest::newRow("hours with a fraction") << 20.0 << 7.5f << 150.0;
        QTest::newRow("no hours pay no hourly salary") << 20.0 << 0.0f << 0.0;
        // 20 × -2 = -40, and the total goes below zero with it: hourly pay has no floor, unlike
        // the PLU counts tested further down.
        QTest::newRow("negative hours count like any other") << 20.0 << -2.0f << -40.0;
    }

    void hourlySalary()
    {
        QFETCH(double, rate);
        QFETCH(float, hours);
        QFETCH(double, expected);
        Pay pay;
        pay.setHourlyRate(Amount(rate));
        pay.setNumberOfHours(hours);
        QCOMPARE(pay.getTotalAmount_HourlySalary(), Amount(expected));
        // Nothing else is set, so the total must equal the hourly part.
        QCOMPARE(pay.getTotalPay(), Amount(expected));
    }

    void copyIsIndependentAndKeepsTheBinding()
    {
        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Pay"), QString()));
        const Vendor vendor(7, QStringLiteral("Lind"), QStringLiteral("Ola"), 0, campaign.get());
        const Pay original = fullScheme(&vendor, campaign.get());
        Pay copy(original);
        compareValues(copy, original);
        QCOMPARE(copy.getVendorId(), 7);
        QCOMPARE(copy.getCampaign(), campaign.get());

        // The change goes to the copy and the check to the original, which would drop from 500 to
        // 1 if the two shared their values.
        copy.setBaseSalary(Amount(1));
        QCOMPARE(original.getBaseSalary(), Amount(500));

        // The target starts unbound, so the assignment has to bring over vendor id and campaign
        // along with the values.
        Pay assigned;
        assigned = original;
        compareValues(assigned, original);
        QCOMPARE(assigned.getVendorId(), 7);
        QCOMPARE(assigned.getCampaign(), campaign.get());
    }

    void recordBytes()
    {
        // The record stores only the vendor's id, so a vendor without a campaign is enough here.
        const Vendor vendor(7, QStringLiteral("Lind"), QStringLiteral("Ola"), 0, nullptr);
        QCOMPARE(streamRecord(fullScheme(&vendor, nullptr)).toHex(), FullSchemeRecord.toHex());
        // Ten zero floats, then the vendor id of a scheme bound to none.
        QCOMPARE(streamRecord(Pay()).toHex(), QByteArray(10 * 8, '0') + "ffffffff");
    }

    void readerTakesTheValuesAndTheVendorIdOnly()
    {
        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Pay"), QString()));
        const Vendor other(3, QStringLiteral("Berg"), QStringLiteral("Kari"), 0, campaign.get());
        // The target is bound to vendor 3 beforehand. Reading must replace that id with 7 from the
        // record but keep the campaign, which the record doesn't contain.
        const Pay read = readPay(FullSchemeRecord, Pay(&other, campaign.get()));
        compareValues(read, fullScheme(nullptr, nullptr));
        QCOMPARE(read.getVendorId(), 7);
        // The campaign is the reader of the vendor's to set.
        QCOMPARE(read.getCampaign(), campaign.get());
    }

    void amountsPassThroughAFloat_data()
    {
        // readCount is the amount in ten-thousandths, so 0.1 gives 1000. Comparing this integer
        // shows the exact result after the float.
        QTest::addColumn<double>("stored");
        QTest::addColumn<qint64>("readCount");
        // The nearest float to 123456.78 is 123456.78125. In ten-thousandths that is 1234567812.5,
        // and the half is rounded away from zero to 1234567813.
        QTest::newRow("123456.78 reads back 123456.7813") << 123456.78 << qint64(1234567813);
        // Floats of this size lie about 0.00012 apart, wider than the four decimals of an amount,
        // so the last digit can't be kept.
        QTest::newRow("1234.5678 loses its last digit") << 1234.5678 << qint64(12345677);
        QTest::newRow("0.1 rounds back to 0.1") << 0.1 << qint64(1000);
        QTest::newRow("a negative amount") << -0.5 << qint64(-5000);
    }

    void amountsPassThroughAFloat()
    {
        QFETCH(double, stored);
        QFETCH(qint64, readCount);
        Pay pay;
        pay.setBaseSalary(Amount(stored));
        // A salary and a per-order amount stand at different places in the record, and both must
        // go through the same rounding.
        pay.setAmountOnEachOrder(Amount(stored));
        const Pay read = readPay(streamRecord(pay));
        QCOMPARE(read.getBaseSalary().count(), readCount);
        QCOMPARE(read.getAmountOnEachOrder().count(), readCount);
    }

    void truncatedRecordLeavesTheSchemeAsItWas()
    {
        const Vendor vendor(9, QStringLiteral("Lind"), QStringLiteral("Ola"), 0, nullptr);
        Pay before(&vendor, nullptr);
        before.setBaseSalary(Amount(77));
        // Two bytes fewer leaves 42: all ten floats are complete and only the vendor id is cut.
        // The reader therefore can't store fields as it goes; it must have the whole record before
        // it changes the scheme, or the 77 would already be 500.
        const Pay read = readPay(FullSchemeRecord.left(FullSchemeRecord.size() - 2), before);
        QCOMPARE(read.getBaseSalary(), Amount(77));
        QCOMPARE(read.getHourlyRate(), Amount());
        QCOMPARE(read.getVendorId(), 9);
    }
};

/** The components of a bound scheme over a campaign's sales. */
class TestPayComponents : public QObject
{
    Q_OBJECT

private:
    // Owns the campaign and its people. The two vendor pointers below are borrowed from it and
    // hold only until cleanup().
    std::unique_ptr<KelvorTest::SalesShop> m_shop;
    Vendor *m_seller = nullptr;
    Vendor *m_other = nullptr;

    // The buyer is Alice every time, because pay depends on the vendor and the goods. Quantities
    // are unsigned, so returns have to be built by hand, as returnedPLUs() does.
    Order *sell(Vendor *p_vendor, std::initializer_list<std::pair<const PLU *, uint>> p_lines)
    {
        return m_shop->sell(m_shop->alice, p_vendor, p_lines);
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before every test function and every data row, so no sales carry
        // over from one row to the next.
        m_shop = std::make_unique<KelvorTest::SalesShop>();
        QVERIFY(m_shop->isComplete());
        m_seller = m_shop->victor;
        m_other = m_shop->wendy;
    }

    void cleanup() { m_shop.reset(); }

    void ownSales_data()
    {
        QTest::addColumn<float>("percentage");
        QTest::addColumn<double>("expected");
        // The seller sells 1500.00 before taxes (1650.00 with them).
        QTest::newRow("10 % of the sales before taxes, not of 1650.00") << 10.0f << 150.0;
        QTest::newRow("12.5 %") << 12.5f << 187.5;
        // Three decimals as typed, against exact arithmetic: 1500 × p ÷ 100, then rounded
        // once to the cent, halves away from zero, as the pay slip prints it.
        QTest::newRow("12.345 % as typed (185.175), not the rate 0.1235 (185.25)") << 12.345f << 185.18;
        QTest::newRow("7.777 % (116.655)") << 7.777f << 116.66;
        QTest::newRow("33.333 % (499.995)") << 33.333f << 500.0;
        QTest::newRow("0.001 % (0.015), below a rate of four decimals") << 0.001f << 0.02;
        // 1500 × -2 % = -30. The percentage isn't held at zero.
        QTest::newRow("a negative percentage takes pay away") << -2.0f << -30.0;
    }

    void ownSales()
    {
        QFETCH(float, percentage);
        QFETCH(double, expected);
        QVERIFY(sell(m_seller, {{m_shop->box, 10}}));
        QVERIFY(sell(m_seller, {{m_shop->bag, 10}}));
        // The other vendor's 90 boxes are there to catch a mix-up: counted in, they would raise
        // the base from 1500 to 10500.
        QVERIFY(sell(m_other, {{m_shop->box, 90}}));
        QCOMPARE(m_seller->getTotalGrossSales(), Amount(1650));

        // The scheme is copied, changed and handed back with setPay(). Asking the vendor again
        // afterwards shows that the stored scheme pays the amount, not just the local copy.
        Pay pay = *m_seller->getPay();
        pay.setOwnGrossSalesPercentage(percentage);
        m_seller->setPay(pay);
        QCOMPARE(m_seller->getPay()->getTotalAmount_OwnGrossSales(), Amount(expected));
        QCOMPARE(m_seller->getPay()->getTotalPay(), Amount(expected));
    }

    void percentageOfAThousand()
    {
        QVERIFY(sell(m_seller, {{m_shop->box, 10}}));
        Pay pay = *m_seller->getPay();
        // 12.345 % of 1000.00 is exactly 123.45. If the percentage were first rounded to a rate of
        // 0.1235, the result would be 123.50.
        pay.setOwnGrossSalesPercentage(12.345f);
        QCOMPARE(pay.getTotalAmount_OwnGrossSales(), Amount(123.45));
    }

    void ownProfitsAreTakenOnGrossSales()
    {
        QVERIFY(sell(m_seller, {{m_shop->box, 10}}));
        QVERIFY(sell(m_seller, {{m_shop->bag, 10}}));
        // 1650.00 of gross sales (taxes included) cost 800.00.
        QCOMPARE(m_seller->getTotalProfits(), Amount(850));
        Pay pay = *m_seller->getPay();
        pay.setOwnProfitsPercentage(10.0f);
        // 10 % of 850. Leaving the taxes out, as the percentage of own sales does, would give 1500
        // - 800 = 700 and a pay of 70.
        QCOMPARE(pay.getTotalAmount_OwnProfits(), Amount(85));
    }

    void allGrossSalesCountEveryVendorsSalesWithTaxes()
    {
        QVERIFY(sell(m_seller, {{m_shop->box, 10}, {m_shop->bag, 10}}));
        QVERIFY(sell(m_other, {{m_shop->bag, 7}}));
        // 1650.00 and 385.00: 2035.00 of gross sales.
        for (Vendor *vendor : {m_seller, m_other}) {
            // Both vendors get the same amount although their own sales differ, since the base is
            // the whole campaign.
            Pay pay = *vendor->getPay();
            pay.setAllGrossSalesPercentage(1.0f);
            QCOMPARE(pay.getTotalAmount_AllGrossSales(), Amount(20.35));
            // 7.777 % of 2035.00 is 158.26195 exactly: rounded once to the cent.
            pay.setAllGrossSalesPercentage(7.777f);
            QCOMPARE(pay.getTotalAmount_AllGrossSales(), Amount(158.26));
        }
    }

    void amountsOnOrders()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(sell(m_seller, {{m_shop->tea, 1}}));
        for (int i = 0; i < 4; ++i)
            QVERIFY(sell(m_other, {{m_shop->tea, 1}}));

        // Three of the seven orders are the seller's: 3 × 2 = 6, where counting them all would
        // give 14.
        Pay own = *m_seller->getPay();
        own.setAmountOnEachOwnOrder(Amount(2));
        QCOMPARE(own.getTotalAmount_EachOwnOrder(), Amount(6));
        QCOMPARE(own.getTotalPay(), Amount(6));

        // Each order of the campaign, whoever sold it, to every vendor whose scheme has it.
        for (Vendor *vendor : {m_seller, m_other}) {
            Pay each = *vendor->getPay();
            each.setAmountOnEachOrder(Amount(2));
            QCOMPARE(each.getTotalAmount_EachOrder(), Amount(14));
        }
    }

    void amountsOnPLUs()
    {
        QVERIFY(sell(m_seller, {{m_shop->box, 2}, {m_shop->bag, 3}}));
        QVERIFY(sell(m_other, {{m_shop->tea, 4}}));
        Pay pay = *m_seller->getPay();
        pay.setAmountOnEachOwnPLU(Amount(1));
        // Units count, not lines or different articles: 2 boxes + 3 bags = 5.
        QCOMPARE(pay.getTotalAmount_EachOwnPLU(), Amount(5));
        // Every PLU sold in the campaign, whoever sold it.
        pay.setAmountOnEachPLU(Amount(0.5));
        // The other vendor's 4 teas join the 5 units: 9 × 0.5 = 4.5.
        QCOMPARE(pay.getTotalAmount_EachPLU(), Amount(4.5));
        QCOMPARE(pay.getTotalPay(), Amount(9.5));
    }

    void totalAddsEveryComponent()
    {
        QVERIFY(sell(m_seller, {{m_shop->box, 10}}));
        QVERIFY(sell(m_other, {{m_shop->bag, 2}}));
        // The seller: 1000.00 of sales costing 600.00, 1100.00 with taxes (500.00 of
        // profits), 10 PLUs in one order; the campaign: 1210.00 of gross sales, 12 PLUs
        // sold in two orders.
        Pay pay = fullScheme(m_seller, m_shop->campaign.get());
        // Each part by hand: 12.5 × 10 = 125; 10 % of 1000 = 100; 2.5 % of 500 = 12.5; 0.5 % of
        // 1210 = 6.05; 10 × 1 = 10; 1 × 2 = 2; 12 × 0.25 = 3; 2 × 3 = 6.
        QCOMPARE(pay.getTotalAmount_HourlySalary(), Amount(125));
        QCOMPARE(pay.getTotalAmount_OwnGrossSales(), Amount(100));
        QCOMPARE(pay.getTotalAmount_OwnProfits(), Amount(12.5));
        QCOMPARE(pay.getTotalAmount_AllGrossSales(), Amount(6.05));
        QCOMPARE(pay.getTotalAmount_EachOwnPLU(), Amount(10));
        QCOMPARE(pay.getTotalAmount_EachOwnOrder(), Amount(2));
        QCOMPARE(pay.getTotalAmount_EachPLU(), Amount(3));
        QCOMPARE(pay.getTotalAmount_EachOrder(), Amount(6));
        // The base salary of 500 has no check of its own above and enters here. The total is 746 +
        // 18.55 = 764.55.
        QCOMPARE(pay.getTotalPay(), Amount(500 + 125 + 100 + 10 + 2 + 3 + 6) + Amount(12.5 + 6.05));
    }

    void returnedPLUs_data()
    {
        QTest::addColumn<QList<QList<int>>>("orders");
        QTest::addColumn<uint>("plusOfFirstOrder");
        QTest::addColumn<int>("soldStock");
        QTest::addColumn<double>("pay");
        // The seller's orders, each a list of lines of boxes with their signed quantities;
        // one unit of pay on each own PLU and on each PLU of the campaign.
        QTest::newRow("a sale of two") << QList<QList<int>>{{2}} << 2u << 2 << 2.0;
        QTest::newRow("a return of one in the order of the sale")
            << QList<QList<int>>{{2, -1}} << 1u << 1 << 1.0;
        // The first order still counts 2 while pay drops to 1, so quantities are netted across
        // orders before any floor at zero applies. Flooring each order first would give 2 + 0 = 2.
        QTest::newRow("a return of one after a sale of two")
            << QList<QList<int>>{{2}, {-1}} << 2u << 1 << 1.0;
        QTest::newRow("a return alone counts no PLU")
            << QList<QList<int>>{{-1}} << 0u << -1 << 0.0;
        // The net is 1 - 3 = -2. Sold stock is signed and shows it, while the pay stops at 0.
        QTest::newRow("returns outnumbering the sales pay nothing")
            << QList<QList<int>>{{1}, {-3}} << 1u << -2 << 0.0;
    }

    void returnedPLUs()
    {
        QFETCH(QList<QList<int>>, orders);
        QFETCH(uint, plusOfFirstOrder);
        QFETCH(int, soldStock);
        QFETCH(double, pay);
        QList<Order *> sold;
        for (const QList<int> &lines : orders) {
            Order *order = m_shop->campaign->addOrder();
            order->setVendor(m_seller);
            for (int quantity : lines) {
                // The line is added with quantity 1 and then given its signed quantity through the
                // last index. This relies on addItem() opening a new line for a box the order
                // already has; if it merged them, the -1 would overwrite the 2.
                order->addItem(m_shop->box, 1);
                order->itemAt(order->getNumberOfItems() - 1)->setQuantity(Quantity(quantity));
            }
            order->save();
            sold.append(order);
        }
        // Counts typed unsigned never wrap round to 4294967295.
        QCOMPARE(sold.first()->getNumberOfPLUs(), plusOfFirstOrder);
        QCOMPARE(sold.first()->getNumberOfPLUs(m_shop->box), plusOfFirstOrder);
        QCOMPARE(sold.first()->getPartCount(), plusOfFirstOrder);
        QCOMPARE(m_shop->box->getSoldStock(), soldStock);

        Pay scheme = *m_seller->getPay();
        scheme.setAmountOnEachOwnPLU(Amount(1));
        scheme.setAmountOnEachPLU(Amount(1));
        QCOMPARE(scheme.getTotalAmount_EachOwnPLU(), Amount(pay));
        QCOMPARE(scheme.getTotalAmount_EachPLU(), Amount(pay));
        // The seller's orders are the only ones in the campaign, so own PLUs and all PLUs come to
        // the same count and the pay is doubled.
        QCOMPARE(scheme.getTotalPay(), Amount(2 * pay));
    }

    void schemeFollowsItsVendorIdNotAnObject()
    {
        // A vendor without orders can go; a copy of its scheme then finds nobody, and
        // finds the vendor that later takes the freed id.
        QVERIFY(sell(m_seller, {{m_shop->box, 10}}));
        Pay copy = *m_other->getPay();
        copy.setOwnGrossSalesPercentage(10.0f);
        const uint otherId = m_other->getId();
        QVERIFY(m_shop->campaign->removeVendor(otherId, TypeID::ById));
        // The removed vendor must not be reached through an old pointer, neither from this test
        // nor through the shop.
        m_other = m_shop->wendy = nullptr;
        // The seller's sales are still in the campaign, so zero shows that the scheme doesn't fall
        // back on another vendor.
        QCOMPARE(copy.getTotalAmount_OwnGrossSales(), Amount());

        Vendor *successor =
            m_shop->campaign->addVendor(QStringLiteral("Holm"), QStringLiteral("Siv"), 1);
        // The rest of the test depends on the campaign giving the freed id to the next vendor.
        QCOMPARE(successor->getId(), otherId);
        QVERIFY(sell(successor, {{m_shop->bag, 6}}));
        // Six bags at 50.00 before taxes make 300, and 10 % of that is 30. The copy was never told
        // about the new vendor; it looks up the id on each call.
        QCOMPARE(copy.getTotalAmount_OwnGrossSales(), Amount(30));
    }

    void schemeWithoutCampaignPaysSalariesOnly()
    {
        QVERIFY(sell(m_seller, {{m_shop->box, 10}}));
        // The vendor has sales of its own, but without a campaign the scheme can't look them up by
        // id. What remains is 500 + 125 = 625, as for a scheme without a vendor.
        Pay pay = fullScheme(m_seller, nullptr);
        QCOMPARE(pay.getTotalAmount_OwnGrossSales(), Amount());
        QCOMPARE(pay.getTotalAmount_EachOrder(), Amount());
        QCOMPARE(pay.getTotalPay(), Amount(625));
    }
};

KELVOR_TEST(TestPay)
KELVOR_TEST(TestPayComponents)

} // namespace PayTests
#include "tst_pay.moc"
