/*
 * Drives a real campaign server process over an encrypted loopback connection and checks what its
 * clients see, what it refuses and what it writes to disk. Ordinary clients are Campaign objects
 * opened over the network, while raw clients send hand-built frames to reach cases that an
 * ordinary client would not send. A change typically goes in through one client, and the test then
 * waits for it in a second client, in a freshly opened one or in the saved file. One server and
 * one logged-in administrator client are shared by the tests, which run in declaration order. Each
 * test therefore has to leave the campaigns in the state that the next ones expect.
 */
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "network/campaignpayload.h"
#include "network/framereader.h"
#include "network/networkcampaignclient.h"
#include "network/objectrevisions.h"
#include "network/sharingprotocol.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/pay.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "support/campaignserver.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/campaigntestaccess.h"
#include "support/rawsharingclient.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>

namespace CampaignSharingTests {

using namespace KELVOR;

namespace {

const QString Host = QStringLiteral("127.0.0.1");

using RawClient = KelvorTest::RawSharingClient;

// Announces the protocol version of this build. Most raw conversations here start directly with
// OpenCampaign, so the server must accept a client that never sends this frame.
QByteArray versionFrame()
{
    return SharingProtocol::frame(SharingCommand::Version, [](QDataStream &p_out) { p_out << SharingProtocol::version(); });
}

// Fits the commands whose only argument is a campaign name. With ReportStyleChanged it yields a
// frame without the style, which is enough where the server has to refuse before it uses the
// arguments.
QByteArray namedFrame(SharingCommand p_command, const QString &p_name)
{
    return SharingProtocol::frame(p_command, [&](QDataStream &p_out) { p_out << p_name; });
}

QByteArray loginFrame(const QString &p_login, const QString &p_password)
{
    // The login is tied to one campaign, so the campaign name comes before the login and the
    // password. The order of the fields is part of the protocol.
    return SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
        p_out << QStringLiteral("Fair") << p_login << p_password;
    });
}

// Builds a change of a customer in Fair, logged in or not. The customer belongs to no campaign and
// exists only to be written to the stream, so p_id can be any id, including one that is taken,
// removed or was never given.
QByteArray customerFrame(SharingCommand p_command, qint32 p_position, quint32 p_id)
{
    Customer customer(p_id, QStringLiteral("Intruder"), QStringLiteral("Ivy"), 1, nullptr);
    return SharingProtocol::frame(p_command, [&](QDataStream &p_out) {
        p_out << QStringLiteral("Fair") << qint32(ObjectType::Customer);
        // An addition has no position yet, so the field is left out altogether instead of being
        // sent as a dummy. Writing it would shift the object that follows and the server would
        // read the wrong bytes.
        if (p_command != SharingCommand::ObjectAdded)
            p_out << p_position;
        writeObjectToStream(p_out, ObjectType::Customer, &customer);
    });
}

using CampaignPtr = std::unique_ptr<Campaign>;

// Opens a served campaign as an ordinary client that the caller owns. A refused connection or
// login still gives an object, so callers read getLastFileError() and getLastNetworkError()
// instead of testing the pointer. The default empty login suits Bazaar, which has no users.
CampaignPtr open(quint16 p_port, const QString &p_name, const QString &p_login = QString(),
                 const QString &p_password = QString())
{
    return CampaignPtr(Campaign::openCampaign_Network(Host, p_name, p_port, p_login, p_password));
}

/** One of the campaign's switches, with the value a new campaign holds. */
struct Allow
{
    // Getter and setter are kept as member pointers so that one loop or one data row can handle
    // any switch. Both must belong to the same switch, or a test would set one and look at
    // another.
    bool (Campaign::*get)() const;
    void (Campaign::*set)(bool);
    bool byDefault;
};

// The order is relied on in three places: the row numbers of everySwitchIsTheServedCampaigns_data,
// the literal lists in anOlderClientsSwitchesLeaveSellingProductsAsItIs, and the first four
// entries, which match the order of the fields in AllowsChanged. A new switch belongs at the end
// and needs its own data row.
const Allow Allows[] = {
    {&Campaign::allowVendorLogin, &Campaign::setAllowVendorLogin, true},
    {&Campaign::allowModifIfDelivered, &Campaign::setAllowModifIfDelivered, false},
    {&Campaign::allowNameModification, &Campaign::setAllowNameModification, true},
    {&Campaign::allowIDModification, &Campaign::setAllowIDModification, false},
    {&Campaign::allowSellingProducts, &Campaign::setAllowSellingProducts, false},
};

// Reads the switches in table order, so entry n of the result belongs to Allows[n] and two
// campaigns can be compared as whole lists.
QList<bool> allowsOf(const Campaign &p_campaign)
{
    QList<bool> values;
    for (const Allow &allow : Allows)
        values << (p_campaign.*allow.get)();
    return values;
}

/** The switches of the Bazaar file as served: each the other way than a new campaign's. */
QList<bool> servedAllows()
{
    // With the present table this gives false, true, false, true, true. Being the opposite of the
    // defaults, the list cannot match a client that kept its own default values instead of reading
    // those of the server.
    QList<bool> values;
    for (const Allow &allow : Allows)
        values << !allow.byDefault;
    return values;
}

