/*
 * Exercises the list of recent campaign paths kept in QSettings: adding, removing, reading, taking
 * over an older key layout and seeding from an example folder. The tests that start from a given
 * state write the raw keys themselves, call one operation and compare what recentCampaigns()
 * returns. The functions ending in _data supply the rows for the test of the same name, which runs
 * once for each row. Each run creates its own SettingsSandbox before it touches any setting, and
 * the stored keys are the only link between the setup and the functions tested.
 */
#include "support/settingssandbox.h"
#include "support/testregistry.h"

#include "shell/recentcampaigns.h"
#include "shell/settingsstore.h"
#include "shell/startup.h"

#include <QDir>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace RecentCampaignsTests {

using KelvorTest::SettingsSandbox;

namespace {

const QString kList = QStringLiteral("RecentCampaigns/List");
const QString kMaxCount = QStringLiteral("RecentCampaigns/MaxCount");

} // namespace

class TestRecentCampaigns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the first test function. A QSettings built without arguments finds its storage
    // through the application's organization and application names, so these have to be settled
    // before any test builds one.
    void initTestCase() { setApplicationIdentity(); }

    // `stored` is what RecentCampaigns/List holds before the operation ("+path" adds the path,
    // "-path" removes it).
    void addingAndRemoving_data()
    {
        // Both stored values travel as QVariant so that a row can also hold a value of the wrong
        // kind, such as a QSize, or an invalid one that stands for an absent key.
        QTest::addColumn<QVariant>("maxCount");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");

        const QStringList abc{"A", "B", "C"};
        QTest::newRow("a listed path moves to the top") << QVariant(5) << QVariant(abc) << "+B" << QStringList{"B", "A", "C"};
        QTest::newRow("a full list drops its last") << QVariant(5) << QVariant(QStringList{"A", "B", "C", "D", "E"}) << "+F"
                                                    << QStringList{"F", "A", "B", "C", "D"};
        QTest::newRow("empty entries go") << QVariant(5) << QVariant(QStringList{"A", "", "B"}) << "+C" << QStringList{"C", "A", "B"};
        // With a limit of 2, A is already first and stays there, then C and D fall off the end,
        // leaving A and B.
        QTest::newRow("a longer list is trimmed at the next add") << QVariant(2) << QVariant(QStringList{"A", "B", "C", "D"}) << "+A"
                                                                  << QStringList{"A", "B"};
        QTest::newRow("max count 0 keeps nothing") << QVariant(0) << QVariant(abc) << "+D" << QStringList();
        QTest::newRow("negative max count counts as 0") << QVariant(-3) << QVariant(abc) << "+D" << QStringList();
        QTest::newRow("max count of the wrong kind reads as 0") << QVariant(QSize(1, 1)) << QVariant(abc) << "+D" << QStringList();
        QTest::newRow("paths differing in case are two") << QVariant(5) << QVariant(QStringList{"C:/x.kvl"}) << "+c:/x.kvl"
                                                         << QStringList{"c:/x.kvl", "C:/x.kvl"};
        QTest::newRow("the first add starts the list") << QVariant(5) << QVariant() << "+A" << QStringList{"A"};
        QTest::newRow("a list of the wrong kind reads as empty") << QVariant(5) << QVariant(QSize(2, 2)) << "+A" << QStringList{"A"};
        QTest::newRow("removing drops every occurrence") << QVariant(5) << QVariant(QStringList{"A", "B", "A"}) << "-A"
                                                         << QStringList{"B"};
        QTest::newRow("removing an absent path changes nothing") << QVariant(5) << QVariant(abc) << "-D" << abc;
    }

    void addingAndRemoving()
    {
        QFETCH(QVariant, maxCount);
        QFETCH(QVariant, stored);
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        SettingsSandbox sandbox;
        {
            // The inner block ends this object's life before the operation runs, and its
            // destructor writes out any pending changes.
            QSettings settings;
            settings.setValue(kMaxCount, maxCount);
            // An invalid variant leaves the key unwritten, so the row tests an absent list, not an
            // empty one.
            if (stored.isValid())
                settings.setValue(kList, stored);
        }
        // The first character selects the operation and mid(1) is the path: "+B" adds B, "-A"
        // removes A.
        if (operation.startsWith(QLatin1Char('+')))
            addRecentCampaign(operation.mid(1));
        else
            removeRecentCampaign(operation.mid(1));
        QCOMPARE(recentCampaigns(), expected);
    }

    void olderFormIsTakenOverOnce_data()
    {
        QTest::addColumn<QStringList>("older");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("takenOver");

        // Only keys 1 and 2 get written here, yet the list taken over has five entries, the blanks
        // included.
        QTest::newRow("two entries and three empty ones") << QStringList{"A", "B", "", "", ""} << 5
                                                          << QStringList{"A", "B", "", "", ""} << true;
        QTest::newRow("trimmed to max count") << QStringList{"A", "B", "C", "D", "E"} << 2 << QStringList{"A", "B"} << true;
        // Key 1 is absent, so the B under key 2 is ignored: the list keeps its L and key 2 stays
        // in place.
        QTest::newRow("no takeover without a first entry") << QStringList{"", "B", "", "", ""} << 5 << QStringList{"L"} << false;
    }

    void olderFormIsTakenOverOnce()
    {
        QFETCH(QStringList, older);
        QFETCH(int, maxCount);
        QFETCH(QStringList, expected);
        QFETCH(bool, takenOver);
        SettingsSandbox sandbox;
        {
            QSettings settings;
            settings.setValue(kMaxCount, maxCount);
            // L marks the list present beforehand: it disappears when the older keys are taken
            // over and survives when they are not.
            settings.setValue(kList, QStringList{QStringLiteral("L")});
            for (int i = 0; i < older.size(); ++i) {
                // Keys count from 1, so older.at(1) goes to RecentCampaigns/2.
                if (!older.at(i).isEmpty())
                    settings.setValue(QStringLiteral("RecentCampaigns/%1").arg(i + 1), older.at(i));
            }
        }
        // This reading performs the takeover, so it has to precede the checks on the raw keys.
        QCOMPARE(recentCampaigns(), expected);
        const QSettings settings;
        // Each row writes key 2, so its absence here shows that the takeover removed it.
        QCOMPARE(settings.contains(QStringLiteral("RecentCampaigns/2")), !takenOver);
        QCOMPARE(settings.value(kList).toStringList(), expected);
        // A second reading finds nothing more to take over.
        QCOMPARE(recentCampaigns(), expected);
    }

    void exampleCampaignsAreSeededOnce()
    {
        QTemporaryDir examples;
        for (const char *name : {"a.kvl", "b.kvl", "c.kvl", "d.kvl", "e.kvl", "f.kvl", "g.kvl", "h.KVL", "readme.txt"}) {
            QFile file(examples.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto example = [&examples](const char *p_name) { return examples.filePath(QString::fromLatin1(p_name)); };
        SettingsSandbox sandbox;

        initDefaultSettings(QRect(0, 0, 800, 600), QStringLiteral("en_GB"), examples.path());
        // The last five of a to g, in reverse name order; h.KVL and readme.txt do not appear.
        const QStringList seeded{example("g.kvl"), example("f.kvl"), example("e.kvl"), example("d.kvl"), example("c.kvl")};
        QCOMPARE(recentCampaigns(), seeded);

        // Emptying the list by hand shows that the second call does not mistake an empty list for
        // a first start.
        for (const QString &path : seeded)
            removeRecentCampaign(path);
        initDefaultSettings(QRect(0, 0, 800, 600), QStringLiteral("en_GB"), examples.path());
        QCOMPARE(recentCampaigns(), QStringList());
    }

    void missingExampleFolderSeedsNothing()
    {
        SettingsSandbox sandbox;
        initDefaultSettings(QRect(0, 0, 800, 600), QStringLiteral("en_GB"), sandbox.folder() + QStringLiteral("/none"));
        QCOMPARE(recentCampaigns(), QStringList());
    }
};

KELVOR_TEST(TestRecentCampaigns)

} // namespace RecentCampaignsTests
#include "tst_recentcampaigns.moc"
