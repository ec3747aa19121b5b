/*
 * Defines lcLayers as "kov.layers", logging from info level upward.
 */
#include "LayersLog.h"

Q_LOGGING_CATEGORY(lcLayers, "kov.layers", QtInfoMsg)
