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
#include "support/ordershop.h"
#include "support/personcategories.h"
#include "support/testregistry.h"

#include <QTest>

using namespace KELVOR;
using KelvorTest::OrderShop;

/** Imports from the shop of OrderShop into a new campaign that already holds a tax, so that
 *  no copied object can keep its old id by chance. */
class TestImportCampaign : public QObject
{
    Q_OBJECT

private slots:
    void discountsPullInWhatTheyName()
    {
        OrderShop shop;
        QVERIFY(shop.isComplete());
        Discount *deal = shop.campaign->addDiscount(QStringLiteral("Deal"), DiscountApplicationType::ByItem);
        QVERIFY(deal);
        const DiscountCondition condition(shop.coffee, 1, 3, shop.campaign.get());
        QVERIFY(deal->addCondition(&condition));
        const DiscountAction action(shop.groceries, DiscountType::Percentage, shop.campaign.get());
        QVERIFY(deal->addAction(&action));
        const DiscountTrigger trigger(shop.setup, Quantity(1), shop.campaign.get());
        QVERIFY(deal->addTrigger(&trigger));
        Unit *box = shop.campaign->addUnit(QStringLiteral("Box"), QStringLiteral("bx"), UnitType::Each);
        QVERIFY(box);
        shop.salt->setUnit(box);

        auto target = KelvorTest::fileCampaign();
        Tax *own = target->addTax(QStringLiteral("Own"), 3.0f, false);
        QVERIFY(own);
        ModelContent content;
        content.discounts = true;
        target->importCampaign(content, shop.campaign.get());

        QCOMPARE(target->getNumberOfDiscounts(), 1u);
        QCOMPARE(target->getNumberOfPLUs(), 2u);
        QCOMPARE(target->getNumberOfProducts(), 2u);
        QCOMPARE(target->getNumberOfServices(), 1u);
        QCOMPARE(target->getNumberOfTaxes(), 4u);
        QCOMPARE(target->getNumberOfProductCats(), 1u);
        QCOMPARE(target->getNumberOfPLUCats(), 1u);
        QCOMPARE(target->getNumberOfCustomers(), 0u);
        QCOMPARE(target->getNumberOfOrders(), 0u);

        const Discount *copy = target->getDiscount(0);
        QCOMPARE(copy->getName(), QStringLiteral("Deal"));
        QCOMPARE(copy->getCondition(0)->getPLU(), target->getPLU(0));
        QCOMPARE(copy->getCondition(0)->getPLU()->getName(), QStringLiteral("Coffee"));
        QCOMPARE(copy->getAction(0)->getProductCat(), target->getProductCat(0));
        QCOMPARE(copy->getTrigger(0)->getService(), target->getService(0));
        QCOMPARE(copy->getTrigger(0)->getCampaign(), target.get());

        // The imported taxes take the ids after the target's own one; references follow.
        const PLU *coffee = target->getPLU(0);
        QCOMPARE(coffee->getTaxIds(), (QList<uint>{target->getTax(1)->getId(), target->getTax(2)->getId()}));
        QCOMPARE(target->getTax(1)->getName(), QStringLiteral("VAT"));
        QCOMPARE(target->getTax(1)->getId(), own->getId() + 1);
        const Product *flour = target->getProduct(0);
        QCOMPARE(coffee->getItem(0)->getProductId(), flour->getId());
        QCOMPARE(flour->getIdUnit(), shop.flour->getIdUnit()); // a default unit keeps its id
        QCOMPARE(flour->getTaxIds(), (QList<uint>{target->getTax(2)->getId()}));
        QCOMPARE(flour->getCategory(), target->getProductCat(0));
        QCOMPARE(target->getProduct(1)->getUnit()->getName(), QStringLiteral("Box"));
        QCOMPARE(target->getService(0)->getTaxIds(), (QList<uint>{target->getTax(2)->getId()}));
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
        QCOMPARE(members->getParentCatId(), 0u);
        QCOMPARE(juniors->getParentCatId(), members->getId());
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

KELVOR_TEST(TestImportCampaign)
#include "tst_import.moc"
