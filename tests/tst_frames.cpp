// KOV_TEST_LINK: kov_core
// Frames, checksums and the receive scanners, byte for byte.

#include "FrameDef.h"
#include "MiddleHandler.h"
#include "TestSupport.h"

#include <QtTest>

#include <vector>

using Bytes = std::vector<BYTE>;

namespace {

Bytes shortFrame(CMD_CODE cmd, BYTE fill = 0x55)
{
    BYTE payload[32];
    std::memset(payload, fill, sizeof payload);
    // Builds one short frame for command cmd whose 32-byte payload is all fill; BuildShortFrame
    // writes header, payload and checksum into the Frame::kShortSize bytes.
    Bytes f(Frame::kShortSize);
    BuildShortFrame(f.data(), cmd, payload);
    return f;
}

Bytes longFrame(const std::vector<Bytes>& inner, CMD_CODE cmd = CMD_LONG_FRAME)
{
    // The body is padded with 0x55 so bytes past the inner frames have a known value, and the
    // inner frames are copied back to back from its start.
    Bytes body(Frame::kLongBodySize, 0x55);
    size_t at = 0;
    for (const Bytes& f : inner) {
        std::copy(f.begin(), f.end(), body.begin() + static_cast<long>(at));
        at += f.size();
    }
    Bytes l(Frame::kLongSize);
    // The count byte given to BuildLongFrame is the number of inner frames, so an empty list gives
    // a long frame with count 0.
    BuildLongFrame(l.data(), cmd, body.data(), static_cast<BYTE>(inner.size()));
    return l;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    // Joins byte runs in order, so rows can put noise, whole frames and cut pieces into one
    // datagram.
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Records each short frame the scanner hands on: its command and a copy of its 32 payload bytes,
// in dispatch order.
struct Seen {
    QVector<CMD_CODE> cmds;
    QVector<QByteArray> payloads;
};

Seen scan(const Bytes& data, bool* complete = nullptr)
{
    Seen seen;
    FrameSink sink;
    sink.onShort = [&](CMD_CODE cmd, const BYTE* p) {
        seen.cmds << cmd;
        seen.payloads << QByteArray(reinterpret_cast<const char*>(p), 32);
    };
    // Long frames are opened with ScanLongBody through the same sink, so their inner frames land
    // in the same lists, in order, between the short frames around them.
    sink.onLong = [&](const BYTE* body) { ScanLongBody(body, sink); };
    const bool ok = ScanDatagram(data.data(), static_cast<int>(data.size()), sink);
    // complete receives ScanDatagram's result, which the rows expect false when the data ends
    // inside a frame.
    if (complete)
        *complete = ok;
    return seen;
}

} // namespace

// Lets Bytes be used as a QTest data column.
Q_DECLARE_METATYPE(Bytes)

class TestFrames : public QObject
{
    Q_OBJECT
private slots:
    void inquiryFrameIsByteExact()
    {
        // Six header bytes, then the 32 payload bytes of 0x55 at offsets 6 to 37, then the
        // checksum at offset 38.
        const Bytes f = shortFrame(CMD_INQUIRE_ALL);
        const Bytes head{0xED, 0xCB, 0x28, 0x38, 0x00, 0x08};
        QVERIFY(std::equal(head.begin(), head.end(), f.begin()));
        for (int i = 6; i < 38; ++i)
            QCOMPARE(f[i], BYTE(0x55));
        QCOMPARE(f[38], BYTE(0xC0));
    }

    void panelFrameChecksumSkipsFirstThreeBytes()
    {
        BYTE f[39];
        BYTE payload[32];
        std::memset(payload, 0x55, 32);
        payload[0] = 0x01;
        BuildShortFrame(f, 0x0001, payload);
        // CalcCRC starting at offset 3 must give the same value BuildShortFrame stored at offset
        // 38, so the first three bytes take no part in this checksum.
        QCOMPARE(CalcCRC(f + 3, 36), BYTE(0x85));
        QCOMPARE(f[38], BYTE(0x85));
    }

    void checkSumLogsMismatch()
    {
        LogCapture log;
        const BYTE data[3] = {1, 2, 3};
        // CheckSum compares its own sum with the received value: 1+2+3 = 6 passes, 7 fails and
        // logs one line with both values in hex.
        QVERIFY(CheckSum(data, 3, 6));
        QVERIFY(!CheckSum(data, 3, 7));
        QCOMPARE(log.count("Checksum Error, Rec: 0x07, Cal: 0x06\n"), 1);
        QVERIFY(CheckSum(data, 0, 0)); // nothing summed is 0
    }

