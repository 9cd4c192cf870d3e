#pragma once
#include "campaign/campaign.h"
#include "campaign/location.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/vendor.h"
#include "reports/celltext.h"
#include "support/pdfwords.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace KelvorTest {

/** The table of the words-whole checks, shared by every writer's test (the program's PDF,
 *  the OpenDocument text as LibreOffice sets it, the report view): the example campaign
 *  with ordinary, long, accented and CJK names, and what to read of each document's text. */
namespace WordsWhole {

/** A row: the campaign's changes, "who.what=value" (the customer, another, every vendor or
 *  product); the shipped documents, under Reports/; whether the tables have the room for
 *  every word whole. */
struct Case
{
    const char *name;
    QStringList changes;
    QStringList documents;
    bool roomForWords;
};

inline const QString Town = QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch");
inline const QString Surname = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff");

/** Every long name of the cases at once. */
inline QStringList everything()
{
    return {QStringLiteral("customer.name=Fitzgerald-Smith"), QStringLiteral("customer.firstName=Mary Elizabeth"),
            QStringLiteral("customer.city=") + Town, QStringLiteral("other.name=") + Surname,
            QStringLiteral("customer.phone=+1 (514) 555-0199"), QStringLiteral("vendors.name=Vanderhoeven-Castellanos"),
            QStringLiteral("vendors.firstName=Maximiliano Alejandro")};
}

inline QList<Case> cases()
{
    const QString longer = QStringLiteral("customer.name=Fitzgerald-Smith");
    const QString firstNames = QStringLiteral("customer.firstName=Mary Elizabeth");
    const QString vendors = QStringLiteral("vendors.name=Vanderhoeven-Castellanos");
    const QString vendorFirstNames = QStringLiteral("vendors.firstName=Maximiliano Alejandro");
    const QString phone = QStringLiteral("customer.phone=+1 (514) 555-0199");
    const QString products = QStringLiteral("products.name=Organic Fair-Trade Darjeeling First Flush Whole-Leaf Tea");
    const QString orders = QStringLiteral("Lists/orders.html");
    const QString customers = QStringLiteral("Lists/customers.html");
    const QString statement = QStringLiteral("Statements/customerstatement.html");
    const QString note = QStringLiteral("Invoices/orderinv.html");
    const QString invoice = QStringLiteral("Invoices/orderinv1.html");
    const QStringList ofNames{orders, customers, statement, invoice};
    return {
        // The example's file holds no order or delivery of the second series, whose papers
        // then show no figure to check.
        {"the example", {},
         {orders, customers, QStringLiteral("Lists/products.html"), QStringLiteral("Statements/financialstatement.html"),
          statement, note, invoice, QStringLiteral("Invoices/deliveryinv.html")},
         true},
        {"an ordinary longer name", {longer, firstNames}, ofNames, true},
        {"a hyphenated surname of 19 letters", {QStringLiteral("customer.name=Featherstone-Whitley")}, ofNames, true},
        {"accented names",
         {QStringLiteral("customer.name=Østergård-Lefèvre"), QStringLiteral("customer.firstName=Émilie-Françoise"),
          QStringLiteral("other.name=Müller-Lüdenscheidt"), QStringLiteral("other.firstName=Zoë Anaïs")},
         ofNames, true},
        {"CJK names",
         {QStringLiteral("customer.name=欧阳"), QStringLiteral("customer.firstName=娜娜"), QStringLiteral("other.name=司马"),
          QStringLiteral("other.firstName=相如")},
         ofNames, true},
        {"a surname of 35 letters", {QStringLiteral("customer.name=") + Surname}, ofNames, false},
        {"a town of 58 letters", {QStringLiteral("customer.city=") + Town, phone}, {customers, statement, note}, false},
        {"a town of 58 letters and a surname of 35",
         {QStringLiteral("customer.city=") + Town, QStringLiteral("other.name=") + Surname, phone}, {customers, orders},
         false},
        {"a long hyphenated vendor name", {QStringLiteral("vendors.name=Featherstonehaugh-Cholmondeley-Marjoribanks")},
         {orders, note, invoice}, true},
        {"long vendor names", {vendors, vendorFirstNames}, {orders, note, invoice}, true},
        {"long product names", {products},
         {QStringLiteral("Lists/products.html"), invoice, QStringLiteral("Invoices/deliveryinv.html")}, true},
    };
}

/** Makes the campaign's changes of a case; the position of the first order of its first
 *  customer, whose papers the documents of one order show, or nothing when it has none. */
inline std::optional<unsigned int> changed(KELVOR::Campaign &p_campaign, const QStringList &p_changes)
{
    using namespace KELVOR;
    Customer *customer = p_campaign.getCustomer(0);
    Customer *other = p_campaign.getCustomer(1);
    if (!customer || !other)
        return std::nullopt;
    for (const QString &change : p_changes) {
        const qsizetype dot = change.indexOf(QLatin1Char('.'));
        const qsizetype equals = change.indexOf(QLatin1Char('='));
        const QString who = change.left(dot);
        const QString what = change.mid(dot + 1, equals - dot - 1);
        const QString value = change.mid(equals + 1);
        if (who == u"vendors") {
            for (unsigned int at = 0; at < p_campaign.getNumberOfVendors(); ++at) {
                Vendor *vendor = p_campaign.getVendor(at);
                if (what == u"name")
                    vendor->setName(value);
                else
                    vendor->setFirstName(value);
            }
            continue;
        }
        if (who == u"products") {
            for (unsigned int product = 0; product < p_campaign.getNumberOfProducts(); ++product)
                p_campaign.getProduct(product)->setName(value + QLatin1Char(' ') + QString::number(product));
            for (unsigned int plu = 0; plu < p_campaign.getNumberOfPLUs(); ++plu)
                p_campaign.getPLU(plu)->setName(value + QStringLiteral(" Box ") + QString::number(plu));
            continue;
        }
        Customer *person = who == u"customer" ? customer : other;
        if (what == u"name") {
            person->setName(value);
        } else if (what == u"firstName") {
            person->setFirstName(value);
        } else {
            Location location = *person->getLocation();
            if (what == u"city")
                location.setCity(value);
            else
                location.setPhone(value);
            person->setLocation(location);
        }
    }
    unsigned int order = 0;
    while (order < p_campaign.getNumberOfOrders() && p_campaign.getOrder(order)->getCustomer() != customer)
        ++order;
    if (order == p_campaign.getNumberOfOrders())
        return std::nullopt;
    return order;
}

/** The object a shipped document (under Reports/) is made for: the order p_order for the
 *  papers of one order, else the first. */
inline unsigned int objectOf(const QString &p_document, unsigned int p_order)
{
    return p_document == u"Invoices/orderinv.html" || p_document == u"Invoices/orderinv1.html" ? p_order : 0;
}

/** The figures of a document as its own HTML has them: the lines of its table cells (or
 *  what follows a label's " : " on them) that hold a digit and at most one word with letters
 *  and no digit, of at most three characters ("10 Apr 2024", "$ -2.25", "(514) 555-0199",
 *  "H2X 1Y4"), each with its blanks collapsed to one space. A line of words with a number
 *  ("120 orders", "12345 Springfield") is no figure. */
inline QStringList figuresOf(const QString &p_html)
{
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)(?=<td|</td|<tr|</tr|</table)"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    QStringList figures;
    for (const QRegularExpressionMatch &match : cell.globalMatch(p_html)) {
        for (QString line : match.captured(1).split(lineBreak)) {
            line.remove(tag);
            line.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&#39;"), QStringLiteral("'")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            line.replace(QChar::Nbsp, QLatin1Char(' '));
            line = line.replace(blanks, QStringLiteral(" ")).trimmed();
            const qsizetype label = line.lastIndexOf(QStringLiteral(" : "));
            if (label >= 0)
                line = line.mid(label + 3);
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            qsizetype wordsOfLetters = 0;
            bool shortWords = true;
            for (const QString &word : words) {
                if (word.contains(letter) && !word.contains(digit)) {
                    ++wordsOfLetters;
                    shortWords = shortWords && word.size() <= 3;
                }
            }
            if (std::any_of(line.cbegin(), line.cend(), [](QChar p_character) { return p_character.isDigit(); })
                && wordsOfLetters <= 1 && shortWords)
                figures << line;
        }
    }
    return figures;
}

