/*
 * Checks how a launcher makes the reporting windows and pages from their ids, and what it reports
 * back when it can't. The tests that use a launcher build their own from the launch table and then
 * call registerAreaWindows on it before asking for a window or page. Launch values travel in a
 * LaunchArgs map, and the result is read from the returned outcome, the top-level frmReport
 * windows and the scripted prompt. The sandbox variable set at the start holds for the whole
 * process, so the last test, which clears it, has to put it back.
 */
#include "reporting/documentbrowser.h"
#include "reporting/frmreport.h"

#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/pageregistry.h"
#include "people/order.h"
#include "reports/report.h"
#include "reports/webenginestart.h"
#include "shell/launchtable.h"
#include "support/gui/guitestcase.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace ReportingWindowsTests {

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

    // Only availability is asked for here and no window is made. The id doubles as the failure
    // message, so a failing run names the window concerned.
    void everyWindowCanBeOpened()
    {
        Launcher launcher(launchTable());
        registerAreaWindows(launcher);
        using namespace LaunchId;
        for (const char *id : {Stats, Report, QueryConsole, ReportThemeEditor, ReportTranslations})
            QVERIFY2(launcher.isAvailable(QString::fromLatin1(id)), id);
    }

    /** The Reports and Charts tabs are the browsers, made for the campaign they are given,
     *  and the central view opens files in them. */
    void browsersArePages()
    {
        Launcher launcher(launchTable());
        registerAreaWindows(launcher);
        for (const char *id : {PageId::Reports, PageId::Charts}) {
            // The page is made without a parent, so the unique_ptr owns it and deletes it at the
            // end of each pass.
            std::unique_ptr<QWidget> page(launcher.pages().make(QString::fromLatin1(id), gui().shop().campaign.get()));
            QVERIFY2(qobject_cast<DocumentBrowser *>(page.get()), id);
            QVERIFY(PageRegistry::pageOf(page.get()));
        }
        std::unique_ptr<QWidget> reports(launcher.pages().make(QString::fromLatin1(PageId::Reports), gui().shop().campaign.get()));
        PageRegistry::pageOf(reports.get())->openFile(InstallPaths::shareFolder() + QStringLiteral("Reports/Lists/customers.html"));
        // The static_cast relies on the loop above, which has already shown that the Reports page
        // is a DocumentBrowser. A failed check there returns before this line.
        QCOMPARE(static_cast<DocumentBrowser *>(reports.get())->tabs()->count(), 1);
    }

    void reportWindowFromTheLaunchValues()
    {
        Launcher launcher(launchTable());
        registerAreaWindows(launcher);
        LaunchArgs args;
        args.in.insert(QStringLiteral("path"), InstallPaths::shareFolder() + QStringLiteral("Reports/Invoices/orderinv1.html"));
        // The value 1 must open the report on the shop's second order, which the check of the HTML
        // below confirms.
        args.in.insert(QStringLiteral("object"), 1);
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::Report), gui().shop().campaign.get(), nullptr, &args),
                 Launcher::Outcome::Opened);
        // The size is compared first because first() needs a non-empty list; a failed comparison
        // leaves the test before it is called.
        QCOMPARE(topLevel<frmReport>().size(), 1);
        QPointer<frmReport> window = topLevel<frmReport>().first();
        QVERIFY(window->isVisible());
        QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(window->report()->htmlCode().contains(gui().shop().secondOrder->getFormattedId()));
        // It goes with its campaign.
        QSignalSpy gone(window.data(), &QObject::destroyed);
        launcher.closeCampaignWindows(gui().shop().campaign.get());
        // The window may be deleted during the call or later from the event loop. The cleared
        // QPointer is tested first, because wait() looks only for a new signal and would time out
        // if destroyed had already been emitted.
        QVERIFY(!window || gone.wait(KelvorTest::LoadedMachineWait));

        // The same key is written again, so only the path changes and the object stays 1.
        args.in.insert(QStringLiteral("path"), QStringLiteral("missing.html"));
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::Report), gui().shop().campaign.get(), nullptr, &args),
                 Launcher::Outcome::Unavailable);
        // The list holds exactly one title, so the launch that succeeded earlier must have
        // prompted nothing.
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Report")});
    }

    // Run as root with the web engine's sandbox on, making a web view would end the whole
    // program with nothing said. Opening an invoice says why it cannot be shown; the
    // program and the campaign's unsaved changes live on.
    void invoiceWhereTheWebEngineCannotStart()
    {
        if (!KELVOR::WebEngineStart::ofThisProcess().root)
            QSKIP("the web engine refuses to start only for the administrator (root)");
        // The flags are kept before being cleared, since they can also switch the sandbox off. The
        // guard restores the environment on every way out, including a failed check. If the flags
        // were unset or empty, they stay unset.
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        const auto restore = qScopeGuard([flags] {
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
            if (!flags.isEmpty())
                qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        });
        KELVOR::Campaign &campaign = *gui().shop().campaign;
        const QString path = gui().path(QStringLiteral("shop.kvl"));
        // This first save puts a file on disk without the new customer. With n customers saved and
        // n + 1 in memory, the final count matches only if the second save wrote the addition.
        QVERIFY(campaign.saveData(path));
        QVERIFY(campaign.addCustomer(QStringLiteral("Unsaved"), QStringLiteral("Una"), campaign.addCustomerCat(QStringLiteral("New"))));
        QVERIFY(campaign.isModified());

        Launcher launcher(launchTable());
        registerAreaWindows(launcher);
        LaunchArgs args;
        args.in.insert(QStringLiteral("path"), InstallPaths::shareFolder() + QStringLiteral("Reports/Invoices/orderinv1.html"));
        args.in.insert(QStringLiteral("object"), 1);
        // A missing file gives this same outcome, so the text of the message, compared below, is
        // what tells the two cases apart.
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::Report), &campaign, nullptr, &args),
                 Launcher::Outcome::Unavailable);
        QVERIFY(topLevel<frmReport>().isEmpty());
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Report")});
        const ScriptedPrompt::Asked &told = gui().prompt().asked.constFirst();
        QCOMPARE(told.message.icon, QMessageBox::Warning);
        QCOMPARE(told.text, KELVOR::WebEngineStart::refusal());

        // The refused launch must neither have saved the change nor dropped it.
        QVERIFY(campaign.isModified());
        QVERIFY(campaign.saveData(path));
        const std::unique_ptr<KELVOR::Campaign> reopened(KELVOR::Campaign::openCampaign_File(path));
        QCOMPARE(reopened->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(reopened->getNumberOfCustomers(), campaign.getNumberOfCustomers());
    }
};

KELVOR_TEST(TestReportingWindows)

} // namespace ReportingWindowsTests
#include "tst_reportingwindows.moc"
