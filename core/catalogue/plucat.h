#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/category.h"

#include <QList>
#include <QString>

namespace KELVOR {

class Campaign;
class PLU;

/** A PLU category (ObjectType PLUCat): files PLUs in a tree of categories. Every PLU
 *  names one category by id; a category names its parent (0 = top level). The campaign
 *  removes a category only while it holds no PLU; its sub-categories keep their parent id.
 *
 *  The member figures count the PLUs filed directly in the category, active or not; PLUs
 *  of its sub-categories do not count. A category without PLUs has averages of 0. */
class KELVOR2_EXPORT PLUCat : public Category
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/plu.h")

public:
    /** Id 0, active, no specific id, top level, no campaign. */
    PLUCat();
    /** Active, no specific id, top level. */
    PLUCat(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
           const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::PLUCat; }

public Q_SLOTS:
    /** The parent category; null at top level and when the campaign does not hold it. */
    KELVOR::PLUCat *getParentCat() const;
    /** The categories whose parent is this one, in the campaign's order. */
    QList<KELVOR::PLUCat *> getDirectChilds() const;
    /** True when the category lies anywhere below this one; false for null and for this
     *  category itself. */
    bool isParentOf(const KELVOR::PLUCat *p_category) const;
    /** True when the PLU is filed in this category or in any category below it. */
    bool isParentOf(const KELVOR::PLU *p_plu) const;
    uint getNumberOfPLUs() const;
    /** Mean costs of the PLUs (items and extra costs), rounded to ten-thousandths; 0
     *  without PLUs. */
    KELVOR::Amount getAverageCosts() const;
    KELVOR::Amount getAveragePriceSold() const;
    /** Mean of price sold less costs. */
    KELVOR::Amount getAverageProfit() const;
    /** Mean of the PLUs' profitabilities (a PLU sold at 0 counts 0). */
    float getAverageProfitability() const;
    /** The PLUs filed directly in this category, in the campaign's order. */
    QList<KELVOR::PLU *> getPLUs() const;
    /** Null makes the category a top-level one (true); this category and the categories
     *  below it are refused (false, the parent unchanged). */
    bool setParentCat(const KELVOR::PLUCat *p_category);
};

} // namespace KELVOR
