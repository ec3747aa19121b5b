// End to end: the real program window (MainWindow, offscreen) beside two
// simulated processors in a private device network that this test makes for
// itself (see E2eNetwork.h). An upload goes to the selected processor, which
// never acknowledges its long frames; a processor is chosen on DESTINATION
// while the upload is on its way, and its read waits behind the upload. The
// link gives the upload up after four sends, and with it everything queued:
// the read is made again after the give-up, so the pages end on the selected
// processor's state, and no time-out is told meanwhile. The link's real
// resend waits run, so each case takes some seconds. Without root or
// iproute2 the test is skipped.

#include "E2eWindow.h"
#include "GlobalFunc.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "ProgramPages.h"
#include "SentFrames.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "UploadNotice.h"

#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// "10.78.0.30" sorts before "10.78.0.4" as text: the uploading processor is
// the one the start-up search selects.
const int kHostUploading = 30;
const int kHostOther = 4;
const int kUploadingLevel = 8;
const int kOtherLevel = 3;
const int kPresetStoredMeanwhile = 5; // preset 6

const QStringList kParts{"Global Settings", "Input Crop", "Output Resolution", "Layers"};

bool isLong(const sim::ReceivedFrame& f)
{
    return f.isLong;
}

} // namespace

class TestE2EReadAfterGiveUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void anotherProcessorChosenDuringAnUpload();
    void uploadingProcessorChosenAgainDuringItsUpload();

private:
    program::Pages pages() const { return program::Pages(_window); }
    MachineCell* cell(int i) const { return pages().deviceList()->Cells().value(i); }
    // " Send Data To Destination", answered Ok, and the upload's first part
    // on the wire.
    bool startUpload();
    // The processor's cell clicked on DESTINATION, "Inquire The Machine Data?" answered Ok.
    void choose(int i);
    // Until the link has given the upload up (its notice shows), then until
    // `peer` answered the read made again and the progress ended.
    bool giveUpThenRead(const sim::SimProcessor& peer);
    // The hub's view of one processor: what the pages show after the read.
    void checkPagesShow(const QString& ip, int level);

    std::unique_ptr<sim::SimProcessor> _uploading; // 10.78.0.30
    std::unique_ptr<sim::SimProcessor> _other;     // 10.78.0.4
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
};

void TestE2EReadAfterGiveUp::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();

    _uploading = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHostUploading, 0x30));
    _uploading->editState([](sim::SimState& s) { s.global.brightLevel = kUploadingLevel; });
    _other = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHostOther, 0x04));
    _other->editState([](sim::SimState& s) { s.global.brightLevel = kOtherLevel; });
    QString why;
    QVERIFY2(e2e::startInNamespace(*_uploading, kHostUploading, &why), qPrintable(why));
    QVERIFY2(e2e::startInNamespace(*_other, kHostOther, &why), qPrintable(why));

    _window = e2e::showWindow(e2e::Place::At, QRect(0, 0, 1600, 900));
    _hub = MiddleHandler::getInstance();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(e2e::endSearchOnceFound(2));
    QVERIFY(e2e::waitStateRead(_window, *_uploading));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    QCOMPARE(_hub->GetCurrentMachineIp(), e2e::hostAddress(kHostUploading));
    QCOMPARE(pages().brightLevel(), QString::number(kUploadingLevel));
    // The processor takes every frame but the upload's.
    _uploading->setNeverAckLong(true);
}

void TestE2EReadAfterGiveUp::init()
{
    boxes::closeAll();
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    _uploading->clear();
    _other->clear();
}

void TestE2EReadAfterGiveUp::cleanupTestCase()
{
    boxes::closeAll();
    delete _window;
    _window = nullptr;
    if (_uploading)
        _uploading->stop();
    if (_other)
        _other->stop();
}

bool TestE2EReadAfterGiveUp::startUpload()
{
    pages().showTab(MainWindow::kTabMisc);
    boxes::answerNext(this, QMessageBox::Ok);
    QTest::mouseClick(pages().misc()->findChild<QPushButton*>("pushButton_17"), Qt::LeftButton);
    return _uploading->waitForFrames(isLong, 1, kDeadlineMs);
}

