#pragma once
#include "foundation/launcher.h"

#include <QObject>

class CentralView;
class Commands;
class MainWindow;
class ReportsMenu;

/** The main window's commands that work through the central view of the open campaign,
 *  or follow up what their window did: the page entries of the Edit and Campaign menus,
 *  Add Order, Add Delivery, Add PLU and Payment Modes (the Payments page's manager; each
 *  enabled once its page is part of the program),
 *  the Reports and Charts tabs, the reports of the Reports menu, closing the current
 *  period, the campaign's properties, batch processing, and the statistics and the product
 *  catalogue under a wait cursor. Without a central view (no campaign, or a vendor logged
 *  in) each does nothing. The rights are checked when a window opens (the launcher's
 *  check), never only by the menus' state. */
class CampaignCommands : public QObject
{
    Q_OBJECT

public:
    /** Connects the commands to their entries. */
    CampaignCommands(MainWindow *p_window, Commands *p_commands, Launcher *p_launcher, ReportsMenu *p_reports);

    /** Runs the report of a Reports menu entry: in the Reports tab, or, as
     *  General/Reports/ShowSeparate asks, in a window of its own, after the object it is
     *  about was chosen (cancelling the choice runs nothing). */
    void showReport(const QString &p_path);
    /** The period closing dialog; once it closed a period, the amounts are computed again,
     *  every page reloads and Close Current Period stays off until a campaign is opened. */
    void closeCurrentPeriod();
    /** The properties dialog; accepted, every page reloads. The web interface's page and
     *  its entry follow the campaign's state, whatever the dialog's result. */
    void campaignProperties();
    /** Asks which type of objects to process, then opens the batch processing for it. */
    void showBatchProcessing();

private:
    CentralView *view() const;
    Launcher::Outcome launch(const char *p_id, LaunchArgs *p_args = nullptr);
    void connectPageEntries();
    void handleBusy(const char *p_name, const char *p_id);

    MainWindow *m_window;
    Commands *m_commands;
    Launcher *m_launcher;
    ReportsMenu *m_reports;
};
