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
    QSqlDatabase connection = m_database->connection();
    if (!connection.isOpen() || !connection.transaction()) {
        m_database->reportError(connection.lastError());
        m_finished = true;
        return;
    }
    m_outermost = true;
    state.open = true;
    state.failed = false;
    state.claimed.reset();
    m_generation = ++state.generation;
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
    if (state.failed)
        return connection.rollback() && false;
    if (!connection.commit()) {
        m_database->reportError(connection.lastError());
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
    m_database->connection().rollback();
}

} // namespace KELVOR
