#pragma once

// Keeps a warning that bad input can repeat at will (a flood of forged or
// corrupt datagrams) to at most one line per interval: the occurrences in
// between are counted and the next line says how many there were.
//
//     static LogThrottle badChecksum;
//     badChecksum.warn(lcLink(), [&] { return QStringLiteral("Frame with a bad checksum from %1").arg(ip); });
//
// The text is made only when a line is written: the occurrences held back
// cost a count and no more. Safe to use from several threads.

#include <QLoggingCategory>
#include <QString>

#include <chrono>
#include <mutex>
#include <type_traits>

class LogThrottle
{
public:
    explicit LogThrottle(std::chrono::milliseconds interval = std::chrono::milliseconds(1000));

    // Counts one occurrence; writes `text` as a warning of `category` when the
    // last line is at least one interval old, followed by the number of
    // occurrences held back since then. Returns true when a line was written.
    bool warn(const QLoggingCategory& category, const QString& text);

    // The same, with the text made by textFn() only when a line is written.
    template <typename TextFn,
              typename = std::enable_if_t<std::is_convertible<std::invoke_result_t<TextFn&>, QString>::value>>
    bool warn(const QLoggingCategory& category, TextFn&& textFn)
    {
        long long heldBack = 0;
        if (!due(&heldBack) || !category.isWarningEnabled())
            return false;
        write(category, textFn(), heldBack);
        return true;
    }

    // Occurrences since the throttle was made (written or not).
    long long total() const;

private:
    // Counts one occurrence; true when a line is due, with the number held back before it.
    bool due(long long* heldBack);
    static void write(const QLoggingCategory& category, const QString& text, long long heldBack);

    using Clock = std::chrono::steady_clock;
    mutable std::mutex _Mutex;
    const std::chrono::milliseconds _Interval;
    Clock::time_point _LastLine;
    bool _bWritten = false;
    long long _HeldBack = 0;
    long long _Total = 0;
};
