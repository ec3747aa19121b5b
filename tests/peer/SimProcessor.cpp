/*
 * Simulates the processor on a UDP socket for tests. start binds the socket and launches _run, a
 * thread that polls the socket and a wake pipe, hands each datagram to _handleDatagram, sends
 * heartbeats and flushes delayed answers. _handleDatagram scans the frames, decides which are
 * dropped or acknowledged, applies each command to SimState (through applyCommand, or through the
 * inquiry, discovery and address handlers here) and records everything before passing each frame's
 * outbox to _answer. _answer sends at once or queues the answers in _later. The test thread reads
 * the records through the accessors and wait functions, edits the state, and sends reports or raw
 * bytes itself. _stateMutex guards the state and the announced addresses; _recMutex guards the
 * records, the sender, the fault settings and the heartbeat flag; _laterMutex guards the answer
 * queue; _sockMutex guards the socket descriptor.
 */
#include "SimProcessor.h"

#include "SimCommands.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf writes at most 511 characters, so a longer line is cut to that length.
std::string format(const char* fmt, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// inet_pton fills s_addr in network byte order, so copying its four bytes gives text a.b.c.d as
// {a, b, c, d}.
bool parseIpv4(const std::string& text, std::array<uint8_t, 4>& out)
{
    in_addr a{};
    if (inet_pton(AF_INET, text.c_str(), &a) != 1)
        return false;
    std::memcpy(out.data(), &a.s_addr, 4); // network order: most significant octet first
    return true;
}

std::string ipText(const std::array<uint8_t, 4>& ip)
{
    return format("%u.%u.%u.%u", ip[0], ip[1], ip[2], ip[3]);
}

// Frames the PC never queues for acknowledgement: acknowledging them would at
// best be noise, and acknowledging an acknowledgement could ping-pong.
bool wantsAck(uint16_t cmd)
{
    // Besides the acknowledgement decision in _handleDatagram, _answer uses this list to decide
    // which frames' answers may be delayed or held.
    switch (cmd) {
    case kCmdAck:
    case kCmdSearch:
    case kCmdSearchAlt:
    case kCmdSetDeviceIp:
    case kCmdHeartbeat:
        return false;
    default:
        return true;
    }
}

} // namespace

// The fault settings are copied into their own fields so that the setters can change them while
// the processor runs, under _recMutex.
SimProcessor::SimProcessor(PeerOptions options)
    : _options(std::move(options))
{
    _ignoreFirst = _options.ignoreFirstSends;
    _neverAck = _options.neverAck;
    _neverAckLong = _options.neverAckLong;
}

SimProcessor::~SimProcessor()
{
    stop();
}

