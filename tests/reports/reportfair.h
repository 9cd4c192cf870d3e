#pragma once
#include "campaign/customids.h"
#include "campaign/logininfos.h"
#include "campaign/organization.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/expense.h"
#include "catalogue/stockadjustment.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/pay.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "reports/reportshop.h"

namespace KelvorTest {

/** The report shop with one object of every kind that queries read, at these positions:
 *  - orders 0 (Alice, one coffee, 31 January 2010, informations "first" and "second" on
 *    two lines), 1 (Bob, two teas, 1 February 2010) and 2 (Bob, one coffee, one hour of
 *    setup and 2 kg of flour, dated today); every order is Victor's; orders are prefixed
 *    INV;
 *  - the organization "Fair & Co" in Lyon; Bob is male, Victor earns 100.00 a month, 2.5
 *    hours at 10.00 and 5.5 % of his own gross sales;
 *  - the supplier Mills (position 0, contact Ann, in Rouen) of flour (supplier code MF-1)
 *    and salt; delivery 0 of the first series (15 January 2010: 3 kg of flour, 2 salts and
 *    1.50 of extra costs, informations "a" and "b" on two lines) and delivery 0 of the
 *    second (1 kg of flour), both from Mills; a stock adjustment of -0.5 kg of flour;
 *  - payment modes Cash (0) and Bank (1); payments of Alice (3.00 in cash, 31 January
 *    2010) and Bob (1.00 by bank, 1 February 2010); donations of Alice (5.00 in cash) and
 *    of the donator Dora Dahl (7.00 by bank); a cash adjustment of -2.00 (10 January
 *    2010); expenses of 10.00 for R&D in cash (1 January 2010) and 4.00 of other costs by
 *    bank (1 February 2010);
 *  - the user Ruth Root, login "ruth", password "secret";
 *  - coffee in the catalogue but inactive, tea in it and active: the catalogue's entry 0
 *    is tea, the campaign's PLU 1. */
struct ReportFair : ReportShop
{
    ReportFair()
    {
        using namespace KELVOR;
        using KELVOR::CampaignTestAccess;

        Organization organization = *campaign->getOrganization();
        organization.setName(QStringLiteral("Fair & Co"));
        organization.setWebSite(QStringLiteral("fair.example"));
        Location lyon;
        lyon.setCity(QStringLiteral("Lyon"));
        organization.setLocation(lyon);
        campaign->setOrganization(&organization);
        CustomIDs ids = *campaign->getCustomIDs();
        ids.setCustomID(QStringLiteral("INV"), ObjectType::Order);
        campaign->setCustomIDs(&ids);

        bob->setSex(Sex::Male);
        Pay pay = *victor->getPay();
        pay.setBaseSalary(Amount(100));
        pay.setNumberOfHours(2.5f);
        pay.setHourlyRate(Amount(10));
        pay.setOwnGrossSalesPercentage(5.5f);
        victor->setPay(pay);

        orders[0]->setInformations(QStringLiteral("first\nsecond"));
        orders[1]->setDate(QDate(2010, 2, 1));
        OrderItem hour(setup, 1, campaign.get());
        orders[2]->addItem(&hour);
        OrderItem flourLine(flour, Quantity(2), campaign.get());
        orders[2]->addItem(&flourLine);
        orders[2]->recalculateAmounts();
        bob->recalculateAmounts();

        Location rouen;
        rouen.setCity(QStringLiteral("Rouen"));
        mills = CampaignTestAccess::place(
            *campaign, std::make_unique<Supplier>(5, QStringLiteral("Mills"), rouen, campaign.get()));
        if (mills)
            mills->setContactName(QStringLiteral("Ann"));
        flour->setSupplier(5);
        flour->setSupplierID(QStringLiteral("MF-1"));
        salt->setSupplier(5);
        delivery = CampaignTestAccess::place(
            *campaign, std::make_unique<Delivery>(1, mills, campaign.get(), QStringLiteral("a\nb")));
        delivery2 = CampaignTestAccess::place(*campaign, std::make_unique<Delivery2>(1, mills, campaign.get()));
        if (delivery && delivery2) {
            delivery->setDate(QDate(2010, 1, 15));
            delivery->addItem(flour, Quantity(3));
            delivery->addItem(salt, Quantity(2));
            delivery->setExtraCosts(Amount(1.5));
            delivery2->addItem(flour, Quantity(1));
        }
        adjustment = CampaignTestAccess::place(
            *campaign, std::make_unique<StockAdjustment>(1, flour, Quantity(-0.5), campaign.get(),
                                                         QDate(2010, 1, 20)));

        cash = CampaignTestAccess::place(*campaign,
                                         std::make_unique<PaymentMode>(1, QStringLiteral("Cash"), campaign.get()));
        bank = CampaignTestAccess::place(*campaign,
                                         std::make_unique<PaymentMode>(2, QStringLiteral("Bank"), campaign.get()));
        dora = CampaignTestAccess::place(*campaign, std::make_unique<Donator>(100, QStringLiteral("Dahl"),
                                                                              QStringLiteral("Dora"), campaign.get()));
        if (!cash || !bank || !dora)
            return;
        payments[0] = CampaignTestAccess::place(
            *campaign, std::make_unique<Payment>(1, alice->getId(), cash->getId(), Amount(3), campaign.get(),
                                                 QDate(2010, 1, 31)));
        payments[1] = CampaignTestAccess::place(
            *campaign, std::make_unique<Payment>(2, bob->getId(), bank->getId(), Amount(1), campaign.get(),
                                                 QDate(2010, 2, 1)));
        donations[0] = CampaignTestAccess::place(
            *campaign, std::make_unique<Donation>(1, Amount(5), alice, cash, campaign.get()));
        donations[1] = CampaignTestAccess::place(
            *campaign, std::make_unique<Donation>(2, Amount(7), dora, bank, campaign.get()));
        cashAdjustment = CampaignTestAccess::place(
            *campaign, std::make_unique<CashAdjustment>(1, Amount(-2), cash, campaign.get(), QDate(2010, 1, 10)));
        expenses[0] = CampaignTestAccess::place(
            *campaign, std::make_unique<Expense>(1, Amount(10), cash, campaign.get(), QDate(2010, 1, 1)));
        expenses[1] = CampaignTestAccess::place(
            *campaign, std::make_unique<Expense>(2, Amount(4), bank, campaign.get(), QDate(2010, 2, 1)));
        if (expenses[0] && expenses[1]) {
            expenses[0]->setType(ExpenseType::ResearchDevelopment);
            expenses[1]->setType(ExpenseType::Other);
        }

        alice->recalculateAmounts();
        bob->recalculateAmounts();
        // As after opening a campaign: the cached totals follow the placed operations.
        campaign->recalculateAmounts();

        LoginInfos login;
        login.setLogin(QStringLiteral("ruth"));
        login.setPassword(QStringLiteral("secret"));
        ruth = campaign->addUser(QStringLiteral("Root"), QStringLiteral("Ruth"), login, TypeUser::Admin);

        coffee->setInCatalogue(true);
        coffee->setStatus(false);
        tea->setInCatalogue(true);
    }

    bool isComplete() const
    {
        return ReportShop::isComplete() && mills && delivery && delivery2 && adjustment && cash && bank
            && dora && payments[0] && payments[1] && donations[0] && donations[1] && cashAdjustment
            && expenses[0] && expenses[1] && ruth;
    }

    KELVOR::Supplier *mills = nullptr;
    KELVOR::Delivery *delivery = nullptr;
    KELVOR::Delivery2 *delivery2 = nullptr;
    KELVOR::StockAdjustment *adjustment = nullptr;
    KELVOR::PaymentMode *cash = nullptr;
    KELVOR::PaymentMode *bank = nullptr;
    KELVOR::Donator *dora = nullptr;
    KELVOR::Payment *payments[2] = {};
    KELVOR::Donation *donations[2] = {};
    KELVOR::CashAdjustment *cashAdjustment = nullptr;
    KELVOR::Expense *expenses[2] = {};
    KELVOR::User *ruth = nullptr;
};

} // namespace KelvorTest
