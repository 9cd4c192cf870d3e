// The table of change identities on a served campaign. Two private kelvorservers serve the
// same small campaign. A till on each makes 300 changes, as the program's till sends them
// (each an identified change adding a supplier, its answer awaited), one change to each
// server in turn, so that what the rest of the machine does falls on both alike; they make
// them in five rounds, each on both servers stopped cleanly and started again, since a
// server process may run slower than its twin for its whole life on a busy machine. Then a
// thousand clients make 64 changes each on one of them, so that it keeps the outcomes of
// 64,000 changes (the journal of the filled one then starts with that whole table, larger
// than the campaign file), and the tills make 300 changes each again. Prints, for each
// server and each 300, the bytes the server wrote (its files and its connections, as the
// kernel counts its writes) and the answer times, then the ratios of the filled server over
// its twin before the fill and after it (the median of the rounds' ratios), measured in
// this one run.
//
// Exits 1 when a change was refused, a server did not start or stop cleanly, or after the
// fill the bytes written or the median answer time of the filled server are 1.5 times its
// twin's or more.
#include "campaign/campaign.h"
#include "campaign/location.h"
#include "network/sharingprotocol.h"
#include "people/supplier.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/identifiedchanges.h"
#include "support/rawsharingclient.h"

#include "benchreport.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <chrono>
#include <cstdio>
#include <vector>

#include <unistd.h>

using namespace KELVOR;
using Clock = std::chrono::steady_clock;

namespace {

const QString Name = QStringLiteral("Stall");
constexpr int Changes = 300;
constexpr int Rounds = 5;
constexpr int Clients = 1000;
constexpr int ChangesPerClient = 64;
constexpr double Goal = 1.5;

const KelvorTest::IdentifiedChanges Identified(Name);

/** What the till sends: a supplier added. */
QByteArray supplierAdded(Campaign &p_campaign, const ChangeId &p_id)
{
    const Supplier supplier(1, QStringLiteral("Supplier %1").arg(p_id.number), Location(), &p_campaign);
    return Identified.change(p_id, {Identified.part(SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
                                 p_out << qint32(ObjectType::Supplier);
                                 writeObjectToStream(p_out, ObjectType::Supplier, &supplier);
                             })});
}

bool accepted(KelvorTest::RawSharingClient &p_client)
{
    return KelvorTest::RawSharingClient::answerOf(p_client.next(60000)).first == SharingCommand::Done;
}

bool openSession(KelvorTest::RawSharingClient &p_client, quint16 p_port)
{
    return p_client.connectTo(p_port)
           && p_client.ask(SharingProtocol::frame(SharingCommand::OpenCampaign, [](QDataStream &p_out) { p_out << Name; }))
                      .first
                  == SharingCommand::Done;
}

/** Waits until the server wrote nothing for a while (the save after the last changes is
 *  behind), then until the system wrote what it holds of the files: the syncs of the next
 *  changes do not wait behind the writing of those before. */
void waitQuiet(const KelvorTest::CampaignServer &p_server)
{
    qint64 last = -2;
    for (qint64 now = p_server.writtenBytes(); now != last; now = p_server.writtenBytes()) {
        last = now;
        QThread::msleep(1500);
    }
    ::sync();
}

/** A till's changes on one server: the bytes the server wrote meanwhile and each answer's
 *  time, all rounds together, and the median time of each round. */
struct Phase
{
    qint64 written = 0;
    std::vector<double> answers;
    std::vector<qint64> roundWritten;
    std::vector<double> roundMedians;
    int refused = 0;

    double percentile(double p_share) const { return KelvorBench::percentile(answers, p_share); }
};

/** One of the two servers, with its till. */
struct Served
{
    explicit Served(const char *p_name) : name(p_name) {}
    const char *name;
    KelvorTest::CampaignServer server;
    /** The tills' client keys: one per round. */
    char till = 'a';
    quint64 number = 0;
};

/** Both servers stop cleanly and start again, then their tills make a round's changes, one
 *  to each in turn (the first of each pair changing from one change to the next). */
void round(std::array<Served *, 2> p_served, std::array<Phase, 2> &p_phases, Campaign &p_campaign, bool &p_sound)
{
    std::array<KelvorTest::RawSharingClient, 2> tills;
    for (std::size_t k = 0; k < p_served.size(); ++k) {
        KelvorTest::CampaignServer &server = p_served[k]->server;
        // Its journal starts with the bookkeeping, and lays the zeros ahead of its records
        // as the other's does.
        p_sound = p_sound && server.stop() == 0 && server.start(server.port()) && openSession(tills[k], server.port());
    }
    for (Served *each : p_served)
        waitQuiet(each->server);
    std::array<qint64, 2> before{p_served[0]->server.writtenBytes(), p_served[1]->server.writtenBytes()};
    std::array<std::vector<double>, 2> answers;
    for (int n = 0; n < Changes / Rounds; ++n) {
        for (std::size_t turn = 0; turn < 2; ++turn) {
            const std::size_t k = (turn + std::size_t(n)) % 2;
            Served &served = *p_served[k];
            const QByteArray frame = supplierAdded(
                p_campaign, ChangeId{KelvorTest::IdentifiedChanges::clientKey(served.till, 0), ++served.number});
            const auto start = Clock::now();
            tills[k].send(frame);
            p_phases[k].refused += accepted(tills[k]) ? 0 : 1;
            answers[k].push_back(KelvorBench::milliseconds(Clock::now() - start));
        }
    }
    for (std::size_t k = 0; k < p_served.size(); ++k) {
        const qint64 written = p_served[k]->server.writtenBytes() - before[k];
        p_phases[k].written += written;
        p_phases[k].roundWritten.push_back(written);
        p_phases[k].roundMedians.push_back(KelvorBench::median(answers[k]));
        p_phases[k].answers.insert(p_phases[k].answers.end(), answers[k].begin(), answers[k].end());
    }
}