bool SimProcessor::start()
{
    // Calling start on a running processor succeeds without re-reading the options or reopening
    // anything.
    if (_thread.joinable())
        return true;
    {
        std::lock_guard<std::mutex> lk(_recMutex);
        // A restart beats again even if stopHeartbeats was called before the last stop.
        _heartbeatsStopped = false;
    }
    // Every failure path records the reason for lastError, logs it and closes a socket that was
    // already opened, so a failed start leaves _sock at -1.
    auto fail = [this](const std::string& why) {
        {
            std::lock_guard<std::mutex> lk(_recMutex);
            _lastError = why;
        }
        _log(why);
        if (_sock >= 0)
            ::close(_sock);
        _sock = -1;
        return false;
    };

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(_options.port);
    if (inet_pton(AF_INET, _options.bindIp.c_str(), &addr.sin_addr) != 1)
        return fail(format("sim: bad bind address '%s'", _options.bindIp.c_str()));

    std::array<uint8_t, 4> announced{}, second{};
    // With no announced address, discovery replies give the bind address.
    const std::string announcedText = _options.announcedIp.empty() ? _options.bindIp : _options.announcedIp;
    if (!parseIpv4(announcedText, announced))
        return fail(format("sim: bad announced address '%s'", announcedText.c_str()));
    if (!parseIpv4(_options.secondIp, second))
        return fail(format("sim: bad second address '%s'", _options.secondIp.c_str()));

    _sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (_sock < 0)
        return fail(format("sim: cannot open a UDP socket: %s", std::strerror(errno)));
    const int one = 1;
    if (_options.reuseAddress)
        ::setsockopt(_sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const int rcvBuf = 1 << 20; // a whole-state upload arrives as a burst of long frames
    ::setsockopt(_sock, SOL_SOCKET, SO_RCVBUF, &rcvBuf, sizeof rcvBuf);
    if (::bind(_sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return fail(format("sim: cannot bind %s:%u: %s", _options.bindIp.c_str(), _options.port,
                           std::strerror(errno)));
    sockaddr_in bound{};
    socklen_t boundLen = sizeof bound;
    ::getsockname(_sock, reinterpret_cast<sockaddr*>(&bound), &boundLen);
    // When port 0 is given, bind picks a free port; boundPort reports the actual port to tests.
    _boundPort = ntohs(bound.sin_port);

    // _run blocks in poll, and the read end of this pipe is how stop wakes it.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail(format("sim: cannot create the wake-up pipe: %s", std::strerror(errno)));
    _wakeRead = pipeFds[0];
    _wakeWrite = pipeFds[1];

    {
        std::lock_guard<std::mutex> lk(_stateMutex);
        _announced = announced;
        _second = second;
    }
    {
        std::lock_guard<std::mutex> lk(_recMutex);
        _lastError.clear();
    }
    _running = true;
    _thread = std::thread(&SimProcessor::_run, this);
    _log(format("sim: listening on %s:%u", _options.bindIp.c_str(), boundPort()));
    return true;
}

void SimProcessor::stop()
{
    if (!_thread.joinable())
        return;
    // The byte written to the pipe makes poll return, and _run leaves its loop on any event on the
    // pipe. The thread is joined before anything is closed.
    _running = false;
    const char wake = 'x';
    (void)!::write(_wakeWrite, &wake, 1);
    _thread.join();
    // The descriptors are closed under _sockMutex, so a _sendTo from another thread sees either
    // the open socket or -1.
    std::lock_guard<std::mutex> lk(_sockMutex);
    ::close(_sock);
    ::close(_wakeRead);
    ::close(_wakeWrite);
    _sock = _wakeRead = _wakeWrite = -1;
}

std::string SimProcessor::lastError() const
{
    std::lock_guard<std::mutex> lk(_recMutex);
    return _lastError;
}

// Each setter clears the per-byte arrival counts, so a frame sent again after the change counts as
// the first send.
void SimProcessor::setIgnoreFirstSends(int n)
{
    std::lock_guard<std::mutex> lk(_recMutex);
    _ignoreFirst = n;
    _arrivals.clear();
}

void SimProcessor::setNeverAck(bool on)
{
    std::lock_guard<std::mutex> lk(_recMutex);
    _neverAck = on;
    _arrivals.clear();
}

void SimProcessor::setNeverAckLong(bool on)
{
    std::lock_guard<std::mutex> lk(_recMutex);
    _neverAckLong = on;
    _arrivals.clear();
}

void SimProcessor::editState(const std::function<void(SimState&)>& edit)
{
    std::lock_guard<std::mutex> lk(_stateMutex);
    edit(_state);
}

SimState SimProcessor::stateCopy() const
{
    std::lock_guard<std::mutex> lk(_stateMutex);
    return _state;
}

std::vector<ReceivedFrame> SimProcessor::frames() const
{
    std::lock_guard<std::mutex> lk(_recMutex);
    return _frames;
}

std::vector<ReceivedFrame> SimProcessor::framesWithCmd(uint16_t cmd) const
{
    std::lock_guard<std::mutex> lk(_recMutex);
    std::vector<ReceivedFrame> out;
    std::copy_if(_frames.begin(), _frames.end(), std::back_inserter(out),
                 [cmd](const ReceivedFrame& f) { return f.cmd == cmd; });
    return out;
}

std::vector<ReceivedDatagram> SimProcessor::datagrams() const
{
    std::lock_guard<std::mutex> lk(_recMutex);
    return _datagrams;
}

void SimProcessor::clear()
{
    std::lock_guard<std::mutex> lk(_recMutex);
    _frames.clear();
    _datagrams.clear();
}

// Counts every recorded frame with that command, including dropped frames, frames with bad
// checksums and inner frames. clear() resets the count.
bool SimProcessor::waitForFrames(uint16_t cmd, std::size_t count, int timeoutMs) const
{
    return waitForFrames([cmd](const ReceivedFrame& f) { return f.cmd == cmd; }, count, timeoutMs);
}

bool SimProcessor::waitForFrames(const std::function<bool(const ReceivedFrame&)>& pred, std::size_t count,
                                 int timeoutMs) const
{
    std::unique_lock<std::mutex> lk(_recMutex);
    // wait_for returns the predicate's value, so the call still reports true if the count is
    // reached just as time runs out. _handleDatagram notifies after each datagram is recorded.
    return _recCond.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] {
        return static_cast<std::size_t>(std::count_if(_frames.begin(), _frames.end(), pred)) >= count;
    });
}

bool SimProcessor::waitForDatagrams(std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lk(_recMutex);
    return _recCond.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                             [&] { return _datagrams.size() >= count; });
}

