// Payments sent apart from their sale on a served campaign, whatever the customer bought
// before. One private kelvorserver serves two campaigns alike but for their history: a
// walk-in customer to whom a vendor's tills sold 1,600 sales in one, 8,000 in the other,
// each paid at the till (the sale and its payment in one change). Then, in turns on the two
// campaigns, the vendor stores a sale alone (as the order dialog does) and sends its payment
// apart (as the payment form does): the server allocates that payment to the customer's
// sales still owed for. Prints the payments' answer times (median, 90th percentile) on each
// campaign and their ratio 8,000/1,600 (goal: within 1.5x: what a payment costs does not
// grow with the sales its customer paid before).
//
// Exits 1 when a change was refused or the ratio of the medians missed its goal.
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/quantity.h"
#include "catalogue/product.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "support/campaignserver.h"
#include "support/rawsharingclient.h"
#include "support/stallcampaign.h"
#include "benchreport.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace KELVOR;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int FewSales = 1600;
constexpr int ManySales = 8000;
constexpr int Payments = 150;
// The till's changes go in batches: the server answers a batch in few rounds.
constexpr int Batch = 200;
constexpr double GoalRatio = 1.5;

/** One served campaign: the vendor's connection to it, and the messages of its till. */
class Served
{
public:
    /** A stall whose only customer is the walk-in one. */
    explicit Served(const QString &p_name)
        : m_local(KelvorTest::stallCampaign(p_name, {{QStringLiteral("Walk-in"), QStringLiteral("Customer")}})),
          m_name(p_name)
    {
    }

    Campaign &local() { return *m_local; }

    bool logIn(quint16 p_port)
    {
        const auto answered = [this](const QByteArray &p_frame) {
            return m_vendor.ask(p_frame).first == SharingCommand::Done;
        };
        return m_vendor.connectTo(p_port)
               && answered(SharingProtocol::frame(SharingCommand::OpenCampaign,
                                                  [&](QDataStream &p_out) { p_out << m_name; }))
               && answered(SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
                      p_out << m_name << QStringLiteral("vera") << QStringLiteral("v1");
                  }));
    }

    /** A change of those objects added together. */
    QByteArray change(const QList<std::pair<ObjectType, const CampaignObject *>> &p_added)
    {
        return SharingProtocol::frame(SharingCommand::Change, [&](QDataStream &p_out) {
            p_out << m_name << ChangeId{m_key, ++m_changes} << qint32(p_added.size());
            for (const auto &[type, object] : p_added) {
                p_out << SharingProtocol::body(SharingCommand::ObjectAdded, [&](QDataStream &p_part) {
                    p_part << m_name << qint32(type);
                    writeObjectToStream(p_part, type, object);
                }) << quint8(PartFlag::None);
            }
        });
    }
    /** A sale of one jam to the walk-in customer. */
    Order sale()
    {
        Order made(0, m_local.get());
        made.setVendor(m_local->getVendor(0));
        made.setCustomer(m_local->getCustomer(0));
        made.setDate(QDate::currentDate());
        const OrderItem line(m_local->getProduct(0), Quantity(1), m_local.get());
        made.addItem(&line);
        return made;
    }
    Payment payment(const Amount &p_amount)
    {
        return Payment(0, m_local->getCustomer(0)->getId(), m_local->getPaymentMode(0)->getId(), p_amount,
                       m_local.get(), QDate::currentDate());
    }

    /** The till's sales, each with its payment, sent a batch at a time; false when one was
     *  refused or not answered. */
    bool sellAtTheTill(int p_sales)
    {
        const Order made = sale();
        const Payment paid = payment(made.getAmountWithTaxes());
        for (int sent = 0; sent < p_sales; sent += Batch) {
            const int batch = std::min(Batch, p_sales - sent);
            for (int n = 0; n < batch; ++n)
                m_vendor.send(change({{ObjectType::Order, &made}, {ObjectType::Payment, &paid}}));
            for (int n = 0; n < batch; ++n) {
                if (KelvorTest::RawSharingClient::answerOf(m_vendor.next(60000)).first != SharingCommand::Done)
                    return false;
            }
        }
        return true;
    }

    /** A sale stored alone, then its payment sent apart: the payment's answer time (ms), or
     *  a negative time when either was refused. */
    double payApart()
    {
        const Order made = sale();
        if (m_vendor.ask(change({{ObjectType::Order, &made}})).first != SharingCommand::Done)
            return -1.0;
        const Payment paid = payment(made.getAmountWithTaxes());
        const QByteArray message = change({{ObjectType::Payment, &paid}});
        const auto start = Clock::now();
        const bool done = m_vendor.ask(message).first == SharingCommand::Done;
        const double took = KelvorBench::milliseconds(Clock::now() - start);
        return done ? took : -1.0;
    }

