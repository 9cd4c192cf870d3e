/*
 * Checks how PLUs and the product quantities inside them work out costs, prices and taxes, how
 * their binary records are written and read, how broken references are reported and repaired, and
 * how a campaign adds, counts and removes PLUs. Items and taxes are held by id and resolved
 * through the campaign, so the tests place products and taxes under fixed ids before asking for
 * figures. sandwich() and the byte parts after it describe one record twice, as an object and as
 * bytes, and a change to one must be matched in the other. Slots ending in _data fill a table, and
 * Qt Test runs the slot of the same name once per row.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/vendor.h"
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"
#include "support/recordbytes.h"
#include "support/taxlistchecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

namespace PLUItemTests {

using namespace KELVOR;
using KelvorTest::placePLUCat;

namespace {

using KelvorTest::Fault;
using KelvorTest::compareFault;
using KelvorTest::validityFault;
using KelvorTest::streamRecord;

// A test keeps the result in its first local variable. Locals are destroyed in reverse order, so
// PLUs and items on the stack that hold a raw pointer to the campaign go away before it does.
std::unique_ptr<Campaign> newCampaign()
{
    return KelvorTest::fileCampaign(QStringLiteral("PLUs"));
}

// The caller chooses the id, so a test knows which ids exist and can name one that does not, such
// as 41 or 99, to stand for a product that is gone.
Product *placeProduct(Campaign &p_campaign, unsigned int p_id, const Amount &p_basePrice,
                      const Amount &p_priceSold)
{
    // The product is handed over as a unique_ptr, so the raw pointer returned is not the caller's
    // to delete.
    return CampaignTestAccess::place(
        p_campaign, std::make_unique<Product>(p_id, QStringLiteral("Product %1").arg(p_id), 0, 0,
                                              p_basePrice, p_priceSold, &p_campaign));
}

// The rate is a percentage: 7.5 on a price of 10 gives a tax of 0.75.
Tax *placeTax(Campaign &p_campaign, unsigned int p_id, const QString &p_name, float p_rate)
{
    return CampaignTestAccess::place(p_campaign,
                                     std::make_unique<Tax>(p_id, p_name, p_rate, &p_campaign));
}

// A PLU with every field away from its default, two taxes (the later id first) and two
// items, so that the record shows each field and the order of both lists.
PLU sandwich()
{
    // The campaign is null, so products 7 and 8 and taxes 11 and 12 need not exist. They are only
    // ids in the record.
    PLU plu(5, QStringLiteral("P"), 3, Amount(10), nullptr, QStringLiteral("i"));
    plu.addTax(12u);
    plu.addTax(11u);
    plu.setSpecificID(QStringLiteral("S"));
    plu.setInCatalogue(false);
    plu.setExtraCosts(Amount(0.5));
    plu.addItem(7u, Quantity(2.5));
    plu.addItem(8u, Quantity(1));
    return plu;
}

// The sandwich's record, part by part, as the versions of the campaign file laid it out.
const QByteArray HeadPart = QByteArray::fromHex(
    "00000005"                             // id 5
    "000000020050"                         // name "P"
    "000000020069"                         // informations "i"
    "00000000"                             // no picture
    "00000003"                             // category 3
    "00000000000186a0" "ffffffff"          // price sold 10.0000 (count, then a null text)
    "00000002" "0000000c" "0000000b"       // two taxes, in the order added
    "01"                                   // active
    "000000020053");                       // specific id "S"
// One byte holding false, because sandwich() clears the flag. A record of version 223 lacks this
// byte and its reader reports true instead, so the two cases give different results.
const QByteArray InCataloguePart = QByteArray::fromHex("00");          // from version 224
// Amounts are stored as a 64-bit count of ten-thousandths: 0.5 is 5000, which is 0x1388. The null
// text after the count takes four bytes.
const QByteArray ExtraCostsPart =
    QByteArray::fromHex("0000000000001388" "ffffffff");                // 0.5000, from 225
// The items come after the parts that depend on the version, so a reader that takes or skips a
// part wrongly would read the item count from the wrong place. A quantity uses the same scale as
// an amount but has no text after it: 2.5 is 25000, or 0x61a8.
const QByteArray ItemsPart = QByteArray::fromHex(
    "00000002"                             // two items
    "00000007" "00000000000061a8"          // product 7, quantity 2.5000
    "00000008" "0000000000002710");        // product 8, quantity 1.0000
// The colour follows Qt's own layout for QColor: 01 for RGB, then alpha, red, green and blue in 16
// bits each, then two bytes of padding. A channel of 192 is 0xc0 and is stored doubled, as c0c0.
const QByteArray ButtonPart = QByteArray::fromHex(                     // from version 232
    "000000020050"                         // first line: the name
    "ffffffff"                             // no second line
    "01" "ffff" "c0c0" "c0c0" "c0c0" "0000" // light grey, opaque
    "00000000"                             // no picture
    "00000000");                           // style 0: text

// Reads one record the way a file of the given version would be read. The button is set beforehand
// so that the caller can tell whether the record replaced it. The outcome goes out through p_atEnd
// because QVERIFY leaves with a plain return and cannot be used in a function that returns a
// value.
PLU readPLU(const QByteArray &p_bytes, qint32 p_version, const POSButtonContent &p_button,
            bool *p_atEnd)
{
    PLU plu;
    plu.setPOSButton(p_button);
    // The version must be set before the read, as the record does not carry it and the reader
    // chooses its layout from it.
    plu.setDataVersion(p_version);
    QDataStream in(p_bytes);
    // Fixes the encoding of Qt's own types, such as colours and images, which differs between
    // stream versions. It is separate from the data version of the campaign file.
    in.setVersion(QDataStream::Qt_4_5);
    in >> plu;
    *p_atEnd = in.status() == QDataStream::Ok && in.atEnd();
    return plu;
}

} // namespace

// Covers a single item apart from any PLU: its product lookup, its figures and its 12-byte record.
// Q_OBJECT in a .cpp file needs the moc output included at the end of that same file, and the same
// holds for TestPLU.
class TestPLUItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors()
    {
        // Goes through the ways to build an item. The id is kept even when no product has it: 41
        // stays 41 while getProduct() gives null. A null product pointer is accepted and gives id
        // 0.
        const auto campaign = newCampaign();
        const Product *product = placeProduct(*campaign, 40, Amount(1), Amount(2));

        const PLUItem empty;
        QCOMPARE(empty.getProductId(), 0u);
        QCOMPARE(empty.getQuantity(), Quantity());
        QVERIFY(!empty.getCampaign());
        QVERIFY(!empty.getProduct());

        const PLUItem inCampaign(campaign.get());
        QCOMPARE(inCampaign.getProductId(), 0u);
        QCOMPARE(inCampaign.getQuantity(), Quantity());
        QCOMPARE(inCampaign.getCampaign(), campaign.get());
        QVERIFY(!inCampaign.getProduct());

        const PLUItem ofProduct(product, Quantity(3), campaign.get());
        QCOMPARE(ofProduct.getProductId(), 40u);
        QCOMPARE(ofProduct.getProduct(), product);
        QCOMPARE(ofProduct.getQuantity(), Quantity(3));

        const PLUItem byId(41u, Quantity(0.25), campaign.get());
        QCOMPARE(byId.getProductId(), 41u);
        QVERIFY(!byId.getProduct());

        // The cast picks the constructor that takes a product pointer rather than an id.
        const PLUItem ofNothing(static_cast<const Product *>(nullptr), Quantity(1), campaign.get());
        QCOMPARE(ofNothing.getProductId(), 0u);
    }

    void clonesKeepTheFourFields()
    {
        // The clone is compared first and the source changed afterwards, so the last check shows
        // that the two do not share their quantity.
        const auto campaign = newCampaign();
        PLUItem item(9u, Quantity(1.5), campaign.get());
        item.setDataVersion(231);
        const std::unique_ptr<PLUItem> copy = item.clone();
        QCOMPARE(copy->getProductId(), 9u);
        QCOMPARE(copy->getQuantity(), Quantity(1.5));
        QCOMPARE(copy->getCampaign(), campaign.get());
        QCOMPARE(copy->getDataVersion(), 231);
        item.setQuantity(Quantity(4));
        QCOMPARE(copy->getQuantity(), Quantity(1.5));
    }

    // Results are truncated to four decimals, not rounded. In the first row 1.3333 x 2.5 is
    // 3.33325 and becomes 3.3332, and 2.0001 x 2.5 is 5.00025 and becomes 5.0002; rounding half up
    // would give 3.3333 and 5.0003.
    void figures_data()
    {
        QTest::addColumn<double>("basePrice");
        QTest::addColumn<double>("priceSold");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("costs");
        QTest::addColumn<double>("recommended");
        QTest::newRow("2.5 units at 1.3333 cost 3.3332, the product truncated")
            << 1.3333 << 2.0001 << 2.5 << 3.3332 << 5.0002;
        QTest::newRow("a fraction of a unit") << 10.0 << 12.0 << 0.125 << 1.25 << 1.5;
        QTest::newRow("no quantity costs nothing") << 10.0 << 12.0 << 0.0 << 0.0 << 0.0;
    }

    void figures()
    {
        QFETCH(double, basePrice);
        QFETCH(double, priceSold);
        QFETCH(double, quantity);
        QFETCH(double, costs);
        QFETCH(double, recommended);
        const auto campaign = newCampaign();
        placeProduct(*campaign, 40, Amount(basePrice), Amount(priceSold));
        // The item is given only the id, so both figures depend on finding product 40 in the
        // campaign: the costs use its base price, the recommended price its price sold.
        const PLUItem item(40u, Quantity(quantity), campaign.get());
        QCOMPARE(item.getCosts(), Amount(costs));
        QCOMPARE(item.getRecommendedPrice(), Amount(recommended));
    }

    void unitIsTheProducts()
    {
        const auto campaign = newCampaign();
        Product *product = placeProduct(*campaign, 40, Amount(1), Amount(2));
        // The unit is set on the product alone. The item has none of its own and passes on what
        // its product has, so changing the item's product changes its unit.
        product->setUnit(campaign->getBaseUnit(UnitType::Mass));
        PLUItem item(40u, Quantity(1), campaign.get());
        QVERIFY(item.getUnit());
        QCOMPARE(item.getUnit()->getId(), Unit::getIdBaseUnit(UnitType::Mass));

        // A product that is gone gives no unit and no figures.
        item.setProduct(41u);
        QVERIFY(!item.getUnit());
        QCOMPARE(item.getCosts(), Amount());
        QCOMPARE(item.getRecommendedPrice(), Amount());
        item.setProduct(product);
        QCOMPARE(item.getProductId(), 40u);
        // A null product clears the reference to id 0 and does not leave the former id 40 in
        // place.
        item.setProduct(static_cast<const Product *>(nullptr));
        QCOMPARE(item.getProductId(), 0u);
    }

    void recordRoundTrips()
    {
        const auto campaign = newCampaign();
        PLUItem item(7u, Quantity(2.5), campaign.get());
        // A version other than the default 0 is set so that the last check means something: the
        // item read back reports 0, not 268.
        item.setDataVersion(268);
        const QByteArray bytes = streamRecord(item);
        // Four bytes of product id, then eight bytes of quantity: 2.5 is 25000 ten-thousandths, or
        // 0x61a8. toHex() writes lower case, so the expected digits must be lower case too.
        QCOMPARE(bytes.toHex(), QByteArray("00000007" "00000000000061a8"));

        PLUItem read;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> read;
        QVERIFY(in.atEnd());
        QCOMPARE(read.getProductId(), 7u);
        QCOMPARE(read.getQuantity(), Quantity(2.5));
        // Neither the campaign nor the data version travels in the record.
        QVERIFY(!read.getCampaign());
        QCOMPARE(read.getDataVersion(), 0);
    }
};

// Covers the PLU as a whole: its lists, the figures summed over them, its record in several file
// versions, validity and repair, and its life inside a campaign.
class TestPLU : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors()
    {
        const auto campaign = newCampaign();
        const PLU plu(4, QStringLiteral("Menu"), 2, Amount(7.5), campaign.get(),
                      QStringLiteral("lunch"));
        QCOMPARE(plu.getId(), 4u);
        QCOMPARE(plu.getFullName(), QStringLiteral("Menu"));
        QCOMPARE(plu.getInformations(), QStringLiteral("lunch"));
        QCOMPARE(plu.getCategoryId(), 2u);
        QCOMPARE(plu.getPriceSold(), Amount(7.5));
        QCOMPARE(plu.getExtraCosts(), Amount());
        QVERIFY(plu.isActive());
        QVERIFY(plu.isInCatalogue());
        QCOMPARE(plu.getNumberOfTaxes(), 0u);
        QCOMPARE(plu.getNumberOfItems(), 0u);
        QCOMPARE(plu.getCampaign(), campaign.get());
        // The constructor also fills the button, taking the PLU's name as the first line of text
        // on light grey. A PLU built without arguments keeps a default button instead, as checked
        // below.
        QCOMPARE(plu.getPOSButton().textLine1, QStringLiteral("Menu"));
        QVERIFY(plu.getPOSButton().textLine2.isEmpty());
        QCOMPARE(plu.getPOSButton().backgroundColor, QColor(192, 192, 192));
        QVERIFY(plu.getPOSButton().picture.isNull());
        QCOMPARE(plu.getPOSButton().buttonStyle, 0);

        const PLU empty;
        QCOMPARE(empty.getId(), 0u);
        QCOMPARE(empty.getCategoryId(), 0u);
        QCOMPARE(empty.getPriceSold(), Amount());
        QVERIFY(empty.isActive());
        QVERIFY(empty.isInCatalogue());
        QVERIFY(!empty.getCampaign());
        QCOMPARE(empty.getPOSButton(), POSButtonContent());
        QCOMPARE(empty.getPOSButtonContentRowId(), 0u);
    }

    void copiesOwnTheirItems()
    {
        const PLU original = sandwich();
        PLU copy(original);
        QVERIFY(copy == original);
        // Compares the pointers, not the items. The two PLUs are equal in value, yet their items
        // must be separate objects, or setting 9 on the copy would also change the original's 2.5.
        QVERIFY(copy.getItem(0) != original.getItem(0));
        copy.getItem(0)->setQuantity(Quantity(9));
        QCOMPARE(original.getItem(0)->getQuantity(), Quantity(2.5));

        PLU assigned;
        assigned = original;
        QVERIFY(assigned == original);
        // Assignment has to copy deeply as well. Emptying the assigned PLU must leave the original
        // with its two items.
        assigned.removeAllItems();
        QCOMPARE(original.getNumberOfItems(), 2u);
    }

    void taxList()
    {
        const auto campaign = newCampaign();
        const Tax *state = placeTax(*campaign, 11, QStringLiteral("State"), 5.0f);
        const Tax *goods = placeTax(*campaign, 12, QStringLiteral("Goods"), 7.5f);
        PLU plu(1, QStringLiteral("Menu"), 0, Amount(10), campaign.get());
        // The PLU goes in without taxes. The checks on the list itself are in a shared helper that
        // gets the PLU and the two taxes.
        KelvorTest::checkTaxList(plu, state, goods);
    }

    void items()
    {
        const auto campaign = newCampaign();
        const Product *bread = placeProduct(*campaign, 40, Amount(1), Amount(2));
        PLU plu(1, QStringLiteral("Menu"), 0, Amount(10), campaign.get());

        plu.addItem(bread, Quantity(2));
        // Product 41 is not in the campaign and the item is still accepted: adding stores the id
        // without looking it up. A missing product shows up later, in the figures and in the
        // validity check.
        plu.addItem(41u, Quantity(0.5));
        PLUItem outside(40u, Quantity(1.25), campaign.get());
        plu.addItem(&outside);
        // A null item is ignored, so the count below is 3 and not 4.
        plu.addItem(static_cast<PLUItem *>(nullptr));
        QCOMPARE(plu.getNumberOfItems(), 3u);
        QCOMPARE(plu.getItem(0)->getProductId(), 40u);
        QCOMPARE(plu.getItem(0)->getCampaign(), campaign.get());
        QCOMPARE(plu.getItem(1)->getProductId(), 41u);
        QVERIFY2(!plu.getItem(3), "the position equal to the count is past the end");

        // Two items of the same product add up; the item added was copied.
        QCOMPARE(plu.getQuantityOfProducts(40u), Quantity(3.25));
        // The sum runs over the items whose product id matches, here 2 + 1.25 = 3.25. An id
        // without items, or a null product, gives a quantity of zero and not an error.
        QCOMPARE(plu.getQuantityOfProducts(bread), Quantity(3.25));
        QCOMPARE(plu.getQuantityOfProducts(42u), Quantity());
        QCOMPARE(plu.getQuantityOfProducts(static_cast<const Product *>(nullptr)), Quantity());
        outside.setQuantity(Quantity(100));
        QCOMPARE(plu.getItem(2)->getQuantity(), Quantity(1.25));

        // An item is changed in place.
        plu.getItem(1)->setQuantity(Quantity(3));
        QCOMPARE(plu.getQuantityOfProducts(41u), Quantity(3));

        // Position 3 equals the count, so nothing is removed and the result is false. Removing
        // position 0 then moves the later items down, and product 41 becomes the first.
        QVERIFY(!plu.removeItem(3));
        QVERIFY(plu.removeItem(0));
        QCOMPARE(plu.getNumberOfItems(), 2u);
        QCOMPARE(plu.getItem(0)->getProductId(), 41u);
        plu.removeAllItems();
        QCOMPARE(plu.getNumberOfItems(), 0u);
    }

    // In all rows the items cost 2 x 1.50 = 3.00 plus 0.5 x 3.0001 = 1.50005, truncated to 1.5000,
    // so 4.50 in total. The recommended price is 2 x 2.00 + 0.5 x 4.00 = 6.00. Truncation happens
    // per item, before the sum.
    void priceFigures_data()
    {
        QTest::addColumn<double>("priceSold");
        QTest::addColumn<double>("extraCosts");
        QTest::addColumn<double>("costsWithoutExtras");
        QTest::addColumn<double>("recommended");
        QTest::addColumn<double>("goodsTax");
        QTest::addColumn<double>("priceWithTaxes");
        QTest::addColumn<float>("profitability");
        // Items: 2 of product 40 (base 1.50, sold 2.00) and 0.5 of product 41 (base 3.0001,
        // sold 4.00); taxes: goods 7.5 % and state 5 %.
        QTest::newRow("7.5 % on 10.00 is 0.75")
            << 10.0 << 0.5 << 4.5 << 6.0 << 0.75 << 11.25 << 50.0f;
        // 7.5 % of 0.99 is 0.07425 and becomes 0.0742; 5 % is 0.0495. The price with taxes is 0.99
        // + 0.0742 + 0.0495 = 1.1137. The profit is 0.99 - 4.50 = -3.51, and -3.51 / 0.99 gives
        // about -354.545 %.
        QTest::newRow("tax amounts truncate toward zero")
            << 0.99 << 0.0 << 4.5 << 6.0 << 0.0742 << 1.1137 << -354.54544f;
        // The profit is still -5.50 here. Only the percentage is forced to 0, because it would
        // divide by the price.
        QTest::newRow("a price of 0 has profitability 0, not an infinite one")
            << 0.0 << 1.0 << 4.5 << 6.0 << 0.0 << 0.0 << 0.0f;
        // The profit is -10.00 - 4.50 = -14.50. Divided by the negative price it gives plus 145 %,
        // so a positive profitability does not by itself mean a gain.
        QTest::newRow("a negative price is taxed negatively")
            << -10.0 << 0.0 << 4.5 << 6.0 << -0.75 << -11.25 << 145.0f;
    }

    void priceFigures()
    {
        QFETCH(double, priceSold);
        QFETCH(double, extraCosts);
        QFETCH(double, costsWithoutExtras);
        QFETCH(double, recommended);
        QFETCH(double, goodsTax);
        QFETCH(double, priceWithTaxes);
        QFETCH(float, profitability);
        const auto campaign = newCampaign();
        placeProduct(*campaign, 40, Amount(1.5), Amount(2));
        placeProduct(*campaign, 41, Amount(3.0001), Amount(4));
        const Tax *goods = placeTax(*campaign, 11, QStringLiteral("Goods"), 7.5f);
        const Tax *state = placeTax(*campaign, 12, QStringLiteral("State"), 5.0f);
        // This tax is in the campaign but is not added to the PLU. If it were counted, the price
        // of 10.00 would come to 13.25 with taxes instead of 11.25.
        placeTax(*campaign, 13, QStringLiteral("Unused"), 20.0f);
        PLU plu(1, QStringLiteral("Menu"), 0, Amount(priceSold), campaign.get());
        plu.setExtraCosts(Amount(extraCosts));
        plu.addItem(40u, Quantity(2));
        plu.addItem(41u, Quantity(0.5));
        plu.addTax(goods);
        plu.addTax(state);

        QCOMPARE(plu.getCostsWithoutExtras(), Amount(costsWithoutExtras));
        QCOMPARE(plu.getCosts(), Amount(costsWithoutExtras + extraCosts));
        QCOMPARE(plu.getRecommendedPrice(), Amount(recommended));
        QCOMPARE(plu.getProfit(), Amount(priceSold - costsWithoutExtras - extraCosts));
        // The profitability is a float in percent, and QCOMPARE allows floats a small relative
        // difference, so the last digit of -354.54544 need not match exactly.
        QCOMPARE(plu.getProfitability(), profitability);
        KelvorTest::checkTaxFigures(plu, goods, state, priceSold, goodsTax, priceWithTaxes);
    }

    void itemsOfMissingProductsCountForNothing()
    {
        const auto campaign = newCampaign();
        placeProduct(*campaign, 40, Amount(1.5), Amount(2));
        PLU plu(1, QStringLiteral("Menu"), 0, Amount(10), campaign.get());
        plu.addItem(40u, Quantity(2));
        // Five units of a product that does not exist add nothing and do not spoil the sum: costs
        // stay at 2 x 1.50 = 3 and the recommended price at 2 x 2 = 4.
        plu.addItem(99u, Quantity(5));
        QCOMPARE(plu.getCostsWithoutExtras(), Amount(3));
        QCOMPARE(plu.getRecommendedPrice(), Amount(4));
    }

    void identifiers_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("specificID");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("no prefix, no specific id: the id") << "" << "" << "37";
        QTest::newRow("the prefix and the id") << "PLU" << "" << "PLU-37";
        QTest::newRow("a specific id wins") << "PLU" << "MENU-1" << "MENU-1";
    }

    void identifiers()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, specificID);
        QFETCH(QString, formatted);
        const auto campaign = newCampaign();
        // The custom ids are copied, changed and set back as a whole, so the prefixes of the other
        // object types stay as they were.
        CustomIDs ids = *campaign->getCustomIDs();
        ids.setCustomID(prefix, ObjectType::PLU);
        campaign->setCustomIDs(&ids);
        PLU plu(37, QStringLiteral("Menu"), 0, Amount(1), campaign.get());
        plu.setSpecificID(specificID);
        QCOMPARE(plu.getFormattedId(), formatted);
        // getSpecificID() falls back to the formatted id when none was set: with prefix PLU and id
        // 37 it returns PLU-37. Its result therefore does not tell whether the PLU has a specific
        // id of its own.
        QCOMPARE(plu.getSpecificID(), formatted);
    }

    void recordBytes()
    {
        // Compared as hex text, so a failure prints readable digits. This pins the complete layout
        // byte for byte; changing the order or width of a field breaks it even if reader and
        // writer still agree with each other.
        QCOMPARE(streamRecord(sandwich()).toHex(),
                 (HeadPart + InCataloguePart + ExtraCostsPart + ItemsPart + ButtonPart).toHex());
    }

    // The rows sit on both sides of the changes in layout: 223 has neither flag nor extra costs,
    // 224 adds the flag, 225 the extra costs and 232 the button. What a record lacks takes a
    // default, except the button, which keeps what the PLU had before.
    void recordOfEachVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("inCatalogue");
        QTest::addColumn<double>("extraCosts");
        QTest::addColumn<bool>("buttonRead");
        const QByteArray current =
            HeadPart + InCataloguePart + ExtraCostsPart + ItemsPart + ButtonPart;
        QTest::newRow("223: in the catalogue, no extra costs, the button kept")
            << 223 << QByteArray(HeadPart + ItemsPart) << true << 0.0 << false;
        QTest::newRow("224: the flag read, still no extra costs")
            << 224 << QByteArray(HeadPart + InCataloguePart + ItemsPart) << false << 0.0 << false;
        QTest::newRow("225: extra costs read, no button yet")
            << 225 << QByteArray(HeadPart + InCataloguePart + ExtraCostsPart + ItemsPart)
            << false << 0.5 << false;
        QTest::newRow("232: the button read") << 232 << current << false << 0.5 << true;
        QTest::newRow("268") << 268 << current << false << 0.5 << true;
        QTest::newRow("269, the current version") << 269 << current << false << 0.5 << true;
    }

    void recordOfEachVersion()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, inCatalogue);
        QFETCH(double, extraCosts);
        QFETCH(bool, buttonRead);
        POSButtonContent previous;
        // Both values differ from a default button and from the one in the record, so a button
        // that was wrongly reset or wrongly read would show.
        previous.textLine1 = QStringLiteral("before");
        previous.buttonStyle = 1;

        bool atEnd = false;
        const PLU read = readPLU(bytes, version, previous, &atEnd);
        QVERIFY2(atEnd, "the reader takes exactly the record of its version");
        const PLU expected = sandwich();
        QCOMPARE(read.getId(), 5u);
        QCOMPARE(read.getName(), QStringLiteral("P"));
        QCOMPARE(read.getInformations(), QStringLiteral("i"));
        QCOMPARE(read.getCategoryId(), 3u);
        QCOMPARE(read.getPriceSold(), Amount(10));
        QCOMPARE(read.getTaxIds(), QList<uint>({12u, 11u}));
        QVERIFY(read.isActive());
        QCOMPARE(read.getFormattedId(), QStringLiteral("S"));
        QCOMPARE(read.isInCatalogue(), inCatalogue);
        QCOMPARE(read.getExtraCosts(), Amount(extraCosts));
        QCOMPARE(read.getNumberOfItems(), 2u);
        for (uint i = 0; i < 2; ++i) {
            QVERIFY(*read.getItem(i) == *expected.getItem(i));
            // The items take over the data version of the PLU that reads them, since their own
            // records hold no version.
            QCOMPARE(read.getItem(i)->getDataVersion(), version);
        }
        // Up to 225 the button set before reading must survive; from 232 the one in the record
        // replaces it.
        QCOMPARE(read.getPOSButton(), buttonRead ? expected.getPOSButton() : previous);
    }

    void readingReplacesTheLists()
    {
        PLU plu = sandwich();
        // The PLU starts with three items and three taxes, the record holds two of each. A reader
        // that appended would end with five, and one that overwrote by position would leave the
        // third behind.
        plu.addItem(9u, Quantity(1));
        plu.addTax(40u);
        plu.setDataVersion(269);
        QDataStream in(streamRecord(sandwich()));
        in.setVersion(QDataStream::Qt_4_5);
        in >> plu;
        QVERIFY(plu == sandwich());
    }

    void recordWithPictureRoundTrips()
    {
        PLU plu = sandwich();
        QImage picture(4, 3, QImage::Format_ARGB32);
        picture.fill(QColor(10, 20, 30));
        plu.setPicture(picture);
        POSButtonContent button;
        button.textLine1 = QStringLiteral("Big");
        button.textLine2 = QStringLiteral("menu");
        // The four channels have different values and the colour is not opaque, so swapped
        // channels or a lost alpha would be noticed.
        button.backgroundColor = QColor(1, 2, 3, 4);
        button.picture = picture;
        button.buttonStyle = 1;
        plu.setPOSButton(button);

        bool atEnd = false;
        // The PLU that reads gets a default button, so the one compared below can only come from
        // the record.
        const PLU read = readPLU(streamRecord(plu), 269, POSButtonContent(), &atEnd);
        QVERIFY(atEnd);
        QVERIFY(read == plu);
        // QImage's comparison is false for images of different pixel formats, and an image may
        // come back from a stream in another one. Both pictures are brought to ARGB32 before
        // comparing.
        QCOMPARE(read.getPicture().convertToFormat(QImage::Format_ARGB32), picture);
        QCOMPARE(read.getPOSButton().picture.convertToFormat(QImage::Format_ARGB32), picture);
    }

    void truncatedRecordStopsReading()
    {
        const QByteArray bytes = streamRecord(sandwich());
        // A tax count far larger than the bytes that follow could hold is corrupt data.
        QByteArray corrupt = bytes.left(HeadPart.size() - 7);
        corrupt.replace(corrupt.size() - 12, 4, QByteArray::fromHex("7fffffff"));
        PLU plu;
        plu.setDataVersion(269);
        QDataStream in(corrupt);
        in.setVersion(QDataStream::Qt_4_5);
        in >> plu;
        // The reader must report corrupt data and not go on for 0x7fffffff entries. The bound on
        // the next line shows that it stopped close to the two ids present and did not grow the
        // list to the announced count.
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        QVERIFY(plu.getNumberOfTaxes() <= 3u);
    }

    // Several rows have two faults at once to fix which is reported: the id before the name, the
    // category before a tax, a tax before an item's product, and an item's missing campaign before
    // its missing product. A type of -1 marks the row where no fault is expected.
    void validity_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<uint>("category");
        QTest::addColumn<QList<uint>>("taxes");
        QTest::addColumn<QList<uint>>("products");
        QTest::addColumn<bool>("itemWithoutCampaign");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        const int invalid = CampaignException::InvalidData;
        const int missing = CampaignException::MissingObject;
        const int null = CampaignException::NullCampaign;
        const int major = CampaignException::Major;
        const int minor = CampaignException::Minor;
        const QList<uint> none;
        QTest::newRow("valid") << 1u << "Menu" << true << 30u << QList<uint>{11u}
                               << QList<uint>{40u} << false << -1 << -1 << "";
        QTest::newRow("id 0 comes before the missing name")
            << 0u << "" << true << 30u << none << none << false << invalid << major
            << "Invalid ID (0)";
        QTest::newRow("no name") << 1u << "" << true << 30u << none << none << false << invalid
                                 << minor << "No name";
        QTest::newRow("no campaign") << 1u << "Menu" << false << 30u << none << none << false
                                     << null << major << "NULL Campaign Pointer";
        QTest::newRow("category gone") << 1u << "Menu" << true << 31u << QList<uint>{99u}
                                       << none << false << missing << major
                                       << "PLU Category does not exists";
        QTest::newRow("second tax gone") << 1u << "Menu" << true << 30u << QList<uint>{11u, 99u}
                                         << QList<uint>{99u} << false << missing << major
                                         << "Tax does not exists";
        QTest::newRow("item without campaign")
            << 1u << "Menu" << true << 30u << none << QList<uint>{99u} << true << null << major
            << "NULL Campaign Pointer";
        QTest::newRow("product of the second item gone")
            << 1u << "Menu" << true << 30u << none << QList<uint>{40u, 99u} << false << missing
            << major << "Product does not exists";
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(bool, inCampaign);
        QFETCH(uint, category);
        QFETCH(QList<uint>, taxes);
        QFETCH(QList<uint>, products);
        QFETCH(bool, itemWithoutCampaign);
        QFETCH(int, type);
        QFETCH(int, gravity);
        QFETCH(QString, description);
        const auto campaign = newCampaign();
        // Category 30, tax 11 and product 40 are the only ones placed, so 31 and 99 in the table
        // are references to nothing.
        QVERIFY(placePLUCat(*campaign, 30));
        placeTax(*campaign, 11, QStringLiteral("Goods"), 7.5f);
        placeProduct(*campaign, 40, Amount(1), Amount(2));
        PLU plu(id, name, category, Amount(1), inCampaign ? campaign.get() : nullptr);
        for (const uint tax : taxes)
            plu.addTax(tax);
        for (const uint product : products) {
            // The item is built apart and then added so that it can lack a campaign while its PLU
            // has one.
            PLUItem item(product, Quantity(1), itemWithoutCampaign ? nullptr : campaign.get());
            plu.addItem(&item);
        }

        const std::optional<Fault> fault = validityFault(plu);
        if (type < 0) {
            QVERIFY(!fault);
            return;
        }
        // Must stay ahead of the next line, because an empty optional may not be dereferenced. The
        // expected object is the PLU in all rows, even where the fault lies in one of its items.
        QVERIFY(fault);
        compareFault(*fault, type, gravity, description, ObjectType::PLU, &plu);
    }

    void repair()
    {
        // Repair is run twice on the same PLU, first in a campaign without PLU categories and then
        // with some. The first run must come before the categories are placed, or it could not
        // show that id 31 is kept.
        const auto campaign = newCampaign();
        PLU plu(1, QString(), 31, Amount(1), campaign.get());
        plu.addTax(99u);
        plu.addItem(98u, Quantity(1));

        // Without a PLU category the category id stays.
        plu.repairObject();
        QCOMPARE(plu.getName(), QStringLiteral("Unknown"));
        QCOMPARE(plu.getCategoryId(), 31u);
        QCOMPARE(plu.getNumberOfTaxes(), 0u);
        QCOMPARE(plu.getNumberOfItems(), 0u);

        // With 30 and 32 to choose from, the missing category 31 is replaced by 30.
        QVERIFY(placePLUCat(*campaign, 30));
        QVERIFY(placePLUCat(*campaign, 32));
        placeTax(*campaign, 11, QStringLiteral("Goods"), 7.5f);
        placeProduct(*campaign, 40, Amount(1), Amount(2));
        // References to nothing stand before and after the valid one in both lists. Repair has to
        // remove the two outer entries and keep the middle one, with its quantity of 2 unchanged.
        plu.addTax(99u);
        plu.addTax(11u);
        plu.addTax(98u);
        plu.addItem(97u, Quantity(1));
        plu.addItem(40u, Quantity(2));
        plu.addItem(96u, Quantity(3));
        plu.repairObject();
        QCOMPARE(plu.getCategoryId(), 30u);
        QCOMPARE(plu.getTaxIds(), QList<uint>({11u}));
        QCOMPARE(plu.getNumberOfItems(), 1u);
        QCOMPARE(plu.getItem(0)->getQuantity(), Quantity(2));
        QVERIFY(!validityFault(plu));
    }

    void saveInFileCampaignMarksItModified()
    {
        const auto campaign = newCampaign();
        QVERIFY(placePLUCat(*campaign, 30));
        PLU *plu = campaign->addPLU(QStringLiteral("Menu"), 30, Amount(5));
        QVERIFY(plu);
        // The state is reset and the spy created only after the PLU was added, so what is checked
        // below comes from the price change and the save alone.
        campaign->resetModifiedState();
        QSignalSpy modified(campaign.get(), &Campaign::objectModified);
        plu->setPriceSold(Amount(6));
        // In a file campaign save() returns false, yet the campaign is marked as modified and the
        // signal sent once. The return value alone must not be read as a lost change.
        QVERIFY(!plu->save());
        QVERIFY(campaign->isModified());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.first().first().value<ObjectType>(), ObjectType::PLU);
    }

    void addPLU()
    {
        const auto campaign = newCampaign();
        QVERIFY2(!campaign->addPLU(QStringLiteral("Menu"), 30, Amount(5)),
                 "no PLU category with that id");
        QVERIFY(placePLUCat(*campaign, 30));
        QVERIFY(!campaign->addPLU(QString(), 30, Amount(5)));
        QCOMPARE(campaign->getNumberOfPLUs(), 0u);

        // Read before adding, as this is the id the next PLU will get. The refused calls above
        // must not have left a PLU behind.
        const unsigned int nextId = campaign->getStartID(ObjectType::PLU);
        PLU *first = campaign->addPLU(QStringLiteral("Menu"), 30, Amount(-2), QStringLiteral("x"));
        QVERIFY2(first, "any price is taken");
        QCOMPARE(first->getId(), nextId);
        QCOMPARE(first->getCampaign(), campaign.get());
        QCOMPARE(first->getCategoryId(), 30u);
        QCOMPARE(first->getPriceSold(), Amount(-2));
        QCOMPARE(first->getInformations(), QStringLiteral("x"));
        PLU *second = campaign->addPLU(QStringLiteral("Drink"), 30, Amount(1));
        QVERIFY(second);
        QVERIFY(second->getId() != first->getId());
        // An inactive PLU stays in the list and in the total. Only the counts with an activity
        // filter tell the two apart.
        second->setStatus(false);

        // Without a second argument the number is a position from 0, while TypeID::ById makes it
        // an id. Position 2 equals the count and gives null.
        QCOMPARE(campaign->getPLU(1), second);
        QCOMPARE(campaign->getPLU(first->getId(), TypeID::ById), first);
        QVERIFY(!campaign->getPLU(2));
        QCOMPARE(first->getInternalId(), 0u);
        QCOMPARE(second->getInternalId(), 1u);
        QCOMPARE(campaign->getNumberOfPLUs(), 2u);
        QCOMPARE(campaign->getNumberOfPLUs(ActivityFilter::ActiveOnly), 1u);
        QCOMPARE(campaign->getNumberOfPLUs(ActivityFilter::InactiveOnly), 1u);
    }

    // Sold stock adds up the lines of the orders whatever their delivery status: 2 delivered and 3
    // pending make 5. While an order still has the PLU, removePLU() refuses it.
    void soldStockAndRemoval()
    {
        const auto campaign = newCampaign();
        QVERIFY(placePLUCat(*campaign, 30));
        PLU *plu = campaign->addPLU(QStringLiteral("Menu"), 30, Amount(5));
        PLU *other = campaign->addPLU(QStringLiteral("Drink"), 30, Amount(1));
        QVERIFY(plu && other);
        QVERIFY(KelvorTest::placePeopleCategories(*campaign, 1));
        QVERIFY(campaign->addCustomer(QStringLiteral("Doe"), QStringLiteral("Jane"), 1));
        QVERIFY(campaign->addVendor(QStringLiteral("Roe"), QStringLiteral("Rick"), 1));
        QCOMPARE(plu->getSoldStock(), 0);

        Order *delivered = campaign->addOrder();
        delivered->addItem(plu, 2);
        delivered->addItem(other, 7);
        delivered->setStatus(DeliveryStatus::Delivered);
        Order *pending = campaign->addOrder();
        pending->addItem(plu, 3);
        QCOMPARE(plu->getSoldStock(), 5);
        QCOMPARE(other->getSoldStock(), 7);

        QVERIFY2(!campaign->removePLU(0), "a PLU that was sold stays");
        QCOMPARE(campaign->getNumberOfPLUs(), 2u);
        // The later order goes first. Removing position 0 first would move the other order down,
        // and position 1 would no longer exist.
        QVERIFY(campaign->removeOrder(1));
        QVERIFY(campaign->removeOrder(0));
        QVERIFY(!campaign->removePLU(5));
        // Works now that both orders are gone. The other PLU then moves to position 0.
        QVERIFY(campaign->removePLU(plu->getId(), TypeID::ById));
        QCOMPARE(campaign->getNumberOfPLUs(), 1u);
        QCOMPARE(campaign->getPLU(0), other);
    }

    void soldStockFollowsOrdersAddedRemovedAndSaved()
    {
        const auto campaign = newCampaign();
        QVERIFY(placePLUCat(*campaign, 30));
        PLU *plu = campaign->addPLU(QStringLiteral("Menu"), 30, Amount(5));
        QVERIFY(KelvorTest::placePeopleCategories(*campaign, 1));
        QVERIFY(plu && campaign->addCustomer(QStringLiteral("Doe"), QStringLiteral("Jane"), 1));
        QVERIFY(campaign->addVendor(QStringLiteral("Roe"), QStringLiteral("Rick"), 1));
        Order *order = campaign->addOrder();
        order->addItem(plu, 4);
        order->save();
        // This read comes before the line is changed, so the 6 below has to be an update of a
        // figure already asked for and not a first sum.
        QCOMPARE(plu->getSoldStock(), 4);

        // The figures of every PLU are summed once and kept exact: a line changed in place
        // counts at once, saved or not.
        order->itemAt(0)->setQuantity(Quantity(6));
        QCOMPARE(plu->getSoldStock(), 6);
        order->save();
        QCOMPARE(plu->getSoldStock(), 6);

        Order *returned = campaign->addOrder();
        returned->addItem(plu, 1);
        // A negative quantity counts as a return: 6 - 2 = 4.
        returned->itemAt(0)->setQuantity(Quantity(-2));
        QCOMPARE(plu->getSoldStock(), 4);
        QVERIFY(campaign->removeOrder(0));
        // With the first order gone only the return is left, so the figure is -2. It is not held
        // at 0.
        QCOMPARE(plu->getSoldStock(), -2);
    }
};

KELVOR_TEST(TestPLUItem)
KELVOR_TEST(TestPLU)

} // namespace PLUItemTests
#include "tst_plu.moc"
