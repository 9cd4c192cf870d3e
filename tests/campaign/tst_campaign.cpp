/*
 * Tests a file-based Campaign from the outside: creating and opening it, finding and adding
 * objects, ids, signals, validity checks, streaming, settings, logins and permissions. Tests that
 * need a campaign build their own, so no state passes from one slot to the next and they can run
 * alone. Slots whose name ends in _data fill a table, and Qt Test then runs the slot with the
 * matching name once per row. TestCampaign covers the data side and TestPermissionCheck covers who
 * may do what once users exist.
 */
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"
#include "support/ordershop.h"
#include "support/testregistry.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/logininfos.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/user.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace CampaignTests {

using namespace KELVOR;

namespace {

// Takes the password as plain text. addUser turns it into a digest, as addUserStoresTheDigest
// shows, so callers must not hash it first.
LoginInfos login(const QString &name, const QString &password)
{
    LoginInfos infos;
    infos.setLogin(name);
    infos.setPassword(password);
    return infos;
}

using AddOne = std::function<CampaignObject *(Campaign &)>;

} // namespace

} // namespace CampaignTests
// The macro specialises a Qt template and must stand at global scope, which is why the namespace
// is closed before it and opened again after it. QTest::addColumn needs the declaration to carry
// AddOne in a test table.
Q_DECLARE_METATYPE(CampaignTests::AddOne)
namespace CampaignTests {

class TestCampaign : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A campaign that has just been created counts as modified before anything is added to it, and
    // stays so until the state is reset.
    void newFileCampaignStartsInMemory()
    {
        auto campaign = KelvorTest::fileCampaign();
        QCOMPARE(campaign->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(campaign->getStorageFormat(), StorageFormat::LocalFile);
        QCOMPARE(campaign->getCampaignName(), QStringLiteral("Fair"));
        QCOMPARE(campaign->getCreationDate(), QDate::currentDate());
        QVERIFY(campaign->isModified());
        // The start id is the lowest id an add hands out, so the first object added to a type gets
        // 100 while that id is free.
        for (int type = 0; type < NumberOfObjectTypes; ++type)
            QCOMPARE(campaign->getStartID(intToObjectType(unsigned(type))), 100u);
        QVERIFY(campaign->getDatabase() == nullptr);
        QVERIFY(campaign->getDBInformations() == nullptr);
        QVERIFY(campaign->getPrinter() != nullptr);
        campaign->resetModifiedState();
        QVERIFY(!campaign->isModified());
    }

    void newFileCampaignOverAnExistingFileStartsEmpty()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("fair.kvl"));
        // Both runs write to the same path. If creation read the file already there, the second
        // run would begin with one customer category instead of 0.
        for (int run = 0; run < 2; ++run) {
            std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Fair"), path));
            QCOMPARE(campaign->getNumberOfCustomerCats(), 0u);
            QCOMPARE(campaign->getNumberOfUnits(), 23u);
            QVERIFY(campaign->addCustomerCat(QStringLiteral("Regulars")));
            QVERIFY(campaign->saveData());
        }
        // One category, not two, shows that the second save replaced the first one's content. 23
        // units, not 46, shows that the default units are not added again on top of those read
        // from the file.
        const std::unique_ptr<Campaign> read(Campaign::openCampaign_File(path));
        QCOMPARE(read->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(read->getNumberOfCustomerCats(), 1u);
        QCOMPARE(read->getNumberOfUnits(), 23u);
    }

