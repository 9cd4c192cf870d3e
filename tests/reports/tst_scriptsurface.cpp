#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "people/discount.h"
#include "people/orderitem.h"
#include "people/user.h"
#include "reports/reportshop.h"
#include "reports/zovparser.h"
#include "support/testregistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QTest>

using namespace KELVOR;

namespace {

const QString CustomerPassword = QStringLiteral("alice-secret");
const QString UserPassword = QStringLiteral("admin-secret");
const QString DiscountPassword = QStringLiteral("open sesame");

/** A script that prints what every slot without arguments gives on the object the
 *  expression names, as text and as JSON, one line each. */
QString everyGetterOf(const QString &p_expression, const QMetaObject &p_meta)
{
    QString script = QStringLiteral("var o = %1;\n").arg(p_expression);
    for (int i = QObject::staticMetaObject.methodCount(); i < p_meta.methodCount(); ++i) {
        const QMetaMethod method = p_meta.method(i);
        const QByteArray name = method.name();
        if (method.parameterCount() != 0 || method.methodType() != QMetaMethod::Slot
            || !(name.startsWith("get") || name.startsWith("is") || name.startsWith("has")))
            continue;
        script += QStringLiteral("try { var r = o.%1(); print('%1 ' + r + ' ' + JSON.stringify(r) + '\\n'); }"
                                 " catch (e) { print('%1 ' + e + '\\n'); }\n")
                      .arg(QString::fromLatin1(name));
    }
    return script;
}

} // namespace

/** The campaign as report scripts see it: calls by name with overloads and defaults,
 *  amounts as values with their text, objects that stay the campaign's after the engine
 *  is gone, and no secret within reach. */
