// End to end: the real program window (under Xvfb) beside one simulated
// processor in a private device network that this test makes for itself
// (see E2eNetwork.h), on links that go bad: " Send Data To Destination" to a
// processor that stops acknowledging while it still beats, and "Get
// Destination Data" asked for during an upload on a link that loses the first
// send of every frame, and leaving while an upload is on its way. The link's
// real resend waits run, so each case takes some seconds. Without root or
// iproute2 the test is skipped.

#include "E2eWindow.h"
#include "GlobalFunc.h"
#include "KOV_LayerDlg.h"
#include "MachineCell.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "MsgBoxDriver.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "ProgramPages.h"
#include "SentFrames.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "UploadNotice.h"
#include "WindowShot.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const int kHost = 40;
const int kEdited = 1; // the processor shows bank 0

using program::Pages;

// The window of layer l in bank b as this test uploads it.
QRect uploadedWindow(int b, int l)
{
    return QRect(480 * l, 100 + 10 * b, 400 + l, 300);
}

} // namespace

class TestE2EUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void uploadWhoseAcknowledgementsStop();
    void readDuringUploadOnALossyLink();
    // Last: it ends with the window closed.
    void leavingWhileAnUploadIsOnItsWay();

private:
    MiscDlg* misc() const { return _window->findChild<MiscDlg*>(); }
    KOV_LayerDlg* layers() const { return _window->findChild<KOV_LayerDlg*>(); }
    MachineData& rec() const { return *_hub->GetCurrentMachineData(); }
    void click(const char* name)
    {
        QTest::mouseClick(misc()->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // A MISC button whose question is answered Ok.
    void confirm(const char* name)
    {
        boxes::answerNext(this, QMessageBox::Ok);
        click(name);
    }

    std::unique_ptr<sim::SimProcessor> _peer;
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
};

void TestE2EUpload::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();

    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0x40));
    _peer->editState([](sim::SimState& s) {
        s.global.displaySwitch = 0;
        for (auto& in : s.inputs) {
            in.exists = 1;
            in.signalHact = 1920;
            in.signalVact = 1080;
            in.fps = 60;
        }
    });
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));

    _window = e2e::showWindow(e2e::Place::At, QRect(0, 0, 1600, 900));
    _hub = MiddleHandler::getInstance();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(e2e::endSearchOnceFound(1));
    QVERIFY(e2e::waitStateRead(_window, *_peer));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    QVERIFY(bMOnLine);
    Pages(_window).showTab(MainWindow::kTabMisc);
}

void TestE2EUpload::init()
{
    boxes::closeAll();
    if (!_peer)
        return;
    // A sound link at the start of each case, whatever the one before left.
    _peer->setNeverAck(false);
    _peer->setIgnoreFirstSends(0);
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    _peer->clear();
}

void TestE2EUpload::cleanupTestCase()
{
    boxes::closeAll();
    delete _window;
    _window = nullptr;
    if (_peer)
        _peer->stop();
}

void TestE2EUpload::uploadWhoseAcknowledgementsStop()
{
    // The processor stops acknowledging; its heartbeats still come.
    _peer->setNeverAck(true);
    confirm("pushButton_17");
    const QStringList parts{"Global Settings", "Input Crop", "Output Resolution", "Layers"};
    QVERIFY(waitUntil([&] { return boxes::countUnfinishedUpload(parts) == 1; }, kDeadlineMs));
    // The link stayed on line all along.
    QVERIFY(bMOnLine);
    QVERIFY(e2e::deviceList(_window)->Cells().front()->IsOnline());
    QTest::qWait(300); // let the X server draw the notice
    QVERIFY(shots::save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                        QStringLiteral("e2e_upload_unfinished.png")));

    // The first part went out four times, the others never.
    const std::vector<sim::ReceivedFrame> sent = sentframes::onWire(*_peer);
    QCOMPARE(sent.size(), std::size_t(4));
    for (const sim::ReceivedFrame& f : sent) {
        QVERIFY(f.isLong);
        QCOMPARE(f.bytes, sent.front().bytes);
        QCOMPARE(int(f.bytes[sim::kLongCountOffset]), 8);
    }
    QCOMPARE(boxes::visible().size(), 1);
}

