/*
 * Checks gifts of money and the people who give them, on a small money box campaign that init()
 * builds anew before each test function and data row. One class drives donations, the other
 * donators, through construction, validity, repair, names, binary records and saving. The record
 * tests compare a written object with a byte table from the top of the namespace and then read
 * that same table back, which holds writer and reader to one layout. The customer alice and the
 * donator dora share id 100, so a lookup in the wrong list shows up as a failure.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "people/donation.h"
#include "people/donator.h"
#include "support/campaigntestaccess.h"
#include "support/moneybox.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QImage>
#include <QTest>
#include <memory>

namespace DonationTests {

using namespace KELVOR;

namespace {

using KelvorTest::MoneyBox;
using KelvorTest::hex;
using KelvorTest::readRecordAt;
using KelvorTest::streamRecord;

// Amounts are stored as ten-thousandths in 64 bits: 12.50 becomes 125000, which is 0x1e848. A text
// is its length in bytes followed by UTF-16, so "i" has length 2 and then 0069, while a null
// string is ffffffff. The date is the Julian day number, 2460371 for 1 March 2024. Changing the
// width or order of a field breaks record() here and the reading of donations already stored.
const QByteArray SmallDonationRecord = hex(
    "00000007"                    // id 7
    "ffffffff"                    // no name
    "000000020069"                // informations "i"
    "00000000"                    // no picture
    "00000064"                    // customer 100
    "00000000"                    // no donator
    "000000000001e848 ffffffff"   // 12.50
    "00000002"                    // payment mode 2
    "00258ad3");                  // 2024-03-01

// The 0x18 bytes of the numbers are twelve "#" characters of two bytes: four empty numbers with
// three "####" joints between them. City, country and zip code are ffffffff because they are null
// strings, which Qt tells apart from an empty text of length 0.
const QByteArray SmallDonatorRecord = hex(
    "00000005"                 // id 5
    "000000020042"             // name "B"
    "000000020069"             // informations "i"
    "00000000"                 // no picture
    "00000002004b"             // first name "K"
    "000000020041"             // address "A"
    "ffffffff"                 // city
    "ffffffff"                 // country
    "ffffffff"                 // zipcode
    "00000018"                 // the four numbers, empty, joined by "####"
    "002300230023002300230023002300230023002300230023"
    "000000020065"             // email "e"
    "01"                       // active
    "00000002");               // female

/** The record of a donation with these fields and no texts. */
QByteArray donationRecord(uint p_id, uint p_customerId, uint p_donatorId, const Amount &p_amount,
                          uint p_modeId, const QDate &p_date)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version decides how Qt writes its own types. With Qt_4_5 a date takes 32 bits,
    // with the formats from Qt 5.0 on it takes 64, so without this line the bytes would not fit
    // the layout of SmallDonationRecord.
    out.setVersion(QDataStream::Qt_4_5);
    // The fields stand in the order the reader expects, and the casts make sure that an id takes
    // four bytes. Both giver ids may be non-zero here, a state the setters of Donation do not
    // produce.
    out << qint32(p_id) << QString() << QString() << QImage() << qint32(p_customerId)
        << qint32(p_donatorId) << p_amount << qint32(p_modeId) << p_date;
    return bytes;
}

/** A campaign of the money box without any object of the type. */
std::unique_ptr<MoneyBox> boxWithout(ObjectType p_type)
{
    auto box = std::make_unique<MoneyBox>();
    // An incomplete box comes back as a null pointer, so a caller has to check the result before
    // using it, as repair() does.
    if (!box->isComplete())
        return nullptr;
    // Position 0 is taken until the count is 0, because the remaining objects move up after a
    // removal. A take() that did not lower the count would keep this loop running.
    while (box->campaign->getNumberOfObjects(p_type) != 0)
        CampaignTestAccess::take(*box->campaign, p_type, 0);
    return box;
}

} // namespace

/** Donations: the giver, checks, repair, names and record. */
class TestDonation : public QObject
{
    Q_OBJECT

private:
    // Pointers such as alice, dora, cash and bank are used without a check in the tests. They are
    // good for as long as this box stands, that is from init() to cleanup().
    std::unique_ptr<MoneyBox> m_box;

private Q_SLOTS:
    void init()
    {
        m_box = std::make_unique<MoneyBox>();
        // A failed check in init() makes Qt Test skip the test function, which is why the tests
        // can use the contents of the box straight away.
        QVERIFY(m_box->isComplete());
    }

