// KOV_TEST_LINK: kov_core Qt5::Network
// The hub's send path against the simulated processor over loopback, with a
// clock the test moves so resends and time-outs take no time.

#include "FakeClock.h"
#include "MiddleHandler.h"
#include "PageHub.h"
#include "SimProcessor.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>
#include <vector>

namespace {
const QString kPc = QStringLiteral("127.0.2.1");
const QString kDevice = QStringLiteral("127.0.2.2");
const QString kStranger = QStringLiteral("127.0.2.3");

// A clock the test moves while the send thread reads it.
class SteppedClock : public HubClock
{
public:
    std::atomic<long long> now{1000000};
    long long nowMs() const override { return now.load(); }
    void advanceMs(long long ms) { now += ms; }
};

unsigned char kPayload[32] = {};

// A hub without its send thread, bound to the PC address, and a processor.
struct Rig {
    FakeClock clock;
    std::unique_ptr<MiddleHandler> hub;
    std::unique_ptr<sim::SimProcessor> peer;

    explicit Rig(sim::PeerOptions options = {})
    {
        options.bindIp = kDevice.toStdString();
        options.answerInquiry = false;
        peer = std::make_unique<sim::SimProcessor>(options);
        if (!peer->start())
            qFatal("peer: %s", peer->lastError().c_str());
        hub = std::make_unique<MiddleHandler>(nullptr, &clock, false);
        if (!hub->SetUdpLocalIpPort(kPc, MiddleHandler::kLocalUnicastPort))
            qFatal("cannot bind %s", qPrintable(kPc));
    }

    void queue(unsigned short cmd, unsigned char first = 0)
    {
        unsigned char p[32];
        std::memset(p, 0x55, sizeof p);
        p[0] = first;
        hub->SendUdpCmd(cmd, p, kDevice, 0x28, 0x38);
    }

    quint64 queueLong()
    {
        std::vector<unsigned char> body(1344, 0x55);
        return hub->SendUdpCmd(CMD_LONG_FRAME, body.data(), 0, kDevice);
    }

    // Runs one send step and waits for the processor to have seen `total` datagrams.
    bool stepAndSee(size_t total)
    {
        hub->HandlerSendCmdBuff();
        return peer->waitForFrames([](const sim::ReceivedFrame& f) { return !f.inner; }, total, 10000);
    }

    // Lets acknowledgements reach the hub (queued into this thread).
    void settle(int ms = 100)
    {
        waitUntil([] { return false; }, ms);
    }

    std::vector<uint16_t> sentCmds() const
    {
        std::vector<uint16_t> out;
        for (const auto& f : peer->frames())
            if (!f.inner)
                out.push_back(f.cmd);
        return out;
    }
};

// The ends of frames the hub told, as a listener in this thread hears them:
// those of long frames, or of the short frames queued with their end told.
struct FrameEnds : QObject {
    QVector<quint64> acked;
    QVector<QVector<quint64>> givenUp;

    FrameEnds(MiddleHandler& hub, bool shortFrames)
    {
        const auto ack = [this](quint64 t) { acked << t; };
        const auto lost = [this](QVector<quint64> t) { givenUp << t; };
        if (shortFrames) {
            connect(&hub, &MiddleHandler::SigShortFrameAcked, this, ack, Qt::QueuedConnection);
            connect(&hub, &MiddleHandler::SigShortFramesGivenUp, this, lost, Qt::QueuedConnection);
        } else {
            connect(&hub, &MiddleHandler::SigLongFrameAcked, this, ack, Qt::QueuedConnection);
            connect(&hub, &MiddleHandler::SigLongFramesGivenUp, this, lost, Qt::QueuedConnection);
        }
    }
};

bool ackWhenOut(Rig& rig)
{
    return waitUntil([&] { return !rig.hub->sendState().frameOut; }, kDeadlineMs);
}

// An acknowledgement of `frame` (its checksum byte and command code) from the processor.
bool acknowledge(Rig& rig, const std::vector<uint8_t>& frame)
{
    const bool isLong = frame.size() == sim::kLongFrameSize;
    sim::Payload ack = sim::blankPayload();
    ack[0] = frame.back();
    ack[1] = frame[isLong ? 8 : 4];
    ack[2] = frame[isLong ? 9 : 5];
    return rig.peer->sendReport(sim::kCmdAck, ack, kPc.toStdString(), MiddleHandler::kLocalUnicastPort);
}

std::vector<uint8_t> shortFrameOf(unsigned short cmd, unsigned char first = 0)
{
    sim::Payload p = sim::blankPayload();
    p[0] = first;
    return sim::makeShortFrame(cmd, p);
}
} // namespace

