#pragma once
#include "foundation/kelvordialog.h"

#include "campaign/quantity.h"

#include <optional>

#include <QList>

class AmountEdit;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;

/** The editor of one adjustment: a stock adjustment (a signed quantity of a product, in
 *  any unit of the product's unit type, stored in the product's own) or a cash adjustment
 *  (a signed amount with a payment mode), each with a date and a reason.
 *
 *  It works on values: a new adjustment is added to the campaign only when OK passes the
 *  checks, and a cash adjustment being modified (fetched again by its stored id; gone: a
 *  warning and no change) is written only then. Cancel, Escape and closing store and
 *  announce nothing. */
class frmAdjustment : public KELVORDialog
{
    Q_OBJECT

public:
    enum class Kind { Stock, Cash };

    /** A new stock adjustment of the product with that stored id. */
    static frmAdjustment *newStock(quint32 p_productId, KELVOR::Campaign *p_campaign, QWidget *p_parent);
    /** A new cash adjustment, in the campaign's first payment mode. */
    static frmAdjustment *newCash(KELVOR::Campaign *p_campaign, QWidget *p_parent);
    /** The stored cash adjustment of that id. */
    static frmAdjustment *modifyCash(quint32 p_adjustmentId, KELVOR::Campaign *p_campaign, QWidget *p_parent);

    /** The stored id of the adjustment OK stored; 0 before. */
    quint32 adjustmentId() const { return m_adjustmentId; }

public Q_SLOTS:
    void accept() override;

private:
    frmAdjustment(Kind p_kind, quint32 p_id, bool p_modify, KELVOR::Campaign *p_campaign, QWidget *p_parent);

    void createUI();
    void loadStock();
    void loadCash();
    bool refuse(const QString &p_title, const QString &p_text, QWidget *p_focus);
    /** The quantity typed, in the product's unit; none (and said) when the unit is none or
     *  of another type. */
    std::optional<KELVOR::Quantity> convertedQuantity();
    bool storeStock();
    bool storeCash();

    const Kind m_kind;
    const bool m_modify;
    /** The product (new stock adjustment) or the adjustment (modified cash adjustment). */
    quint32 m_objectId;
    quint32 m_adjustmentId = 0;
    /** Modify mode: the revision of the stored cash adjustment the entries started from (a shared
     *  campaign's server refuses a change of one changed since). */
    quint64 m_startedFrom = 0;
    KELVOR::Campaign *m_campaign;
    QList<unsigned int> m_unitIds;

    QLabel *m_product = nullptr;
    AmountEdit *m_quantity = nullptr;
    QComboBox *m_unit = nullptr;
    AmountEdit *m_amount = nullptr;
    QComboBox *m_paymentMode = nullptr;
    QDateEdit *m_date = nullptr;
    QPlainTextEdit *m_reason = nullptr;
};
