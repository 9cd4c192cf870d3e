/*
 * Lets the user pick a style and type the front page's text, and hands both to the wizard as the
 * fields OptionsPage.cboStyle and OptionsPage.txtTextHomePage. Neither name ends in an asterisk,
 * so the page never holds back the Next button.
 */
#include "web/pxnoptionspage.h"

#include "foundation/formbuilder.h"
#include "storage/webinterface.h"

#include <QComboBox>
#include <QTextEdit>

PXNOptionsPage::PXNOptionsPage(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : QWizardPage(p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("optionsPage"));
    setTitle(tr("PXN Settings"));
    setSubTitle(tr("Here, you can write the text displayed on the front page of PXN and select the style used on the "
                   "website."));
    FormBuilder form(this);
    m_cboStyle = form.field<QComboBox>(tr("Website Style :"), "cboStyle");
    m_txtTextHomePage = form.field<QTextEdit>(tr("Home Page Text :"), "txtTextHomePage");
    // Pasted formatting is dropped, so what is seen matches the plain text the field returns.
    m_txtTextHomePage->setAcceptRichText(false);
    // By default a wizard field on a combo box gives the index; naming currentText makes it give
    // the style's name. QTextEdit has no default field property, so its own must be named too.
    registerField(QStringLiteral("OptionsPage.cboStyle"), m_cboStyle, "currentText", SIGNAL(currentIndexChanged(int)));
    registerField(QStringLiteral("OptionsPage.txtTextHomePage"), m_txtTextHomePage, "plainText", SIGNAL(textChanged()));
    loadStyles();
}

void PXNOptionsPage::loadStyles()
{
    // The list is the same for every campaign: no web interface is needed yet.
    m_cboStyle->addItems(KELVOR::WebInterface::getStyles());
}
