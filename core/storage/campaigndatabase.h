#pragma once
#include "kelvor2_export.h"
#include "campaign/dbinfos.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "people/permissions.h"
#include "storage/preparedstatements.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class QSqlError;

namespace KELVOR {

class Campaign;
class Pay;
class SqlPrefetch;
class POSButtonContent;

/** The SQL database of a database campaign: a local SQLite file (StorageFormat 2, the file
 *  path in the database field of the connection data) or a MySQL database (StorageFormat 1).
 *
 *  Each object registers a connection of its own, under a name no other object uses, and
 *  every statement of the campaign it serves runs on it (`SqlStatement`, `SqlTransaction`,
 *  `SqlTable`); so several database campaigns can be open in one process, and the toolkit's
 *  default connection is never used. The connection belongs to the thread that opened it.
 *  A MySQL connection that the server dropped (restarted, or the connection idle past its
 *  wait_timeout) is made again by the next transaction or statement that finds it gone,
 *  while no transaction is open (`reconnect`). Not a QObject; throws nothing; shows no
 *  message: failures give false and `getLastDBError()` gives the text. */
class KELVOR2_EXPORT CampaignDatabase
{
public:
    /** Version written into TCampaign.DBVersion by `createDatabase`. */
    static constexpr int SCHEMA_VERSION = 3;

    /** Keeps a copy of the connection data and the format and picks the connection's name;
     *  opens nothing. */
    CampaignDatabase(const KELVOR::DBInfos &p_infos, KELVOR::StorageFormat p_format);
    /** Closes the connection and removes it from the toolkit's list. */
    ~CampaignDatabase();

    CampaignDatabase(const CampaignDatabase &) = delete;
    CampaignDatabase &operator=(const CampaignDatabase &) = delete;

    /** Registers this object's connection (driver "QSQLITE" for a local database, "QMYSQL"
     *  otherwise), replacing the one it registered before, and opens it with the connection
     *  data. True when it opened; otherwise `p_error` gets the driver's text (for MySQL the
     *  server's message, such as an access denied) and the result is false. */
    bool createConnexion(QString &p_error);
    /** The same, the error text only through `getLastDBError()`. */
    bool createConnexion();
    /** Opens the registered connection when it is closed; true when it is open afterwards. */
    bool openConnexion();
    /** Makes the connection to a MySQL server again, on the same connection name, after the
     *  server dropped it (stopped or restarted, or the connection idle past its
     *  wait_timeout): only while no transaction is open, as one that was open died with the
     *  connection and nothing of it may run again on another. The revision watched stays
     *  the one this program last read or wrote. True when a new connection is open; every
     *  statement prepared on the old one prepares again (`connectionGeneration`). */
    bool reconnect();
    /** Whether a statement that failed with `p_error` (a default error: it found the
     *  connection closed) may run once more: the connection to a MySQL server was lost, no
     *  transaction is open, and `reconnect()` made a new connection. False for any other
     *  failure; when the server cannot be reached, the failure reported afterwards says so
     *  in words. A write whose statement may have reached the server is never run again
     *  this way: writes run in transactions, whose beginning is what runs again. */
    bool reconnectAfter(const QSqlError &p_error);
    /** What a statement that finds the connection closed tells: that the server cannot be
     *  reached, when the connection went and could not be made again; that it is not
     *  open, when it was closed (`closeConnexion`) or never opened. */
    QString closedConnectionText() const;
    /** Counts the connections this object has made; a statement prepared under an earlier
     *  one prepares again before it runs. */
    quint64 connectionGeneration() const { return m_generation; }
    /** Closes the connection when it is open. */
    void closeConnexion();

    /** The connection data kept by this object (the password included: never log it). */
    const KELVOR::DBInfos *getDBInformations() const { return &m_infos; }
    /** Replaces the connection data; the open connection is not touched until the caller
     *  closes it and calls `createConnexion()` again. */
    void setDBInformations(const KELVOR::DBInfos &p_infos) { m_infos = p_infos; }
    KELVOR::StorageFormat getStorageFormat() const { return m_format; }

    /** How long a statement on a local database waits for another program's write to end
     *  before it gives up, in milliseconds: long enough for a short write of another
     *  window or program, short enough not to freeze the window that stores. */
    static constexpr int LocalLockWaitMs = 1500;
    /** The same wait on a MySQL server, which counts whole seconds: the local wait rounded
     *  up. It holds for row locks and for locks of whole tables. */
    static constexpr int ServerLockWaitSeconds = (LocalLockWaitMs + 999) / 1000;
    /** How long opening a connection to a MySQL server waits for the server to answer, in
     *  seconds: the program connects again by itself inside a user's change, and a host
     *  that drops what is sent to it would otherwise hold the window for minutes. */
    static constexpr int ServerConnectWaitSeconds = 10;

    /** This object's connection (invalid before `createConnexion`). Statements take it from
     *  here; a caller never keeps it beyond the object's life. */
    QSqlDatabase connection() const;
    /** The name under which the connection is registered; unique in the process. */
    QString connectionName() const { return m_connectionName; }

