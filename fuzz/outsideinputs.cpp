/*
 * Feeds one block of bytes to the reader picked by name and reports its answer as text plus a true
 * or false. The constructor builds one small campaign in memory; read() empties the scratch
 * folder, then calls the reader, which writes the bytes, and where it needs one a fresh copy of
 * that campaign, to files and opens them with the program's own classes. Readers share the folder,
 * the campaign bytes and a file counter, so the folder must be cleared before each of them runs. A
 * CampaignException from a reader ends as an accepted answer in read().
 */
#include "outsideinputs.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/dbinfos.h"
#include "exchange/csvlinereader.h"
#include "network/changerequest.h"
#include "people/user.h"
#include "network/framereader.h"
#include "network/sessionrights.h"
#include "network/sharedcampaign.h"
#include "network/sharingprotocol.h"
#include "reports/chart.h"
#include "reports/zovparser.h"
#include "setup/plugindescription.h"
#include "storage/fileaccess.h"
#include "storage/safesettingsformat.h"
#include "support/randomcampaign.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTextStream>
#include <QtEndian>
#include <memory>
#include <optional>

using namespace KELVOR;

namespace {

// The journal is written and looked up under this name with .journal added, so the campaign and
// its journal have to stay side by side. Numbered inputs start with "input" and cannot collide
// with it.
const QString ServedName = QStringLiteral("served.kvl");

bool startsWithInt(const QByteArray &p_bytes, qint32 p_value)
{
    // The size is tested first, so input of fewer than four bytes answers false and nothing is
    // read past its end. The bytes are taken high byte first: 00 00 00 01 matches the value 1.
    return p_bytes.size() >= 4 && qFromBigEndian<qint32>(p_bytes.constData()) == p_value;
}

QString codeText(FileErrorCode p_code)
{
    return QStringLiteral("code %1").arg(int(p_code));
}

/** A text file as the report and chart windows read it. */
QString textOf(const QString &p_path)
{
    // Text mode turns CR LF line ends into LF. A file that cannot be opened gives the same empty
    // text as an empty file.
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QTextStream(&file).readAll();
}

/** The code of each tag, in order; an unclosed tag runs to the end. */
QStringList codeTags(const QString &p_text)
{
    // If the tags were [ and ], the text x[ab]y[c would give "ab" and "c": the first code runs
    // from 2 to 4, the search goes on at 5, and the second opening tag at 6 has no end.
    QStringList tags;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = p_text.indexOf(ZOVParser::START_TAG, from);
        if (start < 0)
            break;
        const qsizetype code = start + ZOVParser::START_TAG.size();
        const qsizetype end = p_text.indexOf(ZOVParser::END_TAG, code);
        // A length of -1 makes mid() take everything up to the end of the text.
        tags.append(p_text.mid(code, end < 0 ? -1 : end - code));
        if (end < 0)
            break;
        // Going on behind the closing tag means that an opening tag inside a code belongs to that
        // code and starts no entry of its own.
        from = end + ZOVParser::END_TAG.size();
    }
    return tags;
}

/** The text without its code tags, so that loading it runs no script. */
QString withoutCodeTags(QString p_text)
{
    qsizetype start = 0;
    while ((start = p_text.indexOf(ZOVParser::START_TAG, start)) >= 0) {
        const qsizetype end = p_text.indexOf(ZOVParser::END_TAG, start);
        // The search position stays where it is, since the text that followed the tag has moved
        // there. With [ and ] as tags, x[ab]y[c first becomes xy[c and then xy, the unclosed tag
        // taking the rest with it.
        p_text.remove(start, end < 0 ? p_text.size() - start : end + ZOVParser::END_TAG.size() - start);
    }
    return p_text;
}

} // namespace

// The folder is made by its member's own constructor before this body runs. An empty campaign
// means that building, saving or reading it back failed; m_ready then stays false and read() turns
// down every input.
OutsideInputs::OutsideInputs()
{
    m_servedCampaign = campaignFile(0.01);
    m_ready = m_folder.isValid() && !m_servedCampaign.isEmpty();
}

OutsideInputs::~OutsideInputs() = default;

