// End to end: the real program window beside a simulated processor in a
// private device network (see E2eNetwork.h), with a simulated control panel
// on the USB link. The SAVE/LOAD page is driven by real clicks and the
// panel's keys by key reports; the processor records the preset commands,
// and its preset report drives the page's marks, buttons and contents and
// the panel's preset lamps. Leaving the program saves the current project.
// Without root or iproute2 the test is skipped.

#include "BoxAnswer.h"
#include "DestinationDlg.h"
#include "E2eWindow.h"
#include "FakeUsbPanel.h"
#include "GlobalFunc.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "PanelLamps.h"
#include "PresetDlg.h"
#include "ProjectFile.h"
#include "SettingsFile.h"
#include "ProgramPages.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "WindowShot.h"
#include "TitleBarIcons.h"
#include "UsbKeyCtrl.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

namespace {

const int kHost = 30;

QByteArray keysHeld(const QList<int>& keys)
{
    QByteArray b(kUsbKeyBitmapSize, 0);
    for (int k : keys)
        b[k / 8] = char(b[k / 8] | (1 << (k % 8)));
    return b;
}

} // namespace

class TestE2EPresets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void panelOpensAndDeviceReportsItsPresets();
    void saveFromTheTabReachesTheDevice();
    void includeOptionsReachTheDevice();
    void panelKeysLoadTakeAndFreeze();
    void deviceReportDrivesThePage();
    void leavingSavesTheCurrentProject();

private:
    PresetDlg* page() const { return _window->findChild<PresetDlg*>(); }
    QPushButton* option(const char* name) const { return page()->findChild<QPushButton*>(name); }
    QImage panelIcon() const { return titlebar::statusImage(_window, 0); }
    std::size_t count(uint16_t cmd) const { return _peer->framesWithCmd(cmd).size(); }
    sim::ReceivedFrame last(uint16_t cmd) const { return _peer->framesWithCmd(cmd).back(); }
    // Sends a key report from the panel and waits until the window handled it.
    void press(const QList<int>& keys);
    program::Pages pages() const { return program::Pages(_window); }

    std::unique_ptr<sim::SimProcessor> _peer;
    std::shared_ptr<FakeUsbPanel> _panel;
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
};

void TestE2EPresets::press(const QList<int>& keys)
{
    QSignalSpy spy(_hub, &MiddleHandler::SigUsbNormalToPc);
    _panel->queueIn(FakeUsbPanel::keyReport(keysHeld(keys)));
    QVERIFY(waitUntil([&] { return !spy.isEmpty(); }, kDeadlineMs));
    QCoreApplication::processEvents();
}

void TestE2EPresets::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();

    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0x30));
    _peer->editState([](sim::SimState& s) {
        s.presets[0] = {1, 0, 1, 0}; // preset 1: stored, PGM/PVW
        s.presets[2] = {1, 1, 1, 1}; // preset 3: stored, not allowed to load
        s.global.savePresetFrom = 1;
        s.global.includeAux = 0;
        s.global.saveIncludePgmPvw = 1;
        s.global.saveIncludeAux = 1;
    });
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));

    // The control panel is plugged in before the program starts.
    _panel = std::make_shared<FakeUsbPanel>();
    _hub = MiddleHandler::getInstance();
    _hub->SetUsbBackend(_panel);

    _window = e2e::showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
}

void TestE2EPresets::cleanupTestCase()
{
    delete _window;
    _window = nullptr;
    if (_hub)
        _hub->CloseUsb();
    if (_peer)
        _peer->stop();
}

