#pragma once
#include "reporting/documentbrowser.h"

/** The Charts page: the tree of the installed charts and one tab per opened chart; the
 *  Custom Chart button composes a chart by hand. The charts run against the page's
 *  campaign (the open one, or a closed period's). */
class frmCharts : public DocumentBrowser
{
    Q_OBJECT

public:
    /** The tree shows the folder (the program's charts unless given). */
    frmCharts(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr, const QString &p_folder = QString());

    /** Opens the chart in a new tab (the main window's Charts menu calls it). */
    void openChartFile(const QString &p_file) { openFile(p_file); }

public Q_SLOTS:
    void generateChart();
};
