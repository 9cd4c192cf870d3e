/*
 * Sets up the generic document browser for charts through a Kind record: a title, a folder, one
 * callback that reads a chart file's informations and one that opens it in a window. The button
 * adds a second way in, where a chart is filled in a generator dialog and then shown in a tab.
 */
#include "reporting/frmcharts.h"

#include "foundation/prompt.h"
#include "reporting/frmchart.h"
#include "reporting/frmgeneratechart.h"
#include "reporting/reportingpaths.h"
#include "reports/chart.h"

#include <QPushButton>

namespace {

DocumentBrowser::Kind chartsKind(const QString &p_folder)
{
    DocumentBrowser::Kind kind;
    kind.title = frmCharts::tr("Charts");
    kind.folder = p_folder.isEmpty() ? ReportingPaths::chartsFolder() : p_folder;
    kind.read = [](const QString &p_file, bool &p_ok) {
        return KELVOR::Chart::getReportInformations(p_file, ReportingPaths::pictureFolder(), &p_ok);
    };
    kind.open = [](const QString &p_file, KELVOR::Campaign *p_campaign, unsigned int p_id) -> KELVORDialog * {
        return frmChart::open(p_file, p_campaign, p_id);
    };
    kind.buttonText = frmCharts::tr("&Custom Chart");
    kind.buttonIcon = QStringLiteral("chart48.png");
    kind.buttonName = "m_btnCustomChart";
    return kind;
}

} // namespace

frmCharts::frmCharts(KELVOR::Campaign *p_campaign, QWidget *p_parent, const QString &p_folder)
    : DocumentBrowser(chartsKind(p_folder), p_campaign, p_parent)
{
    connect(button(), &QPushButton::clicked, this, &frmCharts::generateChart);
}

void frmCharts::generateChart()
{
    // Owned here while the dialog works on it through a plain pointer, so leaving the dialog
    // without accepting frees the chart.
    auto chart = std::make_unique<KELVOR::Chart>(KELVOR::Chart::ColumnDisplay);
    frmGenerateChart generator(campaign(), chart.get(), this);
    if (Prompt::execFitted(generator) != QDialog::Accepted)
        return;
    // Read before release() hands the chart over and leaves the pointer null.
    const QString title = chart->title();
    addWindowTab(new frmChart(chart.release(), campaign(), nullptr), QIcon(), title);
}