    void cleanup() { m_box.reset(); }

    void constructorsNameTheGiver()
    {
        // A default donation has today's date but id 0, no payment mode and no giver. It serves as
        // the target for reading a record, not as a valid donation: validity() has a row that
        // refuses id 0.
        const Donation empty;
        QCOMPARE(empty.getId(), 0u);
        QVERIFY(!empty.isCustomer() && !empty.isDonator());
        QCOMPARE(empty.getPaymentModeId(), 0u);
        QCOMPARE(empty.getDate(), QDate::currentDate());

        Campaign *campaign = m_box->campaign.get();
        // The type of the third argument settles the kind of giver: alice is a customer and picks
        // that constructor, dora below picks the one for donators. The informations text comes
        // last and may be left out.
        const Donation ofAlice(3, Amount(30), m_box->alice, m_box->bank, campaign, QStringLiteral("gala"));
        QVERIFY(ofAlice.isCustomer() && !ofAlice.isDonator());
        QCOMPARE(ofAlice.getCustomer(), m_box->alice);
        QVERIFY(!ofAlice.getDonator());
        QCOMPARE(ofAlice.getPaymentMode(), m_box->bank);
        QCOMPARE(ofAlice.getDate(), QDate::currentDate());
        QCOMPARE(ofAlice.getInformations(), QStringLiteral("gala"));
        QVERIFY(ofAlice.getName().isEmpty());

        const Donation ofDora(4, Amount(5), m_box->dora, m_box->cash, campaign);
        QVERIFY(ofDora.isDonator() && !ofDora.isCustomer());
        QCOMPARE(ofDora.getDonator(), m_box->dora);
        QVERIFY(!ofDora.getCustomer());
    }

    void settingOneGiverClearsTheOther()
    {
        Donation donation(3, Amount(30), m_box->alice, m_box->cash, m_box->campaign.get());
        // No donator 5 exists in the box, yet isDonator() turns true: it goes by the stored id and
        // not by a lookup. A missing giver is for the validity check to find.
        donation.setDonator(5u);
        QCOMPARE(donation.getCustomerId(), 0u);
        QVERIFY(!donation.isCustomer());
        QVERIFY(donation.isDonator());
        // The setters take an id or an object, and either way the id of the other kind goes back
        // to 0. Here bob's 101 replaces donator 5.
        donation.setCustomer(m_box->bob);
        QCOMPARE(donation.getCustomerId(), 101u);
        QCOMPARE(donation.getDonatorId(), 0u);
        donation.setDonator(m_box->dora);
        QCOMPARE(donation.getDonator(), m_box->dora);
        QVERIFY(!donation.isCustomer());
    }

    void giverLookupsFollowTheKindOfGiver()
    {
        // Dora and Alice share id 100: each donation finds its own kind of giver only.
        const Donation ofDora(4, Amount(5), m_box->dora, m_box->cash, m_box->campaign.get());
        // The premise of the test: were the two ids different, a donation that looked up dora's id
        // among the customers would find nothing and the fault would stay hidden.
        QCOMPARE(m_box->dora->getId(), m_box->alice->getId());
        QVERIFY(!ofDora.getCustomer());
        QCOMPARE(ofDora.getDonator(), m_box->dora);
    }

