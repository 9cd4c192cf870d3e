/*
 * Manages the web site of a campaign: its settings, the messages left in the database, the vendor
 * that web sales are booked on, and the upload of the site by FTP. Settings live in the table TPXN
 * and are mirrored in m_properties; getters read the mirror, and writeSettings() changes it only
 * after its commit succeeded. An upload needs connectFTP() first, since uploadFiles() sends
 * through the client that is current at that moment. The site's pages get their database access
 * from a PHP file that getConstantsFile() generates from the settings and the campaign's
 * connection.
 */
#include "storage/webinterface.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "campaign/logging.h"
#include "campaign/utilities.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "storage/campaigndatabase.h"
#include "storage/campaigntables.h"
#include "storage/ftpclient.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace KELVOR {

namespace {

// addWebVendor() recognises the vendor by these two texts. If either is changed, the next setup no
// longer finds the existing vendor and adds a second one.
const QString WEB_VENDOR_NAME = QStringLiteral("Web Vendor");
const QString WEB_VENDOR_FIRST_NAME = QStringLiteral("Default");

// The value as a double-quoted PHP string literal: nothing in it can end the string,
// interpolate a variable or start a new line of the file.
QString phpString(const QString &p_value)
{
    QString literal = QStringLiteral("\"");
    for (const QChar c : p_value) {
        // Each character is looked at once, so the backslashes added here are not escaped again:
        // a"$b becomes "a\"\$b" with its quotes.
        switch (c.unicode()) {
        case u'\\': literal += QLatin1String("\\\\"); break;
        case u'"': literal += QLatin1String("\\\""); break;
        case u'$': literal += QLatin1String("\\$"); break;
        case u'\n': literal += QLatin1String("\\n"); break;
        case u'\r': literal += QLatin1String("\\r"); break;
        case u'\t': literal += QLatin1String("\\t"); break;
        default:
            // Two digits, padded with zero, because PHP reads up to two hexadecimal digits after
            // \x. Character 7 followed by the digit 1 gives \x071, read back as those two; without
            // the padding, \x71 would be the letter q.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                literal += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                literal += c;
        }
    }
    return literal + u'"';
}

// Setting 0 names the host, with ":port" after it when the server does not listen on 21.
// A text that is no host name goes to the FTP client as it is, which refuses it.
void splitFtpHost(const QString &p_text, QString &p_host, quint16 &p_port)
{
    // The scheme in front makes the text parse as host and port: "myhost:2121" gives myhost and
    // 2121, "myhost" gives port 21. Without it, "myhost:" would be taken for a scheme. A text with
    // a user, a path or a query, such as "myhost/site", goes to the fallback below.
    const QUrl url(QStringLiteral("ftp://") + p_text.trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() && url.path().isEmpty()
        && !url.hasQuery() && !url.hasFragment()) {
        p_host = url.host();
        p_port = quint16(url.port(21));
        return;
    }
    p_host = p_text;
    p_port = 21;
}

// What the site's upload sends of a local folder, in the order it sends it: hidden entries
// and local constants files stay at home.
QFileInfoList siteEntries(const QDir &p_folder)
{
    // Hidden entries are left out because QDir::Hidden is not among the filters. Both the upload
    // and countUploadFiles() take their entries from here, so a rule added here holds for both.
    QFileInfoList entries = p_folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Only a file of this name is dropped, at any depth; uploadFiles() sends a generated one in
    // its place. A folder of the same name stays.
    entries.removeIf([](const QFileInfo &p_entry) {
        return !p_entry.isDir() && p_entry.fileName() == QLatin1String("db_constants.php");
    });
    return entries;
}

// A bound empty text, not NULL: the site's pages read the settings as texts.
QString notNull(const QString &p_value)
{
    return p_value.isNull() ? QStringLiteral("") : p_value;
}

} // namespace

WebInterface::WebInterface(CampaignDatabase *p_database, Campaign *p_campaign)
    : QObject(nullptr), m_database(p_database), m_campaign(p_campaign), m_ftp(new FtpClient(this))
{
    // The result is not looked at: when the settings cannot be read, the object exists with an
    // empty mirror, and getProperty() gives null texts until a load or a write succeeds.
    loadData();
}

