/*
 * Checks how the program fills its settings store: what a first start writes, which stored values
 * a later start keeps or resets, and how the settings of an older store are taken over. The tests
 * work inside a SettingsSandbox and hand the defaults writer a screen, a locale and a folder of
 * example campaigns. A QSettings made without arguments finds the store by the application
 * identity, which initTestCase() sets beforehand. Conversion has to run before the defaults
 * writer, which then fills only what the old store did not supply.
 */
#include "support/settingssandbox.h"
#include "support/testregistry.h"

#include "shell/recentcampaigns.h"
#include "shell/settingsstore.h"
#include "shell/startup.h"

#include <QColor>
#include <QDir>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace SettingsStoreTests {

using KelvorTest::SettingsSandbox;

namespace {

// The screen that the first-run table is worked out for: its window size, 16 columns and 15 rows
// hold for this one only.
const QRect kFullHd(0, 0, 1920, 1080);

/** Every key of the store with its value, as the program reads it back. */
QVariantMap snapshot()
{
    QSettings settings;
    QVariantMap values;
    // allKeys() gives names with their groups, such as "General/Language", so one flat map holds
    // the whole store and two snapshots are equal only if both keys and values agree.
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

QSettings oldStore()
{
    // The old store has organisation and application names of its own, so it is apart from the one
    // a plain QSettings opens. A QSettings cannot be copied; this return by value works because
    // the object is built directly in the caller.
    return QSettings(QStringLiteral("Orvin Dask Melloway"), QStringLiteral("KELVOR"));
}

} // namespace

// Each run of a test function makes its own sandbox, so a row starts with an empty store and sees
// nothing of the row before.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other functions. The file copied further down,
    // KELVORTech/VAQ.conf, is named after the identity set here.
    void initTestCase() { setApplicationIdentity(); }

    void firstRunWritesEveryKeyWithItsKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        // The kind of a value is part of what is expected: 1u is not 1, and the autosave interval
        // is the text "1", not a number.
        const QList<std::pair<const char *, QVariant>> rows = {
            {"General/Language", QStringLiteral("de")},
            {"RecentCampaigns/MaxCount", 5},
            {"General/ButtonHeight", 25},
            {"General/TabPosition", 0},
            {"General/CatChooser", true},
            {"General/ReportPath", QDir::homePath()},
            {"General/Username/InputType", 0},
            {"General/Currency", 1}, // the euro, the currency of de_DE
            {"General/Default/Order", 1u},
            {"General/Default/Delivery", 0u},
            {"General/Default/ActivityStatus", 0u},
            {"General/Default/Sex", 0u},
            {"General/Default/PLUInCatalogue", true},
            {"General/Default/VendorLogin", true},
            {"General/Default/ModifIfDelivered", false},
            {"General/Default/NameModif", true},
            {"General/Default/IDModif", false},
            {"General/AutoSave/Interval", QStringLiteral("1")},
            {"General/AutoSave/State", true},
            {"General/Backup/State", true},
            {"General/NewPLU/Category", 0},
            {"General/NewPLU/Taxes", 1},
            {"General/NewPLU/ShowDialog", false},
            {"General/Reports/ShowSeparate", false},
            {"General/Charts/ShowSeparate", false},
            {"General/DialogBackgroundBlur", false},
            {"General/FontSize", 10},
            {"Order/AddPayment", true},
            {"Order/ShowReport", true},
            {"Order/InvoicePath", QStringLiteral("Invoices/orderinv.html")},
            {"Order/CustomerSameAsVendor", false},
            {"Order/ShowVendorCat", false},
            {"Order/StandartDialog", true},
            {"Delivery/InvoicePath", QStringLiteral("Invoices/deliveryinv.html")},
            {"POSScreen/WindowSize", QSize(1920, 1080)},
            {"POSScreen/ButtonSize", QSize(100, 65)},
            {"POSScreen/ButtonCols", 16},
            {"POSScreen/ButtonRows", 15},
            {"POSScreen/SidebarWidth", 300},
            {"POSScreen/TopbarHeight", 100},
            {"POSScreen/MainScreenColor", QColor(0, 128, 128)},
            {"POSCheckoutScreen/BackColor", QColor(0, 128, 128)},
            {"POSCheckoutScreen/ShowDeliveryStateChooser", true},
            {"POSCheckoutScreen/ShowDeliveryAddress", true},
            {"POSCheckoutScreen/ShowNoPayment", false},
        };
        for (const auto &[key, value] : rows)
            QTest::newRow(key) << QString::fromLatin1(key) << value;
    }

    void firstRunWritesEveryKeyWithItsKind()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        SettingsSandbox sandbox;
        // No examples folder is given, so no list of recent campaigns is written, which would be a
        // key beyond the table.
        initDefaultSettings(kFullHd, QStringLiteral("de_DE"), QString());

        const QVariant written = QSettings().value(key);
        // The kinds are compared on their own because QVariant compares numbers by value: 1 and 1u
        // would pass as equal.
        QCOMPARE(written.typeId(), value.typeId());
        QCOMPARE(written, value);
        // 45 is the number of rows in the table. A key added to the writer has to get a row there
        // and raise this number, or each row fails here.
        QCOMPARE(QSettings().allKeys().size(), 45);

        // What reaches the file reads back to the same value.
        QSettings().sync();
        // QSettings objects on the same file share their values within a process, so reading the
        // original again would not show what was written. A copy under another path is parsed
        // afresh, and it needs the sync() before it.
        const QString copy = sandbox.folder() + QStringLiteral("/copy.conf");
        QVERIFY(QFile::copy(sandbox.folder() + QStringLiteral("/KELVORTech/VAQ.conf"), copy));
        const QVariant onDisk = QSettings(copy, QSettings::IniFormat).value(key);
        // An INI file keeps numbers and booleans as plain text, so these come back as strings and
        // are compared as such. Sizes and colours are written with their type and come back as
        // they were, and a QSize has no text form to compare.
        if (value.typeId() == QMetaType::QSize || value.typeId() == QMetaType::QColor)
            QCOMPARE(onDisk, value);
        else
            QCOMPARE(onDisk.toString(), value.toString());
    }

    // The screen sizes, the values a start keeps and those it resets, in one table: the
    // store holds `stored` before the defaults writer runs, and `expected` after.
    void defaultsWriterKeepsAndResets_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariantMap>("stored");
        // Only the keys named here are compared, so a row lists just those it is about.
        QTest::addColumn<QVariantMap>("expected");

        // The counts fit the screen less the 300 of the sidebar and the 100 of the top bar,
        // divided by the 100 x 65 button and rounded down: (1920 - 300) / 100 gives 16 columns and
        // (1080 - 100) / 65 gives 15 rows.
        QTest::newRow("1920 x 1080 screen") << kFullHd << "en_GB" << QVariantMap()
            << QVariantMap{{"POSScreen/WindowSize", QSize(1920, 1080)}, {"POSScreen/ButtonCols", 16}, {"POSScreen/ButtonRows", 15}};
        // Here 724 / 100 gives 7 columns and 668 / 65 gives 10 rows.
        QTest::newRow("1024 x 768 screen") << QRect(0, 0, 1024, 768) << "en_GB" << QVariantMap()
            << QVariantMap{{"POSScreen/WindowSize", QSize(1024, 768)}, {"POSScreen/ButtonCols", 7}, {"POSScreen/ButtonRows", 10}};
        // The left edge at 1920 plays no part, only the width and height do: 980 / 100 gives 9 and
        // 924 / 65 gives 14.
        QTest::newRow("screen right of another") << QRect(1920, 0, 1280, 1024) << "en_GB" << QVariantMap()
            << QVariantMap{{"POSScreen/WindowSize", QSize(1280, 1024)}, {"POSScreen/ButtonCols", 9}, {"POSScreen/ButtonRows", 14}};
        // The language is the part of the locale name before the underscore. A name without one,
        // like C in the next row, is used whole.
        QTest::newRow("de_DE gives de") << kFullHd << "de_DE" << QVariantMap()
            << QVariantMap{{"General/Language", "de"}};
        QTest::newRow("locale name without territory taken whole") << kFullHd << "C" << QVariantMap()
            << QVariantMap{{"General/Language", "C"}};
        QTest::newRow("stored language kept") << kFullHd << "de_DE" << QVariantMap{{"General/Language", "fr"}}
            << QVariantMap{{"General/Language", "fr"}};
        // Only an empty interval counts as missing. Whether the text is a number is not checked,
        // so abc stays in the next row.
        QTest::newRow("empty interval set to 1") << kFullHd << "en_GB" << QVariantMap{{"General/AutoSave/Interval", ""}}
            << QVariantMap{{"General/AutoSave/Interval", "1"}};
        QTest::newRow("interval abc kept") << kFullHd << "en_GB" << QVariantMap{{"General/AutoSave/Interval", "abc"}}
            << QVariantMap{{"General/AutoSave/Interval", "abc"}};
        // The default takes the place of the whole path: d.xml becomes Invoices/deliveryinv.html,
        // not d.html. The next row shows that case matters.
        QTest::newRow("xml invoice replaced") << kFullHd << "en_GB"
            << QVariantMap{{"Order/InvoicePath", "Invoices/orderinv.xml"}, {"Delivery/InvoicePath", "d.xml"}}
            << QVariantMap{{"Order/InvoicePath", "Invoices/orderinv.html"}, {"Delivery/InvoicePath", "Invoices/deliveryinv.html"}};
        QTest::newRow("upper-case XML invoice kept") << kFullHd << "en_GB" << QVariantMap{{"Order/InvoicePath", "Invoices/mine.XML"}}
            << QVariantMap{{"Order/InvoicePath", "Invoices/mine.XML"}};
        QTest::newRow("html invoice kept") << kFullHd << "en_GB" << QVariantMap{{"Order/InvoicePath", "Invoices/mine.html"}}
            << QVariantMap{{"Order/InvoicePath", "Invoices/mine.html"}};
        // Button size and window size are written anew at each start, whatever was stored. The
        // number of columns is only filled in when missing, so a stored 12 stays although 16 would
        // fit.
        QTest::newRow("button size back to 100 x 65") << kFullHd << "en_GB" << QVariantMap{{"POSScreen/ButtonSize", QSize(120, 80)}}
            << QVariantMap{{"POSScreen/ButtonSize", QSize(100, 65)}};
        QTest::newRow("window size follows the screen") << kFullHd << "en_GB" << QVariantMap{{"POSScreen/WindowSize", QSize(800, 600)}}
            << QVariantMap{{"POSScreen/WindowSize", QSize(1920, 1080)}};
        QTest::newRow("button columns kept") << kFullHd << "en_GB" << QVariantMap{{"POSScreen/ButtonCols", 12}}
            << QVariantMap{{"POSScreen/ButtonCols", 12}};
        // A stored false has to be told apart from a missing value, or the default true would
        // replace it.
        QTest::newRow("false boolean kept") << kFullHd << "en_GB" << QVariantMap{{"General/CatChooser", false}}
            << QVariantMap{{"General/CatChooser", false}};
        QTest::newRow("colour kept") << kFullHd << "en_GB" << QVariantMap{{"POSScreen/MainScreenColor", QColor(Qt::red)}}
            << QVariantMap{{"POSScreen/MainScreenColor", QColor(Qt::red)}};
        // A value of the wrong kind is treated like none at all, so the default replaces it: de
        // from the locale here, 25 in the next row.
        QTest::newRow("a list where a text belongs reads as missing") << kFullHd << "de_DE"
            << QVariantMap{{"General/Language", QStringList{"a", "b"}}} << QVariantMap{{"General/Language", "de"}};
        QTest::newRow("a size where a number belongs reads as missing") << kFullHd << "en_GB"
            << QVariantMap{{"General/ButtonHeight", QSize(1, 2)}} << QVariantMap{{"General/ButtonHeight", 25}};
    }

    void defaultsWriterKeepsAndResets()
    {
        QFETCH(QRect, screen);
        QFETCH(QString, locale);
        QFETCH(QVariantMap, stored);
        QFETCH(QVariantMap, expected);
        SettingsSandbox sandbox;
        {
            // The block ends this object, and with it any unsaved change, before the writer reads
            // the store.
            QSettings settings;
            for (auto it = stored.cbegin(); it != stored.cend(); ++it)
                settings.setValue(it.key(), it.value());
        }
        initDefaultSettings(screen, locale, QString());

        const QSettings settings;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant value = settings.value(it.key());
            // Other kinds are compared as text, which hides the difference between 16 and "16";
            // the first-run test checks the kinds.
            if (it.value().typeId() == QMetaType::QSize || it.value().typeId() == QMetaType::QColor)
                QCOMPARE(value, it.value());
            else
                QCOMPARE(value.toString(), it.value().toString());
        }
    }

    void clearingThenDefaultsGivesTheFirstRun()
    {
        // Has to outlive the three calls of the writer that read it. An empty file is enough,
        // since only its path goes into the list of recent campaigns.
        QTemporaryDir examples;
        QFile example(examples.filePath(QStringLiteral("fair.kvl")));
        QVERIFY(example.open(QIODevice::WriteOnly));
        example.close();
        SettingsSandbox sandbox;

        initDefaultSettings(kFullHd, QStringLiteral("de_DE"), examples.path());
        const QVariantMap firstRun = snapshot();
        QCOMPARE(recentCampaigns(), QStringList{example.fileName()});

        {
            QSettings settings;
            settings.setValue(QStringLiteral("General/Language"), QStringLiteral("fr"));
            // This key is not among those the writer knows, so only clearing the store can remove
            // it, not a later start.
            settings.setValue(QStringLiteral("Window/pos"), QPoint(5, 5));
            settings.setValue(QStringLiteral("POSScreen/ButtonCols"), 3);
        }
        removeRecentCampaign(example.fileName());
        addRecentCampaign(QStringLiteral("/elsewhere/other.kvl"));
        initDefaultSettings(kFullHd, QStringLiteral("de_DE"), examples.path());
        // The example does not return at the next start although its file is still in the folder:
        // a list that was changed is left as it is.
        QCOMPARE(recentCampaigns(), QStringList{QStringLiteral("/elsewhere/other.kvl")});

        clearAllSettings();
        QVERIFY(QSettings().allKeys().isEmpty());
        // The emptied store counts as a first run again: the example is listed once more,
        // Window/pos is gone, and the columns go from 3 back to 16.
        initDefaultSettings(kFullHd, QStringLiteral("de_DE"), examples.path());
        QCOMPARE(snapshot(), firstRun);
    }

    void oldSettingsAreTakenOver()
    {
        SettingsSandbox sandbox;
        {
            QSettings old = oldStore();
            old.setValue(QStringLiteral("general/language"), QStringLiteral("fr"));
            old.setValue(QStringLiteral("general/currency"), 7);
            old.setValue(QStringLiteral("general/autoSave"), true);
            old.setValue(QStringLiteral("frmStart/recente1"), QStringLiteral("A"));
            // An empty entry between two filled ones: it is left out and the others keep their
            // order, which gives A, C.
            old.setValue(QStringLiteral("frmStart/recente2"), QString());
            old.setValue(QStringLiteral("frmStart/recente3"), QStringLiteral("C"));
        }
        QVERIFY(oldSettingsFound());

        convertOldSettings();
        // The conversion moves the settings and does not copy them, so a later start finds nothing
        // more to take over.
        QVERIFY(oldStore().allKeys().isEmpty());
        QVERIFY(!oldSettingsFound());
        const QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("General/Language")).toString(), QStringLiteral("fr"));
        QCOMPARE(settings.value(QStringLiteral("General/Currency")).toInt(), 7);
        QCOMPARE(settings.value(QStringLiteral("RecentCampaigns/List")).toStringList(),
                 (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

        // The report path the old store lacked gets its default from the writer.
        initDefaultSettings(kFullHd, QStringLiteral("de_DE"), QString());
        // This object was made before the writer ran. It sees the new value because QSettings
        // objects on one store share their contents within a process.
        QCOMPARE(settings.value(QStringLiteral("General/ReportPath")).toString(), QDir::homePath());
        // The converted language counts as stored, so the de of the locale does not replace it.
        QCOMPARE(settings.value(QStringLiteral("General/Language")).toString(), QStringLiteral("fr"));
    }

    void oldSettingsOfTheWrongKindReadAsMissing()
    {
        SettingsSandbox sandbox;
        {
            QSettings old = oldStore();
            old.setValue(QStringLiteral("general/language"), QStringList{QStringLiteral("x"), QStringLiteral("y")});
            old.setValue(QStringLiteral("frmStart/recente1"), QSize(3, 4));
            old.setValue(QStringLiteral("frmStart/recente2"), QStringLiteral("B"));
        }
        // The answer is no although the store has keys and recente2 holds a usable text.
        // convertOldSettings() is called all the same and does take over that entry.
        QVERIFY(!oldSettingsFound());
        convertOldSettings();
        initDefaultSettings(kFullHd, QStringLiteral("de_DE"), QString());
        const QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("General/Language")).toString(), QStringLiteral("de"));
        // The size in recente1 is skipped and leaves no gap in the list.
        QCOMPARE(settings.value(QStringLiteral("RecentCampaigns/List")).toStringList(), QStringList{QStringLiteral("B")});
    }

    void deletingOldSettingsEmptiesTheirStore()
    {
        SettingsSandbox sandbox;
        // The temporary object ends with this statement and writes its change as it goes.
        oldStore().setValue(QStringLiteral("general/language"), QStringLiteral("fr"));
        deleteOldSettings();
        QVERIFY(oldStore().allKeys().isEmpty());
        QVERIFY(!oldSettingsFound());
        // Unlike the conversion, deleting carries nothing over, so the current store stays empty.
        QVERIFY(QSettings().allKeys().isEmpty());
    }
};

KELVOR_TEST(TestSettingsStore)

} // namespace SettingsStoreTests
#include "tst_settingsstore.moc"