class TestHub : public QObject
{
    Q_OBJECT
private slots:
    void selectionAccessors()
    {
        MiddleHandler hub(nullptr, nullptr, false);
        QCOMPARE(hub.GetCurrentMachineData(), hub.GetCurrentMachineData());
        QVERIFY(hub.GetCurrentMachineIp().isNull());
        // The default record has the default input port types.
        QCOMPARE(int(hub.GetCurrentMachineData()->InputPortCfg[7].DW_PortType), 7);
        MachineData* defaults = hub.GetCurrentMachineData();

        MACHINEMACIP a, b, c;
        a.IpAddr = "10.0.0.20";
        b.IpAddr = "10.0.0.100";
        c.IpAddr = "10.0.0.100";
        hub.MachineList() << a << b << c;
        hub.SelectMachine("10.0.0.100");
        QCOMPARE(hub.GetCurrentMachineIp(), QString("10.0.0.100"));
        QCOMPARE(hub.GetCurrentMachineData(), &hub.MachineList()[1].Data); // first of the two
        QVERIFY(hub.MachineList()[1].bSelected && hub.MachineList()[2].bSelected);
        QVERIFY(!hub.MachineList()[0].bSelected);
        hub.SelectMachine("10.0.0.99");
        QCOMPARE(hub.GetCurrentMachineData(), defaults);
        QVERIFY(hub.GetCurrentMachineIp().isNull());
    }

    // A reset hub is one as made: rings empty, the send path at its start,
    // no device listed, the default record as made.
    void resetStateIsAHubAsMade()
    {
        FakeClock clock;
        MiddleHandler hub(nullptr, &clock, false);
        const MiddleHandler::SendState fresh = hub.sendState();
        unsigned char p[32];
        std::memset(p, 0x55, sizeof p);
        for (int i = 0; i < 3; ++i)
            hub.SendUdpCmd(0x0810, p, kDevice, 0x28, 0x38);
        std::vector<unsigned char> body(1344, 0x55);
        hub.SendUdpCmd(CMD_LONG_FRAME, body.data(), 0, kDevice);
        hub.HandlerSendCmdBuff(); // out, never acknowledged (the link is not bound)
        clock.advance(MiddleHandler::kResendSeconds);
        hub.HandlerSendCmdBuff();
        QCOMPARE(hub.sendState().resendCount, 1);
        MACHINEMACIP device;
        device.IpAddr = kDevice;
        hub.MachineList() << device;
        hub.SelectMachine(kDevice);
        hub.MachineList()[0].Data.B_BrightLevel = 9;
        hub.SelectMachine(QString());
        hub.GetCurrentMachineData()->B_BrightLevel = 7;
        hub.GetCurrentMachineData()->InputPortCfg[2].InputRename = QStringLiteral("Stage");

        hub.ResetState();
        const MiddleHandler::SendState s = hub.sendState();
        QCOMPARE(s.sendEnable, fresh.sendEnable);
        QCOMPARE(s.sendReset, fresh.sendReset);
        QCOMPARE(s.resendCount, fresh.resendCount);
        QCOMPARE(s.shortRead, fresh.shortRead);
        QCOMPARE(s.shortWrite, fresh.shortWrite);
        QCOMPARE(s.longRead, fresh.longRead);
        QCOMPARE(s.longWrite, fresh.longWrite);
        QCOMPARE(s.shortBusy + s.longBusy, 0);
        QVERIFY(!s.frameOut);
        QVERIFY(hub.queuedFrames().isEmpty());
        QVERIFY(hub.frameOnWire().bytes.isEmpty());
        QVERIFY(hub.MachineList().isEmpty());
        QVERIFY(hub.GetCurrentMachineIp().isNull());
        QCOMPARE(int(hub.GetCurrentMachineData()->B_BrightLevel), 0);
        QVERIFY(hub.GetCurrentMachineData()->InputPortCfg[2].InputRename.isEmpty());
        QCOMPARE(int(hub.GetCurrentMachineData()->InputPortCfg[2].DW_PortType), 2);

        // And it works as a new one: the next frame goes out of the first slot.
        hub.SendUdpCmd(0x0812, p, kDevice, 0x28, 0x38);
        hub.HandlerSendCmdBuff();
        int slot = -1;
        const MiddleHandler::QueuedFrame wire = hub.frameOnWire(&slot);
        QCOMPARE(slot, 0);
        QCOMPARE(wire.bytes.size(), Frame::kShortSize);
        QCOMPARE(uint8_t(wire.bytes.at(4)), uint8_t(0x12));
    }

    void oneFrameOutAtATime()
    {
        Rig rig;
        rig.queue(0x0810, 1);
        rig.queue(0x0812, 1);
        QVERIFY(rig.stepAndSee(1));
        rig.hub->HandlerSendCmdBuff(); // still waiting: nothing more goes out
        QVERIFY(ackWhenOut(rig));
        QVERIFY(rig.stepAndSee(2));
        QVERIFY(ackWhenOut(rig));
        QCOMPARE(rig.sentCmds(), (std::vector<uint16_t>{0x0810, 0x0812}));
        QCOMPARE(rig.peer->datagrams().size(), size_t(2));
        // Each frame reached the processor from the PC's unicast port.
        QCOMPARE(rig.peer->frames()[0].fromPort, uint16_t(61214));
        QCOMPARE(rig.hub->sendState().shortBusy, 0);
    }

