/*
 * Lets the user fill a grid by hand or from a CSV file and creates one campaign object from each
 * filled row. Row 0 of the grid holds a selector per column that says what the column means; data
 * starts at row 1, and row numbers are passed around as grid rows, with 0 for none. Reading a file
 * replaces the grid's content, columns and titles together. OK checks columns, rows and
 * permission, asks for a category where needed, then creates the objects. After a partial import
 * the stored rows are cleared, so that a further OK sends just the rest.
 */
#include "exchange/frmbatchimport.h"

#include "exchange/csvfileread.h"
#include "exchange/csvgridfill.h"
#include "exchange/csvlinereader.h"
#include "exchange/frmsearchinimportdialog.h"
#include "exchange/importcreator.h"
#include "exchange/importgrid.h"

#include "foundation/batchoutcome.h"
#include "foundation/changeindoubt.h"
#include "foundation/formbuilder.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/changesettlement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableWidget>

#include <algorithm>

using KELVOR::ObjectType;

namespace {

constexpr int GridRows = 500;
// Smaller files fill the grid in a blink: no progress to show.
constexpr qint64 ProgressFromBytes = 128 * 1024;

/** The entries of the object-type selector: the type, its icon and the right to manage it. */
struct ImportType
{
    ObjectType type;
    const char *icon;
    KELVOR::PermissionType permission;
};

// The order is that of the names createUI puts in the selector: accept uses the selector's index
// directly as an index into this table, so a new type needs its entry and its name at the same
// place.
const ImportType kTypes[] = {
    {ObjectType::Customer, "clients.png", KELVOR::PermissionType::ManageCustomers},
    {ObjectType::Vendor, "manage_vendor.png", KELVOR::PermissionType::ManageVendors},
    {ObjectType::Donator, "donator.png", KELVOR::PermissionType::ManageDonators},
};

} // namespace

frmBatchImport::frmBatchImport(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmBatchImport"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    createUI();
    setMinimumSize(800, 600);
    QApplication::restoreOverrideCursor();
}

void frmBatchImport::createUI()
{
    setHeaderText(tr("Import Objects"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("model-import.png")).pixmap(48, 48));

    FormBuilder form(centralWidget());
    m_instructions = form.add(
        new QLabel(tr("Enter the informations about the objects to create in the table below. You can change the "
                      "column content type by selecting it in the list located at the top of the column. You can "
                      "also import objects from a CSV file by clicking on the <i>Import From CSV</i> button.")),
        "m_instructions");
    m_instructions->setWordWrap(true);
    m_objectType = form.field<QComboBox>(tr("Object Type :"), "m_objectType");
    const QStringList typeNames{tr("Customers"), tr("Vendors"), tr("Donators")};
    for (int i = 0; i < typeNames.size(); ++i)
        m_objectType->addItem(InstallPaths::icon(QString::fromLatin1(kTypes[i].icon)), typeNames.at(i));

    m_grid = form.add(new ImportGrid(GridRows), "m_grid", 1);
    // The columns' numbers (and a file's titles) stand above them: messages name columns so.
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->verticalHeader()->hide();
    setGridColumns(CSVGridFill::MinColumns);

    m_importCSV = new QPushButton(InstallPaths::icon(QStringLiteral("csv-import.png")), tr("Import From CS&V"), this);
    m_importCSV->setObjectName(QStringLiteral("m_importCSV"));
    m_findValue = new QPushButton(InstallPaths::icon(QStringLiteral("find48.png")), tr("&Find Value"), this);
    m_findValue->setObjectName(QStringLiteral("m_findValue"));
    insertButton(m_importCSV, 0);
    insertButton(m_findValue, 1);
    // The action sits in no menu: adding it to the dialog is what makes the platform's Find
    // shortcut work here.
    auto *find = new QAction(this);
    find->setShortcuts(QKeySequence::Find);
    addAction(find);

    connect(this, &KELVORDialog::btnCancelClicked, this, &QDialog::reject);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmBatchImport::accept);
    connect(m_importCSV, &QPushButton::clicked, this, &frmBatchImport::importFromCSV);
    connect(m_findValue, &QPushButton::clicked, this, &frmBatchImport::findValue);
    connect(find, &QAction::triggered, this, &frmBatchImport::findValue);
    connect(m_grid, &QTableWidget::cellChanged, this, &frmBatchImport::checkIfNewRowsNeeded);
}

