/*
 * Defines the platform log category; info messages and above are shown by default.
 */
#include "PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "kov.platform", QtInfoMsg)
