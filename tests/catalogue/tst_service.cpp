/*
 * Checks a service of the catalogue: its constructors, taxes, price figures, ids, quantity
 * formats, binary record, validity and repair, and its place in the campaign's list. The record
 * tests share one sample service and two byte strings, which have to be changed together. A second
 * class builds a shop with dated orders before each test and checks what the service sold, earned
 * and cost over a range of dates, so its expected numbers come from that one set of orders plus
 * whatever a test adds itself.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "support/campaigntestaccess.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/taxlistchecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QTest>
#include <memory>

namespace ServiceTests {

using namespace KELVOR;

namespace {

using KelvorTest::streamRecord;

std::unique_ptr<Campaign> newCampaign()
{
    return KelvorTest::fileCampaign(QStringLiteral("Services"));
}

Tax *placeTax(Campaign &p_campaign, unsigned int p_id, const QString &p_name, float p_rate)
{
    return CampaignTestAccess::place(p_campaign,
                                     std::make_unique<Tax>(p_id, p_name, p_rate, &p_campaign));
}

// A service with every field away from its default and two taxes, the later id first, so
// that the record shows each field and the order of the taxes.
Service cleaning()
{
    // There is no campaign here, so the taxes are added as bare ids and need not exist anywhere. A
    // value changed here has to change in the bytes below and in recordOfEachVersion() too.
    Service service(5, QStringLiteral("S"), Amount(4), Amount(10), nullptr, QStringLiteral("i"));
    service.setQuantityFormat(Service::Each);
    service.addTax(12u);
    service.addTax(11u);
    service.setStatus(false);
    service.setSpecificID(QStringLiteral("X"));
    return service;
}

// A record of version 231 is this part alone, which is why the button's bytes are kept apart and
// joined on where a version has them. One test also finds the quantity format by counting the
// lengths of the fields before it.
const QByteArray FieldsPart = QByteArray::fromHex(
    "00000005"                             // id 5
    "000000020053"                         // name "S"
    "000000020069"                         // informations "i"
    "00000000"                             // no picture
    "00000000000186a0" "ffffffff"          // price sold 10.0000 (count, then a null text)
    "0000000000009c40" "ffffffff"          // costs 4.0000
    "00000001"                             // sold each
    "00000002" "0000000c" "0000000b"       // two taxes, in the order added
    "00"                                   // inactive
    "000000020058");                       // specific id "X"
// The first line repeats the name because the constructor puts the name on the button, so renaming
// the sample service changes both parts.
const QByteArray ButtonPart = QByteArray::fromHex(    // from version 232
    "000000020053"                         // first line: the name
    "ffffffff"                             // no second line
    "01" "ffff" "c0c0" "c0c0" "c0c0" "0000" // light grey, opaque
    "00000000"                             // no picture
    "00000000");                           // style 0: text

// The data version is set before reading, since the record does not carry it. p_atEnd becomes true
// only if the stream is still Ok and nothing is left: a reader that takes too much runs past the
// end and spoils the status, one that takes too little leaves bytes behind.
Service readService(const QByteArray &p_bytes, qint32 p_version, bool *p_atEnd)
{
    Service service;
    service.setDataVersion(p_version);
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    in >> service;
    *p_atEnd = in.status() == QDataStream::Ok && in.atEnd();
    return service;
}

} // namespace

class TestService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Status and quantity format are not passed to the constructor, so they show their defaults,
    // active and by the hour. A name given there also fills the button's first line.
    void constructors()
    {
        const auto campaign = newCampaign();
        const Service service(4, QStringLiteral("Repair"), Amount(3), Amount(7.5), campaign.get(),
                              QStringLiteral("on site"));
        QCOMPARE(service.getId(), 4u);
        QCOMPARE(service.getFullName(), QStringLiteral("Repair"));
        QCOMPARE(service.getInformations(), QStringLiteral("on site"));
        QCOMPARE(service.getCosts(), Amount(3));
        QCOMPARE(service.getPriceSold(), Amount(7.5));
        QVERIFY(service.isActive());
        QCOMPARE(service.getQuantityFormat(), Service::ByHour);
        QCOMPARE(service.getNumberOfTaxes(), 0u);
        QCOMPARE(service.getCampaign(), campaign.get());
        QCOMPARE(service.getPOSButton().textLine1, QStringLiteral("Repair"));
        QVERIFY(service.getPOSButton().textLine2.isEmpty());
        QCOMPARE(service.getPOSButton().backgroundColor, QColor(192, 192, 192));
        QVERIFY(service.getPOSButton().picture.isNull());
        QCOMPARE(service.getPOSButton().buttonStyle, 0);

        const Service empty;
        QCOMPARE(empty.getId(), 0u);
        QCOMPARE(empty.getCosts(), Amount());
        QCOMPARE(empty.getPriceSold(), Amount());
        QVERIFY(empty.isActive());
        QCOMPARE(empty.getQuantityFormat(), Service::ByHour);
        QVERIFY(!empty.getCampaign());
        QCOMPARE(empty.getPOSButton(), POSButtonContent());
        QCOMPARE(empty.getPOSButtonContentRowId(), 0u);
    }

    void taxList()
    {
        const auto campaign = newCampaign();
        const Tax *state = placeTax(*campaign, 11, QStringLiteral("State"), 5.0f);
        const Tax *goods = placeTax(*campaign, 12, QStringLiteral("Goods"), 7.5f);
        Service service(1, QStringLiteral("Repair"), Amount(1), Amount(10), campaign.get());
        KelvorTest::checkTaxList(service, state, goods);
    }

    // Profitability is the profit in percent of the price sold, not of the costs: (10 - 4) / 10 is
    // 60 %, and a price of 2 with costs of 3 gives -50 %.
    void priceFigures_data()
    {
        QTest::addColumn<double>("priceSold");
        QTest::addColumn<double>("costs");
        QTest::addColumn<double>("goodsTax");
        QTest::addColumn<double>("priceWithTaxes");
        QTest::addColumn<float>("profitability");
        // Taxes: goods 7.5 % and state 5 %, each on the price sold and rounded by itself.
        QTest::newRow("7.5 % on 10.00 is 0.75") << 10.0 << 4.0 << 0.75 << 11.25 << 60.0f;
        // 7.5 % of 0.99 is 0.07425, cut to 0.0742 where rounding would give 0.0743. With 5 %,
        // 0.0495, the price comes to 0.99 + 0.0742 + 0.0495 = 1.1137.
        QTest::newRow("tax amounts truncate toward zero")
            << 0.99 << 0.5 << 0.0742 << 1.1137 << 49.494949f;
        QTest::newRow("a price of 0 has profitability 0, not an infinite one")
            << 0.0 << 1.0 << 0.0 << 0.0 << 0.0f;
        QTest::newRow("a price below the costs") << 2.0 << 3.0 << 0.15 << 2.25 << -50.0f;
    }

    void priceFigures()
    {
        QFETCH(double, priceSold);
        QFETCH(double, costs);
        QFETCH(double, goodsTax);
        QFETCH(double, priceWithTaxes);
        QFETCH(float, profitability);
        const auto campaign = newCampaign();
        const Tax *goods = placeTax(*campaign, 11, QStringLiteral("Goods"), 7.5f);
        const Tax *state = placeTax(*campaign, 12, QStringLiteral("State"), 5.0f);
        // In the campaign but not added to the service. If the figures used the campaign's taxes
        // instead of the service's own, 10.00 would come to 13.25 and not 11.25.
        placeTax(*campaign, 13, QStringLiteral("Unused"), 20.0f);
        Service service(1, QStringLiteral("Repair"), Amount(costs), Amount(priceSold),
                        campaign.get());
        service.addTax(goods);
        service.addTax(state);

        QCOMPARE(service.getProfit(), Amount(priceSold - costs));
        QCOMPARE(service.getProfitability(), profitability);
        KelvorTest::checkTaxFigures(service, goods, state, priceSold, goodsTax, priceWithTaxes);

        // Without taxes the price is the price sold.
        service.removeAllTaxes();
        QCOMPARE(service.getTaxesAmount(), Amount());
        QCOMPARE(service.getPriceWithTaxes(), Amount(priceSold));
    }

    void identifiers_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("specificID");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("no prefix, no specific id: the id") << "" << "" << "37";
        QTest::newRow("the prefix and the id") << "SRV" << "" << "SRV-37";
        QTest::newRow("a specific id wins") << "SRV" << "FIX-1" << "FIX-1";
    }

    void identifiers()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, specificID);
        QFETCH(QString, formatted);
        const auto campaign = newCampaign();
        // The prefix belongs to the campaign, not to the service. It is set on a copy of the
        // campaign's ids, which then has to be handed back to take effect.
        CustomIDs ids = *campaign->getCustomIDs();
        ids.setCustomID(prefix, ObjectType::Service);
        campaign->setCustomIDs(&ids);
        Service service(37, QStringLiteral("Repair"), Amount(1), Amount(2), campaign.get());
        service.setSpecificID(specificID);
        QCOMPARE(service.getFormattedId(), formatted);
        // The getter of the specific id falls back just as the formatted id does: with only a
        // prefix set it returns "SRV-37".
        QCOMPARE(service.getSpecificID(), formatted);
    }

    void quantityFormats_data()
    {
        QTest::addColumn<uint>("stored");
        QTest::addColumn<int>("format");
        QTest::addColumn<uint>("storedBack");
        QTest::addColumn<QString>("literal");
        QTest::newRow("0 is by the hour") << 0u << int(Service::ByHour) << 0u << "By Hour";
        QTest::newRow("1 is each") << 1u << int(Service::Each) << 1u << "Each";
        QTest::newRow("any other value is each") << 5u << int(Service::Each) << 1u << "Each";
    }

    // Only 0 and 1 survive the round trip; 5 is read as Each and written back as 1. The last two
    // checks do not depend on the row: a format outside the enum is also written as 1 but has no
    // text.
    void quantityFormats()
    {
        QFETCH(uint, stored);
        QFETCH(int, format);
        QFETCH(uint, storedBack);
        QFETCH(QString, literal);
        const Service::QuantityFormat read = Service::intToQuantityFormat(stored);
        QCOMPARE(int(read), format);
        QCOMPARE(Service::quantityFormatToInt(read), storedBack);
        QCOMPARE(Service::getLiteralQuantityFormat(read), literal);
        QCOMPARE(Service::quantityFormatToInt(Service::QuantityFormat(7)), 1u);
        QCOMPARE(Service::getLiteralQuantityFormat(Service::QuantityFormat(7)), QString());
    }

    void recordBytes()
    {
        QCOMPARE(streamRecord(cleaning()).toHex(), (FieldsPart + ButtonPart).toHex());
    }

    // 231 and 232 stand on either side of the change that brought the button. The 231 row gets the
    // fields alone, because button bytes would stay unread and fail the end check.
    void recordOfEachVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("buttonRead");
        QTest::newRow("231 keeps the default button") << 231 << FieldsPart << false;
        QTest::newRow("232 reads the button") << 232 << QByteArray(FieldsPart + ButtonPart) << true;
        QTest::newRow("269, the current version") << 269 << QByteArray(FieldsPart + ButtonPart)
                                                  << true;
    }

    void recordOfEachVersion()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, buttonRead);
        bool atEnd = false;
        const Service read = readService(bytes, version, &atEnd);
        QVERIFY2(atEnd, "the reader takes exactly the record of its version");
        const Service expected = cleaning();
        QCOMPARE(read.getId(), 5u);
        QCOMPARE(read.getName(), QStringLiteral("S"));
        QCOMPARE(read.getInformations(), QStringLiteral("i"));
        QCOMPARE(read.getPriceSold(), Amount(10));
        QCOMPARE(read.getCosts(), Amount(4));
        QCOMPARE(read.getQuantityFormat(), Service::Each);
        QCOMPARE(read.getTaxIds(), QList<uint>({12u, 11u}));
        QVERIFY(!read.isActive());
        QCOMPARE(read.getFormattedId(), QStringLiteral("X"));
        // Reading a name does not fill the button as the constructor does, so a 231 record leaves
        // a default one. Whole services are therefore compared only where the record holds the
        // button.
        QCOMPARE(read.getPOSButton(), buttonRead ? expected.getPOSButton() : POSButtonContent());
        if (buttonRead)
            QVERIFY(read == expected);
    }

    void readingReplacesTheTaxesAndReadsAnyFormatAsEach()
    {
        QByteArray bytes = FieldsPart + ButtonPart;
        // Steps over the id (4 bytes), name (6), informations (6), picture (4), price sold (12)
        // and costs (12) to byte 44, where the four-byte quantity format starts. The last of its
        // bytes, at + 3, is the lowest in big-endian order, so the stored format becomes 5.
        bytes[4 + 6 + 6 + 4 + 12 + 12 + 3] = 5;
        Service service = cleaning();
        // The target starts with a third tax and the other format, so that leftovers show: a
        // reader that appended would end with 12, 11, 40, 12, 11 instead of 12, 11.
        service.addTax(40u);
        service.setQuantityFormat(Service::ByHour);
        service.setDataVersion(269);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> service;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(service == cleaning());
    }

    void validity_data()
    {
        KelvorTest::commonValidityRows(7, QStringLiteral("Repair"), QStringLiteral("service"),
                                       QStringLiteral("valid, its taxes in the campaign"));
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(bool, inCampaign);
        const auto campaign = newCampaign();
        placeTax(*campaign, 11, QStringLiteral("Goods"), 7.5f);
        Service service(id, name, Amount(1), Amount(2), inCampaign ? campaign.get() : nullptr);
        service.addTax(11u);
        KelvorTest::compareRowFault(service, ObjectType::Service);
    }

    void aTaxThatIsGoneIsReportedAndRepaired()
    {
        const auto campaign = newCampaign();
        placeTax(*campaign, 11, QStringLiteral("Goods"), 7.5f);
        placeTax(*campaign, 12, QStringLiteral("State"), 5.0f);
        Service service(7, QString(), Amount(1), Amount(2), campaign.get());
        // The missing ids 98 and 99 stand before and between the existing ones, so the repair has
        // to go through the whole list and keep the order of the rest.
        service.addTax(98u);
        service.addTax(12u);
        service.addTax(99u);
        service.addTax(11u);
        // A proper name at this point leaves the missing tax as the fault to be reported.
        service.setName(QStringLiteral("Repair"));
        const auto fault = KelvorTest::validityFault(service);
        QVERIFY(fault);
        KelvorTest::compareFault(*fault, CampaignException::MissingObject, CampaignException::Major,
                                 QStringLiteral("Tax does not exists"), ObjectType::Service,
                                 &service);

        // The name is emptied again so that one repair has two faults to mend: the name becomes
        // "Unknown" and the missing taxes are dropped.
        service.setName(QString());
        service.repairObject();
        QCOMPARE(service.getName(), QStringLiteral("Unknown"));
        QCOMPARE(service.getTaxIds(), QList<uint>({12u, 11u}));
        QVERIFY(!KelvorTest::validityFault(service));
    }

    void facade()
    {
        const auto campaign = newCampaign();
        Service *repair = CampaignTestAccess::place(
            *campaign, std::make_unique<Service>(30, QStringLiteral("Repair"), Amount(1),
                                                 Amount(2), campaign.get()));
        Service *rental = CampaignTestAccess::place(
            *campaign, std::make_unique<Service>(31, QStringLiteral("Rental"), Amount(1),
                                                 Amount(2), campaign.get()));
        QVERIFY(repair && rental);
        rental->setStatus(false);
        // Without a type the number is a position in the list, counted from 0: 1 is the rental,
        // and 2 is past the end and gives null. Looking up by the id 30 takes TypeID::ById.
        // getInternalId() returns that same position.
        QCOMPARE(campaign->getService(1), rental);
        QCOMPARE(campaign->getService(30, TypeID::ById), repair);
        QVERIFY(!campaign->getService(2));
        QCOMPARE(rental->getInternalId(), 1u);
        QCOMPARE(campaign->getNumberOfServices(), 2u);
        QCOMPARE(campaign->getNumberOfServices(ActivityFilter::ActiveOnly), 1u);
        QCOMPARE(campaign->getNumberOfServices(ActivityFilter::InactiveOnly), 1u);
        QCOMPARE(campaign->getNumberOfServices(ActivityFilter(3)), 0u);
        KelvorTest::checkSaveInFileCampaign(*campaign, *repair, ObjectType::Service);
    }
};

/** The sales figures of a service over a range of order dates. */
class TestServiceSales : public QObject
{
    Q_OBJECT

private:
    // The shop's setup service (costs 4.00, sold 10.00) sold on these days, one order a
    // day, with a coffee beside it on the 20th and a tomorrow's order that counts only
    // when the range reaches it.
    std::unique_ptr<KelvorTest::OrderShop> m_shop;

