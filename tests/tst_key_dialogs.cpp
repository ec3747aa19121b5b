// The chroma key and luma key tabs against the simulated processor over
// loopback: a hub of their own with its send thread, bound to a PC address,
// with the processor listed and selected and its whole state read. Controls
// are driven with mouse and key events; what the processor received is
// asserted byte by byte, and the processor's reports move the controls.

#include "ChromaKeyDlg.h"
#include "FieldTyping.h"
#include "GlobalFunc.h"
#include "KeyRules.h"
#include "KovResources.h"
#include "LumaKeyDlg.h"
#include "MiddleHandler.h"
#include "PageHub.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "SimProcessor.h"
#include "SliderComb.h"
#include "TestSupport.h"
#include "WindowShot.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Address the hub binds to; the processor binds to kDevice below, and both are loopback addresses,
// so every frame stays on this host.
const QString kPc = QStringLiteral("127.0.117.1");
const QString kDevice = QStringLiteral("127.0.117.2");

using StateEdit = std::function<void(sim::SimState&)>;

// Key bytes p0..p11 and the bank byte p20 of a received key command.
QString keyText(const sim::ReceivedFrame& f)
{
    // Puts the twelve key bytes and the bank byte into one string, so a wrong frame fails with
    // every byte shown, e.g. "0 1 200 210 220 21 30 40 77 3 1 0 | bank 1".
    QStringList parts;
    for (int n = 0; n < 12; ++n)
        parts << QString::number(f.p(std::size_t(n)));
    return parts.join(' ') + QStringLiteral(" | bank %1").arg(f.p(20));
}

// The twelve key bytes of a record's key, in wire order.
QString recordText(const KeyingCfgData& k, int bank)
{
    // The order here must match the byte order keyText reads from a frame: chroma on, swap, max R
    // G B, min R G B, then luma level, border, swap and on. Only then can a record be compared
    // with a sent frame as one string.
    const int b[12] = {k.B_ChromaOnOff, k.B_ChromaSwap, k.B_ChromaMaxR, k.B_ChromaMaxG,
                       k.B_ChromaMaxB,  k.B_ChromaMinR, k.B_ChromaMinG, k.B_ChromaMinB,
                       k.B_LumaLevel,   k.B_LumaBorder, k.B_LumaSwap,   k.B_LumaOnOff};
    QStringList parts;
    for (int v : b)
        parts << QString::number(v);
    return parts.join(' ') + QStringLiteral(" | bank %1").arg(bank);
}

// X and Y are 16-bit words sent low byte first. For example p1 = 8 and p2 = 7 give 8 | 7 << 8 =
// 1800.
QString grabText(const sim::ReceivedFrame& f)
{
    // Byte p5 is shown as the layer the grab names; p0 is the on/off byte.
    return QStringLiteral("on %1 x %2 y %3 layer %4")
        .arg(f.p(0))
        .arg(f.p(1) | (f.p(2) << 8))
        .arg(f.p(3) | (f.p(4) << 8))
        .arg(f.p(5));
}

// Distinct keys in both banks, so that a byte from the wrong bank or the
// wrong field shows.
void distinctKeys(sim::SimState& s)
{
    // Both keys start off in both banks. Their swap bytes differ (bank 0 plain, bank 1 swapped),
    // so a swap button shown from the wrong bank is caught as well.
    sim::SimKeying& a = s.banks[0].keying;
    a.chromaOn = 0, a.chromaSwap = 0, a.chromaMaxR = 100, a.chromaMaxG = 101, a.chromaMaxB = 102;
    a.chromaMinR = 1, a.chromaMinG = 2, a.chromaMinB = 3;
    a.lumaLevel = 50, a.lumaBorder = 1, a.lumaSwap = 0, a.lumaOn = 0;
    sim::SimKeying& b = s.banks[1].keying;
    // Bank 1 is the bank edited under the default display switch, so most expected frames below
    // start "0 1 200 210 220 20 30 40 77 3 1 0".
    b.chromaOn = 0, b.chromaSwap = 1, b.chromaMaxR = 200, b.chromaMaxG = 210, b.chromaMaxB = 220;
    b.chromaMinR = 20, b.chromaMinG = 30, b.chromaMinB = 40;
    b.lumaLevel = 77, b.lumaBorder = 3, b.lumaSwap = 1, b.lumaOn = 0;
}

} // namespace

// Each test calls start() to build a fresh processor, hub and window. cleanup() then tears them
// down, so no state carries from one test to the next.
class TestKeyDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formAndNames();
    void chromaSliders_data();
    void chromaSliders();
    void quickSet_data();
    void quickSet();
    void chromaOnOffAndSwap();
    void autoAroundGrabbedColour_data();
    void autoAroundGrabbedColour();
    void pixelGrabCommands();
    void grabCoordinateRules_data();
    void grabCoordinateRules();
    void grabCoordinateRefused_data();
    void grabCoordinateRefused();
    void grabSettlesItsFields_data();
    void grabSettlesItsFields();
    void leavingTheTabEndsTheGrab();
    void keyReportRefreshesWithoutSending_data();
    void keyReportRefreshesWithoutSending();
    void lumaControls_data();
    void lumaControls();
    void lumaOnOffAndSwap();
    void shadowRefusesOnlySwitchingOn_data();
    void shadowRefusesOnlySwitchingOn();
    void offLineKeepsTheEdit();
    void languageChange();
    void screenshots();

private:
    // Starts the processor (state edited first) and the hub, reads the whole
    // state, builds both tabs; what the inquiry exchanged is then forgotten.
    bool start(int displaySwitch = 0, const StateEdit& edit = {});

    // Frames of one command that the processor received and accepted, in arrival order.
    std::vector<sim::ReceivedFrame> sent(uint16_t cmd) const;
    // Waits for at least count frames, not exactly count; tests that need an exact count check it
    // again after settle().
    bool waitSent(uint16_t cmd, std::size_t count) const;
    // Lets replies arrive and be handled and the rings run empty.
    bool settle() const;
    // The data rows show the mapping: display switch 0 edits bank 1, while 1 or 7 edits bank 0.
    int editedBank() const { return GetPrev(int(_hub->GetCurrentMachineData()->DW_DisplaySwitch)); }
    KeyingCfgData& recordKey() const
    {
        // A reference into the hub's copy, so a read after settle() sees what the processor's
        // answers left there.
        return _hub->GetCurrentMachineData()->LayerCfg[editedBank()].KeyingCfg;
    }

    // The slider combos are found by object name "0".."5" for chroma and "0".."1" for luma; a
    // missing one returns null.
    SliderComb* chromaSlider(int k) const { return _chroma->findChild<SliderComb*>(QString::number(k)); }
    SliderComb* lumaSlider(int k) const { return _luma->findChild<SliderComb*>(QString::number(k)); }
    QPushButton* quickSetButton(int k) const
    {
        // Quick set buttons are looked up inside their group box, because the chroma tab has other
        // buttons with digit-like names.
        return _chroma->findChild<QGroupBox*>("QuickSetGBox")->findChild<QPushButton*>(QString::number(k));
    }
    QPushButton* chromaButton(const char* name) const { return _chroma->findChild<QPushButton*>(name); }
    QPushButton* lumaButton(const char* name) const { return _luma->findChild<QPushButton*>(name); }
    QLineEdit* chromaField(const char* name) const { return _chroma->findChild<QLineEdit*>(name); }
    QString chromaLabel(const char* name) const { return _chroma->findChild<QLabel*>(name)->text(); }
    // Takes the first line edit inside the combo, which is the typed value shown beside its
    // slider.
    static QString fieldOf(SliderComb* s) { return s->findChild<QLineEdit*>()->text(); }
    static QString sliderValues(const std::vector<SliderComb*>& sliders);

    // The peer and hub are owned here. The two dialogs are children of _window, which deletes
    // them, so _chroma and _luma are plain pointers.
    std::unique_ptr<sim::SimProcessor> _peer;
    std::unique_ptr<MiddleHandler> _hub;
    std::unique_ptr<QWidget> _window;
    ChromaKeyDlg* _chroma = nullptr;
    LumaKeyDlg* _luma = nullptr;
};

