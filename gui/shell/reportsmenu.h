#pragma once
#include "reports/reportinfos.h"

#include <QHash>
#include <QObject>
#include <QString>

class QDir;
class QMenu;

/** The Reports menu, built from a folder of report files: a sub-menu per folder (folders
 *  first, titled through the report-string translation), an entry per report with its
 *  icon and name. A file that is no readable report is left out; a missing folder gives an
 *  empty menu. Each entry carries its file's absolute path as its data and, chosen, is
 *  announced by `reportChosen`. */
class ReportsMenu : public QObject
{
    Q_OBJECT

public:
    /** Builds nothing yet; the menu is the window's and outlives this. */
    ReportsMenu(QMenu *p_menu, const QString &p_folder, QObject *p_parent = nullptr);

    /** Empties the menu and builds it from the folder again; the report-string table is
     *  written afterwards, so that new folder names join its file for translating. */
    void reload();
    /** What the report says of itself, as read by the last build that met it; an empty
     *  record (about no object) for a file never met. */
    KELVOR::ReportInfos infos(const QString &p_path) const;

Q_SIGNALS:
    void reportChosen(const QString &p_path);

private:
    void fill(QMenu *p_menu, const QDir &p_folder);

    QMenu *m_menu;
    QString m_folder;
    /** Grows with every build and is never emptied: a window may still name a report. */
    QHash<QString, KELVOR::ReportInfos> m_infos;
};
