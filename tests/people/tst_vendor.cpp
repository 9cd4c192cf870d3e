/*
 * Checks vendors in three Qt Test classes: the vendor alone with its faults, copies and stored
 * bytes, then the sales figures computed from a campaign's orders, then the campaign's lookups,
 * adds, removals and logins. Every test slot builds its own campaign or gets a fresh shop from
 * init(), so no test depends on what another left behind. One small vendor and its expected record
 * in hex are shared by the byte, copy and reader tests, so a change to either one reaches all of
 * them. Slots ending in _data supply the rows for the slot of the same name, which runs once for
 * each row. Pointers to vendors and orders come from the campaign or shop and are used only while
 * that fixture lives.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "people/customer.h"
#include "people/user.h"
#include "people/vendor.h"
#include "personchecks.h"
#include "salesfixture.h"
#include "support/campaigntestaccess.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

namespace VendorTests {

using namespace KELVOR;

namespace {

using KelvorTest::Fault;
using KelvorTest::compareFault;
using KelvorTest::validityFault;
using KelvorTest::streamRecord;

// The one state no constructor or reader makes: a vendor without pay scheme.
class VendorWithoutPay : public Vendor
{
public:
    using Vendor::Vendor;
    // Empties the pointer behind getPay(), which is what the "NULL Pay pointer" row of validity()
    // and the repair test need as their starting state.
    void dropPay() { m_pay.reset(); }
};

// Short texts of one letter, so that every field of the record is visible in the bytes.
Vendor smallVendor()
{
    // There is no campaign, so the vendor and its pay scheme can be streamed without one. Id 5
    // appears twice in the record: once as the vendor's own id and once as the id its scheme is
    // bound to.
    Vendor vendor(5, QStringLiteral("B"), QStringLiteral("K"), 3, nullptr, QStringLiteral("i"));
    // Without the third argument the password is stored as given, not hashed, so the record holds
    // the single letter "d".
    vendor.setLoginInfos(QStringLiteral("k"), QStringLiteral("d"));
    Location location;
    location.setAddress(QStringLiteral("A"));
    location.setEmail(QStringLiteral("e"));
    vendor.setLocation(location);
    // Changes a copy of the vendor's own scheme rather than a new Pay, because setPay() takes over
    // the binding of what it is given. A new Pay would put -1 in the record where 5 is expected.
    Pay pay = *vendor.getPay();
    pay.setBaseSalary(Amount(500));
    pay.setNumberOfHours(10.0f);
    vendor.setPay(pay);
    vendor.setStatus(false);
    vendor.setSex(Sex::Female);
    vendor.setSpecificID(QStringLiteral("S"));
    return vendor;
}

// fromHex() skips characters that are not hex digits, and the adjacent literals join into one
// string, so each field can have its own line. A text is its length in bytes followed by two bytes
// per character: "B" gives 00000002 0042. A null text is ffffffff with nothing after it. The exact
// base salary is 500 × 10,000 = 5,000,000, which is 4c4b40 in hex.
const QByteArray SmallVendorRecord = QByteArray::fromHex(
    "00000005"                 // id 5
    "000000020042"             // name "B"
    "000000020069"             // informations "i"
    "00000000"                 // no picture
    "00000002004b"             // first name "K"
    "00000003"                 // category 3
    "00000002006b"             // login "k"
    "000000020064"             // password text "d"
    "000000020041"             // address "A"
    "ffffffff"                 // city
    "ffffffff"                 // country
    "ffffffff"                 // zipcode
    "00000018"                 // the four numbers, empty, joined by "####": 12 characters
    "002300230023002300230023002300230023002300230023"
    "000000020065"             // email "e"
    "00000000"                 // pay: hourly rate
    "43fa0000"                 //      base salary 500
    "000000000000000000000000" //      three percentages
    "00000000000000000000000000000000" // four amounts
    "41200000"                 //      10 hours
    "00000005"                 //      bound to vendor 5
    "00"                       // inactive
    "00000002"                 // female
    "000000020053"             // specific ID "S"
    // From version 270, the scheme's six amounts exact: a count of ten-thousandths and a
    // null text each.
    "0000000000000000ffffffff" // hourly rate
    "00000000004c4b40ffffffff" // base salary 500
    "0000000000000000ffffffff0000000000000000ffffffff" // on each own PLU, own order
    "0000000000000000ffffffff0000000000000000ffffffff"); // on each PLU, order

// What records before version 270 end with: the specific ID.
constexpr qsizetype ExactAmountsBytes = 6 * 12;

} // namespace

/** The vendor on its own: names, checks, copies, scheme and record. */
class TestVendor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A default vendor already owns a scheme, but an unbound one: vendor id -1 and no campaign.
    // The full constructor binds the scheme to the vendor's own id and campaign, so code that
    // reads getPay() after either constructor does not meet a null pointer.
    void constructors()
    {
        const Vendor empty;
        QCOMPARE(empty.getId(), 0u);
        QVERIFY(empty.isActive());
        QCOMPARE(empty.getSex(), Sex::Unknown);
        QVERIFY(empty.getPay());
        QCOMPARE(empty.getPay()->getVendorId(), -1);
        QVERIFY(!empty.getPay()->getCampaign());

        auto campaign = KelvorTest::fileCampaign();
        const Vendor vendor(12, QStringLiteral("Berg"), QStringLiteral("Kari"), 4, campaign.get(),
                            QStringLiteral("night shift"));
        QCOMPARE(vendor.getFirstName(), QStringLiteral("Kari"));
        QCOMPARE(vendor.getCategoryId(), 4u);
        QCOMPARE(vendor.getInformations(), QStringLiteral("night shift"));
        QVERIFY(vendor.isActive());
        QCOMPARE(vendor.getPay()->getVendorId(), 12);
        QCOMPARE(vendor.getPay()->getCampaign(), campaign.get());
        QCOMPARE(vendor.getPay()->getTotalPay(), Amount());
    }

    void names_data()
    {
        KelvorTest::personNameRows(QStringLiteral("Berg"), QStringLiteral("Kari"),
                                   QStringLiteral("VEN"), QStringLiteral("K-01"));
    }

    void names()
    {
        KelvorTest::checkPersonNames<Vendor>(ObjectType::Vendor, QStringLiteral("Berg"));
    }

    // The rows pin the order of the checks: id, name, first name, campaign, pay scheme, category.
    // Apart from the last, the rows have later faults as well, and the expected one is the first
    // in that order. A new check placed between two others therefore changes which fault these
    // rows report.
    void validity_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<bool>("withPay");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        QTest::newRow("id 0 comes before the empty name")
            << 0u << QString() << QString() << false << false
            << int(CampaignException::InvalidData) << int(CampaignException::Major) << "Invalid ID (0)";
        QTest::newRow("empty name")
            << 3u << QString() << "Kari" << false << false
            << int(CampaignException::InvalidData) << int(CampaignException::Minor) << "No name";
        QTest::newRow("empty first name comes before the campaign")
            << 3u << "Berg" << QString() << false << false
            << int(CampaignException::InvalidData) << int(CampaignException::Minor) << "No first name";
        QTest::newRow("no campaign")
            << 3u << "Berg" << "Kari" << false << false
            << int(CampaignException::NullCampaign) << int(CampaignException::Major)
            << "NULL Campaign Pointer";
        // The vendor's category 7 is missing from the campaign in this row too, so the expected
        // text shows that the scheme is looked at first.
        QTest::newRow("no pay scheme comes before the category")
            << 3u << "Berg" << "Kari" << true << false
            << int(CampaignException::InvalidData) << int(CampaignException::Major) << "NULL Pay pointer";
        QTest::newRow("a category the campaign does not have")
            << 3u << "Berg" << "Kari" << true << true
            << int(CampaignException::MissingObject) << int(CampaignException::Major)
            << "Vendor Category does not exists";
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        QFETCH(bool, inCampaign);
        QFETCH(bool, withPay);
        QFETCH(int, type);
        QFETCH(int, gravity);
        QFETCH(QString, description);
        auto campaign = KelvorTest::fileCampaign();
        // Category 7 is the same for every row. The fixture campaign has no such category, so a
        // vendor that passes all the other checks still ends in the category fault.
        VendorWithoutPay vendor(id, name, firstName, 7, inCampaign ? campaign.get() : nullptr);
        if (!withPay)
            vendor.dropPay();
        const std::optional<Fault> fault = validityFault(vendor);
        // Has to stand before the dereference: on an empty optional QVERIFY leaves the test,
        // whereas *fault would be undefined.
        QVERIFY(fault);
        compareFault(*fault, type, gravity, description, ObjectType::Vendor, &vendor);
    }

    // Starts from a vendor with both names empty and no scheme. The repair fills in "Unknown"
    // twice and makes a new scheme bound to vendor 8 and its campaign. It does not invent a
    // category, so the object is still invalid afterwards and callers have to check it again.
    void repairGivesNamesAndABoundScheme()
    {
        auto campaign = KelvorTest::fileCampaign();
        VendorWithoutPay vendor(8, QString(), QString(), 0, campaign.get());
        vendor.dropPay();
        vendor.repairObject();
        QCOMPARE(vendor.getName(), QStringLiteral("Unknown"));
        QCOMPARE(vendor.getFirstName(), QStringLiteral("Unknown"));
        QVERIFY(vendor.getPay());
        QCOMPARE(vendor.getPay()->getVendorId(), 8);
        QCOMPARE(vendor.getPay()->getCampaign(), campaign.get());
        // Without any vendor category in the campaign the category stays missing.
        const std::optional<Fault> fault = validityFault(vendor);
        QVERIFY(fault);
        QCOMPARE(fault->description, QStringLiteral("Vendor Category does not exists"));
        QCOMPARE(vendor.getCategoryId(), 0u);
        QVERIFY(!vendor.getCategory());
        // A missing category has the position -1 converted to unsigned, the largest uint, so it
        // must not be used as an index without a check.
        QCOMPARE(vendor.getInternalIdCategory(), uint(-1));
    }

    void categoryOfTheCampaign()
    {
        // The lambda lets the helper add the person itself, here through addVendor() with category
        // id 9. A customer category type is passed along beside the vendor one, as the two kinds
        // are kept apart.
        KelvorTest::checkPersonCategory(
            ObjectType::VendorCat, ObjectType::CustomerCat, QStringLiteral("Vendor Category does not exists"),
            [](Campaign &p_campaign) {
                return p_campaign.addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 9);
            });
    }

    // Copy construction and assignment must each give the new vendor a scheme of its own. The
    // pointers are compared for being different and the values for being equal. Setting the copy's
    // base salary to 1 must then leave the source at 500, which a shared scheme would not.
    void copiesOwnTheirScheme()
    {
        auto campaign = KelvorTest::fileCampaign();
        Vendor vendor = smallVendor();
        vendor.setCampaign(campaign.get());

        Vendor copy(vendor);
        QCOMPARE(copy.getSpecificID(), QStringLiteral("S"));
        QCOMPARE(copy.getCampaign(), campaign.get());
        QCOMPARE(copy.getLoginInfos()->getLogin(), QStringLiteral("k"));
        QCOMPARE(copy.getLocation()->getEmail(), QStringLiteral("e"));
        QVERIFY(!copy.isActive());
        QCOMPARE(copy.getSex(), Sex::Female);
        QVERIFY(copy.getPay() != vendor.getPay());
        QCOMPARE(copy.getPay()->getBaseSalary(), Amount(500));
        QCOMPARE(copy.getPay()->getVendorId(), 5);

        Pay changed = *copy.getPay();
        changed.setBaseSalary(Amount(1));
        copy.setPay(changed);
        QCOMPARE(vendor.getPay()->getBaseSalary(), Amount(500));

        Vendor assigned;
        assigned = vendor;
        QCOMPARE(assigned.getId(), 5u);
        QCOMPARE(assigned.getFirstName(), QStringLiteral("K"));
        QVERIFY(assigned.getPay() != vendor.getPay());
        QCOMPARE(assigned.getPay()->getNumberOfHours(), 10.0f);
        QCOMPARE(assigned.getPay()->getVendorId(), 5);

        // Going through a reference puts the same object on both sides of the assignment. An
        // operator that dropped its own scheme before copying from the other side would lose the
        // 500 checked below.
        Vendor &self = assigned;
        assigned = self;
        QCOMPARE(assigned.getPay()->getBaseSalary(), Amount(500));
    }

    // setPay() does not rebind the scheme to the vendor. Handing back the vendor's own scheme
    // keeps id 6, while a default Pay leaves the vendor with a scheme bound to -1 and to no
    // campaign. Code that replaces a scheme should start from the one the vendor has.
    void setPayTakesTheSchemesBinding()
    {
        auto campaign = KelvorTest::fileCampaign();
        Vendor vendor(6, QStringLiteral("Berg"), QStringLiteral("Kari"), 0, campaign.get());
        vendor.setPay(*vendor.getPay());
        QCOMPARE(vendor.getPay()->getVendorId(), 6);
        vendor.setPay(Pay());
        QCOMPARE(vendor.getPay()->getVendorId(), -1);
        QVERIFY(!vendor.getPay()->getCampaign());
    }

    // With NotHashed the text is hashed before it is stored. Without that argument it is taken as
    // a digest already and stored unchanged, so a plain password passed that way would be kept as
    // plain text.
    void passwordsAreKeptAsDigests()
    {
        Vendor vendor;
        vendor.setLoginInfos(QStringLiteral("kari"), QStringLiteral("secret"), MD5Hashed::NotHashed);
        QCOMPARE(vendor.getLoginInfos()->getLogin(), QStringLiteral("kari"));
        QCOMPARE(vendor.getLoginInfos()->getPassword(), hashMD5(QStringLiteral("secret")));
        vendor.setLoginInfos(QStringLiteral("kari"), hashMD5(QStringLiteral("other")));
        QCOMPARE(vendor.getLoginInfos()->getPassword(), hashMD5(QStringLiteral("other")));
    }

    // Fixes the written format byte by byte, so a field that is moved, added or resized fails
    // here. Both sides are turned into hex to make a mismatch readable.
    void recordBytes()
    {
        QCOMPARE(streamRecord(smallVendor()).toHex(), SmallVendorRecord.toHex());
    }

    // The target starts with another id, other names and a campaign, so that leftovers would show.
    // Reading replaces the scheme's binding as well: it becomes vendor 5 without a campaign, since
    // a record carries ids and no campaign pointer. The campaign has to be attached again
    // afterwards.
    void readerBindsTheSchemeToTheVendorOfTheRecord()
    {
        auto campaign = KelvorTest::fileCampaign();
        Vendor vendor(77, QStringLiteral("Old"), QStringLiteral("One"), 0, campaign.get());
        QDataStream in(SmallVendorRecord);
        // At this stream version a float takes four bytes, as in the expected record. From Qt 4.6
        // on, a stream uses eight by default, and every field after the first float would be read
        // from the wrong place.
        in.setVersion(QDataStream::Qt_4_5);
        in >> vendor;
        QCOMPARE(in.status(), QDataStream::Ok);
        // Reading past the end shows in the status, but reading too little does not. This check
        // catches a reader that leaves bytes behind, such as the exact amounts at the end.
        QVERIFY(in.atEnd());
        QCOMPARE(vendor.getId(), 5u);
        QCOMPARE(vendor.getName(), QStringLiteral("B"));
        QCOMPARE(vendor.getFirstName(), QStringLiteral("K"));
        QCOMPARE(vendor.getCategoryId(), 3u);
        QCOMPARE(vendor.getLoginInfos()->getPassword(), QStringLiteral("d"));
        QCOMPARE(vendor.getLocation()->getAddress(), QStringLiteral("A"));
        QCOMPARE(vendor.getLocation()->getEmail(), QStringLiteral("e"));
        QVERIFY(!vendor.isActive());
        QCOMPARE(vendor.getSex(), Sex::Female);
        QCOMPARE(vendor.getSpecificID(), QStringLiteral("S"));
        QCOMPARE(vendor.getPay()->getBaseSalary(), Amount(500));
        QCOMPARE(vendor.getPay()->getVendorId(), 5);
        QVERIFY(!vendor.getPay()->getCampaign());

        // Repairing a missing campaign attaches the pay scheme too.
        campaign->repairNullCampaignPointer(&vendor);
        QCOMPARE(vendor.getCampaign(), campaign.get());
        QCOMPARE(vendor.getPay()->getCampaign(), campaign.get());
    }

    // A float keeps about seven digits: 1,234,567.89 in the scheme's own record reads back
    // 1,234,567.875. Records from version 270 carry the amounts exact after the vendor's
    // fields; older ones keep what their floats hold.
    void payAmountsReadExactFromVersion270_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<qint64>("baseSalary");
        QTest::addColumn<qint64>("eachOrder");
        QTest::newRow("270: exact") << 270 << qint64(12345678900) << qint64(1310720100);
        // At 131,072 neighbouring floats lie 1/64 apart, so 131,072.01 is held as 131,072.015625.
        // Counted in ten-thousandths that is 1,310,720,156 instead of 1,310,720,100.
        QTest::newRow("269: what the floats held") << 269 << qint64(12345678750) << qint64(1310720156);
    }

    void payAmountsReadExactFromVersion270()
    {
        QFETCH(int, version);
        QFETCH(qint64, baseSalary);
        QFETCH(qint64, eachOrder);
        Vendor written = smallVendor();
        Pay pay = *written.getPay();
        pay.setBaseSalary(Amount(1234567.89));
        pay.setAmountOnEachOrder(Amount(131072.01));
        written.setPay(pay);
        QByteArray record = streamRecord(written);
        // An older record is made by cutting the six exact amounts off a current one. Each takes
        // 12 bytes, 8 for the count and 4 for the null text, so 72 bytes go and the record ends
        // with the specific ID.
        if (version < 270)
            record.chop(ExactAmountsBytes);

        Vendor read;
        // Must come before the read, because the version tells the reader whether the exact
        // amounts follow. With 270 on the shortened record it would run past the end; with 269 on
        // the full one it would leave 72 bytes unread.
        read.setDataVersion(version);
        QDataStream in(record);
        in.setVersion(QDataStream::Qt_4_5);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QCOMPARE(read.getPay()->getBaseSalary().count(), baseSalary);
        QCOMPARE(read.getPay()->getAmountOnEachOrder().count(), eachOrder);
        QCOMPARE(read.getPay()->getNumberOfHours(), 10.0f);
        QCOMPARE(read.getSpecificID(), QStringLiteral("S"));
    }

    // addVendor() refuses unknown categories, so category 1 has to be in the fixture campaign.
    // Otherwise the result would be null and the dereference below invalid.
    void saveInAFileCampaign()
    {
        auto campaign = KelvorTest::peopleCampaign();
        Vendor *vendor = campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 1);
        KelvorTest::checkSaveInFileCampaign(*campaign, *vendor, ObjectType::Vendor);
    }
};

