/*
 * Holds the table that says which window each launch id stands for, who may open it and how it
 * opens, and connects the areas that build those windows. Three small helpers make the rows for
 * everybody, for administrators and for users with a given permission; launchTable lists the fixed
 * rows and then adds the object editors the type registry names. registerAreaWindows supplies the
 * factories separately, so a new window needs both a row here and a factory in its area, under the
 * same id.
 */
#include "shell/launchtable.h"

#include "catalogue/cataloguewindows.h"
#include "editing/editingwindows.h"
#include "entry/entrywindows.h"
#include "exchange/exchangewindows.h"
#include "foundation/foundationwindows.h"
#include "foundation/launchids.h"
#include "foundation/objecttypes.h"
#include "pages/pageswindows.h"
#include "pos/poswindows.h"
#include "reporting/reportingwindows.h"
#include "setup/setupwindows.h"
#include "shell/settingsstore.h"
#include "shell/shellwindows.h"
#include "web/webwindows.h"

#include <algorithm>

using KELVOR::PermissionType;
using KELVOR::TypeUser;

namespace {

// The empty user type marks a row without a rights demand. The permission is the same filler in
// all these rows and says nothing about the window. The caller decides whether a campaign must be
// open.
LaunchRow anybody(const char *p_id, bool p_needsCampaign, OpenMode p_mode)
{
    return {QString::fromLatin1(p_id), p_needsCampaign, std::nullopt, PermissionType::ManageCustomers, p_mode};
}

// Asks for the administrator type, with the same filler permission as above. A campaign is
// required, since without one there is no user whose type could be checked.
LaunchRow administrators(const char *p_id, OpenMode p_mode = OpenMode::Modal)
{
    return {QString::fromLatin1(p_id), true, TypeUser::Admin, PermissionType::ManageCustomers, p_mode};
}

// The row asks for an ordinary user together with one named permission, and requires an open
// campaign. Unless the caller says otherwise the window is modal.
LaunchRow usersWith(const char *p_id, PermissionType p_permission, OpenMode p_mode = OpenMode::Modal)
{
    return {QString::fromLatin1(p_id), true, TypeUser::User, p_permission, p_mode};
}

/** A window of the second series, which some storages do not keep. */
LaunchRow secondSeries(LaunchRow p_row, KELVOR::ObjectType p_type)
{
    // Records the object type the window adds, on top of the rights the row already has. The row
    // is taken by value, so a helper's result can be wrapped directly in the table.
    p_row.adds = p_type;
    return p_row;
}

/** The object editor of each type the registry names one for: the type's right to manage
 *  it, or administrators where it has none. */
QList<LaunchRow> editorLaunchRows()
{
    QList<LaunchRow> rows;
    for (const ObjectTypeInfo &info : ObjectTypes::all()) {
        // A type without an editor id gets no row here.
        if (!info.editorLaunch)
            continue;
        // The permission is read only when the type has one. A type without it falls to
        // administrators, so a new type registered without a permission starts out closed to other
        // users rather than open to them.
        rows.append(info.managePermission ? usersWith(info.editorLaunch, *info.managePermission)
                                          : administrators(info.editorLaunch));
    }
    return rows;
}

} // namespace

