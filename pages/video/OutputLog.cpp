/*
 * Defines the lcOutput log category that the output pages write to.
 */
#include "OutputLog.h"

// QtInfoMsg keeps its qCDebug traces off until logging rules enable them.
Q_LOGGING_CATEGORY(lcOutput, "kov.output", QtInfoMsg)
