#pragma once
#include "storage/ftpclient.h"

#include <QHash>
#include <QWidget>

class FtpConnexionRequired;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class RemoteFileEditor;
class frmManagePXN;

namespace KELVOR {
class Campaign;
}

/** The "Advanced" tab of the web interface's page: a small file manager on the FTP server
 *  of the site. It lists one folder, enters folders and goes up, uploads a local file,
 *  makes a folder, deletes a file or folder, and opens a file in the editor beside the
 *  list. It only queues commands; the page hands it their results. Until the client has
 *  logged in, the connection-required panel stands in its place. */
class AdvancedTab : public QWidget
{
    Q_OBJECT

public:
    AdvancedTab(frmManagePXN *p_page, KELVOR::Campaign *p_campaign);

    /** Builds the file manager, once. */
    void createUI();
    /** Lists that folder of the server (the site's folder after a login). */
    void openFolder(const QString &p_path);
    /** The end of a change of folder: the new one is current, or, when the server refused
     *  it, the refusal is shown and the folder before is listed again. */
    void cdFinished(bool p_ok);
    void downloadFinished(bool p_ok);
    /** The server's folder as the list shows it. */
    QString currentPath() const { return m_currentPath; }

public Q_SLOTS:
    void addToList(const KELVOR::FtpClient::Entry &p_entry);
    void downloadFichier();
    void updateView();
    void processItem(QTreeWidgetItem *p_item, int p_column);
    void cdToParent();
    void supprimer();
    void nouveauDossier();
    void nouveauFichier();

private:
    void queueCd(const QString &p_path);
    void clearList();
    KELVOR::FtpClient *client() const;

    frmManagePXN *m_page;
    KELVOR::Campaign *m_campaign;
    QVBoxLayout *m_layout;
    FtpConnexionRequired *m_panel = nullptr;
    bool m_built = false;
    QString m_currentPath;
    QHash<QString, bool> m_folders;

    QPushButton *m_btnReconnect = nullptr;
    QPushButton *m_btnUpload = nullptr;
    QPushButton *m_btnNewFolder = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnUp = nullptr;
    QTreeWidget *m_fileTree = nullptr;
    RemoteFileEditor *m_fileEditor = nullptr;
    QSplitter *m_splitter = nullptr;
};
