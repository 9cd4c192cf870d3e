/*
 * Checks that a campaign kept in a database is the same after it is closed and opened again, on
 * each engine that TestDatabase supplies. The usual path is to make a DatabaseCampaign, change it
 * through the campaign or an OrderShop, call reopen(), and compare what was read back, at times
 * with a direct SQL query beside it. Where an OrderShop is used, the campaign is moved into it and
 * must be moved back before reopen(). Other tests damage, age or advance the schema with plain SQL
 * between two openings and check either the error reported or the result of the upgrade. The
 * downgrade helpers build older schemas by undoing a current one step by step.
 */
#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/organization.h"
#include "campaign/utilities.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/plu.h"
#include "catalogue/poslayout.h"
#include "catalogue/product.h"
#include "catalogue/timeperiod.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/paymentmode.h"
#include "people/permissions.h"
#include "storage/campaigndatabase.h"
#include "storage/databasedatacontainer.h"
#include "storage/fileaccess.h"
#include "storage/localdbmanager.h"
#include "storage/sqlstatement.h"
#include "support/databasecampaign.h"
#include "support/ordershop.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace DatabaseCampaignTests {

using namespace KELVOR;
using KelvorTest::DatabaseCampaign;
using KelvorTest::TestDatabase;

namespace {

/** The columns and tables that schema versions 2 and 3 added, dropped again to make a
 *  version-1 database; `ID` of every item and link table as well, the rows kept in their
 *  order. The guards that name an item table stay, as a version-1 database holds them. */
bool downgradeToVersion1(const DatabaseCampaign &p_database, bool p_sqlite)
{
    // The steps run from newest to oldest: the schema is first taken back to version 2, and the
    // rest of the function undoes version 2. The function stops with false at the first statement
    // that fails, so the caller can still show the campaign's last database error for that
    // statement.
    if (!p_database.downgradeToVersion2())
        return false;
    // Each entry is a table and a column joined by a dot. "TUser.Picture" splits into TUser and
    // Picture and becomes "ALTER TABLE TUser DROP COLUMN Picture".
    const QStringList columns = {"TSupplier.ContactName", "TCustomerCat.Picture", "TVendorCat.Picture",
                                 "TProductCat.Picture",   "TPLUCat.Picture",     "TUser.Picture",
                                 "TProduct.SupplierID"};
    for (const QString &column : columns) {
        const QStringList parts = column.split(QLatin1Char('.'));
        if (!p_database.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(parts[0], parts[1])))
            return false;
    }
    // Holds the SQL text of the dropped triggers so that they can be made again at the end. It
    // stays empty on the other engine, where the loop that runs the guards then does nothing.
    QStringList guards;
    if (p_sqlite) {
        // SQLite renames a table only while every trigger that names it is whole.
        KELVOR::SqlStatement triggers(p_database.campaign->getDatabase(),
                                      QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='trigger'"));
        // Names and definitions are read to the end before the first trigger is dropped, because
        // DROP TRIGGER changes the very sqlite_master table that this query is reading.
        if (!triggers.exec())
            return false;
        QStringList names;
        while (triggers.next()) {
            names << triggers.value(0).toString();
            guards << triggers.value(1).toString();
        }
        for (const QString &name : std::as_const(names)) {
            if (!p_database.execute(QStringLiteral("DROP TRIGGER ") + name))
                return false;
        }
    }
    // These are the tables whose ID column goes. Their rows must keep their order without it,
    // since the upgrade has only that order to number them by, and olderSchemasAreUpgraded()
    // compares the lines by position.
    for (const char *table : {"TTaxProduct", "TTaxPLU", "TTaxService", "TOrderItem", "TOrderItemTaxRates",
                              "TPLUItem", "TDeliveryItem", "TDelivery2Item", "TOrder2Item",
                              "TOrder2ItemTaxRates"}) {
        const QString name = QString::fromLatin1(table);
        // CREATE TABLE AS SELECT copies columns and rows but no primary key, so ID is an ordinary
        // column in the copy and can be dropped there. ORDER BY ID stores the rows in their old
        // sequence. For TOrderItem the copy is OldTOrderItem, which takes the original name once
        // the original has been dropped.
        if (p_sqlite) {
            // SQLite cannot drop a key column: the table is made again without it.
            if (!p_database.execute(QStringLiteral("CREATE TABLE Old%1 AS SELECT * FROM %1 ORDER BY ID").arg(name))
                || !p_database.execute(QStringLiteral("ALTER TABLE Old%1 DROP COLUMN ID").arg(name))
                || !p_database.execute(QStringLiteral("DROP TABLE %1").arg(name))
                || !p_database.execute(QStringLiteral("ALTER TABLE Old%1 RENAME TO %1").arg(name)))
                return false;
        } else if (!p_database.execute(QStringLiteral("ALTER TABLE %1 MODIFY ID INT UNSIGNED NOT NULL").arg(name))
                   || !p_database.execute(QStringLiteral("ALTER TABLE %1 DROP PRIMARY KEY, DROP COLUMN ID").arg(name))) {
            return false;
        }
    }
    // The guards can be made again only now, when each table they name exists under its own name.
    // Replaying the stored text restores them word for word. The version number is written after
    // this, as the last statement of the chain below.
    for (const QString &guard : std::as_const(guards)) {
        if (!p_database.execute(guard))
            return false;
    }
    // Discount passwords were kept in clear, and discounts had no triggers.
    return p_database.execute(QStringLiteral("UPDATE TDiscount SET Password='open sesame'"))
        && p_database.execute(QStringLiteral("DROP TABLE TDiscountTrigger"))
        && p_database.execute(QStringLiteral("UPDATE TCampaign SET DBVersion=1"));
}

/** A version-1 database made older still: no DBVersion column and a few of the columns and
 *  tables that the first upgrade adds. */
bool downgradeToVersion0(const DatabaseCampaign &p_database, bool p_sqlite)
{
    // Version 0 is built on version 1, and the order matters: downgradeToVersion1() ends by
    // writing TCampaign.DBVersion, a column that the loop below then drops.
    if (!downgradeToVersion1(p_database, p_sqlite))
        return false;
    const QStringList columns = {"TCampaign.DBVersion", "TCampaign.AllowSellingProducts",
                                 "TLocation.Phone2", "TProduct.CanBeSold", "TExpense.ExpenseType",
                                 "TProductCat.IDParentCat"};
    for (const QString &column : columns) {
        const QStringList parts = column.split(QLatin1Char('.'));
        if (!p_database.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(parts[0], parts[1])))
            return false;
    }
    return p_database.execute(QStringLiteral("DROP TABLE TTimePeriod"));
}

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without the
// ending runs once for each row of it, reading the row with QFETCH. A slot without such a partner
// runs once. A failed QVERIFY or QCOMPARE returns from the slot at once, so later lines may rely
// on earlier checks. Because the class uses Q_OBJECT inside a .cpp file, the matching .moc has to
// be included at the end.
class TestDatabaseCampaign : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when one failed.
    // Dropping the LocalDBManager instance keeps a folder set by one row, such as the temporary
    // one in garbageInPlaceOfADatabaseGives600(), from reaching the next.
    void cleanup() { LocalDBManager::deleteInstance(); }

    void createdCampaignLoads_data() { TestDatabase::addEngineRows(); }
    void createdCampaignLoads()
    {
        QFETCH(QString, engine);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        // Numbering starts at 100 for orders, and for customers as checked below. Other tests rely
        // on it when they ask for order 100 or damage customer 101 by number.
        QCOMPARE(database.campaign->getStartID(ObjectType::Order), 100u);

        Campaign *reopened = database.reopen();
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(reopened->getCampaignName(), QStringLiteral("Fair"));
        QCOMPARE(reopened->getCreationDate(), QDate::currentDate());
        QCOMPARE(reopened->getStartID(ObjectType::Customer), 100u);
        QCOMPARE(reopened->getCurrency()->getISOCode(), QStringLiteral("TMP"));
        QCOMPARE(reopened->getNumberOfUnits(), 23u);
        QCOMPARE(database.scalar(QStringLiteral("SELECT DBVersion FROM TCampaign")).toInt(),
                 CampaignDatabase::SCHEMA_VERSION);
        // Opening must not count as a change: a campaign that has just been read has nothing to
        // save.
        QVERIFY(!reopened->isModified());
    }

    // Every kind of object the facade adds, changes and removes is found so after reopening,
    // with its lines, taxes and items.
    void objectsSurviveReopening_data() { TestDatabase::addEngineRows(); }
    void objectsSurviveReopening()
    {
        QFETCH(QString, engine);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        // Ownership of the campaign passes to the shop, and everything up to the move back goes
        // through shop.campaign. Calling database.reopen() before that move would leave it without
        // the campaign it is to reopen.
        KelvorTest::OrderShop shop(std::move(database.campaign));
        const Order *placed = stockShop(shop);
        QVERIFY(placed);
        // The amount is copied now because placed points to an object of the campaign in memory.
        // After the reopening, only values taken beforehand may be compared with what was read.
        const Amount placedAmount = placed->getAmountWithTaxes();
        shop.salt->setName(QStringLiteral("Sea salt"));
        QVERIFY(shop.salt->save());
        // One customer and one tax are removed so that deletions are tested as well as additions.
        // The counts below follow from it: two customers less bob leave 1, and three taxes less
        // eco leave 2.
        QVERIFY(shop.campaign->removeCustomer(shop.bob->getId(), TypeID::ById));
        QVERIFY(shop.campaign->removeTax(shop.eco->getId(), TypeID::ById));
        database.campaign = std::move(shop.campaign);

        Campaign *reopened = database.reopen();
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(reopened->getNumberOfCustomers(), 1u);
        QCOMPARE(reopened->getNumberOfVendors(), 2u);
        QCOMPARE(reopened->getNumberOfTaxes(), 2u);
        QCOMPARE(reopened->getNumberOfProducts(), 2u);
        QCOMPARE(reopened->getNumberOfPLUs(), 2u);
        QCOMPARE(reopened->getNumberOfServices(), 1u);
        QCOMPARE(reopened->getNumberOfProductCats(), 1u);
        QCOMPARE(reopened->getNumberOfOrders(), 1u);
        QCOMPARE(reopened->getProduct(101, TypeID::ById)->getName(), QStringLiteral("Sea salt"));
        const PLU *coffee = reopened->getPLU(100, TypeID::ById);
        QCOMPARE(coffee->getNumberOfItems(), 1u);
        QCOMPARE(coffee->getExtraCosts(), Amount(0.10));
        const Order *read = reopened->getOrder(100, TypeID::ById);
        QVERIFY(read);
        QCOMPARE(read->getNumberOfItems(), 2u);
        QCOMPARE(read->getAmountWithTaxes(), placedAmount);
        // Positions are compared as well as totals: the second line must come back as the second
        // line, with its own quantity of 1.
        QCOMPARE(read->itemAt(1)->getQuantity(), Quantity(1.0));
        QCOMPARE(reopened->getOrdersOfCustomer(100).size(), 1);
    }

    // A logged-in vendor's new order is the vendor's from its first row on; without a
    // vendor logged in it is the first vendor's.
    void aVendorsNewOrderIsItsOwn_data() { TestDatabase::addEngineRows(); }
    void aVendorsNewOrderIsItsOwn()
    {
        QFETCH(QString, engine);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        KelvorTest::OrderShop shop(std::move(database.campaign));
        QVERIFY(shop.isComplete());
        const quint32 victor = shop.victor->getId();
        const quint32 wendy = shop.wendy->getId();
        // This order is made before anyone logs in, and sale is made after wendy's login.
        // Comparing the two shows that the vendor comes from the login and not from a fixed
        // default.
        const Order *office = shop.campaign->addOrder();
        QVERIFY(office);
        QCOMPARE(office->getVendorId(), victor);
        // The sequence is deliberate: logins are allowed, wendy gets a name and a password and is
        // saved, and only then does she log in. NotHashed says that "pw" is passed as plain text,
        // the same text that loginVendor() is given.
        shop.campaign->setAllowVendorLogin(true);
        shop.wendy->setLoginInfos(QStringLiteral("wendy"), QStringLiteral("pw"), MD5Hashed::NotHashed);
        QVERIFY(shop.wendy->save());
        QVERIFY(shop.campaign->loginVendor(shop.wendy, QStringLiteral("pw")));
        const Order *sale = shop.campaign->addOrder();
        QVERIFY(sale);
        QCOMPARE(sale->getVendorId(), wendy);
        // The ids are copied because office and sale belong to the campaign that is about to be
        // closed; the reopened one has objects of its own, found again by these numbers.
        const quint32 officeId = office->getId();
        const quint32 saleId = sale->getId();
        database.campaign = std::move(shop.campaign);

        Campaign *reopened = database.reopen();
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(reopened->getOrder(officeId, TypeID::ById)->getVendorId(), victor);
        QCOMPARE(reopened->getOrder(saleId, TypeID::ById)->getVendorId(), wendy);
    }

    void discountsSecondOrdersAndPeriodsSurviveReopening_data() { TestDatabase::addEngineRows(); }
    void discountsSecondOrdersAndPeriodsSurviveReopening()
    {
        QFETCH(QString, engine);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        KelvorTest::OrderShop shop(std::move(database.campaign));
        QVERIFY(shop.isComplete());
        Discount *discount = shop.campaign->addDiscount(QStringLiteral("Spring"), DiscountApplicationType::ByItem);
        QVERIFY(discount);
        // The password is set as plain text, yet the query after the reopening must find its MD5
        // hash in the row. Reading the column directly shows what is stored, which the campaign's
        // own getters would not.
        discount->setPassword(QStringLiteral("open sesame"));
        QVERIFY(discount->save());
        QVERIFY(shop.campaign->addOrder2(QStringLiteral("kept apart")));
        // A closed operation lives in the period's row alone: a reopening counts it once.
        PaymentMode *cash = shop.campaign->addPaymentMode(QStringLiteral("Cash"));
        QVERIFY(cash && shop.campaign->addPayment(shop.alice, cash, Amount(5), QDate::currentDate()));
        QString error;
        // Closing the period moves the payment out of the current campaign. After the reopening
        // there are therefore 0 current payments, and the closed period holds 1 payment of 5. Had
        // the operation been read from a row of its own as well, the current count would not be 0.
        QVERIFY2(shop.campaign->closeCurrentPeriod(QStringLiteral("Winter"), error), qPrintable(error));
        database.campaign = std::move(shop.campaign);

        Campaign *reopened = database.reopen();
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(reopened->getNumberOfDiscounts(), 1u);
        QCOMPARE(reopened->getDiscount(0)->getName(), QStringLiteral("Spring"));
        QCOMPARE(database.scalar(QStringLiteral("SELECT Password FROM TDiscount")).toString(),
                 hashMD5(QStringLiteral("open sesame")));
        QCOMPARE(reopened->getNumberOfOrders2(), 1u);
        QCOMPARE(reopened->getNumberOfPreviousPeriods(), 1u);
        QCOMPARE(reopened->getPreviousPeriod(0)->getFullName(), QStringLiteral("Winter"));
        QCOMPARE(reopened->getNumberOfPayments(), 0u);
        QCOMPARE(reopened->getPreviousPeriod(0)->getNumberOfObjects(ObjectType::Payment), 1u);
        QCOMPARE(reopened->getPreviousPeriod(0)->getTotalAmountPaid(), Amount(5));
        // The campaign object that stands for the closed period must have the same currency as the
        // campaign it belongs to, so that its amounts are shown in the same unit.
        QCOMPARE(reopened->getPreviousPeriod(0)->getCampaignForTimePeriod()->getCurrency()->getISOCode(),
                 reopened->getCurrency()->getISOCode());
    }

    // A MySQL campaign made with a link file opens from that file like a campaign file; the
    // file names the database but never holds its password.
    void linkFileOpensTheLiveCampaign()
    {
        // The database is asked for unopened because newCampaign_MySQLDB() below has to create the
        // campaign in it. The engine is named outright instead of coming from a data table, since
        // a link file belongs to the MySQL storage format.
        auto server = TestDatabase::create(QStringLiteral("mariadb"), TestDatabase::Content::Unopened);
        QVERIFY2(server->isReady(), qPrintable(server->errorText()));
        DBInfos infos = server->infos();
        QTemporaryDir folder;
        const QString link = folder.filePath(QStringLiteral("fair.kvl"));
        {
            // The inner block ends the life of the creating campaign. What is read after it comes
            // from the link file and the server, not from objects still in memory.
            bool ok = false;
            std::unique_ptr<Campaign> created(Campaign::newCampaign_MySQLDB(
                QStringLiteral("Fair"), link, &infos, TestDatabase::schemaScript(StorageFormat::MySQLDatabase), &ok));
            QVERIFY(ok);
            QCOMPARE(created->getLastFileError(), FileErrorCode::NoError);
            QCOMPARE(created->getPathCampaign(), link);
            QVERIFY(created->addCustomerCat(QStringLiteral("Regulars")));
        }
        QFile file(link);
        // The mask keeps only the group and other bits, and none of them may be set. A file with
        // mode 0600 leaves nothing and passes; with 0640 the ReadGroup bit would remain and the
        // comparison would fail.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        DBInfos read;
        QCOMPARE(FileAccess::loadDBFile(link, read), 0);
        QCOMPARE(read.getDatabase(), infos.getDatabase());
        QVERIFY(read.getPassword().isEmpty());

        // Without a password on the server the test would show nothing: the link file could not
        // leave one out, and a wrong one might not be refused.
        QVERIFY(!infos.getPassword().isEmpty());
        // A constructor cannot return an error, so a refused opening still yields a Campaign
        // object, and the reason has to be asked for with getLastFileError(). Code that opens a
        // campaign must make that check before using it.
        const std::unique_ptr<Campaign> refused(new Campaign(link, QStringLiteral("wrong")));
        QCOMPARE(refused->getLastFileError(), FileErrorCode::DatabaseNotAccessible);
        std::unique_ptr<Campaign> opened(new Campaign(link, infos.getPassword()));
        QCOMPARE(opened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(opened->getStorageFormat(), StorageFormat::MySQLDatabase);
        QCOMPARE(opened->getCampaignName(), QStringLiteral("Fair"));
        // The category added by the first campaign is found again, which shows that the link leads
        // to the same database and not to a new one.
        QCOMPARE(opened->getNumberOfCustomerCats(), 1u);
        QCOMPARE(opened->getPathCampaign(), link);
        // Saving rewrites the link file, still without the password.
        QVERIFY(opened->saveData());
        QCOMPARE(FileAccess::loadDBFile(link, read), 0);
        QVERIFY(read.getPassword().isEmpty());
    }

    // Every engine is combined with every setting, so two engines and the 17 settings would give
    // 34 rows. The engine column is added first because newRow() fills it first; the value
    // streamed in afterwards lands in the setting column.
    void settingsSurviveReopening_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("setting");
        for (const QString &engine : TestDatabase::engines()) {
            for (const char *setting : {"name", "report style", "creation date", "login log",
                                        "organization", "custom ids", "permissions", "barcode types",
                                        "point-of-sale layout", "currency", "start id", "web state",
                                        "vendor login", "changes when delivered", "name changes",
                                        "id changes", "selling products"})
                TestDatabase::newRow(engine, setting) << QString::fromLatin1(setting);
        }
    }
    void settingsSurviveReopening()
    {
        QFETCH(QString, engine);
        QFETCH(QString, setting);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        Campaign *campaign = database.campaign.get();
        // A failed write is reported by signal, so the spy has to be connected before the first
        // change. Its count must still be 0 when the setting has been made.
        QSignalSpy failures(campaign, &Campaign::databaseWriteFailed);

        // These objects are built for every row, though a row uses at most a few of them. Some of
        // the checks below capture them by reference and run again after the reopening, so they
        // must live until the end of the function and not inside a branch.
        Organization organization;
        organization.setName(QStringLiteral("Scouts"));
        organization.setWebSite(QStringLiteral("https://scouts.example"));
        organization.setLocation(KelvorTest::location({"1 Main St", "Springfield"}));
        CustomIDs customIds;
        customIds.setCustomID(QStringLiteral("CU-"), ObjectType::Customer);
        customIds.setCustomID(QStringLiteral("TP-"), ObjectType::TimePeriod);
        Permissions permissions;
        permissions.setPermission(true, PermissionType::ManageTaxes);
        permissions.setPermission(true, PermissionType::AllowPriceOverride);
        BarcodeTypes codes;
        codes.setCodeType(intToCodeType(3), ObjectType::Product);
        POSLayout layout(4, 5, QStringLiteral("Till"));
        layout.addCategory(QStringLiteral("Drinks"), QColor(Qt::red));
        const Currency currency(9, QStringLiteral("Euro"), QStringLiteral("EUR"), QStringLiteral("€"),
                                Currency::SignAfter, QStringLiteral("common"));

        // Name, creation date, login log and web state are set on the data container itself in the
        // branches below, while the other settings go through the campaign.
        AbstractDataContainer *container = CampaignTestAccess::container(*campaign);
        QVERIFY(container);

        using Check = std::function<bool(const Campaign *)>;
        // Each branch makes one change and stores the question that proves it. The campaign is a
        // parameter, not a capture, because the same check is asked of two objects: the one that
        // was changed and the one read back.
        Check check;
        if (setting == QLatin1String("name")) {
            // Both kinds of quotation mark are in the name, since either could end a text early in
            // a statement put together from strings.
            container->setCampaignName(QStringLiteral("O'Hara \"quoted\""));
            check = [](const Campaign *c) { return c->getCampaignName() == QStringLiteral("O'Hara \"quoted\""); };
        } else if (setting == QLatin1String("report style")) {
            campaign->setReportStyle(QStringLiteral("blue"));
            check = [](const Campaign *c) { return c->getReportStyle() == QStringLiteral("blue"); };
        } else if (setting == QLatin1String("creation date")) {
            container->setCreationDate(QDate(2001, 2, 3));
            check = [](const Campaign *c) { return c->getCreationDate() == QDate(2001, 2, 3); };
        } else if (setting == QLatin1String("login log")) {
            container->addLoginLog(QStringLiteral("first"));
            // Two entries are added so that their order is checked too: a log that came back as
            // second, first would not equal the expected list.
            container->addLoginLog(QStringLiteral("second"));
            check = [](const Campaign *c) {
                return c->getLoginLogs() == QStringList{QStringLiteral("first"), QStringLiteral("second")};
            };
        } else if (setting == QLatin1String("organization")) {
            campaign->setOrganization(&organization);
            check = [&](const Campaign *c) {
                return c->getOrganization()->getName() == organization.getName()
                    && c->getOrganization()->getWebSite() == organization.getWebSite()
                    && c->getOrganization()->getLocation().getAddress() == QStringLiteral("1 Main St")
                    && c->getOrganization()->getLocation().getCity() == QStringLiteral("Springfield");
            };
        } else if (setting == QLatin1String("custom ids")) {
            campaign->setCustomIDs(&customIds);
            check = [&](const Campaign *c) {
                return c->getCustomIDs()->getPrefix(ObjectType::Customer) == QStringLiteral("CU-")
                    && c->getCustomIDs()->getPrefix(ObjectType::TimePeriod) == QStringLiteral("TP-");
            };
        } else if (setting == QLatin1String("permissions")) {
            campaign->setPermissions(&permissions);
            check = [&](const Campaign *c) { return *c->getPermissions() == permissions; };
        } else if (setting == QLatin1String("barcode types")) {
            QVERIFY(campaign->setCodeType(intToCodeType(3), ObjectType::Product));
            check = [](const Campaign *c) {
                return c->getCodeTypes()->getCodeType(ObjectType::Product) == intToCodeType(3);
            };
        } else if (setting == QLatin1String("point-of-sale layout")) {
            campaign->setPOSLayout(&layout);
            check = [&](const Campaign *c) { return *c->getPOSLayout() == layout; };
        } else if (setting == QLatin1String("currency")) {
            campaign->setCurrency(&currency);
            check = [](const Campaign *c) {
                return c->getCurrency()->getISOCode() == QStringLiteral("EUR")
                    && c->getCurrency()->getName() == QStringLiteral("Euro");
            };
        } else if (setting == QLatin1String("start id")) {
            campaign->setStartID(500, ObjectType::Donation);
            check = [](const Campaign *c) { return c->getStartID(ObjectType::Donation) == 500u; };
        } else if (setting == QLatin1String("web state")) {
            container->setPXNState(true);
            check = [](const Campaign *c) { return c->isPXNEnabled(); };
        } else if (setting == QLatin1String("vendor login")) {
            campaign->setAllowVendorLogin(true);
            check = [](const Campaign *c) { return c->allowVendorLogin(); };
        } else if (setting == QLatin1String("changes when delivered")) {
            campaign->setAllowModifIfDelivered(true);
            check = [](const Campaign *c) { return c->allowModifIfDelivered(); };
        } else if (setting == QLatin1String("name changes")) {
            campaign->setAllowNameModification(true);
            check = [](const Campaign *c) { return c->allowNameModification(); };
        } else if (setting == QLatin1String("id changes")) {
            campaign->setAllowIDModification(true);
            check = [](const Campaign *c) { return c->allowIDModification(); };
        } else {
            // This branch takes any setting text that has none of its own. A new row in the data
            // function therefore needs a new branch here, or it would pass by testing the selling
            // of products again.
            campaign->setAllowSellingProducts(true);
            check = [](const Campaign *c) { return c->allowSellingProducts(); };
        }
        // The check runs first on the campaign in memory. If it fails here the setter is at fault;
        // if it fails only on the reopened campaign, the writing or the reading is.
        QVERIFY(check(campaign));
        QCOMPARE(failures.count(), 0);
        Campaign *reopened = database.reopen();
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QVERIFY(check(reopened));
    }

    // The new value stays in memory; the failure reaches the program with the driver's text.
    void failedSettingWriteIsSignalled_data() { TestDatabase::addEngineRows(); }
    void failedSettingWriteIsSignalled()
    {
        QFETCH(QString, engine);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        // The engines have different syntax for refusing an update, hence two texts. Both carry
        // the word "refused", which is looked for in the signal below and so proves that the
        // driver's own message is passed on.
        const QString trigger = engine == QLatin1String("sqlite")
            ? QStringLiteral("CREATE TRIGGER RefuseCampaign BEFORE UPDATE ON TCampaign BEGIN SELECT RAISE(ABORT, 'refused'); END")
            : QStringLiteral("CREATE TRIGGER RefuseCampaign BEFORE UPDATE ON TCampaign FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
        QVERIFY(database.execute(trigger));
        QSignalSpy failures(database.campaign.get(), &Campaign::databaseWriteFailed);
        database.campaign->setReportStyle(QStringLiteral("green"));
        QCOMPARE(failures.count(), 1);
        // The first index picks the signal and the second its argument: argument 0 names the
        // setting that could not be written, argument 1 is the error text.
        QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("report style"));
        QVERIFY2(failures.at(0).at(1).toString().contains(QStringLiteral("refused")),
                 qPrintable(failures.at(0).at(1).toString()));
        QCOMPARE(database.campaign->getReportStyle(), QStringLiteral("green"));
    }

    // The name goes into the campaign row only: no shell, no path.
    void namesAreHarmless_data()
    {
        // Each name would do something visible if it were used for more than a value: the quotes
        // would end an SQL text, the second would create a file named pwned when run by a shell,
        // and the third would climb two folders when joined to a path.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("name");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "quotes") << QStringLiteral("O'Brien \"the\" `best`");
            TestDatabase::newRow(engine, "command substitution") << QStringLiteral("$(touch pwned) ; rm -rf x");
            TestDatabase::newRow(engine, "parent folder") << QStringLiteral("../../escaped");
        }
    }
    void namesAreHarmless()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        DatabaseCampaign database(engine, name);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        QCOMPARE(database.campaign->getCampaignName(), name);
        QCOMPARE(database.reopen()->getCampaignName(), name);
        // On SQLite the folder must hold exactly one entry, 0.db. The file is named by number, so
        // the campaign's name appears nowhere in the folder.
        if (engine == QLatin1String("sqlite"))
            QCOMPARE(QDir(database.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("0.db")});
        QVERIFY(!QFile::exists(QStringLiteral("pwned")));
    }

    // Nothing is left out quietly: rows that cannot be read fail the opening, and the
    // database's text names what could not be read and why.
    void unreadableRowsFailTheOpening_data()
    {
        // Each row holds one SQL statement, which has to be valid on every engine because it runs
        // unchanged, and the texts that must all appear in the error. Dropping Amount, for
        // instance, has to name both the order, "Order2 100", and the column.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("named");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "a customer's address row gone")
                << QStringLiteral("DELETE FROM TLocation WHERE ID=(SELECT IDLocation FROM TCustomer WHERE ID=101)")
                << QStringList{QStringLiteral("Customer 101")};
            TestDatabase::newRow(engine, "second-series lines missing a column")
                << QStringLiteral("ALTER TABLE TOrder2Item DROP COLUMN Amount")
                << QStringList{QStringLiteral("Order2 100"), QStringLiteral("Amount")};
            TestDatabase::newRow(engine, "a list whose table is gone")
                << QStringLiteral("DROP TABLE TDonation") << QStringList{QStringLiteral("Donation"), QStringLiteral("TDonation")};
            TestDatabase::newRow(engine, "the currency row gone")
                << QStringLiteral("DELETE FROM TCurrency") << QStringList{QStringLiteral("currency")};
            TestDatabase::newRow(engine, "point-of-sale pages cut short")
                << QStringLiteral("UPDATE TPOSLayout SET Categories=X'00000005'")
                << QStringList{QStringLiteral("point-of-sale layout")};
            TestDatabase::newRow(engine, "a closed period's record cut short")
                << QStringLiteral("UPDATE TTimePeriod SET Data=X'0000'") << QStringList{QStringLiteral("Closed period 0")};
        }
    }
    void unreadableRowsFailTheOpening()
    {
        QFETCH(QString, engine);
        QFETCH(QString, damage);
        QFETCH(QStringList, named);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        KelvorTest::OrderShop shop(std::move(database.campaign));
        QVERIFY(stockShop(shop));
        // The second-series order needs a saved line: the row that drops a column from TOrder2Item
        // can only fail on an order that has lines to read.
        Order2 *second = shop.campaign->addOrder2();
        QVERIFY(second);
        second->addItem(shop.tea, 1);
        QVERIFY(second->save());
        QString error;
        // Only the damage to TTimePeriod needs a closed period, so the others go without one. The
        // list is typed as AbstractOrder pointers because an Order and an Order2 have no common
        // type that the compiler would deduce for the loop.
        if (damage.contains(QLatin1String("TTimePeriod"))) {
            // Only delivered orders go into a closed period.
            for (AbstractOrder *order : std::initializer_list<AbstractOrder *>{shop.campaign->getOrder(0), second}) {
                order->setStatus(DeliveryStatus::Delivered);
                QVERIFY(order->save());
            }
            QVERIFY2(shop.campaign->closeCurrentPeriod(QStringLiteral("Winter"), error), qPrintable(error));
        }
        database.campaign = std::move(shop.campaign);
        // The untouched database must open first. Only then can the failure after the damage be
        // put down to the damage and not to the way the campaign was filled.
        QCOMPARE(database.reopen()->getLastFileError(), FileErrorCode::NoError);
        QVERIFY2(database.execute(damage), qPrintable(database.campaign->getLastDBError()));

        Campaign *reopened = database.reopen();
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::DatabaseNotAccessible);
        for (const QString &name : named)
            QVERIFY2(reopened->getLastDBError().contains(name), qPrintable(reopened->getLastDBError()));
    }

    void garbageInPlaceOfADatabaseGives600()
    {
        QTemporaryDir folder;
        // The path has to be set before the campaign is opened, since openCampaign_LocalDB()
        // receives only a number. Number 0 then means the file 0.db in this folder.
        LocalDBManager::getInstance()->setPath(folder.path());
        QFile file(folder.filePath(QStringLiteral("0.db")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An SQLite file starts with a fixed header, which 4096 times the letter x does not
        // contain. SQLite notices this when it first reads the file, not when it opens the
        // connection, and reports that it is not a database.
        file.write(QByteArray(4096, 'x'));
        file.close();
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_LocalDB(0, QStringLiteral("Junk")));
        QCOMPARE(campaign->getLastFileError(), FileErrorCode::DatabaseNotAccessible);
        QVERIFY2(campaign->getLastDBError().contains(QStringLiteral("not a database")),
                 qPrintable(campaign->getLastDBError()));

        // No file for number 5 was written. A missing database must give a different error from an
        // unreadable one, so that the program can tell the two cases apart.
        std::unique_ptr<Campaign> missing(Campaign::openCampaign_LocalDB(5, QStringLiteral("None")));
        QCOMPARE(missing->getLastFileError(), FileErrorCode::DatabaseDoesNotExist);
    }

    void olderSchemasAreUpgraded_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("kind");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "schema 2") << QStringLiteral("2");
            TestDatabase::newRow(engine, "schema 1") << QStringLiteral("1");
            TestDatabase::newRow(engine, "no version column") << QStringLiteral("0");
            TestDatabase::newRow(engine, "version column holding 0") << QStringLiteral("zero");
            TestDatabase::newRow(engine, "half upgraded") << QStringLiteral("half");
        }
    }
    void olderSchemasAreUpgraded()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        const bool sqlite = engine == QLatin1String("sqlite");
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        KelvorTest::OrderShop shop(std::move(database.campaign));
        QVERIFY(stockShop(shop));
        // A second-series order whose lines stand in no id order of their PLUs.
        Order2 *second = shop.campaign->addOrder2(QStringLiteral("kept apart"));
        QVERIFY(second);
        // The lines are tea, coffee, tea, that is PLU 101, 100, 101 with quantities 3, 1, 2.
        // Sorted by PLU they would read 100, 101, 101, so the checks after the upgrade would
        // notice if the new ID column were numbered in any order but that of the rows.
        second->addItem(shop.tea, 3);
        second->addItem(shop.coffee, 1);
        second->addItem(shop.tea, 2);
        QVERIFY(second->save());
        Discount *discount = shop.campaign->addDiscount(QStringLiteral("Staff"), DiscountApplicationType::WholeOrder);
        QVERIFY(discount);
        discount->setPassword(QStringLiteral("open sesame"));
        QVERIFY(discount->save());
        database.campaign = std::move(shop.campaign);

        if (kind == QLatin1String("0")) {
            QVERIFY2(downgradeToVersion0(database, sqlite), qPrintable(database.campaign->getLastDBError()));
        } else if (kind == QLatin1String("2")) {
            QVERIFY2(database.downgradeToVersion2(), qPrintable(database.campaign->getLastDBError()));
        } else {
            // The kinds "1", "zero" and "half" all start from version 1. "zero" then changes only
            // the number. "half" adds one column while the number stays at 1, like an upgrade that
            // was interrupted, so the upgrade must accept a column that is already there.
            QVERIFY2(downgradeToVersion1(database, sqlite), qPrintable(database.campaign->getLastDBError()));
            if (kind == QLatin1String("zero"))
                QVERIFY(database.execute(QStringLiteral("UPDATE TCampaign SET DBVersion=0")));
            if (kind == QLatin1String("half"))
                QVERIFY(database.execute(QStringLiteral("ALTER TABLE TSupplier ADD ContactName TEXT NULL")));
        }

        // The reopening is what runs the upgrade; everything after it looks at the result, partly
        // through the campaign and partly by query.
        Campaign *reopened = database.reopen();
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(database.scalar(QStringLiteral("SELECT DBVersion FROM TCampaign")).toInt(),
                 CampaignDatabase::SCHEMA_VERSION);
        QCOMPARE(reopened->getNumberOfPLUs(), 2u);
        QCOMPARE(reopened->getPLU(100, TypeID::ById)->getNumberOfItems(), 1u);
        const Order *read = reopened->getOrder(100, TypeID::ById);
        QVERIFY(read);
        QCOMPARE(read->getNumberOfItems(), 2u);
        QCOMPARE(read->itemAt(0)->getQuantity().toDouble(), 2.0);
        QCOMPARE(reopened->getNumberOfOrders2(), 1u);
        const Order2 *secondRead = reopened->getOrder2(0);
        QCOMPARE(secondRead->getNumberOfItems(), 3u);
        QCOMPARE(secondRead->itemAt(0)->getPLUId(), 101u);
        QCOMPARE(secondRead->itemAt(1)->getPLUId(), 100u);
        QCOMPARE(secondRead->itemAt(2)->getQuantity().toDouble(), 2.0);
        // The tax rates of a line sit in a table that lost its ID column too. The coffee line must
        // still have both of its rates and not those of a neighbouring line.
        QCOMPARE(secondRead->itemAt(1)->getTaxRates().size(), 2);
        // downgradeToVersion1() put the password back in clear, so for those kinds the hash found
        // here was made by the upgrade. It must equal the hash of the text set at the start.
        QCOMPARE(database.scalar(QStringLiteral("SELECT Password FROM TDiscount")).toString(),
                 hashMD5(QStringLiteral("open sesame")));
        QVERIFY(reopened->getDatabase()->connection().record(QStringLiteral("TDiscountTrigger")).contains(QStringLiteral("Quantity")));
        QCOMPARE(reopened->getNumberOfDiscounts(), 1u);
        // The campaign's revision is there, and a change moves it on.
        QCOMPARE(database.scalar(QStringLiteral("SELECT Revision FROM TCampaign")).toInt(), 0);
        // The upgrade leaves the revision at 0, as the query above shows. Adding one customer is
        // one change and brings it to 1.
        QVERIFY(reopened->addCustomer(QStringLiteral("Upgraded"), QStringLiteral("Una"), 1));
        QCOMPARE(database.scalar(QStringLiteral("SELECT Revision FROM TCampaign")).toInt(), 1);

        // The lines keep their order and new ones follow them; on SQLite a product that a
        // line names cannot be deleted.
        QVERIFY(database.execute(QStringLiteral("INSERT INTO TOrderItem(IDOrder, IDProduct, Quantity) VALUES(100, 101, 5)")));
        // The insert above gives no ID, so the table must number the line by itself and higher
        // than the lines already there. Sorted by falling ID, the new line comes first, with its
        // quantity of 5.
        QCOMPARE(database.scalar(QStringLiteral("SELECT Quantity FROM TOrderItem ORDER BY ID DESC")).toDouble(), 5.0);
        // The line just inserted names product 101, so the delete has to fail. The copies made by
        // CREATE TABLE AS SELECT carried no foreign keys, so this shows that the protection is in
        // force after the tables were rebuilt.
        if (sqlite)
            QVERIFY(!database.execute(QStringLiteral("DELETE FROM TProduct WHERE ID=101")));

        // A second opening finds nothing left to do.
        QCOMPARE(database.reopen()->getLastFileError(), FileErrorCode::NoError);
    }

    void newerSchemaLoadsUntouched_data() { TestDatabase::addEngineRows(); }
    void newerSchemaLoadsUntouched()
    {
        QFETCH(QString, engine);
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        // The number must stay above CampaignDatabase::SCHEMA_VERSION, or the test no longer
        // describes a newer schema. Raise it here when the schema gets that far.
        QVERIFY(database.execute(QStringLiteral("UPDATE TCampaign SET DBVersion=7")));
        QVERIFY(database.execute(QStringLiteral("ALTER TABLE TCustomer ADD Future TEXT NULL")));
        // This column serves as a marker. The upgrade would add it to a database that lacks it, so
        // its absence after the reopening shows that no upgrade step ran, and the unchanged 7
        // shows that the version was not written back either.
        QVERIFY(database.execute(QStringLiteral("ALTER TABLE TSupplier DROP COLUMN ContactName")));
        Campaign *reopened = database.reopen();
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(database.scalar(QStringLiteral("SELECT DBVersion FROM TCampaign")).toInt(), 7);
        QVERIFY(!reopened->getDatabase()->connection().record(QStringLiteral("TSupplier")).contains(QStringLiteral("ContactName")));
    }
};

KELVOR_TEST(TestDatabaseCampaign, mariadb)

} // namespace DatabaseCampaignTests
#include "tst_databasecampaign.moc"
