// The DESTINATION page and its device list on the offscreen platform, each
// with a hub of its own. The device list is fed the hub's announcements,
// reports and end-of-answer signals directly and its commands are read from the
// hub's send ring with the simulated processor's own frame decoder. The search
// runs on loopback addresses of 127.0.9.x only, with the broadcast link aimed
// at a loopback peer right after every bind, so nothing is ever broadcast.

#include "DestinationDlg.h"
#include "GlobalFunc.h"
#include "KovResources.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "PageHub.h"
#include "SendMachineCmd.h"
#include "SimProcessor.h"
#include "TestSupport.h"

#include <QDialogButtonBox>
#include <QProgressDialog>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QtTest>

#include <array>
#include <cstring>
#include <memory>

namespace {

// Addresses that are bound come from a block of ten in 127.0.9.x picked by
// the process id, so that two runs of this test at once seldom meet.
int blockBase()
{
    static const int base = 10 + int(QCoreApplication::applicationPid() % 24) * 10;
    return base;
}
QString blockAddress(int k)
{
    return QStringLiteral("127.0.9.%1").arg(blockBase() + k);
}
QString pcIp() { return blockAddress(1); }
QString peerIp() { return blockAddress(2); }
QString pc2Ip() { return blockAddress(3); }
QString nobodyIp() { return blockAddress(9); } // a peer that answers nothing, or nobody

using pagehub::codes;
using pagehub::Sent;

std::array<quint8, 6> macOf(int n)
{
    return {{0x02, 0x4B, 0x4F, 0x56, 0x04, quint8(n)}};
}

QString macText(int n)
{
    return QString::asprintf("02-4B-4F-56-04-%02X", n);
}

} // namespace

class TestDestinationPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Device list.
    void firstDeviceIsSelectedAndInquired();
    void devicesListedInAnnouncementOrder();
    void knownDeviceAnnouncedAgain_data();
    void knownDeviceAnnouncedAgain();
    void announcementWithoutDeviceIgnored();
    void clickAsksBeforeSelecting_data();
    void clickAsksBeforeSelecting();
    void clickRelaysSelectedDeviceState_data();
    void clickRelaysSelectedDeviceState();
    void cellClosedWhileQuestionIsOpen();
    void silentDeviceGoesOffLineAndComesBack();
    void reportsFromOtherAddressesChangeNothing();
    void inquiryProgressEndsOnEndReport();
    void inquiryProgressTimesOut();
    void cancelOnlyHidesInquiryProgress();
    void inquiryBehindAnotherFrameDoesNotTimeOut();
    void searchEmptiesListAndReportsOffLine();

    // Page and search.
    void pageLayout();
    void searchWithoutAddressDoesNothing();
    void deviceOnSecondAddressIsFoundAndRead();
    void deviceOnFirstAddressEndsSearch();
    void noDeviceOnAnyAddress();
    void searchButtonStartsOver();
    void searchProgressRunsOut();

private:
    // Lists (or moves) device n at ip in the hub and announces it.
    void announce(const QString& ip, int n);
    MachineCell* cell(int i) const { return _list->Cells().value(i); }
    // Expiries of a cell's heartbeat timer, without waiting for them.
    static void expire(MachineCell* c, int times)
    {
        for (int i = 0; i < times; ++i)
            c->On_HeartBeatOnLine();
    }
    // Search set-up: which loopback address each local address reaches.
    void makePage(const QVector<QString>& localAddresses, const QMap<QString, QString>& reach);
    static std::unique_ptr<sim::SimProcessor> startPeer(const QString& ip = peerIp(), bool answers = true);
    // Runs the send ring until the peer has seen `count` frames `cmd`.
    bool pumpUntilPeerSees(sim::SimProcessor& peer, uint16_t cmd, std::size_t count);

    std::unique_ptr<MiddleHandler> _hub;
    std::unique_ptr<MachinePageDlg> _listOwned;
    std::unique_ptr<DestinationDlg> _page;
    MachinePageDlg* _list = nullptr;
    QList<bool> _relayed;          // what reached the "main window"
    QStringList _searchBinds;      // local address of each search step
};

void TestDestinationPage::initTestCase()
{
    KovInitResources();
    // No search of this program may ever use the PC's real addresses.
    DestinationDlg::SetLocalAddressSource([](QVector<QString>&) {});
}

