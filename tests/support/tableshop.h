#pragma once
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/expense.h"
#include "catalogue/stockadjustment.h"
#include "people/cashadjustment.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order2.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "support/deliveryseries.h"
#include "support/ordershop.h"

#include <QDate>
#include <memory>

namespace KelvorTest {

/** The order shop with one object of every kind an object table lists, for tests of the
 *  program's tables and lookups:
 *  - Alice lives at 1 Main St, Springfield (phone 555-0100, country Utopia); Bob is
 *    inactive; flour comes from the supplier Millers (id 7: Springfield, 555-0199,
 *    country Norland), salt from supplier 9, which the campaign does not hold;
 *  - orders: 1 of Alice sold by Victor (two teas, delivered, invoice 41, 2024-03-05, agent
 *    "Desk"), 2 of Bob sold by Wendy (one coffee, not delivered, no date);
 *  - second-series orders: 1 of Alice sold by Victor (one coffee, delivered, 2024-03-07,
 *    agent "Counter"), 2 of Bob sold by Wendy (two teas, not delivered, 2024-03-08);
 *  - discounts: "Spring sale" (active, on the whole order, expiring 2024-06-30) and "Old
 *    offer" (inactive, per item, no expiration date);
 *  - payment modes Cash (1) and Bank (2, inactive); Alice paid 1.00 in cash;
 *  - delivery 1 of each series from Millers (delivered, 2024-02-01, 3 kg of flour);
 *  - stock adjustment 1 of flour: -1.5 kg on 2024-02-02;
 *  - cash adjustment 1 of 20.00 in cash and expense 1 of 12.50 (R&D) on 2024-03-01;
 *  - donator Dora (100); donations 1 of Dora (5.00 in cash) and 2 of Alice (7.00 by bank);
 *  - user Ursula (login "ursula", password "pw", administrator).
 *  Nobody is logged in. */
struct TableShop : OrderShop
{
    /** In a campaign that keeps the second series (a campaign file keeps none). */
    TableShop() : OrderShop(campaignKeepingEverySeries())
    {
        using namespace KELVOR;
        KELVOR::Location home;
        home.setAddress(QStringLiteral("1 Main St"));
        home.setCity(QStringLiteral("Springfield"));
        home.setCountry(QStringLiteral("Utopia"));
        home.setPhone(QStringLiteral("555-0100"));
        alice->setLocation(home);
        bob->setStatus(false);

        KELVOR::Location mill;
        mill.setCity(QStringLiteral("Springfield"));
        mill.setCountry(QStringLiteral("Norland"));
        mill.setPhone(QStringLiteral("555-0199"));
        millers = place(std::make_unique<Supplier>(7, QStringLiteral("Millers"), mill, campaign.get()));
        flour->setSupplier(7);
        salt->setSupplier(9);

        firstOrder = campaign->addOrder(QStringLiteral("Desk"));
        if (firstOrder) {
            firstOrder->addItem(tea, 2);
            firstOrder->setStatus(DeliveryStatus::Delivered);
            firstOrder->setFacture(41);
            firstOrder->setDate(QDate(2024, 3, 5));
        }
        secondOrder = campaign->addOrder();
        if (secondOrder) {
            secondOrder->setCustomer(bob);
            secondOrder->setVendor(wendy);
            secondOrder->addItem(coffee, 1);
            secondOrder->setStatus(DeliveryStatus::NonDelivered);
            secondOrder->setDate(QDate());
        }

        firstOrder2 = campaign->addOrder2(QStringLiteral("Counter"));
        if (firstOrder2) {
            firstOrder2->addItem(coffee, 1);
            firstOrder2->setStatus(DeliveryStatus::Delivered);
            firstOrder2->setDate(QDate(2024, 3, 7));
        }
        secondOrder2 = campaign->addOrder2();
        if (secondOrder2) {
            secondOrder2->setCustomer(bob);
            secondOrder2->setVendor(wendy);
            secondOrder2->addItem(tea, 2);
            secondOrder2->setStatus(DeliveryStatus::NonDelivered);
            secondOrder2->setDate(QDate(2024, 3, 8));
        }
        springSale = campaign->addDiscount(QStringLiteral("Spring sale"), DiscountApplicationType::WholeOrder);
        if (springSale)
            springSale->setExpirationDate(QDate(2024, 6, 30));
        oldOffer = campaign->addDiscount(QStringLiteral("Old offer"), DiscountApplicationType::ByItem);
        if (oldOffer) {
            oldOffer->setStatus(false);
            oldOffer->setExpirationDate(QDate());
        }

        cash = place(std::make_unique<PaymentMode>(1, QStringLiteral("Cash"), campaign.get()));
        bank = place(std::make_unique<PaymentMode>(2, QStringLiteral("Bank"), campaign.get()));
        if (bank)
            bank->setStatus(false);
        payment = place(std::make_unique<Payment>(1, alice->getId(), 1, Amount(1.00), campaign.get(),
                                                  QDate(2024, 3, 6)));

        for (ObjectType series : {ObjectType::Delivery, ObjectType::Delivery2}) {
            std::unique_ptr<AbstractDelivery> made = newDelivery(series, 1, millers, campaign.get());
            made->setDate(QDate(2024, 2, 1));
            made->setStatus(DeliveryStatus::Delivered);
            made->addItem(flour, Quantity(3));
            deliveries << place(std::move(made));
        }
        adjustment = place(std::make_unique<StockAdjustment>(1, flour, Quantity(-1.5), campaign.get(),
                                                             QDate(2024, 2, 2)));
        cashAdjustment = place(std::make_unique<CashAdjustment>(1, Amount(20.00), cash, campaign.get(),
                                                                QDate(2024, 3, 1)));
        auto spent = std::make_unique<Expense>(1, Amount(12.50), cash, campaign.get(), QDate(2024, 3, 1));
        spent->setType(ExpenseType::ResearchDevelopment);
        expense = place(std::move(spent));
        dora = place(std::make_unique<Donator>(100, QStringLiteral("Dahl"), QStringLiteral("Dora"),
                                               campaign.get()));
        fromDora = place(std::make_unique<Donation>(1, Amount(5.00), dora, cash, campaign.get()));
        fromAlice = place(std::make_unique<Donation>(2, Amount(7.00), alice, bank, campaign.get()));
        LoginInfos login;
        login.setLogin(QStringLiteral("ursula"));
        login.setPassword(QStringLiteral("pw"));
        ursula = campaign->addUser(QStringLiteral("Ursin"), QStringLiteral("Ursula"), login, TypeUser::Admin);
    }