// Brings selectors, grid columns and header labels to the same count. Columns that stay keep their
// selector and its choice, so calling it with an unchanged count just renews the labels from
// m_fileTitles.
void frmBatchImport::setGridColumns(int p_columns)
{
    while (m_columnTypes.size() > p_columns) {
        // Gone from the names at once: the grid deletes it later.
        m_columnTypes.takeLast()->setObjectName(QString());
        // takeLast has already shortened the list, so its size is now the index of the column
        // removed: of 12 selectors the one at index 11 goes, and the size is 11.
        m_grid->removeCellWidget(0, int(m_columnTypes.size()));
    }
    m_grid->setColumnCount(p_columns);
    const QStringList titles = ImportCheck::columnTitles();
    const QList<ImportColumn> defaults{ImportColumn::Code, ImportColumn::Name, ImportColumn::FirstName};
    // Starts after the selectors that exist. A selector's index is the number of its ImportColumn,
    // so the titles have to come in the order of that enum. The first three columns start as code,
    // name and first name, the others as None.
    for (int column = int(m_columnTypes.size()); column < p_columns; ++column) {
        auto *selector = new QComboBox;
        selector->setObjectName(QStringLiteral("m_columnType%1").arg(column));
        selector->addItems(titles);
        selector->setCurrentIndex(int(defaults.value(column, ImportColumn::None)));
        m_grid->setCellWidget(0, column, selector);
        m_columnTypes.append(selector);
    }
    QStringList labels;
    for (int column = 0; column < p_columns; ++column) {
        // A column beyond the file's titles gives an empty text here and shows its number alone:
        // "3", against "3: Email" for a titled one.
        const QString title = m_fileTitles.value(column);
        labels << (title.isEmpty() ? QString::number(column + 1) : tr("%1: %2").arg(column + 1).arg(title));
    }
    m_grid->setHorizontalHeaderLabels(labels);
    m_grid->fitColumns();
}

QString frmBatchImport::cellText(int p_row, int p_column) const
{
    const QTableWidgetItem *item = m_grid->item(p_row, p_column);
    return item ? item->text() : QString();
}

// Nothing is trimmed: a cell holding a single space makes its row count as data.
bool frmBatchImport::rowHasData(int p_row) const
{
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        if (!cellText(p_row, column).isEmpty())
            return true;
    }
    return false;
}

// Runs on each cell change. Changes made while m_filling is set come from a file and are skipped:
// they must neither count as typing nor add rows one by one.
void frmBatchImport::checkIfNewRowsNeeded()
{
    if (m_filling)
        return;
    m_typedIntoGrid = true;
    // Keeps a free row below the one being edited: in a grid of 500 rows, a change while row 499
    // is current adds row 500.
    if (m_grid->currentRow() == m_grid->rowCount() - 1)
        m_grid->insertRow(m_grid->rowCount());
}

bool frmBatchImport::importCSVLine(const QString &p_line)
{
    const QStringList fields = CSVLineReader::fields(p_line);
    // Refused whole rather than cut: a field the grid cannot show would be lost unseen.
    if (fields.size() > CSVGridFill::MaxColumns)
        return false;
    const QScopedValueRollback filling(m_filling, true);
    // Only widens: a short line after a long one must not take away columns that already hold
    // values.
    if (fields.size() > m_grid->columnCount())
        setGridColumns(int(fields.size()));
    return CSVGridFill(m_grid).place(fields);
}

