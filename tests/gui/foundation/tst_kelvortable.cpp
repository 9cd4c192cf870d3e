/*
 * Drives a KELVORTable with its header, view and model on the shop campaign of the GUI fixture,
 * and checks keys, selection, filters, the category tree and the column layout. The test slots
 * build their own tables, act on them through the view, the header or a TableDriver, and compare
 * model rows, signals or stored settings afterwards. A slot ending in _data fills the rows that
 * its namesake fetches. Order matters in two places: the category chooser setting is written
 * before the table that should show the tree is built, and stored layout is read after the table
 * that wrote it has left its scope.
 */
#include "foundation/campaignmodel.h"
#include "foundation/delegate.h"
#include "foundation/kelvortable.h"
#include "foundation/kelvortableheader.h"
#include "foundation/kelvortableview.h"
#include "foundation/tablelayout.h"
#include "shell/startup.h"

#include "campaign/customids.h"
#include "catalogue/productcat.h"
#include "people/customer.h"
#include "support/gui/eventloop.h"
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/tabledriver.h"
#include "support/gui/tablerows.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest>

namespace KELVORTableTests {

using namespace KELVOR;
using KelvorTest::GuiFixture;
using KelvorTest::TableDriver;
using KelvorTest::TableShop;
using KelvorTest::rowNames;

namespace {

// Looks through the whole tree, since the categories hang below a root item. A name found twice
// gives null just like a name not found, so a caller never works on an arbitrary one of two
// namesakes.
QTreeWidgetItem *treeItemNamed(QTreeWidget *p_tree, const QString &p_name)
{
    const QList<QTreeWidgetItem *> found = p_tree->findItems(p_name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.constFirst() : nullptr;
}

} // namespace

// Each test starts from an empty settings store and the table shop.
class TestKELVORTable : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    // filterBar expects General/CatChooser to be unset and defaultLayout expects the built-in
    // widths and sorting, so settings left behind by another test would break both.
    TestKELVORTable() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private Q_SLOTS:
    void keys_data();
    void keys();
    void currentObject();
    void filterBar();
    void columnsMenu();
    void categoryTree();
    void theTreeGivesWayBeforeTheCodes_data();
    void theTreeGivesWayBeforeTheCodes();
    void reselectionAfterReload();
    void reloadKeepsTheCurrentObjectAndTheScroll();
    void storedLayoutRoundTrip();
    void defaultLayout();
    void orderStatusPainter();
    void screenshot();

private:
    // Returned by reference, so what a test places, renames or removes here is what the tables
    // built on the same campaign see.
    TableShop &shop() { return gui().shop(); }
};

// The last two columns are the expected signal counts: "Shift+Delete deletes too" wants 0 modify
// signals and 1 delete signal.
void TestKELVORTable::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("how"); // "press", "release" or "held" (a repeated press)
    QTest::addColumn<int>("modified");
    QTest::addColumn<int>("deleted");
    // QTest checks the type of a streamed value against its column, so the empty flags get a typed
    // variable, and rows with a modifier wrap the enumerator in Qt::KeyboardModifiers.
    const Qt::KeyboardModifiers none;
    QTest::newRow("Return modifies") << int(Qt::Key_Return) << none << "press" << 1 << 0;
    // Qt reports the keypad key as Key_Enter and the main one as Key_Return. They are different
    // codes, and only the main one may modify.
    QTest::newRow("keypad Enter does nothing") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                               << "press" << 0 << 0;
    QTest::newRow("Delete deletes") << int(Qt::Key_Delete) << none << "press" << 0 << 1;
    QTest::newRow("Shift+Delete deletes too") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                              << "press" << 0 << 1;
    QTest::newRow("another key does nothing") << int(Qt::Key_A) << none << "press" << 0 << 0;
    // The release of a key that closed a message box or a dialog lands on the table.
    QTest::newRow("a released Return does nothing") << int(Qt::Key_Return) << none << "release" << 0 << 0;
    QTest::newRow("a released Delete does nothing") << int(Qt::Key_Delete) << none << "release" << 0 << 0;
    QTest::newRow("the repeated press of a held Return does nothing") << int(Qt::Key_Return) << none << "held" << 0 << 0;
    QTest::newRow("the repeated press of a held Delete does nothing") << int(Qt::Key_Delete) << none << "held" << 0 << 0;
}