std::vector<uint8_t> SimProcessor::frameOf(uint16_t cmd, const Payload& payload) const
{
    return makeShortFrame(cmd, payload, _options.headByte2, _options.headByte3);
}

void SimProcessor::stopHeartbeats()
{
    std::lock_guard<std::mutex> lk(_recMutex);
    _heartbeatsStopped = true;
}

bool SimProcessor::sendReport(uint16_t cmd, const Payload& payload)
{
    return sendRaw(frameOf(cmd, payload));
}

bool SimProcessor::sendReport(uint16_t cmd, const Payload& payload, const std::string& ip, uint16_t port)
{
    return sendRaw(frameOf(cmd, payload), ip, port);
}

// Replies go to whoever sent the last datagram.
bool SimProcessor::sendRaw(const std::vector<uint8_t>& bytes)
{
    if (!hasSender()) {
        _log("sim: nothing sent: no datagram has arrived yet, so there is no sender to answer");
        return false;
    }
    const auto s = lastSender();
    return _sendTo(bytes, Endpoint{s.first, s.second});
}

bool SimProcessor::sendRaw(const std::vector<uint8_t>& bytes, const std::string& ip, uint16_t port)
{
    return _sendTo(bytes, Endpoint{ip, port});
}

// Sends the same reports as an inquiry answer, but immediately: hold and delay do not apply here.
bool SimProcessor::sendWholeState()
{
    if (!hasSender()) {
        _log("sim: whole state not sent: no sender yet");
        return false;
    }
    const auto s = lastSender();
    Outbox out;
    _answerInquiry(Endpoint{s.first, s.second}, out);
    _send(out);
    return true;
}

std::string SimProcessor::announcedAddress() const
{
    std::lock_guard<std::mutex> lk(_stateMutex);
    return ipText(_announced);
}

bool SimProcessor::hasSender() const
{
    std::lock_guard<std::mutex> lk(_recMutex);
    return _haveSender;
}

std::pair<std::string, uint16_t> SimProcessor::lastSender() const
{
    std::lock_guard<std::mutex> lk(_recMutex);
    return {_lastSender.ip, _lastSender.port};
}

void SimProcessor::holdAnswers(bool on)
{
    std::lock_guard<std::mutex> lk(_laterMutex);
    _holdAnswers = on;
}

// Sends every queued answer in queue order, whether due or not, and returns how many went out.
std::size_t SimProcessor::releaseAnswers()
{
    std::lock_guard<std::mutex> lk(_laterMutex);
    const std::size_t n = _later.size();
    for (const Later& l : _later)
        _sendTo(l.out.bytes, l.out.to);
    _later.clear();
    return n;
}

std::size_t SimProcessor::waitingAnswers() const
{
    std::lock_guard<std::mutex> lk(_laterMutex);
    return _later.size();
}

