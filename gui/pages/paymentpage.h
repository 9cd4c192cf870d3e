#pragma once
#include <QList>
#include <QObject>
#include <QStringList>

class ObjectPage;
class QPushButton;
class QTableWidget;

namespace KELVOR {
class Campaign;
class Payment;
}

/** The payments page's own part, on the frame of the payments' row (a table of the
 *  customers with their figures): the current customer's payments in a table of their own
 *  inside the panel, with "&Add", "&Modify" and "&Delete". A double click on a customer
 *  adds a payment, on a payment modifies it. Payment rows keep the payments' stored ids; a
 *  payment gone meanwhile is reported, never touched. */
class PaymentPageActions : public QObject
{
    Q_OBJECT

public:
    /** Adds the payments' part to the page, which owns this. */
    explicit PaymentPageActions(ObjectPage *p_page);

    /** The payments page of the campaign. */
    static ObjectPage *makePage(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The stored ids of the payments listed, row by row. */
    const QList<quint32> &payments() const { return m_payments; }

public Q_SLOTS:
    /** Lists the payments of the current customer as they are now, the current payment
     *  kept; without a current customer, the table stays. */
    void reloadPaymentTable();
    void addPayment();
    void modifyPayment();
    void deletePayment();

private:
    /** The stored id of the current payment row's payment; none without a current row. */
    std::optional<quint32> currentPayment() const;
    /** The texts of the payment's cells, column by column. */
    static QStringList cellsOf(const KELVOR::Campaign &p_campaign, const KELVOR::Payment &p_payment);
    /** The figures' columns as wide as the widest of any payment of the campaign. */
    void holdFigureWidths();

    ObjectPage *m_page;
    QTableWidget *m_paymentTable = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QList<quint32> m_payments;
};
