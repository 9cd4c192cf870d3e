#pragma once
#include <memory>

namespace KELVOR {
class Campaign;
class Order;
} // namespace KELVOR

namespace benchmark {
class State;
}

namespace KelvorBench {

/** How many objects of each kind a generated campaign holds. */
struct CampaignSize
{
    int customers = 0;
    int vendors = 0;
    int products = 0;
    int plus = 0;
    int orders = 0;
    int payments = 0;

    /** The campaign the speed and memory goals speak of: 5,000 customers, 200 vendors,
     *  2,000 products, 800 PLUs, 50,000 orders of four lines and 30,000 payments. */
    static CampaignSize medium();
    /** Every count times the factor, at least 1 of each kind. */
    CampaignSize scaled(double p_factor) const;
};

/** Makes file campaigns in memory (never saved) of a given size, the same for the same
 *  size: three taxes; products of two product categories' worth of prices, each with one
 *  tax; PLUs of two products, with one or two taxes; vendors whose pay schemes use every
 *  component; orders spread over the customers, vendors and a year of dates, half of them
 *  delivered, each of three PLU lines and one product line, one in 97 with a returned PLU
 *  line; payments of one payment mode spread over the customers and the year. The
 *  categories are stand-ins (they have no class yet). */
class CampaignGenerator
{
public:
    explicit CampaignGenerator(const CampaignSize &p_size);

    const CampaignSize &size() const { return m_size; }

    /** A new campaign with every object of the size; no order has been saved. A campaign
     *  file keeps no second series: with p_everySeries the campaign's container keeps them
     *  all, as a database's does. */
    std::unique_ptr<KELVOR::Campaign> generate(bool p_everySeries = false) const;
    /** Adds order number p_n to the campaign as generate() makes it (customer, vendor,
     *  date, status and lines), without saving it; null when the campaign refuses it. The
     *  campaign must come from generate(). */
    KELVOR::Order *addOrder(KELVOR::Campaign &p_campaign, int p_n) const;

private:
    CampaignSize m_size;
};

/** Adds one object of each kind the generator does not make to a generated campaign: a
 *  supplier of the first product with a delivery of each series, a stock adjustment, a
 *  service, a payment mode with a payment, a donation of the first customer and one of a
 *  donator, a cash adjustment, an expense, a user and an order of the second series, so
 *  that every query and every document about one object finds one to read. */
void addOneOfEachOtherKind(KELVOR::Campaign &p_campaign);

/** The medium campaign with one object of each other kind, made on the first call and
 *  kept for the program's life. Benchmarks that use it leave it as they found it. */
KELVOR::Campaign &mediumCampaignOfEveryKind();

/** One pass over the orders of the medium campaign of every kind per iteration, each
 *  recalculated from its lines and its figures read: the least a document or a window
 *  about the campaign's sales has to do, which their goals are measured against. */
void orderPassOverMediumCampaign(benchmark::State &p_state);

/** The size at p_quarters quarters of the medium campaign (4 is the medium campaign). */
CampaignSize quarterOfMedium(int p_quarters);

/** The generated campaign of that many quarters of the medium campaign, made on the first
 *  call and kept for the calls that ask the same size; asking another size replaces it, so
 *  one campaign at most is held. Benchmarks that share it leave it as they found it. */
KELVOR::Campaign &campaignOfQuarters(int p_quarters);

} // namespace KelvorBench
