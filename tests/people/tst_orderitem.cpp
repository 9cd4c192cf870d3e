/*
 * Exercises OrderItem, one line of an order that sells a PLU, a service or a product. The central
 * rule is that pricing copies the unit price and tax rates into the line, and amounts are computed
 * from those copies until something prices the line again. The tests follow that rule through
 * overrides, discounts, clones and catalogue objects that disappear. The others cover rounding and
 * display of quantities and the binary record, including older layouts and corrupt input. Each
 * test builds its own shop, so changes to the catalogue do not leak between them.
 */
#include "campaign/campaign.h"
#include "campaign/storedrange.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/orderitem.h"
#include "people/orderitemscript.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QTest>
#include <limits>
#include <memory>

namespace OrderItemTests {

using namespace KELVOR;

namespace {

using KelvorTest::streamRecord;
using KelvorTest::hex;

// Reads a line of the given data version; the stream status tells how the read ended.
QDataStream::Status readRecord(const QByteArray &p_bytes, qint32 p_version, OrderItem &p_item)
{
    // The stream format is pinned because Qt's own encoding of types varies with it. It is
    // separate from the data version set below, which selects the fields of the line and must be
    // known before reading starts.
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    p_item.setDataVersion(p_version);
    in >> p_item;
    return in.status();
}

using Shop = KelvorTest::OrderShop;

} // namespace

// Several _data slots number their cases with a local enum that the matching test cannot see. The
// test uses the plain numbers instead, so the two have to be changed together.
class TestOrderItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks the ground the other tests stand on: they use the shop's pointers without testing
    // them and take the coffee's cost of 0.50 for granted. When this one fails, look at the shop
    // before the other failures.
    void shopIsComplete()
    {
        Shop shop;
        QVERIFY(shop.isComplete());
        QCOMPARE(shop.coffee->getCosts(), Amount(0.50));
    }

    void pricingFreezesPriceAndRates()
    {
        Shop shop;
        OrderItem line(shop.coffee, 4, shop.campaign.get());
        QCOMPARE(line.getUnitAmount(), Amount(2.50));
        // The rates are a list of tax id and percentage, and the comparison includes their order:
        // VAT first, then Luxury.
        const OrderItem::TaxRates frozen{{shop.vat->getId(), 7.5f}, {shop.luxury->getId(), 20.0f}};
        QCOMPARE(line.getTaxRates(), frozen);

        // The catalogue changes after the sale: the line keeps what it froze.
        shop.coffee->setPriceSold(Amount(3.00));
        shop.vat->setRate(10.0f);
        shop.coffee->removeTax(shop.luxury);
        QCOMPARE(line.getUnitAmount(), Amount(2.50));
        QCOMPARE(line.getTaxRates(), frozen);
        QCOMPARE(line.getAmount(), Amount(10.00));
        // The frozen rates apply to the frozen price: 4 x 2.50 is 10.00, of which 7.5 % is 0.75
        // and 20 % is 2.00. With the changed catalogue, VAT would have come to 1.20.
        QCOMPARE(line.getTaxAmount(shop.vat), Amount(0.75));
        QCOMPARE(line.getTaxAmount(shop.luxury), Amount(2.00));
        QCOMPARE(line.getTaxes(), Amount(2.75));
        QCOMPARE(line.getAmountWithTaxes(), Amount(12.75));

        // Pricing again takes the catalogue as it is now.
        line.setQuantity(Quantity(4));
        QCOMPARE(line.getUnitAmount(), Amount(3.00));
        QCOMPARE(line.getTaxRates(), (OrderItem::TaxRates{{shop.vat->getId(), 10.0f}}));
        QCOMPARE(line.getTaxes(), Amount(1.20));
    }

    void taxAtRateIsTheCatalogues_data()
    {
        QTest::addColumn<float>("rate");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("tax");
        // The rate as typed, never a factor of four decimals (0.0888 for 8.875 %).
        QTest::newRow("8.875 % of 10.00 is 0.8875") << 8.875f << 10.00 << 0.8875;
        // Rounding the factor first would show here: 0.0663 x 10.00 is 0.663 instead of 0.6625.
        QTest::newRow("6.625 % of 10.00 is 0.6625") << 6.625f << 10.00 << 0.6625;
        // The exact tax is 0.5236875; amounts keep four decimals and the rest is cut off, where
        // rounding would give 0.5237.
        QTest::newRow("13.125 % of 3.99 truncates to 0.5236") << 13.125f << 3.99 << 0.5236;
        QTest::newRow("0.125 % of 100.00 is 0.125") << 0.125f << 100.00 << 0.125;
        // The exact tax is 1.9940025. The percentage has no exact float representation, so this
        // row also fails if a tiny error in the rate reaches the fourth decimal.
        QTest::newRow("9.975 % of 19.99 truncates to 1.9940") << 9.975f << 19.99 << 1.994;
        QTest::newRow("6.875 % of 2.69 truncates to 0.1849") << 6.875f << 2.69 << 0.1849;
        QTest::newRow("7.5 % of 10.00 is 0.75") << 7.5f << 10.00 << 0.75;
        QTest::newRow("19.6 % of 12.34 truncates to 2.4186") << 19.6f << 12.34 << 2.4186;
    }

