#pragma once
#include "support/gui/launchhost.h"
#include "support/gui/widgetfinder.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

// What the tests of the catalogue windows share.
namespace KelvorTest {

/** Clicks the named button of the window. */
inline void clickNamed(QWidget &p_window, const char *p_name)
{
    if (auto *button = usable<QAbstractButton>(&p_window, p_name))
        QTest::mouseClick(button, Qt::LeftButton);
}

/** Makes current the row of the named table whose cell in that column shows the text;
 *  false when none does. */
inline bool pickRow(QWidget &p_window, const char *p_table, const QString &p_text, int p_column = 1)
{
    auto *table = named<QTableWidget>(&p_window, p_table);
    for (int row = 0; table && row < table->rowCount(); ++row) {
        if (table->item(row, p_column) && table->item(row, p_column)->text() == p_text) {
            table->setCurrentCell(row, 0);
            return true;
        }
    }
    return false;
}

/** The texts of one column of the named table, row by row. */
inline QStringList columnOf(QWidget &p_window, const char *p_table, int p_column)
{
    QStringList texts;
    auto *table = named<QTableWidget>(&p_window, p_table);
    for (int row = 0; table && row < table->rowCount(); ++row)
        texts << (table->item(row, p_column) ? table->item(row, p_column)->text() : QString());
    return texts;
}

/** The lines of a PLU: "product id x quantity", in order. */
inline QStringList linesOf(const KELVOR::PLU *p_plu)
{
    QStringList lines;
    for (uint i = 0; p_plu && i < p_plu->getNumberOfItems(); ++i)
        lines << QStringLiteral("%1x%2").arg(p_plu->getItem(i)->getProductId()).arg(p_plu->getItem(i)->getQuantity().toDouble());
    return lines;
}

} // namespace KelvorTest
