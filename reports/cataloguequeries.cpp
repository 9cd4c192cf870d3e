/*
 * Answers report queries on a single catalogue object by mapping each keyword to a small function
 * that writes one value. Every answer function follows the same path: it keeps a static table
 * typed for its class and passes it, with the query and the object, to answerObject. Most entries
 * are built from a getter by helpers such as money, text or percentage, and the rest are lambdas
 * for values that need a lookup, a calculation or a call with default arguments. The tables are
 * built once and serve later queries, so an entry must take the query and object as parameters and
 * never capture them.
 */
#include "reports/query.h"
#include "reports/querykeywords.h"
#include "reports/querysubjects.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/supplier.h"

// Queries on the catalogue: Campaign.Product.<position>.<keyword>..., and the same for
// PLUs, services, product and PLU categories and taxes. Units are no subject of their own;
// they write the products' quantities.

namespace KELVOR {

using namespace QueryForms;

namespace {

/** A stock quantity of the product, written by its unit; no answer without the unit. */
template <class Getter> auto stock(Getter p_getter)
{
    // The getter is captured by value because the returned lambda is stored in a static table and
    // outlives this call. Capturing p_getter by reference would leave it dangling. A product whose
    // unit is null gets no answer, rather than a bare number that could be misread.
    return [p_getter](Query &p_query, const Product &p_product) {
        if (const Unit *unit = p_product.getUnit())
            p_query.answerText(unit->formatQuantity((p_product.*p_getter)()));
    };
}

/** A count written as its decimal text. */
template <class Getter> auto countText(Getter p_getter)
{
    // Unlike stock, this form is tied to Tax by its parameter, so it serves the table of answerTax
    // only. The number is turned into a string before it is answered.
    return [p_getter](Query &p_query, const Tax &p_tax) { p_query.answer(QString::number((p_tax.*p_getter)())); };
}

} // namespace

// The getters in the table belong to Product, so p_object has to be a product although its
// declared type is the common CampaignObject.
void answerProduct(Query &p_query, CampaignObject &p_object)
{
    // ID and SKU share one entry function and give the same text. Two similar getters must not be
    // swapped: getSupplierId provides the text of SupplierSKU, while getIdSupplier is the key by
    // which Supplier finds the supplier. Quantities go through stock and are written by the unit,
    // but their values are amounts and go through money. Keywords that begin with Current read
    // getters named Actual.
    static const QueryKeywords<Product> keywords = {
        {L("ID"), formattedId},
        {L("SKU"), formattedId},
        {L("SupplierSKU"), text(&Product::getSupplierId)},
        {L("Name"), name},
        {L("Category"), nameOf(&Product::getCategory)},
        {L("Supplier"), [](Query &p_query, const Product &p_product) {
             const Campaign *campaign = p_query.campaign();
             // The product gives only the supplier's id, so the supplier itself is looked up in
             // the campaign. When none has that id the pointer is null and the keyword gets no
             // answer.
             if (const Supplier *supplier = campaign->getSupplier(p_product.getIdSupplier(), TypeID::ById))
                 p_query.answerText(supplier->getName());
         }},
        {L("BasePrice"), money(&Product::getBasePrice)},
        {L("AverageCost"), money(&Product::getAverageCost)},
        {L("PriceSold"), money(&Product::getPriceSold)},
        {L("Taxes"), money(&Product::getTaxesAmount)},
        {L("TaxString"), text(&Product::getTaxAbbreviations)},
        {L("PriceWithTaxes"), money(&Product::getPriceWithTaxes)},
        {L("CanBeSold"), plain(&Product::canBeSold)},
        {L("Profit"), money(&Product::getProfit)},
        {L("Profitability"), percentage(&Product::getProfitability)},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("ActualStock"), stock(&Product::getActualStock)},
        {L("ActualStockValue"), money(&Product::getActualStockValue)},
        {L("SoldStock"), stock(&Product::getTimesSold)},
        {L("SoldStockAsProduct"), stock(&Product::getTimesSoldAsProduct)},
        {L("SoldStockValue"), money(&Product::getSoldStockValue)},
        {L("ReceivedStock"), stock(&Product::getReceivedStock)},
        {L("ReceivedStockValue"), money(&Product::getReceivedStockValue)},
        {L("CurrentRequiredStock"), stock(&Product::getActualRequiredStock)},
        {L("CurrentRequiredStockValue"), money(&Product::getActualRequiredStockValue)},
        {L("ExpectedRequiredStock"), stock(&Product::getExpectedRequiredStock)},
        {L("ExpectedRequiredStockValue"), money(&Product::getExpectedRequiredStockValue)},
        {L("TotalDeliveryCosts"), money(&Product::getTotalDeliveryCosts)},
        {L("TotalCosts"), money(&Product::getTotalCosts)},
        {L("TotalRevenues"), money(&Product::getTotalRevenues)},
        {L("TotalProfits"), money(&Product::getTotalProfits)},
        {L("TotalProfitability"), percentage(&Product::getTotalProfitability)},
        {L("Picture"), picture},
        {L("Barcode"), barcode},
        {L("Unit"), nameOf(&Product::getUnit)},
    };
    answerObject(p_query, p_object, keywords);
}