// Sends one key event in the manner the row names and counts what the table emits. No object is
// selected beforehand, so the counts hold without a current object.
void TestKELVORTable::keys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, how);
    QFETCH(int, modified);
    QFETCH(int, deleted);
    KELVORTable table(ObjectType::Customer, shop().campaign.get());
    // The spies must be connected before the key is sent, because a QSignalSpy records only what
    // is emitted after its construction.
    QSignalSpy modify(&table, &KELVORTable::modifyCurrentItem);
    QSignalSpy remove(&table, &KELVORTable::deleteCurrentItem);
    // Sent to the view, the key reaches the table through its parents.
    if (how == QLatin1String("release"))
        QTest::keyRelease(table.view(), Qt::Key(key), modifiers);
    else if (how == QLatin1String("held")) {
        // The last argument marks the press as an auto-repeat, which QTest::keyPress does not do.
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QKeyEvent repeated(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(table.view(), &repeated);
    } else
        QTest::keyPress(table.view(), Qt::Key(key), modifiers);
    // Both counts are compared in each row, so a key that fired the wrong signal as well as the
    // right one would fail too.
    QCOMPARE(modify.size(), modified);
    QCOMPARE(remove.size(), deleted);
}

// Follows the current object through selecting, filtering and sorting. getCurrentInternalId gives
// -1 whenever there is no current row, be it an emptied list or a fresh table.
void TestKELVORTable::currentObject()
{
    KELVORTable empty(ObjectType::Expense, shop().campaign.get());
    empty.model()->setStringFilter(QStringLiteral("nothing like this"));
    QCOMPARE(empty.getCurrentInternalId(), -1);

    KELVORTable table(ObjectType::Customer, shop().campaign.get());
    GuiFixture::testModels(table);
    QSignalSpy changed(&table, &KELVORTable::rowChanged);
    // The table has rows by now, yet none is current until something selects one.
    QCOMPARE(table.getCurrentInternalId(), -1);
    table.selectObject(shop().bob->getInternalId());
    QCOMPARE(table.getCurrentInternalId(), int(shop().bob->getInternalId()));
    QCOMPARE(changed.size(), 1);
    // The test expects an id that matches none of its customers to change nothing: the signal
    // count stays at 1 and Bob stays current.
    table.selectObject(99);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(table.getCurrentInternalId(), int(shop().bob->getInternalId()));

    // Bob leaves the rows: the toolkit selects his neighbour, and the keys reach the object
    // that is shown selected.
    table.model()->setActivityFilter(ActivityFilter::ActiveOnly);
    QCOMPARE(table.getCurrentInternalId(), int(shop().alice->getInternalId()));
    // In Qt the current index and the selection are separate, so a right id alone would not prove
    // that the row is also highlighted.
    QVERIFY(table.view()->selectionModel()->isRowSelected(table.view()->currentIndex().row()));
    // With no rows left there is no neighbour to move to, so the current object is lost rather
    // than remembered.
    table.model()->setStringFilter(QStringLiteral("nobody"));
    QCOMPARE(table.getCurrentInternalId(), -1);
    table.model()->setStringFilter(QString());
    // A sort keeps the current object.
    table.model()->setActivityFilter(ActivityFilter::All);
    // The emptied list dropped the current object, so Alice has to be chosen again before the sort
    // can be checked.
    table.selectObject(shop().alice->getInternalId());
    table.view()->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(table.getCurrentInternalId(), int(shop().alice->getInternalId()));
    // Ascending by column 1, Jones (Bob) takes row 0 and Smith (Alice) row 1. The row number shows
    // that the sort really happened while the object stayed the same.
    QCOMPARE(table.view()->currentIndex().row(), 1);
}

