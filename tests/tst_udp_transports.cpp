// KOV_TEST_LINK: kov_core Qt5::Network
// The two UDP transports on loopback addresses only.

#include "CoreBroadcastUdp.h"
#include "CoreNetWorkUDP.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>

namespace {
// Addresses of this test program; other test programs use other 127.x ranges.
const QString kPc = QStringLiteral("127.0.1.1");
const QString kDevice = QStringLiteral("127.0.1.2");

struct Received {
    QList<QByteArray> data;
    QStringList from;
};

template <typename Link, typename Signal>
void collect(Link* link, Signal sig, Received* into, QObject* context)
{
    QObject::connect(link, sig, context, [into](QByteArray d, QString ip) {
        into->data << d;
        into->from << ip;
    }, Qt::QueuedConnection);
}

QByteArray readOne(QUdpSocket& s, QHostAddress* from = nullptr)
{
    if (!s.hasPendingDatagrams() && !s.waitForReadyRead(2000))
        return {};
    QByteArray d(int(s.pendingDatagramSize()), 0);
    s.readDatagram(d.data(), d.size(), from);
    return d;
}
} // namespace

class TestUdpTransports : public QObject
{
    Q_OBJECT
private slots:
    void unboundTransportSendsNothing()
    {
        CoreNetWorkUDP link;
        QVERIFY(link.setIpPort(kDevice, 61215));
        QVERIFY(!link.kovSendData(QByteArray(39, 0x55))); // nothing sent is reported
        CoreBroadcastUdp bc;
        QVERIFY(!bc.kovSendData(QByteArray(39, 0x55)));
    }

    void unicastSendAndReceive()
    {
        QUdpSocket device;
        QVERIFY(device.bind(QHostAddress(kDevice), 61215));
        CoreNetWorkUDP link;
        Received got;
        collect(&link, &CoreNetWorkUDP::sigReadData, &got, this);
        QVERIFY(link.setIpPort(kDevice, 61215));
        QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        QVERIFY(link.kovSendData("hello"));
        QHostAddress from;
        QCOMPARE(readOne(device, &from), QByteArray("hello"));
        QCOMPARE(from.toString(), kPc);

        // 3000 bytes arrive whole on the unicast link.
        const QByteArray big(3000, 'x');
        device.writeDatagram(big, QHostAddress(kPc), 61214);
        QVERIFY(waitUntil([&] { return got.data.size() == 1; }, kDeadlineMs));
        QCOMPARE(got.data[0], big);
        QCOMPARE(got.from[0], kDevice);
        QCOMPARE(link.lastSenderIp(), kDevice);
    }

    void burstOfDatagramsArrivesWhole()
    {
        // A whole-state answer: many small datagrams back to back.
        QUdpSocket device;
        QVERIFY(device.bind(QHostAddress(kDevice), 0));
        CoreNetWorkUDP link;
        Received got;
        collect(&link, &CoreNetWorkUDP::sigReadData, &got, this);
        QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        const int n = 150; // about three whole-state answers
        for (int i = 0; i < n; ++i)
            device.writeDatagram(QByteArray(39, char(i)), QHostAddress(kPc), 61214);
        QVERIFY(waitUntil([&] { return got.data.size() == n; }, kDeadlineMs));
        QCOMPARE(got.data[n - 1], QByteArray(39, char(n - 1)));
    }

