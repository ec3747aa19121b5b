/*
 * Limits a warning to one line per interval. due() counts each call and decides under the mutex,
 * then write() emits the line with the number held back. The first call always writes, because
 * _bWritten starts false.
 */
#include "LogThrottle.h"

#include <QDebug>

LogThrottle::LogThrottle(std::chrono::milliseconds interval)
    : _Interval(interval)
{
}

bool LogThrottle::warn(const QLoggingCategory& category, const QString& text)
{
    return warn(category, [&text] { return text; });
}

bool LogThrottle::due(long long* heldBack)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    ++_Total;
    const Clock::time_point now = Clock::now();
    // Example with 1000 ms: calls at 0, 300, 600 and 1200 ms write at 0 and at 1200, and the
    // second line adds "(2 more like it …)".
    if (_bWritten && now - _LastLine < _Interval) {
        ++_HeldBack;
        return false;
    }
    _bWritten = true;
    _LastLine = now;
    *heldBack = _HeldBack;
    _HeldBack = 0;
    return true;
}

void LogThrottle::write(const QLoggingCategory& category, const QString& text, long long heldBack)
{
    if (heldBack > 0)
        QMessageLogger().warning(category).noquote()
            << text << QStringLiteral("(%1 more like it since the last line)").arg(heldBack);
    else
        QMessageLogger().warning(category).noquote() << text;
}

long long LogThrottle::total() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Total;
}
