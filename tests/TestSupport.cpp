#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>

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
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}
