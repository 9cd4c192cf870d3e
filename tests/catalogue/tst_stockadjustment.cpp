/*
 * Exercises a stock adjustment from construction to its place in a campaign: field values, stored
 * bytes, validity and repair, value at the base price, display name and lookup. brokenBags builds
 * one adjustment on an OrderShop, and CommonPart with DatePart spells the same adjustment as
 * bytes, so the record test can check reading and writing against each other. The shops are made
 * afresh inside the tests, so a change such as removing a product or setting a prefix stays within
 * one test or one data row.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "support/campaigntestaccess.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QTest>
#include <memory>

namespace StockAdjustmentTests {

using namespace KELVOR;
using KelvorTest::OrderShop;
using KelvorTest::hex;
using KelvorTest::streamRecord;

namespace {

// Two bags of flour (product 100) broken on 2024-03-15.
StockAdjustment brokenBags(const OrderShop &p_shop)
{
    // The campaign still belongs to the shop, so the shop has to outlive the adjustment. Id,
    // quantity, date and text must stay in step with CommonPart and DatePart.
    return StockAdjustment(9, p_shop.flour, Quantity(-2), p_shop.campaign.get(), QDate(2024, 3, 15),
                           QStringLiteral("Broken"));
}

// Stops before the quantity, whose width depends on the data version. A string is its length in
// bytes followed by big-endian UTF-16: "Broken" has 6 characters, hence 12 bytes or 0x0c. A null
// string has the length ffffffff.
const QByteArray CommonPart = hex("00000009"                          // id 9
                                  "ffffffff"                          // no name
                                  "0000000c00420072006f006b0065006e"  // "Broken"
                                  "00000000"                          // no picture
                                  "00000064");                        // product 100
// The date as a 32-bit Julian day: 0x258ae1 is 2460385. Stream formats from Qt 5.0 on give a QDate
// 64 bits, so these four bytes depend on the Qt_4_5 format set in readRecord.
const QByteArray DatePart = hex("00258ae1");                          // 2024-03-15

StockAdjustment readRecord(const QByteArray &p_bytes, qint32 p_version, QDataStream::Status *p_status)
{
    StockAdjustment read;
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    // Must come before the read, which picks the width of the quantity by this version: four bytes
    // at 209, eight at 210.
    read.setDataVersion(p_version);
    in >> read;
    *p_status = in.status();
    return read;
}

} // namespace

// A slot with a _data partner runs once per row of it, the others once. Since the class is
// declared in a source file, the moc output is included at the end of that file.
class TestStockAdjustment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors()
    {
        const StockAdjustment empty;
        QCOMPARE(empty.getId(), 0u);
        QCOMPARE(empty.getProductId(), 0u);
        QCOMPARE(empty.getAdjustmentQuantity(), Quantity(0));
        QCOMPARE(empty.getDate(), QDate::currentDate());
        QVERIFY(!empty.getCampaign());

        OrderShop shop;
        const StockAdjustment adjustment = brokenBags(shop);
        QCOMPARE(adjustment.getObjectType(), ObjectType::StockAdjustment);
        QCOMPARE(adjustment.getProduct(), shop.flour);
        QCOMPARE(adjustment.getAdjustmentQuantity(), Quantity(-2));
        QCOMPARE(adjustment.getDate(), QDate(2024, 3, 15));
        QCOMPARE(adjustment.getInformations(), QStringLiteral("Broken"));
        // The text given to the constructor lands in the informations, not in the name. This is
        // why the record holds a null name and why the full name falls back to the formatted id.
        QVERIFY(adjustment.getName().isEmpty());
    }

    void recordByVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<double>("quantity");
        // From 210 on the quantity is a signed 64-bit count of ten-thousandths: 0xffffffffffffb1e0
        // is -20000, or -2.0. Up to 209 it is a signed 32-bit count of whole units, so fffffffd is
        // -3.
        QTest::newRow("current: a Quantity record")
            << int(CurrentDataVersion) << CommonPart + hex("ffffffffffffb1e0") + DatePart << -2.0;
        QTest::newRow("210: a Quantity record") << 210 << CommonPart + hex("0000000000000001") + DatePart
                                                << 0.0001;
        QTest::newRow("209: whole units") << 209 << CommonPart + hex("00000005") + DatePart << 5.0;
        QTest::newRow("209: whole units below zero") << 209 << CommonPart + hex("fffffffd") + DatePart
                                                     << -3.0;
    }

    void recordByVersion()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, record);
        QFETCH(double, quantity);
        QDataStream::Status status = QDataStream::Ok;
        const StockAdjustment read = readRecord(record, version, &status);
        QCOMPARE(status, QDataStream::Ok);
        QCOMPARE(read.getId(), 9u);
        QCOMPARE(read.getInformations(), QStringLiteral("Broken"));
        QCOMPARE(read.getProductId(), 100u);
        QCOMPARE(read.getAdjustmentQuantity(), Quantity(quantity));
        QCOMPARE(read.getDate(), QDate(2024, 3, 15));
        // Writing uses the current layout, so only the row of that version can be compared byte
        // for byte. The object read has no campaign while brokenBags has one, so equality must not
        // depend on the campaign.
        if (version == CurrentDataVersion) {
            OrderShop shop;
            QCOMPARE(streamRecord(brokenBags(shop)).toHex(' '), record.toHex(' '));
            QVERIFY(read == brokenBags(shop));
        }
    }

    // The checks run in the order id, quantity, date, campaign, product, and the first failure is
    // the one reported. Rows with two faults pin that order: with a null quantity and an invalid
    // date, the quantity is named.
    void validity_data()
    {
        QTest::addColumn<QString>("fault");
        KelvorTest::faultColumns();
        const int invalid = CampaignException::InvalidData;
        QTest::newRow("id 0 is reported before the null quantity")
            << "id 0, null quantity" << true << invalid << int(CampaignException::Major)
            << "Invalid ID (0)";
        QTest::newRow("null quantity before the invalid date")
            << "null quantity, invalid date" << true << invalid << int(CampaignException::Minor)
            << "Null adjustment quantity";
        QTest::newRow("invalid date before the missing campaign")
            << "invalid date, no campaign" << true << invalid << int(CampaignException::Minor)
            << "Invalid date";
        QTest::newRow("no campaign") << "no campaign" << true << int(CampaignException::NullCampaign)
                                     << int(CampaignException::Major) << "NULL Campaign Pointer";
        QTest::newRow("a product the campaign does not hold")
            << "missing product" << true << int(CampaignException::MissingObject)
            << int(CampaignException::Major) << "Product does not exists";
        QTest::newRow("a whole adjustment") << "none" << false << 0 << 0 << QString();
    }

    void validity()
    {
        QFETCH(QString, fault);
        OrderShop shop;
        StockAdjustment adjustment = brokenBags(shop);
        // Replaces the whole adjustment, so it has to precede the setters below, or their faults
        // would be lost. The fault text is matched in parts, which lets one row switch on two
        // faults; "none" matches nothing.
        if (fault.startsWith(QLatin1String("id 0")))
            adjustment = StockAdjustment(0, shop.flour, Quantity(-2), shop.campaign.get(), QDate(2024, 3, 15));
        if (fault.contains(QLatin1String("null quantity")))
            adjustment.setAdjustmentQuantity(Quantity(0));
        if (fault.contains(QLatin1String("invalid date")))
            adjustment.setDate(QDate());
        if (fault.contains(QLatin1String("no campaign")))
            adjustment.setCampaign(nullptr);
        if (fault == QLatin1String("missing product"))
            adjustment.setProduct(999u);
        KelvorTest::compareRowFault(adjustment, ObjectType::StockAdjustment);
    }

    // Repair turns a zero quantity into 1 and a null date into today, which is enough to make this
    // adjustment valid again.
    void repairFillsQuantityAndDate()
    {
        OrderShop shop;
        StockAdjustment adjustment(4, shop.salt, Quantity(0), shop.campaign.get(), QDate());
        adjustment.repairObject();
        QCOMPARE(adjustment.getAdjustmentQuantity(), Quantity(1));
        QCOMPARE(adjustment.getDate(), QDate::currentDate());
        QVERIFY(!KelvorTest::validityFault(adjustment));

        // A product that is gone stays named: only the campaign knows what to do with it.
        adjustment.setProduct(999u);
        adjustment.repairObject();
        QCOMPARE(adjustment.getProductId(), 999u);
        QCOMPARE(KelvorTest::validityFault(adjustment)->description,
                 QStringLiteral("Product does not exists"));
    }

    void valueAtTheBasePrice_data()
    {
        QTest::addColumn<double>("basePrice");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("productGone");
        QTest::addColumn<double>("value");
        QTest::newRow("two units removed at 3.00") << 3.0 << -2.0 << false << -6.0;
        QTest::newRow("a large quantity to the ten-thousandth")
            << 2.0 << 1234.5678 << false << 2469.1356;
        // With counts of ten-thousandths, 3333 times 5000 over 10000 is 1666.5, cut to 1666, so
        // the value is 0.1666 and not 0.1667.
        QTest::newRow("the product of the counts truncates") << 0.3333 << 0.5 << false << 0.1666;
        QTest::newRow("a product that is gone is worth nothing") << 3.0 << -2.0 << true << 0.0;
    }

    void valueAtTheBasePrice()
    {
        QFETCH(double, basePrice);
        QFETCH(double, quantity);
        QFETCH(bool, productGone);
        QFETCH(double, value);
        OrderShop shop;
        shop.salt->setBasePrice(Amount(basePrice));
        StockAdjustment adjustment(3, shop.salt, Quantity(quantity), shop.campaign.get(),
                                   QDate::currentDate());
        // The product goes only after the adjustment was built from it, so getValue has to cope
        // with a product the campaign no longer holds.
        if (productGone)
            QVERIFY(shop.campaign->removeProduct(shop.salt->getId(), TypeID::ById));
        QCOMPARE(adjustment.getValue(), Amount(value));
    }

    void shownByItsFormattedId()
    {
        OrderShop shop;
        const StockAdjustment adjustment = brokenBags(shop);
        QCOMPARE(adjustment.getFullName(), QStringLiteral("9"));
        // A copy is changed and then handed back to the campaign. The adjustment itself is not
        // touched, so its formatted id must look up the prefix at the time of the call.
        CustomIDs ids = *shop.campaign->getCustomIDs();
        ids.setCustomID(QStringLiteral("ADJ"), ObjectType::StockAdjustment);
        shop.campaign->setCustomIDs(&ids);
        QCOMPARE(adjustment.getFormattedId(), QStringLiteral("ADJ-9"));
        QCOMPARE(adjustment.getFullName(), QStringLiteral("ADJ-9"));
    }

    void listedAndFoundThroughTheCampaign()
    {
        OrderShop shop;
        // Ownership passes to place, which gives back a plain pointer to use from here on. The ids
        // are placed as 9 then 4, so a list sorted by id would fail the lookup by position below.
        auto *first = CampaignTestAccess::place(*shop.campaign, std::make_unique<StockAdjustment>(brokenBags(shop)));
        auto *second = CampaignTestAccess::place(
            *shop.campaign, std::make_unique<StockAdjustment>(4, shop.salt, Quantity(1), nullptr,
                                                              QDate::currentDate()));
        QVERIFY(first && second);
        QCOMPARE(shop.campaign->getNumberOfStockAdjustments(), 2u);
        QCOMPARE(shop.campaign->getStockAdjustment(1), second);
        QCOMPARE(shop.campaign->getStockAdjustment(9, TypeID::ById), first);
        QCOMPARE(second->getInternalId(), 1u);
        KelvorTest::checkSaveInFileCampaign(*shop.campaign, *second, ObjectType::StockAdjustment);
    }
};

KELVOR_TEST(TestStockAdjustment)

} // namespace StockAdjustmentTests
#include "tst_stockadjustment.moc"