void TestE2EPresets::panelOpensAndDeviceReportsItsPresets()
{
    // Start-up: three connect frames, then every lamp out, then the keyboard icon.
    const QVector<lamps::PanelFrame> start = lamps::panelFrames(*_panel);
    QVERIFY(start.size() >= 12);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(start[i].cmd, quint16(0x0001));
        QCOMPARE(int(start[i].payload[0]), 1);
    }
    const QString all = QString::fromLatin1(QByteArray(32, char(0xFF)).toHex());
    QCOMPARE(lamps::describe(start.mid(3, 9)), QStringList{"B7=" + all + " BA=" + all});
    QCOMPARE(panelIcon(), titlebar::imageOf(QStringLiteral(":/res/Image/keyboardok.png")));
    QCOMPARE(_panel->lastVid(), quint16(0x080A));
    QCOMPARE(_panel->lastPid(), quint16(0x96FF));

    // The start-up search finds the processor and reads its whole state.
    QVERIFY(e2e::endSearchOnceFound(1, kDeadlineMs));
    QVERIFY(waitUntil([&] { return count(0x0800) == 1; }, kDeadlineMs));
    QVERIFY(waitUntil([&] { return bMOnLine && page()->storedMark(2)->isChecked(); }, kDeadlineMs));

    PresetDlg* p = page();
    QVERIFY(p->storedMark(0)->isChecked());
    QVERIFY(p->loadButton(0)->isEnabled());
    QCOMPARE(p->contentsLabel(0)->text(), QStringLiteral("PGM/PVW \n"));
    QVERIFY(p->storedMark(2)->isChecked());
    QVERIFY(!p->loadButton(2)->isEnabled());
    QCOMPARE(p->contentsLabel(2)->text(), QStringLiteral("PGM/PVW \nAUX"));
    QVERIFY(!p->storedMark(1)->isChecked());
    // The device's options show.
    QVERIFY(option("pushButton")->isChecked());
    QVERIFY(option("pushButton_5")->isChecked());
    QVERIFY(option("pushButton_7")->isChecked());
    QVERIFY(option("pushButton_8")->isChecked());
    // Preset lamps: key 13 stored (A1 B1), key 15 stored but locked (A0 B1),
    // the others empty (A1 B0).
    QCOMPARE(int(UsbKeyCtrl[13].B_KeyColorA), 1);
    QCOMPARE(int(UsbKeyCtrl[13].B_KeyColorB), 1);
    QCOMPARE(int(UsbKeyCtrl[15].B_KeyColorA), 0);
    QCOMPARE(int(UsbKeyCtrl[15].B_KeyColorB), 1);
    QCOMPARE(int(UsbKeyCtrl[14].B_KeyColorA), 1);
    QCOMPARE(int(UsbKeyCtrl[14].B_KeyColorB), 0);
    QVERIFY(lamps::describe(lamps::panelFrames(*_panel))
                .contains(QStringLiteral("B7=0080 B6=0060ffff01 BA=0040ffff01 B9=00a0")));
    // Reading the state sent no preset command.
    QCOMPARE(count(0x0802), std::size_t(0));
}

