/*
 * Gives the launcher the factories for the products, services, donators, taxes and category
 * windows. They all end in managementWindow, which builds the window from an ObjectPageRow; the
 * category factory first picks the row from the launch arguments.
 */
#include "pages/pageswindows.h"

#include "pages/objectpage.h"
#include "pages/objectpagewindow.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"

#include "campaign/campaign.h"

using namespace KELVOR;

namespace {

/** A management window of the row that reloads with the campaign's notices; the kept
 *  ones come back at their place. */
ObjectPageWindow *managementWindow(const ObjectPageRow &p_row, Campaign *p_campaign, QWidget *p_parent)
{
    // Without a campaign the factory yields null, so whoever calls it must be ready for that.
    if (!p_campaign)
        return nullptr;
    auto *window = new ObjectPageWindow(p_row, p_campaign, p_parent);
    window->loadSettings();
    window->page()->followCampaign();
    return window;
}

WindowFactory windowOf(const ObjectPageRow &p_row)
{
    // The row is captured by reference, not copied, so it must outlive the factory the launcher
    // keeps; a temporary passed to windowOf would dangle.
    return [&p_row](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) -> QWidget * {
        return managementWindow(p_row, p_campaign, p_parent);
    };
}

} // namespace

void registerPagesWindows(Launcher &p_launcher)
{
    p_launcher.setFactory(LaunchId::Products, windowOf(PageRows::products()));
    p_launcher.setFactory(LaunchId::Services, windowOf(PageRows::services()));
    p_launcher.setFactory(LaunchId::Donators, windowOf(PageRows::donators()));
    p_launcher.setFactory(LaunchId::Taxes, windowOf(PageRows::taxes()));
    p_launcher.setFactory(LaunchId::CategoryManager,
                          [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
                              // A missing "type" reads as 0. Where the type has no row, the result
                              // is null and no window is made.
                              const ObjectPageRow *row =
                                  PageRows::categories(ObjectType(p_in.value(QStringLiteral("type")).toInt()));
                              return row ? managementWindow(*row, p_campaign, p_parent) : nullptr;
                          });
}
