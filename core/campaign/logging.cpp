#include "campaign/logging.h"

namespace KELVOR {

// Info and above by default: the debug level of every category waits for QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcAmount, "kelvor.amount", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCatalogue, "kelvor.catalogue", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStorage, "kelvor.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNetwork, "kelvor.network", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWeb, "kelvor.web", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFtp, "kelvor.ftp", QtInfoMsg)

} // namespace KELVOR
