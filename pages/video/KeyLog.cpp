/*
 * Defines the lcKeys category; by default it passes info, warning and critical messages but not
 * debug ones.
 */
#include "KeyLog.h"

Q_LOGGING_CATEGORY(lcKeys, "kov.keys", QtInfoMsg)
