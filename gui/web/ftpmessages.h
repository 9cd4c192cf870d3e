#pragma once
#include <QString>

namespace KELVOR {
class FtpClient;
}

/** Texts and checks that the web interface's windows share about the FTP server. */
namespace FtpMessages {

enum Window { Page, Wizard };

/** Why the connection or the login failed, naming the host: the connect message when the
 *  server could not be reached, the login message when it refused the login. */
QString loginFailure(const KELVOR::FtpClient &p_client, const QString &p_host, Window p_window);

/** Empty when the name may be sent as one name on the server; otherwise why not (a "/",
 *  a line break, a NUL or another control character, or "." and ".."). */
QString nameProblem(const QString &p_name);

/** Whether the text holds a control character (a line break, a tab, a NUL...). */
bool hasControlCharacter(const QString &p_text);

/** How the FTP server's field takes a port other than 21, shown beside it. */
QString serverHint();
/** The example the FTP server's field shows while empty. */
QString serverPlaceholder();

} // namespace FtpMessages
