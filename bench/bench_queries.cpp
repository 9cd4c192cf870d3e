// Report queries over the medium campaign: every keyword of the query language asked once,
// one run for each group of keywords, so that a keyword that walks the whole campaign per
// object shows in the time of its group.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "campaign/campaign.h"
#include "reports/zovparser.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

/** The medium campaign with one object of each kind the generator does not make, so that
 *  every keyword finds an object to read. */
Campaign &campaign()
{
    // Both the queries and the parser depend on this one campaign: the positions written into the
    // lists below, such as customer 2500 or order 25000, must exist in it, or their queries go
    // unanswered.
    return mediumCampaignOfEveryKind();
}

/** The queries of the object at position p_position of the type, one per keyword. */
QStringList of(const char *p_type, const char *p_position, const QStringList &p_keywords)
{
    // The position is text, not a number, because it goes into the query as it stands: of("Order",
    // "25000", {"ID", "Date"}) gives "Campaign.Order.25000.ID" and "Campaign.Order.25000.Date", in
    // the order of the keywords. An empty keyword list gives an empty list.
    QStringList queries;
    // One arg() call with three arguments fills the three places in a single pass, so a percent
    // sign inside a keyword would not be taken for another place.
    for (const QString &keyword : p_keywords)
        queries << QStringLiteral("Campaign.%1.%2.%3").arg(QLatin1String(p_type), QLatin1String(p_position), keyword);
    return queries;
}

// Queries put to the campaign itself rather than to an object at a position, which is why they are
// built here and not through of(). A few go one step further, into the organization or the
// catalogue.
const QStringList &campaignQueries()
{
    // The lambda fills the list on the first call and later calls return the same list. That first
    // call comes while the arguments of ask() are evaluated, before its timed loop, so building
    // the strings is not part of the measured time. The other groups' lists work the same way.
    static const QStringList queries = [] {
        QStringList list;
        // Some entries carry an argument in parentheses; its quotes are escaped here because they
        // are part of the query's text.
        for (const char *keyword :
             {"Name", "CurrencySign", "CreationDate", "TotalGrossSales", "TotalSalesTax", "TotalDonations",
              "TotalRevenue", "TotalCashAdjustments", "TotalDeliveryCosts", "TotalServicesCosts", "CostOfGoodsSold",
              "GrossProfit", "GrossMargin", "TotalVendorPay", "Expenses_SGA", "Expenses_RD", "Expenses_Extraordinary",
              "Expenses_Other", "TotalOperatingExpenses", "OperatingIncome", "OperatingMargin", "TotalAmountPaid",
              "TotalAmountDue", "PercentagePaid", "TotalExpectedRevenue", "TotalExpectedDeliveryCosts",
              "ExpectedCostOfGoodsSold", "ExpectedGrossProfit", "ExpectedGrossMargin", "ExpectedOperatingIncome",
              "ExpectedOperatingMargin", "ActualStockValue", "ExpectedStockValue", "TotalExpenses",
              "CurrentStartDate", "CurrentEndDate", "IncrementStartAndEndDates", "IncrementStartDate",
              "IncrementEndDate", "FormatCurrency(\"1234.5\")", "SetStartDate(\"NONE\")", "SetEndDate(\"NONE\")",
              "Organization.Name", "Organization.Website", "Organization.Location.City", "Catalogue.Count",
              "Catalogue.0.Name"})
            list << QStringLiteral("Campaign.") + QLatin1String(keyword);
        // One count for each of 24 kinds of object, for example "Campaign.Order.Count", added to
        // the same group as the totals above.
        for (const char *type :
             {"Customer", "Donator", "Vendor", "Product", "PLU", "Service", "CustomerCat", "VendorCat", "ProductCat",
              "PLUCat", "Discount", "Order", "Order2", "Payment", "Donation", "PaymentMode", "Supplier", "Tax", "User",
              "Delivery", "Delivery2", "StockAdjustment", "CashAdjustment", "Expense"})
            list << QStringLiteral("Campaign.%1.Count").arg(QLatin1String(type));
        return list;
    }();
    return queries;
}

