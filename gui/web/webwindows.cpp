/*
 * Hands the launcher two factories, one for a page and one for a window, which build their widget
 * only when called and return null when the campaign lacks what it needs.
 */
#include "web/webwindows.h"

#include "campaign/campaign.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "web/frmmanagepxn.h"
#include "web/frmpxnwizard.h"

void registerWebWindows(Launcher &p_launcher)
{
    // The page exists only beside the campaign's web interface.
    p_launcher.pages().setFactory(QString::fromLatin1(PageId::PXNManager), [](KELVOR::Campaign *p_campaign) -> QWidget * {
        // No parent is passed to the page, so the caller must take it over.
        return p_campaign && p_campaign->getWebInterface() ? new frmManagePXN(p_campaign) : nullptr;
    });
    p_launcher.setFactory(QString::fromLatin1(LaunchId::WebWizard),
                          [](KELVOR::Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) -> QWidget * {
                              // The wizard needs only a campaign, not an existing web interface.
                              return p_campaign ? new frmPXNWizard(p_campaign, p_parent) : nullptr;
                          });
}
