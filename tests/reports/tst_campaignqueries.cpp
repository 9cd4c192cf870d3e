/*
 * Asks ZOVParser dotted text queries such as Campaign.Order.0.Amount over the campaign of
 * ReportFair and compares the answers with known values. Most tables hold a query, its value and
 * whether it counts as answered, and compareRow checks value, type and flag with a new parser for
 * each row. initTestCase builds the shared fair first, because the _data slots already read ids,
 * names and totals from it. Tests that change orders, logins or linked objects build a fair of
 * their own; the logo test alone changes the shared one. A query that finds nothing usually comes
 * back as its own text with the flag false.
 */
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "reports/zovparser.h"
#include "reports/reportfair.h"
#include "support/testregistry.h"

#include <QLocale>
#include <QTest>

namespace CampaignQueriesTests {

using namespace KELVOR;

namespace {

// Decodes UTF-8, which the euro sign needs. An empty argument gives a variant that holds an empty
// string, not an invalid variant, and compareRow tells the two apart by type.
QVariant text(const char *p_text)
{
    return QVariant(QString::fromUtf8(p_text));
}

// Uses the default locale at the moment the table is built, so that locale must not change before
// the query is answered.
QVariant shortDate(const QDate &p_date)
{
    return QVariant(QLocale().toString(p_date, QLocale::ShortFormat));
}

// Wraps the model's own formatPercentage, so these rows check which figure and how many decimals a
// keyword uses. Tax rates are expected with four decimals, the others with two.
QVariant percentText(float p_percent, unsigned int p_decimals = 2)
{
    return QVariant(formatPercentage(p_percent, p_decimals));
}

// Names and order are a contract: row() streams its three values in this order and compareRow
// fetches them by these names.
void columns()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ok");
}

// The query doubles as the name of the row, so a failure report shows at once which query went
// wrong.
void row(const char *p_query, const QVariant &p_value, bool p_ok = true)
{
    QTest::newRow(p_query) << QString::fromUtf8(p_query) << p_value << p_ok;
}

/** Not answered: the value is the query's own text. */
void unanswered(const char *p_query)
{
    row(p_query, text(p_query), false);
}

/** Not answered, with the text of the sub-query that a link asked. */
void unansweredAs(const char *p_query, const char *p_subQuery)
{
    // A link is rewritten to the object's place in the campaign's own list before the rest is
    // asked. Campaign.Catalogue.0.Nickname becomes Campaign.PLU.1.Nickname, and that rewritten
    // text is what comes back when it fails.
    row(p_query, text(p_subQuery), false);
}

} // namespace

/** Every keyword of the campaign, its objects and their links, over the report fair. */
class TestCampaignQueries : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase and read by the tables as well as the tests. A test that removes
    // or alters objects should build its own fair, or later rows lose their expected values.
    std::unique_ptr<KelvorTest::ReportFair> m_fair;

    /** Asks the row's query of a new parser (no period) and compares value, type and flag. */
    void compareRow()
    {
        QFETCH(QString, query);
        QFETCH(QVariant, value);
        QFETCH(bool, ok);

        // The period is state of the parser. With a shared one, rows such as SetStartDate would
        // change the totals that later rows expect.
        ZOVParser parser(m_fair->campaign.get(), QString());
        // Starts as the opposite of what is expected, so a getValue that never writes the flag
        // fails the row.
        bool answered = !ok;
        const QVariant got = parser.getValue(query, ReportInfos(), &answered);
        // Compared first because QVariant holds numbers of different types equal: without this
        // check an int 2 would pass for an unsigned 2, or a float for a double.
        QCOMPARE(got.metaType(), value.metaType());
        QCOMPARE(got, value);
        QCOMPARE(answered, ok);
    }