QList<LaunchRow> launchTable()
{
    using namespace LaunchId;
    // A fresh list is built on each call, fixed rows first. Where a row names no mode it is modal;
    // OncePerCampaign, OnceForProgram and Fresh are written out, so a change of the helpers'
    // default touches just the rows that rely on it.
    QList<LaunchRow> rows{
        anybody(About, false, OpenMode::Modal),
        anybody(Calculator, false, OpenMode::OnceForProgram),
        anybody(NewCampaign, false, OpenMode::Modal),
        anybody(ApplicationSettings, false, OpenMode::Modal),
        anybody(UnitConverter, true, OpenMode::OncePerCampaign),
        anybody(Stats, true, OpenMode::OncePerCampaign),
        anybody(ProductCatalogue, true, OpenMode::Fresh),
        anybody(BrowsePreviousPeriods, true, OpenMode::Modal),
        anybody(ReportThemeEditor, false, OpenMode::Modal),
        anybody(ReportTranslations, false, OpenMode::Modal),
        administrators(QueryConsole, OpenMode::OncePerCampaign),
        administrators(CloseCurrentPeriod),
        administrators(ExportTransactions),
        administrators(ExportObjects),
        administrators(ImportObjects),
        administrators(LoginLogs),
        administrators(CampaignProperties),
        administrators(BatchProcessing),
        administrators(Users),
        administrators(Units),
        usersWith(Taxes, PermissionType::ManageTaxes),
        usersWith(CashAdjustments, PermissionType::ManageCashAdjustments),
        usersWith(VendorPay, PermissionType::ManageVendorPay),
        usersWith(Services, PermissionType::ManageServices, OpenMode::OncePerCampaign),
        usersWith(Donations, PermissionType::ManageDonations),
        usersWith(Donators, PermissionType::ManageDonators, OpenMode::OncePerCampaign),
        usersWith(POSLayout, PermissionType::EditPOSLayout),
        usersWith(Expenses, PermissionType::ManageExpenses),
        usersWith(Products, PermissionType::ManageProducts, OpenMode::OncePerCampaign),
        usersWith(StockAdjustments, PermissionType::ManageStockAdjustments),
        anybody(OpenLocalDatabase, false, OpenMode::Modal),
        anybody(OpenMySQL, false, OpenMode::Modal),
        anybody(OpenNetwork, false, OpenMode::Modal),
        anybody(LocalDatabases, false, OpenMode::Modal),
        // The copy holds every user and setting; the import can add users and replace
        // the permissions.
        administrators(CopyCampaign),
        administrators(ImportModel),
        anybody(CategoryManager, true, OpenMode::Modal),
        anybody(DateRange, true, OpenMode::Modal),
        anybody(OrderDialog, true, OpenMode::Modal),
        usersWith(DeliveryDialog, PermissionType::ManageDeliveries),
        anybody(POSScreen, true, OpenMode::Fresh),
        anybody(Report, true, OpenMode::Fresh),
        anybody(Picture, false, OpenMode::Modal),
        anybody(LocationEditor, false, OpenMode::Modal),
        administrators(PermissionsEditor),
        administrators(CurrencyEditor),
        administrators(WebWizard),
        anybody(POSButtonEditor, false, OpenMode::Modal),
        usersWith(PLUEditor, PermissionType::ManagePLUs),
        anybody(PLUItemEditor, true, OpenMode::Modal),
        anybody(DonatorSelection, true, OpenMode::Modal),
        // The pages that open the order dialogs ask the rights: a vendor's session works on
        // the orders of its own sales, which no user permission covers.
        secondSeries(anybody(Order2Dialog, true, OpenMode::Modal), KELVOR::ObjectType::Order2),
        secondSeries(usersWith(Delivery2Dialog, PermissionType::ManageDeliveries), KELVOR::ObjectType::Delivery2),
        // A read-out beside the campaign, not in its way.
        anybody(LowStockCheck, true, OpenMode::Fresh),
    };
    // A type whose editor is a window of its own row (orders, deliveries) keeps that row.
    for (const LaunchRow &editor : editorLaunchRows()) {
        // The ids decide, not the types. If the registry names for orders the id that OrderDialog
        // already has, the fixed row with its own rights stays and the registry's row is dropped.
        // Rows appended earlier in this loop count too, so two types that share an editor id give
        // one row, with the rights of the first.
        if (std::none_of(rows.cbegin(), rows.cend(), [&editor](const LaunchRow &p_row) { return p_row.id == editor.id; }))
            rows.append(editor);
    }
    return rows;
}

void registerAreaWindows(Launcher &p_launcher)
{
    // Each call adds the factories of one area to the same launcher. The ids they register have to
    // match those of launchTable.
    registerShellWindows(p_launcher);
    registerFoundationWindows(p_launcher);
    registerEditingWindows(p_launcher);
    registerPagesWindows(p_launcher);
    registerEntryWindows(p_launcher);
    registerPosWindows(p_launcher);
    registerCatalogueWindows(p_launcher);
    // The setup windows receive the reset of the settings as a callback, which runs when they call
    // it and not during registration. Clearing comes first: in the other order the defaults just
    // written would be wiped again.
    registerSetupWindows(p_launcher, [] {
        clearAllSettings();
        initDefaultSettings();
    });
    registerReportingWindows(p_launcher);
    registerExchangeWindows(p_launcher);
    registerWebWindows(p_launcher);
}
