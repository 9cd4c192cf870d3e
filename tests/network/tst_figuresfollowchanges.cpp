/*
 * Plays named steps that move money (sales, payments, a price change, a period close) against a
 * campaign and checks after each step that the figures it shows are still right. bakeSale builds
 * the starting data, sequences lists which steps run in what order, and steps maps each name to
 * the code that makes the change. sheet then turns a campaign's figures into text lines, once for
 * the live campaign and once for a copy saved to a file and opened again, and the two lists must
 * match line by line. The live campaign stays open through a whole sequence, so a later step meets
 * figures already read after the earlier ones. The served rows need the server started and its
 * certificate fingerprint registered before a client connects.
 */
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/campaignstats.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "catalogue/timeperiod.h"
#include "network/networkcampaignclient.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "support/campaignserver.h"
#include "support/databasecampaign.h"
#include "support/loginpeople.h"
#include "support/ordershop.h"
#include "support/testregistry.h"

#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace FiguresFollowChangesTests {

using namespace KELVOR;
using CampaignPtr = std::unique_ptr<Campaign>;

namespace {

// The loopback address: the server that the test starts runs on the same machine as the clients.
const QString Host = QStringLiteral("127.0.0.1");
// Shared by both accounts that bakeSale creates and by openServed, which logs in with it, so the
// two sides have to keep using the same constant.
const QString Password = QStringLiteral("secret");

/** The bake sale: the order shop with cakes, cookies and muffins that carry two taxes of
 *  4.5 % (each order's share of them rounds to the cent on its own), a till, a donator, a
 *  whole-order discount of 10 %, Victor paid 10 % of his sales and Wendy a salary, and two
 *  people who log in: the treasurer and a helper. */
CampaignPtr bakeSale(CampaignPtr p_campaign)
{
    // The shop takes over the campaign for the length of the function; c refers to the object
    // itself, and the last line moves ownership out again.
    KelvorTest::OrderShop shop(std::move(p_campaign));
    Campaign &c = *shop.campaign;
    // Two equal taxes make rounding visible. On a Muffin of 0.99 each comes to 0.04455, so 0.04
    // each and 0.08 together when rounded apart, whereas 9 % taken in one go would be 0.0891, or
    // 0.09.
    Tax *state = c.addTax(QStringLiteral("State"), 4.5f, false);
    Tax *county = c.addTax(QStringLiteral("County"), 4.5f, false);
    // Carries success through the rest of the function: once it is false, nothing further is
    // added, and the function ends by returning null.
    bool made = shop.isComplete() && state && county;
    for (const auto &[name, price] : {std::pair{"Cake", 4.50}, std::pair{"Cookie", 1.00}, std::pair{"Muffin", 0.99}}) {
        // A failed PLU turns made false, so the remaining rounds skip addPLU and leave it false.
        // Inside the block below, both taxes are therefore known to exist.
        PLU *plu = made ? c.addPLU(QString::fromLatin1(name), 1, Amount(price)) : nullptr;
        made = plu != nullptr;
        if (made) {
            plu->addTax(state);
            plu->addTax(county);
            plu->save();
        }
    }
    Discount *tenOff = made ? c.addDiscount(QStringLiteral("Ten off"), DiscountApplicationType::WholeOrder) : nullptr;
    DiscountAction percent(DiscountType::Percentage);
    // Cookie, Muffin and Cake, which the "discounted" step sells, cost 6.49 together; ten percent
    // of that is 0.649, not a whole number of cents, so the discount brings rounding into the
    // figures too.
    percent.setPercentage(10.0f);
    // The chain stops at the first failure, which is why tenOff is tested before it is used.
    made = tenOff && tenOff->addAction(&percent) && c.addPaymentMode(QStringLiteral("Cash"))
        && c.addDonator(QStringLiteral("Dahl"), QStringLiteral("Dora"));
    if (made) {
        tenOff->save();
        // The pay is copied, changed and handed back through setPay, then the vendor is saved; the
        // object behind getPay is not edited in place. Wendy's salary below goes the same way.
        Pay commission = *shop.victor->getPay();
        commission.setOwnGrossSalesPercentage(10.0f);
        shop.victor->setPay(commission);
        shop.victor->save();
        Pay salary = *shop.wendy->getPay();
        salary.setBaseSalary(Amount(50));
        shop.wendy->setPay(salary);
        shop.wendy->save();
        // The login names must match those that the served rows pass to openServed.
        made = KelvorTest::addLoginUser(c, QStringLiteral("treasurer"), Password, TypeUser::Admin)
            && KelvorTest::addLoginUser(c, QStringLiteral("helper"), Password, TypeUser::Admin);
    }
    // Null tells the caller that some part of the sale could not be made; both callers check for
    // it before going on.
    return made ? std::move(shop.campaign) : nullptr;
}

// Looks through the objects of one type by position and returns the first whose name matches
// exactly, or null when none does. The cast is unchecked, so T has to be the class that p_type
// stands for.
template <class T> T *named(const Campaign &p_campaign, ObjectType p_type, const QString &p_name)
{
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i) {
        CampaignObject *object = p_campaign.getObject(p_type, i, TypeID::ByPosition);
        if (object->getName() == p_name)
            return static_cast<T *>(object);
    }
    return nullptr;
}

