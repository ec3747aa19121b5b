// The simulated processor: its own frame code against known frames, its
// acknowledgements and failure modes, its answer to the whole-state inquiry,
// its records, discovery answers and clean start/stop. The "PC" here is a
// plain QUdpSocket on 127.0.0.1; the processor listens on 127.0.0.2.

#include "SimProcessor.h"
#include "TestSupport.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <QtTest>

#include <chrono>
#include <memory>
#include <numeric>
#include <thread>

using Bytes = std::vector<uint8_t>;
// Registers the byte vector with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Bytes)

namespace {

const char* kPeerIp = "127.0.0.2";

Bytes toBytes(const QByteArray& a) { return Bytes(a.begin(), a.end()); }

// A reference checksum kept apart from sim::sum8: it adds bytes from..to inclusive and keeps the
// low 8 bits. For example, 0xFF+0xFF+0x03 = 0x201 gives 0x01.
uint8_t plainSum(const Bytes& b, std::size_t from, std::size_t to) // bytes from..to inclusive
{
    return static_cast<uint8_t>(std::accumulate(b.begin() + from, b.begin() + to + 1, 0u) & 0xFF);
}

// The pairs are payload positions and values, not frame offsets. Every unset payload byte stays as
// blankPayload gives it.
Bytes shortFrame(uint16_t cmd, std::initializer_list<std::pair<int, uint8_t>> set = {})
{
    sim::Payload p = sim::blankPayload();
    for (const auto& s : set)
        p[s.first] = s.second;
    return sim::makeShortFrame(cmd, p);
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One line per scanned frame: kind (S short, L long, I inner), command, offset, outcome.
QStringList describe(const Bytes& datagram)
{
    // A truncated frame is reported "cut" whatever its checksum. Only whole frames are judged "ok"
    // or "bad". The command is printed as four hex digits.
    QStringList out;
    for (const sim::ScannedFrame& f : sim::scanDatagram(datagram.data(), datagram.size()))
        out << QString("%1 %2 @%3 %4")
                   .arg(f.inner ? "I" : (f.isLong ? "L" : "S"))
                   .arg(f.cmd, 4, 16, QChar('0'))
                   .arg(f.offset)
                   .arg(f.truncated ? "cut" : (f.checksumOk ? "ok" : "bad"));
    return out;
}

// The PC end of the link.
class Pc {
public:
    // Port 0 lets the system choose a free port. The processor answers whatever port it hears
    // from.
    bool open() { return _sock.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0); }
    quint16 port() const { return _sock.localPort(); }
    void send(const Bytes& b, quint16 port)
    {
        _sock.writeDatagram(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()),
                            QHostAddress(QString(kPeerIp)), port);
    }
    // The next datagram, or empty after timeoutMs without one.
    Bytes next(int timeoutMs = 3000)
    {
        // The second hasPendingDatagrams catches a datagram that arrived just as the wait timed
        // out. With timeoutMs 0 this only drains what is already queued, as cleanup uses it.
        if (!_sock.hasPendingDatagrams() && !_sock.waitForReadyRead(timeoutMs) && !_sock.hasPendingDatagrams())
            return {};
        // The buffer is sized to the pending datagram so it is read whole. The sender is kept so
        // tests can check that answers come from the processor's bound address and port.
        QByteArray d(static_cast<int>(_sock.pendingDatagramSize()), 0);
        QHostAddress from;
        quint16 fromPort = 0;
        _sock.readDatagram(d.data(), d.size(), &from, &fromPort);
        lastFrom = from.toString();
        lastFromPort = fromPort;
        return toBytes(d);
    }
    // Every frame of every datagram up to and including the one that carries `cmd`.
    std::vector<sim::ScannedFrame> framesUntil(uint16_t cmd, int* datagrams = nullptr)
    {
        // Reads at most 500 datagrams and stops at the first one holding `cmd`. On a 3 s silence
        // it returns what it has, so callers check the first or last frame themselves.
        std::vector<sim::ScannedFrame> all;
        for (int n = 0; n < 500; ++n) {
            const Bytes d = next();
            if (d.empty())
                break;
            if (datagrams)
                ++*datagrams;
            const auto frames = sim::scanDatagram(d.data(), d.size());
            all.insert(all.end(), frames.begin(), frames.end());
            for (const auto& f : frames)
                if (f.cmd == cmd)
                    return all;
        }
        return all;
    }
    QString lastFrom;
    quint16 lastFromPort = 0;

private:
    QUdpSocket _sock;
};

// Returns the first `cmd` frame whose payload byte indexByte equals index and whose byte bankByte
// equals bank; -1 turns a filter off. Payload bytes sit 6 bytes into the frame, after sync, header
// and command. The pointer refers into `frames` and is valid only while that vector lives.
const sim::ScannedFrame* findReport(const std::vector<sim::ScannedFrame>& frames, uint16_t cmd,
                                    int indexByte = -1, int index = 0, int bankByte = -1, int bank = 0)
{
    for (const auto& f : frames) {
        if (f.cmd != cmd)
            continue;
        if (indexByte >= 0 && f.bytes[6 + indexByte] != index)
            continue;
        if (bankByte >= 0 && f.bytes[6 + bankByte] != bank)
            continue;
        return &f;
    }
    return nullptr;
}

// plw reads the low byte at n and the high byte at n+1.
uint8_t pl(const sim::ScannedFrame* f, int n) { return f->bytes[6 + n]; }
uint16_t plw(const sim::ScannedFrame* f, int n) { return static_cast<uint16_t>(f->bytes[6 + n] | f->bytes[7 + n] << 8); }

} // namespace

class TstSimPeer : public QObject {
    Q_OBJECT

private:
    // A new processor is made per test and destroyed in cleanup. The PC socket is shared by all
    // tests.
    std::unique_ptr<sim::SimProcessor> _peer;
    Pc _pc;

