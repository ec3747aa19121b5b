// KOV_TEST_LINK: kov_core Qt5::Network
// Logging: the program's debug output is off unless asked for, and warnings
// that bad input can repeat at will are counted and written at most once per
// interval.

#include "LinkLog.h"
#include "LogThrottle.h"
#include "MiddleHandler.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <vector>

Q_LOGGING_CATEGORY(lcTestPage, "kov.testpage") // a category declared the way a page would

namespace {
// The number a throttled line carries for the occurrences it held back.
long long heldBackIn(const QString& line)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\((\\d+) more like it")).match(line);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}
} // namespace

class TestLogging : public QObject
{
    Q_OBJECT
private slots:
    void debugOffUnlessAskedFor()
    {
        // The link's own categories start with debug off.
        QVERIFY(!lcLink().isDebugEnabled());
        QVERIFY(!lcUdp().isDebugEnabled());
        QVERIFY(!lcUsb().isDebugEnabled());
        QVERIFY(lcLink().isWarningEnabled());

        ConfigureLogging(false);
        QVERIFY(!lcTestPage().isDebugEnabled()); // the rule covers every category of the program
        QVERIFY(lcTestPage().isWarningEnabled());
        ConfigureLogging(true);
        QVERIFY(lcLink().isDebugEnabled());
        QVERIFY(lcTestPage().isDebugEnabled());
        ConfigureLogging(false);
        QVERIFY(!lcLink().isDebugEnabled());

        QVERIFY(VerboseRequested({"KOV_417", "--verbose"}));
        QVERIFY(!VerboseRequested({"KOV_417"}));
        QVERIFY(!VerboseRequested({"KOV_417", "--verbose=no"}));
    }

    // However fast the warnings come, a line goes out at most once per
    // interval, and the lines account for every occurrence.
    void throttleCountsWhatItHoldsBack()
    {
        ConfigureLogging(false);
        LogCapture log;
        const int interval = 100;
        LogThrottle throttle{std::chrono::milliseconds(interval)};
        QElapsedTimer t;
        t.start();
        const int calls = 20000;
        int written = 0;
        for (int i = 0; i < calls; ++i) {
            written += throttle.warn(lcLink(), QStringLiteral("Bad thing")) ? 1 : 0;
            if (i % 5000 == 4999)
                QThread::msleep(interval + 20);
        }
        QThread::msleep(interval + 20);
        written += throttle.warn(lcLink(), QStringLiteral("Bad thing")) ? 1 : 0;
        const QStringList lines = log.lines().filter(QStringLiteral("Bad thing"));
        QCOMPARE(lines.size(), written);
        QVERIFY(lines.size() >= 5);
        QVERIFY2(lines.size() <= 1 + int(t.elapsed() / interval), qPrintable(QString::number(lines.size())));
        long long accounted = lines.size();
        for (const QString& l : lines)
            accounted += heldBackIn(l);
        QCOMPARE(accounted, calls + 1LL);
        QCOMPARE(throttle.total(), calls + 1LL);
    }

    // The text of a held-back line is never made: only the written lines
    // cost their formatting.
    void throttleMakesTextOnlyForWrittenLines()
    {
        ConfigureLogging(false);
        LogCapture log;
        LogThrottle throttle{std::chrono::hours(1)};
        int made = 0;
        int written = 0;
        for (int i = 0; i < 1000; ++i)
            written += throttle.warn(lcLink(), [&] {
                ++made;
                return QStringLiteral("Lazy thing %1").arg(i);
            }) ? 1 : 0;
        QCOMPARE(written, 1);
        QCOMPARE(made, 1);
        QCOMPARE(log.countContaining("Lazy thing 0"), 1);
        QCOMPARE(throttle.total(), 1000LL);
    }

    // A burst of damaged frames from the network: one warning line (the
    // per-frame lines are debug output, off by default).
    void damagedFramesWarnOnce()
    {
        ConfigureLogging(false);
        MiddleHandler hub(nullptr, nullptr, false);
        std::vector<unsigned char> frame(39, 0x55);
        frame[0] = 0xED;
        frame[1] = 0xCB;
        frame[38] = 0; // wrong checksum
        LogCapture log;
        QLoggingCategory::setFilterRules(QStringLiteral("kov.*.debug=false")); // as the program runs
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 5000; ++i)
            hub.HandlerRecvData(frame.data(), int(frame.size()), QStringLiteral("127.0.9.9"));
        const int lines = log.countContaining("Damaged frame from 127.0.9.9");
        QVERIFY(lines >= 1);
        QVERIFY2(lines <= 1 + int(t.elapsed() / 1000), qPrintable(QString::number(lines)));
        QCOMPARE(log.countContaining("chech Sum Error"), 0);
    }
};

QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
