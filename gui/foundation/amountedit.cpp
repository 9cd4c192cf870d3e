#include "foundation/amountedit.h"

#include "foundation/amountvalidator.h"
#include "foundation/installpaths.h"
#include "foundation/kelvorcalculator.h"
#include "foundation/prompt.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <cmath>
#include <limits>

using KELVOR::DecimalText;

namespace {

/** Whether the program may load the text into a field: it reads, with no more decimals
 *  than the field keeps, no minus sign where the field takes none, and no more whole digits
 *  than the bound it passes. Just out of range, a loaded value is the form's to judge, in
 *  its own words (a percentage over 100). */
bool loadable(const QString &p_text, int p_precision, double p_bottom, double p_top)
{
    const double bottom = p_bottom >= 0 ? 0 : std::numeric_limits<double>::lowest();
    const NumberRule::Reading reading = NumberRule(p_precision, bottom, std::numeric_limits<double>::max()).read(p_text);
    if (!reading.ok())
        return false;
    const auto wholeDigits = [](double p_bound) {
        return QString::number(std::floor(std::abs(p_bound)), 'f', 0).size();
    };
    const double value = reading.number.toDouble();
    const qsizetype digits = reading.number.whole.size();
    return !(value > p_top && digits > wholeDigits(p_top)) && !(value < p_bottom && digits > wholeDigits(p_bottom));
}

} // namespace

AmountEdit::AmountEdit(int p_precision, QWidget *p_parent) : QWidget(p_parent), m_precision(p_precision)
{
    m_lineEdit = new QLineEdit(this);
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameStyle(QFrame::Panel | QFrame::Plain);
    m_popup->setLineWidth(3);
    m_calculator = new KELVORCalculator(m_popup);
    m_calculator->hide();
    m_popup->setFixedSize(m_calculator->width() + 3, m_calculator->height() + 3);
    m_popup->hide();

    m_calculatorButton = new QPushButton(InstallPaths::icon(QStringLiteral("calc.png")), QString(), this);
    m_calculatorButton->setFocusProxy(m_lineEdit);
    // A tool of the field, never the button Return presses: a dialog makes the first push
    // button that may be a default its default when it has none of its own.
    m_calculatorButton->setAutoDefault(false);
    // Whoever puts the cursor in the field puts it where the amount is typed.
    setFocusProxy(m_lineEdit);

    m_validator = new AmountValidator(m_precision, 0, 1000000000, this);
    m_lineEdit->setValidator(m_validator);
    m_lineEdit->setAlignment(Qt::AlignRight);
    m_lineEdit->installEventFilter(this);

    m_calculatorButton->setFixedWidth(m_calculatorButton->sizeHint().height());
    m_calculatorButton->setFixedHeight(m_lineEdit->sizeHint().height());

    const QString initial = written(0);
    m_committedText = initial;
    m_lastValidText = initial; // a refused first entry falls back to it, never to a blank
    m_lineEdit->setText(initial);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_calculatorButton);

    connect(m_lineEdit, &QLineEdit::textChanged, this, &AmountEdit::theTextChanged);
    connect(m_calculatorButton, &QPushButton::clicked, this, &AmountEdit::slotCalculatorOpen);
    connect(m_calculator, &KELVORCalculator::signalResultAvailable, this, &AmountEdit::slotCalculatorResult);
    connect(m_calculator, &KELVORCalculator::signalPleaseClose, m_popup, &QWidget::hide);
}

QString AmountEdit::normalized(const QString &p_text, int p_precision)
{
    const DecimalText text;
    const DecimalText::Reading reading = text.read(p_text);
    if (!reading.ok())
        return p_text;
    DecimalText::Number number = reading.number;
    if (p_precision > 0 && number.decimals.size() < p_precision)
        number.decimals += QString(p_precision - number.decimals.size(), QLatin1Char('0'));
    else if (p_precision == 0)
        number.decimals.clear();
    else if (p_precision < 0)
        while (number.decimals.endsWith(QLatin1Char('0')))
            number.decimals.chop(1);
    return text.write(number, false);
}

QPoint AmountEdit::popupPosition(const QRect &p_field, const QSize &p_popup, const QRect &p_desktop)
{
    const int desktopBottom = p_desktop.y() + p_desktop.height();
    const int desktopRight = p_desktop.x() + p_desktop.width();
    const int y = p_field.y() + p_field.height() + p_popup.height() <= desktopBottom ? p_field.y() + p_field.height()
                                                                                     : p_field.y() - p_popup.height();
    const int x = p_field.x() + p_popup.width() <= desktopRight ? p_field.x()
                                                                : p_field.x() + p_field.width() - p_popup.width();
    return QPoint(x, y);
}

