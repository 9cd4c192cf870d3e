#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

class ProductFilterTable;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

/** The stock adjustments of the active products: pick a product, see its adjustments, add
 *  one through the adjustment editor, or cancel one by adding its opposite (an adjustment
 *  is never deleted here). Rows stand for objects by stored id, fetched again when acted
 *  on. The caller checks the right to manage stock adjustments. */
class frmStockAdjustments : public KELVORDialog
{
    Q_OBJECT

public:
    frmStockAdjustments(KELVOR::Campaign *p_campaign, QWidget *p_parent);

public Q_SLOTS:
    void fillProducts(const QString &p_filter);
    void fillProducts();
    /** The adjustments of the current product, in the campaign's order; none (and no
     *  title) while no product row is current. */
    void updateAdjustments();
    void addAdjustment();
    /** Adds the opposite of the current adjustment, which stays. */
    void deleteAdjustment();
    void findObject();

protected:
    /** Opened, the products' pane keeps the width its names would like, as far as the
     *  window has it; the adjustments take the rest, and what the window gains later. */
    void showEvent(QShowEvent *p_event) override;

private:
    void createUI();

    KELVOR::Campaign *m_campaign;
    QList<quint32> m_adjustmentIds;
    bool m_paneWidthsShared = false;

    QSplitter *m_splitter = nullptr;

    QLineEdit *m_filter = nullptr;
    QTableWidget *m_products = nullptr;
    ProductFilterTable *m_productList = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QGroupBox *m_adjustmentsBox = nullptr;
    QTableWidget *m_adjustments = nullptr;
    QPushButton *m_btnCancelAdjustment = nullptr;
};
