#include "MiddleHandler.h"
#include "LinkLog.h"

// Reply dispatcher: one call for every valid short frame a device sent.
void MiddleHandler::GetCommandParam(CMD_CODE cmd, const unsigned char* payload, const QString& ip)
{
    switch (cmd) {
    case CMD_ACK:
        HandleAck(payload, ip);
        break;
    default:
        qCDebug(lcLink, "Unknown report 0x%04X from %s ignored", cmd, qPrintable(ip));
        break;
    }
}
