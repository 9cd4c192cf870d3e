#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
struct POSScreenMetrics;

namespace KELVOR {
class Campaign;
class Order;
} // namespace KELVOR

/** The left column of the point-of-sale screen: the order and its vendor, the lines of the
 *  sale with their prices, the taxes and the total, and the six tool buttons. */
class POSSidebar : public QWidget
{
    Q_OBJECT

public:
    POSSidebar(const POSScreenMetrics &p_metrics, QWidget *p_parent);

    /** Shows the order's lines (the last one current), figures, number and vendor. */
    void showOrder(const KELVOR::Order *p_order, const KELVOR::Campaign &p_campaign);
    /** Shows the number the sale will be stored under (NextNumber), or none where
     *  the campaign cannot know it before storing, and the order's vendor; the lines stay
     *  as they are. */
    void showNumber(const KELVOR::Order *p_order, const KELVOR::Campaign &p_campaign);
    /** The row of the current line; -1 when none. */
    int currentRow() const;

    QPushButton *removeItem() const { return m_removeItem; }
    QPushButton *changeQuantity() const { return m_changeQuantity; }
    QPushButton *viewDiscounts() const { return m_viewDiscounts; }
    QPushButton *priceOverride() const { return m_priceOverride; }
    QPushButton *lookup() const { return m_lookup; }
    QPushButton *checkout() const { return m_checkout; }

private:
    QWidget *createToolPanel(int p_width);

    QLabel *m_orderLabel;
    QTableWidget *m_items;
    QLabel *m_taxes;
    QLabel *m_orderTotal;
    QPushButton *m_removeItem = nullptr;
    QPushButton *m_changeQuantity = nullptr;
    QPushButton *m_viewDiscounts = nullptr;
    QPushButton *m_priceOverride = nullptr;
    QPushButton *m_lookup = nullptr;
    QPushButton *m_checkout = nullptr;
};
