// Applying a discount tests each condition against the order's lines and looks for one line
// per action: the cost must grow with conditions × lines and actions × lines, not faster,
// in both order series.
#include "benchreport.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
// Product and PLU categories have no add operation yet: the tests' builders place them.
#include "support/campaigntestaccess.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

constexpr int ProductCount = 50;
constexpr int PLUCount = 100;
constexpr int ConditionCount = 20;
constexpr int ActionCount = 10;

/* A campaign of 50 products in the category "goods" and 100 PLUs in "snacks", a category
 * below "drinks"; and a by-item discount of 20 conditions that every order of
 * `orderOf` meets (on PLUs, PLU categories, products, product categories, all PLUs and
 * the amount) and 10 actions (on PLUs, on the drinks and on products). */
struct DiscountBench
{
    DiscountBench() : campaign(Campaign::newCampaign_File(QStringLiteral("Bench"), QString()))
    {
        campaign->stopSignals();
        Campaign *shop = campaign.get();
        ProductCat *goods = KelvorTest::placeProductCat(*shop, 1);
        PLUCat *drinks = KelvorTest::placePLUCat(*shop, 1);
        PLUCat *snacks = KelvorTest::placePLUCat(*shop, 2);
        snacks->setParentCat(drinks);
        shop->addCustomer(QStringLiteral("Customer"), QStringLiteral("Bench"), 0u);
        shop->addVendor(QStringLiteral("Vendor"), QStringLiteral("Bench"), 0u);
        for (int i = 0; i < ProductCount; ++i)
            products.push_back(shop->addProduct(QStringLiteral("Product %1").arg(i), 1, 0,
                                                Amount(0.35), Amount(0.99 + 0.02 * i)));
        for (int i = 0; i < PLUCount; ++i)
            plus.push_back(shop->addPLU(QStringLiteral("PLU %1").arg(i), 2, Amount(2.49 + 0.05 * i)));

        discount = shop->addDiscount(QStringLiteral("Bench"), DiscountApplicationType::ByItem);
        for (int i = 0; i < ConditionCount; ++i) {
            std::unique_ptr<DiscountCondition> condition;
            switch (i % 6) {
            case 0: condition = std::make_unique<DiscountCondition>(plus[std::size_t(i)], 1u, 0u, shop); break;
            case 1: condition = std::make_unique<DiscountCondition>(drinks, 2u, 0u, shop); break;
            case 2: condition = std::make_unique<DiscountCondition>(products[std::size_t(i)], Quantity(0.5), Quantity(0), shop); break;
            case 3: condition = std::make_unique<DiscountCondition>(goods, Quantity(1), Quantity(0), shop); break;
            case 4: condition = std::make_unique<DiscountCondition>(Quantity(10), Quantity(0)); break;
            default: condition = std::make_unique<DiscountCondition>(Amount(10), Amount(0)); break;
            }
            discount->addCondition(condition.get());
        }
        for (int i = 0; i < ActionCount; ++i) {
            std::unique_ptr<DiscountAction> action;
            switch (i % 3) {
            case 0: action = std::make_unique<DiscountAction>(plus[std::size_t(i)], DiscountType::Percentage, shop); break;
            case 1: action = std::make_unique<DiscountAction>(drinks, DiscountType::FixedRebate, shop); break;
            default: action = std::make_unique<DiscountAction>(products[std::size_t(i)], DiscountType::PriceOverride, shop); break;
            }
            action->setPercentage(10.0f);
            action->setFixedAmount(Amount(0.25));
            action->setPriceOverride(Amount(0.50));
            discount->addAction(action.get());
        }
    }

    /* An order of `p_lines` lines: PLU lines of 2 units (never chosen by an action) and
     * product lines of 1.5, then, last, one line of quantity 1 for each action and the
     * lines the conditions name, so that every action walks the whole order. */
    template <class AnyOrder> std::unique_ptr<AnyOrder> orderOf(int p_lines) const
    {
        auto order = std::make_unique<AnyOrder>(1, campaign.get());
        Campaign *shop = campaign.get();
        for (int i = 0; i < p_lines - ActionCount - ConditionCount; ++i) {
            if (i % 4 == 3) {
                const OrderItem line(products[std::size_t(i % ProductCount)], Quantity(1.5), shop);
                order->addItem(&line);
            } else {
                order->addItem(plus[std::size_t(i % PLUCount)], 2);
            }
        }
        for (int i = 0; i < ConditionCount; ++i) {
            const OrderItem line(products[std::size_t(i)], Quantity(0.5), shop);
            order->addItem(&line);
        }
        for (int i = 0; i < ActionCount; ++i) {
            if (i % 3 == 2) {
                const OrderItem line(products[std::size_t(i)], Quantity(1), shop);
                order->addItem(&line);
            } else {
                order->addItem(plus[std::size_t(i)], 1);
            }
        }
        return order;
    }

    std::unique_ptr<Campaign> campaign;
    std::vector<Product *> products;
    std::vector<PLU *> plus;
    Discount *discount = nullptr;
};

bool apply(const Discount &p_discount, Order &p_order)
{
    return p_discount.applyToOrder(&p_order);
}

bool apply(const Discount &p_discount, Order2 &p_order)
{
    return p_discount.applyToOrder2(&p_order);
}

template <class AnyOrder> void ApplyDiscount(benchmark::State &state)
{
    const DiscountBench bench;
    const auto order = bench.orderOf<AnyOrder>(int(state.range(0)));
    if (bench.discount->getNumberOfConditions() != ConditionCount
        || bench.discount->getNumberOfActions() != ActionCount) {
        state.SkipWithError("the discount did not take every condition and action");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        AnyOrder copy(*order);
        state.ResumeTiming();
        if (!apply(*bench.discount, copy))
            state.SkipWithError("the discount was refused");
        benchmark::DoNotOptimize(copy.getAmount().count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

} // namespace

int main(int argc, char **argv)
{
    // 200 lines is the order the discount must serve; the longer ones show the growth.
    for (const auto &[name, function] :
         {std::pair{"ApplyDiscountToOrder", &ApplyDiscount<Order>},
          std::pair{"ApplyDiscountToOrder2", &ApplyDiscount<Order2>}})
        benchmark::RegisterBenchmark(name, function)
            ->Arg(200)
            ->Arg(800)
            ->Unit(benchmark::kMicrosecond)
            ->Apply(fastestOfThree);
    // Four times the lines: under 5 when the cost grows in proportion to the order.
    return runBenchmarks(argc, argv,
                         {Ratio{"a discount on an order, 800 lines/200 lines", "ApplyDiscountToOrder/800",
                                "ApplyDiscountToOrder/200", 5.0},
                          Ratio{"a discount on an order of the second series, 800/200",
                                "ApplyDiscountToOrder2/800", "ApplyDiscountToOrder2/200", 5.0}});
}
