#pragma once
#include "campaign/unit.h"
#include "catalogue/delivery.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "support/loginpeople.h"
#include "support/ordershop.h"

#include <memory>

namespace KelvorTest {

/** The order shop as the order and delivery windows sell from it, in a campaign of any
 *  storage format (a file campaign in memory by default):
 *  - the campaign sells products; flour and salt can be sold; kilograms count 3 decimals
 *    and grams none;
 *  - whole-order discounts "Ten off" (10 %) and "Staff" (20 %, password "secret");
 *  - the payment mode Cash and the supplier Mills, whose delivered delivery (the first of
 *    the campaign) brought 10 kg of flour and 20 salts: the stock.
 *  Everything is stored (a database campaign holds it all). Nobody is logged in. */
struct EntryShop : OrderShop
{
    /** In memory, in a campaign that keeps the second series (a campaign file keeps none). */
    EntryShop() : EntryShop(campaignKeepingEverySeries()) {}

    explicit EntryShop(std::unique_ptr<KELVOR::Campaign> p_campaign) : OrderShop(std::move(p_campaign))
    {
        using namespace KELVOR;
        if (!OrderShop::isComplete())
            return;
        campaign->setAllowSellingProducts(true);
        kilogram = campaign->getUnitByAbbreviation(QStringLiteral("kg"));
        gram = campaign->getUnitByAbbreviation(QStringLiteral("g"));
        if (!kilogram || !gram)
            return;
        kilogram->setPrecision(3);
        gram->setPrecision(0);
        flour->setCanBeSold(true);
        salt->setCanBeSold(true);
        tenOff = wholeOrder(QStringLiteral("Ten off"), 10);
        staff = wholeOrder(QStringLiteral("Staff"), 20);
        if (staff)
            staff->setPassword(QStringLiteral("secret"));
        cash = campaign->addPaymentMode(QStringLiteral("Cash"));
        mills = campaign->addSupplier(QStringLiteral("Mills"), Location());
        for (const CampaignObject *object :
             std::initializer_list<const CampaignObject *>{flour, salt, coffee, tea, setup, tenOff, staff}) {
            if (object)
                object->save();
        }
        stock = mills ? campaign->addDelivery(mills) : nullptr;
        if (!stock)
            return;
        stock->setStatus(DeliveryStatus::Delivered);
        stock->addItem(flour, Quantity(10));
        stock->addItem(salt, Quantity(20));
        stock->save();
        campaign->recalculateAmounts();
    }

    /** Logs one person in: "admin", "user" (a user with the permissions given), "visitor"
     *  or "vendor" (Wendy, with vendor login on); "nobody" changes nothing (the campaign
     *  has no users). False when the login failed. */
    bool logIn(const QString &p_who, const KELVOR::Permissions &p_permissions = KELVOR::Permissions())
    {
        using KELVOR::TypeUser;
        const QString password = QStringLiteral("pw");
        if (p_who == QLatin1String("nobody"))
            return true;
        if (p_who == QLatin1String("vendor")) {
            campaign->setAllowVendorLogin(true);
            wendy->setLoginInfos(QStringLiteral("wendy"), password, KELVOR::MD5Hashed::NotHashed);
            return campaign->loginVendor(wendy, password);
        }
        const TypeUser type = p_who == QLatin1String("admin")     ? TypeUser::Admin
                              : p_who == QLatin1String("visitor") ? TypeUser::Visitor
                                                                  : TypeUser::User;
        KELVOR::User *user = addLoginUser(*campaign, p_who, password, type);
        if (!user)
            return false;
        user->setPermissions(p_permissions);
        return campaign->loginUser(user, password);
    }

    bool isComplete() const { return OrderShop::isComplete() && kilogram && gram && tenOff && staff && cash && mills && stock; }

    KELVOR::Unit *kilogram = nullptr;
    KELVOR::Unit *gram = nullptr;
    KELVOR::Discount *tenOff = nullptr;
    KELVOR::Discount *staff = nullptr;
    KELVOR::PaymentMode *cash = nullptr;
    KELVOR::Supplier *mills = nullptr;
    KELVOR::Delivery *stock = nullptr;

private:
    KELVOR::Discount *wholeOrder(const QString &p_name, float p_percentage)
    {
        KELVOR::Discount *discount = campaign->addDiscount(p_name, KELVOR::DiscountApplicationType::WholeOrder);
        KELVOR::DiscountAction action(KELVOR::DiscountType::Percentage);
        action.setPercentage(p_percentage);
        return discount && discount->addAction(&action) ? discount : nullptr;
    }
};

} // namespace KelvorTest
