/*
 * Runs a calculator from button clicks and key presses, which both end in the same slots. The
 * number being typed is kept as text with '.' as its point, whatever the locale; it turns into a
 * double only when an operation or the percent key needs it, and only the shown text takes the
 * locale's symbol. An operator key first works out the operation waiting from before, then waits
 * itself for the next number. A sum or difference is put aside while a product or quotient after
 * it is worked out. An empty operand means that no number has been typed since the last operation.
 */
#include "foundation/kelvorcalculator.h"

#include "foundation/programfont.h"

#include "campaign/decimaltext.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

// The symbol is fixed here for the calculator's life; a locale that gives no decimal point gets
// '.'.
KELVORCalculator::KELVORCalculator(QWidget *p_parent)
    : QFrame(p_parent), m_decimalSymbol(QLocale().decimalPoint().isEmpty() ? QLatin1Char('.') : QLocale().decimalPoint().at(0))
{
    auto *grid = new QGridLayout(this);
    m_display = new QLabel(this);
    QPalette palette = m_display->palette();
    palette.setBrush(QPalette::Window, QBrush(QColor(QStringLiteral("#BDFFB4")), Qt::SolidPattern));
    m_display->setPalette(palette);
    // A label leaves its background to its parent unless told to fill it, so the palette's colour
    // would not show without this.
    m_display->setAutoFillBackground(true);
    m_display->setFixedHeight(40);
    m_display->setFont(ProgramFont::sized(m_display->font(), 16));
    m_display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_display, 0, 0, 1, 6);

    struct Place
    {
        QString label;
        int row, column, rowSpan, columnSpan;
    };
    // The position in this table is the button's number: 0 to 9 are the digits, 10 the decimal
    // symbol, and 11 to 15 must match the values of Operation. The slots are connected and the
    // keys mapped by these numbers, so a reordered row would give a button another's action.
    const Place places[20] = {
        {QStringLiteral("0"), 4, 1, 1, 2}, {QStringLiteral("1"), 3, 1, 1, 1}, {QStringLiteral("2"), 3, 2, 1, 1},
        {QStringLiteral("3"), 3, 3, 1, 1}, {QStringLiteral("4"), 2, 1, 1, 1}, {QStringLiteral("5"), 2, 2, 1, 1},
        {QStringLiteral("6"), 2, 3, 1, 1}, {QStringLiteral("7"), 1, 1, 1, 1}, {QStringLiteral("8"), 1, 2, 1, 1},
        {QStringLiteral("9"), 1, 3, 1, 1}, {QString(m_decimalSymbol), 4, 3, 1, 1}, {QStringLiteral("+"), 3, 4, 2, 1},
        {QStringLiteral("-"), 2, 4, 1, 1}, {QStringLiteral("/"), 2, 5, 1, 1}, {QStringLiteral("X"), 1, 4, 1, 1},
        {QStringLiteral("="), 3, 5, 2, 1}, {QStringLiteral("+/-"), 1, 0, 1, 1}, {QStringLiteral("%"), 1, 5, 1, 1},
        {QStringLiteral("C"), 3, 0, 2, 1}, {QStringLiteral("AC"), 2, 0, 1, 1},
    };
    for (int i = 0; i < 20; ++i) {
        const Place &place = places[i];
        auto *button = new QPushButton(place.label, this);
        QFont bold = button->font();
        bold.setWeight(QFont::Bold);
        button->setFont(bold);
        button->setFixedSize(40 * place.columnSpan, 40 * place.rowSpan);
        grid->addWidget(button, place.row, place.column, place.rowSpan, place.columnSpan);
        m_buttons[i] = button;
    }
    m_buttons[Equals]->setFocus();

    // Only the display gets the 0; the operand stays empty, so the first digit does not follow a
    // leading zero.
    changeDisplay(QStringLiteral("0"));
    for (int digit = 0; digit <= 9; ++digit)
        connect(m_buttons[digit], &QPushButton::clicked, this, [this, digit] { digitClicked(digit); });
    for (int operation = Plus; operation <= Equals; ++operation)
        connect(m_buttons[operation], &QPushButton::clicked, this, [this, operation] { calculationClicked(operation); });
    connect(m_buttons[10], &QPushButton::clicked, this, &KELVORCalculator::commaClicked);
    connect(m_buttons[16], &QPushButton::clicked, this, &KELVORCalculator::plusminusClicked);
    connect(m_buttons[17], &QPushButton::clicked, this, &KELVORCalculator::percentClicked);
    connect(m_buttons[18], &QPushButton::clicked, this, &KELVORCalculator::clearClicked);
    connect(m_buttons[19], &QPushButton::clicked, this, &KELVORCalculator::clearAllClicked);

    // The keys are 40 pixels square; the window takes what the grid with its spacing and
    // margins needs, so that no key is cut.
    setFixedSize(sizeHint().expandedTo(QSize(6 * 40 + 30, 40 + 4 * 40 + 20)));
}

