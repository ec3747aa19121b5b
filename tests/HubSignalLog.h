/*
 * Turns a MiddleHandler's signals into an ordered list of text lines a test can compare, plus a
 * list of machine announcements. The constructor connects one lambda per signal, all with the
 * private _Context as receiver. Each lambda appends to `lines` as its signal arrives, and
 * SigMachineIPEvent also pushes an Announcement. A test reads both public lists directly and calls
 * clear() to compare only what follows.
 */
#pragma once

// Records every signal of a hub, in the order it was raised, as text such as
// "SigUIRefreshLayerCropMask(1,2)" or "SigHpsEvent(127.0.4.2)". An
// announcement also keeps the MAC it pointed at, copied while the slot runs
// (the pointer is valid only then).

#include "MiddleHandler.h"

#include <QObject>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

class HubSignalLog
{
public:
    // One SigMachineIPEvent. When the pointer was null, nullMac stays true and mac keeps its
    // zero-initialised bytes; otherwise the six bytes are copied and nullMac is false.
    struct Announcement {
        QString ip;
        bool nullMac = true;
        std::array<unsigned char, 6> mac{};
    };

    explicit HubSignalLog(MiddleHandler* hub)
    {
// Each macro puts the stringized signal name into the line. KOV_REC1 adds its int, so
// SigUIRefreshInputCrop emitted with 3 logs "SigUIRefreshInputCrop(3)"; KOV_REC2 adds two,
// comma-separated.
#define KOV_REC0(sig) QObject::connect(hub, &MiddleHandler::sig, &_Context, [this] { lines << QStringLiteral(#sig); })
#define KOV_REC1(sig)                                                                                           \
    QObject::connect(hub, &MiddleHandler::sig, &_Context, [this](int a) { lines << QStringLiteral(#sig "(%1)").arg(a); })
#define KOV_REC2(sig)                                                                                           \
    QObject::connect(hub, &MiddleHandler::sig, &_Context,                                                     \
                     [this](int a, int b) { lines << QStringLiteral(#sig "(%1,%2)").arg(a).arg(b); })
        // Copies exactly six bytes before the slot returns, so a non-null pointer must reach six
        // readable bytes. The line itself records only the IP.
        QObject::connect(hub, &MiddleHandler::SigMachineIPEvent, &_Context, [this](QString ip, BYTE* mac) {
            Announcement a;
            a.ip = ip;
            a.nullMac = mac == nullptr;
            if (mac)
                std::copy(mac, mac + 6, a.mac.begin());
            announcements.push_back(a);
            lines << QStringLiteral("SigMachineIPEvent(%1)").arg(ip);
        });
        // The MAC pointer here and the USB payload below are dropped; only the signal name, and
        // the IP where there is one, is logged.
        QObject::connect(hub, &MiddleHandler::SigMachineIpNOCONNECTEvent, &_Context,
                         [this](QString ip, BYTE*) { lines << QStringLiteral("SigMachineIpNOCONNECTEvent(%1)").arg(ip); });
        QObject::connect(hub, &MiddleHandler::SigHpsEvent, &_Context,
                         [this](QString ip) { lines << QStringLiteral("SigHpsEvent(%1)").arg(ip); });
        QObject::connect(hub, &MiddleHandler::SigUsbNormalToPc, &_Context,
                         [this](QByteArray) { lines << QStringLiteral("SigUsbNormalToPc"); });
        KOV_REC0(SigUIRefreshRequstCmdEnd);
        KOV_REC0(SigUIRefreshAllCfg);
        KOV_REC0(SigUIRefreshFreeze);
        KOV_REC0(SigUiRefreshPresetValid);
        KOV_REC1(SigUiRefreshPresetOPResult);
        KOV_REC0(SigUIRefreshOutputCfg);
        KOV_REC0(SigUIRefreshInputCfg);
        KOV_REC1(SigUIRefreshInputSignal);
        KOV_REC1(SigUIRefreshInputCrop);
        KOV_REC1(SigUIRefreshInputEdid);
        KOV_REC0(SigUIRefreshInputTile);
        KOV_REC0(SigUIRefreshOutputReso);
        KOV_REC1(SigUIRefreshOutputWindow);
        KOV_REC1(SigUIRefreshOutputHdmiSetting);
        KOV_REC1(SigUIRefreshLayerData);
        KOV_REC2(SigUIRefreshLayerCropMask);
        KOV_REC1(SigUIRefreshPictureData);
        KOV_REC1(SigUIRefreshLayerZoomData);
        KOV_REC1(SigUIRefreshLayerChromaKey);
        KOV_REC0(SigUIRefreshLayerLumaKey);
        KOV_REC0(SigUIRefreshLayerPriorty);
        KOV_REC0(SigUIRefreshDispChange);
        KOV_REC0(SigUIRefreshTakeData);
        KOV_REC1(SigUiRefreshTakeStatus);
        KOV_REC1(SigUIRefreshMachineVer);
        KOV_REC0(SigUIRefreshMachineElectric);
        KOV_REC1(SigUIRefreshLogoData);
        KOV_REC2(SigUIRefreshLogoPrograss);
        KOV_REC2(SigUIRefreshTestPattern);
        KOV_REC1(SigUIRefreshResetFactory);
        KOV_REC0(SigUIRefreshTaskData);
        KOV_REC1(SigUIRefreshSyncLock);
        KOV_REC1(SigUIRefreshHDRStatus);
        KOV_REC0(SigUIRefreshPixelGrabData);
        KOV_REC0(SigUIRefreshOPResoEnd);
#undef KOV_REC0
#undef KOV_REC1
#undef KOV_REC2
    }

    // Empties both lists together, so `lines` and `announcements` stay in step for the next part
    // of a test.
    void clear()
    {
        lines.clear();
        announcements.clear();
    }

    QStringList lines;
    std::vector<Announcement> announcements;

private:
    // Declared last, so it is destroyed before `lines` and `announcements`. This ends every
    // connection before the data the lambdas write goes away.
    QObject _Context; // ends the connections with this log
};