    // The rows pin the order of the checks by carrying later faults as well. The first one has id
    // 0, amount 0, a null date, no campaign and the unknown payment mode 9, and the id is what
    // gets reported. The order is id, amount, date, campaign, payment mode, giver. Descriptions
    // are expected word for word, so a change to a message has to be made here too.
    void validity_data()
    {
        using E = CampaignException;
        QTest::addColumn<uint>("id");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<uint>("modeId");
        QTest::addColumn<uint>("customerId");
        QTest::addColumn<uint>("donatorId");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        const QDate day = MoneyBox::day();
        QTest::newRow("id 0 comes first") << 0u << 0.0 << QDate() << false << 9u << 0u << 0u
                                          << true << int(E::InvalidData) << int(E::Major) << "Invalid ID (0)";
        QTest::newRow("an amount of 0 comes before the date")
            << 3u << 0.0 << QDate() << false << 9u << 0u << 0u << true << int(E::InvalidData)
            << int(E::Minor) << "Null amount";
        QTest::newRow("an invalid date comes before the campaign")
            << 3u << 1.0 << QDate() << false << 9u << 0u << 0u << true << int(E::InvalidData)
            << int(E::Minor) << "Invalid date";
        QTest::newRow("no campaign") << 3u << 1.0 << day << false << 9u << 0u << 0u << true
                                     << int(E::NullCampaign) << int(E::Major) << "NULL Campaign Pointer";
        QTest::newRow("the payment mode comes before the giver")
            << 3u << 1.0 << day << true << 9u << 7u << 0u << true << int(E::MissingObject)
            << int(E::Major) << "Payment mode does not exists";
        QTest::newRow("a customer that does not exist")
            << 3u << 1.0 << day << true << 1u << 7u << 0u << true << int(E::MissingObject)
            << int(E::Major) << "Customer does not exists";
        QTest::newRow("a donator that does not exist")
            << 3u << 1.0 << day << true << 1u << 0u << 7u << true << int(E::MissingObject)
            << int(E::Major) << "Donator does not exists";
        QTest::newRow("no giver at all")
            << 3u << 1.0 << day << true << 1u << 0u << 0u << true << int(E::MissingObject)
            << int(E::Major) << "Donation does not reference any Customer or Donator";
        // The check refuses an amount of exactly 0, not one below it: -1.0 goes through.
        QTest::newRow("a negative amount of a customer passes")
            << 3u << -1.0 << day << true << 1u << 100u << 0u << false << 0 << 0 << QString();
        // Customer 100 is alice and donator 100 is dora. The check asks whether the givers named
        // exist, not whether there is just one of them.
        QTest::newRow("two givers that both exist pass")
            << 3u << 1.0 << day << true << 1u << 100u << 100u << false << 0 << 0 << QString();
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(double, amount);
        QFETCH(QDate, date);
        QFETCH(bool, inCampaign);
        QFETCH(uint, modeId);
        QFETCH(uint, customerId);
        QFETCH(uint, donatorId);
        // Both givers at once come only from a record: every row reads one.
        Donation donation;
        const QByteArray record = donationRecord(id, customerId, donatorId, Amount(amount), modeId, date);
        QCOMPARE(readRecordAt(record, 269, donation), qint64(0));
        // The record holds no campaign, so the donation has none until it is set here. Rows with
        // inCampaign false skip this step and end at the campaign check at the latest, before any
        // lookup of a payment mode or giver.
        if (inCampaign)
            donation.setCampaign(m_box->campaign.get());
        // The columns fails, type, gravity and description are not fetched in this method; it
        // hands over just the donation and the object type that a fault should name.
        KelvorTest::compareRowFault(donation, ObjectType::Donation);
    }

    // The column without says which lists of the box are emptied first. An empty faultAfter
    // expects a donation without fault. The rows show the order of choice: a wrong id is replaced
    // within its own kind, and a donation without giver goes to the first donator, or to the first
    // customer if there are no donators.
    void repair_data()
    {
        QTest::addColumn<QString>("without");
        QTest::addColumn<uint>("customerId");
        QTest::addColumn<uint>("donatorId");
        QTest::addColumn<uint>("customerAfter");
        QTest::addColumn<uint>("donatorAfter");
        QTest::addColumn<QString>("faultAfter");
        QTest::newRow("a missing customer becomes the first customer")
            << QString() << 7u << 0u << 100u << 0u << QString();
        QTest::newRow("a missing donator becomes the first donator")
            << QString() << 0u << 7u << 0u << 100u << QString();
        QTest::newRow("no giver goes to the first donator") << QString() << 0u << 0u << 0u << 100u << QString();
        QTest::newRow("no giver and no donator goes to the first customer")
            << "donators" << 0u << 0u << 100u << 0u << QString();
        QTest::newRow("no giver in a campaign of neither stays without giver")
            << "both" << 0u << 0u << 0u << 0u << "Donation does not reference any Customer or Donator";
        // A donator id that cannot be replaced is not turned into a customer, although the box has
        // some: 7 stays, and so does the fault.
        QTest::newRow("a missing donator and no donators stays missing")
            << "donators" << 0u << 7u << 0u << 7u << "Donator does not exists";
    }

