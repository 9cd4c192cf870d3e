#pragma once
#include "foundation/kelvordialog.h"
#include "reporting/campaignprinter.h"

#include "campaign/enumerations.h"

#include <optional>

class QComboBox;
class QMenu;
class QPushButton;
class QScrollArea;

namespace KELVOR {
class Campaign;
class Chart;
}

/** One chart: its display type, display options and visible rows changed in place (never
 *  stored), printed on the campaign's printer, saved as PNG (at a size the user picks,
 *  100 to 10,000 pixels a side), landscape PDF or SVG. The window owns its chart.
 *
 *  A chart read from a file follows the campaign: after a change of any of its objects it
 *  is read again (once on screen), for the same object, keeping what the person chose in
 *  the window (type, options, hidden rows). A chart filled by code stays as it was made. */
class frmChart : public KELVORDialog
{
    Q_OBJECT

public:
    /** Reads the chart file and runs its code for the object at position p_id, under the
     *  wait cursor. When the chart cannot be made, shows why and returns null: no window is
     *  left. The window deletes itself when closed; it is not shown yet. */
    static frmChart *open(const QString &p_file, KELVOR::Campaign *p_campaign, unsigned int p_id,
                          QWidget *p_parent = nullptr);
    /** Around a chart filled by code (the custom chart generator); takes it over. */
    frmChart(KELVOR::Chart *p_chart, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    KELVOR::Chart *chart() const { return m_chart; }
    QMenu *contextMenu() const { return m_contextMenu; }

public Q_SLOTS:
    void print();
    void saveAs();
    void changeType();
    void otherOptions();
    void selectVisible();
    void showContextMenu();

private:
    /** The chart file read again for the same object, shown in place of the chart with the
     *  window's choices; while a dialog of the window works on the chart, once it is done.
     *  A chart whose object is gone, or that no longer runs, keeps its picture. */
    void redraw();
    /** Runs p_use, which shows a dialog or menu on the chart, with no redraw meanwhile. */
    template <class Use> void whileInUse(Use p_use);
    void setupUi();
    void fillChartTypes();
    /** Writes the PNG at a size the user picks; false when it was not written (nothing was
     *  when the chooser was cancelled: *p_cancelled). */
    bool savePicture(const QString &p_file, bool *p_cancelled);

    QScrollArea *m_scrollArea = nullptr;
    QPushButton *m_btnOptions = nullptr;
    QComboBox *m_chartType = nullptr;
    QPushButton *m_btnSaveAs = nullptr;
    QPushButton *m_btnPrint = nullptr;
    QMenu *m_contextMenu = nullptr;
    QMenu *m_typeMenu = nullptr;
    KELVOR::Chart *m_chart;
    KELVOR::Campaign *m_campaign;
    CampaignPrinter m_printer;
    /** The chart file; empty for a chart filled by code. */
    QString m_file;
    /** The object a chart about one object draws, by its stored id. */
    std::optional<std::pair<KELVOR::ObjectType, quint32>> m_object;
    bool m_inUse = false;
    bool m_redrawDue = false;
};