// The same nine names are the keys of the table in read(); a new reader has to be entered in both.
QStringList OutsideInputs::names()
{
    return {QStringLiteral("campaignfile"), QStringLiteral("sharingframes"), QStringLiteral("journal"),
            QStringLiteral("csvimport"),    QStringLiteral("report"),        QStringLiteral("chart"),
            QStringLiteral("plugindescription"), QStringLiteral("linkfile"), QStringLiteral("settings")};
}

bool OutsideInputs::read(const QString &p_name, const QByteArray &p_bytes, QString &p_outcome)
{
    using Reader = bool (OutsideInputs::*)(const QByteArray &, QString &);
    // Built on the first call and kept. A name that is not in it yields a null pointer below,
    // which is answered with false.
    static const QHash<QString, Reader> readers{
        {QStringLiteral("campaignfile"), &OutsideInputs::readCampaignFile},
        {QStringLiteral("sharingframes"), &OutsideInputs::readSharingFrames},
        {QStringLiteral("journal"), &OutsideInputs::readJournal},
        {QStringLiteral("csvimport"), &OutsideInputs::readCsv},
        {QStringLiteral("report"), &OutsideInputs::readReport},
        {QStringLiteral("chart"), &OutsideInputs::readChart},
        {QStringLiteral("plugindescription"), &OutsideInputs::readPluginDescription},
        {QStringLiteral("linkfile"), &OutsideInputs::readLinkFile},
        {QStringLiteral("settings"), &OutsideInputs::readSettings},
    };
    const Reader reader = readers.value(p_name, nullptr);
    p_outcome = QStringLiteral("no reader named ") + p_name;
    if (!reader || !m_ready)
        return false;
    // Done before the reader rather than after it: a journal left beside the served campaign would
    // otherwise be there when the next reader opens a fresh copy. The files of the last input
    // therefore stay until the next call.
    clearScratch();
    try {
        return (this->*reader)(p_bytes, p_outcome);
    } catch (const CampaignException &p_exception) {
        // The core's way of refusing invalid data: a clear error the program shows.
        p_outcome = QStringLiteral("refused: ") + p_exception.description();
        return true;
    }
}

// Builds the campaign in a temporary folder of its own, saves it and hands back the file's bytes.
// The random builder gets a fixed seed, so the scale alone changes what it makes. An empty array
// stands for a failure at any step.
QByteArray OutsideInputs::campaignFile(double p_scale)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return QByteArray();
    const QString path = folder.filePath(QStringLiteral("campaign.kvl"));
    // Declared after the folder, so it is destroyed first, while its file's folder still exists.
    const std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Fair"), path));
    KelvorTest::RandomCampaign builder(20240517, p_scale);
    QString error;
    if (!builder.fill(*campaign, error))
        return QByteArray();
    // Clients of the served campaign log in as its first administrator, admin / admin.
    for (unsigned int i = 0; i < campaign->getNumberOfObjects(ObjectType::User); ++i) {
        auto *user = static_cast<User *>(campaign->getObjectByType(ObjectType::User, i));
        if (user->getType() == TypeUser::Admin) {
            // Only the first administrator found gets this login; the loop stops there. The seeds
            // that log in depend on it.
            user->setLoginInfos(QStringLiteral("admin"), QStringLiteral("admin"), MD5Hashed::NotHashed);
            break;
        }
    }
    if (!campaign->saveData(path))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The counter goes up on every call and is never reset, not even by clearScratch(), which is what
// keeps the names unique: input1.kvl, input2.xml and so on. The file is closed when the function
// returns, so a caller can open the path at once.
QString OutsideInputs::scratchFile(const QByteArray &p_bytes, const QString &p_suffix)
{
    const QString path = m_folder.filePath(QStringLiteral("input%1%2").arg(++m_files).arg(p_suffix));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(p_bytes) != p_bytes.size())
        return QString();
    return path;
}

// Hidden and system entries are asked for because a plain listing leaves them out. Subfolders are
// not touched. The list is complete before the first removal.
void OutsideInputs::clearScratch()
{
    QDir folder(m_folder.path());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

// Overwrites the same path on each call, so changes an earlier input made to the campaign file are
// gone. A journal beside it is not removed here; that is left to clearScratch().
QString OutsideInputs::placeServedCampaign()
{
    const QString path = m_folder.filePath(ServedName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_servedCampaign) != m_servedCampaign.size())
        return QString();
    return path;
}

