/*
 * Builds the tests' private network, tears it down and moves code into it. The outer run checks
 * for root, the ip tool and netns.sh. It then brings the namespaces up under a suffix made from
 * its process id and re-executes this program through ip netns exec in the PC's namespace, with
 * that suffix in KOV_E2E_SUFFIX and a fresh HOME, then brings the namespaces down; a failed check
 * leaves its reason in g_skipReason instead. The inner run sees the variable, derives each
 * processor's namespace name from it, and starts processors on short-lived threads that joined
 * that namespace with setns. Both the script and the re-execution go through run(), a
 * fork-and-exec helper.
 */
#include "E2eNetwork.h"

#include "GlobalFunc.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

const char* const kPcAddress = "10.78.0.1";

namespace {

const char* const kInnerEnv = "KOV_E2E_SUFFIX"; // set in the inner run: the namespaces' suffix

// Set only by runInsidePrivateNetwork when it gives up; the inner run is a new process, so there
// it stays empty.
QString g_skipReason;

// Runs argv (argv[0] looked up on PATH) and returns its exit status, or -1.
// With `output`, what it prints (standard output and error) goes there.
int run(const std::vector<std::string>& args, std::string* output = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFd[2] = {-1, -1};
    // With O_CLOEXEC the pipe's own descriptors close at exec, while the copies dup2 makes on
    // standard output and error do not, so only those stay open in the started program.
    if (output && ::pipe2(pipeFd, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid < 0) {
        if (output)
            ::close(pipeFd[0]), ::close(pipeFd[1]);
        return -1;
    }
    if (pid == 0) {
        if (output) {
            ::dup2(pipeFd[1], STDOUT_FILENO);
            ::dup2(pipeFd[1], STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // Reached only when execvp failed, so a program that cannot be started gives status 127,
        // not -1.
        _exit(127);
    }
    if (output) {
        ::close(pipeFd[1]);
        output->clear();
        char buf[4096];
        ssize_t n;
        while ((n = ::read(pipeFd[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                output->append(buf, std::size_t(n));
        ::close(pipeFd[0]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal gives -1, as does a failed fork or pipe.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string suffix()
{
    return qEnvironmentVariable(kInnerEnv).toStdString();
}

} // namespace

QString hostAddress(int host)
{
    return QStringLiteral("10.78.0.%1").arg(host);
}

bool isInnerRun()
{
    return !qEnvironmentVariableIsEmpty(kInnerEnv);
}

QString skipReason()
{
    return g_skipReason;
}

std::string deviceNamespace(int host)
{
    // For suffix 4242-1 and host 20 this is kov-4242-1-d20.
    return namespaceOf(suffix(), "d" + std::to_string(host));
}

QString scriptPath()
{
    // Found from this source file's folder as the compiler saw it, not from where the binary runs.
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../scripts/netns.sh"));
}

int runScript(const std::vector<std::string>& args, std::string* output)
{
    std::vector<std::string> all = {"bash", scriptPath().toStdString()};
    all.insert(all.end(), args.begin(), args.end());
    return run(all, output);
}

QString oneLine(const std::string& output)
{
    QStringList lines;
    for (const QString& line : QString::fromLocal8Bit(output.c_str()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines.isEmpty() ? QStringLiteral("it printed nothing") : lines.join(QStringLiteral("; "));
}

std::string namespaceOf(const std::string& sfx, const std::string& member)
{
    return "kov-" + sfx + "-" + member;
}

bool inNamespace(const std::string& ns, const std::function<void()>& fn, std::string* error)
{
    std::string why;
    // setns changes only the calling thread's namespace, so a fresh thread leaves the test's own
    // thread where it was, and sockets fn makes stay in ns after this thread ends; why is read
    // only after join.
    std::thread t([&] {
        const std::string path = "/var/run/netns/" + ns;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            why = "cannot open " + path + ": " + std::strerror(errno);
            return;
        }
        if (::setns(fd, CLONE_NEWNET) != 0) {
            why = "cannot join " + ns + ": " + std::strerror(errno);
            ::close(fd);
            return;
        }
        ::close(fd);
        fn();
    });
    t.join();
    if (error)
        *error = why;
    return why.empty();
}

bool onlyPrivateAddress()
{
    QVector<QString> local;
    get_localmachine_ip(local);
    // False when any other address is listed as well, or when the PC's address is missing.
    return local == QVector<QString>{QString::fromLatin1(kPcAddress)};
}

bool startInNamespace(sim::SimProcessor& peer, int host, QString* error)
{
    bool ok = false;
    std::string why;
    // ok stays false when the namespace could not be joined, and why then already holds that
    // reason; otherwise a failed start takes the processor's own error.
    if (inNamespace(deviceNamespace(host), [&] { ok = peer.start(); }, &why) && !ok)
        why = peer.lastError();
    if (error)
        *error = QString::fromStdString(why);
    return ok;
}

sim::PeerOptions peerOptions(int host, unsigned char macLast)
{
    sim::PeerOptions o;
    o.bindIp = "0.0.0.0"; // hears the broadcast inquiry; answers from its only address
    o.announcedIp = "10.78.0." + std::to_string(host);
    o.port = 61215;
    o.mac = {{0x02, 0x4B, 0x4F, 0x56, 0x0E, macLast}};
    o.heartbeatMs = 1000;
    o.reportsPerDatagram = 1;
    return o;
}

bool runInsidePrivateNetwork(int argc, char** argv, const std::vector<int>& hosts, int* exitCode)
{
    if (geteuid() != 0) {
        g_skipReason = QStringLiteral("network namespaces need root: run this test as root");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty()) {
        g_skipReason = QStringLiteral("the 'ip' tool (iproute2) is missing");
        return false;
    }
    if (!QFileInfo::exists(scriptPath())) {
        g_skipReason = QStringLiteral("%1 is missing").arg(scriptPath());
        return false;
    }
    // The process id keeps the names of test programs running at the same time apart.
    const std::string sfx = std::to_string(getpid()) + "-1";
    std::vector<std::string> up = {"up", "--layout", "bridge", sfx};
    for (int h : hosts)
        up.push_back(std::to_string(h));
    // The exit statuses of sweep and down are not checked.
    runScript({"sweep"});
    std::string output;
    const int status = runScript(up, &output);
    if (status != 0) {
        runScript({"down", sfx});
        g_skipReason = QStringLiteral("could not create network namespaces: netns.sh up %1: %2")
                           .arg(status < 0 ? QStringLiteral("did not run to its end")
                                           : QStringLiteral("ended with %1").arg(status),
                                oneLine(output));
        return false;
    }

    // Removed when this function returns, which is after the inner run has ended.
    QTemporaryDir home; // the program reads and writes its settings under HOME
    setenv(kInnerEnv, sfx.c_str(), 1);
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    unsetenv("XDG_CONFIG_HOME"); // nothing of the caller's own settings
    // This very program, by its real path ("/proc/self/exe" would name "ip" by then).
    char self[4096] = {0};
    // readlink writes no terminator, so n gives the length; argv[0] is the fallback when it fails.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::vector<std::string> inner = {"ip", "netns", "exec", namespaceOf(sfx, "pc"),
                                      n > 0 ? std::string(self, std::size_t(n)) : std::string(argv[0])};
    for (int i = 1; i < argc; ++i)
        inner.emplace_back(argv[i]);
    *exitCode = run(inner);
    runScript({"down", sfx});
    unsetenv(kInnerEnv);
    return true;
}

} // namespace e2e
