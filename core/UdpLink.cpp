#include "UdpLink.h"
#include "LinkLog.h"

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include <sys/socket.h>

#include <vector>

using boost::asio::ip::udp;

UdpLink::UdpLink(const Options& options, Receiver receiver)
    : _Options(options)
    , _Receiver(std::move(receiver))
{
}

UdpLink::~UdpLink()
{
    stop();
}

bool UdpLink::resolveLocked(const QString& ip, unsigned short port)
{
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
    return QStringLiteral("%1:%2")
        .arg(QString::fromStdString(_Destination.address().to_string()))
        .arg(_Destination.port());
}

unsigned short UdpLink::remotePort() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _RemotePort;
}

bool UdpLink::setLocal(const QString& ip, unsigned short port)
{
    if (ip.isEmpty())
        return false;
    _LocalIp = ip;
    _LocalPort = port;
    stop();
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
            socket->bind(udp::endpoint(boost::asio::ip::make_address_v4(_LocalIp.toStdString()), _LocalPort));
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
        if (!_pRecvThread)
            _pRecvThread = std::make_unique<std::thread>([this] { recvLoop(); });
        return true;
    } catch (const std::exception& e) {
        qCDebug(lcUdp) << "Exception:" << e.what();
        stop();
        return false;
    }
}

void UdpLink::stop()
{
    _bRunning = false;
    std::lock_guard<std::mutex> lock(_SocketMutex);
    if (_Socket) {
        // Closing a socket does not wake a receive blocked in another thread on
        // Linux; shutting it down first does, for UDP too.
        ::shutdown(_Socket->native_handle(), SHUT_RDWR);
        boost::system::error_code ignored;
        _Socket->close(ignored);
    }
    if (_pRecvThread && _pRecvThread->joinable())
        _pRecvThread->join();
    _Socket.reset();
    _pRecvThread.reset();
}

void UdpLink::recvLoop()
{
    std::vector<char> buffer(static_cast<size_t>(_Options.recvBufferSize), 0);
    udp::socket* socket = _Socket.get();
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
            _Receiver(QByteArray(buffer.data(), static_cast<int>(n)),
                      QString::fromStdString(sender.address().to_string()));
        }
    } catch (const std::exception& e) {
        qCDebug(lcUdp) << "Exception:" << e.what();
    }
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
    std::lock_guard<std::mutex> lock(_SocketMutex);
    if (!_Socket || !_bRunning)
        return false;
    try {
        _Socket->send_to(boost::asio::buffer(data.constData(), static_cast<size_t>(data.size())), to);
        return true;
    } catch (const std::exception& e) {
        qCDebug(lcUdp) << "Exception:" << e.what();
        return false;
    }
}
