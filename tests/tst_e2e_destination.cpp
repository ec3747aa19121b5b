// End to end: the real program window (MainWindow, offscreen) searches a
// private device network that this test makes for itself (see E2eNetwork.h)
// and drives two simulated processors there. While a question asks, clicks
// elsewhere in the window (through the window system, as the mouse's) do
// nothing: no other processor gets selected under "Save Preset?", and a
// processor's cell clicked again under "Inquire The Machine Data?" asks no
// second time. Without root or iproute2 the test is skipped.

#include "CustomMsgBox.h"
#include "DestinationDlg.h"
#include "E2eWindow.h"
#include "GlobalFunc.h"
#include "KOV_TbarDlg.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "PresetDlg.h"
#include "SimProcessor.h"
#include "ProgramPages.h"
#include "TestSupport.h"
#include "TitleBarIcons.h"
#include "WindowShot.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

using e2e::kPcAddress;
// Host numbers of the two processors: ".100" sorts before ".20" as text.
const int kHostA = 100;
const int kHostB = 20;

using titlebar::imageOf;

// A left click at `local` in `w`, handed to the window system layer as the
// mouse's own: Qt delivers it as a real click, and a modal window holds it.
void windowClick(QWidget* w, QPoint local)
{
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, local));
}

void windowClick(QWidget* w)
{
    windowClick(w, w->rect().center());
}

// Answers every question Ok and says what each asked, in the order answered.
// While the first one is open, before it is answered, `meanwhile` runs from
// its event loop; a question that opens meanwhile is answered at once.
class AnswerAfterMeanwhile
{
public:
    explicit AnswerAfterMeanwhile(std::function<void()> meanwhile)
        : _meanwhile(std::move(meanwhile))
    {
        _poll.setInterval(10);
        QObject::connect(&_poll, &QTimer::timeout, [this] { poll(); });
        _poll.start();
    }
    const QStringList& asked() const { return _asked; }
    bool meanwhileDone() const { return _done; }

private:
    void poll()
    {
        for (CustomMsgBox* box : boxes::visible()) {
            if (!box->isModal() || box->property("answered").toBool())
                continue;
            if (!_first) {
                _first = box;
                // Not from this timer's handler: Qt fires the timer no more
                // while it runs, and a question opened meanwhile needs it.
                QMetaObject::invokeMethod(
                    &_poll,
                    [this] {
                        _meanwhile();
                        _done = true;
                    },
                    Qt::QueuedConnection);
                continue;
            }
            if (box == _first && !_done)
                continue;
            box->setProperty("answered", true);
            _asked << boxes::text(box);
            box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        }
    }

    std::function<void()> _meanwhile;
    QTimer _poll;
    QPointer<CustomMsgBox> _first;
    QStringList _asked;
    bool _done = false;
};

} // namespace

class TestE2EDestination : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void findsBothAndReadsTheFirst();
    void takeAndFreezeReachTheSelectedDevice();
    void idleOnLineOnlyTheBlinkerRuns();
    void silentDeviceGoesOffLineAndIsReadAgain();
    void savePresetHoldsTheDeviceList();
    void inquiryQuestionAsksOnce();
    void clearPresetStaysWithItsProcessor_data();
    void clearPresetStaysWithItsProcessor();

private:
    // Both processors on line and the selected one read: nothing holds the window.
    bool settled() const;
    // Selects the processor of `cell` on DESTINATION (its question answered
    // Ok) and waits until its state is read.
    bool select(int cellIndex, const QString& ip);
    std::unique_ptr<sim::SimProcessor> makePeer(int host, quint8 macLast);
    program::Pages pages() const { return program::Pages(_window); }
    MachinePageDlg* deviceList() const { return pages().deviceList(); }
    MachineCell* cell(int i) const { return deviceList()->Cells().value(i); }
    QPushButton* panelButton(const char* name) const
    {
        return _window->findChild<KOV_TbarDlg*>()->findChild<QPushButton*>(name);
    }
    QImage linkIcon() const { return titlebar::statusImage(_window, 2); }
    QTimer* blinker() const
    {
        for (QTimer* t : _window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            if (t->interval() == 800)
                return t;
        return nullptr;
    }
    static std::size_t count(const sim::SimProcessor& peer, uint16_t cmd) { return peer.framesWithCmd(cmd).size(); }

    std::unique_ptr<sim::SimProcessor> _peerA; // 10.78.0.100
    std::unique_ptr<sim::SimProcessor> _peerB; // 10.78.0.20
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
};

