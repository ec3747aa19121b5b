#pragma once

// Small helpers shared by the test programs.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QTimer;

// Captures every Qt log line written while it exists (from any thread), and
// still passes them on to the previous handler. The program's debug lines
// ("kov.*"), off by default, are on while a capture exists.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    int count(const QString& text) const;        // lines equal to text
    int countContaining(const QString& part) const;
    void clear();
};

// A file's bytes; "<unreadable>" when it cannot be read.
QByteArray readAll(const QString& path);

// Writes bytes over a file; false when that fails.
bool writeAll(const QString& path, const QByteArray& bytes);

// Folder for files a test keeps for people to look at (screenshots).
QString testArtifactDir();

// Runs the Qt event loop until pred() holds or timeoutMs passes.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs);

// How long a test waits for what must happen (a frame sent, an answer shown).
// A passing test never waits it out, and a busy machine or a sanitizer build
// can take seconds over what a quiet one takes: how fast belongs in bench/.
constexpr int kDeadlineMs = 30000;

// The offscreen platform has no OpenGL: every canvas cell says so when shown,
// and the platform says what it does not support. Keeps those expected lines
// out of the test's output (a LogCapture still sees them), so that the ones
// that matter show. Call it once, in initTestCase.
void quietOffscreenGl();

// Keeps a running progress timer running but without real ticks, so that the
// test's own ticks are the only ones.
void holdTicks(QTimer* timer);
