/*
 * Runs one table of discount cases against both `Order` and `Order2` and checks the lines, amounts
 * and discount ids that result, or that a refused discount left the order untouched. A row stores
 * two builders, one for the discount and one for the lines sold, and they are called only when the
 * row runs, on a shop made for that row. The builder helpers hand a null discount through, so a
 * step the discount refuses anywhere in a chain shows up as one failed check before the order is
 * made. Separate tests cover an order whose amounts are out of date and a stored `Order` that
 * takes over the discount of a working copy.
 */
#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "support/campaigntestaccess.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDate>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace DiscountEngineTests {

using namespace KELVOR;
using KelvorTest::streamRecord;

namespace {

/* The order shop with what the discount cases sell: cake (3.50), pie (3.00) and gift
 * (19.99) among the drinks, juice (2.00) in "cold", a category below the drinks; and the
 * house discount, a whole-order discount of 0 % that gives an order a whole-order
 * discount without changing its amount. */
struct EngineShop : KelvorTest::OrderShop
{
    // Results of the campaign calls are not checked here beyond what is needed to avoid a null
    // dereference; a test finds a failed step through `isComplete()`.
    EngineShop()
    {
        // The 2 is the category number that juice is filed under below. With drinks as parent of
        // this category, juice is a drink only by way of a sub-category, which the category cases
        // depend on.
        cold = KelvorTest::placePLUCat(*campaign, 2, QStringLiteral("Cold"));
        if (cold)
            cold->setParentCat(drinks);
        cake = campaign->addPLU(QStringLiteral("Cake"), 1, Amount(3.50));
        pie = campaign->addPLU(QStringLiteral("Pie"), 1, Amount(3.00));
        gift = campaign->addPLU(QStringLiteral("Gift"), 1, Amount(19.99));
        juice = campaign->addPLU(QStringLiteral("Juice"), 2, Amount(2.00));
        house = campaign->addDiscount(QStringLiteral("House"), DiscountApplicationType::WholeOrder);
        // The action is needed although it takes nothing off: a discount with neither action nor
        // trigger is refused, so without it the house discount could not be put on an order.
        const DiscountAction nothingOff(DiscountType::Percentage);
        if (house)
            house->addAction(&nothingOff);
    }

    // Hides the base version and calls it first. The action count is included because the
    // constructor ignores the result of `addAction`; a house discount without its action would
    // fail later in a less obvious place.
    bool isComplete() const
    {
        return OrderShop::isComplete() && cold && cake && pie && gift && juice && house
            && house->getNumberOfActions() == 1;
    }