QString AmountEdit::written(double p_value) const
{
    const QString cForm = QString::number(p_value, 'f', m_precision < 0 ? 6 : m_precision);
    const DecimalText::Reading reading = DecimalText(QLocale::c()).read(cForm);
    return reading.ok() ? normalized(DecimalText().write(reading.number, false), m_precision) : cForm;
}

void AmountEdit::setPrecision(int p_precision)
{
    if (p_precision < -1 || p_precision > 20 || p_precision == m_precision)
        return;
    m_validator->setDecimals(p_precision);
    m_precision = p_precision;
    // A text being typed stays as typed, to be read at the new precision or refused when
    // the field is left: never rounded behind the person's back.
    if (m_lineEdit->text() == m_committedText)
        setDoubleValue(doubleValue());
}

void AmountEdit::setRange(double p_bottom, double p_top)
{
    m_validator->setBottom(p_bottom);
    m_validator->setTop(p_top);
}

void AmountEdit::setTop(double p_top)
{
    m_validator->setTop(p_top);
}

void AmountEdit::setBottom(double p_bottom)
{
    m_validator->setBottom(p_bottom);
}

void AmountEdit::setReadOnly(bool p_readOnly)
{
    m_lineEdit->setReadOnly(p_readOnly);
}

void AmountEdit::focusAndSelectAll()
{
    // A field on a page of a tab widget that is not in front cannot take the focus. The walk
    // ends at the field's own window: the pages of the window that opened it (the main
    // window's behind an editor) are its user's choice.
    for (QWidget *widget = this; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget());
        if (!stack)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(widget);
        else
            stack->setCurrentWidget(widget);
    }
    m_lineEdit->selectAll();
    m_lineEdit->setFocus();
}

bool AmountEdit::take()
{
    if (!isEnabled() || m_lineEdit->isReadOnly())
        return true;
    return commit();
}

AmountEdit *AmountEdit::takeAll(const QWidget *p_form)
{
    AmountEdit *refused = nullptr;
    for (AmountEdit *field : p_form->findChildren<AmountEdit *>()) {
        if (!field->take() && !refused)
            refused = field;
    }
    return refused;
}

QString AmountEdit::text() const
{
    return m_lineEdit->text();
}

DecimalText::Reading AmountEdit::reading() const
{
    const DecimalText text;
    const QString shown = m_lineEdit->text();
    if (shown.trimmed().isEmpty() || m_validator->refusal(shown).isEmpty())
        return text.read(shown);
    return text.read(m_committedText);
}

double AmountEdit::doubleValue() const
{
    const DecimalText::Reading value = reading();
    return value.ok() ? value.number.toDouble() : 0;
}

KELVOR::Amount AmountEdit::amount() const
{
    return KELVOR::Amount::fromCount(reading().count);
}

int AmountEdit::intValue() const
{
    return amount().roundToInt();
}

KELVOR::Quantity AmountEdit::quantity() const
{
    return KELVOR::Quantity::fromCount(reading().count);
}

void AmountEdit::loadText(const QString &p_text)
{
    m_loading = true;
    m_lineEdit->setText(p_text);
    normalizeText();
    m_loading = false;
    m_committedText = m_lineEdit->text();
}

void AmountEdit::clearText()
{
    m_committedText.clear();
    m_lineEdit->setText(QString());
}

void AmountEdit::setText(const QString &p_text)
{
    // A text that does not read goes through the validation, which refuses it.
    const DecimalText::Reading reading = DecimalText().read(p_text);
    if (reading.ok())
        setDoubleValue(reading.number.toDouble());
    else
        loadText(p_text);
}

void AmountEdit::setAmount(KELVOR::Amount p_amount)
{
    loadText(p_amount.toString());
}

void AmountEdit::setQuantity(KELVOR::Quantity p_quantity)
{
    setDoubleValue(p_quantity.toDouble());
}

void AmountEdit::setDoubleValue(double p_value)
{
    loadText(written(p_value));
}

void AmountEdit::setIntValue(int p_value)
{
    loadText(QString::number(p_value));
}

void AmountEdit::normalizeText()
{
    const QString text = normalized(m_lineEdit->text(), m_precision);
    if (text != m_lineEdit->text())
        m_lineEdit->setText(text);
}

void AmountEdit::theTextChanged(const QString &p_text)
{
    if (!isEnabled())
        return;
    const bool readable = p_text.trimmed().isEmpty() || m_validator->refusal(p_text).isEmpty();
    // What the program loads is a value it holds; what a person types stays as typed, to be
    // read or refused in words when the field is left.
    if (m_loading && !readable && !loadable(p_text, m_precision, m_validator->bottom(), m_validator->top())) {
        m_lineEdit->setText(m_lastValidText);
        return;
    }
    if (readable)
        m_lastValidText = p_text;
    m_toldText.clear(); // another text: its refusal is news
    Q_EMIT textChanged(m_lineEdit->text());
}

