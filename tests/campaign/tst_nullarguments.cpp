/*
 * Calls the public slots of campaign objects with null pointers, then checks the results of a few
 * calls where a null must change nothing or give a failure. The rows of the main test carry a
 * recipe, not an object: the test builds a fresh shop, runs the recipe on it and walks the meta
 * methods of the object it gets. Objects the shop does not own are kept in a holder that lives as
 * long as the test function.
 */
#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/logininfos.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitemscript.h"
#include "people/user.h"
#include "people/vendor.h"
#include "support/ordershop.h"
#include "support/testregistry.h"

#include <QMetaMethod>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace NullArgumentsTests {

using namespace KELVOR;
using Shop = KelvorTest::OrderShop;

namespace {

/** Gives the object whose slots are called; the shop or the holder owns it. */
using ObjectOf = std::function<QObject *(Shop &, std::vector<std::unique_ptr<QObject>> &)>;

/** An object the shop holds. */
ObjectOf inShop(QObject *(*p_get)(Shop &))
{
    return [p_get](Shop &p_shop, std::vector<std::unique_ptr<QObject>> &) { return p_get(p_shop); };
}

/** An object made for the test and kept in the holder. */
template <class T> ObjectOf held(std::function<std::unique_ptr<T>(Shop &)> p_make)
{
    // The holder owns objects of different classes as QObject. The raw pointer stays valid when
    // the vector grows, since only the owning pointers move.
    return [p_make](Shop &p_shop, std::vector<std::unique_ptr<QObject>> &p_holder) -> QObject * {
        p_holder.push_back(p_make(p_shop));
        return p_holder.back().get();
    };
}

bool takesAPointer(const QMetaMethod &p_method)
{
    for (int i = 0; i < p_method.parameterCount(); ++i) {
        if (p_method.parameterTypeName(i).endsWith('*'))
            return true;
    }
    return false;
}

} // namespace

} // namespace NullArgumentsTests
// Qt's macro specializes a template of the global namespace, so the test namespace closes before
// it and opens again after it.
Q_DECLARE_METATYPE(NullArgumentsTests::ObjectOf)
namespace NullArgumentsTests {

/** Every script-visible slot that takes a pointer, called with null pointers (and default
 *  values for the other arguments), returns without crashing. Scripts hand null whenever
 *  a lookup found nothing. */
class TestNullArguments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slotsTakeNull_data()
    {
        QTest::addColumn<ObjectOf>("object");
        // How many of its slots take a pointer at least: shows that the scan found them (new
        // slots join the scan on their own).
        QTest::addColumn<int>("pointerSlots");

        using Made = QObject *;
        // The lambdas name QObject * as their return type because inShop() takes a plain function
        // pointer, and that conversion needs the exact signature.
        QTest::newRow("Campaign") << inShop([](Shop &p) -> Made { return p.campaign.get(); }) << 7;
        QTest::newRow("Unit") << inShop([](Shop &p) -> Made {
            return p.campaign->getUnitByAbbreviation(QStringLiteral("kg"));
        }) << 2;
        QTest::newRow("Currency")
            << held<Currency>([](Shop &) { return std::make_unique<Currency>(); }) << 0;
        QTest::newRow("Order") << held<Order>([](Shop &p) { return p.order(); }) << 7;
        // A line answers scripts through the object its order hands out.
        QTest::newRow("OrderItem") << ObjectOf([](Shop &p, std::vector<std::unique_ptr<QObject>> &p_holder) -> Made {
            std::unique_ptr<Order> order = p.order();
            order->addItem(p.coffee, 2);
            Made line = order->getItem(0);
            // Moving the owner leaves the order itself where it is, so the line fetched before
            // stays valid during the test.
            p_holder.push_back(std::move(order));
            return line;
        }) << 4;
        QTest::newRow("PLU") << inShop([](Shop &p) -> Made { return p.coffee; }) << 6;
        QTest::newRow("PLUItem") << inShop([](Shop &p) -> Made { return p.coffee->getItem(0); }) << 1;
        QTest::newRow("Product") << inShop([](Shop &p) -> Made { return p.flour; }) << 4;
        QTest::newRow("Customer") << inShop([](Shop &p) -> Made { return p.alice; }) << 0;
        QTest::newRow("Vendor") << inShop([](Shop &p) -> Made { return p.victor; }) << 0;
        QTest::newRow("Tax") << inShop([](Shop &p) -> Made { return p.vat; }) << 0;
        QTest::newRow("User") << inShop([](Shop &p) -> Made {
            LoginInfos login;
            login.setLogin(QStringLiteral("ada"));
            return p.campaign->addUser(QStringLiteral("Lovelace"), QStringLiteral("Ada"), login,
                                       TypeUser::User);
        }) << 0;
    }

