// End to end under X: the real program window beside a simulated processor
// in a private network (see E2eNetwork.h). The INPUT page, its crop and EDID
// editors, the side input list and the PICTURE page are driven with real
// mouse and key events; the test asserts the bytes the processor received,
// and the processor's own reports change what the pages show. Screenshots of
// the INPUT and PICTURE pages are kept as artefacts. Without root or iproute2
// the test is skipped.

#define QTEST_QPA_MOUSE_HANDLING

#include "AnswerWatch.h"
#include "DestinationDlg.h"
#include "E2eWindow.h"
#include "FieldTyping.h"
#include "GlobalFunc.h"
#include "InputSrcComponent.h"
#include "KOV_AuxSetDlg.h"
#include "KOV_InputSetDlg.h"
#include "KOV_InputSrcDlg.h"
#include "KOV_LayerDlg.h"
#include "KOV_PicSetDlg.h"
#include "KovResources.h"
#include "LayerPicSetTabDlg.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "ProgramPages.h"
#include "ResizeShowComponent.h"
#include "SimProcessor.h"
#include "SliderComb.h"
#include "SliderHand.h"
#include "TestSupport.h"
#include "WindowPlacement.h"
#include "WindowShot.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

const int kHost = 30;

using program::Pages;

QLineEdit* fieldOf(SliderComb* s)
{
    return s->findChild<QLineEdit*>();
}

// A signal on an input as the processor reports it.
void setSignal(sim::SimInput& in, uint8_t port, uint16_t w, uint16_t h, uint8_t fps, bool interlaced)
{
    in.portType = port;
    in.exists = 1;
    in.signalHact = w;
    in.signalVact = h;
    in.fps = fps;
    in.interlace = interlaced ? 1 : 0;
}

} // namespace

class TestE2EInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tilesShowWhatTheDeviceReports();
    void sideListOnlyBesideLayersAndAux();
    void edidTabOnlyForHdmiAndDp();
    void renameAndRgbRange();
    void cropReachesTheDevice();
    void edidReachesTheDevice();
    void edidEmptiedFieldsSendNothing();
    void levelsReachTheDevice();
    void layerPictureReachesTheDevice();
    void resetsReachTheDevice();
    void pictureReportsShowOnThePage();
    void heldLevelBesideASlowProcessor();

private:
    Pages pages() const { return Pages(_window); }
    KOV_InputSetDlg* panel() const { return pages().input()->GetInputSetDlg(); }
    // Waits until the processor holds `count` frames of cmd, the hub has no
    // frame left to send and the processor's answer has been read.
    bool waitFrames(uint16_t cmd, std::size_t count);
    sim::ReceivedFrame last(uint16_t cmd) const { return _peer->framesWithCmd(cmd).back(); }
    std::size_t count(uint16_t cmd) const { return _peer->framesWithCmd(cmd).size(); }
    void reportSignal(int slot);
    void screenshot(const QString& name);

    std::unique_ptr<sim::SimProcessor> _peer;
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
    std::unique_ptr<AnswerWatch> _answers;
};

bool TestE2EInput::waitFrames(uint16_t cmd, std::size_t n)
{
    if (!waitUntil([&] { return count(cmd) >= n; }, kDeadlineMs))
        return false;
    if (!waitUntil([] { return e2e::hubIdle(); }, kDeadlineMs))
        return false;
    // The processor's report follows its acknowledgement.
    return _answers->waitAnswered(*_peer, last(cmd)) && count(cmd) == n;
}

void TestE2EInput::reportSignal(int slot)
{
    sim::Payload p;
    {
        auto lock = _peer->lockState();
        p = _peer->state().inputSignalReport(slot);
    }
    QVERIFY(_peer->sendReport(sim::kRepInputSignal, p));
}

void TestE2EInput::screenshot(const QString& name)
{
    QTest::qWait(200); // let the X server finish drawing
    QVERIFY(shots::save(shots::onScreen(_window), name));
}

