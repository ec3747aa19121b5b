#pragma once

// Wire frames as the processor sees them. Written independently of the
// program's own frame code on purpose, so that a mistake there shows up as a
// disagreement here instead of being shared by both ends.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// 32 payload bytes p0..p31 of a short frame.
using Payload = std::array<uint8_t, 32>;

constexpr std::size_t kShortFrameSize = 39;
constexpr std::size_t kShortPayloadOffset = 6;
constexpr std::size_t kLongFrameSize = 1359;
constexpr std::size_t kLongCountOffset = 10;
constexpr std::size_t kLongPayloadOffset = 14;
constexpr std::size_t kLongPayloadSize = 1344;
constexpr std::size_t kMaxInnerFrames = 34;
constexpr uint8_t kFill = 0x55;

// Command codes the processor acts on or sends itself.
enum : uint16_t {
    kCmdPresetOpResult = 0x0000,
    kCmdAck = 0x0400,
    kCmdSetHostIp = 0x0401,
    kCmdLongFrame = 0x0402,
    kCmdIndieStatus = 0x05F1,
    kCmdAllCmdEnd = 0x0600,
    kCmdInquireAll = 0x0800,
    kCmdSetAuxSource = 0x0801,        // p0..p3 the sources of AUX 1..4
    kCmdPresetOperation = 0x0802,     // p0: 0 save, 1 load, 2 clear, 3 clear all; p1 preset; p2 source of a save
    kCmdSetTestPattern = 0x0803,
    kCmdSetInputEdid = 0x0804,
    kCmdSetInputCrop = 0x0805,
    kCmdFactoryReset = 0x0806,
    kCmdSetBrightGamma = 0x0807,
    kCmdSetLayerPicture = 0x0808,
    kCmdSetOutputResolution = 0x080A, // p0 the output, p1 the id, p2..p19 nine timing words
    kCmdSetLayer = 0x080B,
    kCmdSetLayerKey = 0x080D,
    kCmdSetLayerPriority = 0x080E,
    kCmdSetTakeMode = 0x080F,
    kCmdSetBlack = 0x0811,
    kCmdSetFreeze = 0x0812,
    kCmdLogoOperation = 0x0813,
    kCmdSetPixelGrab = 0x0814,
    kCmdSetSyncLock = 0x0817,
    kCmdSetInputRgbRange = 0x0818,
    kCmdSetOutputHdmi = 0x081A,       // p0..p2 PGM colour space, range, mode; p3..p14 AUX (upload: filler)
    kCmdPresetInclude = 0x081C,       // p0 include AUX, p1 save PGM/PVW, p2 save AUX
    kRepBoardVersion = 0x0900,
    kRepGlobal = 0x0901,
    kRepOutputTiming = 0x0902,
    kRepLayer = 0x0903,
    kRepPicture = 0x0904,
    kRepInputCrop = 0x0905,
    kRepPresets = 0x0906,
    kRepKeying = 0x0907,
    kRepLogos = 0x0908,
    kRepPixelGrab = 0x090A,
    kRepInputSignal = 0x090B,
    kRepPriority = 0x090C,
    kRepLogoProgress = 0x090D,
    kCmdSearch = 0x8080,
    kCmdSearchAlt = 0x8081,
    kCmdSetDeviceIp = 0x8100,
    kCmdHeartbeat = 0x8200,
};

// A payload of 0x55 throughout: the value of every byte a command leaves out.
Payload blankPayload();

// Sum of n bytes modulo 256.
uint8_t sum8(const uint8_t* data, std::size_t n);

// Short frame ED CB h2 h3, cmd (little-endian), payload, checksum of bytes 0..37.
std::vector<uint8_t> makeShortFrame(uint16_t cmd, const Payload& payload,
                                    uint8_t head2 = 0x28, uint8_t head3 = 0x38);

// Long frame with `count` in byte 10 and up to 1344 bytes of payload area
// (shorter input leaves the rest 0x55). Count is written as given so that
// tests can forge counts above 34.
std::vector<uint8_t> makeLongFrame(uint16_t cmd, uint8_t count, const std::vector<uint8_t>& area);
// Long frame 0x0402 carrying the given short frames back to back (at most 34).
std::vector<uint8_t> makeLongFrame(const std::vector<std::vector<uint8_t>>& innerFrames);

// Rewrites the checksum byte of a complete short (39) or long (1359) frame
// after a test edited it. Other sizes are left alone.
void resealFrame(std::vector<uint8_t>& frame);

// Little-endian helpers for payload words.
inline void putWord(Payload& p, std::size_t at, uint16_t v)
{
    p[at] = static_cast<uint8_t>(v & 0xFF);
    p[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline uint16_t getWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// One frame found in a datagram.
struct ScannedFrame {
    std::size_t offset = 0;     // where it starts in the datagram
    std::vector<uint8_t> bytes; // the frame (or what was left of it, when truncated)
    uint16_t cmd = 0;           // command code, 0 when the bytes do not reach it
    bool isLong = false;
    bool inner = false;         // found inside a valid long frame 0x0402
    bool checksumOk = false;
    bool truncated = false;     // the frame ran past the end of the datagram
};

// Splits a datagram into frames the way the link defines it: a long magic
// takes 1359 bytes, ED CB takes 39 bytes (valid or not), anything else is
// skipped one byte at a time. A frame running past the end is reported as
// truncated and ends the scan. The inner frames of a valid long frame 0x0402
// follow it in the result (count capped at 34, so the rescan stays inside the
// payload area).
std::vector<ScannedFrame> scanDatagram(const uint8_t* data, std::size_t len);

// "ED CB 28 38 ..." for logs and test messages.
std::string toHex(const std::vector<uint8_t>& bytes);

} // namespace sim
