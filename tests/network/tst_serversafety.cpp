#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/tax.h"
#include "network/networkcampaignclient.h"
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
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/rawsharingclient.h"
#include "support/testregistry.h"

#include <QScopeGuard>
#include <QTest>

namespace ServerSafetyTests {

using namespace KELVOR;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString Shop = QStringLiteral("Shop");
using CampaignPtr = std::unique_ptr<Campaign>;

/** Users, vendors and a customer with logins; two vendors with a sale each (an order of a
 *  jam, 2.40 with its tax) to one customer, who paid 2.00 of them; a customer without
 *  orders or payments; the only tax, used by a product. */
CampaignPtr shopCampaign()
{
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
    shop->addPayment(baker, cash, Amount(2), QDate::currentDate());
    Tax *vat = shop->addTax(QStringLiteral("VAT"), 20.0f, true);
    ProductCat *goods = shop->addProductCat(QStringLiteral("Goods"));
    Product *jam = shop->addProduct(QStringLiteral("Jam"), goods->getId(), 0, Amount(1), Amount(2));
    jam->addTax(vat);
    shop->setAllowSellingProducts(true);
    jam->setCanBeSold(true);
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
    QStringList texts;
    for (unsigned int i = 0; i < p_campaign.getNumberOfUsers(); ++i)
        texts << p_campaign.getUser(i)->getLoginInfos()->getPassword();
    for (unsigned int i = 0; i < p_campaign.getNumberOfVendors(); ++i)
        texts << p_campaign.getVendor(i)->getLoginInfos()->getPassword();
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i)
        texts << p_campaign.getCustomer(i)->getLoginInfos()->getPassword();
    return texts;
}

Order *orderAt(const Campaign &p_campaign, const QString &p_place)
{
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i) {
        if (p_campaign.getOrder(i)->getLocation() == p_place)
            return p_campaign.getOrder(i);
    }
    return nullptr;
}

QStringList placesOf(const Campaign &p_campaign)
{
    QStringList places;
    for (unsigned int i = 0; i < p_campaign.getNumberOfOrders(); ++i)
        places << QStringLiteral("%1@%2").arg(p_campaign.getOrder(i)->getLocation()).arg(p_campaign.getOrder(i)->getVendorId());
    return places;
}

QByteArray namedFrame(SharingCommand p_command, const QString &p_name)
{
    return SharingProtocol::frame(p_command, [&](QDataStream &p_out) { p_out << p_name; });
}

} // namespace

