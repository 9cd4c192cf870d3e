/*
 * Checks how deliveries price, sum, compare, store, validate and repair their lines, for the two
 * series Delivery and Delivery2. Each test builds its own SupplyShop, so a test may remove
 * products or detach campaigns without touching the next one. The record tests join the byte parts
 * below in stream order, leaving out what an older version lacks, then read the result and compare
 * fields or bytes. Those parts describe the delivery that threeLines builds, so fixture and bytes
 * have to change together. A function with a _data partner runs once for each row the partner
 * adds.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/product.h"
#include "support/campaigntestaccess.h"
#include "support/deliveryseries.h"
#include "support/supplyshop.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QTest>
#include <memory>

namespace DeliveryTests {

using namespace KELVOR;
using KelvorTest::SupplyShop;
using KelvorTest::hex;
using KelvorTest::newDelivery;
using KelvorTest::streamRecord;
using KelvorTest::validityFault;

namespace {

// The record of `SupplyShop::threeLines`, part by part.
const QByteArray HeaderPart = hex("0000000c"              // id 12
                                  "ffffffff"              // no name
                                  "00000002004e"          // "N"
                                  "00000000"              // no picture
                                  "00000005"              // supplier 5
                                  "02410353"              // 10:30:15.123
                                  "00258ae1"              // 2024-03-15
                                  "000000080044006f0063006b" // "Dock"
                                  "00000000");            // delivered is stored as 0
const QByteArray PaidPart = hex("00");                    // not paid, from 260
// The number of lines as 32 bits, high byte first. It serves both the current lines and the oldest
// ones, since a streamed Qt list also starts with its count.
const QByteArray CountPart = hex("00000003");
// Each line takes 37 bytes: product id (4), quantity (8), override flag (1), override amount (12)
// and unit amount (12). Quantities and amounts are whole counts of 0.0001, so 0x7530 = 30000 is a
// quantity of 3 and 0x1f40 = 8000 is 0.80. An overridden line repeats the override as its unit
// amount, as the salt line shows with 0x4e1f = 19999 in both places.
const QByteArray LinesPart = hex(
    "00000064 0000000000007530 00 0000000000000000ffffffff 0000000000001f40ffffffff"  // flour 3 at 0.80
    "00000065 00000000000061a8 01 0000000000004e1fffffffff 0000000000004e1fffffffff"  // salt 2.5 at 1.9999
    "00000064 0000000000000001 00 0000000000000000ffffffff 0000000000001f40ffffffff"); // flour 0.0001
const QByteArray ExtrasPart = hex("000000000000afc8ffffffff"); // 4.50, from 269

// The same lines in the oldest form (before 210): whole quantities, float overrides, no
// unit amount; the list as a plain list.
const QByteArray OldLinesPart = hex("00000064 00000003 00 00000000"
                                    "00000065 00000002 01 3ff33333"  // 1.9f
                                    "00000064 00000000 00 00000000");

// Compares two deliveries line by line, which operator== does not do. A failed QCOMPARE leaves
// only this helper: the test is marked as failed, but the caller goes on with its next statement.
void compareLines(const AbstractDelivery &p_actual, const AbstractDelivery &p_expected)
{
    // The counts must agree before the loop starts, because getItem gives null past the last line
    // and the loop dereferences what it gets.
    QCOMPARE(p_actual.getNumberOfItems(), p_expected.getNumberOfItems());
    for (uint i = 0; i < p_expected.getNumberOfItems(); ++i) {
        const DeliveryItem *actual = p_actual.getItem(i);
        const DeliveryItem *expected = p_expected.getItem(i);
        QCOMPARE(actual->getProductId(), expected->getProductId());
        QCOMPARE(actual->getQuantity(), expected->getQuantity());
        QCOMPARE(actual->priceIsOverrided(), expected->priceIsOverrided());
        QCOMPARE(actual->getOverrideAmount(), expected->getOverrideAmount());
        QCOMPARE(actual->getUnitAmount(), expected->getUnitAmount());
    }
}

void addSeriesColumn()
{
    QTest::addColumn<ObjectType>("series");
}

} // namespace

class TestDelivery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newDeliveryDefaults_data()
    {
        addSeriesColumn();
        for (const ObjectType series : KelvorTest::deliverySeries())
            QTest::newRow(qPrintable(KelvorTest::seriesName(series))) << series;
    }

    // A new delivery starts undelivered, without lines or extra costs, but already paid. That
    // default matters for old records too: those without a paid flag are expected to read as paid.
    void newDeliveryDefaults()
    {
        QFETCH(ObjectType, series);
        SupplyShop shop;
        // The custom ids are edited in a copy and handed back through setCustomIDs. Both series
        // get a prefix, so a mix-up between them would show in the formatted id.
        CustomIDs ids = *shop.campaign->getCustomIDs();
        ids.setCustomID(QStringLiteral("DEL"), ObjectType::Delivery);
        ids.setCustomID(QStringLiteral("DL2"), ObjectType::Delivery2);
        shop.campaign->setCustomIDs(&ids);
        const auto delivery = newDelivery(series, 7, shop.second, shop.campaign.get(),
                                          QStringLiteral("crates"));
        QCOMPARE(delivery->getObjectType(), series);
        QCOMPARE(delivery->getSupplierId(), 6u);
        QCOMPARE(delivery->getSupplier(), shop.second);
        QCOMPARE(delivery->getInformations(), QStringLiteral("crates"));
        QVERIFY(delivery->getName().isEmpty());
        QCOMPARE(delivery->getDate(), QDate::currentDate());
        QVERIFY(delivery->getTime().isValid());
        QVERIFY(delivery->getLocation().isEmpty());
        QCOMPARE(delivery->getStatus(), DeliveryStatus::NonDelivered);
        QVERIFY(!delivery->isDelivered());
        QVERIFY(delivery->isPaid());
        QCOMPARE(delivery->getExtraCosts(), Amount(0));
        QCOMPARE(delivery->getNumberOfItems(), 0u);
        // The formatted id is the series prefix, a dash and the id: 7 gives DEL-7 or DL2-7. As the
        // delivery has no name, its full name is the same text.
        const QString formatted = series == ObjectType::Delivery ? QStringLiteral("DEL-7")
                                                                 : QStringLiteral("DL2-7");
        QCOMPARE(delivery->getFormattedId(), formatted);
        QCOMPARE(delivery->getFullName(), formatted);
        QVERIFY(!validityFault(*delivery));
    }

    void linePricing_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("override");
        QTest::addColumn<double>("laterBasePrice");
        QTest::addColumn<bool>("removeOverride");
        QTest::addColumn<bool>("reprice");
        QTest::addColumn<double>("unitAmount");
        QTest::addColumn<double>("amount");
        // Salt costs 0.30; an override of 0 means none.
        QTest::newRow("a new line takes the base price") << 3.0 << 0.0 << 0.30 << false << false << 0.30 << 0.90;
        QTest::newRow("a later base price leaves a priced line alone")
            << 3.0 << 0.0 << 0.50 << false << false << 0.30 << 0.90;
        QTest::newRow("a change of quantity prices the line again")
            << 3.0 << 0.0 << 0.50 << false << true << 0.50 << 1.50;
        QTest::newRow("the override wins over any base price")
            << 2.0 << 1.25 << 0.50 << false << true << 1.25 << 2.50;
        QTest::newRow("removing the override brings back the current base price")
            << 2.0 << 1.25 << 0.50 << true << false << 0.50 << 1.00;
        QTest::newRow("the line amount is the product of the counts, at the cent")
            << 0.3333 << 2.5 << 0.30 << false << false << 2.5 << 0.83;
        QTest::newRow("a returned quantity gives a negative amount")
            << -2.0 << 0.0 << 0.30 << false << false << 0.30 << -0.60;
    }

    // Plays each row in a fixed order: price the line at 0.30, set the override, change the base
    // price, then perhaps remove the override or set the quantity. The base price has to change
    // after the line exists, otherwise the rows could not tell a stored price from one looked up
    // again.
    void linePricing()
    {
        QFETCH(double, quantity);
        QFETCH(double, override);
        QFETCH(double, laterBasePrice);
        QFETCH(bool, removeOverride);
        QFETCH(bool, reprice);
        QFETCH(double, unitAmount);
        QFETCH(double, amount);
        SupplyShop shop;
        DeliveryItem line(shop.salt, Quantity(quantity), shop.campaign.get());
        // A row without an override must skip the call, so that the line stays in the state of one
        // that was never overridden.
        if (override != 0.0)
            line.addPriceOverride(Amount(override));
        shop.salt->setBasePrice(Amount(laterBasePrice));
        if (removeOverride) {
            // Removal prices the line anew from the product as it is now. With 1.25 removed and
            // the base price moved from 0.30 to 0.50, two units cost 1.00 and not 0.60.
            line.removePriceOverride();
            QVERIFY(!line.priceIsOverrided());
            QCOMPARE(line.getOverrideAmount(), Amount(0));
        }
        // Setting the same quantity again changes no count but makes the line look up its price.
        // Three units go from 0.90 to 1.50 once the base price is 0.50, while an overridden line
        // keeps its 1.25.
        if (reprice)
            line.setQuantity(line.getQuantity());
        QCOMPARE(line.getUnitAmount(), Amount(unitAmount));
        // The amount is rounded to the cent after the multiplication: 0.3333 at 2.5 is 0.83325 and
        // becomes 0.83.
        QCOMPARE(line.getAmount(), Amount(amount));
        QCOMPARE(line.getOverrideAmount(), removeOverride ? Amount(0) : Amount(override));
    }

    void aLineWhoseProductIsGoneKeepsItsPrice()
    {
        SupplyShop shop;
        DeliveryItem line(shop.salt, Quantity(4), shop.campaign.get());
        // The campaign drops the product while the line still holds its id, so getProduct finds
        // nothing from here on.
        QVERIFY(shop.campaign->removeProduct(shop.salt->getId(), TypeID::ById));
        QVERIFY(!line.getProduct());
        // A change of quantity normally prices the line again. Without a product there is no base
        // price to take, so the line keeps 0.30 and five units cost 1.50 instead of nothing.
        line.setQuantity(Quantity(5));
        QCOMPARE(line.getUnitAmount(), Amount(0.30));
        QCOMPARE(line.getAmount(), Amount(1.50));
        // A line outside any campaign has nothing to price it from either.
        DeliveryItem alone(shop.flour->getId(), Quantity(1), nullptr);
        QCOMPARE(alone.getUnitAmount(), Amount(0));
    }

    void linesAndFigures()
    {
        SupplyShop shop;
        const auto delivery = shop.threeLines(ObjectType::Delivery);
        QCOMPARE(delivery->getNumberOfItems(), 3u);
        // Valid indexes run from 0 to 2. Index 3 gives null from getItem and false from
        // removeItem, and null arguments to addItem are refused, so the count stays at 3.
        QVERIFY(!delivery->getItem(3));
        QVERIFY(!delivery->removeItem(3));
        // The casts choose the overload: a bare nullptr would fit more than one pointer parameter
        // and would not compile.
        QVERIFY(!delivery->addItem(static_cast<const DeliveryItem *>(nullptr)));
        QVERIFY(!delivery->addItem(static_cast<const Product *>(nullptr), Quantity(1)));
        QCOMPARE(delivery->getNumberOfItems(), 3u);

        // Two lines of flour add up; a product the delivery does not hold has 0.
        QCOMPARE(delivery->getQuantityOfProducts(), Quantity(5.5001));
        // Quantities are summed per product over the lines, 3 + 0.0001 for flour. The lookup
        // accepts the product or its id.
        QCOMPARE(delivery->getQuantityOfProducts(shop.flour), Quantity(3.0001));
        QCOMPARE(delivery->getQuantityOfProducts(shop.salt->getId()), Quantity(2.5));
        QCOMPARE(delivery->getQuantityOfProducts(999u), Quantity(0));
        // Each line as its receipt prints it, rounded to the cent: 2.40 + 5.00 (4.99975) + 0.00
        // (0.00008); the delivery is their sum.
        QCOMPARE(delivery->getItem(1)->getAmount(), Amount(5.00));
        QCOMPARE(delivery->getItem(2)->getAmount(), Amount(0));
        QCOMPARE(delivery->getAmountBeforeExtras(), Amount(7.40));
        // The extra costs come on top of the lines: 7.40 + 4.50 = 11.90. Removing them brings the
        // amount back to the sum of the lines.
        QCOMPARE(delivery->getAmount(), Amount(11.90));
        delivery->removeExtraCosts();
        QCOMPARE(delivery->getAmount(), Amount(7.40));

        // getItem hands out the stored line: changes through it change the delivery.
        delivery->getItem(1)->setQuantity(Quantity(1));
        // The salt line keeps its override of 1.9999 when its quantity changes, so one unit rounds
        // to 2.00 and the sum is 2.40 + 2.00 + 0.00. At the base price of 0.30 it would have been
        // 2.70.
        QCOMPARE(delivery->getAmountBeforeExtras(), Amount(4.40));
        // Removing a line closes the gap: salt moves from index 1 to 0, so an index kept from
        // before now points at another line.
        QVERIFY(delivery->removeItem(0));
        QCOMPARE(delivery->getItem(0)->getProductId(), shop.salt->getId());
        delivery->removeAllItems();
        QCOMPARE(delivery->getNumberOfItems(), 0u);
        QCOMPARE(delivery->getAmountBeforeExtras(), Amount(0));
    }

    void copiesAreIndependent()
    {
        SupplyShop shop;
        const auto delivery = shop.threeLines(ObjectType::Delivery);
        // threeLines returns the common base type. The cast is valid because the series asked for
        // is Delivery, and the copy constructor needs the concrete type.
        const Delivery copy(static_cast<const Delivery &>(*delivery));
        QVERIFY(copy == *delivery);
        compareLines(copy, *delivery);
        // The copy owns lines of its own. If it shared them, its first quantity would turn into 9
        // here as well.
        delivery->getItem(0)->setQuantity(Quantity(9));
        QCOMPARE(copy.getItem(0)->getQuantity(), Quantity(3));
        // Status, paid flag, extra costs and lines are not compared; the series is.
        Delivery other(copy);
        other.setStatus(DeliveryStatus::NonDelivered);
        other.setExtraCosts(Amount(1));
        other.removeAllItems();
        // Equality therefore does not prove that two deliveries hold the same goods or costs; a
        // test that needs this has to compare those parts one by one.
        QVERIFY(other == copy);
        other.setLocation(QStringLiteral("Gate"));
        QVERIFY(!(other == copy));
        // This delivery has the same contents and differs in its series alone, which is enough to
        // make it unequal.
        const auto second = shop.threeLines(ObjectType::Delivery2);
        QVERIFY(!(*second == copy));
    }

    void recordRoundTripsWithItsExtraCosts_data()
    {
        addSeriesColumn();
        for (const ObjectType series : KelvorTest::deliverySeries())
            QTest::newRow(qPrintable(KelvorTest::seriesName(series))) << series;
    }

    // Writes a delivery, compares the bytes, reads them into an empty delivery and writes that
    // again. Both series expect the same bytes, so the record does not say which series it belongs
    // to; the object being read into decides that.
    void recordRoundTripsWithItsExtraCosts()
    {
        QFETCH(ObjectType, series);
        SupplyShop shop;
        const auto delivery = shop.threeLines(series);
        const QByteArray record = HeaderPart + PaidPart + CountPart + LinesPart + ExtrasPart;
        // Comparing hex text instead of raw bytes makes a failure readable, with the differing
        // byte visible in the output.
        QCOMPARE(streamRecord(*delivery).toHex(' '), record.toHex(' '));

        const auto read = KelvorTest::emptyDelivery(series);
        QCOMPARE(KelvorTest::readDeliveryRecord(record, CurrentDataVersion, *read,
                                                shop.campaign.get()),
                 QDataStream::Ok);
        QVERIFY(*read == *delivery);
        // Status, paid flag, extra costs and lines are left out by operator==, so they need checks
        // of their own after the comparison above.
        QCOMPARE(read->getStatus(), DeliveryStatus::Delivered);
        QVERIFY(!read->isPaid());
        QCOMPARE(read->getExtraCosts(), Amount(4.5));
        compareLines(*read, *delivery);
        // A campaign is not part of the record. The lines must receive the one given to the
        // reader, or they could not find their products.
        QCOMPARE(read->getItem(2)->getCampaign(), shop.campaign.get());
        QCOMPARE(read->getAmount(), delivery->getAmount());
        QCOMPARE(streamRecord(*read), record);
    }

    // The rows sit on both sides of each format change: 210 brought the current lines, 260 the
    // paid flag and 269 the extra costs. Each record contains only what its version stores; a part
    // too many or too few would shift every field read after it.
    void olderRecords_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("oldLines");
        QTest::newRow("268: no extra costs")
            << 268 << HeaderPart + PaidPart + CountPart + LinesPart << false << false;
        QTest::newRow("260: the paid flag is read") << 260 << HeaderPart + PaidPart + CountPart + LinesPart
                                                    << false << false;
        QTest::newRow("259: no paid flag, paid") << 259 << HeaderPart + CountPart + LinesPart << true
                                                 << false;
        QTest::newRow("210: the current lines") << 210 << HeaderPart + CountPart + LinesPart << true
                                                << false;
        QTest::newRow("209: the oldest lines in a plain list")
            << 209 << HeaderPart + CountPart + OldLinesPart << true << true;
    }

    // Reads a record of an earlier version and expects defaults for what it lacks: paid, and extra
    // costs of 0.
    void olderRecords()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, record);
        QFETCH(bool, paid);
        QFETCH(bool, oldLines);
        SupplyShop shop;
        Delivery read;
        QCOMPARE(KelvorTest::readDeliveryRecord(record, version, read, shop.campaign.get()),
                 QDataStream::Ok);
        QCOMPARE(read.getId(), 12u);
        QCOMPARE(read.getLocation(), QStringLiteral("Dock"));
        QVERIFY(read.isDelivered());
        QCOMPARE(read.isPaid(), paid);
        QCOMPARE(read.getExtraCosts(), Amount(0));
        QCOMPARE(read.getNumberOfItems(), 3u);
        const DeliveryItem *salt = read.getItem(1);
        QCOMPARE(salt->getProductId(), shop.salt->getId());
        QVERIFY(salt->priceIsOverrided());
        if (oldLines) {
            // The oldest form stores whole quantities, so the fixture's 2.5 of salt is 2 here and
            // its 0.0001 of flour is 0. A line with quantity 0 is still kept, hence the count of 3
            // above.
            QCOMPARE(read.getItem(0)->getQuantity(), Quantity(3));
            QCOMPARE(salt->getQuantity(), Quantity(2));
            QCOMPARE(salt->getOverrideAmount(), Amount(1.9f));
            // The oldest lines hold no unit amount: the file loader prices them.
            QCOMPARE(salt->getUnitAmount(), Amount(0));
            QCOMPARE(read.getItem(2)->getQuantity(), Quantity(0));
        } else {
            QCOMPARE(salt->getQuantity(), Quantity(2.5));
            QCOMPARE(salt->getUnitAmount(), Amount(1.9999));
        }
    }

    // The stored number is 0 for delivered and 1 for not delivered. Any other number tested here,
    // 7 and -1, reads as delivered, so only 1 keeps a delivery open.
    void statusIsStoredInverted_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("written");
        QTest::newRow("0 is delivered") << hex("00000000") << int(DeliveryStatus::Delivered) << true;
        QTest::newRow("1 is not delivered") << hex("00000001") << int(DeliveryStatus::NonDelivered)
                                            << true;
        QTest::newRow("7 reads as delivered") << hex("00000007") << int(DeliveryStatus::Delivered)
                                              << false;
        QTest::newRow("-1 reads as delivered") << hex("ffffffff") << int(DeliveryStatus::Delivered)
                                               << false;
    }

    void statusIsStoredInverted()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, status);
        QFETCH(bool, written);
        SupplyShop shop;
        QByteArray record = HeaderPart + PaidPart + CountPart + LinesPart + ExtrasPart;
        // The status is the last field of the header part, so its four bytes are swapped there. A
        // field added after it in HeaderPart would make this overwrite the wrong bytes.
        record.replace(HeaderPart.size() - 4, 4, stored);
        Delivery read;
        QCOMPARE(KelvorTest::readDeliveryRecord(record, CurrentDataVersion, read, shop.campaign.get()),
                 QDataStream::Ok);
        QCOMPARE(int(read.getStatus()), status);
        // A 7 or -1 is not kept after reading, so such a record would not come back byte for byte.
        // Only the rows with 0 and 1 compare what is written.
        if (written)
            QCOMPARE(streamRecord(read).toHex(' '), record.toHex(' '));
    }

    void brokenRecordsLeaveTheLinesAlone_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("status");
        QTest::newRow("a negative count is corrupt")
            << HeaderPart + PaidPart + hex("ffffffff") + LinesPart << int(QDataStream::ReadCorruptData);
        // A count of 0x7fffffff cannot fit in the data that follows. It has to be refused before
        // any line is read or room is made for that many.
        QTest::newRow("a count beyond the bytes left is corrupt")
            << HeaderPart + PaidPart + hex("7fffffff") + LinesPart << int(QDataStream::ReadCorruptData);
        // Five lines are announced but three are there. The 111 bytes left are more than 5, so the
        // count itself passes, and the read only fails when the fourth line finds no data.
        QTest::newRow("lines that run past the data")
            << HeaderPart + PaidPart + hex("00000005") + LinesPart << int(QDataStream::ReadPastEnd);
    }

    // Reads a broken record into a delivery that already has lines. The failure must show in the
    // stream status, and the delivery must still hold its three lines with salt in the middle.
    void brokenRecordsLeaveTheLinesAlone()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, status);
        SupplyShop shop;
        const auto delivery = shop.threeLines(ObjectType::Delivery);
        QCOMPARE(int(KelvorTest::readDeliveryRecord(record, CurrentDataVersion, *delivery,
                                                    shop.campaign.get())),
                 status);
        QCOMPARE(delivery->getNumberOfItems(), 3u);
        QCOMPARE(delivery->getItem(1)->getProductId(), shop.salt->getId());
    }

    // The rows fix the order of the checks: id, date, time, campaign, supplier, then the lines.
    // Where a row combines two faults, the expected one is the fault that is checked first.
    void validity_data()
    {
        addSeriesColumn();
        QTest::addColumn<QString>("fault");
        // Adds the columns for the expected fault. They follow series and fault, so each row must
        // give its values in that order: fails, type, gravity, description.
        KelvorTest::faultColumns();
        const int invalid = CampaignException::InvalidData;
        const int missing = CampaignException::MissingObject;
        const int null = CampaignException::NullCampaign;
        const int major = CampaignException::Major;
        const int minor = CampaignException::Minor;
        for (const ObjectType series : KelvorTest::deliverySeries()) {
            // Starts a row that already holds the series and returns it for the other values. The
            // return type is spelled out because a plain lambda would return a copy, and QTestData
            // cannot be copied.
            const auto row = [&](const char *p_name) -> QTestData & {
                return QTest::addRow("%s: %s", qPrintable(KelvorTest::seriesName(series)), p_name)
                       << series;
            };
            row("id 0 is reported before the invalid date")
                << "id 0, invalid date" << true << invalid << major << "Invalid ID (0)";
            row("invalid date before the invalid time")
                << "invalid date, invalid time" << true << invalid << minor << "Invalid date";
            row("invalid time") << "invalid time" << true << invalid << minor << "Invalid time";
            row("no campaign before the missing supplier")
                << "no campaign" << true << null << major << "NULL Campaign Pointer";
            row("missing supplier") << "missing supplier" << true << missing << major
                                    << "Supplier does not exists";
            row("a line without campaign")
                << "line without campaign" << true << null << major << "NULL Campaign Pointer";
            row("a line whose product is gone")
                << "line of a missing product" << true << missing << major << "Product does not exists";
            row("a whole delivery") << "none" << false << 0 << 0 << QString();
        }
    }

    // Starts from a whole delivery and breaks what the row's fault text names. The texts are
    // matched literally, so a new text in the table without a branch here would test an undamaged
    // delivery.
    void validity()
    {
        QFETCH(ObjectType, series);
        QFETCH(QString, fault);
        SupplyShop shop;
        const auto delivery = shop.threeLines(series);
        // The id is given at construction, so the whole delivery is replaced. This must come
        // before the date is broken, as the assignment would overwrite an invalid date with a good
        // one.
        if (fault.startsWith(QLatin1String("id 0")))
            *delivery = *newDelivery(series, 0, shop.first, shop.campaign.get());
        // A search inside the text, not a full match, lets one row switch on two faults, as in
        // "invalid date, invalid time".
        if (fault.contains(QLatin1String("invalid date")))
            delivery->setDate(QDate());
        if (fault.contains(QLatin1String("invalid time")))
            delivery->setTime(QTime(25, 0));
        if (fault == QLatin1String("no campaign"))
            delivery->setCampaign(nullptr);
        if (fault == QLatin1String("missing supplier"))
            *delivery = *newDelivery(series, 12, shop.bob, shop.campaign.get());
        // Only the last line loses its campaign while the delivery keeps its own, so the check has
        // to walk through the lines to find it.
        if (fault == QLatin1String("line without campaign"))
            delivery->getItem(2)->setCampaign(nullptr);
        if (fault == QLatin1String("line of a missing product"))
            delivery->getItem(1)->setProduct(999u);
        KelvorTest::compareRowFault(*delivery, series);
    }

    // Repairs a delivery with a bad supplier, date and time, two lines of unknown products and one
    // line without a campaign. What can be mended is mended; only the lines whose product does not
    // exist are dropped.
    void repairDropsTheLinesOfMissingProducts()
    {
        SupplyShop shop;
        auto delivery = std::make_unique<Delivery>(12, shop.bob, shop.campaign.get());
        delivery->addItem(shop.flour, Quantity(1));
        // addItem accepts an id the campaign does not know. The unknown products sit between good
        // lines and at the end, so a repair that skipped a line after each removal would be
        // noticed.
        delivery->addItem(998u, Quantity(2));
        delivery->addItem(shop.salt, Quantity(3));
        delivery->addItem(999u, Quantity(4));
        // Index 2 is the salt line. It cannot look up its product without a campaign, so the
        // repair has to give the campaign back before it judges the line, or good salt would be
        // dropped.
        delivery->getItem(2)->setCampaign(nullptr);
        delivery->setDate(QDate());
        delivery->setTime(QTime(25, 0));

        delivery->repairObject();
        QCOMPARE(delivery->getDate(), QDate::currentDate());
        QVERIFY(delivery->getTime().isValid());
        // The supplier points at the campaign's first.
        QCOMPARE(delivery->getSupplierId(), 5u);
        QCOMPARE(delivery->getNumberOfItems(), 2u);
        QCOMPARE(delivery->getItem(0)->getProductId(), shop.flour->getId());
        QCOMPARE(delivery->getItem(1)->getProductId(), shop.salt->getId());
        QCOMPARE(delivery->getItem(1)->getCampaign(), shop.campaign.get());
        QVERIFY(!validityFault(*delivery));

        // Without a campaign nothing that needs one is touched.
        Delivery alone(4, shop.bob, nullptr);
        // Product 999 is missing everywhere, but without a campaign the repair cannot know that.
        // It keeps the line and the supplier instead of emptying the delivery.
        alone.addItem(999u, Quantity(1));
        alone.repairObject();
        QCOMPARE(alone.getNumberOfItems(), 1u);
        QCOMPARE(alone.getSupplierId(), shop.bob->getId());
    }

    void saveInAFileCampaignOnlyAnnounces_data() { newDeliveryDefaults_data(); }
    void saveInAFileCampaignOnlyAnnounces()
    {
        QFETCH(ObjectType, series);
        SupplyShop shop;
        const auto delivery = shop.threeLines(series);
        KelvorTest::checkSaveInFileCampaign(*shop.campaign, *delivery, series);
    }

    // Puts id 100 into both series and shows that lookups, positions, prefixes and counts do not
    // mix.
    void theSeriesAreSeparate()
    {
        SupplyShop shop;
        CustomIDs ids = *shop.campaign->getCustomIDs();
        ids.setCustomID(QStringLiteral("DL2"), ObjectType::Delivery2);
        shop.campaign->setCustomIDs(&ids);
        auto *first = CampaignTestAccess::place(*shop.campaign, std::make_unique<Delivery>(100, shop.first, nullptr));
        auto *received = CampaignTestAccess::place(*shop.campaign, std::make_unique<Delivery>(101, shop.first, nullptr));
        auto *second = CampaignTestAccess::place(*shop.campaign, std::make_unique<Delivery2>(100, shop.first, nullptr));
        QVERIFY(first && received && second);
        received->setStatus(DeliveryStatus::Delivered);

        QCOMPARE(shop.campaign->getDelivery(100, TypeID::ById), first);
        QCOMPARE(shop.campaign->getDelivery2(100, TypeID::ById), second);
        // Without TypeID::ById the number is a position in the series, counted from 0. Position 1
        // is the delivery with id 101, and the second series has nothing there.
        QCOMPARE(shop.campaign->getDelivery(1), received);
        QVERIFY(!shop.campaign->getDelivery2(1));
        QCOMPARE(first->getInternalId(), 0u);
        QCOMPARE(received->getInternalId(), 1u);
        QCOMPARE(second->getInternalId(), 0u);
        // Only Delivery2 was given a prefix, so the first series shows the bare id.
        QCOMPARE(first->getFormattedId(), QStringLiteral("100"));
        QCOMPARE(second->getFormattedId(), QStringLiteral("DL2-100"));

        QCOMPARE(shop.campaign->getNumberOfDeliveries(), 2u);
        QCOMPARE(shop.campaign->getNumberOfDeliveries(DeliveryStatusFilter::DeliveredOnly), 1u);
        QCOMPARE(shop.campaign->getNumberOfDeliveries(DeliveryStatusFilter::NotDeliveredOnly), 1u);
        QCOMPARE(shop.campaign->getNumberOfDeliveries2(), 1u);
        QCOMPARE(shop.campaign->getNumberOfDeliveries2(DeliveryStatusFilter::DeliveredOnly), 0u);
        // A filter value outside the named ones filters nothing: the undelivered delivery is still
        // counted.
        QCOMPARE(shop.campaign->getNumberOfDeliveries2(DeliveryStatusFilter(7)), 1u);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file. It stays outside the namespace, since the generated code names the class in full.
KELVOR_TEST(TestDelivery)

} // namespace DeliveryTests
#include "tst_delivery.moc"
