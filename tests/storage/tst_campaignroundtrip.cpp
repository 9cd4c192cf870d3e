/*
 * Fills a campaign with generated objects, stores it, reads it back and compares the records of
 * both, then stores what was read a second time. In the file test the second file must equal the
 * first byte for byte. In the database test the records taken before the first reopening are the
 * measure for both later readings. Both tests build from the same seed.
 */
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "storage/sqltransaction.h"
#include "support/campaignrecords.h"
#include "support/campaigntestaccess.h"
#include "support/databasecampaign.h"
#include "support/randomcampaign.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace CampaignRoundTripTests {

using namespace KELVOR;
using KelvorTest::CampaignRecords;
using KelvorTest::DatabaseCampaign;
using KelvorTest::RandomCampaign;
using KelvorTest::TestDatabase;

namespace {

// The same campaign in every run; a failure names the seed with the record that differs.
constexpr quint32 seed = 20240611;

// A file that cannot be opened gives an empty array, the same as an empty file, so the caller
// checks both savings first.
QByteArray bytesOf(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A campaign of every object type and several thousand objects, written, read and written
// again through each storage, comes back the same.
class TestCampaignRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // the next run does not meet the instance left by the last.
    void cleanup() { LocalDBManager::deleteInstance(); }

    // The campaign file holds every type but the second series.
    void campaignFile()
    {
        QList<ObjectType> types = CampaignRecords::allTypes();
        types.removeAll(ObjectType::Order2);
        types.removeAll(ObjectType::Delivery2);
        auto written = KelvorTest::fileCampaign();
        RandomCampaign builder(seed);
        QString error;
        QVERIFY2(builder.fill(*written, error), qPrintable(error));
        // Guards the test itself: a builder that placed few objects would let the comparisons pass
        // with little compared.
        QVERIFY(builder.placedObjects() > 3000);
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("first.kvl"));
        const QString second = folder.filePath(QStringLiteral("second.kvl"));
        QVERIFY(written->saveData(first));

        const std::unique_ptr<Campaign> read(Campaign::openCampaign_File(first));
        QCOMPARE(read->getLastFileError(), FileErrorCode::NoError);
        // Both sides are limited to the same types. An empty text means no difference; otherwise
        // the text becomes the failure message.
        const QString difference = CampaignRecords::of(*written, types).firstDifference(CampaignRecords::of(*read, types));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(read->saveData(second));
        // Compares the files as a whole, so a difference that the records do not cover still
        // fails.
        QVERIFY(bytesOf(first) == bytesOf(second));
    }

    void database_data() { TestDatabase::addEngineRows(); }
    void database()
    {
        QFETCH(QString, engine);
        const QList<ObjectType> types = CampaignRecords::allTypes();
        DatabaseCampaign database(engine);
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        RandomCampaign builder(seed);
        QString error;
        {
            // The block ends the transaction's life before the database is reopened below; a
            // failed check returns before commit() is reached.
            SqlTransaction transaction(database.campaign->getDatabase());
            QVERIFY2(builder.fill(*database.campaign, error), qPrintable(error));
            QVERIFY(transaction.commit());
        }
        QVERIFY(builder.placedObjects() > 3000);
        // Taken before reopen() and kept to the end, because both later readings are measured
        // against this state.
        const CampaignRecords written = CampaignRecords::of(*database.campaign, types);

        Campaign *read = database.reopen();
        QCOMPARE(read->getLastFileError(), FileErrorCode::NoError);
        QString difference = written.firstDifference(CampaignRecords::of(*read, types));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // Written again: every object rewrites its rows (a closed period's row is never
        // rewritten).
        {
            SqlTransaction transaction(read->getDatabase());
            for (const ObjectType type : types) {
                if (type == ObjectType::TimePeriod)
                    continue;
                const unsigned int count = read->getNumberOfObjects(type);
                for (unsigned int position = 0; position < count; ++position) {
                    // For units, an object with id 999 is saved and one with id 1000 is skipped.
                    const CampaignObject *object = read->getObjectByType(type, position);
                    // The built-in units are no rows of the database.
                    if (type == ObjectType::Unit && object->getId() >= 1000)
                        continue;
                    QVERIFY2(object->save(), qPrintable(read->getLastDBError()));
                }
            }
            QVERIFY(transaction.commit());
        }
        // Compared with the first records and not with the previous reading, so a loss in either
        // step shows.
        Campaign *reread = database.reopen();
        QCOMPARE(reread->getLastFileError(), FileErrorCode::NoError);
        difference = written.firstDifference(CampaignRecords::of(*reread, types));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

KELVOR_TEST(TestCampaignRoundTrip, mariadb)

} // namespace CampaignRoundTripTests
#include "tst_campaignroundtrip.moc"
