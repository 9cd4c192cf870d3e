#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QString>

/** Where the object tables keep their arrangement in the settings store, per object type
 *  <t> (its number) and column or pane <i>:
 *  - "CTableSizes/<t>/<i>": splitter pane sizes (0 the category tree, 1 the table);
 *  - "TableColumns/<t>/<i>": column widths;
 *  - "TableSorting/<t>/Current" and "TableSorting/<t>/Order": sort column and order
 *    (0 ascending, 1 descending);
 *  - "TableColumnsVisible/<t>/<i>": true when the column is hidden (the name says the
 *    opposite; stored layouts depend on it);
 *  - "General/CatChooser": whether the category tree is shown.
 *  A table restores them when it is made and stores them when it goes (KELVORTable). */
class TableLayout
{
public:
    static QString paneKey(KELVOR::ObjectType p_type, int p_pane);
    static QString widthKey(KELVOR::ObjectType p_type, int p_column);
    static QString sortColumnKey(KELVOR::ObjectType p_type);
    static QString sortOrderKey(KELVOR::ObjectType p_type);
    static QString hiddenKey(KELVOR::ObjectType p_type, int p_column);

    /** The widths of the type's columns where nothing is stored, in column order; empty for
     *  the types without table. */
    static QList<int> defaultWidths(KELVOR::ObjectType p_type);
    /** The default width of that column; 100 for a column the defaults do not name. */
    static int defaultWidth(KELVOR::ObjectType p_type, int p_column);
    /** What a column takes where nothing fits: a hidden column's stored width, a column
     *  beyond the defaults. */
    static constexpr int FallbackWidth = 100;
};
