#pragma once

// Places that a path may name but that hold no file, for the tests of what
// reads and writes the program's files: a FIFO, a device node, a symbolic
// link that loops, one to a device node and one that leads nowhere, a folder.
// Device nodes are made by the test (the null device's numbers) beside the
// place, never taken from /dev.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace nofile {

// The kinds makeNode() knows.
inline const char* const kFifo = "fifo";
inline const char* const kDevice = "device";
inline const char* const kLoop = "loop";
inline const char* const kLinkToDevice = "link to device";
inline const char* const kDangling = "dangling";
inline const char* const kFolder = "folder";

// Where a link of kLinkToDevice and kDangling leads.
inline QString besideOf(const QString& at)
{
    return at + QStringLiteral(".target");
}

// Makes a place of `kind` at `at`; false, with *why, when it cannot be made
// here (device nodes need root).
inline bool makeNode(const QString& kind, const QString& at, QString* why)
{
    const QByteArray name = QFile::encodeName(at);
    const auto device = [&](const QString& where) {
        if (::mknod(QFile::encodeName(where).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            return true;
        *why = QStringLiteral("device nodes can only be made as root");
        return false;
    };
    *why = QStringLiteral("cannot make a %1 at %2").arg(kind, at);
    if (kind == QLatin1String(kFifo))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String(kDevice))
        return device(at);
    if (kind == QLatin1String(kLoop))
        return QFile::link(at, at);
    if (kind == QLatin1String(kLinkToDevice))
        return device(besideOf(at)) && QFile::link(besideOf(at), at);
    if (kind == QLatin1String(kDangling))
        return QFile::link(besideOf(at), at);
    if (kind == QLatin1String(kFolder))
        return QDir().mkpath(at);
    return false;
}

} // namespace nofile
