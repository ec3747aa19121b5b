#include "GlobalFunc.h"
#include "LinkLog.h"
#include "MiddleHandler.h"
#include "ReportCodes.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstring>

// Device discovery and address repair. An inquiry is broadcast, the replies
// are collected for 3 seconds, the list is sorted by address text, devices
// whose address clashes with the PC's or another device's are given a free
// address in the PC's subnet by a set-address broadcast, and every usable
// device is announced to the device list page.

namespace {

const QString kBroadcastAddress = QStringLiteral("255.255.255.255");
const QString kDefaultNetmask = QStringLiteral("255.255.255.0");

QString ipText(const unsigned char* octets)
{
    return QString::asprintf("%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
}

// The four octets of dotted text; false when it is not four numbers 0..255.
bool ipOctets(const QString& ip, unsigned char* out)
{
    const QStringList parts = ip.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int k = 0; k < 4; ++k) {
        bool ok = false;
        const int v = parts[k].toInt(&ok);
        if (!ok || v < 0 || v > 255)
            return false;
        out[k] = static_cast<unsigned char>(v);
    }
    return true;
}

// The number after the last dot; -1 when it is not a number.
int lastOctet(const QString& ip)
{
    bool ok = false;
    const int v = ip.mid(ip.lastIndexOf(QLatin1Char('.')) + 1).toInt(&ok);
    return ok ? v : -1;
}

QString withLastOctet(const QString& ip, int octet)
{
    return ip.left(ip.lastIndexOf(QLatin1Char('.')) + 1) + QString::number(octet);
}

// The octet a moved device tries next: 20 after 0, after something that is
// not a number and after the top of the range (254 and above, as 255 is the
// subnet's broadcast address and 256 no octet at all).
int nextOctet(int v)
{
    return (v <= 0 || v >= 254) ? 20 : v + 1;
}

bool sameMac(const MACHINEMACIP& m, const unsigned char* mac)
{
    return std::memcmp(m.MacAddr, mac, sizeof m.MacAddr) == 0;
}

QByteArray macKey(const unsigned char* mac)
{
    return QByteArray(reinterpret_cast<const char*>(mac), 6);
}

QString macText(const unsigned char* mac)
{
    return QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

// Netmask and gateway bytes of a set-address frame for one address.
void netmaskOf(const QString& ip, const QList<QNetworkAddressEntry>& pcAddresses, unsigned char* out)
{
    QString mask = kDefaultNetmask;
    getNetmask(ip, mask, pcAddresses); // the PC's own netmask when the address is one of the PC's
    if (!ipOctets(mask, out))
        ipOctets(kDefaultNetmask, out);
}

void gatewayOf(const unsigned char* ip, unsigned char* out)
{
    std::memcpy(out, ip, 3);
    out[3] = 1;
}

} // namespace

void MiddleHandler::M_SendCommand(unsigned short cmd, unsigned char* payload, QString ip)
{
    Q_UNUSED(ip);
    if (cmd != CMD_SEARCH_DEVICE)
        return;
    SendBroadcastCmd(cmd, payload, Frame::kHead2, Frame::kHead3);

    auto* window = new QTimer(this);
    window->setSingleShot(true);
    connect(window, &QTimer::timeout, this, [this, window] {
        _InquireTimers.removeOne(window);
        window->deleteLater();
        On_InquireTimer();
    });
    _InquireTimers.append(window);
    window->start(kInquireWindowMs);

    // A new search starts the send path afresh for the device it will select.
    {
        std::lock_guard<std::mutex> lock(_RingMutex);
        _bSendEnable = true;
        _ResendCount = 0;
        _bWakePending = true;
    }
    _SendWake.notify_one();
}

void MiddleHandler::SendBroadcastCmd(unsigned short cmd, unsigned char* payload, unsigned char head2,
                                     unsigned char head3)
{
    BuildShortFrame(_ScratchFrame, cmd, payload, head2, head3);
    const QByteArray frame(reinterpret_cast<const char*>(_ScratchFrame), Frame::kShortSize);
    if (!_UdpBroadcast.kovSendData(frame))
        qCDebug(lcLink, "Broadcast frame 0x%04X not sent: the broadcast link is not bound", cmd);
}

bool MiddleHandler::FinishInquiryWindow()
{
    if (_InquireTimers.isEmpty())
        return false;
    QTimer* window = _InquireTimers.takeFirst();
    window->stop();
    window->deleteLater();
    On_InquireTimer();
    return true;
}

void MiddleHandler::On_InquireTimer()
{
    HandlerMachineMacIp();
}

bool MiddleHandler::comp(const MACHINEMACIP& a, const MACHINEMACIP& b)
{
    return a.IpAddr < b.IpAddr;
}

int MiddleHandler::IsMachineModel(const unsigned char* payload, const int& len)
{
    Q_UNUSED(len);
    if (payload[0] != 3)
        return 0;
    if (payload[2] == 2)
        return 2;
    if (payload[1] == 9)
        return 1;
    return 0;
}

void MiddleHandler::ReportMachineMacIp(CMD_CODE cmd, const unsigned char* payload)
{
    if (cmd == CMD_SEARCH_DEVICE && payload[0] == 0xFF)
        return; // our own inquiry, heard back
    const int model = IsMachineModel(payload, Frame::kPayloadSize);
    if (model == 0)
        return;

    if (model == 2) {
        MACHINEMACIP second;
        InitMachineData(&second.Data);
        std::memcpy(second.MacAddr, payload + 3, sizeof second.MacAddr);
        second.IpAddr = ipText(payload + 17);
        second.bSecondIp = true;
        if (second.IpAddr != kBroadcastAddress)
            AddMachineMacIp(second);
    }
    if (payload[9] == 0)
        return; // the first unit has no address

    MACHINEMACIP entry;
    InitMachineData(&entry.Data);
    std::memcpy(entry.MacAddr, payload + 3, sizeof entry.MacAddr);
    entry.IpAddr = ipText(payload + 9);
    entry.bAnnounce = cmd == CMD_SEARCH_DEVICE_ALT;
    if (!AddEntry(entry) || cmd != CMD_SEARCH_DEVICE_ALT)
        return;

    // A device that announces itself is asked directly (at most once a
    // second: a device repeating itself, or a forger, gets no more) and shown
    // without waiting for a collection window.
    const long long now = _Clock->nowMs();
    const QByteArray mac = macKey(entry.MacAddr);
    const auto last = _DirectInquiryMs.constFind(mac);
    if (last == _DirectInquiryMs.constEnd() || now - last.value() >= kAnnouncePassMs) {
        _DirectInquiryMs.insert(mac, now);
        unsigned char inquiry[Frame::kPayloadSize];
        std::memset(inquiry, Frame::kFill, sizeof inquiry);
        inquiry[0] = 0xFF;
        ipOctets(GetBroadcastLocalIp(), inquiry + 1);
        SetBroadcastServerIpPort(entry.IpAddr, kDevicePort);
        SendBroadcastCmd(CMD_SEARCH_DEVICE, inquiry, Frame::kHead2, Frame::kHead3);
    }
    RunAnnouncePass();
}

void MiddleHandler::RunAnnouncePass()
{
    // The first self-announcement is repaired and shown at once; those that
    // follow within kAnnouncePassMs share one pass at its end, so a burst of
    // them costs one pass, not one each.
    if (!_AnnounceTimer) {
        _AnnounceTimer = new QTimer(this);
        _AnnounceTimer->setSingleShot(true);
        _AnnounceTimer->setInterval(kAnnouncePassMs);
        connect(_AnnounceTimer, &QTimer::timeout, this, [this] {
            if (!_bAnnouncePassDue)
                return;
            _bAnnouncePassDue = false;
            _AnnounceTimer->start();
            HandlerMachineMacIp();
        });
    }
    if (_AnnounceTimer->isActive()) {
        _bAnnouncePassDue = true;
        return;
    }
    _AnnounceTimer->start();
    HandlerMachineMacIp();
}

void MiddleHandler::AddMachineMacIp(MACHINEMACIP entry)
{
    AddEntry(std::move(entry));
}

bool MiddleHandler::AddEntry(MACHINEMACIP entry)
{
    if (entry.IpAddr == kBroadcastAddress)
        return false;
    const QString pc = GetBroadcastLocalIp();
    const int n = pc.lastIndexOf(QLatin1Char('.'));
    if (n < 0)
        return false; // no PC address: the broadcast link is not bound
    // The subnet prefix includes its dot, so that 192.168.10.7 does not pass
    // for a member of 192.168.1.x. A device outside the subnet first takes the
    // PC's own address; the repair then moves it to a free one.
    if (entry.IpAddr.left(n + 1) != pc.left(n + 1))
        entry.IpAddr = pc;

    for (MACHINEMACIP& m : _MachineList) {
        if (m.bSecondIp != entry.bSecondIp || !sameMac(m, entry.MacAddr))
            continue;
        if (m.IpAddr != entry.IpAddr) {
            m.IpAddr = entry.IpAddr;
        } else if (!entry.bSecondIp && entry.bAnnounce) {
            m.bAnnounce = true;
            m.bListed = false; // announce it once more
        }
        return true;
    }
    if (_MachineList.size() >= kMaxListedDevices) {
        _ListFullLog.warn(lcLink(), [&] {
            return QStringLiteral("Device list full (%1 entries): reply of %2 at %3 ignored")
                .arg(QString::number(kMaxListedDevices), macText(entry.MacAddr), entry.IpAddr);
        });
        return false;
    }
    _MachineList.append(entry);
    return true;
}

void MiddleHandler::HandlerMachineMacIp()
{
    std::stable_sort(_MachineList.begin(), _MachineList.end(), comp);
    const QString pc = GetBroadcastLocalIp();
    const QString prefix = pc.left(pc.lastIndexOf(QLatin1Char('.')) + 1);

    // Every listed address lies in the PC's subnet (AddMachineMacIp sees to
    // it), so an address is its last octet: count who holds each one. One
    // walk over the list, and a search among 256 octets per moved device,
    // however many devices answered.
    auto octetOf = [&prefix](const QString& ip) {
        return ip.startsWith(prefix) ? lastOctet(ip) : -1;
    };
    const int pcOctet = lastOctet(pc);
    int holders[256] = {};
    for (MACHINEMACIP& m : _MachineList) {
        m.bNoFreeIp = false;
        const int o = octetOf(m.IpAddr);
        if (o >= 0 && o < 256)
            ++holders[o];
    }
    auto moveEntry = [&](MACHINEMACIP& e, int start) {
        int x = start;
        int tries = 0;
        for (; tries < 256 && (x == pcOctet || holders[x] > 0); ++tries)
            x = nextOctet(x);
        if (tries == 256) {
            // Neither moved nor shown: never left on the PC's address or on
            // another device's.
            e.bNoFreeIp = true;
            qCDebug(lcLink, "No free address for device %s at %s", qPrintable(macText(e.MacAddr)),
                    qPrintable(e.IpAddr));
            _NoFreeIpLog.warn(lcLink(), [&] {
                return QStringLiteral("No free address left in %1x for device %2").arg(prefix, macText(e.MacAddr));
            });
            return;
        }
        const int old = octetOf(e.IpAddr);
        if (old >= 0 && old < 256)
            --holders[old];
        ++holders[x];
        const QString moved = withLastOctet(e.IpAddr, x);
        qCDebug(lcLink, "Device %s: address %s is taken, it is given %s", qPrintable(macText(e.MacAddr)),
                qPrintable(e.IpAddr), qPrintable(moved));
        e.IpAddr = moved;
        e.bNewIp = true;
    };

    // A device on the PC's own address moves after the last listed one.
    for (MACHINEMACIP& e : _MachineList) {
        if (e.IpAddr == pc)
            moveEntry(e, nextOctet(lastOctet(_MachineList.last().IpAddr)));
    }
    // Of two devices on one address, the earlier one in the list moves.
    for (MACHINEMACIP& e : _MachineList) {
        const int o = octetOf(e.IpAddr);
        if (!e.bNoFreeIp && o >= 0 && o < 256 && o != pcOctet && holders[o] > 1)
            moveEntry(e, nextOctet(o));
    }
    std::stable_sort(_MachineList.begin(), _MachineList.end(), comp);
    BCTMachineIp();
}

void MiddleHandler::BCTMachineIp()
{
    if (_MachineList.isEmpty()) {
        emit SigMachineIPEvent(QString(), nullptr); // the search found nothing
        return;
    }
    // Per MAC: the second unit that needs a new address, and the main unit
    // that needs none (first in list order), found once for the whole pass.
    QHash<QByteArray, int> secondNeedingIp;
    QHash<QByteArray, int> mainSettled;
    for (int i = 0; i < _MachineList.size(); ++i) {
        const MACHINEMACIP& m = _MachineList[i];
        if (m.bNoFreeIp)
            continue;
        const QByteArray mac = macKey(m.MacAddr);
        if (m.bSecondIp && m.bNewIp && !secondNeedingIp.contains(mac))
            secondNeedingIp.insert(mac, i);
        else if (!m.bSecondIp && !m.bNewIp && !mainSettled.contains(mac))
            mainSettled.insert(mac, i);
    }
    // The PC's addresses are read once for the pass, and only when a
    // set-address frame needs them.
    QList<QNetworkAddressEntry> pcAddresses;
    bool pcAddressesRead = false;
    auto setAddress = [&](const MACHINEMACIP& entry, const MACHINEMACIP* other) {
        if (!pcAddressesRead) {
            pcAddresses = LocalAddressEntries();
            pcAddressesRead = true;
        }
        SendSetMachineIp(entry, other, pcAddresses);
    };
    // By index: a slot of the announcement may change the list, which ends the pass.
    const int count = _MachineList.size();
    for (int i = 0; i < count && _MachineList.size() == count; ++i) {
        MACHINEMACIP& e = _MachineList[i];
        if (e.bNoFreeIp)
            continue;
        const QByteArray mac = macKey(e.MacAddr);
        if (!e.bSecondIp) {
            const int second = secondNeedingIp.value(mac, -1);
            if (e.bNewIp) {
                setAddress(e, second >= 0 ? &_MachineList[second] : nullptr);
            } else if (second < 0 && !e.bListed) {
                e.bListed = true;
                e.bAnnounce = false;
                emit SigMachineIPEvent(e.IpAddr, e.MacAddr);
            }
        } else if (e.bNewIp) {
            const int main = mainSettled.value(mac, -1);
            if (main >= 0)
                setAddress(e, &_MachineList[main]);
        }
    }
    // The set-address frames go again on every pass until their replies arrive.
}

void MiddleHandler::SendSetMachineIp(const MACHINEMACIP& entry, const MACHINEMACIP* other,
                                     const QList<QNetworkAddressEntry>& pcAddresses)
{
    unsigned char p[Frame::kPayloadSize];
    std::memset(p, Frame::kFill, sizeof p);
    std::memcpy(p, entry.MacAddr, 6);
    if (!ipOctets(entry.IpAddr, p + 6)) {
        qCDebug(lcLink, "No set-address frame for device %s: bad address %s", qPrintable(macText(entry.MacAddr)),
                qPrintable(entry.IpAddr));
        return;
    }
    netmaskOf(entry.IpAddr, pcAddresses, p + 10);
    gatewayOf(p + 6, p + 27);
    if (other && ipOctets(other->IpAddr, p + 15)) {
        p[14] = 0xFF;
        unsigned char mask[4];
        netmaskOf(other->IpAddr, pcAddresses, mask);
        p[21] = mask[0];
        p[22] = mask[1];
        gatewayOf(p + 15, p + 23);
    }
    SendBroadcastCmd(CMD_SET_DEVICE_IP, p, Frame::kHead2, Frame::kHead3);
}

void MiddleHandler::ReportSetMachineIp(const unsigned char* payload)
{
    // Both kinds of processor confirm here; a two-unit one reports its second
    // address in p17..p20.
    if (IsMachineModel(payload, Frame::kPayloadSize) == 0)
        return;
    const unsigned char* mac = payload + 3;
    const QString first = ipText(payload + 9);
    const QString second = ipText(payload + 17);
    bool matched = false;
    for (MACHINEMACIP& m : _MachineList) {
        if (!m.bNewIp || !sameMac(m, mac))
            continue;
        matched = true;
        if (m.IpAddr == (m.bSecondIp ? second : first))
            m.bNewIp = false;
    }
    if (!matched)
        return;
    for (int i = 0; i < _MachineList.size(); ++i) {
        MACHINEMACIP& m = _MachineList[i];
        if (m.bSecondIp || !sameMac(m, mac))
            continue;
        if (m.bNewIp || m.bListed)
            return;
        for (const MACHINEMACIP& s : _MachineList)
            if (s.bSecondIp && s.bNewIp && sameMac(s, mac))
                return; // shown once its second unit has its address too
        m.bListed = true;
        m.bAnnounce = false;
        emit SigMachineIPEvent(m.IpAddr, m.MacAddr);
        return;
    }
}