void TestE2EUpload::readDuringUploadOnALossyLink()
{
    // Four layers on in each bank, to go to a processor that shows none.
    _peer->editState([](sim::SimState& s) {
        for (sim::SimBank& bank : s.banks)
            for (sim::SimLayer& layer : bank.layers)
                layer.layerOn = 0;
    });
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 4; ++l) {
            MosaicLayerData& m = rec().LayerCfg[b].MosaicLayer[l];
            const QRect w = uploadedWindow(b, l);
            m.B_LayerOnOff = 1;
            m.B_LayerLogoOnOff = 0;
            m.DW_LayerInputEnum = quint32(l);
            m.W_LayerHs = quint16(w.x());
            m.W_LayerVs = quint16(w.y());
            m.W_LayerHact = quint16(w.width());
            m.W_LayerVact = quint16(w.height());
        }

    // Every frame's first send is lost. The upload, then at once the read.
    _peer->setIgnoreFirstSends(1);
    confirm("pushButton_17");
    confirm("pushButton_16");
    const auto answered = [&] {
        for (const sim::ReceivedFrame& f : _peer->framesWithCmd(0x0800))
            if (f.acked)
                return true;
        return false;
    };
    QVERIFY(waitUntil(answered, 2 * kDeadlineMs));
    QVERIFY(waitUntil([&] { return !misc()->progress()->timer()->isActive(); }, kDeadlineMs));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));

    // The host address and the inquiry went out after the last part.
    const std::vector<sim::ReceivedFrame> sent = sentframes::onWire(*_peer);
    QVERIFY(sentframes::longFramesFirst(sent));
    QCOMPARE(sent[sentframes::firstOf(sent, [](const sim::ReceivedFrame& f) { return !f.isLong; })].cmd,
             uint16_t(0x0401));

    // LAYERS shows the four uploaded layers of the bank it edits, as the
    // processor now holds them.
    Pages(_window).showTab(MainWindow::kTabLayers);
    const sim::SimState device = _peer->stateCopy();
    for (int l = 0; l < 4; ++l) {
        QCOMPARE(int(device.banks[kEdited].layers[std::size_t(l)].layerOn), 1);
        PicVideoCell* cell = layers()->GetPaintCellCtrl()->GetLayerCell(l);
        QVERIFY(cell->isVisible());
        QCOMPARE(cell->GetShowRect(), uploadedWindow(kEdited, l));
    }
    QTest::qWait(300);
    QVERIFY(shots::save(shots::onScreen(_window), QStringLiteral("e2e_upload_read_layers.png")));
    QVERIFY(boxes::visible().isEmpty());
}

void TestE2EUpload::leavingWhileAnUploadIsOnItsWay()
{
    // The processor stops acknowledging: the upload stays on its way.
    _peer->setNeverAck(true);
    confirm("pushButton_17");
    QVERIFY(_peer->waitForFrames(sentframes::isOnWire, 1, kDeadlineMs));

    // The leaving question says so, and Return (its default) stays.
    QString asked;
    QString byDefault;
    QTimer::singleShot(0, this, [&] {
        const QList<CustomMsgBox*> open = boxes::visible();
        if (open.isEmpty())
            return;
        asked = boxes::text(open.last());
        for (QPushButton* b : open.last()->findChildren<QPushButton*>())
            if (b->isDefault())
                byDefault = b->text();
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : open.last();
        QTest::keyClick(keys, Qt::Key_Return);
    });
    QVERIFY(!_window->close());
    QVERIFY2(asked.contains(QStringLiteral("Send Data To Destination has not finished."))
                 && asked.endsWith(QStringLiteral("\nExit System?")),
             qPrintable(asked));
    QCOMPARE(byDefault, QStringLiteral("Cancel"));
    QVERIFY(_window->isVisible());
    QVERIFY(misc()->uploadPartsOnTheirWay() > 0);

    // Ok leaves, the operator told.
    asked.clear();
    boxes::answerNext(this, QMessageBox::Ok, &asked);
    QVERIFY(_window->close());
    QVERIFY2(asked.contains(QStringLiteral("Send Data To Destination has not finished.")), qPrintable(asked));
    QVERIFY(!_window->isVisible());
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestE2EUpload>(argc, argv, {kHost});
}

#include "tst_gl_e2e_upload.moc"
