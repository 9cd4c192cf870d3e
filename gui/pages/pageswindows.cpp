/*
 * Gives the launcher a function for each central page and management window, which makes the
 * widget when it is asked for; registering builds rows but no widgets. A factory returns null
 * without a campaign, otherwise a new widget. Small helpers turn a row, a list row or a window
 * class into such a function, and lambdas written in place cover windows that need an extra
 * argument or an extra action. The factories refer to their rows without copying them, so a row
 * must outlive the launcher's use of it.
 */
#include "pages/pageswindows.h"

#include "pages/deliverypage.h"
#include "pages/discountpage.h"
#include "pages/frmlogs.h"
#include "pages/frmmanagepay.h"
#include "pages/frmmanageunits.h"
#include "pages/frmoverview.h"
#include "pages/frmselectdonator.h"
#include "pages/frmunitconverter.h"
#include "pages/objectlistdialog.h"
#include "pages/objectpage.h"
#include "pages/objectpagewindow.h"
#include "pages/order2page.h"
#include "pages/orderpage.h"
#include "pages/paymentpage.h"
#include "pages/plupage.h"
#include "pages/productpluaction.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/pageregistry.h"

#include "campaign/campaign.h"

using namespace KELVOR;

namespace {

/** A management window of the row; the kept ones come back at their place. */
ObjectPageWindow *managementWindow(const ObjectPageRow &p_row, Campaign *p_campaign, QWidget *p_parent)
{
    // The settings are loaded before the window is handed out, so it appears at its place at once.
    // This is done for every row, also for one without a geometry prefix such as the taxes.
    auto *window = new ObjectPageWindow(p_row, p_campaign, p_parent);
    window->loadSettings();
    return window;
}

// The row is captured by reference and read each time a window opens: pass one of the static rows
// of PageRows, never a temporary. The launch arguments are ignored.
WindowFactory windowOf(const ObjectPageRow &p_row)
{
    return [&p_row](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) -> QWidget * {
        return p_campaign ? managementWindow(p_row, p_campaign, p_parent) : nullptr;
    };
}

// The counterpart of windowOf for the simpler list dialogs, with the same demand on the lifetime
// of the row; no settings are loaded here.
WindowFactory listOf(const ObjectListRow &p_row)
{
    return [&p_row](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) -> QWidget * {
        return p_campaign ? new ObjectListDialog(p_row, p_campaign, p_parent) : nullptr;
    };
}

/** A page of the central view made by the function. */
template <class Make> PageFactory pageOf(Make p_make)
{
    // The function is copied into the factory and called only with a campaign, so the lambdas
    // passed in need no null check of their own. Its result may be any class derived from QWidget.
    return [p_make](Campaign *p_campaign) -> QWidget * { return p_campaign ? p_make(p_campaign) : nullptr; };
}

// For pages that need nothing beyond their row. The page is made without a parent, as a
// PageFactory receives only the campaign.
PageFactory framePage(const ObjectPageRow &p_row)
{
    return pageOf([&p_row](Campaign *p_campaign) { return new ObjectPage(p_row, p_campaign); });
}

/** A window made with the campaign and the parent only. */
template <class Window> WindowFactory simple()
{
    // Window must have a constructor taking the campaign and the parent, in that order; this is
    // checked when the template is instantiated.
    return [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) -> QWidget * {
        return p_campaign ? new Window(p_campaign, p_parent) : nullptr;
    };
}

} // namespace

void registerPagesWindows(Launcher &p_launcher)
{
    PageRegistry &pages = p_launcher.pages();
    pages.setFactory(PageId::Customers, framePage(PageRows::customers()));
    pages.setFactory(PageId::Vendors, framePage(PageRows::vendors()));
    pages.setFactory(PageId::Suppliers, framePage(PageRows::suppliers()));
    // A lambda rather than makePage itself, because a function pointer would not carry the default
    // of its second parameter.
    pages.setFactory(PageId::Orders, pageOf([](Campaign *p_campaign) { return OrderPageActions::makePage(p_campaign); }));
    pages.setFactory(PageId::Payments,
                     pageOf([](Campaign *p_campaign) { return PaymentPageActions::makePage(p_campaign); }));
    pages.setFactory(PageId::Deliveries,
                     pageOf([](Campaign *p_campaign) { return DeliveryPageActions::makePage(p_campaign); }));
    pages.setFactory(PageId::PLUs, pageOf([](Campaign *p_campaign) { return PLUPageActions::makePage(p_campaign); }));
    pages.setFactory(PageId::Discounts,
                     pageOf([](Campaign *p_campaign) { return DiscountPageActions::makePage(p_campaign); }));
    pages.setFactory(PageId::Overview, pageOf([](Campaign *p_campaign) { return new frmOverview(p_campaign); }));
    pages.setFactory(PageId::Orders2, pageOf([](Campaign *p_campaign) { return Order2PageActions::makePage(p_campaign); }));
    pages.setFactory(PageId::Deliveries2, pageOf([](Campaign *p_campaign) {
                         // The second series uses the same class as the first; the parent is
                         // spelled out as null only to reach the argument for the series.
                         return DeliveryPageActions::makePage(p_campaign, nullptr, DeliverySeries::second());
                     }));

    // Every management window follows the campaign's notices of what it shows.
    p_launcher.setFactory(LaunchId::Products, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) -> QWidget * {
        // Tested up front, since the window is used below to reach its page before it is returned.
        if (!p_campaign)
            return nullptr;
        ObjectPageWindow *window = managementWindow(PageRows::products(), p_campaign, p_parent);
        // The pointer is not kept here: the action is attached to the window's page, which
        // therefore has to exist first.
        new ProductPLUAction(window->page());
        return window;
    });
    p_launcher.setFactory(LaunchId::Services, windowOf(PageRows::services()));
    p_launcher.setFactory(LaunchId::Donators, windowOf(PageRows::donators()));
    p_launcher.setFactory(LaunchId::Taxes, windowOf(PageRows::taxes()));
    p_launcher.setFactory(LaunchId::CategoryManager,
                          [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
                              // A missing or non-numeric "type" is read as 0. Whatever the number,
                              // a type without a category row gives null, and then no window is
                              // made.
                              const ObjectPageRow *row =
                                  PageRows::categories(ObjectType(p_in.value(QStringLiteral("type")).toInt()));
                              return row && p_campaign ? managementWindow(*row, p_campaign, p_parent) : nullptr;
                          });
    p_launcher.setFactory(LaunchId::Users, listOf(ListRows::users()));
    p_launcher.setFactory(LaunchId::Donations, listOf(ListRows::donations()));
    p_launcher.setFactory(LaunchId::Expenses, listOf(ListRows::expenses()));
    p_launcher.setFactory(LaunchId::Units, simple<frmManageUnits>());
    p_launcher.setFactory(LaunchId::VendorPay, simple<frmManagePay>());
    p_launcher.setFactory(LaunchId::LoginLogs, simple<frmLogs>());
    p_launcher.setFactory(LaunchId::UnitConverter, simple<frmUnitConverter>());
    p_launcher.setFactory(LaunchId::DonatorSelection,
                          [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
                              // Without an "isDonator" argument the dialog is opened as if it were
                              // true; a caller wanting the other form must pass false explicitly.
                              return p_campaign ? new frmSelectDonator(p_in.value(QStringLiteral("isDonator"), true).toBool(),
                                                                       p_campaign, p_parent)
                                                : nullptr;
                          });
}