std::unique_ptr<sim::SimProcessor> TestE2EDestination::makePeer(int host, quint8 macLast)
{
    return std::make_unique<sim::SimProcessor>(e2e::peerOptions(host, macLast));
}

void TestE2EDestination::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();

    _peerA = makePeer(kHostA, 0xA1);
    _peerA->editState([](sim::SimState& s) {
        s.global.black = 1;
        s.global.freeze = 0;
        s.global.brightLevel = 9;
        s.global.takeMode = 2;
        s.outputs[0].hact = 1280;
        s.outputs[0].vact = 720;
        s.boards[0].text = "E2E-A";
        s.boards[0].version = 0x0123;
    });
    _peerB = makePeer(kHostB, 0xB2);
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peerA, kHostA, &why), qPrintable(why));
    QVERIFY2(e2e::startInNamespace(*_peerB, kHostB, &why), qPrintable(why));

    _window = e2e::showWindow();
    _hub = MiddleHandler::getInstance();
}

void TestE2EDestination::cleanupTestCase()
{
    delete _window;
    _window = nullptr;
    if (_peerA)
        _peerA->stop();
    if (_peerB)
        _peerB->stop();
}

void TestE2EDestination::findsBothAndReadsTheFirst()
{
    // The start-up search: the inquiry goes out from the PC's address 500 ms later.
    auto* page = _window->findChild<DestinationDlg*>();
    QVERIFY(page);
    QCOMPARE(page->localAddresses(), QVector<QString>{QString::fromLatin1(kPcAddress)});
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x8080) > 0 && count(*_peerB, 0x8080) > 0; }, kDeadlineMs));
    const sim::ReceivedFrame inquiry = _peerA->framesWithCmd(0x8080).front();
    QCOMPARE(QString::fromStdString(inquiry.fromIp), QString::fromLatin1(kPcAddress));
    QCOMPARE(inquiry.p(0), uint8_t(0xFF));
    QCOMPARE((std::array<uint8_t, 4>{{inquiry.p(1), inquiry.p(2), inquiry.p(3), inquiry.p(4)}}),
             (std::array<uint8_t, 4>{{10, 78, 0, 1}}));

    // Both replies are in: end the 3-second collection window now.
    QVERIFY(waitUntil([&] { return _hub->MachineList().size() == 2; }, kDeadlineMs));
    QVERIFY(_hub->FinishInquiryWindow());

    // Listed in address-text order, the first focused and selected.
    QCOMPARE(deviceList()->Cells().size(), 2);
    QCOMPARE(cell(0)->GetCellIpAddr(), QStringLiteral("10.78.0.100"));
    QCOMPARE(cell(0)->GetCellName(), QStringLiteral("KOV-417-1"));
    QCOMPARE(cell(0)->GetCellMacAddr(), QStringLiteral("02-4B-4F-56-0E-A1"));
    QCOMPARE(cell(1)->GetCellIpAddr(), QStringLiteral("10.78.0.20"));
    QCOMPARE(cell(1)->GetCellName(), QStringLiteral("KOV-417-2"));
    QVERIFY(cell(0)->IsFocus());
    QVERIFY(!cell(1)->IsFocus());
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("10.78.0.100"));
    QVERIFY(!page->searchTimer()->isActive());

    // Its whole state is read over the unicast link; the end report closes the progress.
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0800) == 1; }, kDeadlineMs));
    QCOMPARE(_peerA->framesWithCmd(0x0800).front().fromPort, uint16_t(61214));
    QVERIFY(waitUntil([&] { return !deviceList()->progressTimer()->isActive(); }, kDeadlineMs));
    QCOMPARE(deviceList()->progressCount(), 100);
    QCOMPARE(count(*_peerB, 0x0800), std::size_t(0));

    const MachineData* d = _hub->GetCurrentMachineData();
    QCOMPARE(int(d->B_BlackValue), 1);
    QCOMPARE(int(d->B_FreezeValue), 0);
    QCOMPARE(int(d->B_BrightLevel), 9);
    QCOMPARE(int(d->DW_TakeMode), 2);
    QCOMPARE(int(d->ResoCfg[0].W_Hact), 1280);
    QCOMPARE(int(d->ResoCfg[0].W_Vact), 720);
    QCOMPARE(d->BoardVer[0].VerText, QStringLiteral("E2E-A"));
    QCOMPARE(int(d->BoardVer[0].W_Version), 0x0123);
    // The transition panel follows the device's report.
    QVERIFY(panelButton("BlackBtn")->isChecked());
    QVERIFY(!panelButton("FreezeBtn")->isChecked());

    // On line, in the main window too: the link icon blinks.
    QVERIFY(cell(0)->IsOnline());
    QVERIFY(bMOnLine);
    const QImage tx = imageOf(QStringLiteral(":/res/Image/netstatus-tx.png"));
    const QImage rx = imageOf(QStringLiteral(":/res/Image/netstatus-rx.png"));
    QVERIFY(waitUntil([&] { return linkIcon() == tx || linkIcon() == rx; }, kDeadlineMs));

    // A picture of the device list for people to look at.
    QVERIFY(pages().tabs());
    pages().tabs()->setCurrentIndex(MainWindow::kTabDestination);
    QVERIFY(shots::save(_window->grab().toImage(), QStringLiteral("e2e_destination.png")));
}

