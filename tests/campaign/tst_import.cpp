#include "campaign/campaign.h"
#include "campaign/modelcontent.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "people/vendor.h"
#include "support/campaigntestaccess.h"
#include "support/databasecampaign.h"
#include "support/ordershop.h"
#include "support/personcategories.h"
#include "support/testregistry.h"

#include <QTest>

namespace ImportCampaignTests {

using namespace KELVOR;
using KelvorTest::OrderShop;

namespace {

/** Gives the shop the discount "Deal" (a condition on coffee, an action on the groceries
 *  category, a trigger on the setup service) and salt the unit "Box" of its own; false
 *  when something was refused. In a database campaign the changes are stored. */
bool placeDeal(OrderShop &p_shop)
{
    Discount *deal = p_shop.campaign->addDiscount(QStringLiteral("Deal"), DiscountApplicationType::ByItem);
    Unit *box = p_shop.campaign->addUnit(QStringLiteral("Box"), QStringLiteral("bx"), UnitType::Each);
    if (!deal || !box)
        return false;
    const DiscountCondition condition(p_shop.coffee, 1, 3, p_shop.campaign.get());
    const DiscountAction action(p_shop.groceries, DiscountType::Percentage, p_shop.campaign.get());
    const DiscountTrigger trigger(p_shop.setup, Quantity(1), p_shop.campaign.get());
    if (!deal->addCondition(&condition) || !deal->addAction(&action) || !deal->addTrigger(&trigger))
        return false;
    p_shop.salt->setUnit(box);
    const bool stored = p_shop.campaign->getStorageFormat() == StorageFormat::LocalFile;
    return stored || (deal->save() && p_shop.salt->save());
}

/** Imports only the discounts of the shop; the target holds the tax "Own" already, so that
 *  no copied object can keep its old id by chance. */
void importDeal(Campaign &p_target, const Campaign &p_shop)
{
    ModelContent content;
    content.discounts = true;
    p_target.importCampaign(content, &p_shop);
}

/** What importing the deal into a campaign holding only the tax "Own" gives. */
void checkImportedDeal(const Campaign &p_target, const Campaign &p_shop)
{
    QCOMPARE(p_target.getNumberOfDiscounts(), 1u);
    QCOMPARE(p_target.getNumberOfPLUs(), 2u);
    QCOMPARE(p_target.getNumberOfProducts(), 2u);
    QCOMPARE(p_target.getNumberOfServices(), 1u);
    QCOMPARE(p_target.getNumberOfTaxes(), 4u);
    QCOMPARE(p_target.getNumberOfProductCats(), 1u);
    QCOMPARE(p_target.getNumberOfPLUCats(), 1u);

    const Discount *copy = p_target.getDiscount(0);
    QCOMPARE(copy->getName(), QStringLiteral("Deal"));
    QCOMPARE(copy->getCondition(0)->getPLU(), p_target.getPLU(0));
    QCOMPARE(copy->getCondition(0)->getPLU()->getName(), QStringLiteral("Coffee"));
    QCOMPARE(copy->getAction(0)->getProductCat(), p_target.getProductCat(0));
    QCOMPARE(copy->getTrigger(0)->getService(), p_target.getService(0));
    QCOMPARE(copy->getTrigger(0)->getCampaign(), &p_target);

    // The imported taxes take the ids after the target's own one; references follow.
    const PLU *coffee = p_target.getPLU(0);
    QCOMPARE(p_target.getTax(0)->getName(), QStringLiteral("Own"));
    QCOMPARE(coffee->getTaxIds(), (QList<uint>{p_target.getTax(1)->getId(), p_target.getTax(2)->getId()}));
    QCOMPARE(p_target.getTax(1)->getName(), QStringLiteral("VAT"));
    QCOMPARE(p_target.getTax(1)->getId(), p_target.getTax(0)->getId() + 1);
    const Product *flour = p_target.getProduct(0);
    QCOMPARE(coffee->getItem(0)->getProductId(), flour->getId());
    QCOMPARE(flour->getIdUnit(), p_shop.getProduct(0)->getIdUnit()); // a default unit keeps its id
    QCOMPARE(flour->getTaxIds(), (QList<uint>{p_target.getTax(2)->getId()}));
    QCOMPARE(flour->getCategory(), p_target.getProductCat(0));
    QCOMPARE(p_target.getProduct(1)->getUnit()->getName(), QStringLiteral("Box"));
    QCOMPARE(p_target.getService(0)->getTaxIds(), (QList<uint>{p_target.getTax(2)->getId()}));
}

} // namespace

/** Imports from the shop of OrderShop into a new file campaign. */
class TestImportCampaign : public QObject
{
    Q_OBJECT

private slots:
    void discountsPullInWhatTheyName()
    {
        OrderShop shop;
        QVERIFY(shop.isComplete());
        QVERIFY(placeDeal(shop));

        auto target = KelvorTest::fileCampaign();
        QVERIFY(target->addTax(QStringLiteral("Own"), 3.0f, false));
        importDeal(*target, *shop.campaign);
        checkImportedDeal(*target, *shop.campaign);
        QCOMPARE(target->getNumberOfCustomers(), 0u);
        QCOMPARE(target->getNumberOfOrders(), 0u);
    }

