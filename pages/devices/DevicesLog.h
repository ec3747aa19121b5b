#pragma once

#include <QLoggingCategory>

// Log category of the device pages (search, device list, selection).
Q_DECLARE_LOGGING_CATEGORY(lcDevices)
