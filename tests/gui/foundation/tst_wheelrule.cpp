#include "support/gui/eventloop.h"
#include "support/gui/wheelturn.h"
#include "support/testregistry.h"

#include "foundation/wheelrule.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace WheelRuleTests {

namespace {

/** A box of that kind, showing a value in the middle of its range. */
QWidget *makeBox(const QString &p_kind)
{
    if (p_kind.contains(QLatin1String("choice"))) {
        auto *choice = new QComboBox;
        choice->addItems({QStringLiteral("Active"), QStringLiteral("Inactive"), QStringLiteral("Female"),
                          QStringLiteral("Male"), QStringLiteral("Unknown")});
        choice->setCurrentIndex(2);
        choice->setEditable(p_kind.contains(QLatin1String("editable")));
        return choice;
    }
    if (p_kind.contains(QLatin1String("decimals"))) {
        auto *spin = new QDoubleSpinBox;
        spin->setRange(0, 10);
        spin->setValue(5.5);
        return spin;
    }
    if (p_kind.contains(QLatin1String("date")))
        return new QDateEdit(QDate(2026, 6, 15));
    auto *spin = new QSpinBox;
    spin->setRange(0, 10);
    spin->setValue(5);
    return spin;
}

} // namespace

/** The wheel's rule, on a form in a scroll area lower than the form, as a page holds its
 *  New form: a box without the focus keeps its value under the wheel, which scrolls the
 *  form; a box with the focus turns under the wheel, and the form stays. */
class TestWheelRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WheelRule::install(); }

    void theWheelTurnsOnlyTheBoxWithTheFocus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        for (const char *kind : {"a choice box", "an editable choice box", "a spin box", "a spin box of decimals",
                                 "a date box"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 without the focus").arg(QLatin1String(kind)))) << QString::fromLatin1(kind) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 with the focus").arg(QLatin1String(kind)))) << QString::fromLatin1(kind) << true;
        }
    }

    void theWheelTurnsOnlyTheBoxWithTheFocus()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        WheelRule::install();
        QWidget window;
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        auto *form = new QWidget;
        auto *rows = new QFormLayout(form);
        auto *first = new QLineEdit;
        rows->addRow(QStringLiteral("Name :"), first);
        for (int row = 0; row < 3; ++row)
            rows->addRow(QStringLiteral("Field %1 :").arg(row), new QLineEdit);
        QWidget *box = makeBox(kind);
        rows->addRow(QStringLiteral("Box :"), box);
        for (int row = 3; row < 12; ++row)
            rows->addRow(QStringLiteral("Field %1 :").arg(row), new QLineEdit);
        area->setWidget(form);
        (new QVBoxLayout(&window))->addWidget(area);
        window.resize(320, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focused ? box : static_cast<QWidget *>(first))->setFocus();
        area->ensureWidgetVisible(box);
        KelvorTest::settle();
        QScrollBar *bar = area->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QVERIFY(bar->value() < bar->maximum());
        QCOMPARE(box->hasFocus(), focused);
        QCOMPARE(WheelRule::wheelChanges(box), focused);
        const QString before = KelvorTest::wheelValue(*box);
        const int scrolled = bar->value();

        QVERIFY(KelvorTest::turnWheel(*box, 1));
        if (focused) {
            QVERIFY2(KelvorTest::wheelValue(*box) != before, qPrintable(before));
            QCOMPARE(bar->value(), scrolled);
        } else {
            QCOMPARE(KelvorTest::wheelValue(*box), before);
            QVERIFY2(bar->value() > scrolled, qPrintable(QStringLiteral("%1 of %2").arg(bar->value()).arg(bar->maximum())));
            // Nor did the turn give the box the focus, for the next turn to change it.
            QVERIFY(first->hasFocus());
        }
    }

    /** The rule is one: installed again, a turn is passed by once, never lost. */
    void installedOnce()
    {
        WheelRule::install();
        WheelRule::install();
        QCOMPARE(qApp->findChildren<WheelRule *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }
};

KELVOR_TEST(TestWheelRule)

} // namespace WheelRuleTests
#include "tst_wheelrule.moc"