void TestE2EReadAfterGiveUp::choose(int i)
{
    pages().showTab(MainWindow::kTabDestination);
    QString asked;
    boxes::answerNext(this, QMessageBox::Ok, &asked);
    QTest::mouseClick(cell(i), Qt::LeftButton);
    QCOMPARE(asked, QStringLiteral("Tips|Inquire The Machine Data?"));
    QCOMPARE(_hub->GetCurrentMachineIp(), cell(i)->GetCellIpAddr());
}

bool TestE2EReadAfterGiveUp::giveUpThenRead(const sim::SimProcessor& peer)
{
    return waitUntil([] { return boxes::countUnfinishedUpload(kParts) == 1; }, kDeadlineMs)
           && waitUntil([&] { return peer.framesWithCmd(sim::kCmdInquireAll).size() == 1; }, kDeadlineMs)
           && waitUntil([&] { return !pages().deviceList()->progressTimer()->isActive(); }, kDeadlineMs)
           && waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs);
}

void TestE2EReadAfterGiveUp::checkPagesShow(const QString& ip, int level)
{
    QCOMPARE(_hub->GetCurrentMachineIp(), ip);
    QVERIFY(waitUntil([&] { return _hub->GetCurrentMachineData()->B_BrightLevel == level; }, kDeadlineMs));
    QCOMPARE(pages().brightLevel(), QString::number(level));
    // The read was waited for, not timed out.
    QCOMPARE(boxes::countShowing(QStringLiteral("Inquire Machine Data Timeout.")), 0);
}

void TestE2EReadAfterGiveUp::anotherProcessorChosenDuringAnUpload()
{
    // Within a second of the upload's start the operator chooses the other
    // processor: its host address and inquiry wait behind the upload part
    // the link resends, and the give-up drops them.
    QVERIFY(startUpload());
    choose(1);
    QVERIFY(giveUpThenRead(*_other));

    // The other processor heard nothing until the upload was given up, then
    // its read, once.
    const std::vector<sim::ReceivedFrame> uploaded = sentframes::onWire(*_uploading);
    QCOMPARE(uploaded.size(), std::size_t(4));
    for (const sim::ReceivedFrame& f : uploaded)
        QVERIFY(f.isLong && !f.acked);
    const std::vector<sim::ReceivedFrame> read = sentframes::onWire(*_other);
    QCOMPARE(read.size(), std::size_t(2));
    QCOMPARE(read[0].cmd, sim::kCmdSetHostIp);
    QCOMPARE(read[1].cmd, sim::kCmdInquireAll);
    QVERIFY(read[0].at > uploaded.back().at);
    checkPagesShow(e2e::hostAddress(kHostOther), kOtherLevel);
}

void TestE2EReadAfterGiveUp::uploadingProcessorChosenAgainDuringItsUpload()
{
    // Back to the uploading processor first, read as it stands.
    choose(0);
    QVERIFY(waitUntil([&] { return _uploading->framesWithCmd(sim::kCmdInquireAll).size() == 1; }, kDeadlineMs));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    _uploading->clear();

    QVERIFY(!pages().presetStored(kPresetStoredMeanwhile));

    // During its own upload it is chosen again, and a preset is stored on it
    // meanwhile (from its front panel, say).
    QVERIFY(startUpload());
    _uploading->editState([](sim::SimState& s) {
        s.presets[kPresetStoredMeanwhile].valid = 1;
        s.presets[kPresetStoredMeanwhile].hasPgmPvw = 1;
    });
    choose(0);
    QVERIFY(giveUpThenRead(*_uploading));

    // Its read went out after the last send of the upload part, once.
    const std::vector<sim::ReceivedFrame> sent = sentframes::onWire(*_uploading);
    QVERIFY(sentframes::longFramesFirst(sent));
    QCOMPARE(std::count_if(sent.begin(), sent.end(), isLong), std::ptrdiff_t(4));
    QCOMPARE(_uploading->framesWithCmd(sim::kCmdSetHostIp).size(), std::size_t(1));
    checkPagesShow(e2e::hostAddress(kHostUploading), _uploading->stateCopy().global.brightLevel);
    QVERIFY(pages().presetStored(kPresetStoredMeanwhile));
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestE2EReadAfterGiveUp>(argc, argv, {kHostUploading, kHostOther});
}

#include "tst_e2e_read_after_give_up.moc"
