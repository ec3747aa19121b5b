// kov_sim_peer: the simulated processor as a program, for trying the KOV_417
// program by hand (inside a network namespace or on a loopback address).

#include "SimDemo.h"
#include "SimProcessor.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>

namespace {

// Writes the option summary to stderr. It is reached both from --help, which exits with 0, and
// after a bad option, which exits with 2, so the text always goes to the error stream.
void usage(const char* argv0)
{
    std::fprintf(stderr,
                 "usage: %s --bind IP [--port N] [--ignore-first N] [--no-ack] [--no-long-ack] [--answer-delay-ms N] [--heartbeat-ms N] [--announce IP] [--mac N] [--demo] [--verbose]\n"
                 "  --bind IP          address to listen on (default 127.0.0.2)\n"
                 "  --port N           UDP port (default 61215)\n"
                 "  --ignore-first N   treat the first N arrivals of each distinct frame as lost\n"
                 "  --no-ack           act on frames but never acknowledge them\n"
                 "  --no-long-ack      the same for long frames (uploads) only\n"
                 "  --answer-delay-ms N  answer each command N ms after acknowledging it (a slow processor)\n"
                 "  --heartbeat-ms N   send a heartbeat 0x8200 to the last sender every N ms\n"
                 "  --announce IP      address the discovery replies carry (default: the --bind address);\n"
                 "                     bind 0.0.0.0 to hear broadcast searches\n"
                 "  --mac N            last byte of the MAC address (0..255), to tell several processors apart\n"
                 "  --demo             start with the state of a processor in the middle of a show: signals on\n"
                 "                     several inputs, four layers on, logos, presets, AUX routing, a wide output\n"
                 "  --verbose          also log checksum errors, acknowledgements and answers\n",
                 argv0);
}

// Stores the value in out only when the whole string is a decimal number within [min, max]. It
// rejects trailing characters such as "12x", an empty string (end == text) and strtol overflow
// (errno set). On failure out is left as it was, so "70000" for --port fails the 65535 bound and
// leaves v at 0.
bool parseInt(const char* text, long min, long max, long& out)
{
    char* end = nullptr;
    // strtol sets errno only on error and never clears it, so a stale value would reject a good
    // number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || !end || *end || end == text || v < min || v > max)
        return false;
    out = v;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    sim::PeerOptions opt;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // hasValue guards argv[i + 1]. A value-taking option given as the last argument falls
        // through to the error branch instead of reading past argv.
        const bool hasValue = i + 1 < argc;
        long v = 0;
        // A value-taking option matches only when a value follows and, for numbers, parseInt
        // accepts it. Otherwise the chain reaches the final else, so "--port 70000" ends with exit
        // code 2 rather than an ignored value. The value is consumed with ++i only after it was
        // accepted.
        if (a == "--bind" && hasValue) {
            opt.bindIp = argv[++i];
        } else if (a == "--port" && hasValue && parseInt(argv[i + 1], 0, 65535, v)) {
            opt.port = static_cast<uint16_t>(v);
            ++i;
        } else if (a == "--ignore-first" && hasValue && parseInt(argv[i + 1], 0, 1000000, v)) {
            opt.ignoreFirstSends = static_cast<int>(v);
            ++i;
        } else if (a == "--answer-delay-ms" && hasValue && parseInt(argv[i + 1], 0, 600000, v)) {
            opt.answerDelayMs = static_cast<int>(v);
            ++i;
        } else if (a == "--heartbeat-ms" && hasValue && parseInt(argv[i + 1], 0, 86400000, v)) {
            opt.heartbeatMs = static_cast<int>(v);
            ++i;
        } else if (a == "--announce" && hasValue) {
            opt.announcedIp = argv[++i];
        } else if (a == "--mac" && hasValue && parseInt(argv[i + 1], 0, 255, v)) {
            // --mac sets only mac[5]; the other bytes keep what PeerOptions gives them.
            opt.mac[5] = static_cast<uint8_t>(v);
            ++i;
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "--no-ack") {
            opt.neverAck = true;
        } else if (a == "--no-long-ack") {
            opt.neverAckLong = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else if (a == "--help" || a == "-h") {
            usage(argv[0]);
            return 0;
        } else {
            std::fprintf(stderr, "%s: bad or incomplete option '%s'\n", argv[0], a.c_str());
            usage(argv[0]);
            return 2;
        }
    }

    // outMutex is static, so both lambdas can use it without capturing it. It keeps log lines,
    // frame lines and the start banner from interleaving.
    static std::mutex outMutex;
    const bool verbose = opt.verbose;
    // verbose is captured by value, so the callback depends only on the flag as it stood when
    // parsing ended.
    opt.log = [verbose](const std::string& line) {
        if (!verbose)
            return;
        std::lock_guard<std::mutex> lk(outMutex);
        std::cerr << line << std::endl;
    };
    opt.onFrame = [](sim::SimProcessor&, const sim::ReceivedFrame& f) {
        // snprintf cuts a longer header to 95 characters plus the terminator rather than writing
        // past head.
        char head[96];
        std::snprintf(head, sizeof head, "%s:%u %s 0x%04X%s%s%s:", f.fromIp.c_str(), f.fromPort,
                      f.isLong ? "long" : (f.inner ? "inner" : "short"), f.cmd,
                      f.truncated ? " TRUNCATED" : (f.checksumOk ? "" : " BAD-CHECKSUM"),
                      f.dropped ? " (lost on purpose)" : "", f.acked ? " (acked)" : "");
        std::lock_guard<std::mutex> lk(outMutex);
        std::cout << head << ' ' << sim::toHex(f.bytes) << std::endl;
    };

    // Block the stop signals before the receive thread exists, so that only
    // sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads started after this call inherit the blocked mask, so neither signal kills the
    // process through its default action.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::SimProcessor peer(opt);
    // The demo state replaces the state before start(), so the first frames received already see
    // it.
    if (demo)
        peer.state() = sim::demoState();
    if (!peer.start()) {
        std::fprintf(stderr, "%s\n", peer.lastError().c_str());
        return 1;
    }
    {
        std::lock_guard<std::mutex> lk(outMutex);
        // Prints the port the processor reports after start() rather than opt.port.
        std::cout << "kov_sim_peer listening on " << opt.bindIp << ':' << peer.boundPort() << std::endl;
    }
    int sig = 0;
    // Blocks until SIGINT or SIGTERM is pending; because both are blocked, control returns here
    // and stop() runs.
    sigwait(&stopSignals, &sig);
    peer.stop();
    // The set holds only these two signals, so anything other than SIGINT is reported as SIGTERM.
    std::cout << "kov_sim_peer stopped (" << (sig == SIGINT ? "SIGINT" : "SIGTERM") << ")" << std::endl;
    return 0;
}
