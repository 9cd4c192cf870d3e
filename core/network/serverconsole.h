#pragma once
#include "kelvor2_export.h"

#include <QString>

namespace KELVOR {

/** Writes one line on the campaign server's standard output at once: its progress. */
KELVOR2_EXPORT void serverConsole(const QString &p_line);
/** Writes one line on the campaign server's standard error at once: what went wrong. */
KELVOR2_EXPORT void serverError(const QString &p_line);

} // namespace KELVOR
