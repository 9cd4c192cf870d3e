#pragma once
#include "foundation/kelvordialog.h"

#include "people/discounttrigger.h"

class AmountEdit;
class ObjectChoice;
class QComboBox;
class QGroupBox;
class QPushButton;

/** Builds one trigger of a discount: a PLU, a product or a service the discount adds to an
 *  order, its quantity (whole for PLUs and services) and, when "Discount on item" is
 *  checked, a reduction of its own. The dialog changes nothing in the campaign. */
class frmAddDiscountTrigger : public KELVORDialog
{
    Q_OBJECT

public:
    frmAddDiscountTrigger(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The trigger built by OK; one that names nothing before. */
    const KELVOR::DiscountTrigger *getTrigger() const { return &m_result; }

public Q_SLOTS:
    void accept() override;
    /** Lists the objects of the chosen type; PLUs and services take whole quantities. */
    void changeType();
    void findObject();

private:
    void createUI();
    bool refuse(const QString &p_text, QWidget *p_focus);

    KELVOR::DiscountTrigger m_result;
    QComboBox *m_objectType = nullptr;
    QComboBox *m_objects = nullptr;
    QPushButton *m_find = nullptr;
    AmountEdit *m_quantity = nullptr;
    QGroupBox *m_discountBox = nullptr;
    QComboBox *m_discountType = nullptr;
    AmountEdit *m_value = nullptr;
    ObjectChoice *m_choice = nullptr;
    KELVOR::Campaign *m_campaign;
};
