/*
 * Sorts database errors by the driver's native code and gives the text shown to the user. The
 * predicates all read the code through one helper, so SQLite and MySQL errors pass through the
 * same checks without asking which driver is in use. The general text function tries the lock
 * check, then the lost-connection check, and otherwise keeps the driver's own words. No state is
 * kept between calls.
 */
#include "storage/sqlerrortext.h"

#include <QCoreApplication>
#include <QSqlError>

namespace KELVOR {

namespace {

// SQLite's primary result codes; its extended codes keep them in their low byte.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;

// MySQL's and MariaDB's codes start at 1000; no code that SQLite defines, extended ones
// included, takes one of these values.
constexpr int MysqlLockWaitTimeout = 1205;     // ER_LOCK_WAIT_TIMEOUT
constexpr int MysqlDeadlock = 1213;            // ER_LOCK_DEADLOCK
constexpr int MysqlConnectionKilled = 1927;    // ER_CONNECTION_KILLED
constexpr int MysqlServerGone = 2006;          // CR_SERVER_GONE_ERROR: nothing was sent
constexpr int MysqlServerLost = 2013;          // CR_SERVER_LOST: lost while awaiting the answer
constexpr int MysqlServerLostExtended = 2055;  // CR_SERVER_LOST_EXTENDED
constexpr int MysqlIdleTimeout = 4031;         // ER_CLIENT_INTERACTION_TIMEOUT (MySQL 8)

// Gives 0 when the error is of type NoError or its native code is empty or not a number; 0 matches
// none of the codes above, so the predicates then answer false.
int codeOf(const QSqlError &p_error)
{
    bool number = false;
    const int code = p_error.nativeErrorCode().toInt(&number);
    return number && p_error.type() != QSqlError::NoError ? code : 0;
}

} // namespace

bool SqlErrorText::isLocked(const QSqlError &p_error)
{
    // The low byte identifies SQLite's extended codes: 517 & 0xff is 5, so it counts as busy.
    // Without the limit of 1000, MySQL's 1029 would match too, since its low byte is also 5.
    const int code = codeOf(p_error);
    if (code == MysqlLockWaitTimeout || code == MysqlDeadlock)
        return true;
    // Extended SQLite codes of busy and locked states stay below 1000.
    return code > 0 && code < 1000 && ((code & 0xff) == SqliteBusy || (code & 0xff) == SqliteLocked);
}

bool SqlErrorText::isConnectionLost(const QSqlError &p_error)
{
    switch (codeOf(p_error)) {
    case MysqlConnectionKilled:
    case MysqlServerGone:
    case MysqlServerLost:
    case MysqlServerLostExtended:
    case MysqlIdleTimeout:
        return true;
    default:
        return false;
    }
}

bool SqlErrorText::wasNotSent(const QSqlError &p_error)
{
    // Narrower than isConnectionLost: after 2013 the server may already have run the statement, so
    // that code gives false here.
    return codeOf(p_error) == MysqlServerGone;
}

QString SqlErrorText::lockedText()
{
    return QCoreApplication::translate("SqlErrorText",
                                       "Another program is writing to this campaign, and it did not finish in "
                                       "time. Try again in a moment.");
}

QString SqlErrorText::lostDuringChangeText()
{
    return QCoreApplication::translate("SqlErrorText",
                                       "The connection to the database server was lost during the change, so the "
                                       "server kept none of it: try again, and the program connects again by "
                                       "itself.");
}

QString SqlErrorText::lostAtCommitText()
{
    return QCoreApplication::translate("SqlErrorText",
                                       "The connection to the database server was lost before the server "
                                       "confirmed the change, so whether it was stored is not known: open the "
                                       "campaign again to see what it holds.");
}

QString SqlErrorText::serverAwayText()
{
    return QCoreApplication::translate("SqlErrorText",
                                       "The database server cannot be reached: check that it is running and that "
                                       "this computer can reach it, then try again.");
}

QString SqlErrorText::of(const QSqlError &p_error)
{
    if (isLocked(p_error))
        return lockedText();
    // The error alone does not show whether a commit was under way. This text says nothing was
    // kept, so a caller whose commit failed has to choose lostAtCommitText itself.
    if (isConnectionLost(p_error))
        return lostDuringChangeText();
    return p_error.text();
}

} // namespace KELVOR
