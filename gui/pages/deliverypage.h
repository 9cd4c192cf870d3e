#pragma once
#include <QObject>

class ObjectPage;
class QPushButton;

namespace KELVOR {
class Campaign;
}

/** The deliveries page's own actions, on the frame of the deliveries' row: "&Add Delivery"
 *  of an active supplier chosen in the lookup, "Add &Via Copy" above the panel, the
 *  invoice of the current delivery, and its paid state, chosen in a list; the totals are
 *  recalculated before the delivery is saved. */
class DeliveryPageActions : public QObject
{
    Q_OBJECT

public:
    /** Adds the controls to the page, which owns this. */
    explicit DeliveryPageActions(ObjectPage *p_page);

    /** The deliveries page of the campaign. */
    static ObjectPage *makePage(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void addDelivery();
    void showInvoice();
    void changePaidState();

private:
    ObjectPage *m_page;
    QPushButton *m_btnAdd;
    QPushButton *m_btnCopy;
    QPushButton *m_btnShow;
    QPushButton *m_btnPaidState;
};
