/*
 * Gives the launcher one factory for each reporting window and page. Registering builds nothing:
 * the lambdas capture nothing, and each call makes a new window from the arguments it gets.
 * Launched windows receive a campaign, a parent and a map of values, while pages receive the
 * campaign alone.
 */
#include "reporting/reportingwindows.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/waitcursor.h"
#include "reporting/frmcharts.h"
#include "reporting/frmexecutequeries.h"
#include "reporting/frmreport.h"
#include "reporting/frmreportviewer.h"
#include "reporting/frmstats.h"
#include "reporting/frmthemecreator.h"
#include "reporting/frmtraductor.h"

void registerReportingWindows(Launcher &p_launcher)
{
    using KELVOR::Campaign;
    using Values = QVariantMap;
    p_launcher.setFactory(LaunchId::Stats, [](Campaign *p_campaign, QWidget *p_parent, const Values &) -> QWidget * {
        // Every figure is computed while the window is made.
        WaitCursor wait;
        // The local wait lives until the return, so it spans the whole construction.
        return new frmStats(p_campaign, p_parent);
    });
    p_launcher.setFactory(LaunchId::Report, [](Campaign *p_campaign, QWidget *p_parent, const Values &p_in) -> QWidget * {
        // A key missing from the values gives an empty path or object 0, and so does an object
        // that is not a number; frmReport::open() has to cope with both.
        frmReport *window = frmReport::open(p_in.value(QStringLiteral("path")).toString(), p_campaign,
                                            p_in.value(QStringLiteral("object")).toUInt(), p_parent);
        // open() may give no window; the null is then handed on to the launcher.
        if (window)
            window->setWindowState(Qt::WindowMaximized);
        return window;
    });
    p_launcher.setFactory(LaunchId::QueryConsole, [](Campaign *p_campaign, QWidget *p_parent, const Values &) -> QWidget * {
        return new frmExecuteQueries(p_campaign, p_parent);
    });
    // The campaign is ignored here and for the translations, as neither constructor takes one.
    p_launcher.setFactory(LaunchId::ReportThemeEditor, [](Campaign *, QWidget *p_parent, const Values &) -> QWidget * {
        return new frmThemeCreator(p_parent);
    });
    p_launcher.setFactory(LaunchId::ReportTranslations, [](Campaign *, QWidget *p_parent, const Values &) -> QWidget * {
        return new frmTraductor(p_parent);
    });
    // The Reports and Charts tabs of the central view, and of the browser of closed periods.
    p_launcher.pages().setFactory(QString::fromLatin1(PageId::Reports), [](Campaign *p_campaign) -> QWidget * {
        // Pages are made without a parent, so the receiver has to place them and take ownership.
        return new frmReportViewer(p_campaign);
    });
    p_launcher.pages().setFactory(QString::fromLatin1(PageId::Charts), [](Campaign *p_campaign) -> QWidget * {
        return new frmCharts(p_campaign);
    });
}
