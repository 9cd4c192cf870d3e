#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "catalogue/tax.h"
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
