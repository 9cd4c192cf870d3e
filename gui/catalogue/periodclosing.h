#pragma once
#include "foundation/batchoutcome.h"

#include "campaign/quantity.h"

#include <QDate>
#include <QString>
#include <QVector>

class StoreCheck;

namespace KELVOR {
class Campaign;
class CampaignObject;
}

/** What closing the current period does to the campaign once every question was answered
 *  Yes: the operations that are not delivered set delivered or deleted, every date brought
 *  inside the period, the stock of each product taken, then the core asked to close.
 *  Everything it changes is saved, so a database holds what memory holds. All or nothing:
 *  a database runs the whole close in one transaction, and a refused step leaves the
 *  campaign as it was, in the database and in memory. Nothing is changed before
 *  `apply()`. */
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

    /** What stops the close before anything is changed (a storage that keeps no closed
     *  periods); empty when it may go ahead. */
    QString refusal() const;

    /** What became of `apply()`. */
    enum class Outcome {
        Closed,
        /** Nothing changed: the core's reason is in the error, or the storage refused a
         *  step (p_check holds the refusal, every object is as it was). */
        Refused,
        /** The close is made in memory but the database did not commit it. */
        NotCommitted
    };
    /** Applies the answers and closes the period named p_name, every object changed kept
     *  in p_check first; the core's reason in p_error when it refuses. The stock taken
     *  before the close, one figure per product in list order, is kept in `stock()`. */
    Outcome apply(const QString &p_name, QString &p_error, StoreCheck &p_check);
    const QVector<KELVOR::Quantity> &stock() const { return m_stock; }
    /** Every operation `apply()` changed, and where a refusal stopped it
     *  (`StoreCheck::tellAsBatch`). */
    const BatchOutcome &outcome() const { return m_outcome; }

private:
    void settlePending(StoreCheck &p_check);
    void clampDates(StoreCheck &p_check);
    /** Saves the object changed for the close, named at p_index in the outcome, noting
     *  there when the storage refused it. */
    void save(KELVOR::CampaignObject &p_object, qsizetype p_index, StoreCheck &p_check);
    /** Names the object about to be removed in the outcome; its index there. */
    qsizetype named(const KELVOR::CampaignObject &p_object);

    KELVOR::Campaign &m_campaign;
    QVector<KELVOR::Quantity> m_stock;
    BatchOutcome m_outcome;
};
