/*
 * Shows the valid plug-in descriptions of the data folder's "Plugins" folder and acts on the
 * selected one. reloadPlugins() fills the list widget and m_plugins in step, so the current row is
 * an index into both, and aboutPlugin() and deletePlugin() rely on that. A deletion asks first,
 * then checks where the files lie, removes them, has the reports page reload if a report went, and
 * reads the folder again.
 */
#include "setup/frmplugins.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "setup/frmreportinstaller.h"
#include "setup/plainmessage.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

// createUI() has to run first, since reloadPlugins() fills the list it makes. An empty folder name
// stands for the program's share folder.
frmPlugins::frmPlugins(frmReportInstaller *p_reports, QWidget *p_parent, const QString &p_dataFolder)
    : QWidget(p_parent), m_reports(p_reports),
      m_dataFolder(p_dataFolder.isEmpty() ? InstallPaths::shareFolder() : p_dataFolder)
{
    createUI();
    reloadPlugins();
}

void frmPlugins::createUI()
{
    setObjectName(QStringLiteral("frmPlugins"));
    FormBuilder form(this);
    m_list = form.add(new QListWidget, "m_list", 1);
    m_install = form.button(tr("&Install New Plugins"), QStringLiteral("list-add.png"), "m_install");
    m_about = form.button(tr("&About Plugin"), QStringLiteral("about.png"), "m_about");
    m_delete = form.button(tr("&Delete Plugin"), QStringLiteral("bad48.png"), "m_delete");
    connect(m_install, &QPushButton::clicked, this, &frmPlugins::installNew);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frmPlugins::aboutPlugin);
    connect(m_about, &QPushButton::clicked, this, &frmPlugins::aboutPlugin);
    connect(m_delete, &QPushButton::clicked, this, &frmPlugins::deletePlugin);
}

void frmPlugins::reloadPlugins()
{
    m_list->clear();
    m_plugins.clear();
    const QDir folder(QDir(m_dataFolder).filePath(QStringLiteral("Plugins")));
    const QIcon icon = InstallPaths::icon(QStringLiteral("plugin.png"));
    // Takes the files directly in the folder, not those in subfolders. A missing folder has no
    // entries and leaves the list empty.
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const PluginDescription plugin(file.absoluteFilePath());
        // Skipped before either container grows, so rows stay matched: with a valid, b invalid and
        // c valid, c is row 1 in the widget and in m_plugins.
        if (!plugin.isValid())
            continue;
        m_plugins.append(plugin);
        new QListWidgetItem(icon, plugin.getName(), m_list);
    }
}

void frmPlugins::inform(const QString &p_title, const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Information, p_title, plainMessage(p_text), QMessageBox::Ok);
}

void frmPlugins::installNew()
{
    const QString archive = Prompt::current().openFileName(
        this, tr("Install New Plugin"), QDir::homePath(),
        tr("KELVOR Plugin") + QStringLiteral(" (*.zip)") + QStringLiteral(";;") + tr("All files") + QStringLiteral(" (*.*)"));
    if (archive.isEmpty())
        return;
    // Starts as false, so installation counts as failed unless the call sets it.
    bool installed = false;
    PluginDescription::installFromArchive(archive, &installed);
    if (!installed)
        inform(tr("Install New Plugin"), tr("An error has occured while installing the plugin."));
}

void frmPlugins::aboutPlugin()
{
    // The row is -1 when nothing is current, which an empty list also gives; the range check then
    // ends the method without a message.
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_plugins.size())
        return;
    const PluginDescription &plugin = m_plugins.at(row);
    QString text;
    for (const QString &line : {tr("Name :\t%1").arg(plugin.getName()),
                                tr("Type :\t%1").arg(PluginDescription::typeToText(plugin.getType())),
                                tr("Version :\t%1").arg(plugin.getVersion()), tr("Author :\t%1").arg(plugin.getAuthor()),
                                tr("Description :\t%1").arg(plugin.getDescription()),
                                tr("Num. of files :\t%1").arg(plugin.getNumberOfFiles())})
        text += line + QLatin1Char('\n');
    inform(tr("About Plugin"), text);
}

void frmPlugins::deletePlugin()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_plugins.size())
        return;
    // A copy rather than a reference, so the description stays the same through the question and
    // the removal, whatever happens to m_plugins meanwhile.
    PluginDescription plugin = m_plugins.at(row);
    QString files;
    // Puts each file on its own line for the question: path "Reports" and name "a.xml" become
    // "Reports/a.xml".
    for (const PluginFile &file : plugin.getFiles())
        files += QLatin1Char('\n') + file.path + QLatin1Char('/') + file.name;
    if (Prompt::ask(this, QMessageBox::Question, tr("Delete Plugin"),
                    plainMessage(tr("Are you sure you want to DELETE this plugin ? Note that this action cannot be undone.\n\n"
                       "Files that will be deleted : %1")
                        .arg(files)),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Asked before anything is removed, so a single refused path stops the whole deletion instead
    // of leaving half a plug-in behind.
    const QStringList refused = plugin.refusedFiles(m_dataFolder);
    if (!refused.isEmpty()) {
        qCWarning(lcSetup) << "a plug-in names files outside the data folder; nothing of it was removed";
        inform(tr("Delete Plugin"), tr("Error : unable to delete the plugin, these files are outside the program's "
                                       "data folder :\n%1")
                                        .arg(refused.join(QLatin1Char('\n'))));
    } else if (!plugin.removeFiles(m_dataFolder)) {
        inform(tr("Delete Plugin"), tr("Error : unable to delete the report,"));
    } else if (plugin.getType() == PluginType::Report && m_reports) {
        // The reports page may be showing a file that has just gone; its reload also emits
        // reloadMenus(). Without a reports page this step is skipped.
        m_reports->reloadReports();
    }
    // Reached after success, refusal and failure alike, so the list again matches what the folder
    // holds. Only answering the question with something other than Yes returns earlier.
    reloadPlugins();
}
