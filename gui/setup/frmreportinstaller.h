#pragma once
#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QDir;

/** The "Reports" page of the options: the report files installed under the data folder's
 *  "Reports" folder as a tree (folders first, files that are no readable report left out),
 *  what a file or folder is, deleting a report file, and the report tools. It installs
 *  nothing: every file offered is refused. Reading a report's information never runs its
 *  code. The page works on the data folder only, never on a campaign. */
class frmReportInstaller : public QWidget
{
    Q_OBJECT

public:
    /** p_dataFolder: the data folder whose "Reports" folder is shown (the program's share
     *  folder unless a test names another). */
    explicit frmReportInstaller(QWidget *p_parent = nullptr, const QString &p_dataFolder = QString());

    /** Fills the tree again and says so with reloadMenus(). */
    void reloadReports();
    QString reportsFolder() const;

Q_SIGNALS:
    /** The installed reports changed: the Reports menu is to be built again. */
    void reloadMenus();

public Q_SLOTS:
    void installNew();
    void aboutReport();
    void deleteReport();
    void showTraductor();
    void showCreator();

protected:
    void showEvent(QShowEvent *p_event) override;

private:
    void createUI();
    void fillTree();
    void addFolder(QTreeWidgetItem *p_item, const QDir &p_folder);
    /** The full path kept with the current item; empty for none or the root. */
    QString currentPath() const;
    void runTool(const char *p_id);

    QString m_dataFolder;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_install = nullptr;
    QPushButton *m_about = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_traductor = nullptr;
    QPushButton *m_themeEditor = nullptr;
};
