#pragma once

#include <QLoggingCategory>

// Log category of the project and settings files.
Q_DECLARE_LOGGING_CATEGORY(lcProject)
