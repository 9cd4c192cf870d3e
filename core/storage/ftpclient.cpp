/*
 * Runs FTP commands one after the other on libcurl's multi interface without blocking the event
 * loop. The public methods only put a command in a queue and return its number; startNext takes
 * the front one, start checks it and runTransfer hands it to libcurl. A timer then calls pump
 * until libcurl reports the end, and transferFinished turns the result into state, signals and an
 * error kind. Each command ends in finish, which schedules the next one or emits done; a failure
 * drops the commands still waiting. A host must be set and a login must succeed before any command
 * on files or folders.
 */
#include "storage/ftpclient.h"

#include "campaign/logging.h"

#include <QBuffer>
#include <QIODevice>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <cctype>
#include <deque>
#include <mutex>
#include <optional>

namespace KELVOR {

namespace {

// A listing larger than this is no folder of a web site: the transfer stops there.
constexpr qsizetype MAX_LISTING_BYTES = 16 * 1024 * 1024;
// A server's reply is shown to the user: a longer one is cut.
constexpr qsizetype MAX_REPLY_CHARACTERS = 300;

// curl_global_init is meant to run once per process before other libcurl calls; call_once holds to
// that even when clients in several threads start together.
void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A CR or LF would end the FTP command and start another; a NUL would cut it short.
bool isSafeText(const QString &p_text)
{
    return !p_text.contains(u'\r') && !p_text.contains(u'\n') && !p_text.contains(QChar(0));
}

// The absolute path that a name means in a folder: "." and ".." resolved, never above "/".
QString resolvePath(const QString &p_folder, const QString &p_name)
{
    // With the folder "/www/site", the name "../img/./a.png" drops "site", skips "." and gives
    // "/www/img/a.png". A name that starts with "/" ignores the folder, and an empty name means
    // the folder itself.
    QStringList names;
    if (!p_name.startsWith(u'/'))
        names = p_folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : p_name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // At the root there is nothing left to remove, so a further ".." has no effect.
            if (!names.isEmpty())
                names.removeLast();
            continue;
        }
        names << part;
    }
    return u'/' + names.join(u'/');
}

// The path part of a URL for libcurl: "%2F" makes it absolute, each name is percent-encoded.
QByteArray urlPath(const QString &p_absolute, bool p_folder)
{
    // "/www/my file.txt" becomes "%2Fwww/my%20file.txt". The names are encoded one by one so that
    // the slashes between them stay separators.
    QByteArray path("%2F");
    const QStringList names = p_absolute.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            path += '/';
        path += QUrl::toPercentEncoding(names.at(i));
    }
    // The closing slash tells libcurl that the URL is a folder to list, not a file to fetch.
    if (p_folder)
        path += '/';
    return path;
}

// A line of the server's reply starts with its three-digit number: "550 File exists.".
bool isReplyLine(const QByteArray &p_line)
{
    // The size is tested first, so the indexing stays within the line. A dash after the number
    // marks a line of a reply that goes on, as in "250-".
    return p_line.size() >= 3 && std::isdigit(uchar(p_line[0])) && std::isdigit(uchar(p_line[1]))
        && std::isdigit(uchar(p_line[2])) && (p_line.size() == 3 || p_line[3] == ' ' || p_line[3] == '-');
}

// The words of a refusal ("550 Permission denied." gives "Permission denied."), fit to be
// shown: no control character, no password, not too long. Empty when the reply is no
// refusal (its number is below 400) or holds no words.
QString refusalWords(const QByteArray &p_reply, const QString &p_password)
{
    if (!isReplyLine(p_reply) || p_reply[0] < '4')
        return QString();
    QString words;
    for (const QChar c : QString::fromUtf8(p_reply.mid(4)))
        words += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    // The password is masked before the spaces are collapsed and the text is cut, because either
    // step could alter it so that it no longer matches, or leave a part of it standing.
    if (!p_password.isEmpty())
        words.replace(p_password, QStringLiteral("****"));
    words = words.simplified();
    if (words.size() > MAX_REPLY_CHARACTERS)
        words = words.left(MAX_REPLY_CHARACTERS) + QChar(0x2026);
    return words;
}

