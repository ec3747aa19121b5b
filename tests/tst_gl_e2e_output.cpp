// End to end: the real program window (under Xvfb) beside a simulated
// processor in a private device network that this test makes for itself (see
// E2eNetwork.h). The OUTPUT page's resolution buttons, modes, custom timing and
// output settings and the AUX page's routing are driven with real mouse and
// key events; the test checks the bytes the processor received, the
// processor's reports coming back into the pages, and the time-out notice
// when the processor stays silent. Pictures of the OUTPUT page, the custom
// resolution group and the AUX page are kept as test artefacts.

#include "AnswerWatch.h"
#include "DestinationDlg.h"
#include "E2eWindow.h"
#include "FieldTyping.h"
#include "GlobalFunc.h"
#include "KOV_AuxSetDlg.h"
#include "KOV_OpSetDlg.h"
#include "KOV_OutputParamSet.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "OutputResoDlg.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "ProgramPages.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "TimedProgress.h"
#include "TitleBar.h"
#include "WindowShot.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <array>

namespace {

const int kHost = 30;

std::array<uint16_t, 9> timingWords(const sim::ReceivedFrame& f)
{
    std::array<uint16_t, 9> w{};
    for (std::size_t k = 0; k < 9; ++k)
        w[k] = f.word(2 + 2 * k);
    return w;
}

std::array<uint16_t, 9> recordWords(const ResoCfgData& r)
{
    return {r.W_Hact, r.W_Vact, r.W_Fps, r.W_Htotal, r.W_Hsync, r.W_Hbp, r.W_Vtotal, r.W_Vsync, r.W_Vbp};
}

} // namespace

class TestE2EOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pgmModeReachesTheDeviceAndFrame();
    void customTimingTypedAndSet();
    void setNeverSendsAnEmptiedOrZeroSize_data();
    void setNeverSendsAnEmptiedOrZeroSize();
    void advanceSendsNoActiveSizeOutOfRange();
    void auxModeResizesItsCell();
    void outputSettingsReachTheDevice();
    void auxRoutingReachesTheDevice();
    void silentDeviceEndsInTimeOutNotice();

private:
    std::size_t count(uint16_t cmd) const { return _peer->framesWithCmd(cmd).size(); }
    sim::ReceivedFrame last(uint16_t cmd) const { return _peer->framesWithCmd(cmd).back(); }
    MachineData& record() const { return *_hub->GetCurrentMachineData(); }
    program::Pages pages() const { return program::Pages(_window); }
    QTabWidget* tabs() const { return pages().tabs(); }
    QLineEdit* edit(const char* name) const { return _reso->findChild<QLineEdit*>(name); }
    void typeInto(const char* name, const QString& text);
    QRect frameRect() const { return _output->GetPaintCellCtrl()->GetOutputCell(0)->GetShowRect(); }
    bool resolutionEnded() const { return !_reso->progress()->timer()->isActive() && _reso->progress()->count() == 100; }
    void screenshot(const QString& name);

    std::unique_ptr<sim::SimProcessor> _peer;
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
    std::unique_ptr<AnswerWatch> _answers;
    KOV_OpSetDlg* _output = nullptr;
    KOV_OutputParamSet* _panel = nullptr;
    OutputResoDlg* _reso = nullptr;
    KOV_AuxSetDlg* _aux = nullptr;
};

