#include "gui/exchange/importdriver.h"

#include "support/campaignserver.h"
#include "support/databasecampaign.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/metatypes.h"
#include "support/personcategories.h"
#include "support/reopenablecampaign.h"
#include "support/testregistry.h"

#include "exchange/frmexportobjects.h"

#include "foundation/frmlookup.h"

#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "people/customer.h"
#include "people/donator.h"
#include "people/user.h"
#include "people/vendor.h"
#include "network/networkcampaignclient.h"
#include "storage/campaigndatabase.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringEncoder>

namespace ImportCreationTests {

using namespace KELVOR;
using KelvorTest::ImportDriver;
using C = ImportColumn;

} // namespace ImportCreationTests
Q_DECLARE_METATYPE(QList<ImportColumn>)
namespace ImportCreationTests {

namespace {

/** A file campaign with the customer and vendor categories "MEM" (id 1) and Alice (C-1,
 *  login "alice"). */
std::unique_ptr<Campaign> smallCampaign()
{
    std::unique_ptr<Campaign> campaign = KelvorTest::peopleCampaign();
    campaign->getCustomerCat(1, TypeID::ById)->setSpecificID(QStringLiteral("MEM"));
    campaign->getVendorCat(1, TypeID::ById)->setSpecificID(QStringLiteral("MEM"));
    Customer *alice = campaign->addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), 1);
    alice->setSpecificID(QStringLiteral("C-1"));
    LoginInfos login;
    login.setLogin(QStringLiteral("alice"));
    alice->setLoginInfos(login);
    return campaign;
}

QStringList messagesOf(const KelvorTest::ScriptedPrompt &p_prompt)
{
    QStringList texts;
    for (const auto &asked : p_prompt.asked)
        texts << asked.text;
    return texts;
}

} // namespace

class TestImportCreation : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void refusalsCreateNothing_data();
    void refusalsCreateNothing();
    void permissionRefusalCreatesNothing();
    void cancelledCategoryLookupCreatesNothing();
    void rowsBecomeObjectsAnnouncedOnce();
    void everyLineOfALongFileIsCreated();
    void importedLoginsNeedAPassword();
    void aRefusedAddStopsTheImport();
    void aRefusedRowImportsNothing_data();
    void aRefusedRowImportsNothing();
    void exportedCustomersImportIntoAFreshCampaign_data();
    void exportedCustomersImportIntoAFreshCampaign();
    void importingAgainAfterACorrectionCreatesEachRowOnce_data();
    void importingAgainAfterACorrectionCreatesEachRowOnce();
    void aWindowsSpreadsheetFileStoresItsNamesWhole_data();
    void aWindowsSpreadsheetFileStoresItsNamesWhole();
    void aFileImportsThePeopleItsColumnsName_data();
    void aFileImportsThePeopleItsColumnsName();
    void aServedImportNamesTheRowWhoseValueAnotherTook_data();
    void aServedImportNamesTheRowWhoseValueAnotherTook();
};

void TestImportCreation::refusalsCreateNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<ImportColumn>>("columns");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("messages");
    const QList<ImportColumn> standard{C::Code, C::Name, C::FirstName};
    const QList<ImportColumn> full{C::Code, C::Name, C::FirstName, C::Sex, C::CategoryCode, C::Username};
    QTest::newRow("two None columns pass, two Phone columns do not, named by their place")
        << 0 << QList<ImportColumn>{C::Code, C::Name, C::FirstName, C::Phone, C::None, C::Phone, C::None}
        << QList<QStringList>{{"C-9", "A", "B"}}
        << QStringList{"Error : There are 2 columns of type Phone: column 4, column 6, counted from the left. Keep "
                       "that type in one of them and choose another at the top of the others."};
    QTest::newRow("no Name column, before any row")
        << 0 << QList<ImportColumn>{C::Code, C::Phone, C::FirstName} << QList<QStringList>{{"", "", ""}, {" "}}
        << QStringList{"Error : Missing column Name or First Name."};
    QTest::newRow("donators take no code")
        << 2 << standard << QList<QStringList>{{"1", "A", "B"}}
        << QStringList{"Error : The code cannot be specified when importing donators."};
    QTest::newRow("donators take no category")
        << 2 << QList<ImportColumn>{C::Name, C::FirstName, C::CategoryCode} << QList<QStringList>{}
        << QStringList{"Error : The category cannot be specified when importing donators."};
    QTest::newRow("donators take no username")
        << 2 << QList<ImportColumn>{C::Name, C::FirstName, C::Username} << QList<QStringList>{}
        << QStringList{"Error : The username cannot be specified when importing donators."};
    QTest::newRow("text in a None column makes a data row")
        << 0 << QList<ImportColumn>{C::Name, C::FirstName, C::None} << QList<QStringList>{{"", "", "x"}}
        << QStringList{"Error : Empty name at row 1.", "Error : Empty first name at row 1."};
    QTest::newRow("one message per failing cell, then the import stops")
        << 0 << standard << QList<QStringList>{{"C-8", "", ""}, {"", "", ""}, {"", "Z"}}
        << QStringList{"Error : Empty name at row 1.", "Error : Empty first name at row 1."};
    QTest::newRow("rows after a good one are checked")
        << 0 << standard << QList<QStringList>{{"C-8", "A", "B"}, {"", "C", "D"}}
        << QStringList{"Error : No Code specified at row 2."};
    QTest::newRow("a code the campaign has")
        << 0 << standard << QList<QStringList>{{"C-1", "A", "B"}}
        << QStringList{"Error : Code 'C-1'' already exists (row 1)."};
    QTest::newRow("a code given twice names the second row")
        << 1 << standard << QList<QStringList>{{"V-1", "A", "B"}, {"V-1", "C", "D"}}
        << QStringList{"Error : Code 'V-1'' already exists (row 2)."};
    QTest::newRow("an unknown sex lists the words")
        << 0 << full << QList<QStringList>{{"C-8", "A", "B", "Mr", "MEM", "ab"}}
        << QStringList{"Error : 'Mr' is not recognisez as a valid Sex (row 1). Valid strings are :\n\n"
                       "Male, Man, Men, M, Boy\nFemale, Woman, Women, F, Girl"};
    QTest::newRow("no sex") << 0 << full << QList<QStringList>{{"C-8", "A", "B", "", "MEM", "ab"}}
                            << QStringList{"Error : No Sex specified at row 1."};
    QTest::newRow("an unknown category")
        << 1 << full << QList<QStringList>{{"V-8", "A", "B", "girl", "NOPE", "ab"}}
        << QStringList{"Error :  Category 'NOPE' does not exists (row 1)."};
    QTest::newRow("no category code") << 0 << full << QList<QStringList>{{"C-8", "A", "B", "m", "", "ab"}}
                                      << QStringList{"Error : No Category Code specified at row 1."};
    QTest::newRow("a login name the campaign has")
        << 1 << full << QList<QStringList>{{"V-8", "A", "B", "MALE", "MEM", "alice"}}
        << QStringList{"Error : Username 'alice' already exists (row 1)."};
    QTest::newRow("a login name given twice names the second row")
        << 0 << full << QList<QStringList>{{"C-8", "A", "B", "m", "MEM", "ab"}, {"C-9", "A", "B", "f", "MEM", "ab"}}
        << QStringList{"Error : Username 'ab' already exists (row 2)."};
    QTest::newRow("no username") << 0 << full << QList<QStringList>{{"C-8", "A", "B", "m", "MEM", ""}}
                                 << QStringList{"Error : No Username specified at row 1."};
    QTest::newRow("no data row") << 0 << standard << QList<QStringList>{}
                                 << QStringList{"Error : There is no data to import."};
}

