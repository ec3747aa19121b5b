// The transition panel on the offscreen platform, with a hub of its own whose
// send ring is read (nothing goes on the network) and a simulated control
// panel behind its USB link that records the lamp commands.

#include "FakeUsbPanel.h"
#include "GlobalFunc.h"
#include "KOV_TbarDlg.h"
#include "KovResources.h"
#include "MiddleHandler.h"
#include "PageHub.h"
#include "PanelLamps.h"
#include "ProgramLook.h"
#include "SliderComb.h"
#include "UsbKeyCtrl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

using pagehub::Sent;

// Whether a lamp command to the panel names key k.
bool lampNames(const lamps::PanelFrame& f, int key)
{
    return UsbKeyBitSet(reinterpret_cast<const BYTE*>(f.payload.constData()), key);
}

} // namespace

class TestTransitionPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndLook();
    void cutAndTake_data();
    void cutAndTake();
    void toggles_data();
    void toggles();
    void offLineKeepsClickedValue();
    void deviceReportSetsTogglesAndLamps_data();
    void deviceReportSetsTogglesAndLamps();
    void tbarSliderSendsNothing();
    void keyboardOrderFollowsVisualOrder();

private:
    QPushButton* button(const char* name) const { return _panel->findChild<QPushButton*>(name); }

    pagehub::Hub _hub;
    std::shared_ptr<FakeUsbPanel> _usb;
    std::unique_ptr<KOV_TbarDlg> _panel;
};

void TestTransitionPanel::initTestCase()
{
    KovInitResources();
}

void TestTransitionPanel::init()
{
    // The lamp mirrors live for the process: start every case from "off".
    _Freeze = false;
    _black = false;
    for (UsbKeyCtrlData& key : UsbKeyCtrl)
        key.B_KeyChanged = 0;

    _hub = pagehub::makeHub();
    _usb = std::make_shared<FakeUsbPanel>();
    _hub->SetUsbBackend(_usb);
    QVERIFY(_hub->OpenUsb(0x080A, 0x96FF));
    _usb->clearOut();

    _panel = std::make_unique<KOV_TbarDlg>(nullptr, _hub.get());
    _panel->resize(120, 600);
    _panel->show();
}

void TestTransitionPanel::cleanup()
{
    _panel.reset();
    _hub.reset();
    _usb.reset();
}

void TestTransitionPanel::formAndLook()
{
    QCOMPARE(_panel->objectName(), QStringLiteral("KOV_TbarDlg"));
    const char* names[] = {"FreezeBtn", "BlackBtn", "CutBtn", "TakeBtn"};
    const char* texts[] = {"Freeze", "Black", "CUT", "TAKE"};
    const bool checkable[] = {true, true, false, false};
    int lastY = -1;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(names[i]);
        QVERIFY2(b, names[i]);
        QCOMPARE(b->text(), QString::fromLatin1(texts[i]));
        QCOMPARE(b->isCheckable(), checkable[i]);
        QVERIFY(!b->isChecked());
        QCOMPARE(b->size(), QSize(85, 48));
        QCOMPARE(b->minimumSize(), b->maximumSize());
        QCOMPARE(b->font().pointSize(), 14);
        QCOMPARE(b->font().weight(), 80);
        QCOMPARE(LookOf(b), QString::fromLatin1(Look::PageButton));
        // Top to bottom: Freeze, Black, CUT, TAKE, each centred.
        QVERIFY(b->y() > lastY);
        lastY = b->y();
        QCOMPARE(b->geometry().center().x(), _panel->rect().center().x());
    }

    SliderComb* tbar = _panel->TbarSlider();
    QVERIFY(tbar);
    QVERIFY(tbar->isHidden());
    auto* slider = tbar->findChild<QSlider*>();
    QVERIFY(slider);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 100);
    QCOMPARE(slider->value(), 0);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

void TestTransitionPanel::cutAndTake_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("freezeOn");
    QTest::addColumn<int>("p0");
    QTest::newRow("CUT") << "CutBtn" << false << 0;
    QTest::newRow("TAKE") << "TakeBtn" << false << 1;
    QTest::newRow("CUT while frozen") << "CutBtn" << true << 0;
    QTest::newRow("TAKE while frozen") << "TakeBtn" << true << 1;
}

void TestTransitionPanel::cutAndTake()
{
    QFETCH(QString, name);
    QFETCH(bool, freezeOn);
    QFETCH(int, p0);

    if (freezeOn) {
        QTest::mouseClick(button("FreezeBtn"), Qt::LeftButton);
        QVERIFY(button("FreezeBtn")->isChecked());
    }
    const int before = pagehub::sent(*_hub).size();
    const MachineData record = *_hub->GetCurrentMachineData();

    QTest::mouseClick(button(name.toLatin1().constData()), Qt::LeftButton);

    const QVector<Sent> sent = pagehub::sent(*_hub).mid(before);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].cmd, uint16_t(0x0810));
    QCOMPARE(int(sent[0].p[0]), p0);
    QCOMPARE(sent[0].ip, pagehub::kDeviceIp);
    // The record is not touched.
    QCOMPARE(_hub->GetCurrentMachineData()->B_FreezeValue, record.B_FreezeValue);
    QCOMPARE(_hub->GetCurrentMachineData()->DW_DisplaySwitch, record.DW_DisplaySwitch);
}

void TestTransitionPanel::toggles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("freeze"); // which record byte: B_FreezeValue or B_BlackValue
    QTest::newRow("Freeze") << "FreezeBtn" << 0x0812 << true;
    QTest::newRow("Black") << "BlackBtn" << 0x0811 << false;
}