void TestE2EOutput::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();

    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0x30));
    _peer->editState([](sim::SimState& s) {
        // PGM: a custom 1280 x 720 timing; AUX 2 at 3840 x 2160 60Hz.
        s.outputs[0] = sim::SimOutput{18, 1280, 720, 6000, 1650, 40, 220, 750, 5, 20, 0, 0};
        s.outputs[2] = sim::SimOutput{9, 3840, 2160, 6000, 4400, 88, 296, 2250, 10, 72, 0, 0};
        s.global.auxInput = {{0, 17, 9, 2}};
        s.global.hdmiColorSpace = 0;
        s.global.auxColorSpace = {{0, 0, 0, 0}};
        s.global.auxResoMode = {{1, 1, 1, 1}};
        s.inputs[5].portType = 17; // slot 5 holds DP 6
    });
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));

    _window = e2e::showWindow();
    _hub = MiddleHandler::getInstance();
    _answers = std::make_unique<AnswerWatch>(_hub);
    QVERIFY(QTest::qWaitForWindowExposed(_window));

    _output = _window->findChild<KOV_OpSetDlg*>();
    _aux = _window->findChild<KOV_AuxSetDlg*>();
    QVERIFY(_output && _aux);
    _panel = _output->GetOutputParamSet();
    _reso = _panel->GetOutputResoDlg();
    QCOMPARE(tabs()->widget(MainWindow::kTabOutput), static_cast<QWidget*>(_output));
    QCOMPARE(tabs()->widget(MainWindow::kTabAux), static_cast<QWidget*>(_aux));
    QCOMPARE(tabs()->currentIndex(), int(MainWindow::kTabOutput));
    QCOMPARE(frameRect(), QRect(0, 0, 1920, 1080)); // until the first PGM report

    // The start-up search finds the processor and reads its whole state.
    QVERIFY(e2e::endSearchOnceFound(1));
    QVERIFY(e2e::waitStateRead(_window, *_peer));
    QVERIFY(waitUntil([&] { return bMOnLine; }, kDeadlineMs));
    QCOMPARE(int(record().ResoCfg[0].DW_ResoId), 18);
    QCOMPARE(int(record().ResoCfg[3].DW_ResoId), 9);

    // The OUTPUT frame follows the PGM report, the AUX cells their outputs.
    QCOMPARE(frameRect(), QRect(0, 0, 1280, 720));
    QCOMPARE(_aux->GetPaintCellCtrl()->GetLayerCell(1)->GetShowRect(), QRect(4452, 0, 3840, 2160));
    QCOMPARE(_aux->GetPaintCellCtrl()->GetLayerCell(1)->mCaption, QStringLiteral("AUX 2: Input 6:DP"));
    screenshot(QStringLiteral("e2e_output_page.png"));
}

void TestE2EOutput::cleanupTestCase()
{
    delete _window;
    _window = nullptr;
    if (_peer)
        _peer->stop();
}

void TestE2EOutput::typeInto(const char* name, const QString& text)
{
    // A click takes the focus: leaving the previous field finishes its edit.
    ::typeInto(edit(name), text, FocusBy::Click);
}

void TestE2EOutput::screenshot(const QString& name)
{
    QCoreApplication::processEvents();
    QVERIFY(shots::save(shots::composed(_window), name));
}

