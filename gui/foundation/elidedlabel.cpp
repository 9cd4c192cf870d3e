#include "foundation/elidedlabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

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

QString ElidedLabel::plainText() const
{
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    return rich ? QTextDocumentFragment::fromHtml(text()).toPlainText() : text();
}

int ElidedLabel::room() const
{
    return std::max(0, contentsRect().width() - 2 * margin() - (indent() > 0 ? indent() : 0));
}

bool ElidedLabel::isElided() const
{
    return QLabel::minimumSizeHint().width() > width();
}

void ElidedLabel::paintEvent(QPaintEvent *p_event)
{
    // The text changes without an event of its own: the tip follows what is painted.
    updateTip();
    if (!isElided()) {
        QLabel::paintEvent(p_event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(plainText(), Qt::ElideRight, room(), Qt::TextExpandTabs);
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextExpandTabs, palette(), isEnabled(), shown,
                          foregroundRole());
}

void ElidedLabel::updateTip()
{
    const QString tip = isElided() ? plainText() : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}
