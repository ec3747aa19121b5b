// The "Image Crop" and "EDID" editors on the offscreen platform with a hub of
// their own: field corrections typed with real keys, the crop's rectangle
// editor dragged with the mouse, "Reset", "Match To Input", "Accept", and the
// crop and EDID bytes that reach the send ring; the device's reports refresh
// only the input being shown.

#define QTEST_QPA_MOUSE_HANDLING

#include "EdidDlg.h"
#include "FieldTyping.h"
#include "ImageCrop.h"
#include "KovResources.h"
#include "MsgBoxDriver.h"
#include "PageHub.h"
#include "ResizeShowComponent.h"
#include "SimFrame.h"
#include "SimState.h"
#include "TestSupport.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using pagehub::Sent;
using pagehub::word;

namespace {

// Drives the crop and EDID editors of one input on a shown host window, by typing into their
// fields, dragging the crop rectangle and clicking their buttons. After each action it checks
// three things together: the record in the hub's current machine data, the text each field shows,
// and the frames queued for sending. init gives every input slot a full 1920 x 1080 crop and a
// 1920 x 1080, 60 Hz EDID with 280 x 45 blanking, then builds both editors on input 0; cleanup
// destroys them before the hub. Device reports fed through the hub show which editor refreshes,
// and when. Crop holds the six crop words in the order both the frames and the fields use.
struct Crop {
    int hs, vs, hact, vact, horg, vorg;
};

// Compares all six words, so QCOMPARE can take Crop values as one unit.
bool operator==(const Crop& a, const Crop& b)
{
    return a.hs == b.hs && a.vs == b.vs && a.hact == b.hact && a.vact == b.vact && a.horg == b.horg
        && a.vorg == b.vorg;
}

} // namespace

// Registers Crop with the meta-type system so that cropFields_data can use it as a data column.
Q_DECLARE_METATYPE(Crop)

class TstInputCropEdid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cropFormAndValidators();
    void cropFields_data();
    void cropFields();
    void cropOnOffAndReset();
    void dragShowsThenSendsOnRelease();
    void matchToInput();
    void matchWithoutSignalIsRefused_data();
    void matchWithoutSignalIsRefused();
    void cropFollowsItsInputOnly();

    void edidStartAndAdvance();
    void edidFieldCorrections_data();
    void edidFieldCorrections();
    void edidAccept_data();
    void edidAccept();
    void edidAcceptSettlesTheFields_data();
    void edidAcceptSettlesTheFields();
    void edidReportedValuesGoBackAsTheyAre_data();
    void edidReportedValuesGoBackAsTheyAre();
    void edidReset();
    void edidFollowsItsInputOnly();

private:
    // Finds a child of the crop editor by object name; the test bodies pass the form names, such
    // as lineEdit_3, as they stand.
    QLineEdit* cropField(const char* name) const { return _crop->findChild<QLineEdit*>(name); }
    QLineEdit* edidField(const char* name) const { return _edid->findChild<QLineEdit*>(name); }
    QPushButton* cropButton(const char* name) const { return _crop->findChild<QPushButton*>(name); }
    QPushButton* edidButton(const char* name) const { return _edid->findChild<QPushButton*>(name); }
    // Returns a reference into the hub's current machine data. Writes through it change what the
    // editors read on their next refresh, and reads see what the editors stored.
    InputCropData& crop(int i) const { return _hub->GetCurrentMachineData()->InputCropCfg[i]; }
    void setCrop(int i, const Crop& c) const;
    Crop cropOf(int i) const;
    QStringList cropTexts() const;
    // Returns the frames queued with command cmd in queue order; cropOnOffAndReset relies on that
    // order when it reads frames[2].
    QVector<Sent> sent(uint16_t cmd) const { return pagehub::sent(*_hub, cmd); }
    // Reads the six 16-bit crop words at byte offsets 3, 5, 7, 9, 11 and 13 of a crop frame, in
    // Crop's order, so a frame can be compared with the record as one value.
    static Crop cropOfFrame(const Sent& s)
    {
        return {word(s.p, 3), word(s.p, 5), word(s.p, 7), word(s.p, 9), word(s.p, 11), word(s.p, 13)};
    }

    // init replaces the hub for each test, so frames and records never carry over from one test to
    // the next.
    pagehub::Hub _hub;
    // Both editors are children of this window, so resetting it destroys them.
    std::unique_ptr<QWidget> _host;
    ImageCrop* _crop = nullptr;
    EdidDlg* _edid = nullptr;
};

namespace QTest {
// Lets QCOMPARE print a Crop on failure as "(hs,vs) hactxvact in horgxvorg", for example "(0,0)
// 960x540 in 1920x1080".
template <>
char* toString(const Crop& c)
{
    // qstrdup allocates with new[]; QTest frees the string after it prints it.
    return qstrdup(qPrintable(QStringLiteral("(%1,%2) %3x%4 in %5x%6")
                                  .arg(c.hs).arg(c.vs).arg(c.hact).arg(c.vact).arg(c.horg).arg(c.vorg)));
}
} // namespace QTest

void TstInputCropEdid::initTestCase()
{
    KovInitResources();
}

