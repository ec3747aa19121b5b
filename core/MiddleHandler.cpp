#include "MiddleHandler.h"
#include "LinkLog.h"
#include "PlatformValues.h"
#include "SendMachineCmd.h"

#include <QTimer>

#include <chrono>
#include <cstring>

QAtomicPointer<MiddleHandler> MiddleHandler::_instance;
QMutex MiddleHandler::_mutex;

MiddleHandler* MiddleHandler::getInstance()
{
    MiddleHandler* hub = _instance.loadAcquire();
    if (!hub) {
        QMutexLocker lock(&_mutex);
        hub = _instance.loadAcquire();
        if (!hub) {
            hub = new MiddleHandler(nullptr);
            _instance.storeRelease(hub);
        }
    }
    return hub;
}

MiddleHandler::MiddleHandler(QObject* parent, HubClock* clock, bool startSendThread)
    : QObject(parent)
    , _Clock(clock ? clock : &_WallClock)
{
    // Told across threads (the send step raises it).
    qRegisterMetaType<QVector<quint64>>("QVector<quint64>");
    ResetState();

    // The transports hand their datagrams on in the thread they live in, this
    // hub's (their receive threads only fill an inbox): direct calls. The
    // unicast link's acknowledgements were matched as they arrived.
    connect(&_UdpNet, &CoreNetWorkUDP::sigReadData, this, [this](const QByteArray& data, const QString& ip) {
        ScanDatagram(reinterpret_cast<const BYTE*>(data.constData()), data.size(), dispatchSink(ip, true));
    });
    connect(&_UdpBroadcast, SIGNAL(sigBroadcastReadData(QByteArray,QString)), this,
            SLOT(On_ReadData(QByteArray,QString)));
    // Panel packets come from the link's dispatch thread; queued, they are
    // scanned here in the order they arrived.
    connect(&_UsbPort, &SyncUSBport::sigUsbReadData, this, &MiddleHandler::On_ReadUsbData, Qt::QueuedConnection);

    // Acknowledgements free the frame on the wire as soon as they arrive.
    _ArrivalSink.quiet = true;
    _ArrivalSink.onShort = [this](CMD_CODE cmd, const BYTE* payload) {
        if (cmd == CMD_ACK && HandleAck(payload, *_pArrivalIp, !_bSendOnArrival))
            _bArrivalFreed = true;
    };
    _ArrivalSink.onLong = [this](const BYTE* body) { ScanLongBody(body, _ArrivalSink); };
    _UdpNet.setArrivalHook([this](const QByteArray& data, const QString& ip) { MatchAcknowledgements(data, ip); });
    // A read that a give-up dropped is made again (in this hub's thread).
    connect(this, &MiddleHandler::SigReadsGivenUp, this, &MiddleHandler::RequeueLostRead);

    _bSendThreadRun = true;
    _bSendOnArrival = startSendThread;
    if (startSendThread)
        _pSendThread = std::make_unique<std::thread>([this] { _RunSendThread(); });
}

MiddleHandler::~MiddleHandler()
{
    // The receive threads match acknowledgements and wake the send thread:
    // they end before anything they use does.
    _UdpNet.Close();
    _UdpBroadcast.Close();
    _bSendThreadRun = false;
    wakeSendThread();
    if (_pSendThread && _pSendThread->joinable())
        _pSendThread->join();
}