void TestKeyDialogs::initTestCase()
{
    // Runs once before all tests; resources are set up once for the whole run.
    KovInitResources();
    // The link's debug lines would drown the test's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("kov.link.debug=false\nkov.udp.debug=false"));
}

bool TestKeyDialogs::start(int displaySwitch, const StateEdit& edit)
{
    // The hub and dialogs read this global. offLineKeepsTheEdit clears it to show that edits are
    // recorded but not sent while it is false.
    bMOnLine = true;
    sim::PeerOptions options;
    options.bindIp = kDevice.toStdString();
    _peer = std::make_unique<sim::SimProcessor>(options);
    // Edits are applied before the processor starts, so its answer to the inquiry already holds
    // them. The order matters: the caller's edit comes last and can overwrite the distinct keys or
    // the display switch.
    distinctKeys(_peer->state());
    _peer->state().global.displaySwitch = uint8_t(displaySwitch);
    if (edit)
        edit(_peer->state());
    // A processor that cannot bind fails the test through QVERIFY(start()), with its reason
    // written to the log.
    if (!_peer->start()) {
        qWarning("processor: %s", _peer->lastError().c_str());
        return false;
    }

    _hub = std::make_unique<MiddleHandler>(nullptr, nullptr, true);
    // Without this bind the hub has no socket to reach the processor on.
    if (!_hub->SetUdpLocalIpPort(kPc, MiddleHandler::kLocalUnicastPort))
        return false;
    // Listing and selecting the processor makes GetCurrentMachineData() return its record, which
    // editedBank() and recordKey() rely on.
    pagehub::addDevice(*_hub, kDevice);
    _hub->SelectMachine(kDevice);

    // Both tabs sit in one shown window. Mouse clicks, key clicks and widget grabs need real
    // geometry and an exposed window.
    _window = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(_window.get());
    _chroma = new ChromaKeyDlg(_window.get(), _hub.get());
    _luma = new LumaKeyDlg(_window.get(), _hub.get());
    column->addWidget(_chroma);
    column->addWidget(_luma);
    _window->resize(1300, 560);
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window.get()))
        return false;

    // The whole state: its key report shows both tabs the processor's keys.
    QSignalSpy ended(_hub.get(), &MiddleHandler::SigUIRefreshRequstCmdEnd);
    SendMachineCmd(nullptr, SCM_INQUIRE_ALL, nullptr, QString(), _hub.get());
    if (!waitUntil([&] { return ended.count() >= 2; }, kDeadlineMs) || !settle())
        return false;
    // Forgets the inquiry's frames, so sent() and frames() later hold only what the test itself
    // caused.
    _peer->clear();
    return true;
}

void TestKeyDialogs::cleanup()
{
    // The window and its dialogs go before the hub, because the dialogs were built with a pointer
    // to it. The hub goes before the peer it talks to.
    _window.reset();
    _chroma = nullptr;
    _luma = nullptr;
    _hub.reset();
    _peer.reset();
    bMOnLine = false;
}

// Frames marked inner, with a bad checksum, or dropped are skipped, so counts reflect only
// commands the processor took in.
std::vector<sim::ReceivedFrame> TestKeyDialogs::sent(uint16_t cmd) const
{
    std::vector<sim::ReceivedFrame> out;
    for (const sim::ReceivedFrame& f : _peer->framesWithCmd(cmd))
        if (!f.inner && f.checksumOk && !f.dropped)
            out.push_back(f);
    return out;
}

bool TestKeyDialogs::waitSent(uint16_t cmd, std::size_t count) const
{
    return waitUntil([&] { return sent(cmd).size() >= count; }, kDeadlineMs);
}

bool TestKeyDialogs::settle() const
{
    // Idle means the hub has nothing queued and no frame awaiting its answer.
    auto idle = [this] { return _hub->queuedFrames().isEmpty() && !_hub->sendState().frameOut; };
    if (!waitUntil(idle, kDeadlineMs))
        return false;
    // Waits the full 150 ms, since the predicate never holds; the result is ignored. Answers still
    // in flight can queue new work, so idle is checked again afterwards.
    waitUntil([] { return false; }, 150); // answers on their way in
    return waitUntil(idle, kDeadlineMs);
}

QString TestKeyDialogs::sliderValues(const std::vector<SliderComb*>& sliders)
{
    // Gives "slider/field" per combo, e.g. "5/5 250/250", so the slider and its text must agree.
    QStringList parts;
    for (SliderComb* s : sliders)
        parts << QString::number(s->findChild<QSlider*>()->value()) + "/" + fieldOf(s);
    return parts.join(' ');
}