int monthNumber(const QString &p_abbreviation)
{
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    // "Dec" is found at index 11 and gives 12. An unknown word gives -1 + 1 = 0, which makes the
    // QDate built from it invalid.
    return int(months.indexOf(p_abbreviation.toLower())) + 1;
}

// One line of a Unix-style LIST answer ("drwxr-xr-x 2 owner group 4096 Dec 13 20:20 name"),
// the form that the servers of web hosts give (some leave the group out); other lines give
// nothing.
std::optional<FtpClient::Entry> parseListLine(const QString &p_line)
{
    // The group is optional and the engine backtracks over it: in "-rw-r--r-- 1 web 120 Jan 5 2023
    // a.txt" it first tries 120 as the group, finds no number before "Jan", then takes 120 as the
    // size. The "\S*" after the permissions lets through extra marks such as "+". A single space
    // precedes the name, so further leading spaces belong to it.
    static const QRegularExpression unixLine(QStringLiteral(
        "^(?<type>[-dl])[-rwxsStTl]{9}\\S*\\s+\\d+\\s+(?<owner>\\S+)\\s+(?:(?<group>\\S+)\\s+)?(?<size>\\d+)\\s+"
        "(?<month>[A-Za-z]{3})\\s+(?<day>\\d{1,2})\\s+(?:(?<hour>\\d{1,2}):(?<minute>\\d{2})|(?<year>\\d{4}))\\s"
        "(?<name>.+)$"));
    const QRegularExpressionMatch match = unixLine.match(p_line);
    if (!match.hasMatch())
        return std::nullopt;

    FtpClient::Entry entry;
    const QString type = match.captured(u"type");
    entry.isDir = type == QLatin1String("d");
    entry.isSymLink = type == QLatin1String("l");
    entry.owner = match.captured(u"owner");
    entry.group = match.captured(u"group");
    entry.size = match.captured(u"size").toLongLong();
    const int month = monthNumber(match.captured(u"month"));
    const int day = match.captured(u"day").toInt();
    QString name = match.captured(u"name");
    if (entry.isSymLink) {
        // A link is listed as "name -> target"; only the part before the arrow is kept.
        const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow > 0)
            name.truncate(arrow);
    }
    entry.name = name;
    // A time and no year: a date of the last twelve months.
    if (match.hasCaptured(u"hour")) {
        // On 10 January 2025, "Dec 13" first becomes 13 December 2025, which lies after 11
        // January, so it is moved back to 2024. The day of tolerance covers a server whose clock
        // or time zone is ahead of this machine. The time is taken as local time, without
        // conversion.
        const QDate today = QDate::currentDate();
        QDate date(today.year(), month, day);
        if (date > today.addDays(1))
            date = date.addYears(-1);
        entry.lastModified = QDateTime(date, QTime(match.captured(u"hour").toInt(), match.captured(u"minute").toInt()));
    } else {
        entry.lastModified = QDateTime(QDate(match.captured(u"year").toInt(), month, day), QTime(0, 0));
    }
    return entry;
}

} // namespace

// The state and the libcurl side of one client. The queue holds what waits, current what runs, and
// the libcurl handles outlive single commands so that a login and its connection can be reused.
struct FtpClient::Private
{
    struct Queued
    {
        // Given by enqueue; 0 until then.
        int id = 0;
        Command command = Command::None;
        QString first;  // host, user name, file or folder
        QString second; // password or new name
        quint16 port = 0;
        // A QPointer, because the caller may delete the device while the command waits; it then
        // reads as null and start reports an error.
        QPointer<QIODevice> device;
        // Tells a device that has vanished from an upload of bytes in memory. Without it, a
        // deleted device would look like an upload of empty data.
        bool fromDevice = false;
        QByteArray data;
    };

