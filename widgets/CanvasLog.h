#pragma once

#include <QLoggingCategory>

// Log category of the layer canvas, its cells, the input tiles and the
// rectangle editor, so tests can capture exactly what they write.
Q_DECLARE_LOGGING_CATEGORY(lcCanvas)
