/*
 * Builds the wizard's closing page, a wrapped message above a check box that starts checked, and
 * marks it as the end of the page sequence. The check box's state leaves the page as a wizard
 * field.
 */
#include "setup/pagefin.h"

#include "foundation/installpaths.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

PageFin::PageFin(QWidget *p_parent) : QWizardPage(p_parent)
{
    setObjectName(QStringLiteral("pageFin"));
    setTitle(tr("Create the campaign"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(InstallPaths::iconsFolder() + QStringLiteral("wizardCampaign.png")));
    auto *label = new QLabel(
        tr("%1 is now ready to create the campaign. Please click on Finish to create it.").arg(QStringLiteral("KELVOR++")));
    label->setWordWrap(true);
    m_launchIt = new QCheckBox(tr("Launch campaign after creation"));
    m_launchIt->setObjectName(QStringLiteral("m_launchIt"));
    m_launchIt->setChecked(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_launchIt);
    // Readers fetch the state from the wizard by this exact field name, so renaming it here means
    // renaming it there too.
    registerField(QStringLiteral("pageFin.launchIt"), m_launchIt);
}

int PageFin::nextId() const
{
    // In QWizard, -1 means that no page follows.
    return -1;
}