    // The temporary line is destroyed at the end of the statement that adds it, so the order must
    // not depend on that pointer later. A failing QVERIFY leaves only this helper, not the
    // function that called it.
    void sell(const QDate &p_date, int p_hours, bool p_withCoffee = false)
    {
        Order *order = m_shop->campaign->addOrder();
        QVERIFY(order);
        order->setDate(p_date);
        order->addItem(std::make_unique<OrderItem>(m_shop->setup, uint(p_hours),
                                                   m_shop->campaign.get()).get());
        if (p_withCoffee)
            order->addItem(m_shop->coffee, 3);
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each row of data, so a test may add orders
    // or change the price without affecting the next. The hours are 2, 3, 1, 4, 5 and 7: 22 in
    // all, 15 without tomorrow's.
    void init()
    {
        m_shop = std::make_unique<KelvorTest::OrderShop>();
        QVERIFY(m_shop->isComplete());
        sell(QDate(2024, 1, 10), 2);
        sell(QDate(2024, 1, 20), 3, true);
        sell(QDate(2024, 1, 25), 1);
        // Order 2, counted from 0, is the one of 25 January. It alone is delivered, yet its hour
        // counts in the ranges like the others.
        m_shop->campaign->getOrder(2)->setStatus(DeliveryStatus::Delivered);
        sell(QDate(2024, 1, 31), 4);
        sell(QDate(2024, 2, 1), 5);
        sell(QDate::currentDate().addDays(1), 7);
    }

    void cleanup() { m_shop.reset(); }

    // An invalid QDate() means no limit on that side.
    void range_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<uint>("hours");
        QTest::newRow("orders dated on both bounds count")
            << QDate(2024, 1, 20) << QDate(2024, 1, 31) << 3u + 1u + 4u;
        QTest::newRow("a day inside each bound leaves them out")
            << QDate(2024, 1, 21) << QDate(2024, 1, 30) << 1u;
        QTest::newRow("an open start") << QDate() << QDate(2024, 1, 20) << 2u + 3u;
        QTest::newRow("an open end reaches tomorrow")
            << QDate(2024, 2, 1) << QDate() << 5u + 7u;
        QTest::newRow("both ends open") << QDate() << QDate() << 22u;
        QTest::newRow("no order in the range") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << 0u;
    }

