#pragma once

// An X server (Xvfb) of a test's own. The test command runs every test on one
// shared X display, where another test's window may take the keyboard at any
// moment (there is no window manager to keep it): a test that asserts where
// the keyboard goes, or what the X connection reports, runs its program here.
// A window manager may be started on it (startWindowManager).
//
// It does not reset when its last client leaves (-noreset): a reset refuses
// the program that connects while it runs, as the next one does when a test
// starts the program again at once ("could not connect to display").

#include "TestSupport.h"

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
        // The window manager first: it is a client of the server.
        for (QProcess* p : {&_wm, &_xvfb}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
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

    // Starts a window manager (`program` with `arguments`) on the server and
    // waits until it manages the screen (it names itself on the root
    // window); false, and why, when it cannot.
    bool startWindowManager(const QString& program, const QStringList& arguments, QString* why)
    {
        if (_display.isEmpty()) {
            *why = QStringLiteral("no X server to manage");
            return false;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), _display);
        _wm.setProcessEnvironment(env);
        _wm.setProgram(program);
        _wm.setArguments(arguments);
        _wm.setProcessChannelMode(QProcess::MergedChannels);
        _wm.start();
        if (!_wm.waitForStarted(10000)) {
            *why = program + QStringLiteral(" could not be started (package ") + program + QStringLiteral("): ")
                + _wm.errorString();
            return false;
        }
        const bool managing = waitUntil([&] { return _wm.state() != QProcess::Running || managed(); }, kDeadlineMs);
        if (managing && _wm.state() == QProcess::Running)
            return true;
        *why = program + QStringLiteral(" does not manage the screen: ")
            + QString::fromLocal8Bit(_wm.readAll()).trimmed();
        return false;
    }

    // ":N", once started.
    QString display() const { return _display; }

private:
    // Whether a window manager names itself on the root window (xprop, of
    // package x11-utils).
    bool managed() const
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), _display, QStringLiteral("-root"),
                                               QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return xprop.waitForFinished(10000) && xprop.readAllStandardOutput().contains("window id #");
    }

    QProcess _xvfb;
    QProcess _wm;
    QString _display;
};
