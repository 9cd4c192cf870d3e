#include "network/campaignjournal.h"
#include "support/testregistry.h"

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
constexpr qint64 HeaderBytes = 40;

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
