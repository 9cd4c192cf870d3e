#pragma once
#include "setup/plugindescription.h"

#include <QList>
#include <QWidget>

class frmReportInstaller;
class QListWidget;
class QPushButton;

/** The "Plugins" page of the options: the plug-ins described in the data folder's
 *  "Plugins" folder, what one is, and deleting one (its files, then its description). A
 *  deleted report plug-in has the reports page read its tree again. Installing from an
 *  archive is offered and always refused. */
class frmPlugins : public QWidget
{
    Q_OBJECT

public:
    /** p_reports: the reports page (not owned); p_dataFolder as the reports page's. */
    frmPlugins(frmReportInstaller *p_reports, QWidget *p_parent = nullptr, const QString &p_dataFolder = QString());

    /** Lists the valid descriptions of the plug-in folder again, by file name. */
    void reloadPlugins();

public Q_SLOTS:
    void installNew();
    void aboutPlugin();
    void deletePlugin();

private:
    void createUI();
    void inform(const QString &p_title, const QString &p_text);

    frmReportInstaller *m_reports;
    QString m_dataFolder;
    QListWidget *m_list = nullptr;
    QPushButton *m_install = nullptr;
    QPushButton *m_about = nullptr;
    QPushButton *m_delete = nullptr;
    /** Entry i of the list describes plug-in i. */
    QList<PluginDescription> m_plugins;
};
