#pragma once
#include "campaign/amount.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class POSNumericPad;

namespace KELVOR {
class Campaign;
class Order;
class PaymentMode;
} // namespace KELVOR

/** The checkout of the point of sale, shown over the key pages: the sale's customer,
 *  delivery state and address, the payment mode, the amount given on a pad and the
 *  change. It records nothing: it sets the customer, state and address on the working
 *  order and hands the amount to record to the screen (addOrderWithPayment).
 *
 *  The order is the screen's working order, which is in no list of the campaign (a peer
 *  cannot remove it); the screen hands the next one over with setOrder(). The payment
 *  modes are held by their stored ids and fetched when used, so a mode a peer removed
 *  meanwhile is never touched. */
class POSCheckoutScreen : public QWidget
{
    Q_OBJECT

public:
    POSCheckoutScreen(KELVOR::Order *p_order, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The next working order (null: none any more): the customer label follows it, the
     *  pad goes back to zero, and its delivery state is the default one again, which the
     *  buttons show. */
    void setOrder(KELVOR::Order *p_order);
    /** The mode of the chosen mode button; null when the campaign had no active mode (or
     *  the mode has gone). */
    KELVOR::PaymentMode *getSelectedPaymentMode() const;
    bool isInvoiceRequested() const;
    /** A key pressed on the keyboard while the panel is shown: digits, the decimal mark and
     *  Backspace type the amount given on the pad, Return does what Done does. False for
     *  any other key. */
    bool typeKey(const QKeyEvent &p_event);

public Q_SLOTS:
    void updateTotal();
    void padAmountChanged();
    void selectCustomer();
    void selectDeliveryAddress();
    void togglePaymentMode();
    void toggleDeliveryState();
    void doneButtonPressed();
    void noPaymentButtonPressed();

Q_SIGNALS:
    void hideCheckoutScreen();
    void addOrderWithPayment(KELVOR::Amount paymentAmount);

private:
    void createUI();
    QWidget *createModeColumn();
    QLayout *createAmountGrid();
    void applySettings();
    static void setAmountText(QLabel *p_label, const KELVOR::Amount &p_amount);
    KELVOR::Order *order() const;
    /** What the sale asks to be paid: the order's amount with taxes, which the order rounds
     *  to the currency's decimals; 0 without an order. The one figure the total shows, Done
     *  checks, the change is counted from and the payment records. */
    KELVOR::Amount amountDue() const;
    /** The buttons show the order's state. */
    void showDeliveryState();
    void showCustomer();
    void setDefaultDeliveryState();

    KELVOR::Campaign *m_campaign;
    KELVOR::Order *m_order = nullptr;
    QList<quint32> m_paymentModeIds;
    QList<QPushButton *> m_modeButtons;
    int m_selectedMode = 0;

    QLabel *m_title = nullptr;
    QLabel *m_customer = nullptr;
    QPushButton *m_selectCustomer = nullptr;
    QPushButton *m_delivered = nullptr;
    QPushButton *m_nonDelivered = nullptr;
    QCheckBox *m_showInvoice = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_given = nullptr;
    QLabel *m_change = nullptr;
    POSNumericPad *m_pad = nullptr;
    QPushButton *m_done = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_deliveryAddress = nullptr;
    QPushButton *m_noPayment = nullptr;
};
