/*
 * Defines the canvas log category; info messages and above show by default.
 */
#include "CanvasLog.h"

Q_LOGGING_CATEGORY(lcCanvas, "kov.canvas", QtInfoMsg)
