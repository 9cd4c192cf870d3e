/*
 * Builds a picture-only button without a parent: the caller must put it in a layout or widget,
 * which then owns it.
 */
#include "web/iconbutton.h"

#include "foundation/installpaths.h"

#include <QPushButton>

QPushButton *iconButton(const QString &p_icon, const char *p_name, const QString &p_tip, bool p_flat)
{
    auto *button = new QPushButton(InstallPaths::icon(p_icon), QString());
    button->setObjectName(QLatin1String(p_name));
    button->setFlat(p_flat);
    button->setMaximumWidth(33);
    button->setToolTip(p_tip);
    return button;
}