// Null when no PLU has the name. Cake, Cookie and Muffin come from bakeSale; Tea and Coffee, which
// some steps sell as well, have to be there already from the order shop.
PLU *plu(const Campaign &p_campaign, const char *p_name)
{
    return named<PLU>(p_campaign, ObjectType::PLU, QString::fromLatin1(p_name));
}

/** The order of the series with the largest id that p_fits: the same one on every client. */
template <class T = Order>
T *latest(const Campaign &p_campaign, const std::function<bool(const T &)> &p_fits = nullptr)
{
    // Whatever is not Order is looked up as Order2, so T must be one of these two for the cast
    // below to hold.
    const ObjectType type = std::is_same_v<T, Order> ? ObjectType::Order : ObjectType::Order2;
    T *found = nullptr;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(type); ++i) {
        auto *order = static_cast<T *>(p_campaign.getObject(type, i, TypeID::ByPosition));
        // The id decides, not the position: with ids 3, 7 and 5 in that order the result is 7. An
        // empty p_fits accepts every order, and a series without orders gives null.
        if ((!p_fits || p_fits(*order)) && (!found || order->getId() > found->getId()))
            found = order;
    }
    return found;
}

/** What OK in the order dialog does with its working copy: a new order, or the stored one,
 *  takes what was entered; saved; the campaign's order totals recalculated. */
void store(Campaign &p_campaign, AbstractOrder *p_stored, const AbstractOrder &p_working)
{
    // Null arrives here when the campaign refused to add an order, as it may for the second
    // series; the step then changes nothing and the figures must still agree.
    if (!p_stored)
        return;
    // The order of the three calls matters: the entries go in before the save, so that they are
    // what gets stored, and the totals are recalculated last, from the changed order.
    p_stored->takeEntriesOf(p_working);
    p_stored->save();
    p_campaign.recalculateOrderAmounts();
}

/** A sale entered in the order dialog: a working order of the customer and vendor (by
 *  position), a line of each PLU, the whole-order discount when asked. */
template <class T>
void sell(Campaign &p_campaign, unsigned int p_people, std::initializer_list<const char *> p_plus, bool p_discount)
{
    // The working order has id 0 and is never added to the campaign; what is entered on it reaches
    // the campaign only through store.
    T working(0, &p_campaign);
    // One number picks both people: 0 stands for the first customer and the first vendor, 1 for
    // the second of each.
    working.setCustomer(p_campaign.getCustomer(p_people));
    working.setVendor(p_campaign.getVendor(p_people));
    for (const char *name : p_plus)
        working.addItem(plu(p_campaign, name), 1);
    if (p_discount)
        working.addDiscount(named<Discount>(p_campaign, ObjectType::Discount, QStringLiteral("Ten off")));
    if constexpr (std::is_same_v<T, Order>)
        store(p_campaign, p_campaign.addOrder(), working);
    else
        store(p_campaign, p_campaign.addOrder2(), working);
}

/** The latest order opened in the order dialog, changed by p_change on the working copy,
 *  then stored. */
template <class T> void modify(Campaign &p_campaign, const std::function<void(T &)> &p_change)
{
    // With no order left in the series the step does nothing.
    if (T *stored = latest<T>(p_campaign)) {
        // p_change gets a copy, so the stored order stays as it was until store carries the
        // entries over. Even an empty p_change goes through that transfer, the save and the
        // recalculation, which is what the "unchanged" step relies on: it must not move a single
        // figure.
        T working(*stored);
        p_change(working);
        store(p_campaign, stored, working);
    }
}

/** The latest order copied as the orders page copies: header and lines, the discount given
 *  again, saved, every total recalculated. */
