/*
 * Checks that services and the two kinds of category survive the way into their SQL rows and back,
 * on the engines the test database offers. A service spreads over three tables, so its tests count
 * the rows of all three besides comparing the loaded object with the stored one. Categories are
 * built and compared through their common base, with a text choosing the kind and the matching
 * table. Both test classes also have the database refuse a write and check what is left behind.
 * The test functions create their own database, so the expected row counts start from empty
 * tables.
 */
#include "campaign/campaign.h"
#include "catalogue/plucat.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "storage/campaigndatabase.h"
#include "support/refusedoperation.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace ServiceSqlTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::rowCount;

// The rows of a service's tables, counted together: what a failed operation must leave alone.
struct ServiceRows
{
    // The initialisers query the database, so a default-made ServiceRows is a snapshot of the
    // moment it is made. Giving the values in braces, as in ServiceRows{1, 2, 1}, replaces the
    // queries and makes an expected result. The counts cover whole tables, not the rows of one
    // service.
    int services = rowCount(QStringLiteral("TService"));
    int taxes = rowCount(QStringLiteral("TTaxService"));
    int buttons = rowCount(QStringLiteral("TPOSButtonContent"));

    bool operator==(const ServiceRows &p_other) const
    {
        return services == p_other.services && taxes == p_other.taxes
            && buttons == p_other.buttons;
    }
};

// QCOMPARE finds this overload through the argument's namespace and prints the counts when they
// differ. Qt Test releases the text with delete[], which is why it must come from qstrdup().
char *toString(const ServiceRows &p_rows)
{
    return qstrdup(QStringLiteral("TService %1, TTaxService %2, TPOSButtonContent %3")
                       .arg(p_rows.services)
                       .arg(p_rows.taxes)
                       .arg(p_rows.buttons)
                       .toUtf8()
                       .constData());
}

// A new QImage has uninitialised pixels, so the fill is needed before two images can be compared.
QImage solidImage(int p_width, int p_height, const QColor &p_colour)
{
    QImage image(p_width, p_height, QImage::Format_ARGB32);
    image.fill(p_colour);
    return image;
}

// QImage's comparison also looks at the pixel format, and a picture read from storage may have
// another one than the picture that was set. Converting both sides leaves size and pixels to
// decide. A null image stays null.
QImage argb(const QImage &p_image)
{
    return p_image.convertToFormat(QImage::Format_ARGB32);
}

// The single checks come before the full comparison so that a failure points to the identifier or
// the picture concerned. A failed check returns from this helper only: the test is marked as
// failed, but its caller goes on.
void verifySame(const Service &p_actual, const Service &p_expected)
{
    // Compared outside any campaign: the database's campaign has no custom identifiers.
    Service actual(p_actual);
    // Both are copies, so taking the campaign away here leaves the caller's objects attached to
    // theirs.
    Service expected(p_expected);
    actual.setCampaign(nullptr);
    expected.setCampaign(nullptr);
    QCOMPARE(actual.getFormattedId(), expected.getFormattedId());
    QCOMPARE(argb(actual.getPicture()), argb(expected.getPicture()));
    QCOMPARE(argb(actual.getPOSButton().picture), argb(expected.getPOSButton().picture));
    QVERIFY(actual == expected);
}

// A service with two taxes, the later id first: the rows must give them back in that order.
std::unique_ptr<Service> repair(Campaign *p_campaign, unsigned int p_id = 21)
{
    auto service = std::make_unique<Service>(p_id, QStringLiteral("Repair"), Amount(4),
                                             Amount(10), p_campaign, QStringLiteral("on site"));
    service->addTax(12u);
    service->addTax(11u);
    return service;
}

/** A category of the kind ("product" or "PLU"). */
std::unique_ptr<Category> category(const QString &p_kind, uint p_id, const QString &p_name,
                                   Campaign *p_campaign)
{
    // Any text other than "product" gives a PLU category; tableOf() decides in the same way, and
    // the two must stay in step.
    if (p_kind == QLatin1String("product"))
        return std::make_unique<ProductCat>(p_id, p_name, p_campaign);
    return std::make_unique<PLUCat>(p_id, p_name, p_campaign);
}

