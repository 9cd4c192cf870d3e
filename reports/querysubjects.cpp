/*
 * Ties the keywords of component 1 to the functions that answer them, in two tables that are built
 * on first use and then shared by later callers. A row for an object type pairs a counting
 * function with a keyword function, while Organization and Catalogue leave both null and take over
 * the whole query. The small templates turn the campaign's counting members, which take different
 * filters or none, into the one plain function type a row can hold.
 */
#include "reports/querysubjects.h"

#include "campaign/campaign.h"

namespace KELVOR {

namespace {

/** Every object of the type, active or not, delivered or not. */
template <unsigned int (Campaign::*Count)(ActivityFilter) const> unsigned int all(const Campaign &p_campaign)
{
    // The member is a template argument and not a captured value, so the instance converts to the
    // plain pointer that QuerySubject::count stores.
    return (p_campaign.*Count)(ActivityFilter::All);
}

// Serves orders and deliveries, whose counts are filtered by delivery status and not by activity.
template <unsigned int (Campaign::*Count)(DeliveryStatusFilter) const>
unsigned int allStatuses(const Campaign &p_campaign)
{
    return (p_campaign.*Count)(DeliveryStatusFilter::All);
}

// Serves the types whose count takes no filter, such as payments and users.
template <unsigned int (Campaign::*Count)() const> unsigned int every(const Campaign &p_campaign)
{
    return (p_campaign.*Count)();
}

} // namespace

const QList<QuerySubject> &querySubjects()
{
    using L = QLatin1StringView;
    // Fields left out at the end of a row stay null. Keywords are compared whole, so Customer does
    // not catch CustomerCat. Delivery and Delivery2 share their keyword function but differ in
    // type and count. The rows from discountSubject() and order2Subject() are fetched once, when
    // the table is built.
    static const QList<QuerySubject> subjects = {
        {L("Organization"), ObjectType::Customer, nullptr, nullptr, &answerOrganization},
        {L("Catalogue"), ObjectType::PLU, nullptr, nullptr, &answerCatalogue},
        {L("Customer"), ObjectType::Customer, &all<&Campaign::getNumberOfCustomers>, &answerCustomer},
        {L("Donator"), ObjectType::Donator, &all<&Campaign::getNumberOfDonators>, &answerDonator},
        {L("Vendor"), ObjectType::Vendor, &all<&Campaign::getNumberOfVendors>, &answerVendor},
        {L("Product"), ObjectType::Product, &all<&Campaign::getNumberOfProducts>, &answerProduct},
        {L("PLU"), ObjectType::PLU, &all<&Campaign::getNumberOfPLUs>, &answerPLU},
        {L("Service"), ObjectType::Service, &all<&Campaign::getNumberOfServices>, &answerService},
        {L("CustomerCat"), ObjectType::CustomerCat, &all<&Campaign::getNumberOfCustomerCats>, &answerCustomerCat},
        {L("VendorCat"), ObjectType::VendorCat, &all<&Campaign::getNumberOfVendorCats>, &answerVendorCat},
        {L("ProductCat"), ObjectType::ProductCat, &all<&Campaign::getNumberOfProductCats>, &answerProductCat},
        {L("PLUCat"), ObjectType::PLUCat, &all<&Campaign::getNumberOfPLUCats>, &answerPLUCat},
        discountSubject(),
        {L("Order"), ObjectType::Order, &allStatuses<&Campaign::getNumberOfOrders>, &answerOrder},
        order2Subject(),
        {L("Payment"), ObjectType::Payment, &every<&Campaign::getNumberOfPayments>, &answerPayment},
        {L("Donation"), ObjectType::Donation, &every<&Campaign::getNumberOfDonations>, &answerDonation},
        {L("PaymentMode"), ObjectType::PaymentMode, &all<&Campaign::getNumberOfPaymentModes>, &answerPaymentMode},
        {L("Supplier"), ObjectType::Supplier, &all<&Campaign::getNumberOfSuppliers>, &answerSupplier},
        {L("Tax"), ObjectType::Tax, &all<&Campaign::getNumberOfTaxes>, &answerTax},
        {L("User"), ObjectType::User, &every<&Campaign::getNumberOfUsers>, &answerUser},
        {L("Delivery"), ObjectType::Delivery, &allStatuses<&Campaign::getNumberOfDeliveries>, &answerDelivery},
        {L("Delivery2"), ObjectType::Delivery2, &allStatuses<&Campaign::getNumberOfDeliveries2>, &answerDelivery},
        {L("StockAdjustment"), ObjectType::StockAdjustment, &every<&Campaign::getNumberOfStockAdjustments>,
         &answerStockAdjustment},
        {L("CashAdjustment"), ObjectType::CashAdjustment, &every<&Campaign::getNumberOfCashAdjustments>,
         &answerCashAdjustment},
        {L("Expense"), ObjectType::Expense, &every<&Campaign::getNumberOfExpenses>, &answerExpense},
    };
    return subjects;
}

const QList<CampaignKeyword> &campaignKeywords()
{
    // A function must return false for a keyword that is not its own; CreationDate, for example,
    // belongs to the first one.
    static const QList<CampaignKeyword> keywords = {
        &answerCampaignFact, &answerCampaignTotal, &answerRetiredTotal, &answerPeriod};
    return keywords;
}

} // namespace KELVOR
