#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/legibility.h"
#include "support/testregistry.h"

#include "foundation/elidingcombobox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace LegibilityTests {

/** The check of the window tests on small windows made to show one fault each: what it
 *  names is what a person cannot read. */
class TestLegibility : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void aScrolledFormShowsAWholeLine_data()
    {
        QTest::addColumn<double>("lines");
        QTest::addColumn<double>("scrolled");
        QTest::addColumn<bool>("illegible");
        QTest::newRow("half a line") << 0.5 << 0.0 << true;
        QTest::newRow("half a line, scrolled to the middle") << 0.5 << 3.5 << true;
        QTest::newRow("a line and a half, scrolled by half a line") << 1.5 << 0.5 << false;
        QTest::newRow("four lines, scrolled to the middle") << 4.0 << 2.5 << false;
    }

    /** A form of eight lines (a label and its field each) in a scroll area as high as that
     *  many of its lines, scrolled down by that many: the check names the area where no
     *  line of the form shows whole, and only there. */
    void aScrolledFormShowsAWholeLine()
    {
        QFETCH(double, lines);
        QFETCH(double, scrolled);
        QFETCH(bool, illegible);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *area = new QScrollArea;
        area->setObjectName(QStringLiteral("area"));
        area->setWidgetResizable(true);
        auto *form = new QWidget;
        auto *rows = new QFormLayout(form);
        for (int row = 0; row < 8; ++row)
            rows->addRow(QStringLiteral("Line %1 :").arg(row), new QLineEdit(QStringLiteral("value %1").arg(row)));
        area->setWidget(form);
        layout->addWidget(area);
        layout->addStretch(1);
        window.resize(400, 300);
        QVERIFY(gui().show(window));
        const QWidget *first = rows->itemAt(0, QFormLayout::FieldRole)->widget();
        const int line = rows->itemAt(1, QFormLayout::FieldRole)->widget()->y() - first->y();
        QVERIFY(line > 0);
        area->setFixedHeight(int(lines * line) + 2 * area->frameWidth());
        KelvorTest::settle();
        area->verticalScrollBar()->setValue(first->y() + int(scrolled * line));
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        KelvorTest::settle();
        QStringList named;
        for (const QString &fault : KelvorTest::illegible(window)) {
            if (fault.contains(QLatin1String("no whole line")))
                named << fault;
        }
        QVERIFY2(named.isEmpty() != illegible, qPrintable(named.join(QLatin1Char('\n'))));
        if (illegible)
            QVERIFY2(named.first().contains(QLatin1String("area")), qPrintable(named.first()));
    }

    void aTextIsCutOnlyWhereNoColumnHasRoom_data()
    {
        QTest::addColumn<int>("slack");
        QTest::addColumn<bool>("illegible");
        QTest::newRow("the customers' column twice its names' width") << 80 << true;
        QTest::newRow("a pixel to give") << 1 << true;
        QTest::newRow("every other column at its title and names") << 0 << false;
    }

    /** A list of an item, its vendor cut by 30 pixels, and its customer with p_slack pixels
     *  beyond its title and names, in a window exactly as wide as its columns: the vendor
     *  is named cut where the customers' column could give it width, and only there. */
    void aTextIsCutOnlyWhereNoColumnHasRoom()
    {
        QFETCH(int, slack);
        QFETCH(bool, illegible);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *table = new QTableWidget(2, 3);
        table->setObjectName(QStringLiteral("table"));
        table->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Vendor"), QStringLiteral("Customer")});
        const QList<QStringList> rows{{QStringLiteral("Cookie"), QStringLiteral("Larsen, Emma-Louise"), QStringLiteral("Ann")},
                                      {QStringLiteral("Muffin"), QStringLiteral("Nguyen, Minh"), QStringLiteral("Bo")}};
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < 3; ++column)
                table->setItem(row, column, new QTableWidgetItem(rows.at(row).at(column)));
        }
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(false);
        layout->addWidget(table);
        QVERIFY(gui().show(window));
        const auto needed = [table](int p_column) {
            int widest = table->horizontalHeader()->sectionSizeHint(p_column);
            for (int row = 0; row < table->rowCount(); ++row)
                widest = std::max(widest, table->sizeHintForIndex(table->model()->index(row, p_column)).width() + 1);
            return widest;
        };
        table->setColumnWidth(0, needed(0));
        table->setColumnWidth(1, needed(1) - 30);
        table->setColumnWidth(2, needed(2) + slack);
        table->setFixedWidth(table->horizontalHeader()->length() + 2 * table->frameWidth());
        KelvorTest::settle();
        QStringList named;
        for (const QString &fault : KelvorTest::illegible(window)) {
            if (fault.contains(QLatin1String("Larsen")))
                named << fault;
        }
        QVERIFY2(named.isEmpty() != illegible, qPrintable(named.join(QLatin1Char('\n'))));
        if (illegible)
            QVERIFY2(named.first().contains(QLatin1String("column \"Customer\"")), qPrintable(named.first()));
    }

    void aChoiceIsCutOnlyWithDots_data()
    {
        QTest::addColumn<bool>("eliding");
        QTest::addColumn<bool>("illegible");
        QTest::newRow("a box that cuts the name off") << false << true;
        QTest::newRow("a box that shortens it with dots") << true << false;
    }

    /** A choice of a long name in a window as wide as the screen, its box narrower than the
     *  name: the box is named where it cuts the name off, not where it shortens it with
     *  "…" (the window has no width to give). */
    void aChoiceIsCutOnlyWithDots()
    {
        QFETCH(bool, eliding);
        QFETCH(bool, illegible);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *box = eliding ? new ElidingComboBox : new QComboBox;
        box->setObjectName(QStringLiteral("box"));
        box->addItem(QStringLiteral("Fall term 2025 of the Maple Grove Elementary School District"));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
        box->setFixedWidth(box->minimumSizeHint().width());
        layout->addWidget(box);
        layout->addStretch(1);
        window.resize(window.screen()->availableGeometry().width(), 100);
        QVERIFY(gui().show(window));
        QStringList named;
        for (const QString &fault : KelvorTest::illegible(window)) {
            if (fault.contains(QLatin1String("box")))
                named << fault;
        }
        QVERIFY2(named.isEmpty() != illegible, qPrintable(named.join(QLatin1Char('\n'))));
    }
};

KELVOR_TEST(TestLegibility)

} // namespace LegibilityTests

#include "tst_legibility.moc"
