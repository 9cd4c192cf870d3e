#include "support/databasecampaign.h"
#include "support/ordershop.h"
#include "support/testregistry.h"

#include "campaign/storagewatch.h"
#include "catalogue/delivery2.h"
#include "catalogue/deliveryitem.h"
#include "people/supplier.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace StorageWatchTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** An object changed in place the way a window writes into it, and how it reads. */
struct InPlace
{
    std::function<CampaignObject *(OrderShop &)> object;
    std::function<void(CampaignObject &, OrderShop &)> change;
    std::function<QString(const CampaignObject &)> read;
};

} // namespace

} // namespace StorageWatchTests
Q_DECLARE_METATYPE(StorageWatchTests::InPlace)
namespace StorageWatchTests {

/** What a window learns of its writes: whether the campaign's storage refused one since the
 *  watch began, with the storage's text, and the objects it wrote into taken back to what
 *  the storage holds, their figures in the campaign's totals with them. */
class TestStorageWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedChangesAreTakenBack_data();
    void refusedChangesAreTakenBack();
    void aFileCampaignRefusesNothing();
    void everyKeptObjectComesBackAsFirstKept();
};

void TestStorageWatch::refusedChangesAreTakenBack_data()
{
    QTest::addColumn<InPlace>("inPlace");
    QTest::newRow("a customer renamed") << InPlace{
        [](OrderShop &p_shop) { return p_shop.alice; },
        [](CampaignObject &p_object, OrderShop &) { static_cast<Customer &>(p_object).setFirstName(QStringLiteral("Alicia")); },
        [](const CampaignObject &p_object) { return static_cast<const Customer &>(p_object).getFullName(); }};
    QTest::newRow("an order given a line and another customer") << InPlace{
        [](OrderShop &p_shop) -> CampaignObject * {
            Order *order = p_shop.campaign->addOrder(QStringLiteral("Hall"));
            if (!order)
                return nullptr;
            order->setCustomer(p_shop.alice);
            order->setVendor(p_shop.victor);
            order->addItem(p_shop.tea, 2);
            return order->save() ? order : nullptr;
        },
        [](CampaignObject &p_object, OrderShop &p_shop) {
            auto &order = static_cast<Order &>(p_object);
            order.addItem(p_shop.coffee, 1);
            order.setCustomer(p_shop.bob);
        },
        [](const CampaignObject &p_object) {
            const auto &order = static_cast<const Order &>(p_object);
            return QStringLiteral("%1: %2 lines, %3").arg(order.getCustomer()->getFullName()).arg(order.getNumberOfItems()).arg(order.getAmountWithTaxes().toString());
        }};
    // The second series of deliveries lives in database campaigns only.
    QTest::newRow("a delivery of the second series given a line") << InPlace{
        [](OrderShop &p_shop) -> CampaignObject * {
            const Supplier *mills = p_shop.campaign->addSupplier(QStringLiteral("Mills"), Location());
            Delivery2 *delivery = mills ? p_shop.campaign->addDelivery2(mills) : nullptr;
            if (!delivery)
                return nullptr;
            delivery->addItem(p_shop.flour, Quantity(3));
            return delivery->save() ? delivery : nullptr;
        },
        [](CampaignObject &p_object, OrderShop &p_shop) {
            static_cast<Delivery2 &>(p_object).addItem(p_shop.salt, Quantity(5));
        },
        [](const CampaignObject &p_object) {
            return QStringLiteral("%1 lines").arg(static_cast<const Delivery2 &>(p_object).getNumberOfItems());
        }};
}

