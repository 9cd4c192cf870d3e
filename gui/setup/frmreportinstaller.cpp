/*
 * Shows the data folder's "Reports" folder as a tree and works on the item selected in it.
 * fillTree() adds the root and addFolder() descends from there, storing each entry's full path
 * under Qt::StatusTipRole; currentPath() reads it back for aboutReport() and deleteReport(). After
 * a deletion reloadReports() builds the tree anew and emits reloadMenus(), so that listeners can
 * follow. The two tool buttons go through runTool() to the launcher found from this page.
 */
#include "setup/frmreportinstaller.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/prompt.h"
#include "foundation/reporttitle.h"
#include "setup/plainmessage.h"
#include "setup/valueediting.h"

#include "reports/report.h"
#include "reports/reporttrad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

// The tree widget has to exist before fillTree() runs. This first fill emits no reloadMenus(), as
// nothing has changed yet.
frmReportInstaller::frmReportInstaller(QWidget *p_parent, const QString &p_dataFolder)
    : QWidget(p_parent), m_dataFolder(p_dataFolder.isEmpty() ? InstallPaths::shareFolder() : p_dataFolder)
{
    createUI();
    fillTree();
}

// The result ends in a slash: a data folder "/data" gives "/data/Reports/".
QString frmReportInstaller::reportsFolder() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("Reports")) + QLatin1Char('/');
}

void frmReportInstaller::createUI()
{
    setObjectName(QStringLiteral("frmReportInstaller"));
    FormBuilder form(this);
    m_tree = form.add(new QTreeWidget, "m_tree", 1);
    m_tree->setColumnCount(1);
    m_tree->header()->hide();
    m_install = form.button(tr("&Install New Reports"), QStringLiteral("list-add.png"), "m_install");
    m_about = form.button(tr("&About Report"), QStringLiteral("about.png"), "m_about");
    m_delete = form.button(tr("&Delete Report"), QStringLiteral("bad48.png"), "m_delete");
    form.below([this](FormBuilder &p_row) {
        m_traductor = p_row.button(tr("&Report Traductor"), QStringLiteral("location.png"), "m_traductor");
        m_themeEditor = p_row.button(tr("&Report Theme Editor"), QStringLiteral("reporttheme48.png"), "m_themeEditor");
    });

    connect(m_install, &QPushButton::clicked, this, &frmReportInstaller::installNew);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &frmReportInstaller::aboutReport);
    connect(m_about, &QPushButton::clicked, this, &frmReportInstaller::aboutReport);
    connect(m_delete, &QPushButton::clicked, this, &frmReportInstaller::deleteReport);
    connect(m_traductor, &QPushButton::clicked, this, &frmReportInstaller::showTraductor);
    connect(m_themeEditor, &QPushButton::clicked, this, &frmReportInstaller::showCreator);
}

// The two buttons are set at each showing rather than once in the constructor, so they follow what
// canEditValue() answers for the page where it then sits.
void frmReportInstaller::showEvent(QShowEvent *p_event)
{
    // The tools are windows of the reporting area: offered where the program has them.
    m_traductor->setEnabled(canEditValue(this, LaunchId::ReportTranslations));
    m_themeEditor->setEnabled(canEditValue(this, LaunchId::ReportThemeEditor));
    QWidget::showEvent(p_event);
}

void frmReportInstaller::fillTree()
{
    m_tree->clear();
    // The root gets no stored path, which is how currentPath() comes to return an empty string for
    // it and why About and Delete ignore it.
    auto *root = new QTreeWidgetItem(m_tree, {tr("Reports")});
    root->setIcon(0, InstallPaths::icon(QStringLiteral("folder.png")));
    addFolder(root, QDir(reportsFolder()));
    // Has to follow the filling, because it expands the items that exist at that moment.
    m_tree->expandAll();
}