// Works like answerProduct with the getters of PLU, so p_object has to be a PLU. ZOV queries on
// the catalogue also end up as PLU queries, which makes these the keywords available for a
// catalogue entry.
void answerPLU(Query &p_query, CampaignObject &p_object)
{
    // The quantities use plain and not stock, because the stock helper needs an object with a unit
    // and takes a Product. The keywords are matched as spelled here, Avaible included, so a
    // changed spelling would no longer match the reports that use it.
    static const QueryKeywords<PLU> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("Category"), nameOf(&PLU::getCategory)},
        {L("Costs"), money(&PLU::getCosts)},
        {L("RecommendedPrice"), money(&PLU::getRecommendedPrice)},
        {L("PriceSold"), money(&PLU::getPriceSold)},
        {L("Taxes"), money(&PLU::getTaxesAmount)},
        {L("TaxString"), text(&PLU::getTaxAbbreviations)},
        {L("PriceWithTaxes"), money(&PLU::getPriceWithTaxes)},
        {L("Profit"), money(&PLU::getProfit)},
        {L("Profitability"), percentage(&PLU::getProfitability)},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("ItemCount"), plain(&PLU::getNumberOfItems)},
        {L("CurrentAvaibleStock"), plain(&PLU::getActualAvaibleStock)},
        {L("CurrentAvaibleStockValue"), money(&PLU::getActualAvaibleStockValue)},
        {L("ExpectedAvaibleStock"), plain(&PLU::getExpectedAvaibleStock)},
        {L("ExpectedAvaibleStockValue"), money(&PLU::getExpectedAvaibleStockValue)},
        {L("DeliveredStock"), plain(&PLU::getDeliveredStock)},
        {L("DeliveredStockValue"), money(&PLU::getDeliveredStockValue)},
        {L("SoldStock"), plain(&PLU::getSoldStock)},
        {L("SoldStockValue"), money(&PLU::getSoldStockValue)},
        {L("CurrentRequiredStock"), plain(&PLU::getActualRequiredStock)},
        {L("CurrentRequiredStockValue"), money(&PLU::getActualRequiredStockValue)},
        {L("ExpectedRequiredStock"), plain(&PLU::getExpectedRequiredStock)},
        {L("ExpectedRequiredStockValue"), money(&PLU::getExpectedRequiredStockValue)},
        {L("TotalCosts"), money(&PLU::getTotalCosts)},
        {L("TotalRevenues"), money(&PLU::getTotalRevenues)},
        {L("TotalProfits"), money(&PLU::getTotalProfits)},
        {L("TotalProfitability"), percentage(&PLU::getTotalProfitability)},
        {L("Picture"), picture},
        {L("Barcode"), barcode},
    };
    answerObject(p_query, p_object, keywords);
}

// Part of this table calls the service in written-out lambdas instead of passing a getter. A
// pointer to a member function does not carry default arguments, so a getter that relies on them
// has to be called by name.
void answerService(Query &p_query, CampaignObject &p_object)
{
    // The sales figures of a service cover the orders dated up to today, the service's own
    // default window, read when the query runs.
    static const QueryKeywords<Service> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("Costs"), money(&Service::getCosts)},
        {L("PriceSold"), money(&Service::getPriceSold)},
        {L("Taxes"), money(&Service::getTaxesAmount)},
        {L("TaxString"), text(&Service::getTaxAbbreviations)},
        {L("PriceWithTaxes"), money(&Service::getPriceWithTaxes)},
        {L("Profit"), money(&Service::getProfit)},
        {L("Profitability"), percentage(&Service::getProfitability)},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("SoldStock"), [](Query &p_query, const Service &p_service) { p_query.answer(p_service.getTimesSold()); }},
        {L("SoldStockValue"), [](Query &p_query, const Service &p_service) {
             // The value is the service's selling price at the time of the query times the number
             // sold: 3 sold at 20 give 60. It is worked out here and is separate from
             // TotalRevenues, which asks the service for its own figure, so the two need not
             // agree.
             p_query.answerMoney(p_service.getPriceSold() * Amount(p_service.getTimesSold()), SubKeyword);
         }},
        {L("TotalCosts"), [](Query &p_query, const Service &p_service) {
             p_query.answerMoney(p_service.getTotalCosts(), SubKeyword);
         }},
        {L("TotalRevenues"), [](Query &p_query, const Service &p_service) {
             p_query.answerMoney(p_service.getTotalRevenues(), SubKeyword);
         }},
        {L("TotalProfits"), [](Query &p_query, const Service &p_service) {
             p_query.answerMoney(p_service.getTotalProfits(), SubKeyword);
         }},
        {L("TotalProfitability"), [](Query &p_query, const Service &p_service) {
             // A percentage has its own answer call; sending it through answerMoney would write it
             // as an amount.
             p_query.answerPercentage(p_service.getTotalProfitability(), SubKeyword);
         }},
        {L("Picture"), picture},
        {L("Barcode"), barcode},
    };
    answerObject(p_query, p_object, keywords);
}

