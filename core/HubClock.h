#pragma once

#include <QTime>

// Time of day as the send path reads it. The program uses the wall clock; a
// test substitutes one it can move, so a 12-second time-out takes no time.
class HubClock
{
public:
    virtual ~HubClock() = default;
    virtual QTime currentTime() const { return QTime::currentTime(); }

    // Whole seconds between two times of day, carried over midnight.
    static int elapsedWholeSeconds(const QTime& from, const QTime& to)
    {
        const int fromS = from.hour() * 3600 + from.minute() * 60 + from.second();
        const int toS = to.hour() * 3600 + to.minute() * 60 + to.second();
        return ((toS - fromS) % 86400 + 86400) % 86400;
    }
};
