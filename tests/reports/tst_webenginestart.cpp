#include "reports/webenginestart.h"
#include "support/testregistry.h"

#include <QTest>

namespace WebEngineStartTests {

using KELVOR::WebEngineStart;

/** When the web engine may be started: as the web engine of this system behaves (run as
 *  root it ends the process unless its sandbox is switched off by the environment). */
class TestWebEngineStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedOnlyForRootWithTheSandboxOn_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("sandboxDisabled");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("refused");
        QTest::newRow("an ordinary user") << false << false << "" << false;
        QTest::newRow("root") << true << false << "" << true;
        QTest::newRow("root, sandbox switched off") << true << true << "" << false;
        QTest::newRow("root, --no-sandbox among the flags") << true << false << " --disable-gpu  --no-sandbox" << false;
        QTest::newRow("root, other flags") << true << false << "--disable-gpu" << true;
        QTest::newRow("root, a flag that only begins alike") << true << false << "--no-sandboxing" << true;
    }
    void refusedOnlyForRootWithTheSandboxOn()
    {
        QFETCH(bool, root);
        QFETCH(bool, sandboxDisabled);
        QFETCH(QString, flags);
        QFETCH(bool, refused);
        const QString refusal = WebEngineStart::refusal({root, sandboxDisabled, flags});
        QCOMPARE(!refusal.isEmpty(), refused);
        if (refused)
            QVERIFY2(refusal.contains(QLatin1String("root")) && refusal.contains(QLatin1String("README")), qPrintable(refusal));
    }
};

KELVOR_TEST(TestWebEngineStart)

} // namespace WebEngineStartTests
#include "tst_webenginestart.moc"