    // Plain pointers to what the campaign returned; the struct never deletes them. They start as
    // null so that `isComplete()` can tell a failed call.
    PLUCat *cold = nullptr;
    PLU *cake = nullptr;
    PLU *pie = nullptr;
    PLU *gift = nullptr;
    PLU *juice = nullptr;
    Discount *house = nullptr;
};

using Lines = std::vector<std::unique_ptr<OrderItem>>;

// Collects lines into a vector in the order given. A braced initializer list cannot be used
// because its elements can only be copied and a `unique_ptr` can only be moved. The fold runs from
// left to right, so the first argument becomes item 0, the position the expected texts rely on.
template <class... Line> Lines lines(Line... p_lines)
{
    Lines all;
    (all.push_back(std::move(p_lines)), ...);
    return all;
}

// The pointer type of the article picks the overload. PLUs and services are sold in whole units,
// products in fractions such as 0.5, hence the different quantity types.
std::unique_ptr<OrderItem> sold(const EngineShop &p_shop, const PLU *p_plu, uint p_quantity)
{
    return std::make_unique<OrderItem>(p_plu, p_quantity, p_shop.campaign.get());
}

std::unique_ptr<OrderItem> sold(const EngineShop &p_shop, const Product *p_product, double p_quantity)
{
    return std::make_unique<OrderItem>(p_product, Quantity(p_quantity), p_shop.campaign.get());
}

std::unique_ptr<OrderItem> sold(const EngineShop &p_shop, const Service *p_service, uint p_quantity)
{
    return std::make_unique<OrderItem>(p_service, p_quantity, p_shop.campaign.get());
}

// The line as an earlier discount left it: carrying that discount's id. The id stands
// after the PLU id, the quantity, the override flag and the override amount in the record.
std::unique_ptr<OrderItem> carrying(std::unique_ptr<OrderItem> p_line, quint32 p_discountId)
{
    // Works on the streamed bytes of the line and builds a new line from them; the one passed in
    // is freed on return. The offset 25 fits only the present record layout, so a change to the
    // fields in front of the id must change it too.
    QByteArray bytes = streamRecord(*p_line);
    // The id becomes eight hex digits and thus four bytes, highest first: 9 gives "00000009" and
    // then 00 00 00 09. Four bytes replace four, so the record keeps its length and the fields
    // behind the id stay in place.
    bytes.replace(25, 4, QByteArray::fromHex(QByteArray::number(p_discountId, 16).rightJustified(8, '0')));
    return KelvorTest::lineFromRecord(bytes, p_line->getCampaign());
}

// Gives a bare discount, which the `with...` helpers then fill. It has neither action nor trigger
// yet and would be refused as it stands.
Discount *newDiscount(EngineShop &p_shop, DiscountApplicationType p_type)
{
    return p_shop.campaign->addDiscount(QStringLiteral("Row"), p_type);
}

void setValue(DiscountAction &p_action, double p_value)
{
    p_action.setPercentage(float(p_value));
    p_action.setFixedAmount(Amount(p_value));
    p_action.setPriceOverride(Amount(p_value));
}

// An action of the type and value without target (for a whole-order discount) or on the
// target given; the discount must take it.
Discount *withAction(Discount *p_discount, DiscountType p_type, double p_value)
{
    // The conditional binds weaker than `&&`, so the result is the discount only if it exists and
    // took the action. A null passes straight through, which lets the calls be nested.
    DiscountAction action(p_type);
    setValue(action, p_value);
    return p_discount && p_discount->addAction(&action) ? p_discount : nullptr;
}

// The variant for an action with a target. Null has to be tested before the action is built,
// because the campaign is read from the discount.
template <class Target>
Discount *withAction(Discount *p_discount, const Target *p_target, DiscountType p_type, double p_value)
{
    if (!p_discount)
        return nullptr;
    DiscountAction action(p_target, p_type, p_discount->getCampaign());
    setValue(action, p_value);
    return p_discount->addAction(&action) ? p_discount : nullptr;
}

// The argument types are deduced as written and select the condition: two `Amount` bounds test the
// order amount, two `Quantity` bounds without target test any PLU, and a target with bounds and
// campaign tests that target. The literals matter for this reason, as in 2u rather than 2. The
// first bound is the minimum, the second the maximum, and a maximum of 0 sets no limit.
template <class... Bounds>
Discount *withCondition(Discount *p_discount, Bounds... p_bounds)
{
    const DiscountCondition condition(p_bounds...);
    return p_discount && p_discount->addCondition(&condition) ? p_discount : nullptr;
}

// Takes the trigger by reference so that a case can pass a temporary, or a local one on which it
// has first set a reduction.
Discount *withTrigger(Discount *p_discount, const DiscountTrigger &p_trigger)
{
    return p_discount && p_discount->addTrigger(&p_trigger) ? p_discount : nullptr;
}

// A discount applied with `p_percentage` off the whole order.
Discount *wholeOff(EngineShop &p_shop, double p_percentage)
{
    return withAction(newDiscount(p_shop, DiscountApplicationType::WholeOrder),
                      DiscountType::Percentage, p_percentage);
}

// What a test reads of an order's lines: "what quantity @unit amount", then " D" for the
// discount under test or " d<id>" for another one.
template <class AnyOrder> QStringList linesOf(const AnyOrder &p_order, quint32 p_discountId)
{
    QStringList texts;
    // Lines are read in item order, so the comparison with the expected list also checks that
    // trigger lines come after the lines sold.
    for (uint i = 0; i < p_order.getNumberOfItems(); ++i) {
        const OrderItem *line = p_order.itemAt(i);
        // Remains when a line has no PLU, product or service, so that such a line fails the
        // comparison with a readable text instead of dereferencing null.
        QString name = QStringLiteral("?");
        if (line->getPLU())
            name = line->getPLU()->getName();
        else if (line->getProduct())
            name = line->getProduct()->getName();
        else if (line->getService())
            name = line->getService()->getName();
        // Numbers are written without trailing zeros: 3.50 reads "3.5" and 1.00 reads "1". The
        // expected texts in the table must be written the same way.
        QString text = QStringLiteral("%1 %2 @%3")
                           .arg(name)
                           .arg(line->getQuantity().toDouble())
                           .arg(line->getUnitAmount().toDouble());
        // The id decides between the two marks. A line made with id 9 reads " d9" as long as the
        // discount under test has another id.
        if (line->hasDiscount())
            text += line->getDiscountId() == p_discountId ? QStringLiteral(" D")
                                                          : QStringLiteral(" d%1").arg(line->getDiscountId());
        texts << text;
    }
    return texts;
}

} // namespace

