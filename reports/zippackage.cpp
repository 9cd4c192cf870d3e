#include "reports/zippackage.h"

#include <QtEndian>

#include <algorithm>
#include <iterator>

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

template <class T> std::optional<T> at(const QByteArray &p_bytes, qsizetype p_offset)
{
    if (p_offset < 0 || p_offset + qsizetype(sizeof(T)) > p_bytes.size())
        return std::nullopt;
    return qFromLittleEndian<T>(p_bytes.constData() + p_offset);
}

template <class T> void put(QByteArray &p_bytes, T p_value)
{
    char little[sizeof(T)];
    qToLittleEndian(p_value, little);
    p_bytes.append(little, qsizetype(sizeof(T)));
}

quint32 crcOf(const QByteArray &p_data)
{
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(p_data.constData()), uInt(p_data.size())));
}

std::optional<QByteArray> inflated(const QByteArray &p_data, quint32 p_size)
{
    QByteArray out(qsizetype(p_size), Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits: raw deflate data, without the zlib header a ZIP entry lacks.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(p_data.constData()));
    stream.avail_in = uInt(p_data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.total_out != p_size)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<ZipPackage> ZipPackage::read(const QByteArray &p_bytes)
{
    // The end record stands in the last 22 bytes, before a comment of up to 64 KB.
    qsizetype end = -1;
    for (qsizetype offset = p_bytes.size() - 22; offset >= 0 && offset >= p_bytes.size() - 22 - 0xffff; --offset) {
        if (at<quint32>(p_bytes, offset) == EndSignature) {
            end = offset;
            break;
        }
    }
    if (end < 0)
        return std::nullopt;
    const std::optional<quint16> count = at<quint16>(p_bytes, end + 10);
    const std::optional<quint32> directory = at<quint32>(p_bytes, end + 16);
    if (!count || !directory)
        return std::nullopt;
    ZipPackage package;
    qsizetype offset = qsizetype(*directory);
    for (quint16 i = 0; i < *count; ++i) {
        const auto method = at<quint16>(p_bytes, offset + 10);
        const auto crc = at<quint32>(p_bytes, offset + 16);
        const auto compressed = at<quint32>(p_bytes, offset + 20);
        const auto size = at<quint32>(p_bytes, offset + 24);
        const auto nameLength = at<quint16>(p_bytes, offset + 28);
        const auto extraLength = at<quint16>(p_bytes, offset + 30);
        const auto commentLength = at<quint16>(p_bytes, offset + 32);
        const auto local = at<quint32>(p_bytes, offset + 42);
        if (at<quint32>(p_bytes, offset) != CentralSignature || !method || !crc || !compressed || !size
            || !nameLength || !extraLength || !commentLength || !local || (*method != Stored && *method != Deflated))
            return std::nullopt;
        Entry entry;
        entry.name = p_bytes.mid(offset + 46, *nameLength);
        entry.method = *method;
        entry.crc = *crc;
        entry.size = *size;
        const auto localName = at<quint16>(p_bytes, qsizetype(*local) + 26);
        const auto localExtra = at<quint16>(p_bytes, qsizetype(*local) + 28);
        if (at<quint32>(p_bytes, qsizetype(*local)) != LocalSignature || !localName || !localExtra)
            return std::nullopt;
        const qsizetype data = qsizetype(*local) + 30 + *localName + *localExtra;
        if (data + qsizetype(*compressed) > p_bytes.size() || entry.name.size() != *nameLength)
            return std::nullopt;
        entry.data = p_bytes.mid(data, qsizetype(*compressed));
        package.m_entries.append(entry);
        offset += 46 + *nameLength + *extraLength + *commentLength;
    }
    return package;
}

std::optional<QByteArray> ZipPackage::content(const QString &p_name) const
{
    for (const Entry &entry : m_entries) {
        if (entry.name != p_name.toUtf8())
            continue;
        if (entry.method == Stored)
            return entry.data;
        return inflated(entry.data, entry.size);
    }
    return std::nullopt;
}

void ZipPackage::setContent(const QString &p_name, const QByteArray &p_content)
{
    const QByteArray name = p_name.toUtf8();
    auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&name](const Entry &p_entry) { return p_entry.name == name; });
    if (entry == m_entries.end()) {
        Entry added;
        added.name = name;
        m_entries.append(added);
        entry = std::prev(m_entries.end());
    }
    entry->method = Stored;
    entry->crc = crcOf(p_content);
    entry->size = quint32(p_content.size());
    entry->data = p_content;
}

QByteArray ZipPackage::bytes() const
{
    QByteArray package;
    QByteArray directory;
    for (const Entry &entry : m_entries) {
        const quint32 local = quint32(package.size());
        // The fields the local header and the directory share, from the version needed on.
        QByteArray common;
        put<quint16>(common, 20);
        put<quint16>(common, 0);
        put<quint16>(common, entry.method);
        put<quint16>(common, 0);
        put<quint16>(common, FirstDosDate);
        put<quint32>(common, entry.crc);
        put<quint32>(common, quint32(entry.data.size()));
        put<quint32>(common, entry.size);
        put<quint16>(common, quint16(entry.name.size()));
        put<quint16>(common, 0);

        put<quint32>(package, LocalSignature);
        package += common + entry.name + entry.data;

        put<quint32>(directory, CentralSignature);
        put<quint16>(directory, 20);
        directory += common;
        put<quint16>(directory, 0); // comment
        put<quint16>(directory, 0); // disk
        put<quint16>(directory, 0); // internal attributes
        put<quint32>(directory, 0); // external attributes
        put<quint32>(directory, local);
        directory += entry.name;
    }
    const quint32 directoryAt = quint32(package.size());
    package += directory;
    put<quint32>(package, EndSignature);
    put<quint16>(package, 0);
    put<quint16>(package, 0);
    put<quint16>(package, quint16(m_entries.size()));
    put<quint16>(package, quint16(m_entries.size()));
    put<quint32>(package, quint32(directory.size()));
    put<quint32>(package, directoryAt);
    put<quint16>(package, 0);
    return package;
}

} // namespace KELVOR
