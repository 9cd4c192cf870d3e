/*
 * Answers report queries about deliveries, suppliers, adjustments and expenses by keyword tables,
 * in which each keyword is paired with a function that writes its answer into the query. Each
 * public function passes its table to answerObject along with the query and the object. The tables
 * are static, built on the first call and shared by later ones, so their entries must keep nothing
 * of a single query. A delivery's Item keyword goes a level deeper, to a second table for the
 * keywords of one line.
 */
#include "reports/query.h"
#include "reports/querykeywords.h"
#include "reports/querysubjects.h"

#include "campaign/unit.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/expense.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "people/cashadjustment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"

// Queries on the supply side: Campaign.Delivery.<position>.<keyword>... (both series, and
// their lines), suppliers, stock adjustments, cash adjustments and expenses.

namespace KELVOR {

using namespace QueryForms;

namespace {

/** A quantity of the product, written by the product's unit; no answer when the product
 *  or its unit is missing. */
void productQuantity(Query &p_query, const Product *p_product, const Quantity &p_quantity)
{
    // A null product gives a null unit, so one test covers both cases and getUnit is not called
    // through a null pointer.
    if (const Unit *unit = p_product ? p_product->getUnit() : nullptr)
        p_query.answerText(unit->formatQuantity(p_quantity));
}

/** A keyword of the product that the line delivers. */
template <class Answer> auto ofProduct(Answer p_answer)
{
    // The lambda holds its own copy of p_answer, because it is stored in a static table and
    // outlives this call. A line without a product writes no answer.
    return [p_answer](Query &p_query, const DeliveryItem &p_item) {
        if (const Product *product = p_item.getProduct())
            p_answer(p_query, *product);
    };
}

/** Campaign.Delivery.<n>.Item.<i>.<keyword>[.Num]: component 5 is the line keyword. */
const QueryKeywords<DeliveryItem> &deliveryItemKeywords()
{
    // Counting from 0, Campaign.Delivery.2.Item.1.Price.Num has Item at 3, the line's position at
    // 4, Price at 5 and Num at 6. The line's amounts pass this index to money, as their keyword
    // stands two components deeper than a delivery's own.
    constexpr qsizetype numAt = 6;
    // Static also because the function returns a reference to it, which must stay valid after the
    // call.
    static const QueryKeywords<DeliveryItem> keywords = {
        {L("ID"), ofProduct(formattedId)},
        {L("SKU"), ofProduct(formattedId)},
        {L("SupplierSKU"), ofProduct(text(&Product::getSupplierId))},
        {L("Name"), ofProduct(name)},
        {L("Price"), money(&DeliveryItem::getUnitAmount, numAt)},
        {L("Quantity"), [](Query &p_query, const DeliveryItem &p_item) {
             productQuantity(p_query, p_item.getProduct(), p_item.getQuantity());
         }},
        {L("Total"), money(&DeliveryItem::getAmount, numAt)},
    };
    return keywords;
}

} // namespace

// The table is typed on AbstractDelivery, so both series share it and an entry can use only what
// that base class declares.
void answerDelivery(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<AbstractDelivery> keywords = {
        {L("ID"), formattedId},
        {L("Status"), [](Query &p_query, const AbstractDelivery &p_delivery) {
             p_query.answer(getLiteralDeliveryStatus(p_delivery.getStatus()));
         }},
        {L("Date"), date(&AbstractDelivery::getDate)},
        {L("Supplier"), linkOrName(&AbstractDelivery::getSupplier)},
        {L("ItemCount"), plain(&AbstractDelivery::getNumberOfItems)},
        {L("ProductCount"), [](Query &p_query, const AbstractDelivery &p_delivery) {
             p_query.answer(p_delivery.getQuantityOfProducts().toString());
         }},
        {L("SubTotal"), money(&AbstractDelivery::getAmountBeforeExtras)},
        {L("ExtraCosts"), money(&AbstractDelivery::getExtraCosts)},
        {L("Amount"), money(&AbstractDelivery::getAmount)},
        {L("Informations"), informationsInHtml},
        {L("Item"), [](Query &p_query, const AbstractDelivery &p_delivery) {
             // A line query needs six components: Campaign.Delivery.2.Item.1 has five and gets no
             // answer, while Campaign.Delivery.2.Item.1.Name passes. The size is tested first, so
             // component 4 exists when isPosition looks at it.
             if (p_query.size() < 6 || !p_query.isPosition(4))
                 return;
             // When no line is found at that position, the query is left without an answer. The 5
             // must stay the index of the line's keyword, one below the numAt used in its table.
             if (const DeliveryItem *item = p_delivery.getItem(p_query.position(4)))
                 answerKeyword(p_query, *item, deliveryItemKeywords(), 5);
         }},
    };
    answerObject(p_query, p_object, keywords);
}

// The two counts come from the supplier's own getters and not from the lists that Delivery and
// Product link to, so a change to one side has to keep the other in step.
void answerSupplier(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Supplier> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("ContactName"), text(&Supplier::getContactName)},
        {L("Status"), status},
        {L("ProductCount"), plain(&Supplier::getNumberOfProducts)},
        {L("DeliveryCount"), plain(&Supplier::getNumberOfDeliveries)},
        {L("Informations"), informations},
        {L("Picture"), picture},
        {L("Location"), location},
        {L("Delivery"), listLink(&Supplier::getDeliveries)},
        {L("Product"), listLink(&Supplier::getProducts)},
    };
    answerObject(p_query, p_object, keywords);
}

void answerStockAdjustment(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<StockAdjustment> keywords = {
        {L("ID"), formattedId},
        {L("Product"), linkOrName(&StockAdjustment::getProduct)},
        {L("Quantity"), [](Query &p_query, const StockAdjustment &p_adjustment) {
             // Written in the product's unit like the quantity of a delivery line, so an
             // adjustment without a product or unit leaves this keyword unanswered.
             productQuantity(p_query, p_adjustment.getProduct(), p_adjustment.getAdjustmentQuantity());
         }},
        {L("Informations"), informations},
        {L("Date"), date(&StockAdjustment::getDate)},
    };
    answerObject(p_query, p_object, keywords);
}

void answerCashAdjustment(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<CashAdjustment> keywords = {
        {L("ID"), formattedId},
        {L("Amount"), money(&CashAdjustment::getAmount)},
        {L("Informations"), informations},
        {L("Date"), date(&CashAdjustment::getDate)},
        {L("PaymentMode"), nameOf(&CashAdjustment::getPaymentMode)},
    };
    answerObject(p_query, p_object, keywords);
}

void answerExpense(Query &p_query, CampaignObject &p_object)
{
    static const QueryKeywords<Expense> keywords = {
        {L("ID"), formattedId},
        {L("Amount"), money(&Expense::getAmount)},
        {L("Informations"), informations},
        {L("Date"), date(&Expense::getDate)},
        {L("Type"), [](Query &p_query, const Expense &p_expense) {
             p_query.answer(getLiteralExpenseType(p_expense.getType()));
         }},
        {L("PaymentMode"), nameOf(&Expense::getPaymentMode)},
    };
    answerObject(p_query, p_object, keywords);
}

} // namespace KELVOR
