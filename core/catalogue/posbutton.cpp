#include "catalogue/posbutton.h"

#include <QEvent>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace KELVOR {

namespace {

constexpr int IconSide = 48;
/** The smallest size, in points, a key's text is written at to show whole. */
constexpr int SmallestPoints = 6;

/** The line broken between its words into lines no wider than p_width; a word wider than
 *  that stands on a line of its own (and sets p_fits false). */
QStringList wrapped(const QString &p_line, const QFontMetrics &p_metrics, int p_width, bool *p_fits)
{
    QStringList lines;
    QString current;
    for (const QString &word : p_line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (current.isEmpty() || p_metrics.horizontalAdvance(longer) <= p_width) {
            current = longer;
        } else {
            lines << current;
            current = word;
        }
        if (p_metrics.horizontalAdvance(word) > p_width)
            *p_fits = false;
    }
    if (!current.isEmpty() || lines.isEmpty())
        lines << current;
    return lines;
}

/** The text as a push button shows it: an ampersand is not a mnemonic mark on a key. */
QString shown(const QStringList &p_lines)
{
    QString text = p_lines.join(QLatin1Char('\n'));
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

POSButton::POSButton(QWidget *p_parent) : QPushButton(p_parent)
{
    QFont boldFont = font();
    boldFont.setWeight(QFont::Bold);
    setFont(boldFont);
    m_font = boldFont;
    setAutoFillBackground(true);
    setIconSize(QSize(IconSide, IconSide));
}

POSButton::POSButton(const POSButtonContent &p_content, QWidget *p_parent) : POSButton(p_parent)
{
    setContent(p_content);
}

void POSButton::setContent(const POSButtonContent &p_content)
{
    m_content = p_content;
    m_hasContent = true;
    if (m_content.showsText()) {
        QPalette buttonPalette = palette();
        buttonPalette.setBrush(QPalette::All, QPalette::Button,
                               QBrush(m_content.backgroundColor, Qt::SolidPattern));
        setPalette(buttonPalette);
        setIcon(QIcon());
    } else {
        setText(QString());
        // The core keeps pictures as images so that it runs without a display; the button
        // is the one place that paints, so the pixmap is made here.
        setIcon(QIcon(QPixmap::fromImage(m_content.picture)));
    }
    fitText();
    update();
}

void POSButton::resizeEvent(QResizeEvent *p_event)
{
    QPushButton::resizeEvent(p_event);
    fitText();
}

void POSButton::changeEvent(QEvent *p_event)
{
    QPushButton::changeEvent(p_event);
    if (m_fitting)
        return;
    if (p_event->type() == QEvent::FontChange) {
        m_font = font();
        fitText();
    } else if (p_event->type() == QEvent::StyleChange) {
        fitText();
    }
}

void POSButton::fitText()
{
    if (!m_hasContent || !m_content.showsText() || m_fitting)
        return;
    m_fitting = true;
    QStyleOptionButton option;
    option.initFrom(this);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QStringList given{m_content.textLine1, m_content.textLine2};
    // The given lines as they are, when they fit; else broken between words, at the
    // button's font or smaller.
    QFont font = m_font;
    QStringList lines = given;
    const int largest = std::max(m_font.pointSize(), SmallestPoints);
    for (int points = largest; points >= SmallestPoints; --points) {
        if (font.pointSize() > 0)
            font.setPointSize(points);
        const QFontMetrics metrics(font);
        bool fits = true;
        lines.clear();
        for (const QString &line : given) {
            if (metrics.horizontalAdvance(line) <= room.width())
                lines << line;
            else
                lines << wrapped(line, metrics, room.width(), &fits);
        }
        // The lines given keep an empty second line, which takes its room too (the style
        // centres it with the others); broken or written smaller, the text drops it, so
        // that it does not push the first line's top out of the key.
        if ((points != largest || lines != given) && lines.size() > 1 && lines.last().isEmpty())
            lines.removeLast();
        if (fits && lines.size() * metrics.lineSpacing() <= room.height())
            break;
        if (font.pointSize() <= 0)
            break;
    }
    setFont(font);
    setText(shown(lines));
    m_fitting = false;
}

} // namespace KELVOR
