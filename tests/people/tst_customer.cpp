/*
 * Checks customers as objects on their own, then the money figures they derive from orders,
 * payments and donations, then the campaign calls that add, find, count and remove them. The first
 * class works with a hand-written byte record, which one helper builds as an object and another
 * reads back under a chosen data version. The second gets a fresh shop before each test function
 * and data row, sells through it and compares a customer's totals with sums worked out by hand.
 * The third passes indexes or ids to the campaign and checks what is found or refused.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "people/customer.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/payment.h"
#include "people/paymentmode.h"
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

namespace CustomerTests {

using namespace KELVOR;

namespace {

using KelvorTest::Fault;
using KelvorTest::compareFault;
using KelvorTest::validityFault;
using KelvorTest::streamRecord;

// Short texts of one letter, so that every field of the record is visible in the bytes.
Customer smallCustomer()
{
    // The campaign can be null because the record stores the category as the number 3 and needs no
    // lookup. A value changed here has to change in SmallCustomerRecord and in
    // readerFollowsTheDataVersion() as well, since both spell out the same fields.
    Customer customer(5, QStringLiteral("B"), QStringLiteral("K"), 3, nullptr, QStringLiteral("i"));
    // Without a third argument the password is kept as given, so the record shows the plain "d";
    // passwordsAreKeptAsDigests() passes NotHashed and gets a digest.
    customer.setLoginInfos(QStringLiteral("k"), QStringLiteral("d"));
    Location location;
    location.setAddress(QStringLiteral("A"));
    location.setEmail(QStringLiteral("e"));
    customer.setLocation(location);
    customer.setStatus(false);
    customer.setSex(Sex::Female);
    customer.setSpecificID(QStringLiteral("S"));
    customer.setCustomerType(Customer::CustomerType::Organization);
    customer.setOrgName(QStringLiteral("O"));
    return customer;
}

// A string is its length in bytes, four bytes wide, then big-endian UTF-16: "B" gives 00000002
// 0042. A null string is the length ffffffff with nothing after it.
const QByteArray SmallCustomerRecord = QByteArray::fromHex(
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
    "00"                       // inactive
    "00000002"                 // female
    "000000020053"             // specific ID "S"
    "00000001"                 // customer type 1, from version 226
    "00000002004f");           // organisation name "O", from version 226

// Passing p_left shows where the reader stopped. The members alone could look right although bytes
// were left over.
Customer readRecord(const QByteArray &p_bytes, qint32 p_version, qint64 *p_left = nullptr)
{
    Customer customer;
    // The version has to be set before the stream operator runs, because the reader decides by it
    // whether the type and the organisation name follow.
    customer.setDataVersion(p_version);
    QDataStream in(p_bytes);
    // The stream format is fixed to the one the bytes were written for, so the default of the Qt
    // in use does not decide how they are decoded.
    in.setVersion(QDataStream::Qt_4_5);
    in >> customer;
    if (p_left)
        *p_left = in.device()->bytesAvailable();
    return customer;
}

} // namespace

/** The customer on its own: names, checks, copies and record. */
class TestCustomer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors()
    {
        // The default object has id 0, which validity() shows to be a fault. It serves as a target
        // for reading, as in readRecord(), and is not a usable customer until it is filled.
        const Customer empty;
        QCOMPARE(empty.getId(), 0u);
        QVERIFY(empty.isActive());
        QCOMPARE(empty.getSex(), Sex::Unknown);
        QCOMPARE(empty.getCustomerType(), Customer::CustomerType::Individual);
        QVERIFY(empty.getOrgName().isEmpty());
        QVERIFY(!empty.getCampaign());

        auto campaign = KelvorTest::fileCampaign();
        // Category 4 is stored as a number without a lookup, so the constructor accepts it
        // although this test adds no such category. The lookup comes with getCategory() and the
        // validity check.
        const Customer customer(12, QStringLiteral("Lind"), QStringLiteral("Ola"), 4,
                                campaign.get(), QStringLiteral("regular"));
        QCOMPARE(customer.getFirstName(), QStringLiteral("Ola"));
        QCOMPARE(customer.getCategoryId(), 4u);
        QCOMPARE(customer.getInformations(), QStringLiteral("regular"));
        QCOMPARE(customer.getCampaign(), campaign.get());
        QVERIFY(customer.isActive());
        QVERIFY(customer.getLoginInfos()->getLogin().isEmpty());
    }

    void names_data()
    {
        // For id 5 the rows expect the formatted ids "5", "CUS-5" and "C-17". They carry only the
        // first name as input, so names() has to pass the same "Lind" again.
        KelvorTest::personNameRows(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                   QStringLiteral("CUS"), QStringLiteral("C-17"));
    }

    void names()
    {
        KelvorTest::checkPersonNames<Customer>(ObjectType::Customer, QStringLiteral("Lind"));
    }

    // The conversion is no plain cast: a stored 7 becomes type 1 and is written back as 1. A
    // record with such a number loads, but does not keep the number when it is saved again.
    void customerTypeNumbers_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("storedAgain");
        QTest::newRow("0 is the first type") << 0u << 0 << 0u;
        QTest::newRow("1 is the second type") << 1u << 1 << 1u;
        QTest::newRow("any other number is the second type") << 7u << 1 << 1u;
    }

    void customerTypeNumbers()
    {
        QFETCH(quint32, stored);
        QFETCH(int, type);
        QFETCH(quint32, storedAgain);
        const Customer::CustomerType read = Customer::intToCustomerType(stored);
        QCOMPARE(int(read), type);
        QCOMPARE(Customer::customerTypeToInt(read), storedAgain);
    }

    // Equality ignores the organisation name and the status: both differ in the copy and the two
    // still compare equal. The category and the first name do count. Code that used == to detect
    // an edit would miss a change of status.
    void equality()
    {
        const Customer customer(5, QStringLiteral("Lind"), QStringLiteral("Ola"), 3, nullptr);
        Customer other(customer);
        other.setOrgName(QStringLiteral("Lind & Co"));
        other.setStatus(false);
        QVERIFY(customer == other);
        other.setCategory(4);
        QVERIFY(!(customer == other));
        // Assigning back restores category 3, so the next comparison can fail on the first name
        // alone.
        other = customer;
        other.setFirstName(QStringLiteral("Ole"));
        QVERIFY(!(customer == other));
    }

    // Several rows have more than one fault, and the description tells which is reported first.
    // With id 0, no names and no campaign it is the id; with an empty name and no campaign it is
    // the name; with an empty first name and a missing category it is the first name. Reordering
    // the checks shows up here.
    void validity_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        QTest::newRow("id 0 comes before the empty name")
            << 0u << QString() << QString() << false
            << int(CampaignException::InvalidData) << int(CampaignException::Major) << "Invalid ID (0)";
        QTest::newRow("empty name")
            << 3u << QString() << "Ola" << false
            << int(CampaignException::InvalidData) << int(CampaignException::Minor) << "No name";
        QTest::newRow("empty first name comes before the campaign and the category")
            << 3u << "Lind" << QString() << true
            << int(CampaignException::InvalidData) << int(CampaignException::Minor) << "No first name";
        QTest::newRow("no campaign")
            << 3u << "Lind" << "Ola" << false
            << int(CampaignException::NullCampaign) << int(CampaignException::Major)
            << "NULL Campaign Pointer";
        QTest::newRow("a category the campaign does not have")
            << 3u << "Lind" << "Ola" << true
            << int(CampaignException::MissingObject) << int(CampaignException::Major)
            << "Customer Category does not exists";
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        QFETCH(bool, inCampaign);
        QFETCH(int, type);
        QFETCH(int, gravity);
        QFETCH(QString, description);
        auto campaign = KelvorTest::fileCampaign();
        // The new campaign is given no category 7, so a customer that passes the earlier checks
        // still ends at the missing category. The campaign is created for every row, and
        // inCampaign only decides whether the customer points to it.
        const Customer customer(id, name, firstName, 7, inCampaign ? campaign.get() : nullptr);
        const std::optional<Fault> fault = validityFault(customer);
        // QVERIFY leaves the function when there is no fault, so the optional is not dereferenced
        // while empty.
        QVERIFY(fault);
        compareFault(*fault, type, gravity, description, ObjectType::Customer, &customer);
    }

    void repairFillsTheNames()
    {
        auto campaign = KelvorTest::fileCampaign();
        Customer customer(8, QString(), QString(), 7, campaign.get());
        customer.repairObject();
        QCOMPARE(customer.getName(), QStringLiteral("Unknown"));
        QCOMPARE(customer.getFirstName(), QStringLiteral("Unknown"));
        // Without any customer category in the campaign the category stays missing.
        QCOMPARE(customer.getCategoryId(), 7u);
        // The lookup gives null and the index is uint(-1), the largest uint, as the mark for not
        // found; it has to be tested before it is used as an index. The customer is therefore
        // still invalid after the repair.
        QVERIFY(!customer.getCategory());
        QCOMPARE(customer.getInternalIdCategory(), uint(-1));
        QCOMPARE(validityFault(customer)->type, CampaignException::MissingObject);

        // With a null campaign there are no categories to choose from, but the repair still has to
        // fill the name without following the pointer.
        Customer orphan(9, QString(), QStringLiteral("Ola"), 0, nullptr);
        orphan.repairObject();
        QCOMPARE(orphan.getName(), QStringLiteral("Unknown"));
    }

    void categoryOfTheCampaign()
    {
        // The template places customer categories 5 and 9 and vendor category 7. The lambda has to
        // use 9, which sits at index 1, for the expected index to hold. The text is compared as it
        // stands, so its wording has to match the exception's.
        KelvorTest::checkPersonCategory(
            ObjectType::CustomerCat, ObjectType::VendorCat, QStringLiteral("Customer Category does not exists"),
            [](Campaign &p_campaign) {
                return p_campaign.addCustomer(QStringLiteral("Lind"), QStringLiteral("Ola"), 9);
            });
    }

    void passwordsAreKeptAsDigests()
    {
        Customer customer;
        // NotHashed marks clear text, which is hashed on the way in. The LoginInfos further down
        // already holds a digest, and that one is taken over unchanged; hashing it again would
        // fail the last comparison.
        customer.setLoginInfos(QStringLiteral("ola"), QStringLiteral("secret"), MD5Hashed::NotHashed);
        QCOMPARE(customer.getLoginInfos()->getLogin(), QStringLiteral("ola"));
        QCOMPARE(customer.getLoginInfos()->getPassword(), hashMD5(QStringLiteral("secret")));
        LoginInfos login;
        login.setLogin(QStringLiteral("ola2"));
        login.setPassword(hashMD5(QStringLiteral("other")));
        customer.setLoginInfos(login);
        QCOMPARE(customer.getLoginInfos()->getPassword(), hashMD5(QStringLiteral("other")));
    }

    void recordBytes()
    {
        // The writer is compared with fixed bytes and the reader is tested on the same ones, so a
        // mistake made alike in both directions cannot cancel out. Hex makes a difference readable
        // in the log.
        QCOMPARE(streamRecord(smallCustomer()).toHex(), SmallCustomerRecord.toHex());
    }

    void readerFollowsTheDataVersion()
    {
        // Starting at -1 keeps a count that was not set from passing as the expected 0.
        qint64 left = -1;
        const Customer current = readRecord(SmallCustomerRecord, 226, &left);
        QCOMPARE(left, qint64(0));
        QCOMPARE(current.getId(), 5u);
        QCOMPARE(current.getName(), QStringLiteral("B"));
        QCOMPARE(current.getInformations(), QStringLiteral("i"));
        QCOMPARE(current.getFirstName(), QStringLiteral("K"));
        QCOMPARE(current.getCategoryId(), 3u);
        QCOMPARE(current.getLoginInfos()->getLogin(), QStringLiteral("k"));
        QCOMPARE(current.getLoginInfos()->getPassword(), QStringLiteral("d"));
        QCOMPARE(current.getLocation()->getAddress(), QStringLiteral("A"));
        QCOMPARE(current.getLocation()->getEmail(), QStringLiteral("e"));
        QVERIFY(!current.isActive());
        QCOMPARE(current.getSex(), Sex::Female);
        QCOMPARE(current.getSpecificID(), QStringLiteral("S"));
        QCOMPARE(current.getCustomerType(), Customer::CustomerType::Organization);
        QCOMPARE(current.getOrgName(), QStringLiteral("O"));

        // Version 225 records end with the specific ID: the same bytes leave the type and
        // the organisation name unread.
        const Customer older = readRecord(SmallCustomerRecord, 225, &left);
        // The type takes 4 bytes and the name a length of 4 and one character of 2: 4 + 4 + 2 =
        // 10. Both members keep their defaults.
        QCOMPARE(left, qint64(10));
        QCOMPARE(older.getSpecificID(), QStringLiteral("S"));
        QCOMPARE(older.getCustomerType(), Customer::CustomerType::Individual);
        QVERIFY(older.getOrgName().isEmpty());

        QByteArray typeTwo = SmallCustomerRecord;
        // The name fills the last 6 bytes, so the lowest byte of the big-endian type before it is
        // at size - 7. With 2 there, the reader has to map the number to Organization, by the rule
        // customerTypeNumbers() checks.
        typeTwo[typeTwo.size() - 7] = 2;
        QCOMPARE(readRecord(typeTwo, 268).getCustomerType(), Customer::CustomerType::Organization);
    }

    void saveInAFileCampaign()
    {
        auto campaign = KelvorTest::peopleCampaign();
        // An add with a category the campaign does not have is refused, so this relies on
        // peopleCampaign() bringing a customer category with id 1.
        Customer *customer = campaign->addCustomer(QStringLiteral("Lind"), QStringLiteral("Ola"), 1);
        KelvorTest::checkSaveInFileCampaign(*campaign, *customer, ObjectType::Customer);
    }
};

