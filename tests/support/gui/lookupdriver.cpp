/*
 * Works a lookup window through key and mouse events, and its two combo boxes through their index.
 * The actions that need a child widget look it up by object name first and stop with false when
 * they get none; cancel() acts on the dialog itself. choose() and doubleClick() share rowOf(),
 * which searches the texts listed() reads from the list, so its row fits the list as it stands at
 * that moment.
 */
#include "support/gui/lookupdriver.h"

#include "support/gui/viewclicks.h"
#include "support/gui/widgetfinder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace KelvorTest {

bool LookupDriver::filter(const QString &p_text, Where p_where)
{
    QLineEdit *field = usable<QLineEdit>(&m_dialog, "filter", p_where);
    if (!field)
        return false;
    field->clear();
    QTest::keyClicks(field, p_text);
    return true;
}

bool LookupDriver::status(int p_entry, Where p_where)
{
    QComboBox *box = usable<QComboBox>(&m_dialog, "status", p_where);
    if (!box)
        return false;
    // This emits currentIndexChanged only when the index really changes, and never activated,
    // which Qt keeps for a user's own choice.
    box->setCurrentIndex(p_entry);
    return true;
}

bool LookupDriver::category(int p_entry, Where p_where)
{
    QComboBox *box = usable<QComboBox>(&m_dialog, "category", p_where);
    if (!box)
        return false;
    box->setCurrentIndex(p_entry);
    return true;
}

int LookupDriver::rowOf(const QString &p_text, const Where &p_where) const
{
    const QStringList entries = listed();
    for (qsizetype row = 0; row < entries.size(); ++row) {
        // The first match wins: with "Annex" above "Ann", asking for "Ann" gives row 0.
        if (entries.at(row).startsWith(p_text))
            return int(row);
    }
    fail(QStringLiteral("no entry starts with \"%1\"; listed: %2").arg(p_text, entries.join(QStringLiteral(" | "))),
         p_where);
    return -1;
}

bool LookupDriver::choose(const QString &p_text, Where p_where)
{
    QListWidget *list = usable<QListWidget>(&m_dialog, "results", p_where);
    QLineEdit *field = usable<QLineEdit>(&m_dialog, "filter", p_where);
    // The row is looked up only once both widgets are there; otherwise -1 ends the action without
    // a further failure about the entry.
    const int row = list && field ? rowOf(p_text, p_where) : -1;
    if (row < 0)
        return false;
    // Item views take mouse events on their viewport, and visualItemRect() is in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

bool LookupDriver::doubleClick(const QString &p_text, Where p_where)
{
    QListWidget *list = usable<QListWidget>(&m_dialog, "results", p_where);
    const int row = list ? rowOf(p_text, p_where) : -1;
    if (row < 0)
        return false;
    doubleClickAt(*list, list->visualItemRect(list->item(row)).center());
    return true;
}

bool LookupDriver::cancel(Where p_where)
{
    if (!m_dialog.isVisible())
        return fail(QStringLiteral("the lookup is not shown"), p_where);
    QTest::keyClick(&m_dialog, Qt::Key_Escape);
    return true;
}

QStringList LookupDriver::listed() const
{
    QStringList texts;
    if (const QListWidget *list = named<QListWidget>(&m_dialog, "results")) {
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
    }
    return texts;
}

} // namespace KelvorTest
