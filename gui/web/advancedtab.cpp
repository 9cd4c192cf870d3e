/*
 * Turns clicks and row activations into commands queued on the page's FTP client, and fills a tree
 * from the entries that come back one by one. Changing folder is a round trip: the list is
 * emptied, a cd and a listing are queued, addToList adds a row per entry, and cdFinished brings
 * the path and the parent button up to date. The tree and m_folders, which holds each name's
 * folder flag, together decide whether a row is entered, edited or deleted, and how. The widgets
 * exist only after createUI, so the entry points that can run earlier test m_built first.
 */
#include "web/advancedtab.h"

#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "web/frmmanagepxn.h"
#include "web/ftpcommandwatch.h"
#include "web/ftpconnexionrequired.h"
#include "web/ftpmessages.h"
#include "web/iconbutton.h"
#include "web/remotefileeditor.h"
#include "web/webtabheader.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using KELVOR::FtpClient;

// Listing entries are connected before the file manager exists, so addToList has to ignore those
// that arrive while only the panel is shown. The panel is made only when the client is not yet
// logged in; otherwise createUI runs at once and m_panel stays null.
AdvancedTab::AdvancedTab(frmManagePXN *p_page, KELVOR::Campaign *p_campaign)
    : m_page(p_page), m_campaign(p_campaign), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("advancedTab"));
    connect(m_page->ftp(), &FtpCommandWatch::listInfo, this, &AdvancedTab::addToList);
    if (m_page->ftp()->isLoggedIn()) {
        createUI();
        return;
    }
    m_panel = new FtpConnexionRequired(m_page);
    m_layout->addWidget(m_panel);
}

FtpClient *AdvancedTab::client() const
{
    return m_page->ftp()->client();
}

void AdvancedTab::createUI()
{
    // A repeated call keeps the present widgets, with their rows and connections, instead of
    // adding a second set to the layout.
    if (m_built)
        return;
    m_built = true;
    // Deleting the panel also takes it out of the layout. The pointer is null when the tab was
    // built straight from the constructor, and deleting null does nothing.
    delete m_panel;
    m_panel = nullptr;

    auto *header = new WebTabHeader(QStringLiteral("modify70.png"), tr("Advanced"));
    m_btnReconnect = new QPushButton(InstallPaths::icon(QStringLiteral("view-refresh.png")), tr("Reconnect FTP"));
    m_btnReconnect->setObjectName(QStringLiteral("btnReconnect"));
    header->row()->addWidget(m_btnReconnect);
    m_btnUpload = iconButton(QStringLiteral("document-new.png"), "btnUpload", tr("Upload File"));
    m_btnNewFolder = iconButton(QStringLiteral("folder-new.png"), "btnNewFolder", tr("New Folder"));
    m_btnDelete = iconButton(QStringLiteral("bad48.png"), "btnDelete", tr("Delete File or Folder"));
    m_btnUp = iconButton(QStringLiteral("go-up.png"), "btnUp", tr("Parent Folder"));
    m_fileTree = new QTreeWidget;
    m_fileTree->setObjectName(QStringLiteral("fileTree"));
    m_fileTree->setHeaderLabels({tr("Name"), tr("Size"), tr("Owner"), tr("Group"), tr("Time")});
    m_fileTree->setRootIsDecorated(false);
    m_fileTree->header()->setStretchLastSection(false);
    m_fileTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Rows stay in the order in which the server's entries arrive.
    m_fileTree->setSortingEnabled(false);
    m_fileEditor = new RemoteFileEditor(m_page->ftp(), m_campaign);

    auto *listPane = new QWidget;
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_btnUpload, m_btnNewFolder, m_btnDelete})
        buttons->addWidget(button);
    buttons->addStretch(10);
    buttons->addWidget(m_btnUp);
    auto *listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(buttons);
    listLayout->addWidget(m_fileTree);
    m_splitter = new QSplitter;
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->addWidget(listPane);
    m_splitter->addWidget(m_fileEditor);
    m_splitter->setSizes({420, 480});
    m_layout->addWidget(header);
    // The stretch of 1 gives the splitter the spare height, so the header keeps its own.
    m_layout->addWidget(m_splitter, 1);

    connect(m_btnReconnect, &QPushButton::clicked, m_page, &frmManagePXN::connectDisconnectFTP);
    connect(m_btnUpload, &QPushButton::clicked, this, &AdvancedTab::nouveauFichier);
    connect(m_btnNewFolder, &QPushButton::clicked, this, &AdvancedTab::nouveauDossier);
    connect(m_btnDelete, &QPushButton::clicked, this, &AdvancedTab::supprimer);
    connect(m_btnUp, &QPushButton::clicked, this, &AdvancedTab::cdToParent);
    connect(m_fileTree, &QTreeWidget::itemActivated, this, &AdvancedTab::processItem);
    // Going up stays disabled until cdFinished knows which folder is current.
    m_btnUp->setEnabled(false);
}

// Drops rows and folder flags together, as the names of the folder being left mean nothing in the
// next one. The tree must have been built.
void AdvancedTab::clearList()
{
    m_fileTree->clear();
    m_folders.clear();
}

// The list is emptied before the commands are queued, so rows of the old folder can't be activated
// while the new one loads. The cd has to come before the listing, which would otherwise show the
// folder being left.
void AdvancedTab::queueCd(const QString &p_path)
{
    clearList();
    client()->cd(p_path);
    client()->list();
}