    explicit Private(FtpClient *p_client);
    ~Private();

    static Queued command(Command p_command, const QString &p_first = QString(),
                          const QString &p_second = QString())
    {
        Queued queued;
        queued.command = p_command;
        queued.first = p_first;
        queued.second = p_second;
        return queued;
    }

    int enqueue(Queued p_command);
    void scheduleStart();
    void startNext();
    void start(Queued &p_command);
    bool runTransfer(const QByteArray &p_url, const QList<QByteArray> &p_quote);
    void transferFinished(CURLcode p_code);
    void stepFolders();
    bool folderStepDone(CURLcode p_code);
    void finish(bool p_failed, Error p_error = Error::NoError, const QString &p_text = QString());
    void stopTransfer();
    void closeConnection();
    QByteArray serverUrl() const;

    void pump();
    static size_t writeCallback(char *p_data, size_t p_size, size_t p_count, void *p_private);
    static size_t readCallback(char *p_buffer, size_t p_size, size_t p_count, void *p_private);
    static size_t headerCallback(char *p_data, size_t p_size, size_t p_count, void *p_private);

    FtpClient *q;
    CURLM *multi = nullptr;
    CURL *easy = nullptr;
    // True while easy is attached to multi; stopTransfer detaches it only then.
    bool transferRunning = false;
    // libcurl writes into this buffer as long as the easy handle that was given it exists, so it
    // must outlive that handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // libcurl does not copy this list: it must stay allocated until the transfer that uses it is
    // over.
    curl_slist *quote = nullptr;
    QTimer timer;

    std::deque<Queued> queue;
    std::optional<Queued> current;
    bool startScheduled = false;
    // Remembers that a command failed until the queue has run empty, when done reports it.
    bool runFailed = false;
    int lastId = 0;

    QString host;
    quint16 port = 21;
    QString user;
    QString password;
    bool hostSet = false;
    bool loggedIn = false;
    // The current folder is kept on this side only; names are resolved against it before anything
    // is sent.
    QString folder;
    QString target; // the folder a cd, or the path a transfer, is about

    // The folders of a `mkpath`, from the top: each is looked for (CWD), and made (MKD)
    // when it is not there; below a folder just made, nothing is looked for.
    struct FolderSteps
    {
        QStringList paths;
        qsizetype at = 0;
        bool making = false;
    } folderSteps;

    QByteArray lastReply; // the last line the server answered during the command

    QByteArray listing;
    QBuffer upload;
    QIODevice *source = nullptr;
    QIODevice *sink = nullptr;

    // The three error fields describe the last failed command and are cleared when the next one
    // starts.
    Error error = Error::NoError;
    QString errorText;
    QString errorPath;
};

FtpClient::Private::Private(FtpClient *p_client) : q(p_client)
{
    // libcurl's socket interface lost the data connection of a passive transfer whose
    // reply came in the same turn (libcurl 7.88): the transfer is driven by polling
    // instead, only while one runs. Each turn does what the sockets allow and never waits.
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, q, [this] { pump(); });
}

FtpClient::Private::~Private()
{
    closeConnection();
}

int FtpClient::Private::enqueue(Queued p_command)
{
    // Numbers start at 1, which leaves 0 free for "no command" in currentId.
    p_command.id = ++lastId;
    const int id = p_command.id;
    queue.push_back(std::move(p_command));
    // While a command runs, finish does the scheduling, so a start here would be superfluous.
    if (!current)
        scheduleStart();
    return id;
}

// Commands start from the event loop, as the old class did: a caller connects to the
// signals after queueing and still sees every one of them.
void FtpClient::Private::scheduleStart()
{
    // One pending start is enough: several commands queued in the same turn share it. Qt drops the
    // queued call if the client is destroyed first.
    if (startScheduled)
        return;
    startScheduled = true;
    QMetaObject::invokeMethod(q, [this] {
        startScheduled = false;
        startNext();
    }, Qt::QueuedConnection);
}

