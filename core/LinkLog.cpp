#include "LinkLog.h"

Q_LOGGING_CATEGORY(lcLink, "kov.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUdp, "kov.udp", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUsb, "kov.usb", QtInfoMsg)

bool VerboseRequested(const QStringList& arguments)
{
    return arguments.contains(QLatin1String(kVerboseOption));
}

void ConfigureLogging(bool verbose)
{
    // Categories declared elsewhere in the program may keep Qt's default
    // (debug on); this rule covers them all.
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("kov.*.debug=true")
                                             : QStringLiteral("kov.*.debug=false"));
}
