/*
 * Takes the new-campaign wizard through its pages and also calls the creation code behind it
 * directly. Fields are found by object name and filled in; Finish then makes a numbered local
 * database and writes its launch path into the caller's string, and the test opens that number
 * again to check what was stored. Settings are shared state: they supply the starting currency and
 * several campaign options, so the tests store them before building the wizard. The fixture
 * provides the database folder and the scripted prompt, and is rebuilt for each test.
 */
#include "localdatabasefixture.h"
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "foundation/installpaths.h"
#include "foundation/settingkeys.h"
#include "setup/campaigncreation.h"
#include "setup/frmnouvellecampagne.h"
#include "setup/frmpicture.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/organization.h"
#include "catalogue/plucat.h"
#include "catalogue/productcat.h"
#include "people/customercat.h"
#include "people/paymentmode.h"
#include "people/permissions.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendorcat.h"
#include "storage/localdbmanager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace NewCampaignTests {

using namespace KelvorTest;
using KELVOR::Campaign;
using KELVOR::LocalDBManager;

namespace {

// Gives the currency's position in the full ISO list, which serves as the index in the wizard's
// currency box since both have the same order. An unknown code gives -1.
int isoCurrency(const QString &p_code)
{
    const QList<const KELVOR::Currency *> all = KELVOR::Currency::getAllISOCurrencies();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i)->getISOCode() == p_code)
            return int(i);
    }
    return -1;
}

// Sets the whole text at once, without key events. QLineEdit still emits textChanged, which lets a
// page judge its fields again, but not textEdited. A field that is not found is left out instead
// of being dereferenced.
void type(QWidget &p_wizard, const char *p_field, const QString &p_text)
{
    if (auto *field = named<QLineEdit>(&p_wizard, p_field))
        field->setText(p_text);
}

// QWizard enables Next according to whether the current page is complete, so this reads the page's
// own verdict on its fields.
bool nextEnabled(QWizard &p_wizard)
{
    return p_wizard.button(QWizard::NextButton)->isEnabled();
}

} // namespace

/** The new-campaign wizard: what each page lets through, and the local database campaign
 *  that Finish makes, read back from its file. */
