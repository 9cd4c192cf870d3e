#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/quantity.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "network/campaignjournal.h"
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
#include "support/identifiedchanges.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/rawsharingclient.h"
#include "support/stallcampaign.h"
#include "support/testregistry.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <limits>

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

const KelvorTest::IdentifiedChanges Identified(Stall);

template <class Write> QByteArray part(SharingCommand p_command, Write p_write)
{
    return Identified.part(p_command, p_write);
}

QByteArray addition(ObjectType p_type, const CampaignObject &p_object)
{
    return part(SharingCommand::ObjectAdded, [&](QDataStream &p_out) {
        p_out << qint32(p_type);
        writeObjectToStream(p_out, p_type, &p_object);
    });
}

QByteArray changeFrame(const ChangeId &p_id, const QList<QByteArray> &p_parts, bool p_keepFirst = false)
{
    return Identified.change(p_id, p_parts, p_keepFirst);
}

QByteArray settleFrame(const ChangeId &p_id)
{
    return SharingProtocol::frame(SharingCommand::SettleChange, [&](QDataStream &p_out) { p_out << Stall << p_id; });
}

QByteArray clientKey(char p_group, quint32 p_index)
{
    return KelvorTest::IdentifiedChanges::clientKey(p_group, p_index);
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
    /** After an addition that kept its id: the id set aside for the sender's next one. */
    quint32 held = 0;
};

/** A till's sale under that id, one line of the first product to the first customer and its
 *  payment (above the sale's total by that much), in one change that keeps the order's id. */
struct Sale
{
    QByteArray frame;
    Amount total;
};
Sale saleOf(Campaign &p_campaign, quint32 p_id, const ChangeId &p_identity, Amount p_above = Amount())
{
    Order order(p_id, &p_campaign);
    order.setVendor(p_campaign.getVendor(0));
    order.setCustomer(p_campaign.getCustomer(0));
    const OrderItem line(p_campaign.getProduct(0), Quantity(1), &p_campaign);
    order.addItem(&line);
    const Amount total = order.getAmountWithTaxes();
    const Payment paid(1, order.getCustomerId(), p_campaign.getPaymentMode(0)->getId(), total + p_above, &p_campaign,
                       QDate::currentDate(), QStringLiteral("Payment for order %1").arg(p_id));
    return {changeFrame(p_identity, {addition(ObjectType::Order, order), addition(ObjectType::Payment, paid)}, true),
            total};
}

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
    if (!in.atEnd())
        in >> answer.held;
    return answer;
}

/** What the table tells of a change: the kind of judgement, and for a refusal its code. */
QString judged(const SettledChanges &p_settled, const ChangeId &p_id)
{
    using Kind = SettledChanges::Judgement::Kind;
    const SettledChanges::Judgement judgement = p_settled.judge(p_id);
    switch (judgement.kind) {
    case Kind::Applied:
        return QStringLiteral("applied");
    case Kind::Refused:
        return QStringLiteral("refused %1%2").arg(qint32(judgement.refusal.error)).arg(judgement.refusal.final ? "" : " for now");
    case Kind::Fresh:
        return QStringLiteral("fresh");
    case Kind::Forgotten:
        return QStringLiteral("forgotten");
    }
    return {};
}

