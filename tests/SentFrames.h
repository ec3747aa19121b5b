#pragma once

// What a simulated processor received, in the order it came: the frames sent
// on the wire (not those carried inside long frames), and where frames of one
// kind stand among them, as the upload tests check it.

#include "SimProcessor.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace sentframes {

using Match = std::function<bool(const sim::ReceivedFrame&)>;

// A frame as it came on the wire, whole: not one carried inside a long frame.
inline bool isOnWire(const sim::ReceivedFrame& f)
{
    return !f.inner && f.checksumOk;
}

// The frames the processor received on the wire, oldest first.
inline std::vector<sim::ReceivedFrame> onWire(const sim::SimProcessor& peer)
{
    std::vector<sim::ReceivedFrame> out;
    for (const sim::ReceivedFrame& f : peer.frames())
        if (isOnWire(f))
            out.push_back(f);
    return out;
}

// Where the first (last) frame that matches stands; sent.size() when none does.
inline std::size_t firstOf(const std::vector<sim::ReceivedFrame>& sent, const Match& match)
{
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (match(sent[i]))
            return i;
    return sent.size();
}

inline std::size_t lastOf(const std::vector<sim::ReceivedFrame>& sent, const Match& match)
{
    for (std::size_t i = sent.size(); i-- > 0;)
        if (match(sent[i]))
            return i;
    return sent.size();
}

// Whether a short frame came and every long frame came before the first of
// them: what waited for an upload went out after its last part.
inline bool longFramesFirst(const std::vector<sim::ReceivedFrame>& sent)
{
    const std::size_t firstShort = firstOf(sent, [](const sim::ReceivedFrame& f) { return !f.isLong; });
    const std::size_t lastLong = lastOf(sent, [](const sim::ReceivedFrame& f) { return f.isLong; });
    return firstShort < sent.size() && (lastLong == sent.size() || lastLong < firstShort);
}

} // namespace sentframes