void AdvancedTab::openFolder(const QString &p_path)
{
    if (!m_built)
        return;
    // An empty server path is the folder the login ended in.
    queueCd(p_path.isEmpty() ? client()->currentFolder() : p_path);
}

void AdvancedTab::cdFinished(bool p_ok)
{
    if (!m_built)
        return;
    if (!p_ok) {
        Prompt::ask(this, QMessageBox::Warning, tr("FTP"),
                    tr("Unable to open the folder on the server: %1").arg(client()->errorString()), QMessageBox::Ok);
        // The refusal dropped the listing queued behind it.
        updateView();
    }
    // Read from the client after success and refusal alike, so the path follows the server and not
    // the request. With "/" or an empty path the parent button is disabled; with "/www" it is
    // enabled.
    m_currentPath = client()->currentFolder();
    m_btnUp->setEnabled(!m_currentPath.isEmpty() && m_currentPath != QLatin1String("/"));
}

void AdvancedTab::addToList(const FtpClient::Entry &p_entry)
{
    if (!m_built)
        return;
    auto *item = new QTreeWidgetItem(m_fileTree);
    item->setText(0, p_entry.name);
    item->setText(1, QString::number(p_entry.size));
    item->setText(2, p_entry.owner);
    item->setText(3, p_entry.group);
    // The C locale gives English month names whatever language the program runs in.
    item->setText(4, QLocale::c().toString(p_entry.lastModified.date(), QStringLiteral("MMM dd yyyy")));
    item->setIcon(0, InstallPaths::icon(p_entry.isDir ? QStringLiteral("folder.png") : QStringLiteral("text-plain.png")));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_folders.insert(p_entry.name, p_entry.isDir);
    // The first entry after a clear becomes the current row, so deleting and downloading have a
    // target without a click.
    if (!m_fileTree->currentItem())
        m_fileTree->setCurrentItem(item);
}

void AdvancedTab::processItem(QTreeWidgetItem *p_item, int p_column)
{
    Q_UNUSED(p_column);
    if (!p_item)
        return;
    // downloadFichier takes its file from the current row, so the activated one is made current
    // first.
    m_fileTree->setCurrentItem(p_item);
    const QString name = p_item->text(0);
    // A name without a flag counts as a file.
    if (m_folders.value(name, false)) {
        queueCd(name);
        return;
    }
    downloadFichier();
}

void AdvancedTab::downloadFichier()
{
    const QTreeWidgetItem *item = m_fileTree->currentItem();
    if (!item || item->text(0).isEmpty())
        return;
    m_fileEditor->download(item->text(0));
}

void AdvancedTab::downloadFinished(bool p_ok)
{
    // The editor is null until createUI has run.
    if (m_built)
        m_fileEditor->downloadFinished(p_ok);
}

// Lists the current folder again without a cd, so m_currentPath stays as it is.
void AdvancedTab::updateView()
{
    if (!m_built)
        return;
    // Entries listed again overwrite their flags.
    m_fileTree->clear();
    client()->list();
}

void AdvancedTab::cdToParent()
{
    queueCd(QStringLiteral(".."));
}

void AdvancedTab::supprimer()
{
    const QTreeWidgetItem *item = m_fileTree->currentItem();
    const QString name = item ? item->text(0) : QString();
    if (name.isEmpty())
        return;
    if (Prompt::ask(this, QMessageBox::Question, tr("Delete File or Folder"),
                    tr("Are you sure you want to delete permanently '%1' ?").arg(name), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Folders and files need different commands; the flag stored with the listing picks one. The
    // row stays in the tree, as nothing here removes it.
    if (m_folders.value(name, false))
        client()->rmdir(name);
    else
        client()->remove(name);
}

void AdvancedTab::nouveauDossier()
{
    const std::optional<QString> name =
        Prompt::current().text(this, tr("New Folder"), tr("Enter the name you want to give to the new folder."));
    // No name at all and an empty one both end here without a message.
    if (!name || name->isEmpty())
        return;
    const QString problem = FtpMessages::nameProblem(*name);
    if (!problem.isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, tr("New Folder"), problem, QMessageBox::Ok);
        return;
    }
    client()->mkdir(*name);
}

void AdvancedTab::nouveauFichier()
{
    const QString path = Prompt::current().openFileName(this, tr("Select file to upload"), QString(), QString());
    if (path.isEmpty())
        return;
    // Only the last part of the local path is sent: "C:/site/index.html" becomes "index.html".
    const QString remoteName = QFileInfo(path).fileName();
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Covers both failures: a file that did not open, and one that opened but failed while being
    // read, whose partial bytes must not be uploaded. An empty file passes, since the error is
    // tested and not the size.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        Prompt::ask(this, QMessageBox::Information, tr("FTP Upload"),
                    tr("Unable to open file '%1' : %2.").arg(remoteName, file.errorString()), QMessageBox::Ok);
        return;
    }
    const QString problem = FtpMessages::nameProblem(remoteName);
    if (!problem.isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, tr("FTP Upload"), problem, QMessageBox::Ok);
        return;
    }
    // The client keeps its own copy of the bytes until the transfer has ended.
    client()->put(bytes, remoteName);
}
