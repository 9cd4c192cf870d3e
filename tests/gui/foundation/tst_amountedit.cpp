/*
 * Exercises an AmountEdit as a user and as calling code would: keys, pasted text, setters, focus
 * changes and the calculator popup. Typical input goes into the inner line edit and is judged when
 * focus moves away; the checks then compare the text shown, the value held, the valueChanged
 * signals counted and the reason given for a refusal. Slots ending in _data fill a table, and the
 * slot with the matching name runs once per row. Tests that depend on a locale set it before they
 * build the field, because both reading and writing follow it.
 */
#include "support/amounttexts.h"
#include "support/gui/guifixture.h"
#include "support/typednumbers.h"
#include "support/localeguard.h"
#include "support/testregistry.h"

#include "foundation/amountedit.h"
#include "foundation/kelvorcalculator.h"
#include "foundation/kelvordialog.h"

#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace AmountEditTests {

using KelvorTest::LocaleGuard;

namespace {

/** An amount field beside a second field to move the focus to, on screen. */
struct Form
{
    // Both widgets start without a parent; adding them to the layout hands them to window, which
    // deletes them. The pointers are therefore valid just as long as the Form lives.
    explicit Form(int p_precision) : field(new AmountEdit(p_precision)), other(new QLineEdit)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus events reach a widget only in the active window. Without this, setFocus() would
        // merely note the wish, and leave() would produce no focus loss for the field to react to.
        QApplication::setActiveWindow(&window);
        field->lineEdit()->setFocus();
    }
    // Ends an entry the way a user does, by going to another widget. The focus loss makes the
    // field read its text, then either normalise it or refuse it; processEvents() lets queued
    // follow-up work finish before the caller compares anything.
    void leave()
    {
        other->setFocus();
        QCoreApplication::processEvents();
    }

    // Members are initialised in the order they are declared, so window and field have to stay
    // above changed, which connects to field while the Form is being built. In destruction the spy
    // goes first and window, with its children, last.
    QWidget window;
    AmountEdit *field;
    QLineEdit *other;
    // Counts from construction on, so signals caused by a test's own setup would show up here too.
    // Tests that expect a count of 0 or 1 after loading a value rely on the setters being silent.
    QSignalSpy changed{field, &AmountEdit::valueChanged};
};

} // namespace