    // The default units have ids from 1000 up, apart from the ids that added units get. Their
    // positions run from 0 to 22.
    void newCampaignHasTheDefaultUnits()
    {
        auto campaign = KelvorTest::fileCampaign();
        QCOMPARE(campaign->getNumberOfUnits(), 23u);
        const Unit *first = campaign->getUnit(0);
        QCOMPARE(first->getId(), 1000u);
        QCOMPARE(first->getPrecision(), quint8(0));
        const Unit *pound = campaign->getUnit(1042, TypeID::ById);
        QVERIFY(pound);
        QCOMPARE(pound->getAbbreviation(), QStringLiteral("lb"));
        QCOMPARE(pound->getConversionFactorToBase(), 0.45359237f);
        QCOMPARE(campaign->getBaseUnit(UnitType::Mass)->getId(), 1004u);
        QCOMPARE(campaign->getAllUnitsOfType(UnitType::Volume).size(), 9);
        // The first "gal" in list order is the US gallon.
        QCOMPARE(campaign->getUnitByAbbreviation(QStringLiteral("gal"))->getId(), 1032u);

        // Starts as false so that the check after the first call proves the call set it to true.
        // The second call, from mass to volume, must then turn it back to false.
        bool ok = false;
        QCOMPARE(campaign->getConversionFactor(pound, campaign->getBaseUnit(UnitType::Mass), &ok),
                 0.45359237f);
        QVERIFY(ok);
        campaign->getConversionFactor(pound, campaign->getBaseUnit(UnitType::Volume), &ok);
        QVERIFY(!ok);
    }

