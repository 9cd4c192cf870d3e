#pragma once
#include "foundation/campaignpage.h"

#include "campaign/quantity.h"

#include <QList>
#include <QWidget>

class InventoryDetails;
class QCheckBox;
class ElidedLabel;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace KELVOR {
class Campaign;
class Supplier;
}

/** The inventory page: every product (active or not) with its stock figures in its own
 *  unit, how the selected product's actual and expected stock are made up, the campaign's
 *  stock values, and the ways to fill the stock: a delivery preset with what each product
 *  of a supplier lacks to reach its security stock, and the stock adjustments. Nothing is
 *  kept: every fill reads the campaign, keeps the selected product by its stored id and
 *  applies the zero-stock box again. The page follows the campaign's notices of products,
 *  units, PLUs, orders, deliveries and stock adjustments. */
class frmInventory : public QWidget, public CampaignPage
{
    Q_OBJECT

public:
    explicit frmInventory(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~frmInventory() override;

    /** What a new delivery of the supplier gets: for each of its products below its
     *  security stock (by expected stock), its stored id and the quantity missing. */
    static QList<QPair<quint32, KELVOR::Quantity>> missingStock(const KELVOR::Supplier &p_supplier);

Q_SIGNALS:
    /** After the stock adjustments closed and after a delivery was added; the page
     *  reloads when the campaign announces the change. */
    void pleaseReload();

public Q_SLOTS:
    void findObject();
    /** Shows every row (box ticked), or only those whose actual stock does not show zero. */
    void hideRows(bool p_unused = false);
    void reloadUI() override;
    void changeInfos();
    void addDelivery();
    void manageAdjustments();

private:
    void createUI();

    KELVOR::Campaign *m_campaign;
    /** The stored id of each row's product. */
    QList<quint32> m_productIds;

    ElidedLabel *m_title = nullptr;
    QLabel *m_actualTotal = nullptr;
    QLabel *m_expectedTotal = nullptr;
    QSplitter *m_splitter = nullptr;
    QTableWidget *m_table = nullptr;
    InventoryDetails *m_details = nullptr;
    QCheckBox *m_showZero = nullptr;
    QPushButton *m_btnFind = nullptr;
    QPushButton *m_btnAddDelivery = nullptr;
    QPushButton *m_btnAdjustments = nullptr;
};
