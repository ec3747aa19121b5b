/*
 * Keeps a bounded deque of datagrams under one mutex. put runs on the receive thread and takeOne
 * on the reader. Their shared _bReaderScheduled flag makes only the first put after the reader has
 * emptied the queue ask for a wake-up.
 */
#include "DatagramInbox.h"

#include <utility>

DatagramInbox::DatagramInbox(int maxDatagrams, long long maxBytes)
    : _MaxDatagrams(maxDatagrams)
    , _MaxBytes(maxBytes)
{
}

bool DatagramInbox::put(QByteArray data, QString sender, bool* wake)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    *wake = false;
    // Either bound drops the datagram; with the default 1 MiB, a 2 KB datagram is refused once the
    // queued bytes exceed 1 MiB minus 2 KB.
    if (int(_Queue.size()) >= _MaxDatagrams || _Bytes + data.size() > _MaxBytes) {
        ++_Dropped;
        return false;
    }
    _Bytes += data.size();
    _Queue.push_back({std::move(data), std::move(sender)});
    if (!_bReaderScheduled) {
        _bReaderScheduled = true;
        *wake = true;
    }
    return true;
}

DatagramInbox::Took DatagramInbox::takeOne(Datagram* out)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Queue.empty()) {
        _bReaderScheduled = false;
        return Took::Nothing;
    }
    _Bytes -= _Queue.front().data.size();
    *out = std::move(_Queue.front());
    _Queue.pop_front();
    // Example: put A wakes, put B does not; takeOne gives A with MoreWaiting, then B with Last,
    // clearing the flag so the next put wakes again.
    _bReaderScheduled = !_Queue.empty();
    return _bReaderScheduled ? Took::MoreWaiting : Took::Last;
}

int DatagramInbox::pending() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return int(_Queue.size());
}

long long DatagramInbox::dropped() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Dropped;
}
