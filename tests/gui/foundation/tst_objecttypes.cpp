#include "support/metatypes.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include "foundation/cellcontents.h"
#include "foundation/objecttypes.h"

#include <QTest>

namespace ObjectTypesTests {

using namespace KELVOR;


class TestObjectTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRowIsWhole_data()
    {
        QTest::addColumn<ObjectType>("type");
        for (int type = 0; type < NumberOfObjectTypes; ++type)
            QTest::addRow("%d %s", type, qPrintable(getLiteralObjectType(ObjectType(type)))) << ObjectType(type);
    }

    // A listed type whose row misses a fact would crash the table or the lookup that reads
    // it: every row holds what its kind needs, and agrees with the type's table columns.
    void everyRowIsWhole()
    {
        QFETCH(ObjectType, type);
        const ObjectTypeInfo &info = ObjectTypes::of(type);
        QCOMPARE(info.type, type);
        const QStringList titles = CellContents::headers(type);
        QCOMPARE(info.listed, !titles.isEmpty());
        if (!info.listed)
            return;
        QVERIFY(info.tableTexts && info.lookupTexts && info.lookupText && info.icon);
        QCOMPARE(info.columnWidths.size(), titles.size());
        QCOMPARE(info.hasStatus != nullptr, info.status != StatusKind::None);
        QCOMPARE(info.categoryType.has_value(), info.categories != nullptr);
        QCOMPARE(info.categoryType.has_value(), info.categoryOf != nullptr);
        QCOMPARE(info.categoryType.has_value(), info.allCategoriesText != nullptr);
        // A window that deletes objects of the type asks, names the object, removes it and
        // says when the campaign keeps it, all from the row.
        QCOMPARE(bool(info.deleteTitle), bool(info.deleteQuestion));
        QCOMPARE(bool(info.deleteTitle), bool(info.deleteRefused));
        QCOMPARE(bool(info.deleteTitle), bool(info.deleteNames));
        if (info.deleteTitle)
            QVERIFY(info.remove);
    }

    void factsAsTheWindowsUseThem()
    {
        KelvorTest::TableShop shop;
        QVERIFY(shop.isTableShopComplete());
        QCOMPARE(ObjectTypes::delivered(ObjectType::Order2, shop.firstOrder2), std::optional<bool>(true));
        QCOMPARE(ObjectTypes::active(ObjectType::Discount, shop.oldOffer), std::optional<bool>(false));
        QCOMPARE(ObjectTypes::active(ObjectType::Order, shop.firstOrder), std::nullopt);
        // A payments table lists customers, by their activity.
        QCOMPARE(ObjectTypes::of(ObjectType::Payment).listedType, ObjectType::Customer);
        QCOMPARE(ObjectTypes::active(ObjectType::Payment, shop.bob), std::optional<bool>(false));
        QCOMPARE(ObjectTypes::of(ObjectType::Product).categoryOf(shop.flour), shop.flour->getCategory());
        const ObjectTypeInfo &orders2 = ObjectTypes::of(ObjectType::Order2);
        QVERIFY(orders2.vendorSeesOwnOnly);
        QCOMPARE(orders2.lookupText(shop.secondOrder2), QStringLiteral("Customer : Jones, Bob\t Vendor : Wu, Wendy"));
        QVERIFY(!ObjectTypes::of(ObjectType(17)).listed);
        QVERIFY(!ObjectTypes::of(ObjectType(99)).listed);
    }
};

KELVOR_TEST(TestObjectTypes)

} // namespace ObjectTypesTests
#include "tst_objecttypes.moc"