void TstInputCropEdid::init()
{
    // A fresh hub for every test; the loop then overwrites each slot's crop and EDID record.
    _hub = pagehub::makeHub();
    for (int i = 0; i < kInputSlotCount; ++i) {
        setCrop(i, {0, 0, 1920, 1080, 1920, 1080});
        // The port type equals the slot number, so the port-type byte of a crop frame shows the
        // slot (cropOnOffAndReset expects 5 for slot 5).
        crop(i).DW_PortType = quint32(i);
        crop(i).W_EdidHact = 1920;
        crop(i).W_EdidVact = 1080;
        // FPS is stored times 100: 6000 is 60 Hz, which the editor shows as "60".
        crop(i).W_EdidFps = 6000;
        crop(i).W_EdidHblank = 280;
        crop(i).W_EdidVblank = 45;
    }
    _host = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(_host.get());
    _crop = new ImageCrop(_host.get(), _hub.get());
    _edid = new EdidDlg(_host.get(), _hub.get());
    layout->addWidget(_crop);
    layout->addWidget(_edid);
    _host->resize(1011, 600);
    _host->show();
    // Waiting for exposure gives the widgets real geometry, which the drag test needs, and lets
    // key events reach the fields.
    QVERIFY(QTest::qWaitForWindowExposed(_host.get()));
    // Both editors start on input 0; tests that need another input call SetInputId themselves.
    _crop->SetInputId(0);
    _edid->SetInputId(0);
}

void TstInputCropEdid::cleanup()
{
    // The host goes first, so the editors that were handed the hub are destroyed while the hub
    // still exists.
    _host.reset();
    _hub.reset();
}

void TstInputCropEdid::setCrop(int i, const Crop& c) const
{
    InputCropData& d = crop(i);
    // Each value is narrowed to 16 bits; every value the tests use fits.
    d.W_CropHs = quint16(c.hs);
    d.W_CropVs = quint16(c.vs);
    d.W_CropHact = quint16(c.hact);
    d.W_CropVact = quint16(c.vact);
    d.W_CropHorg = quint16(c.horg);
    d.W_CropVorg = quint16(c.vorg);
}

Crop TstInputCropEdid::cropOf(int i) const
{
    const InputCropData& d = crop(i);
    // Widens the six 16-bit record words back to int, so they compare with Crop literals.
    return {d.W_CropHs, d.W_CropVs, d.W_CropHact, d.W_CropVact, d.W_CropHorg, d.W_CropVorg};
}

QStringList TstInputCropEdid::cropTexts() const
{
    QStringList t;
    // The six crop fields in Crop's order: Hpos, Vpos, Hact, Vact, HRange, VRange.
    for (const char* name : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5", "lineEdit_6"})
        t << cropField(name)->text();
    return t;
}

void TstInputCropEdid::cropFormAndValidators()
{
    // The init crop is shown as it was set, with nothing typed yet.
    QCOMPARE(cropTexts(), (QStringList{"0", "0", "1920", "1080", "1920", "1080"}));
    QCOMPARE(_crop->findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("Crop Setting"));
    QCOMPARE(cropButton("pushButton")->text(), QStringLiteral("Reset"));
    QCOMPARE(cropButton("pushButton_2")->text(), QStringLiteral("Match To Input"));
    // The on/off button has no text and is 70 x 32.
    QVERIFY(cropButton("CropOnoffBtn")->text().isEmpty());
    QCOMPARE(cropButton("CropOnoffBtn")->size(), QSize(70, 32));

    // An empty field or a number past 9999 never finishes editing: nothing runs.
    QLineEdit* hpos = cropField("lineEdit");
    hpos->setFocus();
    hpos->selectAll();
    // Backspace over the selection empties the field before Return is pressed.
    QTest::keyClick(hpos, Qt::Key_Backspace);
    QTest::keyClick(hpos, Qt::Key_Return);
    // Five digits, which is past 9999.
    QTest::keyClicks(cropField("lineEdit_5"), "99999");
    QTest::keyClick(cropField("lineEdit_5"), Qt::Key_Return);
    // The focus passing through fields without an edit sends nothing either.
    for (const char* name : {"lineEdit_3", "lineEdit_4", "lineEdit_6"}) {
        cropField(name)->setFocus();
        // qWait(0) runs the event loop, so each focus change is delivered before the next one.
        QTest::qWait(0);
    }
    cropButton("pushButton")->setFocus();
    // No frame of any command was queued, and the record still holds the init crop.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
    QCOMPARE(cropOf(0), (Crop{0, 0, 1920, 1080, 1920, 1080}));
}

void TstInputCropEdid::cropFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Crop>("before");
    QTest::addColumn<Crop>("after");

    // A 960 x 540 crop at (0, 0) in a 1920 x 1080 range, with room to move in both directions.
    const Crop quarter{0, 0, 960, 540, 1920, 1080};
    QTest::newRow("Hpos that fits") << "lineEdit" << "500" << quarter << Crop{500, 0, 960, 540, 1920, 1080};
    // 1500 + 960 passes 1920, so Hpos becomes 1920 - 960 = 960.
    QTest::newRow("Hpos past the end moves back")
        << "lineEdit" << "1500" << quarter << Crop{960, 0, 960, 540, 1920, 1080};
    // Hact equals HRange, which leaves no room, so 77 is pulled back to 0.
    QTest::newRow("any Hpos of a whole-width crop is 0")
        << "lineEdit" << "77" << Crop{0, 0, 1920, 1080, 1920, 1080} << Crop{0, 0, 1920, 1080, 1920, 1080};
    // Vact 1200 already passes VRange 1080. Vpos 40 is not kept, and Vact is left at 1200.
    QTest::newRow("Vpos of a crop higher than its range stays 0")
        << "lineEdit_2" << "40" << Crop{0, 0, 1920, 1200, 1920, 1080} << Crop{0, 0, 1920, 1200, 1920, 1080};
    // Hpos 1000 leaves 1920 - 1000 = 920 columns, so Hact 1500 is cut to 920.
    QTest::newRow("Hact past the end shrinks")
        << "lineEdit_3" << "1500" << Crop{1000, 0, 500, 540, 1920, 1080} << Crop{1000, 0, 920, 540, 1920, 1080};
    QTest::newRow("Vact that fits") << "lineEdit_4" << "300" << quarter << Crop{0, 0, 960, 300, 1920, 1080};
    // 10 is raised to 64. Hact 1920 no longer fits that range, so it becomes 64 too.
    QTest::newRow("HRange 10 becomes 64")
        << "lineEdit_5" << "10" << Crop{0, 0, 1920, 1080, 1920, 1080} << Crop{0, 0, 64, 1080, 64, 1080};
    // The range shrinks from 3840 to 1000. Hact 1920 is cut to 1000, which leaves no room, so Hpos
    // 1000 becomes 0.
    QTest::newRow("HRange 1000 under Hpos 1000 and Hact 1920")
        << "lineEdit_5" << "1000" << Crop{1000, 0, 1920, 1080, 3840, 1080} << Crop{0, 0, 1000, 1080, 1000, 1080};
    // Vpos 300 + Vact 700 = 1000 passes 900, so Vact is kept and Vpos moves to 900 - 700 = 200.
    QTest::newRow("VRange cut slides the window up")
        << "lineEdit_6" << "900" << Crop{0, 300, 1920, 700, 1920, 1080} << Crop{0, 200, 1920, 700, 1920, 900};
}

