#pragma once
#include "foundation/columnfit.h"
#include "foundation/roworder.h"

#include "campaign/enumerations.h"

#include <QStringList>
#include <QVariant>

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** The columns of the object tables by object type: their titles, and what each cell shows
 *  (display role) and sorts by (any other role). The number and order of the columns are
 *  part of the stored table layouts.
 *
 *  A cell whose related object (category, supplier, customer, ...) is gone shows an empty
 *  text; a date that is not set shows an empty text. */
class CellContents
{
public:
    /** The titles of the type's columns, translated in the context "CampaignModel"; none for
     *  the types that have no table (17, Currency, TimePeriod and values beyond). */
    static QStringList headers(KELVOR::ObjectType p_type);
    /** What each of the type's columns shows, for the width it gets (ColumnFit). */
    static QList<ColumnKind> kinds(KELVOR::ObjectType p_type);

    /** One cell of an object listed by a table of that type (a customer for Payment).
     *  Invalid for a null object, a column the type does not have, or a type without
     *  table. Amounts are written with the currency of the campaign given. */
    static QVariant cell(const KELVOR::Campaign *p_campaign, KELVOR::ObjectType p_type,
                         const KELVOR::CampaignObject *p_object, int p_column, int p_role);
    /** The sort key of that cell as the row order reads it: RowOrder::keyOf of the cell's
     *  sort role, without writing the figure it shows. */
    static RowOrder::Key sortKey(const KELVOR::Campaign *p_campaign, KELVOR::ObjectType p_type,
                                 const KELVOR::CampaignObject *p_object, int p_column);
    /** Whether that column sorts the campaign's objects of the type by their stored ids
     *  alone: it shows the formatted id, and the campaign gives the type no prefix. The key
     *  of such a cell of an object of the type that the campaign holds is then
     *  RowOrder::keyOf(double(getId())), as `sortKey` gives it. */
    static bool sortsById(const KELVOR::Campaign *p_campaign, KELVOR::ObjectType p_type, int p_column);

};
