/*
 * Drives the touch number pad and the dialog around it with mouse clicks and key presses, then
 * compares the label, the digits, the value and the signals. Checks of the bare pad build it
 * directly. Several dialog checks call the static getInteger() and getAmount() instead; a handler
 * registered beforehand with the scripted prompt then works the dialog while the call waits, and
 * the prompt records each refusal for later comparison. Two ways of entry run through the tables:
 * clicked digits fill an amount from the hundredths up, while typed ones are read as written text.
 */
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "support/typednumbers.h"

#include "pos/frmnumericpad.h"
#include "pos/posnumericpad.h"

#include "campaign/amount.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace NumericPadTests {

using namespace KELVOR;
using KelvorTest::named;
using KelvorTest::usable;

namespace {

/** Presses the keys named in order; "C" is clear, "E" erase, "S" the sign key. */
void press(POSNumericPad &p_pad, const QStringList &p_keys)
{
    for (const QString &key : p_keys) {
        // The buttons carry their own text as object name, "00" included, so only the three
        // letters need translating.
        const QByteArray name = key == QStringLiteral("C")   ? QByteArray("clearKey")
                                : key == QStringLiteral("E") ? QByteArray("eraseKey")
                                : key == QStringLiteral("S") ? QByteArray("sign")
                                                             : key.toLatin1();
        QTest::mouseClick(usable<QPushButton>(&p_pad, name.constData()), Qt::LeftButton);
    }
}

// Reads the label rather than the value, so formatting, sign and unreadable typed text can be
// checked too.
QString display(const POSNumericPad &p_pad)
{
    return named<QLabel>(&p_pad, "display")->text();
}

} // namespace

class TestNumericPad : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot once per row of the slot with the same name plus _data, so each row
    // below starts from a fresh pad or dialog.
    void keySequences_data();
    void keySequences();
    void setValueReadsBack_data();
    void setValueReadsBack();
    void settersOfTheOtherModeDoNothing();
    void signHiddenWhenDisabled();
    void dialogMinimums_data();
    void dialogMinimums();
    void cancelLeavesTheFlagFalse();
    void keyboard_data();
    void keyboard();
    void typedNumbers_data();
    void typedNumbers();
    void keyboardConfirmsAndCancels();
    void screenshotValueDialog();
};

void TestNumericPad::keySequences_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("digits");
    // The columns are of type int and a row entry must have exactly its column's type, so the
    // modes are copied to int first.
    const int amount = POSNumericPad::AmountMode;
    const int integer = POSNumericPad::IntegerMode;
    QTest::newRow("fresh amount pad") << amount << QStringList() << "0.00" << "0";
    QTest::newRow("fresh integer pad") << integer << QStringList() << "0" << "0";
    QTest::newRow("1234 is 12.34") << amount << QStringList{"1", "2", "3", "4"} << "12.34" << "1234";
    // Erase drops the last digit and the rest moves down: 1234 becomes 123, shown as 1.23.
    QTest::newRow("erase after 1234") << amount << QStringList{"1", "2", "3", "4", "E"} << "1.23" << "123";
    QTest::newRow("clear after 1234") << amount << QStringList{"1", "2", "3", "4", "C"} << "0.00" << "0";
    // Erasing the only digit leaves "0", never an empty string.
    QTest::newRow("erase of one digit") << integer << QStringList{"7", "E"} << "0" << "0";
    // Zeros on a zero value add no leading zeros, so the digits stay "0" and not "00" or "000".
    QTest::newRow("00 on zero") << amount << QStringList{"00"} << "0.00" << "0";
    QTest::newRow("0 on zero") << integer << QStringList{"0", "0"} << "0" << "0";
    QTest::newRow("00 after 5") << amount << QStringList{"5", "00"} << "5.00" << "500";
    QTest::newRow("a tenth digit refused")
        << integer << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "1"} << "123456789" << "123456789";
    // With nine digits as the limit, "00" after eight would make ten. The key is refused whole: it
    // does not add a single zero to reach nine.
    QTest::newRow("00 refused at eight digits")
        << integer << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "00"} << "12345678" << "12345678";
    QTest::newRow("one digit taken at eight")
        << integer << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"} << "123456789" << "123456789";
    // The sign is kept apart from the digits: the label reads "- 0.05" while digits() is still
    // "5".
    QTest::newRow("sign shown") << amount << QStringList{"5", "S"} << "- 0.05" << "5";
    QTest::newRow("clear makes it positive") << amount << QStringList{"5", "S", "C"} << "0.00" << "0";
}