template <class T> void copy(Campaign &p_campaign)
{
    T *source = latest<T>(p_campaign);
    T *copied = nullptr;
    // The choice falls at compile time because copied is a T pointer, and only the function for
    // T's own series returns a matching one.
    if constexpr (std::is_same_v<T, Order>)
        copied = source ? p_campaign.addOrder(source->getInformations()) : nullptr;
    else
        copied = source ? p_campaign.addOrder2(source->getInformations()) : nullptr;
    if (!copied)
        return;
    // The status comes along with the people and the date, so the copy of a delivered order is
    // itself delivered.
    copied->setStatus(source->getStatus());
    copied->setVendor(source->getVendorId());
    copied->setCustomer(source->getCustomerId());
    copied->setDate(source->getDate());
    for (uint i = 0; i < source->getNumberOfItems(); ++i)
        copied->addItem(source->itemAt(i));
    // An order without a discount gives null here, and its copy gets none either.
    if (const Discount *discount = source->getDiscount())
        copied->addDiscount(discount);
    copied->save();
    p_campaign.recalculateAmounts();
}

// Removes the order with the largest id, or does nothing when there is none. Unlike the other
// steps that change orders, it asks for no recalculation afterwards, so the totals compared next
// are whatever the removal itself left behind.
template <class T> void removeLatest(Campaign &p_campaign)
{
    const T *order = latest<T>(p_campaign);
    if (!order)
        return;
    if constexpr (std::is_same_v<T, Order>)
        p_campaign.removeOrder(order->getId(), TypeID::ById);
    else
        p_campaign.removeOrder2(order->getId(), TypeID::ById);
}

/** A payment entered in the payment form: stored, then the campaign's paid total. */
void pay(Campaign &p_campaign, const Amount &p_amount)
{
    // An amount of zero or less makes no payment, so "full" has no effect on a customer who owes
    // nothing. The payment is for the first customer, which means that orders from "sell-bob",
    // made for the second, are not paid off by "part" or "full".
    if (p_amount > Amount()
        && p_campaign.addPayment(p_campaign.getCustomer(0), p_campaign.getPaymentMode(0), p_amount))
        p_campaign.recalculatePaymentsAmounts();
}

// The same first payment mode that pay uses, so payments, donations, expenses and cash adjustments
// all meet in the totals of one mode.
PaymentMode *till(const Campaign &p_campaign)
{
    return p_campaign.getPaymentMode(0);
}

