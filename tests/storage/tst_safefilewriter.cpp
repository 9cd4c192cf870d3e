/*
 * Tests replacing a file only once the new content is whole. SafeFileWriter is a device that takes
 * the bytes itself, between open() and commit(). SafeFileBeside hands out a temporary path for a
 * call that writes by name, and its commit() judges what it finds there by the given format. Until
 * commit() succeeds the old file stays in place, and cancel() or a failure leaves it unchanged.
 * The tests compare the bytes at the path and list the folder, where a leftover temporary file
 * would show. The last class runs the core's own writers under a file size limit.
 */
#include "campaign/campaign.h"
#include "campaign/csvwriter.h"
#include "storage/campaigndatabase.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "storage/safefilebeside.h"
#include "storage/safefilewriter.h"
#include "support/filesizelimit.h"
#include "support/fullcampaign.h"
#include "support/moneybox.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace SafeFileWriterTests {

using namespace KELVOR;
using KelvorTest::bytesOf;
using KelvorTest::folderEntries;
using KelvorTest::underFileSizeLimit;
using KelvorTest::writeFileBytes;

namespace {

using Writer = std::function<bool(const QString &)>;

const QByteArray oldBytes("the file as it was before the failed write");

/** A few MiB that do not repeat, so that a file cut anywhere differs from the whole. */
QByteArray severalBlocks()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Four bytes a number make 3,200,000 bytes, more than the largest limit (1,572,864) and the 1
    // MiB bound in failuresKeepTheOldFile().
    for (qint32 i = 0; i < 800000; ++i)
        out << i;
    return bytes;
}

/** A whole PDF as far as its shape goes, larger than a block of the toolkit's writes. */
QByteArray pdfBytes()
{
    // Header, filling and ending make 9 + 20,000 + 19 = 20,028 bytes. The cuts used below, at
    // 15,000 and 8,192 bytes, therefore keep the header and lose the end mark.
    return "%PDF-1.4\n" + QByteArray(20000, 'p') + "\nstartxref\n9\n%%EOF\n";
}

/** Writes as a toolkit call does that looks at no write's outcome. */
void writeCarelessly(const QString &p_path, const QByteArray &p_bytes)
{
    QFile file(p_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(p_bytes);
}

} // namespace

} // namespace SafeFileWriterTests
// The macro specialises a template of Qt's and has to stand at global scope, which is why the
// namespace is closed and opened again around it. It lets a QTest column hold a Writer, so it must
// come before the first use as one.
Q_DECLARE_METATYPE(SafeFileWriterTests::Writer)
namespace SafeFileWriterTests {

class TestSafeFileWriter : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &p_name) const { return m_dir->filePath(p_name); }