void TestE2EDestination::takeAndFreezeReachTheSelectedDevice()
{
    QVERIFY(bMOnLine);
    QTest::mouseClick(panelButton("TakeBtn"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0810) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame take = _peerA->framesWithCmd(0x0810).front();
    QCOMPARE(take.p(0), uint8_t(1));
    QVERIFY(take.acked);
    // The acknowledgement frees the frame.
    QVERIFY(waitUntil([] { return e2e::hubIdle(); }, kDeadlineMs));

    QTest::mouseClick(panelButton("FreezeBtn"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0812) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame freeze = _peerA->framesWithCmd(0x0812).front();
    QCOMPARE(freeze.p(0), uint8_t(1));
    QVERIFY(freeze.acked);
    QVERIFY(waitUntil([&] { return _hub->sendState().shortBusy == 0; }, kDeadlineMs));

    // Only the selected processor was addressed.
    QCOMPARE(count(*_peerB, 0x0810), std::size_t(0));
    QCOMPARE(count(*_peerB, 0x0812), std::size_t(0));
}

void TestE2EDestination::idleOnLineOnlyTheBlinkerRuns()
{
    // On line and idle, with heartbeats coming in every second: of the
    // window's timers only the link icon's blinker and the device cells'
    // heartbeat watches run (the progress timers have stopped), and the link
    // icon blinks. How seldom the idle program wakes is measured by
    // bench/idle.sh, which also counts the timers that fire.
    QVERIFY(bMOnLine);
    QTimer* blinker = this->blinker();
    QVERIFY(blinker);
    QVERIFY(blinker->isActive());

    QSet<QTimer*> watches;
    for (MachineCell* c : deviceList()->Cells())
        watches << c->heartbeatTimer();
    auto running = [&] {
        QStringList names;
        for (QTimer* t : _window->findChildren<QTimer*>()) {
            if (t == blinker || watches.contains(t) || !t->isActive())
                continue;
            const QObject* parent = t->parent();
            names << QStringLiteral("%1 ms timer of %2").arg(t->interval()).arg(
                         parent ? QString::fromLatin1(parent->metaObject()->className()) : QStringLiteral("none"));
        }
        return names;
    };
    // What the last reports set going has ended by now, or soon.
    QVERIFY2(waitUntil([&] { return running().isEmpty(); }, kDeadlineMs),
             qPrintable("timers with nothing to do run: " + running().join(QStringLiteral(", "))));

    const QImage shown = linkIcon();
    QVERIFY(shown == imageOf(":/res/Image/netstatus-tx.png") || shown == imageOf(":/res/Image/netstatus-rx.png"));
    QVERIFY(waitUntil([&] { return linkIcon() != shown; }, kDeadlineMs));
}

void TestE2EDestination::silentDeviceGoesOffLineAndIsReadAgain()
{
    MachineCell* selected = cell(0);
    QVERIFY(selected->IsOnline());
    // Heartbeats every second kept its timer from ever expiring.
    QVERIFY(selected->heartbeatTimer()->remainingTime() > MachineCell::kHeartbeatMs - 2500);

    // Its heartbeats end. A report sent after them arrives after them: once
    // it is in, no heartbeat of it is on its way any more.
    _peerA->stopHeartbeats();
    _peerA->editState([](sim::SimState& s) { s.global.brightLevel = 10; });
    QVERIFY(_peerA->sendReport(sim::kRepGlobal, _peerA->stateCopy().globalReport()));
    QVERIFY(waitUntil([&] { return _hub->GetCurrentMachineData()->B_BrightLevel == 10; }, kDeadlineMs));
    _peerA->stop();

    // Off line 6 to 12 s after the last report: at the first or second expiry
    // of its timer, driven here instead of waited for.
    int expiries = 0;
    while (selected->IsOnline() && expiries < 3) {
        selected->On_HeartBeatOnLine();
        ++expiries;
    }
    QVERIFY2(expiries >= 1 && expiries <= 2, qPrintable(QStringLiteral("%1 expiries").arg(expiries)));
    QVERIFY(!selected->IsOnline());
    QVERIFY(!bMOnLine);
    const QImage error = imageOf(QStringLiteral(":/res/Image/network-error.png"));
    QVERIFY(waitUntil([&] { return linkIcon() == error; }, kDeadlineMs));
    // With the error shown the blinker has nothing left to do.
    QVERIFY(waitUntil([&] { return !blinker()->isActive(); }, kDeadlineMs));
    // The other processor is still reporting.
    QVERIFY(cell(1)->IsOnline());

    // It speaks again: its first heartbeat brings one whole-state inquiry.
    const std::size_t inquiries = count(*_peerA, 0x0800);
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peerA, kHostA, &why), qPrintable(why));
    QVERIFY(waitUntil([&] { return selected->IsOnline(); }, kDeadlineMs));
    QVERIFY(bMOnLine);
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0800) == inquiries + 1; }, kDeadlineMs));
    QVERIFY(waitUntil([&] { return !deviceList()->progressTimer()->isActive(); }, kDeadlineMs));
    const QImage tx = imageOf(QStringLiteral(":/res/Image/netstatus-tx.png"));
    const QImage rx = imageOf(QStringLiteral(":/res/Image/netstatus-rx.png"));
    QVERIFY(waitUntil([&] { return linkIcon() == tx || linkIcon() == rx; }, kDeadlineMs));
    QCOMPARE(count(*_peerA, 0x0800), inquiries + 1);
}