// Opens the filter bar, narrows the list by text and status together, and checks that closing the
// bar takes both filters back.
void TestKELVORTable::filterBar()
{
    KELVORTable table(ObjectType::Customer, shop().campaign.get());
    table.show();
    // isVisible is true only when the parents are shown as well, and focus needs a real window, so
    // the table must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    GuiFixture::testModels(table);
    QVERIFY(table.filterBar()->isHidden());
    QCOMPARE(table.statusFilter()->count(), 3);
    QCOMPARE(table.statusFilter()->itemText(2), QStringLiteral("Inactive Only"));

    table.toggleFilterWidget();
    QVERIFY(table.filterBar()->isVisible());
    // Focus can arrive only after further events are handled, so it is polled instead of tested
    // once.
    QTRY_VERIFY(table.filterEdit()->hasFocus());
    TableDriver rows(table);
    QVERIFY(rows.filter(QStringLiteral("o")));
    // Entry 2 is "Inactive Only". Jones contains an "o" and is inactive, so he passes both
    // conditions.
    QVERIFY(rows.status(2));
    QCOMPARE(rowNames(*table.model()), QStringList{"Jones"});
    // The same row is asked for twice, from the model and through the driver, so that the two
    // cannot drift apart unnoticed.
    QCOMPARE(rows.column(1), QStringList{"Jones"});
    QSignalSpy opened(&table, &KELVORTable::rowDoubleClicked);
    // The row is looked up by its text, because its number depends on the filter. The double click
    // must also make Bob the current object.
    QVERIFY(rows.doubleClick(rows.rowOf(QStringLiteral("Jones"))));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(table.getCurrentInternalId(), int(shop().bob->getInternalId()));

    // Hiding the bar empties the text and sets the status back to entry 0. Otherwise rows would
    // stay filtered out with no visible sign why.
    table.toggleFilterWidget();
    QVERIFY(table.filterBar()->isHidden());
    QCOMPARE(table.filterEdit()->text(), QString());
    QCOMPARE(table.statusFilter()->currentIndex(), 0);
    QCOMPARE(rowNames(*table.model()), (QStringList{"Smith", "Jones"}));

    // Building and filtering a customer table must not write this setting on its own.
    QVERIFY(QSettings().value(QStringLiteral("General/CatChooser")).isNull());
    KELVORTable orders(ObjectType::Order, shop().campaign.get());
    // The third status text depends on the object type: orders speak of delivery where customers
    // speak of activity.
    QCOMPARE(orders.statusFilter()->itemText(2), QStringLiteral("Non Delivered Only"));
}

void TestKELVORTable::columnsMenu()
{
    KELVORTable table(ObjectType::Customer, shop().campaign.get());
    // The cast is unchecked. It holds as long as the view installs a KELVORTableHeader as its
    // horizontal header.
    auto *header = static_cast<KELVORTableHeader *>(table.view()->horizontalHeader());
    // There is one action for each of the six columns, in column order, so the action at position
    // 2 governs column 2.
    QCOMPARE(header->columnActions().size(), 6);
    QCOMPARE(header->columnsMenu()->title(), QStringLiteral("Columns"));
    QCOMPARE(header->columnActions().at(5)->text(), QStringLiteral("Gross Sales"));
    QVERIFY(header->columnActions().at(2)->isChecked());
    // Here checked means shown. The stored TableColumnsVisible value runs the other way, as
    // storedLayoutRoundTrip checks.
    header->columnActions().at(2)->setChecked(false);
    QVERIFY(table.view()->isColumnHidden(2));
    header->columnActions().at(2)->setChecked(true);
    QVERIFY(!table.view()->isColumnHidden(2));
    // Hiding concerns the view alone. The model keeps its six columns, so column numbers stay
    // valid.
    QCOMPARE(table.model()->columnCount(), 6);
}

