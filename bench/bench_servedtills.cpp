// Tills on a large served campaign. One private kelvorserver serves a small campaign (a
// hundredth of the medium one) and the medium campaign (5,000 customers, 200 vendors, 2,000
// products, 800 PLUs, 50,000 orders of four lines, 30,000 payments). On each in turn, four
// tills sell at a steady pace while three other clients log in and load the whole campaign.
// Each sale goes as the program's till sends it: one change holding the order of three PLU
// lines and a product line and its payment, whose text names the order, so that the order
// keeps the id the till proposes: the id the server set aside for that till with its answer
// to the till's last sale; when another till took the id proposed meanwhile (a till's first
// sale), the server refuses the change and names the id it gives next, and the till sends the
// sale again under that id. Prints the answer times of the tills' sales on each campaign
// (median, 99th percentile, worst; a sale sent again counts from its first sending), their
// ratio medium/small, the share of sales sent again (goal: at most 1 %), and how the logins
// went.
//
// The clients send the messages of the program's, and the tills load the campaign first (so
// that the other tills' changes reach them, and with them the ids the server gave), but none
// of them builds a campaign from what it receives: what the program does with it is not the
// server's work, and on a machine that runs both it would take the processors from the
// server. A login fails, as the program's does, when nothing of its answer came for
// SharingProtocol::Timeout ms.
//
// Then, in this process, what the server's thread would pay on the medium campaign if it
// built them itself: the campaign file's bytes and their SHA-256 (a save), and the payload
// of a login.
//
// Exits 1 when a sale was refused, a login failed, the medium campaign's 99th percentile is
// more than twice the small one's, or more than 1 % of the sales were sent again.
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
#include "benchreport.h"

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

constexpr int Tills = 8;
constexpr int SalesPerTill = 250;
constexpr auto SalePace = std::chrono::milliseconds(40);
constexpr int Logins = 3;
/** The sendings of a sale before the till gives up, as the program's. */
constexpr int SaleTries = 8;
constexpr double GoalRatio = 2.0;
/** The share of sales sent more than once, with every till selling at once. */
constexpr double GoalSentAgain = 0.01;

/** The answer times of one campaign's changes, and how its logins went. */
struct Phase
{
    QString name;
    std::vector<double> answers;
    int refused = 0;
    /** Sales sent again under the id the server named; refused sales whose every try found
     *  the id taken. */
    int sentAgain = 0;
    int outOfTries = 0;
    int tillsSelling = 0;
    int loginsLoaded = 0;
    std::vector<double> loginSeconds;
    QStringList loginErrors;
    double seconds = 0.0;

    double percentile(double p_share) const { return KelvorBench::percentile(answers, p_share); }
    double worst() const { return answers.empty() ? 0.0 : answers.back(); }
};

/** Writes the tills' sales as the program's till sends them. The orders and payments are
 *  made on the campaign, one at a time: the tills' threads take turns. */
class SaleWriter
{
public:
    explicit SaleWriter(const Campaign &p_campaign) : m_campaign(const_cast<Campaign &>(p_campaign)) {}

    /** The id the next order gets on the campaign as it was loaded. */
    quint32 firstOrderId() const { return m_campaign.getNextObjectId(ObjectType::Order); }

    /** The change (400) of sale p_n of till p_till: its order of three PLU lines and a product
     *  line, which keeps the id p_orderId, and its payment, whose text names the order. */
    QByteArray sale(int p_till, int p_n, quint32 p_orderId, const ChangeId &p_id)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const QString name = m_campaign.getCampaignName();
        const unsigned int plus = m_campaign.getNumberOfPLUs();
        const Customer *customer = m_campaign.getCustomer(unsigned(p_till) % m_campaign.getNumberOfCustomers());
        Order order(p_orderId, &m_campaign);
        order.setVendor(m_campaign.getVendor(unsigned(p_till) % m_campaign.getNumberOfVendors()));
        order.setCustomer(customer);
        order.setDate(QDate::currentDate());
        for (int line = 0; line < 3; ++line) {
            const OrderItem item(m_campaign.getPLU(unsigned(p_n * 3 + line) % plus), 1, &m_campaign);
            order.addItem(&item);
        }
        const OrderItem product(m_campaign.getProduct(unsigned(p_n) % m_campaign.getNumberOfProducts()), Quantity(0.5),
                                &m_campaign);
        order.addItem(&product);
        const Payment payment(m_campaign.getNextObjectId(ObjectType::Payment), customer->getId(),
                              m_campaign.getPaymentMode(0)->getId(), Amount(12), nullptr, QDate::currentDate(),
                              QStringLiteral("Payment for order %1").arg(order.getFormattedId()));
        const auto added = [&](ObjectType p_type, const CampaignObject &p_object) {
            return SharingProtocol::body(SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
                p_out << name << qint32(p_type);
                writeObjectToStream(p_out, p_type, &p_object);
            });
        };
        return SharingProtocol::frame(SharingCommand::Change, [&](QDataStream &p_out) {
            p_out << name << p_id << qint32(2);
            p_out << added(ObjectType::Order, order) << quint8(PartFlag::KeepId);
            p_out << added(ObjectType::Payment, payment) << quint8(PartFlag::None);
        });
    }