    void longFrameLayout()
    {
        const Bytes l = longFrame({shortFrame(0x0901), shortFrame(0x0902)});
        // 1359 bytes are 14 header bytes, the 1344 body bytes and one checksum byte; the first
        // inner frame starts at offset 14, the next 39 bytes later, and the last byte is the plain
        // sum of the 1358 before it.
        QCOMPARE(l.size(), size_t(1359));
        const Bytes head{0xD1, 0xE2, 0xF3, 0x04, 0x15, 0x26, 0x37, 0x48, 0x02, 0x04, 0x02, 0x55, 0x55, 0x55};
        QVERIFY(std::equal(head.begin(), head.end(), l.begin()));
        QCOMPARE(l[14], BYTE(0xED));
        QCOMPARE(l[14 + 39], BYTE(0xED));
        QCOMPARE(l[1358], SumBytes(l.data(), 1358));
    }

    void scanner_data()
    {
        QTest::addColumn<Bytes>("datagram");
        QTest::addColumn<QVector<CMD_CODE>>("expected");
        QTest::addColumn<bool>("complete");

        const Bytes a = shortFrame(0x0901);
        const Bytes b = shortFrame(0x0902, 0x11);
        Bytes bad = shortFrame(0x0903);
        // Flipping every bit of the checksum byte makes the frame fail its check while its bytes
        // stay in place.
        bad[38] ^= 0xFF;
        Bytes innerBad = shortFrame(0x0904);
        // One flipped payload bit spoils only this inner frame, so its neighbours in the long body
        // still pass.
        innerBad[20] ^= 1;

        QTest::newRow("one frame") << a << QVector<CMD_CODE>{0x0901} << true;
        QTest::newRow("two frames in order") << cat({a, b}) << QVector<CMD_CODE>{0x0901, 0x0902} << true;
        QTest::newRow("noise before") << cat({Bytes{1, 2, 0xED, 3, 0xD1, 0xE2}, a}) << QVector<CMD_CODE>{0x0901}
                                      << true;
        QTest::newRow("bad checksum then good") << cat({bad, a}) << QVector<CMD_CODE>{0x0901} << true;
        // ED CB in noise swallows 39 bytes, even a frame that starts inside them.
        QTest::newRow("ED CB in noise hides a frame")
            << cat({Bytes{0xED, 0xCB, 0, 0}, a, Bytes(3, 0), b}) << QVector<CMD_CODE>{0x0902} << true;
        QTest::newRow("truncated frame") << Bytes(a.begin(), a.begin() + 20) << QVector<CMD_CODE>{} << false;
        QTest::newRow("frame then truncated") << cat({a, Bytes(b.begin(), b.begin() + 38)})
                                              << QVector<CMD_CODE>{0x0901} << false;
        // A single trailing byte that could start a frame does not count as a cut frame: complete
        // stays true.
        QTest::newRow("lone magic at the end") << cat({a, Bytes{0xED}}) << QVector<CMD_CODE>{0x0901} << true;
        QTest::newRow("long frame n=0") << longFrame({}) << QVector<CMD_CODE>{} << true;
        QTest::newRow("long frame n=3, one bad")
            << longFrame({a, innerBad, b}) << QVector<CMD_CODE>{0x0901, 0x0902} << true;
        // A long frame under another command than CMD_LONG_FRAME is dropped whole; its inner frame
        // is never scanned.
        QTest::newRow("long frame of another code dropped")
            << longFrame({a}, 0x0403) << QVector<CMD_CODE>{} << true;
        const Bytes whole = longFrame({a});
        QTest::newRow("long frame cut short") << Bytes(whole.begin(), whole.begin() + 200) << QVector<CMD_CODE>{}
                                              << false;
        // The scan goes on after a long frame, so a short frame behind it is still handed on.
        QTest::newRow("long then short") << cat({longFrame({a}), b}) << QVector<CMD_CODE>{0x0901, 0x0902} << true;
        QTest::newRow("empty") << Bytes{} << QVector<CMD_CODE>{} << true;
    }

