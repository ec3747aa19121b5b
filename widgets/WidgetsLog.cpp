/*
 * Defines the widgets' log category; messages below info level are dropped unless enabled.
 */
#include "WidgetsLog.h"

Q_LOGGING_CATEGORY(lcWidgets, "kov.widgets", QtInfoMsg)