bool AmountEdit::operatorKey(QKeyEvent *p_event)
{
    const QString key = p_event->text();
    if (key != QLatin1String("%") && key != QLatin1String("*") && key != QLatin1String("/")
        && key != QLatin1String("+") && key != QLatin1String("-"))
        return false;
    if (m_lineEdit->hasSelectedText())
        m_lineEdit->del();
    const QString text = m_lineEdit->text();
    if (key == QLatin1String("+") && text.isEmpty())
        return false;
    if (key == QLatin1String("-")
        && (text.isEmpty() || (m_lineEdit->cursorPosition() == 0 && !text.startsWith(QLatin1Char('-')))))
        return false; // a sign
    openCalculator(p_event);
    return true;
}

bool AmountEdit::eventFilter(QObject *p_watched, QEvent *p_event)
{
    if (p_watched != m_lineEdit)
        return QWidget::eventFilter(p_watched, p_event);
    if (p_event->type() == QEvent::KeyPress)
        return operatorKey(static_cast<QKeyEvent *>(p_event));
    if (p_event->type() == QEvent::FocusOut && !commit() && m_toldText != text()) {
        // Told when the person moved on, not when a box or another window took the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(p_event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
            || reason == Qt::ShortcutFocusReason)
            tellLater();
    }
    return false;
}

bool AmountEdit::commit()
{
    const QString text = m_lineEdit->text();
    // What was loaded and not typed over is the value already; the form's own checks judge
    // it (a percentage over 100 is told in their words).
    if (text == m_committedText) {
        m_errorText.clear();
        return true;
    }
    if (!text.trimmed().isEmpty()) {
        if (const QString why = m_validator->refusal(text); !why.isEmpty()) {
            // Left as typed: the person mends it rather than type it again, and a form
            // that is confirmed meanwhile refuses it (takeAll) instead of storing the old
            // value in silence.
            m_errorText = why;
            showError();
            return false;
        }
    }
    m_errorText.clear();
    const DecimalText reader;
    const qint64 before = reader.read(m_committedText).count;
    normalizeText();
    const bool changed = reader.read(m_lineEdit->text()).count != before;
    m_committedText = m_lineEdit->text();
    if (changed && !m_calculator->isVisible())
        Q_EMIT valueChanged(doubleValue());
    return true;
}

void AmountEdit::showError()
{
    QToolTip::showText(m_lineEdit->mapToGlobal(QPoint(0, m_lineEdit->height())), m_errorText, m_lineEdit);
}

void AmountEdit::tell()
{
    m_toldText = text();
    Prompt::ask(this, QMessageBox::Information, window()->windowTitle(), m_errorText, QMessageBox::Ok);
    focusAndSelectAll();
}

void AmountEdit::tellLater()
{
    // After the click that moved the focus has done its work: OK tells itself (take), and
    // Cancel closes the window, which then has nothing more to hear.
    QTimer::singleShot(0, this, [this] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            QTimer::singleShot(50, this, &AmountEdit::tellLater);
            return;
        }
        if (m_errorText.isEmpty() || m_toldText == text() || !isVisible() || !window()->isVisible()
            || text() == m_committedText)
            return;
        tell();
    });
}

void AmountEdit::keyPressEvent(QKeyEvent *p_event)
{
    if (p_event->key() == Qt::Key_F12)
        openCalculator(nullptr);
    else
        p_event->ignore();
}

void AmountEdit::slotCalculatorOpen()
{
    openCalculator(nullptr);
}

void AmountEdit::openCalculator(QKeyEvent *p_key)
{
    m_calculator->openWithValue(normalized(DecimalText().write(reading().number, false), m_precision), p_key);
    const QRect field(mapToGlobal(QPoint(0, 0)), size());
    const QRect desktop = screen() ? screen()->virtualGeometry() : QRect();
    m_popup->move(popupPosition(field, m_popup->size(), desktop));
    m_popup->resize(m_calculator->size());
    m_popup->show();
    m_calculator->show();
    m_calculator->setFocus();
}

void AmountEdit::slotCalculatorResult()
{
    m_calculator->hide();
    m_popup->hide();
    m_lineEdit->setText(written(DecimalText().read(m_calculator->resultText()).number.toDouble()));
    normalizeText();
    Q_EMIT valueChanged(doubleValue());
    m_committedText = m_lineEdit->text();
}
