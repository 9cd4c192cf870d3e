/*
 * Fills the launcher with functions that each create one window when called, so registering builds
 * no window. Most take the campaign, a parent and a map of launch arguments, and ignore the map;
 * the inventory goes to the launcher's pages instead and takes the campaign alone.
 */
#include "catalogue/cataloguewindows.h"

#include "catalogue/frmbrowsepreviousperiods.h"
#include "catalogue/frmcashadjustments.h"
#include "catalogue/frmclosecurrentperiod.h"
#include "catalogue/frminventory.h"
#include "catalogue/frmplu.h"
#include "catalogue/frmproductlist.h"
#include "catalogue/frmstockadjustments.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"

using namespace KELVOR;

void registerCatalogueWindows(Launcher &p_launcher)
{
    p_launcher.setFactory(LaunchId::PLUEditor, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
        // Without an id the editor opens on no particular PLU; a missing id and an unknown one are
        // thus different cases.
        if (!p_in.contains(QStringLiteral("id")))
            return new frmPLU(p_campaign, p_parent);
        const quint32 id = p_in.value(QStringLiteral("id")).toUInt();
        // The id is looked up before the window is made. One the campaign does not know gives a
        // null pointer in place of a window, so the caller has to expect null.
        return p_campaign->getPLU(id, TypeID::ById) ? new frmPLU(id, p_campaign, p_parent) : nullptr;
    });
    p_launcher.setFactory(LaunchId::ProductCatalogue, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new frmProductList(p_campaign, p_parent);
    });
    p_launcher.setFactory(LaunchId::StockAdjustments, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new frmStockAdjustments(p_campaign, p_parent);
    });
    p_launcher.setFactory(LaunchId::CashAdjustments, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new frmCashAdjustments(p_campaign, p_parent);
    });
    p_launcher.pages().setFactory(PageId::Inventory, [](Campaign *p_campaign) { return new frmInventory(p_campaign); });
    p_launcher.setFactory(LaunchId::BrowsePreviousPeriods, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new frmBrowsePreviousPeriods(p_campaign, p_parent);
    });
    p_launcher.setFactory(LaunchId::CloseCurrentPeriod, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new frmCloseCurrentPeriod(p_campaign, p_parent);
    });
}