void MiddleHandler::ResetState()
{
    {
        std::lock_guard<std::mutex> lock(_RingMutex);
        std::memset(_ShortFrames, Frame::kFill, sizeof _ShortFrames);
        std::memset(_LongFrames, Frame::kFill, sizeof _LongFrames);
        for (QString& ip : _ShortIpAddr)
            ip.clear();
        for (QString& ip : _LongIpAddr)
            ip.clear();
        resetSendState();
        std::memset(_LongTicket, 0, sizeof _LongTicket);
        std::memset(_ShortTicket, 0, sizeof _ShortTicket);
        _LastShortTicket = 0;
        _LastLongTicket = 0;
        _bSendEnable = true;
        _bSendReset = false;
        _LastSendMs = 0;
        _ResendCount = 0;
        _bWakePending = false;
        _LostReads.clear();
    }
    _AckedFrames.store(0, std::memory_order_relaxed);
    std::memset(_ScratchFrame, Frame::kFill, sizeof _ScratchFrame);

    _MachineList.clear();
    qDeleteAll(_InquireTimers);
    _InquireTimers.clear();
    if (_AnnounceTimer)
        _AnnounceTimer->stop();
    _bAnnouncePassDue = false;
    _DirectInquiryMs.clear();
    InitMachineData(&_DefaultData);
    SetBroadcastServerIpPort(QStringLiteral("255.255.255.255"), kDevicePort);
}

void MiddleHandler::InitMachineData(MachineData* data)
{
    ApplyMachineDefaults(data);
}

MachineData* MiddleHandler::GetCurrentMachineData()
{
    for (MACHINEMACIP& m : _MachineList)
        if (m.bSelected)
            return &m.Data;
    return &_DefaultData;
}

QString MiddleHandler::GetCurrentMachineIp() const
{
    for (const MACHINEMACIP& m : _MachineList)
        if (m.bSelected)
            return m.IpAddr;
    return QString();
}

void MiddleHandler::SelectMachine(const QString& ip)
{
    const QString before = GetCurrentMachineIp();
    for (MACHINEMACIP& m : _MachineList)
        m.bSelected = (m.IpAddr == ip);
    const QString after = GetCurrentMachineIp();
    if (after != before)
        emit SigMachineSelected(after);
}

MachineData* MiddleHandler::FindTheMachineData(const QString& ip)
{
    for (MACHINEMACIP& m : _MachineList)
        if (m.IpAddr == ip)
            return &m.Data;
    return nullptr;
}

void MiddleHandler::SetUdpServerIpPort(const QString& ip, unsigned short port)
{
    _UdpNet.setIpPort(ip, port);
}

bool MiddleHandler::SetUdpLocalIpPort(const QString& ip, unsigned short port)
{
    return _UdpNet.SetlocalIpAddr(ip, port);
}

bool MiddleHandler::SetBroadcastLocalIpPort(const QString& ip, unsigned short port)
{
    _MachineList.clear();
    _DirectInquiryMs.clear();
    return _UdpBroadcast.SetlocalIpAddr(ip, port);
}

void MiddleHandler::SetBroadcastServerIpPort(const QString& ip, unsigned short port)
{
    _UdpBroadcast.setIpPort(ip, port);
}

QString MiddleHandler::GetBroadcastLocalIp()
{
    return _UdpBroadcast.getlocalIp();
}

// ---------------------------------------------------------------------------
// Send rings

void MiddleHandler::wakeSendThread()
{
    {
        std::lock_guard<std::mutex> lock(_RingMutex);
        _bWakePending = true;
    }
    _SendWake.notify_one();
}

quint64 MiddleHandler::SendUdpCmd(unsigned short cmd, unsigned char* payload, QString ip, unsigned char head2,
                                  unsigned char head3, bool tellEnd)
{
    quint64 ticket = 0;
    {
        std::lock_guard<std::mutex> lock(_RingMutex);
        if (_bSendReset) {
            _bSendReset = false;
            _bSendEnable = true;
            _ResendCount = 0;
        }
        const int w = _ShortWrite;
        if (_bShortBusy[w])
            return 0; // ring full: the command is dropped
        BuildShortFrame(_ShortFrames[w], cmd, payload, head2, head3);
        _ShortIpAddr[w] = ip;
        ticket = ++_LastShortTicket;
        _ShortTicket[w] = ticket;
        _bShortTold[w] = tellEnd;
        _bShortBusy[w] = true;
        _ShortWrite = (w + 1) % kShortSlots;
        _bWakePending = true;
    }
    _SendWake.notify_one();
    return ticket;
}

