#pragma once

// The frames the program has taken in from the processors, in the order its
// hub handled them, so that a test can wait for a processor's answer to a
// command (its acknowledgement, then the reports it sends after it) instead
// of pausing for it.

#include "CoreNetWorkUDP.h"
#include "MiddleHandler.h"
#include "SimFrame.h"
#include "SimProcessor.h"
#include "TestSupport.h"

#include <QObject>

#include <vector>

class AnswerWatch
{
public:
    // Watches from now on what the hub takes in on its unicast link.
    explicit AnswerWatch(MiddleHandler* hub)
    {
        _connection = QObject::connect(&hub->UnicastLink(), &CoreNetWorkUDP::sigReadData,
                                       [this](const QByteArray& data, const QString& ip) {
                                           const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
                                           for (const sim::ScannedFrame& f :
                                                sim::scanDatagram(bytes, std::size_t(data.size())))
                                               if (f.checksumOk && f.cmd != sim::kCmdLongFrame)
                                                   _taken.push_back({ip, f.cmd, f.bytes});
                                       });
    }
    ~AnswerWatch() { QObject::disconnect(_connection); }
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // True once the hub has handled the acknowledgement of `sent` (the last
    // of the identical frames `peer` received and acknowledged) and the
    // reports the processor sent back for it. A frame that was not
    // acknowledged has no answer to wait for.
    bool answered(const sim::SimProcessor& peer, const sim::ReceivedFrame& sent) const
    {
        if (!sent.acked)
            return true;
        std::size_t acks = 0;
        for (const sim::ReceivedFrame& f : peer.frames())
            acks += f.acked && f.bytes == sent.bytes ? 1 : 0;
        std::size_t seen = 0;
        for (std::size_t i = 0; i < _taken.size(); ++i) {
            if (!isAckOf(_taken[i], sent) || ++seen < acks)
                continue;
            // Its reports follow it from the same processor (heartbeats and
            // later acknowledgements aside); a later command's reports can
            // only come after them.
            std::size_t reports = 0;
            for (std::size_t j = i + 1; j < _taken.size(); ++j) {
                const Taken& t = _taken[j];
                if (t.ip == _taken[i].ip && t.cmd != sim::kCmdAck && t.cmd != sim::kCmdHeartbeat)
                    ++reports;
            }
            return reports >= sent.answers;
        }
        return false;
    }

    // Waits up to the long deadline for answered().
    bool waitAnswered(const sim::SimProcessor& peer, const sim::ReceivedFrame& sent) const
    {
        return waitUntil([&] { return answered(peer, sent); }, kDeadlineMs);
    }

private:
    struct Taken {
        QString ip;
        uint16_t cmd = 0;
        std::vector<uint8_t> bytes;
    };

    static bool isAckOf(const Taken& t, const sim::ReceivedFrame& sent)
    {
        const std::size_t p = sim::kShortPayloadOffset;
        return t.cmd == sim::kCmdAck && t.bytes.size() > p + 2 && t.bytes[p] == sent.checksum()
            && sim::getWord(&t.bytes[p + 1]) == sent.cmd;
    }

    QMetaObject::Connection _connection;
    std::vector<Taken> _taken;
};
