#pragma once

// The process-wide hub of the device link: the UDP transports, the device
// list with one state record per device, the default record, and the two send
// rings served by a send thread that sends one frame at a time, waits for the
// device's acknowledgement and resends after 3 seconds.

#include "CoreBroadcastUdp.h"
#include "CoreNetWorkUDP.h"
#include "FrameDef.h"
#include "HubClock.h"
#include "LogThrottle.h"
#include "MachineData.h"
#include "SyncUSBport.h"

#include <QAtomicPointer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QNetworkAddressEntry;
class QTimer;

class MiddleHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kShortSlots = 40;
    static constexpr int kLongSlots = 30;
    static constexpr unsigned short kDevicePort = 61215;
    static constexpr unsigned short kLocalUnicastPort = 61214;
    static constexpr unsigned short kLocalBroadcastPort = 61215;
    static constexpr int kResendSeconds = 3;
    static constexpr long long kResendMs = kResendSeconds * 1000;
    static constexpr int kSendsBeforeTimeOut = 4;

    // The program's one hub, created on first use and never destroyed.
    static MiddleHandler* getInstance();

    // A hub of its own, for tests: `clock` (not owned; null = wall clock)
    // drives the resend timing, and without the send thread a test runs the
    // send steps itself through HandlerSendCmdBuff().
    explicit MiddleHandler(QObject* parent = nullptr, HubClock* clock = nullptr, bool startSendThread = true);
    ~MiddleHandler() override;

    // Back to the state the hub was made in, its links and send thread left as
    // they are: both rings empty and the send path at its start, no device
    // listed, no collection window or announcement pass pending, the default
    // record as made. Tests and the fuzz targets use one hub for many runs
    // this way. GUI thread.
    void ResetState();

    // Device selection.
    MachineData* GetCurrentMachineData();
    QString GetCurrentMachineIp() const;
    void SelectMachine(const QString& ip);
    static void InitMachineData(MachineData* data);
    QVector<MACHINEMACIP>& MachineList() { return _MachineList; }
    MachineData* FindTheMachineData(const QString& ip);
    // The record of the first listed entry with this address, and whether that
    // entry is the selected one; null (selected untouched) when none has it.
    MachineData* FindTheMachineData(const QString& ip, bool& selected);

    // Discovery and address repair (GUI thread).
    static constexpr int kInquireWindowMs = 3000;
    // The device list holds at most one subnet's worth of addresses; replies
    // of further devices are ignored.
    static constexpr int kMaxListedDevices = 254;
    // Self-announcements run the repair at once, then at most once in this
    // time, however many arrive.
    static constexpr int kAnnouncePassMs = 1000;
    void AddMachineMacIp(MACHINEMACIP entry);
    void HandlerMachineMacIp();
    void BCTMachineIp();
    static bool comp(const MACHINEMACIP& a, const MACHINEMACIP& b);
    static int IsMachineModel(const unsigned char* payload, const int& len);
    // Collection windows still open; ending the oldest one now runs the repair
    // and the announcements at once instead of after 3 seconds.
    int PendingInquiryWindows() const { return _InquireTimers.size(); }
    bool FinishInquiryWindow();

    // Transport set-up (GUI thread; SetUdpServerIpPort also from the send thread).
    void SetUdpServerIpPort(const QString& ip, unsigned short port);
    bool SetUdpLocalIpPort(const QString& ip, unsigned short port);
    bool SetBroadcastLocalIpPort(const QString& ip, unsigned short port);
    void SetBroadcastServerIpPort(const QString& ip, unsigned short port);
    QString GetBroadcastLocalIp();
    CoreNetWorkUDP& UnicastLink() { return _UdpNet; }
    CoreBroadcastUdp& BroadcastLink() { return _UdpBroadcast; }

    // Queueing (GUI thread). A full ring drops the frame. The frame goes to
    // `ip`, the address stored with it, whatever the unicast link is aimed at
    // meanwhile. Every frame queued gets a ticket, numbered from 1 in the
    // order of queueing, each ring on its own (0: the ring was full and the
    // frame dropped).
    // A short frame's end is told only when `tellEnd` is set (a command the
    // operator confirmed, whose outcome the page shows): SigShortFrameAcked
    // or SigShortFramesGivenUp.
    quint64 SendUdpCmd(unsigned short cmd, unsigned char* payload, QString ip, unsigned char head2,
                       unsigned char head3, bool tellEnd = false);
    // A long frame's end is always told: SigLongFrameAcked or SigLongFramesGivenUp.
    quint64 SendUdpCmd(unsigned short cmd, unsigned char* payload, unsigned char count, QString ip);
    // Whether a whole-state inquiry to `ip` waits in the short ring behind
    // another frame on the wire (queued, not sent yet): a progress that waits
    // for its answer has not timed out yet.
    bool InquiryWaiting(const QString& ip) const;

    // Immediate sends outside the rings: discovery and address repair go out on
    // the broadcast link, control-panel frames over USB.
    void M_SendCommand(unsigned short cmd, unsigned char* payload, QString ip);
    void SendBroadcastCmd(unsigned short cmd, unsigned char* payload, unsigned char head2, unsigned char head3);
    bool OpenUsb(unsigned short vid, unsigned short pid);
    void CloseUsb();
    bool SendCmdToUSBKeyBoard(unsigned short cmd, unsigned char* payload, unsigned char len);

    // The control-panel link runs over libusb; tests plug a simulated panel
    // in (null restores libusb). The link is closed first.
    void SetUsbBackend(std::shared_ptr<UsbBackend> backend);
    SyncUSBport& UsbPort() { return _UsbPort; }

    // Key-report scanner (GUI thread): each valid report 0xAC becomes one
    // SigUsbNormalToPc with its payload.
    bool HandlerUsbRecvData(const unsigned char* data, int len);
    void ReportUSBNormalKeyTopc(const char* payload, int len);

    // One step of the send machinery; the send thread runs it over and over.
    // A frame on the wire stays there until it is acknowledged or the rings
    // are emptied: a resend repeats it, whatever was queued meanwhile.
    void HandlerSendCmdBuff();

    // Datagram scanner and dispatch (GUI thread).
    bool HandlerRecvData(unsigned char* data, int len, QString ip);
    void GetLongCommandParam(unsigned char* body, int len, QString ip);
    // acksMatched: the datagram's acknowledgements were matched as it
    // arrived (the unicast link's are), so an acknowledgement is left alone.
    void GetCommandParam(CMD_CODE cmd, const unsigned char* payload, const QString& ip, bool acksMatched = false);

    // Send-path state, read by tests and the benchmark.
    struct SendState {
        bool sendEnable;
        bool sendReset;
        int resendCount;
        int shortRead, shortWrite, longRead, longWrite;
        int shortBusy, longBusy;
        bool frameOut;
    };
    SendState sendState() const;

    // The frames waiting in the rings, short ring first, each ring oldest
    // first, with the address each will go to (tests and the benchmark).
    struct QueuedFrame {
        QByteArray bytes;
        QString ip;
        bool isLong = false;
    };
    QVector<QueuedFrame> queuedFrames() const;
    // The frame on the wire waiting for its acknowledgement (empty bytes when
    // none is out); `slot` gets its ring slot.
    QueuedFrame frameOnWire(int* slot = nullptr) const;

    // Frames acknowledged so far; read without the ring lock (the benchmark).
    unsigned long long acknowledgedFrames() const { return _AckedFrames.load(std::memory_order_relaxed); }

