#pragma once

#include <QLoggingCategory>

// Log category of the platform layer (control-panel hot-plug).
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
