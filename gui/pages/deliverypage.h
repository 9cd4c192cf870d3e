#pragma once
#include <QObject>
#include <QString>

class ObjectPage;
class QPushButton;
struct ObjectPageRow;

namespace KELVOR {
class Campaign;
}

/** What the deliveries pages of the two series differ in, besides their rows. */
struct DeliverySeries
{
    const ObjectPageRow &(*row)();
    /** Texts translated in the context "DeliveryPageActions". */
    const char *addText;
    /** The chooser's label; "%1" the delivery's full name. */
    const char *paidLabel;
    /** The invoice report's file, under the reports folder. */
    QString (*invoicePath)();

    static const DeliverySeries &first();
    static const DeliverySeries &second();
};

/** A deliveries page's own actions, on the frame of the series' row: "&Add Delivery" of an
 *  active supplier chosen in the lookup, "Add &Via Copy" above the panel, the invoice of
 *  the current delivery, and its paid state, chosen in a list; the totals are recalculated
 *  before the delivery is saved. Every change needs the deliveries' permission (a vendor's
 *  session has none). */
class DeliveryPageActions : public QObject
{
    Q_OBJECT

public:
    /** Adds the controls to the page, which owns this. */
    DeliveryPageActions(ObjectPage *p_page, const DeliverySeries &p_series);

    /** The deliveries page of the campaign, of the first series or the second. */
    static ObjectPage *makePage(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr,
                                const DeliverySeries &p_series = DeliverySeries::first());

public Q_SLOTS:
    void addDelivery();
    void showInvoice();
    void changePaidState();

private:
    ObjectPage *m_page;
    const DeliverySeries &m_series;
    QPushButton *m_btnAdd;
    QPushButton *m_btnCopy = nullptr;
    QPushButton *m_btnShow;
    QPushButton *m_btnPaidState;
};
