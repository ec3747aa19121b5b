// Figures of the device link: frame building and scanning, acknowledged
// commands per second through the hub to the simulated processor over
// loopback, and the CPU an idle hub uses. Prints figures; asserts nothing.
//
//   bench_link [--commands N] [--idle-seconds S]

#include "FrameDef.h"
#include "MiddleHandler.h"
#include "SimProcessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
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

void benchAcknowledged(int commands)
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
    unsigned char payload[32];
    std::memset(payload, 0x55, sizeof payload);
    int queued = 0;
    QElapsedTimer t;
    t.start();
    const double cpu0 = cpuSeconds();
    while (true) {
        while (queued < commands && hub.sendState().shortBusy < MiddleHandler::kShortSlots) {
            payload[0] = static_cast<unsigned char>(queued);
            hub.SendUdpCmd(0x0810, payload, "127.0.3.2", 0x28, 0x38);
            ++queued;
        }
        if (queued == commands && hub.sendState().shortBusy == 0)
            break;
        if (t.elapsed() > 60000) {
            std::printf("acknowledged commands: gave up after 60 s\n");
            return;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    const double secs = t.nsecsElapsed() / 1e9;
    std::printf("acknowledged commands per second:   %12.0f  (%d commands in %.2f s, CPU %.2f s)\n",
                commands / secs, commands, secs, cpuSeconds() - cpu0);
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
    int commands = 20000;
    int idleSeconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--commands"))
            commands = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--idle-seconds"))
            idleSeconds = std::atoi(argv[i + 1]);
    }
    // The link logs every exchange at debug level; keep the figures readable.
    QLoggingCategory::setFilterRules(QStringLiteral("kov.*=false"));
    benchFrames();
    benchAcknowledged(commands);
    benchIdle(idleSeconds);
    return 0;
}