void SimProcessor::_answer(const ReceivedFrame& f, const Outbox& out)
{
    std::lock_guard<std::mutex> lk(_laterMutex);
    // Only what answers a command waits (discovery and its replies never
    // do), when asked to, and behind answers still waiting: they go in order.
    const std::size_t first = f.acked ? 1 : 0; // the acknowledgement goes at once
    // Answers are queued only when the command is one that can be acknowledged and there is
    // something besides the acknowledgement. A non-empty queue alone is enough, so that new
    // answers never overtake older ones. Example: with a 50 ms delay, an acknowledged inquiry
    // sends its acknowledgement now and queues the report datagrams, due 50 ms later.
    const bool later = wantsAck(f.cmd) && out.size() > first
                       && (_holdAnswers || _options.answerDelayMs > 0 || !_later.empty());
    if (!later) {
        _send(out);
        return;
    }
    if (first == 1)
        _sendTo(out.front().bytes, out.front().to);
    // Held answers get the maximum due time, so _sendDueAnswers never sends them; only
    // releaseAnswers does.
    const Clock::time_point due = _holdAnswers ? Clock::time_point::max()
                                               : Clock::now() + std::chrono::milliseconds(_options.answerDelayMs);
    for (std::size_t i = first; i < out.size(); ++i)
        _later.push_back(Later{out[i], due});
}

Clock::time_point SimProcessor::_sendDueAnswers()
{
    std::lock_guard<std::mutex> lk(_laterMutex);
    const Clock::time_point now = Clock::now();
    // Only the front of the queue is checked, so an entry waits behind earlier entries even when
    // its own time has come.
    while (!_later.empty() && _later.front().due <= now) {
        _sendTo(_later.front().out.bytes, _later.front().out.to);
        _later.pop_front();
    }
    return _later.empty() ? Clock::time_point::max() : _later.front().due;
}

void SimProcessor::_run()
{
    // A period of zero or less turns heartbeats off, and poll then waits without a timeout unless
    // answers are queued.
    const int period = _options.heartbeatMs;
    auto nextBeat = Clock::now() + std::chrono::milliseconds(period);
    std::vector<uint8_t> buf(65536);
    for (;;) {
        int timeout = -1;
        if (period > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextBeat - Clock::now());
            timeout = static_cast<int>(std::max<long long>(0, left.count()));
        }
        // Answers kept for a while wake the loop when their time comes.
        const Clock::time_point nextAnswer = _sendDueAnswers();
        if (nextAnswer != Clock::time_point::max()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextAnswer - Clock::now());
            // duration_cast truncates, so one millisecond is added. Waking early would only loop
            // again, and the minimum of 1 ms keeps a due answer from spinning at timeout 0.
            const int wait = static_cast<int>(std::max<long long>(1, left.count() + 1));
            timeout = timeout < 0 ? wait : std::min(timeout, wait);
        }
        pollfd fds[2] = {{_sock, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        const int r = ::poll(fds, 2, timeout);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            _log(format("sim: poll failed, receiving stops: %s", std::strerror(errno)));
            break;
        }
        // Any event on the wake pipe ends the thread, including data left from an earlier stop.
        if (fds[1].revents)
            break;
        if (fds[0].revents & POLLIN) {
            // The socket is drained without blocking, so a burst of long frames is handled in one
            // wake-up. The 65536-byte buffer holds any UDP datagram.
            for (;;) {
                sockaddr_in from{};
                socklen_t fromLen = sizeof from;
                const ssize_t n = ::recvfrom(_sock, buf.data(), buf.size(), MSG_DONTWAIT,
                                             reinterpret_cast<sockaddr*>(&from), &fromLen);
                if (n < 0)
                    break; // drained (or a transient error: poll tells us again)
                char ip[INET_ADDRSTRLEN] = {0};
                ::inet_ntop(AF_INET, &from.sin_addr, ip, sizeof ip);
                _handleDatagram(buf.data(), static_cast<std::size_t>(n), Endpoint{ip, ntohs(from.sin_port)});
            }
        }
        if (period > 0 && Clock::now() >= nextBeat) {
            _sendHeartbeat();
            nextBeat += std::chrono::milliseconds(period);
            // After a stall longer than one period, the next beat is scheduled from now instead of
            // firing several beats in a row to catch up.
            if (nextBeat < Clock::now())
                nextBeat = Clock::now() + std::chrono::milliseconds(period);
        }
    }
}

