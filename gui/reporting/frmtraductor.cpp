/*
 * Shows the report strings as a one-column grid and stores the edits when the dialog is accepted.
 * The list of originals is taken once, at construction, and fixes the rows: entry i of the list,
 * row header i and cell i belong together, and filling, storing and searching all rely on that
 * index. Edits live only in the cells until accept() walks the rows.
 */
#include "reporting/frmtraductor.h"

#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "reports/reporttrad.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>

// m_strings has to be declared before m_originals, which is read from it. Without a string table
// the list stays empty, so the grid gets no rows and fillGrid() never reaches the null pointer.
frmTraductor::frmTraductor(QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent)
    , m_strings(KELVOR::ReportTrad::getInstance())
    , m_originals(m_strings ? m_strings->getListOriginal() : QStringList())
{
    setMinimumSize(500, 600);
    setHeaderText(tr("Report Strings Traductor"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("location.png")));

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("m_grid"));
    m_grid->setColumnCount(1);
    m_grid->horizontalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    setCentralWidget(m_grid);
    fillGrid();

    auto *find = new QAction(this);
    find->setObjectName(QStringLiteral("m_find"));
    find->setShortcut(QKeySequence::Find);
    addAction(find);
    connect(find, &QAction::triggered, this, &frmTraductor::findString);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmTraductor::reject);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmTraductor::accept);
}

void frmTraductor::fillGrid()
{
    m_grid->setRowCount(int(m_originals.size()));
    m_grid->setVerticalHeaderLabels(m_originals);
    for (int i = 0; i < m_originals.size(); ++i)
        m_grid->setItem(i, 0, new QTableWidgetItem(m_strings->translate(m_originals.at(i))));
    m_grid->resizeColumnToContents(0);
}

void frmTraductor::accept()
{
    // With no string table there is nothing to store, so OK just closes the dialog.
    if (!m_strings) {
        KELVORDialog::accept();
        return;
    }
    for (int i = 0; i < m_originals.size(); ++i) {
        const QTableWidgetItem *cell = m_grid->item(i, 0);
        // A row without a cell item is stored as an empty translation.
        m_strings->modifyTraduction(m_originals.at(i), cell ? cell->text() : QString());
    }
    if (!m_strings->sync()) {
        Prompt::ask(this, QMessageBox::Warning, windowTitle(),
                    tr("Error : unable to write the translations to the file.\n%1").arg(m_strings->getPath()),
                    QMessageBox::Ok);
        return;
    }
    KELVORDialog::accept();
}

// Two passes, so a hit in any original wins over a hit in a translation: text found in the
// translation of row 0 and the original of row 5 selects row 5. Each search starts at the top, so
// asking for the same text again selects the same row.
void frmTraductor::findString()
{
    const std::optional<QString> text =
        Prompt::current().text(this, tr("Find String"), tr("Enter the string to find :"));
    if (!text || text->isEmpty())
        return;
    const auto select = [this](int p_row) { m_grid->setCurrentCell(p_row, 0); };
    for (int i = 0; i < m_originals.size(); ++i) {
        if (m_originals.at(i).contains(*text, Qt::CaseInsensitive))
            return select(i);
    }
    // The cells are searched, not the string table, so translations typed but not yet stored are
    // found too.
    for (int i = 0; i < m_grid->rowCount(); ++i) {
        const QTableWidgetItem *cell = m_grid->item(i, 0);
        if (cell && cell->text().contains(*text, Qt::CaseInsensitive))
            return select(i);
    }
}
