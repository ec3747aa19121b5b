// KOV_BENCH_LINK: kov_shell kov_resources kov_sim_peer Qt5::Widgets Qt5::Test
// The program under a flood, in a private device network it makes for itself
// (the window searches and broadcasts; see tests/E2eNetwork.h): the real main
// window finds and selects a simulated processor, then a flooder sends
// hostile datagrams (noise, damaged and cut frames, forged acknowledgements,
// reports of unknown devices, oversized long frames) at the PC's unicast and
// broadcast ports, and forged discovery replies (distinct MACs, clashing
// addresses). Meanwhile a clicker clicks the window's tabs four times a
// second. Prints the process's memory before, during and after, how long the
// clicks waited, and whether the link still works. Asserts nothing.
//
// Run it as root through bench/flood.sh, which gives it a display (Xvfb where
// there is none).
//
//   bench_flood [--seconds S] [--rate DATAGRAMS_PER_S] [--forged N]

#include "E2eNetwork.h"
#include "FrameDef.h"
#include "GlobalFunc.h"
#include "KovResources.h"
#include "LinkLog.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "SimProcessor.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int kDeviceHost = 20;  // the simulated processor
const int kFloodHost = 66;   // the flooder

double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

std::vector<unsigned char> shortFrame(CMD_CODE cmd, const unsigned char* payload)
{
    std::vector<unsigned char> f(Frame::kShortSize);
    BuildShortFrame(f.data(), cmd, payload);
    return f;
}

// One hostile datagram of kind k.
std::vector<unsigned char> hostile(std::mt19937& rng, int k)
{
    unsigned char p[Frame::kPayloadSize];
    for (unsigned char& b : p)
        b = static_cast<unsigned char>(rng());
    switch (k % 8) {
    case 0: { // noise
        std::vector<unsigned char> d(1 + rng() % 200);
        for (unsigned char& b : d)
            b = static_cast<unsigned char>(rng() % 3 == 0 ? 0xED : rng());
        return d;
    }
    case 1: { // a frame with a bad checksum
        std::vector<unsigned char> f = shortFrame(CMD_CODE(0x0900 + rng() % 16), p);
        f.back() ^= 0x5A;
        return f;
    }
    case 2: { // a cut frame
        std::vector<unsigned char> f = shortFrame(0x0901, p);
        f.resize(1 + rng() % 38);
        return f;
    }
    case 3: // a forged acknowledgement
        return shortFrame(CMD_ACK, p);
    case 4: // a report of a device nobody listed, with indexes out of range
        p[2] = 200, p[31] = 77;
        return shortFrame(CMD_CODE(0x0900 + rng() % 14), p);
    case 5: { // a long frame claiming too many inner frames
        std::vector<unsigned char> body(Frame::kLongBodySize, 0x55);
        std::vector<unsigned char> f(Frame::kLongSize);
        BuildLongFrame(f.data(), CMD_LONG_FRAME, body.data(), static_cast<BYTE>(35 + rng() % 200));
        return f;
    }
    case 6: // a heartbeat of a stranger
        return shortFrame(0x8200, p);
    default: { // many short frames of unknown codes in one datagram
        std::vector<unsigned char> d;
        for (int i = 0; i < 20; ++i) {
            const std::vector<unsigned char> f = shortFrame(CMD_CODE(0x7000 + rng() % 256), p);
            d.insert(d.end(), f.begin(), f.end());
        }
        return d;
    }
    }
}

// A forged discovery reply: MAC from n, all on a few addresses that clash
// with each other and with the PC.
std::vector<unsigned char> forgedReply(int n)
{
    unsigned char p[Frame::kPayloadSize];
    std::memset(p, 0x55, sizeof p);
    p[0] = 3, p[1] = 9, p[2] = 0;
    const unsigned char mac[6] = {0x02, 0x66, 0x6C, 0x6F, static_cast<unsigned char>(n >> 8),
                                  static_cast<unsigned char>(n)};
    std::memcpy(p + 3, mac, 6);
    const unsigned char last[4] = {1, 20, 21, 22}; // the PC and the simulated processor among them
    p[9] = 10, p[10] = 78, p[11] = 0, p[12] = last[n % 4];
    return shortFrame(n % 2 ? CMD_SEARCH_DEVICE_ALT : CMD_SEARCH_DEVICE, p);
}

