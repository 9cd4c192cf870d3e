#pragma once

// The ids of the central view's pages, one per place it has (foundation/pageregistry.h). An
// area registers the factory of its page under the id; the central view asks for each.
namespace PageId {

// Files tab, in list order.
inline constexpr char Suppliers[] = "suppliers";
inline constexpr char Customers[] = "customers";
inline constexpr char Vendors[] = "vendors";
inline constexpr char PLUs[] = "plus";
inline constexpr char Discounts[] = "discounts";
/** Only while the campaign's web interface is on. */
inline constexpr char PXNManager[] = "pxnManager";

// Operations tab, in list order.
inline constexpr char Overview[] = "overview";
inline constexpr char Deliveries[] = "deliveries";
/** Also the whole window of a vendor who logged in: the page then lists the vendor's own
 *  orders (`ObjectTypeInfo::vendorSeesOwnOnly`). */
inline constexpr char Orders[] = "orders";
inline constexpr char Payments[] = "payments";
inline constexpr char Inventory[] = "inventory";
inline constexpr char Orders2[] = "orders2";
inline constexpr char Deliveries2[] = "deliveries2";

// Tabs of their own: the report browser and the chart browser (`CampaignPage::openFile`).
inline constexpr char Reports[] = "reports";
inline constexpr char Charts[] = "charts";

} // namespace PageId
