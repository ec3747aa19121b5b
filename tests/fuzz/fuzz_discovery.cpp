// libFuzzer entry for discovery and address repair, with state: each input
// is a PC address and a sequence of steps (datagrams as they come off the
// wire, well-formed discovery and set-address replies, inquiries, ends of
// collection windows) run against one hub.
//
// Input: byte 0 picks the PC's last octet; then steps of
//   op, n, n bytes
// op % 5: 0 a raw datagram; 1 a discovery reply 0x8080, 2 a self-announcement
// 0x8081, 3 a set-address reply 0x8100 (each a valid frame whose payload
// starts with the n bytes, the processor's id byte set); 4 an inquiry, and
// when n is odd the end of the oldest collection window.
//
// Checks: the list never passes its bound, no device is ever announced at the
// PC's address, an announcement points at six readable bytes.
//
// One hub serves every input: it is reset after each one, and the PC's
// address is given to it as a search gives it.
//
// Nothing may ever leave, and the broadcast link never binds: the PC address
// lies in a subnet that none of the machine's addresses is in, so the bind
// fails while the hub still takes it as the PC's address. Where it can (root)
// the target moves into a network namespace of its own as well, with no
// interface up and no route, and takes the PC's port there itself, so the
// bind fails there too. Should a bind ever succeed, the target stops before
// anything is sent.

#include "FrameDef.h"
#include "MiddleHandler.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkInterface>

#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

volatile unsigned gSink = 0;
QString gPrefix; // "a.b.c." of a subnet this machine has no address in
QString gPcs[256];          // the PC's address for each first byte, made once
const QString* gPc = nullptr; // the present input's
MiddleHandler* gHub = nullptr;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_discovery: %s\n", what);
        std::abort();
    }
}

void feed(MiddleHandler& hub, const std::vector<unsigned char>& datagram, const QString& from)
{
    std::vector<unsigned char> copy(datagram); // exact size: a read past the end is caught
    hub.HandlerRecvData(copy.data(), static_cast<int>(copy.size()), from);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (::unshare(CLONE_NEWNET) == 0) {
        // A network of its own, with nothing in it: the PC's port is taken
        // here (for good: the socket stays open), so the link cannot bind it.
        const int blocker = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in any {};
        any.sin_family = AF_INET;
        any.sin_port = htons(MiddleHandler::kLocalBroadcastPort);
        check(blocker >= 0 && ::bind(blocker, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0,
              "the PC's port could not be taken in the private network");
    }
    static QCoreApplication app(*argc, *argv); // for the collection windows' timers
    QLoggingCategory::setFilterRules(QStringLiteral("kov.*=false"));
    const QList<QHostAddress> local = QNetworkInterface::allAddresses();
    for (const char* prefix : {"198.51.100.", "203.0.113.", "192.0.2.", "10.254.253."}) {
        bool used = false;
        for (const QHostAddress& a : local)
            used = used || a.toString().startsWith(QLatin1String(prefix));
        if (!used) {
            gPrefix = QLatin1String(prefix);
            break;
        }
    }
    check(!gPrefix.isEmpty(), "every candidate subnet is in use on this machine");
    for (int octet = 0; octet < 256; ++octet)
        gPcs[octet] = gPrefix + QString::number(octet);

    gHub = new MiddleHandler(nullptr, nullptr, false);
    QObject::connect(gHub, &MiddleHandler::SigMachineIPEvent, [](QString ip, BYTE* mac) {
        check(ip.isNull() == (mac == nullptr), "announcement with only one of address and MAC");
        check(ip != *gPc, "device announced at the PC's address");
        if (mac)
            gSink += mac[0] + mac[5];
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 8192)
        return 0;
    MiddleHandler& hub = *gHub;
    gPc = &gPcs[data[0]];
    if (hub.GetBroadcastLocalIp() != *gPc) // the last input's address needs no new (failing) bind
        hub.SetBroadcastLocalIpPort(*gPc, MiddleHandler::kLocalBroadcastPort);
    check(!hub.BroadcastLink().isBound(), "the broadcast link was bound: this fuzzer must never send");
    check(hub.GetBroadcastLocalIp() == *gPc, "the hub did not take the PC's address");

    size_t at = 1;
    while (at + 2 <= size) {
        const int op = data[at] % 5;
        const size_t n = std::min<size_t>(data[at + 1], size - at - 2);
        const uint8_t* bytes = data + at + 2;
        at += 2 + n;
        const QString from = gPrefix + QString::number(n ? bytes[0] : 7);
        if (op == 0) {
            feed(hub, std::vector<unsigned char>(bytes, bytes + n), from);
        } else if (op <= 3) {
            static const CMD_CODE codes[] = {CMD_SEARCH_DEVICE, CMD_SEARCH_DEVICE_ALT, CMD_SET_DEVICE_IP};
            unsigned char payload[Frame::kPayloadSize];
            std::memset(payload, Frame::kFill, sizeof payload);
            std::memcpy(payload, bytes, std::min<size_t>(n, sizeof payload));
            payload[0] = 3; // a processor of this kind
            std::vector<unsigned char> frame(Frame::kShortSize);
            BuildShortFrame(frame.data(), codes[op - 1], payload);
            feed(hub, frame, from);
        } else {
            unsigned char inquiry[Frame::kPayloadSize];
            std::memset(inquiry, Frame::kFill, sizeof inquiry);
            inquiry[0] = 0xFF;
            hub.M_SendCommand(CMD_SEARCH_DEVICE, inquiry, QString());
            if (n % 2)
                hub.FinishInquiryWindow();
        }
        check(hub.MachineList().size() <= MiddleHandler::kMaxListedDevices, "device list past its bound");
    }
    while (hub.FinishInquiryWindow()) {
    }
    // The windows ended are deleted later: now, or they would pile up. The
    // second call clears the delivered events out of the queue, which a call
    // for one kind of event leaves in place (and every later call walks them).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    // Reset now, not before the next input: what an input makes is freed
    // within it, as the fuzzer's leak check (which counts per input) expects.
    hub.ResetState();
    return 0;
}