void TestImportCreation::refusalsCreateNothing()
{
    QFETCH(int, type);
    QFETCH(QList<ImportColumn>, columns);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, messages);
    std::unique_ptr<Campaign> campaign = smallCampaign();
    frmBatchImport dialog(campaign.get());
    QVERIFY(gui().show(dialog));
    ImportDriver grid(dialog);
    grid.setType(type);
    grid.setColumns(columns);
    for (int row = 0; row < rows.size(); ++row)
        grid.setRow(row + 1, rows.at(row));
    QSignalSpy added(campaign.get(), &Campaign::objectAdded);
    grid.ok();
    QCOMPARE(messagesOf(gui().prompt()), messages);
    QCOMPARE(gui().prompt().titles().value(0), QStringLiteral("Import Objects"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(campaign->getNumberOfCustomers(), 1u);
    QCOMPARE(campaign->getNumberOfVendors(), 0u);
    QCOMPARE(campaign->getNumberOfDonators(), 0u);
    QCOMPARE(added.size(), 0);
    QCOMPARE(grid.cell(1, 0), rows.value(0).value(0));
}

void TestImportCreation::permissionRefusalCreatesNothing()
{
    std::unique_ptr<Campaign> campaign = smallCampaign();
    LoginInfos login;
    login.setLogin(QStringLiteral("ursula"));
    login.setPassword(QStringLiteral("pw"));
    // A user without the right to manage donators.
    User *ursula = campaign->addUser(QStringLiteral("Ursin"), QStringLiteral("Ursula"), login, TypeUser::User);
    QVERIFY(ursula && campaign->loginUser(ursula, QStringLiteral("pw")));
    frmBatchImport dialog(campaign.get());
    QVERIFY(gui().show(dialog));
    ImportDriver grid(dialog);
    grid.setType(2);
    grid.setColumns({C::Name, C::FirstName});
    grid.setRow(1, {"Dahl", "Dora"});
    grid.ok();
    QCOMPARE(gui().prompt().titles(), QStringList{"Permissions"});
    QCOMPARE(campaign->getNumberOfDonators(), 0u);
    QVERIFY(dialog.isVisible());
}

void TestImportCreation::cancelledCategoryLookupCreatesNothing()
{
    std::unique_ptr<Campaign> campaign = smallCampaign();
    frmBatchImport dialog(campaign.get());
    QVERIFY(gui().show(dialog));
    ImportDriver grid(dialog);
    grid.setRow(1, {"C-5", "Jones", "Bob"});
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) { p_lookup.reject(); });
    grid.ok();
    QCOMPARE(gui().prompt().dialogs(), QStringList{"frmLookup"});
    QVERIFY(gui().prompt().asked.isEmpty());
    QCOMPARE(campaign->getNumberOfCustomers(), 1u);
    QVERIFY(dialog.isVisible());
}

void TestImportCreation::rowsBecomeObjectsAnnouncedOnce()
{
    std::unique_ptr<Campaign> campaign = smallCampaign();
    frmBatchImport dialog(campaign.get());
    QVERIFY(gui().show(dialog));
    ImportDriver grid(dialog);
    grid.setType(1);
    grid.setColumns({C::Phone, C::Name, C::FirstName, C::Sex, C::Email, C::Code});
    grid.setRow(1, {"555-1", "Vance", "Victor", "boy", "v@x.org", "V-1"});
    grid.setRow(3, {"", "Wu", "Wendy", "WOMEN", "", "V-2"});
    QString chosen;
    gui().prompt().onDialog<frmLookup>([&](frmLookup &p_lookup) {
        chosen = p_lookup.windowTitle();
        p_lookup.accept();
    });
    QSignalSpy added(campaign.get(), &Campaign::objectAdded);
    grid.ok();
    QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(messagesOf(gui().prompt()).join('|')));
    QVERIFY(KelvorTest::DialogDriver(dialog).accepted());
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().first().value<ObjectType>(), ObjectType::Vendor);
    QCOMPARE(campaign->getNumberOfVendors(), 2u);
    const Vendor *victor = campaign->getVendor(0);
    QCOMPARE(victor->getFullName(), campaign->getVendor(0)->getFullName());
    QCOMPARE(victor->getName(), QStringLiteral("Vance"));
    QCOMPARE(victor->getSex(), Sex::Male);
    QCOMPARE(victor->getSpecificID(), QStringLiteral("V-1"));
    QCOMPARE(victor->getLocation()->getPhone(), QStringLiteral("555-1"));
    QCOMPARE(victor->getLocation()->getEmail(), QStringLiteral("v@x.org"));
    QCOMPARE(victor->getCategoryId(), 1u);
    const Vendor *wendy = campaign->getVendor(1);
    QCOMPARE(wendy->getSex(), Sex::Female);
    QVERIFY(wendy->getLocation()->getPhone().isEmpty());
}

