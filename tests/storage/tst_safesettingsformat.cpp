/*
 * Checks that a QSettings format writes the same bytes as Qt's INI format, and that it leaves a
 * file as it was when the file cannot be read or the new content cannot be written. Files are
 * written from inner scopes because the QSettings destructor flushes pending changes, so their
 * bytes are compared after that last write. The failure tests expect two things together: a status
 * other than NoError and an unchanged file.
 */
#include "storage/safesettingsformat.h"
#include "support/filesizelimit.h"
#include "support/testregistry.h"

#include <QColor>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

namespace SafeSettingsFormatTests {

using namespace KELVOR;
using KelvorTest::bytesOf;

namespace {

/** Settings of every kind the program keeps. */
void fill(QSettings &p_settings)
{
    p_settings.setValue(QStringLiteral("General/Language"), QStringLiteral("fr_CA"));
    p_settings.setValue(QStringLiteral("General/ButtonHeight"), 42);
    p_settings.setValue(QStringLiteral("General/Backup/State"), true);
    // The second path holds a comma, which INI text also uses between list elements, so it must be
    // quoted to stay one element.
    p_settings.setValue(QStringLiteral("RecentCampaigns/List"),
                        QStringList{QStringLiteral("/a/fair.kvl"), QStringLiteral("/b/shop, old.kvl")});
    // The length is passed because the third byte is zero and would otherwise end the array after
    // two bytes.
    p_settings.setValue(QStringLiteral("MainWindow/Geometry"), QByteArray("\x01\x02\x00\xff", 4));
    p_settings.setValue(QStringLiteral("Tables/Columns"), QRect(1, 2, 30, 40));
    p_settings.setValue(QStringLiteral("Style/Colour"), QColor(10, 20, 30));
    p_settings.setValue(QStringLiteral("Ungrouped"), QStringLiteral("  spaced; with = signs  "));
    // Texts that look like the toolkit's serial form, and a list holding a value of it.
    p_settings.setValue(QStringLiteral("Odd/Serial"), QStringLiteral("@Variant(written as text)"));
    p_settings.setValue(QStringLiteral("Odd/Blank"), QStringLiteral(" @Variant(after a blank)"));
    p_settings.setValue(QStringLiteral("Odd/List"), QVariantList{QColor(1, 2, 3), QStringLiteral("x@Variant(y)")});
}

} // namespace

class TestSafeSettingsFormat : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const char *p_name) const { return m_dir->filePath(QString::fromLatin1(p_name)); }

private Q_SLOTS:
    // Runs before each test and each data row. Replacing the old QTemporaryDir also deletes its
    // folder, so no file carries over.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void theToolkitsIniTextReadsBack()
    {
        {
            QSettings safe(path("safe.conf"), SafeSettingsFormat::format());
            fill(safe);
            safe.sync();
            QCOMPARE(safe.status(), QSettings::NoError);
        }
        {
            QSettings ini(path("ini.conf"), QSettings::IniFormat);
            fill(ini);
        }
        // The file is what the toolkit's INI writer makes of the same settings.
        QCOMPARE(bytesOf(path("safe.conf")), bytesOf(path("ini.conf")));
        const QSettings again(path("safe.conf"), SafeSettingsFormat::format());
        const QSettings ini(path("ini.conf"), QSettings::IniFormat);
        QCOMPARE(again.allKeys(), ini.allKeys());
        for (const QString &key : ini.allKeys())
            QCOMPARE(again.value(key), ini.value(key));
    }

    void aFullDiskKeepsTheSettingsFile()
    {
        {
            QSettings safe(path("full.conf"), SafeSettingsFormat::format());
            fill(safe);
        }
        const QByteArray before = bytesOf(path("full.conf"));
        // The limit equals the current file size, so adding 4000 characters cannot fit. An empty
        // optional also fails the comparison below, so false must come from a write that was
        // really tried.
        const std::optional<bool> written = KelvorTest::underFileSizeLimit(before.size(), [this] {
            QSettings safe(path("full.conf"), SafeSettingsFormat::format());
            safe.setValue(QStringLiteral("General/Notes"), QString(4000, QLatin1Char('n')));
            safe.sync();
            return safe.status() == QSettings::NoError;
        });
        QCOMPARE(written, std::optional<bool>(false));
        QCOMPARE(bytesOf(path("full.conf")), before);
        // No half-written helper file may stay beside the settings.
        QCOMPARE(KelvorTest::folderEntries(m_dir->path()), QStringList{"full.conf"});
    }

    void damagedSerialValuesLeaveTheFileUnread_data()
    {
        QTest::addColumn<QByteArray>("value");
        // Lists that announce 67 million elements and hold none: read by the toolkit, each
        // reserves gigabytes first.
        QTest::newRow("list of texts") << QByteArray(R"(@Variant(\0\0\0\v\x4\0\0\0))");
        // \x56 is V and octal \141 is a, so the unescaped text starts with @Variant although the
        // raw bytes do not.
        QTest::newRow("spelt with escapes") << QByteArray(R"(@\x56\141riant(\0\0\0\v\x4\0\0\0))");
        // A backslash at the line end continues the value, which joins @Var and iant into one
        // marker.
        QTest::newRow("across a line") << QByteArray("\"@Var\\\niant(\\0\\0\\0\\t\\x4\\0\\0\\0)\"");
        QTest::newRow("in a list") << QByteArray(R"(a, @Variant(\0\0\0\b\x4\0\0\0))");
    }

    void damagedSerialValuesLeaveTheFileUnread()
    {
        QFETCH(QByteArray, value);
        const QByteArray before = "[General]\nLanguage=en\nDamaged=" + value + "\n";
        QVERIFY(KelvorTest::writeFileBytes(path("damaged.conf"), before));
        {
            QSettings safe(path("damaged.conf"), SafeSettingsFormat::format());
            // One damaged value rejects the whole file: even the sound Language entry is not
            // reported.
            QVERIFY(safe.allKeys().isEmpty());
            safe.setValue(QStringLiteral("General/Language"), QStringLiteral("de"));
            safe.sync();
            QVERIFY(safe.status() != QSettings::NoError);
        }
        // Compared after the scope, so the destructor's own attempt to save is covered too.
        QCOMPARE(bytesOf(path("damaged.conf")), before);
    }

    void settingsThatCouldNotBeReadAreNotWrittenOver()
    {
        {
            QSettings safe(path("source.conf"), SafeSettingsFormat::format());
            fill(safe);
        }
        // A file this process has not read yet, which the settings must read.
        const QByteArray before = bytesOf(path("source.conf"));
        // QSettings can share already parsed content between objects on one path, so the bytes go
        // to a new name to force a real read.
        QVERIFY(KelvorTest::writeFileBytes(path("kept.conf"), before));
        // Without a temporary folder (the place names a file) the file cannot be read here.
        const bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray temporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", path("source.conf").toLocal8Bit());
        {
            QSettings safe(path("kept.conf"), SafeSettingsFormat::format());
            QVERIFY(safe.allKeys().isEmpty());
            safe.setValue(QStringLiteral("General/Language"), QStringLiteral("de"));
            safe.sync();
            QVERIFY(safe.status() != QSettings::NoError);
        }
        // A variable that was absent is removed again, not left behind as an empty one.
        if (hadTemporary)
            qputenv("TMPDIR", temporary);
        else
            qunsetenv("TMPDIR");
        QCOMPARE(bytesOf(path("kept.conf")), before);
    }
};

KELVOR_TEST(TestSafeSettingsFormat)

} // namespace SafeSettingsFormatTests
#include "tst_safesettingsformat.moc"
