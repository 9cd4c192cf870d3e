#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/category.h"

#include <QList>
#include <QString>

namespace KELVOR {

class Campaign;
class Product;

/** A product category (ObjectType ProductCat): files products in a tree of categories.
 *  Every product names one category by id; a category names its parent (0 = top level).
 *
 *  The member figures count the products filed directly in the category, active or not;
 *  products of its sub-categories do not count. A category without products has averages
 *  of 0. */
class KELVOR2_EXPORT ProductCat : public Category
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/product.h")

public:
    /** Id 0, active, no specific id, top level, no campaign. */
    ProductCat();
    /** Active, no specific id, top level. */
    ProductCat(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
               const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::ProductCat; }

public Q_SLOTS:
    /** The parent category; null at top level and when the campaign does not hold it. */
    KELVOR::ProductCat *getParentCat() const;
    /** The categories whose parent is this one, in the campaign's order. */
    QList<KELVOR::ProductCat *> getDirectChilds() const;
    /** True when the category lies anywhere below this one; false for null and for this
     *  category itself. */
    bool isParentOf(const KELVOR::ProductCat *p_category) const;
    /** True when the product is filed in this category or in any category below it. */
    bool isParentOf(const KELVOR::Product *p_product) const;
    uint getNumberOfProducts() const;
    /** Mean base price of the products, rounded to ten-thousandths; 0 without products. */
    KELVOR::Amount getAverageBasePrice() const;
    KELVOR::Amount getAveragePriceSold() const;
    /** Mean of price sold less base price. */
    KELVOR::Amount getAverageProfit() const;
    /** Mean of the products' profitabilities (a product sold at 0 counts 0). */
    float getAverageProfitability() const;
    /** The products filed directly in this category, in the campaign's order. */
    QList<KELVOR::Product *> getProducts() const;
    /** Null makes the category a top-level one (true); this category and the categories
     *  below it are refused (false, the parent unchanged). */
    bool setParentCat(const KELVOR::ProductCat *p_category);
};

} // namespace KELVOR
