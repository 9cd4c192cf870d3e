#include "storage/sqltransaction.h"

#include "storage/campaigndatabase.h"

#include <QSqlError>

namespace KELVOR {

SqlTransaction::SqlTransaction(CampaignDatabase *p_database) : m_database(p_database)
{
    if (!m_database) {
        m_finished = true;
        return;
    }
    CampaignDatabase::TransactionState &state = m_database->m_transaction;
    if (state.open) {
        m_generation = state.generation;
        return;
    }
    // A transaction that could not begin is held failed all the same: the writes meant to
    // run inside it are refused, instead of each running (and committing) on its own.
    const bool begun = begin();
    m_outermost = true;
    state.open = true;
    state.failed = !begun;
    state.begun = begun;
    state.claimed.reset();
    m_generation = ++state.generation;
}

bool SqlTransaction::begin()
{
    QSqlDatabase connection = m_database->connection();
    if (connection.isOpen() && connection.transaction())
        return true;
    // Nothing of the change has run yet: a connection the server dropped (restarted, or
    // idle too long) is made again, and the transaction begins on the new one.
    const QSqlError error = connection.isOpen() ? connection.lastError() : QSqlError();
    if (m_database->reconnectAfter(error)) {
        connection = m_database->connection();
        if (connection.transaction())
            return true;
        m_database->reportError(connection.lastError());
        return false;
    }
    if (error.type() == QSqlError::NoError)
        m_database->reportError(m_database->closedConnectionText());
    else
        m_database->reportError(error);
    return false;
}

SqlTransaction::~SqlTransaction()
{
    if (!m_finished)
        rollback();
}

bool SqlTransaction::joinsOpenTransaction() const
{
    const CampaignDatabase::TransactionState &state = m_database->m_transaction;
    return state.open && state.generation == m_generation;
}

bool SqlTransaction::isActive() const
{
    return !m_finished && joinsOpenTransaction() && !m_database->m_transaction.failed;
}

bool SqlTransaction::commit()
{
    if (m_finished)
        return false;
    m_finished = true;
    if (!joinsOpenTransaction())
        return false;
    CampaignDatabase::TransactionState &state = m_database->m_transaction;
    if (!m_outermost)
        return !state.failed;

    state.open = false;
    QSqlDatabase connection = m_database->connection();
    if (state.failed) {
        if (state.begun)
            connection.rollback();
        return false;
    }
    if (!connection.commit()) {
        m_database->reportCommitError(connection.lastError());
        connection.rollback();
        return false;
    }
    if (state.claimed)
        m_database->m_revision = state.claimed;
    return true;
}

void SqlTransaction::rollback()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!joinsOpenTransaction())
        return;
    CampaignDatabase::TransactionState &state = m_database->m_transaction;
    if (!m_outermost) {
        state.failed = true;
        return;
    }
    state.open = false;
    if (state.begun)
        m_database->connection().rollback();
}

} // namespace KELVOR
