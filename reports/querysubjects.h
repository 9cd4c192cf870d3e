#pragma once
#include "campaign/enumerations.h"

#include <QLatin1StringView>
#include <QList>

namespace KELVOR {

class Campaign;
class CampaignObject;
class Query;

/** One subject of the campaign branch of the query language: the keyword in component 1
 *  and how the branch answers it. The frame tries the subjects in table order when the
 *  query has three components or more. */
struct QuerySubject
{
    QLatin1StringView keyword;
    ObjectType type = ObjectType::Customer;
    /** The number of objects of the type, asked by Campaign.<Type>.Count; null: the
     *  type answers no "Count". */
    unsigned int (*count)(const Campaign &) = nullptr;
    /** Answers component 3 on for the object that the frame found at the position of
     *  component 2 (the object lookup needs four components or more); null: the type
     *  answers no keyword. */
    void (*keywords)(Query &, CampaignObject &) = nullptr;
    /** For a subject that is no object type: answers the whole query in place of the
     *  count and the object lookup. */
    void (*whole)(Query &) = nullptr;
};

/** The subjects in the order the frame compares them with component 1. */
const QList<QuerySubject> &querySubjects();

/** A campaign-wide keyword (component 1, two components or more): answers the query
 *  when component 1 is its keyword and then returns true. */
using CampaignKeyword = bool (*)(Query &);

/** The campaign-wide keywords in the order the frame tries them, after the subjects
 *  (also when a subject has answered: no keyword equals a type keyword). */
const QList<CampaignKeyword> &campaignKeywords();

// The keywords of each object type, compared with component 3.
void answerCustomer(Query &p_query, CampaignObject &p_object);
void answerDonator(Query &p_query, CampaignObject &p_object);
void answerVendor(Query &p_query, CampaignObject &p_object);
void answerUser(Query &p_query, CampaignObject &p_object);
void answerCustomerCat(Query &p_query, CampaignObject &p_object);
void answerVendorCat(Query &p_query, CampaignObject &p_object);
void answerPayment(Query &p_query, CampaignObject &p_object);
void answerDonation(Query &p_query, CampaignObject &p_object);
void answerPaymentMode(Query &p_query, CampaignObject &p_object);
void answerOrder(Query &p_query, CampaignObject &p_object);
void answerDelivery(Query &p_query, CampaignObject &p_object);
void answerSupplier(Query &p_query, CampaignObject &p_object);
void answerStockAdjustment(Query &p_query, CampaignObject &p_object);
void answerCashAdjustment(Query &p_query, CampaignObject &p_object);
void answerExpense(Query &p_query, CampaignObject &p_object);
void answerProduct(Query &p_query, CampaignObject &p_object);
void answerPLU(Query &p_query, CampaignObject &p_object);
void answerService(Query &p_query, CampaignObject &p_object);
void answerProductCat(Query &p_query, CampaignObject &p_object);
void answerPLUCat(Query &p_query, CampaignObject &p_object);
void answerTax(Query &p_query, CampaignObject &p_object);

/** The subjects whose class the library does not hold yet answer nothing until it does. */
QuerySubject discountSubject();
QuerySubject order2Subject();

// The subjects that are no object type: Campaign.Organization.<field> and
// Campaign.Catalogue.Count | <entry>.<PLU keyword>.
void answerOrganization(Query &p_query);
void answerCatalogue(Query &p_query);

// The campaign-wide keywords.
/** Name, CurrencySign, CreationDate. */
bool answerCampaignFact(Query &p_query);
/** The money totals and ratios, over the period where they are dated. */
bool answerCampaignTotal(Query &p_query);
/** Retired totals: "Obsolete Property". */
bool answerRetiredTotal(Query &p_query);
/** The period: its dates, moving them, setting them, and FormatCurrency("expression"). */
bool answerPeriod(Query &p_query);

} // namespace KELVOR
