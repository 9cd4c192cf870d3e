/*
 * Gathers the organisation's details for the new campaign. The name and web site are registered as
 * wizard fields, while the location and picture, edited in dialogs of their own, stay in members
 * and are read through getLocation() and getPicture(). The next page is the administrator's.
 */
#include "setup/orgpage.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/launchids.h"
#include "foundation/prompt.h"
#include "setup/frmpicture.h"
#include "setup/valueediting.h"
#include "setup/wizardpageid.h"

#include <QLineEdit>
#include <QPushButton>

OrgPage::OrgPage(QWidget *p_parent) : QWizardPage(p_parent)
{
    setObjectName(QStringLiteral("orgPage"));
    setTitle(tr("Organization Infos"));
    setSubTitle(tr("Please enter your organization details. These informations will appear on the reports."));
    FormBuilder form(this);
    m_organisation = form.field<QLineEdit>(tr("&Organization Name :"), "m_organisation");
    m_webSite = form.field<QLineEdit>(tr("&Website :"), "m_webSite");
    m_btnLocation = form.row(tr("Location :"), new QPushButton(InstallPaths::icon(QStringLiteral("location.png")), tr("Location")),
                             "m_btnLocation");
    m_btnPicture = form.row(tr("Picture :"), new QPushButton(InstallPaths::icon(QStringLiteral("image.png")), tr("Picture")),
                            "m_btnPicture");
    connect(m_btnLocation, &QPushButton::clicked, this, &OrgPage::changeOrgLocation);
    connect(m_btnPicture, &QPushButton::clicked, this, &OrgPage::changeOrgPicture);

    // This page keeps the base isComplete(), so the asterisk alone holds the user here until a
    // name is entered.
    registerField(QStringLiteral("org.txtOrganisation*"), m_organisation);
    registerField(QStringLiteral("org.txtWebAdress"), m_webSite);
}

int OrgPage::nextId() const
{
    return int(WizardPageId::NewUser);
}

void OrgPage::changeOrgPicture()
{
    // The copy is declared before the chooser, so it outlives the dialog that was given its
    // address. Copying a QPixmap is cheap, as the data is shared until one of them changes.
    QPixmap copy = m_picture;
    frmPicture chooser(&copy, this);
    if (Prompt::execFitted(chooser) == QDialog::Accepted)
        m_picture = copy;
}

// Unlike the picture, m_location is handed over without a copy made here, so leaving it unchanged
// on cancel is up to editValue().
void OrgPage::changeOrgLocation()
{
    // No campaign exists yet: the editor works on the location alone.
    editValue(this, LaunchId::LocationEditor, "location", nullptr, m_location);
}
