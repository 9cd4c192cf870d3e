/*
 * Builds a ZIP archive in memory by appending to one byte array. An entry is a local header
 * followed by its data; a deflated one starts with zero CRC and sizes, which endEntry() fills in
 * once the stream is finished. Only one entry is open at a time, so add(), write() and finished()
 * first end the open one. finished() then appends the central directory and the end record, and a
 * failure met on the way makes it return nothing.
 */
#include "reports/zippackage.h"

#include "reports/deflatedbuffer.h"

#include <QtEndian>

#include <limits>

#include <zlib.h>

namespace KELVOR {

namespace {

constexpr quint32 LocalSignature = 0x04034b50;
constexpr quint32 CentralSignature = 0x02014b50;
constexpr quint32 EndSignature = 0x06054b50;
constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
// 1 January 1980, the first day a ZIP directory can name: the package's bytes do not
// depend on the day it is made.
constexpr quint16 FirstDosDate = (1 << 5) | 1;
// Where the local header keeps the fields an entry knows only once written: its CRC, then
// its compressed and uncompressed sizes.
constexpr qsizetype LocalCrcAt = 14;

// Callers name T, since a plain literal such as 20 would otherwise be an int and take four bytes
// instead of the field's two.
template <class T> void put(QByteArray &p_bytes, T p_value)
{
    char little[sizeof(T)];
    qToLittleEndian(p_value, little);
    p_bytes.append(little, qsizetype(sizeof(T)));
}

template <class T> void putAt(QByteArray &p_bytes, qsizetype p_offset, T p_value)
{
    qToLittleEndian(p_value, p_bytes.data() + p_offset);
}

quint32 crcOf(quint32 p_crc, const char *p_data, qsizetype p_size)
{
    return quint32(crc32(p_crc, reinterpret_cast<const Bytef *>(p_data), uInt(p_size)));
}

} // namespace

ZipPackage::ZipPackage() = default;

// Defined here because the header only declares DeflatedBuffer, and destroying m_writing needs the
// complete type.
ZipPackage::~ZipPackage() = default;

// Writes 26 bytes; with the four of the signature a local header is 30 long, and the name must
// follow at once.
void ZipPackage::putHeader(QByteArray &p_bytes, const Entry &p_entry)
{
    put<quint16>(p_bytes, 20); // version needed
    put<quint16>(p_bytes, 0);  // flags
    put<quint16>(p_bytes, p_entry.method);
    put<quint16>(p_bytes, 0); // time
    put<quint16>(p_bytes, FirstDosDate);
    put<quint32>(p_bytes, p_entry.crc);
    put<quint32>(p_bytes, p_entry.compressed);
    put<quint32>(p_bytes, p_entry.size);
    put<quint16>(p_bytes, quint16(p_entry.name.size()));
    put<quint16>(p_bytes, 0); // extra
}

void ZipPackage::startEntry(Entry p_entry)
{
    // Must come first: finishing the open entry may still append bytes, and the offset below is
    // the array's size.
    endEntry();
    if (quint64(m_bytes.size()) > std::numeric_limits<quint32>::max()) {
        m_failed = true;
        return;
    }
    p_entry.local = quint32(m_bytes.size());
    put<quint32>(m_bytes, LocalSignature);
    putHeader(m_bytes, p_entry);
    m_bytes += p_entry.name;
    m_entries.append(p_entry);
}

void ZipPackage::endEntry()
{
    if (!m_writing)
        return;
    Entry &entry = m_entries.last();
    if (!m_writing->finish() || m_writing->written() > std::numeric_limits<quint32>::max()
        || m_writing->deflated() > std::numeric_limits<quint32>::max()) {
        m_failed = true;
    } else {
        entry.crc = m_writing->crc();
        entry.size = quint32(m_writing->written());
        entry.compressed = quint32(m_writing->deflated());
        // For an entry starting at 77 the three fields lie at 91, 95 and 99.
        putAt<quint32>(m_bytes, qsizetype(entry.local) + LocalCrcAt, entry.crc);
        putAt<quint32>(m_bytes, qsizetype(entry.local) + LocalCrcAt + 4, entry.compressed);
        putAt<quint32>(m_bytes, qsizetype(entry.local) + LocalCrcAt + 8, entry.size);
    }
    m_writing.reset();
}

void ZipPackage::add(const QString &p_name, const QByteArray &p_content)
{
    Entry entry;
    entry.name = p_name.toUtf8();
    entry.method = Stored;
    entry.crc = crcOf(crcOf(0, nullptr, 0), p_content.constData(), p_content.size());
    entry.compressed = entry.size = quint32(p_content.size());
    startEntry(entry);
    m_bytes += p_content;
}

// The reference holds until the next add(), write() or finished(), each of which destroys the
// device.
DeflatedBuffer &ZipPackage::write(const QString &p_name)
{
    Entry entry;
    entry.name = p_name.toUtf8();
    entry.method = Deflated;
    startEntry(entry);
    m_writing = std::make_unique<DeflatedBuffer>(m_bytes);
    return *m_writing;
}

// One stored entry "mimetype" with 39 bytes of content: 30 + 8 + 39 puts the directory at 77, 46 +
// 8 makes it 54 long, and the 22 bytes of the end record bring the package to 153.
QByteArray ZipPackage::finished()
{
    endEntry();
    QByteArray directory;
    for (const Entry &entry : std::as_const(m_entries)) {
        put<quint32>(directory, CentralSignature);
        put<quint16>(directory, 20); // version made by
        putHeader(directory, entry);
        put<quint16>(directory, 0); // comment
        put<quint16>(directory, 0); // disk
        put<quint16>(directory, 0); // internal attributes
        put<quint32>(directory, 0); // external attributes
        put<quint32>(directory, entry.local);
        directory += entry.name;
    }
    const quint64 directoryAt = quint64(m_bytes.size());
    QByteArray package = std::move(m_bytes);
    m_bytes = QByteArray();
    if (m_failed || directoryAt + quint64(directory.size()) > std::numeric_limits<quint32>::max()) {
        // Entries and failure flag are both reset, so that the object can make another package.
        m_entries.clear();
        m_failed = false;
        return QByteArray();
    }
    package += directory;
    put<quint32>(package, EndSignature);
    put<quint16>(package, 0);
    put<quint16>(package, 0);
    put<quint16>(package, quint16(m_entries.size()));
    put<quint16>(package, quint16(m_entries.size()));
    put<quint32>(package, quint32(directory.size()));
    put<quint32>(package, quint32(directoryAt));
    put<quint16>(package, 0);
    m_entries.clear();
    return package;
}

} // namespace KELVOR
