#pragma once

#include <QLoggingCategory>

// Log category of the shared widgets outside the canvas (slider, title bar).
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