QString tableOf(const QString &p_kind)
{
    return p_kind == QLatin1String("product") ? QStringLiteral("TProductCat")
                                              : QStringLiteral("TPLUCat");
}

} // namespace

// Covers the rows of a service in three steps: insert, load and delete in rowsRoundTrip(),
// rewriting in saveRewritesTheRows(), and refused statements in failureLeavesTheDatabaseAsItWas().
// The objects compared are loaded into fresh services, so a value that never reached the database
// cannot pass unnoticed.
class TestServiceSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRoundTrip_data()
    {
        // The engine column has to be the first: newRow() returns a row that already holds the
        // engine, and the values streamed after it fill the following columns in order.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("costs");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("hourly");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("specificID");
        QTest::addColumn<QList<uint>>("taxes");
        QTest::addColumn<int>("buttonStyle");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "two taxes keep their order")
                << "Repair" << 4.0 << 10.0 << true << true << "R-1" << QList<uint>{12u, 11u} << 0;
            TestDatabase::newRow(engine, "no taxes, sold each, a picture button")
                << "Rental" << 0.0 << 0.0 << false << false << "" << QList<uint>{} << 1;
            // Amounts such as 12345.6789 lose their last digits if a column or a conversion keeps
            // fewer than four decimals.
            TestDatabase::newRow(engine, "four decimals of large amounts")
                << "Audit" << 9876.5432 << 12345.6789 << true << false << "" << QList<uint>{3u}
                << 2;
            // The name holds both kinds of quote, a semicolon and a comment mark, so it comes back
            // whole only if it is kept apart from the statement's own text. The amounts add the
            // small value 0.0001 and a negative price.
            TestDatabase::newRow(engine, "quotes and characters beyond Latin-1 in the texts")
                << QString::fromUtf8("Caf\u00e9 'cr\u00e8me' \"; DROP TABLE TService; --")
                << 0.0001 << -1.25 << false << true << QString::fromUtf8("\u20ac-7")
                << QList<uint>{1u} << 0;
        }
    }

    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(double, costs);
        QFETCH(double, price);
        QFETCH(bool, hourly);
        QFETCH(bool, active);
        QFETCH(QString, specificID);
        QFETCH(QList<uint>, taxes);
        QFETCH(int, buttonStyle);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();

        Service service(30, name, Amount(costs), Amount(price), campaign, QStringLiteral("notes"));
        service.setQuantityFormat(hourly ? Service::ByHour : Service::Each);
        service.setStatus(active);
        service.setSpecificID(specificID);
        // Width and height differ, so swapped dimensions would show in the comparison.
        service.setPicture(solidImage(3, 2, QColor(1, 2, 3)));
        for (const uint tax : taxes)
            service.addTax(tax);
        POSButtonContent button;
        button.textLine1 = name;
        button.textLine2 = QStringLiteral("second");
        button.backgroundColor = QColor(10, 200, 30);
        // Style 0 stores a button without a picture; styles 1 and 2 store a blue one, so both a
        // null and a filled image make the trip.
        button.picture = buttonStyle ? solidImage(8, 8, QColor(Qt::blue)) : QImage();
        button.buttonStyle = buttonStyle;
        service.setPOSButton(button);

        QVERIFY(service.insertIntoDatabase());
        // The insert has to leave the id of the new button row in the service; 0 stands for no
        // row.
        QVERIFY(service.getPOSButtonContentRowId() != 0);
        const ServiceRows rows;
        // One service row, one row for each tax and one button row: the taxes 12 and 11 give 1, 2,
        // 1, and an empty list gives 1, 0, 1.
        QCOMPARE(rows, (ServiceRows{1, int(taxes.size()), 1}));

        Service loaded;
        loaded.setCampaign(campaign);
        QVERIFY(loaded.loadFromDatabase(30));
        verifySame(loaded, service);
        QCOMPARE(loaded.getPOSButtonContentRowId(), service.getPOSButtonContentRowId());

        // A second service with the same id is refused, and leaves no rows of its own.
        Service twin(service);
        QVERIFY(!twin.insertIntoDatabase());
        // The twin copied this id from the service, and the refused insert must not replace it
        // with that of a button row that was not kept.
        QCOMPARE(twin.getPOSButtonContentRowId(), service.getPOSButtonContentRowId());
        QCOMPARE(ServiceRows(), rows);

        // Deletes through the loaded object, which therefore must know enough to remove its tax
        // and button rows as well.
        QVERIFY(loaded.deleteFromDatabase());
        QCOMPARE(ServiceRows(), (ServiceRows{0, 0, 0}));
        // Id 30 is gone by now. A failed load must leave the object as it was: had it taken over
        // the id before finding the row, 30 would stand here instead of 5.
        Service missing(5, QStringLiteral("kept"), Amount(1), Amount(2), campaign);
        QVERIFY(!missing.loadFromDatabase(30));
        QCOMPARE(missing.getId(), 5u);
        QCOMPARE(missing.getName(), QStringLiteral("kept"));
    }

    void saveRewritesTheRows_data() { TestDatabase::addEngineRows(); }
    void saveRewritesTheRows()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();
        const auto service = repair(campaign);
        QVERIFY(service->insertIntoDatabase());
        // A second service with tax 11 alone. It is not changed again, so a statement in save()
        // that reached beyond its own service would alter these rows or the counts.
        const auto neighbour = repair(campaign, 22);
        neighbour->removeTax(12u);
        QVERIFY(neighbour->insertIntoDatabase());

        service->setName(QStringLiteral("Big repair"));
        service->setInformations(QStringLiteral("in the shop"));
        service->setCosts(Amount(0.0001));
        service->setPriceSold(Amount(12.3456));
        service->setQuantityFormat(Service::Each);
        service->setStatus(false);
        service->setSpecificID(QStringLiteral("BR"));
        service->setPicture(solidImage(2, 2, QColor(Qt::green)));
        // The taxes go from 12, 11 to 11, 13, 10: one is dropped, one is kept and two are new, in
        // an order that is not sorted by id.
        service->removeTax(12u);
        service->addTax(13u);
        service->addTax(10u);
        POSButtonContent button;
        button.textLine1 = QStringLiteral("BIG");
        button.textLine2 = QStringLiteral("REPAIR");
        // The colour is half transparent, so the alpha value has to be stored along with red,
        // green and blue.
        button.backgroundColor = QColor(255, 0, 0, 128);
        button.picture = solidImage(5, 5, QColor(Qt::yellow));
        button.buttonStyle = 1;
        service->setPOSButton(button);

        // Made after both inserts, so the count covers save() alone. The save writes to several
        // tables but must announce one modification.
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(service->save());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.first().first().value<ObjectType>(), ObjectType::Service);
        // Two services, four taxes and two buttons: three taxes of service 21 plus one of its
        // neighbour. Old tax rows left in place, or a second button row, would raise the counts.
        QCOMPARE(ServiceRows(), (ServiceRows{2, 4, 2}));

        Service loaded;
        loaded.setCampaign(campaign);
        QVERIFY(loaded.loadFromDatabase(21));
        verifySame(loaded, *service);
        Service untouched;
        untouched.setCampaign(campaign);
        QVERIFY(untouched.loadFromDatabase(22));
        verifySame(untouched, *neighbour);

        // Fewer taxes than before: the rows follow.
        service->removeAllTaxes();
        QVERIFY(service->save());
        // The one tax row left is the neighbour's.
        QCOMPARE(ServiceRows(), (ServiceRows{2, 1, 2}));
        // This object still holds three taxes from the load before, so loading must replace its
        // list and not add to it.
        QVERIFY(loaded.loadFromDatabase(21));
        verifySame(loaded, *service);
    }

    void failureLeavesTheDatabaseAsItWas_data()
    {
        // A row names the operation to run and the statement to refuse, given as an event on a
        // table. The refusals fall at different points of an operation, so that some come when
        // earlier statements have already changed rows that must be restored.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("table");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "insert: the button row refused, no service row")
                << "insert" << "INSERT" << "TPOSButtonContent";
            TestDatabase::newRow(engine, "insert: a tax refused after the service row")
                << "insert" << "INSERT" << "TTaxService";
            TestDatabase::newRow(engine, "save: the service row refused")
                << "save" << "UPDATE" << "TService";
            TestDatabase::newRow(engine, "save: the button row refused after the service row")
                << "save" << "UPDATE" << "TPOSButtonContent";
            TestDatabase::newRow(engine, "save: the old taxes cannot be deleted")
                << "save" << "DELETE" << "TTaxService";
            TestDatabase::newRow(engine, "save: a tax refused after the old taxes went")
                << "save" << "INSERT" << "TTaxService";
            TestDatabase::newRow(engine, "delete: the service row refused after its taxes went")
                << "delete" << "DELETE" << "TService";
            TestDatabase::newRow(engine, "delete: the button row refused last")
                << "delete" << "DELETE" << "TPOSButtonContent";
        }
    }

    void failureLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, engine);
        QFETCH(QString, operation);
        QFETCH(QString, event);
        QFETCH(QString, table);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();
        // The helper gets the parts particular to services: the row snapshot as a type, a maker
        // for service 20 with taxes 12 and 11, a change to apply, and the comparison. The maker
        // yields a new object at each call.
        KelvorTest::checkRefusedOperation<Service, ServiceRows>(
            operation, event, table, [campaign] { return repair(campaign, 20); },
            [](Service &p_service) {
                // The change touches all three tables: the name belongs to the service row, tax 14
                // to the tax rows and the text to the button row. A save that was carried out in
                // part would therefore leave a visible difference.
                p_service.setName(QStringLiteral("Changed"));
                p_service.addTax(14u);
                // The button is copied, altered and set again, so its other fields keep their
                // values.
                POSButtonContent button = p_service.getPOSButton();
                button.textLine2 = QStringLiteral("changed");
                p_service.setPOSButton(button);
            },
            verifySame);
    }
};