void TestE2EInput::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server: run under Xvfb (xvfb-run ctest ...)");

    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0x30));
    _peer->editState([](sim::SimState& s) {
        s.global.displaySwitch = 0; // the PC edits bank 1
        s.global.brightLevel = 9;
        s.global.gammaValue = 22;
        s.global.inputColorRange[0] = 2;
        setSignal(s.inputs[0], 0, 1920, 1080, 60, false);
        setSignal(s.inputs[1], 1, 1920, 540, 60, true);
        setSignal(s.inputs[4], 4, 3840, 2160, 30, false);
        setSignal(s.inputs[5], 17, 2560, 1440, 60, false);
        setSignal(s.inputs[8], 8, 1920, 1080, 50, false);
        setSignal(s.inputs[9], 9, 1280, 720, 59, false);
        s.inputs[0].cropHs = 0;
        s.inputs[0].cropHact = 1920;
        for (int l = 0; l < 4; ++l) {
            s.banks[1].layers[l].brightness = uint8_t(40 + l);
            s.banks[1].layers[l].colorTempMode = 2;
        }
        // Layers 1 and 2 of the edited bank are on, showing inputs 1 and 2,
        // each on a quarter of the output.
        for (int l = 0; l < 2; ++l) {
            s.banks[1].layers[l].layerOn = 1;
            s.banks[1].layers[l].layerHs = uint16_t(960 * l);
            s.banks[1].layers[l].layerHact = 960;
            s.banks[1].layers[l].layerVact = 540;
        }
    });
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));

    _window = e2e::showWindow(e2e::Place::OnPrimaryScreen);
    _hub = MiddleHandler::getInstance();
    _answers = std::make_unique<AnswerWatch>(_hub);
    QVERIFY(QTest::qWaitForWindowExposed(_window));

    // Before the device answers, no tile shows a signal.
    for (int i = 0; i < KOV_InputSrcDlg::kTileCount; ++i) {
        QCOMPARE(Pages::tileText(pages().input(), i, "mResoLabel"), QStringLiteral("NO SIGNAL"));
        QCOMPARE(Pages::tileText(pages().sideList(), i, "mResoLabel"), QStringLiteral("NO SIGNAL"));
    }

    // The start-up search finds the processor; its whole state is read.
    QVERIFY(e2e::endSearchOnceFound(1));
    QVERIFY(e2e::waitStateRead(_window, *_peer));
    QVERIFY(bMOnLine);
}

void TestE2EInput::cleanupTestCase()
{
    delete _window;
    _window = nullptr;
    if (_peer)
        _peer->stop();
}

void TestE2EInput::tilesShowWhatTheDeviceReports()
{
    pages().showTab(MainWindow::kTabInput);
    KOV_InputSrcDlg* page = pages().input();
    const QStringList reso = {"1920 X 1080 60Hz", "1080 i 60Hz", "NO SIGNAL", "NO SIGNAL", "3840 X 2160 30Hz",
                              "2560 X 1440 60Hz", "NO SIGNAL", "NO SIGNAL", "1920 X 1080 50Hz", "1280 X 720 59Hz",
                              "NO SIGNAL", "NO SIGNAL"};
    const QStringList names = {"HDMI", "HDMI", "NONE", "NONE", "DP", "DP", "NONE", "NONE", "SDI", "SDI", "NONE", "NONE"};
    for (int i = 0; i < KOV_InputSrcDlg::kTileCount; ++i) {
        QCOMPARE(Pages::tileText(page, i, "mResoLabel"), reso[i]);
        QCOMPARE(Pages::tileText(page, i, "mRenameLabel"), names[i]);
        QCOMPARE(Pages::tileText(pages().sideList(), i, "mPortLabel"), names[i]);
        QCOMPARE(page->Tile(i)->isEnabled(), reso[i] != "NO SIGNAL");
    }
    screenshot("e2e_input_page.png");

    // The processor reports changes of its own: a new interlaced signal, a lost one.
    _peer->editState([](sim::SimState& s) {
        setSignal(s.inputs[2], 2, 1920, 540, 50, true);
        s.inputs[9].exists = 0;
        s.inputs[9].signalHact = 0;
        s.inputs[9].signalVact = 0;
    });
    reportSignal(2);
    reportSignal(9);
    QTRY_COMPARE(Pages::tileText(page, 2, "mResoLabel"), QStringLiteral("1080 i 50Hz"));
    QTRY_COMPARE(Pages::tileText(page, 9, "mResoLabel"), QStringLiteral("NO SIGNAL"));
    QCOMPARE(Pages::tileText(page, 2, "mRenameLabel"), QStringLiteral("HDMI"));
    QVERIFY(page->Tile(2)->isEnabled());
    QVERIFY(!page->Tile(9)->isEnabled());
    QCOMPARE(Pages::tileText(page, 9, "mPortLabel"), QStringLiteral("NONE"));
    QCOMPARE(Pages::tileText(pages().sideList(), 9, "mPortLabel"), QStringLiteral("NONE"));
}