    // Every hour sells at 10.00 and costs 4.00, so the hours decide each figure: the 8 hours from
    // 20 to 31 January give revenues of 80, costs of 32 and profits of 48. Without sales there are
    // no revenues to divide by, and the profitability is 0.
    void range()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(uint, hours);
        const Service *setup = m_shop->setup;
        QCOMPARE(setup->getTimesSold(from, to), hours);
        QCOMPARE(setup->getTotalRevenues(from, to), Amount(10 * int(hours)));
        QCOMPARE(setup->getTotalCosts(from, to), Amount(4 * int(hours)));
        QCOMPARE(setup->getTotalProfits(from, to), Amount(6 * int(hours)));
        QCOMPARE(setup->getTotalProfitability(from, to), hours ? 60.0f : 0.0f);
    }

    void defaultRangeEndsToday()
    {
        const Service *setup = m_shop->setup;
        // Leaving the end out is not the same as passing QDate(): the default stops at today and
        // gives 22 - 7 = 15, while an open end takes in tomorrow's 7 hours. Giving only the start
        // keeps that default.
        QCOMPARE(setup->getTimesSold(), 15u);
        QCOMPARE(setup->getTotalRevenues(), Amount(150));
        QCOMPARE(setup->getTimesSold(QDate(2024, 1, 25)), 1u + 4u + 5u);
        QCOMPARE(setup->getTotalCosts(QDate(2024, 1, 25)), Amount(40));

        // Only this service's lines count, at the amount each line froze.
        m_shop->setup->setPriceSold(Amount(12));
        sell(QDate(2024, 1, 31), 1);
        // 4 hours at the old price and 1 at the new: 4 × 10 + 1 × 12 = 52. At the current price
        // throughout it would be 60.
        QCOMPARE(setup->getTotalRevenues(QDate(2024, 1, 31), QDate(2024, 1, 31)), Amount(52));
        QCOMPARE(m_shop->campaign->getOrder(1)->getNumberOfServices(setup->getId()), 3u);
    }

    // Hours are added up with their sign, and only the total is kept from falling below 0. Up to
    // 20 January -9 + 2 + 3 = -4 gives 0; up to 31 January -9 + 2 + 3 + 1 + 4 gives 1, where
    // skipping the return would give 10. Revenues do go negative: -9 × 10 = -90.
    void returnsOutweighingSalesSellNothing()
    {
        OrderItem returned(m_shop->setup, 1, m_shop->campaign.get());
        returned.setQuantity(Quantity(-9));
        Order *order = m_shop->campaign->addOrder();
        order->setDate(QDate(2023, 6, 1));
        order->addItem(&returned);
        QCOMPARE(m_shop->setup->getTimesSold(QDate(2023, 1, 1), QDate(2023, 12, 31)), 0u);
        QCOMPARE(m_shop->setup->getTotalRevenues(QDate(2023, 1, 1), QDate(2023, 12, 31)),
                 Amount(-90));
        QCOMPARE(m_shop->setup->getTimesSold(QDate(), QDate(2024, 1, 20)), 0u);
        QCOMPARE(m_shop->setup->getTimesSold(QDate(), QDate(2024, 1, 31)), 1u);
    }
};

KELVOR_TEST(TestService)
KELVOR_TEST(TestServiceSales)

} // namespace ServiceTests
#include "tst_service.moc"