    void scanner()
    {
        QFETCH(Bytes, datagram);
        QFETCH(QVector<CMD_CODE>, expected);
        QFETCH(bool, complete);
        // ok starts false so the comparison only passes if scan really wrote true where true is
        // expected.
        bool ok = false;
        const Seen seen = scan(datagram, &ok);
        QCOMPARE(seen.cmds, expected);
        QCOMPARE(ok, complete);
    }

    void scannerHandsOnPayload()
    {
        const Seen seen = scan(shortFrame(0x0905, 0x21));
        QCOMPARE(seen.payloads.size(), 1);
        // The pointer handed on must point at the 32 payload bytes, here all 0x21.
        QCOMPARE(seen.payloads[0], QByteArray(32, 0x21));
    }

    void longFrameCountAboveCapacityRefused()
    {
        // A forged count must not make the rescan run past the 1344 body bytes.
        Bytes l = longFrame({shortFrame(0x0901)});
        // 35 inner frames need 35 × 39 = 1365 bytes, more than the 1344 body bytes; 34 × 39 = 1326
        // would still fit.
        l[Frame::kLongCountOffset] = 35;
        // Recomputes the long frame's checksum after the count byte changed, so the frame is
        // refused for its count and not for its sum.
        CalcCRC(l.data(), Frame::kLongSize);
        LogCapture log;
        QVERIFY(scan(l).cmds.isEmpty());
        // 255, the largest byte value, must be refused the same way.
        l[Frame::kLongCountOffset] = 255;
        CalcCRC(l.data(), Frame::kLongSize);
        QVERIFY(scan(l).cmds.isEmpty());
        QCOMPARE(log.countContaining("Long frame refused"), 2);
    }

    void scannerLogLines()
    {
        Bytes bad = shortFrame(0x0903);
        bad[38] ^= 0xFF;
        LogCapture log;
        // One corrupted short frame and an empty long frame give exactly these three log lines,
        // each once.
        scan(cat({bad, longFrame({})}));
        QCOMPARE(log.count("chech Sum Error\n"), 1);
        QCOMPARE(log.countContaining("Checksum Error, Rec:"), 1);
        QCOMPARE(log.count("GetLongCommandParam B_Frac_Num:0"), 1);
    }

    void scannerSurvivesRandomBytes()
    {
        // Random noise, and valid frames cut anywhere. The cut data is a view
        // of the whole stream, so the rest of a cut frame lies just past the
        // end: a scanner that read beyond the end would find it valid and
        // dispatch it.
        std::srand(17);
        // Short frame, long frame holding one short frame, short frame, laid end to end.
        const Bytes stream = cat({shortFrame(0x0901), longFrame({shortFrame(0x0902)}), shortFrame(0x0903)});
        // A command is expected only once its frame's last byte lies within len: len = 39 + 1359 =
        // 1398 gives 0x0901 and 0x0902 but not 0x0903.
        const int ends[3] = {Frame::kShortSize, Frame::kShortSize + Frame::kLongSize, int(stream.size())};
        const CMD_CODE cmds[3] = {0x0901, 0x0902, 0x0903};
        for (int round = 0; round < 2000; ++round) {
            // Round 0 scans the whole stream; every other round a random length below its size.
            const int len = round == 0 ? int(stream.size()) : std::rand() % int(stream.size());
            QVector<CMD_CODE> expected;
            for (int k = 0; k < 3; ++k) {
                if (ends[k] <= len)
                    expected << cmds[k];
            }
            Seen seen;
            FrameSink sink;
            sink.onShort = [&](CMD_CODE cmd, const BYTE*) { seen.cmds << cmd; };
            sink.onLong = [&](const BYTE* body) { ScanLongBody(body, sink); };
            ScanDatagram(stream.data(), len, sink);
            QCOMPARE(seen.cmds, expected);
        }
        for (int round = 0; round < 2000; ++round) {
            // Random runs of up to 199 bytes, about a quarter of them 0xED so that frame starts
            // are frequent.
            Bytes d(static_cast<size_t>(std::rand() % 200));
            for (BYTE& x : d)
                x = static_cast<BYTE>(std::rand() % 4 == 0 ? 0xED : std::rand());
            // Every frame handed on lies inside the data and adds up.
            int wrong = 0;
            FrameSink sink;
            sink.onShort = [&](CMD_CODE, const BYTE* p) {
                // Recovers the frame start from the payload pointer; a frame counts as wrong if it
                // reaches outside d or its first kShortSize - 1 bytes do not add up to its
                // checksum byte.
                const BYTE* frame = p - Frame::kPayloadOffset;
                if (frame < d.data() || frame + Frame::kShortSize > d.data() + d.size()
                    || SumBytes(frame, Frame::kShortSize - 1) != frame[Frame::kShortChecksumOffset])
                    ++wrong;
            };
            ScanDatagram(d.data(), int(d.size()), sink);
            QCOMPARE(wrong, 0);
        }
    }