/** The changes that move money, each made as the program makes it, by name. */
const std::map<QString, std::function<void(Campaign &)>> &steps()
{
    // Built once, on the first call. The functions keep no campaign of their own: each works on
    // the one it is given, so the same table serves the treasurer and the helper. An inner lambda
    // that captures c is run before its step returns, while the reference is still good.
    static const std::map<QString, std::function<void(Campaign &)>> table = {
        {QStringLiteral("sell"), [](Campaign &c) { sell<Order>(c, 0, {"Cake", "Cookie"}, false); }},
        {QStringLiteral("sell-bob"), [](Campaign &c) { sell<Order>(c, 1, {"Muffin", "Tea", "Coffee"}, false); }},
        {QStringLiteral("discounted"), [](Campaign &c) { sell<Order>(c, 0, {"Cookie", "Muffin", "Cake"}, true); }},
        // The treasurer's walk: Modify on a discounted order, OK without changing anything.
        {QStringLiteral("unchanged"), [](Campaign &c) { modify<Order>(c, [](Order &) {}); }},
        {QStringLiteral("modify"),
         [](Campaign &c) { modify<Order>(c, [&c](Order &p_order) { p_order.addItem(plu(c, "Coffee"), 2); }); }},
        {QStringLiteral("deliver"),
         [](Campaign &c) { modify<Order>(c, [](Order &p_order) { p_order.setStatus(DeliveryStatus::Delivered); }); }},
        {QStringLiteral("copy"), [](Campaign &c) { copy<Order>(c); }},
        {QStringLiteral("remove"), [](Campaign &c) { removeLatest<Order>(c); }},
        // The second series lives in database campaigns; a file or a served campaign may
        // refuse it, which leaves nothing to do.
        {QStringLiteral("sell2"), [](Campaign &c) { sell<Order2>(c, 1, {"Cake", "Muffin"}, true); }},
        {QStringLiteral("modify2"),
         [](Campaign &c) { modify<Order2>(c, [&c](Order2 &p_order) { p_order.addItem(plu(c, "Cookie"), 3); }); }},
        {QStringLiteral("copy2"), [](Campaign &c) { copy<Order2>(c); }},
        {QStringLiteral("remove2"), [](Campaign &c) { removeLatest<Order2>(c); }},
        {QStringLiteral("part"), [](Campaign &c) { pay(c, (c.getCustomer(0)->getAmountDue() / Amount(2)).roundedTo(2)); }},
        {QStringLiteral("full"), [](Campaign &c) { pay(c, c.getCustomer(0)->getAmountDue()); }},
        // Part of the latest payment given back: the payment form lowers it.
        {QStringLiteral("refund"),
         [](Campaign &c) {
             // Only the first customer's payments are looked at, the same customer that pay enters
             // them for.
             const QList<Payment *> payments = c.getCustomer(0)->getPayments();
             Payment *last = payments.isEmpty() ? nullptr : payments.last();
             // The payment has to be above 1 so that something is left of it: 1.50 becomes 0.50,
             // while a payment of exactly 1.00 stays untouched.
             if (last && last->getAmount() > Amount(1)) {
                 last->setAmount(last->getAmount() - Amount(1));
                 last->save();
                 c.recalculatePaymentsAmounts();
             }
         }},
        {QStringLiteral("donation"),
         [](Campaign &c) {
             // The money is given by the first customer, so it has to show up in that customer's
             // donations as well as in the campaign's and the payment mode's.
             if (c.addDonation(Amount(5), c.getCustomer(0), till(c)))
                 c.recalculateAmounts();
         }},
        {QStringLiteral("expense"),
         [](Campaign &c) {
             // The type is set after the expense exists, so the save and the recalculation have to
             // follow it; only then can the 12.34 appear under its type in the "expenses" line.
             if (Expense *expense = c.addExpense(Amount(12.34), till(c))) {
                 expense->setType(ExpenseType::SellingGeneralAdministrative);
                 expense->save();
                 c.recalculateAmounts();
             }
         }},
        {QStringLiteral("adjust"),
         [](Campaign &c) {
             // A negative amount, so that the totals are also tested with an adjustment that takes
             // money out.
             if (c.addCashAdjustment(Amount(-2.5), till(c)))
                 c.recalculateAmounts();
         }},
        // Flour's price changes what every coffee sold costs.
        {QStringLiteral("price"),
         [](Campaign &c) {
             // bakeSale adds no Flour, so the product has to come from the order shop.
             Product *flour = named<Product>(c, ObjectType::Product, QStringLiteral("Flour"));
             // The rise is relative to the current price, so playing the step twice would add 0.30
             // in all.
             flour->setBasePrice(flour->getBasePrice() + Amount(0.15));
             flour->save();
             c.recalculateAmounts();
         }},
        {QStringLiteral("rate"),
         [](Campaign &c) {
             // From 4.5 the rate goes to 6.0, while County stays at 4.5. The two taxes then give
             // different amounts: on a Cake of 4.50, 0.27 against 0.2025 before rounding.
             Tax *state = named<Tax>(c, ObjectType::Tax, QStringLiteral("State"));
             state->setRate(state->getRate() + 1.5f);
             state->save();
             c.recalculateAmounts();
         }},
        // The period close: the pending orders delivered, then the period closed.
        {QStringLiteral("close"),
         [](Campaign &c) {
             // All pending orders are delivered and saved before the close, so none enters it
             // undelivered. Orders already delivered are left alone and not saved again.
             for (unsigned int i = 0; i < c.getNumberOfOrders(); ++i) {
                 Order *order = c.getOrder(i);
                 if (!order->isDelivered()) {
                     order->setStatus(DeliveryStatus::Delivered);
                     order->save();
                 }
             }
             QString refusal;
             c.closeCurrentPeriod(QStringLiteral("Spring"), refusal);
             c.recalculateAmounts();
         }},
    };
    return table;
}

/** The sequences, one per row and storage: steps by name, "2:" when the second person makes
 *  it (on a served campaign from a client of their own). */
const QList<std::pair<const char *, const char *>> &sequences()
{
    // The first text names the test row, the second holds the steps. The steps are split at every
    // single space, so two spaces in a row would give an empty name that the test rejects. Without
    // a client for the second person, "2:sell" is simply "sell" made by the treasurer. The index
    // of an entry also picks the served campaign that its row opens.
    static const QList<std::pair<const char *, const char *>> table = {
        {"a discounted order modified unchanged", "sell discounted unchanged part deliver full"},
        {"another user's orders for the same customer",
         "sell 2:sell 2:discounted part 2:unchanged 2:modify 2:remove full 2:sell-bob"},
        {"payments, refund, donation, expense and adjustment",
         "sell part 2:part refund 2:donation expense 2:adjust full"},
        {"copies and removals of both series", "sell sell2 copy 2:copy2 modify2 2:remove remove2 2:sell2 copy"},
        {"a price and a tax rate changed after sales", "sell sell-bob 2:price 2:sell rate sell-bob modify"},
        {"a period closed, then sales again", "sell discounted part close sell 2:discounted full"},
    };
    return table;
}

