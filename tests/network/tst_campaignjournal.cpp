#include "network/campaignjournal.h"
#include "support/journalbytes.h"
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
using KelvorTest::changeRecord;
using KelvorTest::journalBytes;
using KelvorTest::JournalRecord;
using KelvorTest::saveMarkRecord;
using KelvorTest::versionRecord;

namespace {

const QByteArray Saved = QByteArray(32, 'a');
const QByteArray SavedLater = QByteArray(32, 'b');
const QByteArray Elsewhere = QByteArray(32, 'z');
constexpr qint64 HeaderBytes = 48;
// A new journal's records begin with the one of the data version: 4 bytes in a record.
constexpr qint64 VersionRecordBytes = 12 + 1 + 4;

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

/** Where the record of that number (from 0, after the data version that opens a new
 *  journal) begins. */
qint64 recordAt(const QByteArray &p_journal, int p_number)
{
    qint64 at = HeaderBytes + VersionRecordBytes;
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
    return KelvorTest::bigEndian32(p_value);
}

/** A journal of format 2, as the server wrote before its header counted the changes:
 *  "KVLJ", 2, the digest, then the records. */
QByteArray countlessJournal(const QByteArray &p_digest, const QList<QByteArray> &p_changes)
{
    QList<JournalRecord> records;
    for (const QByteArray &change : p_changes)
        records << changeRecord(change);
    return journalBytes(2, p_digest, 0, records);
}

/** The ids given as a journal of format 3 held them: a change of message 900. */
JournalRecord idsAsChange(const QByteArray &p_marks)
{
    return changeRecord(bigEndian(900) + p_marks);
}

/** What the journal hands out, as "change <version> <bytes>" or "ids <bytes>". */
QString described(const CampaignJournal::Entry &p_entry)
{
    if (p_entry.kind == CampaignJournal::Entry::Kind::IdsGiven)
        return QStringLiteral("ids ") + QString::fromLatin1(p_entry.bytes.toHex());
    // A change the file holds: only the server's bookkeeping takes it in.
    if (p_entry.kind == CampaignJournal::Entry::Kind::Held)
        return QStringLiteral("held %1 %2").arg(p_entry.version).arg(QString::fromLatin1(p_entry.bytes));
    return QStringLiteral("change %1 %2").arg(p_entry.version).arg(QString::fromLatin1(p_entry.bytes));
}

/** Opens the journal and describes what it hands out, every entry taken. */
QStringList openedEntries(CampaignJournal &p_journal, const QByteArray &p_fileDigest, bool &p_opened)
{
    QStringList entries;
    p_opened = p_journal.open(p_fileDigest, [&](const CampaignJournal::Entry &p_entry) {
        entries << described(p_entry);
        return true;
    });
    return entries;
}

bool writeJournal(const QString &p_campaign, const QByteArray &p_bytes)
{
    QFile file(p_campaign + QStringLiteral(".journal"));
    return file.open(QIODevice::WriteOnly) && file.write(p_bytes) == p_bytes.size();
}

QByteArray journalOf(const QString &p_campaign)
{
    QFile file(p_campaign + QStringLiteral(".journal"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** The journal's changes at the current data version, as openedEntries describes them. */
QStringList currentChanges(const QStringList &p_changes)
{
    QStringList described;
    for (const QString &change : p_changes)
        described << QStringLiteral("change %1 %2").arg(CurrentDataVersion).arg(change);
    return described;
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

    // A save's bytes are taken while changes go on, and its mark is appended after the
    // changes made meanwhile: it names where the journal stood when the bytes were taken,
    // and a restart on the saved file replays the changes from there, those before the mark
    // among them.
    void aMarkNamesWhereItsSaveWasTaken_data()
    {
        QTest::addColumn<QByteArray>("fileOnDisk");
        QTest::addColumn<QList<QByteArray>>("replayed");
        QTest::newRow("the saved file: the changes since its bytes were taken")
            << SavedLater << QList<QByteArray>{"two", "three", "four"};
        QTest::newRow("the file before, the save's rename lost: every change")
            << Saved << QList<QByteArray>{"one", "two", "three", "four"};
    }
    void aMarkNamesWhereItsSaveWasTaken()
    {
        QFETCH(QByteArray, fileOnDisk);
        QFETCH(QList<QByteArray>, replayed);
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        {
            CampaignJournal journal(campaign);
            QList<QByteArray> none;
            QVERIFY(journal.open(Saved, none));
            QVERIFY(journal.append("one"));
            const CampaignJournal::Position taken = journal.position();
            QVERIFY(journal.append("two") && journal.append("three"));
            QVERIFY(journal.mark(SavedLater, taken));
            QVERIFY(journal.append("four") && journal.sync());
        }
        // Kind 4, the digest, then the journal's 81 bytes (header, data version, "one") and
        // its one change when the bytes were taken.
        const QByteArray bytes = journalOf(campaign);
        const qint64 markAt = recordAt(bytes, 3);
        QCOMPARE(bytes.mid(markAt + 12, 1 + 48).toHex(),
                 "04" + SavedLater.toHex() + "0000000000000051" + "0000000000000001");

        CampaignJournal reopened(campaign);
        QList<QByteArray> changes;
        QVERIFY(reopened.open(fileOnDisk, changes));
        QCOMPARE(changes, replayed);
        QCOMPARE(reopened.reading().replayed, int(replayed.size()));
        QVERIFY(!reopened.reading().worthKeeping());
        QVERIFY(reopened.append("five") && reopened.sync());
        CampaignJournal again(campaign);
        QVERIFY(again.open(fileOnDisk, changes));
        QCOMPARE(changes, replayed + QList<QByteArray>{"five"});
    }

    // A mark of a save that cannot be where the journal stood names no file: a position
    // past the mark itself, or more changes than stand before it.
    void aMarkOfAnImpossiblePositionNamesNoFile_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<quint64>("changes");
        QTest::addColumn<bool>("names");
        // The header, the data version and "one" take 81 bytes.
        QTest::newRow("sound: the change after it") << quint64(81) << quint64(1) << true;
        QTest::newRow("a position past the mark") << quint64(10000) << quint64(1) << false;
        QTest::newRow("a position inside the header") << quint64(20) << quint64(0) << false;
        QTest::newRow("more changes than stand before it") << quint64(81) << quint64(5) << false;
    }
    void aMarkOfAnImpossiblePositionNamesNoFile()
    {
        QFETCH(quint64, bytes);
        QFETCH(quint64, changes);
        QFETCH(bool, names);
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        QVERIFY(writeJournal(campaign, journalBytes(5, Saved, 2, {versionRecord(CurrentDataVersion), changeRecord("one"),
                                                                  changeRecord("two"),
                                                                  saveMarkRecord(SavedLater, bytes, changes)})));
        CampaignJournal journal(campaign);
        bool ok = false;
        const QStringList sound{"held " + QString::number(CurrentDataVersion) + " one", currentChanges({"two"}).first()};
        QCOMPARE(openedEntries(journal, SavedLater, ok), names ? sound : QStringList());
        QVERIFY(ok);
        QCOMPARE(journal.reading().unmatched(), !names);
    }

    // After a save that changes went on through, a journal that outgrew its file starts
    // anew: it names the saved file and holds the ids given and the changes made since the
    // save's bytes were taken. A position of the journal before names nothing in it.
    void aJournalStartedAfterASaveKeepsTheChangesSince()
    {
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        CampaignJournal journal(campaign);
        QList<QByteArray> none;
        QVERIFY(journal.open(Saved, none));
        QVERIFY(journal.append("one"));
        const CampaignJournal::Position taken = journal.position();
        QVERIFY(journal.append("two") && journal.mark(SavedLater, taken) && journal.append("three"));
        QVERIFY2(journal.startAfter(SavedLater, taken, {"IDS"}), qPrintable(journal.errorText()));
        QCOMPARE(journal.position().changes, qint64(2));
        QVERIFY(journal.append("four") && journal.sync());
        QVERIFY(!journal.mark(SavedLater, taken));
        QVERIFY(!journal.startAfter(SavedLater, taken, {"IDS"}));
        QVERIFY(!journal.isBroken());

        CampaignJournal reopened(campaign);
        bool ok = false;
        QCOMPARE(openedEntries(reopened, SavedLater, ok),
                 QStringList{QStringLiteral("ids 494453")} + currentChanges({"two", "three", "four"}));
        QVERIFY(ok);
        QCOMPARE(reopened.reading().format, 5);
        QCOMPARE(reopened.reading().counted, qint64(2));
        QVERIFY(!reopened.reading().worthKeeping());
    }

    // A journal tells what it keeps beside the changes (the ids given, the bookkeeping, the
    // data versions), which a new journal starts with again, apart from what its changes and
    // marks made it grow: the server decides its saves by the second, whatever the first
    // weighs. So it tells when started, opened again as it is, and started after a save.
    void whatAJournalStartsWithIsNoGrowth()
    {
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        const auto recordBytes = [](qint64 p_content) { return 12 + 1 + p_content; };
        const QByteArray bookkeeping(100000, 'b');
        qint64 kept = 0;
        {
            CampaignJournal journal(campaign);
            QVERIFY(journal.start(Saved, {"IDS", bookkeeping}));
            QCOMPARE(journal.grownBytes(), qint64(0));
            kept = journal.keptBytes();
            QCOMPARE(kept, HeaderBytes + recordBytes(3) + recordBytes(bookkeeping.size()) + VersionRecordBytes);
            QCOMPARE(journal.size(), kept);
            const CampaignJournal::Position taken = journal.position();
            QVERIFY(journal.append("one") && journal.appendIdsGiven("MORE") && journal.mark(SavedLater, taken)
                    && journal.append("two") && journal.sync());
            kept += recordBytes(4);
            QCOMPARE(journal.keptBytes(), kept);
            QCOMPARE(journal.grownBytes(), recordBytes(3) + recordBytes(48) + recordBytes(3));
        }
        CampaignJournal reopened(campaign);
        QList<QByteArray> changes;
        QVERIFY(reopened.open(SavedLater, changes));
        QVERIFY(reopened.reading().keptInPlace);
        QCOMPARE(reopened.keptBytes(), kept);
        QCOMPARE(reopened.grownBytes(), recordBytes(3) + recordBytes(48) + recordBytes(3));
        // Saved as it stood before "three": the new journal holds the records kept and "three".
        const CampaignJournal::Position taken = reopened.position();
        QVERIFY(reopened.append("three"));
        QVERIFY2(reopened.startAfter(SavedLater, taken, {"IDS", bookkeeping}), qPrintable(reopened.errorText()));
        QCOMPARE(reopened.grownBytes(), recordBytes(5));
        QCOMPARE(reopened.keptBytes() + reopened.grownBytes(), reopened.size());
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
        QCOMPARE(again.reading().format, 5);
    }

    // A change is read at the data version it was written at: journals before format 4
    // hold changes of 269, a journal of format 4 says the version of the changes after it.
    // A journal started anew in its place keeps each change at its version, and later
    // changes come at the current one. The ids given that format 3 wrote as a change are no
    // change: its count includes them, and nothing is missing.
    void changesComeAtTheVersionTheyWereWrittenAt_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("wholeChanges");
        QTest::addColumn<qint32>("unreadVersion");
        const QString current = QString::number(CurrentDataVersion);
        QTest::newRow("format 2: changes of 269") << countlessJournal(Saved, {"one", "two"})
                                                  << QStringList{"change 269 one", "change 269 two"} << 2 << 0;
        QTest::newRow("format 3: changes of 269, its ids given apart")
            << journalBytes(3, Saved, 3, {changeRecord("one"), idsAsChange("AB"), changeRecord("two")})
            << QStringList{"change 269 one", "ids 000003844142", "change 269 two"} << 2 << 0;
        QTest::newRow("format 4: each change at the version before it")
            << journalBytes(4, Saved, 2, {versionRecord(269), changeRecord("one"), versionRecord(CurrentDataVersion),
                                          changeRecord("two")})
            << QStringList{"change 269 one", "change " + current + " two"} << 2 << 0;
        QTest::newRow("format 4 of a newer program: the changes before its version")
            << journalBytes(4, Saved, 1, {versionRecord(CurrentDataVersion), changeRecord("one"),
                                          versionRecord(CurrentDataVersion + 1), changeRecord("two")})
            << QStringList{"change " + current + " one"} << 1 << CurrentDataVersion + 1;
    }
    void changesComeAtTheVersionTheyWereWrittenAt()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QStringList, entries);
        QFETCH(int, wholeChanges);
        QFETCH(qint32, unreadVersion);
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        QVERIFY(writeJournal(campaign, journal));
        CampaignJournal opened(campaign);
        bool ok = false;
        QCOMPARE(openedEntries(opened, Saved, ok), entries);
        QVERIFY2(ok, qPrintable(opened.errorText()));
        const CampaignJournal::Reading &reading = opened.reading();
        QCOMPARE(reading.wholeChanges, wholeChanges);
        QCOMPARE(reading.missing, qint64(0));
        QCOMPARE(reading.unreadVersion, unreadVersion);
        QCOMPARE(reading.damaged(), unreadVersion != 0);
        QCOMPARE(reading.keptAs.isEmpty(), unreadVersion == 0);

        QVERIFY(opened.append("three") && opened.sync());
        CampaignJournal again(campaign);
        QCOMPARE(openedEntries(again, Saved, ok), entries + QStringList{"change " + QString::number(CurrentDataVersion)
                                                                        + " three"});
        QVERIFY(ok);
        QCOMPARE(again.reading().format, 5);
        QVERIFY(!again.reading().worthKeeping());
    }

