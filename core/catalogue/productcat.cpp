/*
 * Narrows the generic category tree to product categories and computes figures over the products
 * filed in one of them. Tree questions go to the Category base, whose results are cast back to
 * ProductCat. The count and the averages all start from getProducts(), asked again at each call,
 * so a change to that selection shifts every one of them.
 */
#include "catalogue/productcat.h"

#include "catalogue/product.h"

namespace KELVOR {

ProductCat::ProductCat() = default;

ProductCat::ProductCat(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                       const QString &p_informations)
    : Category(p_id, p_name, p_campaign, p_informations)
{
}

ProductCat *ProductCat::getParentCat() const
{
    // The cast is unchecked and relies on a product category's parent being a ProductCat too; a
    // null parent stays null.
    return static_cast<ProductCat *>(parentCategory());
}

QList<ProductCat *> ProductCat::getDirectChilds() const
{
    return as<ProductCat>(directChildren());
}

bool ProductCat::isParentOf(const ProductCat *p_category) const
{
    return isAbove(p_category);
}

bool ProductCat::isParentOf(const Product *p_product) const
{
    return p_product && holdsCategory(p_product->getCategoryId());
}

uint ProductCat::getNumberOfProducts() const
{
    return uint(getProducts().size());
}

Amount ProductCat::getAverageBasePrice() const
{
    return average(getProducts(), &Product::getBasePrice);
}

Amount ProductCat::getAveragePriceSold() const
{
    return average(getProducts(), &Product::getPriceSold);
}

Amount ProductCat::getAverageProfit() const
{
    return average(getProducts(), &Product::getProfit);
}

float ProductCat::getAverageProfitability() const
{
    return average(getProducts(), &Product::getProfitability);
}

QList<Product *> ProductCat::getProducts() const
{
    return membersOf<Product>(ObjectType::Product);
}

bool ProductCat::setParentCat(const ProductCat *p_category)
{
    return setParent(p_category);
}

} // namespace KELVOR