std::pair<Phase, Phase> tillChanges(Served &p_filled, Served &p_twin, Campaign &p_campaign, bool &p_sound)
{
    std::array<Phase, 2> phases;
    for (int n = 0; n < Rounds; ++n)
        round({&p_filled, &p_twin}, phases, p_campaign, p_sound);
    for (Phase &phase : phases)
        std::sort(phase.answers.begin(), phase.answers.end());
    // The next phase's tills are other clients.
    for (Served *each : {&p_filled, &p_twin}) {
        ++each->till;
        each->number = 0;
    }
    return {phases[0], phases[1]};
}

/** The clients' changes, a batch at a time without waiting for each answer; the number
 *  refused. */
int fill(const KelvorTest::CampaignServer &p_server)
{
    KelvorTest::RawSharingClient client;
    if (!openSession(client, p_server.port()))
        return Clients * ChangesPerClient;
    return Clients * ChangesPerClient - Identified.fill(client, 'c', Clients, ChangesPerClient);
}

void printPhase(const char *p_server, const Phase &p_phase)
{
    std::printf("    %s: the server wrote %.1f KB; answers p50 %.2f ms, p99 %.2f ms, worst %.1f ms; refused %d\n",
                p_server, double(p_phase.written) / 1024.0, p_phase.percentile(0.5), p_phase.percentile(0.99),
                p_phase.percentile(1.0), p_phase.refused);
    std::fflush(stdout);
}

/** The median of the rounds' ratios of the filled server over its twin. */
template <class Value>
double roundRatio(const std::vector<Value> &p_filled, const std::vector<Value> &p_twin)
{
    std::vector<double> ratios;
    for (std::size_t n = 0; n < p_filled.size() && n < p_twin.size(); ++n)
        ratios.push_back(p_twin[n] > 0 ? double(p_filled[n]) / double(p_twin[n]) : 0.0);
    return KelvorBench::median(ratios);
}

/** The ratios of the filled server over its twin; with goals after the fill. */
void noteRatios(const char *p_when, const std::pair<Phase, Phase> &p_phases, double p_goal)
{
    const auto &[filled, twin] = p_phases;
    const std::string when = p_when;
    KelvorBench::note("bytes written, the filled server over its twin, " + when,
                      roundRatio(filled.roundWritten, twin.roundWritten), "x", p_goal);
    KelvorBench::note("median answer time, the filled server over its twin, " + when,
                      roundRatio(filled.roundMedians, twin.roundMedians), "x", p_goal);
    KelvorBench::note("99th percentile of the answer times, the filled server over its twin, " + when,
                      twin.percentile(0.99) > 0.0 ? filled.percentile(0.99) / twin.percentile(0.99) : 0.0, "x");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KELVOR_SERVER_PROGRAM"))
        qputenv("KELVOR_SERVER_PROGRAM", KELVOR_SERVER_PROGRAM);
    std::unique_ptr<Campaign> stall = KelvorTest::fileCampaign(Name);
    Served filled("the server filled");
    Served twin("its twin");
    for (Served *each : {&filled, &twin}) {
        if (!each->server.addCampaign(*stall, QStringLiteral("stall.kvl")) || !each->server.start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(each->server.errorText()));
            return 1;
        }
    }
    std::printf("A till's %d changes on each of two servers in %d rounds, before and after %d clients made %d changes "
                "each on one of them (which then keeps the outcomes of %d changes, its journal starting with them)\n",
                Changes, Rounds, Clients, ChangesPerClient, Clients * ChangesPerClient);
    bool sound = true;
    const std::pair<Phase, Phase> before = tillChanges(filled, twin, *stall, sound);
    std::printf("  before the fill:\n");
    printPhase(filled.name, before.first);
    printPhase(twin.name, before.second);
    const auto filling = Clock::now();
    const int fillRefused = fill(filled.server);
    std::printf("  the fill: %d changes in %.1f s, refused %d\n", Clients * ChangesPerClient,
                std::chrono::duration<double>(Clock::now() - filling).count(), fillRefused);
    const std::pair<Phase, Phase> after = tillChanges(filled, twin, *stall, sound);
    std::printf("  after the fill:\n");
    printPhase(filled.name, after.first);
    printPhase(twin.name, after.second);
    for (Served *each : {&filled, &twin}) {
        if (each->server.stop() != 0) {
            sound = false;
            std::fprintf(stderr, "%s did not stop cleanly: %s\n", each->name, qPrintable(each->server.errorOutput()));
        }
    }
    noteRatios("before the fill", before, 0.0);
    noteRatios("after the fill", after, Goal);
    const int missed = KelvorBench::printNotes();
    sound = sound && fillRefused == 0 && before.first.refused + before.second.refused + after.first.refused
                                                 + after.second.refused
                                             == 0;
    return sound && missed == 0 ? 0 : 1;
}
