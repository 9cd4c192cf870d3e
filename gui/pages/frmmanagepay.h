#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

#include <optional>

namespace KELVOR {
class Pay;
}

class QLineEdit;
class QPushButton;
class QTableWidget;

/** The active vendors with their total pay, filtered by "name, first name" (any case).
 *  "Change Pay" edits one vendor's scheme, "Set Generic Pay" gives one scheme to every
 *  vendor listed; each accepted change is saved and the campaign's totals recalculated.
 *  Rows keep the vendors' stored ids; the list follows the campaign's notices of vendors
 *  and orders, under the filter typed, with the current vendor kept. */
class frmManagePay : public KELVORDialog
{
    Q_OBJECT

public:
    /** The campaign is not owned. */
    frmManagePay(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void updateTable(const QString &p_filter);
    /** Under the filter typed. */
    void updateTable();
    void changePay();
    void setGenericPay();
    void findObject();

private:
    void createUI();
    /** Saves the vendors' new schemes and recalculates once; the vendors gone meanwhile
     *  are left out. The number of vendors changed; nothing when the storage refused
     *  (told, every vendor as it was). */
    std::optional<int> applyPay(const QList<quint32> &p_vendors, const KELVOR::Pay &p_figures);

    KELVOR::Campaign *m_campaign;
    QList<quint32> m_vendors;
    QLineEdit *m_filter = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_btnChangePay = nullptr;
    QPushButton *m_btnGenericPay = nullptr;
};
