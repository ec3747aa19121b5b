/*
 * Implements the shared page helpers: port-to-connector lookup, the resolution table and the
 * program output size, the edited-bank accessors, and the PC's address queries through
 * QNetworkInterface. Each helper without a record argument reads the hub's current record through
 * currentRecord() and forwards to its overload that takes one, which does the work. mResoData is
 * shared state that FrameSize and CalcRestrictRc read, so FillResoTable must run before them or
 * every table size reads as 0 x 0. CalcRestrictRc also changes the record it reads, resetting a
 * resolution id beyond the table.
 */
#include "GlobalFunc.h"

#include "MiddleHandler.h"

#include <QCoreApplication>
#include <QNetworkInterface>

bool bMOnLine = false;
QString ExLocalIPStr;
ResoData mResoData[kResoTableRows];

namespace {

// Dereferences the hub's current-record pointer, so every no-record overload needs the hub to hold
// a current record.
MachineData& currentRecord()
{
    return *MiddleHandler::getInstance()->GetCurrentMachineData();
}

enum class Connector { None, Hdmi, Dp, Sdi };

// HDMI ports are 0..3 and 12..15, DP ports 4..7 and 16..19, SDI 8..11.
Connector connectorOf(ALL_BOARDS_INPUT_PORT port)
{
    const quint32 p = port;
    if (p >= static_cast<quint32>(kInputPortCount))
        return Connector::None;
    // The range check above keeps the shift below 32. Example: port 13 gives bit 0x2000, inside
    // the first mask, so HDMI. Port 17 gives 0x20000, inside the second, so DP. Port 9 matches
    // neither and falls to SDI.
    const quint32 bit = 1u << p;
    if (bit & 0xF00Fu)
        return Connector::Hdmi;
    if (bit & 0xF00F0u)
        return Connector::Dp;
    return Connector::Sdi;
}

} // namespace

void FillResoTable()
{
    struct Row {
        int hact;
        int vact;
        float fps;
        const char* name;
    };
    static const Row standard[] = {
        {1920, 1080, 60.0f, "1920 x 1080 60Hz"},
        {1920, 1080, 59.94f, "1920 x 1080 59.94Hz"},
        {1920, 1080, 50.0f, "1920 x 1080 50Hz"},
        {1920, 1200, 60.0f, "1920 x 1200 60Hz"},
        {3840, 1080, 60.0f, "3840 x 1080 60Hz"},
        {3840, 1280, 60.0f, "3840 x 1280 60Hz"},
        {3840, 2160, 30.0f, "3840 x 2160 30Hz"},
        {4096, 2160, 30.0f, "4096 x 2160 30Hz"},
        {1920, 2160, 60.0f, "1920 x 2160 60Hz"},
        {3840, 2160, 60.0f, "3840 x 2160 60Hz"},
        {4096, 2160, 60.0f, "4096 x 2160 60Hz"},
        {3840, 2400, 60.0f, "3840 x 2400 60Hz"},
        {3840, 2160, 50.0f, "3840 x 2160 50Hz"},
        {4096, 2160, 50.0f, "4096 x 2160 50Hz"},
    };
    constexpr int standardRows = int(sizeof(standard) / sizeof(standard[0]));
    static_assert(standardRows < int(kCustomResoId), "standard modes end before the custom row");

    // Every row is reset first, so a second call leaves no stale names. Rows 14..17, between the
    // 14 standard modes and custom row 18, stay all zero with empty names.
    for (int i = 0; i < kResoTableRows; ++i)
        mResoData[i] = ResoData();
    for (int i = 0; i < standardRows; ++i) {
        mResoData[i].Id = i;
        mResoData[i].Hact = standard[i].hact;
        mResoData[i].Vact = standard[i].vact;
        mResoData[i].Fps = standard[i].fps;
        mResoData[i].Name = QString::fromLatin1(standard[i].name);
    }
    // Rows between the standard modes and the custom row stay empty.
    ResoData& custom = mResoData[kCustomResoId];
    custom.Id = int(kCustomResoId);
    custom.Hact = 1920;
    custom.Vact = 1080;
    custom.Fps = 60.0f;
    // The custom row's 1920 x 1080 only fills the table; FrameSize takes a custom output's size
    // from the record's own W_Hact and W_Vact.
    custom.Name = QCoreApplication::translate("OutputResoDlg", "Custom Reso.");
}

