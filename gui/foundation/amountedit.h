#pragma once
#include "campaign/amount.h"
#include "campaign/decimaltext.h"
#include "campaign/quantity.h"

#include <QWidget>

class AmountValidator;
class KELVORCalculator;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;

/** The entry field of money amounts and quantities: a right-aligned line edit kept at a
 *  fixed number of decimals, and a button that opens a pop-up calculator (also opened by
 *  typing an operator or F12).
 *
 *  A typed number is read as typed, or refused in words (NumberRule, in the default
 *  locale): no key is dropped or rewritten while the person types, and the text is read when
 *  the field is left, and when its form takes it (OK, Return: `takeAll`). A readable text is
 *  shown in the locale's plain form and becomes the value. One that cannot be read, that has
 *  more decimals than the field keeps, or that lies out of range is refused: it stays as
 *  typed, so that the person mends it; `errorText()` says why and names what the field
 *  takes, `tell()` says it through the program's prompt and puts the focus back in the
 *  field, as leaving it by Tab or a click does once. While the text cannot be taken the
 *  getters give the old value, and a form that takes its fields stays open.
 *
 *  A text the program loads is its own value: one that does not read (or keeps more
 *  decimals than the field) falls back to the last readable text.
 *
 *  `valueChanged` comes on focus loss when the value differs from the committed one (not
 *  while the calculator is open), and after every calculator result. */
class AmountEdit : public QWidget
{
    Q_OBJECT

public:
    /** The decimals of a field that takes a percentage (a tax rate, a discount, a share of
     *  sales): a percentage applies as typed, so 12.345 % must be typeable. */
    static constexpr int PercentPrecision = 4;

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
    /** Also brings the tab page that holds the field to the front, within the field's own
     *  window only. */
    void focusAndSelectAll();

    QString text() const;
    double doubleValue() const;
    KELVOR::Amount amount() const;
    /** Halves away from zero. */
    int intValue() const;
    KELVOR::Quantity quantity() const;

    /** Why the last commit was refused; empty after one that was taken. */
    QString errorText() const { return m_errorText; }

    /** Takes the text the field shows as its value, as leaving the field does. False when
     *  it cannot be taken: the text stays as typed, `errorText()` says why and the value
     *  is the old one. A disabled or read-only field takes nothing and answers true. */
    bool take();
    /** Says why the text was refused (`errorText()`) in a message titled with the field's
     *  window title, then gives the field the focus; the text stays as typed. */
    void tell();
    /** Takes every amount field below p_form, in the order they were made (the form's
     *  order); the first that refused its text, or null when all took theirs. Whatever a
     *  form reads of its fields afterwards is what they show. */
    static AmountEdit *takeAll(const QWidget *p_form);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    KELVORCalculator *calculator() const { return m_calculator; }
    QFrame *popup() const { return m_popup; }

    /** A readable text as the field shows it at that precision (p = the locale's decimal
     *  mark): 1 to 20 adds p and zeros up to that many decimals, never cutting any; 0 drops
     *  the decimals; -1 drops trailing zeros, then a trailing p. Group separators go. Empty,
     *  and a text that does not read, stay as they are. */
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
    /** The value at the field's precision (six decimals for -1), as the field shows it. */
    QString written(double p_value) const;
    bool operatorKey(QKeyEvent *p_event);
    /** Takes a readable text as the value, or refuses it (see take()). */
    bool commit();
    /** Shows why a text was refused (errorText) in a tip below the field. */
    void showError();
    /** tell(), once the click that moved the focus away has done its work, unless that
     *  closed the window or the refusal was told meanwhile. */
    void tellLater();
    /** The reading of the text, or of the committed text while the text cannot be taken
     *  (an empty text reads as 0). */
    KELVOR::DecimalText::Reading reading() const;

    QLineEdit *m_lineEdit = nullptr;
    QPushButton *m_calculatorButton = nullptr;
    QFrame *m_popup = nullptr;
    KELVORCalculator *m_calculator = nullptr;
    AmountValidator *m_validator = nullptr;
    int m_precision = 2;
    QString m_lastValidText;
    QString m_committedText;
    QString m_errorText;
    /** The refused text last told, so that leaving it again does not say it again. */
    QString m_toldText;
    bool m_loading = false;
    QString m_prefix;
    QString m_suffix;
};
