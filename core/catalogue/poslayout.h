#pragma once
#include "kelvor2_export.h"
#include "catalogue/poscategory.h"
#include "catalogue/postouch.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

class QDataStream;

namespace KELVOR {

/** The point-of-sale screen of a campaign: a grid of rows and columns shown on several
 *  pages (categories) of PLU and service touches, and one extra page, the discount screen,
 *  of discount touches.
 *
 *  A plain value. Pages are addressed by index: below `categoryCount()` a category page,
 *  `categoryCount()` itself the discount screen. The operations keep every touch inside the
 *  grid and each kind of touch on its kind of page; they refuse (false) what would not. */
class KELVOR2_EXPORT POSLayout
{
public:
    /** No categories, an empty discount screen (no name, invalid colour, no cells), a grid
     *  of 0 × 0, no name, the current data version. */
    POSLayout();
    POSLayout(uint p_rows, uint p_columns, const QString &p_name);

    uint categoryCount() const { return uint(m_categories.size()); }
    /** The category page at the index; null for the discount screen's index and beyond. */
    const POSCategory *category(uint p_index) const;
    const POSCategory &discountScreen() const { return m_discountScreen; }
    /** Appends an empty page; returns its index. The discount screen's index grows by one. */
    uint addCategory(const QString &p_name, const QColor &p_color);
    /** Removes the category page; later pages and the discount screen move down by one.
     *  False when the index is not a category page. */
    bool removeCategory(uint p_index);
    /** Ignored unless the index is a category page: the discount screen keeps its name and
     *  colour. */
    void setCategoryName(uint p_index, const QString &p_name);
    void setCategoryColor(uint p_index, const QColor &p_color);

    QString name() const { return m_name; }
    void setName(const QString &p_name) { m_name = p_name; }

    /** The first touch placed in the cell of the page; null when the page does not exist or
     *  the cell is empty. Points into the layout. */
    const POSTouch *touchAt(uint p_index, uint p_row, uint p_column) const;
    /** Places the touch in the cell, beside any touch already there. Accepted when the cell
     *  lies inside the grid and the touch is a PLU or a service on a category page, or a
     *  discount on the discount screen; anything else is refused and changes nothing. */
    bool setTouch(uint p_index, uint p_row, uint p_column, const POSTouch &p_touch);
    /** Removes the first touch of the cell; false when the page does not exist, the cell
     *  lies outside the grid or is empty. */
    bool clearTouch(uint p_index, uint p_row, uint p_column);

    uint rowCount() const { return m_rows; }
    uint columnCount() const { return m_columns; }
    /** Shrinking first clears every cell of the dropped rows on every page and on the
     *  discount screen; growing only sets the count. */
    void setRowCount(uint p_rows);
    /** The same for columns. */
    void setColumnCount(uint p_columns);

    /** True when an equal touch is on a category page or on the discount screen. */
    bool touchIsInLayout(const POSTouch &p_touch) const;

    /** The record version the reader expects; the reader reads the discount screen only
     *  above 234. Set by whoever reads an older record before reading it. */
    int getDataVersion() const { return m_dataVersion; }
    void setDataVersion(int p_version) { m_dataVersion = p_version; }

    /** The two blobs of the TPOSLayout row, each written on a version 11 stream: the
     *  categories as a qint32 count followed by the category records, and the discount
     *  screen's category record. */
    QByteArray categoriesBlob() const;
    QByteArray discountScreenBlob() const;
    /** Replaces the pages and the discount screen with those of the two blobs. False, and
     *  the layout unchanged, when either blob is truncated or corrupt. */
    bool readBlobs(const QByteArray &p_categories, const QByteArray &p_discountScreen);

    /** Equal when grid, name, pages and discount screen are; the data version is not
     *  compared. */
    bool operator==(const POSLayout &p_other) const;
    bool operator!=(const POSLayout &p_other) const { return !(*this == p_other); }

private:
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, POSLayout &p_layout);

    /** The page at the index, the discount screen included; null beyond it. */
    POSCategory *page(uint p_index);
    const POSCategory *page(uint p_index) const;
    bool isInGrid(uint p_row, uint p_column) const { return p_row < m_rows && p_column < m_columns; }
    /** Clears every cell that lies outside rows × columns, on every page. */
    void clearOutside(uint p_rows, uint p_columns);

    QList<POSCategory> m_categories;
    POSCategory m_discountScreen;
    uint m_rows = 0;
    uint m_columns = 0;
    QString m_name;
    int m_dataVersion;
};

/** Record: qint32 rows, qint32 columns, name (QString), qint32 number of categories, the
 *  category records, then the discount screen's record. The data version is not written. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const POSLayout &p_layout);
/** Reads rows, columns, name and the categories, appended to those already there; then
 *  the discount screen when the layout's data version is above 234. On any failure the
 *  layout is left as it was. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, POSLayout &p_layout);

} // namespace KELVOR

Q_DECLARE_METATYPE(KELVOR::POSLayout)