class TestNewCampaign : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalDatabaseFixture> m_fixture;

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<LocalDatabaseFixture>();
        // A failed check in init() makes Qt Test skip the test function, so no test runs without a
        // working database folder.
        QVERIFY(m_fixture->ready());
    }
    void cleanup() { m_fixture.reset(); }

    // Fills in all pages, presses Finish and reads the result back from the new database,
    // including the values that come from the settings and not from the wizard.
    void finishingCreatesTheDatabase()
    {
        // Databases 0 and 1 exist: the new one is number 2.
        for (const char *file : {"/0.db", "/1.db"}) {
            // Opening for writing creates an empty file, which is enough to take up the number.
            QFile existing(m_fixture->folder.path() + QLatin1String(file));
            QVERIFY(existing.open(QIODevice::WriteOnly));
        }
        SettingKeys::DefaultVendorLogin.setValue(true);
        SettingKeys::DefaultModifIfDelivered.setValue(false);
        // These two are removed, not set, so the campaign must get their built-in defaults; both
        // are expected to be false below.
        QSettings().remove(SettingKeys::DefaultNameModif.name());
        QSettings().remove(SettingKeys::DefaultIDModif.name());
        // The logo comes back as 256 by 192: 1024 is scaled by a quarter to 256, and 768 by the
        // same quarter to 192, so the proportions are kept.
        QApplication::clipboard()->setImage(QImage(1024, 768, QImage::Format_RGB32));
        // Registered before the picture button is clicked, because the chooser opens inside that
        // click and the handler has to act as its user.
        m_fixture->prompt().onDialog<frmPicture>([](frmPicture &p_chooser) {
            p_chooser.paste();
            p_chooser.accept();
        });
        // Answers the "New Campaign" message that Finish brings up.
        m_fixture->prompt().answer(QMessageBox::Ok);

        QString launchPath;
        frmNouvelleCampagne wizard(&launchPath);
        QVERIFY(m_fixture->show(wizard));
        // Four calls to next() lead from the introduction through the campaign, organisation and
        // administrator pages to the last one, where Finish is pressed.
        wizard.next();
        type(wizard, "m_campaignName", QStringLiteral("Bake Sale"));
        named<QComboBox>(&wizard, "m_currency")->setCurrentIndex(isoCurrency(QStringLiteral("CAD")));
        wizard.next();
        type(wizard, "m_organisation", QStringLiteral("Maple Grove School"));
        type(wizard, "m_webSite", QStringLiteral("https://maplegrove.example"));
        usable<QAbstractButton>(&wizard, "m_btnPicture")->click();
        wizard.next();
        type(wizard, "m_adminName", QStringLiteral("Van Der Berg"));
        type(wizard, "m_adminFirstName", QStringLiteral("Jean Marc"));
        type(wizard, "m_password", QStringLiteral("s3cret"));
        type(wizard, "m_retypePassword", QStringLiteral("s3cret"));
        wizard.next();
        wizard.button(QWizard::FinishButton)->click();

        QCOMPARE(m_fixture->prompt().titles(), QStringList{QStringLiteral("New Campaign")});
        QCOMPARE(launchPath, QStringLiteral("localdb:2"));
        // The list of names is indexed by database number, so the new name stands at position 2.
        QCOMPARE(SettingKeys::LocalDatabaseNames.value().value(2), QStringLiteral("Bake Sale"));
        QVERIFY(!wizard.isVisible());

        // Opened anew by number, so the checks below see what was stored and not what the wizard
        // still holds.
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_LocalDB(2, launchPath));
        QCOMPARE(campaign->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(campaign->getCampaignName(), QStringLiteral("Bake Sale"));
        QCOMPARE(campaign->getOrganization()->getName(), QStringLiteral("Maple Grove School"));
        QCOMPARE(campaign->getOrganization()->getWebSite(), QStringLiteral("https://maplegrove.example"));
        QCOMPARE(campaign->getOrganization()->getLogo().size(), QSize(256, 192));
        QCOMPARE(campaign->getCurrency()->getISOCode(), QStringLiteral("CAD"));
        QVERIFY(*campaign->getPermissions() == KELVOR::Permissions::getDefaultPermissions());
        QVERIFY(campaign->allowVendorLogin());
        QVERIFY(!campaign->allowModifIfDelivered());
        QVERIFY(!campaign->allowNameModification());
        QVERIFY(!campaign->allowIDModification());
        QCOMPARE(campaign->getNumberOfUsers(), 1u);
        KELVOR::User *admin = campaign->getUser(0);
        QCOMPARE(admin->getType(), KELVOR::TypeUser::Admin);
        // Built as first name, dot, last name, in lower case and without spaces: "Jean Marc" and
        // "Van Der Berg" give "jeanmarc.vanderberg".
        QCOMPARE(admin->getLoginInfos()->getLogin(), QStringLiteral("jeanmarc.vanderberg"));
        // Both checks are needed: the second alone would also pass if any password were accepted.
        QVERIFY(!campaign->loginUser(admin, QStringLiteral("wrong")));
        QVERIFY(campaign->loginUser(admin, QStringLiteral("s3cret")));
        // Finish also adds starting entries, so the new campaign has a category of each kind, a
        // supplier and a payment mode from the beginning.
        QCOMPARE(campaign->getNumberOfCustomerCats(), 1u);
        QCOMPARE(campaign->getCustomerCat(0)->getName(), QStringLiteral("Default"));
        QCOMPARE(campaign->getVendorCat(0)->getName(), QStringLiteral("Default"));
        QCOMPARE(campaign->getProductCat(0)->getName(), QStringLiteral("Default"));
        QCOMPARE(campaign->getPLUCat(0)->getName(), QStringLiteral("Default"));
        QCOMPARE(campaign->getNumberOfSuppliers(), 1u);
        QCOMPARE(campaign->getSupplier(0)->getName(), QStringLiteral("Default"));
        QCOMPARE(campaign->getNumberOfPaymentModes(), 1u);
        QCOMPARE(campaign->getPaymentMode(0)->getName(), QStringLiteral("Cash"));
    }

    // Visits the pages with fields missing and reads the state of Next after each change, then
    // goes back and cancels.
    void pagesRefuseWhatIsMissing()
    {
        QString launchPath;
        frmNouvelleCampagne wizard(&launchPath);
        QVERIFY(m_fixture->show(wizard));
        wizard.next();
        QVERIFY(!nextEnabled(wizard));
        // A single space is enough: the name must not be empty, but it is not trimmed before the
        // check.
        type(wizard, "m_campaignName", QStringLiteral(" "));
        QVERIFY(nextEnabled(wizard));
        wizard.next();
        QVERIFY(!nextEnabled(wizard));
        type(wizard, "m_organisation", QStringLiteral("Club"));
        wizard.next();

        // The login follows the names until they change no more.
        type(wizard, "m_adminName", QStringLiteral("Van Der Berg"));
        type(wizard, "m_adminFirstName", QStringLiteral("Jean Marc"));
        auto *login = named<QLineEdit>(&wizard, "m_login");
        QCOMPARE(login->text(), QStringLiteral("jeanmarc.vanderberg"));
        // A login set by hand lasts only until a name changes again: "jm" gives way to one built
        // from "Van Der Bergh".
        login->setText(QStringLiteral("jm"));
        type(wizard, "m_adminName", QStringLiteral("Van Der Bergh"));
        QCOMPARE(login->text(), QStringLiteral("jeanmarc.vanderbergh"));

        QVERIFY(nextEnabled(wizard)); // both passwords empty
        // The two entries must be equal, with case counting: "a" against nothing fails, "a"
        // against "A" fails, "a" against "a" passes.
        type(wizard, "m_password", QStringLiteral("a"));
        QVERIFY(!nextEnabled(wizard));
        type(wizard, "m_retypePassword", QStringLiteral("A"));
        QVERIFY(!nextEnabled(wizard));
        type(wizard, "m_retypePassword", QStringLiteral("a"));
        QVERIFY(nextEnabled(wizard));
        // The password may be left empty, the login may not.
        login->clear();
        QVERIFY(!nextEnabled(wizard));

        // Back and forth keeps every entry; Cancel makes nothing.
        wizard.back();
        // The second step back, from the organisation page to the one with the campaign name.
        wizard.back();
        QCOMPARE(named<QLineEdit>(&wizard, "m_campaignName")->text(), QStringLiteral(" "));
        wizard.reject();
        QVERIFY(launchPath.isEmpty());
        QVERIFY(LocalDBManager::getInstance()->getDatabaseNumbers().isEmpty());
    }

    // The stored setting is a position in the currency list. One that lies outside it, such as 400
    // or -2, must select the first entry and not leave the box without a choice.
    void currencyStartsFromTheSettings_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("a position in the list") << 3 << 3;
        QTest::newRow("past the list: the first") << 400 << 0;
        QTest::newRow("negative: the first") << -2 << 0;
    }

    void currencyStartsFromTheSettings()
    {
        QFETCH(int, stored);
        SettingKeys::Currency.setValue(stored);
        // The wizard is never finished here, so there is no launch path to receive.
        frmNouvelleCampagne wizard(nullptr);
        QTEST(named<QComboBox>(&wizard, "m_currency")->currentIndex(), "shown");
    }

    // Each row spoils one input and leaves the others usable: the schema file, the currency
    // position or the administrator's login.
    void failedCreationLeavesNothing_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("login");
        QTest::newRow("no schema") << QStringLiteral("/nonexistent.sql") << 0 << QStringLiteral("admin");
        QTest::newRow("no currency") << QString() << -1 << QStringLiteral("admin");
        QTest::newRow("no administrator") << QString() << 0 << QString();
    }

    void failedCreationLeavesNothing()
    {
        QFETCH(QString, script);
        // A name stored beforehand shows that a failed creation neither adds its own name nor
        // drops the existing ones.
        SettingKeys::LocalDatabaseNames.setValue({QStringLiteral("kept")});
        NewCampaignValues values;
        values.name = QStringLiteral("Failing");
        QFETCH(int, currency);
        values.currencyIndex = currency;
        values.organisation = QStringLiteral("Club");
        values.adminName = QStringLiteral("Doe");
        values.adminFirstName = QStringLiteral("Jo");
        QFETCH(QString, login);
        values.login = login;
        // Calls the creation directly, because the wizard's administrator page would not let an
        // empty login through. A row without a script uses the installed schema, so that only its
        // own fault can stop the creation.
        const CampaignCreation::Result result = CampaignCreation::create(
            values, script.isEmpty() ? InstallPaths::shareFolder() + QStringLiteral("sqlite_260.sql") : script);
        QVERIFY(!result.succeeded());
        QVERIFY(!result.error.isEmpty());
        QVERIFY(LocalDBManager::getInstance()->getDatabaseNumbers().isEmpty());
        QCOMPARE(SettingKeys::LocalDatabaseNames.value(), QStringList{QStringLiteral("kept")});
    }

    void screenshots()
    {
        frmNouvelleCampagne wizard(nullptr);
        // The names only label the pictures and must follow the order of the pages. Required
        // fields stay empty, since QWizard::next() called from code does not look at whether the
        // Next button is enabled.
        for (const char *page : {"intro", "infos", "organisation", "administrator", "finish"}) {
            QVERIFY(shoot(wizard, QStringLiteral("setup/newcampaign-") + QLatin1String(page)));
            wizard.next();
        }
    }
};

// The .moc included below holds the meta-object code through which Qt Test finds the private slots
// as test functions.
KELVOR_TEST(TestNewCampaign)

} // namespace NewCampaignTests
#include "tst_newcampaign.moc"