    // Starts a processor on 127.0.0.2 and a free port, so parallel tests never share one.
    bool startPeer(sim::PeerOptions o = sim::PeerOptions())
    {
        // Port 0 gives every processor its own free port. boundPort reports the one chosen.
        o.bindIp = kPeerIp;
        o.port = 0;
        _peer = std::make_unique<sim::SimProcessor>(o);
        return _peer->start();
    }
    void send(const Bytes& b) { _pc.send(b, _peer->boundPort()); }

private slots:
    // The PC socket is opened once for the whole test case.
    void initTestCase() { QVERIFY(_pc.open()); }
    void cleanup()
    {
        // Destroying the processor first, then draining the socket, keeps late answers from
        // reaching the next test.
        _peer.reset();
        while (!_pc.next(0).empty()) { }
    }

    // --- the processor's own frame code ---

    void inquiryFrameIsExact()
    {
        // Sync ED CB, header 0x28 0x38, command 0x0800 low byte first, 32 filler bytes 0x55, then
        // the checksum. 0xED+0xCB+0x28+0x38+0x00+0x08+32*0x55 = 3264, and 3264 mod 256 = 0xC0.
        Bytes expected = {0xED, 0xCB, 0x28, 0x38, 0x00, 0x08};
        expected.insert(expected.end(), 32, 0x55);
        expected.push_back(0xC0);
        QCOMPARE(shortFrame(sim::kCmdInquireAll), expected);
    }