/** What the vendor sold, from the campaign's orders. */
class TestVendorFigures : public QObject
{
    Q_OBJECT

private:
    // Owns the campaign and everything in it, so the vendor, customer and order pointers taken
    // from it are good only until cleanup().
    std::unique_ptr<KelvorTest::SalesShop> m_shop;

private Q_SLOTS:
    // Qt Test runs this before every test slot. If the check fails, the slot itself is skipped, so
    // the tests can use the shop's pointers without testing them.
    void init()
    {
        m_shop = std::make_unique<KelvorTest::SalesShop>();
        QVERIFY(m_shop->isComplete());
    }

    void cleanup() { m_shop.reset(); }

    void salesOfTheVendorsOrders()
    {
        Vendor *victor = m_shop->victor;
        Order *first = m_shop->sell(m_shop->alice, victor, {{m_shop->box, 1}});
        // Another vendor's order sits between the two of victor, so his sums, count and order list
        // also show that orders are picked by vendor.
        QVERIFY(m_shop->sell(m_shop->bob, m_shop->wendy, {{m_shop->tea, 3}}));
        Order *second = m_shop->sell(m_shop->bob, victor, {{m_shop->bag, 1}});
        // One box at 100 and one bag at 50. The costs of 80 are 60 for the box and 20 for the bag.
        QCOMPARE(victor->getTotalSales(), Amount(150));
        QCOMPARE(victor->getTotalGrossSales(), Amount(165));
        QCOMPARE(victor->getTotalCosts(), Amount(80));
        // Gross sales (taxes included) minus costs: 85.00, not the 70.00 of the orders'
        // profits, which leave the 15.00 of taxes out.
        QCOMPARE(victor->getTotalProfits(), Amount(85));
        QCOMPARE(victor->getTotalProfits(),
                 first->getProfit() + second->getProfit() + first->getTotalTaxes() + second->getTotalTaxes());
        QCOMPARE(victor->getNumberOfOrders(), 2u);
        QCOMPARE(victor->getOrders(), (QList<Order *>{first, second}));
        // 3.225 with taxes, as the order rounds it: to the cent, half away.
        QCOMPARE(m_shop->wendy->getTotalGrossSales(), Amount(3.23));
    }

