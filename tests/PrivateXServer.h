#pragma once

// An X server (Xvfb) of a test's own. The test command runs every test on one
// shared X display, where another test's window may take the keyboard at any
// moment (there is no window manager to keep it): a test that asserts where
// the keyboard goes, or what the X connection reports, runs its program here.
//
// It does not reset when its last client leaves (-noreset): a reset refuses
// the program that connects while it runs, as the next one does when a test
// starts the program again at once ("could not connect to display").

#include <QProcess>
#include <QString>
#include <QStringList>

class PrivateXServer
{
public:
    PrivateXServer() = default;
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    ~PrivateXServer()
    {
        if (_xvfb.state() == QProcess::NotRunning)
            return;
        _xvfb.terminate();
        if (!_xvfb.waitForFinished(5000))
            _xvfb.kill();
        _xvfb.waitForFinished(5000);
    }

    // Starts Xvfb on a free display with a 1920 x 1080 screen; false, and
    // why, when it cannot.
    bool start(QString* why)
    {
        // Xvfb picks the display and writes its number to standard output.
        _xvfb.setProgram(QStringLiteral("Xvfb"));
        _xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-noreset")});
        _xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        _xvfb.start();
        if (!_xvfb.waitForStarted(10000)) {
            *why = QStringLiteral("Xvfb could not be started (package xvfb): ") + _xvfb.errorString();
            return false;
        }
        QByteArray out;
        while (!out.contains('\n')) {
            if (!_xvfb.waitForReadyRead(30000)) {
                *why = QStringLiteral("Xvfb named no display: ")
                    + QString::fromLocal8Bit(_xvfb.readAllStandardError()).trimmed();
                return false;
            }
            out += _xvfb.readAllStandardOutput();
        }
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok) {
            *why = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(out).trimmed();
            return false;
        }
        _display = QStringLiteral(":%1").arg(number);
        return true;
    }

    // ":N", once started.
    QString display() const { return _display; }

private:
    QProcess _xvfb;
    QString _display;
};
