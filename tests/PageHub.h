#pragma once

// A hub of its own for stand-alone page tests: no send thread, one device
// listed and selected, so that every command a page sends stays in the send
// ring, where the test reads it back with the simulated processor's frame
// scanner (nothing goes on the network). Reports are handed to the hub's
// dispatcher as if that device had sent them.

#include "CustomMsgBox.h"
#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "SimFrame.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>

namespace pagehub {

// Only an address text: nothing is sent anywhere.
inline const QString kDeviceIp = QStringLiteral("127.0.9.250");

struct Sent {
    uint16_t cmd = 0;
    sim::Payload p{};
    QString ip;
};

// A hub with the device kDeviceIp selected and the on-line gate open.
inline std::unique_ptr<MiddleHandler> makeHub()
{
    bMOnLine = true;
    auto hub = std::make_unique<MiddleHandler>(nullptr, nullptr, false);
    MACHINEMACIP device;
    device.IpAddr = kDeviceIp;
    device.bSelected = true;
    MiddleHandler::InitMachineData(&device.Data);
    hub->MachineList().append(device);
    return hub;
}

// Every short frame waiting in the hub's rings, oldest first.
inline QVector<Sent> sent(const MiddleHandler& hub)
{
    QVector<Sent> out;
    for (const MiddleHandler::QueuedFrame& q : hub.queuedFrames()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(q.bytes.constData());
        for (const sim::ScannedFrame& f : sim::scanDatagram(bytes, std::size_t(q.bytes.size()))) {
            if (f.isLong || !f.checksumOk)
                continue;
            Sent s;
            s.cmd = f.cmd;
            std::copy(f.bytes.begin() + sim::kShortPayloadOffset,
                      f.bytes.begin() + sim::kShortPayloadOffset + 32, s.p.begin());
            s.ip = q.ip;
            out << s;
        }
    }
    return out;
}

// The frames with one command code.
inline QVector<Sent> sent(const MiddleHandler& hub, uint16_t cmd)
{
    QVector<Sent> out;
    for (const Sent& s : sent(hub))
        if (s.cmd == cmd)
            out << s;
    return out;
}

inline uint16_t word(const sim::Payload& p, std::size_t at)
{
    return sim::getWord(p.data() + at);
}

// A report from the selected device, through the hub's dispatcher.
inline void report(MiddleHandler& hub, uint16_t cmd, const sim::Payload& payload)
{
    hub.GetCommandParam(CMD_CODE(cmd), payload.data(), kDeviceIp);
}

// Answers the next CustomMsgBox that `parent` shows with `button` (a
// QDialogButtonBox::StandardButton); *seenText gets its text.
inline void answerNextBox(QWidget* parent, int button, QString* seenText = nullptr, bool* answered = nullptr)
{
    QTimer::singleShot(0, parent, [=] {
        for (CustomMsgBox* box : parent->findChildren<CustomMsgBox*>()) {
            if (!box->isVisible())
                continue;
            if (seenText) {
                for (QLabel* label : box->findChildren<QLabel*>())
                    if (label->wordWrap())
                        *seenText = label->text();
            }
            auto* buttons = box->findChild<QDialogButtonBox*>();
            if (QAbstractButton* b = buttons ? buttons->button(QDialogButtonBox::StandardButton(button)) : nullptr) {
                if (answered)
                    *answered = true;
                b->click();
            }
            return;
        }
    });
}

} // namespace pagehub