// A processor acts on a datagram before it answers it: every frame of it is
// checked, acted on and recorded first, and only then do the acknowledgements
// and answers go out, in the order of their frames (the same bytes as acting
// frame by frame would send). Whoever sees an acknowledgement or a recorded
// frame therefore also sees the state and the records that datagram left.
void SimProcessor::_handleDatagram(const uint8_t* data, std::size_t len, const Endpoint& from)
{
    // All frames of one datagram share one arrival time.
    const auto now = Clock::now();
    const auto scanned = scanDatagram(data, len);
    if (scanned.empty())
        _log(format("sim: no frame in a %zu-byte datagram from %s:%u", len, from.ip.c_str(), from.port));

    std::vector<ReceivedFrame> received;
    // answers[k] belongs to the k-th scanned frame, which keeps the outgoing order the same as the
    // frame order.
    std::vector<Outbox> answers(scanned.size()); // what each frame sends
    received.reserve(scanned.size());
    bool longDropped = false;
    for (const ScannedFrame& s : scanned) {
        ReceivedFrame f;
        f.bytes = s.bytes;
        f.cmd = s.cmd;
        f.isLong = s.isLong;
        f.checksumOk = s.checksumOk;
        f.inner = s.inner;
        f.truncated = s.truncated;
        f.fromIp = from.ip;
        f.fromPort = from.port;
        f.at = now;

        if (s.truncated)
            _log(format("sim: %s frame at byte %zu runs past the end of a %zu-byte datagram from %s:%u",
                        s.isLong ? "long" : "short", s.offset, len, from.ip.c_str(), from.port));
        else if (!s.checksumOk)
            _log(format("sim: checksum error in %s%s frame 0x%04X at byte %zu from %s:%u (carried 0x%02X, sum 0x%02X)",
                        s.inner ? "inner " : "", s.isLong ? "long" : "short", s.cmd, s.offset, from.ip.c_str(),
                        from.port, s.bytes.back(), sum8(s.bytes.data(), s.bytes.size() - 1)));

        if (f.inner) {
            // Inner frames come right after their long frame in the scan, so longDropped still
            // holds that long frame's fate. Inner frames are never counted or acknowledged
            // themselves.
            f.dropped = longDropped; // inner frames share their long frame's fate
        } else if (f.checksumOk) {
            std::lock_guard<std::mutex> lk(_recMutex);
            // Repeats are counted by exact bytes. With _ignoreFirst = 2, the first two identical
            // sends are dropped and the third is accepted, which lets tests drive the sender's
            // retries.
            const int seen = ++_arrivals[f.bytes];
            f.dropped = seen <= _ignoreFirst;
            // A frame with a bad checksum skips this block, so it is never counted, dropped or
            // acknowledged.
            f.acked = !f.dropped && !_neverAck && !(f.isLong && _neverAckLong) && wantsAck(f.cmd);
            longDropped = f.dropped;
        }

        if (_options.verbose || _options.log)
            _log(format("sim: %s 0x%04X (%zu bytes)%s%s from %s:%u", f.isLong ? "long" : (f.inner ? "inner" : "short"),
                        f.cmd, f.bytes.size(), f.dropped ? " lost on purpose" : "", f.acked ? " acked" : "",
                        from.ip.c_str(), from.port));
        Outbox& out = answers[received.size()];
        if (f.acked) {
            Payload ack = blankPayload();
            // The acknowledgement carries f.checksum() in p0 and the acknowledged command, low
            // byte first, in p1..p2.
            ack[0] = f.checksum();
            ack[1] = static_cast<uint8_t>(f.cmd & 0xFF);
            ack[2] = static_cast<uint8_t>(f.cmd >> 8);
            out.push_back(Outgoing{frameOf(kCmdAck, ack), from});
        }
        // A dropped long frame also keeps its inner frames from acting, because they inherited its
        // dropped flag.
        if (f.checksumOk && !f.dropped)
            _handleFrame(f, from, out);
        // The count excludes the acknowledgement, so a test can tell which frames produced
        // replies.
        f.answers = out.size() - (f.acked ? 1 : 0);
        received.push_back(std::move(f));
    }

    {
        std::lock_guard<std::mutex> lk(_recMutex);
        const std::size_t index = _datagrams.size();
        _datagrams.push_back(ReceivedDatagram{std::vector<uint8_t>(data, data + len), from.ip, from.port, now});
        _lastSender = from;
        _haveSender = true;
        for (ReceivedFrame& f : received) {
            // Every frame records which datagram it came in, as an index into datagrams().
            f.datagram = index;
            _frames.push_back(f);
        }
    }
    _recCond.notify_all();

    for (std::size_t k = 0; k < received.size(); ++k) {
        _answer(received[k], answers[k]);
        // onFrame runs after that frame's answer was sent or queued, outside every lock, so the
        // callback may call back into the processor.
        if (_options.onFrame)
            _options.onFrame(*this, received[k]);
    }
}

