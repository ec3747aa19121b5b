#pragma once

// Helpers the pages share: the layer-bank rule, input slots and port names,
// the resolution table with the program output size, the default blanking of
// a custom output mode, and the PC's own network addresses. GUI thread only.
//
// Functions that read the selected device's record take it from the hub; each
// has an overload that takes the record explicitly.

#include "MachineData.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// One row of the output resolution table.
struct ResoData {
    qint32 Id = 0;
    qint32 Hact = 0;
    qint32 Vact = 0;
    float Fps = 0.0f;
    QString Name; // text of the mode's button
};

inline constexpr int kResoTableRows = 19;
// Row of the custom timing: its size is the record's own W_Hact x W_Vact.
inline constexpr quint32 kCustomResoId = 18;

// The selected device is on line (gates SendMachineCmd).
extern bool bMOnLine;
// The PC's IPv4 address on the device network, dotted decimal.
extern QString ExLocalIPStr;
// Resolution table; all zero and empty until FillResoTable() runs.
extern ResoData mResoData[kResoTableRows];

// Fills mResoData with the standard modes, four empty rows and the custom row.
void FillResoTable();

// The layer bank the pages edit: 1 when the device shows bank 0, else 0.
int GetPrev(int mode);
// The bank the pages edit in a record: the one its device does not show.
int EditedBank(const MachineData& data);
// Layer l (0..3) of the edited bank, and the edited bank's keys.
MosaicLayerData& EditedLayer(MachineData& data, int l);
const MosaicLayerData& EditedLayer(const MachineData& data, int l);
KeyingCfgData& EditedKeying(MachineData& data);
const KeyingCfgData& EditedKeying(const MachineData& data);

// First input slot whose port type is `type`; 0 when none is (same as slot 0).
int GetInputIndex(int type);
int GetInputIndex(int type, const MachineData& data);

// Port type of an input slot; a slot outside 0..11 reads slot 0.
int GetInputTypeEnum(int slot);
int GetInputTypeEnum(int slot, const MachineData& data);

// "HDMI", "DP" or "SDI"; empty for a port without connector.
QString GetInputSrcStr(ALL_BOARDS_INPUT_PORT port);
// Connector icon resource path; empty for a port without connector.
QString GetInputTypeStr(ALL_BOARDS_INPUT_PORT port);
// Whether a port has an EDID: the HDMI and DP ports do, SDI and a port
// without connector do not.
bool PortHasEdid(ALL_BOARDS_INPUT_PORT port);
// "Input <n + 1>:<connector>".
QString GetInputPortStr(int n, ALL_BOARDS_INPUT_PORT port);
// Layer cell caption: "<text> <layer + 1>: " followed by GetInputPortStr(input, port).
void GetLayerStr(int layer, int input, int port, QString& text);

// Whether a layer shows a logo: its logo flag byte is set (any non-zero value).
bool LayerShowsLogo(const MosaicLayerData& layer);
// The logo slot a layer shows, or null: no logo flag, or a logo index that
// names no slot (a device may report a filler index for a layer without a
// logo). Use it wherever the index would pick a slot.
const LogoData* LayerLogo(const MachineData& data, const MosaicLayerData& layer);

// (0, 0)-(w - 1, h - 1) for the program output size w x h of the record.
// A resolution id beyond the table is reset to 0 in the record first.
// `layer` is not used.
QRect CalcRestrictRc(int layer);
QRect CalcRestrictRc(int layer, MachineData& data);

// Size an output shows: the record's own active size for the custom id,
// else the resolution table's row. An id beyond the table reads as row 0,
// the row every reader falls back to; the record is not changed here.
QSize FrameSize(const ResoCfgData& reso);
// Resets a resolution id beyond the table to 0 in the record, so that every
// later reader sees row 0. True when it did.
bool RepairResoId(ResoCfgData& reso);

// Default blanking of a custom output mode of hact x vact.
void adjustNomalResilution(int hact, int vact, int& htotal, int& hsync, int& hbp,
                           int& vtotal, int& vsync, int& vbp);

// Splits dotted text into parts[0..3]; missing parts repeat what remains.
// parts must hold four strings; null is ignored.
void SplitIpString(const QString& ip, QString* parts);

// Appends the PC's non-loopback IPv4 addresses, or 127.0.0.1 when it has none.
// The list is not cleared first.
void get_localmachine_ip(QVector<QString>& list);
void get_localmachine_ip(QVector<QString>& list, const QList<QHostAddress>& addresses);

// Every address of the PC's interfaces, with its netmask.
QList<QNetworkAddressEntry> LocalAddressEntries();

// Netmask of the interface address whose text equals ip; mask is left as it
// is when no address matches.
void getNetmask(const QString& ip, QString& mask);
void getNetmask(const QString& ip, QString& mask, const QList<QNetworkAddressEntry>& entries);

// Hexadecimal text to a number; any other character, or no text, gives 0.
int StrHexToI(const QString& text);
