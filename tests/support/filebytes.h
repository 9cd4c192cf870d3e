#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace KelvorTest {

/** Every byte of the file; empty when it cannot be read. */
inline QByteArray fileBytes(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace KelvorTest
