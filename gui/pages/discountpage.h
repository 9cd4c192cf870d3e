#pragma once
#include <QObject>

class ObjectPage;
class QPushButton;

namespace KELVOR {
class Campaign;
}

/** The discounts page's own actions, on the frame of its row: "&Add Discount" (which asks
 *  first whether the new discount applies by item or to the whole order) and "Add &Via
 *  Copy" above the panel. Both need the permission to manage discounts. */
class DiscountPageActions : public QObject
{
    Q_OBJECT

public:
    /** Adds the controls to the page, which owns this. */
    explicit DiscountPageActions(ObjectPage *p_page);

    static ObjectPage *makePage(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void addDiscount();

private:
    ObjectPage *m_page;
    QPushButton *m_btnAdd;
    QPushButton *m_btnCopy = nullptr;
};
