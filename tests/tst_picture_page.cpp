// The PICTURE page on the offscreen platform with a hub of its own: the
// colour-temperature table, the level and layer sliders and the bytes they
// send, the colour temperature choice, the device's picture reports, the
// resets and their confirmation, and the Escape key.

// Mouse events through the window system, so that a held button stays held.
#define QTEST_QPA_MOUSE_HANDLING

#include "KOV_PicSetDlg.h"
#include "FieldTyping.h"
#include "KovResources.h"
#include "LayerPicSetTabDlg.h"
#include "MsgBoxDriver.h"
#include "PageHub.h"
#include "PictureRules.h"
#include "SimFrame.h"
#include "SimState.h"
#include "SliderComb.h"
#include "SliderHand.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

using pagehub::Sent;

namespace {

QLineEdit* field(SliderComb* s)
{
    // First QLineEdit anywhere under the slider, searched recursively; each SliderComb here is
    // expected to hold one value field.
    return s->findChild<QLineEdit*>();
}

// Types text into a slider's value field and finishes the entry.
void typeInto(SliderComb* s, const QString& text)
{
    // Hands the slider's field to the QLineEdit overload of typeInto.
    typeInto(field(s), text);
}

} // namespace

class TstPicturePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndStart();
    void colourTemperatureTable_data();
    void colourTemperatureTable();
    void levelSliders_data();
    void levelSliders();
    void layerSliders_data();
    void layerSliders();
    void customGainsAreSentAsShown();
    void heldSliderSendsTheHand_data();
    void heldSliderSendsTheHand();
    void pictureReportShowsWithoutSending();
    void outOfRangeLevelsShownAndSentClamped();
    void unknownModeNeverSwallowsAChoice();
    void colourTemperatureAndLayerReset();
    void resetLayerParam_data();
    void resetLayerParam();
    void escapeKeepsThePage();
    void languageChange();

private:
    // Tab l holds layer l + 1, as its tab text layer-N shows.
    LayerPicSetTabDlg* tab(int l) const { return _page->LayerTab(l); }
    MachineData* record() const { return _hub->GetCurrentMachineData(); }
    // The edited bank: the device shows bank 0, the page edits bank 1.
    MosaicLayerData& layer(int l) const { return record()->LayerCfg[1].MosaicLayer[l]; }
    // Frames the hub has sent, filtered to one command; counts and p bytes are read from these.
    QVector<Sent> sent(uint16_t cmd) const { return pagehub::sent(*_hub, cmd); }
    // Reports one layer of one bank as the device would, with only what edit sets differing from
    // SimState's defaults.
    void pictureReport(int bank, int l, const std::function<void(sim::SimLayer&)>& edit);

    pagehub::Hub _hub;
    std::unique_ptr<KOV_PicSetDlg> _page;
};

void TstPicturePage::initTestCase()
{
    // Registered once for the whole run rather than once per test.
    KovInitResources();
}

void TstPicturePage::init()
{
    // A new hub for every test, so sent() sees only this test's frames and the record starts
    // fresh.
    _hub = pagehub::makeHub();
    record()->DW_DisplaySwitch = 0;
    _page = std::make_unique<KOV_PicSetDlg>(nullptr, _hub.get());
    // The page is sized, shown and exposed before any test runs, so clicks, key focus and label
    // widths act on a laid-out window.
    _page->resize(900, 760);
    _page->show();
    QVERIFY(QTest::qWaitForWindowExposed(_page.get()));
}

void TstPicturePage::cleanup()
{
    // The page was built with the hub's raw pointer, so it is destroyed first.
    _page.reset();
    _hub.reset();
}

void TstPicturePage::pictureReport(int bank, int l, const std::function<void(sim::SimLayer&)>& edit)
{
    // A fresh state: bank and layer pick one layer, and every other value stays at its default.
    sim::SimState s;
    edit(s.banks[bank].layers[l]);
    pagehub::report(*_hub, sim::kRepPicture, s.pictureReport(bank, l));
}

