#include "support/gui/eventloop.h"
#include "support/testregistry.h"

#include "foundation/formscrollarea.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace FormScrollAreaTests {

namespace {

/** Where the form's rows stand in the area's viewport as it is scrolled now: the rows that
 *  cross its bottom edge or its top edge (the top only where the form is not scrolled to
 *  its end), one line each. */
QStringList cutRows(const FormScrollArea &p_area, const QList<QWidget *> &p_rows)
{
    QStringList cut;
    const QWidget *viewport = p_area.viewport();
    const bool atEnd = p_area.verticalScrollBar()->value() == p_area.verticalScrollBar()->maximum();
    for (const QWidget *row : p_rows) {
        const int top = row->mapTo(viewport, QPoint(0, 0)).y();
        const int bottom = top + row->height();
        if (top < viewport->height() && bottom > viewport->height())
            cut << QStringLiteral("%1 crosses the bottom (%2 to %3 of %4)")
                       .arg(row->objectName()).arg(top).arg(bottom).arg(viewport->height());
        if (!atEnd && top < 0 && bottom > 0)
            cut << QStringLiteral("%1 crosses the top (%2 to %3)").arg(row->objectName()).arg(top).arg(bottom);
    }
    return cut;
}

} // namespace

/** A New form's fields in their own scroll area, as an object page holds them. */
class TestFormScrollArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsItsRowsWhole_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("an area of two rows and a half") << 90;
        QTest::newRow("an area of four rows and a third") << 130;
        QTest::newRow("an area lower than a row") << 12;
        QTest::newRow("an area higher than the form") << 600;
    }

    /** A form of rows of several heights (fields, a list of taxes, a field at the end) in
     *  an area of that height: scrolled a step at a time down to its end and back, a page at
     *  a time, to every value the bar takes, and to each field in turn as Tab brings it
     *  into view, no row crosses the viewport's edges (where a row is lower than the area),
     *  the last row comes into view, and the field tabbed to shows whole. */
    void showsItsRowsWhole()
    {
        QFETCH(int, height);
        QWidget window;
        auto *area = new FormScrollArea;
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *form = new QWidget;
        auto *fields = new QFormLayout(form);
        QList<QWidget *> rows;
        for (int row = 0; row < 7; ++row) {
            QWidget *field = row == 3 ? static_cast<QWidget *>(new QListWidget) : new QLineEdit;
            if (row == 3)
                field->setFixedHeight(70);
            field->setObjectName(QStringLiteral("row %1").arg(row));
            fields->addRow(QStringLiteral("Field %1 :").arg(row), field);
            rows << field;
        }
        area->setWidget(form);
        (new QVBoxLayout(&window))->addWidget(area);
        window.resize(300, height + 2 * area->frameWidth() + 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        area->setFixedHeight(height);
        KelvorTest::settle();

        QScrollBar *bar = area->verticalScrollBar();
        QStringList faults;
        const auto look = [&](const QString &p_how) {
            KelvorTest::settle();
            if (area->viewport()->height() < rows.first()->height())
                return;
            for (const QString &cut : cutRows(*area, rows))
                faults << QStringLiteral("%1 (at %2 of %3): %4").arg(p_how).arg(bar->value()).arg(bar->maximum()).arg(cut);
        };
        look(QStringLiteral("as it opens"));
        for (int step = 0; step < 20 && bar->value() < bar->maximum(); ++step) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            look(QStringLiteral("a step down"));
        }
        if (height > rows.first()->height() && !area->viewport()->rect().contains(rows.last()->mapTo(area->viewport(), QPoint(0, 0))))
            faults << QStringLiteral("the last row never comes into view");
        for (int step = 0; step < 20 && bar->value() > 0; ++step) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            look(QStringLiteral("a step up"));
        }
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        look(QStringLiteral("a page down"));
        for (int value = 0; value <= bar->maximum(); value += 7) {
            bar->setValue(value);
            look(QStringLiteral("dragged"));
        }
        // The fields in turn, as Tab goes through them down and back up: the one with the
        // cursor shows whole.
        bar->setValue(0);
        QList<QWidget *> tabbed = rows;
        for (int i = rows.size() - 2; i >= 0; --i)
            tabbed << rows.at(i);
        for (QWidget *field : std::as_const(tabbed)) {
            field->setFocus();
            area->ensureWidgetVisible(field);
            look(QStringLiteral("tabbed to %1").arg(field->objectName()));
            const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
            if (field->height() <= area->viewport()->height() && !area->viewport()->rect().contains(shown))
                faults << QStringLiteral("tabbed to %1, it stands at %2 to %3 of 0 to %4")
                              .arg(field->objectName()).arg(shown.top()).arg(shown.bottom()).arg(area->viewport()->height() - 1);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

KELVOR_TEST(TestFormScrollArea)

} // namespace FormScrollAreaTests
#include "tst_formscrollarea.moc"