    void shortFramesGoFirst()
    {
        Rig rig;
        rig.queueLong();
        rig.queue(0x0810);
        QVERIFY(rig.stepAndSee(1));
        QVERIFY(ackWhenOut(rig));
        QVERIFY(rig.stepAndSee(2)); // the long frame
        // A short frame queued while the long one is out waits for its acknowledgement.
        rig.queue(0x0812);
        QVERIFY(ackWhenOut(rig));
        QVERIFY(rig.stepAndSee(3));
        QCOMPARE(rig.sentCmds(), (std::vector<uint16_t>{0x0810, CMD_LONG_FRAME, 0x0812}));
    }

    void fullRingDropsTheFortyFirst()
    {
        Rig rig([] { sim::PeerOptions o; o.neverAck = true; return o; }());
        for (int i = 0; i < 41; ++i)
            rig.queue(0x0810, static_cast<unsigned char>(i));
        QCOMPARE(rig.hub->sendState().shortBusy, 40);
        QCOMPARE(rig.hub->sendState().shortWrite, 0);
        // Long frames are numbered as queued; the one dropped gets no number.
        for (quint64 i = 1; i <= 30; ++i)
            QCOMPARE(rig.queueLong(), i);
        QCOMPARE(rig.queueLong(), quint64(0));
        QCOMPARE(rig.hub->sendState().longBusy, 30);
    }

    // Whoever queued a long frame hears how it ended: acknowledged, or lost
    // with everything else when the fourth expiry empties the rings, whether
    // it was on the wire or still waiting.
    void longFramesTellTheirEnd()
    {
        Rig rig;
        FrameEnds ends(*rig.hub, false);
        QCOMPARE(rig.queueLong(), quint64(1));
        rig.queue(0x0810);
        QCOMPARE(rig.queueLong(), quint64(2));
        QCOMPARE(rig.queueLong(), quint64(3));
        QVERIFY(rig.stepAndSee(1)); // the short frame first: no word of it
        QVERIFY(ackWhenOut(rig));
        QVERIFY(rig.stepAndSee(2));
        QVERIFY(ackWhenOut(rig));
        QVERIFY(waitUntil([&] { return ends.acked.size() == 1; }, kDeadlineMs));
        QCOMPARE(ends.acked, QVector<quint64>{1});

        // Sends the frame on the wire three more times, then gives it up.
        auto resendThenGiveUp = [&](size_t seen) {
            const int told = ends.givenUp.size();
            for (size_t send = seen + 1; send <= seen + 3; ++send) {
                rig.clock.advance(3);
                rig.hub->HandlerSendCmdBuff();
                if (!rig.stepAndSee(send))
                    return false;
            }
            rig.settle();
            if (ends.givenUp.size() != told)
                return false; // resends tell nothing
            rig.clock.advance(3);
            rig.hub->HandlerSendCmdBuff();
            return rig.hub->sendState().sendReset;
        };

        // The processor stops acknowledging: a short frame goes out and is
        // given up, and the two long frames behind it with it.
        rig.peer->setNeverAck(true);
        rig.queue(0x0811);
        QVERIFY(rig.stepAndSee(3));
        QVERIFY(resendThenGiveUp(3));
        QVERIFY(waitUntil([&] { return !ends.givenUp.isEmpty(); }, kDeadlineMs));
        QCOMPARE(ends.givenUp, (QVector<QVector<quint64>>{{2, 3}}));
        QCOMPARE(ends.acked, QVector<quint64>{1});
        QCOMPARE(rig.sentCmds(), (std::vector<uint16_t>{0x0810, CMD_LONG_FRAME, 0x0811, 0x0811, 0x0811, 0x0811}));

        // Numbering goes on after the rings were emptied; a time-out with no
        // long frame queued tells nothing.
        QCOMPARE(rig.queueLong(), quint64(4));
        QVERIFY(rig.stepAndSee(7));
        QVERIFY(resendThenGiveUp(7));
        QVERIFY(waitUntil([&] { return ends.givenUp.size() == 2; }, kDeadlineMs));
        QCOMPARE(ends.givenUp.last(), QVector<quint64>{4});
        rig.queue(0x0812);
        QVERIFY(rig.stepAndSee(11));
        QVERIFY(resendThenGiveUp(11));
        rig.settle();
        QCOMPARE(ends.givenUp.size(), 2);
        QCOMPARE(ends.acked, QVector<quint64>{1});
    }

