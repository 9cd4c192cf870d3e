#include "support/gui/eventloop.h"
#include "support/testregistry.h"

#include "foundation/columnfit.h"
#include "foundation/nametablewidget.h"
#include "foundation/settingkeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace ColumnFitTests {

namespace {

/** A list of an id, a name and an amount, each column 60 pixels at first: the id of the
 *  last row, an amount and the name are wider than that. */
struct Listing
{
    QStandardItemModel model{0, 3};
    QTableView view;
    ColumnFit *fit = nullptr;

    explicit Listing(int p_width, const QList<ColumnKind> &p_kinds = {ColumnKind::Value, ColumnKind::Free, ColumnKind::Value})
    {
        model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Amount")});
        const QList<QStringList> rows{{QStringLiteral("100"), QStringLiteral("Chocolate chip cookie"), QStringLiteral("$ 1.25")},
                                      {QStringLiteral("MGPTA2026-4000000001"), QStringLiteral("Lemonade"),
                                       QStringLiteral("$ 123,456.75")}};
        for (const QStringList &row : rows) {
            QList<QStandardItem *> cells;
            for (const QString &text : row)
                cells << new QStandardItem(text);
            model.appendRow(cells);
        }
        view.setModel(&model);
        view.verticalHeader()->hide();
        for (int column = 0; column < 3; ++column)
            view.setColumnWidth(column, 60);
        fit = new ColumnFit(&view, p_kinds);
        view.resize(p_width, 200);
        view.show();
    }

    int width(int p_column) const { return view.columnWidth(p_column); }
    /** What the widest value of the column needs. */
    int needed(int p_column) const
    {
        int widest = view.horizontalHeader()->sectionSizeHint(p_column);
        for (int row = 0; row < model.rowCount(); ++row)
            widest = std::max(widest, view.sizeHintForIndex(model.index(row, p_column)).width());
        return widest;
    }
};

} // namespace

/** The columns of a list: widths given are first widths, values are read whole, the name
 *  takes the width left, and what the user drags is remembered as the first width. */
class TestColumnFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesWholeAndTheNameTakesTheRest_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("a wide list") << 700;
        QTest::newRow("a list narrower than its values") << 280;
    }

    void valuesWholeAndTheNameTakesTheRest()
    {
        QFETCH(int, width);
        Listing listing(width);
        QVERIFY(QTest::qWaitForWindowExposed(&listing.view));
        KelvorTest::settle();
        for (int column : {0, 2})
            QVERIFY2(listing.width(column) >= listing.needed(column), qPrintable(QString::number(column)));
        const int viewport = listing.view.viewport()->width();
        const int total = listing.width(0) + listing.width(1) + listing.width(2);
        if (total <= viewport)
            QCOMPARE(total, viewport); // no width left unused
        else
            QCOMPARE(listing.width(1), 60); // the name at its first width, no less
        // The first widths are still those given.
        QCOMPARE(listing.fit->firstWidths(), (QList<int>{60, 60, 60}));
    }

    void draggedWidthIsTheFirstWidth()
    {
        Listing listing(700);
        QVERIFY(QTest::qWaitForWindowExposed(&listing.view));
        KelvorTest::settle();
        // As the user's drag does.
        listing.view.horizontalHeader()->resizeSection(2, 200);
        KelvorTest::settle();
        QCOMPARE(listing.fit->firstWidths(), (QList<int>{60, 60, 200}));
        QCOMPARE(listing.width(2), 200);
        // Narrower than its values: the value column keeps them whole.
        listing.view.horizontalHeader()->resizeSection(0, 40);
        KelvorTest::settle();
        QCOMPARE(listing.fit->firstWidths().at(0), 40);
        QVERIFY(listing.width(0) >= listing.needed(0));
    }

    /** A first width larger than the values need (a width stored on a wider screen) is
     *  given back before a column leaves the view, and comes back with the width. */
    void valueColumnsGiveBackWhatTheyDoNotNeed()
    {
        Listing listing(900);
        QVERIFY(QTest::qWaitForWindowExposed(&listing.view));
        KelvorTest::settle();
        listing.view.horizontalHeader()->resizeSection(2, 400);
        KelvorTest::settle();
        const int frame = listing.view.width() - listing.view.viewport()->width();
        // Room for every value whole and the name at its first width, not for 400 pixels
        // of amounts.
        listing.view.resize(listing.needed(0) + 60 + listing.needed(2) + 20 + frame, 200);
        KelvorTest::settle();
        QVERIFY2(listing.view.horizontalHeader()->length() <= listing.view.viewport()->width(),
                 qPrintable(QStringLiteral("%1 pixels of columns in a %2 pixel list")
                                .arg(listing.view.horizontalHeader()->length()).arg(listing.view.viewport()->width())));
        for (int column : {0, 2})
            QVERIFY2(listing.width(column) >= listing.needed(column), qPrintable(QString::number(column)));
        QCOMPARE(listing.fit->firstWidths(), (QList<int>{60, 60, 400}));
        listing.view.resize(900, 200);
        KelvorTest::settle();
        QCOMPARE(listing.width(2), 400);
    }

    void aCutNameTakesWhatTheOthersLeaveUnused_data()
    {
        QTest::addColumn<ColumnKind>("kind");
        QTest::newRow("a category at a wide first width") << ColumnKind::Text;
        QTest::newRow("an amount at a wide first width") << ColumnKind::Value;
    }

    /** A column given more width than its texts or values need lends what it does not use
     *  to the name, rather than the name being cut; the least width for whole names counts
     *  that, and shows every column whole. */
    void aCutNameTakesWhatTheOthersLeaveUnused()
    {
        QFETCH(ColumnKind, kind);
        Listing listing(900, {ColumnKind::Value, ColumnKind::Free, kind});
        QVERIFY(QTest::qWaitForWindowExposed(&listing.view));
        KelvorTest::settle();
        listing.view.horizontalHeader()->resizeSection(2, 300);
        KelvorTest::settle();
        const int frame = listing.view.width() - listing.view.viewport()->width();
        const auto allWhole = [&listing] {
            for (int column : {0, 1, 2}) {
                if (listing.width(column) < listing.needed(column))
                    return false;
            }
            return listing.view.horizontalHeader()->length() <= listing.view.viewport()->width();
        };
        // The name would get its first width only, were the other's width not lent.
        listing.view.resize(listing.needed(0) + 60 + 300 + frame, 200);
        KelvorTest::settle();
        QVERIFY(allWhole());
        // The least width that shows the names whole (it counts a scroll bar, which two
        // rows do not show), and no less.
        const int bar = listing.view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &listing.view);
        const int least = listing.fit->leastWidthForWholeNames() - bar;
        QVERIFY(least < listing.fit->widthForWholeNames() - bar - 200);
        listing.view.resize(least, 200);
        KelvorTest::settle();
        QVERIFY2(allWhole(), qPrintable(QStringLiteral("at %1 pixels").arg(least)));
        // A pixel less is the name's: the others stand at what they need.
        const int name = listing.width(1);
        listing.view.resize(least - 1, 200);
        KelvorTest::settle();
        QCOMPARE(listing.width(1), name - 1);
        QCOMPARE(listing.fit->firstWidths(), (QList<int>{60, 60, 300}));
        listing.view.resize(900, 200);
        KelvorTest::settle();
        QCOMPARE(listing.width(2), 300);
    }

    /** The header keeps room for the sort arrow in every title; the arrow shows in the
     *  sorted column's only, and the others leave that room to the list. */
    void onlyTheSortedTitleHasRoomForTheArrow()
    {
        Listing listing(900);
        const QString title = QStringLiteral("Amount + Taxes");
        listing.model.setHorizontalHeaderItem(2, new QStandardItem(title));
        listing.view.setSortingEnabled(true);
        listing.view.sortByColumn(1, Qt::AscendingOrder);
        QVERIFY(QTest::qWaitForWindowExposed(&listing.view));
        KelvorTest::settle();
        const QHeaderView *header = listing.view.horizontalHeader();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int titleText = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
        const int frame = listing.view.width() - listing.view.viewport()->width();
        // Room for the id whole, the name at its first width and the amounts with their
        // title, not for an arrow beside it.
        int amounts = titleText;
        for (int row = 0; row < listing.model.rowCount(); ++row)
            amounts = std::max(amounts, listing.view.sizeHintForIndex(listing.model.index(row, 2)).width());
        listing.view.resize(listing.needed(0) + 60 + amounts + 10 + frame, 200);
        KelvorTest::settle();
        QVERIFY2(header->length() <= listing.view.viewport()->width(),
                 qPrintable(QStringLiteral("%1 pixels of columns in a %2 pixel list").arg(header->length()).arg(listing.view.viewport()->width())));
        QVERIFY(listing.width(2) >= titleText);
        // Sorted by the amounts, their title shows the arrow beside it.
        listing.view.resize(900, 200);
        listing.view.sortByColumn(2, Qt::AscendingOrder);
        KelvorTest::settle();
        QVERIFY(listing.width(2) >= header->sectionSizeHint(2));
    }

    void rowsThatComeWidenTheirColumn()
    {
        Listing listing(900);
        QVERIFY(QTest::qWaitForWindowExposed(&listing.view));
        KelvorTest::settle();
        listing.model.appendRow({new QStandardItem(QStringLiteral("MGPTA2026-4000000001-EXTRA-LONG-CODE")),
                                 new QStandardItem(QStringLiteral("Tea")), new QStandardItem(QStringLiteral("$ 2.00"))});
        KelvorTest::settle();
        QVERIFY(listing.width(0) >= listing.needed(0));
    }

    /** A window of a list of names opens at its form: as wide as its longest name needs
     *  where the screen holds that, and as wide as the screen where it does not, the names
     *  then giving way down to their floor (never past the screen's edge). */
    void aListOfNamesOpensWideEnoughForThem_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a name of a third of the screen") << 0.33 << true;
        QTest::newRow("a name of two thirds of the screen") << 0.67 << true;
        QTest::newRow("a name wider than the screen") << 1.3 << false;
    }

    void aListOfNamesOpensWideEnoughForThem()
    {
        QFETCH(double, share);
        QFETCH(bool, whole);
        QWidget window;
        auto *table = new NameTableWidget(0, 2);
        (new QVBoxLayout(&window))->addWidget(table);
        table->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name")});
        const QRect room = window.screen()->availableGeometry();
        QString name = QStringLiteral("Muffins");
        while (table->fontMetrics().horizontalAdvance(name) < int(room.width() * share))
            name += QStringLiteral(" of the Maple Grove");
        for (const QString &shown : {QStringLiteral("Tea"), name}) {
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("MGPTA2026-%1").arg(100 + row)));
            table->setItem(row, 1, new QTableWidgetItem(shown));
        }
        ColumnFit::withFreeColumn(table, 1)->askWidthForAllColumns();
        WindowGeometry::fitToForm(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KelvorTest::settle();

        const int most = room.width() - WindowGeometry::FrameRoom.width();
        QVERIFY2(window.width() <= most, qPrintable(QStringLiteral("%1 wide, the screen holds %2").arg(window.width()).arg(most)));
        const int needed = table->sizeHintForIndex(table->model()->index(1, 1)).width();
        const QString shown = QStringLiteral("the name has %1 of its %2 pixels, the window is %3 wide")
                                  .arg(table->columnWidth(1)).arg(needed).arg(window.width());
        if (whole) {
            QVERIFY2(table->columnWidth(1) >= needed, qPrintable(shown));
        } else {
            QVERIFY2(table->columnWidth(1) < needed && window.width() == most, qPrintable(shown));
        }
        QVERIFY(table->columnWidth(0) >= table->sizeHintForIndex(table->model()->index(1, 0)).width());
    }

    void figuresScrollWhereTheScreenHoldsThemNot_data()
    {
        QTest::addColumn<int>("figures");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("both lists within the screen") << 2 << false;
        QTest::newRow("wider than the screen") << 8 << true;
    }

    /** Two lists side by side, each with a code, a name and figures; the second's figures
     *  may scroll across. Wider than the screen, the window stays within it: the second
     *  list's code and name stay in view and its figures scroll, the first shows every
     *  column whole. Within the screen nothing scrolls. */
    void figuresScrollWhereTheScreenHoldsThemNot()
    {
        QFETCH(int, figures);
        QFETCH(bool, scrolls);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        QList<QTableWidget *> lists;
        for (int list = 0; list < 2; ++list) {
            auto *table = new QTableWidget(2, 2 + figures);
            QStringList titles{QStringLiteral("Code"), QStringLiteral("Name")};
            for (int figure = 0; figure < figures; ++figure)
                titles << QStringLiteral("Total %1").arg(figure + 1);
            table->setHorizontalHeaderLabels(titles);
            for (int row = 0; row < 2; ++row) {
                table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("MGPTA2026-%1").arg(4000000001 + row)));
                table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Chocolate chip cookie")));
                for (int figure = 0; figure < figures; ++figure)
                    table->setItem(row, 2 + figure, new QTableWidgetItem(QStringLiteral("$ 1,234,567.%1").arg(10 + figure)));
            }
            table->verticalHeader()->hide();
            // High enough for its rows: no scroll bar beside them.
            table->setMinimumHeight(200);
            ColumnFit *fit = ColumnFit::withFreeColumn(table, 1);
            fit->askWidthForAllColumns();
            if (list == 1)
                fit->mayScrollAcross();
            layout->addWidget(table);
            lists << table;
        }
        const QRect room = window.screen()->availableGeometry();
        const int most = room.width() - WindowGeometry::FrameRoom.width();
        const int asked = ColumnFit::of(lists.at(0))->widthForAllColumns() + ColumnFit::of(lists.at(1))->widthForAllColumns();
        QVERIFY2((asked > most) == scrolls, qPrintable(QStringLiteral("the lists ask %1 of %2 pixels").arg(asked).arg(most)));
        WindowGeometry::fitToForm(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KelvorTest::settle();

        QVERIFY2(window.frameGeometry().width() <= room.width(),
                 qPrintable(QStringLiteral("%1 wide on a screen of %2").arg(window.frameGeometry().width()).arg(room.width())));
        // In view, and a value whole: the name gives way, as in any list short of width.
        const auto inView = [](const QTableWidget &p_list, int p_column) {
            const int left = p_list.horizontalHeader()->sectionViewportPosition(p_column);
            return left >= 0 && left + p_list.columnWidth(p_column) <= p_list.viewport()->width()
                   && (p_column == 1 || p_list.columnWidth(p_column) >= p_list.sizeHintForIndex(p_list.model()->index(0, p_column)).width());
        };
        for (int column = 0; column < lists.at(0)->columnCount(); ++column)
            QVERIFY2(inView(*lists.at(0), column), qPrintable(QStringLiteral("the first list's column %1").arg(column)));
        for (int column = 0; column < 2; ++column)
            QVERIFY2(inView(*lists.at(1), column), qPrintable(QStringLiteral("the second list's column %1").arg(column)));
        QCOMPARE(lists.at(1)->horizontalScrollBar()->maximum() > 0, scrolls);
    }
};

KELVOR_TEST(TestColumnFit)

} // namespace ColumnFitTests
#include "tst_columnfit.moc"
