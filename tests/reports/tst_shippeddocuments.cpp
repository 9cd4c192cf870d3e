/*
 * Generates the shipped reports and charts on a prepared campaign with awkward names and figures
 * and compares them with what the campaign's C++ objects answer. The data functions build the
 * expected HTML pieces with small helpers for cells, persons, invoices and receipts; the test
 * functions then run a ReportGenerator or a Chart and look for them. The campaign is built once in
 * initTestCase and shared, so a test that changes it or the program's language restores both
 * through a scope guard. The last two tests also write pictures, the invoice with the help of
 * external PDF tools.
 */
#include "campaign/unit.h"
#include "catalogue/deliveryitem.h"
#include "people/orderitem.h"
#include "reports/chart.h"
#include "reports/report.h"
#include "reports/reportgenerator.h"
#include "reports/reporthardcases.h"
#include "reports/querytext.h"
#include "reports/reporttrad.h"
#include "reports/zovparser.h"
#include "support/sharefolder.h"
#include "support/testregistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace ShippedDocumentsTests {

using namespace KELVOR;

namespace {

// Set while the program loads, so shareFolder() has to work before main has made an application
// object.
const QString Share = KelvorTest::shareFolder();

QString shipped(const char *p_file)
{
    return Share + QLatin1Char('/') + QLatin1String(p_file);
}

// Ampersand, angle brackets and the double quote become entities and the apostrophe stays as it
// is. Expected texts built with this match a page only if the page escaped them once and in the
// same way.
QString escaped(const QString &p_text)
{
    return p_text.toHtmlEscaped();
}

/** build/screenshots/reports, beside the test programs' folder. */
QString screenshotFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/reports");
    // The callers hand the path to code that writes into the folder, so it is made here when
    // missing; mkpath is content if it already exists.
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// Two parallel lists: entry i of one belongs to entry i of the other, in the order in which the
// chart has to show them.
struct Rows
{
    QStringList labels;
    QList<double> values;
};

/** The rows of the objects, sorted by their value, largest first, only those above 0. */
template <class T, class Label, class Value>
Rows largestFirst(const QList<T *> &p_objects, Label p_label, Value p_value, qsizetype p_most = 1000)
{
    // The filter and the sort work on this copy of the list of pointers; the objects themselves
    // are shared with the caller.
    QList<T *> objects = p_objects;
    // Goes before the cut below, so p_most counts rows that are really shown. Values 5, 0, 9, -2
    // and 7 with p_most 2 give 9 and 7.
    objects.removeIf([&](T *p_object) { return p_value(*p_object) <= 0; });
    // Equal values keep the campaign's order, which gives ties one definite expected place.
    std::stable_sort(objects.begin(), objects.end(),
                     [&](T *p_a, T *p_b) { return p_value(*p_a) > p_value(*p_b); });
    Rows rows;
    for (T *object : objects.mid(0, p_most)) {
        rows.labels << p_label(*object);
        rows.values << p_value(*object);
    }
    return rows;
}

/** The words of another language or of another currency than the campaign's that the
 *  text holds: French words of numbers and invoices, the currency word "DA", and the name
 *  of every currency the program knows but the campaign's. */
QStringList foreignWords(const QString &p_text, const Campaign &p_campaign)
{
    // The word "six" is not in the list, as it is an English number too. "dinar" and "dollar" stay
    // in it whatever the campaign's currency is, so the campaign under test has to use another
    // one.
    QStringList words{"et", "zéro", "un", "deux", "trois", "quatre", "cinq", "sept", "huit", "neuf", "dix",
                      "onze", "douze", "treize", "quatorze", "quinze", "seize", "vingt", "trente", "quarante",
                      "cinquante", "soixante", "cent", "cents", "mille", "facture", "montant", "DA", "dinar", "dollar"};
    for (const Currency *currency : Currency::getAllISOCurrencies()) {
        if (currency->getName() != p_campaign.getCurrency()->getName())
            words << currency->getName();
    }
    QStringList found;
    for (const QString &word : std::as_const(words)) {
        // Matches whole words without regard to case: "un" is found in "Un million" but not in
        // "under". The Unicode option makes accented letters count as letters, so a word boundary
        // does not fall beside the accent in "zéro". Currency names are escaped because they may
        // hold characters that mean something in a pattern.
        const QRegularExpression whole(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        if (whole.match(p_text).hasMatch())
            found << word;
    }
    return found;
}

/** The page without the marks of the words that its tables lack the room for, which may
 *  break (in a span of class "brk"): they read the same. */
QString unmarked(QString p_html)
{
    // A mark inside a name would split it, and a search for the whole name would then miss it. The
    // pattern takes only marks around plain text, since it stops at the next tag.
    static const QRegularExpression broken(QStringLiteral("<span class=\"brk\">([^<]*)</span>"));
    return p_html.replace(broken, QStringLiteral("\\1"));
}

/** The text a page shows: no style sheet, no tags. */
QString shownText(QString p_html)
{
    // The style sheet goes first and with its content; removing just the tags would leave its
    // rules behind as if they were text of the page. The match is greedy and reaches to the last
    // closing style tag, so it suits pages that carry one style sheet.
    p_html.remove(QRegularExpression(QStringLiteral("<style[^>]*>.*</style>"), QRegularExpression::DotMatchesEverythingOption));
    return p_html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

// The cast is not checked, so T has to be the class that p_type stands for. The objects come by
// position from 0 up, the order on which the list tests rely.
template <class T> QList<T *> all(const Campaign &p_campaign, ObjectType p_type)
{
    QList<T *> objects;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i)
        objects << static_cast<T *>(p_campaign.getObject(p_type, i, TypeID::ByPosition));
    return objects;
}

} // namespace

/** Every report and chart the program ships, on a campaign with negative and large
 *  figures, names that need escaping, no logo and every kind of object, the program in
 *  English: each generates without error and shows the figures the core gives, texts
 *  escaped once in pages and plain in charts, no word of another language or currency.
 *  One invoice and one chart are rendered to build/screenshots/reports. */
class TestShippedDocuments : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::ReportHardCases> m_cases;
    // Handed to ReportTrad::setupTrad, each time with a slash added at the end. It is a member so
    // that the folder lasts as long as the tests do.
    QTemporaryDir m_strings;

