// libFuzzer entry for the datagram scanner with the reply dispatcher behind
// it: every input is one datagram from the selected device, so valid frames
// reach the report handlers, write the record and raise the refresh signals.
// Slots index the record with the signals' arguments the way the pages do, so
// an index that escapes the handlers' checks shows up under AddressSanitizer.
// Both links stay unbound: nothing is ever sent.

#include "GlobalFunc.h"
#include "LinkLog.h"
#include "MiddleHandler.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

const QString kDevice = QStringLiteral("127.0.4.2");
volatile unsigned gSink = 0;

MiddleHandler* makeHub()
{
    // The link's debug lines would dominate the run time.
    ConfigureLogging(false);
    auto* hub = new MiddleHandler(nullptr, nullptr, false);
    auto data = [hub] { return hub->GetCurrentMachineData(); };
    auto bank = [data] { return GetPrev(static_cast<int>(data()->DW_DisplaySwitch)); };
    QObject::connect(hub, &MiddleHandler::SigUIRefreshLayerData,
                     [=](int l) { gSink += data()->LayerCfg[bank()].MosaicLayer[l].W_LayerHact; });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshLayerZoomData,
                     [=](int l) { gSink += data()->LayerCfg[bank()].MosaicLayer[l].W_ZoomHact; });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshPictureData,
                     [=](int l) { gSink += data()->LayerCfg[bank()].MosaicLayer[l].B_Brightness; });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshLayerCropMask,
                     [=](int b, int l) { gSink += data()->LayerCfg[b].MosaicLayer[l].B_ZoomOnOff; });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshInputSignal,
                     [=](int i) { gSink += data()->InputPortCfg[i].W_SignalHact; });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshInputCrop,
                     [=](int i) { gSink += data()->InputCropCfg[i].W_CropHact; });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshInputEdid,
                     [=](int i) { gSink += data()->InputCropCfg[i].W_EdidHact; });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshMachineVer,
                     [=](int b) { gSink += data()->BoardVer[b].VerText.size(); });
    QObject::connect(hub, &MiddleHandler::SigUIRefreshLogoData, [=](int g) {
        const MosaicLayerData& l = data()->LayerCfg[bank()].MosaicLayer[0];
        gSink += data()->Logo[g].W_Hact;
        if (const LogoData* shown = LayerLogo(*data(), l))
            gSink += shown->W_Vact;
    });
    return hub;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static MiddleHandler* hub = makeHub();
    // Each input starts from a hub as made (reset at the end of the last
    // one), with one listed, selected device at its defaults.
    QVector<MACHINEMACIP>& list = hub->MachineList();
    MACHINEMACIP device;
    device.IpAddr = kDevice;
    device.bListed = true;
    MiddleHandler::InitMachineData(&device.Data);
    list << device;
    hub->SelectMachine(kDevice);

    std::vector<unsigned char> datagram(bytes, bytes + size);
    hub->HandlerRecvData(datagram.data(), static_cast<int>(datagram.size()), kDevice);
    // Reset now, not before the next input: what an input makes is freed
    // within it, as the fuzzer's leak check (which counts per input) expects.
    hub->ResetState();
    return 0;
}