void FtpClient::Private::startNext()
{
    // The queue may have been emptied by abort or clearPendingCommands since the start was
    // scheduled.
    if (current || queue.empty())
        return;
    current = std::move(queue.front());
    queue.pop_front();
    error = Error::NoError;
    errorText.clear();
    errorPath.clear();
    target.clear();
    qCDebug(lcFtp) << "command" << current->id << current->command;
    // A slot on commandStarted may delete the client or abort. After a deletion no member may be
    // touched, and after an abort finish has already run for this command, so starting it would
    // act on an empty current.
    const QPointer<FtpClient> guard(q);
    emit q->commandStarted(current->id);
    if (!guard || !current)
        return;
    start(*current);
}

QByteArray FtpClient::Private::serverUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host);
    url.setPort(port);
    return url.toEncoded() + '/';
}

// The argument refers into current, which finish resets, so each call of finish is followed by a
// return. Every way through must either start a transfer or call finish; otherwise the command
// would stay current and block the queue.
void FtpClient::Private::start(Queued &p_command)
{
    if (!isSafeText(p_command.first) || !isSafeText(p_command.second))
        return finish(true, Error::InvalidName,
                      tr("A name holds a line break or a NUL character and was not sent"));

    switch (p_command.command) {
    case Command::ConnectToHost: {
        QUrl url;
        url.setScheme(QStringLiteral("ftp"));
        url.setHost(p_command.first, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return finish(true, Error::InvalidName, tr("\"%1\" is not a host name").arg(p_command.first));
        // Closing clears hostSet, so it has to come before the new host is stored. Nothing is sent
        // yet: the host is looked up and connected to at login, and an unknown host is reported
        // there.
        closeConnection();
        host = url.host();
        port = p_command.port;
        hostSet = true;
        return finish(false);
    }
    case Command::Login:
        if (!hostSet)
            return finish(true, Error::NotConnected, tr("Not connected"));
        user = p_command.first;
        password = p_command.second;
        // Set again only when the transfer succeeds. After a refusal hostSet still holds, so
        // another login can be queued without connecting anew.
        loggedIn = false;
        runTransfer(serverUrl(), {});
        return;
    case Command::Close:
        closeConnection();
        return finish(false);
    default:
        break;
    }

    if (!loggedIn)
        return finish(true, Error::NotConnected, tr("Not connected"));
    // Also becomes errorPath when the command fails, and the new current folder when a cd
    // succeeds.
    target = resolvePath(folder, p_command.first);
    const QByteArray path = target.toUtf8();
    switch (p_command.command) {
    case Command::Cd:
        // The CWD only asks the server whether the folder exists and may be entered; the client's
        // own folder changes in transferFinished, after a positive answer.
        runTransfer(serverUrl(), {"CWD " + path});
        return;
    case Command::List:
        listing.clear();
        runTransfer(serverUrl() + urlPath(target, true), {});
        return;
    case Command::Get:
        // The device is checked here and not when queued, so a caller may open it between the two.
        sink = p_command.device;
        if (!sink || !sink->isOpen() || !sink->isWritable())
            return finish(true, Error::UnknownError, tr("The device to write into is not open"));
        runTransfer(serverUrl() + urlPath(target, false), {});
        return;
    case Command::Put:
        if (p_command.fromDevice) {
            source = p_command.device;
            if (!source)
                return finish(true, Error::UnknownError, tr("The device to read from is not open"));
        } else {
            upload.setData(p_command.data);
            upload.open(QIODevice::ReadOnly);
            source = &upload;
        }
        if (!source->isOpen() || !source->isReadable())
            return finish(true, Error::UnknownError, tr("The device to read from is not open"));
        runTransfer(serverUrl() + urlPath(target, false), {});
        return;
    case Command::Remove:
        runTransfer(serverUrl(), {"DELE " + path});
        return;
    case Command::Mkdir:
        runTransfer(serverUrl(), {"MKD " + path});
        return;
    case Command::Mkpath: {
        folderSteps = FolderSteps();
        QString above;
        for (const QString &name : target.split(u'/', Qt::SkipEmptyParts)) {
            // "/a/b/c" gives the steps "/a", "/a/b" and "/a/b/c", parents first, because a folder
            // can only be made inside one that exists.
            above += u'/' + name;
            folderSteps.paths << above;
        }
        if (folderSteps.paths.isEmpty())
            return finish(false); // "/" is always there
        stepFolders();
        return;
    }
    case Command::Rmdir:
        runTransfer(serverUrl(), {"RMD " + path});
        return;
    case Command::Rename:
        // The new name is resolved against the current folder, not the folder of the old file, so
        // a rename can also move. An error names the old path, which is the target.
        runTransfer(serverUrl(), {"RNFR " + path, "RNTO " + resolvePath(folder, p_command.second).toUtf8()});
        return;
    default:
        return finish(true, Error::UnknownError, tr("Unknown command"));
    }
}

// True when the transfer is under way. False means that finish has already reported the failure,
// so the caller must not report it again.
bool FtpClient::Private::runTransfer(const QByteArray &p_url, const QList<QByteArray> &p_quote)
{
    initCurl();
    if (!multi) {
        multi = curl_multi_init();
    }
    // A fresh handle per command; the connection stays in the multi handle's cache and is
    // reused with the same login.
    if (easy)
        curl_easy_cleanup(easy);
    easy = curl_easy_init();
    if (!multi || !easy) {
        finish(true, Error::UnknownError, tr("The FTP library could not start"));
        return false;
    }

    // The old list is freed only now, after the easy handle that pointed to it is gone.
    curl_slist_free_all(quote);
    quote = nullptr;
    for (const QByteArray &command : p_quote)
        quote = curl_slist_append(quote, command.constData());

    // Both are emptied so that a failure is not explained with words left over from the command
    // before.
    errorBuffer[0] = '\0';
    lastReply.clear();
    // libcurl copies the strings it is given as options, so these local arrays need to live only
    // through the calls below.
    const QByteArray userName = user.toUtf8();
    const QByteArray secret = password.toUtf8();
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using process-wide signals for its timeouts, which would disturb a
    // program with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_URL, p_url.constData());
    curl_easy_setopt(easy, CURLOPT_USERNAME, userName.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, secret.constData());
    // TLS is requested at login; a server that does not offer it is still used over plain FTP.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    // Every path is absolute and sent whole, so no command depends on the server's folder.
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    // Together with the next line: a transfer slower than one byte per second for 60 seconds is
    // ended as timed out. This catches a data connection that stalls after both 30-second limits
    // above were met.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Private::writeCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Private::headerCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (quote) {
        curl_easy_setopt(easy, CURLOPT_QUOTE, quote);
        // Without a body libcurl sends the commands and stops; otherwise it would go on to list
        // the root folder. A login needs the same, since its only purpose is the dialogue before a
        // transfer.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (current->command == Command::Login) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    if (current->command == Command::Put) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Private::readCallback);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        // The upload starts at the device's present position: 1000 bytes with the position at 200
        // announce 800. A sequential device cannot tell its size, so none is announced and the
        // upload ends when a read gives 0.
        if (!source->isSequential())
            curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(source->size() - source->pos()));
    }

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        finish(true, Error::UnknownError, tr("The FTP library refused the command"));
        return false;
    }
    transferRunning = true;
    timer.start();
    return true;
}

