// The per-layer editors of the LAYERS page on the offscreen platform, driven
// with real mouse and key events: layer configuration with its shadow panel,
// layer zoom and crop mask. Each edit must change the edited bank's layer in
// the record and queue one layer command with exactly those bytes; showing
// the record must never queue anything.

#define QTEST_QPA_MOUSE_HANDLING

#include "KovResources.h"
#include "FieldTyping.h"
#include "LayerCfgDlg.h"
#include "LayerTestRig.h"
#include "LayerZoomDlg.h"
#include "MsgBoxDriver.h"
#include "ResizeShowComponent.h"
#include "ShadowEffectDlg.h"
#include "SliderComb.h"
#include "TailoringDlg.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

} // namespace

// Each private slot is one QtTest test run in declaration order, and every `_data` slot feeds its
// namesake one row at a time. Every test gets a fresh rig from init(), builds one dialog on the
// rig's hub, drives it with real input, and then checks three things: the record, the frames the
// rig captured and the dialog's signals.
class TstLayerEditors : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so every dialog built later finds what KovInitResources
    // sets up.
    void initTestCase();
    // Runs before each test and before each data row, so no row sees a record, hub or sent frame
    // left by another.
    void init();
    // Runs after each test and each data row.
    void cleanup();

    // Layer configuration.
    void configShowsLayerWithoutSending();
    void windowFields_data();
    void windowFields();
    void toggles_data();
    void toggles();
    void inputComboSendsAndRefreshDoesNot();
    void refreshWithLogoSlotOutsideTableKeepsNextChoice();
    void logoToggle();
    void logoComboMovesLayerWithoutSending();
    void resetWindow_data();
    void resetWindow();
    void canvasSignals();
    void inputSignalReportMarksItems();
    void shadowAndKeysNeverLockEachOther();

    // Zoom.
    void zoomFields_data();
    void zoomFields();
    void zoomButtons_data();
    void zoomButtons();
    void zoomEditorDragSendsOnRelease();
    void zoomEditorHeldAgainstAReport();
    void zoomReportRefreshesShownLayerOnly();

    // Crop mask.
    void cropWorkedExampleThroughFields();
    void cropResetGoesBackToStartingPoint();
    void cropStartingPointFollowsReports();
    void cropDoesNothingWithoutOutputSize();

private:
    // The zoom tab of layer 1, shown, its window at (0,0 960x540); no field has the focus.
    LayerZoomDlg* showZoomOfLayer1();

    // A new rig for each test. Its hub is handed as a raw pointer to every dialog, so the rig must
    // outlive the dialog in `_host`.
    std::unique_ptr<LayerRig> _rig;
    // Owns the dialog under test. Resetting it deletes the previous dialog, so each test keeps at
    // most one.
    std::unique_ptr<QWidget> _host;
};

void TstLayerEditors::initTestCase()
{
    KovInitResources();
}

void TstLayerEditors::init()
{
    _rig = std::make_unique<LayerRig>();
}

void TstLayerEditors::cleanup()
{
    // Drains notices a test left open, so they cannot leak into the next test's takeAll().
    boxes::takeAll();
    // The dialog goes before the rig because it holds the rig's hub as a raw pointer; the reverse
    // order would leave it pointing at a freed hub while it is destroyed.
    _host.reset();
    _rig.reset();
}

// ---- layer configuration ----

void TstLayerEditors::configShowsLayerWithoutSending()
{
    // No parent, so the dialog is a top-level window; `_host` takes ownership on the next line.
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    QCOMPARE(dlg->objectName(), QStringLiteral("LayerCfgDlg"));
    auto* inputs = dlg->findChild<QComboBox*>("InputSrcCBOX");
    auto* logos = dlg->findChild<QComboBox*>("LogoCBOX");
    QVERIFY(inputs && logos);
    // Twelve input items, numbered from 1 and suffixed with the slot's connector family, and three
    // logo items.
    QCOMPARE(inputs->count(), 12);
    QCOMPARE(inputs->itemText(0), QStringLiteral("Input 1:HDMI"));
    QCOMPARE(inputs->itemText(4), QStringLiteral("Input 5:DP"));
    QCOMPARE(inputs->itemText(11), QStringLiteral("Input 12:SDI"));
    QCOMPARE(logos->count(), 3);
    QCOMPARE(logos->itemText(2), QStringLiteral("LOGO 3"));
    for (const char* name : {"LayerOnoffBtn", "LOGOOnoffBtn", "CloneOnoffBtn", "MirrorOnoffBtn", "ResetBtn",
                             "lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"})
        QVERIFY2(dlg->findChild<QWidget*>(name), name);
    // The shadow controls live on a separate panel reached through GetShadowEffectDlg(), not among
    // the dialog's own children.
    QVERIFY(dlg->GetShadowEffectDlg()->findChild<QPushButton*>("OnOffBtn"));

    // A reference into the record. Values written before SetlayerId must appear once the layer is
    // selected.
    MosaicLayerData& L = _rig->layer(2);
    L.DW_LayerInputEnum = 5;
    L.B_Clone = 1;
    L.B_BorderOnOff = 1;
    L.B_BorderWidth = 32;
    dlg->show();
    // The rig's starting window for layer 2 is (200,100 960x540), which the four fields show as x,
    // y, width and height.
    dlg->SetlayerId(2);
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("200"));
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit_2")->text(), QStringLiteral("100"));
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit_3")->text(), QStringLiteral("960"));
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit_4")->text(), QStringLiteral("540"));
    // With the rig's default port table, input value 5 is item 5.
    QCOMPARE(inputs->currentIndex(), 5);
    QVERIFY(dlg->findChild<QPushButton*>("LayerOnoffBtn")->isChecked());
    QVERIFY(dlg->findChild<QPushButton*>("CloneOnoffBtn")->isChecked());
    QVERIFY(!dlg->findChild<QPushButton*>("MirrorOnoffBtn")->isChecked());
    QVERIFY(dlg->GetShadowEffectDlg()->findChild<QPushButton*>("OnOffBtn")->isChecked());
    // A border width of 32 checks the second width button; the toggles rows pair pushButton with
    // 16 and pushButton_2 with 32.
    QVERIFY(dlg->GetShadowEffectDlg()->findChild<QPushButton*>("pushButton_2")->isChecked());

    // A width the panel does not offer leaves the buttons as they were.
    L.B_BorderWidth = 20;
    // A refresh from the hub redraws the layer but must not queue a command, even when the value
    // shown cannot be matched.
    emit _rig->hub->SigUIRefreshLayerData(2);
    QVERIFY(dlg->GetShadowEffectDlg()->findChild<QPushButton*>("pushButton_2")->isChecked());
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayerEditors::windowFields_data()
{
    // Each row types one string into one window field of layer 0 and states the window the record
    // must then hold.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("width"); // of the layer before the edit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QRect>("window"); // afterwards; null when the entry is refused
    // Rows assume a 1920 x 1080 output. The position is clamped to output minus size, never below
    // 0. With 100 and 960 wide, 100 fits. With 100 and 1920 wide, 1920 - 1920 = 0. With 2400 wide
    // the clamp is negative, so 0. A y of 900 with 540 rows gives 1080 - 540 = 540.
    QTest::newRow("Hpos 100, 960 wide") << "lineEdit" << 960 << "100" << QRect(100, 0, 960, 540);
    QTest::newRow("Hpos 100, 1920 wide") << "lineEdit" << 1920 << "100" << QRect(0, 0, 1920, 540);
    QTest::newRow("Hpos, layer wider than the output") << "lineEdit" << 2400 << "100" << QRect(0, 0, 2400, 540);
    QTest::newRow("Vpos past the bottom") << "lineEdit_2" << 960 << "900" << QRect(0, 540, 960, 540);
    // The width is cut at the right edge: x 100 leaves 1920 - 100 = 1820 columns.
    QTest::newRow("Hact 3000 at x 100") << "lineEdit_3" << 960 << "3000" << QRect(100, 0, 1820, 540);
    QTest::newRow("Vact 300") << "lineEdit_4" << 960 << "300" << QRect(0, 0, 960, 300);
    // Zero, letters and negative numbers are refused: nothing stored, sent or signalled.
    QTest::newRow("Hact 0 refused") << "lineEdit_3" << 960 << "0" << QRect();
    QTest::newRow("Hpos letters refused") << "lineEdit" << 960 << "ab" << QRect();
    QTest::newRow("Vact negative refused") << "lineEdit_4" << 960 << "-20" << QRect();
}

