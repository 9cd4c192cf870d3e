#include "storage/inireader.h"

#include "storage/safefilewriter.h"

#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace KELVOR {

namespace {

QString keyOf(const QString &p_section, const QString &p_key)
{
    return p_section + QLatin1Char('/') + p_key;
}

/** The path to open: the file itself, or a UTF-8 copy of a Latin-1 file made in p_dir. */
QString utf8Path(const QString &p_path, std::unique_ptr<QTemporaryDir> &p_dir)
{
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly))
        return p_path;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return p_path;
    p_dir = std::make_unique<QTemporaryDir>();
    if (!p_dir->isValid())
        return p_path;
    const QString copyPath = p_dir->filePath(QStringLiteral("campaign.ini"));
    // A copy cut short would import part of the campaign as if it were all of it.
    if (!SafeFileWriter::writeFile(copyPath, QString::fromLatin1(bytes).toUtf8()))
        return p_path;
    return copyPath;
}

} // namespace

IniReader::IniReader(const QString &p_path)
    : m_settings(std::make_unique<QSettings>(utf8Path(p_path, m_latin1Copy), QSettings::IniFormat))
{
}

IniReader::~IniReader() = default;

void IniReader::sync()
{
    m_settings->sync();
}

bool IniReader::contains(const QString &p_section, const QString &p_key) const
{
    return m_settings->contains(keyOf(p_section, p_key));
}

QString IniReader::read(const QString &p_section, const QString &p_key,
                        const QString &p_defaultValue) const
{
    const QVariant value = readVariant(p_section, p_key, p_defaultValue);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QVariant IniReader::readVariant(const QString &p_section, const QString &p_key,
                                const QString &p_defaultValue) const
{
    return m_settings->value(keyOf(p_section, p_key), p_defaultValue);
}

void IniReader::write(const QString &p_section, const QString &p_key, const QVariant &p_value)
{
    m_settings->setValue(keyOf(p_section, p_key), p_value);
}

int IniReader::getNumberOfCategoriesFile(const QString &p_prefix, const QString &p_key) const
{
    int n = 0;
    while (!read(p_prefix + QString::number(n), p_key).isEmpty())
        ++n;
    return n;
}

} // namespace KELVOR
