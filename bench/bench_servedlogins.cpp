// Logins of a large served campaign. One private kelvorserver serves the medium campaign
// (5,000 customers, 200 vendors, 2,000 products, 800 PLUs, 50,000 orders of four lines,
// 30,000 payments). Once the server is idle, one client opens the campaign and loads it
// whole; once that is over, twenty clients do so at once. Prints:
// - how many of the twenty received the whole campaign, and the same bytes;
// - the server's CPU time per login of the twenty, per MB of the campaign sent (goal: under
//   5 ms per MB; a server that hands the whole campaign to the encrypted socket in one write
//   pays more, copying it in each layer of the TLS socket, into memory new to the process),
//   and over the CPU time of the one alone, which writes the campaign's message too;
// - the server's peak memory while the twenty load, against the idle server's (goal: under
//   1.3x): a login must not cost the server a copy of the campaign;
// - the server's memory once they loaded, their connections still open, against the idle
//   server's (goal: under 1.2x): what the logins took is given back, and an open session
//   costs the server little.
//
// The clients speak the program's messages and wait, as the program's client does, at most
// SharingProtocol::Timeout ms for the next bytes of the answer; none of them builds a
// campaign from it (what the program does with the campaign is not the server's work), each
// only counts the bytes and hashes them, so that the twenty do not hold twenty campaigns.
//
// Exits 1 when a login did not receive the campaign whole or a figure missed its goal.
#include "benchreport.h"
#include "campaigngenerator.h"
#include "servermemory.h"

#include "campaign/campaign.h"
#include "network/sharingprotocol.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/rawsharingclient.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <unistd.h>
#include <vector>

using namespace KELVOR;
using Clock = std::chrono::steady_clock;

using KelvorBench::mib;
using KelvorBench::settledMemory;

namespace {

constexpr int Logins = 20;
constexpr double CpuPerMBGoal = 5.0;
constexpr double PeakGoal = 1.3;
constexpr double AfterGoal = 1.2;

/** The CPU time the process took so far (user and system), in milliseconds; -1 when
 *  unknown. */
double cpuMilliseconds(qint64 p_pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(p_pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray stat = file.readAll();
    // The fields after the command's name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // utime and stime, the 14th and 15th fields of the line.
    if (fields.size() < 13)
        return -1.0;
    const double ticks = double(fields[11].toLongLong() + fields[12].toLongLong());
    return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

/** What one login received. */
struct Login
{
    bool whole = false;
    QByteArray digest;
    qint64 bytes = 0;
    double seconds = 0.0;
    QString error;
};

/** Reads exactly p_count bytes into p_out, waiting at most SharingProtocol::Timeout ms for
 *  each arrival. */
bool readExactly(QSslSocket &p_socket, qint64 p_count, QByteArray &p_out)
{
    p_out.clear();
    while (p_out.size() < p_count) {
        if (p_socket.bytesAvailable() == 0 && !p_socket.waitForReadyRead(SharingProtocol::Timeout))
            return false;
        p_out.append(p_socket.read(p_count - p_out.size()));
    }
    return true;
}

/** Opens the campaign and asks for it whole, as the program's client does, then reads the
 *  answer as it arrives: its bytes counted and hashed, none kept. The connection stays open
 *  in p_client. */
Login login(KelvorTest::RawSharingClient &p_client, quint16 p_port, const QString &p_name)
{
    Login result;
    const auto begun = Clock::now();
    const auto named = [&](SharingCommand p_command) {
        return SharingProtocol::frame(p_command, [&](QDataStream &p_out) { p_out << p_name; });
    };
    if (!p_client.connectTo(p_port) || p_client.ask(named(SharingCommand::OpenCampaign)).first != SharingCommand::Done) {
        result.error = QStringLiteral("the campaign did not open");
        return result;
    }
    p_client.send(named(SharingCommand::SendCampaign));
    QSslSocket &socket = p_client.socket();
    QByteArray head;
    qint64 length = 0;
    if (readExactly(socket, 2, head)) {
        length = qFromBigEndian<quint16>(head.constData());
        if (length == SharingProtocol::LongFrameMark && readExactly(socket, 4, head))
            length = qFromBigEndian<quint32>(head.constData());
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 received = 0;
    QByteArray command;
    while (length > 0 && received < length) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(SharingProtocol::Timeout))
            break;
        const QByteArray bytes = socket.read(length - received);
        if (command.size() < 4)
            command.append(bytes.left(4 - command.size()));
        hash.addData(bytes);
        received += bytes.size();
    }
    result.seconds = KelvorBench::milliseconds(Clock::now() - begun) / 1000.0;
    result.bytes = received;
    result.digest = hash.result();
    const bool isCampaign =
        command.size() == 4 && qFromBigEndian<qint32>(command.constData()) == qint32(SharingCommand::WholeCampaign);
    result.whole = length > 0 && received == length && isCampaign;
    if (!result.whole)
        result.error = QStringLiteral("%1 of %2 bytes after %3 s (%4)")
                           .arg(received)
                           .arg(length)
                           .arg(result.seconds, 0, 'f', 1)
                           .arg(socket.errorString());
    return result;
}

/** What the logins received, the server's CPU time and peak memory while they loaded, and
 *  its memory once they had loaded, their connections still open. */
struct Round
{
    std::vector<Login> logins;
    double cpuMilliseconds = 0.0;
    qint64 peakKiB = 0;
    qint64 afterKiB = 0;
};

/** p_count logins at once, each in a thread of its own; their connections close once the
 *  server's figures were taken. */
Round round(const KelvorTest::CampaignServer &p_server, int p_count, const QString &p_name)
{
    Round measured;
    if (!p_server.resetPeakMemory())
        std::fprintf(stderr, "the server's peak memory could not be started anew: it counts from the server's start\n");
    const double cpuBefore = cpuMilliseconds(p_server.pid());
    std::mutex lock;
    QSemaphore loaded;
    QSemaphore measuredAll;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int k = 0; k < p_count; ++k) {
        threads.emplace_back(QThread::create([&] {
            KelvorTest::RawSharingClient client;
            Login done = login(client, p_server.port(), p_name);
            {
                std::lock_guard<std::mutex> guard(lock);
                measured.logins.push_back(std::move(done));
            }
            loaded.release();
            measuredAll.acquire();
        }));
        threads.back()->start();
    }
    loaded.acquire(p_count);
    measured.afterKiB = settledMemory(p_server);
    measured.cpuMilliseconds = cpuMilliseconds(p_server.pid()) - cpuBefore;
    measured.peakKiB = p_server.status(QStringLiteral("VmHWM"));
    measuredAll.release(p_count);
    for (auto &thread : threads)
        thread->wait();
    return measured;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KELVOR_SERVER_PROGRAM"))
        qputenv("KELVOR_SERVER_PROGRAM", KELVOR_SERVER_PROGRAM);

    const QString name = QStringLiteral("Medium");
    KelvorTest::CampaignServer server;
    {
        std::unique_ptr<Campaign> medium = KelvorBench::CampaignGenerator(KelvorBench::CampaignSize::medium()).generate();
        CampaignTestAccess::container(*medium)->setCampaignName(name);
        if (!server.addCampaign(*medium, QStringLiteral("medium.kvl")) || !server.start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(server.errorText()));
            return 1;
        }
    }
    const qint64 idle = settledMemory(server);
    std::printf("Logins of the medium campaign served by kelvorserver: one alone, then %d at once\n", Logins);
    std::printf("  the idle server: %.0f MiB\n", mib(idle));
    std::fflush(stdout);

