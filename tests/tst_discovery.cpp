// KOV_TEST_LINK: kov_core Qt5::Network
// Discovery and address repair on loopback: replies are forged into the
// hub's dispatcher; what the hub broadcasts goes, instead of to
// 255.255.255.255, to a simulated processor standing in for the network, which
// records it. The PC is 127.0.4.5 unless a case says otherwise.

#include "HubSignalLog.h"
#include "MiddleHandler.h"
#include "SimProcessor.h"
#include "TestSupport.h"

#include <QSet>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

const QString kPcIp = QStringLiteral("127.0.4.5");
const QString kCollectorIp = QStringLiteral("127.0.4.250");
const uint16_t kMarker = 0x7E7E; // a frame sent last, to know all earlier ones arrived

// A processor at `ip` that records what reaches it and answers no discovery;
// null (with a warning) when it cannot start.
std::unique_ptr<sim::SimProcessor> deviceAt(const char* ip)
{
    sim::PeerOptions o;
    o.bindIp = ip;
    o.answerDiscovery = false;
    auto device = std::make_unique<sim::SimProcessor>(o);
    if (!device->start()) {
        qWarning("device %s: %s", ip, device->lastError().c_str());
        return nullptr;
    }
    return device;
}

std::array<uint8_t, 6> macOf(int id)
{
    return {{0x02, 0x4B, 0x4F, 0x56, 0x00, uint8_t(id)}};
}

void putIp(sim::Payload& p, size_t at, const QString& ip)
{
    const QStringList parts = ip.split('.');
    for (int k = 0; k < 4; ++k)
        p[at + size_t(k)] = uint8_t(parts.value(k).toInt());
}

QString ipAt(const sim::ReceivedFrame& f, size_t at)
{
    return QStringLiteral("%1.%2.%3.%4").arg(f.p(at)).arg(f.p(at + 1)).arg(f.p(at + 2)).arg(f.p(at + 3));
}

int macIdAt(const sim::ReceivedFrame& f, size_t at)
{
    for (int k = 0; k < 5; ++k)
        if (f.p(at + size_t(k)) != macOf(0)[size_t(k)])
            return -1;
    return f.p(at + 5);
}

// A hub whose broadcast link is bound to the PC address and aimed at the
// collecting processor.
struct Rig {
    std::unique_ptr<sim::SimProcessor> collector;
    MiddleHandler hub{nullptr, nullptr, false};
    HubSignalLog log{&hub};

    explicit Rig(const QString& pc = kPcIp)
    {
        sim::PeerOptions o;
        o.bindIp = kCollectorIp.toStdString();
        o.answerDiscovery = false;
        o.answerInquiry = false;
        collector = std::make_unique<sim::SimProcessor>(o);
        if (!collector->start())
            qFatal("collector: %s", collector->lastError().c_str());
        if (!hub.SetBroadcastLocalIpPort(pc, MiddleHandler::kLocalBroadcastPort))
            qFatal("cannot bind %s", qPrintable(pc));
        // A freshly bound broadcast link sends to 255.255.255.255: aim it at
        // the collector before anything can go out.
        hub.SetBroadcastServerIpPort(kCollectorIp, MiddleHandler::kDevicePort);
    }

    // A discovery or set-address reply of processor `macId`.
    void reply(uint16_t cmd, const QString& ip, int macId, int model = 1,
               const QString& second = QStringLiteral("255.255.255.255"))
    {
        sim::Payload p = sim::blankPayload();
        p[0] = 3;
        p[1] = 9;
        if (model == 2)
            p[2] = 2;
        const auto mac = macOf(macId);
        std::copy(mac.begin(), mac.end(), p.begin() + 3);
        putIp(p, 9, ip);
        putIp(p, 17, second);
        std::vector<uint8_t> frame = sim::makeShortFrame(cmd, p);
        QVERIFY(hub.HandlerRecvData(frame.data(), int(frame.size()), QStringLiteral("127.0.4.77")));
    }

    // Every frame the hub has broadcast so far, once they all arrived.
    std::vector<sim::ReceivedFrame> broadcasts(uint16_t cmd)
    {
        const size_t markers = collector->framesWithCmd(kMarker).size();
        hub.SendBroadcastCmd(kMarker, nullptr, 0x28, 0x38);
        if (!collector->waitForFrames(kMarker, markers + 1, kDeadlineMs))
            qWarning("the marker frame did not arrive");
        return collector->framesWithCmd(cmd);
    }

