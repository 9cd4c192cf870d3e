/*
 * Drives KELVORCalculator as a user would, through its buttons, its keyboard and the value it is
 * opened with, and checks the display, the result text and the signals it sends. The table-driven
 * tests feed key sequences through press() to a new calculator and compare things that can differ:
 * what is displayed, how often a result was announced and what the result text holds. Further
 * tests cover number formatting, reading amounts in a given locale, key handling in a shown
 * window, and the size and placing of the buttons.
 */
#include "support/amounttexts.h"
#include "support/localeguard.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "campaign/amount.h"

#include "foundation/kelvorcalculator.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace CalculatorTests {

namespace {

/** Presses the calculator's buttons for a sequence: digits, ".", "+", "-", "X", "/", "=",
 *  "%", "±" (+/-), "C", "A" (AC); blanks are skipped. */
void press(KELVORCalculator &p_calculator, const QString &p_sequence)
{
    for (const QChar key : p_sequence) {
        if (key == QLatin1Char(' '))
            continue;
        // AC and +/- are longer than the one character a key has in the sequence, so they are
        // translated; other characters are labels already.
        QString label = key == QLatin1Char('A') ? QStringLiteral("AC")
                        : key == QChar(0xB1)    ? QStringLiteral("+/-")
                                                : QString(key);
        QPushButton *found = nullptr;
        for (QPushButton *button : p_calculator.findChildren<QPushButton *>()) {
            if (button->text() == label)
                found = button;
        }
        // A failed QVERIFY2 returns from press() alone: the rest of the sequence is dropped, the
        // failure is recorded and the calling test runs on.
        QVERIFY2(found, qPrintable(label));
        found->click();
    }
}

} // namespace

