/*
 * Checks that deliveries of both series keep their content when they are inserted, loaded, saved
 * and deleted. Data functions spread the cases over the engines and, except for the log test, over
 * both series. A test creates its database, builds a delivery, runs the operation and judges the
 * result by row counts, by plain SQL or by loading the delivery into a new object and comparing
 * the two records. The database has to come first, because the helpers that build, load and count
 * work on whichever test database is current.
 */
#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/deliveryseries.h"
#include "support/recordbytes.h"
#include "support/sqlrows.h"
#include "support/supplyshop.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace DeliverySqlTests {

using namespace KELVOR;
using KelvorTest::SupplyShop;
using KelvorTest::TestDatabase;
using KelvorTest::rowCount;
using KelvorTest::streamRecord;

namespace {

// Any value other than Delivery gives the table of the second series, so a further series would
// need a branch of its own here and in itemTable.
QString headerTable(ObjectType p_series)
{
    return p_series == ObjectType::Delivery ? QStringLiteral("TDelivery") : QStringLiteral("TDelivery2");
}

QString itemTable(ObjectType p_series)
{
    return p_series == ObjectType::Delivery ? QStringLiteral("TDeliveryItem")
                                            : QStringLiteral("TDelivery2Item");
}

// The rows of both series, counted together: what a failed operation must leave alone.
struct Rows
{
    // These initializers run their queries while the object is built, so each Rows() is a snapshot
    // of that moment. Take one before the operation and compare it with a new one afterwards.
    int deliveries = rowCount(QStringLiteral("TDelivery"));
    int items = rowCount(QStringLiteral("TDeliveryItem"));
    int deliveries2 = rowCount(QStringLiteral("TDelivery2"));
    int items2 = rowCount(QStringLiteral("TDelivery2Item"));

    bool operator==(const Rows &p_other) const
    {
        return deliveries == p_other.deliveries && items == p_other.items
            && deliveries2 == p_other.deliveries2 && items2 == p_other.items2;
    }
};

// QCOMPARE finds this overload through the namespace of Rows and prints the text when two
// snapshots differ. It frees the text with delete[], which is why the result comes from qstrdup.
char *toString(const Rows &p_rows)
{
    return qstrdup(QStringLiteral("TDelivery %1, TDeliveryItem %2, TDelivery2 %3, TDelivery2Item %4")
                       .arg(p_rows.deliveries)
                       .arg(p_rows.items)
                       .arg(p_rows.deliveries2)
                       .arg(p_rows.items2)
                       .toUtf8()
                       .constData());
}

enum class Shape { ThreeLines, NoLines, LargeNumbers };

// A delivery of the shop in one of the shapes the rows must keep, moved to the test
// database's campaign (its lines keep the prices the shop gave them).
std::unique_ptr<AbstractDelivery> makeDelivery(const SupplyShop &p_shop, ObjectType p_series,
                                               Shape p_shape)
{
    auto delivery = p_shop.threeLines(p_series);
    switch (p_shape) {
    case Shape::ThreeLines:
        break;
    case Shape::NoLines:
        // The header row has to stand alone here: a load must succeed with an empty list instead
        // of taking the delivery for a missing one.
        delivery->removeAllItems();
        delivery->setStatus(DeliveryStatus::NonDelivered);
        delivery->setIsPaid(true);
        delivery->removeExtraCosts();
        delivery->setTime(QTime(0, 0));
        // Quotes and a semicolon would end or split the statement if the text were pasted into it
        // as it is. The euro sign, like the Cyrillic letters below, has no place in Latin-1.
        delivery->setLocation(QString::fromUtf8("O'Brien's \"dock\"; DROP TABLE TDelivery; \u20ac"));
        delivery->setInformations(QString::fromUtf8("\u0420\u044b\u043d\u043e\u043a"));
        break;
    case Shape::LargeNumbers: {
        delivery->setExtraCosts(Amount(-1234.5678));
        delivery->getItem(0)->setQuantity(Quantity(12345.6789));
        delivery->getItem(1)->addPriceOverride(Amount(9876.5432));
        // If only three decimals were kept, this quantity would come back as 0.
        delivery->getItem(2)->setQuantity(Quantity(-0.0001));
        break;
    }
    }
    delivery->setCampaign(KelvorTest::currentCampaign());
    return delivery;
}

// Loads into a new, empty delivery, so that a value left in the object under test cannot hide one
// the tables lack. The result is null when the load fails, which tests also use to show that a
// delivery is not stored.
std::unique_ptr<AbstractDelivery> loaded(ObjectType p_series, unsigned int p_id)
{
    auto delivery = KelvorTest::emptyDelivery(p_series);
    delivery->setCampaign(KelvorTest::currentCampaign());
    if (!delivery->loadFromDatabase(p_id))
        return nullptr;
    return delivery;
}

// Delivery 13 of the series with one line, stored beside the one a test works on, which
// must stay as it was; null when it could not be stored.
std::unique_ptr<AbstractDelivery> storedNeighbour(ObjectType p_series)
{
    auto neighbour = KelvorTest::newDelivery(p_series, 13, nullptr, KelvorTest::currentCampaign());
    neighbour->addItem(101u, Quantity(7));
    if (!neighbour->insertIntoDatabase())
        return nullptr;
    return neighbour;
}

// For tests without columns of their own. addSeriesColumns has to run first, because the values
// are streamed in its column order. The name is an argument of the format, not part of it, so a
// percent sign in it stays plain text.
void addSeriesRows(const char *p_name)
{
    for (const QString &engine : TestDatabase::engines()) {
        for (const ObjectType series : KelvorTest::deliverySeries())
            QTest::addRow("%s: %s: %s", qPrintable(engine), qPrintable(KelvorTest::seriesName(series)), p_name)
                << engine << series;
    }
}

// Engine comes first and series second, and the data rows stream their values in that order. A
// test adds its own columns after this call.
void addSeriesColumns()
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<ObjectType>("series");
}