    // The cached figures are those of the vendor's orders as they read now: an order being
    // filled in counts at once, saved or not, and a line changed in place counts once its
    // order sums its lines again.
    void figuresFollowTheOrdersAtOnce()
    {
        Vendor *victor = m_shop->victor;
        QVERIFY(m_shop->sell(m_shop->alice, victor, {{m_shop->box, 1}}));
        QCOMPARE(victor->getTotalSales(), Amount(100));

        Order *order = m_shop->campaign->addOrder();
        order->setVendor(victor);
        order->addItem(m_shop->bag, 2);
        QCOMPARE(victor->getTotalSales(), Amount(200));
        QCOMPARE(victor->getNumberOfOrders(), 2u);

        order->save();
        QCOMPARE(victor->getTotalSales(), Amount(200));
        QCOMPARE(victor->getTotalGrossSales(), Amount(220));
        QCOMPARE(victor->getTotalCosts(), Amount(100));

        order->itemAt(0)->setQuantity(Quantity(3));
        // The line now holds three bags, but the order still has the sum for two: 100 + 2 × 50 =
        // 200. Once the order recalculates, it is 100 + 3 × 50 = 250.
        QCOMPARE(victor->getTotalSales(), Amount(200));
        order->recalculateAmounts();
        QCOMPARE(victor->getTotalSales(), Amount(250));
        // Recomputing the vendor after the order must change nothing, as the figures were already
        // current. The costs are then 60 + 3 × 20 = 120.
        victor->recalculateAmounts();
        QCOMPARE(victor->getTotalSales(), Amount(250));
        QCOMPARE(victor->getTotalCosts(), Amount(120));
    }

