/*
 * Manages the pages of the point-of-sale screen and stores them, either as one stream record or as
 * two separate blobs. Cell operations find their page through `page()`, which treats the discount
 * screen as the page just after the last category, and then work on that page's own lists. Placing
 * a touch and shrinking the grid both guard the rule that touches lie inside it. Both ways of
 * reading fill local values first and replace the layout's content only on success.
 */
#include "catalogue/poslayout.h"

#include "campaign/campaignobject.h"
#include "campaign/countedlist.h"

#include <QDataStream>

namespace KELVOR {

namespace {

// Records before this version end after the categories: they had no discount screen.
constexpr int FIRST_VERSION_WITH_DISCOUNT_SCREEN = 235;

bool isCategoryTouch(const POSTouch &p_touch)
{
    return p_touch.type == ObjectType::PLU || p_touch.type == ObjectType::Service;
}

// Every TPOSLayout blob is a stream of the version all campaign streams use.
template <class Write>
QByteArray blobOf(Write p_write)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    // Set before anything is written, since the version decides how Qt encodes its own types;
    // `readBlob` must use the same one.
    out.setVersion(QDataStream::Qt_4_5);
    p_write(out);
    return blob;
}

template <class Read>
bool readBlob(const QByteArray &p_blob, Read p_read)
{
    QDataStream in(p_blob);
    in.setVersion(QDataStream::Qt_4_5);
    p_read(in);
    return in.status() == QDataStream::Ok;
}

} // namespace

POSLayout::POSLayout() : m_dataVersion(CurrentDataVersion) {}

POSLayout::POSLayout(uint p_rows, uint p_columns, const QString &p_name)
    : m_rows(p_rows), m_columns(p_columns), m_name(p_name), m_dataVersion(CurrentDataVersion)
{
}

const POSCategory *POSLayout::category(uint p_index) const
{
    return p_index < categoryCount() ? &m_categories.at(p_index) : nullptr;
}

POSCategory *POSLayout::page(uint p_index)
{
    if (p_index < categoryCount())
        return &m_categories[p_index];
    // With 3 categories, indexes 0 to 2 are categories, 3 is the discount screen and 4 gives null.
    return p_index == categoryCount() ? &m_discountScreen : nullptr;
}

const POSCategory *POSLayout::page(uint p_index) const
{
    // Casting const away only reuses the lookup above, which changes nothing; the result is const
    // again for the caller.
    return const_cast<POSLayout *>(this)->page(p_index);
}

uint POSLayout::addCategory(const QString &p_name, const QColor &p_color)
{
    POSCategory category;
    category.name = p_name;
    category.color = p_color;
    m_categories.append(category);
    // With 2 categories the new page gets index 2 and the discount screen moves from 2 to 3, so an
    // index kept for it from before now means the new page.
    return categoryCount() - 1;
}

bool POSLayout::removeCategory(uint p_index)
{
    if (p_index >= categoryCount())
        return false;
    m_categories.removeAt(p_index);
    return true;
}

void POSLayout::setCategoryName(uint p_index, const QString &p_name)
{
    if (p_index < categoryCount())
        m_categories[p_index].name = p_name;
}

void POSLayout::setCategoryColor(uint p_index, const QColor &p_color)
{
    if (p_index < categoryCount())
        m_categories[p_index].color = p_color;
}

const POSTouch *POSLayout::touchAt(uint p_index, uint p_row, uint p_column) const
{
    const POSCategory *category = page(p_index);
    // Callers give row then column, but a cell is a point with x = column and y = row, hence the
    // swapped order.
    return category ? category->touchAt(QPoint(int(p_column), int(p_row))) : nullptr;
}

bool POSLayout::setTouch(uint p_index, uint p_row, uint p_column, const POSTouch &p_touch)
{
    if (!isInGrid(p_row, p_column))
        return false;
    // The page decides which kind of touch it takes. An index beyond the discount screen makes
    // this false.
    const bool fits = p_index < categoryCount() ? isCategoryTouch(p_touch)
                                                : p_index == categoryCount()
                                                      && p_touch.type == ObjectType::Discount;
    if (!fits)
        return false;
    // `page()` cannot return null here, because `fits` already limits the index to existing pages.
    page(p_index)->place(QPoint(int(p_column), int(p_row)), p_touch);
    return true;
}

bool POSLayout::clearTouch(uint p_index, uint p_row, uint p_column)
{
    POSCategory *category = page(p_index);
    if (!category || !isInGrid(p_row, p_column))
        return false;
    return category->removeTouchAt(QPoint(int(p_column), int(p_row)));
}

