#include "foundation/elidedlabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget *p_parent) : QLabel(p_parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize whole = QLabel::minimumSizeHint();
    const int least = fontMetrics().averageCharWidth() * 10 + 2 * margin() + contentsMargins().left()
                      + contentsMargins().right();
    return {std::min(whole.width(), least), whole.height()};
}

QString ElidedLabel::shown() const
{
    const int room = contentsRect().width() - 2 * margin() - (indent() > 0 ? indent() : 0);
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room));
}

bool ElidedLabel::isElided() const
{
    return shown() != text();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    // The text changes without an event of its own: the tip follows what is painted.
    updateTip();
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown(), foregroundRole());
}

void ElidedLabel::updateTip()
{
    const QString tip = isElided() ? text() : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}