// Builds All Products > Groceries > Sacks with Salt in Sacks, checks the items and their ids, and
// then filters the products by category.
void TestKELVORTable::categoryTree()
{
    // Without this setting the tree of a product table stays hidden, as defaultLayout checks.
    QSettings().setValue(QStringLiteral("General/CatChooser"), true);
    Campaign &campaign = *shop().campaign;
    auto sacks = std::make_unique<ProductCat>(2, QStringLiteral("Sacks"), &campaign);
    // The parent is set before the move below, because the unique_ptr is null once the category
    // has been handed over.
    QVERIFY(sacks->setParentCat(shop().groceries));
    QVERIFY(shop().place(std::move(sacks)));
    shop().salt->setCategory(2u);

    KELVORTable products(ObjectType::Product, &campaign);
    products.show();
    QVERIFY(QTest::qWaitForWindowExposed(&products));
    GuiFixture::testModels(products);
    QTreeWidget *tree = products.categoryTree();
    QVERIFY(!tree->isHidden());
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("All Products"));
    // The user role carries the category id, and the root carries -1 because it stands for no
    // single category.
    QCOMPARE(root->data(0, Qt::UserRole).toInt(), -1);
    // One child, not two: Sacks must appear below Groceries and not beside it.
    QCOMPARE(root->childCount(), 1);
    QCOMPARE(root->child(0)->text(0), QStringLiteral("Groceries"));
    QCOMPARE(root->child(0)->child(0)->text(0), QStringLiteral("Sacks"));
    QCOMPARE(root->child(0)->child(0)->data(0, Qt::UserRole).toInt(), 2);
    QVERIFY(root->child(0)->isExpanded());

    TableDriver rows(products);
    QVERIFY(rows.category(QStringLiteral("Sacks")));
    QCOMPARE(rowNames(*products.model()), QStringList{"Salt"});
    QVERIFY(rows.category(QStringLiteral("Groceries")));
    // A category takes in its subcategories. Salt is filed under Sacks, yet it shows under
    // Groceries together with Flour.
    QCOMPARE(rowNames(*products.model()), (QStringList{"Flour", "Salt"}));

    KELVORTable taxes(ObjectType::Tax, &campaign);
    QCOMPARE(taxes.categoryTree()->topLevelItemCount(), 0);
    QCOMPARE(taxes.count(), 1); // the splitter holds the table alone
    // The reload must also work for a type whose category tree has no items to rebuild or choose.
    taxes.reloadTable();
    QCOMPARE(taxes.model()->rowCount(), 3);
}

void TestKELVORTable::theTreeGivesWayBeforeTheCodes_data()
{
    // The share of the width the tree would take beyond its least, from none to all.
    QTest::addColumn<double>("share");
    // The test treats a share of 1 or more as room for both. At 4.0 the table gets four times the
    // extra width the tree asks for, so the tree should reach its full width.
    QTest::newRow("wide enough for both") << 4.0;
    QTest::newRow("narrower than both ask") << 0.5;
    QTest::newRow("as narrow as it goes") << 0.0;
}

/** A list of long codes beside a tree of long category names, in a table opened at its
 *  least width and that share of what the tree would take beyond its least: every code
 *  shows whole beside the tree, which keeps room for its names where the width holds both
 *  and gives way first where it does not. */
