/*
 * Hands the launcher a factory for each window of the point of sale, so that a launch needs only
 * an id and a map of named values. The lambdas capture nothing and work from the arguments of the
 * launch alone.
 */
#include "pos/poswindows.h"

#include "pos/frmposlayoutconfig.h"
#include "pos/posbuttonlaunch.h"
#include "pos/posscreen.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"

#include "campaign/campaign.h"
#include "people/vendor.h"

using KELVOR::Campaign;

void registerPosWindows(Launcher &p_launcher)
{
    p_launcher.setFactory(LaunchId::POSScreen, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
        // A missing or non-numeric "vendor" value converts to 0, which is then looked up like any
        // other id.
        KELVOR::Vendor *vendor = p_campaign ? p_campaign->getVendor(p_in.value(QStringLiteral("vendor")).toUInt(),
                                                                    KELVOR::TypeID::ById)
                                            : nullptr;
        // The result can be null, so the window state is set only on a real screen.
        POSScreen *screen = POSScreen::open(vendor, p_campaign, p_parent);
        if (screen)
            screen->setWindowState(Qt::WindowFullScreen);
        return screen;
    });
    p_launcher.setFactory(LaunchId::POSLayout, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) -> QWidget * {
        if (!p_campaign)
            return nullptr;
        auto *editor = new frmPOSLayoutConfig(p_campaign, p_parent);
        editor->restoreWindowGeometry();
        return editor;
    });
    p_launcher.setFactory(LaunchId::POSButtonEditor, [](Campaign *, QWidget *p_parent, const QVariantMap &p_in) {
        return new POSButtonLaunch(p_in.value(QStringLiteral("posButton")).value<KELVOR::POSButtonContent>(), p_parent);
    });
}