// The file is read in full before the grid is touched, so a failed or cancelled read, or a No to
// the question, leaves the grid as it was.
void frmBatchImport::importFromCSV()
{
    const QString title = tr("Import From CSV");
    const QString path = Prompt::current().openFileName(
        this, title, QDir::homePath(), tr("CSV") + QStringLiteral(" (*.csv);;") + tr("All files") + QStringLiteral(" (*.*)"));
    if (path.isEmpty())
        return;
    std::unique_ptr<QProgressDialog> progress;
    if (QFileInfo(path).size() >= ProgressFromBytes) {
        // The range 0 to 0 shows a busy bar without a percentage. The empty button text makes no
        // cancel button, since a named one is set below.
        progress = std::make_unique<QProgressDialog>(tr("Reading %1...").arg(QFileInfo(path).fileName()), QString(), 0, 0,
                                                     this);
        progress->setObjectName(QStringLiteral("progress"));
        auto *cancel = new QPushButton(tr("Cancel"), progress.get());
        cancel->setObjectName(QStringLiteral("cancel"));
        progress->setCancelButton(cancel);
        progress->setWindowTitle(title);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->show();
    }
    CSVFileRead file(this, title);
    if (file.read(path, progress.get()) != CSVFileRead::Outcome::Read)
        return;
    // The file takes the grid's place: what the grid holds (typed, or read from another
    // file) goes only when agreed.
    if (gridHasData()) {
        if (progress)
            progress->hide();
        // Tells typed work, which may exist nowhere else, from rows that can be read from their
        // file again.
        const QString held = m_typedIntoGrid
            ? tr("The grid holds entries you typed or changed.")
            : tr("The grid holds the rows read from a file before, not imported yet.");
        if (Prompt::ask(this, QMessageBox::Question, title,
                        tr("%1 Reading the file replaces everything the grid holds. Replace them?").arg(held),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
        if (progress)
            progress->show();
    }

    // No painting while columns and cells are swapped. The guard turns it on again on the
    // cancelled way out too.
    m_grid->setUpdatesEnabled(false);
    const auto showGrid = qScopeGuard([this] { m_grid->setUpdatesEnabled(true); });
    // The grid takes the file's columns, each with its selector.
    const int columnsBefore = m_grid->columnCount();
    const int columns = std::max(CSVGridFill::MinColumns, file.columns());
    {
        const QScopedValueRollback filling(m_filling, true);
        // The grid keeps the wider of both widths during the fill, so no old column or selector is
        // lost before the fill succeeds. With 14 columns and a file of 16 it grows to 16, and a
        // cancel brings it back to 14.
        setGridColumns(std::max(columns, columnsBefore));
        if (!CSVGridFill(m_grid).replaceAll(file.records(), progress.get())) {
            setGridColumns(columnsBefore);
            qCDebug(lcExchange) << "CSV import cancelled; records:" << file.records().size();
            return;
        }
    }
    // Set only once the fill is complete: a cancelled import keeps the earlier titles. The call
    // below then drops surplus columns and writes the new labels.
    m_fileTitles = file.titles();
    setGridColumns(columns);
    // A title line says what every column holds: one that it names no type for is left out.
    if (!file.header().isEmpty()) {
        // Columns past the header's last field get None too. A file without a title line skips
        // this, and its columns keep the choices their selectors had.
        for (int column = 0; column < columns; ++column)
            m_columnTypes.at(column)->setCurrentIndex(int(file.header().value(column, ImportColumn::None)));
    }
    m_typedIntoGrid = false;
    progress.reset();
    // Wider where the screen has room, to show the columns the file brought.
    if (const int lacking = m_grid->sizeHint().width() - m_grid->width(); isVisible() && lacking > 0)
        WindowGeometry::place(this, pos(), size() + QSize(lacking, 0));
    qCDebug(lcExchange) << "CSV records read into the import grid:" << file.records().size();
    QString told = tr("Imported %1 rows.").arg(file.records().size());
    // Asked after the selectors are set, so that the text goes by the column types now in force.
    if (const QString more = file.toldText(columnTypes()); !more.isEmpty())
        told += QStringLiteral("\n\n") + more;
    if (file.encoding() == CSVLineReader::Encoding::Windows1252)
        told += QStringLiteral("\n\n")
            + tr("This file is not written in UTF-8: it was read as Windows-1252 (Western European), as spreadsheets "
                 "on Windows save it. Check the accented letters in the grid before you press OK.");
    Prompt::ask(this, QMessageBox::Information, title, told, QMessageBox::Ok);
}

bool frmBatchImport::gridHasData() const
{
    // Row 0 holds the selectors and is no data.
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        if (rowHasData(row))
            return true;
    }
    return false;
}

void frmBatchImport::findValue()
{
    // Made once and kept: a later call shows the same window again, with the current cell's text
    // as the new search text.
    if (!m_findWindow)
        m_findWindow = new frmSearchInImportDialog(m_grid, this);
    m_findWindow->show();
    m_findWindow->raise();
    m_findWindow->activateWindow();
    if (const QTableWidgetItem *item = m_grid->currentItem())
        m_findWindow->setFindText(item->text());
}

QList<ImportColumn> frmBatchImport::columnTypes() const
{
    QList<ImportColumn> types;
    // A selector without a choice has index -1, which is no ImportColumn: it is taken as 0.
    for (const QComboBox *selector : m_columnTypes)
        types.append(ImportColumn(qMax(0, selector->currentIndex())));
    return types;
}

// Empties the cells but leaves the row in place, so the numbers of the rows below it still hold.
// takeItem hands the item over to the caller, hence the delete.
void frmBatchImport::clearRow(int p_row)
{
    for (int column = 0; column < m_grid->columnCount(); ++column)
        delete m_grid->takeItem(p_row, column);
}

// Called once it is settled whether the server holds the row in doubt, and returns the text to
// tell. Unless the row is known to be stored, it stays in the grid for another try. If stored, it
// is cleared, and the dialog closes when no other row is left.
QString frmBatchImport::importSettled(const KELVOR::ChangeSettlement &p_settled, const QString &p_sentence)
{
    const QString more = QStringLiteral("\n\n");
    if (!p_settled.known || !p_settled.stored)
        return p_sentence + more + ChangeInDoubt::entriesKeptText(p_settled);
    clearRow(m_rowInDoubt);
    m_rowInDoubt = 0;
    if (!gridHasData()) {
        // Not accept(), which this class overrides to start an import.
        QDialog::done(QDialog::Accepted);
        return p_sentence;
    }
    return p_sentence + more + tr("The rows left in the grid are not imported yet: OK imports them.");
}

void frmBatchImport::inform(const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Information, windowTitle(), p_text, QMessageBox::Ok);
}

