/*
 * Builds a menu tree that mirrors a folder of report files. reload() clears the menu and lets
 * fill() walk the folder recursively; each readable report gets an action and a record in m_infos
 * under its absolute path. That same path is what the action emits when chosen, and what infos()
 * expects.
 */
#include "shell/reportsmenu.h"

#include "foundation/installpaths.h"
#include "foundation/reporttitle.h"
#include "reports/report.h"
#include "reports/reporttrad.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPixmap>

ReportsMenu::ReportsMenu(QMenu *p_menu, const QString &p_folder, QObject *p_parent)
    : QObject(p_parent), m_menu(p_menu), m_folder(p_folder)
{
}

void ReportsMenu::reload()
{
    m_menu->clear();
    fill(m_menu, QDir(m_folder));
    if (KELVOR::ReportTrad *trad = KELVOR::ReportTrad::getInstance())
        trad->sync();
}

KELVOR::ReportInfos ReportsMenu::infos(const QString &p_path) const
{
    return m_infos.value(p_path);
}

void ReportsMenu::fill(QMenu *p_menu, const QDir &p_folder)
{
    // May be null, in which case folder names are shown untranslated.
    KELVOR::ReportTrad *trad = KELVOR::ReportTrad::getInstance();
    const QFileInfoList entries =
        p_folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            const QString title = trad ? trad->translate(entry.fileName()) : entry.fileName();
            QMenu *subMenu = p_menu->addMenu(InstallPaths::icon(QStringLiteral("folder.png")), title);
            // The sub-menu is added before its folder is read, so a folder without readable
            // reports still appears, as an empty sub-menu.
            fill(subMenu, QDir(entry.absoluteFilePath()));
            continue;
        }
        const QString path = entry.absoluteFilePath();
        bool ok = false;
        const KELVOR::ReportInfos infos = KELVOR::Report::getReportInformations(path, InstallPaths::iconsFolder(), ok);
        if (!ok)
            continue;
        QAction *action = p_menu->addAction(QIcon(QPixmap::fromImage(infos.icon)), ReportTitle::of(infos));
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { Q_EMIT reportChosen(path); });
        // A rebuild replaces the record of a path it meets again, and a report whose file has gone
        // keeps its last one.
        m_infos.insert(path, infos);
    }
}