    // The ids given are no change, and a server never gives an id twice: they are handed
    // out wherever they stand, before the mark of the file or in a journal of another state
    // of it, which is then no journal of changes left out (nothing is told nor kept), and
    // the journal in its place holds them again.
    void theIdsGivenAreNeverLeftOut_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QByteArray>("fileOnDisk");
        QTest::addColumn<QStringList>("entries");
        const JournalRecord ids{JournalRecord::IdsGiven, bigEndian(900) + "CD"};
        const QString idsGiven = QStringLiteral("ids 000003844344");
        QTest::newRow("format 3, after a clean stop, of a file edited since")
            << journalBytes(3, Saved, 1, {idsAsChange("CD")}) << Elsewhere << QStringList{idsGiven};
        QTest::newRow("format 4, after a clean stop, of a file edited since")
            << journalBytes(4, Saved, 0, {versionRecord(CurrentDataVersion), ids}) << Elsewhere << QStringList{idsGiven};
        QTest::newRow("before the mark of the file, with the changes after it")
            << journalBytes(4, Saved, 2, {versionRecord(CurrentDataVersion), changeRecord("one"), ids,
                                          {JournalRecord::Mark, SavedLater}, changeRecord("two")})
            << SavedLater
            << QStringList{"held " + QString::number(CurrentDataVersion) + " one", idsGiven,
                           "change " + QString::number(CurrentDataVersion) + " two"};
    }
    void theIdsGivenAreNeverLeftOut()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QByteArray, fileOnDisk);
        QFETCH(QStringList, entries);
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        QVERIFY(writeJournal(campaign, journal));
        CampaignJournal opened(campaign);
        bool ok = false;
        QCOMPARE(openedEntries(opened, fileOnDisk, ok), entries);
        QVERIFY2(ok, qPrintable(opened.errorText()));
        QCOMPARE(opened.reading().idsRecords, 1);
        QCOMPARE(opened.reading().leftOut, 0);
        QVERIFY(!opened.reading().worthKeeping());
        QVERIFY(opened.reading().keptAs.isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);

        // The journal in its place, of the current format, leaves out the changes the file
        // holds (the server follows it with its bookkeeping whole).
        QStringList kept = entries;
        kept.removeIf([](const QString &p_entry) { return p_entry.startsWith(QLatin1String("held ")); });
        CampaignJournal again(campaign);
        QCOMPARE(openedEntries(again, fileOnDisk, ok), kept);
        QVERIFY(ok);
    }

    // A change the campaign could not take is never dropped: the journal's bytes are kept
    // aside as they were, and the journal in its place holds the changes taken.
    void aChangeNotTakenKeepsTheJournalAside()
    {
        QTemporaryDir folder;
        const QString campaign = folder.filePath(QStringLiteral("fair.kvl"));
        const QByteArray sample = sampleJournal();
        QVERIFY(writeJournal(campaign, sample));
        CampaignJournal journal(campaign);
        QList<QByteArray> handed;
        QVERIFY(journal.open(Saved, [&](const CampaignJournal::Entry &p_entry) {
            handed << p_entry.bytes;
            return p_entry.bytes != "two";
        }));
        QCOMPARE(handed, (QList<QByteArray>{"one", "two", "three"}));
        const CampaignJournal::Reading &reading = journal.reading();
        QCOMPARE(reading.untakenAt, QList<qint64>{recordAt(sample, 1)});
        QVERIFY(!reading.damaged());
        QVERIFY2(reading.keptAs.startsWith(journal.path() + QStringLiteral(".unapplied-")), qPrintable(reading.keptAs));
        QFile kept(reading.keptAs);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), sample);

        QVERIFY(journal.append("four") && journal.sync());
        CampaignJournal again(campaign);
        QList<QByteArray> changes;
        QVERIFY(again.open(Saved, changes));
        QCOMPARE(changes, (QList<QByteArray>{"one", "three", "four"}));
        QVERIFY(!again.reading().worthKeeping());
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
            CampaignJournal::scan(device, SavedLater, [&](const CampaignJournal::Entry &p_entry) {
                if (p_entry.kind == CampaignJournal::Entry::Kind::Change)
                    changes << p_entry.bytes;
                return true;
            });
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