void TstLayerEditors::windowFields()
{
    QFETCH(QString, field);
    QFETCH(int, width);
    QFETCH(QString, typed);
    QFETCH(QRect, window);
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(0);
    // The width is written after SetlayerId, so the clamp must use the record's width at edit
    // time, not the width the dialog showed.
    _rig->layer(0).W_LayerHact = quint16(width);
    // Only the width row moves the layer to x 100, so its width is cut at 1820.
    if (field == "lineEdit_3")
        _rig->layer(0).W_LayerHs = 100;
    // Kept so refused rows can prove the record did not change.
    const QRect before = _rig->window(0);
    QSignalSpy moved(dlg, &LayerCfgDlg::sigLayerPosChange);

    typeInto(dlg->findChild<QLineEdit*>(field), typed);

    const QVector<SentFrame> sent = _rig->sent();
    if (window.isNull()) {
        QCOMPARE(_rig->window(0), before);
        QCOMPARE(sent.size(), 0);
        QCOMPARE(moved.count(), 0);
        return;
    }
    const QRect expected = window;
    QCOMPARE(_rig->window(0), expected);
    QCOMPARE(sent.size(), 1);
    // One layer command: p[0] is the edited bank, p[1] must be 0x55 and p[2] is the layer index.
    // The window bytes are read back through layerWindow().
    QCOMPARE(sent[0].cmd, uint16_t(0x080B));
    QCOMPARE(int(sent[0].p[0]), LayerRig::kEdited);
    QCOMPARE(int(sent[0].p[1]), 0x55);
    QCOMPARE(int(sent[0].p[2]), 0);
    QCOMPARE(sent[0].layerWindow(), expected);
    QCOMPARE(moved.count(), 1);
    // The signal's second argument is the window actually stored, not the typed value.
    QCOMPARE(moved.at(0).at(1).toRect(), expected);
    // The field shows what was stored.
    const QLineEdit* hpos = dlg->findChild<QLineEdit*>("lineEdit");
    // The field is rewritten from the record, so the "Hpos 100, 1920 wide" row shows 0, not the
    // 100 typed.
    QCOMPARE(hpos->text(), QString::number(expected.x()));
    // The other bank is untouched.
    QCOMPARE(_rig->window(0, 0), QRect(7, 7, 700, 700));
}

void TstLayerEditors::toggles_data()
{
    // True when the button lives on the shadow panel rather than on the dialog itself.
    QTest::addColumn<bool>("shadowPanel");
    QTest::addColumn<QString>("button");
    // Index into the command's payload that the click must change.
    QTest::addColumn<int>("payloadByte");
    QTest::addColumn<int>("valueAfter"); // of that payload byte (p4: its bit masks)
    // Layer 3 starts switched on, with clone, mirror and shadow off, so each click flips or sets
    // exactly one thing.
    QTest::newRow("Layer off") << false << "LayerOnoffBtn" << 4 << 0x00;
    QTest::newRow("Clone on") << false << "CloneOnoffBtn" << 30 << 1;
    QTest::newRow("Mirror on") << false << "MirrorOnoffBtn" << 31 << 1;
    QTest::newRow("Shadow on") << true << "OnOffBtn" << 28 << 1;
    QTest::newRow("Shadow 16") << true << "pushButton" << 29 << 16;
    QTest::newRow("Shadow 32") << true << "pushButton_2" << 29 << 32;
}