void TstPicturePage::formAndStart()
{
    QCOMPARE(_page->windowTitle(), QStringLiteral("Dialog"));
    // At least 800 wide; as tall as its contents need, which the tab of the
    // smallest window (1366 x 700) has room for.
    QCOMPARE(_page->minimumWidth(), 800);
    // On failure the message shows the actual minimum height.
    QVERIFY2(_page->minimumHeight() <= 665, qPrintable(QString::number(_page->minimumHeight())));
    auto* tabs = _page->findChild<QTabWidget*>("tabWidget");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 4);
    for (int l = 0; l < 4; ++l) {
        QCOMPARE(tabs->tabText(l), QStringLiteral("layer-%1").arg(l + 1));
        // Tab pages are named 0 to 3, the layer index.
        QCOMPARE(tabs->widget(l)->objectName(), QString::number(l));
    }
    QCOMPARE(_page->findChild<QPushButton*>("pushButton")->text(), QStringLiteral("Reset Layer Param"));

    // Levels: "OFF" at the top of the brightness level, gamma at 5.0.
    QCOMPARE(_page->LevelSlider(KOV_PicSetDlg::kBrightLevel)->objectName(), QStringLiteral("0"));
    // At start the brightness level shows OFF, its top value 17 (see levelSliders_data).
    QCOMPARE(field(_page->LevelSlider(KOV_PicSetDlg::kBrightLevel))->text(), QStringLiteral("OFF"));
    QCOMPARE(field(_page->LevelSlider(KOV_PicSetDlg::kGamma))->text(), QStringLiteral("5"));

    // Each tab: "6500K" with its gains, not editable; the labels keep their spelling.
    const QStringList labels = {"Brightness", "Contranst", "Saturation", "Red", "Green", "Blue"};
    for (int k = 0; k < LayerPicSetTabDlg::kSliderCount; ++k) {
        SliderComb* s = tab(0)->Slider(PicSlider(k));
        QCOMPARE(s->objectName(), QString::number(k));
        // Checked first, so a slider without a label fails here instead of dereferencing null on
        // the next line.
        QVERIFY(s->findChildren<QLabel*>().size() >= 1);
        QCOMPARE(s->findChild<QLabel*>()->text(), labels[k]);
    }
    QComboBox* combo = tab(0)->ColorTempCombo();
    // Eight temperatures at indices 0 to 7, then Custom at 8.
    QCOMPARE(combo->count(), 9);
    QCOMPARE(combo->currentText(), QStringLiteral("6500K"));
    QCOMPARE(combo->itemText(8), QStringLiteral("Custom"));
    for (PicSlider k : {PIC_RED, PIC_GREEN, PIC_BLUE}) {
        // With a preset temperature, the red, green and blue bars are disabled and show the 6500K
        // gains.
        QVERIFY(!tab(0)->Slider(k)->findChild<QSlider*>()->isEnabled());
        QCOMPARE(field(tab(0)->Slider(k))->text(), QStringLiteral("128"));
    }
    // Building and showing the page sends nothing.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstPicturePage::colourTemperatureTable_data()
{
    // mode is both the table index and the combo index.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");

    QTest::newRow("4000K") << 0 << "4000K" << 128 << 107 << 81;
    QTest::newRow("5000K") << 1 << "5000K" << 128 << 114 << 103;
    // 6500K keeps all three gains at 128, the same as the untouched Custom entry.
    QTest::newRow("6500K") << 2 << "6500K" << 128 << 128 << 128;
    QTest::newRow("7500K") << 3 << "7500K" << 119 << 120 << 128;
    QTest::newRow("8200K") << 4 << "8200K" << 114 << 116 << 128;
    QTest::newRow("9300K") << 5 << "9300K" << 107 << 112 << 128;
    QTest::newRow("10000K") << 6 << "10000K" << 104 << 109 << 128;
    QTest::newRow("11500K") << 7 << "11500K" << 99 << 106 << 128;
    QTest::newRow("Custom at first") << 8 << "Custom" << 128 << 128 << 128;
}

