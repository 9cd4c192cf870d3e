#pragma once
#include "foundation/kelvordialog.h"

#include "exchange/importcheck.h"
#include "exchange/importcreator.h"

#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class frmSearchInImportDialog;
class ImportGrid;

namespace KELVOR {
struct ChangeSettlement;
}

/** Creates many customers, vendors or donators at once: one object per row of a grid of
 *  ten columns or more that the user types into or fills from a CSV file, each column's
 *  content chosen in the selector at its top (row 0), its number above it. OK checks the columns and every data row
 *  and, only when all pass and the person may manage the type, creates the objects; any
 *  refusal leaves the dialog open with its grid. Typing into the last row always leaves an
 *  empty row below it. A CSV file's records replace what the grid holds, after a question
 *  when the user typed into it, and the grid takes as many columns as the file has. A first
 *  line that reads as column titles sets every selector (None where it names no column)
 *  instead of filling a row; after the count of rows read the user is told whether the
 *  first line was taken as titles or as a row, and which columns of the file the import
 *  leaves out. A file that is not text, or too large for the grid, is refused before
 *  anything is written; one that is not UTF-8 is read as Windows-1252 and the user is told
 *  so beside the count of rows read; a large one fills the grid under a progress dialog
 *  whose Cancel leaves the grid as it was. */
class frmBatchImport : public KELVORDialog
{
    Q_OBJECT

public:
    frmBatchImport(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** Whether a cell of the row holds text (a blank counts). */
    bool rowHasData(int p_row) const;
    /** Writes every field of one CSV line into the first row from row 1 whose first three
     *  cells are empty (a row appended when none is), widening the grid to the line's fields;
     *  false, nothing written, when the line has no field or more than the grid may take
     *  (`CSVGridFill::MaxColumns`). */
    bool importCSVLine(const QString &p_line);

public Q_SLOTS:
    void accept() override;
    void importFromCSV();
    void checkIfNewRowsNeeded();
    void findValue();

private:
    void createUI();
    /** Gives the grid p_columns columns, each with its selector (a new one on None but for
     *  the first three), headed by its number and the file's title. */
    void setGridColumns(int p_columns);
    QString cellText(int p_row, int p_column) const;
    bool gridHasData() const;
    QList<ImportColumn> columnTypes() const;
    void inform(const QString &p_text);
    /** The names the user knows the rows by, in the messages of a refusal: each row's
     *  number with its code, name and first name. */
    static QStringList rowNames(const QList<ImportRow> &p_rows);
    /** Empties the row: its object is stored. */
    void clearRow(int p_row);
    /** What the dialog does once the server told what became of its row in doubt (a
     *  campaign server stores the rows one by one); what it tells. */
    QString importSettled(const KELVOR::ChangeSettlement &p_settled, const QString &p_sentence);
    /** The stored id of the category asked for rows without a category code; 0 when the
     *  type needs none or the lookup was cancelled (then *p_cancelled is set). */
    quint32 askCategory(KELVOR::ObjectType p_type, bool *p_cancelled);

    KELVOR::Campaign *m_campaign;
    QLabel *m_instructions = nullptr;
    QComboBox *m_objectType = nullptr;
    ImportGrid *m_grid = nullptr;
    QList<QComboBox *> m_columnTypes;
    QPushButton *m_importCSV = nullptr;
    QPushButton *m_findValue = nullptr;
    frmSearchInImportDialog *m_findWindow = nullptr;
    /** Cells changed by the user (typing, replacing) since the grid was last read from a file. */
    bool m_typedIntoGrid = false;
    /** A file is being written into the grid. */
    bool m_filling = false;
    /** The titles of the columns in the file read last, where it had a title line. */
    QStringList m_fileTitles;
    /** The grid row whose object the campaign server may hold (its answer was lost): it
     *  leaves the grid once the server tells that it is stored. */
    int m_rowInDoubt = 0;
};