private Q_SLOTS:
    // QTest calls this before each test function and each of its data rows. Every run starts in an
    // empty folder, which the exact folder listings rely on; replacing the pointer removes the
    // folder before it.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void writesTheWholeFile()
    {
        const QByteArray bytes = severalBlocks();
        QVERIFY(writeFileBytes(path("file"), oldBytes));
        QVERIFY(QFile::setPermissions(path("file"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        SafeFileWriter file(path("file"));
        QVERIFY(file.open());
        QDataStream out(&file);
        // Small writes gathered into blocks, and one larger than a block.
        for (qsizetype i = 0; i < bytes.size() / 2; i += 4)
            out.writeRawData(bytes.constData() + i, 4);
        // The loop passed 1,600,000 bytes in writes of four, and this call passes the other half
        // at once. QDataStream keeps no buffer of its own for writing, so going to the device
        // directly leaves the bytes in order.
        QCOMPARE(file.write(bytes.mid(bytes.size() / 2)), bytes.size() - bytes.size() / 2);
        // All the new bytes have been handed over, yet none may show at the path before commit().
        QCOMPARE(bytesOf(path("file")), oldBytes);
        QVERIFY(file.commit());
        QCOMPARE(bytesOf(path("file")), bytes);
        QCOMPARE(folderEntries(m_dir->path()), QStringList{"file"});
        // A file that is replaced keeps its permissions.
        QCOMPARE(QFileInfo(path("file")).permissions() & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void failuresKeepTheOldFile_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("size");
        QTest::newRow("the disk is full from the start") << qint64(1) << 100;
        QTest::newRow("the first block is cut short") << qint64(1000) << 100000;
        QTest::newRow("a later block fails") << qint64(1536 * 1024) << int(severalBlocks().size());
    }
    void failuresKeepTheOldFile()
    {
        QFETCH(qint64, limit);
        QFETCH(int, size);
        QVERIFY(writeFileBytes(path("file"), oldBytes));
        const QByteArray bytes = severalBlocks().left(size);
        // The lambda returns true for what must not happen: a failed open, a commit that succeeds,
        // a stream that noticed nothing or an empty error text. So false is the good result, and
        // an optional without a value does not equal it either.
        const std::optional<bool> written = underFileSizeLimit(limit, [&] {
            SafeFileWriter file(path("file"));
            if (!file.open())
                return true;
            QDataStream out(&file);
            out.writeRawData(bytes.constData(), int(bytes.size()));
            // The stream hears of the failure as soon as a block could not be written.
            const bool streamFailed = bytes.size() <= 1 << 20 || out.status() == QDataStream::WriteFailed;
            // The two smaller sizes, 100 and 100,000 bytes, stay under 1 MiB, so their failure may
            // first surface in commit(). The 3,200,000 bytes must have set WriteFailed before it.
            // As commit() stands first in the expression, errorString() is read after it has
            // failed.
            return file.commit() || !streamFailed || file.errorString().isEmpty();
        });
        QCOMPARE(written, std::optional<bool>(false));
        QCOMPARE(bytesOf(path("file")), oldBytes);
        QCOMPARE(folderEntries(m_dir->path()), QStringList{"file"});
    }

    void unfinishedWritesChangeNothing()
    {
        QVERIFY(writeFileBytes(path("file"), oldBytes));
        {
            // The block destroys the writer without a commit, which has to count as giving up.
            SafeFileWriter file(path("file"));
            QVERIFY(file.open());
            QCOMPARE(file.write("half of it"), 10);
        }
        SafeFileWriter cancelled(path("file"));
        QVERIFY(cancelled.open());
        QCOMPARE(cancelled.write("the other half"), 14);
        cancelled.cancel();
        // A commit after cancel() must fail. The writer is still in scope when the folder is
        // listed, so its temporary file has to be gone without waiting for the destructor.
        QVERIFY(!cancelled.commit());
        QCOMPARE(bytesOf(path("file")), oldBytes);
        QCOMPARE(folderEntries(m_dir->path()), QStringList{"file"});

        SafeFileWriter nowhere(path("missing/file"));
        QVERIFY(!nowhere.open());
        QVERIFY(!nowhere.errorString().isEmpty());
        QVERIFY(!SafeFileWriter::writeFile(path("missing/file"), "x"));
        // The path can be written, so it is the mode that must be refused here: the device is for
        // writing only.
        SafeFileWriter reading(path("file"));
        QVERIFY(!reading.open(QIODevice::ReadWrite));
    }

    void symbolicLinksKeepPointingAtTheirFile()
    {
        QVERIFY(QDir().mkpath(path("real")));
        QVERIFY(writeFileBytes(path("real/file"), oldBytes));
        QVERIFY(QFile::link(path("real/file"), path("link")));
        // A new file put over the link's own name would turn the link into a plain file and leave
        // the old bytes in real/file. The two checks below notice one each.
        QVERIFY(SafeFileWriter::writeFile(path("link"), "new"));
        QVERIFY(QFileInfo(path("link")).isSymLink());
        QCOMPARE(bytesOf(path("real/file")), QByteArray("new"));
    }

    void copies()
    {
        const QByteArray bytes = severalBlocks();
        QVERIFY(writeFileBytes(path("source"), bytes));
        QVERIFY(writeFileBytes(path("copy"), oldBytes));
        QVERIFY(SafeFileWriter::copyFile(path("source"), path("copy")));
        QCOMPARE(bytesOf(path("copy")), bytes);

        QString reason;
        // The target still holds the bytes of the first copy, so a source that cannot be opened
        // must fail before the target is touched.
        QVERIFY(!SafeFileWriter::copyFile(path("absent"), path("copy"), &reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(bytesOf(path("copy")), bytes);
    }
};

/** Files that a toolkit call writes by name: they replace the file at the path only whole. */
class TestSafeFileBeside : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &p_name) const { return m_dir->filePath(p_name); }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void placesAWholeFile()
    {
        QVERIFY(writeFileBytes(path("kept.pdf"), oldBytes));
        // Group read sets this file apart from an owner-only one, so the check after commit() can
        // tell kept permissions from those a temporary file usually has.
        QVERIFY(QFile::setPermissions(path("kept.pdf"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ReadGroup));
        SafeFileBeside file(path("kept.pdf"));
        QVERIFY(file.open());
        // In the target's own folder, a finished file can normally be moved into place without
        // crossing file systems.
        QCOMPARE(QFileInfo(file.temporaryPath()).absolutePath(), QFileInfo(path("kept.pdf")).absolutePath());
        writeCarelessly(file.temporaryPath(), pdfBytes());
        QCOMPARE(bytesOf(path("kept.pdf")), oldBytes);
        QVERIFY(file.commit(SafeFileBeside::Pdf));
        QCOMPARE(bytesOf(path("kept.pdf")), pdfBytes());
        // The mask keeps the owner, group and other bits. It leaves out the user bits (0x0700), in
        // which Qt repeats what the current user may do.
        QCOMPARE(QFileInfo(path("kept.pdf")).permissions() & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

        // A new file gets the permissions of any new file, not those of a temporary one.
        QVERIFY(writeFileBytes(path("plain"), "x"));
        SafeFileBeside fresh(path("new.ps"));
        QVERIFY(fresh.open());
        // The end mark is followed by a carriage return and a line feed here, so commit() has to
        // accept that line ending too.
        writeCarelessly(fresh.temporaryPath(), "%!PS-Adobe-3.0\nshowpage\n%%EOF\r\n");
        QVERIFY(fresh.commit(SafeFileBeside::PostScript));
        QCOMPARE(QFileInfo(path("new.ps")).permissions(), QFileInfo(path("plain")).permissions());
        // Both objects are still alive, so commit() itself must have left no temporary file beside
        // the results.
        QCOMPARE(folderEntries(m_dir->path()), (QStringList{"kept.pdf", "new.ps", "plain"}));

        // Through a symbolic link, the link's target is replaced and the link stays.
        QVERIFY(QDir().mkpath(path("real")));
        QVERIFY(writeFileBytes(path("real/file.pdf"), oldBytes));
        QVERIFY(QFile::link(path("real/file.pdf"), path("link.pdf")));
        SafeFileBeside linked(path("link.pdf"));
        QVERIFY(linked.open());
        writeCarelessly(linked.temporaryPath(), pdfBytes());
        QVERIFY(linked.commit(SafeFileBeside::Pdf));
        QVERIFY(QFileInfo(path("link.pdf")).isSymLink());
        QCOMPARE(bytesOf(path("real/file.pdf")), pdfBytes());
    }

    void refusesWhatIsNotWhole_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("cancelled");
        // Both ends of the content count. The PDF cut at 15,000 bytes has only the header, the
        // HTML text has only the end mark, and the fourth row has text after 4,096 blanks behind
        // the mark. In the last row the content is whole, so cancel() alone must stop it.
        QTest::newRow("nothing written") << QByteArray() << false;
        QTest::newRow("cut before the end mark") << pdfBytes().left(15000) << false;
        QTest::newRow("another kind of file") << QByteArray("<html></html>\n%%EOF\n") << false;
        QTest::newRow("text after the end mark") << pdfBytes() + QByteArray(4096, ' ') + "trailing" << false;
        QTest::newRow("whole, but given up") << pdfBytes() << true;
    }
    void refusesWhatIsNotWhole()
    {
        QFETCH(QByteArray, written);
        QFETCH(bool, cancelled);
        QVERIFY(writeFileBytes(path("kept.pdf"), oldBytes));
        {
            SafeFileBeside file(path("kept.pdf"));
            QVERIFY(file.open());
            writeCarelessly(file.temporaryPath(), written);
            if (cancelled) {
                file.cancel();
                QVERIFY(!file.commit(SafeFileBeside::Pdf));
            } else {
                QVERIFY(!file.commit(SafeFileBeside::Pdf));
                QVERIFY(!file.errorString().isEmpty());
            }
        }
        QCOMPARE(bytesOf(path("kept.pdf")), oldBytes);
        QCOMPARE(folderEntries(m_dir->path()), QStringList{"kept.pdf"});

        // A folder that takes no file fails at once.
        SafeFileBeside nowhere(path("missing/file.pdf"));
        QVERIFY(!nowhere.open());
        QVERIFY(!nowhere.errorString().isEmpty());
        // An empty path gives a caller that overlooks the failed open() no file name to write to.
        QVERIFY(nowhere.temporaryPath().isEmpty());
    }
};

/** Every file the core writes, written where files cannot grow beyond a few bytes, as on a
 *  full disk: the call reports the failure and the file that was there stays as it was. */
class TestWritersOnAFullDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepTheOldFile_data()
    {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<qint64>("limit");
        // Each write makes its campaign: the limited one runs in a process of its own.
        const Writer campaignFile = [](const QString &p_path) {
            KelvorTest::FullCampaign full;
            return full.isComplete() && full.campaign->saveData(p_path);
        };
        QTest::newRow("campaign file") << campaignFile << QStringLiteral("out.kvl") << qint64(8);
        QTest::newRow("campaign file cut in the middle") << campaignFile << QStringLiteral("out.kvl")
                                                         << qint64(4096);
        QTest::newRow("new campaign file") << Writer([](const QString &p_path) {
            // createNewCampaign() and saveDBFile() answer 0 for success and the transaction
            // exports NoError, so each lambda turns its result into the bool that Writer returns.
            return FileAccess::createNewCampaign(p_path) == 0;
        }) << QStringLiteral("out.kvl") << qint64(4);
        QTest::newRow("database-link file") << Writer([](const QString &p_path) {
            DBInfos infos;
            infos.setHost(QStringLiteral("db.example.org"));
            infos.setDatabase(QStringLiteral("fair"));
            CampaignDatabase database(infos, StorageFormat::MySQLDatabase);
            FileErrorCode code = FileErrorCode::NoError;
            FileDataContainer container(QString(), nullptr, &code);
            return FileAccess::saveDBFile(p_path, &container, &database) == 0;
        }) << QStringLiteral("out.kvl") << qint64(8);
        QTest::newRow("customers as CSV") << Writer([](const QString &p_path) {
            QString error;
            KelvorTest::MoneyBox box;
            return box.campaign->saveObjectsAsCSV(ObjectType::Customer, p_path, error);
        }) << QStringLiteral("out.csv") << qint64(8);
        QTest::newRow("transactions as QIF") << Writer([](const QString &p_path) {
            KelvorTest::MoneyBox box;
            return box.campaign->exportTransactions(p_path, Campaign::QIFFile, QStringLiteral("Bank"),
                                                    QDate(), QDate())
                == FileErrorCode::NoError;
        }) << QStringLiteral("out.qif") << qint64(8);
        QTest::newRow("transactions as CSV") << Writer([](const QString &p_path) {
            KelvorTest::MoneyBox box;
            return box.campaign->exportTransactions(p_path, Campaign::CSVFile, QStringLiteral("Bank"),
                                                    QDate(), QDate())
                == FileErrorCode::NoError;
        }) << QStringLiteral("out.csv") << qint64(8);
        // A toolkit call that writes by name and looks at no write's outcome.
        QTest::newRow("file a toolkit writes by name") << Writer([](const QString &p_path) {
            SafeFileBeside file(p_path);
            if (!file.open())
                return false;
            // At most 8,192 of the 20,028 bytes can reach the disk, and writeCarelessly() reports
            // nothing. The header is in place but the end mark is not, so commit() must detect the
            // cut from the content.
            writeCarelessly(file.temporaryPath(), pdfBytes());
            return file.commit(SafeFileBeside::Pdf);
        }) << QStringLiteral("out.pdf") << qint64(8192);
    }
    void keepTheOldFile()
    {
        QFETCH(Writer, write);
        QFETCH(QString, fileName);
        QFETCH(qint64, limit);
        QTemporaryDir dir;
        // The exports add their suffix to a name that lacks it.
        const QString path = dir.filePath(fileName);
        QVERIFY(writeFileBytes(path, oldBytes));
        // The same writer first has to succeed without a limit. One that fails for another reason,
        // such as an incomplete campaign, would also return false under the limit and pass for a
        // reported full disk.
        QVERIFY(write(dir.filePath(QStringLiteral("unlimited"))));

        QCOMPARE(underFileSizeLimit(limit, [&] { return write(path); }), std::optional<bool>(false));
        QCOMPARE(bytesOf(path), oldBytes);
        // The two entries are the old file and the unlimited one. Only their number is compared,
        // because an export may have added a suffix to "unlimited"; a temporary file left by the
        // failed write would make three.
        QCOMPARE(folderEntries(dir.path()).size(), 2);
    }
};

KELVOR_TEST(TestSafeFileWriter)
KELVOR_TEST(TestSafeFileBeside)
KELVOR_TEST(TestWritersOnAFullDisk)

} // namespace SafeFileWriterTests
#include "tst_safefilewriter.moc"
