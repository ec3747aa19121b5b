/*
 * Moves 64-byte bulk transfers between the PC and the control panel through a replaceable USB
 * backend. Send writes one padded transfer under _SendMutex, while OpenUsb starts a receive thread
 * that fills a ring of kPacketSlots packets and a dispatch thread that empties it in order,
 * emitting sigUsbReadData. The two threads coordinate through the per-slot busy flags: a slot is
 * written only while not busy and read only while busy. The wake mutex and its two condition
 * variables let each thread sleep until the other frees or fills a slot. CloseUsb joins both
 * threads before closing the backend, so ResetRing and SetBackend run with no thread touching the
 * ring.
 */
#include "SyncUSBport.h"
#include "LibUsbBackend.h"

#include <algorithm>
#include <chrono>
#include <cstring>

SyncUSBport::SyncUSBport(QObject* parent)
    : QObject(parent)
    , _Backend(std::make_shared<LibUsbBackend>())
{
    ResetRing();
}

SyncUSBport::~SyncUSBport()
{
    // Joins the threads before the members they use through this are destroyed.
    CloseUsb();
}

void SyncUSBport::ResetRing()
{
    std::memset(_Packets, 0, sizeof _Packets);
    std::memset(_PacketLen, 0, sizeof _PacketLen);
    std::memset(_RecvBuffer, 0, sizeof _RecvBuffer);
    for (auto& busy : _bPacketBusy)
        busy.store(false, std::memory_order_relaxed);
    _ReadIndex = 0;
    _WriteIndex = 0;
}

void SyncUSBport::SetBackend(std::shared_ptr<UsbBackend> backend)
{
    CloseUsb();
    _Backend = backend ? std::move(backend) : std::make_shared<LibUsbBackend>();
}

bool SyncUSBport::OpenUsb(unsigned short vid, unsigned short pid)
{
    // A second opening restarts everything: the threads must not read from a
    // handle that is being replaced, and packets of the old opening are stale.
    CloseUsb();
    ResetRing();
    if (!_Backend->open(vid, pid))
        return false;
    return InitSyncRecvThread();
}

void SyncUSBport::CloseUsb()
{
    ExitThread();
    std::lock_guard<std::mutex> lock(_SendMutex);
    _Backend->close();
}

bool SyncUSBport::IsOpen() const
{
    return _Backend->isOpen();
}

bool SyncUSBport::Send(const char* data, unsigned long len)
{
    unsigned char transfer[kTransferSize];
    // Pads to a full transfer: with len 10, bytes 10..63 are kFiller; with len 100, only the first
    // 64 bytes go out.
    std::memset(transfer, kFiller, sizeof transfer);
    if (data)
        std::memcpy(transfer, data, std::min<unsigned long>(len, kTransferSize));

    std::lock_guard<std::mutex> lock(_SendMutex);
    // Checked under _SendMutex, which CloseUsb also takes, so the handle cannot be closed between
    // this check and the transfer.
    if (!_Backend->isOpen())
        return false;
    int sent = 0;
    return _Backend->bulkOut(kEndpointOut, transfer, kTransferSize, &sent, kTimeoutMs) == UsbBackend::kUsbSuccess;
}

bool SyncUSBport::InitSyncRecvThread()
{
    _bRecvRun = true;
    _bDispatchRun = true;
    // An existing thread is kept, so a repeated call never starts a second reader of the same
    // ring.
    if (!_pRecvThread)
        _pRecvThread = std::make_unique<std::thread>([this] { ExSyncSPortRecvThread(); });
    if (!_pDispatchThread)
        _pDispatchThread = std::make_unique<std::thread>([this] { ExHandlerBuffThread(); });
    return true;
}