void TestImportCreation::everyLineOfALongFileIsCreated()
{
    std::unique_ptr<Campaign> campaign = smallCampaign();
    frmBatchImport dialog(campaign.get());
    QVERIFY(gui().show(dialog));
    ImportDriver grid(dialog);
    const int lines = grid.grid()->rowCount() + 1;
    QByteArray content;
    for (int line = 1; line <= lines; ++line)
        content += QStringLiteral("Name %1,First %1\n").arg(line).toUtf8();
    const QString path = gui().path(QStringLiteral("donators.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    dialog.importFromCSV();
    grid.setType(2);
    grid.setColumns({C::Name, C::FirstName});
    grid.ok();
    QCOMPARE(gui().prompt().asked.size(), 2);
    QCOMPARE(campaign->getNumberOfDonators(), unsigned(lines));
    QCOMPARE(campaign->getDonator(unsigned(lines) - 1)->getName(), QStringLiteral("Name %1").arg(lines));
    QCOMPARE(campaign->getDonator(0)->getSex(), Sex::Unknown);
}

void TestImportCreation::importedLoginsNeedAPassword()
{
    std::unique_ptr<Campaign> campaign = smallCampaign();
    campaign->setAllowVendorLogin(true);
    frmBatchImport dialog(campaign.get());
    QVERIFY(gui().show(dialog));
    ImportDriver grid(dialog);
    grid.setType(1);
    grid.setColumns({C::Username, C::Name, C::FirstName, C::CategoryCode});
    grid.setRow(1, {"vic", "Vance", "Victor", "MEM"});
    grid.ok();
    QCOMPARE(campaign->getNumberOfVendors(), 1u);
    Vendor *victor = campaign->getVendor(0);
    QCOMPARE(victor->getLoginInfos()->getLogin(), QStringLiteral("vic"));
    QVERIFY(victor->getLoginInfos()->getPassword().isEmpty());
    QVERIFY(!campaign->loginVendor(victor, QString()));
    QVERIFY(!campaign->loginVendor(victor, QStringLiteral("vic")));
}

void TestImportCreation::aRefusedAddStopsTheImport()
{
    KelvorTest::DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    // The database cannot take donators any more: the first add is refused.
    QVERIFY(database.execute(QStringLiteral("DROP TABLE TDonator")));
    frmBatchImport dialog(database.campaign.get());
    QVERIFY(gui().show(dialog));
    ImportDriver grid(dialog);
    grid.setType(2);
    grid.setColumns({C::Name, C::FirstName});
    grid.setRow(1, {"Dahl", "Dora"});
    grid.setRow(2, {"Dahl", "Dan"});
    QSignalSpy added(database.campaign.get(), &Campaign::objectAdded);
    grid.ok();
    // The row refused is named, and nothing of the import was kept.
    const QString told = messagesOf(gui().prompt()).value(0);
    QVERIFY2(told.startsWith(QStringLiteral("Row 1 (Dahl Dora) was not stored: ")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("\n\nStored: nothing.\nNot stored (2): Row 1 (Dahl Dora), Row 2 (Dahl Dan).")),
             qPrintable(told));
    QCOMPARE(database.campaign->getNumberOfDonators(), 0u);
    QCOMPARE(added.size(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(grid.cell(2, 1), QStringLiteral("Dan"));
}

void TestImportCreation::aRefusedRowImportsNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("refusal");
    // "no id": the donators' ids start at the last one, so the second row gets none; the
    // start id is set back before OK again. "database": the database refuses the first
    // name of the second row; it is corrected in the grid before OK again.
    for (const char *engine : {"file", "sqlite", "mariadb"})
        QTest::addRow("%s, no id left for the row", engine) << QString::fromLatin1(engine) << QStringLiteral("no id");
    for (const char *engine : {"sqlite", "mariadb"})
        QTest::addRow("%s, the database refuses the row", engine) << QString::fromLatin1(engine)
                                                                  << QStringLiteral("database");
}

void TestImportCreation::aRefusedRowImportsNothing()
{
    QFETCH(QString, engine);
    QFETCH(QString, refusal);
    KelvorTest::ReopenableCampaign made(engine);
    QVERIFY2(made.errorText().isEmpty(), qPrintable(made.errorText()));
    std::unique_ptr<Campaign> campaign = made.take();
    QVERIFY(campaign);
    if (refusal == QLatin1String("no id")) {
        campaign->setStartID(std::numeric_limits<quint32>::max(), ObjectType::Donator);
    } else {
        const QString trigger = campaign->getStorageFormat() == StorageFormat::LocalDatabase
                                    ? QStringLiteral("CREATE TRIGGER RefuseDan BEFORE INSERT ON TDonator WHEN NEW.FirstName = "
                                                     "'Dan' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                    : QStringLiteral("CREATE TRIGGER RefuseDan BEFORE INSERT ON TDonator FOR EACH ROW IF "
                                                     "NEW.FirstName = 'Dan' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT "
                                                     "= 'refused'; END IF");
        QVERIFY2(campaign->getDatabase()->executeQuery(trigger), qPrintable(campaign->getLastDBError()));
    }
    if (campaign->getStorageFormat() == StorageFormat::LocalFile)
        QVERIFY(campaign->saveData());
    const QStringList firstNames{"Dora", "Dan", "Dave"};
    {
        frmBatchImport dialog(campaign.get());
        QVERIFY(gui().show(dialog));
        ImportDriver grid(dialog);
        grid.setType(2);
        grid.setColumns({C::Name, C::FirstName});
        for (int row = 0; row < firstNames.size(); ++row)
            grid.setRow(row + 1, {QStringLiteral("Dahl"), firstNames.at(row)});
        QSignalSpy added(campaign.get(), &Campaign::objectAdded);
        grid.ok();
        const QStringList told = messagesOf(gui().prompt());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("Row 2 (Dahl Dan) was not stored: ")), qPrintable(told.first()));
        QVERIFY2(told.first().contains(QStringLiteral("\n\nStored: nothing.\nNot stored (3): Row 1 (Dahl Dora), Row 2 "
                                                      "(Dahl Dan), Row 3 (Dahl Dave).")),
                 qPrintable(told.first()));
        QVERIFY(dialog.isVisible());
        QCOMPARE(campaign->getNumberOfDonators(), 0u);
        QCOMPARE(added.size(), 0);
        QVERIFY(!campaign->isModified());

        if (refusal == QLatin1String("no id"))
            campaign->setStartID(1, ObjectType::Donator);
        else
            grid.setRow(2, {QStringLiteral("Dahl"), QStringLiteral("Daniel")});
        gui().prompt().asked.clear();
        grid.ok();
        QVERIFY2(KelvorTest::DialogDriver(dialog).accepted(), qPrintable(messagesOf(gui().prompt()).join('|')));
        QCOMPARE(added.size(), 1);
    }
    const QStringList imported{"Dora", refusal == QLatin1String("no id") ? "Dan" : "Daniel", "Dave"};
    const auto firstNamesOf = [](const Campaign &p_campaign) {
        QStringList names;
        for (unsigned int i = 0; i < p_campaign.getNumberOfDonators(); ++i)
            names << p_campaign.getDonator(i)->getFirstName();
        return names;
    };
    QCOMPARE(firstNamesOf(*campaign), imported);
    const std::unique_ptr<Campaign> reopened = made.reopen(std::move(campaign));
    QVERIFY(reopened);
    QCOMPARE(firstNamesOf(*reopened), imported);
}

void TestImportCreation::exportedCustomersImportIntoAFreshCampaign_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("separator");
    for (const QString &engine : KelvorTest::TestDatabase::engines()) {
        KelvorTest::TestDatabase::newRow(engine, "comma") << 0;
        KelvorTest::TestDatabase::newRow(engine, "semicolon") << 1;
    }
}

