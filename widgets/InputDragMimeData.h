#pragma once

// Drag data of an input tile: the 8-byte dragInfo_Data under the format
// "INFO". A drop inside this program receives this very object, whereas data
// dragged in from another program arrives as a plain QMimeData, so the canvas
// can tell its own tiles' drags from anything else that carries "INFO".

#include "MachineData.h"

#include <QByteArray>
#include <QMimeData>

class InputDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit InputDragMimeData(const dragInfo_Data& info);

    // The payload bytes: InputId then InputType, machine byte order.
    static QByteArray Encode(const dragInfo_Data& info);
    // True when mime was made by an input tile of this program.
    static bool IsFromInputTile(const QMimeData* mime);
};
