/*
 * Builds and splits frames guarded by one 8-bit additive checksum in their last byte. The builders
 * fill with 0x55, lay out header, little-endian command and body, and let CalcCRC write the sum.
 * ScanDatagram looks for each magic, checks the sum and calls the FrameSink. ScanLongBody feeds a
 * long frame's inner frames back through ScanDatagram. ScanUsbTransfer handles the panel's
 * length-prefixed reports.
 */
#include "FrameDef.h"
#include "LinkLog.h"

#include <cstring>

BYTE SumBytes(const BYTE* buf, int n)
{
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += buf[i];
    return static_cast<BYTE>(sum & 0xFF);
}

BYTE CalcCRC(BYTE* buf, int n)
{
    // With fewer than two bytes there is no summed byte plus checksum, so nothing is written and 0
    // is returned.
    if (n < 2)
        return 0;
    buf[n - 1] = SumBytes(buf, n - 1);
    return buf[n - 1];
}

bool CheckSum(const BYTE* buf, int n, BYTE received)
{
    const BYTE calc = n < 1 ? 0 : SumBytes(buf, n);
    if (calc == received)
        return true;
    qCDebug(lcLink, "Checksum Error, Rec: 0x%02X, Cal: 0x%02X\n", received, calc);
    return false;
}

void BuildShortFrame(BYTE* frame, CMD_CODE cmd, const BYTE* payload, BYTE head2, BYTE head3)
{
    std::memset(frame, Frame::kFill, Frame::kShortSize);
    frame[0] = Frame::kShortMagic0;
    frame[1] = Frame::kShortMagic1;
    frame[2] = head2;
    frame[3] = head3;
    PutWordLE(frame, 4, cmd);
    if (payload)
        std::memcpy(frame + Frame::kPayloadOffset, payload, Frame::kPayloadSize);
    CalcCRC(frame, Frame::kShortSize);
}

void BuildLongFrame(BYTE* frame, CMD_CODE cmd, const BYTE* body, BYTE count)
{
    std::memset(frame, Frame::kFill, Frame::kLongSize);
    std::memcpy(frame, Frame::kLongMagic, sizeof Frame::kLongMagic);
    PutWordLE(frame, 8, cmd);
    frame[Frame::kLongCountOffset] = count;
    if (body)
        std::memcpy(frame + Frame::kLongBodyOffset, body, Frame::kLongBodySize);
    CalcCRC(frame, Frame::kLongSize);
}

static bool isLongMagicAt(const BYTE* data, int remaining)
{
    return remaining >= 8 && std::memcmp(data, Frame::kLongMagic, 8) == 0;
}

bool ScanDatagram(const BYTE* data, int len, const FrameSink& sink)
{
    int i = 0;
    while (i < len) {
        const int remaining = len - i;
        int frameLen = 0;
        if (isLongMagicAt(data + i, remaining))
            frameLen = Frame::kLongSize;
        else if (remaining >= 2 && data[i] == Frame::kShortMagic0 && data[i + 1] == Frame::kShortMagic1)
            frameLen = Frame::kShortSize;
        if (frameLen == 0) {
            ++i; // noise: resynchronise byte by byte
            continue;
        }
        if (frameLen > remaining) {
            // A frame cut short by the end of the datagram is never dispatched.
            if (!sink.quiet)
                qCDebug(lcLink, "chech Sum Error\n");
            if (sink.onBad)
                sink.onBad();
            return false;
        }
        const BYTE* f = data + i;
        // The checksum byte is the last one (38 or 1358) and covers all bytes before it; a quiet
        // scan compares the plain sum so that CheckSum writes no log line.
        const bool valid = sink.quiet ? SumBytes(f, frameLen - 1) == f[frameLen - 1]
                                      : CheckSum(f, frameLen - 1, f[frameLen - 1]);
        if (valid) {
            if (frameLen == Frame::kLongSize) {
                if (sink.onLong)
                    sink.onLong(f + 8);
            } else if (sink.onShort) {
                sink.onShort(GetWordLE(f, 4), f + Frame::kPayloadOffset);
            }
        } else {
            if (!sink.quiet)
                qCDebug(lcLink, "chech Sum Error\n");
            if (sink.onBad)
                sink.onBad();
        }
        // A frame with a bad checksum is still skipped whole, so scanning goes on after it; two
        // short frames in 78 bytes are read at i = 0 and i = 39.
        i += frameLen;
    }
    return true;
}

void ScanLongBody(const BYTE* body, const FrameSink& sink)
{
    const CMD_CODE cmd = GetWordLE(body, 0);
    if (cmd != CMD_LONG_FRAME)
        return;
    // body is frame + 8, so the command is frame bytes 8 and 9 and the count is frame byte 10.
    const int n = body[2];
    if (!sink.quiet)
        qCDebug(lcLink, "GetLongCommandParam B_Frac_Num:%d", n);
    // 34 inner frames take 1326 bytes and fit the 1344-byte body; 35 would need 1365.
    if (n > Frame::kLongMaxInner) {
        if (!sink.quiet)
            qCDebug(lcLink, "Long frame refused: %d inner frames, at most %d fit", n, Frame::kLongMaxInner);
        if (sink.onBad)
            sink.onBad();
        return;
    }
    // Inner frames start at frame offset 14, that is body + 6.
    ScanDatagram(body + (Frame::kLongBodyOffset - 8), n * Frame::kShortSize, sink);
}

bool ScanUsbTransfer(const BYTE* data, int len,
                     const std::function<void(const BYTE* payload, int length)>& onKeyReport)
{
    int i = 0;
    while (i < len) {
        const int remaining = len - i;
        if (!(remaining >= 2 && data[i] == Frame::kShortMagic0 && data[i + 1] == Frame::kShortMagic1)) {
            ++i;
            continue;
        }
        // The length byte must itself have arrived, and so must the whole frame.
        if (remaining < 7) {
            qCDebug(lcLink, "chech Sum Error\n");
            return false;
        }
        // L counts payload bytes and a report is L + 8 bytes long; L = 4 gives 12 bytes with the
        // checksum at byte 11.
        const int L = data[i + 6];
        const int next = i + L + Frame::kUsbReportOverhead;
        if (next > len) {
            qCDebug(lcLink, "chech Sum Error\n");
            return false;
        }
        // The sum covers bytes 3 through 6 + L (L + 4 bytes, command and length included) and is
        // compared with the byte right after them.
        if (CheckSum(data + i + 3, L + 4, data[i + 7 + L])) {
            const CMD_CODE cmd = GetWordLE(data, i + 4);
            if (cmd == USBKEY_REPORT_NORMAL_KEY && onKeyReport)
                onKeyReport(data + i + 7, L);
        } else {
            qCDebug(lcLink, "chech Sum Error\n");
        }
        i = next;
    }
    return true;
}
