// kelvorserver: holds campaigns and shares them with the program's clients over TLS.
//
//   kelvorserver --certificate FILE --key FILE [--data FOLDER] [--port N] [--address IP]
//                [--stall-timeout MS] [--login-timeout MS] [--login-delay MS]
//
// The data folder holds the index database "database.db" and the campaign files; it is
// the program's folder by default. SIGINT and SIGTERM stop the server after every
// campaign was saved; every change a client was told of is in the campaign's journal
// beside its file before it is told, and a restart after a crash applies it. The exit
// status is 0 after such a stop, 1 when the server could not start.
#include "network/networkcampaignserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int stopPipe[2] = {-1, -1};

// Only an async-signal-safe write: the event loop does the rest.
void askToStop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[0], &byte, 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvorserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shares campaigns with the program's clients."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("11896"));
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Address to listen on (all by default)."),
                                     QStringLiteral("address"));
    const QCommandLineOption certificate(QStringLiteral("certificate"),
                                         QStringLiteral("The server's certificate (PEM)."), QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("The certificate's private key (PEM)."),
                                 QStringLiteral("file"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of the index database and campaigns."),
                                  QStringLiteral("folder"), QCoreApplication::applicationDirPath());
    const QCommandLineOption stallTimeout(
        QStringLiteral("stall-timeout"),
        QStringLiteral("Milliseconds a connection may take none of the bytes sent to it before it is closed."),
        QStringLiteral("ms"), QString::number(KELVOR::NetworkCampaignServer::DefaultStallTimeout));
    const QCommandLineOption loginTimeout(
        QStringLiteral("login-timeout"), QStringLiteral("Milliseconds a connection may stay without logging in."),
        QStringLiteral("ms"), QString::number(KELVOR::SharingProtocol::Timeout));
    const QCommandLineOption loginDelay(
        QStringLiteral("login-delay"),
        QStringLiteral("The longest milliseconds between the login attempts of a password guesser."),
        QStringLiteral("ms"), QString::number(KELVOR::LoginThrottle::Delays().longest));
    parser.addOptions({port, address, certificate, key, data, stallTimeout, loginTimeout, loginDelay});
    parser.process(app);

    KELVOR::NetworkCampaignServer::Settings settings;
    bool portRead = false;
    const uint portNumber = parser.value(port).toUInt(&portRead);
    if (!portRead || portNumber > 65535) {
        KELVOR::serverConsole(QStringLiteral("Invalid port: %1").arg(parser.value(port)));
        return 1;
    }
    settings.port = quint16(portNumber);
    // Each a count of milliseconds above 0.
    const auto readMilliseconds = [&](const QCommandLineOption &p_option, int &p_value, const QString &p_what) {
        bool read = false;
        p_value = parser.value(p_option).toInt(&read);
        if (read && p_value > 0)
            return true;
        KELVOR::serverConsole(QStringLiteral("Invalid %1: %2").arg(p_what, parser.value(p_option)));
        return false;
    };
    if (!readMilliseconds(stallTimeout, settings.stallTimeout, QStringLiteral("stall timeout"))
        || !readMilliseconds(loginTimeout, settings.loginTimeout, QStringLiteral("login timeout"))
        || !readMilliseconds(loginDelay, settings.loginDelay, QStringLiteral("login delay")))
        return 1;
    if (parser.isSet(address) && !settings.address.setAddress(parser.value(address))) {
        KELVOR::serverConsole(QStringLiteral("Invalid address: %1").arg(parser.value(address)));
        return 1;
    }
    settings.certificatePath = parser.value(certificate);
    settings.keyPath = parser.value(key);
    settings.dataFolder = parser.value(data);

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, stopPipe) != 0)
        return 1;
    QSocketNotifier stopNotifier(stopPipe[1], QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(stopPipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A file size limit fails the write, which the server reports and retries, instead
    // of ending the server.
    std::signal(SIGXFSZ, SIG_IGN);

    KELVOR::NetworkCampaignServer server(settings);
    if (!server.isReady() || !server.startServer())
        return 1;
    const int status = app.exec();
    server.stopServer();
    // The server's destruction saves every campaign.
    return status;
}