void TestKeyDialogs::formAndNames()
{
    QVERIFY(start());
    QCOMPARE(_chroma->objectName(), QStringLiteral("ChromaKeyDlg"));
    QCOMPARE(_luma->objectName(), QStringLiteral("LumaKeyDlg"));
    // Both forms keep their default title.
    QCOMPARE(_chroma->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(_luma->windowTitle(), QStringLiteral("Form"));

    // Chroma: the group boxes, buttons, labels and fields by name.
    QCOMPARE(_chroma->findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("Setting"));
    QCOMPARE(_chroma->findChild<QGroupBox*>("groupBox_2")->title(), QStringLiteral("PixelGrab"));
    QVERIFY(_chroma->findChild<QGroupBox*>("QuickSetGBox")->title().isEmpty());
    struct ButtonSpec {
        const char* name;
        const char* text;
        bool checkable;
    };
    // Each button's name, text and checkability. The on/off button has no text.
    const ButtonSpec chromaButtons[] = {{"pushButton", "", true},
                                        {"pushButton_2", "Swap", true},
                                        {"pushButton_3", "No Swap", true},
                                        {"pushButton_4", "Auto", false}};
    for (const ButtonSpec& b : chromaButtons) {
        QPushButton* button = chromaButton(b.name);
        QVERIFY2(button, b.name);
        QCOMPARE(button->text(), QString::fromLatin1(b.text));
        QCOMPARE(button->isCheckable(), b.checkable);
        // 70 x 32, wider only where a text would not fit.
        QCOMPARE(button->height(), 32);
        QVERIFY(button->width() >= 70);
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width());
        if (button->width() > 70)
            QCOMPARE(button->width(), button->fontMetrics().horizontalAdvance(QStringLiteral("No Swap")) + 16);
    }
    QCOMPARE(chromaButton("PixelGrabOnoffBtn")->size(), QSize(70, 32));
    // Both on/off buttons share one look from ProgramLook.
    QCOMPARE(LookOf(chromaButton("pushButton")), QString::fromLatin1(Look::LayerOnOff));
    QCOMPARE(LookOf(chromaButton("PixelGrabOnoffBtn")), QString::fromLatin1(Look::LayerOnOff));
    const char* labels[][2] = {{"label", "R:"}, {"label_4", "G:"}, {"label_5", "B:"}, {"label_2", "X:"}, {"label_3", "Y:"}};
    for (const auto& l : labels)
        QCOMPARE(chromaLabel(l[0]), QString::fromLatin1(l[1]));
    // The X and Y fields start at "0" and have no validator. Any text can be typed, and KeyRules
    // decides what is accepted once an entry is finished (see grabCoordinateRules).
    for (const char* name : {"lineEdit", "lineEdit_2"}) {
        QCOMPARE(chromaField(name)->text(), QStringLiteral("0"));
        QCOMPARE(chromaField(name)->size(), QSize(50, 32));
        QVERIFY(!chromaField(name)->validator());
    }

    // Sliders "0".."5": RMIN RMAX / GMIN GMAX / BMIN BMAX, 0..255.
    const char* captions[] = {"RMIN", "RMAX", "GMIN", "GMAX", "BMIN", "BMAX"};
    // Each combo holds a caption label, a 0..255 slider and a field. The checks on position pin
    // the two-column, three-row grid.
    for (int k = 0; k < 6; ++k) {
        SliderComb* s = chromaSlider(k);
        QVERIFY(s);
        QCOMPARE(s->findChild<QLabel*>()->text(), QString::fromLatin1(captions[k]));
        QCOMPARE(s->findChild<QLabel*>()->size(), QSize(60, 28));
        QCOMPARE(s->findChild<QSlider*>()->size(), QSize(70, 28));
        QCOMPARE(s->findChild<QSlider*>()->maximum(), 255);
        QCOMPARE(s->findChild<QLineEdit*>()->size(), QSize(38, 28));
        if (k % 2)
            QVERIFY(s->x() > chromaSlider(k - 1)->x()); // MAX right of MIN
        if (k >= 2)
            QVERIFY(s->y() > chromaSlider(k - 2)->y()); // R above G above B
    }
    // Quick set "0".."9": backgrounds left, texts right, five rows.
    for (int k = 0; k < KeyRules::kQuickSetCount; ++k) {
        QPushButton* b = quickSetButton(k);
        QVERIFY(b);
        QCOMPARE(b->text(), KeyRules::QuickSetEntry(k).Name);
        QVERIFY(b->isCheckable());
        // Auto-exclusive buttons in one group box leave only the last clicked quick set checked.
        QVERIFY(b->autoExclusive());
        QCOMPARE(b->height(), 32);
        QVERIFY(b->width() >= 96);
        QCOMPARE(b->font().pointSize(), 10);
        if (k % 2)
            QVERIFY(b->x() > quickSetButton(k - 1)->x());
        if (k >= 2)
            QVERIFY(b->y() > quickSetButton(k - 2)->y());
    }

    // Luma: "Luma" 0..255 above "Edge" 0..4, then on/off, "No Swap", "Swap".
    QCOMPARE(lumaSlider(0)->findChild<QLabel*>()->text(), QStringLiteral("Luma"));
    QCOMPARE(lumaSlider(1)->findChild<QLabel*>()->text(), QStringLiteral("Edge"));
    QCOMPARE(lumaSlider(0)->findChild<QLabel*>()->size(), QSize(100, 28));
    QCOMPARE(lumaSlider(0)->findChild<QSlider*>()->maximum(), 255);
    // Edge runs 0..4, unlike the other sliders' 0..255.
    QCOMPARE(lumaSlider(1)->findChild<QSlider*>()->maximum(), 4);
    QVERIFY(lumaSlider(1)->y() > lumaSlider(0)->y());
    QCOMPARE(lumaButton("pushButton")->size(), QSize(70, 32));
    QCOMPARE(lumaButton("pushButton_2")->text(), QStringLiteral("No Swap"));
    QCOMPARE(lumaButton("pushButton_3")->text(), QStringLiteral("Swap"));
    // The luma tab numbers its buttons differently from chroma: "pushButton_2" is "No Swap" and
    // "pushButton_3" is "Swap".
    QVERIFY(lumaButton("pushButton_2")->autoExclusive() && lumaButton("pushButton_3")->autoExclusive());

    // Built and shown from the processor's state: nothing went out but the inquiry.
    QVERIFY(settle());
    // Empty because start() cleared the inquiry, and building or showing the tabs sent nothing.
    QVERIFY(_peer->frames().empty());
}

void TestKeyDialogs::chromaSliders_data()
{
    QTest::addColumn<int>("displaySwitch");
    QTest::addColumn<int>("slider");
    // A Right key on a QSlider steps it by one, so exactly one byte rises by one. In the RMIN row,
    // min R (p5) goes from 20 to 21.
    QTest::addColumn<QString>("afterKeyStep"); // key bytes after one Right key
    QTest::addColumn<QString>("afterTyping");  // key bytes after typing 123

    // Bank 1 is edited while bank 0 is shown: max 200 210 220, min 20 30 40.
    QTest::newRow("RMIN") << 0 << 0 << "0 1 200 210 220 21 30 40 77 3 1 0 | bank 1"
                          << "0 1 200 210 220 123 30 40 77 3 1 0 | bank 1";
    // RMAX maps to p2 (max R), not p5: the slider order MIN, MAX differs from the wire order MAX
    // then MIN.
    QTest::newRow("RMAX") << 0 << 1 << "0 1 201 210 220 20 30 40 77 3 1 0 | bank 1"
                          << "0 1 123 210 220 20 30 40 77 3 1 0 | bank 1";
    QTest::newRow("GMIN") << 0 << 2 << "0 1 200 210 220 20 31 40 77 3 1 0 | bank 1"
                          << "0 1 200 210 220 20 123 40 77 3 1 0 | bank 1";
    QTest::newRow("GMAX") << 0 << 3 << "0 1 200 211 220 20 30 40 77 3 1 0 | bank 1"
                          << "0 1 200 123 220 20 30 40 77 3 1 0 | bank 1";
    QTest::newRow("BMIN") << 0 << 4 << "0 1 200 210 220 20 30 41 77 3 1 0 | bank 1"
                          << "0 1 200 210 220 20 30 123 77 3 1 0 | bank 1";
    QTest::newRow("BMAX") << 0 << 5 << "0 1 200 210 221 20 30 40 77 3 1 0 | bank 1"
                          << "0 1 200 210 123 20 30 40 77 3 1 0 | bank 1";
    // Any selector but 0 edits bank 0: max 100 101 102, min 1 2 3.
    QTest::newRow("RMIN, bank 0") << 1 << 0 << "0 0 100 101 102 2 2 3 50 1 0 0 | bank 0"
                                  << "0 0 100 101 102 123 2 3 50 1 0 0 | bank 0";
    QTest::newRow("BMAX, selector 7") << 7 << 5 << "0 0 100 101 103 1 2 3 50 1 0 0 | bank 0"
                                      << "0 0 100 101 123 1 2 3 50 1 0 0 | bank 0";
}