    const Round alone = round(server, 1, name);
    const Round together = round(server, Logins, name);
    const bool aloneWhole = alone.logins.size() == 1 && alone.logins.front().whole;
    int whole = 0;
    int equal = 0;
    std::vector<double> seconds;
    for (const Login &login : together.logins) {
        whole += login.whole ? 1 : 0;
        equal += login.whole && aloneWhole && login.digest == alone.logins.front().digest ? 1 : 0;
        seconds.push_back(login.seconds);
        if (!login.error.isEmpty())
            std::printf("  login failed: %s\n", qPrintable(login.error));
    }
    std::sort(seconds.begin(), seconds.end());
    const qint64 frameBytes = aloneWhole ? alone.logins.front().bytes : 0;
    std::printf("  one alone received %.1f MB in %.2f s; the server took %.0f ms of CPU, its peak %.0f MiB\n",
                double(frameBytes) / 1e6, aloneWhole ? alone.logins.front().seconds : 0.0, alone.cpuMilliseconds,
                mib(alone.peakKiB));
    std::printf("  %d at once: %d received the whole campaign, %d the same bytes as the one alone; in %.2f s at the "
                "median, %.2f s at the slowest\n",
                Logins, whole, equal, KelvorBench::median(seconds), seconds.empty() ? 0.0 : seconds.back());
    std::printf("  the server took %.0f ms of CPU, %.0f ms per login; its peak %.0f MiB, %.0f MiB once they loaded, "
                "connected\n",
                together.cpuMilliseconds, together.cpuMilliseconds / Logins, mib(together.peakKiB),
                mib(together.afterKiB));
    std::fflush(stdout);
    const int stopped = server.stop();
    if (stopped != 0)
        std::fprintf(stderr, "the server did not stop cleanly (%d): %s\n", stopped, qPrintable(server.errorOutput()));

    const auto ratio = [](double p_value, double p_against) { return p_against > 0.0 ? p_value / p_against : 0.0; };
    using KelvorBench::note;
    note("logins of the twenty that did not receive the campaign whole", double(Logins - equal), "", 0.5);
    const double perLogin = together.cpuMilliseconds / Logins;
    note("server CPU per login of the twenty, per MB sent", ratio(perLogin, double(frameBytes) / 1e6), "ms",
         CpuPerMBGoal);
    note("server CPU per login, twenty at once / one alone", ratio(perLogin, alone.cpuMilliseconds), "x");
    note("server peak memory while twenty load / the idle server", ratio(double(together.peakKiB), double(idle)), "x",
         PeakGoal);
    note("server memory once they loaded, connected / the idle server", ratio(double(together.afterKiB), double(idle)), "x",
         AfterGoal);
    const int verdict = KelvorBench::printNotes();
    return stopped == 0 && aloneWhole ? verdict : 1;
}