// Prints the amount's own count instead of a formatted price, so no display format comes between
// two amounts that differ.
QString money(const Amount &p_amount)
{
    return QString::number(p_amount.count());
}

// Nine significant digits: a third is written 0.333333333, and a difference further down does not
// make two lines unequal.
QString number(double p_value)
{
    return QString::number(p_value, 'g', 9);
}

/** Every money figure the windows read, each line naming its object: the campaign's
 *  totals, statistics, customers, vendors, categories, payment modes, the catalogue, the
 *  taxes and the closed periods. Reading them fills the caches as a window does. A closed
 *  period shows the totals frozen at its closing, or, p_fresh, those its own campaign
 *  computes now. */
QStringList sheet(const Campaign &p_campaign, bool p_fresh)
{
    // The lines of two sheets are matched by their place in the list, so both must be filled in
    // the same order. Each loop below goes by position and puts the object's id in the label; an
    // object missing or in another place in one of the campaigns therefore shows up as a mismatch.
    QStringList lines;
    // Joins the figures of one object into a single text such as "tax 2: 45", so one comparison
    // covers them all.
    const auto line = [&lines](const QString &p_what, const QList<QString> &p_figures) {
        lines << p_what + QStringLiteral(": ") + QStringList(p_figures).join(QLatin1Char(' '));
    };
    const Campaign &c = p_campaign;
    // The order of the figures within a line is the only key to which is which when a mismatch is
    // printed, since they carry no names.
    line(QStringLiteral("income"),
         {money(c.getTotalGrossSales()), money(c.getTotalSalesTax()), money(c.getTotalDonations()),
          money(c.getTotalRevenue()), money(c.getTotalCashAdjustments()), money(c.getTotalDeliveryCosts()),
          money(c.getTotalServicesCosts()), money(c.getCostOfGoodsSold()), money(c.getGrossProfit()),
          number(c.getGrossMargin()), money(c.getTotalVendorPay()), money(c.getTotalOperatingExpenses()),
          money(c.getOperatingIncome()), number(c.getOperatingMargin())});
    line(QStringLiteral("expenses"), {money(c.getExpensesOfType(ExpenseType::SellingGeneralAdministrative)),
                                      money(c.getExpensesOfType(ExpenseType::ResearchDevelopment)),
                                      money(c.getExpensesOfType(ExpenseType::Extraordinary)),
                                      money(c.getExpensesOfType(ExpenseType::Other))});
    line(QStringLiteral("collection"),
         {money(c.getTotalAmountPaid()), money(c.getTotalAmountDue()), number(c.getPercentagePaid())});
    line(QStringLiteral("expected"),
         {money(c.getTotalExpectedRevenue()), money(c.getTotalExpectedDeliveryCosts()),
          money(c.getExpectedCostOfGoodsSold()), money(c.getExpectedGrossProfit()),
          number(c.getExpectedGrossMargin()), money(c.getExpectedOperatingIncome()),
          number(c.getExpectedOperatingMargin()), money(c.getActualStockValue()), money(c.getExpectedStockValue())});
    // Every answer of the statistics window, by name.
    CampaignStats *stats = c.getStats();
    const QMetaObject &meta = CampaignStats::staticMetaObject;
    // Starting at methodOffset leaves out what is inherited from QObject. A method later added to
    // CampaignStats for the meta-object system is compared without a change here, provided that it
    // can be called without arguments and returns an Amount, a float or a pointer to a campaign
    // object.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        QString answer;
        if (method.returnMetaType() == QMetaType::fromType<Amount>()) {
            Amount value;
            // A direct connection runs the method before invoke returns, so value is filled when
            // the next line reads it.
            method.invoke(stats, Qt::DirectConnection, Q_RETURN_ARG(KELVOR::Amount, value));
            answer = money(value);
        } else if (method.returnMetaType() == QMetaType::fromType<float>()) {
            float value = 0;
            method.invoke(stats, Qt::DirectConnection, Q_RETURN_ARG(float, value));
            answer = number(value);
        } else {
            CampaignObject *picked = nullptr;
            // The exact class is known only at run time, so its name comes from the method and the
            // returned pointer is written straight into picked. No conversion to the base takes
            // place, which requires CampaignObject to sit at the very start of the returned class.
            method.invoke(stats, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), &picked));
            // The id is compared, not the pointer, because the live campaign and the reread one
            // hold different objects for the same thing. No object at all reads "none", which must
            // then hold for both.
            answer = picked ? QString::number(picked->getId()) : QStringLiteral("none");
        }
        line(QString::fromLatin1(method.name()), {answer});
    }
    // The order and payment counts stand beside the money, so an order or payment lost or counted
    // twice shows even when the amounts happen to agree.
    for (unsigned int i = 0; i < c.getNumberOfCustomers(); ++i) {
        const Customer *customer = c.getCustomer(i);
        line(QStringLiteral("customer %1").arg(customer->getId()),
             {money(customer->getTotalAmount()), money(customer->getTotalTaxes()),
              money(customer->getTotalAmountWithTaxes()), money(customer->getAmountPaid()),
              money(customer->getAmountDue()), money(customer->getTotalDonations()),
              QString::number(customer->getNumberOfOrders()), QString::number(customer->getNumberOfPayments())});
    }
    for (unsigned int i = 0; i < c.getNumberOfVendors(); ++i) {
        const Vendor *vendor = c.getVendor(i);
        line(QStringLiteral("vendor %1").arg(vendor->getId()),
             {money(vendor->getTotalSales()), money(vendor->getTotalGrossSales()), money(vendor->getTotalCosts()),
              money(vendor->getTotalProfits()), money(vendor->getPay()->getTotalPay()),
              QString::number(vendor->getNumberOfOrders())});
    }
    for (unsigned int i = 0; i < c.getNumberOfCustomerCats(); ++i) {
        const CustomerCat *category = c.getCustomerCat(i);
        line(QStringLiteral("customer category %1").arg(category->getId()),
             {money(category->getTotalAmount()), money(category->getTotalTaxes()),
              money(category->getTotalAmountWithTaxes())});
    }
    for (unsigned int i = 0; i < c.getNumberOfVendorCats(); ++i) {
        const VendorCat *category = c.getVendorCat(i);
        line(QStringLiteral("vendor category %1").arg(category->getId()),
             {money(category->getTotalSales()), money(category->getTotalCosts()), money(category->getTotalProfits()),
              QString::number(category->getNumberOfOrders())});
    }
    for (unsigned int i = 0; i < c.getNumberOfPaymentModes(); ++i) {
        const PaymentMode *mode = c.getPaymentMode(i);
        line(QStringLiteral("payment mode %1").arg(mode->getId()),
             {money(mode->getTotalAmount()), money(mode->getTotalPayments()), money(mode->getTotalCashAdjustments()),
              money(mode->getTotalExpenses()), money(mode->getTotalDonations())});
    }
    // Times sold and stock are quantities, not money, and are compared through their own text
    // form.
    for (unsigned int i = 0; i < c.getNumberOfProducts(); ++i) {
        const Product *product = c.getProduct(i);
        line(QStringLiteral("product %1").arg(product->getId()),
             {product->getTimesSold().toString(), product->getActualStock().toString(),
              money(product->getActualStockValue()), money(product->getTotalRevenues()),
              money(product->getTotalCosts()), money(product->getTotalProfits())});
    }
    for (unsigned int i = 0; i < c.getNumberOfPLUs(); ++i) {
        const PLU *sold = c.getPLU(i);
        line(QStringLiteral("PLU %1").arg(sold->getId()),
             {QString::number(sold->getSoldStock()), QString::number(sold->getDeliveredStock()),
              money(sold->getTotalRevenues()), money(sold->getTotalCosts()), money(sold->getTotalProfits())});
    }
    for (unsigned int i = 0; i < c.getNumberOfServices(); ++i) {
        const Service *service = c.getService(i);
        line(QStringLiteral("service %1").arg(service->getId()),
             {QString::number(service->getTimesSold()), money(service->getTotalRevenues()),
              money(service->getTotalCosts())});
    }
    for (unsigned int i = 0; i < c.getNumberOfTaxes(); ++i)
        line(QStringLiteral("tax %1").arg(c.getTax(i)->getId()), {money(c.getTax(i)->getTotalAmount())});
    // Adds no lines until a "close" step has closed a period.
    for (unsigned int i = 0; i < c.getNumberOfPreviousPeriods(); ++i) {
        const TimePeriod *period = c.getPreviousPeriod(i);
        const Campaign &own = *period->getCampaignForTimePeriod();
        // The period's sales tax is the sum over the taxes of its own campaign; the frozen
        // counterpart is a single stored total.
        Amount salesTax;
        for (unsigned int t = 0; t < own.getNumberOfTaxes(); ++t)
            salesTax += own.getTax(t)->getTotalAmount();
        // Makes the choice between frozen and computed in one place for the four expense types
        // below.
        const auto expenses = [&](ExpenseType p_type) {
            return p_fresh ? own.getExpensesOfType(p_type, QDate(), QDate(), true) : period->getExpensesOfType(p_type);
        };
        // Each slot pairs a frozen total with its computed counterpart, and a new figure needs
        // both, in the same slot. Service costs are the one total computed up to the period's end
        // date; the other dated ones get two null dates.
        line(QStringLiteral("period %1").arg(period->getId()),
             {money(p_fresh ? own.getTotalGrossSales(QDate(), QDate(), true) : period->getTotalGrossSales()),
              money(p_fresh ? salesTax : period->getTotalSalesTax()),
              money(p_fresh ? own.getTotalDonations(QDate(), QDate(), true) : period->getTotalDonations()),
              money(p_fresh ? own.getTotalDeliveryCosts(QDate(), QDate(), true) : period->getTotalDeliveryCosts()),
              money(p_fresh ? own.getTotalServicesCosts(QDate(), period->getEndDate(), true)
                            : period->getTotalServicesCosts()),
              money(p_fresh ? own.getTotalAmountPaid(QDate(), QDate(), true) : period->getTotalAmountPaid()),
              money(p_fresh ? own.getTotalVendorPay(true) : period->getTotalVendorPay()),
              money(p_fresh ? own.getTotalCashAdjustments(QDate(), QDate(), true)
                            : period->getTotalCashAdjustments()),
              money(expenses(ExpenseType::SellingGeneralAdministrative)),
              money(expenses(ExpenseType::ResearchDevelopment)), money(expenses(ExpenseType::Extraordinary)),
              money(expenses(ExpenseType::Other))});
    }
    return lines;
}

} // namespace

