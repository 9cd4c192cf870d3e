#pragma once
#include <QString>

class MainWindow;

namespace KelvorTest {

class ScriptedPrompt;

/** Opens the campaign of a campaign server in the main window as a person does: File > Open
 *  Campaign > From a Campaign Server, the server's list read from 127.0.0.1 at that port,
 *  its one campaign chosen, the login typed. True when the window holds that campaign. */
bool openServedInWindow(ScriptedPrompt &p_prompt, MainWindow &p_window, quint16 p_port, const QString &p_campaign,
                        const QString &p_login, const QString &p_password);

} // namespace KelvorTest