// Collects the debug lines of the "kelvor.catalogue" category while it lives.
class CatalogueLog
{
public:
    // The list is static and emptied here, so only one object may collect at a time: a second one
    // would wipe the lines of the first.
    CatalogueLog()
    {
        s_lines.clear();
        // Without this rule the messages could be filtered out before they reach the handler, and
        // an empty list would prove nothing.
        QLoggingCategory::setFilterRules(QStringLiteral("kelvor.catalogue.debug=true"));
        m_previous = qInstallMessageHandler(&CatalogueLog::collect);
    }
    // Runs at the end of the scope even when a failed check returns early, so later tests get the
    // previous handler back.
    ~CatalogueLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    CatalogueLog(const CatalogueLog &) = delete;
    CatalogueLog &operator=(const CatalogueLog &) = delete;

    static QStringList lines() { return s_lines; }

private:
    // Qt takes a plain function pointer without user data, hence a static method that writes to a
    // static list. Messages of other categories are dropped meanwhile, not passed on to the
    // previous handler.
    static void collect(QtMsgType, const QMessageLogContext &p_context, const QString &p_text)
    {
        if (QLatin1String(p_context.category) == QLatin1String("kelvor.catalogue"))
            s_lines << p_text;
    }

    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// Each test creates a database of its own, so expected counts can be absolute, such as one header
// row after one insert.
class TestDeliverySql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRoundTrip_data()
    {
        addSeriesColumns();
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("lines");
        for (const QString &engine : TestDatabase::engines()) {
            for (const ObjectType series : KelvorTest::deliverySeries()) {
                const QString name = engine + QStringLiteral(": ") + KelvorTest::seriesName(series);
                QTest::addRow("%s: three lines, an override and extra costs", qPrintable(name))
                    << engine << series << int(Shape::ThreeLines) << 3;
                QTest::addRow("%s: no lines, texts with quotes beyond Latin-1", qPrintable(name))
                    << engine << series << int(Shape::NoLines) << 0;
                QTest::addRow("%s: four decimals of large and negative numbers", qPrintable(name))
                    << engine << series << int(Shape::LargeNumbers) << 3;
            }
        }
    }

