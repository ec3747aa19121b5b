#include "UdpLink.h"
#include "LinkLog.h"

#include <QObject>

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include <vector>

using boost::asio::ip::udp;

UdpLink::UdpLink(const Options& options, QObject* owner, Receiver deliver)
    : _Options(options)
    , _Owner(owner)
    , _Deliver(std::move(deliver))
{
    if (!_Owner)
        return;
    const QMetaObject* meta = _Owner->metaObject();
    _DeliverMethod = meta->method(meta->indexOfMethod("deliverPendingDatagrams()"));
    Q_ASSERT_X(_DeliverMethod.isValid(), "UdpLink", "the owner has no invokable deliverPendingDatagrams()");
    if (!_DeliverMethod.isValid())
        qCWarning(lcUdp, "%s link: %s has no invokable deliverPendingDatagrams(); nothing received is handed on",
                  _Options.name, meta->className());
}

UdpLink::~UdpLink()
{
    stop();
}

bool UdpLink::resolveLocked(const QString& ip, unsigned short port)
{
    // The same destination as last time needs no new resolution.
    if (_bHasDestination && ip == _DestinationIp && port == _DestinationPort)
        return true;
    // Empty text means loopback, as the resolver of an empty host name would give.
    const std::string host = ip.isEmpty() ? std::string("127.0.0.1") : ip.toStdString();
    try {
        udp::resolver resolver(_Io);
        // Numeric only: an address text never turns into a name lookup on the network.
        const auto results = resolver.resolve(udp::v4(), host, std::to_string(port),
                                              udp::resolver::numeric_host | udp::resolver::numeric_service);
        if (results.empty())
            return false;
        _Destination = results.begin()->endpoint();
        _DestinationIp = ip;
        _DestinationPort = port;
        _bHasDestination = true;
        return true;
    } catch (const std::exception& e) {
        qCDebug(lcUdp) << "Exception:" << e.what();
        return false;
    }
}

bool UdpLink::setIpPort(const QString& ip, unsigned short port)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _RemoteIp = ip;
    _RemotePort = port;
    return resolveLocked(ip, port);
}

void UdpLink::setRemoteIp(const QString& ip)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _RemoteIp = ip;
}

void UdpLink::setRemotePort(unsigned short port)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _RemotePort = port;
}

QString UdpLink::remoteIp() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _RemoteIp;
}

QString UdpLink::destinationText() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (!_bHasDestination)
        return QString();
    return QStringLiteral("%1:%2").arg(QString::fromStdString(_Destination.address().to_string()),
                                       QString::number(_Destination.port()));
}

unsigned short UdpLink::remotePort() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _RemotePort;
}

QString UdpLink::localIp() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _LocalIp;
}

bool UdpLink::setLocal(const QString& ip, unsigned short port)
{
    if (ip.isEmpty())
        return false;
    stop();
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _LocalIp = ip;
        _LocalPort = port;
    }
    return createSocket();
}

bool UdpLink::createSocket()
{
    if (_bRunning)
        return false;
    try {
        if (!_Socket) {
            auto socket = std::make_unique<udp::socket>(_Io);
            socket->open(udp::v4());
            // Options that govern the bind must be set before it.
            if (_Options.reuseAddress)
                socket->set_option(boost::asio::socket_base::reuse_address(true));
            socket->bind(udp::endpoint(boost::asio::ip::make_address_v4(localIp().toStdString()), _LocalPort));
            std::lock_guard<std::mutex> lock(_SocketMutex);
            _Socket = std::move(socket);
        }
        if (_Options.socketRecvBuffer > 0) {
            boost::system::error_code ignored;
            _Socket->set_option(boost::asio::socket_base::receive_buffer_size(_Options.socketRecvBuffer), ignored);
        }
        if (_Options.broadcast)
            _Socket->set_option(boost::asio::socket_base::broadcast(true));
        _bRunning = true;
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            if (_Options.resetToBroadcast)
                resolveLocked(QStringLiteral("255.255.255.255"), _RemotePort);
            else
                resolveLocked(_RemoteIp, _RemotePort);
        }
        if (!_pRecvThread) {
            udp::socket* socket = _Socket.get();
            _pRecvThread = std::make_unique<std::thread>([this, socket] { recvLoop(socket); });
        }
        return true;
    } catch (const std::exception& e) {
        qCDebug(lcUdp) << "Exception:" << e.what();
        stop();
        return false;
    }
}

