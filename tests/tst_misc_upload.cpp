// The MISC page's " Send Data To Destination" and "Get Destination Data"
// against the simulated processor over loopback, on links that lose frames
// or acknowledgements. The page sends through a hub of its own without its
// send thread: the test runs the send steps and moves the hub's clock by the
// resend wait whenever a frame got no acknowledgement, so four sends and a
// time-out take no time.

#include "FakeClock.h"
#include "GlobalFunc.h"
#include "KovResources.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "MsgBoxDriver.h"
#include "PageHub.h"
#include "SentFrames.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "UploadNotice.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kPc = QStringLiteral("127.0.42.1");
const QString kDevice = QStringLiteral("127.0.42.2");

// Layer l of bank b as the operator set it up: shown, its own input and window.
void setUpLayer(MosaicLayerData& m, int b, int l)
{
    m.B_LayerOnOff = 1;
    m.B_LayerLogoOnOff = 0;
    m.DW_LayerInputEnum = quint32(8 + l);
    m.W_LayerHs = quint16(100 * l + 10 * b);
    m.W_LayerVs = quint16(50 * l);
    m.W_LayerHact = quint16(640 + l);
    m.W_LayerVact = quint16(360 + b);
}

} // namespace

class TestMiscUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void unfinishedUploadNamesItsParts_data();
    void unfinishedUploadNamesItsParts();
    void readDuringUploadOnALossyLink();
    void readByAnotherPageDuringUpload();

private:
    // A processor with these options, a hub bound beside it with the
    // processor listed, selected and on line, and the page.
    void start(sim::PeerOptions options);
    // A processor whose link loses every frame's first send and that shows
    // no layer; the record has every layer of both banks set up to upload.
    void startLossyWithLayersToUpload();
    // Runs the send path until nothing is queued or out and the page has heard
    // how every upload part ended (it may queue more then), or until `until`
    // holds; false when neither comes.
    bool runLink(const std::function<bool()>& until = {});
    std::vector<sim::ReceivedFrame> sentFrames() const { return sentframes::onWire(*_peer); }
    void upload();
    void read();

    FakeClock _clock;
    std::unique_ptr<sim::SimProcessor> _peer;
    pagehub::Hub _hub;
    std::unique_ptr<MiscDlg> _page;
};

void TestMiscUpload::initTestCase()
{
    quietOffscreenGl();
    KovInitResources();
}

void TestMiscUpload::cleanup()
{
    boxes::closeAll();
    _page.reset();
    _hub.reset();
    if (_peer)
        _peer->stop();
    _peer.reset();
}

void TestMiscUpload::start(sim::PeerOptions options)
{
    options.bindIp = kDevice.toStdString();
    _peer = std::make_unique<sim::SimProcessor>(options);
    QVERIFY2(_peer->start(), _peer->lastError().c_str());
    bMOnLine = true;
    _hub.reset(new MiddleHandler(nullptr, &_clock, false));
    pagehub::addDevice(*_hub, kDevice);
    _hub->SelectMachine(kDevice);
    QVERIFY(_hub->SetUdpLocalIpPort(kPc, MiddleHandler::kLocalUnicastPort));
    ExLocalIPStr = kPc;
    _page = std::make_unique<MiscDlg>(nullptr, _hub.get());
    _page->resize(1300, 700);
    _page->show();
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
}

void TestMiscUpload::startLossyWithLayersToUpload()
{
    sim::PeerOptions o;
    o.heartbeatMs = 20;
    o.ignoreFirstSends = 1;
    start(o);
    _peer->editState([](sim::SimState& s) {
        for (sim::SimBank& bank : s.banks)
            for (sim::SimLayer& layer : bank.layers)
                layer.layerOn = 0;
    });
    MachineData& record = *_hub->GetCurrentMachineData();
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 4; ++l)
            setUpLayer(record.LayerCfg[b].MosaicLayer[l], b, l);
}

bool TestMiscUpload::runLink(const std::function<bool()>& until)
{
    for (int step = 0; step < 200; ++step) {
        QCoreApplication::processEvents();
        if (until && until())
            return true;
        MiddleHandler::SendState s = _hub->sendState();
        if (!s.frameOut && s.shortBusy == 0 && s.longBusy == 0) {
            // The acknowledgements' news comes through the event queue.
            if (!waitUntil([&] { return _page->uploadPartsOnTheirWay() == 0; }, kDeadlineMs))
                return false;
            s = _hub->sendState();
            if (s.shortBusy == 0 && s.longBusy == 0)
                return true;
        }
        if (!s.sendEnable) {
            // Waited in vain: the resend falls due (or, at the fourth, the time-out).
            _clock.now += MiddleHandler::kResendMs;
            _hub->HandlerSendCmdBuff();
            continue;
        }
        const std::size_t seen = sentFrames().size();
        _hub->HandlerSendCmdBuff();
        if (!_peer->waitForFrames(sentframes::isOnWire, seen + 1, kDeadlineMs))
            return false;
        if (sentFrames().back().acked && !waitUntil([&] { return !_hub->sendState().frameOut; }, kDeadlineMs))
            return false;
    }
    return false;
}