void TstPicturePage::colourTemperatureTable()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);

    // The default table is indexed by mode, and each entry carries its own mode first.
    const ColorTempData entry = PictureRules::DefaultColorTempTable()[mode];
    QCOMPARE(entry, (ColorTempData{mode, quint8(r), quint8(g), quint8(b)}));

    // Choosing it shows its gains and sends the mode; only "Custom" opens the gains.
    QComboBox* combo = tab(1)->ColorTempCombo();
    QCOMPARE(combo->itemText(mode), text);
    // The combo first moves to another entry, so that choosing mode is a change and emits. For
    // 6500K, already current at start, it goes 2 to 3 and back to 2; any other mode goes through 2
    // first.
    combo->setCurrentIndex(mode == 2 ? 3 : 2); // start from another entry
    // That detour sends a frame of its own, so only the difference is checked.
    const int before = sent(sim::kCmdSetLayerPicture).size();
    combo->setCurrentIndex(mode);
    const QVector<Sent> frames = sent(sim::kCmdSetLayerPicture);
    QCOMPARE(frames.size(), before + 1);
    // p1 is the layer (1 for tab(1)) and p7 the mode.
    QCOMPARE(int(frames.last().p[1]), 1);
    QCOMPARE(int(frames.last().p[7]), mode);
    QCOMPARE(field(tab(1)->Slider(PIC_RED))->text(), QString::number(r));
    QCOMPARE(field(tab(1)->Slider(PIC_GREEN))->text(), QString::number(g));
    QCOMPARE(field(tab(1)->Slider(PIC_BLUE))->text(), QString::number(b));
    // Only Custom, index 8, lets the gains be edited.
    QCOMPARE(tab(1)->Slider(PIC_RED)->findChild<QSlider*>()->isEnabled(), mode == 8);
}

void TstPicturePage::levelSliders_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("gamma");

    // Typing into the brightness level stores it and leaves gamma at 50.
    QTest::newRow("BrightLevel 9") << 0 << "9" << "9" << 9 << 50;
    QTest::newRow("BrightLevel OFF is 17") << 0 << "OFF" << "OFF" << 17 << 50;
    // Gamma is stored in tenths and shown with one decimal: 2.25 stores 22 and shows 2.2.
    QTest::newRow("Gamma 2.25 stores 22") << 1 << "2.25" << "2.2" << 17 << 22;
    // 2.3 has no exact binary form. The row requires 23, not the 22 that truncating a product just
    // under 23 would give.
    QTest::newRow("Gamma 2.3 stores 23 (single precision)") << 1 << "2.3" << "2.3" << 17 << 23;
    // Gamma 0 is shown as OFF, like the top brightness level.
    QTest::newRow("Gamma at its minimum shows OFF and stores 0") << 1 << "0" << "OFF" << 17 << 0;
    // Above the range the value is clamped: 7 shows 5 and stores 50.
    QTest::newRow("Gamma above 5 stays 5") << 1 << "7" << "5" << 17 << 50;
}

void TstPicturePage::levelSliders()
{
    QFETCH(int, slider);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, level);
    QFETCH(int, gamma);

    // Start where the page shows: 17 and 5.0.
    record()->B_BrightLevel = 17;
    record()->B_GammaValue = 50;
    if (slider == 0)
        _page->LevelSlider(0)->SetValue(5, false); // so that "OFF" is a change
    SliderComb* s = _page->LevelSlider(slider);
    // Return finishes the entry; it presses no button of the page.
    bool boxShown = false;
    // Arms an answer for the next message box: it would be cancelled and would set boxShown, so a
    // box opened by Return shows up as a failure instead of blocking.
    boxes::answerNext(_page.get(), int(QDialogButtonBox::Cancel), nullptr, [&] { boxShown = true; });
    typeInto(s, typed);
    // A zero-time wait lets queued events run, so a box posted by Return would appear before the
    // check.
    QTest::qWait(0);
    QVERIFY2(!boxShown, "Return in a value field asked to reset the layers");
    QCOMPARE(field(s)->text(), shown);
    QCOMPARE(int(record()->B_BrightLevel), level);
    QCOMPARE(int(record()->B_GammaValue), gamma);
    const QVector<Sent> frames = sent(sim::kCmdSetBrightGamma);
    // Exactly one brightness/gamma frame for one finished entry.
    QCOMPARE(frames.size(), 1);
    QCOMPARE(int(frames[0].p[0]), level);
    QCOMPARE(int(frames[0].p[1]), gamma);
    // p0 is the level, p1 the gamma and p2 a fixed 0x55, and the frame is addressed to the
    // device's IP.
    QCOMPARE(int(frames[0].p[2]), 0x55);
    QCOMPARE(frames[0].ip, pagehub::kDeviceIp);
}

void TstPicturePage::layerSliders_data()
{
    QTest::addColumn<int>("layerIdx");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("byte");

    // Each level's byte in the picture command: brightness p3, contrast p4, saturation p5.
    QTest::newRow("layer 1 brightness") << 0 << int(PIC_BRIGHTNESS) << 3;
    QTest::newRow("layer 3 contrast") << 2 << int(PIC_CONTRAST) << 4;
    QTest::newRow("layer 4 saturation") << 3 << int(PIC_SATURATION) << 5;
}

