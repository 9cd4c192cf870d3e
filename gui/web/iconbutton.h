#pragma once
#include <QString>

class QPushButton;

/** The small picture-only buttons of the web interface's tabs: the icon (a file of the icons
 *  folder), at most 33 pixels wide, the tip as its only text; flat where the tab says so. */
QPushButton *iconButton(const QString &p_icon, const char *p_name, const QString &p_tip, bool p_flat = true);
