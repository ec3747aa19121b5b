#pragma once

// Socket, destination and receive thread shared by the two UDP transports.
// The transports differ only in buffer size, socket options and where a new
// socket sends; everything else lives here once.
//
// Received datagrams wait in a bounded inbox and are handed on in the thread
// of the owning object (the GUI thread), a turn of them at a time, so that a
// flood neither grows memory nor keeps that thread from other events.

#include "DatagramInbox.h"
#include "LogThrottle.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QString>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

class UdpLink
{
public:
    struct Options {
        const char* name = "UDP";    // in log lines
        int recvBufferSize = 8192;   // datagrams longer than this are cut
        bool reuseAddress = false;
        int socketRecvBuffer = 0;    // SO_RCVBUF; 0 leaves the system's value
        bool broadcast = false;
        bool resetToBroadcast = false; // a new socket sends to 255.255.255.255 again
    };
    using Receiver = std::function<void(const QByteArray& data, const QString& senderIp)>;

    // Datagrams most handed on in one turn of the owner's event loop.
    static constexpr int kDeliverTurn = 64;

    // `deliver` runs in the thread of `owner`, once per received datagram.
    // The owner has an invokable method "deliverPendingDatagrams()" that
    // calls deliverPending(): the receive thread queues a call of it. The
    // method is looked up here, once; a missing one is a warning (and an
    // assertion in a debug build).
    UdpLink(const Options& options, QObject* owner, Receiver deliver);
    ~UdpLink();

    UdpLink(const UdpLink&) = delete;
    UdpLink& operator=(const UdpLink&) = delete;

    // Runs on the receive thread for every datagram as it arrives, before it
    // waits for the owner's thread. Set it before the link is first bound.
    void setArrivalHook(Receiver hook) { _ArrivalHook = std::move(hook); }

    // Destination: stored as text, resolved for IPv4/UDP. An empty text is loopback.
    bool setIpPort(const QString& ip, unsigned short port);
    void setRemoteIp(const QString& ip);
    void setRemotePort(unsigned short port);
    QString remoteIp() const;
    // "address:port" of the resolved destination, empty when there is none.
    QString destinationText() const;
    unsigned short remotePort() const;

    // Binds a new socket to ip:port and starts its receive thread; false on failure.
    bool setLocal(const QString& ip, unsigned short port);
    QString localIp() const;
    unsigned short localPort() const { return _LocalPort; }
    bool isBound() const { return _bRunning.load(); }

    // One datagram to the first resolved destination. False when nothing was
    // sent: no socket yet, no destination, a full send buffer (the datagram is
    // dropped, never waited for) or a failed send.
    bool send(const QByteArray& data);
    // Makes ip:port the destination and sends one datagram there, as one step:
    // another thread that sets the destination meanwhile cannot redirect it.
    bool sendTo(const QString& ip, unsigned short port, const QByteArray& data);

    void stop();

    // Owner's thread: hands on the datagrams waiting in the inbox (a turn of them).
    void deliverPending();

    // Datagrams waiting for the owner's thread, and those dropped because too
    // many were waiting.
    int pendingDatagrams() const { return _Inbox.pending(); }
    long long droppedDatagrams() const { return _Inbox.dropped(); }

private:
    bool createSocket();
    void recvLoop(boost::asio::ip::udp::socket* socket);
    bool resolveLocked(const QString& ip, unsigned short port);
    bool sendToEndpoint(const QByteArray& data, const boost::asio::ip::udp::endpoint& to);
    void arrived(QByteArray data, QString sender); // receive thread
    void queueDelivery();

    Options _Options;
    QObject* _Owner;
    QMetaMethod _DeliverMethod; // the owner's deliverPendingDatagrams()
    Receiver _Deliver;
    Receiver _ArrivalHook;
    DatagramInbox _Inbox;
    bool _bContinuationPosted = false; // owner's thread only
    LogThrottle _DropLog;
    LogThrottle _SendFullLog;

    boost::asio::io_context _Io;
    std::unique_ptr<boost::asio::ip::udp::socket> _Socket;
    mutable std::mutex _Mutex;       // guards the destination and the local address text
    std::mutex _SocketMutex;         // guards the socket's life against a send from another thread
    std::atomic<bool> _bRunning{false};
    QString _RemoteIp;
    unsigned short _RemotePort = 0;
    QString _LocalIp;
    unsigned short _LocalPort = 0;
    boost::asio::ip::udp::endpoint _Destination;
    QString _DestinationIp;          // the text _Destination was resolved from
    unsigned short _DestinationPort = 0;
    bool _bHasDestination = false;
    std::unique_ptr<std::thread> _pRecvThread;
};
