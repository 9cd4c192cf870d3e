/*
 * Collects what is needed to open a campaign on a server: host, port, campaign and login. The
 * campaign list is filled by reloadCampaigns, which needs a host name and may ask the user to
 * trust the server's certificate and then repeat the request. The dialog accepts only with a host
 * name and a current entry in that list, so a reload has to succeed before OK can.
 */
#include "setup/frmopennetwork.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "setup/plainmessage.h"
#include "setup/portfield.h"
#include "setup/trustedservers.h"

#include "network/networkcampaignclient.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmOpenNetwork::frmOpenNetwork(QWidget *p_parent) : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent)
{
    createUI();
    m_hostname->setFocus();
}

void frmOpenNetwork::createUI()
{
    setObjectName(QStringLiteral("frmOpenNetwork"));
    setHeaderText(tr("Open Network Campaign"));
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("network.png")));
    setWindowTitle(headerText());

    FormBuilder form(centralWidget());
    m_hostname = form.field<QLineEdit>(tr("&Hostname :"), "m_hostname");

    m_port = form.row(tr("&Port :"), new PortField(DefaultPort), "m_portField");

    auto *campaignColumn = new QWidget;
    auto *column = new QVBoxLayout(campaignColumn);
    column->setContentsMargins(0, 0, 0, 0);
    m_campaigns = new QListWidget;
    m_campaigns->setObjectName(QStringLiteral("m_campaigns"));
    // The list stays disabled until the first reload with a host name. That reload enables it
    // before the request is sent, so it is enabled even when the request fails.
    m_campaigns->setEnabled(false);
    m_reload = new QPushButton(InstallPaths::icon(QStringLiteral("view-refresh.png")), tr("&Reload"));
    m_reload->setObjectName(QStringLiteral("m_reload"));
    auto *reloadRow = new QHBoxLayout;
    reloadRow->addStretch(5);
    reloadRow->addWidget(m_reload);
    column->addWidget(m_campaigns);
    column->addLayout(reloadRow);
    // A plain QWidget does not take the focus itself, so focus given to the column is passed on to
    // the list.
    campaignColumn->setFocusProxy(m_campaigns);
    form.row(tr("C&ampaign :"), campaignColumn, "m_campaignColumn");

    m_login = form.field<QLineEdit>(tr("&Login :"), "m_login");
    m_login->setToolTip(tr("Leave empty for a campaign without users"));
    m_password = form.field<QLineEdit>(tr("Pass&word :"), "m_password");
    m_password->setEchoMode(QLineEdit::Password);


    connect(this, &KELVORDialog::btnCancelClicked, this, &frmOpenNetwork::reject);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmOpenNetwork::accept);
    connect(m_reload, &QPushButton::clicked, this, &frmOpenNetwork::reloadCampaigns);
}

QString frmOpenNetwork::getHostname() const
{
    return m_hostname->text();
}

unsigned int frmOpenNetwork::getPort() const
{
    return unsigned(m_port->value());
}

QString frmOpenNetwork::getCampaignName() const
{
    const QListWidgetItem *item = m_campaigns->currentItem();
    return item ? item->text() : QString();
}

QString frmOpenNetwork::getLogin() const
{
    return m_login->text();
}

QString frmOpenNetwork::getPassword() const
{
    return m_password->text();
}

QVariantMap frmOpenNetwork::answer() const
{
    // The values are read from the widgets at the time of the call, whether or not the dialog was
    // accepted.
    return {{QStringLiteral("host"), getHostname()},
            {QStringLiteral("port"), getPort()},
            {QStringLiteral("campaign"), getCampaignName()},
            {QStringLiteral("login"), getLogin()},
            {QStringLiteral("password"), getPassword()}};
}

bool frmOpenNetwork::hasHostname()
{
    if (!m_hostname->text().isEmpty())
        return true;
    Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("Please enter the campaign server hostname."),
                QMessageBox::Ok);
    // The focus is set after the message has closed, so the user can type the missing name at
    // once.
    m_hostname->setFocus();
    return false;
}

bool frmOpenNetwork::userTrusts(const QByteArray &p_digest)
{
    // No is the default button, so pressing Enter does not grant trust. Host and fingerprint are
    // filled in by one arg call, so a "%2" typed in the host name is not replaced by the
    // fingerprint.
    const QMessageBox::StandardButton answer = Prompt::ask(
        this, QMessageBox::Warning, tr("Server Certificate"),
        plainMessage(tr("Nothing on this computer vouches for the certificate of the server %1.\n\nSHA-256 fingerprint:\n%2"
                 "\n\nTrust it only when it is the fingerprint the server's administrator gave you. Do you trust "
                 "this certificate?")
                  .arg(m_hostname->text(), TrustedServers::fingerprintText(p_digest))),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // The digest is stored before true is returned, because the caller's next pass applies the
    // trusted servers again before it repeats the request.
    TrustedServers::trust(p_digest);
    return true;
}

void frmOpenNetwork::reloadCampaigns()
{
    if (!hasHostname())
        return;
    m_campaigns->setEnabled(true);
    bool ok = false;
    QString error;
    QByteArray unvouched;
    QStringList names;
    // The loop repeats only after the user has just trusted a certificate. For example, the first
    // request fails with digest D, the user answers Yes, and the second runs. If D is refused
    // again, isTrusted(D) holds and the loop ends; a different digest would be asked about in its
    // turn.
    for (bool retry = true; retry;) {
        retry = false;
        // Applied inside the loop so that the repeated request runs with the certificate just
        // trusted.
        TrustedServers::apply();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        names = KELVOR::NetworkCampaignClient::getServerCampaignList(m_hostname->text(), getPort(), ok, error,
                                                                     &unvouched);
        QApplication::restoreOverrideCursor();
        // A certificate trusted now is tried once more; a trusted one refused again is not asked about.
        if (!ok && !unvouched.isEmpty() && !TrustedServers::isTrusted(unvouched))
            retry = userTrusts(unvouched);
    }
    // The list shows the server's campaigns as they are now, the chosen one still chosen;
    // a failed request leaves it as it was.
    if (ok) {
        // The chosen name is read before clear, which deletes the item holding it. If "Spring" was
        // chosen and the server now sends "Autumn" and "Spring", it is chosen again in its new
        // row; if it is gone, nothing is chosen here.
        const QString chosen = getCampaignName();
        m_campaigns->clear();
        m_campaigns->addItems(names);
        const QList<QListWidgetItem *> same = m_campaigns->findItems(chosen, Qt::MatchExactly);
        // The test for an empty name keeps "nothing chosen" from matching an entry without text.
        if (!chosen.isEmpty() && !same.isEmpty())
            m_campaigns->setCurrentItem(same.constFirst());
    }
    // Declining a certificate ends here too, with the error of the last request.
    if (!ok)
        Prompt::ask(this, QMessageBox::Information, tr("Get Campaign List"),
                    plainMessage(tr("An error has occured when fetching the campaign list from the server :\n%1").arg(error)),
                    QMessageBox::Ok);
}

// Login and password are not checked, since a campaign without users is opened with an empty
// login.
void frmOpenNetwork::accept()
{
    if (!hasHostname())
        return;
    if (!m_campaigns->currentItem()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("You need to select a campaign to open."),
                    QMessageBox::Ok);
        m_campaigns->setFocus();
        return;
    }
    KELVORDialog::accept();
}
