/*
 * Drives a campaign through seeded random changes and checks that the figures it serves equal
 * those the Oracle functions get by walking the operations. BusyShop holds the campaign and the
 * random generator, and its change() picks one kind of change per call. compareFigures() reads the
 * figures of products, PLUs, services, taxes, people and the campaign, and returns at the first
 * difference. One test compares while changes go on, one after a period is closed, and one sets
 * cached totals against recalculated ones. QVERIFY2 leaves just the function it stands in, so
 * tests ask QTest::currentTestFailed() to stop early.
 */
#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "catalogue/timeperiod.h"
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
#include "support/campaigntestaccess.h"
#include "support/figureoracle.h"
#include "support/ordershop.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QRandomGenerator>
#include <QTest>
#include <functional>

namespace OperationFiguresTests {

using namespace KELVOR;
namespace Oracle = KelvorTest::Oracle;

// A shop that random changes keep busy: the order shop with more of everything, a supplier,
// a donator and a payment mode.
struct BusyShop
{
    KelvorTest::OrderShop shop;
    // Bound to the campaign inside shop, so shop has to stay declared above it: members are
    // initialised in the order of their declaration.
    Campaign &campaign = *shop.campaign;
    // The one source of chance in the shop. A failing seed and step can be replayed because
    // choices, dates and amounts come from this sequence; an extra draw anywhere shifts what
    // follows it.
    QRandomGenerator random;
    const Supplier *supplier = nullptr;
    const PaymentMode *mode = nullptr;
    const Donator *donator = nullptr;
    QList<Product *> products;
    // Kept in step with the catalogue: change() appends a PLU it adds and drops one once
    // removePLU() reports success, so any(plus) picks among PLUs the campaign still has.
    QList<PLU *> plus;
    QList<Service *> services;

    explicit BusyShop(quint32 p_seed) : random(p_seed)
    {
        supplier = campaign.addSupplier(QStringLiteral("Mills"), Location());
        mode = campaign.addPaymentMode(QStringLiteral("Cash"));
        donator = campaign.addDonator(QStringLiteral("Dahl"), QStringLiteral("Dora"));
        campaign.addCustomer(QStringLiteral("Lind"), QStringLiteral("Ola"), 1);
        campaign.addVendor(QStringLiteral("Roe"), QStringLiteral("Rick"), 1);
        products = {shop.flour, shop.salt};
        // Gives three products that differ in price, tax and opening stock. For i = 1 the two
        // prices are 1.35 and 2.10, the tax is vat and the stock 2.5; for i = 0 and 2 the tax is
        // eco and the stock 0 and 5.
        for (int i = 0; i < 3; ++i) {
            Product *product = campaign.addProduct(QStringLiteral("Part %1").arg(i), 1, 0,
                                                   Amount(0.35 + i), Amount(1.10 + i));
            product->addTax(i % 2 ? shop.vat : shop.eco);
            product->setStockAtBeginOfPeriod(Quantity(2.5 * i));
            products.append(product);
        }
        plus = {shop.coffee, shop.tea};
        // The indexes make a PLU name the same product more than once. Menu 0 takes products[2]
        // with 1.5 and again with 1, and products[4] with 0.25. Menu 1 takes products[3] three
        // times, as 2 + 1 and 4 - 1 are both 3, which makes 2.75 in total. A walk that looked at
        // one line per product would come out wrong here.
        for (int i = 0; i < 2; ++i) {
            PLU *plu = campaign.addPLU(QStringLiteral("Menu %1").arg(i), 1, Amount(4.75 + i));
            plu->addItem(products[2 + i], Quantity(1.5));
            plu->addItem(products[4 - i], Quantity(0.25));
            plu->addItem(products[2 + i], Quantity(1));
            plu->addTax(shop.luxury);
            plus.append(plu);
        }
        services = {shop.setup, campaign.addService(QStringLiteral("Repair"), Amount(2.20), Amount(6.00))};
        services.last()->addTax(shop.vat);
    }

    // Tests ask this before they use the shop, so that a failed setup shows up as such and not as
    // a wrong figure. The last service is the one added by the constructor.
    bool isComplete() const { return shop.isComplete() && supplier && mode && donator && services.last(); }

