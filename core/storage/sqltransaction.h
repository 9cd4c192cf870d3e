#pragma once
#include "kelvor2_export.h"

namespace KELVOR {

class CampaignDatabase;

/** The transaction guard of one campaign database's connection: a write that takes more
 *  than one statement runs between a guard's construction and its `commit()`, so that a
 *  failure leaves the database as it was.
 *
 *      SqlTransaction guard(database);
 *      if (!first.exec() || !second.exec())
 *          return false;              // the destructor rolls back
 *      return guard.commit();
 *
 *  A write that fails inside the transaction dooms it: the later writes of the same
 *  transaction fail at once, without touching the database (an action of many writes on a
 *  database that another program holds locked waits once, not once per write), and the
 *  outermost `commit()` rolls back. On a campaign database that watches its revision
 *  (`CampaignDatabase::claimRevision`), the first write claims the next revision, which the
 *  commit makes the campaign's.
 *
 *  Nesting: a guard made while another guard of the same database holds an open
 *  transaction joins that transaction instead of starting one. Its `commit()` changes
 *  nothing in the database and returns whether the shared transaction is still sound;
 *  its `rollback()`, or its destruction without `commit()`, marks the shared transaction
 *  failed, so that the outermost guard's `commit()` rolls everything back and returns
 *  false. Guards nest like scopes: an inner guard ends before the guard it joined.
 *
 *  The state lives with the database, whose connection belongs to one thread; guards of
 *  two databases never meet. Statements that MySQL commits implicitly (CREATE, ALTER,
 *  DROP) end a transaction on the server whatever the guard says; run them outside guards. */
class KELVOR2_EXPORT SqlTransaction
{
public:
    /** Begins a transaction on the database's connection, or joins the one an enclosing
     *  guard holds. A MySQL connection that the server dropped since the last statement
     *  (server restarted, connection idle past its wait_timeout) is made again first
     *  (`CampaignDatabase::reconnectAfter`): nothing of the change has run yet. Without a
     *  database the guard is not active and `commit()` returns false. When no
     *  transaction could be begun (connection not open, server away), the guard is not
     *  active either, and holds the database as in a failed transaction while it lives:
     *  every write meant to run inside it is refused (the failure to begin stays the
     *  last error), so that none runs, and commits, on its own; `commit()` returns false. */
    explicit SqlTransaction(CampaignDatabase *p_database);
    /** Rolls back (or, when joined, marks the shared transaction failed) unless
     *  `commit()` or `rollback()` was called. */
    ~SqlTransaction();

    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    /** True when the guard holds or joined a transaction that has not failed. */
    bool isActive() const;

    /** Outermost guard: commits, or rolls back when the transaction was marked failed or
     *  the commit itself fails; true when the changes are in the database. Joined guard:
     *  changes nothing and returns whether the shared transaction is still sound. A second
     *  call returns false. */
    bool commit();

    /** Outermost guard: rolls back now. Joined guard: marks the shared transaction failed. */
    void rollback();

private:
    /** Begins the outermost transaction, on a new connection when the server dropped the
     *  one it had; false, the failure reported, when none could begin. */
    bool begin();
    bool joinsOpenTransaction() const;

    CampaignDatabase *m_database;
    bool m_outermost = false;
    bool m_finished = false;
    unsigned long long m_generation = 0;
};

} // namespace KELVOR