void TestKeyDialogs::chromaSliders()
{
    QFETCH(int, displaySwitch);
    QFETCH(int, slider);
    QFETCH(QString, afterKeyStep);
    QFETCH(QString, afterTyping);
    QVERIFY(start(displaySwitch));
    SliderComb* s = chromaSlider(slider);

    // One key step sends one whole key command, with all twelve bytes of the edited bank.
    QTest::keyClick(s->findChild<QSlider*>(), Qt::Key_Right);
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 1));
    QCOMPARE(keyText(sent(sim::kCmdSetLayerKey)[0]), afterKeyStep);

    // Typing finishes the entry and sends a second frame holding the typed 123.
    typeInto(s->findChild<QLineEdit*>(), QStringLiteral("123"));
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 2));
    QCOMPARE(keyText(sent(sim::kCmdSetLayerKey)[1]), afterTyping);

    // The processor answers each command with its keys; showing them sends
    // nothing more, and the last answer leaves record and slider as typed.
    QVERIFY(settle());
    // Exactly two: the answers the processor sends back update the tab but send nothing more.
    QCOMPARE(sent(sim::kCmdSetLayerKey).size(), std::size_t(2));
    QCOMPARE(recordText(recordKey(), editedBank()), afterTyping);
    QCOMPARE(fieldOf(s), QStringLiteral("123"));
}

void TestKeyDialogs::quickSet_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("maxima"); // R G B
    QTest::addColumn<QString>("minima");
    // Maxima and minima per quick set, R G B. The dialog must send these and move the sliders to
    // them.
    QTest::newRow("0") << 0 << "Black BKG" << "72 72 72" << "0 0 0";
    QTest::newRow("1") << 1 << "Black Text" << "72 72 72" << "0 0 0";
    QTest::newRow("2") << 2 << "White BKG" << "255 255 255" << "210 210 210";
    QTest::newRow("3") << 3 << "White Text" << "255 255 255" << "168 168 168";
    QTest::newRow("4") << 4 << "Red BKG" << "255 64 64" << "192 0 0";
    QTest::newRow("5") << 5 << "Red Text" << "255 72 72" << "128 0 0";
    QTest::newRow("6") << 6 << "Green BKG" << "64 255 64" << "0 192 0";
    QTest::newRow("7") << 7 << "Green Text" << "72 255 72" << "0 128 0";
    QTest::newRow("8") << 8 << "Blue BKG" << "64 64 255" << "0 0 192";
    QTest::newRow("9") << 9 << "Blue Text" << "72 72 255" << "0 0 128";
}

void TestKeyDialogs::quickSet()
{
    QFETCH(int, entry);
    QFETCH(QString, name);
    QFETCH(QString, maxima);
    QFETCH(QString, minima);
    // The key is on and swapped: a quick set leaves both as they are.
    QVERIFY(start(0, [](sim::SimState& s) { s.banks[1].keying.chromaOn = 1; }));
    QSignalSpy keyOn(_chroma, &ChromaKeyDlg::SigChromakeyOnOff);
    QPushButton* button = quickSetButton(entry);
    QCOMPARE(button->text(), name);

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 1));
    // A quick set writes only the six colour bytes. On and swap stay 1 1, and the luma bytes stay
    // 77 3 1 0.
    QCOMPARE(keyText(sent(sim::kCmdSetLayerKey)[0]), QStringLiteral("1 1 %1 %2 77 3 1 0 | bank 1").arg(maxima, minima));
    // The sliders alternate MIN and MAX per colour.
    const QStringList mx = maxima.split(' '), mn = minima.split(' ');
    QCOMPARE(sliderValues({chromaSlider(0), chromaSlider(1), chromaSlider(2), chromaSlider(3), chromaSlider(4),
                           chromaSlider(5)}),
             QStringLiteral("%1/%1 %2/%2 %3/%3 %4/%4 %5/%5 %6/%6").arg(mn[0], mx[0], mn[1], mx[1], mn[2], mx[2]));
    QVERIFY(chromaButton("pushButton")->isChecked());
    QVERIFY(chromaButton("pushButton_2")->isChecked());
    // Shown at once, and again when the processor's answer comes back.
    QVERIFY(waitUntil([&] { return keyOn.count() >= 2; }, kDeadlineMs));
    QVERIFY(settle());
    QCOMPARE(keyOn.count(), 2);
    QVERIFY(keyOn.at(0).at(0).toBool() && keyOn.at(1).at(0).toBool());
    // Showing the answer sent nothing back.
    QCOMPARE(sent(sim::kCmdSetLayerKey).size(), std::size_t(1));
}

void TestKeyDialogs::chromaOnOffAndSwap()
{
    QVERIFY(start());
    QSignalSpy keyOn(_chroma, &ChromaKeyDlg::SigChromakeyOnOff);
    QPushButton* onOff = chromaButton("pushButton");
    // The swap button is checked from bank 1's swap byte 1 in the inquiry's report.
    QVERIFY(chromaButton("pushButton_2")->isChecked()); // bank 1 is swapped

    QTest::mouseClick(onOff, Qt::LeftButton);
    // The on/off signal is emitted while the click is handled, before any frame goes out.
    QCOMPARE(keyOn.count(), 1);
    QVERIFY(keyOn.last().at(0).toBool());
    QTest::mouseClick(chromaButton("pushButton_3"), Qt::LeftButton); // "No Swap"
    QTest::mouseClick(onOff, Qt::LeftButton);
    QVERIFY(!keyOn.last().at(0).toBool());
    QTest::mouseClick(chromaButton("pushButton_2"), Qt::LeftButton); // "Swap"
    // Four clicks give four frames in this order: on (1 1), no swap (1 0), off (0 0), swap (0 1).
    // Each frame carries both the on and the swap byte.
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 4));
    const auto frames = sent(sim::kCmdSetLayerKey);
    QCOMPARE(keyText(frames[0]), QStringLiteral("1 1 200 210 220 20 30 40 77 3 1 0 | bank 1"));
    QCOMPARE(keyText(frames[1]), QStringLiteral("1 0 200 210 220 20 30 40 77 3 1 0 | bank 1"));
    QCOMPARE(keyText(frames[2]), QStringLiteral("0 0 200 210 220 20 30 40 77 3 1 0 | bank 1"));
    QCOMPARE(keyText(frames[3]), QStringLiteral("0 1 200 210 220 20 30 40 77 3 1 0 | bank 1"));
    // The processor answers each with its keys; once the last answer is in,
    // the tab shows what was sent last.
    QVERIFY(settle());
    QCOMPARE(sent(sim::kCmdSetLayerKey).size(), std::size_t(4));
    QVERIFY(chromaButton("pushButton_2")->isChecked());
    QVERIFY(!chromaButton("pushButton_3")->isChecked());
    QVERIFY(!keyOn.last().at(0).toBool());
    QVERIFY(!onOff->isChecked());
    // The processor keeps what it was sent.
    QCOMPARE(int(_peer->stateCopy().banks[1].keying.chromaSwap), 1);
}

