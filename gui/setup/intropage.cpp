/*
 * Greets the user with one wrapped line of text and a watermark picture, then sends the wizard on
 * to the campaign infos.
 */
#include "setup/intropage.h"

#include "foundation/installpaths.h"
#include "setup/wizardpageid.h"

#include <QLabel>
#include <QVBoxLayout>

IntroPage::IntroPage(QWidget *p_parent) : QWizardPage(p_parent)
{
    setObjectName(QStringLiteral("introPage"));
    setTitle(tr("Introduction"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(InstallPaths::iconsFolder() + QStringLiteral("wizardCampaign.png")));
    auto *label = new QLabel(tr("This wizard will help you create a new campaign."));
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

int IntroPage::nextId() const
{
    // Naming the next page by its id keeps the sequence independent of the order of the ids.
    return int(WizardPageId::Infos);
}
