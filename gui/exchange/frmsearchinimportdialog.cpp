/*
 * Finds table cells whose text equals the Find field and overwrites them with the Replace field.
 * The single-step buttons and shortcuts all lead through findForward or findBackward into search,
 * which treats the grid as one line of cells counted row by row. The table's current cell is the
 * search position: search starts from it and moves it, and the dialog keeps no position of its
 * own, so a click in the grid changes where the next search begins. The single replacements write
 * to the cell the search has just made current, while replaceAll walks the grid by itself.
 */
#include "exchange/frmsearchinimportdialog.h"

#include "foundation/installpaths.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

frmSearchInImportDialog::frmSearchInImportDialog(QTableWidget *p_table, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_table(p_table)
{
    setObjectName(QStringLiteral("frmSearchInImportDialog"));
    createUI();
}

void frmSearchInImportDialog::createUI()
{
    setHeaderText(tr("Find Value"));
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("find48.png")).pixmap(48, 48));
    setWindowTitle(headerText());
    hideHeader();
    setFixedSize(320, 140);

    m_replaceAll = new QPushButton(tr("Replace &All"), this);
    m_replaceAll->setObjectName(QStringLiteral("m_replaceAll"));
    insertButton(m_replaceAll, 0);

    // Each row: the field, then "<" and ">" beside it.
    auto *form = new QFormLayout(centralWidget());
    // The field and button pointers are taken by reference, so one call creates the widgets and
    // fills the members; the connections below need both calls made first.
    const auto row = [&](const QString &p_label, QLineEdit *&p_field, const char *p_name, QPushButton *&p_back,
                         QPushButton *&p_forward, const char *p_backName, const char *p_forwardName) {
        p_field = new QLineEdit(centralWidget());
        p_field->setObjectName(QString::fromLatin1(p_name));
        p_back = new QPushButton(QStringLiteral("<"), centralWidget());
        p_back->setObjectName(QString::fromLatin1(p_backName));
        p_forward = new QPushButton(QStringLiteral(">"), centralWidget());
        p_forward->setObjectName(QString::fromLatin1(p_forwardName));
        for (QPushButton *button : {p_back, p_forward})
            button->setMaximumWidth(30);
        auto *line = new QHBoxLayout;
        line->addWidget(p_field, 1);
        line->addWidget(p_back);
        line->addWidget(p_forward);
        auto *label = new QLabel(p_label, centralWidget());
        // The field sits in a nested layout, so the form layout does not tie the label to it. The
        // buddy lets the label's mnemonic move the focus to the field.
        label->setBuddy(p_field);
        form->addRow(label, line);
    };
    row(tr("&Find :"), m_find, "m_find", m_findPrevious, m_findNext, "m_findPrevious", "m_findNext");
    row(tr("&Replace :"), m_replace, "m_replace", m_replacePrevious, m_replaceNext, "m_replacePrevious",
        "m_replaceNext");
    // As the default button it answers Enter pressed in a text field.
    m_findNext->setDefault(true);

    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
    connect(m_findPrevious, &QPushButton::clicked, this, &frmSearchInImportDialog::findPrevious);
    connect(m_findNext, &QPushButton::clicked, this, &frmSearchInImportDialog::findNext);
    connect(m_replacePrevious, &QPushButton::clicked, this, &frmSearchInImportDialog::replacePrevious);
    connect(m_replaceNext, &QPushButton::clicked, this, &frmSearchInImportDialog::replaceNext);
    connect(m_replaceAll, &QPushButton::clicked, this, &frmSearchInImportDialog::replaceAll);
    // The action must be added to the dialog, not just owned by it, for its shortcuts to work.
    // setShortcuts takes all the key bindings the platform has for the standard key.
    const auto key = [this](QKeySequence::StandardKey p_key, void (frmSearchInImportDialog::*p_slot)()) {
        auto *action = new QAction(this);
        action->setShortcuts(p_key);
        connect(action, &QAction::triggered, this, p_slot);
        addAction(action);
    };
    key(QKeySequence::FindPrevious, &frmSearchInImportDialog::findPrevious);
    key(QKeySequence::FindNext, &frmSearchInImportDialog::findNext);
    // The platform's refresh key, F5 on Windows, serves as the shortcut for replacing.
    key(QKeySequence::Refresh, &frmSearchInImportDialog::replaceNext);
}

