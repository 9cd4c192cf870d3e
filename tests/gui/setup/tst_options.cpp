#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/programtranslation.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "foundation/programfont.h"
#include "foundation/settingkeys.h"
#include "setup/frmoptions.h"
#include "shell/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

namespace OptionsTests {

using namespace KelvorTest;

namespace {

/** What a widget shows: a combo box its index, a check box or checkable box its state, a
 *  spin box its value. */
QVariant shownBy(const QWidget *p_widget)
{
    if (const auto *box = qobject_cast<const QComboBox *>(p_widget))
        return box->currentIndex();
    if (const auto *check = qobject_cast<const QCheckBox *>(p_widget))
        return check->isChecked();
    if (const auto *group = qobject_cast<const QGroupBox *>(p_widget))
        return group->isChecked();
    if (const auto *spin = qobject_cast<const QSpinBox *>(p_widget))
        return spin->value();
    return QVariant();
}

/** Every key and its value, as the store holds them. */
QMap<QString, QString> storeContents()
{
    QSettings settings;
    QMap<QString, QString> contents;
    for (const QString &key : settings.allKeys())
        contents.insert(key, settings.value(key).toString());
    return contents;
}

bool touch(const QString &p_path)
{
    QDir().mkpath(QFileInfo(p_path).absolutePath());
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

/** The application options: every key the dialog shows, how it shows the stored value (or
 *  its absence) and what OK writes back; the auto-save flag, the language list, the report
 *  folder, the refusals and Clear Settings. */
class TestOptions : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void everyKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored"); // invalid: missing
        QTest::addColumn<QByteArray>("widget");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QString>("written");
        const QVariant missing;
        const auto row = [](const char *p_what, const char *p_key, const QVariant &p_stored, const char *p_widget,
                            const QVariant &p_shown, const char *p_written) {
            QTest::newRow(p_what) << QString::fromLatin1(p_key) << p_stored << QByteArray(p_widget) << p_shown
                                  << QString::fromLatin1(p_written);
        };
        row("language without its translation", "General/Language", "fr", "m_language", 0, "en");
        row("recent maximum", "RecentCampaigns/MaxCount", 5, "m_maxRecent", 5, "5");
        row("recent maximum missing, clamped", "RecentCampaigns/MaxCount", missing, "m_maxRecent", 2, "2");
        row("recent maximum above the range", "RecentCampaigns/MaxCount", 15, "m_maxRecent", 10, "10");
        row("backup on", "General/Backup/State", true, "m_backup", true, "true");
        row("backup missing", "General/Backup/State", missing, "m_backup", false, "false");
        row("auto-save on", "General/AutoSave/State", true, "m_autoSave", true, "true");
        row("auto-save interval", "General/AutoSave/Interval", 15, "m_autoSaveInterval", 15, "15");
        row("auto-save interval missing, clamped", "General/AutoSave/Interval", missing, "m_autoSaveInterval", 1, "1");
        row("auto-save interval above the range", "General/AutoSave/Interval", 90, "m_autoSaveInterval", 60, "60");
        row("reports in separate windows", "General/Reports/ShowSeparate", true, "m_reportsWindow", 1, "true");
        row("reports window missing", "General/Reports/ShowSeparate", missing, "m_reportsWindow", 0, "false");
        row("charts in separate windows", "General/Charts/ShowSeparate", true, "m_chartsWindow", 1, "true");
        row("user names asked", "General/Username/InputType", 1, "m_usernameInput", 1, "1");
        row("user name input out of range", "General/Username/InputType", 5, "m_usernameInput", 0, "0");
        row("tabs on the right", "General/TabPosition", 3, "m_tabPosition", 3, "3");
        row("negative tab position", "General/TabPosition", -1, "m_tabPosition", 0, "0");
        row("category chooser", "General/CatChooser", true, "m_catChooser", true, "true");
        row("blur", "General/DialogBackgroundBlur", true, "m_dialogBlur", true, "true");
        row("font size", "General/FontSize", 12, "m_fontSize", 12, "12");
        row("font size missing: the usual 10 points", "General/FontSize", missing, "m_fontSize", 10, "10");
        row("font size above the range", "General/FontSize", 40, "m_fontSize", 14, "14");
        row("font size below the range", "General/FontSize", 2, "m_fontSize", 8, "8");
        row("standard order dialog", "Order/StandartDialog", true, "m_orderDialogType", 0, "true");
        row("POS screen", "Order/StandartDialog", false, "m_orderDialogType", 1, "false");
        row("order dialog missing: POS screen", "Order/StandartDialog", missing, "m_orderDialogType", 1, "false");
        row("add payment", "Order/AddPayment", true, "m_addPayment", true, "true");
        row("show invoice", "Order/ShowReport", true, "m_showInvoice", true, "true");
        row("customer same as vendor", "Order/CustomerSameAsVendor", true, "m_customerSameAsVendor", true, "true");
        row("vendor category", "Order/ShowVendorCat", true, "m_showVendorCat", true, "true");
        row("order status", "General/Default/Order", 1, "m_defaultOrderStatus", 1, "1");
        row("order status out of range", "General/Default/Order", 9, "m_defaultOrderStatus", 0, "0");
        row("delivery status", "General/Default/Delivery", 1, "m_defaultDeliveryStatus", 1, "1");
        row("activity status", "General/Default/ActivityStatus", 1, "m_defaultObjectStatus", 1, "1");
        row("sex", "General/Default/Sex", 2, "m_defaultSex", 2, "2");
        row("PLU in catalogue", "General/Default/PLUInCatalogue", true, "m_pluInCatalogue", 0, "true");
        row("PLU catalogue missing", "General/Default/PLUInCatalogue", missing, "m_pluInCatalogue", 1, "false");
        row("product can be sold: a number", "General/Default/ProductCanBeSold", 1, "m_productCanBeSold", 1, "1");
        row("product can be sold missing", "General/Default/ProductCanBeSold", missing, "m_productCanBeSold", 0, "0");
        row("new PLU asks its category", "General/NewPLU/Category", 1, "m_pluCategory", 1, "1");
        row("new PLU takes all taxes", "General/NewPLU/Taxes", 2, "m_pluTaxes", 2, "2");
        row("new PLU taxes out of range", "General/NewPLU/Taxes", 7, "m_pluTaxes", 0, "0");
        row("new PLU dialog", "General/NewPLU/ShowDialog", true, "m_showPLUDialog", true, "true");
        row("currency", "General/Currency", 5, "m_currency", 5, "5");
        row("currency out of range", "General/Currency", 500, "m_currency", 0, "0");
        row("vendor login allowed: a switch", "General/Default/VendorLogin", true, "m_vendorLogin", 0, "true");
        row("vendor login missing: deny", "General/Default/VendorLogin", missing, "m_vendorLogin", 1, "false");
        row("modification if delivered", "General/Default/ModifIfDelivered", true, "m_modifIfDelivered", 0, "true");
        row("name modification denied", "General/Default/NameModif", false, "m_nameModif", 1, "false");
        row("id modification", "General/Default/IDModif", true, "m_idModif", 0, "true");
    }

