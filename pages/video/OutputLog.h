#pragma once

#include <QLoggingCategory>

// Log category of the OUTPUT and AUX pages and the output resolution dialog,
// so tests can capture exactly what they write.
Q_DECLARE_LOGGING_CATEGORY(lcOutput)
