// Tills on a large served campaign. One private kelvorserver serves a small campaign (a
// hundredth of the medium one) and the medium campaign (5,000 customers, 200 vendors, 2,000
// products, 800 PLUs, 50,000 orders of four lines, 30,000 payments). On each in turn, four
// tills sell at a steady pace, each sale an order of three PLU lines and a product line
// stored at once, then its payment, while three other clients log in and load the whole
// campaign. Prints the answer times of the tills' changes on each campaign (median, 99th
// percentile, worst), their ratio medium/small, and how the logins went.
//
// The clients send the messages of the program's, and the tills load the campaign first (so
// that the other tills' changes reach them), but none of them builds a campaign from what it
// receives: what the program does with it is not the server's work, and on a machine that
// runs both it would take the processors from the server. A login fails, as the program's
// does, when nothing of its answer came for SharingProtocol::Timeout ms.
//
// Then, in this process, what the server's thread would pay on the medium campaign if it
// built them itself: the campaign file's bytes and their SHA-256 (a save), and the payload
// of a login.
//
// Exits 1 when a change was refused, a login failed, or the medium campaign's 99th
// percentile is more than twice the small one's.
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/quantity.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "network/campaignpayload.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "storage/fileaccess.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/rawsharingclient.h"

#include "campaigngenerator.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using namespace KELVOR;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Tills = 4;
constexpr int SalesPerTill = 250;
constexpr auto SalePace = std::chrono::milliseconds(40);
constexpr int Logins = 3;
constexpr double GoalRatio = 2.0;

double milliseconds(Clock::duration p_duration)
{
    return std::chrono::duration<double, std::milli>(p_duration).count();
}

/** The answer times of one campaign's changes, and how its logins went. */
struct Phase
{
    QString name;
    std::vector<double> answers;
    int refused = 0;
    int tillsSelling = 0;
    int loginsLoaded = 0;
    std::vector<double> loginSeconds;
    QStringList loginErrors;
    double seconds = 0.0;

    double percentile(double p_share) const
    {
        return answers.empty() ? 0.0 : answers[size_t(p_share * double(answers.size() - 1))];
    }
    double worst() const { return answers.empty() ? 0.0 : answers.back(); }
};

/** The messages of a till's sales: for each, the order of three PLU lines and a product
 *  line, stored at once, then its payment, as the program's till sends them. */
QList<QByteArray> salesOf(const Campaign &p_campaign, int p_till)
{
    Campaign &campaign = const_cast<Campaign &>(p_campaign);
    const QString name = campaign.getCampaignName();
    const unsigned int plus = campaign.getNumberOfPLUs();
    const Customer *customer = campaign.getCustomer(unsigned(p_till) % campaign.getNumberOfCustomers());
    const auto added = [&](ObjectType p_type, const CampaignObject &p_object) {
        return SharingProtocol::frame(SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
            p_out << name << qint32(p_type);
            writeObjectToStream(p_out, p_type, &p_object);
        });
    };
    QList<QByteArray> messages;
    for (int n = 0; n < SalesPerTill; ++n) {
        Order order(campaign.getNextObjectId(ObjectType::Order), &campaign);
        order.setVendor(campaign.getVendor(unsigned(p_till) % campaign.getNumberOfVendors()));
        order.setCustomer(customer);
        order.setDate(QDate::currentDate());
        for (int line = 0; line < 3; ++line) {
            const OrderItem item(campaign.getPLU(unsigned(n * 3 + line) % plus), 1, &campaign);
            order.addItem(&item);
        }
        const OrderItem product(campaign.getProduct(unsigned(n) % campaign.getNumberOfProducts()), Quantity(0.5),
                                &campaign);
        order.addItem(&product);
        messages << added(ObjectType::Order, order);
        const Payment payment(campaign.getNextObjectId(ObjectType::Payment), customer->getId(),
                              campaign.getPaymentMode(0)->getId(), Amount(12), nullptr, QDate::currentDate(),
                              QStringLiteral("till %1 sale %2").arg(p_till).arg(n));
        messages << added(ObjectType::Payment, payment);
    }
    return messages;
}

/** Opens the campaign and loads it whole, as the program's client does: from then on the
 *  other clients' changes reach the connection. False when a step was refused or nothing
 *  came for p_wait ms. */