using DiscountBuild = std::function<Discount *(EngineShop &)>;
using LineBuild = std::function<Lines(EngineShop &)>;
} // namespace DiscountEngineTests
// The macro specializes a Qt template and has to stand at global scope, which is why the namespace
// is closed and reopened around it. `QFETCH` and `addColumn` need the declaration before they use
// the type.
Q_DECLARE_METATYPE(DiscountEngineTests::DiscountBuild)
namespace DiscountEngineTests {
} // namespace DiscountEngineTests
Q_DECLARE_METATYPE(DiscountEngineTests::LineBuild)
namespace DiscountEngineTests {

// Qt Test runs the private slots and feeds each from the slot of the same name ending in `_data`,
// if there is one. The templates `applyRow` and `currentLines` stay outside the slots section and
// are called by slots that pick the order class.
class TestDiscountEngine : public QObject
{
    Q_OBJECT

    template <class AnyOrder> void applyRow()
    {
        // Plays one row of `applying_data` on the given order class: build, take a picture of the
        // state, apply, compare. The type named in each `QFETCH` must be the very type of the
        // column.
        QFETCH(DiscountBuild, discount);
        QFETCH(LineBuild, sales);
        QFETCH(bool, preDiscounted);
        QFETCH(QString, password);
        QFETCH(bool, applied);
        QFETCH(double, amount);
        QFETCH(QStringList, after);
        // Declared before the order and so destroyed after it, since the order and its lines are
        // made with a pointer to the shop's campaign.
        EngineShop shop;
        QVERIFY(shop.isComplete());
        // The discount is built before the lines, so a builder that changes the shop, such as the
        // one that removes a PLU, has done so before anything is sold.
        const Discount *tested = discount(shop);
        QVERIFY(tested);
        AnyOrder order(7, shop.campaign.get());
        order.setCustomer(shop.alice);
        order.setVendor(shop.victor);
        // The built lines live only until this loop ends; whatever is checked later is read from
        // the order itself.
        for (const auto &line : sales(shop))
            order.addItem(line.get());
        // Comes after the lines are in and before the state is recorded, so the house discount
        // belongs to the state that a refusal must preserve.
        if (preDiscounted)
            QVERIFY(order.addDiscount(shop.house));
        // The streamed record catches changes in any streamed field, while the texts and the
        // amount are read through the getters. Hex with spaces makes a difference between records
        // readable in the test output.
        const QByteArray recordBefore = streamRecord(order);
        const QStringList linesBefore = linesOf(order, tested->getId());
        const Amount amountBefore = order.getAmount();
        const QByteArray discountBefore = streamRecord(*tested);

        QCOMPARE(order.addDiscount(tested, password), applied);
        // Applying changes the order, never the discount.
        QCOMPARE(streamRecord(*tested), discountBefore);
        // The columns `amount` and `after` are not read for a refused row, which is why those rows
        // carry 0.0 and an empty list.
        if (!applied) {
            // A refused discount leaves the order exactly as it was.
            QCOMPARE(streamRecord(order).toHex(' '), recordBefore.toHex(' '));
            QCOMPARE(linesOf(order, tested->getId()), linesBefore);
            QCOMPARE(order.getAmount(), amountBefore);
            return;
        }
        QCOMPARE(linesOf(order, tested->getId()), after);
        const bool wholeOrder = tested->getApplicationType() == DiscountApplicationType::WholeOrder;
        // A whole-order discount's amount is kept as the engine made it; the order charges
        // it to the cent.
        QCOMPARE(wholeOrder ? order.getAfterDiscountAmount() : order.getAmount(), Amount(amount));
        // 87.655 must be charged as 87.66. For a by-item discount both comparisons read
        // `getAmount()`, so the expected amount of such a row has to be in whole cents.
        QCOMPARE(order.getAmount(), Amount(amount).roundedTo(2));
        // The order itself carries a discount only if it is a whole-order one. After a by-item
        // discount the id stands on the lines and the order reports 0.
        QCOMPARE(order.hasDiscount(), wholeOrder);
        QCOMPARE(order.getDiscountId(), wholeOrder ? tested->getId() : 0u);
    }

private Q_SLOTS:
    // Fills the table once per order class, so both must give the same results. Values are
    // streamed in the order of the columns and with their exact types: an amount is written 0.0,
    // since a plain 0 would be an int and not fit the column.
    void applying_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<DiscountBuild>("discount");
        QTest::addColumn<LineBuild>("sales");
        QTest::addColumn<bool>("preDiscounted");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QStringList>("after");