void TestImportCreation::exportedCustomersImportIntoAFreshCampaign()
{
    QFETCH(QString, engine);
    QFETCH(int, separator);
    // The source: two categories with codes, two customers with everything the file holds.
    std::unique_ptr<Campaign> source = KelvorTest::fileCampaign();
    CustomerCat *friends = source->addCustomerCat(QStringLiteral("Friends"));
    CustomerCat *staff = source->addCustomerCat(QStringLiteral("Staff"));
    friends->setSpecificID(QStringLiteral("FRIENDS"));
    staff->setSpecificID(QStringLiteral("STAFF"));
    const auto person = [&](const char *p_code, const char *p_name, const char *p_first, Sex p_sex,
                            const CustomerCat *p_category, const char *p_login) {
        Customer *customer = source->addCustomer(QString::fromUtf8(p_name), QString::fromUtf8(p_first), p_category);
        customer->setSpecificID(QString::fromUtf8(p_code));
        customer->setSex(p_sex);
        LoginInfos login;
        login.setLogin(QString::fromUtf8(p_login));
        customer->setLoginInfos(login);
    };
    person("C-1", "O\"Neil", "Ann \"Annie\"", Sex::Female, staff, "ann");
    person("C-2", "Smith, Jr", "John;Paul", Sex::Male, friends, "john");

    const QString path = gui().path(QStringLiteral("customers.csv"));
    {
        frmExportObjects exporter(source.get());
        QVERIFY(gui().show(exporter));
        KelvorTest::named<QComboBox>(&exporter, "m_separator")->setCurrentIndex(separator);
        gui().prompt().answer(path).answer(QMessageBox::Ok);
        KelvorTest::named<QPushButton>(&exporter, "m_browse")->click();
        KelvorTest::DialogDriver(exporter).ok();
        QVERIFY(KelvorTest::DialogDriver(exporter).accepted());
    }

    KelvorTest::DatabaseCampaign target(engine);
    QVERIFY2(target.isReady(), qPrintable(target.errorText()));
    for (const char *code : {"FRIENDS", "STAFF"}) {
        CustomerCat *category = target.campaign->addCustomerCat(QString::fromLatin1(code).toLower());
        QVERIFY(category);
        category->setSpecificID(QString::fromLatin1(code));
        QVERIFY(category->save());
    }
    {
        frmBatchImport dialog(target.campaign.get());
        QVERIFY(gui().show(dialog));
        ImportDriver grid(dialog);
        gui().prompt().answer(path).answer(QMessageBox::Ok);
        dialog.importFromCSV();
        grid.setColumns({C::Code, C::Name, C::FirstName, C::Sex, C::CategoryCode, C::Username});
        QSignalSpy added(target.campaign.get(), &Campaign::objectAdded);
        grid.ok();
        QVERIFY2(KelvorTest::DialogDriver(dialog).accepted(), qPrintable(messagesOf(gui().prompt()).join('|')));
        QCOMPARE(added.size(), 1);
    }

    Campaign *reopened = target.reopen();
    QVERIFY(reopened);
    QCOMPARE(reopened->getNumberOfCustomers(), 2u);
    for (unsigned int i = 0; i < 2; ++i) {
        const Customer *before = source->getCustomer(i);
        const Customer *after = reopened->getCustomer(i);
        QCOMPARE(after->getSpecificID(), before->getSpecificID());
        QCOMPARE(after->getName(), before->getName());
        QCOMPARE(after->getFirstName(), before->getFirstName());
        QCOMPARE(after->getSex(), before->getSex());
        QCOMPARE(after->getCategory()->getSpecificID(), before->getCategory()->getSpecificID());
        QCOMPARE(after->getLoginInfos()->getLogin(), before->getLoginInfos()->getLogin());
    }
}
void TestImportCreation::importingAgainAfterACorrectionCreatesEachRowOnce_data()
{
    KelvorTest::ReopenableCampaign::addEngineRows();
}

