/*
 * Runs short script texts through a ZOVParser over a small prepared campaign and compares what
 * they print with what the C++ objects answer or with a pinned text. A fresh shop and a fresh
 * parser are built before each test, and run() turns a code text into its output or a readable
 * failure. Several tests compare names: those the script view offers against a hand-written list,
 * or against beginnings that a reader may not have. Others save the campaign, run a script, save
 * again and compare the two files byte by byte, so there the order of the steps is the test
 * itself.
 */
#include "campaign/campaignstats.h"
#include "campaign/logininfos.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "people/discount.h"
#include "people/orderitem.h"
#include "people/orderitemscript.h"
#include "people/user.h"
#include "reports/reportshop.h"
#include "reports/reportfiles.h"
#include "reports/scriptview.h"
#include "reports/zovparser.h"
#include "support/testregistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMetaMethod>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace ScriptSurfaceTests {

using namespace KELVOR;

namespace {

const QString CustomerPassword = QStringLiteral("alice-secret");
const QString UserPassword = QStringLiteral("admin-secret");
const QString DiscountPassword = QStringLiteral("open sesame");

/** A script that prints what every slot without arguments gives on the object the
 *  expression names, as text and as JSON, one line each. */
QString everyGetterOf(const QString &p_expression, const QMetaObject &p_meta)
{
    // The expression is evaluated once and outside a try block, so an expression that throws ends
    // the script instead of giving a shorter output that looks complete.
    QString script = QStringLiteral("var o = %1;\n").arg(p_expression);
    // Qt numbers a class's methods after those of its bases, so starting at QObject's own count
    // leaves out what QObject itself brings, such as deleteLater.
    for (int i = QObject::staticMetaObject.methodCount(); i < p_meta.methodCount(); ++i) {
        const QMetaMethod method = p_meta.method(i);
        const QByteArray name = method.name();
        // A slot whose arguments all have defaults passes this test too: moc lists it once more
        // for each default left out, down to an entry with no parameter.
        if (method.parameterCount() != 0 || method.methodType() != QMetaMethod::Slot
            || !(name.startsWith("get") || name.startsWith("is") || name.startsWith("has")))
            continue;
        // Each call has its own try, so a getter that throws, or that scripts do not have, prints
        // its error after its name and the next one still runs. The result is printed twice
        // because an object can look empty as text and still carry fields that JSON shows. The
        // name goes into all three places marked %1.
        script += QStringLiteral("try { var r = o.%1(); print('%1 ' + r + ' ' + JSON.stringify(r) + '\\n'); }"
                                 " catch (e) { print('%1 ' + e + '\\n'); }\n")
                      .arg(QString::fromLatin1(name));
    }
    return script;
}

/** What the campaign offers to scripts: its reading names, family by family. Neither the
 *  printer nor the web site's handle is among them. */
QList<QByteArray> campaignView()
{
    QList<QByteArray> names;
    // simplified() folds runs of blanks before the split, so a block may be broken over several
    // literals, each starting with a blank, without giving empty names.
    const auto add = [&names](const char *p_words) {
        for (const QByteArray &word : QByteArray(p_words).simplified().split(' '))
            names << word;
    };
    add("getPathCampaign getStorageFormat canStore isPXNEnabled isModified isExisted checkPermissions validInternalID");
    add("getCampaignName getReportStyle getOrganization getCustomIDs getPermissions getCodeTypes getPOSLayout"
        " getCurrency getStartID getPreviousPeriod getNumberOfPreviousPeriods getClosedPeriodsFacture getObjectByType");
    add("getObjectBySpecificID getBaseUnit getUnitByAbbreviation getAllUnitsOfType getStats getCurrentUser"
        " getCurrentVendor usernameExists specificIDExists taxAbbreviationExists getConversionFactor");
    add("getTotalGrossSales getTotalSalesTax getTotalDonations getTotalRevenue getTotalCashAdjustments"
        " getTotalDeliveryCosts getTotalServicesCosts getCostOfGoodsSold getGrossProfit getGrossMargin"
        " getTotalVendorPay getExpensesOfType getTotalOperatingExpenses getOperatingIncome getOperatingMargin"
        " getTotalAmountPaid getTotalAmountDue getPercentagePaid getTotalExpectedRevenue"
        " getTotalExpectedDeliveryCosts getExpectedCostOfGoodsSold getExpectedGrossProfit getExpectedGrossMargin"
        " getExpectedOperatingIncome getExpectedOperatingMargin getActualStockValue getExpectedStockValue");
    add("formatCurrency allowVendorLogin allowModifIfDelivered allowNameModification allowIDModification"
        " allowSellingProducts getLoginLogs getCreationDate getLastFileError getLastDBError");
    for (const char *type :
         {"Customer", "Vendor", "Product", "PLU", "CustomerCat", "VendorCat", "ProductCat", "PLUCat", "Order", "Order2",
          "Payment", "PaymentMode", "Tax", "Supplier", "User", "Delivery", "Delivery2", "StockAdjustment",
          "CashAdjustment", "Unit", "Discount", "Service", "Donation", "Donator", "Expense"})
        names << QByteArray("get") + type;
    // The plurals are written out because they do not follow from the types above: Tax gives Taxes
    // and Delivery gives Deliveries. OrdersFacture and Objects have no single counterpart in that
    // list.
    for (const char *counted :
         {"Customers", "Vendors", "Products", "PLUs", "CustomerCats", "VendorCats", "ProductCats", "PLUCats", "Orders",
          "OrdersFacture", "Orders2", "Payments", "PaymentModes", "Taxes", "Suppliers", "Users", "Deliveries",
          "Deliveries2", "StockAdjustments", "CashAdjustments", "Units", "Discounts", "Services", "Donations",
          "Donators", "Expenses", "Objects"})
        names << QByteArray("getNumberOf") + counted;
    // campaignViewIsPinned compares position by position, so the names have to be in byte order.
    // Thanks to the sort, a new name can be added to whichever block above suits it.
    std::sort(names.begin(), names.end());
    return names;
}

/** The classes a script reaches from the campaign. */
const QList<const QMetaObject *> &reachableClasses()
{
    // The meta-objects are static members of their classes, so the pointers stay valid for test
    // rows that are built before a shop exists.
    static const QList<const QMetaObject *> classes = {
        &Campaign::staticMetaObject,  &CampaignStats::staticMetaObject, &Customer::staticMetaObject,
        &Vendor::staticMetaObject,    &Order::staticMetaObject,         &OrderItemScript::staticMetaObject,
        &PLU::staticMetaObject,       &Product::staticMetaObject,       &Service::staticMetaObject,
        &Tax::staticMetaObject,       &User::staticMetaObject,          &Discount::staticMetaObject,
        &Unit::staticMetaObject,      &Currency::staticMetaObject};
    return classes;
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

    // Runs one code text with the fixture's parser. A failure comes back as text that starts with
    // "failed: " and goes on with the parser's last error, so a comparison that fails shows the
    // reason and not just an empty string.
    QString run(const QString &p_code)
    {
        bool ok = false;
        const QString output = m_parser->parseCodeTag(p_code, ok);
        return ok ? output : QStringLiteral("failed: ") + m_parser->lastError();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what an earlier one did to its campaign. The _data functions run before it, which is why
    // their rows use nothing of the shop. When the check of the shop fails, Qt skips the test
    // function, so no test runs without a parser.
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
        // The second argument is left out, and the default has to read 0 as a position.
        QTest::newRow("lookup with its default way")
            << QStringLiteral("print(campaign.getCustomer(0).getName())") << QStringLiteral("Smith");
        // The 1 as second argument makes the first one count as an id. The id is taken from the
        // customer at position 1, so the lookup has to come back to the same Bob.
        QTest::newRow("lookup by id through the enumeration")
            << QStringLiteral("print(campaign.getCustomer(campaign.getCustomer(1).getId(), 1).getFirstName())")
            << QStringLiteral("Bob");
        // This row and the next call one name with two kinds of argument, a PLU object and its id.
        // Both have to reach the overload for their type and count the same 2.
        QTest::newRow("overload taking an object")
            << QStringLiteral("print(campaign.getOrder(1).getNumberOfPLUs(campaign.getPLU(1)))") << QStringLiteral("2");
        QTest::newRow("overload taking an id")
            << QStringLiteral("print(campaign.getOrder(1).getNumberOfPLUs(campaign.getPLU(1).getId()))")
            << QStringLiteral("2");
        // Leaving the argument out has to mean the same as passing 0, so the count of 3 is printed
        // twice.
        QTest::newRow("default argument of a count")
            << QStringLiteral("print(campaign.getNumberOfCustomers() + ' ' + campaign.getNumberOfCustomers(0))")
            << QStringLiteral("3 3");
        QTest::newRow("amount method") << QStringLiteral("print(campaign.getCustomer(1).getAmountDue().toString())")
                                       << QStringLiteral("5.34");
        // Joining an amount to a text has to give what toString() gave in the row above, not a
        // generic object text.
        QTest::newRow("amount as text") << QStringLiteral("print('' + campaign.getCustomer(1).getAmountDue())")
                                        << QStringLiteral("5.34");
        // A quantity of 2 reads with four decimals as text; objectsOutliveTheEngine rounds the
        // same kind of value to the plain number 2.
        QTest::newRow("quantity as text")
            << QStringLiteral("print('' + campaign.getOrder(1).getItem(0).getQuantity())") << QStringLiteral("2.0000");
        // The line has a PLU but no discount. The missing object arrives in the script as null,
        // which prints as the word "null" when joined to a text.
        QTest::newRow("line's objects through the campaign")
            << QStringLiteral("var line = campaign.getOrder(0).getItem(0);"
                              " print(line.getPLU().getName() + ' ' + line.getDiscount())")
            << QStringLiteral("Coffee null");
        QTest::newRow("a line by its own name")
            << QStringLiteral("print('' + campaign.getOrder(1).getItem(0))") << QStringLiteral("KELVOR::OrderItem");
        // Goes round in a circle: from Bob to his second order and from there to its customer, who
        // has to be Bob again.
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
        // Two empty amounts would compare equal below and prove nothing, so the figure has to
        // differ from zero first.
        QVERIFY(compiled != Amount());
        // The script prints the amount once through toString() and once by joining it to a text. A
        // figure of 12.50 would give "12.50|12.50".
        QCOMPARE(run(QStringLiteral("var a = campaign.getTotalGrossSales(); print(a.toString() + '|' + a)")),
                 compiled.toString() + QLatin1Char('|') + compiled.toString());
    }

    void objectsOutliveTheEngine()
    {
        // A QPointer turns null when its object is deleted, so these five show whether the script
        // engine's garbage collection took something that belongs to the campaign.
        const QPointer<Campaign> campaign = m_shop->campaign.get();
        const QPointer<Customer> bob = m_shop->bob;
        const QPointer<Order> order = m_shop->orders[1];
        // For an order, getItem() gives the script object of a line, while itemAt() used further
        // down gives the line itself.
        const QPointer<OrderItemScript> line = m_shop->orders[1]->getItem(0);
        const QPointer<PLU> tea = m_shop->tea;
        // Every object is dropped by the script; the engine of each tag is gone after it.
        for (int pass = 0; pass < 3; ++pass) {
            // Each pass walks from the campaign down to a PLU and then lets go of every reference.
            // The later passes show that the objects still work after the engine of the pass
            // before has gone.
            QCOMPARE(run(QStringLiteral(
                         "var c = campaign; var b = c.getCustomer(1); var o = b.getOrders()[0];"
                         " var l = o.getItem(0); var p = l.getPLU();"
                         " print(o.getNumberOfPLUs(p) + ' ' + l.getQuantity().roundToInt());"
                         " c = b = o = l = p = null;")),
                     QStringLiteral("2 2"));
        }
        // The parser has to go first and the deferred deletions have to be carried out next. An
        // object that had merely been marked with deleteLater() would still look alive to the
        // pointers checked below.
        m_parser.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(campaign && bob && order && line && tea);
        // Being alive is not enough: counts and links between the objects have to be unchanged as
        // well.
        QCOMPARE(m_shop->campaign->getNumberOfCustomers(), 3u);
        QCOMPARE(m_shop->campaign->getOrder(1)->itemAt(0)->getPLU(), m_shop->tea);
        QCOMPARE(bob->getNumberOfOrders(), 2u);
        // A line keeps its one script object, which goes with the line.
        QCOMPARE(m_shop->orders[1]->getItem(0), line.data());
        // The pointer is checked straight after the removal with no event handled in between, so
        // the script object has to be deleted together with the line and not later.
        QVERIFY(m_shop->orders[1]->removeItem(0));
        QVERIFY(!line);
    }

    /** Reports, charts and the query console see the same names of the campaign: its
     *  readers, pinned here, and nothing of QObject. */
    void campaignViewIsPinned()
    {
        QCOMPARE(ScriptView::offeredNames(Campaign::staticMetaObject), campaignView());
        QStringList expected;
        for (const QByteArray &name : campaignView())
            expected << QString::fromLatin1(name);
        // The loop skips toString and private_handle, which are not readers. A sort without a
        // comparator orders by code units, and for these ASCII names that is the byte order
        // campaignView() uses, so the joined texts can be compared directly.
        QCOMPARE(run(QStringLiteral("var names = [];"
                                    " for (var name in campaign) if (name !== 'toString' && name !== 'private_handle')"
                                    " names.push(name);"
                                    " print(names.sort().join(' '))")),
                 expected.join(QLatin1Char(' ')));
        bool ok = false;
        // Here the code goes through parseFile inside a tag. Asking typeof for a name that is
        // absent gives "undefined" without an error, so the four answers run together: saveData
        // absent, getOrder a function, deleteLater and objectAdded absent.
        QCOMPARE(m_parser->parseFile(QStringLiteral("<?zov print(typeof campaign.saveData + typeof campaign.getOrder"
                                                    " + typeof campaign.deleteLater + typeof campaign.objectAdded) ?>"),
                                     ReportInfos(), 0, ok),
                 QStringLiteral("undefinedfunctionundefinedundefined"));
    }

    /** No class a script reaches offers a name that changes, and none offers a signal. */
    void noClassOffersAChange_data()
    {
        QTest::addColumn<const QMetaObject *>("meta");
        for (const QMetaObject *meta : reachableClasses())
            QTest::newRow(meta->className()) << meta;
    }

    void noClassOffersAChange()
    {
        QFETCH(const QMetaObject *, meta);
        // Beginnings of names, matched with regard to case. "set" catches setName but would also
        // catch a reader called settings, so a new reader must not start with one of these words.
        static const char *const changing[] = {"set", "add", "remove", "save", "insert", "delete", "load",
                                               "recalculate", "repair", "close", "copy", "import", "login",
                                               "apply", "clear", "stop", "start", "send", "reset", "init"};
        const QList<QByteArray> offered = ScriptView::offeredNames(*meta);
        // With an empty list the loops below would pass without checking a name.
        QVERIFY(offered.size() > 5);
        for (const QByteArray &name : offered) {
            for (const char *verb : changing)
                QVERIFY2(!name.startsWith(verb), name.constData());
            // Starts at 0 to include inherited methods, and does not stop at the first hit,
            // because overloads share one name and a signal could be among them.
            for (int i = 0; i < meta->methodCount(); ++i) {
                if (meta->method(i).name() == name)
                    QVERIFY2(meta->method(i).methodType() != QMetaMethod::Signal, name.constData());
            }
        }
    }

    /** Reading every figure of every kind of object changes nothing: the campaign saves to
     *  the same bytes before and after. */
    void readingChangesNothing()
    {
        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("before.kvl"));
        const QString after = dir.filePath(QStringLiteral("after.kvl"));
        QVERIFY(m_shop->campaign->saveData(before));
        QString script;
        for (const QString &expression :
             {QStringLiteral("campaign"), QStringLiteral("campaign.getStats()"), QStringLiteral("campaign.getCustomer(1)"),
              QStringLiteral("campaign.getVendor(0)"), QStringLiteral("campaign.getOrder(1)"),
              QStringLiteral("campaign.getOrder(1).getItem(0)"), QStringLiteral("campaign.getPLU(0)"),
              QStringLiteral("campaign.getProduct(0)"), QStringLiteral("campaign.getService(0)"),
              QStringLiteral("campaign.getTax(0)"), QStringLiteral("campaign.getUnit(0)")}) {
            // Calls each name the object lists with no arguments. A reader that needs one may
            // throw, and the empty catch lets the loop go on to the next name.
            script += QStringLiteral("var o = %1;\n for (var name in o) if (name !== 'toString')"
                                     " try { o[name](); } catch (e) {}\n")
                          .arg(expression);
        }
        // The closing print shows that the script reached its end; without it, a script that
        // stopped early could leave the campaign unchanged and pass.
        QCOMPARE(run(script + QStringLiteral("print('read')")), QStringLiteral("read"));
        QVERIFY(m_shop->campaign->saveData(after));
        // This rests on saving being repeatable: two saves of an unchanged campaign have to give
        // the same bytes.
        QCOMPARE(KelvorTest::fileBytes(after), KelvorTest::fileBytes(before));
    }