void TstLayerEditors::toggles()
{
    QFETCH(bool, shadowPanel);
    QFETCH(QString, button);
    QFETCH(int, payloadByte);
    QFETCH(int, valueAfter);
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(3);
    QSignalSpy onOff(dlg, &LayerCfgDlg::SigLayerOnOff);
    QSignalSpy shadow(dlg->GetShadowEffectDlg(), &ShadowEffectDlg::SigShadowEffectOnoff);
    // Shadow buttons must be searched for on the panel; the other buttons are the dialog's own
    // children.
    QWidget* parent = shadowPanel ? static_cast<QWidget*>(dlg->GetShadowEffectDlg()) : dlg;
    auto* b = parent->findChild<QPushButton*>(button);
    QVERIFY(b);
    // A real mouse event, so the button's own toggle and the dialog's handler both run.
    QTest::mouseClick(b, Qt::LeftButton);

    const QVector<SentFrame> sent = _rig->sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x080B));
    QCOMPARE(int(sent[0].p[2]), 3);
    // Byte 4 holds several flags, so only the 0x02 bit, which carries the layer's on/off state, is
    // compared.
    if (payloadByte == 4)
        QCOMPARE(int(sent[0].p[4]) & 0x02, valueAfter);
    else
        QCOMPARE(int(sent[0].p[std::size_t(payloadByte)]), valueAfter);
    const MosaicLayerData& L = _rig->layer(3);
    // Only these two buttons also have a record field and a signal checked here.
    if (button == "LayerOnoffBtn") {
        QCOMPARE(int(L.B_LayerOnOff), 0);
        QCOMPARE(onOff.count(), 1);
        QCOMPARE(onOff.at(0).at(1).toBool(), false);
    }
    if (button == "OnOffBtn") {
        QCOMPARE(int(L.B_BorderOnOff), 1);
        QCOMPARE(shadow.count(), 1);
        QCOMPARE(shadow.at(0).at(0).toBool(), true);
    }
}

// The combo shows what the device reports without echoing it back, while the operator's pick is
// sent.
void TstLayerEditors::inputComboSendsAndRefreshDoesNot()
{
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(1);
    auto* inputs = dlg->findChild<QComboBox*>("InputSrcCBOX");
    // Layer 1's input value 1 shows as item 1.
    QCOMPARE(inputs->currentIndex(), 1);
    QSignalSpy changed(dlg, &LayerCfgDlg::SigChangeLayerInputSrc);

    // The device reports another source: shown, not sent.
    _rig->layer(1).DW_LayerInputEnum = 6;
    emit _rig->hub->SigUIRefreshLayerData(1);
    // Value 6 shows as item 6, and nothing is sent or signalled because the change came from the
    // device.
    QCOMPARE(inputs->currentIndex(), 6);
    QCOMPARE(_rig->sentCount(), 0);
    QCOMPARE(changed.count(), 0);

    // The operator picks slot 7, which holds port 9 (SDI 2): the record takes the slot's port.
    _rig->rec().InputPortCfg[7].DW_PortType = 9;
    inputs->setFocus();
    // Down from item 6 selects item 7 through a real key event.
    QTest::keyClick(inputs, Qt::Key_Down);
    QCOMPARE(inputs->currentIndex(), 7);
    // The record stores the port type held in slot 7 (9), not the index 7, and p[3] carries the
    // same 9, while the signal carries the index 7.
    QCOMPARE(int(_rig->layer(1).DW_LayerInputEnum), 9);
    const QVector<SentFrame> sent = _rig->sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent[0].p[2]), 1);
    QCOMPARE(int(sent[0].p[3]), 9);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).toInt(), 7);
}

// A device report can name a logo slot the combo does not list; this must not block the next
// choice the operator makes.
void TstLayerEditors::refreshWithLogoSlotOutsideTableKeepsNextChoice()
{
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(0);
    auto* logos = dlg->findChild<QComboBox*>("LogoCBOX");

    // A report names logo slot 7: no item stands for it, and two refreshes
    // in a row must not leave the echo flag raised.
    _rig->layer(0).B_LogoIndex = 7;
    emit _rig->hub->SigUIRefreshLayerData(0);
    emit _rig->hub->SigUIRefreshLayerData(0);
    // Slot 7 is past the three items, so the combo has no current item (-1), and refreshes queue
    // nothing.
    QCOMPARE(logos->currentIndex(), -1);
    QCOMPARE(_rig->sentCount(), 0);

    // The operator's very next choice counts.
    _rig->rec().Logo[0].B_LogoSaved = 1;
    logos->setFocus();
    // Down from no current item lands on item 0.
    QTest::keyClick(logos, Qt::Key_Down);
    QCOMPARE(logos->currentIndex(), 0);
    QCOMPARE(int(_rig->layer(0).B_LogoIndex), 0);
}

// Switching a logo on checks the slot first, signals, then sends the logo's size as the window.
// Switching off is never checked.
void TstLayerEditors::logoToggle()
{
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(2);
    auto* toggle = dlg->findChild<QPushButton*>("LOGOOnoffBtn");
    auto* logos = dlg->findChild<QComboBox*>("LogoCBOX");
    QSignalSpy logo(dlg, &LayerCfgDlg::SigLayerChangeLOGO);

    // Slot 0 holds no logo: refused with a notice.
    QCOMPARE(logos->currentIndex(), 0);
    // Slot 0 is not saved in the rig, so the click is refused: the button springs back unchecked
    // and a notice is raised.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!toggle->isChecked());
    QCOMPARE(int(_rig->layer(2).B_LayerLogoOnOff), 0);
    QCOMPARE(_rig->sentCount(), 0);
    QCOMPARE(logo.count(), 0);
    // takeAll() both reads and removes the notice, so cleanup finds none left.
    QVERIFY(boxes::takeAll().contains(QStringLiteral("Logo Invalid")));

    // Slot 1 holds a 600 x 200 logo: the signal goes before the command.
    logos->setCurrentIndex(1);
    int sentAtSignal = -1;
    // Records how many frames were queued when the signal fired; 0 proves the signal came before
    // the command.
    connect(dlg, &LayerCfgDlg::SigLayerChangeLOGO, this, [&] { sentAtSignal = _rig->sentCount(); });
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->isChecked());
    QCOMPARE(int(_rig->layer(2).B_LayerLogoOnOff), 1);
    QCOMPARE(int(_rig->layer(2).B_LogoIndex), 1);
    QCOMPARE(logo.count(), 1);
    // Signal arguments are the layer (2), the logo slot (1) and on (true).
    QCOMPARE(logo.at(0), (QList<QVariant>{2, 1, true}));
    QCOMPARE(sentAtSignal, 0);
    QVector<SentFrame> sent = _rig->sent();
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent[0].logoOn());
    // Payload byte 26 carries the logo slot.
    QCOMPARE(int(sent[0].p[26]), 1);
    // The command carries the logo's size in place of the layer's.
    QCOMPARE(sent[0].layerWindow().size(), QSize(600, 200));
    // Width and height cannot be typed while a logo is on, because the logo decides the size.
    QVERIFY(!dlg->findChild<QLineEdit*>("lineEdit_3")->isEnabled());
    QVERIFY(!dlg->findChild<QLineEdit*>("lineEdit_4")->isEnabled());

    // The slot was cleared since: switching off still takes effect.
    _rig->rec().Logo[1].B_LogoSaved = 0;
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(int(_rig->layer(2).B_LayerLogoOnOff), 0);
    sent = _rig->sent();
    QCOMPARE(sent.size(), 2);
    QVERIFY(!sent[1].logoOn());
    // Switching the logo off enables the size fields again.
    QVERIFY(dlg->findChild<QLineEdit*>("lineEdit_3")->isEnabled());
}