void TestE2EOutput::pgmModeReachesTheDeviceAndFrame()
{
    QTest::mouseClick(_panel->ResoButton(0), Qt::LeftButton);
    QVERIFY(_reso->isVisible());
    QVERIFY(_reso->ModeButton(14)->isChecked()); // the device runs a custom PGM timing
    QCOMPARE(edit("lineEdit")->text(), QStringLiteral("1280"));

    const ResoCfgData before = record().ResoCfg[0];
    QTest::mouseClick(_reso->ModeButton(9), Qt::LeftButton);
    // The frame resizes before the device answers.
    QCOMPARE(frameRect(), QRect(0, 0, 3840, 2160));
    QCOMPARE(int(record().ResoCfg[0].DW_ResoId), 9);

    QVERIFY(waitUntil([&] { return count(sim::kCmdSetOutputResolution) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame f = last(sim::kCmdSetOutputResolution);
    QVERIFY(f.acked);
    QCOMPARE(int(f.p(0)), 0);
    QCOMPARE(int(f.p(1)), 9);
    QCOMPARE(timingWords(f), recordWords(before));
    for (std::size_t k = 20; k < 32; ++k)
        QCOMPARE(int(f.p(k)), 0x55);

    // The processor's timing and key-settings reports end the progress.
    QVERIFY(waitUntil([&] { return resolutionEnded(); }, kDeadlineMs));
    QCOMPARE(int(_peer->stateCopy().outputs[0].resoId), 9);
    QCOMPARE(boxes::countShowing(QStringLiteral("Change Output Resolution Timeout"), _reso), 0);
    QVERIFY(_reso->ModeButton(9)->isChecked());
}

void TestE2EOutput::customTimingTypedAndSet()
{
    const std::size_t sentBefore = count(sim::kCmdSetOutputResolution);
    QTest::mouseClick(_reso->ModeButton(14), Qt::LeftButton);
    auto* group = _reso->findChild<QGroupBox*>("groupBox");
    QVERIFY(group->isVisible());
    QCOMPARE(group->title(), QStringLiteral("Custom Resolution")); // from the English translation file
    QTest::qWait(300);
    QCOMPARE(count(sim::kCmdSetOutputResolution), sentBefore); // opening the group sends nothing

    typeInto("lineEdit_2", QStringLiteral("1080"));
    typeInto("lineEdit_13", QStringLiteral("30"));
    typeInto("lineEdit", QStringLiteral("5000"));
    const std::pair<const char*, const char*> shown[] = {
        {"lineEdit", "4352"}, {"lineEdit_7", "4560"}, {"lineEdit_9", "16"}, {"lineEdit_11", "128"},
        {"lineEdit_8", "1098"}, {"lineEdit_10", "6"}, {"lineEdit_12", "6"},
    };
    for (const auto& s : shown)
        QCOMPARE(edit(s.first)->text(), QString::fromLatin1(s.second));
    typeInto("lineEdit_13", QStringLiteral("59.94"));
    QCOMPARE(edit("lineEdit_13")->text(), QStringLiteral("59.94"));

    QTest::mouseClick(_reso->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton); // Advance
    QVERIFY(_reso->findChild<QGroupBox*>("AdvGBox")->isVisible());
    screenshot(QStringLiteral("e2e_output_custom_resolution.png"));

    QTest::mouseClick(_reso->findChild<QPushButton*>("pushButton"), Qt::LeftButton); // Set
    const std::array<uint16_t, 9> expected = {4352, 1080, 5994, 4560, 16, 128, 1098, 6, 6};
    QCOMPARE(int(record().ResoCfg[0].DW_ResoId), 18);
    QCOMPARE(recordWords(record().ResoCfg[0]), expected);
    QCOMPARE(frameRect(), QRect(0, 0, 4352, 1080));

    QVERIFY(waitUntil([&] { return count(sim::kCmdSetOutputResolution) == sentBefore + 1; }, kDeadlineMs));
    const sim::ReceivedFrame f = last(sim::kCmdSetOutputResolution);
    QCOMPARE(int(f.p(0)), 0);
    QCOMPARE(int(f.p(1)), 18);
    QCOMPARE(timingWords(f), expected);
    QVERIFY(waitUntil([&] { return resolutionEnded(); }, kDeadlineMs));

    // A timing the processor reports refills the fields and the frame.
    _peer->editState([](sim::SimState& s) {
        s.outputs[0] = sim::SimOutput{18, 1920, 1200, 6000, 2080, 32, 80, 1235, 6, 26, 0, 0};
    });
    QVERIFY(_peer->sendReport(sim::kRepOutputTiming, _peer->stateCopy().outputReport(0)));
    QVERIFY(waitUntil([&] { return edit("lineEdit_2")->text() == QLatin1String("1200"); }, kDeadlineMs));
    const std::pair<const char*, const char*> refilled[] = {
        {"lineEdit", "1920"}, {"lineEdit_13", "60"}, {"lineEdit_7", "2080"}, {"lineEdit_9", "32"},
        {"lineEdit_11", "80"}, {"lineEdit_8", "1235"}, {"lineEdit_10", "6"}, {"lineEdit_12", "26"},
    };
    for (const auto& s : refilled)
        QCOMPARE(edit(s.first)->text(), QString::fromLatin1(s.second));
    QCOMPARE(frameRect(), QRect(0, 0, 1920, 1200));
}

// The custom group as the last test left it (PGM 1920 x 1200 at 60 from the
// processor), without "Advance": a field is cleared or typed over, then "Set" is clicked at once.
// An emptied field sends nothing and says which; a 0 or a value past the
// limits goes out as the field's correction has it. The rows run in order.
void TestE2EOutput::setNeverSendsAnEmptiedOrZeroSize_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("words"); // none: refused
    QTest::addColumn<QString>("refused");
    using W = QList<int>;
    QTest::newRow("Hact emptied") << "lineEdit" << "" << W{} << "Hact";
    QTest::newRow("Vact emptied") << "lineEdit_2" << "" << W{} << "Vact";
    QTest::newRow("FPS emptied") << "lineEdit_13" << "" << W{} << "FPS";
    QTest::newRow("Hact 9999") << "lineEdit" << "9999" << W{4352, 1200, 6000, 4560, 16, 128, 1218, 6, 6} << "";
    // 640 x 1200 at 60 is below the clock's minimum: the blanking search stops at c = 406.
    QTest::newRow("Hact 0") << "lineEdit" << "0" << W{640, 1200, 6000, 1248, 16, 528, 1618, 6, 406} << "";
    // Back to the width the later tests start from.
    QTest::newRow("Hact 1920") << "lineEdit" << "1920" << W{1920, 1200, 6000, 2128, 16, 128, 1218, 6, 6} << "";
}

void TestE2EOutput::setNeverSendsAnEmptiedOrZeroSize()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QList<int>, words);
    QFETCH(QString, refused);

    QVERIFY(_reso->findChild<QGroupBox*>("groupBox")->isVisible());
    auto* advance = _reso->findChild<QPushButton*>("pushButton_2");
    if (advance->isChecked())
        QTest::mouseClick(advance, Qt::LeftButton); // the default blanking
    QVERIFY(waitUntil([] { return e2e::hubIdle(); }, kDeadlineMs));
    const std::size_t sentBefore = count(sim::kCmdSetOutputResolution);
    const ResoCfgData before = record().ResoCfg[0];
    QLineEdit* f = edit(qPrintable(field));
    putText(f, Put::Clicked, typed);
    QSignalSpy changed(_reso, &OutputResoDlg::SigResoChanged);
    QTest::mouseClick(_reso->findChild<QPushButton*>("pushButton"), Qt::LeftButton); // Set

    if (words.isEmpty()) {
        // Nothing went into the send ring, the record and the frame stay.
        QVERIFY(e2e::hubIdle());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(recordWords(record().ResoCfg[0]), recordWords(before));
        QCOMPARE(frameRect(), QRect(0, 0, before.W_Hact, before.W_Vact));
        const QString notice = QStringLiteral("Nothing was sent. Enter a valid value in \"%1\".").arg(refused);
        QVERIFY(waitUntil([&] { return boxes::countShowing(notice, _reso) == 1; }, kDeadlineMs));
        boxes::closeAll(_reso);
        QCOMPARE(count(sim::kCmdSetOutputResolution), sentBefore);
        _reso->UIRefresh(); // the fields as the record holds them again
        return;
    }
    QCOMPARE(changed.count(), 1);
    QVERIFY(waitUntil([&] { return count(sim::kCmdSetOutputResolution) == sentBefore + 1; }, kDeadlineMs));
    const sim::ReceivedFrame sent = last(sim::kCmdSetOutputResolution);
    QCOMPARE(int(sent.p(1)), 18);
    std::array<uint16_t, 9> expected{};
    for (std::size_t k = 0; k < 9; ++k)
        expected[k] = uint16_t(words[int(k)]);
    QCOMPARE(timingWords(sent), expected);
    QCOMPARE(frameRect(), QRect(0, 0, words[0], words[1]));
    QVERIFY(waitUntil([&] { return resolutionEnded(); }, kDeadlineMs));
    QCOMPARE(f->text(), QString::number(words[field == QLatin1String("lineEdit") ? 0 : 1]));
}

