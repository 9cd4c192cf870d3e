#pragma once
#include "campaign/amount.h"

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;

/** The touch pad of the point of sale: large digit keys, "00", a sign key, clear and
 *  erase, above them a display. It holds digits (at most nine, no leading zero) and a
 *  sign, read as a whole number (IntegerMode) or as an amount in hundredths (AmountMode,
 *  the last two digits are the decimals). The digit keys are named after their digits.
 *
 *  A keyboard types on it through its window (`typeKey`): a digit as its key, Backspace
 *  as erase, and in amount mode the decimal mark, after which the digits typed are the
 *  tenths and the hundredths ("12.5" is 12.50, where "125" alone is 1.25). */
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

    /** Acts on a key pressed on the keyboard: a digit (of the main keys or the keypad),
     *  Backspace, the decimal mark in amount mode (the locale's, or the keypad's point).
     *  False for any other key, which the window handles. */
    bool typeKey(const QKeyEvent &p_event);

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
    void typeDecimalMark();
    /** A digit typed after the decimal mark: the tenths, then the hundredths. */
    void typeDecimal(int p_digit);
    /** Backspace: the last decimal typed, the mark, or the last digit. */
    void eraseTyped();
    /** Sets digits and sign, refreshes the display and announces it. The decimals typed
     *  after a mark are forgotten unless given. */
    void setDigits(const QString &p_digits, bool p_positive, int p_decimalsTyped = -1);

    const int m_mode;
    QString m_digits = QStringLiteral("0");
    bool m_positive = true;
    /** Digits typed after the decimal mark (0 to 2); -1 while no mark was typed. */
    int m_decimalsTyped = -1;
    QLabel *m_display = nullptr;
    QPushButton *m_sign = nullptr;
};
