/*
 * Shows five stored settings in two groups of controls and writes them back on OK. The constructor
 * builds the controls and then loads each from its key; accept() stores the same five pairs and
 * ends the dialog. In between, the edits live in the controls alone.
 */
#include "pos/frmpossettings.h"

#include "pos/colorbutton.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/settingkeys.h"

#include <QCheckBox>

frmPOSSettings::frmPOSSettings(QWidget *p_parent) : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent)
{
    setHeaderText(tr("POS Settings"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("preferences.png")).pixmap(48, 48));

    FormBuilder form(centralWidget());
    // The function passed to group() creates the controls, so it must have run by the time group()
    // returns: the loading below uses the member pointers straight away.
    form.group(tr("Main Screen"), "mainScreen", [this](FormBuilder &p_group) {
        m_mainScreenColor = p_group.field<ColorButton>(tr("Backcolor :"), "mainScreenColor");
    });
    form.group(tr("Checkout Screen"), "checkoutScreen", [this](FormBuilder &p_group) {
        m_checkoutColor = p_group.field<ColorButton>(tr("Backcolor :"), "checkoutColor");
        m_showDeliveryStateChooser =
            p_group.add(new QCheckBox(tr("Show Delivery State Chooser")), "showDeliveryStateChooser");
        m_showDeliveryAddress = p_group.add(new QCheckBox(tr("Show Delivery Address Button")), "showDeliveryAddress");
        m_showNoPayment = p_group.add(new QCheckBox(tr("Show No Payment Button")), "showNoPayment");
    });
    setMinimumWidth(300);

    m_mainScreenColor->setCurrentColor(SettingKeys::POSMainScreenColor.value());
    m_checkoutColor->setCurrentColor(SettingKeys::POSCheckoutBackColor.value());
    m_showDeliveryStateChooser->setChecked(SettingKeys::POSCheckoutShowDeliveryStateChooser.value());
    m_showDeliveryAddress->setChecked(SettingKeys::POSCheckoutShowDeliveryAddress.value());
    m_showNoPayment->setChecked(SettingKeys::POSCheckoutShowNoPayment.value());

    connect(this, &KELVORDialog::btnOKClicked, this, &frmPOSSettings::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmPOSSettings::reject);
}

// Stores all five values, changed or not, and has nothing to refuse. The list must match the
// loading in the constructor: a new setting needs a line in both places.
void frmPOSSettings::accept()
{
    SettingKeys::POSMainScreenColor.setValue(m_mainScreenColor->currentColor());
    SettingKeys::POSCheckoutBackColor.setValue(m_checkoutColor->currentColor());
    SettingKeys::POSCheckoutShowDeliveryStateChooser.setValue(m_showDeliveryStateChooser->isChecked());
    SettingKeys::POSCheckoutShowDeliveryAddress.setValue(m_showDeliveryAddress->isChecked());
    SettingKeys::POSCheckoutShowNoPayment.setValue(m_showNoPayment->isChecked());
    KELVORDialog::accept();
}
