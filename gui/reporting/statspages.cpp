/*
 * Turns one campaign's figures into six rich-text strings, one for each tab of the statistics
 * window. StatsPages::make() takes the campaign's statistics object, wraps the campaign in a money
 * formatter and calls one builder per tab. The five builders after general() first ask the
 * campaign for a count and stop at a plain sentence when it is 0. Only past that check do they
 * fetch the best and worst records, because they dereference the pointers they get. StatsText
 * collects the lines and escapes nothing itself, so names, identifiers and money are escaped by
 * the small helpers before they reach it.
 */
#include "reporting/statspages.h"

#include "campaign/campaign.h"
#include "campaign/campaignstats.h"
#include "campaign/utilities.h"
#include "catalogue/delivery.h"
#include "catalogue/plu.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/vendor.h"

#include <QCoreApplication>

using namespace KELVOR;

namespace {

// Gives the free functions below a tr() of their own. Translations are looked up under the context
// "frmStats", so changing that name would detach the texts from their existing translations.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(frmStats)
};

// Not passed through tr(), so it reads the same in every language.
const QString NotAvailable = QStringLiteral("NA");

/** One tab's text: its heading, then lines of a template filled with one or two values. */
class StatsText
{
public:
    // The heading goes into the markup as it is, which suits the translated titles the builders
    // pass; text from the campaign would have to be escaped first.
    explicit StatsText(const QString &p_heading)
        : m_text(QStringLiteral("<h3><br />") + p_heading + QStringLiteral("</h3><br />"))
    {
    }

