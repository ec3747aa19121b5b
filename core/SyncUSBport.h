#pragma once

// The control-panel link: the open panel, a receive thread that reads 64-byte
// bulk transfers into a ring of packets, and a dispatch thread that hands
// each packet on as sigUsbReadData, in order and without loss.

#include "UsbBackend.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class SyncUSBport : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPacketSlots = 200;
    static constexpr int kTransferSize = 64;
    static constexpr unsigned char kEndpointOut = 0x01;
    static constexpr unsigned char kEndpointIn = 0x81;
    static constexpr unsigned int kTimeoutMs = 10;
    // Bytes of a transfer to the panel past the data handed to Send.
    static constexpr unsigned char kFiller = 0x00;

    // Runs over libusb.
    explicit SyncUSBport(QObject* parent = nullptr);
    ~SyncUSBport() override;

    // Replaces the USB backend (tests plug in a simulated panel); closes first.
    // Null restores libusb.
    void SetBackend(std::shared_ptr<UsbBackend> backend);

    bool OpenUsb(unsigned short vid, unsigned short pid);
    void CloseUsb();
    bool IsOpen() const;
    bool ThreadsRunning() const { return _pRecvThread || _pDispatchThread; }

    // One 64-byte bulk OUT transfer. Bytes past len (at most 64 are sent)
    // are filler, so data is never read beyond len.
    bool Send(const char* data, unsigned long len);

    bool InitSyncRecvThread();
    void ExitThread();

    void ExSyncSPortRecvThread();
    void ExHandlerBuffThread();
    bool HandlerData(unsigned char* data, const int& len);

signals:
    // One received packet; emitted in the dispatch thread.
    void sigUsbReadData(QByteArray data);

private:
    void ResetRing();   // only while no thread runs

    std::shared_ptr<UsbBackend> _Backend;
    std::mutex _SendMutex;
    std::mutex _RecvMutex;
    std::atomic<bool> _bRecvRun{false};
    std::atomic<bool> _bDispatchRun{false};
    std::unique_ptr<std::thread> _pRecvThread;
    std::unique_ptr<std::thread> _pDispatchThread;

    unsigned char _Packets[kPacketSlots][kTransferSize];
    std::atomic<bool> _bPacketBusy[kPacketSlots];
    int _PacketLen[kPacketSlots];
    int _ReadIndex = 0;    // dispatch thread only
    int _WriteIndex = 0;   // receive thread only
    unsigned char _RecvBuffer[kTransferSize];

    // Wakes the dispatch thread when a packet arrives and the receive thread
    // when a slot of a full ring is freed.
    std::mutex _WakeMutex;
    std::condition_variable _PacketArrived;
    std::condition_variable _SlotFreed;
};
