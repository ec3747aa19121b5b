#include "MachineData.h"

void ApplyMachineDefaults(MachineData* data)
{
    if (!data)
        return;
    *data = MachineData();
    // Until the device reports its inputs, slot i stands for port i.
    for (int i = 0; i < kInputSlotCount; ++i)
        data->InputPortCfg[i].DW_PortType = static_cast<quint32>(i);
}
