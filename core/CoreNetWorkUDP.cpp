#include "CoreNetWorkUDP.h"

static UdpLink::Options unicastOptions()
{
    UdpLink::Options o;
    o.name = "Unicast";
    o.recvBufferSize = CoreNetWorkUDP::kRecvBufferSize;
    o.reuseAddress = true;
    // The socket's own queue must hold a whole-state answer: a processor may
    // send fifty-odd reports back to back, one per datagram, and an 8 KB queue
    // (16 KB on Linux) drops most of them before the receive thread runs.
    o.socketRecvBuffer = CoreNetWorkUDP::kSocketQueueSize;
    return o;
}

CoreNetWorkUDP::CoreNetWorkUDP(QObject* parent)
    : QObject(parent)
    , _Link(unicastOptions(), this, [this](const QByteArray& data, const QString& ip) {
        _LastSenderIp = ip;
        emit sigReadData(data, ip);
    })
{
}

CoreNetWorkUDP::~CoreNetWorkUDP()
{
    _Link.stop();
}

bool CoreNetWorkUDP::SetlocalIpAddr(const QString& ip, unsigned short port)
{
    return _Link.setLocal(ip, port);
}

QString CoreNetWorkUDP::lastSenderIp() const
{
    return _LastSenderIp;
}

bool CoreNetWorkUDP::kovSendDataTo(const QByteArray& data, const QString& ip, unsigned short port)
{
    return _Link.sendTo(ip, port, data);
}

bool CoreNetWorkUDP::kovSendData(QByteArray data)
{
    return _Link.send(data);
}

bool CoreNetWorkUDP::setIP(QString ip)
{
    _Link.setRemoteIp(ip);
    return true;
}

QString CoreNetWorkUDP::getIP()
{
    return _Link.remoteIp();
}

bool CoreNetWorkUDP::setPort(unsigned short port)
{
    _Link.setRemotePort(port);
    return true;
}

unsigned short CoreNetWorkUDP::getPort()
{
    return _Link.remotePort();
}

bool CoreNetWorkUDP::setIpPort(QString ip, unsigned short port)
{
    if (!setIP(ip) || !setPort(port))
        return false;
    return _Link.setIpPort(ip, port);
}
