/*
 * Keeps a number in two forms: digits with a separate sign, which are the value, and the text
 * typed on a keyboard, which the display prefers while there is any. Touch keys and setters end in
 * setDigits(), which drops the typed text; keyboard input goes through typeText(), which updates
 * the digits only when the text reads. The owner calls take() before using the value, because an
 * unreadable text leaves the last readable number in place.
 */
#include "pos/posnumericpad.h"

#include "pos/posamounttext.h"

#include "foundation/installpaths.h"
#include "foundation/programfont.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

using KELVOR::Amount;

namespace {

constexpr int KeySize = 60;

QFont padFont()
{
    return ProgramFont::sized(QFont(), 20, true);
}

} // namespace

// createUI() has to come first: clear() writes to the display it makes.
POSNumericPad::POSNumericPad(int p_mode, QWidget *p_parent) : QWidget(p_parent), m_mode(p_mode)
{
    createUI();
    clear();
}

void POSNumericPad::createUI()
{
    auto *layout = new QVBoxLayout(this);
    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("display"));
    m_display->setFixedHeight(KeySize);
    m_display->setFont(padFont());
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setMargin(5);
    m_display->setTextInteractionFlags(Qt::NoTextInteraction);
    m_display->setAutoFillBackground(true);
    QPalette white = m_display->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_display->setPalette(white);
    layout->addWidget(m_display);

    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    auto key = [this, grid](const QString &p_text, const QString &p_name, int p_row, int p_column, int p_rows = 1,
                            int p_columns = 1) {
        auto *button = new QPushButton(p_text, this);
        button->setObjectName(p_name);
        button->setFont(padFont());
        button->setFixedSize(KeySize * p_columns, KeySize * p_rows);
        // The keys take no focus, so a click leaves the keyboard where it was.
        button->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(button, p_row, p_column, p_rows, p_columns);
        return button;
    };
    static const struct { const char *digit; int row; int column; } digitKeys[] = {
        {"7", 0, 1}, {"8", 0, 2}, {"9", 0, 3}, {"4", 1, 1}, {"5", 1, 2},
        {"6", 1, 3}, {"1", 2, 1}, {"2", 2, 2}, {"3", 2, 3}, {"00", 3, 1}};
    // addDigit() appends the object name of the key pressed, so text and name are both the digits.
    for (const auto &digit : digitKeys)
        connect(key(QString::fromLatin1(digit.digit), QString::fromLatin1(digit.digit), digit.row, digit.column),
                &QPushButton::clicked, this, &POSNumericPad::addDigit);
    connect(key(QStringLiteral("0"), QStringLiteral("0"), 3, 2, 1, 2), &QPushButton::clicked, this,
            &POSNumericPad::addDigit);

    m_sign = key(QStringLiteral("+/-"), QStringLiteral("sign"), 0, 0);
    connect(m_sign, &QPushButton::clicked, this, &POSNumericPad::toggleSign);
    QPushButton *clearKey = key(QString(), QStringLiteral("clearKey"), 1, 0);
    clearKey->setIcon(InstallPaths::icon(QStringLiteral("clear.png")));
    clearKey->setIconSize(QSize(48, 48));
    connect(clearKey, &QPushButton::clicked, this, &POSNumericPad::clear);
    QPushButton *eraseKey = key(QString(), QStringLiteral("eraseKey"), 2, 0, 2, 1);
    eraseKey->setIcon(InstallPaths::icon(QStringLiteral("erase.png")));
    eraseKey->setIconSize(QSize(48, 48));
    connect(eraseKey, &QPushButton::clicked, this, &POSNumericPad::eraseLastDigit);
}

int POSNumericPad::intValue() const
{
    if (m_mode != IntegerMode)
        return 0;
    // Nine digits, at most 999999999, fit an int.
    const int magnitude = m_digits.toInt();
    return m_positive ? magnitude : -magnitude;
}

Amount POSNumericPad::value() const
{
    if (m_mode != AmountMode)
        return Amount();
    // Amount counts ten-thousandths, hence the factor 100: the digits "1250" are 1250 hundredths,
    // a count of 125000, which is 12.50.
    const qint64 hundredths = m_digits.toLongLong();
    return Amount::fromCount((m_positive ? hundredths : -hundredths) * 100);
}

void POSNumericPad::setIntValue(int p_value)
{
    if (m_mode != IntegerMode)
        return;
    // Widened before llabs(), since the magnitude of the smallest int does not fit an int. With
    // the sign key off, -5 becomes a positive 5.
    setDigits(QString::number(std::llabs(qint64(p_value))), p_value >= 0 || !isSignEnabled());
}

// A count of -12345 gives (12345 + 50) / 100 = 123, shown as a negative 1.23; -12350 gives 124.
// Rounding works on the magnitude, so both signs round alike.
void POSNumericPad::setValue(const Amount &p_value)
{
    if (m_mode != AmountMode)
        return;
    // Whole hundredths, half a hundredth rounded away from zero.
    const qint64 hundredths = (std::llabs(p_value.count()) + 50) / 100;
    setDigits(QString::number(hundredths), p_value >= Amount() || !isSignEnabled());
}

