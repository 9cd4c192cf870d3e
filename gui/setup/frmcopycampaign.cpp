/*
 * Collects a name and a save path, then has the open campaign write a copy of itself there without
 * its operations. The path field is read-only, so the path comes from the file chooser, and OK
 * leads to accept, which finishes its checks, the last of them against the open campaign's own
 * files, before it writes. A failed check or a failed write is reported through inform and returns
 * with the dialog still open, so the entry can be corrected and OK pressed again.
 */
#include "setup/frmcopycampaign.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "setup/campaignfilepath.h"

#include "campaign/campaign.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

/** The path as the file system resolves it, links followed where the file exists. */
QString resolved(const QString &p_path)
{
    const QFileInfo info(p_path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath gives an empty string for a file that does not exist, as a new campaign's
    // file may not yet, so the cleaned absolute path is used then: /data/x/../new becomes
    // /data/new.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

frmCopyCampaign::frmCopyCampaign(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_campaign(p_campaign)
{
    createUI();
}

void frmCopyCampaign::createUI()
{
    setObjectName(QStringLiteral("frmCopyCampaign"));
    setHeaderText(tr("Start New Campaign With Current"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("new.png")));

    FormBuilder form(centralWidget());
    auto *label = form.add(new QLabel(tr("This dialog allows you to copy the current campaign's data to a new "
                                         "campaign, but without its operations (orders, deliveries, adjustments, "
                                         "etc.). Please enter the new campaign's name and select a path where to "
                                         "save it to continue.")),
                           "m_explanation");
    label->setWordWrap(true);
    form.spacing(20);
    m_name = form.field<QLineEdit>(tr("New Campaign Name :"), "m_name");
    auto *pathRow = new QWidget;
    auto *strip = new QHBoxLayout(pathRow);
    strip->setContentsMargins(0, 0, 0, 0);
    m_path = new QLineEdit;
    m_path->setObjectName(QStringLiteral("m_path"));
    m_path->setReadOnly(true);
    m_browse = new QPushButton(tr("&Browse"));
    m_browse->setObjectName(QStringLiteral("m_browse"));
    m_browse->setMaximumWidth(75);
    strip->addWidget(m_path);
    strip->addWidget(m_browse);
    form.row(tr("Save Path :"), pathRow, "m_pathRow");
    form.spacing(20);

    connect(m_browse, &QPushButton::clicked, this, &frmCopyCampaign::browsePath);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmCopyCampaign::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmCopyCampaign::reject);
}

void frmCopyCampaign::inform(QMessageBox::Icon p_icon, const QString &p_text)
{
    Prompt::ask(this, p_icon, windowTitle(), p_text, QMessageBox::Ok);
}

void frmCopyCampaign::browsePath()
{
    const QString path = CampaignFilePath::choose(
        this, tr("Select the place where you want to save the new campaign."), QDir::homePath(), tr("Save Campaign As"));
    // An empty result leaves the path picked earlier in place.
    if (!path.isEmpty())
        m_path->setText(path);
}

bool frmCopyCampaign::isOpenCampaignFile(const QString &p_path) const
{
    const QString own = m_campaign->getPathCampaign();
    // Without a path there is no file to protect, and the backup name built below would be a bare
    // ".backup".
    if (own.isEmpty())
        return false;
    const QString target = resolved(p_path);
    // Both sides go through resolved, so a link to an existing file or a detour through ".." still
    // matches. With the campaign at /data/shop, both /data/shop and /data/shop.backup are turned
    // down.
    return target == resolved(own) || target == resolved(own + QStringLiteral(".backup"));
}

void frmCopyCampaign::accept()
{
    if (m_name->text().isEmpty()) {
        inform(QMessageBox::Information, tr("Please enter a name for the new campaign."));
        m_name->setFocus();
        return;
    }
    if (m_path->text().isEmpty()) {
        inform(QMessageBox::Information, tr("Please choose a place where the new campaign will be saved."));
        // The focus goes to the button because the path field cannot be typed in.
        m_browse->setFocus();
        return;
    }
    if (isOpenCampaignFile(m_path->text())) {
        inform(QMessageBox::Information,
               tr("The new campaign cannot be saved over the open campaign's own file or its backup. Please "
                  "choose another place."));
        m_browse->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const KELVOR::FileErrorCode result = m_campaign->copyCampaignWithoutOperations(m_name->text(), m_path->text());
    // Override cursors stack, so this undoes the one set above. It comes before either message,
    // which would otherwise show under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (result != KELVOR::FileErrorCode::NoError) {
        inform(QMessageBox::Warning,
               tr("An error occured while saving the new campaign : %1").arg(KELVOR::getLiteralFileErrorCode(result)));
        return;
    }
    inform(QMessageBox::Information, tr("The new campaign has been succesfully created."));
    // The base class is named because a plain accept() would run this method again and write the
    // copy a second time.
    KELVORDialog::accept();
}