    // A line of one unit owes the tax the catalogue shows on the price.
    void taxAtRateIsTheCatalogues()
    {
        QFETCH(float, rate);
        QFETCH(double, price);
        QFETCH(double, tax);
        Shop shop;
        // Rate and prices are set before the lines are made because a line freezes both when it is
        // constructed.
        shop.vat->setRate(rate);
        shop.flour->addTax(shop.vat);
        shop.flour->setPriceSold(Amount(price));
        shop.tea->setPriceSold(Amount(price));

        const OrderItem productLine(shop.flour, Quantity(1), shop.campaign.get());
        QCOMPARE(shop.flour->getTaxAmount(shop.vat), Amount(tax));
        // The product line is asked for VAT alone, as flour carries Luxury too. The tea has no
        // other tax, so its total can be compared as well further down.
        QCOMPARE(productLine.getTaxAmount(shop.vat), Amount(tax));

        const OrderItem pluLine(shop.tea, 1, shop.campaign.get());
        QCOMPARE(shop.tea->getTaxAmount(shop.vat), Amount(tax));
        QCOMPARE(pluLine.getTaxAmount(shop.vat), Amount(tax));
        QCOMPARE(pluLine.getTaxes(), Amount(tax));
    }

    void figures_data()
    {
        QTest::addColumn<bool>("product");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("costs");
        QTest::addColumn<double>("taxes");
        QTest::addColumn<double>("flourHeld");
        // Taxes are written as a sum per tax: 7.5 % of 7.50 is 0.5625 and 20 % is 1.50. A coffee
        // contains 0.5 kg of flour, so three hold 1.5.
        QTest::newRow("PLU unit amount 2.50 times 3 gives 7.50; costs 0.50 a unit")
            << false << 3.0 << 7.50 << 1.50 << 0.5625 + 1.50 << 1.5;
        QTest::newRow("PLU line of 4: 10.00, taxes 0.75 and 2.00")
            << false << 4.0 << 10.00 << 2.00 << 2.75 << 2.0;
        // 2.5 kg at 1.20 is 3.00, with 20 % Luxury making 0.60. Rounding the quantity to 3 as for
        // a PLU would give 3.60 instead.
        QTest::newRow("product line of 2.5 kg keeps its fraction")
            << true << 2.5 << 3.00 << 2.00 << 0.60 << 2.5;
        // The sign of the quantity carries through amount, costs, taxes and the flour held, so
        // that adding a return to a sale cancels it.
        QTest::newRow("returned PLUs count negative") << false << -2.0 << -5.00 << -1.00
                                                     << -(0.375 + 1.00) << -1.0;
    }

    void figures()
    {
        QFETCH(bool, product);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(double, costs);
        QFETCH(double, taxes);
        QFETCH(double, flourHeld);
        Shop shop;
        OrderItem line = product
            ? OrderItem(shop.flour, Quantity(quantity), shop.campaign.get())
            : OrderItem(shop.coffee, 1, shop.campaign.get());
        // Both kinds of line get their quantity here: the PLU line starts at 1 because the row's
        // value is a double, and setQuantity() is the path that accepts it.
        line.setQuantity(Quantity(quantity));
        QCOMPARE(line.getAmount(), Amount(amount));
        QCOMPARE(line.getCosts(), Amount(costs));
        QCOMPARE(line.getTaxes(), Amount(taxes));
        // A tax the line does not carry yields 0 and is no error. The same holds below for a
        // product id that is not in the line.
        QCOMPARE(line.getTaxAmount(shop.eco), Amount(0));
        QCOMPARE(line.getQuantityOfProducts(shop.flour), Quantity(flourHeld));
        QCOMPARE(line.getQuantityOfProducts(shop.flour->getId() + 1), Quantity(0));
    }