void TestMiscUpload::upload()
{
    boxes::answerNext(this, QMessageBox::Ok);
    QTest::mouseClick(_page->findChild<QPushButton*>("pushButton_17"), Qt::LeftButton);
}

void TestMiscUpload::read()
{
    boxes::answerNext(this, QMessageBox::Ok);
    QTest::mouseClick(_page->findChild<QPushButton*>("pushButton_16"), Qt::LeftButton);
}

void TestMiscUpload::unfinishedUploadNamesItsParts_data()
{
    QTest::addColumn<int>("ackedParts");   // the processor stops acknowledging after these
    QTest::addColumn<int>("lostSends");    // first arrivals of each frame lost on the way
    QTest::addColumn<QStringList>("notReached");

    QTest::newRow("never acknowledged") << 0 << 0
                                        << QStringList{"Global Settings", "Input Crop", "Output Resolution", "Layers"};
    QTest::newRow("acknowledgements stop after the global settings")
        << 1 << 0 << QStringList{"Input Crop", "Output Resolution", "Layers"};
    QTest::newRow("acknowledgements stop before the layers") << 3 << 0 << QStringList{"Layers"};
    QTest::newRow("every part acknowledged: quiet") << 4 << 0 << QStringList();
    QTest::newRow("lossy link, every part after a resend: quiet") << 4 << 1 << QStringList();
    QTest::newRow("lossy link, acknowledgements stop after the crops")
        << 2 << 1 << QStringList{"Output Resolution", "Layers"};
}

void TestMiscUpload::unfinishedUploadNamesItsParts()
{
    QFETCH(int, ackedParts);
    QFETCH(int, lostSends);
    QFETCH(QStringList, notReached);

    // A processor that still beats (its link stays on line) but stops
    // acknowledging once it has acknowledged `ackedParts` long frames.
    sim::PeerOptions o;
    o.heartbeatMs = 20;
    o.ignoreFirstSends = lostSends;
    o.neverAck = ackedParts == 0;
    auto acked = std::make_shared<std::atomic<int>>(0);
    o.onFrame = [acked, ackedParts](sim::SimProcessor& peer, const sim::ReceivedFrame& f) {
        if (f.isLong && f.acked && ++*acked == ackedParts)
            peer.setNeverAck(true);
    };
    start(o);
    LogCapture log;

    upload();
    QCOMPARE(_page->uploadPartsOnTheirWay(), 4);
    QVERIFY(runLink());
    QCOMPARE(_page->uploadPartsOnTheirWay(), 0);

    // What went out: each acknowledged part once after its lost sends, then
    // the first part left unacknowledged four times, and nothing after it.
    std::vector<int> counts; // inner frames of each long frame sent
    for (const sim::ReceivedFrame& f : sentFrames()) {
        QVERIFY(f.isLong);
        counts.push_back(f.bytes[sim::kLongCountOffset]);
    }
    const int partCounts[] = {8, 0, 5, 18}; // no input has a signal
    std::vector<int> expected;
    for (int part = 0; part < ackedParts; ++part)
        expected.insert(expected.end(), std::size_t(lostSends + 1), partCounts[part]);
    if (ackedParts < 4)
        expected.insert(expected.end(), 4, partCounts[ackedParts]);
    QCOMPARE(counts, expected);

    const QString logLine = QStringLiteral("Upload to %1 did not finish: %2 given up without an acknowledgement")
                                .arg(kDevice, notReached.join(QLatin1String(", ")));
    if (notReached.isEmpty()) {
        QVERIFY2(boxes::visible().isEmpty(), qPrintable(boxes::visibleTexts().join(QLatin1String(" / "))));
        QCOMPARE(log.countContaining(QStringLiteral("did not finish")), 0);
        return;
    }
    QCOMPARE(boxes::visible().size(), 1);
    QCOMPARE(boxes::labels(boxes::visible().front()).value(0), QStringLiteral("Tips"));
    QVERIFY2(boxes::countUnfinishedUpload(notReached) == 1, qPrintable(boxes::visibleTexts().join(" / ")));
    QCOMPARE(log.count(logLine), 1);
    // A notice that does not wait: the page goes on.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMiscUpload::readDuringUploadOnALossyLink()
{
    startLossyWithLayersToUpload();
    MachineData& record = *_hub->GetCurrentMachineData();
    record.DW_TakeMode = 2;

    // The upload's first part goes out (and is lost), then the read is asked for.
    upload();
    _hub->HandlerSendCmdBuff();
    QVERIFY(_peer->waitForFrames(sentframes::isOnWire, 1, kDeadlineMs));
    read();
    QVERIFY(_page->inquiryWaitsForUpload());
    QCOMPARE(_page->progressDialog()->labelText(), QStringLiteral("Inquire Machine Data."));
    QVERIFY(!_page->progress()->timer()->isActive()); // it cannot run out while it waits
    QVERIFY(runLink());

    // The host address and the inquiry went out after the last part was
    // acknowledged.
    const std::vector<sim::ReceivedFrame> sent = sentFrames();
    std::vector<uint16_t> acked;
    for (const sim::ReceivedFrame& f : sent)
        if (f.acked)
            acked.push_back(f.cmd);
    QCOMPARE(acked, (std::vector<uint16_t>{0x0402, 0x0402, 0x0402, 0x0402, 0x0401, 0x0800}));
    QVERIFY(sentframes::longFramesFirst(sent));

    // The answer ends the bar, and the record holds the processor's final
    // state: the uploaded layers.
    QVERIFY(waitUntil([&] { return !_page->progress()->timer()->isActive(); }, kDeadlineMs));
    QVERIFY(!_page->inquiryWaitsForUpload());
    const sim::SimState device = _peer->stateCopy();
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 4; ++l) {
            const MosaicLayerData& m = record.LayerCfg[b].MosaicLayer[l];
            const sim::SimLayer& d = device.banks[std::size_t(b)].layers[std::size_t(l)];
            QCOMPARE(int(d.layerOn), 1);
            QCOMPARE(int(m.B_LayerOnOff), 1);
            QCOMPARE(int(m.DW_LayerInputEnum), 8 + l);
            QCOMPARE(int(m.W_LayerHs), 100 * l + 10 * b);
            QCOMPARE(int(m.W_LayerHact), 640 + l);
            QCOMPARE(int(m.W_LayerVact), 360 + b);
        }
    QCOMPARE(int(record.DW_TakeMode), 2);
    QVERIFY(boxes::visible().isEmpty());
}