class TestScriptSurface : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::ReportShop> m_shop;
    std::unique_ptr<ZOVParser> m_parser;

    QString run(const QString &p_code)
    {
        bool ok = false;
        const QString output = m_parser->parseCodeTag(p_code, ok);
        return ok ? output : QStringLiteral("failed: ") + m_parser->lastError();
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<KelvorTest::ReportShop>();
        QVERIFY(m_shop->isComplete());
        m_parser = std::make_unique<ZOVParser>(m_shop->campaign.get(), QString());
    }

    void callsByName_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("output");
        QTest::newRow("lookup with its default way")
            << QStringLiteral("print(campaign.getCustomer(0).getName())") << QStringLiteral("Smith");
        QTest::newRow("lookup by id through the enumeration")
            << QStringLiteral("print(campaign.getCustomer(campaign.getCustomer(1).getId(), 1).getFirstName())")
            << QStringLiteral("Bob");
        QTest::newRow("overload taking an object")
            << QStringLiteral("print(campaign.getOrder(1).getNumberOfPLUs(campaign.getPLU(1)))") << QStringLiteral("2");
        QTest::newRow("overload taking an id")
            << QStringLiteral("print(campaign.getOrder(1).getNumberOfPLUs(campaign.getPLU(1).getId()))")
            << QStringLiteral("2");
        QTest::newRow("default argument of a login")
            << QStringLiteral("print(campaign.loginUser(4242, 'x'))") << QStringLiteral("false");
        QTest::newRow("amount method") << QStringLiteral("print(campaign.getCustomer(1).getAmountDue().toString())")
                                       << QStringLiteral("5.34");
        QTest::newRow("amount as text") << QStringLiteral("print('' + campaign.getCustomer(1).getAmountDue())")
                                        << QStringLiteral("5.34");
        QTest::newRow("quantity as text")
            << QStringLiteral("print('' + campaign.getOrder(1).getItem(0).getQuantity())") << QStringLiteral("2.0000");
        QTest::newRow("line's objects through the campaign")
            << QStringLiteral("var line = campaign.getOrder(0).getItem(0);"
                              " print(line.getPLU().getName() + ' ' + line.getDiscount())")
            << QStringLiteral("Coffee null");
        QTest::newRow("objects handed back are the campaign's")
            << QStringLiteral("print(campaign.getCustomer(1).getOrders()[1].getCustomer().getFirstName())")
            << QStringLiteral("Bob");
    }

    void callsByName()
    {
        QFETCH(QString, code);
        QFETCH(QString, output);
        QCOMPARE(run(code), output);
    }

    void campaignFiguresAreAmounts()
    {
        m_shop->campaign->recalculateAmounts();
        const Amount compiled = m_shop->campaign->getTotalGrossSales();
        QVERIFY(compiled != Amount());
        QCOMPARE(run(QStringLiteral("var a = campaign.getTotalGrossSales(); print(a.toString() + '|' + a)")),
                 compiled.toString() + QLatin1Char('|') + compiled.toString());
    }

    void objectsOutliveTheEngine()
    {
        const QPointer<Campaign> campaign = m_shop->campaign.get();
        const QPointer<Customer> bob = m_shop->bob;
        const QPointer<Order> order = m_shop->orders[1];
        const QPointer<OrderItem> line = m_shop->orders[1]->getItem(0);
        const QPointer<PLU> tea = m_shop->tea;
        // Every object is dropped by the script; the engine of each tag is gone after it.
        for (int pass = 0; pass < 3; ++pass) {
            QCOMPARE(run(QStringLiteral(
                         "var c = campaign; var b = c.getCustomer(1); var o = b.getOrders()[0];"
                         " var l = o.getItem(0); var p = l.getPLU();"
                         " print(o.getNumberOfPLUs(p) + ' ' + l.getQuantity().roundToInt());"
                         " c = b = o = l = p = null;")),
                     QStringLiteral("2 2"));
        }
        m_parser.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(campaign && bob && order && line && tea);
        QCOMPARE(m_shop->campaign->getNumberOfCustomers(), 3u);
        QCOMPARE(m_shop->campaign->getOrder(1)->getItem(0)->getPLU(), m_shop->tea);
        QCOMPARE(bob->getNumberOfOrders(), 2u);
    }

    void noSecretIsReachable()
    {
        m_shop->alice->setLoginInfos(QStringLiteral("alice"), CustomerPassword, MD5Hashed::NotHashed);
        LoginInfos login;
        login.setLogin(QStringLiteral("admin"));
        login.setPassword(UserPassword);
        User *admin = m_shop->campaign->addUser(QStringLiteral("Root"), QStringLiteral("Ada"), login, TypeUser::Admin);
        QVERIFY(admin);
        QVERIFY(m_shop->campaign->loginUser(admin, UserPassword));
        Discount *deal = m_shop->campaign->addDiscount(QStringLiteral("Deal"), DiscountApplicationType::WholeOrder);
        QVERIFY(deal);
        deal->setPassword(DiscountPassword);

        const QString script = everyGetterOf(QStringLiteral("campaign"), Campaign::staticMetaObject)
            + everyGetterOf(QStringLiteral("campaign.getCustomer(0)"), Customer::staticMetaObject)
            + everyGetterOf(QStringLiteral("campaign.getCurrentUser()"), User::staticMetaObject)
            + everyGetterOf(QStringLiteral("campaign.getDiscount(0)"), Discount::staticMetaObject)
            + QStringLiteral("print(typeof campaign.getDatabase + ' ' + typeof campaign.getDBInformations"
                             " + ' ' + typeof campaign.getDiscount(0).getPassword + ' ' + typeof private_targets)");
        const QString output = run(script);
        QVERIFY2(output.contains(QLatin1String("getLoginInfos")), qPrintable(output));
        QVERIFY(output.endsWith(QLatin1String("undefined undefined undefined undefined")));
        for (const QString &secret : {CustomerPassword, UserPassword, DiscountPassword}) {
            QVERIFY2(!output.contains(secret), qPrintable(secret));
            QVERIFY2(!output.contains(hashMD5(secret)), qPrintable(secret));
        }
    }
};

KELVOR_TEST(TestScriptSurface)
#include "tst_scriptsurface.moc"
