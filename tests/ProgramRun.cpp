/*
 * Runs the program KOV_417 as a child process for the end-to-end tests, with the agent library
 * preloaded (and the fault I/O shim when asked), and a home, runtime folder and report file in the
 * run's temporary folder. start() checks everything it needs, builds the child's environment and
 * argument arrays before fork(), and the child only resets signals, redirects its output into a
 * pipe, optionally becomes another user and executes the program. A reader thread appends the
 * pipe's bytes to _output under _outLock until the pipe ends or stopReader() stops it. reap()
 * records how the child ended; running(), waitShown() and waitEnded() poll through it, and
 * report() parses the agent's report file anew on each call. A run starts only once; kill() and
 * the destructor end both the child and the reader.
 */
#include "ProgramRun.h"

#include "E2eNetwork.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// start() puts this file name into LD_PRELOAD and drops any other entry of the same name from the
// test's own LD_PRELOAD, so the agent is loaded once.
constexpr char kAgentLibrary[] = "libkov_program_agent.so";
// How long the output is still read once the program has ended (a child of
// its own may hold the pipe).
constexpr int kOutputDrainMs = 5000;


// Undoes the escaping of a report line's argument: a backslash followed by n or r gives a newline
// or carriage return, followed by anything else gives that character (two backslashes give one),
// and a backslash at the very end is kept. Example: a, backslash, n, b becomes "a", newline, "b".
QString unescaped(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar c = text[++i];
            out += c == QLatin1Char('n') ? QChar('\n') : c == QLatin1Char('r') ? QChar('\r') : c;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Writes a message on fd 2 in the child, where only async-signal-safe calls
// may be made.
void childSays(const char* what)
{
    // sizeof prefix - 1 leaves out the terminating zero; the writes' results are dropped because
    // nothing in the child could report a failed write.
    const char prefix[] = "ProgramRun: ";
    ssize_t r = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    r = ::write(STDERR_FILENO, what, std::strlen(what));
    r = ::write(STDERR_FILENO, "\n", 1);
    (void)r;
}

} // namespace

// Each non-empty line is a keyword, optionally followed by a space and an escaped argument; every
// line lands in lines with its argument unescaped, known keywords also set a flag, count or list,
// and unknown ones reach only lines. stillOpen follows whichever of leave, still-open and done
// came last.
AgentReport AgentReport::parse(const QByteArray& text)
{
    AgentReport r;
    for (const QByteArray& raw : text.split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        const int space = line.indexOf(QLatin1Char(' '));
        const QString word = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : unescaped(line.mid(space + 1));
        r.lines << (space < 0 ? word : word + QLatin1Char(' ') + rest);
        if (word == QLatin1String("started")) {
            r.started = true;
        } else if (word == QLatin1String("shown")) {
            r.shown = true;
        } else if (word == QLatin1String("notice")) {
            r.notices << rest;
        } else if (word == QLatin1String("question")) {
            r.questions << rest;
        } else if (word == QLatin1String("answer")) {
            r.answers << rest;
        } else if (word == QLatin1String("extra-question")) {
            ++r.extraQuestions;
        } else if (word == QLatin1String("step")) {
            r.steps << rest;
        } else if (word == QLatin1String("file-dialog")) {
            r.fileDialogs << rest;
        } else if (word == QLatin1String("confirm")) {
            r.confirmations << rest;
        } else if (word == QLatin1String("leave")) {
            ++r.leaveRounds;
            r.stillOpen = false;
        } else if (word == QLatin1String("still-open")) {
            ++r.stillOpenRounds;
            r.stillOpen = true;
        } else if (word == QLatin1String("done")) {
            r.done = true;
            r.stillOpen = false;
        } else if (word == QLatin1String("error")) {
            r.errors << rest;
        }
    }
    return r;
}

ProgramRun::ProgramRun() = default;

// kill() already stops the reader; the second stopReader() returns at once because the thread is
// no longer joinable.
ProgramRun::~ProgramRun()
{
    kill();
    stopReader();
}

// Only stored: start() opens the shared files to everyone, gives the runtime folder and the run's
// own home to uid and gid, and the child switches groups, group and user before executing.
void ProgramRun::setUser(uid_t uid, gid_t gid, const QVector<gid_t>& groups)
{
    _asUser = true;
    _uid = uid;
    _gid = gid;
    _groups = groups;
}