void TestE2EInput::sideListOnlyBesideLayersAndAux()
{
    KOV_InputSrcDlg* list = pages().sideList();
    pages().showTab(MainWindow::kTabInput);
    QVERIFY(!list->isVisible());
    pages().showTab(MainWindow::kTabLayers);
    QVERIFY(list->isVisible());
    QCOMPARE(list->width(), 140);
    QVERIFY(list->geometry().left() >= pages().tabs()->geometry().right());

    // A click on a layer cell selects its input in the list, and sends nothing.
    auto* layers = _window->findChild<KOV_LayerDlg*>();
    PicVideoCell* layerCell = layers->GetPaintCellCtrl()->GetLayerCell(0);
    QVERIFY(layerCell && layerCell->isVisible());
    const std::size_t layerFrames = count(sim::kCmdSetLayer);
    PicVideoCell* otherCell = layers->GetPaintCellCtrl()->GetLayerCell(1);
    QVERIFY(otherCell && otherCell->isVisible());
    QTest::mouseClick(otherCell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(list->SelectedInput(), 1);
    QTest::mouseClick(layerCell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(layers->GetPaintCellCtrl()->GetFocusCell(), layerCell);
    QCOMPARE(list->SelectedInput(), 0);
    QCOMPARE(count(sim::kCmdSetLayer), layerFrames);

    // A click on an input of the list puts it into the focused layer.
    Pages::clickTile(list->Tile(4));
    QVERIFY(waitFrames(sim::kCmdSetLayer, layerFrames + 1));
    sim::ReceivedFrame f = last(sim::kCmdSetLayer);
    QCOMPARE(int(f.p(0)), 1); // the edited bank
    QCOMPARE(int(f.p(2)), 0); // layer 1
    QCOMPARE(int(f.p(3)), 4); // DP 1, the port of input 5
    QCOMPARE(count(sim::kCmdSetAuxSource), std::size_t(0));
    screenshot("e2e_side_input_list.png");

    // AUX: a cell's input is selected in the list; a click on the list routes the cell.
    pages().showTab(MainWindow::kTabAux);
    QVERIFY(list->isVisible());
    auto* aux = _window->findChild<KOV_AuxSetDlg*>();
    PicVideoCell* auxCell = aux->GetPaintCellCtrl()->GetLayerCell(2);
    QVERIFY(auxCell && auxCell->isVisible());
    QTest::mouseClick(auxCell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(aux->GetPaintCellCtrl()->GetFocusCell(), auxCell);
    QCOMPARE(list->SelectedInput(), 2);
    Pages::clickTile(list->Tile(5));
    QVERIFY(waitFrames(sim::kCmdSetAuxSource, 1));
    f = last(sim::kCmdSetAuxSource);
    QCOMPARE((QList<int>{f.p(0), f.p(1), f.p(2), f.p(3)}), (QList<int>{0, 1, 17, 3}));
    QCOMPARE(count(sim::kCmdSetLayer), layerFrames + 1);

    // Back on LAYERS the page announces its focused cell again: the list follows it.
    pages().showTab(MainWindow::kTabLayers);
    QCOMPARE(list->SelectedInput(), 4);

    // The INPUT tab's clicks reach neither page, and the tab keeps its own selection.
    pages().showTab(MainWindow::kTabInput);
    QVERIFY(!list->isVisible());
    Pages::clickTile(pages().input()->Tile(8));
    QTest::qWait(300);
    QCOMPARE(count(sim::kCmdSetLayer), layerFrames + 1);
    QCOMPARE(count(sim::kCmdSetAuxSource), std::size_t(1));
    QCOMPARE(list->SelectedInput(), 4);
    Pages::clickTile(pages().input()->Tile(0));

    pages().showTab(MainWindow::kTabPicture);
    QVERIFY(!list->isVisible());
    pages().showTab(MainWindow::kTabDestination);
    QVERIFY(!list->isVisible());
}

void TestE2EInput::edidTabOnlyForHdmiAndDp()
{
    pages().showTab(MainWindow::kTabInput);
    QTabWidget* tabs = panel()->GetTabWidget();
    Pages::clickTile(pages().input()->Tile(4)); // DP
    QVERIFY(tabs->isTabEnabled(KOV_InputSetDlg::kTabEdid));
    Pages::clickTab(tabs, KOV_InputSetDlg::kTabEdid);
    Pages::clickTile(pages().input()->Tile(8)); // SDI: the EDID tab closes and the crop shows
    QVERIFY(!tabs->isTabEnabled(KOV_InputSetDlg::kTabEdid));
    QCOMPARE(tabs->currentIndex(), int(KOV_InputSetDlg::kTabCrop));
    Pages::clickTile(pages().input()->Tile(5)); // DP 6
    QVERIFY(tabs->isTabEnabled(KOV_InputSetDlg::kTabEdid));
    Pages::clickTile(pages().input()->Tile(0)); // HDMI
    QVERIFY(tabs->isTabEnabled(KOV_InputSetDlg::kTabEdid));
    QCOMPARE(panel()->inputId(), 0);
}

void TestE2EInput::renameAndRgbRange()
{
    pages().showTab(MainWindow::kTabInput);
    const std::size_t before = _peer->frames().size();

    // Renaming stays on the PC.
    InputSrcComponent* tile = pages().input()->Tile(4);
    const QPoint onName = tile->findChild<QLabel*>("mRenameLabel")->geometry().translated(10, 10).center();
    QTest::mouseDClick(tile, Qt::LeftButton, Qt::NoModifier, onName);
    auto* edit = tile->findChild<QLineEdit*>("mRenameEdit");
    QVERIFY(edit && edit->isVisible());
    QTest::keyClicks(edit, "Stage Left");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(_hub->GetCurrentMachineData()->InputPortCfg[4].InputRename, QStringLiteral("Stage Left"));
    QCOMPARE(Pages::tileText(pages().input(), 4, "mRenameLabel"), QStringLiteral("Stage Left"));
    QTest::qWait(300);
    QCOMPARE(_peer->frames().size(), before);

    // RGB range: the device reported "0-255" for input 1; input 2's "16-235"
    // goes out packed with it, input 1 in the high nibble.
    Pages::clickTile(pages().input()->Tile(0));
    auto* range = panel()->findChild<QGroupBox*>("groupBox", Qt::FindDirectChildrenOnly);
    QVERIFY(range->findChild<QPushButton*>("pushButton_2")->isChecked());
    Pages::clickTile(pages().input()->Tile(1));
    QTest::mouseClick(range->findChild<QPushButton*>("pushButton_3"), Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetInputRgbRange, 1));
    const sim::ReceivedFrame f = last(sim::kCmdSetInputRgbRange);
    QCOMPARE(int(f.p(19)), 0x21);
    for (int k = 20; k <= 24; ++k)
        QCOMPARE(int(f.p(k)), 0);
    QCOMPARE(int(_peer->stateCopy().global.inputColorRange[1]), 1);
    // The processor's answer shows the same range.
    QVERIFY(range->findChild<QPushButton*>("pushButton_3")->isChecked());
}

void TestE2EInput::cropReachesTheDevice()
{
    pages().showTab(MainWindow::kTabInput);
    Pages::clickTile(pages().input()->Tile(0));
    Pages::clickTab(panel()->GetTabWidget(), KOV_InputSetDlg::kTabCrop);
    QWidget* crop = panel()->GetTabWidget()->widget(KOV_InputSetDlg::kTabCrop);
    auto field = [&](const char* name) { return crop->findChild<QLineEdit*>(name); };

    // Hact 960 then Hpos 1200: the window moves back to fit the range.
    typeInto(field("lineEdit_3"), "960");
    QVERIFY(waitFrames(sim::kCmdSetInputCrop, 1));
    typeInto(field("lineEdit"), "1200");
    QVERIFY(waitFrames(sim::kCmdSetInputCrop, 2));
    sim::ReceivedFrame f = last(sim::kCmdSetInputCrop);
    QCOMPARE(int(f.p(0)), 0);
    QCOMPARE(int(f.p(1)), 0x55);
    QCOMPARE(int(f.word(3)), 960);  // Hpos
    QCOMPARE(int(f.word(7)), 960);  // Hact
    QCOMPARE(int(f.word(11)), 1920); // HRange
    QCOMPARE(int(f.p(31)), 0);
    QCOMPARE(int(_peer->stateCopy().inputs[0].cropHs), 960);

    // Crop on.
    QTest::mouseClick(crop->findChild<QPushButton*>("CropOnoffBtn"), Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetInputCrop, 3));
    QCOMPARE(int(last(sim::kCmdSetInputCrop).p(2)), 1);

    // A drag of the rectangle: the fields follow, one command at the release.
    auto* editor = crop->findChild<ResizeShowComponent*>();
    auto* frame = editor->findChild<QFrame*>();
    const QPoint from = frame->geometry().center();
    QTest::mousePress(editor, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(editor, from - QPoint(20, 0));
    QTest::mouseMove(editor, from - QPoint(40, -10));
    QTest::qWait(100);
    QCOMPARE(count(sim::kCmdSetInputCrop), std::size_t(3));
    const QString draggedHpos = field("lineEdit")->text();
    QVERIFY2(draggedHpos.toInt() < 960, qPrintable(draggedHpos));
    QTest::mouseRelease(editor, Qt::LeftButton, Qt::NoModifier, from - QPoint(40, -10));
    QVERIFY(waitFrames(sim::kCmdSetInputCrop, 4));
    QCOMPARE(QString::number(last(sim::kCmdSetInputCrop).word(3)), draggedHpos);
    QCOMPARE(int(last(sim::kCmdSetInputCrop).word(7)), 960);

    // "Match To Input": input 1's 1920-wide range onto its 1920 x 540 field.
    Pages::clickTile(pages().input()->Tile(1));
    QTest::mouseClick(crop->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetInputCrop, 5));
    f = last(sim::kCmdSetInputCrop);
    QCOMPARE(int(f.p(31)), 1);
    QCOMPARE(int(f.word(9)), 540);  // Vact
    QCOMPARE(int(f.word(13)), 540); // VRange
    QCOMPARE(field("lineEdit_6")->text(), QStringLiteral("540"));

    // Without a signal it is refused: nothing goes out.
    _peer->editState([](sim::SimState& s) { s.inputs[1].exists = 0; });
    reportSignal(1);
    QTRY_COMPARE(Pages::tileText(pages().input(), 1, "mResoLabel"), QStringLiteral("NO SIGNAL"));
    QTest::mouseClick(crop->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(count(sim::kCmdSetInputCrop), std::size_t(5));

    // "Reset" on input 0: the whole range.
    Pages::clickTile(pages().input()->Tile(0));
    QTest::mouseClick(crop->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetInputCrop, 6));
    f = last(sim::kCmdSetInputCrop);
    QCOMPARE(int(f.word(3)), 0);
    QCOMPARE(int(f.word(7)), 1920);
    QCOMPARE(int(f.word(9)), 1080);
    QCOMPARE(field("lineEdit_3")->text(), QStringLiteral("1920"));
}

void TestE2EInput::edidReachesTheDevice()
{
    pages().showTab(MainWindow::kTabInput);
    Pages::clickTile(pages().input()->Tile(4)); // DP 1
    Pages::clickTab(panel()->GetTabWidget(), KOV_InputSetDlg::kTabEdid);
    QWidget* edid = panel()->GetTabWidget()->widget(KOV_InputSetDlg::kTabEdid);
    auto field = [&](const char* name) { return edid->findChild<QLineEdit*>(name); };
    QCOMPARE(field("lineEdit_3")->text(), QStringLiteral("60"));

    typeInto(field("lineEdit"), "3840");
    typeInto(field("lineEdit_2"), "2160");
    typeInto(field("lineEdit_3"), "65"); // over 594 MHz with the blanking stored for 2160p
    QCOMPARE(field("lineEdit_3")->text(), QStringLiteral("60"));
    QCOMPARE(count(sim::kCmdSetInputEdid), std::size_t(0));
    QTest::mouseClick(edid->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetInputEdid, 1));
    sim::ReceivedFrame f = last(sim::kCmdSetInputEdid);
    QCOMPARE(int(f.p(0)), 4);
    QCOMPARE(int(f.word(16)), 3840);
    QCOMPARE(int(f.word(18)), 2160);
    QCOMPARE(int(f.word(20)), 6000);
    QCOMPARE(int(f.word(22)), 560);
    QCOMPARE(int(f.word(24)), 90);
    QCOMPARE(int(f.p(27)), 0);
    QCOMPARE(int(f.p(31)), 4);
    QCOMPARE(int(_peer->stateCopy().inputs[4].edidHblank), 560);

    // "Reset": 1920 x 1080 at 60.
    QTest::mouseClick(edid->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetInputEdid, 2));
    f = last(sim::kCmdSetInputEdid);
    QCOMPARE(int(f.word(16)), 1920);
    QCOMPARE(int(f.word(18)), 1080);
    QCOMPARE(int(f.word(20)), 6000);
    QCOMPARE(int(f.word(22)), 280);
    QCOMPARE(int(f.word(24)), 45);
    QCOMPARE(field("lineEdit_4")->text(), QStringLiteral("280"));

    // "Advance" opens the blanking fields; a picture of the EDID tab for people to look at.
    QTest::mouseClick(edid->findChild<QPushButton*>("pushButton_3"), Qt::LeftButton);
    QVERIFY(edid->findChild<QGroupBox*>("AdvGbox")->isVisible());
    screenshot("e2e_input_edid.png");
    QTest::mouseClick(edid->findChild<QPushButton*>("pushButton_3"), Qt::LeftButton);
    QVERIFY(!edid->findChild<QGroupBox*>("AdvGbox")->isVisible());
    QCOMPARE(count(sim::kCmdSetInputEdid), std::size_t(2));
}