void FtpClient::Private::stepFolders()
{
    // The target follows each step, so an error names the very folder that was refused.
    target = folderSteps.paths.at(folderSteps.at);
    runTransfer(serverUrl(), {(folderSteps.making ? "MKD " : "CWD ") + target.toUtf8()});
}

// True when the `mkpath` goes on with another step; false when its end is to be reported.
bool FtpClient::Private::folderStepDone(CURLcode p_code)
{
    // A refused CWD is taken to mean that the folder is not there, so the same path is tried again
    // with MKD. With "/a" present, "/a/b/c" runs as CWD "/a", CWD "/a/b" (refused), MKD "/a/b",
    // MKD "/a/b/c". A refused MKD falls through and is reported as the error.
    if (p_code == CURLE_QUOTE_ERROR && !folderSteps.making) {
        folderSteps.making = true;
        stepFolders();
        return true;
    }
    // The index advances only after a success, as the left side is tested first. At the last
    // folder it equals the size and the command ends.
    if (p_code != CURLE_OK || ++folderSteps.at == folderSteps.paths.size())
        return false;
    stepFolders();
    return true;
}

void FtpClient::Private::transferFinished(CURLcode p_code)
{
    // This comes before the error handling because a refused CWD is an expected answer in a
    // mkpath, not a failure.
    if (current->command == Command::Mkpath && folderStepDone(p_code))
        return;
    if (p_code != CURLE_OK) {
        Error kind = Error::UnknownError;
        switch (p_code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            kind = Error::HostNotFound;
            break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            kind = Error::ConnectionRefused;
            break;
        case CURLE_LOGIN_DENIED:
            kind = Error::LoginRefused;
            break;
        // A refused command, a missing file or an error in a callback stays UnknownError; the text
        // then carries the detail.
        default:
            break;
        }
        // A connection that failed says nothing of the server; a refusal says why in words.
        QString text;
        if (kind != Error::HostNotFound && kind != Error::ConnectionRefused)
            text = refusalWords(lastReply, password);
        // Without words from the server, libcurl's message for this transfer is used, and failing
        // that its general text for the code.
        if (text.isEmpty())
            text = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(p_code));
        qCDebug(lcFtp) << "command" << current->id << "failed:" << text;
        return finish(true, kind, text);
    }

    switch (current->command) {
    case Command::Login: {
        loggedIn = true;
        char *entryPath = nullptr;
        // The string belongs to the easy handle and is copied into folder at once. It is the
        // folder in which the server placed the user; anything not absolute is replaced by "/",
        // since resolvePath needs an absolute start.
        curl_easy_getinfo(easy, CURLINFO_FTP_ENTRY_PATH, &entryPath);
        folder = entryPath ? QString::fromUtf8(entryPath) : QString();
        if (!folder.startsWith(u'/'))
            folder = QStringLiteral("/");
        break;
    }
    case Command::Cd:
        folder = target;
        break;
    case Command::List: {
        const QStringList lines = QString::fromUtf8(listing).split(u'\n');
        listing.clear();
        // A slot on listInfo may delete the client or abort in the middle of the list. An abort
        // has already called finish, so the loop returns instead of ending the command a second
        // time.
        const QPointer<FtpClient> guard(q);
        for (QString line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            // Lines that are no entry, such as "total 12" or the empty one after the last line
            // break, are skipped silently.
            if (const std::optional<Entry> entry = parseListLine(line)) {
                if (entry->name == QLatin1String(".") || entry->name == QLatin1String(".."))
                    continue;
                emit q->listInfo(*entry);
                if (!guard || !current)
                    return;
            }
        }
        break;
    }
    default:
        break;
    }
    finish(false);
}

