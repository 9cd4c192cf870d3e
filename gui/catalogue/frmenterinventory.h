#pragma once
#include "foundation/kelvordialog.h"

#include "campaign/quantity.h"

#include <QList>
#include <QVector>

class AmountEdit;
class QTableWidget;

/** The opening stock of a new period: every product with the actual stock it had before
 *  the period closed, which the user corrects to the counted stock. OK writes each figure
 *  as the product's stock at the beginning of the period (by the product's stored id,
 *  taken when the dialog was built) and announces one change of the products. On a shared
 *  campaign each product's change builds on its revision when the dialog was built: one
 *  changed by another user meanwhile is refused and shown, and a second OK stores over
 *  it; a refused write keeps the dialog open with its figures. Until then
 *  the dialog cannot be left: Cancel is disabled, and Escape and the close button do
 *  nothing. */
class frmEnterInventory : public KELVORDialog
{
    Q_OBJECT

public:
    /** p_stock: one figure per product, in the campaign's list order. */
    frmEnterInventory(KELVOR::Campaign *p_campaign, const QVector<KELVOR::Quantity> &p_stock, QWidget *p_parent);

public Q_SLOTS:
    void accept() override;
    /** Refused until the inventory is adjusted. */
    void reject() override;

protected:
    void closeEvent(QCloseEvent *p_event) override;

private:
    void createUI();

    KELVOR::Campaign *m_campaign;
    const QVector<KELVOR::Quantity> m_stock;
    /** Row by row: the product's stored id, its field and its revision when shown. */
    struct Entry
    {
        quint32 id;
        AmountEdit *field;
        quint64 startedFrom;
    };
    QList<Entry> m_fields;
    bool m_adjusted = false;
    QTableWidget *m_table = nullptr;
};