void TestE2EInput::edidEmptiedFieldsSendNothing()
{
    // DP 1 shows 1920 x 1080 at 60 (the last test's "Reset").
    QWidget* edid = panel()->GetTabWidget()->widget(KOV_InputSetDlg::kTabEdid);
    QVERIFY(edid->isVisible());
    auto field = [&](const char* name) { return edid->findChild<QLineEdit*>(name); };
    QPushButton* accept = edid->findChild<QPushButton*>("pushButton_2");
    QVERIFY(waitUntil([] { return e2e::hubIdle(); }, kDeadlineMs));
    const std::size_t before = count(sim::kCmdSetInputEdid);

    // Hact and FPS cleared, "Accept" clicked: nothing goes out, a notice names both.
    putText(field("lineEdit"), Put::Clicked, QString());
    putText(field("lineEdit_3"), Put::Clicked, QString());
    QTest::mouseClick(accept, Qt::LeftButton);
    QVERIFY(e2e::hubIdle()); // nothing went into the send ring
    const QString notice = QStringLiteral("Nothing was sent. Enter a valid value in \"Hact\", \"FPS\".");
    QVERIFY(waitUntil([&] { return boxes::countShowing(notice, edid) == 1; }, kDeadlineMs));
    QTest::qWait(200); // let the X server finish drawing
    QVERIFY(shots::save(shots::onScreen(boxes::visible(edid).first()), "e2e_input_edid_refused.png"));
    boxes::closeAll(edid);
    const InputCropData& c = _hub->GetCurrentMachineData()->InputCropCfg[4];
    QCOMPARE((QList<int>{c.W_EdidHact, c.W_EdidVact, c.W_EdidFps}), (QList<int>{1920, 1080, 6000}));

    // Filled past their limits, each goes out as its correction has it.
    typeInto(field("lineEdit"), "9999");
    QTest::mouseClick(field("lineEdit_3"), Qt::LeftButton);
    QTest::keyClicks(field("lineEdit_3"), "999");
    QTest::mouseClick(accept, Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetInputEdid, before + 1));
    const sim::ReceivedFrame f = last(sim::kCmdSetInputEdid);
    QCOMPARE(int(f.word(16)), 4094);
    QCOMPARE(int(f.word(18)), 1080);
    // 5.94e8 / ((4094 + 200) x (1080 + 20)) = 125.757.
    QCOMPARE(int(f.word(20)), 12575);
    QCOMPARE(int(f.word(22)), 200);
    QCOMPARE(int(f.word(24)), 20);
    // The processor's report shows the rate as stored.
    QVERIFY(waitUntil([&] { return field("lineEdit_3")->text() == QLatin1String("125.75"); }, kDeadlineMs));
    QCOMPARE(field("lineEdit")->text(), QStringLiteral("4094"));
}

