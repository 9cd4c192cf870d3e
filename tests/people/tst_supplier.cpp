/*
 * Checks suppliers on their own and inside a campaign: construction, validity and repair, the
 * products and deliveries that belong to them, lookup by position or id, and the binary record.
 * Tests that need a campaign build a fresh one and place suppliers in it under chosen ids, so no
 * campaign is shared between tests. Products and deliveries go into the campaign, and the supplier
 * is then asked for its own share. One byte array serves the record test both ways, as the
 * expected output of writing and as the input for reading at three versions.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/product.h"
#include "people/supplier.h"
#include "support/campaigntestaccess.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QTest>
#include <memory>

namespace SupplierTests {

using namespace KELVOR;

namespace {

using KelvorTest::readRecordAt;
using KelvorTest::streamRecord;

// Integers are big-endian, and a string is its length in bytes followed by UTF-16, so "B" is
// 00000002 0042. A null string has the length ffffffff and no bytes. The joined numbers take 0x18
// = 24 bytes: three separators of four "#" at two bytes each. The contact name stands last, so a
// reader of an older version can stop before it.
const QByteArray SmallSupplierRecord = QByteArray::fromHex(
    "00000005"                 // id 5
    "000000020042"             // name "B"
    "000000020069"             // informations "i"
    "00000000"                 // no picture
    "00"                       // inactive
    "000000020041"             // address "A"
    "ffffffff"                 // city
    "ffffffff"                 // country
    "ffffffff"                 // zipcode
    "00000018"                 // the four numbers, empty, joined by "####"
    "002300230023002300230023002300230023002300230023"
    "000000020065"             // email "e"
    "000000020043");           // contact name "C", from version 268

// Puts a supplier with a chosen id straight into the campaign, so that tests can refer to 40 or
// 41. The result is a plain pointer; tests check it with QVERIFY, which leaves the test before a
// null one is used.
Supplier *placeSupplier(Campaign &p_campaign, unsigned int p_id, const QString &p_name)
{
    return CampaignTestAccess::place(p_campaign, std::make_unique<Supplier>(p_id, p_name, &p_campaign));
}

} // namespace

/** Suppliers: their products, checks, names and record. */
class TestSupplier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors()
    {
        const Supplier empty;
        QCOMPARE(empty.getId(), 0u);
        QVERIFY(empty.isActive());
        QVERIFY(empty.getContactName().isEmpty());
        QVERIFY(!empty.getCampaign());
        Location location;
        location.setCity(QStringLiteral("Bergen"));
        auto campaign = KelvorTest::fileCampaign();
        const Supplier supplier(4, QStringLiteral("Mills"), location, campaign.get(), QStringLiteral("flour"));
        QVERIFY(supplier.isActive());
        QCOMPARE(supplier.getLocation()->getCity(), QStringLiteral("Bergen"));
        QCOMPARE(supplier.getFullName(), QStringLiteral("Mills"));
        QCOMPARE(supplier.getFormattedId(), QStringLiteral("4"));
        QCOMPARE(supplier.getInformations(), QStringLiteral("flour"));
        QVERIFY(supplier.getContactName().isEmpty());
        // Without a location argument getLocation still gives an object, with empty fields, and
        // not null.
        const Supplier withoutAddress(5, QStringLiteral("Salt"), campaign.get());
        QVERIFY(withoutAddress.getLocation()->getCity().isEmpty());
    }

    void validity_data()
    {
        KelvorTest::commonValidityRows(5, QStringLiteral("Mills"), QStringLiteral("supplier"),
                                       QStringLiteral("a named supplier in a campaign"));
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(bool, inCampaign);
        auto campaign = KelvorTest::fileCampaign();
        const Supplier supplier(id, name, inCampaign ? campaign.get() : nullptr);
        KelvorTest::compareRowFault(supplier, ObjectType::Supplier);
    }

    void repairFillsTheName()
    {
        // An empty name is replaced even though the supplier has no campaign.
        Supplier supplier(5, QString(), nullptr);
        supplier.repairObject();
        QCOMPARE(supplier.getName(), QStringLiteral("Unknown"));
    }

    void productsOfTheSupplier()
    {
        auto campaign = KelvorTest::fileCampaign();
        // The products below name category 1, so it is placed before them.
        QVERIFY(KelvorTest::placeProductCat(*campaign, 1));
        Supplier *mills = placeSupplier(*campaign, 40, QStringLiteral("Mills"));
        Supplier *salt = placeSupplier(*campaign, 41, QStringLiteral("Salt"));
        QVERIFY(mills && salt);
        // The third argument is the supplier's id: 40 is Mills, 41 is Salt.
        Product *flour = campaign->addProduct(QStringLiteral("Flour"), 1, 40, Amount(1), Amount(2));
        Product *rock = campaign->addProduct(QStringLiteral("Rock salt"), 1, 41, Amount(1), Amount(2));
        Product *rye = campaign->addProduct(QStringLiteral("Rye"), 1, 40, Amount(1), Amount(2));
        QVERIFY(flour && rock && rye);
        QCOMPARE(mills->getNumberOfProducts(), 2u);
        // The inner parentheses keep the comma of the list from splitting the macro's arguments.
        QCOMPARE(mills->getProducts(), (QList<Product *>{flour, rye}));
        QCOMPARE(salt->getProducts(), QList<Product *>{rock});

        // Products moved to another supplier, or to one that does not exist, leave it.
        flour->setSupplier(41);
        // Id 99 belongs to no supplier. The product takes it all the same, and Mills ends with
        // none.
        rye->setSupplier(99);
        QCOMPARE(mills->getNumberOfProducts(), 0u);
        // Flour was moved to Salt after rock was there and still comes first, so the list does not
        // follow the order of joining.
        QCOMPARE(salt->getProducts(), (QList<Product *>{flour, rock}));
    }

    void deliveriesOfTheSupplier()
    {
        // First series only, every status, in the campaign's order.
        auto campaign = KelvorTest::fileCampaign();
        Supplier *mills = placeSupplier(*campaign, 40, QStringLiteral("Mills"));
        Supplier *salt = placeSupplier(*campaign, 41, QStringLiteral("Salt"));
        QVERIFY(mills && salt);
        auto *first = CampaignTestAccess::place(*campaign, std::make_unique<Delivery>(1, mills, campaign.get()));
        auto *other = CampaignTestAccess::place(*campaign, std::make_unique<Delivery>(2, salt, campaign.get()));
        auto *second = CampaignTestAccess::place(*campaign, std::make_unique<Delivery>(3, mills, campaign.get()));
        // The second series delivery also names Mills, yet the count below stays at 2, because
        // only deliveries 1 and 3 are of the first series.
        QVERIFY(CampaignTestAccess::place(*campaign, std::make_unique<Delivery2>(4, mills, campaign.get())));
        QVERIFY(first && other && second);
        // A status other than the initial one must not drop the delivery from the list.
        second->setStatus(DeliveryStatus::NonDelivered);
        QCOMPARE(mills->getDeliveries(), (QList<Delivery *>{first, second}));
        QCOMPARE(mills->getNumberOfDeliveries(), 2u);
        QCOMPARE(salt->getNumberOfDeliveries(), 1u);
        QCOMPARE(first->getSupplier(), mills);
        QCOMPARE(other->getSupplier(), salt);
    }

    void lookupsAndCounts()
    {
        auto campaign = KelvorTest::fileCampaign();
        Supplier *mills = placeSupplier(*campaign, 40, QStringLiteral("Mills"));
        Supplier *salt = placeSupplier(*campaign, 41, QStringLiteral("Salt"));
        QVERIFY(mills && salt);
        salt->setStatus(false);
        // Without a TypeID the argument is a position from 0: Mills is 0, Salt is 1, and 2 is past
        // the end and gives null. Id 40 needs TypeID::ById.
        QCOMPARE(campaign->getSupplier(1), salt);
        QCOMPARE(campaign->getSupplier(40, TypeID::ById), mills);
        QVERIFY(!campaign->getSupplier(2));
        // The internal id is the position in the campaign, not the id 41.
        QCOMPARE(salt->getInternalId(), 1u);
        QCOMPARE(campaign->getNumberOfSuppliers(), 2u);
        QCOMPARE(campaign->getNumberOfSuppliers(ActivityFilter::ActiveOnly), 1u);
        QCOMPARE(campaign->getNumberOfSuppliers(ActivityFilter::InactiveOnly), 1u);
        KelvorTest::checkSaveInFileCampaign(*campaign, *mills, ObjectType::Supplier);
    }

    void record_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QString>("contactName");
        // A 267 reader leaves the contact name unread: 4 bytes of length and 2 for "C" make 6. The
        // qint64 cast is needed because Qt Test requires the value's type to match the column's.
        QTest::newRow("267: no contact name") << 267 << qint64(6) << QString();
        QTest::newRow("268: the contact name") << 268 << qint64(0) << "C";
        QTest::newRow("269: the contact name") << 269 << qint64(0) << "C";
    }

    void record()
    {
        QFETCH(int, version);
        QFETCH(qint64, left);
        QFETCH(QString, contactName);
        Location location;
        // City, country and zipcode are left unset, which is why the record holds them as null
        // strings.
        location.setAddress(QStringLiteral("A"));
        location.setEmail(QStringLiteral("e"));
        Supplier written(5, QStringLiteral("B"), location, nullptr, QStringLiteral("i"));
        written.setStatus(false);
        written.setContactName(QStringLiteral("C"));
        // Both sides are turned to hex so that a mismatch prints readable text.
        QCOMPARE(streamRecord(written).toHex(), SmallSupplierRecord.toHex());

        Supplier read;
        // A value set beforehand shows that reading replaces it: at 267 the record has no contact
        // name, and the old text must be cleared rather than kept.
        read.setContactName(QStringLiteral("left over"));
        QCOMPARE(readRecordAt(SmallSupplierRecord, version, read), left);
        QCOMPARE(read.getId(), 5u);
        QCOMPARE(read.getName(), QStringLiteral("B"));
        QCOMPARE(read.getInformations(), QStringLiteral("i"));
        QVERIFY(!read.isActive());
        QCOMPARE(read.getLocation()->getAddress(), QStringLiteral("A"));
        QCOMPARE(read.getLocation()->getEmail(), QStringLiteral("e"));
        QCOMPARE(read.getContactName(), contactName);
    }
};

KELVOR_TEST(TestSupplier)

} // namespace SupplierTests
#include "tst_supplier.moc"
