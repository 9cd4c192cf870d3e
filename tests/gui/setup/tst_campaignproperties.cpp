#include "support/fullcampaign.h"
#include "support/gui/opendbdriver.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/standins.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/readonlyfolder.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/programfont.h"
#include "foundation/settingkeys.h"
#include "setup/frmcampaignproperties.h"
#include "setup/frmopendb.h"
#include "setup/frmpicture.h"
#include "shell/centralview.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "storage/fileaccess.h"

#include <QAction>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace CampaignPropertiesTests {

using namespace KelvorTest;
using KELVOR::Campaign;
using KELVOR::ObjectType;

namespace {

/** Everything the properties can change, as bytes: equal bytes, equal settings. */
QByteArray settingsOf(const Campaign &p_campaign)
{
    // The bytes serve comparisons within one test and are not read back. Connection details of a
    // database campaign are not among them, so a change to those has to be checked separately.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << *p_campaign.getOrganization() << *p_campaign.getCustomIDs() << *p_campaign.getPermissions()
        << *p_campaign.getCurrency() << p_campaign.getReportStyle() << p_campaign.allowModifIfDelivered()
        << p_campaign.allowVendorLogin() << p_campaign.allowNameModification() << p_campaign.allowIDModification()
        << p_campaign.allowSellingProducts() << p_campaign.isPXNEnabled();
    // Start ids are taken for each object type, so a stray write to a type the dialog gives no
    // visible row is noticed too.
    for (int type = 0; type < KELVOR::NumberOfObjectTypes; ++type)
        out << p_campaign.getStartID(ObjectType(type));
    return bytes;
}

// The position in the ISO list doubles as the index in the currency box, so the box must list
// these currencies in the same order from its first entry. An unknown code gives -1, which as a
// box index means no choice.
int isoIndex(const QString &p_code)
{
    const QList<const KELVOR::Currency *> all = KELVOR::Currency::getAllISOCurrencies();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i)->getISOCode() == p_code)
            return int(i);
    }
    return -1;
}

/** A style sheet in the themes folder for the length of a test. */
struct ThemeFile
{
    // The name is appended directly, so themesFolder() must end with a separator. The file is
    // created in the program's own themes folder and overwrites one of the same name, hence the
    // "TestProps" prefix of the names used.
    explicit ThemeFile(const QString &p_name) : path(frmCampaignProperties::themesFolder() + p_name)
    {
        QFile file(path);
        // Stays false when the folder cannot be written; tests check it before relying on the
        // theme. The file is closed when the local QFile goes out of scope, so its content is on
        // disk once the constructor returns.
        ok = file.open(QIODevice::WriteOnly) && file.write("body {}") > 0;
    }
    // Runs on early returns from a failed check as well, so no test theme is left to show up in a
    // later dialog.
    ~ThemeFile() { QFile::remove(path); }

    QString path;
    bool ok = false;
};

QStringList pageTitles(const frmCampaignProperties &p_dialog)
{
    QStringList titles;
    const auto *list = named<QListWidget>(&p_dialog, "m_pageList");
    // Without a list the result is empty, and the caller's comparison fails instead of the test
    // crashing.
    for (int i = 0; list && i < list->count(); ++i)
        titles << list->item(i)->text();
    return titles;
}

/** Brings a page to the front the way the user does, by its entry in the list. */
void showPage(frmCampaignProperties &p_dialog, int p_page)
{
    // The page constant is used as the row number, so the entries must stand in the order of the
    // constants.
    named<QListWidget>(&p_dialog, "m_pageList")->setCurrentRow(p_page);
}

} // namespace

/** The campaign properties of a file campaign: what is shown of the campaign, what OK writes
 *  (read back from the saved file), and that Cancel writes nothing, even after the
 *  sub-editors changed their copies. */
