// Figures of the device link: frame building and scanning, acknowledged
// commands per second through the hub to the simulated processor over
// loopback beside a plain UDP ping-pong written directly on sockets (the
// reference: one 39-byte datagram out, one answer back, one outstanding),
// and the CPU an idle hub uses. Prints figures; asserts nothing.
//
//   bench_link [--commands N] [--idle-seconds S] [--each-round]

#include "FrameDef.h"
#include "LinkLog.h"
#include "MiddleHandler.h"
#include "SimProcessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void benchFrames()
{
    const int n = 2000000;
    unsigned char payload[32];
    std::memset(payload, 0x55, sizeof payload);
    std::vector<unsigned char> datagram(39 * 100);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        payload[0] = static_cast<unsigned char>(i);
        BuildShortFrame(&datagram[size_t(i % 100) * 39], 0x0903, payload);
    }
    const double buildPerSec = n / (t.nsecsElapsed() / 1e9);

    long frames = 0;
    FrameSink sink;
    sink.onShort = [&](CMD_CODE, const BYTE*) { ++frames; };
    t.restart();
    const int rounds = n / 100;
    for (int r = 0; r < rounds; ++r)
        ScanDatagram(datagram.data(), int(datagram.size()), sink);
    const double scanPerSec = frames / (t.nsecsElapsed() / 1e9);
    std::printf("frames built per second:            %12.0f\n", buildPerSec);
    std::printf("frames scanned per second:          %12.0f\n", scanPerSec);
}

// The hub against the simulated processor: acknowledged commands, `count`
// of them, kept forty deep in the ring. Seconds taken; negative on failure.
double hubRound(MiddleHandler& hub, int count)
{
    unsigned char payload[32];
    std::memset(payload, 0x55, sizeof payload);
    const unsigned long long start = hub.acknowledgedFrames();
    const unsigned long long goal = start + static_cast<unsigned long long>(count);
    unsigned long long queued = start;
    QElapsedTimer t;
    t.start();
    // The ring is kept full from the acknowledgement count, which is read
    // without the ring lock: the benchmark must not slow what it measures.
    while (true) {
        const unsigned long long acked = hub.acknowledgedFrames();
        while (queued < goal && queued - acked < unsigned(MiddleHandler::kShortSlots)) {
            payload[0] = static_cast<unsigned char>(queued);
            hub.SendUdpCmd(0x0810, payload, "127.0.3.2", 0x28, 0x38);
            ++queued;
        }
        if (acked >= goal)
            break;
        if (t.elapsed() > 60000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return t.nsecsElapsed() / 1e9;
}

// The reference: the same exchange written directly on sockets, one thread
// each side, blocking calls, one datagram outstanding. Seconds taken.
struct PingPong {
    int server = -1;
    int client = -1;
    sockaddr_in serverAddr{};

    static int bound(const char* ip)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, ip, &a.sin_addr);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }
    bool open()
    {
        server = bound("127.0.3.4");
        client = bound("127.0.3.3");
        socklen_t len = sizeof serverAddr;
        return server >= 0 && client >= 0
            && ::getsockname(server, reinterpret_cast<sockaddr*>(&serverAddr), &len) == 0;
    }
    ~PingPong()
    {
        if (server >= 0)
            ::close(server);
        if (client >= 0)
            ::close(client);
    }
    double round(int exchanges)
    {
        std::thread answerer([this, exchanges] {
            unsigned char buf[64];
            for (int i = 0; i < exchanges; ++i) {
                sockaddr_in from{};
                socklen_t n = sizeof from;
                const ssize_t got = ::recvfrom(server, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &n);
                if (got <= 0)
                    return;
                ::sendto(server, buf, size_t(got), 0, reinterpret_cast<sockaddr*>(&from), n);
            }
        });
        unsigned char frame[Frame::kShortSize];
        unsigned char payload[32];
        std::memset(payload, 0x55, sizeof payload);
        BuildShortFrame(frame, 0x0810, payload);
        unsigned char answer[64];
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < exchanges; ++i) {
            ::sendto(client, frame, sizeof frame, 0, reinterpret_cast<sockaddr*>(&serverAddr), sizeof serverAddr);
            if (::recv(client, answer, sizeof answer, 0) <= 0)
                break;
        }
        const double secs = t.nsecsElapsed() / 1e9;
        answerer.join();
        return secs;
    }
};

