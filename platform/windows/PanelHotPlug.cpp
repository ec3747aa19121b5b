/*
 * Turns Windows device-change notifications into control-panel attach and detach calls.
 * nativeEvent keeps only WM_DEVICECHANGE arrivals and removals with a sane header and passes them
 * to _onArrival or _onRemoval. Those read the device-interface record's name and its VID and PID
 * and hand them to the attach callback. _arrivalToggle, shared by both, makes the inquire callback
 * run on alternate handled arrivals, and a handled removal resets it.
 */
#include "PanelHotPlug.h"

#include "GlobalFunc.h"
#include "PlatformLog.h"

#include <cstring>

namespace {

quint32 readU32(const unsigned char* p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

quint16 readU16(const unsigned char* p)
{
    quint16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The four characters after marker, or from position 3 when it is missing.
QString fourAfter(const QString& name, const QString& marker)
{
    return name.mid(name.indexOf(marker) + marker.size(), 4);
}

} // namespace

PanelHotPlug::PanelHotPlug(AttachFn attach, InquireFn inquire)
    : _attach(std::move(attach))
    , _inquire(std::move(inquire))
{
}

DeviceInterfaceFilter PanelHotPlug::NotificationFilter()
{
    DeviceInterfaceFilter f;
    unsigned char* b = f.bytes.data();
    // The filter's header is three native 32-bit fields at offsets 0, 4 and 8: total size,
    // device-interface type and a reserved zero.
    const quint32 head[3] = {DeviceInterfaceFilter::kSize, WinMsg::kDevTypDeviceInterface, 0};
    std::memcpy(b, head, sizeof head);
    // GUID_DEVINTERFACE_HID {745A17A0-74D3-11D0-B6FE-00A0C90F57DA}, in the GUID's memory layout.
    const quint32 data1 = 0x745A17A0;
    const quint16 data2 = 0x74D3;
    const quint16 data3 = 0x11D0;
    const unsigned char data4[8] = {0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA};
    std::memcpy(b + 12, &data1, 4);
    std::memcpy(b + 16, &data2, 2);
    std::memcpy(b + 18, &data3, 2);
    std::memcpy(b + 20, data4, 8);
    return f; // the name and the padding stay zero
}

void PanelHotPlug::RegisterForDeviceNotifications(quintptr window)
{
    if (!winDeviceApi().RegisterDeviceNotification(window, NotificationFilter(),
                                                   WinMsg::kNotifyAllInterfaceClasses))
        qCDebug(lcPlatform) << "RegisterDeviceNotification failed!!";
}

void PanelHotPlug::ParseIdentifiers(const QString& name, unsigned int* vid, unsigned int* pid)
{
    *vid = static_cast<unsigned int>(StrHexToI(fourAfter(name, QStringLiteral("VID_"))));
    *pid = static_cast<unsigned int>(StrHexToI(fourAfter(name, QStringLiteral("PID_"))));
}

bool PanelHotPlug::ParseDeviceInterface(const unsigned char* record, Identifiers* out)
{
    *out = Identifiers();
    const quint32 size = readU32(record);
    // The name starts at offset 28, so a record smaller than that has no name field; a record of
    // exactly 28 bytes parses with an empty name.
    if (size < quint32(WinMsg::kInterfaceNameOffset))
        return false;
    // The name Windows gives starts with "\\?\"; its first four characters are skipped.
    QString name;
    // A UTF-16 unit is read only while it lies wholly inside the stated size, and reading stops at
    // the first zero unit; e.g. size 44 reads the units at 36, 38, 40 and 42.
    for (quint32 at = WinMsg::kInterfaceNameOffset + 4 * 2; at + 2 <= size; at += 2) {
        const quint16 unit = readU16(record + at);
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    out->name = name;
    ParseIdentifiers(name, &out->vid, &out->pid);
    return true;
}

bool PanelHotPlug::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(result);
    // Only Windows messages are MSG records (other platforms hand other types).
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const auto* msg = static_cast<const NativeMsg*>(message);
    if (msg->message != WinMsg::kDeviceChange)
        return false;
    qCDebug(lcPlatform) << "Recv Event ";

    // wParam carries the event code and lParam points at the notification record, which is checked
    // for null below.
    const quintptr event = static_cast<quintptr>(msg->wParam);
    const auto* record = reinterpret_cast<const unsigned char*>(msg->lParam);
    if (event == WinMsg::kDeviceTypeSpecific) {
        qCDebug(lcPlatform) << "DBT_DEVICETYPESPECIFIC ";
        return false;
    }
    if (event != WinMsg::kDeviceArrival && event != WinMsg::kDeviceRemoveComplete)
        return false;
    if (!record) {
        qCWarning(lcPlatform) << "device notification without its record: ignored";
        return false;
    }
    // The record's first field is its own size; a record under 12 bytes cannot hold the type field
    // that is read next.
    if (readU32(record) < quint32(WinMsg::kHeaderSize)) {
        qCWarning(lcPlatform) << "device notification record shorter than its header: ignored";
        return false;
    }
    if (event == WinMsg::kDeviceRemoveComplete) {
        _onRemoval(record);
        qCDebug(lcPlatform) << "DBT_DEVICEREMOVECOMPLETE";
    } else {
        _onArrival(record);
        qCDebug(lcPlatform) << "DBT_DEVICEARRIVAL";
    }
    return false;
}

void PanelHotPlug::_onRemoval(const unsigned char* record)
{
    const quint32 size = readU32(record);
    const quint32 type = readU32(record + 4);
    // A volume removal never reaches the panel callback; it is only logged, and only when its
    // flags word is zero.
    if (type == WinMsg::kDevTypVolume) {
        if (size < quint32(WinMsg::kVolumeSize))
            qCWarning(lcPlatform) << "volume record too short for its type: ignored";
        else if (readU16(record + WinMsg::kVolumeFlagsOffset) == 0)
            qCDebug(lcPlatform) << "USB_delete";
        return;
    }
    if (type != WinMsg::kDevTypDeviceInterface)
        return;
    Identifiers ids;
    if (!ParseDeviceInterface(record, &ids)) {
        qCWarning(lcPlatform) << "device-interface record too short for its type: ignored";
        return;
    }
    // With removed=1, a removal the callback handled re-arms the toggle, so the next handled
    // arrival attaches without an inquiry.
    if (_attach && _attach(ids.vid, ids.pid, 1))
        _arrivalToggle = 1;
}

void PanelHotPlug::_onArrival(const unsigned char* record)
{
    if (readU32(record + 4) != WinMsg::kDevTypDeviceInterface)
        return;
    Identifiers ids;
    if (!ParseDeviceInterface(record, &ids)) {
        qCWarning(lcPlatform) << "device-interface record too short for its type: ignored";
        return;
    }
    if (_attach && _attach(ids.vid, ids.pid, 0)) {
        // From 1, a handled arrival sets the toggle to 0 with no inquiry, and the next one calls
        // inquire and sets it back to 1; with no removals in between, the 2nd, 4th and later even
        // arrivals inquire.
        if (_arrivalToggle == 1) {
            _arrivalToggle = 0;
        } else {
            if (_inquire)
                _inquire();
            _arrivalToggle = 1;
        }
    }
    qCDebug(lcPlatform).noquote() << QStringLiteral("设备插入") + ids.name;
}
