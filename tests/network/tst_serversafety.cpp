/*
 * Runs a server on a small shop campaign and checks which changes it takes from an administrator,
 * from a vendor and from a client that writes its own frames. A test opens sessions over the
 * loopback address, tries a change, and then compares the shop as a fresh administrator session
 * reads it with what was expected; often it also waits until the session that tried shows the
 * same. The helpers turn a campaign into lists of text, so that a whole state is compared at once.
 * One server and one shop serve the whole run, so a test has to put back what later ones count on.
 * Several tests stop or kill the server midway, because its refusals rest on records that must
 * outlive it.
 */
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/tax.h"
#include "network/networkcampaignclient.h"
#include "network/salepayments.h"
#include "network/settledchanges.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "campaign/quantity.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/user.h"
#include "people/vendor.h"
#include "support/campaignserver.h"
#include "support/loadedwait.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/rawsharingclient.h"
#include "support/testregistry.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QTest>

namespace ServerSafetyTests {

using namespace KELVOR;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
// The campaign's name leads the body of each frame built here, and sessions open the campaign by
// it. It has to be the name that shopCampaign gives its file campaign.
const QString Shop = QStringLiteral("Shop");
using CampaignPtr = std::unique_ptr<Campaign>;

/** Users, vendors and a customer with logins; two vendors with a sale each (an order of a
 *  jam, 2.40 with its tax) to one customer, who paid 2.00 of them; a customer without
 *  orders or payments; the only tax, used by a product. */
CampaignPtr shopCampaign()
{
    // The order of creation gives the positions the tests use: vendor 0 is Vera and 1 is Walt,
    // customer 0 is Baker and 1 is Cole, and the jam, the cash mode, the tax and Baker's payment
    // are each at 0 of their kind. Adding something in front of them would make tests act on the
    // wrong object.
    CampaignPtr shop = KelvorTest::fileCampaign(Shop);
    KelvorTest::placePeopleCategories(*shop, 1);
    KelvorTest::addLoginUser(*shop, QStringLiteral("ann"), QStringLiteral("secret"), TypeUser::Admin);
    Vendor *vera = shop->addVendor(QStringLiteral("Vane"), QStringLiteral("Vera"), 1);
    vera->setLoginInfos(QStringLiteral("vera"), QStringLiteral("v1"), MD5Hashed::NotHashed);
    Vendor *walt = shop->addVendor(QStringLiteral("Wall"), QStringLiteral("Walt"), 1);
    walt->setLoginInfos(QStringLiteral("walt"), QStringLiteral("w1"), MD5Hashed::NotHashed);
    Customer *baker = shop->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), 1);
    baker->setLoginInfos(QStringLiteral("bea"), QStringLiteral("b1"), MD5Hashed::NotHashed);
    shop->addCustomer(QStringLiteral("Cole"), QStringLiteral("Cy"), 1);
    PaymentMode *cash = shop->addPaymentMode(QStringLiteral("Cash"));
    // This payment is smaller than one sale, so Vera's sale is left partly paid: 2.40 less 2.00
    // leaves 0.40. The payment tests count on that rest.
    shop->addPayment(baker, cash, Amount(2), QDate::currentDate());
    Tax *vat = shop->addTax(QStringLiteral("VAT"), 20.0f, true);
    ProductCat *goods = shop->addProductCat(QStringLiteral("Goods"));
    // The jam sells at 2.00 and the tax of 20 percent brings it to 2.40, the price of each one-jam
    // sale in the tests.
    Product *jam = shop->addProduct(QStringLiteral("Jam"), goods->getId(), 0, Amount(1), Amount(2));
    jam->addTax(vat);
    shop->setAllowSellingProducts(true);
    jam->setCanBeSold(true);
    // Each order gets a place of its own, because orderAt finds it again by that text. Vera's is
    // stored first, which makes it the older of Baker's two sales.
    for (const auto &[vendor, place] : {std::pair{vera, QStringLiteral("stall 1")}, std::pair{walt, QStringLiteral("stall 9")}}) {
        Order *order = shop->addOrder();
        order->setVendor(vendor);
        order->setCustomer(baker);
        order->setLocation(place);
        const OrderItem line(jam, Quantity(1), shop.get());
        order->addItem(&line);
    }
    shop->setAllowVendorLogin(true);
    return shop;
}

/** The password texts of every user, vendor and customer, as the campaign holds them. */
QStringList passwordTexts(const Campaign &p_campaign)
{
    // Gives one entry for each person, empty texts included, so the size of the list tells how
    // many were looked at: for the shop as built, 1 user, 2 vendors and 2 customers make 5.
    QStringList texts;
    for (unsigned int i = 0; i < p_campaign.getNumberOfUsers(); ++i)
        texts << p_campaign.getUser(i)->getLoginInfos()->getPassword();
    for (unsigned int i = 0; i < p_campaign.getNumberOfVendors(); ++i)
        texts << p_campaign.getVendor(i)->getLoginInfos()->getPassword();
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i)
        texts << p_campaign.getCustomer(i)->getLoginInfos()->getPassword();
    return texts;
}

// Gives the first order with exactly that place, or null when there is none. The order belongs to
// the campaign, so the pointer must not be used after its session is closed or replaced.
Order *orderAt(const Campaign &p_campaign, const QString &p_place)
{
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i) {
        if (p_campaign.getOrder(i)->getLocation() == p_place)
            return p_campaign.getOrder(i);
    }
    return nullptr;
}

// Writes each order as its place and its vendor's id, in the campaign's order. With a vendor of id
// 3, an order at stall 1 reads "stall 1@3", and an order without a place reads "@3". Two lists are
// equal only if the orders also stand in the same sequence.
QStringList placesOf(const Campaign &p_campaign)
{
    QStringList places;
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i)
        places << QStringLiteral("%1@%2").arg(p_campaign.getOrder(i)->getLocation()).arg(p_campaign.getOrder(i)->getVendorId());
    return places;
}

/** Each payment's customer (its name; its id when the campaign lacks it) and amount. */
QStringList paymentsOf(const Campaign &p_campaign)
{
    // The entries keep the campaign's order, so a test can copy the list, append what it paid and
    // compare the result with the list read later.
    QStringList payments;
    for (unsigned int i = 0; i < p_campaign.getNumberOfPayments(); ++i) {
        const Payment *payment = p_campaign.getPayment(i);
        const Customer *customer = payment->getCustomer();
        // The lookup gives null when the payment's customer is not in the campaign. The id is then
        // written instead, so that such a payment still shows up in a comparison.
        payments << QStringLiteral("%1 %2").arg(customer ? customer->getName() : QString::number(payment->getCustomerId()),
                                                payment->getAmount().toString());
    }
    return payments;
}

/** The values the program gives once, as the campaign holds them: codes of customers and
 *  products, logins of customers, vendors and users, taxes' letters, units' abbreviations. */
QStringList uniqueValuesOf(const Campaign &p_campaign)
{
    // Each entry starts with its kind, so a login that moved from a vendor to a user would still
    // change the list. Taken before and after a refused change, the two lists show whether any
    // part of it was stored.
    QStringList values;
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i)
        values << QStringLiteral("customer %1 %2").arg(p_campaign.getCustomer(i)->getFormattedId(),
                                                       p_campaign.getCustomer(i)->getLoginInfos()->getLogin());
    for (unsigned int i = 0; i < p_campaign.getNumberOfVendors(); ++i)
        values << QStringLiteral("vendor %1").arg(p_campaign.getVendor(i)->getLoginInfos()->getLogin());
    for (unsigned int i = 0; i < p_campaign.getNumberOfUsers(); ++i)
        values << QStringLiteral("user %1").arg(p_campaign.getUser(i)->getLoginInfos()->getLogin());
    for (unsigned int i = 0; i < p_campaign.getNumberOfProducts(); ++i)
        values << QStringLiteral("product %1").arg(p_campaign.getProduct(i)->getFormattedId());
    for (unsigned int i = 0; i < p_campaign.getNumberOfTaxes(); ++i)
        values << QStringLiteral("tax %1").arg(QLatin1Char(p_campaign.getTax(i)->getSingleLetterAbbreviation()));
    for (unsigned int i = 0; i < p_campaign.getNumberOfUnits(); ++i)
        values << QStringLiteral("unit %1").arg(p_campaign.getUnit(i)->getAbbreviation());
    return values;
}