class TestServerSafety : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::CampaignServer> m_server;

    CampaignPtr open(const QString &p_login, const QString &p_password) const
    {
        return CampaignPtr(Campaign::openCampaign_Network(Host, Shop, m_server->port(), p_login, p_password));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        CampaignPtr shop = shopCampaign();
        QVERIFY(orderAt(*shop, QStringLiteral("stall 9")));
        QVERIFY2(m_server->addCampaign(*shop, QStringLiteral("shop.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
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
        vera->setInformations(QStringLiteral("moved to stall 2"));
        vera->save();
        QVERIFY(open(QStringLiteral("vera"), QStringLiteral("v1"))->getLastFileError() == FileErrorCode::NoError);
        // A new user's digest reaches the server from its maker, and no one else.
        QVERIFY(KelvorTest::addLoginUser(*admin, QStringLiteral("uma"), QStringLiteral("u1"), TypeUser::Visitor));
        QTRY_COMPARE(vendor->getNumberOfUsers(), 2u);
        QVERIFY(vendor->getUser(1)->getLoginInfos()->getPassword().isEmpty());
        QVERIFY(open(QStringLiteral("uma"), QStringLiteral("u1"))->getLastFileError() == FileErrorCode::NoError);
        // The digest is no password.
        KelvorTest::RawSharingClient raw;
        QVERIFY(raw.connectTo(m_server->port()));
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, Shop)).first, SharingCommand::Done);
        const auto refused = raw.ask(SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
            p_out << Shop << QStringLiteral("ann") << hashMD5(QStringLiteral("secret"));
        }));
        QCOMPARE(refused, (QPair<SharingCommand, qint32>{SharingCommand::Error, qint32(VAQNetworkError::LoginRequired)}));
    }

    void loginsOfAnOpenSessionGoToTheServer()
    {
        CampaignPtr session = open(QStringLiteral("vera"), QStringLiteral("v1"));
        QVERIFY(session->loginVendor(session->getVendor(0), QStringLiteral("v1")));
        const QString style = session->getReportStyle();
        session->setReportStyle(QStringLiteral("styles/vendor.css"));
        QCOMPARE(session->getReportStyle(), style);

        User *ann = session->getUser(0);
        QVERIFY(!session->loginUser(ann, QStringLiteral("wrong")));
        QCOMPARE(session->getCurrentVendor(), session->getVendor(0));
        QVERIFY(session->loginUser(ann, QStringLiteral("secret")));
        QCOMPARE(session->getCurrentUser(), ann);
        // The server now takes the administrator's changes from this connection.
        session->setReportStyle(QStringLiteral("styles/admin.css"));
        QCOMPARE(open(QStringLiteral("ann"), QStringLiteral("secret"))->getReportStyle(), QStringLiteral("styles/admin.css"));
    }

    void aVendorChangesOnlyItsOwnOrders_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("its own order's place") << 0 << true;
        QTest::newRow("another vendor's order's place") << 1 << false;
        QTest::newRow("its own order handed to another vendor") << 2 << false;
        QTest::newRow("a new order of its own") << 3 << true;
        QTest::newRow("its own sale removed") << 4 << false;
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
        QStringList expected = before;
        bool done = false;
        switch (change) {
        case 0:
            own->setLocation(QStringLiteral("stall 2"));
            own->save();
            done = true;
            expected.replace(before.indexOf(QStringLiteral("stall 1@%1").arg(vera)), QStringLiteral("stall 2@%1").arg(vera));
            break;
        case 1:
            others->setLocation(QStringLiteral("stall 0"));
            others->save();
            break;
        case 2:
            own->setVendor(walt);
            own->save();
            break;
        case 3:
            done = vendor->addOrder() != nullptr;
            expected << QStringLiteral("@%1").arg(vera);
            break;
        case 4:
            done = vendor->removeOrder(own->getId(), TypeID::ById);
            QCOMPARE(vendor->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::NotPermitted));
            break;
        case 5:
            done = vendor->addCustomer(QStringLiteral("Drew"), QStringLiteral("Di"), 1) != nullptr;
            QCOMPARE(vendor->getNumberOfCustomers(), 2u);
            break;
        case 6: {
            const Order *next = vendor->addOrder();
            QVERIFY(next && next->getVendorId() == vera);
            done = vendor->removeOrder(next->getId(), TypeID::ById);
            break;
        }
        case 7: {
            CampaignPtr other = open(QStringLiteral("walt"), QStringLiteral("w1"));
            const Order *next = other->addOrder();
            QVERIFY(next && next->getVendorId() == walt);
            const quint32 id = next->getId();
            expected << QStringLiteral("@%1").arg(walt);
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
        QTRY_COMPARE(placesOf(*vendor), expected);
        if (change == 0) {
            own->setLocation(QStringLiteral("stall 1"));
            own->save();
        } else if (change == 3 || change == 7) {
            QVERIFY(open(QStringLiteral("ann"), QStringLiteral("secret"))->removeOrder(vendor->getNumberOfOrders() - 1));
        }
    }

    // A vendor's till records the payment of the sale it stored: the server takes the
    // payment of a customer the vendor sold to, up to what the vendor's sales to that
    // customer still owe, and no other payment, nor any change of one. The customer's
    // payments settle the other vendors' sales first.
    void aVendorPaysOnlyItsOwnSales_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the payment of its own sale") << 0 << true;
        QTest::newRow("more than its sale") << 1 << false;
        QTest::newRow("a customer it sold nothing") << 2 << false;
        QTest::newRow("a recorded payment changed") << 3 << false;
        QTest::newRow("a recorded payment removed") << 4 << false;
        QTest::newRow("its sale paid a second time") << 5 << false;
    }
    void aVendorPaysOnlyItsOwnSales()
    {
        QFETCH(int, change);
        QFETCH(bool, accepted);
        const auto paymentsOf = [](const Campaign &p_campaign) {
            QStringList payments;
            for (unsigned int i = 0; i < p_campaign.getNumberOfPayments(); ++i) {
                const Payment *payment = p_campaign.getPayment(i);
                payments << QStringLiteral("%1 %2").arg(payment->getCustomer()->getName(), payment->getAmount().toString());
            }
            return payments;
        };
        CampaignPtr vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
        QVERIFY2(vendor->getLastFileError() == FileErrorCode::NoError, qPrintable(vendor->getLastNetworkError()));
        const QStringList before = paymentsOf(*vendor);
        // The next rows start from the payments as they were, whatever this one met.
        const auto restore = qScopeGuard([this, count = vendor->getNumberOfPayments()] {
            CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
            while (admin->getNumberOfPayments() > count && admin->removePayment(admin->getNumberOfPayments() - 1)) {
            }
        });
        const Order *own = orderAt(*vendor, QStringLiteral("stall 1"));
        QVERIFY(own);
        const Amount sale = own->getAmountWithTaxes();
        Customer *baker = vendor->getCustomer(0);
        Customer *cole = vendor->getCustomer(1);
        const PaymentMode *cash = vendor->getPaymentMode(0);
        const QDate today = QDate::currentDate();
        QStringList expected = before;
        bool done = false;
        switch (change) {
        case 0:
            done = vendor->addPayment(baker, cash, sale, today, QStringLiteral("Payment for order 1")) != nullptr;
            expected << QStringLiteral("Baker %1").arg(sale.toString());
            break;
        case 1:
            done = vendor->addPayment(baker, cash, sale + Amount(0.01), today) != nullptr;
            break;
        case 2:
            done = vendor->addPayment(cole, cash, Amount(1), today) != nullptr;
            break;
        case 3: {
            Payment *recorded = vendor->getPayment(0);
            recorded->setAmount(Amount(1));
            recorded->save();
            break;
        }
        case 4:
            done = vendor->removePayment(0);
            break;
        case 5:
            QVERIFY(vendor->addPayment(baker, cash, sale, today));
            expected << QStringLiteral("Baker %1").arg(sale.toString());
            done = vendor->addPayment(baker, cash, sale, today) != nullptr;
            break;
        }
        // A modification tells its outcome by what the server holds.
        QCOMPARE(done, accepted);
        if (!accepted && change != 3)
            QCOMPARE(vendor->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::NotPermitted));
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        QCOMPARE(paymentsOf(*admin), expected);
        QTRY_COMPARE(paymentsOf(*vendor), expected);
    }

    // A vendor's till takes back the sale whose payment was refused: it empties the order,
    // then removes it. A sale the customer paid for stays as it was sold: neither emptied,
    // nor made cheaper, nor handed to another customer by its vendor.
    void aVendorTakesBackOnlyItsUnpaidSales_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("its unpaid sale emptied and removed, as the till does") << false << 0 << true;
        QTest::newRow("its paid sale emptied and removed") << true << 0 << false;
        QTest::newRow("its paid sale made cheaper") << true << 1 << false;
        QTest::newRow("its paid sale handed to another customer") << true << 2 << false;
        QTest::newRow("its unpaid sale handed to another customer") << false << 2 << true;
    }
    void aVendorTakesBackOnlyItsUnpaidSales()
    {
        QFETCH(bool, paid);
        QFETCH(int, change);
        QFETCH(bool, accepted);
        CampaignPtr vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
        QVERIFY2(vendor->getLastFileError() == FileErrorCode::NoError, qPrintable(vendor->getLastNetworkError()));
        Customer *baker = vendor->getCustomer(0);
        Customer *cole = vendor->getCustomer(1);
        QCOMPARE(cole->getName(), QStringLiteral("Cole"));
        Order *sale = vendor->addOrder();
        QVERIFY(sale);
        const quint32 id = sale->getId();
        // The next rows start from the shop as it was, whatever this one met.
        const auto restore = qScopeGuard([this, id, coleId = cole->getId()] {
            CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
            for (int i = int(admin->getNumberOfPayments()) - 1; i >= 0; --i) {
                if (admin->getPayment(uint(i))->getCustomerId() == coleId)
                    admin->removePayment(uint(i));
            }
            if (admin->getOrder(id, TypeID::ById))
                admin->removeOrder(id, TypeID::ById);
        });
        sale->setCustomer(cole);
        const OrderItem line(vendor->getProduct(0), Quantity(1), vendor.get());
        sale->addItem(&line);
        sale->save();
        const Amount total = sale->getAmountWithTaxes();
        QVERIFY(total > Amount());
        const auto stateOf = [](const Order *p_order) {
            return p_order ? QStringLiteral("%1 %2 %3")
                                 .arg(p_order->getCustomer()->getName())
                                 .arg(p_order->getNumberOfItems())
                                 .arg(p_order->getAmountWithTaxes().toString())
                           : QStringLiteral("none");
        };
        const QString sold = QStringLiteral("Cole 1 %1").arg(total.toString());
        QCOMPARE(stateOf(open(QStringLiteral("ann"), QStringLiteral("secret"))->getOrder(id, TypeID::ById)), sold);
        if (paid)
            QVERIFY(vendor->addPayment(cole, vendor->getPaymentMode(0), total, QDate::currentDate()));

        bool done = false;
        switch (change) {
        case 0:
            sale->removeAllItems();
            sale->save();
            done = vendor->removeOrder(id, TypeID::ById);
            break;
        case 1:
            sale->itemAt(0)->addPriceOverride(Amount(1));
            sale->save();
            break;
        case 2:
            sale->setCustomer(baker);
            sale->save();
            break;
        }
        if (change == 0)
            QCOMPARE(done, accepted);
        if (change == 0 && !accepted)
            QCOMPARE(vendor->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::NotPermitted));

        // The server holds the outcome, and the vendor sees the server's state again.
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        const Order *held = admin->getOrder(id, TypeID::ById);
        QString expected = sold;
        if (accepted)
            expected = change == 0 ? QStringLiteral("none") : QStringLiteral("Baker 1 %1").arg(total.toString());
        QCOMPARE(stateOf(held), expected);
        QTRY_COMPARE(stateOf(vendor->getOrder(id, TypeID::ById)), expected);
        // Nobody was left having paid for more than they bought.
        for (const Customer *customer : {admin->getCustomer(0), admin->getCustomer(1)})
            QVERIFY(customer->getAmountDue() >= Amount());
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
        const ObjectType objectType = intToObjectType(uint(type));
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        const CampaignObject *object = admin->getObject(objectType, 0, TypeID::ByPosition);
        QCOMPARE(object->getName(), name);
        const unsigned int count = admin->getNumberOfObjects(objectType);
        // A client that skips the campaign's rules still meets them on the server.
        KelvorTest::RawSharingClient raw;
        QVERIFY(raw.connectTo(m_server->port()));
        QCOMPARE(raw.ask(namedFrame(SharingCommand::OpenCampaign, Shop)).first, SharingCommand::Done);
        QCOMPARE(raw.ask(SharingProtocol::frame(SharingCommand::Login, [&](QDataStream &p_out) {
                     p_out << Shop << QStringLiteral("ann") << QStringLiteral("secret");
                 })).first,
                 SharingCommand::Done);
        const auto answer = raw.ask(SharingProtocol::frame(SharingCommand::ObjectRemoved, [&](QDataStream &p_out) {
            p_out << Shop << qint32(type) << qint32(0) << object->getId();
        }));
        QCOMPARE(answer, (QPair<SharingCommand, qint32>{SharingCommand::Error, qint32(VAQNetworkError::RemovalRefused)}));
        CampaignPtr after = open(QStringLiteral("ann"), QStringLiteral("secret"));
        QCOMPARE(after->getNumberOfObjects(objectType), count);
        QCOMPARE(after->getObject(objectType, 0, TypeID::ByPosition)->getName(), name);
        QCOMPARE(after->getTotalAmountPaid(), admin->getTotalAmountPaid());
    }

    // The remover has not yet taken in the payment that makes the customer stay.
    void aRefusedRemovalIsShownAndChangesNothing()
    {
        CampaignPtr stale = open(QStringLiteral("ann"), QStringLiteral("secret"));
        CampaignPtr other = open(QStringLiteral("ann"), QStringLiteral("secret"));
        Customer *cole = other->getCustomer(1);
        QCOMPARE(cole->getName(), QStringLiteral("Cole"));
        QVERIFY(other->addPayment(cole, other->getPaymentMode(0), Amount(3), QDate::currentDate()));
        QVERIFY(!stale->removeCustomer(1));
        QCOMPARE(stale->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::RemovalRefused));
        QCOMPARE(stale->getCustomer(1)->getName(), QStringLiteral("Cole"));
        QTRY_COMPARE(stale->getCustomer(1)->getNumberOfPayments(), 1u);
        QCOMPARE(open(QStringLiteral("ann"), QStringLiteral("secret"))->getNumberOfCustomers(), 2u);
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestServerSafety)

} // namespace ServerSafetyTests
#include "tst_serversafety.moc"
