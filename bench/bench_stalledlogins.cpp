// Logins that never read, on a large served campaign. One private kelvorserver serves a
// generated campaign of some 10 MB, with a stall timeout of StallSeconds. Once the server is
// idle, thirty clients log in, ask for the whole campaign and read nothing more (their
// sockets take a few KB and no more). Prints:
// - the server's memory while the thirty hang on, against the idle server's (goal: under
//   1.5x): the campaign's frame is one, shared by the logins, and what each connection holds
//   beside it is bounded;
// - how many of them the server closed once they took no bytes for its stall timeout (goal:
//   all), and its memory after, against the idle server's.
//
// Exits 1 when a figure missed its goal.
#include "benchreport.h"
#include "campaigngenerator.h"
#include "servermemory.h"

#include "campaign/campaign.h"
#include "network/sharingprotocol.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/rawsharingclient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace KELVOR;
using KelvorBench::mib;
using KelvorBench::settledMemory;

namespace {

constexpr int Logins = 30;
constexpr int StallSeconds = 20;
/** Of the medium campaign: some 10 MB of campaign file. */
constexpr double Scale = 0.35;
constexpr double HangingGoal = 1.5;
constexpr qint64 UnreadBytes = 16 * 1024;
const QString ClosedLine = QStringLiteral("took no bytes");

std::unique_ptr<KelvorTest::RawSharingClient> neverReading(quint16 p_port, const QString &p_name)
{
    auto raw = std::make_unique<KelvorTest::RawSharingClient>();
    const QByteArray open = SharingProtocol::frame(SharingCommand::OpenCampaign, [&](QDataStream &p_out) { p_out << p_name; });
    if (!raw->connectTo(p_port) || raw->ask(open).first != SharingCommand::Done)
        return nullptr;
    raw->socket().setReadBufferSize(UnreadBytes);
    raw->socket().setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, int(UnreadBytes));
    raw->send(SharingProtocol::frame(SharingCommand::SendCampaign, [&](QDataStream &p_out) { p_out << p_name; }));
    return raw;
}

int closedLines(const KelvorTest::CampaignServer &p_server)
{
    return int(QString::fromLocal8Bit(p_server.output()).count(ClosedLine));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KELVOR_SERVER_PROGRAM"))
        qputenv("KELVOR_SERVER_PROGRAM", KELVOR_SERVER_PROGRAM);

    const QString name = QStringLiteral("Large");
    KelvorTest::CampaignServer server;
    server.setStallTimeout(StallSeconds * 1000);
    {
        std::unique_ptr<Campaign> large =
            KelvorBench::CampaignGenerator(KelvorBench::CampaignSize::medium().scaled(Scale)).generate();
        CampaignTestAccess::container(*large)->setCampaignName(name);
        if (!server.addCampaign(*large, QStringLiteral("large.kvl")) || !server.start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(server.errorText()));
            return 1;
        }
    }
    const double fileMB = double(QFileInfo(server.dataFolder() + QStringLiteral("/campaigns/large.kvl")).size()) / 1e6;
    const qint64 idle = settledMemory(server);
    std::printf("%d logins that never read, on a campaign of %.1f MB served by kelvorserver (stall timeout %d s)\n",
                Logins, fileMB, StallSeconds);
    std::printf("  the idle server: %.0f MiB\n", mib(idle));
    std::fflush(stdout);

    std::vector<std::unique_ptr<KelvorTest::RawSharingClient>> logins;
    for (int l = 0; l < Logins; ++l) {
        logins.push_back(neverReading(server.port(), name));
        if (!logins.back()) {
            std::fprintf(stderr, "login %d did not open the campaign\n", l);
            return 1;
        }
    }
    const qint64 hanging = settledMemory(server);
    std::printf("  with the %d hanging on: %.0f MiB\n", Logins, mib(hanging));
    std::fflush(stdout);

    // Closed at the stall timeout, however late the machine lets the server see it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(StallSeconds * 6);
    while (closedLines(server) < Logins && std::chrono::steady_clock::now() < end)
        QThread::msleep(200);
    const int closed = closedLines(server);
    const qint64 after = settledMemory(server);
    std::printf("  closed by the server: %d; its memory after: %.0f MiB\n", closed, mib(after));
    std::fflush(stdout);
    logins.clear();
    const int stopped = server.stop();
    if (stopped != 0)
        std::fprintf(stderr, "the server did not stop cleanly (%d): %s\n", stopped, qPrintable(server.errorOutput()));

    const auto ratio = [](qint64 p_value, qint64 p_against) {
        return p_against > 0 ? double(p_value) / double(p_against) : 0.0;
    };
    using KelvorBench::note;
    note("server memory with the thirty logins that never read / the idle server", ratio(hanging, idle), "x",
         HangingGoal);
    note("logins of the thirty the server did not close", double(Logins - closed), "", 0.5);
    note("server memory once it closed them / the idle server", ratio(after, idle), "x");
    const int verdict = KelvorBench::printNotes();
    return stopped == 0 ? verdict : 1;
}