class TestCalculator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequences_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("announced");
        QTest::addColumn<QString>("result");

        QTest::newRow("× before +") << "2+3X4=" << "14" << 1 << "14";
        QTest::newRow("× then +") << "2X3+4=" << "10" << 1 << "10";
        // 3 X 4 = 12, then 12 X 5 = 60, and only then the waiting 2 is added: 62.
        QTest::newRow("+ waits behind two ×") << "2+3X4X5=" << "62" << 1 << "62";
        // The second X finishes 3 X 4 but leaves 2+ waiting, so 12 is shown and not 14; without =
        // nothing is announced.
        QTest::newRow("the waiting + shows the product") << "2+3X4X" << "12" << 0 << "12";
        QTest::newRow("− waits behind /") << "9-8/2=" << "5" << 1 << "5";
        QTest::newRow("subtractions run left to right") << "10-4-3=" << "3" << 1 << "3";
        QTest::newRow("a half") << "7/2=" << "3.5" << 1 << "3.5";
        QTest::newRow("six decimals") << "1/3=" << "0.333333" << 1 << "0.333333";
        QTest::newRow("shown after +") << "2+" << "2" << 0 << "2";
        QTest::newRow("a second operator replaces the first") << "5+X3=" << "15" << 1 << "15";
        QTest::newRow("= again announces again") << "8==" << "8" << 2 << "8";
        QTest::newRow("an operator continues from a result") << "8=X2=" << "16" << 2 << "16";
        // After + the percentage is taken of the left operand: 10 % of 200 is 20, and 200 + 20 =
        // 220. After X, in the next row, it is a plain factor: 200 X 0.1 = 20.
        QTest::newRow("percent of the left operand") << "200+10%=" << "220" << 1 << "220";
        QTest::newRow("percent as a factor") << "200X10%=" << "20" << 1 << "20";
        QTest::newRow("percent without operation does nothing") << "50%" << "50" << 0 << "";
        // Error touches the display but not the result text, which still holds the left operand 5.
        QTest::newRow("division by zero shows Error and announces nothing") << "5/0=" << "Error" << 0 << "5";
        QTest::newRow("after Error a digit starts anew") << "5/0=1" << "1" << 0 << "5";
        QTest::newRow("after Error = announces the next result") << "5/0=1+2=" << "3" << 1 << "3";
        // The result text is 2, the left operand of the division that failed, not the 8 waiting in
        // front of it.
        QTest::newRow("Error behind a waiting −") << "8-2/0=" << "Error" << 0 << "2";
        // The operator after Error goes on from the left operand: 8 + 1 = 9.
        QTest::newRow("Error then an operator") << "8/0+1=" << "9" << 1 << "9";
        QTest::newRow("C on one character shows 0") << "7C" << "0" << 0 << "";
        QTest::newRow("C removes the last character") << "123C" << "12" << 0 << "";
        QTest::newRow("AC forgets the pending operation") << "5+3A2=" << "2" << 1 << "2";
        QTest::newRow("AC forgets a waiting +") << "2+3XA4=" << "4" << 1 << "4";
        // The sign changes the display alone; the announced result stays 6.
        QTest::newRow("± negates the result") << "6=±" << "-6" << 1 << "6";
        QTest::newRow("± on 0 gives -0") << "0±" << "-0" << 0 << "";
        QTest::newRow("± twice") << "4±±" << "4" << 0 << "";
        QTest::newRow("± on nothing does nothing") << "±" << "0" << 0 << "";
        QTest::newRow("decimal point on nothing") << "." << "0." << 0 << "";
        QTest::newRow("one decimal point") << "1..5" << "1.5" << 0 << "";
        QTest::newRow("17 digits keep 16") << "12345678901234567" << "1234567890123456" << 0 << "";
        // In binary doubles the sum is slightly above 0.3; rounding to six decimals removes the
        // rest.
        QTest::newRow("decimals in a sum") << "0.1+0.2=" << "0.3" << 1 << "0.3";
        QTest::newRow("negative result") << "3-5=" << "-2" << 1 << "-2";
    }
    void sequences()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(int, announced);
        QFETCH(QString, result);
        KELVORCalculator calculator;
        // The spy has to exist before the keys are pressed, or announcements would be missed.
        QSignalSpy results(&calculator, &KELVORCalculator::signalResultAvailable);
        press(calculator, keys);
        QCOMPARE(calculator.displayText(), display);
        QCOMPARE(int(results.size()), announced);
        QCOMPARE(calculator.resultText(), result);
    }

    void formatValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 2.5 << "2.5";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("third") << 1.0 / 3 << "0.333333";
        // Below half of the sixth decimal, 0.0000005, the value rounds to 0; in the next row the
        // sign survives the rounding.
        QTest::newRow("tiny") << 0.0000004 << "0";
        QTest::newRow("tiny negative") << -0.0000004 << "-0";
        QTest::newRow("ten") << 10.0 << "10";
    }
    void formatValue()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(KELVORCalculator::formatValue(value), text);
    }

    void openingWithAValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("key"); // 0: none
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("result");
        QTest::newRow("shown without zeros") << "12.50" << 0 << "" << "12.5" << "";
        // The opening value counts as finished, so the first digit replaces it and gives 3, not
        // 12.53.
        QTest::newRow("a digit replaces the value") << "12.50" << 0 << "3" << "3" << "";
        QTest::newRow("an operator takes the value") << "12.50" << int(Qt::Key_Plus) << "5=" << "17.5" << "17.5";
        QTest::newRow("negative value") << "-4.00" << 0 << "" << "-4" << "";
        QTest::newRow("bracketed value is negative") << "(4.00)" << 0 << "" << "-4" << "";
        QTest::newRow("empty is 0") << "" << 0 << "" << "0" << "";
        QTest::newRow("opened with ×") << "3" << int(Qt::Key_Asterisk) << "4=" << "12" << "12";
    }
    void openingWithAValue()
    {
        QFETCH(QString, value);
        QFETCH(int, key);
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(QString, result);
        KELVORCalculator calculator;
        // Qt's codes for + and * equal their character codes, so the key's text can be made from
        // the code itself.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key ? QString(QChar(key)) : QString());
        calculator.openWithValue(value, key ? &event : nullptr);
        press(calculator, keys);
        QCOMPARE(calculator.displayText(), display);
        QCOMPARE(calculator.resultText(), result);
    }

    // The calculator starts from a text as amounts are read, and its result reads back as
    // the same amount; a text that does not read starts it from 0.
    void startsFromTheAmountRead_data() { KelvorTest::amountTexts(); }
    void startsFromTheAmountRead()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(qint64, count);
        // Set before the calculator is built and before QLocale() is read for the expected text.
        const KelvorTest::LocaleGuard guard{QLocale(locale)};
        KELVORCalculator calculator;
        QSignalSpy results(&calculator, &KELVORCalculator::signalResultAvailable);
        calculator.openWithValue(typed, nullptr);
        // count is in ten-thousandths: 125000 is 12.5. formatValue() writes a point, which the
        // expected text swaps for the locale's own sign.
        const QString shown = KELVORCalculator::formatValue(double(count) / 10000)
                                  .replace(QLatin1Char('.'), QLocale().decimalPoint());
        QCOMPARE(calculator.displayText(), shown);
        QKeyEvent equals(QEvent::KeyPress, Qt::Key_Equal, Qt::NoModifier, QStringLiteral("="));
        calculator.openWithValue(typed, &equals);
        // One announcement over both openings: the first, without a key, sends none, and =
        // announces the opening value itself.
        QCOMPARE(results.size(), 1);
        QCOMPARE(KELVOR::Amount(calculator.resultText()).count(), count);
    }

    void keyboard()
    {
        KELVORCalculator calculator;
        QSignalSpy results(&calculator, &KELVORCalculator::signalResultAvailable);
        QSignalSpy close(&calculator, &KELVORCalculator::signalPleaseClose);
        // Hidden: keys go on untouched.
        QTest::keyClick(&calculator, Qt::Key_7);
        QCOMPARE(calculator.displayText(), QStringLiteral("0"));

        calculator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calculator));
        calculator.openWithValue(QStringLiteral("12.00"), nullptr);
        // The first 1 replaces the opening 12. Backspace then takes the 2 away and the keypad 3
        // takes its place, so Return computes 11 X 3 = 33.
        QTest::keyClicks(&calculator, "11*2");
        QTest::keyClick(&calculator, Qt::Key_Backspace);
        QTest::keyClick(&calculator, Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(calculator.displayText(), QStringLiteral("3"));
        QTest::keyClick(&calculator, Qt::Key_Return);
        QCOMPARE(calculator.displayText(), QStringLiteral("33"));
        // After / the percentage becomes a factor: 4 % is 0.04, and 33 / 0.04 = 825.
        QTest::keyClicks(&calculator, "/4%");
        QCOMPARE(calculator.displayText(), QStringLiteral("0.04"));
        QTest::keyClick(&calculator, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(calculator.displayText(), QStringLiteral("825"));
        // The comma works as a decimal point: 825 - 0.5 = 824.5.
        QTest::keyClicks(&calculator, "-,5=");
        QCOMPARE(calculator.displayText(), QStringLiteral("824.5"));
        QTest::keyClicks(&calculator, "9+");
        // Delete acts like AC: the pending 9+ is forgotten, so 2= gives 2 and not 11.
        QTest::keyClick(&calculator, Qt::Key_Delete);
        QTest::keyClicks(&calculator, "2=");
        QCOMPARE(calculator.displayText(), QStringLiteral("2"));
        // One announcement for each finished calculation: 33, 825, 824.5 and 2.
        QCOMPARE(results.size(), 4);
        QTest::keyClick(&calculator, Qt::Key_Escape);
        QCOMPARE(close.size(), 1);
    }

    void layout()
    {
        KELVORCalculator calculator;
        // At least 270 x 220, and as large as its grid of keys needs.
        QVERIFY(calculator.width() >= 270 && calculator.height() >= 220);
        QCOMPARE(calculator.minimumSize(), calculator.maximumSize());
        QCOMPARE(calculator.findChildren<QPushButton *>().size(), 20);
        calculator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calculator));
        for (QPushButton *button : calculator.findChildren<QPushButton *>()) {
            // 0 is two cells wide and +, = and C are two cells high, so the 20 buttons cover 16 +
            // 4 X 2 = 24 cells of 40 x 40.
            const QSize expected = button->text() == "0" ? QSize(80, 40)
                                   : QStringList{"+", "=", "C"}.contains(button->text()) ? QSize(40, 80)
                                                                                          : QSize(40, 40);
            QCOMPARE(button->size(), expected);
            // No key is cut by the window's edge.
            QVERIFY(calculator.rect().contains(QRect(button->mapTo(&calculator, QPoint()), button->size())));
            QVERIFY(button->font().bold());
            QVERIFY(calculator.rect().contains(button->geometry()));
        }
    }

    void screenshot()
    {
        KELVORCalculator calculator;
        // Shown first, because a hidden calculator ignores keys.
        calculator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calculator));
        calculator.openWithValue(QStringLiteral("12.5"), nullptr);
        QTest::keyClicks(&calculator, "*4");
        QVERIFY(KelvorTest::shoot(calculator, QStringLiteral("foundation/calculator")));
    }
};

KELVOR_TEST(TestCalculator)

} // namespace CalculatorTests
#include "tst_calculator.moc"
