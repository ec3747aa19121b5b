#pragma once

// A device record for the LAYERS page tests, behind a hub of its own whose
// send ring is read back frame by frame (nothing goes on the network). The
// device shows bank 0, so the pages edit bank 1; bank 0 holds other values so
// that an edit of the wrong bank shows.

#include "PageHub.h"

#include <QRect>
#include <QSize>
#include <QVector>

#include <memory>

// One frame waiting in the hub's send ring, read as a layer command.
struct SentFrame : pagehub::Sent {
    SentFrame(const pagehub::Sent& s)
        : pagehub::Sent(s)
    {
    }
    QRect layerWindow() const { return QRect(word(17), word(19), word(21), word(23)); }
    QRect zoomWindow() const { return QRect(word(5), word(7), word(9), word(11)); }
    QSize zoomRange() const { return QSize(word(13), word(15)); }
    bool layerOn() const { return (p[4] >> 1) & 1; }
    bool zoomOn() const { return p[4] & 1; }
    bool logoOn() const { return (p[4] >> 2) & 1; }
};

inline QVector<SentFrame> SentFrames(const MiddleHandler& hub)
{
    QVector<SentFrame> out;
    for (const pagehub::Sent& s : pagehub::sent(hub))
        out << s;
    return out;
}

struct LayerRig {
    static constexpr int kEdited = 1; // bank the pages edit while the device shows bank 0

    pagehub::Hub hub; // closes the on-line gate when the rig ends

    LayerRig()
    {
        FillResoTable();
        hub = pagehub::makeHub();

        MachineData& d = rec();
        d.DW_DisplaySwitch = 0;
        d.ResoCfg[0].DW_ResoId = 0; // 1920 x 1080
        for (int l = 0; l < kLayersPerBank; ++l) {
            MosaicLayerData& L = layer(l);
            L.B_LayerOnOff = 1;
            L.DW_LayerInputEnum = quint32(l);
            L.W_LayerHs = quint16(100 * l);
            L.W_LayerVs = quint16(50 * l);
            L.W_LayerHact = 960;
            L.W_LayerVact = 540;
            L.W_ZoomHact = 1920;
            L.W_ZoomVact = 1080;
            L.W_ZoomHrange = 1920;
            L.W_ZoomVrange = 1080;
            L.DW_LayerPriority = quint32(l);
            MosaicLayerData& other = layer(l, 0);
            other = L;
            other.W_LayerHs = 7;
            other.W_LayerVs = 7;
            other.W_LayerHact = 700;
            other.W_LayerVact = 700;
            other.DW_LayerPriority = quint32(3 - l);
        }
        for (int i = 0; i < kInputSlotCount; ++i) {
            InputPortData& in = d.InputPortCfg[i];
            in.B_InputPortExist = 1;
            in.W_SignalHact = 1920;
            in.W_SignalVact = 1080;
        }
        d.Logo[1].B_LogoSaved = 1;
        d.Logo[1].W_Hact = 600;
        d.Logo[1].W_Vact = 200;
    }
    MachineData& rec() { return *hub->GetCurrentMachineData(); }
    MosaicLayerData& layer(int l, int bank = kEdited) { return rec().LayerCfg[bank].MosaicLayer[l]; }
    QRect window(int l, int bank = kEdited)
    {
        const MosaicLayerData& L = layer(l, bank);
        return QRect(L.W_LayerHs, L.W_LayerVs, L.W_LayerHact, L.W_LayerVact);
    }
    QRect zoom(int l)
    {
        const MosaicLayerData& L = layer(l);
        return QRect(L.W_ZoomHs, L.W_ZoomVs, L.W_ZoomHact, L.W_ZoomVact);
    }
    QVector<SentFrame> sent() const { return SentFrames(*hub); }
    int sentCount() const { return SentFrames(*hub).size(); }
    QVector<SentFrame> sentSince(int n) const { return SentFrames(*hub).mid(n); }
};