void TstLayerEditors::logoComboMovesLayerWithoutSending()
{
    // Layer 0 starts with a logo on at slot 2, so the combo opens on item 2.
    _rig->rec().Logo[2].B_LogoSaved = 1;
    _rig->layer(0).B_LayerLogoOnOff = 1;
    _rig->layer(0).B_LogoIndex = 2;
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(0);
    auto* logos = dlg->findChild<QComboBox*>("LogoCBOX");
    QCOMPARE(logos->currentIndex(), 2);
    QSignalSpy logo(dlg, &LayerCfgDlg::SigLayerChangeLOGO);

    logos->setFocus();
    // Up moves to slot 1, which the rig holds as saved. The record and the signal follow, but no
    // command is queued.
    QTest::keyClick(logos, Qt::Key_Up);
    QCOMPARE(int(_rig->layer(0).B_LogoIndex), 1);
    QCOMPARE(logo.count(), 1);
    QCOMPARE(logo.at(0), (QList<QVariant>{0, 1, true}));
    // Slot 0 holds nothing: the record keeps slot 1.
    QTest::keyClick(logos, Qt::Key_Up);
    // Slot 0 is not saved, so the move is ignored: the record keeps 1 and no second signal fires.
    QCOMPARE(int(_rig->layer(0).B_LogoIndex), 1);
    QCOMPARE(logo.count(), 1);
    QCOMPARE(_rig->sentCount(), 0);
}

void TstLayerEditors::resetWindow_data()
{
    // Whether layer 1 has a logo switched on when Reset is pressed.
    QTest::addColumn<bool>("logoOn");
    QTest::newRow("logo off") << false;
    QTest::newRow("logo on") << true;
}

void TstLayerEditors::resetWindow()
{
    QFETCH(bool, logoOn);
    // The logo slot is set in both rows, so only the on/off flag decides the outcome.
    _rig->layer(1).B_LayerLogoOnOff = logoOn ? 1 : 0;
    _rig->layer(1).B_LogoIndex = 1;
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(1);
    QSignalSpy moved(dlg, &LayerCfgDlg::sigLayerPosChange);
    const QRect before = _rig->window(1);
    // With a logo on, Reset is refused outright. Otherwise the window becomes the whole 1920 x
    // 1080 output, one command is sent and one position signal fires.
    QTest::mouseClick(dlg->findChild<QPushButton*>("ResetBtn"), Qt::LeftButton);
    if (logoOn) {
        QCOMPARE(_rig->window(1), before);
        QCOMPARE(_rig->sentCount(), 0);
        QCOMPARE(moved.count(), 0);
    } else {
        QCOMPARE(_rig->window(1), QRect(0, 0, 1920, 1080));
        QCOMPARE(_rig->sentCount(), 1);
        QCOMPARE(_rig->sent()[0].layerWindow(), QRect(0, 0, 1920, 1080));
        QCOMPARE(moved.count(), 1);
    }
}

// Canvas handlers take a layer index, a window and whether the mouse was released. They may act on
// any layer, not only the one the fields show.
void TstLayerEditors::canvasSignals()
{
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(0);

    // A drag of layer 2: position and size follow; sent only on release.
    dlg->On_SigMouseMoveLayerCell(2, QRect(40, 30, 800, 450), false);
    QCOMPARE(_rig->window(2), QRect(40, 30, 800, 450));
    QCOMPARE(_rig->sentCount(), 0);
    // Released: one command for layer 2 with the final window.
    dlg->On_SigMouseMoveLayerCell(2, QRect(48, 30, 800, 450), true);
    QCOMPARE(_rig->sentCount(), 1);
    QCOMPARE(int(_rig->sent()[0].p[2]), 2);
    QCOMPARE(_rig->sent()[0].layerWindow(), QRect(48, 30, 800, 450));
    // The fields keep showing layer 0.
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("0"));

    // With a logo on only the position follows the cell.
    _rig->layer(3).B_LayerLogoOnOff = 1;
    _rig->layer(3).B_LogoIndex = 1;
    // With layer 3's logo on, only x and y follow the cell; the size stays at the layer's 960 x
    // 540, not the 123 x 45 of the cell.
    dlg->On_SigMouseMoveLayerCell(3, QRect(10, 20, 123, 45), true);
    QCOMPARE(_rig->window(3), QRect(10, 20, 960, 540));

    // A cell closed by its button: the layer goes off and is sent.
    dlg->On_SigLayerCellOnOff(1, false);
    QCOMPARE(int(_rig->layer(1).B_LayerOnOff), 0);
    QCOMPARE(_rig->sentCount(), 3);
    QVERIFY(!_rig->sent()[2].layerOn());

    // A cell that got a source: recorded, not sent.
    dlg->On_SigLayerInputSrcChange(0, 4, 4);
    QCOMPARE(int(_rig->layer(0).DW_LayerInputEnum), 4);
    QCOMPARE(dlg->findChild<QComboBox*>("InputSrcCBOX")->currentIndex(), 4);
    QCOMPARE(_rig->sentCount(), 3);

    // Layers that do not exist change nothing.
    dlg->On_SigMouseMoveLayerCell(4, QRect(1, 1, 100, 100), true);
    dlg->On_SigLayerCellOnOff(-1, true);
    QCOMPARE(_rig->sentCount(), 3);
}

