#include "catalogue/posbutton.h"

#include <QIcon>
#include <QPalette>
#include <QPixmap>

namespace KELVOR {

namespace {

constexpr int IconSide = 48;

} // namespace

POSButton::POSButton(QWidget *p_parent) : QPushButton(p_parent)
{
    QFont boldFont = font();
    boldFont.setWeight(QFont::Bold);
    setFont(boldFont);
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
    if (m_content.showsText()) {
        setText(m_content.textLine1 + QLatin1Char('\n') + m_content.textLine2);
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
    update();
}

} // namespace KELVOR
