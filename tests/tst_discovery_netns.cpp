// KOV_TEST_LINK: kov_core Qt5::Network Qt5::Widgets
// Discovery over a real broadcast: the test makes two network namespaces
// joined by a veth pair (scripts/netns.sh, pair layout), runs itself again inside the PC
// namespace and starts simulated processors inside the device namespace.
// Every broadcast stays inside those namespaces. Without root or without
// iproute2 the test is skipped.

#include "E2eNetwork.h"
#include "HubSignalLog.h"
#include "MiddleHandler.h"
#include "SimProcessor.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace {

const char* kDevEnv = "KOV_NETNS_DEV"; // set for the run inside the PC namespace
const char* kPcEnv = "KOV_NETNS_PC";
const QString kPcIp = QString::fromLatin1(e2e::kPcAddress);

// True when the calling thread is in the named namespace.
bool insideNamespace(const QString& name)
{
    struct stat self {}, named {};
    return ::stat("/proc/thread-self/ns/net", &self) == 0
        && ::stat(qPrintable(QStringLiteral("/run/netns/") + name), &named) == 0 && self.st_ino == named.st_ino
        && self.st_dev == named.st_dev;
}

struct PeerSpec {
    int macId;
    const char* address;
};

// Processors of the device side; two of them answer with one address.
const PeerSpec kPeers[] = {{1, "10.78.0.20"}, {2, "10.78.0.100"}, {3, "10.78.0.3"}, {4, "10.78.0.3"}};

std::array<uint8_t, 6> macOf(int id)
{
    return {{0x02, 0x4B, 0x4F, 0x56, 0x00, uint8_t(id)}};
}

// Starts the processors from a thread that has entered the device namespace,
// so that their sockets live there. They listen on 0.0.0.0, as a socket bound
// to a unicast address hears no broadcast.
QString startPeers(const QString& devNs, std::vector<std::unique_ptr<sim::SimProcessor>>& peers)
{
    std::string error;
    std::string joinError;
    const bool joined = e2e::inNamespace(devNs.toStdString(), [&] {
        for (const PeerSpec& spec : kPeers) {
            sim::PeerOptions o;
            o.bindIp = "0.0.0.0";
            o.reuseAddress = true;
            o.answerInquiry = false;
            o.mac = macOf(spec.macId);
            o.announcedIp = spec.address;
            auto peer = std::make_unique<sim::SimProcessor>(o);
            if (!peer->start()) {
                error = peer->lastError();
                return;
            }
            peers.push_back(std::move(peer));
        }
    }, &joinError);
    return QString::fromStdString(joined ? error : joinError);
}

} // namespace

class TestDiscoveryNetns : public QObject
{
    Q_OBJECT
private slots:
    void discoveryAcrossNamespaces()
    {
        if (qEnvironmentVariableIsSet(kDevEnv)) {
            runInside();
            return;
        }
        if (::geteuid() != 0)
            QSKIP("Discovery across network namespaces needs root to create them; not tested in this run");
        const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
        if (ip.isEmpty())
            QSKIP("Discovery across network namespaces needs iproute2 ('ip'), which is not installed");
        QVERIFY2(QFileInfo::exists(e2e::scriptPath()), qPrintable(e2e::scriptPath() + " is missing"));

        e2e::runScript({"sweep"});
        const std::string suffix = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid())
                                       .arg(QRandomGenerator::global()->bounded(1000000)).toStdString();
        // Removed however this test ends.
        struct Cleanup {
            std::string suffix;
            ~Cleanup() { e2e::runScript({"down", suffix}); }
        } cleanup{suffix};

        std::string output;
        if (e2e::runScript({"up", "--layout", "pair", suffix, "3", "20", "100"}, &output) != 0)
            QSKIP(qPrintable("Network namespaces cannot be made here: " + e2e::oneLine(output)));

        const QString devNs = QString::fromStdString(e2e::namespaceOf(suffix, "dev"));
        const QString pcNs = QString::fromStdString(e2e::namespaceOf(suffix, "pc"));

        QProcess inner;
        inner.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kDevEnv, devNs);
        env.insert(kPcEnv, pcNs);
        inner.setProcessEnvironment(env);
        inner.start(ip, {"netns", "exec", pcNs, QCoreApplication::applicationFilePath(),
                         "discoveryAcrossNamespaces"});
        QVERIFY2(inner.waitForFinished(120000), "the run inside the PC namespace did not finish");
        const QString log = QString::fromLocal8Bit(inner.readAll());
        if (inner.exitStatus() != QProcess::NormalExit || inner.exitCode() != 0)
            std::fprintf(stderr, "--- the run inside the PC namespace ---\n%s\n---\n", qPrintable(log));
        QVERIFY2(inner.exitStatus() == QProcess::NormalExit && inner.exitCode() == 0, "the run inside failed");
        QVERIFY2(log.contains("PASS   : TestDiscoveryNetns::discoveryAcrossNamespaces()"), qPrintable(log));
    }