quint64 MiddleHandler::SendUdpCmd(unsigned short cmd, unsigned char* payload, unsigned char count, QString ip)
{
    quint64 ticket = 0;
    {
        std::lock_guard<std::mutex> lock(_RingMutex);
        if (_bSendReset) {
            _bSendReset = false;
            _bSendEnable = true;
            _ResendCount = 0;
        }
        const int w = _LongWrite;
        if (_bLongBusy[w])
            return 0;
        BuildLongFrame(_LongFrames[w], cmd, payload, count);
        _LongIpAddr[w] = ip;
        ticket = ++_LastLongTicket;
        _LongTicket[w] = ticket;
        _bLongBusy[w] = true;
        _LongWrite = (w + 1) % kLongSlots;
        _bWakePending = true;
    }
    _SendWake.notify_one();
    return ticket;
}

void MiddleHandler::resetSendState()
{
    _ShortRead = _ShortWrite = _LongRead = _LongWrite = 0;
    std::memset(_bShortBusy, 0, sizeof _bShortBusy);
    std::memset(_bLongBusy, 0, sizeof _bLongBusy);
    std::memset(_bShortTold, 0, sizeof _bShortTold);
    setOutRingLocked(OutRing::None);
}

void MiddleHandler::setOutRingLocked(OutRing ring)
{
    _OutRing = ring;
    _bFrameOut.store(ring != OutRing::None, std::memory_order_release);
}

MiddleHandler::RingFrame MiddleHandler::readSlotLocked(OutRing ring) const
{
    RingFrame f;
    if (ring == OutRing::Short && _bShortBusy[_ShortRead])
        f = {_ShortFrames[_ShortRead], Frame::kShortSize, _ShortRead, &_ShortIpAddr[_ShortRead], false};
    else if (ring == OutRing::Long && _bLongBusy[_LongRead])
        f = {_LongFrames[_LongRead], Frame::kLongSize, _LongRead, &_LongIpAddr[_LongRead], true};
    return f;
}

MiddleHandler::GivenUp MiddleHandler::givenUpLocked() const
{
    GivenUp g;
    const RingFrame wire = readSlotLocked(_OutRing);
    // A short frame given up: its processor does not answer its own frames.
    const QString* silent = wire.bytes && !wire.isLong ? wire.ip : nullptr;
    QHash<QString, int> hostAddress; // the last host-address frame waiting for each processor
    for (int k = 0; k < kShortSlots; ++k) {
        const int slot = (_ShortRead + k) % kShortSlots;
        if (!_bShortBusy[slot])
            break;
        if (_bShortTold[slot])
            g.shortTickets.append(_ShortTicket[slot]);
        const QString& ip = _ShortIpAddr[slot];
        if (wire.bytes == _ShortFrames[slot] || ip.isEmpty() || (silent && *silent == ip))
            continue;
        const CMD_CODE cmd = GetWordLE(_ShortFrames[slot], 4);
        if (cmd == CMD_SET_HOST_IP)
            hostAddress[ip] = slot;
        if (cmd != CMD_INQUIRE_ALL || g.reads.contains(ip))
            continue;
        g.reads.append(ip);
        const auto frameOf = [this, &ip](int s) {
            return QueuedFrame{QByteArray(reinterpret_cast<const char*>(_ShortFrames[s]), Frame::kShortSize), ip,
                               false};
        };
        if (hostAddress.contains(ip))
            g.readFrames.append(frameOf(hostAddress.value(ip)));
        g.readFrames.append(frameOf(slot));
    }
    for (int k = 0; k < kLongSlots; ++k) {
        const int slot = (_LongRead + k) % kLongSlots;
        if (_bLongBusy[slot])
            g.longTickets.append(_LongTicket[slot]);
    }
    return g;
}

