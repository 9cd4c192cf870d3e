#include "foundation/amountedit.h"

#include "foundation/installpaths.h"
#include "foundation/kelvorcalculator.h"

#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QString decimalPoint()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QStringLiteral(".") : point;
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

    m_validator = new QDoubleValidator(0, 1000000000, m_precision, this);
    m_validator->setNotation(QDoubleValidator::StandardNotation);
    m_lineEdit->setValidator(m_validator);
    m_lineEdit->setAlignment(Qt::AlignRight);
    m_lineEdit->installEventFilter(this);

    m_calculatorButton->setFixedWidth(m_calculatorButton->sizeHint().height());
    m_calculatorButton->setFixedHeight(m_lineEdit->sizeHint().height());

    const QString initial = m_precision > 0 ? QStringLiteral("0") + decimalPoint() + QString(m_precision, QLatin1Char('0'))
                                            : QStringLiteral("0");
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

QString AmountEdit::canonical(const QString &p_text)
{
    const QLocale locale;
    QString text = p_text;
    text.remove(locale.groupSeparator());
    text.replace(decimalPoint(), QStringLiteral("."));
    text.replace(locale.negativeSign(), QStringLiteral("-"));
    return text;
}

QString AmountEdit::normalized(const QString &p_text, int p_precision)
{
    const QString point = decimalPoint();
    QString text = p_text;
    if (text.isEmpty())
        return text;
    if (p_precision > 0) {
        const qsizetype at = text.indexOf(point);
        if (at < 0)
            text += point + QString(p_precision, QLatin1Char('0'));
        else if (const qsizetype decimals = text.size() - at - point.size(); decimals < p_precision)
            text += QString(p_precision - decimals, QLatin1Char('0'));
    } else if (p_precision == 0) {
        const qsizetype at = text.indexOf(point);
        if (at >= 0)
            text.truncate(at);
    } else if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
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
    QString text = QString::number(p_value, 'f', m_precision < 0 ? 6 : m_precision);
    return text.replace(QLatin1Char('.'), decimalPoint());
}

void AmountEdit::setPrecision(int p_precision)
{
    if (p_precision < -1 || p_precision > 20 || p_precision == m_precision)
        return;
    m_validator->setDecimals(p_precision);
    m_precision = p_precision;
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
    m_lineEdit->selectAll();
    m_lineEdit->setFocus();
}

QString AmountEdit::text() const
{
    return m_lineEdit->text();
}

double AmountEdit::doubleValue() const
{
    return canonical(m_lineEdit->text()).toDouble();
}

KELVOR::Amount AmountEdit::amount() const
{
    return KELVOR::Amount(canonical(m_lineEdit->text()));
}

int AmountEdit::intValue() const
{
    return amount().roundToInt();
}

KELVOR::Quantity AmountEdit::quantity() const
{
    return KELVOR::Quantity(canonical(m_lineEdit->text()));
}

void AmountEdit::loadText(const QString &p_text)
{
    m_lineEdit->setText(p_text);
    normalizeText();
    m_committedText = m_lineEdit->text();
}

void AmountEdit::clearText()
{
    m_committedText.clear();
    m_lineEdit->setText(QString());
}

void AmountEdit::setText(const QString &p_text)
{
    setDoubleValue(canonical(p_text).toDouble());
}

void AmountEdit::setAmount(KELVOR::Amount p_amount)
{
    QString text = canonical(p_amount.toString());
    loadText(text.replace(QLatin1Char('.'), decimalPoint()));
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
    QString checked = p_text;
    int position = 0;
    const QValidator::State state = m_validator->validate(checked, position);
    const QLocale locale;
    const bool accepted = state == QValidator::Acceptable
                          || (state == QValidator::Intermediate
                              && (p_text.size() != 1 || p_text == decimalPoint() || p_text == locale.negativeSign()
                                  || p_text == locale.positiveSign()));
    if (accepted) {
        m_lastValidText = p_text;
        Q_EMIT textChanged(m_lineEdit->text());
    } else {
        m_lineEdit->setText(m_lastValidText);
    }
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
    if (p_event->type() == QEvent::FocusOut) {
        normalizeText();
        if (KELVOR::Amount(canonical(m_committedText)) != amount() && !m_calculator->isVisible())
            Q_EMIT valueChanged(doubleValue());
        m_committedText = m_lineEdit->text();
    }
    return false;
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
    m_calculator->openWithValue(canonical(m_lineEdit->text()), p_key);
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
    m_lineEdit->setText(written(canonical(m_calculator->resultText()).toDouble()));
    normalizeText();
    Q_EMIT valueChanged(doubleValue());
    m_committedText = m_lineEdit->text();
}
