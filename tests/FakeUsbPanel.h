#pragma once

// A simulated control panel behind the link's USB backend: it records every
// OUT transfer and hands queued key reports to the link as IN transfers.
// Thread-safe: the link's receive thread reads while the test writes.

#include "UsbBackend.h"

#include <QByteArray>
#include <QVector>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class FakeUsbPanel : public UsbBackend
{
public:
    struct OutTransfer {
        unsigned char endpoint;
        unsigned int timeoutMs;
        QByteArray bytes;   // exactly what was handed over, len bytes
    };

    bool open(unsigned short vid, unsigned short pid) override;
    void close() override;
    bool isOpen() const override;
    int bulkOut(unsigned char endpoint, const unsigned char* data, int len, int* transferred,
                unsigned int timeoutMs) override;
    int bulkIn(unsigned char endpoint, unsigned char* data, int len, int* transferred,
               unsigned int timeoutMs) override;

    // Set-up.
    void setPresent(bool present);        // false: open() fails
    void setOutResult(int rc);            // result of every OUT transfer
    void queueIn(const QByteArray& transfer);
    // A misbehaving backend: every IN transfer claims `extra` bytes more than it moved.
    void setInOverstated(int extra);
    // Called after each recorded OUT transfer (outside the panel's lock).
    void setOutHook(std::function<void()> hook);

    // What happened.
    QVector<OutTransfer> outTransfers() const;
    void clearOut();
    int pendingIn() const;
    int openCount() const;
    int closeCount() const;
    unsigned short lastVid() const;
    unsigned short lastPid() const;
    int inWhileClosed() const;            // IN transfers attempted without an open device

    // Key report 0xAC (or another command) as the panel frames it: ED CB x x,
    // command, L, payload, checksum over bytes 3 .. 6 + L.
    static QByteArray keyReport(const QByteArray& payload, unsigned short cmd = 0x00AC);

private:
    mutable std::mutex _Mutex;
    std::condition_variable _InQueued;
    bool _bPresent = true;
    bool _bOpen = false;
    int _OutResult = 0;
    QVector<OutTransfer> _Out;
    std::deque<QByteArray> _In;
    int _OpenCount = 0;
    int _CloseCount = 0;
    unsigned short _Vid = 0;
    unsigned short _Pid = 0;
    int _InWhileClosed = 0;
    int _InOverstated = 0;
    std::function<void()> _OutHook;
};
