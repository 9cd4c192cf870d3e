#pragma once
#include "campaign/amount.h"

#include <QWidget>

class QLabel;
class QPushButton;

/** The touch pad of the point of sale: large digit keys, "00", a sign key, clear and
 *  erase, above them a display. It holds digits (at most nine, no leading zero) and a
 *  sign, read as a whole number (IntegerMode) or as an amount in hundredths (AmountMode,
 *  the last two digits are the decimals). The digit keys are named after their digits. */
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
    /** Sets digits and sign, refreshes the display and announces it. */
    void setDigits(const QString &p_digits, bool p_positive);

    const int m_mode;
    QString m_digits = QStringLiteral("0");
    bool m_positive = true;
    QLabel *m_display = nullptr;
    QPushButton *m_sign = nullptr;
};
