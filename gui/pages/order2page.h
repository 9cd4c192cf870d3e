#pragma once
#include <QObject>

class ObjectPage;
class QPushButton;

namespace KELVOR {
class Campaign;
}

/** The second-series orders page's own actions, on the frame of its row: "&Add Order2"
 *  and "Add &Via Copy" above the panel, "&Show Invoice" of the current order under it. A
 *  user needs the orders' permissions; a vendor's session lists and acts on the vendor's
 *  own orders only. */
class Order2PageActions : public QObject
{
    Q_OBJECT

public:
    /** Adds the controls to the page, which owns this. */
    explicit Order2PageActions(ObjectPage *p_page);

    /** The page of the campaign; in a vendor's session its title names the vendor. */
    static ObjectPage *makePage(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void addOrder();
    void showInvoice();

private:
    ObjectPage *m_page;
    QPushButton *m_btnAdd;
    QPushButton *m_btnCopy = nullptr;
    QPushButton *m_btnShow;
};
