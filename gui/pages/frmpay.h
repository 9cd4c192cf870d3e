#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

#include <functional>

class AmountEdit;
class QPushButton;

namespace KELVOR {
class Pay;
}

/** The ten figures of a vendor's pay scheme, each from 0 to 1,000,000 with two decimals
 *  (percentages in per cent). OK writes them into the caller's scheme, then stores them
 *  through the caller's store, when there is one: refused, the dialog stays open with the
 *  figures entered. Reset sets the fields to 0 and leaves the scheme until OK; Cancel
 *  writes nothing. */
class frmPay : public KELVORDialog
{
    Q_OBJECT

public:
    /** The scheme stays the caller's; the title is the header's and the window's. */
    frmPay(KELVOR::Pay *p_pay, KELVOR::Campaign *p_campaign, const QString &p_title, QWidget *p_parent = nullptr);

    /** Called on OK once the scheme holds the figures; false keeps the dialog open. */
    void setStore(std::function<bool()> p_store) { m_store = std::move(p_store); }

    /** Writes the ten figures of p_from into p_to, whose binding to a vendor stays. */
    static void copyFigures(const KELVOR::Pay &p_from, KELVOR::Pay &p_to);

public Q_SLOTS:
    void accept() override;
    void resetPay();

private:
    void createUI();
    void loadPay();

    KELVOR::Pay *m_pay;
    KELVOR::Campaign *m_campaign;
    QList<AmountEdit *> m_fields;
    QPushButton *m_btnReset = nullptr;
    std::function<bool()> m_store;
};
