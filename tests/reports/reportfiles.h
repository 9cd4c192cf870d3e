#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace KelvorTest {

/** Writes the text, UTF-8, as the named file of the folder and returns its path. */
inline QString writeFile(const QTemporaryDir &p_dir, const QString &p_name, const QString &p_text)
{
    QFile file(p_dir.filePath(p_name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(p_text.toUtf8());
    return file.fileName();
}

/** The bytes of the file; empty when it cannot be read. */
inline QByteArray fileBytes(const QString &p_file)
{
    QFile file(p_file);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace KelvorTest