void TstInputCropEdid::cropFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(Crop, before);
    QFETCH(Crop, after);

    // Crop is turned on so that the frame's on/off byte reads 1 below.
    crop(0).B_CropOnOff = 1;
    setCrop(0, before);
    // UIRefresh(true) copies the record just set into the fields before typing starts.
    _crop->UIRefresh(true);
    typeInto(cropField(qPrintable(field)), typed);

    QCOMPARE(cropOf(0), after);
    // The fields show the corrected values, not the text that was typed.
    QCOMPARE(cropTexts(), (QStringList{QString::number(after.hs), QString::number(after.vs),
                                       QString::number(after.hact), QString::number(after.vact),
                                       QString::number(after.horg), QString::number(after.vorg)}));
    const QVector<Sent> frames = sent(sim::kCmdSetInputCrop);
    // One finished entry gives exactly one frame, and its words match the record.
    QCOMPARE(frames.size(), 1);
    QCOMPARE(cropOfFrame(frames[0]), after);
    QCOMPARE(int(frames[0].p[0]), 0);    // the crop's port type
    // Byte 1 of a crop frame is expected to be 0x55.
    QCOMPARE(int(frames[0].p[1]), 0x55);
    QCOMPARE(int(frames[0].p[2]), 1);    // crop on
    // Byte 31 holds the 0-based slot index.
    QCOMPARE(int(frames[0].p[31]), 0);   // the input slot
}

void TstInputCropEdid::cropOnOffAndReset()
{
    // The editor switches to slot 5 first; the record is then filled and refreshed, so the editor
    // shows slot 5's crop.
    _crop->SetInputId(5);
    setCrop(5, {100, 50, 800, 600, 1920, 1080});
    crop(5).DW_PortType = 5;
    _crop->UIRefresh(true);

    // Each click flips the stored flag and sends one frame, so two clicks give two frames: on,
    // then off.
    QTest::mouseClick(cropButton("CropOnoffBtn"), Qt::LeftButton);
    QCOMPARE(int(crop(5).B_CropOnOff), 1);
    QTest::mouseClick(cropButton("CropOnoffBtn"), Qt::LeftButton);
    QCOMPARE(int(crop(5).B_CropOnOff), 0);
    QVector<Sent> frames = sent(sim::kCmdSetInputCrop);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(int(frames[0].p[2]), 1);
    QCOMPARE(int(frames[1].p[2]), 0);
    QCOMPARE(int(frames[0].p[31]), 5);
    // Both the slot byte and the port-type byte read 5, because init gave slot 5 port type 5.
    QCOMPARE(int(frames[0].p[0]), 5);

    // "Reset": the whole range at (0, 0), sent once.
    QTest::mouseClick(cropButton("pushButton"), Qt::LeftButton);
    // Reset keeps the 1920 x 1080 range and makes the crop the whole range at (0, 0).
    QCOMPARE(cropOf(5), (Crop{0, 0, 1920, 1080, 1920, 1080}));
    frames = sent(sim::kCmdSetInputCrop);
    QCOMPARE(frames.size(), 3);
    QCOMPARE(cropOfFrame(frames[2]), (Crop{0, 0, 1920, 1080, 1920, 1080}));
    QCOMPARE(cropTexts(), (QStringList{"0", "0", "1920", "1080", "1920", "1080"}));
}

