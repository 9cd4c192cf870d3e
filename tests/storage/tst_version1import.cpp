/*
 * Imports campaigns of the first program version from INI text and checks the objects that come
 * out. Each import writes its text to a temporary file, opens it with openCampaign_File(), which
 * reports BadFileFormat for such a file, and then calls loadCampaignVersion1() on that same
 * campaign to fill it. The cases cover refused files and their codes, values that contain commas,
 * one complete campaign, and ids that are missing or used twice. No database is involved; the
 * tests share only the temporary directory and the single file name in it.
 */
#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/utilities.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/supplier.h"
#include "people/user.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "support/testregistry.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace Version1ImportTests {

using namespace KELVOR;

namespace {

// A campaign of the program's first version, as its INI file stood on disk: French keys,
// Latin-1 text, values with commas.
const char version1File[] =
    "[main]\n"
    "versionFichier=1.3\n"
    "nomCampagne=Kermesse d'\xe9t\xe9\n"
    "[org]\n"
    "name=Amicale la\xefque\n"
    "adress=\"3, rue des \xc9" "coles\"\n"
    "city=Nantes\n"
    "[C0]\nID=1\nnom=Lef\xe8vre\nprenom=Ir\xe8ne\ncategorie=2\nadresse=12, quai Ferdinand\ntelephone=0240\nemail=i@example.org\n"
    "[C1]\nID=2\nnom=Martin\nprenom=Paul\ncategorie=2\n"
    "[C3]\nID=4\nnom=Never read\n"
    "[V0]\nID=1\nnom=Durand\nprenom=Luc\ncategorie=1\n"
    "[P0]\nID=4\nnom=Cr\xea" "pe\ncategorie=3\nprixBase=1.5\nprixVendu=2.25\ndescription=Sucre, beurre\n"
    "[PC0]\nID=3\nnom=Sucr\xe9\n"
    "[COM0]\nID=1\nnom=x\nidVendeur=1\nidClient=2\n0-idProduit=4\n0-quantite=3\n1-quantite=5\n"
    "[MPAY0]\nID=1\nnom=Esp\xe8" "ces\n"
    "[TAX0]\nID=1\nnom=TVA\ntaux=5.5\ndefault=TRUE\n"
    "[SUPP0]\nID=1\nnom=Moulin\ndescription=Farine\ncity=Rez\n"
    "[PAY0]\nID=1\nnom=x\nclient=2\nmode=1\nmontant=6.75\ncommentaire=ch\xe8que\n"
    "[U0]\nID=1\nnom=admin\npassword=secret\ntype=1\n"
    "[U1]\nID=2\nnom=guest\npassword=\n";

} // namespace

// The file texts are bytes in Latin-1, such as \xe9 for é, while the expected texts are UTF-8
// literals, so each comparison of an accented text also checks the decoding.
class TestVersion1Import : public QObject
{
    Q_OBJECT

private:
    // QTemporaryDir deletes the directory and its files when the test object is destroyed.
    QTemporaryDir m_dir;

    // Puts the bytes into v1.ini and returns its path. Every call replaces the same file, so a
    // test has to open the campaign before it writes the next one.
    QString write(const QByteArray &p_bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("v1.ini"));
        QFile file(path);
        // Truncate keeps the tail of a longer earlier text from staying behind a shorter one. The
        // file is closed by its destructor on return, so the bytes are on disk before the caller
        // opens the path.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(p_bytes);
        return path;
    }

