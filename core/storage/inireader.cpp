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

/** The line with its value put in double quotes when the value is an unquoted text holding
 *  a comma, which the settings store would split into a list and trim around the commas;
 *  quoted, it reads back verbatim. Section headers, comments, continued lines and values
 *  with quotes or a ";" (the start of a comment) are left as they are. */
QString quotedValueLine(const QString &p_line, bool &p_changed)
{
    const qsizetype equals = p_line.indexOf(QLatin1Char('='));
    const QString trimmedLine = p_line.trimmed();
    if (equals <= 0 || trimmedLine.startsWith(QLatin1Char('[')) || trimmedLine.startsWith(QLatin1Char(';'))
        || trimmedLine.startsWith(QLatin1Char('#')))
        return p_line;
    const QString value = p_line.mid(equals + 1).trimmed();
    if (!value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char(';')) || value.endsWith(QLatin1Char('\\')))
        return p_line;
    p_changed = true;
    return p_line.left(equals + 1) + QLatin1Char('"') + value + QLatin1Char('"');
}

/** The path to open: the file itself, or, when it is Latin-1 or holds values that the store
 *  would split at their commas, a UTF-8 copy made readable in p_dir. */
QString readablePath(const QString &p_path, std::unique_ptr<QTemporaryDir> &p_dir)
{
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly))
        return p_path;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    bool changed = utf8.hasError();
    if (changed)
        text = QString::fromLatin1(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = quotedValueLine(line, changed);
    if (!changed)
        return p_path;
    p_dir = std::make_unique<QTemporaryDir>();
    if (!p_dir->isValid())
        return p_path;
    const QString copyPath = p_dir->filePath(QStringLiteral("campaign.ini"));
    // A copy cut short would import part of the campaign as if it were all of it.
    if (!SafeFileWriter::writeFile(copyPath, lines.join(QLatin1Char('\n')).toUtf8()))
        return p_path;
    return copyPath;
}

} // namespace

IniReader::IniReader(const QString &p_path)
    : m_settings(std::make_unique<QSettings>(readablePath(p_path, m_readableCopy), QSettings::IniFormat))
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
