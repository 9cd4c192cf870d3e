#include "storage/safesettingsformat.h"

#include "storage/safefilewriter.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <unistd.h>

namespace KELVOR {

namespace {

// The toolkit's INI reader and writer work on files only: the text passes through a copy
// in a private temporary folder.
constexpr char CopyName[] = "settings.ini";

/** The settings files whose reading failed in this process: never written over. */
class UnreadFiles
{
public:
    void add(const QString &p_path)
    {
        const QMutexLocker lock(&m_mutex);
        m_paths.insert(p_path);
    }
    bool contains(const QString &p_path) const
    {
        const QMutexLocker lock(&m_mutex);
        return m_paths.contains(p_path);
    }

private:
    mutable QMutex m_mutex;
    QSet<QString> m_paths;
};

UnreadFiles &unreadFiles()
{
    static UnreadFiles files;
    return files;
}

QString pathOf(const QIODevice &p_device)
{
    const auto *file = qobject_cast<const QFileDevice *>(&p_device);
    return file ? QFileInfo(file->fileName()).absoluteFilePath() : QString();
}

// The toolkit's reader decodes a value of its serial form ("@Variant(...)") trusting the
// counts in it: a damaged list announces more elements than memory holds, and the reader
// reserves them all before it finds the text too short. So those values are renamed in the
// text it reads (it then unescapes them as plain text) and decoded here, only when they are
// of a kind whose reading makes no block of a size the text announces.
constexpr QLatin1StringView SerialPrefix("@Variant(");

/** The toolkit's own types (by their number in its serial form) that hold no counted list:
 *  truth values, numbers, characters, texts and bytes (read in pieces), dates and times,
 *  addresses, geometry, fonts and colours. */
bool serialTypeIsBounded(quint32 p_type)
{
    return (p_type >= 1 && p_type <= 7) || p_type == 10 || p_type == 12 || (p_type >= 14 && p_type <= 17)
        || (p_type >= 19 && p_type <= 26) || p_type == 64 || p_type == 67;
}

/** The text as the toolkit's reader unescapes it, as far as escapes go, with quotes, blanks,
 *  line continuations and escapes it may read otherwise left out: a value of the serial
 *  form spelt with escapes ("@\x56ariant(") shows as one. */
QByteArray unescapedForm(const QByteArray &p_text)
{
    static constexpr char Named[] = "abfnrtv\"'?\\";
    QByteArray plain;
    plain.reserve(p_text.size());
    for (qsizetype at = 0; at < p_text.size(); ++at) {
        const char ch = p_text.at(at);
        if (ch == '"' || ch == ' ' || ch == '\t')
            continue;
        if (ch != '\\') {
            plain += ch;
            continue;
        }
        if (++at >= p_text.size())
            break;
        const char escaped = p_text.at(at);
        const bool hex = escaped == 'x';
        const bool octal = escaped >= '0' && escaped <= '7';
        if (!hex && !octal) {
            if (std::strchr(Named, escaped) && escaped != '\0')
                plain += '?';
            else if (escaped == '\r' && at + 1 < p_text.size() && p_text.at(at + 1) == '\n')
                ++at;
            continue;
        }
        uint value = hex ? 0 : uint(escaped - '0');
        for (const int base = hex ? 16 : 8; at + 1 < p_text.size(); ++at) {
            const int digit = QByteArrayView("0123456789abcdef").indexOf(char(std::tolower(uchar(p_text.at(at + 1)))));
            if (digit < 0 || digit >= base)
                break;
            value = std::min(value * base + uint(digit), 0x10ffffu);
        }
        plain += value < 0x80 ? char(value) : '?';
    }
    return plain;
}

/** Whether p_text holds a value of the serial form that is not renamed. */
bool holdsSerialValue(const QByteArray &p_text)
{
    const QByteArray plain = unescapedForm(p_text);
    for (qsizetype at = plain.indexOf(SerialPrefix); at >= 0; at = plain.indexOf(SerialPrefix, at + 1)) {
        if (at == 0 || plain.at(at - 1) != '@')
            return true;
    }
    return false;
}

class SerialValues
{
public:
    /** Renames every value of the serial form in p_text; a name the text does not hold. */
    explicit SerialValues(QByteArray &p_text)
    {
        QByteArray name = "@KelvorSerial(";
        while (p_text.contains(name))
            name.insert(name.size() - 1, 'x');
        m_name = QString::fromLatin1(name);
        QByteArray renamed;
        qsizetype from = 0;
        for (qsizetype at = p_text.indexOf(SerialPrefix); at >= 0; at = p_text.indexOf(SerialPrefix, at + 1)) {
            // "@@Variant(" is the text "@Variant(" escaped: not a value of the serial form.
            if (at > 0 && p_text.at(at - 1) == '@')
                continue;
            renamed += p_text.mid(from, at - from) + name;
            from = at + SerialPrefix.size();
        }
        p_text = renamed + p_text.mid(from);
    }

