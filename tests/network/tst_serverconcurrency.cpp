#include "campaign/campaign.h"
#include "network/networkcampaignclient.h"
#include "network/piecedwriter.h"
#include "people/customer.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "campaign/quantity.h"
#include "support/campaignserver.h"
#include "support/clientcrowd.h"
#include "support/personcategories.h"
#include "support/testregistry.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QEventLoop>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <array>
#include <atomic>
#include <barrier>

namespace ServerConcurrencyTests {

using namespace KELVOR;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
using CampaignPtr = std::unique_ptr<Campaign>;

/** The customers in list order, with their ids and informations. */
QString customersOf(const Campaign &p_campaign)
{
    QStringList customers;
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i) {
        const Customer *customer = p_campaign.getCustomer(i);
        customers << QStringLiteral("%1 %2 %3").arg(customer->getId()).arg(customer->getName(), customer->getInformations());
    }
    return customers.join(QLatin1Char('\n'));
}

/** What the server told of each whole campaign handed to a connection's socket: the pieces
 *  it took, and the whole campaigns its connections then still held to send. */
struct Handed
{
    qint64 bytes = 0;
    int pieces = 0;
    int held = 0;
    qint64 heldBytes = 0;
};

QList<Handed> handedCampaigns(const KelvorTest::CampaignServer &p_server)
{
    static const QRegularExpression line(QStringLiteral("A whole campaign of (\\d+) bytes was handed to a connection in "
                                                        "(\\d+) pieces; the connections hold (\\d+) whole campaigns "
                                                        "\\((\\d+) bytes\\) to send"));
    QList<Handed> handed;
    for (QRegularExpressionMatchIterator it = line.globalMatch(p_server.errorOutput()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        handed.append({match.captured(1).toLongLong(), match.captured(2).toInt(), match.captured(3).toInt(),
                       match.captured(4).toLongLong()});
    }
    return handed;
}

} // namespace

