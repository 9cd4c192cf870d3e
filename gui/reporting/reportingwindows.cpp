#include "reporting/reportingwindows.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "reporting/frmcharts.h"
#include "reporting/frmexecutequeries.h"
#include "reporting/frmreport.h"
#include "reporting/frmreportviewer.h"
#include "reporting/frmstats.h"
#include "reporting/frmthemecreator.h"
#include "reporting/frmtraductor.h"
#include "reporting/waitcursor.h"

namespace {

/** A page of the central view opened as a window of its own. */
template <class Page> QWidget *pageWindow(KELVOR::Campaign *p_campaign)
{
    auto *page = new Page(p_campaign, nullptr);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(900, 600);
    return page;
}

} // namespace

void registerReportingWindows(Launcher &p_launcher)
{
    using KELVOR::Campaign;
    using Values = QVariantMap;
    p_launcher.setFactory(LaunchId::Stats, [](Campaign *p_campaign, QWidget *p_parent, const Values &) -> QWidget * {
        // Every figure is computed while the window is made.
        WaitCursor wait;
        return new frmStats(p_campaign, p_parent);
    });
    p_launcher.setFactory(LaunchId::ReportWindow, [](Campaign *p_campaign, QWidget *p_parent, const Values &p_in) -> QWidget * {
        frmReport *window = frmReport::open(p_in.value(QString::fromLatin1(LaunchId::ReportWindowIn::File)).toString(),
                                            p_campaign,
                                            p_in.value(QString::fromLatin1(LaunchId::ReportWindowIn::Object)).toUInt(),
                                            p_parent);
        if (window)
            window->setWindowState(Qt::WindowMaximized);
        return window;
    });
    p_launcher.setFactory(LaunchId::ReportBrowser, [](Campaign *p_campaign, QWidget *, const Values &) {
        return pageWindow<frmReportViewer>(p_campaign);
    });
    p_launcher.setFactory(LaunchId::ChartBrowser, [](Campaign *p_campaign, QWidget *, const Values &) {
        return pageWindow<frmCharts>(p_campaign);
    });
    p_launcher.setFactory(LaunchId::QueryConsole, [](Campaign *p_campaign, QWidget *p_parent, const Values &) -> QWidget * {
        return new frmExecuteQueries(p_campaign, p_parent);
    });
    p_launcher.setFactory(LaunchId::ReportThemeEditor, [](Campaign *, QWidget *p_parent, const Values &) -> QWidget * {
        return new frmThemeCreator(p_parent);
    });
    p_launcher.setFactory(LaunchId::ReportTranslations, [](Campaign *, QWidget *p_parent, const Values &) -> QWidget * {
        return new frmTraductor(p_parent);
    });
}