bool MiddleHandler::inquiryQueuedLocked(const QString& ip, bool onWire) const
{
    const RingFrame wire = readSlotLocked(_OutRing);
    if (!onWire && !wire.bytes)
        return false; // nothing holds the link: a queued inquiry goes out now
    for (int k = 0; k < kShortSlots; ++k) {
        const int slot = (_ShortRead + k) % kShortSlots;
        if (!_bShortBusy[slot])
            break;
        if ((onWire || wire.bytes != _ShortFrames[slot]) && _ShortIpAddr[slot] == ip
            && GetWordLE(_ShortFrames[slot], 4) == CMD_INQUIRE_ALL)
            return true;
    }
    return false;
}

bool MiddleHandler::InquiryWaiting(const QString& ip) const
{
    std::lock_guard<std::mutex> lock(_RingMutex);
    return inquiryQueuedLocked(ip, false);
}

void MiddleHandler::RequeueLostRead()
{
    QVector<QueuedFrame> lost;
    const QString selected = GetCurrentMachineIp();
    {
        std::lock_guard<std::mutex> lock(_RingMutex);
        lost.swap(_LostReads);
        // Another read of it is on its way already (the one an upload owed).
        if (selected.isEmpty() || inquiryQueuedLocked(selected, true))
            return;
    }
    bool queued = false;
    for (QueuedFrame& f : lost) {
        if (f.ip != selected)
            continue;
        auto* bytes = reinterpret_cast<unsigned char*>(f.bytes.data());
        SendUdpCmd(GetWordLE(bytes, 4), bytes + Frame::kPayloadOffset, f.ip, bytes[2], bytes[3]);
        queued = true;
    }
    if (queued)
        qCInfo(lcLink, "The read of %s was lost when the link gave up: it is made again", qPrintable(selected));
}

void MiddleHandler::HandlerSendCmdBuff()
{
    QByteArray frame;
    QString ip;
    GivenUp givenUp;
    {
        std::lock_guard<std::mutex> lock(_RingMutex);
        if (_bSendEnable) {
            // A frame on the wire (being resent) keeps its place; only when
            // none is out is a new one picked, short frames first.
            OutRing ring = _OutRing;
            if (ring == OutRing::None)
                ring = _bShortBusy[_ShortRead] ? OutRing::Short
                                               : (_bLongBusy[_LongRead] ? OutRing::Long : OutRing::None);
            const RingFrame f = readSlotLocked(ring);
            if (!f.bytes) {
                setOutRingLocked(OutRing::None);
                return; // nothing waits
            }
            frame = QByteArray(reinterpret_cast<const char*>(f.bytes), f.size);
            ip = *f.ip;
            setOutRingLocked(ring);
            _bSendEnable = false;
            _LastSendMs = _Clock->nowMs();
        } else {
            if (_Clock->nowMs() - _LastSendMs < kResendMs)
                return;
            ++_ResendCount;
            if (_ResendCount < kSendsBeforeTimeOut) {
                qCDebug(lcLink, "Resend the command \n");
                _bSendEnable = true;
            } else {
                qCDebug(lcLink, "The Network is TimeOut\n");
                givenUp = givenUpLocked();
                _LostReads = givenUp.readFrames;
                _ResendCount = 0;
                _LastSendMs = _Clock->nowMs();
                _bSendEnable = false;
                _bSendReset = true;
                resetSendState();
            }
        }
    }
    if (frame.isEmpty()) {
        // Told outside the lock: a listener in this thread may queue anew.
        if (!givenUp.longTickets.isEmpty())
            emit SigLongFramesGivenUp(givenUp.longTickets);
        if (!givenUp.shortTickets.isEmpty())
            emit SigShortFramesGivenUp(givenUp.shortTickets);
        if (!givenUp.reads.isEmpty()) {
            qCDebug(lcLink) << "Whole-state inquiries lost with the rings:" << givenUp.reads;
            emit SigReadsGivenUp(givenUp.reads);
        }
        return;
    }
    // The ring lock is not held across the network send. The frame goes to
    // its own address in one step of the link, which also keeps it as the
    // link's destination.
    if (!_UdpNet.kovSendDataTo(frame, ip, kDevicePort))
        qCDebug(lcLink) << "Frame not sent: the device link is not bound";
}