// Qt Test runs the private slots in the order they are declared. No state is kept in the class: a
// test builds its own fields, so tests can be added, moved or run singly. Because Q_OBJECT stands
// in a source file, the moc output has to be included at the end.
class TestAmountEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Precision is the number of decimals to pad to; 0 means whole numbers and -1 means as many
    // decimals as needed, with trailing zeros removed. Column names and types here must match the
    // QFETCH lines in normalisation().
    void normalisation_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("2: whole number gains decimals") << 2 << "5" << "5.00";
        QTest::newRow("2: one decimal gains a zero") << 2 << "5.1" << "5.10";
        // Normalising pads but does not shorten at precision 2, so a text with too many decimals
        // is still recognisable as such and can be refused instead of being silently changed.
        QTest::newRow("2: extra decimals are never cut") << 2 << "5.123" << "5.123";
        QTest::newRow("2: a bare point") << 2 << "5." << "5.00";
        QTest::newRow("2: empty stays empty") << 2 << "" << "";
        // The decimals are cut, not rounded: 5.7 gives 5. Changing the precision of a loaded field
        // behaves differently, as precisionChanges() shows with 12.75 becoming 13.
        QTest::newRow("0: decimals dropped") << 0 << "5.7" << "5";
        QTest::newRow("0: whole stays") << 0 << "12" << "12";
        QTest::newRow("-1: trailing zeros") << -1 << "5.500" << "5.5";
        QTest::newRow("-1: point goes with the zeros") << -1 << "5.000" << "5";
        // Guards against stripping zeros without looking for a decimal point first, which would
        // turn 50 into 5.
        QTest::newRow("-1: zeros of a whole number stay") << -1 << "50" << "50";
        QTest::newRow("4: padded") << 4 << "1.5" << "1.5000";
    }
    void normalisation()
    {
        QFETCH(int, precision);
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        QCOMPARE(AmountEdit::normalized(text, precision), normalised);
    }

    // Covers the ways code puts a value into a field. None of them may emit valueChanged, which is
    // kept for entries by the user; the spy is checked once, after all the setters have run.
    void freshFieldsAndLoading()
    {
        AmountEdit money(2);
        QCOMPARE(money.text(), QStringLiteral("0.00"));
        AmountEdit whole(0);
        QCOMPARE(whole.text(), QStringLiteral("0"));

        QSignalSpy changed(&money, &AmountEdit::valueChanged);
        money.loadText(QStringLiteral("7"));
        QCOMPARE(money.text(), QStringLiteral("7.00"));
        // More decimals than the precision: refused, back to the last valid text.
        money.loadText(QStringLiteral("7.125"));
        QCOMPARE(money.text(), QStringLiteral("7.00"));
        money.setAmount(KELVOR::Amount(1234.5));
        QCOMPARE(money.text(), QStringLiteral("1234.50")); // ungrouped
        QCOMPARE(money.amount(), KELVOR::Amount(1234.5));
        QCOMPARE(money.doubleValue(), 1234.5);
        // A number given as a double is rounded to the precision, 2.345 to 2.35, while a text with
        // a third decimal, such as 7.125 above, is refused.
        money.setDoubleValue(2.345);
        QCOMPARE(money.text(), QStringLiteral("2.35"));
        money.setIntValue(3);
        QCOMPARE(money.text(), QStringLiteral("3.00"));
        money.setText(QStringLiteral("8.5"));
        QCOMPARE(money.text(), QStringLiteral("8.50"));
        money.setQuantity(KELVOR::Quantity(1.25));
        QCOMPARE(money.quantity(), KELVOR::Quantity(1.25));
        // 2.50 lies exactly halfway, so it tells the rounding rules apart: half to even would give
        // 2.
        money.loadText(QStringLiteral("2.50"));
        QCOMPARE(money.intValue(), 3); // halves away from zero
        QCOMPARE(changed.size(), 0);

        // A refused first entry falls back to the initial text, not a blank.
        AmountEdit fresh(2);
        fresh.loadText(QStringLiteral("abc"));
        QCOMPARE(fresh.text(), QStringLiteral("0.00"));

        // A disabled field takes loaded text as it is, with neither the padding nor the check on
        // decimals, and does so without textChanged. The same 7.125 was refused by the enabled
        // field above.
        AmountEdit disabled(2);
        disabled.setEnabled(false);
        QSignalSpy texts(&disabled, &AmountEdit::textChanged);
        disabled.loadText(QStringLiteral("7.125"));
        QCOMPARE(disabled.text(), QStringLiteral("7.125"));
        QCOMPARE(texts.size(), 0);
    }

    void precisionChanges()
    {
        AmountEdit field(2);
        field.loadText(QStringLiteral("12.75"));
        // 21 and -2 lie outside what the field accepts as a precision: the text is the same after
        // both calls, neither padded nor rounded.
        field.setPrecision(21);
        field.setPrecision(-2);
        QCOMPARE(field.text(), QStringLiteral("12.75"));
        // Lowering the precision rewrites the loaded text by rounding, 12.75 to 13.
        field.setPrecision(0);
        QCOMPARE(field.text(), QStringLiteral("13"));
        field.setPrecision(-1);
        field.setDoubleValue(2.5);
        QCOMPARE(field.text(), QStringLiteral("2.5"));
        field.setDoubleValue(3);
        QCOMPARE(field.text(), QStringLiteral("3"));
    }

    // In each row the shown text equals the typed one. The rows differ in why a stricter field
    // might have dropped a key: a letter, one decimal too many, a lone point, a leading zero, a
    // value beyond the range.
    void validation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "12.5" << "12.5";
        // No key is dropped while typing: what cannot be taken is refused in words later.
        QTest::newRow("letters stay as typed") << "1a" << "1a";
        QTest::newRow("a third decimal stays as typed") << "1.234" << "1.234";
        QTest::newRow("a point alone") << "." << ".";
        QTest::newRow("a zero first stays") << "0.75" << "0.75";
        QTest::newRow("far out of range stays as typed") << "99999999999" << "99999999999";
    }
    // Compares while the focus is still in the field. Calling leave() first would normalise 12.5
    // to 12.50 and hide whether the keys themselves arrived unchanged.
    void validation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form form(2);
        // A fresh field already shows 0.00, which would otherwise mix with the typed keys.
        form.field->lineEdit()->clear();
        QTest::keyClicks(form.field->lineEdit(), typed);
        QCOMPARE(form.field->text(), shown);
    }

    // An operator key opens the calculator where it cannot belong to the number being typed. A
    // sign can begin a number, so minus at position 0, and plus or minus in an empty field, go
    // into the text instead. When the popup opens, the key must not appear in the text as well.
    void operatorKeys_data()
    {
        QTest::addColumn<int>("cursor"); // -1: end
        QTest::addColumn<QString>("text");
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("after");
        QTest::newRow("* opens") << -1 << "12.00" << '*' << true << "12.00";
        QTest::newRow("/ opens") << -1 << "12.00" << '/' << true << "12.00";
        QTest::newRow("% opens") << -1 << "12.00" << '%' << true << "12.00";
        QTest::newRow("+ opens") << -1 << "12.00" << '+' << true << "12.00";
        QTest::newRow("- at the end opens") << -1 << "12.00" << '-' << true << "12.00";
        QTest::newRow("- at the start is a sign, typed to be refused at bottom 0") << 0 << "12.00" << '-' << false << "-12.00";
        QTest::newRow("- into an empty field is a sign") << -1 << "" << '-' << false << "-";
        QTest::newRow("+ into an empty field is typed") << -1 << "" << '+' << false << "+";
    }
    void operatorKeys()
    {
        QFETCH(int, cursor);
        QFETCH(QString, text);
        QFETCH(char, key);
        QFETCH(bool, opens);
        QFETCH(QString, after);
        Form form(2);
        form.field->lineEdit()->setText(text);
        // With -1 the cursor stays where QLineEdit::setText() leaves it, at the end of the text.
        if (cursor >= 0)
            form.field->lineEdit()->setCursorPosition(cursor);
        QTest::keyClick(form.field->lineEdit(), key);
        QCOMPARE(form.field->popup()->isVisible(), opens);
        QCOMPARE(form.field->text(), after);
    }

    // Leaving the field compares values, not texts: 5 typed over 5.00 is put back into its normal
    // form without a signal, while 6.5 becomes 6.50 with exactly one.
    void focusLossAndValueChanged()
    {
        Form form(2);
        form.field->loadText(QStringLiteral("5.00"));
        QLineEdit *line = form.field->lineEdit();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "5");
        form.leave();
        QCOMPARE(form.field->text(), QStringLiteral("5.00"));
        QCOMPARE(form.changed.size(), 0); // the same value in another form

        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "6.5");
        form.leave();
        QCOMPARE(form.field->text(), QStringLiteral("6.50"));
        QCOMPARE(form.changed.size(), 1);
        QCOMPARE(form.changed.last().first().toDouble(), 6.5);

        // Blank is a state of its own. Entering and leaving an empty field must neither fill in
        // 0.00 nor emit, so the count stays at the 1 from the entry before.
        form.field->clearText();
        QCOMPARE(form.field->text(), QString());
        line->setFocus();
        form.leave();
        QCOMPARE(form.field->text(), QString());
        QCOMPARE(form.changed.size(), 1);
    }

    // Follows a value from the field into the calculator and back. The opening key doubles as the
    // first operation: plus on 12.50, then 5 and Return, gives 17.50, closes the popup and emits
    // once.
    void calculatorRoundTrip()
    {
        Form form(2);
        form.field->loadText(QStringLiteral("12.50"));
        QLineEdit *line = form.field->lineEdit();
        line->setFocus();
        // Puts the cursor behind the last digit with nothing selected, so the operator cannot be
        // taken for a sign or replace the text.
        line->end(false);
        QTest::keyClick(line, '+');
        QVERIFY(form.field->popup()->isVisible());
        KELVORCalculator *calculator = form.field->calculator();
        QTest::keyClicks(calculator, "5");
        QTest::keyClick(calculator, Qt::Key_Return);
        QVERIFY(!form.field->popup()->isVisible());
        QCOMPARE(form.field->text(), QStringLiteral("17.50"));
        QCOMPARE(form.changed.size(), 1);
        QCOMPARE(form.changed.last().first().toDouble(), 17.5);

        // Every result is announced, also an unchanged one; F12 opens without a key.
        QTest::keyClick(line, Qt::Key_F12);
        QVERIFY(form.field->popup()->isVisible());
        // With no operation pending the result is the 17.50 the calculator started from. It still
        // raises the count to 2, unlike leaving the field with an unchanged value, which is
        // silent.
        QTest::keyClick(calculator, Qt::Key_Equal);
        QCOMPARE(form.field->text(), QStringLiteral("17.50"));
        QCOMPARE(form.changed.size(), 2);

        // Escape closes and keeps the text; after "Error" the field keeps its value.
        form.field->findChild<QPushButton *>()->click();
        QVERIFY(form.field->popup()->isVisible());
        // The 9 would be the result if Escape passed on what the calculator shows; the field must
        // still read 17.50 afterwards.
        QTest::keyClicks(calculator, "9");
        QTest::keyClick(calculator, Qt::Key_Escape);
        QVERIFY(!form.field->popup()->isVisible());
        QCOMPARE(form.field->text(), QStringLiteral("17.50"));
        QTest::keyClick(line, '/');
        // Dividing 17.50 by 0 yields no result to hand over, so the field keeps its text and the
        // signal count stays at 2.
        QTest::keyClicks(calculator, "0=");
        QCOMPARE(calculator->displayText(), QStringLiteral("Error"));
        QCOMPARE(form.field->text(), QStringLiteral("17.50"));
        QCOMPARE(form.changed.size(), 2);
    }

    // The expected points follow from the 273 by 223 popup and the 1024 by 768 screen used in
    // popupPlacement(). Below means y = 100 + 25 = 125. At y 700 the popup would end at 948, so it
    // goes above: 700 - 223 = 477. At x 900 it would end at 1173, so the right edges are aligned:
    // 900 + 120 - 273 = 747.
    void popupPlacement_data()
    {
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("room below and right") << QRect(100, 100, 120, 25) << QPoint(100, 125);
        QTest::newRow("no room below: above") << QRect(100, 700, 120, 25) << QPoint(100, 477);
        QTest::newRow("no room right: right edges aligned") << QRect(900, 100, 120, 25) << QPoint(747, 125);
        QTest::newRow("bottom right corner") << QRect(900, 700, 120, 25) << QPoint(747, 477);
        // The limit itself counts as fitting: 520 + 25 + 223 is exactly 768. A comparison that
        // demanded spare room would wrongly move this popup above the field.
        QTest::newRow("just fits below") << QRect(0, 520, 120, 25) << QPoint(0, 545);
    }
    void popupPlacement()
    {
        QFETCH(QRect, field);
        QFETCH(QPoint, expected);
        QCOMPARE(AmountEdit::popupPosition(field, QSize(273, 223), QRect(0, 0, 1024, 768)), expected);
    }

    void locales_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en_US") << "en_US" << "1234.5" << "1234.50";
        QTest::newRow("fr_FR") << "fr_FR" << "1234,5" << "1234,50";
        QTest::newRow("de_DE") << "de_DE" << "1234,5" << "1234,50";
    }
    void locales()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Declared before the Form so that the field is built under the row's locale, and
        // destroyed after it, so the locale holds for the field's whole life.
        LocaleGuard guard{QLocale(locale)};
        Form form(2);
        QLineEdit *line = form.field->lineEdit();
        line->selectAll();
        QTest::keyClicks(line, typed);
        form.leave();
        QCOMPARE(form.field->text(), shown);
        QCOMPARE(form.field->amount(), KELVOR::Amount(1234.5));
        QCOMPARE(form.field->doubleValue(), 1234.5);
        QCOMPARE(form.changed.last().first().toDouble(), 1234.5);

        // Written back ungrouped; a grouped text reads the same.
        form.field->setAmount(KELVOR::Amount(98765.25));
        QCOMPARE(form.field->amount(), KELVOR::Amount(98765.25));
        QVERIFY(!form.field->text().contains(QLocale().groupSeparator()));
        // Checks the reading side with a text that QLocale has grouped, since the field itself
        // writes none.
        QCOMPARE(KELVOR::Amount(QLocale().toString(98765.25, 'f', 2)), KELVOR::Amount(98765.25));

        // The calculator takes and gives the value in the same rule.
        line->setFocus();
        line->end(false);
        QTest::keyClick(line, '*');
        QTest::keyClicks(form.field->calculator(), "2=");
        // 98765.25 times 2. A calculator that misread the decimal comma of the French or German
        // text would be far off this value.
        QCOMPARE(form.field->amount(), KELVOR::Amount(197530.5));
    }

    // The field reads what it shows: a readable text is shown in the locale's plain form and
    // is the value; a refused one stays as typed, leaves the old value and says why.
    void readsWhatItShows_data() { KelvorTest::amountTexts(); }
    // An empty shown column marks a text that must be refused. For the others, count is the value
    // in ten-thousandths, which is why it is divided by 10000 below: 12.5 has a count of 125000.
    void readsWhatItShows()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(qint64, count);
        LocaleGuard guard{QLocale(locale)};
        Form form(2);
        form.field->setRange(-1e9, 1e9);
        // The known old value. After a refusal the amount must still be 7, although the text on
        // screen is the one just entered.
        form.field->setDoubleValue(7);
        const QString old = form.field->text();
        QLineEdit *line = form.field->lineEdit();
        line->setFocus();
        line->selectAll();
        line->insert(typed); // as pasted: the whole text at once
        // Every text is taken in as pasted; one that does not read is refused, with the
        // reason, when the field is left, and stays to be mended.
        QCOMPARE(line->text(), typed);
        form.leave();
        if (shown.isEmpty()) {
            QCOMPARE(form.field->text(), typed);
            QVERIFY(form.field->text() != old);
            QCOMPARE(form.field->amount(), KELVOR::Amount(7));
            // Asking again gives the same refusal as leaving the field did, so a caller can rely
            // on take() without having moved the focus first.
            QVERIFY(!form.field->take());
            QVERIFY(!form.field->errorText().isEmpty());
            QCOMPARE(form.changed.size(), 0);
        } else {
            QCOMPARE(form.field->text(), shown);
            QCOMPARE(form.field->amount().count(), count);
            QCOMPARE(form.field->quantity().count(), count);
            QCOMPARE(form.field->doubleValue(), double(count) / 10000);
            QCOMPARE(form.field->errorText(), QString());
            QCOMPARE(form.changed.size(), 1);
            QCOMPARE(form.changed.last().first().toDouble(), double(count) / 10000);
        }
    }

    // One field goes through a chain of entries, and the steps depend on each other: the text
    // refused in one step is edited in the next, and the final count of 1 shows that none of the
    // refusals emitted.
    void refusalsSayWhyAndKeepWhatWasTyped()
    {
        Form form(2);
        form.field->setDoubleValue(7);
        QLineEdit *line = form.field->lineEdit();

        // A key that belongs to no number is typed all the same; leaving says why.
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "1.2");
        QTest::keyClick(line, 'x');
        QCOMPARE(form.field->text(), QStringLiteral("1.2x"));
        form.leave();
        QCOMPARE(form.field->text(), QStringLiteral("1.2x"));
        QVERIFY2(form.field->errorText().contains(QStringLiteral("not a number")), qPrintable(form.field->errorText()));

        // Number characters out of place stay as typed; leaving refuses them and says why,
        // and so does taking the field, as a form does when OK is pressed.
        line->setFocus();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClick(line, '.');
        QCOMPARE(form.field->text(), QStringLiteral("1.2."));
        form.leave();
        QCOMPARE(form.field->text(), QStringLiteral("1.2."));
        QCOMPARE(form.field->amount(), KELVOR::Amount(7));
        QVERIFY2(form.field->errorText().contains(QStringLiteral("decimal mark")), qPrintable(form.field->errorText()));
        QVERIFY(!form.field->take());
        // takeAll() returns the field that refuses, so a form can go to it, and null when nothing
        // is refused, as the end of this test shows.
        QCOMPARE(AmountEdit::takeAll(form.field->parentWidget()), form.field);

        // Out of range is known only once the whole number is there: refused on leaving.
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "1500000000");
        QCOMPARE(form.field->text(), QStringLiteral("1500000000"));
        QCOMPARE(form.field->amount(), KELVOR::Amount(7)); // the old value while it cannot be taken
        form.leave();
        QCOMPARE(form.field->text(), QStringLiteral("1500000000"));
        // The upper limit may be written with or without group separators, so either spelling of
        // one thousand million passes.
        QVERIFY2(form.field->errorText().contains(QStringLiteral("1,000,000,000.00"))
                     || form.field->errorText().contains(QStringLiteral("1000000000.00")),
                 qPrintable(form.field->errorText()));
        QCOMPARE(form.changed.size(), 0);

        // A group cut short is on its way while typed, refused when left.
        line->setFocus();
        line->selectAll();
        // The space starts a group, and a group needs three digits. 1 23 therefore fails where 1
        // 234, typed next, reads as 1234.
        QTest::keyClicks(line, "1 23");
        form.leave();
        QCOMPARE(form.field->text(), QStringLiteral("1 23"));
        QVERIFY(form.field->errorText().contains(QStringLiteral("group")));

        // The next good entry clears the reason; taking it again changes nothing.
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "1 234");
        form.leave();
        QCOMPARE(form.field->text(), QStringLiteral("1234.00"));
        QCOMPARE(form.field->errorText(), QString());
        QCOMPARE(form.changed.size(), 1);
        QVERIFY(form.field->take());
        QCOMPARE(AmountEdit::takeAll(form.field->parentWidget()), nullptr);
        QCOMPARE(form.changed.size(), 1);
    }

    // A number is read as typed, key by key or pasted, at every precision: taken with its
    // decimals, or refused with a sentence naming what the field takes, the text kept and
    // the old value neither kept in silence nor stored.
    void typedAtEachPrecision_data() { KelvorTest::typedNumbers({0, 2, 4}); }
    // Runs a row twice, first key by key and then as one paste, with a new Form for each pass so
    // that the old value of 1 and the focus start out the same.
    void typedAtEachPrecision()
    {
        QFETCH(int, precision);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(qint64, count);
        for (const bool pasted : {false, true}) {
            Form form(precision);
            form.field->setRange(-1000, 100000);
            form.field->setDoubleValue(1);
            QLineEdit *line = form.field->lineEdit();
            line->setFocus();
            line->selectAll();
            if (pasted)
                line->insert(typed);
            else
                QTest::keyClicks(line, typed);
            QCOMPARE(line->text(), typed); // no key dropped
            form.leave();
            QCOMPARE(form.field->take(), taken);
            if (taken) {
                QCOMPARE(form.field->amount().count(), count);
                QCOMPARE(form.field->quantity().count(), count);
                QCOMPARE(form.field->text(), AmountEdit::normalized(typed, precision));
                QCOMPARE(form.field->errorText(), QString());
                continue;
            }
            QCOMPARE(form.field->text(), typed);
            QCOMPARE(form.field->amount(), KELVOR::Amount(1)); // the value before, never a guess
            // Rebuilds the closing sentence of the refusal for the precision at hand. The example
            // number is padded with precision - 1 zeros: 12.50 for 2 decimals, 12.5000 for 4.
            // Precision 0 has its own sentence and so avoids a negative count.
            const QString takes = precision == 0 ? QStringLiteral("This field takes a whole number, such as 12.")
                                                 : QStringLiteral("This field takes a number with at most %1 decimals, "
                                                                  "such as 12.5%2.")
                                                       .arg(precision)
                                                       .arg(QString(precision - 1, QLatin1Char('0')));
            // Just the ending is compared, because the part before it names what was wrong with
            // the particular text and varies by row.
            QVERIFY2(form.field->errorText().endsWith(takes), qPrintable(form.field->errorText()));
            QCOMPARE(AmountEdit::takeAll(&form.window), form.field);
        }
    }

    // The refusal is said through the program's prompt: once when the field is left by Tab,
    // and whenever the dialog's OK is pressed (Return); the text and the focus stay.
    void refusalIsToldWhenLeftAndOnOk()
    {
        KelvorTest::GuiFixture gui;
        KELVORDialog dialog(KELVORDialog::IconMode::Hidden, KELVORDialog::ButtonSet::OkCancel, nullptr);
        dialog.setWindowTitle(QStringLiteral("New Item"));
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        auto *field = new AmountEdit(0);
        field->setObjectName(QStringLiteral("field"));
        auto *other = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(other);
        dialog.setCentralWidget(central);
        // Stays at 0 as long as a field refuses its text: pressing OK must check the fields before
        // the dialog announces the confirmation.
        QSignalSpy confirmed(&dialog, &KELVORDialog::btnOKClicked);
        QVERIFY(gui.show(dialog));
        QApplication::setActiveWindow(&dialog);
        field->focusAndSelectAll();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("0.75"));

        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
        // The prompt need not have been asked by the time keyClick() returns, so the count is
        // polled while events are processed.
        QTRY_COMPARE(gui.prompt().asked.size(), 1);
        const QString refusal = QStringLiteral("“0.75” is not a whole number. This field takes a whole number, such as 12.");
        QCOMPARE(gui.prompt().asked.last().title, QStringLiteral("New Item"));
        QCOMPARE(gui.prompt().asked.last().text, refusal);
        QCOMPARE(field->text(), QStringLiteral("0.75"));
        QCOMPARE(QApplication::focusWidget(), field->lineEdit());

        // Left again unchanged: said once is enough. Return presses OK, which says it again.
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
        // Gives a delayed second prompt the chance to appear; without it the count of 1 could pass
        // too early.
        QCoreApplication::processEvents();
        QCOMPARE(gui.prompt().asked.size(), 1);
        field->lineEdit()->setFocus();
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCOMPARE(gui.prompt().asked.size(), 2);
        QCOMPARE(gui.prompt().asked.last().text, refusal);
        QCOMPARE(confirmed.size(), 0);
        QCOMPARE(field->text(), QStringLiteral("0.75"));
        QCOMPARE(QApplication::focusWidget(), field->lineEdit());

        // Mended, it is taken.
        field->lineEdit()->setText(QStringLiteral("3"));
        // Return runs the same check as before, but 3 is a whole number: the dialog confirms once
        // and the prompt count remains at 2.
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCOMPARE(confirmed.size(), 1);
        QCOMPARE(field->intValue(), 3);
        QCOMPARE(gui.prompt().asked.size(), 2);
    }

    // A field brings forward the pages that hold it in its own window (a tab behind, a page
    // of a stack), never those of the window that opened its dialog: there the user chose the
    // page, and the navigation beside that stack says which.
    void focusBringsForwardTheFieldsOwnPagesOnly()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *stack = new QStackedWidget;
        layout->addWidget(stack);
        // A QStackedWidget shows the first page added to it, so chosen is current and behind is
        // hidden until something brings it forward.
        auto *chosen = new QWidget;
        auto *behind = new QWidget;
        stack->addWidget(chosen);
        stack->addWidget(behind);
        auto *onPageBehind = new AmountEdit(2, behind);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // A dialog opened from the page behind, its field on the tab behind the first.
        QDialog dialog(behind);
        auto *dialogLayout = new QVBoxLayout(&dialog);
        auto *tabs = new QTabWidget;
        dialogLayout->addWidget(tabs);
        tabs->addTab(new QWidget, QStringLiteral("First"));
        auto *secondTab = new QWidget;
        auto *inDialog = new AmountEdit(2, secondTab);
        tabs->addTab(secondTab, QStringLiteral("Second"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setActiveWindow(&dialog);

        inDialog->focusAndSelectAll();
        QCOMPARE(tabs->currentWidget(), secondTab);
        QCOMPARE(stack->currentWidget(), chosen);
        QCOMPARE(QApplication::focusWidget(), inDialog->lineEdit());

        dialog.close();
        QApplication::setActiveWindow(&window);
        // The counterpart: this field lies in the stack's own window, so focusing it does switch
        // the page.
        onPageBehind->focusAndSelectAll();
        QCOMPARE(stack->currentWidget(), behind);
    }

    // Produces a picture to look at; the checks cover just that the popup opens, the calculator
    // shows the typed 2 and the file can be saved. Both widgets are grabbed while the popup is
    // open, after the French entry has been normalised.
    void screenshotInFrench()
    {
        LocaleGuard guard{QLocale(QStringLiteral("fr_FR"))};
        Form form(2);
        QLineEdit *line = form.field->lineEdit();
        line->selectAll();
        QTest::keyClicks(line, "1 234,5");
        form.leave();
        form.field->setFocus();
        line->setFocus();
        line->end(false);
        QTest::keyClick(line, '*');
        QVERIFY(form.field->popup()->isVisible());
        QTest::keyClicks(form.field->calculator(), "2");
        QCOMPARE(form.field->calculator()->displayText(), QStringLiteral("2"));
        const QString path = QDir::temp().filePath(QStringLiteral("kelvor-amountedit-fr.png"));
        const QPixmap field = form.window.grab();
        const QPixmap calculator = form.field->popup()->grab();
        // The two pictures are stacked, so the width is the larger of the two and the height their
        // sum. Filling with white first matters because a new pixmap has undefined content and the
        // narrower picture leaves a strip uncovered.
        QPixmap shot(qMax(field.width(), calculator.width()), field.height() + calculator.height());
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, field);
        painter.drawPixmap(0, field.height(), calculator);
        // The painter has to let go of the pixmap before it is saved.
        painter.end();
        QVERIFY(shot.save(path));
        qInfo() << "amount field and calculator in French:" << path;
    }
};

KELVOR_TEST(TestAmountEdit)

} // namespace AmountEditTests
#include "tst_amountedit.moc"