    void slotsTakeNull()
    {
        QFETCH(ObjectOf, object);
        QFETCH(int, pointerSlots);
        Shop shop;
        QVERIFY(shop.isComplete());
        // Declared after the shop and so destroyed before it: an order made from the shop goes
        // while the shop still exists.
        std::vector<std::unique_ptr<QObject>> holder;
        QObject *target = object(shop, holder);
        QVERIFY(target);

        const QMetaObject *meta = target->metaObject();
        int called = 0;
        // Starting at QObject's own method count skips what QObject declares but keeps the methods
        // of classes between it and the target.
        for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
            const QMetaMethod method = meta->method(index);
            // Signals have public access as well, so they are excluded by their type; public slots
            // and invokable methods remain.
            if (method.access() != QMetaMethod::Public || method.methodType() == QMetaMethod::Signal
                || !takesAPointer(method))
                continue;
            // The array below has ten places, as many as invoke() is given: a longer method must
            // fail here, before the loop writes past the end.
            QVERIFY2(method.parameterCount() <= 10, method.methodSignature().constData());
            // A null for every pointer, a default value for every other argument.
            std::vector<void *> nulls(size_t(method.parameterCount()), nullptr);
            std::vector<std::unique_ptr<void, std::function<void(void *)>>> values;
            // Places left untouched have no type name, which ends the argument list: a method with
            // two parameters uses just the first two.
            QGenericArgument arguments[10];
            // The arguments point at the type names: they must live until the call.
            std::vector<QByteArray> typeNames(size_t(method.parameterCount()));
            for (int i = 0; i < method.parameterCount(); ++i) {
                const QByteArray &typeName = typeNames[size_t(i)] = method.parameterTypeName(i);
                if (typeName.endsWith('*')) {
                    // The argument is the address of the value to pass, so a null pointer goes in
                    // as the address of an element that holds null.
                    arguments[i] = QGenericArgument(typeName.constData(), &nulls[size_t(i)]);
                } else {
                    const QMetaType type = method.parameterMetaType(i);
                    QVERIFY2(type.isValid(), method.methodSignature().constData());
                    values.emplace_back(type.create(), [type](void *p_value) { type.destroy(p_value); });
                    arguments[i] = QGenericArgument(typeName.constData(), values.back().get());
                }
            }
            // A direct call runs the slot before invoke() returns, while the arguments still live.
            // False means the call was not made. The slots run in turn on the same target, so each
            // meets the state the earlier ones left.
            QVERIFY2(method.invoke(target, Qt::DirectConnection, arguments[0], arguments[1],
                                   arguments[2], arguments[3], arguments[4], arguments[5],
                                   arguments[6], arguments[7], arguments[8], arguments[9]),
                     method.methodSignature().constData());
            ++called;
        }
        QVERIFY2(called >= pointerSlots, qPrintable(QString::number(called)));
    }

    void conversionFactorWithoutUnits_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("end");
        QTest::newRow("no start unit") << false << true;
        QTest::newRow("no end unit") << true << false;
        QTest::newRow("no unit at all") << false << false;
    }

    void conversionFactorWithoutUnits()
    {
        QFETCH(bool, start);
        QFETCH(bool, end);
        Shop shop;
        const Unit *kilogram = shop.campaign->getUnitByAbbreviation(QStringLiteral("kg"));
        // Starts as true, so that the false checked below can only come from the call.
        bool ok = true;
        QCOMPARE(shop.campaign->getConversionFactor(start ? kilogram : nullptr,
                                                    end ? kilogram : nullptr, &ok),
                 0.0f);
        QVERIFY(!ok);
        QCOMPARE(shop.campaign->getConversionFactor(kilogram, kilogram, nullptr), 1.0f);
    }

    void nullSettingsChangeNothing()
    {
        Shop shop;
        // Cleared first, so that the check below sees only modifications made by the setters.
        shop.campaign->resetModifiedState();
        const QString isoCode = shop.campaign->getCurrency()->getISOCode();
        shop.campaign->setOrganization(nullptr);
        shop.campaign->setCustomIDs(nullptr);
        shop.campaign->setPermissions(nullptr);
        shop.campaign->setCurrency(nullptr);
        QVERIFY(!shop.campaign->isModified());
        QCOMPARE(shop.campaign->getCurrency()->getISOCode(), isoCode);
    }

    void nullProductAddsNoPLUItem()
    {
        Shop shop;
        const uint items = shop.coffee->getNumberOfItems();
        // The cast gives the null a product type, which settles the addItem() meant whatever other
        // overloads there are.
        shop.coffee->addItem(static_cast<const Product *>(nullptr), Quantity(1));
        QCOMPARE(shop.coffee->getNumberOfItems(), items);
    }
};

KELVOR_TEST(TestNullArguments)

} // namespace NullArgumentsTests
#include "tst_nullarguments.moc"
