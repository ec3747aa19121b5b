#pragma once

// A simulated KOV_417 processor on a UDP socket: it records every datagram and
// frame it receives, acknowledges frames, answers the whole-state inquiry from
// a state it holds, answers discovery and set-address frames, sends heartbeats,
// and lets tests forge any datagram. Plain C++17 and POSIX sockets, so that it
// shares nothing with the program it checks.

#include "SimFrame.h"
#include "SimState.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sim {

class SimProcessor;

// One frame as received (or the remains of one).
struct ReceivedFrame {
    std::vector<uint8_t> bytes;
    uint16_t cmd = 0;
    bool isLong = false;
    bool checksumOk = false;
    bool inner = false;       // carried inside a long frame 0x0402
    bool truncated = false;   // ran past the end of its datagram
    bool acked = false;       // an acknowledgement was sent for it
    bool dropped = false;     // treated as lost (ignoreFirstSends): neither acknowledged nor acted on
    std::size_t answers = 0;  // frames sent back for it after its acknowledgement (reports)
    std::string fromIp;
    uint16_t fromPort = 0;
    std::chrono::steady_clock::time_point at;
    std::size_t datagram = 0; // index into SimProcessor::datagrams()

    // Payload byte n of a short frame (0 when out of range).
    uint8_t p(std::size_t n) const
    {
        const std::size_t at = kShortPayloadOffset + n;
        return !isLong && n < 32 && at < bytes.size() ? bytes[at] : 0;
    }
    // Payload bytes n and n + 1 of a short frame as a little-endian word.
    uint16_t word(std::size_t n) const { return static_cast<uint16_t>(p(n) | (p(n + 1) << 8)); }
    uint8_t checksum() const { return bytes.empty() ? 0 : bytes.back(); }
};

struct ReceivedDatagram {
    std::vector<uint8_t> bytes;
    std::string fromIp;
    uint16_t fromPort = 0;
    std::chrono::steady_clock::time_point at;
};

struct PeerOptions {
    std::string bindIp = "127.0.0.2";
    uint16_t port = 61215;            // 0: any free port (see boundPort())
    bool reuseAddress = true;         // SO_REUSEADDR
    int ignoreFirstSends = 0;         // the first N arrivals of each distinct frame are lost
    bool neverAck = false;            // act on frames but never acknowledge them
    bool neverAckLong = false;        // the same for long frames only (uploads); short frames are acknowledged
    int heartbeatMs = 0;              // 0x8200 period; 0 = no heartbeat
    int answerDelayMs = 0;            // a slow processor: the reports answering a command go this
                                      // long after its acknowledgement (which goes at once)
    std::string heartbeatIp;          // heartbeat target; empty: the last sender
    uint16_t heartbeatPort = 0;
    uint8_t headByte2 = 0x28;         // header bytes 2 and 3 of every frame the processor sends
    uint8_t headByte3 = 0x38;
    bool answerInquiry = true;        // answer 0x0800 with the whole state
    bool sendInquiryEnd = true;       // close that answer with 0x0600, p2 = 0xAA
    int reportsPerDatagram = 1;       // frames packed into one datagram of that answer
    // Discovery (0x8080 inquiry) and address repair (0x8100).
    bool answerDiscovery = true;
    uint16_t discoveryReplyCmd = kCmdSearch; // or kCmdSearchAlt (0x8081)
    int model = 1;                    // 1: one network unit, 2: two units
    std::array<uint8_t, 6> mac{{0x02, 0x4B, 0x4F, 0x56, 0x04, 0x17}};
    std::string announcedIp;          // address the replies carry; empty: bindIp
    std::string secondIp = "255.255.255.255"; // second unit (model 2)
    bool verbose = false;             // log lines to stderr when no log sink is set
    std::function<void(const std::string&)> log; // log sink (called on the receive thread)
    // Called on the receive thread for every recorded frame, valid or not, after
    // the acknowledgement and the built-in answer (the whole datagram has been
    // acted on and recorded by then). No lock is held, so it may call any
    // method of the processor (sendReport, editState, ...).
    std::function<void(SimProcessor&, const ReceivedFrame&)> onFrame;
};

class SimProcessor {
public:
    explicit SimProcessor(PeerOptions options = PeerOptions());
    ~SimProcessor();
    SimProcessor(const SimProcessor&) = delete;
    SimProcessor& operator=(const SimProcessor&) = delete;

    // Binds bindIp:port and starts the receive thread. False (see lastError())
    // when the address is bad or the bind fails. Calling it while running is a no-op.
    bool start();
    // Wakes and joins the receive thread, closes the socket. Safe to call twice.
    void stop();
    bool isRunning() const { return _running.load(); }
    std::string lastError() const;
    uint16_t boundPort() const { return _boundPort.load(); }
    const PeerOptions& options() const { return _options; }

    // No heartbeat goes out once this returns, until the next start(): what
    // is sent afterwards arrives after every heartbeat.
    void stopHeartbeats();