// "Advance" derives the active size from the totals: what it derives stays
// inside 640..4352 x 640..2176, and that is what reaches the processor. The
// operator's steps: 1920 / 1080 / 60 with Return, "Advance", V tot 9999,
// Vact 1080, V tot 1125, Vact 1080 (each with Return), "Set".
void TestE2EOutput::advanceSendsNoActiveSizeOutOfRange()
{
    QVERIFY(_reso->findChild<QGroupBox*>("groupBox")->isVisible());
    auto* advance = _reso->findChild<QPushButton*>("pushButton_2");
    if (advance->isChecked())
        QTest::mouseClick(advance, Qt::LeftButton);
    QVERIFY(waitUntil([] { return e2e::hubIdle(); }, kDeadlineMs));
    const std::size_t sentBefore = count(sim::kCmdSetOutputResolution);
    const auto type = [&](const char* name, const char* text) {
        ::typeInto(edit(name), QString::fromLatin1(text));
        return edit(name)->text();
    };
    type("lineEdit", "1920");
    type("lineEdit_2", "1080");
    type("lineEdit_13", "60");
    QTest::mouseClick(advance, Qt::LeftButton);
    QCOMPARE(type("lineEdit_8", "9999"), QStringLiteral("4652"));
    QCOMPARE(type("lineEdit_2", "1080"), QStringLiteral("2176")); // the totals leave 4634 lines
    QCOMPARE(type("lineEdit_8", "1125"), QStringLiteral("2192"));
    QCOMPARE(type("lineEdit_2", "1080"), QStringLiteral("2174"));
    QTest::mouseClick(_reso->findChild<QPushButton*>("pushButton"), Qt::LeftButton); // Set

    QVERIFY(waitUntil([&] { return count(sim::kCmdSetOutputResolution) == sentBefore + 1; }, kDeadlineMs));
    const sim::ReceivedFrame sent = last(sim::kCmdSetOutputResolution);
    QCOMPARE(int(sent.p(1)), 18);
    QCOMPARE(timingWords(sent), (std::array<uint16_t, 9>{1920, 2174, 6000, 2128, 16, 128, 2192, 6, 6}));
    QVERIFY(waitUntil([&] { return resolutionEnded(); }, kDeadlineMs));

    // Back to 1920 x 1200 with the default blanking, as the later tests start.
    QTest::mouseClick(advance, Qt::LeftButton);
    QCOMPARE(type("lineEdit_2", "1200"), QStringLiteral("1200"));
    QTest::mouseClick(_reso->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return count(sim::kCmdSetOutputResolution) == sentBefore + 2; }, kDeadlineMs));
    QCOMPARE(timingWords(last(sim::kCmdSetOutputResolution)),
             (std::array<uint16_t, 9>{1920, 1200, 6000, 2128, 16, 128, 1218, 6, 6}));
    QVERIFY(waitUntil([&] { return resolutionEnded(); }, kDeadlineMs));
    QCOMPARE(frameRect(), QRect(0, 0, 1920, 1200));
}