void TestE2EPresets::saveFromTheTabReachesTheDevice()
{
    pages().showTab(MainWindow::kTabSaveLoad);
    PresetDlg* p = page();
    QTest::mouseClick(option("pushButton_2"), Qt::LeftButton); // Program
    _panel->clearOut();
    {
        BoxAnswer box(QDialogButtonBox::Ok);
        QTest::mouseClick(p->saveButton(4), Qt::LeftButton);
        QCOMPARE(box.questions().size(), 1);
        QVERIFY(box.questions()[0].contains(QStringLiteral("Save Preset?")));
    }
    QVERIFY(waitUntil([&] { return count(0x0802) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame save = last(0x0802);
    QCOMPARE(save.p(0), uint8_t(0)); // save
    QCOMPARE(save.p(1), uint8_t(4)); // preset 5
    QCOMPARE(save.p(2), uint8_t(0)); // from Program
    QVERIFY(save.acked);
    QCOMPARE(_peer->stateCopy().presetSaveSource, uint8_t(0));

    // The processor's preset report: preset 5 stored with both parts.
    QVERIFY(waitUntil([&] { return p->contentsLabel(4)->text() == QStringLiteral("PGM/PVW \nAUX"); }, kDeadlineMs));
    QVERIFY(p->storedMark(4)->isChecked());
    QVERIFY(p->loadButton(4)->isEnabled());
    QCOMPARE(int(_hub->GetCurrentMachineData()->PresetFlag[4].B_Valid), 1);
    QCOMPARE(int(UsbKeyCtrl[17].B_KeyColorA), 1);
    QCOMPARE(int(UsbKeyCtrl[17].B_KeyColorB), 1);
    QVERIFY(waitUntil([&] { return !lamps::panelFrames(*_panel).isEmpty(); }, kDeadlineMs));
}

void TestE2EPresets::includeOptionsReachTheDevice()
{
    PresetDlg* p = page();
    QTest::mouseClick(option("pushButton_8"), Qt::LeftButton); // AUX off
    QVERIFY(waitUntil([&] { return count(0x081C) == 1; }, kDeadlineMs));
    QCOMPARE(last(0x081C).p(0), uint8_t(0));
    QCOMPARE(last(0x081C).p(1), uint8_t(1));
    QCOMPARE(last(0x081C).p(2), uint8_t(0));
    QTest::mouseClick(option("pushButton_6"), Qt::LeftButton); // Include AUX
    QVERIFY(waitUntil([&] { return count(0x081C) == 2; }, kDeadlineMs));
    QCOMPARE(last(0x081C).p(0), uint8_t(1));
    QVERIFY(waitUntil([&] { return _peer->stateCopy().global.includeAux == 1; }, kDeadlineMs));

    // A preset saved now holds PGM/PVW only.
    {
        BoxAnswer box(QDialogButtonBox::Ok);
        QTest::mouseClick(p->saveButton(5), Qt::LeftButton);
    }
    QVERIFY(waitUntil([&] { return p->contentsLabel(5)->text() == QStringLiteral("PGM/PVW \n"); }, kDeadlineMs));
    QCOMPARE(last(0x0802).p(1), uint8_t(5));

    // A picture of the page for people to look at.
    QVERIFY(shots::save(_window->grab().toImage(), QStringLiteral("e2e_presets.png")));
}

void TestE2EPresets::panelKeysLoadTakeAndFreeze()
{
    PresetDlg* p = page();
    // Preset key 17 loads preset 5 and makes it the current one.
    press({17});
    QVERIFY(waitUntil([&] { return _peer->stateCopy().loadedPreset == 4; }, kDeadlineMs));
    QCOMPARE(last(0x0802).p(0), uint8_t(1));
    QCOMPARE(last(0x0802).p(1), uint8_t(4));
    QVERIFY(p->loadButton(4)->isChecked());
    QCOMPARE(int(UsbKeyCtrl[17].B_KeyColorA), 0);
    QCOMPARE(int(UsbKeyCtrl[17].B_KeyColorB), 2);

    // Preset 3 may not be loaded: the key sends nothing, but it is current.
    const std::size_t presetFrames = count(0x0802);
    press({15});
    QTest::qWait(300);
    QCOMPARE(count(0x0802), presetFrames);
    QVERIFY(p->loadButton(2)->isChecked());
    QVERIFY(!p->loadButton(4)->isChecked());

    // TAKE (both TAKE keys), then CUT.
    press({77, 78});
    QVERIFY(waitUntil([&] { return count(0x0810) == 1; }, kDeadlineMs));
    QCOMPARE(last(0x0810).p(0), uint8_t(1));
    press({76});
    QVERIFY(waitUntil([&] { return count(0x0810) == 2; }, kDeadlineMs));
    QCOMPARE(last(0x0810).p(0), uint8_t(0));

    // FREEZE with SHIFT freezes; the lamp of the FREEZE key goes on.
    press({73, 75});
    QVERIFY(waitUntil([&] { return count(0x0812) == 1; }, kDeadlineMs));
    QCOMPARE(last(0x0812).p(0), uint8_t(1));
    QVERIFY(_Freeze);
    QCOMPARE(int(_hub->GetCurrentMachineData()->B_FreezeValue), 1);
    QCOMPARE(int(UsbKeyCtrl[kUsbKeyFreeze].B_KeyColorB), 1);

    // Locked, the panel sends nothing until it is unlocked.
    press({10, 75});
    QVERIFY(_bLock);
    press({76});
    QTest::qWait(300);
    QCOMPARE(count(0x0810), std::size_t(2));
    press({10, 75});
    QVERIFY(!_bLock);
}

void TestE2EPresets::deviceReportDrivesThePage()
{
    PresetDlg* p = page();
    // The processor reports preset 2 stored (by a panel of its own, say).
    _peer->editState([](sim::SimState& s) { s.presets[1] = {1, 0, 0, 1}; });
    QVERIFY(_peer->sendReport(0x0906, _peer->stateCopy().presetReport()));
    QVERIFY(waitUntil([&] { return p->storedMark(1)->isChecked(); }, kDeadlineMs));
    QVERIFY(p->loadButton(1)->isEnabled());
    QCOMPARE(p->contentsLabel(1)->text(), QStringLiteral("AUX"));

    // Clear all: asked, sent, and the processor's report empties the page.
    {
        BoxAnswer box(QDialogButtonBox::Ok);
        QTest::mouseClick(option("pushButton_3"), Qt::LeftButton);
        QCOMPARE(box.questions().size(), 1);
        QVERIFY(box.questions()[0].contains(QStringLiteral("Clear All Presets?")));
    }
    QVERIFY(waitUntil([&] { return !_peer->framesWithCmd(0x0802).empty() && last(0x0802).p(0) == 3; }, kDeadlineMs));
    QVERIFY(waitUntil([&] { return !p->storedMark(0)->isChecked(); }, kDeadlineMs));
    for (int i = 0; i < kPresetCount; ++i) {
        QVERIFY(!p->storedMark(i)->isChecked());
        QVERIFY(!p->loadButton(i)->isEnabled());
        QVERIFY(p->contentsLabel(i)->text().isEmpty());
        QCOMPARE(int(UsbKeyCtrl[13 + i].B_KeyColorB), 0);
    }
}

void TestE2EPresets::leavingSavesTheCurrentProject()
{
    MachineData* record = _hub->GetCurrentMachineData();
    // The current project, opened as the MISC page's open button does, is a
    // place that cannot be written: the operator is told, and chooses to stay.
    const auto open = [&](const QString& path) {
        pages().misc()->OpenAsCurrentProject(path);
        QCOMPARE(GetCurProjectFile(), path);
        boxes::closeAll(); // the notice that it is no project, or not there yet
    };
    open(QDir::homePath());
    {
        BoxAnswer box({QDialogButtonBox::Ok, QDialogButtonBox::Cancel});
        QVERIFY(!_window->close());
        QCOMPARE(box.questions().size(), 2);
        QVERIFY(box.questions()[0].contains(QStringLiteral("Exit System?")));
        // In full, or in the brief wording where the box has too little room.
        QVERIFY2(box.questions()[1].contains(QStringLiteral("could not be saved"))
                     || box.questions()[1].contains(QStringLiteral("\" not saved: ")),
                 qPrintable(box.questions()[1]));
    }
    QVERIFY(_window->isVisible());

    // A project file: leaving writes the record into it and closes the window.
    const QString project = QDir::home().filePath(QStringLiteral("show.KPro"));
    open(project);
    {
        BoxAnswer box(QDialogButtonBox::Ok);
        QVERIFY(_window->close());
        QCOMPARE(box.questions().size(), 1);
    }
    QVERIFY(!_window->isVisible());
    MachineData loaded;
    QVERIFY(ProjectFile::Load(loaded, project).ok);
    QCOMPARE(int(loaded.B_FreezeValue), int(record->B_FreezeValue));
    QCOMPARE(loaded.ResoCfg[0].W_Hact, record->ResoCfg[0].W_Hact);
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestE2EPresets>(argc, argv, {kHost});
}

#include "tst_gl_e2e_presets.moc"
