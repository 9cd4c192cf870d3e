/*
 * Checks that a discount, with its actions, conditions, triggers and button, keeps its content
 * when it is inserted, loaded, saved and deleted. Discounts are built in a shop, whose catalogue
 * their parts refer to, and then moved to the campaign of the test database, which must exist by
 * then. Tests judge the outcome by counting rows, reading single columns and comparing the record
 * of a newly loaded discount with the expected one. To change the parts of a loaded discount, a
 * test gives it the shop's campaign and returns it to the database's campaign before saving.
 */
#include "campaign/campaign.h"
#include "campaign/utilities.h"
#include "catalogue/plu.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/discount.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/refusedoperation.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace DiscountSqlTests {

using namespace KELVOR;
using KelvorTest::OrderShop;
using KelvorTest::TestDatabase;
using KelvorTest::rowCount;
using KelvorTest::streamRecord;

namespace {

// The rows of the discounts' five tables, counted together.
struct Rows
{
    // Each count is queried while the object is built, so a Rows() shows the tables as they are at
    // that moment, and two of them compare before with after.
    int discounts = rowCount(QStringLiteral("TDiscount"));
    int actions = rowCount(QStringLiteral("TDiscountAction"));
    int conditions = rowCount(QStringLiteral("TDiscountCondition"));
    int triggers = rowCount(QStringLiteral("TDiscountTrigger"));
    int buttons = rowCount(QStringLiteral("TPOSButtonContent"));

    bool operator==(const Rows &p_other) const
    {
        return discounts == p_other.discounts && actions == p_other.actions
            && conditions == p_other.conditions && triggers == p_other.triggers
            && buttons == p_other.buttons;
    }
};

// Gives QCOMPARE a readable text for a mismatch. The caller frees it with delete[], hence qstrdup.
char *toString(const Rows &p_rows)
{
    return qstrdup(QStringLiteral("TDiscount %1, TDiscountAction %2, TDiscountCondition %3, "
                                  "TDiscountTrigger %4, TPOSButtonContent %5")
                       .arg(p_rows.discounts)
                       .arg(p_rows.actions)
                       .arg(p_rows.conditions)
                       .arg(p_rows.triggers)
                       .arg(p_rows.buttons)
                       .toUtf8()
                       .constData());
}

/* A by-item discount of the shop with every kind of part, made in the shop (whose
 * catalogue its parts need) and then given the test database's campaign: two actions
 * (10 % of a coffee, a price override of the products of the groceries), three conditions
 * (an amount, flour, the drinks), two triggers (a tea at 0.10, half a kilogram of flour),
 * a password, an expiration date and a button of its own. "Plain" has none of these. */
std::unique_ptr<Discount> makeDiscount(const OrderShop &p_shop, bool p_plain, unsigned int p_id = 12)
{
    Campaign *shop = p_shop.campaign.get();
    auto discount = std::make_unique<Discount>(p_id, QStringLiteral("Ten"),
                                               p_plain ? DiscountApplicationType::WholeOrder
                                                       : DiscountApplicationType::ByItem,
                                               shop, QStringLiteral("O'Brien's \"deal\""));
    if (!p_plain) {
        discount->setPassword(QStringLiteral("Secret"));
        discount->setExpirationDate(QDate(2030, 1, 31));
        discount->setSpecificID(QStringLiteral("X-7"));
        discount->setStatus(false);
        // The button is changed in a local object, so it has to be handed back with setPOSButton
        // to take effect.
        POSButtonContent button = discount->getPOSButton();
        button.textLine2 = QStringLiteral("ten off");
        discount->setPOSButton(button);
        DiscountAction coffee(p_shop.coffee, DiscountType::Percentage, shop);
        coffee.setPercentage(10.0f);
        DiscountAction groceries(p_shop.groceries, DiscountType::PriceOverride, shop);
        groceries.setPriceOverride(Amount(0.9999));
        // An amount names nothing from the catalogue, so unlike the two conditions below it is
        // made without a campaign.
        const DiscountCondition amount(Amount(2.5), Amount(100));
        const DiscountCondition flour(p_shop.flour, Quantity(1.2345), Quantity(0), shop);
        const DiscountCondition drinks(p_shop.drinks, 2, 4, shop);
        DiscountTrigger tea(p_shop.tea, 1, shop);
        tea.setPriceOverride(Amount(0.10));
        const DiscountTrigger halfFlour(p_shop.flour, Quantity(0.5), shop);
        // The order of adding fixes the indexes the tests use later: action 1 is the groceries,
        // condition 2 the drinks, trigger 0 the tea and trigger 1 the flour. The chain stops at
        // the first part that is refused, and the caller gets null.
        if (!(discount->addAction(&coffee) && discount->addAction(&groceries)
              && discount->addCondition(&amount) && discount->addCondition(&flour)
              && discount->addCondition(&drinks) && discount->addTrigger(&tea)
              && discount->addTrigger(&halfFlour)))
            return nullptr;
    } else {
        // A discount without catalogue parts still gets one action, and this one names no product,
        // so it needs no campaign.
        const DiscountAction everything(DiscountType::FixedRebate);
        if (!discount->addAction(&everything))
            return nullptr;
    }
    discount->setCampaign(KelvorTest::currentCampaign());
    return discount;
}

std::unique_ptr<Discount> loaded(uint p_id)
{
    auto discount = std::make_unique<Discount>();
    discount->setCampaign(KelvorTest::currentCampaign());
    // The move is needed because a local variable inside a conditional expression is not moved by
    // itself, and a unique_ptr cannot be copied. A failed load gives null.
    return discount->loadFromDatabase(p_id) ? std::move(discount) : nullptr;
}

// A failed QCOMPARE returns from this function only: the test is marked as failed, but the caller
// goes on with its next line. As a plain function it can also be handed to checkRefusedOperation.
void verifySame(const Discount &p_actual, const Discount &p_expected)
{
    QCOMPARE(streamRecord(p_actual).toHex(' '), streamRecord(p_expected).toHex(' '));
}

QVariant discountColumn(const QString &p_column, uint p_id)
{
    return KelvorTest::column(QStringLiteral("TDiscount"), p_column, p_id);
}

} // namespace

class TestDiscountSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRoundTrip_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("plain");
        // The three numbers are the rows expected in the list tables, equal to the parts
        // makeDiscount adds: 2, 3 and 2 for the full discount, 1, 0 and 0 for the plain one.
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("conditions");
        QTest::addColumn<int>("triggers");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "every kind of part, a password and an expiration date")
                << false << 2 << 3 << 2;
            TestDatabase::newRow(engine, "one action, no password, never expires") << true << 1 << 0 << 0;
        }
    }

    // Compares the loaded discount with the inserted one, then checks apart what lies outside that
    // comparison: the stored password and date, the button's row id, and the catalogue objects the
    // parts refer to.
    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(bool, plain);
        QFETCH(int, actions);
        QFETCH(int, conditions);
        QFETCH(int, triggers);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto discount = makeDiscount(shop, plain);
        QVERIFY(discount);
        // Taken before the insert, since the button table may already hold rows; the discount must
        // add exactly one to them.
        const int buttons = rowCount(QStringLiteral("TPOSButtonContent"));

        QVERIFY(discount->insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TDiscount")), 1);
        QCOMPARE(rowCount(QStringLiteral("TDiscountAction")), actions);
        QCOMPARE(rowCount(QStringLiteral("TDiscountCondition")), conditions);
        QCOMPARE(rowCount(QStringLiteral("TDiscountTrigger")), triggers);
        QCOMPARE(rowCount(QStringLiteral("TPOSButtonContent")), buttons + 1);
        QVERIFY(discount->getPOSButtonContentRowId() != 0);
        // The database holds the password's digest, and no date for a discount that never
        // expires.
        QCOMPARE(discountColumn(QStringLiteral("Password"), 12).toString(),
                 plain ? QString() : hashMD5(QStringLiteral("Secret")));
        QCOMPARE(discountColumn(QStringLiteral("ExpirationDate"), 12).isNull(), plain);

        const auto back = loaded(12);
        QVERIFY(back);
        verifySame(*back, *discount);
        QCOMPARE(back->getPOSButtonContentRowId(), discount->getPOSButtonContentRowId());
        for (uint i = 0; i < back->getNumberOfConditions(); ++i)
            QCOMPARE(back->getCondition(i)->getCampaign(), database->campaign());
        // Given the shop, the parts find what they name again.
        back->setCampaign(shop.campaign.get());
        // The plain discount has a single action and no conditions or triggers, so these indexes
        // exist only in the full one.
        if (!plain) {
            QCOMPARE(back->getAction(1)->getProductCat(), shop.groceries);
            QCOMPARE(back->getCondition(2)->getPLUCat(), shop.drinks);
            QCOMPARE(back->getTrigger(1)->getProduct(), shop.flour);
            QCOMPARE(back->getTrigger(0)->getAfterDiscountAmount(), Amount(0.10));
        }

        // A second discount with the same id is refused and leaves no row behind.
        QVERIFY(!makeDiscount(shop, plain)->insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TDiscount")), 1);
        QCOMPARE(rowCount(QStringLiteral("TDiscountAction")), actions);
        // The button of the refused discount must not stay behind either, or the count would be
        // buttons + 2.
        QCOMPARE(rowCount(QStringLiteral("TPOSButtonContent")), buttons + 1);
    }

    void saveReplacesTheLists_data() { TestDatabase::addEngineRows(); }
    // Shortens two lists and extends the third, so that save has to drop old rows as well as write
    // new ones. A second discount in the same tables shows that only the rows of the saved one are
    // touched.
    void saveReplacesTheLists()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto stored = makeDiscount(shop, false);
        QVERIFY(stored->insertIntoDatabase());
        const auto other = makeDiscount(shop, true, 13);
        QVERIFY(other->insertIntoDatabase());

        auto discount = loaded(12);
        QVERIFY(discount);
        // The new action names a service of the shop, so the changes are made under the shop's
        // campaign. The way back to the database's campaign below is required, because save writes
        // no rows under the shop's.
        discount->setCampaign(shop.campaign.get());
        QVERIFY(discount->removeCondition(0));
        QVERIFY(discount->removeTrigger(1));
        const DiscountAction service(shop.setup, DiscountType::FixedRebate, shop.campaign.get());
        QVERIFY(discount->addAction(&service));
        discount->removePassword();
        discount->setExpirationDate(QDate());
        discount->setName(QStringLiteral("Changed"));
        discount->setCampaign(database->campaign());
        // Created after the inserts and changes, so that only the signal sent by save is counted.
        QSignalSpy modified(database->campaign(), &Campaign::objectModified);
        QVERIFY(discount->save());
        QCOMPARE(modified.count(), 1);
        // Two actions were stored and one was added, which makes three, and the plain discount
        // owns one more. Conditions go from 3 to 2 and triggers from 2 to 1, as the plain discount
        // has none.
        QCOMPARE(rowCount(QStringLiteral("TDiscountAction")), 3 + 1);
        QCOMPARE(rowCount(QStringLiteral("TDiscountCondition")), 2);
        QCOMPARE(rowCount(QStringLiteral("TDiscountTrigger")), 1);
        QVERIFY(discountColumn(QStringLiteral("ExpirationDate"), 12).isNull());

        const auto back = loaded(12);
        QVERIFY(back);
        verifySame(*back, *discount);
        // The added action comes after the two stored ones, so finding it at index 2 shows that
        // the order was kept.
        QCOMPARE(back->getAction(2)->getServiceId(), shop.setup->getId());
        const auto untouched = loaded(13);
        QVERIFY(untouched);
        verifySame(*untouched, *other);
    }

    void failureLeavesTheDatabaseAsItWas_data()
    {
        TestDatabase::addEngineColumn();
        // An operation, the SQL statement to refuse and the table where that happens. The cases
        // cover early steps and late ones, where rows written or deleted before the refusal have
        // to be restored.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("table");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "insert: the button row refused, no discount row")
                << "insert" << "INSERT" << "TPOSButtonContent";
            TestDatabase::newRow(engine, "insert: a trigger refused after every other row")
                << "insert" << "INSERT" << "TDiscountTrigger";
            TestDatabase::newRow(engine, "save: the discount row refused")
                << "save" << "UPDATE" << "TDiscount";
            TestDatabase::newRow(engine, "save: the old conditions cannot be deleted")
                << "save" << "DELETE" << "TDiscountCondition";
            TestDatabase::newRow(engine, "save: a trigger refused after the old ones went")
                << "save" << "INSERT" << "TDiscountTrigger";
            TestDatabase::newRow(engine, "delete: the discount row refused after its lists went")
                << "delete" << "DELETE" << "TDiscount";
            TestDatabase::newRow(engine, "delete: the button row refused last")
                << "delete" << "DELETE" << "TPOSButtonContent";
        }
    }

    // The shared helper gets the parts that are special to discounts: how to make one, how to
    // change it, how to compare two, and Rows as the type that counts the tables. The factory
    // refers to the shop by reference, so the shop must outlive the call.
    void failureLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, engine);
        QFETCH(QString, operation);
        QFETCH(QString, event);
        QFETCH(QString, table);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        KelvorTest::checkRefusedOperation<Discount, Rows>(
            operation, event, table, [&shop] { return makeDiscount(shop, false, 20); },
            [](Discount &p_discount) {
                // Touches the discount's own row and one of its lists, so a save undone only in
                // part would differ in the record or leave two conditions instead of three.
                p_discount.setName(QStringLiteral("Changed"));
                p_discount.removeCondition(0);
                p_discount.setPassword(QStringLiteral("Other"));
            },
            verifySame);
    }

    void outsideADatabaseCampaignSaveWritesNothing_data() { TestDatabase::addEngineRows(); }
    // Under the shop's campaign save returns false and leaves the database alone, but it still
    // marks that campaign as modified.
    void outsideADatabaseCampaignSaveWritesNothing()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        OrderShop shop;
        const auto discount = makeDiscount(shop, false);
        QVERIFY(discount->insertIntoDatabase());
        discount->setCampaign(shop.campaign.get());
        discount->setName(QStringLiteral("Changed"));
        // Clears a flag that the changes above may have set, so that the check below speaks for
        // save alone.
        shop.campaign->resetModifiedState();
        QVERIFY(!discount->save());
        QVERIFY(shop.campaign->isModified());
        const auto back = loaded(12);
        QVERIFY(back);
        // The name given by makeDiscount is still stored, so the changed one never reached the
        // table.
        QCOMPARE(back->getName(), QStringLiteral("Ten"));
    }
};

KELVOR_TEST(TestDiscountSql, mariadb)

} // namespace DiscountSqlTests
#include "tst_discountsql.moc"