QString ProgramRun::programPath()
{
    return faultio::programDir() + QStringLiteral("/KOV_417");
}

QString ProgramRun::agentPath()
{
    return faultio::programDir() + QLatin1Char('/') + QLatin1String(kAgentLibrary);
}

// Writes Documents/Config417.xml under `home`, naming the project with its text escaped for XML;
// false when the folder cannot be made or writeAll() fails.
bool ProgramRun::nameProject(const QString& home, const QString& project)
{
    const QString documents = home + QStringLiteral("/Documents");
    return QDir().mkpath(documents)
        && writeAll(documents + QStringLiteral("/Config417.xml"),
                    "<PROJECTPATH>" + project.toHtmlEscaped().toUtf8() + "</PROJECTPATH>\n");
}

MachineData ProgramRun::showRecord()
{
    MachineData d;
    ApplyMachineDefaults(&d);
    d.B_BrightLevel = 7;
    return d;
}

// The run's own home inside its temporary folder unless a home was set.
QString ProgramRun::home() const
{
    return _home.isEmpty() ? _dir.filePath(QStringLiteral("home")) : _home;
}

QString ProgramRun::reportPath() const
{
    return _dir.filePath(QStringLiteral("agent.report"));
}

QString ProgramRun::goPath() const
{
    return _dir.filePath(QStringLiteral("go"));
}

// A log path set among the run's variables wins over the run's own io.log.
QString ProgramRun::ioLogPath() const
{
    return _env.value(QLatin1String(faultio::kLogEnv), _dir.filePath(QStringLiteral("io.log")));
}

