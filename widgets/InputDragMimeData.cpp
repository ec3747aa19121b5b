/*
 * Stores an input tile's dragInfo_Data as raw bytes under the drag format; the subclass type
 * itself marks drags started inside this program.
 */
#include "InputDragMimeData.h"

#include <cstring>

InputDragMimeData::InputDragMimeData(const dragInfo_Data& info)
{
    setData(QString::fromLatin1(kDragInfoMimeType), Encode(info));
}

QByteArray InputDragMimeData::Encode(const dragInfo_Data& info)
{
    QByteArray bytes(static_cast<int>(sizeof(dragInfo_Data)), '\0');
    std::memcpy(bytes.data(), &info, sizeof(dragInfo_Data));
    return bytes;
}

bool InputDragMimeData::IsFromInputTile(const QMimeData* mime)
{
    return qobject_cast<const InputDragMimeData*>(mime) != nullptr;
}