/** Every money figure cached on an object follows every change that moves it: after each
 *  step of sequences of sales, changes, payments and closings, made on a campaign file, a
 *  local database, or a served campaign with a second person's client making some of them,
 *  every figure the windows read equals the figure computed afresh from the campaign
 *  written out and read back. Runs the real server program. */
class TestFiguresFollowChanges : public QObject
{
    Q_OBJECT

    std::unique_ptr<KelvorTest::CampaignServer> m_server;
    // Holds the file that each step writes; the folder and its contents are deleted together with
    // the test object.
    QTemporaryDir m_folder;

    // The only source of the served names: initTestCase stores campaign 0 as "sale0.kvl", and the
    // clients ask for "Sale0".
    static QString servedName(int p_sequence) { return QStringLiteral("Sale%1").arg(p_sequence); }

    // Opens the sequence's campaign as a separate client and takes ownership of the result. A
    // failed connection or login is not reported here, so the caller has to check the campaign's
    // last file error. The server must be running, since its port is read at the call.
    CampaignPtr openServed(int p_sequence, const QString &p_login) const
    {
        return CampaignPtr(
            Campaign::openCampaign_Network(Host, servedName(p_sequence), m_server->port(), p_login, Password));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        // Every sequence gets a campaign of its own on the server, because the steps change it for
        // good and the next row must start from an untouched sale.
        for (int i = 0; i < sequences().size(); ++i) {
            CampaignPtr sale = bakeSale(CampaignPtr(Campaign::newCampaign_File(servedName(i), QString())));
            QVERIFY(sale);
            // The campaigns are handed over before the server starts, so they are all in place
            // when the first client connects.
            QVERIFY2(m_server->addCampaign(*sale, servedName(i).toLower() + QStringLiteral(".kvl")),
                     qPrintable(m_server->errorText()));
        }
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        // Has to come before the first openServed, so that the clients accept the certificate of
        // the server just started.
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }

