/*
 * Checks ReportTrad, a table of source strings and their translations that is loaded from one
 * binary file per language and written back by sync. Some tests lay down bytes and look at the
 * table they load into; others fill a table, sync it and compare the file or read it with a second
 * object. They share one temporary folder, and each uses language names of its own so that no test
 * meets another's file.
 */
#include "reports/reporttrad.h"
#include "support/filesizelimit.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

namespace ReportTradTests {

using namespace KELVOR;
using KelvorTest::hex;

namespace {

const char *const Header = "1a333a3e 00000078"; // magic, version 120

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because QVERIFY and QCOMPARE leave with a plain return. The file is closed, and so
// flushed, when the function ends, and a caller can load it at once.
void writeAll(const QString &p_path, const QByteArray &p_bytes)
{
    QFile file(p_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(p_bytes), p_bytes.size());
}

} // namespace

class TestReportTrad : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // The closing slash matters: fileOf appends the file name directly, and the folders given to
    // ReportTrad here end in one too.
    QString folder() const { return m_folder.path() + QLatin1Char('/'); }
    QString fileOf(const QString &p_language) const
    {
        return folder() + QStringLiteral("reports_") + p_language + QStringLiteral(".trad");
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void pathIsFolderThenLanguageFile()
    {
        const ReportTrad trad(QStringLiteral("de"), QStringLiteral("/opt/share/Translations/"));
        QCOMPARE(trad.getPath(), QStringLiteral("/opt/share/Translations/reports_de.trad"));
        QVERIFY(trad.getAllTraductions().isEmpty());
    }

    void onePairIsWrittenAsGoldenBytes()
    {
        ReportTrad trad(QStringLiteral("golden"), folder());
        trad.addTraduction(QStringLiteral("A"), QStringLiteral("B"));
        QVERIFY(trad.sync());
        // After magic and version come the number of pairs, 1, and then each string as its length
        // in bytes and its UTF-16 units, high byte first: 2 and 0041 for A, 2 and 0042 for B.
        QCOMPARE(readAll(fileOf(QStringLiteral("golden"))),
                 hex("1a333a3e 00000078 00000001 00000002 0041 00000002 0042"));
    }

    void aFullDiskKeepsTheFileAsItWas()
    {
        ReportTrad trad(QStringLiteral("full"), folder());
        trad.addTraduction(QStringLiteral("A"), QStringLiteral("B"));
        QVERIFY(trad.sync());
        const QByteArray before = readAll(fileOf(QStringLiteral("full")));
        trad.addTraduction(QStringLiteral("Invoice"), QStringLiteral("Rechnung"));
        // The limit is the size already on disk, 24 bytes for the pair A and B. The second pair
        // would bring the file to 62, so the write cannot complete; sync has to return false and
        // leave the old bytes.
        QCOMPARE(KelvorTest::underFileSizeLimit(before.size(), [&] { return trad.sync(); }),
                 std::optional<bool>(false));
        QCOMPARE(readAll(fileOf(QStringLiteral("full"))), before);
    }

    void unknownStringJoinsTableAndReachesFileOnSync()
    {
        ReportTrad trad(QStringLiteral("grow"), folder());
        trad.addTraduction(QStringLiteral("Invoice"), QStringLiteral("Rechnung"));
        QCOMPARE(trad.translate(QStringLiteral("Invoice")), QStringLiteral("Rechnung"));
        // An unknown string comes back unchanged and is entered as its own translation, which is
        // why the reread table below holds Total due twice.
        QCOMPARE(trad.translate(QStringLiteral("Total due")), QStringLiteral("Total due"));
        QVERIFY(trad.getListOriginal().contains(QStringLiteral("Total due")));
        // Adding and translating change the table in memory; the file appears with sync.
        QVERIFY(!QFile::exists(fileOf(QStringLiteral("grow"))));

        trad.modifyTraduction(QStringLiteral("Invoice"), QStringLiteral("Faktura"));
        QVERIFY(trad.sync());
        const ReportTrad reread(QStringLiteral("grow"), folder());
        const QHash<QString, QString> expected = {
            {QStringLiteral("Invoice"), QStringLiteral("Faktura")},
            {QStringLiteral("Total due"), QStringLiteral("Total due")}};
        QCOMPARE(reread.getAllTraductions(), expected);
    }

    void filesThatLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("translationOfA");

        const QByteArray pairAB = hex("00000002 0041 00000002 0042");
        QTest::newRow("version 0 is read") << hex("1a333a3e 00000000 00000001") + pairAB << 1
                                           << QStringLiteral("B");
        QTest::newRow("the later of two equal sources wins")
            << hex(Header) + hex("00000002") + pairAB + hex("00000002 0041 00000002 0043") << 1
            << QStringLiteral("C");
        // A length of ffffffff marks a null string. The entry still counts, with a null
        // translation.
        QTest::newRow("null and empty strings")
            << hex(Header) + hex("00000001 00000002 0041 ffffffff") << 1 << QString();
        QTest::newRow("version 121 is ignored") << hex("1a333a3e 00000079 00000001") + pairAB << 0
                                                << QString();
        QTest::newRow("foreign magic is ignored") << hex("1a333a3f 00000078 00000001") + pairAB << 0
                                                  << QString();
        // Two pairs are announced but the second breaks off inside a length. The complete first
        // pair is dropped as well.
        QTest::newRow("truncated entry list gives an empty table")
            << hex(Header) + hex("00000002") + pairAB + hex("00000002 0041 0000") << 0 << QString();
        // Claims 2147483647 pairs where one follows.
        QTest::newRow("count beyond the file gives an empty table")
            << hex(Header) + hex("7fffffff") + pairAB << 0 << QString();
        QTest::newRow("header alone") << hex("1a333a3e") << 0 << QString();
    }

