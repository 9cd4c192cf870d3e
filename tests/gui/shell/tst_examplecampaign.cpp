/*
 * Runs the example-writing tool as a separate process, then opens the campaign file it wrote and
 * compares its object counts, currency and vendor login setting with fixed values.
 */
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace ExampleCampaignTests {

using KELVOR::Campaign;

/** The example campaign that the build writes (tools/kelvorexample). */
class TestExampleCampaign : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenAfreshOverAnEarlierOne()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Example.kvl"));
        // The second run meets the file left by the first; were its objects added to those, 12
        // customers would be counted below, not 6.
        for (int run = 0; run < 2; ++run) {
            QProcess tool;
            tool.setProcessChannelMode(QProcess::ForwardedChannels);
            tool.start(QStringLiteral(KELVOR_EXAMPLE_TOOL), {path});
            // False after 60 seconds, and also when the tool could not be started.
            QVERIFY(tool.waitForFinished(60000));
            QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
            QCOMPARE(tool.exitCode(), 0);
        }
        // Destroyed before the folder declared above it, so the campaign object is gone when the
        // directory is deleted.
        const std::unique_ptr<Campaign> example(Campaign::openCampaign_File(path));
        QCOMPARE(example->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(example->getNumberOfCustomers(), 6u);
        QCOMPARE(example->getNumberOfVendors(), 3u);
        QCOMPARE(example->getNumberOfUsers(), 1u);
        QCOMPARE(example->getNumberOfOrders(), 14u);
        QCOMPARE(example->getNumberOfUnits(), 24u); // the default ones and the tray
        QCOMPARE(example->getCurrency()->getISOCode(), QStringLiteral("USD"));
        QVERIFY(example->allowVendorLogin());
    }
};

KELVOR_TEST(TestExampleCampaign)

} // namespace ExampleCampaignTests
#include "tst_examplecampaign.moc"