// Both, in alternating rounds so that the machine's changing state weighs on
// both alike; the ratio printed is the median of the rounds' ratios.
void benchAcknowledged(int commands, bool eachRound)
{
    sim::PeerOptions o;
    o.bindIp = "127.0.3.2";
    o.answerInquiry = false;
    sim::SimProcessor peer(o);
    if (!peer.start()) {
        std::printf("acknowledged commands: peer did not start (%s)\n", peer.lastError().c_str());
        return;
    }
    MiddleHandler hub;
    if (!hub.SetUdpLocalIpPort("127.0.3.1", MiddleHandler::kLocalUnicastPort)) {
        std::printf("acknowledged commands: cannot bind 127.0.3.1\n");
        return;
    }
    PingPong reference;
    if (!reference.open()) {
        std::printf("ping-pong: cannot bind 127.0.3.3 / 127.0.3.4\n");
        return;
    }
    const int rounds = 9;
    const int perRound = std::max(100, commands / rounds);
    hubRound(hub, perRound / 10); // warm-up
    reference.round(perRound / 10);
    double hubSecs = 0;
    double refSecs = 0;
    double hubCpu = 0;
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        const double ref = reference.round(perRound);
        peer.clear(); // the processor's records would grow round after round
        const double c0 = cpuSeconds();
        const double h = hubRound(hub, perRound);
        hubCpu += cpuSeconds() - c0;
        if (h < 0) {
            std::printf("acknowledged commands: gave up after 60 s\n");
            return;
        }
        hubSecs += h;
        refSecs += ref;
        ratios.push_back(ref / h);
        if (eachRound)
            std::printf("  round %d: reference %.0f/s, hub %.0f/s\n", r + 1, perRound / ref, perRound / h);
    }
    std::sort(ratios.begin(), ratios.end());
    const int total = perRound * rounds;
    std::printf("reference: UDP ping-pongs per second:   %10.0f  (%d in %.2f s)\n", total / refSecs, total, refSecs);
    std::printf("hub: acknowledged commands per second:  %10.0f  (%d in %.2f s, CPU %.2f s)\n", total / hubSecs,
                total, hubSecs, hubCpu);
    std::printf("hub / reference (median of %d rounds):   %10.2f  (rounds %.2f .. %.2f)\n", rounds,
                ratios[ratios.size() / 2], ratios.front(), ratios.back());
}

void benchIdle(int seconds)
{
    MiddleHandler hub;
    hub.SetUdpLocalIpPort("127.0.3.1", MiddleHandler::kLocalUnicastPort);
    const double cpu0 = cpuSeconds();
    QElapsedTimer t;
    t.start();
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    const double cpu = cpuSeconds() - cpu0;
    const double wall = t.nsecsElapsed() / 1e9;
    std::printf("idle hub CPU over %5.1f s:           %9.3f s  (%.3f%% of one core)\n", wall, cpu,
                100.0 * cpu / wall);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int commands = 45000;
    int idleSeconds = 10;
    bool eachRound = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--commands") && i + 1 < argc)
            commands = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--idle-seconds") && i + 1 < argc)
            idleSeconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--each-round"))
            eachRound = true;
    }
    // As the program runs: no debug output unless asked for (QT_LOGGING_RULES).
    ConfigureLogging(false);
    benchFrames();
    benchAcknowledged(commands, eachRound);
    benchIdle(idleSeconds);
    return 0;
}