void TestNumericPad::keySequences()
{
    QFETCH(int, mode);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    QFETCH(QString, digits);

    POSNumericPad pad(mode);
    // The spy is attached before the pad is shown, so a signal sent by showing it would also upset
    // the count below.
    QSignalSpy changed(&pad, &POSNumericPad::valueChanged);
    QVERIFY(gui().show(pad));
    press(pad, keys);
    QCOMPARE(display(pad), shown);
    QCOMPARE(pad.digits(), digits);
    // Every press is announced, also one that changed nothing.
    QCOMPARE(changed.size(), keys.size());
    // digits() has no sign, so the expected sign is taken from the text of the label.
    const qint64 magnitude = digits.toLongLong();
    const bool negative = shown.startsWith(QLatin1Char('-'));
    if (mode == POSNumericPad::AmountMode) {
        // Digits count hundredths and an Amount counts ten-thousandths, hence the factor 100:
        // "1234" gives 123400, which is 12.34.
        QCOMPARE(pad.value(), Amount::fromCount((negative ? -magnitude : magnitude) * 100));
        // The getter of the other mode answers zero instead of converting the value.
        QCOMPARE(pad.intValue(), 0);
    } else {
        // Nine digits give at most 999999999, which fits an int.
        QCOMPARE(pad.intValue(), int(magnitude));
        QCOMPARE(pad.value(), Amount());
    }
}

void TestNumericPad::setValueReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("digits");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("12,345.67") << 12345.67 << "1234567";
    // The largest amount the pad holds: nine digits, two of them decimals.
    QTest::newRow("9,999,999.99") << 9999999.99 << "999999999";
    QTest::newRow("a hundredth") << 0.01 << "1";
}

void TestNumericPad::setValueReadsBack()
{
    QFETCH(double, value);
    QFETCH(QString, digits);
    POSNumericPad pad(POSNumericPad::AmountMode);
    QSignalSpy changed(&pad, &POSNumericPad::valueChanged);
    // Goes from a double through Amount to digits and back, so a value that lost a hundredth on
    // the way would fail here.
    pad.setValue(Amount(value));
    QCOMPARE(pad.digits(), digits);
    QCOMPARE(pad.value(), Amount(value));
    // Setting the value from code is announced once, not once per digit.
    QCOMPARE(changed.size(), 1);
}

void TestNumericPad::settersOfTheOtherModeDoNothing()
{
    POSNumericPad amounts(POSNumericPad::AmountMode);
    POSNumericPad integers(POSNumericPad::IntegerMode);
    QSignalSpy amountChanged(&amounts, &POSNumericPad::valueChanged);
    QSignalSpy integerChanged(&integers, &POSNumericPad::valueChanged);
    // A setter of the wrong mode is ignored in silence: the digits stay "0" and no signal is sent.
    amounts.setIntValue(42);
    integers.setValue(Amount(4.2));
    QCOMPARE(amounts.digits(), QStringLiteral("0"));
    QCOMPARE(integers.digits(), QStringLiteral("0"));
    QCOMPARE(amountChanged.size(), 0);
    QCOMPARE(integerChanged.size(), 0);
}