void TestKeyDialogs::autoAroundGrabbedColour_data()
{
    // The expected window is the grabbed colour plus and minus 16, clamped to 0..255. For example,
    // 128 64 250 gives max 144 80 255 and min 112 48 234.
    QTest::addColumn<bool>("grab");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("window"); // key bytes max R G B, min R G B
    QTest::newRow("mid colour") << true << 128 << 64 << 250 << "144 80 255 112 48 234";
    // At the ends: 5 − 16 clamps to 0 and 255 + 16 clamps to 255, giving max 21 16 255 and min 0 0
    // 239.
    QTest::newRow("at the ends") << true << 5 << 0 << 255 << "21 16 255 0 0 239";
    QTest::newRow("white") << true << 255 << 255 << 255 << "255 255 255 239 239 239";
    // Without a grab the colour counts as 0 0 0, giving max 16 16 16 and min 0 0 0.
    QTest::newRow("before any grab") << false << 0 << 0 << 0 << "16 16 16 0 0 0";
}

void TestKeyDialogs::autoAroundGrabbedColour()
{
    QFETCH(bool, grab);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QString, window);
    // Layer 3 is on top, so the grab samples it.
    QVERIFY(start(0, [&](sim::SimState& s) { s.layerColour[3] = {{uint8_t(r), uint8_t(g), uint8_t(b)}}; }));

    if (grab) {
        // Switching the grab on sends a grab command. The processor answers with the colour there,
        // which the R, G and B labels then show.
        QTest::mouseClick(chromaButton("PixelGrabOnoffBtn"), Qt::LeftButton);
        QVERIFY(waitSent(sim::kCmdSetPixelGrab, 1));
        QVERIFY(waitUntil([&] { return chromaLabel("label") == QStringLiteral("R:%1").arg(r); }, kDeadlineMs));
        QCOMPARE(chromaLabel("label_4"), QStringLiteral("G:%1").arg(g));
        QCOMPARE(chromaLabel("label_5"), QStringLiteral("B:%1").arg(b));
    } else {
        // Before any grab the label holds only its caption.
        QCOMPARE(chromaLabel("label"), QStringLiteral("R:"));
    }

    // "Auto" sets the window around the last grabbed colour and sends it. The on and swap bytes 0
    // 1 and the luma bytes are left as they were.
    QTest::mouseClick(chromaButton("pushButton_4"), Qt::LeftButton);
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 1));
    QCOMPARE(keyText(sent(sim::kCmdSetLayerKey)[0]), QStringLiteral("0 1 %1 77 3 1 0 | bank 1").arg(window));
    // Slider 0 is RMIN (min R, w[3]), slider 1 is RMAX (w[0]) and slider 5 is BMAX (w[2]).
    const QStringList w = window.split(' ');
    QCOMPARE(sliderValues({chromaSlider(0), chromaSlider(1), chromaSlider(5)}),
             QStringLiteral("%1/%1 %2/%2 %3/%3").arg(w[3], w[0], w[2]));
}

void TestKeyDialogs::pixelGrabCommands()
{
    // Priorities 0, 3, 3, 1 in the edited bank: the grab names layer 2.
    QVERIFY(start(0, [](sim::SimState& s) {
        // Layers 1 and 2 tie at priority 3, and the expected frames name layer 2.
        const uint8_t prio[4] = {0, 3, 3, 1};
        for (int l = 0; l < 4; ++l)
            s.banks[1].layers[std::size_t(l)].priority = prio[l];
    }));
    QPushButton* grab = chromaButton("PixelGrabOnoffBtn");

    // X while the grab is off still sends, with on/off 0.
    typeInto(chromaField("lineEdit"), QStringLiteral("1800"));
    QVERIFY(waitSent(sim::kCmdSetPixelGrab, 1));
    QCOMPARE(grabText(sent(sim::kCmdSetPixelGrab)[0]), QStringLiteral("on 0 x 1800 y 0 layer 2"));

    // The clicks and the typing give three more frames: on with Y 0, on with Y 65535, and off.
    QTest::mouseClick(grab, Qt::LeftButton);
    typeInto(chromaField("lineEdit_2"), QStringLiteral("65535"));
    QTest::mouseClick(grab, Qt::LeftButton);
    QVERIFY(waitSent(sim::kCmdSetPixelGrab, 4));
    const auto frames = sent(sim::kCmdSetPixelGrab);
    QCOMPARE(grabText(frames[1]), QStringLiteral("on 1 x 1800 y 0 layer 2"));
    QCOMPARE(grabText(frames[2]), QStringLiteral("on 1 x 1800 y 65535 layer 2"));
    QCOMPARE(grabText(frames[3]), QStringLiteral("on 0 x 1800 y 65535 layer 2"));
    // The hub's record follows the last switch.
    QCOMPARE(int(_hub->GetCurrentMachineData()->B_PixelGrabOnOff), 0);
    // Each grab while on was answered with the colour there (outside layer 2's
    // window only at y 65535).
    QVERIFY(settle());
    // The last colour answer, for the grab at y 65535, sets R to 0.
    QCOMPARE(chromaLabel("label"), QStringLiteral("R:0"));
    // Grabbing reads a colour but never sends a key command.
    QCOMPARE(sent(sim::kCmdSetLayerKey).size(), std::size_t(0));
}

void TestKeyDialogs::grabCoordinateRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome"); // KeyRules::GrabCoordinate
    // v starts at 77. An accepted text overwrites it, a text that is no number sets it to 0, and a
    // number out of range leaves 77.
    QTest::addColumn<int>("value");   // what is sent (previous value 77 when refused)
    const int ok = int(KeyRules::GrabCoordinate::Accepted);
    const int nan = int(KeyRules::GrabCoordinate::NotANumber);
    const int out = int(KeyRules::GrabCoordinate::OutOfRange);
    QTest::newRow("zero") << "0" << ok << 0;
    QTest::newRow("top of the word") << "65535" << ok << 65535;
    // 65536 needs seventeen bits, so it is refused as out of range rather than wrapped.
    QTest::newRow("one past the word") << "65536" << out << 77;
    QTest::newRow("negative") << "-1" << out << 77;
    // Far too long still counts as a number out of range, not as no number.
    QTest::newRow("far too long") << "123456789012345678901234" << out << 77;
    QTest::newRow("plus sign") << "+12" << ok << 12;
    QTest::newRow("blanks around") << " 640 " << ok << 640;
    QTest::newRow("letters") << "abc" << nan << 0;
    // A number followed by letters is not a number, so a leading number is not taken on its own.
    QTest::newRow("number then letters") << "12px" << nan << 0;
    QTest::newRow("empty") << "" << nan << 0;
    // Only whole numbers count; "1.5" is no number.
    QTest::newRow("fraction") << "1.5" << nan << 0;
}

void TestKeyDialogs::grabCoordinateRules()
{
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(int, value);
    // The seed shows whether the parser wrote v at all.
    int v = 77;
    QCOMPARE(int(KeyRules::ParseGrabCoordinate(text, &v)), outcome);
    QCOMPARE(v, value);
}

void TestKeyDialogs::grabCoordinateRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("X one past the word") << "lineEdit" << "65536";
    QTest::newRow("X negative") << "lineEdit" << "-5";
    QTest::newRow("Y far too long") << "lineEdit_2" << "99999999999";
}