bool TestE2EDestination::settled() const
{
    return waitUntil(
        [&] {
            return cell(0) && cell(1) && cell(0)->IsOnline() && cell(1)->IsOnline()
                && !deviceList()->progressTimer()->isActive() && !QApplication::activeModalWidget()
                && e2e::hubIdle();
        },
        kDeadlineMs);
}

void TestE2EDestination::savePresetHoldsTheDeviceList()
{
    // "Save Preset?" asks; meanwhile the operator goes to DESTINATION and
    // clicks the other processor. Neither click acts: the preset is saved on
    // the processor that was selected when the question came.
    QVERIFY(settled());
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("10.78.0.100"));
    pages().showTab(MainWindow::kTabSaveLoad);
    _peerA->clear();
    _peerB->clear();
    QTabWidget* tabs = pages().tabs();
    AnswerAfterMeanwhile answers([&] {
        windowClick(tabs->tabBar(), tabs->tabBar()->tabRect(MainWindow::kTabDestination).center());
        if (tabs->currentIndex() == MainWindow::kTabDestination)
            windowClick(cell(1));
    });
    windowClick(pages().presets()->saveButton(3));
    QVERIFY(answers.meanwhileDone());
    QCOMPARE(answers.asked(), QStringList{QStringLiteral("Tips|Save Preset?")});
    QCOMPARE(tabs->currentIndex(), int(MainWindow::kTabSaveLoad));
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("10.78.0.100"));

    QVERIFY(waitUntil([&] { return count(*_peerA, sim::kCmdPresetOperation) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame save = _peerA->framesWithCmd(sim::kCmdPresetOperation).front();
    QCOMPARE(int(save.p(0)), 0); // save
    QCOMPARE(int(save.p(1)), 3);
    QVERIFY(settled());
    QCOMPARE(count(*_peerB, sim::kCmdPresetOperation), std::size_t(0));
    QCOMPARE(count(*_peerB, sim::kCmdSetHostIp), std::size_t(0));
    QCOMPARE(count(*_peerB, sim::kCmdInquireAll), std::size_t(0));
}

void TestE2EDestination::inquiryQuestionAsksOnce()
{
    // Three clicks on the selected processor's cell: the first asks "Inquire
    // The Machine Data?", the two that come while it asks do nothing. One Ok,
    // one host address and one inquiry.
    QVERIFY(settled());
    pages().showTab(MainWindow::kTabDestination);
    _peerA->clear();
    AnswerAfterMeanwhile answers([&] {
        windowClick(cell(0));
        windowClick(cell(0));
    });
    windowClick(cell(0));
    QVERIFY(answers.meanwhileDone());
    QCOMPARE(answers.asked(), QStringList{QStringLiteral("Tips|Inquire The Machine Data?")});

    QVERIFY(waitUntil([&] { return count(*_peerA, sim::kCmdInquireAll) == 1; }, kDeadlineMs));
    QVERIFY(settled());
    QCOMPARE(count(*_peerA, sim::kCmdSetHostIp), std::size_t(1));
    QCOMPARE(count(*_peerA, sim::kCmdInquireAll), std::size_t(1));
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("10.78.0.100"));
}

bool TestE2EDestination::select(int cellIndex, const QString& ip)
{
    pages().showTab(MainWindow::kTabDestination);
    boxes::answerNext(this, QMessageBox::Ok);
    windowClick(cell(cellIndex));
    return waitUntil([&] { return _hub->GetCurrentMachineIp() == ip && settled(); }, kDeadlineMs);
}

void TestE2EDestination::clearPresetStaysWithItsProcessor_data()
{
    QTest::addColumn<bool>("bHolds11"); // B stores a preset 11 of its own
    QTest::newRow("B without preset 11") << false;
    QTest::newRow("B with a preset 11 of its own") << true;
}

void TestE2EDestination::clearPresetStaysWithItsProcessor()
{
    // Preset 11 is loaded on A, then B is selected: on B nothing is picked,
    // and "Clear Preset" answered Ok clears nothing there. B goes on working:
    // a load of its preset 1 is the one preset command it receives.
    QFETCH(bool, bHolds11);
    QVERIFY(settled());
    QCOMPARE(_hub->GetCurrentMachineIp(), QStringLiteral("10.78.0.100"));
    const sim::SimPreset stored{1, 0, 1, 0};
    _peerA->editState([&](sim::SimState& s) { s.presets[10] = stored; });
    _peerB->editState([&](sim::SimState& s) {
        s.presets[0] = stored;
        s.presets[10] = bHolds11 ? stored : sim::SimPreset();
    });
    PresetDlg* page = pages().presets();
    QVERIFY(_peerA->sendReport(sim::kRepPresets, _peerA->stateCopy().presetReport()));
    QVERIFY(waitUntil([&] { return page->loadButton(10)->isEnabled(); }, kDeadlineMs));
    pages().showTab(MainWindow::kTabSaveLoad);
    _peerA->clear();
    _peerB->clear();
    windowClick(page->loadButton(10));
    QVERIFY(waitUntil([&] { return count(*_peerA, sim::kCmdPresetOperation) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame load = _peerA->framesWithCmd(sim::kCmdPresetOperation).front();
    QCOMPARE(int(load.p(0)), 1);
    QCOMPARE(int(load.p(1)), 10);
    QVERIFY(page->loadButton(10)->isChecked());

    QVERIFY(select(1, QStringLiteral("10.78.0.20")));
    QCOMPARE(page->loadButton(10)->isEnabled(), bHolds11);
    for (int i = 0; i < kPresetCount; ++i)
        QVERIFY2(!page->loadButton(i)->isChecked(), qPrintable(QString::number(i + 1)));

    pages().showTab(MainWindow::kTabSaveLoad);
    QString asked;
    boxes::answerNext(this, QMessageBox::Ok, &asked);
    windowClick(page->findChild<QPushButton*>(QStringLiteral("pushButton_4"))); // Clear Preset
    QCOMPARE(asked, QStringLiteral("Tips|Clear The Preset?"));
    windowClick(page->loadButton(0));
    QVERIFY(waitUntil([&] { return count(*_peerB, sim::kCmdPresetOperation) == 1 && e2e::hubIdle(); }, kDeadlineMs));
    const sim::ReceivedFrame next = _peerB->framesWithCmd(sim::kCmdPresetOperation).front();
    QCOMPARE(int(next.p(0)), 1); // the load, not a clear
    QCOMPARE(int(next.p(1)), 0);
    QCOMPARE(int(_peerB->stateCopy().presets[10].valid), bHolds11 ? 1 : 0);
    QCOMPARE(int(_peerA->stateCopy().presets[10].valid), 1);
    QCOMPARE(count(*_peerA, sim::kCmdPresetOperation), std::size_t(1));

    // A selected again, as the other tests start.
    QVERIFY(select(0, QStringLiteral("10.78.0.100")));
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestE2EDestination>(argc, argv, {kHostA, kHostB});
}

#include "tst_e2e_destination.moc"