void POSLayout::clearOutside(uint p_rows, uint p_columns)
{
    // Every touch of a dropped cell goes, a second one placed in the same cell included,
    // so that no page keeps a touch outside the grid.
    for (uint index = 0; index <= categoryCount(); ++index) {
        // The loop runs up to and including `categoryCount()`, so the discount screen is covered
        // and the pointer is never null.
        POSCategory *category = page(index);
        // Runs backwards so that removing an entry does not shift those still to be checked.
        for (qsizetype i = category->positions.size() - 1; i >= 0; --i) {
            const QPoint cell = category->positions.at(i);
            // As unsigned numbers, negative coordinates become very large, so such cells are
            // dropped too.
            if (uint(cell.y()) >= p_rows || uint(cell.x()) >= p_columns) {
                category->positions.removeAt(i);
                category->touches.removeAt(i);
            }
        }
    }
}

void POSLayout::setRowCount(uint p_rows)
{
    // Going from 5 rows to 3 clears the cells with y 3 and 4. Growing needs no clearing, as no
    // touch can lie outside a larger grid.
    if (p_rows < m_rows)
        clearOutside(p_rows, m_columns);
    m_rows = p_rows;
}

void POSLayout::setColumnCount(uint p_columns)
{
    if (p_columns < m_columns)
        clearOutside(m_rows, p_columns);
    m_columns = p_columns;
}

bool POSLayout::touchIsInLayout(const POSTouch &p_touch) const
{
    // The upper bound is inclusive to search the discount screen as well.
    for (uint index = 0; index <= categoryCount(); ++index) {
        if (page(index)->contains(p_touch))
            return true;
    }
    return false;
}

QByteArray POSLayout::categoriesBlob() const
{
    return blobOf([this](QDataStream &p_out) {
        // The count comes first because `readCountedList` needs it to know how many records
        // follow.
        p_out << qint32(m_categories.size());
        for (const POSCategory &category : m_categories)
            p_out << category;
    });
}

QByteArray POSLayout::discountScreenBlob() const
{
    return blobOf([this](QDataStream &p_out) { p_out << m_discountScreen; });
}

bool POSLayout::readBlobs(const QByteArray &p_categories, const QByteArray &p_discountScreen)
{
    // Both blobs are read into locals, so a good first blob followed by a bad second one still
    // leaves the layout whole.
    QList<POSCategory> categories;
    POSCategory discountScreen;
    const bool read =
        readBlob(p_categories, [&](QDataStream &p_in) { readCountedList(p_in, categories); })
        && readBlob(p_discountScreen, [&](QDataStream &p_in) { p_in >> discountScreen; });
    if (!read)
        return false;
    m_categories = categories;
    m_discountScreen = discountScreen;
    return true;
}

bool POSLayout::operator==(const POSLayout &p_other) const
{
    // `m_dataVersion` is left out: it tells how to read a record and is no part of the screen's
    // content.
    return m_rows == p_other.m_rows && m_columns == p_other.m_columns && m_name == p_other.m_name
        && m_categories == p_other.m_categories && m_discountScreen == p_other.m_discountScreen;
}

QDataStream &operator<<(QDataStream &p_stream, const POSLayout &p_layout)
{
    p_stream << qint32(p_layout.rowCount()) << qint32(p_layout.columnCount()) << p_layout.name()
             << qint32(p_layout.categoryCount());
    for (uint index = 0; index < p_layout.categoryCount(); ++index)
        p_stream << *p_layout.category(index);
    p_stream << p_layout.discountScreen();
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, POSLayout &p_layout)
{
    // Starts as a copy, not an empty layout: the data version set beforehand has to be known
    // below, and categories already present stay in front of those read.
    POSLayout read = p_layout;
    qint32 rows = 0;
    qint32 columns = 0;
    p_stream >> rows >> columns >> read.m_name;
    read.m_rows = uint(rows);
    read.m_columns = uint(columns);
    const bool categoriesRead =
        p_stream.status() == QDataStream::Ok && readCountedList(p_stream, read.m_categories);
    if (!categoriesRead)
        return p_stream;
    // At version 234 reading stops after the categories and the layout keeps the discount screen
    // it had. Reading on would take bytes that belong to whatever follows the record.
    if (read.m_dataVersion >= FIRST_VERSION_WITH_DISCOUNT_SCREEN)
        p_stream >> read.m_discountScreen;
    if (p_stream.status() == QDataStream::Ok)
        p_layout = read;
    return p_stream;
}

} // namespace KELVOR