void TestNumericPad::signHiddenWhenDisabled()
{
    POSNumericPad pad(POSNumericPad::AmountMode);
    // The sign is enabled on a new pad, so a negative value is accepted as it is.
    pad.setValue(Amount(-3.5));
    QCOMPARE(display(pad), QStringLiteral("- 3.50"));
    QCOMPARE(pad.value(), Amount(-3.5));
    // Turning the key off makes the value positive at once.
    pad.setSignEnabled(false);
    QVERIFY(!pad.isSignEnabled());
    QCOMPARE(display(pad), QStringLiteral("3.50"));
    // With the sign disabled a negative value is not refused but loses its sign: -12.25 is held as
    // 12.25, in the label and in value() alike.
    pad.setValue(Amount(-12.25));
    QCOMPARE(display(pad), QStringLiteral("12.25"));
    QCOMPARE(pad.value(), Amount(12.25));
}

void TestNumericPad::dialogMinimums_data()
{
    QTest::addColumn<bool>("amount");
    QTest::addColumn<QStringList>("keys");
    // The texts of the messages expected from the dialog, in order; an empty list means that OK
    // was accepted at once.
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<int>("intResult");
    QTest::addColumn<double>("amountResult");
    QTest::newRow("zero refused, then 1 taken")
        << false << QStringList{"1"} << QStringList{"The value has to be greater than 1"} << 1 << 0.0;
    // The minimum is inclusive: with a minimum of 1, the value 1 is accepted without a message.
    QTest::newRow("the minimum itself taken") << false << QStringList() << QStringList() << 1 << 0.0;
    QTest::newRow("an amount of zero taken at a zero minimum") << true << QStringList() << QStringList() << 0 << 0.0;
}

void TestNumericPad::dialogMinimums()
{
    QFETCH(bool, amount);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, refusals);
    QFETCH(int, intResult);
    QFETCH(double, amountResult);

    QWidget parent;
    // Registered before the static call further down, because that call returns only once the
    // dialog is done. The captured locals outlive it.
    gui().prompt().onDialog<frmNumericPad>([&](frmNumericPad &p_dialog) {
        if (!amount && !keys.isEmpty()) {
            // Zero first: below the minimum, so the dialog stays open with its digits.
            p_dialog.pad()->setIntValue(0);
            usable<QPushButton>(&p_dialog, "btnOK")->click();
            QVERIFY(p_dialog.isVisible());
            QCOMPARE(p_dialog.pad()->digits(), QStringLiteral("0"));
            press(*p_dialog.pad(), keys);
        } else if (!amount) {
            // No keys given: the pad is set to exactly the minimum, so the OK below has to succeed
            // the first time.
            p_dialog.pad()->setIntValue(1);
        }
        usable<QPushButton>(&p_dialog, "btnOK")->click();
    });
    // Starts false, so only an accepted dialog can make it true.
    bool ok = false;
    if (amount) {
        QCOMPARE(frmNumericPad::getAmount(Amount(), false, Amount(), QStringLiteral("Price Override"), &ok, &parent),
                 Amount(amountResult));
    } else {
        QCOMPARE(frmNumericPad::getInteger(0, false, 1, QStringLiteral("Change Item Quantity"), &ok, &parent), intResult);
    }
    QVERIFY(ok);
    QStringList texts;
    // Refusals carry the title of the dialog that made them. The amount row expects none, so the
    // title check inside the loop never runs for it.
    for (const auto &asked : std::as_const(gui().prompt().asked)) {
        texts << asked.text;
        QCOMPARE(asked.title, QStringLiteral("Change Item Quantity"));
    }
    QCOMPARE(texts, refusals);
}