void TestKELVORTable::theTreeGivesWayBeforeTheCodes()
{
    QFETCH(double, share);
    QSettings().setValue(QStringLiteral("General/CatChooser"), true);
    Campaign &campaign = *shop().campaign;
    QVERIFY(shop().place(std::make_unique<ProductCat>(2, QStringLiteral("Sacks of the Maple Grove Elementary School District"),
                                                      &campaign)));
    shop().salt->setCategory(2u);
    // A copy of the campaign's ids is changed in the product prefix alone, so the other types keep
    // theirs. The nine characters make the codes long and are looked for again below.
    CustomIDs prefixes = *campaign.getCustomIDs();
    prefixes.setCustomID(QStringLiteral("MGPTA2026"), ObjectType::Product);
    campaign.setCustomIDs(&prefixes);

    KELVORTable products(ObjectType::Product, &campaign);
    const QTreeWidget *tree = products.categoryTree();
    // QTreeView narrows sizeHintForColumn to protected while the base class has it public, hence
    // the cast. The frame is added on both sides because the tree's outer width includes it.
    const int names = static_cast<const QAbstractItemView *>(tree)->sizeHintForColumn(0) + 2 * tree->frameWidth();
    // The tree asks for its names up to a cap of 200: names needing 150 pixels ask for 150, names
    // needing 260 ask for 200.
    const int wanted = std::min(names, 200);
    // Without a gap between the least and the wanted width, the three shares would give the same
    // table width and test nothing.
    QVERIFY(tree->minimumWidth() < wanted);
    // Polishing applies style and font, which can change the size hint, so it comes before the
    // hint is read.
    products.ensurePolished();
    const int least = products.minimumSizeHint().width();
    // With a tree minimum of 80 and a wanted 200, share 0.5 adds 60 pixels to the least width,
    // share 4 adds 480 and share 0 adds nothing.
    products.resize(least + int(share * (wanted - tree->minimumWidth())), 300);
    products.show();
    QVERIFY(QTest::qWaitForWindowExposed(&products));
    KelvorTest::settle();
    // The layout is only promised from the least width upwards, so a window made smaller than that
    // would void the checks below.
    QVERIFY(products.width() >= least);

    const KELVORTableView *view = products.view();
    const QHeaderView *header = view->horizontalHeader();
    // Sections can be moved, so the logical column is taken from the first visual position, and
    // the next check confirms that it holds the codes.
    const int code = header->logicalIndex(0);
    QCOMPARE(view->model()->index(0, code).data().toString().left(9), QStringLiteral("MGPTA2026"));
    const int codes = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(code);
    QVERIFY2(header->sectionSize(code) >= codes,
             qPrintable(QStringLiteral("the codes need %1 pixels, have %2").arg(codes).arg(header->sectionSize(code))));
    // A wide enough section could still be cut off. Position 0 rules out a list scrolled sideways,
    // and the comparison with the viewport rules out an overhang on the right.
    QVERIFY2(header->sectionViewportPosition(code) == 0 && header->sectionSize(code) <= view->viewport()->width(),
             qPrintable(QStringLiteral("the codes' %1 pixels in a list %2 wide").arg(header->sectionSize(code)).arg(view->viewport()->width())));
    QVERIFY(tree->width() >= tree->minimumWidth());
    // With room for both, the tree gets exactly what it asks for and the list takes the rest. With
    // less room the tree must fall short, which shows that it gave way and not the codes.
    if (share >= 1)
        QCOMPARE(tree->width(), wanted);
    else
        QVERIFY2(tree->width() < wanted, qPrintable(QString::number(tree->width())));
}

// Checks which category is current after reloadTable when names change or repeat: the name is
// tried first, and the id settles a tie. The current item is asked for anew after each reload, and
// no item pointer is kept across one.
void TestKELVORTable::reselectionAfterReload()
{
    QSettings().setValue(QStringLiteral("General/CatChooser"), true);
    Campaign &campaign = *shop().campaign;
    KELVORTable products(ObjectType::Product, &campaign);
    QTreeWidget *tree = products.categoryTree();

    tree->setCurrentItem(treeItemNamed(tree, QStringLiteral("Groceries")));
    products.reloadTable();
    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Groceries"));

    // A unique name is found again whatever its id; case is ignored.
    shop().groceries->setName(QStringLiteral("GROCERIES"));
    // The name now differs in case alone, so an exact comparison would lose the category here.
    products.reloadTable();
    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toInt(), 1);

    // Renamed elsewhere: nothing of that name, so no category is chosen and all rows show.
    shop().groceries->setName(QStringLiteral("Pantry"));
    products.reloadTable();
    QVERIFY(!tree->currentItem());
    QCOMPARE(products.model()->rowCount(), 2);

    // Two of that name: the remembered id decides.
    auto twin = std::make_unique<ProductCat>(3, QStringLiteral("Pantry"), &campaign);
    QVERIFY(shop().place(std::move(twin)));
    products.reloadTable();
    // MatchExactly has the value 0, so this search is as exact as the one in treeItemNamed, which
    // cannot be used here because it gives null for two hits.
    const QList<QTreeWidgetItem *> pantries = tree->findItems(QStringLiteral("Pantry"), Qt::MatchRecursive);
    QCOMPARE(pantries.size(), 2);
    // The second hit is chosen on purpose: a lookup that stops at the first match would come back
    // with the other Pantry.
    tree->setCurrentItem(pantries.at(1));
    const int chosenId = pantries.at(1)->data(0, Qt::UserRole).toInt();
    products.reloadTable();
    QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toInt(), chosenId);

    // The root is not chosen again.
    tree->setCurrentItem(tree->topLevelItem(0));
    products.reloadTable();
    QVERIFY(!tree->currentItem());
}