/** What the customer bought and owes, from the campaign's orders. */
class TestCustomerFigures : public QObject
{
    Q_OBJECT

private:
    // The customers, orders and PLUs that the tests hold as plain pointers belong to this shop's
    // campaign and must not be used after cleanup().
    std::unique_ptr<KelvorTest::SalesShop> m_shop;

private Q_SLOTS:
    void init()
    {
        // When a check in init() fails, Qt Test skips the test function, so the tests can use the
        // shop's pointers without checking them again.
        m_shop = std::make_unique<KelvorTest::SalesShop>();
        QVERIFY(m_shop->isComplete());
    }

    void cleanup() { m_shop.reset(); }

    void amountsOfTheCustomersOrders()
    {
        Customer *alice = m_shop->alice;
        // A box is 100.00 with 10.00 of tax and a bag 50.00 with 5.00, which makes 150, 15 and 165
        // for Alice. Bob's order stands between hers, so the figures and getOrders() have to pick
        // by customer and keep her two in the order of sale.
        Order *first = m_shop->sell(alice, m_shop->victor, {{m_shop->box, 1}});
        QVERIFY(m_shop->sell(m_shop->bob, m_shop->victor, {{m_shop->tea, 3}}));
        Order *second = m_shop->sell(alice, m_shop->wendy, {{m_shop->bag, 1}});
        QCOMPARE(alice->getTotalAmount(), Amount(150));
        QCOMPARE(alice->getTotalTaxes(), Amount(15));
        QCOMPARE(alice->getTotalAmountWithTaxes(), Amount(165));
        // Without payments and donations nothing is paid or given.
        QCOMPARE(alice->getAmountPaid(), Amount());
        QCOMPARE(alice->getAmountDue(), Amount(165));
        QCOMPARE(alice->getTotalDonations(), Amount());
        QCOMPARE(alice->getNumberOfPayments(), 0u);
        QCOMPARE(alice->getNumberOfDonations(), 0u);
        QCOMPARE(alice->getNumberOfOrders(), 2u);
        QCOMPARE(alice->getOrders(), (QList<Order *>{first, second}));
        // Bob's 3.225 with taxes is owed as the order rounds it: to the cent, half away.
        QCOMPARE(m_shop->bob->getTotalAmountWithTaxes(), Amount(3.23));
        QCOMPARE(m_shop->bob->getAmountDue(), Amount(3.23));
    }