quint32 frmBatchImport::askCategory(ObjectType p_type, bool *p_cancelled)
{
    // Donators have no category and never get here: accept leaves them out.
    const ObjectType categoryType = p_type == ObjectType::Vendor ? ObjectType::VendorCat : ObjectType::CustomerCat;
    const KELVOR::CampaignObject *category = lookupObject(categoryType, m_campaign, this, 0, 0, nullptr, false);
    *p_cancelled = !category;
    return category ? category->getId() : 0;
}

void frmBatchImport::accept()
{
    // Sent again while the server may hold the last row, it could be made twice.
    if (ChangeInDoubt::refusesStore(this))
        return;
    const int typeIndex = m_objectType->currentIndex();
    if (typeIndex < 0 || !m_campaign)
        return;
    const ImportType &type = kTypes[typeIndex];
    const ImportCheck check(*m_campaign, type.type, columnTypes(), m_fileTitles);
    if (const QString refusal = check.checkColumns(); !refusal.isEmpty()) {
        inform(refusal);
        return;
    }
    QList<ImportRow> rows;
    // The check reads the grid through the two functions and fills rows with what is to be
    // created. Any message stops the import before anything is sent.
    const QStringList messages = check.checkRows(
        m_grid->rowCount(), [this](int p_row) { return rowHasData(p_row); },
        [this](int p_row, int p_column) { return cellText(p_row, p_column); }, rows);
    for (const QString &message : messages)
        inform(message);
    if (!messages.isEmpty())
        return;
    if (!checkPermissions(this, m_campaign, KELVOR::TypeUser::User, type.permission))
        return;
    if (rows.isEmpty()) {
        inform(tr("Error : There is no data to import."));
        return;
    }
    quint32 category = 0;
    // One category for all rows is asked only when no column gives it row by row; otherwise 0 is
    // passed on.
    if (type.type != ObjectType::Donator && !check.hasColumn(ImportColumn::CategoryCode)) {
        bool cancelled = false;
        category = askCategory(type.type, &cancelled);
        if (cancelled)
            return;
    }

    // Declared outside the block because the StoreCheck inside is given its address and must not
    // outlive it.
    BatchOutcome outcome(rowNames(rows));
    {
        StoreCheck check(*m_campaign, this, windowTitle());
        check.tellAsBatch(&outcome);
        ChangeInDoubt::of(this, *m_campaign).onSettled([this](const KELVOR::ChangeSettlement &p_settled,
                                                              const QString &p_sentence) {
            return importSettled(p_settled, p_sentence);
        });
        const ImportCreator::Result result = ImportCreator(*m_campaign, type.type, category).create(rows);
        qCDebug(lcExchange) << "objects imported:" << result.created;
        // The result names grid rows, the outcome counts positions in the list: with filled rows
        // 1, 2 and 5, row 5 is position 2.
        const auto indexOf = [&rows](int p_row) {
            return std::find_if(rows.cbegin(), rows.cend(), [p_row](const ImportRow &p_made) { return p_made.row == p_row; })
                   - rows.cbegin();
        };
        for (int row : std::as_const(result.storedRows))
            outcome.stored(indexOf(row));
        if (result.refusedRow == 0 && result.storageError.isEmpty()) {
            QDialog::done(QDialog::Accepted);
            return;
        }
        if (result.refusedRow != 0)
            outcome.refused(indexOf(result.refusedRow));
        // Rows stored apart stay stored although a later one failed: with 1 and 2 stored and 3
        // refused, 1 and 2 are cleared and 3 is remembered for importSettled. Otherwise the batch
        // counts as undone and every row stays in the grid.
        if (result.apart) {
            // What the server stored leaves the grid: a next OK imports the rest, once.
            for (int row : std::as_const(result.storedRows))
                clearRow(row);
            m_rowInDoubt = result.refusedRow;
        } else {
            outcome.undone();
        }
        // Stands after the clearing above, which is needed in this case too; only the message
        // below is left out.
        if (check.refused())
            return;
        if (!result.storageError.isEmpty())
            Prompt::ask(this, QMessageBox::Warning, windowTitle(), outcome.text(result.storageError), QMessageBox::Ok);
        else
            inform(outcome.text(tr("the campaign refused to add it.")));
    }
}

// Keeps the order of p_rows, since the outcome finds a name by its position. Empty parts go before
// joining, to leave no double space: code "C12", no name and first name "Ann" in row 4 give "Row 4
// (C12 Ann)".
QStringList frmBatchImport::rowNames(const QList<ImportRow> &p_rows)
{
    QStringList names;
    for (const ImportRow &row : p_rows) {
        QStringList values{row.code, row.name, row.firstName};
        values.removeAll(QString());
        names << tr("Row %1 (%2)").arg(row.row).arg(values.join(QLatin1Char(' ')));
    }
    return names;
}
