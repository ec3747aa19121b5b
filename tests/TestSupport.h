#pragma once

// Small helpers shared by the test programs.

#include <QString>
#include <QStringList>

#include <functional>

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

// Folder for files a test keeps for people to look at (screenshots).
QString testArtifactDir();

// Runs the Qt event loop until pred() holds or timeoutMs passes.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs);