int GetPrev(int mode)
{
    // Any mode other than 0 gives 0, so a value of 2 or more edits bank 0, as mode 1 does.
    return mode == 0 ? 1 : 0;
}

int EditedBank(const MachineData& data)
{
    return GetPrev(int(data.DW_DisplaySwitch));
}

// l must be 0..3, since it indexes MosaicLayer directly. The bank is chosen at each call, so a
// reference kept across a change of DW_DisplaySwitch points into the bank now shown.
MosaicLayerData& EditedLayer(MachineData& data, int l)
{
    return data.LayerCfg[EditedBank(data)].MosaicLayer[l];
}

const MosaicLayerData& EditedLayer(const MachineData& data, int l)
{
    return data.LayerCfg[EditedBank(data)].MosaicLayer[l];
}

KeyingCfgData& EditedKeying(MachineData& data)
{
    return data.LayerCfg[EditedBank(data)].KeyingCfg;
}

const KeyingCfgData& EditedKeying(const MachineData& data)
{
    return data.LayerCfg[EditedBank(data)].KeyingCfg;
}

int GetInputIndex(int type)
{
    return GetInputIndex(type, currentRecord());
}

int GetInputIndex(int type, const MachineData& data)
{
    if (type < 0)
        return 0;
    // Slots are scanned in order, so when two slots report the same type the lower one wins. A
    // result of 0 cannot tell a match in slot 0 from no match.
    for (int slot = 0; slot < kInputSlotCount; ++slot) {
        if (data.InputPortCfg[slot].DW_PortType == static_cast<quint32>(type))
            return slot;
    }
    return 0;
}

int GetInputTypeEnum(int slot)
{
    return GetInputTypeEnum(slot, currentRecord());
}

int GetInputTypeEnum(int slot, const MachineData& data)
{
    // A negative slot would read before the array; it reads slot 0 like a
    // slot past the end.
    if (slot < 0 || slot >= kInputSlotCount)
        slot = 0;
    return static_cast<int>(data.InputPortCfg[slot].DW_PortType);
}

QString GetInputSrcStr(ALL_BOARDS_INPUT_PORT port)
{
    switch (connectorOf(port)) {
    case Connector::Hdmi:
        return QStringLiteral("HDMI");
    case Connector::Dp:
        return QStringLiteral("DP");
    case Connector::Sdi:
        return QStringLiteral("SDI");
    case Connector::None:
        break;
    }
    return QString();
}

QString GetInputTypeStr(ALL_BOARDS_INPUT_PORT port)
{
    switch (connectorOf(port)) {
    case Connector::Hdmi:
        return QStringLiteral(":/res/Image/HDMI.png");
    case Connector::Dp:
        return QStringLiteral(":/res/Image/DP.png");
    case Connector::Sdi:
        return QStringLiteral(":/res/Image/SDI.png");
    case Connector::None:
        break;
    }
    return QString();
}

bool PortHasEdid(ALL_BOARDS_INPUT_PORT port)
{
    const Connector c = connectorOf(port);
    return c == Connector::Hdmi || c == Connector::Dp;
}

QString GetInputPortStr(int n, ALL_BOARDS_INPUT_PORT port)
{
    return QStringLiteral("Input %1:%2").arg(QString::number(n + 1), GetInputSrcStr(port));
}

void GetLayerStr(int layer, int input, int port, QString& text)
{
    // Plain concatenation keeps a translated prefix intact whatever the
    // locale's 8-bit encoding is.
    const auto portType = static_cast<ALL_BOARDS_INPUT_PORT>(static_cast<quint32>(port));
    text = text + QLatin1Char(' ') + QString::number(layer + 1) + QLatin1String(": ")
        + GetInputPortStr(input, portType);
}

QRect CalcRestrictRc(int layer)
{
    return CalcRestrictRc(layer, currentRecord());
}

