#pragma once

// The private device network of the end-to-end tests: the real program window
// searches every local address and broadcasts, so it only ever runs inside
// network namespaces that the test makes for itself (scripts/netns.sh, bridge
// layout: one namespace for the PC, one per simulated processor, joined by a
// bridge, 10.78.0.0/24, no route anywhere else).
//
// A test program runs itself twice. Started normally (the outer run) it builds
// the namespaces, re-executes itself inside the PC's namespace and removes them
// afterwards. The inner run starts each processor from a thread that joined
// that processor's namespace, then builds the window. Without root, iproute2
// or the right to make namespaces the outer run cannot build the network: the
// test then skips with the reason (what scripts/netns.sh printed, when that
// failed).
//
//     int main(int argc, char** argv)
//     {
//         return e2e::runTest<TestMyPage>(argc, argv, {100, 20});
//     }
//
// and first thing in initTestCase, before any window exists:
//
//     E2E_REQUIRE_PRIVATE_NETWORK();

#include "SimProcessor.h"

#include <QApplication>
#include <QString>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Skips the test function it stands in when the outer run could not build the
// private network, and fails it outside the inner run or when any other local
// address is up: the window searches every local address.
#define E2E_REQUIRE_PRIVATE_NETWORK()                                                                         \
    do {                                                                                                      \
        if (!e2e::skipReason().isEmpty())                                                                     \
            QSKIP(qPrintable("no private network for the end-to-end run: " + e2e::skipReason()));            \
        QVERIFY(e2e::isInnerRun());                                                                           \
        QVERIFY(e2e::onlyPrivateAddress());                                                                   \
    } while (false)

namespace e2e {

// The PC's address inside the private network, and the address of host H.
extern const char* const kPcAddress; // "10.78.0.1"
QString hostAddress(int host);       // "10.78.0.H"

// True in the inner run (inside the private network).
bool isInnerRun();
// Why the outer run could not build the network (empty when it could, and in
// the inner run).
QString skipReason();
// Namespace of processor host H in this run.
std::string deviceNamespace(int host);

// scripts/netns.sh, which makes and removes the namespaces.
QString scriptPath();
// Runs scripts/netns.sh with these arguments and returns its exit status (-1
// when it could not run); its output goes into *output when given.
int runScript(const std::vector<std::string>& args, std::string* output = nullptr);
// What a command (scripts/netns.sh) printed, on one line for a skip reason:
// its non-empty lines joined by "; ".
QString oneLine(const std::string& output);
// Name of the namespace `member` ("pc", "dev", "dH") of the network `sfx`.
std::string namespaceOf(const std::string& sfx, const std::string& member);

// Runs fn on a thread that joined the namespace ns first, and waits for it:
// sockets fn makes live in ns. Returns false (fn not run, *error set) when the
// thread cannot join it.
bool inNamespace(const std::string& ns, const std::function<void()>& fn, std::string* error = nullptr);

// True when the only local IPv4 address is the PC's private one: check it
// before the window (which searches every local address) is built.
bool onlyPrivateAddress();

// Starts (or restarts) a processor inside the namespace of host H: its socket
// is made by a thread that joined that namespace first.
bool startInNamespace(sim::SimProcessor& peer, int host, QString* error = nullptr);

// A processor for host H that hears the broadcast inquiry and answers from its
// only address, heartbeats every second and answers the whole-state inquiry one
// report per datagram, as a processor may.
sim::PeerOptions peerOptions(int host, unsigned char macLast);

// The outer run: builds the network with the given processor hosts (2..254),
// runs this program inside it (with a HOME of its own, so that the program's
// settings start afresh), removes it. Returns false (with skipReason()
// set) when the network cannot be built here; *exitCode is the inner run's.
bool runInsidePrivateNetwork(int argc, char** argv, const std::vector<int>& hosts, int* exitCode);

// The whole main(): the outer run, or the QtTest run of T inside the network
// (and, when the network cannot be built, a QtTest run that skips).
template <class T>
int runTest(int argc, char** argv, const std::vector<int>& hosts)
{
    if (!isInnerRun()) {
        int exitCode = 0;
        if (runInsidePrivateNetwork(argc, argv, hosts, &exitCode))
            return exitCode;
    }
    // As the program's main() has it.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    T test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace e2e