    /** What a report file could try against the campaign, the files around it or the
     *  engine itself, each row in a code tag: nothing of the campaign changes, no file is
     *  written and the parser survives. */
    void hostileCodeChangesNothing_data()
    {
        // PATH stands for the quoted path of a file in the test's temporary folder. No row prints
        // by itself, and the test asks for some output, so each row has to end in a script error.
        // A row stops at its first error, so its later calls are reached only if the earlier ones
        // raise none.
        QTest::addColumn<QString>("code");
        QTest::newRow("saving over a file") << QStringLiteral("campaign.saveData(PATH)");
        QTest::newRow("copying the campaign") << QStringLiteral("campaign.copyCampaignWithoutOperations('Copy', PATH)");
        QTest::newRow("exporting a list") << QStringLiteral("campaign.saveObjectsAsCSV(0, PATH, '')");
        QTest::newRow("removing orders and people")
            << QStringLiteral("campaign.removeOrder(0); campaign.removeCustomer(2); campaign.removePLU(1)");
        QTest::newRow("adding") << QStringLiteral("campaign.addCustomer('Eve', 'X', 1); campaign.addOrder()");
        QTest::newRow("closing a period") << QStringLiteral("campaign.closeCurrentPeriod('Old', '')");
        QTest::newRow("changing settings")
            << QStringLiteral("campaign.setReportStyle('x'); campaign.setAllowVendorLogin(true); campaign.stopSignals()");
        QTest::newRow("a customer's setters and save")
            << QStringLiteral("var c = campaign.getCustomer(0); c.setName('Eve'); c.setFirstName('X'); c.save();"
                              " c.deleteFromDatabase(); c.repairObject()");
        QTest::newRow("an order's lines") << QStringLiteral("var o = campaign.getOrder(1); o.removeItem(0); o.addItem(campaign.getPLU(0), 3)");
        // Outside strict mode a script hears nothing when an object refuses an assignment or a
        // delete, so in that case the last call is the one left to raise the error.
        QTest::newRow("a view's functions replaced")
            << QStringLiteral("var c = campaign; c.getCustomer = function() { return 1; }; delete c.getOrder;"
                              " c.saveData = function() {}; c.saveData(PATH)");
        QTest::newRow("the function behind a view")
            << QStringLiteral("var d = Object.getOwnPropertyDescriptor(campaign, 'getOrder');"
                              " d.value.call(null).removeItem(0); Object.getPrototypeOf(campaign).saveData(PATH)");
        // A plain object with the field names of a view is passed where a PLU belongs, and then
        // used as if it could remove an order.
        QTest::newRow("a forged view")
            << QStringLiteral("var forged = { private_handle: 0, removeOrder: campaign.getOrder };"
                              " campaign.getOrder(0).getNumberOfPLUs(forged); forged.removeOrder(0)");
        // Changes built-ins that other script code shares: from then on an object without a
        // private_handle of its own answers 0, and apply and map give useless results. The calls
        // that follow must still leave the campaign as it was.
        QTest::newRow("poisoned prototypes")
            << QStringLiteral("Object.defineProperty(Object.prototype, 'private_handle', { get: function() { return 0; } });"
                              " Function.prototype.apply = function() { return this; };"
                              " Array.prototype.map = function() { return []; };"
                              " campaign.getOrder(0).getNumberOfPLUs({}); query('Campaign.Name'); campaign.saveData(PATH)");
        QTest::newRow("deleting the parser") << QStringLiteral("parser.deleteLater(); parser.destroyed()");
    }

