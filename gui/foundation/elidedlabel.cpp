#include "foundation/elidedlabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

ElidedLabel::ElidedLabel(QWidget *p_parent) : QLabel(p_parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setText(const QString &p_text, const QString &p_name)
{
    m_name = p_name;
    QLabel::setText(p_text);
}

qsizetype ElidedLabel::namePosition() const
{
    return m_name.isEmpty() ? -1 : plainText().indexOf(m_name);
}

namespace {

/** The text with each run of tabs made one space: a title's tabs, which stand its name far
 *  from its words, give way where the label is narrower than they stand. */
QString tabsCollapsed(QString p_text)
{
    static const QRegularExpression tabs(QStringLiteral("\t+"));
    return p_text.replace(tabs, QStringLiteral(" "));
}

} // namespace

QString ElidedLabel::withNameShortened(int p_letters) const
{
    const qsizetype at = namePosition();
    if (at < 0)
        return QString();
    QString words = plainText();
    const QString kept = m_name.size() > p_letters ? m_name.left(p_letters) + QStringLiteral("…") : m_name;
    return tabsCollapsed(words.replace(at, m_name.size(), kept));
}

QString ElidedLabel::ownWords() const
{
    return withNameShortened(0);
}

void ElidedLabel::setLeastNameLetters(int p_letters)
{
    m_leastNameLetters = p_letters;
    updateGeometry();
}

namespace {

/** The width of a line as the label paints it: its tabs expanded to their stops (a
 *  title's name stands after two of them). */
int paintedWidth(const QFontMetrics &p_metrics, const QString &p_text)
{
    return p_metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, p_text).width();
}

} // namespace

int ElidedLabel::textWidth(const QString &p_text) const
{
    return paintedWidth(fontMetrics(), p_text) + 2 * margin() + (indent() > 0 ? indent() : 0)
           + contentsMargins().left() + contentsMargins().right();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize whole = QLabel::minimumSizeHint();
    const QString own = withNameShortened(m_leastNameLetters);
    const int least = std::max(fontMetrics().averageCharWidth() * 10 + 2 * margin() + contentsMargins().left()
                                   + contentsMargins().right(),
                               own.isEmpty() ? 0 : textWidth(own));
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

QString ElidedLabel::shownText() const
{
    return isElided() ? shortened(room()) : plainText();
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
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextExpandTabs, palette(), isEnabled(), shownText(),
                          foregroundRole());
}

QString ElidedLabel::shortened(int p_width) const
{
    const QString text = plainText();
    const qsizetype at = namePosition();
    if (at >= 0) {
        QString before = text.left(at);
        QString after = text.mid(at + m_name.size());
        const QFontMetrics metrics = fontMetrics();
        // Too narrow for the words with their tabs: the tabs give way before the name.
        if (paintedWidth(metrics, before + QStringLiteral("…") + after) > p_width) {
            before = tabsCollapsed(before);
            after = tabsCollapsed(after);
        }
        // The name's room: what the whole line leaves, its tabs as painted, beside the name.
        // Measured apart, the pieces may come a pixel short of the line they make: the line
        // is measured whole, and the name shortened by what it lacks.
        for (int left = p_width - paintedWidth(metrics, before + after);
             left >= metrics.horizontalAdvance(QStringLiteral("…"));) {
            const QString shown = before + metrics.elidedText(m_name, Qt::ElideRight, left) + after;
            const int over = paintedWidth(metrics, shown) - p_width;
            if (over <= 0)
                return shown;
            left -= over;
        }
    }
    // The toolkit's shortening may come a pixel past the room, as the line is painted:
    // shortened again by what it lacks.
    const QFontMetrics metrics = fontMetrics();
    QString shown = metrics.elidedText(text, Qt::ElideRight, p_width, Qt::TextExpandTabs);
    for (int width = p_width; !shown.isEmpty() && paintedWidth(metrics, shown) > p_width;) {
        width -= paintedWidth(metrics, shown) - p_width;
        shown = width > 0 ? metrics.elidedText(text, Qt::ElideRight, width, Qt::TextExpandTabs) : QString();
    }
    return shown;
}

void ElidedLabel::updateTip()
{
    const QString tip = isElided() ? plainText() : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}
