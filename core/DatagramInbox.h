#pragma once

// What the receive thread of a UDP transport hands over to the thread that
// handles the datagrams (the GUI thread): a bounded queue. Above the bound a
// datagram is dropped and counted, so a flood from the network can neither
// grow the program's memory nor bury the GUI thread under queued events.

#include <QByteArray>
#include <QString>

#include <deque>
#include <mutex>

class DatagramInbox
{
public:
    // A whole-state answer is some sixty datagrams; the bound holds many.
    static constexpr int kMaxDatagrams = 1024;
    static constexpr long long kMaxBytes = 1024 * 1024;

    struct Datagram {
        QByteArray data;
        QString sender;
    };

    explicit DatagramInbox(int maxDatagrams = kMaxDatagrams, long long maxBytes = kMaxBytes);

    // Receive thread: stores one datagram; false when it was dropped (the
    // inbox is full). *wake is set when the reader has to be woken: nothing
    // was waiting before, so no delivery is on its way.
    bool put(QByteArray data, QString sender, bool* wake);

    enum class Took { Nothing, Last, MoreWaiting };
    // Reader: moves the oldest datagram into *out. After Last the inbox is
    // empty and the next put wakes the reader; after MoreWaiting the reader
    // keeps its turn and must come back.
    Took takeOne(Datagram* out);

    int pending() const;
    long long dropped() const;

private:
    mutable std::mutex _Mutex;
    const int _MaxDatagrams;
    const long long _MaxBytes;
    std::deque<Datagram> _Queue;
    long long _Bytes = 0;
    long long _Dropped = 0;
    bool _bReaderScheduled = false;
};
