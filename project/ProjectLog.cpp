/*
 * Defines the project log category, where debug lines stay off unless logging rules enable them.
 */
#include "ProjectLog.h"

Q_LOGGING_CATEGORY(lcProject, "kov.project", QtInfoMsg)