    void repair()
    {
        QFETCH(QString, without);
        QFETCH(uint, customerId);
        QFETCH(uint, donatorId);
        QFETCH(uint, customerAfter);
        QFETCH(uint, donatorAfter);
        QFETCH(QString, faultAfter);
        // Some rows empty whole lists, so the test works on a box of its own and leaves m_box as
        // init() made it.
        auto box = std::make_unique<MoneyBox>();
        if (without == QLatin1String("donators"))
            box = boxWithout(ObjectType::Donator);
        if (without == QLatin1String("both")) {
            box = boxWithout(ObjectType::Donator);
            QVERIFY(box);
            // boxWithout() clears one type in a new box, so the second type has to be removed by
            // hand from the box it returned. Calling it twice would give a box with donators
            // again.
            while (box->campaign->getNumberOfCustomers() != 0)
                CampaignTestAccess::take(*box->campaign, ObjectType::Customer, 0);
        }
        QVERIFY(box);
        // The cast picks the constructor for customers, as a bare nullptr would fit the one for
        // donators equally well. Amount 0, no payment mode and the null date set next give the
        // repair a fault in each of these fields.
        Donation donation(3, Amount(), static_cast<const Customer *>(nullptr), nullptr, box->campaign.get());
        donation.setDate(QDate());
        // A setter runs for a non-zero id and resets the other giver, so a row can name one giver
        // at most.
        if (customerId != 0)
            donation.setCustomer(customerId);
        if (donatorId != 0)
            donation.setDonator(donatorId);
        donation.repairObject();
        QCOMPARE(donation.getDate(), QDate::currentDate());
        // An amount of 0 would be refused by the validity check, so the repair raises it to 1. The
        // missing payment mode becomes 1 in the same way, even in a box that lost its donators and
        // customers.
        QCOMPARE(donation.getAmount(), Amount(1));
        QCOMPARE(donation.getPaymentModeId(), 1u);
        QCOMPARE(donation.getCustomerId(), customerAfter);
        QCOMPARE(donation.getDonatorId(), donatorAfter);
        const auto fault = KelvorTest::validityFault(donation);
        QCOMPARE(fault ? fault->description : QString(), faultAfter);
    }

    void names()
    {
        const Donation donation(7, Amount(1), m_box->dora, m_box->cash, m_box->campaign.get());
        QCOMPARE(donation.getFormattedId(), QStringLiteral("7"));
        QCOMPARE(donation.getFullName(), QStringLiteral("7"));
        // The test changes a copy of the campaign's prefixes and hands it back with
        // setCustomIDs(). The donation was made before that and still answers "DON-7", so the
        // prefix is looked up when the name is asked for. The full name of a donation is simply
        // its formatted id.
        CustomIDs ids = *m_box->campaign->getCustomIDs();
        ids.setCustomID(QStringLiteral("DON"), ObjectType::Donation);
        m_box->campaign->setCustomIDs(&ids);
        QCOMPARE(donation.getFullName(), QStringLiteral("DON-7"));
    }

    // The same bytes have to read alike under both versions, so a field added to the donation
    // record needs a version check in the reader to keep the row for 199 passing.
    void record_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("the oldest version read") << 199;
        QTest::newRow("the current version") << 269;
    }

    void record()
    {
        QFETCH(int, version);
        // No campaign is needed to write a record: the ids come from the objects passed in, 100
        // from alice and 2 from bank, and those two numbers are what the table holds.
        Donation written(7, Amount(12.5), m_box->alice, m_box->bank, nullptr, QStringLiteral("i"));
        written.setDate(MoneyBox::day());
        // Comparing hex texts makes a failure show the differing bytes in readable form.
        QCOMPARE(streamRecord(written).toHex(), SmallDonationRecord.toHex());
        Donation read;
        QCOMPARE(readRecordAt(SmallDonationRecord, version, read), qint64(0));
        QCOMPARE(read.getId(), 7u);
        QCOMPARE(read.getCustomerId(), 100u);
        QCOMPARE(read.getDonatorId(), 0u);
        QCOMPARE(read.getAmount(), Amount(12.5));
        QCOMPARE(read.getPaymentModeId(), 2u);
        QCOMPARE(read.getDate(), MoneyBox::day());
    }

    void saveInAFileCampaign()
    {
        Donation *donation = m_box->give(m_box->dora, m_box->cash, Amount(5));
        // give() may return null, and the donation is dereferenced in the next step.
        QVERIFY(donation);
        KelvorTest::checkSaveInFileCampaign(*m_box->campaign, *donation, ObjectType::Donation);
    }

    void lookupsAndCounts()
    {
        Donation *first = m_box->give(m_box->dora, m_box->cash, Amount(5));
        Donation *second = m_box->give(m_box->alice, m_box->cash, Amount(6));
        QCOMPARE(m_box->campaign->getNumberOfDonations(), 2u);
        // Without a TypeID the argument is a position counted from 0, whereas ids of donations
        // start at 1 here. The same argument 1 therefore finds the second donation by position and
        // the first one by id.
        QCOMPARE(m_box->campaign->getDonation(1), second);
        QCOMPARE(m_box->campaign->getDonation(1, TypeID::ById), first);
        QCOMPARE(second->getInternalId(), 1u);
    }
};

