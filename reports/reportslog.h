#pragma once

#include <QLoggingCategory>

namespace KELVOR {

/** The report library's log ("kelvor.reports"), debug off unless QT_LOGGING_RULES says. */
Q_DECLARE_LOGGING_CATEGORY(lcReports)

} // namespace KELVOR
