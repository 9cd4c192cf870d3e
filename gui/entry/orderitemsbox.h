#pragma once
#include <QGroupBox>

class QPushButton;
class QTableWidget;
struct OrderTraits;

namespace KELVOR {
class AbstractOrder;
class Campaign;
}

/** The lines of the order dialog: code, name, unit price, quantity, line total, taxes and
 *  discount of each line as the core prices it ("OR" for a price overridden without a
 *  discount), with "&Modify" and "&Delete" below. */
class OrderItemsBox : public QGroupBox
{
    Q_OBJECT

public:
    OrderItemsBox(const OrderTraits &p_traits, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** Writes one row per line of the order. */
    void showLines(const KELVOR::AbstractOrder &p_order);

    QTableWidget *tableItems = nullptr;
    QPushButton *btnModifyItem = nullptr;
    QPushButton *btnRemoveItem = nullptr;

private:
    KELVOR::Campaign *m_campaign;
};
