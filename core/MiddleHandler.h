#pragma once

// The process-wide hub of the device link: the UDP transports, the device
// list with one state record per device, the default record, and the two send
// rings served by a send thread that sends one frame at a time, waits for the
// device's acknowledgement and resends after 3 seconds.

#include "CoreBroadcastUdp.h"
#include "CoreNetWorkUDP.h"
#include "FrameDef.h"
#include "HubClock.h"
#include "MachineData.h"

#include <QAtomicPointer>
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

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
    static constexpr int kSendsBeforeTimeOut = 4;

    // The program's one hub, created on first use and never destroyed.
    static MiddleHandler* getInstance();

    // A hub of its own, for tests: `clock` (not owned; null = wall clock)
    // drives the resend timing, and without the send thread a test runs the
    // send steps itself through HandlerSendCmdBuff().
    explicit MiddleHandler(QObject* parent = nullptr, HubClock* clock = nullptr, bool startSendThread = true);
    ~MiddleHandler() override;

    // Device selection.
    MachineData* GetCurrentMachineData();
    QString GetCurrentMachineIp() const;
    void SelectMachine(const QString& ip);
    static void InitMachineData(MachineData* data);
    QVector<MACHINEMACIP>& MachineList() { return _MachineList; }
    MachineData* FindTheMachineData(const QString& ip);

    // Transport set-up (GUI thread; SetUdpServerIpPort also from the send thread).
    void SetUdpServerIpPort(const QString& ip, unsigned short port);
    bool SetUdpLocalIpPort(const QString& ip, unsigned short port);
    bool SetBroadcastLocalIpPort(const QString& ip, unsigned short port);
    void SetBroadcastServerIpPort(const QString& ip, unsigned short port);
    QString GetBroadcastLocalIp();
    CoreNetWorkUDP& UnicastLink() { return _UdpNet; }
    CoreBroadcastUdp& BroadcastLink() { return _UdpBroadcast; }

    // Queueing (GUI thread). A full ring drops the frame.
    void SendUdpCmd(unsigned short cmd, unsigned char* payload, QString ip, unsigned char head2,
                    unsigned char head3);
    void SendUdpCmd(unsigned short cmd, unsigned char* payload, unsigned char count, QString ip);

    // Immediate sends outside the rings: discovery and address repair go out on
    // the broadcast link, control-panel frames over USB.
    void M_SendCommand(unsigned short cmd, unsigned char* payload, QString ip);
    void SendBroadcastCmd(unsigned short cmd, unsigned char* payload, unsigned char head2, unsigned char head3);
    bool OpenUsb(unsigned short vid, unsigned short pid);
    void CloseUsb();
    bool SendCmdToUSBKeyBoard(unsigned short cmd, unsigned char* payload, unsigned char len);

    // One step of the send machinery; the send thread runs it over and over.
    void HandlerSendCmdBuff();

    // Datagram scanner and dispatch (GUI thread).
    bool HandlerRecvData(unsigned char* data, int len, QString ip);
    void GetLongCommandParam(unsigned char* body, int len, QString ip);
    void GetCommandParam(CMD_CODE cmd, const unsigned char* payload, const QString& ip);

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

public slots:
    void On_ReadData(QByteArray data, QString IpAddr);

private:
    enum class OutRing { None, Short, Long };

    void _RunSendThread();
    void HandleAck(const unsigned char* payload, const QString& ip);
    void resetSendState();   // under _RingMutex
    void wakeSendThread();

    static QAtomicPointer<MiddleHandler> _instance;
    static QMutex _mutex;

    CoreNetWorkUDP _UdpNet;
    CoreBroadcastUdp _UdpBroadcast;

    // Send rings; everything down to _LastSendTime is guarded by _RingMutex.
    mutable std::mutex _RingMutex;
    std::condition_variable _SendWake;
    unsigned char _ShortFrames[kShortSlots][Frame::kShortSize];
    QString _ShortIpAddr[kShortSlots];
    bool _bShortBusy[kShortSlots];
    unsigned char _LongFrames[kLongSlots][Frame::kLongSize];
    QString _LongIpAddr[kLongSlots];
    bool _bLongBusy[kLongSlots];
    int _LongRead = 0;
    int _LongWrite = 0;
    bool _bSendEnable = true;
    int _ShortRead = 0;
    int _ShortWrite = 0;
    bool _bSendReset = false;
    OutRing _OutRing = OutRing::None; // which ring's read slot is on the wire
    QString _OutIp;                   // where it went (an empty address means loopback)
    QTime _LastSendTime;
    int _ResendCount = 0;
    bool _bWakePending = false;

    unsigned char _ScratchFrame[Frame::kShortSize];
    QVector<MACHINEMACIP> _MachineList;
    MachineData _DefaultData;

    HubClock _WallClock;
    HubClock* _Clock;
    std::unique_ptr<std::thread> _pSendThread;
    std::atomic<bool> _bSendThreadRun{false};
};
