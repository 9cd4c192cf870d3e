/*
 * Shows a colour as a framed swatch with its name, and replaces it through a colour dialog when
 * clicked.
 */
#include "pos/colorbutton.h"

#include "foundation/prompt.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

ColorButton::ColorButton(QWidget *p_parent) : QPushButton(p_parent)
{
    // The size must be set before the first setCurrentColor, which draws the swatch at iconSize.
    setIconSize(QSize(32, 16));
    setCurrentColor(QColor());
    connect(this, &QPushButton::clicked, this, &ColorButton::pick);
}

void ColorButton::setCurrentColor(const QColor &p_color)
{
    m_color = p_color;
    QPixmap swatch(iconSize());
    swatch.fill(p_color.isValid() ? p_color : QColor(Qt::transparent));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so 32 by
    // 16 is reduced to 31 by 15 to keep the frame inside.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    setIcon(QIcon(swatch));
    setText(p_color.isValid() ? p_color.name() : tr("None"));
}

void ColorButton::pick()
{
    QColorDialog dialog(m_color.isValid() ? m_color : QColor(Qt::white), this);
    dialog.setObjectName(QStringLiteral("colorDialog"));
    if (Prompt::current().exec(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    setCurrentColor(dialog.selectedColor());
    Q_EMIT colorPicked(m_color);
}