bool load(KelvorTest::RawSharingClient &p_client, quint16 p_port, const QString &p_name, int p_wait)
{
    const auto named = [&](SharingCommand p_command) {
        return SharingProtocol::frame(p_command, [&](QDataStream &p_out) { p_out << p_name; });
    };
    if (!p_client.connectTo(p_port) || p_client.ask(named(SharingCommand::OpenCampaign)).first != SharingCommand::Done)
        return false;
    p_client.send(named(SharingCommand::SendCampaign));
    return KelvorTest::RawSharingClient::answerOf(p_client.next(p_wait)).first == SharingCommand::WholeCampaign;
}

/** Sends the message and waits for its answer, past the other tills' changes; the answer
 *  time is appended. False when the change was refused or no answer came. */
bool change(KelvorTest::RawSharingClient &p_till, const QByteArray &p_message, std::vector<double> &p_answers)
{
    const auto start = Clock::now();
    p_till.send(p_message);
    for (;;) {
        const SharingCommand command = KelvorTest::RawSharingClient::answerOf(p_till.next(60000)).first;
        if (command == SharingCommand::Done || command == SharingCommand::Error || command == SharingCommand(0)) {
            p_answers.push_back(milliseconds(Clock::now() - start));
            return command == SharingCommand::Done;
        }
    }
}