void TestKeyDialogs::grabCoordinateRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QVERIFY(start());
    // Collects log lines from here on, so exactly one refusal line can be counted.
    LogCapture log;
    QLineEdit* edit = chromaField(field.toLatin1().constData());
    // Sets an accepted 300 first; a refused entry then has a known value to fall back to.
    typeInto(edit, QStringLiteral("300"));
    QVERIFY(waitSent(sim::kCmdSetPixelGrab, 1));

    // A refused entry sends nothing and puts the accepted value back.
    typeInto(edit, text);
    // The field is put back to "300" when the entry is finished.
    QCOMPARE(edit->text(), QStringLiteral("300"));
    QCOMPARE(log.countContaining(QStringLiteral("refused: outside 0..65535, 300 kept")), 1);
    QVERIFY(settle());
    QCOMPARE(sent(sim::kCmdSetPixelGrab).size(), std::size_t(1));

    // A grab while the field holds an unfinished refused entry sends the accepted value.
    edit->setText(text);
    QTest::mouseClick(chromaButton("PixelGrabOnoffBtn"), Qt::LeftButton);
    QVERIFY(waitSent(sim::kCmdSetPixelGrab, 2));
    // The untouched coordinate is still 0 from start(), so the expected frame depends on which
    // field was edited.
    const QString expected = field == "lineEdit" ? QStringLiteral("on 1 x 300 y 0") : QStringLiteral("on 1 x 0 y 300");
    QVERIFY(grabText(sent(sim::kCmdSetPixelGrab)[1]).startsWith(expected));
    // The grab also puts the field back to the accepted value.
    QCOMPARE(edit->text(), QStringLiteral("300"));
}

// Switching the grab on sends X and Y as finishing their entries would leave
// them: text that is no number counts as 0, a coordinate outside the word
// keeps the last accepted one. X was 300 and Y 0 before.
void TestKeyDialogs::grabSettlesItsFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("put"); // Put
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grab"); // the grab the switch sends
    QTest::addColumn<QString>("shown"); // the field afterwards

    // Ways from TestSupport of putting text in a field and then reaching the switch. The rows only
    // show their outcomes.
    const int clicked = int(Put::Clicked);
    const int open = int(Put::Open);
    const int shown = int(Put::Shown);
    QTest::newRow("X emptied, switch clicked") << "lineEdit" << clicked << "" << "on 1 x 0 y 0" << "0";
    QTest::newRow("X emptied, switched by shortcut") << "lineEdit" << open << "" << "on 1 x 0 y 0" << "0";
    QTest::newRow("X 0 not finished") << "lineEdit" << open << "0" << "on 1 x 0 y 0" << "0";
    // 70000 is out of range, so X stays at the accepted 300 and the field shows it again.
    QTest::newRow("X 70000 not finished") << "lineEdit" << open << "70000" << "on 1 x 300 y 0" << "300";
    // Y had no accepted entry other than its initial 0, so a refused −5 falls back to 0.
    QTest::newRow("Y -5 shown") << "lineEdit_2" << shown << "-5" << "on 1 x 300 y 0" << "0";
    QTest::newRow("Y 1080 not finished") << "lineEdit_2" << open << "1080" << "on 1 x 300 y 1080" << "1080";
}

void TestKeyDialogs::grabSettlesItsFields()
{
    QFETCH(QString, field);
    QFETCH(int, put);
    QFETCH(QString, text);
    QFETCH(QString, grab);
    QFETCH(QString, shown);

    QVERIFY(start());
    // Focus changes and shortcuts act only in the active window, and some of the Put ways depend
    // on them.
    _window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    // X is set to an accepted 300 before each row.
    typeInto(chromaField("lineEdit"), QStringLiteral("300"));
    QVERIFY(waitSent(sim::kCmdSetPixelGrab, 1));

    QLineEdit* edit = chromaField(qPrintable(field));
    putText(edit, Put(put), text);
    pressAfter(chromaButton("PixelGrabOnoffBtn"), Put(put));
    QVERIFY(chromaButton("PixelGrabOnoffBtn")->isChecked());
    // Waits until the newest grab frame is the switch's own, with its on byte at 1.
    QVERIFY(waitUntil([&] { return sent(sim::kCmdSetPixelGrab).back().p(0) == 1; }, kDeadlineMs));
    // The trailing blank stops a shorter expectation from matching as a prefix, e.g. "y 1" against
    // "y 1080".
    QVERIFY(grabText(sent(sim::kCmdSetPixelGrab).back()).startsWith(grab + QLatin1Char(' ')));
    QCOMPARE(edit->text(), shown);
    QVERIFY(settle());
}

void TestKeyDialogs::leavingTheTabEndsTheGrab()
{
    QVERIFY(start());
    QPushButton* grab = chromaButton("PixelGrabOnoffBtn");
    typeInto(chromaField("lineEdit"), QStringLiteral("12"));
    typeInto(chromaField("lineEdit_2"), QStringLiteral("34"));
    QTest::mouseClick(grab, Qt::LeftButton);
    // Three frames: X, Y and the grab switched on.
    QVERIFY(waitSent(sim::kCmdSetPixelGrab, 3));
    QSignalSpy clicked(grab, &QPushButton::clicked);

    // Ending the grab behaves like a user click. The button is unchecked, clicked(false) is
    // emitted once, and the off command carries the current X, Y and layer.
    _chroma->CLosePixelGrab();
    QVERIFY(!grab->isChecked());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toBool(), false);
    QVERIFY(waitSent(sim::kCmdSetPixelGrab, 4));
    QCOMPARE(grabText(sent(sim::kCmdSetPixelGrab)[3]), QStringLiteral("on 0 x 12 y 34 layer 3"));
    // The processor records a frame before it acts on it.
    QVERIFY(waitUntil([&] { return _peer->stateCopy().pixelGrabOn == 0; }, kDeadlineMs));

    // Already off: nothing happens.
    _chroma->CLosePixelGrab();
    QVERIFY(settle());
    QCOMPARE(sent(sim::kCmdSetPixelGrab).size(), std::size_t(4));
    QCOMPARE(clicked.count(), 1);
}

void TestKeyDialogs::keyReportRefreshesWithoutSending_data()
{
    QTest::addColumn<int>("chromaSwap");
    QTest::addColumn<int>("lumaSwap");
    QTest::addColumn<bool>("chromaSwapChecked"); // "Swap" checked afterwards
    QTest::addColumn<bool>("lumaSwapChecked");
    // Before the report, chroma and luma of bank 1 both show "Swap".
    QTest::newRow("swap off") << 0 << 0 << false << false;
    QTest::newRow("swap on") << 1 << 1 << true << true;
    // Swap values other than 0 and 1 leave both swap buttons as they were.
    QTest::newRow("unknown swap values change neither") << 7 << 9 << true << true;
}

