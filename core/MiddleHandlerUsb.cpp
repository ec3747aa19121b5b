// The hub's side of the control-panel link: opening and closing the panel,
// framing commands to it, and turning its key reports into signals.

#include "MiddleHandler.h"

#include <algorithm>
#include <cstring>

bool MiddleHandler::OpenUsb(unsigned short vid, unsigned short pid)
{
    _UsbPort.CloseUsb();
    return _UsbPort.OpenUsb(vid, pid);
}

void MiddleHandler::CloseUsb()
{
    _UsbPort.CloseUsb();
}

void MiddleHandler::SetUsbBackend(std::shared_ptr<UsbBackend> backend)
{
    _UsbPort.SetBackend(std::move(backend));
}

bool MiddleHandler::SendCmdToUSBKeyBoard(unsigned short cmd, unsigned char* payload, unsigned char len)
{
    // The panel always takes a whole 64-byte transfer: the short frame sits in
    // bytes 0..38, the rest is filler.
    unsigned char transfer[SyncUSBport::kTransferSize];
    std::memset(transfer, SyncUSBport::kFiller, sizeof transfer);
    BuildShortFrame(transfer, cmd, nullptr);
    // At most one payload's worth of the caller's bytes, whatever len says.
    if (payload)
        std::memcpy(transfer + Frame::kPayloadOffset, payload, std::min<int>(len, Frame::kPayloadSize));
    // The panel's checksum leaves out the first three header bytes.
    CalcCRC(transfer + 3, Frame::kShortSize - 3);
    return _UsbPort.Send(reinterpret_cast<const char*>(transfer), sizeof transfer);
}

void MiddleHandler::On_ReadUsbData(QByteArray data)
{
    // The bytes are shared with the dispatch thread, which lets go of its copy
    // whenever it gets to it: only read them. data() would detach, copying
    // and releasing the shared buffer behind that thread's back.
    HandlerUsbRecvData(reinterpret_cast<const unsigned char*>(data.constData()), data.size());
}

bool MiddleHandler::HandlerUsbRecvData(const unsigned char* data, int len)
{
    return ScanUsbTransfer(data, len, [this](const BYTE* payload, int length) {
        ReportUSBNormalKeyTopc(reinterpret_cast<const char*>(payload), length);
    });
}

void MiddleHandler::ReportUSBNormalKeyTopc(const char* payload, int len)
{
    emit SigUsbNormalToPc(QByteArray(payload, len));
}
