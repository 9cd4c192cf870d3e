#include "storage/safesettingsformat.h"

#include "storage/safefilewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <new>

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

bool readSettings(QIODevice &p_device, QSettings::SettingsMap &p_map)
{
    QTemporaryDir folder;
    const QByteArray text = p_device.readAll();
    const bool copied = folder.isValid() && SafeFileWriter::writeFile(folder.filePath(QLatin1String(CopyName)), text);
    if (!copied) {
        unreadFiles().add(pathOf(p_device));
        return false;
    }
    // A damaged value of the toolkit's own serial form ("@Variant(...)") can announce a
    // list or text larger than memory: the toolkit's reader then fails to allocate it. Such
    // a file is one that could not be read, not the end of the program.
    try {
        const QSettings ini(folder.filePath(QLatin1String(CopyName)), QSettings::IniFormat);
        for (const QString &key : ini.allKeys())
            p_map.insert(key, ini.value(key));
        return ini.status() == QSettings::NoError;
    } catch (const std::bad_alloc &) {
        p_map.clear();
        unreadFiles().add(pathOf(p_device));
        return false;
    }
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
