/*
 * Gives the launcher a factory for the About box, which uses only the parent passed in.
 */
#include "shell/shellwindows.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "shell/frmabout.h"

void registerShellWindows(Launcher &p_launcher)
{
    p_launcher.setFactory(LaunchId::About, [](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &) { return new frmAbout(p_parent); });
}
