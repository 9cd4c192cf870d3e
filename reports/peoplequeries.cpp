/*
 * Answers queries about customers, donators, vendors, users and the two kinds of category by
 * looking a keyword up in a table for the object's type. Each `answer...` function owns such a
 * table, built once, and passes it to `answerObject`. A vendor's pay is the one nested case: its
 * Pay entry looks up a second table, one component further along the query. Positions in the query
 * therefore matter, and the pay table carries its own index for the component that follows its
 * keywords.
 */
#include "reports/query.h"
#include "reports/querykeywords.h"
#include "reports/querysubjects.h"

#include "campaign/logininfos.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/pay.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

// Queries on the people of a campaign and their categories:
// Campaign.Customer.<position>.<keyword>..., and the same for donators, vendors (with their
// pay scheme), users, customer and vendor categories. No keyword reads a password.

namespace KELVOR {

using namespace QueryForms;

namespace {

// Works for any class whose getSex gives a value getLiteralSex accepts. The tables name the
// instance outright, as in `sex<Donator>`, because an entry needs a concrete function.
template <class Person> void sex(Query &p_query, const Person &p_person)
{
    p_query.answer(getLiteralSex(p_person.getSex()));
}

/** Campaign.Vendor.<position>.Pay.<keyword>[.Num]: component 4 names the figure. */
const QueryKeywords<Pay> &payKeywords()
{
    // Counted from 0, Campaign.Vendor.2.Pay.TotalPay.Num has Pay at 3, TotalPay at 4 and Num at 5.
    // This must stay one more than the index answerVendor passes to answerKeyword, or the forms
    // would look for Num in the wrong component.
    constexpr qsizetype numAt = 5;
    static const QueryKeywords<Pay> keywords = {
        {L("TotalPay"), money(&Pay::getTotalPay, numAt)},
        {L("TotalHourlySalary"), money(&Pay::getTotalAmount_HourlySalary, numAt)},
        {L("TotalOwnGrossSales"), money(&Pay::getTotalAmount_OwnGrossSales, numAt)},
        {L("TotalOwnProfits"), money(&Pay::getTotalAmount_OwnProfits, numAt)},
        {L("TotalAllGrossSales"), money(&Pay::getTotalAmount_AllGrossSales, numAt)},
        {L("TotalEachOwnPLU"), money(&Pay::getTotalAmount_EachOwnPLU, numAt)},
        {L("TotalEachOwnOrder"), money(&Pay::getTotalAmount_EachOwnOrder, numAt)},
        {L("TotalEachPLU"), money(&Pay::getTotalAmount_EachPLU, numAt)},
        {L("TotalEachOrder"), money(&Pay::getTotalAmount_EachOrder, numAt)},
        {L("HourlyRate"), money(&Pay::getHourlyRate, numAt)},
        {L("BaseSalary"), money(&Pay::getBaseSalary, numAt)},
        {L("OwnGrossSalesPercentage"), percentage(&Pay::getOwnGrossSalesPercentage, numAt)},
        {L("OwnProfitsPercentage"), percentage(&Pay::getOwnProfitsPercentage, numAt)},
        {L("AllGrossSalesPercentage"), percentage(&Pay::getAllGrossSalesPercentage, numAt)},
        {L("AmountOnEachOwnPLU"), money(&Pay::getAmountOnEachOwnPLU, numAt)},
        {L("AmountOnEachOwnOrder"), money(&Pay::getAmountOnEachOwnOrder, numAt)},
        {L("AmountOnEachPLU"), money(&Pay::getAmountOnEachPLU, numAt)},
        {L("AmountOnEachOrder"), money(&Pay::getAmountOnEachOrder, numAt)},
        // The hours have no text form.
        {L("HourCount"), plain(&Pay::getNumberOfHours)},
    };
    // The table is static, so the reference stays valid after the return.
    return keywords;
}

} // namespace

// Most entries wrap a getter in the form that fits its result: `money` for amounts, `plain` for
// counts, `nameOf` for a related object, `listLink` for a list. A new keyword needs the form that
// matches its getter's type, and its text is what report templates must spell.
void answerCustomer(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Customer> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("FirstName"), text(&Customer::getFirstName)},
        {L("Category"), nameOf(&Customer::getCategory)},
        {L("Sex"), sex<Customer>},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("Location"), location},
        {L("PaymentCount"), plain(&Customer::getNumberOfPayments)},
        {L("OrderCount"), plain(&Customer::getNumberOfOrders)},
        {L("TotalAmount"), money(&Customer::getTotalAmount)},
        {L("AmountWithTaxes"), money(&Customer::getTotalAmountWithTaxes)},
        {L("AmountPaid"), money(&Customer::getAmountPaid)},
        {L("AmountDue"), money(&Customer::getAmountDue)},
        {L("TotalDonations"), money(&Customer::getTotalDonations)},
        {L("Picture"), picture},
        {L("Barcode"), barcode},
        {L("Order"), listLink(&Customer::getOrders)},
    };
    answerObject(p_query, p_object, keywords);
}

