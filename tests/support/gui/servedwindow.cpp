/*
 * Runs a campaign server with a relay in front of it, and drives the main window's dialog for
 * opening a campaign from a server. The first function hands both objects to the caller through
 * its out-parameters, so they run as long as the caller keeps them. The second scripts the dialog
 * before it triggers the action, then judges success by the campaign the window holds.
 */
#include "support/gui/servedwindow.h"

#include "support/gui/dialogdriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"

#include "support/campaignserver.h"
#include "support/lossyrelay.h"

#include "setup/frmopennetwork.h"
#include "setup/trustedservers.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "network/networkcampaignclient.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace KelvorTest {

QString serveBehindRelay(KELVOR::Campaign &p_campaign, const QString &p_file,
                         std::unique_ptr<CampaignServer> &p_server, std::unique_ptr<LossyRelay> &p_relay)
{
    p_server = std::make_unique<CampaignServer>();
    // start() is not reached when the campaign could not be added; errorText() then explains
    // whichever step failed.
    if (!p_server->addCampaign(p_campaign, p_file) || !p_server->start())
        return p_server->errorText();
    TrustedServers::trust(p_server->fingerprint());
    KELVOR::NetworkCampaignClient::setTrustedCertificates({p_server->fingerprint()});
    p_relay = std::make_unique<LossyRelay>();
    return p_relay->start(QStringLiteral("127.0.0.1"), p_server->port()) ? QString()
                                                                        : QStringLiteral("the relay did not start");
}

bool openServedInWindow(ScriptedPrompt &p_prompt, MainWindow &p_window, quint16 p_port, const QString &p_campaign,
                        const QString &p_login, const QString &p_password)
{
    // Set at the handler's end only: a failing QVERIFY or QCOMPARE returns from the lambda, not
    // from this function, so a step that fails leaves this false and the result is false.
    bool driven = false;
    p_prompt.onDialog<frmOpenNetwork>([&](frmOpenNetwork &p_dialog) {
        named<QLineEdit>(&p_dialog, "m_hostname")->setText(QStringLiteral("127.0.0.1"));
        named<QPushButton>(&p_dialog, "m_changePort")->setChecked(true);
        named<QSpinBox>(&p_dialog, "m_port")->setValue(p_port);
        QVERIFY(DialogDriver(p_dialog).click("m_reload"));
        auto *list = named<QListWidget>(&p_dialog, "m_campaigns");
        QCOMPARE(list->count(), 1);
        list->setCurrentRow(0);
        named<QLineEdit>(&p_dialog, "m_login")->setText(p_login);
        named<QLineEdit>(&p_dialog, "m_password")->setText(p_password);
        QVERIFY(DialogDriver(p_dialog).ok());
        driven = true;
    });
    named<QAction>(&p_window, "actOpenNetwork")->trigger();
    return driven && p_window.getCampaign() && p_window.getCampaign()->getCampaignName() == p_campaign;
}

} // namespace KelvorTest