    void peopleAndParents()
    {
        OrderShop shop;
        QVERIFY(shop.isComplete());
        auto *child = static_cast<CustomerCat *>(KelvorTest::placeCategory(
            *shop.campaign, ObjectType::CustomerCat, 5, QStringLiteral("Juniors")));
        QVERIFY(child && child->setParentCat(shop.campaign->getCustomerCat(1, TypeID::ById)));
        shop.bob->setCategory(5);

        auto target = KelvorTest::peopleCampaign(); // categories of id 1 already there
        ModelContent content;
        content.customers = content.vendors = true;
        target->importCampaign(content, shop.campaign.get());

        QCOMPARE(target->getNumberOfCustomerCats(), 3u);
        const CustomerCat *members = target->getCustomerCat(1);
        const CustomerCat *juniors = target->getCustomerCat(2);
        QCOMPARE(members->getParentId(), 0u);
        QCOMPARE(juniors->getParentId(), members->getId());
        QCOMPARE(target->getNumberOfCustomers(), 2u);
        QCOMPARE(target->getCustomer(1)->getCategory(), juniors);
        QCOMPARE(target->getNumberOfVendors(), 2u);
        const Vendor *victor = target->getVendor(0);
        QCOMPARE(victor->getCategory(), target->getVendorCat(1));
        QCOMPARE(victor->getPay()->getVendorId(), qint32(victor->getId()));
        QCOMPARE(victor->getPay()->getCampaign(), target.get());
        QCOMPARE(target->getNumberOfProducts(), 0u);
    }

    void emptySelectionChangesNothing()
    {
        OrderShop shop;
        auto target = KelvorTest::fileCampaign();
        target->resetModifiedState();
        target->importCampaign(ModelContent(), shop.campaign.get());
        QVERIFY(!target->isModified());
        QCOMPARE(target->getNumberOfTaxes(), 0u);
    }
};

/** Imports between campaigns of different storage into a local (SQLite) database campaign,
 *  the source open in the same process: the copies are stored rows, read back the same
 *  after the target is opened again. */
class TestImportIntoDatabase : public QObject
{
    Q_OBJECT

private slots:
    void discountsAndParents_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("from a file campaign") << QStringLiteral("file");
        QTest::newRow("from a MariaDB campaign") << QStringLiteral("mariadb");
    }

    void discountsAndParents()
    {
        QFETCH(QString, source);
        std::unique_ptr<KelvorTest::DatabaseCampaign> sourceDatabase;
        std::unique_ptr<OrderShop> shop;
        if (source == QLatin1String("file")) {
            shop = std::make_unique<OrderShop>();
        } else {
            sourceDatabase = std::make_unique<KelvorTest::DatabaseCampaign>(source);
            QVERIFY2(sourceDatabase->isReady(), qPrintable(sourceDatabase->errorText()));
            shop = std::make_unique<OrderShop>(std::move(sourceDatabase->campaign));
            QVERIFY(KelvorTest::stockShop(*shop));
        }
        QVERIFY(shop->isComplete());
        QVERIFY(placeDeal(*shop));
        auto *juniors = shop->campaign->addCustomerCat(QStringLiteral("Juniors"));
        QVERIFY(juniors && juniors->setParentCat(shop->campaign->getCustomerCat(0)));
        QVERIFY(source == QLatin1String("file") || juniors->save());

        KelvorTest::DatabaseCampaign target(QStringLiteral("sqlite"), QStringLiteral("Target"));
        QVERIFY2(target.isReady(), qPrintable(target.errorText()));
        QVERIFY(target.campaign->addTax(QStringLiteral("Own"), 3.0f, false));
        // Categories of the target's own shift the ids, so the parent must be translated.
        QVERIFY(target.campaign->addCustomerCat(QStringLiteral("Own")));
        importDeal(*target.campaign, *shop->campaign);
        ModelContent people;
        people.customers = true;
        target.campaign->importCampaign(people, shop->campaign.get());

        for (int pass = 0; pass < 2; ++pass) {
            // The second pass reads what the first stored.
            const Campaign *imported = pass == 0 ? target.campaign.get() : target.reopen();
            QVERIFY(imported);
            checkImportedDeal(*imported, *shop->campaign);
            QCOMPARE(imported->getNumberOfCustomerCats(), 3u);
            QCOMPARE(imported->getCustomerCat(2)->getName(), QStringLiteral("Juniors"));
            QCOMPARE(imported->getCustomerCat(2)->getParentId(), imported->getCustomerCat(1)->getId());
            QCOMPARE(imported->getNumberOfCustomers(), shop->campaign->getNumberOfCustomers());
            QCOMPARE(imported->getNumberOfOrders(), 0u);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

KELVOR_TEST(TestImportCampaign)
KELVOR_TEST(TestImportIntoDatabase, mariadb)

} // namespace ImportCampaignTests
#include "tst_import.moc"
