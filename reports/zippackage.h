#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace KELVOR {

/** The files of a ZIP package, as an OpenDocument file is made: read from the bytes of a
 *  package (stored or deflated entries), entries' contents replaced or added, and written
 *  back with every other entry as it was, in the same order (the "mimetype" entry first, as
 *  OpenDocument wants), the added ones last. A replaced or added entry is stored
 *  uncompressed. */
class ZipPackage
{
public:
    /** The package's entries; nothing when the bytes are no ZIP package this class reads
     *  (no directory, an entry beyond the bytes, a method other than stored or deflated,
     *  an archive over 4 GB). */
    static std::optional<ZipPackage> read(const QByteArray &p_bytes);

    /** The content of the entry of that name; nothing when there is none or it cannot be
     *  inflated. */
    std::optional<QByteArray> content(const QString &p_name) const;
    /** Gives the entry of that name this content, stored; a name the package lacks is added
     *  as its last entry. */
    void setContent(const QString &p_name, const QByteArray &p_content);
    /** The package's bytes. */
    QByteArray bytes() const;

private:
    struct Entry
    {
        QByteArray name;
        quint16 method = 0; // 0 stored, 8 deflated
        quint32 crc = 0;
        quint32 size = 0;   // uncompressed
        QByteArray data;    // as held in the package
    };

    QList<Entry> m_entries;
};

} // namespace KELVOR