void TstInputCropEdid::dragShowsThenSendsOnRelease()
{
    // A half-size crop leaves room to move the rectangle right and down.
    setCrop(0, {0, 0, 960, 540, 1920, 1080});
    _crop->UIRefresh(true);
    ResizeShowComponent* editor = _crop->CropEditor();
    // The first QFrame child of the editor is taken as the rectangle to drag.
    auto* frame = editor->findChild<QFrame*>();
    QVERIFY(frame);
    // The drag starts at the frame's centre and moves 30 right and 20 down, in two steps.
    const QPoint from = frame->geometry().center();
    const QPoint to = from + QPoint(30, 20);

    QTest::mousePress(editor, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(editor, from + QPoint(15, 10));
    QTest::mouseMove(editor, to);
    // The fields follow the drag; nothing is sent yet.
    const Crop moved = cropOf(0);
    // The unique_ptr<char[]> frees the qstrdup'd text with delete[].
    const std::unique_ptr<char[]> movedText(QTest::toString(moved)); // toString's text is ours to free
    // The test checks only that both offsets grew, not how many crop units 30 x 20 pixels map to.
    QVERIFY2(moved.hs > 0 && moved.vs > 0, movedText.get());
    QCOMPARE(moved.hact, 960);
    QCOMPARE(moved.vact, 540);
    QCOMPARE(cropField("lineEdit")->text(), QString::number(moved.hs));
    QCOMPARE(cropField("lineEdit_2")->text(), QString::number(moved.vs));
    QVERIFY(sent(sim::kCmdSetInputCrop).isEmpty());

    // Release sends one frame holding the crop where the drag left it.
    QTest::mouseRelease(editor, Qt::LeftButton, Qt::NoModifier, to);
    const QVector<Sent> frames = sent(sim::kCmdSetInputCrop);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(cropOfFrame(frames[0]), cropOf(0));
}

void TstInputCropEdid::matchToInput()
{
    // Input 0 reports a 1280 x 720 signal.
    InputPortData& in = _hub->GetCurrentMachineData()->InputPortCfg[0];
    in.B_InputPortExist = 1;
    in.W_SignalHact = 1280;
    in.W_SignalVact = 720;
    // A centred half-size crop of 1920 x 1080.
    setCrop(0, {480, 270, 960, 540, 1920, 1080});
    _crop->UIRefresh(true);

    QTest::mouseClick(cropButton("pushButton_2"), Qt::LeftButton);
    // Everything is scaled by 1280 / 1920 = 2/3: 480 to 320, 270 to 180, 960 to 640, 540 to 360.
    // The range becomes the signal size.
    QCOMPARE(cropOf(0), (Crop{320, 180, 640, 360, 1280, 720}));
    const QVector<Sent> frames = sent(sim::kCmdSetInputCrop);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(cropOfFrame(frames[0]), (Crop{320, 180, 640, 360, 1280, 720}));
    QCOMPARE(cropField("lineEdit_5")->text(), QStringLiteral("1280"));
}

void TstInputCropEdid::matchWithoutSignalIsRefused_data()
{
    QTest::addColumn<int>("exists");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // The rows cover no signal, a lost signal that keeps its old size, and a signal that is
    // present but has height 0.
    QTest::newRow("no signal reported") << 0 << 0 << 0;
    QTest::newRow("lost signal with its old size") << 0 << 1920 << 1080;
    QTest::newRow("signal of height 0") << 1 << 1920 << 0;
}

void TstInputCropEdid::matchWithoutSignalIsRefused()
{
    QFETCH(int, exists);
    QFETCH(int, width);
    QFETCH(int, height);

    InputPortData& in = _hub->GetCurrentMachineData()->InputPortCfg[0];
    in.B_InputPortExist = quint8(exists);
    in.W_SignalHact = quint16(width);
    in.W_SignalVact = quint16(height);
    setCrop(0, {480, 270, 960, 540, 1920, 1080});
    _crop->UIRefresh(true);

    // LogCapture collects log messages while it exists.
    LogCapture log;
    QTest::mouseClick(cropButton("pushButton_2"), Qt::LeftButton);
    // The record is untouched and nothing is sent. The single log line names the input by a
    // 1-based number, so slot 0 is "input 1".
    QCOMPARE(cropOf(0), (Crop{480, 270, 960, 540, 1920, 1080}));
    QVERIFY(pagehub::sent(*_hub).isEmpty());
    QCOMPARE(log.countContaining("Match To Input: input 1 has no signal"), 1);
}

void TstInputCropEdid::cropFollowsItsInputOnly()
{
    sim::SimState s;
    s.inputs[3].cropOn = 1;
    s.inputs[3].cropHs = 11;
    s.inputs[3].cropHact = 500;
    // The report enters through the hub as if it came from the device, while the editor is still
    // on input 0.
    pagehub::report(*_hub, sim::kRepInputCrop, s.inputCropReport(3));
    // Another input's report changes nothing shown.
    QCOMPARE(cropField("lineEdit")->text(), QStringLiteral("0"));
    // The fields still show input 0's crop.
    QVERIFY(!cropButton("CropOnoffBtn")->isChecked());

    // Switching to it shows its crop at once.
    _crop->SetInputId(3);
    // Switching reads the record, which the earlier report updated even though it was not shown.
    QCOMPARE(cropField("lineEdit")->text(), QStringLiteral("11"));
    QCOMPARE(cropField("lineEdit_3")->text(), QStringLiteral("500"));
    QVERIFY(cropButton("CropOnoffBtn")->isChecked());

    s.inputs[3].cropHs = 22;
    pagehub::report(*_hub, sim::kRepInputCrop, s.inputCropReport(3));
    // A report for the shown input refreshes the fields at once, and reports cause no sends.
    QCOMPARE(cropField("lineEdit")->text(), QStringLiteral("22"));
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    // 12 is refused, and the editor stays on input 3.
    _crop->SetInputId(12); // refused
    QCOMPARE(_crop->InputId(), 3);
}

void TstInputCropEdid::edidStartAndAdvance()
{
    auto* advanced = _edid->findChild<QGroupBox*>("AdvGbox");
    QVERIFY(advanced);
    // The Advanced group starts hidden; pushButton_3 toggles it without sending anything.
    QVERIFY(advanced->isHidden());
    // The stored 6000 is shown as 60.
    QCOMPARE(edidField("lineEdit_3")->text(), QStringLiteral("60"));
    QTest::mouseClick(edidButton("pushButton_3"), Qt::LeftButton);
    QVERIFY(advanced->isVisible());
    QTest::mouseClick(edidButton("pushButton_3"), Qt::LeftButton);
    QVERIFY(advanced->isHidden());
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstInputCropEdid::edidFieldCorrections_data()
{
    // advance: whether pushButton_3 is clicked first, which opens the Advanced group that holds
    // the blanking fields.
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QStringList>("fields"); // Hact, Vact, FPS, Hblank, Vblank as they stand
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    const QStringList uhd{"1920", "2160", "60", "280", "45"};
    const QStringList hd{"1920", "1080", "60", "280", "45"};
    // At 60 Hz with Vact 2160, a typed 5000 is expected to settle at 4094.
    QTest::newRow("Hact 5000 at 2160 / 60 becomes 4094") << false << uhd << "lineEdit" << "5000" << "4094";
    QTest::newRow("Vact 100 becomes 320") << false << hd << "lineEdit_2" << "100" << "320";
    // 5.94e8 / ((1920 + 280) x (1080 + 45)) = 5.94e8 / 2475000 = 240.
    QTest::newRow("FPS 300 at 1920 x 1080 becomes 240") << false << hd << "lineEdit_3" << "300" << "240";
    // 23 is the lowest FPS an entry keeps.
    QTest::newRow("FPS 10 becomes 23") << false << hd << "lineEdit_3" << "10" << "23";
    // A fractional rate is kept to two decimals.
    QTest::newRow("FPS 59.94 stays") << false << hd << "lineEdit_3" << "59.94" << "59.94";
    QTest::newRow("Hblank 10 becomes 32") << true << hd << "lineEdit_4" << "10" << "32";
    QTest::newRow("Vblank 600 becomes 512") << true << hd << "lineEdit_5" << "600" << "512";
    // Text that is not a number gets the Hblank floor of 32, the same as 10.
    QTest::newRow("Hblank that is not a number becomes 32") << true << hd << "lineEdit_4" << "ab" << "32";
    // With FPS empty there is no clock bound, and 4000 stays.
    QTest::newRow("Hact with an empty FPS: no clock limit")
        << false << QStringList{"1920", "2160", "", "280", "45"} << "lineEdit" << "4000" << "4000";
    // 5.94e8 / 60 / (2160 + 90) = 4400 total columns; minus Hblank 560 leaves 3840.
    QTest::newRow("Hact with the Advanced blanking")
        << true << QStringList{"1920", "2160", "60", "560", "90"} << "lineEdit" << "4000" << "3840";
}

void TstInputCropEdid::edidFieldCorrections()
{
    QFETCH(bool, advance);
    QFETCH(QStringList, fields);
    QFETCH(QString, edited);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    if (advance)
        QTest::mouseClick(edidButton("pushButton_3"), Qt::LeftButton);
    const char* names[] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5"};
    // setText changes the fields without key events, so only the typed field counts as edited.
    for (int k = 0; k < 5; ++k)
        edidField(names[k])->setText(fields[k]);
    typeInto(edidField(qPrintable(edited)), typed);
    QCOMPARE(edidField(qPrintable(edited))->text(), shown);
    // Only the edited field changes; nothing is stored or sent.
    for (int k = 0; k < 5; ++k)
        if (names[k] != edited)
            QCOMPARE(edidField(names[k])->text(), fields[k]);
    // The record keeps init's Hact: a correction changes only the field.
    QCOMPARE(int(crop(0).W_EdidHact), 1920);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TstInputCropEdid::edidAccept_data()
{
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("words"); // Hact, Vact, FPS x 100, Hblank, Vblank

    // Without Advance, the typed blanking 1 and 1 is ignored, and 560 x 90 is stored for 3840 x
    // 2160.
    QTest::newRow("3840 x 2160 at 60 stores 560 x 90")
        << false << QStringList{"3840", "2160", "60", "1", "1"} << QList<int>{3840, 2160, 6000, 560, 90};
    // 59.94 is stored as 5994, and 1920 x 1080 gets 280 x 45.
    QTest::newRow("59.94 stores 5994")
        << false << QStringList{"1920", "1080", "59.94", "0", "0"} << QList<int>{1920, 1080, 5994, 280, 45};
    // A 1280-wide timing gets 256 x 20.
    QTest::newRow("below 1920 stores 256 x 20")
        << false << QStringList{"1280", "720", "50", "0", "0"} << QList<int>{1280, 720, 5000, 256, 20};
    // Under Advance, the blanking fields are stored as they stand.
    QTest::newRow("Advance stores the blanking fields")
        << true << QStringList{"2560", "1440", "60", "160", "41"} << QList<int>{2560, 1440, 6000, 160, 41};
    // Shown from the record, not edited: sent as it is, past the limits an
    // entry is held to.
    QTest::newRow("Advance with a blanking shown past its limits sends it as it is")
        << true << QStringList{"2560", "1440", "60", "20", "600"} << QList<int>{2560, 1440, 6000, 20, 600};
}

void TstInputCropEdid::edidAccept()
{
    QFETCH(bool, advance);
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, words);

    _edid->SetInputId(4);
    // Port type 17 goes in the input port record, while init set the crop record's type to 4. An
    // EDID frame's byte 0 must therefore come from the port record.
    _hub->GetCurrentMachineData()->InputPortCfg[4].DW_PortType = 17;
    if (advance)
        QTest::mouseClick(edidButton("pushButton_3"), Qt::LeftButton);
    const char* names[] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5"};
    for (int k = 0; k < 5; ++k)
        edidField(names[k])->setText(fields[k]);
    QTest::mouseClick(edidButton("pushButton_2"), Qt::LeftButton);

    const InputCropData& c = crop(4);
    QCOMPARE((QList<int>{c.W_EdidHact, c.W_EdidVact, c.W_EdidFps, c.W_EdidHblank, c.W_EdidVblank}), words);
    const QVector<Sent> frames = sent(sim::kCmdSetInputEdid);
    QCOMPARE(frames.size(), 1);
    const Sent& f = frames[0];
    QCOMPARE(int(f.p[0]), 17); // the input's port type
    // The five EDID words sit at bytes 16, 18, 20, 22 and 24.
    for (int k = 0; k < 5; ++k)
        QCOMPARE(int(word(f.p, 16 + 2 * k)), words[k]);
    // Byte 27 is expected to be 0 in these frames.
    QCOMPARE(int(f.p[27]), 0);
    QCOMPARE(int(f.p[31]), 4);
    // Without Advance, the blanking chosen on Accept is written back into the fields.
    if (!advance) {
        // The blanking stored is shown.
        QCOMPARE(edidField("lineEdit_4")->text(), QString::number(words[3]));
        QCOMPARE(edidField("lineEdit_5")->text(), QString::number(words[4]));
    }
}

// "Accept" first gives each field it sends the correction finishing its entry
// would give, and sends nothing while one is empty (or holds what its
// checker keeps unfinished); what nobody typed goes as it is. The fields
// start at 1920 x 1080, 60, 280, 45.
void TstInputCropEdid::edidAcceptSettlesTheFields_data()
{
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QStringList>("fields"); // in the order put: Hact, Vact, FPS, Hblank, Vblank
    QTest::addColumn<int>("put");            // Put
    QTest::addColumn<QStringList>("texts");  // what is put, per field; a null string leaves it
    QTest::addColumn<QList<int>>("words");   // Hact, Vact, FPS x 100, Hblank, Vblank; none: refused
    QTest::addColumn<QString>("refused");    // the names the notice gives

    // Put values are carried as int in the data columns and cast back with Put(put) in the test.
    const int clicked = int(Put::Clicked);
    const int open = int(Put::Open);
    const int shown = int(Put::Shown);
    // keep is a null QString, unlike "", and marks a field that is left as it is.
    const QString keep;
    using W = QList<int>;
    const QStringList size{"lineEdit", "lineEdit_2"};
    const QStringList all{"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5"};

    // size names the Hact and Vact fields; texts pair with fields by index.
    QTest::newRow("Hact emptied") << false << size << clicked << QStringList{"", keep} << W{} << "\"Hact\"";
    QTest::newRow("Hact and FPS emptied")
        << false << QStringList{"lineEdit", "lineEdit_3"} << clicked << QStringList{"", ""} << W{}
        << "\"Hact\", \"FPS\"";
    // The notice quotes each refused field's name, separated by commas, in field order.
    QTest::newRow("FPS emptied") << false << QStringList{"lineEdit_3"} << clicked << QStringList{""} << W{}
                                 << "\"FPS\"";
    QTest::newRow("FPS \".\", which its checker keeps unfinished")
        << false << QStringList{"lineEdit_3"} << open << QStringList{"."} << W{} << "\"FPS\"";
    // A value shown from the record and not edited goes as it is, even past
    // the limits an entry is held to.
    QTest::newRow("Hact 65535 shown: goes as it is") << false << size << shown << QStringList{"65535", keep}
                                                     << W{65535, 1080, 6000, 200, 20} << "";
    // "Hblank" takes any text: leaving it empty finishes the entry as 0.
    QTest::newRow("Hblank emptied under Advance, Accept clicked")
        << true << QStringList{"lineEdit_4"} << clicked << QStringList{""} << W{1920, 1080, 6000, 32, 45} << "";
    // The same, however "Accept" is pressed.
    QTest::newRow("Hblank emptied under Advance, Accept by shortcut")
        << true << QStringList{"lineEdit_4"} << open << QStringList{""} << W{1920, 1080, 6000, 32, 45} << "";
    // Without Advance, the blanking field is not read, and the 280 x 45 from the record goes.
    QTest::newRow("Hblank empty without Advance is not sent")
        << false << QStringList{"lineEdit_4"} << shown << QStringList{""} << W{1920, 1080, 6000, 280, 45} << "";
    // 0 settles to the Hact floor of 320, and 320 wide gets blanking 256 x 20.
    QTest::newRow("Hact 0, Accept clicked")
        << false << size << clicked << QStringList{"0", keep} << W{320, 1080, 6000, 256, 20} << "";
    QTest::newRow("Hact 0 not finished")
        << false << size << open << QStringList{"0", keep} << W{320, 1080, 6000, 256, 20} << "";
    QTest::newRow("Hact 0 shown: goes as it is") << false << size << shown << QStringList{"0", keep}
                                                 << W{0, 1080, 6000, 256, 20} << "";
    // 9999 settles to 4094 before it is sent, with blanking 200 x 20.
    QTest::newRow("Hact 9999 not finished")
        << false << size << open << QStringList{"9999", keep} << W{4094, 1080, 6000, 200, 20} << "";
    // A Vact of 0 set as shown is sent as 0, and the blanking for this timing is 200 x 20.
    QTest::newRow("Vact 0 shown: goes as it is") << false << size << shown << QStringList{keep, "0"}
                                                 << W{1920, 0, 6000, 200, 20} << "";
    QTest::newRow("FPS 0 shown: goes as it is") << false << QStringList{"lineEdit_3"} << shown << QStringList{"0"}
                                                << W{1920, 1080, 0, 280, 45} << "";
    // 5.94e8 / (2200 x 1125) = 240.
    QTest::newRow("FPS 999 not finished") << false << QStringList{"lineEdit_3"} << open << QStringList{"999"}
                                          << W{1920, 1080, 24000, 280, 45} << "";
    QTest::newRow("Advance: Hblank 0 and Vblank 9999 shown: go as they are")
        << true << all << shown << QStringList{keep, keep, keep, "0", "9999"} << W{1920, 1080, 6000, 0, 9999} << "";
}

void TstInputCropEdid::edidAcceptSettlesTheFields()
{
    QFETCH(bool, advance);
    QFETCH(QStringList, fields);
    QFETCH(int, put);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, words);
    QFETCH(QString, refused);

    _host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_host.get()));
    _edid->SetInputId(4);
    if (advance)
        QTest::mouseClick(edidButton("pushButton_3"), Qt::LeftButton);
    // A null text skips its field; every other field gets its text the way put says.
    for (int k = 0; k < fields.size(); ++k)
        if (!texts[k].isNull())
            putText(edidField(qPrintable(fields[k])), Put(put), texts[k]);
    // Accept is pressed the way put says; the row names pair Open with "Accept by shortcut".
    pressAfter(edidButton("pushButton_2"), Put(put));

    const InputCropData& c = crop(4);
    const QList<int> stored{c.W_EdidHact, c.W_EdidVact, c.W_EdidFps, c.W_EdidHblank, c.W_EdidVblank};
    const QVector<Sent> frames = sent(sim::kCmdSetInputEdid);
    if (words.isEmpty()) {
        QVERIFY(frames.isEmpty());
        // When refused, the record keeps init's values, and exactly one notice lists the refused
        // fields.
        QCOMPARE(stored, (QList<int>{1920, 1080, 6000, 280, 45}));
        QCOMPARE(boxes::countShowing(QStringLiteral("Nothing was sent. Enter a valid value in %1.").arg(refused),
                                     _host.get()),
                 1);
        // Closing the box keeps it from staying open into the next row.
        boxes::closeAll(_host.get());
        return;
    }
    // When accepted, no box is open, the stored and sent words both equal words, and Hact and Vact
    // show the sent values.
    QCOMPARE(boxes::visible(_host.get()).size(), 0);
    QCOMPARE(stored, words);
    QCOMPARE(frames.size(), 1);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(int(word(frames[0].p, 16 + 2 * k)), words[k]);
    QCOMPARE(edidField("lineEdit")->text(), QString::number(words[0]));
    QCOMPARE(edidField("lineEdit_2")->text(), QString::number(words[1]));
}

