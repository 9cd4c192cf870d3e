#pragma once
#include <QList>
#include <QWidget>

class AmountEdit;
class QComboBox;
class QDateEdit;
class QTextEdit;

namespace KELVOR {
class Campaign;
class PaymentMode;
} // namespace KELVOR

/** One payment of the payment add form: amount (0 to 100,000), one of the campaign's
 *  active payment modes (the first chosen), date (today) and additional information. The
 *  modes are read once, when the row is made. */
class PaymentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PaymentWidget(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The chosen payment mode; null when none is or the campaign lost it. */
    const KELVOR::PaymentMode *paymentMode() const;

    AmountEdit *amountEdit = nullptr;
    QComboBox *paymentModeBox = nullptr;
    QDateEdit *dateEdit = nullptr;
    QTextEdit *infosEdit = nullptr;

private:
    KELVOR::Campaign *m_campaign;
};
