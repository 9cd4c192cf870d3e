#pragma once
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/order2.h"
#include "reports/reportfair.h"

namespace KelvorTest {

/** The report fair made hard for documents, every kind of object kept:
 *  - names that need escaping in a page and quoting in an expression: the campaign
 *    `Fall "Fair" & <Sons>'s`, the organization `O'Neil "Fair" & <Co>` (still without a
 *    logo), Bob `O'Brien "Bud" & <Co>` living in `Lyon & <Nord>`, Victor's first name,
 *    tea, the payment mode Bank, the supplier Mills and the discount;
 *  - a large figure: order 3, Alice's million teas (1,000,000.00, 1,075,000.00 with VAT),
 *    invoice 7, the only order with an invoice number;
 *  - negative figures: Bob paid 500.00 by bank and owes less than nothing, an expense of
 *    5,000,000.00 by bank takes the operating income far below 0, the cash adjustment of
 *    -2.00 stays;
 *  - discounts: the whole-order rebate of 0.50 on order 1 and on the second-series order
 *    0 (Bob, three teas). */
struct ReportHardCases : ReportFair
{
    ReportHardCases()
    {
        using namespace KELVOR;
        CampaignTestAccess::container(*campaign)->setCampaignName(QStringLiteral("Fall \"Fair\" & <Sons>'s"));
        Organization organization = *campaign->getOrganization();
        organization.setName(QStringLiteral("O'Neil \"Fair\" & <Co>"));
        campaign->setOrganization(&organization);

        bob->setName(QStringLiteral("O'Brien \"Bud\" & <Co>"));
        Location lyon;
        lyon.setCity(QStringLiteral("Lyon & <Nord>"));
        bob->setLocation(lyon);
        victor->setFirstName(QStringLiteral("Vic <\"V\"> & 'W'"));
        tea->setName(QStringLiteral("Tea & \"Leaf\" <b>'s"));
        if (!ReportFair::isComplete())
            return;
        bank->setName(QStringLiteral("Bank \"B\" & <C>'s"));
        mills->setName(QStringLiteral("Mills & <\"M\">'s"));

        million = sell(alice, tea, 1000000);
        if (million)
            million->setFacture(7);
        overpaid = CampaignTestAccess::place(
            *campaign, std::make_unique<Payment>(3, bob->getId(), bank->getId(), Amount(500), campaign.get(),
                                                 QDate(2010, 2, 2)));
        overspent = CampaignTestAccess::place(
            *campaign, std::make_unique<Expense>(3, Amount(5000000), bank, campaign.get(), QDate(2010, 2, 3)));

        rebate = campaign->addDiscount(QStringLiteral("Rebate \"R\" & <D>'s"), DiscountApplicationType::WholeOrder);
        DiscountAction everything(DiscountType::FixedRebate);
        everything.setFixedAmount(Amount(0.5));
        second = CampaignTestAccess::addOrder2(*campaign);
        if (!rebate || !rebate->addAction(&everything) || !second)
            return;
        orders[1]->addDiscount(rebate);
        orders[1]->recalculateAmounts();
        second->setCustomer(bob);
        second->addItem(tea, 3);
        second->addDiscount(rebate);
        second->recalculateAmounts();

        alice->recalculateAmounts();
        bob->recalculateAmounts();
        campaign->recalculateAmounts();
    }

    bool isComplete() const
    {
        return ReportFair::isComplete() && million && overpaid && overspent && rebate && second
            && second->hasDiscount() && orders[1]->hasDiscount();
    }

    KELVOR::Order *million = nullptr;
    KELVOR::Payment *overpaid = nullptr;
    KELVOR::Expense *overspent = nullptr;
    KELVOR::Discount *rebate = nullptr;
    KELVOR::Order2 *second = nullptr;
};

} // namespace KelvorTest
