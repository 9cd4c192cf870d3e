/*
 * Keeps the source strings of reports and their translations in a hash in memory, which is loaded
 * from a binary file and written back only on request. A lookup adds an unknown string to the same
 * hash, so even translating changes it, and each access goes through one mutex. sync and
 * loadStrings must agree on the order of the fields in the file.
 */
#include "reports/reporttrad.h"

#include "storage/safefilewriter.h"

#include <QDataStream>
#include <QFile>
#include <QMutexLocker>
#include <memory>

namespace KELVOR {

namespace {

constexpr quint32 TradMagic = 0x1A333A3E;
// loadStrings refuses a greater number and reads 120 and lower ones with one layout.
constexpr qint32 TradVersion = 120;

std::unique_ptr<ReportTrad> &instance()
{
    static std::unique_ptr<ReportTrad> trad;
    return trad;
}

} // namespace

ReportTrad *ReportTrad::setupTrad(const QString &p_language, const QString &p_folder)
{
    std::unique_ptr<ReportTrad> &trad = instance();
    if (!trad) {
        trad = std::make_unique<ReportTrad>(p_language, p_folder);
    } else {
        {
            // The lock must end with this block: loadStrings takes the same mutex, which is not
            // recursive, and would wait forever.
            QMutexLocker lock(&trad->m_mutex);
            trad->m_path = pathFor(p_language, p_folder);
            trad->m_language = p_language;
            // loadStrings returns early on a missing or refused file without touching the table,
            // so the old language's strings must go here.
            trad->m_table.clear();
        }
        trad->loadStrings();
    }
    return trad.get();
}

ReportTrad *ReportTrad::getInstance()
{
    return instance().get();
}

ReportTrad::ReportTrad(const QString &p_language, const QString &p_folder)
    : m_path(pathFor(p_language, p_folder)), m_language(p_language)
{
    loadStrings();
}

QString ReportTrad::pathFor(const QString &p_language, const QString &p_folder)
{
    return p_folder + QStringLiteral("reports_") + p_language + QStringLiteral(".trad");
}

QString ReportTrad::translate(const QString &p_source)
{
    // One lock covers search and insertion; otherwise a translation added by another thread in
    // between would be overwritten with the source string.
    QMutexLocker lock(&m_mutex);
    const auto found = m_table.constFind(p_source);
    if (found != m_table.constEnd())
        return found.value();
    m_table.insert(p_source, p_source);
    return p_source;
}

void ReportTrad::addTraduction(const QString &p_source, const QString &p_translation)
{
    QMutexLocker lock(&m_mutex);
    m_table.insert(p_source, p_translation);
}

void ReportTrad::modifyTraduction(const QString &p_source, const QString &p_translation)
{
    addTraduction(p_source, p_translation);
}

QHash<QString, QString> ReportTrad::getAllTraductions() const
{
    QMutexLocker lock(&m_mutex);
    return m_table;
}

QStringList ReportTrad::getListOriginal() const
{
    QMutexLocker lock(&m_mutex);
    return m_table.keys();
}

QString ReportTrad::getPath() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

QString ReportTrad::language() const
{
    QMutexLocker lock(&m_mutex);
    return m_language;
}

bool ReportTrad::sync() const
{
    QMutexLocker lock(&m_mutex);
    SafeFileWriter file(m_path);
    if (!file.open())
        return false;
    QDataStream out(&file);
    out << TradMagic << TradVersion;
    // The two integers before this are encoded alike in each stream version, so a reader can check
    // them before it chooses the version for the strings.
    out.setVersion(QDataStream::Qt_4_5);
    out << quint32(m_table.size());
    for (auto entry = m_table.constBegin(); entry != m_table.constEnd(); ++entry)
        out << entry.key() << entry.value();
    // After a stream error commit is not reached.
    return out.status() == QDataStream::Ok && file.commit();
}

void ReportTrad::loadStrings()
{
    QMutexLocker lock(&m_mutex);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream in(&file);
    quint32 magic = 0;
    in >> magic;
    if (magic != TradMagic)
        return;
    qint32 version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok || version > TradVersion)
        return;
    in.setVersion(QDataStream::Qt_4_5);

    m_table.clear();
    quint32 count = 0;
    in >> count;
    // Pair by pair, so that a count larger than the file is a short read, not an allocation.
    QHash<QString, QString> read;
    // With a count of 3 and only two whole pairs in the file, the third read fails, the loop ends
    // and the table stays empty: a partial list is not taken over.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString source;
        QString translation;
        in >> source >> translation;
        if (in.status() == QDataStream::Ok)
            read.insert(source, translation);
    }
    if (in.status() == QDataStream::Ok)
        m_table = read;
}

} // namespace KELVOR