void TestE2EInput::levelsReachTheDevice()
{
    pages().showTab(MainWindow::kTabPicture);
    KOV_PicSetDlg* page = pages().picture();
    // The whole-state report is shown: level 9, gamma 2.2.
    QCOMPARE(fieldOf(page->LevelSlider(KOV_PicSetDlg::kBrightLevel))->text(), QStringLiteral("9"));
    QCOMPARE(fieldOf(page->LevelSlider(KOV_PicSetDlg::kGamma))->text(), QStringLiteral("2.2"));

    QSlider* level = page->LevelSlider(KOV_PicSetDlg::kBrightLevel)->findChild<QSlider*>();
    QTest::keyClick(level, Qt::Key_Right);
    QVERIFY(waitFrames(sim::kCmdSetBrightGamma, 1));
    QCOMPARE(int(last(sim::kCmdSetBrightGamma).p(0)), 10);
    QCOMPARE(int(last(sim::kCmdSetBrightGamma).p(1)), 22);

    typeInto(fieldOf(page->LevelSlider(KOV_PicSetDlg::kGamma)), "2.3");
    QVERIFY(waitFrames(sim::kCmdSetBrightGamma, 2));
    QCOMPARE(int(last(sim::kCmdSetBrightGamma).p(0)), 10);
    QCOMPARE(int(last(sim::kCmdSetBrightGamma).p(1)), 23);
    QCOMPARE(int(_peer->stateCopy().global.gammaValue), 23);
}