void TestTransitionPanel::toggles()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(bool, freeze);
    QPushButton* b = button(name.toLatin1().constData());
    MachineData* record = _hub->GetCurrentMachineData();
    auto field = [&] { return int(freeze ? record->B_FreezeValue : record->B_BlackValue); };

    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->isChecked());
    QCOMPARE(field(), 1);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!b->isChecked());
    QCOMPARE(field(), 0);

    // Two clicks, two commands: on, then off.
    const QVector<Sent> sent = pagehub::sent(*_hub);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].cmd, uint16_t(code));
    QCOMPARE(sent[1].cmd, uint16_t(code));
    QCOMPARE(int(sent[0].p[0]), 1);
    QCOMPARE(int(sent[1].p[0]), 0);
    // The panel's lamps follow the device's report, not the click.
    QVERIFY(_usb->outTransfers().isEmpty());
}

void TestTransitionPanel::offLineKeepsClickedValue()
{
    bMOnLine = false;
    QTest::mouseClick(button("BlackBtn"), Qt::LeftButton);
    QTest::mouseClick(button("TakeBtn"), Qt::LeftButton);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
    QVERIFY(button("BlackBtn")->isChecked());
    QCOMPARE(int(_hub->GetCurrentMachineData()->B_BlackValue), 1);
}

void TestTransitionPanel::deviceReportSetsTogglesAndLamps_data()
{
    QTest::addColumn<int>("freeze");  // as the device reports it (any non-zero is on)
    QTest::addColumn<int>("black");
    QTest::addColumn<bool>("shownFreeze"); // what the buttons show before the report
    QTest::addColumn<bool>("shownBlack");
    QTest::newRow("freeze on, black off over the opposite") << 1 << 0 << false << true;
    QTest::newRow("non-zero is on") << 0 << 7 << true << false;
    QTest::newRow("as shown already") << 0 << 0 << false << false;
}

void TestTransitionPanel::deviceReportSetsTogglesAndLamps()
{
    QFETCH(int, freeze);
    QFETCH(int, black);
    QFETCH(bool, shownFreeze);
    QFETCH(bool, shownBlack);

    button("FreezeBtn")->setChecked(shownFreeze);
    button("BlackBtn")->setChecked(shownBlack);
    MachineData* record = _hub->GetCurrentMachineData();
    record->B_FreezeValue = quint8(freeze);
    record->B_BlackValue = quint8(black);

    emit _hub->SigUIRefreshAllCfg();

    QCOMPARE(button("FreezeBtn")->isChecked(), freeze != 0);
    QCOMPARE(button("BlackBtn")->isChecked(), black != 0);
    QCOMPARE(_Freeze, freeze != 0);
    QCOMPARE(_black, black != 0);
    // Showing the device's state sends nothing to the device.
    QVERIFY(pagehub::sent(*_hub).isEmpty());

    // Each mirror that changed sends the nine lamp commands once, naming its key
    // on channel B in state 1.
    const QVector<lamps::PanelFrame> frames = lamps::panelFrames(*_usb);
    const int changed = (freeze != 0) + (black != 0);
    QCOMPARE(frames.size(), 9 * changed);
    for (int i = 0; i < frames.size(); ++i)
        QCOMPARE(frames[i].cmd, uint16_t(kUsbLampOrder[i % 9]));
    auto lit = [&](int key) {
        for (const lamps::PanelFrame& f : frames)
            if (f.cmd == USBKEY_CMD_LED_B1 && lampNames(f, key))
                return true;
        return false;
    };
    QCOMPARE(lit(kUsbKeyFreeze), freeze != 0);
    QCOMPARE(lit(kUsbKeyBlack), black != 0);

    // The same report again changes no lamp.
    _usb->clearOut();
    emit _hub->SigUIRefreshAllCfg();
    QVERIFY(_usb->outTransfers().isEmpty());
}

void TestTransitionPanel::tbarSliderSendsNothing()
{
    SliderComb* tbar = _panel->TbarSlider();
    QSignalSpy moved(tbar, &SliderComb::SliderValueChange);
    tbar->SetValue(60, true);
    QCOMPARE(moved.count(), 1);
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}


void TestTransitionPanel::keyboardOrderFollowsVisualOrder()
{
    // The panel between two other controls, as it stands beside the tabs.
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    auto* before = new QPushButton(QStringLiteral("before"), &host);
    auto* panel = new KOV_TbarDlg(&host, _hub.get());
    auto* after = new QPushButton(QStringLiteral("after"), &host);
    layout->addWidget(before);
    layout->addWidget(panel);
    layout->addWidget(after);
    host.resize(400, 600);
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));

    QList<QWidget*> order;
    for (const char* name : {"FreezeBtn", "BlackBtn", "CutBtn", "TakeBtn"})
        order << panel->findChild<QPushButton*>(name);
    // Top to bottom on screen...
    for (int i = 1; i < order.size(); ++i)
        QVERIFY2(order[i]->y() > order[i - 1]->y(), qPrintable(order[i]->objectName()));

    // ...and so with the Tab key, into the panel and out of it again.
    before->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(before));
    for (QWidget* next : order + QList<QWidget*>{after}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Shift+Tab walks back the same way.
    for (int i = order.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    // Moving the focus sends nothing.
    QVERIFY(pagehub::sent(*_hub).isEmpty());
}

QTEST_MAIN(TestTransitionPanel)
#include "tst_transition_panel.moc"
