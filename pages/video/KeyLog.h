#pragma once

#include <QLoggingCategory>

// Log category of the chroma and luma key pages and the pixel grab.
Q_DECLARE_LOGGING_CATEGORY(lcKeys)