    // A flood that the receiving thread does not take in time: what waits for
    // it is bounded, the rest is dropped, counted and logged (not a line per
    // datagram), and the link goes on as before once the thread runs again.
    void floodWaitsInABoundedInbox()
    {
        CoreNetWorkUDP link;
        Received got;
        collect(&link, &CoreNetWorkUDP::sigReadData, &got, this);
        QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        QUdpSocket device;
        QVERIFY(device.bind(QHostAddress(kDevice), 0));
        LogCapture log;
        QElapsedTimer flood;
        flood.start();
        const int n = 20000;
        for (int i = 0; i < n; ++i)
            device.writeDatagram(QByteArray(39, char(i)), QHostAddress(kPc), 61214);
        // The receive thread keeps reading while this thread handles no event.
        long long seen = -1;
        for (int quiet = 0; quiet < 20;) {
            QThread::msleep(10);
            const long long now = link.pendingDatagrams() + link.droppedDatagrams();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
        }
        const int waiting = link.pendingDatagrams();
        QVERIFY2(waiting <= DatagramInbox::kMaxDatagrams, qPrintable(QString::number(waiting)));
        QVERIFY(link.droppedDatagrams() > 0);
        const int lines = log.countContaining("dropped");
        QVERIFY(lines >= 1);
        QVERIFY2(lines <= 1 + int(flood.elapsed() / 1000), qPrintable(QString::number(lines)));

        QVERIFY(waitUntil([&] { return got.data.size() == waiting; }, kDeadlineMs));
        QCOMPARE(link.pendingDatagrams(), 0);
        device.writeDatagram("after", QHostAddress(kPc), 61214);
        QVERIFY(waitUntil([&] { return got.data.size() == waiting + 1; }, kDeadlineMs));
        QCOMPARE(got.data.last(), QByteArray("after"));
    }

    void broadcastLinkCutsAt2048AndResetsDestination()
    {
        QUdpSocket device;
        QVERIFY(device.bind(QHostAddress(kDevice), 0));
        CoreBroadcastUdp bc;
        Received got;
        collect(&bc, &CoreBroadcastUdp::sigBroadcastReadData, &got, this);
        QVERIFY(bc.setIpPort("255.255.255.255", 61215));
        QVERIFY(bc.SetlocalIpAddr(kPc, 61215));
        QCOMPARE(bc.getlocalIp(), kPc);
        QCOMPARE(bc.destinationText(), QString("255.255.255.255:61215"));

        device.writeDatagram(QByteArray(3000, 'y'), QHostAddress(kPc), 61215);
        QVERIFY(waitUntil([&] { return got.data.size() == 1; }, kDeadlineMs));
        QCOMPARE(got.data[0].size(), 2048);

        // Aimed at one device (as a discovery reply does), it sends there...
        QVERIFY(bc.setIpPort(kDevice, device.localPort()));
        QVERIFY(bc.kovSendData("direct"));
        QCOMPARE(readOne(device), QByteArray("direct"));
        // ...until the next bind sends to the broadcast address again.
        QVERIFY(bc.SetlocalIpAddr(kPc, 61215));
        QCOMPARE(bc.destinationText(), QString("255.255.255.255:%1").arg(device.localPort()));
    }

    void emptyLocalAddressKeepsRunningSocket()
    {
        QUdpSocket device;
        QVERIFY(device.bind(QHostAddress(kDevice), 61215));
        CoreNetWorkUDP link;
        link.setIpPort(kDevice, 61215);
        QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        QVERIFY(!link.SetlocalIpAddr(QString(), 61214));
        QVERIFY(link.isBound());
        QVERIFY(link.kovSendData("still"));
        QCOMPARE(readOne(device), QByteArray("still"));
    }