    // Gives a changeable campaign although the method is const, since the pointer's constness does
    // not extend to what it points to. It can be used once initTestCase has built the cases.
    Campaign &campaign() const { return *m_cases->campaign; }
    QString money(const Amount &p_amount) const { return escaped(campaign().formatCurrency(p_amount)); }
    // The closing tag pins the end of the cell, so a figure with something added after it does not
    // match.
    QString cell(const Amount &p_amount) const
    {
        return openCell(p_amount) + QStringLiteral("</td>");
    }
    /** A cell of a long list, which leaves out the end tags. */
    QString openCell(const Amount &p_amount) const
    {
        return QStringLiteral("<td class=\"num\">") + money(p_amount);
    }
    // The text comes from the product's own unit, so equal quantities of two products can read
    // differently.
    QString quantity(const Product &p_product, const Quantity &p_quantity) const
    {
        return QStringLiteral("<td class=\"num\">") + escaped(p_product.getUnit()->formatQuantity(p_quantity))
            + QStringLiteral("</td>");
    }
    // Gives "Jones, Bob", the way the reports write a person; the charts use a blank without a
    // comma. The first name is passed separately because the object comes in as its base class.
    static QString person(const CampaignObject *p_person, const QString &p_firstName)
    {
        return escaped(p_person->getName() + QStringLiteral(", ") + p_firstName);
    }

    // A template, so that orders of both series share it; it needs matching method names and no
    // common base. Each fragment is searched for on its own, so the order of the fragments on the
    // page is not checked. Cells joined into one fragment, however, have to stand side by side.
    template <class T> QStringList invoice(const T &p_order) const
    {
        QStringList fragments = {QStringLiteral("<b>") + person(p_order.getCustomer(), p_order.getCustomer()->getFirstName())
                                     + QStringLiteral("</b>"),
                                 cell(p_order.getAmount()), cell(p_order.getAmountWithTaxes())};
        // The discount lines stand only on an invoice with a discount.
        if (p_order.hasDiscount())
            fragments << cell(p_order.getAmountBeforeDiscount()) + QStringLiteral("</tr>")
                      << cell(p_order.getDiscountAmount()) + QStringLiteral("</tr>");
        // The unit amount and the line's amount have to be the last two cells of a row, as the end
        // of the row belongs to the fragment.
        for (unsigned int i = 0; i < p_order.getNumberOfItems(); ++i) {
            const OrderItem *item = p_order.itemAt(i);
            fragments << cell(item->getUnitAmount()) + cell(item->getAmount()) + QStringLiteral("</tr>");
        }
        // A tax that applies needs a row of its own with its name directly before its amount, so a
        // right amount beside the wrong tax is noticed.
        for (const Tax *tax : p_order.getApplicableTaxes())
            fragments << QStringLiteral("<tr><td>") + escaped(tax->getName()) + QStringLiteral("</td>")
                    + cell(p_order.getTaxAmount(tax));
        return fragments;
    }

