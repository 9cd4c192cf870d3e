/*
 * Assembles the wizard's five pages and, on Finish, creates the campaign from what they hold. Most
 * answers are read through QWizard fields by name, so the names used in accept must match those
 * the pages register; the location and logo come from the organisation page itself. After a
 * successful creation the launch path is kept for answer and copied to the caller's string.
 */
#include "setup/frmnouvellecampagne.h"

#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/wrapfit.h"
#include "setup/campaigncreation.h"
#include "setup/infospage.h"
#include "setup/intropage.h"
#include "setup/newuser.h"
#include "setup/orgpage.h"
#include "setup/pagefin.h"
#include "setup/plainmessage.h"
#include "setup/wizardpageid.h"

#include <QApplication>

frmNouvelleCampagne::frmNouvelleCampagne(QString *p_launchPath, QWidget *p_parent)
    : QWizard(p_parent), m_launchPath(p_launchPath)
{
    setObjectName(QStringLiteral("frmNouvelleCampagne"));
    // Kept as a member because accept calls its getters; setPage makes the wizard its parent.
    m_orgPage = new OrgPage;
    setPage(int(WizardPageId::Intro), new IntroPage);
    setPage(int(WizardPageId::Infos), new InfosPage);
    setPage(int(WizardPageId::Org), m_orgPage);
    setPage(int(WizardPageId::NewUser), new NewUser);
    setPage(int(WizardPageId::Fin), new PageFin);
    setStartId(int(WizardPageId::Intro));
    setOption(QWizard::HaveHelpButton, false);
    // With independent pages, going Back does not reset a page, so entries survive moving to and
    // fro.
    setOption(QWizard::IndependentPages, true);
    setPixmap(QWizard::LogoPixmap, QPixmap(InstallPaths::iconsFolder() + QStringLiteral("new.png")));
    setWindowTitle(tr("New Campaign Wizard"));
    WrapFit::wizardHeader(this);
}

QVariantMap frmNouvelleCampagne::answer() const
{
    return {{QStringLiteral("launchPath"), m_launchPathGiven}};
}

void frmNouvelleCampagne::accept()
{
    NewCampaignValues values;
    values.name = field(QStringLiteral("infos.txtNomCampagne")).toString();
    values.currencyIndex = field(QStringLiteral("infos.cboCurrency")).toInt();
    values.organisation = field(QStringLiteral("org.txtOrganisation")).toString();
    values.webSite = field(QStringLiteral("org.txtWebAdress")).toString();
    values.location = m_orgPage->getLocation();
    values.logo = m_orgPage->getPicture().toImage();
    values.adminName = field(QStringLiteral("newUser.txtName")).toString();
    values.adminFirstName = field(QStringLiteral("newUser.txtFirstName")).toString();
    values.login = field(QStringLiteral("newUser.txtLogin")).toString();
    values.password = field(QStringLiteral("newUser.txtPass1")).toString();
    const bool launch = field(QStringLiteral("pageFin.launchIt")).toBool();

    const QString title = tr("New Campaign");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CampaignCreation::Result result =
        CampaignCreation::create(values, InstallPaths::shareFolder() + QStringLiteral("sqlite_260.sql"));
    QApplication::restoreOverrideCursor();
    // Returning before QWizard::accept keeps the wizard open, with the caller's string untouched.
    if (!result.succeeded()) {
        Prompt::ask(this, QMessageBox::Warning, tr("%1 - Error").arg(title), plainMessage(result.error), QMessageBox::Ok);
        return;
    }
    Prompt::ask(this, QMessageBox::Information, title,
                plainMessage(tr("Campaign '%1' has been created succesfully !").arg(values.name)), QMessageBox::Ok);
    // When launching was not chosen, the path is empty, and that empty string still overwrites
    // what the caller's string held. A null pointer from the caller is allowed; answer then
    // remains the way to read the path.
    m_launchPathGiven = launch ? result.launchPath() : QString();
    if (m_launchPath)
        *m_launchPath = m_launchPathGiven;
    QWizard::accept();
}