void TestE2EOutput::auxModeResizesItsCell()
{
    // Back to the panel through the dialog's close button, then AUX 2.
    QTest::mouseClick(_reso->GetTitleBar()->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(_reso->isHidden());
    QVERIFY(_panel->ResoButton(2)->isVisible());
    QTest::mouseClick(_panel->ResoButton(2), Qt::LeftButton);
    QCOMPARE(_reso->ResoOption(), 2);
    QVERIFY(_reso->ModeButton(9)->isChecked());
    bool titled = false;
    for (const QLabel* l : _reso->GetTitleBar()->findChildren<QLabel*>())
        titled = titled || l->text() == QLatin1String("AUX2Resolution");
    QVERIFY(titled);

    const std::size_t sentBefore = count(sim::kCmdSetOutputResolution);
    QTest::mouseClick(_reso->ModeButton(3), Qt::LeftButton); // 1920 x 1200 60Hz
    QCOMPARE(_aux->GetPaintCellCtrl()->GetLayerCell(1)->GetShowRect(), QRect(4452, 0, 1920, 1200));
    QCOMPARE(frameRect(), QRect(0, 0, 1920, 1200)); // the PGM frame stays the PGM's
    QVERIFY(waitUntil([&] { return count(sim::kCmdSetOutputResolution) == sentBefore + 1; }, kDeadlineMs));
    const sim::ReceivedFrame f = last(sim::kCmdSetOutputResolution);
    QCOMPARE(int(f.p(0)), 2);
    QCOMPARE(int(f.p(1)), 3);
    QCOMPARE(timingWords(f), recordWords(record().ResoCfg[3]));
    QVERIFY(waitUntil([&] { return resolutionEnded(); }, kDeadlineMs));
    QCOMPARE(int(_peer->stateCopy().outputs[2].resoId), 3);

    QTest::mouseClick(_reso->GetTitleBar()->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(_reso->isHidden());
}

void TestE2EOutput::outputSettingsReachTheDevice()
{
    auto* combo = _panel->findChild<QComboBox*>("comboBox");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 2); // AUX 2
    auto* yuv = _panel->findChild<QPushButton*>("pushButton_2");
    auto* rgb = _panel->findChild<QPushButton*>("pushButton");
    QVERIFY(rgb->isChecked());

    QTest::mouseClick(yuv, Qt::LeftButton);
    QVERIFY(waitUntil([&] { return count(sim::kCmdSetOutputHdmi) == 1; }, kDeadlineMs));
    sim::ReceivedFrame f = last(sim::kCmdSetOutputHdmi);
    QVERIFY(f.acked);
    const MachineData& d = record();
    const quint8 fields[15] = {d.B_HdmiColorSpace,   d.B_RgbLimited,       d.B_ResoMode,
                               d.B_AuxColorSpace[0], d.B_AuxColorSpace[1], d.B_AuxColorSpace[2],
                               d.B_AuxColorSpace[3], d.B_AuxRgbLimited[0], d.B_AuxRgbLimited[1],
                               d.B_AuxRgbLimited[2], d.B_AuxRgbLimited[3], d.B_AuxResoMode[0],
                               d.B_AuxResoMode[1],   d.B_AuxResoMode[2],   d.B_AuxResoMode[3]};
    const int sent[15] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    for (std::size_t k = 0; k < 15; ++k) {
        QCOMPARE(int(f.p(k)), sent[k]);
        QCOMPARE(int(fields[k]), sent[k]);
    }
    QVERIFY(waitUntil([&] { return _peer->stateCopy().global.auxColorSpace[1] == 1; }, kDeadlineMs));

    QTest::mouseClick(_panel->findChild<QPushButton*>("pushButton_4"), Qt::LeftButton); // DVI Mode
    QVERIFY(waitUntil([&] { return count(sim::kCmdSetOutputHdmi) == 2; }, kDeadlineMs));
    f = last(sim::kCmdSetOutputHdmi);
    QCOMPARE(int(f.p(12)), 0);
    QCOMPARE(int(f.p(4)), 1);
    // Its answer is in before the processor changes on its own.
    QVERIFY(_answers->waitAnswered(*_peer, f));

    // The processor's global report puts the buttons into its state.
    _peer->editState([](sim::SimState& s) {
        s.global.auxColorSpace[1] = 0;
        s.global.auxResoMode[1] = 1;
    });
    QVERIFY(_peer->sendReport(sim::kRepGlobal, _peer->stateCopy().globalReport()));
    QVERIFY(waitUntil([&] { return rgb->isChecked(); }, kDeadlineMs));
    QVERIFY(!yuv->isChecked());
    QVERIFY(_panel->findChild<QPushButton*>("pushButton_3")->isChecked()); // HDMI Mode
    QCOMPARE(int(record().B_AuxColorSpace[1]), 0);
}

void TestE2EOutput::auxRoutingReachesTheDevice()
{
    pages().showTab(MainWindow::kTabAux);
    PaintCellCtrl* canvas = _aux->GetPaintCellCtrl();
    QCOMPARE(canvas->GetLayerCell(0)->mCaption, QStringLiteral("AUX 1: Input 1:HDMI"));
    QCOMPARE(canvas->GetLayerCell(2)->mCaption, QStringLiteral("AUX 3: Input 10:SDI"));

    // Select AUX 4 on the canvas.
    PicVideoCell* cell = canvas->GetLayerCell(3);
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(canvas->GetFocusCell(), cell);

    // The side input list's click on input slot 5 (it calls this slot).
    QSignalSpy globalReports(_hub, &MiddleHandler::SigUIRefreshAllCfg);
    _aux->On_SigClickInputSrc(5);
    QCOMPARE(cell->mCaption, QStringLiteral("AUX 4: Input 6:DP"));
    QVERIFY(waitUntil([&] { return count(sim::kCmdSetAuxSource) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame f = last(sim::kCmdSetAuxSource);
    QVERIFY(f.acked);
    const int sources[4] = {0, 17, 9, 17};
    for (std::size_t a = 0; a < 4; ++a)
        QCOMPARE(int(f.p(a)), sources[a]);
    QVERIFY(waitUntil([&] { return _peer->stateCopy().global.auxInput[3] == 17; }, kDeadlineMs));
    QCOMPARE(record().DW_AuxInputEnum[3], 17u);

    // The processor's global report comes back and the cells keep their routing.
    QVERIFY(waitUntil([&] { return !globalReports.isEmpty(); }, kDeadlineMs));
    QCOMPARE(cell->mCaption, QStringLiteral("AUX 4: Input 6:DP"));
    QCOMPARE(canvas->GetLayerCell(1)->GetShowRect(), QRect(4452, 0, 1920, 1200));
    screenshot(QStringLiteral("e2e_aux_page.png"));
    pages().showTab(MainWindow::kTabOutput);
}

void TestE2EOutput::silentDeviceEndsInTimeOutNotice()
{
    QTest::mouseClick(_panel->ResoButton(0), Qt::LeftButton);
    _peer->stop();

    QTest::mouseClick(_reso->ModeButton(2), Qt::LeftButton); // 1920 x 1080 50Hz
    QCOMPARE(int(record().ResoCfg[0].DW_ResoId), 2);
    QCOMPARE(frameRect(), QRect(0, 0, 1920, 1080));
    QVERIFY(_reso->progress()->timer()->isActive());

    // Half way, no notice yet; at the 100th tick (10 s) the notice.
    QVERIFY(waitUntil([&] { return _reso->progress()->count() >= 50; }, kDeadlineMs));
    QCOMPARE(boxes::countShowing(QStringLiteral("Change Output Resolution Timeout"), _reso), 0);
    QVERIFY(waitUntil(
        [&] { return boxes::countShowing(QStringLiteral("Change Output Resolution Timeout"), _reso) == 1; }, kDeadlineMs));
    QCOMPARE(_reso->progress()->count(), 100);
    QVERIFY(!_reso->progress()->timer()->isActive());
    // The record keeps what was written.
    QCOMPARE(int(record().ResoCfg[0].DW_ResoId), 2);
    boxes::closeAll(_reso);
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestE2EOutput>(argc, argv, {kHost});
}

#include "tst_gl_e2e_output.moc"