void SyncUSBport::ExitThread()
{
    _bRecvRun = false;
    {
        // Taking and releasing the wake mutex after clearing the flag ensures a thread that tested
        // the flag under it is already waiting, so this notify is not lost.
        std::lock_guard<std::mutex> lock(_WakeMutex);
    }
    _SlotFreed.notify_all();
    if (_pRecvThread) {
        _pRecvThread->join();
        _pRecvThread.reset();
    }

    // Dispatch stops only after the receive thread has ended, so no packet is stored once dispatch
    // is gone.
    _bDispatchRun = false;
    {
        std::lock_guard<std::mutex> lock(_WakeMutex);
    }
    _PacketArrived.notify_all();
    if (_pDispatchThread) {
        _pDispatchThread->join();
        _pDispatchThread.reset();
    }
}

void SyncUSBport::ExSyncSPortRecvThread()
{
    using std::chrono::milliseconds;
    while (_bRecvRun) {
        bool stored = false;
        bool full = false;
        bool failed = false;
        if (_Backend->isOpen()) {
            std::lock_guard<std::mutex> lock(_RecvMutex);
            const int w = _WriteIndex;
            // A slot still busy means the ring is full; no bulk read is made, so the panel keeps
            // its data.
            if (!_bPacketBusy[w].load(std::memory_order_acquire)) {
                std::memset(_RecvBuffer, 0, sizeof _RecvBuffer);
                int got = 0;
                const int rc = _Backend->bulkIn(kEndpointIn, _RecvBuffer, kTransferSize, &got, kTimeoutMs);
                if (rc == UsbBackend::kUsbSuccess) {
                    // Bounds the reported length to 0..64 before it sizes the copy.
                    got = std::clamp(got, 0, kTransferSize);
                    std::memcpy(_Packets[w], _RecvBuffer, static_cast<size_t>(got));
                    _PacketLen[w] = got;
                    // The release store publishes the packet bytes and length to the dispatch
                    // thread's acquire load.
                    _bPacketBusy[w].store(true, std::memory_order_release);
                    // Wraps around, e.g. slot 199 is followed by slot 0.
                    _WriteIndex = (w + 1) % kPacketSlots;
                    stored = true;
                } else {
                    // A time-out has already waited; any other error returns
                    // at once and must not turn this loop into a spin.
                    failed = rc != UsbBackend::kUsbTimeout;
                }
            } else {
                full = true;
            }
        } else {
            // With the backend closed, waits up to kTimeoutMs per turn instead of spinning.
            failed = true;
        }

        if (stored) {
            {
                std::lock_guard<std::mutex> lock(_WakeMutex);
            }
            _PacketArrived.notify_one();
        } else if (full) {
            // The panel keeps its data until the dispatch thread frees a slot.
            std::unique_lock<std::mutex> lock(_WakeMutex);
            _SlotFreed.wait(lock, [this] {
                return !_bRecvRun || !_bPacketBusy[_WriteIndex].load(std::memory_order_acquire);
            });
        } else if (failed) {
            std::unique_lock<std::mutex> lock(_WakeMutex);
            _SlotFreed.wait_for(lock, milliseconds(kTimeoutMs), [this] { return !_bRecvRun; });
        }
    }
}

void SyncUSBport::ExHandlerBuffThread()
{
    while (_bDispatchRun) {
        // Read before waiting; only this thread moves _ReadIndex.
        const int r = _ReadIndex;
        {
            std::unique_lock<std::mutex> lock(_WakeMutex);
            _PacketArrived.wait(lock, [this, r] {
                return !_bDispatchRun || _bPacketBusy[r].load(std::memory_order_acquire);
            });
        }
        if (!_bPacketBusy[r].load(std::memory_order_acquire))
            continue; // woken to stop
        HandlerData(_Packets[r], _PacketLen[r]);
        // The slot is freed only after the signal has copied its bytes into a QByteArray.
        _bPacketBusy[r].store(false, std::memory_order_release);
        _ReadIndex = (r + 1) % kPacketSlots;
        {
            std::lock_guard<std::mutex> lock(_WakeMutex);
        }
        _SlotFreed.notify_one();
    }
}

bool SyncUSBport::HandlerData(unsigned char* data, const int& len)
{
    emit sigUsbReadData(QByteArray(reinterpret_cast<const char*>(data), len));
    return true;
}
