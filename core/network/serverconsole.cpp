/*
 * Sends each line to its C stream through one helper, in the system's local encoding.
 */
#include "network/serverconsole.h"

#include <cstdio>

namespace KELVOR {

namespace {

void writeLine(std::FILE *p_stream, const QString &p_line)
{
    const QByteArray bytes = (p_line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), p_stream);
    // Otherwise lines could wait in the buffer when output is redirected.
    std::fflush(p_stream);
}

} // namespace

void serverConsole(const QString &p_line)
{
    writeLine(stdout, p_line);
}

void serverError(const QString &p_line)
{
    writeLine(stderr, p_line);
}

} // namespace KELVOR