void TestKeyDialogs::keyReportRefreshesWithoutSending()
{
    QFETCH(int, chromaSwap);
    QFETCH(int, lumaSwap);
    QFETCH(bool, chromaSwapChecked);
    QFETCH(bool, lumaSwapChecked);
    QVERIFY(start());
    QSignalSpy chromaOn(_chroma, &ChromaKeyDlg::SigChromakeyOnOff);
    QSignalSpy lumaOn(_luma, &LumaKeyDlg::SigLumakeyOnOff);
    QVERIFY(chromaButton("pushButton_2")->isChecked());
    QVERIFY(lumaButton("pushButton_3")->isChecked());

    sim::Payload report;
    // The report is built inside the same state edit, so it holds exactly these values.
    _peer->editState([&](sim::SimState& s) {
        sim::SimKeying& k = s.banks[1].keying;
        k.chromaOn = 1, k.chromaSwap = uint8_t(chromaSwap);
        k.chromaMaxR = 250, k.chromaMaxG = 240, k.chromaMaxB = 230, k.chromaMinR = 5, k.chromaMinG = 6, k.chromaMinB = 7;
        k.lumaLevel = 99, k.lumaBorder = 4, k.lumaSwap = uint8_t(lumaSwap), k.lumaOn = 1;
        // Bank 0 has a changed max R. The sliders must not show 11, because the edited bank is 1.
        s.banks[0].keying.chromaMaxR = 11; // the bank on the output is not shown
        report = s.keyingReport();
    });
    QVERIFY(_peer->sendReport(0x0907, report));
    // Each tab emits its on/off signal once when showing the report.
    QVERIFY(waitUntil([&] { return chromaOn.count() == 1 && lumaOn.count() == 1; }, kDeadlineMs));

    QVERIFY(chromaOn.at(0).at(0).toBool());
    QVERIFY(lumaOn.at(0).at(0).toBool());
    QVERIFY(chromaButton("pushButton")->isChecked());
    QVERIFY(lumaButton("pushButton")->isChecked());
    QCOMPARE(sliderValues({chromaSlider(0), chromaSlider(1), chromaSlider(2), chromaSlider(3), chromaSlider(4),
                           chromaSlider(5)}),
             QStringLiteral("5/5 250/250 6/6 240/240 7/7 230/230"));
    QCOMPARE(sliderValues({lumaSlider(0), lumaSlider(1)}), QStringLiteral("99/99 4/4"));
    QCOMPARE(chromaButton("pushButton_2")->isChecked(), chromaSwapChecked);
    QCOMPARE(chromaButton("pushButton_3")->isChecked(), !chromaSwapChecked);
    QCOMPARE(lumaButton("pushButton_3")->isChecked(), lumaSwapChecked);
    QCOMPARE(lumaButton("pushButton_2")->isChecked(), !lumaSwapChecked);

    QVERIFY(settle());
    // Showing a report sends nothing back to the processor.
    QVERIFY(_peer->frames().empty());
}

void TestKeyDialogs::lumaControls_data()
{
    QTest::addColumn<int>("slider");
    // With Left, Luma goes from 77 to 76. End and Home jump the slider to its maximum or minimum.
    QTest::addColumn<int>("key");     // a key pressed on the slider first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterKey");
    QTest::addColumn<QString>("afterTyping");
    QTest::addColumn<QString>("shown");
    // A luma edit resends the bank's chroma bytes unchanged.
    QTest::newRow("Luma") << 0 << int(Qt::Key_Left) << "200" << "0 1 200 210 220 20 30 40 76 3 1 0 | bank 1"
                          << "0 1 200 210 220 20 30 40 200 3 1 0 | bank 1" << "200";
    // Typing 300 is clamped to the slider's 255 before it is sent.
    QTest::newRow("Luma above the range") << 0 << int(Qt::Key_End) << "300"
                                          << "0 1 200 210 220 20 30 40 255 3 1 0 | bank 1"
                                          << "0 1 200 210 220 20 30 40 255 3 1 0 | bank 1" << "255";
    QTest::newRow("Edge") << 1 << int(Qt::Key_Left) << "0" << "0 1 200 210 220 20 30 40 77 2 1 0 | bank 1"
                          << "0 1 200 210 220 20 30 40 77 0 1 0 | bank 1" << "0";
    // Typing 9 is clamped to the Edge maximum 4.
    QTest::newRow("Edge above the range") << 1 << int(Qt::Key_Home) << "9"
                                          << "0 1 200 210 220 20 30 40 77 0 1 0 | bank 1"
                                          << "0 1 200 210 220 20 30 40 77 4 1 0 | bank 1" << "4";
    // 2.7 is cut to 2, not rounded to 3.
    QTest::newRow("Edge fraction dropped") << 1 << int(Qt::Key_Right) << "2.7"
                                           << "0 1 200 210 220 20 30 40 77 4 1 0 | bank 1"
                                           << "0 1 200 210 220 20 30 40 77 2 1 0 | bank 1" << "2";
}

void TestKeyDialogs::lumaControls()
{
    QFETCH(int, slider);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, afterKey);
    QFETCH(QString, afterTyping);
    QFETCH(QString, shown);
    QVERIFY(start());
    SliderComb* s = lumaSlider(slider);

    // Each key press is sent as one key command.
    QTest::keyClick(s->findChild<QSlider*>(), Qt::Key(key));
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 1));
    QCOMPARE(keyText(sent(sim::kCmdSetLayerKey)[0]), afterKey);
    typeInto(s->findChild<QLineEdit*>(), typed);
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 2));
    QCOMPARE(keyText(sent(sim::kCmdSetLayerKey)[1]), afterTyping);
    QVERIFY(settle());
    // start() used the default display switch, so bank 1 is the edited one.
    QCOMPARE(recordText(recordKey(), 1), afterTyping);
    // The slider shows the clamped or cut value, not the typed text.
    QCOMPARE(s->findChild<QSlider*>()->value(), shown.toInt());
    QCOMPARE(sent(sim::kCmdSetLayerKey).size(), std::size_t(2));
}

void TestKeyDialogs::lumaOnOffAndSwap()
{
    QVERIFY(start());
    QSignalSpy keyOn(_luma, &LumaKeyDlg::SigLumakeyOnOff);
    QPushButton* swap = lumaButton("pushButton_3");
    QVERIFY(swap->isChecked());

    // The on/off signal comes at once; the frames come after.
    QTest::mouseClick(lumaButton("pushButton"), Qt::LeftButton);
    QCOMPARE(keyOn.count(), 1);
    QVERIFY(keyOn.last().at(0).toBool());
    QTest::mouseClick(swap, Qt::LeftButton); // already checked: sent again
    QTest::mouseClick(lumaButton("pushButton_2"), Qt::LeftButton);
    QTest::mouseClick(lumaButton("pushButton"), Qt::LeftButton);
    QVERIFY(!keyOn.last().at(0).toBool());
    // Four frames in order: on (swap 1, on 1), the checked "Swap" sent again unchanged, "No Swap"
    // (0 1), and off (0 0). Luma swap is p10 and luma on is p11.
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 4));
    const auto frames = sent(sim::kCmdSetLayerKey);
    QCOMPARE(keyText(frames[0]), QStringLiteral("0 1 200 210 220 20 30 40 77 3 1 1 | bank 1"));
    QCOMPARE(keyText(frames[1]), QStringLiteral("0 1 200 210 220 20 30 40 77 3 1 1 | bank 1"));
    QCOMPARE(keyText(frames[2]), QStringLiteral("0 1 200 210 220 20 30 40 77 3 0 1 | bank 1"));
    QCOMPARE(keyText(frames[3]), QStringLiteral("0 1 200 210 220 20 30 40 77 3 0 0 | bank 1"));
    QVERIFY(settle());
    QVERIFY(!keyOn.last().at(0).toBool());
    // After the answers are in, the tab shows what was sent last.
    QVERIFY(lumaButton("pushButton_2")->isChecked() && !swap->isChecked());
}

