#include "support/gui/eventloop.h"
#include "support/testregistry.h"

#include "foundation/elidedlabel.h"
#include "foundation/wrapfit.h"

#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace WrapFitTests {

namespace {

const QString LongNote = QStringLiteral("A server that does not listen on port 21: write its port after the host name and a "
                                        "colon, as in ftp.example.org:2121.");
const QString ShortNote = QStringLiteral("Port 21 unless given.");

/** The height the label's lines need at its width now, as a label of the same text and
 *  font with no least height of its own measures it. */
int linesHeight(const QLabel &p_label)
{
    QLabel measure(p_label.text());
    measure.setFont(p_label.font());
    measure.setWordWrap(true);
    return measure.heightForWidth(p_label.width());
}

} // namespace

class TestWrapFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heightFollowsTheWidthAndTextShown_data()
    {
        QTest::addColumn<int>("firstWidth");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<int>("thenWidth");
        QTest::addColumn<QString>("thenText");
        QTest::newRow("made wider than it was first measured") << 220 << LongNote << 600 << LongNote;
        QTest::newRow("made narrower") << 600 << LongNote << 220 << LongNote;
        QTest::newRow("given a shorter text") << 300 << LongNote << 300 << ShortNote;
        QTest::newRow("given a longer text") << 300 << ShortNote << 300 << LongNote;
    }

    /** The label keeps the height of its lines at the width and text it has now, never the
     *  greater height of a narrower width or a longer text it had before. */
    void heightFollowsTheWidthAndTextShown()
    {
        QFETCH(int, firstWidth);
        QFETCH(QString, firstText);
        QFETCH(int, thenWidth);
        QFETCH(QString, thenText);
        QWidget window;
        auto *label = new QLabel(firstText);
        new WrapFit(label);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        layout->addStretch();
        window.resize(firstWidth, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(label->minimumHeight(), linesHeight(*label));
        const int firstHeight = label->minimumHeight();

        window.resize(thenWidth, 500);
        label->setText(thenText);
        QTRY_COMPARE(label->width(), thenWidth - layout->contentsMargins().left() - layout->contentsMargins().right());
        QTRY_COMPARE(label->minimumHeight(), linesHeight(*label));
        QVERIFY2(label->minimumHeight() != firstHeight, "the case changes nothing to measure");
    }

    /** A page not shown has no width of its own yet: drawing its window (which lays out every
     *  page where it stands, at whatever size it was made) gives its label no height, so
     *  the window reserves none for it; shown, the label has the height of its lines. */
    void aLabelOnAPageNotShownTakesNoHeight()
    {
        QWidget window;
        auto *stack = new QStackedWidget;
        stack->addWidget(new QLabel(ShortNote));
        auto *page = new QWidget;
        auto *label = new QLabel(LongNote);
        new WrapFit(label);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(label);
        pageLayout->addStretch();
        stack->addWidget(page);
        (new QVBoxLayout(&window))->addWidget(stack);
        window.resize(600, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KelvorTest::settle();
        const QSize least = window.minimumSizeHint();

        QVERIFY(!window.grab().isNull());
        KelvorTest::settle();
        QCOMPARE(label->minimumHeight(), 0);
        QCOMPARE(window.minimumSizeHint(), least);

        stack->setCurrentWidget(page);
        QTRY_VERIFY(label->isVisible() && label->width() > 300);
        QTRY_COMPARE(label->minimumHeight(), linesHeight(*label));
    }

    void aLabelThatShortensItselfStaysOneLine_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("leastLetters");
        QTest::newRow("a person's name and code, keeping eight letters") << true << 8;
        QTest::newRow("a title with a name, keeping none") << true << 0;
        QTest::newRow("a text shortened from its end") << false << 0;
    }

    /** In a window wider than its screen, the long lines wrap; a label that shortens
     *  itself with "…" gives its width back as one line instead. Wrapped, it had painted
     *  its whole text over three lines, taller than its place and past its edge as it
     *  measures itself, and taken a row from the list below it. */
    void aLabelThatShortensItselfStaysOneLine()
    {
        QFETCH(bool, named);
        QFETCH(int, leastLetters);
        const QString name = QStringLiteral("Nguyen of the Maple Grove Elementary School District, Linh");
        const QString text = name + QStringLiteral(" (MGPTA2026-100)");
        QWidget window;
        auto *elided = new ElidedLabel;
        if (named)
            elided->setText(text, name);
        else
            elided->setText(text);
        elided->setLeastNameLetters(leastLetters);
        auto *plain = new QLabel(LongNote);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(elided);
        layout->addWidget(plain);
        layout->addStretch();

        WrapFit::wrapLongLines(&window);
        QVERIFY2(plain->wordWrap(), "the case wraps no long line");
        QVERIFY(!elided->wordWrap());

        window.resize(elided->fontMetrics().averageCharWidth() * 30, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KelvorTest::settle();
        QVERIFY(elided->isElided());
        QCOMPARE(elided->height(), elided->sizeHint().height());
        const int shown = elided->fontMetrics().horizontalAdvance(elided->shownText());
        QVERIFY2(shown <= elided->contentsRect().width(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(elided->shownText()).arg(shown).arg(elided->contentsRect().width())));
    }
};

KELVOR_TEST(TestWrapFit)

} // namespace WrapFitTests
#include "tst_wrapfit.moc"
