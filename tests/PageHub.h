#pragma once

// A hub of its own for page and hub tests: no send thread, one device listed
// and selected, so that every command a page sends stays in the send ring,
// where the test reads it back with the simulated processor's frame scanner
// (nothing goes on the network). Reports are handed to the hub's dispatcher
// as if that device had sent them.

#include "FakeClock.h"
#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "SimFrame.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace pagehub {

// Only an address text: nothing is sent anywhere.
inline const QString kDeviceIp = QStringLiteral("127.0.9.250");

// One frame waiting in the hub's rings.
struct Sent {
    uint16_t cmd = 0;
    sim::Payload p{}; // the payload of a short frame
    QString ip;       // the device it is for
    bool isLong = false;
    int count = 0;                        // frames a long frame carries
    std::vector<sim::ScannedFrame> inner; // and the frames themselves

    int word(int at) const { return p[std::size_t(at)] | (p[std::size_t(at) + 1] << 8); }
};

// Lists a device at `ip` with a fresh record; it is not selected.
inline MACHINEMACIP& addDevice(MiddleHandler& hub, const QString& ip = kDeviceIp)
{
    MACHINEMACIP device;
    device.IpAddr = ip;
    MiddleHandler::InitMachineData(&device.Data);
    hub.MachineList().append(device);
    return hub.MachineList().last();
}

// Ends a page test's hub and closes the on-line gate it opened.
struct HubEnd {
    void operator()(MiddleHandler* hub) const
    {
        delete hub;
        bMOnLine = false;
    }
};
using Hub = std::unique_ptr<MiddleHandler, HubEnd>;

// A hub with the device `ip` selected and the on-line gate open (closed again
// when the hub ends).
inline Hub makeHub(const QString& ip = kDeviceIp)
{
    bMOnLine = true;
    Hub hub(new MiddleHandler(nullptr, nullptr, false));
    addDevice(*hub, ip).bSelected = true;
    return hub;
}

// A short frame as Sent.
inline Sent shortFrame(const sim::ScannedFrame& f, const QString& ip)
{
    Sent s;
    s.cmd = f.cmd;
    s.ip = ip;
    std::copy(f.bytes.begin() + sim::kShortPayloadOffset,
              f.bytes.begin() + sim::kShortPayloadOffset + long(s.p.size()), s.p.begin());
    return s;
}

// Every frame waiting in the hub's rings, oldest first: short frames with
// their payload, long frames with the frames they carry (those are not
// listed again on their own).
inline QVector<Sent> frames(const MiddleHandler& hub)
{
    QVector<Sent> out;
    for (const MiddleHandler::QueuedFrame& q : hub.queuedFrames()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(q.bytes.constData());
        for (const sim::ScannedFrame& f : sim::scanDatagram(bytes, std::size_t(q.bytes.size()))) {
            if (!f.checksumOk)
                continue;
            if (f.inner) {
                if (!out.isEmpty())
                    out.last().inner.push_back(f);
            } else if (f.isLong) {
                Sent s;
                s.cmd = f.cmd;
                s.ip = q.ip;
                s.isLong = true;
                s.count = f.bytes[sim::kLongCountOffset];
                out << s;
            } else {
                out << shortFrame(f, q.ip);
            }
        }
    }
    return out;
}

// Every short frame waiting in the hub's rings, oldest first, the frames
// inside a long frame included.
inline QVector<Sent> sent(const MiddleHandler& hub)
{
    QVector<Sent> out;
    for (const Sent& f : frames(hub)) {
        if (!f.isLong)
            out << f;
        for (const sim::ScannedFrame& in : f.inner)
            if (!in.isLong)
                out << shortFrame(in, f.ip);
    }
    return out;
}

// The short frames with one command code.
inline QVector<Sent> sent(const MiddleHandler& hub, uint16_t cmd)
{
    QVector<Sent> out;
    for (const Sent& s : sent(hub))
        if (s.cmd == cmd)
            out << s;
    return out;
}

// The command codes of frames, in order.
inline QVector<uint16_t> codes(const QVector<Sent>& sent)
{
    QVector<uint16_t> c;
    for (const Sent& s : sent)
        c << s.cmd;
    return c;
}

// "0802:00 04 00": the command and the first `bytes` payload bytes of each
// short frame waiting in the hub's rings.
inline QStringList commandTexts(const MiddleHandler& hub, int bytes = 1)
{
    QStringList out;
    for (const Sent& s : sent(hub)) {
        QStringList p;
        for (int i = 0; i < bytes; ++i)
            p << QStringLiteral("%1").arg(s.p[std::size_t(i)], 2, 16, QLatin1Char('0'));
        out << QStringLiteral("%1:%2").arg(s.cmd, 4, 16, QLatin1Char('0')).arg(p.join(QLatin1Char(' ')));
    }
    return out;
}

inline uint16_t word(const sim::Payload& p, std::size_t at)
{
    return sim::getWord(p.data() + at);
}

// A report from the device `ip` (the selected one unless named), through the
// hub's dispatcher.
inline void report(MiddleHandler& hub, uint16_t cmd, const sim::Payload& payload, const QString& ip = kDeviceIp)
{
    hub.GetCommandParam(CMD_CODE(cmd), payload.data(), ip);
}

// The device acknowledges the frame on the wire, put there first by a send
// step when none is (it goes nowhere); false when no frame was queued.
inline bool acknowledgeNext(MiddleHandler& hub)
{
    if (hub.frameOnWire().bytes.isEmpty())
        hub.HandlerSendCmdBuff();
    const MiddleHandler::QueuedFrame f = hub.frameOnWire();
    if (f.bytes.isEmpty())
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(f.bytes.constData());
    sim::Payload ack = sim::blankPayload();
    ack[0] = bytes[f.bytes.size() - 1];
    ack[1] = bytes[f.isLong ? 8 : 4];
    ack[2] = bytes[f.isLong ? 9 : 5];
    hub.GetCommandParam(CMD_ACK, ack.data(), f.ip);
    return true;
}

// The frame on the wire (put there first when none is) is never acknowledged:
// the clock runs through its resends to the fourth expiry, which empties the
// rings. `afterResend` runs after each of the three resends.
inline void giveUp(MiddleHandler& hub, FakeClock& clock, const std::function<void()>& afterResend = {})
{
    if (hub.frameOnWire().bytes.isEmpty())
        hub.HandlerSendCmdBuff();
    for (int expiry = 1; expiry <= MiddleHandler::kSendsBeforeTimeOut; ++expiry) {
        clock.advanceMs(MiddleHandler::kResendMs);
        hub.HandlerSendCmdBuff();
        if (expiry == MiddleHandler::kSendsBeforeTimeOut)
            break;
        hub.HandlerSendCmdBuff(); // the resend
        if (afterResend)
            afterResend();
    }
}

} // namespace pagehub