bool OutsideInputs::readCampaignFile(const QByteArray &p_bytes, QString &p_outcome)
{
    // Opening a link file connects to the server it names: its reading stops before that.
    if (startsWithInt(p_bytes, FileAccess::LinkMagic))
        return readLinkFile(p_bytes, p_outcome);
    const QString path = scratchFile(p_bytes, QStringLiteral(".kvl"));
    if (path.isEmpty())
        return false;
    // The campaign object is asked for the result code even when the file was refused.
    const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(path));
    const FileErrorCode code = campaign->getLastFileError();
    p_outcome = codeText(code);
    // Four codes count as answers, the same as in readLinkFile(). Any other makes read() answer
    // false, on which the fuzz target aborts.
    switch (code) {
    case FileErrorCode::NoError:
        p_outcome += QStringLiteral(", %1 customers").arg(campaign->getNumberOfObjects(ObjectType::Customer));
        return true;
    case FileErrorCode::BadFileFormat:
    case FileErrorCode::FileVersionTooOld:
    case FileErrorCode::FileVersionTooNew:
        return true;
    default:
        return false;
    }
}

bool OutsideInputs::readLinkFile(const QByteArray &p_bytes, QString &p_outcome)
{
    const QString path = scratchFile(p_bytes, QStringLiteral(".kvl"));
    if (path.isEmpty())
        return false;
    // Filled from the file and then dropped: no campaign is opened with it, so only the result
    // code matters.
    DBInfos infos;
    const auto code = FileErrorCode(FileAccess::loadDBFile(path, infos));
    p_outcome = codeText(code);
    return code == FileErrorCode::NoError || code == FileErrorCode::BadFileFormat || code == FileErrorCode::FileVersionTooOld
        || code == FileErrorCode::FileVersionTooNew;
}

// Plays one client connection over a freshly placed campaign. The session moves forward in a fixed
// order kept in rights: the campaign is opened by name, then a login succeeds, and only then are
// changes looked at. Frames that come too early or make no sense are skipped without an answer,
// yet counted. An opening, a login and one refused change give "3 frames, 1 refused".
bool OutsideInputs::readSharingFrames(const QByteArray &p_bytes, QString &p_outcome)
{
    const QString path = placeServedCampaign();
    if (path.isEmpty())
        return false;
    SharedCampaign shared(path);
    if (!shared.isOpen())
        return false;
    SessionRights rights;
    FrameReader reader;
    // Strangers' frames are small: the limit rises once the connection logged in.
    reader.setLimit(SharingProtocol::MaxStrangerFrameBytes);
    // The whole input goes in at once, but frames are taken out one at a time, so a login can
    // raise the limit before the next frame is asked for.
    reader.append(p_bytes);
    int frames = 0;
    int refused = 0;
    QByteArray body;
    FrameReader::Result result;
    // The loop ends on any result other than a complete frame; the last one is kept to tell an
    // oversized frame from input that simply ran out.
    while ((result = reader.next(body)) == FrameReader::Result::Frame) {
        ++frames;
        // What a connection's handler does with each frame, without the socket.
        QDataStream in(body);
        const SharingCommand command = SharingProtocol::readCommand(in);
        // A body too short to hold a command is skipped; the next frame is still read.
        if (in.status() != QDataStream::Ok)
            continue;
        if (command == SharingCommand::Version || command == SharingCommand::OpenCampaign) {
            QString text;
            in >> text;
            // A Version frame has its text read and nothing else done. Only the exact name of the
            // served campaign opens the session.
            if (command == SharingCommand::OpenCampaign && in.status() == QDataStream::Ok && text == shared.name())
                rights.open(shared.campaign(), &shared.salePayments());
            continue;
        }
        QString name;
        in >> name;
        // Every other command carries the campaign name first. The last test makes an opened
        // campaign the condition for a login.
        if (in.status() != QDataStream::Ok || name != shared.name() || !rights.campaign())
            continue;
        if (command == SharingCommand::Login) {
            QString login;
            QString password;
            in >> login >> password;
            // A failed login changes no limit, and the client may try again with a later frame.
            if (in.status() == QDataStream::Ok && rights.login(login, password))
                reader.setLimit(SharingProtocol::MinSessionFrameBytes);
            continue;
        }
        // Compares positions in the enumeration, so the commands that are resolved alone must stay
        // together between these two.
        const bool alone = command >= SharingCommand::ObjectModified && command <= SharingCommand::AllowsChanged;
        if (!rights.hasAccess() || (!alone && command != SharingCommand::Change))
            continue;
        // The stream already stands behind the command and the name, so the resolvers read on from
        // there.
        const ChangeRequest::Change change = alone ? ChangeRequest::resolveAlone(command, body, in, shared, rights)
                                                   : ChangeRequest::resolveChange(in, shared, rights, {});
        VAQNetworkError error = change.error;
        // Only a change that was resolved without error is committed, and the outcome of the
        // commit then decides which branch follows.
        if (error == VAQNetworkError::NoError)
            error = shared.commit(change.record(shared));
        if (error == VAQNetworkError::NoError) {
            // The frames are built and thrown away, as there is no socket; building them still
            // runs the code under test.
            change.answerFrame(shared);
            change.forwardFrames(shared);
        } else {
            ++refused;
            // A change can be accepted and then fail to commit. It is taken back so that the next
            // frame does not meet a campaign holding a change that was never recorded.
            if (change.accepted())
                ChangeRequest::takeBack(change, shared);
            else
                change.refusalFrames();
        }
    }
    p_outcome = QStringLiteral("%1 frames, %2 refused%3")
                    .arg(frames)
                    .arg(refused)
                    .arg(result == FrameReader::Result::Oversized ? QStringLiteral(", oversized") : QString());
    return true;
}

