#pragma once
#include <QString>

#include <memory>

class MainWindow;

namespace KELVOR {
class Campaign;
}

namespace KelvorTest {

class CampaignServer;
class LossyRelay;
class ScriptedPrompt;

/** Serves the campaign (as p_file) on a private campaign server that this program trusts,
 *  behind a relay on 127.0.0.1 that can lose what it carries: the served campaign of a test
 *  whose answers it loses. Empty when both run; else why not. */
QString serveBehindRelay(KELVOR::Campaign &p_campaign, const QString &p_file,
                         std::unique_ptr<CampaignServer> &p_server, std::unique_ptr<LossyRelay> &p_relay);

/** Opens the campaign of a campaign server in the main window as a person does: File > Open
 *  Campaign > From a Campaign Server, the server's list read from 127.0.0.1 at that port,
 *  its one campaign chosen, the login typed. True when the window holds that campaign. */
bool openServedInWindow(ScriptedPrompt &p_prompt, MainWindow &p_window, quint16 p_port, const QString &p_campaign,
                        const QString &p_login, const QString &p_password);

} // namespace KelvorTest