    // Looks at one inserted delivery from three sides: the row counts of its own tables, the other
    // series, which must know nothing of it, and a loaded copy. Records are compared as hex so
    // that a mismatch can be read in the output.
    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(ObjectType, series);
        QFETCH(int, shape);
        QFETCH(int, lines);
        const auto database = TestDatabase::create(engine);
        // A database that cannot be set up fails the test with its error text; the test is not
        // skipped.
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        SupplyShop shop;
        const auto delivery = makeDelivery(shop, series, Shape(shape));

        QVERIFY(delivery->insertIntoDatabase());
        QCOMPARE(rowCount(headerTable(series)), 1);
        QCOMPARE(rowCount(itemTable(series)), lines);
        // The other series' tables are its own.
        const ObjectType other = series == ObjectType::Delivery ? ObjectType::Delivery2 : ObjectType::Delivery;
        QCOMPARE(rowCount(headerTable(other)), 0);
        QVERIFY(!loaded(other, delivery->getId()));

        const auto back = loaded(series, delivery->getId());
        QVERIFY(back);
        // The record holds every stored field, the extra costs and the lines in order.
        QCOMPARE(streamRecord(*back).toHex(' '), streamRecord(*delivery).toHex(' '));
        for (uint i = 0; i < back->getNumberOfItems(); ++i)
            QCOMPARE(back->getItem(i)->getCampaign(), KelvorTest::currentCampaign());