signals:
    // The order of these signals is fixed: connections by index depend on it.
    void SigMachineIPEvent(QString ip, BYTE* macAddr);
    void SigMachineIpNOCONNECTEvent(QString ip, BYTE* macAddr);
    void SigHpsEvent(QString ip);
    void SigUIRefreshRequstCmdEnd();
    void SigUIRefreshAllCfg();
    void SigUIRefreshFreeze();
    void SigUiRefreshPresetValid();
    void SigUiRefreshPresetOPResult(int id);
    void SigUIRefreshOutputCfg();
    void SigUIRefreshInputCfg();
    void SigUIRefreshInputSignal(int Id);
    void SigUIRefreshInputCrop(int InputId);
    void SigUIRefreshInputEdid(int InputId);
    void SigUIRefreshInputTile();
    void SigUIRefreshOutputReso();
    void SigUIRefreshOutputWindow(int idx);
    void SigUIRefreshOutputHdmiSetting(int idx);
    void SigUIRefreshLayerData(int idx);
    void SigUIRefreshLayerCropMask(int B_Main, int idx);
    void SigUIRefreshPictureData(int idx);
    void SigUIRefreshLayerZoomData(int idx);
    void SigUIRefreshLayerChromaKey(int idx);
    void SigUIRefreshLayerLumaKey();
    void SigUIRefreshLayerPriorty();
    void SigUIRefreshDispChange();
    void SigUIRefreshTakeData();
    void SigUiRefreshTakeStatus(int Status);
    void SigUIRefreshMachineVer(int VerType);
    void SigUIRefreshMachineElectric();
    void SigUIRefreshLogoData(int idx);
    void SigUIRefreshLogoPrograss(int precent, int Option);
    void SigUIRefreshTestPattern(int Status1, int Status2);
    void SigUIRefreshResetFactory(int Status);
    void SigUIRefreshTaskData();
    void SigUIRefreshSyncLock(int Status);
    void SigUIRefreshHDRStatus(int Status);
    void SigUsbNormalToPc(QByteArray data);
    void SigUIRefreshPixelGrabData();
    void SigUIRefreshOPResoEnd();
    // Another device (or none, ip empty) became the selected one.
    void SigMachineSelected(QString ip);
    // The ends of long frames, by their tickets: acknowledged (raised by the
    // thread that matched the acknowledgement), or lost when the fourth
    // expiry emptied the rings (raised by the send step; oldest first).
    // Uploads are rare and the one who queued them waits on them.
    void SigLongFrameAcked(quint64 ticket);
    void SigLongFramesGivenUp(QVector<quint64> tickets);
    // The same for the short frames queued with their end told (the answers
    // to questions); the others have no such signal.
    void SigShortFrameAcked(quint64 ticket);
    void SigShortFramesGivenUp(QVector<quint64> tickets);
    // The addresses whose whole-state inquiry was still waiting in the rings
    // when the fourth expiry emptied them (raised by the send step after the
    // tickets above): reads lost through another frame's silence. The hub
    // then queues the selected processor's read (its host address and its
    // inquiry) again, so the pages end on its state. An inquiry behind a
    // short frame to the same processor that was given up is not named:
    // that processor does not answer its own frames, and its read would
    // fare no better.
    void SigReadsGivenUp(QStringList ips);

