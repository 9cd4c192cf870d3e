#include "entry/entrywidgets.h"

#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace EntryWidgetsTests {

namespace {

/** Rows of totals: each a label and the figure beside it. */
using Totals = QList<std::pair<QString, QString>>;

/** A box of two columns as the order and delivery dialogs make it: header fields on the
 *  left, and on the right the totals, each a label and its figure, in the form that gives
 *  way. */
struct TotalsBox
{
    explicit TotalsBox(const Totals &p_totals)
    {
        auto *columns = new QHBoxLayout(&box);
        auto *left = new QWidget;
        auto *right = new QWidget;
        columns->addWidget(left, 1);
        columns->addWidget(right);
        auto *header = new QFormLayout(left);
        header->addRow(QStringLiteral("Location :"), new QLineEdit);
        form = new QFormLayout(right);
        for (const auto &[label, figure] : p_totals) {
            auto *shown = new QLabel(figure);
            form->addRow(label, shown);
            figures << shown;
        }
        EntryWidgets::sideBySide(columns, form);
    }

    QWidget box;
    QFormLayout *form = nullptr;
    QList<QLabel *> figures;
};

} // namespace

class TestEntryWidgets : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    /** The totals' column narrowed pixel by pixel, from the box's widest wish to its least:
     *  each figure and each label is whole at every width, beside its label while there
     *  is the width for both and the gap between them, below it once there is not. */
    void figuresStayWholeAtEveryWidth_data()
    {
        QTest::addColumn<Totals>("totals");
        QTest::newRow("an amount beside the widest label")
            << Totals{{QStringLiteral("Costs Without Extras :"), QStringLiteral("$ 0.00")},
                      {QStringLiteral("Num. of items :"), QStringLiteral("0")}};
        QTest::newRow("an amount beside a short label below a wider one")
            << Totals{{QStringLiteral("Costs Without Extras :"), QStringLiteral("0")},
                      {QStringLiteral("Total Costs :"), QStringLiteral("$ 1,234,567.00")}};
        QTest::newRow("a count of one digit after wider labels")
            << Totals{{QStringLiteral("Rec. Price :"), QStringLiteral("$ 0.00")},
                      {QStringLiteral("Total Costs :"), QStringLiteral("$ 0.00")},
                      {QStringLiteral("Num. of items :"), QStringLiteral("0")}};
    }

    void figuresStayWholeAtEveryWidth()
    {
        QFETCH(Totals, totals);
        TotalsBox totalsBox(totals);
        QWidget &box = totalsBox.box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const int widest = box.sizeHint().width();
        const int least = box.minimumSizeHint().width();
        QVERIFY(least < widest);

        int beside = 0;
        int below = 0;
        for (int width = widest; width >= least; --width) {
            box.resize(width, box.sizeHint().height());
            QTRY_COMPARE(box.width(), width);
            box.layout()->activate();
            for (QLabel *figure : std::as_const(totalsBox.figures)) {
                const auto *label = qobject_cast<QLabel *>(totalsBox.form->labelForField(figure));
                QVERIFY(label);
                const QString where = QStringLiteral("at %1 pixels, \"%2\" \"%3\"").arg(width).arg(label->text(), figure->text());
                QVERIFY2(figure->width() >= figure->minimumSizeHint().width(),
                         qPrintable(QStringLiteral("%1: the figure has %2 of its %3 pixels")
                                        .arg(where).arg(figure->width()).arg(figure->minimumSizeHint().width())));
                QVERIFY2(label->width() >= label->minimumSizeHint().width(),
                         qPrintable(QStringLiteral("%1: the label has %2 of its %3 pixels")
                                        .arg(where).arg(label->width()).arg(label->minimumSizeHint().width())));
                if (figure->y() == label->y()) {
                    QVERIFY2(figure->x() >= label->geometry().right(), qPrintable(where + QStringLiteral(": over its label")));
                    ++beside;
                } else {
                    ++below;
                }
            }
        }
        // The narrowing went through both ways of standing.
        QVERIFY(beside > 0);
        QVERIFY(below > 0);
        QVERIFY(KelvorTest::shoot(box, QStringLiteral("entry/totals-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')))));
    }
};

KELVOR_TEST(TestEntryWidgets)

} // namespace EntryWidgetsTests
#include "tst_entrywidgets.moc"
