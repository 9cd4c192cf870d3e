#pragma once
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"

#include <QDate>
#include <memory>

namespace KelvorTest {

/** A small file campaign to move money in, the same in every test of payments, cash
 *  adjustments, expenses, donations and their figures:
 *  - customers Alice (100) and Bob (101) of customer category 1, donator Dora (100);
 *  - payment modes Cash (1) and Bank (2).
 *  Movements are placed as a reader places them (their add operations come with the
 *  campaign's operations), each with the next id of its kind from 1. */
struct MoneyBox
{
    MoneyBox() : campaign(fileCampaign(QStringLiteral("Box")))
    {
        using KELVOR::CampaignTestAccess;
        if (!placePeopleCategories(*campaign, 1))
            return;
        alice = campaign->addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), 1);
        bob = campaign->addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), 1);
        dora = CampaignTestAccess::place(*campaign, std::make_unique<KELVOR::Donator>(
                                                        100, QStringLiteral("Dahl"),
                                                        QStringLiteral("Dora"), campaign.get()));
        cash = CampaignTestAccess::place(*campaign, std::make_unique<KELVOR::PaymentMode>(
                                                        1, QStringLiteral("Cash"), campaign.get()));
        bank = CampaignTestAccess::place(*campaign, std::make_unique<KELVOR::PaymentMode>(
                                                        2, QStringLiteral("Bank"), campaign.get()));
    }

    bool isComplete() const { return alice && bob && dora && cash && bank; }

    /** A payment of the customer by the mode, placed in the campaign. */
    KELVOR::Payment *pay(const KELVOR::Customer *p_customer, const KELVOR::PaymentMode *p_mode,
                         const KELVOR::Amount &p_amount, const QDate &p_date = day()) const
    {
        return placed(std::make_unique<KELVOR::Payment>(
            nextId(KELVOR::ObjectType::Payment), p_customer->getId(), p_mode->getId(), p_amount,
            campaign.get(), p_date));
    }

    KELVOR::CashAdjustment *adjust(const KELVOR::PaymentMode *p_mode, const KELVOR::Amount &p_amount,
                                   const QDate &p_date = day()) const
    {
        return placed(std::make_unique<KELVOR::CashAdjustment>(
            nextId(KELVOR::ObjectType::CashAdjustment), p_amount, p_mode, campaign.get(), p_date));
    }

    KELVOR::Expense *spend(const KELVOR::PaymentMode *p_mode, const KELVOR::Amount &p_amount,
                           KELVOR::ExpenseType p_type = KELVOR::ExpenseType::Other,
                           const QDate &p_date = day()) const
    {
        auto expense = std::make_unique<KELVOR::Expense>(nextId(KELVOR::ObjectType::Expense),
                                                         p_amount, p_mode, campaign.get(), p_date);
        expense->setType(p_type);
        return placed(std::move(expense));
    }

    /** A donation of the customer or the donator (a Customer or a Donator). */
    template <class Giver>
    KELVOR::Donation *give(const Giver *p_giver, const KELVOR::PaymentMode *p_mode,
                           const KELVOR::Amount &p_amount) const
    {
        return placed(std::make_unique<KELVOR::Donation>(nextId(KELVOR::ObjectType::Donation),
                                                         p_amount, p_giver, p_mode, campaign.get()));
    }

    /** The day the movements are dated by default. */
    static QDate day() { return QDate(2024, 3, 1); }

    std::unique_ptr<KELVOR::Campaign> campaign;
    KELVOR::Customer *alice = nullptr;
    KELVOR::Customer *bob = nullptr;
    KELVOR::Donator *dora = nullptr;
    KELVOR::PaymentMode *cash = nullptr;
    KELVOR::PaymentMode *bank = nullptr;

private:
    unsigned int nextId(KELVOR::ObjectType p_type) const
    {
        return campaign->getNumberOfObjects(p_type) + 1;
    }

    template <class T> T *placed(std::unique_ptr<T> p_object) const
    {
        return KELVOR::CampaignTestAccess::place(*campaign, std::move(p_object));
    }
};

} // namespace KelvorTest
