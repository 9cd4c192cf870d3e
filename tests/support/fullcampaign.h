/*
 * Builds, entirely in the constructor, a campaign in memory with something of each kind to store,
 * on top of what the order shop already made. The settings come first, then pictures and logins,
 * then suppliers, payment modes and people, and last the orders, payments and other records that
 * refer to them. New objects pass through place(), which gives the campaign the object and returns
 * a plain pointer, kept in a member where later steps or tests need it. The constructor reports no
 * failure, so a test asks isComplete() before it relies on the contents.
 */
#pragma once
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/location.h"
#include "campaign/organization.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/plucat.h"
#include "catalogue/poslayout.h"
#include "catalogue/productcat.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/timeperiod.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendorcat.h"
#include "support/campaigntestaccess.h"
#include "support/moneybox.h"
#include "support/ordershop.h"

#include <QColor>
#include <QImage>

namespace KelvorTest {

/** A small picture, the same every time. */
inline QImage smallPicture(const QColor &p_colour = Qt::darkGreen)
{
    // A new QImage holds uninitialised pixels, so the fill is what makes the picture the same on
    // each run.
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(p_colour);
    // One pixel of another colour, in the middle of the bottom row, makes the picture more than a
    // plain area: turned upside down, it would have the yellow at (1, 0) and no longer compare
    // equal.
    picture.setPixelColor(1, 1, Qt::yellow);
    return picture;
}

/** The order shop grown to hold an object of every type a campaign file stores, with
 *  pictures, locations, logins and every setting away from its default:
 *  - suppliers Mill (5) and Salt Works (6), payment modes Cash (1) and Bank (2), a unit of
 *    its own (Crate, 100), user Ann (100, an Admin with a login);
 *  - two orders (PLU, service and product lines, one delivered), a payment, a cash
 *    adjustment, an expense, a donator with a donation, a delivery with two lines, a stock
 *    adjustment;
 *  - a second-series delivery (Delivery2 100), which a campaign file does not hold;
 *  - a closed period "Winter" (0) holding a cash adjustment of 4.00 and its payment mode.
 *  Alice, flour and the organisation carry pictures. */
struct FullCampaign : OrderShop
{
    // The order shop is the base, so its constructor has already run and campaign, alice, flour
    // and the others can be used here.
    FullCampaign()
    {
        using namespace KELVOR;
        Campaign &c = *campaign;
        c.setReportStyle(QStringLiteral("styles/fair.css"));
        Currency euro(110, QStringLiteral("Euro"), QStringLiteral("EUR"), QStringLiteral("€"),
                      Currency::SignAfter);
        c.setCurrency(&euro);
        c.setAllowModifIfDelivered(true);
        c.setAllowVendorLogin(false);
        c.setAllowNameModification(false);
        c.setAllowIDModification(true);
        c.setAllowSellingProducts(true);
        Organization organization;
        organization.setName(QStringLiteral("Friends of the Park"));
        Location address;
        address.setAddress(QStringLiteral("1 Elm Road"));
        address.setCity(QStringLiteral("Springfield"));
        address.setEmail(QStringLiteral("park@example.org"));
        organization.setLocation(address);
        organization.setWebSite(QStringLiteral("https://park.example.org"));
        organization.setLogo(smallPicture(Qt::blue));
        c.setOrganization(&organization);
        // Starts from the campaign's own permissions, so ManageCustomers is the one setting
        // written here and the others keep their values.
        Permissions permissions = *c.getPermissions();
        permissions.setPermission(false, PermissionType::ManageCustomers);
        c.setPermissions(&permissions);
        CustomIDs ids;
        ids.setCustomID(QStringLiteral("CU-"), ObjectType::Customer);
        c.setCustomIDs(&ids);
        c.setStartID(500, ObjectType::Order);

        alice->setPicture(smallPicture());
        // Used twice: for Alice here and for the supplier Mill below.
        Location home;
        home.setAddress(QStringLiteral("3 Oak Lane"));
        home.setPhone(QStringLiteral("555-0101"));
        alice->setLocation(home);
        LoginInfos login;
        login.setLogin(QStringLiteral("alice"));
        // The login is given the hash of "pw", not the text itself, so a comparison with the
        // stored value has to hash first.
        login.setPassword(hashMD5(QStringLiteral("pw")));
        alice->setLoginInfos(login);
        flour->setPicture(smallPicture(Qt::red));

        // Mill is made with a location and Salt Works without one, so both ways of making a
        // supplier are covered.
        mill = place(std::make_unique<Supplier>(5, QStringLiteral("Mill"), home, &c));
        saltWorks = place(std::make_unique<Supplier>(6, QStringLiteral("Salt Works"), &c));
        // The payment modes have to exist before the payment, adjustments, expense and donation
        // below, which take their id or pointer.
        cash = place(std::make_unique<PaymentMode>(1, QStringLiteral("Cash"), &c));
        bank = place(std::make_unique<PaymentMode>(2, QStringLiteral("Bank"), &c));
        crate = place(std::make_unique<Unit>(100, QStringLiteral("Crate"), QStringLiteral("cr"),
                                             UnitType::Each, &c));
        ann = place(std::make_unique<User>(100, QStringLiteral("Ames"), QStringLiteral("Ann"),
                                           QStringLiteral("ann"), hashMD5(QStringLiteral("secret")),
                                           TypeUser::Admin, &c));

        auto first = order(100);
        first->addItem(coffee, 2);
        // The temporary OrderItem is destroyed at the end of its statement, so this works only as
        // long as addItem takes what it needs during the call. The same goes for the flour line.
        first->addItem(std::make_unique<OrderItem>(setup, 1, &c).get());
        // A quantity that is not whole, so that a loss of decimals shows: 1.25 cut to 1 would no
        // longer match.
        first->addItem(std::make_unique<OrderItem>(flour, Quantity(1.25), &c).get());
        first->setDate(QDate(2024, 3, 2));
        // The move leaves `first` null, so the order has to be finished before this line.
        place(std::move(first));
        auto second = order(101);
        // Customer and vendor are set explicitly here, and the status below makes this the
        // delivered order of the two.
        second->setCustomer(bob);
        second->setVendor(wendy);
        second->addItem(tea, 3);
        second->setStatus(DeliveryStatus::Delivered);
        second->setDate(QDate(2024, 3, 3));
        place(std::move(second));

        // A payment names its customer and payment mode by id, where the adjustment and the
        // expense below take the payment mode's pointer. Alice and Cash must therefore exist
        // already.
        place(std::make_unique<Payment>(1, alice->getId(), cash->getId(), Amount(5.0), &c,
                                        QDate(2024, 3, 4)));
        // A negative amount, next to the positive ones of the payment, the expense and the
        // donation, so that a lost sign shows.
        place(std::make_unique<CashAdjustment>(1, Amount(-1.5), bank, &c, QDate(2024, 3, 5)));
        place(std::make_unique<Expense>(1, Amount(12.0), cash, &c, QDate(2024, 3, 6)));
        dora = place(std::make_unique<Donator>(100, QStringLiteral("Dahl"), QStringLiteral("Dora"), &c));
        place(std::make_unique<Donation>(1, Amount(20.0), dora, bank, &c));

        auto delivery = std::make_unique<Delivery>(100, mill, &c, QStringLiteral("Weekly"));
        delivery->setDate(QDate(2024, 2, 28));
        // Flour is added by pointer and salt by id, so both forms of addItem are used.
        delivery->addItem(flour, Quantity(10));
        delivery->addItem(salt->getId(), Quantity(2.5));
        delivery->setExtraCosts(Amount(3.0));
        place(std::move(delivery));
        place(std::make_unique<StockAdjustment>(1, salt, Quantity(-1), &c, QDate(2024, 3, 7)));
        // Has the same number, 100, as the delivery above; isComplete() counts the two kinds
        // separately and expects one of each.
        place(std::make_unique<Delivery2>(100, saltWorks, &c));

        auto discount = std::make_unique<Discount>(7, QStringLiteral("Ten"), DiscountApplicationType::ByItem, &c);
        discount->setPassword(QStringLiteral("Secret"));
        discount->setExpirationDate(QDate(2030, 1, 31));
        // The conditions, the action and the trigger are locals handed over by address. They last
        // until the constructor ends, well past the addCondition, addAction and addTrigger calls.
        const DiscountCondition minimum(Amount(2), Amount(50));
        const DiscountCondition onFlour(flour, Quantity(1.5), Quantity(0), &c);
        DiscountAction onSetup(setup, DiscountType::FixedRebate, &c);
        onSetup.setFixedAmount(Amount(1.25));
        DiscountTrigger withTea(tea, 2, &c);
        withTea.setPriceOverride(Amount(0.10));
        discount->addCondition(&minimum);
        discount->addCondition(&onFlour);
        discount->addAction(&onSetup);
        discount->addTrigger(&withTea);
        place(std::move(discount));

        // A closed period, made the way closing makes one: from a campaign of its own whose
        // cash adjustment it takes and whose payment mode it copies.
        const std::unique_ptr<Campaign> winter(Campaign::newCampaign_File(QStringLiteral("Winter"), QString()));
        const PaymentMode *till = winter->addPaymentMode(QStringLiteral("Till"));
        // The adjustment's date, 1 December 2023, lies within the period's 1 September to 31
        // December. When the payment mode or the adjustment could not be made, no period is
        // placed, and isComplete() then finds 0 previous periods instead of 1.
        if (till && winter->addCashAdjustment(Amount(4), till, QDate(2023, 12, 1)))
            place(std::make_unique<TimePeriod>(0, QStringLiteral("Winter"), &c,
                                               CampaignTestAccess::container(*winter),
                                               QDate(2023, 9, 1), QDate(2023, 12, 31)));
    }