// Queries about persons and their categories. Keywords with dots go on from the object to
// something it leads to: "Order.0.ID" under customer 2500 becomes
// "Campaign.Customer.2500.Order.0.ID". The category queries end the same way, with the name of one
// customer or vendor reached through the category.
const QStringList &peopleQueries()
{
    static const QStringList queries =
        of("Customer", "2500",
           {"ID", "Name", "FirstName", "Category", "Sex", "Status", "Informations", "Location.City", "PaymentCount",
            "OrderCount", "TotalAmount", "AmountWithTaxes", "AmountPaid", "AmountDue", "TotalDonations", "Order.0.ID"})
        + of("Donator", "0", {"ID", "Name", "FirstName", "Sex", "Status", "Informations", "Location.City", "TotalDonations"})
        + of("Vendor", "100",
             {"ID", "Name", "FirstName", "Category", "Sex", "Status", "Informations", "Location.City", "TotalSales",
              "TotalProfits", "TotalCosts", "OrderCount", "TotalPay", "Order.0.ID", "Pay.TotalPay",
              "Pay.TotalHourlySalary", "Pay.TotalOwnGrossSales", "Pay.TotalOwnProfits", "Pay.TotalAllGrossSales",
              "Pay.TotalEachOwnPLU", "Pay.TotalEachOwnOrder", "Pay.TotalEachPLU", "Pay.TotalEachOrder",
              "Pay.HourlyRate", "Pay.BaseSalary", "Pay.OwnGrossSalesPercentage", "Pay.OwnProfitsPercentage",
              "Pay.AllGrossSalesPercentage", "Pay.AmountOnEachOwnPLU", "Pay.AmountOnEachOwnOrder",
              "Pay.AmountOnEachPLU", "Pay.AmountOnEachOrder", "Pay.HourCount"})
        + of("User", "0", {"ID", "Name", "FirstName", "Type", "Login", "Informations"})
        + of("CustomerCat", "0",
             {"ID", "Name", "CustomerCount", "Status", "Informations", "TotalAmount", "TotalTaxes",
              "TotalAmountWithTaxes", "Customer.2500.Name"})
        + of("VendorCat", "0",
             {"ID", "Name", "VendorCount", "Status", "Informations", "TotalSales", "TotalCosts", "TotalProfits",
              "Vendor.100.Name"});
    return queries;
}

// Queries about money received and the discounts. The payment mode is also asked for one payment,
// donation, expense and cash adjustment reached through it, so the campaign needs at least one of
// each there for these to be answered.
const QStringList &paymentQueries()
{
    static const QStringList queries =
        of("Payment", "0", {"ID", "Customer", "Customer.Name", "PaymentMode", "Amount", "Date", "Informations"})
        + of("Donation", "1",
             {"ID", "Customer", "Donator", "Donator.Name", "Who", "PaymentMode", "Date", "Amount", "Informations"})
        + of("PaymentMode", "0",
             {"ID", "Name", "Status", "TotalAmount", "TotalPayments", "TotalDonations", "TotalCashAdjustments",
              "TotalExpenses", "PaymentCount", "DonationCount", "CashAdjustmentCount", "ExpenseCount",
              "TransactionCount", "Informations", "Payment.0.Amount", "Donation.0.Amount", "Expense.0.Amount",
              "CashAdjustment.0.Amount"})
        + of("Discount", "0",
             {"ID", "Name", "ApplicationType", "ConditionCount", "ActionCount", "UsageCount", "ExpirationDate",
              "HasPassword", "Informations"});
    return queries;
}

// The same 30 keywords are asked of an Order and of an Order2, 60 queries in all, so a keyword
// added to the shared list is asked twice.
const QStringList &orderQueries()
{
    // This list must stay above the one built from it: static locals are initialized as control
    // reaches them.
    static const QStringList keywords = {
        "ID", "Customer", "Customer.Name", "Vendor", "Vendor.Name", "Status", "Date", "ItemCount", "ProductCount",
        "ServiceCount", "AmountBeforeDiscount", "Amount", "Costs", "Taxes", "AmountWithTaxes", "Profit",
        "DiscountAmount", "HasDiscount", "TaxCount", "TaxName.0", "TaxAmount.0", "Informations", "Facture",
        "Item.0.ID", "Item.0.Name", "Item.0.Price", "Item.0.TaxString", "Item.0.Quantity", "Item.0.Total",
        "Item.0.Informations"};
    // Position 25000 lies midway through the 50,000 orders, so a lookup that walks the orders from
    // either end has a long way to go and shows in the time.
    static const QStringList queries = of("Order", "25000", keywords) + of("Order2", "0", keywords);
    return queries;
}

// Deliveries, suppliers, adjustments and expenses. Delivery and Delivery2 share one list of 18
// keywords, which gives 36 queries before those of the other kinds.
const QStringList &supplyQueries()
{
    static const QStringList delivery = {
        "ID", "Status", "Date", "Supplier", "Supplier.Name", "ItemCount", "ProductCount", "SubTotal", "ExtraCosts",
        "Amount", "Informations", "Item.0.ID", "Item.0.SKU", "Item.0.SupplierSKU", "Item.0.Name", "Item.0.Price",
        "Item.0.Quantity", "Item.0.Total"};
    static const QStringList queries =
        of("Delivery", "0", delivery) + of("Delivery2", "0", delivery)
        + of("Supplier", "0",
             {"ID", "Name", "ContactName", "Status", "ProductCount", "DeliveryCount", "Informations",
              "Location.City", "Delivery.0.Amount", "Product.0.Name"})
        + of("StockAdjustment", "0", {"ID", "Product", "Product.Name", "Quantity", "Informations", "Date"})
        + of("CashAdjustment", "0", {"ID", "Amount", "Informations", "Date", "PaymentMode"})
        + of("Expense", "0", {"ID", "Amount", "Informations", "Date", "Type", "PaymentMode"});
    return queries;
}

