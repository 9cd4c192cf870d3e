#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "campaign/message.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QDir;

namespace KELVOR {

class Campaign;
class CampaignDatabase;
class FtpClient;

/** The settings of a campaign's web site: the ids of the rows of TPXN. Every value is a
 *  text; the yes/no settings hold "true" or "false". */
enum class PXNProperty {
    FtpHost = 0,             ///< "host", or "host:port" for a port other than 21
    FtpFolder = 1,           ///< the folder on the FTP server that holds the site
    FtpUser = 2,
    FtpPassword = 3,         ///< in clear; empty when the user chose not to store it
    SiteStyle = 4,
    MainPageText = 5,
    AboutUsPageText = 6,
    ProductsPageText = 7,
    Unused8 = 8,
    Unused9 = 9,
    AdministratorEmail = 10,
    AllowPersonalInfoChange = 11,
    AllowPasswordChange = 12,
    AllowAnonymousComments = 13,
    AllowOnlineOrders = 14,
    AllowHtmlInMessages = 15,
    SiteUrl = 16,
    WebVendorCategory = 17,  ///< id of the vendor category of web sales; "0" for none
    MySQLHost = 18           ///< the MySQL server's host as the site reaches it
};

/** The program's side of a campaign's web site (called PXN in the program's texts): its
 *  settings (TPXN), the messages its visitors leave (TMessage), and the FTP client through
 *  which the site's files are uploaded and its folder is browsed.
 *
 *  Statements run on the campaign's database and bind every value; failures give false (0
 *  for the count) and the database's `getLastDBError()` says why. Nothing here logs a
 *  setting's value, so the FTP and database passwords never reach a log.
 *
 *  The campaign owns the object; tests make one on a campaign database directly. */
class KELVOR2_EXPORT WebInterface : public QObject
{
    Q_OBJECT

public:
    static constexpr int NUMBER_OF_PROPERTIES = 19;

    /** Keeps both pointers (neither owned), makes the FTP client and reads the settings. */
    WebInterface(KELVOR::CampaignDatabase *p_database, KELVOR::Campaign *p_campaign);
    ~WebInterface() override;

    /** Reads every row of TPXN into the cache, replacing the values held; false, and the
     *  cache as it was, when the statement fails. */
    bool loadData();
    /** The settings that the database's TPXN holds, whatever the campaign's web state (a
     *  setup made before the web interface was switched off stays stored); nothing when
     *  the statement fails (no database, or one without a web interface's table). */
    static std::optional<QHash<KELVOR::PXNProperty, QString>> readSettings(KELVOR::CampaignDatabase *p_database);

    /** The cached value; empty when the setting has no row. */
    QString getProperty(const KELVOR::PXNProperty &p_property) const;
    /** Stores the value (the row is made when it is missing) and caches it; false, with
     *  the cache unchanged, when the database refuses it. */
    bool setProperty(const KELVOR::PXNProperty &p_property, const QString &p_value);
    static KELVOR::PXNProperty intToProperty(const int &p_value);
    static int propertyToInt(const KELVOR::PXNProperty &p_property);

    /** The site styles offered, those the uploaded site holds (its styles folder):
     *  "default". The same for every campaign. */
    static QStringList getStyles();
    /** The site's URL, as setting 16 holds it. */
    QUrl getWebsiteUrl() const;
    /** Stores the URL's text as setting 16; false when the database refuses it. */
    bool changeWebsiteUrl(const QUrl &p_url);

    /** The first setup of the site's settings, and a later one alike: writes settings 0 to
     *  3, 16 and 18 from the arguments and gives the others their first values (style
     *  "default", empty page texts, a placeholder administrator address, the switches on),
     *  keeping those that a setup made before: a second
     *  run changes only the connection settings and adds no row. All or nothing, in one
     *  transaction; true when written.
     *
     *  Then makes sure that web sales have their vendor: the vendor category "Web
     *  Vendors", named by setting 17, and in it the vendor "Web Vendor", each added only
     *  when missing, whatever the settings' writing gave. That step does not change the
     *  result. */
    bool setupPXN(const QString &p_ftpHost, const QString &p_serverPath, const QString &p_ftpUser,
                  const QString &p_ftpPassword, const QUrl &p_siteUrl, QString p_mysqlHost);