struct FloodFigures {
    std::atomic<long long> sent{0};
    std::atomic<long long> failed{0};
    std::atomic<int> forged{0};
    std::atomic<bool> done{false};
    std::string error;
};

// Sends from the calling thread, which joined the flooder's namespace.
void floodFromHere(FloodFigures* out, int seconds, int rate, int forged)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in pc{};
    pc.sin_family = AF_INET;
    ::inet_pton(AF_INET, e2e::kPcAddress, &pc.sin_addr);
    std::mt19937 rng(417);
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    long long n = 0;
    while (Clock::now() < end) {
        // Paced in slices of 10 ms.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const long long due = static_cast<long long>(elapsed * rate);
        for (; n < due; ++n) {
            std::vector<unsigned char> d;
            const int f = out->forged.load();
            if (f < forged && n % 50 == 0) { // the forged replies in the first seconds
                d = forgedReply(f);
                out->forged = f + 1;
                pc.sin_port = htons(61215);
            } else {
                d = hostile(rng, int(n));
                pc.sin_port = htons(n % 2 ? 61214 : 61215);
            }
            if (::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&pc), sizeof pc) < 0)
                ++out->failed;
            else
                ++out->sent;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(fd);
    out->done = true;
}

// Sends from a thread that joined the flooder's namespace.
void flood(FloodFigures* out, int seconds, int rate, int forged)
{
    std::string why;
    if (!e2e::inNamespace(e2e::deviceNamespace(kFloodHost), [&] { floodFromHere(out, seconds, rate, forged); }, &why)) {
        out->error = why;
        out->done = true;
    }
}

int argValue(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], name))
            return std::atoi(argv[i + 1]);
    return fallback;
}

