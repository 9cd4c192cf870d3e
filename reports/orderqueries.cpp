#include "reports/query.h"
#include "reports/querykeywords.h"
#include "reports/querysubjects.h"

#include "campaign/campaign.h"
#include "campaign/customids.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/vendor.h"

// Queries on orders and their lines: Campaign.Order.<position>.<keyword>... and
// Campaign.Order.<position>.Item.<line>.<keyword>...

namespace KELVOR {

using namespace QueryForms;

namespace {

/** The text with zeros in front, then "/" and the prefix: the report form of ids. The
 *  zeros are added one at a time while their count is no greater than 12 minus the
 *  length reached, so the width follows the text's own length: (12 - length) / 2 + 1
 *  zeros up to 12 characters, none beyond. Made in one piece: a list asks for an id per
 *  order. */
QString withPrefix(QStringView p_text, const QString &p_prefix)
{
    const qsizetype zeros = p_text.size() <= 12 ? (12 - p_text.size()) / 2 + 1 : 0;
    QString text;
    text.reserve(zeros + p_text.size() + 1 + p_prefix.size());
    text.resize(zeros, QLatin1Char('0'));
    text += p_text;
    text += QLatin1Char('/');
    text += p_prefix;
    return text;
}

QString prefixOf(const Campaign *p_campaign, ObjectType p_series)
{
    const CustomIDs *ids = p_campaign ? p_campaign->getCustomIDs() : nullptr;
    return ids ? ids->getPrefix(p_series) : QString();
}

/** The report form of an order id: the number between the prefix and what may follow it. */
template <class T> void reportId(Query &p_query, const T &p_order)
{
    const QString formatted = p_order.getFormattedId();
    const QString prefix = prefixOf(p_query.campaign(), p_order.getObjectType());
    if (prefix.isEmpty()) {
        p_query.answerText(formatted);
        return;
    }
    // The number is the second of the parts that dashes divide the id into.
    QStringView number;
    const qsizetype dash = formatted.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        number = QStringView(formatted).sliced(dash + 1);
        const qsizetype next = number.indexOf(QLatin1Char('-'));
        if (next >= 0)
            number.truncate(next);
    }
    if (number.contains(QLatin1Char(' ')))
        p_query.answerText(withPrefix(number.toString().remove(QLatin1Char(' ')), prefix));
    else
        p_query.answerText(withPrefix(number, prefix));
}

/** The report form of an invoice number; an empty text for an order that has none. */
void invoiceNumber(Query &p_query, const Order &p_order)
{
    if (p_order.getInvoiceId() == 0) {
        p_query.answerText(QString());
        return;
    }
    const QString prefix = prefixOf(p_query.campaign(), ObjectType::Order);
    const QString number = p_order.getFactureId();
    p_query.answerText(prefix.isEmpty() ? number : withPrefix(number, prefix));
}

/** What the line sells: its PLU, else its service, else its product, handed to p_use;
 *  nothing when the campaign no longer holds it. */
template <class Use> void withSoldObject(const OrderItem &p_item, Use p_use)
{
    if (p_item.isPLU()) {
        if (const PLU *plu = p_item.getPLU())
            p_use(*plu);
    } else if (p_item.isService()) {
        if (const Service *service = p_item.getService())
            p_use(*service);
    } else if (p_item.isProduct()) {
        if (const Product *product = p_item.getProduct())
            p_use(*product);
    }
}

/** A keyword of the object the line sells. */
template <class Answer> auto ofSoldObject(Answer p_answer)
{
    return [p_answer](Query &p_query, const OrderItem &p_item) {
        withSoldObject(p_item, [&](const auto &p_sold) { p_answer(p_query, p_sold); });
    };
}

/** Campaign.Order.<n>.Item.<i>.<keyword>[.Num]: component 5 is the line keyword. */
const QueryKeywords<OrderItem> &itemKeywords()
{
    constexpr qsizetype numAt = 6;
    static const QueryKeywords<OrderItem> keywords = {
        {L("ID"), ofSoldObject(formattedId)},
        {L("Name"), ofSoldObject(name)},
        {L("Price"), money(&OrderItem::getUnitAmount, numAt)},
        {L("TaxString"), [](Query &p_query, const OrderItem &p_item) {
             // A line whose taxes are off charges none, and names none.
             withSoldObject(p_item, [&](const auto &p_sold) {
                 p_query.answerText(p_item.areTaxesActivated() ? p_sold.getTaxAbbreviations() : QString());
             });
         }},
        {L("Quantity"), text(&OrderItem::getFormattedQuantity)},
        {L("Total"), money(&OrderItem::getAmount, numAt)},
        {L("Informations"), ofSoldObject(informations)},
    };
    return keywords;
}

/** Tax i of the order's applicable taxes, i from component 4; none past the last. */
template <class T> const Tax *applicableTax(const Query &p_query, const T &p_order)
{
    if (p_query.size() < 5)
        return nullptr;
    const QList<Tax *> taxes = p_order.getApplicableTaxes();
    const unsigned int position = p_query.position(4);
    return position < unsigned(taxes.size()) ? taxes.at(position) : nullptr;
}

/** The keywords of both order series; the first series adds its invoice number. */
template <class T> QueryKeywords<T> orderKeywords()
{
    return {
        {L("ID"), reportId<T>},
        {L("Customer"), person(&T::getCustomer)},
        {L("Vendor"), person(&T::getVendor)},
        {L("Status"), [](Query &p_query, const T &p_order) {
             p_query.answer(getLiteralDeliveryStatus(p_order.getStatus()));
         }},
        {L("Date"), date(&T::getDate)},
        {L("ItemCount"), plain(&T::getNumberOfItems)},
        {L("ProductCount"), [](Query &p_query, const T &p_order) { p_query.answer(p_order.getNumberOfPLUs()); }},
        {L("ServiceCount"), [](Query &p_query, const T &p_order) { p_query.answer(p_order.getNumberOfServices()); }},
        {L("AmountBeforeDiscount"), money(&T::getAmountBeforeDiscount)},
        {L("Amount"), money(&T::getAmount)},
        {L("Costs"), money(&T::getCosts)},
        {L("Taxes"), money(&T::getTotalTaxes)},
        {L("AmountWithTaxes"), money(&T::getAmountWithTaxes)},
        {L("Profit"), money(&T::getProfit)},
        {L("DiscountAmount"), money(&T::getDiscountAmount)},
        {L("HasDiscount"), plain(&T::hasDiscount)},
        {L("TaxCount"), plain(&T::getNumberOfApplicableTaxes)},
        {L("TaxName"), [](Query &p_query, const T &p_order) {
             if (const Tax *tax = applicableTax(p_query, p_order))
                 p_query.answerText(tax->getName());
         }},
        {L("TaxAmount"), [](Query &p_query, const T &p_order) {
             if (const Tax *tax = applicableTax(p_query, p_order))
                 p_query.answerMoney(p_order.getTaxAmount(tax), 5);
         }},
        {L("Informations"), informationsInHtml},
        {L("Item"), [](Query &p_query, const T &p_order) {
             if (p_query.size() < 6 || !p_query.isPosition(4))
                 return;
             if (const OrderItem *item = p_order.itemAt(p_query.position(4)))
                 answerKeyword(p_query, *item, itemKeywords(), 5);
         }},
    };
}

} // namespace

void answerOrder(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Order> keywords = [] {
        QueryKeywords<Order> table = orderKeywords<Order>();
        // Only the first series has invoice numbers; "Item" stays the last keyword.
        table.insert(table.size() - 1, {L("Facture"), invoiceNumber});
        return table;
    }();
    answerObject(p_query, p_object, keywords);
}

// ---------------------------------------------------------------------------------------
// The second order series answers the keywords of the first series but "Facture".
// ---------------------------------------------------------------------------------------

namespace {

unsigned int countOrders2(const Campaign &p_campaign)
{
    return p_campaign.getNumberOfOrders2(DeliveryStatusFilter::All);
}

void answerOrder2(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Order2> keywords = orderKeywords<Order2>();
    answerObject(p_query, p_object, keywords);
}

} // namespace

QuerySubject order2Subject()
{
    return {QLatin1StringView("Order2"), ObjectType::Order2, &countOrders2, &answerOrder2};
}

} // namespace KELVOR