void TestNumericPad::cancelLeavesTheFlagFalse()
{
    QWidget parent;
    gui().prompt().onDialog<frmNumericPad>([](frmNumericPad &p_dialog) {
        QCOMPARE(p_dialog.windowTitle(), QStringLiteral("Price Override"));
        QCOMPARE(p_dialog.headerText(), QStringLiteral("Price Override"));
        // The start value is shown; an amount below the minimum is refused as an amount.
        QCOMPARE(p_dialog.pad()->value(), Amount(2.5));
        // Clearing gives 0.00, below the minimum of 1.00, so OK is refused and the dialog stays
        // open for the click on Cancel.
        p_dialog.pad()->clear();
        usable<QPushButton>(&p_dialog, "btnOK")->click();
        usable<QPushButton>(&p_dialog, "btnCancel")->click();
    });
    // Starts true, so the check below proves that cancelling writes false and does not just leave
    // the flag alone.
    bool ok = true;
    const Amount result = frmNumericPad::getAmount(Amount(2.5), false, Amount(1), QStringLiteral("Price Override"), &ok, &parent);
    QVERIFY(!ok);
    // A cancelled dialog returns an empty Amount, not the start value of 2.50, so callers have to
    // look at the flag.
    QCOMPARE(result, Amount());
    QCOMPARE(gui().prompt().asked.size(), 1);
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("The amount has to be greater than 1.00"));

    // Closing through reject() has to clear the flag just as the Cancel button does. The flag is
    // set to true again first.
    gui().prompt().onDialog<frmNumericPad>([](frmNumericPad &p_dialog) { p_dialog.reject(); });
    ok = true;
    frmNumericPad::getInteger(3, false, 1, QStringLiteral("Change Item Quantity"), &ok, &parent);
    QVERIFY(!ok);
}

void TestNumericPad::keyboard_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed"); // "<" is Backspace
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("count"); // the value in ten-thousandths
    QTest::addColumn<bool>("taken");
    const int amount = POSNumericPad::AmountMode;
    const int integer = POSNumericPad::IntegerMode;
    // Unlike clicked keys, where 1234 means 12.34, typed digits are whole units: 1234 is 1234.00,
    // or 12340000 ten-thousandths.
    QTest::newRow("digits typed are whole units") << amount << "1234" << "1234" << qint64(12340000) << true;
    QTest::newRow("after the mark, tenths") << amount << "12.5" << "12.5" << qint64(125000) << true;
    QTest::newRow("after the mark, hundredths") << amount << "12.57" << "12.57" << qint64(125700) << true;
    // The value stops at the last text that could be read: "12.57" gave 125700, and the 8 changes
    // only what is shown.
    QTest::newRow("a third decimal stays as typed, refused")
        << amount << "12.578" << "12.578" << qint64(125700) << false;
    QTest::newRow("the mark first") << amount << ".5" << ".5" << qint64(5000) << true;
    QTest::newRow("a second mark stays as typed, refused") << amount << "3.2.1" << "3.2.1" << qint64(32000) << false;
    // "1" was read as 1.00; from the "e" on the text no longer reads, so the value stays there and
    // is not taken as 1000.
    QTest::newRow("letters stay as typed, refused") << amount << "1e3" << "1e3" << qint64(10000) << false;
    QTest::newRow("groups of digits") << amount << "1 000" << "1 000" << qint64(10000000) << true;
    QTest::newRow("Backspace takes the last character") << amount << "12.5<" << "12." << qint64(120000) << true;
    // Three Backspaces go from "12.5" through "12." and "12" to "1"; the decimal mark counts as a
    // character of its own.
    QTest::newRow("and the one before") << amount << "12.5<<<" << "1" << qint64(10000) << true;
    // With the typed text gone, the label goes back to the formatted value, 0.00, instead of
    // staying blank.
    QTest::newRow("Backspace to nothing is zero") << amount << "7<" << "0.00" << qint64(0) << true;
    // The two decimals count towards the nine digits: 1234567 fills them as 123456700, so the
    // value stays there when the 8 arrives.
    QTest::newRow("beyond nine digits, refused") << amount << "12345678.9" << "12345678.9" << qint64(12345670000) << false;
    QTest::newRow("integer: digits") << integer << "12" << "12" << qint64(120000) << true;
    // Without the refusal, dropping the mark would turn 0.75 into 75. The value stays at the 0
    // read before the mark.
    QTest::newRow("integer: decimals refused, never moved") << integer << "0.75" << "0.75" << qint64(0) << false;
    QTest::newRow("integer: a mark at the end reads") << integer << "12." << "12." << qint64(120000) << true;
    // The second Backspace finds no text left and changes nothing.
    QTest::newRow("integer: Backspace to zero") << integer << "7<<" << "0" << qint64(0) << true;
}

