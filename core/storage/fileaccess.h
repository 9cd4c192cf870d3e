#pragma once
#include "kelvor2_export.h"
#include "campaign/dataversion.h"
#include "campaign/enumerations.h"

#include <QByteArray>
#include <QString>

namespace KELVOR {

class AbstractDataContainer;
class CampaignDatabase;
class DBInfos;
class FileDataContainer;

/** The campaign file (".kvl"), the database-link file and the import of version-1 campaigns.
 *  Stateless; every function returns a FileErrorCode as an int.
 *
 *  Files are written through SafeFileWriter: the file at the path stays whole until the new
 *  one is complete and on the disk, and any write error (a full disk included) gives 101
 *  with the old file kept byte for byte. Campaign files are read
 *  into a staging area first: a missing, unreadable, foreign, too old, too new, truncated or
 *  corrupt file leaves the container exactly as it was. */
class KELVOR2_EXPORT FileAccess
{
public:
    /** The first int of every campaign file. */
    static constexpr qint32 CampaignMagic = 204119;
    /** The first int of every database-link file. */
    static constexpr qint32 LinkMagic = 204121;
    /** The version this writer produces. */
    static constexpr qint32 FileVersion = CurrentDataVersion;
    /** The oldest version the reader takes. */
    static constexpr qint32 OldestFileVersion = 199;
    static constexpr qint32 LinkFileVersion = 200;

    /** Writes the whole campaign held by the container: 0, or 101 when the file cannot be
     *  written (the old file, if any, is kept as it was). Second-series orders and
     *  deliveries are not part of a campaign file. */
    static int saveCampaign(const QString &p_path, const AbstractDataContainer *p_container);
    /** The bytes saveCampaign writes, in memory; empty when they cannot be made. */
    static QByteArray campaignBytes(const AbstractDataContainer *p_container);
    /** Writes a campaign file holding only the magic and the version, which reads back as
     *  an empty campaign: 0 or 101. */
    static int createNewCampaign(const QString &p_path);

    /** Reads the campaign file at the path into the container, which holds the default units
     *  and nothing else: 0, 100 missing, 101 unreadable, 200 not a campaign file, or one
     *  truncated or corrupt, 201 older than 199, 202 newer than this writer. On any code
     *  but 0 nothing was set on the container. */
    static int loadCampaign(const QString &p_path, FileDataContainer *p_container);
    /** The same for the bytes of a campaign file already in memory (100 and 101 do not
     *  occur). */
    static int loadCampaignFromBytes(const QByteArray &p_bytes, FileDataContainer *p_container);

    /** Writes the link file of a database campaign: the campaign's name and the connection
     *  data, without the password, readable by its owner only. 0 or 101. */
    static int saveDBFile(const QString &p_path, const AbstractDataContainer *p_container,
                          CampaignDatabase *p_database);
    /** Reads a link file: 0 (p_infos filled), 100, 101, 200 not a link file, 201 version
     *  below 200, 202 above it. On any code but 0 p_infos is untouched. */
    static int loadDBFile(const QString &p_path, DBInfos &p_infos);

    /** Imports a campaign of the program's first version (an INI file with French keys) into
     *  an empty container: 0, 100 missing, 200 no "versionFichier" key, 201 a version other
     *  than 1.2 and 1.3. Passwords are stored as digests. */
    static int loadCampaignVersion1(const QString &p_path, FileDataContainer *p_container);
};

} // namespace KELVOR