void UdpLink::stop()
{
    // From here on every send is refused, so the socket lock is needed only
    // while the socket is shut down and again while it is closed, never while
    // the receive thread is joined: that thread sends too (the arrival hook
    // answers an acknowledgement with the next frame), and would wait for
    // the lock forever.
    _bRunning = false;
    {
        // Shutting the socket down wakes a receive blocked in the receive
        // thread (closing it would not, on Linux); the socket is closed only
        // once that thread has ended, so no receive ever runs on a closed socket.
        std::lock_guard<std::mutex> lock(_SocketMutex);
        if (_Socket)
            ::shutdown(_Socket->native_handle(), SHUT_RDWR);
    }
    if (_pRecvThread && _pRecvThread->joinable())
        _pRecvThread->join();
    _pRecvThread.reset();
    std::lock_guard<std::mutex> lock(_SocketMutex);
    if (_Socket) {
        boost::system::error_code ignored;
        _Socket->close(ignored);
        _Socket.reset();
    }
}

void UdpLink::recvLoop(udp::socket* socket)
{
    std::vector<char> buffer(static_cast<size_t>(_Options.recvBufferSize), 0);
    try {
        for (;;) {
            // Stopping (even before the first receive) ends the thread the way a
            // closed socket does, with one "Exception:" line.
            if (!_bRunning)
                throw boost::system::system_error(boost::asio::error::operation_aborted);
            udp::endpoint sender;
            const size_t n = socket->receive_from(boost::asio::buffer(buffer), sender);
            if (!_bRunning)
                throw boost::system::system_error(boost::asio::error::operation_aborted);
            // A datagram larger than the buffer arrives cut to its size.
            arrived(QByteArray(buffer.data(), static_cast<int>(n)),
                    QString::fromStdString(sender.address().to_string()));
        }
    } catch (const std::exception& e) {
        qCDebug(lcUdp) << "Exception:" << e.what();
    }
}

void UdpLink::arrived(QByteArray data, QString sender)
{
    if (_ArrivalHook)
        _ArrivalHook(data, sender);
    bool wake = false;
    if (!_Inbox.put(data, sender, &wake)) {
        _DropLog.warn(lcUdp(), [&] {
            return QStringLiteral("%1 link: datagram from %2 dropped, %3 are already waiting to be handled")
                .arg(QLatin1String(_Options.name), sender, QString::number(_Inbox.pending()));
        });
        return;
    }
    if (wake)
        queueDelivery();
}

void UdpLink::queueDelivery()
{
    // Through the meta-object: the call and its event are made inside Qt,
    // and nothing of this thread's own making crosses to the owner's thread
    // but the inbox.
    if (_DeliverMethod.isValid())
        _DeliverMethod.invoke(_Owner, Qt::QueuedConnection);
}

void UdpLink::deliverPending()
{
    // A turn hands on at most kDeliverTurn datagrams; when more are waiting,
    // the next turn is queued behind whatever else the thread has to do (the
    // operator's clicks among it) before the first of this turn is handed on,
    // so that a nested event loop in a receiver keeps the datagrams flowing.
    _bContinuationPosted = false;
    for (int n = 0; n < kDeliverTurn; ++n) {
        DatagramInbox::Datagram d;
        const DatagramInbox::Took took = _Inbox.takeOne(&d);
        if (took == DatagramInbox::Took::Nothing)
            return;
        if (took == DatagramInbox::Took::MoreWaiting && !_bContinuationPosted) {
            _bContinuationPosted = true;
            queueDelivery();
        }
        if (_Deliver)
            _Deliver(d.data, d.sender);
    }
}

bool UdpLink::sendToEndpoint(const QByteArray& data, const udp::endpoint& to)
{
    std::lock_guard<std::mutex> lock(_SocketMutex);
    if (!_Socket || !_bRunning)
        return false;
    // Never waits for room: the sends come from the GUI thread and the send
    // thread, and neither may stall behind a full buffer or an address that
    // the network does not resolve. (Asio's own send waits and retries when
    // the buffer is full, so the socket call is made directly.)
    const ssize_t sent = ::sendto(_Socket->native_handle(), data.constData(), static_cast<size_t>(data.size()),
                                  MSG_DONTWAIT | MSG_NOSIGNAL, to.data(), static_cast<socklen_t>(to.size()));
    if (sent >= 0)
        return true;
    const int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK || error == ENOBUFS) {
        _SendFullLog.warn(lcUdp(), [&] {
            return QStringLiteral("%1 link: send buffer full, datagram to %2 dropped")
                .arg(QLatin1String(_Options.name), QString::fromStdString(to.address().to_string()));
        });
        return false;
    }
    qCDebug(lcUdp) << "Exception:" << std::strerror(error);
    return false;
}

bool UdpLink::send(const QByteArray& data)
{
    udp::endpoint to;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (!_bHasDestination)
            return false;
        to = _Destination;
    }
    return sendToEndpoint(data, to);
}

bool UdpLink::sendTo(const QString& ip, unsigned short port, const QByteArray& data)
{
    udp::endpoint to;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _RemoteIp = ip;
        _RemotePort = port;
        if (!resolveLocked(ip, port))
            return false;
        to = _Destination;
    }
    return sendToEndpoint(data, to);
}
