#pragma once
#include "foundation/kelvordialog.h"

#include "campaign/enumerations.h"

#include <memory>

class AmountEdit;
class ObjectChoice;
class QComboBox;
class QLabel;
class QPushButton;

namespace KELVOR {
class DiscountAction;
}

/** States one action of a discount, of a type chosen beforehand (percentage, fixed rebate,
 *  price override): its value and, for a discount applied by item, the PLU, PLU category,
 *  product, product category or service it lowers. The dialog changes nothing in the
 *  campaign. */
class frmAddDiscountAction : public KELVORDialog
{
    Q_OBJECT

public:
    frmAddDiscountAction(KELVOR::DiscountType p_type, KELVOR::DiscountApplicationType p_application,
                         KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~frmAddDiscountAction() override;

    /** The action built by OK; the default one before. Lives with the dialog. */
    const KELVOR::DiscountAction *getAction() const { return m_result.get(); }

public Q_SLOTS:
    void accept() override;
    /** Lists the objects of the chosen object type. */
    void changeType();
    void findObject();

private:
    void createUI();
    bool refuse(const QString &p_text, QWidget *p_focus);
    std::unique_ptr<KELVOR::DiscountAction> build() const;

    QLabel *m_typeLabel = nullptr;
    AmountEdit *m_value = nullptr;
    QComboBox *m_objectType = nullptr;
    QComboBox *m_objects = nullptr;
    QPushButton *m_find = nullptr;
    ObjectChoice *m_choice = nullptr;
    const KELVOR::DiscountType m_type;
    const KELVOR::DiscountApplicationType m_application;
    std::unique_ptr<KELVOR::DiscountAction> m_result;
    KELVOR::Campaign *m_campaign;
};
