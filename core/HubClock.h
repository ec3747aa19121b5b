#pragma once

#include <chrono>

// Elapsed time as the send path reads it: a monotonic clock, so the resend
// timing is immune to changes of the wall clock (and costs no time-zone
// lookup). A test substitutes a clock it can move, so a 12-second time-out
// takes no time.
class HubClock
{
public:
    virtual ~HubClock() = default;

    // Milliseconds since some fixed point; never goes back.
    virtual long long nowMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};
