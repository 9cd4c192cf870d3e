#pragma once
#include "foundation/kelvordialog.h"

#include <QList>

class ProductFilterTable;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace KELVOR {
class StockAdjustment;
class Unit;
}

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
    /** The adjustments of the current product, in the campaign's order; none (and the
     *  title "Adjustments" alone) while no product row is current. */
    void updateAdjustments();
    void addAdjustment();
    /** Adds the opposite of the current adjustment, which stays. */
    void deleteAdjustment();
    void findObject();

protected:
    /** Opened, the products' pane keeps the width its names would like, as far as the
     *  window has it; the adjustments take the rest, and what the window gains later. */
    void showEvent(QShowEvent *p_event) override;
    /** The title follows the box's width. */
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void createUI();
    /** "Adjustments for" the product chosen, its name shortened to the box's width (whole
     *  in the tool tip); "Adjustments" while none is. */
    void showTitle();
    /** The texts of the adjustment's cells, its quantity in the unit given. */
    static QStringList cellsOf(const KELVOR::StockAdjustment &p_adjustment, const KELVOR::Unit *p_unit);

    KELVOR::Campaign *m_campaign;
    QList<quint32> m_adjustmentIds;
    bool m_paneWidthsShared = false;
    /** The name of the product whose adjustments are listed; empty while none is. */
    QString m_titleName;

    QSplitter *m_splitter = nullptr;

    QLineEdit *m_filter = nullptr;
    QTableWidget *m_products = nullptr;
    ProductFilterTable *m_productList = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QGroupBox *m_adjustmentsBox = nullptr;
    QTableWidget *m_adjustments = nullptr;
    QPushButton *m_btnCancelAdjustment = nullptr;
};
