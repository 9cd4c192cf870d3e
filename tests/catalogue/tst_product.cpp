/*
 * Checks the product of a campaign with Qt Test: its taxes, per-unit figures, identifiers,
 * references, validity and repair, its adding and removal, and its binary record across file
 * versions. Tests that involve a campaign build a new one under a temporary folder shared by the
 * class, and products made directly receive it as a raw pointer, so the campaign is declared first
 * and outlives them. The record tests work without a campaign and compare streamed bytes with
 * hand-written parts joined in file order. Functions ending in _data fill a table, and the test of
 * the same name runs once per row, fetching the columns by name.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "support/campaigntestaccess.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QColor>
#include <QDataStream>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace ProductTests {

using namespace KELVOR;
using KelvorTest::placeProductCat;
using KelvorTest::placeStandIn;

namespace {

using KelvorTest::Fault;
using KelvorTest::compareFault;
using KelvorTest::validityFault;
using KelvorTest::streamRecord;

// The name becomes both the campaign's name and its file name, so tests with different names get
// different paths. The rows of a data-driven test pass the same name and so share one path, each
// with a campaign of its own that ends with the row.
std::unique_ptr<Campaign> newCampaign(const QTemporaryDir &p_folder, const QString &p_name)
{
    return KelvorTest::fileCampaign(p_name, p_folder.filePath(p_name + QStringLiteral(".kvl")));
}

// A pen with every field away from its default and two taxes, the later-added one first
// in id order, so that the record shows each field and the order of the taxes.
Product pen()
{
    // With no campaign, category 5, supplier 9 and the unit and taxes set below are bare ids that
    // are stored without being looked up. The ids and prices all differ, so two swapped fields
    // would show in the record.
    Product product(7, QStringLiteral("Pen"), 5, 9, Amount(1.25), Amount(2.5), nullptr,
                    QStringLiteral("B"));
    product.setUnit(12u);
    product.setSpecificID(QStringLiteral("P7"));
    product.setStdDeliveryQuantity(Quantity(12));
    product.setSecurityStock(Quantity(3.5));
    // This is the supplier's own text code for the product, read back with getSupplierId(). The
    // numeric reference to the supplier, 9 here, is a separate field read with getIdSupplier().
    product.setSupplierID(QStringLiteral("S1"));
    product.setCanBeSold(true);
    product.setStdSellingQuantity(Quantity(2));
    product.addTax(4u);
    product.addTax(2u);
    product.setStockAtBeginOfPeriod(Quantity(40));
    return product;
}

// The pen's record, part by part, as the versions of the campaign file laid it out.
const QByteArray CommonPart = QByteArray::fromHex(
    "00000007"                            // id 7
    "000000060050" "0065006e"             // "Pen"
    "000000020042"                        // "B"
    "00000000"                            // no picture
    "00000005"                            // category 5
    "00000009");                          // supplier 9
const QByteArray UnitPart = QByteArray::fromHex("0000000c");                // unit 12, from 210
// An amount is streamed as an 8-byte count of ten-thousandths followed by a text: 1.25 * 10000 =
// 12500 = 0x30d4. QDataStream writes a null QString as the length ffffffff with no characters
// after it.
const QByteArray AmountPrices = QByteArray::fromHex(
    "00000000000030d4" "ffffffff"         // base price 1.25 (count, null text), from 202
    "00000000000061a8" "ffffffff");       // price sold 2.5
// These are 4-byte floats without a text, so the two prices take 8 bytes here against 24 in the
// amount form. A reader that picks the wrong form for a version misreads what follows.
const QByteArray FloatPrices = QByteArray::fromHex("3fa00000" "40200000"); // 1.25f, 2.5f
// A count of 2, then the ids 1 and 3. They differ from the taxes of the pen and from the one
// preset in readsEveryVersion(), so ids wrongly taken from this list would be noticed.
const QByteArray OldTaxList = QByteArray::fromHex("00000002" "00000001" "00000003"); // before 210
const QByteArray StatusPart = QByteArray::fromHex(
    "01"                                  // active
    "0000000400500037");                  // specific id "P7"
// A quantity is an 8-byte count of ten-thousandths with no text behind it: 12 * 10000 = 120000 =
// 0x1d4c0.
const QByteArray DeliveryPart = QByteArray::fromHex("000000000001d4c0");  // 12, from 212
const QByteArray SecurityPart = QByteArray::fromHex("00000000000088b8");  // 3.5, from 221
const QByteArray SupplierIdPart = QByteArray::fromHex("0000000400530031"); // "S1", from 225
const QByteArray SellingPart = QByteArray::fromHex(
    "01"                                  // can be sold, from 266
    "0000000000004e20"                    // standard selling quantity 2
    "00000002" "00000004" "00000002");    // taxes 4, 2
const QByteArray BeginPart = QByteArray::fromHex("0000000000061a80");     // 40, from 269

// The record has no version number of its own, so a reader must be told the version beforehand.
// This constant has to stay below its parts: globals of one source file are initialised in the
// order they are defined, and an earlier place would join arrays not yet filled.
const QByteArray PenRecord = CommonPart + UnitPart + AmountPrices + StatusPart + DeliveryPart
    + SecurityPart + SupplierIdPart + SellingPart + BeginPart;

} // namespace

// Qt Test runs the private slots in the order they are declared, except initTestCase(), which
// comes first, and the _data slots, which only supply rows. Since Q_OBJECT stands in a source
// file, the moc output has to be included at the end of that file.
class TestProduct : public QObject
{
    Q_OBJECT

private:
    // The folder lives as long as the test object and is deleted with it, so campaign paths stay
    // usable across the test functions.
    QTemporaryDir m_folder;

private Q_SLOTS:
    // If this check fails, Qt Test runs none of the test functions, so they can rely on the folder
    // being there.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void constructors()
    {
        const Product empty;
        QCOMPARE(empty.getId(), 0u);
        QCOMPARE(empty.getCategoryId(), 0u);
        QCOMPARE(empty.getIdSupplier(), 0u);
        // The default unit is a real id, that of the base unit for Each, and not 0. The full
        // constructor gives the same one, checked below as the number 1000.
        QCOMPARE(empty.getIdUnit(), Unit::getIdBaseUnit(UnitType::Each));
        QVERIFY(!empty.getCampaign());

        const Product product(3, QStringLiteral("Ink"), 4, 5, Amount(1.5), Amount(3), nullptr,
                              QStringLiteral("blue"));
        QCOMPARE(product.getFullName(), QStringLiteral("Ink"));
        QCOMPARE(product.getCategoryId(), 4u);
        QCOMPARE(product.getIdSupplier(), 5u);
        QCOMPARE(product.getBasePrice(), Amount(1.5));
        QCOMPARE(product.getPriceSold(), Amount(3));
        QCOMPARE(product.getInformations(), QStringLiteral("blue"));
        QVERIFY(product.isActive());
        QVERIFY(!product.canBeSold());
        QCOMPARE(product.getIdUnit(), 1000u);
        QCOMPARE(product.getStdSellingQuantity(), Quantity(1));
        QCOMPARE(product.getStdDeliveryQuantity(), Quantity(1));
        QCOMPARE(product.getSecurityStock(), Quantity());
        QCOMPARE(product.getStockAtBeginOfPeriod(), Quantity());
        QCOMPARE(product.getNumberOfTaxes(), 0u);
    }

    void taxList()
    {
        // The product below keeps a raw pointer to this campaign. Locals are destroyed in reverse
        // order, so declaring the campaign first keeps that pointer valid for the product's whole
        // life.
        const auto campaign = newCampaign(m_folder, QStringLiteral("taxes"));
        Tax *vat = campaign->addTax(QStringLiteral("VAT"), 20.0f, true);
        Tax *sales = campaign->addTax(QStringLiteral("Sales"), 5.0f, false);
        Tax *duty = campaign->addTax(QStringLiteral("Duty"), 2.0f, false);
        Product product(1, QStringLiteral("Pen"), 0, 0, Amount(1), Amount(2), campaign.get());

        // A tax can be added by pointer or by id and both feed one list. Sales by pointer, VAT by
        // id, then Sales again by id leaves two entries, because a tax already listed is not added
        // twice; a null pointer adds nothing.
        product.addTax(sales);
        product.addTax(vat->getId());
        product.addTax(sales->getId());
        product.addTax(nullptr);
        QCOMPARE(product.getNumberOfTaxes(), 2u);
        QCOMPARE(product.getTax(0), sales);
        QCOMPARE(product.getTax(1), vat);
        // Asking for a position past the end gives null, so a caller may probe without checking
        // the count first.
        QCOMPARE(product.getTax(2), nullptr);
        QVERIFY(product.taxIsApplicable(vat->getId()));
        QVERIFY(!product.taxIsApplicable(duty->getId()));
        // One initial per tax, in the order of adding and not of ids: Sales, then VAT, gives "SV".
        QCOMPARE(product.getTaxAbbreviations(), QStringLiteral("SV"));

        // The result tells whether something was taken off the list. Duty exists in the campaign,
        // but the product does not carry it, so this is false.
        QVERIFY(!product.removeTax(duty));
        QVERIFY(!product.removeTax(nullptr));
        QVERIFY(product.removeTax(sales));
        QCOMPARE(product.getTaxAbbreviations(), QStringLiteral("V"));
        product.addTax(duty);
        // An id is stored without asking the campaign. The list is now VAT, Duty and 99, so it
        // counts three entries while the abbreviations below show two.
        product.addTax(99u);
        QCOMPARE(product.getNumberOfTaxes(), 3u);
        // A tax the campaign no longer holds is kept by id but resolves to nothing.
        QCOMPARE(product.getTax(2), nullptr);
        QCOMPARE(product.getTaxAbbreviations(), QStringLiteral("VD"));
        product.removeAllTaxes();
        QCOMPARE(product.getNumberOfTaxes(), 0u);
        QCOMPARE(product.getTaxAbbreviations(), QString());
    }

    void perUnitFigures_data()
    {
        QTest::addColumn<double>("basePrice");
        QTest::addColumn<double>("priceSold");
        QTest::addColumn<float>("rate");
        QTest::addColumn<double>("profit");
        QTest::addColumn<float>("profitability");
        QTest::addColumn<double>("taxAmount");
        // 8.875 % of 100 is 8.875. Turning the rate into a factor with four decimals first would
        // give 0.0888 and a tax of 8.88.
        QTest::newRow("a rate of 8.875 taxes at 8.875 %, not with a factor of 0.0888")
            << 60.0 << 100.0 << 8.875f << 40.0 << 40.0f << 8.875;
        // Profitability divides the profit by the price sold, so a price of 0 needs its own
        // answer, which is 0 and not an infinite or undefined float.
        QTest::newRow("a zero price has no profitability")
            << 1.0 << 0.0 << 20.0f << -1.0 << 0.0f << 0.0;
        // The profit is 2 - 3 = -1, and -1 / 2 is -50 %. The tax is taken on the price sold
        // whatever the profit: 20 % of 2 is 0.4.
        QTest::newRow("a loss gives a negative profitability")
            << 3.0 << 2.0 << 20.0f << -1.0 << -50.0f << 0.4;
        // 7 % of 0.0333 is 0.002331, of which an amount with four decimals keeps 0.0023.
        QTest::newRow("the product of amounts truncates")
            << 0.0 << 0.0333 << 7.0f << 0.0333 << 100.0f << 0.0023;
    }

    void perUnitFigures()
    {
        QFETCH(double, basePrice);
        QFETCH(double, priceSold);
        QFETCH(float, rate);
        QFETCH(double, profit);
        QFETCH(float, profitability);
        QFETCH(double, taxAmount);
        const auto campaign = newCampaign(m_folder, QStringLiteral("figures"));
        Tax *tax = campaign->addTax(QStringLiteral("VAT"), rate, false);
        Tax *other = campaign->addTax(QStringLiteral("Other"), 10.0f, false);
        Product product(1, QStringLiteral("Pen"), 0, 0, Amount(basePrice), Amount(priceSold),
                        campaign.get());
        product.addTax(tax);

        QCOMPARE(product.getProfit(), Amount(profit));
        QCOMPARE(product.getProfitability(), profitability);
        QCOMPARE(product.getTaxAmount(tax), Amount(taxAmount));
        // The overloads by pointer and by id have to agree, since callers may hold either one.
        QCOMPARE(product.getTaxAmount(tax->getId()), Amount(taxAmount));
        // A tax of the campaign that the product does not carry adds nothing.
        QCOMPARE(product.getTaxAmount(other), Amount());
        QCOMPARE(product.getTaxAmount(nullptr), Amount());
        QCOMPARE(product.getTaxesAmount(), Amount(taxAmount));
        QCOMPARE(product.getPriceWithTaxes(), Amount(priceSold) + Amount(taxAmount));

        product.addTax(other);
        // Each tax is worked out on the bare price sold and the results are then added. In the
        // first row that is 8.875 + 10 = 18.875; charging the second tax on top of the first would
        // add 10.8875 instead.
        const Amount both = Amount(taxAmount) + Amount(priceSold) * Amount(0.1);
        QCOMPARE(product.getTaxesAmount(), both);
        // A tax removed from the campaign while the product still names it adds nothing.
        product.addTax(55u);
        QCOMPARE(product.getTaxesAmount(), both);
    }

    void identifiers_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("specificID");
        QTest::addColumn<QString>("supplierID");
        QTest::addColumn<QString>("formatted");
        QTest::addColumn<QString>("supplierFormatted");
        // Without a prefix the id stands alone, with no leading dash.
        QTest::newRow("no prefix, no specific id") << "" << "" << "" << "100" << "100";
        QTest::newRow("prefix and dash") << "PR" << "" << "" << "PR-100" << "PR-100";
        // The specific id replaces the whole formatted id, so neither the prefix nor the number
        // 100 remains in it.
        QTest::newRow("specific id wins over the prefix")
            << "PR" << "pen-7" << "" << "pen-7" << "pen-7";
        // The supplier's code affects getSupplierId() only. In the rows where it is empty, that
        // getter falls back to the formatted id.
        QTest::newRow("supplier's code") << "PR" << "" << "SKU 1" << "PR-100" << "SKU 1";
    }

    void identifiers()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, specificID);
        QFETCH(QString, supplierID);
        QFETCH(QString, formatted);
        QFETCH(QString, supplierFormatted);
        const auto campaign = newCampaign(m_folder, QStringLiteral("ids"));
        // The prefixes are copied, one is changed and the set is handed back, so the prefixes of
        // other object types keep their values.
        CustomIDs ids = *campaign->getCustomIDs();
        ids.setCustomID(prefix, ObjectType::Product);
        campaign->setCustomIDs(&ids);
        Product product(100, QStringLiteral("Pen"), 0, 0, Amount(), Amount(), campaign.get());
        product.setSpecificID(specificID);
        product.setSupplierID(supplierID);
        QCOMPARE(product.getFormattedId(), formatted);
        // This getter returns the resolved form and not the raw field: with an empty specific id
        // and the prefix "PR" it gives "PR-100". A caller cannot use it to find out whether a
        // specific id was set.
        QCOMPARE(product.getSpecificID(), formatted);
        QCOMPARE(product.getSupplierId(), supplierFormatted);
    }

    void positionsOfReferencedObjects()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("positions"));
        QVERIFY(placeProductCat(*campaign, 30));
        QVERIFY(placeProductCat(*campaign, 31));
        QVERIFY(placeStandIn(*campaign, ObjectType::Supplier, 40));
        Product product(1, QStringLiteral("Pen"), 31, 40, Amount(), Amount(), campaign.get());
        // The product stores ids, and these getters turn them into positions in the campaign's
        // lists. Category 31 was placed second, so its position is 1, while supplier 40 is the
        // first and has position 0.
        QCOMPARE(product.getInternalIdCategory(), 1u);
        QCOMPARE(product.getInternalIdSupplier(), 0u);

        // Gone or never there: the "none" position, never a crash.
        product.setCategory(32u);
        product.setSupplier(0u);
        QCOMPARE(product.getInternalIdCategory(), uint(-1));
        QCOMPARE(product.getInternalIdSupplier(), uint(-1));
        // The ids 30 and 40 are set, but without a campaign there is no list to search. Each
        // lookup has to test the campaign pointer before using it, including the product's search
        // for its own position.
        const Product loose(1, QStringLiteral("Pen"), 30, 40, Amount(), Amount(), nullptr);
        QCOMPARE(loose.getInternalIdCategory(), uint(-1));
        QCOMPARE(loose.getInternalIdSupplier(), uint(-1));
        QCOMPARE(loose.getInternalId(), uint(-1));
        QCOMPARE(loose.getUnit(), nullptr);
    }

    void validity_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<uint>("category");
        QTest::addColumn<uint>("supplier");
        QTest::addColumn<uint>("unit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        // The table columns are declared as int and Qt Test requires each value to have exactly
        // the type of its column, so the enumerators are converted here or cast in the rows.
        const int invalid = CampaignException::InvalidData;
        const int missing = CampaignException::MissingObject;
        const int major = CampaignException::Major;
        // Checks stop at the first fault, in the order id, name, campaign, category, supplier,
        // unit. Several rows carry a second fault further down that order, so moving a check
        // changes the reported result; here the name is empty and the campaign missing as well.
        QTest::newRow("id 0 is reported before the empty name")
            << 0u << QString() << false << 0u << 0u << 1000u << invalid << major
            << "Invalid ID (0)";
        QTest::newRow("empty name before the missing campaign")
            << 7u << QString() << false << 0u << 0u << 1000u << invalid
            << int(CampaignException::Minor) << "No name";
        QTest::newRow("no campaign") << 7u << "Pen" << false << 30u << 40u << 1000u
                                     << int(CampaignException::NullCampaign) << major
                                     << "NULL Campaign Pointer";
        QTest::newRow("missing category before the missing supplier")
            << 7u << "Pen" << true << 31u << 41u << 1000u << missing << major
            << "Product Category does not exists";
        // Unit 5 is missing too, which fixes that the supplier is checked before the unit.
        QTest::newRow("missing supplier") << 7u << "Pen" << true << 30u << 41u << 5u << missing
                                          << major << "Supplier does not exists";
        // Supplier 0 means no supplier, so the check passes over it and reaches the missing unit.
        // Category 0 has no such row.
        QTest::newRow("no supplier (id 0) is no reference, before the missing unit")
            << 7u << "Pen" << true << 30u << 0u << 5u << missing << major << "Unit does not exists";
        // A type of -1 marks a row where no fault is expected; the gravity and description after
        // it are fillers that are not fetched.
        QTest::newRow("valid without supplier") << 7u << "Pen" << true << 30u << 0u << 1004u << -1 << 0 << QString();
        QTest::newRow("missing unit") << 7u << "Pen" << true << 30u << 40u << 5u << missing
                                      << major << "Unit does not exists";
        QTest::newRow("valid, even with a tax the campaign does not hold")
            << 7u << "Pen" << true << 30u << 40u << 1004u << -1 << 0 << QString();
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(bool, inCampaign);
        QFETCH(uint, category);
        QFETCH(uint, supplier);
        QFETCH(uint, unit);
        QFETCH(int, type);
        const auto campaign = newCampaign(m_folder, QStringLiteral("validity"));
        QVERIFY(placeProductCat(*campaign, 30));
        QVERIFY(placeStandIn(*campaign, ObjectType::Supplier, 40));
        Product product(id, name, category, supplier, Amount(), Amount(),
                        inCampaign ? campaign.get() : nullptr);
        product.setUnit(unit);
        // Every row gets a tax that the campaign does not hold. The valid rows therefore also show
        // that an unknown tax id is not a fault.
        product.addTax(77u);
        const std::optional<Fault> fault = validityFault(product);
        QCOMPARE(fault.has_value(), type >= 0);
        if (!fault)
            return;
        QFETCH(int, gravity);
        QFETCH(QString, description);
        compareFault(*fault, type, gravity, description, ObjectType::Product, &product);
    }

    void repairPointsAtTheFirstObjects()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("repair"));
        // The name is empty, and the category, the supplier, the unit set next and the tax all
        // name things the campaign does not hold, so a single repair meets all of them at once.
        Product product(7, QString(), 31, 41, Amount(), Amount(), campaign.get());
        product.setUnit(5u);
        product.addTax(77u);

        // Without categories or suppliers, those references stay as they are.
        product.repairObject();
        QCOMPARE(product.getName(), QStringLiteral("Unknown"));
        QCOMPARE(product.getCategoryId(), 31u);
        QCOMPARE(product.getIdSupplier(), 41u);
        // The unit can be mended straight away because a new campaign already holds units, while
        // it has no category or supplier to point at yet.
        QCOMPARE(product.getIdUnit(), campaign->getUnit(0)->getId());

        QVERIFY(placeProductCat(*campaign, 30));
        QVERIFY(placeProductCat(*campaign, 32));
        QVERIFY(placeStandIn(*campaign, ObjectType::Supplier, 40));
        // Unit 1004 exists but is set by hand here, so the second repair shows that a reference
        // which resolves is left alone and not reset to the first unit.
        product.setUnit(1004u);
        product.repairObject();
        // Category 31 is still missing, so it moves to the category at position 0, which is 30.
        // Supplier 41 becomes 40 in the same way.
        QCOMPARE(product.getCategoryId(), 30u);
        QCOMPARE(product.getIdSupplier(), 40u);
        QCOMPARE(product.getIdUnit(), 1004u);
        // Repair keeps the unknown tax, in line with the validity check, which does not report it
        // either.
        QVERIFY(product.taxIsApplicable(77u));
        QVERIFY(!validityFault(product));

        // Category 32 exists without being the first one, so repair must keep it and not move it
        // to 30.
        product.setCategory(32u);
        product.repairObject();
        QCOMPARE(product.getCategoryId(), 32u);

        // No supplier is no reference to mend: it stays none.
        product.setSupplier(0u);
        product.repairObject();
        QCOMPARE(product.getIdSupplier(), 0u);
        QVERIFY(!validityFault(product));
    }

    void addProductChecksItsArguments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("category");
        QTest::addColumn<double>("basePrice");
        QTest::addColumn<double>("priceSold");
        QTest::addColumn<bool>("added");
        // The supplier is 41 in all rows, set in the test body, and no supplier is ever placed in
        // the campaign.
        QTest::newRow("a supplier that does not exist is accepted")
            << "Pen" << 30u << 1.0 << 2.0 << true;
        QTest::newRow("prices of 0 are accepted") << "Pen" << 30u << 0.0 << 0.0 << true;
        QTest::newRow("an empty name is refused") << QString() << 30u << 1.0 << 2.0 << false;
        // The smallest negative amount, one ten-thousandth below 0, so the limit is tested right
        // beside the accepted price of 0.
        QTest::newRow("a negative base price is refused") << "Pen" << 30u << -0.0001 << 2.0 << false;
        QTest::newRow("a negative price sold is refused") << "Pen" << 30u << 1.0 << -2.0 << false;
        QTest::newRow("a category that does not exist is refused")
            << "Pen" << 31u << 1.0 << 2.0 << false;
    }

    void addProductChecksItsArguments()
    {
        QFETCH(QString, name);
        QFETCH(uint, category);
        QFETCH(double, basePrice);
        QFETCH(double, priceSold);
        QFETCH(bool, added);
        const auto campaign = newCampaign(m_folder, QStringLiteral("adds"));
        QVERIFY(placeProductCat(*campaign, 30));
        // The spy is made after the category is placed, so it counts only what addProduct()
        // announces: one signal on success and none on a refusal.
        QSignalSpy spy(campaign.get(), &Campaign::objectAdded);
        Product *product = campaign->addProduct(name, category, 41, Amount(basePrice),
                                                Amount(priceSold), QStringLiteral("info"));
        QCOMPARE(product != nullptr, added);
        QCOMPARE(campaign->getNumberOfProducts(), added ? 1u : 0u);
        QCOMPARE(spy.count(), added ? 1 : 0);
        if (!added)
            return;
        // The first product of a new campaign gets id 100 and the next 101. The id is not the
        // position, which is 0 for this product, so lookups by id have to pass TypeID::ById.
        QCOMPARE(product->getId(), 100u);
        QCOMPARE(product->getCampaign(), campaign.get());
        QCOMPARE(product->getCategoryId(), category);
        QCOMPARE(product->getIdSupplier(), 41u);
        QCOMPARE(product->getBasePrice(), Amount(basePrice));
        QCOMPARE(product->getPriceSold(), Amount(priceSold));
        QCOMPARE(product->getInformations(), QStringLiteral("info"));
        QCOMPARE(product->getUnit(), campaign->getBaseUnit(UnitType::Each));
        QCOMPARE(campaign->getProduct(100, TypeID::ById), product);
        QCOMPARE(product->getInternalId(), 0u);
    }

    void countsAndRemovalRefusedWhileAPLUHoldsTheProduct()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("removal"));
        QVERIFY(placeProductCat(*campaign, 30));
        Product *pen = campaign->addProduct(QStringLiteral("Pen"), 30, 0, Amount(1), Amount(2));
        Product *ink = campaign->addProduct(QStringLiteral("Ink"), 30, 0, Amount(1), Amount(2));
        Product *cap = campaign->addProduct(QStringLiteral("Cap"), 30, 0, Amount(1), Amount(2));
        // QVERIFY leaves the test function when it fails, so the pointers are not used below if an
        // addition was refused.
        QVERIFY(pen && ink && cap);
        QCOMPARE(ink->getId(), 101u);
        // An inactive product still belongs to the campaign: it counts in the unfiltered total and
        // keeps its position, so cap stays at position 2.
        ink->setStatus(false);
        QCOMPARE(campaign->getNumberOfProducts(), 3u);
        QCOMPARE(campaign->getNumberOfProducts(ActivityFilter::ActiveOnly), 2u);
        QCOMPARE(campaign->getNumberOfProducts(ActivityFilter::InactiveOnly), 1u);
        QCOMPARE(cap->getInternalId(), 2u);

        // A PLU that holds the product, even at quantity 0, keeps it.
        auto *menu = CampaignTestAccess::place(
            *campaign, std::make_unique<PLU>(1, QStringLiteral("Menu"), 0, Amount(5), nullptr));
        QVERIFY(menu);
        // Ink becomes item 0 of the menu and pen item 1. Cap is in no PLU, so it can be removed
        // later without touching the menu.
        menu->addItem(ink->getId(), Quantity(2));
        menu->addItem(pen->getId(), Quantity());
        // By default the argument is a position, so this asks for pen, whose line of quantity 0
        // still blocks it. The next call names ink by id, and both ways of asking have to be
        // refused alike.
        QVERIFY(!campaign->removeProduct(0));
        QVERIFY(!campaign->removeProduct(ink->getId(), TypeID::ById));
        QCOMPARE(campaign->getNumberOfProducts(), 3u);
        QVERIFY(menu->removeItem(1));

        // Made after the two refusals and before the first successful removal, so exactly one
        // signal is expected.
        QSignalSpy removed(campaign.get(), &Campaign::objectRemoved);
        QVERIFY(campaign->removeProduct(0));
        QCOMPARE(removed.count(), 1);
        // Removing pen closes the gap: ink moves from position 1 to 0 and cap from 2 to 1, while
        // their ids stay 101 and 102. Positions held from before a removal are therefore stale.
        QCOMPARE(campaign->getProduct(0), ink);
        QCOMPARE(cap->getInternalId(), 1u);
        QVERIFY(campaign->removeProduct(102, TypeID::ById));
        // The id is gone after the first removal, so a repeated call reports false. The next two
        // lines fail for different reasons: position 1 is past the end, and position 0 is ink,
        // still held by the menu.
        QVERIFY(!campaign->removeProduct(102, TypeID::ById));
        QVERIFY(!campaign->removeProduct(1));
        QVERIFY(!campaign->removeProduct(0));
        menu->removeAllItems();
        QVERIFY(campaign->removeProduct(0));
        QCOMPARE(campaign->getNumberOfProducts(), 0u);
    }

    void removalRefusedWhileStockRecordsNameTheProduct_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a delivery line, even of quantity 0") << "delivery" << false;
        QTest::newRow("a line of the second delivery series") << "delivery2" << false;
        QTest::newRow("a stock adjustment") << "adjustment" << false;
        QTest::newRow("records of another product only") << "other" << true;
    }

    void removalRefusedWhileStockRecordsNameTheProduct()
    {
        QFETCH(QString, record);
        QFETCH(bool, removed);
        const auto campaign = newCampaign(m_folder, QStringLiteral("stock"));
        QVERIFY(placeProductCat(*campaign, 30));
        Product *pen = campaign->addProduct(QStringLiteral("Pen"), 30, 0, Amount(1), Amount(2));
        Product *ink = campaign->addProduct(QStringLiteral("Ink"), 30, 0, Amount(1), Amount(2));
        QVERIFY(pen && ink);
        Delivery *delivery = CampaignTestAccess::place(*campaign, std::make_unique<Delivery>(1, nullptr, nullptr));
        Delivery2 *second = CampaignTestAccess::place(*campaign, std::make_unique<Delivery2>(1, nullptr, nullptr));
        QVERIFY(delivery && second);
        // Ink is named by all three kinds of record in every row, so the row "other" shows that
        // the search compares product ids and does not refuse just because such records exist.
        delivery->addItem(ink, Quantity(1));
        second->addItem(ink, Quantity(1));
        QVERIFY(CampaignTestAccess::place(*campaign, std::make_unique<StockAdjustment>(
                                                         1, ink, Quantity(1), nullptr, QDate::currentDate())));
        // Each row adds pen to one kind of record only, so a kind left out of the search for
        // usages would make its own row fail. The quantities 0, 2 and -1 make no difference; being
        // named is enough.
        if (record == QLatin1String("delivery"))
            delivery->addItem(pen, Quantity(0));
        else if (record == QLatin1String("delivery2"))
            second->addItem(pen, Quantity(2));
        else if (record == QLatin1String("adjustment"))
            QVERIFY(CampaignTestAccess::place(*campaign, std::make_unique<StockAdjustment>(
                                                             2, pen, Quantity(-1), nullptr, QDate::currentDate())));
        QCOMPARE(campaign->removeProduct(pen->getId(), TypeID::ById), removed);
        QCOMPARE(campaign->getNumberOfProducts(), removed ? 1u : 2u);
    }

    void unitInUseCannotBeRemoved()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("units"));
        QVERIFY(placeProductCat(*campaign, 30));
        Unit *crate = campaign->addUnit(QStringLiteral("Crate"), QStringLiteral("cr"), UnitType::Each);
        QVERIFY(crate);
        Product *pen = campaign->addProduct(QStringLiteral("Pen"), 30, 0, Amount(1), Amount(2));
        Product *ink = campaign->addProduct(QStringLiteral("Ink"), 30, 0, Amount(1), Amount(2));
        QCOMPARE(crate->getNumberOfUsages(), 0u);
        // Counted after the crate was added, so the total includes it: refused removals must leave
        // this number, and the final one brings it down by one.
        const uint units = campaign->getNumberOfUnits();

        pen->setUnit(crate);
        ink->setUnit(crate);
        // Ink is made inactive to show that inactive products count as users of a unit too;
        // otherwise the crate would have one usage here and not two.
        ink->setStatus(false);
        QCOMPARE(pen->getUnit(), crate);
        QCOMPARE(crate->getNumberOfUsages(), 2u);
        QCOMPARE(campaign->getBaseUnit(UnitType::Each)->getNumberOfUsages(), 0u);
        QVERIFY(!campaign->removeUnit(crate->getId(), TypeID::ById));
        QCOMPARE(campaign->getNumberOfUnits(), units);

        // Changing a product's unit moves its usage from one unit to the other at once. Ink alone
        // still uses the crate, and one usage is enough to refuse its removal.
        pen->setUnit(1000u);
        QCOMPARE(crate->getNumberOfUsages(), 1u);
        QVERIFY(!campaign->removeUnit(crate->getId(), TypeID::ById));
        QCOMPARE(campaign->getBaseUnit(UnitType::Each)->getNumberOfUsages(), 1u);
        ink->setUnit(1000u);
        QVERIFY(campaign->removeUnit(crate->getId(), TypeID::ById));
        QCOMPARE(campaign->getNumberOfUnits(), units - 1);
    }

    void saveInFileCampaignAnnouncesTheChange()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("save"));
        // The product is built directly with a pointer to the campaign and does not go through
        // addProduct().
        Product product(5, QStringLiteral("Pen"), 0, 0, Amount(1), Amount(2), campaign.get());
        KelvorTest::checkSaveInFileCampaign(*campaign, product, ObjectType::Product);
    }

    void copyKeepsEveryField()
    {
        const Product original = pen();
        Product copy(original);
        QCOMPARE(streamRecord(copy).toHex(), PenRecord.toHex());
        // The copy has its own tax list: emptying it must leave the two taxes of the source in
        // place. Assignment is checked separately below, as a new field can be forgotten in one of
        // the two.
        copy.removeAllTaxes();
        QCOMPARE(original.getNumberOfTaxes(), 2u);
        Product assigned;
        assigned = original;
        QCOMPARE(streamRecord(assigned).toHex(), PenRecord.toHex());
    }

    void writesTheCurrentRecord()
    {
        // Bytes are compared as hex text so that a failure prints something readable. A change of
        // this layout needs a new file version, as records already saved have to stay readable.
        QCOMPARE(streamRecord(pen()).toHex(), PenRecord.toHex());
    }

    void recordRoundTripsWithAPicture()
    {
        Product product = pen();
        // QDataStream stores an image that is not null as PNG at this stream version, which is
        // lossless, so the picture read back can be compared for equality.
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(QColor(200, 100, 50, 255));
        product.setPicture(picture);
        const QByteArray bytes = streamRecord(product);

        Product read;
        // The version has to be set before reading, since it decides which fields are expected in
        // the bytes; 269 matches the layout that streamRecord() writes.
        read.setDataVersion(269);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QCOMPARE(read.getPicture(), product.getPicture());
        QCOMPARE(read.getStockAtBeginOfPeriod(), Quantity(40));
        // Writing the product again compares the fields that have no check of their own here.
        QCOMPARE(streamRecord(read).toHex(), bytes.toHex());
    }

    void readsEveryVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("unit");
        QTest::addColumn<double>("basePrice");
        QTest::addColumn<double>("delivery");
        QTest::addColumn<double>("security");
        QTest::addColumn<QString>("supplierID");
        QTest::addColumn<bool>("canBeSold");
        QTest::addColumn<double>("selling");
        QTest::addColumn<bool>("taxesRead");
        QTest::addColumn<double>("begin");

        // The fields present from 210 to 211. The unit stands between the common part and the
        // prices, whereas the older tax list stood after the prices, so the two layouts differ in
        // order and not only in length.
        const QByteArray upTo211 = CommonPart + UnitPart + AmountPrices + StatusPart;
        // Versions are chosen at the edges of the layout: 201, 209, 211, 220, 224, 265 and 268
        // each come just before a field appears or changes its form, so a comparison that is off
        // by one misreads a row.
        QTest::newRow("201: float prices, an old tax list, no unit")
            << 201 << (CommonPart + FloatPrices + OldTaxList + StatusPart) << 1000u << 1.25
            << 1.0 << 0.0 << QString() << false << 1.0 << false << 9.0;
        QTest::newRow("209: amount prices, an old tax list, no unit")
            << 209 << (CommonPart + AmountPrices + OldTaxList + StatusPart) << 1000u << 1.25
            << 1.0 << 0.0 << QString() << false << 1.0 << false << 9.0;
        QTest::newRow("211: the unit, no standard delivery quantity")
            << 211 << upTo211 << 12u << 1.25 << 1.0 << 0.0 << QString() << false << 1.0 << false
            << 9.0;
        QTest::newRow("220: no security stock")
            << 220 << (upTo211 + DeliveryPart) << 12u << 1.25 << 12.0 << 0.0 << QString()
            << false << 1.0 << false << 9.0;
        QTest::newRow("224: no supplier's code")
            << 224 << (upTo211 + DeliveryPart + SecurityPart) << 12u << 1.25 << 12.0 << 3.5
            << QString() << false << 1.0 << false << 9.0;
        // Taxes are written again only from 266 on, so for this version the list the product
        // already holds must stay as it is.
        QTest::newRow("265: not sold alone, selling quantity 1, taxes untouched")
            << 265 << (upTo211 + DeliveryPart + SecurityPart + SupplierIdPart) << 12u << 1.25
            << 12.0 << 3.5 << "S1" << false << 1.0 << false << 9.0;
        // Dropping the last part from the full record gives the layout of 268. The expected stock
        // of 9 is the value the test presets, as the reader leaves that field alone.
        QTest::newRow("268: every field but the stock at the beginning of the period")
            << 268 << PenRecord.left(PenRecord.size() - BeginPart.size()) << 12u << 1.25 << 12.0
            << 3.5 << "S1" << true << 2.0 << true << 9.0;
        QTest::newRow("269: the stock at the beginning of the period")
            << 269 << PenRecord << 12u << 1.25 << 12.0 << 3.5 << "S1" << true << 2.0 << true
            << 40.0;
    }

    void readsEveryVersion()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(uint, unit);
        QFETCH(double, basePrice);
        QFETCH(double, delivery);
        QFETCH(double, security);
        QFETCH(QString, supplierID);
        QFETCH(bool, canBeSold);
        QFETCH(double, selling);
        QFETCH(bool, taxesRead);
        QFETCH(double, begin);

        // A product that already holds values shows which fields the reader leaves alone.
        Product product(1, QStringLiteral("before"), 1, 1, Amount(), Amount(), nullptr);
        // For versions without them, the unit goes back to 1000, the delivery and selling
        // quantities to 1, the security stock to 0, the supplier's code to empty and the sale flag
        // to false. The tax list and the stock at the beginning of the period keep what is set
        // here.
        product.setUnit(1004u);
        product.setStdDeliveryQuantity(Quantity(5));
        product.setSecurityStock(Quantity(6));
        product.setSupplierID(QStringLiteral("old"));
        product.setCanBeSold(true);
        product.setStdSellingQuantity(Quantity(8));
        product.addTax(66u);
        product.setStockAtBeginOfPeriod(Quantity(9));
        product.setDataVersion(version);

        QDataStream in(bytes);
        // Up to this stream version QDataStream reads a float as 4 bytes, as the oldest prices are
        // stored. From Qt_4_6 on, the default precision makes it 8 bytes and would throw the
        // reading out of step.
        in.setVersion(QDataStream::Qt_4_5);
        in >> product;
        QCOMPARE(in.status(), QDataStream::Ok);
        // The reader must use up the whole record, including an old tax list whose ids it drops;
        // bytes left over would be taken for the start of the next object in a file.
        QVERIFY(in.atEnd());
        QCOMPARE(product.getId(), 7u);
        QCOMPARE(product.getName(), QStringLiteral("Pen"));
        QCOMPARE(product.getInformations(), QStringLiteral("B"));
        QCOMPARE(product.getCategoryId(), 5u);
        QCOMPARE(product.getIdSupplier(), 9u);
        QCOMPARE(product.getIdUnit(), unit);
        QCOMPARE(product.getBasePrice(), Amount(basePrice));
        QCOMPARE(product.getPriceSold(), Amount(2.5));
        QVERIFY(product.isActive());
        QCOMPARE(product.getFormattedId(), QStringLiteral("P7"));
        QCOMPARE(product.getStdDeliveryQuantity(), Quantity(delivery));
        QCOMPARE(product.getSecurityStock(), Quantity(security));
        // When the version has no supplier's code, the getter falls back to the specific id "P7".
        // Seeing "old" here would mean that the preset code was not cleared.
        QCOMPARE(product.getSupplierId(), supplierID.isEmpty() ? QStringLiteral("P7") : supplierID);
        QCOMPARE(product.canBeSold(), canBeSold);
        QCOMPARE(product.getStdSellingQuantity(), Quantity(selling));
        if (taxesRead) {
            QCOMPARE(product.getNumberOfTaxes(), 2u);
            QVERIFY(product.taxIsApplicable(4) && product.taxIsApplicable(2));
        } else {
            // The old list named taxes 1 and 3, yet only the preset 66 remains: that list is read
            // past and not taken over.
            QCOMPARE(product.getNumberOfTaxes(), 1u);
            QVERIFY(product.taxIsApplicable(66));
        }
        QCOMPARE(product.getStockAtBeginOfPeriod(), Quantity(begin));
        // Reading leaves the version as it was set and does not raise it to the current one.
        QCOMPARE(product.getDataVersion(), version);
    }

    void aListCountBeyondTheBytesIsNoAllocation_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        // The count is 4294967295, but only one id follows. Reserving room for that many 4-byte
        // ids would ask for about 16 GiB, so the count cannot be used as a size before it is held
        // against the bytes left.
        QTest::newRow("old tax list of 4 billion ids")
            << 205 << (CommonPart + AmountPrices + QByteArray::fromHex("ffffffff00000001"));
        // The 12 bytes cut besides the last part are the tax count and the two ids, 4 bytes each.
        // What remains ends after the standard selling quantity, exactly where the false count has
        // to stand.
        QTest::newRow("tax list of 4 billion ids")
            << 269
            << (PenRecord.left(PenRecord.size() - BeginPart.size() - 12)
                + QByteArray::fromHex("ffffffff00000004"));
    }

    void aListCountBeyondTheBytesIsNoAllocation()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        Product product;
        product.setDataVersion(version);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> product;
        // Running off the end of the data sets ReadPastEnd, and QDataStream keeps the first error
        // it is given. This status therefore shows that the count was rejected before a plain read
        // failed.
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        // The product may hold the single id that was really there or none at all; both are
        // accepted.
        QVERIFY(product.getNumberOfTaxes() <= 1u);
    }
};

KELVOR_TEST(TestProduct)

} // namespace ProductTests
#include "tst_product.moc"
