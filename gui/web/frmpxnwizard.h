#pragma once
#include "storage/ftpclient.h"

#include <QMessageBox>
#include <QWizard>

class FtpCommandWatch;
class RemoteFolderMaker;
class QProgressDialog;

namespace KELVOR {
class Campaign;
class WebInterface;
} // namespace KELVOR

/** Sets up the campaign's web site: gathers the FTP access, the site's address, the
 *  database host the site uses, its style and front-page text; Finish switches the web
 *  interface on, stores the settings (again, without duplicates, on a second Finish),
 *  connects to the FTP server, looks for the site's folder there (offering to create it,
 *  with the folders above it, when it is missing) and uploads the site with its database
 *  constants. It ends Accepted only after a complete upload; any failure is shown and the
 *  wizard stays open. Run again, it starts from the settings the last setup stored. Only a
 *  campaign stored in a MySQL database can have a web site. */
class frmPXNWizard : public QWizard
{
    Q_OBJECT

public:
    frmPXNWizard(KELVOR::Campaign *p_campaign, QWidget *p_parent);

public Q_SLOTS:
    void accept() override;
    void ftpCommandFinished(KELVOR::FtpClient::Command p_command, bool p_error);

private:
    /** Fills the pages with the settings a setup of the campaign stored before, if any. */
    void startFromStoredSettings();
    /** After the login: whether the site's folder is on the server. */
    void checkFolder();
    /** It is not: says so, and makes it when the user agrees, then uploads. */
    void offerToMakeFolder(const QString &p_reason);
    void startUpload();
    /** Why the upload stopped at that command: the file or folder, the server, and what
     *  the server said. */
    QString uploadFailure(KELVOR::FtpClient::Command p_command) const;
    void uploadDone(bool p_runFailed);
    void cancelUpload();
    /** Refuses a campaign that cannot have a web site, or a field holding a control
     *  character; true when all is well. */
    bool checkInput();
    void tell(QMessageBox::Icon p_icon, const QString &p_title, const QString &p_text);

    KELVOR::Campaign *m_campaign;
    KELVOR::WebInterface *m_web = nullptr;
    FtpCommandWatch *m_ftp = nullptr;
    bool m_uploading = false;
    bool m_checkingFolder = false;
    RemoteFolderMaker *m_folderMaker = nullptr;
    QProgressDialog *m_progress;
};
