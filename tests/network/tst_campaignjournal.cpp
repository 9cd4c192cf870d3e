#include "network/campaignjournal.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace CampaignJournalTests {

using namespace KELVOR;

namespace {

const QByteArray Saved = QByteArray(32, 'a');
const QByteArray SavedLater = QByteArray(32, 'b');
const QByteArray Elsewhere = QByteArray(32, 'z');
constexpr qint64 HeaderBytes = 48;

/** The bytes of a journal started for Saved holding "one", "two", the mark of SavedLater
 *  and "three", closed cleanly. */
QByteArray sampleJournal()
{
    QTemporaryDir folder;
    const QString campaign = folder.filePath(QStringLiteral("sample.kvl"));
    {
        CampaignJournal journal(campaign);
        QList<QByteArray> none;
        if (!journal.open(Saved, none) || !journal.append("one") || !journal.append("two")
            || !journal.mark(SavedLater) || !journal.append("three") || !journal.sync())
            return {};
    }
    QFile file(campaign + QStringLiteral(".journal"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** Where the record of that number (from 0) begins. */
qint64 recordAt(const QByteArray &p_journal, int p_number)
{
    qint64 at = HeaderBytes;
    for (int n = 0; n < p_number; ++n)
        at += 12 + qFromBigEndian<quint32>(p_journal.constData() + at);
    return at;
}

QByteArray flipped(QByteArray p_bytes, qint64 p_at)
{
    p_bytes[p_at] = char(~p_bytes.at(p_at));
    return p_bytes;
}

QByteArray bigEndian(quint32 p_value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(p_value, bytes.data());
    return bytes;
}

/** A journal of format 2, as the server wrote before its header counted the changes:
 *  "KVLJ", 2, the digest, then the records. */
QByteArray countlessJournal(const QByteArray &p_digest, const QList<QByteArray> &p_changes)
{
    QByteArray bytes = QByteArray("KVLJ") + bigEndian(2) + p_digest;
    for (const QByteArray &change : p_changes) {
        const QByteArray content = QByteArray(1, '\0') + change;
        bytes += bigEndian(quint32(content.size()))
                 + QCryptographicHash::hash(content, QCryptographicHash::Sha256).left(8) + content;
    }
    return bytes;
}

bool writeJournal(const QString &p_campaign, const QByteArray &p_bytes)
{
    QFile file(p_campaign + QStringLiteral(".journal"));
    return file.open(QIODevice::WriteOnly) && file.write(p_bytes) == p_bytes.size();
}

} // namespace

// What a crash can leave of a journal, and what a restart replays of it.
class TestCampaignJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aRestartReplaysWhatTheFileLacks_data()
    {
        QTest::addColumn<QByteArray>("fileOnDisk");
        QTest::addColumn<int>("cutBytes");
        QTest::addColumn<QList<QByteArray>>("replayed");
        const QList<QByteArray> all{"one", "two", "three"};
        QTest::newRow("file of the header, the save's rename lost: every change") << Saved << 0 << all;
        QTest::newRow("file of the mark: the changes after it") << SavedLater << 0 << QList<QByteArray>{"three"};
        QTest::newRow("last append torn: the whole changes") << Saved << 3 << QList<QByteArray>{"one", "two"};
        QTest::newRow("file the journal does not name: nothing") << Elsewhere << 0 << QList<QByteArray>{};
    }
    void aRestartReplaysWhatTheFileLacks()
    {
        QFETCH(QByteArray, fileOnDisk);
        QFETCH(int, cutBytes);
        QFETCH(QList<QByteArray>, replayed);
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        {
            CampaignJournal journal(campaign);
            QList<QByteArray> none;
            QVERIFY(journal.open(Saved, none));
            QVERIFY(none.isEmpty());
            QVERIFY(journal.append("one") && journal.append("two"));
            QVERIFY(journal.mark(SavedLater));
            QVERIFY(journal.append("three") && journal.sync());
        }
        QFile file(campaign + QStringLiteral(".journal"));
        QVERIFY(file.resize(file.size() - cutBytes));

        CampaignJournal reopened(campaign);
        QList<QByteArray> changes;
        QVERIFY(reopened.open(fileOnDisk, changes));
        QCOMPARE(changes, replayed);
        // Later changes follow the whole ones, and a restart finds them.
        QVERIFY(reopened.append("four") && reopened.sync());
        CampaignJournal again(campaign);
        QVERIFY(again.open(fileOnDisk, changes));
        QCOMPARE(changes, replayed + QList<QByteArray>{"four"});
    }

    // A crash leaves the zeros laid ahead of the records, which a clean close cuts: they end
    // the records, and later appends take their place.
    void zerosLeftByACrashEndTheRecords()
    {
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        const QString crashed = folder.filePath(QStringLiteral("crashed.kvl"));
        {
            CampaignJournal journal(campaign);
            QList<QByteArray> none;
            QVERIFY(journal.open(Saved, none));
            QVERIFY(journal.append("one") && journal.append("two") && journal.sync());
            QVERIFY(QFile::copy(journal.path(), crashed + QStringLiteral(".journal")));
        }
        QVERIFY(QFileInfo(crashed + QStringLiteral(".journal")).size()
                > QFileInfo(campaign + QStringLiteral(".journal")).size());

        CampaignJournal reopened(crashed);
        QList<QByteArray> changes;
        QVERIFY(reopened.open(Saved, changes));
        QCOMPARE(changes, (QList<QByteArray>{"one", "two"}));
        QVERIFY(reopened.append("three") && reopened.sync());
        CampaignJournal again(crashed);
        QVERIFY(again.open(Saved, changes));
        QCOMPARE(changes, (QList<QByteArray>{"one", "two", "three"}));
    }

    // A damage never drops the journal: the whole changes before it come back, the bytes
    // are kept aside as they were, and the new journal holds the changes that came back.
    void aDamagedJournalGivesItsWholeChangesAndIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QByteArray>("fileOnDisk");
        QTest::addColumn<QList<QByteArray>>("replayed");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<bool>("kept");
        const QByteArray sample = sampleJournal();
        QVERIFY(!sample.isEmpty());
        const QList<QByteArray> all{"one", "two", "three"};
        const QList<QByteArray> none;
        QByteArray noise(300, '\0');
        QRandomGenerator random(76);
        for (char &byte : noise)
            byte = char(random.bounded(256));
        const QByteArray overwrittenHeader = noise.left(HeaderBytes) + sample.mid(HeaderBytes);

        QTest::newRow("whole") << sample << Saved << all << 0 << false;
        QTest::newRow("bad byte in the second change: the first") << flipped(sample, recordAt(sample, 1) + 14) << Saved
                                                                   << QList<QByteArray>{"one"} << 0 << true;
        QTest::newRow("bad byte in a length: the changes before it") << flipped(sample, recordAt(sample, 2) + 3)
                                                                     << Saved << QList<QByteArray>{"one", "two"} << 0 << true;
        QTest::newRow("bad byte in the header's magic: every change") << flipped(sample, 1) << Saved << all << 0 << true;
        QTest::newRow("bad byte in the header's digest: every change") << flipped(sample, 20) << Saved << all << 0 << true;
        QTest::newRow("header overwritten, a mark names the file: the changes after it")
            << overwrittenHeader << SavedLater << QList<QByteArray>{"three"} << 0 << true;
        QTest::newRow("header overwritten, nothing names the file: none, kept") << overwrittenHeader << Saved << none << 3
                                                                               << true;
        QTest::newRow("whole, of another file: none, kept") << sample << Elsewhere << none << 3 << true;
        QTest::newRow("random bytes") << noise << Saved << none << 0 << true;
        QTest::newRow("empty file") << QByteArray() << Saved << none << 0 << true;
    }
    void aDamagedJournalGivesItsWholeChangesAndIsKeptAside()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QByteArray, fileOnDisk);
        QFETCH(QList<QByteArray>, replayed);
        QFETCH(int, leftOut);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        QFile file(campaign + QStringLiteral(".journal"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(journal) == journal.size());
        file.close();

        CampaignJournal reopened(campaign);
        QList<QByteArray> changes;
        QVERIFY2(reopened.open(fileOnDisk, changes), qPrintable(reopened.errorText()));
        QCOMPARE(changes, replayed);
        const CampaignJournal::Reading &reading = reopened.reading();
        QCOMPARE(reading.replayed, int(replayed.size()));
        QCOMPARE(reading.leftOut, leftOut);
        QCOMPARE(reading.fileBytes, qint64(journal.size()));
        QCOMPARE(reading.keptAs.isEmpty(), !kept);
        if (kept) {
            QFile keptFile(reading.keptAs);
            QVERIFY(keptFile.open(QIODevice::ReadOnly));
            QCOMPARE(keptFile.readAll(), journal);
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), kept ? 2 : 1);

