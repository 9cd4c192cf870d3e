/*
 * Asks for the new campaign's name and currency, and registers both as wizard fields, so that the
 * wizard's other code can read them by key. The constructor does nearly all the work: it lays out
 * the rows, fills the currency list and then chooses the stored default.
 */
#include "setup/infospage.h"

#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/settingkeys.h"
#include "foundation/wrapfit.h"
#include "setup/wizardpageid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

InfosPage::InfosPage(QWidget *p_parent) : QWizardPage(p_parent)
{
    setObjectName(QStringLiteral("infosPage"));
    setTitle(tr("Campaign Infos"));
    // The wizard's header holds a line or two: what the campaign is kept in is told on the
    // page, where every line of it shows (the English subtitle keeps its first sentence).
    setSubTitle(tr("Please fill all fields. If you want to use KELVOR Web Interface (PXN), you need to select the "
                   "MySQL Database option."));
    FormBuilder form(this);
    m_storageNote = form.add(new QLabel(tr("The new campaign is kept in a local database. The KELVOR Web Interface (PXN) "
                                           "works only with a campaign kept in a MySQL database, which opens with File > "
                                           "Open Campaign > From a MySQL Database.")),
                             "m_storageNote");
    new WrapFit(m_storageNote);
    form.spacing(6);
    m_campaignName = form.field<QLineEdit>(tr("&Name :"), "m_campaignName");
    m_currency = form.field<QComboBox>(tr("&Currency :"), "m_currency");
    fillChoiceComboBox(m_currency, nullptr, 18, nullptr);
    const int stored = SettingKeys::Currency.value();
    // The list has to be filled first, since its count bounds the stored position: with 30
    // entries, a stored 40 or -1 falls back to 0.
    m_currency->setCurrentIndex(stored >= 0 && stored < m_currency->count() ? stored : 0);

    // The asterisk marks the field as mandatory and is not part of its name. It also makes the
    // base class follow the text and signal when isComplete() changes its answer, so no connection
    // is needed here.
    registerField(QStringLiteral("infos.txtNomCampagne*"), m_campaignName);
    // QWizard reads a combo box through its current index, so this field holds a position in the
    // list, not a currency code.
    registerField(QStringLiteral("infos.cboCurrency"), m_currency);
}

int InfosPage::nextId() const
{
    return int(WizardPageId::Org);
}

bool InfosPage::isComplete() const
{
    return !m_campaignName->text().isEmpty();
}