// Lists the names in position order, so a comparison also checks the number of customers and their
// order, and an empty campaign gives an empty list.
QStringList customerNames(const Campaign &p_campaign)
{
    QStringList names;
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i)
        names << p_campaign.getCustomer(i)->getName();
    return names;
}

} // namespace

// Qt Test calls the private slots in declaration order, with initTestCase first and
// cleanupTestCase last. Most tests expect Fair to hold the single customer Baker and put it back
// that way. Some settings are left changed on purpose of later checks, so moving a test can break
// another one.
class TestCampaignSharing : public QObject
{
    Q_OBJECT

private:
    // Owns the running server and its data folder. It is declared before m_ann, so that if the
    // members are destroyed without cleanupTestCase the client still goes first.
    std::unique_ptr<KelvorTest::CampaignServer> m_server;
    // The administrator's client on Fair, kept open through the whole run. It serves both as the
    // source of changes and as the second client that must notice the changes of others.
    CampaignPtr m_ann;

    quint16 port() const { return m_server->port(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The campaigns are built in memory, handed to the server as files and only then served,
        // because the server has to find them when it starts. The local objects end with this
        // method, so later tests see the campaigns only through the server or its files.
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr fair = KelvorTest::peopleCampaign();
        QVERIFY(KelvorTest::addLoginUser(*fair, QStringLiteral("ann"), QStringLiteral("secret"), TypeUser::Admin));
        // The visitor gives changesBeyondTheLoginsPermissionsAreRefused a login that may open the
        // campaign but not change it. Because Fair has users at all, opening it without a login is
        // refused.
        QVERIFY(KelvorTest::addLoginUser(*fair, QStringLiteral("vic"), QStringLiteral("look"), TypeUser::Visitor));
        QVERIFY(fair->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), 1));
        // Bazaar gets no users, so it can be opened without a login.
        CampaignPtr bazaar = KelvorTest::fileCampaign(QStringLiteral("Bazaar"));
        QVERIFY(KelvorTest::placePeopleCategories(*bazaar, 1));
        for (const Allow &allow : Allows)
            (bazaar.get()->*allow.set)(!allow.byDefault);
        QVERIFY2(m_server->addCampaign(*fair, QStringLiteral("fair.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->addCampaign(*bazaar, QStringLiteral("bazaar.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        // Must come before the first connection, since a client refuses a server whose certificate
        // it does not know. The list is static and so holds for every client of this process.
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
        m_ann = open(port(), QStringLiteral("Fair"), QStringLiteral("ann"), QStringLiteral("secret"));
        QVERIFY2(m_ann->getLastFileError() == FileErrorCode::NoError, qPrintable(m_ann->getLastNetworkError()));
        QCOMPARE(customerNames(*m_ann), QStringList{QStringLiteral("Baker")});
    }

    void aChangeReachesTheOtherClientsOfItsCampaignOnly()
    {
        // A second connection with the same login. The server must treat it as another client, so
        // being the same user does not keep changes from reaching it.
        CampaignPtr other = open(port(), QStringLiteral("Fair"), QStringLiteral("ann"), QStringLiteral("secret"));
        CampaignPtr bazaar = open(port(), QStringLiteral("Bazaar"));
        QCOMPARE(other->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(bazaar->getLastFileError(), FileErrorCode::NoError);
        // The names alone would not show an addition that was announced twice, so the signal is
        // counted as well.
        QSignalSpy added(other.get(), &Campaign::objectAdded);

        Customer *ames = m_ann->addCustomer(QStringLiteral("Ames"), QStringLiteral("Al"), 1);
        QVERIFY(ames);
        QTRY_COMPARE(customerNames(*other), (QStringList{QStringLiteral("Baker"), QStringLiteral("Ames")}));
        QCOMPARE(added.count(), 1);
        // Both clients must know the new customer by the same id, since later changes name their
        // object by id.
        QCOMPARE(other->getCustomer(1)->getId(), ames->getId());

        ames->setName(QStringLiteral("Amesbury"));
        ames->save();
        QTRY_COMPARE(other->getCustomer(1)->getName(), QStringLiteral("Amesbury"));

        // The other campaign's client learns nothing, even after a round trip of its own.
        QVERIFY(bazaar->addCustomer(QStringLiteral("Cole"), QStringLiteral("Cy"), 1));
        // Anything sent to this connection before the answer to its own addition would have been
        // handled by now. Cole alone therefore shows that neither Ames nor the renaming arrived.
        // Cole stays in Bazaar, where no later test looks at the customers.
        QCOMPARE(customerNames(*bazaar), QStringList{QStringLiteral("Cole")});

        QVERIFY(m_ann->removeCustomer(1));
        QTRY_COMPARE(customerNames(*other), QStringList{QStringLiteral("Baker")});
    }

    void anotherClientsChangeMovesTheTotals()
    {
        CampaignPtr other = open(port(), QStringLiteral("Fair"), QStringLiteral("ann"), QStringLiteral("secret"));
        QCOMPARE(other->getLastFileError(), FileErrorCode::NoError);
        // Compared as a difference from the starting total, so the test does not depend on the
        // adjustments that the campaign already holds.
        const Amount before = other->getTotalCashAdjustments();
        PaymentMode *cash = m_ann->addPaymentMode(QStringLiteral("Till"));
        QVERIFY(cash);
        CashAdjustment *adjustment = m_ann->addCashAdjustment(Amount(-2), cash, QDate::currentDate());
        QVERIFY(adjustment);
        QTRY_COMPARE(other->getTotalCashAdjustments(), before + Amount(-2));
        // The new adjustment is the last one, hence the position count minus one. Its removal must
        // move the total of the other client back, not only its list.
        QVERIFY(m_ann->removeCashAdjustment(m_ann->getNumberOfCashAdjustments() - 1));
        QTRY_COMPARE(other->getTotalCashAdjustments(), before);
    }

    void settingsOfAnAdministratorReachTheOtherClients()
    {
        CampaignPtr other = open(port(), QStringLiteral("Fair"), QStringLiteral("ann"), QStringLiteral("secret"));
        // Guards against a currency change that is announced more than once.
        QSignalSpy currencyChanged(other.get(), &Campaign::currencyChanged);
        m_ann->setReportStyle(QStringLiteral("styles/fair.css"));
        m_ann->setAllowIDModification(true);
        Currency franc(*m_ann->getCurrency());
        franc.setISOCode(QStringLiteral("CHF"));
        m_ann->setCurrency(&franc);
        // Sent after the currency on purpose: the checks below use the order of sending. Selling
        // products stays allowed in Fair, and theServerKeepsEveryChangeWhenStopped expects to find
        // it in the saved file.
        m_ann->setAllowSellingProducts(true);

        // Waiting for the currency is enough for the style and the ID switch too, because they
        // were sent earlier on the same connection. They are then compared at once, while selling
        // products was sent later and needs a wait of its own.
        QTRY_COMPARE(other->getCurrency()->getISOCode(), QStringLiteral("CHF"));
        QCOMPARE(currencyChanged.count(), 1);
        QCOMPARE(other->getReportStyle(), QStringLiteral("styles/fair.css"));
        QVERIFY(other->allowIDModification());
        QTRY_VERIFY(other->allowSellingProducts());
    }

    // Every switch is read from the served file, and a change of one by an administrator
    // reaches the other clients and the server, leaving the others as they were.
    void everySwitchIsTheServedCampaigns_data()
    {
        // The flag is an index into Allows, so the rows have to keep the order of that table.
        QTest::addColumn<int>("flag");
        QTest::newRow("vendor login") << 0;
        QTest::newRow("modification if delivered") << 1;
        QTest::newRow("name modification") << 2;
        QTest::newRow("ID modification") << 3;
        QTest::newRow("selling products") << 4;
    }
    void everySwitchIsTheServedCampaigns()
    {
        QFETCH(int, flag);
        const Allow &allow = Allows[flag];
        // Two clients are needed: one makes the change and the other has to learn of it without
        // asking.
        CampaignPtr first = open(port(), QStringLiteral("Bazaar"));
        CampaignPtr second = open(port(), QStringLiteral("Bazaar"));
        QCOMPARE(second->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(allowsOf(*first), servedAllows());

        QList<bool> changed = servedAllows();
        // Only one entry differs from the served list. For flag 0 the expected list goes from
        // false, true, false, true, true to true, true, false, true, true, so a change that
        // disturbs a neighbouring switch fails the comparison.
        changed[flag] = allow.byDefault;
        (first.get()->*allow.set)(allow.byDefault);
        QTRY_COMPARE(allowsOf(*second), changed);
        QCOMPARE(allowsOf(*first), changed);
        // A client opened just now has no earlier state, so its values show what the server itself
        // holds.
        QCOMPARE(allowsOf(*open(port(), QStringLiteral("Bazaar"))), changed);

        (second.get()->*allow.set)(!allow.byDefault);
        // Set back by the other client, which checks the opposite direction and also restores the
        // served values for the next row.
        QTRY_COMPARE(allowsOf(*first), servedAllows());
    }

    // A client that predates the switch that allows selling products sends the four others
    // only (and reads the whole campaign up to the revisions, which the switch trails, see
    // revisionsTrailTheMessages): its change leaves selling products as it is.
    void anOlderClientsSwitchesLeaveSellingProductsAsItIs()
    {
        RawClient raw;
        QVERIFY(raw.connectTo(port()));
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, QStringLiteral("Bazaar"))).first, SharingCommand::Done);
        CampaignPtr watcher = open(port(), QStringLiteral("Bazaar"));
        // The fields are vendor login, modification if delivered, name modification and ID
        // modification. The last three repeat the served values, so only the vendor login changes
        // and the fifth switch is simply not mentioned.
        const auto fourSwitches = [](bool p_vendorLogin) {
            return SharingProtocol::frame(SharingCommand::AllowsChanged, [&](QDataStream &p_out) {
                p_out << QStringLiteral("Bazaar") << p_vendorLogin << true << false << true;
            });
        };
        QCOMPARE(raw.ask(fourSwitches(true)).first, SharingCommand::Done);
        QTRY_VERIFY(watcher->allowVendorLogin());
        // The fifth value is true because it was served that way. A server that read the absent
        // switch as false would end this list with false.
        QCOMPARE(allowsOf(*watcher), (QList<bool>{true, true, false, true, true}));
        QCOMPARE(allowsOf(*open(port(), QStringLiteral("Bazaar"))), (QList<bool>{true, true, false, true, true}));
        QCOMPARE(raw.ask(fourSwitches(false)).first, SharingCommand::Done);
        QTRY_COMPARE(allowsOf(*watcher), servedAllows());
    }

    // The server saves a changed campaign on its own timer (SharedCampaign::SaveDelay),
    // with nobody asking and without stopping: the change reaches its disk.
    void aChangeReachesTheServersDiskByItself()
    {
        QVERIFY(m_ann->addCustomer(QStringLiteral("Eddy"), QStringLiteral("Ed"), 1));
        // The server's own copy of the campaign, read here directly from disk. No client message
        // tells when it is written, so the checks have to poll it.
        const QString path = m_server->dataFolder() + QStringLiteral("/campaigns/fair.kvl");
        // The macro evaluates the whole expression on each try, so the file is opened and read
        // afresh until the customer shows up.
        QTRY_VERIFY(customerNames(*CampaignPtr(Campaign::openCampaign_File(path))).contains(QStringLiteral("Eddy")));
        // Eddy is at position 1, behind Baker. Waiting for the removal to reach the disk as well
        // shows that the server saves again after a first save.
        QVERIFY(m_ann->removeCustomer(1));
        QTRY_VERIFY(!customerNames(*CampaignPtr(Campaign::openCampaign_File(path))).contains(QStringLiteral("Eddy")));
    }

    // A vendor's pay travels to the other clients and reaches the server's disk with its
    // cents: 1,234,567.89 is beyond what the scheme's 32-bit floats hold.
    void aVendorsPayKeepsItsCents()
    {
        CampaignPtr other = open(port(), QStringLiteral("Fair"), QStringLiteral("ann"), QStringLiteral("secret"));
        QCOMPARE(other->getLastFileError(), FileErrorCode::NoError);
        Vendor *seller = m_ann->addVendor(QStringLiteral("Lind"), QStringLiteral("Ola"), 1);
        QVERIFY(seller);
        const quint32 id = seller->getId();
        // Works on a copy, so both amounts are set before the vendor gets the new pay and a single
        // save sends them together.
        Pay pay = *seller->getPay();
        // Near this value 32-bit floats are 0.125 apart, so it would come back as 1234567.875.
        // Near 131072.01 they are 0.015625 apart, which would give 131072.015625.
        pay.setBaseSalary(Amount(1234567.89));
        pay.setAmountOnEachOrder(Amount(131072.01));
        seller->setPay(pay);
        seller->save();

        // Gives an empty list while the vendor has not arrived, so the waiting comparisons simply
        // try again instead of following a null pointer.
        const auto payOf = [id](const Campaign &p_campaign) {
            const Vendor *vendor = p_campaign.getVendor(id, TypeID::ById);
            return vendor ? QStringList{QString::number(vendor->getPay()->getBaseSalary().count()),
                                        QString::number(vendor->getPay()->getAmountOnEachOrder().count())}
                          : QStringList();
        };
        // The amounts are compared as integer counts, where one unit is a ten-thousandth:
        // 1234567.89 times 10000 is 12345678900. Text built from a floating value could hide a
        // small loss.
        const QStringList exact{QStringLiteral("12345678900"), QStringLiteral("1310720100")};
        QTRY_COMPARE(payOf(*other), exact);
        const QString path = m_server->dataFolder() + QStringLiteral("/campaigns/fair.kvl");
        QTRY_COMPARE(payOf(*CampaignPtr(Campaign::openCampaign_File(path))), exact);
        QVERIFY(m_ann->removeVendor(id, TypeID::ById));
    }

    void aServerThatCannotStartEndsWithAnError_data()
    {
        QTest::addColumn<bool>("takenPort");
        QTest::newRow("no certificate") << false;
        QTest::newRow("port already taken") << true;
    }
    void aServerThatCannotStartEndsWithAnError()
    {
        // Both rows start a second server process beside the running one, with an empty data
        // folder of its own. The row decides whether the certificate path leads to the certificate
        // in use or to a file that does not exist.
        QFETCH(bool, takenPort);
        QTemporaryDir data;
        QProcess second;
        second.start(QString::fromLocal8Bit(qgetenv("KELVOR_SERVER_PROGRAM")),
                     {QStringLiteral("--certificate"), takenPort ? m_server->certificatePath() : data.filePath(QStringLiteral("none.pem")),
                      QStringLiteral("--key"), m_server->keyPath(), QStringLiteral("--data"), data.path(),
                      QStringLiteral("--address"), Host, QStringLiteral("--port"), QString::number(port())});
        // The process has to end by itself within the limit. A server that reported the problem
        // but kept running would fail here.
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        // A normal exit with code 1 tells a reported failure from a crash, and the message is
        // expected on standard output.
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(second.readAllStandardOutput()).startsWith(QStringLiteral("Impossible to start the server : ")));
        // The failed start must not disturb the server that already holds the port, which the
        // following tests still need.
        QVERIFY(m_server->isRunning());
    }

