#pragma once
#include "campaign/amount.h"
#include "foundation/kelvordialog.h"

class POSNumericPad;

/** A small modal dialog around the touch pad that asks for a whole number or an amount
 *  with a lower bound; OK refuses a value below it with a message and stays open. The
 *  keyboard types on the pad; Return presses OK and Escape cancels, whatever was touched
 *  last. */
class frmNumericPad : public KELVORDialog
{
    Q_OBJECT

public:
    frmNumericPad(int p_mode, const QString &p_title, QWidget *p_parent = nullptr);

    POSNumericPad *pad() const { return m_pad; }
    void setIntegerMinimum(int p_minimum) { m_integerMinimum = p_minimum; }
    void setAmountMinimum(const KELVOR::Amount &p_minimum) { m_amountMinimum = p_minimum; }

    /** Asks for a whole number from p_start; *p_ok tells whether the user confirmed. The
     *  pad's value is returned in both cases. */
    static int getInteger(int p_start, bool p_signEnabled, int p_minimum, const QString &p_title, bool *p_ok,
                          QWidget *p_parent);
    /** The same for an amount. */
    static KELVOR::Amount getAmount(const KELVOR::Amount &p_start, bool p_signEnabled,
                                    const KELVOR::Amount &p_minimum, const QString &p_title, bool *p_ok,
                                    QWidget *p_parent);

public Q_SLOTS:
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *p_event) override;

private:
    POSNumericPad *m_pad;
    int m_integerMinimum = 0;
    KELVOR::Amount m_amountMinimum;
};
