#pragma once

// Wire frames of the device link and of the USB control panel, and the 8-bit
// additive checksum that guards them (a plain sum, whatever the name says).

#include <cstdint>
#include <functional>

using BYTE = unsigned char;
using CMD_CODE = unsigned short;

namespace Frame {

// Short frame: ED CB 28 38, command (LE), 32-byte payload, checksum.
inline constexpr int kShortSize = 39;
inline constexpr int kPayloadSize = 32;
inline constexpr int kPayloadOffset = 6;
inline constexpr int kShortChecksumOffset = 38;
inline constexpr BYTE kShortMagic0 = 0xED;
inline constexpr BYTE kShortMagic1 = 0xCB;
inline constexpr BYTE kHead2 = 0x28;
inline constexpr BYTE kHead3 = 0x38;
inline constexpr BYTE kFill = 0x55;

// Long frame: 8 magic bytes, 0x0402, count, 3 x 0x55, 1344 bytes of inner
// short frames, checksum.
inline constexpr int kLongSize = 1359;
inline constexpr int kLongBodySize = 1344;
inline constexpr int kLongBodyOffset = 14;
inline constexpr int kLongCountOffset = 10;
inline constexpr int kLongChecksumOffset = 1358;
inline constexpr int kLongMaxInner = 34;
inline constexpr BYTE kLongMagic[8] = {0xD1, 0xE2, 0xF3, 0x04, 0x15, 0x26, 0x37, 0x48};

// Control-panel key report: ED CB x x, command (LE), L, payload[L], checksum.
inline constexpr int kUsbReportOverhead = 8;

} // namespace Frame

// Command codes that the link layer itself needs to know.
enum : CMD_CODE {
    CMD_ACK = 0x0400,
    CMD_LONG_FRAME = 0x0402,
    CMD_INQUIRE_ALL = 0x0800,
    // Discovery and address repair use the same codes in both directions.
    CMD_SEARCH_DEVICE = 0x8080,     // inquiry (PC) and reply (device)
    CMD_SEARCH_DEVICE_ALT = 0x8081, // reply of a device announcing itself
    CMD_SET_DEVICE_IP = 0x8100,     // set-address frame (PC) and its reply (device)
};

// 16-bit values travel little-endian in two consecutive bytes.
inline unsigned short GetWordLE(const BYTE* p, int at)
{
    return static_cast<unsigned short>(p[at] | (p[at + 1] << 8));
}

inline void PutWordLE(BYTE* p, int at, unsigned short v)
{
    p[at] = static_cast<BYTE>(v & 0xFF);
    p[at + 1] = static_cast<BYTE>(v >> 8);
}

enum : CMD_CODE {
    USBKEY_REPORT_NORMAL_KEY = 0x00AC,
};

// Writes into buf[n-1] the sum of buf[0..n-2] modulo 256 and returns it.
// Short frame: n = 39; long frame: n = 1359; frame to the panel: buf = frame + 3, n = 36.
BYTE CalcCRC(BYTE* buf, int n);

// Sum of buf[0..n-1] modulo 256 compared with `received`; logs both on mismatch.
bool CheckSum(const BYTE* buf, int n, BYTE received);

// Plain sum without logging, for builders and scanners.
BYTE SumBytes(const BYTE* buf, int n);

// Fills a 39-byte frame: 0x55 throughout, header, command, payload (32 bytes,
// or none), checksum over bytes 0..37.
void BuildShortFrame(BYTE* frame, CMD_CODE cmd, const BYTE* payload, BYTE head2 = Frame::kHead2,
                     BYTE head3 = Frame::kHead3);

// Fills a 1359-byte long frame around 1344 body bytes holding `count` inner frames.
void BuildLongFrame(BYTE* frame, CMD_CODE cmd, const BYTE* body, BYTE count);

// Receivers of the datagram scanner.
struct FrameSink {
    std::function<void(CMD_CODE cmd, const BYTE* payload)> onShort;
    // body points at byte 8 of a long frame whose checksum is valid.
    std::function<void(const BYTE* body)> onLong;
    // Called for every frame dropped for a bad checksum or cut off by the end
    // of the data (besides the log lines).
    std::function<void()> onBad;
    // A quiet scan writes no log line (a second look at data that is also
    // scanned, and logged, elsewhere).
    bool quiet = false;
};

// Splits one received datagram into frames. Never reads past data + len.
// Returns false when it stopped at a frame that ran past the end of the data.
bool ScanDatagram(const BYTE* data, int len, const FrameSink& sink);

// Unpacks a valid long frame (body = frame + 8): rescans its inner frames.
// Counts above the 34 a long frame can hold are refused.
void ScanLongBody(const BYTE* body, const FrameSink& sink);

// Splits one USB transfer from the control panel; hands the payload of each
// valid key report (0xAC) to onKeyReport. Never reads past data + len.
bool ScanUsbTransfer(const BYTE* data, int len,
                     const std::function<void(const BYTE* payload, int length)>& onKeyReport);
