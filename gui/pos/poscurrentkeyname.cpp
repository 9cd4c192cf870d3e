#include "pos/poscurrentkeyname.h"

#include "foundation/textlines.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

POSCurrentKeyName::POSCurrentKeyName(QWidget *p_parent) : QLabel(p_parent)
{
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize POSCurrentKeyName::chrome() const
{
    // The frame's width is part of the contents margins.
    const QMargins margins = contentsMargins();
    const int around = 2 * margin();
    return {margins.left() + margins.right() + around, margins.top() + margins.bottom() + around};
}

int POSCurrentKeyName::room(int p_width) const
{
    return std::max(0, p_width - chrome().width());
}

QStringList POSCurrentKeyName::lines(int p_room, bool *p_cut) const
{
    if (p_cut)
        *p_cut = false;
    const QString name = text();
    if (name.isEmpty() || p_room <= 0)
        return {};
    // Laid out as painted, on this widget's device.
    QStringList shown = TextLines::broken(name, font(), p_room, this, MostLines);
    if (shown.size() == MostLines) {
        // The last line holds what is left, shortened when it is more than a line.
        const QString last = fontMetrics().elidedText(shown.last(), Qt::ElideRight, p_room);
        if (p_cut)
            *p_cut = last != shown.last();
        shown.last() = last;
    }
    return shown;
}

QStringList POSCurrentKeyName::shownLines() const
{
    return lines(room(width()));
}

bool POSCurrentKeyName::isCut() const
{
    bool cut = false;
    lines(room(width()), &cut);
    return cut;
}

QSize POSCurrentKeyName::minimumSizeHint() const
{
    ensurePolished();
    return QSize(fontMetrics().averageCharWidth() * 4, fontMetrics().lineSpacing()) + chrome();
}

QSize POSCurrentKeyName::sizeHint() const
{
    ensurePolished();
    // A line of about twenty letters, whatever the name: the box's width comes from the
    // lists beside it, and choosing a key of another name moves nothing.
    const int width = std::max(minimumSizeHint().width(), fontMetrics().averageCharWidth() * 20 + chrome().width());
    return {width, heightForWidth(width)};
}

int POSCurrentKeyName::heightForWidth(int p_width) const
{
    // The room of its most lines, whatever the name, so that a longer one moves nothing.
    Q_UNUSED(p_width);
    return MostLines * fontMetrics().lineSpacing() + chrome().height();
}

void POSCurrentKeyName::paintEvent(QPaintEvent *)
{
    bool cut = false;
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QStringList shown = lines(area.width(), &cut);
    // A new text repaints the label without an event of its own: the tip follows the paint.
    if (const QString tip = cut ? text() : QString(); toolTip() != tip)
        setToolTip(tip);
    QPainter painter(this);
    drawFrame(&painter);
    const int spacing = fontMetrics().lineSpacing();
    const int block = int(shown.size()) * spacing;
    int top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += std::max(0, (area.height() - block) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += std::max(0, area.height() - block);
    const int across = int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    for (const QString &line : shown) {
        style()->drawItemText(&painter, QRect(area.left(), top, area.width(), spacing), across, palette(), isEnabled(),
                              line, foregroundRole());
        top += spacing;
    }
}
