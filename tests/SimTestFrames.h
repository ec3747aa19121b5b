#pragma once

// Frames for the simulated processor's command tests, built with its own
// frame code and handed over as its receive thread hands them on (checksum
// good, acted on).

#include "SimCommands.h"

#include <initializer_list>
#include <utility>

namespace simtest {

// A blank payload with the bytes at the given places set: pairs of place and value.
template <class Pairs>
sim::Payload payloadWith(const Pairs& set)
{
    sim::Payload p = sim::blankPayload();
    for (const auto& s : set)
        p[std::size_t(s.first)] = uint8_t(s.second);
    return p;
}
inline sim::Payload payloadWith(std::initializer_list<std::pair<int, int>> set)
{
    return payloadWith<std::initializer_list<std::pair<int, int>>>(set);
}

// A blank payload that starts with these bytes.
inline sim::Payload payloadStarting(std::initializer_list<uint8_t> head)
{
    sim::Payload p = sim::blankPayload();
    std::size_t i = 0;
    for (uint8_t b : head)
        p[i++] = b;
    return p;
}

// A short frame as received; `inner` marks one carried inside an upload.
inline sim::ReceivedFrame received(uint16_t cmd, const sim::Payload& p, bool inner = false)
{
    sim::ReceivedFrame f;
    f.bytes = sim::makeShortFrame(cmd, p);
    f.cmd = cmd;
    f.checksumOk = true;
    f.inner = inner;
    return f;
}

// A short frame as received, its payload blank but for the given places.
inline sim::ReceivedFrame receivedWith(uint16_t cmd, std::initializer_list<std::pair<int, int>> set,
                                       bool inner = false)
{
    return received(cmd, payloadWith(set), inner);
}

} // namespace simtest