// Queries about what is sold: a product, a PLU and a service, each asked for its prices, stock and
// totals. The three lists are alike but not equal, so a keyword common to them has to be changed
// in each.
const QStringList &catalogueQueries()
{
    static const QStringList queries =
        of("Product", "1000",
           {"ID", "SKU", "SupplierSKU", "Name", "Category", "Supplier", "BasePrice", "AverageCost", "PriceSold",
            "Taxes", "TaxString", "PriceWithTaxes", "CanBeSold", "Profit", "Profitability", "Status", "Informations",
            "ActualStock", "ActualStockValue", "SoldStock", "SoldStockAsProduct", "SoldStockValue", "ReceivedStock",
            "ReceivedStockValue", "CurrentRequiredStock", "CurrentRequiredStockValue", "ExpectedRequiredStock",
            "ExpectedRequiredStockValue", "TotalDeliveryCosts", "TotalCosts", "TotalRevenues", "TotalProfits",
            "TotalProfitability", "Unit"})
        + of("PLU", "400",
             {"ID", "Name", "Category", "Costs", "RecommendedPrice", "PriceSold", "Taxes", "TaxString",
              "PriceWithTaxes", "Profit", "Profitability", "Status", "Informations", "ItemCount",
              "CurrentAvaibleStock", "CurrentAvaibleStockValue", "ExpectedAvaibleStock", "ExpectedAvaibleStockValue",
              "DeliveredStock", "DeliveredStockValue", "SoldStock", "SoldStockValue", "CurrentRequiredStock",
              "CurrentRequiredStockValue", "ExpectedRequiredStock", "ExpectedRequiredStockValue", "TotalCosts",
              "TotalRevenues", "TotalProfits", "TotalProfitability"})
        + of("Service", "0",
             {"ID", "Name", "Costs", "PriceSold", "Taxes", "TaxString", "PriceWithTaxes", "Profit", "Profitability",
              "Status", "Informations", "SoldStock", "SoldStockValue", "TotalCosts", "TotalRevenues", "TotalProfits",
              "TotalProfitability"});
    return queries;
}

// Averages and counts over a category or a tax, then members reached through it, such as
// "Campaign.Tax.1.PLU.10.Name".
const QStringList &categoryAndTaxQueries()
{
    static const QStringList queries =
        of("ProductCat", "0",
           {"ID", "Name", "ProductCount", "Status", "Informations", "AverageBasePrice", "AveragePriceSold",
            "AverageProfit", "AverageProfitability", "Product.1000.Name"})
        + of("PLUCat", "0",
             {"ID", "Name", "PLUCount", "Status", "Informations", "AverageCosts", "AveragePriceSold", "AverageProfit",
              "AverageProfitability", "PLU.400.Name"})
        + of("Tax", "1",
             {"ID", "Name", "Status", "Rate", "TotalAmount", "ProductCount", "PLUCount", "ServiceCount",
              "ObjectCount", "Informations", "Product.0.Name", "PLU.10.Name", "Service.0.Name"});
    return queries;
}

/** Asks every query of the group once per iteration; counts the answered ones. */
void ask(benchmark::State &p_state, const QStringList &p_queries)
{
    // One parser serves the whole group, and it is made before the loop, so neither its
    // construction nor getting the campaign is timed.
    ZOVParser parser(&campaign(), QString());
    for (auto _ : p_state) {
        // Starts again from zero in each iteration, so the counter below tells of one pass and can
        // be compared with the number of queries.
        int answered = 0;
        for (const QString &query : p_queries) {
            bool ok = false;
            // DoNotOptimize keeps the compiler from dropping a value that nobody reads.
            benchmark::DoNotOptimize(parser.getValue(query, ReportInfos(), &ok));
            // A query that is not answered adds 0 and the pass goes on, so one unknown keyword
            // does not hide the time of the rest.
            answered += ok;
        }
        p_state.counters["queries"] = double(p_queries.size());
        // Read this beside "queries": 60 and 59 in the order group would mean that one keyword
        // found no answer. The difference is only reported; it does not stop the benchmark here.
        p_state.counters["answered"] = double(answered);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The table holds functions, not lists, so a group's strings are built only when its benchmark
    // runs. A new group needs its function and a row here.
    const std::pair<const char *, const QStringList &(*)()> groups[] = {
        {"CampaignQueries", &campaignQueries},   {"PeopleQueries", &peopleQueries},
        {"PaymentQueries", &paymentQueries},     {"OrderQueries", &orderQueries},
        {"SupplyQueries", &supplyQueries},       {"CatalogueQueries", &catalogueQueries},
        {"CategoryAndTaxQueries", &categoryAndTaxQueries}};
    // The lambda keeps its own copy of the function pointer, as it is called after this loop has
    // ended. With a single iteration the time is that of one pass over the group, not an average
    // over repeated passes.
    for (const auto &[name, queries] : groups)
        benchmark::RegisterBenchmark(name, [queries](benchmark::State &p_state) { ask(p_state, queries()); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    // The empty list sets no ratio between benchmarks as a goal: the groups' times are there to be
    // read.
    return runBenchmarks(argc, argv, {});
}