    // PLUs and services are sold in whole units, with halves rounded away from zero, so a return
    // of 2.5 becomes -3 and mirrors the sale. Products keep fractions down to 0.0001, the finest
    // step a quantity stores.
    void quantityIsWholeExceptForProducts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("stored");
        enum { Plu, Service, Product };
        QTest::newRow("PLU 2.5 rounds up to 3") << int(Plu) << 2.5 << 3.0;
        QTest::newRow("PLU -2.5 rounds away from zero to -3") << int(Plu) << -2.5 << -3.0;
        QTest::newRow("PLU 2.4 rounds down to 2") << int(Plu) << 2.4 << 2.0;
        QTest::newRow("service 2.5 rounds to 3") << int(Service) << 2.5 << 3.0;
        QTest::newRow("product 2.5 stays 2.5") << int(Product) << 2.5 << 2.5;
        QTest::newRow("product 0.0001 stays") << int(Product) << 0.0001 << 0.0001;
    }

    void quantityIsWholeExceptForProducts()
    {
        QFETCH(int, kind);
        QFETCH(double, requested);
        QFETCH(double, stored);
        Shop shop;
        OrderItem line(shop.campaign.get());
        if (kind == 0)
            line.setPLU(shop.coffee);
        else if (kind == 1)
            line.setService(7);
        else
            line.setProduct(shop.flour);
        // What is sold must be set before the quantity, since rounding happens inside
        // setQuantity() and depends on the kind of line at that moment.
        line.setQuantity(Quantity(requested));
        QCOMPARE(line.getQuantity(), Quantity(stored));
    }

    void changingWhatIsSoldKeepsTheQuantity()
    {
        Shop shop;
        OrderItem line(shop.flour, Quantity(2.5), shop.campaign.get());
        line.setPLU(shop.coffee);
        QVERIFY(line.isPLU());
        QVERIFY(!line.isProduct());
        QCOMPARE(line.getProductId(), 0u);
        // Changing what is sold does not round the quantity again, so a PLU line can hold 2.5
        // until the next setQuantity(). The price, on the other hand, is taken afresh at once,
        // here 2.50 for the coffee.
        QCOMPARE(line.getQuantity(), Quantity(2.5));
        QCOMPARE(line.getUnitAmount(), Amount(2.50));
        line.setProduct(shop.flour);
        // A line sells one kind of thing at a time: setting the product resets the PLU id to 0,
        // and setting a service resets the product id in turn.
        QCOMPARE(line.getPLUId(), 0u);
        QCOMPARE(line.getUnitAmount(), Amount(1.20));
        QCOMPARE(line.getTaxRates(), (OrderItem::TaxRates{{shop.luxury->getId(), 20.0f}}));
        line.setService(9);
        QVERIFY(line.isService());
        QCOMPARE(line.getProductId(), 0u);
    }

    void serviceLinesPriceFromTheService()
    {
        Shop shop;
        OrderItem line(shop.setup, 2, shop.campaign.get());
        QVERIFY(line.isService());
        QCOMPARE(line.getService(), shop.setup);
        QCOMPARE(line.getUnitAmount(), Amount(10.00));
        QCOMPARE(line.getTaxRates(), (OrderItem::TaxRates{{shop.luxury->getId(), 20.0f}}));
        QCOMPARE(line.getAmount(), Amount(20.00));
        // A service has a cost per unit too, 4.00 here, so two units cost 8.00. It contains no
        // products, hence the zero for flour below.
        QCOMPARE(line.getCosts(), Amount(8.00));
        QCOMPARE(line.getTaxes(), Amount(4.00));
        QCOMPARE(line.getQuantityOfProducts(shop.flour), Quantity(0));

        // A priced PLU line turned into a service line sells at the service's price and
        // carries the service's taxes, not the PLU's.
        OrderItem turned(shop.coffee, 3, shop.campaign.get());
        // Three units at the service's 10.00 make 30.00. Had the PLU's price stayed frozen, the
        // amount would be 7.50.
        turned.setService(shop.setup);
        QCOMPARE(turned.getPLUId(), 0u);
        QCOMPARE(turned.getServiceId(), shop.setup->getId());
        QCOMPARE(turned.getUnitAmount(), Amount(10.00));
        QCOMPARE(turned.getTaxRates(), (OrderItem::TaxRates{{shop.luxury->getId(), 20.0f}}));
        QCOMPARE(turned.getAmount(), Amount(30.00));
        QCOMPARE(turned.getCosts(), Amount(12.00));
        // A null service is ignored and leaves the line as it was. The cast is there to pick the
        // overload taking a pointer over the one taking an id.
        turned.setService(static_cast<const Service *>(nullptr));
        QCOMPARE(turned.getServiceId(), shop.setup->getId());

        // A service line freezes its price like any other line.
        shop.setup->setPriceSold(Amount(12.00));
        shop.setup->addTax(shop.vat);
        QCOMPARE(line.getUnitAmount(), Amount(10.00));
        line.setQuantity(Quantity(2));
        QCOMPARE(line.getUnitAmount(), Amount(12.00));
        // VAT was added to the service after Luxury yet comes first: pricing lists rates with the
        // lower tax id first, not in the order the taxes were added.
        QCOMPARE(line.getTaxRates(), (OrderItem::TaxRates{{shop.vat->getId(), 7.5f},
                                                          {shop.luxury->getId(), 20.0f}}));
        // Constructed from a null service, the line sells nothing, although a quantity was given.
        const OrderItem ofNothing(static_cast<const Service *>(nullptr), 2, shop.campaign.get());
        QVERIFY(!ofNothing.isService());
    }

    void priceOverride()
    {
        Shop shop;
        // Raises the coffee to 5.00 before the line is made, so the override of 3.00 and the
        // catalogue price cannot be confused.
        shop.coffee->setPriceSold(Amount(5.00));
        OrderItem line(shop.coffee, 2, shop.campaign.get());
        QCOMPARE(line.getOverrideAmount(), Amount(0));
        line.addPriceOverride(Amount(3.00));
        QVERIFY(line.priceIsOverrided());
        QCOMPARE(line.getOverrideAmount(), Amount(3.00));
        QCOMPARE(line.getUnitAmount(), Amount(3.00));
        QCOMPARE(line.getAmount(), Amount(6.00));
        // An override survives pricing: a quantity change keeps it.
        line.setQuantity(Quantity(3));
        QCOMPARE(line.getUnitAmount(), Amount(3.00));
        // Removing the override prices the line from the catalogue again, which brings back 5.00
        // without another call. The override amount then reads 0, the same as for a line that
        // never had one.
        line.removePriceOverride();
        QVERIFY(!line.priceIsOverrided());
        QCOMPARE(line.getUnitAmount(), Amount(5.00));
        QCOMPARE(line.getOverrideAmount(), Amount(0));
    }

    void discountedLine_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<uint>("discountAfter");
        QTest::addColumn<double>("unitAfter");
        enum { SetQuantity, AddOverride, RemoveDiscount, RemoveOverride, TaxesOff };
        // The line starts at 2.00 with discount 12, and the coffee's catalogue price is 2.50. The
        // columns give the discount id and unit amount expected after the change, 0 meaning no
        // discount.
        QTest::newRow("setQuantity clears the discount and restores the catalogue price")
            << int(SetQuantity) << 0u << 2.50;
        QTest::newRow("an override clears the discount") << int(AddOverride) << 0u << 1.00;
        QTest::newRow("removeDiscount restores the catalogue price")
            << int(RemoveDiscount) << 0u << 2.50;
        QTest::newRow("removePriceOverride reprices but keeps the discount id")
            << int(RemoveOverride) << 12u << 2.50;
        // Taxes are switched on or off without pricing the line, so the discounted 2.00 and the
        // discount id both remain.
        QTest::newRow("switching taxes off reprices nothing") << int(TaxesOff) << 12u << 2.00;
    }

    void discountedLine()
    {
        QFETCH(int, change);
        QFETCH(uint, discountAfter);
        QFETCH(double, unitAfter);
        Shop shop;
        // A line of one coffee that discount 12 lowered to 2.00, as its record keeps it.
        OrderItem line;
        const QByteArray bytes = KelvorTest::discountedCoffeeRecord();
        QCOMPARE(readRecord(bytes, 269, line), QDataStream::Ok);
        // The record is read without a campaign, which is attached afterwards. Attaching it does
        // not price the line: the unit amount is still the recorded 2.00 and not 2.50.
        line.setCampaign(shop.campaign.get());
        QCOMPARE(line.getPLUId(), shop.coffee->getId());
        QVERIFY(line.hasDiscount());
        QCOMPARE(line.getUnitAmount(), Amount(2.00));

        // The numbers follow the enum in discountedLine_data(), from SetQuantity as 0 to TaxesOff
        // as 4.
        switch (change) {
        case 0: line.setQuantity(Quantity(1)); break;
        case 1: line.addPriceOverride(Amount(1.00)); break;
        case 2: line.removeDiscount(); break;
        case 3: line.removePriceOverride(); break;
        case 4: line.setTaxesActivated(false); break;
        }
        QCOMPARE(line.getDiscountId(), discountAfter);
        QCOMPARE(line.hasDiscount(), discountAfter != 0);
        QCOMPARE(line.getUnitAmount(), Amount(unitAfter));
    }

    // Switching taxes off hides them from the figures but keeps both frozen rates. That is why
    // switching them on again gives back 2.75 without consulting the catalogue.
    void deactivatedTaxesCarryNothing()
    {
        Shop shop;
        OrderItem line(shop.coffee, 4, shop.campaign.get());
        line.setTaxesActivated(false);
        QCOMPARE(line.getTaxRates().size(), 2);
        QCOMPARE(line.getTaxAmount(shop.vat), Amount(0));
        QCOMPARE(line.getTaxes(), Amount(0));
        QCOMPARE(line.getAmountWithTaxes(), Amount(10.00));
        line.setTaxesActivated(true);
        QCOMPARE(line.getTaxes(), Amount(2.75));
    }

    void threeRatesAreFrozenAndCloned()
    {
        // More rates than a line holds in itself: they go on the heap, and nothing else changes.
        Shop shop;
        shop.coffee->addTax(shop.eco);
        OrderItem line(shop.coffee, 4, shop.campaign.get());
        const OrderItem::TaxRates frozen{
            {shop.vat->getId(), 7.5f}, {shop.luxury->getId(), 20.0f}, {shop.eco->getId(), 5.0f}};
        QCOMPARE(line.getTaxRates(), frozen);
        // The third tax adds 5 % of 10.00, so the total is 0.75 + 2.00 + 0.50 = 3.25.
        QCOMPARE(line.getTaxes(), Amount(0.75 + 2.00 + 0.50));
        // Rates kept on the heap must be copied for the clone. Equal rates and equal records show
        // that the copy is complete.
        const std::unique_ptr<OrderItem> copy = line.clone();
        QCOMPARE(copy->getTaxRates(), frozen);
        QCOMPARE(streamRecord(*copy), streamRecord(line));
    }

    void clonesAreIndependent()
    {
        Shop shop;
        OrderItem line(shop.coffee, 2, shop.campaign.get());
        // Data version, override and tax switch are moved off their usual values, so a field that
        // clone() forgets shows up as a difference.
        line.setDataVersion(250);
        line.addPriceOverride(Amount(2.25));
        line.setTaxesActivated(false);
        // A line that scripts have reached: its copy answers scripts through its own object.
        const OrderItemScript *original = line.scriptObject();
        const std::unique_ptr<OrderItem> copy = line.clone();
        // The script object refers back to one line. If the clone shared it, scripts holding the
        // copy would act on the original.
        QVERIFY(copy->scriptObject() != original);
        QCOMPARE(&copy->scriptObject()->line(), copy.get());
        QCOMPARE(line.scriptObject(), original);
        QCOMPARE(copy->getCampaign(), shop.campaign.get());
        QCOMPARE(copy->getDataVersion(), 250);
        QCOMPARE(copy->getPLUId(), line.getPLUId());
        QCOMPARE(copy->getOverrideAmount(), Amount(2.25));
        QCOMPARE(copy->getUnitAmount(), Amount(2.25));
        // The tax switch and the data version are not part of a line's record, so the comparison
        // of bytes below would miss them and they are checked on their own.
        QVERIFY(!copy->areTaxesActivated());
        QCOMPARE(copy->getTaxRates(), line.getTaxRates());
        QCOMPARE(streamRecord(*copy), streamRecord(line));
        copy->setQuantity(Quantity(5));
        QCOMPARE(line.getQuantity(), Quantity(2));
    }

    void missingCatalogueObjects()
    {
        Shop shop;
        OrderItem line(shop.coffee, 3, shop.campaign.get());
        const OrderItem::TaxRates frozen = line.getTaxRates();
        // The line is in no order, so the campaign lets the PLU go. The line keeps the id, but
        // looking it up now gives null.
        QVERIFY(shop.campaign->removePLU(shop.coffee->getId(), TypeID::ById));
        QVERIFY(!line.getPLU());
        // A sale whose PLU is gone keeps its frozen figures and costs nothing; pricing has
        // nothing to take, so it changes nothing.
        QCOMPARE(line.getAmount(), Amount(7.50));
        // Costs are not frozen: they are worked out from the PLU on each request and fall to 0
        // without it. The amount and tax rates live in the line and remain.
        QCOMPARE(line.getCosts(), Amount(0));
        QCOMPARE(line.getTaxes(), Amount(0.5625 + 1.50));
        QCOMPARE(line.getQuantityOfProducts(shop.flour), Quantity(0));
        // Called for its side effect, since removing a discount prices the line. With no PLU to
        // price from, the frozen 2.50 must stay and not drop to 0.
        line.removeDiscount();
        QCOMPARE(line.getUnitAmount(), Amount(2.50));
        QCOMPARE(line.getTaxRates(), frozen);
        QCOMPARE(line.getFormattedQuantity(), QStringLiteral("3"));

        // A tax that is gone no longer counts, though its rate stays frozen.
        shop.tea->removeAllTaxes();
        QVERIFY(shop.campaign->removeTax(shop.vat->getId(), TypeID::ById));
        QCOMPARE(line.getTaxRates(), frozen);
        // Taxes are resolved by id when summed: VAT no longer exists, which leaves Luxury at 20 %
        // of 7.50, or 1.50.
        QCOMPARE(line.getTaxes(), Amount(1.50));

        // No campaign at all: nothing is resolved and nothing fails.
        OrderItem detached(shop.flour, Quantity(2), nullptr);
        QCOMPARE(detached.getUnitAmount(), Amount(0));
        QCOMPARE(detached.getCosts(), Amount(0));
        QCOMPARE(detached.getTaxes(), Amount(0));
        QVERIFY(!detached.getProduct());
    }

    // Null means no change for the setters: the line goes on selling the coffee. A line
    // constructed from null is empty, and its amount is 0 whatever its quantity.
    void nullObjectsAreIgnored()
    {
        Shop shop;
        OrderItem line(static_cast<const PLU *>(nullptr), 2, shop.campaign.get());
        QVERIFY(!line.isPLU() && !line.isService() && !line.isProduct());
        QCOMPARE(line.getAmount(), Amount(0));
        line.setPLU(shop.coffee);
        line.setPLU(static_cast<const PLU *>(nullptr));
        QCOMPARE(line.getPLUId(), shop.coffee->getId());
        line.setProduct(static_cast<const Product *>(nullptr));
        QVERIFY(line.isPLU());
        QCOMPARE(line.getQuantityOfProducts(static_cast<const Product *>(nullptr)), Quantity(0));
    }

    void formattedQuantity_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("expected");
        enum { Plu, Service, Product, ProductWithoutUnit, HourlyService, ServiceSoldEach };
        QTest::newRow("PLU shows the whole number") << int(Plu) << 2.0 << "2";
        QTest::newRow("service of a missing service shows the whole number")
            << int(Service) << 2.0 << "2";
        QTest::newRow("one hour of a service sold by the hour")
            << int(HourlyService) << 1.0 << "1 hour";
        QTest::newRow("two hours of a service sold by the hour")
            << int(HourlyService) << 2.0 << "2 hours";
        // Singular or plural goes by the size of the number, not its sign, so -1 reads as one
        // hour.
        QTest::newRow("a return of an hour is an hour")
            << int(HourlyService) << -1.0 << "-1 hour";
        QTest::newRow("a service sold each shows the whole number")
            << int(ServiceSoldEach) << 2.0 << "2";
        QTest::newRow("product in kilograms with the unit's four decimals")
            << int(Product) << 2.5 << "2.5000 kg";
        QTest::newRow("product whose unit is gone shows four decimals")
            << int(ProductWithoutUnit) << 2.5 << "2.5000";
    }

    void formattedQuantity()
    {
        QFETCH(int, kind);
        QFETCH(double, quantity);
        QFETCH(QString, expected);
        Shop shop;
        OrderItem line(shop.campaign.get());
        // The order of the branches matters: kinds 4 and 5 are services and are caught before the
        // last branch, which serves the product kinds 2 and 3.
        if (kind == 0)
            line.setPLU(shop.coffee);
        else if (kind == 1)
            line.setService(4);
        else if (kind >= 4)
            line.setService(shop.setup);
        else
            line.setProduct(shop.flour);
        // Gives the flour a unit id that the campaign does not have. The text then keeps its four
        // decimals and loses the symbol.
        if (kind == 3)
            shop.flour->setUnit(4242u);
        // The shop's service is sold by the hour unless changed, so this case switches it to a
        // plain count.
        if (kind == 5)
            shop.setup->setQuantityFormat(KELVOR::Service::Each);
        line.setQuantity(Quantity(quantity));
        QCOMPARE(line.getFormattedQuantity(), expected);
    }

    // Fixes the layout byte by byte. Numbers are big-endian, and quantities and amounts are stored
    // as counts of ten-thousandths: 3 is 30000, or 7530 in hex, and 2.25 is 22500, or 57e4. A
    // change that moves or resizes a field fails here and would make existing records unreadable.
    void recordIsPinned()
    {
        Shop shop;
        OrderItem line(shop.coffee, 3, shop.campaign.get());
        line.addPriceOverride(Amount(2.25));
        const QByteArray golden = hex(
            "00000064"                    // PLU 100
            "0000000000007530"            // quantity 3
            "01"                          // overridden
            "00000000000057e4 ffffffff"   // override 2.25
            "00000000"                    // no discount
            "00000000000057e4 ffffffff"   // unit amount 2.25
            "00000000"                    // no service
            "00000002"                    // two rates, in the order met
            "00000064 40f00000"           // tax 100 at 7.5
            "00000065 41a00000"           // tax 101 at 20
            "00000000");                  // no product
        QCOMPARE(streamRecord(line).toHex(' '), golden.toHex(' '));
    }

    void readsOlderRecords_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("overrideAmount");
        QTest::addColumn<uint>("discount");
        QTest::addColumn<double>("unit");
        QTest::addColumn<uint>("service");
        QTest::addColumn<int>("rates");
        QTest::addColumn<uint>("product");
        // The oldest layout holds the quantity as a plain 32-bit number, not in ten-thousandths,
        // and the override as a 4-byte float: 40400000 is 3.0. What the record lacks must read as
        // 0.
        QTest::newRow("209: whole quantity, float override, nothing more")
            << 209 << hex("00000065 00000003 01 40400000") << 3.0 << 3.0 << 0u << 0.0 << 0u
            << 0 << 0u;
        QTest::newRow("219: discount and unit amount, no service")
            << 219
            << hex("00000065 00000002 00 0000000000000000 ffffffff 00000007"
                   "0000000000004e20 ffffffff")
            << 2.0 << 0.0 << 7u << 2.0 << 0u << 0 << 0u;
        // The id 9 at the end is the service, and the PLU id at the start is 0, as a line sells
        // one or the other. 4e20 is 20000, a unit amount of 2.00.
        QTest::newRow("230: service id, no rates yet")
            << 230
            << hex("00000000 00000002 00 0000000000000000 ffffffff 00000000"
                   "0000000000004e20 ffffffff 00000009")
            << 2.0 << 0.0 << 0u << 2.0 << 9u << 0 << 0u;
        // The rates are a count followed by pairs of tax id and float, here one pair: tax 100 at
        // 7.5. The quantity is still a whole 32-bit number.
        QTest::newRow("265: rates, whole quantity, no product")
            << 265
            << hex("00000065 00000002 00 0000000000000000 ffffffff 00000000"
                   "0000000000004e20 ffffffff 00000000 00000001 00000064 40f00000")
            << 2.0 << 0.0 << 0u << 2.0 << 0u << 1 << 0u;
        // From here on quantities can hold fractions: 6590 in hex is 26000, or 2.6. The unit
        // amount 2ee0 is 12000, or 1.20, and the last four bytes are product 102.
        QTest::newRow("266: quantity record and product id")
            << 266
            << hex("00000000 0000000000006590 00 0000000000000000 ffffffff 00000000"
                   "0000000000002ee0 ffffffff 00000000 00000000 00000066")
            << 2.6 << 0.0 << 0u << 1.2 << 0u << 0 << 102u;
    }

    void readsOlderRecords()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(double, quantity);
        QFETCH(double, overrideAmount);
        QFETCH(uint, discount);
        QFETCH(double, unit);
        QFETCH(uint, service);
        QFETCH(int, rates);
        QFETCH(uint, product);
        OrderItem line;
        // Switched off beforehand to show that reading resets it: the record has no such field, so
        // a line that is read always comes out with taxes active.
        line.setTaxesActivated(false);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        line.setDataVersion(version);
        in >> line;
        QCOMPARE(in.status(), QDataStream::Ok);
        // Reading must consume exactly the fields of its version. Stopping early or late would
        // shift everything that follows the line in an order's record.
        QVERIFY(in.atEnd());
        QCOMPARE(line.getQuantity(), Quantity(quantity));
        QCOMPARE(line.getOverrideAmount(), Amount(overrideAmount));
        QCOMPARE(line.getDiscountId(), discount);
        // The line has no campaign, so the unit amount can come from the record alone. Version 209
        // has none and gives 0.
        QCOMPARE(line.getUnitAmount(), Amount(unit));
        QCOMPARE(line.getServiceId(), service);
        QCOMPARE(line.getTaxRates().size(), rates);
        QCOMPARE(line.getProductId(), product);
        QVERIFY(line.areTaxesActivated());
        QCOMPARE(line.getDataVersion(), version);
    }

    void rereadLineWritesTheSameBytes()
    {
        // Rates in an order no pricing would give (the higher tax id first) stay in it.
        const QByteArray bytes = hex("00000065 000000000000c350 00 0000000000000000 ffffffff"
                                     "00000000 00000000000061a8 ffffffff 00000000"
                                     "00000003 00000066 40a00000 00000064 40f00000"
                                     "00000065 41a00000 00000000");
        OrderItem line;
        QCOMPARE(readRecord(bytes, 269, line), QDataStream::Ok);
        // Confirms that the higher id really was read first, so the equal bytes below are not the
        // result of sorting on reading and unsorting on writing.
        QCOMPARE(line.getTaxRates().first().first, 102u);
        QCOMPARE(streamRecord(line).toHex(' '), bytes.toHex(' '));
    }

    // A line whose amounts a campaign cannot hold is refused where it comes in, in a record
    // as in a form: its sums would overflow wherever it is counted (the unpaid amount of its
    // customer wrapped negative).
    void aLineBeyondTheStoredRangeIsCorrupt_data()
    {
        QTest::addColumn<qint64>("unitCount");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<float>("rate");
        QTest::addColumn<bool>("storable");
        // The limit is a count of ten-thousandths and is itself allowed, for sales and returns
        // alike. The rows step just over it by way of the unit amount, the quantity, their product
        // or the tax.
        const qint64 most = StoredRange::MaxCount;
        QTest::newRow("an ordinary line") << qint64(25000) << 3.0 << 7.5f << true;
        QTest::newRow("the largest amount, one unit") << most << 1.0 << 0.0f << true;
        QTest::newRow("the largest amount reached by the quantity") << most / 1000 << 1000.0 << 0.0f << true;
        QTest::newRow("the largest count") << std::numeric_limits<qint64>::max() << 1.0 << 0.0f << false;
        // The product of 10^18 and 1000 exceeds what 64 bits can hold, so the check has to notice
        // it without relying on a wrapped result.
        QTest::newRow("a product beyond the count") << qint64(1000000000000000000) << 1000.0 << 0.0f << false;
        QTest::newRow("a product beyond the largest amount") << most / 1000 << 1001.0 << 0.0f << false;
        QTest::newRow("the least amount, negative") << -most << 1.0 << 0.0f << true;
        QTest::newRow("below the least amount") << -most << 2.0 << 0.0f << false;
        // The unit amount is 0, so the line is worth nothing, yet the quantity alone is reason to
        // refuse it.
        QTest::newRow("a quantity beyond the largest") << qint64(0) << 2e12 << 0.0f << false;
        // The amount is just allowed, but 200 % of it is twice the limit: taxes are checked along
        // with the amount.
        QTest::newRow("a tax beyond the largest amount") << most << 1.0 << 200.0f << false;
        QTest::newRow("a tax rate that is no number") << qint64(10000) << 1.0 << std::numeric_limits<float>::infinity() << false;
    }
    void aLineBeyondTheStoredRangeIsCorrupt()
    {
        QFETCH(qint64, unitCount);
        QFETCH(double, quantity);
        QFETCH(float, rate);
        QFETCH(bool, storable);
        Shop shop;
        // Flour carries Luxury: its rate is frozen into the line when it is priced.
        shop.luxury->setRate(rate);
        OrderItem line(shop.flour, Quantity(quantity), shop.campaign.get());
        // The override replaces the flour's price with an exact count, as going through a double
        // could lose the last digits of values this large. The frozen rate is not touched.
        line.addPriceOverride(Amount::fromCount(unitCount));
        QCOMPARE(StoredRange::holds(line), storable);
        OrderItem read;
        // Writing accepts a line of any size; reading is what refuses it. Its verdict must match
        // StoredRange::holds(), so that a form and a record agree on the same line.
        QCOMPARE(readRecord(streamRecord(line), 269, read), storable ? QDataStream::Ok : QDataStream::ReadCorruptData);
    }

    void corruptRateCountStopsAtTheEnd()
    {
        // Four billion rates announced, one present: corrupt data, nothing allocated.
        const QByteArray bytes = hex("00000065 0000000000002710 00 0000000000000000 ffffffff"
                                     "00000000 00000000000061a8 ffffffff 00000000"
                                     "ffffffff 00000064 40f00000");
        OrderItem line;
        QCOMPARE(readRecord(bytes, 269, line), QDataStream::ReadCorruptData);
        // The one rate that could be read is not kept either: after a failed read the line has no
        // rates at all.
        QVERIFY(line.getTaxRates().isEmpty());
    }
};

KELVOR_TEST(TestOrderItem)

} // namespace OrderItemTests
#include "tst_orderitem.moc"