WebInterface::~WebInterface() = default;

bool WebInterface::loadData()
{
    // No value means that the query failed, and the mirror stays as it was. An empty table is a
    // success with nothing to insert.
    const std::optional<QHash<PXNProperty, QString>> stored = readSettings(m_database);
    if (!stored)
        return false;
    // Values are merged into the mirror, not swapped for it: a setting whose row has gone from the
    // table keeps the value read before.
    for (auto setting = stored->cbegin(); setting != stored->cend(); ++setting)
        m_properties.insert(setting.key(), setting.value());
    return true;
}

std::optional<QHash<PXNProperty, QString>> WebInterface::readSettings(CampaignDatabase *p_database)
{
    SqlStatement select(p_database, QStringLiteral("SELECT ID, Value FROM TPXN"));
    if (!select.exec())
        return std::nullopt;
    QHash<PXNProperty, QString> settings;
    while (select.next())
        settings.insert(intToProperty(select.value(0).toInt()), select.value(1).toString());
    return settings;
}

QString WebInterface::getProperty(const PXNProperty &p_property) const
{
    return m_properties.value(p_property);
}

bool WebInterface::setProperty(const PXNProperty &p_property, const QString &p_value)
{
    // With nothing to keep, a stored value is always overwritten.
    return writeSettings({{p_property, p_value}}, {});
}

PXNProperty WebInterface::intToProperty(const int &p_value)
{
    // A plain cast without a range check. The numbers of the enum are the IDs of the rows in TPXN,
    // so renumbering it would tie stored values to other settings.
    return static_cast<PXNProperty>(p_value);
}

int WebInterface::propertyToInt(const PXNProperty &p_property)
{
    return static_cast<int>(p_property);
}

QStringList WebInterface::getStyles()
{
    return {QStringLiteral("default")};
}

QUrl WebInterface::getWebsiteUrl() const
{
    return QUrl(getProperty(PXNProperty::SiteUrl));
}

bool WebInterface::changeWebsiteUrl(const QUrl &p_url)
{
    return setProperty(PXNProperty::SiteUrl, p_url.toString());
}

// Can be run again on a site already set up: the access data and addresses are replaced, while the
// settings in the keep set retain their stored values and get the ones listed here only when they
// have no row yet.
bool WebInterface::setupPXN(const QString &p_ftpHost, const QString &p_serverPath,
                            const QString &p_ftpUser, const QString &p_ftpPassword,
                            const QUrl &p_siteUrl, QString p_mysqlHost)
{
    const QString yes = boolToString(true);
    const QString none = QStringLiteral("");
    const QList<QPair<PXNProperty, QString>> values = {
        {PXNProperty::FtpHost, p_ftpHost},
        {PXNProperty::FtpFolder, p_serverPath},
        {PXNProperty::FtpUser, p_ftpUser},
        {PXNProperty::FtpPassword, p_ftpPassword},
        {PXNProperty::SiteStyle, QStringLiteral("default")},
        {PXNProperty::MainPageText, none},
        {PXNProperty::AboutUsPageText, none},
        {PXNProperty::ProductsPageText, none},
        {PXNProperty::Unused8, none},
        {PXNProperty::Unused9, none},
        {PXNProperty::AdministratorEmail, QStringLiteral("webmaster@example.com")},
        {PXNProperty::AllowPersonalInfoChange, yes},
        {PXNProperty::AllowPasswordChange, yes},
        {PXNProperty::AllowAnonymousComments, yes},
        {PXNProperty::AllowOnlineOrders, yes},
        {PXNProperty::AllowHtmlInMessages, yes},
        {PXNProperty::SiteUrl, p_siteUrl.toString()},
        {PXNProperty::WebVendorCategory, QStringLiteral("0")},
        {PXNProperty::MySQLHost, p_mysqlHost},
    };
    // What the user may have changed since a first setup stays.
    QSet<PXNProperty> keep;
    // The range goes by the enum's numbers, not by the list above, so a setting given a number
    // between these two is kept as well.
    for (int id = propertyToInt(PXNProperty::SiteStyle); id <= propertyToInt(PXNProperty::AllowHtmlInMessages); ++id)
        keep.insert(intToProperty(id));
    // Without this, a second setup would overwrite the stored category id with "0", and
    // addWebVendor() would add another category.
    keep.insert(PXNProperty::WebVendorCategory);

    const bool written = writeSettings(values, keep);
    if (!written)
        qCWarning(lcWeb) << "the web site's settings were not written:" << m_database->getLastDBError();
    // Web sales need their vendor even when the settings failed: the wizard goes on.
    addWebVendor();
    // Speaks for the settings alone; a failure to add the vendor is only logged.
    return written;
}