    // "address m<mac>[ new][ second]" per entry, in list order.
    QStringList list() const
    {
        QStringList out;
        for (const MACHINEMACIP& m : const_cast<MiddleHandler&>(hub).MachineList())
            out << QStringLiteral("%1 m%2%3%4")
                       .arg(m.IpAddr)
                       .arg(m.MacAddr[5])
                       .arg(m.bNewIp ? " new" : "")
                       .arg(m.bSecondIp ? " second" : "");
        return out;
    }

    // "address m<mac>" per announcement; "(none)" for the found-nothing signal.
    QStringList announced() const
    {
        QStringList out;
        for (const auto& a : log.announcements)
            out << (a.nullMac && a.ip.isNull() ? QStringLiteral("(none)")
                                               : QStringLiteral("%1 m%2").arg(a.ip).arg(a.mac[5]));
        return out;
    }
};

// "address m<mac>" of each set-address frame, checking the parts that are
// the same in every frame of one unit.
QStringList setAddressFrames(const std::vector<sim::ReceivedFrame>& frames)
{
    QStringList out;
    for (const sim::ReceivedFrame& f : frames) {
        const QString ip = ipAt(f, 6);
        QString text = QStringLiteral("%1 m%2").arg(ip).arg(macIdAt(f, 0));
        if (ipAt(f, 10) != QLatin1String("255.255.255.0"))
            text += " netmask " + ipAt(f, 10);
        if (ipAt(f, 27) != ip.left(ip.lastIndexOf('.') + 1) + "1")
            text += " gateway " + ipAt(f, 27);
        if (f.p(14) == 0xFF)
            text += " with " + ipAt(f, 15);
        out << text;
    }
    return out;
}

} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT
private slots:
    // The inquiry goes out at once; the window stays open 3 seconds; a window
    // without replies ends with the found-nothing signal.
    void inquiryAndEmptyWindow()
    {
        Rig rig;
        // A frame waiting for its acknowledgement stops the send path; a new
        // search starts it again.
        unsigned char cmd[32];
        std::memset(cmd, 0x55, sizeof cmd);
        rig.hub.SendUdpCmd(0x0810, cmd, QStringLiteral("127.0.4.251"), 0x28, 0x38);
        rig.hub.HandlerSendCmdBuff();
        QVERIFY(!rig.hub.sendState().sendEnable);

        unsigned char inquiry[32];
        std::memset(inquiry, 0x55, sizeof inquiry);
        inquiry[0] = 0xFF;
        inquiry[1] = 127, inquiry[2] = 0, inquiry[3] = 4, inquiry[4] = 5;
        rig.hub.M_SendCommand(0x8080, inquiry, QString());
        QVERIFY(rig.hub.sendState().sendEnable);
        QCOMPARE(rig.hub.sendState().resendCount, 0);

        const auto sent = rig.broadcasts(0x8080);
        QCOMPARE(sent.size(), size_t(1));
        const std::vector<uint8_t> expected = sim::makeShortFrame(0x8080, [&] {
            sim::Payload p;
            std::copy(inquiry, inquiry + 32, p.begin());
            return p;
        }());
        QCOMPARE(sent[0].bytes, expected);
        QCOMPARE(sent[0].fromPort, uint16_t(61215));

        QCOMPARE(rig.hub.PendingInquiryWindows(), 1);
        int windows = 0; // the hub may own other timers
        for (const QTimer* t : rig.hub.findChildren<QTimer*>())
            windows += t->isActive() && t->isSingleShot() && t->interval() == 3000;
        QCOMPARE(windows, 1);

        QVERIFY(rig.announced().isEmpty());
        QVERIFY(rig.hub.FinishInquiryWindow());
        QCOMPARE(rig.announced(), QStringList({"(none)"}));
        QCOMPARE(rig.hub.PendingInquiryWindows(), 0);
        QVERIFY(!rig.hub.FinishInquiryWindow());

        // Other commands are not sent by this path.
        rig.hub.M_SendCommand(0x8100, inquiry, QString());
        QCOMPARE(rig.hub.PendingInquiryWindows(), 0);
        QCOMPARE(rig.broadcasts(0x8100).size(), size_t(0));
    }

    void repair_data()
    {
        QTest::addColumn<QString>("pc");
        QTest::addColumn<QStringList>("replies"); // "address m<mac>", in arrival order
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QStringList>("setAddress");

        QTest::newRow("sorted by address text")
            << kPcIp << QStringList({"127.0.4.20 m1", "127.0.4.100 m2"})
            << QStringList({"127.0.4.100 m2", "127.0.4.20 m1"})
            << QStringList({"127.0.4.100 m2", "127.0.4.20 m1"}) << QStringList();
        QTest::newRow("on the PC's address: after the last entry")
            << kPcIp << QStringList({"127.0.4.5 m1", "127.0.4.70 m2"})
            << QStringList({"127.0.4.70 m2", "127.0.4.71 m1 new"}) << QStringList({"127.0.4.70 m2"})
            << QStringList({"127.0.4.71 m1"});
        QTest::newRow("old octet replaced whole")
            << QStringLiteral("127.0.4.100") << QStringList({"127.0.4.100 m1", "127.0.4.254 m2"})
            << QStringList({"127.0.4.20 m1 new", "127.0.4.254 m2"}) << QStringList({"127.0.4.254 m2"})
            << QStringList({"127.0.4.20 m1"});
        QTest::newRow("two on one address: the first moves")
            << kPcIp << QStringList({"127.0.4.40 m1", "127.0.4.40 m2"})
            << QStringList({"127.0.4.40 m2", "127.0.4.41 m1 new"}) << QStringList({"127.0.4.40 m2"})
            << QStringList({"127.0.4.41 m1"});
        QTest::newRow("outside the subnet")
            << kPcIp << QStringList({"10.0.0.7 m1"}) << QStringList({"127.0.4.6 m1 new"}) << QStringList()
            << QStringList({"127.0.4.6 m1"});
        QTest::newRow("subnet compared with its dot")
            << kPcIp << QStringList({"127.0.40.7 m1"}) << QStringList({"127.0.4.6 m1 new"}) << QStringList()
            << QStringList({"127.0.4.6 m1"});
        QTest::newRow("never onto the PC's address")
            << kPcIp << QStringList({"127.0.4.4 m1", "127.0.4.4 m2"})
            << QStringList({"127.0.4.4 m2", "127.0.4.6 m1 new"}) << QStringList({"127.0.4.4 m2"})
            << QStringList({"127.0.4.6 m1"});
        QTest::newRow("never onto a listed address")
            << kPcIp << QStringList({"127.0.4.40 m1", "127.0.4.40 m2", "127.0.4.41 m3"})
            << QStringList({"127.0.4.40 m2", "127.0.4.41 m3", "127.0.4.42 m1 new"})
            << QStringList({"127.0.4.40 m2", "127.0.4.41 m3"}) << QStringList({"127.0.4.42 m1"});
        QTest::newRow("PC clash, next of the last entry taken")
            << QStringLiteral("127.0.4.25") << QStringList({"127.0.4.25 m1", "127.0.4.9 m2", "127.0.4.10 m3"})
            << QStringList({"127.0.4.10 m3", "127.0.4.11 m1 new", "127.0.4.9 m2"})
            << QStringList({"127.0.4.10 m3", "127.0.4.9 m2"}) << QStringList({"127.0.4.11 m1"});
        QTest::newRow("after 255 comes 20")
            << QStringLiteral("127.0.4.25") << QStringList({"127.0.4.25 m1", "127.0.4.255 m2"})
            << QStringList({"127.0.4.20 m1 new", "127.0.4.255 m2"}) << QStringList({"127.0.4.255 m2"})
            << QStringList({"127.0.4.20 m1"});
        QTest::newRow("one device answering twice")
            << kPcIp << QStringList({"127.0.4.30 m1", "127.0.4.30 m1"}) << QStringList({"127.0.4.30 m1"})
            << QStringList({"127.0.4.30 m1"}) << QStringList();
        QTest::newRow("a device's new address replaces its old one")
            << kPcIp << QStringList({"127.0.4.30 m1", "127.0.4.31 m1"}) << QStringList({"127.0.4.31 m1"})
            << QStringList({"127.0.4.31 m1"}) << QStringList();
        QTest::newRow("broadcast address not listed")
            << kPcIp << QStringList({"255.255.255.255 m1"}) << QStringList() << QStringList({"(none)"})
            << QStringList();
    }

    void repair()
    {
        QFETCH(QString, pc);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, list);
        QFETCH(QStringList, announced);
        QFETCH(QStringList, setAddress);
        Rig rig(pc);
        rig.hub.M_SendCommand(0x8080, nullptr, QString());
        for (const QString& r : replies)
            rig.reply(0x8080, r.section(' ', 0, 0), r.section(" m", 1).toInt());
        QVERIFY(rig.announced().isEmpty()); // nothing before the window ends
        QVERIFY(rig.hub.FinishInquiryWindow());
        QCOMPARE(rig.list(), list);
        QCOMPARE(rig.announced(), announced);
        QCOMPARE(setAddressFrames(rig.broadcasts(0x8100)), setAddress);
    }

    // A moved device is shown once it confirms its new address; until then
    // every announce run repeats its set-address frame.
    void setAddressReply()
    {
        Rig rig;
        rig.reply(0x8080, "127.0.4.5", 1);
        rig.reply(0x8080, "127.0.4.70", 2);
        rig.hub.M_SendCommand(0x8080, nullptr, QString());
        rig.hub.M_SendCommand(0x8080, nullptr, QString()); // a second search within the window
        QCOMPARE(rig.hub.PendingInquiryWindows(), 2);
        QVERIFY(rig.hub.FinishInquiryWindow());
        QCOMPARE(rig.announced(), QStringList({"127.0.4.70 m2"}));

        rig.reply(0x8100, "127.0.4.5", 1);  // not (yet) the address it was given
        rig.reply(0x8100, "127.0.4.71", 3); // another device
        sim::Payload notProcessor = sim::blankPayload();
        notProcessor[0] = 4;
        const auto mac = macOf(1);
        std::copy(mac.begin(), mac.end(), notProcessor.begin() + 3);
        putIp(notProcessor, 9, "127.0.4.71");
        std::vector<uint8_t> frame = sim::makeShortFrame(0x8100, notProcessor);
        rig.hub.HandlerRecvData(frame.data(), int(frame.size()), "127.0.4.71");
        QCOMPARE(rig.list(), QStringList({"127.0.4.70 m2", "127.0.4.71 m1 new"}));

        QVERIFY(rig.hub.FinishInquiryWindow()); // the second window repeats the frame
        QCOMPARE(setAddressFrames(rig.broadcasts(0x8100)), QStringList({"127.0.4.71 m1", "127.0.4.71 m1"}));

        rig.reply(0x8100, "127.0.4.71", 1);
        QCOMPARE(rig.announced(), QStringList({"127.0.4.70 m2", "127.0.4.71 m1"}));
        QCOMPARE(rig.list(), QStringList({"127.0.4.70 m2", "127.0.4.71 m1"}));

        // Once confirmed: no further frame, no second announcement.
        rig.hub.M_SendCommand(0x8080, nullptr, QString());
        QVERIFY(rig.hub.FinishInquiryWindow());
        rig.reply(0x8100, "127.0.4.71", 1);
        QCOMPARE(rig.announced().size(), 2);
        QCOMPARE(rig.broadcasts(0x8100).size(), size_t(2));
    }

    // A device that announces itself is asked directly and shown at once; it
    // is shown again each time it announces itself.
    void selfAnnouncement()
    {
        const std::unique_ptr<sim::SimProcessor> peer = deviceAt("127.0.4.60");
        QVERIFY(peer);
        sim::SimProcessor& device = *peer;
        Rig rig;

        rig.reply(0x8081, "127.0.4.60", 1);
        QCOMPARE(rig.announced(), QStringList({"127.0.4.60 m1"}));
        QCOMPARE(rig.hub.BroadcastLink().destinationText(), QStringLiteral("127.0.4.60:61215"));
        QVERIFY(device.waitForFrames(0x8080, 1, kDeadlineMs));
        const sim::ReceivedFrame inquiry = device.framesWithCmd(0x8080)[0];
        QCOMPARE(int(inquiry.p(0)), 0xFF);
        QCOMPARE(ipAt(inquiry, 1), kPcIp);
        QCOMPARE(int(inquiry.p(5)), 0x55);

        rig.reply(0x8080, "127.0.4.60", 1); // an ordinary reply does not show it again
        rig.hub.HandlerMachineMacIp();
        QCOMPARE(rig.announced().size(), 1);
        // Announcing itself again shows it again, within the second that
        // self-announcements share one repair pass.
        rig.reply(0x8081, "127.0.4.60", 1);
        QVERIFY(waitUntil([&] { return rig.announced().size() == 2; }, kDeadlineMs));
        QCOMPARE(rig.announced(), QStringList({"127.0.4.60 m1", "127.0.4.60 m1"}));
        QCOMPARE(rig.list(), QStringList({"127.0.4.60 m1"}));
        // A device is asked directly at most once a second, however often it
        // (or someone using its MAC) announces itself.
        QCOMPARE(device.framesWithCmd(0x8080).size(), size_t(1));
        waitUntil([] { return false; }, MiddleHandler::kAnnouncePassMs);
        rig.reply(0x8081, "127.0.4.60", 1);
        QVERIFY(device.waitForFrames(0x8080, 2, kDeadlineMs));
        QVERIFY(waitUntil([&] { return rig.announced().size() == 3; }, kDeadlineMs));
    }

    // Hundreds of forged replies, every one with its own MAC and all of them
    // on a few clashing addresses: the list stops at 254 devices, the repair
    // sends each device at most one set-address frame per pass, and no device
    // is ever shown at the PC's address or at an address another device holds.
    void discoveryFlood_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::newRow("replies to the inquiry") << 0x8080;
        QTest::newRow("self-announcements") << 0x8081;
    }

    void discoveryFlood()
    {
        QFETCH(int, cmd);
        Rig rig;
        LogCapture log;
        rig.hub.M_SendCommand(0x8080, nullptr, QString());
        const int replies = 300;
        for (int i = 0; i < replies; ++i) {
            sim::Payload p = sim::blankPayload();
            p[0] = 3, p[1] = 9;
            const uint8_t mac[6] = {0x02, 0x66, 0x00, 0x00, uint8_t(i >> 8), uint8_t(i)};
            std::copy(mac, mac + 6, p.begin() + 3);
            putIp(p, 9, i % 3 == 0 ? kPcIp : QStringLiteral("127.0.4.%1").arg(30 + i % 5));
            std::vector<uint8_t> frame = sim::makeShortFrame(uint16_t(cmd), p);
            rig.hub.HandlerRecvData(frame.data(), int(frame.size()), QStringLiteral("127.0.4.77"));
        }
        QCOMPARE(rig.hub.MachineList().size(), MiddleHandler::kMaxListedDevices);
        QVERIFY(log.countContaining("ignored") >= 1);
        // (Self-announcements aim the broadcast link at the announcer.)
        rig.hub.SetBroadcastServerIpPort(kCollectorIp, MiddleHandler::kDevicePort);
        rig.collector->clear();
        QVERIFY(rig.hub.FinishInquiryWindow());

        // The window's pass: one set-address frame for each device that moves.
        const QStringList frames = setAddressFrames(rig.broadcasts(0x8100));
        QSet<QString> moving;
        QSet<QString> stranded;
        for (const MACHINEMACIP& m : rig.hub.MachineList()) {
            if (m.bNewIp)
                moving << m.IpAddr;
            if (m.bNoFreeIp)
                stranded << m.IpAddr;
        }
        QVERIFY(!moving.isEmpty());
        QCOMPARE(frames.size(), moving.size());
        QCOMPARE(QSet<QString>(frames.begin(), frames.end()).size(), moving.size());
        // 254 devices cannot all have an address of their own on 20..254
        // beside the PC: those left over are neither moved nor shown.
        QVERIFY(!stranded.isEmpty());
        QVERIFY(log.countContaining("No free address") >= 1);

        QSet<QString> shown;
        for (const QString& a : rig.announced()) {
            const QString ip = a.section(' ', 0, 0);
            QVERIFY2(ip != kPcIp, qPrintable(a));
            QVERIFY2(!moving.contains(ip), qPrintable(a));
            QVERIFY2(!shown.contains(ip), qPrintable(a));
            shown << ip;
        }
        QVERIFY(!shown.isEmpty());
    }

    // Self-announcements arriving in a burst are repaired in one pass, not
    // one pass each.
    void selfAnnouncementBurstRunsOnePass()
    {
        Rig rig;
        for (int i = 0; i < 50; ++i) {
            sim::Payload p = sim::blankPayload();
            p[0] = 3, p[1] = 9;
            const auto mac = macOf(i);
            std::copy(mac.begin(), mac.end(), p.begin() + 3);
            putIp(p, 9, kCollectorIp); // all on one address: all but one must move
            std::vector<uint8_t> frame = sim::makeShortFrame(0x8081, p);
            rig.hub.HandlerRecvData(frame.data(), int(frame.size()), kCollectorIp);
        }
        // The first is shown at once; the others are repaired together a little later.
        QCOMPARE(rig.announced(), QStringList({kCollectorIp + " m0"}));
        QVERIFY(waitUntil([&] { return rig.collector->framesWithCmd(0x8100).size() >= 49; }, kDeadlineMs));
        waitUntil([] { return false; }, 1500);
        const QStringList frames = setAddressFrames(rig.broadcasts(0x8100));
        QCOMPARE(frames.size(), 49);
        QCOMPARE(QSet<QString>(frames.begin(), frames.end()).size(), 49);
    }

    // Two-unit processors: the second unit's address is listed as an entry
    // of its own; a main unit waits for its second unit's repair.
    void twoUnitProcessor()
    {
        {
            Rig rig;
            rig.reply(0x8080, "127.0.4.60", 1, 2); // second unit without address
            rig.hub.M_SendCommand(0x8080, nullptr, QString());
            QVERIFY(rig.hub.FinishInquiryWindow());
            QCOMPARE(rig.list(), QStringList({"127.0.4.60 m1"}));
            QCOMPARE(rig.announced(), QStringList({"127.0.4.60 m1"}));
        }
        {
            Rig rig;
            rig.reply(0x8080, "127.0.4.60", 1, 2, "127.0.4.5"); // second unit on the PC's address
            rig.hub.M_SendCommand(0x8080, nullptr, QString());
            QVERIFY(rig.hub.FinishInquiryWindow());
            QCOMPARE(rig.list(), QStringList({"127.0.4.60 m1", "127.0.4.61 m1 new second"}));
            QVERIFY(rig.announced().isEmpty());
            const auto frames = rig.broadcasts(0x8100);
            QCOMPARE(setAddressFrames(frames), QStringList({"127.0.4.61 m1 with 127.0.4.60"}));
            QCOMPARE(ipAt(frames[0], 21).left(8), QStringLiteral("255.255."));
            QCOMPARE(ipAt(frames[0], 23), QStringLiteral("127.0.4.1"));
            QCOMPARE(int(frames[0].p(19)), 0x55);
            QCOMPARE(int(frames[0].p(20)), 0x55);

            rig.reply(0x8100, "127.0.4.60", 1, 2, "127.0.4.61");
            QCOMPARE(rig.list(), QStringList({"127.0.4.60 m1", "127.0.4.61 m1 second"}));
            QCOMPARE(rig.announced(), QStringList({"127.0.4.60 m1"}));
        }
        {
            Rig rig;
            rig.reply(0x8080, "127.0.4.5", 1, 2, "127.0.4.5"); // both units on the PC's address
            rig.hub.M_SendCommand(0x8080, nullptr, QString());
            QVERIFY(rig.hub.FinishInquiryWindow());
            QCOMPARE(rig.list(), QStringList({"127.0.4.6 m1 new second", "127.0.4.7 m1 new"}));
            // One frame carries both units.
            QCOMPARE(setAddressFrames(rig.broadcasts(0x8100)), QStringList({"127.0.4.7 m1 with 127.0.4.6"}));
        }
    }

    void ignoredReplies_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("p0");
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<int>("p9");
        QTest::newRow("own inquiry heard back") << 0x8080 << 0xFF << 9 << 0 << 127;
        QTest::newRow("not a processor of this kind") << 0x8080 << 4 << 9 << 0 << 127;
        QTest::newRow("unknown model") << 0x8081 << 3 << 8 << 0 << 127;
        QTest::newRow("no address") << 0x8080 << 3 << 9 << 0 << 0;
    }

    void ignoredReplies()
    {
        QFETCH(int, cmd);
        QFETCH(int, p0);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(int, p9);
        Rig rig;
        sim::Payload p = sim::blankPayload();
        p[0] = uint8_t(p0), p[1] = uint8_t(p1), p[2] = uint8_t(p2);
        putIp(p, 9, "127.0.4.30");
        p[9] = uint8_t(p9);
        std::vector<uint8_t> frame = sim::makeShortFrame(uint16_t(cmd), p);
        rig.hub.HandlerRecvData(frame.data(), int(frame.size()), "127.0.4.30");
        QVERIFY(rig.hub.MachineList().isEmpty());
        QVERIFY(rig.log.lines.isEmpty());
    }

    // Without a PC address nothing can be listed; nothing is sent either.
    void unboundBroadcastLink()
    {
        MiddleHandler hub(nullptr, nullptr, false);
        HubSignalLog log(&hub);
        LogCapture capture;
        hub.M_SendCommand(0x8080, nullptr, QString());
        QCOMPARE(capture.countContaining(QStringLiteral("Broadcast frame 0x8080 not sent")), 1);
        sim::Payload p = sim::blankPayload();
        p[0] = 3, p[1] = 9;
        putIp(p, 9, "127.0.4.30");
        std::vector<uint8_t> frame = sim::makeShortFrame(0x8080, p);
        hub.HandlerRecvData(frame.data(), int(frame.size()), "127.0.4.30");
        QVERIFY(hub.MachineList().isEmpty());
        QVERIFY(hub.FinishInquiryWindow());
        QCOMPARE(log.lines, QStringList({"SigMachineIPEvent()"}));
        QVERIFY(log.announcements[0].nullMac && log.announcements[0].ip.isNull());
    }

    // A reset hub (tests and the fuzz targets use one for many runs) is one
    // as made: no device, no open window, and a device that announces itself
    // is asked directly and shown at once again, within the second in which
    // it would otherwise wait for the shared pass.
    void resetStateIsAHubAsMade()
    {
        const std::unique_ptr<sim::SimProcessor> peer = deviceAt("127.0.4.61");
        QVERIFY(peer);
        sim::SimProcessor& device = *peer;
        Rig rig;
        rig.hub.M_SendCommand(0x8080, nullptr, QString());
        rig.reply(0x8081, "127.0.4.61", 1);
        QVERIFY(device.waitForFrames(0x8080, 1, kDeadlineMs));
        QCOMPARE(rig.announced().size(), 1);
        QCOMPARE(rig.hub.PendingInquiryWindows(), 1);

        rig.hub.ResetState();
        QCOMPARE(rig.hub.BroadcastLink().destinationText(), QStringLiteral("255.255.255.255:61215"));
        rig.hub.SetBroadcastServerIpPort(kCollectorIp, MiddleHandler::kDevicePort); // before anything goes out
        QVERIFY(rig.hub.BroadcastLink().isBound());
        QVERIFY(rig.hub.MachineList().isEmpty());
        QCOMPARE(rig.hub.PendingInquiryWindows(), 0);
        QVERIFY(!rig.hub.FinishInquiryWindow());

        rig.reply(0x8081, "127.0.4.61", 1);
        QCOMPARE(rig.announced().size(), 2);
        QVERIFY(device.waitForFrames(0x8080, 2, kDeadlineMs));
        QCOMPARE(rig.list(), QStringList({"127.0.4.61 m1"}));
    }

    // A new search empties the list.
    void rebindEmptiesTheList()
    {
        Rig rig;
        rig.reply(0x8080, "127.0.4.30", 1);
        QCOMPARE(rig.hub.MachineList().size(), 1);
        QVERIFY(rig.hub.SetBroadcastLocalIpPort(kPcIp, MiddleHandler::kLocalBroadcastPort));
        rig.hub.SetBroadcastServerIpPort(kCollectorIp, MiddleHandler::kDevicePort);
        QVERIFY(rig.hub.MachineList().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