void FtpClient::Private::finish(bool p_failed, Error p_error, const QString &p_text)
{
    // The number is saved first because current is emptied before the signal; a slot that queues a
    // command then finds no running one and gets it scheduled.
    const int id = current->id;
    current.reset();
    source = nullptr;
    sink = nullptr;
    // QBuffer ignores setData while it is open, so it is closed before the bytes are released and
    // stands ready for the next upload.
    upload.close();
    upload.setData(QByteArray());
    listing.clear();
    if (p_failed) {
        error = p_error;
        errorText = p_text;
        errorPath = target;
        runFailed = true;
        // Later commands usually depend on earlier ones, as a put does on its cd. Those dropped
        // here get neither a started nor a finished signal.
        queue.clear();
    }

    const QPointer<FtpClient> guard(q);
    emit q->commandFinished(id, p_failed);
    // A slot may have queued more commands, aborted, or handed the client to deleteLater.
    if (!guard || current)
        return;
    if (!queue.empty()) {
        scheduleStart();
        return;
    }
    // Reset before the signal, so commands queued from a slot on done begin a new run with no
    // failure recorded. No member is touched after the emit, since a slot may delete the client.
    const bool failed = runFailed;
    runFailed = false;
    emit q->done(failed);
}

void FtpClient::Private::stopTransfer()
{
    timer.stop();
    // The handle is detached but kept, because transferFinished still reads the entry path from
    // it.
    if (transferRunning && multi && easy)
        curl_multi_remove_handle(multi, easy);
    transferRunning = false;
}

