#pragma once
#include "kelvor2_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class QIODevice;

namespace KELVOR {

/** An FTP client with the command queue of the old toolkit's FTP class, over libcurl.
 *
 *  Every command is queued and returns its id at once. The commands run one after the
 *  other while the event loop of the client's thread turns: a timer of that thread drives
 *  libcurl's multi interface while a command runs, so no call blocks and no other thread
 *  is involved. A command announces `commandStarted(id)`, then
 *  `commandFinished(id, error)`; when the queue has run empty, `done(error)` tells whether
 *  a command of the run failed. A failed command drops the commands queued behind it, as
 *  the old class did: a refused login or a folder that cannot be made ends the run there.
 *  Delete the client with `deleteLater()` from its own signals, never directly.
 *
 *  - `connectToHost` only records the server; the connection opens with `login`, whose
 *    command also reports an unknown host or a refused connection.
 *  - The control and data connections switch to TLS when the server offers it (AUTH TLS),
 *    with the server's certificate checked against the system's trust store: a certificate
 *    that fails the check fails the command. A server without TLS is spoken to in clear.
 *  - Names and folders are relative to the current folder (`cd`) unless they start with
 *    "/"; "." and ".." are resolved here. A host, name, user name or password holding CR,
 *    LF or NUL is refused (error `InvalidName`) before anything is sent, so that no second
 *    FTP command can ride on it.
 *  - The password is kept only until `close()` and never logged. */
class KELVOR2_EXPORT FtpClient : public QObject
{
    Q_OBJECT

public:
    enum class Command { None, ConnectToHost, Login, Close, List, Cd, Get, Put, Remove, Mkdir, Rmdir, Rename, Mkpath };
    Q_ENUM(Command)

    enum class Error {
        NoError,
        HostNotFound,      ///< the host name does not resolve
        ConnectionRefused, ///< nothing answers, or the connection broke
        LoginRefused,      ///< the server refused the user name or the password
        NotConnected,      ///< a command that needs a login came before it
        InvalidName,       ///< a CR, LF or NUL in a name, or a host that is no host name
        Aborted,           ///< `abort()` stopped the command
        UnknownError       ///< any other refusal (the server's reply is in errorString())
    };
    Q_ENUM(Error)

    /** One line of a folder listing. */
    struct Entry
    {
        QString name;
        QString owner;
        QString group; ///< empty when the server gives none
        qint64 size = 0;
        bool isDir = false;
        bool isSymLink = false;
        QDateTime lastModified;
    };

    explicit FtpClient(QObject *p_parent = nullptr);
    ~FtpClient() override;

    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    /** Records the server for the next login; succeeds unless the host is not a host name. */
    int connectToHost(const QString &p_host, quint16 p_port = 21);
    /** Connects and logs in; the current folder becomes the server's start folder. */
    int login(const QString &p_user, const QString &p_password);
    /** Ends the session: the connection is closed and the credentials are forgotten. */
    int close();
    /** Emits `listInfo` for each entry of the folder (the current one when empty). */
    int list(const QString &p_dir = QString());
    /** Makes the folder current; fails, and the current folder stays, when it does not exist. */
    int cd(const QString &p_dir);
    /** Writes the file's bytes into the device, which the caller keeps open until the
     *  command has finished. */
    int get(const QString &p_file, QIODevice *p_device);
    /** Stores the device's bytes, from its position to its end, as the file (binary). The
     *  caller keeps the device open until the command has finished. */
    int put(QIODevice *p_device, const QString &p_file);
    /** Stores the bytes as the file (binary); the client keeps its own copy. */
    int put(const QByteArray &p_data, const QString &p_file);
    int remove(const QString &p_file);
    /** Makes the folder; fails when it exists already. */
    int mkdir(const QString &p_dir);
    /** Makes the folder and every folder above it that is missing; a folder that exists
     *  already is used as it is. Fails when one cannot be made (`errorPath()` names it). */
    int mkpath(const QString &p_dir);
    int rmdir(const QString &p_dir);
    int rename(const QString &p_oldName, const QString &p_newName);

    /** Stops the running command (it finishes with the error `Aborted`) and drops the
     *  queued ones. */
    void abort();
    /** Drops the queued commands; the running one goes on. */
    void clearPendingCommands();
    bool hasPendingCommands() const;
    /** The id of the running command; 0 when none runs. */
    int currentId() const;
    Command currentCommand() const;

    /** The error of the last command that failed, and its text: the server's reply in
     *  words (without its number) when the server refused the command, else libcurl's
     *  message or the client's own; never the password. */
    Error error() const;
    QString errorString() const;
    /** The absolute path on the server that the last failed command was about (for
     *  `mkpath`, the folder that could not be made); empty for a connection, a login or a
     *  close. */
    QString errorPath() const;

    /** The current folder, as an absolute path on the server; empty before a login. */
    QString currentFolder() const;

Q_SIGNALS:
    void commandStarted(int p_id);
    void commandFinished(int p_id, bool p_error);
    void done(bool p_error);
    void listInfo(const KELVOR::FtpClient::Entry &p_entry);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace KELVOR
