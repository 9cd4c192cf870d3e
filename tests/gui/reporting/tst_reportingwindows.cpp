#include "reporting/frmreport.h"

#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "people/order.h"
#include "reports/report.h"
#include "shell/launchtable.h"
#include "support/gui/guitestcase.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace KelvorTest;

/** The reporting windows reached by id: each has its factory, and a report window opens
 *  from the values of the launch. */
class TestReportingWindows : public GuiTestCase
{
    Q_OBJECT

private:

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    void everyWindowCanBeOpened()
    {
        Launcher launcher(launchTable());
        registerAreaWindows(launcher);
        using namespace LaunchId;
        for (const char *id : {Stats, ReportWindow, ReportBrowser, ChartBrowser, QueryConsole, ReportThemeEditor,
                               ReportTranslations})
            QVERIFY2(launcher.isAvailable(QString::fromLatin1(id)), id);
    }

    void reportWindowFromTheLaunchValues()
    {
        Launcher launcher(launchTable());
        registerAreaWindows(launcher);
        LaunchArgs args;
        args.in.insert(QString::fromLatin1(LaunchId::ReportWindowIn::File),
                       InstallPaths::shareFolder() + QStringLiteral("Reports/Invoices/orderinv1.html"));
        args.in.insert(QString::fromLatin1(LaunchId::ReportWindowIn::Object), 1);
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::ReportWindow), gui().shop().campaign.get(), nullptr, &args),
                 Launcher::Outcome::Opened);
        QCOMPARE(topLevel<frmReport>().size(), 1);
        QPointer<frmReport> window = topLevel<frmReport>().first();
        QVERIFY(window->isVisible());
        QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(window->report()->htmlCode().contains(gui().shop().secondOrder->getFormattedId()));
        // It goes with its campaign.
        QSignalSpy gone(window.data(), &QObject::destroyed);
        launcher.closeCampaignWindows(gui().shop().campaign.get());
        QVERIFY(!window || gone.wait());

        args.in.insert(QString::fromLatin1(LaunchId::ReportWindowIn::File), QStringLiteral("missing.html"));
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::ReportWindow), gui().shop().campaign.get(), nullptr, &args),
                 Launcher::Outcome::Unavailable);
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Report")});
    }
};

KELVOR_TEST(TestReportingWindows)
#include "tst_reportingwindows.moc"
