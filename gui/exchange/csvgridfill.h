#pragma once
#include <QStringList>

#include <memory>
#include <vector>

class QProgressDialog;
class QTableWidget;
class QTableWidgetItem;

/** Writes CSV lines into the import grid and can take all of it back.
 *
 *  A line's fields go into the first row, from the row the previous line took (row 1 at
 *  first), whose first three cells are empty; a row is appended when none is. A field is
 *  written in each of the grid's columns, replacing the cell's item; the grid's columns are
 *  its owner's to set. A file's records replace instead what the grid holds (`replaceAll`).
 *  `undo()` gives every replaced cell its item back and removes the rows appended since the
 *  fill began, so that a cancelled import leaves the grid as it was; otherwise the replaced
 *  items are deleted with the fill. The grid must outlive the fill. */
class CSVGridFill
{
public:
    /** The most rows the grid is given: beyond it the items of a huge file would take
     *  more memory and time than an import should. */
    static constexpr int MaxRows = 100000;
    /** The grid's columns at first, and the fewest it has: a file may widen it. */
    static constexpr int MinColumns = 10;
    /** The most columns the grid takes from a file: a spreadsheet's widest export of people
     *  stays below it, and each column carries a selector of its own. */
    static constexpr int MaxColumns = 256;
    /** The most filled cells the grid is given from a file: each is an item of its own,
     *  and a file of many rows and many columns would take more memory than an import
     *  should. */
    static constexpr qint64 MaxCells = qint64(MaxRows) * 20;

    explicit CSVGridFill(QTableWidget *p_grid);
    ~CSVGridFill();
    CSVGridFill(const CSVGridFill &) = delete;
    CSVGridFill &operator=(const CSVGridFill &) = delete;

    /** Writes the fields of one line; false, nothing written, when it has none. */
    bool place(const QStringList &p_fields);
    /** Empties the data rows, then writes the filled fields of record i into row i + 1 (as
     *  many as the grid has columns; an empty field leaves its cell without an item),
     *  appending the rows it needs. With a progress, moves it along and looks at its Cancel
     *  button between blocks of records: a cancel undoes everything and gives false. */
    bool replaceAll(const QList<QStringList> &p_records, QProgressDialog *p_progress);
    void undo();

private:
    struct Replaced
    {
        int row;
        int column;
        std::unique_ptr<QTableWidgetItem> item; // null: the cell had none
    };

    bool isFree(int p_row) const;

    QTableWidget *m_grid;
    const int m_rowsBefore;
    int m_from = 1;
    std::vector<Replaced> m_replaced;
};
