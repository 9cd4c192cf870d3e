#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

class PortField;
class QLineEdit;
class QListWidget;
class QPushButton;

/** Asks which campaign of a campaign server to open: the server's host (and port), its
 *  list of campaigns fetched on "Reload", and the login that opens the chosen one (empty
 *  for a campaign without users). The server's certificate must be vouched for by the
 *  system, or be one the user chose to trust by its fingerprint (asked once, then kept).
 *  The caller opens the campaign from the getters once the dialog was accepted. */
class frmOpenNetwork : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    static constexpr int DefaultPort = 11896;

    explicit frmOpenNetwork(QWidget *p_parent = nullptr);

    QString getHostname() const;
    unsigned int getPort() const;
    /** The chosen entry's text; empty when none. */
    QString getCampaignName() const;
    QString getLogin() const;
    QString getPassword() const;
    /** "host", "port", "campaign", "login", "password". */
    QVariantMap answer() const override;

public Q_SLOTS:
    /** Refuses an empty host name or no chosen campaign. */
    void accept() override;
    /** Lists the server's campaigns in place of what the list held, the chosen one kept
     *  chosen; a failure is shown and keeps the list. */
    void reloadCampaigns();

private:
    void createUI();
    /** Refuses an empty host name (message, focus); true when there is one. */
    bool hasHostname();
    /** Asks whether to trust the certificate of that digest; stores it when the user does. */
    bool userTrusts(const QByteArray &p_digest);

    QLineEdit *m_hostname = nullptr;
    PortField *m_port = nullptr;
    QListWidget *m_campaigns = nullptr;
    QPushButton *m_reload = nullptr;
    QLineEdit *m_login = nullptr;
    QLineEdit *m_password = nullptr;
};
