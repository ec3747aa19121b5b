/*
 * Wraps one UdpLink set up for broadcast with a 2048-byte receive buffer and resetToBroadcast, and
 * forwards every address, port and send call to it. Each datagram the link hands over is emitted
 * again as sigBroadcastReadData with its sender's ip.
 */
#include "CoreBroadcastUdp.h"

static UdpLink::Options broadcastOptions()
{
    UdpLink::Options o;
    o.name = "Broadcast";
    o.recvBufferSize = CoreBroadcastUdp::kRecvBufferSize;
    o.broadcast = true;
    o.resetToBroadcast = true;
    return o;
}

CoreBroadcastUdp::CoreBroadcastUdp(QObject* parent)
    : QObject(parent)
    , _Link(broadcastOptions(), this, [this](const QByteArray& data, const QString& ip) {
        emit sigBroadcastReadData(data, ip);
    })
{
}

CoreBroadcastUdp::~CoreBroadcastUdp()
{
    _Link.stop();
}

bool CoreBroadcastUdp::SetlocalIpAddr(const QString& ip, unsigned short port)
{
    return _Link.setLocal(ip, port);
}

bool CoreBroadcastUdp::setIP(QString ip)
{
    _Link.setRemoteIp(ip);
    return true;
}

QString CoreBroadcastUdp::getIP()
{
    return _Link.remoteIp();
}

bool CoreBroadcastUdp::setPort(unsigned short port)
{
    _Link.setRemotePort(port);
    return true;
}

unsigned short CoreBroadcastUdp::getPort()
{
    return _Link.remotePort();
}

bool CoreBroadcastUdp::setIpPort(QString ip, unsigned short port)
{
    // setIP and setPort here both return true, so the result is decided by _Link.setIpPort alone.
    if (!setIP(ip) || !setPort(port))
        return false;
    return _Link.setIpPort(ip, port);
}

QString CoreBroadcastUdp::getlocalIp()
{
    return _Link.localIp();
}

bool CoreBroadcastUdp::kovSendData(QByteArray data)
{
    return _Link.send(data);
}