        // A second delivery with the same id is refused and leaves no row behind.
        const Rows rows;
        // For three lines of the first series the snapshot reads 1, 3, 0, 0. If the refused insert
        // had left its lines behind, the second number would be 6.
        QVERIFY(!delivery->insertIntoDatabase());
        QCOMPARE(Rows(), rows);
    }

    void linesKeepTheUnitAmount_data()
    {
        addSeriesColumns();
        addSeriesRows("3 at 2.50 is stored as 2.5, not 7.5");
    }

    // Three at 2.50 come to 7.50, but the Amount column must hold the price of one, 2.5. The
    // columns are read with plain SQL, because a loaded delivery would not reveal a mistake that
    // writing and reading make in opposite directions.
    void linesKeepTheUnitAmount()
    {
        QFETCH(QString, engine);
        QFETCH(ObjectType, series);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        auto delivery = KelvorTest::newDelivery(series, 4, nullptr, database->campaign());
        delivery->addItem(100u, Quantity(3));
        delivery->getItem(0)->addPriceOverride(Amount(2.5));
        delivery->addItem(101u, Quantity(1));
        QVERIFY(delivery->insertIntoDatabase());
        SqlStatement select(database->database(),
                            QStringLiteral("SELECT Quantity, Amount, IsOverrided, OverrideAmount FROM ")
                                + itemTable(series) + QStringLiteral(" ORDER BY ID"));
        QVERIFY(select.exec() && select.next());
        QCOMPARE(select.value(0).toDouble(), 3.0);
        QCOMPARE(select.value(1).toDouble(), 2.5);
        QCOMPARE(select.value(2).toBool(), true);
        QCOMPARE(select.value(3).toDouble(), 2.5);
        // Without an override the override column holds 0.
        QVERIFY(select.next());
        QCOMPARE(select.value(2).toBool(), false);
        QCOMPARE(select.value(3).toDouble(), 0.0);
    }

    void statusIsStoredInverted_data()
    {
        addSeriesColumns();
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("delivered");
        for (const QString &engine : TestDatabase::engines()) {
            for (const ObjectType series : KelvorTest::deliverySeries()) {
                const QString name = engine + QStringLiteral(": ") + KelvorTest::seriesName(series);
                QTest::addRow("%s: delivered is stored as 0", qPrintable(name)) << engine << series << 0 << true;
                QTest::addRow("%s: not delivered is stored as 1", qPrintable(name)) << engine << series << 1 << false;
                QTest::addRow("%s: a stored 7 reads as delivered", qPrintable(name)) << engine << series << 7 << true;
            }
        }
    }

    // The column holds 0 for delivered and 1 for not delivered, the reverse of what a flag would
    // suggest. A stored 7 must load as delivered too, so only the 1 stands for an open delivery
    // among the tested values.
    void statusIsStoredInverted()
    {
        QFETCH(QString, engine);
        QFETCH(ObjectType, series);
        QFETCH(int, stored);
        QFETCH(bool, delivered);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        auto delivery = KelvorTest::newDelivery(series, 8, nullptr, database->campaign());
        delivery->setStatus(delivered ? DeliveryStatus::Delivered : DeliveryStatus::NonDelivered);
        QVERIFY(delivery->insertIntoDatabase());
        // For 0 and 1 the insert itself has to write the value. The 7 is put there by an update,
        // which needs no condition because this delivery is the only row of its table.
        if (stored == 0 || stored == 1) {
            QCOMPARE(KelvorTest::column(headerTable(series), QStringLiteral("Status"), 8).toInt(), stored);
        } else {
            SqlStatement update(database->database(), QStringLiteral("UPDATE ") + headerTable(series)
                                                          + QStringLiteral(" SET Status=:status"));
            QVERIFY(update.bind(QStringLiteral(":status"), stored).exec());
        }
        const auto back = loaded(series, 8);
        QVERIFY(back);
        QCOMPARE(back->isDelivered(), delivered);
    }

    void saveRewritesTheDeliveryAndItsLines_data()
    {
        addSeriesColumns();
        addSeriesRows("fewer, changed and new lines");
    }

    void saveRewritesTheDeliveryAndItsLines()
    {
        QFETCH(QString, engine);
        QFETCH(ObjectType, series);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        SupplyShop shop;
        const auto delivery = makeDelivery(shop, series, Shape::ThreeLines);
        QVERIFY(delivery->insertIntoDatabase());
        const auto neighbour = storedNeighbour(series);
        QVERIFY(neighbour);

        delivery->setStatus(DeliveryStatus::NonDelivered);
        delivery->setIsPaid(true);
        delivery->setExtraCosts(Amount(0.0001));
        delivery->setLocation(QStringLiteral("Gate"));
        delivery->setDate(QDate(2025, 1, 2));
        QVERIFY(delivery->removeItem(0));
        delivery->getItem(0)->setQuantity(Quantity(8));
        delivery->addItem(102u, Quantity(0.5));
        delivery->getItem(2)->addPriceOverride(Amount(0.25));

        // Created after both inserts, so that only the signal sent by save is counted.
        QSignalSpy modified(database->campaign(), &Campaign::objectModified);
        QVERIFY(delivery->save());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.first().first().value<ObjectType>(), series);
        QCOMPARE(rowCount(headerTable(series)), 2);
        // Three lines of the saved delivery and one of the neighbour. Had the old lines stayed,
        // the count would be 3 + 3 + 1 = 7.
        QCOMPARE(rowCount(itemTable(series)), 3 + 1);

        const auto back = loaded(series, delivery->getId());
        QVERIFY(back);
        QCOMPARE(streamRecord(*back).toHex(' '), streamRecord(*delivery).toHex(' '));
        const auto untouched = loaded(series, 13);
        QVERIFY(untouched);
        QCOMPARE(streamRecord(*untouched), streamRecord(*neighbour));

        // Saving without lines must clear the old ones as well; the one row left belongs to the
        // neighbour.
        delivery->removeAllItems();
        QVERIFY(delivery->save());
        QCOMPARE(rowCount(itemTable(series)), 1);
    }

    void failureLeavesTheDatabaseAsItWas_data()
    {
        addSeriesColumns();
        // The operation is the call under test, the event is the SQL statement to refuse, and
        // onLines picks the line table instead of the header table.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("onLines");
        for (const QString &engine : TestDatabase::engines()) {
            for (const ObjectType series : KelvorTest::deliverySeries()) {
                const QString name = engine + QStringLiteral(": ") + KelvorTest::seriesName(series);
                // Returns the row so that each call below can stream the three remaining values.
                // Qt stores the string literals as QString, which matches the columns.
                const auto row = [&](const char *p_name) -> QTestData & {
                    return QTest::addRow("%s: %s", qPrintable(name), p_name) << engine << series;
                };
                row("insert: a line refused after the delivery's row") << "insert" << "INSERT" << true;
                row("save: the delivery's row refused") << "save" << "UPDATE" << false;
                row("save: the old lines cannot be deleted") << "save" << "DELETE" << true;
                row("save: a line refused after the old lines went") << "save" << "INSERT" << true;
                row("delete: the delivery's row refused after its lines went") << "delete" << "DELETE" << false;
            }
        }
    }

    // Makes one statement inside an operation fail and requires the whole operation to be undone:
    // a result of false, equal row counts and an unchanged stored delivery.
    void failureLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, engine);
        QFETCH(ObjectType, series);
        QFETCH(QString, operation);
        QFETCH(QString, event);
        QFETCH(bool, onLines);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        SupplyShop shop;
        const auto stored = makeDelivery(shop, series, Shape::ThreeLines);
        // For an insert nothing is stored beforehand: the object only lends its id, and before is
        // null.
        if (operation != QLatin1String("insert"))
            QVERIFY(stored->insertIntoDatabase());
        const auto before = loaded(series, stored->getId());
        const Rows rows;
        // Has to follow the insert above, which would otherwise be refused itself.
        QVERIFY(KelvorTest::refuseWrites(*database, onLines ? itemTable(series) : headerTable(series), event));

        const auto delivery = makeDelivery(shop, series, Shape::ThreeLines);
        bool result = true;
        if (operation == QLatin1String("insert")) {
            result = delivery->insertIntoDatabase();
        } else if (operation == QLatin1String("save")) {
            delivery->setLocation(QStringLiteral("Changed"));
            delivery->setExtraCosts(Amount(99));
            delivery->addItem(102u, Quantity(3));
            QSignalSpy modified(database->campaign(), &Campaign::objectModified);
            result = delivery->save();
            // The campaign is told of the change even though the rows could not be written.
            QCOMPARE(modified.count(), 1);
        } else {
            result = delivery->deleteFromDatabase();
        }
        QVERIFY(!result);
        // Shows that the planted refusal ended the operation and not some other error.
        QVERIFY(database->database()->getLastDBError().contains(QLatin1String("refused")));
        QCOMPARE(Rows(), rows);
        const auto after = loaded(series, stored->getId());
        QCOMPARE(bool(after), bool(before));
        if (before)
            QCOMPARE(streamRecord(*after).toHex(' '), streamRecord(*before).toHex(' '));
    }

    void loadFailsWhenTheLinesCannotBeRead_data()
    {
        addSeriesColumns();
        addSeriesRows("the line table is gone");
    }

    // Covers a load that fails at the lines and one that finds no delivery. In both cases the
    // object must keep the content it had.
    void loadFailsWhenTheLinesCannotBeRead()
    {
        QFETCH(QString, engine);
        QFETCH(ObjectType, series);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        SupplyShop shop;
        const auto stored = makeDelivery(shop, series, Shape::ThreeLines);
        QVERIFY(stored->insertIntoDatabase());
        // The header row stays, so the delivery itself can still be found and only its lines are
        // missing.
        QVERIFY(database->database()->executeQuery(QStringLiteral("DROP TABLE ") + itemTable(series)));

        // Differs from the stored delivery in location, payment and lines, so a header taken over
        // before the failure would show in the record.
        auto delivery = makeDelivery(shop, series, Shape::NoLines);
        delivery->addItem(101u, Quantity(1));
        const QByteArray before = streamRecord(*delivery);
        QVERIFY(!delivery->loadFromDatabase(stored->getId()));
        QCOMPARE(streamRecord(*delivery), before);
        // A missing delivery changes nothing either.
        QVERIFY(!delivery->loadFromDatabase(999));
        QCOMPARE(streamRecord(*delivery), before);
    }

    void deleteRemovesTheDeliveryAndItsLines_data()
    {
        addSeriesColumns();
        addSeriesRows("the other delivery stays");
    }

    // The neighbour's header and single line are the rows that must remain. Lines left behind by
    // the delete would raise the item count from 1 to 4.
    void deleteRemovesTheDeliveryAndItsLines()
    {
        QFETCH(QString, engine);
        QFETCH(ObjectType, series);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        SupplyShop shop;
        const auto delivery = makeDelivery(shop, series, Shape::ThreeLines);
        QVERIFY(delivery->insertIntoDatabase());
        const auto other = storedNeighbour(series);
        QVERIFY(other);

        QVERIFY(delivery->deleteFromDatabase());
        QCOMPARE(rowCount(headerTable(series)), 1);
        QCOMPARE(rowCount(itemTable(series)), 1);
        QVERIFY(!loaded(series, delivery->getId()));
        const auto remaining = loaded(series, 13);
        QVERIFY(remaining);
        QCOMPARE(streamRecord(*remaining), streamRecord(*other));
    }

    void fileCampaignWritesNoRow_data()
    {
        addSeriesColumns();
        addSeriesRows("save");
    }

    // With a campaign that is not the database's, save returns false and leaves the stored rows
    // alone, yet still marks that campaign as modified.
    void fileCampaignWritesNoRow()
    {
        QFETCH(QString, engine);
        QFETCH(ObjectType, series);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        SupplyShop shop;
        const auto delivery = makeDelivery(shop, series, Shape::ThreeLines);
        QVERIFY(delivery->insertIntoDatabase());
        delivery->setCampaign(shop.campaign.get());
        delivery->setLocation(QStringLiteral("Changed"));
        QVERIFY(delivery->removeItem(0));
        // The changes above may have set the flag already, so it is cleared to show that save sets
        // it.
        shop.campaign->resetModifiedState();
        QVERIFY(!delivery->save());
        QVERIFY(shop.campaign->isModified());
        const auto back = loaded(series, delivery->getId());
        QVERIFY(back);
        QCOMPARE(back->getLocation(), QStringLiteral("Dock"));
        QCOMPARE(back->getNumberOfItems(), 3u);
    }

    void secondSeriesLogsEachLineItSaves_data() { TestDatabase::addEngineRows(); }
    // Only the engine varies, since the series is fixed by the test: the second series logs each
    // line that save writes, while its insert logs nothing.
    void secondSeriesLogsEachLineItSaves()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        SupplyShop shop;
        const auto delivery = makeDelivery(shop, ObjectType::Delivery2, Shape::ThreeLines);
        {
            CatalogueLog log;
            QVERIFY(delivery->insertIntoDatabase());
            QVERIFY(CatalogueLog::lines().isEmpty());
            QVERIFY(delivery->save());
            QCOMPARE(CatalogueLog::lines().size(), 3);
            QVERIFY(CatalogueLog::lines().first().startsWith(
                QLatin1String("libKELVOR Delivery2 lastQuery INSERT INTO TDelivery2Item(")));
        }
        QVERIFY(KelvorTest::refuseWrites(*database, QStringLiteral("TDelivery2Item"), QStringLiteral("INSERT")));
        // Starts with an empty list, so the one line counted below comes from the failed save. One
        // line instead of three shows that save stops at the first refusal.
        CatalogueLog log;
        QVERIFY(!delivery->save());
        QCOMPARE(CatalogueLog::lines().size(), 1);
        QVERIFY(CatalogueLog::lines().first().contains(QLatin1String("refused")));
        // The first series writes no such line.
        const auto first = makeDelivery(shop, ObjectType::Delivery, Shape::ThreeLines);
        QVERIFY(first->insertIntoDatabase());
        QVERIFY(first->save());
        QCOMPARE(CatalogueLog::lines().size(), 1);
    }
};

KELVOR_TEST(TestDeliverySql, mariadb)

} // namespace DeliverySqlTests
#include "tst_deliverysql.moc"
