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

    // A vendor's till stores its sale, then the sale's payment: the server takes that
    // payment up to the sale's own total, whatever the customer paid before, and never
    // that of a sale another till of the vendor is finishing. Any other payment of the
    // vendor only up to what the customer still owes for the vendor's sales, the
    // customer's payments counted against them first: no sale is paid twice. No recorded
    // payment is changed. Each refusal says why.
    void aVendorPaysOnlyItsOwnSales_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("reason"); // the RefusalReason told
        const int beyondSale = int(RefusalReason::PaymentBeyondSale);
        const int beyondSales = int(RefusalReason::PaymentBeyondSales);
        const int none = int(RefusalReason::None);
        QTest::newRow("the sale its till just stored, though the customer's payments cover its older sale")
            << 0 << true << none;
        QTest::newRow("a cent more than the sale its till just stored") << 1 << false << beyondSale;
        QTest::newRow("what its older sale still owes, the customer's payments counted against it first")
            << 2 << true << none;
        QTest::newRow("a cent more than its older sale still owes") << 3 << false << beyondSales;
        QTest::newRow("a customer it sold nothing") << 4 << false << beyondSales;
        QTest::newRow("a recorded payment changed") << 5 << false << none;
        QTest::newRow("a recorded payment removed") << 6 << false << none;
        QTest::newRow("the sale its till just stored, paid a second time") << 7 << false << beyondSales;
        QTest::newRow("the sale another till of the vendor is finishing") << 8 << false << beyondSales;
        QTest::newRow("the sale of a till whose connection ended") << 9 << true << none;
    }
    void aVendorPaysOnlyItsOwnSales()
    {
        QFETCH(int, change);
        QFETCH(bool, accepted);
        QFETCH(int, reason);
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
        // The next rows start from the orders and payments as they were, whatever this one met.
        const auto restore = qScopeGuard([this, payments = vendor->getNumberOfPayments(), orders = vendor->getNumberOfOrders()] {
            CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
            while (admin->getNumberOfPayments() > payments && admin->removePayment(admin->getNumberOfPayments() - 1)) {
            }
            while (admin->getNumberOfOrders() > orders && admin->removeOrder(admin->getNumberOfOrders() - 1)) {
            }
        });
        const Order *own = orderAt(*vendor, QStringLiteral("stall 1"));
        QVERIFY(own);
        const Amount older = own->getAmountWithTaxes();
        Customer *baker = vendor->getCustomer(0);
        Customer *cole = vendor->getCustomer(1);
        const PaymentMode *cash = vendor->getPaymentMode(0);
        const QDate today = QDate::currentDate();
        // A sale of one jam for Baker, stored whole by a till of Vera's on that campaign.
        const auto storeSale = [&](Campaign &p_till) -> Amount {
            Order made(0, &p_till);
            made.setVendor(p_till.getCurrentVendor());
            made.setCustomer(baker->getId());
            const OrderItem line(p_till.getProduct(0), Quantity(1), &p_till);
            made.addItem(&line);
            const Order *stored = p_till.addCompleteOrder(made);
            return stored ? stored->getAmountWithTaxes() : Amount();
        };
        const auto paid = [&](const Amount &p_amount) { return QStringLiteral("Baker %1").arg(p_amount.toString()); };
        QStringList expected = before;
        bool done = false;
        switch (change) {
        case 0:
        case 1: {
            const Amount sale = storeSale(*vendor);
            QVERIFY(sale > Amount());
            const Amount amount = change == 0 ? sale : sale + Amount(0.01);
            done = vendor->addPayment(baker, cash, amount, today, QStringLiteral("Payment for order 3")) != nullptr;
            if (done)
                expected << paid(amount);
            break;
        }
        case 2:
        case 3: {
            // Baker paid 2.00 of Vera's 2.40 (and nothing of Walt's, as they count).
            const Amount amount = older - Amount(2) + (change == 2 ? Amount() : Amount(0.01));
            done = vendor->addPayment(baker, cash, amount, today) != nullptr;
            if (done)
                expected << paid(amount);
            break;
        }
        case 4:
            done = vendor->addPayment(cole, cash, Amount(1), today) != nullptr;
            break;
        case 5: {
            Payment *recorded = vendor->getPayment(0);
            recorded->setAmount(Amount(1));
            recorded->save();
            break;
        }
        case 6:
            done = vendor->removePayment(0);
            break;
        case 7: {
            const Amount sale = storeSale(*vendor);
            QVERIFY(vendor->addPayment(baker, cash, sale, today));
            expected << paid(sale);
            done = vendor->addPayment(baker, cash, sale, today) != nullptr;
            break;
        }
        case 8:
        case 9: {
            CampaignPtr otherTill = open(QStringLiteral("vera"), QStringLiteral("v1"));
            const Amount sale = storeSale(*otherTill);
            QVERIFY(sale > Amount());
            if (change == 8) {
                done = vendor->addPayment(baker, cash, sale, today) != nullptr;
                break;
            }
            // The other till's connection ends; once the server took it in, its sale may
            // be paid by another till of the vendor (a till connected again).
            otherTill.reset();
            const QDeadlineTimer deadline(KelvorTest::LoadedMachineWait);
            while (!(done = vendor->addPayment(baker, cash, sale, today) != nullptr) && !deadline.hasExpired())
                QTest::qWait(20);
            expected << paid(sale);
            break;
        }
        }
        // A modification tells its outcome by what the server holds.
        QCOMPARE(done, accepted);
        if (!accepted && change != 5)
            QCOMPARE(vendor->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason(reason)));
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        QCOMPARE(paymentsOf(*admin), expected);
        QTRY_COMPARE(paymentsOf(*vendor), expected);
    }

    // A vendor's till takes back the sale whose payment was refused: it empties the order,
    // then removes it, whatever the customer paid before. A sale the customer paid for stays
    // as it was sold: neither emptied, nor made cheaper, nor handed to another customer by
    // its vendor, however much the customer owes other vendors.
    void aVendorTakesBackOnlyItsUnpaidSales_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("customer"); // what the customer holds besides the sale
        QTest::addColumn<bool>("accepted");
        const QString nothing;
        const QString credit = QStringLiteral("credit");
        const QString debt = QStringLiteral("a debt to another vendor");
        QTest::newRow("its unpaid sale emptied and removed, as the till does") << false << 0 << nothing << true;
        QTest::newRow("its unpaid sale emptied and removed, the customer in credit") << false << 0 << credit << true;
        QTest::newRow("its paid sale emptied and removed") << true << 0 << nothing << false;
        QTest::newRow("its paid sale emptied and removed, the customer in credit") << true << 0 << credit << false;
        QTest::newRow("its paid sale emptied and removed, the customer owing another vendor") << true << 0 << debt << false;
        QTest::newRow("its paid sale made cheaper") << true << 1 << nothing << false;
        QTest::newRow("its paid sale made cheaper, the customer owing another vendor") << true << 1 << debt << false;
        QTest::newRow("its paid sale handed to another customer") << true << 2 << nothing << false;
        QTest::newRow("its paid sale handed to another customer, the customer owing another vendor")
            << true << 2 << debt << false;
        QTest::newRow("its unpaid sale handed to another customer") << false << 2 << nothing << true;
    }
    void aVendorTakesBackOnlyItsUnpaidSales()
    {
        QFETCH(bool, paid);
        QFETCH(int, change);
        QFETCH(QString, customer);
        QFETCH(bool, accepted);
        CampaignPtr vendor = open(QStringLiteral("vera"), QStringLiteral("v1"));
        QVERIFY2(vendor->getLastFileError() == FileErrorCode::NoError, qPrintable(vendor->getLastNetworkError()));
        Customer *baker = vendor->getCustomer(0);
        Customer *cole = vendor->getCustomer(1);
        QCOMPARE(cole->getName(), QStringLiteral("Cole"));
        // The next rows start from the shop as it was, whatever this one met.
        const auto restore = qScopeGuard([this, coleId = cole->getId()] {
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
            if (customer == QStringLiteral("credit"))
                QVERIFY(admin->addPayment(admin->getCustomer(1), admin->getPaymentMode(0), Amount(5), QDate::currentDate()));
            if (!customer.isEmpty() && customer != QStringLiteral("credit")) {
                Order *walts = admin->addOrder();
                QVERIFY(walts);
                walts->setVendor(admin->getVendor(1));
                walts->setCustomer(admin->getCustomer(1));
                const OrderItem line(admin->getProduct(0), Quantity(1), admin.get());
                walts->addItem(&line);
                walts->save();
            }
        }
        const auto duesOf = [](const Campaign &p_campaign) {
            return QList<Amount>{p_campaign.getCustomer(0)->getAmountDue(), p_campaign.getCustomer(1)->getAmountDue()};
        };
        const QList<Amount> duesBefore = duesOf(*open(QStringLiteral("ann"), QStringLiteral("secret")));
        Order *sale = vendor->addOrder();
        QVERIFY(sale);
        const quint32 id = sale->getId();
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
            if (paid)
                QCOMPARE(vendor->getLastNetworkError(),
                         SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason::PaidSaleLowered));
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
        if (change != 0 && !accepted)
            QCOMPARE(vendor->getLastNetworkError(),
                     SharingProtocol::errorText(VAQNetworkError::NotPermitted, RefusalReason::PaidSaleLowered));

        // The server holds the outcome, and the vendor sees the server's state again.
        CampaignPtr admin = open(QStringLiteral("ann"), QStringLiteral("secret"));
        const Order *held = admin->getOrder(id, TypeID::ById);
        QString expected = sold;
        if (accepted)
            expected = change == 0 ? QStringLiteral("none") : QStringLiteral("Baker 1 %1").arg(total.toString());
        QCOMPARE(stateOf(held), expected);
        QTRY_COMPARE(stateOf(vendor->getOrder(id, TypeID::ById)), expected);
        // Nobody was left having paid for more than they bought: no one owes less than before.
        const QList<Amount> dues = duesOf(*admin);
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
