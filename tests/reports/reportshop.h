#pragma once
#include "campaign/currency.h"
#include "campaign/location.h"
#include "people/order.h"
#include "support/ordershop.h"

#include <QDate>
#include <QImage>

namespace KelvorTest {

/** The order shop with what report queries read, the same in every report test:
 *  - the currency Euro, sign "€" after the amount;
 *  - Alice (position 0) lives in Paris and has a 2 x 2 red picture; Bob (position 1);
 *    a third customer, "Smith & <Sons>", whose name needs escaping in HTML;
 *  - orders at positions 0 (Alice, one coffee, 31 January 2010), 1 (Bob, two teas) and
 *    2 (Bob, one coffee), so Bob's second order is the campaign's order 2 and Bob owes
 *    4.50 in all. */
struct ReportShop : OrderShop
{
    ReportShop()
    {
        const KELVOR::Currency euro(100, QStringLiteral("Euro"), QStringLiteral("EUR"),
                                    QStringLiteral("€"), KELVOR::Currency::SignAfter);
        campaign->setCurrency(&euro);

        KELVOR::Location paris;
        paris.setCity(QStringLiteral("Paris"));
        paris.setPhone(QStringLiteral("01 23"));
        alice->setLocation(paris);
        picture = QImage(2, 2, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        alice->setPicture(picture);
        sons = campaign->addCustomer(QStringLiteral("Smith & <Sons>"), QStringLiteral("Ltd"), 1);

        orders[0] = sell(alice, coffee, 1);
        orders[0]->setDate(QDate(2010, 1, 31));
        orders[1] = sell(bob, tea, 2);
        orders[2] = sell(bob, coffee, 1);
        alice->recalculateAmounts();
        bob->recalculateAmounts();
    }

    KELVOR::Order *sell(KELVOR::Customer *p_customer, KELVOR::PLU *p_plu, unsigned int p_quantity)
    {
        KELVOR::Order *order = campaign->addOrder();
        order->setCustomer(p_customer);
        order->addItem(p_plu, p_quantity);
        order->recalculateAmounts();
        return order;
    }

    QImage picture;
    KELVOR::Customer *sons = nullptr;
    KELVOR::Order *orders[3] = {};
};

} // namespace KelvorTest
