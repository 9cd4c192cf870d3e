/*
 * Maps the keywords of a text query to the getters that answer them, for payments, donations,
 * payment modes and discounts. Each answering function holds one static table for its type and
 * hands it to `answerObject` with the query and the object. Table entries are ready-made forms
 * wrapped around a member pointer, or a lambda where the answer needs a choice. The first three
 * functions are called by name from elsewhere, whereas the discount functions are private to the
 * file and go out as pointers in a `QuerySubject`.
 */
#include "reports/query.h"
#include "reports/querykeywords.h"
#include "reports/querysubjects.h"

#include "campaign/campaign.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/payment.h"
#include "people/paymentmode.h"

// Queries on the money that comes in: Campaign.Payment.<position>.<keyword>..., and the
// same for payment modes and donations; discounts below.

namespace KELVOR {

using namespace QueryForms;

namespace {

/** The full name of the giver of a donation; no answer when it is missing. */
template <class Getter> auto fullNameOf(Getter p_getter)
{
    // The getter is a member pointer, copied into the lambda so that the lambda can live on in a
    // static table. Its result is taken as a CampaignObject, which lets one form serve both
    // getCustomer and getDonator.
    return [p_getter](Query &p_query, const Donation &p_donation) {
        if (const CampaignObject *giver = (p_donation.*p_getter)())
            p_query.answerText(giver->getFullName());
    };
}

/** A giver as a link when a rest follows, else as the full name. */
template <class Getter> auto giver(Getter p_getter)
{
    // Components count from Campaign: Campaign.Donation.2.Customer has four and gets the full
    // name, while Campaign.Donation.2.Customer.Name has five and follows the link to the customer.
    return [p_getter](Query &p_query, const Donation &p_donation) {
        if (p_query.size() >= 5)
            p_query.link((p_donation.*p_getter)());
        else
            fullNameOf(p_getter)(p_query, p_donation);
    };
}

} // namespace

// The table's type sets the class p_object is read as, so this function is meant for payments
// only. The same holds for the other answering functions and their own types.
void answerPayment(Query &p_query, CampaignObject &p_object)
{
    // Built on the first call and kept for later ones, so entries must not capture anything that
    // belongs to a single query.
    static const QueryKeywords<Payment> keywords = {
        {L("ID"), formattedId},
        {L("Customer"), person(&Payment::getCustomer)},
        {L("PaymentMode"), nameOf(&Payment::getPaymentMode)},
        {L("Amount"), money(&Payment::getAmount)},
        {L("Date"), date(&Payment::getDate)},
        {L("Informations"), informations},
    };
    answerObject(p_query, p_object, keywords);
}

void answerDonation(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Donation> keywords = {
        {L("ID"), formattedId},
        {L("Customer"), giver(&Donation::getCustomer)},
        {L("Donator"), giver(&Donation::getDonator)},
        {L("Who"), [](Query &p_query, const Donation &p_donation) {
             // A donation comes from either a customer or a donator, and this keyword spares the
             // report from knowing which. It gives the full name without looking at the query's
             // length, so unlike Customer and Donator it does not turn into a link when more
             // components follow.
             if (p_donation.isCustomer())
                 fullNameOf(&Donation::getCustomer)(p_query, p_donation);
             else
                 fullNameOf(&Donation::getDonator)(p_query, p_donation);
         }},
        {L("PaymentMode"), nameOf(&Donation::getPaymentMode)},
        {L("Date"), date(&Donation::getDate)},
        {L("Amount"), money(&Donation::getAmount)},
        {L("Informations"), informations},
    };
    answerObject(p_query, p_object, keywords);
}

void answerPaymentMode(Query &p_query, CampaignObject &p_object)
{
    // The plural and Count keywords give figures, while the singular ones (Payment, Donation,
    // Expense, CashAdjustment) lead on into the lists. A new kind of transaction needs an entry of
    // each sort to be reachable in the same ways.
    static const QueryKeywords<PaymentMode> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("Status"), status},
        {L("TotalAmount"), money(&PaymentMode::getTotalAmount)},
        {L("TotalPayments"), money(&PaymentMode::getTotalPayments)},
        {L("TotalDonations"), money(&PaymentMode::getTotalDonations)},
        {L("TotalCashAdjustments"), money(&PaymentMode::getTotalCashAdjustments)},
        {L("TotalExpenses"), money(&PaymentMode::getTotalExpenses)},
        {L("PaymentCount"), plain(&PaymentMode::getNumberOfPayments)},
        {L("DonationCount"), plain(&PaymentMode::getNumberOfDonations)},
        {L("CashAdjustmentCount"), plain(&PaymentMode::getNumberOfCashAdjustments)},
        {L("ExpenseCount"), plain(&PaymentMode::getNumberOfExpenses)},
        {L("TransactionCount"), plain(&PaymentMode::getNumberOfTransactions)},
        {L("Informations"), informations},
        {L("Picture"), picture},
        {L("Payment"), listLink(&PaymentMode::getPayments)},
        {L("Donation"), listLink(&PaymentMode::getDonations)},
        {L("Expense"), listLink(&PaymentMode::getExpenses)},
        {L("CashAdjustment"), listLink(&PaymentMode::getCashAdjustments)},
    };
    answerObject(p_query, p_object, keywords);
}

// ---------------------------------------------------------------------------------------
// Discounts. No keyword reads the discount's password, only whether it has one.
// ---------------------------------------------------------------------------------------

namespace {

// Wraps the getter because the subject needs a plain function that takes only the campaign. The
// All filter keeps activity from leaving any discount out of the count.
unsigned int countDiscounts(const Campaign &p_campaign)
{
    return p_campaign.getNumberOfDiscounts(ActivityFilter::All);
}

// Reached only through the pointer that discountSubject hands out, so its signature must match
// what QuerySubject expects.
void answerDiscount(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Discount> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("ApplicationType"), [](Query &p_query, const Discount &p_discount) {
             p_query.answer(getLiteralDiscountApplicationType(p_discount.getApplicationType()));
         }},
        {L("ConditionCount"), plain(&Discount::getNumberOfConditions)},
        {L("ActionCount"), plain(&Discount::getNumberOfActions)},
        {L("UsageCount"), plain(&Discount::getNumberOfUsages)},
        {L("ExpirationDate"), date(&Discount::getExpirationDate)},
        // The translated "Yes" or "No", answered whatever the translation query set.
        {L("HasPassword"), [](Query &p_query, const Discount &p_discount) {
             // The translation is asked for through the same query object, so its value has to be
             // read back after `ask` and before anything else is asked.
             p_query.ask(p_discount.hasPassword() ? QStringLiteral("Strings.tr(\"Yes\")")
                                                  : QStringLiteral("Strings.tr(\"No\")"));
             p_query.answer(p_query.value());
         }},
        {L("Informations"), informations},
        {L("Barcode"), barcode},
    };
    answerObject(p_query, p_object, keywords);
}

} // namespace

// Ties together the query word, the object type, the counter and the answering function. The two
// functions are local to this file, but their pointers can be called from anywhere.
QuerySubject discountSubject()
{
    return {QLatin1StringView("Discount"), ObjectType::Discount, &countDiscounts, &answerDiscount};
}

} // namespace KELVOR