public slots:
    // Queues again the read of the selected processor that the last give-up
    // dropped, unless its inquiry is queued already (GUI thread; the hub
    // hears its own SigReadsGivenUp).
    void RequeueLostRead();
    void On_ReadData(QByteArray data, QString IpAddr);
    void On_InquireTimer();
    void On_ReadUsbData(QByteArray data);

private:
    enum class OutRing { None, Short, Long };

    // The frame in the read slot of one ring; null bytes when that slot is
    // empty (or the ring is None). Under _RingMutex.
    struct RingFrame {
        const unsigned char* bytes = nullptr;
        int size = 0;
        int slot = 0;
        const QString* ip = nullptr;
        bool isLong = false;
    };
    RingFrame readSlotLocked(OutRing ring) const;
    void setOutRingLocked(OutRing ring);

    void _RunSendThread();
    // An acknowledgement frees the frame on the wire when its checksum byte
    // and command code match, whichever address sent it. Runs on the unicast
    // link's receive thread as the datagram arrives, and in the GUI thread for
    // acknowledgements that come another way.
    // True when it freed the frame; wakeSender false leaves the next send to the caller.
    bool HandleAck(const unsigned char* payload, const QString& ip, bool wakeSender = true);
    void MatchAcknowledgements(const QByteArray& datagram, const QString& ip); // receive thread
    // Dispatches every frame of a scan to GetCommandParam as coming from
    // `ip` (which outlives the sink), the inner frames of long frames too.
    FrameSink dispatchSink(const QString& ip, bool acksMatched);
    template <bool AcksMatched>
    FrameSink dispatchSinkFor(const QString& ip);
    void resetSendState();   // under _RingMutex
    // What the fourth expiry drops, gathered before the rings are emptied
    // (under _RingMutex).
    struct GivenUp {
        QVector<quint64> longTickets;
        QVector<quint64> shortTickets;
        QStringList reads;
        QVector<QueuedFrame> readFrames; // each lost read's host address (when queued) and inquiry
    };
    GivenUp givenUpLocked() const;
    // Whether an inquiry to ip is queued (or, with onWire, on the wire). Under _RingMutex.
    bool inquiryQueuedLocked(const QString& ip, bool onWire) const;
    void wakeSendThread();

    // Device reports, called only by GetCommandParam.
    using ReportHandler = void (MiddleHandler::*)(const unsigned char*, const QString&);
    static ReportHandler ReportHandlerOf(CMD_CODE cmd);
    void ReportPresetOpResult(const unsigned char* payload, const QString& ip);
    void ReportIndieStatus(const unsigned char* payload, const QString& ip);
    void ReportAllCmdEnd(const unsigned char* payload, const QString& ip);
    void ReportTaskData(const unsigned char* payload, const QString& ip);
    void ReportInputCfg(const unsigned char* payload, const QString& ip);
    void ReportInputTileCfg(const unsigned char* payload, const QString& ip);
    void ReportInputEdidCfg(const unsigned char* payload, const QString& ip);
    void ReportOutputWindow(const unsigned char* payload, const QString& ip);
    void ReportOutputHdmiSetting(const unsigned char* payload, const QString& ip);
    void ReportTakeCfg(const unsigned char* payload, const QString& ip);
    void ReportMachineVer(const unsigned char* payload, const QString& ip);
    void ReportAllCfg(const unsigned char* payload, const QString& ip);
    void ReportOutputResolution(const unsigned char* payload, const QString& ip);
    void ReportLayerData(const unsigned char* payload, const QString& ip);
    void ReportPicData(const unsigned char* payload, const QString& ip);
    void ReportInputCropCfg(const unsigned char* payload, const QString& ip);
    void ReportPresetValid(const unsigned char* payload, const QString& ip);
    void ReportColorKeyerCfg(const unsigned char* payload, const QString& ip);
    void ReportLogoData(const unsigned char* payload, const QString& ip);
    void ReportPixelGrabData(const unsigned char* payload, const QString& ip);
    void ReportInputSignalCfg(const unsigned char* payload, const QString& ip);
    void ReportLayerPriotity(const unsigned char* payload, const QString& ip);
    void ReportLogoPrograss(const unsigned char* payload, const QString& ip);
    void ReportHps(const unsigned char* payload, const QString& ip);

    // Discovery replies 0x8080/0x8081 and set-address replies 0x8100.
    void ReportMachineMacIp(CMD_CODE cmd, const unsigned char* payload);
    bool AddEntry(MACHINEMACIP entry); // AddMachineMacIp; false when the list is full
    void RunAnnouncePass();
    void ReportSetMachineIp(const unsigned char* payload);
    // pcAddresses: the PC's interface addresses (their netmasks go with the frame).
    void SendSetMachineIp(const MACHINEMACIP& entry, const MACHINEMACIP* other,
                          const QList<QNetworkAddressEntry>& pcAddresses);

    static QAtomicPointer<MiddleHandler> _instance;
    static QMutex _mutex;

    CoreNetWorkUDP _UdpNet;
    CoreBroadcastUdp _UdpBroadcast;

    // Send rings; everything down to _bWakePending is guarded by _RingMutex.
    mutable std::mutex _RingMutex;
    std::condition_variable _SendWake;
    unsigned char _ShortFrames[kShortSlots][Frame::kShortSize];
    QString _ShortIpAddr[kShortSlots];
    bool _bShortBusy[kShortSlots];
    unsigned char _LongFrames[kLongSlots][Frame::kLongSize];
    QString _LongIpAddr[kLongSlots];
    bool _bLongBusy[kLongSlots];
    quint64 _LongTicket[kLongSlots];
    quint64 _ShortTicket[kShortSlots];
    bool _bShortTold[kShortSlots]; // its end is told (SigShortFrameAcked / SigShortFramesGivenUp)
    quint64 _LastShortTicket = 0;
    quint64 _LastLongTicket = 0;
    int _LongRead = 0;
    int _LongWrite = 0;
    bool _bSendEnable = true;
    int _ShortRead = 0;
    int _ShortWrite = 0;
    bool _bSendReset = false;
    OutRing _OutRing = OutRing::None; // which ring's read slot is on the wire
    // _OutRing != None, written with it and read without the lock: the
    // receive thread looks for acknowledgements only while a frame is out.
    std::atomic<bool> _bFrameOut{false};
    long long _LastSendMs = 0;        // monotonic time of the last send, resend or time-out
    int _ResendCount = 0;
    bool _bWakePending = false;
    QVector<QueuedFrame> _LostReads; // reads the last give-up dropped, until RequeueLostRead
    std::atomic<unsigned long long> _AckedFrames{0};

    // With a send thread, the receive thread that frees a frame sends the next.
    bool _bSendOnArrival = false;
    // The unicast link's receive thread (one at a time) only: the quiet sink
    // that looks for acknowledgements as a datagram arrives, the sender of
    // that datagram, and whether it freed the frame on the wire.
    FrameSink _ArrivalSink;
    const QString* _pArrivalIp = nullptr;
    bool _bArrivalFreed = false;
    LogThrottle _BadFrameLog;

    unsigned char _ScratchFrame[Frame::kShortSize];
    QVector<MACHINEMACIP> _MachineList;
    QVector<QTimer*> _InquireTimers; // open discovery windows, oldest first
    QTimer* _AnnounceTimer = nullptr; // runs while self-announcements wait for their pass
    bool _bAnnouncePassDue = false;
    QHash<QByteArray, long long> _DirectInquiryMs; // MAC -> when the device was last asked directly
    LogThrottle _ListFullLog;
    LogThrottle _NoFreeIpLog;
    MachineData _DefaultData;

    HubClock _WallClock;
    HubClock* _Clock;
    std::unique_ptr<std::thread> _pSendThread;
    std::atomic<bool> _bSendThreadRun{false};

    SyncUSBport _UsbPort;
};
