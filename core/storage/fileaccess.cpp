#include "storage/fileaccess.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/currency.h"
#include "campaign/dbinfos.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "storage/campaigndatabase.h"
#include "storage/campaignfilelists.h"
#include "storage/campaignfilereader.h"
#include "storage/filedatacontainer.h"
#include "storage/heaproom.h"
#include "storage/safefilewriter.h"
#include "storage/version1import.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <type_traits>

namespace KELVOR {

namespace {

constexpr int NotFound = int(FileErrorCode::FileNotFound);
constexpr int NotAccessible = int(FileErrorCode::FileNotAccessible);
constexpr int BadFormat = int(FileErrorCode::BadFileFormat);
constexpr int TooOld = int(FileErrorCode::FileVersionTooOld);
constexpr int TooNew = int(FileErrorCode::FileVersionTooNew);

/** p_write fills the stream after the magic and the version; the file at the path changes
 *  only when every byte was written and synced. */
template <class Write>
int writeFile(const QString &p_path, qint32 p_magic, qint32 p_version,
              QFileDevice::Permissions p_permissions, Write p_write)
{
    SafeFileWriter file(p_path);
    if (!file.open(p_permissions))
        return NotAccessible;
    RecordWriter out(&file);
    out << p_magic << p_version;
    p_write(out);
    if (!out.flush()) {
        file.cancel();
        return NotAccessible;
    }
    return file.commit() ? int(FileErrorCode::NoError) : NotAccessible;
}

/** Opens an existing regular file for reading: 0, 100 when missing, 101 otherwise. */
int openForReading(const QString &p_path, QFile &p_file)
{
    const QFileInfo info(p_path);
    if (p_path.isEmpty() || !info.exists())
        return NotFound;
    p_file.setFileName(p_path);
    if (!info.isFile() || !p_file.open(QIODevice::ReadOnly))
        return NotAccessible;
    return int(FileErrorCode::NoError);
}

/** Runs p_read over the file's bytes and gives its code; 100 when the file is missing,
 *  101 when it cannot be read. The bytes are the file's pages, mapped where the system
 *  allows it: copying them into fresh memory first costs a page fault every 4 KiB, as much
 *  again as the copy itself. A save replaces the file by renaming a new one over it, which
 *  leaves the mapped pages whole. */
template <class Read> int readWholeFile(const QString &p_path, Read p_read)
{
    QFile file;
    if (const int code = openForReading(p_path, file); code != int(FileErrorCode::NoError))
        return code;
    const qint64 size = file.size();
    if (size > 0 && size < std::numeric_limits<qsizetype>::max()) {
        if (uchar *mapped = file.map(0, size)) {
            const int code = p_read(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped),
                                                            qsizetype(size)));
            file.unmap(mapped);
            return code;
        }
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return NotAccessible;
    return p_read(bytes);
}

/** Reads the magic and the version from either record stream: 0, 200 for another magic,
 *  201 below p_oldest, 202 above p_newest. */
template <class In>
int readHead(In &p_in, qint32 p_magic, qint32 p_oldest, qint32 p_newest, qint32 &p_version)
{
    qint32 magic = 0;
    p_in >> magic;
    if (p_in.status() != QDataStream::Ok || magic != p_magic)
        return BadFormat;
    p_in >> p_version;
    if (p_in.status() != QDataStream::Ok)
        return BadFormat;
    if (p_version < p_oldest)
        return TooOld;
    if (p_version > p_newest)
        return TooNew;
    if constexpr (std::is_same_v<In, QDataStream>)
        p_in.setVersion(QDataStream::Qt_4_5);
    return int(FileErrorCode::NoError);
}

void writeHeader(RecordWriter &p_out, const AbstractDataContainer &p_container)
{
    p_out << p_container.getCampaignName() << p_container.getReportStyle()
          << *p_container.getCurrency() << p_container.allowModifIfDelivered()
          << p_container.allowVendorLogin() << p_container.allowNameModification()
          << p_container.allowIDModification() << p_container.allowSellingProducts()
          << p_container.isPXNEnabled() << *p_container.getOrganization()
          << *p_container.getPermissions() << *p_container.getCustomIDs()
          << *p_container.getBarcodeTypes() << *p_container.getPOSLayout()
          << p_container.getLoginLogs() << p_container.getCreationDate();
    p_out << qint32(NumberOfObjectTypes);
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        p_out << quint32(p_container.getStartID(intToObjectType(uint(type))));
}

/** Everything of a campaign file after its magic and version. */
void writeCampaign(RecordWriter &p_out, const AbstractDataContainer &p_container)
{
    writeHeader(p_out, p_container);
    for (const CampaignFileList &list : campaignFileLists()) {
        if (list.writeRecords && FileAccess::FileVersion >= list.firstVersion
            && FileAccess::FileVersion <= list.lastVersion)
            list.writeRecords(p_out, p_container);
    }
}

} // namespace

