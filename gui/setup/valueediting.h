#pragma once
#include "foundation/launcher.h"

#include <QDialog>
#include <QVariant>

class QWidget;

namespace KELVOR {
class Campaign;
}

/** Edits one value in the editor window of another area, reached through the launcher by
 *  its id: the value goes in under p_key and comes back under the same key. The value
 *  changes only when the editor was accepted; false otherwise (also when there is no
 *  launcher or no such editor yet). */
template <class T>
bool editValue(QWidget *p_parent, const char *p_id, const char *p_key, KELVOR::Campaign *p_campaign, T &p_value)
{
    Launcher *launcher = Launcher::of(p_parent);
    if (!launcher)
        return false;
    const QString key = QString::fromLatin1(p_key);
    LaunchArgs args;
    args.in.insert(key, QVariant::fromValue(p_value));
    if (launcher->launch(QString::fromLatin1(p_id), p_campaign, p_parent, &args) != Launcher::Outcome::Opened
        || args.result != QDialog::Accepted || !args.out.contains(key))
        return false;
    p_value = args.out.value(key).template value<T>();
    return true;
}

/** Whether the editor of that id can be opened from the widget's window. */
bool canEditValue(const QWidget *p_parent, const char *p_id);
