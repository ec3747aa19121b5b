#pragma once

#include <QLoggingCategory>

// Log categories of the device link, so tests can capture exactly what the
// link layer writes and an operator can filter it (QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcLink) // frames, hub, send path
Q_DECLARE_LOGGING_CATEGORY(lcUdp)  // UDP transports
Q_DECLARE_LOGGING_CATEGORY(lcUsb)  // control-panel link