void TestMiscUpload::readByAnotherPageDuringUpload()
{
    // A read the MISC page did not ask for (a device chosen again on
    // DESTINATION sends the same two frames) overtakes the upload on a lossy
    // link and is answered halfway through it: the page reads again once the
    // upload has ended, so the record ends on the processor's final state.
    startLossyWithLayersToUpload();
    MachineData& record = *_hub->GetCurrentMachineData();
    LogCapture log;

    upload();
    _hub->HandlerSendCmdBuff();
    QVERIFY(_peer->waitForFrames(sentframes::isOnWire, 1, kDeadlineMs));
    SendMachineCmd(nullptr, SCM_SET_HOST_IP, nullptr, QString(), _hub.get());
    SendMachineCmd(nullptr, SCM_INQUIRE_ALL, nullptr, QString(), _hub.get());
    QSignalSpy answered(_hub.get(), SIGNAL(SigUIRefreshRequstCmdEnd()));
    QVERIFY(runLink([&] { return answered.count() > 0; }));
    QVERIFY(answered.count() > 0);
    const int firstAnswer = answered.count(); // the end of the answer, and its logo slots
    // Answered while the upload is still on its way: the pages show no layer.
    QVERIFY(_page->uploadPartsOnTheirWay() > 0);
    QCOMPARE(int(record.LayerCfg[0].MosaicLayer[0].B_LayerOnOff), 0);
    QVERIFY(_page->inquiryWaitsForUpload());
    QCOMPARE(log.count(QStringLiteral("%1 was read during an upload: it is read again once the upload has ended")
                           .arg(kDevice)),
             1);

    QVERIFY(runLink());
    QVERIFY(waitUntil([&] { return answered.count() >= 2 * firstAnswer; }, kDeadlineMs));
    QVERIFY(!_page->inquiryWaitsForUpload());
    // The second inquiry went out after the last long frame was acknowledged.
    const std::vector<sim::ReceivedFrame> sent = sentFrames();
    const std::size_t lastInquiry =
        sentframes::lastOf(sent, [](const sim::ReceivedFrame& f) { return f.cmd == 0x0800 && f.acked; });
    QVERIFY(lastInquiry < sent.size());
    QVERIFY(sentframes::lastOf(sent, [](const sim::ReceivedFrame& f) { return f.isLong && f.acked; }) < lastInquiry);
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 4; ++l) {
            const MosaicLayerData& m = record.LayerCfg[b].MosaicLayer[l];
            QCOMPARE(int(m.B_LayerOnOff), 1);
            QCOMPARE(int(m.DW_LayerInputEnum), 8 + l);
            QCOMPARE(int(m.W_LayerHact), 640 + l);
        }
    QVERIFY(boxes::visible().isEmpty());
}

QTEST_MAIN(TestMiscUpload)
#include "tst_misc_upload.moc"
