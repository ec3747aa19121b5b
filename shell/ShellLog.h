#pragma once

#include <QLoggingCategory>

// Log category of the main window (start-up project, exit, page wiring).
Q_DECLARE_LOGGING_CATEGORY(lcShell)
