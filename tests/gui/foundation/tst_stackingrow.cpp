#include "support/gui/eventloop.h"
#include "support/testregistry.h"

#include "foundation/stackingrow.h"

#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace StackingRowTests {

class TestStackingRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standsAsTheWidthItIsShownAtHoldsIt_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("direction");
        QTest::newRow("shown wide enough for both parts") << true << 600 << int(QBoxLayout::LeftToRight);
        QTest::newRow("shown narrower than both parts") << true << 250 << int(QBoxLayout::TopToBottom);
        QTest::newRow("not shown, its window drawn while it is narrow") << false << 250 << int(QBoxLayout::LeftToRight);
    }

    /** Two parts of 150 pixels stand side by side where the row is shown wide enough for
     *  both, below each other where it is shown narrower. A page not shown yet, drawn with
     *  its window at the size it was made at, keeps its stance: the window's least height
     *  counts no stance of a width the page is never shown at. */
    void standsAsTheWidthItIsShownAtHoldsIt()
    {
        QFETCH(bool, shown);
        QFETCH(int, width);
        QFETCH(int, direction);
        QWidget window;
        auto *stack = new QStackedWidget;
        stack->addWidget(new QLabel(QStringLiteral("First page")));
        auto *page = new QWidget;
        auto *row = new StackingRow;
        for (const QString &text : {QStringLiteral("Title"), QStringLiteral("Figure")}) {
            auto *part = new QLabel(text);
            part->setMinimumWidth(150);
            row->addWidget(part);
        }
        (new QVBoxLayout(page))->addLayout(row);
        stack->addWidget(page);
        (new QVBoxLayout(&window))->addWidget(stack);
        window.resize(600, 300);
        if (shown)
            stack->setCurrentWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KelvorTest::settle();
        const int leastHeight = page->minimumSizeHint().height();

        if (shown) {
            window.resize(width, 300);
            QTRY_COMPARE(int(row->direction()), direction);
            return;
        }
        page->resize(width, 300);
        QVERIFY(!window.grab().isNull());
        KelvorTest::settle();
        QCOMPARE(int(row->direction()), direction);
        page->layout()->invalidate();
        QCOMPARE(page->minimumSizeHint().height(), leastHeight);
    }

    /** A row laid out before its window is shown, too narrow for its parts side by side,
     *  stands them below each other once shown, without its width changing, and what stands
     *  below it moves down: a name below its find button never covers the row under it.
     *  Stacked, the parts keep the room asked for between them; side by side again, the
     *  room of the style. */
    void takesItsStanceOnceShownAndKeepsItsSpacing()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *holder = new QWidget;
        auto *row = new StackingRow;
        row->setContentsMargins(0, 0, 0, 0);
        row->setStackedSpacing(0);
        holder->setLayout(row);
        QList<QLabel *> parts;
        for (const QString &text : {QStringLiteral("Button"), QStringLiteral("Name")}) {
            parts << new QLabel(text);
            parts.last()->setMinimumWidth(150);
            row->addWidget(parts.last());
        }
        auto *below = new QLabel(QStringLiteral("The row below"));
        column->addWidget(holder);
        column->addWidget(below);
        column->addStretch(1);
        window.resize(250, 300);
        column->activate();
        const int sideBySideGap = row->spacing();
        QCOMPARE(int(row->direction()), int(QBoxLayout::LeftToRight));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KelvorTest::settle();
        QCOMPARE(window.width(), 250);
        QCOMPARE(int(row->direction()), int(QBoxLayout::TopToBottom));
        QCOMPARE(parts[1]->y(), parts[0]->geometry().bottom() + 1);
        QVERIFY2(below->y() > holder->geometry().bottom(), "the row below is covered");
        QVERIFY(holder->height() >= parts[0]->height() + parts[1]->height());

        window.resize(600, 300);
        QTRY_COMPARE(int(row->direction()), int(QBoxLayout::LeftToRight));
        QCOMPARE(parts[1]->x(), parts[0]->geometry().right() + 1 + sideBySideGap);
    }
};

KELVOR_TEST(TestStackingRow)

} // namespace StackingRowTests
#include "tst_stackingrow.moc"