void TestImportCreation::importingAgainAfterACorrectionCreatesEachRowOnce()
{
    QFETCH(QString, engine);
    KelvorTest::ReopenableCampaign made(engine);
    QVERIFY2(made.errorText().isEmpty(), qPrintable(made.errorText()));
    std::unique_ptr<Campaign> campaign = made.take();
    QVERIFY(campaign);
    CustomerCat *members = campaign->addCustomerCat(QStringLiteral("Members"));
    QVERIFY(members);
    members->setSpecificID(QStringLiteral("MEM"));
    // Stored at once in a database; a file campaign keeps it until it is saved (the reopening
    // below shows both).
    members->save();
    // A file as a spreadsheet writes it: the column titles first, a category mistyped.
    const QString path = gui().path(QStringLiteral("people.csv"));
    const auto write = [&](const QByteArray &p_secondCategory) {
        QFile file(path);
        const QByteArray content = "Code;Name;First Name;Category Code\nP01;Smith;John;MEM\nP02;Jones;Ann;"
                                   + p_secondCategory + "\nP03;Brown;Bob;MEM\n";
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    const auto codesOf = [](const Campaign &p_campaign) {
        QStringList codes;
        for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i)
            codes << p_campaign.getCustomer(i)->getSpecificID();
        return codes;
    };
    {
        frmBatchImport dialog(campaign.get());
        QVERIFY(gui().show(dialog));
        ImportDriver grid(dialog);
        QVERIFY(write("MEN"));
        gui().prompt().answer(path).answer(QMessageBox::Ok);
        dialog.importFromCSV();
        gui().prompt().answer(QMessageBox::Ok);
        grid.ok();
        QVERIFY(dialog.isVisible());
        QCOMPARE(campaign->getNumberOfCustomers(), 0u);

        // The file corrected and read again in place of the first reading (asked first): the
        // grid holds it once, and OK takes it.
        QVERIFY(write("MEM"));
        gui().prompt().asked.clear();
        gui().prompt().answer(path).answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        dialog.importFromCSV();
        QCOMPARE(gui().prompt().asked.last().text, ImportDriver::told(3, true));
        QCOMPARE(grid.cell(4, 0), QString());
        gui().prompt().asked.clear();
        grid.ok();
        QVERIFY2(KelvorTest::DialogDriver(dialog).accepted(), qPrintable(messagesOf(gui().prompt()).join('|')));
    }
    const QStringList codes{"P01", "P02", "P03"};
    QCOMPARE(codesOf(*campaign), codes);
    const std::unique_ptr<Campaign> reopened = made.reopen(std::move(campaign));
    QVERIFY(reopened);
    QCOMPARE(codesOf(*reopened), codes);
    QCOMPARE(reopened->getCustomer(1)->getCategory()->getSpecificID(), QStringLiteral("MEM"));
}

void TestImportCreation::aWindowsSpreadsheetFileStoresItsNamesWhole_data()
{
    KelvorTest::ReopenableCampaign::addEngineRows();
}