    // T is deduced from the unique_ptr, so the caller gets back a pointer of the object's own type
    // without a cast. The pointer does not own the object; a caller that needs no later access
    // ignores it.
    template <class T> T *place(std::unique_ptr<T> p_object)
    {
        return KELVOR::CampaignTestAccess::place(*campaign, std::move(p_object));
    }

    // Whether the shop and the objects kept in members were made, and the counts are exactly as
    // built. An order or delivery added by the order shop itself would make this false. Payments,
    // the expense, the donation, the stock adjustment and the discount are not looked at, so a
    // test about those checks them itself.
    bool isComplete() const
    {
        return OrderShop::isComplete() && mill && saltWorks && cash && bank && crate && ann && dora
            && campaign->getNumberOfOrders() == 2 && campaign->getNumberOfDeliveries() == 1
            && campaign->getNumberOfDeliveries2() == 1 && campaign->getNumberOfPreviousPeriods() == 1;
    }

    // These pointers own nothing: the objects were handed over through place(). They start null,
    // before the constructor's body runs, so one that was never set is noticed by isComplete().
    KELVOR::Supplier *mill = nullptr;
    KELVOR::Supplier *saltWorks = nullptr;
    KELVOR::PaymentMode *cash = nullptr;
    KELVOR::PaymentMode *bank = nullptr;
    KELVOR::Unit *crate = nullptr;
    KELVOR::User *ann = nullptr;
    KELVOR::Donator *dora = nullptr;
};

} // namespace KelvorTest
