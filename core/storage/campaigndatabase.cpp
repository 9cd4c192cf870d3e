#include "storage/campaigndatabase.h"

#include "campaign/currency.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/poslayout.h"
#include "people/pay.h"
#include "people/permissions.h"
#include "campaign/campaign.h"
#include "campaign/logging.h"
#include "storage/campaigntables.h"
#include "storage/sqlerrortext.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <atomic>
#include <optional>
#include <type_traits>

namespace KELVOR {

namespace {

// Object types 0 to 27: one row each in TCustomIDs, TBarcodeTypes and TStartIDs.
constexpr int OBJECT_TYPE_COUNT = NumberOfObjectTypes;

// Connection names are unique in the process, so that campaigns never share one.
std::atomic<quint64> s_connectionSerial{0};

CampaignDatabase *databaseOf(const Campaign *p_campaign)
{
    return p_campaign ? p_campaign->getDatabase() : nullptr;
}

// A shared row's insert as the owners expect it: the new id, or 0 when nothing was written.
template <class Row>
int insertShared(const SqlTable<Row> &p_table, const Campaign *p_campaign, const Row *p_row)
{
    quint32 id = 0;
    if (!p_row || !p_table.insert(databaseOf(p_campaign), *p_row, &id))
        return 0;
    return int(id);
}

// Without the row: the value type's default, with ok false.
template <class Row>
Row getShared(const SqlTable<Row> &p_table, const Campaign *p_campaign, unsigned int p_id, bool &p_ok)
{
    Row row;
    p_ok = p_table.select(databaseOf(p_campaign), p_id, row);
    return p_ok ? row : Row();
}

// A trigger body holds ";" of its own: its statement ends only at the ";" after END.
bool isInsideTriggerBody(const QString &statement)
{
    static const QRegularExpression createTrigger(
        QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression endsWithEnd(QStringLiteral("\\bEND\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return createTrigger.match(statement).hasMatch() && !endsWithEnd.match(statement).hasMatch();
}

/* The statements of a schema script, in order. A statement ends at a ";" that stands
 * outside a quoted text ('...', "...", `...`), a comment (-- to the end of the line,
 * slash-star to star-slash) and a trigger body; a last statement without ";" counts too.
 * Comments are dropped; statements that hold nothing but blanks are skipped. A backslash
 * escapes the next character inside quotes when `backslashEscapes` (MySQL). */
QStringList splitStatements(const QString &script, bool backslashEscapes)
{
    QStringList statements;
    QString current;
    const auto finish = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty())
            statements << statement;
        current.clear();
    };

    const qsizetype length = script.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < length ? script.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"' || c == u'`') {
            current += c;
            for (++i; i < length; ++i) {
                const QChar q = script.at(i);
                current += q;
                if (backslashEscapes && q == u'\\' && c != u'`' && i + 1 < length) {
                    current += script.at(++i);
                } else if (q == c) {
                    // A doubled quote stands for the quote itself.
                    if (i + 1 < length && script.at(i + 1) == c)
                        current += script.at(++i);
                    else
                        break;
                }
            }
        } else if (c == u'-' && next == u'-') {
            while (i < length && script.at(i) != u'\n')
                ++i;
            current += u'\n';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? length : end + 1;
            current += u' ';
        } else if (c == u';' && !isInsideTriggerBody(current)) {
            finish();
        } else {
            current += c;
        }
    }
    finish();
    return statements;
}

} // namespace

CampaignDatabase::CampaignDatabase(const DBInfos &p_infos, StorageFormat p_format)
    : m_infos(p_infos),
      m_format(p_format),
      m_connectionName(QStringLiteral("kelvor-campaign-%1").arg(++s_connectionSerial))
{
}

CampaignDatabase::~CampaignDatabase()
{
    closeConnexion();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase CampaignDatabase::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool CampaignDatabase::createConnexion(QString &p_error)
{
    p_error.clear();
    m_lastError.clear();
    // The revision watched stays: the campaign in memory is still the one read at it.
    m_transaction = TransactionState();
    forgetStatements();
    m_closedByOwner = false;
    if (QSqlDatabase::contains(m_connectionName)) {
        connection().close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }

    const QString driver = m_format == StorageFormat::LocalDatabase ? QStringLiteral("QSQLITE")
                                                                    : QStringLiteral("QMYSQL");
    QSqlDatabase database = QSqlDatabase::addDatabase(driver, m_connectionName);
    database.setHostName(m_infos.getHost());
    database.setDatabaseName(m_infos.getDatabase());
    database.setUserName(m_infos.getUser());
    database.setPassword(m_infos.getPassword());
    database.setPort(m_infos.getPort());
    if (m_format == StorageFormat::LocalDatabase)
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(LocalLockWaitMs));
    else
        database.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(ServerConnectWaitSeconds));
    if (database.open()) {
        prepareSession();
        return true;
    }

    p_error = database.lastError().text();
    reportError(p_error);
    return false;
}