// Runs the same checks on product and PLU categories through the base class. Kind-specific code is
// confined to choosing the class, the table and the typed parent setter.
class TestCategorySql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRoundTrip_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("specificID");
        QTest::addColumn<bool>("underParent");
        QTest::addColumn<bool>("picture");
        for (const QString &engine : TestDatabase::engines()) {
            for (const char *kind : {"product", "PLU"}) {
                // The kind is part of the row name, which keeps the rows of the two kinds apart in
                // the results.
                const QString prefix = QString::fromLatin1(kind) + QStringLiteral(" category: ");
                // The return type is spelled out because a plain auto would drop the reference,
                // while the values that follow must be streamed into the row Qt Test keeps. Engine
                // and kind are already filled in, so callers start with the name.
                const auto row = [&](const char *p_case) -> QTestData & {
                    return TestDatabase::newRow(engine, qPrintable(prefix + QString::fromLatin1(p_case)))
                        << QString::fromLatin1(kind);
                };
                row("a top-level category") << "Food" << true << "" << false << false;
                row("inactive, below a parent, with a specific id and a picture")
                    << "Drinks" << false << "D-1" << true << true;
                row("quotes and characters beyond Latin-1")
                    << QString::fromUtf8("Caf\u00e9 'cr\u00e8me' \"; DROP TABLE TProductCat; --")
                    << true << QString::fromUtf8("\u20ac-7") << true << false;
            }
        }
    }

    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(bool, active);
        QFETCH(QString, specificID);
        QFETCH(bool, underParent);
        QFETCH(bool, picture);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();

        // The parent is created and stored in all cases, also for a top-level category, so the row
        // counts below do not depend on the case.
        const auto parent = category(kind, 7, QStringLiteral("Parent"), campaign);
        const auto stored = category(kind, 30, name, campaign);
        stored->setInformations(QStringLiteral("notes"));
        stored->setStatus(active);
        stored->setSpecificID(specificID);
        if (picture)
            stored->setPicture(solidImage(3, 2, QColor(1, 2, 3)));
        if (underParent) {
            // The parent is set as a file or the program sets it: through the typed setter.
            if (auto *product = qobject_cast<ProductCat *>(stored.get()))
                QVERIFY(product->setParentCat(static_cast<ProductCat *>(parent.get())));
            else
                QVERIFY(static_cast<PLUCat *>(stored.get())->setParentCat(static_cast<PLUCat *>(parent.get())));
        }
        // The parent goes in first, so its row exists when a category referring to id 7 is
        // inserted.
        QVERIFY(parent->insertIntoDatabase());
        QVERIFY(stored->insertIntoDatabase());
        QCOMPARE(rowCount(tableOf(kind)), 2);
        QVERIFY2(!category(kind, 30, QStringLiteral("Twin"), campaign)->insertIntoDatabase(),
                 "a second category with the same id is refused");

        // Starts with id 0 and no name, so the values compared below must come from the row.
        const auto loaded = category(kind, 0, QString(), campaign);
        QVERIFY(loaded->loadFromDatabase(30));
        QVERIFY(*loaded == *stored);
        // A top-level category reports parent id 0; the others must bring back 7 from their row.
        QCOMPARE(loaded->getParentId(), underParent ? 7u : 0u);
        QCOMPARE(argb(loaded->getPicture()), argb(stored->getPicture()));

        // A change is stored by save(), announced once.
        stored->setName(QStringLiteral("Renamed"));
        // The rows of the table hold both states, so the change is tested from active to inactive
        // and the other way round.
        stored->setStatus(!active);
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(stored->save());
        QCOMPARE(modified.count(), 1);
        // The announced type depends on the kind, so it is taken from the object and not written
        // out.
        QCOMPARE(modified.first().first().value<ObjectType>(), stored->getObjectType());
        QVERIFY(loaded->loadFromDatabase(30));
        QVERIFY(*loaded == *stored);

        QVERIFY(stored->deleteFromDatabase());
        // The parent's row must remain: deleting a category does not touch the one above it.
        QCOMPARE(rowCount(tableOf(kind)), 1);
        const auto missing = category(kind, 5, QStringLiteral("kept"), campaign);
        // The category was deleted above, so the load finds nothing and must keep the id and name
        // given here.
        QVERIFY(!missing->loadFromDatabase(30));
        QCOMPARE(missing->getId(), 5u);
        QCOMPARE(missing->getName(), QStringLiteral("kept"));
    }

    void refusedUpdateIsReported_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("kind");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "product categories") << "product";
            TestDatabase::newRow(engine, "PLU categories") << "PLU";
        }
    }

    void refusedUpdateIsReported()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();
        const auto stored = category(kind, 30, QStringLiteral("Food"), campaign);
        QVERIFY(stored->insertIntoDatabase());
        // Set up after the insert and limited to updates of this table, so the row exists and the
        // later save is what fails.
        QVERIFY(KelvorTest::refuseWrites(*database, tableOf(kind), QStringLiteral("UPDATE")));
        stored->setName(QStringLiteral("Changed"));
        QVERIFY(!stored->save());
        // The text must come from the refusal itself; another database error would also make
        // save() return false.
        QVERIFY(campaign->getLastDBError().contains(QLatin1String("refused")));
        // Read through a new object, since the one in memory already carries the changed name. The
        // row must still say "Food".
        const auto loaded = category(kind, 0, QString(), campaign);
        QVERIFY(loaded->loadFromDatabase(30));
        QCOMPARE(loaded->getName(), QStringLiteral("Food"));
    }
};

KELVOR_TEST(TestServiceSql, mariadb)
KELVOR_TEST(TestCategorySql, mariadb)

} // namespace ServiceSqlTests
#include "tst_cataloguesql.moc"