/** Keys typed on the value dialog reach its pad, whatever has the focus: no widget of the
 *  dialog takes it. The pad shows the text as typed, its value follows it while it reads,
 *  and a text that does not is refused when taken. */
void TestNumericPad::keyboard()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(qint64, count);
    QFETCH(bool, taken);
    // Built and shown directly, not through a static function, so the test can look at the pad
    // between key presses.
    frmNumericPad dialog(mode, QStringLiteral("Price Override"));
    QVERIFY(gui().show(dialog));
    // A button that took the focus would receive Space or Return itself and be pressed, and the
    // key would not reach the pad.
    for (const QWidget *child : dialog.findChildren<QWidget *>())
        QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    // With no child taking the focus there may be no focus widget; the keys then go to the dialog
    // itself.
    QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    for (const QChar key : typed) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (key == QLatin1Char(' '))
            QTest::keyClick(target, Qt::Key_Space);
        else
            QTest::keyClick(target, key.toLatin1());
    }
    QCOMPARE(display(*dialog.pad()), shown);
    if (mode == POSNumericPad::AmountMode)
        QCOMPARE(dialog.pad()->value().count(), count);
    else
        QCOMPARE(qint64(dialog.pad()->intValue()) * 10000, count);
    // take() reports whether the typed text reads, and refusal() is empty in exactly those cases.
    // Neither closes the dialog.
    QCOMPARE(dialog.pad()->take(), taken);
    QCOMPARE(dialog.pad()->refusal().isEmpty(), taken);
    QVERIFY(dialog.isVisible());
    // A touch key ends the typing: it works on the value's digits.
    QTest::mouseClick(usable<QPushButton>(dialog.pad(), "5"), Qt::LeftButton);
    // This holds after a refused text too: once "1e3" is followed by a click on 5, no typed text
    // is left and take() succeeds.
    QVERIFY(dialog.pad()->typed().isEmpty());
    QVERIFY(dialog.pad()->take());
}

/** Typed on the keyboard of the value dialog (a whole number, or an amount of two
 *  decimals) and confirmed with Return: the value as typed, or a refusal in words that
 *  keeps the dialog open and the text typed. */
void TestNumericPad::typedNumbers_data()
{
    // Rows come from the shared table, for whole numbers (0 decimals) and for amounts (2
    // decimals).
    KelvorTest::typedNumbers({0, 2});
}

void TestNumericPad::typedNumbers()
{
    QFETCH(int, precision);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(qint64, count);
    const int mode = precision == 0 ? POSNumericPad::IntegerMode : POSNumericPad::AmountMode;
    const QString title = precision == 0 ? QStringLiteral("Change Item Quantity") : QStringLiteral("Price Override");
    QWidget parent;
    gui().prompt().onDialog<frmNumericPad>([&](frmNumericPad &p_dialog) {
        QWidget *target = p_dialog.focusWidget() ? p_dialog.focusWidget() : &p_dialog;
        for (const QChar key : typed) {
            if (key == QLatin1Char(' '))
                QTest::keyClick(target, Qt::Key_Space);
            else
                QTest::keyClick(target, key.toLatin1());
        }
        QTest::keyClick(target, Qt::Key_Return);
        // Return closes the dialog only when the text was taken. The text itself is kept in both
        // cases, as the next check shows.
        QCOMPARE(p_dialog.isVisible(), !taken);
        QCOMPARE(p_dialog.pad()->typed().isEmpty(), false);
        if (!taken)
            QCOMPARE(display(*p_dialog.pad()), typed);
    });
    bool ok = false;
    if (mode == POSNumericPad::IntegerMode) {
        // The dialog starts at 7 and the result is compared with the typed text alone, so typing
        // has to replace the start value, not add to it.
        const int value = frmNumericPad::getInteger(7, false, 0, title, &ok, &parent);
        if (taken)
            QCOMPARE(qint64(value) * 10000, count);
    } else {
        const Amount value = frmNumericPad::getAmount(Amount(7), false, Amount(), title, &ok, &parent);
        if (taken)
            QCOMPARE(value.count(), count);
    }
    QCOMPARE(ok, taken);
    if (taken) {
        // An accepted text must bring up no message at all, while a refused one brings up exactly
        // one, under the dialog's title.
        QCOMPARE(gui().prompt().titles(), QStringList());
        return;
    }
    QCOMPARE(gui().prompt().titles(), QStringList{title});
    // Only the closing sentence, which depends on the precision, is compared; a failure prints the
    // whole message.
    QVERIFY2(gui().prompt().asked.first().text.endsWith(
                 precision == 0 ? QStringLiteral("This field takes a whole number, such as 12.")
                                : QStringLiteral("This field takes a number with at most 2 decimals, such as 12.50.")),
             qPrintable(gui().prompt().asked.first().text));
}