void POSNumericPad::setSignEnabled(bool p_enabled)
{
    m_sign->setEnabled(p_enabled);
    if (!p_enabled && !m_positive) {
        m_positive = true;
        updateLabel();
    }
}

bool POSNumericPad::isSignEnabled() const
{
    return m_sign->isEnabled();
}

void POSNumericPad::hideDisplay()
{
    m_display->hide();
}

void POSNumericPad::clear()
{
    setDigits(QStringLiteral("0"), true);
}

// Erasing the only typed character resets the pad to a positive 0, not to the number shown before
// typing. Without typed text a digit goes instead, "125" becoming "12" and a single digit "0", and
// the sign stays.
void POSNumericPad::eraseLastDigit()
{
    if (!m_typed.isEmpty())
        typeText(m_typed.chopped(1));
    else
        setDigits(m_digits.size() > 1 ? m_digits.chopped(1) : QStringLiteral("0"), m_positive);
}

void POSNumericPad::addDigit()
{
    if (const auto *key = qobject_cast<const QPushButton *>(sender()))
        appendDigits(key->objectName());
}

bool POSNumericPad::typeKey(const QKeyEvent &p_event)
{
    const bool keypad = p_event.modifiers().testFlag(Qt::KeypadModifier);
    // Shift is ignored because the event's text already reflects it, and the keypad flag because
    // it only says where the key is.
    const Qt::KeyboardModifiers modifiers = p_event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier)
        return false;
    if (p_event.key() == Qt::Key_Backspace) {
        eraseLastDigit();
        return true;
    }
    const QString text = p_event.text();
    // Return and Escape carry control characters or no text and so go back to the window.
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    const bool keypadPoint = keypad && (text == QLatin1String(".") || text == QLatin1String(","));
    typeText(m_typed + (keypadPoint ? QLocale().decimalPoint() : text));
    return true;
}

NumberRule POSNumericPad::rule() const
{
    // The largest numbers that nine digits hold.
    const double top = m_mode == AmountMode ? 9999999.99 : 999999999;
    // With the sign key off the lower limit is 0, so the range follows the key's present state.
    return NumberRule(m_mode == AmountMode ? 2 : 0, isSignEnabled() ? -top : 0, top);
}

void POSNumericPad::typeText(const QString &p_typed)
{
    if (p_typed.isEmpty()) {
        setDigits(QStringLiteral("0"), true);
        return;
    }
    m_typed = p_typed;
    const NumberRule::Reading reading = rule().read(m_typed);
    if (reading.ok()) {
        // The reading counts ten-thousandths too: "12.5" is 125000, which gives 1250 hundredths in
        // amount mode, and "12" is 120000, which gives 12 in integer mode.
        const qint64 units = reading.count / (m_mode == AmountMode ? 100 : 10000);
        m_digits = QString::number(std::llabs(units));
        m_positive = !reading.number.negative;
    }
    updateLabel();
    Q_EMIT valueChanged();
}

bool POSNumericPad::take()
{
    // Read again here rather than remembered from the last key, so the limits in force now apply.
    m_refusal = m_typed.isEmpty() ? QString() : rule().read(m_typed).refusal;
    return m_refusal.isEmpty();
}

// A lone "0" is replaced, not extended, and "00" leaves it alone, which keeps leading zeros out. A
// key that would pass nine digits is ignored whole: eight digits still take "5" but not "00". Even
// then setDigits() runs and ends the typing.
void POSNumericPad::appendDigits(const QString &p_typed)
{
    QString digits = m_digits;
    if (digits == QStringLiteral("0")) {
        if (p_typed != QStringLiteral("00"))
            digits = p_typed;
    } else if (digits.size() + p_typed.size() <= MaxDigits) {
        digits += p_typed;
    }
    setDigits(digits, m_positive);
}

// The sign is kept apart from the digits, so it can be set first: sign, then 5, gives -5.
void POSNumericPad::toggleSign()
{
    setDigits(m_digits, !m_positive);
}

// Takes the digits unchecked; callers pass them without leading zeros. The signal comes last, so
// that its receivers read the new state, and is sent even when nothing changed.
void POSNumericPad::setDigits(const QString &p_digits, bool p_positive)
{
    m_digits = p_digits;
    m_positive = p_positive;
    m_typed.clear();
    m_refusal.clear();
    updateLabel();
    Q_EMIT valueChanged();
}

QString POSNumericPad::displayText() const
{
    if (!m_typed.isEmpty())
        return m_typed;
    const QString text = m_mode == AmountMode ? POSAmountText::fromHundredths(m_digits) : m_digits;
    return m_positive ? text : QStringLiteral("- ") + text;
}

void POSNumericPad::updateLabel()
{
    m_display->setText(displayText());
}