void TestImportCreation::aWindowsSpreadsheetFileStoresItsNamesWhole()
{
    QFETCH(QString, engine);
    KelvorTest::ReopenableCampaign made(engine);
    QVERIFY2(made.errorText().isEmpty(), qPrintable(made.errorText()));
    std::unique_ptr<Campaign> campaign = made.take();
    QVERIFY(campaign);
    // Saved by a spreadsheet on Windows: Windows-1252, no byte-order mark, CR LF.
    const QString path = gui().path(QStringLiteral("donators.csv"));
    {
        QFile file(path);
        const QByteArray content("\"Name\";\"First Name\";\"Phone\"\r\n\"Dupr\xe9\";\"H\xe9l\xe8ne\";\"01\"\r\n"
                                 "\"Garc\xed" "a\";\"Jos\xe9\";\"02\"\r\n\"\x8cuvre\";\"Fran\xe7ois\";\"03\"\r\n");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    const QList<QStringList> people{{QStringLiteral("Dupr\u00e9"), QStringLiteral("H\u00e9l\u00e8ne")},
                                    {QStringLiteral("Garc\u00eda"), QStringLiteral("Jos\u00e9")},
                                    {QStringLiteral("\u0152uvre"), QStringLiteral("Fran\u00e7ois")}};
    {
        frmBatchImport dialog(campaign.get());
        QVERIFY(gui().show(dialog));
        ImportDriver grid(dialog);
        grid.setType(2);
        gui().prompt().answer(path).answer(QMessageBox::Ok);
        dialog.importFromCSV();
        // Told how it was read, with the rows, before anything is stored.
        const QString told = gui().prompt().asked.last().text;
        QVERIFY2(told.startsWith(QStringLiteral("Imported 3 rows.")) && told.contains(QStringLiteral("Windows-1252")),
                 qPrintable(told));
        for (int row = 0; row < people.size(); ++row)
            QCOMPARE((QStringList{grid.cell(row + 1, 0), grid.cell(row + 1, 1)}), people.at(row));
        grid.ok();
        QVERIFY2(KelvorTest::DialogDriver(dialog).accepted(), qPrintable(messagesOf(gui().prompt()).join('|')));
    }
    const std::unique_ptr<Campaign> reopened = made.reopen(std::move(campaign));
    QVERIFY(reopened);
    QList<QStringList> stored;
    for (unsigned int i = 0; i < reopened->getNumberOfDonators(); ++i)
        stored << QStringList{reopened->getDonator(i)->getName(), reopened->getDonator(i)->getFirstName()};
    QCOMPARE(stored, people);
}

// A file read through the window's button: what its first line makes of the columns, what
// the user is told, and who is stored after OK (saved and opened again).
void TestImportCreation::aFileImportsThePeopleItsColumnsName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<ImportColumn>>("byHand"); // set before the file is read
    QTest::addColumn<int>("width");                  // the grid's columns after it is read
    QTest::addColumn<QList<ImportColumn>>("columns"); // after it is read
    QTest::addColumn<QString>("told");
    QTest::addColumn<QList<ImportColumn>>("chosen"); // set after it is read, as told; none when empty
    QTest::addColumn<QStringList>("refused");        // what OK says; nothing when it imports
    QTest::addColumn<QList<QStringList>>("stored");  // code, name, first name, phone, e-mail
    const QList<ImportColumn> standard{C::Code, C::Name, C::FirstName};
    const QList<ImportColumn> withPhone{C::Code, C::Name, C::FirstName, C::Phone};
    const QList<ImportColumn> names{C::Name, C::FirstName};
    const QList<ImportColumn> people{C::Name, C::FirstName, C::Phone, C::Email};
    const QString notText = QStringLiteral("This file is not a text file: it holds characters that no CSV file holds. "
                                           "Nothing was imported.");
    const QStringList noData{"Error : There is no data to import."};
    const QList<QStringList> members{{"", "Abel", "Ann", "555 0101", "ann@example.org"},
                                     {"", "Baker", "Bob", "555 0102", "bob@example.org"}};
    const auto told = &ImportDriver::told;
    const auto leftOut = &ImportDriver::leftOut;

    QTest::newRow("a title line with a column the grid has not")
        << QByteArray("Code;Name;First Name;Notes\nP01;Smith;John;paid\nP02;Jones;Ann;\n") << QList<ImportColumn>{}
        << 10 << standard << told(2, true) + "\n\n" + leftOut("column 4 (\"Notes\")", true) << QList<ImportColumn>{}
        << QStringList{} << QList<QStringList>{{"P01", "Smith", "John", "", ""}, {"P02", "Jones", "Ann", "", ""}};
    QTest::newRow("a title line naming some columns, after columns set by hand")
        << QByteArray("\"First Name\",\"Name\",,Remarks\nJohn,Smith,555 01,x\nAnn,Jones,555 02\n") << withPhone << 10
        << QList<ImportColumn>{C::FirstName, C::Name}
        << told(2, true) + "\n\n" + leftOut("column 3, column 4 (\"Remarks\")", true) << QList<ImportColumn>{}
        << QStringList{} << QList<QStringList>{{"", "Smith", "John", "", ""}, {"", "Jones", "Ann", "", ""}};
    QTest::newRow("a title line naming a column twice")
        << QByteArray("Name;First Name;name\nSmith;John;Smyth\n") << QList<ImportColumn>{} << 10
        << QList<ImportColumn>{C::Name, C::FirstName, C::Name} << told(1, true) << QList<ImportColumn>{}
        << QStringList{"Error : There are 2 columns of type Name: column 1 (\"Name\"), column 3 (\"name\"), counted "
                       "from the left. Keep that type in one of them and choose another at the top of the others."}
        << QList<QStringList>{};
    QTest::newRow("no title line: the columns set by hand")
        << QByteArray("P01;Smith;John;555 01\nP02;Jones;Ann;555 02\n") << withPhone << 10 << withPhone << told(2, false)
        << QList<ImportColumn>{} << QStringList{}
        << QList<QStringList>{{"P01", "Smith", "John", "555 01", ""}, {"P02", "Jones", "Ann", "555 02", ""}};
    QTest::newRow("a UTF-8 byte-order mark before Windows-1252 bytes")
        << QByteArray("\xEF\xBB\xBF" "Code;Name;First Name\nP01;Jos\xe9;Garc\xed" "a\n") << withPhone << 10 << withPhone
        << notText << QList<ImportColumn>{} << noData << QList<QStringList>{};
    QTest::newRow("UTF-16 with a lone surrogate")
        << QByteArray("\xFF\xFE" "N\0a\0m\0e\0;\0F\0i\0r\0s\0t\0 \0N\0a\0m\0e\0\n\0S\0m\0\x00\xD8;\0J\0o\0\n\0", 48)
        << QList<ImportColumn>{} << 10 << standard << notText << QList<ImportColumn>{} << noData << QList<QStringList>{};

    // A member list whose Name, First Name, Phone and Email come last: the grid takes every
    // column; a title line names them, or the user names them where the message says.
    for (const int width : {1, 10, 11, 12, 30}) {
        const QByteArray titled = ImportDriver::memberList(width, true);
        const QStringList titles = QString::fromUtf8(titled.left(titled.indexOf('\n'))).split(u';');
        QStringList kept;
        for (int column = 0; column < width - 4; ++column)
            kept << QStringLiteral("column %1 (\"%2\")").arg(column + 1).arg(titles.at(column));
        QList<ImportColumn> named(std::max(0, width - 4), C::None);
        named += people.mid(4 - std::min(width, 4));
        QTest::addRow("%d columns, a title line", width)
            << titled << QList<ImportColumn>{} << std::max(width, 10) << named
            << told(2, true)
                   + (kept.isEmpty() ? QString()
                                     : "\n\n"
                                           + leftOut(kept.size() >= 6 ? QStringLiteral("columns 1 to %1").arg(kept.size())
                                                                      : kept.join(", "),
                                                     true))
            << QList<ImportColumn>{} << (width < 4 ? QStringList{"Error : Missing column Name or First Name."} : QStringList{})
            << (width < 4 ? QList<QStringList>{} : members);
        if (width < 10)
            continue;
        QTest::addRow("%d columns, no title line: named after the reading", width)
            << ImportDriver::memberList(width, false) << QList<ImportColumn>{} << width << standard
            << told(2, false) + "\n\n" + leftOut(QStringLiteral("columns 4 to %1").arg(width), false) << named
            << QStringList{} << members;
    }

    // Wider than the grid ever grows: what lies beyond it is named, the titles the grid
    // knows by name and the rest in runs.
    for (const bool titled : {false, true}) {
        QByteArray widest = titled ? "Name;First Name" + QByteArray(";Remark").repeated(296) + ";Phone;Email\n" : "";
        for (const QByteArray &person : {QByteArray("Abel;Ann;555 0101;ann@example.org"),
                                         QByteArray("Baker;Bob;555 0102;bob@example.org")}) {
            const QList<QByteArray> fields = person.split(';');
            widest += fields.at(0) + ';' + fields.at(1) + QByteArray(";x").repeated(296) + ';' + fields.at(2) + ';'
                + fields.at(3) + '\n';
        }
        const QString beyond = titled ? QStringLiteral("columns 257 to 298, column 299 (\"Phone\"), column 300 (\"Email\")")
                                      : QStringLiteral("columns 257 to 300");
        QTest::addRow("300 columns%s, Phone and Email beyond the widest grid", titled ? " under titles" : "")
            << widest << (titled ? QList<ImportColumn>{} : names) << 256 << names
            << told(2, titled) + "\n\n" + leftOut("columns 3 to 256", titled)
                   + "\n\nLeft out, as the grid takes at most 256 columns: " + beyond + "."
            << QList<ImportColumn>{} << QStringList{}
            << QList<QStringList>{{"", "Abel", "Ann", "", ""}, {"", "Baker", "Bob", "", ""}};
    }

    // What the grid does not know in a title line; what a first person may hold.
    QTest::newRow("a title line of titles the grid does not know")
        << QByteArray("Surname;Given name;Tel;Mail\nAbel;Ann;555 0101;ann@example.org\nBaker;Bob;555 0102;"
                      "bob@example.org\n")
        << standard << 10 << QList<ImportColumn>{}
        << told(2, true) + "\n\n"
               + leftOut("column 1 (\"Surname\"), column 2 (\"Given name\"), column 3 (\"Tel\"), column 4 (\"Mail\")",
                         true)
        << people << QStringList{} << members;
    QTest::newRow("a title line of known and unknown titles")
        << QByteArray("Member no;Name;Given name;Phone;E-mail\n101;Abel;Ann;555 0101;ann@example.org\n102;Baker;Bob;"
                      "555 0102;bob@example.org\n")
        << standard << 10 << QList<ImportColumn>{C::None, C::Name, C::None, C::Phone}
        << told(2, true) + "\n\n"
               + leftOut("column 1 (\"Member no\"), column 3 (\"Given name\"), column 5 (\"E-mail\")", true)
        << QList<ImportColumn>{C::None, C::Name, C::FirstName, C::Phone, C::Email} << QStringList{} << members;
    QTest::newRow("a first person who wants e-mail")
        << QByteArray("Abel;Ann;Email\nBaker;Bob;Phone\nCole;Cy;Post\n") << names << 10 << names
        << told(3, false) + "\n\n" + leftOut("column 3", false) << QList<ImportColumn>{} << QStringList{}
        << QList<QStringList>{{"", "Abel", "Ann", "", ""}, {"", "Baker", "Bob", "", ""}, {"", "Cole", "Cy", "", ""}};
    QTest::newRow("a first person who wants e-mail, beside her phone and address")
        << QByteArray("Abel;Ann;555 0101;ann@example.org;Email\nBaker;Bob;555 0102;bob@example.org;Email\n") << people
        << 10 << people << told(2, false) + "\n\n" + leftOut("column 5", false) << QList<ImportColumn>{}
        << QStringList{} << members;
    QTest::newRow("a first person who wants e-mail and has no phone")
        << QByteArray("Abel;Ann;Email;n/a\nBaker;Bob;Post;555 0102\nCole;Cy;Phone;555 0103\n") << names << 10 << names
        << told(3, false) + "\n\n" + leftOut("columns 3 to 4", false) << QList<ImportColumn>{} << QStringList{}
        << QList<QStringList>{{"", "Abel", "Ann", "", ""}, {"", "Baker", "Bob", "", ""}, {"", "Cole", "Cy", "", ""}};
    QTest::newRow("a first person with two ways to be reached")
        << QByteArray("Abel;Ann;Phone;Email\nBaker;Bob;Email;Phone\n") << names << 10 << names
        << told(2, false) + "\n\n" + leftOut("columns 3 to 4", false) << QList<ImportColumn>{} << QStringList{}
        << QList<QStringList>{{"", "Abel", "Ann", "", ""}, {"", "Baker", "Bob", "", ""}};
    QTest::newRow("one person who wants e-mail, alone in the file")
        << QByteArray("Abel;Ann;Email\n") << names << 10 << names << told(1, false) + "\n\n" + leftOut("column 3", false)
        << QList<ImportColumn>{} << QStringList{} << QList<QStringList>{{"", "Abel", "Ann", "", ""}};

    // Byte-order marks, one for each tool that saved the file: none reaches a name.
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray twoPeople("Abel;Ann;555 0101;ann@example.org\nBaker;Bob;555 0102;bob@example.org\n");
    for (const int marks : {1, 2, 3}) {
        QTest::addRow("%d UTF-8 byte-order marks before a title line", marks)
            << mark.repeated(marks) + ImportDriver::memberList(4, true) << QList<ImportColumn>{} << 10 << people
            << told(2, true) << QList<ImportColumn>{} << QStringList{} << members;
        QTest::addRow("%d UTF-8 byte-order marks before a person", marks)
            << mark.repeated(marks) + twoPeople << people << 10 << people << told(2, false) << QList<ImportColumn>{}
            << QStringList{} << members;
    }
    QByteArray windowsLines = twoPeople;
    windowsLines.replace("\n", "\r\n");
    QTest::newRow("2 UTF-8 byte-order marks, CR LF")
        << mark.repeated(2) + windowsLines << people << 10 << people << told(2, false) << QList<ImportColumn>{}
        << QStringList{} << members;
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("2 UTF-16 byte-order marks")
        << QByteArray(utf16.encode(QChar(QChar::ByteOrderMark) + QString::fromUtf8(twoPeople))) << people << 10
        << people << told(2, false) << QList<ImportColumn>{} << QStringList{} << members;
    QTest::newRow("Latin-1, no mark")
        << QByteArray("Dupr\xe9;H\xe9l\xe8ne;555 0101;helene@example.org\n") << people << 10 << people
        << told(1, false) + "\n\nThis file is not written in UTF-8: it was read as Windows-1252 (Western European), as "
                            "spreadsheets on Windows save it. Check the accented letters in the grid before you press OK."
        << QList<ImportColumn>{} << QStringList{}
        << QList<QStringList>{{"", "Dupr\u00e9", "H\u00e9l\u00e8ne", "555 0101", "helene@example.org"}};
}