    /** The statements prepared on this object's connection, kept for reuse by
     *  `SqlStatement`; emptied whenever the connection closes. */
    PreparedStatements &preparedStatements() { return m_statements; }

    /** Text of the last failure of a statement, a transaction or a connection of this
     *  object; empty when none. */
    QString getLastDBError() const;
    /** Keeps the driver's text of a failure for `getLastDBError()`; statements and
     *  transactions on this database call it. An empty text only clears the last one. */
    void reportError(const QString &p_error);
    /** The same for a statement's error, whose code tells whether the statement met a key
     *  the database holds already (`lastFailureWasStale`), and whether it waited for another
     *  program's lock in vain (`getLockWaits`). The texts of a lock and of a lost connection
     *  are the program's own words (`SqlErrorText`): a connection lost inside a transaction
     *  undid the change; lost outside one, the server could not be reached again. */
    void reportError(const QSqlError &p_error);
    /** The same for a failed commit: a connection lost after the commit was sent leaves
     *  unknown whether the server stored the change, and says so. */
    void reportCommitError(const QSqlError &p_error);
    /** The last failure was a write that met what another program stored since this
     *  campaign was read: the campaign's revision had moved on (`claimRevision`), or the
     *  write met a row of the same key, as the campaign itself never gives one id twice. */
    bool lastFailureWasStale() const { return m_lastFailureStale; }
    /** The last failure was a wait for another program's lock that did not end in time. */
    bool lastFailureWasLocked() const { return m_lastFailureLocked; }
    /** How many statements waited for another program's write lock and gave up
     *  (`LocalLockWaitMs`, on MySQL `ServerLockWaitSeconds`, each): a long action must cost
     *  one such wait at most. */
    quint64 getLockWaits() const { return m_lockWaits; }

    /* The campaign's revision: TCampaign.Revision, which every change of a program that
     * reads it moves on by one, in the transaction of the change. A program writes only
     * over the revision it last read or wrote itself, so that a change never lands on
     * what another program stored meanwhile unseen: the first write of a transaction
     * claims the next revision (`claimRevision`), and one that finds another revision is
     * refused as stale, its transaction rolled back. Writes are checked from
     * `watchRevision` on (the campaign read), not while a database is made or upgraded. */
    /** Checks every later write against `p_revision`, the revision the campaign was read at. */
    void watchRevision(qint64 p_revision) { m_revision = p_revision; }
    /** Reads TCampaign.Revision and watches it; false when it cannot be read. */
    bool readRevision();
    /** Whether writes are checked against a revision. */
    bool watchesRevision() const { return m_revision.has_value(); }
    /** Whether a transaction of a guard is open on the connection. */
    bool inTransaction() const { return m_transaction.open; }
    /** Called by a write statement before it runs. A transaction that a failed write
     *  doomed refuses it at once (the failure's text stays the last error), so that an
     *  action of many writes waits for a lock once at most; the first checked write of a
     *  transaction claims the next revision. False when the write must not run. */
    bool admitWrite(bool p_checked);
    /** A write failed inside the open transaction: the transaction is doomed (its
     *  outermost guard rolls it back, and no later write of it runs). */
    void writeFailed();
    /** How many users the database holds now; -1 when it cannot tell. */
    int countStoredUsers();
    /** How many failures (statements, transactions, connections) this object has had; a
     *  caller that must know whether a write of its own went through compares the count
     *  before and after. */
    quint64 getFailureCount() const { return m_failures; }

    /** Runs one complete statement given as text, on this object's connection: true on
     *  success. The text must be a constant of the program: values are never written into
     *  statements (they are bound, see `SqlStatement`). */
    bool executeQuery(const QString &p_statement);

    /** Fills the empty database the connection is open on: runs the schema script at
     *  `p_scriptPath` statement by statement (statements end with ";" outside quotes and
     *  comments), then writes the rows every campaign database starts with (organisation,
     *  permissions, currency, point-of-sale layout, the 28 rows of each per-type table and
     *  the TCampaign row named `p_name`, at schema version SCHEMA_VERSION).
     *
     *  On SQLite the script is run by the `sqlite3` tool (started with an argument list, its
     *  standard input closed) in one transaction, and the database must hold no table
     *  before; when the rows then fail, the file is emptied again, so a failure leaves an
     *  empty database. MySQL commits each table creation at once: a failing script leaves
     *  the tables made before the failure. The rows are one transaction on both, so a
     *  failed creation never leaves a TCampaign row that a later opening would take for a
     *  campaign. True when everything was written; otherwise false and `getLastDBError()`
     *  says why (for a script the tool rejects, the tool's own message). */
    bool createDatabase(const QString &p_name, const QString &p_scriptPath);