void FtpClient::Private::closeConnection()
{
    // The order matters: the easy handle is detached before the multi handle is freed, and the
    // quote list goes only after the easy handle that uses it. The null pointers make runTransfer
    // create new handles later.
    stopTransfer();
    // The multi handle holds the connection; its end sends QUIT.
    if (multi)
        curl_multi_cleanup(multi);
    multi = nullptr;
    if (easy)
        curl_easy_cleanup(easy);
    easy = nullptr;
    curl_slist_free_all(quote);
    quote = nullptr;
    user.clear();
    password.clear();
    loggedIn = false;
    hostSet = false;
    folder.clear();
}

void FtpClient::Private::pump()
{
    if (!multi || !transferRunning)
        return;
    int running = 0;
    // The read, write and header callbacks run inside this call, on the client's own thread.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != easy)
            continue;
        // The result is copied first: the message is no longer valid once its handle is removed
        // from the multi handle.
        const CURLcode code = message->data.result;
        stopTransfer();
        // The signals of the end may close the connection: nothing here runs after them.
        transferFinished(code);
        return;
    }
}
size_t FtpClient::Private::writeCallback(char *p_data, size_t p_size, size_t p_count, void *p_private)
{
    auto *d = static_cast<Private *>(p_private);
    const qint64 length = qint64(p_size * p_count);
    // Returning less than was offered makes libcurl end the transfer with a write error; this is
    // also how a listing beyond the limit or a short write to the device stops it.
    if (!d->current)
        return 0;
    if (d->current->command == Command::List) {
        if (d->listing.size() + length > MAX_LISTING_BYTES)
            return 0;
        d->listing.append(p_data, length);
        return size_t(length);
    }
    if (!d->sink || d->sink->write(p_data, length) != length)
        return 0;
    return size_t(length);
}

size_t FtpClient::Private::readCallback(char *p_buffer, size_t p_size, size_t p_count, void *p_private)
{
    auto *d = static_cast<Private *>(p_private);
    if (!d->source)
        return CURL_READFUNC_ABORT;
    const qint64 read = d->source->read(p_buffer, qint64(p_size * p_count));
    // A result of 0 means the end of the data to libcurl, so a failed read must be turned into the
    // abort code to make the command fail.
    return read < 0 ? size_t(CURL_READFUNC_ABORT) : size_t(read);
}

size_t FtpClient::Private::headerCallback(char *p_data, size_t p_size, size_t p_count, void *p_private)
{
    auto *d = static_cast<Private *>(p_private);
    const size_t length = p_size * p_count;
    // libcurl hands over the server's replies line by line, beside lines of its own.
    const QByteArray line = QByteArray(p_data, qsizetype(length)).trimmed();
    // A later line replaces an earlier one, so for a reply of several lines the closing line
    // remains. refusalWords reads it when the command fails.
    if (isReplyLine(line))
        d->lastReply = line;
    return length;
}

