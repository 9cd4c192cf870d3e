#pragma once
#include "campaign/quantity.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace KELVOR {
class Campaign;
}

/** What closing the current period does to the campaign once every question was answered
 *  Yes: the operations that are not delivered set delivered or deleted, every date brought
 *  inside the period, the stock of each product taken, then the core asked to close.
 *  Everything it changes is saved, so a database or a shared campaign holds what memory
 *  holds. Nothing is changed before `apply()`. */
class PeriodClosing
{
public:
    /** What becomes of the orders (or deliveries) that are not delivered. */
    enum class Pending { None, SetDelivered, Delete };

    explicit PeriodClosing(KELVOR::Campaign &p_campaign);

    /** The first day of the period to close: the campaign's creation, or the end of the
     *  last closed period. */
    QDate start() const;
    /** Whether a closed period has exactly the range the next one would have. */
    bool rangeTaken() const;

    Pending orders = Pending::None;
    Pending deliveries = Pending::None;

    /** Applies the answers and closes the period named p_name; false with the core's
     *  reason in p_error when it refuses. The stock taken before the close, one figure per
     *  product in list order, is kept in `stock()`. */
    bool apply(const QString &p_name, QString &p_error);
    const QVector<KELVOR::Quantity> &stock() const { return m_stock; }

private:
    void settlePending();
    void clampDates();

    KELVOR::Campaign &m_campaign;
    QVector<KELVOR::Quantity> m_stock;
};