void frmSearchInImportDialog::setFindText(const QString &p_text)
{
    m_find->setText(p_text);
    m_find->setFocus();
    m_find->selectAll();
}

// A cell that was never filled has no item and does not match, even when the Find field is empty;
// an item with empty text does match then.
bool frmSearchInImportDialog::matches(int p_row, int p_column) const
{
    const QTableWidgetItem *item = m_table->item(p_row, p_column);
    return item && item->text() == m_find->text();
}

// Cells are numbered row * columns + column. With 3 columns, row 2, column 1 is cell 7, and 7 / 3
// and 7 % 3 give the row and column back. p_step is 1 or -1.
bool frmSearchInImportDialog::search(int p_row, int p_column, int p_step)
{
    const int columns = m_table->columnCount();
    const int cells = m_table->rowCount() * columns;
    // A grid without rows or columns ends here, before anything is divided by the column count.
    if (cells == 0)
        return false;
    int cell = p_row * columns + p_column;
    // From the last cell forward, or the first one backward, this step lands exactly on end, so
    // the first pass is empty and the second starts at the other side.
    if (matches(p_row, p_column))
        cell += p_step;
    // From the start to the end of the grid, then once round the whole grid.
    const int end = p_step > 0 ? cells : -1;
    const int restart = p_step > 0 ? 0 : cells - 1;
    // The second pass covers the starting cell again, so a sole match that is already current is
    // found once more. With 6 cells and the only match at cell 4, a forward search looks at 5,
    // then at 0 to 4, and returns true.
    for (int pass = 0; pass < 2; ++pass) {
        for (; cell != end; cell += p_step) {
            if (cell < 0 || cell >= cells)
                break;
            if (matches(cell / columns, cell % columns)) {
                m_table->clearSelection();
                m_table->setCurrentCell(cell / columns, cell % columns);
                // The item exists, because matches() is false for a cell without one.
                m_table->item(cell / columns, cell % columns)->setSelected(true);
                return true;
            }
        }
        cell = restart;
    }
    return false;
}

bool frmSearchInImportDialog::findForward()
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? search(current.row(), current.column(), 1) : search(0, 0, 1);
}

bool frmSearchInImportDialog::findBackward()
{
    // Without a current cell the backward search starts at the last cell.
    const QModelIndex current = m_table->currentIndex();
    // In an empty table these positions are not valid cells, but search returns false before it
    // uses them.
    return current.isValid() ? search(current.row(), current.column(), -1)
                             : search(m_table->rowCount() - 1, m_table->columnCount() - 1, -1);
}

void frmSearchInImportDialog::findNext()
{
    findForward();
}

void frmSearchInImportDialog::findPrevious()
{
    findBackward();
}

// A search that found something has made its cell current, so the current item is the match. After
// a failed search the current item is some other cell, and p_found keeps it untouched.
void frmSearchInImportDialog::replaceCurrent(bool p_found)
{
    if (QTableWidgetItem *item = m_table->currentItem(); p_found && item)
        item->setText(m_replace->text());
}

// The search steps over a matching current cell, so the text written is that of the next match;
// the current one is reached only once the search has wrapped round to it.
void frmSearchInImportDialog::replaceNext()
{
    replaceCurrent(findForward());
}

void frmSearchInImportDialog::replacePrevious()
{
    replaceCurrent(findBackward());
}

// Each cell is tested once, so a replacement equal to the searched text cannot make this loop
// endlessly. The current cell and the selection are not moved.
void frmSearchInImportDialog::replaceAll()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (int column = 0; column < m_table->columnCount(); ++column) {
            if (matches(row, column))
                m_table->item(row, column)->setText(m_replace->text());
        }
    }
}