    /** Messages in TMessage; 0 when the statement fails. */
    int getNumberOfMessages() const;
    /** The stored ids of the messages, oldest first; empty when the statement fails (the
     *  site numbers its messages itself, so ids may start anywhere and have gaps). */
    QList<unsigned int> getMessageIds() const;
    /** The message with that stored id, `p_ok` true; an empty message and `p_ok` false
     *  when there is none or the statement fails. */
    KELVOR::Message getMessage(const unsigned int &p_id, bool &p_ok) const;
    /** True when the statement ran (an id without a message removes nothing). */
    bool deleteMessage(const unsigned int &p_id);

    /** The FTP client; after `disconnectFTP` a new one, announced by `ftpChanged`. */
    KELVOR::FtpClient *getFtp() const { return m_ftp; }
    /** Queues the connection to the host of setting 0 and the login. A user name given
     *  replaces setting 2, an empty one uses it. A password given is stored as setting 3
     *  only when a password is stored there already (the user chose to keep it); else it
     *  is kept for this session. An empty one uses the stored or the session's password.
     *  Results arrive through the client's signals. */
    void connectFTP(const QString &p_user, const QString &p_password);
    /** Stops the client's commands, hands it to the event loop for deletion and makes a
     *  new one (`ftpChanged`). */
    void disconnectFTP();
    /** `disconnectFTP()`, then `connectFTP` with the stored user name and password. */
    void reConnectFTP();

    /** Queues the upload of the site in `p_localFolder` into the folder of setting 1, and
     *  of the generated "db_constants.php" into its sub-folder "libKELVOR". Runs after a
     *  login queued before. Publishing again, over a whole site or one cut half-way, sends
     *  every file again into the folders that are there. False with `*p_error` set (the
     *  pointer may be null) when a local file could not be read (101: the others are sent
     *  all the same) or the folder does not exist (100: nothing is queued); FTP failures
     *  arrive through the client, whose `errorPath()` names the file or folder refused. */
    bool uploadFiles(const QString &p_localFolder, KELVOR::FileErrorCode *p_error);
    /** Queues, in name order, each file and, for each sub-folder, its making (kept as it
     *  is when it exists already on the server), a cd into it, its contents and a cd back;
     *  hidden entries and local "db_constants.php" files are left out. A file that cannot
     *  be read sets 101. */
    void recursiveUpload(const QDir &p_folder, KELVOR::FileErrorCode *p_error);
    /** The number of files that `uploadFiles` sends from that folder, the generated
     *  "db_constants.php" included; 0 when the folder does not exist. */
    static int countUploadFiles(const QString &p_localFolder);

    /** The text of "db_constants.php": seven lines defining DB_HOST (setting 18), DB_BASE,
     *  DB_USER, DB_PASS and DB_PORT (the campaign's database connection), each value an
     *  escaped PHP string literal, no line feed after the closing tag. */
    QByteArray getConstantsFile() const;

Q_SIGNALS:
    void ftpChanged(KELVOR::FtpClient *p_ftp);

private:
    bool writeSettings(const QList<QPair<PXNProperty, QString>> &p_values, const QSet<PXNProperty> &p_keep);
    void addWebVendor();
    void uploadFolder(const QDir &p_folder, KELVOR::FileErrorCode *p_error, QStringList &p_ancestors);

    KELVOR::CampaignDatabase *m_database;
    KELVOR::Campaign *m_campaign;
    KELVOR::FtpClient *m_ftp;
    QHash<PXNProperty, QString> m_properties;
    QString m_sessionPassword;
};

} // namespace KELVOR
