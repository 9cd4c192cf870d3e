/*
 * Picks a cell's background from the mode, the column and the displayed text, then lets the base
 * class draw over it. `paint()` hands the shown text to `fillFor()`, which reads quantities back
 * through `cellNumber()` and colours them through `stockFill()`. The colours therefore depend on
 * how the model words its cells.
 */
#include "foundation/delegate.h"

#include "campaign/decimaltext.h"
#include "campaign/enumerations.h"

#include <QPainter>

Delegate::Delegate(QObject *p_parent) : QStyledItemDelegate(p_parent) {}

double Delegate::cellNumber(const QString &p_text)
{
    // A quantity cell shows the number in the locale, then a space and the unit.
    const qsizetype blank = p_text.indexOf(QLatin1Char(' '));
    // Only a plain space ends the number: "-3 kg" is read as "-3", while a no-break space between
    // digit groups stays in it.
    const KELVOR::DecimalText::Reading reading = KELVOR::DecimalText().read(blank < 0 ? p_text : p_text.left(blank));
    // Text that does not read counts as 0, so a quantity column gives it the zero fill.
    return reading.ok() ? reading.number.toDouble() : 0;
}

namespace {

/** The zero fill, or opaque red below zero; nothing above. */
QColor stockFill(double p_number, int p_zeroAlpha)
{
    if (p_number < 0)
        return QColor(Qt::red);
    if (p_number == 0)
        return QColor(255, 200, 200, p_zeroAlpha);
    return QColor();
}

bool isUndeliveredText(const QString &p_text)
{
    // The running translation's text, and the two that older versions wrote.
    return p_text == KELVOR::getLiteralDeliveryStatus(KELVOR::DeliveryStatus::NonDelivered)
        || p_text == QStringLiteral("Non livré") || p_text == QStringLiteral("Not delivered");
}

} // namespace

QColor Delegate::fillFor(int p_mode, int p_column, const QString &p_text)
{
    switch (p_mode) {
    case 1234:
        return p_column == 5 && isUndeliveredText(p_text) ? QColor(255, 200, 200, 200) : QColor();
    case 12345:
        switch (p_column) {
        case 0: return QColor(100, 100, 100, 100);
        case 2: return QColor(200, 200, 255, 100);
        case 3: return QColor(200, 255, 200, 100);
        case 4: return stockFill(cellNumber(p_text), 100);
        default: return QColor();
        }
    case 1:
        switch (p_column) {
        case 2:
        case 3:
        case 5: return stockFill(cellNumber(p_text), 100);
        // At 0 this column is twice as opaque as its neighbours (200 against 100); below 0 they
        // share the same red.
        case 4: return stockFill(cellNumber(p_text), 200);
        default: return QColor();
        }
    default: return QColor();
    }
}

void Delegate::paint(QPainter *p_painter, const QStyleOptionViewItem &p_option, const QModelIndex &p_index) const
{
    QStyleOptionViewItem option(p_option);
    option.displayAlignment = Qt::AlignCenter;
    const QVariant shown = p_index.data(Qt::DisplayRole);
    const QString text = shown.canConvert<QString>() ? shown.toString() : QString();
    const QColor fill = fillFor(mode, p_index.column(), text);
    // Filled before the base class paints, or the colour would cover the text.
    if (fill.isValid())
        p_painter->fillRect(option.rect, fill);
    QStyledItemDelegate::paint(p_painter, option, p_index);
}
