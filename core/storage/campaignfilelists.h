#pragma once
#include "campaign/enumerations.h"

#include <QtGlobal>
#include <span>

class QDataStream;

namespace KELVOR {

class AbstractDataContainer;
class CampaignFileReader;
class RecordWriter;

/** One object list of the campaign file: where it stands, which file versions hold it, how
 *  the writer writes it and how the reader reads it. The table of these, in file order, is
 *  the one description of the file's lists that writer and reader share. */
struct CampaignFileList
{
    ObjectType type;
    /** The first and last file versions that hold the list. */
    qint32 firstVersion;
    qint32 lastVersion;
    /** Writes the count and the records; null for a list the writer no longer writes. The
     *  same bytes through either stream: the toolkit's, or the campaign file's writer. */
    void (*write)(QDataStream &p_stream, const AbstractDataContainer &p_container);
    void (*writeRecords)(RecordWriter &p_stream, const AbstractDataContainer &p_container);
    /** Reads the count and the records into the reader's staging area; false when the data
     *  is not a sound list (the stream's status says why). */
    bool (*read)(CampaignFileReader &p_reader);
};

/** The lists in file order. */
std::span<const CampaignFileList> campaignFileLists();

} // namespace KELVOR