class TestServerConcurrency : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::CampaignServer> m_server;

    CampaignPtr open() const
    {
        return CampaignPtr(Campaign::openCampaign_Network(Host, QStringLiteral("Race"), m_server->port()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr race = KelvorTest::fileCampaign(QStringLiteral("Race"));
        QVERIFY(KelvorTest::placePeopleCategories(*race, 1));
        QVERIFY(race->addCustomer(QStringLiteral("Shared"), QStringLiteral("Sam"), 1));
        // What the tills sell.
        QVERIFY(race->addVendor(QStringLiteral("Till"), QStringLiteral("Tom"), 1));
        const ProductCat *drinks = race->addProductCat(QStringLiteral("Drinks"));
        QVERIFY(drinks);
        QVERIFY(race->addProduct(QStringLiteral("Tea"), drinks->getId(), 0, Amount(1), Amount(2)));
        QVERIFY(race->addPaymentMode(QStringLiteral("Cash")));
        QVERIFY2(m_server->addCampaign(*race, QStringLiteral("race.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }

    // While a client awaits the answer to its own change, another client's change of the
    // same field arrives: it is older on the server, so it must not win on that client.
    void concurrentEditsEndAsTheServerOrderedThem()
    {
        const auto held = [](const Campaign &p_campaign) {
            return p_campaign.getCustomer(0)->getInformations() + QLatin1Char('|') + p_campaign.getReportStyle();
        };
        KelvorTest::ClientCrowd crowd(2, [this] { return open(); }, held);
        // The last changes leave together, so that they surely meet on the server.
        std::barrier<> together(2);
        crowd.start([&together](int p_client, Campaign &p_campaign) {
            Customer *shared = p_campaign.getCustomer(0);
            for (int n = 0; n < 200; ++n) {
                const QString value = QStringLiteral("From%1-%2").arg(QChar(u'A' + p_client)).arg(n);
                if (n == 199)
                    together.arrive_and_wait();
                shared->setInformations(value);
                shared->save();
                if (n == 199)
                    together.arrive_and_wait();
                p_campaign.setReportStyle(value);
            }
            return true;
        });
        QVERIFY(crowd.waitWorked());
        const QString onServer = held(*open());
        crowd.settle(onServer);
        for (int k = 0; k < 2; ++k) {
            QVERIFY(crowd.outcome(k));
            QCOMPARE(crowd.finalSnapshot(k), onServer);
        }
    }

    void simultaneousAdditionsAreAllKeptUnderTheServersIds()
    {
        constexpr int Clients = 4;
        constexpr int Additions = 50;
        KelvorTest::ClientCrowd crowd(Clients, [this] { return open(); }, customersOf);
        crowd.start([](int p_client, Campaign &p_campaign) {
            for (int n = 0; n < Additions; ++n) {
                if (!p_campaign.addCustomer(QStringLiteral("Added"), QStringLiteral("New"), 1,
                                            QStringLiteral("%1-%2").arg(p_client).arg(n)))
                    return false;
            }
            return true;
        });
        QVERIFY(crowd.waitWorked());
        CampaignPtr server = open();
        const QString onServer = customersOf(*server);
        crowd.settle(onServer);
        QCOMPARE(server->getNumberOfCustomers(), 1u + Clients * Additions);
        QSet<quint32> ids;
        for (unsigned int i = 0; i < server->getNumberOfCustomers(); ++i)
            ids.insert(server->getCustomer(i)->getId());
        QCOMPARE(ids.size(), 1 + Clients * Additions);
        for (int k = 0; k < Clients; ++k) {
            QVERIFY2(crowd.outcome(k), "an addition was refused");
            QCOMPARE(crowd.finalSnapshot(k), onServer);
        }
    }

    // Tills selling at once: after a till's first sale, each of its sales lands at its first
    // sending, under the id the server set aside for it with its last answer, whatever the
    // other tills sold meanwhile; every sale is kept once, its payment naming its order.
    void tillsSellingAtOnceLandAtTheirFirstSending()
    {
        constexpr int Tills = 4;
        constexpr int Sales = 25;
        const unsigned int ordersBefore = open()->getNumberOfOrders();
        std::array<std::atomic<quint64>, Tills> sentAgain{};
        KelvorTest::ClientCrowd crowd(Tills, [this] { return open(); }, [](const Campaign &p_campaign) {
            return QString::number(p_campaign.getNumberOfOrders()) + QLatin1Char('/')
                   + QString::number(p_campaign.getNumberOfPayments());
        });
        crowd.start([&sentAgain](int p_till, Campaign &p_campaign) {
            quint64 afterFirst = 0;
            for (int n = 0; n < Sales; ++n) {
                Order made(0, &p_campaign);
                made.setVendor(p_campaign.getVendor(0)->getId());
                made.setCustomer(p_campaign.getCustomer(0)->getId());
                const OrderItem line(p_campaign.getProduct(0), Quantity(1), &p_campaign);
                made.addItem(&line);
                if (!p_campaign.addSale(made, p_campaign.getPaymentMode(0), made.getAmountWithTaxes(),
                                        QDate::currentDate(), QStringLiteral("Sale %1")))
                    return false;
                if (n == 0)
                    afterFirst = p_campaign.getRefusedChanges();
            }
            sentAgain[size_t(p_till)] = p_campaign.getRefusedChanges() - afterFirst;
            return true;
        });
        QVERIFY(crowd.waitWorked());
        for (int k = 0; k < Tills; ++k) {
            QVERIFY2(crowd.outcome(k), "a sale was refused");
            QCOMPARE(sentAgain[size_t(k)].load(), quint64(0));
        }
        CampaignPtr server = open();
        QCOMPARE(server->getNumberOfOrders(), ordersBefore + Tills * Sales);
        QSet<QString> named;
        for (unsigned int i = 0; i < server->getNumberOfPayments(); ++i)
            named.insert(server->getPayment(i)->getInformations());
        for (unsigned int i = ordersBefore; i < server->getNumberOfOrders(); ++i)
            QVERIFY(named.contains(QStringLiteral("Sale %1").arg(server->getOrder(i)->getFormattedId())));
        QCOMPARE(named.size(), Tills * Sales);
        crowd.settle(QString::number(server->getNumberOfOrders()) + QLatin1Char('/')
                     + QString::number(server->getNumberOfPayments()));
    }

    // A client that loads the campaign while others change it gets the campaign as it stood
    // when it asked, then every change made since, each once: it ends holding what the
    // server holds, whichever moment of the changes it loaded at.
    void aCampaignLoadedWhileOthersChangeItHoldsEveryChangeOnce()
    {
        constexpr int Writers = 3;
        constexpr int Additions = 200;
        constexpr int Loaders = 3;
        std::atomic<int> added{0};
        std::atomic<bool> settle{false};
        QString expected;
        QMutex lock;
        QStringList held(Loaders);
        QList<int> loadedAt(Loaders);
        std::vector<std::unique_ptr<QThread>> loaders;
        for (int k = 0; k < Loaders; ++k) {
            loaders.emplace_back(QThread::create([&, k] {
                // Each loads once a share of the additions was made, while they go on.
                while (added.load() < (k + 1) * Writers * Additions / (Loaders + 1) && !settle.load())
                    QThread::msleep(1);
                const CampaignPtr campaign = open();
                const int addedWhenLoaded = added.load();
                QDeadlineTimer deadline(KelvorTest::LoadedMachineWait);
                QString customers;
                for (;;) {
                    QEventLoop loop;
                    QTimer::singleShot(5, &loop, &QEventLoop::quit);
                    loop.exec();
                    customers = campaign->getLastFileError() == FileErrorCode::NoError ? customersOf(*campaign) : QString();
                    QMutexLocker guard(&lock);
                    if ((settle.load() && customers == expected) || deadline.hasExpired())
                        break;
                }
                QMutexLocker guard(&lock);
                held[k] = customers;
                loadedAt[k] = addedWhenLoaded;
            }));
            loaders.back()->start();
        }
        KelvorTest::ClientCrowd crowd(Writers, [this] { return open(); }, customersOf);
        crowd.start([&added](int p_client, Campaign &p_campaign) {
            for (int n = 0; n < Additions; ++n) {
                if (!p_campaign.addCustomer(QStringLiteral("Loaded"), QStringLiteral("While"), 1,
                                            QStringLiteral("%1-%2").arg(p_client).arg(n)))
                    return false;
                ++added;
            }
            return true;
        });
        QVERIFY(crowd.waitWorked());
        const QString onServer = customersOf(*open());
        {
            QMutexLocker guard(&lock);
            expected = onServer;
        }
        settle.store(true);
        crowd.settle(onServer);
        for (auto &loader : loaders)
            loader->wait();
        qInfo("the loaders loaded after %d, %d and %d of %d additions", loadedAt[0], loadedAt[1], loadedAt[2],
              Writers * Additions);
        for (int k = 0; k < Loaders; ++k)
            QCOMPARE(held[k], onServer);
    }

    // Two order editors whose OKs land together, round after round, give the same invoice
    // number, to a new order or to their stored one: the server keeps the first, refuses
    // the second in the program's words naming the number, and loses nothing else of
    // either editor (each also stores orders numbered its own).
    void anInvoiceNumberIsGivenOnce_data()
    {
        QTest::addColumn<bool>("stored"); // the second editor numbers its stored order
        QTest::newRow("two new orders") << false;
        QTest::newRow("a new order and a stored order given the number") << true;
    }
    void anInvoiceNumberIsGivenOnce()
    {
        QFETCH(bool, stored);
        constexpr int Rounds = 60;
        constexpr int Editors = 2;
        // The rows keep to numbers of their own.
        static quint32 base = 0;
        base += 10000;
        const auto ownNumber = [](int p_editor, int p_round) { return base + 1000 * quint32(p_editor + 1) + quint32(p_round); };
        const auto ordersOf = [](const Campaign &p_campaign) {
            QStringList orders;
            for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i)
                orders << QStringLiteral("%1:%2").arg(p_campaign.getOrder(i)->getId()).arg(p_campaign.getOrder(i)->getInvoiceId());
            return orders.join(QLatin1Char(' '));
        };
        // What each editor was told of the shared number of each round: empty when stored.
        std::array<QStringList, Editors> told;
        for (QStringList &texts : told)
            texts = QStringList(Rounds, QStringLiteral("not sent"));
        std::barrier<> together(Editors);
        KelvorTest::ClientCrowd crowd(Editors, [this] { return open(); }, ordersOf);
        crowd.start([&](int p_editor, Campaign &p_campaign) {
            bool stepsStored = true;
            for (int round = 0; round < Rounds; ++round) {
                Order own(0, &p_campaign);
                own.setFacture(ownNumber(p_editor, round));
                stepsStored = p_campaign.addCompleteOrder(own) && stepsStored;
                Order *numbered = stored && p_editor == 1 ? p_campaign.addCompleteOrder(Order(0, &p_campaign)) : nullptr;
                stepsStored = (numbered || !stored || p_editor != 1) && stepsStored;
                const quint64 refusedBefore = p_campaign.getRefusedChanges();
                // Each editor meets the other every round, whatever became of its own steps.
                together.arrive_and_wait();
                if (numbered) {
                    numbered->setFacture(base + quint32(round));
                    numbered->save();
                } else {
                    Order made(0, &p_campaign);
                    made.setFacture(base + quint32(round));
                    p_campaign.addCompleteOrder(made);
                }
                told[size_t(p_editor)][round] =
                    p_campaign.getRefusedChanges() == refusedBefore ? QString() : p_campaign.getLastNetworkError();
            }
            return stepsStored;
        });
        QVERIFY(crowd.waitWorked());
        CampaignPtr server = open();
        const QString onServer = ordersOf(*server);
        crowd.settle(onServer);
        QMap<quint32, int> holders;
        for (unsigned int i = 0; i < server->getNumberOfOrders(); ++i)
            holders[server->getOrder(i)->getInvoiceId()] += 1;
        for (int round = 0; round < Rounds; ++round) {
            const quint32 shared = base + quint32(round);
            QCOMPARE(holders.value(shared), 1);
            const QStringList texts{told[0].at(round), told[1].at(round)};
            QVERIFY2(texts.count(QString()) == 1, qPrintable(texts.join(QLatin1Char('|'))));
            QVERIFY2(texts.contains(QStringLiteral("Invoice number %1 already existed.").arg(shared)),
                     qPrintable(texts.join(QLatin1Char('|'))));
            for (int editor = 0; editor < Editors; ++editor)
                QCOMPARE(holders.value(ownNumber(editor, round)), 1);
        }
        for (int editor = 0; editor < Editors; ++editor) {
            QVERIFY(crowd.outcome(editor));
            QCOMPARE(crowd.finalSnapshot(editor), onServer);
        }
    }

    // Many programs open a campaign whose whole message spans many pieces at the same moment:
    // each receives it whole, all of them the same; the server sends one message shared by
    // them all, piece by piece, and holds none of it once it was handed to their sockets.
    void manyLoginsOfALargeCampaignAllReceiveItWhole()
    {
        constexpr int Logins = 20;
        constexpr int Customers = 3000;
        KelvorTest::CampaignServer server;
        server.setEnvironmentVariable(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvor.network.debug=true"));
        const QString name = QStringLiteral("Crowded");
        QString original;
        {
            CampaignPtr crowded = KelvorTest::fileCampaign(name);
            QVERIFY(KelvorTest::placePeopleCategories(*crowded, 1));
            // Notes of a few hundred characters make a campaign of some megabytes.
            const QString notes = QStringLiteral("A long note about the customer, kept with it. ").repeated(12);
            for (int n = 0; n < Customers; ++n)
                QVERIFY(crowded->addCustomer(QStringLiteral("Customer %1").arg(n), QStringLiteral("Crowd"), 1,
                                             notes + QString::number(n)));
            original = customersOf(*crowded);
            QVERIFY2(server.addCampaign(*crowded, QStringLiteral("crowded.kvl")), qPrintable(server.errorText()));
        }
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        const qint64 idleKiB = server.status(QStringLiteral("VmRSS"));
        QVERIFY(idleKiB > 0);
        QVERIFY(server.resetPeakMemory());

        KelvorTest::ClientCrowd crowd(
            Logins,
            [&] { return CampaignPtr(Campaign::openCampaign_Network(Host, name, server.port())); }, customersOf);
        crowd.start([](int, Campaign &) { return true; });
        QVERIFY(crowd.waitWorked());
        crowd.settle(original);
        for (int k = 0; k < Logins; ++k) {
            QVERIFY2(crowd.outcome(k), "a login did not receive the campaign");
            QCOMPARE(crowd.finalSnapshot(k), original);
        }

        // Told once each whole campaign was handed over: the last leaves none held.
        QTRY_COMPARE(handedCampaigns(server).size(), Logins);
        const QList<Handed> handed = handedCampaigns(server);
        const qint64 peakKiB = server.status(QStringLiteral("VmHWM"));
        const qint64 afterKiB = server.status(QStringLiteral("VmRSS"));
        qInfo("%d logins of a campaign sent in %d pieces: server memory %lld KiB idle, %lld KiB at the peak, "
              "%lld KiB after",
              Logins, handed.first().pieces, idleKiB, peakKiB, afterKiB);
        const qint64 frameBytes = handed.first().bytes;
        QVERIFY2(frameBytes > 8 * KELVOR::PiecedWriter::PieceBytes, qPrintable(QString::number(frameBytes)));
        for (const Handed &one : handed) {
            QCOMPARE(one.bytes, frameBytes);
            QVERIFY2(one.pieces >= frameBytes / KELVOR::PiecedWriter::PieceBytes, qPrintable(QString::number(one.pieces)));
            // One message for all of them, never one each.
            QVERIFY2(one.held <= 1, qPrintable(QString::number(one.held)));
        }
        QCOMPARE(handed.last().held, 0);
        QCOMPARE(handed.last().heldBytes, 0);
        // Twenty copies of the campaign, one in each layer of each connection, would be some
        // sixty of it; the shared message and the pieces in flight are a few.
        QVERIFY2(peakKiB - idleKiB < 8 * frameBytes / 1024,
                 qPrintable(QStringLiteral("%1 KiB more for a campaign of %2 KiB").arg(peakKiB - idleKiB).arg(frameBytes / 1024)));
        QCOMPARE(server.stop(), 0);
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestServerConcurrency)

} // namespace ServerConcurrencyTests
#include "tst_serverconcurrency.moc"