void TestDestinationPage::init()
{
    bMOnLine = false;
    ExLocalIPStr = pcIp();
    _relayed.clear();
    _searchBinds.clear();
    _hub = std::make_unique<MiddleHandler>(nullptr, nullptr, false);
    _listOwned = std::make_unique<MachinePageDlg>(nullptr, _hub.get());
    _list = _listOwned.get();
    _list->resize(800, 400);
    // The main window's part: the relayed state sets the on-line gate.
    connect(_list, &MachinePageDlg::sigMachineOnOffLine, this, [this](bool b) {
        _relayed << b;
        bMOnLine = b;
    });
}

void TestDestinationPage::cleanup()
{
    boxes::closeAll();
    _page.reset();
    _listOwned.reset();
    _list = nullptr;
    _hub.reset();
    DestinationDlg::SetLocalAddressSource([](QVector<QString>&) {});
    bMOnLine = false;
}

void TestDestinationPage::announce(const QString& ip, int n)
{
    const auto mac = macOf(n);
    QVector<MACHINEMACIP>& list = _hub->MachineList();
    MACHINEMACIP* entry = nullptr;
    for (MACHINEMACIP& m : list)
        if (std::memcmp(m.MacAddr, mac.data(), 6) == 0)
            entry = &m;
    if (!entry) {
        MACHINEMACIP m;
        std::memcpy(m.MacAddr, mac.data(), 6);
        list.append(m);
        entry = &list.last();
    }
    entry->IpAddr = ip;
    entry->bListed = true;
    emit _hub->SigMachineIPEvent(ip, entry->MacAddr);
}

// ---------------------------------------------------------------------------
// Device list

void TestDestinationPage::firstDeviceIsSelectedAndInquired()
{
    LogCapture log;
    // The on-line report must come before the inquiry is queued.
    int queuedAtReport = -1;
    connect(_list, &MachinePageDlg::sigMachineOnOffLine, this,
            [&](bool) { queuedAtReport = _hub->queuedFrames().size(); });

    announce("127.0.9.100", 0x64);

    QCOMPARE(_list->Cells().size(), 1);
    MachineCell* c = cell(0);
    QCOMPARE(c->GetCellName(), QStringLiteral("KOV-417-1"));
    QCOMPARE(c->GetCellIpAddr(), QStringLiteral("127.0.9.100"));
    QCOMPARE(c->GetCellMacAddr(), macText(0x64));
    QVERIFY(c->IsFocus());
    QVERIFY(c->IsOnline());
    QCOMPARE(c->parentWidget(), _list->findChild<QScrollArea*>()->widget());
    QVERIFY(c->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(c->minimumWidth(), 220);
    QCOMPARE(c->maximumSize(), QSize(240, 120));
    QCOMPARE(log.count("IPAddr:127.0.9.100,MACAddr: 2-4B-4F-56- 4-64"), 1);

    QCOMPARE(_relayed, QList<bool>{true});
    QCOMPARE(queuedAtReport, 0);
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("127.0.9.100"));
    QCOMPARE(_hub->UnicastLink().getIP(), QStringLiteral("127.0.9.100"));
    QCOMPARE(_hub->UnicastLink().getPort(), quint16(61215));
    // The whole-state inquiry only: the automatic connect builds no frame.
    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(codes(sent), QVector<uint16_t>{0x0800});
    QCOMPARE(sent[0].ip, QStringLiteral("127.0.9.100"));
    QCOMPARE(log.count("Send CommandType:10 IPAddr:127.0.9.100"), 1);

    QVERIFY(_list->progressTimer()->isActive());
    QCOMPARE(_list->progressTimer()->interval(), MachinePageDlg::kProgressTickMs);
    QCOMPARE(_list->progressCount(), 0);
    QCOMPARE(_list->progressDialog()->labelText(), QStringLiteral("Inquire Machine Data."));
}

void TestDestinationPage::devicesListedInAnnouncementOrder()
{
    // The hub announces in address-text order: ".100" before ".20".
    announce("127.0.9.100", 1);
    announce("127.0.9.20", 2);

    QCOMPARE(_list->Cells().size(), 2);
    QCOMPARE(cell(0)->GetCellName(), QStringLiteral("KOV-417-1"));
    QCOMPARE(cell(1)->GetCellName(), QStringLiteral("KOV-417-2"));
    QCOMPARE(cell(1)->GetCellIpAddr(), QStringLiteral("127.0.9.20"));
    QVERIFY(cell(0)->IsFocus());
    QVERIFY(!cell(1)->IsFocus());
    QVERIFY(cell(1)->IsOnline());
    QCOMPARE(_relayed, QList<bool>{true});
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("127.0.9.100"));
    QCOMPARE(codes(pagehub::sent(*_hub)), QVector<uint16_t>{0x0800});
}