    void refusedLoginsGetNothing_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        // Differs from the right password only in the capital letter, so the comparison must
        // respect case.
        QTest::newRow("wrong password") << "ann" << "Secret";
        QTest::newRow("unknown login") << "zed" << "secret";
        QTest::newRow("no login on a campaign with users") << "" << "";
    }
    void refusedLoginsGetNothing()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        CampaignPtr refused = open(port(), QStringLiteral("Fair"), login, password);
        QCOMPARE(refused->getLastFileError(), FileErrorCode::NetworkError);
        // All three rows expect the same error, so the answer does not tell an unknown login from
        // a wrong password.
        QCOMPARE(refused->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::LoginRequired));
        QCOMPARE(refused->getNumberOfCustomers(), 0u);
    }

    void aClientThatSkipsTheLoginGetsNothing()
    {
        RawClient raw;
        QVERIFY(raw.connectTo(port()));
        QCOMPARE(raw.ask(versionFrame()).first, SharingCommand::Version);
        // Opening succeeds without a login and gives no data yet. The refusals below show that it
        // grants nothing beyond the right to log in.
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, QStringLiteral("Fair"))).first, SharingCommand::Done);
        using Answer = QPair<SharingCommand, qint32>;
        // Each request has to get this exact answer, and the connection must stay usable after it,
        // since the next request goes over the same one.
        const Answer refused{SharingCommand::Error, qint32(VAQNetworkError::LoginRequired)};
        QCOMPARE(raw.ask(namedFrame(SharingCommand::SendCampaign, QStringLiteral("Fair"))), refused);
        QCOMPARE(raw.ask(customerFrame(SharingCommand::ObjectAdded, 0, 700)), refused);
        // Names the real id of Baker, so that the lack of a login is the only reason for the
        // refusal and not an unknown object.
        QCOMPARE(raw.ask(customerFrame(SharingCommand::ObjectModified, 0, m_ann->getCustomer(0)->getId())), refused);
        // The frame carries no style, yet LoginRequired is expected: the login is checked before
        // the arguments matter.
        QCOMPARE(raw.ask(namedFrame(SharingCommand::ReportStyleChanged, QStringLiteral("Fair"))), refused);
        QCOMPARE(raw.ask(loginFrame(QStringLiteral("ann"), QStringLiteral("guess"))), refused);
        QCOMPARE(customerNames(*m_ann), QStringList{QStringLiteral("Baker")});
    }

    void changesBeyondTheLoginsPermissionsAreRefused()
    {
        CampaignPtr visitor = open(port(), QStringLiteral("Fair"), QStringLiteral("vic"), QStringLiteral("look"));
        QVERIFY2(visitor->getLastFileError() == FileErrorCode::NoError, qPrintable(visitor->getLastNetworkError()));
        // A refused addition returns null and must not leave a local customer behind, which the
        // next line checks.
        QVERIFY(!visitor->addCustomer(QStringLiteral("Drew"), QStringLiteral("Di"), 1));
        QCOMPARE(customerNames(*visitor), QStringList{QStringLiteral("Baker")});
        // A refused setting takes back its old value.
        const QString style = visitor->getReportStyle();
        visitor->setReportStyle(QStringLiteral("styles/other.css"));
        QCOMPARE(visitor->getReportStyle(), style);
        // Reads the current value and asks for the opposite, so the test holds whatever an earlier
        // test left in Fair.
        const bool selling = visitor->allowSellingProducts();
        visitor->setAllowSellingProducts(!selling);
        QCOMPARE(visitor->allowSellingProducts(), selling);
        QCOMPARE(m_ann->allowSellingProducts(), selling);
        // A refused modification shows the server's state again.
        visitor->getCustomer(0)->setName(QStringLiteral("Changed"));
        visitor->getCustomer(0)->save();
        // This one needs a wait, unlike the settings above: the local name is already changed, and
        // the state of the server comes back to replace it.
        QTRY_COMPARE(visitor->getCustomer(0)->getName(), QStringLiteral("Baker"));
        QCOMPARE(customerNames(*m_ann), QStringList{QStringLiteral("Baker")});
    }

    void changesNameTheirObjectByIdAndAdditionsTakeTheServersId()
    {
        RawClient raw;
        QVERIFY(raw.connectTo(port()));
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, QStringLiteral("Fair"))).first, SharingCommand::Done);
        QCOMPARE(raw.ask(loginFrame(QStringLiteral("ann"), QStringLiteral("secret"))).first, SharingCommand::Done);
        const quint32 bakerId = m_ann->getCustomer(0)->getId();
        // An id that was never given out is answered with OperationRefused, whereas the id of a
        // removed customer gets ObjectRemoved in
        // aChangeOfAnObjectRemovedMeanwhileReachesNoOtherObject.
        const QPair<SharingCommand, qint32> refused{SharingCommand::Error, qint32(VAQNetworkError::OperationRefused)};
        // An id nobody has: refused, whatever the position says.
        QCOMPARE(raw.ask(customerFrame(SharingCommand::ObjectModified, 0, bakerId + 1000)), refused);
        QCOMPARE(raw.ask(SharingProtocol::frame(SharingCommand::ObjectRemoved, [&](QDataStream &p_out) {
                     // A removal carries the id after the position instead of a whole object.
                     // Position 0 is the place of Baker, so a server that went by position would
                     // remove the wrong customer and answer Done.
                     p_out << QStringLiteral("Fair") << qint32(ObjectType::Customer) << qint32(0) << (bakerId + 1000);
                 })),
                 refused);
        // A stale position with the right id reaches the object of that id.
        QCOMPARE(raw.ask(customerFrame(SharingCommand::ObjectModified, 7, bakerId)).first, SharingCommand::Done);
        // Position 7 does not exist in a campaign with one customer, yet Baker takes the name from
        // the frame. This shows that the id alone chose the object.
        QTRY_COMPARE(customerNames(*m_ann), QStringList{QStringLiteral("Intruder")});
        // An addition naming a taken id gets the server's next free one.
        raw.send(customerFrame(SharingCommand::ObjectAdded, 0, bakerId));
        // The frame is read by hand because the new id follows the command in the answer. A client
        // needs it to name its own addition later.
        QDataStream added(raw.next());
        QCOMPARE(SharingProtocol::readCommand(added), SharingCommand::Done);
        quint32 newId = 0;
        added >> newId;
        QVERIFY(newId != 0 && newId != bakerId);
        QTRY_COMPARE(m_ann->getNumberOfCustomers(), 2u);
        QCOMPARE(m_ann->getCustomer(1)->getId(), newId);
        QVERIFY(m_ann->removeCustomer(1));
        // Brings back the name that the raw client overwrote, since the following tests expect
        // Baker as the only customer.
        m_ann->getCustomer(0)->setName(QStringLiteral("Baker"));
        m_ann->getCustomer(0)->save();
        QCOMPARE(customerNames(*m_ann), QStringList{QStringLiteral("Baker")});

        // A start-id count above 28 is read whole; the ids past the types are dropped.
        QCOMPARE(raw.ask(SharingProtocol::frame(SharingCommand::StartIDsChanged, [](QDataStream &p_out) {
                     // The ids run from 200 to 229, one for each type in order. The first goes to
                     // Customer and the 28th, 227, to TimePeriod, while 228 and 229 match no type.
                     // The 200 for customers is checked again in the saved file at the end.
                     p_out << QStringLiteral("Fair") << qint32(30);
                     for (quint32 i = 0; i < 30; ++i)
                         p_out << 200 + i;
                 })).first,
                 SharingCommand::Done);
        QTRY_COMPARE(m_ann->getStartID(ObjectType::Customer), 200u);
        QCOMPARE(m_ann->getStartID(ObjectType::TimePeriod), 227u);
    }

    // Another client removed the customer: the next one never takes its id, and a change
    // of it reaches no other object, neither sent by this client (told in words, nothing
    // sent) nor by a client that sends it all the same (the server refuses it in words).
    void aChangeOfAnObjectRemovedMeanwhileReachesNoOtherObject()
    {
        CampaignPtr other = open(port(), QStringLiteral("Fair"), QStringLiteral("ann"), QStringLiteral("secret"));
        QVERIFY2(other->getLastFileError() == FileErrorCode::NoError, qPrintable(other->getLastNetworkError()));
        const Customer *cole = m_ann->addCustomer(QStringLiteral("Cole"), QStringLiteral("Cy"), 1);
        QVERIFY(cole);
        const quint32 coleId = cole->getId();
        // The other client must have received Cole before the removal, otherwise the wait for his
        // disappearance would succeed without showing anything.
        QTRY_VERIFY(other->getCustomer(coleId, TypeID::ById));
        Customer *shown = other->getCustomer(coleId, TypeID::ById);
        QVERIFY(m_ann->removeCustomer(coleId, TypeID::ById));
        QTRY_VERIFY(!other->getCustomer(coleId, TypeID::ById));
        const Customer *drew = m_ann->addCustomer(QStringLiteral("Drew"), QStringLiteral("Di"), 1);
        QVERIFY(drew);
        const quint32 drewId = drew->getId();
        // Drew was added right after the removal, when the id of Cole was free. A reused id would
        // let a late change of Cole land on Drew.
        QVERIFY2(drewId > coleId, qPrintable(QStringLiteral("%1 after %2").arg(drewId).arg(coleId)));
        QTRY_VERIFY(other->getCustomer(drewId, TypeID::ById));

        // The counter is compared with its earlier value, so refusals from before do not matter.
        const quint64 refused = other->getRefusedChanges();
        shown->setName(QStringLiteral("Stale"));
        shown->save();
        // Checked without waiting: the client recognises the removed object itself and counts the
        // refusal during save().
        QCOMPARE(other->getRefusedChanges(), refused + 1);
        QCOMPARE(other->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::ObjectRemoved));
        RawClient raw;
        QVERIFY(raw.connectTo(port()));
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, QStringLiteral("Fair"))).first, SharingCommand::Done);
        QCOMPARE(raw.ask(loginFrame(QStringLiteral("ann"), QStringLiteral("secret"))).first, SharingCommand::Done);
        // Position 1 now belongs to Drew. A server that fell back on the position would rename
        // him, so both the error and the names read by a fresh client below are checked.
        QCOMPARE(raw.ask(customerFrame(SharingCommand::ObjectModified, 1, coleId)),
                 (QPair<SharingCommand, qint32>{SharingCommand::Error, qint32(VAQNetworkError::ObjectRemoved)}));
        QCOMPARE(customerNames(*open(port(), QStringLiteral("Fair"), QStringLiteral("ann"), QStringLiteral("secret"))),
                 (QStringList{QStringLiteral("Baker"), QStringLiteral("Drew")}));
        QVERIFY(m_ann->removeCustomer(drewId, TypeID::ById));
    }

    void revisionsTrailTheMessages()
    {
        RawClient raw;
        QVERIFY(raw.connectTo(port()));
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, QStringLiteral("Fair"))).first, SharingCommand::Done);
        QCOMPARE(raw.ask(loginFrame(QStringLiteral("ann"), QStringLiteral("secret"))).first, SharingCommand::Done);
        const quint32 bakerId = m_ann->getCustomer(0)->getId();
        // Turns a frame into one that ends with a revision: the two-byte size field is cut off,
        // the revision is appended as 64 bits, and a new size field is written to match the longer
        // body. Dropping two bytes is right only for short frames like the ones built here.
        const auto withRevision = [](QByteArray p_frame, quint64 p_revision) {
            QByteArray body = p_frame.mid(2);
            QDataStream out(&body, QIODevice::Append);
            SharingProtocol::prepare(out);
            out << p_revision;
            return SharingProtocol::withSizeField(body);
        };

        // The whole campaign ends with the revisions of its objects, then the switch that
        // allows selling products, then the largest invoice number of the closed periods and
        // their invoice numbers.
        raw.send(namedFrame(SharingCommand::SendCampaign, QStringLiteral("Fair")));
        const QByteArray whole = raw.next();
        QDataStream in(whole);
        QCOMPARE(SharingProtocol::readCommand(in), SharingCommand::WholeCampaign);
        // An empty campaign to read into, so the received objects do not touch any open client. It
        // also serves as the campaign for the single object read further down.
        std::unique_ptr<Campaign> scratch = KelvorTest::fileCampaign(QStringLiteral("Scratch"));
        CampaignPayload payload;
        QVERIFY(payload.read(in, scratch.get()));
        // The parts have to be read in the order they were written, because the position of each
        // follows from the one before it.
        ObjectRevisions revisions;
        QVERIFY(revisions.read(in));
        bool selling = false;
        // This and the next variable start at values other than the expected 0, so leaving one
        // unread cannot pass as a correct answer.
        quint32 closedInvoices = 1;
        qint32 closedNumbers = -1;
        in >> selling >> closedInvoices >> closedNumbers;
        // The status shows that all three trailing fields were there, and reaching the end shows
        // that nothing unknown follows them.
        QVERIFY(in.status() == QDataStream::Ok && in.atEnd());
        QCOMPARE(closedInvoices, 0u);
        QCOMPARE(closedNumbers, 0);
        QCOMPARE(selling, m_ann->allowSellingProducts());
        // The revision held by the server when the campaign was sent. It is used three times: once
        // while it is current, then for a change and a removal when it is out of date.
        const quint64 loaded = revisions.of(ObjectType::Customer, bakerId);
        const quint64 annHeld = m_ann->getRevision(ObjectType::Customer, bakerId);

        // A change from the stored revision is answered with the next one, which the
        // other clients receive with the object.
        raw.send(withRevision(customerFrame(SharingCommand::ObjectModified, 0, bakerId), loaded));
        QDataStream done(raw.next());
        QCOMPARE(SharingProtocol::readCommand(done), SharingCommand::Done);
        quint64 next = 0;
        done >> next;
        QVERIFY(done.status() == QDataStream::Ok && next != loaded);
        // Checks that the accepted change also moved the revision held by the administrator's
        // client, since a client left on an older one could not follow the object correctly.
        QTRY_VERIFY(m_ann->getRevision(ObjectType::Customer, bakerId) != annHeld);

        // From the older one it is refused, and the server's state follows with its revision.
        const QPair<SharingCommand, qint32> changed{SharingCommand::Error, qint32(VAQNetworkError::ObjectChanged)};
        // The same frame that was accepted a moment ago is now refused, because its revision was
        // replaced by the first change.
        QCOMPARE(raw.ask(withRevision(customerFrame(SharingCommand::ObjectModified, 0, bakerId), loaded)), changed);
        // The refusal is followed by a second frame that nobody asked for. It has to be read here,
        // or the next request would meet it in place of its own answer.
        QDataStream correction(raw.next());
        QCOMPARE(SharingProtocol::readCommand(correction), SharingCommand::ObjectModified);
        QString name;
        qint32 type = -1;
        qint32 position = -1;
        // These three fields must be consumed before the object can be read, and the revision
        // comes only after the object.
        correction >> name >> type >> position;
        std::unique_ptr<CampaignObject> stored(readObjectFromStream(correction, ObjectType::Customer, scratch.get()));
        QVERIFY(stored);
        // The revision is still the one given to the accepted change, so the refused attempt did
        // not advance it.
        QCOMPARE(SharingProtocol::readTrailingRevision(correction), std::optional<quint64>(next));
        QCOMPARE(raw.ask(withRevision(SharingProtocol::frame(SharingCommand::ObjectRemoved, [&](QDataStream &p_out) {
                     p_out << QStringLiteral("Fair") << qint32(ObjectType::Customer) << qint32(0) << bakerId;
                 }), loaded)),
                 changed);
        // A refused removal is answered like a refused modification: the current object is sent,
        // so the client can show the customer again.
        QCOMPARE(RawClient::answerOf(raw.next()).first, SharingCommand::ObjectModified);

        // Without a revision a change means what it meant before revisions: it is not checked.
        const quint64 annBefore = m_ann->getRevision(ObjectType::Customer, bakerId);
        QCOMPARE(raw.ask(customerFrame(SharingCommand::ObjectModified, 0, bakerId)).first, SharingCommand::Done);
        // Waits until the administrator's client has the newest state, so that the renaming below
        // starts from it.
        QTRY_VERIFY(m_ann->getRevision(ObjectType::Customer, bakerId) != annBefore);
        m_ann->getCustomer(0)->setName(QStringLiteral("Baker"));
        m_ann->getCustomer(0)->save();
        QCOMPARE(customerNames(*m_ann), QStringList{QStringLiteral("Baker")});
    }

    void anUnknownCertificateIsRefused()
    {
        NetworkCampaignClient::setTrustedCertificates({});
        CampaignPtr refused = open(port(), QStringLiteral("Bazaar"));
        // Put back before the first check, because a failing check leaves the method at once and
        // the later tests would then be unable to connect.
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
        QCOMPARE(refused->getLastFileError(), FileErrorCode::NetworkError);
        // The message shows the fingerprint as upper-case hexadecimal bytes separated by colons,
        // so bytes ab and 01 would read AB:01. The user can compare it with the one of the server.
        const QString fingerprint = QString::fromLatin1(m_server->fingerprint().toHex(':').toUpper());
        QVERIFY2(refused->getLastNetworkError().contains(fingerprint), qPrintable(refused->getLastNetworkError()));
        // Starts as true so that the failing call has to set it to false itself.
        bool ok = true;
        QString error;
        NetworkCampaignClient::setTrustedCertificates({});
        QVERIFY(NetworkCampaignClient::getServerCampaignList(Host, port(), ok, error).isEmpty());
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
        QVERIFY(!ok);
        QVERIFY(error.contains(fingerprint));
    }

    void garbageAndOversizedFramesLeaveTheServerRunning_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray garbage(8192, '\0');
        // The fixed seed makes each run send the same bytes, so a failure can be repeated.
        QRandomGenerator generator(18);
        for (char &byte : garbage)
            byte = char(generator.bounded(256));
        QTest::newRow("random bytes") << garbage;
        // The announced size is far larger than the few bytes that follow, so the frame never
        // becomes complete.
        QTest::newRow("frame of 4 GiB announced") << KelvorTest::hex("ffff ffffffff 0000015f");
        // The frame itself is well formed, but after the campaign name and the type comes a single
        // number where the customer should be. The reading of the object has to fail, not that of
        // the frame.
        QTest::newRow("arguments cut short") << SharingProtocol::frame(SharingCommand::ObjectAdded, [](QDataStream &p_out) {
            p_out << QStringLiteral("Fair") << qint32(0) << qint32(-1);
        });
    }
    void garbageAndOversizedFramesLeaveTheServerRunning()
    {
        QFETCH(QByteArray, bytes);
        {
            // The raw client lives in its own block, so its connection is closed before the state
            // of the server is checked.
            RawClient raw;
            QVERIFY(raw.connectTo(port()));
            QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, QStringLiteral("Fair"))).first, SharingCommand::Done);
            // Logs in as an administrator first, so the bytes are not turned away merely for want
            // of a login.
            QCOMPARE(raw.ask(loginFrame(QStringLiteral("ann"), QStringLiteral("secret"))).first, SharingCommand::Done);
            raw.send(bytes);
            // Gives the server time to react. The result is ignored, since an answer, silence and
            // a closed connection are all acceptable.
            raw.next(500);
        }
        QVERIFY(m_server->isRunning());
        bool ok = false;
        QString error;
        // A running process is not enough: the server must still accept a new connection and list
        // both campaigns.
        QCOMPARE(NetworkCampaignClient::getServerCampaignList(Host, port(), ok, error),
                 (QStringList{QStringLiteral("Fair"), QStringLiteral("Bazaar")}));
        QVERIFY2(ok, qPrintable(error));
        CampaignPtr fresh = open(port(), QStringLiteral("Fair"), QStringLiteral("ann"), QStringLiteral("secret"));
        // A new login reads the campaign from the server and must find it unchanged by the bytes.
        QCOMPARE(customerNames(*fresh), QStringList{QStringLiteral("Baker")});
    }

    void theServerKeepsEveryChangeWhenStopped()
    {
        // The server is stopped straight after this addition, so the change has to be written by
        // the stop and cannot count on the save timer.
        QVERIFY(m_ann->addCustomer(QStringLiteral("Ford"), QStringLiteral("Flo"), 1));
        // Ends the shared server with the expected exit code 0. No test that needs a connection
        // can come after this one.
        QCOMPARE(m_server->stop(), 0);
        CampaignPtr stored(Campaign::openCampaign_File(m_server->dataFolder() + QStringLiteral("/campaigns/fair.kvl")));
        QCOMPARE(stored->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(customerNames(*stored), (QStringList{QStringLiteral("Baker"), QStringLiteral("Ford")}));
        // This value and the switch below were set by much earlier tests,
        // changesNameTheirObjectByIdAndAdditionsTakeTheServersId and
        // settingsOfAnAdministratorReachTheOtherClients. The test therefore fails when it is run
        // alone.
        QCOMPARE(stored->getStartID(ObjectType::Customer), 200u);
        QVERIFY(stored->allowSellingProducts());
    }

    void cleanupTestCase()
    {
        // The client goes before the server object, so it is not left open while its server is
        // taken down.
        m_ann.reset();
        m_server.reset();
    }
};

// Registers the class with the shared test program. The moc include below is needed because a
// class with Q_OBJECT is defined in a source file instead of a header.
KELVOR_TEST(TestCampaignSharing)

} // namespace CampaignSharingTests
#include "tst_campaignsharing.moc"
