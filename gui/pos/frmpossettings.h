#pragma once
#include "foundation/kelvordialog.h"

class ColorButton;
class QCheckBox;

/** The settings of the point-of-sale screen and its checkout: the two background colours
 *  and which of three checkout controls show. OK writes the five keys; Cancel nothing. */
class frmPOSSettings : public KELVORDialog
{
    Q_OBJECT

public:
    explicit frmPOSSettings(QWidget *p_parent = nullptr);

public Q_SLOTS:
    void accept() override;

private:
    ColorButton *m_mainScreenColor = nullptr;
    ColorButton *m_checkoutColor = nullptr;
    QCheckBox *m_showDeliveryStateChooser = nullptr;
    QCheckBox *m_showDeliveryAddress = nullptr;
    QCheckBox *m_showNoPayment = nullptr;
};
