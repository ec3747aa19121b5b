#pragma once

// Broadcast link for discovery and address repair. A newly bound socket always
// sends to 255.255.255.255 until a discovery reply aims it at one device.
// Received datagrams are handed on as sigBroadcastReadData in the thread this
// object lives in; sends never wait (a full send buffer drops the datagram).

#include "UdpLink.h"

#include <QObject>

class CoreBroadcastUdp : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRecvBufferSize = 2048;

    explicit CoreBroadcastUdp(QObject* parent = nullptr);
    ~CoreBroadcastUdp() override;

    bool SetlocalIpAddr(const QString& ip, unsigned short port);
    bool isBound() const { return _Link.isBound(); }
    // Stops the receive thread and closes the socket (the owner's destructor
    // calls it first, before the things that thread uses are gone).
    void Close() { _Link.stop(); }
    QString destinationText() const { return _Link.destinationText(); }
    int pendingDatagrams() const { return _Link.pendingDatagrams(); }
    long long droppedDatagrams() const { return _Link.droppedDatagrams(); }

signals:
    void sigBroadcastReadData(QByteArray data, QString ip);

public slots:
    virtual bool setIP(QString ip);
    virtual QString getIP();
    virtual bool setPort(unsigned short port);
    virtual unsigned short getPort();
    virtual bool setIpPort(QString ip, unsigned short port);
    // The PC's own address on the device network (the address the socket is bound to).
    virtual QString getlocalIp();
    // False when nothing was sent (no socket yet, a full send buffer, or the send failed).
    virtual bool kovSendData(QByteArray data);

private:
    // Queued by the receive thread: hands the waiting datagrams on (UdpLink).
    Q_INVOKABLE void deliverPendingDatagrams() { _Link.deliverPending(); }

    UdpLink _Link;
};
