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
class DiscountCondition;
}

/** States one condition of a discount, of a type chosen beforehand: a range of order
 *  amount, or a range of quantity of one PLU, of any PLU, of a PLU category's PLUs, of one
 *  product, of a product category's products or of one service. A zero bound stands for
 *  none; both zero is refused. The dialog changes nothing in the campaign. */
class frmAddDiscountCondition : public KELVORDialog
{
    Q_OBJECT

public:
    frmAddDiscountCondition(KELVOR::DiscountConditionType p_type, KELVOR::Campaign *p_campaign,
                            QWidget *p_parent = nullptr);
    ~frmAddDiscountCondition() override;

    /** The condition built by OK; the default (not valid) one before. Lives with the
     *  dialog. */
    const KELVOR::DiscountCondition *getCondition() const { return m_result.get(); }
    /** Whether the type names an object (a PLU, a category, a product, a service). */
    static bool namesObject(KELVOR::DiscountConditionType p_type);

public Q_SLOTS:
    void accept() override;
    void findObject();

private:
    void createUI();
    bool refuse(const QString &p_text, QWidget *p_focus);
    std::unique_ptr<KELVOR::DiscountCondition> build() const;

    AmountEdit *m_minimum = nullptr;
    AmountEdit *m_maximum = nullptr;
    QComboBox *m_objects = nullptr;
    QPushButton *m_find = nullptr;
    QLabel *m_typeLabel = nullptr;
    ObjectChoice *m_choice = nullptr;
    const KELVOR::DiscountConditionType m_type;
    std::unique_ptr<KELVOR::DiscountCondition> m_result;
    KELVOR::Campaign *m_campaign;
};