void TestImportCreation::aFileImportsThePeopleItsColumnsName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<ImportColumn>, byHand);
    QFETCH(int, width);
    QFETCH(QList<ImportColumn>, columns);
    QFETCH(QString, told);
    QFETCH(QList<ImportColumn>, chosen);
    QFETCH(QStringList, refused);
    QFETCH(QList<QStringList>, stored);
    KelvorTest::ReopenableCampaign made(QStringLiteral("file"));
    std::unique_ptr<Campaign> campaign = made.take();
    QVERIFY(campaign);
    CustomerCat *members = campaign->addCustomerCat(QStringLiteral("Members"));
    QVERIFY(members);
    members->setSpecificID(QStringLiteral("MEM"));
    const QString path = gui().path(QStringLiteral("people.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    {
        frmBatchImport dialog(campaign.get());
        QVERIFY(gui().show(dialog));
        ImportDriver grid(dialog);
        if (!byHand.isEmpty())
            grid.setColumns(byHand);
        gui().prompt().answer(path).answer(QMessageBox::Ok);
        QTest::mouseClick(KelvorTest::usable<QPushButton>(&dialog, "m_importCSV"), Qt::LeftButton);
        QCOMPARE(gui().prompt().asked.last().text, told);
        QCOMPARE(grid.grid()->columnCount(), width);
        for (int column = 0; column < width; ++column)
            QCOMPARE(grid.column(column)->currentIndex(), int(columns.value(column, C::None)));
        if (!chosen.isEmpty())
            grid.setColumns(chosen);

        gui().prompt().asked.clear();
        gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) {
            QVERIFY(KelvorTest::LookupDriver(p_lookup).choose(QStringLiteral("MEM")));
        });
        grid.ok();
        QCOMPARE(messagesOf(gui().prompt()), refused);
        QCOMPARE(KelvorTest::DialogDriver(dialog).accepted(), refused.isEmpty());
    }
    const std::unique_ptr<Campaign> reopened = made.reopen(std::move(campaign));
    QVERIFY(reopened);
    QList<QStringList> people;
    for (unsigned int i = 0; i < reopened->getNumberOfCustomers(); ++i) {
        const Customer *customer = reopened->getCustomer(i);
        // A customer stored without a code shows the campaign's identifier of its id instead.
        const QString ownCode = customer->getSpecificID() == customer->CampaignObject::getFormattedId()
                                    ? QString()
                                    : customer->getSpecificID();
        people << QStringList{ownCode, customer->getName(), customer->getFirstName(),
                              customer->getLocation()->getPhone(), customer->getLocation()->getEmail()};
    }
    QCOMPARE(people, stored);
}