    void cachedFiguresEqualFreshOnes_data()
    {
        QTest::addColumn<QString>("storage");
        QTest::addColumn<int>("sequence");
        // Every storage is crossed with every sequence: three times six gives 18 rows.
        for (const char *storage : {"file", "sqlite", "served"}) {
            for (int i = 0; i < sequences().size(); ++i)
                QTest::addRow("%s: %s", storage, sequences().at(i).first) << QString::fromLatin1(storage) << i;
        }
    }

    void cachedFiguresEqualFreshOnes()
    {
        QFETCH(QString, storage);
        QFETCH(int, sequence);
        // Declared before the campaigns so that it is destroyed after them: in the sqlite rows the
        // campaign is moved out of this object, which has to outlive it.
        std::unique_ptr<KelvorTest::DatabaseCampaign> database;
        CampaignPtr treasurer;
        // Stays null except in the served rows, and that is how the loop below knows whether the
        // second person has a client.
        CampaignPtr helper;
        if (storage == QLatin1String("served")) {
            treasurer = openServed(sequence, QStringLiteral("treasurer"));
            helper = openServed(sequence, QStringLiteral("helper"));
            QVERIFY2(treasurer->getLastFileError() == FileErrorCode::NoError, qPrintable(treasurer->getLastNetworkError()));
            QVERIFY2(helper->getLastFileError() == FileErrorCode::NoError, qPrintable(helper->getLastNetworkError()));
        } else if (storage == QLatin1String("sqlite")) {
            database = std::make_unique<KelvorTest::DatabaseCampaign>(storage, QStringLiteral("Sale"));
            QVERIFY2(database->isReady(), qPrintable(database->errorText()));
            // The campaign moves into bakeSale and comes back filled, or as null, which the check
            // after the branches catches.
            treasurer = bakeSale(std::move(database->campaign));
        } else {
            treasurer = bakeSale(CampaignPtr(Campaign::newCampaign_File(QStringLiteral("Sale"), QString())));
        }
        QVERIFY(treasurer);
        // One path for all steps: each save replaces the file of the step before.
        const QString written = m_folder.filePath(QStringLiteral("written.kvl"));
        const QStringList names = QString::fromLatin1(sequences().at(sequence).second).split(QLatin1Char(' '));
        for (qsizetype n = 0; n < names.size(); ++n) {
            const bool second = names.at(n).startsWith(QLatin1String("2:"));
            // Cuts off the two characters of "2:", so "2:price" is looked up as "price".
            const QString name = second ? names.at(n).mid(2) : names.at(n);
            // Reports a misspelt step by its name; without this check the lookup with at would
            // throw.
            QVERIFY2(steps().count(name), qPrintable(name));
            Campaign &maker = second && helper ? *helper : *treasurer;
            steps().at(name)(maker);
            // A round trip of the treasurer's own: the server sends what the helper did
            // before it answers.
            if (&maker != treasurer.get())
                treasurer->setReportStyle(treasurer->getReportStyle());
            // Read after every step, not just at the end, so each read leaves filled caches for
            // the next change to deal with. A change that fails to refresh one of them shows up as
            // an old figure in the very next sheet. The helper's changes are checked here too, as
            // they arrive at the treasurer's client.
            const QStringList cached = sheet(*treasurer, false);
            // The figures count no second-series order, which a campaign file leaves out.
            QVERIFY(treasurer->saveData(written, Campaign::LeftOut::Agreed));
            // Opened anew for each step, so it holds nothing but what the file says and no figure
            // left from an earlier read.
            const CampaignPtr fresh(Campaign::openCampaign_File(written));
            QCOMPARE(fresh->getLastFileError(), FileErrorCode::NoError);
            const QStringList computed = sheet(*fresh, true);
            // Must come before the loop, which uses the same index in both lists and would run
            // past the end of a shorter one.
            QCOMPARE(cached.size(), computed.size());
            for (qsizetype i = 0; i < cached.size(); ++i) {
                // The first unequal line ends the row. Steps are counted from 1 in the message;
                // the number fills the first placeholder, and the three texts fill the rest in one
                // pass, so nothing in them is taken for a placeholder.
                QVERIFY2(cached.at(i) == computed.at(i),
                         qPrintable(QStringLiteral("after step %1 (%2): cached %3, afresh %4")
                                        .arg(n + 1)
                                        .arg(names.at(n), cached.at(i), computed.at(i))));
            }
        }
    }

    // Gives up the server as soon as the last row is done, without waiting for the test object to
    // be destroyed.
    void cleanupTestCase() { m_server.reset(); }
};

// The class with Q_OBJECT is defined in a source file, not a header, so the moc output has to be
// included at the end, after the class.
KELVOR_TEST(TestFiguresFollowChanges)

} // namespace FiguresFollowChangesTests
#include "tst_figuresfollowchanges.moc"