        QVERIFY(reopened.append("four") && reopened.sync());
        CampaignJournal again(campaign);
        QVERIFY(again.open(fileOnDisk, changes));
        QCOMPARE(changes, replayed + QList<QByteArray>{"four"});
        QVERIFY(!again.reading().damaged());
        QVERIFY(again.reading().keptAs.isEmpty());
    }

    // The header counts the changes a sync put on the disk: a journal cut at a record's
    // boundary, however clean the cut, tells that acknowledged changes are missing.
    void aJournalCutAtARecordBoundaryTellsWhatIsMissing_data()
    {
        QTest::addColumn<int>("kept"); // whole records left; -1: the header alone
        QTest::addColumn<QList<QByteArray>>("replayed");
        QTest::addColumn<int>("missing");
        QTest::newRow("cut to its header: every change counted is missing") << -1 << QList<QByteArray>{} << 3;
        QTest::newRow("cut before its last change counted") << 2 << QList<QByteArray>{"one", "two"} << 1;
        QTest::newRow("cut after the changes counted: the last sync's is not counted yet")
            << 3 << QList<QByteArray>{"one", "two", "three"} << 0;
        QTest::newRow("whole") << 4 << QList<QByteArray>{"one", "two", "three", "four"} << 0;
    }
    void aJournalCutAtARecordBoundaryTellsWhatIsMissing()
    {
        QFETCH(int, kept);
        QFETCH(QList<QByteArray>, replayed);
        QFETCH(int, missing);
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        QByteArray bytes;
        {
            CampaignJournal journal(campaign);
            QList<QByteArray> none;
            QVERIFY(journal.open(Saved, none));
            QVERIFY(journal.append("one") && journal.append("two") && journal.append("three") && journal.sync());
            // The next sync writes the count of the three.
            QVERIFY(journal.append("four") && journal.sync());
        }
        QFile file(campaign + QStringLiteral(".journal"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        file.close();
        QCOMPARE(qFromBigEndian<quint64>(bytes.constData() + 40), quint64(3));
        QVERIFY(file.resize(kept < 0 ? HeaderBytes : recordAt(bytes, kept)));

        CampaignJournal reopened(campaign);
        QList<QByteArray> changes;
        QVERIFY(reopened.open(Saved, changes));
        QCOMPARE(changes, replayed);
        const CampaignJournal::Reading &reading = reopened.reading();
        QCOMPARE(reading.missing, qint64(missing));
        QCOMPARE(reading.counted, qint64(3));
        QCOMPARE(reading.damaged(), missing > 0);
        QCOMPARE(reading.keptAs.isEmpty(), missing == 0);
        // Started anew, the journal counts what it holds.
        QVERIFY(reopened.append("five") && reopened.sync());
        CampaignJournal again(campaign);
        QVERIFY(again.open(Saved, changes));
        QCOMPARE(changes, replayed + QList<QByteArray>{"five"});
        QVERIFY(!again.reading().damaged());
    }

    // A journal of the format before the count is read, and replaced by one that counts.
    void aCountlessJournalIsReadAndReplaced()
    {
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        QVERIFY(writeJournal(campaign, countlessJournal(Saved, {"one", "two"})));
        CampaignJournal journal(campaign);
        QList<QByteArray> changes;
        QVERIFY(journal.open(Saved, changes));
        QCOMPARE(changes, (QList<QByteArray>{"one", "two"}));
        QCOMPARE(journal.reading().format, 2);
        QVERIFY(!journal.reading().damaged());
        QVERIFY(journal.reading().keptAs.isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
        QVERIFY(journal.append("three") && journal.sync());
        CampaignJournal again(campaign);
        QVERIFY(again.open(Saved, changes));
        QCOMPARE(changes, (QList<QByteArray>{"one", "two", "three"}));
        QCOMPARE(again.reading().format, 3);
    }

    // A whole journal that names another state of the file is no damage: it is told and
    // kept as such.
    void aJournalOfAnotherStateOfTheFileIsKeptAsUnmatched()
    {
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        QVERIFY(writeJournal(campaign, sampleJournal()));
        CampaignJournal journal(campaign);
        QList<QByteArray> changes;
        QVERIFY(journal.open(Elsewhere, changes));
        QVERIFY(changes.isEmpty());
        const CampaignJournal::Reading &reading = journal.reading();
        QVERIFY(!reading.damaged());
        QVERIFY(reading.unmatched());
        QCOMPARE(reading.leftOut, 3);
        QVERIFY2(reading.keptAs.startsWith(journal.path() + QStringLiteral(".unmatched-")), qPrintable(reading.keptAs));
    }

    // The journal is read as a stream: a tail that cannot be a record ends the records at
    // once, whatever its size, and the reading holds no more than a record.
    void aTailThatCannotBeARecordEndsTheRecords_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("a length beyond the journal") << bigEndian(0xFFFFFFF0u) + QByteArray(8, 'c');
        QTest::newRow("a length beyond any change")
            << bigEndian(quint32(CampaignJournal::MaxRecordBytes + 1)) + QByteArray(8, 'c');
        QTest::newRow("a record whose check fails") << bigEndian(100) + QByteArray(8, 'c');
    }
    void aTailThatCannotBeARecordEndsTheRecords()
    {
        QFETCH(QByteArray, head);
        const QByteArray sample = sampleJournal();
        QByteArray bytes = sample + head;
        bytes.append(QByteArray(4 * 1024 * 1024, 'x'));
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QList<QByteArray> changes;
        const CampaignJournal::Reading reading =
            CampaignJournal::scan(device, SavedLater, [&](const QByteArray &p_change) { changes << p_change; });
        QCOMPARE(changes, QList<QByteArray>{"three"});
        QCOMPARE(reading.readBytes, qint64(sample.size()));
        QCOMPARE(reading.unreadBytes, qint64(bytes.size() - sample.size()));
        QVERIFY(reading.damaged());
    }

    void aJournalThatCannotBeWrittenTakesNothing()
    {
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("missing/fair.kvl"));
        CampaignJournal journal(campaign);
        QList<QByteArray> changes;
        QVERIFY(!journal.open(Saved, changes));
        QVERIFY(journal.isBroken());
        QVERIFY(!journal.append("one"));
        QVERIFY(journal.errorText().contains(journal.path()));
    }
};

KELVOR_TEST(TestCampaignJournal)

} // namespace CampaignJournalTests
#include "tst_campaignjournal.moc"
