#include "LinkLog.h"

Q_LOGGING_CATEGORY(lcLink, "kov.link")
Q_LOGGING_CATEGORY(lcUdp, "kov.udp")
Q_LOGGING_CATEGORY(lcUsb, "kov.usb")
