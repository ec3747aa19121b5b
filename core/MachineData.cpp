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

QString BoundedInputName(const QString& name)
{
    if (name.size() <= kMaxInputNameLength)
        return name;
    int keep = kMaxInputNameLength;
    if (name.at(keep - 1).isHighSurrogate())
        --keep;
    return name.left(keep);
}