// Calls the reader directly and not through read(), so it has to check readiness and clear the
// folder itself. The shared campaign is closed by the time the reader returns, and its journal is
// read after that.
QByteArray OutsideInputs::journalAfter(const QByteArray &p_clientBytes)
{
    QString outcome;
    clearScratch();
    if (!m_ready || !readSharingFrames(p_clientBytes, outcome))
        return QByteArray();
    QFile journal(m_folder.filePath(ServedName + QStringLiteral(".journal")));
    return journal.open(QIODevice::ReadOnly) ? journal.readAll() : QByteArray();
}

bool OutsideInputs::readJournal(const QByteArray &p_bytes, QString &p_outcome)
{
    const QString path = placeServedCampaign();
    QFile journal(path + QStringLiteral(".journal"));
    // The empty path is tested first, so no stray .journal file is created when the campaign could
    // not be placed.
    if (path.isEmpty() || !journal.open(QIODevice::WriteOnly) || journal.write(p_bytes) != p_bytes.size())
        return false;
    // Closing writes out buffered bytes; the campaign opened next must find the complete journal.
    journal.close();
    SharedCampaign shared(path);
    p_outcome = shared.isOpen() ? QStringLiteral("served") : QStringLiteral("not served");
    return true;
}

bool OutsideInputs::readCsv(const QByteArray &p_bytes, QString &p_outcome)
{
    // As the import reads a file: decoded when it is text, then record by record.
    const std::optional<QString> text = CSVLineReader::decode(p_bytes);
    // Bytes that do not decode as text are an ordinary answer, not a failure.
    if (!text) {
        p_outcome = QStringLiteral("no text");
        return true;
    }
    CSVLineReader reader(*text);
    qsizetype records = 0;
    qsizetype fields = 0;
    QStringList recordFields;
    CSVLineReader::Result result = CSVLineReader::Result::Record;
    // Stops at the first result that is no record. Records read before a fault still count: two
    // records of three fields followed by an open quote give "2 records, 6 fields, a quote never
    // closed".
    while ((result = reader.next(recordFields)) == CSVLineReader::Result::Record) {
        ++records;
        fields += recordFields.size();
    }
    p_outcome = QStringLiteral("%1 records, %2 fields%3")
                    .arg(records)
                    .arg(fields)
                    .arg(result == CSVLineReader::Result::TooLong         ? QStringLiteral(", a record too long")
                         : result == CSVLineReader::Result::UnclosedQuote ? QStringLiteral(", a quote never closed")
                         : result == CSVLineReader::Result::TextAfterQuote
                             ? QStringLiteral(", text after a closing quote")
                             : QString());
    return true;
}