    // Opening returns an object even when the file is missing, so callers must ask
    // getLastFileError and not test the pointer. Unlike a new campaign, this one does not count as
    // modified.
    void openingAMissingFileGivesOnlyTheBaseUnits()
    {
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(QStringLiteral("/nonexistent/x.kvl")));
        QCOMPARE(campaign->getLastFileError(), FileErrorCode::FileNotFound);
        QCOMPARE(campaign->getNumberOfUnits(), 23u);
        QVERIFY(!campaign->isModified());
    }

    // Position and id are separate keys. The 23 default units fill positions 0 to 22, so Box
    // stands at position 23 with id 100 and Crate at position 24 with id 101.
    void lookupsByPositionAndById()
    {
        auto campaign = KelvorTest::fileCampaign();
        Unit *a = campaign->addUnit(QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each);
        Unit *b = campaign->addUnit(QStringLiteral("Crate"), QStringLiteral("crt"), UnitType::Each);
        QVERIFY(a && b);
        QCOMPARE(a->getId(), 100u);
        QCOMPARE(b->getId(), 101u);
        QCOMPARE(campaign->getUnit(23), a);
        QCOMPARE(campaign->getUnit(101, TypeID::ById), b);
        // With 25 units the last valid position is 24, so 25 is the first one past the end.
        QVERIFY(campaign->getUnit(25) == nullptr);
        // As a signed int this position would be negative and could slip under a check against the
        // upper bound alone. It must give null like other positions out of range.
        QVERIFY(campaign->getUnit(0x80000000u) == nullptr);
        QVERIFY(campaign->getUnit(5, TypeID::ById) == nullptr);
        QCOMPARE(b->getInternalId(), 24u);

        // A copy (as the editing dialogs hold) reports the position of the original.
        Unit copy(*b);
        QCOMPARE(copy.getInternalId(), 24u);

        // The whole list in one call holds what the lookups by position give.
        const QList<CampaignObject *> units = campaign->getObjects(ObjectType::Unit);
        QCOMPARE(units.size(), qsizetype(campaign->getNumberOfObjects(ObjectType::Unit)));
        for (qsizetype i = 0; i < units.size(); ++i)
            QCOMPARE(units.at(i), campaign->getObject(ObjectType::Unit, uint(i), TypeID::ByPosition));
        // NumberOfObjectTypes is one past the last type, and a value outside the range gives an
        // empty list.
        QVERIFY(campaign->getObjects(ObjectType(NumberOfObjectTypes)).isEmpty());

        // Removing Box at position 23 moves Crate from 24 down to 23, while Crate's id stays 101.
        // Code that keeps positions across a removal would point at the wrong object.
        QVERIFY(campaign->removeUnit(23));
        QCOMPARE(b->getInternalId(), 23u);
        QCOMPARE(campaign->getObjects(ObjectType::Unit).at(23), b);
        QVERIFY(!campaign->removeUnit(500));
        // The copy was not touched since it reported 24, so the position is worked out at the time
        // of the call and not stored in the object.
        QCOMPARE(copy.getInternalId(), 23u);
        QVERIFY(campaign->removeUnit(101, TypeID::ById));
        // Once the original has gone there is no position to report, and uint(-1) stands for that.
        // Callers must test for it before using the value as an index.
        QCOMPARE(copy.getInternalId(), uint(-1));
    }

    void freedIdsAreReused()
    {
        auto campaign = KelvorTest::fileCampaign();
        for (int i = 0; i < 4; ++i)
            campaign->addUnit(QStringLiteral("U%1").arg(i), QStringLiteral("u%1").arg(i), UnitType::Each);
        // The four adds took 100 to 103. Removing 101 leaves a gap that the next add fills, and
        // the add after that finds 101 to 103 taken and gets 104. An id is therefore not a lasting
        // name for a removed object.
        QVERIFY(campaign->removeUnit(101, TypeID::ById));
        QCOMPARE(campaign->addUnit(QStringLiteral("New"), QStringLiteral("n"), UnitType::Each)->getId(), 101u);
        QCOMPARE(campaign->addUnit(QStringLiteral("Next"), QStringLiteral("x"), UnitType::Each)->getId(), 104u);
    }

    // Each row gives a way to add one object, the type it belongs to, the start id to set, and the
    // ids the adds must hand out in order before they run out.
    void addsStopWhenNoIdIsLeft_data()
    {
        QTest::addColumn<AddOne>("add");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("start");
        QTest::addColumn<QList<uint>>("given");

        const AddOne unit = [](Campaign &p_campaign) -> CampaignObject * {
            return p_campaign.addUnit(QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each);
        };
        // The customer is added to category 1, which a new file campaign lacks. The lookup keeps
        // the second add of a row from placing the category again.
        const AddOne customer = [](Campaign &p_campaign) -> CampaignObject * {
            if (!p_campaign.getCustomerCat(1, TypeID::ById))
                KelvorTest::placePeopleCategories(p_campaign, 1);
            return p_campaign.addCustomer(QStringLiteral("Smith"), QStringLiteral("Ann"), 1);
        };
        const AddOne tax = [](Campaign &p_campaign) -> CampaignObject * {
            return p_campaign.addTax(QStringLiteral("VAT"), 7.5f, false);
        };
        const AddOne user = [](Campaign &p_campaign) -> CampaignObject * {
            return p_campaign.addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                      login(QStringLiteral("ola"), QString()), TypeUser::User);
        };
        const int unitType = objectTypeToInt(ObjectType::Unit);
        // Default units begin at 1000, so added units must stay below it. From 998 there is room
        // for 998 and 999, and the third add must fail.
        QTest::newRow("units take the ids below 1000 only")
            << unit << unitType << 998u << QList<uint>{998, 999};
        // The limit also holds for the start id itself: no add succeeds, not even the first.
        QTest::newRow("a unit start of 1000 leaves none") << unit << unitType << 1000u << QList<uint>{};
        // Customers have no limit at 1000 and may use the whole unsigned range. After 0xffffffff
        // the next number would wrap to 0, which getNextObjectId uses to say that no id is left.
        QTest::newRow("customers end at the last 32-bit id")
            << customer << objectTypeToInt(ObjectType::Customer) << 0xfffffffeu
            << QList<uint>{0xfffffffe, 0xffffffff};
        QTest::newRow("taxes do not wrap to 0")
            << tax << objectTypeToInt(ObjectType::Tax) << 0xffffffffu << QList<uint>{0xffffffff};
        QTest::newRow("users do not wrap to 0")
            << user << objectTypeToInt(ObjectType::User) << 0xffffffffu << QList<uint>{0xffffffff};
    }

    void addsStopWhenNoIdIsLeft()
    {
        QFETCH(AddOne, add);
        QFETCH(int, type);
        QFETCH(uint, start);
        QFETCH(QList<uint>, given);
        auto campaign = KelvorTest::fileCampaign();
        const ObjectType objectType = intToObjectType(unsigned(type));
        // The id comes first and the type second, the reverse of what getters such as
        // getNextObjectId might suggest.
        campaign->setStartID(start, objectType);
        // Counted before the adds because a new campaign already holds units: in the first row the
        // count goes from 23 to 25. The failed add at the end must leave it there.
        const unsigned int before = campaign->getNumberOfObjects(objectType);
        for (const uint id : given) {
            // The id a window names before the add is the one the add gives.
            QCOMPARE(campaign->getNextObjectId(objectType), id);
            const CampaignObject *added = add(*campaign);
            QVERIFY(added);
            QCOMPARE(added->getId(), id);
        }
        // 0 means that no id is left. The add that follows must then return null and change
        // nothing.
        QCOMPARE(campaign->getNextObjectId(objectType), 0u);
        QVERIFY(!add(*campaign));
        QCOMPARE(campaign->getNumberOfObjects(objectType), before + unsigned(given.size()));
    }

    void specificIds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        // Id of the object being edited, which specificIDExists must skip so that an object does
        // not clash with itself; 0 skips none. The lookup takes no such id, so found and exists
        // can differ within a row.
        QTest::addColumn<uint>("excluded");
        QTest::addColumn<uint>("found"); // id of the object found, 0 for none
        QTest::addColumn<bool>("exists");

        const int customer = objectTypeToInt(ObjectType::Customer);
        const int vendor = objectTypeToInt(ObjectType::Vendor);
        const int product = objectTypeToInt(ObjectType::Product);
        const int plu = objectTypeToInt(ObjectType::PLU);
        QTest::newRow("customer by the id the user gave") << customer << "C-7" << 0u << 100u << true;
        QTest::newRow("customer without one by its number") << customer << "101" << 0u << 101u << true;
        // Customer 100 is the one given C-7. Once an object has a specific id, its number no
        // longer finds it, while customer 101 has none and is still found by its number.
        QTest::newRow("a customer with one is not found by its number")
            << customer << "100" << 0u << 0u << false;
        // The prefix set for vendors, a dash and the number make up the text. With a prefix set,
        // the plain number 101 no longer matches, as the next row shows.
        QTest::newRow("vendor by the custom prefix form") << vendor << "VEN-101" << 0u << 101u << true;
        QTest::newRow("the number alone misses a prefixed vendor") << vendor << "101" << 0u << 0u << false;
        QTest::newRow("another type's id is not found") << customer << "VEN-101" << 0u << 0u << false;
        QTest::newRow("product by its specific id") << product << "FL" << 0u << 100u << true;
        QTest::newRow("the text is compared exactly") << product << "fl" << 0u << 0u << false;
        QTest::newRow("PLU by its specific id") << plu << "CF" << 0u << 100u << true;
        QTest::newRow("PLU by its number") << plu << "101" << 0u << 101u << true;
        // The lookup still finds PLU 100, but it is the excluded object and no other PLU has this
        // text, so the text counts as free.
        QTest::newRow("the object being edited does not count")
            << plu << "CF" << 100u << 100u << false;
        // Flour, id 100, is excluded, yet salt has the same text, so the text is still taken. The
        // search must go on past the excluded object and not stop at the first match. The lookup
        // gives flour, the first in the list.
        QTest::newRow("another object with the same text counts")
            << product << "FL" << 100u << 100u << true;
        // Every class that keeps a specific id is searched, categories and services too.
        QTest::newRow("customer category by its specific id")
            << objectTypeToInt(ObjectType::CustomerCat) << "CC" << 0u << 1u << true;
        QTest::newRow("vendor category by its specific id")
            << objectTypeToInt(ObjectType::VendorCat) << "VC" << 0u << 1u << true;
        QTest::newRow("product category by its specific id")
            << objectTypeToInt(ObjectType::ProductCat) << "PC" << 0u << 1u << true;
        QTest::newRow("PLU category by its specific id")
            << objectTypeToInt(ObjectType::PLUCat) << "LC" << 0u << 1u << true;
        QTest::newRow("the PLU category being edited does not count")
            << objectTypeToInt(ObjectType::PLUCat) << "LC" << 1u << 1u << false;
        QTest::newRow("service by its specific id")
            << objectTypeToInt(ObjectType::Service) << "SV" << 0u << 100u << true;
        QTest::newRow("another type's code is not found")
            << objectTypeToInt(ObjectType::Service) << "LC" << 0u << 0u << false;
        QTest::newRow("taxes have no specific id")
            << objectTypeToInt(ObjectType::Tax) << "100" << 0u << 0u << false;
        // The two calls differ for donators: the lookup finds no object, while specificIDExists
        // compares the number with the donator's id. So found is 0 in all three donator rows.
        QTest::newRow("a donator by its number")
            << objectTypeToInt(ObjectType::Donator) << "100" << 0u << 0u << true;
        QTest::newRow("the donator being edited does not count")
            << objectTypeToInt(ObjectType::Donator) << "100" << 100u << 0u << false;
        QTest::newRow("a donator's text must be a number")
            << objectTypeToInt(ObjectType::Donator) << "D-100" << 0u << 0u << false;
    }

    void specificIds()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(uint, excluded);
        QFETCH(uint, found);
        QFETCH(bool, exists);
        KelvorTest::OrderShop shop;
        QVERIFY(shop.isComplete());
        shop.alice->setSpecificID(QStringLiteral("C-7"));
        shop.flour->setSpecificID(QStringLiteral("FL"));
        // Salt's repeats flour's; it stands after flour in the list.
        shop.salt->setSpecificID(QStringLiteral("FL"));
        shop.coffee->setSpecificID(QStringLiteral("CF"));
        shop.campaign->getCustomerCat(0)->setSpecificID(QStringLiteral("CC"));
        shop.campaign->getVendorCat(0)->setSpecificID(QStringLiteral("VC"));
        shop.groceries->setSpecificID(QStringLiteral("PC"));
        shop.drinks->setSpecificID(QStringLiteral("LC"));
        shop.setup->setSpecificID(QStringLiteral("SV"));
        // Works on a copy and hands it back, so the prefixes of the other types stay as they were
        // and only the vendors' changes.
        CustomIDs prefixes = *shop.campaign->getCustomIDs();
        prefixes.setCustomID(QStringLiteral("VEN"), ObjectType::Vendor);
        shop.campaign->setCustomIDs(&prefixes);
        // Gives the donator rows an object with id 100 to match or to exclude.
        QVERIFY(KelvorTest::placeStandIn(*shop.campaign, ObjectType::Donator, 100));

        const ObjectType objectType = intToObjectType(unsigned(type));
        const CampaignObject *object = shop.campaign->getObjectBySpecificID(text, objectType);
        // A null result is turned into 0, the value the table uses for no object found.
        QCOMPARE(object ? object->getId() : 0u, found);
        QCOMPARE(shop.campaign->specificIDExists(text, objectType, excluded), exists);
    }

    // A refused add returns null and stores nothing. The empty password is not what stops the user
    // here, since other tests add users with an empty one; it is the empty second name.
    void addRefusesMissingArguments()
    {
        auto campaign = KelvorTest::fileCampaign();
        QVERIFY(!campaign->addUnit(QString(), QStringLiteral("x"), UnitType::Each));
        QVERIFY(!campaign->addUnit(QStringLiteral("X"), QString(), UnitType::Each));
        QVERIFY(!campaign->addUser(QStringLiteral("Lind"), QString(), login(QStringLiteral("ola"), QString()),
                                   TypeUser::User));
        QCOMPARE(campaign->getNumberOfUsers(), 0u);
    }

    void addUserStoresTheDigest()
    {
        auto campaign = KelvorTest::fileCampaign();
        User *user = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                       login(QStringLiteral("ola.lind"), QStringLiteral("secret")),
                                       TypeUser::User);
        QVERIFY(user);
        // Only the digest is kept, so the plain password cannot be read back from the user.
        QCOMPARE(user->getLoginInfos()->getPassword(), hashMD5(QStringLiteral("secret")));
        QVERIFY(campaign->usernameExists(QStringLiteral("ola.lind")));
        // User names are compared with case, so two names that differ only in capitals do not
        // clash.
        QVERIFY(!campaign->usernameExists(QStringLiteral("Ola.Lind")));
        // The template of the campaign is copied at construction.
        QCOMPARE(*user->getPermissions(), *campaign->getPermissions());
    }

    // stopSignals holds back objectAdded and currencyChanged, but objectModified still goes out
    // when an object is saved.
    void stoppedSignalsSilenceTheRelaysOnly()
    {
        auto campaign = KelvorTest::fileCampaign();
        QSignalSpy added(campaign.get(), &Campaign::objectAdded);
        QSignalSpy modified(campaign.get(), &Campaign::objectModified);
        QSignalSpy currency(campaign.get(), &Campaign::currencyChanged);

        campaign->stopSignals();
        Unit *unit = campaign->addUnit(QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each);
        campaign->setCurrency(campaign->getCurrency());
        QCOMPARE(added.count(), 0);
        QCOMPARE(currency.count(), 0);
        // A new campaign already counts as modified, so without this reset the isModified check
        // below would pass whatever save does.
        campaign->resetModifiedState();
        // For a file campaign save returns false, yet it still sends objectModified and marks the
        // campaign modified. The return value does not say whether the change was noted.
        QVERIFY(!unit->save());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.at(0).at(0).value<ObjectType>(), ObjectType::Unit);
        QVERIFY(campaign->isModified());

        campaign->startSignals();
        // The second call must do nothing. If it connected the relays again, the single add below
        // would be counted twice.
        campaign->startSignals();
        campaign->addUnit(QStringLiteral("Crate"), QStringLiteral("crt"), UnitType::Each);
        QCOMPARE(added.count(), 1);
        campaign->sendSignal_objectAdded(ObjectType::Unit);
        QCOMPARE(added.count(), 2);
    }

    // The unit is broken first and the user second, but the user is reported first. The order of
    // types decides, not the order in which the faults arose, and the check stops at the first
    // fault it meets.
    void validityIsCheckedInTypeOrder()
    {
        auto campaign = KelvorTest::fileCampaign();
        campaign->addUnit(QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each)->setName(QString());
        User *user = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                       login(QStringLiteral("ola"), QString()), TypeUser::Admin);
        // Empties only the login name and passes the stored digest back, so the name is the one
        // thing that makes the user invalid.
        user->setLoginInfos(QString(), user->getLoginInfos()->getPassword());
        try {
            campaign->checkCampaignValidity();
            QFAIL("an invalid campaign passed");
        } catch (const CampaignException &e) {
            QCOMPARE(e.typeOfObject(), ObjectType::User);
            QCOMPARE(e.objectWithError(), user);
        }
        // With the user repaired, the next check gets past the users and reaches the unit with the
        // empty name.
        user->repairObject();
        try {
            campaign->checkCampaignValidity();
            QFAIL("an invalid unit passed");
        } catch (const CampaignException &e) {
            QCOMPARE(e.typeOfObject(), ObjectType::Unit);
        }
    }

    // An object without a campaign fails its own checkValidity with an exception. It cannot mend
    // that itself, so the campaign sets the pointer to itself.
    void nullCampaignPointerIsRepairedByTheCampaign()
    {
        auto campaign = KelvorTest::fileCampaign();
        Unit unit(5, QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each, nullptr, QString());
        QVERIFY_THROWS_EXCEPTION(CampaignException, unit.checkValidity());
        campaign->repairNullCampaignPointer(&unit);
        QCOMPARE(unit.getCampaign(), campaign.get());
    }

    // A valid position is at least 0 and less than the total, so with a total of 5 the last valid
    // one is 4.
    void validInternalId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("valid");
        QTest::newRow("negative") << -1 << 5 << false;
        QTest::newRow("equal to the total") << 5 << 5 << false;
        QTest::newRow("first of one") << 0 << 1 << true;
    }

    void validInternalId()
    {
        QFETCH(int, id);
        QFETCH(int, total);
        QFETCH(bool, valid);
        QCOMPARE(Campaign::validInternalID(id, total), valid);
    }

    // QVariant writes the name of a custom type into the stream and looks that name up when
    // reading. Renaming or moving one of these classes would leave data written under the old name
    // unreadable, so the names are spelled out as text.
    void registeredTypesStreamByName_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"KELVOR::Amount", "KELVOR::Quantity", "KELVOR::Unit", "KELVOR::User",
                                 "KELVOR::Location", "KELVOR::CustomIDs", "KELVOR::Permissions",
                                 "KELVOR::Order", "KELVOR::Customer", "KELVOR::Vendor",
                                 "KELVOR::Product", "KELVOR::PLU", "KELVOR::Tax", "KELVOR::Pay",
                                 "KELVOR::ProductCat", "KELVOR::PLUCat", "KELVOR::Service",
                                 "KELVOR::Delivery", "KELVOR::Delivery2", "KELVOR::DeliveryItem",
                                 "KELVOR::StockAdjustment"})
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char *name : {"KELVOR::CustomerCat", "KELVOR::VendorCat", "KELVOR::Supplier",
                                 "KELVOR::PaymentMode", "KELVOR::Payment", "KELVOR::CashAdjustment",
                                 "KELVOR::Expense", "KELVOR::Donation", "KELVOR::Donator"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void registeredTypesStreamByName()
    {
        QFETCH(QString, name);
        // Must run before the lookup, since QMetaType::fromName finds a custom type only once it
        // has been registered.
        Campaign::initSaveSystem();
        const QMetaType type = QMetaType::fromName(name.toLatin1());
        QVERIFY(type.isValid());
        QVERIFY(type.hasRegisteredDataStreamOperators());
    }

    void unitTravelsInAVariant()
    {
        Campaign::initSaveSystem();
        Unit unit(42, QStringLiteral("Crate"), QStringLiteral("crt"), UnitType::Each, nullptr, QString());
        unit.setPrecision(2);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The layout of a QVariant depends on the stream version, so the reader below must set
            // the same one. The type registration above is needed for the same round trip, because
            // the value is saved and restored through the registered stream operators.
            out.setVersion(QDataStream::Qt_4_5);
            out << QVariant::fromValue(unit);
        }
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        QVariant read;
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(QString::fromLatin1(read.metaType().name()), QStringLiteral("KELVOR::Unit"));
        const Unit back = read.value<Unit>();
        QCOMPARE(back.getId(), 42u);
        QCOMPARE(back.getAbbreviation(), QStringLiteral("crt"));
    }

    void amountTravelsInAVariant()
    {
        Campaign::initSaveSystem();
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_5);
            // A negative value with four decimals checks both the sign and the last digit kept.
            out << QVariant::fromValue(Amount(-12.3456));
        }
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        QVariant read;
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(QString::fromLatin1(read.metaType().name()), QStringLiteral("KELVOR::Amount"));
        // count holds the amount as a whole number of ten-thousandths: -12.3456 becomes -123456. A
        // lost digit or a rounding error would show here.
        QCOMPARE(read.value<Amount>().count(), qint64(-123456));
    }

    // A file campaign refuses the setting by returning false, and the state stays off.
    void pxnStateOnlyForMySQL()
    {
        auto campaign = KelvorTest::fileCampaign();
        QVERIFY(!campaign->setPXNState(true));
        QVERIFY(!campaign->isPXNEnabled());
    }

    void settingsMarkTheFileCampaignModified()
    {
        auto campaign = KelvorTest::fileCampaign();
        // Clears the state a new campaign starts with, so that only the setter below can have
        // marked it as modified.
        campaign->resetModifiedState();
        campaign->setAllowSellingProducts(true);
        QVERIFY(campaign->allowSellingProducts());
        QVERIFY(campaign->isModified());
        // From here on the test reads values it never set, so these lines fix the defaults of a
        // new campaign. Changing a default means changing them too.
        QVERIFY(campaign->allowVendorLogin());
        QVERIFY(!campaign->allowModifIfDelivered());
        QVERIFY(campaign->allowNameModification());
        QVERIFY(!campaign->allowIDModification());
        QCOMPARE(campaign->getCurrency()->getISOCode(), QStringLiteral("TMP"));
    }
};

class TestPermissionCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // level and loggedIn use the TypeUser numbers: 0 for admin, 1 for user, 2 for visitor.
    // permission is a PermissionType number; the default permissions grant 6 to a user and do not
    // grant 0.
    void checks_data()
    {
        QTest::addColumn<int>("loggedIn"); // -2: campaign without users, -1: nobody, else TypeUser
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("permission");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("no users: everything passes") << -2 << 0 << 0 << true;
        QTest::newRow("users but nobody logged in: nothing passes") << -1 << 1 << 6 << false;
        QTest::newRow("admin passes admin checks") << 0 << 0 << 0 << true;
        // Permission 6 is one this user has, as the next row shows, so the check fails on the
        // level alone. A granted flag does not make up for a level that is too low.
        QTest::newRow("user fails admin checks") << 1 << 0 << 6 << false;
        QTest::newRow("user passes a granted flag") << 1 << 1 << 6 << true;
        QTest::newRow("user fails a flag not granted") << 1 << 1 << 0 << false;
        QTest::newRow("visitor passes visitor checks") << 2 << 2 << 0 << true;
        QTest::newRow("visitor fails user checks") << 2 << 1 << 6 << false;
    }

    void checks()
    {
        QFETCH(int, loggedIn);
        QFETCH(int, level);
        QFETCH(int, permission);
        QFETCH(bool, allowed);

        auto campaign = KelvorTest::fileCampaign();
        Permissions defaults = Permissions::getDefaultPermissions();
        // Must come before addUser, because a user copies the campaign's permissions when
        // constructed and would not pick up a later change.
        campaign->setPermissions(&defaults);
        // -2 skips the user altogether, and -1 adds one without logging in. The difference matters
        // because a campaign without users lets everything pass, while one with users and nobody
        // logged in refuses.
        if (loggedIn >= -1) {
            User *user = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                           login(QStringLiteral("ola"), QStringLiteral("pw")),
                                           loggedIn >= 0 ? TypeUser(loggedIn) : TypeUser::User);
            if (loggedIn >= 0)
                QVERIFY(campaign->loginUser(user, QStringLiteral("pw")));
        }
        QCOMPARE(campaign->checkPermissions(TypeUser(level), PermissionType(permission)), allowed);
    }

    void wrongPasswordLogsNobodyIn()
    {
        auto campaign = KelvorTest::fileCampaign();
        User *user = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                       login(QStringLiteral("ola"), QStringLiteral("pw")), TypeUser::Admin);
        // Differs from the real password only in case. A failed login must leave the current user
        // id at -1 and write no line to the log.
        QVERIFY(!campaign->loginUser(user, QStringLiteral("PW")));
        QCOMPARE(campaign->getCurrentUserId(), -1);
        QVERIFY(campaign->getLoginLogs().isEmpty());
        // No user has id 999, so the overload that takes an id must return false and not fail on a
        // missing user.
        QVERIFY(!campaign->loginUser(999, QStringLiteral("pw")));
        QVERIFY(campaign->loginUser(user->getId(), QStringLiteral("pw")));
        // Three attempts were made but only the last succeeded, so the log holds one line.
        QCOMPARE(campaign->getLoginLogs().size(), 1);
        QVERIFY(campaign->getLoginLogs().first().contains(QStringLiteral("ola has logged in the campaign on")));
    }

    void removedUserFailsEveryCheck()
    {
        auto campaign = KelvorTest::fileCampaign();
        User *admin = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                        login(QStringLiteral("ola"), QStringLiteral("pw")), TypeUser::Admin);
        // The second user keeps the campaign from being empty after the removal. With no users
        // left every check would pass, and the test could not tell a removed user from an open
        // campaign.
        campaign->addUser(QStringLiteral("Berg"), QStringLiteral("Eva"),
                          login(QStringLiteral("eva"), QStringLiteral("pw")), TypeUser::Admin);
        QVERIFY(campaign->loginUser(admin, QStringLiteral("pw")));
        // Without a TypeID the number is a position, and 0 is the admin who is logged in.
        QVERIFY(campaign->removeUser(0));
        // Visitor is the lowest level, so a refusal here means that the removed user has no rights
        // left at all.
        QVERIFY(!campaign->checkPermissions(TypeUser::Visitor));
    }
};

// A new test class needs its own line here. Because the classes use Q_OBJECT inside a .cpp file,
// the moc output must also be included after them, at the end of the file.
KELVOR_TEST(TestCampaign)
KELVOR_TEST(TestPermissionCheck)

} // namespace CampaignTests
#include "tst_campaign.moc"
