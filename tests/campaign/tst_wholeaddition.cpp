#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/wholeaddition.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/productcat.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "support/reopenablecampaign.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace WholeAdditionTests {

using namespace KELVOR;
using KelvorTest::ReopenableCampaign;

/** A new object made under a whole addition reaches the storage in one change with every
 *  value set before add(): until then the campaign neither holds nor stores it; after, the
 *  campaign opened again holds it with all of them. On every storage. */
class TestWholeAddition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theObjectIsStoredWithEveryValue_data() { ReopenableCampaign::addEngineRows(); }
    void theObjectIsStoredWithEveryValue()
    {
        QFETCH(QString, engine);
        ReopenableCampaign made(engine);
        QVERIFY2(made.errorText().isEmpty(), qPrintable(made.errorText()));
        std::unique_ptr<Campaign> campaign = made.take();
        QVERIFY(campaign);
        // A new campaign has no categories: the objects below are filed in these.
        const ProductCat *grains = campaign->addProductCat(QStringLiteral("Grains"));
        const CustomerCat *regulars = campaign->addCustomerCat(QStringLiteral("Regulars"));
        const PLUCat *bags = campaign->addPLUCat(QStringLiteral("Bags"));
        QVERIFY(grains && regulars && bags);
        const unsigned int regular = regulars->getId();
        Product *flour = campaign->addProduct(QStringLiteral("Flour"), grains->getId(), 0, Amount(0.80), Amount(1.20));
        QVERIFY(flour);
        const quint32 flourId = flour->getId();
        const unsigned int customers = campaign->getNumberOfCustomers();
        const unsigned int plus = campaign->getNumberOfPLUs();
        QSignalSpy added(campaign.get(), &Campaign::objectAdded);

        quint32 customerId = 0;
        quint32 pluId = 0;
        {
            WholeAddition whole(*campaign);
            Customer *customer = campaign->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), regular);
            QVERIFY(customer);
            QCOMPARE(whole.held(), customer);
            // Held, not stored: the campaign shows nothing of it yet, and takes no second.
            QCOMPARE(campaign->getNumberOfCustomers(), customers);
            QVERIFY(!campaign->addCustomer(QStringLiteral("Other"), QStringLiteral("Olga"), regular));
            QVERIFY(added.isEmpty());
            Location contact;
            contact.setAddress(QStringLiteral("1 Mill Lane"));
            contact.setPhone(QStringLiteral("555-0100"));
            customer->setLocation(contact);
            customer->setSpecificID(QStringLiteral("206"));
            QVERIFY(whole.add());
            QVERIFY(!whole.held());
            customerId = customer->getId();
            QCOMPARE(campaign->getCustomer(customerId, TypeID::ById), customer);
        }
        QCOMPARE(added.size(), 1);
        {
            WholeAddition whole(*campaign);
            PLU *plu = campaign->addPLU(QStringLiteral("Flour bag"), bags->getId(), Amount(1.20));
            QVERIFY(plu);
            plu->addItem(flourId, Quantity(2));
            plu->setSpecificID(QStringLiteral("C-1"));
            QVERIFY(whole.add());
            pluId = plu->getId();
        }
        // Gone: the add functions store at once again.
        QVERIFY(campaign->addCustomer(QStringLiteral("Other"), QStringLiteral("Olga"), regular));
        QCOMPARE(campaign->getNumberOfCustomers(), customers + 2);
        QCOMPARE(campaign->getNumberOfPLUs(), plus + 1);

        campaign = made.reopen(std::move(campaign));
        QVERIFY(campaign);
        const Customer *customer = campaign->getCustomer(customerId, TypeID::ById);
        QVERIFY(customer);
        QCOMPARE(customer->getSpecificID(), QStringLiteral("206"));
        QCOMPARE(customer->getLocation()->getAddress(), QStringLiteral("1 Mill Lane"));
        QCOMPARE(customer->getLocation()->getPhone(), QStringLiteral("555-0100"));
        const PLU *plu = campaign->getPLU(pluId, TypeID::ById);
        QVERIFY(plu);
        QCOMPARE(plu->getSpecificID(), QStringLiteral("C-1"));
        QCOMPARE(plu->getNumberOfItems(), 1u);
        QCOMPARE(plu->getItem(0)->getProductId(), flourId);
        QCOMPARE(plu->getItem(0)->getQuantity(), Quantity(2));
    }

    // Left without add(), or refused before, nothing of the object is anywhere.
    void anAdditionNotMadeLeavesNothing()
    {
        std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Shop"), QString()));
        QVERIFY(campaign);
        const CustomerCat *regulars = campaign->addCustomerCat(QStringLiteral("Regulars"));
        QVERIFY(regulars);
        const unsigned int regular = regulars->getId();
        const unsigned int customers = campaign->getNumberOfCustomers();
        {
            WholeAddition whole(*campaign);
            QVERIFY(campaign->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), regular));
        }
        {
            WholeAddition whole(*campaign);
            // A category the campaign lacks: the add function gives nothing to hold.
            QVERIFY(!campaign->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), 999));
            QVERIFY(!whole.add());
        }
        QCOMPARE(campaign->getNumberOfCustomers(), customers);
        QVERIFY(campaign->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), regular));
        QCOMPARE(campaign->getNumberOfCustomers(), customers + 1);
    }
};

KELVOR_TEST(TestWholeAddition, mariadb)

} // namespace WholeAdditionTests
#include "tst_wholeaddition.moc"