// The current customer stays current by its stored id when a reload moves its row, and the
// list stays scrolled where it was rather than jumping to that row.
void TestKELVORTable::reloadKeepsTheCurrentObjectAndTheScroll()
{
    Campaign &campaign = *shop().campaign;
    // Zero padding makes the text order equal the number order, from "Name 00" to "Name 59", and
    // sixty rows overflow a table 300 pixels high.
    for (int i = 0; i < 60; ++i)
        QVERIFY(campaign.addCustomer(QStringLiteral("Name %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("X"), 1));
    KELVORTable table(ObjectType::Customer, &campaign);
    table.resize(500, 300);
    QVERIFY(gui().show(table));
    table.view()->sortByColumn(1, Qt::AscendingOrder);
    Customer *kept = campaign.getCustomer(40);
    table.selectObject(kept->getInternalId());
    QScrollBar *scroll = table.view()->verticalScrollBar();
    // setValue clamps to the maximum, so with a shorter range the position 20 could not be reached
    // or compared later.
    QVERIFY(scroll->maximum() > 20);
    scroll->setValue(20);

    // This name sorts before the "Name" rows and before Jones and Smith, so the kept customer
    // moves to row 0.
    kept->setName(QStringLiteral("Aardvark"));
    // Removing another customer changes the number of rows as well, so neither the old row nor the
    // old position in the list leads to the kept one.
    QVERIFY(campaign.removeCustomer(campaign.getCustomer(50)->getId(), TypeID::ById));
    table.reloadTable();
    QCOMPARE(table.view()->currentIndex().row(), 0);
    QCOMPARE(table.model()->objectAt(table.view()->currentIndex().row()), kept);
    // Scrolling to the current row, now row 0, would have brought the bar to 0.
    QCOMPARE(scroll->value(), 20);
}

// Changes sorting, one width and one column's visibility in a first table, reads the settings, and
// lets a second table restore them.
void TestKELVORTable::storedLayoutRoundTrip()
{
    QVERIFY(shop().campaign->loginUser(shop().ursula, QStringLiteral("pw")));
    {
        // The inner scope destroys this table before the store is read, so whatever it saves up to
        // its end is there.
        KELVORTable orders(ObjectType::Order, shop().campaign.get());
        orders.view()->sortByColumn(6, Qt::DescendingOrder);
        orders.view()->setColumnWidth(1, 77);
        static_cast<KELVORTableHeader *>(orders.view()->horizontalHeader())->columnActions().at(3)->setChecked(false);
    }
    const QSettings settings;
    // The value 6 is the sorted column. The 6 inside the paths belongs to the orders table and
    // stands in all the keys read here, and the last part of a column key is the column number.
    QCOMPARE(settings.value(QStringLiteral("TableSorting/6/Current")).toInt(), 6);
    // Qt::DescendingOrder has the value 1.
    QCOMPARE(settings.value(QStringLiteral("TableSorting/6/Order")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("TableColumns/6/1")).toInt(), 77);
    // Qt reports width 0 for a hidden section, so the plain width would be no use for showing the
    // column again.
    QCOMPARE(settings.value(QStringLiteral("TableColumns/6/3")).toInt(), 100); // hidden: 100
    QCOMPARE(settings.value(QStringLiteral("TableColumnsVisible/6/3")).toBool(), true); // true = hidden
    QCOMPARE(settings.value(QStringLiteral("TableColumnsVisible/6/2")).toBool(), false);
    QVERIFY(settings.contains(QStringLiteral("CTableSizes/6/0")));
    QVERIFY(!settings.contains(QStringLiteral("CTableSizes/6/1"))); // no category pane

    KELVORTable again(ObjectType::Order, shop().campaign.get());
    QVERIFY(again.view()->isColumnHidden(3));
    // The menu has to follow the restored state, or its first click would act on the wrong
    // assumption.
    QVERIFY(!static_cast<KELVORTableHeader *>(again.view()->horizontalHeader())->columnActions().at(3)->isChecked());
    QCOMPARE(again.view()->columnWidth(1), 77);
    QCOMPARE(again.view()->horizontalHeader()->sortIndicatorSection(), 6);
    QCOMPARE(again.view()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(again.model()->objectAt(0), shop().secondOrder); // 2.50 before 2.00
}

// Checks what a table looks like with nothing stored, and that the width list of each type fits
// its model.
void TestKELVORTable::defaultLayout()
{
    {
        KELVORTable products(ObjectType::Product, shop().campaign.get());
        QVERIFY(products.categoryTree()->isHidden());
        QList<int> widths;
        for (int column = 0; column < products.model()->columnCount(); ++column) {
            widths << products.view()->columnWidth(column);
            // The widths below mean something only for shown columns, since a hidden one reports
            // 0.
            QVERIFY(!products.view()->isColumnHidden(column));
        }
        QCOMPARE(widths, (QList<int>{50, 50, 130, 130, 130, 85, 85}));
        QCOMPARE(products.view()->horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(products.view()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }
    // Every table type has one default width per column; beyond them a column gets 100.
    for (int type = 0; type <= 26; ++type) {
        const ObjectType objectType = intToObjectType(uint(type));
        // A column added to a model without a default width, or a width without a column, fails
        // here for its type.
        QCOMPARE(TableLayout::defaultWidths(objectType).size(),
                 CampaignModel(objectType, shop().campaign.get()).columnCount());
    }
    // Customers have columns 0 to 5, so 6 is the first one past the list.
    QCOMPARE(TableLayout::defaultWidth(ObjectType::Customer, 6), 100);
    {
        // The chooser is switched on to show that the setting alone does not give suppliers a
        // second pane, and so no second pane size is stored.
        QSettings().setValue(QStringLiteral("General/CatChooser"), true);
        KELVORTable suppliers(ObjectType::Supplier, shop().campaign.get());
    }
    QVERIFY(QSettings().contains(QStringLiteral("CTableSizes/10/0")));
    QVERIFY(!QSettings().contains(QStringLiteral("CTableSizes/10/1")));
}

void TestKELVORTable::orderStatusPainter()
{
    KELVORTable orders(ObjectType::Order, shop().campaign.get());
    // The cast gives null both for no delegate and for one of another class, so the check after it
    // covers both.
    auto *status = qobject_cast<Delegate *>(orders.view()->itemDelegateForColumn(5));
    QVERIFY(status);
    QCOMPARE(status->mode, 1234);
    // A null column delegate means that the view's ordinary one paints the column. The special
    // painter belongs to column 5 of orders, not to the neighbouring column or to column 5 of
    // customers.
    QVERIFY(!orders.view()->itemDelegateForColumn(4));
    KELVORTable customers(ObjectType::Customer, shop().campaign.get());
    QVERIFY(!customers.view()->itemDelegateForColumn(5));
}

void TestKELVORTable::screenshot()
{
    QSettings().setValue(QStringLiteral("General/CatChooser"), true);
    KELVORTable customers(ObjectType::Customer, shop().campaign.get());
    customers.resize(900, 300);
    // The bar starts hidden, so a single toggle opens it for the picture.
    customers.toggleFilterWidget();
    customers.selectObject(shop().alice->getInternalId());
    QVERIFY(KelvorTest::shoot(customers, QStringLiteral("foundation/customerstable")));
}

KELVOR_TEST(TestKELVORTable)

} // namespace KELVORTableTests
#include "tst_kelvortable.moc"
