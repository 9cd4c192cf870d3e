/*
 * Asks for an object type, a separator and a path, and has the campaign write the CSV file. The
 * path reaches accept either from browsePath or typed by hand; m_checkedPath remembers the last
 * one that passed the checks, so a path is checked and its overwrite question asked once. Only a
 * successful save closes the dialog.
 */
#include "exchange/frmexportobjects.h"

#include "exchange/browserow.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/saveformats.h"

#include "campaign/campaign.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using KELVOR::ObjectType;

namespace {

// Indexed by the current row of m_objectType, so the order must match the items added in createUI:
// "Vendors" is row 1 and kTypes[1] is Vendor.
const ObjectType kTypes[] = {ObjectType::Customer, ObjectType::Vendor, ObjectType::Donator};

// Built anew on each call, so the format's name is translated into the language in use at that
// moment.
SaveFormats csvFile()
{
    return SaveFormats({{frmExportObjects::tr("CSV File"), QStringLiteral(".csv")}});
}

// The %1 is left unfilled here; the same text goes to the file dialog and to the check of a typed
// path, so both ask alike.
QString overwriteQuestion()
{
    return frmExportObjects::tr("A file named %1 already exists. Are you sure you want to continue ?");
}

} // namespace

frmExportObjects::frmExportObjects(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmExportObjects"));
    createUI();
}

void frmExportObjects::createUI()
{
    setHeaderText(tr("Export Objects to CSV"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("model-export.png")).pixmap(48, 48));

    FormBuilder form(centralWidget());
    m_objectType = form.field<QComboBox>(tr("Object Type :"), "m_objectType");
    m_objectType->addItem(InstallPaths::icon(QStringLiteral("clients.png")), tr("Customers"));
    m_objectType->addItem(InstallPaths::icon(QStringLiteral("manage_vendor.png")), tr("Vendors"));
    m_objectType->addItem(InstallPaths::icon(QStringLiteral("donator.png")), tr("Donators"));
    m_separator = form.field<QComboBox>(tr("Value separator :"), "m_separator");
    m_separator->addItems({tr("Comma"), tr("Semicolon")});
    const BrowseRow *pathRow = form.field<BrowseRow>(tr("Save Path :"), "m_pathRow");
    m_path = pathRow->path();
    // Lets the user type a path, which is why accept cannot rely on browsePath having checked it.
    m_path->setReadOnly(false);
    m_browse = pathRow->browse();
    form.spacing(10);

    connect(m_browse, &QPushButton::clicked, this, &frmExportObjects::browsePath);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmExportObjects::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &QDialog::reject);
}

void frmExportObjects::browsePath()
{
    const auto chosen = csvFile().ask(this, tr("Select the place where the objects will be saved."), QDir::homePath(),
                                      overwriteQuestion(), windowTitle());
    if (!chosen)
        return;
    m_path->setText(chosen->file);
    // Marks the path as checked, so accept does not ask about overwriting a second time. A
    // cancelled dialog leaves both the field and this mark untouched.
    m_checkedPath = chosen->file;
}

void frmExportObjects::accept()
{
    const QString typed = m_path->text().trimmed();
    // A folder is no place for the file: the file dialog would not have given one.
    if (typed.isEmpty() || typed.endsWith(QLatin1Char('/')) || QFileInfo(QDir::home(), typed).isDir()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(),
                    tr("Please choose a place where the file will be saved."), QMessageBox::Ok);
        m_browse->setFocus();
        return;
    }
    // m_checkedPath starts empty and typed is not empty here, so a first typed path always goes
    // through the check.
    if (typed != m_checkedPath) {
        const std::optional<QString> checked =
            csvFile().typed(this, typed, 0, QDir::homePath(), overwriteQuestion(), windowTitle());
        if (!checked) {
            m_path->setFocus();
            return;
        }
        // The checked form replaces the typed one in the field, so after a failed save another OK
        // finds them equal and goes straight to writing.
        m_path->setText(*checked);
        m_checkedPath = *checked;
    }
    const int type = m_objectType->currentIndex();
    // An index of -1, meaning no row selected, must not reach kTypes.
    if (type < 0 || !m_campaign)
        return;
    const auto separator = m_separator->currentIndex() == 0 ? KELVOR::CSVValueSeparator::CommaSeparator
                                                             : KELVOR::CSVValueSeparator::SemicolonSeparator;
    QString error;
    // On failure the dialog stays open with its entries, so the user can pick another place and
    // try again.
    if (!m_campaign->saveObjectsAsCSV(kTypes[type], m_path->text(), error, separator)) {
        Prompt::ask(this, QMessageBox::Warning, windowTitle(),
                    tr("An error has occured while saving the objects :\n%1").arg(error), QMessageBox::Ok);
        return;
    }
    Prompt::ask(this, QMessageBox::Information, windowTitle(),
                tr("The objects have been succesfully saved as\n%1.").arg(m_path->text()), QMessageBox::Ok);
    QDialog::done(QDialog::Accepted);
}
