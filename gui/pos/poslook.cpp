/*
 * Small helpers that change a widget's font, palette, icon or focus in place, each working on a
 * copy of the present value so that the rest of it is kept.
 */
#include "pos/poslook.h"

#include "foundation/installpaths.h"
#include "foundation/programfont.h"

#include <QFont>
#include <QPushButton>

namespace POSLook {

void setFont(QWidget *p_widget, int p_points, bool p_bold)
{
    QFont font = ProgramFont::sized(p_widget->font(), p_points);
    font.setBold(p_bold);
    p_widget->setFont(font);
}

void fill(QWidget *p_widget, const QColor &p_color, QPalette::ColorRole p_role)
{
    QPalette palette = p_widget->palette();
    palette.setColor(p_role, p_color);
    p_widget->setPalette(palette);
    // A child widget does not paint its Window colour by itself; other roles are left to the
    // style.
    if (p_role == QPalette::Window)
        p_widget->setAutoFillBackground(true);
}

void keepKeyboard(QWidget *p_window)
{
    // Reaches only the widgets that exist now, so call it once the window is built.
    for (QWidget *child : p_window->findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    p_window->setFocusPolicy(Qt::StrongFocus);
    p_window->setFocus();
}

QPushButton *iconButton(const QString &p_icon, const char *p_name, QWidget *p_parent)
{
    auto *button = named(new QPushButton(p_parent), p_name);
    button->setIcon(InstallPaths::icon(p_icon));
    button->setIconSize(QSize(48, 48));
    return button;
}

} // namespace POSLook