    void copyStartsWithoutComputedFigures()
    {
        Vendor *victor = m_shop->victor;
        QVERIFY(m_shop->sell(m_shop->alice, victor, {{m_shop->box, 1}}));
        // This query makes the vendor compute 100 before the second order exists. The copy below
        // must not take over that older figure: with the unsaved bag the total is 150, for the
        // copy and the source alike.
        QCOMPARE(victor->getTotalSales(), Amount(100));
        Order *order = m_shop->campaign->addOrder();
        order->setVendor(victor);
        order->addItem(m_shop->bag, 1);
        // A copy computes its own figures, those the vendor shows.
        const Vendor copy(*victor);
        QCOMPARE(copy.getTotalSales(), Amount(150));
        QCOMPARE(victor->getTotalSales(), Amount(150));
    }

    void removingAnOrderRefreshesTheFigures()
    {
        Vendor *victor = m_shop->victor;
        QVERIFY(m_shop->sell(m_shop->alice, victor, {{m_shop->box, 1}}));
        QVERIFY(m_shop->sell(m_shop->alice, victor, {{m_shop->bag, 1}}));
        QCOMPARE(victor->getTotalCosts(), Amount(80));
        // The argument is a position, so this removes the box order. The costs were queried just
        // before, so a figure kept from then would still say 80; what remains is the bag with 50
        // of sales and 20 of costs.
        QVERIFY(m_shop->campaign->removeOrder(0));
        QCOMPARE(victor->getTotalSales(), Amount(50));
        QCOMPARE(victor->getTotalCosts(), Amount(20));
    }
};