    // A short frame queued with its end told (the answer to a question) is
    // followed as a long frame is; the others say nothing. Tickets count
    // each ring on its own.
    void toldShortFramesTellTheirEnd()
    {
        Rig rig;
        FrameEnds ends(*rig.hub, true);
        FrameEnds longEnds(*rig.hub, false);
        unsigned char p[32];
        std::memset(p, 0x55, sizeof p);
        QCOMPARE(rig.hub->SendUdpCmd(0x0806, p, kDevice, 0x28, 0x38, true), quint64(1));
        QCOMPARE(rig.hub->SendUdpCmd(0x0810, p, kDevice, 0x28, 0x38), quint64(2));
        QCOMPARE(rig.queueLong(), quint64(1));
        QCOMPARE(rig.hub->SendUdpCmd(0x0802, p, kDevice, 0x28, 0x38, true), quint64(3));
        for (size_t sent = 1; sent <= 3; ++sent) {
            QVERIFY(rig.stepAndSee(sent));
            QVERIFY(ackWhenOut(rig));
        }
        QVERIFY(waitUntil([&] { return ends.acked.size() == 2; }, kDeadlineMs));
        QCOMPARE(ends.acked, (QVector<quint64>{1, 3}));
        QVERIFY(rig.stepAndSee(4)); // the long frame
        QVERIFY(ackWhenOut(rig));
        QVERIFY(waitUntil([&] { return longEnds.acked.size() == 1; }, kDeadlineMs));

        // The processor stops acknowledging: of what the give-up drops, the
        // told frames are named, on the wire or waiting.
        rig.peer->setNeverAck(true);
        QCOMPARE(rig.hub->SendUdpCmd(0x0806, p, kDevice, 0x28, 0x38, true), quint64(4));
        rig.queue(0x0811);
        QCOMPARE(rig.hub->SendUdpCmd(0x0802, p, kDevice, 0x28, 0x38, true), quint64(6));
        QVERIFY(rig.stepAndSee(5));
        pagehub::giveUp(*rig.hub, rig.clock);
        QVERIFY(rig.hub->sendState().sendReset);
        QVERIFY(waitUntil([&] { return !ends.givenUp.isEmpty(); }, kDeadlineMs));
        QCOMPARE(ends.givenUp, (QVector<QVector<quint64>>{{4, 6}}));
        QCOMPARE(ends.acked, (QVector<quint64>{1, 3}));
        QVERIFY(longEnds.givenUp.isEmpty());
    }

    // The reads (host address and whole-state inquiry) that wait when the
    // link gives up are named, and the selected processor's is queued again,
    // unless it waited behind a command of its own that its processor never
    // acknowledged.
    void readsLostAtAGiveUp_data()
    {
        // Queued frames, the first on the wire: "long A" (an upload part) or
        // "CODE A" (a short frame to processor A or B).
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("queuedAgain");

        const QStringList readB{"0401 B", "0800 B"};
        const QStringList readA{"0401 A", "0800 A"};
        QTest::newRow("another processor's read behind an upload")
            << QStringList{"long A", "0401 B", "0800 B"} << "B" << QStringList{"B"} << readB;
        QTest::newRow("the uploading processor's own read")
            << QStringList{"long A", "0401 A", "0800 A", "long A"} << "A" << QStringList{"A"} << readA;
        QTest::newRow("two reads: the selected one again")
            << QStringList{"long A", "0401 B", "0800 B", "0401 A", "0800 A"} << "A" << QStringList{"B", "A"}
            << readA;
        QTest::newRow("the same read twice: once again")
            << QStringList{"long A", "0401 B", "0800 B", "0810 B", "0401 B", "0800 B"} << "B" << QStringList{"B"}
            << readB;
        QTest::newRow("an inquiry alone (back on line)")
            << QStringList{"long A", "0800 A"} << "A" << QStringList{"A"} << QStringList{"0800 A"};
        QTest::newRow("behind another processor's command")
            << QStringList{"0810 A", "0401 B", "0800 B"} << "B" << QStringList{"B"} << readB;
        QTest::newRow("behind its own command, unacknowledged")
            << QStringList{"0810 A", "0401 A", "0800 A"} << "A" << QStringList{} << QStringList{};
        QTest::newRow("its host address unacknowledged")
            << readA << "A" << QStringList{} << QStringList{};
        QTest::newRow("its inquiry unanswered") << QStringList{"0800 A"} << "A" << QStringList{} << QStringList{};
        QTest::newRow("nothing selected")
            << QStringList{"long A", "0401 B", "0800 B"} << "" << QStringList{"B"} << QStringList{};
    }