// Builds a frame whose body is one string and nothing else, which is the form in which the tests
// send OpenCampaign.
QByteArray namedFrame(SharingCommand p_command, const QString &p_name)
{
    return SharingProtocol::frame(p_command, [&](QDataStream &p_out) { p_out << p_name; });
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share the shop, so their order
// matters. The check for five password texts comes before the user uma is added, who then stays.
// The refused removal near the end expects two customers and no earlier payment of Cole's, so the
// tests before it have to remove theirs. What the last test adds is left in the shop.
class TestServerSafety : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::CampaignServer> m_server;

    // Opens a new session, which the caller owns. Tests read the outcome of the login from
    // getLastFileError. Each call reads the shop anew from the server, which is why the checks of
    // stored state use a fresh session rather than one already open.
    CampaignPtr open(const QString &p_login, const QString &p_password) const
    {
        return CampaignPtr(Campaign::openCampaign_Network(Host, Shop, m_server->port(), p_login, p_password));
    }
    /** A raw connection that opened the shop and logged in as that person. */
    bool rawSession(KelvorTest::RawSharingClient &p_raw, const QString &p_login, const QString &p_password) const
    {
        // The steps depend on each other: connect, open the campaign, then log in. The chain stops
        // at the first that fails, and the result is true only when the server answered Done to
        // both requests.
        return p_raw.connectTo(m_server->port())
               && p_raw.ask(namedFrame(SharingCommand::OpenCampaign, Shop)).first == SharingCommand::Done
               && p_raw.ask(SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
                      p_out << Shop << p_login << p_password;
                  })).first == SharingCommand::Done;
    }

    /** Sends the objects, as written, as the additions of one change from a raw session
     *  of the administrator: the answer's refusal. */
    KelvorTest::RawSharingClient::Refusal addRaw(const QList<std::pair<ObjectType, const CampaignObject *>> &p_objects) const
    {
        // The key is the same for each change sent from here, so the number has to grow: with a
        // repeated pair of key and number, two changes would carry the same id. Being static, it
        // goes on counting across rows.
        static quint64 number = 0;
        KelvorTest::RawSharingClient raw;
        if (!rawSession(raw, QStringLiteral("ann"), QStringLiteral("secret")))
            return {};
        raw.send(SharingProtocol::frame(SharingCommand::Change, [&](QDataStream &p_out) {
            // A change is written as the campaign's name, its id and the number of parts, then the
            // parts. Each part is a whole ObjectAdded body followed by a flag byte. The number has
            // to match the parts written: a customer and a vendor sent together are announced as
            // 2.
            p_out << Shop << ChangeId{QByteArray(ChangeId::KeyBytes, 'u'), ++number} << qint32(p_objects.size());
            for (const auto &object : p_objects) {
                p_out << SharingProtocol::body(SharingCommand::ObjectAdded, [&](QDataStream &p_part) {
                    p_part << Shop << qint32(object.first);
                    writeObjectToStream(p_part, object.first, object.second);
                }) << quint8(PartFlag::None);
            }
        }));
        // The whole frame is handed on, because the caller needs the reason and the value in the
        // refusal besides its code.
        return KelvorTest::RawSharingClient::refusalOf(raw.next());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr shop = shopCampaign();
        // Makes sure that the second sale was really built before the file is written; otherwise a
        // faulty shop would only show up later, as a wrong answer from the server.
        QVERIFY(orderAt(*shop, QStringLiteral("stall 9")));
        QVERIFY2(m_server->addCampaign(*shop, QStringLiteral("shop.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        // The trust is set once for the sessions of all tests and is not renewed by restart, so
        // the tests that restart the server count on its fingerprint staying the same.
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }

    void noSessionReceivesADigest_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::newRow("administrator") << "ann" << "secret";
        QTest::newRow("vendor") << "vera" << "v1";
    }
    void noSessionReceivesADigest()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        CampaignPtr session = open(login, password);
        QVERIFY2(session->getLastFileError() == FileErrorCode::NoError, qPrintable(session->getLastNetworkError()));
        const QStringList texts = passwordTexts(*session);
        // Without this count the loop would also pass on an empty list. One user, two vendors and
        // two customers make the five.
        QCOMPARE(texts.size(), 5);
        for (const QString &text : texts)
            QVERIFY2(text.isEmpty(), qPrintable(text));
    }

    void digestsStayOnTheServer()
    {
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        CampaignPtr vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
        // A change made where the digest is not known keeps the stored one.
        Vendor *vera = admin->getVendor(0);
        // The administrator's copy of Vera came without her password text. If the server stored
        // that empty text along with the new information, her next login with v1 would fail, and
        // that login is what the check below tries.
        vera->setInformations(QStringLiteral("moved to stall 2"));
        vera->save();
        QVERIFY(open(QStringLiteral("vera"), QStringLiteral("v1"))->getLastFileError() == FileErrorCode::NoError);
        // A new user's digest reaches the server from its maker, and no one else.
        QVERIFY(KelvorTest::addLoginUser(*admin, QStringLiteral("uma"), QStringLiteral("u1"), TypeUser::Visitor));
        // The change of one session reaches another on its own time, so the vendor's session is
        // polled until it shows both users. Only then can the one at position 1 be read.
        QTRY_COMPARE(vendor->getNumberOfUsers(), 2u);
        QVERIFY(vendor->getUser(1)->getLoginInfos()->getPassword().isEmpty());
        // The login with u1 works, so the password did reach the server, although the copy the
        // vendor's session received is empty.
        QVERIFY(open(QStringLiteral("uma"), QStringLiteral("u1"))->getLastFileError() == FileErrorCode::NoError);
        // The digest is no password.
        KelvorTest::RawSharingClient raw;
        QVERIFY(raw.connectTo(m_server->port()));
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, Shop)).first, SharingCommand::Done);
        // The digest is written straight into the password field of a raw frame, to see what the
        // server makes of it. It has to be answered as a wrong password is, with LoginRequired; if
        // it were accepted, whoever held a digest could log in with it.
        const auto refused = raw.ask(SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
            p_out << Shop << QStringLiteral("ann") << hashMD5(QStringLiteral("secret"));
        }));
        QCOMPARE(refused, (QPair<SharingCommand, qint32>{SharingCommand::Error, qint32(VAQNetworkError::LoginRequired)}));
    }

    void loginsOfAnOpenSessionGoToTheServer()
    {
        CampaignPtr session = open(QStringLiteral("vera"), QStringLiteral("v1"));
        QVERIFY(session->loginVendor(session->getVendor(0), QStringLiteral("v1")));
        // A vendor may not change the report style. The check after the setter does not wait, so
        // the old style must already be back when the setter returns.
        const QString style = session->getReportStyle();
        session->setReportStyle(QStringLiteral("styles/vendor.css"));
        QCOMPARE(session->getReportStyle(), style);

        User *ann = session->getUser(0);
        // A failed login must leave the session as it was: Vera remains the current vendor. Only
        // the next one, with the right password, makes ann the current user.
        QVERIFY(!session->loginUser(ann, QStringLiteral("wrong")));
        QCOMPARE(session->getCurrentVendor(), session->getVendor(0));
        QVERIFY(session->loginUser(ann, QStringLiteral("secret")));
        QCOMPARE(session->getCurrentUser(), ann);
        // The server now takes the administrator's changes from this connection.
        session->setReportStyle(QStringLiteral("styles/admin.css"));
        // A fresh session reads the style from the server, which shows that the change was stored
        // there and not only in the session that made it. The connection was opened by a vendor,
        // so the server must have taken note of the second login.
        QCOMPARE(open(QStringLiteral("ann"), QStringLiteral("secret"))->getReportStyle(), QStringLiteral("styles/admin.css"));
    }

    void aVendorChangesOnlyItsOwnOrders_data()
    {
        // The number picks a branch of the switch in the test below, so a new row needs a branch
        // of its own. From 3 on, the call made there returns an outcome, which is compared with
        // the accepted column.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("its own order's place") << 0 << true;
        QTest::newRow("another vendor's order's place") << 1 << false;
        QTest::newRow("its own order handed to another vendor") << 2 << false;
        QTest::newRow("a new order of its own") << 3 << true;
        QTest::newRow("its own sale, partly paid, removed") << 4 << false;
        QTest::newRow("a customer added") << 5 << false;
        // The till's next sale, dropped when the till closes.
        QTest::newRow("its own order without a line removed") << 6 << true;
        QTest::newRow("another vendor's order without a line removed") << 7 << false;
    }
    void aVendorChangesOnlyItsOwnOrders()
    {
        QFETCH(int, change);
        QFETCH(bool, accepted);
        CampaignPtr vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
        QVERIFY2(vendor->getLastFileError() == FileErrorCode::NoError, qPrintable(vendor->getLastNetworkError()));
        const QStringList before = placesOf(*vendor);
        const quint32 vera = vendor->getVendor(0)->getId();
        const quint32 walt = vendor->getVendor(1)->getId();
        Order *own = orderAt(*vendor, QStringLiteral("stall 1"));
        Order *others = orderAt(*vendor, QStringLiteral("stall 9"));
        QVERIFY(own && others && own->getVendorId() == vera);
        // The list starts as the shop was, and a branch alters it only where something is to stay
        // stored. A refused change therefore expects the very same list.
        QStringList expected = before;
        bool done = false;
        switch (change) {
        case 0:
            own->setLocation(QStringLiteral("stall 2"));
            own->save();
            done = true;
            // The changed order keeps its position, so its entry is replaced and not appended.
            // With id 3 for Vera, "stall 1@3" becomes "stall 2@3".
            expected.replace(before.indexOf(QStringLiteral("stall 1@%1").arg(vera)), QStringLiteral("stall 2@%1").arg(vera));
            break;
        case 1:
            others->setLocation(QStringLiteral("stall 0"));
            others->save();
            break;
        case 2:
            // The order is still Vera's on the server when the change arrives, so a check of the
            // stored owner alone would let it pass. The new owner has to count as well.
            own->setVendor(walt);
            own->save();
            break;
        case 3:
            done = vendor->addOrder() != nullptr;
            // A new order belongs to the vendor who is logged in and has no place yet, so its
            // entry is the id alone after the sign, at the end of the list.
            expected << QStringLiteral("@%1").arg(vera);
            break;
        case 4:
            // Baker paid part of it.
            done = vendor->removeOrder(own->getId(), TypeID::ById);
            QCOMPARE(vendor->getLastNetworkError(),
                     SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason::PaidSaleLowered));
            break;
        case 5:
            done = vendor->addCustomer(QStringLiteral("Drew"), QStringLiteral("Di"), 1) != nullptr;
            // The refused customer must not linger in the vendor's own session either: the count
            // is still two right after the call, without waiting.
            QCOMPARE(vendor->getNumberOfCustomers(), 2u);
            break;
        case 6: {
            // The order is added and removed within this branch, so the expected list stays as it
            // was. It has no line and nothing was paid for it, unlike the sale in the branch for
            // 4.
            const Order *next = vendor->addOrder();
            QVERIFY(next && next->getVendorId() == vera);
            done = vendor->removeOrder(next->getId(), TypeID::ById);
            break;
        }
        case 7: {
            // Walt stores the order from a session of his own, and it stays on the server after
            // that session ends, which is why it is in the expected list.
            CampaignPtr other = open(QStringLiteral("walt"), QStringLiteral("w1"));
            const Order *next = other->addOrder();
            QVERIFY(next && next->getVendorId() == walt);
            const quint32 id = next->getId();
            expected << QStringLiteral("@%1").arg(walt);
            // Vera's session must know the order before it can ask for its removal. The refusal
            // then concerns the owner and carries no further reason, unlike that of a paid sale.
            QTRY_VERIFY(vendor->getOrder(id, TypeID::ById));
            done = vendor->removeOrder(id, TypeID::ById);
            QCOMPARE(vendor->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::NotPermitted));
            break;
        }
        }
        // A modification tells its outcome by what the server holds.
        if (change >= 3)
            QCOMPARE(done, accepted);
        // The server holds the outcome, and the vendor sees the server's state again.
        QCOMPARE(placesOf(*open(QStringLiteral("ann"), QStringLiteral("secret"))), expected);
        // The fresh session is compared at once, since it reads the shop as it opens. The vendor's
        // session may still be taking in the server's answer, so it gets time to arrive at the
        // same list.
        QTRY_COMPARE(placesOf(*vendor), expected);
        // Puts back what the accepted rows changed, because later rows and tests find Vera's order
        // by "stall 1" and count the orders.
        if (change == 0) {
            own->setLocation(QStringLiteral("stall 1"));
            own->save();
        } else if (change == 3 || change == 7) {
            // The order left behind is the last one, and the wait above has made the vendor's
            // count current. An administrator removes it, because in row 7 it is Walt's and Vera
            // may not.
            QVERIFY(open(QStringLiteral("ann"), QStringLiteral("secret"))->removeOrder(vendor->getNumberOfOrders() - 1));
        }
    }

    /** Stops the server (cleanly, or with SIGKILL) and starts it again on its port. */
    bool restart(const QString &p_how)
    {
        // The two ways report success differently: kill gives true, stop gives the exit code,
        // which is 0 for a clean end. Any text other than "killed" stops the server cleanly.
        if (p_how == QStringLiteral("killed") ? !m_server->kill() : m_server->stop() != 0)
            return false;
        // The same port is used again, so open and rawSession go on working. Sessions opened
        // before the restart have lost their server, and callers that need one have to open it
        // anew.
        return m_server->start(m_server->port());
    }

    // The server allocates each payment to the sales it pays, and keeps it with its
    // journal: a till's payment pays the sale stored with it, whatever the customer paid or
    // owes besides; any other payment of a vendor pays that vendor's unpaid sales to the
    // customer, never beyond what they still owe; no recorded payment is changed. It holds
    // through a server stopped or killed and started again. Each refusal says why.
    void aVendorPaysOnlyItsOwnSales_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("restart"); // between the sale and its payment: "", "stopped", "killed"
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("reason"); // the RefusalReason told
        // The two reasons differ by how the payment comes: PaymentBeyondSale is for one sent
        // together with its sale, PaymentBeyondSales for one sent later, which is measured against
        // the vendor's unpaid sales to that customer.
        const int beyondSale = int(RefusalReason::PaymentBeyondSale);
        const int beyondSales = int(RefusalReason::PaymentBeyondSales);
        const int none = int(RefusalReason::None);
        const QString at;
        QTest::newRow("the sale of its till, paid with it, though the customer's payments cover its older sale")
            << 0 << at << true << none;
        QTest::newRow("a cent more than the sale of its till paid with it: nothing stored") << 1 << at << false << beyondSale;
        QTest::newRow("what its older sale still owes") << 2 << at << true << none;
        QTest::newRow("a cent more than its older sale still owes") << 3 << at << false << beyondSales;
        QTest::newRow("a customer it sold nothing") << 4 << at << false << beyondSales;
        QTest::newRow("a recorded payment changed") << 5 << at << false << none;
        QTest::newRow("a recorded payment removed") << 6 << at << false << none;
        QTest::newRow("the sale of its till, paid a second time") << 7 << at << false << beyondSales;
        QTest::newRow("two unpaid sales of its own in one payment") << 8 << at << true << none;
        QTest::newRow("the unpaid sale another session of the vendor stored") << 9 << at << true << none;
        QTest::newRow("its unpaid sale, the customer in credit: the credit pays nothing") << 10 << at << true << none;
        // These repeat rows whose answer depends on which sales were already paid. The server has
        // to know that again after it starts, both from a clean end and from a sudden one.
        for (const QString &how : {QStringLiteral("stopped"), QStringLiteral("killed")}) {
            QTest::addRow("its unpaid sale, the server %s in between", qPrintable(how)) << 2 << how << true << none;
            QTest::addRow("a cent more than its unpaid sale owes, the server %s in between", qPrintable(how))
                << 3 << how << false << beyondSales;
            QTest::addRow("the sale of its till paid a second time, the server %s in between", qPrintable(how))
                << 7 << how << false << beyondSales;
            QTest::addRow("two unpaid sales in one payment, the server %s in between", qPrintable(how))
                << 8 << how << true << none;
            QTest::addRow("its unpaid sale, the customer in credit, the server %s in between", qPrintable(how))
                << 10 << how << true << none;
        }
    }
    void aVendorPaysOnlyItsOwnSales()
    {
        QFETCH(int, change);
        QFETCH(QString, restart);
        QFETCH(bool, accepted);
        QFETCH(int, reason);
        CampaignPtr vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
        QVERIFY2(vendor->getLastFileError() == FileErrorCode::NoError, qPrintable(vendor->getLastNetworkError()));
        const QStringList before = paymentsOf(*vendor);
        const unsigned int ordersBefore = vendor->getNumberOfOrders();
        // The next rows start from the orders and payments as they were, whatever this one met.
        const auto restore = qScopeGuard([this, payments = vendor->getNumberOfPayments(), ordersBefore] {
            // Runs also when a check fails and leaves the test early. An administrator's session
            // is needed, as a vendor may not remove payments. Both loops take the last entry until
            // the old count is reached, and end as soon as a removal is refused, so they cannot go
            // on forever. The counts were copied beforehand, because the vendor's session may be
            // replaced by then.
            CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
            while (admin->getNumberOfPayments() > payments && admin->removePayment(admin->getNumberOfPayments() - 1)) {
            }
            while (admin->getNumberOfOrders() > ordersBefore && admin->removeOrder(admin->getNumberOfOrders() - 1)) {
            }
        });
        const Order *own = orderAt(*vendor, QStringLiteral("stall 1"));
        QVERIFY(own);
        // The amount and the ids below are kept as values. A restart replaces the vendor's
        // session, and with it goes the order that own points to.
        const Amount older = own->getAmountWithTaxes();
        const quint32 bakerId = vendor->getCustomer(0)->getId();
        const quint32 coleId = vendor->getCustomer(1)->getId();
        const QDate today = QDate::currentDate();
        // A sale of one jam for the customer, stored alone (as the order dialog does) or
        // with its payment (as the till does) by a session of Vera's.
        const auto madeFor = [](Campaign &p_till, quint32 p_customer) {
            // Builds the order outside the campaign's list. It becomes a sale only when
            // addCompleteOrder or addSale stores it, and those return the stored order, or null
            // when it was refused.
            auto made = std::make_unique<Order>(0, &p_till);
            made->setVendor(p_till.getCurrentVendor());
            made->setCustomer(p_customer);
            const OrderItem line(p_till.getProduct(0), Quantity(1), &p_till);
            made->addItem(&line);
            return made;
        };
        // A refused sale gives a zero amount, so callers check that the result is above zero
        // before they go on with it.
        const auto storeSale = [&](Campaign &p_till, quint32 p_customer) -> Amount {
            const Order *stored = p_till.addCompleteOrder(*madeFor(p_till, p_customer));
            return stored ? stored->getAmountWithTaxes() : Amount();
        };
        // Sends the sale and its payment together, the payment raised by p_above. With 0.01 the
        // customer would pay 2.41 for a sale of 2.40.
        const auto sell = [&](Campaign &p_till, const Amount &p_above) -> Amount {
            const auto made = madeFor(p_till, bakerId);
            const Amount total = made->getAmountWithTaxes();
            const Order *stored = p_till.addSale(*made, p_till.getPaymentMode(0), total + p_above, today,
                                                 QStringLiteral("Payment for order %1"));
            return stored ? stored->getAmountWithTaxes() : Amount();
        };
        // The session is captured by reference, so after a restart the payment goes through the
        // new one. The customer and the payment mode are therefore looked up again at each call.
        const auto pay = [&](quint32 p_customer, const Amount &p_amount) {
            return vendor->addPayment(vendor->getCustomer(p_customer, TypeID::ById), vendor->getPaymentMode(0), p_amount,
                                      today) != nullptr;
        };
        // Does nothing in the rows without a restart. Otherwise it opens a new session for Vera,
        // which makes pointers taken from the old one invalid. The method is called through this
        // because the fetched column of the same name hides it.
        const auto restartHere = [&] {
            if (restart.isEmpty())
                return true;
            if (!this->restart(restart))
                return false;
            vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
            return vendor->getLastFileError() == FileErrorCode::NoError;
        };
        const auto paid = [&](const QString &p_customer, const Amount &p_amount) {
            return QStringLiteral("%1 %2").arg(p_customer, p_amount.toString());
        };
        QStringList expected = before;
        bool done = false;
        switch (change) {
        case 0:
        case 1: {
            // In row 1 Baker still owes 0.40 to Vera and 2.40 to Walt, so the extra cent could be
            // matched to a debt. It is refused all the same, because a payment sent with a sale
            // pays that sale only. The sale is refused with it, so the number of orders stays.
            const Amount sale = sell(*vendor, change == 0 ? Amount() : Amount(0.01));
            done = sale > Amount();
            if (done)
                expected << paid(QStringLiteral("Baker"), sale);
            QCOMPARE(vendor->getNumberOfOrders(), ordersBefore + (done ? 1 : 0));
            break;
        }
        case 2:
        case 3: {
            // Baker paid 2.00 of Vera's 2.40, the oldest sale first (Walt's is paid nothing).
            QVERIFY2(restartHere(), qPrintable(m_server->errorOutput()));
            // The rest of the older sale is 2.40 less 2.00, so 0.40 is taken and 0.41 is not.
            // Baker's debt of 2.40 to Walt does not make room for the extra cent.
            const Amount amount = older - Amount(2) + (change == 2 ? Amount() : Amount(0.01));
            done = pay(bakerId, amount);
            if (done)
                expected << paid(QStringLiteral("Baker"), amount);
            break;
        }
        case 4:
            // Cole has no orders in the shop as built, so there is no sale of Vera's that even a
            // payment of 1.00 could go to.
            done = pay(coleId, Amount(1));
            break;
        case 5: {
            // Saving returns no outcome here, so done stays false and the refusal shows only in
            // the unchanged payments.
            Payment *recorded = vendor->getPayment(0);
            recorded->setAmount(Amount(1));
            recorded->save();
            break;
        }
        case 6:
            done = vendor->removePayment(0);
            break;
        case 7: {
            const Amount sale = sell(*vendor, Amount());
            QVERIFY(sale > Amount());
            expected << paid(QStringLiteral("Baker"), sale);
            QVERIFY2(restartHere(), qPrintable(m_server->errorOutput()));
            // The new sale is already paid in full, which leaves only the 0.40 of Vera's older
            // sale open. A second payment of 2.40 is more than that, and it is refused.
            done = pay(bakerId, sale);
            break;
        }
        case 8: {
            const Amount first = storeSale(*vendor, coleId);
            const Amount second = storeSale(*vendor, coleId);
            QVERIFY(first > Amount() && second > Amount());
            QVERIFY2(restartHere(), qPrintable(m_server->errorOutput()));
            // One payment of 4.80 has to be spread over two sales of 2.40 each. It is recorded as
            // a single payment, so the expected list grows by one entry.
            done = pay(coleId, first + second);
            expected << paid(QStringLiteral("Cole"), first + second);
            break;
        }
        case 9: {
            // What may be paid depends on the vendor and not on the session: a sale stored through
            // one connection of Vera's is paid through another. The wait makes sure that the
            // paying session has already taken in the sale.
            CampaignPtr other = open(QStringLiteral("vera"), QStringLiteral("v1"));
            const Amount sale = storeSale(*other, coleId);
            QVERIFY(sale > Amount());
            QTRY_COMPARE(vendor->getNumberOfOrders(), ordersBefore + 1);
            done = pay(coleId, sale);
            expected << paid(QStringLiteral("Cole"), sale);
            break;
        }
        case 10: {
            // The office recorded a credit of Cole's before Vera sold him anything.
            CampaignPtr office = open(QStringLiteral("ann"), QStringLiteral("secret"));
            // The credit of 50.00 is far more than the sale of 2.40. If it were counted towards
            // the sale, nothing would be left to pay and Vera's payment would be refused, yet it
            // has to be accepted.
            QVERIFY(office->addPayment(coleId, office->getPaymentMode(0)->getId(), Amount(50), today));
            expected << paid(QStringLiteral("Cole"), Amount(50));
            const Amount sale = storeSale(*vendor, coleId);
            QVERIFY2(restartHere(), qPrintable(m_server->errorOutput()));
            done = pay(coleId, sale);
            expected << paid(QStringLiteral("Cole"), sale);
            break;
        }
        }
        QCOMPARE(done, accepted);
        // Row 5 is left out because it tells its outcome only by what the server holds. The other
        // refused rows must name the reason given in their row.
        if (!accepted && change != 5)
            QCOMPARE(vendor->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason(reason)));
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        // The server's payments are compared first, then the vendor's session gets time to show
        // the same. For a refused change this means that the session has to drop what it had
        // tried.
        QCOMPARE(paymentsOf(*admin), expected);
        QTRY_COMPARE(paymentsOf(*vendor), expected);
    }

    // A vendor changes or takes back its unpaid sales. A sale it was paid for stays as it
    // was sold: neither emptied, nor made cheaper, nor handed to another customer, nor
    // removed by its vendor, however much the customer owes it or other vendors, or holds
    // in credit; and so after the server was stopped or killed and started again.
    void aVendorTakesBackOnlyItsUnpaidSales_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("customer"); // what the customer holds besides the sale
        QTest::addColumn<QString>("restart");  // after the sale: "", "stopped", "killed"
        QTest::addColumn<bool>("accepted");
        const QString nothing;
        // The test compares the column with these same texts and tells the two debts apart by the
        // ending "same vendor". A change of wording here has to be made there too.
        const QString credit = QStringLiteral("credit");
        const QString debt = QStringLiteral("a debt to another vendor");
        const QString ownDebt = QStringLiteral("a debt to the same vendor");
        QTest::newRow("its unpaid sale emptied and removed") << false << 0 << nothing << nothing << true;
        QTest::newRow("its unpaid sale emptied and removed, the customer in credit") << false << 0 << credit << nothing << true;
        QTest::newRow("its paid sale emptied and removed") << true << 0 << nothing << nothing << false;
        QTest::newRow("its paid sale emptied and removed, the customer in credit") << true << 0 << credit << nothing << false;
        QTest::newRow("its paid sale emptied and removed, the customer owing another vendor")
            << true << 0 << debt << nothing << false;
        QTest::newRow("its paid sale emptied and removed, the customer owing it an older sale")
            << true << 0 << ownDebt << nothing << false;
        QTest::newRow("its paid sale made cheaper") << true << 1 << nothing << nothing << false;
        QTest::newRow("its paid sale made cheaper, the customer owing another vendor") << true << 1 << debt << nothing << false;
        QTest::newRow("its paid sale made cheaper, the customer owing it an older sale")
            << true << 1 << ownDebt << nothing << false;
        QTest::newRow("its paid sale handed to another customer") << true << 2 << nothing << nothing << false;
        QTest::newRow("its paid sale handed to another customer, the customer owing another vendor")
            << true << 2 << debt << nothing << false;
        QTest::newRow("its unpaid sale handed to another customer") << false << 2 << nothing << nothing << true;
        QTest::newRow("its unpaid sale removed as it is") << false << 3 << nothing << nothing << true;
        QTest::newRow("its paid sale removed as it is") << true << 3 << nothing << nothing << false;
        // Only the rows without an older sale of another kind or with a debt to Vera are tried for
        // paid sales here; the unpaid one is tried with a credit, which must not be taken for its
        // payment after the server has read its records again.
        for (const QString &how : {QStringLiteral("stopped"), QStringLiteral("killed")}) {
            QTest::addRow("its paid sale emptied and removed, the server %s in between", qPrintable(how))
                << true << 0 << nothing << how << false;
            QTest::addRow("its paid sale made cheaper, the customer owing it an older sale, the server %s in between",
                          qPrintable(how))
                << true << 1 << ownDebt << how << false;
            QTest::addRow("its unpaid sale emptied and removed, the server %s in between", qPrintable(how))
                << false << 0 << credit << how << true;
        }
    }
    void aVendorTakesBackOnlyItsUnpaidSales()
    {
        QFETCH(bool, paid);
        QFETCH(int, change);
        QFETCH(QString, customer);
        QFETCH(QString, restart);
        QFETCH(bool, accepted);
        CampaignPtr vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
        QVERIFY2(vendor->getLastFileError() == FileErrorCode::NoError, qPrintable(vendor->getLastNetworkError()));
        const quint32 coleId = vendor->getCustomer(1)->getId();
        QCOMPARE(vendor->getCustomer(1)->getName(), QStringLiteral("Cole"));
        // The next rows start from the shop as it was, whatever this one met.
        const auto restore = qScopeGuard([this, coleId] {
            // Removes Cole's payments and orders, and orders without a place. The latter finds a
            // sale that was handed to Baker, while the shop's own two sales have places and stay.
            // Both loops run from the end, because a removal shifts the positions behind it.
            CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
            for (int i = int(admin->getNumberOfPayments()) - 1; i >= 0; --i) {
                if (admin->getPayment(uint(i))->getCustomerId() == coleId)
                    admin->removePayment(uint(i));
            }
            for (int i = int(admin->getNumberOfOrders()) - 1; i >= 0; --i) {
                if (admin->getOrder(uint(i))->getCustomerId() == coleId || admin->getOrder(uint(i))->getLocation().isEmpty())
                    admin->removeOrder(uint(i));
            }
        });
        {
            CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
            // The credit of 5.00 is more than the 2.40 of the sale to come, so it could cover that
            // sale if the server counted it.
            if (customer == QStringLiteral("credit"))
                QVERIFY(admin->addPayment(admin->getCustomer(1), admin->getPaymentMode(0), Amount(5), QDate::currentDate()));
            if (customer == QStringLiteral("a debt to another vendor") || customer == QStringLiteral("a debt to the same vendor")) {
                // The treasurer enters a sale, unpaid: of Walt's, or of Vera's.
                Order *older = admin->addOrder();
                QVERIFY(older);
                older->setVendor(admin->getVendor(customer.endsWith(QStringLiteral("same vendor")) ? 0 : 1));
                older->setCustomer(admin->getCustomer(1));
                // Five jams make 12.00 with tax, well above the 2.40 paid later. A rule that
                // looked only at what the customer owes in total would find room to lower the paid
                // sale; the rows with a debt expect a refusal nevertheless.
                const OrderItem line(admin->getProduct(0), Quantity(5), admin.get());
                older->addItem(&line);
                older->save();
            }
        }
        const auto duesOf = [](const Campaign &p_campaign) {
            return QList<Amount>{p_campaign.getCustomer(0)->getAmountDue(), p_campaign.getCustomer(1)->getAmountDue()};
        };
        // Taken from the server after the credit or debt was entered and before the sale under
        // test, so that only this sale and its change can move the amounts.
        const QList<Amount> duesBefore = duesOf(*open(QStringLiteral("ann"), QStringLiteral("secret")));
        // A sale of one jam, stored by the till with its payment, or by the order dialog alone.
        Order made(0, vendor.get());
        made.setVendor(vendor->getCurrentVendor());
        made.setCustomer(coleId);
        const OrderItem line(vendor->getProduct(0), Quantity(1), vendor.get());
        made.addItem(&line);
        const Amount total = made.getAmountWithTaxes();
        QVERIFY(total > Amount());
        // The paid column decides how the sale is stored: with a payment of its exact total in one
        // step, or alone. The id is kept below, because the stored order goes away with the
        // session if the server is restarted.
        const Order *stored = paid ? vendor->addSale(made, vendor->getPaymentMode(0), total, QDate::currentDate(),
                                                     QStringLiteral("Payment for order %1"))
                                   : vendor->addCompleteOrder(made);
        QVERIFY2(stored, qPrintable(vendor->getLastNetworkError()));
        const quint32 id = stored->getId();
        if (!restart.isEmpty()) {
            QVERIFY2(this->restart(restart), qPrintable(m_server->errorOutput()));
            vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
            QVERIFY2(vendor->getLastFileError() == FileErrorCode::NoError, qPrintable(vendor->getLastNetworkError()));
        }
        // Looked up again by id, since the session may be a new one by now.
        Order *sale = vendor->getOrder(id, TypeID::ById);
        QVERIFY(sale);
        Customer *baker = vendor->getCustomer(0);
        // Puts customer, number of lines and total into one text, so that emptying the sale,
        // making it cheaper and handing it over each give a different text. A removed order reads
        // "none".
        const auto stateOf = [](const Order *p_order) {
            return p_order ? QStringLiteral("%1 %2 %3")
                                 .arg(p_order->getCustomer()->getName())
                                 .arg(p_order->getNumberOfItems())
                                 .arg(p_order->getAmountWithTaxes().toString())
                           : QStringLiteral("none");
        };
        const QString sold = QStringLiteral("Cole 1 %1").arg(total.toString());
        // Confirms that the server holds the sale as it was sold, also after a restart, before the
        // change is tried. Otherwise a lost sale could pass for an accepted removal.
        QCOMPARE(stateOf(open(QStringLiteral("ann"), QStringLiteral("secret"))->getOrder(id, TypeID::ById)), sold);

        bool done = false;
        switch (change) {
        case 0:
            // There are two steps here, and both have to be refused for a paid sale: saving it
            // without lines, then removing it. If the first were let through, the second would
            // meet an empty order, which a vendor may remove.
            sale->removeAllItems();
            sale->save();
            if (paid)
                QCOMPARE(vendor->getLastNetworkError(),
                         SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason::PaidSaleLowered));
            done = vendor->removeOrder(id, TypeID::ById);
            break;
        case 1:
            // The override of 1.00 is below the 2.00 the jam sells at, so the total falls while
            // the customer and the number of lines stay.
            sale->itemAt(0)->addPriceOverride(Amount(1));
            sale->save();
            break;
        case 2:
            // The total stays the same here. For a paid sale the change is still refused, because
            // Cole's payment would be left without the sale it paid.
            sale->setCustomer(baker);
            sale->save();
            break;
        case 3:
            done = vendor->removeOrder(id, TypeID::ById);
            break;
        }
        // Only the branches that remove the order have an outcome to compare. The other two save,
        // and are judged by the error text and by the state on the server.
        if (change == 0 || change == 3)
            QCOMPARE(done, accepted);
        if (!accepted)
            QCOMPARE(vendor->getLastNetworkError(),
                     SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason::PaidSaleLowered));

        // The server holds the outcome, and the vendor sees the server's state again.
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        const Order *held = admin->getOrder(id, TypeID::ById);
        // A refused change leaves the sale as sold. An accepted one either removed it or, in the
        // row that hands it over, put Baker in Cole's place with the same line and total.
        QString expected = sold;
        if (accepted)
            expected = change == 0 || change == 3 ? QStringLiteral("none") : QStringLiteral("Baker 1 %1").arg(total.toString());
        QCOMPARE(stateOf(held), expected);
        QTRY_COMPARE(stateOf(vendor->getOrder(id, TypeID::ById)), expected);
        // Nobody was left having paid for more than they bought: no one owes less than before.
        const QList<Amount> dues = duesOf(*admin);
        // Both customers are checked, since handing a sale over moves what is owed from Cole to
        // Baker. An amount may rise, as Baker's does then, but it may not fall below what it was
        // before the sale.
        for (int i = 0; i < dues.size(); ++i)
            QVERIFY2(!(dues.at(i) < duesBefore.at(i)), qPrintable(dues.at(i).toString()));
    }

    void removalsFollowTheCampaignsRules_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("customer with orders and a payment") << int(ObjectType::Customer) << "Baker";
        QTest::newRow("the only tax, which a product uses") << int(ObjectType::Tax) << "VAT";
        QTest::newRow("payment mode in use") << int(ObjectType::PaymentMode) << "Cash";
    }
    void removalsFollowTheCampaignsRules()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        // The column holds a plain int, so the kind is turned back into its enumeration value
        // here.
        const ObjectType objectType = intToObjectType(uint(type));
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        const CampaignObject *object = admin->getObject(objectType, 0, TypeID::ByPosition);
        // Ties the row to the object at position 0, so that a reordered shop fails here and not
        // with a misleading answer from the server.
        QCOMPARE(object->getName(), name);
        const unsigned int count = admin->getNumberOfObjects(objectType);
        // A client that skips the campaign's rules still meets them on the server.
        KelvorTest::RawSharingClient raw;
        QVERIFY(rawSession(raw, QStringLiteral("ann"), QStringLiteral("secret")));
        // The removal goes out as a raw frame with the object's id, past the checks that a session
        // makes first. The server has to find by itself that the object is in use.
        const auto answer = raw.ask(SharingProtocol::frame(SharingCommand::ObjectRemoved, [&](QDataStream &p_out) {
            p_out << Shop << qint32(type) << qint32(0) << object->getId();
        }));
        QCOMPARE(answer, (QPair<SharingCommand, qint32>{SharingCommand::Error, qint32(VAQNetworkError::RemovalRefused)}));
        CampaignPtr after = open(QStringLiteral("ann"), QStringLiteral("secret"));
        QCOMPARE(after->getNumberOfObjects(objectType), count);
        QCOMPARE(after->getObject(objectType, 0, TypeID::ByPosition)->getName(), name);
        // The total paid is compared too, so that a removal which was refused but had already
        // taken payments away would be noticed.
        QCOMPARE(after->getTotalAmountPaid(), admin->getTotalAmountPaid());
    }

    // The records the server writes in its journal are no client's to send: a client that
    // sends one is answered, as every request is, with a refusal, and nothing of it is
    // applied or kept, through a restart as well.
    void theJournalsOwnRecordsAreRefused_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("the ids given") << int(SharingCommand::IdsGiven);
        QTest::newRow("the bookkeeping") << int(SharingCommand::Bookkeeping);
    }
    void theJournalsOwnRecordsAreRefused()
    {
        QFETCH(int, command);
        // Were it taken, the next customer would be numbered beyond 50,000, or the server
        // would answer as stored a change it never received.
        const ChangeId claimed{QByteArray(ChangeId::KeyBytes, char('a' + command % 2)), 7};
        // Builds a well-formed record of either kind, so that it is refused for its command and
        // not for a broken body. The first claims the id 50,000 for a customer; the second claims
        // that the change named above was applied and added that customer, followed by an empty
        // record of payments.
        const QByteArray record = SharingProtocol::frame(SharingCommand(command), [&](QDataStream &p_out) {
            p_out << Shop;
            if (SharingCommand(command) == SharingCommand::IdsGiven) {
                p_out << qint32(1) << qint32(ObjectType::Customer) << quint32(50000);
                // Ends only the function that writes the body; the frame is still completed around
                // it.
                return;
            }
            SettledChanges settled;
            settled.applied(claimed, {SettledChanges::Part{SharingCommand::ObjectAdded, ObjectType::Customer, 50000}});
            settled.write(p_out);
            SalePayments().write(p_out, *KelvorTest::fileCampaign(Shop));
        });
        // Looks for traces of both records, whichever was sent. Asked about the claimed change,
        // the server must answer with an error, since it never received it; and a new customer
        // must get an id below 50,000. The customer is removed again, so the probe can run twice
        // and leaves the count of customers as it was.
        const auto untaken = [&] {
            KelvorTest::RawSharingClient raw;
            if (!rawSession(raw, QStringLiteral("ann"), QStringLiteral("secret")))
                return false;
            raw.send(SharingProtocol::frame(SharingCommand::SettleChange,
                                            [&](QDataStream &p_out) { p_out << Shop << claimed; }));
            const bool unknown = KelvorTest::RawSharingClient::answerOf(raw.next()).first == SharingCommand::Error;
            CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
            const Customer *added = admin->addCustomer(QStringLiteral("Numbered"), QStringLiteral("Nell"), 1);
            const bool numbered = added && added->getId() < 50000;
            return unknown && numbered && admin->removeCustomer(added->getId(), TypeID::ById);
        };

        KelvorTest::RawSharingClient raw;
        QVERIFY(rawSession(raw, QStringLiteral("ann"), QStringLiteral("secret")));
        raw.send(record);
        QCOMPARE(KelvorTest::RawSharingClient::refusalOf(raw.next()).code, qint32(VAQNetworkError::OperationRefused));
        // The connection goes on: its next request is answered.
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, Shop)).first, SharingCommand::Done);
        QVERIFY(untaken());
        // The first probe sees only what the running server holds. After a restart the server
        // works from what it kept, so a record that had slipped into its journal would show in the
        // second probe.
        QVERIFY2(restart(QStringLiteral("stopped")), qPrintable(m_server->errorOutput()));
        QVERIFY(untaken());
    }

    // A payment is money a customer paid: one naming no customer of the campaign is refused
    // from every login, in the sentence the program says it in, and nothing is changed. The
    // customer is removed by another client while the session still shows it.
    void aPaymentNamesACustomerOfTheCampaign_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("change");
        QTest::newRow("an administrator's payment added") << "ann" << "secret" << 0;
        QTest::newRow("an administrator's payment moved to the customer") << "ann" << "secret" << 1;
        QTest::newRow("a vendor's payment added") << "vera" << "v1" << 0;
        QTest::newRow("an administrator's payment of no customer, from a client that skips the program's check")
            << "ann" << "secret" << 2;
    }
    void aPaymentNamesACustomerOfTheCampaign()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, change);
        CampaignPtr office = open(QStringLiteral("ann"), QStringLiteral("secret"));
        // The order of the next steps matters. The customer is added before the session opens, so
        // the session knows it, and is removed by the other client afterwards. The id is kept,
        // because the customer's object is gone by the time it is used.
        const Customer *passing = office->addCustomer(QStringLiteral("Passing"), QStringLiteral("Pat"), 1);
        QVERIFY(passing);
        const quint32 gone = passing->getId();
        CampaignPtr session = open(login, password);
        QVERIFY2(session->getLastFileError() == FileErrorCode::NoError, qPrintable(session->getLastNetworkError()));
        const QStringList before = paymentsOf(*session);
        QVERIFY(office->removeCustomer(gone, TypeID::ById));
        const QDate today = QDate::currentDate();
        switch (change) {
        case 0:
            // The payment names the customer by id, which still works as an argument once the
            // customer is removed. Whether or not the session has heard of the removal by now, the
            // same sentence is expected.
            QVERIFY(!session->addPayment(gone, session->getPaymentMode(0)->getId(), Amount(1), today));
            QCOMPARE(session->getLastNetworkError(), Payment::withoutCustomerText());
            break;
        case 1: {
            // This is Baker's recorded payment. After the refusal it must be Baker's again, both
            // on the server and in the session, which the comparisons at the end check.
            Payment *recorded = session->getPayment(0);
            recorded->setCustomer(gone);
            recorded->save();
            QCOMPARE(session->getLastNetworkError(), Payment::withoutCustomerText());
            break;
        }
        case 2: {
            // The payment is built with 0 in the customer's place and is sent as a raw change, so
            // only the server can refuse it. Its answer must carry the reason as well as the code,
            // because a client makes its sentence from both.
            const Payment unpaid(1, 0, session->getPaymentMode(0)->getId(), Amount(1), session.get(), today);
            KelvorTest::RawSharingClient raw;
            QVERIFY(rawSession(raw, login, password));
            raw.send(SharingProtocol::frame(SharingCommand::Change, [&](QDataStream &p_out) {
                p_out << Shop << ChangeId{QByteArray(ChangeId::KeyBytes, 'p'), 1} << qint32(1);
                p_out << SharingProtocol::body(SharingCommand::ObjectAdded, [&](QDataStream &p_part) {
                    p_part << Shop << qint32(ObjectType::Payment);
                    writeObjectToStream(p_part, ObjectType::Payment, &unpaid);
                }) << quint8(PartFlag::None);
            }));
            const KelvorTest::RawSharingClient::Refusal refusal = KelvorTest::RawSharingClient::refusalOf(raw.next());
            QCOMPARE(refusal.code, qint32(VAQNetworkError::OperationRefused));
            QCOMPARE(refusal.reason, qint32(RefusalReason::PaymentWithoutCustomer));
            break;
        }
        }
        QCOMPARE(paymentsOf(*open(QStringLiteral("ann"), QStringLiteral("secret"))), before);
        QTRY_COMPARE(paymentsOf(*session), before);
    }

    // The remover has not yet taken in the payment that makes the customer stay.
    void aRefusedRemovalIsShownAndChangesNothing()
    {
        CampaignPtr stale = open(QStringLiteral("ann"), QStringLiteral("secret"));
        CampaignPtr other = open(QStringLiteral("ann"), QStringLiteral("secret"));
        Customer *cole = other->getCustomer(1);
        QCOMPARE(cole->getName(), QStringLiteral("Cole"));
        QVERIFY(other->addPayment(cole, other->getPaymentMode(0), Amount(3), QDate::currentDate()));
        // The session asks before it has waited for the payment, so it may still believe that Cole
        // has none. The decision is the server's, and Cole has to be at his position again as soon
        // as the call returns.
        QVERIFY(!stale->removeCustomer(1));
        QCOMPARE(stale->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::RemovalRefused));
        QCOMPARE(stale->getCustomer(1)->getName(), QStringLiteral("Cole"));
        // Exactly one payment is expected, which holds only if the tests before this one removed
        // all they had recorded for Cole. This payment itself stays in the shop.
        QTRY_COMPARE(stale->getCustomer(1)->getNumberOfPayments(), 1u);
        QCOMPARE(open(QStringLiteral("ann"), QStringLiteral("secret"))->getNumberOfCustomers(), 2u);
    }

    // What the program gives once (a code, a login, a tax's letter, a unit's abbreviation)
    // the server refuses a second time, in words that name the value, whether the second
    // comes as an addition, as a modification or as a second object of one change; nothing
    // of the change is stored. The sender had not seen the first: another program's change
    // crossed its own, or a client skipped the program's checks.
    void aValueGivenOnceIsRefusedASecondTime_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("refusal"); // %1: the letter or abbreviation of the shop's own
        QTest::newRow("a customer added with another customer's code") << 0 << "The code R-20 already exists.";
        QTest::newRow("a customer given another customer's code") << 1 << "The code R-21 already exists.";
        QTest::newRow("a vendor added with a customer's login") << 2 << "The username bea already exists.";
        QTest::newRow("a user given a vendor's login") << 3 << "The username vera already exists.";
        QTest::newRow("a product added with another product's code") << 4 << "The code J-1 already exists.";
        QTest::newRow("a tax added with another tax's letter") << 5
                                                               << "The abbreviation %1 is already used by another tax.";
        QTest::newRow("a unit added with another unit's abbreviation")
            << 6 << "The abbreviation %1 is already used by another unit.";
        QTest::newRow("a customer and a vendor of one new login in one change")
            << 7 << "The username twin already exists.";
    }
    void aValueGivenOnceIsRefusedASecondTime()
    {
        QFETCH(int, change);
        QFETCH(QString, refusal);
        const QString ann = QStringLiteral("ann");
        const QString secret = QStringLiteral("secret");
        CampaignPtr office = open(ann, secret);
        CampaignPtr session = open(ann, secret);
        // Where the objects a client sends without the program's checks are made.
        CampaignPtr local = shopCampaign();
        // Whether the campaign's server stored the object with that code.
        const auto given = [](Campaign &p_campaign, auto *p_object, const QString &p_code) {
            // Saving returns no outcome, so the count of refused changes is compared before and
            // after. It is unchanged when the server took the code.
            const quint64 refused = p_campaign.getRefusedChanges();
            p_object->setSpecificID(p_code);
            p_object->save();
            return p_campaign.getRefusedChanges() == refused;
        };
        switch (change) {
        // The customer who holds the code stays in the shop after its row. That is why the next
        // row uses R-21: with R-20 again, its first customer would already be refused.
        case 0: QVERIFY(given(*office, office->addCustomer(QStringLiteral("Holder"), QStringLiteral("Hal"), 1), "R-20")); break;
        case 1: QVERIFY(given(*office, office->addCustomer(QStringLiteral("Holder"), QStringLiteral("Hil"), 1), "R-21")); break;
        case 4:
            QVERIFY(given(*office,
                          office->addProduct(QStringLiteral("Pear"), office->getProductCat(0)->getId(), 0, Amount(1),
                                             Amount(2)),
                          "J-1"));
            break;
        // The letter is not written in the row but read from the local shop. That one is built by
        // the same function as the server's, so its first tax has the same letter. The same goes
        // for the unit below.
        case 5: refusal = refusal.arg(QLatin1Char(local->getTax(0)->getSingleLetterAbbreviation())); break;
        case 6: refusal = refusal.arg(local->getUnit(0)->getAbbreviation()); break;
        default: break;
        }
        // Taken after the first holder of the value is stored and before the second is tried, so
        // the list must be the same again at the end.
        const QStringList before = uniqueValuesOf(*open(ann, secret));

        // Rows that send raw objects fill this list. Rows 1 and 3 change an object through the
        // session and set the text themselves, so for them it stays empty.
        QList<std::pair<ObjectType, const CampaignObject *>> sent;
        QString told;
        switch (change) {
        case 0: {
            Customer *second = local->addCustomer(QStringLiteral("Second"), QStringLiteral("Sam"), 1);
            second->setSpecificID(QStringLiteral("R-20"));
            sent = {{ObjectType::Customer, second}};
            break;
        }
        case 1:
            // The session tries to give Cole a code that the other client has just stored. Its
            // copy may or may not show that code yet; the refusal has to come in either case.
            QVERIFY(!given(*session, session->getCustomer(1), "R-21"));
            told = session->getLastNetworkError();
            break;
        case 2: {
            // Bea, a customer, already has this login. Customers, vendors and users share one set
            // of logins, so the clash is between two different kinds of object.
            Vendor *second = local->addVendor(QStringLiteral("Vee"), QStringLiteral("Vic"), 1);
            second->setLoginInfos(QStringLiteral("bea"), QStringLiteral("x"), MD5Hashed::NotHashed);
            sent = {{ObjectType::Vendor, second}};
            break;
        }
        case 3: {
            User *own = session->getUser(0);
            // Works on a copy in which only the login differs, so the rest of ann's login data is
            // sent as the session holds it.
            LoginInfos login = *own->getLoginInfos();
            login.setLogin(QStringLiteral("vera"));
            own->setLoginInfos(login);
            const quint64 refused = session->getRefusedChanges();
            own->save();
            // Exactly one more refusal is expected, so the change was sent once and not tried
            // again.
            QCOMPARE(session->getRefusedChanges(), refused + 1);
            told = session->getLastNetworkError();
            break;
        }
        case 4: {
            Product *second = local->addProduct(QStringLiteral("Plum"), local->getProductCat(0)->getId(), 0, Amount(1),
                                                Amount(2));
            second->setSpecificID(QStringLiteral("J-1"));
            sent = {{ObjectType::Product, second}};
            break;
        }
        case 5: sent = {{ObjectType::Tax, local->getTax(0)}}; break;
        case 6: sent = {{ObjectType::Unit, local->getUnit(0)}}; break;
        case 7: {
            // Neither login exists in the shop yet, so each object would be accepted alone. The
            // clash is only inside the change, and the customer, though it comes first, must not
            // be stored either.
            Customer *customer = local->addCustomer(QStringLiteral("Twin"), QStringLiteral("Tom"), 1);
            customer->setLoginInfos(QStringLiteral("twin"), QStringLiteral("x"), MD5Hashed::NotHashed);
            Vendor *vendor = local->addVendor(QStringLiteral("Twin"), QStringLiteral("Tim"), 1);
            vendor->setLoginInfos(QStringLiteral("twin"), QStringLiteral("x"), MD5Hashed::NotHashed);
            sent = {{ObjectType::Customer, customer}, {ObjectType::Vendor, vendor}};
            break;
        }
        default: break;
        }
        if (!sent.isEmpty()) {
            const KelvorTest::RawSharingClient::Refusal answer = addRaw(sent);
            QCOMPARE(answer.code, qint32(VAQNetworkError::OperationRefused));
            // The refusal carries a code, a reason, a number and the value concerned, and the
            // sentence is made from them on this side. That is how a raw client's refusal can be
            // compared with the same text that a session reports.
            told = SharingProtocol::errorText(VAQNetworkError(answer.code), RefusalReason(answer.reason), answer.number,
                                              answer.value);
        }
        QCOMPARE(told, refusal);
        QCOMPARE(uniqueValuesOf(*open(ann, secret)), before);
        // A refused modification shows the server's state again.
        QTRY_COMPARE(uniqueValuesOf(*session), before);
    }

    void cleanupTestCase()
    {
        // The exit code must be 0, so a server that did not end properly after all these refusals
        // and restarts fails the run. It is stopped before the object that manages it is released.
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestServerSafety)

} // namespace ServerSafetyTests
#include "tst_serversafety.moc"