// Writes all values or none: an early return lets the transaction's destructor roll back, and the
// mirror is not touched. For a property in p_keep that already has a row, the stored value wins
// over the given one.
bool WebInterface::writeSettings(const QList<QPair<PXNProperty, QString>> &p_values,
                                 const QSet<PXNProperty> &p_keep)
{
    const SqlTable<WebSetting> &table = CampaignTables::webSettings();
    QHash<PXNProperty, QString> written;
    SqlTransaction transaction(m_database);
    for (const auto &[property, value] : p_values) {
        const WebSetting row{quint32(propertyToInt(property)), notNull(value)};
        WebSetting stored;
        // A false select is taken as a missing row; if the cause was a database error, the insert
        // decides whether the call goes on.
        if (table.select(m_database, row.id, stored)) {
            if (p_keep.contains(property)) {
                // The stored value goes into the mirror in place of the given one. With "12" in
                // the table and "0" given for WebVendorCategory, the mirror holds "12", and
                // addWebVendor() looks for category 12.
                written.insert(property, stored.value);
                continue;
            }
            if (!table.update(m_database, row, row.id))
                return false;
        } else if (!table.insert(m_database, row)) {
            return false;
        }
        written.insert(property, row.value);
    }
    // The mirror follows the commit, so that getters do not show values the database refused.
    if (!transaction.commit())
        return false;
    m_properties.insert(written);
    return true;
}

// Web sales are booked on one vendor of the category that setting 17 names. Both are
// added when missing, so a second setup adds neither again.
void WebInterface::addWebVendor()
{
    if (!m_campaign)
        return;
    // A missing setting, or one that is no number, reads as 0, which stands for no category. An id
    // whose category is no longer in the campaign ends in the same branch below.
    const quint32 storedId = getProperty(PXNProperty::WebVendorCategory).toUInt();
    const VendorCat *category = storedId != 0 ? m_campaign->getVendorCat(storedId, TypeID::ById) : nullptr;
    if (!category) {
        category = m_campaign->addVendorCat(QStringLiteral("Web Vendors"));
        if (!category) {
            qCWarning(lcWeb) << "the vendor category of web sales could not be added";
            return;
        }
        // When the id cannot be stored, the vendor is still added under the new category.
        if (!setProperty(PXNProperty::WebVendorCategory, QString::number(category->getId())))
            qCWarning(lcWeb) << "the vendor category of web sales was not stored:" << m_database->getLastDBError();
    }
    const quint32 categoryId = category->getId();
    for (unsigned int i = 0; i < m_campaign->getNumberOfVendors(); ++i) {
        // Called without a TypeID, this takes a position in the list, not an id.
        const Vendor *vendor = m_campaign->getVendor(i);
        if (vendor->getCategoryId() == categoryId && vendor->getName() == WEB_VENDOR_NAME
            && vendor->getFirstName() == WEB_VENDOR_FIRST_NAME)
            return;
    }
    if (!m_campaign->addVendor(WEB_VENDOR_NAME, WEB_VENDOR_FIRST_NAME, categoryId,
                               QStringLiteral("This is the default web vendor. All Web Sales will "
                                              "be made by this vendor.")))
        qCWarning(lcWeb) << "the web vendor could not be added";
}

int WebInterface::getNumberOfMessages() const
{
    SqlStatement count(m_database, QStringLiteral("SELECT COUNT(*) FROM TMessage"));
    // A failed query gives 0, just as an empty table does.
    return count.exec() && count.next() ? count.value(0).toInt() : 0;
}