private:
    void runInside()
    {
        const QString devNs = qEnvironmentVariable(kDevEnv);
        const QString pcNs = qEnvironmentVariable(kPcEnv);
        // The hub broadcasts to 255.255.255.255: only ever from inside the
        // namespace this test made.
        QVERIFY2(insideNamespace(pcNs), qPrintable("not inside the namespace " + pcNs));

        std::vector<std::unique_ptr<sim::SimProcessor>> peers;
        const QString error = startPeers(devNs, peers);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(insideNamespace(pcNs)); // the main thread stayed where it was

        MiddleHandler hub(nullptr, nullptr, false);
        HubSignalLog log(&hub);
        QVERIFY(hub.SetBroadcastLocalIpPort(kPcIp, MiddleHandler::kLocalBroadcastPort));
        QCOMPARE(hub.BroadcastLink().destinationText(), QStringLiteral("255.255.255.255:61215"));

        unsigned char inquiry[32];
        std::memset(inquiry, 0x55, sizeof inquiry);
        inquiry[0] = 0xFF;
        inquiry[1] = 10, inquiry[2] = 78, inquiry[3] = 0, inquiry[4] = 1;
        hub.M_SendCommand(0x8080, inquiry, QString());
        for (const auto& peer : peers) {
            QVERIFY(peer->waitForFrames(0x8080, 1, kDeadlineMs));
            const sim::ReceivedFrame f = peer->framesWithCmd(0x8080)[0];
            QCOMPARE(QString::fromStdString(f.fromIp), kPcIp);
            QCOMPARE(f.fromPort, uint16_t(61215));
        }
        QVERIFY(waitUntil([&] { return hub.MachineList().size() == 4; }, kDeadlineMs));
        QVERIFY(log.announcements.empty());
        QVERIFY(hub.FinishInquiryWindow());

        // Sorted by text; the earlier of the two on 10.78.0.3 (whichever
        // answered first) moves to 10.78.0.4 and is shown once it confirms.
        QVERIFY(waitUntil([&] { return log.announcements.size() == 4; }, kDeadlineMs));
        QStringList shown;
        for (const auto& a : log.announcements)
            shown << a.ip;
        QCOMPARE(shown, QStringList({"10.78.0.100", "10.78.0.20", "10.78.0.3", "10.78.0.4"}));
        QCOMPARE(int(log.announcements[0].mac[5]), 2);
        QCOMPARE(int(log.announcements[1].mac[5]), 1);
        const int stayed = log.announcements[2].mac[5];
        const int moved = log.announcements[3].mac[5];
        QVERIFY((stayed == 3 && moved == 4) || (stayed == 4 && moved == 3));
        for (const MACHINEMACIP& m : hub.MachineList())
            QVERIFY2(!m.bNewIp && m.bListed, qPrintable(m.IpAddr));

        // Only the moved processor took the new address.
        for (size_t i = 0; i < peers.size(); ++i) {
            const int id = kPeers[i].macId;
            QCOMPARE(QString::fromStdString(peers[i]->announcedAddress()),
                     id == moved ? QStringLiteral("10.78.0.4") : QString::fromLatin1(kPeers[i].address));
            QVERIFY(peers[i]->waitForFrames(0x8100, 1, kDeadlineMs)); // every processor heard the broadcast
            QCOMPARE(peers[i]->framesWithCmd(0x8100).size(), size_t(1));
        }

        // A new search finds all four on distinct addresses, nothing to repair.
        QVERIFY(hub.SetBroadcastLocalIpPort(kPcIp, MiddleHandler::kLocalBroadcastPort));
        log.clear();
        hub.M_SendCommand(0x8080, inquiry, QString());
        QVERIFY(waitUntil([&] { return hub.MachineList().size() == 4; }, kDeadlineMs));
        QVERIFY(hub.FinishInquiryWindow());
        shown.clear();
        for (const auto& a : log.announcements)
            shown << a.ip;
        QCOMPARE(shown, QStringList({"10.78.0.100", "10.78.0.20", "10.78.0.3", "10.78.0.4"}));
        QCOMPARE(int(log.announcements[3].mac[5]), moved);

        broadcastsNeverWait(hub);
    }

    // With the PC's side of the link slowed to a trickle the send buffer
    // fills; a broadcast (sent from the GUI thread) is then dropped with a log
    // line instead of waiting for room.
    void broadcastsNeverWait(MiddleHandler& hub)
    {
        auto tc = [](const QStringList& args) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("tc"), args);
            return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        if (!tc({"qdisc", "add", "dev", "kvp", "root", "tbf", "rate", "8kbit", "burst", "1600", "limit", "100000000"}))
            QSKIP("the link cannot be slowed here (tc with the tbf queue is missing); the rest of the test passed");
        struct Restore {
            std::function<void()> f;
            ~Restore() { f(); }
        } restore{[&] { tc({"qdisc", "del", "dev", "kvp", "root"}); }};

        LogCapture capture;
        std::atomic<bool> done{false};
        std::thread sender([&] {
            for (int i = 0; i < 4000; ++i)
                hub.SendBroadcastCmd(0x7E7E, nullptr, 0x28, 0x38);
            done = true;
        });
        for (int waited = 0; !done && waited < 30000; waited += 10)
            QThread::msleep(10);
        const bool finished = done;
        if (!finished)
            tc({"qdisc", "del", "dev", "kvp", "root"}); // frees the queue, and the waiting send
        sender.join();
        QVERIFY2(finished, "a broadcast send waited for room in the send buffer");
        QVERIFY(capture.countContaining("send buffer full") >= 1);
    }
};

QTEST_GUILESS_MAIN(TestDiscoveryNetns)
#include "tst_discovery_netns.moc"
