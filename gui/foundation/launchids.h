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
inline constexpr char PaymentModes[] = "paymentModes";
inline constexpr char StockAdjustments[] = "stockAdjustments";

} // namespace LaunchId