int FileAccess::saveCampaign(const QString &p_path, const AbstractDataContainer *p_container)
{
    if (!p_container)
        return NotAccessible;
    return writeFile(p_path, CampaignMagic, FileVersion, {},
                     [&](RecordWriter &p_out) { writeCampaign(p_out, *p_container); });
}

QByteArray FileAccess::campaignBytes(const AbstractDataContainer *p_container)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!p_container || !buffer.open(QIODevice::WriteOnly))
        return {};
    {
        RecordWriter out(&buffer);
        out << CampaignMagic << FileVersion;
        writeCampaign(out, *p_container);
        if (!out.flush())
            return {};
    }
    return bytes;
}

int FileAccess::createNewCampaign(const QString &p_path)
{
    return writeFile(p_path, CampaignMagic, FileVersion, {}, [](RecordWriter &) {});
}

int FileAccess::loadCampaign(const QString &p_path, FileDataContainer *p_container)
{
    return readWholeFile(p_path, [p_container](const QByteArray &p_bytes) {
        // The objects of a campaign take about three times the bytes of its file.
        const HeapRoom room(std::size_t(p_bytes.size()) * 3);
        return loadCampaignFromBytes(p_bytes, p_container);
    });
}

int FileAccess::loadCampaignFromBytes(const QByteArray &p_bytes, FileDataContainer *p_container)
{
    RecordReader in(p_bytes);
    qint32 version = 0;
    const int code = readHead(in, CampaignMagic, OldestFileVersion, FileVersion, version);
    if (code != int(FileErrorCode::NoError))
        return code;

    CampaignFileReader reader(in, version, p_container);
    if (!reader.read())
        return BadFormat;
    reader.commit();
    return int(FileErrorCode::NoError);
}

int FileAccess::saveDBFile(const QString &p_path, const AbstractDataContainer *p_container,
                           CampaignDatabase *p_database)
{
    if (!p_container || !p_database)
        return NotAccessible;
    // The password stays out of the file: the program asks for it when it opens the link.
    DBInfos infos = *p_database->getDBInformations();
    infos.setPassword(QString());
    return writeFile(p_path, LinkMagic, LinkFileVersion,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner, [&](RecordWriter &p_out) {
                         p_out << p_container->getCampaignName() << infos;
                     });
}

int FileAccess::loadDBFile(const QString &p_path, DBInfos &p_infos)
{
    // Streamed from the file: a campaign file given here is told apart by its first bytes,
    // without reading the rest of it.
    QFile file;
    if (const int code = openForReading(p_path, file); code != int(FileErrorCode::NoError))
        return code;
    QDataStream in(&file);
    qint32 version = 0;
    if (const int head = readHead(in, LinkMagic, LinkFileVersion, LinkFileVersion, version);
        head != int(FileErrorCode::NoError))
        return head;
    QString name;
    DBInfos infos;
    in >> name >> infos;
    if (in.status() != QDataStream::Ok)
        return BadFormat;
    p_infos = infos;
    return int(FileErrorCode::NoError);
}

int FileAccess::loadCampaignVersion1(const QString &p_path, FileDataContainer *p_container)
{
    return Version1Import::run(p_path, p_container);
}

} // namespace KELVOR
