#include "entry/entrywindows.h"

#include "foundation/launcher.h"

// Each window of the area adds its factory here as it arrives:
//     p_launcher.setFactory(LaunchId::Taxes, [](KELVOR::Campaign *c, QWidget *parent, const QVariantMap &in) { ... });
void registerEntryWindows(Launcher &p_launcher)
{
    Q_UNUSED(p_launcher);
}