bool CampaignDatabase::createConnexion()
{
    QString error;
    return createConnexion(error);
}

bool CampaignDatabase::openConnexion()
{
    QSqlDatabase database = connection();
    if (!database.isValid())
        return false;
    if (database.isOpen())
        return true;
    forgetStatements();
    m_closedByOwner = false;
    if (!database.open()) {
        reportError(database.lastError().text());
        return false;
    }
    prepareSession();
    return true;
}

void CampaignDatabase::prepareSession()
{
    QSqlQuery session(connection());
    if (m_format == StorageFormat::LocalDatabase) {
        // SQLite leaves foreign keys unchecked unless asked on every connection; MariaDB
        // checks them always, and both engines must refuse the same writes.
        session.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        return;
    }
    // The server's own waits last 50 s for a row and a year for a table; a server that
    // knows neither setting keeps its own, and the program still works.
    if (!session.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1, lock_wait_timeout = %1")
                          .arg(ServerLockWaitSeconds)))
        qCWarning(lcStorage) << "the lock waits of the database connection could not be shortened, error"
                             << session.lastError().nativeErrorCode();
}

bool CampaignDatabase::reconnect()
{
    if (m_format != StorageFormat::MySQLDatabase || m_transaction.open)
        return false;
    QSqlDatabase database = connection();
    if (!database.isValid())
        return false;
    // Closed first: the statements of the old connection then free nothing on the server.
    database.close();
    forgetStatements();
    if (!database.open()) {
        // The driver's text may name the account: the log gets its code only.
        qCWarning(lcStorage) << "the connection to the database server could not be made again, error"
                             << database.lastError().nativeErrorCode();
        return false;
    }
    qCDebug(lcStorage) << "the connection to the database server was made again";
    prepareSession();
    return true;
}

bool CampaignDatabase::reconnectAfter(const QSqlError &p_error)
{
    const bool closed = p_error.type() == QSqlError::NoError && !connection().isOpen() && !m_closedByOwner;
    return (closed || SqlErrorText::isConnectionLost(p_error)) && reconnect();
}

QString CampaignDatabase::closedConnectionText() const
{
    if (m_format == StorageFormat::MySQLDatabase && !m_closedByOwner && connection().isValid())
        return SqlErrorText::serverAwayText();
    return QObject::tr("The database connection is not open");
}

void CampaignDatabase::forgetStatements()
{
    m_statements.clear();
    ++m_generation;
}

void CampaignDatabase::closeConnexion()
{
    forgetStatements();
    m_closedByOwner = true;
    QSqlDatabase database = connection();
    if (database.isOpen())
        database.close();
    m_transaction = TransactionState();
}

QString CampaignDatabase::getLastDBError() const
{
    return m_lastError;
}

void CampaignDatabase::reportError(const QString &p_error)
{
    m_lastError = p_error;
    m_lastFailureStale = false;
    m_lastFailureLocked = false;
    if (!p_error.isEmpty())
        ++m_failures;
}

void CampaignDatabase::reportError(const QSqlError &p_error)
{
    if (SqlErrorText::isConnectionLost(p_error))
        reportError(m_transaction.open && m_transaction.begun ? SqlErrorText::lostDuringChangeText()
                                                               : SqlErrorText::serverAwayText());
    else
        reportError(SqlErrorText::of(p_error));
    // MySQL and MariaDB: ER_DUP_ENTRY; SQLite (extended codes): a primary key, a unique key.
    static const QStringList duplicateCodes{QStringLiteral("1062"), QStringLiteral("1555"), QStringLiteral("2067")};
    m_lastFailureStale = duplicateCodes.contains(p_error.nativeErrorCode());
    m_lastFailureLocked = SqlErrorText::isLocked(p_error);
    if (m_lastFailureLocked)
        ++m_lockWaits;
}

