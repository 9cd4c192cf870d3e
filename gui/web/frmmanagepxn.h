#pragma once
#include "foundation/campaignpage.h"
#include "storage/ftpclient.h"

#include <QWidget>

class AdvancedTab;
class ContentTab;
class FtpCommandWatch;
class MessagesTab;
class PreferencesTab;
class QLabel;
class QTabWidget;

namespace KELVOR {
class Campaign;
class WebInterface;
} // namespace KELVOR

/** The page from which the campaign's web site is run: its address, the state of the FTP
 *  connection, and four tabs (browsing the site, visitors' messages, preferences, the FTP
 *  file manager). It runs the FTP login and receives every FTP result, which it reports or
 *  hands to the file manager. The campaign must have a web interface. */
class frmManagePXN : public QWidget, public CampaignPage
{
    Q_OBJECT

public:
    explicit frmManagePXN(KELVOR::Campaign *p_campaign);

    KELVOR::WebInterface *getWebInterface() const { return m_web; }
    /** The results of the web interface's FTP client, whichever client it is now. */
    FtpCommandWatch *ftp() const { return m_ftp; }

    /** Lists the visitors' messages again. */
    void reloadUI() override;

public Q_SLOTS:
    /** Asks the FTP login and connects anew (a session open before is closed first). */
    void connectDisconnectFTP();
    void ftpCommandFinished(KELVOR::FtpClient::Command p_command, bool p_error);

Q_SIGNALS:
    void pleaseReload();

private:
    void createUI();
    void warn(const QString &p_title, const QString &p_text);

    KELVOR::Campaign *m_campaign;
    KELVOR::WebInterface *m_web;
    FtpCommandWatch *m_ftp;
    QLabel *m_title = nullptr;
    QLabel *m_website = nullptr;
    QLabel *m_ftpStatus = nullptr;
    QTabWidget *m_tabs = nullptr;
    ContentTab *m_contentTab = nullptr;
    MessagesTab *m_messagesTab = nullptr;
    PreferencesTab *m_preferencesTab = nullptr;
    AdvancedTab *m_advancedTab = nullptr;
};
