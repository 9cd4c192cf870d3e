// Load test of campaign sharing: 20 clients, each in its own thread with its own
// connection, make 500 changes each (one addition of a customer in ten, the others
// modifications of the client's own customer) on one campaign of a private kelvorserver.
// A 21st client watches and measures how long each modification took to reach it. At the
// end every client must hold the same campaign as the server, byte for byte in its
// campaign file, and no addition may have been refused. Prints the p50 and p99
// propagation latency (goal: p99 of the server's part under 10 ms, see below).
//
// Then the server is killed (SIGKILL) ten times while 20 clients add payments; after each
// restart every payment the server confirmed must be in the campaign.
//
// It says where the time goes: the round trip of a client's own change (sent, applied and
// stored by the server, answered), the step from that answer to the watcher being told, and
// the processor time the server and the clients spent per change. Of each propagation it
// tells how long the sending client and the watcher waited for a processor (the system's
// count of the time each thread was ready to run and did not), and the rest, the server's
// part: on a machine busier than its processors, the clients' waits are the machine's, not
// the server's, and the goal is judged on the server's part.
//
// Exits 1 when a client diverged, an addition was refused, a confirmed change was lost or
// the p99 of the server's part missed its goal.
#include "campaign/campaign.h"
#include "network/networkcampaignclient.h"
#include "campaign/amount.h"
#include "people/customer.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "support/campaignserver.h"
#include "support/paymentload.h"
#include "support/personcategories.h"
#include "benchreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace KELVOR;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Clients = 20;
constexpr int ChangesPerClient = 500;
/** The goal of the 99th percentile of the propagation, and the lateness counted. */
constexpr double LateMilliseconds = 10.0;
const QString Host = QStringLiteral("127.0.0.1");