void TstLayerEditors::inputSignalReportMarksItems()
{
    // The dialog is never shown: item texts and enabled flags must update while it is hidden.
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    auto* inputs = dlg->findChild<QComboBox*>("InputSrcCBOX");
    _rig->rec().InputPortCfg[3].B_InputPortExist = 0;
    // Port 3 absent: its item reads "NONE" and is disabled, so it cannot be picked.
    emit _rig->hub->SigUIRefreshInputSignal(3);
    QCOMPARE(inputs->itemText(3), QStringLiteral("NONE"));
    QVERIFY(!(inputs->model()->flags(inputs->model()->index(3, 0)) & Qt::ItemIsEnabled));

    _rig->rec().InputPortCfg[3].B_InputPortExist = 1;
    _rig->rec().InputPortCfg[3].DW_PortType = 17; // DP 6
    // Port present with type 17: the item is named after slot 4 and its family, and is enabled
    // again.
    emit _rig->hub->SigUIRefreshInputSignal(3);
    QCOMPARE(inputs->itemText(3), QStringLiteral("Input 4:DP"));
    QVERIFY(inputs->model()->flags(inputs->model()->index(3, 0)) & Qt::ItemIsEnabled);

    // Logo items follow the saved flags.
    auto* logos = dlg->findChild<QComboBox*>("LogoCBOX");
    // Each logo item is enabled only when its slot is saved: slot 0 is not, slot 1 is.
    emit _rig->hub->SigUIRefreshLogoData(0);
    QVERIFY(!(logos->model()->flags(logos->model()->index(0, 0)) & Qt::ItemIsEnabled));
    QVERIFY(logos->model()->flags(logos->model()->index(1, 0)) & Qt::ItemIsEnabled);
    // An input the device does not have changes nothing.
    emit _rig->hub->SigUIRefreshInputSignal(12);
    QCOMPARE(_rig->sentCount(), 0);
}

// A chroma key and a shadow cannot be on together. The panel is disabled while a key is on, except
// to switch off a shadow the device already has on.
void TstLayerEditors::shadowAndKeysNeverLockEachOther()
{
    auto* dlg = new LayerCfgDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetlayerId(0);
    ShadowEffectDlg* shadow = dlg->GetShadowEffectDlg();
    QVERIFY(shadow->isEnabled());

    // A key goes on: no shadow can be switched on.
    _rig->rec().LayerCfg[LayerRig::kEdited].KeyingCfg.B_ChromaOnOff = 1;
    dlg->On_SigkeyOnOff(true);
    QVERIFY(!shadow->isEnabled());

    // A layer whose shadow is on (from the device) can still switch it off...
    _rig->layer(1).B_BorderOnOff = 1;
    // Layer 1's shadow is already on, so the panel stays enabled for switching it off.
    dlg->SetlayerId(1);
    QVERIFY(shadow->isEnabled());
    // Switching the shadow off queues one command and disables the panel again, since the key is
    // still on.
    QTest::mouseClick(shadow->findChild<QPushButton*>("OnOffBtn"), Qt::LeftButton);
    QCOMPARE(int(_rig->layer(1).B_BorderOnOff), 0);
    QCOMPARE(_rig->sentCount(), 1);
    // ...but not on again while the key is on.
    QVERIFY(!shadow->isEnabled());

    // Both keys off: open again.
    _rig->rec().LayerCfg[LayerRig::kEdited].KeyingCfg.B_ChromaOnOff = 0;
    // The flag is cleared in the record before the handler is called, as when it was switched on.
    dlg->On_SigkeyOnOff(false);
    QVERIFY(shadow->isEnabled());
}

// ---- zoom ----

void TstLayerEditors::zoomFields_data()
{
    // Each row sets layer 2's zoom window and range, types into one field and states the window
    // and range stored afterwards.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QRect>("before");   // window
    QTest::addColumn<QSize>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QRect>("after");
    QTest::addColumn<QSize>("rangeAfter");
    const QRect full(0, 0, 1920, 1080);
    const QSize hd(1920, 1080);
    // A width below 256 is raised to 256.
    QTest::newRow("Hact 100 stores 256") << "lineEdit_3" << full << hd << "100" << QRect(0, 0, 256, 1080) << hd;
    // The window already spans the full 1920 range, so x is clamped to 1920 - 1920 = 0 and the
    // window does not move.
    QTest::newRow("Hpos 500 on a full window") << "lineEdit" << full << hd << "500" << full << hd;
    QTest::newRow("Vpos 100") << "lineEdit_2" << QRect(0, 0, 960, 540) << hd << "100" << QRect(0, 100, 960, 540) << hd;
    // The height is cut at the range: y 600 leaves 1080 - 600 = 480 rows.
    QTest::newRow("Vact cut at the range") << "lineEdit_4" << QRect(0, 600, 960, 300) << hd << "900"
                                           << QRect(0, 600, 960, 480) << hd;
    // Shrinking the range pulls the window back inside it: x becomes 1500 - 800 = 700, and the
    // width is kept.
    QTest::newRow("HRange 1500 moves the window") << "lineEdit_5" << QRect(1000, 0, 800, 1080) << hd << "1500"
                                                  << QRect(700, 0, 800, 1080) << QSize(1500, 1080);
    // The range is also raised to at least 256; a 200-row window still fits inside it.
    QTest::newRow("VRange 100 stores 256") << "lineEdit_6" << QRect(0, 0, 200, 200) << hd << "100"
                                           << QRect(0, 0, 200, 200) << QSize(1920, 256);
}

void TstLayerEditors::zoomFields()
{
    QFETCH(QString, field);
    QFETCH(QRect, before);
    QFETCH(QSize, range);
    QFETCH(QString, typed);
    QFETCH(QRect, after);
    QFETCH(QSize, rangeAfter);
    // Layer 2's zoom is written into the record before the dialog shows that layer.
    MosaicLayerData& L = _rig->layer(2);
    L.W_ZoomHs = quint16(before.x());
    L.W_ZoomVs = quint16(before.y());
    L.W_ZoomHact = quint16(before.width());
    L.W_ZoomVact = quint16(before.height());
    L.W_ZoomHrange = quint16(range.width());
    L.W_ZoomVrange = quint16(range.height());
    auto* dlg = new LayerZoomDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->resize(783, 134);
    dlg->show();
    dlg->SetLayerID(2);
    // Proves the dialog loaded the row's range before the typing starts.
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit_5")->text(), QString::number(range.width()));

    typeInto(dlg->findChild<QLineEdit*>(field), typed);

    QCOMPARE(_rig->zoom(2), after);
    QCOMPARE(QSize(L.W_ZoomHrange, L.W_ZoomVrange), rangeAfter);
    const QVector<SentFrame> sent = _rig->sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x080B));
    QCOMPARE(int(sent[0].p[0]), LayerRig::kEdited);
    QCOMPARE(int(sent[0].p[2]), 2);
    QCOMPARE(sent[0].zoomWindow(), after);
    QCOMPARE(sent[0].zoomRange(), rangeAfter);
    // Picks the expected text for the edited field, so the field must show the stored, corrected
    // value rather than what was typed.
    QCOMPARE(dlg->findChild<QLineEdit*>(field)->text(),
             QString::number(field == "lineEdit" ? after.x() : field == "lineEdit_2" ? after.y()
                             : field == "lineEdit_3" ? after.width() : field == "lineEdit_4" ? after.height()
                             : field == "lineEdit_5" ? rangeAfter.width() : rangeAfter.height()));
}

