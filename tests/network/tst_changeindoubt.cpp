#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/changesettlement.h"
#include "campaign/location.h"
#include "campaign/storagewatch.h"
#include "network/networkcampaignclient.h"
#include "network/settledchanges.h"
#include "people/customer.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/identifiedchanges.h"
#include "support/lossyrelay.h"
#include "support/olderserverfront.h"
#include "support/personcategories.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace ChangeInDoubtTests {

using namespace KELVOR;
using KelvorTest::LossyRelay;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
using CampaignPtr = std::unique_ptr<Campaign>;
/** Long enough for several attempts to connect again, each after a longer delay. */
constexpr int ReconnectWait = 5 * KelvorTest::LoadedMachineWait;

CampaignPtr open(quint16 p_port)
{
    return CampaignPtr(Campaign::openCampaign_Network(Host, QStringLiteral("Fair"), p_port, QString(), QString()));
}

/** The objects of the type as "name|informations", sorted: what a test compares. */
QStringList rowsOf(const Campaign &p_campaign, ObjectType p_type)
{
    QStringList rows;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i) {
        const CampaignObject *object = p_campaign.getObject(p_type, i, TypeID::ByPosition);
        const QString name = p_type == ObjectType::Payment
                                 ? static_cast<const Payment *>(object)->getAmount().toString()
                                 : object->getName();
        rows << name + QLatin1Char('|') + object->getInformations();
    }
    rows.sort();
    return rows;
}

} // namespace

/** A change whose answer the network lost, on a real client and a real kelvorserver with the
 *  tests' relay between them: lost before the server received it, or after the server
 *  applied it. The client says that it does not know, asks the server once the connection
 *  is back, and tells what became of it; the change lands once, or not at all, and the
 *  client then shows what the server holds. Each kind of change of each kind of object. */
class TestChangeInDoubt : public QObject
{
    Q_OBJECT

    std::unique_ptr<KelvorTest::CampaignServer> m_server;
    std::unique_ptr<LossyRelay> m_relay;