KELVOR_TEST(TestImportCreation, mariadb)

// On a served campaign another program may take a code or a login while the import waits
// for its category: the server refuses the row that takes it again, in words that name the
// row and the value, the rows above it stay imported, and no two customers share it.
void TestImportCreation::aServedImportNamesTheRowWhoseValueAnotherTook_data()
{
    QTest::addColumn<bool>("login"); // else the code
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a code") << false << "Row 20 (R-20 Name 20 First 20) was not stored: The code R-20 already exists.";
    QTest::newRow("a login") << true
                             << "Row 20 (R-20 Name 20 First 20) was not stored: The username r20 already exists.";
}

void TestImportCreation::aServedImportNamesTheRowWhoseValueAnotherTook()
{
    QFETCH(bool, login);
    QFETCH(QString, refusal);
    constexpr int Rows = 40;
    KelvorTest::CampaignServer server;
    {
        const std::unique_ptr<Campaign> people = smallCampaign();
        QVERIFY2(server.addCampaign(*people, QStringLiteral("people.kvl")) && server.start(),
                 qPrintable(server.errorText()));
    }
    NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
    const auto open = [&] {
        return std::unique_ptr<Campaign>(
            Campaign::openCampaign_Network(QStringLiteral("127.0.0.1"), QStringLiteral("Fair"), server.port()));
    };
    const std::unique_ptr<Campaign> served = open();
    const std::unique_ptr<Campaign> other = open();
    QVERIFY2(served->getLastFileError() == FileErrorCode::NoError, qPrintable(served->getLastNetworkError()));
    QVERIFY2(other->getLastFileError() == FileErrorCode::NoError, qPrintable(other->getLastNetworkError()));
    // The customers that hold the code or the login of a row.
    const auto holders = [](const Campaign &p_campaign, const QString &p_code, const QString &p_login) {
        int count = 0;
        for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i) {
            const Customer *customer = p_campaign.getCustomer(i);
            count += (!p_code.isEmpty() && customer->getFormattedId() == p_code)
                     || (!p_login.isEmpty() && customer->getLoginInfos()->getLogin() == p_login);
        }
        return count;
    };
    {
        frmBatchImport dialog(served.get());
        QVERIFY(gui().show(dialog));
        ImportDriver grid(dialog);
        grid.setColumns({C::Code, C::Name, C::FirstName, C::Username});
        for (int row = 1; row <= Rows; ++row)
            grid.setRow(row, {QStringLiteral("R-%1").arg(row), QStringLiteral("Name %1").arg(row),
                              QStringLiteral("First %1").arg(row), QStringLiteral("r%1").arg(row)});
        gui().prompt().onDialog<frmLookup>([&](frmLookup &p_lookup) {
            Customer *taker = other->addCustomer(QStringLiteral("Taker"), QStringLiteral("Tess"), 1);
            QVERIFY(taker);
            if (login)
                taker->setLoginInfos(QStringLiteral("r20"), QString(), MD5Hashed::Hashed);
            else
                taker->setSpecificID(QStringLiteral("R-20"));
            // A save on a served campaign sends the change and tells nothing: what the
            // server stored is read below.
            taker->save();
            p_lookup.accept();
        });
        grid.ok();
        const QString told = messagesOf(gui().prompt()).join(QLatin1Char('|'));
        QVERIFY2(told.contains(refusal), qPrintable(told));
        QVERIFY(dialog.isVisible());
        QCOMPARE(grid.cell(20, 1), QStringLiteral("Name 20"));
        QVERIFY(grid.cell(19, 1).isEmpty());
    }
    const std::unique_ptr<Campaign> fresh = open();
    for (int row = 1; row < 20; ++row)
        QCOMPARE(holders(*fresh, QStringLiteral("R-%1").arg(row), QStringLiteral("r%1").arg(row)), 1);
    QCOMPARE(holders(*fresh, login ? QString() : QStringLiteral("R-20"), login ? QStringLiteral("r20") : QString()), 1);
}

} // namespace ImportCreationTests
#include "tst_importcreation.moc"
