#include "network/campaignjournal.h"
#include "support/testregistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace CampaignJournalTests {

using namespace KELVOR;

namespace {

const QByteArray Saved = QByteArray(32, 'a');
const QByteArray SavedLater = QByteArray(32, 'b');
const QByteArray Elsewhere = QByteArray(32, 'z');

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
