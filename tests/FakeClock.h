#pragma once

// The hub's clock as a test moves it (HubClock.h): a resend wait or a
// time-out takes no time. Only the test's thread may move it; a hub whose
// send thread runs needs a clock made for that.

#include "HubClock.h"

class FakeClock : public HubClock
{
public:
    long long now = 1000000;
    long long nowMs() const override { return now; }
    void advance(int secs) { now += 1000LL * secs; }
    void advanceMs(long long ms) { now += ms; }
};