    // Serves the deliveries of both series in the same way as invoice() serves the orders.
    template <class T> QStringList receipt(const T &p_delivery) const
    {
        QStringList fragments = {QStringLiteral("<b>") + escaped(p_delivery.getSupplier()->getName()) + QStringLiteral("</b>"),
                                 cell(p_delivery.getAmountBeforeExtras()), cell(p_delivery.getExtraCosts()),
                                 cell(p_delivery.getAmount())};
        for (unsigned int i = 0; i < p_delivery.getNumberOfItems(); ++i) {
            const DeliveryItem *item = p_delivery.getItem(i);
            // The product's name and the two amounts are separate fragments, so cells that stand
            // between them are not pinned.
            fragments << QStringLiteral("<td>") + escaped(item->getProduct()->getName()) + QStringLiteral("</td>")
                    << cell(item->getUnitAmount()) + cell(item->getAmount()) + QStringLiteral("</tr>");
        }
        return fragments;
    }

private Q_SLOTS:
    // Runs once, before the data functions as well, which is why their rows can be worked out from
    // the campaign.
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // The program speaks English.
        QVERIFY(ReportTrad::setupTrad(QStringLiteral("en"), m_strings.path() + QLatin1Char('/')));
        m_cases = std::make_unique<KelvorTest::ReportHardCases>();
        QVERIFY(m_cases->isComplete());
        // These three make sure that the cases are really there: a loss of more than a million, a
        // customer who paid more than he owed, and no logo. Without them the rows named after a
        // loss or an overpaid customer would pass without testing it.
        QVERIFY(campaign().getOperatingIncome() < Amount(-1000000));
        QVERIFY(m_cases->bob->getAmountDue() < Amount());
        QVERIFY(campaign().getOrganization()->getLogo().isNull());
    }

    // Each row names a shipped file, the position of the object to report on, and the pieces its
    // page has to contain. The figures are asked from the objects here and not typed in, so
    // changed fixture amounts do not break the rows. Only the number and the words of the million
    // invoice are fixed texts.
    void reports_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("object");
        QTest::addColumn<QStringList>("fragments");
        const Campaign &c = campaign();

        QStringList fragments;
        // An empty amount counts as zero, so the total starts here and is added up apart from the
        // report's own sum.
        Amount due;
        for (const Customer *customer : all<Customer>(c, ObjectType::Customer)) {
            fragments << QStringLiteral("<td>") + person(customer, customer->getFirstName()) + QStringLiteral("</td>")
                      << QStringLiteral("<td>") + escaped(customer->getLocation()->getCity()) + QStringLiteral("</td>")
                      << cell(customer->getTotalAmountWithTaxes()) + cell(customer->getAmountDue()) + QStringLiteral("</tr>");
            due += customer->getAmountDue();
        }
        QTest::newRow("customer list") << shipped("Reports/Lists/customers.html") << 0
                                       << fragments + QStringList{cell(due) + QStringLiteral("</tr>")};

        fragments.clear();
        Amount sold;
        // This list leaves out the end tags of its cells, so a name is followed at once by the
        // next cell. The start of a further row closes each fragment and shows that the three
        // amounts are the last cells; it is there for the last order too, because the total row
        // follows.
        for (const Order *order : all<Order>(c, ObjectType::Order)) {
            fragments << QStringLiteral("<td>") + person(order->getCustomer(), order->getCustomer()->getFirstName())
                    + QStringLiteral("<td>") + person(order->getVendor(), order->getVendor()->getFirstName())
                    + QStringLiteral("<td class=\"word\">")
                      << openCell(order->getAmount()) + openCell(order->getTotalTaxes()) + openCell(order->getAmountWithTaxes())
                    + QStringLiteral("<tr");
            sold += order->getAmountWithTaxes();
        }
        QTest::newRow("order list") << shipped("Reports/Lists/orders.html") << 0
                                    << fragments + QStringList{cell(sold) + QStringLiteral("</tr>")};

        fragments.clear();
        for (const Product *product : all<Product>(c, ObjectType::Product)) {
            // The price and the stock figures form one fragment, so their columns have to stand in
            // just this order up to the end of the row.
            fragments << QStringLiteral("<td>") + escaped(product->getName()) + QStringLiteral("</td>")
                      << cell(product->getPriceSold()) + quantity(*product, product->getReceivedStock())
                    + quantity(*product, product->getTimesSold()) + quantity(*product, product->getActualStock())
                    + quantity(*product, product->getActualRequiredStock()) + cell(product->getActualStockValue())
                    + QStringLiteral("</tr>");
        }
        // The total is the campaign's own stock value and not a sum made here, so the list has to
        // agree with the campaign as a whole.
        fragments << QStringLiteral("<td>") + escaped(m_cases->mills->getName()) + QStringLiteral("</td>")
                  << cell(c.getActualStockValue()) + QStringLiteral("</tr>");
        QTest::newRow("product stock list") << shipped("Reports/Lists/products.html") << 0 << fragments;

        const Customer *bob = m_cases->bob;
        // The position 1 passed with this row has to be Bob's place among the customers.
        fragments = QStringList{QStringLiteral("<b>") + person(bob, bob->getFirstName()) + QStringLiteral("</b>"),
                                escaped(bob->getLocation()->getCity()), cell(bob->getTotalAmountWithTaxes()),
                                cell(bob->getAmountPaid()), cell(bob->getAmountDue())};
        for (const Order *order : bob->getOrders())
            fragments << cell(order->getAmount()) + cell(order->getTotalTaxes()) + cell(order->getAmountWithTaxes());
        QTest::newRow("customer statement of an overpaid customer")
            << shipped("Reports/Statements/customerstatement.html") << 1 << fragments;

        fragments.clear();
        // Each figure has to be the last cell of its row. The figures are looked for one by one;
        // their order and their signs are the matter of financialStatementAddsUp.
        for (const Amount &figure :
             {c.getTotalGrossSales(), c.getTotalDonations(), c.getTotalCashAdjustments(), c.getTotalRevenue(),
              c.getTotalSalesTax(), c.getCostOfGoodsSold(), c.getTotalDeliveryCosts(), c.getTotalServicesCosts(),
              c.getGrossProfit(), c.getTotalOperatingExpenses(), c.getOperatingIncome(), c.getTotalAmountPaid(),
              c.getTotalAmountDue(), c.getActualStockValue(), c.getExpectedStockValue()})
            fragments << cell(figure) + QStringLiteral("</tr>");
        fragments << escaped(c.getCampaignName()) << escaped(c.getOrganization()->getName());
        QTest::newRow("financial statement with a loss") << shipped("Reports/Statements/financialstatement.html") << 0
                                                         << fragments;

        // The rows pass position 1 to the report, so this order has to be the campaign's second
        // one.
        const Order *discounted = m_cases->orders[1];
        // The quantity has to follow the product's name directly. No amount is expected on this
        // document.
        QTest::newRow("delivery note")
            << shipped("Reports/Invoices/orderinv.html") << 1
            << QStringList{QStringLiteral("<b>") + person(bob, bob->getFirstName()) + QStringLiteral("</b>"),
                           QStringLiteral("<td>") + escaped(m_cases->tea->getName()) + QStringLiteral("</td><td class=\"num\">")
                               + escaped(discounted->itemAt(0)->getFormattedQuantity()) + QStringLiteral("</td>")};
        // An order without invoice number shows none (the fair numbers invoices with the prefix
        // "INV"); the amount in words is in English and names the campaign's currency.
        QTest::newRow("invoice with a discount") << shipped("Reports/Invoices/orderinv1.html") << 1
                                                 << invoice(*discounted) + QStringList{"<h1>Invoice</h1>"};
        // An amount of 1,075,000.00 is written out in words, with the cents as "00/100" even when
        // there are none. The position 3 has to be that of m_cases->million.
        QTest::newRow("invoice of a million")
            << shipped("Reports/Invoices/orderinv1.html") << 3
            << invoice(*m_cases->million)
                   + QStringList{"<h1>Invoice 0000007/INV</h1>", "Amount in words : One million seventy-five thousand and 00/100 Euros"};
        // The second series has its own document and its own positions, so this order is found at
        // 0.
        QTest::newRow("second-series invoice with a discount")
            << shipped("Reports/Invoices/orderinv2.html") << 0 << invoice(*m_cases->second) + QStringList{"<h1>Invoice</h1>"};
        QTest::newRow("delivery receipt") << shipped("Reports/Invoices/deliveryinv.html") << 0
                                          << receipt(*m_cases->delivery);
        QTest::newRow("second-series delivery receipt")
            << shipped("Reports/Invoices/deliveryinv2.html") << 0 << receipt(*m_cases->delivery2);
    }

    void reports()
    {
        QFETCH(QString, file);
        QFETCH(int, object);
        QFETCH(QStringList, fragments);
        // Parser and generator are new for each row, so nothing is carried from one document to
        // the next. The parser is declared first because the generator works with it and has to go
        // before it.
        ZOVParser parser(&campaign(), Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        QCOMPARE(generator.generate(file, unsigned(object)), ReportNoError);
        // The marks for breakable words are taken out first; otherwise a long name would be on the
        // page and still not be found.
        const QString html = unmarked(generator.html());
        for (const QString &fragment : fragments)
            QVERIFY2(html.contains(fragment), qPrintable(fragment));
        // No code left, no amount marker left, no picture without a logo, texts escaped once.
        for (const char *unwanted : {"<?zov", "***", "###", "<img", "<Co>", "<Sons>", "<Nord>", "<b>'s", "&amp;amp;",
                                     "&amp;lt;", "&amp;quot;"})
            QVERIFY2(!html.contains(QLatin1String(unwanted)), unwanted);
        // The search covers just the text a reader sees, because tags and style rules hold words
        // that belong to no language.
        const QStringList foreign = foreignWords(shownText(html), campaign());
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral(", "))));
    }

    void namesLeftEmpty_data()
    {
        QTest::addColumn<QString>("file");
        // The rows come from the folder itself, so a report added there is tested without a change
        // here.
        QDirIterator files(Share + QStringLiteral("/Reports"), {QStringLiteral("*.html")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QStringList names;
        while (files.hasNext())
            names << files.next();
        // The directory iterator promises no order; sorting keeps the rows the same from run to
        // run.
        names.sort();
        for (const QString &file : std::as_const(names))
            QTest::addRow("%s", qPrintable(QFileInfo(file).completeBaseName())) << file;
    }

    // A campaign without a name (a closed period's) and an organization without one: no
    // document shows a separator beside nothing ("- 18 Dec 2026").
    void namesLeftEmpty()
    {
        QFETCH(QString, file);
        const QString name = campaign().getCampaignName();
        // A copy by value, since the campaign's own object is about to be changed and could not
        // serve to restore it.
        const Organization organization = *campaign().getOrganization();
        // Set up before the first change. A failing check returns from the function at once, and
        // the guard still gives the shared campaign its names back for the tests that follow.
        const auto restore = qScopeGuard([&] {
            CampaignTestAccess::container(campaign())->setCampaignName(name);
            campaign().setOrganization(&organization);
        });
        CampaignTestAccess::container(campaign())->setCampaignName(QString());
        Organization nameless = organization;
        nameless.setName(QString());
        campaign().setOrganization(&nameless);
        ZOVParser parser(&campaign(), Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        // All documents are generated for position 0, so the campaign needs a first object of each
        // kind that a document reports on.
        QCOMPARE(generator.generate(file, 0), ReportNoError);
        // The lines under a title and the footers, where the names stand.
        static const QRegularExpression named(QStringLiteral("<p class=\"muted\">(.*?)</p>|<div class=\"footer\">(.*?)</div>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        // Finds a dash at the start, a dash at the end, or two dashes with nothing but blanks
        // between them: "- 18 Dec 2026", "Statement -" and "A - - B". A dash between two texts, as
        // in "A - B", passes.
        static const QRegularExpression dangling(QStringLiteral("^\\s*-|-\\s*$|-\\s+-"));
        for (const QRegularExpressionMatch &match : named.globalMatch(generator.html())) {
            // The pattern has two alternatives, so one of the captures is empty and joining them
            // gives the line that matched.
            const QString line = match.captured(1) + match.captured(2);
            QVERIFY2(!dangling.match(line).hasMatch(), qPrintable(line));
        }
    }

    void financialStatementAddsUp_data()
    {
        QTest::addColumn<bool>("hard");
        QTest::newRow("a small fair") << false;
        QTest::newRow("a loss, an overpaid customer, a negative cash adjustment") << true;
    }

    /** Each block of the statement shows the operations overview's lines in its order,
     *  and its total is the sum of the figures shown above it, each added or taken away as
     *  its sign says, and the overview's figure. */
    void financialStatementAddsUp()
    {
        QFETCH(bool, hard);
        // Declared in the function's own scope because c may refer to its campaign until the end.
        KelvorTest::ReportFair fair;
        QVERIFY(fair.isComplete());
        Campaign &c = hard ? campaign() : *fair.campaign;
        ZOVParser parser(&c, Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        QCOMPARE(generator.generate(shipped("Reports/Statements/financialstatement.html"), 0), ReportNoError);
        const QString html = generator.html();

        // One expected row. The sign in the label says how the figure enters the total: a leading
        // "- " takes it away, "+ " or no sign adds it, and "= " marks the total.
        struct Line
        {
            QString label; // with the sign before it
            Amount figure;
        };
        // The blocks stand in page order, and the last line of each is its total. Some totals
        // return as the first line of a later block: Revenue opens Gross Profit, and Gross Profit
        // opens Operating Income. A new line in the report needs its place here, because rows are
        // compared by position.
        const QList<std::pair<QString, QList<Line>>> blocks{
            {"Revenue",
             {{"Gross Sales", c.getTotalGrossSales()},
              {"- Sales Taxes", c.getTotalSalesTax()},
              {"- Accounts Receivable", c.getTotalAmountDue()},
              {"+ Donations", c.getTotalDonations()},
              {"= Revenue", c.getTotalRevenue()}}},
            {"Cost of Goods Sold",
             {{"Delivery Costs", c.getTotalDeliveryCosts()},
              {"+ Services Costs", c.getTotalServicesCosts()},
              {"= Cost of Goods Sold", c.getCostOfGoodsSold()}}},
            {"Gross Profit",
             {{"Revenue", c.getTotalRevenue()},
              {"- Cost of Goods Sold", c.getCostOfGoodsSold()},
              {"= Gross Profit", c.getGrossProfit()}}},
            {"Operating Expenses",
             {{"Selling, General and Administrative", c.getExpensesOfType(ExpenseType::SellingGeneralAdministrative)},
              {"+ Research and Development", c.getExpensesOfType(ExpenseType::ResearchDevelopment)},
              {"+ Extraordinary", c.getExpensesOfType(ExpenseType::Extraordinary)},
              {"+ Other", c.getExpensesOfType(ExpenseType::Other)},
              {"= Total Operating Expenses", c.getTotalOperatingExpenses()}}},
            {"Operating Income",
             {{"Gross Profit", c.getGrossProfit()},
              {"+ Cash Adjustments", c.getTotalCashAdjustments()},
              {"- Total Operating Expenses", c.getTotalOperatingExpenses()},
              {"= Operating Income", c.getOperatingIncome()}}},
        };
        // Every line that moves a total but the extraordinary expenses has a figure here.
        QVERIFY(c.getTotalSalesTax() != Amount() && c.getTotalAmountDue() != Amount()
                && c.getTotalCashAdjustments() != Amount() && c.getTotalServicesCosts() != Amount());

        // The short match ends at the first closing table tag, so each heading is paired with the
        // table directly after it.
        static const QRegularExpression block(QStringLiteral("<h2>([^<]*)</h2><table>(.*?)</table>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        // The first group is filled just for a total row, the second holds the label and the third
        // the figure. Neither of the last two can contain a tag.
        static const QRegularExpression row(QStringLiteral("<tr( class=\"total\")?><td>([^<]*)</td><td class=\"num\">([^<]*)</td></tr>"));
        QStringList titles;
        for (auto shownBlock = block.globalMatch(html); shownBlock.hasNext();) {
            const QRegularExpressionMatch shown = shownBlock.next();
            // Titles are collected for blocks beyond the expected ones too, because the last check
            // compares two more than are added up here.
            titles << shown.captured(1);
            const qsizetype at = titles.size() - 1;
            if (at >= blocks.size())
                continue;
            const QList<Line> &lines = blocks.at(at).second;
            Amount sum;
            qsizetype index = 0;
            // The index is raised in the loop's header so that it also counts the rows that leave
            // through continue.
            for (auto shownRow = row.globalMatch(shown.captured(2)); shownRow.hasNext(); ++index) {
                const QRegularExpressionMatch line = shownRow.next();
                const QString label = line.captured(2);
                const QString figure = line.captured(3);
                if (index >= lines.size()) {
                    // Below the total only a margin, which is no amount.
                    QVERIFY2(figure.endsWith(u'%') || figure == QLatin1String("NA"), qPrintable(label + ": " + figure));
                    continue;
                }
                // Comparing the label by position catches both a wrong order and a wrong sign,
                // since the sign is part of the label.
                QCOMPARE(label, lines.at(index).label);
                QCOMPARE(figure, escaped(c.formatCurrency(lines.at(index).figure)));
                QString digits = figure;
                // Reads the figure back as the reader sees it: what is not a digit, a dot or a
                // minus is dropped, so "-1,234.50" followed by a currency sign becomes -1234.50.
                // This needs a dot before the decimals and no other dot in the text. The sum is
                // therefore made of the shown figures and not of the campaign's.
                const Amount value(digits.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]"))));
                const bool total = !line.captured(1).isEmpty();
                // The row marked as total has to be the last expected line and no other.
                QCOMPARE(total, index == lines.size() - 1);
                // The total itself is compared and not added. Lines of 100, "- 20" and "+ -5" add
                // up to 75: a negative figure keeps its own sign, and the label's sign is applied
                // on top of it.
                if (total)
                    QVERIFY2(value == sum, qPrintable(QStringLiteral("%1: %2, the lines above add up to %3")
                                                          .arg(label, figure, c.formatCurrency(sum))));
                else if (label.startsWith(QLatin1String("- ")))
                    sum -= value;
                else
                    sum += value;
            }
            // The loop checks the rows it finds, so a block that ends too early has to be caught
            // here.
            QVERIFY2(index >= lines.size(), qPrintable(shown.captured(1)));
        }
        // Seven titles are compared: the five blocks added up above, then Payments and Stock,
        // which are checked by title alone. A missing block is noticed here even if the blocks
        // after it were matched by position.
        QCOMPARE(titles.mid(0, blocks.size() + 2),
                 (QStringList{"Revenue", "Cost of Goods Sold", "Gross Profit", "Operating Expenses", "Operating Income",
                              "Payments", "Stock"}));
    }

    /** The words of an amount are those of the program's language. */
    void amountInWordsInTheProgramsLanguage()
    {
        QVERIFY(ReportTrad::setupTrad(QStringLiteral("fr"), m_strings.path() + QLatin1Char('/')));
        // The language belongs to the whole program, so it has to go back to English even when a
        // check below fails; the other tests expect English texts.
        const auto english = qScopeGuard([this] { ReportTrad::setupTrad(QStringLiteral("en"), m_strings.path() + QLatin1Char('/')); });
        ZOVParser parser(&campaign(), Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        QCOMPARE(generator.generate(shipped("Reports/Invoices/orderinv1.html"), 3), ReportNoError);
        // The same invoice of 1,075,000.00 that reports() checks in English. The paragraph's end
        // is part of the text, so nothing may follow the currency.
        QVERIFY2(generator.html().contains(QStringLiteral(" : Un million soixante-quinze mille et 00/100 Euros</p>")),
                 qPrintable(generator.html()));
    }

    /** The order list's rows are exactly each order's answers in the campaign's order,
     *  every other row "odd", then the count and the sum: nothing lost, doubled or
     *  reordered between the queries and the page. The figures are summed afresh from
     *  each order's lines: the page shows what the lines give, whatever the orders keep
     *  of them (the teas cost nothing, sums of 0 that the orders keep as any other). */
    void orderListExactly()
    {
        const Campaign &c = campaign();
        ZOVParser parser(&campaign(), Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        QCOMPARE(generator.generate(shipped("Reports/Lists/orders.html"), 0), ReportNoError);
        const QString html = unmarked(generator.html());
        // The line end is part of the text, and the rows are cut out between this header and the
        // line end before the table's closing tag. The page's line breaks therefore matter to this
        // test.
        const QString head = QStringLiteral("</th></tr>\n");
        // When the header is missing, indexOf gives -1 and from becomes one less than the header's
        // length, which the check below turns into a failure. A missing table end gives -1 for to
        // and fails there as well.
        const qsizetype from = html.indexOf(head) + head.size();
        const qsizetype to = html.indexOf(QStringLiteral("\n</table>"), from);
        QVERIFY(from >= head.size() && to > from);

        // Asks the parser's query language, as a report does. A query without an answer puts its
        // own text into the expected rows, so the comparison fails and names it.
        const auto answer = [&parser](const QString &p_query) {
            bool ok = false;
            const QString text = valueText(parser.getValue(p_query, ReportInfos(), &ok));
            return ok ? escaped(text) : QStringLiteral("(no answer to %1)").arg(p_query);
        };
        QString expected;
        Amount sold;
        const QList<Order *> orders = all<Order>(c, ObjectType::Order);
        // At least three orders are needed for a plain row, an odd row and a plain one again.
        QVERIFY(orders.size() > 2);
        // Positions count from 0, so the second, fourth and further even-numbered rows carry the
        // class "odd".
        for (qsizetype i = 0; i < orders.size(); ++i) {
            // Recalculates a copy, so the order in the shared campaign keeps the sums it had.
            Order order(*orders.at(i));
            order.recalculateAmounts();
            // The id and the date are figures, the status a word: each stays whole.
            expected += QLatin1String(i % 2 ? "<tr class=\"odd\"><td class=\"fig\">" : "<tr><td class=\"fig\">")
                + answer(QStringLiteral("Campaign.Order.%1.ID").arg(i)) + QStringLiteral("<td class=\"fig\">")
                + QLocale().toString(order.getDate(), QLocale::ShortFormat) + QStringLiteral("<td>")
                + person(order.getCustomer(), order.getCustomer()->getFirstName()) + QStringLiteral("<td>")
                + person(order.getVendor(), order.getVendor()->getFirstName()) + QStringLiteral("<td class=\"word\">")
                + escaped(getLiteralDeliveryStatus(order.getStatus())) + openCell(order.getAmount())
                + openCell(order.getTotalTaxes()) + openCell(order.getAmountWithTaxes());
            sold += order.getAmountWithTaxes();
        }
        // The table has eight columns. The count and its word span the first seven, and the sum
        // stands under the last one, the amount with taxes.
        expected += QStringLiteral("<tr class=\"total\"><td colspan=\"7\">") + QString::number(orders.size())
            + QLatin1Char(' ') + answer(QStringLiteral("Strings.tr(\"orders\")")) + QStringLiteral("</td>") + cell(sold)
            + QStringLiteral("</tr>");
        // The whole text is compared and not searched, so an extra, missing or swapped row fails
        // too.
        QCOMPARE(html.mid(from, to - from), expected);
    }

    // The values are compared in the order of the chart's rows. An empty list of labels means that
    // charts() leaves the labels out of the comparison.
    void charts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("object");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<double>>("values");
        const Campaign &c = campaign();
        // Name, blank and first name, unescaped because a chart holds plain text. The generic
        // parameter lets it serve customers and vendors alike.
        const auto fullName = [](const auto &p_person) { return p_person.getName() + QLatin1Char(' ') + p_person.getFirstName(); };

        const Customer *bob = m_cases->bob;
        QList<double> values;
        for (const Order *order : bob->getOrders())
            values << order->getAmountWithTaxes().toDouble();
        QTest::newRow("orders of a customer") << shipped("Charts/customer_orders.xml") << 1 << fullName(*bob)
                                              << QStringList() << values;

        // The chart stops at 15 customers, and those without a positive amount do not appear.
        const Rows best = largestFirst(all<Customer>(c, ObjectType::Customer), fullName,
                                       [](const Customer &p_customer) { return p_customer.getTotalAmountWithTaxes().toDouble(); },
                                       15);
        QTest::newRow("best customers") << shipped("Charts/customers_by_amount.xml") << 0 << c.getCampaignName()
                                        << best.labels << best.values;

        // The labels are fixed English texts, and the loss has to arrive as a negative value and
        // not as 0 or without its sign.
        QTest::newRow("income overview with a loss")
            << shipped("Charts/income_overview.xml") << 0 << c.getCampaignName()
            << QStringList{"Gross Sales", "Donations", "Cost of Goods Sold", "Operating Expenses", "Operating Income"}
            << QList<double>{c.getTotalGrossSales().toDouble(), c.getTotalDonations().toDouble(),
                             c.getCostOfGoodsSold().toDouble(), c.getTotalOperatingExpenses().toDouble(),
                             c.getOperatingIncome().toDouble()};

        // The modes are neither sorted nor filtered: a mode without money keeps its row, in the
        // campaign's order.
        Rows modes;
        for (const PaymentMode *mode : all<PaymentMode>(c, ObjectType::PaymentMode)) {
            modes.labels << mode->getName();
            modes.values << mode->getTotalAmount().toDouble();
        }
        QTest::newRow("money by payment mode") << shipped("Charts/payment_modes.xml") << 0 << c.getCampaignName()
                                               << modes.labels << modes.values;

        // Uses the default limit of 1000, while PLUs without revenue are still left out.
        const Rows plus = largestFirst(all<PLU>(c, ObjectType::PLU), [](const PLU &p_plu) { return p_plu.getName(); },
                                       [](const PLU &p_plu) { return p_plu.getTotalRevenues().toDouble(); });
        QTest::newRow("sales by PLU") << shipped("Charts/sales_by_plu.xml") << 0 << c.getCampaignName() << plus.labels
                                      << plus.values;

        // The vendors keep the campaign's order too, including those who sold nothing.
        Rows vendors;
        for (const Vendor *vendor : all<Vendor>(c, ObjectType::Vendor)) {
            vendors.labels << fullName(*vendor);
            vendors.values << vendor->getTotalSales().toDouble();
        }
        QTest::newRow("sales by vendor") << shipped("Charts/vendor_sales.xml") << 0 << c.getCampaignName()
                                         << vendors.labels << vendors.values;
    }

    void charts()
    {
        QFETCH(QString, file);
        QFETCH(int, object);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, labels);
        QFETCH(QList<double>, values);
        Chart chart(file, &campaign(), Share + QStringLiteral("/Icons"), unsigned(object));
        // An invalid chart has no rows worth comparing, so this stops first and shows the chart's
        // own error text.
        QVERIFY2(chart.isValid(), qPrintable(getLiteralZOVErrorCode(chart.getLastErrorCode(), chart.getLastXMLError(),
                                                                    chart.getCodeError())));
        QCOMPARE(chart.subtitle(), subtitle);
        QList<double> shown;
        QStringList named;
        for (unsigned int i = 0; i < chart.dataRowCount(); ++i) {
            shown << chart.getDataRow(i)->value();
            named << chart.getDataRow(i)->label();
        }
        QCOMPARE(shown, values);
        if (!labels.isEmpty())
            QCOMPARE(named, labels);
        // The texts are joined with line ends so that the last word of one and the first of the
        // next stay separate words for the search.
        const QStringList foreign = foreignWords(
            QStringList{chart.title(), chart.subtitle(), chart.xLabel(), chart.yLabel(), named.join(QLatin1Char('\n'))}
                .join(QLatin1Char('\n')),
            campaign());
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral(", "))));
        // Charts paint plain text: no entity reaches a label.
        for (const QString &label : std::as_const(named)) {
            // An empty label would pass the search for entities without showing anything.
            QVERIFY(!label.isEmpty());
            for (const char *entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
                QVERIFY2(!label.contains(QLatin1String(entity)), qPrintable(label));
        }
    }

    /** The invoice as the printer gets it: the name as it stands, the figures the core
     *  gives, no broken picture. */
    void renderedInvoice()
    {
        // Has to be the order at position 1, which is the position the report is given in the next
        // line.
        const Order *order = m_cases->orders[1];
        Report report(&campaign(), Share + QStringLiteral("/Icons"), Share + QStringLiteral("/std.css"), 1);
        QCOMPARE(report.loadReport(shipped("Reports/Invoices/orderinv1.html")), ReportNoError);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
        QVERIFY(report.saveToPDF(pdf));

        QProcess text;
        // Reads the text back from the PDF with an external program; the last argument sends it to
        // the standard output. If the program is not installed, waitForFinished returns false and
        // the test fails.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(page.contains(m_cases->bob->getName()), qPrintable(page));
        // The amount is compared without escaping, because the PDF holds the text as printed and
        // no longer as HTML.
        QVERIFY2(page.contains(campaign().formatCurrency(order->getAmountWithTaxes())), qPrintable(page));
        QVERIFY2(page.contains(m_cases->tea->getName()), qPrintable(page));
        QVERIFY(!page.contains(QLatin1String("&amp;")));

        const QString shot = screenshotFolder() + QStringLiteral("/invoice");
        QProcess render;
        // pdftoppm adds the ".png" itself, and the single-file option keeps a page number out of
        // the name, so the path is given without a suffix and found again below with one.
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                  QStringLiteral("-singlefile"), pdf, shot});
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        // Loading the picture shows that the file is there and can be read as an image, which the
        // exit code alone does not tell.
        QVERIFY(!QImage(shot + QStringLiteral(".png")).isNull());
        qInfo() << "invoice:" << shot + QStringLiteral(".png");
    }

    /** The income chart with a loss far larger than the sales, drawn as a picture. */
    void renderedChart()
    {
        Chart chart(shipped("Charts/income_overview.xml"), &campaign(), Share + QStringLiteral("/Icons"), 0);
        QVERIFY(chart.isValid());
        // Unlike the invoice's PDF, which goes with its temporary folder, the pictures stay for a
        // look after the run; their names are fixed, so the next run writes to the same files.
        const QString shot = screenshotFolder() + QStringLiteral("/income_overview.png");
        QVERIFY(chart.saveAsPNG(shot, 900, 600));
        // Reads the file back, so a save that reported success without leaving a readable picture
        // is noticed.
        QVERIFY(!QImage(shot).isNull());
        qInfo() << "chart:" << shot;
    }
};

KELVOR_TEST(TestShippedDocuments)

} // namespace ShippedDocumentsTests
#include "tst_shippeddocuments.moc"
