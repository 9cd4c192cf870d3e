/*
 * Checks what the settings keys read before anything is stored, after first start-up has written
 * its defaults and when a stored value has another kind, and then how window geometry is saved and
 * restored. The table from settingRows() is compared with what initDefaultSettings() really
 * stores, so both have to be given the same screen and locale. The application identity is set
 * once, before any settings are opened, and each case or data row then gets a new sandbox, so that
 * values stored by one do not count in the next.
 */
#include "support/settingssandbox.h"
#include "support/testregistry.h"

#include "foundation/settingkeys.h"
#include "shell/settingsstore.h"
#include "shell/startup.h"

#include "campaign/currency.h"

#include <QFile>
#include <QSet>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>

namespace SettingKeysTests {

using KelvorTest::SettingsSandbox;

namespace {

// A fixed screen size keeps the defaults that are derived from it independent of the machine. The
// expected 7 columns and 10 rows of the POS keys belong to this size.
const QRect kScreen(0, 0, 1024, 768);

/** The file's identity on disk: the store replaces its file whenever it writes. */
ino_t fileIdentity(const QString &p_path)
{
    struct stat status = {};
    // 0 stands for a file that could not be looked up. A caller has to rule it out before
    // comparing, as two failed lookups would look like an unchanged file.
    return ::stat(QFile::encodeName(p_path).constData(), &status) == 0 ? status.st_ino : 0;
}

QList<SettingRow> rows()
{
    // The table is built anew for each call, but from the same arguments, so an index taken from
    // one call fits the next.
    return settingRows(kScreen, QStringLiteral("fr_FR"));
}

} // namespace

class TestSettingKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsSandbox> m_sandbox;

private Q_SLOTS:
    // QSettings objects made without arguments find their file by the application's identity, so
    // it has to be set before the first of them is used.
    void initTestCase() { setApplicationIdentity(); }
    void init() { m_sandbox = std::make_unique<SettingsSandbox>(); }
    // Dropping the old sandbox here, and not by the assignment in init(), ends it before the next
    // one is made. An assignment would build the new one while the old one still lived.
    void cleanup() { m_sandbox.reset(); }

    void everyKeyReadsItsMissingThenItsWrittenDefault_data()
    {
        QTest::addColumn<int>("index");
        const QList<SettingRow> table = rows();
        for (int i = 0; i < table.size(); ++i)
            QTest::newRow(qPrintable(table.at(i).name)) << i;
    }

    void everyKeyReadsItsMissingThenItsWrittenDefault()
    {
        QFETCH(int, index);
        const SettingRow row = rows().at(index);
        // This has to be read before initDefaultSettings() runs, as afterwards most keys would no
        // longer be missing.
        QCOMPARE(row.read(), row.missing);

        initDefaultSettings(kScreen, QStringLiteral("fr_FR"), QString());
        // An invalid written value marks a key that start-up does not store. It must stay absent,
        // and reading it must still give the missing value.
        if (!row.written.isValid()) {
            QVERIFY(!QSettings().contains(row.name));
            QCOMPARE(row.read(), row.missing);
            return;
        }
        // Read in the key's own kind: the interval is written as the text "1".
        const QVariant read = row.read();
        QCOMPARE(read.typeId(), row.missing.typeId());
        // The two sides may differ in kind, so they are compared as texts: the number 1 that is
        // read matches the text "1" that was written.
        QCOMPARE(read.toString(), row.written.toString());
        // A size has no text form, so the comparison above would find two empty texts equal. Sizes
        // and colours are therefore compared as values too.
        if (row.written.typeId() == QMetaType::QSize || row.written.typeId() == QMetaType::QColor)
            QCOMPARE(read, row.written);
    }

