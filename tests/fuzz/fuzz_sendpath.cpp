// libFuzzer entry for the send path with state: each input queues frames and
// then runs a sequence of send steps, clock moves, acknowledgements (right
// and wrong ones) and other datagrams against one hub, checking the rules
// of the rings after every step.
//
// Input: steps of op, arg:
//   op % 8: 0 queue a short frame (command 0x0800 + arg % 32), 1 queue a long
//   frame (arg inner frames), 2 a send step, 3 move the clock by arg * 50 ms,
//   4 acknowledge the frame on the wire (arg bit 0: wrong checksum byte,
//   bit 1: wrong command), 5 acknowledge the oldest queued frame (the wrong
//   one while another is out), 6 a datagram of the next arg bytes, 7 a
//   discovery inquiry (which restarts the send path).
//
// Checks: at most one frame is out; the rings hold what was queued and not
// yet freed; a frame on the wire that is acknowledged rightly is freed; none
// goes out more than four times. The unicast link is never bound, so nothing
// is ever sent. One hub serves every input, reset after each one.

#include "FrameDef.h"
#include "MiddleHandler.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class FuzzClock : public HubClock
{
public:
    long long now = 1000000;
    long long nowMs() const override { return now; }
};

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_sendpath: %s\n", what);
        std::abort();
    }
}

std::vector<unsigned char> ackFor(const QByteArray& frame, int flaws)
{
    const bool isLong = frame.size() == Frame::kLongSize;
    unsigned char payload[Frame::kPayloadSize];
    std::memset(payload, Frame::kFill, sizeof payload);
    payload[0] = static_cast<unsigned char>(frame.at(frame.size() - 1) + ((flaws & 1) ? 1 : 0));
    payload[1] = static_cast<unsigned char>(frame.at(isLong ? 8 : 4) + ((flaws & 2) ? 1 : 0));
    payload[2] = static_cast<unsigned char>(frame.at(isLong ? 9 : 5));
    std::vector<unsigned char> ack(Frame::kShortSize);
    BuildShortFrame(ack.data(), CMD_ACK, payload);
    return ack;
}

FuzzClock* gClock = nullptr;
MiddleHandler* gHub = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv); // for the discovery inquiry's timer
    QLoggingCategory::setFilterRules(QStringLiteral("kov.*=false"));
    gClock = new FuzzClock;
    gHub = new MiddleHandler(nullptr, gClock, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    FuzzClock& clock = *gClock;
    clock.now = FuzzClock().now;
    MiddleHandler& hub = *gHub;
    check(!hub.UnicastLink().isBound(), "the unicast link was bound: this fuzzer must never send");
    const QString device = QStringLiteral("198.51.100.2");
    int queuedShort = 0;
    int queuedLong = 0;
    // Sends of the frame on the wire since it was first sent (or since a
    // discovery inquiry gave it a fresh count).
    int lastSlot = -1;
    bool lastLong = false;
    bool freshCount = true;
    int sends = 0;

    size_t at = 0;
    while (at + 2 <= size) {
        const int op = data[at] % 8;
        const unsigned char arg = data[at + 1];
        at += 2;
        const MiddleHandler::SendState before = hub.sendState();
        switch (op) {
        case 0: {
            unsigned char payload[Frame::kPayloadSize];
            std::memset(payload, arg, sizeof payload);
            hub.SendUdpCmd(CMD_CODE(0x0800 + arg % 32), payload, device, Frame::kHead2, Frame::kHead3);
            break;
        }
        case 1: {
            std::vector<unsigned char> body(Frame::kLongBodySize, Frame::kFill);
            body[0] = arg;
            hub.SendUdpCmd(CMD_LONG_FRAME, body.data(), static_cast<unsigned char>(arg % 35), device);
            break;
        }
        case 2: {
            hub.HandlerSendCmdBuff();
            const MiddleHandler::SendState s = hub.sendState();
            if (before.sendEnable && !s.sendEnable && s.frameOut) {
                int slot = -1;
                const MiddleHandler::QueuedFrame wire = hub.frameOnWire(&slot);
                check(!wire.bytes.isEmpty(), "a frame is out but none is on the wire");
                // A frame that was out before the step is the one sent again.
                if (before.frameOut)
                    check(slot == lastSlot && wire.isLong == lastLong, "a resend put another frame on the wire");
                if (!freshCount && slot == lastSlot && wire.isLong == lastLong)
                    ++sends;
                else
                    sends = 1;
                freshCount = false;
                lastSlot = slot;
                lastLong = wire.isLong;
                check(sends <= MiddleHandler::kSendsBeforeTimeOut, "a frame went out more than four times");
            }
            break;
        }
        case 3:
            clock.now += 50LL * arg;
            break;
        case 4: {
            const MiddleHandler::QueuedFrame wire = hub.frameOnWire();
            if (!wire.bytes.isEmpty()) {
                std::vector<unsigned char> ack = ackFor(wire.bytes, arg & 3);
                hub.HandlerRecvData(ack.data(), static_cast<int>(ack.size()), QStringLiteral("198.51.100.%1").arg(arg));
                const MiddleHandler::SendState s = hub.sendState();
                if ((arg & 3) == 0)
                    check(!s.frameOut && s.shortBusy + s.longBusy == before.shortBusy + before.longBusy - 1,
                          "a right acknowledgement did not free the frame on the wire");
                else
                    check(s.frameOut, "a wrong acknowledgement freed the frame on the wire");
            }
            break;
        }
        case 5: {
            const QVector<MiddleHandler::QueuedFrame> q = hub.queuedFrames();
            if (!q.isEmpty()) {
                std::vector<unsigned char> ack = ackFor(q[arg % q.size()].bytes, 0);
                hub.HandlerRecvData(ack.data(), static_cast<int>(ack.size()), device);
                const MiddleHandler::SendState s = hub.sendState();
                if (!before.frameOut)
                    check(s.shortBusy == before.shortBusy && s.longBusy == before.longBusy,
                          "an acknowledgement freed a frame while none was out");
            }
            break;
        }
        case 6: {
            const size_t n = std::min<size_t>(arg, size - at);
            std::vector<unsigned char> datagram(data + at, data + at + n);
            at += n;
            hub.HandlerRecvData(datagram.data(), static_cast<int>(datagram.size()), device);
            break;
        }
        case 7:
            hub.M_SendCommand(CMD_SEARCH_DEVICE, nullptr, QString());
            freshCount = true; // the frame out goes again with a fresh count
            break;
        }
        const MiddleHandler::SendState s = hub.sendState();
        if (op == 0 && before.shortBusy < MiddleHandler::kShortSlots)
            ++queuedShort;
        if (op == 1 && before.longBusy < MiddleHandler::kLongSlots)
            ++queuedLong;
        check(s.shortBusy <= MiddleHandler::kShortSlots && s.longBusy <= MiddleHandler::kLongSlots,
              "ring count past its size");
        check(s.shortBusy <= queuedShort && s.longBusy <= queuedLong, "more frames busy than were queued");
        check(!s.frameOut || s.shortBusy + s.longBusy > 0, "a frame out with empty rings");
        if (s.shortBusy + s.longBusy < before.shortBusy + before.longBusy)
            freshCount = true; // freed or timed out: the next send is a new frame's first
    }
    while (hub.FinishInquiryWindow()) {
    }
    // The windows ended are deleted later: now, or they would pile up. The
    // second call clears the delivered events out of the queue, which a call
    // for one kind of event leaves in place (and every later call walks them).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    // Reset now, not before the next input: what an input makes is freed
    // within it, as the fuzzer's leak check (which counts per input) expects.
    hub.ResetState();
    return 0;
}