void TestDestinationPage::knownDeviceAnnouncedAgain_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("moved");          // device number announced with a new address
    QTest::addColumn<int>("inquiries");      // whole-state inquiries queued in all
    QTest::newRow("the only device: selected and read again") << 1 << 1 << 2;
    QTest::newRow("one of two: only its address changes") << 2 << 2 << 1;
}

void TestDestinationPage::knownDeviceAnnouncedAgain()
{
    QFETCH(int, devices);
    QFETCH(int, moved);
    QFETCH(int, inquiries);

    for (int n = 1; n <= devices; ++n)
        announce(QStringLiteral("127.0.9.%1").arg(10 + n), n);
    _relayed.clear();
    announce("127.0.9.77", moved);

    QCOMPARE(_list->Cells().size(), devices);
    QCOMPARE(cell(moved - 1)->GetCellIpAddr(), QStringLiteral("127.0.9.77"));
    QCOMPARE(cell(moved - 1)->GetCellName(), QStringLiteral("KOV-417-%1").arg(moved));
    QVERIFY(cell(0)->IsFocus());
    QVERIFY(_relayed.isEmpty());
    QCOMPARE(codes(pagehub::sent(*_hub)).count(0x0800), inquiries);
    QCOMPARE(_hub->GetCurrentMachineIp(), devices == 1 ? QStringLiteral("127.0.9.77") : QStringLiteral("127.0.9.11"));
}

void TestDestinationPage::announcementWithoutDeviceIgnored()
{
    LogCapture log;
    emit _hub->SigMachineIPEvent(QString(), nullptr); // the search found nothing
    emit _hub->SigMachineIPEvent(QStringLiteral("127.0.9.5"), nullptr);
    QVERIFY(_list->Cells().isEmpty());
    QVERIFY(_hub->queuedFrames().isEmpty());
    QCOMPARE(log.countContaining("announced without a MAC address"), 1);
}

void TestDestinationPage::clickAsksBeforeSelecting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("selects");
    QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << true;
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << false;
    QTest::newRow("closed without a button") << 0 << false;
}

void TestDestinationPage::clickAsksBeforeSelecting()
{
    QFETCH(int, answer);
    QFETCH(bool, selects);

    announce("127.0.9.100", 1);
    announce("127.0.9.20", 2);
    _list->On_SigUIRefreshRequstCmdEnd();
    const int before = _hub->queuedFrames().size();
    ExLocalIPStr = QStringLiteral("127.0.9.1");

    QString asked;
    boxes::answerNext(this, answer, &asked);
    QTest::mouseClick(cell(1), Qt::LeftButton);

    QCOMPARE(asked, QStringLiteral("Tips|Inquire The Machine Data?"));
    const QVector<Sent> sent = pagehub::sent(*_hub).mid(before);
    if (!selects) {
        QVERIFY(sent.isEmpty());
        QVERIFY(cell(0)->IsFocus());
        QVERIFY(!cell(1)->IsFocus());
        QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("127.0.9.100"));
        QVERIFY(!_list->progressTimer()->isActive());
        return;
    }
    // The host address, then the inquiry, both to the clicked device.
    QCOMPARE(codes(sent), (QVector<uint16_t>{0x0401, 0x0800}));
    QCOMPARE(sent[0].ip, QStringLiteral("127.0.9.20"));
    QCOMPARE(sent[1].ip, QStringLiteral("127.0.9.20"));
    QCOMPARE((std::array<uint8_t, 4>{{sent[0].p[0], sent[0].p[1], sent[0].p[2], sent[0].p[3]}}),
             (std::array<uint8_t, 4>{{127, 0, 9, 1}}));
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("127.0.9.20"));
    QCOMPARE(_hub->UnicastLink().getIP(), QStringLiteral("127.0.9.20"));
    QVERIFY(!cell(0)->IsFocus());
    QVERIFY(cell(1)->IsFocus());
    QVERIFY(_list->progressTimer()->isActive());
    QCOMPARE(_list->progressCount(), 0);

    // A right-button press asks nothing.
    QTest::mouseClick(cell(0), Qt::RightButton);
    QVERIFY(boxes::visible().isEmpty());
    QVERIFY(cell(1)->IsFocus());
}