/** Donators: names, checks, what they gave, and their record. */
class TestDonator : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MoneyBox> m_box;

private Q_SLOTS:
    void init()
    {
        m_box = std::make_unique<MoneyBox>();
        QVERIFY(m_box->isComplete());
    }

    void cleanup() { m_box.reset(); }

    void constructors()
    {
        // A default donator is inactive, while one made with names is active from the start. The
        // record test relies on the latter for the byte 01 in its table.
        const Donator empty;
        QCOMPARE(empty.getId(), 0u);
        QVERIFY(!empty.isActive());
        QCOMPARE(empty.getSex(), Sex::Unknown);
        const Donator donator(4, QStringLiteral("Dahl"), QStringLiteral("Dora"), m_box->campaign.get(),
                              QStringLiteral("yearly"));
        QVERIFY(donator.isActive());
        QCOMPARE(donator.getSex(), Sex::Unknown);
        QCOMPARE(donator.getFirstName(), QStringLiteral("Dora"));
        QCOMPARE(donator.getInformations(), QStringLiteral("yearly"));
        QVERIFY(donator.getLocation()->getCity().isEmpty());
    }

    void names_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("formattedId");
        QTest::newRow("no prefix: the id alone") << "Dora" << QString() << "Dahl, Dora" << "4";
        QTest::newRow("the campaign's prefix") << "Dora" << "DNR" << "Dahl, Dora" << "DNR-4";
        // The separator is not dropped when nothing follows it, so the expected text ends in a
        // space.
        QTest::newRow("an empty first name keeps the separator") << QString() << QString() << "Dahl, "
                                                                  << "4";
    }

    void names()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, prefix);
        QFETCH(QString, fullName);
        QFETCH(QString, formattedId);
        CustomIDs ids = *m_box->campaign->getCustomIDs();
        // A null prefix gives "4" and not "-4": the hyphen belongs to the prefix.
        ids.setCustomID(prefix, ObjectType::Donator);
        m_box->campaign->setCustomIDs(&ids);
        const Donator donator(4, QStringLiteral("Dahl"), firstName, m_box->campaign.get());
        // Other than with donations, the prefix shows in the formatted id alone; the full name is
        // made of last name and first name.
        QCOMPARE(donator.getFullName(), fullName);
        QCOMPARE(donator.getFormattedId(), formattedId);
    }

    // As with donations, a row carries the faults that are checked later. The order is id, name,
    // first name, campaign. The missing names are minor faults, the id and the campaign major
    // ones.
    void validity_data()
    {
        using E = CampaignException;
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        QTest::newRow("id 0 comes first") << 0u << QString() << QString() << false << true
                                          << int(E::InvalidData) << int(E::Major) << "Invalid ID (0)";
        QTest::newRow("empty name") << 4u << QString() << QString() << false << true
                                    << int(E::InvalidData) << int(E::Minor) << "No name";
        QTest::newRow("empty first name comes before the campaign")
            << 4u << "Dahl" << QString() << false << true << int(E::InvalidData) << int(E::Minor)
            << "No first name";
        QTest::newRow("no campaign") << 4u << "Dahl" << "Dora" << false << true
                                     << int(E::NullCampaign) << int(E::Major) << "NULL Campaign Pointer";
        QTest::newRow("a named donator in a campaign") << 4u << "Dahl" << "Dora" << true << false
                                                       << 0 << 0 << QString();
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        QFETCH(bool, inCampaign);
        const Donator donator(id, name, firstName, inCampaign ? m_box->campaign.get() : nullptr);
        KelvorTest::compareRowFault(donator, ObjectType::Donator);
    }

    void repairFillsTheNames()
    {
        // Id 4 and the campaign are sound, so the two empty names are the sole faults and the
        // donator has to be valid after the repair.
        Donator donator(4, QString(), QString(), m_box->campaign.get());
        donator.repairObject();
        QCOMPARE(donator.getName(), QStringLiteral("Unknown"));
        QCOMPARE(donator.getFirstName(), QStringLiteral("Unknown"));
        QVERIFY(!KelvorTest::validityFault(donator));
    }

    void donationsOfTheDonatorOnly()
    {
        Donator *dora = m_box->dora;
        QCOMPARE(dora->getNumberOfDonations(), 0u);
        QCOMPARE(dora->getTotalDonations(), Amount());
        QVERIFY(m_box->give(dora, m_box->cash, Amount(5)));
        QVERIFY(m_box->give(dora, m_box->bank, Amount(7.5)));
        // Alice has Dora's id: her donation is not Dora's.
        QVERIFY(m_box->give(m_box->alice, m_box->cash, Amount(30)));
        // The second donator gets id 101, the id bob has among the customers, and makes a donation
        // of its own that must not count for dora.
        auto *other = CampaignTestAccess::place(*m_box->campaign, std::make_unique<Donator>(
                                                                      101, QStringLiteral("Holm"),
                                                                      QStringLiteral("Siv"), m_box->campaign.get()));
        QVERIFY(m_box->give(other, m_box->cash, Amount(1)));
        QCOMPARE(dora->getNumberOfDonations(), 2u);
        // 5 and 7.50 make 12.50. Alice's 30 would come in if givers were matched by id without
        // their kind, and the 1 from the other donator if the id were ignored.
        QCOMPARE(dora->getTotalDonations(), Amount(12.5));
        QCOMPARE(other->getTotalDonations(), Amount(1));
    }

    void lookupsAndCounts()
    {
        auto *other = CampaignTestAccess::place(*m_box->campaign, std::make_unique<Donator>(
                                                                      101, QStringLiteral("Holm"),
                                                                      QStringLiteral("Siv"), m_box->campaign.get()));
        QVERIFY(other);
        // One donator of the two is now inactive, so both activity filters must give 1 while the
        // count without a filter stays 2.
        other->setStatus(false);
        Campaign &campaign = *m_box->campaign;
        QCOMPARE(campaign.getDonator(1), other);
        QCOMPARE(campaign.getDonator(100, TypeID::ById), m_box->dora);
        QCOMPARE(campaign.getNumberOfDonators(), 2u);
        QCOMPARE(campaign.getNumberOfDonators(ActivityFilter::ActiveOnly), 1u);
        QCOMPARE(campaign.getNumberOfDonators(ActivityFilter::InactiveOnly), 1u);
    }

    void record_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("the oldest version read") << 199;
        QTest::newRow("the current version") << 269;
    }

    void record()
    {
        QFETCH(int, version);
        // The constructor sets the active flag and leaves the campaign null. Address, e-mail and
        // sex are set below; the rest of the location stays as a new Location has it, which gives
        // the null strings and the joined empty numbers of the table.
        Donator written(5, QStringLiteral("B"), QStringLiteral("K"), nullptr, QStringLiteral("i"));
        Location location;
        location.setAddress(QStringLiteral("A"));
        location.setEmail(QStringLiteral("e"));
        written.setLocation(location);
        written.setSex(Sex::Female);
        QCOMPARE(streamRecord(written).toHex(), SmallDonatorRecord.toHex());
        Donator read;
        QCOMPARE(readRecordAt(SmallDonatorRecord, version, read), qint64(0));
        // The donator read has no campaign, and its full name needs none: it comes from the
        // record's two names.
        QCOMPARE(read.getFullName(), QStringLiteral("B, K"));
        QCOMPARE(read.getLocation()->getAddress(), QStringLiteral("A"));
        QCOMPARE(read.getLocation()->getEmail(), QStringLiteral("e"));
        QVERIFY(read.isActive());
        QCOMPARE(read.getSex(), Sex::Female);
    }

    void saveInAFileCampaign()
    {
        KelvorTest::checkSaveInFileCampaign(*m_box->campaign, *m_box->dora, ObjectType::Donator);
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the .moc include after the namespace is needed
// to give them their meta-objects.
KELVOR_TEST(TestDonation)
KELVOR_TEST(TestDonator)

} // namespace DonationTests
#include "tst_donation.moc"