void TstLayerEditors::zoomButtons_data()
{
    // Each row clicks one zoom button on layer 1 and states the resulting window and range.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("range");
    // The input's signal size as the port table reports it.
    QTest::addColumn<QSize>("signal");
    QTest::addColumn<QRect>("after"); // null: refused
    QTest::addColumn<QSize>("rangeAfter");
    // Reset makes the window the whole range.
    QTest::newRow("Reset 3840x2160") << "pushButton" << QRect(10, 10, 500, 500) << QSize(3840, 2160) << QSize()
                                     << QRect(0, 0, 3840, 2160) << QSize(3840, 2160);
    // A range of 0 is refused.
    QTest::newRow("Reset on a range of 0") << "pushButton" << QRect(10, 10, 500, 500) << QSize(0, 0) << QSize()
                                           << QRect() << QSize();
    // Match To Input turns the range into the signal size and scales the window with it: 480 *
    // 3840 / 1920 = 960, 270 * 2160 / 1080 = 540, and the size doubles to 1920 x 1080.
    QTest::newRow("Match To Input") << "pushButton_2" << QRect(480, 270, 960, 540) << QSize(1920, 1080)
                                    << QSize(3840, 2160) << QRect(960, 540, 1920, 1080) << QSize(3840, 2160);
    // A zero range width, or a 0 x 0 signal, is refused.
    QTest::newRow("Match To Input on a range of 0") << "pushButton_2" << QRect(480, 270, 960, 540) << QSize(0, 1080)
                                                    << QSize(3840, 2160) << QRect() << QSize();
    QTest::newRow("Match To Input without signal") << "pushButton_2" << QRect(480, 270, 960, 540)
                                                   << QSize(1920, 1080) << QSize(0, 0) << QRect() << QSize();
}

void TstLayerEditors::zoomButtons()
{
    QFETCH(QString, button);
    QFETCH(QRect, window);
    QFETCH(QSize, range);
    QFETCH(QSize, signal);
    QFETCH(QRect, after);
    QFETCH(QSize, rangeAfter);
    MosaicLayerData& L = _rig->layer(1);
    // Input value 6 reads port slot 6 in the rig's default port table, so the signal size is
    // written there.
    L.DW_LayerInputEnum = 6; // slot 6 by default
    L.W_ZoomHs = quint16(window.x());
    L.W_ZoomVs = quint16(window.y());
    L.W_ZoomHact = quint16(window.width());
    L.W_ZoomVact = quint16(window.height());
    L.W_ZoomHrange = quint16(range.width());
    L.W_ZoomVrange = quint16(range.height());
    _rig->rec().InputPortCfg[6].W_SignalHact = quint16(signal.width());
    _rig->rec().InputPortCfg[6].W_SignalVact = quint16(signal.height());
    auto* dlg = new LayerZoomDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->resize(783, 134);
    dlg->show();
    dlg->SetLayerID(1);
    // Captures log output from here on, so only messages caused by the click are counted.
    LogCapture log;
    QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
    if (after.isNull()) {
        QCOMPARE(_rig->zoom(1), window);
        QCOMPARE(_rig->sentCount(), 0);
        // Each refusal logs exactly one message containing "refused".
        QCOMPARE(log.countContaining("refused"), 1);
        return;
    }
    QCOMPARE(_rig->zoom(1), after);
    QCOMPARE(_rig->sentCount(), 1);
    QCOMPARE(_rig->sent()[0].zoomWindow(), after);
    QCOMPARE(_rig->sent()[0].zoomRange(), rangeAfter);
    // The buttons change the window and range but leave the zoom switched off.
    QCOMPARE(int(L.B_ZoomOnOff), 0); // the zoom switch is not touched
}

// Sets layer 0's zoom window to (0,0 960x540) and shows the zoom dialog at a fixed size. It then
// selects layer 0 and drops any focus, so later counts see only what the caller does; it returns
// nullptr when the window never gets exposed.
LayerZoomDlg* TstLayerEditors::showZoomOfLayer1()
{
    MosaicLayerData& L = _rig->layer(0);
    L.W_ZoomHs = 0;
    L.W_ZoomVs = 0;
    L.W_ZoomHact = 960;
    L.W_ZoomVact = 540;
    auto* dlg = new LayerZoomDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->resize(783, 134);
    dlg->show();
    // Mouse events are sent through the platform window, so they need the window to be exposed
    // first.
    if (!QTest::qWaitForWindowExposed(dlg))
        return nullptr;
    dlg->SetLayerID(0);
    // A field that had the focus finishes its edit when the focus leaves it
    // (and sends what it shows): let that happen before counting.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    return dlg;
}

