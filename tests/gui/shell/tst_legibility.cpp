#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/legibility.h"
#include "support/testregistry.h"

#include <QFormLayout>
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
};

KELVOR_TEST(TestLegibility)

} // namespace LegibilityTests

#include "tst_legibility.moc"