        using Type = DiscountApplicationType;
        using Off = DiscountType;
        const QString none;
        for (const QString &series : {QStringLiteral("Order"), QStringLiteral("Order2")}) {
            // Starts a row and fills its first column. The return type is spelled out because a
            // deduced one would be a copy, whereas the following `<<` must write into the row that
            // Qt Test keeps.
            const auto row = [&series](const char *p_name) -> QTestData & {
                return QTest::addRow("%s: %s", qPrintable(series), p_name) << series;
            };
            // The type is named because `<<` stores a value under its own type and a bare lambda
            // would not match the column; the `DiscountBuild` and `LineBuild` wrappers in the rows
            // serve the same purpose. The lambdas capture nothing, so they can be called long
            // after this function has returned.
            const LineBuild oneTea = [](EngineShop &s) { return lines(sold(s, s.tea, 1)); };
            const LineBuild oneCake = [](EngineShop &s) { return lines(sold(s, s.cake, 1)); };
            const LineBuild twoTeas = [](EngineShop &s) { return lines(sold(s, s.tea, 1), sold(s, s.tea, 1)); };
            const LineBuild tenCoffees = [](EngineShop &s) { return lines(sold(s, s.coffee, 10)); };
            const LineBuild nothingSold = [](EngineShop &) { return Lines(); };

            // The gates: each refuses before anything is looked at.
            row("neither action nor trigger is refused though its condition holds")
                << DiscountBuild([](EngineShop &s) { return withCondition(newDiscount(s, Type::WholeOrder), Amount(0), Amount(0)); })
                << oneTea << false << none << false << 0.0 << QStringList();
            // The discount is given a trigger so that the refusal cannot come from its having
            // nothing to do.
            row("an application type the system does not know is refused")
                << DiscountBuild([](EngineShop &s) { return withTrigger(newDiscount(s, Type(2)), DiscountTrigger(s.pie, 1, s.campaign.get())); })
                << oneTea << false << none << false << 0.0 << QStringList();
            // The one tea would fit the action, so only the house discount already on the order
            // can be the cause of the refusal.
            row("an order with a whole-order discount refuses a by-item discount")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::ByItem), s.tea, Off::Percentage, 10); })
                << oneTea << true << none << false << 0.0 << QStringList();
            // The expiration date is the last day of validity. It is computed when the builder
            // runs, not when the table is filled. 10 % off 3.50 gives 3.15, while the line still
            // reads 3.5 because a whole-order discount lowers the order and not its lines.
            row("a discount that expires today applies")
                << DiscountBuild([](EngineShop &s) { Discount *d = wholeOff(s, 10); if (d) d->setExpirationDate(QDate::currentDate()); return d; })
                << oneCake << false << none << true << 3.15 << QStringList{"Cake 1 @3.5"};
            row("a discount that expired yesterday is refused")
                << DiscountBuild([](EngineShop &s) { Discount *d = wholeOff(s, 10); if (d) d->setExpirationDate(QDate::currentDate().addDays(-1)); return d; })
                << oneCake << false << none << false << 0.0 << QStringList();
            row("the password typed exactly")
                << DiscountBuild([](EngineShop &s) { Discount *d = wholeOff(s, 10); if (d) d->setPassword("Secret"); return d; })
                << oneCake << false << QString("Secret") << true << 3.15 << QStringList{"Cake 1 @3.5"};
            // Same discount as before with only the case of one letter changed, which shows that
            // the comparison is case-sensitive.
            row("the password in other letters is refused")
                << DiscountBuild([](EngineShop &s) { Discount *d = wholeOff(s, 10); if (d) d->setPassword("Secret"); return d; })
                << oneCake << false << QString("secret") << false << 0.0 << QStringList();
            row("no text for a password is refused")
                << DiscountBuild([](EngineShop &s) { Discount *d = wholeOff(s, 10); if (d) d->setPassword("Secret"); return d; })
                << oneCake << false << none << false << 0.0 << QStringList();
            row("without password any text applies")
                << DiscountBuild([](EngineShop &s) { return wholeOff(s, 10); })
                << oneCake << false << QString("whatever") << true << 3.15 << QStringList{"Cake 1 @3.5"};
            row("an empty password asks for the empty text")
                << DiscountBuild([](EngineShop &s) { Discount *d = wholeOff(s, 10); if (d) d->setPassword(QString()); return d; })
                << oneCake << false << none << true << 3.15 << QStringList{"Cake 1 @3.5"};
            // Together with the row that has no password: there any text applies, but once
            // `setPassword` has been called, even with an empty text, the text has to match and
            // "x" is refused.
            row("an empty password refuses any other text")
                << DiscountBuild([](EngineShop &s) { Discount *d = wholeOff(s, 10); if (d) d->setPassword(QString()); return d; })
                << oneCake << false << QString("x") << false << 0.0 << QStringList();

            // Conditions.
            row("the second condition fails")
                << DiscountBuild([](EngineShop &s) { return withCondition(withCondition(wholeOff(s, 10), Amount(0), Amount(0)), Amount(100), Amount(0)); })
                << oneCake << false << none << false << 0.0 << QStringList();
            // The quantities of all lines of the PLU are added: 1 + 1 reaches 2. The order then
            // costs 2.00 less 10 %, which is 1.80.
            row("PLU: 2 lines of 1 reach a minimum of 2 without maximum")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), s.tea, 2u, 0u, s.campaign.get()); })
                << twoTeas << false << none << true << 1.80 << QStringList{"Tea 1 @1", "Tea 1 @1"};
            // The sum of 2 meets the minimum, so it is the maximum of 1 that refuses.
            row("PLU: 2 lines of 1 pass a maximum of 1")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), s.tea, 2u, 1u, s.campaign.get()); })
                << twoTeas << false << none << false << 0.0 << QStringList();
            // The second tea already carries discount 9 and is left out, so the sum is 1 and
            // misses the minimum of 2.
            row("PLU: a line with a discount of its own does not count")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), s.tea, 2u, 0u, s.campaign.get()); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.tea, 1), carrying(sold(s, s.tea, 1), 9)); })
                << false << none << false << 0.0 << QStringList();
            // The same lines as in the row before, but an amount condition takes in both: 1.00 +
            // 1.00 reaches 2.00. The second line keeps its id 9.
            row("amount: every line counts, discounted or not")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), Amount(2), Amount(0)); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.tea, 1), carrying(sold(s, s.tea, 1), 9)); })
                << false << none << true << 1.80 << QStringList{"Tea 1 @1", "Tea 1 @1 d9"};
            // 0.5 + 1 is exactly the minimum, which is enough. The lines cost 0.60 + 1.20 = 1.80,
            // less 10 % leaves 1.62.
            row("product: 0.5 and 1 reach a minimum of 1.5")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), s.flour, Quantity(1.5), Quantity(0), s.campaign.get()); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.flour, 0.5), sold(s, s.flour, 1.0)); })
                << false << none << true << 1.62 << QStringList{"Flour 0.5 @1.2", "Flour 1 @1.2"};
            row("product: 0.5 and 1 miss a minimum of 1.6")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), s.flour, Quantity(1.6), Quantity(0), s.campaign.get()); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.flour, 0.5), sold(s, s.flour, 1.0)); })
                << false << none << false << 0.0 << QStringList();
            // Both bounds are inclusive, as 1 + 2 = 3 meets a minimum and a maximum of 3. The
            // amount is 1.00 + 5.00 less 10 %.
            row("any PLU: 1 and 2 of two PLUs lie between 3 and 3")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), Quantity(3), Quantity(3)); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.tea, 1), sold(s, s.coffee, 2)); })
                << false << none << true << 5.40 << QStringList{"Tea 1 @1", "Coffee 2 @2.5"};
            row("PLU category: a PLU of a sub-category counts")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), static_cast<const PLUCat *>(s.drinks), 1u, 0u, s.campaign.get()); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.juice, 1)); })
                << false << none << true << 1.80 << QStringList{"Juice 1 @2"};
            // Two different products of one category count together, 1 + 1 = 2. The rebate then
            // takes 1.00 off 1.70.
            row("product category: the products of the category add up")
                << DiscountBuild([](EngineShop &s) { return withCondition(withAction(newDiscount(s, Type::WholeOrder), Off::FixedRebate, 1), static_cast<const ProductCat *>(s.groceries), Quantity(2), Quantity(0), s.campaign.get()); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.flour, 1.0), sold(s, s.salt, 1.0)); })
                << false << none << true << 0.70 << QStringList{"Flour 1 @1.2", "Salt 1 @0.5"};
            row("service: the lines of the service count in whole units")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 50), s.setup, 3u, 0u, s.campaign.get()); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.setup, 1u), sold(s, s.setup, 2u)); })
                << false << none << true << 15.00 << QStringList{"Setup 1 @10", "Setup 2 @10"};

            // By item: each action lowers one undiscounted line of quantity 1.
            row("by item: 10 % of a line of 1 at 3.50")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::ByItem), s.cake, Off::Percentage, 10); })
                << oneCake << false << none << true << 3.15 << QStringList{"Cake 1 @3.15 D"};
            // The line is neither split nor lowered for one of its two units; with no other line
            // to choose, the discount is refused.
            row("by item: a line of 2 is never chosen")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::ByItem), s.cake, Off::Percentage, 10); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.cake, 2)); })
                << false << none << false << 0.0 << QStringList();
            // A line taken by the first action is no longer open to the second: 1.00 less 50 % is
            // 0.50, the other 1.00 less 0.20 is 0.80, together 1.30.
            row("by item: two actions on one PLU take a line each")
                << DiscountBuild([](EngineShop &s) { return withAction(withAction(newDiscount(s, Type::ByItem), s.tea, Off::Percentage, 50), s.tea, Off::FixedRebate, 0.2); })
                << twoTeas << false << none << true << 1.30 << QStringList{"Tea 1 @0.5 D", "Tea 1 @0.8 D"};
            // The coffee does not match and the first action uses up the only tea. As the second
            // finds nothing, the tea must keep its full price too, which the comparison of the
            // records in `applyRow` checks.
            row("by item: two actions and one line are refused whole")
                << DiscountBuild([](EngineShop &s) { return withAction(withAction(newDiscount(s, Type::ByItem), s.tea, Off::Percentage, 50), s.tea, Off::FixedRebate, 0.2); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.coffee, 1), sold(s, s.tea, 1)); })
                << false << none << false << 0.0 << QStringList();
            row("by item: a line with a discount of its own is not chosen")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::ByItem), s.tea, Off::Percentage, 50); })
                << LineBuild([](EngineShop &s) { return lines(carrying(sold(s, s.tea, 1), 9)); })
                << false << none << false << 0.0 << QStringList();
            // The flour line is passed over. Juice is reached through the parent of its category
            // and its price becomes 1.00, so the order costs 1.20 + 1.00.
            row("by item: a PLU category reaches a PLU of a sub-category")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::ByItem), static_cast<const PLUCat *>(s.drinks), Off::PriceOverride, 1); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.flour, 1.0), sold(s, s.juice, 1)); })
                << false << none << true << 2.20 << QStringList{"Flour 1 @1.2", "Juice 1 @1 D"};
            row("by item: a service line")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::ByItem), s.setup, Off::FixedRebate, 2); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.setup, 1u)); })
                << false << none << true << 8.00 << QStringList{"Setup 1 @8 D"};
            row("by item: a product of the product category")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::ByItem), static_cast<const ProductCat *>(s.groceries), Off::Percentage, 50); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.flour, 1.0)); })
                << false << none << true << 0.60 << QStringList{"Flour 1 @0.6 D"};
            // Without an action there is no line to find and so no reason to refuse. The pie comes
            // on top: 1.00 + 3.00.
            row("by item without action changes no line and adds its trigger")
                << DiscountBuild([](EngineShop &s) { return withTrigger(newDiscount(s, Type::ByItem), DiscountTrigger(s.pie, 1, s.campaign.get())); })
                << oneTea << false << none << true << 4.00 << QStringList{"Tea 1 @1", "Pie 1 @3 D"};

            // The whole order: the order amount before discount is the base.
            row("whole order: a price override of 10.00 on 25.00")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::WholeOrder), Off::PriceOverride, 10); })
                << tenCoffees << false << none << true << 10.00 << QStringList{"Coffee 10 @2.5"};
            // The result is not held at 0: 25.00 - 30.00 stays -5.00.
            row("whole order: a fixed rebate of 30.00 on 25.00 goes below 0")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::WholeOrder), Off::FixedRebate, 30); })
                << tenCoffees << false << none << true << -5.00 << QStringList{"Coffee 10 @2.5"};
            // The reduction is 2.49875. Cutting only the result gives 17.4912, whereas cutting the
            // reduction to 2.4987 first would give 17.4913, so the row notices an extra cut on the
            // way.
            row("whole order: 12.5 % of 19.99 leaves 17.49125, cut once")
                << DiscountBuild([](EngineShop &s) { return wholeOff(s, 12.5); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.gift, 1)); })
                << false << none << true << 17.4912 << QStringList{"Gift 1 @19.99"};
            // 40 coffees at 2.50 make the 100.00. Rounding to cents goes up from the half; merely
            // cutting would charge 87.65.
            row("whole order: 12.345 % of 100.00 leaves 87.655, charged 87.66")
                << DiscountBuild([](EngineShop &s) { return wholeOff(s, 12.345); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.coffee, 40)); })
                << false << none << true << 87.655 << QStringList{"Coffee 40 @2.5"};
            // The 5.00 is the two coffees alone: the pie line is added at 3 but the amount stays
            // at what it was before the discount. A by-item discount with the same trigger raises
            // the amount instead.
            row("whole order: triggers without action keep the amount")
                << DiscountBuild([](EngineShop &s) { return withTrigger(newDiscount(s, Type::WholeOrder), DiscountTrigger(s.pie, 1, s.campaign.get())); })
                << LineBuild([](EngineShop &s) { return lines(sold(s, s.coffee, 2)); })
                << false << none << true << 5.00 << QStringList{"Coffee 2 @2.5", "Pie 1 @3 D"};

            // Triggers: one line each, carrying the discount's id.
            row("a PLU trigger of 2 with its own 50 %")
                << DiscountBuild([](EngineShop &s) { DiscountTrigger t(s.pie, 2, s.campaign.get()); t.setPercentage(50); return withTrigger(newDiscount(s, Type::ByItem), t); })
                << oneTea << false << none << true << 4.00 << QStringList{"Tea 1 @1", "Pie 2 @1.5 D"};
            // Two pies at the full 3.00 are charged with the tea: 1.00 + 6.00 = 7.00.
            row("a PLU trigger without reduction sells at the price sold")
                << DiscountBuild([](EngineShop &s) { return withTrigger(newDiscount(s, Type::ByItem), DiscountTrigger(s.pie, 2, s.campaign.get())); })
                << oneTea << false << none << true << 7.00 << QStringList{"Tea 1 @1", "Pie 2 @3 D"};
            // 2.6 at 1.20 is 3.12. The order has no line at first, so a trigger does not need one
            // to be added.
            row("a product trigger keeps its quantity of 2.6")
                << DiscountBuild([](EngineShop &s) { return withTrigger(newDiscount(s, Type::ByItem), DiscountTrigger(s.flour, Quantity(2.6), s.campaign.get())); })
                << nothingSold << false << none << true << 3.12 << QStringList{"Flour 2.6 @1.2 D"};
            // Services are sold in whole units, so 2.5 is rounded up to 3 and costs 30.00.
            row("a service trigger of 2.5 adds 3")
                << DiscountBuild([](EngineShop &s) { return withTrigger(newDiscount(s, Type::ByItem), DiscountTrigger(s.setup, Quantity(2.5), s.campaign.get())); })
                << nothingSold << false << none << true << 30.00 << QStringList{"Setup 3 @10 D"};
            // 0.4 rounds to 0. The discount still counts as applied, although the order is left
            // with the tea only.
            row("a service trigger that rounds below 1 adds no line")
                << DiscountBuild([](EngineShop &s) { return withTrigger(newDiscount(s, Type::ByItem), DiscountTrigger(s.setup, Quantity(0.4), s.campaign.get())); })
                << oneTea << false << none << true << 1.00 << QStringList{"Tea 1 @1"};
            row("a trigger whose PLU is gone adds no line")
                << DiscountBuild([](EngineShop &s) {
                       // The trigger is made while the PLU still exists, and the PLU is removed
                       // afterwards, so the discount is left with a trigger that leads nowhere.
                       Discount *d = withTrigger(newDiscount(s, Type::ByItem), DiscountTrigger(s.pie, 1, s.campaign.get()));
                       // A failed removal gives null and stops the row early; otherwise the pie
                       // would be added and the reason would be harder to see.
                       return s.campaign->removePLU(s.pie->getId(), TypeID::ById) ? d : nullptr;
                   })
                << oneTea << false << none << true << 1.00 << QStringList{"Tea 1 @1"};

            // An order without lines.
            row("no line: a PLU condition with a minimum fails")
                << DiscountBuild([](EngineShop &s) { return withCondition(wholeOff(s, 10), s.tea, 1u, 0u, s.campaign.get()); })
                << nothingSold << false << none << false << 0.0 << QStringList();
            row("no line: a by-item action finds nothing")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::ByItem), s.tea, Off::Percentage, 10); })
                << nothingSold << false << none << false << 0.0 << QStringList();
            // Unlike a by-item action, this one needs no line: 0 - 1.00 gives -1.00.
            row("no line: a whole-order action starts from 0")
                << DiscountBuild([](EngineShop &s) { return withAction(newDiscount(s, Type::WholeOrder), Off::FixedRebate, 1); })
                << nothingSold << false << none << true << -1.00 << QStringList();
        }
    }

    // The template argument is fixed at compile time, so the text of the row chooses between two
    // instantiations.
    void applying()
    {
        QFETCH(QString, series);
        if (series == QLatin1String("Order"))
            applyRow<Order>();
        else
            applyRow<Order2>();
    }

    void theEngineReadsTheCurrentLines_data()
    {
        QTest::addColumn<QString>("series");
        QTest::newRow("Order") << "Order";
        QTest::newRow("Order2") << "Order2";
    }

    void theEngineReadsTheCurrentLines()
    {
        QFETCH(QString, series);
        if (series == QLatin1String("Order"))
            currentLines<Order>();
        else
            currentLines<Order2>();
    }

    // A window gives a discount on its working copy of an order, then copies the copy's
    // lines into the stored order and takes the discount over without its password and
    // without applying it again (its trigger lines are among the lines copied).
    void aWorkingCopysDiscountIsTaken_data()
    {
        // The column `since` names what happens to the discount between giving it to the working
        // copy and taking it over; an empty text means nothing happens.
        QTest::addColumn<bool>("protectedByPassword");
        QTest::addColumn<bool>("triggers");
        QTest::addColumn<QString>("since");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a discount with password") << true << false << "" << true;
        QTest::newRow("a trigger line is not added twice") << false << true << "" << true;
        QTest::newRow("expiring today") << false << false << "today" << true;
        QTest::newRow("expired since it was given") << true << false << "expired" << false;
        QTest::newRow("removed from the campaign since") << false << false << "removed" << false;
    }

    void aWorkingCopysDiscountIsTaken()
    {
        QFETCH(bool, protectedByPassword);
        QFETCH(bool, triggers);
        QFETCH(QString, since);
        QFETCH(bool, taken);
        EngineShop shop;
        QVERIFY(shop.isComplete());
        Discount *discount = wholeOff(shop, 10);
        if (triggers)
            discount = withTrigger(discount, DiscountTrigger(shop.pie, 1, shop.campaign.get()));
        QVERIFY(discount);
        // Set before the discount is given, so the working copy has to supply the password. The
        // same text is passed in every row, because a discount without password accepts any.
        if (protectedByPassword)
            discount->setPassword(QStringLiteral("secret"));
        Order working(7, shop.campaign.get());
        working.addItem(shop.tea, 3);
        QVERIFY(working.addDiscount(discount, QStringLiteral("secret")));
        // Kept as a number because the discount may be removed from the campaign next, after which
        // the pointer is not used again.
        const quint32 discountId = discount->getId();
        if (since == QLatin1String("today"))
            discount->setExpirationDate(QDate::currentDate());
        else if (since == QLatin1String("expired"))
            discount->setExpirationDate(QDate::currentDate().addDays(-1));
        else if (since == QLatin1String("removed"))
            QVERIFY(shop.campaign->removeDiscount(discountId, TypeID::ById));

        // The stored order first gets a line of its own and is then emptied, so the test also
        // shows that nothing of its former content remains in the result.
        Order stored(8, shop.campaign.get());
        stored.addItem(shop.cake, 1);
        stored.removeAllItems();
        for (uint i = 0; i < working.getNumberOfItems(); ++i)
            stored.addItem(working.itemAt(i));
        // No password is handed over here, and the row with a password still expects success.
        // Expiry and removal are what make it fail.
        QCOMPARE(stored.takeWholeOrderDiscount(working), taken);

        // With the trigger the working copy has two lines, tea and pie. A second pie added by the
        // takeover would make three and fail here.
        QCOMPARE(stored.getNumberOfItems(), working.getNumberOfItems());
        QCOMPARE(stored.hasDiscount(), taken);
        QCOMPARE(stored.getDiscountId(), taken ? discountId : 0u);
        // Brings the amounts in line with the copied lines before they are compared. If the
        // discount was taken, the order must cost what the working copy costs; if not, the full
        // amount, for three teas 3.00.
        stored.recalculateAmounts();
        QCOMPARE(stored.getAmount(), taken ? working.getAmount() : stored.getAmountBeforeDiscount());
    }

    // A working copy without discount gives nothing to take, and the call must report that and
    // leave the stored order's own discount in place rather than clear it.
    void nothingIsTakenFromAnOrderWithoutDiscount()
    {
        EngineShop shop;
        QVERIFY(shop.isComplete());
        Order working(7, shop.campaign.get());
        working.addItem(shop.tea, 1);
        Order stored(8, shop.campaign.get());
        stored.addItem(shop.tea, 1);
        QVERIFY(stored.addDiscount(shop.house));
        QVERIFY(!stored.takeWholeOrderDiscount(working));
        QCOMPARE(stored.getDiscountId(), shop.house->getId());
    }

