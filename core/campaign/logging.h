#pragma once
#include "kelvor2_export.h"

#include <QLoggingCategory>

namespace KELVOR {

// One logging category per area of the core library ("kelvor.<area>"), all declared here so
// that each is made the same way. Debug lines are off unless QT_LOGGING_RULES turns them
// on; no personal data, password or digest is logged.
KELVOR2_EXPORT const QLoggingCategory &lcAmount();
KELVOR2_EXPORT const QLoggingCategory &lcCatalogue();
KELVOR2_EXPORT const QLoggingCategory &lcStorage();
KELVOR2_EXPORT const QLoggingCategory &lcNetwork();
KELVOR2_EXPORT const QLoggingCategory &lcWeb();
KELVOR2_EXPORT const QLoggingCategory &lcFtp();

} // namespace KELVOR