    /** The value as the toolkit would have read it; false for a serial value that is not
     *  bounded or does not decode. */
    bool restore(QVariant &p_value) const
    {
        if (p_value.metaType().id() == QMetaType::QString)
            return restoreText(p_value);
        if (p_value.metaType().id() == QMetaType::QStringList || p_value.metaType().id() == QMetaType::QVariantList) {
            QVariantList elements = p_value.toList();
            for (QVariant &element : elements) {
                if (!restore(element))
                    return false;
            }
            if (p_value.metaType().id() == QMetaType::QVariantList)
                p_value = elements;
            else
                p_value = QVariant(elements).toStringList();
        }
        return true;
    }
    /** A key with the renamed text put back. */
    QString restoreKey(QString p_key) const { return p_key.replace(m_name, SerialPrefix); }

private:
    bool restoreText(QVariant &p_value) const
    {
        QString text = p_value.toString();
        if (!text.startsWith(m_name) || !text.endsWith(QLatin1Char(')'))) {
            p_value = text.replace(m_name, SerialPrefix);
            return true;
        }
        // Decoded as the toolkit does: its version 4.0 of the serial form, the closing
        // parenthesis left after the data.
        const QByteArray data = text.mid(m_name.size()).toLatin1();
        QDataStream peek(data);
        peek.setVersion(QDataStream::Qt_4_0);
        quint32 type = 0;
        peek >> type;
        if (peek.status() != QDataStream::Ok || !serialTypeIsBounded(type))
            return false;
        QDataStream stream(data);
        stream.setVersion(QDataStream::Qt_4_0);
        QVariant decoded;
        stream >> decoded;
        p_value = decoded;
        return true;
    }

    QString m_name;
};

bool readSettings(QIODevice &p_device, QSettings::SettingsMap &p_map)
{
    QTemporaryDir folder;
    QByteArray text = p_device.readAll();
    const SerialValues serialValues(text);
    // Written by the toolkit, a value of the serial form is never spelt with escapes.
    const bool copied = !holdsSerialValue(text) && folder.isValid() && SafeFileWriter::writeFile(folder.filePath(QLatin1String(CopyName)), text);
    if (!copied) {
        unreadFiles().add(pathOf(p_device));
        return false;
    }
    const QSettings ini(folder.filePath(QLatin1String(CopyName)), QSettings::IniFormat);
    for (const QString &key : ini.allKeys()) {
        QVariant value = ini.value(key);
        if (!serialValues.restore(value)) {
            // A damaged value of the serial form: the file could not be read.
            p_map.clear();
            unreadFiles().add(pathOf(p_device));
            return false;
        }
        p_map.insert(serialValues.restoreKey(key), value);
    }
    return ini.status() == QSettings::NoError;
}

/** What the toolkit's INI reader gives back for a value written by its writer: texts,
 *  numbers and truth values come back as text, a list of one text as that text. */
bool readsBackAs(const QVariant &p_read, const QVariant &p_written)
{
    switch (p_written.metaType().id()) {
    case QMetaType::QStringList:
        return p_read.toStringList() == p_written.toStringList();
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
        return p_read.toString() == p_written.toString();
    default:
        // Lists and values the writer spells out in text (pictures, sizes, colours) come
        // back as they went, or as the same texts.
        return p_read == p_written
            || (!p_written.toStringList().isEmpty() && p_read.toStringList() == p_written.toStringList());
    }
}

/** The INI text of the settings, written by the toolkit into a private copy and read back
 *  whole; empty when the copy could not be made whole. */
QByteArray iniText(const QSettings::SettingsMap &p_map, bool *p_ok)
{
    *p_ok = false;
    QTemporaryDir folder;
    if (!folder.isValid())
        return QByteArray();
    const QString path = folder.filePath(QLatin1String(CopyName));
    {
        QSettings ini(path, QSettings::IniFormat);
        for (auto entry = p_map.cbegin(); entry != p_map.cend(); ++entry)
            ini.setValue(entry.key(), entry.value());
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return QByteArray();
    }
    QFile copy(path);
    if (!copy.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = copy.readAll();
    if (copy.error() != QFileDevice::NoError)
        return QByteArray();
    // The toolkit's writer does not report every failed write: the text is read back, from
    // a file of another name, which the toolkit has not seen (it keeps what it has read).
    const QString again = folder.filePath(QStringLiteral("again.ini"));
    if (!SafeFileWriter::writeFile(again, text))
        return QByteArray();
    const QSettings check(again, QSettings::IniFormat);
    if (check.status() != QSettings::NoError || check.allKeys().size() != p_map.size())
        return QByteArray();
    for (auto entry = p_map.cbegin(); entry != p_map.cend(); ++entry) {
        if (!readsBackAs(check.value(entry.key()), entry.value()))
            return QByteArray();
    }
    *p_ok = true;
    return text;
}

bool writeSettings(QIODevice &p_device, const QSettings::SettingsMap &p_map)
{
    auto *file = qobject_cast<QFileDevice *>(&p_device);
    if (!file || unreadFiles().contains(pathOf(p_device)))
        return false;
    bool ok = false;
    const QByteArray text = iniText(p_map, &ok);
    // The toolkit replaces the file only when this returns true: every byte is checked,
    // flushed and synced first.
    return ok && file->write(text) == text.size() && file->flush() && ::fsync(file->handle()) == 0;
}

} // namespace

QSettings::Format SafeSettingsFormat::format()
{
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("conf"), readSettings, writeSettings);
    return registered;
}

} // namespace KELVOR