// The device reports a timing past the limits an entry is held to; the
// operator changes only "FPS" and accepts: what he did not touch goes back
// as the device reported it, however the entry and "Accept" are finished.
void TstInputCropEdid::edidReportedValuesGoBackAsTheyAre_data()
{
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QList<int>>("reported"); // Hact, Vact, FPS x 100, Hblank, Vblank
    QTest::addColumn<int>("finish");          // how the FPS entry ends: 0 Return, else Put
    QTest::addColumn<QList<int>>("words");    // sent: Hact, Vact, FPS x 100, Hblank, Vblank

    using W = QList<int>;
    // 0 means the FPS entry is typed with keys and ended with Return, followed by a mouse click on
    // Accept.
    const int byReturn = 0;
    const int clicked = int(Put::Clicked);
    const int open = int(Put::Open);
    // 4096 x 1080 with the standard blanking (280, 45) allows 123.7 Hz.
    QTest::newRow("Hact 4096, FPS typed, Accept clicked")
        << false << W{4096, 1080, 6000, 280, 45} << clicked << W{4096, 1080, 5000, 200, 20};
    QTest::newRow("Hact 4096, FPS typed with Return")
        << false << W{4096, 1080, 6000, 280, 45} << byReturn << W{4096, 1080, 5000, 200, 20};
    QTest::newRow("Hact 4096, FPS typed, Accept by shortcut")
        << false << W{4096, 1080, 6000, 280, 45} << open << W{4096, 1080, 5000, 200, 20};
    QTest::newRow("Hact 300 and Vact 2200 (both outside), Accept by shortcut")
        << false << W{300, 2200, 6000, 280, 45} << open << W{300, 2200, 5000, 256, 20};
    QTest::newRow("Advance: Hblank 1000 and Vblank 4 (both outside), Accept clicked")
        << true << W{1920, 1080, 6000, 1000, 4} << clicked << W{1920, 1080, 5000, 1000, 4};
}