/** Runs the thread's event loop for a moment, so that forwarded changes are applied. */
void spin(int p_ms)
{
    QEventLoop loop;
    QTimer::singleShot(p_ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/** Spins until the condition holds or 60 s passed. */
template <class Condition> bool spinUntil(Condition p_condition)
{
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (!p_condition()) {
        if (Clock::now() > end)
            return false;
        spin(10);
    }
    return true;
}

QByteArray fileBytes(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString tag(int p_client, int p_change)
{
    return QStringLiteral("%1-%2").arg(p_client).arg(p_change);
}

/** Ten times: 20 clients add payments, the server is killed after a growing number of
 *  confirmations and restarted; every confirmed payment must be in the campaign. */
bool confirmedChangesSurviveKills(KelvorTest::CampaignServer &p_server)
{
    constexpr int Kills = 10;
    // Every client tells of the connection its server lost at each kill.
    QLoggingCategory::setFilterRules(QStringLiteral("kelvor.network.warning=false"));
    if (!p_server.start()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(p_server.errorText()));
        return false;
    }
    QSet<QString> confirmed;
    qsizetype lost = 0;
    const auto open = [&] {
        return std::unique_ptr<Campaign>(Campaign::openCampaign_Network(Host, QStringLiteral("Load"), p_server.port()));
    };
    const auto start = Clock::now();
    for (int round = 0; round < Kills; ++round) {
        KelvorTest::PaymentLoad load(Clients, open, QStringLiteral("kill %1").arg(round));
        // From before the first save to well after several.
        if (!load.waitConfirmed(100 + round * 250, 120000) || !p_server.kill()) {
            std::fprintf(stderr, "the load did not run\n");
            return false;
        }
        load.finish();
        confirmed += load.confirmed();
        if (!p_server.start()) {
            std::fprintf(stderr, "restart: %s\n", qPrintable(p_server.errorText()));
            return false;
        }
        const std::unique_ptr<Campaign> restarted = open();
        QSet<QString> kept;
        for (unsigned int i = 0; i < restarted->getNumberOfPayments(); ++i)
            kept.insert(restarted->getPayment(i)->getInformations());
        // A change once lost stays lost: the last count is the whole.
        lost = (confirmed - kept).size();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    p_server.stop();
    std::printf("Kills under load: %d kills (SIGKILL) of the server under %d clients adding payments, %.1f s\n", Kills,
                Clients, seconds);
    std::printf("  confirmed payments %lld, lost after restarts %lld\n", qint64(confirmed.size()), qint64(lost));
    return lost == 0;
}

/** The late modifications grouped into bursts (sent less than 50 ms after the previous
 *  late one): few bursts holding many clients' changes are stalls of the server or of the
 *  machine, not of the protocol. */
void printLateBursts(std::vector<std::pair<qint64, double>> p_late)
{
    std::sort(p_late.begin(), p_late.end());
    struct Burst
    {
        int count = 0;
        double worst = 0.0;
    };
    std::vector<Burst> bursts;
    qint64 previous = 0;
    for (const auto &[sentAt, latency] : p_late) {
        if (bursts.empty() || sentAt - previous > 50'000'000)
            bursts.emplace_back();
        bursts.back().count += 1;
        bursts.back().worst = std::max(bursts.back().worst, latency);
        previous = sentAt;
    }
    std::sort(bursts.begin(), bursts.end(), [](const Burst &a, const Burst &b) { return a.count > b.count; });
    std::printf("  modifications %g ms late or more: %zu, in %zu bursts; the largest:", LateMilliseconds, p_late.size(),
                bursts.size());
    for (size_t i = 0; i < std::min<size_t>(bursts.size(), 5); ++i)
        std::printf(" %d (worst %.0f ms)", bursts[i].count, bursts[i].worst);
    std::printf("\n");
}

/** The processor time (user, system) in ms a process spent so far, from /proc; zeros when
 *  unknown. */
std::pair<double, double> processorTime(qint64 p_pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(p_pid));
    if (!file.open(QIODevice::ReadOnly))
        return {0.0, 0.0};
    // The command name in parentheses may hold spaces: count the fields after it.
    const QByteArray line = file.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double tick = 1000.0 / double(::sysconf(_SC_CLK_TCK));
    return {fields.value(11).toDouble() * tick, fields.value(12).toDouble() * tick};
}

/** The thread that calls it. */
qint64 threadId()
{
    return qint64(::syscall(SYS_gettid));
}

/** The nanoseconds that thread of this process waited, ready, for a processor so far; 0
 *  when the system does not tell. */
qint64 processorWait(qint64 p_thread)
{
    QFile file(QStringLiteral("/proc/self/task/%1/schedstat").arg(p_thread));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().split(' ').value(1).toLongLong();
}

/** The nanoseconds the threads of a process waited, ready, for a processor so far (those
 *  alive now); 0 when the system does not tell. */
qint64 processWait(qint64 p_pid)
{
    qint64 waited = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(p_pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (file.open(QIODevice::ReadOnly))
            waited += file.readAll().split(' ').value(1).toLongLong();
    }
    return waited;
}

/** The first figure of the system's load average. */
double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0.0;
}

/** What one stage of a change's way took over every modification. */
void printStage(const char *p_label, std::vector<double> p_milliseconds)
{
    std::printf("    %-46s p50 %6.2f ms, p99 %6.2f ms\n", p_label, KelvorBench::percentile(p_milliseconds, 0.50),
                KelvorBench::percentile(p_milliseconds, 0.99));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KELVOR_SERVER_PROGRAM"))
        qputenv("KELVOR_SERVER_PROGRAM", KELVOR_SERVER_PROGRAM);

    KelvorTest::CampaignServer server;
    {
        std::unique_ptr<Campaign> load = KelvorTest::fileCampaign(QStringLiteral("Load"));
        KelvorTest::placePeopleCategories(*load, 1);
        for (int k = 0; k < Clients; ++k)
            load->addCustomer(QStringLiteral("Client %1").arg(k), QStringLiteral("Customer"), 1);
        load->addPaymentMode(QStringLiteral("Cash"));
        if (!server.addCampaign(*load, QStringLiteral("load.kvl")) || !server.start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(server.errorText()));
            return 1;
        }
    }
    NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
    const QString folder = server.dataFolder();

    std::unique_ptr<Campaign> watcher(Campaign::openCampaign_Network(Host, QStringLiteral("Load"), server.port()));
    if (watcher->getLastFileError() != FileErrorCode::NoError) {
        std::fprintf(stderr, "watcher: %s\n", qPrintable(watcher->getLastNetworkError()));
        return 1;
    }

    // Send times of every modification, and what the watcher measured.
    static std::array<std::array<std::atomic<qint64>, ChangesPerClient>, Clients> sent;
    // When the client had the server's answer to each modification.
    static std::array<std::array<std::atomic<qint64>, ChangesPerClient>, Clients> answered;
    // The processor waits (ns) of the watcher and of the sender when each was sent, and the
    // sender's from its sending to its answer (-1 until then); each sender's thread.
    static std::array<std::array<std::atomic<qint64>, ChangesPerClient>, Clients> watcherWaitAtSent;
    static std::array<std::array<std::atomic<qint64>, ChangesPerClient>, Clients> senderWaitAtSent;
    static std::array<std::array<std::atomic<qint64>, ChangesPerClient>, Clients> senderWait;
    static std::array<std::atomic<qint64>, Clients> senderThreads;
    const qint64 watcherThread = threadId();
    // Of each propagation: the clients' wait for a processor, and the server's part.
    std::vector<double> clientsWaits;
    std::vector<double> serverParts;
    std::vector<double> answerToWatcher;
    int watcherBeforeAnswer = 0;
    std::mutex latencyLock;
    std::vector<double> latencies;
    // When each late modification was sent (ns) and how late it came, to tell a stall that
    // holds every client at once from slowness of one client.
    std::vector<std::pair<qint64, double>> late;
    std::atomic<int> additions{0};
    std::atomic<int> refusedAdditions{0};
    std::atomic<int> failures{0};
    std::atomic<int> finished{0};
    std::array<QString, Clients> lastSeen;
    const auto nanos = [] { return Clock::now().time_since_epoch().count(); };
    QObject::connect(watcher.get(), &Campaign::objectModified, watcher.get(), [&](ObjectType p_type) {
        if (p_type != ObjectType::Customer)
            return;
        const qint64 now = nanos();
        for (int k = 0; k < Clients; ++k) {
            const QString informations = watcher->getCustomer(uint(k))->getInformations();
            if (informations == lastSeen[size_t(k)] || informations.isEmpty())
                continue;
            lastSeen[size_t(k)] = informations;
            const int change = informations.section(QLatin1Char('-'), 1).toInt();
            std::lock_guard<std::mutex> guard(latencyLock);
            const qint64 sentAt = sent[size_t(k)][size_t(change)].load();
            latencies.push_back(double(now - sentAt) / 1e6);
            // The sender's wait counts up to its answer, or up to now when the watcher was
            // told first.
            qint64 senderWaited = senderWait[size_t(k)][size_t(change)].load();
            if (senderWaited < 0)
                senderWaited = processorWait(senderThreads[size_t(k)]) - senderWaitAtSent[size_t(k)][size_t(change)];
            const double waited =
                double(processorWait(watcherThread) - watcherWaitAtSent[size_t(k)][size_t(change)].load() + senderWaited)
                / 1e6;
            clientsWaits.push_back(std::min(waited, latencies.back()));
            serverParts.push_back(latencies.back() - clientsWaits.back());
            // Zero while the client still waits for its answer: the server told the watcher first.
            const qint64 answeredAt = answered[size_t(k)][size_t(change)].load();
            if (answeredAt == 0 || answeredAt > now)
                ++watcherBeforeAnswer;
            else
                answerToWatcher.push_back(double(now - answeredAt) / 1e6);
            if (latencies.back() >= LateMilliseconds)
                late.emplace_back(sentAt, latencies.back());
        }
    });

    const auto serverBefore = processorTime(server.pid());
    const qint64 serverWaitBefore = processWait(server.pid());
    const auto clientsBefore = processorTime(::getpid());
    const auto start = Clock::now();
    std::vector<std::unique_ptr<QThread>> threads;
    for (int k = 0; k < Clients; ++k) {
        threads.emplace_back(QThread::create([&, k] {
            std::unique_ptr<Campaign> campaign(
                Campaign::openCampaign_Network(Host, QStringLiteral("Load"), server.port()));
            if (campaign->getLastFileError() != FileErrorCode::NoError) {
                std::fprintf(stderr, "client %d: %s\n", k, qPrintable(campaign->getLastNetworkError()));
                ++failures;
                ++finished;
                return;
            }
            Customer *own = campaign->getCustomer(uint(k));
            const qint64 senderThread = threadId();
            senderThreads[size_t(k)] = senderThread;
            for (int n = 0; n < ChangesPerClient; ++n) {
                if (n % 10 == 0) {
                    // Clients add at the same moments; the server gives the ids.
                    if (!campaign->addCustomer(QStringLiteral("Added %1").arg(tag(k, n)), QStringLiteral("New"), 1))
                        ++refusedAdditions;
                    ++additions;
                    continue;
                }
                own->setInformations(tag(k, n));
                const qint64 senderBefore = processorWait(senderThread);
                watcherWaitAtSent[size_t(k)][size_t(n)] = processorWait(watcherThread);
                senderWaitAtSent[size_t(k)][size_t(n)] = senderBefore;
                senderWait[size_t(k)][size_t(n)] = -1;
                sent[size_t(k)][size_t(n)] = nanos();
                own->save();
                answered[size_t(k)][size_t(n)] = nanos();
                senderWait[size_t(k)][size_t(n)] = processorWait(senderThread) - senderBefore;
            }
            ++finished;
            // Every client takes in the others' changes before it is compared.
            const unsigned int expected = unsigned(Clients) + unsigned(Clients) * (ChangesPerClient / 10);
            spinUntil([&] { return finished == Clients && campaign->getNumberOfCustomers() == expected; });
            spin(500);
            if (!campaign->saveData(folder + QStringLiteral("/client_%1.kvl").arg(k)))
                ++failures;
        }));
        threads.back()->start();
    }
    const bool watched = spinUntil([&] {
        return std::all_of(threads.begin(), threads.end(), [](const auto &p_thread) { return p_thread->isFinished(); });
    });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto &thread : threads)
        thread->wait();
    const auto serverAfter = processorTime(server.pid());
    const qint64 serverWaitAfter = processWait(server.pid());
    const auto clientsAfter = processorTime(::getpid());
    const qint64 serverThreads = server.status(QStringLiteral("Threads"));
    spin(500);
    if (!watched || server.stop() != 0) {
        std::fprintf(stderr, "the clients or the server did not finish\n");
        return 1;
    }

    int diverged = 0;
    const QByteArray onServer = fileBytes(folder + QStringLiteral("/campaigns/load.kvl"));
    for (int k = 0; k < Clients; ++k) {
        if (fileBytes(folder + QStringLiteral("/client_%1.kvl").arg(k)) != onServer)
            ++diverged;
    }
    const auto percentile = [&](double p_share) { return KelvorBench::percentile(latencies, p_share); };
    std::printf("Campaign sharing load test: %d clients x %d changes in %.1f s\n", Clients, ChangesPerClient, seconds);
    std::printf("  additions %d, refused %d\n", additions.load(), refusedAdditions.load());
    std::printf("  modifications seen by the watcher: %zu of %d\n", latencies.size(),
                Clients * (ChangesPerClient - ChangesPerClient / 10));
    std::printf("  propagation latency p50 %.2f ms, p99 %.2f ms\n", percentile(0.50), percentile(0.99));
    printLateBursts(late);
    std::printf("  where the time goes:\n");
    std::vector<double> roundTrips;
    for (int k = 0; k < Clients; ++k) {
        for (int n = 0; n < ChangesPerClient; ++n) {
            if (n % 10 != 0)
                roundTrips.push_back(double(answered[size_t(k)][size_t(n)] - sent[size_t(k)][size_t(n)]) / 1e6);
        }
    }
    printStage("a client's change sent, stored and answered", roundTrips);
    printStage("from the client's answer to the watcher told", answerToWatcher);
    std::printf("    the watcher told before the client's answer: %d of %zu\n", watcherBeforeAnswer, latencies.size());
    const double changes = double(Clients * ChangesPerClient);
    const auto perChange = [&](std::pair<double, double> p_before, std::pair<double, double> p_after) {
        return std::pair{(p_after.first - p_before.first) / changes, (p_after.second - p_before.second) / changes};
    };
    const auto [serverUser, serverSystem] = perChange(serverBefore, serverAfter);
    const auto [clientsUser, clientsSystem] = perChange(clientsBefore, clientsAfter);
    std::printf("    processor per change: server %.3f ms user + %.3f ms system (%lld threads), the %d clients and "
                "watcher %.3f ms user + %.3f ms system; over %.1f s of %ld processors\n",
                serverUser, serverSystem, qint64(serverThreads), Clients, clientsUser, clientsSystem, seconds,
                ::sysconf(_SC_NPROCESSORS_ONLN));
    printStage("the clients waiting for a processor", clientsWaits);
    printStage("the server's part (the rest)", serverParts);
    // The slowest hundredth of the propagations: how much of them the clients' wait was.
    double lateTotal = 0.0;
    double lateWaits = 0.0;
    const double p99 = percentile(0.99);
    for (size_t i = 0; i < latencies.size(); ++i) {
        if (latencies[i] >= p99) {
            lateTotal += latencies[i];
            lateWaits += clientsWaits[i];
        }
    }
    std::printf("    the server's own threads waited for a processor %.3f ms per change (together, on average)\n",
                double(serverWaitAfter - serverWaitBefore) / 1e6 / changes);
    std::printf("    of the propagations at or beyond the p99 (%.2f ms), the clients waited for a processor %.0f %%; "
                "load average %.1f on %ld processors\n",
                p99, lateTotal > 0.0 ? 100.0 * lateWaits / lateTotal : 0.0, loadAverage(),
                ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("  clients holding the server's campaign: %d of %d\n", Clients - diverged, Clients);
    const double serverP99 = KelvorBench::percentile(serverParts, 0.99);
    const bool fast = serverP99 < LateMilliseconds;
    std::printf("  propagation goal p99 < %g ms, on the server's part (%.2f ms): %s\n", LateMilliseconds, serverP99,
                fast ? "met" : "NOT MET");
    const bool sound = diverged == 0 && failures == 0 && refusedAdditions == 0 && !onServer.isEmpty()
                       && latencies.size() == size_t(Clients * (ChangesPerClient - ChangesPerClient / 10));
    const bool durable = confirmedChangesSurviveKills(server);
    return sound && durable && fast ? 0 : 1;
}