void MiddleHandler::_RunSendThread()
{
    while (_bSendThreadRun) {
        HandlerSendCmdBuff();
        std::unique_lock<std::mutex> lock(_RingMutex);
        if (_bWakePending) {
            _bWakePending = false;
            continue;
        }
        const auto woken = [this] { return _bWakePending || !_bSendThreadRun; };
        if (_bSendEnable) {
            if (_OutRing != OutRing::None || _bShortBusy[_ShortRead] || _bLongBusy[_LongRead])
                continue; // something to send right away
            // Idle: sleep until a frame is queued.
            _SendWake.wait(lock, woken);
        } else {
            // Waiting for an acknowledgement (or for the time-out to lapse):
            // sleep until the resend falls due or something happens.
            const long long due = _LastSendMs + kResendMs - _Clock->nowMs();
            if (due > 0)
                _SendWake.wait_for(lock, std::chrono::milliseconds(due + 1), woken);
        }
        _bWakePending = false;
    }
}

MiddleHandler::SendState MiddleHandler::sendState() const
{
    std::lock_guard<std::mutex> lock(_RingMutex);
    SendState s{};
    s.sendEnable = _bSendEnable;
    s.sendReset = _bSendReset;
    s.resendCount = _ResendCount;
    s.shortRead = _ShortRead;
    s.shortWrite = _ShortWrite;
    s.longRead = _LongRead;
    s.longWrite = _LongWrite;
    for (bool b : _bShortBusy)
        s.shortBusy += b ? 1 : 0;
    for (bool b : _bLongBusy)
        s.longBusy += b ? 1 : 0;
    s.frameOut = _OutRing != OutRing::None;
    return s;
}

QVector<MiddleHandler::QueuedFrame> MiddleHandler::queuedFrames() const
{
    std::lock_guard<std::mutex> lock(_RingMutex);
    QVector<QueuedFrame> out;
    for (int k = 0; k < kShortSlots; ++k) {
        const int slot = (_ShortRead + k) % kShortSlots;
        if (!_bShortBusy[slot])
            break;
        out.append({QByteArray(reinterpret_cast<const char*>(_ShortFrames[slot]), Frame::kShortSize),
                    _ShortIpAddr[slot], false});
    }
    for (int k = 0; k < kLongSlots; ++k) {
        const int slot = (_LongRead + k) % kLongSlots;
        if (!_bLongBusy[slot])
            break;
        out.append({QByteArray(reinterpret_cast<const char*>(_LongFrames[slot]), Frame::kLongSize),
                    _LongIpAddr[slot], true});
    }
    return out;
}

MiddleHandler::QueuedFrame MiddleHandler::frameOnWire(int* slot) const
{
    std::lock_guard<std::mutex> lock(_RingMutex);
    QueuedFrame out;
    const RingFrame f = readSlotLocked(_OutRing);
    if (f.bytes) {
        out = {QByteArray(reinterpret_cast<const char*>(f.bytes), f.size), *f.ip, f.isLong};
        if (slot)
            *slot = f.slot;
    }
    return out;
}

