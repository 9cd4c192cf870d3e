/*
 * Builds campaigns of a chosen size for benchmarks and keeps finished ones for reuse. generate()
 * fills a new campaign in the order its objects depend on each other: categories, people, taxes,
 * products, PLUs, orders, payments, then the totals. Each choice is arithmetic on an object's
 * index, with no random numbers, so equal sizes give equal data. Objects are looked up by
 * position, so the counts in the size must match what the campaign holds. Two function-local
 * statics hold shared campaigns: one is replaced when another size is asked for, the other stays
 * until the program ends.
 */
#include "campaigngenerator.h"

#include <benchmark/benchmark.h>

#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/vendor.h"
// Categories have no add operation yet: they are placed as a reader places them.
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>

using namespace KELVOR;

namespace KelvorBench {

namespace {

constexpr int TaxCount = 3;
// One id serves the product, PLU and people categories that generate() places, and the customers,
// vendors, products and PLUs it adds all name it.
constexpr unsigned int CategoryId = 1;

// Orders walk the people and the catalogue with steps prime to their counts, so that each
// customer, vendor and PLU gets its share and neighbouring orders differ.
int spread(int p_n, int p_step, int p_count)
{
    // The product is taken in 64 bits: 300,000 times 7919 is 2,375,700,000, more than a 32-bit int
    // holds. p_count must not be 0; with p_n at 0 or above the result is an index from 0 to
    // p_count - 1.
    return int((qint64(p_n) * p_step) % p_count);
}

Pay payScheme(const Vendor &p_vendor)
{
    // The scheme starts as a copy, so whatever is not set below keeps the vendor's value. The
    // vendor itself changes when generate() hands the copy to setPay().
    Pay pay = *p_vendor.getPay();
    pay.setBaseSalary(Amount(400));
    pay.setHourlyRate(Amount(12.5));
    pay.setNumberOfHours(20.0f);
    pay.setOwnGrossSalesPercentage(2.0f);
    pay.setOwnProfitsPercentage(1.5f);
    pay.setAllGrossSalesPercentage(0.01f);
    pay.setAmountOnEachOwnPLU(Amount(0.10));
    pay.setAmountOnEachOwnOrder(Amount(0.50));
    pay.setAmountOnEachPLU(Amount(0.001));
    pay.setAmountOnEachOrder(Amount(0.002));
    return pay;
}

} // namespace

CampaignSize CampaignSize::medium()
{
    return CampaignSize{5000, 200, 2000, 800, 50000, 30000};
}

CampaignSize CampaignSize::scaled(double p_factor) const
{
    const auto times = [p_factor](int p_count) {
        // The counts later serve as divisors, so none may reach 0: 200 vendors times 0.001 is 0.2,
        // which rounds to 0 and is raised to 1.
        return std::max(1, int(std::lround(p_count * p_factor)));
    };
    return CampaignSize{times(customers), times(vendors), times(products), times(plus),
                        times(orders), times(payments)};
}

CampaignSize quarterOfMedium(int p_quarters)
{
    // Dividing by 4.0 keeps the fraction: one quarter gives 0.25 and so 12,500 orders, where
    // integer division would give 0.
    return CampaignSize::medium().scaled(p_quarters / 4.0);
}

Campaign &campaignOfQuarters(int p_quarters)
{
    static int made = 0;
    static std::unique_ptr<Campaign> campaign;
    if (!campaign || made != p_quarters) {
        // The old campaign is freed before the next is generated, so the two are not in memory
        // together; references returned for the old size end here. Should generation throw, the
        // pointer stays empty and the next call generates again.
        campaign.reset();
        made = p_quarters;
        campaign = CampaignGenerator(quarterOfMedium(p_quarters)).generate();
    }
    return *campaign;
}

CampaignGenerator::CampaignGenerator(const CampaignSize &p_size) : m_size(p_size) {}

std::unique_ptr<Campaign> CampaignGenerator::generate(bool p_everySeries) const
{
    std::unique_ptr<Campaign> campaign = p_everySeries
        ? KelvorTest::campaignKeepingEverySeries(QStringLiteral("Bench"))
        : std::unique_ptr<Campaign>(Campaign::newCampaign_File(QStringLiteral("Bench"), QString()));
    campaign->stopSignals();
    KelvorTest::placeProductCat(*campaign, CategoryId);
    KelvorTest::placePLUCat(*campaign, CategoryId);
    KelvorTest::placePeopleCategories(*campaign, CategoryId);
    for (int i = 0; i < m_size.customers; ++i)
        campaign->addCustomer(QStringLiteral("Customer %1").arg(i), QStringLiteral("Bench"), CategoryId);
    for (int i = 0; i < m_size.vendors; ++i) {
        Vendor *vendor = campaign->addVendor(QStringLiteral("Vendor %1").arg(i), QStringLiteral("Bench"), CategoryId);
        vendor->setPay(payScheme(*vendor));
    }
    Tax *taxes[TaxCount];
    // The three rates are 5, 7.5 and 10.
    for (int i = 0; i < TaxCount; ++i)
        taxes[i] = campaign->addTax(QStringLiteral("Tax %1").arg(i), 5.0f + float(i) * 2.5f, false);
    for (int i = 0; i < m_size.products; ++i) {
        // The first amount runs from 0.35 to 0.84 and the second from 0.99 to 2.37, so the first
        // stays below the second for every product.
        Product *product = campaign->addProduct(QStringLiteral("Product %1").arg(i), CategoryId, 0,
                                                Amount(0.35 + 0.01 * (i % 50)),
                                                Amount(0.99 + 0.02 * (i % 70)));
        product->addTax(taxes[i % TaxCount]);
    }
    for (int i = 0; i < m_size.plus; ++i) {
        PLU *plu = campaign->addPLU(QStringLiteral("PLU %1").arg(i), CategoryId,
                                    Amount(2.49 + 0.05 * (i % 40)));
        // With 2,000 products, PLU 100 takes half of product 100 and one of product 700. For PLU 0
        // both lookups give product 0.
        plu->addItem(campaign->getProduct(unsigned(i % m_size.products)), Quantity(0.5));
        plu->addItem(campaign->getProduct(unsigned(spread(i, 7, m_size.products))), Quantity(1));
        plu->addTax(taxes[i % TaxCount]);
        // Odd PLUs get a second tax, the next one round the array, which differs from the first:
        // PLU 5 has taxes 2 and 0, PLU 4 only tax 1.
        if (i % 2)
            plu->addTax(taxes[(i + 1) % TaxCount]);
    }
    for (int n = 0; n < m_size.orders; ++n)
        addOrder(*campaign, n);
    const PaymentMode *cash = campaign->addPaymentMode(QStringLiteral("Cash"));
    // Amounts cycle from 5 to 24. The year 2024 has 366 days, so payment 365 falls on 31 December
    // and payment 366 is back on 1 January.
    for (int n = 0; n < m_size.payments; ++n)
        campaign->addPayment(campaign->getCustomer(unsigned(spread(n, 4001, m_size.customers))), cash,
                             Amount(5 + n % 20), QDate(2024, 1, 1).addDays(n % 366));
    // Opening a campaign fills its totals; so does generating one.
    campaign->recalculateAmounts();
    return campaign;
}

Order *CampaignGenerator::addOrder(Campaign &p_campaign, int p_n) const
{
    Order *order = p_campaign.addOrder();
    if (!order)
        return nullptr;
    // The indexes come from p_n and this generator's size alone. In the medium campaign order 1
    // gets customer 2919 (7919 % 5000), vendor 31, 2 January at 09:00:37, PLUs 39, 52 and 65 in
    // quantities 2, 3 and 4, and half of product 11.
    order->setCustomer(p_campaign.getCustomer(unsigned(spread(p_n, 7919, m_size.customers))));
    order->setVendor(p_campaign.getVendor(unsigned(spread(p_n, 31, m_size.vendors))));
    order->setDate(QDate(2024, 1, 1).addDays(p_n % 366));
    // The offset stays below 36,000 seconds, ten hours, so times run from 09:00:00 to 18:59:59 and
    // do not pass midnight.
    order->setTime(QTime(9, 0).addSecs(spread(p_n, 37, 36000)));
    order->setStatus(p_n % 2 ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
    for (int line = 0; line < 3; ++line)
        order->addItem(p_campaign.getPLU(unsigned(spread(p_n * 3 + line, 13, m_size.plus))),
                       uint(1 + (p_n + line) % 4));
    // Orders 0, 97, 194 and so on turn their third PLU line into a return, 516 of the 50,000
    // medium orders. The PLU lines must be there before itemAt(2) is asked for.
    if (p_n % 97 == 0)
        order->itemAt(2)->setQuantity(Quantity(-1));
    const OrderItem product(p_campaign.getProduct(unsigned(spread(p_n, 11, m_size.products))),
                            Quantity(0.25 * (1 + p_n % 8)), &p_campaign);
    order->addItem(&product);
    return order;
}

void addOneOfEachOtherKind(Campaign &p_campaign)
{
    using A = CampaignTestAccess;
    Campaign *c = &p_campaign;
    Supplier *supplier = A::place(*c, std::make_unique<Supplier>(1, QStringLiteral("Mills"), c));
    Product *product = c->getProduct(0);
    // The product names its supplier by id, the 1 given to the supplier just above. The ids here
    // are fixed, so a second call on the same campaign would use them again.
    product->setSupplier(1);
    auto delivery = std::make_unique<Delivery>(1, supplier, c);
    delivery->addItem(product, Quantity(3));
    // The delivery gets its item before it is handed over, because the move leaves the local
    // pointer null.
    A::place(*c, std::move(delivery));
    auto delivery2 = std::make_unique<Delivery2>(1, supplier, c);
    delivery2->addItem(product, Quantity(2));
    A::place(*c, std::move(delivery2));
    A::place(*c, std::make_unique<StockAdjustment>(1, product, Quantity(-1), c, QDate(2024, 2, 1)));
    A::place(*c, std::make_unique<Service>(1, QStringLiteral("Setup"), Amount(4), Amount(10), c));
    PaymentMode *bank = A::place(*c, std::make_unique<PaymentMode>(1, QStringLiteral("Bank"), c));
    const Customer *customer = c->getCustomer(0);
    A::place(*c, std::make_unique<Payment>(1, customer->getId(), bank->getId(), Amount(3), c, QDate(2024, 2, 1)));
    A::place(*c, std::make_unique<Donation>(1, Amount(5), customer, bank, c));
    const Donator *donator = A::place(*c, std::make_unique<Donator>(1, QStringLiteral("Dahl"), QStringLiteral("Dora"), c));
    // Both donations are of one type, so this one takes id 2.
    A::place(*c, std::make_unique<Donation>(2, Amount(7), donator, bank, c));
    A::place(*c, std::make_unique<CashAdjustment>(1, Amount(-2), bank, c, QDate(2024, 2, 1)));
    A::place(*c, std::make_unique<Expense>(1, Amount(10), bank, c, QDate(2024, 2, 1)));
    LoginInfos login;
    login.setLogin(QStringLiteral("ruth"));
    c->addUser(QStringLiteral("Root"), QStringLiteral("Ruth"), login, TypeUser::Admin);
    // A file campaign keeps no second series: it refuses the order.
    if (Order2 *order = c->addOrder2()) {
        order->setCustomer(c->getCustomer(1));
        order->addItem(c->getPLU(0), 2);
        order->recalculateAmounts();
    }
    // generate() computed the totals before these objects existed, so they are computed again.
    c->recalculateAmounts();
}

Campaign &mediumCampaignOfEveryKind()
{
    // The lambda runs once, on the first call, and the static is set only when the campaign is
    // complete.
    static const std::unique_ptr<Campaign> made = [] {
        // Its second-series order and delivery need a campaign that keeps them.
        std::unique_ptr<Campaign> campaign = CampaignGenerator(CampaignSize::medium()).generate(true);
        addOneOfEachOtherKind(*campaign);
        return campaign;
    }();
    return *made;
}

void orderPassOverMediumCampaign(benchmark::State &p_state)
{
    // Fetched before the loop, so that generating the campaign on a first call is not part of the
    // timed iterations.
    const KELVOR::Campaign &campaign = mediumCampaignOfEveryKind();
    for (auto _ : p_state) {
        KELVOR::Amount total;
        for (unsigned int i = 0; i < campaign.getNumberOfOrders(); ++i) {
            const KELVOR::Order *order = campaign.getOrder(i);
            order->recalculateAmounts();
            total += order->getAmount() + order->getTotalTaxes() + order->getCosts();
        }
        // Without this the compiler could see that the sum is unused and drop the work being
        // measured.
        benchmark::DoNotOptimize(total);
    }
}

} // namespace KelvorBench
