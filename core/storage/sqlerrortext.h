#pragma once
#include "kelvor2_export.h"

#include <QString>

class QSqlError;

namespace KELVOR {

/** The text a failure of the campaign's database leaves for the user: the driver's own,
 *  except where it names a state the user can act on and the driver's words do not say
 *  so (a database another program holds locked: "database is locked Unable to fetch
 *  row", "Lock wait timeout exceeded"; a MySQL server that dropped the connection:
 *  "Server has gone away"). */
class KELVOR2_EXPORT SqlErrorText
{
public:
    static QString of(const QSqlError &p_error);
    /** Whether the failure is a wait for another program's write that did not end in
     *  time: SQLite's busy and locked states, a MySQL lock wait that timed out, or a
     *  deadlock that the server broke by undoing this program's transaction. */
    static bool isLocked(const QSqlError &p_error);
    /** Whether the failure is the loss of the connection to a MySQL server: the server
     *  stopped or restarted, or closed a connection left idle past its wait_timeout, or
     *  killed it. The server undoes the open transaction of a connection it loses. */
    static bool isConnectionLost(const QSqlError &p_error);
    /** Whether the statement surely never reached the server: the connection was known to
     *  be gone (or went) before the statement was sent. A statement that lost the
     *  connection while the server's answer was awaited may have run. */
    static bool wasNotSent(const QSqlError &p_error);

    /** Another program's write held the change up for longer than the program waits. */
    static QString lockedText();
    /** The connection went during a change, whose transaction the server then undid. */
    static QString lostDuringChangeText();
    /** The connection went before the server confirmed a change: it may or may not be stored. */
    static QString lostAtCommitText();
    /** The connection went and could not be made again. */
    static QString serverAwayText();
};

} // namespace KELVOR