// A shorter table than the customer's: a donator has no entries here for category, payments,
// orders or barcode, so a template written for customers cannot simply be pointed at donators.
void answerDonator(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Donator> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("FirstName"), text(&Donator::getFirstName)},
        {L("Sex"), sex<Donator>},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("Location"), location},
        {L("TotalDonations"), money(&Donator::getTotalDonations)},
        {L("Picture"), picture},
    };
    answerObject(p_query, p_object, keywords);
}

// Sales, profits and costs come from the vendor itself, while the pay figures are read from the
// Pay object it holds.
void answerVendor(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Vendor> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("FirstName"), text(&Vendor::getFirstName)},
        {L("Category"), nameOf(&Vendor::getCategory)},
        {L("Sex"), sex<Vendor>},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("Location"), location},
        {L("TotalSales"), money(&Vendor::getTotalSales)},
        {L("TotalProfits"), money(&Vendor::getTotalProfits)},
        {L("TotalCosts"), money(&Vendor::getTotalCosts)},
        {L("OrderCount"), plain(&Vendor::getNumberOfOrders)},
        {L("TotalPay"), [](Query &p_query, const Vendor &p_vendor) {
             // The total belongs to Pay, not to Vendor, so `money` with a Vendor getter cannot
             // reach it. Campaign.Vendor.2.TotalPay thus gives the same figure as
             // Campaign.Vendor.2.Pay.TotalPay, but with its keyword one component earlier, hence
             // SubKeyword here and not the pay table's index.
             p_query.answerMoney(p_vendor.getPay()->getTotalPay(), SubKeyword);
         }},
        {L("Picture"), picture},
        {L("Pay"), [](Query &p_query, const Vendor &p_vendor) {
             // The 4 is the component to look up in the pay table: in
             // Campaign.Vendor.2.Pay.BaseSalary the vendor's table has matched Pay at 3, and
             // BaseSalary stands at 4.
             answerKeyword(p_query, *p_vendor.getPay(), payKeywords(), 4);
         }},
        {L("Barcode"), barcode},
        {L("Order"), listLink(&Vendor::getOrders)},
    };
    answerObject(p_query, p_object, keywords);
}

// Users have no entries for sex, status, location or barcode, unlike customers and vendors. Type
// and Login need lambdas, as one turns an enum value into text and the other goes through a second
// object.
void answerUser(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<User> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("FirstName"), text(&User::getFirstName)},
        {L("Type"), [](Query &p_query, const User &p_user) { p_query.answer(getLiteralUserType(p_user.getType())); }},
        // The login name only: the password digest beside it is never answered.
        {L("Login"), [](Query &p_query, const User &p_user) {
             p_query.answerText(p_user.getLoginInfos()->getLogin());
         }},
        {L("Picture"), picture},
        {L("Informations"), informations},
    };
    answerObject(p_query, p_object, keywords);
}

// CustomerCount gives the number as a figure, while Customer leads on to the customers themselves
// through the category's list.
void answerCustomerCat(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<CustomerCat> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("CustomerCount"), plain(&CustomerCat::getNumberOfCustomers)},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("TotalAmount"), money(&CustomerCat::getTotalAmount)},
        {L("TotalTaxes"), money(&CustomerCat::getTotalTaxes)},
        {L("TotalAmountWithTaxes"), money(&CustomerCat::getTotalAmountWithTaxes)},
        {L("Picture"), picture},
        {L("Customer"), listLink(&CustomerCat::getCustomers)},
    };
    answerObject(p_query, p_object, keywords);
}

// Built like the customer categories' table, but with sales, costs and profits in place of the
// amounts and taxes, and vendors as the list to follow.
void answerVendorCat(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<VendorCat> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("VendorCount"), plain(&VendorCat::getNumberOfVendors)},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("TotalSales"), money(&VendorCat::getTotalSales)},
        {L("TotalCosts"), money(&VendorCat::getTotalCosts)},
        {L("TotalProfits"), money(&VendorCat::getTotalProfits)},
        {L("Picture"), picture},
        {L("Vendor"), listLink(&VendorCat::getVendors)},
    };
    answerObject(p_query, p_object, keywords);
}

} // namespace KELVOR
