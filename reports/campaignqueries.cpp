/*
 * Answers report queries about the campaign itself, mostly by matching the query's second
 * component against keywords. The handlers that return bool give false for a keyword that is not
 * theirs, so a caller can try another handler. Totals come from a table of function pointers and
 * use the start and end dates that the Query gives access to. The period handlers change those
 * same dates in place, so a dated total depends on the period as it stands when its query runs. A
 * catalogue entry is found by counting, then asked again as a query on a PLU.
 */
#include "reports/query.h"
#include "reports/querysubjects.h"
#include "reports/querytext.h"
#include "reports/zovparser.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/location.h"
#include "campaign/organization.h"
#include "catalogue/plu.h"

#include <QCoreApplication>

// Queries on the campaign as a whole: Campaign.<keyword>[.Num | .ToDate], its organization,
// its catalogue, and the period that the dated totals cover.

namespace KELVOR {

namespace {

using L = QLatin1StringView;

/** The sub-keyword of a campaign keyword follows it directly. */
constexpr qsizetype SubKeyword = 2;

// Gives the free functions below a tr() with KELVOR::ZOVParser as its translation context. The
// context is part of the lookup, so another name here would search for the messages elsewhere.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVOR::ZOVParser)
};

/** A money or percentage total of the campaign, over the period (from, to) where the
 *  total is dated. */
struct CampaignTotal
{
    QLatin1StringView keyword;
    // Each row sets exactly one of the two pointers. answerCampaignTotal tests money and, when it
    // is null, calls percentage without a test, so a row with neither would call a null pointer. A
    // percentage row therefore writes nullptr in the second place.
    Amount (*money)(const Campaign &, QDate, QDate) = nullptr;
    float (*percentage)(const Campaign &, QDate, QDate) = nullptr;
};

// The expense type is a template argument because the table holds plain function pointers, which
// cannot carry a captured value. Each type used in the table gets its own function with the common
// signature.
template <ExpenseType Type> Amount expensesOfType(const Campaign &p_campaign, QDate p_from, QDate p_to)
{
    return p_campaign.getExpensesOfType(Type, p_from, p_to, false);
}

// The list is built on the first call and kept in a static, so the returned reference stays valid
// for later calls.
const QList<CampaignTotal> &campaignTotals()
{
    static const QList<CampaignTotal> totals = [] {
        using D = QDate;
        // The lambdas must capture nothing, or they would not convert to the pointers of
        // CampaignTotal. They take both dates only to fit one signature: TotalVendorPay, the
        // expected totals and the two stock values do not pass them on, so the period of the
        // report does not narrow these figures.
        const QList<CampaignTotal> known = {
            {L("TotalVendorPay"), [](const Campaign &c, QDate, QDate) { return c.getTotalVendorPay(false); }},
            {L("Expenses_SGA"), &expensesOfType<ExpenseType::SellingGeneralAdministrative>},
            {L("Expenses_RD"), &expensesOfType<ExpenseType::ResearchDevelopment>},
            {L("Expenses_Extraordinary"), &expensesOfType<ExpenseType::Extraordinary>},
            {L("Expenses_Other"), &expensesOfType<ExpenseType::Other>},
            {L("TotalGrossSales"), [](const Campaign &c, D f, D t) { return c.getTotalGrossSales(f, t, false); }},
            {L("TotalSalesTax"), [](const Campaign &c, D f, D t) { return c.getTotalSalesTax(f, t, false); }},
            {L("TotalDonations"), [](const Campaign &c, D f, D t) { return c.getTotalDonations(f, t, false); }},
            {L("TotalRevenue"), [](const Campaign &c, D f, D t) { return c.getTotalRevenue(f, t); }},
            {L("TotalCashAdjustments"), [](const Campaign &c, D f, D t) { return c.getTotalCashAdjustments(f, t, false); }},
            {L("TotalDeliveryCosts"), [](const Campaign &c, D f, D t) { return c.getTotalDeliveryCosts(f, t, false); }},
            {L("TotalServicesCosts"), [](const Campaign &c, D f, D t) { return c.getTotalServicesCosts(f, t, false); }},
            {L("CostOfGoodsSold"), [](const Campaign &c, D f, D t) { return c.getCostOfGoodsSold(f, t); }},
            {L("GrossProfit"), [](const Campaign &c, D f, D t) { return c.getGrossProfit(f, t); }},
            {L("GrossMargin"), nullptr, [](const Campaign &c, D f, D t) { return c.getGrossMargin(f, t); }},
            {L("TotalOperatingExpenses"), [](const Campaign &c, D f, D t) { return c.getTotalOperatingExpenses(f, t); }},
            {L("OperatingIncome"), [](const Campaign &c, D f, D t) { return c.getOperatingIncome(f, t); }},
            {L("OperatingMargin"), nullptr, [](const Campaign &c, D f, D t) { return c.getOperatingMargin(f, t); }},
            {L("TotalAmountPaid"), [](const Campaign &c, D f, D t) { return c.getTotalAmountPaid(f, t, false); }},
            {L("TotalAmountDue"), [](const Campaign &c, D f, D t) { return c.getTotalAmountDue(f, t); }},
            {L("PercentagePaid"), nullptr, [](const Campaign &c, D f, D t) { return c.getPercentagePaid(f, t); }},
            {L("TotalExpectedRevenue"), [](const Campaign &c, D, D) { return c.getTotalExpectedRevenue(); }},
            {L("TotalExpectedDeliveryCosts"), [](const Campaign &c, D, D) { return c.getTotalExpectedDeliveryCosts(false); }},
            {L("ExpectedCostOfGoodsSold"), [](const Campaign &c, D, D) { return c.getExpectedCostOfGoodsSold(); }},
            {L("ExpectedGrossProfit"), [](const Campaign &c, D, D) { return c.getExpectedGrossProfit(); }},
            {L("ExpectedGrossMargin"), nullptr, [](const Campaign &c, D, D) { return c.getExpectedGrossMargin(); }},
            {L("ExpectedOperatingIncome"), [](const Campaign &c, D, D) { return c.getExpectedOperatingIncome(); }},
            {L("ExpectedOperatingMargin"), nullptr, [](const Campaign &c, D, D) { return c.getExpectedOperatingMargin(); }},
            {L("ActualStockValue"), [](const Campaign &c, D, D) { return c.getActualStockValue(false); }},
            {L("ExpectedStockValue"), [](const Campaign &c, D, D) { return c.getExpectedStockValue(false); }},
        };
        // No keyword equals another, so the order of comparison gives no answer of its own.
        return known;
    }();
    return totals;
}

/** The date in the quoted argument of a date setter, or none when it is no date. "NONE"
 *  (in any case) is the null date that opens the period on that side. */
std::optional<QDate> periodDate(Query &p_query, const QString &p_argument)
{
    // A null date inside the optional is a success and differs from nullopt, which means that no
    // date could be read. Callers must therefore test the optional and not the validity of the
    // date in it.
    if (p_argument.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
        return QDate();
    QDate date = QDate::fromString(p_argument, QStringLiteral("yyyy-MM-dd"));
    // Text that is not a real date in the form yyyy-MM-dd is evaluated as report code, so the
    // argument may also be an expression that yields a date. The evaluated flag is not consulted:
    // only a valid result of toDate counts.
    if (!date.isValid()) {
        bool evaluated = false;
        date = p_query.parser().parseCode(p_argument, p_query.infos(), 0, &evaluated).toDate();
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

/** SetStartDate("date") and SetEndDate("date"). */
bool setPeriodDate(Query &p_query, QLatin1StringView p_operation, QDate &p_date)
{
    // Without an argument for this operation the query belongs to someone else, and false lets
    // answerPeriod go on to its next choice.
    const auto argument = quotedArgument(p_query.at(1), p_operation);
    if (!argument)
        return false;
    if (const auto date = periodDate(p_query, *argument)) {
        // p_date refers to the query's own start or end date, so the assignment moves the period
        // itself. When the argument is no date, the period keeps its former value.
        p_date = *date;
        p_query.answer(QString());
    } else {
        p_query.fail(Text::tr("Error : %1 is not a valid date").arg(*argument));
    }
    // The result is true after a failure too: the operation was recognised, and its error is the
    // answer.
    return true;
}

/** FormatCurrency("expression"): the expression's value, read as the exact decimal it
 *  writes, in the campaign's currency. */
bool formatCurrency(Query &p_query)
{
    const auto expression = quotedArgument(p_query.at(1), L("FormatCurrency"));
    if (!expression)
        return false;
    bool evaluated = false;
    const QString value = valueText(p_query.parser().parseCode(*expression, p_query.infos(), 0, &evaluated));
    // When the evaluation fails, value holds the text to report as the error, so it must not go on
    // to the number test.
    if (!evaluated) {
        p_query.fail(value);
        return true;
    }
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber)
        p_query.fail(Text::tr("Syntax Error : %1 is not a number.").arg(value));
    else
        p_query.answerText(p_query.campaign()->formatCurrency(Amount(number)));
    return true;
}

// Month and year ends are crossed as the calendar has them, so 31 December becomes 1 January. A
// null date marks an open side of the period and stays null.
void moveOneDay(QDate &p_date)
{
    if (p_date.isValid())
        p_date = p_date.addDays(1);
}

} // namespace

bool answerCampaignFact(Query &p_query)
{
    const Campaign &campaign = *p_query.campaign();
    if (p_query.is(1, L("Name"))) {
        p_query.answerText(campaign.getCampaignName());
    } else if (p_query.is(1, L("CurrencySign"))) {
        // A campaign without a currency still answers the keyword, with an empty text.
        const Currency *currency = campaign.getCurrency();
        p_query.answerText(currency ? currency->getSign() : QString());
    } else if (p_query.is(1, L("CreationDate"))) {
        p_query.answerDate(campaign.getCreationDate(), SubKeyword);
    } else {
        return false;
    }
    return true;
}

// Looks the keyword up row by row and calls the row's function with the query's current period.
// False means that no row has the keyword.
bool answerCampaignTotal(Query &p_query)
{
    for (const CampaignTotal &total : campaignTotals()) {
        if (!p_query.is(1, total.keyword))
            continue;
        const Campaign &campaign = *p_query.campaign();
        if (total.money)
            p_query.answerMoney(total.money(campaign, p_query.startDate(), p_query.endDate()), SubKeyword);
        else
            p_query.answerPercentage(total.percentage(campaign, p_query.startDate(), p_query.endDate()),
                                     SubKeyword);
        return true;
    }
    return false;
}

// Recognises these keywords only to answer that they are obsolete; a keyword taken off the list
// would come back as unrecognised. Spelling matters, since some differ from a live total by one
// letter: TotalServiceCosts is here, TotalServicesCosts is in campaignTotals.
bool answerRetiredTotal(Query &p_query)
{
    static const QList<QLatin1StringView> retired = {
        L("TotalExpenses"),          L("TotalCurrentDeliveryCosts"),  L("TotalServiceCosts"),
        L("TotalExpectedCosts"),     L("TotalCurrentCosts"),          L("TotalExpectedRevenues"),
        L("TotalCurrentRevenues"),   L("TotalExpectedProfits"),       L("TotalCurrentProfits"),
        L("TotalExpectedProfitability"), L("TotalCurrentProfitability"), L("TotalTaxes"),
        L("TotalProceeds"),          L("TotalActualStock")};
    for (const QLatin1StringView keyword : retired) {
        if (p_query.is(1, keyword)) {
            p_query.answerObsolete();
            return true;
        }
    }
    return false;
}

// Reads, moves or sets the two dates that answerCampaignTotal passes to its functions. The
// increments answer with the query's text(), while a successful setter answers with an empty text.
bool answerPeriod(Query &p_query)
{
    if (p_query.is(1, L("CurrentStartDate"))) {
        p_query.answerDate(p_query.startDate(), SubKeyword);
    } else if (p_query.is(1, L("CurrentEndDate"))) {
        p_query.answerDate(p_query.endDate(), SubKeyword);
    } else if (p_query.is(1, L("IncrementStartAndEndDates"))) {
        moveOneDay(p_query.startDate());
        moveOneDay(p_query.endDate());
        p_query.answer(p_query.text());
    } else if (p_query.is(1, L("IncrementStartDate"))) {
        moveOneDay(p_query.startDate());
        p_query.answer(p_query.text());
    } else if (p_query.is(1, L("IncrementEndDate"))) {
        moveOneDay(p_query.endDate());
        p_query.answer(p_query.text());
    } else {
        // The three calls run in turn until one recognises its operation. This works because each
        // returns false before it has answered or changed anything when the quoted argument is not
        // its own.
        return formatCurrency(p_query) || setPeriodDate(p_query, L("SetStartDate"), p_query.startDate())
            || setPeriodDate(p_query, L("SetEndDate"), p_query.endDate());
    }
    return true;
}

void answerOrganization(Query &p_query)
{
    const Organization *organization = p_query.campaign()->getOrganization();
    // Without an organization the function returns with no answer given, as it also does for an
    // unknown keyword.
    if (!organization)
        return;
    // The order of the two Picture branches matters: the null logo is caught first, so
    // answerPicture is reached only with an image. Location needs a fourth component, at index 3,
    // to name the field wanted.
    if (p_query.is(2, L("Name")))
        p_query.answerText(organization->getName());
    else if (p_query.is(2, L("Website")))
        p_query.answerText(organization->getWebSite());
    else if (p_query.is(2, L("Picture")) && organization->getLogo().isNull())
        // No logo, no image: a page would show a broken picture in its place.
        p_query.answerMarkup(QString());
    else if (p_query.is(2, L("Picture")))
        p_query.answerPicture(organization->getLogo());
    else if (p_query.is(2, L("Location")) && p_query.size() >= 4)
        p_query.answerLocationField(organization->getLocation(), 3);
}

void answerCatalogue(Query &p_query)
{
    const Campaign &campaign = *p_query.campaign();
    // Count and the search for an entry share this test, so the valid entry positions run from 0
    // to Count - 1.
    const auto inCatalogue = [](const PLU &p_plu) { return p_plu.isActive() && p_plu.isInCatalogue(); };
    if (p_query.is(2, L("Count"))) {
        int count = 0;
        for (unsigned int i = 0; i < campaign.getNumberOfPLUs(ActivityFilter::All); ++i)
            count += inCatalogue(*campaign.getPLU(i, TypeID::ByPosition));
        p_query.answer(count);
        return;
    }
    // An entry query needs a position at index 2 and at least one component after it, otherwise
    // nothing is answered.
    if (p_query.size() < 4 || !p_query.isPosition(2))
        return;
    // The entry is asked as the PLU at its position among all PLUs.
    const unsigned int entry = p_query.position(2);
    // Counts the catalogue PLUs passed so far, while i counts all PLUs. If only the PLUs at 1, 3
    // and 4 are in the catalogue, entry 1 skips 0, passes 1 with seen at 0, skips 2 and stops at 3
    // with seen at 1. An entry beyond the last match gets no answer.
    unsigned int seen = 0;
    for (unsigned int i = 0; i < campaign.getNumberOfPLUs(ActivityFilter::All); ++i) {
        if (!inCatalogue(*campaign.getPLU(i, TypeID::ByPosition)))
            continue;
        if (seen++ == entry) {
            // Only the subject and the position are replaced, in a copy, so the components from
            // index 3 on reach the PLU query unchanged. In the example above, position 1 of the
            // catalogue becomes position 3 of the PLUs.
            QStringList components = p_query.components();
            components[1] = QStringLiteral("PLU");
            components[2] = QString::number(i);
            p_query.ask(ZOVParser::reformCode(components, 0));
            return;
        }
    }
}

} // namespace KELVOR
