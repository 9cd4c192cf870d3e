/*
 * Turns FTP errors and unusable names into translated sentences that the web interface's windows
 * can show. The functions keep no state. The Text struct only gives these free functions a tr()
 * with the context FtpMessages, and translations are looked up under that context, so renaming it
 * would lose them.
 */
#include "web/ftpmessages.h"

#include "storage/ftpclient.h"

#include <QCoreApplication>

using KELVOR::FtpClient;

namespace FtpMessages {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(FtpMessages)
};

} // namespace

QString loginFailure(const FtpClient &p_client, const QString &p_host, Window p_window)
{
    // Only these three errors put the blame on the host name. Every other value takes the login
    // message, and p_window alone chooses its wording.
    switch (p_client.error()) {
    case FtpClient::Error::HostNotFound:
    case FtpClient::Error::ConnectionRefused:
    case FtpClient::Error::InvalidName:
        return Text::tr("Unable to connect to the FTP server at %1. Please check that the host name is correct.")
            .arg(p_host);
    default:
        break;
    }
    return (p_window == Wizard
                ? Text::tr("Unable to login to the FTP server at %1. Please check that your username and password "
                           "are good.")
                : Text::tr("Unable to login to the FTP server at %1. Please check that your username or password "
                           "is correct."))
        .arg(p_host);
}

bool hasControlCharacter(const QString &p_text)
{
    for (const QChar c : p_text) {
        // Other_Control is the Unicode category Cc: a tab or U+007F counts, while U+2060, a format
        // character, does not.
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// The word joiner U+2060 goes in after translation, so a translated hint gets it only if it keeps
// the example address as written.
QString serverHint()
{
    // The example address is one word: a wrapped line never ends at its colon.
    return Text::tr("A server that does not listen on port 21: write its port after the host name and a colon, as "
                    "in ftp.example.org:2121.")
        .replace(QStringLiteral("example.org:2121"), QStringLiteral("example.org:\u20602121"));
}

QString serverPlaceholder()
{
    return Text::tr("ftp.example.org, or ftp.example.org:2121");
}

QString nameProblem(const QString &p_name)
{
    if (p_name == QLatin1String(".") || p_name == QLatin1String(".."))
        return Text::tr("\"%1\" is not a name the server can keep.").arg(p_name);
    if (p_name.contains(u'/') || hasControlCharacter(p_name))
        return Text::tr("A name on the server cannot hold a \"/\", a line break or another control character.");
    return QString();
}

} // namespace FtpMessages