void SimProcessor::_handleFrame(const ReceivedFrame& f, const Endpoint& from, Outbox& out)
{
    // A long frame does nothing by itself. Only its inner frames, handled as separate entries,
    // act.
    if (f.isLong)
        return;
    switch (f.cmd) {
    case kCmdInquireAll:
        if (_options.answerInquiry)
            _answerInquiry(from, out);
        break;
    case kCmdSetHostIp: {
        std::lock_guard<std::mutex> lk(_stateMutex);
        // The host address arrives in p0..p3 and goes straight into the state.
        for (int k = 0; k < 4; ++k)
            _state.hostIp[k] = f.p(k);
        break;
    }
    case kCmdSearch:
        // p0 = 0xFF marks the PC's inquiry; anything else is another processor's reply.
        if (_options.answerDiscovery && f.p(0) == 0xFF)
            _answerDiscovery(f, from, out);
        break;
    case kCmdSetDeviceIp:
        if (_options.answerDiscovery)
            _answerSetAddress(f, from, out);
        break;
    default: {
        Replies replies;
        bool known = false;
        {
            std::lock_guard<std::mutex> lk(_stateMutex);
            // Only the state update is locked. The replies are framed and queued after the lock is
            // released, addressed to the frame's sender.
            known = applyCommand(_state, f, replies);
        }
        if (!known && (_options.verbose || _options.log))
            _log(format("sim: 0x%04X changes nothing here", f.cmd));
        for (const Report& r : replies)
            out.push_back(Outgoing{frameOf(r.first, r.second), from});
        break;
    }
    }
}

void SimProcessor::_answerInquiry(const Endpoint& to, Outbox& out)
{
    std::vector<Report> reports;
    {
        std::lock_guard<std::mutex> lk(_stateMutex);
        reports = _state.wholeStateReports();
    }
    if (_options.sendInquiryEnd) {
        Payload end = blankPayload();
        end[2] = 0xAA;
        reports.emplace_back(kCmdAllCmdEnd, end);
    }
    // Reports are packed several to a datagram. With 10 reports and 4 per datagram, the datagrams
    // hold 4, 4 and 2 frames. A setting of zero or less is treated as 1.
    const std::size_t perDatagram = static_cast<std::size_t>(std::max(1, _options.reportsPerDatagram));
    std::vector<uint8_t> datagram;
    std::size_t inDatagram = 0;
    for (const Report& r : reports) {
        const auto frame = frameOf(r.first, r.second);
        datagram.insert(datagram.end(), frame.begin(), frame.end());
        if (++inDatagram == perDatagram) {
            out.push_back(Outgoing{datagram, to});
            datagram.clear();
            inDatagram = 0;
        }
    }
    if (!datagram.empty())
        out.push_back(Outgoing{std::move(datagram), to});
}

