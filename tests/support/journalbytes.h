#pragma once
#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QtEndian>

namespace KelvorTest {

/** One record of a campaign server's journal: its kind byte and content. */
struct JournalRecord
{
    enum Kind : char { Change = 0, Mark = 1, IdsGiven = 2, DataVersion = 3, SaveMark = 4 };
    Kind kind = Change;
    QByteArray content;
};

inline QByteArray bigEndian32(quint32 p_value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(p_value, bytes.data());
    return bytes;
}

inline JournalRecord changeRecord(const QByteArray &p_change)
{
    return {JournalRecord::Change, p_change};
}

inline QByteArray bigEndian64(quint64 p_value)
{
    QByteArray bytes(8, '\0');
    qToBigEndian(p_value, bytes.data());
    return bytes;
}

/** The mark of a save: the file's digest, then the journal's size and changes when the
 *  save's bytes were taken. */
inline JournalRecord saveMarkRecord(const QByteArray &p_digest, quint64 p_bytes, quint64 p_changes)
{
    return {JournalRecord::SaveMark, p_digest + bigEndian64(p_bytes) + bigEndian64(p_changes)};
}

/** The record that says the data version of the changes after it. */
inline JournalRecord versionRecord(qint32 p_version)
{
    return {JournalRecord::DataVersion, bigEndian32(quint32(p_version))};
}

/** The record as it stands in a journal: quint32 length, the first 8 bytes of the SHA-256
 *  of what follows, the kind byte and the content. */
inline QByteArray journalRecordBytes(const JournalRecord &p_record)
{
    const QByteArray content = QByteArray(1, char(p_record.kind)) + p_record.content;
    return bigEndian32(quint32(content.size())) + QCryptographicHash::hash(content, QCryptographicHash::Sha256).left(8)
           + content;
}

/** A journal as a server of that format writes it: "KVLJ", the format, the campaign file's
 *  digest, the quint64 count of acknowledged changes (from format 3 on), then the records. */
inline QByteArray journalBytes(quint32 p_format, const QByteArray &p_digest, quint64 p_counted,
                               const QList<JournalRecord> &p_records)
{
    QByteArray bytes = QByteArray("KVLJ") + bigEndian32(p_format) + p_digest;
    if (p_format >= 3)
        bytes += bigEndian64(p_counted);
    for (const JournalRecord &record : p_records)
        bytes += journalRecordBytes(record);
    return bytes;
}

} // namespace KelvorTest