/** The text of a cell's HTML as a reader sees it: its tags out, its entities read, its
 *  blanks collapsed; a line break a line feed. */
inline QString cellTextOf(QString p_html)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n]+"));
    p_html.replace(lineBreak, QStringLiteral("\n<br>"));
    QStringList lines;
    for (QString line : p_html.split(QLatin1Char('\n'))) {
        line.remove(tag);
        line.replace(blanks, QStringLiteral(" "));
        line.replace(QStringLiteral("&nbsp;"), QString(QChar::Nbsp)).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

/** Whether a line may break beside the character anyway: an ideograph or a syllable of a
 *  script written without blanks. */
inline bool breaksBeside(QChar p_character)
{
    switch (p_character.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
        return true;
    default:
        return false;
    }
}

inline bool breaksWithin(const QString &p_word)
{
    return std::any_of(p_word.cbegin(), p_word.cend(), breaksBeside);
}

/** The words of the HTML's table cells that stand whole on a line wherever they are shown:
 *  every piece of a cell's lines that is no figure (KELVOR::CellText::pieces), but for those the
 *  HTML lets break (in a span of class "brk"), each as often as it stands. */
inline QStringList wholeWordsOf(const QString &p_html)
{
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)(?=<td|</td|<th|</th|<tr|</tr|</table)"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression broken(QStringLiteral("<span class=\"brk\">[^<]*</span>"));
    QStringList words;
    for (const QRegularExpressionMatch &match : cell.globalMatch(p_html)) {
        QString content = match.captured(1);
        content.replace(broken, QStringLiteral(" "));
        for (const QString &line : cellTextOf(content).split(QLatin1Char('\n'))) {
            for (const KELVOR::CellText::Piece &piece : KELVOR::CellText::pieces(line, true)) {
                const QString word = line.mid(piece.start, piece.end - piece.start);
                if (!piece.figure && !breaksWithin(word))
                    words << word;
            }
        }
    }
    return words;
}