void CampaignDatabase::reportCommitError(const QSqlError &p_error)
{
    if (!SqlErrorText::isConnectionLost(p_error)) {
        reportError(p_error);
        return;
    }
    // A commit that never reached the server left the transaction to die with the
    // connection; one whose answer was lost may have been stored.
    reportError(SqlErrorText::wasNotSent(p_error) ? SqlErrorText::lostDuringChangeText()
                                                  : SqlErrorText::lostAtCommitText());
}

bool CampaignDatabase::readRevision()
{
    SqlStatement revision(this, QStringLiteral("SELECT Revision FROM TCampaign"));
    if (!revision.exec() || !revision.next())
        return false;
    watchRevision(revision.value(0).toLongLong());
    return true;
}

bool CampaignDatabase::admitWrite(bool p_checked)
{
    if (m_transaction.open && m_transaction.failed) {
        // The failure that doomed the transaction stays the one told, stale or locked.
        ++m_failures;
        return false;
    }
    return !p_checked || claimRevision();
}

void CampaignDatabase::writeFailed()
{
    if (m_transaction.open)
        m_transaction.failed = true;
}

bool CampaignDatabase::claimRevision()
{
    if (!m_revision || !m_transaction.open || m_transaction.claimed)
        return true;
    // The row lock this takes holds off another program's change until this one ends: the
    // second of two changes finds the revision moved, whichever began first.
    SqlStatement claim(this, QStringLiteral("UPDATE TCampaign SET Revision=Revision+1 WHERE Revision=:seen"));
    claim.uncheckedWrite();
    if (!claim.bind(QStringLiteral(":seen"), *m_revision).exec())
        return false;
    if (claim.numRowsAffected() < 1) {
        reportError(QObject::tr("Another program has changed this campaign in the database since it was opened here, "
                                "so nothing was stored. Open the campaign again to see what it holds now."));
        m_lastFailureStale = true;
        writeFailed();
        return false;
    }
    m_transaction.claimed = *m_revision + 1;
    return true;
}

int CampaignDatabase::countStoredUsers()
{
    SqlStatement count(this, QStringLiteral("SELECT COUNT(*) FROM TUser"));
    return count.exec() && count.next() ? count.value(0).toInt() : -1;
}

bool CampaignDatabase::executeQuery(const QString &p_statement)
{
    m_lastError.clear();
    if (!connection().isOpen() && !reconnectAfter(QSqlError()))
        return fail(closedConnectionText());
    QSqlQuery query(connection());
    if (query.exec(p_statement))
        return true;
    // Run again only when it surely never reached the server: a schema change may have.
    const QSqlError error = query.lastError();
    if (SqlErrorText::wasNotSent(error) && reconnectAfter(error)) {
        query = QSqlQuery(connection());
        if (query.exec(p_statement))
            return true;
    }
    reportError(query.lastError());
    return false;
}

bool CampaignDatabase::fail(const QString &p_error)
{
    reportError(p_error);
    return false;
}

bool CampaignDatabase::createDatabase(const QString &p_name, const QString &p_scriptPath)
{
    m_lastError.clear();
    // A new database has no campaign read from it yet: its first rows are checked by nobody.
    m_revision.reset();
    QFile script(p_scriptPath);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QObject::tr("Cannot read the database script %1: %2")
                        .arg(p_scriptPath, script.errorString()));
    const QStringList statements = splitStatements(QString::fromUtf8(script.readAll()),
                                                   m_format == StorageFormat::MySQLDatabase);
    script.close();
    if (statements.isEmpty())
        return fail(QObject::tr("The database script %1 holds no statement").arg(p_scriptPath));

    if (m_format == StorageFormat::MySQLDatabase) {
        // MySQL commits each CREATE at once: a failing script leaves the tables made before.
        for (const QString &statement : statements) {
            if (!executeQuery(statement))
                return false;
        }
        return insertDefaultRows(p_name);
    }

    // The rows are written on this connection after the tool has ended; when they fail, the
    // tables go again, so that no half-made database is left for a later opening.
    const QStringList before = connection().tables(QSql::Tables);
    if (!before.isEmpty())
        return fail(QObject::tr("The database %1 already holds tables").arg(m_infos.getDatabase()));
    if (!runSQLiteTool(p_scriptPath))
        return false;
    if (insertDefaultRows(p_name))
        return true;
    const QString error = m_lastError;
    emptySQLiteFile();
    return fail(error);
}

