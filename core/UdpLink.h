#pragma once

// Socket, destination and receive thread shared by the two UDP transports.
// The transports differ only in buffer size, socket options and where a new
// socket sends; everything else lives here once.

#include <QByteArray>
#include <QString>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class UdpLink
{
public:
    struct Options {
        int recvBufferSize = 8192;   // datagrams longer than this are cut
        bool reuseAddress = false;
        int socketRecvBuffer = 0;    // SO_RCVBUF; 0 leaves the system's value
        bool broadcast = false;
        bool resetToBroadcast = false; // a new socket sends to 255.255.255.255 again
    };
    using Receiver = std::function<void(const QByteArray& data, const QString& senderIp)>;

    UdpLink(const Options& options, Receiver receiver);
    ~UdpLink();

    UdpLink(const UdpLink&) = delete;
    UdpLink& operator=(const UdpLink&) = delete;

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
    QString localIp() const { return _LocalIp; }
    unsigned short localPort() const { return _LocalPort; }
    bool isBound() const { return _bRunning.load(); }

    // One datagram to the first resolved destination. False when nothing was
    // sent: no socket yet, no destination, or the send failed.
    bool send(const QByteArray& data);

    void stop();

private:
    bool createSocket();
    void recvLoop();
    bool resolveLocked(const QString& ip, unsigned short port);

    Options _Options;
    Receiver _Receiver;
    boost::asio::io_context _Io;
    std::unique_ptr<boost::asio::ip::udp::socket> _Socket;
    mutable std::mutex _Mutex;       // guards the destination
    std::mutex _SocketMutex;         // guards the socket's life against a send from another thread
    std::atomic<bool> _bRunning{false};
    QString _RemoteIp;
    unsigned short _RemotePort = 0;
    QString _LocalIp;
    unsigned short _LocalPort = 0;
    boost::asio::ip::udp::endpoint _Destination;
    bool _bHasDestination = false;
    std::unique_ptr<std::thread> _pRecvThread;
};