    // A processor slow to answer, held by the test: from holdAnswers(true)
    // on, the frames answering a command (the reports after its
    // acknowledgement, which still goes at once) wait until releaseAnswers(),
    // which sends every answer waiting, in order, and returns how many
    // datagrams went. holdAnswers(false) holds no more but sends nothing.
    void holdAnswers(bool on);
    std::size_t releaseAnswers();
    std::size_t waitingAnswers() const;

    // Changing these also forgets how often each frame has arrived.
    void setIgnoreFirstSends(int n);
    void setNeverAck(bool on);
    void setNeverAckLong(bool on);

    // State behind the reports. state() is unguarded: use it before start() or
    // while holding lockState(). editState()/stateCopy() lock by themselves.
    SimState& state() { return _state; }
    std::unique_lock<std::mutex> lockState() { return std::unique_lock<std::mutex>(_stateMutex); }
    void editState(const std::function<void(SimState&)>& edit);
    SimState stateCopy() const;

    // What arrived, oldest first. framesWithCmd() includes inner and bad frames.
    std::vector<ReceivedFrame> frames() const;
    std::vector<ReceivedFrame> framesWithCmd(uint16_t cmd) const;
    std::vector<ReceivedDatagram> datagrams() const;
    void clear(); // forgets recorded datagrams and frames (not arrival counts)

    // Waits until at least `count` recorded frames match; true when they did in time.
    bool waitForFrames(uint16_t cmd, std::size_t count, int timeoutMs) const;
    bool waitForFrames(const std::function<bool(const ReceivedFrame&)>& pred, std::size_t count,
                       int timeoutMs) const;
    bool waitForDatagrams(std::size_t count, int timeoutMs) const;

    // Forging. Without an address they go to the last sender; false when there
    // is none yet, the address is bad or the send fails.
    bool sendReport(uint16_t cmd, const Payload& payload);
    bool sendReport(uint16_t cmd, const Payload& payload, const std::string& ip, uint16_t port);
    bool sendRaw(const std::vector<uint8_t>& bytes);
    bool sendRaw(const std::vector<uint8_t>& bytes, const std::string& ip, uint16_t port);
    // The answer to a whole-state inquiry, sent now to the last sender.
    bool sendWholeState();

    // The address the discovery and set-address replies carry (changed by a
    // set-address frame for this processor's MAC).
    std::string announcedAddress() const;

    bool hasSender() const;
    std::pair<std::string, uint16_t> lastSender() const;

    // A short frame as this processor sends it (its own header bytes).
    std::vector<uint8_t> frameOf(uint16_t cmd, const Payload& payload) const;

private:
    struct Endpoint {
        std::string ip;
        uint16_t port = 0;
    };
    // Datagrams waiting to go out, in order.
    struct Outgoing {
        std::vector<uint8_t> bytes;
        Endpoint to;
    };
    using Outbox = std::vector<Outgoing>;

    void _run();
    void _handleDatagram(const uint8_t* data, std::size_t len, const Endpoint& from);
    void _handleFrame(const ReceivedFrame& f, const Endpoint& from, Outbox& out);
    void _answerInquiry(const Endpoint& to, Outbox& out);
    void _answerDiscovery(const ReceivedFrame& f, const Endpoint& to, Outbox& out);
    void _answerSetAddress(const ReceivedFrame& f, const Endpoint& to, Outbox& out);
    void _sendHeartbeat();
    // Sends the frames that answer `f` (out[0] is its acknowledgement when it has one), or
    // keeps the answers for later (holdAnswers, answerDelayMs).
    void _answer(const ReceivedFrame& f, const Outbox& out);
    // Sends the answers kept for later whose time has come; returns the time
    // of the next one (max() when none waits for a time).
    std::chrono::steady_clock::time_point _sendDueAnswers();
    bool _sendTo(const std::vector<uint8_t>& bytes, const Endpoint& to);
    void _send(const Outbox& out);
    void _log(const std::string& line) const;

    PeerOptions _options;
    std::atomic<bool> _running{false};
    std::atomic<uint16_t> _boundPort{0};
    int _sock = -1;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    std::mutex _sockMutex;                 // the socket against stop() while others send
    std::thread _thread;

    mutable std::mutex _stateMutex;
    SimState _state;
    std::array<uint8_t, 4> _announced{};   // guarded by _stateMutex
    std::array<uint8_t, 4> _second{};

    mutable std::mutex _recMutex;          // records, arrival counts, sender, knobs, error text
    mutable std::condition_variable _recCond;
    std::vector<ReceivedDatagram> _datagrams;
    std::vector<ReceivedFrame> _frames;
    std::map<std::vector<uint8_t>, int> _arrivals;
    int _ignoreFirst = 0;
    bool _neverAck = false;
    bool _neverAckLong = false;
    bool _haveSender = false;
    bool _heartbeatsStopped = false;
    Endpoint _lastSender;
    std::string _lastError;

    // Answers kept for later, oldest first; sent under this lock, so they go in order.
    struct Later {
        Outgoing out;
        std::chrono::steady_clock::time_point due; // max(): held until releaseAnswers()
    };
    mutable std::mutex _laterMutex;
    std::deque<Later> _later;
    bool _holdAnswers = false;
};

} // namespace sim