/** Return (or the keypad's Enter) does what OK does, refusal included; Escape cancels. */
void TestNumericPad::keyboardConfirmsAndCancels()
{
    QWidget parent;
    // One handler serves the three calls below. The title is tested first because the cancelled
    // dialog is in integer mode too.
    gui().prompt().onDialog<frmNumericPad>([](frmNumericPad &p_dialog) {
        QWidget *target = p_dialog.focusWidget() ? p_dialog.focusWidget() : &p_dialog;
        if (p_dialog.windowTitle() == QLatin1String("Cancelled")) {
            QTest::keyClicks(target, QStringLiteral("5"));
            QTest::keyClick(target, Qt::Key_Escape);
        } else if (p_dialog.pad()->mode() == POSNumericPad::IntegerMode) {
            // The dialog starts at 0, below the minimum of 1, so this Return is refused. Typing 12
            // afterwards replaces the 0.
            QTest::keyClick(target, Qt::Key_Return);
            QVERIFY(p_dialog.isVisible());
            QTest::keyClicks(target, QStringLiteral("12"));
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            // The keypad modifier marks these as numeric keypad keys, whose mark and Enter have to
            // work like those of the main keyboard.
            for (const Qt::Key key : {Qt::Key_2, Qt::Key_Period, Qt::Key_5})
                QTest::keyClick(target, key, Qt::KeypadModifier);
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        }
    });
    bool ok = false;
    QCOMPARE(frmNumericPad::getInteger(0, false, 1, QStringLiteral("Change Item Quantity"), &ok, &parent), 12);
    QVERIFY(ok);
    QCOMPARE(gui().prompt().asked.size(), 1);
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("The value has to be greater than 1"));
    ok = false;
    QCOMPARE(frmNumericPad::getAmount(Amount(), false, Amount(), QStringLiteral("Price Override"), &ok, &parent),
             Amount(2.5));
    QVERIFY(ok);
    // The typed 5 would be valid and the flag is still true from the call before, so only Escape
    // can make it false.
    frmNumericPad::getInteger(0, false, 1, QStringLiteral("Cancelled"), &ok, &parent);
    QVERIFY(!ok);
}

void TestNumericPad::screenshotValueDialog()
{
    frmNumericPad dialog(POSNumericPad::AmountMode, QStringLiteral("Price Override"));
    // The value is set before the dialog is shown, so the picture has digits in it and not an
    // empty 0.00.
    dialog.pad()->setValue(Amount(12.34));
    QVERIFY(gui().show(dialog));
    QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("pos/numericpad")));
}

// The class is declared in a source file, so the moc output has to be included below it; without
// that include its Q_OBJECT code would be missing at link time.
KELVOR_TEST(TestNumericPad)

} // namespace NumericPadTests
#include "tst_posnumericpad.moc"
