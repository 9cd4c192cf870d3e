/*
 * Defines the category objects behind the header's declarations. The quoted name is what a logging
 * rule matches, so "kelvor.pos.debug=true" turns on the debug lines of lcPos and leaves the other
 * categories as they are.
 */
#include "foundation/logging.h"

Q_LOGGING_CATEGORY(lcShell, "kelvor.shell", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFoundation, "kelvor.foundation", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEditing, "kelvor.editing", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPages, "kelvor.pages", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEntry, "kelvor.entry", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPos, "kelvor.pos", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStock, "kelvor.stock", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSetup, "kelvor.setup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcReporting, "kelvor.reporting", QtInfoMsg)
Q_LOGGING_CATEGORY(lcExchange, "kelvor.exchange", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWeb, "kelvor.web", QtInfoMsg)