void TestDestinationPage::clickRelaysSelectedDeviceState_data()
{
    QTest::addColumn<bool>("focusedOnline");
    QTest::addColumn<bool>("clickedOnline");
    QTest::newRow("from an off-line device to an on-line one") << false << true;
    QTest::newRow("from an on-line device to an off-line one") << true << false;
}

void TestDestinationPage::clickRelaysSelectedDeviceState()
{
    QFETCH(bool, focusedOnline);
    QFETCH(bool, clickedOnline);

    announce("127.0.9.100", 1);
    announce("127.0.9.20", 2);
    if (!focusedOnline)
        expire(cell(0), 2);
    if (!clickedOnline)
        expire(cell(1), 2);
    QCOMPARE(bMOnLine, focusedOnline);

    boxes::answerNext(this, int(QDialogButtonBox::Ok), nullptr);
    QTest::mouseClick(cell(1), Qt::LeftButton);

    // The newly selected device's state reaches the main window at once, so
    // the on-line gate follows the device commands now go to.
    QVERIFY(cell(1)->IsFocus());
    QCOMPARE(_relayed.last(), clickedOnline);
    QCOMPARE(bMOnLine, clickedOnline);

    const int before = _hub->queuedFrames().size();
    int take = 1;
    SendMachineCmd(&take, SCM_TAKE, nullptr, QString(), _hub.get());
    const QVector<Sent> sent = pagehub::sent(*_hub).mid(before);
    QCOMPARE(sent.size(), clickedOnline ? 1 : 0);
    if (clickedOnline)
        QCOMPARE(sent[0].ip, QStringLiteral("127.0.9.20"));
}

void TestDestinationPage::cellClosedWhileQuestionIsOpen()
{
    LogCapture log;
    announce("127.0.9.100", 1);
    announce("127.0.9.20", 2);
    const int before = _hub->queuedFrames().size();
    QPointer<MachineCell> clicked = cell(1);

    // A new search empties the list while the question is open; the cells are
    // deleted before the operator answers.
    boxes::answerNext(this, int(QDialogButtonBox::Ok), nullptr, [this] {
        _list->On_SigSearchMachine();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    QTest::mousePress(clicked, Qt::LeftButton); // the press asks; the cell is gone before a release

    QVERIFY(clicked.isNull());
    QVERIFY(_list->Cells().isEmpty());
    QCOMPARE(_hub->queuedFrames().size(), before);
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("127.0.9.100"));
    QCOMPARE(log.countContaining("left the list while the question was open"), 1);
    QCOMPARE(_relayed.last(), false);
}

void TestDestinationPage::silentDeviceGoesOffLineAndComesBack()
{
    announce("127.0.9.100", 1);
    announce("127.0.9.20", 2);
    _list->On_SigUIRefreshRequstCmdEnd();
    MachineCell* focused = cell(0);
    const int before = _hub->queuedFrames().size();

    // Reports while on line only restart the cell's timer.
    emit _hub->SigHpsEvent(QStringLiteral("127.0.9.100"));
    QCOMPARE(_hub->queuedFrames().size(), before);
    QCOMPARE(focused->heartbeatTimer()->interval(), MachineCell::kHeartbeatMs);

    // Silent: off line at the second expiry (12 s), reported once.
    expire(focused, 1);
    QVERIFY(focused->IsOnline());
    expire(focused, 1);
    QVERIFY(!focused->IsOnline());
    expire(focused, 4);
    QCOMPARE(_relayed, (QList<bool>{true, false}));
    QVERIFY(!bMOnLine);
    // The other device going silent is not reported.
    expire(cell(1), 2);
    QCOMPARE(_relayed, (QList<bool>{true, false}));

    // Back: one inquiry with its progress, and on line again.
    emit _hub->SigHpsEvent(QStringLiteral("127.0.9.100"));
    const QVector<Sent> sent = pagehub::sent(*_hub).mid(before);
    QCOMPARE(codes(sent), QVector<uint16_t>{0x0800});
    QCOMPARE(sent[0].ip, QStringLiteral("127.0.9.100"));
    QVERIFY(focused->IsOnline());
    QCOMPARE(_relayed, (QList<bool>{true, false, true}));
    QVERIFY(bMOnLine);
    QVERIFY(_list->progressTimer()->isActive());
    QCOMPARE(_list->progressCount(), 0);

    // The unfocused device coming back is not inquired.
    emit _hub->SigHpsEvent(QStringLiteral("127.0.9.20"));
    QVERIFY(cell(1)->IsOnline());
    QCOMPARE(codes(pagehub::sent(*_hub).mid(before)), QVector<uint16_t>{0x0800});
    QCOMPARE(_relayed, (QList<bool>{true, false, true}));
}

void TestDestinationPage::reportsFromOtherAddressesChangeNothing()
{
    announce("127.0.9.100", 1);
    expire(cell(0), 2);
    const int before = _hub->queuedFrames().size();
    emit _hub->SigHpsEvent(QStringLiteral("127.0.9.10")); // a prefix of the address is not the address
    emit _hub->SigHpsEvent(QString());
    QVERIFY(!cell(0)->IsOnline());
    QCOMPARE(_hub->queuedFrames().size(), before);
}

void TestDestinationPage::inquiryProgressEndsOnEndReport()
{
    announce("127.0.9.100", 1);
    holdTicks(_list->progressTimer());
    for (int i = 0; i < 30; ++i)
        _list->progress()->tick();
    QCOMPARE(_list->progressCount(), 30);
    QCOMPARE(_list->progressDialog()->value(), 30);

    emit _hub->SigUIRefreshRequstCmdEnd();
    QVERIFY(!_list->progressTimer()->isActive());
    QCOMPARE(_list->progressCount(), 100);
    QVERIFY(_list->progressDialog()->isHidden());
    QVERIFY(boxes::visible().isEmpty());
}

void TestDestinationPage::inquiryProgressTimesOut()
{
    _list->show();
    announce("127.0.9.100", 1);
    holdTicks(_list->progressTimer());
    for (int i = 0; i < 99; ++i)
        _list->progress()->tick();
    QVERIFY(_list->progressTimer()->isActive());
    QVERIFY(boxes::visible().isEmpty());

    _list->progress()->tick(); // the 100th tick, 6 s after the start
    QVERIFY(!_list->progressTimer()->isActive());
    QCOMPARE(_list->progressCount(), 100);
    QVERIFY(_list->progressDialog()->isHidden());
    const QList<CustomMsgBox*> boxes = boxes::visible();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes::text(boxes[0]), QStringLiteral("Tips|Inquire Machine Data Timeout."));
    // A notice: it does not block, and the selection stays.
    QVERIFY(!boxes[0]->isModal());
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("127.0.9.100"));
    QCOMPARE(codes(pagehub::sent(*_hub)), QVector<uint16_t>{0x0800});
}

