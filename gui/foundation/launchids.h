#pragma once

// The ids of the windows the launcher opens (foundation/launcher.h), one per row of the
// launch table (shell/launchtable.cpp). A window of one area opens a window of another by
// its id, never by its class.
namespace LaunchId {

inline constexpr char About[] = "about";
inline constexpr char Calculator[] = "calculator";
inline constexpr char NewCampaign[] = "newCampaign";
inline constexpr char ApplicationSettings[] = "applicationSettings";
inline constexpr char UnitConverter[] = "unitConverter";
inline constexpr char Stats[] = "stats";
inline constexpr char ProductCatalogue[] = "productCatalogue";
inline constexpr char BrowsePreviousPeriods[] = "browsePreviousPeriods";
inline constexpr char CloseCurrentPeriod[] = "closeCurrentPeriod";
inline constexpr char ExportTransactions[] = "exportTransactions";
inline constexpr char ExportObjects[] = "exportObjects";
inline constexpr char ImportObjects[] = "importObjects";
inline constexpr char LoginLogs[] = "loginLogs";
inline constexpr char CampaignProperties[] = "campaignProperties";
// LaunchArgs::in holds "type" (int: the KELVOR::ObjectType of the objects to process).
inline constexpr char BatchProcessing[] = "batchProcessing";
inline constexpr char Users[] = "users";
inline constexpr char Units[] = "units";
inline constexpr char Taxes[] = "taxes";
inline constexpr char CashAdjustments[] = "cashAdjustments";
inline constexpr char VendorPay[] = "vendorPay";
inline constexpr char Services[] = "services";
inline constexpr char Donations[] = "donations";
inline constexpr char Donators[] = "donators";
inline constexpr char POSLayout[] = "posLayout";
inline constexpr char Expenses[] = "expenses";
inline constexpr char Products[] = "products";
inline constexpr char StockAdjustments[] = "stockAdjustments";
// The manager of one kind of categories (or of the payment modes), run modally:
// LaunchArgs::in "type" (the ObjectType as int); the answer "modified" (bool), whether the
// campaign was changed from it.
inline constexpr char CategoryManager[] = "categoryManager";
// Choosing a range of dates, run modally: LaunchArgs::in and the answer "from" and "to"
// (QDate; a null date leaves that side open).
inline constexpr char DateRange[] = "dateRange";
// The order dialog of the first series, run modally: LaunchArgs::in "mode" ("add", or
// "modify" with "id", the order's stored id); the answer "id", the order's stored id. The
// page that opens it asks the rights (a vendor works on the orders of its own sales).
inline constexpr char OrderDialog[] = "orderDialog";
// The delivery dialog of the first series, run modally: "mode" ("add" with "supplier",
// the supplier's stored id, or "modify" with "id"); the answer "id". Adding, "lines" may
// preset its lines: a list of maps of "product" (stored id) and "quantity" (KELVOR::Quantity).
inline constexpr char DeliveryDialog[] = "deliveryDialog";
// The full-screen point of sale of a vendor: "vendor" (the vendor's stored id).
inline constexpr char POSScreen[] = "posScreen";
inline constexpr char QueryConsole[] = "queryConsole";
inline constexpr char ReportThemeEditor[] = "reportThemeEditor";
inline constexpr char ReportTranslations[] = "reportTranslations";

// Creating and opening campaigns. A modal window's answer (LaunchArgs::out) carries:
//   NewCampaign: "launchPath" (text, "localdb:<n>", empty unless the campaign is to open);
//   OpenLocalDatabase: "number" (int), "name" (text);
//   OpenMySQL: "host", "database", "user", "password" (texts), "port" (int);
//   OpenNetwork: "host" (text), "port" (uint), "campaign", "login", "password" (texts);
//   ApplicationSettings: "autoSaveChanged", "reportsChanged" (bools).
inline constexpr char OpenLocalDatabase[] = "openLocalDatabase";
inline constexpr char OpenMySQL[] = "openMySQL";
inline constexpr char OpenNetwork[] = "openNetwork";
inline constexpr char LocalDatabases[] = "localDatabases";
inline constexpr char CopyCampaign[] = "copyCampaign";
inline constexpr char ImportModel[] = "importModel";
// A report in a window of its own (Reports menu, General/Reports/ShowSeparate). LaunchArgs::in
// holds "path" (text: the report file) and, for a report about one object, "object" (uint:
// the position of the object chosen for it in the campaign's list of its type, which the
// report's queries name in place of OBJECT_ID).
inline constexpr char Report[] = "report";
// The object editor, one id per type it edits (the type's `editorLaunch` and `addLaunch`).
// LaunchArgs::in: "mode" ("add", or "modify" with "id", the object's stored id); adding
// payments, "owner" (the customer's stored id). The answer: "id", the stored id of the
// object added or modified, and "ids", every stored id an add made (one per payment).
inline constexpr char CustomerEditor[] = "customerEditor";
inline constexpr char VendorEditor[] = "vendorEditor";
inline constexpr char ProductEditor[] = "productEditor";
inline constexpr char CustomerCatEditor[] = "customerCatEditor";
inline constexpr char VendorCatEditor[] = "vendorCatEditor";
inline constexpr char ProductCatEditor[] = "productCatEditor";
inline constexpr char PaymentEditor[] = "paymentEditor";
inline constexpr char PaymentModeEditor[] = "paymentModeEditor";
inline constexpr char SupplierEditor[] = "supplierEditor";
inline constexpr char TaxEditor[] = "taxEditor";
inline constexpr char UserEditor[] = "userEditor";
inline constexpr char PLUCatEditor[] = "pluCatEditor";
inline constexpr char UnitEditor[] = "unitEditor";
inline constexpr char ServiceEditor[] = "serviceEditor";
inline constexpr char DonationEditor[] = "donationEditor";
inline constexpr char DonatorEditor[] = "donatorEditor";
inline constexpr char ExpenseEditor[] = "expenseEditor";

// Editors of one value: LaunchArgs::in holds the value to start from under the key named,
// the answer holds the edited value under the same key; only an accepted result counts.
//   Picture: "picture" (QPixmap), fitted into 256 x 256.
//   LocationEditor: "location" (KELVOR::Location); needs no campaign.
//   PermissionsEditor: "permissions" (KELVOR::Permissions).
//   CurrencyEditor: "currency" (KELVOR::Currency).
//   POSButtonEditor: "posButton" (KELVOR::POSButtonContent).
inline constexpr char Picture[] = "picture";
inline constexpr char LocationEditor[] = "locationEditor";
inline constexpr char PermissionsEditor[] = "permissionsEditor";
inline constexpr char CurrencyEditor[] = "currencyEditor";

// The web site's setup wizard on the campaign; accepted when the site is set up.
inline constexpr char WebWizard[] = "webWizard";
inline constexpr char POSButtonEditor[] = "posButtonEditor";
// The PLU editor on one PLU: "id" (its stored id); without "id", on a new PLU. It stores
// the PLU itself; the answer: "id", the PLU's stored id.
inline constexpr char PLUEditor[] = "pluEditor";
// The discount editor on one discount: "id" (its stored id); without "id", on a new
// discount of the application type "applicationType" (KELVOR::DiscountApplicationType as
// int). It stores the discount itself; the answer: "id", the discount's stored id.
inline constexpr char DiscountEditor[] = "discountEditor";
// The quantity of one line of a PLU being edited: "product" (the product's stored id),
// "quantity" (KELVOR::Quantity, in the product's unit), "modify" (bool: an existing line).
// The answer: "quantity", in the product's unit. Nothing is stored.
inline constexpr char PLUItemEditor[] = "pluItemEditor";
// Choosing the giver of a donation; the answer: "id" (the stored id of the donator or
// customer chosen), "isDonator" (bool).
inline constexpr char DonatorSelection[] = "donatorSelection";

// The order and delivery dialogs of the second series, with the values of OrderDialog and
// DeliveryDialog.
inline constexpr char Order2Dialog[] = "order2Dialog";
inline constexpr char Delivery2Dialog[] = "delivery2Dialog";
// The products at or below their security stock; shows nothing when there is none.
inline constexpr char LowStockCheck[] = "lowStockCheck";

} // namespace LaunchId
