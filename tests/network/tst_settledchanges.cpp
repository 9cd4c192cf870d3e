#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/quantity.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "network/networkcampaignclient.h"
#include "network/settledchanges.h"
#include "network/sharedcampaign.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/vendor.h"
#include "support/campaignserver.h"
#include "support/campaigntestaccess.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/rawsharingclient.h"
#include "support/stallcampaign.h"
#include "support/testregistry.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

namespace SettledChangesTests {

using namespace KELVOR;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString Stall = QStringLiteral("Stall");
using CampaignPtr = std::unique_ptr<Campaign>;

/** A stall with an administrator ("ann"), a vendor with a login ("vera"), a customer, a
 *  payment mode and a product of 2.00 without tax. */
CampaignPtr stallCampaign()
{
    return KelvorTest::stallCampaign(Stall, {{QStringLiteral("Baker"), QStringLiteral("Bea")}});
}

/** A change's identity, of a client of its own. */
ChangeId identity(quint64 p_number, const QByteArray &p_client = QByteArray(ChangeId::KeyBytes, 'k'))
{
    return ChangeId{p_client, p_number};
}

/** The body of one part: a request as it would be sent alone. */
template <class Write> QByteArray part(SharingCommand p_command, Write p_write)
{
    return SharingProtocol::body(p_command, [&](QDataStream &p_out) {
        p_out << Stall;
        p_write(p_out);
    });
}

QByteArray addition(ObjectType p_type, const CampaignObject &p_object)
{
    return part(SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
        p_out << qint32(p_type);
        writeObjectToStream(p_out, p_type, &p_object);
    });
}

/** A change (400) of those parts, none keeping its id unless p_keepFirst. */
QByteArray changeFrame(const ChangeId &p_id, const QList<QByteArray> &p_parts, bool p_keepFirst = false)
{
    return SharingProtocol::frame(SharingCommand::Change, [&](QDataStream &p_out) {
        p_out << Stall << p_id << qint32(p_parts.size());
        for (qsizetype i = 0; i < p_parts.size(); ++i)
            p_out << p_parts.at(i) << quint8(i == 0 && p_keepFirst ? PartFlag::KeepId : PartFlag::None);
    });
}

QByteArray settleFrame(const ChangeId &p_id)
{
    return SharingProtocol::frame(SharingCommand::SettleChange, [&](QDataStream &p_out) { p_out << Stall << p_id; });
}

/** An answer as the tests read it: its command, its code (110), and the ids an
 *  acceptance gave the objects its parts added. */
struct Answer
{
    SharingCommand command{};
    qint32 code = 0;
    qint32 reason = 0;
    quint32 nextId = 0;
    QList<quint32> ids;
};

Answer answerOf(const QByteArray &p_body)
{
    Answer answer;
    QDataStream in(p_body);
    answer.command = SharingProtocol::readCommand(in);
    if (answer.command == SharingCommand::Error) {
        in >> answer.code;
        if (!in.atEnd())
            in >> answer.reason;
        if (!in.atEnd())
            in >> answer.nextId;
        return answer;
    }
    qint32 count = 0;
    in >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray arguments;
        in >> arguments;
        QDataStream part(arguments);
        SharingProtocol::prepare(part);
        quint32 id = 0;
        part >> id;
        answer.ids << id;
    }
    return answer;
}

} // namespace

/** The identity of a change on the campaign server: a change is applied at most once,
 *  whatever became of its answer (sent again, asked about), through a server stopped,
 *  killed and started again, and a journal started anew; a change the server was asked
 *  about and did not hold is never applied afterwards; a sale and its payment are one
 *  change, stored whole or not at all. */