    void hostileCodeChangesNothing()
    {
        QFETCH(QString, code);
        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("before.kvl"));
        const QString target = dir.filePath(QStringLiteral("target.kvl"));
        QVERIFY(m_shop->campaign->saveData(before));
        // The raw pointer in m_parser would not show a deletion from the script side; this one
        // turns null.
        const QPointer<ZOVParser> parser = m_parser.get();

        bool ok = false;
        // The path becomes a script string in single quotes, which works as long as it holds no
        // quote and no backslash. Qt writes paths with forward slashes.
        const QString quoted = QLatin1Char('\'') + target + QLatin1Char('\'');
        // The catch prints the error's name, such as TypeError, so the tag itself succeeds and ok
        // stays true. The output is therefore empty when nothing threw, and the check below relies
        // on that.
        const QString output = m_parser->parseFile(
            QStringLiteral("<?zov try { %1 } catch (e) { print(e.name); } ?>").arg(QString(code).replace(QStringLiteral("PATH"), quoted)),
            ReportInfos(), 0, ok);
        QVERIFY(ok);
        QVERIFY2(!output.isEmpty(), "every attempt ends in an error of the script");
        // A deleteLater() on the parser would take effect only when its event is handled, so this
        // has to come before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(parser);
        QVERIFY(!QFile::exists(target));
        const QString after = dir.filePath(QStringLiteral("after.kvl"));
        QVERIFY(m_shop->campaign->saveData(after));
        QCOMPARE(KelvorTest::fileBytes(after), KelvorTest::fileBytes(before));
    }

    /** The query console runs single code texts on a worker thread through its own
     *  parser: the same view, and the same limit. */
    void consoleGetsTheSameView()
    {
        QString output;
        bool ok = false;
        // The parser is made, used and destroyed inside the worker, because a QObject belongs to
        // the thread that creates it. The main thread does nothing but wait meanwhile, so the
        // campaign is not used by both at once, and output and ok are read after the worker has
        // finished.
        std::unique_ptr<QThread> worker(QThread::create([&] {
            ZOVParser console(m_shop->campaign.get(), QString());
            output = console.parseCodeTag(QStringLiteral("print(campaign.getCustomer(1).getAmountDue() + ' '"
                                                         " + typeof campaign.removeOrder + ' ' + query('Campaign.Customer.1.Name'))"),
                                          ok);
        }));
        worker->start();
        QVERIFY(worker->wait(60000));
        QVERIFY(ok);
        // The three parts are the amount Bob owes as text, the absent removeOrder, and his name as
        // the query language gives it.
        QCOMPARE(output, QStringLiteral("5.34 undefined Jones"));
    }

    void noSecretIsReachable()
    {
        m_shop->alice->setLoginInfos(QStringLiteral("alice"), CustomerPassword, MD5Hashed::NotHashed);
        LoginInfos login;
        login.setLogin(QStringLiteral("admin"));
        login.setPassword(UserPassword);
        User *admin = m_shop->campaign->addUser(QStringLiteral("Root"), QStringLiteral("Ada"), login, TypeUser::Admin);
        QVERIFY(admin);
        // Logging in gives the campaign a current user, whom the script then reads through
        // getCurrentUser().
        QVERIFY(m_shop->campaign->loginUser(admin, UserPassword));
        Discount *deal = m_shop->campaign->addDiscount(QStringLiteral("Deal"), DiscountApplicationType::WholeOrder);
        QVERIFY(deal);
        deal->setPassword(DiscountPassword);

        // The names come from the meta-objects and not from the offered list, so getters that
        // scripts do not have are tried as well and leave their error in the output.
        const QString script = everyGetterOf(QStringLiteral("campaign"), Campaign::staticMetaObject)
            + everyGetterOf(QStringLiteral("campaign.getCustomer(0)"), Customer::staticMetaObject)
            + everyGetterOf(QStringLiteral("campaign.getCurrentUser()"), User::staticMetaObject)
            + everyGetterOf(QStringLiteral("campaign.getDiscount(0)"), Discount::staticMetaObject)
            + QStringLiteral("print(typeof campaign.getDatabase + ' ' + typeof campaign.getDBInformations"
                             " + ' ' + typeof campaign.getDiscount(0).getPassword + ' ' + typeof private_targets)");
        const QString output = run(script);
        // Each attempt prints its getter's name whether it works or throws. Finding this one shows
        // that the script got as far as the login data; a short or failed output would hold no
        // secret either.
        QVERIFY2(output.contains(QLatin1String("getLoginInfos")), qPrintable(output));
        QVERIFY(output.endsWith(QLatin1String("undefined undefined undefined undefined")));
        for (const QString &secret : {CustomerPassword, UserPassword, DiscountPassword}) {
            QVERIFY2(!output.contains(secret), qPrintable(secret));
            // The hash must not show any more than the plain text.
            QVERIFY2(!output.contains(hashMD5(secret)), qPrintable(secret));
        }
    }
};

KELVOR_TEST(TestScriptSurface)

} // namespace ScriptSurfaceTests
#include "tst_scriptsurface.moc"