    void bindFailuresAreLoggedAndRecoverable_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("not this machine") << "192.0.2.1";
        QTest::newRow("malformed") << "10.0.0.300";
        QTest::newRow("not an address") << "device";
    }

    void bindFailuresAreLoggedAndRecoverable()
    {
        QFETCH(QString, address);
        LogCapture log;
        CoreNetWorkUDP link;
        QVERIFY(!link.SetlocalIpAddr(address, 61214));
        QVERIFY(!link.isBound());
        QCOMPARE(log.countContaining("Exception:"), 1);
        QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        QVERIFY(link.isBound());
    }

    void portInUseFails()
    {
        QUdpSocket other;
        QVERIFY(other.bind(QHostAddress(kPc), 61230));
        CoreBroadcastUdp bc;
        LogCapture log;
        QVERIFY(!bc.SetlocalIpAddr(kPc, 61230));
        QCOMPARE(log.countContaining("Exception:"), 1);
    }

    void rebindingStopsTheReceiveThread()
    {
        // A receive blocked in the old socket's thread must end, or rebinding hangs.
        CoreNetWorkUDP link;
        Received got;
        collect(&link, &CoreNetWorkUDP::sigReadData, &got, this);
        QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        LogCapture log;
        for (int i = 0; i < 20; ++i)
            QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        QCOMPARE(log.countContaining("Exception:"), 20); // one line per ended thread
        QUdpSocket device;
        QVERIFY(device.bind(QHostAddress(kDevice), 0));
        device.writeDatagram("after", QHostAddress(kPc), 61214);
        QVERIFY(waitUntil([&] { return got.data.size() == 1; }, kDeadlineMs));
        QCOMPARE(got.data[0], QByteArray("after"));
    }

    // The receive thread sends too (the hub answers an acknowledgement with
    // the next frame from there). Stopping the link while that thread is
    // about to send must neither wait for the send nor make it wait: the send
    // is refused and the thread ends.
    void stopWhileTheReceiveThreadSends()
    {
        QUdpSocket device;
        QVERIFY(device.bind(QHostAddress(kDevice), 0));
        const quint16 devicePort = device.localPort();
        CoreNetWorkUDP link;
        std::atomic<int> hookCalls{0};
        std::atomic<bool> hookDone{false};
        std::atomic<bool> hookSent{true};
        link.setArrivalHook([&](const QByteArray&, const QString&) {
            if (hookCalls++ > 0)
                return;
            // Send only once the stop has begun and had time to reach the join.
            QElapsedTimer waited;
            waited.start();
            while (link.isBound() && waited.elapsed() < 3000)
                QThread::msleep(1);
            QThread::msleep(50);
            hookSent = link.kovSendDataTo("next", kDevice, devicePort);
            hookDone = true;
        });
        QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        device.writeDatagram("ack", QHostAddress(kPc), 61214);
        QVERIFY(waitUntil([&] { return hookCalls.load() > 0; }, kDeadlineMs));

        // A watchdog turns a hang into a failure.
        std::future<void> stopped = std::async(std::launch::async, [&] { link.Close(); });
        if (stopped.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            qFatal("Stopping the link hangs while its receive thread sends");
        QVERIFY(hookDone);
        QVERIFY(!hookSent); // a stopping link sends nothing
        QVERIFY(!link.isBound());
        QVERIFY(!device.hasPendingDatagrams());

        // The link binds and sends again afterwards.
        QVERIFY(link.SetlocalIpAddr(kPc, 61214));
        QVERIFY(link.kovSendDataTo("again", kDevice, devicePort));
        QCOMPARE(readOne(device), QByteArray("again"));
    }

    void reuseAddressTakesEffect()
    {
        // The unicast socket sets reuse-address before binding, so a second
        // socket of the same kind can bind the same address and port.
        CoreNetWorkUDP a;
        CoreNetWorkUDP b;
        QVERIFY(a.SetlocalIpAddr(kPc, 61240));
        QVERIFY(b.SetlocalIpAddr(kPc, 61240));
    }

    void unresolvableDestinationKeepsThePreviousOne()
    {
        CoreNetWorkUDP link;
        QVERIFY(link.setIpPort(kDevice, 61215));
        QVERIFY(!link.setIpPort("no.such.host.invalid", 61215));
        QCOMPARE(link.destinationText(), QString("%1:61215").arg(kDevice));
        QVERIFY(link.setIpPort(QString(), 61215)); // empty text is loopback
        QCOMPARE(link.destinationText(), QString("127.0.0.1:61215"));
    }
};

QTEST_GUILESS_MAIN(TestUdpTransports)
#include "tst_udp_transports.moc"