void TstLayerEditors::zoomEditorDragSendsOnRelease()
{
    MosaicLayerData& L = _rig->layer(0);
    LayerZoomDlg* dlg = showZoomOfLayer1();
    QVERIFY(dlg);
    // Counting starts after setup, so frames queued while showing the dialog are not counted.
    const int base = _rig->sentCount();

    // Switching the zoom on.
    QTest::mouseClick(dlg->findChild<QPushButton*>("ZoomOnoffBtn"), Qt::LeftButton);
    QCOMPARE(int(L.B_ZoomOnOff), 1);
    QCOMPARE(_rig->sentCount(), base + 1);
    // Switching the zoom on queues one command with the zoom flag set.
    QVERIFY(_rig->sent().last().zoomOn());

    // Drag the window's middle to the right: the fields follow at once, the
    // command goes at the release.
    ResizeShowComponent* editor = dlg->GetResizeShow();
    // The QFrame inside the editor is the zoom window drawn to scale. Pressing at its centre grabs
    // the middle, which moves the frame rather than resizing it.
    const QRect frame = editor->findChild<QFrame*>()->geometry();
    const QPoint start = frame.center();
    QTest::mousePress(editor, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(editor, start + QPoint(20, 0));
    // Twenty screen pixels become some positive x in record units; the exact value depends on the
    // editor's scale, so only x > 0 and a matching field are required.
    QVERIFY(L.W_ZoomHs > 0);
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit")->text(), QString::number(L.W_ZoomHs));
    QCOMPARE(_rig->sentCount(), base + 1);
    QTest::mouseRelease(editor, Qt::LeftButton, Qt::NoModifier, start + QPoint(20, 0));
    // The release sends exactly one command with the window now in the record.
    QCOMPARE(_rig->sentCount(), base + 2);
    QCOMPARE(_rig->sent().last().zoomWindow(), _rig->zoom(0));
    // Moving never changes the size.
    QCOMPARE(_rig->zoom(0).size(), QSize(960, 540));
}

void TstLayerEditors::zoomEditorHeldAgainstAReport()
{
    MosaicLayerData& L = _rig->layer(0);
    const QRect reported(0, 0, 960, 540);
    LayerZoomDlg* dlg = showZoomOfLayer1();
    QVERIFY(dlg);
    const int base = _rig->sentCount();

    ResizeShowComponent* editor = dlg->GetResizeShow();
    QFrame* frame = editor->findChild<QFrame*>();
    QPoint at = frame->geometry().center();
    QTest::mousePress(editor, Qt::LeftButton, Qt::NoModifier, at);
    at += QPoint(20, 0);
    QTest::mouseMove(editor, at);
    // Where the frame sits under the cursor just before the report arrives.
    const QRect heldFrame = frame->geometry();

    // The processor reports the zoom window it holds (the hub writes the
    // record, then tells the page): the frame stays under the hand.
    L.W_ZoomHs = quint16(reported.x());
    L.W_ZoomVs = quint16(reported.y());
    // The report arrives in the middle of the drag and must not move the frame away from the
    // cursor.
    emit _rig->hub->SigUIRefreshLayerZoomData(0);
    QCOMPARE(frame->geometry(), heldFrame);
    at += QPoint(20, 0);
    QTest::mouseMove(editor, at);
    // The drag continues from where the cursor is, not from the reported place.
    QCOMPARE(frame->geometry(), heldFrame.translated(20, 0));
    QCOMPARE(_rig->sentCount(), base);

    // The release sends where the hand let go, once.
    QTest::mouseRelease(editor, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(_rig->sentCount(), base + 1);
    const QRect letGo = _rig->sent().last().zoomWindow();
    // The frame moved 40 pixels in all, so the window sent is to the right of the reported x 0,
    // with the reported size.
    QVERIFY(letGo.x() > 0);
    QCOMPARE(letGo.size(), reported.size());
    QCOMPARE(_rig->zoom(0), letGo);
    // The record, the editor's RealRc and the x field all agree after the release.
    QCOMPARE(editor->RealRc(), letGo);
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit")->text(), QString::number(letGo.x()));

    // Let go, the next report is shown.
    L.W_ZoomHs = 100;
    emit _rig->hub->SigUIRefreshLayerZoomData(0);
    // With no drag under way, a report moves the editor to the reported window and sends nothing.
    QCOMPARE(editor->RealRc(), QRect(100, 0, 960, 540));
    QCOMPARE(_rig->sentCount(), base + 1);
}

void TstLayerEditors::zoomReportRefreshesShownLayerOnly()
{
    auto* dlg = new LayerZoomDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetLayerID(3);
    // Both record values change before either report, so only a report naming the shown layer may
    // update the fields.
    _rig->layer(3).W_ZoomHrange = 3000;
    _rig->layer(2).W_ZoomHrange = 2500;
    emit _rig->hub->SigUIRefreshLayerZoomData(2);
    // The report for layer 2 is ignored, and layer 3's field still shows its earlier 1920 until
    // its own report arrives.
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit_5")->text(), QStringLiteral("1920"));
    emit _rig->hub->SigUIRefreshLayerZoomData(3);
    QCOMPARE(dlg->findChild<QLineEdit*>("lineEdit_5")->text(), QStringLiteral("3000"));
    QCOMPARE(_rig->sentCount(), 0);
}

// ---- crop mask ----

namespace {

// The line edit that shows the value of the given side's crop slider.
QLineEdit* valueField(TailoringDlg* dlg, int side)
{
    return dlg->Slider(side)->findChild<QLineEdit*>();
}

// The slider inside the given side's slider combination.
QSlider* sliderOf(TailoringDlg* dlg, int side)
{
    return dlg->Slider(side)->findChild<QSlider*>();
}

} // namespace

void TstLayerEditors::cropWorkedExampleThroughFields()
{
    MosaicLayerData& L = _rig->layer(0);
    // Layer 0 covers the whole 1920 x 1080 output before cropping.
    L.W_LayerHact = 1920;
    L.W_LayerVact = 1080;
    auto* dlg = new TailoringDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    // The window at this moment is what every crop is measured from and what Reset returns to.
    dlg->SetLayerTailoring(); // the tab became current: this is the starting point
    // The largest cut leaves 128 columns and 64 rows: 1920 - 1792 = 128 and 1080 - 1016 = 64.
    QCOMPARE(sliderOf(dlg, CropMask::kLeft)->maximum(), 1792);
    QCOMPARE(sliderOf(dlg, CropMask::kTop)->maximum(), 1016);
    QCOMPARE(sliderOf(dlg, CropMask::kLeft)->minimum(), 0); // zoom was off: no widening
    // The right side cuts with negative values, so its maximum is 0.
    QCOMPARE(sliderOf(dlg, CropMask::kRight)->maximum(), 0);
    QSignalSpy moved(dlg, &TailoringDlg::sigLayerPosChange);

    typeInto(valueField(dlg, CropMask::kLeft), "100");
    // Cropping 100 from the left moves x to 100 and leaves 1920 - 100 = 1820 columns.
    QCOMPARE(_rig->window(0), QRect(100, 0, 1820, 1080));
    // The crop turns the zoom on and sets the zoom window to the same rectangle inside a 1920 x
    // 1080 range, all sent in one command.
    QCOMPARE(int(L.B_ZoomOnOff), 1);
    QCOMPARE(_rig->zoom(0), QRect(100, 0, 1820, 1080));
    QCOMPARE(_rig->sentCount(), 1);
    QCOMPARE(_rig->sent()[0].layerWindow(), QRect(100, 0, 1820, 1080));
    QCOMPARE(_rig->sent()[0].zoomWindow(), QRect(100, 0, 1820, 1080));
    QCOMPARE(_rig->sent()[0].zoomRange(), QSize(1920, 1080));
    QVERIFY(_rig->sent()[0].zoomOn());
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(1).toRect(), QRect(100, 0, 1820, 1080));

    typeInto(valueField(dlg, CropMask::kRight), "-200");
    // Right at -200 takes 200 more columns: 1820 - 200 = 1620, and x stays at 100.
    QCOMPARE(_rig->window(0), QRect(100, 0, 1620, 1080));
    QCOMPARE(_rig->zoom(0), QRect(100, 0, 1620, 1080));
    QCOMPARE(_rig->sent().last().layerWindow(), QRect(100, 0, 1620, 1080));
    // Each slider keeps its own side's value; the second edit does not reset the first.
    QCOMPARE(sliderOf(dlg, CropMask::kLeft)->value(), 100);
    QCOMPARE(sliderOf(dlg, CropMask::kRight)->value(), -200);

    // Arrow keys crop one pixel a step.
    const int before = _rig->sentCount();
    sliderOf(dlg, CropMask::kTop)->setFocus();
    // Right arrow moves the top slider by one step: y becomes 1, the height 1079, and one command
    // is sent.
    QTest::keyClick(sliderOf(dlg, CropMask::kTop), Qt::Key_Right);
    QCOMPARE(_rig->window(0), QRect(100, 1, 1620, 1079));
    QCOMPARE(_rig->sentCount(), before + 1);
}

void TstLayerEditors::cropResetGoesBackToStartingPoint()
{
    MosaicLayerData& L = _rig->layer(1);
    auto* dlg = new TailoringDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    // Layer 1 is selected before the starting point is taken, so Reset returns to layer 1's
    // window.
    dlg->SetLayerID(1);
    dlg->SetLayerTailoring();
    const QRect start = _rig->window(1);
    typeInto(valueField(dlg, CropMask::kBottom), "-100");
    // Bottom at -100 takes 100 rows off the bottom.
    QCOMPARE(_rig->window(1), start.adjusted(0, 0, 0, -100));
    QCOMPARE(int(L.B_ZoomOnOff), 1);

    // The dialog's Reset button.
    QTest::mouseClick(dlg->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QCOMPARE(_rig->window(1), start);
    // Reset also sets the zoom window back to the full 1920 x 1080.
    QCOMPARE(_rig->zoom(1), QRect(0, 0, 1920, 1080));
    // The zoom goes back to how it was at the starting point: off.
    QCOMPARE(int(L.B_ZoomOnOff), 0);
    // One command for the crop and one for Reset.
    QCOMPARE(_rig->sentCount(), 2);
    QCOMPARE(_rig->sent()[1].layerWindow(), start);
    QVERIFY(!_rig->sent()[1].zoomOn());
    // Every side's slider returns to 0.
    for (int side = 0; side < 4; ++side)
        QCOMPARE(sliderOf(dlg, side)->value(), 0);
}

void TstLayerEditors::cropStartingPointFollowsReports()
{
    auto* dlg = new TailoringDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetLayerTailoring();
    typeInto(valueField(dlg, CropMask::kLeft), "40");
    // Margins() reports the typed 40 for the left side.
    QCOMPARE(dlg->Margins().left, 40);

    // A report for the shown layer while the page is shown: the reported
    // window is the new starting point, every slider back at 0.
    emit _rig->hub->SigUIRefreshLayerCropMask(LayerRig::kEdited, 0);
    QCOMPARE(dlg->Margins(), CropMask::Margins());
    QCOMPARE(int(dlg->Backup(LayerRig::kEdited, 0).W_Hs), 40);
    QCOMPARE(sliderOf(dlg, CropMask::kLeft)->value(), 0);

    // While the page is hidden the shown layer keeps its starting point.
    typeInto(valueField(dlg, CropMask::kLeft), "20");
    dlg->hide();
    // Hidden, the same report leaves both the margins (20) and the backup (40) alone.
    emit _rig->hub->SigUIRefreshLayerCropMask(LayerRig::kEdited, 0);
    QCOMPARE(dlg->Margins().left, 20);
    QCOMPARE(int(dlg->Backup(LayerRig::kEdited, 0).W_Hs), 40);

    // Another layer's report takes that layer's starting point.
    _rig->layer(2).W_LayerHs = 555;
    // A report for a layer that is not shown stores that layer's window as its own starting point,
    // here x 555.
    emit _rig->hub->SigUIRefreshLayerCropMask(LayerRig::kEdited, 2);
    QCOMPARE(int(dlg->Backup(LayerRig::kEdited, 2).W_Hs), 555);
    // Bank 7 does not exist and must be ignored.
    emit _rig->hub->SigUIRefreshLayerCropMask(7, 2); // no such bank
    // The two frames are the two typed crops; no report sent anything.
    QCOMPARE(_rig->sentCount(), 2);
}

void TstLayerEditors::cropDoesNothingWithoutOutputSize()
{
    // Row 14 of the resolution table is empty: the output size is 0 x 0.
    _rig->rec().ResoCfg[0].DW_ResoId = 14;
    auto* dlg = new TailoringDlg(nullptr, _rig->hub.get());
    _host.reset(dlg);
    dlg->show();
    dlg->SetLayerTailoring();
    // With no output size, every slider is pinned at 0 to 0.
    for (int side = 0; side < 4; ++side) {
        QCOMPARE(sliderOf(dlg, side)->minimum(), 0);
        QCOMPARE(sliderOf(dlg, side)->maximum(), 0);
    }
    const QRect before = _rig->window(0);
    // The typed value cannot take effect, so the window stays as it was and nothing is sent.
    typeInto(valueField(dlg, CropMask::kLeft), "100");
    QCOMPARE(_rig->window(0), before);
    QCOMPARE(_rig->sentCount(), 0);
}

// Creates the application object and runs every test slot.
QTEST_MAIN(TstLayerEditors)
#include "tst_layer_editors.moc"
