#pragma once
#include <QColor>
#include <QPalette>
#include <QString>

class QFont;
class QPushButton;
class QWidget;

/** The look the touch windows of the point of sale share: large fonts, filled
 *  backgrounds and icon-only buttons. */
namespace POSLook {

/** The widget's font at that size, bold or not. */
void setFont(QWidget *p_widget, int p_points, bool p_bold = false);
/** Fills the widget's background (or the role given) with the colour, in every group. */
void fill(QWidget *p_widget, const QColor &p_color, QPalette::ColorRole p_role = QPalette::Window);
/** A button that shows only the icon of the icons folder, 48 x 48. */
QPushButton *iconButton(const QString &p_icon, const char *p_name, QWidget *p_parent);
/** The keyboard belongs to the window: none of its widgets takes the focus (a touch key
 *  never holds a key press of its own), the window has it and routes the keys itself. */
void keepKeyboard(QWidget *p_window);
/** Names the widget and returns it. */
template <class T> T *named(T *p_widget, const char *p_name)
{
    p_widget->setObjectName(QString::fromLatin1(p_name));
    return p_widget;
}

} // namespace POSLook
