#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace KELVOR {

class DeflatedBuffer;

/** Makes the bytes of a ZIP package, as an OpenDocument file is made: entries in the order
 *  they are added (the "mimetype" entry first, as OpenDocument wants), each whole or
 *  written piece by piece through a device, so that a large entry is never held whole
 *  beside the package. An entry added whole is stored; one written through a device is
 *  deflated as it comes. The package's bytes do not depend on the day it is made. */
class ZipPackage
{
public:
    ZipPackage();
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    /** Adds an entry of that name and content, stored as it is. Ends an entry being written. */
    void add(const QString &p_name, const QByteArray &p_content);
    /** Starts an entry of that name, deflated: what is written to the device, and the
     *  pieces appended to it, until the next entry or the end of the package is its
     *  content. The device is the package's. Ends an entry being written. */
    DeflatedBuffer &write(const QString &p_name);
    /** The package's bytes, every entry ended; the package is left empty. Empty when an
     *  entry could not be deflated or the package would pass 4 GB. */
    QByteArray finished();

private:
    struct Entry
    {
        QByteArray name;
        quint16 method = 0; // 0 stored, 8 deflated
        quint32 crc = 0;
        quint32 compressed = 0;
        quint32 size = 0; // uncompressed
        quint32 local = 0; // where its local header starts
    };

    /** What an entry's local header and its line of the central directory share, from
     *  the version needed to the length of the extra field. */
    static void putHeader(QByteArray &p_bytes, const Entry &p_entry);
    void startEntry(Entry p_entry);
    void endEntry();

    QByteArray m_bytes;
    QList<Entry> m_entries;
    std::unique_ptr<DeflatedBuffer> m_writing;
    bool m_failed = false;
};

} // namespace KELVOR