    void filesThatLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, entries);
        QFETCH(QString, translationOfA);

        // Each row replaces the same file, since opening it with WriteOnly truncates it.
        writeAll(fileOf(QStringLiteral("load")), bytes);
        const ReportTrad trad(QStringLiteral("load"), folder());
        QCOMPARE(trad.getAllTraductions().size(), entries);
        // A missing key also gives a null string, so the number of entries above is what tells an
        // absent A from one with a null translation.
        QCOMPARE(trad.getAllTraductions().value(QStringLiteral("A")), translationOfA);
    }

    void failedSyncKeepsTableAndFile()
    {
        // The subfolder is never created, so sync has nowhere to write.
        ReportTrad trad(QStringLiteral("xx"), folder() + QStringLiteral("missing/"));
        QCOMPARE(trad.translate(QStringLiteral("Name")), QStringLiteral("Name"));
        QVERIFY(!trad.sync());
        QCOMPARE(trad.getListOriginal(), QStringList{QStringLiteral("Name")});
    }

    void setupTradKeepsOneInstanceForNewLanguage()
    {
        writeAll(fileOf(QStringLiteral("fr")), hex(Header) + hex("00000001 00000002 0041 00000002 0042"));
        ReportTrad *first = ReportTrad::setupTrad(QStringLiteral("en"), folder());
        QCOMPARE(ReportTrad::getInstance(), first);
        // Puts a string in the English table that would show up in the list below if the change of
        // language kept old entries.
        first->translate(QStringLiteral("only in en"));

        ReportTrad *second = ReportTrad::setupTrad(QStringLiteral("fr"), folder());
        // The second call reuses the object and gives it the new path and table, so pointers taken
        // earlier stay valid but now translate into French.
        QCOMPARE(second, first);
        QCOMPARE(second->getPath(), fileOf(QStringLiteral("fr")));
        QCOMPARE(second->getListOriginal(), QStringList{QStringLiteral("A")});
    }

    void translateFromTwoThreadsAtOnce()
    {
        // The query console's worker thread and the GUI thread both add strings.
        ReportTrad trad(QStringLiteral("threads"), folder());
        const auto add = [&trad](const QString &p_prefix) {
            // The prefixes keep the two sets of keys apart, so 2 times 2000 calls must leave 4000
            // entries; an insertion lost between the threads would make it fewer.
            for (int i = 0; i < 2000; ++i)
                trad.translate(p_prefix + QString::number(i));
        };
        std::thread worker(add, QStringLiteral("worker "));
        add(QStringLiteral("gui "));
        // The worker uses trad by reference, so it has to end before the table is counted and
        // before trad goes out of scope.
        worker.join();
        QCOMPARE(trad.getAllTraductions().size(), 4000);
    }
};

KELVOR_TEST(TestReportTrad)

} // namespace ReportTradTests
#include "tst_reporttrad.moc"