void TstPicturePage::layerSliders()
{
    QFETCH(int, layerIdx);
    QFETCH(int, slider);
    QFETCH(int, byte);

    // Fields the slider does not touch are set so the frames can show they ride along: hue in p6,
    // mode in p7, reserved byte 1 in p12.
    layer(layerIdx).B_Hue = 33;
    layer(layerIdx).B_ColorTempMode = 5;
    layer(layerIdx).B_PicReserved[1] = 7;
    SliderComb* s = tab(layerIdx)->Slider(PicSlider(slider));
    // Typing 70 sends the first frame; each Right arrow then sends one more, so the three frames
    // carry 70, 71 and 72.
    typeInto(s, "70");
    // Arrow keys send at every step.
    QSlider* bar = s->findChild<QSlider*>();
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);

    const QVector<Sent> frames = sent(sim::kCmdSetLayerPicture);
    QCOMPARE(frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Sent& f = frames[i];
        QCOMPARE(int(f.p[0]), 1);            // the edited bank
        QCOMPARE(int(f.p[1]), layerIdx);     // the layer in p1 ...
        QCOMPARE(int(f.p[2]), 0x55);         // ... not in p2
        QCOMPARE(int(f.p[byte]), 70 + i);
        QCOMPARE(int(f.p[6]), 33);           // hue rides along
        QCOMPARE(int(f.p[7]), 5);
        QCOMPARE(int(f.p[12]), 7);
    }
    // The record of the edited bank ends at the last step, 72.
    QCOMPARE(int(byte == 3 ? layer(layerIdx).B_Brightness
                  : byte == 4 ? layer(layerIdx).B_Contrast : layer(layerIdx).B_Saturation),
             72);
    // The bank on the program output is not touched.
    QCOMPARE(int(record()->LayerCfg[0].MosaicLayer[layerIdx].B_Brightness), 0);
}

void TstPicturePage::heldSliderSendsTheHand_data()
{
    QTest::addColumn<bool>("level");  // "BrightLevel", else "Brightness" of layer 1
    QTest::addColumn<int>("dragTo");
    QTest::addColumn<int>("moveOn");  // -1: let go where it was when the report came
    QTest::addColumn<int>("goes");

    QTest::newRow("BrightLevel to 12, report 2, let go") << true << 12 << -1 << 12;
    // For example, drag to 12, report 2, move on to 14: one frame with p0 14 and p1 30, so the
    // hand's last position wins over the report.
    QTest::newRow("BrightLevel to 12, report 2, moved on to 14") << true << 12 << 14 << 14;
    QTest::newRow("Brightness to 60, report 20, let go") << false << 60 << -1 << 60;
    QTest::newRow("Brightness to 60, report 20, moved on to 55") << false << 60 << 55 << 55;
}