int innerRun(int argc, char** argv)
{
    const int seconds = argValue(argc, argv, "--seconds", 40);
    const int rate = argValue(argc, argv, "--rate", 50000);
    const int forged = argValue(argc, argv, "--forged", 1000);

    QApplication app(argc, argv);
    ConfigureLogging(false); // as the program runs
    if (!e2e::onlyPrivateAddress()) {
        std::printf("flood: not inside the private network; nothing was started\n");
        return 1;
    }
    sim::SimProcessor peer(e2e::peerOptions(kDeviceHost, 0x20));
    QString why;
    if (!e2e::startInNamespace(peer, kDeviceHost, &why)) {
        std::printf("flood: the simulated processor did not start: %s\n", qPrintable(why));
        return 1;
    }
    KovInitResources();
    MainWindow window;
    PlaceOnPrimaryScreen(&window);
    window.show();
    MiddleHandler* hub = MiddleHandler::getInstance();
    const QString device = e2e::hostAddress(kDeviceHost);
    const bool onLine = QTest::qWaitFor([&] { return hub->GetCurrentMachineIp() == device && bMOnLine; }, 30000);
    if (!onLine && hub->GetCurrentMachineIp() != device) {
        std::printf("flood: the window did not select the simulated processor\n");
        return 1;
    }
    // Let the start-up settle (whole-state answer, first heartbeats).
    QTest::qWait(3000);

    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QTabBar* bar = tabs ? tabs->tabBar() : nullptr;
    if (!bar) {
        std::printf("flood: no tab bar to click\n");
        return 1;
    }
    // Between the device list and the OUTPUT tab, and back.
    const QPoint tabAt[2] = {bar->tabRect(MainWindow::kTabDestination).center(),
                             bar->tabRect(MainWindow::kTabOutput).center()};
    bar->setCurrentIndex(MainWindow::kTabOutput);

    // Clicks: posted as the window system would deliver them, timed from the
    // post to the tab change they cause.
    std::atomic<long long> clickPostedNs{0};
    std::vector<double> latencies;
    QObject::connect(bar, &QTabBar::currentChanged, bar, [&](int) {
        const long long posted = clickPostedNs.exchange(0);
        if (posted == 0)
            return;
        const double ms = (Clock::now().time_since_epoch().count() - posted) / 1e6;
        latencies.push_back(ms);
    });

    const double rssBefore = rssMb();
    std::atomic<double> rssPeak{rssBefore};
    FloodFigures figures;
    std::atomic<bool> stopSampling{false};
    std::atomic<int> clicksPosted{0};
    std::thread flooder(flood, &figures, seconds, rate, forged);
    std::thread sampler([&] {
        int k = 0;
        while (!stopSampling) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const double now = rssMb();
            if (now > rssPeak)
                rssPeak = now;
            if (clickPostedNs.load() != 0)
                continue; // the last click has not been answered yet
            const int target = k++ % 2;
            clickPostedNs = Clock::now().time_since_epoch().count();
            QCoreApplication::postEvent(bar, new QMouseEvent(QEvent::MouseButtonPress, tabAt[target], Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(bar, new QMouseEvent(QEvent::MouseButtonRelease, tabAt[target],
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            ++clicksPosted;
        }
    });
    // Events are served without pause while the flood lasts (QTest::qWaitFor
    // sleeps 10 ms between passes, which the clicks would wait for too).
    while (!figures.done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    flooder.join();
    const double rssEndOfFlood = rssMb();
    // The quiet after: is the link still there?
    const std::size_t inquiriesBefore = peer.framesWithCmd(CMD_INQUIRE_ALL).size();
    unsigned char inquiry[Frame::kPayloadSize];
    std::memset(inquiry, 0x55, sizeof inquiry);
    hub->SendUdpCmd(CMD_INQUIRE_ALL, inquiry, device, Frame::kHead2, Frame::kHead3);
    const bool alive = QTest::qWaitFor(
        [&] { return peer.framesWithCmd(CMD_INQUIRE_ALL).size() > inquiriesBefore && !hub->sendState().frameOut; },
        5000);
    stopSampling = true;
    sampler.join();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    const double rssAfter = rssMb();

    if (!figures.error.empty())
        std::printf("flood: %s\n", figures.error.c_str());
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies.empty() ? 0 : latencies[latencies.size() / 2];
    const double worst = latencies.empty() ? 0 : latencies.back();
    std::printf("flood: %d s, %lld hostile datagrams sent (%.0f per second), %d forged discovery replies\n",
                seconds, figures.sent.load(), figures.sent.load() / double(seconds), figures.forged.load());
    std::printf("memory (resident): %.1f MB before, %.1f MB at most during, %.1f MB at the end of the flood, "
                "%.1f MB after; growth at most %.1f MB\n",
                rssBefore, rssPeak.load(), rssEndOfFlood, rssAfter, rssPeak.load() - rssBefore);
    std::printf("clicks: %d answered of %d, median %.1f ms, slowest %.1f ms\n", int(latencies.size()),
                clicksPosted.load(), median, worst);
    std::printf("datagrams dropped before the GUI thread: unicast %lld, broadcast %lld\n",
                hub->UnicastLink().droppedDatagrams(), hub->BroadcastLink().droppedDatagrams());
    std::printf("device list: %d entries (at most %d)\n", hub->MachineList().size(), MiddleHandler::kMaxListedDevices);
    std::printf("alive after the flood: %s (the selected processor answered a whole-state inquiry)\n",
                alive ? "yes" : "NO");
    peer.stop();
    return alive ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!e2e::isInnerRun()) {
        int exitCode = 0;
        if (!e2e::runInsidePrivateNetwork(argc, argv, {kDeviceHost, kFloodHost}, &exitCode)) {
            std::printf("flood: no private network: %s\n", qPrintable(e2e::skipReason()));
            return 2;
        }
        return exitCode;
    }
    return innerRun(argc, argv);
}