// Calls itself for each subfolder, with the new folder item as the parent, so the tree mirrors the
// disk. A folder that is missing or empty simply adds no children.
void frmReportInstaller::addFolder(QTreeWidgetItem *p_item, const QDir &p_folder)
{
    KELVOR::ReportTrad *translations = KELVOR::ReportTrad::getInstance();
    const QFileInfoList entries =
        p_folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // A link to a folder above would never end.
            if (entry.isSymLink())
                continue;
            // Without a translation object the folder's own name is shown.
            const QString name = translations ? translations->translate(entry.fileName()) : entry.fileName();
            auto *folder = new QTreeWidgetItem(p_item, {name});
            folder->setIcon(0, InstallPaths::icon(QStringLiteral("folder.png")));
            // The text shown may be translated, so it cannot lead back to the folder; the absolute
            // path is kept beside it for currentPath().
            folder->setData(0, Qt::StatusTipRole, entry.absoluteFilePath());
            // The folder item is already in the tree by now, so a folder without a readable report
            // still appears, only with nothing under it.
            addFolder(folder, QDir(entry.absoluteFilePath()));
            continue;
        }
        bool ok = false;
        const KELVOR::ReportInfos infos =
            KELVOR::Report::getReportInformations(entry.absoluteFilePath(), InstallPaths::iconsFolder(), ok);
        if (!ok)
            continue;
        // Named as the Reports menu names it: the two series' reports of one name apart.
        auto *report = new QTreeWidgetItem(p_item, {ReportTitle::of(infos)});
        report->setIcon(0, QIcon(QPixmap::fromImage(infos.icon)));
        report->setData(0, Qt::StatusTipRole, entry.absoluteFilePath());
    }
}

// The signal goes out after the tree is complete, so a slot called directly finds the new state.
// The plug-ins page calls this too, after deleting a report plug-in.
void frmReportInstaller::reloadReports()
{
    fillTree();
    Q_EMIT reloadMenus();
}

QString frmReportInstaller::currentPath() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    return item ? item->data(0, Qt::StatusTipRole).toString() : QString();
}

void frmReportInstaller::installNew()
{
    const QString file = Prompt::current().openFileName(
        this, tr("Install New Report"), QDir::homePath(),
        tr("KELVOR Report File") + QStringLiteral(" (*.xml)") + QStringLiteral(";;") + tr("All files")
            + QStringLiteral(" (*.*)"));
    if (file.isEmpty())
        return;
    Prompt::ask(this, QMessageBox::Information, tr("Install New Report"),
                tr("Error : The file you selected is not a valid report file."), QMessageBox::Ok);
}

// Decides by what the path is on disk now, not by what the tree showed. A report's details are
// read again from its file; a folder gets its real name, not the translated one; the root, no
// selection, or an entry that has vanished since the fill shows nothing.
void frmReportInstaller::aboutReport()
{
    const QString path = currentPath();
    const QFileInfo info(path);
    QString text;
    if (!path.isEmpty() && info.isFile()) {
        bool ok = false;
        const KELVOR::ReportInfos infos = KELVOR::Report::getReportInformations(path, InstallPaths::iconsFolder(), ok);
        for (const QString &line :
             {tr("Name :\t%1").arg(infos.name), tr("Type :\t%1").arg(infos.multiple ? tr("Multiple") : tr("Single")),
              tr("Version :\t%1").arg(infos.version), tr("Author :\t%1").arg(infos.author),
              tr("Description :\t%1").arg(infos.description)})
            text += line + QLatin1Char('\n');
    } else if (!path.isEmpty() && info.isDir()) {
        text = tr("Name : %1").arg(info.fileName()) + QLatin1Char('\n') + tr("Type : %1").arg(tr("Folder"));
    } else {
        return;
    }
    Prompt::ask(this, QMessageBox::Information, tr("About Report"), plainMessage(text), QMessageBox::Ok);
}

void frmReportInstaller::deleteReport()
{
    const QString path = currentPath();
    // Only files can be deleted here: a folder, the root or an empty selection ends the method
    // before the question is asked.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (Prompt::ask(this, QMessageBox::Question, tr("Delete Report"),
                    tr("Are you sure you want to DELETE this report ? Note that this action cannot be undone."),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // When the removal fails, the tree and the menus are left as they were, since no reload
    // follows.
    if (!QFile::remove(path)) {
        Prompt::ask(this, QMessageBox::Information, tr("Delete Report"), tr("Error : unable to delete the report,"),
                    QMessageBox::Ok);
        return;
    }
    // Rebuilding destroys the items, the current one included; the path used above was a copied
    // string, so nothing here still points into the old tree.
    reloadReports();
}

void frmReportInstaller::runTool(const char *p_id)
{
    // With no launcher to be found from this page the call does nothing.
    if (Launcher *launcher = Launcher::of(this))
        launcher->launch(QString::fromLatin1(p_id), nullptr, this);
}

void frmReportInstaller::showTraductor()
{
    runTool(LaunchId::ReportTranslations);
}

void frmReportInstaller::showCreator()
{
    runTool(LaunchId::ReportThemeEditor);
}
