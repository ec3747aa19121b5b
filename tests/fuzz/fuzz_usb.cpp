// Fuzzes the control-panel key-report scanner of the hub with arbitrary
// bytes: once as one buffer of any length, and once cut into the 64-byte
// transfers the link hands on, as the panel would deliver them.

#include "LinkLog.h"
#include "MiddleHandler.h"
#include "SyncUSBport.h"

#include <QByteArray>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

int gLimit = 0; // a report's payload can never be longer than its transfer

MiddleHandler* hub()
{
    // No send thread and no bound socket: nothing leaves the process.
    static MiddleHandler* h = [] {
        // Bad checksums are the common case here; their log lines only slow the run.
        ConfigureLogging(false);
        auto* m = new MiddleHandler(nullptr, nullptr, false);
        QObject::connect(m, &MiddleHandler::SigUsbNormalToPc, [](const QByteArray& payload) {
            if (payload.size() + 8 > gLimit)
                std::abort();
        });
        return m;
    }();
    return h;
}

void scan(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read past the end is caught.
    std::vector<unsigned char> buf(data, data + size);
    gLimit = static_cast<int>(size);
    hub()->HandlerUsbRecvData(buf.data(), static_cast<int>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    scan(data, size);
    for (size_t at = 0; at < size; at += SyncUSBport::kTransferSize) {
        const size_t n = size - at < size_t(SyncUSBport::kTransferSize) ? size - at : SyncUSBport::kTransferSize;
        scan(data + at, n);
    }
    return 0;
}