private:
    Campaign &m_campaign;
    std::mutex m_lock;
};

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

/** A till that sells on its loaded connection, as the program's till does. */
class Till
{
public:
    Till(KelvorTest::RawSharingClient &p_client, SaleWriter &p_writer, int p_number)
        : m_client(p_client), m_writer(p_writer), m_number(p_number), m_nextOrderId(p_writer.firstOrderId())
    {
    }

    /** Sends sale p_n, and again under the id the server names while another till took the
     *  one proposed, each time waiting for the answer past the other tills' changes; the
     *  answer time from the first sending is appended to answers. False when the sale was
     *  refused or no answer came. */
    bool sell(int p_n)
    {
        // The other tills' orders that came meanwhile, as the program's event loop applies
        // them between two sales.
        for (QByteArray forwarded = m_client.next(0); !forwarded.isEmpty(); forwarded = m_client.next(0))
            takeForwarded(forwarded);
        const auto start = Clock::now();
        bool sold = false;
        for (int attempt = 1; attempt <= SaleTries; ++attempt) {
            const quint32 proposed = m_held != 0 ? m_held : m_nextOrderId;
            m_client.send(m_writer.sale(m_number, p_n, proposed, ChangeId{m_key, ++m_changes}));
            const QByteArray answer = nextAnswer();
            QDataStream in(answer);
            const SharingCommand command = SharingProtocol::readCommand(in);
            if (!answer.isEmpty() && command == SharingCommand::Done) {
                // What each part alone would be answered; the order's first: the id it was given.
                qint32 parts = 0;
                QByteArray order;
                in >> parts >> order;
                QDataStream given(order);
                SharingProtocol::prepare(given);
                quint32 id = 0;
                given >> id;
                m_nextOrderId = std::max(m_nextOrderId, id + 1);
                // After the parts, the id the server set aside for this till's next sale.
                for (qint32 part = 1; part < parts; ++part) {
                    QByteArray skipped;
                    in >> skipped;
                }
                m_held = 0;
                if (!in.atEnd())
                    in >> m_held;
                sold = true;
                break;
            }
            qint32 code = 0;
            qint32 reason = 0;
            quint32 nextId = 0;
            in >> code >> reason >> nextId;
            if (answer.isEmpty() || command != SharingCommand::Error || code != qint32(VAQNetworkError::IdNotNext)
                || nextId == 0)
                break;
            m_held = 0;
            m_nextOrderId = nextId;
            if (attempt == SaleTries)
                ++outOfTries;
            else
                ++sentAgain;
        }
        answers.push_back(KelvorBench::milliseconds(Clock::now() - start));
        return sold;
    }

    std::vector<double> answers;
    /** Sales sent again under the id the server named, and sales given up after the last
     *  try, another till having taken the id each time, as the program's till gives up. */
    int sentAgain = 0;
    int outOfTries = 0;

private:
    /** The answer to the sale sent, past the other tills' changes; empty when none came. */
    QByteArray nextAnswer()
    {
        for (;;) {
            const QByteArray body = m_client.next(60000);
            const SharingCommand command = KelvorTest::RawSharingClient::answerOf(body).first;
            if (body.isEmpty() || command == SharingCommand::Done || command == SharingCommand::Error)
                return body;
            takeForwarded(body);
        }
    }