    void everyKey()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QByteArray, widget);
        if (stored.isValid())
            QSettings().setValue(key, stored);
        else
            QSettings().remove(key);
        frmOptions dialog(nullptr);
        QVERIFY(gui().show(dialog));
        QTEST(shownBy(named<QWidget>(&dialog, widget.constData())), "shown");
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QTEST(QSettings().value(key).toString(), "written");
    }

    void autoSaveFlag_data()
    {
        QTest::addColumn<int>("storedInterval");
        QTest::addColumn<bool>("storedState");
        QTest::addColumn<int>("interval"); // 0: left as shown
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nothing changed") << 10 << true << 0 << false << false;
        QTest::newRow("interval changed") << 10 << true << 20 << false << true;
        QTest::newRow("auto-save switched off") << 10 << true << 0 << true << true;
        QTest::newRow("auto-save switched on") << 10 << false << 0 << true << true;
        QTest::newRow("stored interval outside the range") << 0 << true << 0 << false << true;
    }

    void autoSaveFlag()
    {
        QFETCH(int, storedInterval);
        QFETCH(bool, storedState);
        QFETCH(int, interval);
        QFETCH(bool, toggle);
        QFETCH(bool, changed);
        SettingKeys::AutoSaveInterval.setValue(storedInterval);
        SettingKeys::AutoSaveState.setValue(storedState);
        SettingKeys::Language.setValue(QStringLiteral("en"));
        bool flag = !changed;
        frmOptions dialog(&flag);
        QVERIFY(gui().show(dialog));
        if (interval)
            named<QSpinBox>(&dialog, "m_autoSaveInterval")->setValue(interval);
        if (toggle) {
            auto *group = named<QGroupBox>(&dialog, "m_autoSave");
            group->setChecked(!group->isChecked());
        }
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(flag, changed);
        QCOMPARE(dialog.answer().value(QStringLiteral("autoSaveChanged")).toBool(), changed);
    }

    void autoSaveIntervalReads_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("typed"); // 0: left as shown
        QTest::addColumn<QString>("shown");
        QTest::newRow("one minute") << 1 << 0 << "1 minute";
        QTest::newRow("five minutes") << 5 << 0 << "5 minutes";
        QTest::newRow("typed down to one") << 5 << 1 << "1 minute";
        QTest::newRow("typed up from one") << 1 << 2 << "2 minutes";
    }

    // In English as the person reads it: the unit agrees with the number.
    void autoSaveIntervalReads()
    {
        QFETCH(int, stored);
        QFETCH(int, typed);
        const ProgramTranslation english;
        QVERIFY(english.isInstalled());
        SettingKeys::AutoSaveInterval.setValue(stored);
        frmOptions dialog(nullptr);
        QVERIFY(gui().show(dialog));
        auto *interval = named<QSpinBox>(&dialog, "m_autoSaveInterval");
        if (typed) {
            interval->selectAll();
            QTest::keyClicks(interval, QString::number(typed));
        }
        QTEST(interval->text(), "shown");
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(SettingKeys::AutoSaveInterval.value(), typed ? typed : stored);
    }

    void languages()
    {
        const QString share = gui().path(QStringLiteral("share"));
        for (const char *file : {"kelvor_pt.qm", "kelvor_en.qm", "kelvor_fr.qm", "other_de.qm", "kelvor_es.ts"})
            QVERIFY(touch(share + QStringLiteral("/Translations/") + QLatin1String(file)));
        QVERIFY(QDir().mkpath(share + QStringLiteral("/Translations/kelvor_tr.qm")));
        QStringList names;
        QStringList codes;
        for (const frmOptions::Language &language : frmOptions::languages(share + QStringLiteral("/Translations"))) {
            names << language.name;
            codes << language.code;
        }
        QCOMPARE(names.first(), QStringLiteral("English"));
        QCOMPARE(codes.first(), QStringLiteral("en"));
        // The folder's own order follows the first entry; the English translation does not
        // list English twice.
        QCOMPARE(QSet<QString>(names.cbegin() + 1, names.cend()), (QSet<QString>{"Unknown : pt", "French"}));
        QCOMPARE(codes.size(), 3);
        QVERIFY(frmOptions::languages(gui().path(QStringLiteral("none"))).size() == 1);

        SettingKeys::Language.setValue(QStringLiteral("fr"));
        frmOptions dialog(nullptr, nullptr, {}, share);
        QVERIFY(gui().show(dialog));
        auto *list = named<QComboBox>(&dialog, "m_language");
        QCOMPARE(list->currentText(), QStringLiteral("French"));
        list->setCurrentIndex(list->findText(QStringLiteral("Unknown : pt")));
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(SettingKeys::Language.value(), QStringLiteral("pt"));
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().text,
                 QStringLiteral("The language for this application has been changed. The change will take effect the "
                                "next time the application is started."));
    }

    void fontSizeMessageOnlyForAChange_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("told");
        QTest::newRow("the usual size, made larger") << 10 << 14 << true;
        QTest::newRow("a large size, made usual") << 14 << 10 << true;
        QTest::newRow("left as it was") << 12 << 12 << false;
    }

    // The program's one font is set at start: a new size shows in every window at the next
    // start, and the user is told so when the size changes, and only then.
    void fontSizeMessageOnlyForAChange()
    {
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QFETCH(bool, told);
        gui().startWithFontSize(stored);
        {
            frmOptions dialog(nullptr);
            QVERIFY(gui().show(dialog));
            QCOMPARE(dialog.font().pointSize(), stored);
            named<QSpinBox>(&dialog, "m_fontSize")->setValue(chosen);
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        QCOMPARE(gui().prompt().asked.size(), told ? 1 : 0);
        if (told)
            QCOMPARE(gui().prompt().asked.first().text,
                     QStringLiteral("The font size has been changed. The change will take effect the next time the "
                                    "application is started."));
        QCOMPARE(SettingKeys::FontSize.value(), chosen);
        {
            frmOptions sameRun(nullptr);
            QCOMPARE(sameRun.font().pointSize(), stored);
        }
        ProgramFont::install();
        frmOptions nextStart(nullptr);
        QCOMPARE(nextStart.font().pointSize(), chosen);
    }

    void languageMessageOnlyForAChange_data()
    {
        QTest::addColumn<QString>("systemLocale"); // of the first start, which stores its language
        QTest::addColumn<QString>("chosen");       // in the list; empty: left as shown
        QTest::addColumn<bool>("told");
        QTest::addColumn<QString>("stored");
        QTest::newRow("German system, no German translation") << "de_DE" << "" << false << "en";
        QTest::newRow("French system, shown in French") << "fr_FR" << "" << false << "fr";
        QTest::newRow("English chosen where it was shown") << "de_DE" << "English" << false << "en";
        QTest::newRow("French chosen") << "de_DE" << "French" << true << "fr";
        QTest::newRow("English chosen over French") << "fr_FR" << "English" << true << "en";
    }

    // Saving after changing something else says nothing about the language; the message
    // comes when the list's choice changes what the program speaks.
    void languageMessageOnlyForAChange()
    {
        QFETCH(QString, systemLocale);
        QFETCH(QString, chosen);
        QFETCH(bool, told);
        QFETCH(QString, stored);
        const QString share = gui().path(QStringLiteral("share"));
        QVERIFY(touch(share + QStringLiteral("/Translations/kelvor_fr.qm")));
        QSettings().remove(SettingKeys::Language.name());
        initDefaultSettings(QRect(0, 0, 1024, 768), systemLocale, gui().path(QStringLiteral("none")));
        const bool standardDialog = SettingKeys::OrderStandardDialog.value();
        {
            frmOptions dialog(nullptr, nullptr, {}, share);
            QVERIFY(gui().show(dialog));
            named<QComboBox>(&dialog, "m_orderDialogType")->setCurrentIndex(standardDialog ? 1 : 0);
            if (!chosen.isEmpty()) {
                auto *list = named<QComboBox>(&dialog, "m_language");
                list->setCurrentIndex(list->findText(chosen));
            }
            QVERIFY(DialogDriver(dialog).ok());
            QVERIFY(DialogDriver(dialog).accepted());
        }
        const QString message = QStringLiteral("The language for this application has been changed. The change will "
                                               "take effect the next time the application is started.");
        QCOMPARE(gui().prompt().asked.size(), told ? 1 : 0);
        if (told)
            QCOMPARE(gui().prompt().asked.first().text, message);
        QCOMPARE(SettingKeys::Language.value(), stored);
        QCOMPARE(SettingKeys::OrderStandardDialog.value(), !standardDialog);

        // Opened again and saved as it stands: nothing to tell.
        frmOptions again(nullptr, nullptr, {}, share);
        QVERIFY(gui().show(again));
        QCOMPARE(named<QComboBox>(&again, "m_language")->currentText(),
                 stored == QLatin1String("fr") ? QStringLiteral("French") : QStringLiteral("English"));
        QVERIFY(DialogDriver(again).ok());
        QCOMPARE(gui().prompt().asked.size(), told ? 1 : 0);
    }

    void reportFolder()
    {
        const QString folder = QStringLiteral("/srv/reports/2024/main"); // 22 characters
        SettingKeys::ReportPath.setValue(folder);
        {
            frmOptions dialog(nullptr);
            QVERIFY(gui().show(dialog));
            named<QListWidget>(&dialog, "m_pageList")->setCurrentRow(3);
            auto *button = named<QPushButton>(&dialog, "m_reportPath");
            QCOMPARE(button->text(), QStringLiteral("/srv/reports/2024/ma ..."));
            QCOMPARE(button->toolTip(), folder);
            // Cancelling the chooser keeps the folder; a folder chosen replaces it.
            QVERIFY(DialogDriver(dialog).click("m_reportPath"));
            QCOMPARE(button->toolTip(), folder);
            gui().prompt().answer(QStringLiteral("/short"));
            QVERIFY(DialogDriver(dialog).click("m_reportPath"));
            QCOMPARE(button->text(), QStringLiteral("/short"));
            QCOMPARE(gui().prompt().asked.last().folder, folder);
            QVERIFY(DialogDriver(dialog).ok());
            QCOMPARE(SettingKeys::ReportPath.value(), QStringLiteral("/short"));
        }
        QSettings().remove(SettingKeys::ReportPath.name());
        frmOptions dialog(nullptr);
        QVERIFY(gui().show(dialog));
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(SettingKeys::ReportPath.value(), QCoreApplication::applicationDirPath());
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("widget");
        QTest::addColumn<QString>("message");
        QTest::newRow("no language") << QByteArray("m_language") << "You need to select a valid language.";
        QTest::newRow("no currency") << QByteArray("m_currency") << "You need to select a valid currency.";
        QTest::newRow("no report folder") << QByteArray("m_reportPath")
                                          << "You need to select a valid repertory for your reports.";
    }

    void refusals()
    {
        QFETCH(QByteArray, widget);
        SettingKeys::Language.setValue(QStringLiteral("en"));
        const QMap<QString, QString> before = storeContents();
        frmOptions dialog(nullptr);
        QVERIFY(gui().show(dialog));
        QWidget *cleared = named<QWidget>(&dialog, widget.constData());
        if (auto *box = qobject_cast<QComboBox *>(cleared))
            box->setCurrentIndex(-1);
        else
            static_cast<QPushButton *>(cleared)->setText(QString());
        named<QCheckBox>(&dialog, "m_backup")->setChecked(true);
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("KELVOR++ Settings")});
        QTEST(gui().prompt().asked.first().text, "message");
        QCOMPARE(storeContents(), before);
    }

    void clearSettings()
    {
        QSettings().setValue(QStringLiteral("Test/Extra"), 1);
        SettingKeys::TabPosition.setValue(3);
        const QMap<QString, QString> before = storeContents();
        int resets = 0;
        frmOptions dialog(nullptr, nullptr, [&resets] {
            ++resets;
            clearAllSettings();
            initDefaultSettings();
        });
        QVERIFY(gui().show(dialog));
        gui().prompt().answer(QMessageBox::No);
        QVERIFY(DialogDriver(dialog).click("m_clearSettings"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(resets, 0);
        QCOMPARE(storeContents(), before);

        gui().prompt().answer(QMessageBox::Yes);
        QVERIFY(DialogDriver(dialog).click("m_clearSettings"));
        QVERIFY(DialogDriver(dialog).rejected());
        QCOMPARE(resets, 1);
        const QMap<QString, QString> cleared = storeContents();
        QVERIFY(!cleared.contains(QStringLiteral("Test/Extra")));
        QCOMPARE(SettingKeys::TabPosition.value(), 0);
        clearAllSettings();
        initDefaultSettings();
        QCOMPARE(cleared, storeContents());
    }

    void screenshots()
    {
        frmOptions dialog(nullptr);
        const char *pages[] = {"general", "interface", "newobjects", "newcampaign", "barcode", "reports", "plugins"};
        for (int page = 0; page < int(std::size(pages)); ++page) {
            named<QListWidget>(&dialog, "m_pageList")->setCurrentRow(page);
            QVERIFY(shoot(dialog, QStringLiteral("setup/options-%1").arg(QLatin1String(pages[page]))));
        }
    }
};

KELVOR_TEST(TestOptions)

} // namespace OptionsTests
#include "tst_options.moc"