    // Gives 0 to p_bound - 1. A bound of zero or less gives 0 without drawing a number, so an
    // order without lines leads to index 0, and callers that need an object check the count or the
    // pointer themselves.
    int below(int p_bound) { return p_bound > 0 ? int(random.bounded(p_bound)) : 0; }
    bool coin() { return random.bounded(2) == 0; }
    // Days run from 1 January to 29 February 2024, as 59 is the largest offset. The range that
    // compareFigures() asks for, 10 January to 10 February, lies inside, so operations can fall
    // before, within and after it.
    QDate day() { return QDate(2024, 1, 1).addDays(below(60)); }
    // Null for an empty list; otherwise each entry is equally likely.
    template <class T> T *any(const QList<T *> &p_list) { return p_list.isEmpty() ? nullptr : p_list[below(int(p_list.size()))]; }

    /** A line of a PLU, a service or a product, one in five taking goods back. */
    std::unique_ptr<OrderItem> line()
    {
        // PLU, service and product are equally likely. PLUs come in 1 to 4 and services in 1 to 3
        // whole units, while products go in quarters from 0.25 to 2.25, so that fractions reach
        // the sums too. Callers pass line().get() straight into addItem(): the temporary owner
        // lives until the end of that statement, and the pointer must not be kept beyond it.
        std::unique_ptr<OrderItem> made;
        switch (below(3)) {
        case 0: made = std::make_unique<OrderItem>(any(plus), uint(1 + below(4)), &campaign); break;
        case 1: made = std::make_unique<OrderItem>(any(services), uint(1 + below(3)), &campaign); break;
        default: made = std::make_unique<OrderItem>(any(products), Quantity(0.25 * (1 + below(9))), &campaign); break;
        }
        // Turns the sign by subtracting from zero, so 1.5 becomes -1.5. Sums then have to net
        // returns against sales instead of just growing.
        if (below(5) == 0)
            made->setQuantity(Quantity(0) - made->getQuantity());
        return made;
    }

    // Null when there is no order, which happens once removals outrun sales; hence the test of the
    // pointer in the changes that use it.
    Order *anyOrder() { return campaign.getNumberOfOrders() ? campaign.getOrder(uint(below(int(campaign.getNumberOfOrders())))) : nullptr; }
    Delivery *anyDelivery() { return campaign.getNumberOfDeliveries() ? campaign.getDelivery(uint(below(int(campaign.getNumberOfDeliveries())))) : nullptr; }
    // Has no check for an empty list, unlike anyOrder(). It relies on the constructor adding a
    // customer and on change() never removing one; the same holds for vendors below.
    Customer *anyCustomer() { return campaign.getCustomer(uint(below(int(campaign.getNumberOfCustomers())))); }
    Vendor *anyVendor() { return campaign.getVendor(uint(below(int(campaign.getNumberOfVendors())))); }