private:
    // An order whose cached amount is stale (a line changed in place): the engine tests
    // and lowers the amount the lines hold now.
    template <class AnyOrder> void currentLines()
    {
        EngineShop shop;
        // The minimum of 5.00 lies between the old amount of 1.00 and the new one of 5.00, so the
        // condition holds only if the engine reads the lines afresh.
        Discount *discount = withCondition(wholeOff(shop, 10), Amount(5), Amount(0));
        QVERIFY(discount);
        AnyOrder order(7, shop.campaign.get());
        order.addItem(shop.tea, 1);
        QCOMPARE(order.getAmount(), Amount(1.00));
        // Changes the line directly and not through the order, so the order does not learn of it.
        // The next check makes sure that its amount really is still the old 1.00; otherwise the
        // test would prove nothing.
        order.itemAt(0)->setQuantity(Quantity(5));
        QCOMPARE(order.getAmountBeforeDiscount(), Amount(1.00));
        // Here the discount is given by its id instead of by pointer, and without a password.
        QVERIFY(order.addDiscount(discount->getId()));
        QCOMPARE(order.getAmount(), Amount(4.50));
        QCOMPARE(order.getAmountBeforeDiscount(), Amount(5.00));
        // The discount amount is negative, so that it adds up with the amount before: 5.00 +
        // (-0.50) = 4.50.
        QCOMPARE(order.getDiscountAmount(), Amount(-0.50));
    }
};

KELVOR_TEST(TestDiscountEngine)

} // namespace DiscountEngineTests
#include "tst_discountengine.moc"