private Q_SLOTS:
    // Qt Test runs this before the other slots and their _data partners, and runs none of them
    // when it fails. Checking completeness here keeps the tables from following a null pointer to
    // an object that could not be placed.
    void initTestCase()
    {
        m_fair = std::make_unique<KelvorTest::ReportFair>();
        QVERIFY(m_fair->isComplete());
    }

    void campaign_data()
    {
        columns();
        row("Campaign.Name", text("Shop"));
        // A suffix that the keyword does not know is ignored, so Name.x answers like Name and
        // still counts as answered.
        row("Campaign.Name.x", text("Shop"));
        row("Campaign.CurrencySign", text("€"));
        row("Campaign.CreationDate", shortDate(m_fair->campaign->getCreationDate()));
        // Without a suffix a date or an amount comes as formatted text; ToDate asks for the QDate
        // and Num for the number.
        row("Campaign.CreationDate.ToDate", QVariant(m_fair->campaign->getCreationDate()));
        row("Campaign.Expenses_RD", text("10.00 €"));
        row("Campaign.Expenses_RD.Num", QVariant(10.0));
        row("Campaign.Expenses_RD.x", text("10.00 €"));
        row("Campaign.Expenses_Other.Num", QVariant(4.0));
        row("Campaign.Expenses_Extraordinary.Num", QVariant(0.0));
        // Neither expense of the fair is of this kind, one being research and the other of type
        // Other, so what remains is the pay of the vendors.
        row("Campaign.Expenses_SGA.Num", QVariant(m_fair->campaign->getTotalVendorPay().toDouble()));
        // Comparing the campaign's total with Victor's pay alone also states that the second
        // vendor adds nothing.
        row("Campaign.TotalVendorPay.Num", QVariant(m_fair->victor->getPay()->getTotalPay().toDouble()));
        // 5.00 from Alice and 7.00 from Dora: donations of customers and of donators count
        // together.
        row("Campaign.TotalDonations.Num", QVariant(12.0));
        row("Campaign.TotalAmountPaid", text("4.00 €"));
        row("Campaign.TotalCashAdjustments.Num", QVariant(-2.0));
        // The expected value comes from the model itself, so this row checks that the keyword
        // reaches the right total without a period, not the arithmetic behind it.
        row("Campaign.TotalGrossSales.Num",
            QVariant(m_fair->campaign->getTotalGrossSales(QDate(), QDate(), false).toDouble()));
        row("Campaign.PercentagePaid.Num",
            QVariant(m_fair->campaign->getPercentagePaid(QDate(), QDate())));
        // Retired keywords answer this fixed text and still count as answered, with or without a
        // suffix, so they can be told from misspelt ones.
        row("Campaign.TotalExpenses", text("Obsolete Property"));
        row("Campaign.TotalActualStock.x", text("Obsolete Property"));
        // No period is set in a new parser: the date reads as empty text, and with ToDate as a
        // null QDate.
        row("Campaign.CurrentStartDate", text(""));
        row("Campaign.CurrentEndDate.ToDate", QVariant(QDate()));
        // The answer looks like the echo of a failed query, but the flag is true: the command ran.
        // Only the flag tells the two cases apart.
        row("Campaign.IncrementStartDate", text("Campaign.IncrementStartDate"));
        // Setting a date answers empty text, so the command leaves nothing on a page. "none" is
        // accepted in lower case here and in capitals in period_data.
        row("Campaign.SetStartDate(\"none\")", text(""));
        // February has no 30th: the answer is an error text instead of the query, and the flag is
        // false.
        row("Campaign.SetEndDate(\"2010-02-30\")", text("Error : 2010-02-30 is not a valid date"), false);
        // Without the closing bracket the command is not recognised, so the whole query comes
        // back.
        unanswered("Campaign.SetEndDate(\"2010-02-01\"");
        row("Campaign.FormatCurrency(\"12.5\")", text("12.50 €"));
        // The count is in ten-thousandths, 1234567.89 * 10000 = 12345678900, which gives the
        // amount exactly, without passing through a floating-point number.
        row("Campaign.FormatCurrency(\"1234567.89\")",
            QVariant(m_fair->campaign->formatCurrency(Amount::fromCount(12345678900))));
        // The argument may be an expression with queries in it: Expenses_RD.Num is 10.0, times 2
        // gives 20.00.
        row("Campaign.FormatCurrency(\"Campaign.Expenses_RD.Num * 2\")", text("20.00 €"));
        // Text that is neither a number nor a query comes back without the command around it,
        // whereas a query that answers text gives a syntax error naming that text, here "Shop".
        row("Campaign.FormatCurrency(\"abc\")", text("abc"), false);
        row("Campaign.FormatCurrency(\"Campaign.Name\")", text("Syntax Error : Shop is not a number."), false);
        unanswered("Campaign.FormatCurrency(\"12.5\"");
        unanswered("Campaign.Total");

        row("Campaign.Organization.Name", text("Fair & Co"));
        row("Campaign.Organization.Website", text("fair.example"));
        row("Campaign.Organization.Location.City", text("Lyon"));
        // An unknown keyword of a location answers empty text with the flag false, not the echo of
        // the query that other objects give.
        row("Campaign.Organization.Location.Town", text(""), false);
        // A link that names an object without one of its properties has nothing to print and is
        // not answered.
        unanswered("Campaign.Organization.Location");
        unanswered("Campaign.Organization.Logo");
        unanswered("Campaign.Organization");

        // An int, unlike the unsigned counts of the object lists below. It is 1 because an entry
        // has to be both in the catalogue and active, which leaves out coffee.
        row("Campaign.Catalogue.Count", QVariant(1));
        row("Campaign.Catalogue.0.Name", text("Tea"));
        row("Campaign.Catalogue.0.PriceSold.Num", QVariant(1.0));
        unanswered("Campaign.Catalogue.1.Name");
        unanswered("Campaign.Catalogue.x.Name");
        unanswered("Campaign.Catalogue.0");
        // Entry 0 of the catalogue is tea, position 1 among the campaign's PLUs, so the failure is
        // reported against Campaign.PLU.1.
        unansweredAs("Campaign.Catalogue.0.Nickname", "Campaign.PLU.1.Nickname");

        // Alice, Bob and "Smith & <Sons>". The list counts are unsigned, and compareRow would
        // reject a plain int.
        row("Campaign.Customer.Count", QVariant(3u));
        row("Campaign.Donator.Count", QVariant(1u));
        row("Campaign.Vendor.Count", QVariant(2u));
        row("Campaign.Product.Count", QVariant(2u));
        row("Campaign.PLU.Count", QVariant(2u));
        row("Campaign.Service.Count", QVariant(1u));
        row("Campaign.CustomerCat.Count", QVariant(1u));
        row("Campaign.VendorCat.Count", QVariant(1u));
        row("Campaign.ProductCat.Count", QVariant(1u));
        row("Campaign.PLUCat.Count", QVariant(1u));
        row("Campaign.Order.Count", QVariant(3u));
        row("Campaign.Payment.Count", QVariant(2u));
        row("Campaign.Donation.Count", QVariant(2u));
        row("Campaign.PaymentMode.Count", QVariant(2u));
        row("Campaign.Supplier.Count", QVariant(1u));
        row("Campaign.Tax.Count", QVariant(3u));
        row("Campaign.User.Count", QVariant(1u));
        row("Campaign.Delivery.Count", QVariant(1u));
        row("Campaign.Delivery2.Count", QVariant(1u));
        row("Campaign.StockAdjustment.Count", QVariant(1u));
        row("Campaign.CashAdjustment.Count", QVariant(1u));
        row("Campaign.Expense.Count", QVariant(2u));
        // Units have no list of their own in the query language; a unit is reached by name through
        // Campaign.Product.0.Unit.
        unanswered("Campaign.Unit.Count");
        unanswered("Campaign.Unit.0.Name");
    }

    // A failed comparison returns from compareRow but not from the slot that called it, so code
    // added after such a call would still run on a failed row.
    void campaign() { compareRow(); }

    /** The period bounds every dated total, both days included, and lasts from query to
     *  query of one parser. */
    void period_data()
    {
        QTest::addColumn<QStringList>("queries");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QVariant>("value");

        // Builds the two commands that set a period. Rows that need a further command append it to
        // the returned list.
        const auto set = [](const char *p_start, const char *p_end) {
            return QStringList{QStringLiteral("Campaign.SetStartDate(\"%1\")").arg(QLatin1String(p_start)),
                               QStringLiteral("Campaign.SetEndDate(\"%1\")").arg(QLatin1String(p_end))};
        };
        QTest::newRow("no period") << QStringList() << QStringLiteral("Campaign.Expenses_Other.Num") << QVariant(4.0);
        // The research expense is dated 1 January 2010, exactly the first day of the period.
        QTest::newRow("first day counts") << set("2010-01-01", "2010-01-31")
                                          << QStringLiteral("Campaign.Expenses_RD.Num") << QVariant(10.0);
        // The other expense is dated 1 February, one day after the end, so the total is 0.0 and
        // yet answered.
        QTest::newRow("day after the end does not")
            << set("2010-01-01", "2010-01-31") << QStringLiteral("Campaign.Expenses_Other.Num") << QVariant(0.0);
        QTest::newRow("last day counts") << set("2010-01-02", "2010-02-01")
                                         << QStringLiteral("Campaign.Expenses_Other.Num") << QVariant(4.0);
        QTest::newRow("day before the start does not")
            << set("2010-01-02", "2010-02-01") << QStringLiteral("Campaign.Expenses_RD.Num") << QVariant(0.0);
        // The brackets matter: they append the third command to the list, while without them it
        // would be streamed into the next column. With the start open again and the end still 1
        // February, the expense of 1 January counts.
        QTest::newRow("NONE opens the start again")
            << (set("2010-01-02", "2010-02-01") << QStringLiteral("Campaign.SetStartDate(\"NONE\")"))
            << QStringLiteral("Campaign.Expenses_RD.Num") << QVariant(10.0);
        // Alice paid 3.00 on 31 January and Bob 1.00 on 1 February, so this period takes the first
        // payment and the next row takes the second.
        QTest::newRow("a money total counts its last day")
            << set("2010-01-01", "2010-01-31") << QStringLiteral("Campaign.TotalAmountPaid.Num") << QVariant(3.0);
        QTest::newRow("a money total counts its first day")
            << set("2010-02-01", "2010-02-28") << QStringLiteral("Campaign.TotalAmountPaid.Num") << QVariant(1.0);
        // A refused date changes nothing: the start stays at 2 January and does not fall back to
        // an open period.
        QTest::newRow("a bad date leaves the period")
            << (set("2010-01-02", "2010-02-01") << QStringLiteral("Campaign.SetStartDate(\"2010-02-30\")"))
            << QStringLiteral("Campaign.CurrentStartDate.ToDate") << QVariant(QDate(2010, 1, 2));
        // The argument can itself be a query that answers a date. Payment 1 is Bob's, of 1
        // February 2010.
        QTest::newRow("a date query sets the date")
            << QStringList{QStringLiteral("Campaign.SetStartDate(\"Campaign.Payment.1.Date.ToDate\")")}
            << QStringLiteral("Campaign.CurrentStartDate.ToDate") << QVariant(QDate(2010, 2, 1));
        // 1 to 31 January becomes 2 January to 1 February, which brings in the 4.00 spent on 1
        // February.
        QTest::newRow("both dates move a day")
            << (set("2010-01-01", "2010-01-31") << QStringLiteral("Campaign.IncrementStartAndEndDates"))
            << QStringLiteral("Campaign.Expenses_Other.Num") << QVariant(4.0);
        QTest::newRow("moving the start")
            << (set("2010-01-01", "2010-01-31") << QStringLiteral("Campaign.IncrementStartDate"))
            << QStringLiteral("Campaign.CurrentStartDate") << shortDate(QDate(2010, 1, 2));
        QTest::newRow("moving the end")
            << (set("2010-01-01", "2010-01-31") << QStringLiteral("Campaign.IncrementEndDate"))
            << QStringLiteral("Campaign.CurrentEndDate.ToDate") << QVariant(QDate(2010, 2, 1));
        // An open bound has no day to move from, so it stays null.
        QTest::newRow("a null date does not move")
            << QStringList{QStringLiteral("Campaign.IncrementStartAndEndDates")}
            << QStringLiteral("Campaign.CurrentStartDate.ToDate") << QVariant(QDate());
    }

    void period()
    {
        QFETCH(QStringList, queries);
        QFETCH(QString, total);
        QFETCH(QVariant, value);

        // One parser serves the whole list, since each command changes the period that the final
        // total is asked under. The order of the list therefore matters.
        ZOVParser parser(m_fair->campaign.get(), QString());
        for (const QString &query : queries)
            parser.getValue(query, ReportInfos(), nullptr);
        // The answers of the commands are dropped without a flag, because one row sets a bad date
        // on purpose; only the last query has to succeed.
        bool ok = false;
        QCOMPARE(parser.getValue(total, ReportInfos(), &ok), value);
        QVERIFY(ok);
    }

    // Expected ids, pay and category totals are read from the objects of the fair, while figures
    // that follow from its prices are written out.
    void people_data()
    {
        columns();
        row("Campaign.Customer.1.ID", QVariant(m_fair->bob->getFormattedId()));
        row("Campaign.Customer.1.Name", text("Jones"));
        row("Campaign.Customer.1.FirstName", text("Bob"));
        row("Campaign.Customer.1.FirstName.x", text("Bob"));
        row("Campaign.Customer.1.Category", text("Members"));
        row("Campaign.Customer.1.Sex", QVariant(getLiteralSex(Sex::Male)));
        row("Campaign.Customer.1.Status", text("Active"));
        row("Campaign.Customer.1.Informations", text(""));
        row("Campaign.Customer.0.Location.City", text("Paris"));
        // Location is a link and needs a keyword such as City behind it.
        unanswered("Campaign.Customer.0.Location");
        row("Campaign.Customer.0.PaymentCount", QVariant(1u));
        row("Campaign.Customer.1.OrderCount", QVariant(2u));
        // Two teas at 1.00 make 2.00, and order 2 adds 14.90.
        row("Campaign.Customer.1.TotalAmount", text("16.90 €"));
        row("Campaign.Customer.1.TotalAmount.Num", QVariant(16.9));
        // 2.50 and the taxes as the order charges them: VAT 0.1875 as 0.19, Luxury 0.50.
        row("Campaign.Customer.0.AmountWithTaxes.Num", QVariant(3.19));
        row("Campaign.Customer.0.AmountPaid.Num", QVariant(3.0));
        // 3.19 with taxes less the 3.00 paid. Alice's donation of 5.00 does not reduce what she
        // owes.
        row("Campaign.Customer.0.AmountDue.Num", QVariant(0.19));
        row("Campaign.Customer.0.TotalDonations", text("5.00 €"));
        // The second number counts within Bob's own orders: his order 1 is the campaign's order 2,
        // of 14.90.
        row("Campaign.Customer.1.Order.1.Amount.Num", QVariant(14.9));
        // Bob has two orders, so 2 is one past his own list, although the campaign does hold an
        // order 2.
        unanswered("Campaign.Customer.1.Order.2.Amount");
        unanswered("Campaign.Customer.1.Order.-1.Amount");
        // The echo names Campaign.Order.1, because Bob's first order was already looked up when
        // the missing keyword was noticed.
        unansweredAs("Campaign.Customer.1.Order.0", "Campaign.Order.1");

        row("Campaign.Donator.0.ID", QVariant(m_fair->dora->getFormattedId()));
        row("Campaign.Donator.0.Name", text("Dahl"));
        row("Campaign.Donator.0.FirstName", text("Dora"));
        row("Campaign.Donator.0.Sex", QVariant(getLiteralSex(Sex::Unknown)));
        row("Campaign.Donator.0.Status", text("Active"));
        row("Campaign.Donator.0.Informations", text(""));
        row("Campaign.Donator.0.Location.City", text(""));
        row("Campaign.Donator.0.TotalDonations.Num", QVariant(7.0));
        // Barcode and Category are keywords of customers, not of donators.
        unanswered("Campaign.Donator.0.Barcode");
        unanswered("Campaign.Donator.0.Category");

        row("Campaign.Vendor.0.ID", QVariant(m_fair->victor->getFormattedId()));
        row("Campaign.Vendor.0.Name", text("Vance"));
        row("Campaign.Vendor.0.FirstName", text("Victor"));
        row("Campaign.Vendor.0.Category", text("Members"));
        row("Campaign.Vendor.0.Sex", QVariant(getLiteralSex(Sex::Unknown)));
        row("Campaign.Vendor.1.Status", text("Active"));
        row("Campaign.Vendor.0.Informations", text(""));
        row("Campaign.Vendor.0.Location.Country", text(""));
        // The orders of 2.50, 2.00 and 14.90 are all Victor's, which makes 19.40 without taxes.
        row("Campaign.Vendor.0.TotalSales", text("19.40 €"));
        row("Campaign.Vendor.0.TotalProfits.Num", QVariant(m_fair->victor->getTotalProfits().toDouble()));
        row("Campaign.Vendor.0.TotalCosts.Num", QVariant(m_fair->victor->getTotalCosts().toDouble()));
        row("Campaign.Vendor.0.OrderCount", QVariant(3u));
        row("Campaign.Vendor.0.TotalPay.Num", QVariant(m_fair->victor->getPay()->getTotalPay().toDouble()));
        // The second vendor has no orders, so even position 0 fails.
        row("Campaign.Vendor.1.Order.0.Amount", text("Campaign.Vendor.1.Order.0.Amount"), false);
        row("Campaign.Vendor.0.Order.2.Item.1.Name", text("Setup"));
        row("Campaign.Vendor.0.Pay.TotalPay.Num", QVariant(m_fair->victor->getPay()->getTotalPay().toDouble()));
        // 2.5 hours at 10.00 an hour.
        row("Campaign.Vendor.0.Pay.TotalHourlySalary", text("25.00 €"));
        row("Campaign.Vendor.0.Pay.TotalHourlySalary.Num", QVariant(25.0));
        row("Campaign.Vendor.0.Pay.TotalOwnGrossSales.Num",
            QVariant(m_fair->victor->getPay()->getTotalAmount_OwnGrossSales().toDouble()));
        // The fair sets only a base salary, hours with their rate and a share of own gross sales,
        // so the other parts of the pay are 0 and still answered.
        row("Campaign.Vendor.0.Pay.TotalOwnProfits.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.TotalAllGrossSales.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.TotalEachOwnPLU.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.TotalEachOwnOrder.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.TotalEachPLU.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.TotalEachOrder.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.HourlyRate", text("10.00 €"));
        row("Campaign.Vendor.0.Pay.BaseSalary.Num", QVariant(100.0));
        row("Campaign.Vendor.0.Pay.OwnGrossSalesPercentage", percentText(5.5f));
        // Percentages and the hour count are floats, while amounts asked with Num are doubles. The
        // f suffix is needed for the type check.
        row("Campaign.Vendor.0.Pay.OwnGrossSalesPercentage.Num", QVariant(5.5f));
        row("Campaign.Vendor.0.Pay.OwnProfitsPercentage.Num", QVariant(0.0f));
        row("Campaign.Vendor.0.Pay.AllGrossSalesPercentage", percentText(0.0f));
        row("Campaign.Vendor.0.Pay.AmountOnEachOwnPLU.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.AmountOnEachOwnOrder.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.AmountOnEachPLU.Num", QVariant(0.0));
        row("Campaign.Vendor.0.Pay.AmountOnEachOrder", text("0.00 €"));
        // The hour count is a number even without Num, and an unknown suffix changes nothing.
        row("Campaign.Vendor.0.Pay.HourCount", QVariant(2.5f));
        row("Campaign.Vendor.0.Pay.HourCount.x", QVariant(2.5f));
        unanswered("Campaign.Vendor.0.Pay");
        unanswered("Campaign.Vendor.0.Pay.Salary");

        row("Campaign.User.0.ID", QVariant(m_fair->ruth->getFormattedId()));
        row("Campaign.User.0.Name", text("Root"));
        row("Campaign.User.0.FirstName", text("Ruth"));
        row("Campaign.User.0.Type", QVariant(getLiteralUserType(TypeUser::Admin)));
        row("Campaign.User.0.Login", text("ruth"));
        row("Campaign.User.0.Informations", text(""));
        // No such keyword exists for a user; noQueryAnswersAPassword also looks through the
        // answers of the other keywords.
        unanswered("Campaign.User.0.Password");

        row("Campaign.CustomerCat.0.ID", QVariant(m_fair->campaign->getCustomerCat(0)->getFormattedId()));
        row("Campaign.CustomerCat.0.Name", text("Members"));
        row("Campaign.CustomerCat.0.CustomerCount", QVariant(3u));
        row("Campaign.CustomerCat.0.Status", text("Active"));
        row("Campaign.CustomerCat.0.Informations", text(""));
        // Alice's 2.50 and Bob's 16.90; the third customer of the category has bought nothing.
        row("Campaign.CustomerCat.0.TotalAmount.Num", QVariant(19.4));
        row("Campaign.CustomerCat.0.TotalTaxes.Num",
            QVariant(m_fair->campaign->getCustomerCat(0)->getTotalTaxes().toDouble()));
        row("Campaign.CustomerCat.0.TotalAmountWithTaxes",
            QVariant(m_fair->campaign->formatCurrency(m_fair->campaign->getCustomerCat(0)->getTotalAmountWithTaxes())));
        row("Campaign.CustomerCat.0.Customer.2.Name", text("Smith & <Sons>"));
        // Links can be chained at will: category, customer, order, back to the customer and on to
        // his location. Bob has no city, so the answer is empty but counts as answered.
        row("Campaign.CustomerCat.0.Customer.1.Order.0.Customer.Location.City", text(""));
        // The category holds three customers, at positions 0 to 2.
        unanswered("Campaign.CustomerCat.0.Customer.3.Name");

        row("Campaign.VendorCat.0.ID", QVariant(m_fair->campaign->getVendorCat(0)->getFormattedId()));
        row("Campaign.VendorCat.0.Name", text("Members"));
        row("Campaign.VendorCat.0.VendorCount", QVariant(2u));
        row("Campaign.VendorCat.0.Status", text("Active"));
        row("Campaign.VendorCat.0.Informations", text(""));
        row("Campaign.VendorCat.0.TotalSales.Num", QVariant(19.4));
        row("Campaign.VendorCat.0.TotalCosts.Num", QVariant(m_fair->victor->getTotalCosts().toDouble()));
        row("Campaign.VendorCat.0.TotalProfits.Num", QVariant(m_fair->victor->getTotalProfits().toDouble()));
        row("Campaign.VendorCat.0.Vendor.1.Name", text("Wu"));
        // Victor's order 1 is the two teas at 1.00 each.
        row("Campaign.VendorCat.0.Vendor.0.Order.1.Amount.Num", QVariant(2.0));
    }

    void people() { compareRow(); }

    void payments_data()
    {
        columns();
        row("Campaign.Payment.0.ID", QVariant(m_fair->payments[0]->getFormattedId()));
        // A link as the last word answers the person as "name, first name"; with a keyword behind
        // it the query goes on at that person.
        row("Campaign.Payment.0.Customer", text("Smith, Alice"));
        row("Campaign.Payment.1.Customer.FirstName", text("Bob"));
        row("Campaign.Payment.0.Customer.Location.City", text("Paris"));
        // Count belongs to a list, not to one customer. The echo shows the customer at the place
        // the link was rewritten to.
        unansweredAs("Campaign.Payment.0.Customer.Count", "Campaign.Customer.0.Count");
        row("Campaign.Payment.0.PaymentMode", text("Cash"));
        row("Campaign.Payment.0.Amount", text("3.00 €"));
        row("Campaign.Payment.0.Amount.Num", QVariant(3.0));
        row("Campaign.Payment.0.Date", shortDate(QDate(2010, 1, 31)));
        row("Campaign.Payment.0.Date.ToDate", QVariant(QDate(2010, 1, 31)));
        row("Campaign.Payment.0.Date.x", shortDate(QDate(2010, 1, 31)));
        row("Campaign.Payment.0.Informations", text(""));
        unanswered("Campaign.Payment.0.Name");

        row("Campaign.Donation.1.ID", QVariant(m_fair->donations[1]->getFormattedId()));
        row("Campaign.Donation.0.Customer", text("Smith, Alice"));
        // The link leads to Alice, whose own total holds the one donation of 5.00.
        row("Campaign.Donation.0.Customer.TotalDonations.Num", QVariant(5.0));
        row("Campaign.Donation.1.Donator", text("Dahl, Dora"));
        row("Campaign.Donation.1.Donator.FirstName", text("Dora"));
        // Who answers for either kind of giver, while Customer and Donator are answered only when
        // the giver is of that kind, as the rows below show.
        row("Campaign.Donation.0.Who", text("Smith, Alice"));
        row("Campaign.Donation.1.Who", text("Dahl, Dora"));
        unanswered("Campaign.Donation.1.Customer");
        unanswered("Campaign.Donation.1.Customer.Name");
        unanswered("Campaign.Donation.0.Donator");
        unanswered("Campaign.Donation.0.Donator.Name");
        row("Campaign.Donation.1.PaymentMode", text("Bank"));
        row("Campaign.Donation.1.Date.ToDate", QVariant(m_fair->donations[1]->getDate()));
        row("Campaign.Donation.1.Amount", text("7.00 €"));
        row("Campaign.Donation.1.Amount.Num", QVariant(7.0));
        row("Campaign.Donation.1.Informations", text(""));

        row("Campaign.PaymentMode.0.ID", QVariant(m_fair->cash->getFormattedId()));
        row("Campaign.PaymentMode.0.Name", text("Cash"));
        row("Campaign.PaymentMode.0.Status", text("Active"));
        // Taken from the model; the parts that make up the cash balance follow as written figures.
        row("Campaign.PaymentMode.0.TotalAmount.Num", QVariant(m_fair->cash->getTotalAmount().toDouble()));
        row("Campaign.PaymentMode.0.TotalPayments", text("3.00 €"));
        row("Campaign.PaymentMode.0.TotalDonations.Num", QVariant(5.0));
        row("Campaign.PaymentMode.0.TotalCashAdjustments.Num", QVariant(-2.0));
        row("Campaign.PaymentMode.0.TotalExpenses.Num", QVariant(10.0));
        row("Campaign.PaymentMode.0.PaymentCount", QVariant(1u));
        row("Campaign.PaymentMode.0.DonationCount", QVariant(1u));
        row("Campaign.PaymentMode.0.CashAdjustmentCount", QVariant(1u));
        row("Campaign.PaymentMode.0.ExpenseCount", QVariant(1u));
        // One payment, one donation, one cash adjustment and one expense went through the cash
        // mode.
        row("Campaign.PaymentMode.0.TransactionCount", QVariant(4u));
        row("Campaign.PaymentMode.0.Informations", text(""));
        // The position counts within the payment mode: the first payment by bank is the campaign's
        // payment 1, by Bob.
        row("Campaign.PaymentMode.1.Payment.0.Customer", text("Jones, Bob"));
        row("Campaign.PaymentMode.1.Donation.0.Who", text("Dahl, Dora"));
        row("Campaign.PaymentMode.1.Expense.0.Amount.Num", QVariant(4.0));
        row("Campaign.PaymentMode.0.CashAdjustment.0.Amount.Num", QVariant(-2.0));
        // One payment was made in cash, so 1 is past the end, and x is no number; both fail alike.
        unanswered("Campaign.PaymentMode.0.Payment.1.Amount");
        unanswered("Campaign.PaymentMode.0.Payment.x.Amount");

        // The fair holds no discount: a count of none, and no first one.
        row("Campaign.Discount.Count", QVariant(0u));
        // Position 0 of an empty list fails in the same way as any other position past the end.
        unanswered("Campaign.Discount.0.Name");
    }

    void payments() { compareRow(); }

    void orders_data()
    {
        columns();
        // Pins the id that the next row writes out: the id 100 belongs to the order at position 0,
        // so id and position differ.
        QCOMPARE(m_fair->orders[0]->getId(), 100u);
        row("Campaign.Order.0.ID", text("00000100/INV"));
        row("Campaign.Order.0.Customer", text("Smith, Alice"));
        row("Campaign.Order.2.Customer.FirstName", text("Bob"));
        row("Campaign.Order.0.Vendor", text("Vance, Victor"));
        row("Campaign.Order.0.Vendor.Pay.BaseSalary.Num", QVariant(100.0));
        row("Campaign.Order.0.Status", QVariant(getLiteralDeliveryStatus(m_fair->orders[0]->getStatus())));
        row("Campaign.Order.1.Date", shortDate(QDate(2010, 2, 1)));
        row("Campaign.Order.1.Date.ToDate", QVariant(QDate(2010, 2, 1)));
        // Order 2 has three lines: a coffee, an hour of setup and flour. ProductCount and
        // ServiceCount count one line each, not the 2 kg of flour.
        row("Campaign.Order.2.ItemCount", QVariant(3u));
        row("Campaign.Order.2.ProductCount", QVariant(1u));
        row("Campaign.Order.2.ServiceCount", QVariant(1u));
        // 2.50 for the coffee, 10.00 for the setup and 2 * 1.20 for the flour make 14.90.
        row("Campaign.Order.2.AmountBeforeDiscount", text("14.90 €"));
        row("Campaign.Order.0.Amount", text("2.50 €"));
        row("Campaign.Order.0.Amount.Num", QVariant(2.5));
        row("Campaign.Order.0.Amount.Xyz", text("2.50 €"));
        row("Campaign.Order.0.Costs.Num", QVariant(0.5));
        // VAT 0.1875 charged as 0.19, Luxury 0.50: the tax lines add up to the taxes.
        row("Campaign.Order.0.Taxes.Num", QVariant(0.69));
        // 2.50 plus the 0.69 of taxes as charged. Using the unrounded 0.6875 would give 3.1875, as
        // for the price of the PLU in catalogue_data.
        row("Campaign.Order.0.AmountWithTaxes.Num", QVariant(3.19));
        // 2.50 less the costs of 0.50; taxes are no part of the profit.
        row("Campaign.Order.0.Profit.Num", QVariant(2.0));
        row("Campaign.Order.0.DiscountAmount.Num", QVariant(0.0));
        row("Campaign.Order.0.HasDiscount", QVariant(false));
        row("Campaign.Order.0.TaxCount", QVariant(2u));
        row("Campaign.Order.0.TaxName.0", text("VAT"));
        row("Campaign.Order.0.TaxName.1", text("Luxury"));
        // Here a position that is no number reads as the first tax, unlike the positions of the
        // object lists, where x finds nothing. Numbers outside 0 and 1 still fail.
        row("Campaign.Order.0.TaxName.x", text("VAT"));
        unanswered("Campaign.Order.0.TaxName.2");
        unanswered("Campaign.Order.0.TaxName.-1");
        unanswered("Campaign.Order.0.TaxName");
        row("Campaign.Order.0.TaxAmount.1", text("0.50 €"));
        // The suffix comes after the position of the tax, so the number and not the keyword is
        // followed by Num.
        row("Campaign.Order.0.TaxAmount.1.Num", QVariant(0.5));
        row("Campaign.Order.0.TaxAmount.0.Num", QVariant(0.19));
        // Line breaks in the stored text become HTML breaks, since the answer goes into a page.
        row("Campaign.Order.0.Informations", text("first<br />second"));
        // An order without invoice number has none, whatever the prefix of orders.
        QCOMPARE(m_fair->orders[0]->getInvoiceId(), 0u);
        row("Campaign.Order.0.Facture", text(""));
        // The campaign has orders 0 to 2: 3 is the first position past the end and 5 lies well
        // beyond it.
        unanswered("Campaign.Order.5.ID");
        unanswered("Campaign.Order.3.ID");

        // The lines mix a PLU, a service and a product, and each one answers with the id of the
        // object it sells.
        row("Campaign.Order.2.Item.0.ID", QVariant(m_fair->coffee->getFormattedId()));
        row("Campaign.Order.2.Item.1.ID", QVariant(m_fair->setup->getFormattedId()));
        row("Campaign.Order.2.Item.2.ID", QVariant(m_fair->flour->getFormattedId()));
        row("Campaign.Order.2.Item.0.Name", text("Coffee"));
        row("Campaign.Order.2.Item.1.Name", text("Setup"));
        row("Campaign.Order.2.Item.2.Name", text("Flour"));
        row("Campaign.Order.2.Item.1.Price", text("10.00 €"));
        // The price is for one unit, 1.20 for a kilogram; the quantity enters in Total.
        row("Campaign.Order.2.Item.2.Price.Num", QVariant(1.2));
        row("Campaign.Order.2.Item.0.TaxString", QVariant(m_fair->coffee->getTaxAbbreviations()));
        row("Campaign.Order.2.Item.1.TaxString", QVariant(m_fair->setup->getTaxAbbreviations()));
        row("Campaign.Order.2.Item.0.Quantity", text("1"));
        // A product's quantity is written with its unit, whereas the PLU above is a bare count.
        row("Campaign.Order.2.Item.2.Quantity", QVariant(m_fair->flour->getUnit()->formatQuantity(Quantity(2))));
        // 2 kg at 1.20.
        row("Campaign.Order.2.Item.2.Total", text("2.40 €"));
        row("Campaign.Order.2.Item.2.Total.Num", QVariant(2.4));
        row("Campaign.Order.2.Item.0.Informations", text(""));
        unanswered("Campaign.Order.2.Item.0");
        unanswered("Campaign.Order.2.Item.3.Name");
        unanswered("Campaign.Order.2.Item.x.Name");
        // A line offers no picture, although the PLU behind it does.
        unanswered("Campaign.Order.2.Item.0.Picture");

        // The fair holds no order of the second series.
        row("Campaign.Order2.Count", QVariant(0u));
        unanswered("Campaign.Order2.0.ID");
    }

    void orders() { compareRow(); }

    void supply_data()
    {
        columns();
        row("Campaign.Delivery.0.ID", QVariant(m_fair->delivery->getFormattedId()));
        // The fair sets no status, so this is the one that a new delivery starts with.
        row("Campaign.Delivery.0.Status", QVariant(getLiteralDeliveryStatus(DeliveryStatus::NonDelivered)));
        row("Campaign.Delivery.0.Date.ToDate", QVariant(QDate(2010, 1, 15)));
        row("Campaign.Delivery.0.Supplier", text("Mills"));
        row("Campaign.Delivery.0.Supplier.ContactName", text("Ann"));
        row("Campaign.Delivery.0.ItemCount", QVariant(2u));
        // 3 kg of flour and 2 salts are added up across units and answered as text with four
        // decimals in the default locale, while ItemCount counts the two lines.
        row("Campaign.Delivery.0.ProductCount", QVariant(QLocale().toString(5.0, 'f', 4)));
        // 3 * 0.80 for the flour and 2 * 0.30 for the salt make 3.00; the extra costs of 1.50
        // bring the amount to 4.50.
        row("Campaign.Delivery.0.SubTotal", text("3.00 €"));
        row("Campaign.Delivery.0.ExtraCosts.Num", QVariant(1.5));
        row("Campaign.Delivery.0.Amount", text("4.50 €"));
        // 1 kg of flour at 0.80, with no extra costs in the second series.
        row("Campaign.Delivery2.0.Amount.Num", QVariant(0.8));
        row("Campaign.Delivery2.0.Amount.Foo", text("0.80 €"));
        row("Campaign.Delivery.0.Informations", text("a<br />b"));
        row("Campaign.Delivery.0.Item.0.ID", QVariant(m_fair->flour->getFormattedId()));
        row("Campaign.Delivery.0.Item.0.SKU", QVariant(m_fair->flour->getFormattedId()));
        // Flour has the supplier's code MF-1. Salt has none, so the row below expects its own
        // formatted id in that place.
        row("Campaign.Delivery.0.Item.0.SupplierSKU", text("MF-1"));
        row("Campaign.Delivery.0.Item.1.SupplierSKU", QVariant(m_fair->salt->getFormattedId()));
        row("Campaign.Delivery.0.Item.1.Name", text("Salt"));
        row("Campaign.Delivery.0.Item.1.Price", text("0.30 €"));
        row("Campaign.Delivery.0.Item.1.Price.Num", QVariant(0.3));
        row("Campaign.Delivery.0.Item.0.Quantity", QVariant(m_fair->flour->getUnit()->formatQuantity(Quantity(3))));
        row("Campaign.Delivery.0.Item.0.Total.Num", QVariant(2.4));
        unanswered("Campaign.Delivery.0.Item.2.Name");
        unanswered("Campaign.Delivery.0.Item.0");
        unanswered("Campaign.Delivery.1.ID");

        row("Campaign.Supplier.0.ID", QVariant(m_fair->mills->getFormattedId()));
        row("Campaign.Supplier.0.Name", text("Mills"));
        row("Campaign.Supplier.0.ContactName", text("Ann"));
        row("Campaign.Supplier.0.Status", text("Active"));
        row("Campaign.Supplier.0.ProductCount", QVariant(2u));
        // Mills also made the delivery of the second series, but this count covers the first
        // series alone.
        row("Campaign.Supplier.0.DeliveryCount", QVariant(1u));
        row("Campaign.Supplier.0.Informations", text(""));
        row("Campaign.Supplier.0.Location.City", text("Rouen"));
        unanswered("Campaign.Supplier.0.Location");
        row("Campaign.Supplier.0.Delivery.0.Amount.Num", QVariant(4.5));
        unanswered("Campaign.Supplier.0.Delivery.1.Amount");
        // The supplier's first delivery is also the campaign's first, so only the missing link in
        // the echo shows that it was rewritten.
        unansweredAs("Campaign.Supplier.0.Delivery.0", "Campaign.Delivery.0");
        row("Campaign.Supplier.0.Product.1.Name", text("Salt"));

        row("Campaign.StockAdjustment.0.ID", QVariant(m_fair->adjustment->getFormattedId()));
        row("Campaign.StockAdjustment.0.Product", text("Flour"));
        // Product answers the name when it ends the query and leads on to the product, here to its
        // supplier, when a keyword follows.
        row("Campaign.StockAdjustment.0.Product.Supplier", text("Mills"));
        // The sign is kept: the adjustment takes half a kilogram away.
        row("Campaign.StockAdjustment.0.Quantity",
            QVariant(m_fair->flour->getUnit()->formatQuantity(Quantity(-0.5))));
        row("Campaign.StockAdjustment.0.Informations", text(""));
        row("Campaign.StockAdjustment.0.Date.ToDate", QVariant(QDate(2010, 1, 20)));

        row("Campaign.CashAdjustment.0.ID", QVariant(m_fair->cashAdjustment->getFormattedId()));
        row("Campaign.CashAdjustment.0.Amount", text("-2.00 €"));
        row("Campaign.CashAdjustment.0.Amount.Num", QVariant(-2.0));
        row("Campaign.CashAdjustment.0.Informations", text(""));
        row("Campaign.CashAdjustment.0.Date", shortDate(QDate(2010, 1, 10)));
        row("Campaign.CashAdjustment.0.PaymentMode", text("Cash"));

        row("Campaign.Expense.1.ID", QVariant(m_fair->expenses[1]->getFormattedId()));
        row("Campaign.Expense.1.Amount.Num", QVariant(4.0));
        row("Campaign.Expense.1.Informations", text(""));
        row("Campaign.Expense.1.Date.ToDate", QVariant(QDate(2010, 2, 1)));
        row("Campaign.Expense.0.Type", QVariant(getLiteralExpenseType(ExpenseType::ResearchDevelopment)));
        row("Campaign.Expense.1.PaymentMode", text("Bank"));
    }

    void supply() { compareRow(); }

    // Prices and profits that follow from the fair are written out. Stock figures come from the
    // getters, so those rows check that each keyword is tied to the right getter and answers in
    // the right type.
    void catalogue_data()
    {
        columns();
        const Product &flour = *m_fair->flour;
        row("Campaign.Product.0.ID", QVariant(flour.getFormattedId()));
        row("Campaign.Product.0.SKU", QVariant(flour.getFormattedId()));
        row("Campaign.Product.0.SupplierSKU", text("MF-1"));
        row("Campaign.Product.0.Name", text("Flour"));
        row("Campaign.Product.0.Category", text("Groceries"));
        row("Campaign.Product.0.Supplier", text("Mills"));
        row("Campaign.Product.0.BasePrice", text("0.80 €"));
        row("Campaign.Product.0.BasePrice.Num", QVariant(0.8));
        row("Campaign.Product.0.BasePrice.Foo", text("0.80 €"));
        row("Campaign.Product.0.AverageCost.Num", QVariant(flour.getAverageCost().toDouble()));
        row("Campaign.Product.0.PriceSold.Num", QVariant(1.2));
        // 0.24 of taxes on the price of 1.20, which gives the 1.44 with taxes below.
        row("Campaign.Product.0.Taxes.Num", QVariant(0.24));
        row("Campaign.Product.0.TaxString", QVariant(flour.getTaxAbbreviations()));
        row("Campaign.Product.0.PriceWithTaxes.Num", QVariant(1.44));
        row("Campaign.Product.0.CanBeSold", QVariant(flour.canBeSold()));
        // Sold at 1.20 and bought at 0.80.
        row("Campaign.Product.0.Profit.Num", QVariant(0.4));
        row("Campaign.Product.0.Profitability", percentText(flour.getProfitability()));
        row("Campaign.Product.0.Profitability.Num", QVariant(flour.getProfitability()));
        row("Campaign.Product.0.Status", text("Active"));
        row("Campaign.Product.0.Informations", text(""));
        // Stock quantities of a product are answered as text with the unit, so the expected values
        // are formatted by flour's own unit.
        const auto kg = [&](const Quantity &p_quantity) { return QVariant(flour.getUnit()->formatQuantity(p_quantity)); };
        row("Campaign.Product.0.ActualStock", kg(flour.getActualStock()));
        row("Campaign.Product.0.ActualStockValue.Num", QVariant(flour.getActualStockValue().toDouble()));
        row("Campaign.Product.0.SoldStock", kg(flour.getTimesSold()));
        // The 2 kg sold on a line of their own in order 2.
        row("Campaign.Product.0.SoldStockAsProduct", kg(Quantity(2)));
        row("Campaign.Product.0.SoldStockValue.Num", QVariant(flour.getSoldStockValue().toDouble()));
        row("Campaign.Product.0.ReceivedStock", kg(flour.getReceivedStock()));
        row("Campaign.Product.0.ReceivedStockValue.Num", QVariant(flour.getReceivedStockValue().toDouble()));
        row("Campaign.Product.0.CurrentRequiredStock", kg(flour.getActualRequiredStock()));
        row("Campaign.Product.0.CurrentRequiredStockValue.Num",
            QVariant(flour.getActualRequiredStockValue().toDouble()));
        row("Campaign.Product.0.ExpectedRequiredStock", kg(flour.getExpectedRequiredStock()));
        row("Campaign.Product.0.ExpectedRequiredStockValue.Num",
            QVariant(flour.getExpectedRequiredStockValue().toDouble()));
        row("Campaign.Product.0.TotalDeliveryCosts.Num", QVariant(flour.getTotalDeliveryCosts().toDouble()));
        row("Campaign.Product.0.TotalCosts.Num", QVariant(flour.getTotalCosts().toDouble()));
        row("Campaign.Product.0.TotalRevenues.Num", QVariant(flour.getTotalRevenues().toDouble()));
        row("Campaign.Product.0.TotalProfits.Num", QVariant(flour.getTotalProfits().toDouble()));
        row("Campaign.Product.0.TotalProfitability.Num", QVariant(flour.getTotalProfitability()));
        row("Campaign.Product.0.Unit", QVariant(flour.getUnit()->getName()));
        // Keywords are matched with their case: name is not Name.
        unanswered("Campaign.Product.0.name");
        unanswered("Campaign.Product.2.Name");

        const PLU &coffee = *m_fair->coffee;
        row("Campaign.PLU.0.ID", QVariant(coffee.getFormattedId()));
        row("Campaign.PLU.0.Name", text("Coffee"));
        row("Campaign.PLU.0.Category", text("Drinks"));
        row("Campaign.PLU.0.Costs.Num", QVariant(0.5));
        row("Campaign.PLU.0.RecommendedPrice.Num", QVariant(coffee.getRecommendedPrice().toDouble()));
        row("Campaign.PLU.0.PriceSold", text("2.50 €"));
        // The taxes on a list price are not rounded one by one: 0.1875 and 0.50 give 0.6875. An
        // order with the same coffee charges 0.69.
        row("Campaign.PLU.0.Taxes.Num", QVariant(0.6875));
        row("Campaign.PLU.0.TaxString", QVariant(coffee.getTaxAbbreviations()));
        row("Campaign.PLU.0.PriceWithTaxes.Num", QVariant(3.1875));
        row("Campaign.PLU.0.Profit.Num", QVariant(2.0));
        row("Campaign.PLU.0.Profitability", percentText(coffee.getProfitability()));
        row("Campaign.PLU.0.Profitability.Num", QVariant(coffee.getProfitability()));
        // The fair switches coffee off, but it stays in the PLU list at position 0; only the
        // catalogue leaves it out.
        row("Campaign.PLU.0.Status", text("Inactive"));
        row("Campaign.PLU.0.Informations", text(""));
        row("Campaign.PLU.0.ItemCount", QVariant(1u));
        row("Campaign.PLU.0.CurrentAvaibleStock", QVariant(coffee.getActualAvaibleStock()));
        row("Campaign.PLU.0.CurrentAvaibleStockValue.Num", QVariant(coffee.getActualAvaibleStockValue().toDouble()));
        row("Campaign.PLU.0.ExpectedAvaibleStock", QVariant(coffee.getExpectedAvaibleStock()));
        row("Campaign.PLU.0.ExpectedAvaibleStockValue.Num",
            QVariant(coffee.getExpectedAvaibleStockValue().toDouble()));
        row("Campaign.PLU.0.DeliveredStock", QVariant(coffee.getDeliveredStock()));
        row("Campaign.PLU.0.DeliveredStockValue.Num", QVariant(coffee.getDeliveredStockValue().toDouble()));
        // One coffee in order 0 and one in order 2. This count is an int, whereas the service
        // below answers an unsigned one.
        row("Campaign.PLU.0.SoldStock", QVariant(2));
        row("Campaign.PLU.0.SoldStockValue.Num", QVariant(coffee.getSoldStockValue().toDouble()));
        row("Campaign.PLU.0.CurrentRequiredStock", QVariant(coffee.getActualRequiredStock()));
        row("Campaign.PLU.0.CurrentRequiredStockValue.Num", QVariant(coffee.getActualRequiredStockValue().toDouble()));
        row("Campaign.PLU.0.ExpectedRequiredStock", QVariant(coffee.getExpectedRequiredStock()));
        row("Campaign.PLU.0.ExpectedRequiredStockValue.Num",
            QVariant(coffee.getExpectedRequiredStockValue().toDouble()));
        row("Campaign.PLU.0.TotalCosts.Num", QVariant(coffee.getTotalCosts().toDouble()));
        // Two coffees at 2.50, without taxes.
        row("Campaign.PLU.0.TotalRevenues", text("5.00 €"));
        row("Campaign.PLU.0.TotalProfits.Num", QVariant(coffee.getTotalProfits().toDouble()));
        row("Campaign.PLU.0.TotalProfitability.Num", QVariant(coffee.getTotalProfitability()));

        const Service &setup = *m_fair->setup;
        row("Campaign.Service.0.ID", QVariant(setup.getFormattedId()));
        row("Campaign.Service.0.Name", text("Setup"));
        // Costs of 4.00 and a price of 10.00 give the profit of 6.00. The service was sold once,
        // so its totals further down repeat these figures.
        row("Campaign.Service.0.Costs.Num", QVariant(4.0));
        row("Campaign.Service.0.PriceSold", text("10.00 €"));
        row("Campaign.Service.0.Taxes.Num", QVariant(2.0));
        row("Campaign.Service.0.TaxString", QVariant(setup.getTaxAbbreviations()));
        row("Campaign.Service.0.PriceWithTaxes.Num", QVariant(12.0));
        row("Campaign.Service.0.Profit.Num", QVariant(6.0));
        row("Campaign.Service.0.Profitability", percentText(setup.getProfitability()));
        row("Campaign.Service.0.Profitability.Num", QVariant(setup.getProfitability()));
        row("Campaign.Service.0.Status", text("Active"));
        row("Campaign.Service.0.Informations", text(""));
        row("Campaign.Service.0.SoldStock", QVariant(1u));
        row("Campaign.Service.0.SoldStockValue", text("10.00 €"));
        row("Campaign.Service.0.SoldStockValue.Num", QVariant(10.0));
        row("Campaign.Service.0.TotalCosts.Num", QVariant(4.0));
        row("Campaign.Service.0.TotalRevenues.Num", QVariant(10.0));
        row("Campaign.Service.0.TotalProfits.Num", QVariant(6.0));
        row("Campaign.Service.0.TotalProfitability", percentText(setup.getTotalProfitability()));
    }

    void catalogue() { compareRow(); }

    void categoriesAndTaxes_data()
    {
        columns();
        const ProductCat &groceries = *m_fair->groceries;
        row("Campaign.ProductCat.0.ID", QVariant(groceries.getFormattedId()));
        row("Campaign.ProductCat.0.Name", text("Groceries"));
        row("Campaign.ProductCat.0.ProductCount", QVariant(2u));
        row("Campaign.ProductCat.0.Status", text("Active"));
        row("Campaign.ProductCat.0.Informations", text(""));
        // The mean of flour at 0.80 and salt at 0.30. Likewise 1.20 and 0.50 give the average
        // price of 0.85, and profits of 0.40 and 0.20 give 0.30.
        row("Campaign.ProductCat.0.AverageBasePrice.Num", QVariant(0.55));
        row("Campaign.ProductCat.0.AveragePriceSold", text("0.85 €"));
        row("Campaign.ProductCat.0.AverageProfit.Num", QVariant(0.3));
        row("Campaign.ProductCat.0.AverageProfitability", percentText(groceries.getAverageProfitability()));
        row("Campaign.ProductCat.0.AverageProfitability.Num", QVariant(groceries.getAverageProfitability()));
        row("Campaign.ProductCat.0.Product.1.PriceSold.Num", QVariant(0.5));
        row("Campaign.ProductCat.0.Product.0.Supplier", text("Mills"));
        unanswered("Campaign.ProductCat.0.Product.2.Name");
        // In this category the position is the same as in the campaign's list, so the echo differs
        // only in the dropped category.
        unansweredAs("Campaign.ProductCat.0.Product.1", "Campaign.Product.1");

        const PLUCat &drinks = *m_fair->drinks;
        row("Campaign.PLUCat.0.ID", QVariant(drinks.getFormattedId()));
        row("Campaign.PLUCat.0.Name", text("Drinks"));
        row("Campaign.PLUCat.0.PLUCount", QVariant(2u));
        row("Campaign.PLUCat.0.Status", text("Active"));
        row("Campaign.PLUCat.0.Informations", text(""));
        row("Campaign.PLUCat.0.AverageCosts.Num", QVariant(drinks.getAverageCosts().toDouble()));
        // The mean of coffee at 2.50 and tea at 1.00; being inactive does not take coffee out of
        // the average.
        row("Campaign.PLUCat.0.AveragePriceSold.Num", QVariant(1.75));
        row("Campaign.PLUCat.0.AverageProfit.Num", QVariant(drinks.getAverageProfit().toDouble()));
        row("Campaign.PLUCat.0.AverageProfitability", percentText(drinks.getAverageProfitability()));
        row("Campaign.PLUCat.0.PLU.1.Name", text("Tea"));
        unanswered("Campaign.PLUCat.0.PLU.x.Name");

        row("Campaign.Tax.0.ID", QVariant(m_fair->vat->getFormattedId()));
        row("Campaign.Tax.0.Name", text("VAT"));
        row("Campaign.Tax.0.Status", text("Active"));
        row("Campaign.Tax.0.Rate", percentText(7.5f, 4));
        // Num makes no difference here: the rate stays formatted text with four decimals, unlike
        // the percentages of a vendor's pay.
        row("Campaign.Tax.0.Rate.Num", percentText(7.5f, 4));
        row("Campaign.Tax.0.TotalAmount.Num", QVariant(m_fair->vat->getTotalAmount().toDouble()));
        row("Campaign.Tax.0.ProductCount", text("Obsolete Property"));
        // The counts of a tax are text, not the unsigned numbers that other objects answer.
        row("Campaign.Tax.0.PLUCount", text("2"));
        row("Campaign.Tax.1.ServiceCount", text("1"));
        row("Campaign.Tax.1.ObjectCount", text("3"));
        row("Campaign.Tax.0.Informations", text(""));
        // The retired link answers the fixed text whatever follows it, just as the retired count
        // above does.
        row("Campaign.Tax.0.Product.0.Name", text("Obsolete Property"));
        row("Campaign.Tax.0.PLU.1.Name", text("Tea"));
        row("Campaign.Tax.1.Service.0.PriceSold.Num", QVariant(10.0));
        unansweredAs("Campaign.Tax.0.PLU.1", "Campaign.PLU.1");
        // The third tax exists but applies to no PLU, so the link through it finds nothing.
        unanswered("Campaign.Tax.2.PLU.0.Name");
        unanswered("Campaign.Tax.0.Picture");
    }

    void categoriesAndTaxes() { compareRow(); }

    /** The report form of an order id and of an invoice number: zeros in front, as many
     *  as the length leaves room for, then "/" and the prefix of orders. */
    void orderIdReportForm_data()
    {
        // The id and the invoice number share one form, so a single expected text serves both
        // queries of the test.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<unsigned int>("number");
        QTest::addColumn<QString>("form");

        // The width is not fixed: one or two digits get six zeros, four digits get five and ten
        // digits get two.
        QTest::newRow("one digit") << QStringLiteral("INV") << 7u << QStringLiteral("0000007/INV");
        QTest::newRow("two digits") << QStringLiteral("INV") << 12u << QStringLiteral("00000012/INV");
        QTest::newRow("four digits") << QStringLiteral("INV") << 1234u << QStringLiteral("000001234/INV");
        // Larger than a signed 32-bit number can hold, so the row fails if the id passes through
        // an int on its way.
        QTest::newRow("ten digits") << QStringLiteral("INV") << 4000000000u << QStringLiteral("004000000000/INV");
        // Without a prefix there are neither zeros nor a slash, just the bare number.
        QTest::newRow("no prefix") << QString() << 12u << QStringLiteral("12");
    }

    void orderIdReportForm()
    {
        QFETCH(QString, prefix);
        QFETCH(unsigned int, number);
        QFETCH(QString, form);

        // A fair of its own for each row, because the prefix changes and an order is added.
        KelvorTest::ReportFair fair;
        CustomIDs ids = *fair.campaign->getCustomIDs();
        ids.setCustomID(prefix, ObjectType::Order);
        fair.campaign->setCustomIDs(&ids);
        // The fair has orders 0 to 2, so the placed one is found at position 3 whatever its id is.
        Order *order = KELVOR::CampaignTestAccess::place(*fair.campaign, std::make_unique<Order>(number, fair.campaign.get()));
        QVERIFY(order);
        // The same number as the id, so that ID and Facture must answer the same text.
        order->setFacture(number);
        ZOVParser parser(fair.campaign.get(), QString());
        bool ok = false;
        QCOMPARE(parser.getValue(QStringLiteral("Campaign.Order.3.ID"), ReportInfos(), &ok), QVariant(form));
        QVERIFY(ok);
        QCOMPARE(parser.getValue(QStringLiteral("Campaign.Order.3.Facture"), ReportInfos(), &ok), QVariant(form));
        QVERIFY(ok);
    }

    /** A position that is no number, one past the list, a negative one and a keyword in
     *  lower case find no object of any type. */
    void badPositions_data()
    {
        QTest::addColumn<QString>("query");
        // Four bad queries for each type of list. In 0.id the position may be good and the case of
        // the keyword is wrong. Discount and Order2 are empty in the fair, so there position 0
        // fails as well. A new kind of object belongs in this list.
        for (const char *type :
             {"Customer", "Donator", "Vendor", "Product", "PLU", "Service", "CustomerCat", "VendorCat", "ProductCat",
              "PLUCat", "Discount", "Order", "Order2", "Payment", "Donation", "PaymentMode", "Supplier", "Tax", "User",
              "Delivery", "Delivery2", "StockAdjustment", "CashAdjustment", "Expense"}) {
            for (const QString &rest : {QStringLiteral("x.ID"), QStringLiteral("99999.ID"), QStringLiteral("-1.ID"),
                                        QStringLiteral("0.id")}) {
                const QString query = QStringLiteral("Campaign.%1.%2").arg(QLatin1String(type), rest);
                // The generated query is also the row name, which tells these many rows apart in a
                // failure report.
                QTest::newRow(qPrintable(query)) << query;
            }
        }
    }

    void badPositions()
    {
        QFETCH(QString, query);
        ZOVParser parser(m_fair->campaign.get(), QString());
        // Starts as true, so the check below proves that getValue cleared it.
        bool ok = true;
        QCOMPARE(parser.getValue(query, ReportInfos(), &ok), QVariant(query));
        QVERIFY(!ok);
    }

    /** Pictures and barcodes answer image tags; a barcode's flag is whether it could be
     *  drawn. */
    void picturesAndBarcodes_data()
    {
        // The two fixtures shown give a picture to Alice alone, yet each of these objects has to
        // answer with an image tag.
        QTest::addColumn<QString>("query");
        for (const char *query :
             {"Campaign.Customer.0.Picture", "Campaign.Customer.0.Barcode",
              "Campaign.Donator.0.Picture", "Campaign.Vendor.0.Picture", "Campaign.Vendor.0.Barcode",
              "Campaign.User.0.Picture", "Campaign.CustomerCat.0.Picture", "Campaign.VendorCat.0.Picture",
              "Campaign.PaymentMode.0.Picture", "Campaign.Supplier.0.Picture", "Campaign.Product.0.Picture",
              "Campaign.Product.0.Barcode", "Campaign.PLU.0.Picture", "Campaign.PLU.0.Barcode",
              "Campaign.Service.0.Picture", "Campaign.Service.0.Barcode", "Campaign.ProductCat.0.Picture",
              "Campaign.PLUCat.0.Picture"})
            QTest::newRow(query) << QString::fromLatin1(query);
    }

    void picturesAndBarcodes()
    {
        QFETCH(QString, query);
        ZOVParser parser(m_fair->campaign.get(), QString());
        bool ok = false;
        const QString tag = parser.getValue(query, ReportInfos(), &ok).toString();
        // Only the start of the tag is compared, since the path of the image file differs from
        // machine to machine. The whole tag is printed on failure.
        QVERIFY2(tag.startsWith(QLatin1String("<img src='file:///")), qPrintable(tag));
        QVERIFY(ok);
    }

    /** The organization's logo is an image only when there is one: a page prints nothing
     *  in its place otherwise. */
    void logoOnlyWhenThereIsOne()
    {
        // The keyword is Picture; campaign_data expects Logo not to be answered. This part needs a
        // fair without a logo, so no earlier test may set one on the shared fair.
        ZOVParser parser(m_fair->campaign.get(), QString());
        bool ok = false;
        QCOMPARE(parser.getValue(QStringLiteral("Campaign.Organization.Picture"), ReportInfos(), &ok), QVariant(QString()));
        QVERIFY(ok);

        // A copy is changed and handed back through setOrganization. The shared fair keeps the
        // logo from here on.
        Organization organization = *m_fair->campaign->getOrganization();
        QImage logo(4, 2, QImage::Format_ARGB32);
        logo.fill(Qt::blue);
        organization.setLogo(logo);
        m_fair->campaign->setOrganization(&organization);
        // The same parser is asked again: it has to read the organization at each query and not
        // keep its first answer.
        const QString tag = parser.getValue(QStringLiteral("Campaign.Organization.Picture"), ReportInfos(), &ok).toString();
        QVERIFY2(tag.startsWith(QLatin1String("<img src='file:///")), qPrintable(tag));
        QVERIFY(ok);
    }

    /** No answer of any keyword of a user or a customer holds a password or its digest. */
    void noQueryAnswersAPassword()
    {
        // Alice gets a login here, which must not reach the shared fair.
        KelvorTest::ReportFair fair;
        LoginInfos login;
        login.setLogin(QStringLiteral("alice"));
        // Alice's password is set as a digest, while Ruth's was set as plain text by the fair. The
        // test therefore looks for both forms of both passwords.
        login.setPassword(hashMD5(QStringLiteral("hidden")));
        fair.alice->setLoginInfos(login);
        const QStringList secrets = {QStringLiteral("secret"), hashMD5(QStringLiteral("secret")),
                                     QStringLiteral("hidden"), hashMD5(QStringLiteral("hidden"))};
        ZOVParser parser(fair.campaign.get(), QString());
        // The list mixes keywords that exist with some that do not, since an unknown one must not
        // let a password out through its echo or an error text either.
        for (const char *keyword : {"ID", "Name", "FirstName", "Type", "Login", "Informations", "Password",
                                       "LoginInfos", "Location"}) {
            for (const QString &subject : {QStringLiteral("User"), QStringLiteral("Customer")}) {
                for (const QString &rest : {QString(), QStringLiteral(".Password"), QStringLiteral(".Num")}) {
                    const QString query = QStringLiteral("Campaign.%1.0.%2%3").arg(subject, keyword, rest);
                    // The flag is of no interest: answered or not, the text must not hold a
                    // secret. The queries contain none of the four themselves, so an echo passes.
                    const QString answer = parser.getValue(query, ReportInfos(), nullptr).toString();
                    for (const QString &secret : secrets)
                        QVERIFY2(!answer.contains(secret), qPrintable(query));
                }
            }
        }
    }

    /** Objects that the campaign no longer holds leave the queries through them not
     *  answered: links, names of linked objects, quantities written by a missing unit. */
    void missingObjects_data()
    {
        columns();
        // Each query down to the last but one passes through an object that missingObjects takes
        // away, or through the unit that it breaks.
        unanswered("Campaign.Customer.0.Category");
        unanswered("Campaign.Vendor.0.Category");
        unanswered("Campaign.Order.0.Customer");
        unanswered("Campaign.Order.0.Customer.Name");
        unanswered("Campaign.Payment.0.Customer");
        unanswered("Campaign.Payment.0.PaymentMode");
        unanswered("Campaign.Delivery.0.Supplier");
        unanswered("Campaign.Delivery.0.Supplier.Name");
        unanswered("Campaign.Product.0.Supplier");
        unanswered("Campaign.Product.0.Category");
        unanswered("Campaign.Product.0.Unit");
        // The stock itself is still known, but it cannot be written without the unit, so the query
        // fails as a whole.
        unanswered("Campaign.Product.0.ActualStock");
        unanswered("Campaign.StockAdjustment.0.Quantity");
        unanswered("Campaign.Delivery.0.Item.0.Quantity");
        unanswered("Campaign.Order.0.Item.0.Name");
        unanswered("Campaign.Order.0.Item.0.ID");
        // The line keeps its own price: with coffee gone it has no name or id to show, but its
        // total of 2.50 still stands.
        row("Campaign.Order.0.Item.0.Total.Num", QVariant(2.5));
    }

    void missingObjects()
    {
        QFETCH(QString, query);
        QFETCH(QVariant, value);
        QFETCH(bool, ok);

        using KELVOR::CampaignTestAccess;
        // A new fair for each row, as the removals below would otherwise add up and move
        // positions.
        KelvorTest::ReportFair fair;
        Campaign &campaign = *fair.campaign;
        // Taken as a faulty file would leave them, without the checks of removals.
        QVERIFY(CampaignTestAccess::take(campaign, ObjectType::CustomerCat, 0));
        QVERIFY(CampaignTestAccess::take(campaign, ObjectType::VendorCat, 0));
        QVERIFY(CampaignTestAccess::take(campaign, ObjectType::Supplier, 0));
        QVERIFY(CampaignTestAccess::take(campaign, ObjectType::ProductCat, 0));
        QVERIFY(CampaignTestAccess::take(campaign, ObjectType::PaymentMode, 0));
        // Position 0 is Alice here, as it was the cash mode, Mills and the categories above. Treat
        // the fair's pointers to taken objects as gone from here on.
        QVERIFY(CampaignTestAccess::take(campaign, ObjectType::Customer, 0));
        QVERIFY(CampaignTestAccess::take(campaign, ObjectType::PLU, 0));
        // 999 has to match no unit of the campaign; the rows on units, stock and quantities depend
        // on it. Flour itself stays at position 0 of the products.
        fair.flour->setUnit(quint32(999));

        ZOVParser parser(&campaign, QString());
        // As in compareRow, the flag starts wrong so that it has to be written.
        bool answered = !ok;
        QCOMPARE(parser.getValue(query, ReportInfos(), &answered), value);
        QCOMPARE(answered, ok);
    }

    // A line whose taxes are off (sold without invoice number) names none on the invoice.
    void aLineWithoutTaxesNamesNone()
    {
        KelvorTest::ReportFair fair;
        QVERIFY(fair.isComplete());
        const QString query = QStringLiteral("Campaign.Order.2.Item.2.TaxString");
        ZOVParser parser(fair.campaign.get(), QString());
        bool answered = false;
        QCOMPARE(parser.getValue(query, ReportInfos(), &answered), QVariant(fair.flour->getTaxAbbreviations()));
        // Makes sure that there was something to lose; otherwise the empty answer further down
        // would prove nothing.
        QVERIFY(!fair.flour->getTaxAbbreviations().isEmpty());
        // Switches the taxes off for this line alone, without touching the flour product.
        fair.campaign->getOrder(2)->itemAt(2)->setTaxesActivated(false);
        // Reset because the first query left it true, which would hide a second query that does
        // not set it.
        answered = false;
        // No taxes is a proper answer: the text is empty and the flag is true, unlike a query that
        // finds nothing.
        QCOMPARE(parser.getValue(query, ReportInfos(), &answered), QVariant(QString()));
        QVERIFY(answered);
    }
};

KELVOR_TEST(TestCampaignQueries)

} // namespace CampaignQueriesTests
#include "tst_campaignqueries.moc"
