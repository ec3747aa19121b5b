#pragma once

#include <QLoggingCategory>

// Log category of the LAYERS page and its editors (layer configuration,
// zoom, crop mask), so tests can capture exactly what they write.
Q_DECLARE_LOGGING_CATEGORY(lcLayers)