void TestDestinationPage::cancelOnlyHidesInquiryProgress()
{
    _list->show();
    announce("127.0.9.100", 1);
    holdTicks(_list->progressTimer());
    _list->progressDialog()->cancel();
    _list->progress()->tick();
    QVERIFY(_list->progressDialog()->isHidden());
    QVERIFY(_list->progressTimer()->isActive());
    // A cancelled run still times out with its notice.
    for (int i = 1; i < 100; ++i)
        _list->progress()->tick();
    QVERIFY(!_list->progressTimer()->isActive());
    QCOMPARE(boxes::visible().size(), 1);
}

void TestDestinationPage::inquiryBehindAnotherFrameDoesNotTimeOut()
{
    // A frame to another processor is on the wire, unanswered (an upload
    // being resent): the selected processor's inquiry waits behind it, and
    // its bar starts over instead of telling a time-out.
    _list->show();
    unsigned char payload[32];
    std::memset(payload, 0x55, sizeof payload);
    QVERIFY(_hub->SendUdpCmd(0x0810, payload, QStringLiteral("127.0.9.7"), 0x28, 0x38) != 0);
    _hub->HandlerSendCmdBuff();
    announce("127.0.9.100", 1);
    QCOMPARE(codes(pagehub::sent(*_hub)), (QVector<uint16_t>{0x0810, 0x0800}));
    const auto runOut = [&] {
        for (int i = 0; i < 100; ++i) {
            holdTicks(_list->progressTimer());
            _list->progress()->tick();
        }
    };
    runOut();
    QVERIFY(boxes::visible().isEmpty());
    QVERIFY(_list->progressTimer()->isActive());
    QCOMPARE(_list->progressCount(), 0);

    // Sent at last, and unanswered: now it runs out.
    QVERIFY(pagehub::acknowledgeNext(*_hub));
    _hub->HandlerSendCmdBuff();
    runOut();
    QVERIFY(!_list->progressTimer()->isActive());
    QCOMPARE(boxes::visibleTexts(), QStringList{QStringLiteral("Tips|Inquire Machine Data Timeout.")});
}