class TestCampaignProperties : public GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<FullCampaign> m_shop;
    std::unique_ptr<StandInHost> m_host;

    // A new campaign and host for each test: changes such as start ids or a stored currency do not
    // leak into the next one.
    void prepare() override
    {
        m_shop = std::make_unique<FullCampaign>();
        // The administrator may open the editors of the default permissions and the currency.
        QVERIFY(m_shop->campaign->loginUser(m_shop->ann, QStringLiteral("secret")));
        m_host = std::make_unique<StandInHost>();
    }
    // Released in the reverse order of prepare(), so the host's window goes while the campaign
    // still exists.
    void tidy() override
    {
        m_host.reset();
        m_shop.reset();
    }

    Campaign &campaign() { return *m_shop->campaign; }

    /** Saves the campaign and reads the file back. */
    std::unique_ptr<Campaign> reopened()
    {
        // Gives null when saving fails, so callers verify the pointer first. The caller owns the
        // campaign returned, which is separate from the one the dialog changed.
        const QString path = gui().path(QStringLiteral("props.kvl"));
        if (!campaign().saveData(path))
            return nullptr;
        return std::unique_ptr<Campaign>(Campaign::openCampaign_File(path));
    }

    /** The editors of other areas hand back a location, permissions and a currency of the
     *  test's own, accepted; the picture chooser clears the picture. */
    void standInEditors()
    {
        KELVOR::Location location;
        location.setCity(QStringLiteral("Lyon"));
        m_host->standIn(LaunchId::LocationEditor, {{QStringLiteral("location"), QVariant::fromValue(location)}});
        // A copy of the campaign's permissions with one flag switched on: the single difference
        // shows later whether the editor's result reached the campaign.
        KELVOR::Permissions permissions = *campaign().getPermissions();
        permissions.setPermission(true, KELVOR::PermissionType::ManageCustomers);
        m_host->standIn(LaunchId::PermissionsEditor, {{QStringLiteral("permissions"), QVariant::fromValue(permissions)}});
        // The code is that of the euro but the sign is not, so finding "Fr" after saving proves
        // that the currency came from the editor and not from the ISO list.
        const KELVOR::Currency currency(110, QStringLiteral("Euro"), QStringLiteral("EUR"), QStringLiteral("Fr"),
                                        KELVOR::Currency::SignAfter);
        m_host->standIn(LaunchId::CurrencyEditor, {{QStringLiteral("currency"), QVariant::fromValue(currency)}});
        answerStandIns(gui().prompt());
        // The picture chooser is the real dialog, driven by a handler that has to be in place
        // before the Picture button is pressed.
        gui().prompt().onDialog<frmPicture>([](frmPicture &p_chooser) {
            DialogDriver driver(p_chooser);
            driver.click("m_clear");
            driver.ok();
        });
    }

