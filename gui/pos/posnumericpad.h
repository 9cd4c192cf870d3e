#pragma once
#include "campaign/amount.h"
#include "foundation/numberrule.h"

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;

/** The touch pad of the point of sale: large digit keys, "00", a sign key, clear and
 *  erase, above them a display. It holds digits (at most nine, no leading zero) and a
 *  sign, read as a whole number (IntegerMode) or as an amount in hundredths (AmountMode,
 *  the last two digits are the decimals). The digit keys are named after their digits.
 *
 *  A keyboard types on it through its window (`typeKey`) a number over the one shown, read
 *  as typed by the rule of every typed number (NumberRule, in the user's locale): "12.5" is
 *  12.50 and "125" is 125.00 in amount mode, and a text that cannot be read, or that has
 *  decimals the pad does not keep (a third one, or any in integer mode), is refused in words
 *  when taken (`take`), never cut. While typed, the display shows the text as typed, and the
 *  value follows it whenever it reads. Backspace erases the last character typed; a touch key
 *  ends the typing and works on the value's digits. */
class POSNumericPad : public QWidget
{
    Q_OBJECT

public:
    /** The stored numbers of the two modes. */
    enum Mode { IntegerMode = 0, AmountMode = 1 };
    static constexpr int MaxDigits = 9;

    explicit POSNumericPad(int p_mode, QWidget *p_parent = nullptr);

    int mode() const { return m_mode; }
    /** Integer mode: the signed whole number shown; 0 in amount mode. */
    int intValue() const;
    /** Amount mode: the signed amount shown; zero in integer mode. */
    KELVOR::Amount value() const;
    /** Integer mode only: shows the number (its magnitude while the sign key is off);
     *  emits valueChanged(). */
    void setIntValue(int p_value);
    /** Amount mode only: shows the amount rounded to whole hundredths (its magnitude while
     *  the sign key is off); emits valueChanged(). */
    void setValue(const KELVOR::Amount &p_value);
    /** Turning the sign key off makes a negative value positive; emits nothing. */
    void setSignEnabled(bool p_enabled);
    bool isSignEnabled() const;
    void hideDisplay();

    /** Acts on a key pressed on the keyboard: any printable character is typed (the
     *  keypad's point as the locale's decimal mark), Backspace erases. False for any other
     *  key (Return, Escape, with Ctrl or Alt), which the window handles. */
    bool typeKey(const QKeyEvent &p_event);
    /** Takes the text typed on the keyboard: true when nothing is typed or it reads; false,
     *  with `refusal()` saying why and what the pad takes, when it does not. The text stays. */
    bool take();
    QString refusal() const { return m_refusal; }
    /** The text typed on the keyboard since the last touch or setting; empty when none. */
    QString typed() const { return m_typed; }

    /** The digits as typed, "0" for zero. */
    QString digits() const { return m_digits; }
    /** What the display shows. */
    QString displayText() const;

public Q_SLOTS:
    void clear();
    void eraseLastDigit();

Q_SIGNALS:
    void valueChanged();

private Q_SLOTS:
    void addDigit();
    void toggleSign();
    void updateLabel();

private:
    void createUI();
    /** Appends the digits of a key ("0" to "9", "00") as the touch keys do. */
    void appendDigits(const QString &p_typed);
    /** Makes p_typed the text typed, and the value follow it when it reads. */
    void typeText(const QString &p_typed);
    /** Sets digits and sign, refreshes the display and announces it; ends the typing. */
    void setDigits(const QString &p_digits, bool p_positive);
    /** The reading rule of what the pad holds: two decimals in amount mode, none else. */
    NumberRule rule() const;

    const int m_mode;
    QString m_digits = QStringLiteral("0");
    bool m_positive = true;
    QString m_typed;
    QString m_refusal;
    QLabel *m_display = nullptr;
    QPushButton *m_sign = nullptr;
};