class TestSettledChanges : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::CampaignServer> m_server;
    QString m_file;

    CampaignPtr office() const
    {
        return CampaignPtr(Campaign::openCampaign_Network(Host, Stall, m_server->port(), QStringLiteral("ann"),
                                                          QStringLiteral("secret")));
    }
    /** A raw session logged in as that person. */
    bool session(KelvorTest::RawSharingClient &p_raw, const QString &p_login, const QString &p_password) const
    {
        if (!p_raw.connectTo(m_server->port()))
            return false;
        p_raw.send(SharingProtocol::frame(SharingCommand::Version,
                                          [](QDataStream &p_out) { p_out << SharingProtocol::version(); }));
        QDataStream version(p_raw.next());
        bool equal = false;
        QString text;
        quint32 features = 0;
        if (SharingProtocol::readCommand(version) != SharingCommand::Version)
            return false;
        version >> equal >> text >> features;
        return equal && (features & SharingProtocol::IdentifiedChanges)
               && p_raw.ask(SharingProtocol::frame(SharingCommand::OpenCampaign,
                                                   [](QDataStream &p_out) { p_out << Stall; }))
                          .first
                      == SharingCommand::Done
               && p_raw.ask(SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
                      p_out << Stall << p_login << p_password;
                  })).first == SharingCommand::Done;
    }
    /** Stops the server as the row says, and starts it again on its port. */
    bool restart(const QString &p_how)
    {
        if (p_how.isEmpty())
            return true;
        if (p_how == QStringLiteral("killed after a save")) {
            // The change is in the file and before the journal's mark: the server's
            // bookkeeping takes it from there.
            const QDateTime saved = QFileInfo(m_file).lastModified();
            const QDeadlineTimer deadline(60000);
            while (QFileInfo(m_file).lastModified() == saved && !deadline.hasExpired())
                QTest::qWait(50);
        }
        if (p_how == QStringLiteral("killed after its journal started anew") && !outgrowJournal())
            return false;
        if (p_how.startsWith(QStringLiteral("killed")) ? !m_server->kill() : m_server->stop() != 0)
            return false;
        return m_server->start(m_server->port());
    }
    /** Changes one supplier's informations, large, until the journal holds more than the
     *  file and the least size that makes it start anew after a save; true once it did
     *  (the journal then holds the bookkeeping and the changes made since the save). */
    bool outgrowJournal() const
    {
        const QString journal = m_file + QStringLiteral(".journal");
        CampaignPtr clerk = office();
        Supplier *big = clerk->addSupplier(QStringLiteral("Big"), Location());
        if (!big)
            return false;
        qint64 largest = 0;
        for (int round = 0; round < 12; ++round) {
            big->setInformations(QString(256 * 1024, QLatin1Char('a' + round)));
            if (!big->save() && !clerk->isConnected())
                return false;
            largest = std::max(largest, QFileInfo(journal).size());
        }
        // Saved under changes, the journal starts anew far smaller than it grew.
        const QDeadlineTimer deadline(120000);
        while (QFileInfo(journal).size() > largest / 2 && !deadline.hasExpired())
            QTest::qWait(50);
        return QFileInfo(journal).size() <= largest / 2 && largest > SharedCampaign::CompactBytes;
    }
    int suppliersNamed(const QString &p_name) const
    {
        CampaignPtr fresh = office();
        int found = 0;
        for (unsigned int i = 0; i < fresh->getNumberOfSuppliers(); ++i)
            found += fresh->getSupplier(i)->getName() == p_name ? 1 : 0;
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr stall = stallCampaign();
        QVERIFY2(m_server->addCampaign(*stall, QStringLiteral("stall.kvl")), qPrintable(m_server->errorText()));
        m_file = m_server->dataFolder() + QStringLiteral("/campaigns/stall.kvl");
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }

    void aChangeIsAppliedOnce_data()
    {
        QTest::addColumn<QString>("restart");
        QTest::addColumn<bool>("ask"); // asked about (410), or sent again (400)
        for (const QString &how : {QString(), QStringLiteral("stopped"), QStringLiteral("killed"),
                                  QStringLiteral("killed after a save"),
                                  QStringLiteral("killed after its journal started anew")}) {
            const QByteArray server = how.isEmpty() ? QByteArray("the server running")
                                                    : QByteArray("the server ") + how.toUtf8() + " and started again";
            QTest::addRow("sent again, %s", server.constData()) << how << false;
            QTest::addRow("asked about, %s", server.constData()) << how << true;
        }
    }
    void aChangeIsAppliedOnce()
    {
        QFETCH(QString, restart);
        QFETCH(bool, ask);
        static quint64 number = 100;
        const ChangeId id = identity(++number);
        const QString name = QStringLiteral("Supplier %1").arg(id.number);
        CampaignPtr local = KelvorTest::fileCampaign(Stall);
        const Supplier *made = local->addSupplier(name, Location());
        QVERIFY(made);
        const QByteArray frame = changeFrame(id, {addition(ObjectType::Supplier, *made)});
        Answer first;
        {
            KelvorTest::RawSharingClient raw;
            QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
            raw.send(frame);
            first = answerOf(raw.next());
        }
        QCOMPARE(first.command, SharingCommand::Done);
        QCOMPARE(first.ids.size(), 1);
        QVERIFY2(this->restart(restart), qPrintable(m_server->errorOutput()));

        KelvorTest::RawSharingClient again;
        QVERIFY(session(again, QStringLiteral("ann"), QStringLiteral("secret")));
        again.send(ask ? settleFrame(id) : frame);
        const Answer second = answerOf(again.next());
        QCOMPARE(second.command, SharingCommand::Done);
        QCOMPARE(second.ids, first.ids);
        QCOMPARE(suppliersNamed(name), 1);
    }

    // Once the server said it does not hold a change, that change never lands: its copy on
    // the way from an old connection is refused as well.
    void aChangeAskedAboutAndNotHeldIsNeverApplied()
    {
        const ChangeId id = identity(7, QByteArray(ChangeId::KeyBytes, 'n'));
        CampaignPtr local = KelvorTest::fileCampaign(Stall);
        const Supplier *made = local->addSupplier(QStringLiteral("Never"), Location());
        KelvorTest::RawSharingClient raw;
        QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
        raw.send(settleFrame(id));
        Answer answer = answerOf(raw.next());
        QCOMPARE(answer.command, SharingCommand::Error);
        QCOMPARE(answer.code, qint32(VAQNetworkError::ChangeUnknown));
        raw.send(changeFrame(id, {addition(ObjectType::Supplier, *made)}));
        answer = answerOf(raw.next());
        QCOMPARE(answer.command, SharingCommand::Error);
        QCOMPARE(answer.code, qint32(VAQNetworkError::ChangeUnknown));
        QCOMPARE(suppliersNamed(QStringLiteral("Never")), 0);
        // A change refused for a reason is told so when asked about.
        const ChangeId refused = identity(8, QByteArray(ChangeId::KeyBytes, 'n'));
        raw.send(changeFrame(refused, {addition(ObjectType::Supplier, *made), addition(ObjectType::Supplier, *made)}));
        QCOMPARE(answerOf(raw.next()).code, qint32(VAQNetworkError::OperationRefused));
        raw.send(settleFrame(refused));
        QCOMPARE(answerOf(raw.next()).code, qint32(VAQNetworkError::OperationRefused));
    }

    // A till's sale: the order with its lines and its payment in one change of a vendor.
    void aSaleAndItsPaymentAreOneChange_data()
    {
        QTest::addColumn<double>("above"); // paid above the sale's total
        QTest::addColumn<int>("offset");   // the order's id written, from the one the server gives next
        QTest::addColumn<int>("code");
        QTest::newRow("stored whole") << 0.0 << 0 << 0;
        QTest::newRow("paid a cent above its total: nothing stored") << 0.01 << 0 << int(VAQNetworkError::NotPermitted);
        QTest::newRow("written under an id taken meanwhile: nothing stored, the next id told")
            << 0.0 << -1 << int(VAQNetworkError::IdNotNext);
    }
    void aSaleAndItsPaymentAreOneChange()
    {
        QFETCH(double, above);
        QFETCH(int, offset);
        QFETCH(int, code);
        CampaignPtr before = office();
        const unsigned int orders = before->getNumberOfOrders();
        const unsigned int payments = before->getNumberOfPayments();
        // Another client's order takes the id the till proposes.
        if (offset < 0)
            QVERIFY(before->addOrder());
        const quint32 next = before->getNextObjectId(ObjectType::Order);
        const quint32 written = offset < 0 ? next - 1 : next;

        Order sale(written, before.get());
        sale.setVendor(before->getVendor(0));
        sale.setCustomer(before->getCustomer(0));
        const OrderItem line(before->getProduct(0), Quantity(1), before.get());
        sale.addItem(&line);
        const Amount total = sale.getAmountWithTaxes();
        const Payment paid(1, sale.getCustomerId(), before->getPaymentMode(0)->getId(), total + Amount(above),
                           before.get(), QDate::currentDate(), QStringLiteral("Payment for order %1").arg(written));
        KelvorTest::RawSharingClient raw;
        QVERIFY(session(raw, QStringLiteral("vera"), QStringLiteral("v1")));
        raw.send(changeFrame(identity(quint64(1000 + orders)), {addition(ObjectType::Order, sale),
                                                               addition(ObjectType::Payment, paid)},
                             true));
        const Answer answer = answerOf(raw.next());
        QCOMPARE(answer.code, code);
        CampaignPtr after = office();
        const unsigned int added = offset < 0 ? 1 : 0;
        if (code != 0) {
            QCOMPARE(answer.command, SharingCommand::Error);
            QCOMPARE(after->getNumberOfOrders(), orders + added);
            QCOMPARE(after->getNumberOfPayments(), payments);
            if (code == int(VAQNetworkError::IdNotNext))
                QCOMPARE(answer.nextId, next);
            return;
        }
        QCOMPARE(answer.ids.size(), 2);
        QCOMPARE(answer.ids.first(), written);
        const Order *order = after->getOrder(written, TypeID::ById);
        QVERIFY(order);
        QCOMPARE(order->getNumberOfItems(), 1u);
        const Payment *payment = after->getPayment(answer.ids.at(1), TypeID::ById);
        QVERIFY(payment);
        QCOMPARE(payment->getAmount(), total);
        QCOMPARE(payment->getInformations(), QStringLiteral("Payment for order %1").arg(written));
    }

    // The server keeps what it told of the changes of its most recent clients: a refusal
    // made final (the sender told "not stored") stays while its client is among them, and
    // the least recent client makes room, its changes applied and refused together.
    void theMostRecentClientsKeepWhatTheyWereTold()
    {
        SettledChanges settled;
        const int clients = SettledChanges::KeptClients + 100;
        const auto key = [](int p_client) {
            QByteArray bytes(ChangeId::KeyBytes, '\0');
            qToBigEndian(quint32(p_client), bytes.data());
            return bytes;
        };
        for (int c = 0; c < clients; ++c) {
            settled.applied(ChangeId{key(c), 1}, {});
            QVERIFY(settled.forsake(ChangeId{key(c), 2}).final);
        }
        for (int c = 0; c < clients; ++c) {
            const bool recent = c >= clients - SettledChanges::KeptClients;
            const std::optional<SettledChanges::Refusal> refusal = settled.refusalOf(ChangeId{key(c), 2});
            QVERIFY2(recent == (refusal && refusal->final), qPrintable(QString::number(c)));
            QCOMPARE(settled.find(ChangeId{key(c), 1}) != nullptr, recent);
        }
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestSettledChanges)

} // namespace SettledChangesTests
#include "tst_settledchanges.moc"