void TestE2EInput::layerPictureReachesTheDevice()
{
    pages().showTab(MainWindow::kTabPicture);
    KOV_PicSetDlg* page = pages().picture();
    auto* tabs = page->findChild<QTabWidget*>("tabWidget");
    Pages::clickTab(tabs, 1);
    LayerPicSetTabDlg* tab = page->LayerTab(1);
    QCOMPARE(fieldOf(tab->Slider(PIC_BRIGHTNESS))->text(), QStringLiteral("41"));
    std::size_t n = count(sim::kCmdSetLayerPicture);

    // Brightness typed, contrast by key, saturation by a click on the groove.
    typeInto(fieldOf(tab->Slider(PIC_BRIGHTNESS)), "70");
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    QTest::keyClick(tab->Slider(PIC_CONTRAST)->findChild<QSlider*>(), Qt::Key_Right);
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    QSlider* saturation = tab->Slider(PIC_SATURATION)->findChild<QSlider*>();
    QTest::mouseClick(saturation, Qt::LeftButton, Qt::NoModifier,
                      QPoint(saturation->width() - 8, saturation->height() / 2));
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    sim::ReceivedFrame f = last(sim::kCmdSetLayerPicture);
    QCOMPARE(int(f.p(0)), 1);    // the edited bank
    QCOMPARE(int(f.p(1)), 1);    // layer 2 in p1
    QCOMPARE(int(f.p(2)), 0x55);
    QCOMPARE(int(f.p(3)), 70);
    QCOMPARE(int(f.p(4)), 51);
    QVERIFY2(f.p(5) > 50, qPrintable(QString::number(f.p(5))));
    QCOMPARE(int(f.p(7)), 2);

    // "Custom": the gains shown (128 each) go with it; then red typed, green by key, blue typed.
    QComboBox* combo = tab->ColorTempCombo();
    QTest::keyClick(combo, Qt::Key_End);
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    f = last(sim::kCmdSetLayerPicture);
    QCOMPARE(int(f.p(7)), 8);
    QCOMPARE((QList<int>{f.p(8), f.p(9), f.p(10)}), (QList<int>{128, 128, 128}));
    typeInto(fieldOf(tab->Slider(PIC_RED)), "200");
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    QTest::keyClick(tab->Slider(PIC_GREEN)->findChild<QSlider*>(), Qt::Key_Left);
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    typeInto(fieldOf(tab->Slider(PIC_BLUE)), "90");
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    f = last(sim::kCmdSetLayerPicture);
    QCOMPARE((QList<int>{f.p(7), f.p(8), f.p(9), f.p(10)}), (QList<int>{8, 200, 127, 90}));

    // A preset: "9300K".
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, n += 3));
    QCOMPARE(combo->currentText(), QStringLiteral("9300K"));
    QCOMPARE(int(last(sim::kCmdSetLayerPicture).p(7)), 5);
    const sim::SimLayer L = _peer->stateCopy().banks[1].layers[1];
    QCOMPARE(int(L.colorTempMode), 5);
    QCOMPARE(int(L.brightness), 70);
    QCOMPARE(int(L.colorTempR), 200); // the custom gains stay as they were
    screenshot("e2e_picture_page.png");
}

