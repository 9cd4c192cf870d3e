/*
 * Works an open batch processing dialog for the tests: it selects table rows, presses buttons,
 * fills the fields and gives the table contents back as text. Widgets are looked up by object name
 * at each call, so the driver keeps nothing but a reference to the dialog. A test usually moves
 * rows with select and click, then calls chooseDelete or set. Queuing the prompt answers and
 * pressing OK are left to the caller.
 */
#pragma once
#include "exchange/batchlistmodel.h"
#include "exchange/frmbatchprocessing.h"

#include "foundation/amountedit.h"

#include "support/gui/widgetfinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace KelvorTest {

/** Drives the batch processing dialog by the names of its widgets. */
class BatchDriver
{
public:
    explicit BatchDriver(frmBatchProcessing &p_dialog) : m_dialog(p_dialog) {}

    QTableView *notProcessed() const { return named<QTableView>(&m_dialog, "m_notProcessed"); }
    QTableView *processed() const { return named<QTableView>(&m_dialog, "m_processed"); }
    /** Selects those rows of the view (nothing else). */
    void select(QTableView *p_view, const QList<int> &p_rows) const
    {
        // The Select flag below adds to what is selected, so rows of an earlier call would stay
        // without this.
        p_view->clearSelection();
        for (int row : p_rows)
            p_view->selectionModel()->select(p_view->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // click() sends no mouse event and runs directly connected slots before it returns, so the
    // lists can be read right after.
    void click(const char *p_button) const { usable<QPushButton>(&m_dialog, p_button)->click(); }
    /** The texts of the view's row. */
    static QStringList row(const QTableView *p_view, int p_row)
    {
        // Display texts, in the order of the model's columns.
        QStringList texts;
        for (int column = 0; column < p_view->model()->columnCount(); ++column)
            texts << p_view->model()->index(p_row, column).data().toString();
        return texts;
    }
    static QStringList headers(const QTableView *p_view)
    {
        QStringList titles;
        for (int column = 0; column < p_view->model()->columnCount(); ++column)
            titles << p_view->model()->headerData(column, Qt::Horizontal).toString();
        return titles;
    }
    void chooseDelete() const { named<QRadioButton>(&m_dialog, "m_delete")->setChecked(true); }

    /** "enable3=1", "name=Bob", "choice2=#1" (index, -1 for none), "amount1=2.5",
     *  "date=2024-03-01", "inCatalogue=1", "taxes=#0#2" (the rows checked). */
    void set(const QStringList &p_assignments) const
    {
        // Applied in the order given; the first unknown name ends the loop.
        for (const QString &assignment : p_assignments) {
            // "choice2=#1" gives the widget name m_choice2.
            const QString name = QStringLiteral("m_") + assignment.section(QLatin1Char('='), 0, 0);
            // This keeps further equals signs and is empty for "name=". A combo box drops the
            // leading #, so "#-1" becomes index -1, nothing chosen.
            const QString value = assignment.section(QLatin1Char('='), 1);
            QWidget *target = m_dialog.findChild<QWidget *>(name);
            // A failure returns from set only: the test is marked failed, but its caller runs on.
            QVERIFY2(target, qPrintable(name));
            if (auto *amount = qobject_cast<AmountEdit *>(target))
                amount->setText(value);
            else if (auto *line = qobject_cast<QLineEdit *>(target))
                line->setText(value);
            else if (auto *box = qobject_cast<QComboBox *>(target))
                box->setCurrentIndex(value.mid(1).toInt());
            else if (auto *check = qobject_cast<QCheckBox *>(target))
                check->setChecked(value == QStringLiteral("1"));
            else if (auto *date = qobject_cast<QDateEdit *>(target))
                date->setDate(QDate::fromString(value, Qt::ISODate));
            else if (auto *list = qobject_cast<QListWidget *>(target)) {
                // "#0#2" becomes the rows 0 and 2.
                const QStringList rows = value.split(QLatin1Char('#'), Qt::SkipEmptyParts);
                // Rows not listed are unchecked, so the value replaces the earlier choice.
                for (int row = 0; row < list->count(); ++row)
                    list->item(row)->setCheckState(rows.contains(QString::number(row)) ? Qt::Checked : Qt::Unchecked);
            }
        }
    }

private:
    // Not owned; it must outlive the driver.
    frmBatchProcessing &m_dialog;
};

} // namespace KelvorTest