    // The amount due is 165.00, for a box and a bag with tax, less what was paid: 165 - 120 = 45
    // and 165 - 200 = -35. An overpayment stays negative and is not cut off at zero.
    void paymentsAndDonations_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("due");
        QTest::newRow("a payment of less than was ordered") << 120.0 << 45.0;
        QTest::newRow("a payment of more than was ordered") << 200.0 << -35.0;
    }

    void paymentsAndDonations()
    {
        QFETCH(double, paid);
        QFETCH(double, due);
        Campaign *campaign = m_shop->campaign.get();
        Customer *alice = m_shop->alice;
        const PaymentMode *cash = CampaignTestAccess::place(
            *campaign, std::make_unique<PaymentMode>(1, QStringLiteral("Cash"), campaign));
        // Dora has Alice's id, so a donation has to be matched by the kind of giver as well as by
        // the number. Matching by id alone would give Alice 30 + 9 = 39.
        const Donator *dora = CampaignTestAccess::place(
            *campaign, std::make_unique<Donator>(alice->getId(), QStringLiteral("Dahl"),
                                                 QStringLiteral("Dora"), campaign));
        QVERIFY(cash && dora);
        QVERIFY(m_shop->sell(alice, m_shop->victor, {{m_shop->box, 1}}));
        QVERIFY(m_shop->sell(alice, m_shop->wendy, {{m_shop->bag, 1}}));
        // The second argument is the customer's id and the third that of the cash mode. Bob's
        // payment of 7 uses the same mode, and the customer's id keeps it out of Alice's sum.
        Payment *payment = CampaignTestAccess::place(
            *campaign, std::make_unique<Payment>(1, alice->getId(), 1, Amount(paid), campaign,
                                                 QDate(2024, 3, 1)));
        QVERIFY(CampaignTestAccess::place(
            *campaign, std::make_unique<Payment>(2, m_shop->bob->getId(), 1, Amount(7), campaign,
                                                 QDate(2024, 3, 1))));
        // A donation of the customer, and one of a donator who has the customer's id.
        Donation *gift = CampaignTestAccess::place(
            *campaign, std::make_unique<Donation>(1, Amount(30), alice, cash, campaign));
        QVERIFY(CampaignTestAccess::place(
            *campaign, std::make_unique<Donation>(2, Amount(9), dora, cash, campaign)));
        QVERIFY(payment && gift);

        // The recalculation comes after the last record is placed, so the figures below include
        // them all. The donation has its own total and does not lower the amount due: 165 - 120
        // gives 45, not 15.
        alice->recalculateAmounts();
        QCOMPARE(alice->getTotalAmountWithTaxes(), Amount(165));
        QCOMPARE(alice->getAmountPaid(), Amount(paid));
        QCOMPARE(alice->getAmountDue(), Amount(due));
        QCOMPARE(alice->getNumberOfPayments(), 1u);
        QCOMPARE(alice->getPayments(), QList<Payment *>{payment});
        QCOMPARE(alice->getTotalDonations(), Amount(30));
        QCOMPARE(alice->getNumberOfDonations(), 1u);
        QCOMPARE(alice->getDonations(), QList<Donation *>{gift});
        // Bob has no order, but a payment: he stays.
        QVERIFY(!campaign->removeCustomer(m_shop->bob->getId(), TypeID::ById));
    }

    void taxesOfEveryLine()
    {
        // Two coffees carry VAT and Luxury, the salt nothing.
        Customer *alice = m_shop->alice;
        // The total of 6.50 is the coffees and the salt before tax. Each tax is rounded by itself
        // and then added, 0.38 + 1.00 = 1.38, which makes 7.88 due.
        Order *order = m_shop->campaign->addOrder();
        order->setCustomer(alice);
        order->addItem(m_shop->coffee, 2);
        const OrderItem salt(m_shop->salt, Quantity(3), m_shop->campaign.get());
        order->addItem(&salt);
        order->save();
        QCOMPARE(alice->getTotalAmount(), Amount(6.5));
        // VAT 0.375 is charged as 0.38, Luxury 1.00.
        QCOMPARE(alice->getTotalTaxes(), Amount(1.38));
        // Amount + taxes, as the order charges them.
        QCOMPARE(alice->getAmountDue(), Amount(6.50 + 1.38));
    }

    // The cached figures are those of the customer's orders as they read now: an order
    // being filled in counts at once, saved or not, and a line changed in place counts
    // once its order sums its lines again.
    void figuresFollowTheOrdersAtOnce()
    {
        Customer *alice = m_shop->alice;
        QVERIFY(m_shop->sell(alice, m_shop->victor, {{m_shop->box, 1}}));
        QVERIFY(m_shop->sell(alice, m_shop->victor, {{m_shop->bag, 1}}));
        QCOMPARE(alice->getTotalAmount(), Amount(150));
        QCOMPARE(alice->getAmountDue(), Amount(165));

        // Twenty teas add 20.00 and 1.50 of tax: 150 + 20 = 170 and 165 + 21.50 = 186.50. Saving
        // the order afterwards must not count it a second time.
        Order *third = m_shop->campaign->addOrder();
        third->setCustomer(alice);
        third->addItem(m_shop->tea, 20);
        QCOMPARE(alice->getTotalAmount(), Amount(170));
        QCOMPARE(alice->getAmountDue(), Amount(186.5));
        QCOMPARE(alice->getNumberOfOrders(), 3u);

        third->save();
        QCOMPARE(alice->getTotalAmount(), Amount(170));
        QCOMPARE(alice->getAmountDue(), Amount(186.5));

        // A change through the item's pointer goes past the order, whose sum stays at 20.00 until
        // it reads its lines again. Then it is 40.00 and Alice has 190; recalculating her as well
        // changes nothing.
        third->itemAt(0)->setQuantity(Quantity(40));
        QCOMPARE(alice->getTotalAmount(), Amount(170));
        third->recalculateAmounts();
        QCOMPARE(alice->getTotalAmount(), Amount(190));
        alice->recalculateAmounts();
        QCOMPARE(alice->getTotalAmount(), Amount(190));
    }

    void removingAnOrderRefreshesTheFigures()
    {
        Customer *alice = m_shop->alice;
        QVERIFY(m_shop->sell(alice, m_shop->victor, {{m_shop->box, 1}}));
        QVERIFY(m_shop->sell(alice, m_shop->victor, {{m_shop->bag, 1}}));
        QCOMPARE(alice->getTotalAmount(), Amount(150));
        // Without a TypeID the number is an index, so 0 is the box order sold first, and the bag
        // with 50.00 and 55.00 remains. The total was read just before, so a cached 150 would be
        // noticed.
        QVERIFY(m_shop->campaign->removeOrder(0));
        QCOMPARE(alice->getTotalAmount(), Amount(50));
        QCOMPARE(alice->getAmountDue(), Amount(55));
    }
};