    /** The client (through the relay) adds a supplier of that name, whose answer the relay
     *  loses after the server stored it; with p_away, the relay refuses the client's
     *  connections from then on. The number of the change in doubt; 0 when it is not. */
    quint64 addWhoseAnswerIsLost(Campaign &p_client, const QString &p_name, bool p_away)
    {
        m_relay->dropNextDownstream();
        m_relay->setRefusing(p_away);
        if (p_client.addSupplier(p_name, Location()) || !m_relay->waitDropped() || !p_client.lastRefusalInDoubt())
            return 0;
        return p_client.lastChangeInDoubt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr fair = KelvorTest::peopleCampaign(KelvorTest::fileCampaign(QStringLiteral("Fair")));
        QVERIFY(fair->addPaymentMode(QStringLiteral("Cash")));
        QVERIFY2(m_server->addCampaign(*fair, QStringLiteral("fair.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }
    void init()
    {
        m_relay = std::make_unique<LossyRelay>();
        QVERIFY(m_relay->start(Host, m_server->port()));
    }
    void cleanup() { m_relay.reset(); }

    void aChangeWhoseAnswerIsLostLandsOnce_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("change"); // "add", "modify", "remove"
        QTest::addColumn<bool>("applied");  // lost after the server applied it, or before it received it
        const QList<std::pair<ObjectType, const char *>> types{
            {ObjectType::Supplier, "supplier"}, {ObjectType::Customer, "customer"}, {ObjectType::Payment, "payment"}};
        for (const auto &[type, name] : types) {
            for (const char *change : {"add", "modify", "remove"}) {
                QTest::addRow("%s of a %s, its answer lost", change, name) << int(type) << QString::fromLatin1(change) << true;
                QTest::addRow("%s of a %s, lost before the server", change, name)
                    << int(type) << QString::fromLatin1(change) << false;
            }
        }
    }
    void aChangeWhoseAnswerIsLostLandsOnce()
    {
        QFETCH(int, type);
        QFETCH(QString, change);
        QFETCH(bool, applied);
        const ObjectType objectType = intToObjectType(uint(type));
        static int round = 0;
        const QString tag = QStringLiteral("round %1").arg(++round);

        // The object a modification or removal is made on, stored by another client first.
        CampaignPtr direct = open(m_server->port());
        QVERIFY2(direct->getLastFileError() == FileErrorCode::NoError, qPrintable(direct->getLastNetworkError()));
        const auto addOne = [&](Campaign &p_campaign, const QString &p_informations) -> CampaignObject * {
            switch (objectType) {
            case ObjectType::Supplier:
                return p_campaign.addSupplier(tag, Location(), p_informations);
            case ObjectType::Customer:
                return p_campaign.addCustomer(tag, QStringLiteral("Cy"), 1, p_informations);
            default: {
                Customer *payer = p_campaign.getCustomer(0);
                return payer ? p_campaign.addPayment(payer, p_campaign.getPaymentMode(0), Amount(double(round)), QDate::currentDate(),
                                                     p_informations)
                             : nullptr;
            }
            }
        };
        if (objectType == ObjectType::Payment && direct->getNumberOfCustomers() == 0)
            QVERIFY(direct->addCustomer(QStringLiteral("Payer"), QStringLiteral("Pat"), 1));
        quint32 id = 0;
        if (change != QStringLiteral("add")) {
            const CampaignObject *made = addOne(*direct, tag + QStringLiteral(" as made"));
            QVERIFY(made);
            id = made->getId();
        }
        const QStringList before = rowsOf(*direct, objectType);

        CampaignPtr client = open(m_relay->port());
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        if (id != 0)
            QTRY_VERIFY(client->getObject(objectType, id, TypeID::ById));
        QSignalSpy restored(client.get(), &Campaign::connectionRestored);
        if (applied)
            m_relay->dropNextDownstream();
        else
            m_relay->dropNextUpstream();
        bool done = false;
        {
            StorageWatch watch(*client);
            if (change == QStringLiteral("add")) {
                done = addOne(*client, tag + QStringLiteral(" as added")) != nullptr;
            } else if (change == QStringLiteral("modify")) {
                CampaignObject *object = client->getObject(objectType, id, TypeID::ById);
                watch.keep(*object);
                object->setInformations(tag + QStringLiteral(" as changed"));
                object->save();
                done = !watch.refused();
            } else if (objectType == ObjectType::Supplier) {
                done = client->removeSupplier(id, TypeID::ById);
            } else if (objectType == ObjectType::Customer) {
                done = client->removeCustomer(id, TypeID::ById);
            } else {
                done = client->removePayment(id, TypeID::ById);
            }
            QVERIFY(m_relay->waitDropped());
            // Not known: neither told stored nor told refused.
            QVERIFY(!done);
            QVERIFY(watch.inDoubt());
            QVERIFY(client->lastRefusalInDoubt());
            QCOMPARE(client->getChangesInDoubt(), 1u);
            QVERIFY2(!client->getLastNetworkError().contains(QStringLiteral("not shown as stored")),
                     qPrintable(client->getLastNetworkError()));
            watch.takeBack();
        }
        const quint64 number = client->lastChangeInDoubt();
        QVERIFY(number != 0);

        // Back: the client asks, then loads the campaign again, and tells.
        QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
        const std::optional<ChangeSettlement> settled = client->settlementOf(number);
        QVERIFY(settled);
        QCOMPARE(settled->stored, applied);
        QCOMPARE(client->recentSettlements().size(), 1);
        QCOMPARE(client->getChangesInDoubt(), 0u);
        if (!applied)
            QCOMPARE(settled->refusal, SharingProtocol::errorText(VAQNetworkError::ChangeUnknown));

        QStringList expected = before;
        if (applied && change == QStringLiteral("add")) {
            expected << (objectType == ObjectType::Payment ? Amount(double(round)).toString() : tag) + QStringLiteral("|")
                            + tag + QStringLiteral(" as added");
            expected.sort();
            QCOMPARE(settled->parts.size(), 1);
            QVERIFY(client->getObject(objectType, settled->parts.first().id, TypeID::ById));
        } else if (applied && change == QStringLiteral("modify")) {
            expected.replaceInStrings(tag + QStringLiteral(" as made"), tag + QStringLiteral(" as changed"));
        } else if (applied) {
            expected.removeIf([&](const QString &p_row) { return p_row.endsWith(tag + QStringLiteral(" as made")); });
        }
        // Once, or not at all: as a fresh client connected directly reads it, and as this
        // one shows it.
        CampaignPtr fresh = open(m_server->port());
        QVERIFY2(fresh->getLastFileError() == FileErrorCode::NoError, qPrintable(fresh->getLastNetworkError()));
        QCOMPARE(rowsOf(*fresh, objectType), expected);
        QCOMPARE(rowsOf(*client, objectType), expected);
    }

    // The answer is lost, and the connection stays away a while: the change stays in doubt
    // meanwhile, and is settled once the connection is back, whatever the delay.
    void aChangeStaysInDoubtWhileTheNetworkIsDown()
    {
        CampaignPtr client = open(m_relay->port());
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        QSignalSpy restored(client.get(), &Campaign::connectionRestored);
        QVERIFY(addWhoseAnswerIsLost(*client, QStringLiteral("Down"), true) != 0);
        // The change cannot be made again meanwhile: the campaign is read-only.
        QVERIFY(!client->isConnected());
        QVERIFY(!client->addSupplier(QStringLiteral("Down"), Location()));
        QCOMPARE(client->getChangesInDoubt(), 1u);
        QTest::qWait(2500);
        QVERIFY(restored.isEmpty());
        m_relay->setRefusing(false);
        QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
        QCOMPARE(client->recentSettlements().size(), 1);
        QVERIFY(client->recentSettlements().first().stored);
        QCOMPARE(rowsOf(*open(m_server->port()), ObjectType::Supplier).filter(QStringLiteral("Down|")).size(), 1);
    }

    // While a change's answer is lost and the client away, so many other clients change
    // something that the server drops what it knew of this one: asked, it says that it
    // cannot tell, and the client tells so, never that the change is not stored.
    void aServerThatDroppedTheClientCannotTellWhatBecameOfItsChange()
    {
        CampaignPtr client = open(m_relay->port());
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        QSignalSpy restored(client.get(), &Campaign::connectionRestored);
        const quint64 number = addWhoseAnswerIsLost(*client, QStringLiteral("Dropped"), true);
        QVERIFY(number != 0);
        {
            KelvorTest::RawSharingClient raw;
            QVERIFY(raw.connectTo(m_server->port()));
            QCOMPARE(raw.ask(SharingProtocol::frame(SharingCommand::OpenCampaign,
                                                    [](QDataStream &p_out) { p_out << QStringLiteral("Fair"); }))
                         .first,
                     SharingCommand::Done);
            constexpr int Others = SettledChanges::KnownClients + 1;
            QCOMPARE(KelvorTest::IdentifiedChanges(QStringLiteral("Fair")).fill(raw, 'd', Others, 1), Others);
        }
        m_relay->setRefusing(false);
        QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
        const std::optional<ChangeSettlement> settled = client->settlementOf(number);
        QVERIFY(settled);
        QVERIFY(!settled->known);
        QVERIFY(!settled->stored);
        QCOMPARE(settled->refusal, SharingProtocol::errorText(VAQNetworkError::ChangeForgotten));
        QVERIFY(settled->refusal.contains(QStringLiteral("cannot tell whether the change is stored")));
        QCOMPARE(rowsOf(*client, ObjectType::Supplier).filter(QStringLiteral("Dropped|")).size(), 1);
    }

    // The server is replaced by one of the version before the features while a change's
    // answer is lost: such a server cannot be asked about it. The client loads the campaign
    // without asking, and tells that the server cannot tell whether the change is stored.
    void aServerWithoutFeaturesCannotTellWhatBecameOfAChange()
    {
        KelvorTest::OlderServerFront older(m_server->certificatePath(), m_server->keyPath(), m_server->port());
        QVERIFY(older.port() != 0);
        CampaignPtr client = open(m_relay->port());
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        QSignalSpy restored(client.get(), &Campaign::connectionRestored);
        // The connection open goes on to the server of today; the next one reaches the older.
        m_relay->setTarget(older.port());
        const quint64 number = addWhoseAnswerIsLost(*client, QStringLiteral("Older"), false);
        QVERIFY(number != 0);

        QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
        QCOMPARE(older.questionsAboutChanges(), 0);
        QCOMPARE(older.connections(), 1);
        const std::optional<ChangeSettlement> settled = client->settlementOf(number);
        QVERIFY(settled);
        QVERIFY(!settled->known);
        QVERIFY(!settled->stored);
        QVERIFY2(settled->refusal.contains(QStringLiteral("cannot tell whether the change is stored")),
                 qPrintable(settled->refusal));
        QCOMPARE(client->getChangesInDoubt(), 0u);
        QCOMPARE(rowsOf(*client, ObjectType::Supplier).filter(QStringLiteral("Older|")).size(), 1);
        // The session stays: a change made now is stored, without identity, over the same connection.
        QVERIFY(client->addSupplier(QStringLiteral("Older again"), Location()));
        QCOMPARE(rowsOf(*open(m_server->port()), ObjectType::Supplier).filter(QStringLiteral("Older")).size(), 2);
        QCOMPARE(older.connections(), 1);
        QCOMPARE(older.questionsAboutChanges(), 0);
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestChangeInDoubt)

} // namespace ChangeInDoubtTests
#include "tst_changeindoubt.moc"