void TestDestinationPage::searchEmptiesListAndReportsOffLine()
{
    // An empty list has nothing to report.
    _list->On_SigSearchMachine();
    QVERIFY(_relayed.isEmpty());

    announce("127.0.9.100", 1);
    announce("127.0.9.20", 2);
    QPointer<MachineCell> first = cell(0);
    _list->On_SigSearchMachine();
    QVERIFY(_list->Cells().isEmpty());
    QCOMPARE(_relayed, (QList<bool>{true, false}));
    QVERIFY(!bMOnLine);
    // A closed cell reports nothing before it is deleted.
    expire(first, 2);
    QCOMPARE(_relayed, (QList<bool>{true, false}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    // The first device announced afterwards is selected and read again.
    announce("127.0.9.100", 1);
    QCOMPARE(cell(0)->GetCellName(), QStringLiteral("KOV-417-1"));
    QVERIFY(cell(0)->IsFocus());
    QCOMPARE(_relayed.last(), true);
    QCOMPARE(codes(pagehub::sent(*_hub)).count(0x0800), 2);
}

// ---------------------------------------------------------------------------
// Page and search

void TestDestinationPage::makePage(const QVector<QString>& localAddresses, const QMap<QString, QString>& reach)
{
    DestinationDlg::SetLocalAddressSource([localAddresses](QVector<QString>& list) { list += localAddresses; });
    _listOwned.reset(); // the page brings its own list
    _page = std::make_unique<DestinationDlg>(nullptr, _hub.get());
    _list = _page->machinePage();
    connect(_list, &MachinePageDlg::sigMachineOnOffLine, this, [this](bool b) { bMOnLine = b; });
    connect(_page.get(), &DestinationDlg::sigMachineOnOffLine, this, [this](bool b) { _relayed << b; });
    // Right after every bind, before anything is sent: the broadcast link
    // goes to a loopback address, never to 255.255.255.255.
    connect(_page.get(), &DestinationDlg::SigSearchMachine, this, [this, reach] {
        const QString local = _page->currentAddress();
        _searchBinds << local;
        _hub->SetBroadcastServerIpPort(reach.value(local, nobodyIp()), 61215);
        QVERIFY(!_hub->BroadcastLink().destinationText().startsWith("255."));
    });
}

std::unique_ptr<sim::SimProcessor> TestDestinationPage::startPeer(const QString& ip, bool answers)
{
    sim::PeerOptions o;
    o.bindIp = ip.toStdString();
    o.answerDiscovery = answers;
    // Several reports per datagram: a burst of one-frame datagrams would
    // overrun the link's 8 KiB socket buffer.
    o.reportsPerDatagram = 16;
    o.port = 61215;
    auto peer = std::make_unique<sim::SimProcessor>(o);
    if (!peer->start())
        qWarning("peer: %s", peer->lastError().c_str());
    return peer;
}

bool TestDestinationPage::pumpUntilPeerSees(sim::SimProcessor& peer, uint16_t cmd, std::size_t count)
{
    return waitUntil(
        [&] {
            _hub->HandlerSendCmdBuff();
            return peer.framesWithCmd(cmd).size() >= count;
        },
        3000);
}

void TestDestinationPage::pageLayout()
{
    makePage({}, {});
    auto* tabs = _page->findChild<QTabWidget*>("tabWidget");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("All Destinations"));
    QCOMPARE(tabs->widget(0), static_cast<QWidget*>(_list));
    QCOMPARE(tabs->tabPosition(), QTabWidget::South);
    auto* button = _page->findChild<QPushButton*>("pushButton");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Search Destinations"));
    QCOMPARE(button->maximumSize(), QSize(180, 32));
    QProgressDialog* progress = _page->progressDialog();
    QCOMPARE(progress->labelText(), QStringLiteral("Search Machine..."));
    QCOMPARE(progress->size(), QSize(320, 140));
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    QVERIFY(progress->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(progress->isHidden());
    QCOMPARE(progress->minimum(), 0);
    QCOMPARE(progress->maximum(), 100);
}

void TestDestinationPage::searchWithoutAddressDoesNothing()
{
    makePage({}, {});
    announce("127.0.9.100", 1);
    _page->SearchMachine();
    QVERIFY(_searchBinds.isEmpty());
    QVERIFY(!_hub->BroadcastLink().isBound());
    QVERIFY(!_page->searchTimer()->isActive());
    QVERIFY(!_page->progressTimer()->isActive());
    QCOMPARE(_list->Cells().size(), 1); // the list is left as it was
}

void TestDestinationPage::deviceOnSecondAddressIsFoundAndRead()
{
    auto peer = startPeer();
    QVERIFY(peer->isRunning());
    auto deaf = startPeer(nobodyIp(), false); // hears the first inquiry, answers nothing
    QVERIFY(deaf->isRunning());
    makePage({pcIp(), pc2Ip()}, {{pcIp(), nobodyIp()}, {pc2Ip(), peerIp()}});
    ExLocalIPStr.clear();

    _page->SearchMachine();
    QCOMPARE(_searchBinds, QStringList{pcIp()});
    QCOMPARE(_hub->GetBroadcastLocalIp(), pcIp());
    QVERIFY(_page->searchTimer()->isActive());
    QCOMPARE(_page->searchTimer()->interval(), DestinationDlg::kSearchStepMs);
    QVERIFY(_page->progressTimer()->isActive());
    QCOMPARE(_page->progressTimer()->interval(), DestinationDlg::kProgressTickMs);
    QCOMPARE(_page->progressCount(), 0);
    // The inquiry goes out 500 ms later, from the first address, and gets no answer.
    QTRY_COMPARE_WITH_TIMEOUT(ExLocalIPStr, pcIp(), kDeadlineMs);
    QVERIFY(waitUntil([&] { return !deaf->framesWithCmd(0x8080).empty(); }, kDeadlineMs));
    const sim::ReceivedFrame first = deaf->framesWithCmd(0x8080).front();
    QCOMPARE(QString::fromStdString(first.fromIp), pcIp());
    QCOMPARE((std::array<uint8_t, 5>{{first.p(0), first.p(1), first.p(2), first.p(3), first.p(4)}}),
             (std::array<uint8_t, 5>{{0xFF, 127, 0, 9, uint8_t(blockBase() + 1)}}));
    QVERIFY(peer->frames().empty());

    _page->On_SearchTimeOut(); // 4000 ms without an answer
    QCOMPARE(_searchBinds, (QStringList{pcIp(), pc2Ip()}));
    QCOMPARE(_hub->GetBroadcastLocalIp(), pc2Ip());
    QVERIFY(waitUntil([&] { return !peer->framesWithCmd(0x8080).empty(); }, kDeadlineMs));
    const sim::ReceivedFrame inquiry = peer->framesWithCmd(0x8080).front();
    QCOMPARE(QString::fromStdString(inquiry.fromIp), pc2Ip());
    QCOMPARE(inquiry.fromPort, quint16(61215));
    QCOMPARE((std::array<uint8_t, 5>{{inquiry.p(0), inquiry.p(1), inquiry.p(2), inquiry.p(3), inquiry.p(4)}}),
             (std::array<uint8_t, 5>{{0xFF, 127, 0, 9, uint8_t(blockBase() + 3)}}));
    QCOMPARE(ExLocalIPStr, pc2Ip());

    // The reply is in: end the hub's 3-second collection window now.
    QTRY_VERIFY_WITH_TIMEOUT(!_hub->MachineList().isEmpty(), kDeadlineMs);
    QVERIFY(_hub->FinishInquiryWindow());
    QCOMPARE(_list->Cells().size(), 1);
    QCOMPARE(cell(0)->GetCellIpAddr(), peerIp());
    QVERIFY(cell(0)->IsFocus());
    QVERIFY(bMOnLine);
    QVERIFY(!_page->searchTimer()->isActive());
    QVERIFY(!_page->progressTimer()->isActive());
    QCOMPARE(_page->progressCount(), 100);

    // Selected, and read over the unicast link bound where the device was found.
    QCOMPARE(_hub->GetCurrentMachineIp(), peerIp());
    QCOMPARE(_hub->UnicastLink().isBound(), true);
    QVERIFY(_list->progressTimer()->isActive());
    QVERIFY(pumpUntilPeerSees(*peer, 0x0800, 1));
    QCOMPARE(QString::fromStdString(peer->framesWithCmd(0x0800).front().fromIp), pc2Ip());
    QCOMPARE(peer->framesWithCmd(0x0800).front().fromPort, quint16(61214));
    // The answer ends with its end report: the progress closes without a notice.
    QTRY_VERIFY_WITH_TIMEOUT(!_list->progressTimer()->isActive(), kDeadlineMs);
    QCOMPARE(_list->progressCount(), 100);
    QVERIFY(boxes::visible().isEmpty());
}

void TestDestinationPage::deviceOnFirstAddressEndsSearch()
{
    auto peer = startPeer();
    QVERIFY(peer->isRunning());
    makePage({pcIp(), pc2Ip()}, {{pcIp(), peerIp()}, {pc2Ip(), peerIp()}});

    _page->SearchMachine();
    QVERIFY(waitUntil([&] { return !peer->framesWithCmd(0x8080).empty(); }, kDeadlineMs));
    QTRY_VERIFY_WITH_TIMEOUT(!_hub->MachineList().isEmpty(), kDeadlineMs);
    QVERIFY(_hub->FinishInquiryWindow());
    QCOMPARE(_list->Cells().size(), 1);
    QVERIFY(!_page->searchTimer()->isActive());
    QVERIFY(!_page->progressTimer()->isActive());
    // The second address is never searched.
    QCOMPARE(_searchBinds, QStringList{pcIp()});
    QCOMPARE(_hub->GetBroadcastLocalIp(), pcIp());
}

void TestDestinationPage::noDeviceOnAnyAddress()
{
    makePage({pcIp(), pc2Ip()}, {});
    _page->show();
    _page->SearchMachine();
    _page->On_SearchTimeOut();
    QCOMPARE(_searchBinds, (QStringList{pcIp(), pc2Ip()}));
    _page->progressDialog()->show(); // as the toolkit shows it while a step runs
    _page->On_SearchTimeOut();
    // Past the last address: over, with the list empty and no message.
    QCOMPARE(_searchBinds, (QStringList{pcIp(), pc2Ip()}));
    QVERIFY(!_page->searchTimer()->isActive());
    QVERIFY(!_page->progressTimer()->isActive());
    QCOMPARE(_page->progressCount(), 100);
    QVERIFY(_page->progressDialog()->isHidden());
    QVERIFY(_page->currentAddress().isEmpty());
    QVERIFY(_list->Cells().isEmpty());
    QVERIFY(boxes::visible().isEmpty());
    // An inquiry still scheduled for a step that is over sends nothing.
    _page->On_InquireTimer();
    QCOMPARE(ExLocalIPStr, pcIp());
    // The hub's "found nothing" changes nothing either.
    emit _hub->SigMachineIPEvent(QString(), nullptr);
    QVERIFY(_list->Cells().isEmpty());
}

void TestDestinationPage::searchButtonStartsOver()
{
    makePage({pcIp(), pc2Ip()}, {});
    _page->show();
    announce("127.0.9.100", 1);
    QCOMPARE(_relayed, QList<bool>{true});
    _page->SearchMachine();
    _page->On_SearchTimeOut();
    QCOMPARE(_page->currentAddress(), pc2Ip());

    // A new search during a search starts again from the first address, and
    // the emptied list reports the link off line to the main window.
    QSignalSpy searches(_page.get(), &DestinationDlg::SigSearchMachine);
    QTest::mouseClick(_page->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QCOMPARE(searches.count(), 1);
    QCOMPARE(_page->currentAddress(), pcIp());
    QCOMPARE(_searchBinds.last(), pcIp());
    QCOMPARE(_relayed, (QList<bool>{true, false}));
    QVERIFY(!bMOnLine);
    QVERIFY(_list->Cells().isEmpty());
    QVERIFY(_hub->MachineList().isEmpty());
}

void TestDestinationPage::searchProgressRunsOut()
{
    makePage({pcIp()}, {});
    _page->show();
    _page->SearchMachine();
    holdTicks(_page->progressTimer());
    _page->progressDialog()->cancel();
    _page->progress()->tick();
    // Cancel only hides the dialog: the search goes on.
    QVERIFY(_page->progressDialog()->isHidden());
    QVERIFY(_page->searchTimer()->isActive());
    QVERIFY(_page->progressTimer()->isActive());
    for (int i = 1; i < 99; ++i)
        _page->progress()->tick();
    QVERIFY(_page->progressTimer()->isActive());
    _page->progress()->tick(); // the 100th tick stops the bar, not the search
    QVERIFY(!_page->progressTimer()->isActive());
    QVERIFY(_page->searchTimer()->isActive());
    QVERIFY(boxes::visible().isEmpty());
}

QTEST_MAIN(TestDestinationPage)
#include "tst_destination_page.moc"