bool OutsideInputs::readReport(const QByteArray &p_bytes, QString &p_outcome)
{
    const QString path = scratchFile(p_bytes, QStringLiteral(".html"));
    const QString served = placeServedCampaign();
    if (path.isEmpty() || served.isEmpty())
        return false;
    // Declared before the parser that is given its pointer, so it is destroyed after it.
    const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(served));
    const QString text = textOf(path);
    ZOVParser parser(campaign.get(), m_folder.path());
    bool named = false;
    const ReportInfos infos = parser.getReportInfos(text, named);
    int answered = 0;
    const QStringList tags = codeTags(text);
    for (const QString &code : tags) {
        bool ok = false;
        parser.parseCode(code, infos, 1, &ok);
        // Each expression runs twice, as written and with its loop placeholder set to 2, so both
        // forms reach the parser. The count of answered tags goes by the flag as it stands after
        // this second run.
        parser.parseCode(ZOVParser::replaceLoopInCode(code, QStringLiteral("2")), infos, 1, &ok);
        answered += ok ? 1 : 0;
    }
    p_outcome = QStringLiteral("%1, %2 of %3 tags answered")
                    .arg(named ? QStringLiteral("named") : QStringLiteral("unnamed"))
                    .arg(answered)
                    .arg(tags.size());
    return true;
}

bool OutsideInputs::readChart(const QByteArray &p_bytes, QString &p_outcome)
{
    const QString path = scratchFile(p_bytes, QStringLiteral(".xml"));
    const QString served = placeServedCampaign();
    if (path.isEmpty() || served.isEmpty())
        return false;
    bool named = false;
    // The report information is read from the untouched input, tags included; only the file loaded
    // below has them taken out.
    Chart::getReportInformations(path, m_folder.path(), &named);
    // Takes a second number from the counter: if the input is input7.xml, the stripped text
    // becomes input8.xml.
    const QString loaded = scratchFile(withoutCodeTags(textOf(path)).toUtf8(), QStringLiteral(".xml"));
    const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(served));
    Chart chart(loaded, campaign.get(), m_folder.path(), 1);
    // Only a chart that loaded is painted, into an image in memory; an invalid one is an answer
    // too.
    if (chart.isValid()) {
        QImage image(320, 240, QImage::Format_ARGB32);
        chart.paintOnDevice(&image, Chart::ImageDevice);
    }
    p_outcome = QStringLiteral("%1, code %2").arg(chart.isValid() ? QStringLiteral("valid") : QStringLiteral("invalid"))
                    .arg(int(chart.getLastErrorCode()));
    return true;
}

bool OutsideInputs::readPluginDescription(const QByteArray &p_bytes, QString &p_outcome)
{
    const QString path = scratchFile(p_bytes, QStringLiteral(".xml"));
    if (path.isEmpty())
        return false;
    const PluginDescription description(path);
    // Asked for whatever the status is, so a description that failed to load goes through this
    // path as well.
    const QStringList refused = description.refusedFiles(m_folder.path());
    p_outcome = QStringLiteral("status %1, %2 files, %3 refused")
                    .arg(description.getStatus())
                    .arg(description.getNumberOfFiles())
                    .arg(refused.size());
    const int status = description.getStatus();
    // Any status outside these four makes read() answer false.
    return status == 0 || status == 100 || status == 101 || status == 200;
}

bool OutsideInputs::readSettings(const QByteArray &p_bytes, QString &p_outcome)
{
    const QString path = scratchFile(p_bytes, QStringLiteral(".conf"));
    if (path.isEmpty())
        return false;
    QSettings settings(path, SafeSettingsFormat::format());
    const QStringList keys = settings.allKeys();
    // Every kind of value the program's keys read as.
    for (const QString &key : keys) {
        // The results are dropped: what counts is that each conversion copes with whatever value
        // the file holds.
        const QVariant value = settings.value(key);
        value.toString();
        value.toInt();
        value.toUInt();
        value.toBool();
        value.toSize();
        value.toPoint();
        value.toRect();
        value.toStringList();
        value.toByteArray();
        if (value.canConvert<QColor>())
            value.value<QColor>();
    }
    // Taken before the write, so that the outcome can tell the status of reading from that of
    // writing.
    const QSettings::Status read = settings.status();
    // Start-up writes the defaults of missing keys into the same file.
    settings.setValue(QStringLiteral("General/ButtonHeight"), 25);
    // Writes now instead of on destruction, so the status reported below covers the write. The key
    // count was taken earlier and leaves out a key added here.
    settings.sync();
    p_outcome = QStringLiteral("%1 keys, status %2, then %3").arg(keys.size()).arg(int(read)).arg(int(settings.status()));
    return true;
}