    bool isTableShopComplete() const
    {
        return isComplete() && millers && firstOrder && secondOrder && firstOrder2 && secondOrder2 && springSale
            && oldOffer && cash && bank && payment
            && deliveries.size() == 2 && deliveries[0] && deliveries[1] && adjustment && cashAdjustment
            && expense && dora && fromDora && fromAlice && ursula;
    }

    template <class T> T *place(std::unique_ptr<T> p_object)
    {
        return KELVOR::CampaignTestAccess::place(*campaign, std::move(p_object));
    }

    KELVOR::Supplier *millers = nullptr;
    KELVOR::Order *firstOrder = nullptr;
    KELVOR::Order *secondOrder = nullptr;
    KELVOR::Order2 *firstOrder2 = nullptr;
    KELVOR::Order2 *secondOrder2 = nullptr;
    KELVOR::Discount *springSale = nullptr;
    KELVOR::Discount *oldOffer = nullptr;
    KELVOR::PaymentMode *cash = nullptr;
    KELVOR::PaymentMode *bank = nullptr;
    KELVOR::Payment *payment = nullptr;
    QList<KELVOR::AbstractDelivery *> deliveries;
    KELVOR::StockAdjustment *adjustment = nullptr;
    KELVOR::CashAdjustment *cashAdjustment = nullptr;
    KELVOR::Expense *expense = nullptr;
    KELVOR::Donator *dora = nullptr;
    KELVOR::Donation *fromDora = nullptr;
    KELVOR::Donation *fromAlice = nullptr;
    KELVOR::User *ursula = nullptr;
};

} // namespace KelvorTest