/** The campaign's customers: lookups, counts, adds, removals and login names. */
class TestCustomerAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupsAndCounts()
    {
        auto campaign = KelvorTest::fileCampaign();
        QVERIFY(KelvorTest::placeCategory(*campaign, ObjectType::CustomerCat, 4));
        Customer *first = campaign->addCustomer(QStringLiteral("Lind"), QStringLiteral("Ola"), 4);
        Customer *second = campaign->addCustomer(QStringLiteral("Moe"), QStringLiteral("Ida"), 4,
                                                 QStringLiteral("pays late"));
        Customer *third = campaign->addCustomer(QStringLiteral("Vik"), QStringLiteral("Tor"), 4);
        QCOMPARE(first->getId(), 100u);
        QCOMPARE(first->getCategoryId(), 4u);
        QCOMPARE(second->getInformations(), QStringLiteral("pays late"));
        // Ids start at 100 and indexes at 0. A lookup takes an index unless TypeID::ById is given:
        // the third customer has index 2 and id 102.
        QCOMPARE(campaign->getCustomer(1), second);
        QCOMPARE(campaign->getCustomer(102, TypeID::ById), third);
        QVERIFY(!campaign->getCustomer(5));
        // 2147483648 would turn negative in a signed int; it has to be refused like any other
        // index past the end.
        QVERIFY(!campaign->getCustomer(uint(1) << 31));
        QCOMPARE(third->getInternalId(), 2u);

        first->setStatus(false);
        third->setStatus(false);
        QCOMPARE(campaign->getNumberOfCustomers(), 3u);
        QCOMPARE(campaign->getNumberOfCustomers(ActivityFilter::ActiveOnly), 1u);
        QCOMPARE(campaign->getNumberOfCustomers(ActivityFilter::InactiveOnly), 2u);
        // The value 3 is none of the filters used above, and it matches no customer rather than
        // all of them.
        QCOMPARE(campaign->getNumberOfCustomers(ActivityFilter(3)), 0u);

        QVERIFY(campaign->removeCustomer(0));
        // Removing a customer moves the later ones down, so an index has to be read again after a
        // removal.
        QCOMPARE(third->getInternalId(), 1u);
    }

    void addRefusesEmptyNamesAndUnknownCategories()
    {
        auto campaign = KelvorTest::fileCampaign();
        QVERIFY(KelvorTest::placeCategory(*campaign, ObjectType::CustomerCat, 3));
        QVERIFY(KelvorTest::placeCategory(*campaign, ObjectType::VendorCat, 4));
        QVERIFY(!campaign->addCustomer(QString(), QStringLiteral("Ola"), 3));
        QVERIFY(!campaign->addCustomer(QStringLiteral("Lind"), QString(), 3));
        QVERIFY(!campaign->addCustomer(QStringLiteral("Lind"), QStringLiteral("Ola"), 0u));
        // A vendor category of that id is not a customer category.
        QVERIFY(!campaign->addCustomer(QStringLiteral("Lind"), QStringLiteral("Ola"), 4));
        // The refused calls must leave nothing behind. The valid call after this shows that the
        // refusals came from the arguments and not from the campaign.
        QCOMPARE(campaign->getNumberOfCustomers(), 0u);
        QVERIFY(campaign->addCustomer(QStringLiteral("Lind"), QStringLiteral("Ola"), 3));
    }

    void removalIsRefusedWhileTheCustomerHasOrders()
    {
        KelvorTest::SalesShop shop;
        QVERIFY(shop.isComplete());
        QVERIFY(shop.sell(shop.alice, shop.victor, {{shop.tea, 1}}));
        QVERIFY(!shop.campaign->removeCustomer(shop.alice->getId(), TypeID::ById));
        QVERIFY(!shop.campaign->removeCustomer(999, TypeID::ById));
        // Bob is at index 1 and has no order, so he can go; taking him first leaves Alice at index
        // 0. She can be removed once her order is gone.
        QVERIFY(shop.campaign->removeCustomer(1));
        QVERIFY(shop.campaign->removeOrder(0));
        QVERIFY(shop.campaign->removeCustomer(0));
        QCOMPARE(shop.campaign->getNumberOfCustomers(), 0u);
    }

    void usernamesOfEveryKindOfAccount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("a customer's login") << "ola" << true;
        QTest::newRow("a vendor's login") << "kari" << true;
        QTest::newRow("a user's login") << "admin" << true;
        QTest::newRow("the comparison is exact") << "Ola" << false;
        QTest::newRow("a name nobody has") << "per" << false;
    }

    void usernamesOfEveryKindOfAccount()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        auto campaign = KelvorTest::peopleCampaign();
        // Ida has no login and comes first, so the search has to go on past an account with an
        // empty login.
        campaign->addCustomer(QStringLiteral("Moe"), QStringLiteral("Ida"), 1);
        campaign->addCustomer(QStringLiteral("Lind"), QStringLiteral("Ola"), 1)
            ->setLoginInfos(QStringLiteral("ola"), QStringLiteral("pw"), MD5Hashed::NotHashed);
        campaign->addVendor(QStringLiteral("Berg"), QStringLiteral("Kari"), 1)
            ->setLoginInfos(QStringLiteral("kari"), QStringLiteral("pw"), MD5Hashed::NotHashed);
        LoginInfos login;
        login.setLogin(QStringLiteral("admin"));
        campaign->addUser(QStringLiteral("Holm"), QStringLiteral("Siv"), login, TypeUser::Admin);
        QCOMPARE(campaign->usernameExists(name), exists);
    }
};

// The classes carry Q_OBJECT inside a .cpp file, so the .moc include at the end is needed for
// their meta-objects.
KELVOR_TEST(TestCustomer)
KELVOR_TEST(TestCustomerFigures)
KELVOR_TEST(TestCustomerAccess)

} // namespace CustomerTests
#include "tst_customer.moc"