void TstInputCropEdid::edidReportedValuesGoBackAsTheyAre()
{
    QFETCH(bool, advance);
    QFETCH(QList<int>, reported);
    QFETCH(int, finish);
    QFETCH(QList<int>, words);

    _host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_host.get()));
    // The editor is put on input 3, the input the report below is for.
    _edid->SetInputId(3);
    if (advance)
        QTest::mouseClick(edidButton("pushButton_3"), Qt::LeftButton);
    sim::SimState s;
    s.inputs[3].edidHact = uint16_t(reported[0]);
    s.inputs[3].edidVact = uint16_t(reported[1]);
    s.inputs[3].edidFps = uint16_t(reported[2]);
    s.inputs[3].edidHblank = uint16_t(reported[3]);
    s.inputs[3].edidVblank = uint16_t(reported[4]);
    // The report fills the shown input's fields, even with values an entry would not keep.
    pagehub::report(*_hub, sim::kRepInputCrop, s.inputCropReport(3));
    QCOMPARE(edidField("lineEdit")->text(), QString::number(reported[0]));

    QLineEdit* fps = edidField("lineEdit_3");
    // typeInto finishes the entry with Return before Accept is clicked.
    if (finish == 0) {
        typeInto(fps, QStringLiteral("50"));
        QTest::mouseClick(edidButton("pushButton_2"), Qt::LeftButton);
    } else {
        // Otherwise the text is put, and Accept is pressed, the way finish says.
        putText(fps, Put(finish), QStringLiteral("50"));
        pressAfter(edidButton("pushButton_2"), Put(finish));
    }

    QCOMPARE(boxes::visible(_host.get()).size(), 0);
    const QVector<Sent> frames = sent(sim::kCmdSetInputEdid);
    QCOMPARE(frames.size(), 1);
    QList<int> got;
    for (int k = 0; k < 5; ++k)
        got << int(word(frames[0].p, 16 + 2 * k));
    // FPS goes as 5000, and Hact and Vact go as reported. Without Advance the blanking is chosen
    // again (200 x 20 or 256 x 20 in these rows); under Advance the reported 1000 x 4 goes as it
    // is.
    QCOMPARE(got, words);
    // The untouched fields still show the reported values, with no correction applied.
    QCOMPARE(edidField("lineEdit")->text(), QString::number(reported[0]));
    QCOMPARE(edidField("lineEdit_2")->text(), QString::number(reported[1]));
}