private Q_SLOTS:
    void everyEntryShowsWholeAtEveryFontSize_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("usual size") << int(ProgramFont::UsualPointSize);
        QTest::newRow("largest size") << int(SettingKeys::MostFontSize);
    }
    // An entry's title wraps only between its words: the list is wide enough for its longest
    // word beside the icon, in the program's font ("Organization" at 14 points).
    void everyEntryShowsWholeAtEveryFontSize()
    {
        QFETCH(int, points);
        // The font size must be set before the dialog is built, since the width of the list is
        // measured against the font it gets then.
        gui().startWithFontSize(points);
        frmCampaignProperties dialog(&campaign(), &m_host->window);
        QVERIFY(gui().show(dialog));
        const auto *list = named<QListWidget>(&dialog, "m_pageList");
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->count(); ++row) {
            const QString title = list->item(row)->text();
            // "Custom IDs" is measured as "Custom" and "IDs", each beside the icon: with an icon
            // of 32 pixels and a word of 70, the viewport needs at least 102.
            for (const QString &word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                QVERIFY2(list->iconSize().width() + metrics.horizontalAdvance(word) <= list->viewport()->width(),
                         qPrintable(QStringLiteral("%1: %2 px").arg(word).arg(list->viewport()->width())));
            }
        }
        // One picture is enough, taken at the size where the list is most cramped.
        if (points == SettingKeys::MostFontSize) {
            named<QListWidget>(&dialog, "m_pageList")->setCurrentRow(1);
            QVERIFY(shoot(dialog, QStringLiteral("setup/properties-largest-font")));
        }
    }

    void showsTheCampaign()
    {
        // Both numbers lie outside what the spin boxes take, 1 to 100000: the customer's 0 is
        // shown as 1 and the vendor's 250000 as 100000.
        campaign().setStartID(0, ObjectType::Customer);
        campaign().setStartID(250000, ObjectType::Vendor);
        frmCampaignProperties dialog(&campaign(), &m_host->window);
        QVERIFY(gui().show(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Properties - %1").arg(campaign().getCampaignName()));
        QCOMPARE(pageTitles(dialog),
                 (QStringList{"General", "Organization", "Custom IDs", "Start IDs", "Other"}));
        QCOMPARE(named<QGroupBox>(&dialog, "m_pageBox")->title(), QStringLiteral("General"));
        QCOMPARE(named<QLineEdit>(&dialog, "m_organisation")->text(), QStringLiteral("Friends of the Park"));
        QCOMPARE(named<QLineEdit>(&dialog, "m_webSite")->text(), QStringLiteral("https://park.example.org"));
        QCOMPARE(named<QComboBox>(&dialog, "m_cboCurrency")->currentIndex(), isoIndex(QStringLiteral("EUR")));
        // The custom currency can be edited only while the last entry of the box is chosen; this
        // campaign has the plain ISO euro.
        QVERIFY(!named<QPushButton>(&dialog, "m_btnSetCustom")->isEnabled());
        // A file campaign has no web interface to switch on, and the dialog says why.
        QVERIFY(!named<QGroupBox>(&dialog, "m_pxnState")->isEnabled());
        QVERIFY(named<QRadioButton>(&dialog, "m_pxnDisabled")->isChecked());
        QVERIFY(named<QLabel>(&dialog, "m_pxnReason")->isVisible());
        QVERIFY(named<QLabel>(&dialog, "m_pxnReason")->text().contains(QStringLiteral("MySQL database")));
        QCOMPARE(named<QLineEdit>(&dialog, "m_customID0")->text(), QStringLiteral("CU-"));
        // The number in a widget's name picks the object type: 0 is the customer, 1 the vendor, 6
        // the order and 13 the delivery. A renumbering of the types would break these lookups.
        QCOMPARE(named<QSpinBox>(&dialog, "m_startID6")->value(), 500);
        QCOMPARE(named<QSpinBox>(&dialog, "m_startID0")->value(), 1);
        QCOMPARE(named<QSpinBox>(&dialog, "m_startID1")->value(), 100000);
        // Gathered into one list so that a failure names the first setting that differs; the order
        // is the one used again when the saved campaign is checked.
        const QStringList allow{"m_modifIfDelivered", "m_vendorLogin", "m_nameModif", "m_idModif", "m_sellProducts"};
        QStringList shown;
        for (const QString &name : allow)
            shown << named<QComboBox>(&dialog, name.toLatin1().constData())->currentText();
        QCOMPARE(shown, (QStringList{"Allow", "Deny", "Deny", "Allow", "Allow"}));
        // The three slots without a row are there all the same, out of sight.
        QVERIFY(!named<QLineEdit>(&dialog, "m_customID25")->isVisibleTo(&dialog));

        // Selecting an entry must also change the title over the page, not just the page.
        named<QListWidget>(&dialog, "m_pageList")->setCurrentRow(2);
        QCOMPARE(named<QGroupBox>(&dialog, "m_pageBox")->title(), QStringLiteral("Custom IDs"));
    }

    void writesEveryPage()
    {
        standInEditors();
        // Created before the dialog so that the theme box finds it, and kept until the end of the
        // test because the saved style has to name it.
        const ThemeFile theme(QStringLiteral("TestProps Spring.css"));
        QVERIFY(theme.ok);
        campaign().setStartID(0, ObjectType::Customer);
        campaign().setStartID(250000, ObjectType::Vendor);
        frmCampaignProperties dialog(&campaign(), &m_host->window);
        QVERIFY(gui().show(dialog));
        auto *themes = named<QComboBox>(&dialog, "m_theme");
        // A theme missing from the box would give index -1, which the tool tip check that follows
        // would catch.
        themes->setCurrentIndex(themes->findText(QStringLiteral("TestProps Spring.css")));
        QCOMPARE(themes->toolTip(), QStringLiteral("TestProps Spring.css"));
        auto *currency = named<QComboBox>(&dialog, "m_cboCurrency");
        // The last entry is the custom currency. It must be chosen first, because the button
        // clicked next is disabled for an ISO currency.
        currency->setCurrentIndex(currency->count() - 1);
        QVERIFY(DialogDriver(dialog).click("m_btnSetCustom"));
        QVERIFY(DialogDriver(dialog).click("m_btnPermissions"));
        // The location and picture buttons are on this page, so it is brought to the front before
        // they are clicked. The fields are filled through their setters, and those on other pages
        // are reached without showing them.
        showPage(dialog, frmCampaignProperties::Organization);
        named<QLineEdit>(&dialog, "m_organisation")->setText(QStringLiteral("Park Friends"));
        named<QLineEdit>(&dialog, "m_webSite")->setText(QStringLiteral("https://friends.example.org"));
        QVERIFY(DialogDriver(dialog).click("m_btnLocation"));
        QVERIFY(DialogDriver(dialog).click("m_btnPicture"));
        named<QLineEdit>(&dialog, "m_customID6")->setText(QStringLiteral("ABC"));
        named<QSpinBox>(&dialog, "m_startID13")->setValue(7000);
        for (const char *name : {"m_modifIfDelivered", "m_vendorLogin", "m_sellProducts"}) {
            auto *box = named<QComboBox>(&dialog, name);
            // Each box has two entries, so 1 minus the index swaps them. Allow, Deny and Allow for
            // the three boxes become Deny, Allow and Deny; the name and id boxes in between keep
            // Deny and Allow.
            box->setCurrentIndex(1 - box->currentIndex());
        }
        // ok() being true does not mean that the dialog closed, as the refusal tests show;
        // accepted() is checked for that.
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        // The editors started from the campaign's values.
        QCOMPARE(m_host->given.value(LaunchId::LocationEditor).value(0).value(QStringLiteral("location"))
                     .value<KELVOR::Location>().getCity(),
                 QStringLiteral("Springfield"));
        // The flag is off in what the editor received, so finding it on in the reopened campaign
        // can only be the editor's doing.
        QVERIFY(!m_host->given.value(LaunchId::PermissionsEditor).value(0).value(QStringLiteral("permissions"))
                     .value<KELVOR::Permissions>().getPermission(KELVOR::PermissionType::ManageCustomers));

        // From here on the checks look at the campaign read back from its file, so a setting that
        // changed in memory but was not saved fails.
        const std::unique_ptr<Campaign> back = reopened();
        QVERIFY(back);
        // The box shows the bare file name, while the campaign stores the full path.
        QCOMPARE(back->getReportStyle(), theme.path);
        QCOMPARE(back->getCurrency()->getISOCode(), QStringLiteral("EUR"));
        QCOMPARE(back->getCurrency()->getSign(), QStringLiteral("Fr"));
        QVERIFY(back->getPermissions()->getPermission(KELVOR::PermissionType::ManageCustomers));
        QCOMPARE(back->getOrganization()->getName(), QStringLiteral("Park Friends"));
        QCOMPARE(back->getOrganization()->getWebSite(), QStringLiteral("https://friends.example.org"));
        QCOMPARE(back->getOrganization()->getLocation().getCity(), QStringLiteral("Lyon"));
        QVERIFY(back->getOrganization()->getLogo().isNull());
        // The field was given "ABC" without a dash; the program puts one between the prefix and
        // order number 100.
        QCOMPARE(back->getOrder(100, KELVOR::TypeID::ById)->getFormattedId(), QStringLiteral("ABC-100"));
        QCOMPARE(back->getCustomIDs()->getPrefix(ObjectType::Customer), QStringLiteral("CU-"));
        QCOMPARE(back->getStartID(ObjectType::Delivery), 7000u);
        // Fields the test left alone must keep their values: the order's start id stays 500, as
        // the customer's prefix stays "CU-".
        QCOMPARE(back->getStartID(ObjectType::Order), 500u);
        // Start ids outside the spin boxes' range come back inside it.
        QCOMPARE(back->getStartID(ObjectType::Customer), 1u);
        QCOMPARE(back->getStartID(ObjectType::Vendor), 100000u);
        QCOMPARE((QList<bool>{back->allowModifIfDelivered(), back->allowVendorLogin(), back->allowNameModification(),
                              back->allowIDModification(), back->allowSellingProducts()}),
                 (QList<bool>{false, true, false, true, false}));
    }

    void cancelKeepsTheCampaign()
    {
        standInEditors();
        // Taken before the dialog exists and compared once it is rejected. The sub-editors are
        // accepted in between, so the test fails if one of their results goes straight into the
        // campaign.
        const QByteArray before = settingsOf(campaign());
        frmCampaignProperties dialog(&campaign(), &m_host->window);
        QVERIFY(gui().show(dialog));
        auto *currency = named<QComboBox>(&dialog, "m_cboCurrency");
        currency->setCurrentIndex(currency->count() - 1);
        for (const char *button : {"m_btnSetCustom", "m_btnPermissions"})
            QVERIFY(DialogDriver(dialog).click(button));
        showPage(dialog, frmCampaignProperties::Organization);
        for (const char *button : {"m_btnLocation", "m_btnPicture"})
            QVERIFY(DialogDriver(dialog).click(button));
        named<QLineEdit>(&dialog, "m_customID6")->setText(QStringLiteral("ABC"));
        QVERIFY(DialogDriver(dialog).cancel());
        QVERIFY(DialogDriver(dialog).rejected());
        QCOMPARE(settingsOf(campaign()), before);
    }

    void refusesAnEmptyOrganisationName()
    {
        const QByteArray before = settingsOf(campaign());
        frmCampaignProperties dialog(&campaign(), &m_host->window);
        QVERIFY(gui().show(dialog));
        named<QLineEdit>(&dialog, "m_organisation")->clear();
        // A valid change beside the invalid name: if OK wrote some fields before checking the
        // name, the bytes would differ.
        named<QLineEdit>(&dialog, "m_customID6")->setText(QStringLiteral("ABC"));
        // The answer is queued before OK is pressed, because the message box comes up while the
        // click is still being handled.
        gui().prompt().answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("The organization name is not valid."));
        QCOMPARE(settingsOf(campaign()), before);
    }

    void currencyChoice_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<bool>("custom");
        // Both code and sign must match the ISO entry for the currency to count as one: "USD" with
        // "$" does, "USD" with "US$" is custom, and so is a code the list lacks.
        QTest::newRow("an ISO currency") << "USD" << "$" << false;
        QTest::newRow("an ISO code with another sign") << "USD" << "US$" << true;
        QTest::newRow("a code of no ISO currency") << "XAU" << "oz" << true;
    }

    void currencyChoice()
    {
        QFETCH(QString, code);
        QFETCH(QString, sign);
        QFETCH(bool, custom);
        KELVOR::Currency currency(120, QStringLiteral("Mine"), code, sign, KELVOR::Currency::SignBefore);
        campaign().setCurrency(&currency);
        frmCampaignProperties dialog(&campaign(), &m_host->window);
        QVERIFY(gui().show(dialog));
        auto *box = named<QComboBox>(&dialog, "m_cboCurrency");
        // Custom means exactly that the last entry is selected; the comparison covers both
        // directions, as does the button's state below.
        QCOMPARE(box->currentIndex() == box->count() - 1, custom);
        QCOMPARE(named<QPushButton>(&dialog, "m_btnSetCustom")->isEnabled(), custom);
        // Choosing an ISO currency stores it, whatever the custom copy holds.
        box->setCurrentIndex(isoIndex(QStringLiteral("GBP")));
        QVERIFY(!named<QPushButton>(&dialog, "m_btnSetCustom")->isEnabled());
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(campaign().getCurrency()->getISOCode(), QStringLiteral("GBP"));
        // The sign stored is the pound's own and not the one the campaign had before, so the whole
        // currency was replaced and not just its code.
        QCOMPARE(campaign().getCurrency()->getSign(), QStringLiteral("\u00a3"));
    }

    void reportTheme_data()
    {
        QTest::addColumn<QString>("style"); // "%1": the themes folder, "%2": the test's folder
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no style") << "" << "Default Theme" << "";
        // No such file is created, so the dialog falls back to the default, and OK then replaces
        // the dead path with an empty style.
        QTest::newRow("a style that is gone") << "%2/gone.css" << "Default Theme" << "";
        // The style points into the test's folder, but its file name equals a theme's apart from
        // case. The dialog shows the theme's spelling, and OK stores the path in the themes folder
        // instead.
        QTest::newRow("a theme of the folder, name in other case")
            << "%2/testprops autumn.CSS" << "TestProps Autumn.css" << "%1TestProps Autumn.css";
        QTest::newRow("a style outside the folder keeps its place") << "%2/own.css" << "own.css" << "%2/own.css";
    }

    void reportTheme()
    {
        QFETCH(QString, style);
        QFETCH(QString, stored);
        const ThemeFile theme(QStringLiteral("TestProps Autumn.css"));
        QVERIFY(theme.ok);
        // Both files have to exist, or these rows would only repeat the case of the missing style.
        // Their content does not matter, so they stay empty.
        for (const char *file : {"own.css", "testprops autumn.CSS"}) {
            QFile outside(gui().path(QLatin1String(file)));
            QVERIFY(outside.open(QIODevice::WriteOnly));
        }
        const QString folder = frmCampaignProperties::themesFolder();
        // QString::arg numbers its markers from the lowest present: spell both out.
        const auto place = [&](QString p_text) {
            // Works on its own copy of the text. "%1" is followed directly by a file name because
            // the themes folder ends with a separator, whereas the test's folder needs the slash
            // written in the table. An empty style stays empty.
            return p_text.replace(QLatin1String("%1"), folder).replace(QLatin1String("%2"), gui().folder());
        };
        campaign().setReportStyle(place(style));
        frmCampaignProperties dialog(&campaign(), &m_host->window);
        QVERIFY(gui().show(dialog));
        // QTEST compares with the "shown" column by itself, which is why that column is not
        // fetched above.
        QTEST(named<QComboBox>(&dialog, "m_theme")->currentText(), "shown");
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(campaign().getReportStyle(), place(stored));
    }

    void screenshots()
    {
        frmCampaignProperties dialog(&campaign(), &m_host->window);
        // The names follow the rows of a file campaign's page list, which has no Database entry; a
        // new page there needs a name at the same position.
        const char *pages[] = {"general", "organization", "customids", "startids", "other"};
        for (int page = 0; page < int(std::size(pages)); ++page) {
            named<QListWidget>(&dialog, "m_pageList")->setCurrentRow(page);
            QVERIFY(shoot(dialog, QStringLiteral("setup/properties-%1").arg(QLatin1String(pages[page]))));
        }
    }
};

