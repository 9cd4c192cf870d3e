/*
 * Checks how the conditions, actions and triggers of a discount are read, written, set and
 * computed. The record tests run hex literals through readPart, which sets the data version before
 * streaming, since that version picks the layout. They then compare the getters with the expected
 * values and, where nothing was missing from the old layout, the rewritten bytes with the current
 * literal. The other tests build parts directly against the campaign of a fresh OrderShop and
 * check setters, clones and prices. Parts store ids, so a campaign has to be set before a getter
 * can return the catalogue object.
 */
#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QTest>
#include <memory>

namespace DiscountPartsTests {

using namespace KELVOR;
using KelvorTest::hex;
using KelvorTest::OrderShop;
using KelvorTest::streamRecord;

namespace {

// The versions at which the records of the parts change layout, and those around them.
const QList<qint32> Versions = {236, 239, 240, 262, 263, 266, 267, 268, 269};

// A zero amount: its count and the null text after it.
#define ZERO_AMOUNT "0000000000000000 ffffffff"

// A PLU condition of PLU 100 between 2 and 5 units.
const char *const ConditionNow = "00000001 00000064 " ZERO_AMOUNT ZERO_AMOUNT
                                 "0000000000004e20 000000000000c350";
// Below version 267 the two bounds are 32-bit counts of whole units. From 267 on they are 64-bit
// counts of ten-thousandths, so 2 units is 00000002 here and 4e20, which is 20000, in the current
// layout.
const char *const ConditionBefore267 = "00000001 00000064 " ZERO_AMOUNT ZERO_AMOUNT
                                       "00000002 00000005";

// A 12.5 % action on PLU 100, PLU category 3, product 4, product category 5, service 6.
const char *const ActionNow = "00000000 00000064 00000003 41480000 " ZERO_AMOUNT ZERO_AMOUNT
                              "00000004 00000005 00000006";
// From 240 to 266 the record ends after the two amounts, without the product, product category and
// service ids.
const char *const ActionBefore267 = "00000000 00000064 00000003 41480000 " ZERO_AMOUNT ZERO_AMOUNT;
// Below 240 the PLU category is missing too, so the percentage follows the PLU id directly. Read
// with the wrong version, every field after the PLU id would shift by four bytes.
const char *const ActionBefore240 = "00000000 00000064 41480000 " ZERO_AMOUNT ZERO_AMOUNT;

// Two of PLU 100 at 50 %, product 7 and service 8 stored beside it.
const char *const TriggerNow = "00000064 0000000000004e20 01 42480000 " ZERO_AMOUNT ZERO_AMOUNT
                               "00000000 00000007 00000008";
// Differs from the current layout in two places: the quantity is a 32-bit count of whole units,
// and the record stops before the product and service ids.
const char *const TriggerBefore267 = "00000064 00000002 01 42480000 " ZERO_AMOUNT ZERO_AMOUNT
                                     "00000000";

// Reads one part from a complete record and reports how the stream ended. A record with bytes left
// over counts as corrupt, which catches a layout that reads too few fields even though each single
// read succeeded.
template <class Part> QDataStream::Status readPart(const QByteArray &p_bytes, qint32 p_version, Part &p_part)
{
    // The records carry no version of their own, so both the stream format and the part's data
    // version must be set before the read.
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    p_part.setDataVersion(p_version);
    in >> p_part;
    // This test comes before the status, so leftover bytes hide any other error. A record cut in
    // the middle of a field still reports ReadPastEnd, because the failed read uses up the
    // remaining bytes.
    if (!in.atEnd())
        return QDataStream::ReadCorruptData;
    return in.status();
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. Q_OBJECT in a .cpp file needs the .moc include at the end.
class TestDiscountParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conditionRecords_data()
    {
        // One row for each version. 266 and 267 lie on either side of the layout change, so a
        // comparison that is off by one fails in one of them.
        QTest::addColumn<qint32>("version");
        QTest::addColumn<QByteArray>("bytes");
        for (const qint32 version : Versions)
            QTest::addRow("%d", version) << version << hex(version < 267 ? ConditionBefore267 : ConditionNow);
    }

    void conditionRecords()
    {
        QFETCH(qint32, version);
        QFETCH(QByteArray, bytes);
        OrderShop shop;
        DiscountCondition condition;
        QVERIFY(!condition.isValid());
        // A fresh condition starts at 236, so a caller that forgets setDataVersion would read a
        // current record with the old layout.
        QCOMPARE(condition.getDataVersion(), 236);
        QCOMPARE(readPart(bytes, version, condition), QDataStream::Ok);
        // The record holds just the id 100. getPLU can return the shop's coffee once the campaign
        // is there to look it up.
        condition.setCampaign(shop.campaign.get());
        QVERIFY(condition.isValid());
        QCOMPARE(condition.getType(), DiscountConditionType::RequiredPLU);
        QCOMPARE(condition.getPLU(), shop.coffee);
        QCOMPARE(condition.getMinQuantity(), Quantity(2));
        QCOMPARE(condition.getMaxQuantity(), Quantity(5));
        // Written again, the record takes the current layout.
        QCOMPARE(streamRecord(condition).toHex(' '), hex(ConditionNow).toHex(' '));
    }

    void actionRecords_data()
    {
        QTest::addColumn<qint32>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("pluCategory");
        QTest::addColumn<uint>("product");
        // The conditional picks the oldest layout that fits: 236 and 239 take the first literal,
        // 240 to 266 the second, and 267 onwards the current one.
        for (const qint32 version : Versions) {
            const char *bytes = version < 240 ? ActionBefore240 : version < 267 ? ActionBefore267 : ActionNow;
            // Ids without a field in the older layout are expected as 0. Version 239 thus expects
            // category 0 and product 0, 240 expects 3 and 0, and 267 expects 3 and 4.
            QTest::addRow("%d", version) << version << hex(bytes) << (version < 240 ? 0u : 3u)
                                         << (version < 267 ? 0u : 4u);
        }
    }

    void actionRecords()
    {
        QFETCH(qint32, version);
        QFETCH(QByteArray, bytes);
        QFETCH(uint, pluCategory);
        QFETCH(uint, product);
        DiscountAction action;
        QCOMPARE(action.getDataVersion(), 236);
        QCOMPARE(readPart(bytes, version, action), QDataStream::Ok);
        QVERIFY(action.isValid());
        QCOMPARE(action.getDiscountType(), DiscountType::Percentage);
        QCOMPARE(action.getPercentage(), 12.5f);
        QCOMPARE(action.getPLUId(), 100u);
        QCOMPARE(action.getPLUCatId(), pluCategory);
        QCOMPARE(action.getProductId(), product);
        QCOMPARE(action.getProductCatId(), product ? 5u : 0u);
        QCOMPARE(action.getServiceId(), product ? 6u : 0u);
        // Older records lack the last three ids, so writing them again gives zeros there and
        // cannot match the current literal. Conditions lose nothing between layouts and are
        // compared at every version.
        if (version >= 267)
            QCOMPARE(streamRecord(action).toHex(' '), hex(ActionNow).toHex(' '));
    }

    void triggerRecords_data()
    {
        QTest::addColumn<qint32>("version");
        QTest::addColumn<QByteArray>("bytes");
        for (const qint32 version : Versions)
            QTest::addRow("%d", version) << version << hex(version < 267 ? TriggerBefore267 : TriggerNow);
    }

    void triggerRecords()
    {
        QFETCH(qint32, version);
        QFETCH(QByteArray, bytes);
        OrderShop shop;
        DiscountTrigger trigger;
        QCOMPARE(readPart(bytes, version, trigger), QDataStream::Ok);
        // The price comes from the campaign's PLU, so the campaign must be set before the amount
        // is asked for.
        trigger.setCampaign(shop.campaign.get());
        QCOMPARE(trigger.getPLU(), shop.coffee);
        QCOMPARE(trigger.getQuantity(), Quantity(2));
        QVERIFY(trigger.hasDiscount());
        QCOMPARE(trigger.getPercentage(), 50.0f);
        QCOMPARE(trigger.getProductId(), version < 267 ? 0u : 7u);
        QCOMPARE(trigger.getServiceId(), version < 267 ? 0u : 8u);
        // Two coffees at 1.25 make 2.50, and 50 % off leaves 1.25.
        QCOMPARE(trigger.getAfterDiscountAmount(), Amount(1.25));
        if (version >= 267)
            QCOMPARE(streamRecord(trigger).toHex(' '), hex(TriggerNow).toHex(' '));
    }

    // A failed read must leave the part as it was, so each part starts with values that differ
    // from the record or are known defaults. Reading straight into the members would break this.
    void recordsCutShortChangeNothing()
    {
        DiscountCondition condition(Amount(1), Amount(2));
        // 30 bytes end inside the second amount: 4 for the type, 4 for the id, 12 for the first
        // amount, 8 for the second count and 2 of its null text.
        QCOMPARE(readPart(hex(ConditionNow).left(30), 269, condition), QDataStream::ReadPastEnd);
        QCOMPARE(condition.getType(), DiscountConditionType::RequiredAmount);
        QCOMPARE(condition.getMaxAmount(), Amount(2));
        DiscountAction action(DiscountType::FixedRebate);
        // 48 bytes cut off exactly the service id, the last field. Type and PLU id were already
        // read by then and still must not show.
        QCOMPARE(readPart(hex(ActionNow).left(48), 269, action), QDataStream::ReadPastEnd);
        QCOMPARE(action.getDiscountType(), DiscountType::FixedRebate);
        QCOMPARE(action.getPLUId(), 0u);
        DiscountTrigger trigger;
        // 20 bytes end three bytes into the first amount, after the PLU id, quantity, flag byte
        // and percentage.
        QCOMPARE(readPart(hex(TriggerNow).left(20), 269, trigger), QDataStream::ReadPastEnd);
        QCOMPARE(trigger.getPLUId(), 0u);
    }

    void conditionRecordsKeepTheSubjectOfTheirTypeOnly()
    {
        // An amount condition with a PLU id in its subject field, as an old editor wrote it.
        DiscountCondition condition;
        QCOMPARE(readPart(hex("00000000 00000064 0000000000002710 ffffffff" ZERO_AMOUNT
                              "0000000000000000 0000000000000000"),
                          269, condition),
                 QDataStream::Ok);
        // The id 100 in the record is dropped because an amount condition has no subject. The
        // minimum of 2710 hex, 10000 ten-thousandths, is kept as 1.
        QCOMPARE(condition.getPLUId(), 0u);
        QCOMPARE(condition.getMinAmount(), Amount(1));
        // Bytes 4 to 7 hold the subject id, right after the four-byte type. They must be zero when
        // written again, so the stray id does not survive a save.
        QCOMPARE(streamRecord(condition).mid(4, 4), hex("00000000"));
    }

    void quantitySetters_data()
    {
        // The minimum column is what remains of 2.6 after the setter: 3.0 for types that count
        // whole units, 2.6 for types that take fractions, and 0 where the quantity is refused.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<double>("minimum");
        QTest::newRow("PLU rounds to whole units") << int(DiscountConditionType::RequiredPLU) << true << 3.0;
        QTest::newRow("any PLU keeps the quantity") << int(DiscountConditionType::RequiredAnyPLU) << true << 2.6;
        QTest::newRow("PLU category rounds") << int(DiscountConditionType::RequiredPLUCategory) << true << 3.0;
        QTest::newRow("product keeps the quantity") << int(DiscountConditionType::RequiredProduct) << true << 2.6;
        QTest::newRow("product category keeps it") << int(DiscountConditionType::RequiredProductCategory) << true << 2.6;
        QTest::newRow("service rounds") << int(DiscountConditionType::RequiredService) << true << 3.0;
        QTest::newRow("amount refuses a quantity") << int(DiscountConditionType::RequiredAmount) << false << 0.0;
    }

    void quantitySetters()
    {
        QFETCH(int, type);
        QFETCH(bool, stored);
        QFETCH(double, minimum);
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        std::unique_ptr<DiscountCondition> condition;
        // Each type has its own constructor, and all start with bounds 1 and 9 so that a setter's
        // effect is visible. A new row needs a case here, or the pointer stays null.
        switch (DiscountConditionType(type)) {
        case DiscountConditionType::RequiredAmount: condition = std::make_unique<DiscountCondition>(Amount(1), Amount(9)); break;
        case DiscountConditionType::RequiredPLU: condition = std::make_unique<DiscountCondition>(shop.coffee, 1, 9, campaign); break;
        case DiscountConditionType::RequiredAnyPLU: condition = std::make_unique<DiscountCondition>(Quantity(1), Quantity(9)); break;
        case DiscountConditionType::RequiredPLUCategory: condition = std::make_unique<DiscountCondition>(shop.drinks, 1, 9, campaign); break;
        case DiscountConditionType::RequiredProduct: condition = std::make_unique<DiscountCondition>(shop.flour, Quantity(1), Quantity(9), campaign); break;
        case DiscountConditionType::RequiredProductCategory: condition = std::make_unique<DiscountCondition>(shop.groceries, Quantity(1), Quantity(9), campaign); break;
        case DiscountConditionType::RequiredService: condition = std::make_unique<DiscountCondition>(shop.setup, 1, 9, campaign); break;
        }
        QVERIFY(condition->isValid());
        QCOMPARE(int(condition->getType()), type);
        QCOMPARE(condition->setMinQuantity(Quantity(2.6)), stored);
        QCOMPARE(condition->setMaxQuantity(Quantity(7.5)), stored);
        QCOMPARE(condition->getMinQuantity(), Quantity(minimum));
        // The expected maximum follows from the minimum: a type that kept 2.6 also keeps 7.5,
        // while a type that rounded to 3 rounds 7.5 to 8. Both sides of the comparison come from
        // the same literal, so testing doubles for equality works.
        QCOMPARE(condition->getMaxQuantity(), stored ? Quantity(minimum == 2.6 ? 7.5 : 8.0) : Quantity(0));
        // Amount bounds belong to amount conditions alone.
        const bool amountCondition = !stored;
        QCOMPARE(condition->setMaxAmount(Amount(5)), amountCondition);
        QCOMPARE(condition->getMaxAmount(), amountCondition ? Amount(5) : Amount(0));
        // Changing the maximum leaves the minimum at the 1 given to the constructor. For the other
        // types the amount getters return 0.
        QCOMPARE(condition->getMinAmount(), amountCondition ? Amount(1) : Amount(0));
    }

    void conditionSubjects()
    {
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        // Each subject getter answers for its own type and returns null for the rest, so callers
        // can probe them in turn.
        const DiscountCondition category(shop.drinks, 1, 0, campaign);
        QCOMPARE(category.getPLUCat(), shop.drinks);
        QVERIFY(!category.getPLU());
        QVERIFY(!category.getProduct());
        const DiscountCondition service(shop.setup, 1, 0, campaign);
        QCOMPARE(service.getService(), shop.setup);
        QCOMPARE(service.getServiceId(), shop.setup->getId());

        // A condition with a subject is invalid without a campaign or with a null subject. Amount
        // and any-PLU conditions have no subject and are valid without a campaign, even with a
        // maximum of 0 below the minimum. The cast selects the product constructor.
        QVERIFY(!DiscountCondition(shop.coffee, 1, 0, nullptr).isValid());
        QVERIFY(!DiscountCondition(static_cast<const Product *>(nullptr), Quantity(1), Quantity(0), campaign).isValid());
        QVERIFY(DiscountCondition(Amount(1), Amount(0)).isValid());
        QVERIFY(DiscountCondition(Quantity(1), Quantity(0)).isValid());

        // 250 differs from the initial 236, so the check on the copy fails if clone leaves the
        // data version behind.
        DiscountCondition product(shop.flour, Quantity(1.5), Quantity(0), campaign);
        product.setDataVersion(250);
        const auto copy = product.clone();
        QCOMPARE(copy->getCampaign(), campaign);
        QCOMPARE(copy->getDataVersion(), 250);
        QVERIFY(copy->isValid());
        QCOMPARE(copy->getProduct(), shop.flour);
        QCOMPARE(copy->getMinQuantity(), Quantity(1.5));
    }

    void actionArithmetic_data()
    {
        QTest::addColumn<int>("type");
        // Values must not be 0, because the test tells a stored value from a refused one by
        // comparing the getter with 0.
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("reduced");
        QTest::newRow("12.5 % of 10.00") << int(DiscountType::Percentage) << 12.5 << 10.0 << 8.75;
        // Results are cut to four decimals at the very end. Cutting the reduction first would turn
        // 2.49875 into 2.4987 and leave 17.4913.
        QTest::newRow("12.5 % of 19.99 leaves 17.49125, cut once") << int(DiscountType::Percentage) << 12.5 << 19.99 << 17.4912;
        // Percentages of three decimals as typed, against exact arithmetic: p × (100 − r) ÷ 100.
        QTest::newRow("12.345 % off 100.00 leaves 87.655, not 87.65")
            << int(DiscountType::Percentage) << 12.345 << 100.0 << 87.655;
        // Rounding the percentage to two decimals, 7.78, would give 9.2220.
        QTest::newRow("7.777 % off 10.00 leaves 9.2223, not 9.2220")
            << int(DiscountType::Percentage) << 7.777 << 10.0 << 9.2223;
        QTest::newRow("7.777 % off 19.99 leaves 18.4353777, cut to 18.4353")
            << int(DiscountType::Percentage) << 7.777 << 19.99 << 18.4353;
        QTest::newRow("33.333 % off 0.07 leaves 0.0466669, cut to 0.0466")
            << int(DiscountType::Percentage) << 33.333 << 0.07 << 0.0466;
        QTest::newRow("12.345 % off a return of -100.00 leaves -87.655")
            << int(DiscountType::Percentage) << 12.345 << -100.0 << -87.655;
        QTest::newRow("100 % leaves nothing") << int(DiscountType::Percentage) << 100.0 << 19.99 << 0.0;
        // A rebate larger than the price is not stopped at 0: 10 less 12 gives -2.
        QTest::newRow("fixed rebate above the price") << int(DiscountType::FixedRebate) << 12.0 << 10.0 << -2.0;
        QTest::newRow("price override") << int(DiscountType::PriceOverride) << 7.0 << 10.0 << 7.0;
    }

    void actionArithmetic()
    {
        QFETCH(int, type);
        QFETCH(double, value);
        QFETCH(double, price);
        QFETCH(double, reduced);
        DiscountAction action{DiscountType(type)};
        QVERIFY(action.isValid());
        // All three setters are called on every action, and just the one for its type may accept.
        // The percentage passes through a float, which holds 12.345 slightly too high. Plain
        // arithmetic on it would leave 87.65499 and cut to 87.6549, so reduce has to recover the
        // decimal as typed.
        QCOMPARE(action.setPercentage(float(value)), type == int(DiscountType::Percentage));
        QCOMPARE(action.setFixedAmount(Amount(value)), type == int(DiscountType::FixedRebate));
        QCOMPARE(action.setPriceOverride(Amount(value)), type == int(DiscountType::PriceOverride));
        // Comparing with a filled optional also fails when reduce returns no amount at all.
        QCOMPARE(action.reduce(Amount(price)), std::optional<Amount>(Amount(reduced)));
        // Only the value of the action's own type shows.
        QCOMPARE(action.getPercentage() != 0.0f, type == int(DiscountType::Percentage));
        QCOMPARE(action.getFixedAmount() != Amount(0), type == int(DiscountType::FixedRebate));
        QCOMPARE(action.getPriceOverride() != Amount(0), type == int(DiscountType::PriceOverride));
    }

    void actionTargets()
    {
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        // A record may name a PLU and a product: each getter looks at its own id only.
        DiscountAction action;
        QCOMPARE(readPart(hex("00000001 00000064 00000000 00000000 " ZERO_AMOUNT ZERO_AMOUNT
                              "00000064 00000000 00000000"),
                          269, action),
                 QDataStream::Ok);
        action.setCampaign(campaign);
        // Both ids in the record are 100, which is coffee among the PLUs and flour among the
        // products. A lookup in the wrong catalogue would show up here.
        QCOMPARE(action.getPLU(), shop.coffee);
        QCOMPARE(action.getProduct(), shop.flour);
        QVERIFY(!action.getService());

        // The constructors that take a target reject a missing campaign or a null target, whereas
        // an action made from a type alone is valid without either.
        QVERIFY(!DiscountAction(shop.coffee, DiscountType::Percentage, nullptr).isValid());
        QVERIFY(!DiscountAction(static_cast<const Service *>(nullptr), DiscountType::Percentage, campaign).isValid());
        DiscountAction category(shop.groceries, DiscountType::PriceOverride, campaign);
        QVERIFY(category.isValid());
        QVERIFY(category.setPriceOverride(Amount(2)));
        // 240 differs from the initial 236, so the copy has to take the version over from its
        // source.
        category.setDataVersion(240);
        const auto copy = category.clone();
        QCOMPARE(copy->getProductCat(), shop.groceries);
        QCOMPARE(copy->getPriceOverride(), Amount(2));
        QCOMPARE(copy->getDataVersion(), 240);
        QCOMPARE(copy->getCampaign(), campaign);
        QVERIFY(copy->isValid());
    }

    void triggerReductions()
    {
        OrderShop shop;
        DiscountTrigger trigger(shop.coffee, 2, shop.campaign.get());
        QVERIFY(!trigger.hasDiscount());
        QCOMPARE(trigger.getAfterDiscountAmount(), Amount(2.50));
        // A trigger holds one reduction at a time. The later setFixedAmount replaces the 10 %,
        // which then reads as 0, and 2.50 less 2.00 leaves 0.50.
        trigger.setPercentage(10.0f);
        trigger.setFixedAmount(Amount(2.00));
        QVERIFY(trigger.hasDiscount());
        QCOMPARE(trigger.getDiscountType(), DiscountType::FixedRebate);
        QCOMPARE(trigger.getPercentage(), 0.0f);
        QCOMPARE(trigger.getFixedAmount(), Amount(2.00));
        QCOMPARE(trigger.getAfterDiscountAmount(), Amount(0.50));
        // Removing the discount also clears its value, and the full price of 2.50 applies again.
        trigger.removeDiscount();
        QVERIFY(!trigger.hasDiscount());
        QCOMPARE(trigger.getFixedAmount(), Amount(0));
        QCOMPARE(trigger.getAfterDiscountAmount(), Amount(2.50));

        // Without anything to add, the price is 0, or the override.
        DiscountTrigger nothing;
        QCOMPARE(nothing.getAfterDiscountAmount(), Amount(0));
        nothing.setPriceOverride(Amount(5.00));
        QCOMPARE(nothing.getAfterDiscountAmount(), Amount(5.00));

        const DiscountTrigger product(shop.flour, Quantity(0.5), shop.campaign.get());
        QCOMPARE(product.getProduct(), shop.flour);
        QCOMPARE(product.getQuantity(), Quantity(0.5));
        // Products accept fractions of a unit: half a unit of flour at 2.40 costs 1.20.
        QCOMPARE(product.getAfterDiscountAmount(), Amount(1.20));
        // A PLU the campaign no longer holds sells at 0.
        const DiscountTrigger gone(shop.tea, 1, shop.campaign.get());
        // The trigger is built while the campaign still holds the tea. The amount is worked out on
        // each call, so removing the PLU afterwards brings it to 0.
        QVERIFY(shop.campaign->removePLU(shop.tea->getId(), TypeID::ById));
        QCOMPARE(gone.getAfterDiscountAmount(), Amount(0));
    }
};

KELVOR_TEST(TestDiscountParts)

} // namespace DiscountPartsTests
#include "tst_discountparts.moc"