// Every check here fails with _error set and nothing started; a run that has a pid or has already
// ended refuses a second start.
bool ProgramRun::start()
{
    _error.clear();
    if (_pid > 0 || _ended) {
        _error = QStringLiteral("this run has started already");
        return false;
    }
    // Not for a moment outside the private network: the program searches
    // every local address and broadcasts.
    if (!e2e::isInnerRun() || !e2e::onlyPrivateAddress()) {
        _error = QStringLiteral("the program runs only inside the private network of an end-to-end test "
                                "(E2eNetwork.h), where the only local address is %1")
                     .arg(QLatin1String(e2e::kPcAddress));
        return false;
    }
    if (!_dir.isValid()) {
        _error = QStringLiteral("no temporary folder: %1").arg(_dir.errorString());
        return false;
    }
    // Steps travel joined by newlines in one environment variable, so a step with its own newline
    // would arrive as two.
    for (const QString& step : _steps + _meanwhile)
        if (step.contains(QLatin1Char('\n'))) {
            _error = QStringLiteral("a step is one line: %1").arg(step);
            return false;
        }
    for (const QString& needed : {programPath(), agentPath()})
        if (!QFileInfo(needed).isFile()) {
            _error = QStringLiteral("%1 is not built").arg(needed);
            return false;
        }
    if (_faultIo && !QFileInfo(faultio::libraryPath()).isFile()) {
        _error = QStringLiteral("%1 is not built").arg(faultio::libraryPath());
        return false;
    }

    // The run's files, open to the program's user.
    const bool ownHome = _home.isEmpty();
    // Only the run's own home is made; a home given to the run is used as it stands.
    if (ownHome && !QDir().mkpath(home())) {
        _error = QStringLiteral("cannot make %1").arg(home());
        return false;
    }
    const QString runtime = _dir.filePath(QStringLiteral("runtime"));
    // The runtime folder is owner-only (read, write, search), and is handed to the program's user
    // below when it runs as another user.
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The report file, and the shim's log when the run keeps its own, are made empty here, so
    // nothing from an earlier run is read back and the program's user can be given them before it
    // starts.
    QStringList shared = {reportPath()};
    if (_faultIo && !_env.contains(QLatin1String(faultio::kLogEnv)))
        shared << ioLogPath();
    for (const QString& file : shared) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            _error = QStringLiteral("cannot make %1: %2").arg(file, f.errorString());
            return false;
        }
    }
    // Another user must write the shared files and search the temporary folder (read and search
    // for all, no write), and must own the runtime folder and the run's own home.
    if (_asUser) {
        const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
            | QFile::ReadOther | QFile::WriteOther;
        for (const QString& file : shared)
            QFile::setPermissions(file, all);
        QFile::setPermissions(_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QStringList own = {runtime};
        if (ownHome)
            own << home();
        for (const QString& path : own)
            if (::chown(QFile::encodeName(path).constData(), _uid, _gid) != 0) {
                _error = QStringLiteral("cannot give %1 to uid %2: %3").arg(path).arg(_uid).arg(strerror(errno));
                return false;
            }
    }

    // The environment: the test's, less its own settings for the agent and
    // the shim, then the run's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // startsWith on the log variable's name also removes any variable whose name begins with it.
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("KOV_AGENT_")) || name.startsWith(QLatin1String("KOV_FAULT_"))
            || name.startsWith(QLatin1String(faultio::kLogEnv)))
            env.remove(name);
    QStringList preload;
    if (_faultIo)
        preload << faultio::libraryPath();
    preload << agentPath();
    // The test's own preloads, separated by colons or spaces, follow the shim and the agent.
    // Example: "/x/libkov_program_agent.so libextra.so" with fault I/O on gives
    // "<shim>:<agent>:libextra.so".
    for (const QString& lib : env.value(QStringLiteral("LD_PRELOAD")).split(QRegularExpression(QStringLiteral("[: ]")),
                                                                          Qt::SkipEmptyParts)) {
        const QString name = QFileInfo(lib).fileName();
        if (name != QLatin1String(kAgentLibrary) && name != QLatin1String(faultio::kLibraryName))
            preload << lib;
    }
    env.insert(QStringLiteral("LD_PRELOAD"), preload.join(QLatin1Char(':')));
    env.insert(QStringLiteral("HOME"), home());
    // Without these, Qt falls back to folders under the run's HOME, as the XDG rules prescribe.
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.remove(QLatin1String(xdg));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")); // setEnv() may say otherwise
    env.insert(QStringLiteral("KOV_AGENT_REPORT"), reportPath());
    env.insert(QStringLiteral("KOV_AGENT_LEAVE"), _leave);
    if (!_steps.isEmpty())
        env.insert(QStringLiteral("KOV_AGENT_STEPS"), _steps.join(QLatin1Char('\n')));
    if (!_meanwhile.isEmpty())
        env.insert(QStringLiteral("KOV_AGENT_MEANWHILE"), _meanwhile.join(QLatin1Char('\n')));
    if (_waitForGo)
        env.insert(QStringLiteral("KOV_AGENT_GO"), goPath());
    if (_faultIo && !_env.contains(QLatin1String(faultio::kLogEnv)))
        env.insert(QLatin1String(faultio::kLogEnv), ioLogPath());
    // The run's own variables go last, so they override everything above, QT_QPA_PLATFORM and
    // LD_PRELOAD included.
    for (auto it = _env.cbegin(); it != _env.cend(); ++it)
        env.insert(it.key(), it.value());

    // Everything the child needs, made before fork(): after it only
    // async-signal-safe calls.
    const QByteArray program = QFile::encodeName(programPath());
    // envStore owns the bytes envp points into; the child uses its copy of them up to execve().
    QVector<QByteArray> envStore;
    for (const QString& pair : env.toStringList())
        envStore << pair.toLocal8Bit();
    std::vector<char*> envp;
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    for (QByteArray& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::vector<gid_t> groups(_groups.begin(), _groups.end());
    rlimit fsize {};
    // A negative limit means none; the child sets it only when the limit is zero or more.
    fsize.rlim_cur = fsize.rlim_max = _fileSizeLimit >= 0 ? rlim_t(_fileSizeLimit) : RLIM_INFINITY;
    rlimit files {};
    getrlimit(RLIMIT_NOFILE, &files);
    // Caps the fallback close loop below at 65536 descriptors when the limit is unlimited or
    // larger.
    const int maxFd = files.rlim_cur == RLIM_INFINITY || files.rlim_cur > 65536 ? 65536 : int(files.rlim_cur);
    // Taken before fork() so the child can tell whether the test died before the death signal was
    // armed.
    const pid_t parent = getpid();

    int out[2] = {-1, -1};
    // Close-on-exec keeps both ends out of other children; dup2() clears the flag on the child's
    // copies, so only its standard output and error keep the write end across execve().
    if (::pipe2(out, O_CLOEXEC) != 0) {
        _error = QStringLiteral("pipe: %1").arg(strerror(errno));
        return false;
    }
    // When /dev/null cannot be opened (-1), the child keeps the test's standard input.
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid < 0) {
        _error = QStringLiteral("fork: %1").arg(strerror(errno));
        ::close(out[0]);
        ::close(out[1]);
        ::close(devNull);
        return false;
    }
    if (pid == 0) {
        // The test's signal dispositions and mask never reach the program.
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        // Signal numbers from 1 to NSIG - 1; SIGKILL and SIGSTOP cannot be changed.
        for (int s = 1; s < NSIG; ++s)
            if (s != SIGKILL && s != SIGSTOP)
                sigaction(s, &dfl, nullptr); // the C library's own signals refuse: no matter
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);

        if (devNull >= 0)
            ::dup2(devNull, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        // close_range closes every descriptor from 3 up; where the kernel lacks it, the loop
        // closes them one by one up to maxFd.
        if (::syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
            for (int fd = 3; fd < maxFd; ++fd)
                ::close(fd);

        // Exit codes: 126 for a failed limit or user change, 125 when the test is already gone,
        // 127 when execve() fails.
        if (_fileSizeLimit >= 0 && ::setrlimit(RLIMIT_FSIZE, &fsize) != 0) {
            childSays("cannot set the file size limit");
            _exit(126);
        }
        // Raw system calls: the C library's wrappers would signal the
        // parent's other threads, which the child does not have.
        if (_asUser
            && (::syscall(SYS_setgroups, groups.size(), groups.data()) != 0
                || ::syscall(SYS_setresgid, _gid, _gid, _gid) != 0 || ::syscall(SYS_setresuid, _uid, _uid, _uid) != 0)) {
            // Groups and group id are changed before the user id because, once root is given up,
            // the process can no longer change them.
            childSays("cannot become the user asked for");
            _exit(126);
        }
        // The program goes with the test (after the user change, which
        // would clear it).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test died between fork() and prctl(), the death signal never comes; a changed
        // parent pid shows that.
        if (::getppid() != parent)
            _exit(125);
        ::execve(argv[0], argv, envp.data());
        // execve() returns only when it fails.
        childSays("cannot execute the program");
        _exit(127);
    }
    ::close(out[1]);
    if (devNull >= 0)
        ::close(devNull);
    // The parent's copy of the write end is closed above, so the reader sees the end of the pipe
    // once the child and whatever inherited its output have closed theirs.
    _pid = pid;
    _since.start();
    _outFd = out[0];
    _stopReading = false;
    _readerDone = false;
    // Polls every 50 ms so a stop request is seen even while the pipe stays open; a read of 0
    // bytes is the end of the pipe. output() reads _output from the test's thread, hence the lock.
    _reader = std::thread([this] {
        char buf[8192];
        pollfd p {_outFd, POLLIN, 0};
        while (!_stopReading) {
            const int ready = ::poll(&p, 1, 50);
            if (ready < 0 && errno != EINTR)
                break;
            if (ready <= 0)
                continue;
            const ssize_t n = ::read(_outFd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break; // every writer is gone
            std::lock_guard<std::mutex> hold(_outLock);
            _output.append(buf, int(n));
        }
        _readerDone = true;
    });
    return true;
}

// Nothing to do before a start or after the end; without `block`, waitpid() returns 0 while the
// child still runs, and the state stays unchanged.
void ProgramRun::reap(bool block)
{
    if (_pid <= 0 || _ended)
        return;
    int status = 0;
    pid_t r;
    do
        r = ::waitpid(_pid, &status, block ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r != _pid)
        return;
    _ended = true;
    if (WIFEXITED(status)) {
        _exited = true;
        _exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        _signal = WTERMSIG(status);
    }
}

// Reaps through const_cast, so a mere poll also records how the child ended.
bool ProgramRun::running() const
{
    const_cast<ProgramRun*>(this)->reap(false);
    return _pid > 0 && !_ended;
}

// True only when the window shows within timeoutMs; otherwise it waits moreMs longer to tell a
// slow window from one that never comes, and _window keeps the verdict for describe().
bool ProgramRun::waitShown(int timeoutMs, int moreMs)
{
    const auto shownOrEnded = [this] { return report().shown || !running(); };
    waitUntil(shownOrEnded, timeoutMs);
    const auto seconds = [this] { return QString::number(_since.elapsed() / 1000.0, 'f', 1); };
    if (report().shown) {
        _window = QStringLiteral("shown %1 s after the start").arg(seconds());
        return true;
    }
    const auto never = [&] {
        // The agent starts in the application, once the program has its
        // display: without it, the display refused the program.
        return QStringLiteral("never shown: the program ended first, %1 (%2)")
            .arg(report().started ? QStringLiteral("after its application had started")
                                  : QStringLiteral("before its application started: see the output for its display"),
                 status());
    };
    if (!running()) {
        _window = never();
        return false;
    }
    // Slow, or not coming at all? A while longer tells.
    const QString late = QStringLiteral("not shown within %1 s (the time it has)").arg(timeoutMs / 1000.0, 0, 'f', 1);
    waitUntil(shownOrEnded, moreMs);
    if (report().shown)
        _window = late + QStringLiteral(": slow, shown %1 s after the start").arg(seconds());
    else if (!running())
        _window = late + QStringLiteral(", then ") + never();
    else
        _window = late + QStringLiteral(" nor %1 s later: it does not come; the program still runs, %2")
                             .arg(moreMs / 1000.0, 0, 'f', 1)
                             .arg(report().started ? QStringLiteral("its application started")
                                                   : QStringLiteral("its application has not started (no display?)"));
    return false;
}

// Creates the empty go file whose path start() gave the agent in KOV_AGENT_GO; true when it could
// be made.
bool ProgramRun::go()
{
    QFile f(goPath());
    return f.open(QIODevice::WriteOnly);
}

// Never started: false unless already ended. On timeout the child is killed and _timedOut makes
// status() say so; on an end, the reader is stopped so output() is complete.
bool ProgramRun::waitEnded(int timeoutMs)
{
    if (_pid <= 0)
        return _ended;
    if (!waitUntil([this] { return !running(); }, timeoutMs)) {
        kill();
        _timedOut = true;
        return false;
    }
    stopReader();
    return true;
}

// A failed start keeps start()'s own error; a run that outlasts timeoutMs leaves the full
// description in _error.
bool ProgramRun::startAndWait(int timeoutMs)
{
    if (!start())
        return false;
    if (waitEnded(timeoutMs))
        return true;
    _error = describe();
    return false;
}

// SIGKILL then a blocking reap, so status() knows the end; the reader is stopped even when the
// child had already ended.
void ProgramRun::kill()
{
    if (_pid > 0 && !_ended) {
        ::kill(_pid, SIGKILL);
        reap(true);
    }
    stopReader();
}

// Waits up to kOutputDrainMs for the reader to reach the pipe's end, then asks it to stop, which
// it sees within one 50 ms poll.
void ProgramRun::stopReader()
{
    if (!_reader.joinable())
        return;
    // What the program wrote before it ended is in the pipe: read to its
    // end, unless something the program left running keeps it open.
    QElapsedTimer t;
    t.start();
    while (!_readerDone && t.elapsed() < kOutputDrainMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    _stopReading = true;
    _reader.join();
    ::close(_outFd);
    _outFd = -1;
}

// The signal case also names the signal through strsignal().
QString ProgramRun::status() const
{
    if (!started())
        return QStringLiteral("not started");
    if (!_ended)
        return QStringLiteral("still running (pid %1)").arg(_pid);
    QString s;
    if (_exited)
        s = QStringLiteral("exited with %1").arg(_exitCode);
    else
        s = QStringLiteral("killed by signal %1 (%2)").arg(_signal).arg(QString::fromLocal8Bit(strsignal(_signal)));
    if (_timedOut)
        s += QStringLiteral(", killed when its time ran out");
    return s;
}

QByteArray ProgramRun::output() const
{
    std::lock_guard<std::mutex> hold(_outLock);
    return _output;
}

// Read anew each call; a missing or unreadable file gives an empty report.
AgentReport ProgramRun::report() const
{
    QFile f(reportPath());
    return AgentReport::parse(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
}

QVector<faultio::Call> ProgramRun::ioLog() const
{
    return faultio::readLog(ioLogPath());
}

// Only the last 6000 bytes of output are shown, marked "(its end)" when cut.
QString ProgramRun::describe() const
{
    const QByteArray out = output();
    constexpr int kTail = 6000;
    return QStringLiteral("KOV_417 %1%2\n-- agent report:\n%3\n-- output%4:\n%5")
        .arg(status(), _window.isEmpty() ? QString() : QStringLiteral("; its window: ") + _window,
             report().lines.join(QLatin1Char('\n')),
             out.size() > kTail ? QStringLiteral(" (its end)") : QString(),
             QString::fromLocal8Bit(out.right(kTail)));
}