QList<unsigned int> WebInterface::getMessageIds() const
{
    QList<unsigned int> ids;
    SqlStatement select(m_database, QStringLiteral("SELECT ID FROM TMessage ORDER BY ID"));
    // Here too a failure looks like no messages: the caller gets an empty list.
    if (!select.exec())
        return ids;
    while (select.next())
        ids.append(select.value(0).toUInt());
    return ids;
}

Message WebInterface::getMessage(const unsigned int &p_id, bool &p_ok) const
{
    Message message;
    p_ok = CampaignTables::webMessages().select(m_database, p_id, message);
    // On failure the caller gets a fresh message, not one that the select may have filled in part;
    // p_ok tells the two cases apart.
    return p_ok ? message : Message();
}

bool WebInterface::deleteMessage(const unsigned int &p_id)
{
    return CampaignTables::webMessages().remove(m_database, p_id);
}

// Empty arguments mean the values known already. A given user is stored every time, a given
// password only when one is stored already; otherwise it is remembered in this object alone. So
// after a connection with "abc" and no stored password, reConnectFTP() finds "abc" in
// m_sessionPassword.
void WebInterface::connectFTP(const QString &p_user, const QString &p_password)
{
    if (!p_user.isEmpty())
        setProperty(PXNProperty::FtpUser, p_user);
    const QString user = p_user.isEmpty() ? getProperty(PXNProperty::FtpUser) : p_user;

    const QString stored = getProperty(PXNProperty::FtpPassword);
    QString password = p_password;
    if (!p_password.isEmpty()) {
        if (!stored.isEmpty())
            setProperty(PXNProperty::FtpPassword, p_password);
        m_sessionPassword = p_password;
    } else {
        // A stored password goes before the one remembered from this session.
        password = stored.isEmpty() ? m_sessionPassword : stored;
    }

    QString host;
    quint16 port = 21;
    splitFtpHost(getProperty(PXNProperty::FtpHost), host, port);
    qCDebug(lcWeb) << "FTP connection to" << host << "port" << port;
    m_ftp->connectToHost(host, port);
    m_ftp->login(user, password);
}

// Replaces the client with a fresh one that is not connected. Pointers to the old client and
// connections to its signals end with it, so its users must take the new one from ftpChanged.
void WebInterface::disconnectFTP()
{
    FtpClient *old = m_ftp;
    old->abort();
    // A caller may be inside one of its signals: it goes through the event loop.
    old->deleteLater();
    m_ftp = new FtpClient(this);
    // Comes after the assignment, so that a slot that calls back into this object already meets
    // the new client.
    emit ftpChanged(m_ftp);
}

void WebInterface::reConnectFTP()
{
    // The signal goes out before the new client connects, so directly connected slots can attach
    // to it in time to see the connection being made.
    disconnectFTP();
    connectFTP(QString(), QString());
}

// The result covers the local side only: it is false when the folder is missing or a file could
// not be read, and FTP commands have no part in it. p_error may be null and is written only on
// failure.
bool WebInterface::uploadFiles(const QString &p_localFolder, FileErrorCode *p_error)
{
    const QDir folder(p_localFolder);
    if (p_localFolder.isEmpty() || !folder.exists()) {
        if (p_error)
            *p_error = FileErrorCode::FileNotFound;
        return false;
    }

    const QByteArray constants = getConstantsFile();
    FileErrorCode result = FileErrorCode::NoError;
    m_ftp->cd(getProperty(PXNProperty::FtpFolder));
    recursiveUpload(folder, &result);
    // The cds of the sub-folders have come back to the site's folder.
    m_ftp->cd(QStringLiteral("libKELVOR"));
    // Sent even when some site file was unreadable. The folder entered just before is not made
    // here: it must come from the uploaded tree or be on the server already.
    m_ftp->put(constants, QStringLiteral("db_constants.php"));
    if (result == FileErrorCode::NoError)
        return true;
    if (p_error)
        *p_error = result;
    return false;
}