void TestStorageWatch::refusedChangesAreTakenBack()
{
    QFETCH(InPlace, inPlace);
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    OrderShop shop(std::move(database.campaign));
    QVERIFY(shop.isComplete());
    Campaign &campaign = *shop.campaign;
    CampaignObject *object = inPlace.object(shop);
    QVERIFY(object);
    campaign.recalculateAmounts();
    const QString stored = inPlace.read(*object);
    const Amount sales = campaign.getTotalGrossSales(QDate(), QDate(), true);
    const Amount aliceOwes = shop.alice->getTotalAmount();

    {
        // Writes that go through leave nothing to take back.
        StorageWatch watch(campaign);
        watch.keep(*object);
        QVERIFY(object->save());
        QVERIFY(!watch.refused());
    }

    QVERIFY(campaign.getDatabase()->executeQuery(QStringLiteral("PRAGMA query_only = ON")));
    StorageWatch watch(campaign);
    watch.keep(*object);
    inPlace.change(*object, shop);
    QVERIFY(inPlace.read(*object) != stored);
    QVERIFY(!object->save());
    QVERIFY(watch.refused());
    QVERIFY2(watch.refusal().contains(QStringLiteral("readonly")), qPrintable(watch.refusal()));

    QSignalSpy modified(&campaign, &Campaign::objectModified);
    watch.takeBack();
    QCOMPARE(inPlace.read(*object), stored);
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.first().first().value<ObjectType>(), object->getObjectType());
    QCOMPARE(campaign.getTotalGrossSales(QDate(), QDate(), true), sales);
    QCOMPARE(shop.alice->getTotalAmount(), aliceOwes);

    const quint32 id = object->getId();
    const ObjectType type = object->getObjectType();
    database.campaign = std::move(shop.campaign);
    const Campaign *reopened = database.reopen();
    QVERIFY(reopened);
    QCOMPARE(inPlace.read(*reopened->getObject(type, id, TypeID::ById)), stored);
}

// A file campaign keeps its changes until the file is saved: no change of it is refused.
void TestStorageWatch::aFileCampaignRefusesNothing()
{
    OrderShop shop;
    QVERIFY(shop.isComplete());
    StorageWatch watch(*shop.campaign);
    watch.keep(*shop.alice);
    shop.alice->setFirstName(QStringLiteral("Alicia"));
    shop.alice->save();
    QVERIFY(!watch.refused());
    QCOMPARE(shop.campaign->getRefusedChanges(), quint64(0));
}

// A batch keeps thousands of objects, some of them twice (a window that writes twice into
// one): each comes back in the state it had when first kept, and only the kept ones change.
void TestStorageWatch::everyKeptObjectComesBackAsFirstKept()
{
    OrderShop shop;
    QVERIFY(shop.isComplete());
    Campaign &campaign = *shop.campaign;
    for (int i = 0; i < 5000; ++i)
        QVERIFY(campaign.addCustomer(QStringLiteral("N%1").arg(i), QStringLiteral("First"), 1));
    const unsigned int count = campaign.getNumberOfCustomers();
    StorageWatch watch(campaign);
    // Every customer but the last, each kept, changed, kept again and changed again.
    for (unsigned int i = 0; i + 1 < count; ++i) {
        Customer *customer = campaign.getCustomer(i);
        watch.keep(*customer);
        customer->setFirstName(QStringLiteral("Second"));
        watch.keep(*customer);
        customer->setFirstName(QStringLiteral("Third"));
    }
    campaign.getCustomer(count - 1)->setFirstName(QStringLiteral("Unkept"));
    watch.takeBack();
    QCOMPARE(campaign.getCustomer(0)->getFirstName(), QStringLiteral("Alice"));
    QCOMPARE(campaign.getCustomer(1)->getFirstName(), QStringLiteral("Bob"));
    for (unsigned int i = 2; i + 1 < count; ++i)
        QCOMPARE(campaign.getCustomer(i)->getFirstName(), QStringLiteral("First"));
    QCOMPARE(campaign.getCustomer(count - 1)->getFirstName(), QStringLiteral("Unkept"));
}

KELVOR_TEST(TestStorageWatch)

} // namespace StorageWatchTests
#include "tst_storagewatch.moc"