    void checksumRanges_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("sum");
        // The panel-connect sum starts at byte 3. 0x38+0x01+0x00+p0 0x01+31*0x55 = 2693, and 2693
        // mod 256 = 0x85. A count of 0 sums to 0.
        QTest::newRow("inquiry, bytes 0..37") << shortFrame(0x0800) << 0 << 38 << 0xC0;
        QTest::newRow("panel connect, bytes 3..37") << shortFrame(0x0001, {{0, 0x01}}) << 3 << 35 << 0x85;
        QTest::newRow("wraps modulo 256") << Bytes{0xFF, 0xFF, 0x03} << 0 << 3 << 0x01;
        QTest::newRow("nothing") << Bytes{0x12} << 0 << 0 << 0;
    }
    void checksumRanges()
    {
        QFETCH(Bytes, bytes);
        QFETCH(int, from);
        QFETCH(int, count);
        QFETCH(int, sum);
        // sum8 takes a start pointer and a byte count, not an end index.
        QCOMPARE(int(sim::sum8(bytes.data() + from, static_cast<std::size_t>(count))), sum);
    }

    void longFrameLayout()
    {
        const Bytes a = shortFrame(0x080B, {{2, 1}});
        const Bytes b = shortFrame(0x0808, {{1, 3}});
        const Bytes f = sim::makeLongFrame({a, b});
        // Every long frame is 1359 bytes: an 8-byte marker, command 0x0402 low byte first at 8..9,
        // the count at 10, three filler bytes, 39-byte inner frames from 14, filler, and the
        // checksum at 1358. The area 14..1357 fits 34 inner frames, since 14+34*39 = 1340.
        QCOMPARE(f.size(), std::size_t(1359));
        QCOMPARE(Bytes(f.begin(), f.begin() + 8), (Bytes{0xD1, 0xE2, 0xF3, 0x04, 0x15, 0x26, 0x37, 0x48}));
        QCOMPARE(int(f[8]), 0x02);
        QCOMPARE(int(f[9]), 0x04);
        QCOMPARE(int(f[10]), 2);
        QCOMPARE(Bytes(f.begin() + 11, f.begin() + 14), (Bytes{0x55, 0x55, 0x55}));
        QCOMPARE(Bytes(f.begin() + 14, f.begin() + 53), a);
        QCOMPARE(Bytes(f.begin() + 53, f.begin() + 92), b);
        // Filler runs up to, but not including, the checksum byte.
        QVERIFY(std::all_of(f.begin() + 92, f.end() - 1, [](uint8_t x) { return x == 0x55; }));
        QCOMPARE(f.back(), plainSum(f, 0, 1357));
    }

    void scan_data()
    {
        QTest::addColumn<Bytes>("datagram");
        QTest::addColumn<QStringList>("expected");
        const Bytes inq = shortFrame(0x0800);
        const Bytes pic = shortFrame(0x0808, {{1, 2}});
        Bytes bad = pic;
        // Flipping a bit of the checksum byte spoils only the checksum and leaves the layout
        // alone.
        bad[38] ^= 0x01;

        QTest::newRow("one frame") << inq << QStringList{"S 0800 @0 ok"};
        QTest::newRow("two frames in order") << concat({inq, pic}) << QStringList{"S 0800 @0 ok", "S 0808 @39 ok"};
        // A lone ED not followed by CB, and a D1 without the rest of the long marker, are skipped,
        // so the frame is found at offset 3.
        QTest::newRow("noise before a frame") << concat({{0x01, 0xED, 0xD1}, inq}) << QStringList{"S 0800 @3 ok"};
        // A bad frame still occupies its 39 bytes; scanning resumes right after it and finds the
        // inquiry at 39.
        QTest::newRow("bad checksum, then a good frame")
            << concat({bad, inq}) << QStringList{"S 0808 @0 bad", "S 0800 @39 ok"};
        // ED CB in noise swallows 39 bytes, even a frame that starts inside them.
        QTest::newRow("ED CB in noise swallows 39 bytes")
            << concat({{0xED, 0xCB}, Bytes(10, 0x00), pic, inq})
            << QStringList{"S 0000 @0 bad", "S 0800 @51 ok"};
        // Only 20 of the 39 bytes arrive, so the second frame is reported cut at 39.
        QTest::newRow("frame cut at the end")
            << concat({inq, Bytes(pic.begin(), pic.begin() + 20)}) << QStringList{"S 0800 @0 ok", "S 0808 @39 cut"};
        // Neither a lone ED at the end nor bytes without sync yield any frame, not even a cut one.
        QTest::newRow("lone ED at the end") << Bytes{0x00, 0xED} << QStringList{};
        QTest::newRow("pure noise") << Bytes(100, 0x42) << QStringList{};

        // The long frame is listed first, at offset 0, then its inner frames at 14, 53 and 92. A
        // bad inner frame does not stop the rest. The outer checksum covers the spoiled bytes as
        // they are, so it stays ok.
        QTest::newRow("long frame with three inner frames, one bad")
            << sim::makeLongFrame({pic, bad, inq})
            << QStringList{"L 0402 @0 ok", "I 0808 @14 ok", "I 0808 @53 bad", "I 0800 @92 ok"};
        QTest::newRow("long frame with none") << sim::makeLongFrame({}) << QStringList{"L 0402 @0 ok"};
        Bytes badLong = sim::makeLongFrame({inq});
        // With the long frame's own checksum spoiled, none of its inner frames are listed.
        badLong[1358] ^= 0xFF;
        QTest::newRow("long frame with a bad checksum") << badLong << QStringList{"L 0402 @0 bad"};
        // This overload sets command and count itself. A long frame with command 0x0403 lists no
        // inner frames, though its area holds an inquiry.
        QTest::newRow("valid long frame of another command")
            << sim::makeLongFrame(0x0403, 1, inq) << QStringList{"L 0403 @0 ok"};
        const Bytes longOne = sim::makeLongFrame({inq});
        // A cut long frame lists no inner frames, even the one at 14..52 that lies wholly inside
        // the 100 bytes received.
        QTest::newRow("long frame cut") << Bytes(longOne.begin(), longOne.begin() + 100) << QStringList{"L 0402 @0 cut"};

        // A count above 34 must not lead the rescan out of the payload area.
        Bytes area;
        // The area holds 34 inquiries at 14+39k, the last at 1301. A count of 255 must still yield
        // exactly these.
        QStringList many{"L 0402 @0 ok"};
        for (int k = 0; k < 34; ++k) {
            area.insert(area.end(), inq.begin(), inq.end());
            many << QString("I 0800 @%1 ok").arg(14 + 39 * k);
        }
        QTest::newRow("count 255 reads 34 inner frames") << sim::makeLongFrame(0x0402, 255, area) << many;
    }
    void scan()
    {
        QFETCH(Bytes, datagram);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(datagram), expected);
    }

    // --- acknowledgement ---

    void acknowledgesEachFrame_data()
    {
        QTest::addColumn<Bytes>("frame");
        QTest::addColumn<int>("head2");
        QTest::addColumn<int>("head3");
        QTest::newRow("short frame") << shortFrame(0x0808, {{0, 1}, {1, 2}, {3, 80}}) << 0x28 << 0x38;
        QTest::newRow("long frame") << sim::makeLongFrame({shortFrame(0x080B), shortFrame(0x0808)}) << 0x28 << 0x38;
        QTest::newRow("other header bytes") << shortFrame(0x0812, {{0, 1}}) << 0x11 << 0x22;
    }
    void acknowledgesEachFrame()
    {
        QFETCH(Bytes, frame);
        QFETCH(int, head2);
        QFETCH(int, head3);
        sim::PeerOptions o;
        o.headByte2 = static_cast<uint8_t>(head2);
        o.headByte3 = static_cast<uint8_t>(head3);
        QVERIFY(startPeer(o));
        send(frame);

        // A long frame is known here by its fixed 1359-byte length. Its command sits at bytes
        // 8..9, a short frame's at 4..5.
        const bool isLong = frame.size() == 1359;
        const uint16_t cmd = isLong ? static_cast<uint16_t>(frame[8] | frame[9] << 8)
                                    : static_cast<uint16_t>(frame[4] | frame[5] << 8);
        // The acknowledgement uses the same sync and configured header, command 0x0400 (bytes 0x00
        // 0x04), the acknowledged frame's checksum byte, and its command low byte first. Then come
        // 29 filler bytes and a checksum over bytes 0..37, 39 bytes in all.
        Bytes expected = {0xED, 0xCB, uint8_t(head2), uint8_t(head3), 0x00, 0x04, frame.back(),
                          uint8_t(cmd & 0xFF), uint8_t(cmd >> 8)};
        expected.insert(expected.end(), 29, 0x55);
        expected.push_back(plainSum(expected, 0, 37));
        QCOMPARE(_pc.next(), expected);
        QCOMPARE(_pc.lastFrom, QString(kPeerIp));
        QCOMPARE(_pc.lastFromPort, _peer->boundPort());

        // frames() records inner frames too, after their long frame. The first record is the
        // acknowledged one.
        const auto frames = _peer->frames();
        QVERIFY(!frames.empty());
        QCOMPARE(frames[0].acked, true);
        // Inner frames are the long frame's business: only the long frame is acknowledged.
        for (std::size_t k = 1; k < frames.size(); ++k)
            QCOMPARE(frames[k].acked, false);
    }

    // A processor acts on a whole datagram before it acknowledges any of it:
    // whoever holds an acknowledgement finds every frame of that datagram
    // recorded (the inner frames of a long frame too) and the state changed.
    // A processor slowed down on every frame shows it.
    void acknowledgesOnlyWhatItActedOn()
    {
        sim::PeerOptions o;
        // Each log call sleeps 100 ms. An acknowledgement sent before the whole datagram was
        // handled would then arrive before the later frames are recorded.
        o.log = [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
        QVERIFY(startPeer(o));
        send(concat({shortFrame(0x0812, {{0, 1}}),
                     sim::makeLongFrame({shortFrame(0x0811, {{0, 1}}), shortFrame(0x0808, {{0, 1}})})}));

        // The first acknowledgement is for the leading 0x0812 frame. By then all four frames are
        // recorded and both flags set by the datagram's commands read 1.
        const Bytes ack = _pc.next();
        QCOMPARE(int(ack[4] | ack[5] << 8), int(sim::kCmdAck));
        QCOMPARE(int(ack[7] | ack[8] << 8), 0x0812);
        QStringList seen;
        for (const auto& f : _peer->frames())
            seen << QString("%1%2").arg(f.inner ? "I" : (f.isLong ? "L" : "S")).arg(f.cmd, 4, 16, QChar('0'));
        QCOMPARE(seen, (QStringList{"S0812", "L0402", "I0811", "I0808"}));
        const sim::SimState s = _peer->stateCopy();
        QCOMPARE(int(s.global.freeze), 1);
        QCOMPARE(int(s.global.black), 1);

        // Then the long frame's acknowledgement, in the order of the frames.
        const Bytes second = _pc.next();
        // The second acknowledgement names 0x0402, the long frame, not its inner frames.
        QCOMPARE(int(second[7] | second[8] << 8), 0x0402);
    }

    void badFramesGetNoAck()
    {
        QVERIFY(startPeer());
        Bytes bad = shortFrame(0x0812, {{0, 1}});
        bad[38] ^= 0x10;
        send(bad);
        // A 30-byte piece of a frame arrives truncated. The next datagram holds two bytes without
        // any sync.
        send(Bytes(bad.begin(), bad.begin() + 30));
        send({0x13, 0x37});
        const Bytes good = shortFrame(0x0811, {{0, 1}});
        send(good);
        // Loopback keeps the order: the first answer must be the good frame's.
        const Bytes ack = _pc.next();
        // Only the good frame is acknowledged. Byte 6 echoes its checksum and byte 7 is its
        // command's low byte, 0x11.
        QCOMPARE(int(ack.size()), 39);
        QCOMPARE(int(ack[6]), int(good[38]));
        QCOMPARE(int(ack[7]), 0x11);

        QVERIFY(_peer->waitForDatagrams(4, 3000));
        const auto frames = _peer->frames();
        // Four datagrams hold three frames, since the two noise bytes hold none. The bad-checksum
        // frame is whole but unacknowledged; the cut one is truncated.
        QCOMPARE(int(frames.size()), 3);
        QVERIFY(!frames[0].checksumOk && !frames[0].acked && !frames[0].truncated);
        QVERIFY(!frames[1].checksumOk && !frames[1].acked && frames[1].truncated);
        QVERIFY(frames[2].checksumOk && frames[2].acked);
        QCOMPARE(int(_peer->datagrams().size()), 4);
    }

    void ignoreFirstSendsLosesEarlyArrivals()
    {
        sim::PeerOptions o;
        // The first two arrivals of each distinct frame are dropped. a arrives 1st, 3rd and 4th,
        // so the 4th is acknowledged. a2 arrives 2nd, 5th and 6th, so the 6th is. That gives "1-
        // 0- 1- 1+ 0- 0+".
        o.ignoreFirstSends = 2;
        QVERIFY(startPeer(o));
        const Bytes a = shortFrame(0x0812, {{0, 1}});
        const Bytes a2 = shortFrame(0x0812, {{0, 0}}); // another frame: counted on its own
        for (const Bytes* f : {&a, &a2, &a, &a, &a2, &a2})
            send(*f);
        // Only two acknowledgements return, in arrival order, each echoing its frame's checksum
        // byte.
        Bytes ack = _pc.next();
        QCOMPARE(int(ack[6]), int(a[38]));
        ack = _pc.next();
        QCOMPARE(int(ack[6]), int(a2[38]));

        QVERIFY(_peer->waitForFrames(0x0812, 6, kDeadlineMs));
        QStringList fate;
        for (const auto& f : _peer->frames())
            fate << QString("%1%2").arg(f.p(0)).arg(f.dropped ? "-" : (f.acked ? "+" : "?"));
        QCOMPARE(fate, (QStringList{"1-", "0-", "1-", "1+", "0-", "0+"}));

        // A lost inquiry is not answered either: the answer follows the one acknowledged arrival.
        _peer->setIgnoreFirstSends(1);
        send(shortFrame(0x0800));
        send(shortFrame(0x0800));
        const auto answer = _pc.framesUntil(sim::kCmdAllCmdEnd);
        QCOMPARE(answer.front().cmd, uint16_t(sim::kCmdAck));
        QCOMPARE(std::count_if(answer.begin(), answer.end(), [](const auto& f) { return f.cmd == sim::kCmdAck; }), 1L);
        QCOMPARE(std::count_if(answer.begin(), answer.end(), [](const auto& f) { return f.cmd == sim::kRepGlobal; }), 1L);
    }

    void neverAckStillActs()
    {
        sim::PeerOptions o;
        // With neverAck the inquiry is still answered in full, up to 0x0600, but no 0x0400
        // appears.
        o.neverAck = true;
        QVERIFY(startPeer(o));
        send(shortFrame(0x0800));
        const auto answer = _pc.framesUntil(sim::kCmdAllCmdEnd);
        QVERIFY(!answer.empty());
        QCOMPARE(answer.back().cmd, uint16_t(sim::kCmdAllCmdEnd));
        QVERIFY(std::none_of(answer.begin(), answer.end(), [](const auto& f) { return f.cmd == sim::kCmdAck; }));

        // The option can be switched while running. Byte 4 of the next answer is the low byte of
        // 0x0400.
        _peer->setNeverAck(false);
        send(shortFrame(0x0811, {{0, 1}}));
        QCOMPARE(int(_pc.next()[4]), 0x00); // 0x0400 at last
    }

    // --- a processor slow to answer ---

    // Held answers: acknowledged and acted on at once, answered at the
    // release, in the order of their commands. Discovery is never held.
    void answersWaitUntilReleased()
    {
        QVERIFY(startPeer());
        _peer->holdAnswers(true);
        // p0 is the level and p1 stays 50. The global report later shows the level at payload byte
        // 2.
        const auto level = [](uint8_t v) { return shortFrame(sim::kCmdSetBrightGamma, {{0, v}, {1, 50}}); };
        for (uint8_t v : {5, 6}) {
            send(level(v));
            // Each command's acknowledgement comes at once, alone in its datagram, while its
            // answer is held.
            QCOMPARE(describe(_pc.next()), QStringList{"S 0400 @0 ok"});
        }
        // The state already holds the last level, 6, though neither answer has gone out.
        QCOMPARE(int(_peer->stateCopy().global.brightLevel), 6);
        QVERIFY(_pc.next(200).empty());
        QCOMPARE(_peer->waitingAnswers(), std::size_t(2));
        // The record of the latest brightness frame already counts one answer, though nothing was
        // sent.
        QCOMPARE(_peer->framesWithCmd(sim::kCmdSetBrightGamma).back().answers, std::size_t(1));
        // A discovery search (p0 0xFF) is answered with 0x8080 at once, despite the hold.
        send(shortFrame(sim::kCmdSearch, {{0, 0xFF}}));
        QCOMPARE(describe(_pc.next()), QStringList{"S 8080 @0 ok"});

        // Holding no more, a new answer still waits behind the others.
        _peer->holdAnswers(false);
        send(level(7));
        QCOMPARE(describe(_pc.next()), QStringList{"S 0400 @0 ok"});
        QCOMPARE(_peer->waitingAnswers(), std::size_t(3));

        // releaseAnswers returns how many it sent. The three reports come one per datagram,
        // carrying levels 5, 6 and 7 in command order.
        QCOMPARE(_peer->releaseAnswers(), std::size_t(3));
        for (int v : {5, 6, 7}) {
            const Bytes d = _pc.next();
            QCOMPARE(describe(d), QStringList{"S 0901 @0 ok"});
            QCOMPARE(int(d[6 + 2]), v);
        }
        QCOMPARE(_peer->waitingAnswers(), std::size_t(0));
        // Nothing waits: answers go at once again.
        send(level(8));
        QCOMPARE(describe(_pc.next()), QStringList{"S 0400 @0 ok"});
        QCOMPARE(int(_pc.next()[6 + 2]), 8);
    }

    // A delay (kov_sim_peer --answer-delay-ms): the acknowledgement first, the
    // answer after it.
    void answersAfterADelay()
    {
        sim::PeerOptions o;
        // The acknowledgement must not wait for the 150 ms delay; only the report does.
        o.answerDelayMs = 150;
        QVERIFY(startPeer(o));
        send(shortFrame(sim::kCmdSetBrightGamma, {{0, 9}, {1, 50}}));
        QCOMPARE(describe(_pc.next()), QStringList{"S 0400 @0 ok"});
        const Bytes report = _pc.next();
        QCOMPARE(describe(report), QStringList{"S 0901 @0 ok"});
        QCOMPARE(int(report[6 + 2]), 9);
    }

    // --- the whole-state answer ---

    void answersWholeStateInquiry_data()
    {
        QTest::addColumn<int>("perDatagram");
        QTest::addColumn<int>("datagrams");
        // 54 reports and the closing 0x0600 after the acknowledgement.
        QTest::newRow("one report per datagram") << 1 << 1 + 55;
        QTest::newRow("seven per datagram") << 7 << 1 + 8;
    }
    void answersWholeStateInquiry()
    {
        QFETCH(int, perDatagram);
        QFETCH(int, datagrams);
        sim::PeerOptions o;
        o.reportsPerDatagram = perDatagram;
        QVERIFY(startPeer(o));
        // The state is changed under the lock because the receive thread already runs. Unlocking
        // before the inquiry lets the processor read it.
        auto guard = _peer->lockState(); // the receive thread runs already
        sim::SimState& s = _peer->state();
        s.global.displaySwitch = 1;
        s.global.brightLevel = 9;
        s.global.inputColorRange[0] = 1;
        s.global.inputColorRange[1] = 2;
        s.global.auxColorSpace = {{1, 0, 0, 1}};
        s.global.auxResoMode = {{0, 1, 0, 0}};
        s.global.saveIncludeAux = 1;
        s.boards[2] = {0x1234, "INPUT 2.5"};
        s.outputs[2].hact = 3840;
        s.outputs[2].resoId = 9;
        s.banks[1].layers[2].layerOn = 1;
        s.banks[1].layers[2].logoOn = 1;
        s.banks[1].layers[2].layerHact = 960;
        s.banks[1].layers[2].mirrored = 1;
        s.banks[0].layers[3].brightness = 77;
        s.banks[0].layers[0].priority = 3;
        s.banks[0].layers[3].priority = 0;
        s.inputs[7].cropOn = 1;
        s.inputs[7].cropHs = 0x0102;
        s.inputs[7].edidFps = 5994;
        s.inputs[5].exists = 1;
        s.inputs[5].signalHact = 1280;
        s.inputs[5].fps = 50;
        s.presets[0] = {3, 2, 1, 0};
        s.presets[1] = {3, 0, 1, 1};
        s.banks[1].keying.lumaOn = 1;
        s.banks[1].keying.chromaMaxR = 200;
        s.logos[1] = {1, 10, 20, 300, 400};
        guard.unlock();

        send(shortFrame(0x0800));
        int got = 0;
        const auto f = _pc.framesUntil(sim::kCmdAllCmdEnd, &got);
        QCOMPARE(got, datagrams);
        QCOMPARE(_pc.lastFromPort, _peer->boundPort());
        // 56 frames: the acknowledgement, 54 reports, then 0x0600.
        QCOMPARE(int(f.size()), 56);
        QCOMPARE(f.front().cmd, uint16_t(sim::kCmdAck));
        QStringList counts;
        for (uint16_t cmd : {0x0900, 0x0901, 0x0902, 0x0903, 0x0904, 0x0905, 0x0906, 0x0907, 0x0908, 0x090B, 0x090C, 0x0600})
            counts << QString("%1:%2").arg(cmd, 4, 16, QChar('0')).arg(
                std::count_if(f.begin(), f.end(), [cmd](const auto& x) { return x.cmd == cmd; }));
        // The counts sum to 54 reports. For example, 0x0903 and 0x0904 each number 8, one per bank
        // (2) and layer (4).
        QCOMPARE(counts.join(' '), QString("0900:4 0901:1 0902:5 0903:8 0904:8 0905:12 0906:1 0907:1 0908:1 090b:12 090c:1 0600:1"));
        for (const auto& x : f) {
            // Every answer frame has a valid checksum and the default header 0x28 0x38.
            QVERIFY(x.checksumOk);
            QCOMPARE(int(x.bytes[2]), 0x28);
            QCOMPARE(int(x.bytes[3]), 0x38);
        }
        // The logo report comes last before the closing frame: the program takes it as an end too.
        QCOMPARE(f[f.size() - 2].cmd, uint16_t(sim::kRepLogos));

        const auto* g = findReport(f, 0x0901);
        // Payload byte 0 holds the display switch and byte 2 the brightness, 1 and 9 as set above.
        QCOMPARE(int(pl(g, 0)), 1);
        QCOMPARE(int(pl(g, 2)), 9);
        QCOMPARE(int(pl(g, 19)), 0x12);
        QCOMPARE(int(pl(g, 20)), 0x00);
        QCOMPARE(int(pl(g, 26)), 0x41);
        QCOMPARE(int(pl(g, 28)), 0x10);
        QCOMPARE(int(pl(g, 31)), 1);

        // The board report is found by payload byte 2 = 2. The version is a word at 3, and the
        // name fills 22 bytes from frame offset 11, zero-padded.
        const auto* board = findReport(f, 0x0900, 2, 2);
        QVERIFY(board);
        QCOMPARE(plw(board, 3), uint16_t(0x1234));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(board->bytes.data()) + 11, 22),
                 QByteArray("INPUT 2.5").leftJustified(22, '\0'));

        const auto* out = findReport(f, 0x0902, 0, 2);
        QVERIFY(out);
        // Byte 1 holds resoId 9 and the word at 2 holds hact 3840, both set above.
        QCOMPARE(int(pl(out, 1)), 9);
        QCOMPARE(plw(out, 2), uint16_t(3840));
        QCOMPARE(plw(out, 6), uint16_t(6000));

        // The layer report for bank 1 (byte 0), layer 2 (byte 2). Byte 4 is 0x06 with layerOn and
        // logoOn set, the word at 21 is layerHact 960, and byte 31 is mirrored.
        const auto* layer = findReport(f, 0x0903, 2, 2, 0, 1);
        QVERIFY(layer);
        QCOMPARE(int(pl(layer, 3)), 2);
        QCOMPARE(int(pl(layer, 4)), 0x06);
        QCOMPARE(plw(layer, 21), uint16_t(960));
        QCOMPARE(int(pl(layer, 31)), 1);

        // Brightness 77 is at byte 3. Byte 1 stays filler.
        const auto* pic = findReport(f, 0x0904, 2, 3, 0, 0);
        QVERIFY(pic);
        QCOMPARE(int(pl(pic, 3)), 77);
        QCOMPARE(int(pl(pic, 1)), 0x55);

        // The crop report carries the input index both at byte 31, where it is looked up, and at
        // byte 0.
        const auto* crop = findReport(f, 0x0905, 31, 7);
        QVERIFY(crop);
        QCOMPARE(int(pl(crop, 0)), 7);
        QCOMPARE(int(pl(crop, 2)), 1);
        QCOMPARE(plw(crop, 3), uint16_t(0x0102));
        QCOMPARE(plw(crop, 20), uint16_t(5994));

        // The signal report for input 5 is found by byte 1. Its width, 1280, is a word at 5 and
        // its rate, 50, is at byte 19.
        const auto* sig = findReport(f, 0x090B, 1, 5);
        QVERIFY(sig);
        QCOMPARE(int(pl(sig, 0)), 5);
        QCOMPARE(plw(sig, 5), uint16_t(1280));
        QCOMPARE(int(pl(sig, 19)), 50);
        QCOMPARE(int(pl(sig, 31)), 1);

        const auto* presets = findReport(f, 0x0906);
        // Each preset packs four 2-bit values, high to low. {3,2,1,0} gives 3<<6|2<<4|1<<2|0 =
        // 0xE4, {3,0,1,1} gives 0xC5, and the untouched third preset gives 0.
        QCOMPARE(int(pl(presets, 0)), 0xE4);
        QCOMPARE(int(pl(presets, 1)), 0xC5);
        QCOMPARE(int(pl(presets, 2)), 0x00);

        const auto* keys = findReport(f, 0x0907);
        // Bank 1's keying starts at payload byte 12: chromaMaxR at 12+2 and lumaOn at 12+11. Bank
        // 0's lumaOn, at byte 11, stays 0.
        QCOMPARE(int(pl(keys, 12 + 2)), 200);
        QCOMPARE(int(pl(keys, 12 + 11)), 1);
        QCOMPARE(int(pl(keys, 11)), 0);

        const auto* logos = findReport(f, 0x0908);
        // Logo 1 starts at byte 9 with its on flag, then words from 10: x 10, y 20, w 300, h 400,
        // so h sits at 16.
        QCOMPARE(int(pl(logos, 9)), 1);
        QCOMPARE(plw(logos, 10), uint16_t(10));
        QCOMPARE(plw(logos, 16), uint16_t(400));

        // Selector 1 puts bank 0 under edit: its priorities.
        const auto* prio = findReport(f, 0x090C);
        // Bank 0's priorities start as 0..3, with layer 0 set to 3 and layer 3 set to 0, giving
        // {3, 1, 2, 0}.
        QCOMPARE((Bytes{pl(prio, 0), pl(prio, 1), pl(prio, 2), pl(prio, 3)}), (Bytes{3, 1, 2, 0}));

        QCOMPARE(int(pl(&f.back(), 2)), 0xAA);
    }

    // --- records ---

    void recordsDatagramsAndFrames()
    {
        QVERIFY(startPeer());
        const Bytes inner = shortFrame(0x080B, {{2, 1}});
        // The leading byte 0x99 is not a frame, but it stays part of the recorded datagram.
        const Bytes datagram = concat({{0x99}, shortFrame(0x0812, {{0, 1}}), sim::makeLongFrame({inner})});
        send(datagram);
        // The inner frame is scanned last, so waiting for it means the whole datagram is handled.
        QVERIFY(_peer->waitForFrames(0x080B, 1, kDeadlineMs));

        const auto d = _peer->datagrams();
        QCOMPARE(int(d.size()), 1);
        QCOMPARE(d[0].bytes, datagram);
        QCOMPARE(QString::fromStdString(d[0].fromIp), QString("127.0.0.1"));
        QCOMPARE(d[0].fromPort, _pc.port());

        const auto f = _peer->frames();
        // Three frames: the short one, the long one, and its inner frame. The stray byte adds
        // none.
        QCOMPARE(int(f.size()), 3);
        QCOMPARE(f[0].cmd, uint16_t(0x0812));
        QVERIFY(f[1].isLong && f[1].checksumOk && !f[1].inner);
        QVERIFY(f[2].inner && f[2].checksumOk);
        QCOMPARE(f[2].bytes, inner);
        QCOMPARE(int(f[2].p(2)), 1);
        for (const auto& x : f) {
            QCOMPARE(x.datagram, std::size_t(0));
            QCOMPARE(x.fromPort, _pc.port());
        }
        QCOMPARE(int(_peer->framesWithCmd(0x0402).size()), 1);
        // There is only one 0x080B, so waiting for two fails after 20 ms. The predicate form
        // succeeds at 0 ms because three ok frames are already recorded.
        QVERIFY(!_peer->waitForFrames(0x080B, 2, 20));
        QVERIFY(_peer->waitForFrames([](const sim::ReceivedFrame& x) { return x.checksumOk; }, 3, 0));

        // clear() drops both records but keeps the last sender.
        _peer->clear();
        QVERIFY(_peer->frames().empty());
        QVERIFY(_peer->datagrams().empty());
        QCOMPARE(_peer->lastSender().second, _pc.port());
    }

    void onFrameHookSeesEveryFrame()
    {
        // The hook runs on the processor's thread, so `seen` is guarded by the mutex here and at
        // the final check.
        std::vector<uint16_t> seen;
        std::mutex m;
        sim::PeerOptions o;
        // The hook sees every frame, bad ones included, and may answer through the processor it is
        // given.
        o.onFrame = [&](sim::SimProcessor& p, const sim::ReceivedFrame& f) {
            {
                std::lock_guard<std::mutex> lk(m);
                seen.push_back(f.cmd);
            }
            if (f.cmd == 0x0808 && f.checksumOk) { // a test answering a command on its own
                sim::Payload r = sim::blankPayload();
                r[2] = f.p(1);
                p.sendReport(sim::kRepPicture, r);
            }
        };
        QVERIFY(startPeer(o));
        Bytes bad = shortFrame(0x0811);
        bad[38] ^= 1;
        // The bad 0x0811 is not acknowledged, yet the hook still sees it. The good 0x0808 carries
        // p1 = 3, which the report echoes at payload byte 2.
        send(concat({bad, shortFrame(0x0808, {{1, 3}})}));
        QCOMPARE(int(_pc.next()[4]), 0x00); // acknowledgement first
        const Bytes report = _pc.next();
        QCOMPARE(int(report[4] | report[5] << 8), 0x0904);
        QCOMPARE(int(report[6 + 2]), 3);
        std::lock_guard<std::mutex> lk(m);
        QCOMPARE(seen, (std::vector<uint16_t>{0x0811, 0x0808}));
    }

    // --- forged datagrams ---

    void forgesReportsAndRawBytes()
    {
        QVERIFY(startPeer());
        // Without an explicit destination nothing can be sent before anyone has spoken. An address
        // that cannot be parsed also fails.
        QVERIFY(!_peer->sendRaw({0x01})); // nobody has spoken yet
        QVERIFY(!_peer->sendRaw({0x01}, "not an address", 1));

        sim::Payload p = sim::blankPayload();
        p[0] = 7;
        QVERIFY(_peer->sendReport(sim::kRepPixelGrab, p, "127.0.0.1", _pc.port()));
        // frameOf builds exactly the bytes that sendReport puts on the wire.
        QCOMPARE(_pc.next(), _peer->frameOf(sim::kRepPixelGrab, p));

        // Once the PC has spoken, sendRaw with no destination goes to it, and the bytes arrive
        // unframed, exactly as given.
        send(shortFrame(0x0812, {{0, 0}}));
        QVERIFY(!_pc.next().empty()); // its acknowledgement
        const Bytes junk = {0xED, 0xCB, 0x00};
        QVERIFY(_peer->sendRaw(junk));
        QCOMPARE(_pc.next(), junk);
        // sendWholeState sends the inquiry answer unprompted: it starts with the board version
        // report, with no acknowledgement first.
        QVERIFY(_peer->sendWholeState());
        const auto answer = _pc.framesUntil(sim::kCmdAllCmdEnd);
        QCOMPARE(answer.front().cmd, uint16_t(sim::kRepBoardVersion));
    }

    void sendsHeartbeatsToTheLastSender()
    {
        sim::PeerOptions o;
        o.heartbeatMs = 20;
        // With answerInquiry off, the inquiry brings only its acknowledgement. After that the PC,
        // as last sender, receives heartbeats every 20 ms.
        o.answerInquiry = false;
        QVERIFY(startPeer(o));
        send(shortFrame(0x0800));
        const auto frames = _pc.framesUntil(sim::kCmdHeartbeat);
        QVERIFY(!frames.empty());
        const auto& beat = frames.back();
        QCOMPARE(beat.cmd, uint16_t(sim::kCmdHeartbeat));
        QVERIFY(beat.checksumOk);
        // A heartbeat's payload is all filler.
        QVERIFY(std::all_of(beat.bytes.begin() + 6, beat.bytes.end() - 1, [](uint8_t x) { return x == 0x55; }));
        // A second heartbeat follows, so they keep coming.
        QCOMPARE(_pc.framesUntil(sim::kCmdHeartbeat).back().cmd, uint16_t(sim::kCmdHeartbeat));
    }

    // --- discovery and address repair ---

    void answersDiscovery_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("replyCmd");
        QTest::newRow("model 1") << 1 << 0x8080;
        QTest::newRow("model 2, 0x8081") << 2 << 0x8081;
    }
    void answersDiscovery()
    {
        QFETCH(int, model);
        QFETCH(int, replyCmd);
        sim::PeerOptions o;
        o.model = model;
        o.discoveryReplyCmd = static_cast<uint16_t>(replyCmd);
        o.secondIp = "127.0.0.9";
        QVERIFY(startPeer(o));
        // A processor's own reply (p0 != 0xFF) is not an inquiry: no answer, no acknowledgement.
        send(shortFrame(0x8080, {{0, 3}}));
        // Only p0 0xFF makes an inquiry. The reply's 39 bytes hold the model byte at 8 (filler
        // unless model 2), the MAC at 9..14 and the bound address at 15..18. The second address at
        // 23..26 appears for model 2 only.
        send(shortFrame(0x8080, {{0, 0xFF}, {1, 127}, {2, 0}, {3, 0}, {4, 1}}));
        const Bytes r = _pc.next();
        QCOMPARE(int(r.size()), 39);
        QCOMPARE(int(r[4] | r[5] << 8), replyCmd);
        QCOMPARE(int(r[6]), 3);
        QCOMPARE(int(r[7]), 9);
        QCOMPARE(int(r[8]), model == 2 ? 2 : 0x55);
        QCOMPARE(Bytes(r.begin() + 9, r.begin() + 15), Bytes(o.mac.begin(), o.mac.end()));
        QCOMPARE(Bytes(r.begin() + 15, r.begin() + 19), (Bytes{127, 0, 0, 2}));
        QCOMPARE(Bytes(r.begin() + 23, r.begin() + 27), (model == 2 ? Bytes{127, 0, 0, 9} : Bytes(4, 0x55)));
        QCOMPARE(r[38], plainSum(r, 0, 37));
        // Nothing answers the earlier frame with p0 3.
        QVERIFY(_pc.next(50).empty());
    }

    void setAddressForItsMacOnly()
    {
        QVERIFY(startPeer());
        const auto mac = _peer->options().mac;
        // The MAC fills payload bytes 0..5, and the first byte can be replaced. The new address
        // fills bytes 6..9.
        auto setAddress = [&](uint8_t firstMacByte) {
            sim::Payload p = sim::blankPayload();
            std::copy(mac.begin(), mac.end(), p.begin());
            p[0] = firstMacByte;
            const uint8_t ip[4] = {127, 0, 0, 31};
            std::copy(ip, ip + 4, p.begin() + 6);
            return sim::makeShortFrame(0x8100, p);
        };
        // A frame naming another MAC must be ignored, so the first reply belongs to the matching
        // one.
        send(setAddress(mac[0] ^ 0xFF)); // another processor's
        send(setAddress(mac[0]));
        const Bytes r = _pc.next();
        QCOMPARE(int(r[4] | r[5] << 8), 0x8100);
        QCOMPARE(Bytes(r.begin() + 9, r.begin() + 15), Bytes(mac.begin(), mac.end()));
        QCOMPARE(Bytes(r.begin() + 15, r.begin() + 19), (Bytes{127, 0, 0, 31}));
        // The reply repeats the MAC and the new address, and announcedAddress follows it. No
        // second reply comes.
        QCOMPARE(QString::fromStdString(_peer->announcedAddress()), QString("127.0.0.31"));
        QVERIFY(_pc.next(50).empty());
    }

    // --- life cycle ---

    void stopsPromptlyAndRestarts()
    {
        QVERIFY(startPeer());
        const uint16_t port = _peer->boundPort();
        QVERIFY(port != 0);
        QVERIFY(_peer->isRunning());
        _peer->stop(); // the thread sits in poll(): stop must wake it
        QVERIFY(!_peer->isRunning());
        // A second stop is harmless, and sending fails once stopped.
        _peer->stop();
        QVERIFY(!_peer->sendRaw({0x01}, "127.0.0.1", _pc.port()));

        sim::PeerOptions o;
        o.bindIp = kPeerIp;
        o.port = port;
        // Binding the same port again shows that stop released the socket.
        _peer = std::make_unique<sim::SimProcessor>(o);
        QVERIFY2(_peer->start(), _peer->lastError().c_str());
        send(shortFrame(0x0811, {{0, 0}}));
        QCOMPARE(int(_pc.next().size()), 39);
        // The destructor stops a running processor.
    }

    void bindFailures_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("portTaken");
        // The rows cover an unparsable name, an address not on this machine, and a port held by
        // another processor with address reuse off.
        QTest::newRow("not an address") << "no.such.host" << false;
        QTest::newRow("address not on this machine") << "192.0.2.1" << false;
        QTest::newRow("port taken, no address reuse") << kPeerIp << true;
    }
    void bindFailures()
    {
        QFETCH(QString, ip);
        QFETCH(bool, portTaken);
        sim::PeerOptions o;
        o.bindIp = ip.toStdString();
        o.port = 0;
        o.reuseAddress = false;
        // The holder keeps the port bound for the whole test, so the second processor's bind
        // fails.
        std::unique_ptr<sim::SimProcessor> holder;
        if (portTaken) {
            holder = std::make_unique<sim::SimProcessor>(o);
            QVERIFY(holder->start());
            o.port = holder->boundPort();
        }
        sim::SimProcessor peer(o);
        QVERIFY(!peer.start());
        QVERIFY(!peer.isRunning());
        // The error message must name the requested address.
        QVERIFY2(QString::fromStdString(peer.lastError()).contains(ip), peer.lastError().c_str());
    }
};

QTEST_GUILESS_MAIN(TstSimPeer)
#include "tst_sim_peer.moc"
