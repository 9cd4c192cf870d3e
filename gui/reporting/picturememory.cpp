/*
 * Reads how much memory the system can still give and compares a picture's needs with it.
 */
#include "reporting/picturememory.h"

#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

qint64 PictureMemory::available()
{
    // The kernel's estimate of what can be given without swapping; the free pages where
    // it is not told.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The multiline option lets ^ match at the start of each line, as the entry is not the
        // first in the text.
        static const QRegularExpression line(QStringLiteral("^MemAvailable:\\s+(\\d+) kB"),
                                             QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(meminfo.readAll()));
        if (match.hasMatch())
            return match.captured(1).toLongLong() * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell, hence both checks.
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : -1;
}

bool PictureMemory::fits(const QSize &p_size, qint64 p_available)
{
    if (p_size.width() <= 0 || p_size.height() <= 0)
        return false;
    if (p_available < 0)
        return true;
    // Widening the width first makes the whole product 64-bit. A picture of 1000 by 500 needs
    // 4,000,000 bytes.
    const qint64 needed = qint64(p_size.width()) * p_size.height() * 4 * 2;
    return needed <= p_available;
}
