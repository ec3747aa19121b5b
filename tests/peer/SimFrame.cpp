/*
 * Builds, checks and takes apart the link's wire frames for the simulated processor. scanDatagram
 * walks a datagram byte by byte: a long magic claims 1359 bytes and ED CB claims 39 bytes. A valid
 * long frame 0x0402 is rescanned recursively, and its inner frames go into the same result list
 * after it, with offsets counted from the start of the datagram. The make functions write the same
 * layouts, fill every unset byte with 0x55 and end each frame with its sum8 checksum. Tests use
 * resealFrame after editing bytes, so that the frame stays valid.
 */
#include "SimFrame.h"

#include <algorithm>

namespace sim {

namespace {

const uint8_t kLongMagic[8] = {0xD1, 0xE2, 0xF3, 0x04, 0x15, 0x26, 0x37, 0x48};

bool longMagicAt(const uint8_t* data, std::size_t len, std::size_t i)
{
    // The caller keeps i < len, so the subtraction cannot wrap. With fewer than 8 bytes left, the
    // position cannot hold a long frame.
    if (len - i < sizeof kLongMagic)
        return false;
    return std::equal(kLongMagic, kLongMagic + sizeof kLongMagic, data + i);
}

void scanInto(const uint8_t* data, std::size_t len, std::size_t base, bool inner,
              std::vector<ScannedFrame>& out)
{
    std::size_t i = 0;
    while (i < len) {
        const bool isLong = longMagicAt(data, len, i);
        // ED CB needs both bytes, so a lone ED as the last byte is skipped like any other byte.
        const bool isShort = !isLong && data[i] == 0xED && i + 1 < len && data[i + 1] == 0xCB;
        if (!isLong && !isShort) {
            ++i;
            continue;
        }
        const std::size_t size = isLong ? kLongFrameSize : kShortFrameSize;
        // The command word follows the 8 magic bytes of a long frame, or the 4 header bytes ED CB
        // h2 h3 of a short one.
        const std::size_t cmdAt = isLong ? 8 : 4;
        ScannedFrame f;
        f.offset = base + i;
        f.isLong = isLong;
        f.inner = inner;
        const std::size_t avail = std::min(size, len - i);
        f.bytes.assign(data + i, data + i + avail);
        // The command word is read only if both of its bytes are present. A short frame cut after
        // byte 4 keeps cmd 0.
        if (avail > cmdAt + 1)
            f.cmd = getWord(data + i + cmdAt);
        if (avail < size) {
            f.truncated = true;
            out.push_back(std::move(f));
            // Nothing can follow a frame that runs past the end. When this happens inside a
            // recursive call, only the inner scan ends and the outer loop goes on after its long
            // frame.
            return;
        }
        f.checksumOk = sum8(data + i, size - 1) == data[i + size - 1];
        const bool unpack = isLong && f.checksumOk && f.cmd == kCmdLongFrame;
        out.push_back(std::move(f));
        if (unpack) {
            // The capped count keeps the rescan inside the payload area: 34 x 39 = 1326 bytes,
            // which is within the 1344 available. A forged count of 200 rescans only 34 slots.
            const std::size_t n = std::min<std::size_t>(data[i + kLongCountOffset], kMaxInnerFrames);
            scanInto(data + i + kLongPayloadOffset, n * kShortFrameSize,
                     base + i + kLongPayloadOffset, true, out);
        }
        // A frame with a bad checksum still consumes its whole length, so bytes inside it are
        // never taken as further frames.
        i += size;
    }
}

} // namespace

Payload blankPayload()
{
    Payload p;
    p.fill(kFill);
    return p;
}

uint8_t sum8(const uint8_t* data, std::size_t n)
{
    unsigned s = 0;
    for (std::size_t k = 0; k < n; ++k)
        s += data[k];
    return static_cast<uint8_t>(s & 0xFF);
}

std::vector<uint8_t> makeShortFrame(uint16_t cmd, const Payload& payload, uint8_t head2, uint8_t head3)
{
    std::vector<uint8_t> f(kShortFrameSize, kFill);
    f[0] = 0xED;
    f[1] = 0xCB;
    f[2] = head2;
    f[3] = head3;
    f[4] = static_cast<uint8_t>(cmd & 0xFF);
    f[5] = static_cast<uint8_t>(cmd >> 8);
    std::copy(payload.begin(), payload.end(), f.begin() + kShortPayloadOffset);
    // Byte 38 is the last byte of the 39-byte frame, and it holds the sum of bytes 0..37.
    f[38] = sum8(f.data(), 38);
    return f;
}

std::vector<uint8_t> makeLongFrame(uint16_t cmd, uint8_t count, const std::vector<uint8_t>& area)
{
    std::vector<uint8_t> f(kLongFrameSize, kFill);
    std::copy(kLongMagic, kLongMagic + sizeof kLongMagic, f.begin());
    f[8] = static_cast<uint8_t>(cmd & 0xFF);
    f[9] = static_cast<uint8_t>(cmd >> 8);
    f[kLongCountOffset] = count;
    // Area bytes beyond 1344 are dropped, and unused area bytes keep the 0x55 fill.
    const std::size_t n = std::min(area.size(), kLongPayloadSize);
    std::copy(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(n), f.begin() + kLongPayloadOffset);
    f[kLongFrameSize - 1] = sum8(f.data(), kLongFrameSize - 1);
    return f;
}

std::vector<uint8_t> makeLongFrame(const std::vector<std::vector<uint8_t>>& innerFrames)
{
    std::vector<uint8_t> area;
    // Frames past the 34th are left out, and the count byte reports how many were actually packed.
    const std::size_t n = std::min(innerFrames.size(), kMaxInnerFrames);
    for (std::size_t k = 0; k < n; ++k)
        area.insert(area.end(), innerFrames[k].begin(), innerFrames[k].end());
    return makeLongFrame(kCmdLongFrame, static_cast<uint8_t>(n), area);
}

void resealFrame(std::vector<uint8_t>& frame)
{
    if (frame.size() == kShortFrameSize || frame.size() == kLongFrameSize)
        frame.back() = sum8(frame.data(), frame.size() - 1);
}

std::vector<ScannedFrame> scanDatagram(const uint8_t* data, std::size_t len)
{
    std::vector<ScannedFrame> out;
    // A null pointer or an empty datagram yields an empty list without scanning.
    if (data && len)
        scanInto(data, len, 0, false, out);
    return out;
}

std::string toHex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 3);
    for (uint8_t b : bytes) {
        if (!s.empty())
            s += ' ';
        s += digits[b >> 4];
        s += digits[b & 0x0F];
    }
    return s;
}

} // namespace sim
