/*
 * Stands in for the USB panel so tests can drive the code that talks to it. Every member works
 * under one mutex. bulkOut records each outgoing transfer and answers with the result set by
 * setOutResult, while bulkIn blocks on a condition variable until queueIn supplies a transfer or
 * the time-out passes, so a test thread can feed a reader thread. open succeeds only while
 * setPresent says the device is there, and the counters let a test compare opens with closes and
 * count reads tried while closed.
 */
#include "FakeUsbPanel.h"

#include <algorithm>
#include <chrono>
#include <cstring>

bool FakeUsbPanel::open(unsigned short vid, unsigned short pid)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    ++_OpenCount;
    _Vid = vid;
    _Pid = pid;
    // Every call is counted, even one that fails because the device is absent.
    _bOpen = _bPresent;
    return _bOpen;
}

void FakeUsbPanel::close()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    // Only the close of an open device counts, so a repeated close adds nothing.
    if (_bOpen)
        ++_CloseCount;
    _bOpen = false;
}

bool FakeUsbPanel::isOpen() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _bOpen;
}

int FakeUsbPanel::bulkOut(unsigned char endpoint, const unsigned char* data, int len, int* transferred,
                          unsigned int timeoutMs)
{
    int rc = 0;
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (!_bOpen)
            return kUsbNoDevice;
        _Out.append({endpoint, timeoutMs, QByteArray(reinterpret_cast<const char*>(data), len)});
        // The transfer is recorded even when the set result is a failure; zero bytes are reported
        // then.
        if (transferred)
            *transferred = _OutResult == kUsbSuccess ? len : 0;
        rc = _OutResult;
        hook = _OutHook;
    }
    // The hook runs after the lock is released, so it may call other members without locking the
    // non-recursive mutex twice.
    if (hook)
        hook();
    return rc;
}

int FakeUsbPanel::bulkIn(unsigned char endpoint, unsigned char* data, int len, int* transferred,
                         unsigned int timeoutMs)
{
    Q_UNUSED(endpoint);
    std::unique_lock<std::mutex> lock(_Mutex);
    if (!_bOpen) {
        ++_InWhileClosed;
        return kUsbNoDevice;
    }
    // Like the real panel: wait up to the time-out for data.
    if (!_InQueued.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !_In.empty(); }))
        return kUsbTimeout;
    const QByteArray next = _In.front();
    _In.pop_front();
    // A transfer longer than len is cut: with 10 bytes queued and len 8, 8 are copied and the
    // other 2 go with the entry. The count reported is n plus the extra from setInOverstated.
    const int n = std::min(len, static_cast<int>(next.size()));
    std::memcpy(data, next.constData(), static_cast<size_t>(n));
    *transferred = n + _InOverstated;
    return kUsbSuccess;
}

void FakeUsbPanel::setInOverstated(int extra)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _InOverstated = extra;
}

void FakeUsbPanel::setPresent(bool present)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _bPresent = present;
}

void FakeUsbPanel::setOutResult(int rc)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _OutResult = rc;
}

void FakeUsbPanel::setOutHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _OutHook = std::move(hook);
}

void FakeUsbPanel::queueIn(const QByteArray& transfer)
{
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _In.push_back(transfer);
    }
    // Notified after the lock is released, so a woken bulkIn can take the lock at once.
    _InQueued.notify_all();
}

QVector<FakeUsbPanel::OutTransfer> FakeUsbPanel::outTransfers() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Out;
}

void FakeUsbPanel::clearOut()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Out.clear();
}

int FakeUsbPanel::pendingIn() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return static_cast<int>(_In.size());
}

int FakeUsbPanel::openCount() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _OpenCount;
}

int FakeUsbPanel::closeCount() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _CloseCount;
}

unsigned short FakeUsbPanel::lastVid() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Vid;
}

unsigned short FakeUsbPanel::lastPid() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Pid;
}

int FakeUsbPanel::inWhileClosed() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _InWhileClosed;
}

QByteArray FakeUsbPanel::keyReport(const QByteArray& payload, unsigned short cmd)
{
    QByteArray f;
    f.append(char(0xED)).append(char(0xCB)).append(char(0x28)).append(char(0x38));
    f.append(char(cmd & 0xFF)).append(char(cmd >> 8));
    f.append(char(payload.size()));
    f.append(payload);
    unsigned sum = 0;
    // The check byte is the low byte of the sum from the fourth header byte through the payload;
    // with a 2-byte payload that covers bytes 3 to 8 of the 9 before it.
    for (int i = 3; i < f.size(); ++i)
        sum += static_cast<unsigned char>(f[i]);
    f.append(char(sum & 0xFF));
    return f;
}
