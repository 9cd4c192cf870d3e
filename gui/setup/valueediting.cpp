/*
 * Finds the widget's launcher and asks it about the id; no launcher means false.
 */
#include "setup/valueediting.h"

bool canEditValue(const QWidget *p_parent, const char *p_id)
{
    const Launcher *launcher = Launcher::of(p_parent);
    return launcher && launcher->isAvailable(QString::fromLatin1(p_id));
}