// The averages and the count come ready from the category, so nothing is added up here. p_object
// has to be a ProductCat.
void answerProductCat(Query &p_query, CampaignObject &p_object)
{
    // Product differs from the other entries: it is built with listLink from the category's list
    // of products and not from a single value. ProductCount is a separate keyword that reads the
    // number directly.
    static const QueryKeywords<ProductCat> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("ProductCount"), plain(&ProductCat::getNumberOfProducts)},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("AverageBasePrice"), money(&ProductCat::getAverageBasePrice)},
        {L("AveragePriceSold"), money(&ProductCat::getAveragePriceSold)},
        {L("AverageProfit"), money(&ProductCat::getAverageProfit)},
        {L("AverageProfitability"), percentage(&ProductCat::getAverageProfitability)},
        {L("Picture"), picture},
        {L("Product"), listLink(&ProductCat::getProducts)},
    };
    answerObject(p_query, p_object, keywords);
}

// The counterpart of answerProductCat for PLU categories. The two tables are separate because each
// getter belongs to its own class, so a keyword meant for both kinds of category must be added in
// both places.
void answerPLUCat(Query &p_query, CampaignObject &p_object)
{
    // AverageCosts stands where the product categories have AverageBasePrice, so a report cannot
    // use the same cost keyword for both kinds of category.
    static const QueryKeywords<PLUCat> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("PLUCount"), plain(&PLUCat::getNumberOfPLUs)},
        {L("Status"), status},
        {L("Informations"), informations},
        {L("AverageCosts"), money(&PLUCat::getAverageCosts)},
        {L("AveragePriceSold"), money(&PLUCat::getAveragePriceSold)},
        {L("AverageProfit"), money(&PLUCat::getAverageProfit)},
        {L("AverageProfitability"), percentage(&PLUCat::getAverageProfitability)},
        {L("Picture"), picture},
        {L("PLU"), listLink(&PLUCat::getPLUs)},
    };
    answerObject(p_query, p_object, keywords);
}

// Taxes are reached from PLUs and services, and the table links to those two lists. The product
// keywords are still recognised, but they answer only that they are obsolete.
void answerTax(Query &p_query, CampaignObject &p_object)
{
    // Shared by ProductCount and Product. It captures nothing, so the static table does not depend
    // on any local of the call that first builds it.
    const auto obsolete = [](Query &p_query, const Tax &) { p_query.answerObsolete(); };
    // The three live counts go through countText and are answered as strings, unlike ProductCount
    // and PLUCount of the categories, which use plain.
    static const QueryKeywords<Tax> keywords = {
        {L("ID"), formattedId},
        {L("Name"), name},
        {L("Status"), status},
        // Four decimals and no number form.
        {L("Rate"), [](Query &p_query, const Tax &p_tax) { p_query.answer(formatPercentage(p_tax.getRate(), 4)); }},
        {L("TotalAmount"), money(&Tax::getTotalAmount)},
        {L("ProductCount"), obsolete},
        {L("PLUCount"), countText(&Tax::getNumberOfPLUs)},
        {L("ServiceCount"), countText(&Tax::getNumberOfServices)},
        {L("ObjectCount"), countText(&Tax::getNumberOfObjects)},
        {L("Informations"), informations},
        {L("Product"), obsolete},
        {L("PLU"), listLink(&Tax::getPLUs)},
        {L("Service"), listLink(&Tax::getServices)},
    };
    answerObject(p_query, p_object, keywords);
}

} // namespace KELVOR