// The number is written with six decimals and then shortened: 2.5 goes from "2.500000" to "2.5",
// and 3 from "3.000000" through "3." to "3". The point stops the loop, so 100 keeps its own zeros.
QString KELVORCalculator::formatValue(double p_value)
{
    QString text = QString::number(p_value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString KELVORCalculator::resultText() const
{
    return QString(m_result).replace(QLatin1Char('.'), m_decimalSymbol);
}

// Takes off the bold tags that changeDisplay puts around the text.
QString KELVORCalculator::displayText() const
{
    QString text = m_display->text();
    return text.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
}

void KELVORCalculator::changeDisplay(QString p_text)
{
    m_display->setText(QStringLiteral("<b>") + p_text.replace(QLatin1Char('.'), m_decimalSymbol)
                       + QStringLiteral("</b>"));
}

// Digits past MaxOperandLength are dropped; a sign and a point count towards the length.
void KELVORCalculator::digitClicked(int p_button)
{
    if (m_startFresh) {
        m_operand.clear();
        m_startFresh = false;
    }
    m_operand = (m_operand + QString::number(p_button)).left(MaxOperandLength);
    changeDisplay(m_operand);
}

// A point typed first gives "0."; a second one changes nothing.
void KELVORCalculator::commaClicked()
{
    if (m_operand.isEmpty())
        m_operand = QStringLiteral("0");
    if (!m_operand.contains(QLatin1Char('.')))
        m_operand += QLatin1Char('.');
    m_operand = m_operand.left(MaxOperandLength);
    changeDisplay(m_operand);
}

// Without a typed number the last result becomes the operand: after 2 + 3 = this gives -5, ready
// for the next operation. Before any result there is nothing to turn.
void KELVORCalculator::plusminusClicked()
{
    if (m_operand.isEmpty())
        m_operand = m_result;
    if (m_operand.isEmpty())
        return;
    if (m_operand.contains(QLatin1Char('-')))
        m_operand.remove(QLatin1Char('-'));
    else
        m_operand.prepend(QLatin1Char('-'));
    changeDisplay(m_operand);
}

void KELVORCalculator::clearClicked()
{
    m_operand.chop(1);
    changeDisplay(m_operand.isEmpty() ? QStringLiteral("0") : m_operand);
}

// A + or − waiting behind a × or / goes too, so it never joins a later calculation.
void KELVORCalculator::clearAllClicked()
{
    m_operand.clear();
    m_pending = None;
    m_held = None;
    changeDisplay(QStringLiteral("0"));
}

// After + or − the operand is a percentage of the accumulator: 200 + 10 % turns the 10 into 20,
// and '=' then gives 220. After × or / it is a plain hundredth: 50 × 10 % turns it into 0.1, and
// '=' gives 5. With no operation waiting the key does nothing.
void KELVORCalculator::percentClicked()
{
    if (m_pending == None)
        return;
    double value = m_operand.toDouble();
    if (m_pending == Plus || m_pending == Minus)
        value = m_accumulator * value / 100;
    else
        value = value / 100;
    m_operand = formatValue(value);
    changeDisplay(m_operand);
}

// The accumulator keeps the full double and only the text is rounded, so 1 / 3 × 3 comes back to 1
// rather than 0.999999.
void KELVORCalculator::showResult(double p_value)
{
    m_accumulator = p_value;
    m_result = formatValue(p_value);
    changeDisplay(m_result);
}

void KELVORCalculator::finish(int p_button)
{
    if (p_button == Equals) {
        m_pending = None;
        m_held = None;
        // Comes after showResult has set the result, so a slot called directly can already read it
        // from resultText.
        Q_EMIT signalResultAvailable();
    } else {
        m_pending = p_button;
    }
}

// For 2 + 3 × 4 =, '+' puts 2 in the accumulator. '×' holds that 2 with its plus and makes 3 the
// accumulator. '=' multiplies to 12, then adds the held 2 for 14. A further × or / instead of '='
// would leave the 2 held and carry on from 12.
void KELVORCalculator::calculationClicked(int p_button)
{
    const bool lowPrecedence = p_button == Plus || p_button == Minus || p_button == Equals;
    if (m_operand.isEmpty()) {
        if (m_pending != None && p_button == Equals)
            showResult(m_accumulator);
        // A second operator in a row replaces the waiting one: 5 + × 2 = gives 10.
        if (m_pending != None && p_button != Equals)
            m_pending = p_button;
        else
            finish(p_button);
    } else if (m_pending == None) {
        // The first number of a calculation has nothing to be combined with and becomes the
        // accumulator.
        showResult(m_operand.toDouble());
        finish(p_button);
    } else {
        const double operand = m_operand.toDouble();
        if ((m_pending == Plus || m_pending == Minus) && !lowPrecedence) {
            m_heldValue = m_accumulator;
            m_held = m_pending;
            showResult(operand);
            finish(p_button);
        } else if (m_pending == Divide && operand == 0) {
            // The earlier result stays; '=' announces nothing, so a field keeps its value.
            m_pending = None;
            m_held = None;
            changeDisplay(QStringLiteral("Error"));
            // An operator carries on from the accumulator, which still has the dividend: 6 / 0 + 1
            // = gives 7.
            if (p_button != Equals)
                m_pending = p_button;
        } else {
            double value = m_accumulator;
            switch (m_pending) {
            case Plus: value += operand; break;
            case Minus: value -= operand; break;
            case Times: value *= operand; break;
            case Divide: value /= operand; break;
            }
            if (m_held != None && lowPrecedence) {
                value = m_held == Plus ? m_heldValue + value : m_heldValue - value;
                m_held = None;
            }
            showResult(value);
            finish(p_button);
        }
    }
    // Marks the number as used, so the next digit starts a new one.
    m_operand.clear();
}

void KELVORCalculator::openWithValue(const QString &p_value, QKeyEvent *p_key)
{
    // Read as amounts are read; parentheses around it make it negative. A text that does
    // not read starts from 0.
    QString value = p_value;
    // The brackets are noted before they are removed, as only the number itself goes to the
    // reader. A minus within them does not turn the sign a second time.
    const bool parenthesised = value.contains(QLatin1Char('('));
    value.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const KELVOR::DecimalText::Reading reading = KELVOR::DecimalText().read(value);
    KELVOR::DecimalText::Number number = reading.ok() ? reading.number : KELVOR::DecimalText::Number();
    number.negative = reading.ok() && (number.negative || parenthesised);
    m_operand = number.cForm();
    changeDisplay(formatValue(m_operand.toDouble()));
    // With nothing waiting, the first operator takes the opened value as its first number instead
    // of joining it to an earlier calculation.
    m_pending = None;
    m_held = None;
    if (p_key)
        handleKey(p_key);
    else
        m_startFresh = true;
}

void KELVORCalculator::keyPressEvent(QKeyEvent *p_event)
{
    if (!isVisible()) {
        p_event->ignore();
        return;
    }
    handleKey(p_event);
}

void KELVORCalculator::handleKey(QKeyEvent *p_event)
{
    int button = -1;
    const int key = p_event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        button = key - Qt::Key_0;
    else if (key == Qt::Key_Comma || key == Qt::Key_Period)
        button = 10;
    // Needed for the point, as commaClicked does not look at the flag and would add to the opened
    // value. It must come before the flag is reset below. An operator key leaves the operand, so a
    // value opened as 250 can go on with + 50.
    if (button >= 0 && m_startFresh)
        m_operand.clear();
    switch (key) {
    case Qt::Key_Plus: button = Plus; break;
    case Qt::Key_Minus: button = Minus; break;
    case Qt::Key_Asterisk: button = Times; break;
    case Qt::Key_Slash: button = Divide; break;
    case Qt::Key_Percent: button = 17; break;
    case Qt::Key_Equal:
    case Qt::Key_Return:
    case Qt::Key_Enter: button = Equals; break;
    case Qt::Key_Backspace: button = 18; break;
    case Qt::Key_Delete: button = 19; break;
    default: break;
    }
    m_startFresh = false;
    if (key == Qt::Key_Escape) {
        Q_EMIT signalPleaseClose();
    } else if (button >= 0) {
        // The effect comes at once (keys typed faster than the animation all count); the
        // button shows itself pressed for a moment.
        QPushButton *pressed = m_buttons[button];
        // The click runs the button's slot before it returns and leaves the button up, so the
        // pressed look is set afterwards.
        pressed->click();
        pressed->setDown(true);
        // With the button as the timer's context, the call is dropped if the button is deleted
        // within the 100 milliseconds.
        QTimer::singleShot(100, pressed, [pressed] { pressed->setDown(false); });
    } else {
        p_event->ignore();
    }
}