    /* Shared rows: values that several objects carry (address, login, permission flags,
     * vendor pay, point-of-sale button look), each kept in a table of its own; the owner
     * keeps the row's ID. Each operation is one statement on the database of the campaign
     * it is given (none without one), so it joins the transaction of an enclosing
     * `SqlTransaction` (the owner's insert, save or delete), and reports failure by its
     * result, the driver's text going to the database's last error:
     * - insert: the new row's ID, never 0; 0 when the row could not be written;
     * - update: true when the statement ran (an ID without a row changes nothing and
     *   succeeds); the row ID does not change;
     * - get: the stored value with `p_ok` true; a default value (empty texts, all flags
     *   off, a zero pay scheme bound to nothing, an empty button look) with `p_ok` false
     *   when the statement fails or there is no such row;
     * - delete: true when the statement ran (an ID without a row succeeds).
     * Pay values are bound as double precision; a password is stored as the digest the
     * LoginInfos holds, nothing is hashed here. Pay amounts read back rounded to
     * ten-thousandths. */
    static int insertLocation(const KELVOR::Campaign *p_campaign, const KELVOR::Location *p_location);
    static bool updateLocation(const KELVOR::Campaign *p_campaign, const KELVOR::Location *p_location, unsigned int p_id);
    static KELVOR::Location getLocation(const KELVOR::Campaign *p_campaign, unsigned int p_id, bool &p_ok);
    static bool deleteLocation(const KELVOR::Campaign *p_campaign, unsigned int p_id);

    static int insertLoginInfos(const KELVOR::Campaign *p_campaign, const KELVOR::LoginInfos *p_loginInfos);
    static bool updateLoginInfos(const KELVOR::Campaign *p_campaign, const KELVOR::LoginInfos *p_loginInfos, unsigned int p_id);
    static KELVOR::LoginInfos getLoginInfos(const KELVOR::Campaign *p_campaign, unsigned int p_id, bool &p_ok);
    static bool deleteLoginInfos(const KELVOR::Campaign *p_campaign, unsigned int p_id);

    static int insertPermissions(const KELVOR::Campaign *p_campaign, const KELVOR::Permissions *p_permissions);
    static bool updatePermissions(const KELVOR::Campaign *p_campaign, const KELVOR::Permissions *p_permissions, unsigned int p_id);
    static KELVOR::Permissions getPermissions(const KELVOR::Campaign *p_campaign, unsigned int p_id, bool &p_ok);
    static bool deletePermissions(const KELVOR::Campaign *p_campaign, unsigned int p_id);

    // Callers of these include "people/pay.h" and "catalogue/posbuttoncontent.h".
    static int insertPay(const KELVOR::Campaign *p_campaign, const KELVOR::Pay *p_pay);
    static bool updatePay(const KELVOR::Campaign *p_campaign, const KELVOR::Pay *p_pay, unsigned int p_id);
    static KELVOR::Pay getPay(const KELVOR::Campaign *p_campaign, unsigned int p_id, bool &p_ok);
    static bool deletePay(const KELVOR::Campaign *p_campaign, unsigned int p_id);

    static int insertPOSButtonContent(const KELVOR::Campaign *p_campaign, const KELVOR::POSButtonContent *p_content);
    static bool updatePOSButtonContent(const KELVOR::Campaign *p_campaign, const KELVOR::POSButtonContent *p_content, unsigned int p_id);
    static KELVOR::POSButtonContent getPOSButtonContent(const KELVOR::Campaign *p_campaign, unsigned int p_id, bool &p_ok);
    static bool deletePOSButtonContent(const KELVOR::Campaign *p_campaign, unsigned int p_id);

private:
    friend class SqlTransaction;
    friend class SqlPrefetch;

    /** The transaction that the outermost `SqlTransaction` of this database holds. */
    struct TransactionState
    {
        bool open = false;
        bool failed = false;
        /** The server began it; a guard that could not begin one holds it failed, so that
         *  nothing meant to run inside it runs outside a transaction. */
        bool begun = false;
        unsigned long long generation = 0;
        /** The revision the transaction's writes claimed; it becomes the campaign's on commit. */
        std::optional<qint64> claimed;
    };

    /** Moves the revision on in the open transaction, from the one last read or written;
     *  a revision another program moved is refused as stale. */
    bool claimRevision();

    /** What every new connection is told: SQLite checks foreign keys; MySQL waits for
     *  locks as briefly as SQLite does. */
    void prepareSession();
    /** The connection is replaced or closed: the statements prepared on it serve no more,
     *  and those still held prepare again (`connectionGeneration`). */
    void forgetStatements();
    bool insertDefaultRows(const QString &p_name);
    /** Runs the schema script into the SQLite file with the sqlite3 tool, in one transaction. */
    bool runSQLiteTool(const QString &p_scriptPath);
    /** Empties the SQLite file of a creation that failed after the script, and reopens it. */
    void emptySQLiteFile();
    bool fail(const QString &p_error);

    KELVOR::DBInfos m_infos;
    KELVOR::StorageFormat m_format;
    QString m_connectionName;
    QString m_lastError;
    bool m_lastFailureStale = false;
    bool m_lastFailureLocked = false;
    quint64 m_failures = 0;
    quint64 m_lockWaits = 0;
    quint64 m_generation = 0;
    /** Closed by `closeConnexion`: no statement opens it again by itself. */
    bool m_closedByOwner = false;
    std::optional<qint64> m_revision;
    TransactionState m_transaction;
    SqlPrefetch *m_prefetch = nullptr;
    PreparedStatements m_statements;
};

} // namespace KELVOR
