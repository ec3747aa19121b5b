#pragma once

// Unicast link to the selected processor: commands out, replies and
// acknowledgements in. The receive thread emits sigReadData for every datagram.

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
    QString destinationText() const { return _Link.destinationText(); }
    QString lastSenderIp() const;

signals:
    void sigReadData(QByteArray data, QString ip);

public slots:
    // False when nothing was sent (no socket yet, or the send failed).
    virtual bool kovSendData(QByteArray data);
    virtual bool setIP(QString ip);
    virtual QString getIP();
    virtual bool setPort(unsigned short port);
    virtual unsigned short getPort();
    virtual bool setIpPort(QString ip, unsigned short port);

private:
    UdpLink _Link;
    mutable std::mutex _SenderMutex;
    QString _LastSenderIp;
};