void WebInterface::recursiveUpload(const QDir &p_folder, FileErrorCode *p_error)
{
    FileErrorCode own = FileErrorCode::NoError;
    QStringList ancestors;
    // uploadFolder() writes through the pointer without a test, so a caller's null is replaced by
    // a local variable.
    uploadFolder(p_folder, p_error ? p_error : &own, ancestors);
}

// Sends one folder into the server's current folder and leaves that current folder as it found it:
// each cd into a sub-folder is paired with a cd back.
void WebInterface::uploadFolder(const QDir &p_folder, FileErrorCode *p_error, QStringList &p_ancestors)
{
    // A link to a folder above would make the tree endless.
    const QString canonical = p_folder.canonicalPath();
    // The list holds only the folders on the way down to this one. With a link in a/b that leads
    // back to a, the path of a is found in it and the descent stops. An empty path means that the
    // folder does not exist.
    if (canonical.isEmpty() || p_ancestors.contains(canonical))
        return;
    p_ancestors.append(canonical);

    for (const QFileInfo &entry : siteEntries(p_folder)) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            // A folder that a publishing before made is used as it is: its files are
            // sent again over the old ones.
            m_ftp->mkpath(name);
            m_ftp->cd(name);
            uploadFolder(QDir(entry.filePath()), p_error, p_ancestors);
            m_ftp->cd(QStringLiteral(".."));
            continue;
        }
        QFile file(entry.filePath());
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        // Tested after reading, to catch both a file that did not open and one that failed midway,
        // whose partial bytes are not sent. The other files still go out.
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            qCWarning(lcWeb) << "site file not readable:" << entry.filePath() << file.errorString();
            *p_error = FileErrorCode::FileNotAccessible;
            continue;
        }
        m_ftp->put(bytes, name);
    }
    // Takes this folder off the way down again; otherwise a link to it from a sibling folder would
    // be mistaken for a loop.
    p_ancestors.removeLast();
}

// Counts the files of the folder tree plus the generated constants. A folder with index.php,
// db_constants.php and css/a.css gives 1 + 2 = 3, as the local constants are left out.
int WebInterface::countUploadFiles(const QString &p_localFolder)
{
    const QDir folder(p_localFolder);
    if (p_localFolder.isEmpty() || !folder.exists())
        return 0;
    int files = 1; // the generated constants
    QStringList pending{folder.canonicalPath()};
    QStringList seen;
    while (!pending.isEmpty()) {
        const QString path = pending.takeLast();
        // Canonical paths make a folder reached through a link equal to the folder itself, so a
        // link upwards cannot keep the loop running.
        if (path.isEmpty() || seen.contains(path))
            continue;
        seen.append(path);
        for (const QFileInfo &entry : siteEntries(QDir(path))) {
            if (entry.isDir())
                pending.append(QDir(entry.filePath()).canonicalPath());
            else
                ++files;
        }
    }
    return files;
}

QByteArray WebInterface::getConstantsFile() const
{
    const DBInfos *infos = m_database ? m_database->getDBInformations() : nullptr;
    const DBInfos none;
    // Without a database or its connection data, the empty object's values are written. It is a
    // named local because this reference must stay valid to the end of the method.
    const DBInfos &connection = infos ? *infos : none;
    // The host comes from the site's own setting, not from the campaign's connection like the
    // other four values. Each value passes through phpString(), the port too, which therefore ends
    // up as a quoted text.
    const QString text = QStringLiteral("<?php\ndefine(\"DB_HOST\", ") + phpString(getProperty(PXNProperty::MySQLHost))
                         + QStringLiteral(");\ndefine(\"DB_BASE\", ") + phpString(connection.getDatabase())
                         + QStringLiteral(");\ndefine(\"DB_USER\", ") + phpString(connection.getUser())
                         + QStringLiteral(");\ndefine(\"DB_PASS\", ") + phpString(connection.getPassword())
                         + QStringLiteral(");\ndefine(\"DB_PORT\", ") + phpString(QString::number(connection.getPort()))
                         + QStringLiteral(");\n?>");
    return text.toUtf8();
}

} // namespace KELVOR