/** The campaign's vendors: lookups, counts, adds, removals and logins. */
class TestVendorAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ids in this fixture start at 100 and positions at 0, so the second vendor is 101 by id and 1
    // by position. Lookups go by position unless ById is given, and a position past the end yields
    // null.
    void lookupsAndCounts()
    {
        auto campaign = KelvorTest::peopleCampaign();
        Vendor *first = campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 1);
        Vendor *second = campaign->addVendor(QStringLiteral("Dahl"), QStringLiteral("Per"), 1,
                                             QStringLiteral("weekends"));
        Vendor *third = campaign->addVendor(QStringLiteral("Holm"), QStringLiteral("Siv"), 1);
        QCOMPARE(first->getId(), 100u);
        QCOMPARE(second->getInformations(), QStringLiteral("weekends"));
        QCOMPARE(second->getPay()->getVendorId(), 101);
        QCOMPARE(campaign->getVendor(2), third);
        QCOMPARE(campaign->getVendor(101, TypeID::ById), second);
        QVERIFY(!campaign->getVendor(3));
        QCOMPARE(third->getInternalId(), 2u);

        second->setStatus(false);
        QCOMPARE(campaign->getNumberOfVendors(), 3u);
        QCOMPARE(campaign->getNumberOfVendors(ActivityFilter::ActiveOnly), 2u);
        QCOMPARE(campaign->getNumberOfVendors(ActivityFilter::InactiveOnly), 1u);
        // A filter value that is neither of the two used above counts no vendor at all, rather
        // than falling back to all three.
        QCOMPARE(campaign->getNumberOfVendors(ActivityFilter(3)), 0u);
    }

    void addRefusesEmptyNamesAndUnknownCategories()
    {
        auto campaign = KelvorTest::fileCampaign();
        QVERIFY(KelvorTest::placeCategory(*campaign, ObjectType::VendorCat, 3));
        QVERIFY(KelvorTest::placeCategory(*campaign, ObjectType::CustomerCat, 4));
        QVERIFY(!campaign->addVendor(QString(), QStringLiteral("Kari"), 3));
        QVERIFY(!campaign->addVendor(QStringLiteral("Berg"), QString(), 3));
        QVERIFY(!campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 0u));
        // A customer category of that id is not a vendor category.
        QVERIFY(!campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 4));
        QCOMPARE(campaign->getNumberOfVendors(), 0u);
        // The same names go through with category 3, which shows that each refusal above came from
        // the one argument that was changed.
        QVERIFY(campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 3));
    }

    // The order blocks removal of victor only: wendy, at position 1, can go while it exists. Once
    // the order is removed, the same vendor that was refused before is accepted.
    void removalIsRefusedWhileTheVendorHasOrders()
    {
        KelvorTest::SalesShop shop;
        QVERIFY(shop.isComplete());
        QVERIFY(shop.sell(shop.alice, shop.victor, {{shop.tea, 1}}));
        QVERIFY(!shop.campaign->removeVendor(shop.victor->getId(), TypeID::ById));
        QVERIFY(!shop.campaign->removeVendor(999, TypeID::ById));
        QVERIFY(shop.campaign->removeVendor(1));
        QCOMPARE(shop.campaign->getNumberOfVendors(), 1u);
        QVERIFY(shop.campaign->removeOrder(0));
        QVERIFY(shop.campaign->removeVendor(0));
        QCOMPARE(shop.campaign->getNumberOfVendors(), 0u);
    }

    // The column "how" is cast to TypeID in login(), where 1 selects by id and 0 by position. The
    // vendor logging in is the second one added, so 101 and 1 name the same vendor, and 2 is the
    // first position past the end.
    void login_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("vendorLoginAllowed");
        QTest::addColumn<uint>("number");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("the password, by id") << "secret" << true << true << 101u << 1 << true;
        QTest::newRow("the password, by position") << "secret" << true << true << 1u << 0 << true;
        QTest::newRow("a wrong password") << "Secret" << true << true << 101u << 1 << false;
        QTest::newRow("the stored digest is not the password")
            << hashMD5(QStringLiteral("secret")) << true << true << 101u << 1 << false;
        QTest::newRow("an inactive vendor") << "secret" << false << true << 101u << 1 << false;
        QTest::newRow("vendor login switched off") << "secret" << true << false << 101u << 1 << false;
        QTest::newRow("an unknown id") << "secret" << true << true << 999u << 1 << false;
        QTest::newRow("a position past the end") << "secret" << true << true << 2u << 0 << false;
    }

    void login()
    {
        QFETCH(QString, password);
        QFETCH(bool, active);
        QFETCH(bool, vendorLoginAllowed);
        QFETCH(uint, number);
        QFETCH(int, how);
        QFETCH(bool, loggedIn);
        auto campaign = KelvorTest::peopleCampaign();
        // Takes id 100 and position 0, so that the id and the position of the tested vendor differ
        // from those of the first entry.
        campaign->addVendor(QStringLiteral("Dahl"), QStringLiteral("Per"), 1);
        Vendor *vendor = campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 1);
        vendor->setLoginInfos(QStringLiteral("kari"), QStringLiteral("secret"), MD5Hashed::NotHashed);
        vendor->setStatus(active);
        campaign->setAllowVendorLogin(vendorLoginAllowed);

        QCOMPARE(campaign->loginVendor(number, password, TypeID(how)), loggedIn);
        // A failed login leaves no current vendor, the id -1 and no line in the log, so the log
        // counts successful logins only.
        QCOMPARE(campaign->getCurrentVendor(), loggedIn ? vendor : nullptr);
        QCOMPARE(campaign->getCurrentVendorId(), loggedIn ? 101 : -1);
        const QStringList logs = campaign->getLoginLogs();
        QCOMPARE(logs.size(), loggedIn ? 1 : 0);
        if (loggedIn) {
            QVERIFY2(logs.first().startsWith(QStringLiteral("Vendor kari has logged in the campaign on ")),
                     qPrintable(logs.first()));
            // The log line names the login, and the stored digest must not appear in it.
            QVERIFY(!logs.first().contains(vendor->getLoginInfos()->getPassword()));
        }
    }

    void loginOfANullVendorFails()
    {
        auto campaign = KelvorTest::fileCampaign();
        QVERIFY(!campaign->loginVendor(nullptr, QStringLiteral("secret")));
    }

    // Only one person is logged in at a time: a vendor's login clears the current user, and a
    // user's login clears the current vendor. While a vendor is current, every permission asked
    // for here is denied, even Visitor, although an administrator was logged in just before. The
    // three successful logins leave three log lines.
    void vendorHasNoUserPermission()
    {
        auto campaign = KelvorTest::peopleCampaign();
        LoginInfos adminLogin;
        adminLogin.setLogin(QStringLiteral("ola"));
        adminLogin.setPassword(QStringLiteral("pw"));
        User *admin = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"), adminLogin,
                                        TypeUser::Admin);
        Vendor *vendor = campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 1);
        vendor->setLoginInfos(QStringLiteral("kari"), QStringLiteral("secret"), MD5Hashed::NotHashed);

        QVERIFY(campaign->loginUser(admin, QStringLiteral("pw")));
        QVERIFY(campaign->checkPermissions(TypeUser::Admin));
        QVERIFY(campaign->loginVendor(vendor, QStringLiteral("secret")));
        QVERIFY(!campaign->getCurrentUser());
        QCOMPARE(campaign->getCurrentUserId(), -1);
        QVERIFY(!campaign->checkPermissions(TypeUser::Admin));
        QVERIFY(!campaign->checkPermissions(TypeUser::User, PermissionType::ManageCustomers));
        QVERIFY(!campaign->checkPermissions(TypeUser::Visitor));

        QVERIFY(campaign->loginUser(admin, QStringLiteral("pw")));
        QVERIFY(!campaign->getCurrentVendor());
        QCOMPARE(campaign->getCurrentUser(), admin);
        QVERIFY(campaign->checkPermissions(TypeUser::Admin));
        QCOMPARE(campaign->getLoginLogs().size(), 3);
    }

    void vendorInACampaignWithoutUsersHasNoPermissionEither()
    {
        auto campaign = KelvorTest::peopleCampaign();
        // Without users and without a login, the campaign grants even Admin. The vendor's login
        // has to end that, or a vendor would have full rights in a campaign that has no users.
        QVERIFY(campaign->checkPermissions(TypeUser::Admin));
        Vendor *vendor = campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 1);
        vendor->setLoginInfos(QStringLiteral("kari"), QStringLiteral("secret"), MD5Hashed::NotHashed);
        QVERIFY(campaign->loginVendor(vendor->getId(), QStringLiteral("secret")));
        QVERIFY(!campaign->checkPermissions(TypeUser::Visitor));
    }
};

// Classes with Q_OBJECT that are defined in a .cpp file need the matching .moc included after
// their definitions. Qt Test finds the private slots through that meta-object code, so a new test
// class here has to stay above the include.
KELVOR_TEST(TestVendor)
KELVOR_TEST(TestVendorFigures)
KELVOR_TEST(TestVendorAccess)

} // namespace VendorTests
#include "tst_vendor.moc"