FtpClient::FtpClient(QObject *p_parent) : QObject(p_parent), d(std::make_unique<Private>(this)) {}

// Defined here because unique_ptr needs the complete Private to delete it. That in turn closes the
// connection.
FtpClient::~FtpClient() = default;

int FtpClient::connectToHost(const QString &p_host, quint16 p_port)
{
    Private::Queued command = Private::command(Command::ConnectToHost, p_host);
    command.port = p_port;
    return d->enqueue(std::move(command));
}

int FtpClient::login(const QString &p_user, const QString &p_password)
{
    return d->enqueue(Private::command(Command::Login, p_user, p_password));
}

int FtpClient::close()
{
    return d->enqueue(Private::command(Command::Close));
}

int FtpClient::list(const QString &p_dir)
{
    return d->enqueue(Private::command(Command::List, p_dir));
}

int FtpClient::cd(const QString &p_dir)
{
    return d->enqueue(Private::command(Command::Cd, p_dir));
}

int FtpClient::get(const QString &p_file, QIODevice *p_device)
{
    Private::Queued command = Private::command(Command::Get, p_file);
    // The device stays the caller's and must be open for writing when the command starts.
    command.device = p_device;
    return d->enqueue(std::move(command));
}

int FtpClient::put(QIODevice *p_device, const QString &p_file)
{
    Private::Queued command = Private::command(Command::Put, p_file);
    command.device = p_device;
    command.fromDevice = true;
    return d->enqueue(std::move(command));
}

int FtpClient::put(const QByteArray &p_data, const QString &p_file)
{
    Private::Queued command = Private::command(Command::Put, p_file);
    // The queue holds its own QByteArray, so the caller may change or drop the original at once.
    command.data = p_data;
    return d->enqueue(std::move(command));
}

int FtpClient::remove(const QString &p_file)
{
    return d->enqueue(Private::command(Command::Remove, p_file));
}

int FtpClient::mkdir(const QString &p_dir)
{
    return d->enqueue(Private::command(Command::Mkdir, p_dir));
}

int FtpClient::mkpath(const QString &p_dir)
{
    return d->enqueue(Private::command(Command::Mkpath, p_dir));
}

int FtpClient::rmdir(const QString &p_dir)
{
    return d->enqueue(Private::command(Command::Rmdir, p_dir));
}

int FtpClient::rename(const QString &p_oldName, const QString &p_newName)
{
    return d->enqueue(Private::command(Command::Rename, p_oldName, p_newName));
}

void FtpClient::abort()
{
    // With no command running, this is the whole effect and no signal is emitted.
    d->queue.clear();
    if (!d->current)
        return;
    // libcurl drops the connection of a transfer taken out half-way; the next command
    // opens a new one with the same login.
    d->stopTransfer();
    // commandFinished is emitted before this call returns, and done as well unless a slot has
    // queued something new.
    d->finish(true, Error::Aborted, tr("Aborted"));
}

void FtpClient::clearPendingCommands()
{
    // The running command goes on to its normal end; the removed ones get no signals.
    d->queue.clear();
}

bool FtpClient::hasPendingCommands() const
{
    // The running command is not counted.
    return !d->queue.empty();
}

int FtpClient::currentId() const
{
    return d->current ? d->current->id : 0;
}

FtpClient::Command FtpClient::currentCommand() const
{
    return d->current ? d->current->command : Command::None;
}

FtpClient::Error FtpClient::error() const
{
    return d->error;
}

QString FtpClient::errorString() const
{
    return d->errorText;
}

QString FtpClient::errorPath() const
{
    // An absolute path, or empty when a connect or login failed, as these have no target.
    return d->errorPath;
}

QString FtpClient::currentFolder() const
{
    return d->loggedIn ? d->folder : QString();
}

} // namespace KELVOR
