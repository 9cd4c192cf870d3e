// The table of change identities on a served campaign. One private kelvorserver serves a
// small campaign. A till makes 300 changes, one after the other as the program's till sends
// them (each an identified change adding a supplier, its answer awaited); then a thousand
// clients make 64 changes each, so that the server keeps the outcomes of 64,000 changes; the
// server stops cleanly and starts again, so that its journal starts with that whole table,
// larger than the campaign file; then the till makes 300 changes again. Prints, for each 300,
// the bytes the server wrote (its files and its connections, as the kernel counts its
// writes) and the answer times, then their ratios after the fill over before, measured in
// this one run.
//
// Exits 1 when a change was refused, the server did not start or stop cleanly, or the bytes
// written or the median answer time after the fill are 1.5 times those before or more.
#include "campaign/campaign.h"
#include "campaign/location.h"
#include "network/sharingprotocol.h"
#include "people/supplier.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/rawsharingclient.h"

#include "benchreport.h"

#include <QCoreApplication>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace KELVOR;
using Clock = std::chrono::steady_clock;

namespace {

const QString Name = QStringLiteral("Stall");
constexpr int Changes = 300;
constexpr int Clients = 1000;
constexpr int ChangesPerClient = 64;
constexpr double Goal = 1.5;

QByteArray clientKey(char p_group, quint32 p_index)
{
    QByteArray key(ChangeId::KeyBytes, p_group);
    qToBigEndian(p_index, key.data() + ChangeId::KeyBytes - 4);
    return key;
}

/** An identified change of one part, the body of a request as it would be sent alone. */
template <class Write> QByteArray change(const ChangeId &p_id, SharingCommand p_command, Write p_write)
{
    const QByteArray part = SharingProtocol::body(p_command, [&](QDataStream &p_out) {
        p_out << Name;
        p_write(p_out);
    });
    return SharingProtocol::frame(SharingCommand::Change, [&](QDataStream &p_out) {
        p_out << Name << p_id << qint32(1) << part << quint8(PartFlag::None);
    });
}

/** What the till sends: a supplier added. */
QByteArray supplierAdded(Campaign &p_campaign, const ChangeId &p_id)
{
    const Supplier supplier(1, QStringLiteral("Supplier %1").arg(p_id.number), Location(), &p_campaign);
    return change(p_id, SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
        p_out << qint32(ObjectType::Supplier);
        writeObjectToStream(p_out, ObjectType::Supplier, &supplier);
    });
}

/** What each client of the fill sends: the report style changed. */
QByteArray styleChanged(const ChangeId &p_id)
{
    return change(p_id, SharingCommand::ReportStyleChanged,
                  [&](QDataStream &p_out) { p_out << QStringLiteral("style %1").arg(p_id.number); });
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

/** Waits until the server wrote nothing for a second: the save after the last changes is
 *  behind. */
void waitQuiet(const KelvorTest::CampaignServer &p_server)
{
    qint64 last = -2;
    for (qint64 now = p_server.writtenBytes(); now != last; now = p_server.writtenBytes()) {
        last = now;
        QThread::msleep(1500);
    }
}

/** The till's changes: the bytes the server wrote meanwhile and each answer's time. */
struct Phase
{
    qint64 written = 0;
    std::vector<double> answers;
    int refused = 0;

    double percentile(double p_share) const { return answers[size_t(p_share * double(answers.size() - 1))]; }
};

Phase tillChanges(const KelvorTest::CampaignServer &p_server, Campaign &p_campaign, char p_till)
{
    Phase phase;
    KelvorTest::RawSharingClient till;
    if (!openSession(till, p_server.port())) {
        phase.refused = Changes;
        return phase;
    }
    waitQuiet(p_server);
    const qint64 before = p_server.writtenBytes();
    for (int n = 1; n <= Changes; ++n) {
        const QByteArray frame = supplierAdded(p_campaign, ChangeId{clientKey(p_till, 0), quint64(n)});
        const auto start = Clock::now();
        till.send(frame);
        phase.refused += accepted(till) ? 0 : 1;
        phase.answers.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    phase.written = p_server.writtenBytes() - before;
    std::sort(phase.answers.begin(), phase.answers.end());
    return phase;
}

/** The clients' changes, a batch at a time without waiting for each answer; the number
 *  refused. */
int fill(const KelvorTest::CampaignServer &p_server)
{
    KelvorTest::RawSharingClient client;
    if (!openSession(client, p_server.port()))
        return Clients * ChangesPerClient;
    constexpr int Batch = 512;
    int refused = 0;
    for (int from = 0; from < Clients * ChangesPerClient; from += Batch) {
        QByteArray bytes;
        const int to = std::min(Clients * ChangesPerClient, from + Batch);
        for (int n = from; n < to; ++n)
            bytes += styleChanged(ChangeId{clientKey('c', quint32(n / ChangesPerClient)), quint64(n % ChangesPerClient + 1)});
        client.send(bytes);
        for (int n = from; n < to; ++n)
            refused += accepted(client) ? 0 : 1;
    }
    return refused;
}

void printPhase(const char *p_when, const Phase &p_phase)
{
    std::printf("  %s: %d changes, the server wrote %.1f KB; answers p50 %.2f ms, p99 %.2f ms, worst %.1f ms; refused %d\n",
                p_when, Changes, double(p_phase.written) / 1024.0, p_phase.percentile(0.5), p_phase.percentile(0.99),
                p_phase.answers.back(), p_phase.refused);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KELVOR_SERVER_PROGRAM"))
        qputenv("KELVOR_SERVER_PROGRAM", KELVOR_SERVER_PROGRAM);
    std::unique_ptr<Campaign> stall = KelvorTest::fileCampaign(Name);
    KelvorTest::CampaignServer server;
    if (!server.addCampaign(*stall, QStringLiteral("stall.kvl")) || !server.start()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    std::printf("A till's %d changes before and after %d clients made %d changes each (the server then keeps the "
                "outcomes of %d changes, and its journal starts with them after a restart)\n",
                Changes, Clients, ChangesPerClient, Clients * ChangesPerClient);
    const Phase before = tillChanges(server, *stall, 'a');
    printPhase("before", before);
    const auto filling = Clock::now();
    const int fillRefused = fill(server);
    std::printf("  the fill: %d changes in %.1f s, refused %d\n", Clients * ChangesPerClient,
                std::chrono::duration<double>(Clock::now() - filling).count(), fillRefused);
    const bool restarted = server.stop() == 0 && server.start(server.port());
    const Phase after = tillChanges(server, *stall, 'b');
    printPhase("after", after);
    const int stopped = server.stop();
    if (!restarted || stopped != 0)
        std::fprintf(stderr, "the server did not stop or start cleanly: %s\n", qPrintable(server.errorOutput()));

    const auto ratio = [](double p_after, double p_before) { return p_before > 0.0 ? p_after / p_before : 0.0; };
    KelvorBench::note("bytes the server wrote for the till's changes, after the fill over before",
                      ratio(double(after.written), double(before.written)), "x", Goal);
    KelvorBench::note("median answer time, after the fill over before", ratio(after.percentile(0.5), before.percentile(0.5)),
                      "x", Goal);
    KelvorBench::note("99th percentile of the answer times, after the fill over before",
                      ratio(after.percentile(0.99), before.percentile(0.99)), "x");
    const int missed = KelvorBench::printNotes();
    const bool sound = restarted && stopped == 0 && fillRefused == 0 && before.refused + after.refused == 0;
    return sound && missed == 0 ? 0 : 1;
}
