#pragma once

// Unicast link to the selected processor: commands out, replies and
// acknowledgements in. Every received datagram is handed on as sigReadData in
// the thread this object lives in (the GUI thread); a flood beyond what that
// thread can take is dropped before it (see UdpLink).

#include "UdpLink.h"

#include <QObject>

class CoreNetWorkUDP : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRecvBufferSize = 8192;      // longest datagram taken whole
    static constexpr int kSocketQueueSize = 256 * 1024; // SO_RCVBUF

    explicit CoreNetWorkUDP(QObject* parent = nullptr);
    ~CoreNetWorkUDP() override;

    // Binds the socket to this PC's ip:port (re-creating it and its receive
    // thread); false for an empty ip or when the bind fails.
    bool SetlocalIpAddr(const QString& ip, unsigned short port);
    bool isBound() const { return _Link.isBound(); }
    // Stops the receive thread and closes the socket (the owner's destructor
    // calls it first, before the things that thread uses are gone).
    void Close() { _Link.stop(); }
    QString destinationText() const { return _Link.destinationText(); }
    // The sender of the datagram handed on last (this object's thread).
    QString lastSenderIp() const;

    // Sets the destination to ip:port and sends data there as one step, so
    // that no other thread's setIpPort can send it elsewhere.
    bool kovSendDataTo(const QByteArray& data, const QString& ip, unsigned short port);

    // Runs on the receive thread for every datagram as it arrives (the hub
    // matches acknowledgements there). Set it before the first bind.
    void setArrivalHook(UdpLink::Receiver hook) { _Link.setArrivalHook(std::move(hook)); }

    int pendingDatagrams() const { return _Link.pendingDatagrams(); }
    long long droppedDatagrams() const { return _Link.droppedDatagrams(); }

signals:
    void sigReadData(QByteArray data, QString ip);

public slots:
    // False when nothing was sent (no socket yet, a full send buffer, or the send failed).
    virtual bool kovSendData(QByteArray data);
    virtual bool setIP(QString ip);
    virtual QString getIP();
    virtual bool setPort(unsigned short port);
    virtual unsigned short getPort();
    virtual bool setIpPort(QString ip, unsigned short port);

private:
    // Queued by the receive thread: hands the waiting datagrams on (UdpLink).
    Q_INVOKABLE void deliverPendingDatagrams() { _Link.deliverPending(); }

    QString _LastSenderIp; // this object's thread only
    UdpLink _Link;
};