bool CampaignDatabase::runSQLiteTool(const QString &p_scriptPath)
{
    // Every value is an argument of its own (no shell reads them); inside the quotes of
    // ".read" the tool takes a backslash as an escape.
    QString quotedScript = QDir::toNativeSeparators(p_scriptPath);
    quotedScript.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quotedScript.replace(QLatin1Char('"'), QLatin1String("\\\""));
    QString databasePath = m_infos.getDatabase();
    if (databasePath.startsWith(QLatin1Char('-')))
        databasePath.prepend(QLatin1String("./"));

    QProcess tool;
    tool.start(QStringLiteral("sqlite3"),
               {QStringLiteral("-batch"), QStringLiteral("-bail"), databasePath,
                QStringLiteral("BEGIN;"), QStringLiteral(".read \"%1\"").arg(quotedScript),
                QStringLiteral("COMMIT;")});
    tool.closeWriteChannel();
    if (!tool.waitForStarted())
        return fail(QObject::tr("The sqlite3 tool could not be started: %1").arg(tool.errorString()));
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit)
        return fail(QObject::tr("The sqlite3 tool stopped: %1").arg(tool.errorString()));
    if (tool.exitCode() != 0)
        return fail(QObject::tr("The sqlite3 tool could not run %1: %2")
                        .arg(p_scriptPath, QString::fromLocal8Bit(tool.readAllStandardError()).trimmed()));
    return true;
}

void CampaignDatabase::emptySQLiteFile()
{
    // The file held no table before the creation: emptied, it is a new database again.
    closeConnexion();
    QFile::resize(m_infos.getDatabase(), 0);
    createConnexion();
}

bool CampaignDatabase::insertDefaultRows(const QString &p_name)
{
    SqlTransaction transaction(this);

    // The organisation's address: every text empty (not NULL).
    Location address;
    const QString empty = QStringLiteral("");
    address.setAddress(empty);
    address.setCity(empty);
    address.setCountry(empty);
    address.setZipcode(empty);
    address.setPhone(empty);
    address.setPhone2(empty);
    address.setCellphone(empty);
    address.setFax(empty);
    address.setEmail(empty);
    quint32 locationId = 0;
    if (!CampaignTables::locations().insert(this, address, &locationId))
        return fail(QObject::tr("The address of the new database could not be written"));

    OrganizationRow organization;
    organization.id = 1;
    organization.name = QStringLiteral("TEMP");
    organization.locationRowId = locationId;
    if (!CampaignTables::organizations().insert(this, organization))
        return fail(m_lastError);

    // The campaign's permissions: every flag false.
    const Permissions noPermission;
    quint32 permissionsId = 0;
    if (!CampaignTables::permissions().insert(this, noPermission, &permissionsId))
        return fail(QObject::tr("The permissions of the new database could not be written"));

    // Placeholders that the new-campaign wizard replaces right after the creation.
    Currency currency(1, QStringLiteral("Temp"), QStringLiteral("TMP"), QStringLiteral("T"),
                      Currency::SignBefore, QString());
    if (!CampaignTables::currencies().insert(this, currency))
        return fail(QObject::tr("The currency of the new database could not be written"));

    const POSLayout mainLayout(0, 0, QStringLiteral("MAIN"));
    const POSLayoutRow layout{1,
                              mainLayout.name(),
                              mainLayout.rowCount(),
                              mainLayout.columnCount(),
                              mainLayout.categoryCount(),
                              mainLayout.categoriesBlob(),
                              mainLayout.discountScreenBlob()};
    if (!CampaignTables::posLayouts().insert(this, layout))
        return fail(m_lastError);

    for (quint32 type = 0; type < quint32(OBJECT_TYPE_COUNT); ++type) {
        if (!CampaignTables::customIds().insert(this, TypeSetting<QString>{type, empty})
            || !CampaignTables::barcodeTypes().insert(this, TypeSetting<quint32>{type, 0})
            || !CampaignTables::startIds().insert(this, TypeSetting<quint32>{type, 0}))
            return fail(m_lastError);
    }

    CampaignRow campaign;
    campaign.name = p_name;
    campaign.creationDate = QDate::currentDate();
    campaign.schemaVersion = SCHEMA_VERSION;
    campaign.permissionsRowId = permissionsId;
    campaign.organizationRowId = organization.id;
    campaign.posLayoutRowId = layout.id;
    campaign.currencyRowId = currency.getId();
    if (!CampaignTables::campaignRow().insert(this, campaign))
        return fail(m_lastError);

    if (!transaction.commit())
        return fail(QObject::tr("The rows of the new database could not be committed: %1")
                        .arg(m_lastError));
    return true;
}

