#pragma once
#include "exchange/frmbatchimport.h"
#include "exchange/importcheck.h"

#include "support/gui/widgetfinder.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace KelvorTest {

/** Fills the import grid by the names of its widgets, as a person does. */
class ImportDriver
{
public:
    explicit ImportDriver(frmBatchImport &p_dialog) : m_dialog(p_dialog) {}

    QTableWidget *grid() const { return named<QTableWidget>(&m_dialog, "m_grid"); }
    QComboBox *column(int p_column) const
    {
        return named<QComboBox>(&m_dialog, QStringLiteral("m_columnType%1").arg(p_column).toLatin1().constData());
    }
    /** Sets every column of the grid: p_columns from the left, None beyond. */
    void setColumns(const QList<ImportColumn> &p_columns) const
    {
        for (int column = 0; column < grid()->columnCount(); ++column)
            this->column(column)->setCurrentIndex(int(p_columns.value(column, ImportColumn::None)));
    }
    void setType(int p_index) const { named<QComboBox>(&m_dialog, "m_objectType")->setCurrentIndex(p_index); }
    /** Writes the row's cells from column 0 on, as typing does. */
    void setRow(int p_row, const QStringList &p_cells) const
    {
        for (int column = 0; column < p_cells.size(); ++column) {
            grid()->setCurrentCell(p_row, column);
            grid()->setItem(p_row, column, new QTableWidgetItem(p_cells.at(column)));
        }
    }
    QString cell(int p_row, int p_column) const
    {
        const QTableWidgetItem *item = grid()->item(p_row, p_column);
        return item ? item->text() : QString();
    }
    void ok() const { QTest::mouseClick(usable<QPushButton>(&m_dialog, "btnOK"), Qt::LeftButton); }

    /** What reading a file of p_rows rows tells first: the rows, then how its first line was
     *  taken (when it had a line). */
    static QString told(int p_rows, bool p_titleLine)
    {
        return QStringLiteral("Imported %1 rows.\n\n").arg(p_rows)
            + (p_titleLine ? QStringLiteral("The first line of this file was taken as the column titles, not as a row: "
                                            "they set what each column holds.")
                           : QStringLiteral("The first line of this file was taken as a row, not as column titles: "
                                            "the columns hold what is chosen at their top."));
    }
    /** What it tells of the columns p_columns, which it leaves out for a title that names no
     *  column (p_titleLine) or for the None chosen at their top. */
    static QString leftOut(const QString &p_columns, bool p_titleLine)
    {
        return (p_titleLine ? QStringLiteral("Left out, as their title names no column of the grid or is missing: %1.")
                            : QStringLiteral("Left out, as \"None\" is chosen at their top: %1."))
                   .arg(p_columns)
            + QStringLiteral(" To import one of them, choose what it holds at the top of its column before you "
                             "press OK.");
    }

    /** A member list of p_width columns, semicolons between, as a spreadsheet exports it:
     *  the columns a club keeps (street, zip, town, dates, fee...) and last, from four
     *  columns on, Name, First Name, Phone and Email (the last p_width of them when
     *  narrower). Its title line first when p_titled, then Abel Ann (555 0101,
     *  ann@example.org) and Baker Bob (555 0102, bob@example.org). */
    static QByteArray memberList(int p_width, bool p_titled)
    {
        const QStringList kept{"Street", "Zip", "Town", "Country", "Born", "Joined", "Fee", "Paid", "Team",
                               "Club", "Notes", "Bank", "Size", "Shirt", "Diet", "Parent", "School", "Class",
                               "Licence", "Doctor", "Insurance", "Photo", "Consent", "Newsletter", "Remarks",
                               "Mobile"};
        const QStringList values{"1 Oak Street", "75001", "Paris", "France", "1990-05-01", "2019-09-01", "25.00",
                                 "yes", "Blue", "North", "none", "Crédit", "M", "L", "none", "Paul", "Lycée",
                                 "B2", "L-1234", "Dr Roy", "MAIF", "yes", "yes", "no", "-", "06 12 34 56 78"};
        const QList<QStringList> useful{{"Name", "First Name", "Phone", "Email"},
                                        {"Abel", "Ann", "555 0101", "ann@example.org"},
                                        {"Baker", "Bob", "555 0102", "bob@example.org"}};
        const int others = std::max(0, p_width - 4);
        QByteArray bytes;
        for (qsizetype line = p_titled ? 0 : 1; line < useful.size(); ++line) {
            const QStringList &first = line == 0 ? kept : values;
            bytes += (first.mid(0, others) + useful.at(line).mid(4 - std::min(p_width, 4))).join(u';').toUtf8() + '\n';
        }
        return bytes;
    }

private:
    frmBatchImport &m_dialog;
};

} // namespace KelvorTest