void TstPicturePage::heldSliderSendsTheHand()
{
    QFETCH(bool, level);
    QFETCH(int, dragTo);
    QFETCH(int, moveOn);
    QFETCH(int, goes);

    // The processor reports its level and gamma, and layer 1's brightness and contrast.
    const auto report = [this](int brightLevel, int gamma, int brightness, int contrast) {
        sim::SimState st;
        st.global.brightLevel = uint8_t(brightLevel);
        st.global.gammaValue = uint8_t(gamma);
        pagehub::report(*_hub, sim::kRepGlobal, st.globalReport());
        pictureReport(1, 0, [&](sim::SimLayer& L) {
            L.brightness = uint8_t(brightness);
            L.contrast = uint8_t(contrast);
        });
    };
    // Starting point: level 5, gamma 50, brightness 40, contrast 50.
    report(5, 50, 40, 50);
    SliderComb* held = level ? _page->LevelSlider(KOV_PicSetDlg::kBrightLevel) : tab(0)->Slider(PIC_BRIGHTNESS);
    SliderComb* other = level ? _page->LevelSlider(KOV_PicSetDlg::kGamma) : tab(0)->Slider(PIC_CONTRAST);
    QSlider* bar = held->findChild<QSlider*>();
    QCOMPARE(bar->value(), level ? 5 : 40);
    const uint16_t cmd = level ? sim::kCmdSetBrightGamma : sim::kCmdSetLayerPicture;

    // Presses through the window system (QTEST_QPA_MOUSE_HANDLING), so the button stays down
    // between moves.
    SliderHand hand(bar);
    QVERIFY(hand.press());
    QVERIFY(hand.moveTo(dragTo));
    // Nothing is sent while the bar is held.
    QVERIFY(sent(cmd).isEmpty());

    // Another controller (or the answer to an earlier drag) reports meanwhile.
    report(2, 30, 20, 70);
    // The held bar and its field ignore the report, while the other slider takes it: gamma 30
    // shows as 3, and contrast as 70.
    QCOMPARE(bar->value(), dragTo);
    QCOMPARE(field(held)->text(), QString::number(dragTo));
    QCOMPARE(field(other)->text(), level ? QStringLiteral("3") : QStringLiteral("70"));
    if (moveOn >= 0)
        QVERIFY(hand.moveTo(moveOn));
    QVERIFY(sent(cmd).isEmpty());

    // The release sends what the hand let go at, once, beside what was reported.
    hand.release();
    const QVector<Sent> frames = sent(cmd);
    QCOMPARE(frames.size(), 1);
    if (level) {
        QCOMPARE(int(frames[0].p[0]), goes);
        // Gamma goes out as the reported 30, not the 50 from before the drag.
        QCOMPARE(int(frames[0].p[1]), 30);
        QCOMPARE(int(record()->B_BrightLevel), goes);
    } else {
        // p1 0 is layer 1's index, and contrast goes out as the reported 70.
        QCOMPARE(int(frames[0].p[1]), 0);
        QCOMPARE(int(frames[0].p[3]), goes);
        QCOMPARE(int(frames[0].p[4]), 70);
        QCOMPARE(int(layer(0).B_Brightness), goes);
    }
    QCOMPARE(bar->value(), goes);

    // The processor's answer is shown, and sends nothing.
    report(level ? goes : 2, 30, level ? 20 : goes, 70);
    QCOMPARE(bar->value(), goes);
    // Showing the answer sends no second frame.
    QCOMPARE(sent(cmd).size(), 1);
}

void TstPicturePage::customGainsAreSentAsShown()
{
    // The record holds other gains than the tab's custom entry.
    layer(0).B_ColorTempMode = 2;
    layer(0).B_ColorTempR = 10;
    layer(0).B_ColorTempG = 20;
    layer(0).B_ColorTempB = 30;
    QComboBox* combo = tab(0)->ColorTempCombo();
    QTest::keyClick(combo, Qt::Key_End); // "Custom"
    QCOMPARE(combo->currentIndex(), 8);
    for (PicSlider k : {PIC_RED, PIC_GREEN, PIC_BLUE}) {
        QVERIFY(tab(0)->Slider(k)->findChild<QSlider*>()->isEnabled());
        // Choosing Custom shows the tab's 128s, not the record's 10, 20 and 30, and enables the
        // bars.
        QCOMPARE(field(tab(0)->Slider(k))->text(), QStringLiteral("128"));
    }
    QVector<Sent> frames = sent(sim::kCmdSetLayerPicture);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(int(frames[0].p[7]), 8);
    // The single frame sends mode 8 with the gains as shown: p8 to p10 are all 128.
    QCOMPARE(int(frames[0].p[8]), 128);
    QCOMPARE(int(frames[0].p[9]), 128);
    QCOMPARE(int(frames[0].p[10]), 128);

    // Red 200: kept as the tab's custom gain and sent.
    typeInto(tab(0)->Slider(PIC_RED), "200");
    // The typed gain is kept in the tab's entry 8, and p8 of the latest frame carries it.
    QCOMPARE(tab(0)->ColorTemp(8).R, quint8(200));
    QCOMPARE(int(sent(sim::kCmdSetLayerPicture).last().p[8]), 200);

    // A preset shows its own gains and leaves the record's custom gains alone.
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    // Three steps up from index 8 reach index 5.
    QTest::keyClick(combo, Qt::Key_Up); // "9300K"
    QCOMPARE(combo->currentText(), QStringLiteral("9300K"));
    // 9300K's red from the table, 107, with the bar disabled again.
    QCOMPARE(field(tab(0)->Slider(PIC_RED))->text(), QStringLiteral("107"));
    QVERIFY(!tab(0)->Slider(PIC_RED)->findChild<QSlider*>()->isEnabled());
    // The record's red is 200, as the Custom edit left it.
    QCOMPARE(int(layer(0).B_ColorTempR), 200);
    // The preset frame carries mode 5.
    QCOMPARE(int(sent(sim::kCmdSetLayerPicture).last().p[7]), 5);

    // Back to "Custom": the tab's 200 is shown and sent.
    QTest::keyClick(combo, Qt::Key_End);
    // Back on Custom, the tab's 200 returns, both shown and sent with mode 8.
    QCOMPARE(field(tab(0)->Slider(PIC_RED))->text(), QStringLiteral("200"));
    QCOMPARE(int(sent(sim::kCmdSetLayerPicture).last().p[8]), 200);
    QCOMPARE(int(sent(sim::kCmdSetLayerPicture).last().p[7]), 8);
}