// Shared rows: the rows of the campaign's database, described once with the other tables.

int CampaignDatabase::insertLocation(const Campaign *p_campaign, const Location *p_location)
{
    return insertShared(CampaignTables::locations(), p_campaign, p_location);
}

bool CampaignDatabase::updateLocation(const Campaign *p_campaign, const Location *p_location, unsigned int p_id)
{
    return p_location && CampaignTables::locations().update(databaseOf(p_campaign), *p_location, p_id);
}

Location CampaignDatabase::getLocation(const Campaign *p_campaign, unsigned int p_id, bool &p_ok)
{
    return getShared(CampaignTables::locations(), p_campaign, p_id, p_ok);
}

bool CampaignDatabase::deleteLocation(const Campaign *p_campaign, unsigned int p_id)
{
    return CampaignTables::locations().remove(databaseOf(p_campaign), p_id);
}

int CampaignDatabase::insertLoginInfos(const Campaign *p_campaign, const LoginInfos *p_loginInfos)
{
    return insertShared(CampaignTables::loginInfos(), p_campaign, p_loginInfos);
}

bool CampaignDatabase::updateLoginInfos(const Campaign *p_campaign, const LoginInfos *p_loginInfos, unsigned int p_id)
{
    return p_loginInfos && CampaignTables::loginInfos().update(databaseOf(p_campaign), *p_loginInfos, p_id);
}

LoginInfos CampaignDatabase::getLoginInfos(const Campaign *p_campaign, unsigned int p_id, bool &p_ok)
{
    return getShared(CampaignTables::loginInfos(), p_campaign, p_id, p_ok);
}

bool CampaignDatabase::deleteLoginInfos(const Campaign *p_campaign, unsigned int p_id)
{
    return CampaignTables::loginInfos().remove(databaseOf(p_campaign), p_id);
}

int CampaignDatabase::insertPermissions(const Campaign *p_campaign, const Permissions *p_permissions)
{
    return insertShared(CampaignTables::permissions(), p_campaign, p_permissions);
}

bool CampaignDatabase::updatePermissions(const Campaign *p_campaign, const Permissions *p_permissions, unsigned int p_id)
{
    return p_permissions && CampaignTables::permissions().update(databaseOf(p_campaign), *p_permissions, p_id);
}

Permissions CampaignDatabase::getPermissions(const Campaign *p_campaign, unsigned int p_id, bool &p_ok)
{
    return getShared(CampaignTables::permissions(), p_campaign, p_id, p_ok);
}

bool CampaignDatabase::deletePermissions(const Campaign *p_campaign, unsigned int p_id)
{
    return CampaignTables::permissions().remove(databaseOf(p_campaign), p_id);
}

int CampaignDatabase::insertPay(const Campaign *p_campaign, const Pay *p_pay)
{
    return insertShared(CampaignTables::pays(), p_campaign, p_pay);
}

bool CampaignDatabase::updatePay(const Campaign *p_campaign, const Pay *p_pay, unsigned int p_id)
{
    return p_pay && CampaignTables::pays().update(databaseOf(p_campaign), *p_pay, p_id);
}

Pay CampaignDatabase::getPay(const Campaign *p_campaign, unsigned int p_id, bool &p_ok)
{
    return getShared(CampaignTables::pays(), p_campaign, p_id, p_ok);
}

bool CampaignDatabase::deletePay(const Campaign *p_campaign, unsigned int p_id)
{
    return CampaignTables::pays().remove(databaseOf(p_campaign), p_id);
}

int CampaignDatabase::insertPOSButtonContent(const Campaign *p_campaign, const POSButtonContent *p_content)
{
    return insertShared(CampaignTables::posButtonContents(), p_campaign, p_content);
}

bool CampaignDatabase::updatePOSButtonContent(const Campaign *p_campaign, const POSButtonContent *p_content,
                                              unsigned int p_id)
{
    return p_content && CampaignTables::posButtonContents().update(databaseOf(p_campaign), *p_content, p_id);
}

POSButtonContent CampaignDatabase::getPOSButtonContent(const Campaign *p_campaign, unsigned int p_id, bool &p_ok)
{
    return getShared(CampaignTables::posButtonContents(), p_campaign, p_id, p_ok);
}

bool CampaignDatabase::deletePOSButtonContent(const Campaign *p_campaign, unsigned int p_id)
{
    return CampaignTables::posButtonContents().remove(databaseOf(p_campaign), p_id);
}

} // namespace KELVOR
