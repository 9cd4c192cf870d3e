#pragma once
#include "campaign/enumerations.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTabWidget;
class Launcher;

namespace KELVOR {
class Campaign;
}

/** The main window's central widget while a user is logged into the open campaign: four
 *  tabs, Files and Operations (each an icon list beside a stack of the campaign's pages),
 *  Reports and Charts (the report and chart browsers). Every page is made once, from the
 *  launcher's page registry, and kept as long as the view; a page not part of the program
 *  yet is a placeholder with its title. Each page follows the campaign's notices of the
 *  objects it shows itself (CampaignFollower), as do the windows the launcher keeps open.
 *  The entry chosen in each list is always the one of the page its stack shows.
 *  The campaign is not owned and outlives the view. */
class CentralView : public QWidget
{
    Q_OBJECT

public:
    CentralView(KELVOR::Campaign *p_campaign, Launcher *p_launcher, QWidget *p_parent = nullptr);

    /** Where the user stands: the tab shown and the page chosen in each list. */
    struct Place
    {
        int tab = 1;
        int filesRow = 0;
        int operationsRow = 0;
    };
    Place place() const;
    /** Shows the place's tab and pages; a row without an enabled entry (the web interface
     *  page while it is off) leaves its list where it is. */
    void showPlace(const Place &p_place);

    /** Shows the web interface's page as the last Files page and enables its entry, or
     *  removes the page and greys the entry. The page is made once however often it is
     *  switched on. */
    void updatePXNPage(bool p_enabled);
    /** Places the tabs as General/TabPosition says: 0 north, 1 south, 2 west, 3 east, any
     *  other value north. */
    void applyTabPosition();

    /** Makes the Files or Operations tab current and shows the page of that row; a row
     *  without an enabled entry changes nothing. */
    void showFilesWindow(int p_row);
    void showOperationsWindow(int p_row);
    void showReports();
    void showCharts();
    /** Shows the Reports tab and opens the report file in it; the chart twin likewise. */
    void showReport(const QString &p_path);
    void showChart(const QString &p_path);

    /** The page of the id (foundation/pageids.h); null for the web interface page while it
     *  is off, and for an unknown id. */
    QWidget *page(const QString &p_id) const;
    /** Adds an object through the page's own dialog (Add Order on the Orders page...). */
    void addObject(const QString &p_pageId);
    /** Shows the page's own manager of its categories (the payment modes of the Payments page). */
    void manageCategories(const QString &p_pageId);

public Q_SLOTS:
    /** Reloads every management page once (not the web interface page nor the browsers):
     *  the page on screen at once, the others when they are shown next. */
    void reloadAllPages();
    /** Shows the stack page of the item's row, or of the previous item when there is no
     *  current one. */
    void changeFilesPage(QListWidgetItem *p_current, QListWidgetItem *p_previous);
    void changeOperationsPage(QListWidgetItem *p_current, QListWidgetItem *p_previous);

private:
    /** An entry of a page list: its page, text and icon, and the type the page adds when
     *  only some storages keep it (the second series). */
    struct ListRow
    {
        const char *page;
        const char *text;
        const char *icon;
        std::optional<KELVOR::ObjectType> keeps = std::nullopt;
    };

    static const QList<ListRow> &filesRows();
    static const QList<ListRow> &operationsRows();
    /** The rows whose objects the campaign's storage keeps: a page whose additions would
     *  be lost (the second series in a campaign file) is not offered. */
    QList<ListRow> offered(const QList<ListRow> &p_rows) const;
    /** The page of the registry, or a placeholder titled with the text. */
    QWidget *makePage(const char *p_id, const QString &p_title);
    QListWidget *makeList(const QList<ListRow> &p_rows, const char *p_name);
    QStackedWidget *makeStack(const QList<ListRow> &p_rows, const char *p_name);
    QWidget *makeTab(QListWidget *p_list, QStackedWidget *p_stack, const char *p_name);
    static void showRow(QListWidget *p_list, int p_row);

    KELVOR::Campaign *m_campaign;
    Launcher *m_launcher;
    QHBoxLayout *m_horizontalLayout;
    QTabWidget *m_tabWidget;
    QListWidget *m_filesList;
    QListWidget *m_operationsList;
    QStackedWidget *m_filesStack;
    QStackedWidget *m_operationsStack;
    QListWidgetItem *m_pxnItem = nullptr;
    QWidget *m_pxnPage = nullptr;
    QWidget *m_reportViewer;
    QWidget *m_charts;
    /** Every page by its id, the web interface page while it is shown. */
    QHash<QString, QWidget *> m_pages;
};