    /** The template's %1 and %2 take the values in one pass, so a value holding "%2" stays
     *  as it is. The last line of a group gets the longer break. */
    StatsText &line(const QString &p_template, const QString &p_first, const QString &p_second = QString())
    {
        // The test is for null, not for empty: an empty but non-null second value still fills %2,
        // while a null one means the template has only %1. Passing a null value with a two-place
        // template would leave "%2" visible in the tab.
        m_text += p_second.isNull() ? p_template.arg(p_first) : p_template.arg(p_first, p_second);
        m_text += QStringLiteral("<br />");
        return *this;
    }
    // Adds one more break to the one line() has already written, so the next group starts after a
    // blank line. Call it after a line, not before the first one.
    StatsText &endGroup()
    {
        m_text += QStringLiteral("<br />");
        return *this;
    }
    // Appends without a break, since the builders use it for the closing sentence of a tab that
    // has nothing else to show.
    StatsText &sentence(const QString &p_text)
    {
        m_text += p_text;
        return *this;
    }
    // Returns a copy, which is what lets general() chain its calls on a temporary StatsText: the
    // string outlives the object that built it.
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Joins both parts before escaping, so each character is escaped exactly once whichever part it
// comes from.
QString person(const QString &p_name, const QString &p_firstName)
{
    return (p_name + QStringLiteral(", ") + p_firstName).toHtmlEscaped();
}

// Plain digits without grouping, whatever the locale: 12345 gives "12345". The wide parameter
// takes the unsigned counts of the campaign without narrowing them.
QString count(quint64 p_count)
{
    return QString::number(p_count);
}

// The caller has to say whether the denominator was zero, because the finished quotient does not
// tell. When it was, p_value is not looked at.
QString percentage(float p_value, unsigned int p_decimals, bool p_denominatorIsZero = false)
{
    return p_denominatorIsZero ? NotAvailable : formatPercentage(p_value, p_decimals);
}

// Six significant digits without trailing zeros: 5 orders over 2 customers show "2.5", 7 over 3
// show "2.33333". With a denominator of 0 the value is ignored.
QString averageCount(float p_value, unsigned int p_denominator)
{
    return p_denominator == 0 ? NotAvailable : QString::number(p_value, 'g', 6);
}

/** Writes money of the campaign. */
class Money
{
public:
    explicit Money(const Campaign &p_campaign) : m_campaign(p_campaign) {}
    // The formatted amount is escaped because it goes straight into rich text, and a currency sign
    // may hold a character that markup would interpret.
    QString operator()(const Amount &p_amount) const { return m_campaign.formatCurrency(p_amount).toHtmlEscaped(); }

private:
    // A reference, not a copy: the formatter must not outlive the campaign. make() keeps it as a
    // local for the length of one call.
    const Campaign &m_campaign;
};

// Has no count to check and so no early return; its ratios are guarded one by one instead.
QString general(const Campaign &p_campaign, const Money &p_money)
{
    // Read once because it serves twice: it is the first figure shown, and it decides whether the
    // percentage paid has a denominator.
    const Amount gross = p_campaign.getTotalGrossSales(QDate(), QDate(), false);
    // Each ratio tests its own denominator: the operating margin the total expected revenue, the
    // percentage paid the gross sales. One can therefore show "NA" while the other shows a figure.
    return StatsText(Text::tr("General Stats"))
        .line(Text::tr("Total Gross Sales : <b>%1</b>"), p_money(gross))
        .line(Text::tr("Expected Operating Income : <b>%1</b>"), p_money(p_campaign.getExpectedOperatingIncome()))
        .line(Text::tr("Expected Operating Margin : <b>%1</b>"),
              percentage(p_campaign.getExpectedOperatingMargin(), 2, p_campaign.getTotalExpectedRevenue() == Amount()))
        .endGroup()
        .line(Text::tr("Amount Paid : <b>%1</b>"), p_money(p_campaign.getTotalAmountPaid(QDate(), QDate(), false)))
        .line(Text::tr("Amount Due : <b>%1</b>"), p_money(p_campaign.getTotalAmountDue(QDate(), QDate())))
        .line(Text::tr("Percentage Paid : <b>%1</b>"),
              percentage(p_campaign.getPercentagePaid(QDate(), QDate()), 1, gross == Amount()))
        .text();
}

QString customers(const Campaign &p_campaign, const CampaignStats &p_stats, const Money &p_money)
{
    // The heading is written before the count is known, so an empty tab still carries its title.
    StatsText text(Text::tr("Customer Stats"));
    const unsigned int number = p_campaign.getNumberOfCustomers(ActivityFilter::All);
    // Has to come before the statistics getters: best and worst are dereferenced below, which
    // needs at least one customer.
    if (number == 0)
        return text.sentence(Text::tr("Impossible to generate stats. There are no customers.")).text();
    const Customer *best = p_stats.getCustomer_Best();
    const Customer *worst = p_stats.getCustomer_Worst();
    // The count that passed the check above is also the denominator of the average orders, so that
    // line shows a number here and not "NA".
    return text.line(Text::tr("Number of Customers : <b>%1</b>"), count(number))
        .line(Text::tr("Number of Customer Categories : <b>%1</b>"),
              count(p_campaign.getNumberOfCustomerCats(ActivityFilter::All)))
        .endGroup()
        .line(Text::tr("Best Customer : <b>%1 - %2</b>"), person(best->getName(), best->getFirstName()),
              p_money(best->getTotalAmount()))
        .line(Text::tr("Worst Customer : <b>%1 - %2</b>"), person(worst->getName(), worst->getFirstName()),
              p_money(worst->getTotalAmount()))
        .endGroup()
        .line(Text::tr("Average orders by customer : <b>%1</b>"),
              averageCount(p_stats.getAverageOrdersByCustomer(), number))
        .line(Text::tr("Average amount : <b>%1</b>"), p_money(p_stats.getAverageAmountCustomer()))
        .text();
}

// Follows the same path as customers(), with the best and worst vendor shown by their total sales
// instead of a total amount.
QString vendors(const Campaign &p_campaign, const CampaignStats &p_stats, const Money &p_money)
{
    StatsText text(Text::tr("Vendor Stats"));
    const unsigned int number = p_campaign.getNumberOfVendors(ActivityFilter::All);
    // Guards the two vendor pointers fetched below as well as the average that divides by this
    // count.
    if (number == 0)
        return text.sentence(Text::tr("Impossible to generate stats. There are no vendors.")).text();
    const Vendor *best = p_stats.getVendor_Best();
    const Vendor *worst = p_stats.getVendor_Worst();
    return text.line(Text::tr("Number of Vendors : <b>%1</b>"), count(number))
        .line(Text::tr("Number of Vendors Categories : <b>%1</b>"),
              count(p_campaign.getNumberOfVendorCats(ActivityFilter::All)))
        .endGroup()
        .line(Text::tr("Best Vendor : <b>%1 - %2</b>"), person(best->getName(), best->getFirstName()),
              p_money(best->getTotalSales()))
        .line(Text::tr("Worst Vendor : <b>%1 - %2</b>"), person(worst->getName(), worst->getFirstName()),
              p_money(worst->getTotalSales()))
        .endGroup()
        .line(Text::tr("Average orders by vendor : <b>%1</b>"),
              averageCount(p_stats.getAverageOrdersByVendor(), number))
        .line(Text::tr("Average sales : <b>%1</b>"), p_money(p_stats.getAverageSalesVendor()))
        .text();
}

// The longest tab: stock, costs, price, profit and profitability each get a group with the two
// extremes, and all but stock end with the average.
QString plus(const Campaign &p_campaign, const CampaignStats &p_stats, const Money &p_money)
{
    StatsText text(Text::tr("PLU Stats"));
    const unsigned int number = p_campaign.getNumberOfPLUs(ActivityFilter::All);
    // All ten pointers below are dereferenced, so none of them is asked for while the campaign has
    // no PLU.
    if (number == 0)
        return text.sentence(Text::tr("Impossible to generate stats. There are no PLUs.")).text();
    // Escapes the name in one place, as every line with a PLU passes through it.
    const auto name = [](const PLU *p_plu) { return p_plu->getName().toHtmlEscaped(); };
    // The ten lookups are independent of each other, so one PLU may appear on several lines, and
    // in a campaign with few PLUs it often will.
    const PLU *mostSold = p_stats.getPLU_MostTimesSold();
    const PLU *leastSold = p_stats.getPLU_LeastTimesSold();
    const PLU *highCosts = p_stats.getPLU_MostExpensiveCosts();
    const PLU *lowCosts = p_stats.getPLU_LeastExpensiveCosts();
    const PLU *highPrice = p_stats.getPLU_MostExpensivePriceSold();
    const PLU *lowPrice = p_stats.getPLU_LeastExpensivePriceSold();
    const PLU *highProfit = p_stats.getPLU_MostProfit();
    const PLU *lowProfit = p_stats.getPLU_LeastProfit();
    const PLU *mostProfitable = p_stats.getPLU_MostProfitable();
    const PLU *leastProfitable = p_stats.getPLU_LeastProfitable();
    // Each extreme is printed with the figure it was chosen by, read from the PLU itself; the
    // averages come from the statistics object. Sold stock is a bare number, the money figures
    // pass through p_money and profitability is shown with one decimal.
    return text.line(Text::tr("Number of PLUs : <b>%1</b>"), count(number))
        .line(Text::tr("Number of PLU Categories : <b>%1</b>"),
              count(p_campaign.getNumberOfPLUCats(ActivityFilter::All)))
        .endGroup()
        .line(Text::tr("Largest Sold Stock : <b>%1 - %2</b>"), name(mostSold),
              QString::number(mostSold->getSoldStock()))
        .line(Text::tr("Smallest Sold Stock : <b>%1 - %2</b>"), name(leastSold),
              QString::number(leastSold->getSoldStock()))
        .endGroup()
        .line(Text::tr("Highest Costs : <b>%1 - %2</b>"), name(highCosts), p_money(highCosts->getCosts()))
        .line(Text::tr("Lowest Costs : <b>%1 - %2</b>"), name(lowCosts), p_money(lowCosts->getCosts()))
        .line(Text::tr("Average Costs : <b>%1</b>"), p_money(p_stats.getAveragePLUCost()))
        .endGroup()
        .line(Text::tr("Highest Price Sold : <b>%1 - %2</b>"), name(highPrice), p_money(highPrice->getPriceSold()))
        .line(Text::tr("Lowest Price Sold : <b>%1 - %2</b>"), name(lowPrice), p_money(lowPrice->getPriceSold()))
        .line(Text::tr("Average Price Sold : <b>%1</b>"), p_money(p_stats.getAveragePLUPriceSold()))
        .endGroup()
        .line(Text::tr("Highest Profit : <b>%1 - %2</b>"), name(highProfit), p_money(highProfit->getProfit()))
        .line(Text::tr("Lowest Profit : <b>%1 - %2</b>"), name(lowProfit), p_money(lowProfit->getProfit()))
        .line(Text::tr("Average Profit : <b>%1</b>"), p_money(p_stats.getAveragePLUProfit()))
        .endGroup()
        .line(Text::tr("Highest Profitability : <b>%1 - %2</b>"), name(mostProfitable),
              percentage(mostProfitable->getProfitability(), 1))
        .line(Text::tr("Lowest Profitability : <b>%1 - %2</b>"), name(leastProfitable),
              percentage(leastProfitable->getProfitability(), 1))
        .line(Text::tr("Average Profitability : <b>%1</b>"), percentage(p_stats.getAveragePLUProfitability(), 1))
        .text();
}

QString orders(const Campaign &p_campaign, const CampaignStats &p_stats, const Money &p_money)
{
    StatsText text(Text::tr("Order Stats"));
    const unsigned int number = p_campaign.getNumberOfOrders(DeliveryStatusFilter::All);
    // Without an order the eight pointers below would have nothing to point to, so the tab ends
    // here.
    if (number == 0)
        return text.sentence(Text::tr("Impossible to generate stats. There are no orders.")).text();
    // The identifier is text made by the order, not a bare number, and so needs escaping. The "#"
    // in front of it belongs to the templates.
    const auto id = [](const Order *p_order) { return p_order->getFormattedId().toHtmlEscaped(); };
    const Order *mostExpensive = p_stats.getOrder_MostExpensive();
    const Order *leastExpensive = p_stats.getOrder_LeastExpensive();
    const Order *largest = p_stats.getOrder_LargestPartCount();
    const Order *smallest = p_stats.getOrder_SmallestPartCount();
    const Order *highProfit = p_stats.getOrder_MostProfit();
    const Order *lowProfit = p_stats.getOrder_LeastProfit();
    const Order *mostProfitable = p_stats.getOrder_MostProfitable();
    const Order *leastProfitable = p_stats.getOrder_LeastProfitable();
    // Orders have no categories, so the first group is the count alone. The average amount closes
    // the tab in a group of its own.
    return text.line(Text::tr("Number of Orders : <b>%1</b>"), count(number))
        .endGroup()
        .line(Text::tr("Most Expensive Order : <b># %1 - %2</b>"), id(mostExpensive),
              p_money(mostExpensive->getAmount()))
        .line(Text::tr("Least Expensive Order : <b># %1 - %2</b>"), id(leastExpensive),
              p_money(leastExpensive->getAmount()))
        .endGroup()
        .line(Text::tr("Largest Part Count : <b># %1 - %2</b>"), id(largest), count(largest->getPartCount()))
        .line(Text::tr("Smallest Part Count : <b># %1 - %2</b>"), id(smallest), count(smallest->getPartCount()))
        .endGroup()
        .line(Text::tr("Highest Profit : <b># %1 - %2</b>"), id(highProfit), p_money(highProfit->getProfit()))
        .line(Text::tr("Lowest Profit : <b># %1 - %2</b>"), id(lowProfit), p_money(lowProfit->getProfit()))
        .endGroup()
        .line(Text::tr("Highest Profitability : <b># %1 - %2</b>"), id(mostProfitable),
              percentage(mostProfitable->getProfitability(), 1))
        .line(Text::tr("Lowest Profitability : <b># %1 - %2</b>"), id(leastProfitable),
              percentage(leastProfitable->getProfitability(), 1))
        .endGroup()
        .line(Text::tr("Average Amount : <b>%1</b>"), p_money(p_stats.getAverageAmountOrder()))
        .text();
}

QString deliveries(const Campaign &p_campaign, const CampaignStats &p_stats, const Money &p_money)
{
    StatsText text(Text::tr("Delivery Stats"));
    const unsigned int number = p_campaign.getNumberOfDeliveries(DeliveryStatusFilter::All);
    // Protects the four delivery pointers, but not the average by supplier further down, which
    // divides by another count.
    if (number == 0)
        return text.sentence(Text::tr("Impossible to generate stats. There are no deliveries.")).text();
    const auto id = [](const Delivery *p_delivery) { return p_delivery->getFormattedId().toHtmlEscaped(); };
    const Delivery *mostExpensive = p_stats.getDelivery_MostExpensive();
    const Delivery *leastExpensive = p_stats.getDelivery_LeastExpensive();
    const Delivery *most = p_stats.getDelivery_MostItems();
    const Delivery *least = p_stats.getDelivery_LeastItems();
    // The last average divides by the number of suppliers, not of deliveries. That count is
    // therefore passed to averageCount() separately, and a campaign with deliveries but no
    // suppliers shows "NA" on that line only.
    return text.line(Text::tr("Number of Deliveries : <b>%1</b>"), count(number))
        .endGroup()
        .line(Text::tr("Most Expensive Delivery : <b># %1 - %2</b>"), id(mostExpensive),
              p_money(mostExpensive->getAmount()))
        .line(Text::tr("Least Expensive Delivery : <b># %1 - %2</b>"), id(leastExpensive),
              p_money(leastExpensive->getAmount()))
        .endGroup()
        .line(Text::tr("Most Items : <b># %1 - %2</b>"), id(most), count(most->getNumberOfItems()))
        .line(Text::tr("Least Items : <b># %1 - %2</b>"), id(least), count(least->getNumberOfItems()))
        .endGroup()
        .line(Text::tr("Average Amount : <b>%1</b>"), p_money(p_stats.getAverageAmountDelivery()))
        .line(Text::tr("Average Deliveries By Supplier : <b>%1</b>"),
              averageCount(p_stats.getAverageDeliveriesBySupplier(), p_campaign.getNumberOfSuppliers(ActivityFilter::All)))
        .text();
}

} // namespace

QStringList StatsPages::make(const Campaign &p_campaign)
{
    // Borrowed from the campaign, which has to have its statistics object by now: the pointer is
    // dereferenced at once.
    const CampaignStats &stats = *p_campaign.getStats();
    const Money money(p_campaign);
    // The position in this list is the tab number: General is 0, Deliveries is 5. A new tab needs
    // its enumerator in StatsPages::Tab and its text here at the same place, or the texts after it
    // land on the wrong tabs.
    return {general(p_campaign, money),
            customers(p_campaign, stats, money),
            vendors(p_campaign, stats, money),
            plus(p_campaign, stats, money),
            orders(p_campaign, stats, money),
            deliveries(p_campaign, stats, money)};
}