bool MiddleHandler::HandleAck(const unsigned char* payload, const QString& ip, bool wakeSender)
{
    const CMD_CODE c = GetWordLE(payload, 1);
    const unsigned char s = payload[0];
    quint64 longTicket = 0;
    quint64 shortTicket = 0;
    {
        std::lock_guard<std::mutex> lock(_RingMutex);
        // Only the frame on the wire can be acknowledged; the sender's address
        // is not compared (a processor may answer from another of its addresses).
        const RingFrame f = readSlotLocked(_OutRing);
        const bool matches = f.bytes && GetWordLE(f.bytes, f.isLong ? 8 : 4) == c
            && f.bytes[f.isLong ? Frame::kLongChecksumOffset : Frame::kShortChecksumOffset] == s;
        if (!matches) {
            qCDebug(lcLink, "Acknowledgement of 0x%04X (checksum byte 0x%02X) from %s ignored: %s", c, s,
                    qPrintable(ip), _OutRing == OutRing::None ? "no frame is out" : "not the frame on the wire");
            return false;
        }
        if (!f.isLong) {
            if (_bShortTold[_ShortRead])
                shortTicket = _ShortTicket[_ShortRead];
            _bShortBusy[_ShortRead] = false;
            _ShortRead = (_ShortRead + 1) % kShortSlots;
        } else {
            longTicket = _LongTicket[_LongRead];
            _bLongBusy[_LongRead] = false;
            _LongRead = (_LongRead + 1) % kLongSlots;
        }
        setOutRingLocked(OutRing::None);
        _bSendEnable = true;
        _ResendCount = 0;
        _AckedFrames.fetch_add(1, std::memory_order_relaxed);
        if (wakeSender)
            _bWakePending = true;
    }
    if (wakeSender)
        _SendWake.notify_one();
    if (longTicket)
        emit SigLongFrameAcked(longTicket);
    if (shortTicket)
        emit SigShortFrameAcked(shortTicket);
    return true;
}

void MiddleHandler::MatchAcknowledgements(const QByteArray& datagram, const QString& ip)
{
    // A quick quiet look for acknowledgements, so the send thread hears of
    // them at once instead of after the GUI thread's queue; the datagram is
    // scanned again (and logged) in the GUI thread for everything else.
    // With the send thread running, the next frame goes out from here at
    // once, without waking that thread: one hand-off less per command.
    // While no frame is out there is nothing to free and the datagram is
    // not looked at (unless debug output is on: an acknowledgement of
    // nothing then gets its line).
    if (!_bFrameOut.load(std::memory_order_acquire) && !lcLink().isDebugEnabled())
        return;
    _pArrivalIp = &ip;
    _bArrivalFreed = false;
    ScanDatagram(reinterpret_cast<const BYTE*>(datagram.constData()), datagram.size(), _ArrivalSink);
    _pArrivalIp = nullptr;
    if (_bArrivalFreed && _bSendOnArrival)
        HandlerSendCmdBuff();
}

// ---------------------------------------------------------------------------
// Receiving

void MiddleHandler::On_ReadData(QByteArray data, QString IpAddr)
{
    HandlerRecvData(reinterpret_cast<unsigned char*>(data.data()), data.size(), IpAddr);
}

FrameSink MiddleHandler::dispatchSink(const QString& ip, bool acksMatched)
{
    return acksMatched ? dispatchSinkFor<true>(ip) : dispatchSinkFor<false>(ip);
}

// The flag is a template argument, not a capture: a handler holding only
// this and the address fits in std::function without an allocation, and
// the sink is made for every datagram.
template <bool AcksMatched>
FrameSink MiddleHandler::dispatchSinkFor(const QString& ip)
{
    FrameSink sink;
    sink.onShort = [this, &ip](CMD_CODE cmd, const BYTE* payload) { GetCommandParam(cmd, payload, ip, AcksMatched); };
    sink.onLong = [this, &ip](const BYTE* body) { ScanLongBody(body, dispatchSinkFor<AcksMatched>(ip)); };
    sink.onBad = [this, &ip] {
        _BadFrameLog.warn(lcLink(), [&ip] { return QStringLiteral("Damaged frame from %1 dropped").arg(ip); });
    };
    return sink;
}

bool MiddleHandler::HandlerRecvData(unsigned char* data, int len, QString ip)
{
    return ScanDatagram(data, len, dispatchSink(ip, false));
}

void MiddleHandler::GetLongCommandParam(unsigned char* body, int len, QString ip)
{
    Q_UNUSED(len);
    ScanLongBody(body, dispatchSink(ip, false));
}