    // A new campaign starts in the currency of the system's locale, written at first start;
    // a locale whose currency the list lacks starts with the list's first entry.
    void newCampaignsStartInTheLocalesCurrency_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("isoCode");
        QTest::newRow("United States") << "en_US" << "USD";
        QTest::newRow("France") << "fr_FR" << "EUR";
        QTest::newRow("Japan") << "ja_JP" << "JPY";
        // The country decides and not the language: fr_CA gives CAD where fr_FR gives EUR.
        QTest::newRow("Canada, in French") << "fr_CA" << "CAD";
        QTest::newRow("Thailand: not listed") << "th_TH" << "USD";
        QTest::newRow("the C locale") << "C" << "USD";
    }

    void newCampaignsStartInTheLocalesCurrency()
    {
        QFETCH(QString, locale);
        QFETCH(QString, isoCode);
        initDefaultSettings(kScreen, locale, QString());
        // The setting holds a position in the list of currencies and not a code, so the code has
        // to be looked up.
        const int index = SettingKeys::Currency.value();
        const QList<const KELVOR::Currency *> listed = KELVOR::Currency::getAllISOCurrencies();
        // The range is checked first, because at() must not be called with a position outside the
        // list.
        QVERIFY(index >= 0 && index < listed.size());
        QCOMPARE(listed.at(index)->getISOCode(), isoCode);
    }

    void theWriterWalksTheSameTable()
    {
        initDefaultSettings(kScreen, QStringLiteral("fr_FR"), QString());
        QSet<QString> written;
        QSet<QString> names;
        for (const SettingRow &row : rows()) {
            // Without this check a key listed twice would vanish in the sets, and the comparison
            // at the end could still succeed.
            QVERIFY2(!names.contains(row.name), qPrintable(row.name + QLatin1String(" is named twice")));
            names.insert(row.name);
            if (row.written.isValid())
                written.insert(row.name);
        }
        const QStringList stored = QSettings().allKeys();
        // Equal sets cover both directions: a stored key that the table lacks fails, and so does a
        // key with a written default that start-up did not store.
        QCOMPARE(QSet<QString>(stored.begin(), stored.end()), written);
    }

    void keysWithTwoDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("missing");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("button height: 0 until start-up writes 25") << "General/ButtonHeight" << QVariant(0) << QVariant(25);
        QTest::newRow("category tree: hidden until start-up shows it") << "General/CatChooser" << QVariant(false)
                                                                       << QVariant(true);
        QTest::newRow("language: the system's, by its language part") << "General/Language" << QVariant(QString())
                                                                      << QVariant(QStringLiteral("fr"));
        // The missing value is 0 and the written one comes from kScreen, so another screen size
        // there calls for other numbers here and in the next row.
        QTest::newRow("POS columns from the screen") << "POSScreen/ButtonCols" << QVariant(0) << QVariant(7);
        QTest::newRow("POS rows from the screen") << "POSScreen/ButtonRows" << QVariant(0) << QVariant(10);
    }

    void keysWithTwoDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, missing);
        QFETCH(QVariant, written);
        const QList<SettingRow> table = rows();
        const auto row = std::find_if(table.begin(), table.end(), [&](const SettingRow &p_row) { return p_row.name == key; });
        // The iterator is checked before it is used, so a key that is not in the table fails here.
        QVERIFY(row != table.end());
        QCOMPARE(row->missing, missing);
        QCOMPARE(row->written, written);
    }

    void storedValuesOfAnotherKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("read");
        QTest::newRow("a text that is no number reads as 0") << "General/AutoSave/Interval" << QVariant("abc") << QVariant(0);
        QTest::newRow("a number written as text reads as the number") << "General/TabPosition" << QVariant("2") << QVariant(2);
        // A number can't be turned into a size, so the result is the invalid size and not one made
        // from 12.
        QTest::newRow("a size stored as a number reads as missing") << "POSScreen/ButtonSize" << QVariant(12) << QVariant(QSize());
        QTest::newRow("a boolean stored as text") << "General/Backup/State" << QVariant("false") << QVariant(false);
    }

    void storedValuesOfAnotherKind()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, read);
        // Settings objects for the same file share their data within a process, so the rows see
        // the value even though this object is gone at once.
        QSettings().setValue(key, stored);
        for (const SettingRow &row : rows()) {
            if (row.name == key)
                QCOMPARE(row.read(), read);
        }
    }

    void windowGeometry()
    {
        const WindowGeometry geometry(QStringLiteral("frmOrder"));
        QWidget window;
        auto *splitter = new QSplitter(&window);
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        // The splitter is not in a layout and the window is not shown, so it needs a width of its
        // own to divide between its panes.
        splitter->resize(400, 100);

        // Nothing stored: the window takes what its caller gives.
        geometry.restore(&window, QPoint(30, 40), QSize(500, 300));
        QCOMPARE(window.pos(), QPoint(30, 40));
        QCOMPARE(window.size(), QSize(500, 300));

        window.move(70, 80);
        window.resize(640, 480);
        splitter->setSizes({120, 280});
        // The sizes are read back and not assumed to be 120 and 280, since the handle between the
        // panes takes part of the 400 pixels.
        const QList<int> saved = splitter->sizes();
        geometry.save(&window);
        geometry.saveSplitter(splitter, QStringLiteral("MainSplitters"));
        QCOMPARE(QSettings().value(QStringLiteral("frmOrder/pos")).toPoint(), QPoint(70, 80));
        QCOMPARE(QSettings().value(QStringLiteral("frmOrder/size")).toSize(), QSize(640, 480));
        // Each pane has its own key, named by its position.
        QCOMPARE(QSettings().value(QStringLiteral("frmOrder/MainSplitters/0")).toInt(), saved.at(0));

        QWidget again;
        auto *other = new QSplitter(&again);
        other->addWidget(new QWidget);
        other->addWidget(new QWidget);
        // The second splitter gets the same width as the first; with another one the stored sizes
        // would be scaled and could not match.
        other->resize(400, 100);
        // The position and size given here differ from the stored ones, so the checks below show
        // that stored values win over the caller's.
        geometry.restore(&again, QPoint(), QSize(100, 100));
        geometry.restoreSplitter(other, QStringLiteral("MainSplitters"));
        QCOMPARE(again.pos(), QPoint(70, 80));
        QCOMPARE(again.size(), QSize(640, 480));
        QCOMPARE(other->sizes(), saved);

        // A value of another kind counts as missing.
        QSettings().setValue(geometry.sizeKey(), QStringLiteral("abc"));
        // Position and size fall back separately: the unreadable size gives way to 300 by 200,
        // while the stored position 70, 80 still wins over 1, 2.
        geometry.restore(&again, QPoint(1, 2), QSize(300, 200));
        QCOMPARE(again.size(), QSize(300, 200));
        QCOMPARE(again.pos(), QPoint(70, 80));
    }

    /** A window closed as it was opened leaves the settings file as it is (each write
     *  replaces and syncs the whole file, three times for a page of three tables); a
     *  changed width is stored. */
    void windowGeometryStoresOnlyChanges()
    {
        const WindowGeometry geometry(QStringLiteral("frmInventory"));
        QWidget window;
        auto *splitter = new QSplitter(&window);
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        splitter->resize(400, 100);
        splitter->setSizes({120, 280});
        QTableWidget table(3, 2);
        // Nothing is stored for the table yet, so its columns take the given widths, 90 and 140.
        geometry.restoreColumns(&table, QStringLiteral("MainTable"), {90, 140});
        window.move(70, 80);
        window.resize(640, 480);
        const auto saveAll = [&] {
            geometry.save(&window);
            geometry.saveSplitter(splitter, QStringLiteral("MainSplitters"));
            geometry.saveColumns(&table, QStringLiteral("MainTable"));
        };
        // The first save stores everything, so there is a file whose identity can be taken.
        saveAll();
        const QString file = QSettings().fileName();
        const ino_t written = fileIdentity(file);
        // Without a valid identity to start from, the comparison below would also succeed for a
        // file that does not exist.
        QVERIFY(written != 0);

        // Nothing has changed since the first save, so none of the three calls may write, and the
        // file keeps its identity.
        saveAll();
        QCOMPARE(fileIdentity(file), written);

        // One changed column is enough to make the next save write, although the window and the
        // splitter are as before.
        table.setColumnWidth(1, 200);
        saveAll();
        QVERIFY(fileIdentity(file) != written);
        QTableWidget reopened(3, 2);
        // The widths given here are the same as before, so the 200 in the second column can come
        // only from the stored value.
        geometry.restoreColumns(&reopened, QStringLiteral("MainTable"), {90, 140});
        QCOMPARE(reopened.columnWidth(0), 90);
        QCOMPARE(reopened.columnWidth(1), 200);
    }
};

KELVOR_TEST(TestSettingKeys)

} // namespace SettingKeysTests
#include "tst_settingkeys.moc"