    // The USB scanner over a report cut anywhere: the rest of the report lies
    // just past the end of the data it is given, and must never be taken.
    void usbScannerStopsAtTheEnd()
    {
        // Seven header bytes with the payload length 10 at offset 6, payload bytes 1 to 10, then a
        // checksum over the 14 bytes from offset 3; the report is 18 bytes and the stream 36.
        Bytes report{0xED, 0xCB, 0x00, 0x38, 0xAC, 0x00, 10};
        for (int i = 0; i < 10; ++i)
            report.push_back(BYTE(i + 1));
        report.push_back(SumBytes(report.data() + 3, 14));
        const Bytes stream = cat({report, report});
        for (int len = 0; len <= int(stream.size()); ++len) {
            int seen = 0;
            bool overrun = false;
            ScanUsbTransfer(stream.data(), len, [&](const BYTE* p, int L) {
                overrun = overrun || p + L >= stream.data() + len; // its checksum byte must be inside too
                ++seen;
            });
            QVERIFY2(!overrun, qPrintable(QStringLiteral("length %1").arg(len)));
            // A report is taken only when whole: 0 for lengths below 18, 1 up to 35, 2 at 36.
            QCOMPARE(seen, len / int(report.size()));
        }
    }

    void usbScanner_data()
    {
        QTest::addColumn<Bytes>("transfer");
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("length");

        auto report = [](CMD_CODE cmd, int L) {
            // Command low byte at offset 4 and high byte at offset 5, payload length L at offset
            // 6; the checksum sums L + 4 bytes from offset 3.
            Bytes f{0xED, 0xCB, 0x00, 0x38, BYTE(cmd & 0xFF), BYTE(cmd >> 8), BYTE(L)};
            for (int i = 0; i < L; ++i)
                f.push_back(BYTE(i + 1));
            f.push_back(SumBytes(f.data() + 3, L + 4));
            return f;
        };
        Bytes bad = report(0xAC, 4);
        bad.back() ^= 1;
        QTest::newRow("key report L=10") << report(0xAC, 10) << 1 << 10;
        QTest::newRow("other command dropped") << report(0xAD, 10) << 0 << 0;
        QTest::newRow("bad checksum then good") << cat({bad, report(0xAC, 2)}) << 1 << 2;
        // A length of 200 runs far past the 9-byte transfer, so nothing is handed on.
        QTest::newRow("length beyond the transfer") << Bytes{0xED, 0xCB, 0, 0, 0xAC, 0, 200, 1, 2} << 0 << 0;
        QTest::newRow("cut before the length byte") << Bytes{0xED, 0xCB, 0, 0} << 0 << 0;
        // Noise with a stray 0xED before the report must not stop the report behind it from being
        // found.
        QTest::newRow("noise then report") << cat({Bytes{9, 9, 0xED}, report(0xAC, 3)}) << 1 << 3;
    }

    void usbScanner()
    {
        QFETCH(Bytes, transfer);
        QFETCH(int, reports);
        QFETCH(int, length);
        int seen = 0;
        int lastLen = 0;
        QByteArray lastPayload;
        ScanUsbTransfer(transfer.data(), static_cast<int>(transfer.size()), [&](const BYTE* p, int L) {
            ++seen;
            lastLen = L;
            lastPayload = QByteArray(reinterpret_cast<const char*>(p), L);
        });
        QCOMPARE(seen, reports);
        QCOMPARE(lastLen, length);
        // The payload handed on must be the bytes 1 to L; with no report, lastLen stays 0 and
        // nothing is checked.
        for (int i = 0; i < lastLen; ++i)
            QCOMPARE(BYTE(lastPayload[i]), BYTE(i + 1));
    }
};

// These tests need no GUI, only an event loop.
QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
