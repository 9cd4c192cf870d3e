#pragma once
#include <QObject>

class ObjectPage;
class QComboBox;
class QPushButton;

namespace KELVOR {
class Campaign;
}

/** The orders page's own actions, on the frame of the orders' row: "&Add Order" (and F4)
 *  above the panel opens the order dialog or, as "Order/StandartDialog" says, the point of
 *  sale of a vendor; a copy button, kept hidden; the chosen report (the delivery note, or
 *  the invoice: the same file name with "1" before ".html") of the current order. The
 *  filter bar starts shown. */
class OrderPageActions : public QObject
{
    Q_OBJECT

public:
    /** Adds the controls to the page, which owns this. */
    explicit OrderPageActions(ObjectPage *p_page);

    /** The orders page of the campaign. In a vendor's session (a vendor and no user
     *  logged in) its title names the vendor and its table lists the vendor's orders. */
    static ObjectPage *makePage(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The report path for the report type (its index): the stored path for 0, else the
     *  index put before every ".html". */
    static QString reportPath(const QString &p_stored, int p_type);

public Q_SLOTS:
    void addOrder();
    void showInvoice();

private:
    ObjectPage *m_page;
    QPushButton *m_btnAdd;
    QPushButton *m_btnCopy = nullptr;
    QPushButton *m_btnShow;
    QComboBox *m_reportType = nullptr;
};