QRect CalcRestrictRc(int layer, MachineData& data)
{
    Q_UNUSED(layer);
    // Only program output entry 0 bounds the rectangle. Example: id 9 (3840 x 2160) gives (0,
    // 0)-(3839, 2159). A custom id with a 0 x 0 size gives (0, 0)-(-1, -1), an empty rectangle.
    ResoCfgData& pgm = data.ResoCfg[0];
    RepairResoId(pgm);
    const QSize size = FrameSize(pgm);
    return QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
}

QSize FrameSize(const ResoCfgData& reso)
{
    // The custom id is tested before the range, so its size comes from the record even though row
    // 18 exists in the table.
    if (reso.DW_ResoId == kCustomResoId)
        return QSize(reso.W_Hact, reso.W_Vact);
    const quint32 row = reso.DW_ResoId < quint32(kResoTableRows) ? reso.DW_ResoId : 0;
    return QSize(mResoData[row].Hact, mResoData[row].Vact);
}

bool RepairResoId(ResoCfgData& reso)
{
    if (reso.DW_ResoId < quint32(kResoTableRows))
        return false;
    reso.DW_ResoId = 0;
    return true;
}

void adjustNomalResilution(int hact, int vact, int& htotal, int& hsync, int& hbp,
                           int& vtotal, int& vsync, int& vbp)
{
    // Only hact and vact vary the result. Example: 1920 x 1080 gives htotal 1920 + 128 + 80 = 2128
    // and vtotal 1080 + 6 + 12 = 1098. An hact of 1925 is first masked down to 1920.
    hbp = 128;
    hsync = 16;
    htotal = (hact & 0xFFF8) + hbp + 80;
    vbp = 6;
    vsync = 6;
    vtotal = vact + vbp + 12;
}

void SplitIpString(const QString& ip, QString* parts)
{
    if (!parts)
        return;
    // Without a further dot, left(-1) and mid(0) both give the whole rest,
    // so a short address repeats its last part.
    QString rest = ip;
    // Example: "10.0.5" gives "10", "0", "5" and "5". Text with more than three dots leaves the
    // extra dots in parts[3].
    for (int k = 0; k < 3; ++k) {
        const int dot = rest.indexOf(QLatin1Char('.'));
        parts[k] = rest.left(dot);
        rest = rest.mid(dot + 1);
    }
    parts[3] = rest;
}

void get_localmachine_ip(QVector<QString>& list)
{
    get_localmachine_ip(list, QNetworkInterface::allAddresses());
}

void get_localmachine_ip(QVector<QString>& list, const QList<QHostAddress>& addresses)
{
    const QHostAddress loopback(QHostAddress::LocalHost);
    bool appended = false;
    for (const QHostAddress& address : addresses) {
        if (address == loopback || address.toIPv4Address() == 0)
            continue;
        list.append(address.toString());
        appended = true;
    }
    if (!appended)
        list.append(loopback.toString());
}

QList<QNetworkAddressEntry> LocalAddressEntries()
{
    QList<QNetworkAddressEntry> entries;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces)
        entries += iface.addressEntries();
    return entries;
}

void getNetmask(const QString& ip, QString& mask)
{
    getNetmask(ip, mask, LocalAddressEntries());
}

void getNetmask(const QString& ip, QString& mask, const QList<QNetworkAddressEntry>& entries)
{
    for (const QNetworkAddressEntry& entry : entries) {
        // There is no break, so when several entries share the address text, the last one's
        // netmask wins.
        if (entry.ip().toString() == ip)
            mask = entry.netmask().toString();
    }
}

int StrHexToI(const QString& text)
{
    quint32 value = 0; // unsigned so that long texts wrap instead of overflowing
    for (const QChar c : text) {
        const ushort u = c.unicode();
        quint32 digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else
            return 0;
        // Example: "1A" gives 1 x 16 + 10 = 26. "FFFFFFFF" gives 0xFFFFFFFF, which the cast below
        // turns into -1.
        value = value * 16 + digit;
    }
    return static_cast<int>(value);
}

bool LayerShowsLogo(const MosaicLayerData& layer)
{
    return layer.B_LayerLogoOnOff != 0;
}

const LogoData* LayerLogo(const MachineData& data, const MosaicLayerData& layer)
{
    if (!LayerShowsLogo(layer) || layer.B_LogoIndex >= kLogoSlotCount)
        return nullptr;
    return &data.Logo[layer.B_LogoIndex];
}
