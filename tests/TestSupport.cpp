/*
 * Holds the shared test helpers. While any LogCapture lives, one process-wide handler, counted by
 * gActive, records each line under a standard mutex and hands it on to the handler it replaced.
 * All live captures share those lines, and each new capture clears them. Beside that are file
 * helpers, an artefact folder, an event-pumping wait, a second handler that drops known
 * offscreen-GL lines, and a timer setting that holds real ticks off.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace {
std::mutex gMutex; // a standard mutex: ThreadSanitizer sees it (it does not see inside Qt's)
QStringList gLines;
QtMessageHandler gPrevious = nullptr;
int gActive = 0;

void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gLines << msg;
    }
    if (gPrevious)
        gPrevious(type, ctx, msg);
}
} // namespace

LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> lock(gMutex);
    // Only the first capture installs the handler: with two captures gActive goes 0, 1, 2, and the
    // old handler returns only when it falls back to 0.
    if (gActive++ == 0) {
        gPrevious = qInstallMessageHandler(handler);
        // The program's debug lines are off by default; a capture wants them.
        QLoggingCategory::setFilterRules(QStringLiteral("kov.*.debug=true"));
    }
    gLines.clear();
}

LogCapture::~LogCapture()
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (--gActive == 0) {
        qInstallMessageHandler(gPrevious);
        QLoggingCategory::setFilterRules(QString());
    }
}

QStringList LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gLines;
}

int LogCapture::count(const QString& text) const
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gLines.count(text);
}

int LogCapture::countContaining(const QString& part) const
{
    std::lock_guard<std::mutex> lock(gMutex);
    int n = 0;
    for (const QString& l : gLines)
        if (l.contains(part))
            ++n;
    return n;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(gMutex);
    gLines.clear();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A fixed marker rather than empty bytes, so an unreadable file never equals an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure too.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString testArtifactDir()
{
    QString dir = qEnvironmentVariable("KOV_TEST_ARTIFACTS");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/kov-test-artifacts");
    QDir().mkpath(dir);
    return dir;
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    // The predicate is checked before the clock, so one already true returns at once even with
    // timeoutMs 0.
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

namespace {
QtMessageHandler gBeforeQuiet = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (msg.startsWith(QLatin1String("QOpenGLWidget: Failed to create context"))
        || msg.startsWith(QLatin1String("composeAndFlush:"))
        || msg.startsWith(QLatin1String("This plugin does not support propagateSizeHints()")))
        return;
    if (gBeforeQuiet)
        gBeforeQuiet(type, ctx, msg);
}
} // namespace

void quietOffscreenGl()
{
    // A second install would make gBeforeQuiet point at quietHandler itself, so the flag allows
    // one.
    static bool installed = false;
    if (!installed) {
        installed = true;
        gBeforeQuiet = qInstallMessageHandler(quietHandler);
    }
}

void holdTicks(QTimer* timer)
{
    // A day's interval: the timer stays active, but its first tick is never reached in a test.
    timer->setInterval(24 * 3600 * 1000);
}