void TstInputCropEdid::edidReset()
{
    _edid->SetInputId(2);
    // Every field is set to "1" so Reset visibly puts each one back.
    for (const char* name : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5"})
        edidField(name)->setText("1");
    QTest::mouseClick(edidButton("pushButton"), Qt::LeftButton);
    QStringList shown;
    for (const char* name : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5"})
        shown << edidField(name)->text();
    // Reset shows the defaults 1920 x 1080, 60, 280, 45.
    QCOMPARE(shown, (QStringList{"1920", "1080", "60", "280", "45"}));
    const QVector<Sent> frames = sent(sim::kCmdSetInputEdid);
    QCOMPARE(frames.size(), 1);
    // One frame is sent: FPS times 100 in the word at byte 20, and slot 2 in byte 31.
    QCOMPARE(int(word(frames[0].p, 20)), 6000);
    QCOMPARE(int(frames[0].p[31]), 2);
}

void TstInputCropEdid::edidFollowsItsInputOnly()
{
    sim::SimState s;
    s.inputs[0].edidHact = 3840;
    s.inputs[0].edidVact = 2160;
    s.inputs[0].edidFps = 5994;
    s.inputs[1].edidHact = 1280;
    // An edit on input 0 that has not been accepted.
    edidField("lineEdit")->setText("777"); // an edit not yet accepted
    pagehub::report(*_hub, sim::kRepInputCrop, s.inputCropReport(1));
    // A report for another input leaves the edit alone.
    QCOMPARE(edidField("lineEdit")->text(), QStringLiteral("777"));
    pagehub::report(*_hub, sim::kRepInputCrop, s.inputCropReport(0));
    // A report for the shown input replaces the unaccepted text.
    QCOMPARE(edidField("lineEdit")->text(), QStringLiteral("3840"));
    QCOMPARE(edidField("lineEdit_2")->text(), QStringLiteral("2160"));
    // 5994 is shown as 59.94.
    QCOMPARE(edidField("lineEdit_3")->text(), QStringLiteral("59.94"));
    // Reports fill fields but send nothing.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

// QTEST_MAIN builds the application the widgets need and runs the private slots in the order they
// are declared.
QTEST_MAIN(TstInputCropEdid)
#include "tst_input_crop_edid.moc"