void TestE2EInput::resetsReachTheDevice()
{
    pages().showTab(MainWindow::kTabPicture);
    KOV_PicSetDlg* page = pages().picture();
    LayerPicSetTabDlg* tab = page->LayerTab(1);
    std::size_t n = count(sim::kCmdSetLayerPicture);

    // Colour temperature "Reset", then the layer's "Reset".
    QTest::mouseClick(tab->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    QCOMPARE(int(last(sim::kCmdSetLayerPicture).p(7)), 2);
    QCOMPARE(tab->ColorTempCombo()->currentText(), QStringLiteral("6500K"));
    QTest::mouseClick(tab->findChild<QPushButton*>("Reset_Btn"), Qt::LeftButton);
    QVERIFY(waitFrames(sim::kCmdSetLayerPicture, ++n));
    sim::ReceivedFrame f = last(sim::kCmdSetLayerPicture);
    QCOMPARE((QList<int>{f.p(3), f.p(4), f.p(5), f.p(6), f.p(7)}), (QList<int>{50, 50, 50, 50, 2}));

    // "Reset Layer Param", confirmed: four layers, then the level back to 17.
    const std::size_t levels = count(sim::kCmdSetBrightGamma);
    bool answered = false;
    boxes::answerNext(page, QMessageBox::Ok, nullptr, [&] { answered = true; });
    QTest::mouseClick(page->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(waitFrames(sim::kCmdSetBrightGamma, levels + 1));
    QCOMPARE(count(sim::kCmdSetLayerPicture), n + 4);
    const auto frames = _peer->framesWithCmd(sim::kCmdSetLayerPicture);
    for (int l = 0; l < 4; ++l) {
        const sim::ReceivedFrame& r = frames[n + std::size_t(l)];
        QCOMPARE(int(r.p(1)), l);
        QCOMPARE(int(r.p(3)), 50);
    }
    QCOMPARE(int(last(sim::kCmdSetBrightGamma).p(0)), 17);
    QCOMPARE(int(last(sim::kCmdSetBrightGamma).p(1)), 23); // gamma is not reset
}

void TestE2EInput::pictureReportsShowOnThePage()
{
    pages().showTab(MainWindow::kTabPicture);
    KOV_PicSetDlg* page = pages().picture();
    const std::size_t sentBefore = _peer->frames().size();
    _peer->editState([](sim::SimState& s) {
        s.banks[1].layers[3].colorTempMode = 5;
        s.banks[1].layers[3].brightness = 33;
        s.global.brightLevel = 4;
        s.global.gammaValue = 35;
    });
    sim::Payload picture;
    sim::Payload global;
    {
        auto lock = _peer->lockState();
        picture = _peer->state().pictureReport(1, 3);
        global = _peer->state().globalReport();
    }
    QVERIFY(_peer->sendReport(sim::kRepPicture, picture));
    QVERIFY(_peer->sendReport(sim::kRepGlobal, global));
    LayerPicSetTabDlg* tab = page->LayerTab(3);
    QTRY_COMPARE(tab->ColorTempCombo()->currentText(), QStringLiteral("9300K"));
    QCOMPARE(fieldOf(tab->Slider(PIC_BRIGHTNESS))->text(), QStringLiteral("33"));
    QCOMPARE(fieldOf(tab->Slider(PIC_RED))->text(), QStringLiteral("107"));
    QCOMPARE(fieldOf(tab->Slider(PIC_GREEN))->text(), QStringLiteral("112"));
    QTRY_COMPARE(fieldOf(page->LevelSlider(KOV_PicSetDlg::kBrightLevel))->text(), QStringLiteral("4"));
    QCOMPARE(fieldOf(page->LevelSlider(KOV_PicSetDlg::kGamma))->text(), QStringLiteral("3.5"));
    // Showing the device's state sends nothing back.
    QTest::qWait(300);
    QCOMPARE(_peer->frames().size(), sentBefore);
}

// A processor slow to answer: the answer to one drag of "BrightLevel", and a
// report of another controller, come while the operator holds the handle
// again. Neither moves it; the release sends where the hand let go, once;
// the page then shows the processor's answer to it.
void TestE2EInput::heldLevelBesideASlowProcessor()
{
    pages().showTab(MainWindow::kTabPicture);
    KOV_PicSetDlg* page = pages().picture();
    SliderComb* level = page->LevelSlider(KOV_PicSetDlg::kBrightLevel);
    QSlider* bar = level->findChild<QSlider*>();
    QCOMPARE(bar->value(), 4);
    const std::size_t before = count(sim::kCmdSetBrightGamma);
    const auto sentLevel = [&](std::size_t n) {
        return waitUntil([&] { return count(sim::kCmdSetBrightGamma) >= n && e2e::hubIdle(); }, kDeadlineMs);
    };
    _peer->holdAnswers(true);
    SliderHand hand(bar);
    // A failed check leaves no button held for the tests after this one.
    const auto letGoAtEnd = qScopeGuard([&] {
        if (bar->isSliderDown())
            hand.release();
        _peer->holdAnswers(false);
        _peer->releaseAnswers();
    });

    // A first drag to 8, let go: sent and acknowledged, not answered yet.
    QVERIFY(hand.press());
    QVERIFY(hand.moveTo(8));
    hand.release();
    QVERIFY(sentLevel(before + 1));
    const sim::ReceivedFrame first = last(sim::kCmdSetBrightGamma);
    QCOMPARE(int(first.p(0)), 8);

    // Held again at 12 when the answer to the first drag arrives, and then
    // another controller's level 2.
    QVERIFY(hand.press());
    QVERIFY(hand.moveTo(12));
    QCOMPARE(_peer->releaseAnswers(), std::size_t(1));
    QVERIFY(_answers->waitAnswered(*_peer, first));
    _peer->editState([](sim::SimState& st) { st.global.brightLevel = 2; });
    sim::Payload global;
    {
        auto lock = _peer->lockState();
        global = _peer->state().globalReport();
    }
    QVERIFY(_peer->sendReport(sim::kRepGlobal, global));
    QVERIFY(waitUntil([&] { return _hub->GetCurrentMachineData()->B_BrightLevel == 2; }, kDeadlineMs));
    QCOMPARE(bar->value(), 12);
    QCOMPARE(fieldOf(level)->text(), QStringLiteral("12"));

    // Moved on: nothing goes until the release, which sends 13 once.
    QVERIFY(hand.moveTo(13));
    QVERIFY(e2e::hubIdle());
    QCOMPARE(count(sim::kCmdSetBrightGamma), before + 1);
    hand.release();
    QVERIFY(sentLevel(before + 2));
    const sim::ReceivedFrame second = last(sim::kCmdSetBrightGamma);
    QCOMPARE((QList<int>{second.p(0), second.p(1)}), (QList<int>{13, 35}));

    // The processor answers; the page shows what it holds.
    _peer->holdAnswers(false);
    QCOMPARE(_peer->releaseAnswers(), std::size_t(1));
    QVERIFY(_answers->waitAnswered(*_peer, second));
    QCOMPARE(int(_peer->stateCopy().global.brightLevel), 13);
    QCOMPARE(int(_hub->GetCurrentMachineData()->B_BrightLevel), 13);
    QCOMPARE(bar->value(), 13);
    QCOMPARE(count(sim::kCmdSetBrightGamma), before + 2);
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestE2EInput>(argc, argv, {kHost});
}

#include "tst_gl_e2e_input.moc"