/** The properties of a MariaDB campaign: its Database page, and switching its web interface
 *  on through the setup wizard. */
class TestCampaignPropertiesDatabase : public GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Campaign> m_campaign;
    // Kept for the whole test: the campaign is created with it, and tests open the same database
    // again with it to see what was stored.
    KELVOR::DBInfos m_infos;
    QString m_link;

    void prepare() override
    {
        // The database is created without a campaign being opened in it, since the test makes its
        // own campaign below, with a link file.
        m_server = TestDatabase::create(QStringLiteral("mariadb"), TestDatabase::Content::Unopened);
        QVERIFY2(m_server->isReady(), qPrintable(m_server->errorText()));
        m_infos = m_server->infos();
        m_link = gui().path(QStringLiteral("fair.kvl"));
        bool ok = false;
        m_campaign.reset(Campaign::newCampaign_MySQLDB(
            QStringLiteral("Fair"), m_link, &m_infos, TestDatabase::schemaScript(KELVOR::StorageFormat::MySQLDatabase), &ok));
        QVERIFY(ok);
    }
    void tidy() override
    {
        // The campaign goes first so that its connection is closed before the test database behind
        // it is released.
        m_campaign.reset();
        m_server.reset();
    }

private Q_SLOTS:
    void refusesAMissingDatabaseName()
    {
        const QByteArray before = settingsOf(*m_campaign);
        StandInHost host;
        frmCampaignProperties dialog(m_campaign.get(), &host.window);
        QVERIFY(gui().show(dialog));
        // A database campaign has one entry more than a file campaign, placed before "Other".
        QCOMPARE(pageTitles(dialog),
                 (QStringList{"General", "Organization", "Custom IDs", "Start IDs", "Database", "Other"}));
        QVERIFY(named<QGroupBox>(&dialog, "m_pxnState")->isEnabled());
        // The program has the web setup wizard: the web interface of a MySQL campaign can be
        // switched on.
        QVERIFY(named<QRadioButton>(&dialog, "m_pxnEnabled")->isEnabled());
        QCOMPARE(named<QLineEdit>(&dialog, "m_database")->text(), m_infos.getDatabase());
        named<QLineEdit>(&dialog, "m_database")->clear();
        // A valid change on another page: it must not be stored when the database name is refused.
        named<QLineEdit>(&dialog, "m_organisation")->setText(QStringLiteral("Changed"));
        gui().prompt().answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Please enter the database name."));
        // The missing name is on a page that was not in front, so the dialog has to bring it up
        // for the user.
        QCOMPARE(dialog.currentPage(), int(frmCampaignProperties::Database));
        QCOMPARE(settingsOf(*m_campaign), before);
    }

    void webWizardAndLinkFile_data()
    {
        QTest::addColumn<bool>("wizardAccepted");
        QTest::newRow("wizard accepted: the web interface is on") << true;
        QTest::newRow("wizard cancelled: it stays off, the rest is stored") << false;
    }

    void webWizardAndLinkFile()
    {
        QFETCH(bool, wizardAccepted);
        StandInHost host;
        host.standIn(LaunchId::WebWizard, {}, wizardAccepted);
        answerStandIns(gui().prompt());
        frmCampaignProperties dialog(m_campaign.get(), &host.window);
        QVERIFY(gui().show(dialog));
        QVERIFY(named<QRadioButton>(&dialog, "m_pxnDisabled")->isChecked());
        // Clicked rather than set, so that the dialog reacts as it does to the user.
        named<QRadioButton>(&dialog, "m_pxnEnabled")->click();
        named<QLineEdit>(&dialog, "m_organisation")->setText(QStringLiteral("Fair Trade"));
        named<QLineEdit>(&dialog, "m_username")->setText(QStringLiteral("someone"));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        // The wizard must be launched exactly once for one OK, whether it is accepted or
        // cancelled.
        QCOMPARE(host.given.value(LaunchId::WebWizard).size(), 1);
        QCOMPARE(m_campaign->isPXNEnabled(), wizardAccepted);
        QCOMPARE(m_campaign->getOrganization()->getName(), QStringLiteral("Fair Trade"));

        // The link file names the new user, and holds no password.
        KELVOR::DBInfos linked;
        // 0 is the result for a link file that was read without error.
        QCOMPARE(KELVOR::FileAccess::loadDBFile(m_link, linked), 0);
        QCOMPARE(linked.getUser(), QStringLiteral("someone"));
        QCOMPARE(linked.getDatabase(), m_infos.getDatabase());
        QCOMPARE(linked.getHost(), m_infos.getHost());
        QCOMPARE(linked.getPort(), m_infos.getPort());
        QVERIFY(linked.getPassword().isEmpty());
        // The campaign is released before the database is opened again, so what follows is read
        // from the server. m_infos is used and not the link file, which now names a made-up user
        // and has no password.
        m_campaign.reset();
        std::unique_ptr<Campaign> back(Campaign::openCampaign_MySQLDB(m_infos));
        QCOMPARE(back->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(back->getOrganization()->getName(), QStringLiteral("Fair Trade"));
        QCOMPARE(back->isPXNEnabled(), wizardAccepted);
    }

    // Disabled on a campaign whose web interface is on switches it off, once the user has
    // agreed: PXN Manager leaves the window, and the campaign opens with it off.
    void disabledSwitchesTheWebInterfaceOff_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::newRow("agreed: switched off") << true;
        QTest::newRow("declined: the dialog stays open, nothing written") << false;
    }

    void disabledSwitchesTheWebInterfaceOff()
    {
        QFETCH(bool, agreed);
        // The PXN Manager page browses the site in the web engine.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QVERIFY(m_campaign->setPXNState(true));
        // Remembered before the campaign is released, to compare with when the user declines.
        const QString organisation = m_campaign->getOrganization()->getName();
        // Released so that the main window opens the campaign itself, with the web interface
        // already on in the database.
        m_campaign.reset();
        MainWindow window;
        // Registered before the action is triggered, because the dialog appears during that call.
        // A failed QVERIFY in here leaves just the lambda, so the campaign is checked again after
        // the action.
        gui().prompt().onDialog<frmOpenDB>([this](frmOpenDB &p_dialog) {
            QVERIFY(KelvorTest::openMySQLDialog(p_dialog, m_infos));
        });
        named<QAction>(&window, "actOpenMySQL")->trigger();
        QVERIFY(window.getCampaign());
        auto *manager = named<QAction>(&window, "actPXNManager");
        QVERIFY(manager->isEnabled());
        QVERIFY(window.centralView()->page(QString::fromLatin1(PageId::PXNManager)));

        bool stayedOpen = false;
        // The dialog belongs to the action and may be gone once that returns, so whether OK left
        // it open is noted in here and judged afterwards.
        gui().prompt().onDialog<frmCampaignProperties>([&](frmCampaignProperties &p_dialog) {
            QVERIFY(named<QRadioButton>(&p_dialog, "m_pxnEnabled")->isChecked());
            QVERIFY(!named<QLabel>(&p_dialog, "m_pxnReason")->isVisibleTo(&p_dialog));
            named<QRadioButton>(&p_dialog, "m_pxnDisabled")->click();
            named<QLineEdit>(&p_dialog, "m_organisation")->setText(QStringLiteral("Fair Trade"));
            QVERIFY(DialogDriver(p_dialog).ok());
            stayedOpen = p_dialog.isVisible();
        });
        gui().prompt().answer(agreed ? QMessageBox::Yes : QMessageBox::No);
        // Whatever was asked while opening the database is dropped, so that the count below covers
        // the question of the properties alone.
        gui().prompt().asked.clear();
        named<QAction>(&window, "actProperties")->trigger();

        QCOMPARE(gui().prompt().asked.size(), 1);
        const KelvorTest::ScriptedPrompt::Asked question = gui().prompt().asked.first();
        QCOMPARE(question.message.icon, QMessageBox::Question);
        QVERIFY2(question.text.startsWith(QStringLiteral("Switch the web interface off?")), qPrintable(question.text));
        QCOMPARE(stayedOpen, !agreed);
        // The campaign, the action and the page must agree: after a Yes the interface is off, the
        // action disabled and the page gone; after a No all three are as before.
        QCOMPARE(window.getCampaign()->isPXNEnabled(), !agreed);
        QCOMPARE(manager->isEnabled(), !agreed);
        QCOMPARE(window.centralView()->page(QString::fromLatin1(PageId::PXNManager)) != nullptr, !agreed);

        // Opened a second time beside the window's campaign, to see what reached the database and
        // not what the window remembers.
        std::unique_ptr<Campaign> back(Campaign::openCampaign_MySQLDB(m_infos));
        QCOMPARE(back->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(back->isPXNEnabled(), !agreed);
        // The name typed before OK shows that a No stops the whole write, not just the switch.
        QCOMPARE(back->getOrganization()->getName(), agreed ? QStringLiteral("Fair Trade") : organisation);
    }

    void aLinkFileThatCannotBeWrittenIsReported()
    {
        StandInHost host;
        frmCampaignProperties dialog(m_campaign.get(), &host.window);
        QVERIFY(gui().show(dialog));
        named<QLineEdit>(&dialog, "m_organisation")->setText(QStringLiteral("Fair Trade"));
        gui().prompt().answer(QMessageBox::Ok);
        {
            // Read-only just while OK runs; the inner block ends the restriction before the checks
            // and the clean-up. isReadOnly() is verified first, since without the restriction no
            // failure could be seen.
            const ReadOnlyFolder readOnly(gui().folder());
            QVERIFY(readOnly.isReadOnly());
            QVERIFY(DialogDriver(dialog).ok());
        }
        QCOMPARE(gui().prompt().asked.size(), 1);
        QVERIFY2(gui().prompt().asked.first().text.contains(QStringLiteral("link file %1 could not be written").arg(m_link)),
                 qPrintable(gui().prompt().asked.first().text));
        // The settings go to the database, so a failed link file is reported but does not keep the
        // dialog open or undo the new name.
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(m_campaign->getOrganization()->getName(), QStringLiteral("Fair Trade"));
    }

    // Opened from the connection typed into From a MySQL Database, the campaign has no link
    // file: OK stores the settings and neither writes nor warns of one, however often.
    void aCampaignOpenedWithoutALinkFileWritesNone()
    {
        // The new campaign is opened before reset() releases the one from prepare(), so two are
        // connected for a moment.
        m_campaign.reset(Campaign::openCampaign_MySQLDB(m_infos));
        QCOMPARE(m_campaign->getLastFileError(), KELVOR::FileErrorCode::NoError);
        // The link file written by prepare() must go first; any .kvl file found at the end was
        // then made by the dialog.
        QVERIFY(QFile::remove(m_link));
        StandInHost host;
        // Two rounds on the same campaign with a new dialog each: the first OK must not leave it
        // with a link file that the second would write.
        for (const char *name : {"Fair Trade", "Fair Trade Club"}) {
            frmCampaignProperties dialog(m_campaign.get(), &host.window);
            QVERIFY(gui().show(dialog));
            named<QLineEdit>(&dialog, "m_organisation")->setText(QLatin1String(name));
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().titles().join('|')));
        QVERIFY(QDir(gui().folder()).entryList(QDir::Files).filter(QStringLiteral(".kvl")).isEmpty());
        // Read from the database again: the second name proves that the last OK was stored
        // although no link file exists.
        m_campaign.reset(Campaign::openCampaign_MySQLDB(m_infos));
        QCOMPARE(m_campaign->getOrganization()->getName(), QStringLiteral("Fair Trade Club"));
    }

    void screenshot()
    {
        StandInHost host;
        frmCampaignProperties dialog(m_campaign.get(), &host.window);
        // Database serves as a row number here, which fits this campaign's list; in a file
        // campaign that row is "Other".
        named<QListWidget>(&dialog, "m_pageList")->setCurrentRow(frmCampaignProperties::Database);
        QVERIFY(shoot(dialog, QStringLiteral("setup/properties-database")));
    }
};

KELVOR_TEST(TestCampaignProperties)
KELVOR_TEST(TestCampaignPropertiesDatabase, mariadb)

} // namespace CampaignPropertiesTests
#include "tst_campaignproperties.moc"