void SimProcessor::_answerDiscovery(const ReceivedFrame& f, const Endpoint& to, Outbox& out)
{
    Payload p = blankPayload();
    {
        std::lock_guard<std::mutex> lk(_stateMutex);
        // The reply puts the MAC in p3..p8 and the announced address in p9..p12. For model 2 only,
        // p2 is set and the second address fills p17..p20.
        p[0] = 3;
        p[1] = 9;
        if (_options.model == 2)
            p[2] = 2;
        std::copy(_options.mac.begin(), _options.mac.end(), p.begin() + 3);
        std::copy(_announced.begin(), _announced.end(), p.begin() + 9);
        if (_options.model == 2)
            std::copy(_second.begin(), _second.end(), p.begin() + 17);
    }
    out.push_back(Outgoing{frameOf(_options.discoveryReplyCmd, p), to});
}

void SimProcessor::_answerSetAddress(const ReceivedFrame& f, const Endpoint& to, Outbox& out)
{
    // p0..p5 must equal this processor's MAC, or the request is ignored with no reply.
    for (int k = 0; k < 6; ++k)
        if (f.p(k) != _options.mac[k])
            return; // meant for another processor
    Payload p = blankPayload();
    {
        std::lock_guard<std::mutex> lk(_stateMutex);
        for (int k = 0; k < 4; ++k)
            _announced[k] = f.p(6 + k);
        // The new address is in p6..p9. The second address is replaced, from p15..p18, only when
        // p14 is 0xFF.
        if (f.p(14) == 0xFF)
            for (int k = 0; k < 4; ++k)
                _second[k] = f.p(15 + k);
        p[0] = 3;
        p[1] = 9;
        if (_options.model == 2)
            p[2] = 2;
        std::copy(_options.mac.begin(), _options.mac.end(), p.begin() + 3);
        std::copy(_announced.begin(), _announced.end(), p.begin() + 9);
        if (_options.model == 2)
            std::copy(_second.begin(), _second.end(), p.begin() + 17);
    }
    _log("sim: address set to " + announcedAddress());
    // The reply uses the same layout as a discovery reply and carries the updated addresses.
    out.push_back(Outgoing{frameOf(kCmdSetDeviceIp, p), to});
}

void SimProcessor::_sendHeartbeat()
{
    // Sent under the lock, so that stopHeartbeats() returns only once no
    // heartbeat is being sent.
    std::lock_guard<std::mutex> lk(_recMutex);
    if (_heartbeatsStopped)
        return;
    Endpoint to;
    // A configured heartbeat target takes precedence; otherwise beats go to the last sender.
    if (!_options.heartbeatIp.empty()) {
        to = Endpoint{_options.heartbeatIp, _options.heartbeatPort};
    } else {
        if (!_haveSender)
            return; // nobody to beat for yet
        to = _lastSender;
    }
    _sendTo(frameOf(kCmdHeartbeat, blankPayload()), to);
}

bool SimProcessor::_sendTo(const std::vector<uint8_t>& bytes, const Endpoint& to)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(to.port);
    // The address is checked before the lock is taken, so a bad address is rejected even while the
    // processor is stopped.
    if (inet_pton(AF_INET, to.ip.c_str(), &addr.sin_addr) != 1) {
        _log(format("sim: nothing sent: bad address '%s'", to.ip.c_str()));
        return false;
    }
    std::lock_guard<std::mutex> lk(_sockMutex);
    // After stop, or after a failed start, _sock is -1 and sends fail instead of using a closed
    // descriptor.
    if (_sock < 0) {
        _log("sim: nothing sent: the processor is not running");
        return false;
    }
    const ssize_t n = ::sendto(_sock, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // A partial send is counted as a failure, the same as an error.
    if (n != static_cast<ssize_t>(bytes.size())) {
        _log(format("sim: send of %zu bytes to %s:%u failed: %s", bytes.size(), to.ip.c_str(), to.port,
                    std::strerror(errno)));
        return false;
    }
    return true;
}

void SimProcessor::_send(const Outbox& out)
{
    for (const Outgoing& o : out)
        _sendTo(o.bytes, o.to);
}

void SimProcessor::_log(const std::string& line) const
{
    // A log callback takes every line. Without one, lines go to stderr only in verbose mode;
    // otherwise they are discarded.
    if (_options.log)
        _options.log(line);
    else if (_options.verbose)
        std::cerr << line << '\n';
}

} // namespace sim