private:
    std::unique_ptr<Campaign> m_local;
    QString m_name;
    KelvorTest::RawSharingClient m_vendor;
    QByteArray m_key = ChangeId::newClientKey();
    quint64 m_changes = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KELVOR_SERVER_PROGRAM"))
        qputenv("KELVOR_SERVER_PROGRAM", KELVOR_SERVER_PROGRAM);

    Served few(QStringLiteral("Few"));
    Served many(QStringLiteral("Many"));
    KelvorTest::CampaignServer server;
    if (!server.addCampaign(few.local(), QStringLiteral("few.kvl")) || !server.addCampaign(many.local(), QStringLiteral("many.kvl"))
        || !server.start()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    if (!few.logIn(server.port()) || !many.logIn(server.port())) {
        std::fprintf(stderr, "the vendor could not log in\n");
        return 1;
    }
    const auto sold = Clock::now();
    if (!few.sellAtTheTill(FewSales) || !many.sellAtTheTill(ManySales)) {
        std::fprintf(stderr, "a till's sale was refused\n");
        return 1;
    }
    std::printf("Payments apart from their sale: the walk-in customer bought %d sales on one campaign, %d on the "
                "other, each paid at the till (%.1f s to sell them)\n",
                FewSales, ManySales, std::chrono::duration<double>(Clock::now() - sold).count());
    // In turns, so that both campaigns meet the machine as it is.
    std::vector<double> onFew;
    std::vector<double> onMany;
    for (int n = 0; n < Payments; ++n) {
        onFew.push_back(few.payApart());
        onMany.push_back(many.payApart());
        if (onFew.back() < 0.0 || onMany.back() < 0.0) {
            std::fprintf(stderr, "a sale or its payment was refused\n");
            return 1;
        }
    }
    const double fewMedian = KelvorBench::percentile(onFew, 0.5);
    const double manyMedian = KelvorBench::percentile(onMany, 0.5);
    const double ratio = fewMedian > 0.0 ? manyMedian / fewMedian : 0.0;
    std::printf("  %d payments each, a vendor's, of a sale stored alone just before\n", Payments);
    std::printf("  after %d walk-in sales: answer p50 %.2f ms, p90 %.2f ms\n", FewSales, fewMedian, KelvorBench::percentile(onFew, 0.9));
    std::printf("  after %d walk-in sales: answer p50 %.2f ms, p90 %.2f ms\n", ManySales, manyMedian, KelvorBench::percentile(onMany, 0.9));
    const bool flat = ratio <= GoalRatio;
    std::printf("  %d/%d: p50 %.2fx (goal: within %.1fx): %s\n", ManySales, FewSales, ratio, GoalRatio,
                flat ? "met" : "NOT MET");
    const int stopped = server.stop();
    if (stopped != 0)
        std::fprintf(stderr, "the server did not stop cleanly (%d): %s\n", stopped, qPrintable(server.errorOutput()));
    return flat && stopped == 0 ? 0 : 1;
}
