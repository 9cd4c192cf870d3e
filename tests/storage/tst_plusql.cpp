/*
 * Tests how a PLU travels between memory and its four tables, on every engine that TestDatabase
 * lists. Each test creates a database and PLUs in memory, which reach the tables through
 * insertIntoDatabase() or save(). A second object then loads the rows, and verifySame() compares
 * the two member by member. Rows counts the tables alongside, so leftover or lost rows show even
 * where the loaded object looks right. The cases cover a round trip, a rewrite, operations refused
 * halfway and a PLU whose campaign is a file.
 */
#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/posbuttoncontent.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/refusedoperation.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace PLUSqlTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::rowCount;

// The rows of a PLU's tables, counted together: what a failed operation must leave alone.
struct Rows
{
    // The initialisers count whenever a Rows is made without values, so Rows() is a fresh snapshot
    // of that moment. Rows{2, 4, 5, 2} counts nothing and states expected numbers, in the order of
    // these members.
    int plu = rowCount(QStringLiteral("TPLU"));
    int taxes = rowCount(QStringLiteral("TTaxPLU"));
    int items = rowCount(QStringLiteral("TPLUItem"));
    int buttons = rowCount(QStringLiteral("TPOSButtonContent"));

    bool operator==(const Rows &p_other) const
    {
        return plu == p_other.plu && taxes == p_other.taxes && items == p_other.items
            && buttons == p_other.buttons;
    }
};

// QCOMPARE finds this overload through the argument's namespace and prints both sides when they
// differ. QTest frees the text with delete[], so it has to be a qstrdup copy; the QByteArray
// behind constData() dies at the end of the statement.
char *toString(const Rows &p_rows)
{
    return qstrdup(QStringLiteral("TPLU %1, TTaxPLU %2, TPLUItem %3, TPOSButtonContent %4")
                       .arg(p_rows.plu)
                       .arg(p_rows.taxes)
                       .arg(p_rows.items)
                       .arg(p_rows.buttons)
                       .toUtf8()
                       .constData());
}

QImage solidImage(int p_width, int p_height, const QColor &p_colour)
{
    QImage image(p_width, p_height, QImage::Format_ARGB32);
    image.fill(p_colour);
    return image;
}

// A QCOMPARE that fails in here leaves only this helper: the test is marked as failed, but the
// caller goes on with its next line. The number of items is compared before the loop, so a
// difference returns before an item is asked for that p_actual does not have.
void verifySame(const PLU &p_actual, const PLU &p_expected)
{
    QCOMPARE(p_actual.getId(), p_expected.getId());
    QCOMPARE(p_actual.getName(), p_expected.getName());
    QCOMPARE(p_actual.getInformations(), p_expected.getInformations());
    QCOMPARE(p_actual.getCategoryId(), p_expected.getCategoryId());
    QCOMPARE(p_actual.getPriceSold(), p_expected.getPriceSold());
    QCOMPARE(p_actual.getExtraCosts(), p_expected.getExtraCosts());
    QCOMPARE(p_actual.isActive(), p_expected.isActive());
    QCOMPARE(p_actual.isInCatalogue(), p_expected.isInCatalogue());
    // The specific id is seen through the formatted id of a copy outside any campaign:
    // the stand-in campaign has no custom identifiers to format with.
    PLU actualAlone(p_actual);
    PLU expectedAlone(p_expected);
    actualAlone.setCampaign(nullptr);
    expectedAlone.setCampaign(nullptr);
    QCOMPARE(actualAlone.getFormattedId(), expectedAlone.getFormattedId());
    QCOMPARE(p_actual.getTaxIds(), p_expected.getTaxIds());
    QCOMPARE(p_actual.getNumberOfItems(), p_expected.getNumberOfItems());
    for (uint i = 0; i < p_expected.getNumberOfItems(); ++i) {
        QCOMPARE(p_actual.getItem(i)->getProductId(), p_expected.getItem(i)->getProductId());
        QCOMPARE(p_actual.getItem(i)->getQuantity(), p_expected.getItem(i)->getQuantity());
    }
    // A loaded picture need not have the pixel format of the stored one, and QImage treats images
    // of different formats as unequal, so both are converted first. A null image stays null, so
    // two absent pictures compare as equal.
    QCOMPARE(p_actual.getPicture().convertToFormat(QImage::Format_ARGB32),
             p_expected.getPicture().convertToFormat(QImage::Format_ARGB32));
    const POSButtonContent &actual = p_actual.getPOSButton();
    const POSButtonContent &expected = p_expected.getPOSButton();
    QCOMPARE(actual.textLine1, expected.textLine1);
    QCOMPARE(actual.textLine2, expected.textLine2);
    QCOMPARE(actual.backgroundColor, expected.backgroundColor);
    QCOMPARE(actual.picture.convertToFormat(QImage::Format_ARGB32),
             expected.picture.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(actual.buttonStyle, expected.buttonStyle);
}

// Two items of different products in falling id order and two taxes, the later id first:
// the rows must give both lists back in the order they were made.
std::unique_ptr<PLU> menu(Campaign *p_campaign, unsigned int p_id = 21)
{
    auto plu = std::make_unique<PLU>(p_id, QStringLiteral("Menu"), 3, Amount(10), p_campaign,
                                     QStringLiteral("lunch"));
    plu->addTax(12u);
    plu->addTax(11u);
    plu->addItem(8u, Quantity(2.5));
    plu->addItem(7u, Quantity(1));
    return plu;
}

} // namespace