    void readsLostAtAGiveUp()
    {
        QFETCH(QStringList, queued);
        QFETCH(QString, selected);
        QFETCH(QStringList, named);
        QFETCH(QStringList, queuedAgain);

        const QHash<QString, QString> ip{{"A", QStringLiteral("10.78.0.3")}, {"B", QStringLiteral("10.78.0.2")}};
        FakeClock clock;
        MiddleHandler hub(nullptr, &clock, false);
        for (const QString& device : {ip["A"], ip["B"]})
            pagehub::addDevice(hub, device);
        hub.SelectMachine(ip.value(selected));
        unsigned char p[32];
        std::memset(p, 0x55, sizeof p);
        for (int i = 0; i < queued.size(); ++i) {
            if (i == 1)
                hub.HandlerSendCmdBuff(); // the first is on the wire before the others come
            const QString& frame = queued[i];
            const QStringList f = frame.split(' ');
            if (f[0] == QLatin1String("long")) {
                std::vector<unsigned char> body(1344, 0x55);
                QVERIFY(hub.SendUdpCmd(CMD_LONG_FRAME, body.data(), 0, ip[f[1]]) != 0);
            } else {
                p[0] = uint8_t(frame.size()); // frames of one code tell apart
                QVERIFY(hub.SendUdpCmd(f[0].toUShort(nullptr, 16), p, ip[f[1]], 0x28, 0x38) != 0);
            }
        }
        const QVector<MiddleHandler::QueuedFrame> before = hub.queuedFrames();
        QSignalSpy reads(&hub, &MiddleHandler::SigReadsGivenUp);
        pagehub::giveUp(hub, clock);

        QStringList namedNow;
        for (const QVariant& v : reads.value(0).value(0).toStringList())
            namedNow << ip.key(v.toString());
        QCOMPARE(namedNow, named);
        QCOMPARE(reads.count(), named.isEmpty() ? 0 : 1);
        // Queued again as they were queued: the same bytes to the same processor.
        QStringList again;
        for (const MiddleHandler::QueuedFrame& f : hub.queuedFrames()) {
            const auto* b = reinterpret_cast<const uint8_t*>(f.bytes.constData());
            again << QStringLiteral("%1 %2").arg(b[4] | (b[5] << 8), 4, 16, QLatin1Char('0')).arg(ip.key(f.ip));
            const bool asBefore = std::any_of(before.begin(), before.end(), [&](const MiddleHandler::QueuedFrame& q) {
                return q.bytes == f.bytes && q.ip == f.ip;
            });
            QVERIFY(asBefore);
        }
        QCOMPARE(again, queuedAgain);
    }

    void resendsThenTimesOut()
    {
        Rig rig([] { sim::PeerOptions o; o.neverAck = true; return o; }());
        LogCapture log;
        rig.queue(0x0810);
        rig.queue(0x0812);
        QVERIFY(rig.stepAndSee(1));
        for (int send = 2; send <= 4; ++send) {
            rig.clock.advance(2);
            rig.hub->HandlerSendCmdBuff();
            QVERIFY(!rig.hub->sendState().sendEnable); // 2 s: too early
            rig.clock.advance(1);
            rig.hub->HandlerSendCmdBuff(); // expiry
            QVERIFY(rig.stepAndSee(size_t(send)));
        }
        QCOMPARE(log.count("Resend the command \n"), 3);
        rig.clock.advance(3);
        rig.hub->HandlerSendCmdBuff();
        QCOMPARE(log.count("The Network is TimeOut\n"), 1);
        const auto s = rig.hub->sendState();
        QCOMPARE(s.shortBusy, 0); // every queued frame is gone, 0x0812 included
        QVERIFY(s.sendReset);
        QCOMPARE(rig.sentCmds(), (std::vector<uint16_t>(4, 0x0810)));

        // The next command is queued normally and sent at once.
        rig.queue(0x0811);
        QVERIFY(rig.stepAndSee(5));
        QCOMPARE(rig.sentCmds().back(), uint16_t(0x0811));
    }

    // The wait is measured on a monotonic clock: three whole seconds after
    // each send, whatever the time of day does meanwhile.
    void resendWaitIsElapsedTime()
    {
        Rig rig([] { sim::PeerOptions o; o.neverAck = true; return o; }());
        rig.clock.now = 59998900; // any point of the clock will do
        rig.queue(0x0810);
        QVERIFY(rig.stepAndSee(1));
        for (int send = 2; send <= 4; ++send) {
            rig.clock.advanceMs(2999);
            rig.hub->HandlerSendCmdBuff();
            QCOMPARE(rig.hub->sendState().resendCount, send - 2);
            rig.clock.advanceMs(1);
            rig.hub->HandlerSendCmdBuff();
            QCOMPARE(rig.hub->sendState().resendCount, send - 1);
            QVERIFY(rig.stepAndSee(size_t(send)));
        }
        rig.clock.advanceMs(2999);
        rig.hub->HandlerSendCmdBuff();
        QCOMPARE(rig.hub->sendState().shortBusy, 1);
        rig.clock.advanceMs(1);
        rig.hub->HandlerSendCmdBuff(); // the fourth expiry
        QCOMPARE(rig.hub->sendState().shortBusy, 0);
        QVERIFY(rig.hub->sendState().sendReset);
    }