    /** The id of an order another till added. */
    void takeForwarded(const QByteArray &p_body)
    {
        QDataStream in(p_body);
        if (SharingProtocol::readCommand(in) != SharingCommand::ObjectAdded)
            return;
        QString name;
        qint32 type = 0;
        qint32 id = 0;
        in >> name >> type >> id;
        if (in.status() == QDataStream::Ok && ObjectType(type) == ObjectType::Order)
            m_nextOrderId = std::max(m_nextOrderId, quint32(id) + 1);
    }

    KelvorTest::RawSharingClient &m_client;
    SaleWriter &m_writer;
    const int m_number;
    const QByteArray m_key = ChangeId::newClientKey();
    quint64 m_changes = 0;
    quint32 m_nextOrderId;
    /** The id the server set aside for this till's next sale; 0: none told. */
    quint32 m_held = 0;
};

/** The tills sell on the served campaign while the logins load it, spread over the sales. */
Phase runPhase(const KelvorTest::CampaignServer &p_server, const Campaign &p_campaign)
{
    Phase phase;
    phase.name = p_campaign.getCampaignName();
    SaleWriter writer(p_campaign);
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
            Till selling(till, writer, k);
            int refused = 0;
            for (int n = 0; n < SalesPerTill; ++n) {
                // The tills take turns within the pace, as people at tills do not ring up at
                // the same instant.
                std::this_thread::sleep_until(start + n * SalePace + k * SalePace / Tills);
                refused += selling.sell(n) ? 0 : 1;
            }
            std::lock_guard<std::mutex> guard(lock);
            phase.answers.insert(phase.answers.end(), selling.answers.begin(), selling.answers.end());
            phase.refused += refused;
            phase.sentAgain += selling.sentAgain;
            phase.outOfTries += selling.outOfTries;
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
            const double seconds = KelvorBench::milliseconds(Clock::now() - begun) / 1000.0;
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
    phase.seconds = KelvorBench::milliseconds(Clock::now() - start) / 1000.0;
    std::sort(phase.answers.begin(), phase.answers.end());
    return phase;
}

double sentAgainShare(const Phase &p_phase)
{
    return p_phase.answers.empty() ? 0.0 : double(p_phase.sentAgain) / double(p_phase.answers.size());
}

void printPhase(const Phase &p_phase, const Campaign &p_campaign)
{
    std::printf("  %s campaign (%u customers, %u orders): %zu sales in %.1f s, refused %d (%d of them after %d tries, "
                "another till taking the id each time); sent again under the id the server named %d times\n",
                qPrintable(p_phase.name), p_campaign.getNumberOfCustomers(), p_campaign.getNumberOfOrders(),
                p_phase.answers.size(), p_phase.seconds, p_phase.refused, p_phase.outOfTries, SaleTries,
                p_phase.sentAgain);
    std::printf("    sales sent again: %.2f %% of %zu (goal at most %.0f %%)\n", sentAgainShare(p_phase) * 100.0,
                p_phase.answers.size(), GoalSentAgain * 100.0);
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
        const double took = KelvorBench::milliseconds(Clock::now() - start);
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

    std::printf("Tills on a served campaign: %d tills of %d sales each (an order of four lines and its payment in one "
                "change), one sale per %lld ms each, while %d clients log in and load the campaign\n",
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
    const bool firstSending = sentAgainShare(onSmall) <= GoalSentAgain && sentAgainShare(onMedium) <= GoalSentAgain;
    std::printf("  goal: at most %.0f %% of the sales sent again on each campaign: %s\n", GoalSentAgain * 100.0,
                firstSending ? "met" : "NOT MET");
    const int stopped = server.stop();
    if (stopped != 0)
        std::fprintf(stderr, "the server did not stop cleanly (%d): %s\n", stopped, qPrintable(server.errorOutput()));

    printBuildCosts(*medium);
    const bool sound = stopped == 0 && onSmall.refused + onMedium.refused == 0
                       && onSmall.tillsSelling + onMedium.tillsSelling == 2 * Tills
                       && onSmall.loginsLoaded + onMedium.loginsLoaded == 2 * Logins;
    return sound && fast && firstSending ? 0 : 1;
}
