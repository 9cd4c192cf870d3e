#include "style/windowsmodernstyleplugin.h"

#include "style/windowsmodernstyle.h"

QStyle *WindowsModernStylePlugin::create(const QString &key)
{
    // The toolkit's style factory hands over the key lower-cased; a direct caller may use
    // the registered spelling.
    if (key == QLatin1String("windowsmodernstyle") || key == QLatin1String("WindowsModernStyle"))
        return new WindowsModernStyle;
    return nullptr;
}