    void lostFrameIsResentAndAcknowledged()
    {
        Rig rig([] { sim::PeerOptions o; o.ignoreFirstSends = 1; return o; }());
        rig.queue(0x0812, 1);
        QVERIFY(rig.stepAndSee(1));
        rig.settle();
        QVERIFY(rig.hub->sendState().frameOut);
        rig.clock.advance(3);
        rig.hub->HandlerSendCmdBuff();
        QVERIFY(rig.stepAndSee(2));
        QVERIFY(ackWhenOut(rig));
        QCOMPARE(rig.hub->sendState().shortBusy, 0);
        QCOMPARE(rig.hub->sendState().resendCount, 0);
    }

    void acknowledgementMatching_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("checksumDelta");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<bool>("frees");
        QTest::newRow("right frame, right device") << kDevice << 0 << 0x0810 << true;
        QTest::newRow("other checksum byte") << kDevice << 1 << 0x0810 << false;
        QTest::newRow("other command") << kDevice << 0 << 0x0811 << false;
        // A processor may answer from another of its addresses.
        QTest::newRow("right frame, another address") << kStranger << 0 << 0x0810 << true;
    }

    void acknowledgementMatching()
    {
        QFETCH(QString, from);
        QFETCH(int, checksumDelta);
        QFETCH(int, cmd);
        QFETCH(bool, frees);

        Rig rig([] { sim::PeerOptions o; o.neverAck = true; return o; }());
        sim::PeerOptions forgerOptions;
        forgerOptions.bindIp = from.toStdString();
        forgerOptions.port = 61216;
        sim::SimProcessor forger(forgerOptions);
        QVERIFY(forger.start());

        rig.queue(0x0810);
        QVERIFY(rig.stepAndSee(1));
        const sim::ReceivedFrame sent = rig.peer->frames()[0];
        sim::Payload ack = sim::blankPayload();
        ack[0] = static_cast<uint8_t>(sent.checksum() + checksumDelta);
        ack[1] = static_cast<uint8_t>(cmd & 0xFF);
        ack[2] = static_cast<uint8_t>(cmd >> 8);
        LogCapture log;
        QVERIFY(forger.sendReport(sim::kCmdAck, ack, kPc.toStdString(), 61214));
        // Either the frame is freed or the acknowledgement is logged as ignored.
        QVERIFY(waitUntil([&] { return !rig.hub->sendState().frameOut || log.countContaining("ignored") > 0; },
                          10000));
        QCOMPARE(!rig.hub->sendState().frameOut, frees);
        QCOMPARE(log.countContaining("ignored"), frees ? 0 : 1);
        QCOMPARE(rig.hub->sendState().shortBusy, frees ? 0 : 1);
    }

    // Frames queued behind one whose acknowledgements are lost wait for it:
    // every resend puts that same frame on the wire, and the frames behind it
    // follow in order once it is acknowledged.
    void lostAcknowledgements_data()
    {
        QTest::addColumn<bool>("longFirst");
        QTest::addColumn<int>("lost");
        for (int lost = 1; lost <= 3; ++lost) {
            QTest::addRow("short frame, %d lost", lost) << false << lost;
            QTest::addRow("long frame, %d lost", lost) << true << lost;
        }
    }

    void lostAcknowledgements()
    {
        QFETCH(bool, longFirst);
        QFETCH(int, lost);
        // The processor loses the first `lost` arrivals of every frame.
        Rig rig([lost] { sim::PeerOptions o; o.ignoreFirstSends = lost; return o; }());
        const uint16_t first = longFirst ? uint16_t(CMD_LONG_FRAME) : uint16_t(0x0811);
        if (longFirst)
            rig.queueLong();
        else
            rig.queue(first);

        std::vector<uint16_t> expected;
        size_t seen = 0;
        for (uint16_t cmd : {first, uint16_t(0x0810), uint16_t(0x0812)}) {
            QVERIFY(rig.stepAndSee(++seen));
            if (cmd == first) { // two frames queued behind the one on the wire
                rig.queue(0x0810);
                rig.queue(0x0812);
            }
            for (int resend = 0; resend < lost; ++resend) {
                rig.settle(50);
                QVERIFY(rig.hub->sendState().frameOut);
                rig.clock.advance(3);
                rig.hub->HandlerSendCmdBuff(); // the wait ends
                QVERIFY(rig.stepAndSee(++seen));
            }
            QVERIFY(ackWhenOut(rig));
            expected.insert(expected.end(), size_t(lost + 1), cmd);
        }
        QCOMPARE(rig.sentCmds(), expected);
        const auto s = rig.hub->sendState();
        QCOMPARE(s.shortBusy + s.longBusy, 0);
        QCOMPARE(s.resendCount, 0);
        QVERIFY(!s.sendReset);
    }

    // A resend repeats the frame on the wire, also when a short frame was
    // queued behind a long one; the long frame's late acknowledgement frees
    // it, and only then does the short frame go. Every acknowledgement that
    // frees nothing is logged.
    void resendRepeatsTheFrameOnTheWire()
    {
        Rig rig([] { sim::PeerOptions o; o.neverAck = true; return o; }());
        LogCapture log;
        rig.queueLong();
        QVERIFY(rig.stepAndSee(1));
        rig.queue(0x0810);
        rig.clock.advance(3);
        rig.hub->HandlerSendCmdBuff();
        QVERIFY(rig.stepAndSee(2));
        QCOMPARE(rig.sentCmds(), (std::vector<uint16_t>{CMD_LONG_FRAME, CMD_LONG_FRAME}));
        QCOMPARE(rig.peer->frames()[1].bytes, rig.peer->frames()[0].bytes);

        // The short frame has not been sent: its acknowledgement frees nothing.
        QVERIFY(acknowledge(rig, shortFrameOf(0x0810)));
        QVERIFY(waitUntil([&] { return log.countContaining("ignored") == 1; }, kDeadlineMs));
        QCOMPARE(rig.hub->sendState().shortBusy, 1);
        QCOMPARE(rig.hub->sendState().longBusy, 1);

        // The late acknowledgement of the first send frees the long frame.
        QVERIFY(acknowledge(rig, rig.peer->frames()[0].bytes));
        QVERIFY(ackWhenOut(rig));
        QCOMPARE(rig.hub->sendState().longBusy, 0);
        QVERIFY(rig.stepAndSee(3));
        QCOMPARE(rig.sentCmds(), (std::vector<uint16_t>{CMD_LONG_FRAME, CMD_LONG_FRAME, 0x0810}));

        // A second acknowledgement of the long frame is late too: logged, nothing freed.
        QVERIFY(acknowledge(rig, rig.peer->frames()[0].bytes));
        QVERIFY(waitUntil([&] { return log.countContaining("ignored") == 2; }, kDeadlineMs));
        QCOMPARE(rig.hub->sendState().shortBusy, 1);
        QVERIFY(rig.hub->sendState().frameOut);
    }

    // With no frame out an acknowledgement frees nothing, not even the queued
    // frame it names.
    void acknowledgementWithNoFrameOut()
    {
        Rig rig([] { sim::PeerOptions o; o.neverAck = true; return o; }());
        rig.queue(0x0810);
        LogCapture log;
        QVERIFY(acknowledge(rig, shortFrameOf(0x0810)));
        QVERIFY(waitUntil([&] { return log.countContaining("ignored") == 1; }, kDeadlineMs));
        QCOMPARE(rig.hub->sendState().shortBusy, 1);
        QVERIFY(!rig.hub->sendState().frameOut);
        QVERIFY(rig.stepAndSee(1)); // still sent, once
        QCOMPARE(rig.sentCmds(), std::vector<uint16_t>{0x0810});
    }

    // Each frame goes to the address stored with it, even while another
    // thread keeps pointing the unicast link elsewhere (as the device list
    // page does when another device is chosen).
    void frameGoesToItsOwnAddress()
    {
        sim::PeerOptions o;
        o.bindIp = kDevice.toStdString();
        o.answerInquiry = false;
        sim::SimProcessor device(o);
        QVERIFY(device.start());
        o.bindIp = kStranger.toStdString();
        sim::SimProcessor other(o);
        QVERIFY(other.start());
        MiddleHandler hub;
        QVERIFY(hub.SetUdpLocalIpPort(kPc, 61214));

        std::atomic<bool> stop{false};
        std::vector<std::thread> aimers;
        for (int k = 0; k < 3; ++k)
            aimers.emplace_back([&] {
                while (!stop)
                    hub.SetUdpServerIpPort(kStranger, MiddleHandler::kDevicePort);
            });
        const int n = 200;
        int queued = 0;
        unsigned char p[32];
        std::memset(p, 0x55, 32);
        const bool done = waitUntil([&] {
            while (queued < n && hub.sendState().shortBusy < 40) {
                p[0] = static_cast<unsigned char>(queued);
                hub.SendUdpCmd(0x0810, p, kDevice, 0x28, 0x38);
                ++queued;
            }
            return (queued == n && hub.sendState().shortBusy == 0) || !other.frames().empty();
        }, 20000);
        stop = true;
        for (std::thread& t : aimers)
            t.join();
        QVERIFY(done);
        QCOMPARE(other.frames().size(), size_t(0));
        QCOMPARE(device.framesWithCmd(0x0810).size(), size_t(n));
    }

    void acknowledgementFreesOnlyTheFrameOnTheWire()
    {
        // A short frame queued while a long one is out is not freed by an
        // acknowledgement that names it: it has not been sent yet.
        Rig rig([] { sim::PeerOptions o; o.neverAck = true; return o; }());
        rig.queueLong();
        QVERIFY(rig.stepAndSee(1));
        rig.queue(0x0810);
        unsigned char f[39];
        unsigned char p[32];
        std::memset(p, 0x55, 32);
        p[0] = 0;
        BuildShortFrame(f, 0x0810, p);
        sim::Payload ack = sim::blankPayload();
        ack[0] = f[38];
        ack[1] = 0x10;
        ack[2] = 0x08;
        LogCapture log;
        QVERIFY(rig.peer->sendReport(sim::kCmdAck, ack));
        QVERIFY(waitUntil([&] { return log.countContaining("ignored") == 1; }, kDeadlineMs));
        QCOMPARE(rig.hub->sendState().shortBusy, 1);
        QCOMPARE(rig.hub->sendState().longBusy, 1);
    }

    void sendThreadDeliversInOrder()
    {
        // The real send thread with the wall clock: a burst of commands is
        // acknowledged one by one and reaches the device in queue order.
        sim::PeerOptions o;
        o.bindIp = kDevice.toStdString();
        o.answerInquiry = false;
        sim::SimProcessor peer(o);
        QVERIFY(peer.start());
        MiddleHandler hub;
        QVERIFY(hub.SetUdpLocalIpPort(kPc, 61214));
        const int n = 120; // three times the ring
        int queued = 0;
        unsigned char p[32];
        std::memset(p, 0x55, 32);
        QVERIFY(waitUntil([&] {
            while (queued < n && hub.sendState().shortBusy < 40) {
                p[0] = static_cast<unsigned char>(queued);
                p[1] = static_cast<unsigned char>(queued >> 8);
                hub.SendUdpCmd(0x0810, p, kDevice, 0x28, 0x38);
                ++queued;
            }
            return queued == n && hub.sendState().shortBusy == 0;
        }, 20000));
        const auto frames = peer.framesWithCmd(0x0810);
        QCOMPARE(frames.size(), size_t(n));
        for (int i = 0; i < n; ++i)
            QCOMPARE(frames[size_t(i)].p(0) | (frames[size_t(i)].p(1) << 8), i);
    }

    // Rebinding the unicast link while acknowledgements arrive, each freeing
    // the frame on the wire and sending the next from the receive thread:
    // the rebind must not wait for that send, nor the send for the rebind.
    void rebindWhileAcknowledgementsArrive()
    {
        sim::PeerOptions o;
        o.bindIp = kDevice.toStdString();
        o.answerInquiry = false;
        sim::SimProcessor peer(o);
        QVERIFY(peer.start());
        SteppedClock clock;
        MiddleHandler hub(nullptr, &clock, true);
        QVERIFY(hub.SetUdpLocalIpPort(kPc, 61214));

        // A watchdog turns a hang into a failure.
        std::mutex m;
        std::condition_variable cv;
        bool finished = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(m);
            if (!cv.wait_for(lock, std::chrono::seconds(30), [&] { return finished; }))
                qFatal("Rebinding the unicast link hangs while acknowledgements arrive");
        });
        unsigned char p[32];
        std::memset(p, 0x55, 32);
        const unsigned long long before = hub.acknowledgedFrames();
        for (int i = 0; i < 300; ++i) {
            while (hub.sendState().shortBusy < 10)
                hub.SendUdpCmd(0x0810, p, kDevice, 0x28, 0x38);
            // A frame whose acknowledgement the last rebind lost goes out again at once.
            clock.advanceMs(MiddleHandler::kResendMs);
            hub.SendUdpCmd(0x0810, p, kDevice, 0x28, 0x38);
            QThread::usleep(static_cast<unsigned long>((i * 37) % 400));
            QVERIFY(hub.SetUdpLocalIpPort(kPc, 61214));
        }
        {
            std::lock_guard<std::mutex> lock(m);
            finished = true;
        }
        cv.notify_one();
        watchdog.join();
        QVERIFY(hub.acknowledgedFrames() > before);
    }

    void emptyAddressGoesToLoopback()
    {
        // A frame for no address goes to this PC itself and is never acknowledged.
        FakeClock clock;
        MiddleHandler hub(nullptr, &clock, false);
        QVERIFY(hub.SetUdpLocalIpPort(kPc, 61214));
        hub.SendUdpCmd(0x0810, kPayload, QString(), 0x28, 0x38);
        hub.HandlerSendCmdBuff();
        QCOMPARE(hub.UnicastLink().destinationText(), QString("127.0.0.1:61215"));
        QVERIFY(hub.sendState().frameOut);
    }
};

QTEST_GUILESS_MAIN(TestHub)
#include "tst_hub.moc"
