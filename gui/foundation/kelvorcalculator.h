#pragma once
#include <QFrame>

class QKeyEvent;
class QLabel;
class QPushButton;

/** A four-function calculator (× and / before + and −) with a display and twenty buttons,
 *  in doubles, showing up to six decimals. '=' announces that a result is available;
 *  Escape asks to be closed. Division by zero shows "Error" and keeps the earlier result. */
class KELVORCalculator : public QFrame
{
    Q_OBJECT

public:
    explicit KELVORCalculator(QWidget *p_parent = nullptr);

    /** Starts from the value, read as amounts are (KELVOR::DecimalText in the default
     *  locale); parentheses around it make it negative; empty text, or text that does not
     *  read, is 0. With a key, the key is handled as if typed on the calculator; without
     *  one, the first digit replaces the value. */
    void openWithValue(const QString &p_value, QKeyEvent *p_key);
    /** The last result, with the locale's decimal point. */
    QString resultText() const;
    /** What the display shows, as plain text. */
    QString displayText() const;

    /** Six decimals at most, no trailing zeros: 2.5, 3, 0.333333. */
    static QString formatValue(double p_value);

Q_SIGNALS:
    void signalResultAvailable();
    void signalPleaseClose();

protected Q_SLOTS:
    void digitClicked(int p_button);
    void calculationClicked(int p_button);
    void commaClicked();
    void plusminusClicked();
    void clearClicked();
    void clearAllClicked();
    void percentClicked();
    void changeDisplay(QString p_text);

protected:
    void keyPressEvent(QKeyEvent *p_event) override;

private:
    enum Operation { None = 0, Plus = 11, Minus = 12, Divide = 13, Times = 14, Equals = 15 };
    static constexpr int MaxOperandLength = 16;

    /** The keyboard's action, whether or not the calculator is shown. */
    void handleKey(QKeyEvent *p_event);
    void showResult(double p_value);
    void finish(int p_button);

    QString m_operand;
    QString m_result;
    QChar m_decimalSymbol;
    double m_heldValue = 0;
    double m_accumulator = 0;
    int m_pending = None;
    int m_held = None;
    QLabel *m_display = nullptr;
    QPushButton *m_buttons[20] = {};
    bool m_startFresh = false;
};