private Q_SLOTS:
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        // Codes 200 and 201 tell a file without a version apart from one whose version is not
        // accepted. The tests below import version 1.3.
        QTest::newRow("no version key") << QByteArray("[main]\nnomCampagne=x\n") << 200;
        QTest::newRow("version 1.1") << QByteArray("[main]\nversionFichier=1.1\n") << 201;
    }
    // A refused import returns false, replaces the BadFileFormat left by the opening with its own
    // code and adds no customers.
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(write(bytes)));
        QCOMPARE(campaign->getLastFileError(), FileErrorCode::BadFileFormat);
        QVERIFY(!campaign->loadCampaignVersion1());
        QCOMPARE(int(campaign->getLastFileError()), code);
        QCOMPARE(campaign->getNumberOfCustomers(), 0u);
        // A file that does not exist gives code 100, before the null campaign would be needed.
        QCOMPARE(FileAccess::loadCampaignVersion1(m_dir.filePath(QStringLiteral("none")), nullptr), 100);
    }

    // The store would split an unquoted value at its commas and trim around them.
    void valuesReadVerbatim_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("comma without blanks") << QByteArray("a,b") << QStringLiteral("a,b");
        QTest::newRow("blanks around a comma") << QByteArray("12 , quai") << QStringLiteral("12 , quai");
        QTest::newRow("several commas") << QByteArray("a,b,,c") << QStringLiteral("a,b,,c");
        // The bytes \xe9 must become é also in a value that contains a comma.
        QTest::newRow("Latin-1 with a comma") << QByteArray("caf\xe9,th\xe9") << QStringLiteral("café,thé");
        // The enclosing quotes are dropped and the comma and blank between them stay.
        QTest::newRow("quoted") << QByteArray("\"x, y\"") << QStringLiteral("x, y");
        QTest::newRow("no comma") << QByteArray("rue du Port") << QStringLiteral("rue du Port");
    }
    void valuesReadVerbatim()
    {
        QFETCH(QByteArray, written);
        QFETCH(QString, read);
        // The tested value ends in \r\n while the other lines end in \n, so a carriage return left
        // on the value would fail the comparison. The phone number after it has a comma too and
        // shows that the next key is still read properly.
        const QByteArray file = "[main]\nversionFichier=1.3\n[C0]\nID=1\nnom=Dupont\nadresse=" + written
                                + "\r\ntelephone=1,2\n";
        std::unique_ptr<Campaign> c(Campaign::openCampaign_File(write(file)));
        QVERIFY(c->loadCampaignVersion1());
        QCOMPARE(c->getNumberOfCustomers(), 1u);
        QCOMPARE(c->getCustomer(0)->getLocation()->getAddress(), read);
        QCOMPARE(c->getCustomer(0)->getLocation()->getPhone(), QStringLiteral("1,2"));
    }

    // Follows one file with most kinds of section through the import; the expected values stand in
    // version1File above.
    void aVersion1CampaignIsImported()
    {
        std::unique_ptr<Campaign> c(Campaign::openCampaign_File(write(version1File)));
        // The opening still hands back a campaign along with the error, and the import then fills
        // that object.
        QCOMPARE(c->getLastFileError(), FileErrorCode::BadFileFormat);
        QVERIFY(c->loadCampaignVersion1());
        // A successful import clears the error left by the opening and does not count as a change
        // to the campaign.
        QCOMPARE(c->getLastFileError(), FileErrorCode::NoError);
        QVERIFY(!c->isModified());

        QCOMPARE(c->getCampaignName(), QStringLiteral("Kermesse d'été"));
        QCOMPARE(c->getOrganization()->getName(), QStringLiteral("Amicale laïque"));
        QCOMPARE(c->getOrganization()->getLocation().getAddress(), QStringLiteral("3, rue des Écoles"));
        // The file names no currency, so the campaign has USD here.
        QCOMPARE(c->getCurrency()->getISOCode(), QStringLiteral("USD"));

        // "C2" is missing: "C3" is never reached.
        QCOMPARE(c->getNumberOfCustomers(), 2u);
        const Customer *irene = c->getCustomer(0);
        QCOMPARE(irene->getName(), QStringLiteral("Lefèvre"));
        QCOMPARE(irene->getFirstName(), QStringLiteral("Irène"));
        QCOMPARE(irene->getLocation()->getAddress(), QStringLiteral("12, quai Ferdinand"));
        QCOMPARE(irene->getLocation()->getEmail(), QStringLiteral("i@example.org"));

        const Product *crepe = c->getProduct(0);
        QCOMPARE(crepe->getName(), QStringLiteral("Crêpe"));
        QCOMPARE(crepe->getBasePrice(), Amount(1.5));
        QCOMPARE(crepe->getPriceSold(), Amount(2.25));
        QCOMPARE(crepe->getInformations(), QStringLiteral("Sucre, beurre"));
        // [P0] names no supplier, so the product belongs to the default supplier, whose id 1 is
        // checked further down.
        QCOMPARE(crepe->getIdSupplier(), 1u);
        // The file knows only products; the import makes a PLU for each. Product 4 gives PLU 4 at
        // the same price of 2.25, with one item that stands for one unit of product 4.
        const PLU *plu = c->getPLU(0);
        QCOMPARE(plu->getId(), 4u);
        QCOMPARE(plu->getPriceSold(), Amount(2.25));
        QCOMPARE(plu->getItem(0)->getProductId(), 4u);
        QCOMPARE(plu->getItem(0)->getQuantity(), Quantity(1));
        // The single section [PC0] yields both a product category and a PLU category.
        QCOMPARE(c->getNumberOfProductCats(), 1u);
        QCOMPARE(c->getNumberOfPLUCats(), 1u);

        const Order *order = c->getOrder(0);
        QCOMPARE(order->getCustomerId(), 2u);
        QCOMPARE(order->getVendorId(), 1u);
        // 1-quantite=5 has no 1-idProduit beside it, so it makes no item. Only the pair numbered 0
        // counts: product 4, quantity 3.
        QCOMPARE(order->getNumberOfItems(), 1u);
        QCOMPARE(order->itemAt(0)->getPLUId(), 4u);
        QCOMPARE(order->itemAt(0)->getQuantity(), Quantity(3));
        // The order section holds no price; 2.25 is the selling price of product 4.
        QCOMPARE(order->itemAt(0)->getUnitAmount(), Amount(2.25));

        QVERIFY(c->getTax(0)->isDefaultSelected());
        // One supplier from [SUPP0] and the default supplier, which comes first.
        QCOMPARE(c->getNumberOfSuppliers(), 2u);
        QCOMPARE(c->getSupplier(0)->getName(), QStringLiteral("Default Supplier"));
        QCOMPARE(c->getSupplier(0)->getId(), 1u);
        // The section's id 1 is the default supplier's: it takes the next free one.
        QCOMPARE(c->getSupplier(1)->getName(), QStringLiteral("Moulin"));
        QCOMPARE(c->getSupplier(1)->getId(), c->getStartID(ObjectType::Supplier));
        QCOMPARE(c->getPayment(0)->getAmount(), Amount(6.75));
        // [PAY0] has no date, so the payment gets the day of the import.
        QCOMPARE(c->getPayment(0)->getDate(), QDate::currentDate());
        QCOMPARE(c->getPayment(0)->getInformations(), QStringLiteral("chèque"));

        // Clear passwords are kept as digests; a user without a type gets the fewest rights.
        const User *admin = c->getUser(0);
        QCOMPARE(admin->getType(), TypeUser::Admin);
        QCOMPARE(admin->getLoginInfos()->getLogin(), QStringLiteral("admin"));
        QCOMPARE(admin->getLoginInfos()->getPassword(), hashMD5(QStringLiteral("secret")));
        // Logs in by position 0 with the clear password, which has to match the stored digest.
        QVERIFY(c->loginUser(0u, QStringLiteral("secret"), TypeID::ByPosition));
        QCOMPARE(c->getUser(1)->getType(), TypeUser::Visitor);
    }

    // Version 1 did not keep its ids apart; every imported object gets one of its own, the
    // first of two sections keeping the id the file gave.
    void everyObjectHasAnIdOfItsOwn_data()
    {
        QTest::addColumn<QByteArray>("sections");
        QTest::addColumn<ObjectType>("type");
        QTest::addColumn<QStringList>("names");
        // The id expected for the first object; 0 means that the file gave no usable one and the
        // value is not checked.
        QTest::addColumn<uint>("firstId");
        QTest::newRow("a supplier on the default supplier's id")
            << QByteArray("[SUPP0]\nID=1\nnom=Moulin\n") << ObjectType::Supplier
            << QStringList{"Default Supplier", "Moulin"} << 1u;
        QTest::newRow("two customers of one id") << QByteArray("[C0]\nID=5\nnom=Petit\n[C1]\nID=5\nnom=Grand\n")
                                                 << ObjectType::Customer << QStringList{"Petit", "Grand"} << 5u;
        // One section has no ID key and the other an ID that is not a number; both customers still
        // need ids other than 0.
        QTest::newRow("a customer without id") << QByteArray("[C0]\nnom=Petit\n[C1]\nID=x\nnom=Grand\n")
                                               << ObjectType::Customer << QStringList{"Petit", "Grand"} << 0u;
        QTest::newRow("two products of one id") << QByteArray("[P0]\nID=4\nnom=Cidre\n[P1]\nID=4\nnom=Galette\n")
                                                << ObjectType::Product << QStringList{"Cidre", "Galette"} << 4u;
        QTest::newRow("two product categories of one id") << QByteArray("[PC0]\nID=3\nnom=Sucr\xe9\n[PC1]\nID=3\nnom=Sal\xe9\n")
                                                          << ObjectType::ProductCat << QStringList{"Sucré", "Salé"} << 3u;
        QTest::newRow("two taxes of one id") << QByteArray("[TAX0]\nID=1\nnom=TVA\n[TAX1]\nID=1\nnom=Eco\n")
                                             << ObjectType::Tax << QStringList{"TVA", "Eco"} << 1u;
        // The nom of a user section becomes the login and not the name, so both names are expected
        // to be empty.
        QTest::newRow("two users of one id") << QByteArray("[U0]\nID=2\nnom=admin\ntype=1\n[U1]\nID=2\nnom=guest\n")
                                             << ObjectType::User << QStringList{"", ""} << 2u;
    }
    // With two customers of ID=5, the first keeps 5 and the second must get some other id that is
    // not 0.
    void everyObjectHasAnIdOfItsOwn()
    {
        QFETCH(QByteArray, sections);
        QFETCH(ObjectType, type);
        QFETCH(QStringList, names);
        QFETCH(uint, firstId);
        std::unique_ptr<Campaign> c(Campaign::openCampaign_File(write("[main]\nversionFichier=1.3\n" + sections)));
        QVERIFY(c->loadCampaignVersion1());
        // Counted first, so that a second object dropped or merged because of its id is noticed,
        // and names.at() below stays within the list.
        QCOMPARE(c->getNumberOfObjects(type), uint(names.size()));
        QSet<uint> ids;
        for (uint i = 0; i < c->getNumberOfObjects(type); ++i) {
            const CampaignObject *object = c->getObject(type, i, TypeID::ByPosition);
            QCOMPARE(object->getName(), names.at(int(i)));
            QVERIFY2(object->getId() != 0, qPrintable(object->getName()));
            ids.insert(object->getId());
        }
        // The set keeps equal ids only once, so its size reaches the number of names only if all
        // ids differ.
        QCOMPARE(ids.size(), names.size());
        if (firstId != 0)
            QCOMPARE(c->getObject(type, 0, TypeID::ByPosition)->getId(), firstId);
        // A product's PLU shares its id and sells one unit of that very product; the two
        // category lists stay in step the same way.
        QCOMPARE(c->getNumberOfPLUs(), c->getNumberOfProducts());
        // PLUs and products are compared position by position, so their order has to agree too.
        // For the two products of id 4, the second PLU must follow the new id of its product and
        // not the 4 in the file.
        for (uint i = 0; i < c->getNumberOfPLUs(); ++i) {
            const PLU *plu = c->getPLU(i);
            QCOMPARE(plu->getId(), c->getProduct(i)->getId());
            QCOMPARE(plu->getItem(0)->getProductId(), plu->getId());
            QCOMPARE(plu->getName(), c->getProduct(i)->getName());
        }
        QCOMPARE(c->getNumberOfPLUCats(), c->getNumberOfProductCats());
        // A product category that received a new id must have passed it on to the PLU category at
        // the same position.
        for (uint i = 0; i < c->getNumberOfPLUCats(); ++i)
            QCOMPARE(c->getPLUCat(i)->getId(), c->getProductCat(i)->getId());
    }
};

KELVOR_TEST(TestVersion1Import)

} // namespace Version1ImportTests
#include "tst_version1import.moc"