SettledChanges writtenAndRead(const SettledChanges &p_settled)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    SharingProtocol::prepare(out);
    p_settled.write(out);
    QDataStream in(bytes);
    SharingProtocol::prepare(in);
    SettledChanges read;
    if (!read.read(in))
        qWarning("the table did not read back");
    return read;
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
    /** Changes one supplier's informations, large, until the journal, grown beyond the
     *  file and the least size that makes it start anew after a save, started anew; true
     *  once it did (the journal then holds the bookkeeping and the changes made since the
     *  save). Whether a save starts it anew depends on what the file and the journal held
     *  when the save's bytes were taken: the changes go on until one did. */
    bool outgrowJournal() const
    {
        const QString journal = m_file + QStringLiteral(".journal");
        CampaignPtr clerk = office();
        Supplier *big = clerk->addSupplier(QStringLiteral("Big"), Location());
        if (!big)
            return false;
        qint64 largest = 0;
        const auto startedAnew = [&] {
            return largest > SharedCampaign::CompactBytes && QFileInfo(journal).size() <= largest / 2;
        };
        for (int round = 0; round < 200; ++round) {
            big->setInformations(QString(256 * 1024, QLatin1Char('a' + round % 26)));
            if (!big->save() && !clerk->isConnected())
                return false;
            if (startedAnew())
                return true;
            largest = std::max(largest, QFileInfo(journal).size());
            // A save under way may start it anew once it ends: each round gives it time.
            const QDeadlineTimer pause(200);
            while (!startedAnew() && !pause.hasExpired())
                QTest::qWait(20);
            if (startedAnew())
                return true;
        }
        return false;
    }
    /** What the journal holds now (its records end at readBytes: zeros laid ahead follow). */
    CampaignJournal::Reading journalReading() const
    {
        QFile journal(m_file + QStringLiteral(".journal"));
        if (!journal.open(QIODevice::ReadOnly))
            return {};
        return CampaignJournal::scan(journal, CampaignJournal::fileDigest(m_file));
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
        QTest::addColumn<bool>("taken");   // written under the id of another client's order
        QTest::addColumn<int>("code");
        QTest::newRow("stored whole") << 0.0 << false << 0;
        QTest::newRow("paid a cent above its total: nothing stored") << 0.01 << false << int(VAQNetworkError::NotPermitted);
        QTest::newRow("written under an id taken meanwhile: nothing stored, the next id told")
            << 0.0 << true << int(VAQNetworkError::IdNotNext);
    }
    void aSaleAndItsPaymentAreOneChange()
    {
        QFETCH(double, above);
        QFETCH(bool, taken);
        QFETCH(int, code);
        CampaignPtr before = office();
        const unsigned int orders = before->getNumberOfOrders();
        const unsigned int payments = before->getNumberOfPayments();
        static quint64 number = 1000;
        Amount total;
        const auto sale = [&](quint32 p_id) {
            const Sale made = saleOf(*before, p_id, identity(++number), Amount(above));
            total = made.total;
            return made.frame;
        };
        KelvorTest::RawSharingClient raw;
        QVERIFY(session(raw, QStringLiteral("vera"), QStringLiteral("v1")));
        quint32 written = 0;
        if (taken) {
            // Another client's order takes the id the server gives next.
            const Order *other = before->addOrder();
            QVERIFY(other);
            written = other->getId();
        } else {
            // The id the server gives next lies beyond what a client sees where tills gone
            // left ids set aside: a till learns it, refused, and sells under it.
            raw.send(sale(900000));
            const Answer probe = answerOf(raw.next());
            QCOMPARE(probe.code, qint32(VAQNetworkError::IdNotNext));
            written = probe.nextId;
        }
        raw.send(sale(written));
        const Answer answer = answerOf(raw.next());
        QCOMPARE(answer.code, code);
        CampaignPtr after = office();
        const unsigned int added = taken ? 1 : 0;
        if (code != 0) {
            QCOMPARE(answer.command, SharingCommand::Error);
            QCOMPARE(after->getNumberOfOrders(), orders + added);
            QCOMPARE(after->getNumberOfPayments(), payments);
            if (code == int(VAQNetworkError::IdNotNext))
                QCOMPARE(answer.nextId, written + 1);
            return;
        }
        QCOMPARE(answer.ids.size(), 2);
        QCOMPARE(answer.ids.first(), written);
        // The next sale's id is set aside for this till.
        QVERIFY(answer.held > written);
        const Order *order = after->getOrder(written, TypeID::ById);
        QVERIFY(order);
        QCOMPARE(order->getNumberOfItems(), 1u);
        const Payment *payment = after->getPayment(answer.ids.at(1), TypeID::ById);
        QVERIFY(payment);
        QCOMPARE(payment->getAmount(), total);
        QCOMPARE(payment->getInformations(), QStringLiteral("Payment for order %1").arg(written));
    }

    // Tills that sell at the same moment: each learns, with the answer to its sale (or the
    // refusal of its first), an id set aside for it alone, under which its next sale lands
    // at its first sending whatever the other tills sell meanwhile. Were they all to
    // propose the next id, they would take it from each other round after round.
    void tillsSellingAtOnceLandAtTheirFirstSending_data()
    {
        QTest::addColumn<int>("tills");
        QTest::newRow("two tills") << 2;
        QTest::newRow("four tills") << 4;
        QTest::newRow("eight tills") << 8;
    }
    void tillsSellingAtOnceLandAtTheirFirstSending()
    {
        QFETCH(int, tills);
        constexpr int Rounds = 5;
        CampaignPtr before = office();
        const unsigned int orders = before->getNumberOfOrders();
        const unsigned int payments = before->getNumberOfPayments();
        std::vector<std::unique_ptr<KelvorTest::RawSharingClient>> raws;
        for (int t = 0; t < tills; ++t) {
            raws.push_back(std::make_unique<KelvorTest::RawSharingClient>());
            QVERIFY(session(*raws.back(), QStringLiteral("vera"), QStringLiteral("v1")));
        }
        static quint64 number = 5000;
        const auto sale = [&](int p_till, quint32 p_id) {
            return saleOf(*before, p_id, identity(++number, clientKey('p', quint32(p_till)))).frame;
        };
        // Every till's first sale, all at once, under an id the server gives no one: each is
        // told an id of its own.
        std::vector<quint32> held(size_t(tills), 0);
        for (int t = 0; t < tills; ++t)
            raws[size_t(t)]->send(sale(t, 900000));
        for (int t = 0; t < tills; ++t) {
            const Answer answer = answerOf(raws[size_t(t)]->next());
            QCOMPARE(answer.code, qint32(VAQNetworkError::IdNotNext));
            held[size_t(t)] = answer.nextId;
        }
        QList<quint32> sold;
        for (int round = 0; round < Rounds; ++round) {
            QSet<quint32> told(held.begin(), held.end());
            QCOMPARE(told.size(), tills);
            for (int t = 0; t < tills; ++t)
                raws[size_t(t)]->send(sale(t, held[size_t(t)]));
            for (int t = 0; t < tills; ++t) {
                const Answer answer = answerOf(raws[size_t(t)]->next());
                QCOMPARE(answer.command, SharingCommand::Done);
                QCOMPARE(answer.ids.first(), held[size_t(t)]);
                sold << held[size_t(t)];
                QVERIFY(answer.held != 0 && !told.contains(answer.held));
                held[size_t(t)] = answer.held;
            }
        }
        CampaignPtr after = office();
        QCOMPARE(after->getNumberOfOrders(), orders + unsigned(tills * Rounds));
        QCOMPARE(after->getNumberOfPayments(), payments + unsigned(tills * Rounds));
        for (const quint32 id : std::as_const(sold))
            QVERIFY2(after->getOrder(id, TypeID::ById), qPrintable(QString::number(id)));
    }

    // The id set aside for a till's next sale stays its own while the till stores objects of
    // other kinds between two sales, whole or not, and other tills sell: its next sale still
    // lands at its first sending.
    void aTillKeepsTheIdHeldForItsNextSaleThroughOtherChanges()
    {
        CampaignPtr before = office();
        static quint64 number = 7000;
        const QByteArray till = clientKey('h', 1);
        KelvorTest::RawSharingClient raw;
        QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
        raw.send(saleOf(*before, 900000, identity(++number, till)).frame);
        const Answer probe = answerOf(raw.next());
        QCOMPARE(probe.code, qint32(VAQNetworkError::IdNotNext));
        raw.send(saleOf(*before, probe.nextId, identity(++number, till)).frame);
        const Answer first = answerOf(raw.next());
        QCOMPARE(first.command, SharingCommand::Done);
        const quint32 held = first.held;
        QVERIFY(held != 0);

        // Another client's supplier, then this till's supplier under the next id, kept whole,
        // then one whose id the server gives.
        const Supplier *other = before->addSupplier(QStringLiteral("Held elsewhere"), Location());
        QVERIFY(other);
        const Supplier kept(other->getId() + 1, QStringLiteral("Held whole"), before.get());
        raw.send(changeFrame(identity(++number, till), {addition(ObjectType::Supplier, kept)}, true));
        QCOMPARE(answerOf(raw.next()).command, SharingCommand::Done);
        raw.send(changeFrame(identity(++number, till), {addition(ObjectType::Supplier, kept)}));
        QCOMPARE(answerOf(raw.next()).command, SharingCommand::Done);
        // Another till sells meanwhile, under an id of its own.
        KelvorTest::RawSharingClient another;
        QVERIFY(session(another, QStringLiteral("vera"), QStringLiteral("v1")));
        another.send(saleOf(*before, 900000, identity(++number, clientKey('h', 2))).frame);
        const Answer theirs = answerOf(another.next());
        QCOMPARE(theirs.code, qint32(VAQNetworkError::IdNotNext));
        QVERIFY(theirs.nextId != held);
        another.send(saleOf(*before, theirs.nextId, identity(++number, clientKey('h', 2))).frame);
        QCOMPARE(answerOf(another.next()).command, SharingCommand::Done);

        raw.send(saleOf(*before, held, identity(++number, till)).frame);
        const Answer next = answerOf(raw.next());
        QCOMPARE(next.command, SharingCommand::Done);
        QCOMPARE(next.ids.first(), held);
        CampaignPtr after = office();
        QVERIFY(after->getOrder(held, TypeID::ById));
        QCOMPARE(after->getSupplier(other->getId() + 1, TypeID::ById)->getName(), QStringLiteral("Held whole"));
    }

    // The server keeps what it told of the changes of its most recent clients: a refusal
    // made final (the sender told "not stored") stays while its client is among them, and
    // the least recent client makes room, its changes applied and refused together. What
    // it no longer holds of a change it applied it never takes for a change it did not
    // apply: it cannot tell. The order of recency survives the table's writing.
    void theLeastRecentClientsMakeRoom_data()
    {
        QTest::addColumn<int>("clients");
        QTest::addColumn<bool>("reread"); // written and read back, as across a restart
        for (const bool reread : {false, true}) {
            const char *how = reread ? ", the table written and read back" : "";
            QTest::addRow("outcomes of the least recent dropped%s", how) << SettledChanges::KeptClients + 100 << reread;
            QTest::addRow("the least recent dropped whole%s", how) << SettledChanges::KnownClients + 100 << reread;
        }
    }
    void theLeastRecentClientsMakeRoom()
    {
        QFETCH(int, clients);
        QFETCH(bool, reread);
        SettledChanges settled;
        const auto key = [](int p_client) { return clientKey('\0', quint32(p_client)); };
        for (int c = 0; c < clients; ++c) {
            settled.applied(ChangeId{key(c), 1}, {});
            QVERIFY(settled.forsake(ChangeId{key(c), 2}).final);
        }
        if (reread)
            settled = writtenAndRead(settled);
        const QString refusedForGood = QStringLiteral("refused %1").arg(qint32(VAQNetworkError::ChangeUnknown));
        for (int c = 0; c < clients; ++c) {
            const bool recent = c >= clients - SettledChanges::KeptClients;
            const bool known = c >= clients - SettledChanges::KnownClients;
            const QByteArray row = QByteArray::number(c);
            QVERIFY2(judged(settled, ChangeId{key(c), 1}) == (recent ? QStringLiteral("applied") : QStringLiteral("forgotten")),
                     row.constData());
            // Refusals are kept for the server's life: read back, the change forsaken may be sent now.
            const QString forsaken = !known ? QStringLiteral("forgotten") : reread ? QStringLiteral("fresh") : refusedForGood;
            QVERIFY2(judged(settled, ChangeId{key(c), 2}) == forsaken, row.constData());
        }
        QCOMPARE(judged(settled, ChangeId{clientKey('n', 0), 1}), QStringLiteral("fresh"));
        // The next client takes the place of the least recent still holding its outcomes.
        const int oldest = clients - SettledChanges::KeptClients;
        settled.applied(ChangeId{clientKey('n', 0), 1}, {});
        QCOMPARE(judged(settled, ChangeId{key(oldest), 1}), QStringLiteral("forgotten"));
        QCOMPARE(judged(settled, ChangeId{key(oldest + 1), 1}), QStringLiteral("applied"));
    }

    // A client's changes come in the order of their numbers: below the highest one applied,
    // a change the table does not hold was not applied, unless it is older than the outcomes
    // kept: then the server cannot tell. A table of the layout before reads so too.
    void aClientsHighestNumberTellsWhatCameBefore_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("expected"); // what numbers 1 to 8 are judged
        // Client "kk..k" applied 5 and 6 (one part each: 351 of a supplier, id 7).
        const QByteArray outcome = QByteArray::fromHex("00000001" "0000015f" "0000000a" "00000007");
        const QByteArray key = QByteArray::fromHex("00000010") + QByteArray(ChangeId::KeyBytes, 'k');
        QTest::newRow("the layout before: the lowest number held is the floor")
            << QByteArray::fromHex("00000001") + key + QByteArray::fromHex("00000002") + QByteArray::fromHex("0000000000000005")
                   + outcome + QByteArray::fromHex("0000000000000006") + outcome
            << QStringList{"forgotten", "forgotten", "forgotten", "forgotten", "applied", "applied", "fresh", "fresh"};
        QTest::newRow("the layout with recency: highest 6, floor 3, 6 held")
            << QByteArray::fromHex("fffffffe" "00000001") + key
                   + QByteArray::fromHex("0000000000000006" "0000000000000003" "00000001" "0000000000000006") + outcome
                   + QByteArray::fromHex("ffffffff")
            << QStringList{"forgotten", "forgotten", "refused 1420", "refused 1420", "refused 1420", "applied", "fresh", "fresh"};
    }
    void aClientsHighestNumberTellsWhatCameBefore()
    {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, expected);
        SettledChanges settled;
        QDataStream in(table);
        SharingProtocol::prepare(in);
        QVERIFY(settled.read(in));
        QVERIFY(in.atEnd());
        QStringList told;
        for (quint64 number = 1; number <= 8; ++number)
            told << judged(settled, ChangeId{QByteArray(ChangeId::KeyBytes, 'k'), number});
        QCOMPARE(told, expected);
        const SettledChanges::Outcome *outcome = settled.find(ChangeId{QByteArray(ChangeId::KeyBytes, 'k'), 6});
        QVERIFY(outcome);
        QCOMPARE(outcome->size(), 1);
        QCOMPARE(outcome->first().id, 7u);
        // Written in the layout with recency, the table tells the same.
        QStringList again;
        const SettledChanges written = writtenAndRead(settled);
        for (quint64 number = 1; number <= 8; ++number)
            again << judged(written, ChangeId{QByteArray(ChangeId::KeyBytes, 'k'), number});
        QCOMPARE(again, expected);
    }

    void theTableIsWrittenAsTheJournalKeepsIt()
    {
        SettledChanges settled;
        settled.applied(ChangeId{QByteArray(ChangeId::KeyBytes, 'b'), 9}, {{SharingCommand::ObjectRemoved, ObjectType::Customer, 3}});
        settled.applied(ChangeId{QByteArray(ChangeId::KeyBytes, 'a'), 2}, {});
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        SharingProtocol::prepare(out);
        settled.write(out);
        // The least recent first; the filter of the clients dropped is empty.
        QCOMPARE(bytes.toHex(), QByteArray("fffffffe" "00000002"
                                           "00000010" "62626262626262626262626262626262"
                                           "0000000000000009" "0000000000000001" "00000001"
                                           "0000000000000009" "00000001" "00000160" "00000000" "00000003"
                                           "00000010" "61616161616161616161616161616161"
                                           "0000000000000002" "0000000000000001" "00000001"
                                           "0000000000000002" "00000000"
                                           "ffffffff"));
    }

    // A server that served weeks of tills holds the outcomes of a thousand clients' last
    // changes: its journal starts with them, larger than the campaign file, and still no
    // change makes a save or a new journal of its own; what a change costs the server, in
    // bytes written, stays what it was.
    void aFullTableMakesNoChangeASave()
    {
        constexpr int Clients = 1000;
        {
            KelvorTest::RawSharingClient raw;
            QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
            QCOMPARE(Identified.fill(raw, 'f', Clients, SettledChanges::KeptPerClient), Clients * SettledChanges::KeptPerClient);
        }
        // A clean stop starts the journal anew, holding the table.
        QVERIFY2(restart(QStringLiteral("stopped")), qPrintable(m_server->errorOutput()));
        const CampaignJournal::Reading started = journalReading();
        const qint64 kept = started.recordsFrom + started.keptBytes;
        QVERIFY2(kept > SharedCampaign::CompactBytes && kept > QFileInfo(m_file).size(), qPrintable(QString::number(kept)));

        // Each client asks about its own changes, on a connection of its own.
        for (const ChangeId &id : {ChangeId{clientKey('f', 0), 1},
                                   ChangeId{clientKey('f', Clients - 1), quint64(SettledChanges::KeptPerClient)}}) {
            KelvorTest::RawSharingClient asker;
            QVERIFY(session(asker, QStringLiteral("ann"), QStringLiteral("secret")));
            asker.send(settleFrame(id));
            QCOMPARE(answerOf(asker.next()).command, SharingCommand::Done);
        }
        KelvorTest::RawSharingClient raw;
        QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
        const qint64 journalBefore = journalReading().readBytes;
        const qint64 writtenBefore = m_server->writtenBytes();
        QVERIFY(writtenBefore >= 0);
        constexpr int Changes = 100;
        for (int n = 1; n <= Changes; ++n) {
            raw.send(Identified.styleChange(ChangeId{clientKey('g', 0), quint64(n)}));
            QCOMPARE(answerOf(raw.next()).command, SharingCommand::Done);
        }
        // Besides the zeros the journal lays ahead of its records: were each change saved (it
        // may be, on a machine so slow that changes pause), the small campaign and the
        // journal's mark would cost a few KB; a new journal costs the whole table.
        const qint64 written = m_server->writtenBytes() - writtenBefore;
        QVERIFY2(written < 256 * 1024 + Changes * 8 * 1024, qPrintable(QStringLiteral("%1 bytes written").arg(written)));
        const qint64 grown = journalReading().readBytes - journalBefore;
        QVERIFY2(grown > 0 && grown < Changes * 2048, qPrintable(QStringLiteral("the journal grew by %1 bytes").arg(grown)));
    }

    // Clients that changed something, a restart, then two thousand new clients and another
    // restart: each of the first is answered what it was, never "not stored", and its
    // change sent again is not applied again.
    void noAppliedChangeIsToldNotStored_data()
    {
        QTest::addColumn<QString>("restart");
        QTest::addColumn<char>("group");
        QTest::newRow("the server stopped twice") << QStringLiteral("stopped") << 's';
        QTest::newRow("the server killed twice") << QStringLiteral("killed") << 'x';
    }
    void noAppliedChangeIsToldNotStored()
    {
        QFETCH(QString, restart);
        QFETCH(char, group);
        constexpr int Recent = 10;
        constexpr int Newer = 2000;
        CampaignPtr local = KelvorTest::fileCampaign(Stall);
        QList<QByteArray> frames;
        QList<Answer> first;
        {
            KelvorTest::RawSharingClient raw;
            QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
            for (int c = 0; c < Recent; ++c) {
                const Supplier *made = local->addSupplier(QStringLiteral("Kept %1 %2").arg(group).arg(c), Location());
                QVERIFY(made);
                frames << changeFrame(ChangeId{clientKey(group, quint32(c)), 3}, {addition(ObjectType::Supplier, *made)});
                raw.send(frames.last());
                first << answerOf(raw.next());
                QCOMPARE(first.last().command, SharingCommand::Done);
            }
        }
        QVERIFY2(this->restart(restart), qPrintable(m_server->errorOutput()));
        {
            KelvorTest::RawSharingClient raw;
            QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
            QCOMPARE(Identified.fill(raw, char(group + 1), Newer, 1), Newer);
        }
        QVERIFY2(this->restart(restart), qPrintable(m_server->errorOutput()));
        for (int c = 0; c < Recent; ++c) {
            // Each client asks about its own change, on a connection of its own.
            KelvorTest::RawSharingClient raw;
            QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
            raw.send(settleFrame(ChangeId{clientKey(group, quint32(c)), 3}));
            const Answer settled = answerOf(raw.next());
            QVERIFY2(settled.command == SharingCommand::Done, qPrintable(QStringLiteral("client %1: %2").arg(c).arg(settled.code)));
            QCOMPARE(settled.ids, first.at(c).ids);
            raw.send(frames.at(c));
            QCOMPARE(answerOf(raw.next()).ids, first.at(c).ids);
            QCOMPARE(suppliersNamed(QStringLiteral("Kept %1 %2").arg(group).arg(c)), 1);
        }
    }

    // A client's change older than the outcomes the server keeps of it: sent again, or
    // asked about, the server says that it cannot tell, and never applies it again; a
    // number the client never sent is not stored, and never will be.
    void aChangeOlderThanTheOutcomesKeptIsNeverAppliedAgain_data()
    {
        QTest::addColumn<QString>("restart");
        QTest::newRow("the server running") << QString();
        QTest::newRow("the server stopped and started again") << QStringLiteral("stopped");
        QTest::newRow("the server killed and started again") << QStringLiteral("killed");
    }
    void aChangeOlderThanTheOutcomesKeptIsNeverAppliedAgain()
    {
        QFETCH(QString, restart);
        static quint32 round = 0;
        const QByteArray key = clientKey('o', ++round);
        const QString name = QStringLiteral("Old %1").arg(round);
        CampaignPtr local = KelvorTest::fileCampaign(Stall);
        const Supplier *made = local->addSupplier(name, Location());
        QVERIFY(made);
        const QByteArray oldest = changeFrame(ChangeId{key, 1}, {addition(ObjectType::Supplier, *made)});
        // Its changes 2 to 70: the server keeps the outcomes of 7 to 70.
        constexpr int Later = SettledChanges::KeptPerClient + 5;
        constexpr quint64 Last = Later + 1;
        constexpr quint64 Floor = Last - SettledChanges::KeptPerClient + 1;
        {
            KelvorTest::RawSharingClient raw;
            QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
            raw.send(oldest);
            QCOMPARE(answerOf(raw.next()).command, SharingCommand::Done);
            QCOMPARE(KelvorTest::IdentifiedChanges::sendAll(raw, [&](int p_n) { return Identified.styleChange(ChangeId{key, quint64(p_n) + 2}); }, Later),
                     Later);
        }
        QVERIFY2(this->restart(restart), qPrintable(m_server->errorOutput()));
        KelvorTest::RawSharingClient raw;
        QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
        const auto ask = [&](const QByteArray &p_frame) { raw.send(p_frame); return answerOf(raw.next()); };
        const qint32 forgotten = qint32(VAQNetworkError::ChangeForgotten);
        const qint32 unknown = qint32(VAQNetworkError::ChangeUnknown);
        QCOMPARE(ask(oldest).code, forgotten);
        QCOMPARE(ask(settleFrame(ChangeId{key, 1})).code, forgotten);
        QCOMPARE(ask(settleFrame(ChangeId{key, Floor - 1})).code, forgotten);
        QCOMPARE(ask(settleFrame(ChangeId{key, Floor})).command, SharingCommand::Done);
        QCOMPARE(ask(Identified.styleChange(ChangeId{key, Last})).command, SharingCommand::Done);
        QCOMPARE(ask(settleFrame(ChangeId{key, Last + 1})).code, unknown);
        QCOMPARE(ask(Identified.styleChange(ChangeId{key, Last + 1})).code, unknown);
        QCOMPARE(ask(oldest).code, forgotten);
        QCOMPARE(suppliersNamed(name), 1);
    }

    // A logged-in vendor asks about the changes of a great many clients it made up. It is
    // told of its own client only (one it never met: its change was never applied), and the
    // server keeps nothing of the questions: the thousands of clients that come next have
    // their first change applied, with the server running, stopped and started again, and
    // killed and started again from its journal; none is told the server cannot tell.
    void questionsAboutOtherClientsLeaveNothingBehind()
    {
        constexpr int Questions = 150000;
        constexpr int Newcomers = 2000;
        const qint32 unknown = qint32(VAQNetworkError::ChangeUnknown);
        const qint32 notOwn = qint32(VAQNetworkError::NotOwnChange);
        {
            KelvorTest::RawSharingClient asker;
            QVERIFY(session(asker, QStringLiteral("vera"), QStringLiteral("v1")));
            asker.send(settleFrame(ChangeId{clientKey('Q', 0), 1}));
            QCOMPARE(answerOf(asker.next()).code, unknown);
            const int refused = KelvorTest::IdentifiedChanges::sendAll(
                asker, [](int p_n) { return settleFrame(ChangeId{clientKey('R', quint32(p_n)), quint64(p_n % 7 + 1)}); },
                Questions, [&](const QByteArray &p_answer) { return answerOf(p_answer).code == notOwn; });
            QCOMPARE(refused, Questions);
            // Its own client is still its to ask about.
            asker.send(settleFrame(ChangeId{clientKey('Q', 0), 2}));
            QCOMPARE(answerOf(asker.next()).code, unknown);
        }
        int round = 0;
        for (const QString &how : {QString(), QStringLiteral("stopped"), QStringLiteral("killed")}) {
            QVERIFY2(restart(how), qPrintable(m_server->errorOutput()));
            KelvorTest::RawSharingClient raw;
            QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
            QVERIFY2(Identified.fill(raw, char('S' + round++), Newcomers, 1) == Newcomers,
                     qPrintable(how.isEmpty() ? QStringLiteral("the server running") : how));
        }
    }

    // Refusals and questions make no client of the table: however many strangers were told
    // something, a client's applied change is still answered as it was, and a client never
    // met is still fresh. The most recent strangers are told again what they were told.
    void strangersNeverPushAClientOut_data()
    {
        QTest::addColumn<int>("told");
        QTest::addColumn<QString>("recent"); // what the last stranger's change is judged
        QTest::newRow("asked about changes never received")
            << 0 << QStringLiteral("refused %1").arg(qint32(VAQNetworkError::ChangeUnknown));
        QTest::newRow("refused, for a reason that may pass") << 1 << QStringLiteral("fresh");
        QTest::newRow("refused for good") << 2 << QStringLiteral("refused %1").arg(qint32(VAQNetworkError::NotPermitted));
    }
    void strangersNeverPushAClientOut()
    {
        QFETCH(int, told);
        QFETCH(QString, recent);
        SettledChanges settled;
        const ChangeId client{clientKey('C', 0), 1};
        settled.applied(client, {{SharingCommand::ObjectAdded, ObjectType::Supplier, 9}});
        constexpr int Strangers = SettledChanges::KnownClients + SettledChanges::KeptStrangers;
        for (int c = 0; c < Strangers; ++c) {
            const ChangeId stranger{clientKey('D', quint32(c)), 1};
            if (told == 0)
                settled.forsake(stranger);
            else
                settled.refused(stranger, {VAQNetworkError::NotPermitted, RefusalReason::None, told == 2});
        }
        QCOMPARE(judged(settled, client), QStringLiteral("applied"));
        QCOMPARE(judged(settled, ChangeId{clientKey('E', 0), 1}), QStringLiteral("fresh"));
        QCOMPARE(judged(settled, ChangeId{clientKey('D', quint32(Strangers - 1)), 1}), recent);
        // A stranger dropped is judged as one never met, never as a client forgotten.
        QCOMPARE(judged(settled, ChangeId{clientKey('D', 0), 1}), QStringLiteral("fresh"));
        const SettledChanges written = writtenAndRead(settled);
        QCOMPARE(judged(written, client), QStringLiteral("applied"));
        QCOMPARE(judged(written, ChangeId{clientKey('D', quint32(Strangers - 1)), 1}), QStringLiteral("fresh"));
    }

    // A connection speaks for one client, the one of its first change or question: it may
    // not ask about another's changes, and so may not make the server forsake a change that
    // client has yet to send.
    void aConnectionAsksOnlyAboutItsOwnClient()
    {
        const QByteArray victim = clientKey('V', 0);
        CampaignPtr local = KelvorTest::fileCampaign(Stall);
        const Supplier *first = local->addSupplier(QStringLiteral("Victim's first"), Location());
        const Supplier *second = local->addSupplier(QStringLiteral("Victim's second"), Location());
        QVERIFY(first && second);
        KelvorTest::RawSharingClient owner;
        QVERIFY(session(owner, QStringLiteral("ann"), QStringLiteral("secret")));
        owner.send(changeFrame(ChangeId{victim, 1}, {addition(ObjectType::Supplier, *first)}));
        QCOMPARE(answerOf(owner.next()).command, SharingCommand::Done);

        const qint32 notOwn = qint32(VAQNetworkError::NotOwnChange);
        KelvorTest::RawSharingClient other;
        QVERIFY(session(other, QStringLiteral("vera"), QStringLiteral("v1")));
        other.send(settleFrame(ChangeId{clientKey('W', 0), 1}));
        QCOMPARE(answerOf(other.next()).code, qint32(VAQNetworkError::ChangeUnknown));
        for (const quint64 number : {1, 2}) {
            other.send(settleFrame(ChangeId{victim, number}));
            QCOMPARE(answerOf(other.next()).code, notOwn);
        }
        // A connection whose first change was its client's asks about that client only.
        KelvorTest::RawSharingClient changer;
        QVERIFY(session(changer, QStringLiteral("ann"), QStringLiteral("secret")));
        changer.send(Identified.styleChange(ChangeId{clientKey('W', 1), 1}));
        QCOMPARE(answerOf(changer.next()).command, SharingCommand::Done);
        changer.send(settleFrame(ChangeId{victim, 2}));
        QCOMPARE(answerOf(changer.next()).code, notOwn);
        changer.send(settleFrame(ChangeId{clientKey('W', 1), 1}));
        QCOMPARE(answerOf(changer.next()).command, SharingCommand::Done);

        owner.send(changeFrame(ChangeId{victim, 2}, {addition(ObjectType::Supplier, *second)}));
        QCOMPARE(answerOf(owner.next()).command, SharingCommand::Done);
        QCOMPARE(suppliersNamed(QStringLiteral("Victim's second")), 1);
        owner.send(settleFrame(ChangeId{victim, 1}));
        QCOMPARE(answerOf(owner.next()).command, SharingCommand::Done);
    }

    // The program numbers a client's changes from 1 up: a number it never gives is refused
    // in words, before and after a clean stop, and never applied; the highest it may give is
    // taken, and answered as it was.
    void changeNumbersNoClientGivesAreRefused_data()
    {
        QTest::addColumn<quint64>("number");
        QTest::addColumn<bool>("taken");
        QTest::newRow("0") << quint64(0) << false;
        QTest::newRow("1, the first") << quint64(1) << true;
        QTest::newRow("2^63 - 1, the highest a client gives") << ChangeId::MaxNumber << true;
        QTest::newRow("2^63, one beyond") << ChangeId::MaxNumber + 1 << false;
        QTest::newRow("2^64 - 1") << std::numeric_limits<quint64>::max() << false;
    }
    void changeNumbersNoClientGivesAreRefused()
    {
        QFETCH(quint64, number);
        QFETCH(bool, taken);
        static quint32 row = 0;
        const ChangeId id{clientKey('N', ++row), number};
        const QString name = QStringLiteral("Numbered %1").arg(row);
        CampaignPtr local = KelvorTest::fileCampaign(Stall);
        const Supplier *made = local->addSupplier(name, Location());
        QVERIFY(made);
        const QByteArray frame = changeFrame(id, {addition(ObjectType::Supplier, *made)});
        const qint32 refused = qint32(VAQNetworkError::ChangeNumberRefused);
        QVERIFY(!SharingProtocol::errorText(VAQNetworkError::ChangeNumberRefused).isEmpty());
        QList<quint32> ids;
        for (const QString &how : {QString(), QStringLiteral("stopped")}) {
            QVERIFY2(restart(how), qPrintable(m_server->errorOutput()));
            for (const QByteArray &sent : {frame, settleFrame(id)}) {
                KelvorTest::RawSharingClient raw;
                QVERIFY(session(raw, QStringLiteral("ann"), QStringLiteral("secret")));
                raw.send(sent);
                const Answer answer = answerOf(raw.next());
                if (!taken) {
                    QCOMPARE(answer.code, refused);
                    continue;
                }
                QCOMPARE(answer.command, SharingCommand::Done);
                if (ids.isEmpty())
                    ids = answer.ids;
                QCOMPARE(answer.ids, ids);
            }
        }
        QCOMPARE(suppliersNamed(name), taken ? 1 : 0);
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