void TstPicturePage::pictureReportShowsWithoutSending()
{
    // Mode 5 moves the combo box to "9300K" and shows its gains.
    pictureReport(1, 2, [](sim::SimLayer& L) {
        L.brightness = 11;
        L.contrast = 22;
        L.saturation = 33;
        L.colorTempMode = 5;
    });
    QCOMPARE(field(tab(2)->Slider(PIC_BRIGHTNESS))->text(), QStringLiteral("11"));
    QCOMPARE(field(tab(2)->Slider(PIC_CONTRAST))->text(), QStringLiteral("22"));
    QCOMPARE(field(tab(2)->Slider(PIC_SATURATION))->text(), QStringLiteral("33"));
    QCOMPARE(tab(2)->ColorTempCombo()->currentText(), QStringLiteral("9300K"));
    // 9300K's gains from the table: 107, 112 and 128.
    QCOMPARE(field(tab(2)->Slider(PIC_RED))->text(), QStringLiteral("107"));
    QCOMPARE(field(tab(2)->Slider(PIC_GREEN))->text(), QStringLiteral("112"));
    QCOMPARE(field(tab(2)->Slider(PIC_BLUE))->text(), QStringLiteral("128"));

    // Custom gains from the device become the tab's custom entry.
    pictureReport(1, 3, [](sim::SimLayer& L) {
        L.colorTempMode = 8;
        L.colorTempR = 90;
        L.colorTempG = 91;
        L.colorTempB = 92;
    });
    QCOMPARE(tab(3)->ColorTempCombo()->currentText(), QStringLiteral("Custom"));
    // Mode 8 from the device replaces the tab's entry 8 and enables the bars.
    QCOMPARE(tab(3)->ColorTemp(8), (ColorTempData{8, 90, 91, 92}));
    QCOMPARE(field(tab(3)->Slider(PIC_GREEN))->text(), QStringLiteral("91"));
    QVERIFY(tab(3)->Slider(PIC_GREEN)->findChild<QSlider*>()->isEnabled());

    // The bank on the program output (bank 0) is not shown.
    pictureReport(0, 2, [](sim::SimLayer& L) { L.brightness = 99; });
    // Still the 11 from the bank 1 report.
    QCOMPARE(field(tab(2)->Slider(PIC_BRIGHTNESS))->text(), QStringLiteral("11"));

    // Device reports only update widgets; no frame is sent.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstPicturePage::outOfRangeLevelsShownAndSentClamped()
{
    pictureReport(1, 0, [](sim::SimLayer& L) {
        // Brightness 150 and saturation 255 are past 100 and are shown as 100; contrast 40 is in
        // range.
        L.brightness = 150;
        L.contrast = 40;
        L.saturation = 255;
    });
    QCOMPARE(field(tab(0)->Slider(PIC_BRIGHTNESS))->text(), QStringLiteral("100"));
    QCOMPARE(field(tab(0)->Slider(PIC_SATURATION))->text(), QStringLiteral("100"));
    sim::SimState global;
    // Level 30 is past 17 and shows OFF; gamma 80 is past 50 and shows 5.
    global.global.brightLevel = 30;
    global.global.gammaValue = 80;
    pagehub::report(*_hub, sim::kRepGlobal, global.globalReport());
    QCOMPARE(field(_page->LevelSlider(0))->text(), QStringLiteral("OFF"));
    QCOMPARE(field(_page->LevelSlider(1))->text(), QStringLiteral("5"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    // The next edit sends what the sliders show, not the device's bytes.
    typeInto(tab(0)->Slider(PIC_CONTRAST), "41");
    const Sent picture = sent(sim::kCmdSetLayerPicture).last();
    QCOMPARE(int(picture.p[3]), 100);
    QCOMPARE(int(picture.p[4]), 41);
    QCOMPARE(int(picture.p[5]), 100);
    // Gamma 1 goes out as 10, with the level as shown (17), not the reported 30.
    typeInto(_page->LevelSlider(1), "1");
    const Sent levels = sent(sim::kCmdSetBrightGamma).last();
    QCOMPARE(int(levels.p[0]), 17);
    QCOMPARE(int(levels.p[1]), 10);
}

void TstPicturePage::unknownModeNeverSwallowsAChoice()
{
    // Twice a mode the table does not know: the combo box shows nothing, the
    // gains stay as they were.
    for (int i = 0; i < 2; ++i)
        pictureReport(1, 0, [](sim::SimLayer& L) { L.colorTempMode = 12; });
    // -1 means no item is selected, so no operator choice can match the current one.
    QCOMPARE(tab(0)->ColorTempCombo()->currentIndex(), -1);
    QCOMPARE(field(tab(0)->Slider(PIC_RED))->text(), QStringLiteral("128"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    // The operator's next choice is sent.
    QTest::keyClick(tab(0)->ColorTempCombo(), Qt::Key_Down);
    QCOMPARE(tab(0)->ColorTempCombo()->currentText(), QStringLiteral("4000K"));
    QCOMPARE(sent(sim::kCmdSetLayerPicture).size(), 1);
    QCOMPARE(int(sent(sim::kCmdSetLayerPicture)[0].p[7]), 0);
}

void TstPicturePage::colourTemperatureAndLayerReset()
{
    // Layer 2 of the edited bank starts with Custom gains 1, 2, 3 and brightness 80.
    layer(1).B_ColorTempMode = 8;
    layer(1).B_ColorTempR = 1;
    layer(1).B_ColorTempG = 2;
    layer(1).B_ColorTempB = 3;
    layer(1).B_Brightness = 80;
    // The record is pushed to the widgets by hand before the checks.
    _page->UiRefreshAll();
    QCOMPARE(tab(1)->ColorTempCombo()->currentText(), QStringLiteral("Custom"));
    // The buttons are clicked where the operator sees them: on the tab of layer 2.
    _page->findChild<QTabWidget*>("tabWidget")->setCurrentIndex(1);

    // Colour temperature "Reset": "6500K", one picture command, nothing else changed.
    QTest::mouseClick(tab(1)->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QCOMPARE(tab(1)->ColorTempCombo()->currentText(), QStringLiteral("6500K"));
    QCOMPARE(int(layer(1).B_ColorTempMode), 2);
    QCOMPARE(int(layer(1).B_Brightness), 80);
    // Only the mode changes: one frame with p7 2, brightness still 80, and the gains locked again.
    QCOMPARE(sent(sim::kCmdSetLayerPicture).size(), 1);
    QCOMPARE(int(sent(sim::kCmdSetLayerPicture)[0].p[7]), 2);
    QVERIFY(!tab(1)->Slider(PIC_RED)->findChild<QSlider*>()->isEnabled());

    // Layer "Reset": every level 50, hue and sharpness too; the gains stay.
    QTest::mouseClick(tab(1)->findChild<QPushButton*>("Reset_Btn"), Qt::LeftButton);
    const MosaicLayerData& L = layer(1);
    QCOMPARE(int(L.B_Brightness), 50);
    QCOMPARE(int(L.B_Contrast), 50);
    QCOMPARE(int(L.B_Saturation), 50);
    QCOMPARE(int(L.B_Hue), 50);
    QCOMPARE(int(L.B_Sharpness), 50);
    QCOMPARE(int(L.B_ColorTempMode), 2);
    QCOMPARE(int(L.B_ColorTempR), 1);
    const QVector<Sent> frames = sent(sim::kCmdSetLayerPicture);
    QCOMPARE(frames.size(), 2);
    // p3 to p6 carry brightness, contrast, saturation and hue, all 50 in the second frame.
    for (int b = 3; b <= 6; ++b)
        QCOMPARE(int(frames[1].p[b]), 50);
    // Red stays 1 in p8.
    QCOMPARE(int(frames[1].p[8]), 1);
    QCOMPARE(field(tab(1)->Slider(PIC_BRIGHTNESS))->text(), QStringLiteral("50"));
}

void TstPicturePage::resetLayerParam_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("levelBefore");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("levels");

    // From level 9 the reset also sends level 17; at 17 that is no change, so no level frame goes
    // out.
    QTest::newRow("OK from level 9: four layers and the level")
        << int(QDialogButtonBox::Ok) << 9 << 4 << 1;
    QTest::newRow("OK at level 17: four layers, no level command")
        << int(QDialogButtonBox::Ok) << 17 << 4 << 0;
    // Cancel leaves the 90s and sends nothing.
    QTest::newRow("Cancel changes nothing") << int(QDialogButtonBox::Cancel) << 9 << 0 << 0;
}

void TstPicturePage::resetLayerParam()
{
    QFETCH(int, answer);
    QFETCH(int, levelBefore);
    QFETCH(int, pictures);
    QFETCH(int, levels);

    record()->B_BrightLevel = quint8(levelBefore);
    record()->B_GammaValue = 30;
    // Every layer starts at 90, so the reset to 50 can be seen.
    for (int l = 0; l < 4; ++l)
        layer(l).B_Brightness = 90;
    _page->UiRefreshAll();

    QString text;
    bool answered = false;
    // The box is answered with the row's button, and its title and text are captured, joined by
    // '|'.
    boxes::answerNext(_page.get(), answer, &text, [&] { answered = true; });
    // The page's own pushButton, Reset Layer Param.
    QTest::mouseClick(_page->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(text, QStringLiteral("Tips|Reset All Layers Parameters?"));

    const QVector<Sent> frames = sent(sim::kCmdSetLayerPicture);
    QCOMPARE(frames.size(), pictures);
    // One frame per layer in order: p1 runs 0 to 3, each with brightness 50.
    for (int l = 0; l < pictures; ++l) {
        QCOMPARE(int(frames[l].p[1]), l);
        QCOMPARE(int(frames[l].p[3]), 50);
    }
    QCOMPARE(sent(sim::kCmdSetBrightGamma).size(), levels);
    if (levels) {
        QCOMPARE(int(sent(sim::kCmdSetBrightGamma)[0].p[0]), 17);
        QCOMPARE(int(sent(sim::kCmdSetBrightGamma)[0].p[1]), 30); // gamma is not reset
    }
    // Layer 0 is 50 after OK and still 90 after Cancel.
    QCOMPARE(int(layer(0).B_Brightness), pictures ? 50 : 90);
}

void TstPicturePage::escapeKeepsThePage()
{
    _page->setFocus();
    // Escape would reject a plain QDialog and hide it. The page must stay visible, with no result
    // set, and send nothing.
    QTest::keyClick(_page.get(), Qt::Key_Escape);
    QVERIFY(_page->isVisible());
    QCOMPARE(_page->result(), 0);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstPicturePage::languageChange()
{
    QTranslator chinese;
    // The translation is loaded from the Language folder beside the executable.
    QVERIFY(chinese.load(QCoreApplication::applicationDirPath() + "/Language/KOV_417_Chinese.qm"));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents(); // the language change reaches the widgets as events
    auto* tabs = _page->findChild<QTabWidget*>("tabWidget");
    QCOMPARE(tabs->tabText(2), QStringLiteral("图层-3"));
    QCOMPARE(_page->findChild<QPushButton*>("pushButton")->text(), QStringLiteral("复位图层参数"));
    QCOMPARE(_page->LevelSlider(1)->findChild<QLabel*>()->text(), QStringLiteral("伽马"));
    QCOMPARE(tab(0)->Slider(PIC_CONTRAST)->findChild<QLabel*>()->text(), QStringLiteral("对比度"));
    QCOMPARE(tab(0)->ColorTempCombo()->itemText(8), QStringLiteral("自定义"));
    // Temperature names are not translated.
    QCOMPARE(tab(0)->ColorTempCombo()->itemText(5), QStringLiteral("9300K"));
    // Every label still shows its whole text.
    for (int k = 0; k < LayerPicSetTabDlg::kSliderCount; ++k) {
        QLabel* label = tab(0)->Slider(PicSlider(k))->findChild<QLabel*>();
        // A label at least as wide as its text's advance: the translated text is not cut.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }
    // Removing the translator and letting the change events run brings back the English texts.
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    QCOMPARE(tabs->tabText(2), QStringLiteral("layer-3"));
    QCOMPARE(tab(0)->ColorTempCombo()->itemText(8), QStringLiteral("Custom"));
    // Changing the language sends nothing.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

QTEST_MAIN(TstPicturePage)
#include "tst_picture_page.moc"