/** The tills sell on the served campaign while the logins load it, spread over the sales. */
Phase runPhase(const KelvorTest::CampaignServer &p_server, const Campaign &p_campaign)
{
    Phase phase;
    phase.name = p_campaign.getCampaignName();
    std::vector<QList<QByteArray>> sales;
    for (int k = 0; k < Tills; ++k)
        sales.push_back(salesOf(p_campaign, k));
    std::mutex lock;
    std::atomic<int> opened{0};
    std::vector<std::unique_ptr<QThread>> threads;
    // The tills load the campaign first; the sales begin together once all of them did.
    std::atomic<qint64> startNanos{0};
    for (int k = 0; k < Tills; ++k) {
        threads.emplace_back(QThread::create([&, k] {
            KelvorTest::RawSharingClient till;
            // The tills load together before they sell: their wait is not measured.
            const bool ready = load(till, p_server.port(), phase.name, 120000);
            if (!ready)
                std::fprintf(stderr, "till %d: the campaign did not load\n", k);
            ++opened;
            while (startNanos.load() == 0)
                QThread::msleep(1);
            if (!ready)
                return;
            const Clock::time_point start{Clock::duration(startNanos.load())};
            const QList<QByteArray> &messages = sales[size_t(k)];
            std::vector<double> answers;
            int refused = 0;
            for (qsizetype n = 0; n < messages.size(); ++n) {
                // A sale's order and payment go one after the other, the sales at the pace.
                if (n % 2 == 0)
                    std::this_thread::sleep_until(start + (n / 2) * SalePace);
                refused += change(till, messages[n], answers) ? 0 : 1;
            }
            std::lock_guard<std::mutex> guard(lock);
            phase.answers.insert(phase.answers.end(), answers.begin(), answers.end());
            phase.refused += refused;
            phase.tillsSelling += 1;
        }));
        threads.back()->start();
    }
    while (opened.load() < Tills)
        QThread::msleep(10);
    const Clock::time_point start = Clock::now();
    startNanos.store(start.time_since_epoch().count());
    const auto salesTime = SalesPerTill * SalePace;
    for (int login = 0; login < Logins; ++login) {
        threads.emplace_back(QThread::create([&, login] {
            std::this_thread::sleep_until(start + salesTime * (login + 1) / (Logins + 1));
            const auto begun = Clock::now();
            KelvorTest::RawSharingClient client;
            const bool loaded = load(client, p_server.port(), phase.name, SharingProtocol::Timeout);
            const double seconds = milliseconds(Clock::now() - begun) / 1000.0;
            std::lock_guard<std::mutex> guard(lock);
            if (loaded) {
                phase.loginsLoaded += 1;
                phase.loginSeconds.push_back(seconds);
            } else {
                phase.loginErrors << QStringLiteral("no whole campaign after %1 s").arg(seconds, 0, 'f', 1);
            }
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        thread->wait();
    phase.seconds = milliseconds(Clock::now() - start) / 1000.0;
    std::sort(phase.answers.begin(), phase.answers.end());
    return phase;
}

void printPhase(const Phase &p_phase, const Campaign &p_campaign)
{
    std::printf("  %s campaign (%u customers, %u orders): %zu changes in %.1f s, refused %d\n", qPrintable(p_phase.name),
                p_campaign.getNumberOfCustomers(), p_campaign.getNumberOfOrders(), p_phase.answers.size(),
                p_phase.seconds, p_phase.refused);
    std::printf("    answers p50 %.2f ms, p99 %.2f ms, worst %.1f ms\n", p_phase.percentile(0.50),
                p_phase.percentile(0.99), p_phase.worst());
    std::printf("    logins that received the whole campaign: %d of %d, in", p_phase.loginsLoaded, Logins);
    for (const double seconds : p_phase.loginSeconds)
        std::printf(" %.2f s", seconds);
    std::printf("\n");
    for (const QString &error : p_phase.loginErrors)
        std::printf("    login failed: %s\n", qPrintable(error));
    // A phase takes a while: what was measured shows at once.
    std::fflush(stdout);
}

/** How long p_work takes, the fastest of three, in milliseconds. */
template <class Work> double fastest(Work p_work)
{
    double best = 0.0;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        p_work();
        const double took = milliseconds(Clock::now() - start);
        best = run == 0 ? took : std::min(best, took);
    }
    return best;
}

/** What the server's thread would pay to build a save's bytes and digest, and a login's
 *  payload, itself. */
void printBuildCosts(const Campaign &p_campaign)
{
    const AbstractDataContainer &container = *CampaignTestAccess::container(const_cast<Campaign &>(p_campaign));
    QByteArray bytes;
    const double file = fastest([&] { bytes = FileAccess::campaignBytes(&container); });
    const double digest = fastest([&] { QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); });
    QByteArray payload;
    const double login = fastest([&] {
        payload = SharingProtocol::frame(SharingCommand::WholeCampaign,
                                         [&](QDataStream &p_out) { CampaignPayload::write(p_out, container); });
    });
    std::printf("Where a save's and a login's time go on the medium campaign (in this process):\n");
    std::printf("  the campaign file's bytes (%.1f MB) %.0f ms, their SHA-256 %.0f ms; a login's payload (%.1f MB) %.0f ms\n",
                double(bytes.size()) / 1e6, file, digest, double(payload.size()) / 1e6, login);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KELVOR_SERVER_PROGRAM"))
        qputenv("KELVOR_SERVER_PROGRAM", KELVOR_SERVER_PROGRAM);

    const KelvorBench::CampaignSize mediumSize = KelvorBench::CampaignSize::medium();
    std::unique_ptr<Campaign> small = KelvorBench::CampaignGenerator(mediumSize.scaled(0.01)).generate();
    std::unique_ptr<Campaign> medium = KelvorBench::CampaignGenerator(mediumSize).generate();
    CampaignTestAccess::container(*small)->setCampaignName(QStringLiteral("Small"));
    CampaignTestAccess::container(*medium)->setCampaignName(QStringLiteral("Medium"));
    KelvorTest::CampaignServer server;
    if (!server.addCampaign(*small, QStringLiteral("small.kvl")) || !server.addCampaign(*medium, QStringLiteral("medium.kvl"))
        || !server.start()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.errorText()));
        return 1;
    }

    std::printf("Tills on a served campaign: %d tills of %d sales each (an order of four lines stored at once, then its "
                "payment), one sale per %lld ms each, while %d clients log in and load the campaign\n",
                Tills, SalesPerTill, qint64(SalePace.count()), Logins);
    const Phase onSmall = runPhase(server, *small);
    printPhase(onSmall, *small);
    const Phase onMedium = runPhase(server, *medium);
    printPhase(onMedium, *medium);
    const auto ratio = [](double p_medium, double p_small) { return p_small > 0.0 ? p_medium / p_small : 0.0; };
    const double p99Ratio = ratio(onMedium.percentile(0.99), onSmall.percentile(0.99));
    std::printf("  medium/small: p50 %.2fx, p99 %.2fx, worst %.2fx\n",
                ratio(onMedium.percentile(0.50), onSmall.percentile(0.50)), p99Ratio,
                ratio(onMedium.worst(), onSmall.worst()));
    const bool fast = p99Ratio <= GoalRatio;
    std::printf("  goal: the medium campaign's p99 within %.0fx the small one's: %s\n", GoalRatio, fast ? "met" : "NOT MET");
    const int stopped = server.stop();
    if (stopped != 0)
        std::fprintf(stderr, "the server did not stop cleanly (%d): %s\n", stopped, qPrintable(server.errorOutput()));

    printBuildCosts(*medium);
    const bool sound = stopped == 0 && onSmall.refused + onMedium.refused == 0
                       && onSmall.tillsSelling + onMedium.tillsSelling == 2 * Tills
                       && onSmall.loginsLoaded + onMedium.loginsLoaded == 2 * Logins;
    return sound && fast ? 0 : 1;
}
