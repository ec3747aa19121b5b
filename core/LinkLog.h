#pragma once

#include <QLoggingCategory>
#include <QStringList>

// Log categories of the device link, so tests can capture exactly what the
// link layer writes and an operator can filter it (QT_LOGGING_RULES). Their
// debug output (a line per frame) is off unless asked for.
Q_DECLARE_LOGGING_CATEGORY(lcLink) // frames, hub, send path
Q_DECLARE_LOGGING_CATEGORY(lcUdp)  // UDP transports
Q_DECLARE_LOGGING_CATEGORY(lcUsb)  // control-panel link

// The command-line option that turns the debug output of every category of
// the program ("kov.*") on.
inline constexpr const char* kVerboseOption = "--verbose";
bool VerboseRequested(const QStringList& arguments);

// Debug output of the program's categories: on with `verbose`, else off.
// Warnings stay on either way. A rule in QT_LOGGING_RULES (for example
// "kov.link.debug=true") still wins over this.
void ConfigureLogging(bool verbose);
