#pragma once
#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <QWidget>

class KELVORCalculator;
class QDoubleValidator;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;

/** The entry field of money amounts and quantities: a right-aligned line edit kept at a
 *  fixed number of decimals, and a button that opens a pop-up calculator (also opened by
 *  typing an operator or F12). Texts the validator refuses never stay.
 *
 *  One conversion rule serves both directions: a text is read by removing the default
 *  locale's group separators and taking its decimal point for '.', then converting exactly;
 *  values are written ungrouped with the locale's decimal point. So "1234,5" typed in a
 *  French or German locale is the same amount as "1234.5" in an American one.
 *
 *  `valueChanged` comes on focus loss when the value differs from the committed one (not
 *  while the calculator is open), and after every calculator result. */
class AmountEdit : public QWidget
{
    Q_OBJECT

public:
    /** p_precision: decimals shown (2 for money, 0 for whole numbers). */
    explicit AmountEdit(int p_precision, QWidget *p_parent = nullptr);

    /** -1 (as many as needed) to 20; anything else, or the same, is ignored. The value is
     *  written again with the new number of decimals. */
    void setPrecision(int p_precision);
    int precision() const { return m_precision; }
    void setRange(double p_bottom, double p_top);
    void setTop(double p_top);
    void setBottom(double p_bottom);
    void setReadOnly(bool p_readOnly);
    /** Kept for the forms that set them; not shown. */
    void setPrefix(const QString &p_prefix) { m_prefix = p_prefix; }
    void setSuffix(const QString &p_suffix) { m_suffix = p_suffix; }
    void focusAndSelectAll();

    QString text() const;
    double doubleValue() const;
    KELVOR::Amount amount() const;
    /** Halves away from zero. */
    int intValue() const;
    KELVOR::Quantity quantity() const;

    QLineEdit *lineEdit() const { return m_lineEdit; }
    KELVORCalculator *calculator() const { return m_calculator; }
    QFrame *popup() const { return m_popup; }

    /** The text in its C form: the locale's group separators removed, its decimal point
     *  and negative sign as '.' and '-'. */
    static QString canonical(const QString &p_text);
    /** The text at that precision (p = the locale's decimal point): 1 to 20 adds p and
     *  zeros up to that many decimals, never cutting any; 0 drops everything from the
     *  first p; -1 drops trailing zeros, then a trailing p. Empty stays empty. */
    static QString normalized(const QString &p_text, int p_precision);
    /** Where the pop-up of that size goes for a field at p_field (screen coordinates) on
     *  that desktop: below the field when it fits, otherwise above; left edges aligned
     *  when it fits, otherwise right edges. */
    static QPoint popupPosition(const QRect &p_field, const QSize &p_popup, const QRect &p_desktop);

public Q_SLOTS:
    /** Normalised; becomes the committed text; no valueChanged. */
    void loadText(const QString &p_text);
    void clearText();
    void setText(const QString &p_text);
    void setAmount(KELVOR::Amount p_amount);
    void setQuantity(KELVOR::Quantity p_quantity);
    void setDoubleValue(double p_value);
    void setIntValue(int p_value);

Q_SIGNALS:
    void valueChanged(double p_newValue);
    void textChanged(const QString &text);

protected Q_SLOTS:
    void theTextChanged(const QString &p_text);
    void slotCalculatorResult();
    void slotCalculatorOpen();

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;
    void keyPressEvent(QKeyEvent *p_event) override;

private:
    void openCalculator(QKeyEvent *p_key);
    void normalizeText();
    /** The value in the C locale at the field's precision, shown with the locale's point. */
    QString written(double p_value) const;
    bool operatorKey(QKeyEvent *p_event);

    QLineEdit *m_lineEdit = nullptr;
    QPushButton *m_calculatorButton = nullptr;
    QFrame *m_popup = nullptr;
    KELVORCalculator *m_calculator = nullptr;
    QDoubleValidator *m_validator = nullptr;
    int m_precision = 2;
    QString m_lastValidText;
    QString m_committedText;
    QString m_prefix;
    QString m_suffix;
};
