/*
 * Sets up a wizard page with a title, the side picture and one word-wrapped label. The text is
 * given at construction, and the page registers no wizard field.
 */
#include "web/pxnmessagepage.h"

#include "foundation/installpaths.h"

#include <QLabel>
#include <QVBoxLayout>

PXNMessagePage::PXNMessagePage(const QString &p_title, const QString &p_text, QWidget *p_parent) : QWizardPage(p_parent)
{
    setTitle(p_title);
    setPixmap(QWizard::WatermarkPixmap, QPixmap(InstallPaths::iconsFolder() + QStringLiteral("wizardCampaign.png")));
    auto *label = new QLabel(p_text);
    label->setObjectName(QStringLiteral("text"));
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
}
