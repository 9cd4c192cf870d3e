/*
 * Checks which codes, logins and abbreviations are refused because another object already has
 * them. Each row's change number picks one way to make the object a client would send. The held
 * campaign plays the server's store, while new objects are made in or copied into a second
 * campaign, so that making them does not alter the store. The object then goes to
 * UniqueValues::clash with its stored form, if it has one, and the values claimed by objects added
 * alongside it. The resulting text is compared with the row's refusal, which is empty when the
 * value may be taken.
 */
#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "campaign/objectclasses.h"
#include "campaign/unit.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/uniquevalues.h"
#include "people/vendor.h"
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"
#include "support/testregistry.h"

#include <QTest>

#include <memory>

namespace UniqueValuesTests {

using namespace KELVOR;

namespace {

/** Hal (code R-20, login r20), and Dot and Dan, who share the code D-1 as a campaign made
 *  before the rule may hold it; the tax VAT; the built-in units. */
std::unique_ptr<Campaign> heldCampaign()
{
    // The order of adding matters: clash() finds Hal at position 0 and Dot at position 1.
    std::unique_ptr<Campaign> campaign = KelvorTest::peopleCampaign(KelvorTest::fileCampaign(QStringLiteral("Held")));
    Customer *hal = campaign->addCustomer(QStringLiteral("Holder"), QStringLiteral("Hal"), 1);
    hal->setSpecificID(QStringLiteral("R-20"));
    hal->setLoginInfos(QStringLiteral("r20"), QString(), MD5Hashed::Hashed);
    for (const QString &first : {QStringLiteral("Dot"), QStringLiteral("Dan")})
        campaign->addCustomer(QStringLiteral("Double"), first, 1)->setSpecificID(QStringLiteral("D-1"));
    campaign->addTax(QStringLiteral("VAT"), 20.0f, true);
    return campaign;
}

} // namespace

/** The values the program gives once, as the campaign server checks an object a client
 *  sends: a new object, a changed one (it keeps what it holds) and one added with others. */
class TestUniqueValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clash_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("refusal"); // empty: taken; %1: the tax's letter
        QTest::newRow("a new customer with another customer's code") << 0 << "The code R-20 already exists.";
        QTest::newRow("a new customer without a code") << 1 << "";
        QTest::newRow("a new vendor with a customer's login") << 2 << "The username r20 already exists.";
        QTest::newRow("a customer given another customer's code") << 3 << "The code R-20 already exists.";
        QTest::newRow("a customer renamed keeps the code another holds too") << 4 << "";
        QTest::newRow("a customer renamed keeps its login") << 5 << "";
        QTest::newRow("a new tax with another tax's letter") << 6
                                                             << "The abbreviation %1 is already used by another tax.";
        QTest::newRow("a new unit with a built-in unit's abbreviation")
            << 7 << "The abbreviation kg is already used by another unit.";
        QTest::newRow("a new vendor with the login of a customer added with it") << 8
                                                                                 << "The username twin already exists.";
        QTest::newRow("a new vendor with a customer's code: codes are of one type") << 9 << "";
    }
    // Rows that change a customer or copy a tax or unit fill received themselves; the others add
    // to the sent campaign and leave it null for the copy after the switch.
    void clash()
    {
        QFETCH(int, change);
        QFETCH(QString, refusal);
        const std::unique_ptr<Campaign> held = heldCampaign();
        // Where the objects a client sends are made.
        const std::unique_ptr<Campaign> sent = KelvorTest::peopleCampaign(KelvorTest::fileCampaign(QStringLiteral("Sent")));
        ObjectType type = ObjectType::Customer;
        std::unique_ptr<CampaignObject> received;
        // Stays null for a new object. For a changed one it is the form before the change, against
        // which kept values are told from new ones.
        const CampaignObject *stored = nullptr;
        QList<UniqueValues::Value> claimed;
        // Copies the held customer and returns the copy for editing, so the stored one keeps its
        // old values for the comparison.
        const auto changed = [&](unsigned int p_position) {
            stored = held->getCustomer(p_position);
            received = copyObject(*stored, held.get());
            return static_cast<Customer *>(received.get());
        };
        switch (change) {
        case 0: sent->addCustomer(QStringLiteral("Second"), QStringLiteral("Sam"), 1)->setSpecificID(QStringLiteral("R-20")); break;
        case 1: sent->addCustomer(QStringLiteral("Second"), QStringLiteral("Sue"), 1); break;
        case 2:
        case 8:
        case 9: {
            type = ObjectType::Vendor;
            Vendor *vendor = sent->addVendor(QStringLiteral("Vee"), QStringLiteral("Vic"), 1);
            if (change == 9)
                vendor->setSpecificID(QStringLiteral("R-20"));
            else
                vendor->setLoginInfos(change == 2 ? QStringLiteral("r20") : QStringLiteral("twin"), QString(),
                                      MD5Hashed::Hashed);
            // The held campaign has no "twin"; only this list can cause the clash. The claim is
            // made under ObjectType::User although a customer is meant to hold it, since logins
            // are unique across kinds of people.
            if (change == 8)
                claimed = {{UniqueValues::Kind::Login, ObjectType::User, QStringLiteral("twin")}};
            break;
        }
        // Dot's stored code is D-1, so R-20 is a new value for her and clashes with Hal's.
        case 3: changed(1)->setSpecificID(QStringLiteral("R-20")); break;
        // D-1 is Dan's code too, but it is unchanged from the stored form and so passes.
        case 4: changed(1)->setName(QStringLiteral("Renamed")); break;
        // Hal must not clash with his own stored login r20.
        case 5: changed(0)->setName(QStringLiteral("Renamed")); break;
        case 6:
            type = ObjectType::Tax;
            received = copyObject(*held->getTax(0), sent.get());
            // The letter is read from the held tax, so the row need not fix it.
            refusal = refusal.arg(QLatin1Char(held->getTax(0)->getSingleLetterAbbreviation()));
            break;
        case 7: type = ObjectType::Unit; received = copyObject(*held->getUnitByAbbreviation(QStringLiteral("kg")), sent.get()); break;
        default: break;
        }
        // The object just added is the last of its type, at position count - 1.
        if (!received)
            received = copyObject(*sent->getObject(type, sent->getNumberOfObjects(type) - 1, TypeID::ByPosition), sent.get());
        QVERIFY(received);
        const UniqueValues::Value clash = UniqueValues::clash(*held, type, *received, stored, claimed);
        QCOMPARE(UniqueValues::takenText(clash), refusal);
    }
};

KELVOR_TEST(TestUniqueValues)

} // namespace UniqueValuesTests
#include "tst_uniquevalues.moc"
