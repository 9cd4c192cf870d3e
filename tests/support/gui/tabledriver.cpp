/*
 * Plays a person's mouse and keyboard on the named parts of a table widget. Actions find their
 * part through usable(), which fails the test when it is hidden or disabled, while the reading
 * methods use named() and so also work on a part that is not shown. Row clicks get their point
 * from rowCentre() and are sent as mouse events; the status filter is set directly by index.
 */
#include "support/gui/tabledriver.h"

#include "support/gui/viewclicks.h"
#include "support/gui/widgetfinder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace KelvorTest {

namespace {

/** The centre of the row's first visible cell, scrolled into view. */
std::optional<QPoint> rowCentre(QAbstractItemView &p_view, int p_row, const std::source_location &p_where)
{
    const QAbstractItemModel *model = p_view.model();
    // With three rows, 0 to 2 pass while -1 and 3 fail the test.
    if (p_row < 0 || p_row >= model->rowCount()) {
        fail(QStringLiteral("no row %1: the table has %2").arg(p_row).arg(model->rowCount()), p_where);
        return std::nullopt;
    }
    int column = 0;
    if (const auto *header = p_view.findChild<QHeaderView *>()) {
        // Steps past hidden columns, which have no area to click: with columns 0 and 1 hidden,
        // column 2 is used.
        while (column < model->columnCount() && header->isSectionHidden(column))
            ++column;
    }
    const QModelIndex index = model->index(p_row, column);
    // Scrolling must come before visualRect(), whose result is in viewport coordinates and shifts
    // with the scroll position.
    p_view.scrollTo(index);
    return p_view.visualRect(index).center();
}

} // namespace

int TableDriver::rowCount() const
{
    const auto *view = named<QAbstractItemView>(&m_table, "table");
    return view ? view->model()->rowCount() : 0;
}

QStringList TableDriver::column(int p_column) const
{
    QStringList texts;
    if (const auto *view = named<QAbstractItemView>(&m_table, "table")) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, p_column).data().toString();
    }
    return texts;
}

int TableDriver::rowOf(const QString &p_text, int p_column) const
{
    // The first match wins when several rows show the text. The -1 for no match may be passed on
    // to click(), which then fails the test.
    return int(column(p_column).indexOf(p_text));
}

bool TableDriver::click(int p_row, Where p_where)
{
    auto *view = usable<QAbstractItemView>(&m_table, "table", p_where);
    const std::optional<QPoint> centre = view ? rowCentre(*view, p_row, p_where) : std::nullopt;
    if (!centre)
        return false;
    // The point is in viewport coordinates, so the event goes to the viewport and not to the view
    // itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, *centre);
    return true;
}

bool TableDriver::doubleClick(int p_row, Where p_where)
{
    auto *view = usable<QAbstractItemView>(&m_table, "table", p_where);
    const std::optional<QPoint> centre = view ? rowCentre(*view, p_row, p_where) : std::nullopt;
    if (!centre)
        return false;
    doubleClickAt(*view, *centre);
    return true;
}

bool TableDriver::press(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers, Where p_where)
{
    auto *view = usable<QAbstractItemView>(&m_table, "table", p_where);
    if (!view)
        return false;
    QTest::keyClick(view, p_key, p_modifiers);
    return true;
}

bool TableDriver::filter(const QString &p_text, Where p_where)
{
    auto *field = usable<QLineEdit>(&m_table, "filterEdit", p_where);
    if (!field)
        return false;
    // Clearing first keeps the old text from being mixed with the new. The keys then arrive one at
    // a time, so the field changes once per character; an empty p_text just leaves it cleared.
    field->clear();
    QTest::keyClicks(field, p_text);
    return true;
}

bool TableDriver::status(int p_entry, Where p_where)
{
    auto *box = usable<QComboBox>(&m_table, "statusFilter", p_where);
    if (!box)
        return false;
    if (p_entry < 0 || p_entry >= box->count())
        return fail(QStringLiteral("the status filter has no entry %1").arg(p_entry), p_where);
    box->setCurrentIndex(p_entry);
    return true;
}

bool TableDriver::category(const QString &p_name, Where p_where)
{
    auto *tree = usable<QTreeWidget>(&m_table, "catTree", p_where);
    if (!tree)
        return false;
    // The search covers all levels of the tree and needs exactly one match: a name used under two
    // parents fails as surely as one that is absent.
    const QList<QTreeWidgetItem *> found = tree->findItems(p_name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.size() != 1)
        return fail(QStringLiteral("%1 categories named \"%2\" in the tree").arg(found.size()).arg(p_name), p_where);
    // Also expands collapsed parents, without which the item would have no rectangle to click.
    tree->scrollToItem(found.constFirst());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.constFirst()).center());
    return true;
}

} // namespace KelvorTest