    // Adds an order of 1 to 4 lines, as the loop counts from below(4) down to and including 0.
    // Status and saving are tossed separately, so delivered and undelivered orders occur both
    // saved and unsaved.
    void sell()
    {
        Order *order = campaign.addOrder();
        order->setCustomer(anyCustomer());
        order->setVendor(anyVendor());
        order->setDate(day());
        order->setStatus(coin() ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
        for (int i = below(4); i >= 0; --i)
            order->addItem(line().get());
        if (coin())
            order->save();
    }

    // Adds a delivery of 1 to 3 items with 1 to 20 units each. Delivered and paid are tossed apart
    // from each other, so goods that arrived unpaid and goods paid but not arrived both occur.
    void supply()
    {
        Delivery *delivery = campaign.addDelivery(supplier);
        delivery->setDate(day());
        delivery->setStatus(coin() ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
        delivery->setIsPaid(coin());
        for (int i = below(3); i >= 0; --i)
            delivery->addItem(any(products), Quantity(1 + below(20)));
        if (coin())
            delivery->setExtraCosts(Amount(1.5));
    }

    /** One change of the many kinds that pages, dialogs, the point of sale, a peer or a
     *  script make, at random. */
    void change()
    {
        // Each entry is one kind of change, and all are equally likely, so listing sell() twice
        // doubles its chance: 2 in 36. This offsets the entry that removes orders. Adding,
        // dropping or moving an entry changes what a seed does. The stock and cash adjustments add
        // 0.5 to a whole number, so they can be negative, as in 0 - 4 + 0.5 = -3.5, but not zero.
        const std::vector<std::function<void()>> changes = {
            [this] { sell(); },
            [this] { sell(); },
            [this] { if (campaign.getNumberOfOrders()) campaign.removeOrder(uint(below(int(campaign.getNumberOfOrders())))); },
            [this] { if (Order *order = anyOrder()) order->addItem(line().get()); },
            [this] { if (Order *order = anyOrder()) order->removeItem(uint(below(int(order->getNumberOfItems())))); },
            [this] {
                // A line changed in place, its order not told.
                Order *order = anyOrder();
                // Quantities run from -2 to 4, so a line can turn into a return or count nothing.
                // The conditional keeps a missing order from being used, and the test of the item
                // covers an index without a line.
                if (OrderItem *item = order ? order->itemAt(uint(below(int(order->getNumberOfItems())))) : nullptr)
                    item->setQuantity(Quantity(below(7) - 2));
            },
            [this] { if (Order *order = anyOrder()) order->setStatus(coin() ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered); },
            [this] { if (Order *order = anyOrder()) order->setDate(day()); },
            [this] { if (Order *order = anyOrder()) order->setCustomer(anyCustomer()); },
            [this] { if (Order *order = anyOrder()) order->setVendor(anyVendor()); },
            [this] { if (Order *order = anyOrder()) order->save(); },
            [this] { if (Order *order = anyOrder()) order->recalculateAmounts(); },
            [this] {
                // The order dialog: a copy edited, then copied onto the order.
                if (Order *order = anyOrder()) {
                    // The edits go to a copy outside the campaign, and the assignment then
                    // replaces the content of the campaign's order in one go. The order stays the
                    // same object, so pointers to it remain good while its lines and vendor
                    // differ.
                    Order copy(*order);
                    copy.addItem(line().get());
                    copy.setVendor(anyVendor());
                    *order = copy;
                    order->save();
                }
            },
            [this] {
                // Read again in place from its record, as a peer's change arrives.
                if (Order *order = anyOrder()) {
                    // The change is made on a copy and travels through bytes, so the campaign's
                    // order learns of it by operator>> alone. Both streams use the default version
                    // and therefore agree on the format.
                    Order changed(*order);
                    changed.setStatus(DeliveryStatus::Delivered);
                    changed.addItem(line().get());
                    QByteArray bytes;
                    QDataStream out(&bytes, QIODevice::WriteOnly);
                    out << changed;
                    QDataStream in(bytes);
                    in >> *order;
                }
            },
            [this] { supply(); },
            [this] { if (campaign.getNumberOfDeliveries()) campaign.removeDelivery(uint(below(int(campaign.getNumberOfDeliveries())))); },
            [this] { if (Delivery *delivery = anyDelivery()) delivery->setStatus(coin() ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered); },
            [this] { if (Delivery *delivery = anyDelivery()) delivery->setIsPaid(coin()); },
            [this] { if (Delivery *delivery = anyDelivery()) delivery->addItem(any(products), Quantity(3)); },
            [this] {
                Delivery *delivery = anyDelivery();
                // An order of checks that matters: the delivery may be null when none is left, and
                // its first item is changed without telling the delivery. The new quantity can be
                // 0.
                if (DeliveryItem *item = delivery ? delivery->getItem(0) : nullptr)
                    item->setQuantity(Quantity(below(9)));
            },
            [this] { campaign.addStockAdjustment(any(products), Quantity(below(9) - 4 + 0.5), day()); },
            [this] {
                if (campaign.getNumberOfStockAdjustments())
                    campaign.getStockAdjustment(0)->setAdjustmentQuantity(Quantity(below(5) + 1));
            },
            [this] { if (campaign.getNumberOfStockAdjustments()) campaign.removeStockAdjustment(0); },
            [this] { campaign.addPayment(anyCustomer(), mode, Amount(1 + below(50)), day()); },
            [this] {
                if (!campaign.getNumberOfPayments())
                    return;
                // Reached when there is at least one payment, so the index is valid. The payment
                // may move to another customer with its amount kept or changed, so both the old
                // and the new customer's paid amount have to follow.
                Payment *payment = campaign.getPayment(uint(below(int(campaign.getNumberOfPayments()))));
                payment->setCustomer(anyCustomer());
                if (coin())
                    payment->setAmount(Amount(2 + below(30)));
                payment->save();
            },
            [this] { if (campaign.getNumberOfPayments()) campaign.removePayment(0); },
            [this] { campaign.addDonation(Amount(5 + below(10)), anyCustomer(), mode); },
            [this] { campaign.addDonation(Amount(3), donator, mode); },
            [this] {
                if (campaign.getNumberOfDonations()) {
                    // Moves a donation between a customer and the donator, in either direction. A
                    // customer's donation total and count must drop when the donation goes to the
                    // donator.
                    Donation *donation = campaign.getDonation(uint(below(int(campaign.getNumberOfDonations()))));
                    if (coin())
                        donation->setCustomer(anyCustomer());
                    else
                        donation->setDonator(donator);
                }
            },
            [this] { campaign.addCashAdjustment(Amount(below(20) - 10 + 0.5), mode, day()); },
            [this] {
                // Types 0 to 3 are drawn, while compareFigures() asks for types 1 to 3. A change
                // of type can therefore move an expense out of the compared sums as well as
                // between them.
                if (Expense *expense = campaign.addExpense(Amount(1 + below(9)), mode, day()))
                    expense->setType(ExpenseType(below(4)));
            },
            [this] { if (campaign.getNumberOfExpenses()) campaign.getExpense(0)->setType(ExpenseType(below(4))); },
            [this] {
                // What a PLU holds changes: every line of it holds other products.
                PLU *plu = any(plus);
                // Changes the first item to 0.5, 1, 1.5 or 2, or adds a product. A PLU without
                // items, such as one just added as New, takes the second branch whatever the coin
                // says. Orders are not touched, yet the product figures of lines already sold
                // change with it.
                if (coin() && plu->getNumberOfItems())
                    plu->getItem(0)->setQuantity(Quantity(0.5 * (1 + below(4))));
                else
                    plu->addItem(any(products), Quantity(0.75));
            },
            [this] { any(products)->setBasePrice(Amount(0.1 * below(30))); },
            [this] {
                // A PLU joins the catalogue, or an unsold one leaves it.
                if (coin())
                    plus.append(campaign.addPLU(QStringLiteral("New"), 1, Amount(3)));
                else if (PLU *plu = any(plus); plu && campaign.removePLU(plu->getId(), TypeID::ById))
                    plus.removeOne(plu);
            },
            [this] {
                // The second series counts in none of the figures.
                Order2 *order = CampaignTestAccess::addOrder2(campaign);
                order->addItem(line().get());
            },
        };
        // The table is not empty and below() stays under its size, so the index is in range and
        // exactly one change runs.
        changes[std::size_t(below(int(changes.size())))]();
    }
};

// Every figure that the campaign serves from the operation figures against the object's
// own walk; p_step names the step for the failure message.
void compareFigures(const Campaign &p_campaign, int p_step)
{
    // Built once for the whole comparison, as QVERIFY2 takes the text as a plain C string and the
    // array must outlive each use.
    const QByteArray step = QByteArray("after step ") + QByteArray::number(p_step);
    for (unsigned int i = 0; i < p_campaign.getNumberOfProducts(); ++i) {
        const Product *product = p_campaign.getProduct(i);
        const OperationFigures::ProductFigures walk = Oracle::product(p_campaign, product->getId());
        QVERIFY2(product->getTimesSold() == walk.sold, step);
        QVERIFY2(product->getTimesSoldAsProduct() == walk.soldAsProduct, step);
        QVERIFY2(product->getDeliveredStock() == walk.delivered, step);
        QVERIFY2(product->getTotalRevenues() == walk.revenues, step);
        QVERIFY2(product->getTotalOrdered() == walk.ordered, step);
        QVERIFY2(product->getReceivedStock() == walk.received, step);
        QVERIFY2(product->getTotalDeliveryCosts() == walk.deliveryCosts, step);
        QVERIFY2(product->getTotalAdjustments() == walk.adjustments, step);
        // Stock is put together from the oracle's parts and not from the getters checked above.
        // With 2.5 at the beginning, 20 received, -3.5 adjusted and 4 delivered it must be 15.
        QVERIFY2(product->getActualStock()
                     == product->getStockAtBeginOfPeriod() + walk.received + walk.adjustments - walk.delivered,
                 step);
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfPLUs(); ++i) {
        const PLU *plu = p_campaign.getPLU(i);
        const OperationFigures::PLUFigures walk = Oracle::plu(p_campaign, plu->getId());
        QVERIFY2(plu->getSoldStock() == walk.sold, step);
        QVERIFY2(plu->getDeliveredStock() == walk.delivered, step);
        QVERIFY2(plu->getTotalRevenues() == walk.revenues, step);
    }
    const QDate from(2024, 1, 10);
    const QDate to(2024, 2, 10);
    for (unsigned int i = 0; i < p_campaign.getNumberOfServices(); ++i) {
        const Service *service = p_campaign.getService(i);
        // Null dates ask for the whole campaign, the second pair for part of it. Both are needed,
        // since a figure can be right in total and still put an operation on the wrong side of a
        // limit.
        for (const auto &[start, end] : {std::pair{QDate(), QDate()}, std::pair{from, to}}) {
            const auto [units, revenues] = Oracle::service(p_campaign, service->getId(), start, end);
            QVERIFY2(service->getTimesSold(start, end) == units, step);
            QVERIFY2(service->getTotalRevenues(start, end) == revenues, step);
        }
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfTaxes(); ++i) {
        const Tax *tax = p_campaign.getTax(i);
        QVERIFY2(tax->getTotalAmount() == Oracle::taxCollected(p_campaign, tax->getId()), step);
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i) {
        const Customer *customer = p_campaign.getCustomer(i);
        // The flag tells the oracle whose orders to walk: false for a customer, true for a vendor
        // as further down.
        const Oracle::PersonWalk walk = Oracle::person(p_campaign, customer->getId(), false);
        // Recalculated first, so that the comparison doesn't depend on when this customer's
        // amounts were last refreshed. Vendors get the same treatment.
        customer->recalculateAmounts();
        QVERIFY2(customer->getTotalAmount() == walk.amount, step);
        QVERIFY2(customer->getTotalTaxes() == walk.taxes, step);
        QVERIFY2(customer->getTotalAmountWithTaxes() == walk.amountWithTaxes, step);
        QVERIFY2(customer->getAmountPaid() == walk.paid, step);
        QVERIFY2(customer->getTotalDonations() == walk.donations, step);
        QVERIFY2(customer->getNumberOfOrders() == walk.orders, step);
        QVERIFY2(customer->getNumberOfPayments() == walk.payments, step);
        QVERIFY2(customer->getNumberOfDonations() == walk.donationCount, step);
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfVendors(); ++i) {
        const Vendor *vendor = p_campaign.getVendor(i);
        const Oracle::PersonWalk walk = Oracle::person(p_campaign, vendor->getId(), true);
        vendor->recalculateAmounts();
        QVERIFY2(vendor->getTotalSales() == walk.amount, step);
        QVERIFY2(vendor->getTotalGrossSales() == walk.amountWithTaxes, step);
        QVERIFY2(vendor->getTotalCosts() == walk.costs, step);
        QVERIFY2(vendor->getNumberOfOrders() == walk.orders, step);
        // The count is checked twice, once as the vendor reports it and once straight from the
        // operation figures, which tells a fault in the figures from one in the vendor.
        QVERIFY2(uint(p_campaign.getOperationFigures().ordersOfVendor(vendor->getId())) == walk.orders, step);
        QVERIFY2(p_campaign.getOperationFigures().netPLUsOfVendor(vendor->getId())
                     == Oracle::netPLUs(p_campaign, vendor->getId()),
                 step);
    }
    // The id 0 asks the oracle for the PLUs of the whole catalogue and not for those of one
    // vendor.
    QVERIFY2(p_campaign.getOperationFigures().soldStockOfCatalogue() == Oracle::netPLUs(p_campaign, 0), step);
    for (const auto &[start, end] : {std::pair{QDate(), QDate()}, std::pair{from, to}}) {
        const Oracle::Totals walk = Oracle::totals(p_campaign, start, end);
        // Forced, so that the whole campaign is summed too rather than read from the cache.
        QVERIFY2(p_campaign.getTotalGrossSales(start, end, true) == walk.grossSales, step);
        QVERIFY2(p_campaign.getTotalSalesTax(start, end, true) == walk.salesTax, step);
        QVERIFY2(p_campaign.getTotalAmountPaid(start, end, true) == walk.amountPaid, step);
        QVERIFY2(p_campaign.getTotalDonations(start, end, true) == walk.donations, step);
        QVERIFY2(p_campaign.getTotalCashAdjustments(start, end, true) == walk.cashAdjustments, step);
        QVERIFY2(p_campaign.getTotalDeliveryCosts(start, end, true) == walk.paidDeliveries, step);
        // Starts at 1, so expenses of type 0 are left out of this comparison. The type serves as
        // index into the oracle's array as well.
        for (int type = 1; type < 4; ++type)
            QVERIFY2(p_campaign.getExpensesOfType(ExpenseType(type), start, end, true) == walk.expenses[type], step);
    }
}

// The figures served from one walk of the operations are those of each object's own walk,
// whatever changed before they are asked for.
class TestOperationFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsEachObjectsOwnWalk_data()
    {
        QTest::addColumn<quint32>("seed");
        // Each seed is a row of its own and gets a new shop, so a failure names the seed and one
        // run can't disturb the next.
        for (const quint32 seed : {1u, 7u, 42u, 2024u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void sameAsEachObjectsOwnWalk()
    {
        QFETCH(quint32, seed);
        BusyShop busy(seed);
        QVERIFY(busy.isComplete());
        // Twelve orders and deliveries give the first changes something to work on. They are
        // compared as step 0, before any random change, so a failure there points to plain selling
        // and supplying.
        for (int i = 0; i < 12; ++i) {
            busy.sell();
            busy.supply();
        }
        compareFigures(busy.campaign, 0);
        for (int step = 1; step <= 150; ++step) {
            // About one step in three goes uncompared, and its changes then have to be picked up
            // together by the next comparison. The draw that decides this comes from the same
            // generator as the changes.
            busy.change();
            // Sometimes several changes come before anything is asked.
            if (busy.below(3) != 0)
                compareFigures(busy.campaign, step);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Closing a period sums the operations it takes as they arrive in the period's
    // campaign: its figures are those of each object's own walk there, and the frozen
    // totals those the campaign gave before (services up to the closing day).
    void closedPeriodSumsWhatItTook_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("lateService");
        QTest::newRow("operations of the past") << 3u << false;
        QTest::newRow("a service sold after the closing day") << 11u << true;
    }

    void closedPeriodSumsWhatItTook()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, lateService);
        BusyShop busy(seed);
        QVERIFY(busy.isComplete());
        Campaign &campaign = busy.campaign;
        for (int i = 0; i < 12; ++i) {
            busy.sell();
            busy.supply();
        }
        // No figures are compared between these changes, so the closing meets whatever eighty
        // changes in a row have left behind.
        for (int step = 0; step < 80; ++step)
            busy.change();
        const QDate today = QDate::currentDate();
        if (lateService) {
            Order *order = campaign.addOrder();
            QVERIFY(order);
            // Dated one day after the closing day, which puts it outside the services total up to
            // today but inside totals without dates.
            order->setDate(today.addDays(1));
            const OrderItem line(busy.services.last(), 2, &campaign);
            order->addItem(&line);
            order->save();
        }
        const Amount servicesToToday = campaign.getTotalServicesCosts(QDate(), today, true);
        // Checks the test's own setup: the two totals differ exactly when the late service was
        // sold. Without that difference the later check of the period's services total would prove
        // nothing about the closing day.
        QCOMPARE(servicesToToday != campaign.getTotalServicesCosts(QDate(), QDate(), true), lateService);
        const auto totalsOf = [](const Campaign &p_campaign) {
            // The order of the amounts must match the list named frozen below, as the lists are
            // compared entry by entry. The last three entries are the expenses of types 1 to 3.
            // Passing true forces the sums instead of reading cached ones.
            QList<Amount> totals{p_campaign.getTotalGrossSales(QDate(), QDate(), true),
                                 p_campaign.getTotalDonations(QDate(), QDate(), true),
                                 p_campaign.getTotalDeliveryCosts(QDate(), QDate(), true),
                                 p_campaign.getTotalAmountPaid(QDate(), QDate(), true),
                                 p_campaign.getTotalVendorPay(true),
                                 p_campaign.getTotalCashAdjustments(QDate(), QDate(), true)};
            for (int type = 1; type < 4; ++type)
                totals.append(p_campaign.getExpensesOfType(ExpenseType(type), QDate(), QDate(), true));
            return totals;
        };
        const QList<Amount> before = totalsOf(campaign);
        // Added up tax by tax while the campaign still has its orders; after the closing there
        // would be nothing left to sum.
        Amount salesTax;
        for (unsigned int i = 0; i < campaign.getNumberOfTaxes(); ++i)
            salesTax += campaign.getTax(i)->getTotalAmount();
        const unsigned int orders = campaign.getNumberOfOrders();

        // Making the period is what closes it: the operations leave the campaign for the period's
        // own. Whatever is to be compared with the state before must be read above this line.
        const TimePeriod period(0, QStringLiteral("Spring"), &campaign,
                                CampaignTestAccess::container(campaign), QDate(2024, 1, 1), today);
        const Campaign &closed = *period.getCampaignForTimePeriod();
        // All orders go over, the one dated tomorrow included, so the closing day limits the
        // services total but not which orders are taken.
        QCOMPARE(closed.getNumberOfOrders(), orders);
        QCOMPARE(campaign.getNumberOfOrders(), 0u);
        compareFigures(closed, 0);
        if (QTest::currentTestFailed())
            return;
        QList<Amount> frozen{period.getTotalGrossSales(), period.getTotalDonations(), period.getTotalDeliveryCosts(),
                             period.getTotalAmountPaid(), period.getTotalVendorPay(),
                             period.getTotalCashAdjustments()};
        for (int type = 1; type < 4; ++type)
            frozen.append(period.getExpensesOfType(ExpenseType(type)));
        // Two separate checks against the same list: the totals frozen in the period, and those
        // summed anew from the operations that arrived in its campaign.
        QCOMPARE(frozen, before);
        QCOMPARE(totalsOf(closed), before);
        QCOMPARE(period.getTotalSalesTax(), salesTax);
        // In the row with the late service this is less than the sum over all orders of the
        // period, as the two units dated tomorrow stay out.
        QCOMPARE(period.getTotalServicesCosts(), servicesToToday);
        // The live campaign counts nothing of what left.
        QCOMPARE(campaign.getTotalGrossSales(QDate(), QDate(), true), Amount());
        QCOMPARE(campaign.getTotalAmountPaid(QDate(), QDate(), true), Amount());
    }

    // After removals the cached totals are those that recalculating gives, however many
    // removals came before them.
    void removalsLeaveTheTotalsRecalculated()
    {
        BusyShop busy(5);
        QVERIFY(busy.isComplete());
        // Twenty orders, deliveries and payments leave plenty for the removals: three rounds take
        // six orders, three deliveries and three payments, so the indexes below stay valid.
        for (int i = 0; i < 20; ++i) {
            busy.sell();
            busy.supply();
            busy.campaign.addPayment(busy.anyCustomer(), busy.mode, Amount(10));
        }
        // Gives the cached totals a known starting point, so that a later difference comes from
        // the removals.
        busy.campaign.recalculateAmounts();
        const auto cached = [&busy] {
            const Campaign &c = busy.campaign;
            // Read without forcing, unlike in the other tests, because here it is the cached
            // values that are under test. The type 0 expenses, which the other comparisons skip,
            // are asked for here.
            return QList<Amount>{c.getTotalGrossSales(), c.getTotalSalesTax(), c.getTotalAmountPaid(),
                                 c.getTotalDeliveryCosts(), c.getTotalVendorPay(), c.getActualStockValue(),
                                 c.getExpectedStockValue(), c.getTotalExpectedDeliveryCosts(),
                                 c.getTotalServicesCosts(), c.getExpensesOfType(ExpenseType(0))};
        };
        for (int round = 0; round < 3; ++round) {
            QVERIFY(busy.campaign.removeOrder(0));
            // The count is read again after the first removal. In the first round 19 orders are
            // left, so index 18 is the last one.
            QVERIFY(busy.campaign.removeOrder(busy.campaign.getNumberOfOrders() - 1));
            QVERIFY(busy.campaign.removeDelivery(0));
            QVERIFY(busy.campaign.removePayment(0));
            // Must be read before the recalculation, which would overwrite any total the removals
            // had left wrong.
            const QList<Amount> afterRemovals = cached();
            busy.campaign.recalculateAmounts();
            QCOMPARE(afterRemovals, cached());
        }
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the code that moc makes for it is included at
// the very end, where the class is complete.
KELVOR_TEST(TestOperationFigures)

} // namespace OperationFiguresTests
#include "tst_operationfigures.moc"