void TestKeyDialogs::shadowRefusesOnlySwitchingOn_data()
{
    QTest::addColumn<bool>("chroma");
    QTest::newRow("chroma key") << true;
    QTest::newRow("luma key") << false;
}

void TestKeyDialogs::shadowRefusesOnlySwitchingOn()
{
    QFETCH(bool, chroma);
    QVERIFY(start());
    QPushButton* onOff = chroma ? chromaButton("pushButton") : lumaButton("pushButton");
    // The same steps run against either tab; they differ only in which on byte counts, p0 for
    // chroma and p11 for luma.
    auto setShadow = [&](bool on) { chroma ? _chroma->SetShadowOn(on) : _luma->SetShadowOn(on); };
    auto keyByte = [&] { return int(chroma ? recordKey().B_ChromaOnOff : recordKey().B_LumaOnOff); };
    const std::size_t onByte = chroma ? 0 : 11;

    // Shadow on, key off: switching the key on is refused.
    setShadow(true);
    QVERIFY(!onOff->toolTip().isEmpty());
    QTest::mouseClick(onOff, Qt::LeftButton);
    QVERIFY(!onOff->isChecked());
    QCOMPARE(keyByte(), 0);
    QVERIFY(settle());
    QVERIFY(sent(sim::kCmdSetLayerKey).empty());

    // Other edits go on as usual.
    QTest::mouseClick(chroma ? chromaButton("pushButton_3") : lumaButton("pushButton_2"), Qt::LeftButton);
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 1));
    QVERIFY(settle()); // its answer is in before the processor's state changes below

    // Both on (as the processor reports them): the key can still be switched off.
    sim::Payload report;
    _peer->editState([&](sim::SimState& s) {
        (chroma ? s.banks[1].keying.chromaOn : s.banks[1].keying.lumaOn) = 1;
        report = s.keyingReport();
    });
    QVERIFY(_peer->sendReport(0x0907, report));
    QVERIFY(waitUntil([&] { return onOff->isChecked(); }, kDeadlineMs));
    // Switching off is allowed even with shadow on.
    QTest::mouseClick(onOff, Qt::LeftButton);
    QVERIFY(!onOff->isChecked());
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 2));
    QCOMPARE(int(sent(sim::kCmdSetLayerKey)[1].p(onByte)), 0);

    // Shadow off again: the key switches on.
    setShadow(false);
    QVERIFY(onOff->toolTip().isEmpty());
    QTest::mouseClick(onOff, Qt::LeftButton);
    QVERIFY(onOff->isChecked());
    QVERIFY(waitSent(sim::kCmdSetLayerKey, 3));
    QCOMPARE(int(sent(sim::kCmdSetLayerKey)[2].p(onByte)), 1);
    QVERIFY(settle());
    // The answer leaves the on byte in the hub's record too.
    QCOMPARE(keyByte(), 1);
}

void TestKeyDialogs::offLineKeepsTheEdit()
{
    QVERIFY(start());
    // With the flag cleared, the three clicks change the record but send nothing.
    bMOnLine = false;
    QTest::mouseClick(quickSetButton(4), Qt::LeftButton);
    QTest::mouseClick(lumaButton("pushButton"), Qt::LeftButton);
    QTest::mouseClick(chromaButton("PixelGrabOnoffBtn"), Qt::LeftButton);
    QVERIFY(settle());
    QVERIFY(_peer->frames().empty());
    // Quick set 4 is "Red BKG", giving max 255 64 64 and min 192 0 0. The luma click set its on
    // byte to 1.
    QCOMPARE(recordText(recordKey(), 1), QStringLiteral("0 1 255 64 64 192 0 0 77 3 1 1 | bank 1"));
    QCOMPARE(int(_hub->GetCurrentMachineData()->B_PixelGrabOnOff), 1);
}

void TestKeyDialogs::languageChange()
{
    QVERIFY(start());
    // The grab fills the colour labels first; they must survive the language change.
    QTest::mouseClick(chromaButton("PixelGrabOnoffBtn"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return chromaLabel("label") == QStringLiteral("R:5"); }, kDeadlineMs));

    struct Expect {
        const char* qm;
        QString quickSet0, rmin, swap, luma;
    };
    const Expect languages[] = {
        {"KOV_417_Chinese.qm", QStringLiteral("黑色背景"), QStringLiteral("R最小"), QStringLiteral("反转"),
         QStringLiteral("亮度")},
        {"KOV_417_ChineseTrad.qm", QStringLiteral("黑色背景"), QStringLiteral("R最小"), QStringLiteral("反轉"),
         QStringLiteral("亮度")},
    };
    for (const Expect& e : languages) {
        QTranslator translator;
        // The .qm files are loaded from a Language folder next to the test binary; a missing file
        // fails with its name.
        QVERIFY2(translator.load(QCoreApplication::applicationDirPath() + "/Language/" + e.qm), e.qm);
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::processEvents(); // the change reaches the widgets as a posted event
        QCOMPARE(quickSetButton(0)->text(), e.quickSet0);
        // The dialog's quick set table is translated too, not only its buttons.
        QCOMPARE(_chroma->QuickSet(0).Name, e.quickSet0);
        QCOMPARE(chromaSlider(0)->findChild<QLabel*>()->text(), e.rmin);
        QCOMPARE(chromaButton("pushButton_2")->text(), e.swap);
        QCOMPARE(lumaSlider(0)->findChild<QLabel*>()->text(), e.luma);
        // The grabbed colour stays shown.
        QCOMPARE(chromaLabel("label"), QStringLiteral("R:5"));
        // Removing the translator posts another change event, so the English texts come back
        // before the next language and at the end.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
    }
    QCOMPARE(quickSetButton(9)->text(), QStringLiteral("Blue Text"));
    QCOMPARE(chromaSlider(5)->findChild<QLabel*>()->text(), QStringLiteral("BMAX"));
    QCOMPARE(lumaSlider(1)->findChild<QLabel*>()->text(), QStringLiteral("Edge"));
    // The blue label still shows the colour grabbed before the language changes.
    QCOMPARE(chromaLabel("label_5"), QStringLiteral("B:255"));
}

void TestKeyDialogs::screenshots()
{
    // Both keys are switched on, and layer 3 gets a colour, so the images show a key in use and a
    // grabbed colour.
    QVERIFY(start(0, [](sim::SimState& s) {
        s.banks[1].keying.chromaOn = 1;
        s.banks[1].keying.lumaOn = 1;
        s.layerColour[3] = {{0, 177, 64}};
    }));
    // Quick set 6 is "Green BKG".
    QTest::mouseClick(quickSetButton(6), Qt::LeftButton);
    QTest::mouseClick(chromaButton("PixelGrabOnoffBtn"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return chromaLabel("label_4") == QStringLiteral("G:177"); }, kDeadlineMs));
    // The images are taken only after the answers have reached both tabs.
    QVERIFY(settle());
    QVERIFY(shots::save(_chroma->grab().toImage(), QStringLiteral("keys_chroma_tab.png")));
    QVERIFY(shots::save(_luma->grab().toImage(), QStringLiteral("keys_luma_tab.png")));
}

QTEST_MAIN(TestKeyDialogs)
#include "tst_key_dialogs.moc"
