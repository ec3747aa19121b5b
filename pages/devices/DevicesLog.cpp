/*
 * Defines the device pages' category; info and above are logged by default.
 */
#include "DevicesLog.h"

Q_LOGGING_CATEGORY(lcDevices, "kov.devices", QtInfoMsg)
