/*
 * Defines the shell's log category, showing info and above by default.
 */
#include "ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "kov.shell", QtInfoMsg)
