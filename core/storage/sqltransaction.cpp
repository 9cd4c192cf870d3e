#include "storage/sqltransaction.h"

#include <QSqlDatabase>

namespace KELVOR {

namespace {

// The transaction the outermost guard of this thread holds. `generation` tells a joined
// guard whether the transaction it joined is still the one that is open.
struct OpenTransaction
{
    bool open = false;
    bool failed = false;
    unsigned long long generation = 0;
};

thread_local OpenTransaction t_transaction;

bool joinsOpenTransaction(unsigned long long generation)
{
    return t_transaction.open && t_transaction.generation == generation;
}

} // namespace

SqlTransaction::SqlTransaction()
{
    if (t_transaction.open) {
        m_generation = t_transaction.generation;
        return;
    }
    QSqlDatabase database = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!database.isOpen() || !database.transaction()) {
        m_finished = true;
        return;
    }
    m_outermost = true;
    t_transaction.open = true;
    t_transaction.failed = false;
    m_generation = ++t_transaction.generation;
}

SqlTransaction::~SqlTransaction()
{
    if (!m_finished)
        rollback();
}

bool SqlTransaction::isActive() const
{
    return !m_finished && joinsOpenTransaction(m_generation) && !t_transaction.failed;
}

bool SqlTransaction::commit()
{
    if (m_finished)
        return false;
    m_finished = true;
    if (!joinsOpenTransaction(m_generation))
        return false;
    if (!m_outermost)
        return !t_transaction.failed;

    t_transaction.open = false;
    QSqlDatabase database = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (t_transaction.failed || !database.commit()) {
        database.rollback();
        return false;
    }
    return true;
}

void SqlTransaction::rollback()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!joinsOpenTransaction(m_generation))
        return;
    if (!m_outermost) {
        t_transaction.failed = true;
        return;
    }
    t_transaction.open = false;
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).rollback();
}

} // namespace KELVOR