// A slot runs once for each row that its _data partner adds, and every run creates its own
// database. The exact counts checked below need the four tables to be empty when
// TestDatabase::create() returns.
class TestPLUSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // newRow() already takes the engine, so the streamed values start at the name and must follow
    // the order of the addColumn calls. QTest compares their types at run time, hence the
    // spelled-out QList<uint> and QList<double>.
    void rowsRoundTrip_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("extraCosts");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("inCatalogue");
        QTest::addColumn<QString>("specificID");
        QTest::addColumn<QList<uint>>("taxes");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<int>("buttonStyle");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "two taxes and two items keep their order")
                << "Menu" << 10.0 << 0.5 << true << true << "M-1" << QList<uint>{12u, 11u}
                << QList<double>{2.5, 1.0} << 0;
            TestDatabase::newRow(engine, "no taxes, no items, a picture button")
                << "Empty" << 0.0 << 0.0 << false << false << "" << QList<uint>{}
                << QList<double>{} << 1;
            // Rounding to two decimals anywhere on the way would turn 0.0001 into 0 and 1234.5678
            // into 1234.57.
            TestDatabase::newRow(engine, "four decimals of large amounts and small quantities")
                << "Bulk" << 12345.6789 << 9876.5432 << true << false << "" << QList<uint>{3u}
                << QList<double>{0.0001, 1234.5678, 3.0} << 2;
            // Both kinds of quote and a whole second statement have to come back as plain text.
            // The name is also used for the button's first line, so it passes through two tables.
            TestDatabase::newRow(engine, "quotes and characters beyond Latin-1 in the texts")
                << QString::fromUtf8("Caf\u00e9 'cr\u00e8me' \"; DROP TABLE TPLU; --") << -1.25
                << 0.0 << true << true << QString::fromUtf8("\u20ac-7") << QList<uint>{1u}
                << QList<double>{1.0} << 0;
        }
    }

    void rowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(double, price);
        QFETCH(double, extraCosts);
        QFETCH(bool, active);
        QFETCH(bool, inCatalogue);
        QFETCH(QString, specificID);
        QFETCH(QList<uint>, taxes);
        QFETCH(QList<double>, quantities);
        QFETCH(int, buttonStyle);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();

        PLU plu(30, name, 4, Amount(price), campaign, QStringLiteral("notes"));
        plu.setExtraCosts(Amount(extraCosts));
        plu.setStatus(active);
        plu.setInCatalogue(inCatalogue);
        plu.setSpecificID(specificID);
        plu.setPicture(solidImage(3, 2, QColor(1, 2, 3)));
        for (const uint tax : taxes)
            plu.addTax(tax);
        // Product ids fall from 90, so three quantities become products 90, 89 and 88. Rows read
        // back sorted by product would arrive as 88, 89, 90 and fail verifySame().
        for (int i = 0; i < quantities.size(); ++i)
            plu.addItem(uint(90 - i), Quantity(quantities[i]));
        POSButtonContent button;
        button.textLine1 = name;
        button.textLine2 = QStringLiteral("second");
        button.backgroundColor = QColor(10, 200, 30);
        button.picture = buttonStyle ? solidImage(8, 8, QColor(Qt::blue)) : QImage();
        button.buttonStyle = buttonStyle;
        plu.setPOSButton(button);

        QVERIFY(plu.insertIntoDatabase());
        QVERIFY(plu.getPOSButtonContentRowId() != 0);
        const Rows rows;
        QCOMPARE(rows.plu, 1);
        QCOMPARE(rows.taxes, int(taxes.size()));
        QCOMPARE(rows.items, int(quantities.size()));
        QCOMPARE(rows.buttons, 1);

        PLU loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        loaded.setCampaign(campaign);
        QVERIFY(loaded.loadFromDatabase(30));
        verifySame(loaded, plu);
        QCOMPARE(loaded.getPOSButtonContentRowId(), plu.getPOSButtonContentRowId());
        for (uint i = 0; i < loaded.getNumberOfItems(); ++i)
            QCOMPARE(loaded.getItem(i)->getCampaign(), campaign);

        // A second PLU with the same id is refused, and leaves no rows of its own.
        PLU twin(plu);
        QVERIFY(!twin.insertIntoDatabase());
        // Rows() counts again, while rows still holds the numbers from before the refusal. A
        // button row written for the twin and left behind would show as 2 against 1.
        QCOMPARE(Rows(), rows);

        QVERIFY(loaded.deleteFromDatabase());
        // The outer parentheses keep the commas inside the braces from being read as further macro
        // arguments. With every count at zero, deleting the PLU has taken its taxes, items and
        // button along.
        QCOMPARE(Rows(), (Rows{0, 0, 0, 0}));
        // A load that finds no row must return false and leave the object as it was, with id 5 and
        // its own name.
        PLU missing(5, QStringLiteral("kept"), 1, Amount(2), KelvorTest::currentCampaign());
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
        const auto plu = menu(campaign);
        QVERIFY(plu->insertIntoDatabase());
        // The neighbour shares tax 11 with the menu. A save that deleted tax rows by tax id alone,
        // without the PLU's id, would take the neighbour's row too.
        auto neighbour = std::make_unique<PLU>(22, QStringLiteral("Drink"), 3, Amount(2),
                                               campaign);
        neighbour->addTax(11u);
        neighbour->addItem(5u, Quantity(1));
        QVERIFY(neighbour->insertIntoDatabase());

        plu->setName(QStringLiteral("Big menu"));
        plu->setInformations(QStringLiteral("dinner"));
        plu->setCategory(4u);
        plu->setPriceSold(Amount(12.3456));
        plu->setExtraCosts(Amount(0.0001));
        plu->setStatus(false);
        plu->setInCatalogue(false);
        plu->setSpecificID(QStringLiteral("BM"));
        plu->setPicture(solidImage(2, 2, QColor(Qt::green)));
        // The taxes go from 12, 11 to 11, 13, 10, and the items added below make the products 8,
        // 7, 6, 9. Neither list is sorted in either direction, so ordering by id cannot bring them
        // back.
        plu->removeTax(12u);
        plu->addTax(13u);
        plu->addTax(10u);
        plu->getItem(0)->setQuantity(Quantity(4));
        plu->addItem(6u, Quantity(0.5));
        plu->addItem(9u, Quantity(7));
        POSButtonContent button;
        button.textLine1 = QStringLiteral("BIG");
        button.textLine2 = QStringLiteral("MENU");
        button.backgroundColor = QColor(255, 0, 0, 128);
        button.picture = solidImage(5, 5, QColor(Qt::yellow));
        button.buttonStyle = 1;
        plu->setPOSButton(button);

        // Attached after the inserts and the edits, so the one signal counted comes from save().
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(plu->save());
        QCOMPARE(modified.count(), 1);
        // Three taxes and the neighbour's one make 4; four items and the neighbour's one make 5.
        // Old rows left beside the new ones would raise both numbers.
        QCOMPARE(Rows(), (Rows{2, 4, 5, 2}));

        PLU loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(21));
        verifySame(loaded, *plu);
        PLU untouched;
        untouched.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(untouched.loadFromDatabase(22));
        verifySame(untouched, *neighbour);

        // Fewer lines than before: the rows follow.
        plu->removeAllItems();
        plu->removeAllTaxes();
        QVERIFY(plu->save());
        QCOMPARE(Rows(), (Rows{2, 1, 1, 2}));
        // The object still holds three taxes and four items from its first load, so loading again
        // has to replace its lists and not add to them.
        QVERIFY(loaded.loadFromDatabase(21));
        verifySame(loaded, *plu);
    }

    // Each row names an operation and the kind of statement and table at which it is refused.
    // Where the refusal comes late, as with an item after the PLU row and its taxes, statements
    // that already went through must be undone.
    void failureLeavesTheDatabaseAsItWas_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("table");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "insert: the button row refused, no PLU row")
                << "insert" << "INSERT" << "TPOSButtonContent";
            TestDatabase::newRow(engine, "insert: an item refused after the PLU row and taxes")
                << "insert" << "INSERT" << "TPLUItem";
            TestDatabase::newRow(engine, "save: the button row refused after the PLU row")
                << "save" << "UPDATE" << "TPOSButtonContent";
            TestDatabase::newRow(engine, "save: the old taxes cannot be deleted")
                << "save" << "DELETE" << "TTaxPLU";
            TestDatabase::newRow(engine, "save: a tax refused after the old taxes went")
                << "save" << "INSERT" << "TTaxPLU";
            TestDatabase::newRow(engine, "save: the old items cannot be deleted")
                << "save" << "DELETE" << "TPLUItem";
            TestDatabase::newRow(engine, "save: an item refused after the old items went")
                << "save" << "INSERT" << "TPLUItem";
            TestDatabase::newRow(engine, "delete: the PLU row refused after its lists went")
                << "delete" << "DELETE" << "TPLU";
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
        KelvorTest::checkRefusedOperation<PLU, Rows>(
            operation, event, table, [campaign] { return menu(campaign, 20); },
            [](PLU &p_plu) {
                // The change touches all four tables: the name in TPLU, tax 14 in TTaxPLU, product
                // 3 in TPLUItem and the second text line in TPOSButtonContent. Without it, a save
                // that was only half undone could look the same as one that was undone completely.
                p_plu.setName(QStringLiteral("Changed"));
                p_plu.addTax(14u);
                p_plu.addItem(3u, Quantity(3));
                POSButtonContent button = p_plu.getPOSButton();
                button.textLine2 = QStringLiteral("changed");
                p_plu.setPOSButton(button);
            },
            verifySame);
    }

    void outsideADatabaseCampaignSaveWritesNothing_data() { TestDatabase::addEngineRows(); }
    void outsideADatabaseCampaignSaveWritesNothing()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        std::unique_ptr<Campaign> file(Campaign::newCampaign_File(QStringLiteral("File"), QString()));
        const auto plu = menu(file.get());
        // Inserting needs the database campaign, so the PLU is lent to it and then returned to the
        // file campaign. The database now holds a row with id 21 that save() would overwrite if it
        // went by the id alone.
        plu->setCampaign(database->campaign());
        QVERIFY(plu->insertIntoDatabase());
        plu->setCampaign(file.get());
        plu->setName(QStringLiteral("Changed"));
        // Cleared after the name was changed, so that the modified flag checked below can only
        // come from save().
        file->resetModifiedState();
        QVERIFY(!plu->save());
        QVERIFY(file->isModified());

        PLU loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(21));
        QCOMPARE(loaded.getName(), QStringLiteral("Menu"));
    }
};

KELVOR_TEST(TestPLUSql, mariadb)

} // namespace PLUSqlTests
#include "tst_plusql.moc"