/** How often each piece (KELVOR::CellText::pieces) stands in the PDF's words: a word cut inside is
 *  two pieces, neither of them the word. */
inline QHash<QString, qsizetype> piecesOf(const PdfWords &p_words)
{
    QHash<QString, qsizetype> pieces;
    for (const PdfWords::Word &word : p_words.words) {
        // A word processor may set the hyphen of "Vanderhoeven-Castellanos" on the next line,
        // both words whole.
        const QString text = word.text.size() > 1 && word.text.front() == u'-' ? word.text.mid(1) : word.text;
        for (const KELVOR::CellText::Piece &piece : KELVOR::CellText::pieces(text, true))
            ++pieces[text.mid(piece.start, piece.end - piece.start)];
    }
    return pieces;
}

/** The words of p_words (the HTML's, wholeWordsOf) that the PDF does not show whole as often
 *  as they stand, with how often it does. */
inline QStringList cutWords(const QStringList &p_words, const PdfWords &p_pdf)
{
    const QHash<QString, qsizetype> shown = piecesOf(p_pdf);
    QHash<QString, qsizetype> wanted;
    for (const QString &word : p_words)
        ++wanted[word];
    QStringList cut;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (shown.value(it.key()) < it.value())
            cut << QStringLiteral("\"%1\" whole %2 times of %3").arg(it.key()).arg(shown.value(it.key())).arg(it.value());
    }
    cut.sort();
    return cut;
}

/** The figures of the HTML's cells (figuresOf) that a document shows whole fewer times
 *  than they stand (p_wholeCount: how often it shows one whole), one line each. */
template <typename WholeCount>
QStringList cutFigures(const QString &p_html, WholeCount p_wholeCount)
{
    QStringList cut;
    const QStringList figures = figuresOf(p_html);
    QStringList seen;
    for (const QString &figure : figures) {
        if (seen.contains(figure))
            continue;
        seen << figure;
        const qsizetype shown = figures.count(figure);
        if (const qsizetype whole = p_wholeCount(figure); whole < shown)
            cut << QStringLiteral("\"%1\" whole %2 times of %3").arg(figure).arg(whole).arg(shown);
    }
    return cut;
}

/** What the words of a document as shown (a PDF's, a view's) show otherwise than its HTML
 *  means, one line each: a word past the page's edge, a figure of the HTML's cells
 *  (figuresOf) whole fewer times than it stands. */
inline QStringList pastTheEdgeOrCut(const PdfWords &p_words, const QString &p_html)
{
    QStringList faults;
    for (const PdfWords::Word &word : p_words.words) {
        if (word.left < -0.5 || word.right > word.pageWidth + 0.5)
            faults << QStringLiteral("\"%1\" crosses the page's edge (%2 to %3 of %4)")
                          .arg(word.text).arg(word.left).arg(word.right).arg(word.pageWidth);
    }
    return faults + cutFigures(p_html, [&p_words](const QString &p_figure) { return p_words.wholeCount(p_figure); });
}

} // namespace WordsWhole

} // namespace KelvorTest
